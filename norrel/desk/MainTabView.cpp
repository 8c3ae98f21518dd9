/*
 * Runs the tab pane in which the borrowing and lending tabs can swap their function tree for a
 * status tree, chosen by two radio buttons on a small panel. A click goes through the panel's
 * callback to the view and on to the tab control, which stores the mode per tab, shows the
 * matching tree and sets the panel from that mode; shortcut keys join the same path in the view. A
 * status tree exists as an object before it has a window, so lookups either make the window or ask
 * only for trees already made. A tab change is handled in two steps: bar texts, selection and
 * focus at once, then the choice of tree through a posted message.
 */
#include "norrel/desk/MainTabView.h"

#include <cctype>

#include "commands/HelpTopics.h"
#include "core/ClientSettings.h"
#include "core/TextTable.h"
#include "norrel/desk/InterlibraryMainFrame.h"
#include "norrel/desk/NavigationTrees.h"
#include "platform/win/Styles.h"

namespace vorla::norrel {

namespace win = vorla::win;

namespace {

// These values index entries_ directly, and the two tabs with a status tree, 0 and 1, index
// statusTrees_ as well.
constexpr int kBorrowTab = 0, kLendTab = 1, kAdminTab = 2, kSearchTab = 3;

// Doubles as the range check before entries_ is indexed: a current tab of -1 gives false here.
bool HasStatusTree(int tab) { return tab == kBorrowTab || tab == kLendTab; }

// No request selection counts as not connected.
bool Connected() {
    const RequestSelection* s = GetRequestSelection();
    return s != nullptr && s->Connected();
}

// A null parent gives null as well as one of another type, so callers need a single test.
MainTabView* ViewOf(win::Window* parent) { return dynamic_cast<MainTabView*>(parent); }

}  // namespace

// --- FunctionStatusWnd -------------------------------------------------------------------------

const win::MessageMap& FunctionStatusWnd::ClassMessageMap() {
    static const win::MessageMap map{&win::Window::ClassMessageMap(),
                                     {win::MapMessage(win::msg::Help, &FunctionStatusWnd::OnHelpMessage)}};
    return map;
}

// Help for a menu item is left to the default handling; for the window itself the topic is opened
// and 1 marks the message as handled.
win::LResult FunctionStatusWnd::OnHelpMessage(win::WParam, win::LParam l) {
    if (IsMenuItemHelp(l))
        return Default();
    OnWindowHelp("FunctionStatusWnd");
    return 1;
}

// The panel and its collapse box are made without the visible style: LayoutPanel shows the panel
// and SyncPanel shows the box in status mode. Group on the first radio button starts the group
// that the second one joins.
bool FunctionStatusWnd::CreateWnd(win::Window& parent, int id) {
    if (!Create("generic", "", win::style::Child, {}, &parent, id))
        return false;
    SetBackColor(win::Rgb(255, 255, 255));
    namespace st = win::style;
    if (!function_.Create("button", "", st::Child | st::Visible | st::Group | st::AutoRadioButton | st::TabStop,
                          {5, 15, 105, 35}, this, kFunction) ||
        !status_.Create("button", "", st::Child | st::Visible | st::AutoRadioButton | st::TabStop,
                        {110, 15, 210, 35}, this, kStatus) ||
        !collapse_.Create("button", "", st::Child | st::AutoCheckBox | st::TabStop,
                          {5, 40, 210, 60}, this, kCollapse))
        return false;
    for (win::Button* b : {&function_, &status_, &collapse_}) b->SetBackColor(win::Rgb(255, 255, 255));
    ReloadTexts();
    // Matches mode 0, which AddTreeTab gives a new tab.
    function_.SetCheck(1);
    return true;
}

// The first '[' in a caption marks the letter after it as the button's shortcut and is removed
// before display: "Sta[tus" shows as "Status" and records 'T'. If no letter follows, the bracket
// still goes but no key is recorded. Without a text table the key name itself becomes the caption.
void FunctionStatusWnd::Caption(win::Button& button, int id, const char* section, const char* control,
                                const char* key) {
    TextTable* texts = GetTextTable();
    std::string caption = texts != nullptr ? texts->GetControlText(section, control, key, "") : std::string(key);
    if (const std::size_t at = caption.find('['); at != std::string::npos) {
        // The casts to unsigned char matter: the character functions are undefined for negative
        // values, which accented letters can have in a plain char.
        if (at + 1 < caption.size() && std::isalpha(static_cast<unsigned char>(caption[at + 1])))
            keys_.emplace_back(id, static_cast<char>(std::toupper(static_cast<unsigned char>(caption[at + 1]))));
        caption.erase(at, 1);
    }
    button.SetText(caption);
}

void FunctionStatusWnd::ReloadTexts() {
    // Caption appends to the list, so letters of the former texts would otherwise still be found
    // after a reload.
    keys_.clear();
    Caption(function_, kFunction, "MainTab", "Radio", "Function");
    Caption(status_, kStatus, "MainTab", "Radio", "Status");
    Caption(collapse_, kCollapse, "StatusTree", "Btn", "Collapse");
}

// Any value other than 0 or 1 leaves both radio buttons unchecked.
void FunctionStatusWnd::SetMode(int mode) {
    function_.SetCheck(mode == 0 ? 1 : 0);
    status_.SetCheck(mode == 1 ? 1 : 0);
}

// Ignores case and returns 0 for no match, so 0 can't serve as a button id. If two captions mark
// the same letter, the first loaded wins: function, then status, then collapse.
int FunctionStatusWnd::ButtonOfKey(char key) const {
    const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(key)));
    for (const auto& [id, k] : keys_)
        if (k == upper)
            return id;
    return 0;
}

