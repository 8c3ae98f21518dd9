/*
 * Checks the search tree of four fixed items: their captions, the page each one opens and the pane
 * heights loaded for them. The fixture writes the ini file, creates the tree and attaches a page
 * set that notes the page numbers asked for; selecting an item ends in one of its calls. The ini
 * has to be written before the tree is created, since the heights are read during set-up.
 */
#include <vector>

#include "FrameFixture.h"
#include "shell/SearchTree.h"

namespace {

// Records the pages the tree asked for.
class RecordingPages : public SearchTreePages {
  public:
    std::vector<int> pages;
    void ShowFind(int page) override { pages.push_back(page); }
    void ShowBrowse(int page) override { pages.push_back(page); }
    void ShowBrief(int page) override { pages.push_back(page); }
};

class SearchTreeTest : public FrameFixture {
  protected:
    void SetUp() override {
        FrameFixture::SetUp();
        ASSERT_TRUE(StartFrame());
        WriteProgram("GuiSys.ini", "[SearchTree]\n2=333\n");
        ASSERT_TRUE(tree_.CreateTree(*frame_, 2310, {0, 0, 200, 300}, &pages_));
        tree_.AttachPages(&pages_);
    }
    void TearDown() override {
        tree_.Destroy();
        FrameFixture::TearDown();
    }
    std::vector<std::string> Captions() const {
        std::vector<std::string> texts;
        for (int id = 0; id < SearchTree::kEntries; ++id) texts.push_back(tree_.GetItemText(tree_.Item(id)));
        return texts;
    }
    RecordingPages pages_;
    SearchTree tree_;
};

TEST_F(SearchTreeTest, CaptionsComeFromTheTablesAndFollowARefresh) {
    const std::vector<std::string> english{"Search", "Find", "Browse", "Show"};
    EXPECT_EQ(Captions(), english);
    // Overwritten first, so the English captions can only come back through LoadItemTexts.
    for (int id = 0; id < SearchTree::kEntries; ++id) tree_.SetItemText(tree_.Item(id), "stale");
    tree_.LoadItemTexts();  // what a change of language runs
    EXPECT_EQ(Captions(), english);
    EXPECT_EQ(tree_.GetParentItem(tree_.Item(SearchTree::kShow)), tree_.Item(SearchTree::kRoot));
    EXPECT_TRUE(tree_.IsItemBold(tree_.Item(SearchTree::kRoot)));
}

TEST_F(SearchTreeTest, EachItemOpensItsPageAndTheRootGoesOnToFind) {
    tree_.SelectItem(tree_.Item(SearchTree::kBrowse));
    tree_.SelectItem(tree_.Item(SearchTree::kShow));
    tree_.SelectItem(tree_.Item(SearchTree::kRoot));
    // Selecting the root moves the selection on to Find, which is where page 1 comes from.
    EXPECT_EQ(pages_.pages, (std::vector<int>{2, 3, 1}));
    EXPECT_EQ(tree_.GetSelectedId(), SearchTree::kFind);
    // The root's own handler changes no page.
    pages_.pages.clear();
    tree_.OnItemSelected(tree_.Item(SearchTree::kRoot), SearchTree::kRoot);
    EXPECT_TRUE(pages_.pages.empty());
}

TEST_F(SearchTreeTest, BothLoadsAppendFourEntriesFromKeyZero) {
    ASSERT_EQ(pages_.Entries().size(), 8u);
    // Creating the tree and attaching the pages each load keys 0 to 3, so key 2 lands at 2 and
    // again at 4 + 2 = 6.
    EXPECT_EQ(pages_.Entries()[2].height, 333);
    EXPECT_EQ(pages_.Entries()[6].height, 333);
    EXPECT_EQ(pages_.Tree(), &tree_);
}

}  // namespace
