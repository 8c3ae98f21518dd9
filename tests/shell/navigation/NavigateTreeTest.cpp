/*
 * Exercises the navigation tree inside a splitter inside a recording host, the nesting it has in
 * the main window. One group of tests follows the slots that tie a key and a block of bytes to an
 * item: taking them, sharing them through copies and releasing them. The other group sends mouse
 * and key messages and checks what reaches the host, whose answer decides whether a paste goes on.
 * Each test starts from A with its child C, and B beside A.
 */
#include <array>
#include <vector>

#include "PanesFixture.h"
#include "platform/win/Images.h"
#include "platform/win/Keys.h"
#include "platform/win/Splitter.h"
#include "shell/NavigateTree.h"

using vorla::win::LParam;
using vorla::win::LResult;
using vorla::win::TreeItem;
using vorla::win::WParam;

namespace {

// The window that hosts a tree: records what the tree hands it.
class Host : public vorla::win::Window {
  public:
    struct Call {
        unsigned message;
        WParam w;
        LParam l;
    };
    std::vector<Call> calls;
    // Returned for each recorded message. 1 lets a paste go on after the cut query, 0 stops it
    // there.
    LResult answer = 1;

  protected:
    static const vorla::win::MessageMap& ClassMessageMap() {
        // Chained to the base window's map, so messages other than these two are still handled as
        // for a plain window.
        static const vorla::win::MessageMap map{
            &vorla::win::Window::ClassMessageMap(),
            {vorla::win::MapMessage(shellmsg::kTreeCutQuery, &Host::OnCut),
             vorla::win::MapMessage(shellmsg::kTreeItemDropped, &Host::OnDrop)}};
        return map;
    }
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

  private:
    LResult OnCut(WParam w, LParam l) {
        calls.push_back({shellmsg::kTreeCutQuery, w, l});
        return answer;
    }
    LResult OnDrop(WParam w, LParam l) {
        calls.push_back({shellmsg::kTreeItemDropped, w, l});
        return answer;
    }
};

class NavigateTreeTest : public PanesFixture {
  protected:
    void SetUp() override {
        PanesFixture::SetUp();
        // Parents come first: the host, then the splitter in it, then the tree in the splitter's
        // only pane.
        ASSERT_TRUE(host_.Create("generic", "", vorla::win::style::Child | vorla::win::style::Visible,
                                 {0, 0, 400, 300}, &parent_, 10));
        // The tree sits in a splitter, as in the main window's left column.
        ASSERT_TRUE(splitter_.CreateStatic(host_, 1, 1, 11, {0, 0, 400, 300}));
        ASSERT_TRUE(tree_.CreateTree(splitter_, vorla::win::Splitter::IdFromRowCol(0, 0), {0, 0, 200, 300}));
        a_ = tree_.InsertItem("A");
        b_ = tree_.InsertItem("B");
        c_ = tree_.InsertItem("C", a_);
    }
    void TearDown() override {
        // The key state lives outside the fixture, so a Ctrl key left down by one test would reach
        // the next.
        vorla::win::SetKeyState(vorla::win::vk::Control, false, false);
        PanesFixture::TearDown();
    }
    Host host_;
    vorla::win::Splitter splitter_;
    ABaseNavigateTree tree_;
    TreeItem a_ = 0, b_ = 0, c_ = 0;
};

TEST_F(NavigateTreeTest, SlotsKeepKeyAndBlockAndCopyNoMoreThanAsked) {
    const std::array<std::uint8_t, 5> block{1, 2, 3, 4, 5};
    ASSERT_TRUE(tree_.SetItemBlock(a_, "key A", block.data(), block.size()));
    ASSERT_TRUE(tree_.SetItemBlock(b_, "key B", nullptr, 0));
    // An item's data is its slot number counted from 1; 0 means the item has no slot, as for C
    // here.
    EXPECT_EQ(tree_.GetItemData(a_), 1u);
    EXPECT_EQ(tree_.GetItemData(b_), 2u);
    std::string key;
    EXPECT_EQ(tree_.GetItemKey(a_, key), 1);
    EXPECT_EQ(key, "key A");
    // Smaller than the block on purpose: of A's five bytes only the first three may be written.
    std::array<std::uint8_t, 3> small{};
    EXPECT_EQ(tree_.GetItemBlock(a_, small), 1);
    EXPECT_EQ(small, (std::array<std::uint8_t, 3>{1, 2, 3}));
    EXPECT_EQ(tree_.GetItemBlock(b_, small), 0);  // no block
    EXPECT_EQ(tree_.GetItemBlock(c_, small), 0);  // no slot
    EXPECT_EQ(tree_.GetItemKey(c_, key), 0);
    EXPECT_EQ(tree_.GetItemBlock(0, small), 0);
}

TEST_F(NavigateTreeTest, ReleasingFreesOnlySlotsNoItemUses) {
    // Slots are handed out in order: A gets 1, B gets 2 and C gets 3. The copy of C carries 3 as
    // well.
    tree_.SetItemBlock(a_, "a", nullptr, 0);
    tree_.SetItemBlock(b_, "b", nullptr, 0);
    tree_.SetItemBlock(c_, "c", nullptr, 0);
    // A copy of C under B shares C's slot.
    const TreeItem copy = tree_.CopySubtree(c_, b_, vorla::win::TreeView::kLast);
    ASSERT_NE(copy, 0u);
    EXPECT_EQ(tree_.GetParentItem(copy), b_);
    EXPECT_EQ(tree_.GetItemData(copy), tree_.GetItemData(c_));
    tree_.DeleteItem(a_);  // A and C go; the copy still uses C's slot
    tree_.ReleaseUnmarked(vorla::win::TreeView::kRoot);
    // Slot 1 had only A and is free. Slot 2 belongs to B, and slot 3 stays because the copy still
    // refers to it although C is gone.
    EXPECT_EQ(tree_.UsedSlots(), 2);
    std::string key;
    EXPECT_EQ(tree_.GetItemKey(copy, key), 1);
    EXPECT_EQ(key, "c");
    // The freed lowest slot is taken first again.
    const TreeItem d = tree_.InsertItem("D");
    tree_.SetItemBlock(d, "d", nullptr, 0);
    EXPECT_EQ(tree_.GetItemData(d), 1u);
    tree_.ClearTree();
    EXPECT_EQ(tree_.UsedSlots(), 0);
}

// A subtree copied onto one of its own items is copied once, as it stood; the copies
// carry the source's pictures.
TEST_F(NavigateTreeTest, ASubtreeCopiedOntoItsOwnItemIsCopiedOnceAsItStood) {
    ASSERT_TRUE(vorla::win::AddImageSource("image 9701\n#\nend\nimage 9702\n#\nend\nimage 9703\n#\nend\n"));
    ASSERT_TRUE(tree_.SetImageList({9701, 9702, 9703}));
    // Two different indexes into the three images, so a copy that mixed up the normal and the
    // selected picture would be noticed.
    ASSERT_TRUE(tree_.SetItemImages(a_, 1, 2));
    const TreeItem d = tree_.InsertItem("D", c_);
    struct Case {
        const char* name;
        TreeItem target;
    } cases[] = {{"onto itself", a_}, {"onto its child", c_}, {"onto its grandchild", d}};
    // The target lies inside the source in each case, so a copy that walked the live tree could
    // meet its own new items. The tree holds A, B, C and D, so the count goes from 4 to 7;
    // deleting the copy brings it back to 4 for the next round.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int before = tree_.GetCount();
        const TreeItem copy = tree_.CopySubtree(a_, c.target, vorla::win::TreeView::kLast);
        ASSERT_NE(copy, 0u);
        EXPECT_EQ(tree_.GetCount(), before + 3) << "A, C and D once each";
        EXPECT_EQ(tree_.GetParentItem(copy), c.target);
        EXPECT_EQ(tree_.GetItemText(tree_.GetChildItem(copy)), "C");
        EXPECT_EQ(tree_.GetItemImage(copy), 1);
        EXPECT_EQ(tree_.GetItemSelectedImage(copy), 2);
        tree_.DeleteItem(copy);
    }
}

