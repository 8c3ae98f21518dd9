// The frame's panes in main tool-bars mode: the splitters the client hands over, the
// pane highlight, maximising a view, and the keyboard that reaches every area:
// Ctrl+digit, Ctrl+Tab and Ctrl+Alt+Tab through the areas, Tab between tool-bar
// fields, Ctrl+Alt with a mnemonic for the navigation tree.
#include <algorithm>

#include "core/ClientUtilities.h"
#include "core/LanguageList.h"
#include "core/SessionValues.h"
#include "forms/ABaseFormView.h"
#include "forms/TransLogWindow.h"
#include "platform/win/Controls.h"
#include "platform/win/Keys.h"
#include "shell/AMDIMainFrame.h"
#include "shell/AppToolBar.h"
#include "shell/MainTabView.h"
#include "shell/NavigateTree.h"
#include "shell/OverviewTree.h"
#include "shell/Splitters.h"
#include "shell/SwitchTree.h"
#include "platform/win/FormsSupport.h"

namespace win = vorla::win;

namespace {

// Builds the work area from nested splitters and moves the focus and the highlight between its
// parts. The outer splitter holds the left column of tabs and, beside it, the splitter of the
// upper and lower views; SetPanes stores the pointers that the other methods test for null before
// use. paneLayout_ steps through 0 (normal), 1 (one view over the other) and 2 (the tree column
// shrunk too), with the normal sizes kept aside for the way back. HandlePaneKeys turns keys into
// calls of the Focus methods, whose result 0 means that nothing took the focus and the key may go
// on. The order in which tool-bar controls are registered is also their order in the Tab and
// Ctrl+Tab cycles.
constexpr int kMaximizedRow = 1000;

bool IsFocusable(win::Window& control) {
    if (!control.IsWindow() || !control.IsVisible() || !control.IsEnabled()) {
        return false;
    }
    // A read-only edit field is passed over although it is visible and enabled, since nothing can
    // be typed into it.
    if (auto* edit = dynamic_cast<win::Edit*>(&control)) {
        return !edit->IsReadOnly();
    }
    return true;
}

// Removes spaces only, not tabs or line ends. The result points into the caller's text and must
// not outlive it.
std::string_view TrimmedView(std::string_view text) {
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    return text;
}

}  // namespace

void AMDIMainFrame::SetPanes(TreeSplitter* outer, TreeSplitter* left, MultiViewSplitter* views,
                             win::Window* mainTabPane, std::function<ABaseSwitchTree*()> currentTree) {
    // The pointers are stored without ownership and before the calls below, because
    // ArrangeForDirection works on these members.
    outerSplitter_ = outer;
    leftSplitter_ = left;
    viewSplitter_ = views;
    mainTabPane_ = mainTabPane;
    currentTree_ = std::move(currentTree);
    // The main tab view keeps the height it came with; only the cataloguing client lets
    // the user drag the bar below it.
    savedMainTabRowHeight_ = 1000;
    if (leftSplitter_ != nullptr && leftSplitter_->IsWindow()) {
        // Laid out or not yet, the row's wanted height is the one it came with.
        savedMainTabRowHeight_ = leftSplitter_->RowHeight(0) > 0 ? leftSplitter_->RowHeight(0)
                                                                  : leftSplitter_->RowIdealHeight(0);
        if (programKind_ != kProgramCataloguing) {
            leftSplitter_->SetLock(true);
        }
    }
    // Without a language list the direction is left as it was.
    if (LanguageList* languages = GetLanguageList()) {
        ArrangeForDirection(languages->GetCurrentDirection());
    }
    UpdateViewMenuBitmap();
}