bool FunctionStatusWnd::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (id == kFunction || id == kStatus || id == kCollapse) {
        // The radio buttons are set before the callback runs; the check box has already changed
        // itself through its automatic style.
        if (id != kCollapse)
            SetMode(id == kFunction ? 0 : 1);
        if (onCommand)
            onCommand(id);
        result = 0;
        return true;
    }
    return Window::OnCommand(id, code, control, result);
}

// --- InterlibraryTabCtrl -------------------------------------------------------------------------

const win::MessageMap& InterlibraryTabCtrl::ClassMessageMap() {
    static const win::MessageMap map{&MainTabCtrl::ClassMessageMap(),
                                     {win::MapMessage(kTabShown, &InterlibraryTabCtrl::OnTabShown),
                                      win::MapMessage(win::msg::Timer, &InterlibraryTabCtrl::OnTimerMessage)}};
    return map;
}

// The status pointer already in the slot is carried over, so CreateStatusTree may come before or
// after this call. The mode starts at 0, the function tree.
void InterlibraryTabCtrl::AddTreeTab(ABaseSwitchTree& tree, const std::string& caption, int tab,
                                     bool withOverview, TreeSetup onOverviewMade) {
    AddTab(tree, caption, tab, withOverview, std::move(onOverviewMade));
    if (tab >= 0 && tab < 4)
        entries_[static_cast<std::size_t>(tab)] = {&tree, entries_[static_cast<std::size_t>(tab)].status, 0};
}

bool InterlibraryTabCtrl::CreateStatusTree(int tab, SidePageSet& pages) {
    if (!HasStatusTree(tab) || Parent() == nullptr)
        return false;
    // The tree's settings are read now; its window waits for the tab's status mode,
    // which most sessions never choose.
    auto& slot = statusTrees_[static_cast<std::size_t>(tab)];
    // A repeated call keeps the existing tree and renews just its page set and kind.
    if (!slot)
        slot = std::make_unique<StatusTree>(tab == kBorrowTab ? "BorrowStatusTree" : "LendStatusTree");
    slot->SetPageSet(&pages);
    slot->SetKind(tab == kBorrowTab ? "BORROW" : "LEND");
    entries_[static_cast<std::size_t>(tab)].status = slot.get();
    return true;
}

