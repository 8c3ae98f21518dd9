/*
 * Ties the circulation desk together: it builds the bars, panes and navigation trees, keeps the
 * selected library, and turns a code entered in the patron or item bar into a load, a loan or a
 * return on the current tab. An entry runs from Enter or a Go button through EnterBar and RunEntry
 * to a loader, which fills the shared circulation context; the tree's page is then shown again
 * from that context. Keys typed into a bar while an entry runs are held in per-bar buffers and a
 * queue, and RunTypedEntries plays them back in order. Desk programs register their views and
 * utilities here before the application creates the frame, and the frame publishes itself, its
 * context and its settings through global pointers that its destructor clears.
 */
#include "pelvo/desk/PelvoMainFrame.h"

#include "pelvo/desk/DeskHistoryViews.h"
#include "pelvo/desk/ItemInfoViews.h"
#include "services/jobmgr/JobMgrViews.h"
#include "pelvo/desk/LoanDeskDialogs.h"
#include "pelvo/desk/LoanSession.h"
#include "pelvo/desk/LoanUtilityDialogs.h"
#include "pelvo/desk/UserLoan.h"
#include "pelvo/desk/ManualTransferDlg.h"
#include "pelvo/desk/ReturnSession.h"

#include "core/BusyIndicator.h"
#include "core/ClientSettings.h"
#include "core/ClientUtilities.h"
#include "core/DateFormatter.h"
#include "core/SessionValues.h"
#include "core/TextTable.h"
#include "forms/ToolBarControls.h"
#include "platform/win/Keys.h"
#include "requests/SessionServices.h"
#include "pelvo/desk/PelvoCommands.h"
#include "pelvo/desk/PelvoMenu.h"
#include "pelvo/desk/UserReadRoom.h"
#include "search/SearchSeams.h"
#include "search/ItemProcessStatusDlg.h"
#include "search/SearchTreePageSet.h"
#include "services/jobmgr/JobMFTP.h"
#include "commands/AccelTable.h"
#include "shell/OverviewTree.h"