// Builds the window tree from the outside in, since each splitter is the parent of the next panes,
// and then hands the result to SetPanes. The caller must check the result: a false return means
// that SetPanes was not reached.
bool AMDIMainFrame::CreateDeskPanes(const DeskPanes& panes) {
    using win::Splitter;
    TreeSplitter& outer = *panes.outer;
    TreeSplitter& left = *panes.left;
    MultiViewSplitter& views = *panes.views;
    if (!outer.CreateStatic(*this, 1, 2, 0xE800, ClientRect()))
        return false;
    // The views take the right column and the tabs the left one, each split into two rows. If
    // either fails, the outer splitter is destroyed so that no half-built one remains in the
    // frame.
    if (!views.CreateStatic(outer, 2, 1, Splitter::IdFromRowCol(0, 1), {}) ||
        !left.CreateStatic(outer, 2, 1, Splitter::IdFromRowCol(0, 0), {})) {
        outer.Destroy();
        return false;
    }
    const MultiViewSplitter::ViewMaker emptyView = [](win::Window& parent, int id,
                                                      const win::Rect& rect) -> std::unique_ptr<win::Window> {
        auto view = std::make_unique<AGenView>();
        // Null tells the splitter that no window was made; the unfinished view is released on
        // return.
        if (!view->CreateView(parent, id, rect))
            return nullptr;
        return view;
    };
    // One empty view for each row, so both rows have something to show before a page brings its
    // own views. The numbers returned are passed to the page sets below.
    const int emptyUpper = views.AddView(0, 0, emptyView, 0, 0);
    const int emptyLower = views.AddView(1, 0, emptyView, 200, 0);
    if (emptyUpper < 0 || emptyLower < 0)
        return false;
    for (TreePageSet* pages : panes.pages) {
        // The page sets share the one views splitter and begin with the same two empty views.
        pages->SetSplitter(&views);
        pages->SetCurrentViews(views.GetView(emptyUpper), views.GetView(emptyLower));
        pages->SetEmptyViews(emptyUpper, emptyLower);
    }
    const win::Rect tabRect{0, 0, 200, 300};
    // A client's makeTabView replaces the plain CreateView. panes.tabView is used afterwards in
    // both cases, so it must be valid then too.
    const bool tabViewMade = panes.makeTabView ? panes.makeTabView(left, Splitter::IdFromRowCol(0, 0), tabRect)
                                               : panes.tabView->CreateView(left, Splitter::IdFromRowCol(0, 0), tabRect);
    if (!tabViewMade ||
        !panes.lowerTabPane->CreateView(left, Splitter::IdFromRowCol(1, 0), {}))
        return false;
    // This has to precede SetPanes, which reads the height of row 0 from the splitter and falls
    // back on the wanted height, here 1000, when no layout has been done.
    left.SetRowInfo(0, 1000, 10);
    outer.SetColumnInfo(0, panes.leftWidth, 0);
    views.SetRowInfo(0, 0, 0);
    outer.SetHighlightPanes(&left, nullptr);
    left.SetHighlightPanes(panes.tabView, panes.lowerTabPane);
    SetPanes(&outer, &left, &views, panes.tabView, panes.currentTree);
    SetClient(&outer);
    RecalcLayout();
    // The outer splitter goes first: its layout sets the areas that the two inner splitters then
    // divide.
    outer.RecalcLayout();
    left.RecalcLayout();
    views.RecalcLayout();
    return true;
}

void AMDIMainFrame::ArrangeForDirection(char direction) {
    // Any letter other than 'R' counts as left to right. The method sets or removes the style in
    // full, so calling it again with the same direction changes nothing.
    const bool rtl = direction == 'R';
    paneDirection_ = rtl ? 'R' : 'L';
    constexpr std::uint32_t kRtl = win::style::ExRtlReading;
    // The frame reads as its language does: its menu bar and menus follow it.
    rtl ? ModifyStyleEx(0, kRtl) : ModifyStyleEx(kRtl, 0);
    for (const auto& [bar, order] : bands_) {
        if (bar != nullptr && bar->IsWindow()) {
            rtl ? bar->ModifyStyleEx(0, kRtl) : bar->ModifyStyleEx(kRtl, 0);
            bar->ResizeFields();
        }
    }
    // The tool bar made from the command definitions (the administration client's) too.
    if (definitionBar_ != nullptr && definitionBar_->IsWindow())
        rtl ? definitionBar_->ModifyStyleEx(0, kRtl) : definitionBar_->ModifyStyleEx(kRtl, 0);
    // A bar beside another changes its end of the row.
    RecalcLayout();
    // The cast gives null both for a missing pane and for one of another type, so this also works
    // before SetPanes.
    if (auto* view = dynamic_cast<ABaseMainTabView*>(mainTabPane_);
        view != nullptr && view->TabCtrl().IsWindow()) {
        MainTabCtrl& tabs = view->TabCtrl();
        rtl ? tabs.ModifyStyleEx(0, kRtl) : tabs.ModifyStyleEx(kRtl, 0);
        tabs.Invalidate();
    }
    // The three splitters have different types, hence the list of base pointers. Each is laid out
    // again because mirroring changes where its panes stand.
    for (win::Splitter* s :
         std::initializer_list<win::Splitter*>{outerSplitter_, leftSplitter_, viewSplitter_}) {
        if (s != nullptr && s->IsWindow()) {
            s->SetMirrored(rtl);
            s->RecalcLayout();
        }
    }
}

win::Window* AMDIMainFrame::GetUpperView() const {
    return viewSplitter_ != nullptr ? viewSplitter_->GetPaneView(0, 0) : nullptr;
}

win::Window* AMDIMainFrame::GetLowerView() const {
    // The row count is tested first, so a splitter with a single row is not asked for a second
    // one.
    return viewSplitter_ != nullptr && viewSplitter_->RowCount() > 1 ? viewSplitter_->GetPaneView(1, 0)
                                                                     : nullptr;
}