// Gives the tab's status tree with a window, making it on first use, or null when the tab has none
// or the window can't be made. The new tree starts hidden; ShowTreeOfTab decides when it is seen.
StatusTree* InterlibraryTabCtrl::MakeStatusTree(int tab) {
    StatusTree* tree = HasStatusTree(tab) ? entries_[static_cast<std::size_t>(tab)].status : nullptr;
    if (tree == nullptr || tree->IsWindow())
        return tree;
    // Made in its function tree's place: that tree is made first.
    ABaseSwitchTree* function = GetFunctionTree(tab);
    if (Parent() == nullptr || !tree->CreateTree(*Parent(), tab == kBorrowTab ? 2054 : 2055, {})) {
        // The tab goes on without one, as if it had none.
        entries_[static_cast<std::size_t>(tab)].status = nullptr;
        // The entry above is cleared first because it points to the object destroyed here. Later
        // calls then find null and don't try again.
        statusTrees_[static_cast<std::size_t>(tab)].reset();
        return nullptr;
    }
    tree->Show(false);
    // In the focus order where a status tree made with the function trees stood: after
    // the panel's buttons.
    if (MainTabView* view = ViewOf(Parent()); view != nullptr && view->Panel().IsWindow())
        tree->FollowInTabOrder(view->Panel());
    if (function != nullptr && function->IsWindow())
        tree->Move(function->WindowRect());
    return tree;
}

StatusTree* InterlibraryTabCtrl::GetStatusTree(int tab) {
    return MakeStatusTree(tab);
}

// Never makes a window, unlike GetStatusTree. Layout and hiding use it so that passing over both
// tabs doesn't create trees nobody has asked for.
StatusTree* InterlibraryTabCtrl::MadeStatusTree(int tab) const {
    StatusTree* tree = HasStatusTree(tab) ? entries_[static_cast<std::size_t>(tab)].status : nullptr;
    return tree != nullptr && tree->IsWindow() ? tree : nullptr;
}

// A registered tree without a window is prepared through the main frame first. That can leave it
// without one, for instance when there is no frame, so callers that need a window still test
// IsWindow.
ABaseSwitchTree* InterlibraryTabCtrl::GetFunctionTree(int tab) {
    if (tab < 0 || tab >= 4)
        return nullptr;
    ABaseSwitchTree* tree = entries_[static_cast<std::size_t>(tab)].function;
    if (tree != nullptr && !tree->IsWindow())
        PrepareTab(tab);
    return tree;
}

// In status mode this can create the status tree's window. If that fails, the function tree is
// returned instead.
ABaseSwitchTree* InterlibraryTabCtrl::ShownTree(int tab) {
    if (HasStatusTree(tab) && Mode(tab) == 1)
        if (StatusTree* status = GetStatusTree(tab))
            return status;
    return GetFunctionTree(tab);
}

void InterlibraryTabCtrl::PrepareTab(int tab) {
    if (InterlibraryMainFrame* frame = GetInterlibraryMainFrame())
        frame->PrepareTab(tab);
}

void InterlibraryTabCtrl::ShowTreeOfTab(int tab) {
    if (!HasStatusTree(tab))
        return;
    // Held by reference, because MakeStatusTree may set the status pointer to null and the test
    // further down must see that.
    Entry& e = entries_[static_cast<std::size_t>(tab)];
    // Status mode shows the status tree: its window is made now if not yet.
    if (e.mode == 1)
        MakeStatusTree(tab);
    ABaseSwitchTree* function = GetFunctionTree(tab);
    if (function == nullptr || e.status == nullptr)
        return;
    // Both trees share one rectangle and exactly one of them is shown.
    const bool status = e.mode == 1;
    e.status->Move(function->WindowRect());
    function->Show(!status);
    e.status->Show(status);
}

