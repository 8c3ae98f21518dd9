/*
 * Runs the main window of the acquisitions client: six tabs with their trees and page sets, three
 * search bars, and one session that holds the current library, order, serial and invoice.
 * Commands, bar buttons and outside requests end in the Open methods, which first change the
 * session and then call ShowMainTab, so the pages find the new record when the tab is activated. A
 * tab's tree window is made on first use, apart from the search tree. The enabled states of the
 * bar fields are worked out again after input by a posted message. ClientApp at the end registers
 * the views and creates the frame.
 */
#include "murek/orders/AcquisitionsMainFrame.h"
#include "murek/orders/AdminMessageLists.h"
#include "murek/orders/BulkLists.h"
#include "murek/orders/Budgets.h"
#include "murek/orders/BudgetTransfer.h"
#include "murek/orders/OrderBudget.h"
#include "murek/orders/Currencies.h"
#include "murek/orders/OrderList.h"
#include "murek/orders/OrderLog.h"

#include "core/BusyIndicator.h"
#include "core/ClientSettings.h"
#include "core/ClientUtilities.h"
#include "core/DateFormatter.h"
#include "core/ProgramKinds.h"
#include "core/SessionValues.h"
#include "core/TextTable.h"
#include "forms/AExpandEdit.h"
#include "forms/AExpand_Combo.h"
#include "forms/ToolBarControls.h"
#include "forms/VorlaEdit.h"
#include "murek/orders/ClaimForms.h"
#include "murek/orders/FrameMenu.h"
#include "murek/orders/InvoiceForms.h"
#include "murek/orders/InvoiceLines.h"
#include "services/jobmgr/JobMgrViews.h"
#include "requests/FindServices.h"
#include "requests/ItemLookupServices.h"
#include "requests/SessionServices.h"
#include "search/ItemProcessStatusDlg.h"
#include "search/SearchTreePageSet.h"
#include "shell/OverviewTree.h"