// Answers 1 only when both views exist and neither form refuses to close. The upper view is asked
// first, and its refusal keeps the lower one from being asked. A view that is not an ABaseFormView
// cannot refuse.
int AMDIMainFrame::HasBothViews() {
    // A frame without a work area has nothing that could refuse.
    if (viewSplitter_ == nullptr) {
        return 1;
    }
    win::Window* upper = GetUpperView();
    win::Window* lower = GetLowerView();
    if (upper == nullptr || lower == nullptr) {
        return 0;
    }
    for (win::Window* view : {upper, lower}) {
        if (auto* form = dynamic_cast<ABaseFormView*>(view); form != nullptr && form->CanClose() == 0) {
            return 0;
        }
    }
    return 1;
}

int AMDIMainFrame::ActivateViewPane(bool show, int pane) {
    if (vorla::GetMainToolBarsMode() == 0 || viewSplitter_ == nullptr) {
        return 0;
    }
    // With pane -1, or when show is false, only the highlight changes and the active pane stays.
    if (show && pane != -1) {
        if (outerSplitter_ != nullptr) {
            // The work area is made active in the outer splitter before the row is chosen inside
            // it.
            outerSplitter_->SetActivePane(0, 1, nullptr);
        }
        viewSplitter_->SetActivePane(pane, 0, nullptr);
    }
    viewSplitter_->SetHighlight(show);
    viewSplitter_->RedrawSplitBars();
    return 1;
}

// Sets the highlight on the tree's side only and leaves the views' splitter alone;
// SetPaneHighlight covers both sides.
void AMDIMainFrame::SetSplittersFlag(bool on) {
    if (vorla::GetMainToolBarsMode() == 0) {
        return;
    }
    for (TreeSplitter* s : {outerSplitter_, leftSplitter_}) {
        if (s != nullptr) {
            s->SetHighlight(on);
            s->RedrawSplitBars();
        }
    }
}

// Unlike SetSplittersFlag this does not ask for the tool-bars mode, and it redraws the bars even
// when the flags stay the same.
int AMDIMainFrame::SetPaneHighlight(bool tree, bool view) {
    for (TreeSplitter* s : {outerSplitter_, leftSplitter_}) {
        if (s != nullptr) {
            s->SetHighlight(tree);
            s->RedrawSplitBars();
        }
    }
    if (viewSplitter_ != nullptr) {
        viewSplitter_->SetHighlight(view);
        viewSplitter_->RedrawSplitBars();
    }
    return 1;
}

void AMDIMainFrame::ActivateNavigationPane() {
    if (outerSplitter_ != nullptr && outerSplitter_->GetPane(0, 0) != nullptr) {
        outerSplitter_->SetActivePane(0, 0, nullptr);
    }
    SetSplittersFlag(true);
}

int AMDIMainFrame::ViewMenuBitmap() const {
    // The cases must match those of PaneLayoutImage, as both describe the same layout: 0 gives
    // 176, 1 gives 175 and the rest 177.
    return paneLayout_ == 0 ? 176 : paneLayout_ == 1 ? 175 : 177;
}

std::string AMDIMainFrame::PaneLayoutImage(int layout) {
    return layout == 0 ? "HalfFull.bmp" : layout == 1 ? "Full.bmp" : "NormFull.bmp";
}

// Has to run after each change of paneLayout_ and after a new menu bar is set, because the picture
// is not kept in step by itself.
void AMDIMainFrame::UpdateViewMenuBitmap() {
    const std::string image = PaneLayoutImage(paneLayout_);
    for (const auto& [bar, order] : bands_) {
        if (bar != nullptr && bar->ReplaceButtonImage(kPaneFullScreenCommand, image) != 0) {
            break;  // the first bar with the button
        }
    }
    // The menu item gets its picture whether or not a bar had the button.
    if (win::Menu* menu = GetMenu()) {
        menu->SetItemImage(kPaneFullScreenCommand, AppToolBar::ButtonImagePath(image));
    }
}

// Each call goes one step further: from 0 to 1 the chosen view takes the height, from 1 to 2 the
// tree column shrinks as well, and from 2 the normal sizes return. With fewer than two rows there
// is nothing to maximise.
void AMDIMainFrame::ToggleMaximizePane(int pane) {
    if (outerSplitter_ == nullptr || viewSplitter_ == nullptr || viewSplitter_->RowCount() < 2) {
        return;
    }
    if (paneLayout_ == 2) {
        RestorePaneSizes();
        return;
    }
    // The normal sizes are saved once, on leaving the normal layout: the second step
    // starts from the maximised sizes and must not overwrite them.
    if (paneLayout_ == 0) {
        savedColumnWidth_ = outerSplitter_->ColumnWidth(0);
        savedRowHeight_ = viewSplitter_->RowHeight(0);
    }
    // Only the upper row's height is set and the lower row gets what remains. Pane 0 therefore
    // asks for 1000 above, while pane 1 shrinks the upper row to 1.
    viewSplitter_->SetRowInfo(0, pane == 0 ? kMaximizedRow : 1, 0);
    viewSplitter_->SetMaximized(true);
    // paneLayout_ still holds the old step here, so 1 means that the second step is being taken.
    // The lock keeps the user from dragging the shrunken column open.
    if (paneLayout_ == 1) {
        outerSplitter_->SetColumnInfo(0, 1, 0);
        outerSplitter_->SetLock(true);
    }
    // Raised only after the tests above, which depend on the previous value.
    paneLayout_ += 1;
    outerSplitter_->RecalcLayout();
    viewSplitter_->RecalcLayout();
    if (win::Window* view = pane == 0 ? GetUpperView() : GetLowerView()) {
        viewSplitter_->ActivateView(*view);
    }
    UpdateViewMenuBitmap();
}