// Copies the tab's state to the buttons and never the other way, so it may be called at any time
// after the mode or the grouping has changed.
void InterlibraryTabCtrl::SyncPanel(int tab) {
    MainTabView* view = ViewOf(Parent());
    if (view == nullptr || !view->Panel().IsWindow())
        return;
    FunctionStatusWnd& panel = view->Panel();
    const int mode = Mode(tab);
    panel.SetMode(mode);
    panel.CollapseButton().Show(mode == 1);
    // The grouping is the tree's setting, there before its window.
    if (const StatusTree* tree =
            HasStatusTree(tab) ? entries_[static_cast<std::size_t>(tab)].status : nullptr)
        panel.CollapseButton().SetCheck(tree->Collapse() == "Y" ? 1 : 0);
}

// Acts on the current tab. Tabs without a status tree pass the mode on to the base's own switch;
// on the others a value besides 0 and 1 is ignored.
void InterlibraryTabCtrl::SetMode(int mode) {
    const int tab = CurrentTab();
    if (!HasStatusTree(tab)) {
        SetTabMode(mode);
        return;
    }
    if (mode != 0 && mode != 1)
        return;
    // Stored first, since SyncPanel, ShowTreeOfTab and ShownTree all read the mode from the entry.
    entries_[static_cast<std::size_t>(tab)].mode = mode;
    SyncPanel(tab);
    ShowTreeOfTab(tab);
    ABaseSwitchTree* tree = ShownTree(tab);
    if (tree == nullptr)
        return;
    if (mode == 1)
        static_cast<StatusTree*>(tree)->Refill();
    else
        tree->SelectItemById(-1);
    if (MainTabView* view = ViewOf(Parent()))
        view->LayoutPanel();
    tree->SetFocus();
    if (Parent() != nullptr)
        Parent()->Invalidate();
}

// Puts a tab back to its function tree without refilling or taking the focus. For a tab in the
// background, a status tree that was already made is hidden and nothing is created.
void InterlibraryTabCtrl::ResetMode(int tab) {
    if (!HasStatusTree(tab))
        return;
    entries_[static_cast<std::size_t>(tab)].mode = 0;
    if (tab == CurrentTab()) {
        ShowTreeOfTab(tab);
        SyncPanel(tab);
    } else if (StatusTree* tree = MadeStatusTree(tab)) {
        tree->Show(false);
    }
}

// Enables the fields of both bars and then writes a text pair to each, so empty strings clear the
// bar whose tab isn't in use. Bars that are null or have no window are skipped.
void InterlibraryTabCtrl::SetBarTexts(const std::string& borrowEdit, const std::string& borrowInfo,
                                      const std::string& lendEdit, const std::string& lendInfo) {
    InterlibraryMainFrame* frame = GetInterlibraryMainFrame();
    if (frame == nullptr)
        return;
    for (InterlibraryBar* bar : {frame->GetBorrowingBar(), frame->GetLendingBar()})
        if (bar != nullptr && bar->IsWindow())
            bar->EnableFields(true);
    if (InterlibraryBar* bar = frame->GetBorrowingBar(); bar != nullptr && bar->IsWindow())
        bar->SetFieldText(borrowEdit.c_str(), borrowInfo.c_str());
    if (InterlibraryBar* bar = frame->GetLendingBar(); bar != nullptr && bar->IsWindow())
        bar->SetFieldText(lendEdit.c_str(), lendInfo.c_str());
}

// The description is shown only for a set number above 0; otherwise both bars are cleared.
void InterlibraryTabCtrl::ShowBorrowingBarTexts() {
    const RequestSelection* s = GetRequestSelection();
    SetBarTexts("", s != nullptr && s->Borrowing().setNumber > 0 ? s->Borrowing().description : "", "", "");
}

void InterlibraryTabCtrl::ShowLendingBarTexts() {
    const RequestSelection* s = GetRequestSelection();
    SetBarTexts("", "", "", s != nullptr && s->Lending().setNumber > 0 ? s->Lending().description : "");
}

