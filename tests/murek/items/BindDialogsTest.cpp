// The bind list and the item bind dialog against the stand-in: chosen issues kept in
// order and once each, a 401st refused, the binding sent in list order and the bound
// volume entered in the item form hosted alone.
#include <gtest/gtest.h>

#include <cstdio>

#include "AcquisitionsFrameFixture.h"
#include "acquisitions/requests/ItemSetRequests.h"
#include "forms/AListBox.h"
#include "forms/VorlaButton.h"
#include "items/BindDialogs.h"
#include "items/ItemExpand.h"
#include "murek/items/ItemViews.h"
#include "platform/win/ScriptedRunner.h"
#include "requests/ItemRecordService.h"

namespace {

using namespace vorla::murek;
using vorla::requests::C0138Record;
using vorla::test::ScriptedReply;
namespace win = vorla::win;

// An issue line: its key is the item sequence, a blank and the four-digit issue number.
std::string Issue(long sequence, int number) {
    char key[16];
    std::snprintf(key, sizeof key, "%06ld %04d", sequence, number);
    // Issue(30, 1) ends in "issue000030 0001". The key takes eleven characters and so fits the
    // buffer with its closing zero.
    return "001L0018100L01C01issue" + std::string(key);
}

// The number is the four characters after the six-digit sequence and the blank. A key that ends
// too early or has a letter among them gives -1; a longer key is read no further than the fourth
// digit, so "000010 99991" gives 9999.
TEST(BindOrderTest, TheIssueNumberIsReadWithinTheKey) {
    const struct {
        const char* key;
        int number;
    } cases[] = {{"000010 0042", 42}, {"000010 004", -1}, {"", -1}, {"000010 00x2", -1}, {"000010 99991", 9999}};
    for (const auto& c : cases) EXPECT_EQ(BindOrderNumber(c.key), c.number) << c.key;
}

class BindDialogsTest : public AcquisitionsFrameFixture {
  protected:
    void SetUpProgram() override {
        RegisterMurekProgram();
        RegisterItemViews();
    }
    void SetUp() override {
        AcquisitionsFrameFixture::SetUp();
        // A failed ASSERT in SetUp keeps the test body from running, so the tests can use frame_
        // without checking it.
        ASSERT_TRUE(StartFrame());
    }
    // `count` issues: sequence 10·i, issue number (count − i) so that they come in reverse.
    void Issues(int count) {
        // Answers one page of issues, starting at the position asked for and ending at the number
        // asked for or at the last issue. With a count of 4, position 1 is sequence 10 with number
        // 3, and position 4 is sequence 40 with number 0. A first position of 0 brings no issues.
        // The leading line is not an issue and is left out of r.count.
        server_->SetReplyMaker("C0901", "BIND", [this, count](const std::string& request) {
            C0901Record asked;
            asked.SetImage(request);
            asked.Unpack();
            C0901Record r;
            r.Clear();
            std::vector<std::string> lines{"001L0013100L01C01"};
            long n = 0;
            for (long i = asked.firstPosition; asked.firstPosition > 0 && i <= count && n < asked.count; ++i, ++n)
                lines.push_back(Issue(i * 10, static_cast<int>(count - i)));
            r.page = vorla::test::Entries(lines);
            r.firstPosition = asked.firstPosition;
            r.count = n;
            r.total = count;
            r.selectedPosition = 1;
            // Read through this at the time of the request, so a test can change the status while
            // a dialog is open.
            r.header.returnStatus = pageStatus_;
            r.Pack();
            return ScriptedReply::FromRecord(r.Image());
        });
    }
    long pageStatus_ = 0;  // the status of every page of issues
};

TEST_F(BindDialogsTest, ChosenIssuesStayInOrderAndOnceEach) {
    Issues(4);
    int status = -1;
    // The constructor already fetches the issues and reports through status. Starting from -1
    // shows that the 0 was really written.
    BindListDialog dialog(frame_.get(), "LIB01", 12, 0, status);
    ASSERT_EQ(status, 0);
    script_->OnDialog([](win::Dialog& d) {
        auto& self = static_cast<BindListDialog&>(d);
        AListBox& issues = self.Issues();
        ASSERT_EQ(issues.LineCount(), 4);
        for (int i : {0, 2}) {
            issues.SetSel(-1, false);
            issues.SetSel(i, true);
            self.OnAdd();
        }
        issues.SetSel(-1, true);
        self.OnAdd();  // the two already chosen are selected, not added again
        EXPECT_EQ(self.Chosen().LineCount(), 4);
        EXPECT_EQ(self.ChosenItems(), (std::vector<long>{40, 30, 20, 10}));
        self.Chosen().SetSel(-1, false);
        self.Chosen().SetSel(1, true);
        self.OnRemove();
        EXPECT_EQ(self.ChosenItems(), (std::vector<long>{40, 20, 10}));
        d.EndDialog(win::cmd::Cancel);
    });
    dialog.DoModal();
}

// A page of issues answered 91 (more follow) or 92 (the last) is a page: the list opens
// on it and is filled again on it after global changes; other statuses are errors.
TEST_F(BindDialogsTest, TheIssuesComeOnEveryDeliveredStatus) {
    const struct Case {
        long status;
        bool delivered;
    } cases[] = {{0, true}, {91, true}, {92, true}, {14, false}, {90, false}};
    Issues(4);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        pageStatus_ = c.status;
        std::size_t boxes = script_->MessageBoxes().size();
        // An answer is queued just for the statuses that bring up a box, so none is left over for
        // the next case.
        if (!c.delivered) script_->AnswerMessageBox(win::cmd::Ok);
        int status = -1;
        BindListDialog opened(frame_.get(), "LIB01", 12, 0, status);
        // 91 and 92 are turned into 0 for the caller; an error status is handed on as it came.
        EXPECT_EQ(status, c.delivered ? 0 : c.status);
        EXPECT_EQ(script_->MessageBoxes().size() - boxes, c.delivered ? 0u : 1u);

        // The second dialog has to open without trouble. The status under test is set inside it,
        // so that it meets the refill after the global changes.
        pageStatus_ = 0;
        BindListDialog dialog(frame_.get(), "LIB01", 12, 0, status);
        ASSERT_EQ(status, 0);
        script_->OnDialog([&](win::Dialog& d) {
            auto& self = static_cast<BindListDialog&>(d);
            self.Issues().SetSel(-1, true);
            self.OnAdd();
            self.Chosen().SetSel(-1, true);
            pageStatus_ = c.status;
            boxes = script_->MessageBoxes().size();
            if (!c.delivered) script_->AnswerMessageBox(win::cmd::Ok);
            // OnGlobalChanges opens a dialog of its own and returns after it, so the answer to it
            // is queued first.
            script_->OnDialog([](win::Dialog& changes) { changes.EndDialog(win::cmd::Ok); });
            self.OnGlobalChanges();
            // The chosen issues are dropped even when the refill fails.
            EXPECT_EQ(self.Chosen().LineCount(), 0);
            if (c.delivered) {
                EXPECT_EQ(self.Issues().LineCount(), 4);
            }
            EXPECT_EQ(script_->MessageBoxes().size() - boxes, c.delivered ? 0u : 1u);
            d.EndDialog(win::cmd::Cancel);
        });
        dialog.DoModal();
    }
}