// Ends either maximised step at once. At layout 0 it does nothing, because no sizes need to be put
// back and the saved ones may be out of date.
void AMDIMainFrame::RestorePaneSizes() {
    if (vorla::GetMainToolBarsMode() == 0 || paneLayout_ == 0 || outerSplitter_ == nullptr ||
        viewSplitter_ == nullptr) {
        return;
    }
    // Reset before UpdateViewMenuBitmap below, which chooses its picture from this value.
    paneLayout_ = 0;
    outerSplitter_->SetColumnInfo(0, savedColumnWidth_, 0);
    outerSplitter_->SetLock(false);
    viewSplitter_->SetRowInfo(0, savedRowHeight_, 0);
    viewSplitter_->SetMaximized(false);
    outerSplitter_->RecalcLayout();
    viewSplitter_->RecalcLayout();
    win::SplitterPanePos active;
    // The view that was active is activated again once its pane has its normal size.
    if (win::Window* view = viewSplitter_->GetActivePane(&active)) {
        viewSplitter_->ActivateView(*view);
    }
    UpdateViewMenuBitmap();
}

void AMDIMainFrame::RegisterToolBarControl(win::Window& control) {
    if (vorla::GetMainToolBarsMode() == 0) {
        return;
    }
    // Only the pointer is kept. The control must live as long as it is in this list, since the
    // focus methods use it without a null test.
    toolBarControls_.push_back(&control);
}

int AMDIMainFrame::FocusNavigationTree() {
    // In layout 2 the tree column is only 1 wide, so the tree is not offered the focus.
    if (paneLayout_ == 2 || mainTabPane_ == nullptr || !currentTree_) {
        return 0;
    }
    ABaseSwitchTree* tree = currentTree_();
    if (tree == nullptr || !tree->IsWindow()) {
        return 0;
    }
    // The views lose their highlight and are told about the change first; the tree gets the focus
    // last, when the highlight already shows where it is.
    ActivateViewPane(false, -1);
    if (viewSplitter_ != nullptr) {
        viewSplitter_->SendToDescendants(shellmsg::kPaneFocusChanged, 0, 0);
    }
    Send(shellmsg::kPaneTookFocus, 0, 0);
    SetSplittersFlag(true);
    tree->SetFocus();
    return 1;
}

int AMDIMainFrame::FocusView(int pane) {
    if (viewSplitter_ == nullptr || viewSplitter_->RowCount() < 2) {
        return 0;
    }
    win::Window* view = pane == 0 ? GetUpperView() : GetLowerView();
    if (view == nullptr) {
        return 0;
    }
    // A maximised layout leaves the other row with a height of about 1. After maximising the lower
    // view, FocusView(0) therefore returns 0 instead of moving into a row nobody can see.
    if (paneLayout_ != 0 && viewSplitter_->RowHeight(pane) <= 1) {
        return 0;
    }
    // Only the move to the lower view sends these two messages, the first to the views and the
    // second, with the view's handle, to the frame.
    if (pane == 1) {
        viewSplitter_->SendToDescendants(shellmsg::kPaneFocusChanged, 0, 0);
    }
    if (outerSplitter_ != nullptr) {
        outerSplitter_->SetActivePane(0, 1, nullptr);
    }
    // The tree's highlight goes before the view's is set, so the two are not shown together.
    SetSplittersFlag(false);
    ActivateViewPane(true, pane);
    if (pane == 1) {
        Send(shellmsg::kPaneTookFocus, 1, static_cast<win::LParam>(view->Handle()));
    }
    return 1;
}

// Tries the controls from index on in one direction, without wrapping round. An index of -1 or n
// skips the loop and gives 0, which the callers use to notice the end of the row.
int AMDIMainFrame::FocusToolBarControl(int index, bool backwards) {
    const int n = static_cast<int>(toolBarControls_.size());
    if (n == 0) {
        return 0;
    }
    for (int i = index; i >= 0 && i < n; i += backwards ? -1 : 1) {
        win::Window& control = *toolBarControls_[static_cast<size_t>(i)];
        if (!IsFocusable(control)) {
            continue;
        }
        // The highlight moves only once a control that can take the focus is found, so a failed
        // search changes nothing.
        SetPaneHighlight(false, false);
        if (viewSplitter_ != nullptr) {
            viewSplitter_->SendToDescendants(shellmsg::kPaneFocusChanged, 0, 0);
        }
        control.SetFocus();
        return 1;
    }
    return 0;
}

