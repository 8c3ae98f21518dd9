// The acquisitions client's frame in this process against the demo server, made as
// the program makes it: it logs in, selects the demo library, finds an order by its
// number and by title words, and creates an invoice that is there after a restart.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <set>

#include "clientstart/ClientStart.h"
#include "core/ClientUtilities.h"
#include "core/SessionValues.h"
#include "core/SocketTable.h"
#include "forms/AListBox.h"
#include "forms/CheckLists.h"
#include "forms/VorlaEdit.h"
#include "murek/orders/BudgetTransfer.h"
#include "murek/orders/Budgets.h"
#include "murek/orders/OrderBudget.h"
#include "forms/AFloatNumberEdit.h"
#include "forms/ATabBrowser.h"
#include "requests/PickListServices.h"
#include "requests/RecordFindServices.h"
#include "murek/orders/OrderList.h"
#include "murek/orders/AcquisitionsMainFrame.h"
#include "murek/orders/AdminMessageLists.h"
#include "platform/win/Application.h"
#include "platform/win/Clock.h"
#include "platform/win/ScriptedRunner.h"
#include "shell/MenuResources.h"
#include "support/ClientSession.h"
#include "support/DemoFrameFixture.h"
#include "tools/demo/DemoDatabase.h"
#include "tools/demo/DemoServer.h"
#include "tools/demo/DemoServices.h"

namespace {

using namespace vorla::murek;
namespace win = vorla::win;
namespace demo = vorla::demo;

class MurekDemoTest : public vorla::test::DemoFrameFixture {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(LayOutPrograms({"vorlacom", "murek"}));
        ASSERT_NO_FATAL_FAILURE(StartDemoServer(20260315, true));
        WriteCommonSettings();
        Write(root_ / "vorlacom" / "tab" / "library.ini",
              vorla::test::LibraryLine("Vorla Demo Library", "DEMO", ServerAddress()) + "\n" +
                  vorla::test::LibraryLine("Vorla Demo Administration", "DEMOA", ServerAddress()) + "\n");
        Write(root_ / "murek" / "tab" / "per_lib.ini", "DEMOA\n");
        ASSERT_NO_FATAL_FAILURE(EnterSession(kProgramAcquisitions));
        RegisterMurekProgram();
    }
    void TearDown() override {
        frame_.reset();
        LeaveSession();
    }
    void StartFrame() {
        frame_ = std::make_unique<AcquisitionsMainFrame>();
        ASSERT_TRUE(frame_->LoadFrame());
        frame_->Move({0, 0, 1100, 700});
    }
    void OrderSearch(const std::string& code, const std::string& text) {
        frame_->GetOrderBar()->SetIndexCode(code);
        frame_->GetOrderBar()->Edit()->SetText(text);
        frame_->OnOrderBarGo();
    }
    std::string Caption(int tab, int id) {
        DeskTree* tree = frame_->Tree(tab);
        return tree->GetItemText(tree->ItemOf(id));
    }

    std::unique_ptr<AcquisitionsMainFrame> frame_;
    win::ScopedModalScript script_;
};

// Without a stored index code the order and serial bars start on their lists' "ON"
// entry, so that a number typed into a fresh bar finds its order.
TEST_F(MurekDemoTest, TheSearchBarsStartOnTheOrderNumberIndex) {
    ASSERT_NO_FATAL_FAILURE(StartFrame());
    for (IndexSearchBar* bar : std::initializer_list<IndexSearchBar*>{frame_->GetOrderBar(), frame_->GetSerialBar()}) {
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->IndexCode(), "ON") << bar->Name();
        EXPECT_EQ(bar->Combo()->GetCurSel(), 0) << bar->Name();
    }
    frame_->GetOrderBar()->Edit()->SetText("M-2026-0001");
    frame_->OnOrderBarGo();
    EXPECT_EQ(frame_->Session().OrderDocument(), 1002);
}

