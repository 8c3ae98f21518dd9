// The patron's cash page of the circulation client in this process against the demo
// server: an open fine paid, a part of a debt waived and a new charge made, each read
// back from the server's database and through the page itself.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <tuple>

#include "forms/AFloatNumberEdit.h"
#include "core/LanguageList.h"
#include "forms/AListBox.h"
#include "forms/PromptDialogs.h"
#include "pelvo/desk/CirculationContext.h"
#include "pelvo/desk/InputBars.h"
#include "pelvo/desk/LoanUserInfo.h"
#include "pelvo/desk/PelvoMainFrame.h"
#include "pelvo/patrons/CashAccount.h"
#include "pelvo/requests/CashServices.h"
#include "platform/win/Controls.h"
#include "platform/win/Dialog.h"
#include "platform/win/Window.h"
#include "platform/win/ScriptedRunner.h"
#include "demo/DemoPatronPagesFixture.h"
#include "support/Snapshots.h"

namespace vorla::demo::test {
namespace {

using namespace vorla::pelvo;
namespace win = vorla::win;
using vorla::Money;

class DemoPatronCashTest : public DemoPatronPagesFixture {
  protected:
    UserCash& CashOf(const std::string& id) {
        frame_->ShowMainTab(PelvoMainFrame::kUserTab, 10);
        frame_->GetUserBar()->Edit()->SetText(id);
        frame_->OnPatronEntered();
        EXPECT_EQ(GetCirculationContext()->patronId, id);
        frame_->ShowMainTab(PelvoMainFrame::kUserTab, 1);
        auto* cash = frame_->UserPages().ViewAs<UserCash>("UserCash");
        EXPECT_NE(cash, nullptr);
        return *cash;
    }
    static void Click(win::Window& form, int id) {
        form.Send(win::msg::Command, win::MakeWParam(id, win::notify::Clicked), 0);
    }
    static void SelectLine(UserCash& cash, int line) {
        AListBox& list = cash.List();
        list.OnFetchLines(line, false);
        list.SetSel(-1, false);
        list.SetSel(line, true);
        cash.Send(win::msg::Command, win::MakeWParam(UserCash::kList, win::notify::ListSelChange), 0);
    }
    static std::string Shown(win::Window& form, int id) { return form.Child(id)->Text(); }
    // The key of the patron's transaction that `where` picks, as the lines carry it.
    std::string KeyOf(const std::string& where) {
        const std::string id = Stored("SELECT id FROM cash_transaction WHERE " + where, {});
        return std::string(15 - id.size(), '0') + id;
    }
};

TEST_F(DemoPatronCashTest, AnOpenFineIsPaidAndReadBack) {
    UserCash& cash = CashOf("P0001");
    // Open lines only at first: the lost card; the paid late fine shows under all.
    ASSERT_EQ(cash.List().LineCount(), 1);
    EXPECT_EQ(Shown(cash, UserCash::kBalance), "-2.00");
    SelectLine(cash, 0);
    EXPECT_EQ(cash.CurrentLine().text12, "000000000900002");
    EXPECT_EQ(Shown(cash, UserCash::kSelectedSum), "-2.00");
    // The detail of the line comes from the server.
    EXPECT_NE(C0710Request::Instance().Detail().find("Replacement card"), std::string::npos);

    std::string confirmed;
    script_->OnDialog([&](win::Dialog& d) {
        confirmed = d.ItemText(PayCash::kInfo);
        d.SetItemText(PayCash::kMode, "01");
        d.SetItemText(PayCash::kIdentifier, "R-77");
        d.Send(win::msg::Command, win::MakeWParam(win::cmd::Ok, win::notify::Clicked), 0);
    });
    Click(cash, UserCash::kPaySelected);
    EXPECT_TRUE(script_->MessageBoxes().empty());
    EXPECT_NE(confirmed.find("2.00"), std::string::npos) << confirmed;
    // The receipt the server made is printed at the desk.
    const std::string printed = PrintedText();
    for (const char* text : {"Payment receipt", "P0001", "Replacement card", "Paid by the patron: 2.00",
                             "Card", "R-77", "Nothing is owed."})
        EXPECT_NE(printed.find(text), std::string::npos) << text << " in " << printed;
    EXPECT_TRUE(script_->MessageBoxes().empty());

    // Stored: the line closed, the payment recorded once, the balance settled.
    EXPECT_EQ(Stored("SELECT status FROM cash_transaction WHERE id = ?", {900002}), "C");
    EXPECT_EQ(Stored("SELECT COUNT(*) FROM cash_transaction WHERE patron = 'P0001' AND type = 0", {}), "1");
    EXPECT_EQ(Stored("SELECT amount || ' ' || payment_mode || ' ' || payment_id FROM cash_transaction "
                     "WHERE patron = 'P0001' AND type = 0",
                     {}),
              "200 1 R-77");
    EXPECT_EQ(Stored("SELECT balance = 0 FROM patron WHERE id = 'P0001'", {}), "1");
    // Read back through the page: nothing open, and all three lines under "All".
    EXPECT_EQ(cash.List().LineCount(), 0);
    EXPECT_EQ(Shown(cash, UserCash::kBalance), "0.00");
    cash.OnTabChanged(3);
    ASSERT_EQ(cash.List().LineCount(), 3);
    for (int i = 0; i < 3; ++i) {
        SelectLine(cash, i);
        EXPECT_NE(cash.CurrentLine().transactionState, "O") << i;
    }
}

TEST_F(DemoPatronCashTest, APartialWaiverAndANewChargeAreKept) {
    UserCash& cash = CashOf("P0002");
    ASSERT_EQ(cash.List().LineCount(), 1);
    EXPECT_EQ(Shown(cash, UserCash::kBalance), "-12.50");
    SelectLine(cash, 0);
    script_->OnDialog([](win::Dialog& d) {
        d.SetItemText(kTextFloatText, "Hardship");
        dynamic_cast<AFloatNumberEdit*>(d.Item(kTextFloatNumber))->SetMoney(Money::FromHundredths(250));
        d.Send(win::msg::Command, win::MakeWParam(win::cmd::Ok, win::notify::Clicked), 0);
    });
    Click(cash, UserCash::kPartialWaive);
    EXPECT_TRUE(script_->MessageBoxes().empty());
    EXPECT_EQ(Shown(cash, UserCash::kBalance), "-10.00");
    const std::string printed = PrintedText();
    for (const char* text : {"Waiver", "P0002", "Waived: 2.50", "Reason: Hardship", "Still owed: 10.00"})
        EXPECT_NE(printed.find(text), std::string::npos) << text << " in " << printed;
    EXPECT_TRUE(script_->MessageBoxes().empty());

    script_->OnDialog([](win::Dialog& d) {
        EXPECT_EQ(d.ItemText(CashForm::kDescription), "Other");
        d.SetItemText(CashForm::kType, "3");
        d.SetItemText(CashForm::kDescription, "Replacement card");
        dynamic_cast<AFloatNumberEdit*>(d.Item(CashForm::kSum))->SetMoney(Money::FromHundredths(175));
        d.SetItemText(CashForm::kSubLibrary, "WEST");
        d.Send(win::msg::Command, win::MakeWParam(win::cmd::Ok, win::notify::Clicked), 0);
    });
    Click(cash, UserCash::kNew);
    EXPECT_TRUE(script_->MessageBoxes().empty());
    EXPECT_EQ(Shown(cash, UserCash::kBalance), "-11.75");
    EXPECT_EQ(cash.List().LineCount(), 2);

    // As a restarted server reads them.
    EXPECT_EQ(Stored("SELECT (amount + settled) || ' ' || reason FROM cash_transaction WHERE patron = 'P0002' "
                     "AND description LIKE 'Unpaid%'",
                     {}),
              "-1000 Hardship");
    EXPECT_EQ(Stored("SELECT amount || ' ' || sublibrary || ' ' || type || ' ' || status FROM cash_transaction "
                     "WHERE patron = 'P0002' AND description = 'Replacement card'",
                     {}),
              "-175 WEST 3 O");
    EXPECT_EQ(Stored("SELECT balance FROM patron WHERE id = 'P0002'", {}), "11.75");
    // Still owed: the block for unpaid fines stays.
    EXPECT_EQ(Stored("SELECT block_code FROM patron WHERE id = 'P0002'", {}), "02");
    // The new line (newest first) is the one selected, its key the server's.
    ASSERT_EQ(cash.List().GetSelItems(), std::vector<int>{0});
    SelectLine(cash, 0);
    EXPECT_EQ(cash.CurrentLine().text12, KeyOf("patron = 'P0002' AND description = 'Replacement card'"));
}

TEST_F(DemoPatronCashTest, TheLoanPanelPaysTheAmountOwedAndShowsNothingLeft) {
    frame_->ShowMainTab(PelvoMainFrame::kLoanTab, 1);
    frame_->GetUserBar()->Edit()->SetText("P0002");
    frame_->OnPatronEntered();
    auto* panel = frame_->LoanPages().ViewAs<LoanUserInfo>("LoanUserInfo");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(Shown(*panel, LoanUserInfo::kToPay), "12.50");
    script_->OnDialog([](win::Dialog& d) {
        d.Send(win::msg::Command, win::MakeWParam(win::cmd::Ok, win::notify::Clicked), 0);
    });
    Click(*panel, LoanUserInfo::kPayCash);
    EXPECT_EQ(Shown(*panel, LoanUserInfo::kToPay), "0.00");
    EXPECT_EQ(Stored("SELECT balance = 0 FROM patron WHERE id = 'P0002'", {}), "1");
    // Nothing owed, the block for unpaid fines is gone with the debt.
    EXPECT_EQ(Stored("SELECT block_code || '|' || block_text FROM patron WHERE id = 'P0002'", {}), "|");
    EXPECT_EQ(Stored("SELECT status || ' ' || settled FROM cash_transaction WHERE patron = 'P0002' AND type = 2", {}),
              "C 1250");
    EXPECT_EQ(Stored("SELECT amount FROM cash_transaction WHERE patron = 'P0002' AND type = 0", {}), "1250");
}

// The page with the demo's lines, a line's detail beside it, in both reading directions
// (VORLA_DESK_SNAPSHOTS names the folder; a temporary one otherwise).
TEST_F(DemoPatronCashTest, SnapshotsInBothReadingDirections) {
    WriteCommon("conv_lng.dat", "ENG L English\nARA R Arabic\n");
    for (const char* program : {"vorlacom", "pelvo"})
        std::filesystem::copy(root_ / program / "tab" / "eng", root_ / program / "tab" / "ara",
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::skip_existing);
    GetLanguageList()->Load();
    const std::filesystem::path out = vorla::test::SnapshotFolder("VORLA_DESK_SNAPSHOTS", dir_.path());
    frame_->Move({0, 0, 1400, 900});
    UserCash& cash = CashOf("P0001");
    dynamic_cast<win::TabStrip&>(*cash.Child(UserCash::kTabs)).SetCurSel(3);
    cash.OnTabChanged(3);
    ASSERT_EQ(cash.List().LineCount(), 2);
    // A change of reading direction lays the frame out again at its new size.
    for (const auto& [index, direction, name] : {std::tuple{1, 'R', "desk-patron-cash-rtl.png"},
                                                  std::tuple{0, 'L', "desk-patron-cash-ltr.png"}}) {
        ASSERT_EQ(frame_->Send(win::msg::LanguageChanged, index, direction), 1);
        frame_->ShowMainTab(PelvoMainFrame::kUserTab, 1);
        SelectLine(cash, 1);
        EXPECT_TRUE(win::SaveSettledWindowImage(*frame_, (out / name).string()));
    }
}

}  // namespace
}  // namespace vorla::demo::test