int AMDIMainFrame::FocusNextToolBarControl() {
    win::Window* focus = win::Window::Focus();
    const auto it = std::find(toolBarControls_.begin(), toolBarControls_.end(), focus);
    // Outside the registered controls the answer is 0, so an ordinary Tab in a form goes on to its
    // usual handling.
    if (focus == nullptr || it == toolBarControls_.end()) {
        return 0;
    }
    const int at = static_cast<int>(it - toolBarControls_.begin());
    // With three controls and the focus on the last, the first call gets index 3 and fails, and
    // the second starts again at 0. That round includes the current control, so if no other can
    // take the focus it simply keeps it.
    if (FocusToolBarControl(at + 1, false) != 0) {
        return 1;
    }
    return FocusToolBarControl(0, false);
}

int AMDIMainFrame::FocusPreviousToolBarControl() {
    win::Window* focus = win::Window::Focus();
    const auto it = std::find(toolBarControls_.begin(), toolBarControls_.end(), focus);
    if (focus == nullptr || it == toolBarControls_.end()) {
        return 0;
    }
    const int at = static_cast<int>(it - toolBarControls_.begin());
    // The mirror of the forward way: from control 0 the first call gets -1 and fails, and the
    // second starts at the last control.
    if (FocusToolBarControl(at - 1, true) != 0) {
        return 1;
    }
    return FocusToolBarControl(static_cast<int>(toolBarControls_.size()) - 1, true);
}

// The areas of the Ctrl+Tab cycle: the tool-bar controls 0..n-1, then the navigation
// tree (n), the client's pane (n + 1), the upper (n + 2) and the lower view (n + 3).
int AMDIMainFrame::AreaOfFocus() {
    const int n = static_cast<int>(toolBarControls_.size());
    win::Window* focus = win::Window::Focus();
    for (int i = 0; i < n; ++i) {
        if (toolBarControls_[static_cast<size_t>(i)] == focus) {
            return i;
        }
    }
    // A view that holds the focus counts even when the outer splitter does not report
    // the work area as active.
    if (win::HoldsFocus(GetLowerView())) {
        return n + 3;
    }
    if (win::HoldsFocus(GetUpperView())) {
        return n + 2;
    }
    // The client's pane stands below the tabs, inside the main tab view's column.
    if (win::HoldsFocus(GetClientLowerPane())) {
        return n + 1;
    }
    // Tested after the client's pane, which stands in the same column and would otherwise be
    // counted as the tree.
    if (win::HoldsFocus(mainTabPane_) || (currentTree_ && win::HoldsFocus(currentTree_()))) {
        return n;
    }
    win::SplitterPanePos active;
    if (outerSplitter_ != nullptr && outerSplitter_->GetActivePane(&active) != nullptr) {
        // A last resort that knows only the column: the left one counts as the tree, the right one
        // as the upper view.
        return active.column == 0 ? n : n + 2;
    }
    // No area is known; FocusArea then picks the starting point itself.
    return -1;
}

bool AMDIMainFrame::FocusAreaAt(int area) {
    const int n = static_cast<int>(toolBarControls_.size());
    if (area < n) {
        win::Window& control = *toolBarControls_[static_cast<size_t>(area)];
        // FocusToolBarControl would move on to a later control, so this one is tested beforehand
        // and the focus is compared afterwards. That way one step of the cycle stands for exactly
        // one area.
        return IsFocusable(control) && FocusToolBarControl(area, false) != 0 &&
               win::Window::Focus() == &control;
    }
    switch (area - n) {
        case 0:
            return FocusNavigationTree() != 0;
        case 1:
            return FocusClientPane() != 0;
        case 2:
            return FocusView(0) != 0;
        default:
            return FocusView(1) != 0;
    }
}

// Moves step areas round the cycle, 1 forwards or -1 backwards, and passes over areas that refuse
// the focus. The highlight is cleared even when no area accepts.
int AMDIMainFrame::FocusArea(int step) {
    if (outerSplitter_ == nullptr || leftSplitter_ == nullptr || viewSplitter_ == nullptr ||
        mainTabPane_ == nullptr) {
        return 0;
    }
    SetPaneHighlight(false, false);
    // The four are the tree, the client's pane and the two views, numbered after the tool-bar
    // controls as in AreaOfFocus.
    const int total = static_cast<int>(toolBarControls_.size()) + 4;
    int area = AreaOfFocus();
    if (area < 0) {
        // The start is chosen so that the first step lands on an end of the cycle: with six areas,
        // forwards from 5 gives 0 and backwards from 0 gives 5.
        area = step > 0 ? total - 1 : 0;
    }
    // One round at most: when no area can take the focus, the cycle stops.
    for (int tries = 0; tries < total; ++tries) {
        // Adding the total keeps the sum from going negative, since the remainder of -1 in C++
        // would be -1. With six areas, 0 - 1 + 6 gives 5.
        area = (area + step + total) % total;
        if (FocusAreaAt(area)) {
            return 1;
        }
    }
    return 0;
}

