// The protocol unit list and form headless against the stand-in server.
#include "norrel/partners/ApduViews.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "PartnerFixture.h"
#include "core/ClientSettings.h"
#include "forms/AExpand_Combo.h"
#include "forms/AListBox.h"
#include "forms/WindowPlacement.h"
#include "picklists/PartnerStaffListDlg.h"
#include "platform/win/FormsSupport.h"
#include "norrel/partners/requests/MessageServices.h"
#include "requests/PickListServices.h"
#include "requests/SessionServices.h"
#include "tools/wire/ListLines.h"

namespace vorla::norrel::test {
namespace {

using vorla::test::Entries;

// Record fields arrive padded with blanks at the end, so they are trimmed before they are
// compared. Leading blanks stay, and a field of blanks alone becomes empty.
std::string Trim(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// One row of the server's data in this test. An update changes its status here, so a test can
// check what was really stored and not just what a form shows.
struct Unit {
    long number;
    std::string status, text;
};

// Tags and entities must come through unchanged: "&amp;" is not decoded and nothing is removed.
// Only line ends change. A lone "\n" becomes "\r\n", while an existing "\r\n" is not doubled.
TEST(ApduText, ShownAsPlainTextWithinItsLimit) {
    struct Case {
        std::string text, shown;
    };
    const Case cases[] = {
        {"<script>alert(1)</script>", "<script>alert(1)</script>"},
        {"<?xml version=\"1.0\"?><a>&amp;</a>", "<?xml version=\"1.0\"?><a>&amp;</a>"},
        {"one\ntwo\r\nthree", "one\r\ntwo\r\nthree"},
    };
    for (const Case& c : cases) EXPECT_EQ(ApduShownText(c.text), c.shown);
    EXPECT_EQ(ApduShownText(std::string(60000, 'x')).size(), kApduTextLimit);
}

// Plays a small server over units_, with one answer for the list and one for the single unit.
// failList_ and failGet_ turn these answers into errors, and a test may set them before or after
// Open, depending on which read should fail.
class ApduViewsTest : public PartnerFixture {
  protected:
    void SetUp() override {
        PartnerFixture::SetUp();
        // The reply starts from the request's own image, so that the fields not filled here keep
        // what was asked. The codes are then added and the record is packed again.
        server.SetReplyMaker("C0104", "", [](const std::string& request) {
            requests::C0104Record r;
            r.SetImage(request);
            r.Unpack();
            vorla::test::FillCodeList(r, {{"1", "New", "NEW"}, {"2", "Seen", "SEE"}});
            r.Pack();
            return vorla::test::ScriptedReply::FromRecord(r.Image());
        });
        // Numbers run from 1 without gaps, so unit n is at index n - 1. The answers and the tests
        // below rely on that.
        for (long i = 1; i <= 70; ++i) units_.push_back({i, "NEW", "unit " + std::to_string(i)});
        // Unit 2 holds markup and is longer than the display limit, so one selection tests both
        // the plain display and the cut.
        units_[1].text = "<?xml version=\"1.0\"?><script>alert('x')</script>" + std::string(60000, 'y');
        Answer<C0880Record>("", [this](const C0880Record& asked, C0880Record& r) {
            // Noted before the failure check, so sorts_ also counts list requests that are
            // answered with an error. An empty sorts_ means that no list was asked for.
            sorts_.push_back(Trim(asked.sortType));
            if (failList_) {
                r.header.returnStatus = 4;
                r.header.errorText = "No list";
                return;
            }
            std::vector<std::string> page{wire::ComposeListLine({{30, "Status"}, {70, "Text"}}, "")};
            // firstPosition counts from 1. Asked for 20 lines from position 65, the loop runs from
            // index 64 and stops at the end of units_ after 69, which gives six lines. A position
            // of 0 or less gives the heading alone.
            for (long i = asked.firstPosition - 1;
                 asked.firstPosition > 0 && i < static_cast<long>(units_.size()) && i < asked.firstPosition - 1 + asked.count;
                 ++i) {
                char key[16];
                std::snprintf(key, sizeof key, "%09ld", units_[static_cast<std::size_t>(i)].number);
                page.push_back(wire::ComposeListLine({{30, units_[static_cast<std::size_t>(i)].status}, {70, "u"}}, key));
            }
            r.total = static_cast<long>(units_.size());
            // The heading is in the page but is not counted.
            r.count = static_cast<long>(page.size()) - 1;
            r.selectedPosition = 1;
            r.page = Entries(page);
        });
        Answer<C0881Record>("", [this](const C0881Record& asked, C0881Record& r) {
            const std::string sub = Trim(asked.header.subFunction);
            // The range is checked before the number is used as an index. failGet_ makes updates
            // fail as well as reads, since both pass here.
            if (asked.unitNumber < 1 || asked.unitNumber > static_cast<long>(units_.size()) || failGet_) {
                r.header.returnStatus = 4;
                r.header.errorText = "No such unit";
                return;
            }
            Unit& u = units_[static_cast<std::size_t>(asked.unitNumber - 1)];
            if (sub == "GET") {
                r.status = u.status;
                r.responder = "WESTLIB";
                r.unitText = u.text;
            } else {
                // Whatever is not "GET" is taken as an update and stores just the status.
                u.status = Trim(asked.status);
            }
        });
    }
    void TearDown() override {
        // The list goes first because it was given a plain pointer to the detail form. Both go
        // before the base class takes down the frame they were created in.
        list_.reset();
        detail_.reset();
        PartnerFixture::TearDown();
    }
    void Open() {
        list_ = std::make_unique<APDU>();
        detail_ = std::make_unique<APDUExpand>();
        ASSERT_TRUE(list_->CreateView(frame_, 1, {0, 0, 720, 200}));
        ASSERT_TRUE(detail_->CreateView(frame_, 2, {0, 200, 720, 420}));
        // Linked before the refresh, because the refresh selects a unit and the detail form must
        // be there to show it.
        list_->LinkDetail(detail_.get());
        list_->Send(win::msg::LanguageChanged);
        detail_->Send(win::msg::LanguageChanged);
        list_->RefreshForm();
    }
    void Select(int line) {
        list_->List().SetCurSel(line);
        // Called by hand because setting the selection in code does not announce it, as a click
        // would.
        list_->OnSelection();
    }

    std::vector<Unit> units_;
    std::vector<std::string> sorts_;
    bool failList_ = false, failGet_ = false;
    std::unique_ptr<APDU> list_;
    std::unique_ptr<APDUExpand> detail_;
};

// The sort setting is written before Open, since the refresh in Open already sends the first list
// request with it.
TEST_F(ApduViewsTest, AHostileTextIsShownAsTextAndTheSavedSortIsSent) {
    WriteProgramGuiSysSetting("APDUList", "SortType", "ODD");
    Open();
    ASSERT_FALSE(sorts_.empty());
    EXPECT_EQ(sorts_.back(), "ODD");  // kept though the table lacks it
    EXPECT_EQ(list_->Selected(), 1);
    EXPECT_EQ(detail_->Child(APDUExpand::kText)->Text(), "unit 1");
    EXPECT_EQ(detail_->Child(APDUExpand::kResponder)->Text(), "WESTLIB");
    Select(1);
    EXPECT_EQ(detail_->ShownText().size(), kApduTextLimit);
    EXPECT_EQ(detail_->ShownText().rfind("<?xml", 0), 0u);
    EXPECT_EQ(list_->Child(APDU::kCount)->Text(), "70 protocol units");
    for (bool rtl : {false, true}) {
        if (rtl) {
            UseRightToLeft();
            list_->Send(win::msg::LanguageChanged);
            detail_->Send(win::msg::LanguageChanged);
        }
        Snapshot(*list_, "APDU");
        Snapshot(*detail_, "APDUExpand");
    }
}

TEST_F(ApduViewsTest, APartnerButtonOpensTheListAtItsFieldsTrailingEdge) {
    Answer<vorla::requests::C0865Record>("", [](const vorla::requests::C0865Record&, vorla::requests::C0865Record& r) {
        // The first entry is the heading. The key of the other pads the code to 20 characters, 7
        // for "EASTLIB" and 13 blanks, before the name begins.
        const std::vector<std::string> items{
            wire::ComposeListLine({{30, "Code"}, {70, "Name"}}, "HEAD"),
            wire::ComposeListLine({{30, "EASTLIB"}, {70, "East"}}, "EASTLIB" + std::string(13, ' ') + "East")};
        r.more = "N";
        r.entryCount = static_cast<long>(items.size());
        r.entries = Entries(items);
    });
    Open();
    for (bool rtl : {false, true}) {
        if (rtl) {
            UseRightToLeft();
            detail_->Send(win::msg::LanguageChanged);
        }
        // Emptied in each round, so that the value from the first round cannot satisfy the check
        // in the second.
        detail_->Child(APDUExpand::kResponder)->SetText("");
        // Measured after the change of direction, which may have moved the field within the form.
        const win::Rect field = ScreenRectOf(*detail_->Child(APDUExpand::kResponder));
        win::Rect at;
        script_->OnDialog([&](win::Dialog& d) {
            at = d.WindowRect();
            dynamic_cast<AListBox&>(*d.Item(kPartnerListSingle)).SetCurSel(0);
            d.SendCommand(kPartnerListSingle, win::notify::ListSelChange, d.Item(kPartnerListSingle));
            d.SendCommand(win::cmd::Ok, win::notify::Clicked, d.Item(win::cmd::Ok));
        });
        detail_->Send(win::msg::Command, win::MakeWParam(APDUExpand::kResponderSearch, win::notify::Clicked), 0);
        // The expected place is worked out from the dialog's own size, so this tests the position
        // alone. An unset rectangle is caught by the next check.
        EXPECT_EQ(at, BesideAnchor(field, {at.Width(), at.Height()}, win::WorkAreaRect(), rtl)) << rtl;
        EXPECT_FALSE(at.IsEmpty());
        EXPECT_EQ(Trim(detail_->Child(APDUExpand::kResponder)->Text()), "EASTLIB") << rtl;
    }
}

TEST_F(ApduViewsTest, AnUpdateStaysOnItsUnitBeyondTheFirstPage) {
    Open();
    list_->ReloadAt(65);
    ASSERT_EQ(list_->Selected(), 65);
    dynamic_cast<AExpand_Combo&>(*detail_->Child(APDUExpand::kStatus)).SelectCode("SEE");
    // Choosing a code in the test announces nothing, so the change is reported to the form by hand
    // before OK is sent.
    detail_->Send(win::msg::ValueChanged, static_cast<win::WParam>(APDUExpand::kStatus), 0);
    detail_->Send(win::msg::Command, static_cast<win::WParam>(APDUExpand::kOk), 0);
    EXPECT_EQ(units_[64].status, "SEE");
    EXPECT_EQ(list_->Selected(), 65);
    // The index counts over the whole list and not within the page fetched: unit 65 is at 64 even
    // after the update has reloaded the list.
    EXPECT_EQ(list_->List().GetCurSel(), 64);
}

TEST_F(ApduViewsTest, AFailedReadIsShownAndLeavesNothingToUpdate) {
    Open();
    // Set after Open, so unit 1 was read properly and the failure comes from the selection below.
    // The form must then drop the unit it was showing, or an update could go to the wrong one.
    failGet_ = true;
    script_->AnswerMessageBox(win::cmd::Ok);
    Select(2);
    EXPECT_EQ(script_->MessageBoxes().size(), 1u);
    EXPECT_EQ(detail_->IsFormEnabled(), 0);
    EXPECT_EQ(detail_->Child(APDUExpand::kText)->Text(), "");
}

TEST_F(ApduViewsTest, AFailedListClearsOnlyTheList) {
    desk_.borrowing = 31;
    // Set before Open, because the list is fetched inside it. The error costs one message box, and
    // the desk's borrowing number must come through unchanged.
    failList_ = true;
    script_->AnswerMessageBox(win::cmd::Ok);
    Open();
    EXPECT_EQ(list_->List().LineCount(), 0);
    EXPECT_EQ(list_->IsFormEnabled(), 0);
    EXPECT_EQ(detail_->IsFormEnabled(), 0);
    EXPECT_EQ(desk_.borrowing, 31);
}

// With no library unit on the desk the refresh must not even ask the server, which the empty
// sorts_ proves. No message box is expected either.
TEST_F(ApduViewsTest, WithoutAUnitBothFormsAreEmpty) {
    desk_.unit.clear();
    Open();
    EXPECT_EQ(list_->IsFormEnabled(), 0);
    EXPECT_EQ(detail_->IsFormEnabled(), 0);
    EXPECT_TRUE(sorts_.empty());
}

}  // namespace
}  // namespace vorla::norrel::test