TEST_F(MurekDemoTest, FindsOrdersAndKeepsANewInvoice) {
    ASSERT_NO_FATAL_FAILURE(StartFrame());
    ASSERT_EQ(frame_->GetCurrentLibrary(), "DEMOA");
    ASSERT_EQ(frame_->Session().RelatedCount(), 1);
    EXPECT_EQ(frame_->Session().Related()[0], "DEMO");

    OrderSearch("ON", "M-2026-0001");
    EXPECT_EQ(frame_->Session().OrderDocument(), 1002);
    EXPECT_EQ(frame_->Session().OrderType(), "M");
    EXPECT_EQ(frame_->GetTabs()->CurrentTab(), 0);
    EXPECT_EQ(Caption(0, 6), "Title Rivers of the North");
    EXPECT_EQ(Caption(0, 1), "Order M-2026-0001");

    frame_->ClearOverviewRecords(*frame_->GetTabs());
    OrderSearch("BIB-WTI", "lighthouse");
    EXPECT_EQ(frame_->Session().OrderDocument(), 1007);
    EXPECT_EQ(frame_->Session().OrderType(), "S");
    EXPECT_EQ(frame_->Session().SerialDocument(), 1007);
    EXPECT_EQ(Caption(0, 8), "Copies (subscription)");

    script_->AnswerMessageBox(win::cmd::Yes);  // create the invoice
    frame_->OpenInvoice("HARBOUR", "INV-2026-7", 0);
    EXPECT_TRUE(frame_->Session().InvoiceSelectedNew());
    EXPECT_EQ(frame_->GetTabs()->CurrentTab(), 1);
    EXPECT_EQ(script_->MessageBoxes().size(), 1u);

    frame_.reset();
    ASSERT_NO_FATAL_FAILURE(StartFrame());
    frame_->OpenInvoice("HARBOUR", "INV-2026-7", 0);
    EXPECT_EQ(frame_->Session().InvoiceNumber(), "INV-2026-7");
    EXPECT_FALSE(frame_->Session().InvoiceSelectedNew());
    EXPECT_EQ(frame_->Tree(1)->GetSelectedId(), 2);
    EXPECT_EQ(script_->MessageBoxes().size(), 1u) << "no error box";
    EXPECT_TRUE(script_->AllUsed());
    EXPECT_TRUE(script_->Unexpected().empty());
    // The only box was the question before the invoice was created.
    for (const auto& box : script_->MessageBoxes())
        EXPECT_NE(box.text.find("Create it?"), std::string::npos) << box.caption << ": " << box.text;
}

// A monograph's order makes its title the current document of the serial tree too: the
// serials tab asks for the title's serial texts and shows it without an error box.
TEST_F(MurekDemoTest, TheSerialsTabOfAMonographsTitleShowsWithoutAnErrorBox) {
    ASSERT_NO_FATAL_FAILURE(StartFrame());
    OrderSearch("ON", "M-2026-0001");
    ASSERT_EQ(frame_->Session().SerialDocument(), 1002);
    frame_->ShowMainTab(AcquisitionsMainFrame::kSerialTab, 1);
    EXPECT_EQ(frame_->GetTabs()->CurrentTab(), AcquisitionsMainFrame::kSerialTab);
    EXPECT_TRUE(script_->MessageBoxes().empty()) << script_->MessageBoxes().front().text;
    EXPECT_TRUE(script_->Unexpected().empty());
}