namespace vorla::murek {

namespace win = vorla::win;

namespace {

// The private message that puts the bars' fields in the states of their tab rules once
// the input that may have changed them is handled.
constexpr unsigned kRefreshBarFieldsMessage = 0x05FA;

// The one live frame, set by the constructor and cleared by the destructor. The search hooks test
// it on each call, because they are plain functions that can outlast the frame.
AcquisitionsMainFrame* g_frame = nullptr;

AcqSearchPagesFactory& SearchFactory() {
    // The lambda is stored, not called, so its body runs each time a frame asks for search pages.
    // The hooks are therefore set by this default factory alone; a factory put in its place has to
    // set them itself if its pages need them.
    static AcqSearchPagesFactory factory = [] {
        SearchTreePageSet::SetFrameHooks(
            {[] { return g_frame != nullptr ? int(AcquisitionsMainFrame::kSearchTab) : -1; },
             [](int tab, int item) {
                 if (g_frame != nullptr)
                     g_frame->ShowMainTab(tab, item);
             },
             {}});
        return std::make_unique<SearchTreePageSet>();
    };
    return factory;
}

}  // namespace

// Takes effect for frames built afterwards, since the constructor calls the factory once and keeps
// the result. An empty factory is allowed and leads to the plain SearchTreePages.
void SetAcqSearchPagesFactory(AcqSearchPagesFactory factory) { SearchFactory() = std::move(factory); }

AcquisitionsMainFrame* GetAcquisitionsMainFrame() { return g_frame; }

// Builds the objects but no windows; those follow in CreateToolBars, CreateSplitters and
// SetupLeftPane. The session is published before the page sets are constructed, so
// GetAcquisitionsSession already answers while they are being made.
AcquisitionsMainFrame::AcquisitionsMainFrame() : AMDIMainFrame("", 100, kProgramAcquisitions, 1) {
    g_frame = this;
    RegisterAcquisitionsFrameMenu();
    session_ = std::make_unique<AcquisitionsSession>();
    SetAcquisitionsSession(session_.get());
    orderPages_ = std::make_unique<OrderTreePages>();
    indexPages_ = std::make_unique<IndexTreePages>();
    adminPages_ = std::make_unique<AdminTreePages>();
    invoicePages_ = std::make_unique<InvoiceTreePages>();
    serialPages_ = std::make_unique<SerialTreePages>();
    searchPages_ = SearchFactory() ? SearchFactory()() : nullptr;
    // Reached with null both when the factory is empty and when it returns nothing, so
    // searchPages_ is set from here on and can be used without a test.
    if (!searchPages_)
        searchPages_ = std::make_unique<SearchTreePages>();
    SetAcquisitionsLinks(this);
}

// Tears down in dependency order: settings are saved while their owners still exist, trees go
// before the page sets attached to them, and the session goes last because pages and bars work
// from it. Moving a reset above the saving loops would dereference a null page set or skip storing
// a bar's index code.
AcquisitionsMainFrame::~AcquisitionsMainFrame() {
    if (GetAcquisitionsLinks() == this)
        SetAcquisitionsLinks(nullptr);
    CloseItemProcessStatusDlg();
    for (TreePageSet* pages : std::initializer_list<TreePageSet*>{adminPages_.get(), orderPages_.get(),
                                                                  indexPages_.get(), invoicePages_.get(),
                                                                  serialPages_.get()})
        pages->SavePaneHeights();
    // Unlike the page sets, the bars come from CreateToolBars and not from the constructor, so
    // they are null in a frame that is destroyed before that step ran.
    for (IndexSearchBar* bar : std::initializer_list<IndexSearchBar*>{orderBar_.get(), serialBar_.get()})
        if (bar != nullptr)
            bar->SaveIndexCode();
    orderTree_.reset();
    indexTree_.reset();
    invoiceTree_.reset();
    serialTree_.reset();
    adminTree_.reset();
    orderPages_.reset();
    indexPages_.reset();
    adminPages_.reset();
    invoicePages_.reset();
    serialPages_.reset();
    orderBar_.reset();
    invoiceBar_.reset();
    serialBar_.reset();
    orderCommands_.reset();
    invoiceCommands_.reset();
    serialCommands_.reset();
    SetAcquisitionsSession(nullptr);
    session_.reset();
    // The test keeps a frame that is going away from clearing the pointer of another frame
    // constructed after it.
    if (g_frame == this)
        g_frame = nullptr;
}

const win::MessageMap& AcquisitionsMainFrame::ClassMessageMap() {
    using F = AcquisitionsMainFrame;
    // Built once and chained to the base frame's map. The field ids such as OrderBar::kEditUpdate
    // have an update handler but no command handler: they are never pressed, and serve as names
    // for a rule that UpdateBarFields asks about through BarCommandEnabled.
    static const win::MessageMap map{
        &AMDIMainFrame::ClassMessageMap(),
        {
            win::MapMessage(win::msg::LibraryChanged, &F::OnLibraryChanged),
            win::MapMessage(win::msg::LoginChanged, &F::OnStationIdChanged),
            win::MapMessage(kRefreshBarFieldsMessage, &F::OnRefreshBarFields),
            win::MapCommandRange(cmd::SwitchIndex, cmd::SwitchSerial, &F::OnSwitchTab),
            win::MapCommandRange(cmd::SwitchAdmin, cmd::SwitchInvoice, &F::OnSwitchTab),
            win::MapCommandRange(cmd::SwitchSearch, cmd::SwitchSearch, &F::OnSwitchTab),
            win::MapUpdateRange(cmd::SwitchIndex, cmd::SwitchSerial, &F::OnUpdateSwitch),
            win::MapUpdateRange(cmd::SwitchAdmin, cmd::SwitchInvoice, &F::OnUpdateSwitch),
            win::MapUpdate(cmd::SwitchSearch, &F::OnUpdateSwitch),
            win::MapCommand(cmd::ClearOrderSerials, &F::OnClearOrderSerials),
            win::MapUpdate(cmd::ClearOrderSerials, &F::OnUpdateNeedsLibrary),
            win::MapCommand(cmd::ClearInvoice, &F::OnClearInvoice),
            win::MapUpdate(cmd::ClearInvoice, &F::OnUpdateNeedsLibrary),
            win::MapCommand(cmd::ReturnIssue, &F::OnReturnIssue),
            win::MapUpdate(cmd::ReturnIssue, &F::OnUpdateNeedsLibrary),
            win::MapCommand(cmd::RemoveUser, &F::OnRemoveUser),
            win::MapUpdate(cmd::RemoveUser, &F::OnUpdateNeedsLibrary),
            win::MapCommand(cmd::ProcessStatus, &F::OnProcessStatus),
            win::MapUpdate(cmd::ProcessStatus, &F::OnUpdateNeedsLibrary),
            win::MapCommand(cmd::CatalogOrder, &F::OnCatalogOrder),
            win::MapUpdate(cmd::CatalogOrder, &F::OnUpdateNeedsLibrary),
            win::MapCommand(OrderBar::kGo, &F::OnOrderBarGo),
            win::MapUpdate(OrderBar::kGo, &F::OnUpdateOrderGo),
            win::MapCommand(SerialBar::kGo, &F::OnSerialBarGo),
            win::MapUpdate(SerialBar::kGo, &F::OnUpdateSerialGo),
            win::MapCommand(InvoiceBar::kGo, &F::OnInvoiceBarGo),
            win::MapUpdate(InvoiceBar::kGo, &F::OnUpdateInvoiceGo),
            win::MapCommand(InvoiceBar::kPickVendor, &F::OnPickVendor),
            win::MapUpdate(InvoiceBar::kPickVendor, &F::OnUpdateNeedsLibrary),
            win::MapUpdate(OrderBar::kEditUpdate, &F::OnUpdateOrderEdit),
            win::MapUpdateRange(InvoiceBar::kVendorUpdate, InvoiceBar::kInvoiceUpdate, &F::OnUpdateInvoiceFields),
            win::MapUpdate(SerialBar::kEditUpdate, &F::OnUpdateSerialEdit),
            win::MapUpdate(InvoiceBar::kInvoiceList, &F::OnUpdateInvoiceList),
            win::MapCommandRange(cmd::FirstExternalService, cmd::LastExternalService, &F::OnExternalService),
            win::MapUpdateRange(cmd::FirstExternalService, cmd::LastExternalService, &F::OnUpdateExternalService),
        }};
    return map;
}

// --- Window content ------------------------------------------------------------------------------

bool AcquisitionsMainFrame::CreateToolBars() {
    // Each search bar is followed by its own command bar, in positions 0 to 5. The || in the tests
    // below matters: a bar's fields are created only after AddToolBar has succeeded for it. The
    // first failure ends the method with false and leaves the later bars without windows.
    serialBar_ = std::make_unique<SerialBar>();
    orderBar_ = std::make_unique<OrderBar>();
    invoiceBar_ = std::make_unique<InvoiceBar>();
    serialCommands_ = std::make_unique<CommandToolBar>("SerialBarCommands");
    orderCommands_ = std::make_unique<CommandToolBar>("OrderBarCommands");
    invoiceCommands_ = std::make_unique<CommandToolBar>("InvoiceBarCommands");
    const std::string library = GetCurrentLibrary();
    if (!AddToolBar(0, *serialBar_, 2021, false) || !serialBar_->CreateFields(library))
        return false;
    if (!AddToolBar(1, *serialCommands_, 2024, true))
        return false;
    if (!AddToolBar(2, *orderBar_, 2019, false) || !orderBar_->CreateFields(library))
        return false;
    if (!AddToolBar(3, *orderCommands_, 2022, true))
        return false;
    if (!AddToolBar(4, *invoiceBar_, 2020, false) || !invoiceBar_->CreateFields(library))
        return false;
    invoiceBar_->SetHandlers([this] { OnVendorCodeChanged(); },
                             [this] {
                                 // This handler is called by the bar directly and not through
                                 // command routing, so it has to ask the Go rule itself. With a
                                 // vendor code but no invoice number, for example,
                                 // OnUpdateInvoiceGo disables the state and nothing is opened.
                                 win::CommandState go;
                                 go.id = InvoiceBar::kGo;
                                 OnUpdateInvoiceGo(go);
                                 if (go.enabled)
                                     OnInvoiceBarGo();
                             });
    return AddToolBar(5, *invoiceCommands_, 2023, true) != 0;
}

bool AcquisitionsMainFrame::CreateSplitters() {
    DeskPanes panes;
    panes.outer = &treeSplitter_;
    panes.left = &tabSplitter_;
    panes.views = &views_;
    panes.tabView = &tabView_;
    panes.lowerTabPane = &lowerTabPane_;
    // This order is not the tab order (search stands third here but is the last tab), so a
    // position in this list must not be used as a tab number.
    panes.pages = {orderPages_.get(), indexPages_.get(), searchPages_.get(), adminPages_.get(),
                   invoicePages_.get(), serialPages_.get()};
    panes.leftWidth = 240;
    // Asked at call time, so it follows the current tab. The search tree is not a DeskTree and is
    // missing from TreeObject, hence its own branch; for the other tabs Tree makes the window if
    // it does not exist yet. With no tab control the tab is -1 and the result is null.
    panes.currentTree = [this]() -> ABaseSwitchTree* {
        const int tab = CurrentTab();
        if (tab == kSearchTab)
            return searchTree_.get();
        return Tree(tab);
    };
    return CreateDeskPanes(panes);
}

int AcquisitionsMainFrame::SetupLeftPane() {
    if (!tabView_.IsWindow())
        return 0;
    tabView_.TabCtrl().CreateTabPictures("MurekTab-", kTabs);
    if (!CreateLeftTabs())
        return 0;
    RefreshOverviewRecord();
    return 1;
}

namespace {

// A main tab's tree: its window id and the branches it opens with.
struct TabTreeDef {
    int id;
    std::vector<int> branches;
};

// The table is indexed by tab number without a range check and has no row for the search tab.
// MakeTabTree gets here only after TreeObject has returned a tree, which rules out other numbers.
// A new tab needs a row at its own position.
const TabTreeDef& TreeDefOf(int tab) {
    static const TabTreeDef defs[] = {{2026, {1}}, {2028, {0, 1}}, {2016, {0, 8}}, {2027, {0}}, {2029, {1, 13, 6, 8}}};
    return defs[tab];
}

}  // namespace

// Also called by RebuildMainTabs, so it must work with trees that already exist: each is made only
// when missing, and the tabs are added again on the same objects. Their windows, selection and
// attached pages therefore survive a rebuild.
int AcquisitionsMainFrame::CreateLeftTabs() {
    if (!tabView_.IsWindow())
        return 0;
    MainTabCtrl& tabs = tabView_.TabCtrl();
    TextTable* texts = GetTextTable();
    // Without a text table the internal tree name becomes the caption, so a tab is still labelled.
    auto caption = [texts](const std::string& name) {
        return texts != nullptr ? texts->GetDialogText("MainTab", name, "") : name;
    };
    if (!orderTree_)
        orderTree_ = std::make_unique<OrderTree>();
    if (!invoiceTree_)
        invoiceTree_ = std::make_unique<InvoiceTree>();
    if (!adminTree_)
        adminTree_ = std::make_unique<AdminTree>();
    if (!indexTree_)
        indexTree_ = std::make_unique<IndexTree>();
    // The three session switches are read when the tree is made. Since a rebuild keeps the tree, a
    // later change of them does not reach it.
    if (!serialTree_)
        serialTree_ = std::make_unique<SerialTree>(session_->PatternsEnabled(), session_->SchedulesEnabled(),
                                                   session_->RoutingEnabled());
    // A tab's tree window is made when the tab is first shown (MakeTabTree); its page
    // set has its pane heights from the start, since pages open from the bars as well.
    for (int tab = kOrderTab; tab < kSearchTab; ++tab) {
        DeskTree* tree = TreeObject(tab);
        TreePageSet* pages = TabPages(tab);
        tree->AttachPages(*pages);
        // The page set is captured as a raw pointer and handed to the overview control when the
        // tab control calls back. It stays valid because the page sets live until the frame's
        // destructor; the tree passed in may be of another class, which the cast filters out.
        tabs.AddTab(*tree, caption(tree->Name()), tab, true, [pages](ABaseSwitchTree& overview) {
            if (auto* ctrl = dynamic_cast<OverviewTreeCtrl*>(&overview))
                ctrl->SetPageSet(pages);
        });
    }
    if (!searchTree_)
        searchTree_ = std::make_unique<SearchTree>();
    // The search tree's window is made at once, as MakeTabTree does not cover it. The IsWindow
    // test skips this on a rebuild, where creating it a second time would be wrong.
    if (!searchTree_->IsWindow() && !searchTree_->CreateTree(tabView_, 2014, {}, nullptr))
        return 0;
    tabs.AddTab(*searchTree_, caption("SearchTree"), 5, true, [pages = searchPages_.get()](ABaseSwitchTree& overview) {
        if (auto* ctrl = dynamic_cast<OverviewTreeCtrl*>(&overview))
            ctrl->SetPageSet(pages);
    });
    searchTree_->AttachPages(searchPages_.get());
    return 1;
}

// Returns the tree object whether or not its window exists, and null for the search tab or an
// unknown number. Use Tree when the window is needed.
DeskTree* AcquisitionsMainFrame::TreeObject(int tab) const {
    switch (tab) {
    case kOrderTab: return orderTree_.get();
    case kInvoiceTab: return invoiceTree_.get();
    case kAdminTab: return adminTree_.get();
    case kIndexTab: return indexTree_.get();
    case kSerialTab: return serialTree_.get();
    default: return nullptr;
    }
}

TreePageSet* AcquisitionsMainFrame::TabPages(int tab) const {
    switch (tab) {
    case kOrderTab: return orderPages_.get();
    case kInvoiceTab: return invoicePages_.get();
    case kAdminTab: return adminPages_.get();
    case kIndexTab: return indexPages_.get();
    case kSerialTab: return serialPages_.get();
    default: return nullptr;
    }
}

// Can be called repeatedly: it does nothing once the window exists, for a tab without a desk tree,
// or before the tab view has a window. After a failed creation the tree stays without a window, so
// the next call tries again.
void AcquisitionsMainFrame::MakeTabTree(int tab) {
    DeskTree* tree = TreeObject(tab);
    TreePageSet* pages = TabPages(tab);
    if (tree == nullptr || pages == nullptr || tree->IsWindow() || !tabView_.IsWindow())
        return;
    const TabTreeDef& def = TreeDefOf(tab);
    if (!tree->CreateDeskTree(tabView_, def.id, {}, *pages))
        return;
    ExpandAll(*tree, def.branches);
    // Where a tree made with the others stood: after the function overview buttons,
    // hidden until its tab shows it.
    tabView_.TabCtrl().PlaceTabWindowMadeLater(tab, *tree, tabView_.OverviewWnd());
}

// Sets the record for the current tab only, and just for orders and serials, as the other tabs
// show no document there. SetOverviewRecords is the counterpart for when both records may have
// changed.
void AcquisitionsMainFrame::RefreshOverviewRecord() {
    AcquisitionsMainTabCtrl* tabs = GetTabs();
    if (tabs == nullptr)
        return;
    tabs->RepositionTabWindows();
    const int tab = tabs->CurrentTab();
    if (tab == kOrderTab)
        SetOverviewRecord(*tabs, session_->Library().c_str(), session_->OrderDocument(), 1, kOrderTab);
    else if (tab == kSerialTab)
        SetOverviewRecord(*tabs, session_->Library().c_str(), session_->SerialDocument(), 1, kSerialTab);
}

// Both tabs are set whichever is showing, because opening an order also changes the serial in the
// session and the other way round.
void AcquisitionsMainFrame::SetOverviewRecords() {
    AcquisitionsMainTabCtrl* tabs = GetTabs();
    if (tabs == nullptr)
        return;
    SetOverviewRecord(*tabs, session_->Library().c_str(), session_->OrderDocument(), 1, kOrderTab);
    SetOverviewRecord(*tabs, session_->Library().c_str(), session_->SerialDocument(), 1, kSerialTab);
}

void AcquisitionsMainFrame::OnStartupFinished() {
    BuildExternalServicesMenu();
    for (IndexSearchBar* bar : std::initializer_list<IndexSearchBar*>{serialBar_.get(), orderBar_.get()}) {
        if (bar == nullptr || !bar->IsWindow())
            continue;
        if (bar->Combo() != nullptr)
            RegisterToolBarControl(*bar->Combo());
        if (bar->Edit() != nullptr)
            RegisterToolBarControl(*bar->Edit());
    }
    if (invoiceBar_ && invoiceBar_->IsWindow()) {
        if (invoiceBar_->VendorField() != nullptr)
            RegisterToolBarControl(*invoiceBar_->VendorField());
        if (invoiceBar_->InvoiceField() != nullptr)
            RegisterToolBarControl(*invoiceBar_->InvoiceField());
    }
    // The index page is made here, once; it is shown (and read) only when the stored
    // tab is the index tab. Then the stored tab opens with its tree and default page.
    AcquisitionsMainTabCtrl* tabs = GetTabs();
    // A missing tab control or a current tab of -1 counts as tab 0, so the index page below is
    // made in every case.
    const int tab = tabs != nullptr && tabs->CurrentTab() >= 0 ? tabs->CurrentTab() : 0;
    indexPages_->ShowIndexList(1, !(tab == kIndexTab && HasLibrary()));
    if (tabs != nullptr && HasLibrary())
        ShowMainTab(tab, -1);
    UpdateBarFields();
}

void AcquisitionsMainFrame::RebuildMainTabs() {
    AcquisitionsMainTabCtrl* tabs = GetTabs();
    if (tabs == nullptr)
        return;
    // The tabs are made again on the same trees, with the selected-text colour read
    // again; the tab that was current stays current.
    tabs->LoadSelectedTextColour();
    // Read before DeleteAllTabs, after which the control no longer has this tab to report.
    const int current = tabs->CurrentTab();
    tabs->DeleteAllTabs();
    CreateLeftTabs();
    tabs->ReselectTab(current);
    RefreshOverviewRecord();
}

// Selects the same library again, server request included, so that the related libraries, status
// texts, bars and services menu are filled anew.
void AcquisitionsMainFrame::OnLanguageApplied() {
    if (HasLibrary())
        SelectLibrary(session_->Library());
}

void AcquisitionsMainFrame::GetNavigationTreeNames(std::vector<std::string>& names) {
    // In tab order: orders, invoices, administration, order index, serials, search.
    for (const char* name : {"OrderTree", "InvoiceTree", "AdminTree", "IndexTree", "SerialTree", "SearchTree"})
        names.emplace_back(name);
}

void AcquisitionsMainFrame::CollectToolBars(std::vector<win::Window*>& bars) {
    for (win::Window* bar : std::initializer_list<win::Window*>{orderBar_.get(), invoiceBar_.get(), serialBar_.get(),
                                                                orderCommands_.get(), invoiceCommands_.get(),
                                                                serialCommands_.get()})
        if (bar != nullptr && bar->IsWindow())
            bars.push_back(bar);
}

// Null until the frame and its tab view have windows, which is why callers test the result. The
// cast lets const methods such as CurrentTab share this accessor while others change the control.
AcquisitionsMainTabCtrl* AcquisitionsMainFrame::GetTabs() const {
    if (!IsWindow() || !tabView_.IsWindow())
        return nullptr;
    return &const_cast<MainTabView&>(tabView_).Tabs();
}

int AcquisitionsMainFrame::CurrentTab() const {
    const AcquisitionsMainTabCtrl* tabs = GetTabs();
    return tabs != nullptr ? tabs->CurrentTab() : -1;
}

// Looks const but may create the tab's window on first use. If that creation fails the tree is
// still returned, so a non-null result does not prove that there is a window; ShowMainTab checks
// IsWindow for this reason.
DeskTree* AcquisitionsMainFrame::Tree(int tab) const {
    DeskTree* tree = TreeObject(tab);
    if (tree != nullptr && !tree->IsWindow())
        const_cast<AcquisitionsMainFrame*>(this)->MakeTabTree(tab);
    return tree;
}

void AcquisitionsMainFrame::PrepareTab(int tab) {
    if (TreeObject(tab) != nullptr)
        MakeTabTree(tab);
}

// The common way to a tab: select it, select the item in its tree, activate it, then update the
// bar fields. Session changes must be made before the call, as OpenOrder and OpenInvoice do. An
// item of -1 names no particular item; a tab outside 0 to 5 is ignored.
void AcquisitionsMainFrame::ShowMainTab(int tab, int item) {
    AcquisitionsMainTabCtrl* tabs = GetTabs();
    if (tab < 0 || tab > 5 || tabs == nullptr)
        return;
    tabs->SelectTab(tab);
    ABaseSwitchTree* tree = tab == kSearchTab ? static_cast<ABaseSwitchTree*>(searchTree_.get()) : Tree(tab);
    if (tabs->CurrentTab() >= 0 && tree != nullptr && tree->IsWindow()) {
        // Without a selection the tab's own first item comes from the tab activation.
        if (item != -1 || tree->GetSelectedItem() != 0)
            tree->SelectItemById(item);
        tree->Invalidate();
    }
    tabs->ActivateCurrentTab();
    UpdateBarFields();
}

void AcquisitionsMainFrame::ShowInvoiceBarTexts() {
    if (AcquisitionsMainTabCtrl* tabs = GetTabs())
        tabs->ShowInvoiceBarTexts();
}

// The tab comes first so that the administration tree and its pages are in place, then the balance
// screen, and last the budget that is opened in it.
void AcquisitionsMainFrame::ShowBudgetInAdmin(const std::string& budgetCode) {
    ShowMainTab(kAdminTab, 1);
    adminPages_->ShowBudgetBalanceScreen();
    adminPages_->OpenBudget(budgetCode, "3");
}

// --- Library -------------------------------------------------------------------------------------

std::string AcquisitionsMainFrame::GetCurrentLibrary() { return session_ ? session_->Library() : std::string(); }

// Returns 1 on success and -1 without a session, for an empty code or when the server reports a
// non-zero status. Nothing of the old library is replaced before the status is checked, so after a
// refusal the session, bars and menu keep their former library.
int AcquisitionsMainFrame::SelectLibrary(const std::string& code) {
    if (!session_ || code.empty())
        return -1;
    // Busy for the selection's length, whichever way it ends.
    BusyScope busy(*this);
    requests::RequestResult result;
    auto& request = requests::C0101Request::Instance();
    BeginServerWait();
    request.Execute(result, code, "BIB");
    EndServerWait();
    // Shown before the status is tested, so a message that comes with a successful answer reaches
    // the user as well.
    ShowServerMessage(this, result);
    if (result.status != 0) {
        ShowRequestError(this, result, true);
        return -1;
    }
    const std::vector<std::string>& related = request.SubLibraries();
    // The number taken is the smallest of the list's length, the count the server reports and
    // kMaxRelated, and a negative count becomes 0. With 5 entries and a count of 3 the first 3 are
    // kept; with a count of 8 all 5 are, provided kMaxRelated allows them. Using the count
    // unchecked could run past the end of the list.
    session_->SetLibrary(code, std::vector<std::string>(
                                   related.begin(),
                                   related.begin() + std::min<std::ptrdiff_t>(
                                                         static_cast<std::ptrdiff_t>(related.size()),
                                                         std::clamp<long>(request.SubLibraryCount(), 0,
                                                                          AcquisitionsSession::kMaxRelated))));
    currentLibrary_ = session_->Library();
    // At most two characters are kept; substr from position 0 also accepts a shorter or empty
    // text.
    statusTexts_[0] = request.ShortText1().substr(0, 2);
    statusTexts_[1] = request.ShortText2().substr(0, 2);
    librarySessionText_ = statusTexts_[0];
    if (DateFormatter* dates = GetDateFormatter())
        dates->SetDisplayStyles(static_cast<int>(request.DateStyle()), static_cast<int>(request.TimeStyle()));
    // The text pointer travels as a number and is meant for the length of this call. A receiver
    // that needs the code later has to copy it, and posting the message instead could leave the
    // pointer dangling.
    Send(win::msg::LibraryStatus, 0, reinterpret_cast<win::LParam>(session_->Library().c_str()));
    for (IndexSearchBar* bar : std::initializer_list<IndexSearchBar*>{orderBar_.get(), serialBar_.get()})
        if (bar != nullptr)
            bar->SetLibrary(session_->Library());
    if (invoiceBar_)
        invoiceBar_->SetLibrary(session_->Library());
    BuildExternalServicesMenu();
    return 1;
}

// The records are cleared before the tab is activated again, because the pages refill from the
// session and would otherwise show documents of the previous library.
win::LResult AcquisitionsMainFrame::OnLibraryChanged(win::WParam, win::LParam) {
    if (session_) {
        session_->ClearInvoice();
        session_->ClearOrder();
        session_->ClearSerial();
    }
    if (AcquisitionsMainTabCtrl* tabs = GetTabs()) {
        ClearOverviewRecords(*tabs);
        tabs->ActivateCurrentTab();
        tabs->SelectDefaultItem();
    }
    UpdateBarFields();
    return 1;
}

bool AcquisitionsMainFrame::PreTranslateMessage(win::Message& message) {
    // The bars' fields follow their tab rules once the input is handled, as the buttons
    // follow theirs (the shared frame posts that refresh).
    const bool input = (message.id >= win::msg::KeyDown && message.id <= win::msg::SysChar) ||
                       (message.id >= win::msg::MouseMove && message.id <= win::msg::LButtonDblClk);
    // The flag allows one refresh in the queue at a time: ten mouse moves before it is handled
    // post one message, not ten. It takes the result of Post, so a failed post leaves it false and
    // the next input tries again.
    if (input && !barFieldsPosted_ && IsWindow())
        barFieldsPosted_ = Post(kRefreshBarFieldsMessage);
    return AMDIMainFrame::PreTranslateMessage(message);
}

win::LResult AcquisitionsMainFrame::OnRefreshBarFields(win::WParam, win::LParam) {
    // Cleared before the update, so input that arrives while the fields are being changed can ask
    // for another refresh.
    barFieldsPosted_ = false;
    UpdateBarFields();
    return 0;
}

// Asks the same update handlers that the buttons use, so a rule exists in one place. The handlers
// may do more than answer: those for the order and serial edits also apply the bar's index rules.
bool AcquisitionsMainFrame::BarCommandEnabled(int id) {
    win::CommandState state;
    state.id = id;
    UpdateCommand(state);
    return state.enabled;
}

void AcquisitionsMainFrame::UpdateBarFields() {
    // Each bar's search fields take input only on their own tab.
    auto apply = [](win::Window* field, bool enable) {
        // Enable is called only when the state really changes, since this runs after nearly every
        // key press and mouse move.
        if (field != nullptr && field->IsWindow() && field->IsEnabled() != enable)
            field->Enable(enable);
    };
    if (orderBar_ && orderBar_->IsWindow())
        apply(orderBar_->Edit(), BarCommandEnabled(OrderBar::kEditUpdate));
    if (serialBar_ && serialBar_->IsWindow())
        apply(serialBar_->Edit(), BarCommandEnabled(SerialBar::kEditUpdate));
    if (invoiceBar_ && invoiceBar_->IsWindow()) {
        apply(invoiceBar_->VendorField(), BarCommandEnabled(InvoiceBar::kVendorUpdate));
        // The list button needs both rules. On the invoice tab with an empty vendor code the
        // number field takes input while its list button stays disabled; on another tab both are
        // disabled.
        const bool invoice = BarCommandEnabled(InvoiceBar::kInvoiceUpdate);
        apply(invoiceBar_->InvoiceField(), invoice);
        if (AExpandEdit* field = invoiceBar_->InvoiceField())
            apply(field->ListButton(), invoice && BarCommandEnabled(InvoiceBar::kInvoiceList));
    }
}

void AcquisitionsMainFrame::OnVendorCodeChanged() {
    // The vendor key has to be applied first, because the Go and list rules evaluated next read
    // the vendor code from the bar.
    if (invoiceBar_)
        invoiceBar_->ApplyVendorKey();
    UpdateCommandStates();
    UpdateBarFields();
}

win::LResult AcquisitionsMainFrame::OnStationIdChanged(win::WParam, win::LParam) {
    SendToDescendants(win::msg::StaffLoginChanged, 0, 0);
    return 1;
}

// --- Opening records -----------------------------------------------------------------------------

void AcquisitionsMainFrame::OpenOrder(long documentNumber, long sequence) {
    // Without a library nothing can be looked up: the bar is emptied and given the focus, and the
    // session's order is dropped. OpenSerial and OpenInvoice begin in the same way with their own
    // bar and record.
    if (!HasLibrary()) {
        if (orderBar_) {
            orderBar_->SetFieldText("", "");
            if (orderBar_->Edit() != nullptr)
                orderBar_->Edit()->SetFocus();
        }
        session_->ClearOrder();
        return;
    }
    if (HasBothViews() != 1)
        return;
    // A refused order leaves the tab and the overview records as they are.
    if (!session_->SetOrder(documentNumber, sequence))
        return;
    // Keeps the serial tab on the same document as the order. The order tab opens whatever comes
    // of this.
    session_->SetSerial(documentNumber);
    ShowMainTab(kOrderTab, 0);
    SetOverviewRecords();
}

void AcquisitionsMainFrame::OpenSerial(long documentNumber, long itemSequence) {
    if (!HasLibrary()) {
        if (serialBar_) {
            serialBar_->SetFieldText("", "");
            if (serialBar_->Edit() != nullptr)
                serialBar_->Edit()->SetFocus();
        }
        session_->ClearSerial();
        return;
    }
    if (HasBothViews() == 1) {
        // There are three outcomes. If the serial is refused, the order is cleared; if the serial
        // is taken but the document yields no order, both are cleared; otherwise both tabs stand
        // on the same document. The sequence of -1 names no particular order.
        if (!session_->SetSerialItem(documentNumber, itemSequence)) {
            session_->ClearOrder();
        } else if (!session_->SetOrder(documentNumber, -1)) {
            session_->ClearOrder();
            session_->ClearSerial();
        }
    }
    // Reached in every case with a library, even when no record was set, so the tab then shows the
    // session as it was left above. OpenOrder differs here and stays where it is.
    ShowMainTab(kSerialTab, 2);
    SetOverviewRecords();
}

void AcquisitionsMainFrame::OpenInvoice(const std::string& vendorCode, const std::string& invoiceNumber, int mode) {
    if (!HasLibrary()) {
        if (invoiceBar_) {
            invoiceBar_->SetFieldText("", "");
            if (invoiceBar_->VendorField() != nullptr)
                invoiceBar_->VendorField()->SetText("");
            if (invoiceBar_->VendorField() != nullptr)
                invoiceBar_->VendorField()->SetFocus();
        }
        session_->ClearInvoice();
        return;
    }
    if (HasBothViews() != 1)
        return;
    // On refusal the focus goes to the number field with its text kept, so the user can correct
    // it.
    if (!session_->SetInvoice(vendorCode, invoiceNumber, mode)) {
        if (invoiceBar_ && invoiceBar_->InvoiceField() != nullptr)
            invoiceBar_->InvoiceField()->SetFocus();
        return;
    }
    // A new invoice opens at item 1 with a view pane made active for entry; an existing one opens
    // at item 2.
    if (session_->InvoiceSelectedNew()) {
        ShowMainTab(kInvoiceTab, 1);
        ActivateViewPane(true, 0);
    } else {
        ShowMainTab(kInvoiceTab, 2);
    }
}

void AcquisitionsMainFrame::OpenRecord(const std::string& library, long documentNumber, bool serial, long sequence) {
    // A document number counts within its own library. For a number from another library, that
    // library must be related to the current one, and the number is exchanged for the matching
    // administrative one; if none is found, nothing opens and the current records stay.
    if (library != session_->Library()) {
        if (!HasLibrary() || !session_->IsRelated(library)) {
            ShowMessage(this, "DdeMurekNoPermission", "");
            return;
        }
        long adm = 0;
        if (requests::FindAdmDocument(this, session_->Library(), library, documentNumber, adm) != 1 || adm == 0)
            return;
        documentNumber = adm;
    }
    // A sequence of 0 means that none was given and becomes -1, while for example 12 is passed on
    // unchanged. For an order the sequence is not used.
    if (serial)
        OpenSerial(documentNumber, sequence == 0 ? -1 : sequence);
    else
        OpenOrder(documentNumber, -1);
}

// Takes the request as text and checks it before converting, because std::stol throws on text
// without digits and on values out of range.
void AcquisitionsMainFrame::OpenRequestedRecord(const std::string& library, const std::string& record, int flag,
                                                const std::string& text) {
    // One to nine digits are accepted. The largest, 999999999, fits a 32-bit long, whereas ten
    // digits might not. Signs, blanks and letters make the whole request be ignored.
    if (record.empty() || record.size() > 9 ||
        !std::all_of(record.begin(), record.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return;
    long sequence = 0;
    // A bad sequence does not stop the request: "000012" gives 12, while "12a" or seven digits
    // leave 0, which OpenRecord treats as not given.
    if (!text.empty() && text.size() <= 6 &&
        std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        sequence = std::stol(text);
    OpenRecord(library, std::stol(record), flag != 0, sequence);
}

void AcquisitionsMainFrame::OpenRecordRequest(const std::string& library, const std::string&, long documentNumber,
                                              int flag, const std::string* itemSequence) {
    // The document number is already numeric here, so only the sequence needs the digit check; a
    // null pointer counts as not given.
    long sequence = 0;
    if (itemSequence != nullptr && !itemSequence->empty() && itemSequence->size() <= 6 &&
        std::all_of(itemSequence->begin(), itemSequence->end(), [](char c) { return c >= '0' && c <= '9'; }))
        sequence = std::stol(*itemSequence);
    OpenRecord(library, documentNumber, flag != 0, sequence);
}

// --- Commands ------------------------------------------------------------------------------------

void AcquisitionsMainFrame::OnSwitchTab(int id) {
    // The message map routes whole id ranges here, so an id inside a range that belongs to no tab
    // has to end in the default branch.
    int tab = -1;
    switch (id) {
    case cmd::SwitchOrder: tab = kOrderTab; break;
    case cmd::SwitchInvoice: tab = kInvoiceTab; break;
    case cmd::SwitchAdmin: tab = kAdminTab; break;
    case cmd::SwitchIndex: tab = kIndexTab; break;
    case cmd::SwitchSerial: tab = kSerialTab; break;
    case cmd::SwitchSearch: tab = kSearchTab; break;
    default: return;
    }
    if (HasBothViews() == 1)
        ShowMainTab(tab, -1);
}

void AcquisitionsMainFrame::OnClearOrderSerials() {
    AcquisitionsMainTabCtrl* tabs = GetTabs();
    if (tabs == nullptr || tabs->CurrentTab() < 0)
        return;
    // When the views are not both there, the records are kept and only the current tab is selected
    // again with the focus in its tree.
    if (HasBothViews() == 1) {
        session_->ClearOrder();
        session_->ClearSerial();
        ClearOverviewRecords(*tabs);
        tabs->ActivateCurrentTab();
        tabs->SelectDefaultItem();
    } else if (DeskTree* tree = Tree(tabs->CurrentTab())) {
        tabs->SelectTab(tabs->CurrentTab());
        tree->SetFocus();
    }
}

// Works like OnClearOrderSerials but drops the invoice alone; the session keeps its order and
// serial.
void AcquisitionsMainFrame::OnClearInvoice() {
    AcquisitionsMainTabCtrl* tabs = GetTabs();
    if (tabs == nullptr || tabs->CurrentTab() < 0)
        return;
    if (HasBothViews() == 1) {
        session_->ClearInvoice();
        ClearOverviewRecords(*tabs);
        tabs->ActivateCurrentTab();
        tabs->SelectDefaultItem();
    } else if (DeskTree* tree = Tree(tabs->CurrentTab())) {
        tabs->SelectTab(tabs->CurrentTab());
        tree->SetFocus();
    }
}

void AcquisitionsMainFrame::OnProcessStatus() {
    if (HasLibrary())
        ShowItemProcessStatusDlg(this, session_->Library());
}

void AcquisitionsMainFrame::OnUpdateOrderGo(win::CommandState& state) {
    state.Enable(HasLibrary() && orderBar_ && !orderBar_->SearchText(200).empty());
}

void AcquisitionsMainFrame::OnUpdateSerialGo(win::CommandState& state) {
    state.Enable(HasLibrary() && serialBar_ && serialBar_->IsWindow() && !serialBar_->SearchText(200).empty());
}

void AcquisitionsMainFrame::OnUpdateInvoiceGo(win::CommandState& state) {
    state.Enable(HasLibrary() && invoiceBar_ && !invoiceBar_->VendorCode().empty() &&
                 !invoiceBar_->InvoiceNumber().empty());
}

// Has a side effect besides the state: the index rules are applied to the bar each time the rule
// is asked, which includes each refresh through UpdateBarFields. It must therefore stay cheap and
// harmless to repeat.
void AcquisitionsMainFrame::OnUpdateOrderEdit(win::CommandState& state) {
    if (orderBar_)
        orderBar_->ApplyIndexRules();
    state.Enable(CurrentTab() == kOrderTab);
}

void AcquisitionsMainFrame::OnUpdateInvoiceFields(win::CommandState& state) {
    state.Enable(CurrentTab() == kInvoiceTab);
}

// Needs just the vendor code, since the list serves to find the number; the Go rule requires both.
void AcquisitionsMainFrame::OnUpdateInvoiceList(win::CommandState& state) {
    state.Enable(HasLibrary() && invoiceBar_ && !invoiceBar_->VendorCode().empty());
}

void AcquisitionsMainFrame::OnUpdateSerialEdit(win::CommandState& state) {
    if (serialBar_)
        serialBar_->ApplyIndexRules();
    state.Enable(CurrentTab() == kSerialTab);
}

// --- Application ---------------------------------------------------------------------------------

int ClientApp::InitInstance() {
    if (!ABaseApp::InitInstance())
        return 0;
    if (!InitClient(kProgramAcquisitions))
        return 0;
    auto frame = std::make_unique<AcquisitionsMainFrame>();
    frame->SetShowMaximizedAtStart(true);
    // On failure the unique_ptr destroys the frame, whose destructor withdraws the session, the
    // links and g_frame again. Ownership passes to the application only after the frame has
    // loaded.
    if (!frame->LoadFrame())
        return 0;
    SetMainFrame(std::move(frame));
    return 1;
}

// Makes the view classes known by name. This has to happen before page sets create their views, so
// a new view family needs its registration here or in a derived RegisterProgram.
void RegisterMurekProgram() {
    SetMainToolBarsMode(1);
    RegisterAcquisitionsFrameMenu();
    RegisterSessionRecordViews();
    RegisterOrderViews();
    RegisterCurrencyViews();
    RegisterBudgetViews();
    RegisterBudgetTransferViews();
    RegisterOrderBudgetViews();
    RegisterLogViews();
    jobmgr::RegisterJobMgrViews();
    RegisterBulkViews();
    RegisterAdminMessageViews();
    RegisterInvoiceViews();
    RegisterInvoiceLineViews();
    RegisterClaimViews();
}

// A derived application calls this first and then adds its own registrations, as MurekApp does
// with the item views and dialogs.
std::string ClientApp::RegisterProgram() {
    RegisterMurekProgram();
    return {};
}

}  // namespace vorla::murek
