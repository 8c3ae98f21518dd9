/*
 * Runs the navigation column: a tab strip, the window of the selected tab, and two radio buttons
 * that switch a tab between its own window (mode 0) and its overview tree (mode 1). A click on a
 * tab arrives in OnSelChange, while code selects through SelectTab or ReselectTab; these paths
 * bring up the right window with ShowTabWindow. A radio button goes through
 * FunctionOverviewWnd::OnCommand, the onMode callback and SelectFunctionMode to SetTabMode. They
 * share entries_, which holds window, tree and mode per tab, and current_, which is -1 while no
 * tab is selected. Relayout gives the strip its offsets before the tab windows are placed, since
 * TabWindowRect is worked out from them.
 */
#include "shell/MainTabView.h"

#include <algorithm>
#include <cstdlib>

#include "core/ClientSettings.h"
#include "core/TextTable.h"
#include "forms/ADlgSplitter.h"
#include "forms/FontTable.h"
#include "forms/fields/TextConversions.h"
#include "shell/AMDIMainFrame.h"
#include "shell/OverviewTree.h"
#include "commands/HelpTopics.h"
#include "shell/Splitters.h"
#include "shell/SwitchTree.h"

namespace win = vorla::win;
using win::LParam;
using win::LResult;
using win::Rect;
using win::Window;
using win::WParam;

namespace {

// One factory for all tab controls, held in a function static so that it exists whenever it is
// first asked for. While it is empty, MakeOverviewTree builds an OverviewTreeCtrl itself.
MainTabCtrl::OverviewTreeFactory& Factory() {
    static MainTabCtrl::OverviewTreeFactory factory;
    return factory;
}

// A whole number setting; anything else gives the default.
int NumberSetting(const std::string& text, int fallback) {
    // At most nine digits, so the largest value, 999999999, still fits an int and atoi cannot
    // overflow. A sign or a blank also gives the fallback, so a parsed value is never negative.
    if (text.empty() || text.size() > 9 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return fallback;
    }
    return std::atoi(text.c_str());
}

// Gives the character marked by the first '[' of a caption, with a to z raised to upper case:
// "O[verview" gives 'V'. Without a bracket, with nothing after it, or with a non-ASCII byte there,
// the answer is 0, which callers take as no mnemonic.
char32_t MnemonicAfterBracket(const std::string& caption) {
    const size_t at = caption.find('[');
    if (at == std::string::npos || at + 1 >= caption.size()) {
        return 0;
    }
    const auto c = static_cast<unsigned char>(caption[at + 1]);
    if (c >= 0x80) {
        return 0;
    }
    return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c;
}

}  // namespace

// Applies to trees made from now on; a tab that already has its overview tree keeps it.
void MainTabCtrl::SetOverviewTreeFactory(OverviewTreeFactory factory) {
    Factory() = std::move(factory);
}

MainTabCtrl::MainTabCtrl() {
    std::string value;
    ReadProgramGuiSysSetting("MainTab", "Selected", "0", value, 10, 1, 0);
    // The stored tab cannot be checked against the tabs here, as none have been added yet.
    // ReselectTab replaces a number out of range with 0.
    selected_ = NumberSetting(value, 0);
    ReadProgramGuiSysSetting("MainTab", "SizeX", "0", value, 10, 1, 0);
    sizeX_ = NumberSetting(value, 0);
    LoadSelectedTextColour();
    // No tab is current until the first selection, which is how SelectInitialTab knows to take
    // selected_ instead.
    current_ = -1;
}

void MainTabCtrl::LoadSelectedTextColour() {
    std::string value;
    ReadProgramSetting("MainTab", "FgColorSelected", "255,000,000", value, 12, 11, 1);
    selectedColor_ = ADlgSplitter::ParseColour(value, win::Rgb(255, 0, 0));
    // The constructor calls this before there is a window to repaint.
    if (IsWindow()) {
        Invalidate();
    }
}

// Empties the strip but keeps the entries that can have an overview tree. They move to removed_,
// where AddTab finds them by their window, so a tab that is added again gets back its tree, tree
// id and set-up callback.
void MainTabCtrl::DeleteAllTabs() {
    for (Entry& entry : entries_) {
        if (entry.window != nullptr) {
            entry.window->Show(false);
        }
        if (entry.withTree) {
            if (entry.tree) {
                entry.tree->Show(false);
            }
            // A tab that comes back starts with its own window, not with its overview.
            entry.mode = 0;
            removed_.push_back(std::move(entry));
        }
    }
    entries_.clear();
    current_ = -1;
    // A tab number remembered from OnSelChanging would point into the emptied list.
    changingFrom_ = -1;
    if (IsWindow()) {
        DeleteAllItems();
    }
}

// The window is destroyed here, while the members still exist, because OnDestroyMessage walks
// entries_.
MainTabCtrl::~MainTabCtrl() {
    if (IsWindow()) {
        Destroy();
    }
}

// TabSelChanging and TabSelChange are notifications reflected back to the strip, so it handles its
// own tab changes. What is not listed here falls to TabStrip's map.
const win::MessageMap& MainTabCtrl::ClassMessageMap() {
    static const win::MessageMap map{
        &TabStrip::ClassMessageMap(),
        {
            win::MapReflectNotify(win::notify::TabSelChanging, &MainTabCtrl::OnSelChanging),
            win::MapReflectNotify(win::notify::TabSelChange, &MainTabCtrl::OnSelChange),
            win::MapMessage(win::msg::Destroy, &MainTabCtrl::OnDestroyMessage),
            win::MapMessage(win::msg::Help, &MainTabCtrl::OnHelpMessage),
            win::MapMessage(win::msg::LanguageChanged, &MainTabCtrl::OnLanguageMessage),
        }};
    return map;
}

