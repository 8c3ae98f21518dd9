// The tree's item store, and the font and spacer files the installation ships.
#include <filesystem>

#include "FormsFixture.h"
#include "forms/ATreeCtrl.h"
#include "platform/win/Styles.h"

namespace {

// Checks the records a tree control keeps for its items, then the font and spacer tables read from
// the shipped files. The fixture creates a popup parent and a visible tree inside it for each
// test. The record tests insert items, attach text and data through the item handles and read both
// back; the last test needs only the fixture's folder under root_.
class TreeTest : public FormsFixture {
protected:
    void SetUp() override {
        FormsFixture::SetUp();
        ASSERT_TRUE(parent_.Create("generic", "", vorla::win::style::Popup, {0, 0, 300, 300}, nullptr, 0));
        ASSERT_TRUE(tree_.Create("tree", "", vorla::win::style::Child | vorla::win::style::Visible, {0, 0, 200, 200},
                                 &parent_, 77));
    }
    // Declared before tree_, so it is destroyed after it: the tree goes while its parent still
    // exists.
    vorla::win::Window parent_;
    ATreeCtrl tree_{nullptr, 77};
};

TEST_F(TreeTest, ItemsCarryTextAndData) {
    auto lib = tree_.InsertItem("Main library");
    auto fn = tree_.InsertItem("Loans", lib);
    auto bare = tree_.InsertItem("No record");
    // The length counts the trailing blanks: 7 characters go in and the same 7 come back below.
    tree_.AttachItemData(lib, "MAIN", "MAIN   ", 7);
    tree_.AttachItemData(fn, "LOANS", nullptr, 0);
    std::string text, data;
    EXPECT_EQ(tree_.GetItemStoredText(lib, text), 1);
    EXPECT_EQ(text, "MAIN");
    EXPECT_EQ(tree_.GetItemStoredData(lib, data), 1);
    EXPECT_EQ(data, "MAIN   ");
    EXPECT_EQ(tree_.GetItemStoredText(fn, text), 1);
    EXPECT_EQ(tree_.GetItemStoredData(fn, data), 0);  // no data
    EXPECT_EQ(tree_.GetItemStoredText(bare, text), 0);
    EXPECT_EQ(tree_.GetItemStoredText(0, text), 0);
    EXPECT_EQ(tree_.HasDataText("MAIN"), 1);
    EXPECT_EQ(tree_.HasDataText("MAIN "), 0);
    EXPECT_EQ(tree_.ReplaceItemData(fn, "X", "Y", 1), 0);  // only items with data
    EXPECT_EQ(tree_.ReplaceItemData(lib, "BRANCH", "BR", 2), 1);
    EXPECT_EQ(tree_.GetItemStoredData(lib, data), 1);
    EXPECT_EQ(data, "BR");
    EXPECT_EQ(tree_.FreeItemData(lib), 1);
    EXPECT_EQ(tree_.GetItemStoredData(lib, data), 0);
    EXPECT_EQ(tree_.FreeItemData(bare), 0);
    tree_.ClearStore();
    EXPECT_NE(tree_.GetItemData(lib), 0u);  // the items keep their old indexes
    EXPECT_EQ(tree_.GetItemStoredText(lib, text), 0);
}

TEST_F(TreeTest, StoreStopsAfter64001Records) {
    // One item is enough: attaching again adds a record instead of reusing the item's earlier one.
    // The call after the loop is dropped and the size stays at 64001.
    auto item = tree_.InsertItem("x");
    for (int i = 0; i < 64001; ++i) {
        tree_.AttachItemData(item, "t", nullptr, 0);
    }
    EXPECT_EQ(tree_.StoreSize(), 64001u);
    tree_.AttachItemData(item, "t", nullptr, 0);
    EXPECT_EQ(tree_.StoreSize(), 64001u);
}

TEST_F(TreeTest, ShippedFontAndSpacerFilesAreRead) {
    for (const char* name : {"font.ini", "spacer.ini"}) {
        // copy_file without options throws if the target exists and creates no folders, so the tab
        // folder must be there without these two files.
        std::filesystem::copy_file(std::filesystem::path(VORLA_TEST_RESOURCES_DIR) / "vorlacom" / "tab" / name,
                                   root_ / "vorlacom" / "tab" / name);
    }
    FontTable shipped(0);
    EXPECT_GT(shipped.Count(), 10);
    FontDescription d;
    EXPECT_EQ(shipped.FindIndex(d, "WindowControls", "", 0), 0);
    EXPECT_EQ(d.height, 13);
    for (const char* name : {"ListBox", "UnicodeEdit", "TextBar", "NavigationTab", "NavigationTree", "GridControl",
                             "TabSelect", "TabNormal", "TabDisabled"}) {
        EXPECT_GE(shipped.FindIndex(d, name, "", 0x41), 0) << name;
    }
    SpacerRange r;
    shipped.FindSpacer(r, 0x301);
    EXPECT_EQ(r.spacer, 0x25CCu);
}

}  // namespace
