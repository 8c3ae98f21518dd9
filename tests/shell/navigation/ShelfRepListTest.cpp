// The start-point list against the stand-in server: the preset value's line is
// selected, pages follow behind the lines already shown, and a server that keeps
// answering with the same lines ends the paging.
#include <cstdio>
#include <string>
#include <vector>

#include "FrameFixture.h"
#include "forms/AListBox.h"
#include "shell/ShelfRepListDlg.h"

using vorla::requests::C0175Record;

namespace {

// A list line as the server sends it: two cells (number and title) in the list line
// format, then the line's text, whose first 20 characters are the report's number.
std::string Value(const std::string& key) {
    auto cell = [](const std::string& width, const std::string& text) {
        char length[8];
        std::snprintf(length, sizeof length, "%04zu", text.size() + 13);
        return length + width + "L01C01" + text;
    };
    std::string text = key;
    text.resize(ShelfRepListDlg::kValueWidth, ' ');
    return "002L" + cell("030", key) + cell("070", "Shelf " + key) + text + "Shelf " + key;
}

class ShelfRepListTest : public FrameFixture {
  protected:
    void SetUp() override {
        FrameFixture::SetUp();
        ASSERT_TRUE(StartFrame());
    }
    // One reply: the format line, then the lines.
    void QueuePage(const std::vector<std::string>& lines, bool more) {
        C0175Record r;
        r.Clear();
        std::vector<std::string> items{"20 Start point"};
        items.insert(items.end(), lines.begin(), lines.end());
        for (const auto& e : items) {
            char digits[8];
            std::snprintf(digits, sizeof digits, "%04zu", e.size() + 4);
            r.items += digits + e;
        }
        r.itemCount = static_cast<long>(items.size());
        r.more = more ? "Y" : "N";
        r.Pack();
        server_->QueueReply("C0175", "LIST", vorla::test::ScriptedReply::FromRecord(r.Image()));
    }
    // Runs the dialog with a preset text; `step` acts on the open dialog, which is then cancelled.
    void Run(std::string text, const std::function<void(ShelfRepListDlg&)>& step) {
        script_->OnDialog([&](vorla::win::Dialog& d) {
            step(dynamic_cast<ShelfRepListDlg&>(d));
            d.EndDialog(vorla::win::cmd::Cancel);
        });
        RunShelfRepListDialog(frame_.get(), "LIB01", 10, 10, text);
    }
    static std::vector<std::string> Lines(AListBox& list) {
        std::vector<std::string> lines;
        for (int i = 0; i < list.LineCount(); ++i) lines.push_back(list.LineAt(i));
        return lines;
    }
};

TEST_F(ShelfRepListTest, APresetMatchingTheThirdLineSelectsItAndOkHandsItBack) {
    QueuePage({Value("A-100"), Value("B-200"), Value("C-300"), Value("D-400")}, false);
    std::string text = "C-300";
    script_->OnDialog([](vorla::win::Dialog& d) {
        auto& dlg = dynamic_cast<ShelfRepListDlg&>(d);
        EXPECT_EQ(dlg.List().GetFirstSelected(), 2);
        EXPECT_EQ(dlg.List().ListMode(), 4);
        dlg.Send(vorla::win::msg::Command, vorla::win::cmd::Ok, 0);
    });
    EXPECT_EQ(RunShelfRepListDialog(frame_.get(), "LIB01", 10, 10, text), vorla::win::cmd::Ok);
    EXPECT_EQ(text, "C-300");
    const auto requests = server_->Requests();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.back().serviceCode, "C0175");
}

TEST_F(ShelfRepListTest, PagesAppendBehindTheFirstTwoReplyLinesAndARepeatingServerStops) {
    QueuePage({Value("A-100"), Value("B-200")}, true);
    QueuePage({Value("B-200"), Value("C-300"), Value("D-400")}, true);
    // The same page again: nothing new, so the list stops asking.
    QueuePage({Value("D-400"), Value("C-300"), Value("D-400")}, true);
    Run("", [&](ShelfRepListDlg& dlg) {
        AListBox& list = dlg.List();
        EXPECT_EQ(list.ListMode(), 3);
        dlg.Send(vorla::win::msg::Command,
                 vorla::win::MakeWParam(ShelfRepListDlg::kList, kListWantsMoreAfter),
                 static_cast<vorla::win::LParam>(list.Handle()));
        EXPECT_EQ(Lines(list),
                  (std::vector<std::string>{Value("A-100"), Value("B-200"), Value("C-300"), Value("D-400")}));
        EXPECT_EQ(list.ListMode(), 3);
        dlg.Send(vorla::win::msg::Command,
                 vorla::win::MakeWParam(ShelfRepListDlg::kList, kListWantsMoreAfter),
                 static_cast<vorla::win::LParam>(list.Handle()));
        EXPECT_EQ(list.LineCount(), 4);
        EXPECT_EQ(list.ListMode(), 4);
        // No further request once the paging ended.
        const size_t asked = server_->Requests().size();
        dlg.Send(vorla::win::msg::Command,
                 vorla::win::MakeWParam(ShelfRepListDlg::kList, kListWantsMoreAfter),
                 static_cast<vorla::win::LParam>(list.Handle()));
        EXPECT_EQ(server_->Requests().size(), asked);
    });
    const auto requests = server_->Requests();
    ASSERT_GE(requests.size(), 3u);
    // The next page starts from the last line's value.
    EXPECT_NE(requests[requests.size() - 2].request.find(std::string("B-200") + std::string(15, ' ')),
              std::string::npos);
}

TEST_F(ShelfRepListTest, AFailedListingEndsTheDialogWithCancel) {
    server_->QueueReply("C0175", "LIST",
                        vorla::test::ScriptedReply::Fault(vorla::test::ServerFault::CloseBeforeReply));
    script_->AnswerMessageBox(1);
    std::string text = "X";
    EXPECT_EQ(RunShelfRepListDialog(frame_.get(), "LIB01", 0, 0, text), vorla::win::cmd::Cancel);
    EXPECT_EQ(text, "X");
}

}  // namespace