// The order road against the demo server: a new order with a picked vendor and budget
// is saved and there after a restart; a duplicate cancelled is gone again.
TEST_F(MurekDemoTest, ANewOrderIsKeptAndACancelledDuplicateIsGone) {
    ASSERT_NO_FATAL_FAILURE(StartFrame());
    OrderSearch("ON", "M-2026-0001");
    frame_->ShowMainTab(0, 0);
    auto* list = frame_->OrderPages().ViewAs<OrderList>("OrderList");
    auto* form = frame_->OrderPages().ViewAs<OrderForm>("OrderForm");
    ASSERT_NE(list, nullptr);
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(list->List().LineCount(), 1);
    EXPECT_EQ(form->Mode(), 1);
    EXPECT_EQ(form->Record().orderNumber, "M-2026-0001");

    auto clickOk = [](win::Dialog& d) { d.SendCommand(win::cmd::Ok, 0, d.Item(win::cmd::Ok)); };
    script_->OnDialog(clickOk);  // the order type: "M"
    list->OnNew();
    ASSERT_EQ(form->Mode(), 2);
    const long created = form->UnsavedSequence();
    EXPECT_EQ(created, 2);
    form->ScreenTabs()->SelectTab(2);
    script_->OnDialog(clickOk);  // the first vendor
    form->OnPickVendor();
    EXPECT_EQ(form->Child(OrderForm::kVendorCode)->Text(), "HARBOUR");
    form->ScreenTabs()->SelectTab(3);
    script_->OnDialog(clickOk);  // the first budget
    form->OnPickBudget();
    EXPECT_EQ(form->Child(OrderForm::kBudget)->Text(), "BOOKS-2026");
    form->Child(6322)->SetText("3");
    form->OnUpdate();
    EXPECT_EQ(form->Mode(), 1);
    EXPECT_EQ(form->UnsavedSequence(), 0);
    ASSERT_EQ(list->List().LineCount(), 2);
    EXPECT_EQ(list->Current().orderSequence, created);

    list->OnDuplicate();
    ASSERT_EQ(form->Mode(), 2);
    form->OnCancel();
    EXPECT_EQ(list->List().LineCount(), 2);

    frame_.reset();
    ASSERT_NO_FATAL_FAILURE(StartFrame());
    OrderSearch("ON", "M-2026-0001");
    frame_->ShowMainTab(0, 0);
    list = frame_->OrderPages().ViewAs<OrderList>("OrderList");
    form = frame_->OrderPages().ViewAs<OrderForm>("OrderForm");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->List().LineCount(), 2);
    list->List().SetCurSel(1);
    list->OnSelectOrder();
    EXPECT_EQ(form->Record().orderSequence, created);
    EXPECT_EQ(form->Record().vendorCode, "HARBOUR");
    EXPECT_EQ(form->Record().vendorName, "Harbour Press Distribution");
    EXPECT_EQ(form->Record().numberOfItems, 3);
    EXPECT_EQ(form->Record().budgetCode, "BOOKS-2026");
    for (const auto& box : script_->MessageBoxes()) ADD_FAILURE() << box.caption << ": " << box.text;
}

// An updated order keeps its line in the overview: author and title, number and the
// units it orders, as the seeded line has them; the record's units are the seeded ones.
TEST_F(MurekDemoTest, AnUpdatedOrderKeepsItsLineAndItsUnits) {
    const std::string seeded = "Eklund, Rivers of the North (M-2026-0001, 2 copies)";
    ASSERT_NO_FATAL_FAILURE(StartFrame());
    OrderSearch("ON", "M-2026-0001");
    EXPECT_EQ(frame_->Session().OrderText(), seeded);
    frame_->ShowMainTab(0, 0);
    auto* form = frame_->OrderPages().ViewAs<OrderForm>("OrderForm");
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(form->Mode(), 1);
    EXPECT_EQ(form->Record().numberOfItems, 2);
    // A change arms Update, which shows on the record's screens.
    form->ScreenTabs()->SelectTab(3);
    form->Child(6322)->SetText("2");
    form->Send(win::msg::ValueChanged, 6322, 0);
    form->OnUpdate();
    ASSERT_TRUE(database_->QueryOne("SELECT body FROM acq_order_record WHERE doc = 1002 AND seq = 1", {}));
    EXPECT_EQ(form->Mode(), 1);
    ASSERT_EQ(frame_->Session().SetOrder(1002, 1), 1);
    EXPECT_EQ(frame_->Session().OrderText(), seeded);
    // More copies: the line and the units the arrivals count follow.
    form->Child(6322)->SetText("3");
    form->Send(win::msg::ValueChanged, 6322, 0);
    form->OnUpdate();
    ASSERT_EQ(frame_->Session().SetOrder(1002, 1), 1);
    EXPECT_EQ(frame_->Session().OrderText(), "Eklund, Rivers of the North (M-2026-0001, 3 copies)");
    EXPECT_EQ(database_->QueryOne("SELECT ordered FROM acq_order_units WHERE doc = 1002 AND seq = 1", {})->at(0).AsInteger(), 3);
    for (const auto& box : script_->MessageBoxes()) ADD_FAILURE() << box.caption << ": " << box.text;
}