TEST_F(NavigateTreeTest, AllSlotsTakenFailsCleanly) {
    // Setting a block again takes a new slot and leaves the old one occupied, so one item is
    // enough to fill the whole table.
    for (int i = 0; i < ABaseNavigateTree::kSlotCount; ++i) {
        ASSERT_TRUE(tree_.SetItemBlock(a_, "", nullptr, 0));
    }
    EXPECT_FALSE(tree_.SetItemBlock(b_, "b", nullptr, 0));
    // A failed call leaves the item as it was, without a slot.
    EXPECT_EQ(tree_.GetItemData(b_), 0u);
    tree_.ReleaseUnmarked(vorla::win::TreeView::kRoot);  // only A's last slot stays
    EXPECT_EQ(tree_.UsedSlots(), 1);
    EXPECT_TRUE(tree_.SetItemBlock(b_, "b", nullptr, 0));
}

// The tree's parent is the splitter, which is passed over, so the drop arrives at the host.
TEST_F(NavigateTreeTest, DropGoesToTheFirstAncestorThatIsNoSplitter) {
    tree_.SetDragEnabled(true);
    tree_.BeginDrag(c_);
    ASSERT_TRUE(tree_.Dragging());
    tree_.Send(vorla::win::msg::LButtonUp, 0, vorla::win::MakeLParam(15, 40));
    ASSERT_EQ(host_.calls.size(), 1u);
    EXPECT_EQ(host_.calls[0].message, shellmsg::kTreeItemDropped);
    // The drop point is packed with x in the low 16 bits and y above them: 15 + 40 * 65536 =
    // 2621455. The dragged item travels in the second parameter.
    EXPECT_EQ(host_.calls[0].w, static_cast<WParam>(15 + 40 * 65536));
    EXPECT_EQ(host_.calls[0].l, static_cast<LParam>(c_));
    EXPECT_FALSE(tree_.Dragging());
}

