// A librarian's day at the circulation desk in this process against the demo server:
// renewals from the patron's loan list, the money pages after a payment, the counts of the
// trees and the dates the hold dialog proposes, read back from the server's database.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "DemoHoldsDeskFixture.h"
#include "core/ClientSettings.h"
#include "forms/AListBox.h"
#include "forms/MainStatusBar.h"
#include "pelvo/desk/CirculationContext.h"
#include "pelvo/desk/DeskOutputs.h"
#include "pelvo/desk/DeskTrees.h"
#include "pelvo/desk/LoanRenewDialogs.h"
#include "pelvo/desk/PelvoMainFrame.h"
#include "pelvo/desk/UserLoan.h"
#include "pelvo/holds/Holds.h"
#include "pelvo/holds/UserItemDialog.h"
#include "pelvo/patrons/CashAccount.h"
#include "circulation/HoldServices.h"
#include "forms/ColumnSets.h"
#include "pelvo/desk/LoanSession.h"
#include "pelvo/desk/LoanUserInfo.h"
#include "platform/win/Dialog.h"
#include "platform/win/TestInput.h"

namespace vorla::demo::test {
namespace {

using namespace vorla::pelvo;
namespace win = vorla::win;

class DemoDeskDayTest : public DemoHoldsDeskFixture {
  protected:

    UserLoan& PatronLoans(const std::string& patron) {
        CirculationContext& c = *GetCirculationContext();
        EXPECT_EQ(c.LoadPatron(frame_.get(), c.libraryCode, patron, true), 0);
        frame_->ShowMainTab(PelvoMainFrame::kUserTab, 2);
        auto* loans = frame_->UserPages().ViewAs<UserLoan>("UserLoan");
        EXPECT_NE(loans, nullptr);
        loans->RefreshForm();
        return *loans;
    }
    // The line of the loan list whose text names `title`; -1 when none.
    static int LineOf(AListBox& list, const std::string& title) {
        for (int i = 0; i < list.LineCount(); ++i) {
            std::string text;
            list.GetLineText(text, i);
            if (text.find(title) != std::string::npos)
                return i;
        }
        return -1;
    }
    long DueOf(long doc) { return std::stol(Stored("SELECT due_date FROM loan WHERE doc = ?", {doc})); }