int AMDIMainFrame::FocusNextArea() {
    // The hook gets the focused window first and can take the key for a move of its own; only a 0
    // from it starts the frame's cycle.
    if (OnNextPaneKey(win::Window::Focus()) != 0) {
        return 1;
    }
    return FocusArea(1);
}

int AMDIMainFrame::FocusPreviousArea() {
    if (OnPreviousPaneKey(win::Window::Focus()) != 0) {
        return 1;
    }
    return FocusArea(-1);
}

int AMDIMainFrame::OnDigitShortcut(unsigned key, bool shift) {
    switch (key) {
        case '1':
            return FocusNavigationTree();
        case '2':
            // With Shift only the client's view is tried. Without it the upper view stands in when
            // the client has none to offer.
            if (shift) {
                return FocusClientView(true);
            }
            return FocusClientView(false) != 0 ? 1 : FocusView(0);
        case '3':
            return FocusView(1);
        case '4':
            return FocusClientPane();
        case '5':
        case '6':
        case '7':
            // The character becomes its number, so '5' is passed on as 5 and FocusToolBarBand
            // takes it as the first band.
            return FocusToolBarBand(static_cast<int>(key - '0'));
        default:
            return 0;
    }
}

int AMDIMainFrame::NavigationTreeKey(unsigned key) {
    // The tree is fetched anew for each key, because the current one can change with the tab.
    if (!currentTree_) {
        return 0;
    }
    ABaseSwitchTree* tree = currentTree_();
    if (tree == nullptr || !tree->IsWindow()) {
        return 0;
    }
    const unsigned upper = key >= 'a' && key <= 'z' ? key - 'a' + 'A' : key;
    return tree->SelectByMnemonic(static_cast<char32_t>(upper));
}

// Called from PreTranslateMessage after the accelerators: true when the key was taken.
bool AMDIMainFrame::HandlePaneKeys(const win::Message& message) {
    // With Alt held the keys come as system keys.
    if (vorla::GetMainToolBarsMode() == 0 ||
        (message.id != win::msg::KeyDown && message.id != win::msg::SysKeyDown)) {
        return false;
    }
    const unsigned key = static_cast<unsigned>(message.wParam);
    // A negative state means that the key is held down, as Windows reports this in the highest
    // bit.
    const bool ctrl = win::GetKeyState(win::vk::Control) < 0;
    const bool alt = win::GetKeyState(win::vk::Menu) < 0;
    const bool shift = win::GetKeyState(win::vk::Shift) < 0;
    // Enter in a tool-bar field is the field's entry (a scanner ends each code with it).
    if (key == win::vk::Return && !ctrl && !alt && message.id == win::msg::KeyDown) {
        win::Window* focus = win::Window::Focus();
        if (focus != nullptr && std::find(toolBarControls_.begin(), toolBarControls_.end(), focus) !=
                                    toolBarControls_.end()) {
            OnToolBarEnter();
            return true;
        }
        // Enter outside the registered fields is left to the window that has the focus.
        return false;
    }
    if (key == win::vk::Tab) {
        // Both keys are tested before Ctrl alone, which would otherwise catch this case and go
        // forwards.
        if (ctrl && alt) {
            return FocusPreviousArea() != 0;
        }
        if (ctrl) {
            return FocusNextArea() != 0;
        }
        // Shift+Tab goes back the way Tab came (to the bar's field before).
        return shift ? FocusPreviousToolBarControl() != 0 : FocusNextToolBarControl() != 0;
    }
    if (ctrl && alt) {
        const unsigned upper = key >= 'a' && key <= 'z' ? key - 'a' + 'A' : key;
        // The functions of the main tab view come first; the tree sees the letter only when none
        // of them took it.
        if (auto* tabView = dynamic_cast<ABaseMainTabView*>(mainTabPane_);
            tabView != nullptr && tabView->SelectFunction(static_cast<char32_t>(upper)) != 0) {
            return true;
        }
        return NavigationTreeKey(key) != 0;
    }
    if (ctrl && key >= '1' && key <= '9') {
        // 8 and 9 pass the range test but have no area, so they come back as 0 and the key goes
        // on.
        return OnDigitShortcut(key, shift && key == '2') != 0;
    }
    return false;
}

void AMDIMainFrame::SetTreeColumnWidth(int width) {
    // In layout 2 the column is shrunk and locked, and a new width would open it again while the
    // layout still counts as maximised.
    if (outerSplitter_ == nullptr || width <= 0 || paneLayout_ == 2) {
        return;
    }
    outerSplitter_->SetColumnInfo(0, width, 0);
    outerSplitter_->RecalcLayout();
}

