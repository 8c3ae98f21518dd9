/*
 * Runs the main window of the interlibrary-loan program, with tabs for borrowing, lending,
 * administration and search and a search bar for each of the two loan sides. Searches from the
 * bars, new requests, pushed records and requests of other programs all lead to a find on the
 * shared selection_, and the result of the find decides which tab is shown and whether that side
 * is cleared. Most commands need a connected selection, which SelectLibrary sets up through two
 * server calls before it tells the child windows. Trees exist as objects from early on, but their
 * windows are made only when a tab is first needed, so code that uses one has to test for its
 * window.
 */
#include "norrel/desk/InterlibraryMainFrame.h"
#include "norrel/desk/SupplierRunners.h"

#include <algorithm>
#include <cctype>

#include "commands/CommandDefs.h"
#include "core/BusyIndicator.h"
#include "core/ClientSettings.h"
#include "core/ClientUtilities.h"
#include "core/DateFormatter.h"
#include "core/ProgramKinds.h"
#include "core/SessionValues.h"
#include "core/TextTable.h"
#include "forms/AExpand_Combo.h"
#include "forms/VorlaEdit.h"
#include "norrel/desk/NewRequestDialogs.h"
#include "norrel/desk/RequestLists.h"
#include "norrel/partners/ActionDialogs.h"
#include "norrel/partners/PartnerAdmin.h"
#include "norrel/partners/requests/RequestOperations.h"
#include "norrel/partners/requests/RequestSets.h"
#include "requests/FindServices.h"
#include "requests/InterlibraryLoanServices.h"
#include "requests/SessionServices.h"
#include "search/SearchTreePageSet.h"
#include "services/jobmgr/JobMgrViews.h"
#include "shell/MenuResources.h"
#include "shell/OverviewTree.h"