// TabOwnerDrawFixed is what leaves the painting of each tab to DrawItem. The font set here is also
// the one the view later passes on to itself and the radio buttons.
bool MainTabCtrl::CreateCtrl(Window& parent, int id, const Rect& rect) {
    if (!Create("tabstrip", "",
                win::style::Child | win::style::Visible | win::style::TabStop | win::style::TabOwnerDrawFixed,
                rect, &parent, id)) {
        return false;
    }
    SetFont(MakeWindowFont("NavigationTab"));
    return true;
}

// Saves the selected tab and the column width for the next start, then destroys the overview
// trees. The trees are children of the strip's parent, so they would not go down with the strip
// itself.
LResult MainTabCtrl::OnDestroyMessage(WParam, LParam) {
    // A sample must not overwrite the settings of the real column.
    if (sample_) {
        return Default();
    }
    // With a fixed navigator the tab is not the user's choice and is not stored; the column width
    // below still is.
    if (fixedNavigator_ == nullptr && current_ >= 0) {
        WriteProgramGuiSysSetting("MainTab", "Selected", std::to_string(current_));
    }
    if (AMDIMainFrame* frame = GetMainFrame(); frame != nullptr && frame->TreeColumnWidth() > 0) {
        WriteProgramGuiSysSetting("MainTab", "SizeX", std::to_string(frame->TreeColumnWidth()));
    }
    for (Entry& e : entries_) {
        if (e.tree && e.tree->IsWindow()) {
            e.tree->Destroy();
        }
    }
    return Default();
}

LResult MainTabCtrl::OnHelpMessage(WParam, LParam l) {
    if (IsMenuItemHelp(l)) {
        return Default();
    }
    OnWindowHelp("MainTab");
    return 1;
}

// The language changed: the current tree and the overview buttons take the new texts.
LResult MainTabCtrl::OnLanguageMessage(WParam, LParam) {
    if (auto* tree = dynamic_cast<ABaseSwitchTree*>(GetTabWindow())) {
        tree->LoadItemTexts();
    }
    if (auto* view = dynamic_cast<ABaseMainTabView*>(Parent())) {
        view->RefreshOverviewTexts();
    }
    UpdateTabTips();
    return 0;
}

LResult FunctionOverviewWnd::OnHelpMessage(WParam, LParam l) {
    if (IsMenuItemHelp(l)) {
        return Default();
    }
    OnWindowHelp("FunctionOverviewWnd");
    return 1;
}

// The entries keep only an index into this list, so a new list changes the pictures of tabs
// already added. It also ends the life of any reference obtained from TabImage.
void MainTabCtrl::CreateImageList(std::vector<std::string> imageFiles) {
    images_ = std::move(imageFiles);
    Invalidate();
}

void MainTabCtrl::CreateTabPictures(const std::string& stem, int count) {
    std::vector<std::string> images;
    for (int i = 0; i < count; ++i) {
        std::string path;
        MakeCommonPath(path, {"Bmp", stem + std::to_string(i) + ".png"});
        images.push_back(std::move(path));
    }
    CreateImageList(std::move(images));
    SetTabTextFlag(true);
}

const std::string& MainTabCtrl::TabImage(int tab) const {
    // The result is a reference, so the empty answer needs a string that outlives the call.
    static const std::string none;
    if (tab < 0 || tab >= TabCount()) {
        return none;
    }
    const int image = entries_[static_cast<size_t>(tab)].image;
    return image >= 0 && image < static_cast<int>(images_.size()) ? images_[static_cast<size_t>(image)]
                                                                  : none;
}

// Paints one tab: ground, icon, then title. False tells the caller that nothing was drawn, as for
// an item that has no entry.
bool MainTabCtrl::DrawItem(win::DrawItemRecord& record) {
    if (record.dc == nullptr || record.itemId < 0 || record.itemId >= TabCount()) {
        return false;
    }
    win::DrawContext& dc = *record.dc;
    const bool selected = (record.state & win::ods::Selected) != 0;
    constexpr int kEdgeHeight = 2;
    Rect r = record.rect;
    r.top += kEdgeHeight;
    // The selected tab in its tree's background, the others in the button face.
    win::Color ground = win::Rgb(212, 208, 200);
    if (selected) {
        // Asks the tab's own window, not the one on show, so the colour is the same in both modes.
        // MakeOverviewTree gives the overview tree this colour too.
        const auto* tree =
            dynamic_cast<const ABaseSwitchTree*>(entries_[static_cast<size_t>(record.itemId)].window);
        ground = tree != nullptr ? tree->BackgroundColor() : win::Rgb(255, 255, 255);
    }
    dc.FillRect(r, ground);
    // The icon one blank from the tab's start: its left edge, or its right one right to left.
    const bool rtl = (ExStyle() & win::style::ExRtlReading) != 0;
    const int blank = std::max(1, dc.MeasureText(" ").cx);
    // The selected tab's icon moves 3 pixels inwards and 2 down. With a blank of 4 pixels and
    // r.left at 0, the icon starts at 4, or at 7 when selected.
    const int shift = selected ? 3 : 0;
    const int x = rtl ? r.right - blank - shift - kSmallIconWidth : r.left + blank + shift;
    // Centres the 16 pixel icon: with 22 pixels left below the edge it stands 3 down, or 5 when
    // selected. The max keeps it from rising above a tab lower than the icon.
    const int y = r.top + std::max(0, (r.Height() - 16) / 2) + (selected ? 2 : 0);
    const std::string& image = TabImage(record.itemId);
    // True only if the picture was really drawn. Otherwise the title below gets the whole width
    // instead of leaving a gap for a missing icon.
    const bool icon =
        !image.empty() &&
        dc.DrawImageFileTransparent(image, {x, y, x + kSmallIconWidth, y + 16}, win::Rgb(192, 192, 192));
    if (tabText_) {
        constexpr int kIconGap = 2;  // between the icon and its title
        dc.SetTransparentText(true);
        dc.SetTextColor(selected ? selectedColor_ : win::Rgb(0, 0, 0));
        Rect text = r;
        if (icon) {
            (rtl ? text.right : text.left) = rtl ? x - kIconGap : x + kSmallIconWidth + kIconGap;
        }
        dc.DrawText(GetItemText(record.itemId), text,
                    win::dt::SingleLine | win::dt::VCenter | win::dt::Center | win::dt::EndEllipsis |
                        (rtl ? win::dt::RtlReading : 0));
    }
    return true;
}

