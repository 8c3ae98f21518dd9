// The test client in main tool-bars mode: its panes, main tabs, bars and the keyboard
// that reaches them.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "FrameFixture.h"
#include "commands/AccelTable.h"
#include "commands/HelpTopics.h"
#include "core/ClientSettings.h"
#include "forms/FontTable.h"
#include "forms/ABaseDialog.h"
#include "platform/win/Keys.h"
#include "platform/win/TestInput.h"
#include "shell/CustomizeSheet.h"
#include "shell/ShellDialogs.h"
#include "shell/ShellSeams.h"

namespace {

namespace win = vorla::win;
using win::Window;

class PanesFrameTest : public FrameFixture {
  protected:
    void SetUp() override {
        FrameFixture::SetUp();
        vorla::SetMainToolBarsMode(1);
        ASSERT_TRUE(StartFrame());
        frame_->Move({0, 0, 900, 600});
        frame_->RecalcLayout();
        p().outer.RecalcLayout();
        p().views.RecalcLayout();
    }
    void TearDown() override {
        frame_.reset();
        vorla::SetMainToolBarsMode(0);
        FrameFixture::TearDown();
    }
    TestClientPanes& p() { return frame_->Panes(); }
    static bool FocusIn(const Window* w) {
        Window* f = Window::Focus();
        return w != nullptr && f != nullptr && (f == w || f->IsChildOf(*w));
    }
    // The frame's Customize command with the sheet on its main tab page, where the action runs.
    void OnMainTabPage(const std::function<void(AConfigSheet&, AMainTabConfigDlg&)>& action) {
        script_->OnDialog([&](win::Dialog& dialog) {
            auto& sheet = dynamic_cast<AConfigSheet&>(dialog);
            ASSERT_NE(sheet.MainTabPage(), nullptr);
            for (int i = 0; i < sheet.GetPageCount(); ++i)
                if (sheet.GetPage(i) == sheet.MainTabPage())
                    sheet.SetActivePage(i);
            action(sheet, *sheet.MainTabPage());
        });
        frame_->OnCustomize();
    }
    static void Ctrl(unsigned key, unsigned extra = win::mod::None) {
        win::testing::PressKey(key, win::mod::Control | extra);
    }
};

// The main tool bars stand in the band area (59396) between the menu bar and the panes,
// a row a band, the commands bar beside its search bar; docking only when the program's
// settings ask for it.
TEST_F(PanesFrameTest, TheBarsStandInTheBandAreaAndDockingFollowsTheSetting) {
    for (bool docking : {false, true}) {
        SCOPED_TRACE(docking ? "docking" : "no docking");
        if (docking) {
            frame_.reset();
            ASSERT_NE(WriteProgramSetting("AdditionalToolBars", "Docking", "y"), 0);
            ASSERT_TRUE(StartFrame());
            frame_->Move({0, 0, 900, 600});
            frame_->RecalcLayout();
        }
        EXPECT_EQ(frame_->DockingSides(), docking ? win::dock::Any : 0u);
        EXPECT_EQ(frame_->Docking(), docking);
        win::ReBar* rebar = frame_->GetReBar();
        ASSERT_NE(rebar, nullptr);
        EXPECT_EQ(rebar->Id(), AMDIMainFrame::kReBarId);
        EXPECT_EQ(rebar->Parent(), frame_.get());
        EXPECT_TRUE(rebar->IsVisible());
        EXPECT_TRUE(rebar->BandBorders());
        std::vector<Window*> bars;
        for (Window* child : frame_->Children())
            if (dynamic_cast<win::ToolBar*>(child) != nullptr && child->IsVisible())
                bars.push_back(child);
        ASSERT_FALSE(bars.empty());
        const win::Rect area = rebar->WindowRect();
        EXPECT_EQ(area.Width(), frame_->ClientRect().Width());
        int lowest = area.top;
        for (Window* bar : bars) {
            const win::Rect r = bar->WindowRect();
            EXPECT_GE(r.top, area.top);
            EXPECT_LE(r.bottom, area.bottom);
            lowest = std::max(lowest, r.bottom);
        }
        EXPECT_EQ(area.bottom, lowest);
        ASSERT_NE(frame_->GetClient(), nullptr);
        EXPECT_EQ(frame_->GetClient()->WindowRect().top, area.bottom);
        // A row a band: the rows' bottoms rise with each row and the last is the area's.
        const std::vector<int>& rows = rebar->RowBottoms();
        ASSERT_FALSE(rows.empty());
        EXPECT_TRUE(std::is_sorted(rows.begin(), rows.end()));
        EXPECT_EQ(rows.back(), area.Height());
    }
}

TEST_F(PanesFrameTest, DigitShortcutsReachTheTreeAndTheViews) {
    ASSERT_NE(frame_->GetUpperView(), nullptr);
    ASSERT_NE(frame_->GetLowerView(), nullptr);
    p().patronField->SetFocus();
    Ctrl('1');
    EXPECT_EQ(Window::Focus(), &p().loanTree);
    EXPECT_TRUE(p().outer.Highlight());
    Ctrl('2');
    EXPECT_TRUE(FocusIn(frame_->GetUpperView()));
    EXPECT_TRUE(p().views.Highlight());
    EXPECT_FALSE(p().outer.Highlight());
    Ctrl('3');
    EXPECT_TRUE(FocusIn(frame_->GetLowerView()));

    // Upper view maximised: the lower one is collapsed and Ctrl+3 does nothing.
    frame_->ToggleMaximizePane(0);
    frame_->FocusView(0);
    Ctrl('3');
    EXPECT_TRUE(FocusIn(frame_->GetUpperView()));
    // Layout 2: the left column is gone and Ctrl+1 does nothing.
    frame_->ToggleMaximizePane(0);
    Ctrl('1');
    EXPECT_TRUE(FocusIn(frame_->GetUpperView()));
    frame_->RestorePaneSizes();
}

TEST_F(PanesFrameTest, ThreeTogglesGiveBackTheSizes) {
    const int width = p().outer.ColumnWidth(0);
    const int height = p().views.RowHeight(0);
    const int bitmaps[] = {175, 177, 176};
    for (int i = 0; i < 3; ++i) {
        frame_->ToggleMaximizePane(0);
        EXPECT_EQ(frame_->ViewMenuBitmap(), bitmaps[i]);
        if (i == 0) {
            EXPECT_LE(p().views.RowHeight(1), 1);
        }
        if (i == 1) {
            EXPECT_LE(p().outer.ColumnWidth(0), 1);
            EXPECT_TRUE(p().outer.IsLocked());
        }
    }
    EXPECT_EQ(frame_->PaneLayout(), 0);
    EXPECT_EQ(p().outer.ColumnWidth(0), width);
    EXPECT_EQ(p().views.RowHeight(0), height);
    EXPECT_FALSE(p().outer.IsLocked());
    // The lower view maximised fills the work area.
    frame_->ToggleMaximizePane(1);
    EXPECT_LE(p().views.RowHeight(0), 1);
    frame_->RestorePaneSizes();
    EXPECT_EQ(p().views.RowHeight(0), height);
}

TEST_F(PanesFrameTest, TabAndCtrlTabWalkTheAreas) {
    // Tab from the last bar field goes round to the first; the read-only one is skipped.
    p().patronField->SetFocus();
    win::testing::PressKey(win::vk::Tab);
    EXPECT_EQ(Window::Focus(), p().itemField);
    win::testing::PressKey(win::vk::Tab);
    EXPECT_EQ(Window::Focus(), p().patronField);
    // A read-only field takes no Tab: from the patron field Tab finds only itself.
    p().itemField->SetReadOnly(true);
    win::testing::PressKey(win::vk::Tab);
    EXPECT_EQ(Window::Focus(), p().patronField);
    p().itemField->SetReadOnly(false);

    // Ctrl+Tab: fields, tree, upper view, lower view, and round again.
    const auto where = [&]() -> std::string {
        if (Window::Focus() == p().patronField)
            return "patron";
        if (Window::Focus() == p().itemField)
            return "item";
        if (Window::Focus() == &p().loanTree)
            return "tree";
        if (FocusIn(frame_->GetUpperView()))
            return "upper";
        if (FocusIn(frame_->GetLowerView()))
            return "lower";
        return "elsewhere";
    };
    std::vector<std::string> forward;
    for (int i = 0; i < 6; ++i) {
        Ctrl(win::vk::Tab);
        forward.push_back(where());
    }
    EXPECT_EQ(forward, (std::vector<std::string>{"item", "tree", "upper", "lower", "patron", "item"}));
    std::vector<std::string> backward;
    for (int i = 0; i < 6; ++i) {
        Ctrl(win::vk::Tab, win::mod::Alt);
        backward.push_back(where());
    }
    EXPECT_EQ(backward, (std::vector<std::string>{"patron", "lower", "upper", "tree", "item", "patron"}));
}

TEST_F(PanesFrameTest, CtrlTabStopsAfterOneRoundWhenNothingCanTakeTheFocus) {
    p().patronField->Enable(false);
    p().itemField->Enable(false);
    frame_->ToggleMaximizePane(0);
    frame_->ToggleMaximizePane(0);  // layout 2: no tree
    p().upper->Enable(false);
    frame_->GetUpperView()->Show(false);
    // Whatever can still take it, the walk ends.
    EXPECT_GE(frame_->FocusNextArea(), 0);
    EXPECT_GE(frame_->FocusPreviousArea(), 0);
    frame_->RestorePaneSizes();
}

TEST_F(PanesFrameTest, CtrlAltMnemonicSelectsTheTreeItem) {
    p().patronField->SetFocus();
    Ctrl('R', win::mod::Alt);
    EXPECT_EQ(p().loanTree.GetSelectedId(), 1);
    EXPECT_EQ(p().loanTree.lastShown, 1);
    EXPECT_EQ(Window::Focus(), &p().loanTree);
}

TEST_F(PanesFrameTest, ARefusingFormKeepsTheOldItemAndTheOldTab) {
    MainTabCtrl& tabs = p().tabView.TabCtrl();
    ASSERT_EQ(tabs.CurrentTab(), 0);
    p().loanTree.SelectItemById(0);
    p().lower->canClose = 0;
    p().loanTree.SelectItemById(2);
    EXPECT_EQ(p().loanTree.GetSelectedId(), 0);
    EXPECT_EQ(p().loanTree.lastShown, 0);

    // The user's tab change is undone.
    const auto clickTab = [&](int tab) {
        const win::Rect r = tabs.GetItemRect(tab);
        win::testing::ClickAt(tabs, {(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    };
    clickTab(1);
    EXPECT_EQ(tabs.CurrentTab(), 0);
    EXPECT_EQ(tabs.GetCurSel(), 0);
    EXPECT_TRUE(p().loanTree.IsVisible());

    p().lower->canClose = 1;
    clickTab(1);
    EXPECT_EQ(tabs.CurrentTab(), 1);
    EXPECT_TRUE(p().returnTree.IsVisible());
    EXPECT_FALSE(p().loanTree.IsVisible());
}

// A client that is not the circulation client shows a page set whose views its forms
// registered by runtime class: made the first time their page is shown, linked as list
// and detail, then only shown again.
TEST_F(PanesFrameTest, TheReturnTabsPagesMakeTheirViewsByRuntimeClassOnce) {
    MainTabCtrl& tabs = p().tabView.TabCtrl();
    TestDeskPages& pages = p().deskPages;
    tabs.SelectTab(1);
    ASSERT_EQ(tabs.CurrentTab(), 1);
    EXPECT_EQ(pages.View("TestDeskList"), nullptr);
    EXPECT_NE(p().returnTree.ItemOf(1), 0u);

    p().returnTree.SelectItemById(1);
    auto* list = pages.ViewAs<TestDeskList>("TestDeskList");
    auto* detail = pages.ViewAs<TestDeskDetail>("TestDeskDetail");
    ASSERT_NE(list, nullptr);
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(list->partner, detail);
    EXPECT_EQ(detail->partner, list);
    EXPECT_EQ(list->pages, &pages);
    EXPECT_EQ(list->shown, 1);
    EXPECT_TRUE(list->IsVisible());
    EXPECT_TRUE(detail->IsVisible());

    p().returnTree.SelectItemById(2);
    auto* info = pages.ViewAs<TestDeskInfo>("TestDeskInfo");
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->IsVisible());
    EXPECT_FALSE(list->IsVisible());

    // Shown again: the same views, told once more.
    p().returnTree.SelectItemById(1);
    EXPECT_EQ(pages.View("TestDeskList"), list);
    EXPECT_EQ(list->shown, 2);
    EXPECT_TRUE(list->IsVisible());
    EXPECT_EQ(pages.Entries()[1].upper, list);
    EXPECT_EQ(pages.Entries()[1].lower, detail);

    // To look at: the desk page in both reading directions (VORLA_SHELL_SNAPSHOTS names
    // the folder, else the test's own temporary one).
    const char* dir = std::getenv("VORLA_SHELL_SNAPSHOTS");
    const std::filesystem::path out = dir != nullptr ? std::filesystem::path(dir) : dir_.path();
    EXPECT_TRUE(win::SaveWindowImage(*frame_, (out / "desk-pages-ltr.png").string()));
    ASSERT_EQ(frame_->Send(win::msg::LanguageChanged, 1, 'R'), 1);
    EXPECT_TRUE(win::SaveWindowImage(*frame_, (out / "desk-pages-rtl.png").string()));
}

// A page whose class has no maker shows the empty views and makes nothing.
TEST_F(PanesFrameTest, ADeskPageWithoutAMakerShowsTheEmptyViews) {
    RegisterDeskView("TestDeskInfo", nullptr);
    p().tabView.TabCtrl().SelectTab(1);
    p().returnTree.SelectItemById(2);
    EXPECT_EQ(p().deskPages.View("TestDeskInfo"), nullptr);
    EXPECT_EQ(FindDeskView("TestDeskInfo"), nullptr);
    EXPECT_NE(FindDeskView("TestDeskList"), nullptr);
    RegisterTestDeskViews();
}

TEST_F(PanesFrameTest, AnOverviewTreeIsMadeAtItsFirstUse) {
    MainTabCtrl& tabs = p().tabView.TabCtrl();
    TestNavigationTree extra{"ExtraTree"};
    ASSERT_TRUE(extra.CreateTree(p().tabView, 2102, {}));
    int setups = 0;
    ABaseSwitchTree* setUp = nullptr;
    tabs.AddTab(extra, "Extra", 1, true, [&](ABaseSwitchTree& tree) {
        ++setups;
        setUp = &tree;
    });
    ASSERT_EQ(tabs.TabCount(), 3);
    EXPECT_TRUE(tabs.HasOverviewTree(2));
    EXPECT_FALSE(tabs.HasOverviewTree(1));
    EXPECT_EQ(tabs.MadeOverviewTree(2), nullptr);
    // Shown, the tab has its overview area before its tree is made; without a record the
    // tree is greyed, and a tree made later takes that.
    tabs.SelectTab(2);
    EXPECT_TRUE(p().tabView.OverviewWnd().IsVisible());
    tabs.EnableCurrentTree(false);
    EXPECT_EQ(tabs.MadeOverviewTree(2), nullptr);
    ABaseSwitchTree* tree = tabs.OverviewTree(2);
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(setups, 1);
    EXPECT_EQ(setUp, tree);
    EXPECT_EQ(tabs.MadeOverviewTree(2), tree);
    EXPECT_FALSE(tree->IsEnabled());
    EXPECT_FALSE(tree->IsVisible());
    EXPECT_EQ(tree->Id(), MainTabCtrl::kFirstOverviewTreeId + 2);
    EXPECT_EQ(tabs.OverviewTree(2), tree);
    EXPECT_EQ(setups, 1);
    // The overview mode shows it in the tab's place.
    tabs.EnableCurrentTree(true);
    tabs.SetTabMode(1);
    EXPECT_EQ(tabs.GetTabWindow(), tree);
    EXPECT_TRUE(tree->IsVisible());
    EXPECT_TRUE(tree->IsEnabled());
    EXPECT_EQ(tree->WindowRect(), extra.WindowRect());
    tabs.SelectTab(0);
}

// A form that empties the overview (a find page shown) makes no tree for it: the area is
// greyed as an emptied tree would grey it, and a record makes the tree.
TEST_F(PanesFrameTest, EmptyingAnOverviewRecordMakesNoTree) {
    MainTabCtrl& tabs = p().tabView.TabCtrl();
    TestNavigationTree extra{"ExtraTree"};
    ASSERT_TRUE(extra.CreateTree(p().tabView, 2102, {}));
    tabs.AddTab(extra, "Extra", 1, true);
    tabs.SelectTab(2);
    tabs.EnableCurrentTree(true);
    ASSERT_TRUE(p().tabView.OverviewWnd().OverviewButton().IsEnabled());
    frame_->SetOverviewRecord(tabs, "", 0, 0);
    EXPECT_EQ(tabs.MadeOverviewTree(2), nullptr);
    EXPECT_FALSE(p().tabView.OverviewWnd().OverviewButton().IsEnabled());
    frame_->SetOverviewRecord(tabs, nullptr, 0, 0, 2);
    EXPECT_EQ(tabs.MadeOverviewTree(2), nullptr);
    frame_->SetOverviewRecord(tabs, "LIB01", 5, 1);
    auto* tree = dynamic_cast<OverviewTreeCtrl*>(tabs.MadeOverviewTree(2));
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->RecordLibrary(), "LIB01");
    EXPECT_EQ(tree->RecordNumber(), 5);
    EXPECT_TRUE(tree->IsEnabled());
    EXPECT_TRUE(p().tabView.OverviewWnd().OverviewButton().IsEnabled());
    // Emptied once made, the tree itself is emptied and greyed.
    frame_->SetOverviewRecord(tabs, "", 0, 0);
    EXPECT_EQ(tree->RecordLibrary(), "");
    EXPECT_FALSE(tree->IsEnabled());
    tabs.SelectTab(0);
}

TEST_F(PanesFrameTest, MainTabsOverviewAndColumnWidth) {
    MainTabCtrl& tabs = p().tabView.TabCtrl();
    // The first tab has an overview tree: the radio buttons show above it.
    EXPECT_NE(tabs.OverviewTree(0), nullptr);
    EXPECT_EQ(tabs.OverviewTree(1), nullptr);
    EXPECT_TRUE(p().tabView.OverviewWnd().IsVisible());
    EXPECT_EQ(tabs.TabOffsetTop(), 75);
    // Without a record the overview tree cannot be chosen; a form's record enables it.
    EXPECT_FALSE(p().tabView.OverviewWnd().OverviewButton().IsEnabled());
    p().tabView.OverviewWnd().OverviewButton().Click();
    EXPECT_EQ(tabs.TabMode(0), 0);
    frame_->SendToNavigationView("LIB01", "000001234", 1);
    EXPECT_TRUE(p().tabView.OverviewWnd().OverviewButton().IsEnabled());
    p().tabView.OverviewWnd().OverviewButton().Click();
    EXPECT_EQ(tabs.TabMode(0), 1);
    EXPECT_EQ(tabs.GetTabWindow(), tabs.OverviewTree(0));
    // Selecting the current tab again goes back to its navigation tree.
    tabs.SelectTab(0);
    EXPECT_EQ(tabs.TabMode(0), 0);
    EXPECT_EQ(tabs.GetTabWindow(), &p().loanTree);
    tabs.SelectTab(1);
    EXPECT_FALSE(p().tabView.OverviewWnd().IsVisible());
    EXPECT_EQ(tabs.TabOffsetTop(), 25);

    // SizeX 0 with two icon-only tabs: twice the tabs' width and three borders.
    tabs.SetTreeColumnWidth(0);
    p().outer.RecalcLayout();
    EXPECT_EQ(frame_->TreeColumnWidth(), 2 * tabs.GetTabsWidth() + 3 * MainTabCtrl::kSystemBorder);
}

TEST_F(PanesFrameTest, BandsCarryOrderNumbersAndCtrl5ReachesTheFirstFixedBar) {
    EXPECT_EQ(frame_->BandOrder(p().extra), -1);
    EXPECT_EQ(frame_->BandOrder(p().fields), 0);
    EXPECT_EQ(frame_->BandOrder(p().general), 1);
    p().loanTree.SetFocus();
    Ctrl('5');
    EXPECT_EQ(Window::Focus(), p().patronField);
    // The general bar has no field and no band is numbered 2: nothing moves.
    Ctrl('6');
    Ctrl('7');
    EXPECT_EQ(Window::Focus(), p().patronField);
}

TEST_F(PanesFrameTest, FormsReachTheSplittersThroughTheFrame) {
    FrameServices& services = *frame_;
    EXPECT_TRUE(services.IsMultiViewSplitter(p().views));
    EXPECT_FALSE(services.IsMultiViewSplitter(p().outer));
    Window* edit = p().lower->Child(3001);
    ASSERT_NE(edit, nullptr);
    const std::optional<SplitterPane> pane = services.FindViewPane(p().views, *edit);
    ASSERT_TRUE(pane);
    EXPECT_EQ(pane->row, 1);
    EXPECT_EQ(pane->column, 0);
    EXPECT_FALSE(services.FindViewPane(p().views, p().loanTree));
    services.ActivateView(p().views, *p().lower);
    EXPECT_TRUE(services.HasActivePane(p().views));
    EXPECT_TRUE(FocusIn(p().lower));
}

TEST_F(PanesFrameTest, AClickMovesTheHighlight) {
    Ctrl('2');
    ASSERT_TRUE(p().views.Highlight());
    win::testing::Click(p().loanTree);
    EXPECT_FALSE(p().views.Highlight());
    EXPECT_TRUE(p().left.Highlight());
    // A click in the work area clears the left column's highlight.
    win::testing::Click(*frame_->GetLowerView());
    EXPECT_FALSE(p().left.Highlight());
}

TEST_F(PanesFrameTest, ALanguageChangeReloadsTheTreeAndTheButtons) {
    const int before = p().loanTree.textLoads;
    p().tabView.OverviewWnd().FunctionButton().SetText("stale");
    ASSERT_EQ(frame_->OnLanguageChanged(1), 1);
    EXPECT_GT(p().loanTree.textLoads, before);
    EXPECT_NE(p().tabView.OverviewWnd().FunctionButton().Text(), "stale");
    // The captions' mnemonics come along: Ctrl+Alt+O switches to the overview tree.
    ASSERT_EQ(frame_->OnLanguageChanged(0), 1);
    frame_->SendToNavigationView("LIB01", "000001234", 1);
    Ctrl('O', win::mod::Alt);
    EXPECT_EQ(p().tabView.TabCtrl().TabMode(0), 1);
}

// Both radio buttons show their whole caption inside the overview window.
TEST_F(PanesFrameTest, TheOverviewButtonIsNotCutOff) {
    FunctionOverviewWnd& wnd = p().tabView.OverviewWnd();
    ASSERT_TRUE(wnd.IsVisible());
    for (win::Button* button : {&wnd.FunctionButton(), &wnd.OverviewButton()}) {
        SCOPED_TRACE(button->Text());
        const win::Rect r = button->WindowRect();
        auto dc = button->GetClientContext();
        ASSERT_NE(dc, nullptr);
        dc->SelectFont(button->GetFont());
        EXPECT_GE(r.Width(), dc->MeasureText(button->Text()).cx + 16);
        EXPECT_LE(r.right, wnd.ClientRect().right);
        EXPECT_GE(r.left, 0);
    }
    EXPECT_LT(wnd.FunctionButton().WindowRect().right, wnd.OverviewButton().WindowRect().left);
}

// The radio buttons speak in the tab control's font; a font given later replaces it, and
// none gives the system font back.
TEST_F(PanesFrameTest, TheOverviewButtonsTakeTheFontTheViewGives) {
    FunctionOverviewWnd& wnd = p().tabView.OverviewWnd();
    const win::Font tabFont = p().tabView.TabCtrl().GetFont();
    EXPECT_EQ(wnd.FunctionButton().GetFont(), tabFont);
    EXPECT_EQ(wnd.OverviewButton().GetFont(), tabFont);
    win::Font large = tabFont;
    large.height = 20;
    large.weight = 700;
    p().tabView.SetOverviewFont(&large);
    EXPECT_EQ(wnd.FunctionButton().GetFont(), large);
    EXPECT_EQ(wnd.OverviewButton().GetFont(), large);
    // The wider captions still fit their buttons.
    const win::Rect r = wnd.FunctionButton().WindowRect();
    auto dc = wnd.FunctionButton().GetClientContext();
    ASSERT_NE(dc, nullptr);
    dc->SelectFont(large);
    EXPECT_GE(r.Width(), dc->MeasureText(wnd.FunctionButton().Text()).cx + 16);
    p().tabView.SetOverviewFont(nullptr);
    EXPECT_EQ(wnd.OverviewButton().GetFont(), win::DefaultFont());
}

TEST_F(PanesFrameTest, FrameWithPanesInBothDirections) {
    const char* dir = std::getenv("VORLA_SHELL_SNAPSHOTS");
    const std::filesystem::path out = dir != nullptr ? std::filesystem::path(dir) : dir_.path();
    p().loanTree.SelectItemById(1);
    frame_->FocusView(0);
    EXPECT_TRUE(win::SaveWindowImage(*frame_, (out / "frame-panes-ltr.png").string()));
    ASSERT_EQ(frame_->Send(win::msg::LanguageChanged, 1, 'R'), 1);
    EXPECT_TRUE(win::SaveWindowImage(*frame_, (out / "frame-panes-rtl.png").string()));
}

TEST_F(PanesFrameTest, F1OnTheFrameReadsTheHelpRecord) {
    WriteProgram("GuiSys.ini", "[Main]\nF1Help=N\n");
    std::vector<std::string> topics;
    HelpHooks hooks;
    hooks.showTopicName = [&](std::string_view topic) { topics.emplace_back(topic); };
    // A topic that no help map knows is reported with its name.
    hooks.showMessage = [&](std::string_view, std::string_view topic) { topics.emplace_back(topic); };
    SetHelpHooks(hooks);
    struct Case {
        int type;
        int id;
        std::vector<std::string> topics;
    };
    const Case cases[] = {
        {win::HelpInfo::kWindow, 0xE900, {"Main"}},
        // A menu item's help names its command, whatever the window help says.
        {win::HelpInfo::kMenuItem, shellcmd::Exit, {"EXIT"}},
        {win::HelpInfo::kMenuItem, 4711, {}},  // no such command
        {win::HelpInfo::kWindow, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        topics.clear();
        win::HelpInfo info;
        info.contextType = c.type;
        info.controlId = c.id;
        frame_->Send(win::msg::Help, 0, reinterpret_cast<win::LParam>(&info));
        EXPECT_EQ(topics, c.topics);
    }
    topics.clear();
    frame_->Send(win::msg::Help, 0, 0);  // no record: nothing, and no crash
    EXPECT_TRUE(topics.empty());
    SetHelpHooks({});
}

TEST_F(PanesFrameTest, F1OnABarNamesTheButtonUnderThePointer) {
    WriteProgram("GuiSys.ini", "[Main]\nF1Help=N\n");
    std::vector<std::string> topics;
    HelpHooks hooks;
    hooks.showTopicName = [&](std::string_view topic) { topics.emplace_back(topic); };
    SetHelpHooks(hooks);
    auto at = [](AppToolBar& bar, win::Point point) {
        win::HelpInfo info;
        info.controlId = bar.Id();
        info.mouse = bar.ClientToScreen(point);
        bar.Send(win::msg::Help, 0, reinterpret_cast<win::LParam>(&info));
    };
    auto middle = [](const win::Rect& r) {
        return win::Point{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    };
    at(p().general, middle(p().general.ButtonRect(0)));        // an ordinary button: its command
    at(p().general, {p().general.ClientRect().right - 2, 2});  // no button there: the bar
    at(p().fields, middle(p().fields.ButtonRect(0)));          // the Go button: the bar
    EXPECT_EQ(topics, (std::vector<std::string>{"EXIT", "GeneralCommandsBar", "PatronBar"}));
    SetHelpHooks({});
}

TEST_F(PanesFrameTest, TheFullSizeButtonAndMenuItemShowThePaneLayout) {
    frame_->GetMenu()->AppendPopup("&View").AppendItem(AMDIMainFrame::kPaneFullScreenCommand,
                                                       "&Full-size view");
    auto image = [&] {
        const win::Menu::Item* item = frame_->GetMenu()->FindCommand(AMDIMainFrame::kPaneFullScreenCommand);
        return item != nullptr ? std::filesystem::path(item->imagePath).filename().string() : std::string();
    };
    auto buttonImage = [&] {
        for (const ToolBarButtonRecord& r : p().extra.Records())
            if (r.commandId == AMDIMainFrame::kPaneFullScreenCommand)
                return r.bitmap;
        return std::string();
    };
    frame_->UpdateViewMenuBitmap();
    EXPECT_EQ(image(), "HalfFull.bmp");
    const char* expected[] = {"Full.bmp", "NormFull.bmp", "HalfFull.bmp"};
    for (const char* file : expected) {
        frame_->ToggleMaximizePane(0);
        EXPECT_EQ(image(), file);
        EXPECT_EQ(buttonImage(), file);
    }
    // The button keeps its place; a name that is no plain file shows Def.bmp.
    EXPECT_EQ(p().extra.ReplaceButtonImage(AMDIMainFrame::kPaneFullScreenCommand, "../Full.bmp"), 1);
    EXPECT_EQ(buttonImage(), "Def.bmp");
    EXPECT_EQ(p().extra.CommandAt(2), AMDIMainFrame::kPaneFullScreenCommand);
    EXPECT_EQ(p().extra.ReplaceButtonImage(4711, "Full.bmp"), 0);
}

// A client frame that counts one command of its own.
class OwnKeyFrame : public ProbeFrame {
  public:
    static constexpr int kOwnCommand = 34093;
    int own = 0;

  protected:
    bool OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) override {
        if (id == kOwnCommand) {
            ++own;
            return true;
        }
        return ProbeFrame::OnCommand(id, code, control, result);
    }
};

// The key a client frame registers for its own command while it is built stays with the
// frame: the session start's language and a later change build the process-wide table
// anew, and the key still reaches the command.
TEST_F(PanesFrameTest, AKeyTheClientFrameRegistersOutlivesTheLanguageChanges) {
    frame_.reset();
    auto frame = std::make_unique<OwnKeyFrame>();
    OwnKeyFrame* own = frame.get();
    ASSERT_NE(GetAccelTable(), nullptr);
    GetAccelTable()->SetCommandKey(OwnKeyFrame::kOwnCommand, "OWN_KEY", "VK_F12", true);
    frame_ = std::move(frame);
    ASSERT_TRUE(frame_->LoadFrame());
    frame_->Move({0, 0, 900, 600});
    frame_->RecalcLayout();
    for (int language : {-1, 1, 0}) {
        SCOPED_TRACE(language);
        if (language >= 0)
            ASSERT_EQ(frame_->OnLanguageChanged(language), 1);
        const int before = own->own;
        win::testing::Click(*frame_->GetLowerView());
        win::testing::PressKey(win::vk::F12, win::mod::None);
        EXPECT_EQ(own->own, before + 1);
    }
}

// The language change puts a fresh menu bar in place: its full-size item shows the
// pane layout's image again, in the normal layout and after a maximised one.
TEST_F(PanesFrameTest, ALanguageChangeKeepsThePaneLayoutImageInTheViewMenu) {
    RegisterMenuResource(100, [] {
        auto menu = std::make_unique<win::Menu>();
        AppendSharedFrameMenu(*menu);
        menu->AppendPopup("PANES").AppendItem(AMDIMainFrame::kPaneFullScreenCommand, "PANE_FULL_SCREEN");
        return menu;
    });
    auto image = [&] {
        const win::Menu::Item* item = frame_->GetMenu()->FindCommand(AMDIMainFrame::kPaneFullScreenCommand);
        return item != nullptr ? std::filesystem::path(item->imagePath).filename().string() : std::string("none");
    };
    for (bool maximised : {false, true}) {
        SCOPED_TRACE(maximised ? "maximised" : "normal");
        if (maximised)
            frame_->ToggleMaximizePane(0);
        ASSERT_EQ(frame_->OnLanguageChanged(1), 1);
        EXPECT_EQ(frame_->PaneLayout(), 0);
        EXPECT_EQ(image(), "HalfFull.bmp");
    }
    RegisterMenuResource(100, [] {
        auto menu = std::make_unique<win::Menu>();
        AppendSharedFrameMenu(*menu);
        return menu;
    });
}

TEST_F(PanesFrameTest, RightToLeftThePanesAndBarsAreMirrored) {
    auto leftOf = [](const Window& a, const Window& b) {
        return a.WindowRect().right <= b.WindowRect().left;
    };
    ASSERT_TRUE(leftOf(p().left, p().views));
    const int column = frame_->TreeColumnWidth();
    ASSERT_EQ(frame_->OnLanguageChanged(1), 1);  // a right-to-left language
    EXPECT_EQ(frame_->PaneDirection(), 'R');
    EXPECT_TRUE(leftOf(p().views, p().left)) << "the tree column stands at the right";
    EXPECT_EQ(frame_->TreeColumnWidth(), column);
    // The bars fill from the right: the Go button, then the fields leftwards.
    EXPECT_GT(p().fields.ButtonRect(0).left, p().fields.ButtonRect(1).left);
    EXPECT_GT(p().general.ButtonRect(0).left, p().general.ClientRect().Width() / 2);
    EXPECT_LE(p().patronField->WindowRect().right - p().fields.WindowRect().left,
              p().fields.ButtonRect(0).left);
    // The expand edit's button moved along with it.
    const win::Rect edit = p().itemField->WindowRect();
    const win::Rect button = p().itemField->ExpandButton()->WindowRect();
    EXPECT_GE(button.left, edit.left);
    EXPECT_LE(button.right, edit.right);
    // The keyboard still reaches every area.
    Ctrl('1');
    EXPECT_TRUE(FocusIn(&p().loanTree));
    ASSERT_EQ(frame_->OnLanguageChanged(0), 1);
    EXPECT_EQ(frame_->PaneDirection(), 'L');
    EXPECT_TRUE(leftOf(p().left, p().views));
    EXPECT_LT(p().fields.ButtonRect(0).left, p().fields.ButtonRect(1).left);
}

TEST_F(PanesFrameTest, TabsDrawTheirIconsAndShowTheirTitlesAsTips) {
    MainTabCtrl& tabs = p().tabView.TabCtrl();
    EXPECT_EQ(tabs.GetItemTip(0), "Loans");
    EXPECT_EQ(tabs.GetItemTip(1), "Returns");
    EXPECT_EQ(tabs.GetItemText(0), "") << "icon-only tabs";
    EXPECT_GE(tabs.GetItemRect(0).Width(), MainTabCtrl::kSmallIconWidth);
    // The selected tab in its tree's ground with its icon, the other in the button face.
    const win::Rect selected = tabs.GetItemRect(0);
    const win::Rect other = tabs.GetItemRect(1);
    EXPECT_EQ(win::WindowPixel(tabs, {selected.right - 5, selected.bottom - 5}),
              p().loanTree.BackgroundColor());
    EXPECT_EQ(win::WindowPixel(tabs, {other.right - 5, other.bottom - 5}), win::Rgb(212, 208, 200));
    bool icon = false;
    for (int x = selected.left; x < selected.right; ++x)
        icon = icon || win::WindowPixel(tabs, {x, (selected.top + selected.bottom) / 2 + 1}) !=
                           p().loanTree.BackgroundColor();
    EXPECT_TRUE(icon);
    // A tree with a window.dat tip takes it at a language change.
    std::ofstream(root_ / "vorlacom" / "tab" / "eng" / "window.dat", std::ios::app)
        << "\nMainTab.ToolTip.LoanTree                 Loans and renewals\n";
    ASSERT_EQ(frame_->OnLanguageChanged(0), 1);
    EXPECT_EQ(tabs.GetItemTip(0), "Loans and renewals");
    EXPECT_EQ(tabs.GetItemTip(1), "Returns");
}

}  // namespace

class SavedTabTest : public FrameFixture {};

TEST_F(SavedTabTest, ASavedTabOutOfRangeGivesTheFirst) {
    struct Case {
        const char* settings;
        int tab;
    };
    // Tabs out of range and settings that are no numbers give the defaults.
    const Case cases[] = {
        {"Selected=7\n", 0},
        {"Selected=abc\nSizeX=wide\n", 0},
        {"Selected=-1\n", 0},
        {"Selected=1\n", 1},
    };
    vorla::SetMainToolBarsMode(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        WriteProgram("GuiSys.ini", std::string("[MainTab]\n") + c.settings);
        ASSERT_TRUE(StartFrame());
        EXPECT_EQ(frame_->Panes().tabView.TabCtrl().CurrentTab(), c.tab);
        EXPECT_EQ(frame_->Panes().tabView.TabCtrl().ColumnWidthSetting(), 0);
        frame_.reset();
    }
    vorla::SetMainToolBarsMode(0);
}

TEST_F(SavedTabTest, TheGeneralBarTakesItsButtonsFromTBarBmp) {
    // The installation names an unknown command and a bitmap outside TBarBmp.
    std::string lines;
    for (auto [command, bitmap] : {std::pair{"EXIT", "Exit.bmp"}, std::pair{"NO_SUCH_COMMAND", "Exit.bmp"},
                                   std::pair{"HELP_ABOUT", "../../secret.bmp"}}) {
        std::string line = "GeneralCommandsBar";
        line.resize(31, ' ');
        line += command;
        line.resize(72, ' ');
        lines += line + bitmap + "\n";
    }
    WriteCommon("TBarBmp.dat", lines);
    vorla::SetMainToolBarsMode(1);
    ASSERT_TRUE(StartFrame());
    const CommandToolBar& bar = frame_->Panes().general;
    ASSERT_EQ(bar.Records().size(), 2u);  // the unknown command adds no button
    EXPECT_EQ(bar.ButtonCount(), 2);
    EXPECT_EQ(bar.CommandAt(0), 32768);
    EXPECT_EQ(std::filesystem::path(AppToolBar::ButtonImagePath(bar.Records()[1].bitmap)).filename(),
              "Def.bmp");
    frame_.reset();
    vorla::SetMainToolBarsMode(0);
}

TEST_F(SavedTabTest, ShellDialogsInBothDirections) {
    ASSERT_TRUE(StartFrame());
    const char* dir = std::getenv("VORLA_SHELL_SNAPSHOTS");
    const std::filesystem::path out = dir != nullptr ? std::filesystem::path(dir) : dir_.path();
    for (int language : {0, 1}) {
        ASSERT_EQ(frame_->OnLanguageChanged(language), 1);
        const std::string suffix = language == 0 ? "-ltr.png" : "-rtl.png";
        script_->OnDialog([&](vorla::win::Dialog& dialog) {
            EXPECT_TRUE(vorla::win::SaveWindowImage(dialog, (out / ("tmp-password" + suffix)).string()));
            dialog.EndDialog(vorla::win::cmd::Cancel);
        });
        std::string user;
        std::string password;
        TmpPasswordDialog password_dialog(frame_.get(), user, password);
        password_dialog.DoModal();
        script_->OnDialog([&](vorla::win::Dialog& dialog) {
            EXPECT_TRUE(vorla::win::SaveWindowImage(dialog, (out / ("text-input" + suffix)).string()));
            dialog.EndDialog(vorla::win::cmd::Cancel);
        });
        std::string name = "jsmith";
        TextInputDialog input(frame_.get(), "ProfileControl", "Please enter your profile:", name, 40);
        input.DoModal();
    }
}

// Tool-bars mode: the list boxes take the information-list look; the main tab view keeps
// its height under a locked bar; a close first brings the panes back to normal, so the
// column width saved is the usual one.
TEST_F(PanesFrameTest, ToolBarsModeLooksAndTheLayoutOnClose) {
    EXPECT_TRUE(IsInfoListStyle());
    EXPECT_TRUE(p().left.IsLocked());
    EXPECT_EQ(frame_->SavedMainTabRowHeight(), p().left.RowIdealHeight(0));

    const int width = p().outer.ColumnWidth(0);
    ASSERT_GT(width, 0);
    frame_->ToggleMaximizePane(0);
    frame_->ToggleMaximizePane(0);
    ASSERT_EQ(frame_->PaneLayout(), 2);
    frame_->CloseFrame(false);
    EXPECT_EQ(frame_->PaneLayout(), 0);
    std::string saved;
    ReadProgramGuiSysSetting("MainTab", "SizeX", "0", saved, 10, 0, 0);
    EXPECT_EQ(saved, std::to_string(width));
    frame_.reset();
    EXPECT_FALSE(IsInfoListStyle());
}

TEST_F(PanesFrameTest, OverviewRecordsFollowTheCurrentTab) {
    MainTabCtrl& tabs = p().tabView.TabCtrl();
    auto* overview = dynamic_cast<OverviewTreeCtrl*>(tabs.OverviewTree(0));
    ASSERT_NE(overview, nullptr);
    ASSERT_EQ(tabs.CurrentTab(), 0);
    frame_->SetOverviewRecord(tabs, "LIB01", 1234, 7);
    EXPECT_EQ(overview->RecordLibrary(), "LIB01");
    EXPECT_EQ(overview->RecordNumber(), 1234);
    EXPECT_TRUE(overview->IsEnabled());
    // Without a key or a record the current tree cannot be used.
    frame_->SetOverviewRecord(tabs, "", 1234, 7, 0);
    EXPECT_FALSE(overview->IsEnabled());
    frame_->SetOverviewRecord(tabs, "LIB01", 0, 0, 0);
    EXPECT_FALSE(overview->IsEnabled());
    // Tabs out of range and tabs without an overview tree are left alone.
    frame_->SetOverviewRecord(tabs, "LIB02", 1, 1, 5);
    frame_->SetOverviewRecord(tabs, "LIB02", 1, 1, 1);
    EXPECT_EQ(overview->RecordLibrary(), "LIB01");

    frame_->SetOverviewRecord(tabs, "LIB01", 99, 1);
    frame_->ClearOverviewRecords(tabs);
    EXPECT_EQ(overview->RecordLibrary(), "");
    EXPECT_EQ(overview->RecordNumber(), 0);
    EXPECT_EQ(tabs.CurrentTab(), 0);
}

namespace {

// The Customize sheet's main tab page imitates the main tab view: a sample strip with
// its icons and tabs, each tab a sample tree inside it, the main view's tab selected.
// A colour chosen from the real tree's is written per tree on OK and recolours that
// tree; a cancelled choice or the sample's own colour again writes nothing; the sample
// strip keeps none of the main strip's settings.
TEST_F(PanesFrameTest, TheMainTabPageImitatesTheMainTabsAndWritesTheChosenColoursPerTree) {
    SetCustomizeServices(nullptr);
    frame_->customizeTrees = {"LoanTree", "ReturnTree"};
    MainTabCtrl& live = p().tabView.TabCtrl();
    live.SelectTab(1);
    ASSERT_NE(WriteProgramGuiSysSetting("MainTab", "Selected", "7"), 0);
    std::string written[2];
    auto run = [&](const std::function<void(AConfigSheet&, AMainTabConfigDlg&)>& action) {
        OnMainTabPage(action);
        for (int i = 0; i < 2; ++i) {
            written[i].clear();
            ReadProgramSetting(frame_->customizeTrees[static_cast<size_t>(i)], "BkColor", "", written[i], 100, 1, 0);
        }
    };
    auto Press = [](win::Dialog& owner, int id) { dynamic_cast<win::Button&>(*owner.Item(id)).Click(); };
    auto tabsOf = [](AMainTabConfigDlg& page) { return dynamic_cast<MainTabCtrl*>(page.Item(6056)); };
    // A cancelled colour dialog changes nothing and leaves OK disabled.
    run([&](AConfigSheet& sheet, AMainTabConfigDlg& page) {
        MainTabCtrl* tabs = tabsOf(page);
        ASSERT_NE(tabs, nullptr);
        EXPECT_EQ(tabs->TabCount(), 2);
        EXPECT_EQ(tabs->TabImage(1), live.TabImage(1)) << "the main strip's icons";
        EXPECT_EQ(tabs->CurrentTab(), 1) << "the main view's tab";
        EXPECT_EQ(page.CurrentIndex(), 1);
        EXPECT_TRUE(page.Preview(1)->IsVisible());
        // The samples lie over the strip's display area, below its tabs.
        const win::Rect strip = tabs->WindowRect();
        const win::Rect sample = page.Preview(1)->WindowRect();
        EXPECT_GE(sample.top, strip.top + tabs->GetItemRect(1).bottom);
        EXPECT_LE(sample.bottom, strip.bottom);
        EXPECT_LE(sample.right, strip.right);
        script_->AnswerColorChooser(std::nullopt);
        Press(page, 6057);
        EXPECT_FALSE(sheet.Item(win::cmd::Ok)->IsEnabled());
        Press(sheet, win::cmd::Cancel);
    });
    EXPECT_EQ(written[0], "");
    EXPECT_EQ(written[1], "");
    // Colours for both trees: both written and the real trees take them.
    run([&](AConfigSheet& sheet, AMainTabConfigDlg& page) {
        const win::TreeItem root = page.Preview(0)->GetRootItem();
        EXPECT_TRUE(page.Preview(0)->IsItemBold(root));
        EXPECT_EQ(page.Preview(0)->GetItemText(page.Preview(0)->GetChildItem(root)), "Item 1");
        EXPECT_EQ(page.Preview(0)->GetFont().face, page.GetFont().face) << "the samples show in the page's font";
        script_->AnswerColorChooser(win::Rgb(200, 100, 0));
        Press(page, 6057);
        EXPECT_EQ(page.Preview(1)->CurrentColor(), win::Rgb(200, 100, 0));
        MainTabCtrl* tabs = tabsOf(page);
        tabs->SetCurSel(0);
        win::NotifyHeader header{};
        header.code = win::notify::TabSelChange;
        header.idFrom = 6056;
        header.from = tabs->Handle();
        page.SendNotify(header);
        EXPECT_EQ(page.CurrentIndex(), 0);
        EXPECT_TRUE(page.Preview(0)->IsVisible());
        EXPECT_FALSE(page.Preview(1)->IsVisible());
        script_->AnswerColorChooser(win::Rgb(1, 2, 3));
        Press(page, 6057);
        EXPECT_TRUE(sheet.Item(win::cmd::Ok)->IsEnabled());
        Press(sheet, win::cmd::Ok);
    });
    EXPECT_EQ(written[0], "001,002,003");
    EXPECT_EQ(written[1], "200,100,000");
    EXPECT_EQ(p().loanTree.BackgroundColor(), win::Rgb(1, 2, 3));
    EXPECT_EQ(p().returnTree.BackgroundColor(), win::Rgb(200, 100, 0));
    // The sample's own colour again writes nothing.
    WriteProgramSetting("LoanTree", "BkColor", "");
    live.SelectTab(0);
    run([&](AConfigSheet& sheet, AMainTabConfigDlg& page) {
        script_->AnswerColorChooser(page.Preview(0)->CurrentColor());
        Press(page, 6057);
        Press(sheet, win::cmd::Ok);
    });
    EXPECT_EQ(written[0], "");
    std::string selected;
    ReadProgramGuiSysSetting("MainTab", "Selected", "", selected, 10, 0, 0);
    EXPECT_EQ(selected, "7") << "the sample strip wrote the main strip's tab";
    EXPECT_TRUE(script_->AllUsed());
    for (const std::string& u : script_->Unexpected()) ADD_FAILURE() << u;
}

// The Customize sheet's main tab page: a changed icon-has-text is written to [MainTab]
// IconHasText and the frame rebuilds its main tabs, a changed selected-tab colour to
// [MainTab] FgColorSelected; OK with only a tree colour changed rebuilds nothing.
TEST_F(PanesFrameTest, TheMainTabPageRebuildsTheTabsWhenIconHasTextChanged) {
    SetCustomizeServices(nullptr);
    frame_->customizeTrees = {"CircTree", "ItemTree"};
    const bool before = p().tabView.TabCtrl().TabTextFlag();
    OnMainTabPage([&](AConfigSheet& sheet, AMainTabConfigDlg& page) {
        script_->AnswerColorChooser(win::Rgb(9, 9, 9));
        dynamic_cast<win::Button*>(page.Item(6057))->Click();
        dynamic_cast<win::Button*>(sheet.Item(win::cmd::Ok))->Click();
    });
    EXPECT_EQ(frame_->mainTabRebuilds, 0);
    OnMainTabPage([&](AConfigSheet& sheet, AMainTabConfigDlg& page) {
        auto* check = dynamic_cast<win::Button*>(page.Item(6061));
        ASSERT_NE(check, nullptr);
        EXPECT_FALSE(check->IsVisible());
        EXPECT_EQ(check->GetCheck(), before ? 1 : 0);  // the main tab control's value
        check->Show(true);
        check->Click();
        page.SetSelectedTextColor(win::Rgb(1, 2, 3));
        EXPECT_TRUE(sheet.Item(win::cmd::Ok)->IsEnabled());
        dynamic_cast<win::Button*>(sheet.Item(win::cmd::Ok))->Click();
    });
    EXPECT_EQ(frame_->mainTabRebuilds, 1);
    std::string written;
    ReadProgramSetting("MainTab", "IconHasText", "", written, 10, 1, 0);
    EXPECT_EQ(written, before ? "N" : "Y");
    ReadProgramSetting("MainTab", "FgColorSelected", "", written, 20, 1, 0);
    EXPECT_EQ(written, "001,002,003");
    for (const std::string& u : script_->Unexpected()) ADD_FAILURE() << u;
}

// A tree colour chosen on the main tab page while the tab shows its overview tree colours
// the tab's navigation tree as well, and the overview tree made later takes it too.
TEST_F(PanesFrameTest, ATreeColourReachesBothTreesOfTheTab) {
    SetCustomizeServices(nullptr);
    frame_->customizeTrees = {"CircTree", "ItemTree"};
    MainTabCtrl& tabs = p().tabView.TabCtrl();
    ASSERT_EQ(tabs.CurrentTab(), 0);
    frame_->SendToNavigationView("LIB01", "000001234", 1);
    p().tabView.OverviewWnd().OverviewButton().Click();
    ASSERT_EQ(tabs.TabMode(0), 1);
    ABaseSwitchTree* overview = tabs.OverviewTree(0);
    ASSERT_NE(overview, nullptr);
    OnMainTabPage([&](AConfigSheet& sheet, AMainTabConfigDlg& page) {
        script_->AnswerColorChooser(win::Rgb(9, 8, 7));
        dynamic_cast<win::Button*>(page.Item(6057))->Click();
        dynamic_cast<win::Button*>(sheet.Item(win::cmd::Ok))->Click();
    });
    EXPECT_EQ(p().loanTree.BackgroundColor(), win::Rgb(9, 8, 7));
    EXPECT_EQ(overview->BackgroundColor(), win::Rgb(9, 8, 7));
    // The other tab keeps its colour.
    EXPECT_NE(p().returnTree.BackgroundColor(), win::Rgb(9, 8, 7));
    for (const std::string& u : script_->Unexpected()) ADD_FAILURE() << u;
}

// The view and its function overview window write in the tab control's font (font.ini
// "NavigationTab"), not in the window font.
TEST_F(PanesFrameTest, TheOverviewWindowTakesTheTabControlsFont) {
    WriteCommon("font.ini",
                "NavigationTab        0000  FFFF  DejaVu Serif                   Y N N 17 DEFAULT_CHARSET\n");
    ASSERT_NE(GetFontTable(), nullptr);
    GetFontTable()->ReloadFromInstallation();
    ABaseMainTabView view;
    ASSERT_TRUE(view.CreateView(*frame_, 2990, {0, 0, 200, 300}));
    const win::Font font = view.TabCtrl().GetFont();
    EXPECT_EQ(font.face, "DejaVu Serif");
    EXPECT_EQ(view.OverviewWnd().GetFont().face, font.face);
    EXPECT_EQ(view.OverviewWnd().GetFont().height, font.height);
    EXPECT_EQ(view.OverviewWnd().FunctionButton().GetFont().face, font.face);
    EXPECT_EQ(view.GetFont().face, font.face);
    view.Destroy();
}

}  // namespace
