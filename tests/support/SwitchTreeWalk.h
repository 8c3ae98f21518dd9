#pragma once
// A librarian's walk through a page tree: Down, Down and Up (each page comes after the tree's
// delay), a click on an item, Down again and a selection by program, each step's page checked
// against the item then selected. A tree that lets one of its own timers swallow the delayed
// switch opens no page after the first arrow key, not even on a click.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/win/Application.h"
#include "platform/win/Clock.h"
#include "platform/win/TestInput.h"
#include "shell/SwitchTree.h"

namespace vorla::test {

// The item of the tree whose id is `itemId` (0 for none), among the shown levels.
inline vorla::win::TreeItem SwitchTreeItem(const ABaseSwitchTree& tree, int itemId) {
    using vorla::win::TreeItem;
    std::function<TreeItem(TreeItem)> find = [&](TreeItem first) -> TreeItem {
        for (TreeItem item = first; item != 0; item = tree.GetNextSibling(item)) {
            if (static_cast<int>(tree.GetItemData(item)) == itemId)
                return item;
            if (TreeItem inner = find(tree.GetChildItem(item)); inner != 0)
                return inner;
        }
        return 0;
    };
    return find(tree.GetRootItem());
}

// `page` gives the id of the page shown now; the tree is focused and its selected item's
// page is shown at the start, with an item below it and one below that.
inline void WalkSwitchTree(ABaseSwitchTree& tree, const std::function<int()>& page) {
    namespace win = vorla::win;
    const auto settle = [] {
        win::AdvanceClock(ABaseSwitchTree::kSwitchDelay);
        win::PumpWaitingMessages();
    };
    const int start = tree.GetSelectedId();
    ASSERT_EQ(page(), start);
    tree.SetFocus();
    win::testing::PressKey(win::vk::Down);
    settle();
    const int second = tree.GetSelectedId();
    ASSERT_NE(second, start);
    EXPECT_EQ(page(), second) << "Down";
    win::testing::PressKey(win::vk::Down);
    settle();
    const int third = tree.GetSelectedId();
    ASSERT_NE(third, second);
    EXPECT_EQ(page(), third) << "Down again";
    win::testing::PressKey(win::vk::Up);
    settle();
    EXPECT_EQ(tree.GetSelectedId(), second);
    EXPECT_EQ(page(), second) << "Up";
    const win::TreeItem first = SwitchTreeItem(tree, start);
    ASSERT_NE(first, 0u);
    const win::Rect text = tree.GetItemTextRect(first);
    win::testing::ClickAt(tree, {(text.left + text.right) / 2, (text.top + text.bottom) / 2});
    win::PumpWaitingMessages();
    EXPECT_EQ(tree.GetSelectedId(), start);
    EXPECT_EQ(page(), start) << "the click";
    // The page the click opened may hold the keyboard now: back to the tree.
    tree.SetFocus();
    win::testing::PressKey(win::vk::Down);
    settle();
    EXPECT_EQ(page(), second) << "Down after the click";
    tree.SelectItemById(third);
    win::PumpWaitingMessages();
    EXPECT_EQ(page(), third) << "selected by program";
}

}  // namespace vorla::test