// Brings up what belongs to the current tab: bar texts, page and focus. It leaves the choice
// between function and status tree to OnTabShown, which runs later.
void InterlibraryTabCtrl::ActivateCurrentTab() {
    InterlibraryMainFrame* frame = GetInterlibraryMainFrame();
    const int tab = CurrentTab();
    if (frame == nullptr || tab < 0)
        return;
    frame->SetSplittersFlag(true);
    // A status tree shows only on its own tab; a tab left in status mode keeps its mode
    // and shows it again when it comes back.
    for (int other : {kBorrowTab, kLendTab})
        if (StatusTree* status = MadeStatusTree(other); status != nullptr && other != tab)
            status->Show(false);
    ABaseSwitchTree* tree = GetFunctionTree(tab);
    // The tab's own page comes with it: its tree's node, or the first one, opens again
    // (the pane shows what the last tab left there otherwise). A tab in status mode
    // shows its status tree's page when the tree is filled again.
    const bool statusMode = HasStatusTree(tab) && Mode(tab) == 1;
    // With nothing selected the given node is chosen; otherwise -1 is passed to open the present
    // selection again. On the borrowing tab that means SelectItemById(0) the first time and
    // SelectItemById(-1) on later visits.
    auto selectWhenEmpty = [tree, statusMode](int id) {
        if (tree == nullptr || !tree->IsWindow() || statusMode)
            return;
        tree->SelectItemById(tree->GetSelectedItem() == 0 ? id : -1);
    };
    switch (tab) {
    case kBorrowTab:
        ShowBorrowingBarTexts();
        selectWhenEmpty(0);
        break;
    case kLendTab:
        ShowLendingBarTexts();
        selectWhenEmpty(0);
        break;
    case kAdminTab:
        SetBarTexts("", "", "", "");
        // The first node comes from the tree's current defaults here, not the fixed 0 of the
        // borrowing and lending tabs.
        if (auto* admin = dynamic_cast<AdminTree*>(tree))
            selectWhenEmpty(admin->CurrentDefaults().first);
        break;
    case kSearchTab:
        SetBarTexts("", "", "", "");
        frame->FocusNavigationTree();
        // Returns at once, as the focus was just given to the navigation tree and the code after
        // the switch would move it to the tab's own tree.
        return;
    default: return;
    }
    if (ABaseSwitchTree* shown = ShownTree(tab); shown != nullptr && shown->IsWindow())
        shown->SetFocus();
}

// Disabling the radio buttons also stops their shortcuts, because OnFrameKey tests them before it
// acts.
void InterlibraryTabCtrl::EnableForConnection() {
    const int tab = CurrentTab();
    if (!HasStatusTree(tab))
        return;
    const bool connected = Connected();
    if (ABaseSwitchTree* tree = ShownTree(tab))
        tree->Enable(connected);
    if (MainTabView* view = ViewOf(Parent()); view != nullptr && view->Panel().IsWindow()) {
        view->Panel().Function().Enable(connected);
        view->Panel().Status().Enable(connected);
        view->Panel().CollapseButton().Enable(connected);
    }
}

void InterlibraryTabCtrl::ToggleCollapse() {
    if (StatusTree* tree = GetStatusTree(CurrentTab())) {
        tree->ToggleCollapse();
        // Sets the check box from the tree's own setting, so the two agree whether the change came
        // from a click or a key.
        SyncPanel(CurrentTab());
    }
}

// The order counts: the tab's tree and page are settled first, then enabled or disabled, and the
// panel is matched to the mode last. With no current tab just lastKind_ is updated.
void InterlibraryTabCtrl::OnTabChangedAfter() {
    const int tab = CurrentTab();
    lastKind_ = tab;
    if (tab < 0)
        return;
    ActivateCurrentTab();
    EnableForConnection();
    SyncPanel(tab);
    // The fields' update rule runs on every tab change, whichever tab the last run left.
    if (InterlibraryMainFrame* frame = GetInterlibraryMainFrame())
        frame->ApplyBarEditRules();
    // The base shows the function tree after this hook; the tab's own tree follows.
    Post(kTabShown, static_cast<win::WParam>(tab), 0);
}