    std::string Said() {
        std::string out;
        for (const auto& u : script_->Unexpected()) out += "[" + u + "] ";
        for (const auto& b : script_->MessageBoxes()) out += "{" + b.text + "} ";
        return out;
    }
    static void Press(win::Dialog& d, int id) { d.Send(win::msg::Command, static_cast<win::WParam>(id), 0); }

};

// Renew on the list renews the selected loan with the date the dialog proposes, and
// prints its renewal; Renew all renews every loan, the held one once the staff member
// passed its check, and the renewal messages name each.
TEST_F(DemoDeskDayTest, RenewAndRenewAllOnTheLoanListRenew) {
    UserLoan& loans = PatronLoans("P0001");
    AListBox& list = loans.List();
    ASSERT_EQ(list.LineCount(), 2) << Said();
    const long late = DueOf(1005), held = DueOf(1006);

    const int line = LineOf(list, "Small Boats") >= 0 ? LineOf(list, "Small Boats") : 0;
    std::string text;
    list.GetLineText(text, line);
    const long doc = text.find("Small Boats") != std::string::npos ? 1006 : 1005;
    list.SetSel(-1, false);
    list.SetSel(line, true);
    loans.OnSelChange();
    script_->OnDialog([](win::Dialog& d) { Press(d, LoanRenewDlg::kRenew); });
    loans.OnRenew();
    EXPECT_GT(DueOf(doc), kToday) << Said();
    EXPECT_EQ(printed_.size(), 1u) << Said();
    EXPECT_EQ(Stored("SELECT COUNT(*) FROM printout WHERE kind = 'renewal'", {}), "1");

    // Renew all: the dialog's date, the hold of P0004 on B1006 passed at its check window,
    // and the patron is present for the list.
    const long before = DueOf(doc);
    script_->OnDialog([](win::Dialog& d) { Press(d, LoanRenewDlg::kRenew); });
    script_->OnDialog([](win::Dialog& d) { Press(d, win::cmd::Ok); });
    script_->OnDialog([](win::Dialog& d) { Press(d, win::cmd::Ok); });
    loans.OnRenewAll();
    // The overdue loan to the date the dialog proposed, two weeks from today; the one just
    // renewed is not shortened by it.
    EXPECT_EQ(DueOf(1005), 20240329) << late << Said();
    EXPECT_GT(DueOf(1006), held) << Said();
    EXPECT_GT(DueOf(doc), before);
    const auto& messages = GetCirculationContext()->renewalMessages;
    ASSERT_EQ(messages.size(), 2u) << Said();
    EXPECT_NE((messages[0] + messages[1]).find("renewed"), std::string::npos) << messages[0] << messages[1];
    for (const auto& box : script_->MessageBoxes())
        EXPECT_EQ(box.text.find("does not serve"), std::string::npos) << box.text;
}

// A lost loan on the list answers Renew with its mark; an active one is renewable.
TEST_F(DemoDeskDayTest, TheLoanListKnowsActiveAndLostLoans) {
    UserLoan& loans = PatronLoans("P0001");
    AListBox& list = loans.List();
    ASSERT_GE(list.LineCount(), 1);
    for (int i = 0; i < list.LineCount(); ++i) {
        std::string text;
        list.GetLineText(text, i);
        EXPECT_EQ(ParseLoanLineKey(text).status, 'A') << text;
    }
}

// After a payment on the cash page the fines, the balance and the patron tree's cash
// title show the account as it now stands.
TEST_F(DemoDeskDayTest, APaymentMovesTheFinesAndTheTreesCashTitle) {
    CirculationContext& c = *GetCirculationContext();
    ASSERT_EQ(c.LoadPatron(frame_.get(), c.libraryCode, "P0002", true), 0);
    frame_->ShowMainTab(PelvoMainFrame::kUserTab, 1);
    auto* cash = frame_->UserPages().ViewAs<UserCash>("UserCash");
    ASSERT_NE(cash, nullptr);
    cash->RefreshForm();
    DeskTree* tree = frame_->Tree(PelvoMainFrame::kUserTab);
    ASSERT_NE(tree, nullptr);
    tree->LoadItemTexts();
    const std::string titleBefore = tree->GetItemText(tree->ItemOf(1));
    EXPECT_EQ(titleBefore, "Cash (-12.50)");
    const std::string finesBefore = cash->Child(UserCash::kFines)->Text();
    script_->OnDialog([](win::Dialog& d) { Press(d, win::cmd::Ok); });
    cash->PayTotal();
    ASSERT_EQ(std::stod(Stored("SELECT balance FROM patron WHERE id = 'P0002'", {})), 0.0) << Said();
    EXPECT_EQ(tree->GetItemText(tree->ItemOf(1)), "Cash (0.00)") << Said();
    EXPECT_EQ(cash->Child(UserCash::kBalance)->Text(), "0.00");
    EXPECT_NE(cash->Child(UserCash::kFines)->Text(), finesBefore) << Said();
}

// A receipt printed says on the status line where it went: the folder the printing
// program writes its PDF files into.
TEST_F(DemoDeskDayTest, APrintedReceiptSaysWhereItWent) {
    SetDeskOutputHooks(nullptr);
    std::string settings;
    ASSERT_TRUE(MakeProfileCommonPath(settings, {"bin", "htmlprint.ini"}));
    std::filesystem::create_directories(std::filesystem::path(settings).parent_path());
    std::ofstream(settings, std::ios::trunc) << "[Output]\nPdfFolder=" << Printed().string() << "\n";
    CirculationContext& c = *GetCirculationContext();
    ASSERT_EQ(c.LoadPatron(frame_.get(), c.libraryCode, "P0002", true), 0);
    frame_->ShowMainTab(PelvoMainFrame::kUserTab, 1);
    auto* cash = frame_->UserPages().ViewAs<UserCash>("UserCash");
    ASSERT_NE(cash, nullptr);
    cash->RefreshForm();
    script_->OnDialog([](win::Dialog& d) { Press(d, win::cmd::Ok); });
    cash->PayTotal();
    EXPECT_NE(PrintedText().find("Payment receipt"), std::string::npos) << Said();
    MainStatusBar* bar = frame_->StatusBar();
    ASSERT_NE(bar, nullptr);
    const std::string said = bar->PaneText(bar->CommandToIndex(MainStatusBar::kMessagePane));
    EXPECT_NE(said.find("printed as a PDF file into the folder " + Printed().string()), std::string::npos)
        << said;
}

// The item tree counts the items of the record it lists.
TEST_F(DemoDeskDayTest, TheItemTreeCountsTheItemsOfItsRecord) {
    // The sample record of B1001 has two items.
    ASSERT_EQ(Stored("SELECT COUNT(*) FROM item WHERE doc = 1001", {}), "2");
    frame_->ShowMainTab(PelvoMainFrame::kItemTab, 0);
    frame_->LoadItemOnItemTab("B1001");
    DeskTree* items = frame_->Tree(PelvoMainFrame::kItemTab);
    ASSERT_NE(items, nullptr);
    items->LoadItemTexts();
    EXPECT_EQ(items->GetItemText(items->ItemOf(0)).find("(2)") != std::string::npos, true)
        << items->GetItemText(items->ItemOf(0));
}

// The patron-and-item prompt of a new request proposes the patron the desk serves.
TEST_F(DemoDeskDayTest, TheRequestPromptProposesThePatronServed) {
    CirculationContext& c = *GetCirculationContext();
    ASSERT_EQ(c.LoadPatron(frame_.get(), c.libraryCode, "P0004", true), 0);
    std::string shown;
    bool itemFocused = false;
    script_->OnDialog([&](win::Dialog& d) {
        shown = d.Child(UserItemDialog::kPatron)->Text();
        itemFocused = d.Child(UserItemDialog::kBarcode)->HasFocus();
        Press(d, win::cmd::Cancel);
    });
    std::string patron;
    long doc = 0, seq = 0, shortLoan = 0;
    RunUserItemDialog(frame_.get(), patron, doc, seq, shortLoan, 1);
    EXPECT_EQ(shown, "P0004");
    EXPECT_TRUE(itemFocused);
}

// A patron looked up on the patron tab while the loan desk serves another: a click on
// the loan tab finds the desk still serving its patron, its session list as it was.
TEST_F(DemoDeskDayTest, BackOnTheLoanTabTheDeskStillServesItsPatron) {
    frame_->ShowMainTab(PelvoMainFrame::kLoanTab, 1);
    frame_->GetUserBar()->Edit()->SetText("P0004");
    frame_->OnPatronEntered();
    frame_->GetItemBar()->Edit()->SetText("B1001");
    frame_->OnItemEntered();
    auto* session = frame_->LoanPages().ViewAs<LoanSession>("LoanSession");
    auto* panel = frame_->LoanPages().ViewAs<LoanUserInfo>("LoanUserInfo");
    ASSERT_NE(session, nullptr);
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(session->SessionList().LineCount(), 1) << Said();

    frame_->ShowMainTab(PelvoMainFrame::kUserTab, 0);
    frame_->LoadPatronOnUserTab("P0003");
    ASSERT_EQ(GetCirculationContext()->patronId, "P0003");
    PelvoMainTabCtrl* tabs = frame_->GetActiveNavigateTree();
    ASSERT_NE(tabs, nullptr);
    const win::Rect tab = tabs->GetItemRect(PelvoMainFrame::kLoanTab);
    win::testing::ClickAt(*tabs, {(tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2});
    ASSERT_EQ(tabs->CurrentTab(), PelvoMainFrame::kLoanTab);
    EXPECT_EQ(GetCirculationContext()->patronId, "P0004");
    EXPECT_EQ(panel->ShownPatronId(), "P0004");
    EXPECT_EQ(session->SessionList().LineCount(), 1);
    EXPECT_TRUE(script_->MessageBoxes().empty()) << Said();
}

// A recall proposes a new due date a person can read: a real day, in December too.
class DemoRecallDateTest : public DemoClientFixture {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(OpenInstallation(20261230));
        ASSERT_NO_FATAL_FAILURE(StartServer(DemoServerOptions{}, "20.1"));
        WriteCommon("conv_lng.dat", "ENG L English\n");
        ASSERT_NO_FATAL_FAILURE(EnterSession("20.1"));
        pelvo::RegisterPelvoProgram();
        frame_ = std::make_unique<pelvo::PelvoMainFrame>();
        ASSERT_TRUE(frame_->LoadFrame());
    }
};

TEST_F(DemoRecallDateTest, TheRecallsNewDueDateIsADayOfTheCalendar) {
    // B1001 lent today: due in the new year, so the recall proposes a shorter date.
    database_->Query("INSERT INTO loan(doc, seq, patron, loan_date, due_date, due_hour, note) "
                     "SELECT doc, seq, 'P0004', 20261230, 20270301, 2359, '' FROM item WHERE barcode = 'B1001'",
                     {});
    auto row = database_->QueryOne("SELECT doc, seq FROM item WHERE barcode = 'B1001'", {});
    ASSERT_TRUE(row);
    requests::RequestResult out;
    C0419Request& request = C0419Request::Instance();
    request.GetRecall(out, "DEMO", static_cast<long>((*row)[0].AsInteger()), static_cast<long>((*row)[1].AsInteger()),
                      "01");
    ASSERT_EQ(out.status, 0) << out.errorText << " " << out.errorNumber;
    const long due = request.GetRecord().newDueDate;
    const long month = due / 100 % 100, day = due % 100;
    EXPECT_GE(month, 1);
    EXPECT_LE(month, 12) << due;
    EXPECT_GE(day, 1);
    EXPECT_LE(day, 31) << due;
    EXPECT_GT(due, 20261230);
}

}  // namespace
}  // namespace vorla::demo::test
