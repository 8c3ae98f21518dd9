// The acquisitions client's frame in this process against the demo server, made as
// the program makes it: it logs in, selects the demo library, finds an order by its
// number and by title words, and creates an invoice that is there after a restart.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "clientstart/ClientStart.h"
#include "core/ClientUtilities.h"
#include "core/SessionValues.h"
#include "core/SocketTable.h"
#include "forms/AListBox.h"
#include "forms/VorlaEdit.h"
#include "murek/orders/OrderList.h"
#include "murek/orders/AcquisitionsMainFrame.h"
#include "platform/win/Application.h"
#include "platform/win/Clock.h"
#include "platform/win/ScriptedRunner.h"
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
        ASSERT_NO_FATAL_FAILURE(StartDemoServer(20260315, false));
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

}  // namespace