// The tips of the tabs: the window.dat text of each tab's tree, else the tab's title.
void MainTabCtrl::UpdateTabTips() {
    vorla::TextTable* texts = vorla::GetTextTable();
    // Bounded by both counts, as the strip's items and entries_ are separate lists.
    for (int i = 0; i < GetItemCount() && i < TabCount(); ++i) {
        const auto* tree = dynamic_cast<const ABaseSwitchTree*>(entries_[static_cast<size_t>(i)].window);
        if (texts == nullptr || tree == nullptr || tree->Name().empty()) {
            // Skipping leaves the tip as it is, which is the title that AddTab set.
            continue;
        }
        int status = 0;
        const std::string& tip =
            texts->GetCheckedText("MainTab.ToolTip." + tree->Name(), "window.dat", "", &status);
        if (status == vorla::kTextFound && !tip.empty()) {
            SetItemTip(i, tip);
        }
    }
}

// The place for a tab's window, inside the strip's own rectangle and below its tabs. A strip of
// 200 by 400 at the origin with offsets 2 and 25 gives left 2, top 25, right 196, bottom 398. It
// must be asked again after every move of the strip or change of offset.
Rect MainTabCtrl::TabWindowRect() const {
    const Rect r = WindowRect();
    return {r.left + offsetLeft_, r.top + offsetTop_, r.right - 4, r.bottom - 2};
}

// Appends a tab for a window, or reuses the entry the window had before DeleteAllTabs. The window
// is held by plain pointer and is not owned, so it must outlive its entry, also while that entry
// waits in removed_.
void MainTabCtrl::AddTab(Window& window, const std::string& title, int image, bool withTree, TreeSetup onTreeMade) {
    int index = -1;
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].window == &window) {
            index = static_cast<int>(i);
        }
    }
    if (index < 0) {
        Entry entry;
        entry.window = &window;
        for (auto kept = removed_.begin(); kept != removed_.end(); ++kept) {
            if (kept->window == &window) {
                entry = std::move(*kept);
                entry.window = &window;
                removed_.erase(kept);
                // The erase has made the iterator invalid, so the loop must end here.
                break;
            }
        }
        // The overview tree itself is made when it is first needed: most tabs never
        // show theirs.
        if (withTree && !entry.withTree && Parent() != nullptr) {
            entry.withTree = true;
            // The id comes from the position the entry is about to take: the third tab gets
            // kFirstOverviewTreeId + 2. It must be computed before the push_back.
            entry.treeId = kFirstOverviewTreeId + static_cast<int>(entries_.size());
            entry.onTreeMade = std::move(onTreeMade);
        }
        entries_.push_back(std::move(entry));
        index = static_cast<int>(entries_.size()) - 1;
    }
    entries_[static_cast<size_t>(index)].image = image;
    // Icon-only tabs keep room for their icon; their caption is their tip. Titled tabs
    // keep room for the icon beside the title and, shortened, the title's first letters.
    SetMinTabWidth(tabText_ ? 0 : kSmallIconWidth + kTabIconMargin);
    SetFaceImageWidth(tabText_ ? kSmallIconWidth + kTabIconMargin / 3 : 0);
    SetLeastTitleLength(tabText_ ? kLeastTitleLength : 0);
    const int tab = InsertItem(GetItemCount(), tabText_ ? title : std::string());
    SetItemTip(tab, title);
    UpdateTabTips();
    // In a sample the placing of the window is left to its owner.
    if (!sample_) {
        window.Move(TabWindowRect());
    }
    // Zero asks for the width to be worked out afresh, now that the strip has one more tab.
    SetTreeColumnWidth(0);
}

// The window that stands for a tab in its present mode; -1 means the current tab. In mode 1
// without a made tree it falls back to the tab's own window, so a failed overview does not leave
// the column empty. Null when there is no such tab.
Window* MainTabCtrl::GetTabWindow(int tab) const {
    if (tab == -1) {
        tab = current_;
    }
    if (tab < 0 || tab >= TabCount()) {
        return nullptr;
    }
    const Entry& e = entries_[static_cast<size_t>(tab)];
    if (e.mode == 1 && e.tree) {
        return e.tree.get();
    }
    return e.window;
}

// Unlike GetTabWindow, -1 is not the current tab here but gives null.
Window* MainTabCtrl::GetTabView(int tab) const {
    if (tab < 0 || tab >= TabCount()) {
        return nullptr;
    }
    return GetTabWindow(tab);
}

// A tab's data is simply its own number, or -1 for a tab that is not there.
int MainTabCtrl::GetTabData(int tab) const {
    return tab < 0 || tab >= TabCount() ? -1 : tab;
}