// The message was posted, so the user may have moved on before it arrives. If tab 0 was posted and
// tab 1 is now current, it is dropped and the message for tab 1 does the work.
win::LResult InterlibraryTabCtrl::OnTabShown(win::WParam w, win::LParam) {
    const int tab = static_cast<int>(w);
    if (tab != CurrentTab())
        return 0;
    // The function/status panel shows exactly on the tabs with a status tree, the
    // base's function/overview panel on the tabs with an overview tree.
    if (MainTabView* view = ViewOf(Parent()))
        view->ShowOverviewArea(!HasStatusTree(tab) && HasOverviewTree(tab));
    if (HasStatusTree(tab)) {
        SyncPanel(tab);
        ShowTreeOfTab(tab);
        // This refill is what opens the status tree's page, which ActivateCurrentTab skipped for a
        // tab in status mode.
        if (Mode(tab) == 1)
            if (StatusTree* tree = GetStatusTree(tab))
                tree->Refill();
    }
    return 0;
}

win::LResult InterlibraryTabCtrl::OnTimerMessage(win::WParam w, win::LParam) {
    // Stopped before anything else, so the timer fires once.
    KillTimer(static_cast<unsigned>(w));
    if (w != kBorrowTimer && w != kLendTimer)
        return 0;
    std::string value;
    ReadProgramSetting(w == kBorrowTimer ? "BorrowStatusTree" : "LendStatusTree", "OpenByDefault", "N", value, 8, 1,
                       0);
    // A setting that is absent reads as "N" and leaves the function tree in place.
    if (value == "Y" || value == "y") {
        if (MainTabView* view = ViewOf(Parent()))
            view->Panel().SetMode(1);
        SetMode(1);
    }
    return 0;
}

// --- MainTabView ---------------------------------------------------------------------------------

const win::MessageMap& MainTabView::ClassMessageMap() {
    static const win::MessageMap map{&ABaseMainTabView::ClassMessageMap(),
                                     {win::MapMessage(win::msg::Size, &MainTabView::OnSize)}};
    return map;
}

// The view must exist before the panel, which is its child window, and the panel takes its font
// from the tab control. The callback captures this view; the panel is a member of it, so the
// callback can't outlive what it points to.
bool MainTabView::CreateTabView(win::Window& parent, int id, const win::Rect& rect) {
    if (!CreateView(parent, id, rect))
        return false;
    if (!panel_.CreateWnd(*this, kPanelId))
        return false;
    panel_.SetFont(TabCtrl().GetFont());
    panel_.onCommand = [this](int id) {
        if (id == FunctionStatusWnd::kCollapse)
            Tabs().ToggleCollapse();
        else
            SelectFunctionMode(id == FunctionStatusWnd::kFunction ? 0 : 1);
    };
    return true;
}

void MainTabView::SelectFunctionMode(int mode) { Tabs().SetMode(mode); }

void MainTabView::ShowOverviewArea(bool show) {
    ABaseMainTabView::ShowOverviewArea(show);
    // Depends on the current tab and not on the argument, which concerns the base's overview panel
    // alone.
    panelShown_ = HasStatusTree(TabCtrl().CurrentTab());
    LayoutPanel();
}

void MainTabView::RefreshOverviewTexts() {
    ABaseMainTabView::RefreshOverviewTexts();
    // The texts can be refreshed before the panel has a window, when there are no buttons to set
    // captions on.
    if (panel_.IsWindow())
        panel_.ReloadTexts();
}

