#include <vector>

#include "PanesFixture.h"
#include "platform/win/Application.h"
#include "platform/win/Keys.h"
#include "platform/win/TestInput.h"
#include "commands/HelpTopics.h"
#include "shell/Splitters.h"
#include "shell/SwitchTree.h"

using vorla::win::TreeItem;

namespace {

// Records the views it was asked to show and the 0x53F messages it got.
class RecordingTree : public ABaseSwitchTree {
  public:
    using ABaseSwitchTree::ABaseSwitchTree;
    std::vector<int> shown;
    std::vector<int> activated;
    void OnItemSelected(TreeItem item, int itemId) override {
        if (item != 0) {
            shown.push_back(itemId);
        }
    }
    int GetItemCount() override { return 6; }
    using ABaseSwitchTree::SetRefocusItem;

  protected:
    static const vorla::win::MessageMap& ClassMessageMap() {
        static const vorla::win::MessageMap map{
            &ABaseSwitchTree::ClassMessageMap(),
            {vorla::win::MapMessage(shellmsg::kTreeItemActivated, &RecordingTree::OnActivated)}};
        return map;
    }
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

  private:
    vorla::win::LResult OnActivated(vorla::win::WParam, vorla::win::LParam l) {
        activated.push_back(static_cast<int>(l));
        return 0;
    }
};

class SwitchTreeTest : public PanesFixture {
  protected:
    void SetUp() override {
        PanesFixture::SetUp();
        ASSERT_TRUE(tree_.CreateTree(parent_, 2014, {0, 0, 200, 300}));
        // 0, 1 (children 3, 4 (child 5)), 2
        items_[0] = tree_.InsertItemWithId("Loans", 0);
        items_[1] = tree_.InsertItemWithId("Returns", 1);
        items_[2] = tree_.InsertItemWithId("Patrons", 2);
        items_[3] = tree_.InsertItemWithId("Hold list", 3, items_[1]);
        items_[4] = tree_.InsertItemWithId("Transfers", 4, items_[1]);
        items_[5] = tree_.InsertItemWithId("Letters", 5, items_[4]);
        tree_.Expand(items_[1], true);
        tree_.Expand(items_[4], true);
    }
    RecordingTree tree_{"LoanTree"};
    TreeItem items_[6] = {};
};

}  // namespace

TEST_F(SwitchTreeTest, ArrowKeysSwitchHalfASecondAfterTheLastMove) {
    tree_.SelectItem(items_[0]);
    ASSERT_EQ(tree_.shown, (std::vector<int>{0}));
    tree_.shown.clear();
    tree_.SetFocus();
    for (int i = 0; i < 3; ++i) {
        vorla::win::testing::PressKey(vorla::win::vk::Down);
        vorla::win::AdvanceClock(100);
    }
    // Root 0 -> 1 -> 3 (the expanded child) -> 4.
    EXPECT_EQ(tree_.GetSelectedId(), 4);
    EXPECT_TRUE(tree_.shown.empty());
    vorla::win::AdvanceClock(399);
    EXPECT_TRUE(tree_.shown.empty());
    vorla::win::AdvanceClock(1);
    EXPECT_EQ(tree_.shown, (std::vector<int>{4}));
    EXPECT_EQ(tree_.activated, (std::vector<int>{0, 4}));

    // A selection without the keys shows at once.
    tree_.SelectItem(items_[2]);
    EXPECT_EQ(tree_.shown, (std::vector<int>{4, 2}));
    EXPECT_EQ(vorla::win::ActiveTimerCount(), 0);
}

TEST_F(SwitchTreeTest, Redirections) {
    tree_.AppendIdPair(1, 3);
    tree_.AppendIdPair(2, 99);  // no item carries 99: not kept
    tree_.AppendIdPair(0, 5);   // 5 exists, but under 4, not under 0
    tree_.SelectItem(items_[1]);
    EXPECT_EQ(tree_.GetSelectedId(), 3);
    EXPECT_EQ(tree_.shown, (std::vector<int>{3}));

    tree_.SelectItem(items_[2]);
    EXPECT_EQ(tree_.shown, (std::vector<int>{3, 2}));

    // The designated child is not among the parent's children: nothing stays selected.
    tree_.SelectItem(items_[0]);
    EXPECT_EQ(tree_.GetSelectedId(), -1);
    EXPECT_EQ(tree_.shown, (std::vector<int>{3, 2}));
}

TEST_F(SwitchTreeTest, SelectItemById) {
    struct Case {
        int before;  // selected first (-1: nothing)
        int asked;
        int selected;
        std::vector<int> shown;  // after the first selection
    };
    const Case cases[] = {
        {-1, 5, 5, {5}},   // a grandchild is found
        {2, 2, 2, {2}},    // already selected: shown again
        {2, -1, 2, {2}},   // -1 shows the selection again
        {-1, -1, 0, {0}},  // -1 without one: the first root item
        {3, 6, 0, {0}},    // beyond GetItemCount: the first root item
        {-1, 42, 0, {0}},  // any other id
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked);
        tree_.SelectItem(0);
        if (c.before >= 0) {
            tree_.SelectItem(items_[c.before]);
        }
        tree_.shown.clear();
        EXPECT_EQ(tree_.SelectItemById(c.asked), 1);
        EXPECT_EQ(tree_.GetSelectedId(), c.selected);
        EXPECT_EQ(tree_.shown, c.shown);
    }
    tree_.DeleteAllItems();
    EXPECT_EQ(tree_.SelectItemById(0), 0);
}