// A press on an item and a move with the button held start the drag: the item's picture
// follows the cursor, the item under it is marked as the drop place, and the release
// drops the item on the host.
TEST_F(NavigateTreeTest, APressAndAMoveWithTheButtonHeldDragTheItem) {
    using vorla::win::MakeLParam;
    namespace msg = vorla::win::msg;
    tree_.SetDragEnabled(true);
    const vorla::win::Rect from = tree_.GetItemTextRect(b_);
    const vorla::win::Rect onto = tree_.GetItemTextRect(a_);
    // The points below are taken from these rectangles, so both items must be laid out and
    // visible.
    ASSERT_FALSE(from.IsEmpty());
    ASSERT_FALSE(onto.IsEmpty());
    const int x = from.left + 3, y = (from.top + from.bottom) / 2;
    tree_.Send(msg::LButtonDown, 1, MakeLParam(x, y));
    tree_.Send(msg::MouseMove, 1, MakeLParam(x + 2, y + 2));
    EXPECT_FALSE(tree_.Dragging()) << "a move of a few pixels is still a click";
    // Distance is measured from the press: 2 pixels each way was too little, 8 pixels across is
    // enough.
    tree_.Send(msg::MouseMove, 1, MakeLParam(x + 8, y));
    ASSERT_TRUE(tree_.Dragging());
    // B was never selected by the test itself; the mouse gesture did that.
    EXPECT_EQ(tree_.GetSelectedItem(), b_);
    EXPECT_TRUE(tree_.DragImageShown());
    const int overY = (onto.top + onto.bottom) / 2;
    tree_.Send(msg::MouseMove, 1, MakeLParam(onto.left + 3, overY));
    EXPECT_EQ(tree_.GetDropHilightItem(), a_);
    tree_.Send(msg::LButtonUp, 0, MakeLParam(onto.left + 3, overY));
    ASSERT_EQ(host_.calls.size(), 1u);
    EXPECT_EQ(host_.calls[0].message, shellmsg::kTreeItemDropped);
    EXPECT_EQ(host_.calls[0].l, static_cast<LParam>(b_));
    // The release must undo all three parts of the drag: the state, the picture and the drop mark.
    EXPECT_FALSE(tree_.Dragging());
    EXPECT_FALSE(tree_.DragImageShown());
    EXPECT_EQ(tree_.GetDropHilightItem(), 0u);
}

TEST_F(NavigateTreeTest, DragWithoutPermissionDoesNothing) {
    // Dragging is off until SetDragEnabled turns it on, so even a direct call starts nothing and
    // the release is an ordinary one.
    tree_.BeginDrag(c_);
    EXPECT_FALSE(tree_.Dragging());
    tree_.Send(vorla::win::msg::LButtonUp, 0, vorla::win::MakeLParam(15, 40));
    EXPECT_TRUE(host_.calls.empty());
}

TEST_F(NavigateTreeTest, CtrlXThenCtrlVHandsThePairToTheHost) {
    tree_.SetDragEnabled(true);
    // The key messages carry only the letter, so Ctrl has to be held in the key state beforehand.
    vorla::win::SetKeyState(vorla::win::vk::Control, true, false);
    tree_.SelectItem(c_);
    // Ctrl+X only remembers C. Both recorded calls come from Ctrl+V, which is why both carry B,
    // the item selected by then, as the target.
    tree_.Send(vorla::win::msg::KeyDown, 'X', 0);
    tree_.SelectItem(b_);
    tree_.Send(vorla::win::msg::KeyDown, 'V', 0);
    ASSERT_EQ(host_.calls.size(), 2u);
    EXPECT_EQ(host_.calls[0].message, shellmsg::kTreeCutQuery);
    EXPECT_EQ(host_.calls[1].message, shellmsg::kTreeItemDropped);
    for (const auto& call : host_.calls) {
        EXPECT_EQ(call.w, static_cast<WParam>(b_));
        EXPECT_EQ(call.l, static_cast<LParam>(c_));
    }
    // A refused paste stops after the question.
    host_.calls.clear();
    host_.answer = 0;
    // The cut item is still remembered after the first paste, so a second Ctrl+V asks the host
    // again without a new Ctrl+X.
    tree_.Send(vorla::win::msg::KeyDown, 'V', 0);
    EXPECT_EQ(host_.calls.size(), 1u);
}

TEST_F(NavigateTreeTest, ExpandAllOpensEveryParent) {
    // Gives C a child, so there are parents on two levels and opening only the top one would not
    // do.
    const TreeItem e = tree_.InsertItem("E", c_);
    (void)e;
    tree_.ExpandAll();
    EXPECT_TRUE(tree_.IsExpanded(a_));
    EXPECT_TRUE(tree_.IsExpanded(c_));
}

}  // namespace
