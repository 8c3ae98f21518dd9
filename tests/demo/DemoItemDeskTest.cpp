// The item pages of the circulation client in this process against the demo server:
// a title's items listed, and a loan declared lost and billed, read back from the
// server's database.
#include <gtest/gtest.h>

#include "forms/AListBox.h"
#include "pelvo/desk/CirculationContext.h"
#include "pelvo/desk/DeskPageSets.h"
#include "pelvo/desk/PelvoMainFrame.h"
#include "pelvo/patrons/ItemForms.h"
#include "pelvo/patrons/PatronRecords.h"
#include "platform/win/ScriptedRunner.h"
#include "demo/DemoPatronPagesFixture.h"
#include "tools/demo/DemoDatabase.h"
#include "tools/demo/DemoFiles.h"
#include "tools/demo/DemoServer.h"
#include "tools/demo/DemoServices.h"

namespace vorla::demo::test {
namespace {

using namespace vorla::pelvo;
namespace win = vorla::win;

class DemoItemDeskTest : public DemoPatronPagesFixture {
  protected:
    ItemList& ItemsOf(const std::string& barcode) {
        frame_->ShowMainTab(PelvoMainFrame::kItemTab, 0);
        frame_->LoadItemOnItemTab(barcode);
        EXPECT_EQ(GetCirculationContext()->itemBarcode, barcode);
        frame_->ShowMainTab(PelvoMainFrame::kItemTab, 0);
        auto* list = frame_->ItemPages().ViewAs<ItemList>("ItemList");
        EXPECT_NE(list, nullptr);
        list->RefreshForm();
        return *list;
    }
};

TEST_F(DemoItemDeskTest, TheItemsOfATitleAreListed) {
    ItemList& list = ItemsOf("B1001");
    AListBox& lines = list.List();
    ASSERT_EQ(lines.LineCount(), 2);
    EXPECT_EQ(list.LineKey().barcode, "B1001");
    EXPECT_FALSE(list.LineKey().onLoan);
    lines.SetCurSel(1);
    list.Send(win::msg::Command, win::MakeWParam(ItemList::kList, win::notify::ListSelChange), 0);
    EXPECT_EQ(list.LineKey().barcode, "B1001-2");
    EXPECT_EQ(GetCirculationContext()->itemSequence, 20);
    EXPECT_TRUE(script_->MessageBoxes().empty());
}

TEST_F(DemoItemDeskTest, ALoanIsDeclaredLostAndBilled) {
    ItemList& list = ItemsOf("B1005");
    ASSERT_EQ(list.List().LineCount(), 1);
    EXPECT_EQ(list.LineKey().letter, 'A');
    ASSERT_TRUE(list.Child(ItemList::kLost)->IsEnabled());
    script_->AnswerMessageBox(win::cmd::Yes);
    list.Send(win::msg::Command, win::MakeWParam(ItemList::kLost, win::notify::Clicked), 0);
    EXPECT_EQ(script_->MessageBoxes().size(), 1u);
    EXPECT_EQ(Stored("SELECT lost FROM item WHERE barcode = ?", {"B1005"}), "Y");
    EXPECT_EQ(Stored("SELECT amount FROM item_bill WHERE doc = ? AND seq = ?", {1005, 10}), "3990");
    EXPECT_EQ(list.LineKey().letter, 'L');
    EXPECT_FALSE(list.Child(ItemList::kLost)->IsEnabled());
}

}  // namespace
}  // namespace vorla::demo::test