int AMDIMainFrame::TreeColumnWidth() const {
    if (outerSplitter_ == nullptr || !outerSplitter_->IsWindow()) {
        return 0;
    }
    // While maximised the saved normal width is given. With 260 saved and the column shrunk to 1
    // the answer is 260, so a caller does not mistake the shrunken column for the user's choice.
    return paneLayout_ == 0 ? outerSplitter_->ColumnWidth(0) : savedColumnWidth_;
}

// --- FrameServices: the multi-view splitters ---------------------------------------------------

bool AMDIMainFrame::IsMultiViewSplitter(const win::Window& window) {
    return dynamic_cast<const MultiViewSplitter*>(&window) != nullptr;
}

void AMDIMainFrame::ActivateView(win::Window& splitter, win::Window& view) {
    // A window of another kind is passed over without an error.
    if (auto* s = dynamic_cast<MultiViewSplitter*>(&splitter)) {
        s->ActivateView(view);
    }
}

std::optional<SplitterPane> AMDIMainFrame::FindViewPane(const win::Window& splitter,
                                                        const win::Window& window) {
    const auto* s = dynamic_cast<const MultiViewSplitter*>(&splitter);
    if (s == nullptr) {
        return std::nullopt;
    }
    // Climbs from the window to its parents until one of them is itself a pane. For an edit field
    // in a form in the lower row, the field is no pane but the form is, which gives row 1, column
    // 0.
    for (const win::Window* w = &window; w != nullptr; w = w->Parent()) {
        if (const std::optional<win::SplitterPanePos> pos = s->PaneOf(*w)) {
            return SplitterPane{pos->row, pos->column};
        }
        // Above the splitter itself no window can be one of its panes, so the climb ends here with
        // no result.
        if (w == s) {
            break;
        }
    }
    return std::nullopt;
}

void AMDIMainFrame::SetActivePane(win::Window& splitter, SplitterPane pane, win::Window& window) {
    if (auto* s = dynamic_cast<MultiViewSplitter*>(&splitter)) {
        s->SetActivePane(pane.row, pane.column, &window);
    }
}

bool AMDIMainFrame::HasActivePane(const win::Window& splitter) {
    const auto* s = dynamic_cast<const MultiViewSplitter*>(&splitter);
    // Answers from the highlight flag, not from the pane the splitter holds as active, so a
    // splitter whose highlight was cleared counts as having none.
    return s != nullptr && s->Highlight();
}

// --- Tool-bar bands ---------------------------------------------------------------------------

int AMDIMainFrame::AddToolBar(int position, AppToolBar& bar, int id, bool additional) {
    // The bar gets its window first; if that fails, nothing has been added to the bands.
    if (!bar.CreateAppBar(*this, id)) {
        return 0;
    }
    // A position outside the list is moved to the nearer end, so the insertion point is valid.
    const int at = std::clamp(position, 0, static_cast<int>(bands_.size()));
    int order = -1;
    if (!additional) {
        const auto extra =
            std::count_if(bands_.begin(), bands_.end(), [](const auto& b) { return b.second < 0; });
        // Additional bars carry -1 and are not counted. With one main bar and one additional bar
        // present, a bar at position 2 gets order 1 and so answers to Ctrl+6.
        order = position - static_cast<int>(extra);
    }
    bands_.insert(bands_.begin() + at, {&bar, order});
    // An additional bar (a search bar's commands) stands beside the bar before it.
    bar.SetBesidePrevious(additional);
    MdiFrame::AddToolBar(&bar);
    RecalcLayout();
    return 1;
}

std::optional<int> AMDIMainFrame::BandOrder(const win::Window& bar) const {
    for (const auto& [b, order] : bands_) {
        if (b == &bar) {
            return order;
        }
    }
    // No value means that the bar is not in the list, which differs from -1, the order of an
    // additional bar.
    return std::nullopt;
}

int AMDIMainFrame::FocusToolBarBand(int digit) {
    for (const auto& [bar, order] : bands_) {
        // Digits 5, 6 and 7 stand for orders 0, 1 and 2. An additional bar has -1 and is not
        // matched by them.
        if (order != digit - 5) {
            continue;
        }
        for (win::Window* child : bar->Children()) {
            // Besides being able to take the focus, the child must have the tab stop style, which
            // keeps controls not meant for the keyboard out.
            if (!IsFocusable(*child) || (child->Style() & win::style::TabStop) == 0) {
                continue;
            }
            if (viewSplitter_ != nullptr) {
                viewSplitter_->SendToDescendants(shellmsg::kPaneFocusChanged, 0, 0);
            }
            Send(shellmsg::kPaneTookFocus, 0, 0);
            SetPaneHighlight(false, false);
            child->SetFocus();
            return 1;
        }
        // The band was found but has no suitable child; the bands after it are not tried.
        return 0;
    }
    return 0;
}