TEST_F(BindDialogsTest, AFourHundredAndFirstIssueIsRefused) {
    Issues(401);
    int status = -1;
    BindListDialog dialog(frame_.get(), "LIB01", 12, 0, status);
    ASSERT_EQ(status, 0);
    script_->AnswerMessageBox(win::cmd::Ok);
    script_->OnDialog([](win::Dialog& d) {
        auto& self = static_cast<BindListDialog&>(d);
        // All 401 are added in one call: the first 400 stay chosen, and a single box gives the
        // limit.
        self.Issues().SetSel(-1, true);
        self.OnAdd();
        EXPECT_EQ(self.Chosen().LineCount(), 400);
        d.EndDialog(win::cmd::Cancel);
    });
    dialog.DoModal();
    ASSERT_EQ(script_->MessageBoxes().size(), 1u);
    EXPECT_NE(script_->MessageBoxes()[0].text.find("400"), std::string::npos);
}

// Bind sends the chosen issues in list order; the bound volume is prepared from the
// first and saved from the item form hosted alone.
TEST_F(BindDialogsTest, TheBindingGoesOutInListOrderAndTheVolumeIsSaved) {
    Issues(3);
    // Sends the request back as the answer with just the status and the sequence of the new volume
    // changed, so the form gets its own data again.
    server_->SetReplyMaker("C0138", "BIND", [](const std::string& request) {
        C0138Record r;
        r.SetImage(request);
        r.Unpack();
        r.header.returnStatus = 0;
        r.itemSequence = 90;
        r.Pack();
        return ScriptedReply::FromRecord(r.Image());
    });
    int status = -1;
    BindListDialog dialog(frame_.get(), "LIB01", 12, 0, status);
    ASSERT_EQ(status, 0);
    script_->OnDialog([&](win::Dialog& d) {
        auto& self = static_cast<BindListDialog&>(d);
        self.Issues().SetSel(-1, true);
        self.OnAdd();
        // Queued from within the first dialog's script, because OnBind opens the second dialog and
        // returns when that has ended. There is no EndDialog here: the successful update closes
        // the item dialog, and the bind list then ends with Ok.
        script_->OnDialog([](win::Dialog& host) {
            auto& bind = static_cast<ItemBindDialog&>(host);
            ASSERT_NE(bind.Form(), nullptr);
            EXPECT_EQ(bind.Form()->FormModeNow(), ItemExpand::kBinding);
            bind.Form()->Child(ItemExpand::kBarcode)->SetText("VOL-1");
            bind.Form()->EnableControl(ItemExpand::kUpdate, true);
            bind.Form()->OnUpdate();
        });
        self.OnBind();
    });
    EXPECT_EQ(dialog.DoModal(), win::cmd::Ok);
    const auto checked = SentLast<C0905Record>("C0905");
    EXPECT_EQ(checked->count, 3);
    // With three issues, sequence 30 has number 0 and sequence 10 has number 2, so the order by
    // issue number is the reverse of the order in which they came. The same order must reach both
    // the C0905 request and the binding itself.
    EXPECT_EQ(checked->itemSequences[0], 30);
    EXPECT_EQ(checked->itemSequences[2], 10);
    const auto info = SentLast<C0138Record>("C0138");
    EXPECT_EQ(info->header.subFunction, "BIND");
    EXPECT_EQ(info->listCount, 3);
    EXPECT_EQ(info->itemSequences[0], 30);
    EXPECT_EQ(info->barcode, "VOL-1");
}