namespace vorla::norrel {

namespace win = vorla::win;

namespace {

// Set first in the constructor and cleared in the destructor, so it is null whenever no frame
// exists. The search hooks and GetInterlibraryMainFrame read it and must allow for null.
InterlibraryMainFrame* g_frame = nullptr;

// The hooks are set on the class and not on the object made here, so they may be called when there
// is no frame. For that reason they capture nothing and look at g_frame on each call: the first
// then gives -1 as the tab, and the second does nothing.
std::unique_ptr<SearchTreePages> MakeSearchPages() {
    SearchTreePageSet::SetFrameHooks(
        {[] { return g_frame != nullptr ? int(InterlibraryMainFrame::kSearchTab) : -1; },
         [](int tab, int item) {
             if (g_frame != nullptr)
                 g_frame->ShowMainTab(tab, item);
         },
         {}});
    return std::make_unique<SearchTreePageSet>();
}

// At most `limit` bytes, never ending inside a character.
std::string CutUtf8Text(const std::string& text, std::size_t limit) {
    // Bytes of the form 10xxxxxx continue a UTF-8 character, so the cut moves back until it stands
    // before a first byte. With "aé" (61 C3 A9) and a limit of 2, the byte at 2 is A9, so n falls
    // to 1, where C3 begins a character, and the result is "a". Text within the limit is returned
    // whole.
    std::size_t n = std::min(text.size(), limit);
    if (n < text.size())
        while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
    return text.substr(0, n);
}

// Only blanks are removed, not tabs or line ends. Text made of blanks alone gives an empty string.
std::string Trimmed(const std::string& text) {
    const std::size_t start = text.find_first_not_of(' ');
    if (start == std::string::npos)
        return {};
    return text.substr(start, text.find_last_not_of(' ') - start + 1);
}

}  // namespace

InterlibraryMainFrame* GetInterlibraryMainFrame() { return g_frame; }

// A request text of another program: 1 to 5 characters of base, a comma, 9 digits.
bool ParseRequestText(const std::string& text, std::string& base, long& number) {
    // For "ABC,000012345" the comma is at 3 and the size 13 is just enough for 3 + 10, giving base
    // "ABC" and number 12345. Whatever follows the ninth digit is ignored. The size test also
    // keeps the digit loop inside the text. On false, base and number are left as they were.
    const std::size_t comma = text.find(',');
    if (comma == std::string::npos || comma < 1 || comma > 5 || text.size() < comma + 10)
        return false;
    for (std::size_t i = comma + 1; i < comma + 10; ++i)
        if (!std::isdigit(static_cast<unsigned char>(text[i])))
            return false;
    // The length is checked before the blanks are removed, so a base of blanks alone passes and
    // comes out empty.
    base = Trimmed(text.substr(0, comma));
    // Nine digits are at most 999999999, which fits a 32-bit long, and all of them have been
    // checked, so stol cannot throw here.
    number = std::stol(text.substr(comma + 1, 9));
    return true;
}

// The selection is made and announced before the page sets, so it can already be reached while
// they are built. The frame offers itself as the desk last, when all of these parts exist.
InterlibraryMainFrame::InterlibraryMainFrame() : AMDIMainFrame("", 100, kProgramInterlibraryLoan, 1) {
    g_frame = this;
    selection_ = std::make_unique<RequestSelection>();
    SetRequestSelection(selection_.get());
    borrowingPages_ = std::make_unique<BorrowingTreePages>();
    lendingPages_ = std::make_unique<LendingTreePages>();
    adminPages_ = std::make_unique<AdminPageSet>();
    searchPages_ = MakeSearchPages();
    SetInterlibraryDesk(this);
}

// Pane heights are saved while the page sets still exist. The trees go before the page sets
// attached to them, and the announced selection pointer is withdrawn before the selection is
// freed. The desk and g_frame are cleared only if they still name this frame, so another frame's
// registration is left alone.
InterlibraryMainFrame::~InterlibraryMainFrame() {
    if (GetInterlibraryDesk() == this)
        SetInterlibraryDesk(nullptr);
    borrowingPages_->SavePaneHeights();
    lendingPages_->SavePaneHeights();
    adminPages_->SavePaneHeights();
    borrowingTree_.reset();
    lendingTree_.reset();
    adminTree_.reset();
    borrowingPages_.reset();
    lendingPages_.reset();
    adminPages_.reset();
    borrowingBar_.reset();
    lendingBar_.reset();
    borrowingCommands_.reset();
    lendingCommands_.reset();
    SetRequestSelection(nullptr);
    selection_.reset();
    if (g_frame == this)
        g_frame = nullptr;
}

const win::MessageMap& InterlibraryMainFrame::ClassMessageMap() {
    using F = InterlibraryMainFrame;
    // Messages not listed here go on to the map of the base frame. A new table command reaches
    // OnTableCommand only if its id lies in one of the mapped ranges or gets an entry of its own,
    // as SwitchSearch has; it needs the matching update entry as well, or its rule will not grey
    // the menu item.
    static const win::MessageMap map{
        &AMDIMainFrame::ClassMessageMap(),
        {
            win::MapMessage(win::msg::LoginChanged, &F::OnLoginChanged),
            win::MapCommandRange(cmd::EndSession, cmd::SwitchAdmin, &F::OnTableCommand),
            win::MapUpdateRange(cmd::EndSession, cmd::SwitchAdmin, &F::OnUpdateTableCommand),
            win::MapCommandRange(cmd::SwitchSearch, cmd::SwitchSearch, &F::OnTableCommand),
            win::MapUpdateRange(cmd::SwitchSearch, cmd::SwitchSearch, &F::OnUpdateTableCommand),
            win::MapCommand(BorrowingBarSpec().goId, &F::OnGoBorrowing),
            win::MapUpdate(BorrowingBarSpec().goId, &F::OnUpdateGo),
            win::MapCommand(LendingBarSpec().goId, &F::OnGoLending),
            win::MapUpdate(LendingBarSpec().goId, &F::OnUpdateGo),
            win::MapUpdateRange(BorrowingBarSpec().editUpdateId, LendingBarSpec().editUpdateId, &F::OnUpdateBarEdit),
        }};
    return map;
}

// --- Window content ------------------------------------------------------------------------------

bool InterlibraryMainFrame::CreateToolBars() {
    // Each search bar is added to the frame before its fields are created, because the fields are
    // child windows of the bar. The positions 0 to 3 put the command bar of a side directly after
    // its search bar.
    borrowingBar_ = std::make_unique<BorrowingBar>();
    lendingBar_ = std::make_unique<LendingBar>();
    borrowingCommands_ = std::make_unique<CommandToolBar>("BorrowinBarCommands");
    lendingCommands_ = std::make_unique<CommandToolBar>("LendingBarCommands");
    const std::string library = GetCurrentLibrary();
    if (!AddToolBar(0, *borrowingBar_, 2048, false))
        return false;
    borrowingBar_->CreateFields(library);
    if (!AddToolBar(1, *borrowingCommands_, 2050, true))
        return false;
    if (!AddToolBar(2, *lendingBar_, 2049, false) || !lendingBar_->CreateFields(library))
        return false;
    return AddToolBar(3, *lendingCommands_, 2051, true) != 0;
}

bool InterlibraryMainFrame::CreateSplitters() {
    DeskPanes panes;
    panes.outer = &treeSplitter_;
    panes.left = &tabSplitter_;
    panes.views = &views_;
    panes.tabView = &tabView_;
    panes.lowerTabPane = &lowerTabPane_;
    panes.makeTabView = [this](win::Window& parent, int id, const win::Rect& rect) {
        return tabView_.CreateTabView(parent, id, rect);
    };
    // The page sets stand in tab order: borrowing, lending, administration, search.
    panes.pages = {borrowingPages_.get(), lendingPages_.get(), adminPages_.get(), searchPages_.get()};
    panes.leftWidth = 240;
    // Asked each time it is needed, since the tab may have changed. The search tree has its own
    // getter because TreeObject knows only the other three, and that getter makes the tree's
    // window if there is none yet.
    panes.currentTree = [this]() -> ABaseSwitchTree* {
        const int tab = CurrentTab();
        if (tab == kSearchTab)
            return GetSearchTree();
        InterlibraryTabCtrl* tabs = GetTabs();
        return tabs != nullptr ? tabs->ShownTree(tab) : nullptr;
    };
    return CreateDeskPanes(panes);
}

// Called at the start and again by RebuildMainTabs. Tree objects are made only when missing, so a
// second call puts the existing trees under new tabs with fresh captions. Gives 0 while the tab
// view has no window.
int InterlibraryMainFrame::CreateTreesAndTabs() {
    if (!tabView_.IsWindow())
        return 0;
    InterlibraryTabCtrl& tabs = tabView_.Tabs();
    if (tabs.TabCount() == 0)
        tabs.CreateTabPictures("NorrelTab-", kTabs);
    TextTable* texts = GetTextTable();
    auto caption = [texts](const char* name) {
        // Without a text table the tree's own name serves as the caption.
        return texts != nullptr ? texts->GetDialogText("MainTab", name, "") : std::string(name);
    };
    if (!borrowingTree_)
        borrowingTree_ = std::make_unique<BorrowingTree>();
    if (!lendingTree_)
        lendingTree_ = std::make_unique<LendingTree>();
    if (!adminTree_)
        adminTree_ = std::make_unique<AdminTree>();
    // A tab's tree window is made when the tab is first shown or the tree first asked
    // for (MakeTabTree, MakeSearchTree); its page set has its pane heights from the start.
    for (int tab = kBorrowTab; tab < kSearchTab; ++tab) {
        DeskTree* tree = TreeObject(tab);
        TreePageSet* pages = TabPages(tab);
        tree->AttachPages(*pages);
        tabs.AddTreeTab(*tree, caption(tree->Name().c_str()), tab, false);
        // Only borrowing and lending have a status tree. The cast relies on this test, because the
        // page set of the administration tab is not used as a SidePageSet.
        if (tab != kAdminTab)
            tabs.CreateStatusTree(tab, *static_cast<SidePageSet*>(pages));
    }
    if (!searchTree_)
        searchTree_ = std::make_unique<SearchTree>();
    tabs.AddTreeTab(*searchTree_, caption("SearchTree"), kSearchTab, true,
                    [pages = searchPages_.get()](ABaseSwitchTree& overview) {
                        // The cast gives null for an overview of another type, which is then left
                        // without the page set.
                        if (auto* ctrl = dynamic_cast<OverviewTreeCtrl*>(&overview))
                            ctrl->SetPageSet(pages);
                    });
    searchTree_->AttachPages(searchPages_.get());
    // The list pages, once made, let the status trees open by default.
    for (SidePageSet* pages : std::initializer_list<SidePageSet*>{borrowingPages_.get(), lendingPages_.get()})
        pages->onListPage = [this](bool lending) {
            InterlibraryTabCtrl* t = GetTabs();
            // The flag lets each side start its timer once, however many list pages are made
            // later. It is set only after the tabs were found, so a call made too early does not
            // use up the one start.
            if (t == nullptr || listTimerStarted_[lending ? 1 : 0])
                return;
            listTimerStarted_[lending ? 1 : 0] = true;
            const int own = lending ? kLendTab : kBorrowTab;
            // A list made on the tab in front gets 30000, and one made while another tab is in
            // front gets 1, so a side out of sight is dealt with almost at once.
            t->StartTimer(lending ? InterlibraryTabCtrl::kLendTimer : InterlibraryTabCtrl::kBorrowTimer,
                          t->CurrentTab() == own ? 30000 : 1);
        };
    return 1;
}

// The current tab is noted before the tabs are deleted, since afterwards there is nothing left to
// ask. It is selected again only when the new tabs and their texts are in place.
void InterlibraryMainFrame::RebuildMainTabs() {
    InterlibraryTabCtrl* tabs = GetTabs();
    if (tabs == nullptr)
        return;
    tabs->LoadSelectedTextColour();
    const int current = tabs->CurrentTab();
    tabs->DeleteAllTabs();
    CreateTreesAndTabs();
    tabView_.RefreshOverviewTexts();
    tabs->ReselectTab(current);
}

void InterlibraryMainFrame::GetNavigationTreeNames(std::vector<std::string>& names) {
    for (const char* name : {"BorrowingTree", "LendingTree", "AdminTree", "SearchTree"}) names.emplace_back(name);
}

// Bars not yet made, or without a window, are left out, so this may be called before
// CreateToolBars has finished.
void InterlibraryMainFrame::CollectToolBars(std::vector<win::Window*>& bars) {
    for (win::Window* bar : std::initializer_list<win::Window*>{borrowingBar_.get(), borrowingCommands_.get(),
                                                                lendingBar_.get(), lendingCommands_.get()})
        if (bar != nullptr && bar->IsWindow())
            bars.push_back(bar);
}

// Null until both the frame and the tab view have windows, so callers have to test the result. The
// cast lets const methods such as CurrentTab share this one way in.
InterlibraryTabCtrl* InterlibraryMainFrame::GetTabs() const {
    if (!IsWindow() || !tabView_.IsWindow())
        return nullptr;
    return &const_cast<MainTabView&>(tabView_).Tabs();
}

int InterlibraryMainFrame::CurrentTab() const {
    const InterlibraryTabCtrl* tabs = GetTabs();
    return tabs != nullptr ? tabs->CurrentTab() : -1;
}

// Gives the tree object without making its window, unlike Tree(). The search tab gives null
// because its tree is not a DeskTree, and callers handle it apart. The frame keeps ownership.
DeskTree* InterlibraryMainFrame::TreeObject(int tab) const {
    switch (tab) {
    case kBorrowTab: return borrowingTree_.get();
    case kLendTab: return lendingTree_.get();
    case kAdminTab: return adminTree_.get();
    default: return nullptr;
    }
}

TreePageSet* InterlibraryMainFrame::TabPages(int tab) const {
    switch (tab) {
    case kBorrowTab: return borrowingPages_.get();
    case kLendTab: return lendingPages_.get();
    case kAdminTab: return adminPages_.get();
    default: return nullptr;
    }
}

// Does nothing for a tree that already has a window, so it may be called as often as needed. The
// search tab leaves here too, as TreeObject gives null for it.
void InterlibraryMainFrame::MakeTabTree(int tab) {
    DeskTree* tree = TreeObject(tab);
    TreePageSet* pages = TabPages(tab);
    if (tree == nullptr || pages == nullptr || tree->IsWindow() || !tabView_.IsWindow())
        return;
    // Window ids in tab order for borrowing, lending and administration. The null test above
    // limits tab to these three, which keeps the index inside the array.
    static constexpr int kTreeIds[] = {2052, 2053, 2016};
    const int id = kTreeIds[tab];
    const bool made = tab == kAdminTab ? tree->CreateDeskTree(tabView_, id, {}, *pages)
                                       : static_cast<SideTree*>(tree)->CreateSideTree(tabView_, id, *pages);
    if (!made)
        return;
    // The marks are set on nodes of the tree window, so this comes after its creation.
    MarkTreeNodes(*tree);
    // Where a tree made with the others stood: after the function/status panel, hidden
    // until its tab shows it.
    tabView_.TabCtrl().PlaceTabWindowMadeLater(tab, *tree, tabView_.Panel());
}

// The counterpart of MakeTabTree for the search tab, with the same guard against a second
// creation.
void InterlibraryMainFrame::MakeSearchTree() {
    if (!searchTree_ || searchTree_->IsWindow() || !tabView_.IsWindow())
        return;
    if (!searchTree_->CreateTree(tabView_, 2014, {}, nullptr))
        return;
    tabView_.TabCtrl().PlaceTabWindowMadeLater(kSearchTab, *searchTree_, tabView_.Panel());
}

SearchTree* InterlibraryMainFrame::GetSearchTree() const {
    // The window is made on first request, even from a const method. If that fails, the object is
    // still returned without a window, so callers test IsWindow before using the control.
    if (searchTree_ && !searchTree_->IsWindow())
        const_cast<InterlibraryMainFrame*>(this)->MakeSearchTree();
    return searchTree_.get();
}

// As in GetSearchTree, a tree whose window could not be made is still returned; null means only
// that the tab has no such tree.
DeskTree* InterlibraryMainFrame::Tree(int tab) const {
    DeskTree* tree = TreeObject(tab);
    if (tree != nullptr && !tree->IsWindow())
        const_cast<InterlibraryMainFrame*>(this)->MakeTabTree(tab);
    return tree;
}

void InterlibraryMainFrame::PrepareTab(int tab) {
    if (tab == kSearchTab)
        MakeSearchTree();
    else if (TreeObject(tab) != nullptr)
        MakeTabTree(tab);
}

// Without texts or a selection there is no suffix at all. Otherwise the loan unit is put into the
// status bar text and the result is cut to 99 bytes, between characters, and also kept in
// titleSuffix_.
std::optional<std::string> InterlibraryMainFrame::GetTitleSuffix() {
    TextTable* texts = GetTextTable();
    if (texts == nullptr || !selection_)
        return std::nullopt;
    const std::string& format = texts->GetStatusBarText("CONNECTED_NORREL_UNIT", "s");
    titleSuffix_ = CutUtf8Text(FormatWithArgs(format, {selection_->Unit()}, 1000), 99);
    return titleSuffix_;
}

// --- Start ---------------------------------------------------------------------------------------

bool InterlibraryMainFrame::CheckStartupMode() {
    requests::RequestResult result;
    auto& request = requests::C0151Request::Instance();
    BeginServerWait();
    // With no library selected yet, the mode is asked for under the general code "VORLA".
    request.Execute(result, selection_->Library().empty() ? std::string("VORLA") : selection_->Library(),
                    "TAB100-NORREL-MODE");
    EndServerWait();
    // The status does not matter: only a value that begins with 0 ends the start.
    modeValue_ = request.Value();
    // An empty value lets the start go on, so a server that gives no answer does not block the
    // program. A value such as "0" or "01" stops it with a message.
    if (!modeValue_.empty() && modeValue_[0] == '0') {
        TextTable* texts = GetTextTable();
        const std::string title = texts != nullptr ? texts->GetDialogText("NorrelWeb", "Title", "") : "";
        ShowMessage(this, "NORRELMode", "s", {title});
        return false;
    }
    return true;
}

// The fields of the bars are registered before the first tab is selected. The edit rules come last
// because they depend on the tab that is then current.
void InterlibraryMainFrame::OnStartupFinished() {
    for (InterlibraryBar* bar : std::initializer_list<InterlibraryBar*>{borrowingBar_.get(), lendingBar_.get()}) {
        if (bar == nullptr || !bar->IsWindow())
            continue;
        if (bar->Combo() != nullptr)
            RegisterToolBarControl(*bar->Combo());
        if (bar->Edit() != nullptr)
            RegisterToolBarControl(*bar->Edit());
    }
    if (InterlibraryTabCtrl* tabs = GetTabs()) {
        tabs->SelectInitialTab();
        if (tabs->CurrentTab() == kBorrowTab || tabs->CurrentTab() == kLendTab)
            RefreshTreeState(tabs->CurrentTab());
    }
    ApplyBarEditRules();
}

// --- Library -------------------------------------------------------------------------------------

std::string InterlibraryMainFrame::GetCurrentLibrary() { return selection_ ? selection_->Library() : std::string(); }

std::string InterlibraryMainFrame::GetAdminLibrary() {
    return selection_ ? selection_->AdminLibrary() : std::string();
}

// Both sides are cleared before the server is asked, so no result of the earlier library remains
// even when the change fails. The first call checks the code for this program, the second fetches
// the administrative library, the second library and the loan unit. Gives 1 on success and -1
// otherwise, also for an empty code.
int InterlibraryMainFrame::SelectLibrary(const std::string& code) {
    if (!selection_ || code.empty())
        return -1;
    BusyScope busy(*this);
    selection_->ClearBorrowing();
    selection_->ClearLending();
    // The bars no longer name the selections they showed.
    for (InterlibraryBar* bar : std::initializer_list<InterlibraryBar*>{borrowingBar_.get(), lendingBar_.get()})
        if (bar != nullptr && bar->IsWindow())
            bar->SetSecondFieldText("");
    // The shared way out after a failed call. The trees and child windows are still told, because
    // both sides have already been cleared and would otherwise go on showing the old state.
    auto failed = [this](requests::RequestResult& result, const std::string& library) {
        ShowRequestError(this, result, true);
        RefreshTreeState(kBorrowTab);
        RefreshTreeState(kLendTab);
        Send(win::msg::LibraryStatus, 0, reinterpret_cast<win::LParam>(library.c_str()));
        SendToDescendants(win::msg::LibraryChanged, reinterpret_cast<win::WParam>(library.c_str()), 0);
        return -1;
    };
    requests::RequestResult result;
    auto& libraries = requests::C0101Request::Instance();
    BeginServerWait();
    libraries.Execute(result, code, "NORREL");
    EndServerWait();
    ShowServerMessage(this, result);
    // The library has not been replaced yet, so the windows are told the code that was selected
    // before.
    if (result.status != 0)
        return failed(result, selection_->Library());
    selection_->SetLibrary(code);
    currentLibrary_ = selection_->Library();
    auto& unit = requests::C0861Request::Instance();
    BeginServerWait();
    unit.Execute(result, code);
    EndServerWait();
    ShowServerMessage(this, result);
    // SetLibrary has already run here, so the windows are told the new code although its unit
    // could not be read.
    if (result.status != 0)
        return failed(result, selection_->Library());
    selection_->SetUnit(unit.AdministrativeLibrary(), unit.SecondLibrary(), unit.LoanUnit());
    // At most two characters are kept: "ABC" gives "AB", and an empty text stays empty.
    statusTexts_[0] = libraries.ShortText1().substr(0, 2);
    statusTexts_[1] = libraries.ShortText2().substr(0, 2);
    librarySessionText_ = statusTexts_[0];
    if (DateFormatter* dates = GetDateFormatter())
        dates->SetDisplayStyles(static_cast<int>(libraries.DateStyle()), static_cast<int>(libraries.TimeStyle()));
    // The code travels as a raw pointer that is good only during this call, so a receiver that
    // wants to keep it has to copy the text. The same holds for LibraryChanged below.
    Send(win::msg::LibraryStatus, 0, reinterpret_cast<win::LParam>(selection_->Library().c_str()));
    for (InterlibraryBar* bar : std::initializer_list<InterlibraryBar*>{borrowingBar_.get(), lendingBar_.get()})
        if (bar != nullptr && bar->IsWindow())
            bar->SetLibrary(selection_->Library());
    RefreshTreeState(kBorrowTab);
    RefreshTreeState(kLendTab);
    SendToDescendants(win::msg::LibraryChanged, reinterpret_cast<win::WParam>(selection_->Library().c_str()), 0);
    return 1;
}

// Other tabs than borrowing and lending are ignored. The status tree is filled again only in mode
// 1 and while visible, which saves the work for a tree nobody sees. The controls are enabled only
// for the tab in front.
void InterlibraryMainFrame::RefreshTreeState(int tab) {
    InterlibraryTabCtrl* tabs = GetTabs();
    if (tabs == nullptr || (tab != kBorrowTab && tab != kLendTab))
        return;
    if (tabs->Mode(tab) == 1)
        if (StatusTree* tree = tabs->GetStatusTree(tab); tree != nullptr && tree->IsVisible())
            tree->Refill();
    if (tabs->CurrentTab() == tab)
        tabs->EnableForConnection();
}

// Selecting the same library again repeats the server calls and so renews the texts and date
// styles taken from them. It also clears both sides, as each call of SelectLibrary does.
void InterlibraryMainFrame::OnLanguageApplied() {
    if (selection_ && !selection_->Library().empty())
        SelectLibrary(selection_->Library());
    // The partner rosters' pop-up takes its texts and keys from the tables like the menu bar.
    if (CommandDefs* defs = GetCommandDefs();
        defs != nullptr && defs->FindEntryById(cmd::CopyRearrange) == nullptr)
        if (auto rearrange = LoadMenuResource(5026))
            defs->Load(rearrange.get());
    // Comes after the pop-up has been loaded, so that its keys are included.
    ReloadAccelerators();
}

// The library is selected anew under the changed login before the child windows hear of it, so
// they find the renewed selection when they react. The open results of both sides are lost.
win::LResult InterlibraryMainFrame::OnLoginChanged(win::WParam, win::LParam) {
    if (selection_ && !selection_->Library().empty())
        SelectLibrary(selection_->Library());
    SendToDescendants(win::msg::StaffLoginChanged, 0, 0);
    return 1;
}

// --- Tabs ----------------------------------------------------------------------------------------

void InterlibraryMainFrame::ShowMainTab(int tab, int item) {
    // The tab is selected and its mode reset before the tree is asked for, since Tree() and
    // GetSearchTree() may have to make the window first. The edit rules follow at the end because
    // they read the current tab.
    InterlibraryTabCtrl* tabs = GetTabs();
    if (tab < 0 || tab >= kTabs || tabs == nullptr)
        return;
    tabs->SelectTab(tab);
    tabs->ResetMode(tab);
    ABaseSwitchTree* tree = tab == kSearchTab ? static_cast<ABaseSwitchTree*>(GetSearchTree()) : Tree(tab);
    if (tabs->CurrentTab() >= 0 && tree != nullptr && tree->IsWindow()) {
        // Item -1 stands for no item. It is passed on only if something is selected, so a tree
        // without a selection is left alone.
        if (item != -1 || tree->GetSelectedItem() != 0)
            tree->SelectItemById(item);
        tree->Invalidate();
    }
    tabs->ActivateCurrentTab();
    tabs->EnableForConnection();
    ApplyBarEditRules();
}

// Only the edit field of the bar that belongs to the current tab takes input. On the
// administration and search tabs both are disabled.
void InterlibraryMainFrame::ApplyBarEditRules() {
    const int tab = CurrentTab();
    if (borrowingBar_ && borrowingBar_->Edit() != nullptr && borrowingBar_->Edit()->IsWindow())
        borrowingBar_->Edit()->Enable(tab == kBorrowTab);
    if (lendingBar_ && lendingBar_->Edit() != nullptr && lendingBar_->Edit()->IsWindow())
        lendingBar_->Edit()->Enable(tab == kLendTab);
}

void InterlibraryMainFrame::OnToolBarEnter() {
    win::Window* focus = win::Window::Focus();
    for (InterlibraryBar* bar : std::initializer_list<InterlibraryBar*>{borrowingBar_.get(), lendingBar_.get()}) {
        if (bar == nullptr || focus == nullptr)
            continue;
        // The focus can be on a window inside the edit or the combo box, such as the combo's own
        // text field, so children count as well.
        const bool inBar = (bar->Edit() != nullptr && (focus == bar->Edit() || focus->IsChildOf(*bar->Edit()))) ||
                           (bar->Combo() != nullptr && (focus == bar->Combo() || focus->IsChildOf(*bar->Combo())));
        // While nothing is connected, Enter in a bar has no effect.
        if (!inBar || !selection_->Connected())
            continue;
        if (bar == borrowingBar_.get())
            SearchBorrowing();
        else
            SearchLending();
        return;
    }
}

// --- Commands ------------------------------------------------------------------------------------

bool InterlibraryMainFrame::CommandEnabled(const FrameCommand& command) const {
    // Used both for running a command and for greying its menu item, so the two cannot disagree.
    // Rules other than kAlways need a connected selection.
    return command.rule == FrameCommand::Rule::kAlways || (selection_ && selection_->Connected());
}

void InterlibraryMainFrame::OnTableCommand(int id) {
    const FrameCommand* command = FindInterlibraryCommand(id);
    // Menu items and keys reach a command only through its rule.
    if (command == nullptr || !CommandEnabled(*command))
        return;
    (this->*command->action)();
}

void InterlibraryMainFrame::OnUpdateTableCommand(win::CommandState& state) {
    const FrameCommand* command = FindInterlibraryCommand(state.id);
    if (command == nullptr) {
        // An id without a row is greyed, which matches OnTableCommand, where it would do nothing.
        state.Enable(false);
        return;
    }
    state.Enable(CommandEnabled(*command));
    // A row without a checked method leaves the item unchecked; the preview switches ask the
    // selection.
    state.SetCheck(command->checked != nullptr && ((*selection_).*command->checked)());
}

void InterlibraryMainFrame::OnUpdateGo(win::CommandState& state) {
    // The search ends at once on an empty value: its Go is greyed until one is typed.
    const InterlibraryBar* bar = state.id == LendingBarSpec().goId ? static_cast<InterlibraryBar*>(lendingBar_.get())
                                                                   : borrowingBar_.get();
    state.Enable(selection_->Connected() && bar != nullptr && !bar->Value().empty());
}

void InterlibraryMainFrame::OnUpdateBarEdit(win::CommandState& state) {
    // Each id other than the borrowing one is taken as the lending edit's, which holds for the
    // range mapped to this method.
    state.Enable(CurrentTab() == (state.id == BorrowingBarSpec().editUpdateId ? kBorrowTab : kLendTab));
}

void InterlibraryMainFrame::OnBorrowPreview() { selection_->ToggleBorrowingPreview(); }
void InterlibraryMainFrame::OnLendPreview() { selection_->ToggleLendingPreview(); }

// Ends only the side whose tab is current and leaves the other side's result open. On the
// administration and search tabs nothing is cleared, and only the tree's selection is removed.
void InterlibraryMainFrame::OnEndSession() {
    InterlibraryTabCtrl* tabs = GetTabs();
    const int tab = CurrentTab();
    if (tabs == nullptr || tab < 0)
        return;
    if (tab == kBorrowTab && Tree(tab) != nullptr)
        selection_->ClearBorrowing();
    else if (tab == kLendTab && Tree(tab) != nullptr)
        selection_->ClearLending();
    tabs->ActivateCurrentTab();
    if (ABaseSwitchTree* tree = tabs->ShownTree(tab); tree != nullptr && tree->IsWindow()) {
        // The value -1 takes the selection away, as in ShowMainTab.
        tree->SelectItemById(-1);
        tree->Invalidate();
    }
    ApplyBarEditRules();
}

void InterlibraryMainFrame::NewRequest(int kind) {
    // Asked while a call waits for the server (a request shown below the list), the
    // dialog opens after that reply: inside the wait its Send would find C0872 still
    // waiting and be refused.
    if (InServerCall()) {
        // The kind is captured by value because the call runs after this method has returned.
        // NewRequest then starts from the top and tests again.
        RunOutsideServerCall([this, kind] { NewRequest(kind); });
        return;
    }
    // The dialog fills in the number of the request it made, and this number is then looked up
    // like one typed into the bar. A result other than 1 opens nothing.
    long number = 0;
    if (RunNewRequestDialog(this, kind, number, 1, "", "") != 1)
        return;
    if (IsLendingKind(kind))
        OpenLendingRequest(number);
    else
        OpenBorrowingRequest(number);
}

void InterlibraryMainFrame::OnBorrowNewSerial() { NewRequest(kBorBlankReqSer); }
void InterlibraryMainFrame::OnBorrowNewNonSerial() { NewRequest(kBorBlankReqNonSer); }
void InterlibraryMainFrame::OnLendNewSerial() { NewRequest(kLendBlankReqSer); }
void InterlibraryMainFrame::OnLendNewNonSerial() { NewRequest(kLendBlankReqNonSer); }

// --- Searches ------------------------------------------------------------------------------------

void InterlibraryMainFrame::SearchBorrowing() { SearchSide(false, {}); }
void InterlibraryMainFrame::SearchLending() { SearchSide(true, {}); }

// Turns the result of a find into what the user sees. 1 shows the side's tab, and 0 leaves the
// shown result as it is and returns to the edit field, so the value can be corrected. Other
// results, such as the -1 passed when nothing is connected, empty the bar and the side and show
// the tab.
void InterlibraryMainFrame::AfterFind(bool lending, int result) {
    InterlibraryBar* bar = lending ? static_cast<InterlibraryBar*>(lendingBar_.get()) : borrowingBar_.get();
    const int tab = lending ? kLendTab : kBorrowTab;
    if (result == 1) {
        ShowMainTab(tab, 0);
    } else if (result == 0) {
        if (bar != nullptr)
            bar->FocusEdit();
    } else {
        if (bar != nullptr) {
            bar->Clear();
            bar->FocusEdit();
        }
        if (lending)
            selection_->ClearLending();
        else
            selection_->ClearBorrowing();
        ShowMainTab(tab, 0);
    }
}

// The common path of both bars. Without a connection it clears the bar and the side and asks
// nothing of the server. It also stops quietly if the views are not both there or the bar is
// empty.
void InterlibraryMainFrame::SearchSide(bool lending, const std::string& forcedIndex) {
    InterlibraryBar* bar = lending ? static_cast<InterlibraryBar*>(lendingBar_.get()) : borrowingBar_.get();
    if (!selection_->Connected()) {
        if (bar != nullptr) {
            bar->Clear();
            bar->FocusEdit();
        }
        if (lending)
            selection_->ClearLending();
        else
            selection_->ClearBorrowing();
        return;
    }
    if (HasBothViews() != 1 || bar == nullptr)
        return;
    // An index given by the caller wins over the one chosen in the combo box, so opening a request
    // by number does not depend on the user's choice.
    const std::string index = forcedIndex.empty() ? bar->IndexCode() : forcedIndex;
    const std::string value = bar->Value();
    if (value.empty())
        return;
    int result = 0;
    // Index codes that begin with "BIB-" take two steps: a query builds a set on the server, and
    // the requests are then found in that set. The four characters are cut off for the query, so
    // "BIB-TITLE" searches "TITLE". Other codes go straight to the selection.
    if (index.rfind("BIB-", 0) == 0) {
        // The value goes into a query: a value that would widen it is refused.
        if (IsUnsafeQueryValue(value)) {
            ShowMessage(this, "SearchValueInvalid", "s", {value});
            bar->FocusEdit();
            return;
        }
        result = lending ? QueryLendingBibSet(index.substr(4), value) : QueryBorrowingBibSet(index.substr(4), value);
    } else {
        result = lending ? selection_->FindLending(index, value) : selection_->FindBorrowing(index, value);
    }
    AfterFind(lending, result);
}

// The request object is shared by all callers, so the query of an earlier search is reset first. A
// failed query is reported here and gives 0, which AfterFind treats as a find that leaves the
// shown result alone. The set number must be read after the call and before the next search uses
// the same object.
int InterlibraryMainFrame::QueryBorrowingBibSet(const std::string& index, const std::string& value) {
    const std::string query = BibSetQuery(index, value, "BORROW", selection_->Unit());
    auto& request = requests::C1011Request::Instance();
    request.ResetQuery();
    requests::RequestResult result;
    BeginServerWait();
    request.Execute(result, selection_->Library(), selection_->Library(), query, "L", "N", "");
    EndServerWait();
    if (result.status != 0) {
        ShowRequestError(this, result, true);
        return 0;
    }
    return selection_->FindBorrowingInSet(index, value, request.CurrentSet().setNumber);
}

// Does for lending what QueryBorrowingBibSet does for borrowing: the query is built with "LEND"
// and the set is handed to FindLendingInSet.
int InterlibraryMainFrame::QueryLendingBibSet(const std::string& index, const std::string& value) {
    const std::string query = BibSetQuery(index, value, "LEND", selection_->Unit());
    auto& request = requests::C1011Request::Instance();
    request.ResetQuery();
    requests::RequestResult result;
    BeginServerWait();
    request.Execute(result, selection_->Library(), selection_->Library(), query, "L", "N", "");
    EndServerWait();
    if (result.status != 0) {
        ShowRequestError(this, result, true);
        return 0;
    }
    return selection_->FindLendingInSet(index, value, request.CurrentSet().setNumber);
}

// The number goes through the bar because SearchSide reads its value from there. What the user had
// typed is replaced, and the bar then names the request that is shown.
void InterlibraryMainFrame::OpenBorrowingRequest(long number) {
    if (borrowingBar_) {
        borrowingBar_->SelectIndex("REQUEST-NO");
        borrowingBar_->SetValue(std::to_string(number));
    }
    SearchSide(false, "REQUEST-NO");
}

void InterlibraryMainFrame::OpenLendingRequest(long number) {
    if (lendingBar_) {
        lendingBar_->SelectIndex("REQUEST-NO");
        lendingBar_->SetValue(std::to_string(number));
    }
    SearchSide(true, "REQUEST-NO");
}

namespace {
// The side's list after a status or message find.
int ShowFound(InterlibraryMainFrame& frame, bool lending, int result) {
    // 0 leaves the window as it was. -1 empties the bar and the side but, like a successful find,
    // still goes on to show the tab, so the user sees the cleared list. The result is returned
    // unchanged.
    if (result == 0)
        return 0;
    if (result == -1) {
        if (InterlibraryBar* bar = lending ? frame.GetLendingBar() : frame.GetBorrowingBar())
            bar->Clear();
        if (lending)
            frame.Selection().ClearLending();
        else
            frame.Selection().ClearBorrowing();
    }
    if (InterlibraryTabCtrl* tabs = frame.GetTabs())
        tabs->ResetMode(lending ? 1 : 0);
    frame.ShowMainTab(lending ? 1 : 0, 0);
    return result;
}
}  // namespace

// This and the five methods after it differ only in the find they call; ShowFound does the rest
// for all of them, so a change in how results are shown belongs there.
int InterlibraryMainFrame::ShowBorrowingByStatus(const std::string& sub, const std::string& code,
                                                 const std::string& text10, const std::string& text50) {
    return ShowFound(*this, false, selection_->FindBorrowingByStatus(sub, code, text10, text50));
}
int InterlibraryMainFrame::ShowLendingByStatus(const std::string& sub, const std::string& code,
                                               const std::string& text10, const std::string& text50) {
    return ShowFound(*this, true, selection_->FindLendingByStatus(sub, code, text10, text50));
}
int InterlibraryMainFrame::ShowBorrowingByMessage(const std::string& sub, const std::string& code, long number) {
    return ShowFound(*this, false, selection_->FindBorrowingByMessage(sub, code, number));
}
int InterlibraryMainFrame::ShowLendingByMessage(const std::string& sub, const std::string& code, long number) {
    return ShowFound(*this, true, selection_->FindLendingByMessage(sub, code, number));
}
int InterlibraryMainFrame::ShowBorrowingByMessages(const std::string& sub, const std::string& code,
                                                   const std::vector<long>& numbers) {
    return ShowFound(*this, false, selection_->FindBorrowingByMessages(sub, code, numbers));
}
int InterlibraryMainFrame::ShowLendingByMessages(const std::string& sub, const std::string& code,
                                                 const std::vector<long>& numbers) {
    return ShowFound(*this, true, selection_->FindLendingByMessages(sub, code, numbers));
}

// The last number is not used, and the result of the find is dropped. This also holds for the
// lending form, and the list and status forms drop their result in the same way.
void InterlibraryMainFrame::ShowBorrowingRequestSet(const std::string& mode, const std::string& code, long number,
                                                    long) {
    ShowBorrowingByMessage(mode, code, number);
}
void InterlibraryMainFrame::ShowLendingRequestSet(const std::string& mode, const std::string& code, long number,
                                                  long) {
    ShowLendingByMessage(mode, code, number);
}
void InterlibraryMainFrame::ShowBorrowingRequestList(const std::string& mode, const std::string& code,
                                                     const std::vector<long>& numbers) {
    ShowBorrowingByMessages(mode, code, numbers);
}
void InterlibraryMainFrame::ShowLendingRequestList(const std::string& mode, const std::string& code,
                                                   const std::vector<long>& numbers) {
    ShowLendingByMessages(mode, code, numbers);
}
void InterlibraryMainFrame::ShowBorrowingStatusSet(const std::string& subFunction, const std::string& code,
                                                   const std::string& value, const std::string& text) {
    ShowBorrowingByStatus(subFunction, code, value, text);
}
void InterlibraryMainFrame::ShowLendingStatusSet(const std::string& subFunction, const std::string& code,
                                                 const std::string& value, const std::string& text) {
    ShowLendingByStatus(subFunction, code, value, text);
}

// --- Pushed records and other programs' requests ---------------------------------------------------

void InterlibraryMainFrame::OpenRecordRequest(const std::string&, const std::string& base, long documentNumber,
                                              int, const std::string*) {
    // Only the base and the document number count here. The base is trimmed first because
    // PushRecord compares it with the library codes and checks its length.
    PushRecord(Trimmed(base), documentNumber);
}

void InterlibraryMainFrame::PushRecord(const std::string& base, long documentNumber) {
    // A longer base would go out cut and name another database.
    if (base.empty() || base.size() > 5) {
        ShowMessage(this, "PushedBaseInvalid", "s", {base});
        return;
    }
    // A record from the selected library itself is already a request, so no dialog is opened. The
    // number is looked up as a borrowing request first and then as a lending one.
    if (base == selection_->Library()) {
        auto& request = C0862Request::Instance();
        requests::RequestResult result;
        BeginServerWait();
        request.Execute(result, selection_->Library(), "D-BORROW", documentNumber);
        EndServerWait();
        if (result.status == 0) {
            OpenBorrowingRequest(documentNumber);
            return;
        }
        BeginServerWait();
        request.Execute(result, selection_->Library(), "D-LEND", documentNumber);
        EndServerWait();
        // Only the failure of this second lookup is shown, because the first merely means that the
        // number is not a borrowing request.
        if (result.status == 0)
            OpenLendingRequest(documentNumber);
        else
            ShowRequestError(this, result, true);
        return;
    }
    std::string defaultBorrowing;
    ReadProgramSetting("General", "DefaultBorrowing", "N", defaultBorrowing, 8, 1, 0);
    bool lending = false;
    // The user is asked for the side only if the base is the selection's bibliographic library and
    // the setting is not "Y" or "y". In all other cases the request is a borrowing one.
    if (base == selection_->BibLibrary() && defaultBorrowing != "Y" && defaultBorrowing != "y") {
        std::string side = "BOR";
        // The dialog starts with "BOR" and writes the choice back into side. Cancelling ends the
        // push before anything is sent to the server.
        RequestTypeDlg dialog(this, side);
        if (dialog.DoModal() != win::cmd::Ok)
            return;
        lending = side == "LEND";
    }
    auto& push = C0872Request::Instance();
    requests::RequestResult result;
    BeginServerWait();
    push.Push(result, selection_->Library(), selection_->Unit(), base, documentNumber);
    EndServerWait();
    // The dialog opens whatever the call's status and shows what the record holds; a
    // failed call's record is emptied first, so no earlier record's texts are offered.
    if (result.status != 0) {
        ShowRequestError(this, result, true);
        push.GetRecord().Clear();
    }
    // Format code "SE" selects the serial form and other codes the non-serial one. For a lending
    // request with "SE" the kind becomes kLendBibReqSerial.
    const bool serial = push.GetRecord().formatCode == "SE";
    // Goes into the dialog as the document number and comes back as the number of the new request,
    // which is then opened.
    long number = documentNumber;
    const int kind = lending ? (serial ? kLendBibReqSerial : kLendBibReqNonSerial)
                             : (serial ? kBorBibReqSerial : kBorBibReqNonSerial);
    if (RunNewRequestDialog(this, kind, number, 1, base, push.GetRecord().formatCode) != 1)
        return;
    if (lending)
        OpenLendingRequest(number);
    else
        OpenBorrowingRequest(number);
}

// Only tests whether the request can be understood and opens nothing. The opening is done by
// OnPostedClientRequest, which parses the text again because it receives the same raw text.
int InterlibraryMainFrame::CheckClientRequest(int code, const std::string& text) {
    std::string base;
    long number = 0;
    if (code != kOpenRequest || !ParseRequestText(text, base, number))
        return kClientChannelError;
    return kClientOk;
}

void InterlibraryMainFrame::OnPostedClientRequest(int code, const std::string& text) {
    std::string base;
    long number = 0;
    if (code != kOpenRequest || !ParseRequestText(text, base, number))
        return;
    SendToClient(kProgramInterlibraryLoan, 0, nullptr);
    // Whatever the base, the number is a borrowing request's.
    if (borrowingBar_) {
        borrowingBar_->SelectIndex("REQUEST-NO");
        borrowingBar_->SetValue(std::to_string(number));
    }
    // Calls the selection directly and not through SearchSide, because a missing connection is to
    // end in AfterFind as -1, which clears the side and brings the borrowing tab to the front.
    const int result = selection_->Connected() ? selection_->FindBorrowing("request_no", std::to_string(number)) : -1;
    AfterFind(false, result);
}

// --- Application ---------------------------------------------------------------------------------

int InterlibraryApp::InitInstance() {
    // Each step needs the one before it, and the first failure ends the start with 0. Until
    // LoadFrame has succeeded the frame belongs to this method, so a failed load destroys it and
    // the destructor withdraws its registrations.
    if (!ABaseApp::InitInstance())
        return 0;
    if (!InitClient(kProgramInterlibraryLoan))
        return 0;
    auto frame = std::make_unique<InterlibraryMainFrame>();
    if (!frame->LoadFrame())
        return 0;
    SetMainFrame(std::move(frame));
    return 1;
}

// Has to run before the frame is loaded, since the menus, views and dialog templates are later
// looked up by their numbers.
void RegisterNorrelProgram() {
    SetMainToolBarsMode(1);
    RegisterInterlibraryFrameMenus();
    RegisterInterlibraryViews();
    RegisterRequestPageViews();
    RegisterNewRequestTemplates();
    jobmgr::RegisterJobMgrViews();
    RegisterSupplierDialogs();
    RegisterPartnerAdminViews();
}

std::string InterlibraryApp::RegisterProgram() {
    RegisterNorrelProgram();
    return {};
}

}  // namespace vorla::norrel