// Places the panel, then the trees below it. The tab windows are repositioned before the status
// trees are moved, because each status tree copies the rectangle of its function tree.
void MainTabView::LayoutPanel() {
    if (!panel_.IsWindow() || !TabCtrl().IsWindow())
        return;
    const win::Rect c = ClientRect();
    // With a client area of 300 by 600 at the origin, the panel runs from (2, 25) to (296, 94).
    // When hidden it gets an empty rectangle.
    panel_.Move(panelShown_ ? win::Rect{c.left + 2, c.top + 25, c.right - 4, c.top + 94} : win::Rect{});
    panel_.Show(panelShown_);
    if (panelShown_) {
        TabCtrl().SetTabOffset(2, InterlibraryTabCtrl::kPanelOrigin);
        TabCtrl().RepositionTabWindows();
        // Keeps the panel above the tab windows that were just repositioned.
        panel_.BringToTop();
    }
    const int tab = TabCtrl().CurrentTab();
    // The made status tree is tested first, so GetFunctionTree, which may prepare a tab, isn't
    // called for a tab that has none.
    for (int t : {kBorrowTab, kLendTab})
        if (StatusTree* tree = Tabs().MadeStatusTree(t);
            tree != nullptr && Tabs().GetFunctionTree(t) != nullptr)
            tree->Move(Tabs().GetFunctionTree(t)->WindowRect());
    (void)tab;
}

win::LResult MainTabView::OnSize(win::WParam, win::LParam) {
    const win::LResult r = Default();
    // The base's layout first: the tab control takes the view's new size.
    Relayout();
    LayoutPanel();
    return r;
}

// Returns 1 when the panel has taken the key. OnFrameKey gives 0 even after a mode change, so the
// result is worked out from the mode before and after and from the button. The function key counts
// as taken even if that mode was already on; the collapse key in function mode, where its box is
// hidden, goes on to the base.
int MainTabView::SelectFunction(char32_t character) {
    // Characters of 128 and above would be cut to another value by the cast to char and could
    // match a wrong key.
    if (character < 128 && panel_.IsWindow() && panel_.IsVisible() &&
        panel_.ButtonOfKey(static_cast<char>(character)) != 0) {
        const int before = Tabs().Mode(TabCtrl().CurrentTab());
        const bool collapse = OnFrameKey(static_cast<char>(character)) == 1;
        if (collapse || Tabs().Mode(TabCtrl().CurrentTab()) != before ||
            panel_.ButtonOfKey(static_cast<char>(character)) != FunctionStatusWnd::kCollapse)
            return 1;
    }
    return ABaseMainTabView::SelectFunction(character);
}

// Returns 1 only when the collapse box was toggled; 0 covers both an unused key and a change of
// mode. Nothing happens unless the panel is visible and enabled, both radio buttons are enabled
// and the tab has a status tree.
int MainTabView::OnFrameKey(char key) {
    if (!panel_.IsWindow() || !panel_.IsEnabled() || !panel_.IsVisible() || !panel_.Function().IsEnabled() ||
        !panel_.Status().IsEnabled() || !HasStatusTree(TabCtrl().CurrentTab()))
        return 0;
    const int id = panel_.ButtonOfKey(key);
    if (id == 0)
        return 0;
    if (id == FunctionStatusWnd::kCollapse) {
        if (!panel_.CollapseButton().IsEnabled() || !panel_.CollapseButton().IsVisible())
            return 0;
        // A key doesn't click the button, so the check is flipped by hand before the tree follows.
        panel_.CollapseButton().SetCheck(panel_.CollapseButton().GetCheck() ? 0 : 1);
        Tabs().ToggleCollapse();
        return 1;
    }
    panel_.SetMode(id == FunctionStatusWnd::kFunction ? 0 : 1);
    SelectFunctionMode(id == FunctionStatusWnd::kFunction ? 0 : 1);
    // The chosen tree must be seen: a maximised view gives the column back.
    if (InterlibraryMainFrame* frame = GetInterlibraryMainFrame()) {
        frame->RestorePaneSizes();
        frame->SetSplittersFlag(true);
    }
    if (ABaseSwitchTree* tree = Tabs().ShownTree(TabCtrl().CurrentTab())) {
        // With nothing selected the first node is opened, so the focus lands on a tree with a
        // current item.
        if (tree->GetSelectedItem() == 0)
            tree->SelectItemById(0);
        tree->SetFocus();
        tree->Invalidate();
    }
    Invalidate();
    return 0;
}

}  // namespace vorla::norrel