// Makes the entry's overview tree on first use and returns the existing one afterwards. The new
// tree is hidden, put into the focus order, coloured and enabled to match its tab before the
// callback sees it. Null if the tab has no overview or the tree could not be made.
ABaseSwitchTree* MainTabCtrl::MakeOverviewTree(Entry& entry) {
    if (entry.tree || !entry.withTree || Parent() == nullptr) {
        return entry.tree.get();
    }
    const Rect rect = TabWindowRect();
    if (Factory()) {
        entry.tree = Factory()(*Parent(), entry.treeId, rect);
    } else {
        auto tree = std::make_unique<OverviewTreeCtrl>();
        // The tree is handed to the entry only once its window exists; on failure it is freed at
        // the end of this block.
        if (tree->CreateTree(*Parent(), entry.treeId, rect)) {
            entry.tree = std::move(tree);
        }
    }
    if (!entry.tree) {
        // Not asked again for every use: the tab goes on without one.
        entry.withTree = false;
        // With withTree cleared, HasOverviewTree now says no, and the next ShowOverviewFor hides
        // the radio buttons for this tab.
        return nullptr;
    }
    // Kept hidden, since making a tree does not select it; ShowTabWindow decides what is seen.
    entry.tree->Show(false);
    // In the focus order where a tree made with its tab stood: after the tab's window.
    if (entry.window != nullptr && entry.window->IsWindow()) {
        entry.tree->FollowInTabOrder(*entry.window);
    } else if (auto* view = dynamic_cast<ABaseMainTabView*>(Parent()); view != nullptr && view->OverviewWnd().IsWindow()) {
        entry.tree->FollowInTabOrder(view->OverviewWnd());
    }
    if (auto* tabTree = dynamic_cast<ABaseSwitchTree*>(entry.window)) {
        entry.tree->SetBackgroundColor(tabTree->BackgroundColor());
    }
    // EnableCurrentTree may have disabled the overview before there was a tree to disable; the
    // flag carries that over.
    if (!entry.treeEnabled) {
        entry.tree->Enable(false);
    }
    if (entry.onTreeMade) {
        entry.onTreeMade(*entry.tree);
    }
    return entry.tree.get();
}

// Makes the tree if needed. Use MadeOverviewTree to look without creating one.
ABaseSwitchTree* MainTabCtrl::OverviewTree(int tab) {
    return tab >= 0 && tab < TabCount() ? MakeOverviewTree(entries_[static_cast<size_t>(tab)]) : nullptr;
}

ABaseSwitchTree* MainTabCtrl::MadeOverviewTree(int tab) const {
    return tab >= 0 && tab < TabCount() ? entries_[static_cast<size_t>(tab)].tree.get() : nullptr;
}

bool MainTabCtrl::HasOverviewTree(int tab) const {
    return tab >= 0 && tab < TabCount() && entries_[static_cast<size_t>(tab)].withTree;
}

void MainTabCtrl::EnableCurrentTree(bool enable) {
    if (current_ < 0 || current_ >= TabCount()) {
        return;
    }
    Entry& e = entries_[static_cast<size_t>(current_)];
    if (!e.withTree) {
        return;
    }
    // Remembered even when no tree exists yet, for MakeOverviewTree to apply later.
    e.treeEnabled = enable;
    if (e.tree && e.tree->IsWindow()) {
        e.tree->Enable(enable);
    }
    if (auto* view = dynamic_cast<ABaseMainTabView*>(Parent())) {
        view->EnableOverview(e.mode, enable);
    }
}

// Switches the overview on only when the tree holds a record, that is a library and a number above
// 0. The entry must be the current tab's: the test reads the entry, but EnableCurrentTree acts on
// current_.
void MainTabCtrl::EnableOverviewFor(const Entry& entry) {
    if (fixedNavigator_ != nullptr || !entry.withTree) {
        return;
    }
    // A tree not made yet holds no record.
    const auto* tree = dynamic_cast<const OverviewTreeCtrl*>(entry.tree.get());
    EnableCurrentTree(tree != nullptr && !tree->RecordLibrary().empty() && tree->RecordNumber() > 0);
}

ABaseSwitchTree* MainTabCtrl::GetCurrentNavigator() const {
    return dynamic_cast<ABaseSwitchTree*>(GetTabWindow(-1));
}

int MainTabCtrl::TabMode(int tab) const {
    return tab >= 0 && tab < TabCount() ? entries_[static_cast<size_t>(tab)].mode : -1;
}

// Shows or hides the radio buttons for a tab and sets them to its mode. The change also moves the
// tab windows, as ShowOverviewArea lays the column out anew.
void MainTabCtrl::ShowOverviewFor(const Entry& entry) {
    if (fixedNavigator_ != nullptr) {
        return;
    }
    if (auto* view = dynamic_cast<ABaseMainTabView*>(Parent())) {
        view->ShowOverviewArea(entry.withTree);
        if (entry.withTree) {
            view->OverviewWnd().SetMode(entry.mode);
        }
    }
}

// Shows the tab's window for its mode and hides the windows of all others. A tab out of range,
// such as -1, hides everything and returns null.
Window* MainTabCtrl::ShowTabWindow(int tab) {
    if (tab >= 0 && tab < TabCount()) {
        PrepareTab(tab);
    }
    Window* shown = nullptr;
    for (int i = 0; i < TabCount(); ++i) {
        Entry& e = entries_[static_cast<size_t>(i)];
        Window* w = GetTabWindow(i);
        // The window of the other mode hides as well.
        if (e.tree && w != e.tree.get()) {
            e.tree->Show(false);
        }
        // Example: for a tab in mode 1 with its tree made, w is the tree, so the tab's own window
        // is hidden here and the tree shown below.
        if (w != e.window && e.window != nullptr) {
            e.window->Show(false);
        }
        if (w != nullptr) {
            w->Show(i == tab);
            if (i == tab) {
                shown = w;
            }
        }
    }
    return shown;
}

