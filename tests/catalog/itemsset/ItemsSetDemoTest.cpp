// The items set against the demo server in the laid-out program: ITEMS_SET lists the
// demo librarian's set, an item's description sent back is in the demo's item
// table, and a deleted line leaves the set.
#include <gtest/gtest.h>

#include "../items/ItemsFrameFixture.h"
#include "catalog/editor/CatalogCommands.h"
#include "catalog/editor/CatalogListDialogs.h"
#include "catalog/records/itemsset/ItemsSet.h"
#include "catalog/records/itemsset/ItemsSetExpand.h"
#include "catalog/records/itemsset/ItemsSetForms.h"
#include "forms/AListBox.h"
#include "platform/win/Application.h"
#include "platform/win/Dialog.h"
#include "platform/win/TestInput.h"
#include "requests/ItemRecordService.h"

namespace vorla::catalog::test {
namespace {

class ItemsSetDemoTest : public ItemsFrameFixture {
  protected:
    // The forms maker is set through the class and not on one dialog, so it is cleared here before
    // the frame goes, or a later test would still find it.
    void TearDown() override {
        ItemsSetDialog::SetFormsMaker(nullptr);
        ItemsFrameFixture::TearDown();
    }
    // The handler has to be registered before the command is sent, since it is called while the
    // command runs the dialog. It casts the two views, lets act work on them and then sees that
    // the dialog ends.
    void Open(const std::function<void(ItemsSet&, ItemsSetExpand&)>& act) {
        script_->OnDialog([&](win::Dialog& d) {
            auto& host = dynamic_cast<ItemsSetDialog&>(d);
            auto* set = dynamic_cast<ItemsSet*>(host.FirstView());
            auto* item = dynamic_cast<ItemsSetExpand*>(host.SecondView());
            ASSERT_NE(set, nullptr);
            ASSERT_NE(item, nullptr);
            act(*set, *item);
            win::PumpWaitingMessages();
            // A click inside act may already have closed the dialog, so Cancel is sent only to one
            // still open.
            if (d.IsWindow() && !d.IsEnded())
                d.EndDialog(win::cmd::Cancel);
        });
        frame_->OnCatalogCommand(catcmd::ItemsSet);
        // If no dialog came up, act and its checks would be skipped without a word; the running
        // count catches that. The three calls in the test expect 1, 2 and 3.
        EXPECT_EQ(script_->DialogsRun(), ++dialogs_) << Boxes();
    }
    int dialogs_ = 0;
};

TEST_F(ItemsSetDemoTest, TheDemoSetIsListedChangedAndShortened) {
    ASSERT_TRUE(StartFrame());
    RegisterItemsSetForms();
    ASSERT_TRUE(frame_->CatalogCommandEnabled(catcmd::ItemsSet, nullptr));
    int lines = 0;
    Open([&](ItemsSet& set, ItemsSetExpand& item) {
        // Kept outside the lambda because the later visits compare their line counts with it.
        lines = set.List().LineCount();
        EXPECT_GE(lines, 4) << Boxes();
        EXPECT_EQ(set.CurrentItems().size(), static_cast<std::size_t>(lines)) << Boxes();
        EXPECT_EQ(item.Child(ItemsSetExpand::kBarcode)->Text(), "B1001");
        item.Child(ItemsSetExpand::kDescription)->SetText("Signed by the author");
        win::testing::Click(*set.Child(ItemsSet::kSend));
    });
    requests::RequestResult out;
    // Asks the item service directly instead of reopening the dialog, so the description is seen
    // to have reached the server and not just the form.
    requests::C0138Request::Instance().Get(out, "DEMOA", 1001, 10);
    EXPECT_EQ(out.status, 0);
    EXPECT_EQ(requests::C0138Request::Instance().GetRecord().description, "Signed by the author") << Boxes();

    Open([&](ItemsSet& set, ItemsSetExpand&) {
        ASSERT_EQ(set.List().LineCount(), lines);
        set.List().SetSel(-1, false);
        set.List().SetSel(1, true);
        set.OnSelChange();
        win::testing::Click(*set.Child(ItemsSet::kDelete));
        EXPECT_EQ(set.List().LineCount(), lines - 1);
    });
    // A newly opened dialog must show the shorter list too, so the deletion outlasted the dialog
    // it was made in.
    Open([&](ItemsSet& set, ItemsSetExpand&) { EXPECT_EQ(set.List().LineCount(), lines - 1) << Boxes(); });
}

}  // namespace
}  // namespace vorla::catalog::test
