/*
 * Fills an overview tree from prepared server replies and checks the items, their blocks and the
 * text form beside them. A test prepares the entries with ReplyNodes, names the record with
 * SetRecordKey and calls OnActivate or Refresh, which rebuilds the tree; the key has to be set
 * first. Selecting an entry leads through the page set to a form in the splitter, which shows the
 * entry's text. Items are looked up by label and requests are counted by service code.
 */
#include <algorithm>

#include "FrameFixture.h"
#include "shell/OverviewExpand.h"
#include "shell/OverviewTree.h"
#include "shell/Splitters.h"

using vorla::requests::C1502Record;
using vorla::requests::C1507Record;
using vorla::requests::OverviewNode;
using vorla::win::TreeItem;

namespace {

class OverviewTreeTest : public FrameFixture {
  protected:
    void SetUp() override {
        FrameFixture::SetUp();
        ASSERT_TRUE(StartFrame());
        ASSERT_TRUE(views_.CreateStatic(*frame_, 2, 1, 2400, {200, 0, 600, 400}));
        pages_.SetSplitter(&views_);
        ASSERT_TRUE(tree_.CreateTree(*frame_, 2300, {0, 0, 200, 300}));
        tree_.SetPageSet(&pages_);
    }
    void TearDown() override {
        tree_.Destroy();
        views_.Destroy();
        FrameFixture::TearDown();
    }
    static OverviewNode Node(int level, const std::string& key, const std::string& label, bool leaf = false) {
        return {level, "LIB01" + label, key, label, leaf ? "Y" : "N", 1, "N"};
    }
    // The position counts from 1, with 0 for no current entry. The entries are copied into the
    // record's fixed array without a check, so there may be at most kMaxNodes of them.
    void ReplyNodes(int current, const std::vector<OverviewNode>& nodes) {
        Reply<C1507Record>("", [&](C1507Record& r) {
            r.currentNode = current;
            r.nodeCount = static_cast<long>(nodes.size());
            std::copy(nodes.begin(), nodes.end(), r.nodes.begin());
        });
    }
    size_t Calls(const std::string& code) const {
        const auto codes = ServiceCodes();
        // rfind from position 0 matches at the start only, so a service code followed by more text
        // counts as well.
        return static_cast<size_t>(std::count_if(codes.begin(), codes.end(),
                                                 [&](const std::string& c) { return c.rfind(code, 0) == 0; }));
    }
    // Searches all roots and their children with a stack of its own, not in display order, and
    // returns 0 when nothing matches. Labels have to be unique within a test, or the item that
    // comes back depends on the stack.
    TreeItem Find(const std::string& text) const {
        std::vector<TreeItem> pending;
        for (TreeItem i = tree_.GetRootItem(); i != 0; i = tree_.GetNextSibling(i)) pending.push_back(i);
        while (!pending.empty()) {
            const TreeItem i = pending.back();
            pending.pop_back();
            if (tree_.GetItemText(i) == text) return i;
            for (TreeItem c = tree_.GetChildItem(i); c != 0; c = tree_.GetNextSibling(c)) pending.push_back(c);
        }
        return 0;
    }
    MultiViewSplitter views_;
    TreePageSet pages_;
    OverviewTreeCtrl tree_;
};

TEST_F(OverviewTreeTest, LevelsHangUnderTheLastItemOfTheLevelAbove) {
    // Position 3 is Second. Deep, at level 2, follows Second and so hangs under it and not under
    // First.
    ReplyNodes(3, {Node(0, "K1", "Top"), Node(1, "K2", "First"), Node(1, "K3", "Second"),
                   Node(2, "K4", "Deep", true), Node(0, "K5", "Other"), Node(7, "K6", "TooDeep")});
    tree_.SetRecordKey("LIB01", 123, 0);
    tree_.OnActivate();
    const TreeItem top = Find("Top");
    ASSERT_NE(top, 0u);
    EXPECT_EQ(tree_.GetParentItem(Find("First")), top);
    EXPECT_EQ(tree_.GetParentItem(Find("Second")), top);
    EXPECT_EQ(tree_.GetParentItem(Find("Deep")), Find("Second"));
    EXPECT_EQ(tree_.GetParentItem(Find("Other")), 0u);
    // More than one level below anything before it: under the item inserted last.
    EXPECT_EQ(tree_.GetParentItem(Find("TooDeep")), Find("Other"));
    EXPECT_EQ(tree_.CurrentItem(), Find("Second"));
    EXPECT_EQ(tree_.GetSelectedItem(), Find("Second"));
    EXPECT_EQ(tree_.ShownRecord(), 123);
    const auto* block = tree_.ItemBlock(Find("Deep"));
    ASSERT_NE(block, nullptr);
    ASSERT_EQ(block->size(), OverviewTreeCtrl::kBlockLength);
    EXPECT_EQ((*block)[ABaseNavigateTree::kLeafByte], 1);
    // Reading up to the first zero byte shows that the key ends inside its 11 bytes and the
    // entry's text starts right behind them.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(block->data())), "K4");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(block->data()) + 11), "LIB01Deep");
}

// Each entry shows the picture the server names; only the entries flagged visible and
// the current one are brought into view, so the rest of the tree stays closed.
TEST_F(OverviewTreeTest, EntriesShowTheirPicturesAndOnlyTheFlaggedOnesAreOpened) {
    auto node = [](int level, const std::string& label, int image, bool visible) {
        return OverviewNode{level, "LIB01" + label, "K" + label, label, "N", image, visible ? "Y" : "N"};
    };
    // Position 7 is Current. Bringing it into view opens Last, and the flag on Shown opens Other;
    // nothing asks for Child or Grandchild, so Top and Child stay closed.
    ReplyNodes(7, {node(0, "Top", 0, false), node(1, "Child", 5, false), node(2, "Grandchild", 13, false),
                   node(0, "Other", 2, false), node(1, "Shown", 12, true), node(0, "Last", 3, false),
                   node(1, "Current", 4, false)});
    tree_.SetRecordKey("LIB01", 7, 0);
    tree_.OnActivate();
    struct Case {
        const char* label;
        int image;
    } cases[] = {{"Top", 0}, {"Child", 5}, {"Grandchild", 13}, {"Shown", 12}, {"Current", 4}};
    for (const Case& c : cases) {
        EXPECT_EQ(tree_.GetItemImage(Find(c.label)), c.image) << c.label;
        EXPECT_EQ(tree_.GetItemSelectedImage(Find(c.label)), c.image) << c.label;
    }
    EXPECT_FALSE(tree_.IsExpanded(Find("Top")));
    EXPECT_FALSE(tree_.IsExpanded(Find("Child")));
    EXPECT_TRUE(tree_.IsExpanded(Find("Other"))) << "its child is flagged visible";
    EXPECT_TRUE(tree_.IsExpanded(Find("Last"))) << "its child is the current entry";
    EXPECT_EQ(tree_.GetSelectedItem(), Find("Current"));
}

TEST_F(OverviewTreeTest, ACurrentPositionOutsideTheEntriesSelectsNothing) {
    // One below and one above the valid positions 1 and 2; the entries are inserted all the same.
    for (int current : {0, 3}) {
        ReplyNodes(current, {Node(0, "K1", "Top"), Node(1, "K2", "First")});
        tree_.SetRecordKey("LIB01", 5, 0);
        tree_.OnActivate();
        EXPECT_EQ(tree_.CurrentItem(), 0u) << current;
        EXPECT_EQ(tree_.GetCount(), 2) << current;
    }
}

TEST_F(OverviewTreeTest, TheEntryTextComesFromTheServerAndNoneAsksNothing) {
    // Position 0 selects nothing on activation, so the C1502 requests counted below come from the
    // direct calls to OnItemSelected alone.
    ReplyNodes(0, {Node(0, "NONE", "Top"), Node(1, "ITEMS", "Items")});
    tree_.SetRecordKey("LIB01", 5, 0);
    tree_.OnActivate();
    Reply<C1502Record>("", [](C1502Record& r) { r.detailText = "<p>Two items</p>"; });
    tree_.OnItemSelected(Find("Items"), 0);
    ASSERT_NE(pages_.OverviewView(), nullptr);
    EXPECT_EQ(pages_.OverviewView()->Text(), "<p>Two items</p>");
    EXPECT_EQ(Calls("C1502"), 1u);
    tree_.OnItemSelected(Find("Top"), 0);
    EXPECT_EQ(pages_.OverviewView()->Text(), "");
    EXPECT_EQ(Calls("C1502"), 1u);
}

TEST_F(OverviewTreeTest, NoRecordClearsTreeAndForm) {
    ReplyNodes(0, {Node(0, "K1", "Top")});
    tree_.SetRecordKey("LIB01", 5, 0);
    tree_.OnActivate();
    // Puts a text in the form first, so that the empty one below can only come from the activation
    // without a record.
    pages_.ShowOverview("<p>old</p>");
    const size_t before = Calls("C1507");
    tree_.SetRecordKey(nullptr, 0, 0);
    tree_.OnActivate();
    EXPECT_EQ(tree_.GetCount(), 0);
    EXPECT_EQ(pages_.OverviewView()->Text(), "");
    EXPECT_EQ(Calls("C1507"), before);
}

TEST_F(OverviewTreeTest, RefreshingManyTimesNeverRunsOutOfSlots) {
    std::vector<OverviewNode> nodes;
    for (int i = 0; i < C1507Record::kMaxNodes; ++i) nodes.push_back(Node(i == 0 ? 0 : 1, "K", "N" + std::to_string(i)));
    ReplyNodes(1, nodes);
    tree_.SetRecordKey("LIB01", 5, 0);
    // A hundred rounds insert 80000 entries, yet 800 slots stay in use: each refresh has to give
    // back the slots of the one before.
    for (int i = 0; i < 100; ++i) tree_.Refresh();
    EXPECT_EQ(tree_.GetCount(), C1507Record::kMaxNodes);
    EXPECT_EQ(tree_.UsedSlots(), C1507Record::kMaxNodes);
}

}  // namespace