// Every screen of the acquisitions client against the demo server: with an order and a
// serial current, every main tab, every tree page and every enabled menu command (their
// dialogs run their opening requests and are cancelled). No request meets "not served".
TEST_F(MurekDemoTest, EveryScreenOfTheAcquisitionsClientIsServed) {
    WatchRequests();
    asked_.Opening("start");
    ASSERT_NO_FATAL_FAILURE(StartFrame());
    asked_.Opening("order M-2026-0001");
    OrderSearch("ON", "M-2026-0001");
    for (int tab = 0; tab < frame_->GetMainTabCount(); ++tab) {
        asked_.Opening("tab " + std::to_string(tab));
        frame_->ShowMainTab(tab, 1);
        if (DeskTree* tree = frame_->Tree(tab))
            for (int id = 0; id < 400; ++id) {
                asked_.Opening("tab " + std::to_string(tab) + " page " + std::to_string(id));
                tree->SelectItemById(id);
            }
    }
    const std::set<int> leaving = {shellcmd::Exit,       shellcmd::RunMurek,
                                   shellcmd::RunVorlaadm, shellcmd::RunCatalog,
                                   shellcmd::RunPelvo,    shellcmd::RunNorrel,
                                   shellcmd::RunGlobalExit, shellcmd::Disconnect,
                                   shellcmd::VersionCheck};
    std::vector<int> commands;
    ASSERT_NE(frame_->GetMenu(), nullptr);
    CollectCommands(*frame_->GetMenu(), commands);
    frame_->ShowMainTab(0, 1);
    for (int id : commands) {
        if (leaving.count(id) || (id >= shellcmd::FirstLibrary && id <= shellcmd::LastLibrary))
            continue;
        asked_.Opening("menu command " + std::to_string(id));
        frame_->UpdateCommandStates();
        frame_->ChooseMenuCommand(id);
    }
    std::cout << "asked: " << asked_.Asked() << "\n";
    EXPECT_TRUE(asked_.notServed.empty()) << asked_.notServed.size() << " not served:" << asked_.Refused();
    // The reporting centre of the File menu answers its page.
    ASSERT_TRUE(asked_.statuses.count("C0176 "));
    EXPECT_EQ(asked_.statuses.at("C0176 "), 0);
    // The serial tree with a monograph's order current: no serial texts, and no failure.
    ASSERT_TRUE(asked_.statuses.count("C0337 ALL"));
    EXPECT_EQ(asked_.statuses.at("C0337 ALL"), 0);
}

// The short cataloguing form: its rows from the demo, and a new title written from it.
TEST_F(MurekDemoTest, TheShortCataloguingFormMakesANewTitle) {
    ASSERT_NO_FATAL_FAILURE(StartFrame());
    auto& request = vorla::requests::C0161Request::Instance();
    vorla::requests::RequestResult out;
    request.Get(out, "DEMOA", "DEMO", "MUREK");
    ASSERT_EQ(out.status, 0) << out.errorText;
    ASSERT_GE(request.RowCount(), 2);
    auto& record = request.GetRecord();
    EXPECT_EQ(record.rows[0].label, "Title");
    record.rows[0].value = "Harbour Charts";
    request.Write(out, "DEMOA", "DEMO");
    ASSERT_EQ(out.status, 0) << out.errorText;
    EXPECT_GT(request.SecondDocument(), 1007);
    EXPECT_TRUE(database_->QueryOne("SELECT doc FROM bib WHERE title = 'Harbour Charts' AND doc = ?",
                                    {request.SecondDocument()}));
    // A form without its title is refused with the reason.
    request.Get(out, "DEMOA", "DEMO", "MUREK");
    request.Write(out, "DEMOA", "DEMO");
    EXPECT_NE(out.status, 0);
    EXPECT_NE(out.errorText.find("title"), std::string::npos) << out.errorText;
}