Window* MainTabCtrl::HideTabWindow(int tab) {
    Window* w = GetTabWindow(tab);
    if (w != nullptr) {
        w->Show(false);
    }
    return w;
}

// Makes a tab current in mode 0. Returns 1 if the current tab changed, and 0 if it was already
// current or there are no tabs; a number out of range means the first tab. It does not call
// OnTabChanged, which is left to ReselectTab and OnSelChange.
int MainTabCtrl::SelectTab(int tab) {
    if (AMDIMainFrame* frame = sample_ ? nullptr : GetMainFrame()) {
        frame->RestorePaneSizes();
    }
    if (TabCount() == 0) {
        return 0;
    }
    if (tab < 0 || tab >= TabCount()) {
        tab = 0;
    }
    PrepareTab(tab);
    Entry& e = entries_[static_cast<size_t>(tab)];
    // The tree has to be hidden before the mode is reset, since HideTabWindow and GetTabWindow
    // choose the window by mode.
    if (tab == current_ && e.mode == 1 && e.tree) {
        e.tree->Show(false);
    }
    e.mode = 0;
    ShowOverviewFor(e);
    // Selecting the current tab again brings back its own window and tells only the strip, not the
    // main window.
    if (tab == current_) {
        ShowTabWindow(tab);
        Send(shellmsg::kMainTabChanged, static_cast<WParam>(tab), 0);
        return 0;
    }
    // With current_ at -1 this finds no window and does nothing.
    HideTabWindow(current_);
    // Set before the messages go out, so whoever handles them and asks for the current tab gets
    // the new one.
    current_ = tab;
    if (fixedNavigator_ == nullptr && !sample_) {
        if (Window* main = win::MainWindow()) {
            main->Send(shellmsg::kMainTabChanged, static_cast<WParam>(tab), 0);
        }
        Send(shellmsg::kMainTabChanged, static_cast<WParam>(tab), 0);
    }
    SetCurSel(tab);
    ShowTabWindow(tab);
    return 1;
}

// Opens the column: the tab already current, if any, else the one stored at the last close.
int MainTabCtrl::SelectInitialTab() {
    if (fixedNavigator_ != nullptr) {
        // A fixed navigator: the tab is selected, but nothing else follows.
        SelectTab(current_ >= 0 && current_ < TabCount() ? current_ : 0);
        return 0;
    }
    // A stored tab that is not there gives the first one.
    return ReselectTab(current_ >= 0 ? current_ : selected_);
}

int MainTabCtrl::ReselectTab(int tab) {
    if (tab < 0 || tab >= TabCount()) {
        tab = 0;
    }
    // Forgetting the current tab makes SelectTab take its full path, with the main window told and
    // the strip's selection set, even when the same tab is chosen again.
    current_ = -1;
    SelectTab(tab);
    OnTabChanged();
    OnTabChangedAfter();
    // Checked again because current_ stays -1 when there are no tabs.
    if (current_ >= 0 && current_ < TabCount()) {
        EnableOverviewFor(entries_[static_cast<size_t>(current_)]);
    }
    return 1;
}

// Switches the current tab between its own window (0) and its overview tree (1); other values are
// ignored. The tree is made here at the latest.
void MainTabCtrl::SetTabMode(int mode) {
    if (current_ < 0 || current_ >= TabCount() || (mode != 0 && mode != 1)) {
        return;
    }
    // Hidden before the mode changes, as the mode decides which window is found.
    HideTabWindow(current_);
    Entry& e = entries_[static_cast<size_t>(current_)];
    if (mode == 1) {
        MakeOverviewTree(e);
    }
    e.mode = mode;
    Window* w = ShowTabWindow(current_);
    // A tree made a moment ago and one hidden during a resize both get the present rectangle.
    RepositionTabWindows();
    if (auto* tree = dynamic_cast<ABaseSwitchTree*>(w)) {
        tree->SelectItemById(-1);
        tree->SetFocus();
    }
    if (Parent() != nullptr) {
        Parent()->Invalidate();
    }
}

void MainTabCtrl::RepositionTabWindows() {
    const Rect r = TabWindowRect();
    for (Entry& e : entries_) {
        if (e.window != nullptr) {
            e.window->Move(r);
        }
        if (e.tree) {
            e.tree->Move(r);
        }
    }
}

void MainTabCtrl::PrepareTabOf(const Window& window) {
    for (int tab = 0; tab < TabCount(); ++tab) {
        if (entries_[static_cast<size_t>(tab)].window == &window) {
            PrepareTab(tab);
            return;
        }
    }
}

// For a tab window created after its tab: it takes the place of the previous window in the focus
// order and shows only if its tab is current and in mode 0. RepositionTabWindows moves just the
// windows held in entries_, so this one must already be in its entry.
void MainTabCtrl::PlaceTabWindowMadeLater(int tab, Window& window, const Window& previous) {
    if (previous.IsWindow()) {
        window.FollowInTabOrder(previous);
    }
    window.Show(tab == current_ && TabMode(tab) == 0);
    RepositionTabWindows();
}

// Colours both windows of a tab; -1 means the current one. An overview tree not made yet takes the
// colour from the tab's own tree when it is created.
void MainTabCtrl::SetTreeBkColor(int tab, win::Color color) {
    if (tab == -1) {
        tab = current_;
    }
    if (tab < 0 || tab >= TabCount()) {
        return;
    }
    PrepareTab(tab);
    Entry& e = entries_[static_cast<size_t>(tab)];
    if (auto* tree = dynamic_cast<ABaseSwitchTree*>(e.window); tree != nullptr && tree->IsWindow()) {
        tree->SetBackgroundColor(color);
    }
    if (e.tree && e.tree->IsWindow()) {
        e.tree->SetBackgroundColor(color);
    }
    // The selected tab is drawn in its tree's colour.
    if (IsWindow()) {
        Invalidate();
    }
}