TEST_F(SwitchTreeTest, MnemonicsAndNames) {
    tree_.SetMnemonic(3, 'H');
    EXPECT_EQ(tree_.GetMnemonic(3), 'H');
    EXPECT_EQ(tree_.GetMnemonic(42), -1);
    EXPECT_EQ(tree_.SelectByMnemonic('H'), 1);
    EXPECT_EQ(tree_.GetSelectedId(), 3);
    EXPECT_EQ(tree_.SelectByMnemonic('Q'), 0);
    EXPECT_EQ(tree_.GetSelectedId(), 3);

    // Names are cut to 40 characters.
    ABaseSwitchTree longName(std::string(50, 'N'));
    EXPECT_EQ(longName.Name(), std::string(40, 'N'));
    // An empty caption inserts nothing.
    EXPECT_EQ(tree_.InsertItemWithId("", 9), 0u);
}

TEST_F(SwitchTreeTest, BackgroundFromTheSettings) {
    std::ofstream(root_ / "pelvo" / "tab" / "pelvo.ini") << "[ItemTree]\nBkColor=200,210,220\n";
    std::ofstream(root_ / "vorlacom" / "tab" / "vorlacom.ini")
        << "[UserTree]\nBkColor=010,020,030\n[BadTree]\nBkColor=red\n";
    struct Case {
        const char* name;
        vorla::win::Color color;
    };
    for (const Case& c :
         {Case{"ItemTree", vorla::win::Rgb(200, 210, 220)}, Case{"UserTree", vorla::win::Rgb(10, 20, 30)},
          Case{"BadTree", vorla::win::Rgb(255, 255, 255)}}) {
        SCOPED_TRACE(c.name);
        ABaseSwitchTree t(c.name);
        ASSERT_TRUE(t.CreateTree(parent_, 1, {0, 0, 50, 50}));
        EXPECT_EQ(t.BackgroundColor(), c.color);
        t.Destroy();
    }
}

TEST_F(SwitchTreeTest, F1ShowsTheTreesTopic) {
    std::ofstream(root_ / "pelvo" / "tab" / "GuiSys.ini") << "[Main]\nF1Help=N\n";
    std::vector<std::string> topics;
    HelpHooks hooks;
    hooks.showTopicName = [&](std::string_view topic) { topics.emplace_back(topic); };
    SetHelpHooks(hooks);
    vorla::win::HelpInfo window;
    window.controlId = 2014;
    EXPECT_EQ(tree_.Send(vorla::win::msg::Help, 0, reinterpret_cast<vorla::win::LParam>(&window)), 1);
    // A menu item's help is not the tree's.
    vorla::win::HelpInfo item;
    item.contextType = vorla::win::HelpInfo::kMenuItem;
    item.controlId = 32768;
    tree_.Send(vorla::win::msg::Help, 0, reinterpret_cast<vorla::win::LParam>(&item));
    ABaseSwitchTree nameless;
    ASSERT_TRUE(nameless.CreateTree(parent_, 7, {0, 0, 10, 10}));
    nameless.Send(vorla::win::msg::Help, 0, reinterpret_cast<vorla::win::LParam>(&window));
    EXPECT_EQ(topics, (std::vector<std::string>{"LoanTree"}));
    SetHelpHooks({});
    nameless.Destroy();
}

namespace {

// A pane that paints itself and counts how often it is painted.
class PaintedPane : public vorla::win::Window {
  public:
    int paints = 0;

  protected:
    static const vorla::win::MessageMap& ClassMessageMap() {
        static const vorla::win::MessageMap map{&Window::ClassMessageMap(),
                                                {vorla::win::MapMessage(vorla::win::msg::Paint, &PaintedPane::OnPaint)}};
        return map;
    }
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

  private:
    vorla::win::LResult OnPaint(vorla::win::WParam, vorla::win::LParam) {
        ++paints;
        return Default();
    }
};

}  // namespace

TEST_F(SwitchTreeTest, ScrollingTheTreeRedrawsItsPane) {
    PaintedPane pane;
    ASSERT_TRUE(pane.Create("static", "",
                            vorla::win::style::Child | vorla::win::style::Visible | vorla::win::style::StaticOwnerDraw,
                            {0, 0, 200, 200}, &parent_, 4));
    ABaseSwitchTree tree("ItemTree");
    ASSERT_TRUE(tree.CreateTree(pane, 3, {0, 0, 150, 60}));
    for (int i = 0; i < 30; ++i) tree.InsertItemWithId("Item " + std::to_string(i), i);
    vorla::win::PumpWaitingMessages();
    for (unsigned code : {vorla::win::sb::LineDown, vorla::win::sb::PageDown, vorla::win::sb::Top}) {
        pane.paints = 0;
        vorla::win::testing::ScrollBar(tree, code);
        vorla::win::PumpWaitingMessages();
        EXPECT_GT(pane.paints, 0) << code;
    }
    tree.Destroy();
    pane.Destroy();
}

// A page that takes the keyboard from the tree as it opens (a batch log) gives it back a
// moment later, when the tree names that page; another page keeps it.
TEST_F(SwitchTreeTest, ThePageThatTakesTheKeyboardGivesItBackToTheTree) {
    tree_.SetRefocusItem(2);
    vorla::win::Window other;
    ASSERT_TRUE(other.Create("edit", "", vorla::win::style::Child | vorla::win::style::Visible, {0, 310, 100, 330},
                             &parent_, 77));
    for (const int item : {2, 5}) {
        SCOPED_TRACE(item);
        tree_.SelectItem(items_[item == 2 ? 0 : 2]);
        tree_.SelectItem(items_[item]);
        other.SetFocus();
        vorla::win::AdvanceClock(ABaseSwitchTree::kRefocusDelay);
        EXPECT_EQ(vorla::win::Window::Focus() == &tree_, item == 2);
    }
}