// The budgets page against the demo server: the library's budgets listed, a budget
// created from the record form and found again after a restart, then deleted.
TEST_F(MurekDemoTest, ABudgetIsCreatedAndFoundAgain) {
    StartFrame();
    frame_->ShowMainTab(2, 1);
    auto* list = frame_->AdminPages().ViewAs<AdminBudgets>("BudgetList");
    auto* form = frame_->AdminPages().ViewAs<AdminBudgetsExpand>("BudgetExpand");
    ASSERT_NE(list, nullptr);
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(list->Search(), 0);
    ASSERT_GE(list->Lines().LineCount(), 2);
    EXPECT_EQ(list->Entry().code, "BOOKS-2026");
    EXPECT_EQ(form->Child(AdminBudgetsExpand::kName)->Text(), "Books 2026");
    // Its transactions and order units come with it.
    EXPECT_EQ(form->Transactions().LineCount(), 1);
    EXPECT_EQ(dynamic_cast<AExp_ListCtrl*>(form->Child(AdminBudgetsExpand::kOrderUnits))->GetCheckedCodes(), "DEMOA ");
    list->OnNew();
    form->Child(AdminBudgetsExpand::kCode)->SetText("MAPS-2026");
    form->Child(AdminBudgetsExpand::kName)->SetText("Maps 2026");
    dynamic_cast<AFloatNumberEdit*>(form->Child(AdminBudgetsExpand::kOverCommitment))
        ->SetMoney(vorla::Money::FromHundredths(1005));
    ASSERT_EQ(form->Store(), 0);
    EXPECT_EQ(list->Entry().code, "MAPS-2026");

    frame_.reset();
    StartFrame();
    frame_->ShowMainTab(2, 1);
    list = frame_->AdminPages().ViewAs<AdminBudgets>("BudgetList");
    form = frame_->AdminPages().ViewAs<AdminBudgetsExpand>("BudgetExpand");
    list->OpenBudget("MAPS-2026", "3");
    ASSERT_EQ(list->Lines().LineCount(), 1);
    EXPECT_EQ(form->Child(AdminBudgetsExpand::kName)->Text(), "Maps 2026");
    EXPECT_EQ(dynamic_cast<AFloatNumberEdit*>(form->Child(AdminBudgetsExpand::kOverCommitment))
                  ->GetMoney()
                  ->Hundredths(),
              1005);
    script_->AnswerMessageBox(win::cmd::Yes);
    list->OnDelete();
    EXPECT_EQ(list->Lines().LineCount(), 0);
    for (const auto& box : script_->MessageBoxes())
        if (box.text.find("Delete this budget") == std::string::npos)
            ADD_FAILURE() << box.caption << ": " << box.text;
}

// 10.00 moved from one demo budget to the other: both balances change and stay so after
// a restart.
TEST_F(MurekDemoTest, ATransferMovesTheAmountBetweenBalances) {
    const auto balance = [&](const std::string& code) {
        vorla::requests::RequestResult out;
        auto& page = vorla::requests::C0115Request::Instance();
        page.Html(out, "DEMOA", code, "BUDGET-NUMBER");
        EXPECT_EQ(out.status, 0) << out.errorText;
        return page.Page();
    };
    StartFrame();
    EXPECT_NE(balance("BOOKS-2026").find("Balance: 25000.00"), std::string::npos) << balance("BOOKS-2026");
    frame_->ShowMainTab(2, 7);
    auto* form = frame_->AdminPages().ViewAs<BudgetTransfer>("BudgetTransfer");
    ASSERT_NE(form, nullptr);
    form->Child(BudgetTransfer::kLeft)->SetText("BOOKS-2026");
    form->ShowSide(true, true);
    form->Child(BudgetTransfer::kRight)->SetText("SERIALS-2026");
    form->ShowSide(false, true);
    dynamic_cast<AFloatNumberEdit*>(form->Child(BudgetTransfer::kAmount))->SetMoney(vorla::Money::FromUnits(10));
    form->UpdateArrows();
    ASSERT_TRUE(form->IsEnabledControl(BudgetTransfer::kToRight));
    script_->AnswerMessageBox(win::cmd::Ok);
    form->Transfer(true);
    frame_.reset();
    StartFrame();
    EXPECT_NE(balance("BOOKS-2026").find("Balance: 24990.00"), std::string::npos) << balance("BOOKS-2026");
    EXPECT_NE(balance("SERIALS-2026").find("Balance: 12010.00"), std::string::npos) << balance("SERIALS-2026");
    for (const auto& box : script_->MessageBoxes())
        if (box.text.find("moved from BOOKS-2026 to SERIALS-2026") == std::string::npos)
            ADD_FAILURE() << box.caption << ": " << box.text;
}

