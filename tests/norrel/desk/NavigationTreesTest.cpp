// The interlibrary-loan client's trees: the status trees (statuses and sub-statuses,
// counts, messages, grouping, the code store's bound, the panel and its keys, opening
// by default) and the function trees (server captions, unknown ids, the
// administration tree's default nodes, the bulk nodes' default chain).
#include <gtest/gtest.h>

#include "NorrelFrameFixture.h"
#include "commands/HelpTopics.h"
#include "core/ClientSettings.h"
#include "norrel/desk/RequestForms.h"
#include "platform/win/Clock.h"
#include "platform/win/TestInput.h"
#include "support/SwitchTreeWalk.h"

namespace {

using namespace vorla::norrel;
namespace win = vorla::win;

struct Node {
    const char* code;
    const char* name;
    long count;
    long child;
};

class NavigationTreesTest : public NorrelFrameFixture {
  protected:
    void StatusReply(const std::vector<Node>& statuses, const std::vector<Node>& messages) {
        Reply<C0864Record>("", [&](C0864Record& r) {
            r.statusCount = static_cast<long>(statuses.size());
            for (std::size_t i = 0; i < statuses.size(); ++i)
                r.statusNodes[i] = {statuses[i].code, statuses[i].name, statuses[i].count, statuses[i].child};
            r.messageCount = static_cast<long>(messages.size());
            for (std::size_t i = 0; i < messages.size(); ++i)
                r.messageNodes[i] = {messages[i].code, messages[i].name, messages[i].count};
        });
    }
    StatusTree& StatusOf(int tab) { return *Tabs().GetStatusTree(tab); }
    // Captions under the roots, depth-first: "root/child/grandchild".
    std::vector<std::string> Captions(win::TreeView& tree) {
        std::vector<std::string> out;
        std::function<void(win::TreeItem, const std::string&)> walk = [&](win::TreeItem item, const std::string& path) {
            for (; item != 0; item = tree.GetNextSibling(item)) {
                const std::string here = path.empty() ? tree.GetItemText(item) : path + "/" + tree.GetItemText(item);
                out.push_back(here);
                walk(tree.GetChildItem(item), here);
            }
        };
        walk(tree.GetRootItem(), "");
        return out;
    }
    void RunPosted() { win::PumpWaitingMessages(); }
};

TEST_F(NavigationTreesTest, TheStatusTreeListsStatusesSubStatusesAndMessagesWithTheirCounts) {
    StatusReply({{"NEW", "New", 2, 0}, {"NEA", "New, checked", 1, 1}, {"CLS", "Closed", 0, 0}},
                {{"20", "Renewal asked", 1, 0}});
    ASSERT_TRUE(StartFrame());
    frame_->ShowMainTab(0, 0);
    RunPosted();
    Tabs().SetMode(1);
    EXPECT_TRUE(StatusOf(0).IsVisible());
    EXPECT_FALSE(frame_->GetBorrowingTree()->IsVisible());
    EXPECT_EQ(Captions(StatusOf(0)),
              (std::vector<std::string>{"Statuses", "Statuses/New (2)", "Statuses/New (2)/New, checked (1)",
                                        "Statuses/Closed (0)", "Messages", "Messages/Renewal asked (1)"}));
    auto sent = SentLast<C0864Record>("C0864");
    EXPECT_EQ(sent->header.subFunction, "BORROW");
    EXPECT_EQ(sent->unit, "ILL-UNIT");
    EXPECT_EQ(sent->option, "N");
    // A status without requests opens its page with an empty code.
    EXPECT_EQ(StatusOf(0).CodeOf(StatusTree::kFirstCode), "NEW");
    EXPECT_EQ(StatusOf(0).CodeOf(StatusTree::kFirstCode + 2), "");
    EXPECT_EQ(StatusOf(0).CodeOf(StatusTree::kFirstCode + 3), "20");
    // The page set's sub-functions: G- only for a top-level status of an ungrouped tree.
    EXPECT_EQ(frame_->BorrowingPages().StatusSubFunction(true, "N"), "G-BORROW");
    EXPECT_EQ(frame_->BorrowingPages().StatusSubFunction(false, "N"), "S-BORROW");
    EXPECT_EQ(frame_->LendingPages().StatusSubFunction(true, "Y"), "S-LEND");
    // ShowMainTab returns the tab to its function tree.
    frame_->ShowMainTab(0, 0);
    EXPECT_EQ(Tabs().Mode(0), 0);
    EXPECT_TRUE(frame_->GetBorrowingTree()->IsVisible());
}

TEST_F(NavigationTreesTest, WithoutMessagesOnlyTheStatusRootIsShown) {
    WriteProgram("norrel.ini", "[LendStatusTree]\nDisplayMessages=N\n");
    StatusReply({{"NEW", "New", 1, 0}}, {{"19", "Renewal", 1, 0}});
    ASSERT_TRUE(StartFrame());
    frame_->ShowMainTab(1, 0);
    Tabs().SetMode(1);
    EXPECT_EQ(Captions(StatusOf(1)), (std::vector<std::string>{"Statuses", "Statuses/New (1)"}));
    EXPECT_EQ(SentLast<C0864Record>("C0864")->header.subFunction, "LEND");
}

TEST_F(NavigationTreesTest, CollapsingTwiceComesBackToTheFirstGroupingAndItsSelection) {
    StatusReply({{"NEW", "New", 2, 0}, {"SV", "Sent", 1, 0}}, {});
    ASSERT_TRUE(StartFrame());
    frame_->ShowMainTab(0, 0);
    Tabs().SetMode(1);
    const win::TreeItem sent = StatusOf(0).FindCode("SV", StatusTree::kStatusRoot);
    ASSERT_NE(sent, 0u);
    StatusOf(0).SelectItem(sent);
    // A refill in the same grouping remembers the selection.
    StatusOf(0).Refill();
    Tabs().ToggleCollapse();
    EXPECT_EQ(StatusOf(0).Collapse(), "Y");
    EXPECT_EQ(SentLast<C0864Record>("C0864")->option, "Y");
    Tabs().ToggleCollapse();
    EXPECT_EQ(StatusOf(0).Collapse(), "N");
    EXPECT_EQ(SentLast<C0864Record>("C0864")->option, "N");
    EXPECT_EQ(StatusOf(0).GetItemText(StatusOf(0).GetSelectedItem()), "Sent (1)");
    frame_.reset();
    std::string value;
    ReadProgramGuiSysSetting("BorrowStatusTree", "Collapse", "", value, 4, 1, 0);
    EXPECT_EQ(value, "N");
}

// A refused count after a good one: the error box, and the tree empty rather than
// showing the old counts as if they were today's.
TEST_F(NavigationTreesTest, ARefusedCountLeavesTheStatusTreeEmptyAfterItsErrorBox) {
    StatusReply({{"NEW", "New", 2, 0}}, {{"20", "Renewal asked", 1, 0}});
    ASSERT_TRUE(StartFrame());
    frame_->ShowMainTab(0, 0);
    Tabs().SetMode(1);
    ASSERT_EQ(Captions(StatusOf(0)).size(), 4u);
    Status("C0864", "", 14);
    const std::size_t boxes = script_->MessageBoxes().size();
    StatusOf(0).Refill();
    EXPECT_EQ(script_->MessageBoxes().size(), boxes + 1);
    EXPECT_TRUE(Captions(StatusOf(0)).empty());
    EXPECT_EQ(StatusOf(0).GetRootItem(), 0u);
    EXPECT_TRUE(StatusOf(0).IsVisible());
}

TEST_F(NavigationTreesTest, ItemsPastTheThousandCodesOpenNothing) {
    std::vector<Node> statuses(1000, Node{"S", "Status", 1, 0});
    StatusReply(statuses, {{"20", "Renewal asked", 1, 0}});
    ASSERT_TRUE(StartFrame());
    frame_->ShowMainTab(0, 0);
    Tabs().SetMode(1);
    EXPECT_EQ(StatusOf(0).CodedItems(), 1000);
    const win::TreeItem messages = StatusOf(0).GetNextSibling(StatusOf(0).GetRootItem());
    ASSERT_NE(messages, 0u);
    const win::TreeItem last = StatusOf(0).GetChildItem(messages);
    EXPECT_EQ(static_cast<int>(StatusOf(0).GetItemData(last)), StatusTree::kUncoded);
    EXPECT_EQ(StatusOf(0).CodeOf(StatusTree::kUncoded), "");
}

TEST_F(NavigationTreesTest, ThePanelFollowsTheTabAndItsKeys) {
    StatusReply({{"NEW", "New", 1, 0}}, {});
    ASSERT_TRUE(StartFrame());
    MainTabView& view = frame_->TabView();
    frame_->ShowMainTab(2, -1);
    RunPosted();
    EXPECT_FALSE(view.Panel().IsVisible());
    EXPECT_EQ(view.OnFrameKey('S'), 0);
    EXPECT_EQ(Tabs().Mode(2), 0);
    frame_->ShowMainTab(0, 0);
    RunPosted();
    EXPECT_TRUE(view.Panel().IsVisible());
    // "[Status": S selects the status tree; "[Collapse statuses": C groups it.
    EXPECT_EQ(view.OnFrameKey('s'), 0);
    EXPECT_EQ(Tabs().Mode(0), 1);
    EXPECT_TRUE(view.Panel().CollapseButton().IsVisible());
    EXPECT_EQ(view.OnFrameKey('C'), 1);
    EXPECT_EQ(StatusOf(0).Collapse(), "Y");
    EXPECT_EQ(view.OnFrameKey('Q'), 0);
    EXPECT_EQ(view.OnFrameKey('F'), 0);
    EXPECT_EQ(Tabs().Mode(0), 0);
    EXPECT_FALSE(view.Panel().CollapseButton().IsVisible());
    // Ctrl+Alt with the letter, as typed.
    frame_->GetBorrowingTree()->SetFocus();
    win::testing::PressKey('S', win::mod::Control | win::mod::Alt);
    EXPECT_EQ(Tabs().Mode(0), 1);
}

// The tab control takes the view's size when the view is sized, the panel over it.
TEST_F(NavigationTreesTest, TheTabControlFollowsTheViewsSize) {
    StatusReply({{"NEW", "New", 1, 0}}, {});
    ASSERT_TRUE(StartFrame());
    MainTabView& view = frame_->TabView();
    frame_->ShowMainTab(0, 0);
    RunPosted();
    for (const int width : {230, 310}) {
        view.Move({0, 0, width, 420});
        RunPosted();
        EXPECT_EQ(view.TabCtrl().WindowRect().Width(), view.ClientRect().Width()) << width;
        EXPECT_EQ(view.TabCtrl().WindowRect().Height(), view.ClientRect().Height()) << width;
        EXPECT_TRUE(view.Panel().IsVisible());
    }
}

// F1 on the panel names its own topic; a panel key that switches the tree gives a
// maximised view's column back, so the chosen tree is seen.
TEST_F(NavigationTreesTest, ThePanelsHelpAndItsKeysInAMaximisedView) {
    WriteProgram("GuiSys.ini", "[Main]\nF1Help=N\n");
    std::vector<std::string> topics;
    HelpHooks hooks;
    hooks.showTopicName = [&](std::string_view topic) { topics.emplace_back(topic); };
    SetHelpHooks(hooks);
    StatusReply({{"NEW", "New", 1, 0}}, {});
    ASSERT_TRUE(StartFrame());
    MainTabView& view = frame_->TabView();
    frame_->ShowMainTab(0, 0);
    RunPosted();
    ASSERT_TRUE(view.Panel().IsVisible());
    win::HelpInfo info;
    info.contextType = win::HelpInfo::kWindow;
    info.controlId = FunctionStatusWnd::kStatus;
    EXPECT_EQ(view.Panel().Send(win::msg::Help, 0, reinterpret_cast<win::LParam>(&info)), 1);
    info.contextType = win::HelpInfo::kMenuItem;
    view.Panel().Send(win::msg::Help, 0, reinterpret_cast<win::LParam>(&info));
    EXPECT_EQ(topics, std::vector<std::string>{"FunctionStatusWnd"});
    SetHelpHooks({});

    frame_->ToggleMaximizePane(0);
    ASSERT_EQ(frame_->PaneLayout(), 1);
    EXPECT_EQ(view.OnFrameKey('S'), 0);
    EXPECT_EQ(Tabs().Mode(0), 1);
    EXPECT_EQ(frame_->PaneLayout(), 0);
}

// Each function tree opens with its roots bold and every group open, the inner bulk
// groups (receive, ship) too.
TEST_F(NavigationTreesTest, FunctionTreesOpenEveryGroupWithBoldRoots) {
    ASSERT_TRUE(StartFrame());
    struct Case {
        int tab;
        std::vector<int> roots, parents;
    };
    for (const Case& c : {Case{0, {0, 1, 3}, {1, 3, 4}}, Case{1, {0, 1, 3}, {1, 3, 4}}, Case{2, {0, 5}, {0, 5}}}) {
        SCOPED_TRACE(c.tab);
        frame_->ShowMainTab(c.tab, -1);
        RunPosted();
        auto* tree = dynamic_cast<DeskTree*>(Tabs().GetFunctionTree(c.tab));
        ASSERT_NE(tree, nullptr);
        for (int id : c.roots) EXPECT_TRUE(tree->IsItemBold(tree->ItemOf(id))) << id;
        for (int id : c.parents) EXPECT_TRUE(tree->IsExpanded(tree->ItemOf(id))) << id;
        EXPECT_FALSE(tree->IsItemBold(tree->ItemOf(2)));
    }
}

TEST_F(NavigationTreesTest, OpenByDefaultSwitchesToTheStatusTreeOnceTheListPageExists) {
    WriteProgram("norrel.ini", "[BorrowStatusTree]\nOpenByDefault=Y\n");
    StatusReply({{"NEW", "New", 1, 0}}, {});
    ASSERT_TRUE(StartFrame());
    // The list page was made while its tab was current: the timer waits half a minute.
    RunPosted();
    EXPECT_EQ(Tabs().Mode(0), 0);
    win::AdvanceClock(29000);
    RunPosted();
    EXPECT_EQ(Tabs().Mode(0), 0);
    win::AdvanceClock(1500);
    RunPosted();
    EXPECT_EQ(Tabs().Mode(0), 1);
    EXPECT_GE(CountSent("C0864"), 1);
    EXPECT_TRUE(StatusOf(0).IsVisible());
}

TEST_F(NavigationTreesTest, ALaterInitialUpdateOfADetailFormRestartsItsSidesStatusRefreshAtOnce) {
    WriteProgram("norrel.ini", "[BorrowStatusTree]\nOpenByDefault=Y\n[LendStatusTree]\nOpenByDefault=Y\n");
    StatusReply({{"NEW", "New", 1, 0}}, {});
    ASSERT_TRUE(StartFrame());
    struct Case {
        int tab;
        const char* detail;
    };
    for (const Case& c : {Case{0, "BorRequestListExpand"}, Case{1, "LendRequestListExpand"}}) {
        SCOPED_TRACE(c.detail);
        frame_->ShowMainTab(c.tab, 0);
        RunPosted();
        SidePageSet& pages =
            c.tab == 0 ? static_cast<SidePageSet&>(frame_->BorrowingPages()) : frame_->LendingPages();
        auto* detail = pages.ViewAs<RequestForm>(c.detail);
        ASSERT_NE(detail, nullptr);
        // Made while its tab is current, the list page's refresh waits half a minute.
        win::AdvanceClock(1000);
        RunPosted();
        EXPECT_EQ(Tabs().Mode(c.tab), 0);
        detail->OnInitialUpdate();
        win::AdvanceClock(20);  // the layer's least timer interval is 10 ms
        RunPosted();
        EXPECT_EQ(Tabs().Mode(c.tab), 1);
    }
}

// --- Function trees ------------------------------------------------------------------------------

TEST_F(NavigationTreesTest, SideTreesAppendTheServersTextsForASelection) {
    Reply<C0875Record>("", [](C0875Record& r) {
        for (int i = 0; i < 6; ++i) r.counters[static_cast<std::size_t>(i)] = "(" + std::to_string(i + 1) + ")";
    });
    ASSERT_TRUE(StartFrame());
    BorrowingTree& tree = *frame_->GetBorrowingTree();
    EXPECT_EQ(tree.GetItemText(tree.ItemOf(0)), "Requests ");
    EXPECT_EQ(CountSent("C0875"), 0);
    ASSERT_EQ(Selection().FindBorrowing("REQUEST-NO", "1"), 1);
    tree.LoadItemTexts();
    EXPECT_EQ(tree.GetItemText(tree.ItemOf(0)), "Requests (1)");
    EXPECT_EQ(tree.GetItemText(tree.ItemOf(2)), "Log (3)");
    EXPECT_EQ(tree.GetItemText(tree.ItemOf(3)), "Bulk ");
    EXPECT_EQ(SentLast<C0875Record>("C0875")->header.subFunction, "BORROW");
    ASSERT_EQ(Selection().FindLending("REQUEST-NO", "1"), 1);
    LendingTree& lending = *frame_->GetLendingTree();
    lending.LoadItemTexts();
    EXPECT_EQ(lending.GetItemText(lending.ItemOf(1)), "Request (5)");
    EXPECT_EQ(tree.CaptionFor(99, {}), "???");
    // A refusal leaves the window.dat captions.
    Status("C0875", "", 14);
    tree.LoadItemTexts();
    EXPECT_EQ(tree.GetItemText(tree.ItemOf(0)), "Requests ");
}

TEST_F(NavigationTreesTest, AdminDefaultsFollowDefaultTreeAndTheHiddenNodes) {
    struct Case {
        const char* value;
        bool apdu, customerId;
        int root, jobRoot, first;
    };
    for (const Case& c : {Case{"C", true, false, 1, 6, 0}, Case{"C", true, true, 4, 6, 0}, Case{"E", false, true, 1, 6, 0},
                          Case{"F", true, true, 1, 10, 5}, Case{"A", true, true, 1, 7, 5}, Case{"S", true, true, 2, 6, 0},
                          Case{"Z", true, true, 1, 6, 0}, Case{"", true, true, 1, 6, 0}}) {
        const AdminTree::Defaults d = AdminTree::DefaultsFor(c.value, c.apdu, c.customerId);
        EXPECT_EQ(d.root, c.root) << c.value;
        EXPECT_EQ(d.jobRoot, c.jobRoot) << c.value;
        EXPECT_EQ(d.first, c.first) << c.value;
    }
}

TEST_F(NavigationTreesTest, TheAdministrationTabOpensWhatDefaultTreeNames) {
    WriteProgram("norrel.ini", "[AdminTree]\nCustomerID=N\nDefaultTree=F\n");
    ASSERT_TRUE(StartFrame());
    AdminTree& tree = *frame_->GetAdminTree();
    EXPECT_EQ(tree.ItemExists(4), 0);
    EXPECT_NE(tree.ItemExists(3), 0);
    frame_->ShowMainTab(2, -1);
    RunPosted();
    win::AdvanceClock(1000);
    RunPosted();
    EXPECT_EQ(tree.GetSelectedId(), 10);
}

// Arrow keys switch the page after their delay, and every later selection, a click
// included, still opens its page: the tree's own timer does not swallow the base's.
TEST_F(NavigationTreesTest, TheAdministrationTreeKeepsSwitchingPagesAfterAnArrowKey) {
    ASSERT_TRUE(StartFrame());
    AdminTree& tree = *frame_->GetAdminTree();
    frame_->ShowMainTab(2, -1);
    RunPosted();
    win::AdvanceClock(1000);
    RunPosted();
    ASSERT_EQ(tree.GetSelectedId(), 1);
    vorla::test::WalkSwitchTree(tree, [&] { return frame_->AdminPages().ActivePage(); });
}

TEST_F(NavigationTreesTest, BulkSelectsItsDefaultChain) {
    ASSERT_TRUE(StartFrame());
    frame_->ShowMainTab(0, 3);
    RunPosted();
    win::AdvanceClock(1000);
    RunPosted();
    EXPECT_EQ(frame_->GetBorrowingTree()->GetSelectedId(), 8);
}

}  // namespace