namespace vorla::pelvo {

namespace win = vorla::win;

namespace {

// Not an owner: the frame's constructor sets it and its destructor clears it, so each use has to
// allow for null.
PelvoMainFrame* g_frame = nullptr;

// The search tab shows the search library's pages, which open records on that tab.
SearchPagesFactory& SearchFactory() {
    // The lambda is the factory itself and is not run here. If SetSearchPagesFactory replaces it
    // before a frame is made, these frame hooks are not set by this code at all.
    static SearchPagesFactory factory = [] {
        // The hook reads g_frame at each call, so it answers -1 again once the frame is gone
        // instead of keeping an old pointer.
        SearchTreePageSet::SetFrameHooks(
            {[] { return g_frame != nullptr ? int(PelvoMainFrame::kSearchTab) : -1; }, {}, {}});
        return std::make_unique<SearchTreePageSet>();
    };
    return factory;
}

// Takes its argument by value, so the caller's text stays as it is. Only the space character goes:
// " 12 34 " becomes "1234", while a tab would remain.
std::string Packed(std::string text) {
    std::erase(text, ' ');
    return text;
}

}  // namespace

// The runners start empty and are filled from outside, which is why the list and registration
// handlers test a runner before they call it and the list buttons stay disabled without one.
DeskRunners& GetDeskRunners() {
    static DeskRunners runners;
    return runners;
}

// The frame reads the factory once, in its constructor, so a replacement has to be set before
// that; a later one leaves the existing frame's search pages unchanged.
void SetSearchPagesFactory(SearchPagesFactory factory) { SearchFactory() = std::move(factory); }

PelvoMainFrame* GetPelvoMainFrame() { return g_frame; }

void RefreshPatronTreeTitles() {
    if (g_frame == nullptr)
        return;
    // The trees are made only with the tabs, so between the frame's construction and
    // CreateNavigationTrees this finds null and does nothing.
    if (DeskTree* tree = g_frame->Tree(PelvoMainFrame::kUserTab); tree != nullptr && tree->IsWindow())
        tree->LoadItemTexts();
}

PelvoMainFrame::PelvoMainFrame() : AMDIMainFrame("", 100, kProgramCirculation, 1) {
    g_frame = this;
    RegisterPelvoFrameMenu();
    // Both keys are set first and the table is rebuilt once for the two. Without an accelerator
    // table the frame is still made, just without these keys.
    if (AccelTable* accel = GetAccelTable()) {
        accel->SetCommandKey(34093, "USER_PAY_LIST", "VK_F12", false);
        accel->SetCommandKey(34092, "USER_PAY_TOTAL", "Alt+VK_F12", false);
        accel->Rebuild();
    }
    // The context and the settings are created and published before the page sets, so code run by
    // a page set's constructor already finds them through the global getters.
    context_ = std::make_unique<CirculationContext>();
    SetCirculationContext(context_.get());
    settings_ = std::make_unique<DeskSettings>();
    SetDeskSettings(settings_.get());
    loanPages_ = std::make_unique<LoanTreePages>();
    itemPages_ = std::make_unique<ItemTreePages>();
    userPages_ = std::make_unique<UserTreePages>();
    returnPages_ = std::make_unique<ReturnTreePages>();
    adminPages_ = std::make_unique<AdminTreePages>();
    // Two cases end in the plain SearchTreePages: the factory is an empty function, or it ran and
    // returned null. searchPages_ is therefore never null after construction.
    searchPages_ = SearchFactory() ? SearchFactory()() : nullptr;
    if (!searchPages_)
        searchPages_ = std::make_unique<SearchTreePages>();
}

PelvoMainFrame::~PelvoMainFrame() {
    // The process-status dialog goes before the frame it belongs to.
    CloseItemProcessStatusDlg();
    remoteEntries_.clear();
    // Pane heights are saved while trees and pages still exist. The order after that matters too:
    // trees go before the page sets they were created with, and both go before the settings and
    // the context.
    for (TreePageSet* pages : std::initializer_list<TreePageSet*>{loanPages_.get(), returnPages_.get(), itemPages_.get(),
                                                                  userPages_.get(), adminPages_.get()})
        pages->SavePaneHeights();
    loanTree_.reset();
    returnTree_.reset();
    userTree_.reset();
    itemTree_.reset();
    adminTree_.reset();
    loanPages_.reset();
    returnPages_.reset();
    itemPages_.reset();
    userPages_.reset();
    adminPages_.reset();
    userBar_.reset();
    itemBar_.reset();
    userCommands_.reset();
    itemCommands_.reset();
    // The global pointer is cleared before the object behind it is destroyed, so code running
    // during the teardown gets null and not a dangling pointer. The context below follows the same
    // order.
    SetDeskSettings(nullptr);
    settings_.reset();
    SetCirculationContext(nullptr);
    context_.reset();
    // The test keeps a frame that is destroyed late from clearing the pointer of another frame
    // made in the meantime.
    if (g_frame == this)
        g_frame = nullptr;
}

const win::MessageMap& PelvoMainFrame::ClassMessageMap() {
    using F = PelvoMainFrame;
    // Bar buttons have a handler and an update rule here, while the desk command ranges have only
    // their rule. A new command numbered inside one of these ranges falls under
    // OnUpdateDeskCommand without an entry of its own.
    static const win::MessageMap map{
        &PelvoCommandMap(),
        {
            win::MapMessage(win::msg::LibraryChanged, &F::OnLibraryChanged),
            win::MapMessage(win::msg::LoginChanged, &F::OnOverrideChanged),
            win::MapMessage(win::msg::MayClose, &F::QueryCloseBlocked),
            win::MapMessage(kRefocusBars, &F::OnRefocusBars),
            win::MapCommand(DeskInputBar::kUserList, &F::OnPatronList),
            win::MapUpdate(DeskInputBar::kUserList, &F::OnUpdateUserList),
            win::MapCommand(DeskInputBar::kItemList, &F::OnItemList),
            win::MapUpdate(DeskInputBar::kItemList, &F::OnUpdateItemList),
            win::MapCommand(DeskInputBar::kGoUser, &F::OnGoUser),
            win::MapUpdate(DeskInputBar::kGoUser, &F::OnUpdateGoUser),
            win::MapCommand(DeskInputBar::kGoItem, &F::OnGoItem),
            win::MapUpdate(DeskInputBar::kGoItem, &F::OnUpdateGoItem),
            win::MapUpdate(DeskInputBar::kUserEdit, &F::OnUpdateUserEdit),
            win::MapUpdate(DeskInputBar::kItemEdit, &F::OnUpdateItemEdit),
            win::MapCommand(pelvocmd::LoanOpts, &F::OnLoanOptions),
            win::MapUpdate(pelvocmd::LoanOpts, &F::OnUpdateAlways),
            win::MapCommand(pelvocmd::ReturnOpts, &F::OnReturnOptions),
            win::MapUpdate(pelvocmd::ReturnOpts, &F::OnUpdateAlways),
            win::MapUpdateRange(pelvocmd::ChangeDueDates, pelvocmd::PaneFullScreen, &F::OnUpdateDeskCommand),
            win::MapUpdateRange(pelvocmd::UserPayTotal, pelvocmd::UserPayList, &F::OnUpdateDeskCommand),
            win::MapUpdate(pelvocmd::Triggers, &F::OnUpdateDeskCommand),
            win::MapUpdate(pelvocmd::SwitchSearch, &F::OnUpdateDeskCommand),
            win::MapUpdateRange(pelvocmd::FirstRemoteLibrary, pelvocmd::LastRemoteLibrary, &F::OnUpdateDeskCommand),
        }};
    return map;
}

// --- Window content --------------------------------------------------------------------------

bool PelvoMainFrame::CreateToolBars() {
    userBar_ = std::make_unique<UserBar>();
    itemBar_ = std::make_unique<ItemBar>();
    userCommands_ = std::make_unique<CommandToolBar>("UserBarCommands");
    itemCommands_ = std::make_unique<CommandToolBar>("PelvoItemBarCommands");
    // Empty while no library is selected, so the input fields must be creatable without a library
    // code.
    const std::string library = GetCurrentLibrary();
    // The short-circuit fixes the order: a bar's fields are created only after the bar was added
    // to the frame. A failure at any bar stops the rest and reports false.
    if (!AddToolBar(0, *userBar_, 2040, false) || !userBar_->CreateFields(library))
        return false;
    if (!AddToolBar(1, *userCommands_, 2041, true))
        return false;
    if (!AddToolBar(2, *itemBar_, 2017, false) || !itemBar_->CreateFields(library))
        return false;
    return AddToolBar(3, *itemCommands_, 2042, true) != 0;
}

bool PelvoMainFrame::CreateSplitters() {
    DeskPanes panes;
    panes.outer = &treeSplitter_;
    panes.left = &tabSplitter_;
    panes.views = &views_;
    panes.tabView = &tabView_;
    panes.lowerTabPane = &lowerTabPane_;
    // This list is not in tab order: items come second here, while the return tree is the second
    // tab. It must not be indexed with a tab number.
    panes.pages = {loanPages_.get(), itemPages_.get(), userPages_.get(), returnPages_.get(), adminPages_.get(),
                   searchPages_.get()};
    panes.leftWidth = 220;
    // Evaluated at each call rather than captured now, because the trees may not exist yet and the
    // current tab changes. The search tree needs its own branch since Tree() answers null for that
    // tab; with no tab at all, CurrentTab() gives -1 and the result is null as well.
    panes.currentTree = [this]() -> ABaseSwitchTree* {
        const int tab = CurrentTab();
        if (tab == kSearchTab)
            return searchTree_.get();
        return Tree(tab);
    };
    return CreateDeskPanes(panes);
}

// Pictures come first because AddTab refers to them by index, and the initial tab is selected
// last, when all six tabs exist. Returns 0 if the tab view has no window or a tree could not be
// created.
int PelvoMainFrame::CreateMainTabs() {
    if (!tabView_.IsWindow())
        return 0;
    // The tabs' images (bitmap 903, six images) and their titles beside them.
    tabView_.TabCtrl().CreateTabPictures("903-", kTabs);
    if (!CreateNavigationTrees())
        return 0;
    tabView_.Tabs().SelectInitialTab();
    return 1;
}

// Runs at start-up and again from RebuildMainTabs. Trees and their windows are kept if they exist,
// but the tabs are added every time, so on a repeated run the old tabs must have been deleted
// first or they would appear twice. A failure returns 0 and leaves the tabs added so far.
int PelvoMainFrame::CreateNavigationTrees() {
    MainTabCtrl& tabs = tabView_.TabCtrl();
    TextTable* texts = GetTextTable();
    auto caption = [texts](const char* name) {
        // Without a text table the tree's internal name serves as the tab title, so a tab is never
        // left unnamed for that reason.
        return texts != nullptr ? texts->GetDialogText("MainTab", name, "") : std::string(name);
    };
    if (!loanTree_)
        loanTree_ = std::make_unique<LoanTree>();
    if (!returnTree_)
        returnTree_ = std::make_unique<ReturnTree>();
    if (!userTree_)
        userTree_ = std::make_unique<UserTree>();
    if (!itemTree_)
        itemTree_ = std::make_unique<ItemTree>();
    if (!adminTree_)
        adminTree_ = std::make_unique<PelvoAdminTree>();
    // One row per desk tab; the pointers are borrowed from the frame's members. The order of the
    // rows decides both the tab number and the picture.
    struct TabDef {
        DeskTree* tree;
        TreePageSet* pages;
        int id;
        bool overview;
    };
    const TabDef defs[] = {{loanTree_.get(), loanPages_.get(), 2043, true},
                           {returnTree_.get(), returnPages_.get(), 2044, true},
                           {userTree_.get(), userPages_.get(), 2045, false},
                           {itemTree_.get(), itemPages_.get(), 2013, true},
                           {adminTree_.get(), adminPages_.get(), 2046, false}};
    int image = 0;
    // image is the picture index and at the same time the tab number asked for in OverviewTree, so
    // it has to advance for tabs without an overview too. The item tree is the fourth row and gets
    // 3; after five rows the count has reached 5, the number used for the search tab below.
    for (const TabDef& def : defs) {
        if (!def.tree->IsWindow() && !def.tree->CreateDeskTree(tabView_, def.id, {}, *def.pages))
            return 0;
        tabs.AddTab(*def.tree, caption(def.tree->Name().c_str()), image, def.overview);
        // The overview trees on the desk tabs show the search library's pages, not those of the
        // desk tree. The cast gives null if the tab's overview is of another type, and it then
        // gets no page set.
        if (def.overview)
            if (auto* overview = dynamic_cast<OverviewTreeCtrl*>(tabs.OverviewTree(image)))
                overview->SetPageSet(searchPages_.get());
        ++image;
    }
    if (!searchTree_)
        searchTree_ = std::make_unique<SearchTree>();
    if (!searchTree_->IsWindow() && !searchTree_->CreateTree(tabView_, 2014, {}, nullptr))
        return 0;
    tabs.AddTab(*searchTree_, caption("SearchTree"), 5, true);
    if (auto* overview = dynamic_cast<OverviewTreeCtrl*>(tabs.OverviewTree(5)))
        overview->SetPageSet(searchPages_.get());
    // Desk trees receive their page set when they are created; the search tree gets it here, and
    // again on every rebuild.
    searchTree_->AttachPages(searchPages_.get());
    return 1;
}

void PelvoMainFrame::OnStartupFinished() {
    LoadRemoteRegistrationMenu();
    if (userBar_ && userBar_->Edit() != nullptr)
        RegisterToolBarControl(*userBar_->Edit());
    if (itemBar_ && itemBar_->Edit() != nullptr)
        RegisterToolBarControl(*itemBar_->Edit());
    // The desk opens ready for work: the stored main tab shows its tree (texts and titles of
    // the selected library) and its page, and the bars take the focus as on a tab change.
    // The loan and return desks open on their session page.
    const int tab = CurrentTab();
    // Without a selected library nothing is shown, since the trees would have no library whose
    // texts they could load.
    if (tab >= 0 && context_ && context_->HasLibrary())
        ShowMainTab(tab, tab == kLoanTab || tab == kReturnTab ? 1 : -1);
}

void PelvoMainFrame::RebuildMainTabs() {
    if (!tabView_.IsWindow())
        return;
    // The tabs are made again on the same trees, with the selected-text colour read again;
    // the tab that was current stays current.
    PelvoMainTabCtrl& tabs = tabView_.Tabs();
    tabs.LoadSelectedTextColour();
    // Read before DeleteAllTabs, because afterwards the control no longer knows which tab was
    // current. If none was (-1), the first tab is selected.
    const int current = tabs.CurrentTab();
    tabs.DeleteAllTabs();
    if (!CreateNavigationTrees())
        return;
    tabs.ReselectTab(current >= 0 ? current : 0);
}

void PelvoMainFrame::OnLanguageApplied() {
    // Selecting the same library again sends its request once more, which brings its texts and its
    // date and time styles anew. With no library there is nothing to refresh.
    if (context_ && context_->HasLibrary())
        SelectLibrary(context_->libraryCode);
}

void PelvoMainFrame::GetNavigationTreeNames(std::vector<std::string>& names) {
    for (const char* name : {"LoanTree", "ReturnTree", "UserTree", "ItemTree", "PelvoAdminTree", "SearchTree"})
        names.emplace_back(name);
}

void PelvoMainFrame::CollectToolBars(std::vector<win::Window*>& bars) {
    for (win::Window* bar : std::initializer_list<win::Window*>{userBar_.get(), itemBar_.get(), userCommands_.get(),
                                                                itemCommands_.get()})
        if (bar != nullptr && bar->IsWindow())
            bars.push_back(bar);
}

// Null until both the frame and the tab view have windows, so callers test the result; CurrentTab
// turns that null into -1. The cast lets const methods hand out the tab control for changes.
PelvoMainTabCtrl* PelvoMainFrame::GetActiveNavigateTree() const {
    if (!IsWindow() || !tabView_.IsWindow())
        return nullptr;
    return &const_cast<MainTabView&>(tabView_).Tabs();
}

int PelvoMainFrame::CurrentTab() const {
    const PelvoMainTabCtrl* tabs = GetActiveNavigateTree();
    return tabs != nullptr ? tabs->CurrentTab() : -1;
}

// Null for the search tab, whose tree is not a DeskTree, and for -1 or any other number.
DeskTree* PelvoMainFrame::Tree(int tab) const {
    switch (tab) {
    case kLoanTab: return loanTree_.get();
    case kReturnTab: return returnTree_.get();
    case kUserTab: return userTree_.get();
    case kItemTab: return itemTree_.get();
    case kAdminTab: return adminTree_.get();
    default: return nullptr;
    }
}

// --- Library ---------------------------------------------------------------------------------

std::string PelvoMainFrame::GetCurrentLibrary() { return context_ ? context_->libraryCode : std::string(); }

// Asks the server for the library and takes it over only if the status is 0; on a failure, the
// previous library and all status texts stay as they were. Returns 1 on success, and -1 for an
// empty code, a missing context or a refused request.
int PelvoMainFrame::SelectLibrary(const std::string& code) {
    if (!context_ || code.empty())
        return -1;
    requests::RequestResult result;
    auto& request = requests::C0101Request::Instance();
    BeginServerWait();
    request.Execute(result, code, "BIB");
    EndServerWait();
    // Called before the status is tested, so a message that accompanies a successful answer is
    // passed on as well.
    ShowServerMessage(this, result);
    if (result.status != 0) {
        ShowRequestError(this, result, true);
        return -1;
    }
    // The code is cut to five characters: "ABCDEFG" is kept as "ABCDE". The argument may be this
    // very string, as when the language changes; substr makes a new string before the assignment,
    // and code must not be read after this line with its old value in mind.
    context_->libraryCode = code.substr(0, 5);
    currentLibrary_ = context_->libraryCode;
    statusTexts_[0] = request.ShortText1().substr(0, 2);
    statusTexts_[1] = request.ShortText2().substr(0, 2);
    librarySessionText_ = statusTexts_[0];
    context_->SetLinkedLibraries(request.SubLibraries());
    // Set before the messages below go out, so a window that formats dates in response to them
    // already uses the new library's styles.
    if (DateFormatter* dates = GetDateFormatter())
        dates->SetDisplayStyles(static_cast<int>(request.DateStyle()), static_cast<int>(request.TimeStyle()));
    // The message carries a pointer to the context's own string, valid only while that string is
    // unchanged; a receiver that needs the code later has to copy it.
    Send(win::msg::LibraryStatus, 0, reinterpret_cast<win::LParam>(context_->libraryCode.c_str()));
    context_->connected = true;
    SendToDescendants(jobmgr::kFrameLibraryChanged, 0, 0);
    return 1;
}

int PelvoMainFrame::DisconnectLibrary() {
    if (context_) {
        // State is cleared before the messages are sent, so the handlers already see an
        // unconnected context with an empty code. The first Send reaches this frame's own
        // OnLibraryChanged, then the descendants are told, and the status goes last.
        context_->connected = false;
        context_->libraryCode.clear();
    }
    currentLibrary_.clear();
    Send(win::msg::LibraryChanged, 0, 0);
    SendToDescendants(win::msg::LibraryChanged, 0, 0);
    Send(win::msg::LibraryStatus, 0, 0);
    return 1;
}

win::LResult PelvoMainFrame::OnLibraryChanged(win::WParam, win::LParam) {
    if (context_) {
        // Patron, item and course belong to the library that was left. They go before the tree
        // item is reselected, otherwise its page would be filled with the old records again.
        context_->ClearPatron();
        context_->ClearItem();
        context_->ClearCourse();
    }
    if (PelvoMainTabCtrl* tabs = GetActiveNavigateTree()) {
        ClearOverviewRecords(*tabs);
        tabs->OnTabShown();
        tabs->ReselectTreeItem();
    }
    return 1;
}

win::LResult PelvoMainFrame::OnOverrideChanged(win::WParam, win::LParam) {
    SendToDescendants(win::msg::StaffLoginChanged, 0, 0);
    if (CurrentTab() == kLoanTab && userBar_) {
        // The patron's text is read before CancelPatron and written back afterwards, so the reload
        // does not depend on what cancelling does to the bar. The patron is thus loaded anew under
        // the changed login, though only on the loan tab.
        std::string text = userBar_->ReadText(true);
        if (text.size() > 256)
            text.resize(256);
        loanPages_->CancelPatron();
        if (!text.empty()) {
            userBar_->SetSecondFieldText("");
            userBar_->SetFieldText(text.c_str(), nullptr);
            LoadPatronOnLoanTab(text);
        }
    }
    return 1;
}

win::LResult PelvoMainFrame::OnRefocusBars(win::WParam tab, win::LParam) {
    PelvoMainTabCtrl* tabs = GetActiveNavigateTree();
    // The message names the tab it was sent for. It is dropped if another tab has become current
    // since, or while an entry runs, because that entry places the focus itself.
    if (tabs == nullptr || entryDepth_ > 0 || tabs->CurrentTab() != static_cast<int>(tab))
        return 0;
    const int current = tabs->CurrentTab();
    DeskInputBar* bar = nullptr;
    // The loan tab needs a patron first and items after: with a typed patron id the item bar gets
    // the focus, without one the patron bar. The return tab always takes the item bar; the item
    // and patron tabs take theirs only while nothing has been entered, and other cases leave the
    // focus alone.
    if (current == kLoanTab)
        bar = context_ && !context_->typedPatronId.empty() ? static_cast<DeskInputBar*>(itemBar_.get())
                                                           : static_cast<DeskInputBar*>(userBar_.get());
    else if (current == kReturnTab || (current == kItemTab && context_ && context_->typedBarcode.empty()))
        bar = itemBar_.get();
    else if (current == kUserTab && context_ && context_->typedPatronId.empty())
        bar = userBar_.get();
    if (bar != nullptr && bar->Edit() != nullptr && bar->Edit()->IsEnabled())
        bar->Edit()->SetFocus();
    return 1;
}

win::LResult PelvoMainFrame::QueryCloseBlocked(win::WParam, win::LParam) {
    if (!loanPages_)
        return 0;
    // The question about an unsaved table is asked in front, as the request to come to the
    // front does, without a round trip to this program itself.
    Show(true);
    SetFocus();
    return loanPages_->HasUnsavedHours() ? 1 : 0;
}

void PelvoMainFrame::ShowMainTab(int tab, int item) {
    PelvoMainTabCtrl* tabs = GetActiveNavigateTree();
    if (tab < 0 || tab > 5 || tabs == nullptr)
        return;
    tabs->SelectTab(tab);
    // Tree() has no answer for the search tab, so its tree is taken directly. The tab is selected
    // first, then told it is shown, and only then is the item chosen in its tree.
    ABaseSwitchTree* tree = tab == kSearchTab ? static_cast<ABaseSwitchTree*>(searchTree_.get()) : Tree(tab);
    if (tabs->CurrentTab() >= 0 && tree != nullptr && tree->IsWindow()) {
        tabs->OnTabShown();
        tree->SelectItemById(item);
        tree->Invalidate();
    }
}

// --- Input bars ------------------------------------------------------------------------------

bool PelvoMainFrame::PackSpaces() {
    // Read from the settings at each call and not kept, so a changed setting holds from the next
    // barcode on. Without a stored value the answer is no.
    std::string value;
    ReadSetting("ItemBarcode", "PackSpaces", "N", value, 8, 1, 0);
    return FirstCharYes(value);
}

std::string PelvoMainFrame::ReadUserBar() const { return userBar_ ? userBar_->ReadText(true) : std::string(); }
std::string PelvoMainFrame::ReadItemBar() const { return itemBar_ ? itemBar_->ReadText(PackSpaces()) : std::string(); }

void PelvoMainFrame::SetInputBars(bool userEnabled, bool itemEnabled, int focus, const std::string& userText,
                                  const std::string& userSecond, const std::string& itemText,
                                  const std::string& itemSecond) {
    // A caller's wish to enable a bar counts only with a library selected; without one both bars
    // stay disabled whatever the arguments say.
    const bool library = context_ && context_->HasLibrary();
    if (userBar_) {
        userBar_->EnableFields(userEnabled && library);
        userBar_->SetFieldText(userText.c_str(), userSecond.c_str());
    }
    if (itemBar_) {
        itemBar_->EnableFields(itemEnabled && library);
        itemBar_->SetFieldText(itemText.c_str(), itemSecond.c_str());
    }
    // 0 puts the focus in the patron bar and 1 in the item bar. Any other number, such as -1,
    // gives null and leaves focus and pane sizes untouched.
    DeskInputBar* target = focus == 0 ? static_cast<DeskInputBar*>(userBar_.get())
                           : focus == 1 ? static_cast<DeskInputBar*>(itemBar_.get())
                                        : nullptr;
    if (target != nullptr && target->Edit() != nullptr) {
        target->Edit()->SetFocus();
        if (PaneLayout() != 0)
            RestorePaneSizes();
    }
}

void PelvoMainFrame::OnLoanOptions() {
    LoanOptionsDlg dlg(this);
    dlg.DoModal();
}

void PelvoMainFrame::OnReturnOptions() {
    ReturnOptionsDlg dlg(this);
    dlg.DoModal();
}

void PelvoMainFrame::ActivateTreePanes() { SetSplittersFlag(true); }

// The focused edit decides which entry runs; with the focus anywhere else Enter does nothing here.
void PelvoMainFrame::OnToolBarEnter() {
    if (userBar_ && userBar_->Edit() != nullptr && userBar_->Edit()->HasFocus())
        OnPatronEntered();
    else if (itemBar_ && itemBar_->Edit() != nullptr && itemBar_->Edit()->HasFocus())
        OnItemEntered();
}

// --- Entries typed ahead ---------------------------------------------------------------------

bool PelvoMainFrame::BarOfWindow(win::WindowHandle window, Bar& bar) const {
    // Zero is refused first, since an edit without a window could report the same handle and would
    // then count as a match. On false, bar is left as the caller set it.
    if (window == 0)
        return false;
    if (userBar_ && userBar_->Edit() != nullptr && userBar_->Edit()->Handle() == window) {
        bar = Bar::kUser;
        return true;
    }
    if (itemBar_ && itemBar_->Edit() != nullptr && itemBar_->Edit()->Handle() == window) {
        bar = Bar::kItem;
        return true;
    }
    return false;
}

bool PelvoMainFrame::PreTranslateMessage(win::Message& message) {
    // entryDepth_ is above zero only inside RunEntry, so a message seen here at that time comes
    // from a message loop running within the entry, such as that of a dialog. The two tests
    // exclude each other, and true means the key goes no further.
    if (entryDepth_ > 0 && HoldTypedKey(message))
        return true;
    if (entryDepth_ == 0 && EnterWhileBlocksWait(message))
        return true;
    return AMDIMainFrame::PreTranslateMessage(message);
}

// While blocks wait for staff to decide, both bars take no input: a code scanned into
// one would vanish without a word, so its Enter says what the desk waits for.
bool PelvoMainFrame::EnterWhileBlocksWait(const win::Message& message) {
    Bar bar = Bar::kItem;
    // Only Enter is caught; other keys in the bars take their usual way.
    if (message.id != win::msg::KeyDown || message.wParam != win::vk::Return || !BarOfWindow(message.window, bar))
        return false;
    if (CurrentTab() != kLoanTab || !loanPages_ || !loanPages_->BlocksWaiting())
        return false;
    PlayLoanSound("LoanError");
    ShowMessage(this, "EntryWaitsForBlocks", "");
    return true;
}

// Collects what is typed into a bar during an entry without letting it reach the edit. The text
// grows in typedSoFar_, one buffer per bar, and Enter moves it to the common queue, which keeps
// the order across both bars. Returns false for messages it leaves to normal handling.
bool PelvoMainFrame::HoldTypedKey(const win::Message& message) {
    Bar bar = Bar::kItem;
    if (!BarOfWindow(message.window, bar))
        return false;
    std::string& typed = typedSoFar_[bar == Bar::kUser ? 0 : 1];
    if (message.id == win::msg::KeyDown) {
        // A negative key state means the key is down. Combinations with Ctrl or Alt are not text
        // for a bar and are passed on.
        if (win::GetKeyState(win::vk::Control) < 0 || win::GetKeyState(win::vk::Menu) < 0)
            return false;
        if (message.wParam == win::vk::Return) {
            // Enter with nothing typed queues no entry, so a second Enter right after a code has
            // no effect.
            if (!typed.empty())
                typeAhead_.push_back({bar, std::move(typed)});
            // A moved-from string has no guaranteed content, so it is cleared explicitly before
            // the next code is collected.
            typed.clear();
            return true;
        }
        if (message.wParam == win::vk::Back) {
            // One character back (UTF-8: continuation bytes go with it).
            while (!typed.empty() && (static_cast<unsigned char>(typed.back()) & 0xC0) == 0x80) typed.pop_back();
            // The loop above removed the continuation bytes, and this takes the lead byte. From
            // "a" followed by C3 A9, the loop drops A9, this line drops C3, and "a" remains.
            if (!typed.empty())
                typed.pop_back();
            return true;
        }
        return false;  // character keys come back as characters
    }
    if (message.id == win::msg::Char) {
        const auto c = static_cast<char32_t>(message.wParam);
        // Control characters are swallowed without being stored, so a tab, for example, never
        // becomes part of a held code.
        if (c < 0x20 || c == 0x7F)
            return true;
        // UTF-16 units of the layer; surrogate halves are kept as they come.
        if (c < 0x80) {
            typed.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            // Two bytes up to 0x7FF: 0xE9 gives C0|3 = C3 and 80|29 = A9, all in hexadecimal.
            typed.push_back(static_cast<char>(0xC0 | (c >> 6)));
            typed.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            // Three bytes from 0x800 on: 0x20AC gives E2, 82 and AC.
            typed.push_back(static_cast<char>(0xE0 | (c >> 12)));
            typed.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            typed.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
        return true;
    }
    return false;
}

// The one way in for Enter, the Go buttons and the pick lists. Only the outermost call runs
// entries and then works off the queue; a call made during an entry just adds to it, so entries
// never overlap.
void PelvoMainFrame::EnterBar(Bar bar) {
    if (entryDepth_ > 0) {
        // A Go click while an entry runs: the bar still shows the running entry, so only
        // what was typed since counts.
        std::string& typed = typedSoFar_[bar == Bar::kUser ? 0 : 1];
        if (!typed.empty())
            typeAhead_.push_back({bar, std::move(typed)});
        typed.clear();
        return;
    }
    RunEntry(bar);
    RunTypedEntries();
}

void PelvoMainFrame::RunEntry(Bar bar) {
    // While the count is raised, PreTranslateMessage holds keys typed in the bars and EnterBar
    // queues instead of running.
    ++entryDepth_;
    if (bar == Bar::kUser)
        OnPatronEntryNow();
    else
        OnItemEntryNow();
    --entryDepth_;
}

void PelvoMainFrame::RunTypedEntries() {
    // Codes typed while one of these entries runs are added to the same queue, so the loop goes on
    // until no finished code is left or a bar cannot take one.
    while (!typeAhead_.empty()) {
        DeskInputBar* target = typeAhead_.front().bar == Bar::kUser ? static_cast<DeskInputBar*>(userBar_.get())
                                                                    : static_cast<DeskInputBar*>(itemBar_.get());
        // If the bars or the frame's window went away during an entry, the rest of the queue is
        // left untouched.
        if (target == nullptr || target->Edit() == nullptr || !IsWindow())
            return;
        if (!target->Edit()->IsEnabled()) {
            // The desk waits for a decision (blocks shown): the next code stays in its bar.
            TypedEntry next = std::move(typeAhead_.front());
            typeAhead_.pop_front();
            target->SetFieldText(next.text.c_str(), nullptr);
            // Codes behind this one stay queued; they are taken up when a later entry has run and
            // this method is called again.
            break;
        }
        // Moved out first, because pop_front destroys the element the text lives in.
        TypedEntry next = std::move(typeAhead_.front());
        typeAhead_.pop_front();
        target->SetFieldText(next.text.c_str(), nullptr);
        // Held keys never reached the edit, so its input conversion is run by hand before the
        // entry reads the bar.
        target->Edit()->RunAutoInputConversion();
        RunEntry(next.bar);
    }
    // What was typed after the last Enter goes on in its bar.
    for (int i = 0; i < 2; ++i) {
        if (typedSoFar_[i].empty())
            continue;
        DeskInputBar* target = i == 0 ? static_cast<DeskInputBar*>(userBar_.get())
                                      : static_cast<DeskInputBar*>(itemBar_.get());
        if (target != nullptr && target->Edit() != nullptr) {
            target->SetFieldText(typedSoFar_[i].c_str(), nullptr);
            // The caret goes behind the restored text so that typing continues it: with "123" it
            // stands at 3, and a following 4 makes "1234".
            target->Edit()->SetSel(static_cast<int>(typedSoFar_[i].size()), static_cast<int>(typedSoFar_[i].size()));
        }
        typedSoFar_[i].clear();
    }
}

void PelvoMainFrame::OnPatronEntered() { EnterBar(Bar::kUser); }

void PelvoMainFrame::OnItemEntered() { EnterBar(Bar::kItem); }

void PelvoMainFrame::OnPatronEntryNow() {
    if (!context_ || !context_->HasLibrary() || !userBar_)
        return;
    const std::string text = ReadUserBar();
    if (text.empty())
        return;
    // The old patron's description is removed at once, so it does not stand beside the new id
    // while that one loads.
    userBar_->SetSecondFieldText("");
    // Only the loan and patron tabs act on a patron code; on the other tabs it just stays in the
    // bar.
    if (CurrentTab() == kLoanTab)
        LoadPatronOnLoanTab(text);
    else if (CurrentTab() == kUserTab)
        LoadPatronOnUserTab(text);
}

void PelvoMainFrame::LoadPatronOnUserTab(const std::string& text) {
    // The previous patron is dropped before the load, unlike on the loan tab. After a failure the
    // context is cleared again and the method still goes on, so the page is shown without a patron
    // instead of with the former one.
    context_->ClearPatron();
    if (context_->LoadPatron(this, context_->libraryCode, text, false) != 0) {
        userBar_->SetFieldText("", nullptr);
        userBar_->Edit()->SetFocus();
        context_->ClearPatron();
    }
    userBar_->SetSecondFieldText(context_->patronDisplay.c_str());
    if (PelvoMainTabCtrl* tabs = GetActiveNavigateTree())
        tabs->ReselectTreeItem();
}

void PelvoMainFrame::LoadPatronOnLoanTab(const std::string& text) {
    if (context_->LoadPatron(this, context_->libraryCode, text, false) != 0) {
        userBar_->SetFieldText("", nullptr);
        userBar_->Edit()->SetFocus();
        context_->ClearPatron();
    } else if (itemBar_ && itemBar_->Edit() != nullptr) {
        itemBar_->Edit()->SetFocus();
    }
    userBar_->SetSecondFieldText(context_->patronDisplay.c_str());
    if (PelvoMainTabCtrl* tabs = GetActiveNavigateTree())
        tabs->ReselectTreeItem();
}

void PelvoMainFrame::OnItemEntryNow() {
    if (!context_ || !context_->HasLibrary() || !itemBar_)
        return;
    // The patron bar is read along with the barcode, since on the loan tab its text may have been
    // changed without Enter.
    const std::string patron = ReadUserBar();
    const std::string barcode = ReadItemBar();
    if (barcode.empty())
        return;
    itemBar_->SetSecondFieldText("");
    PelvoMainTabCtrl* tabs = GetActiveNavigateTree();
    if (tabs != nullptr)
        tabs->SelectTab(tabs->CurrentTab());
    switch (CurrentTab()) {
    case kLoanTab: LoanItemOnLoanTab(patron, barcode); break;
    case kReturnTab: LoadItemOnReturnTab(barcode); break;
    case kItemTab: LoadItemOnItemTab(barcode); break;
    default: break;
    }
    // The item's document is handed to the overview only if the return did not leave "Y" in
    // illReturnMark.
    if (context_->illReturnMark != "Y" && tabs != nullptr)
        SetOverviewRecord(*tabs, context_->libraryCode.c_str(), context_->documentNumber, 1, kItemTab);
}

// Opens an item by document number and sequence instead of a barcode, so the text in the item bar
// plays no part and there is no branch by tab as in OnItemEntryNow.
void PelvoMainFrame::OnItemKeyEntered(long documentNumber, long itemSequence) {
    if (!context_ || !context_->HasLibrary() || !itemBar_)
        return;
    itemBar_->SetSecondFieldText("");
    PelvoMainTabCtrl* tabs = GetActiveNavigateTree();
    if (tabs != nullptr)
        tabs->SelectTab(tabs->CurrentTab());
    LoadItemByKeyOnItemTab(documentNumber, itemSequence);
    if (tabs != nullptr)
        SetOverviewRecord(*tabs, context_->libraryCode.c_str(), context_->documentNumber, 1, kItemTab);
}

void PelvoMainFrame::LoanItemOnLoanTab(const std::string& patronText, const std::string& barcode) {
    // The patron is loaded only if the bar's text differs from the one loaded last: three items
    // scanned for one patron cost one patron load, not three.
    if (patronText != context_->typedPatronId)
        LoadPatronOnLoanTab(patronText);
    if (!context_->HasCurrentPatron()) {
        // A patron that failed to load has said why; with none typed the desk says a
        // patron comes first, and the item's code waits in its bar.
        if (patronText.empty()) {
            PlayLoanSound("NoUser");
            ShowMessage(this, "LoanNeedsPatron", "");
            if (userBar_ && userBar_->Edit() != nullptr)
                userBar_->Edit()->SetFocus();
        }
        return;
    }
    // A failed item clears only the item bar; the patron stays, so the next item can be scanned
    // right away.
    if (context_->LoadItemByBarcode(this, context_->libraryCode, barcode, true) != 0) {
        itemBar_->SetFieldText("", nullptr);
        itemBar_->Edit()->SetFocus();
        return;
    }
    itemBar_->SetSecondFieldText(context_->itemDescription.c_str());
    // Page 1 is the session page and is not shown again here. Any other page is refreshed for the
    // newly loaded item before the loan runs.
    if (loanTree_ && loanTree_->GetSelectedId() != 1)
        if (PelvoMainTabCtrl* tabs = GetActiveNavigateTree())
            tabs->ReselectTreeItem();
    loanPages_->LoanItem();
}

// Needs no patron. The return itself takes the item from the context, so it must not run after a
// failed load, when the context may hold something else.
void PelvoMainFrame::LoadItemOnReturnTab(const std::string& barcode) {
    if (context_->LoadItemByBarcode(this, context_->libraryCode, barcode, true) != 0) {
        itemBar_->SetFieldText("", nullptr);
        itemBar_->Edit()->SetFocus();
        return;
    }
    itemBar_->SetSecondFieldText(context_->itemDescription.c_str());
    if (returnTree_ && returnTree_->GetSelectedId() != 1)
        if (PelvoMainTabCtrl* tabs = GetActiveNavigateTree())
            tabs->ReselectTreeItem();
    returnPages_->ReturnCurrentItem();
}

// Only shows an item. In contrast to loan and return, a failure does not end the method: the
// cleared context is shown, so the former item disappears from the page.
void PelvoMainFrame::LoadItemOnItemTab(const std::string& barcode) {
    if (context_->LoadItemByBarcode(this, context_->libraryCode, barcode, false) != 0) {
        context_->ClearItem();
        itemBar_->SetFieldText("", nullptr);
        itemBar_->Edit()->SetFocus();
    }
    itemBar_->SetSecondFieldText(context_->itemDescription.c_str());
    if (PelvoMainTabCtrl* tabs = GetActiveNavigateTree())
        tabs->ReselectTreeItem();
}

void PelvoMainFrame::LoadItemByKeyOnItemTab(long documentNumber, long itemSequence) {
    if (context_->LoadItemByKey(this, context_->libraryCode, documentNumber, itemSequence) != 0) {
        context_->ClearItem();
        itemBar_->SetFieldText("", nullptr);
        itemBar_->Edit()->SetFocus();
    }
    itemBar_->SetSecondFieldText(context_->itemDescription.c_str());
    if (PelvoMainTabCtrl* tabs = GetActiveNavigateTree())
        tabs->ReselectTreeItem();
}

void PelvoMainFrame::OnPatronList() {
    const auto& run = GetDeskRunners().patronList;
    if (!run || !userBar_)
        return;
    std::string chosen;
    const int answer = run(chosen);
    // 10 asks for a new patron to be registered, and 1 counts only with an identifier chosen. Any
    // other answer just gives the focus back to the bar.
    if (answer == 10) {
        RegisterNewPatron();
    } else if (answer == 1 && !chosen.empty()) {
        userBar_->SetFieldText(chosen.c_str(), nullptr);
        OnPatronEntered();
    } else if (userBar_->Edit() != nullptr) {
        userBar_->Edit()->SetFocus();
    }
}

void PelvoMainFrame::OnItemList() {
    const auto& run = GetDeskRunners().itemList;
    if (!run || !itemBar_)
        return;
    std::string chosen;
    // An empty choice needs no test here, because OnItemEntryNow ignores an empty barcode.
    if (run(chosen) == 1) {
        itemBar_->SetFieldText(chosen.c_str(), nullptr);
        OnItemEntered();
    } else if (itemBar_->Edit() != nullptr) {
        itemBar_->Edit()->SetFocus();
    }
}

void PelvoMainFrame::RegisterNewPatron() {
    const auto& run = GetDeskRunners().registerPatron;
    if (!run || !userBar_)
        return;
    std::string value;
    ReadProgramSetting("Patron", "FastPatronRegistration", "N", value, 8, 1, 0);
    std::string newId;
    if (run(value == "Y" || value == "y", newId) != 1) {
        if (userBar_->Edit() != nullptr)
            userBar_->Edit()->SetFocus();
        return;
    }
    // The patron tab has to be current before the new id is entered, because OnPatronEntryNow
    // decides by the tab; on the return tab, for instance, it would load nothing.
    ShowMainTab(kUserTab, 10);
    userBar_->SetFieldText(newId.c_str(), nullptr);
    OnPatronEntered();
}

// --- Update rules of the bars' commands --------------------------------------------------------

void PelvoMainFrame::OnUpdateUserList(win::CommandState& state) {
    const int tab = CurrentTab();
    state.Enable(GetDeskRunners().patronList && context_ && context_->HasLibrary() &&
                 (tab == kLoanTab || tab == kUserTab));
}

void PelvoMainFrame::OnUpdateItemList(win::CommandState& state) {
    const int tab = CurrentTab();
    state.Enable(GetDeskRunners().itemList && context_ && context_->HasLibrary() &&
                 (tab == kLoanTab || tab == kReturnTab || tab == kItemTab));
}

void PelvoMainFrame::OnUpdateGoUser(win::CommandState& state) {
    state.Enable(context_ && context_->HasLibrary() && !ReadUserBar().empty());
}

void PelvoMainFrame::OnUpdateGoItem(win::CommandState& state) {
    // The text is read unpacked and the spaces are removed here, so a bar holding only spaces
    // keeps the button disabled without the PackSpaces setting being read for every update.
    state.Enable(context_ && context_->HasLibrary() && itemBar_ && !Packed(itemBar_->ReadText(false)).empty());
}

void PelvoMainFrame::OnUpdateUserEdit(win::CommandState& state) {
    const int tab = CurrentTab();
    state.Enable(context_ && context_->HasLibrary() && (tab == kLoanTab || tab == kUserTab));
}

void PelvoMainFrame::OnUpdateItemEdit(win::CommandState& state) {
    const int tab = CurrentTab();
    state.Enable(context_ && context_->HasLibrary() && (tab == kLoanTab || tab == kReturnTab || tab == kItemTab));
}

// --- Application -----------------------------------------------------------------------------

int ClientApp::InitInstance() {
    if (!ABaseApp::InitInstance())
        return 0;
    if (!InitClient(kProgramCirculation))
        return 0;
    // Made only after InitClient succeeded, since the constructor already uses the accelerator
    // table. The frame is held locally until it is loaded: if LoadFrame fails, its destructor
    // clears the global pointers again, and on success the application takes ownership.
    auto frame = std::make_unique<PelvoMainFrame>();
    frame->SetShowMaximizedAtStart(true);
    if (!frame->LoadFrame())
        return 0;
    SetMainFrame(std::move(frame));
    return 1;
}

void RegisterPelvoProgram() {
    InstallDeskPickLists();
    RegisterReadingRoomView();

    SetMainToolBarsMode(1);
    RegisterLoanDeskViews();
    RegisterUserLoanViews();
    RegisterReturnDeskViews();
    jobmgr::RegisterJobMgrViews();
    RegisterItemInfoViews();
    RegisterHistoryLogViews();
    // The desk utilities whose dialogs exist: due dates, renewal by barcode, transfer.
    RegisterDeskUtility(0, [](vorla::win::Window* parent) {
        RunChangeDueDates(parent);
        return 1;
    });
    RegisterDeskUtility(1, [](vorla::win::Window* parent) {
        RunUtilLoanRenew(parent);
        return 1;
    });
    RegisterDeskUtility(4, RunManualTransferDlg);
}

std::string ClientApp::RegisterProgram() {
    RegisterPelvoProgram();
    return {};
}

}  // namespace vorla::pelvo
