// The status view and the status dialogs headless against the stand-in server.
#include "norrel/partners/RequestStatusView.h"

#include <gtest/gtest.h>

#include "PartnerFixture.h"
#include "core/ClientSettings.h"
#include "forms/AListBox.h"
#include "forms/VorlaComboBox.h"
#include "norrel/partners/requests/RequestOperations.h"
#include "norrel/partners/requests/RequestSets.h"
#include "platform/win/Controls.h"
#include "tools/wire/ListLines.h"

namespace vorla::norrel::test {
namespace {

using vorla::test::Entries;

// A status line: its shown columns, then the key the view reads.
std::string StatusLine(const std::string& name, const std::string& count, const std::string& code) {
    // The key has fixed places: ten characters of mode, three of code, ten of value, then the
    // text. For NEW the code starts at 10, the value at 13 and "Status NEW" at 23, which are the
    // offsets in the names text10 and text23.
    std::string key = "S-BORROW  " + code;
    // A two-letter code such as SV is padded to three here; otherwise the value and the text would
    // start one place too early.
    key.resize(13, ' ');
    key +=
        "VALUE     "
        "Status " +
        code;
    return wire::ComposeListLine({{60, name}, {40, count}}, key);
}

std::string Header() {
    // The heading has an empty key, since it is no status that could be selected. A part starts
    // with it, and the list does not count it as a line.
    return wire::ComposeListLine({{60, "Status"}, {40, "Requests"}}, "");
}

class RequestStatusViewTest : public PartnerFixture {
  protected:
    // Makes a new view in place of the last one but asks the server nothing yet, so a test can
    // queue its answers before calling RefreshForm. The returned reference ends with the next
    // Open.
    RequestStatusView& Open(int side) {
        view_ = std::make_unique<RequestStatusView>();
        EXPECT_TRUE(view_->CreateView(frame_, 1, {0, 0, 720, 420}));
        view_->Send(win::msg::LanguageChanged);
        view_->SetSide(side);
        view_->SetListKey(side == 1 ? "S-LEND" : "S-BORROW", "NEW");
        return *view_;
    }
    // Looked up on each call, because Open replaces the view and its list.
    AListBox& List() { return dynamic_cast<AListBox&>(*view_->Child(RequestStatusView::kList)); }
    // The list asking for more lines at its end, and the Select button, as they reach the view.
    void MoreLines() {
        // The low word names the control and the high word says what happened, the way a real list
        // reports to its parent.
        view_->Send(win::msg::Command, win::MakeWParam(RequestStatusView::kList, kListWantsMoreAfter), 0);
    }
    void Select() {
        view_->Send(win::msg::Command, win::MakeWParam(RequestStatusView::kSelect, win::notify::Clicked), 0);
    }
    void Part(const std::vector<std::string>& lines, bool more) {
        // The answer is queued under the sub function of the view's side, so Open must come first
        // on the lending side; without a view it goes to borrowing. The lines are captured by copy
        // because the answer is made later, when the caller's temporary list is gone.
        Queue<C0877Record>(view_ && view_->Side() == 1 ? "S-LEND" : "S-BORROW", [=](C0877Record& r) {
            // The heading is included: two statuses are sent as three entries.
            r.entryCount = static_cast<long>(lines.size());
            r.entries = Entries(lines);
            r.moreFlag = more ? "Y" : "N";
        });
    }
    void TearDown() override {
        // The view is a child of frame_ and has to go before the base class destroys that.
        view_.reset();
        PartnerFixture::TearDown();
    }
    std::unique_ptr<RequestStatusView> view_;
};

TEST_F(RequestStatusViewTest, FirstPartThenMoreOnlyAfterTheFlagWithTwoLines) {
    auto& view = Open(0);
    Part({Header(), StatusLine("New", "3", "NEW"), StatusLine("Sent", "1", "SV")}, true);
    view.RefreshForm();
    auto first = SentOf<C0877Record>("C0877");
    ASSERT_EQ(first.size(), 1u);
    // Positions count from 1, and the first part starts at the top of the list.
    EXPECT_EQ(first[0]->startPosition, 1);
    EXPECT_EQ(first[0]->statusCode, "NEW");
    EXPECT_EQ(first[0]->unit, "ILL-UNIT");
    EXPECT_EQ(first[0]->header.subFunction, "S-BORROW");
    EXPECT_EQ(List().LineCount(), 2);
    EXPECT_EQ(view.Key().text10, "NEW");
    EXPECT_EQ(view.Key().text23, "Status NEW");

    // The next part starts at the last line shown, which it repeats first.
    Part({Header(), StatusLine("Sent", "1", "SV"), StatusLine("Lost", "2", "LST")}, false);
    MoreLines();
    auto all = SentOf<C0877Record>("C0877");
    ASSERT_EQ(all.size(), 2u);
    // Two lines are shown, so the next part is asked from position 2. It brings SV again and LST;
    // the repeated line is dropped, and 2 + 2 - 1 gives the three lines checked next.
    EXPECT_EQ(all[1]->startPosition, 2);
    EXPECT_EQ(List().LineCount(), 3);
    EXPECT_EQ(List().ListMode(), 3);
    // The flag said no more: nothing is asked.
    MoreLines();
    EXPECT_EQ(SentOf<C0877Record>("C0877").size(), 2u);
}

TEST_F(RequestStatusViewTest, NoMoreWithOneLineEvenWhenTheFlagSaysSo) {
    auto& view = Open(1);
    // The flag says there is more, but a single line is shown. The view must not follow the flag
    // alone, so the count of requests stays at one.
    Part({Header(), StatusLine("New", "3", "NEW")}, true);
    view.RefreshForm();
    EXPECT_EQ(List().LineCount(), 1);
    MoreLines();
    EXPECT_EQ(SentOf<C0877Record>("C0877").size(), 1u);
}

TEST_F(RequestStatusViewTest, SelectShowsTheLinesRequestsOnItsSide) {
    for (int side : {0, 1}) {
        // The desk lives through both rounds, so the first round's record must go before the
        // second is counted.
        desk_.shown.clear();
        auto& view = Open(side);
        Part({Header(), StatusLine("New", "3", "NEW")}, false);
        view.RefreshForm();
        Select();
        ASSERT_EQ(desk_.shown.size(), 1u) << side;
        // The view's side decides which desk call is made, while mode, code and value come from
        // the key of the selected line. StatusLine writes S-BORROW in either round, so the mode is
        // the same on the lending side.
        EXPECT_EQ(desk_.shown[0].call, side == 1 ? "LendingStatus" : "BorrowingStatus");
        EXPECT_EQ(desk_.shown[0].mode, "S-BORROW");
        EXPECT_EQ(desk_.shown[0].code, "NEW");
        EXPECT_EQ(desk_.shown[0].value, "VALUE");
    }
}

TEST_F(RequestStatusViewTest, AFailureOrNoKeyEmptiesAndDisables) {
    auto& view = Open(0);
    Part({Header(), StatusLine("New", "3", "NEW")}, false);
    view.RefreshForm();
    // One good refresh came first, so the list has a line to lose. The refusal must empty and
    // disable the view and show one message.
    Status("C0877", "S-BORROW", 8, "No such status");
    script_->AnswerMessageBox(win::cmd::Ok);
    view.RefreshForm();
    EXPECT_EQ(List().LineCount(), 0);
    EXPECT_EQ(view.IsFormEnabled(), 0);
    EXPECT_EQ(script_->MessageBoxes().size(), 1u);
    view.SetListKey("S-BORROW", "");
    // With an empty code there is nothing to ask for. The count is taken just before, and it must
    // not change.
    const auto before = server.Requests().size();
    view.RefreshForm();
    EXPECT_EQ(server.Requests().size(), before);
    EXPECT_EQ(view.IsFormEnabled(), 0);
}

TEST_F(RequestStatusViewTest, Snapshots) {
    // Left to right comes first, because the fixture has a switch to the other direction but none
    // back.
    for (bool rtl : {false, true}) {
        if (rtl)
            UseRightToLeft();
        auto& view = Open(0);
        Part({Header(), StatusLine("New", "3", "NEW"), StatusLine("Sent", "1", "SV")}, false);
        view.RefreshForm();
        Snapshot(view, "RequestStatusView");
    }
}

// --- ChangeStatusDlg ---

class ChangeStatusDlgTest : public PartnerFixture {
  protected:
    void Choices(const std::vector<std::pair<std::string, std::string>>& entries) {
        // The first entry is the request's current status and the rest are those it can change to.
        // Codes and names run in parallel by index, and the list must fit the record's arrays.
        Reply<C0874Record>("", [=](C0874Record& r) {
            for (std::size_t i = 0; i < entries.size(); ++i) {
                r.codes[i] = entries[i].first;
                r.names[i] = entries[i].second;
            }
        });
    }
};

TEST_F(ChangeStatusDlgTest, OnlyTheCurrentEntryMeansNoChange) {
    Choices({{"NEW", "New"}});
    // No dialog is scripted, just the message box: with no status to change to, DoModal must end
    // with Cancel before any check is sent.
    script_->AnswerMessageBox(win::cmd::Ok);
    std::string status, note;
    long date = 20260101;
    ChangeStatusDlg dialog(nullptr, 12, "NEW", status, date, note, "BOR");
    EXPECT_EQ(dialog.DoModal(), win::cmd::Cancel);
    ASSERT_EQ(script_->MessageBoxes().size(), 1u);
    EXPECT_NE(script_->MessageBoxes()[0].text.find("cannot change"), std::string::npos);
    EXPECT_EQ(SentOf<C0870Record>("C0870").size(), 0u);
}

TEST_F(ChangeStatusDlgTest, DatesOnlyForRenewalAnswersAndRecallsOfBorrowing) {
    struct Case {
        const char* side;
        const char* code;
        bool dated;
    };
    // The date depends on both values. RNA and RCL are dated for borrowing, RNA on the lending
    // side is not, and neither is CLS.
    for (const Case& c : {Case{"BOR", "RNA", true}, Case{"BOR", "RCL", true}, Case{"LEND", "RNA", false},
                          Case{"BOR", "CLS", false}}) {
        // One status is left to choose beside the current one. The script picks nothing, so the
        // date fields must already suit that status when the dialog opens.
        Choices({{"LON", "On loan"}, {c.code, "Next"}});
        std::string status, note;
        long date = 20260315;
        bool shown = false;
        std::string previous;
        // DoModal does not return until the dialog is closed, so the script is set beforehand. It
        // reads the controls while they exist and leaves the results in the locals checked
        // afterwards.
        script_->OnDialog([&](win::Dialog& d) {
            shown = d.Child(ChangeStatusDlg::kNewDate)->IsVisible();
            previous = d.Child(ChangeStatusDlg::kPreviousDate)->Text();
            Press(d, win::cmd::Cancel);
        });
        ChangeStatusDlg dialog(nullptr, 12, "LON", status, date, note, c.side);
        dialog.DoModal();
        EXPECT_EQ(shown, c.dated) << c.side << c.code;
        // The previous date is filled exactly in the cases that show the new one.
        EXPECT_EQ(previous.empty(), !c.dated) << c.side << c.code;
    }
}

TEST_F(ChangeStatusDlgTest, OkChecksOnAFreshRecordAndStaysOpenOnARefusal) {
    Choices({{"LON", "On loan"}, {"CLS", "Closed"}, {"LST", "Lost"}});
    // Another request's values left in the shared record must not go with the check.
    C0870Request::Instance().GetRecord().itemBarcode = "OTHER-ITEM";
    C0870Request::Instance().GetRecord().supplierCost = vorla::Money::FromHundredths(500);
    // Queued once: the first press of OK is refused with status 9, and the second gets through.
    Queue<C0870Record>("CHECKDATE", [](C0870Record& r) { r.header.returnStatus = 9; });
    script_->AnswerMessageBox(win::cmd::Ok);
    std::string status, note;
    long date = 0;
    // The start value of -1 makes the check fail if the script does not run at all.
    int boxes = -1;
    script_->OnDialog([&](win::Dialog& d) {
        auto& combo = dynamic_cast<VorlaComboBox&>(*d.Child(ChangeStatusDlg::kNewStatus));
        // Three statuses are sent but two offered, since the current one, LON, appears as text
        // instead. Index 1 is therefore LST and not CLS.
        EXPECT_EQ(combo.EntryCount(), 2);
        EXPECT_EQ(d.Child(ChangeStatusDlg::kCurrent)->Text(), "On loan");
        combo.SetCurSel(1);
        d.Child(ChangeStatusDlg::kNote)->SetText("gone");
        Press(d, win::cmd::Ok);  // refused: stays
        // Taken between the two presses, so it shows that the first one brought up the message and
        // left the dialog open.
        boxes = static_cast<int>(script_->MessageBoxes().size());
        Press(d, win::cmd::Ok);
    });
    ChangeStatusDlg dialog(nullptr, 12, "LON", status, date, note, "LEND");
    EXPECT_EQ(dialog.DoModal(), win::cmd::Ok);
    EXPECT_EQ(boxes, 1);
    EXPECT_EQ(status, "LST");
    EXPECT_EQ(note, "gone");
    const auto checks = SentOf<C0870Record>("C0870", "CHECKDATE");
    ASSERT_EQ(checks.size(), 2u);
    EXPECT_EQ(checks[1]->statusCode, "LST");
    EXPECT_EQ(checks[1]->kind, "LEND");
    EXPECT_EQ(checks[1]->requestNumber, 12);
    // Barcode and cost must be blank, which shows that the check did not take over the values
    // planted in the shared record.
    EXPECT_EQ(checks[1]->itemBarcode, "");
    EXPECT_EQ(checks[1]->supplierCost, vorla::Money{});
}

// --- PrintTypeDlg ---

TEST_F(ChangeStatusDlgTest, PrintTypeRemembersTheChoiceByStatusGroup) {
    struct Case {
        const char* status;
        const char* storedA;
        bool enabled;
        int checked;
        const char* savedA;  // after OK
        const char* flag;
    };
    // The status decides whether the box can be used, and the stored setting whether it starts
    // ticked. WAP starts from a stored Y yet shows no tick, and OK then stores N.
    const std::vector<Case> cases{
        {"LOF", "Y", true, 1, "Y", "Y"},   // shown, not saved (stays "Y")
        {"WAP", "Y", false, 0, "N", "N"},  // disabled, saves "N"
        {"NEW", "N", true, 0, "N", "N"},
    };
    for (const Case& c : cases) {
        // OK writes this setting, so each case has to store its own start value over what the last
        // one left.
        WriteProgramGuiSysSetting("PrintType", "ChangeStatusA", c.storedA);
        std::string letter, note, flag;
        bool enabled = false;
        int checked = -1;
        script_->OnDialog([&](win::Dialog& d) {
            // Both states are read before OK is pressed, as the controls belong to the running
            // dialog.
            auto& box = dynamic_cast<win::Button&>(*d.Child(PrintTypeDlg::kChangeStatus));
            enabled = box.IsEnabled();
            checked = box.GetCheck();
            Press(d, win::cmd::Ok);
        });
        PrintTypeDlg dialog(nullptr, c.status, letter, note, flag, PrintTypeDlg::kPatronLetters);
        EXPECT_EQ(dialog.DoModal(), win::cmd::Ok);
        EXPECT_EQ(enabled, c.enabled) << c.status;
        EXPECT_EQ(checked, c.checked) << c.status;
        EXPECT_EQ(flag, c.flag) << c.status;
        std::string saved;
        // The choice is read back from the settings and not from the dialog, because it has to
        // last until the next one opens.
        ReadProgramGuiSysSetting("PrintType", "ChangeStatusA", "", saved, 4, 0, 0);
        EXPECT_EQ(saved, c.savedA) << c.status;
    }
}

TEST_F(ChangeStatusDlgTest, Snapshots) {
    for (bool rtl : {false, true}) {
        if (rtl)
            UseRightToLeft();
        // A change to RNA on the borrowing side shows the date fields, so the picture includes
        // them.
        Choices({{"LON", "On loan"}, {"RNA", "Renewal answered"}});
        std::string status, note, letter, flag;
        long date = 20260315;
        script_->OnDialog([&](win::Dialog& d) {
            Snapshot(d, "ChangeStatusDlg");
            Press(d, win::cmd::Cancel);
        });
        ChangeStatusDlg(nullptr, 12, "LON", status, date, note, "BOR").DoModal();
        // The second script is set after the first dialog has closed, one script for each DoModal.
        // The dialogs are temporaries and are gone at the end of their statements.
        script_->OnDialog([&](win::Dialog& d) {
            Snapshot(d, "PrintTypeDlg");
            Press(d, win::cmd::Cancel);
        });
        PrintTypeDlg(nullptr, "NEW", letter, note, flag, PrintTypeDlg::kPatronLetters).DoModal();
    }
}

}  // namespace
}  // namespace vorla::norrel::test