int MainTabCtrl::GetTabsWidth() const {
    int width = 0;
    for (int i = 0; i < GetItemCount(); ++i) {
        width += GetItemRect(i).Width();
    }
    return width;
}

// Passes a width to the frame. Zero or less means the stored width if there is one, else a width
// computed from the tabs. Without a frame, or in a sample, nothing happens.
void MainTabCtrl::SetTreeColumnWidth(int width) {
    AMDIMainFrame* frame = sample_ ? nullptr : GetMainFrame();
    if (frame == nullptr) {
        return;
    }
    if (width <= 0) {
        if (sizeX_ > 0) {
            width = sizeX_;
            RepositionTabWindows();
        } else {
            const int tabs = GetItemCount();
            // One or two icon-only tabs get twice their width, as the column would otherwise be
            // very narrow. Two tabs of 30 pixels give 120 plus three borders; three such tabs give
            // 90 plus four.
            width = GetTabsWidth() * (tabs <= 2 && !tabText_ ? 2 : 1) + kSystemBorder * (tabs + 1);
            // Titled tabs shorten their titles rather than take half the frame, but
            // never below their icons and first letters.
            if (tabText_) {
                const int borders = kSystemBorder * (tabs + 1);
                // kTitledTabsWidth is the aim, but never less than the shortened tabs need and
                // never more than the full titles take. If the full tabs take 300 and the
                // shortened ones 120, the aim is kept anywhere between these two.
                width = std::min(TabsWidth(false), std::max(kTitledTabsWidth, TabsWidth(true))) + borders;
            }
        }
    }
    frame->SetTreeColumnWidth(width);
}

bool MainTabCtrl::OnSelChanging(win::NotifyHeader&, LResult& result) {
    // Kept for OnSelChange, which needs the tab being left in order to hide it or go back to it.
    changingFrom_ = current_;
    result = 0;
    if (fixedNavigator_ == nullptr && !sample_) {
        if (Window* main = win::MainWindow()) {
            // The main window's answer becomes the result of the notification.
            result = main->Send(shellmsg::kMainTabChanged, static_cast<WParam>(current_), 0);
        }
    }
    return true;
}

// Follows a selection already made in the strip: GetCurSel gives the new tab, while current_ still
// names the old one. The active views are asked first, and only then is the old tab hidden and the
// new one prepared, announced and shown.
bool MainTabCtrl::OnSelChange(win::NotifyHeader&, LResult& result) {
    result = 0;
    if (sample_) {
        // A sample only shows the new tab's window; its owner hears of the change too.
        HideTabWindow(current_);
        current_ = GetCurSel();
        ShowTabWindow(current_);
        return false;
    }
    AMDIMainFrame* frame = GetMainFrame();
    if (frame != nullptr) {
        frame->RestorePaneSizes();
    }
    const int old = changingFrom_ >= 0 ? changingFrom_ : current_;
    if (!MayLeaveActiveViews()) {
        // A form refuses to be left: the old tab comes back.
        current_ = -1;
        SelectTab(old);
        if (Window* w = GetTabWindow(old)) {
            w->SetFocus();
        }
        return true;
    }
    // Done before current_ changes: if old is -1, GetTabWindow reads it as the current tab.
    HideTabWindow(old);
    current_ = GetCurSel();
    if (current_ < 0 || current_ >= TabCount()) {
        return true;
    }
    PrepareTab(current_);
    Entry& e = entries_[static_cast<size_t>(current_)];
    // A tab chosen by click opens with its own window, even if it was left in overview mode.
    e.mode = 0;
    ShowOverviewFor(e);
    EnableOverviewFor(e);
    Send(shellmsg::kMainTabChanged, static_cast<WParam>(current_), 0);
    if (fixedNavigator_ == nullptr) {
        OnTabChanged();
        OnTabChangedAfter();
    }
    // Shown last, after the handlers above have had their chance to react to the new tab.
    ShowTabWindow(current_);
    return true;
}

// --- FunctionOverviewWnd ---------------------------------------------------------------------

const win::MessageMap& FunctionOverviewWnd::ClassMessageMap() {
    static const win::MessageMap map{&Window::ClassMessageMap(),
                                     {win::MapMessage(win::msg::Size, &FunctionOverviewWnd::OnSizeMessage),
                                      win::MapMessage(win::msg::Help, &FunctionOverviewWnd::OnHelpMessage)}};
    return map;
}

// Creates the two radio buttons with empty rectangles; they get their places at the first size
// message with a real width. Group on the first button starts the radio group that the second
// belongs to.
bool FunctionOverviewWnd::CreateWnd(Window& parent, int id) {
    if (!Create("generic", "", win::style::Child | win::style::Visible, {}, &parent, id)) {
        return false;
    }
    SetBackColor(win::Rgb(255, 255, 255));
    if (!function_.Create(
            "button", "",
            win::style::Child | win::style::Visible | win::style::Group | win::style::AutoRadioButton, {},
            this, kFunctionId) ||
        !overview_.Create("button", "", win::style::Child | win::style::Visible | win::style::AutoRadioButton,
                          {}, this, kOverviewId)) {
        return false;
    }
    RefreshTexts();
    function_.SetCheck(1);
    return true;
}

// Splits a caption into mnemonic and visible text: "O[verview" stores 'V' for the button and shows
// "Overview". Without a text table the attribute itself is the caption.
void FunctionOverviewWnd::LoadCaption(VorlaButton& button, int id, const char* attribute) {
    vorla::TextTable* texts = vorla::GetTextTable();
    const std::string caption =
        texts != nullptr ? CutUtf8(texts->GetControlText("MainTab", "Radio", attribute, ""), 255) : attribute;
    if (const char32_t m = MnemonicAfterBracket(caption)) {
        mnemonics_.emplace_back(id, m);
    }
    // The mnemonic mark is not shown.
    std::string shown = caption;
    if (const size_t at = shown.find('['); at != std::string::npos) {
        shown.erase(at, 1);
    }
    button.SetTextAnsi(shown);
}