// An order spread over two budgets; the encumbrances are there after a restart, and an
// invoice line takes them over from the order.
TEST_F(MurekDemoTest, AnOrdersEncumbranceIsKeptAndAnInvoiceLineTakesItOver) {
    StartFrame();
    ASSERT_EQ(frame_->Session().SetOrder(1002, 1), 1);
    frame_->ShowMainTab(0, 2);
    auto* form = frame_->OrderPages().ViewAs<OrderBudget>("OrderBudget");
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->Lines().LineCount(), 0);
    for (const char* code : {"BOOKS-2026", "SERIALS-2026"}) {
        form->Child(OrderBudget::kCode)->SetText(code);
        dynamic_cast<AFloatNumberEdit*>(form->Child(OrderBudget::kSum))->SetMoney(vorla::Money::FromHundredths(1025));
        form->TakeSelection();
        form->Add();
    }
    // A budget the server does not know: refused at the budget field, nothing added.
    form->Child(OrderBudget::kCode)->SetText("NO-SUCH");
    form->TakeSelection();
    form->Add();
    EXPECT_EQ(form->Lines().LineCount(), 2);
    EXPECT_EQ(win::Window::Focus(), form->Child(OrderBudget::kCode));
    frame_.reset();
    StartFrame();
    ASSERT_EQ(frame_->Session().SetOrder(1002, 1), 1);
    frame_->ShowMainTab(0, 2);
    form = frame_->OrderPages().ViewAs<OrderBudget>("OrderBudget");
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(form->Lines().LineCount(), 2);
    EXPECT_EQ(form->CoveredSum().Hundredths(), 2050);
    EXPECT_EQ(form->Selected().budgetCode, "SERIALS-2026");

    script_->OnDialog([&](win::Dialog& d) {
        OrderBudget& lines = dynamic_cast<InvoiceBudgetDlg&>(d).Form();
        EXPECT_EQ(lines.Lines().LineCount(), 0);
        lines.Create();
        EXPECT_EQ(lines.Lines().LineCount(), 2);
        EXPECT_EQ(lines.CoveredSum().Hundredths(), 2050);
        if (lines.CoveredSum().Hundredths() != lines.EstimatedSum().Hundredths())
            script_->AnswerMessageBox(win::cmd::Yes);
        d.EndDialog(win::cmd::Cancel);
    });
    RunInvoiceBudgetDlg(frame_.get(), 1002, 1, "HARBOUR", "INV-1001", 1, 2026);
    for (const auto& box : script_->MessageBoxes())
        if (box.text.find("Close all the same") == std::string::npos)
            ADD_FAILURE() << box.caption << ": " << box.text;
}

// An EDI error's order opened from the list, and a trigger message dismissed that stays
// gone after a restart.
TEST_F(MurekDemoTest, AnEdiErrorOpensItsOrderAndADismissedMessageStaysGone) {
    StartFrame();
    frame_->ShowMainTab(2, 4);
    auto* errors = frame_->AdminPages().ViewAs<EDIErrorList>("EDIErrorList");
    ASSERT_NE(errors, nullptr);
    ASSERT_EQ(errors->List().LineCount(), 4);
    errors->List().SetCurSel(0);
    errors->ShowSelection();
    EXPECT_EQ(errors->Key().documentNumber, 1002);
    errors->OnOrder();
    EXPECT_EQ(frame_->Session().OrderDocument(), 1002);

    frame_->ShowMainTab(2, 5);
    auto* messages = frame_->AdminPages().ViewAs<NewMessages>("NewMessages");
    ASSERT_NE(messages, nullptr);
    ASSERT_EQ(messages->List().LineCount(), 3);
    messages->List().SetCurSel(0);
    messages->ShowSelection();
    EXPECT_EQ(messages->Key().text, "CLAIM VENDOR");
    messages->OnDismiss();
    EXPECT_EQ(messages->List().LineCount(), 2);

    frame_.reset();
    StartFrame();
    frame_->ShowMainTab(2, 5);
    messages = frame_->AdminPages().ViewAs<NewMessages>("NewMessages");
    ASSERT_NE(messages, nullptr);
    EXPECT_EQ(messages->List().LineCount(), 2);
    for (const auto& box : script_->MessageBoxes()) ADD_FAILURE() << box.caption << ": " << box.text;
}

}  // namespace