TEST_F(BindDialogsTest, TheBindListInBothDirections) {
    Issues(5);
    const char* dir = std::getenv("VORLA_MUREK_SNAPSHOTS");
    const std::filesystem::path out = dir != nullptr ? std::filesystem::path(dir) : dir_.path();
    // Left to right comes first, because the change of language is not undone.
    for (const char* direction : {"ltr", "rtl"}) {
        if (std::string(direction) == "rtl") {
            ASSERT_EQ(frame_->Send(win::msg::LanguageChanged, 1, 'R'), 1);
        }
        int status = 0;
        BindListDialog dialog(frame_.get(), "LIB01", 12, 0, status);
        script_->OnDialog([&](win::Dialog& d) {
            auto& self = static_cast<BindListDialog&>(d);
            // The arrows are pictures pointing from the issues to the chosen ones.
            const bool rtl = std::string(direction) == "rtl";
            auto* add = dynamic_cast<VorlaBitmapButton*>(d.Item(BindListDialog::kAdd));
            auto* remove = dynamic_cast<VorlaBitmapButton*>(d.Item(BindListDialog::kRemove));
            ASSERT_NE(add, nullptr);
            ASSERT_NE(remove, nullptr);
            // Add points towards the chosen issues: to the right normally, to the left when the
            // dialog is mirrored. Remove points the other way.
            EXPECT_EQ(add->BitmapId(), rtl ? BindListDialog::kLeftArrowBitmap : BindListDialog::kRightArrowBitmap);
            EXPECT_EQ(remove->BitmapId(), rtl ? BindListDialog::kRightArrowBitmap : BindListDialog::kLeftArrowBitmap);
            EXPECT_TRUE(add->LoadButtonBitmaps());
            EXPECT_TRUE(add->Text().empty());
            // One issue is chosen so that the picture shows both lists with content.
            self.Issues().SetSel(-1, false);
            self.Issues().SetSel(1, true);
            self.OnAdd();
            EXPECT_TRUE(win::SaveWindowImage(d, (out / (std::string("murek-bindlist-") + direction + ".png")).string()));
            d.EndDialog(win::cmd::Cancel);
        });
        dialog.DoModal();
    }
}

}  // namespace