void FunctionOverviewWnd::SetButtonFont(const win::Font* font) {
    const win::Font f = font != nullptr ? *font : win::DefaultFont();
    for (VorlaButton* b : {&function_, &overview_}) {
        if (b->IsWindow()) {
            b->SetFont(f);
        }
    }
    // Before the first real size there is no width to share out, so placing waits for
    // OnSizeMessage.
    if (placed_) {
        PlaceButtons();
    }
}

void FunctionOverviewWnd::RefreshTexts() {
    // LoadCaption only appends, so the mnemonics of the former language must go first.
    mnemonics_.clear();
    if (function_.IsWindow()) {
        LoadCaption(function_, kFunctionId, "Function");
    }
    if (overview_.IsWindow()) {
        LoadCaption(overview_, kOverviewId, "Overview");
    }
    if (placed_) {
        PlaceButtons();
    }
}

// Each button as wide as its mark and caption, at least 100 pixels unless that would
// push "Overview" past the window's edge; "Overview" 5 pixels right of "Function".
void FunctionOverviewWnd::PlaceButtons() {
    constexpr int kMark = 24;  // the radio mark and the gap before the caption
    auto needed = [](win::Button& button) {
        auto dc = button.GetClientContext();
        if (dc == nullptr) {
            // Without a drawing context the text cannot be measured, and the usual minimum is
            // taken.
            return 100;
        }
        dc->SelectFont(button.GetFont());
        return dc->MeasureText(button.Text()).cx + kMark;
    };
    const int functionNeeds = needed(function_), overviewNeeds = needed(overview_);
    const int room = ClientRect().Width() - 5;
    int functionWidth = std::max(100, functionNeeds);
    // Example with needs of 70 and 80: in 200 pixels room is 195, and 5 + 100 + 5 + 80 = 190 fits,
    // so "Function" keeps 100. In 180 pixels room is 175, so "Function" shrinks to 175 - 10 - 80 =
    // 85, but it would never go below its own 70.
    if (5 + functionWidth + 5 + overviewNeeds > room) {
        functionWidth = std::max(functionNeeds, room - 10 - overviewNeeds);
    }
    const int overviewLeft = 5 + functionWidth + 5;
    function_.Move({5, 15, 5 + functionWidth, 35});
    // Takes up to 100 of what is left, but at least what its caption needs. In the 180 pixel case
    // it starts at 95 and gets 85, ending exactly at the window's edge.
    const int overviewWidth = std::max(overviewNeeds, std::min(100, 5 + room - overviewLeft));
    overview_.Move({overviewLeft, 15, overviewLeft + overviewWidth, 35});
}

// Letters are stored in upper case, so the character must come in upper case too. If both captions
// mark the same one, "Function" wins because it is loaded first. 0 means no button.
int FunctionOverviewWnd::ButtonOfMnemonic(char32_t character) const {
    for (const auto& [id, m] : mnemonics_) {
        if (m == character) {
            return id;
        }
    }
    return 0;
}

// Only sets the marks and does not call onMode, so the tab control can use it to show its mode
// without starting another switch.
void FunctionOverviewWnd::SetMode(int mode) {
    if (mode == 0 || mode == 1) {
        function_.SetCheck(mode == 0 ? 1 : 0);
        overview_.SetCheck(mode == 1 ? 1 : 0);
    }
}

void FunctionOverviewWnd::EnableButtons(int mode, bool enable) {
    SetMode(mode);
    function_.Enable(enable);
    overview_.Enable(enable);
}

LResult FunctionOverviewWnd::OnSizeMessage(WParam, LParam) {
    // Placed again at each size: the room for the two captions follows the column's width.
    if (ClientRect().Width() > 0) {
        placed_ = true;
        PlaceButtons();
    }
    return Default();
}

// Both a click and SelectFunction's SendCommand arrive here. The buttons are marked first, then
// onMode carries the mode to the tab control.
bool FunctionOverviewWnd::OnCommand(int id, int code, win::WindowHandle control, LResult& result) {
    if (id == kFunctionId || id == kOverviewId) {
        const int mode = id == kFunctionId ? 0 : 1;
        SetMode(mode);
        if (onMode) {
            onMode(mode);
        }
        result = 0;
        return true;
    }
    return Window::OnCommand(id, code, control, result);
}

// --- ABaseMainTabView --------------------------------------------------------------------------

ABaseMainTabView::ABaseMainTabView() = default;

// The strip goes while the view is still whole: its destroy handler saves the settings and
// destroys the overview trees, which are children of this view.
ABaseMainTabView::~ABaseMainTabView() {
    if (tabs_ && tabs_->IsWindow()) {
        tabs_->Destroy();
    }
}

const win::MessageMap& ABaseMainTabView::ClassMessageMap() {
    static const win::MessageMap map{
        &Window::ClassMessageMap(),
        {win::MapMessage(win::msg::Size, &ABaseMainTabView::OnSizeMessage),
         win::MapMessage(win::msg::MouseActivate, &ABaseMainTabView::OnMouseActivateMessage)}};
    return map;
}