// A click anywhere in the frame first clears the pane highlight; the pane clicked
// (the main tab view, a view) then sets its own.
win::LResult AMDIMainFrame::OnMouseActivateMessage(win::WParam, win::LParam) {
    // The default handling runs first because its answer decides: when the click does not activate
    // the window, the highlight stays as it is.
    const win::LResult answer = Default();
    if (vorla::GetMainToolBarsMode() == 0 || answer == win::ma::NoActivate ||
        answer == win::ma::NoActivateAndEat) {
        return answer;
    }
    if (outerSplitter_ != nullptr && leftSplitter_ != nullptr && viewSplitter_ != nullptr) {
        // The flags and the views are settled before the bars are redrawn, so the redraw shows the
        // final state.
        outerSplitter_->SetHighlight(false);
        leftSplitter_->SetHighlight(false);
        viewSplitter_->SetHighlight(false);
        viewSplitter_->SendToDescendants(shellmsg::kPaneFocusChanged, 0, 0);
        outerSplitter_->RedrawSplitBars();
        leftSplitter_->RedrawSplitBars();
        viewSplitter_->RedrawSplitBars();
        Send(shellmsg::kPaneTookFocus, 0, static_cast<win::LParam>(Handle()));
    }
    return answer;
}

// --- Overview records ---------------------------------------------------------------------------

void AMDIMainFrame::SetOverviewRecord(MainTabCtrl& tabs, const char* key, long record, long value, int tab) {
    // -1 stands for the tab shown now. A number still out of range, also when there is no current
    // tab, is ignored.
    if (tab == -1) {
        tab = tabs.CurrentTab();
    }
    if (tab < 0 || tab >= tabs.TabCount()) {
        return;
    }
    // A tree not made yet holds no record: emptying it needs no tree, only the greyed area.
    const bool none = (key == nullptr || key[0] == '\0') && record == 0 && value == 0;
    // An empty record only looks up a tree that has been made already, while a real one uses the
    // call that can supply the tree.
    auto* tree = dynamic_cast<OverviewTreeCtrl*>(none ? tabs.MadeOverviewTree(tab) : tabs.OverviewTree(tab));
    if (tree == nullptr) {
        if (none && tabs.HasOverviewTree(tab) && tab == tabs.CurrentTab()) {
            tabs.EnableCurrentTree(false);
        }
        return;
    }
    tree->SetRecordKey(key, record, value);
    if (tab == tabs.CurrentTab()) {
        // The tree is enabled only with a key and a positive record. A key with record 0 is still
        // stored, but its tree stays greyed. For a tab not shown now, the state is left alone.
        tabs.EnableCurrentTree(key != nullptr && key[0] != '\0' && record > 0);
    }
}

// A record travels as its number's digits; anything else is no record.
void AMDIMainFrame::SendToNavigationView(std::string_view keyText, std::string_view record, int value) {
    auto* view = dynamic_cast<ABaseMainTabView*>(mainTabPane_);
    if (view == nullptr || !view->IsWindow()) {
        return;
    }
    long number = 0;
    // " 00123 " gives 123, whereas "12a" or an empty text gives 0, which still passes the key on
    // but greys the tree if its tab is shown.
    const std::string_view digits = TrimmedView(record);
    if (!digits.empty() && digits.size() <= 18 &&
        std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        number = std::stol(std::string(digits));
    }
    // A copy is needed because the view has no terminating zero and SetOverviewRecord takes a C
    // string.
    const std::string key(TrimmedView(keyText));
    SetOverviewRecord(view->TabCtrl(), key.c_str(), number, value);
}

ABaseSwitchTree* AMDIMainFrame::GetActiveTreeNode() {
    auto* view = dynamic_cast<ABaseMainTabView*>(mainTabPane_);
    // Null when there is no main tab view or its window does not exist, so callers must test the
    // result.
    return view != nullptr && view->IsWindow() ? view->TabCtrl().GetCurrentNavigator() : nullptr;
}

void AMDIMainFrame::SetPaneHeight(TreePageSet& pages, win::Window& form, int height) {
    pages.SetPaneHeight(form, height);
}

void AMDIMainFrame::ClearOverviewRecords(MainTabCtrl& tabs) {
    // The last tab is left out of both the clearing and the new selection: with four tabs the loop
    // covers 0 to 2. Without tabs this is -1 and neither part runs.
    const int last = tabs.TabCount() - 1;
    for (int tab = 0; tab < last; ++tab) {
        // A tree not made yet holds no record.
        if (auto* tree = dynamic_cast<OverviewTreeCtrl*>(tabs.MadeOverviewTree(tab))) {
            tree->SetRecordKey("", 0, 0);
        }
    }
    const int current = tabs.CurrentTab();
    if (current >= 0 && current < last) {
        // Selecting the same tab again makes the tab view go through its selection with the
        // emptied tree.
        tabs.SelectTab(current);
    }
}