namespace {

// A tab left in status mode keeps its mode, but its status tree shows only on its own
// tab: another tab's tree is not hidden under it, and the tab shown again shows it.
TEST_F(NavigationTreesTest, AStatusTreeShowsOnlyOnItsOwnTab) {
    StatusReply({{"NEW", "New", 2, 0}}, {});
    ASSERT_TRUE(StartFrame());
    frame_->ShowMainTab(1, 0);
    RunPosted();
    Tabs().SetMode(1);
    RunPosted();
    ASSERT_TRUE(StatusOf(1).IsVisible());
    auto clickTab = [&](int tab) {
        const win::Rect r = Tabs().GetItemRect(tab);
        win::testing::ClickAt(Tabs(), win::Point{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
        RunPosted();
        ASSERT_EQ(Tabs().CurrentTab(), tab);
    };
    struct Case {
        int tab;
        bool statusShown;
    };
    for (const Case& c : {Case{0, false}, Case{2, false}, Case{3, false}, Case{1, true}}) {
        SCOPED_TRACE(c.tab);
        clickTab(c.tab);
        EXPECT_EQ(Tabs().Mode(1), 1);
        EXPECT_EQ(StatusOf(1).IsVisible(), c.statusShown);
        EXPECT_TRUE(Tabs().ShownTree(c.tab)->IsVisible());
        if (c.tab != 1) {
            EXPECT_FALSE(frame_->GetLendingTree()->IsVisible());
        }
    }
    EXPECT_FALSE(frame_->GetLendingTree()->IsVisible());
}

}  // namespace