// Creates the strip first, because the other parts take its font. The radio buttons start hidden
// and appear once a tab with an overview is selected.
bool ABaseMainTabView::CreateView(Window& parent, int id, const Rect& rect) {
    if (!Create("generic", "", win::style::Child | win::style::Visible, rect, &parent, id)) {
        return false;
    }
    tabs_ = MakeTabCtrl();
    if (!tabs_ || !tabs_->CreateCtrl(*this, kTabCtrlId, ClientRect()) ||
        !overviewWnd_.CreateWnd(*this, kOverviewWindowId)) {
        return false;
    }
    // The view, the function overview window and its radio buttons take the tab
    // control's font.
    const win::Font tabFont = tabs_->GetFont();
    SetFont(tabFont, false);
    SetOverviewFont(&tabFont);
    // The callback holds a bare pointer to this view, which is sound because overviewWnd_ is its
    // member and does not outlive it.
    overviewWnd_.onMode = [this](int mode) { SelectFunctionMode(mode); };
    overviewWnd_.Show(false);
    Relayout();
    return true;
}

void ABaseMainTabView::SetOverviewFont(const win::Font* font) {
    if (!overviewWnd_.IsWindow()) {
        return;
    }
    overviewWnd_.SetFont(font != nullptr ? *font : win::DefaultFont(), false);
    overviewWnd_.SetButtonFont(font);
    // The captions are measured again in the new font.
    overviewWnd_.RefreshTexts();
    overviewWnd_.Invalidate();
}

void ABaseMainTabView::EnableOverview(int mode, bool enable) {
    if (!overviewWnd_.IsWindow()) {
        return;
    }
    // Window and buttons are switched together; SelectFunction tests all three before it accepts a
    // mnemonic.
    overviewWnd_.Enable(enable);
    overviewWnd_.EnableButtons(mode, enable);
    overviewWnd_.Invalidate();
}

void ABaseMainTabView::SelectFunctionMode(int mode) {
    if (tabs_) {
        tabs_->SetTabMode(mode);
    }
}

// Lays out strip, radio buttons and tab windows from the client area. A size message that comes
// before both children exist does nothing, and CreateView calls this again at its end.
void ABaseMainTabView::Relayout() {
    if (!tabs_ || !tabs_->IsWindow() || !overviewWnd_.IsWindow()) {
        return;
    }
    const Rect c = ClientRect();
    overviewRect_ = {c.left + 2, c.top + 25, c.right - 4, c.top + 74};
    // The offsets must be set before the tab windows are placed. With the radio buttons, which end
    // at 74, the tab windows start at 75; without them they start at 25, right below the tabs.
    tabs_->SetTabOffset(2, overviewShown_ ? 75 : 25);
    overviewWnd_.Move(overviewShown_ ? overviewRect_ : Rect{});
    overviewWnd_.Show(overviewShown_);
    tabs_->Move(c);
    tabs_->RepositionTabWindows();
    if (overviewShown_) {
        // The strip covers the whole client area, so the radio buttons must be lifted above it.
        overviewWnd_.BringToTop();
    }
}

void ABaseMainTabView::ShowOverviewArea(bool show) {
    overviewShown_ = show;
    Relayout();
}

LResult ABaseMainTabView::OnSizeMessage(WParam, LParam) {
    Relayout();
    return Default();
}

// A click in the column: the splitters around it mark it as the focused pane.
LResult ABaseMainTabView::OnMouseActivateMessage(WParam, LParam) {
    // The default answer comes first: if it refuses activation, the pane marks stay as they are.
    const LResult answer = Default();
    if (answer == win::ma::NoActivate || answer == win::ma::NoActivateAndEat) {
        return answer;
    }
    auto* parent = dynamic_cast<TreeSplitter*>(Parent());
    auto* grandparent = parent != nullptr ? dynamic_cast<TreeSplitter*>(parent->Parent()) : nullptr;
    // The outer splitter is handled before the inner one; either may be missing when the view is
    // hosted elsewhere.
    for (TreeSplitter* s : {grandparent, parent}) {
        if (s != nullptr && s->GetPane(0, 0) != nullptr) {
            s->SetActivePane(0, 0, nullptr);
            s->SendToDescendants(shellmsg::kPaneFocusChanged, 0, 0);
        }
    }
    if (parent != nullptr) {
        parent->SetHighlight(true);
        parent->RedrawSplitBars();
    }
    return answer;
}

// Handles a mnemonic key for the radio buttons. Returns 1 if it was used and 0 if it was not,
// which is also the answer when the buttons are hidden or disabled or the current tab has no
// overview.
int ABaseMainTabView::SelectFunction(char32_t character) {
    if (!tabs_ || !overviewWnd_.IsWindow() || !overviewWnd_.IsVisible() || !overviewWnd_.IsEnabled() ||
        !overviewWnd_.FunctionButton().IsEnabled() || !overviewWnd_.OverviewButton().IsEnabled() ||
        !tabs_->HasOverviewTree(tabs_->CurrentTab())) {
        return 0;
    }
    const int id = overviewWnd_.ButtonOfMnemonic(character);
    if (id == 0) {
        return 0;
    }
    // Sent as a command so that the key takes the same way as a click. By the time it returns the
    // mode is switched, and GetTabWindow below finds the window of the new mode.
    overviewWnd_.SendCommand(id, 0,
                             id == FunctionOverviewWnd::kFunctionId ? &overviewWnd_.FunctionButton()
                                                                    : &overviewWnd_.OverviewButton());
    if (AMDIMainFrame* frame = GetMainFrame()) {
        frame->ActivateNavigationPane();
    }
    if (auto* tree = dynamic_cast<ABaseSwitchTree*>(tabs_->GetTabWindow())) {
        // A tree without a selection gets its root selected, so the keyboard has an item to start
        // from; an empty tree is left alone.
        if (tree->GetSelectedItem() == 0 && tree->GetRootItem() != 0) {
            tree->SelectItem(tree->GetRootItem());
        }
        tree->SetFocus();
    }
    return 1;
}
