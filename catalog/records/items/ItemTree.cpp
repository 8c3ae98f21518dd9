/*
 * Connects the navigation tree of the Items tab with the pages beside it: the id of a chosen entry
 * is used as the page number, and ShowPage places either one view or a list with its detail form.
 * The tree and the page set work on an ItemsContext that names the administrative record, the
 * linked bibliographic record and the current item. OnFormNotify can change the current item, and
 * FetchTitles asks the server for the count texts that belong to the context. The information
 * views reach the same context through their page set and show the text fetched for it in a tab
 * browser.
 */
#include "catalog/records/items/ItemTree.h"

#include "CatalogItemTemplates.h"
#include "catalog/records/requests/ItemHeadingRequests.h"
#include "catalog/records/requests/ObjectRequests.h"
#include "search/FindDlg.h"
#include "search/SearchFull.h"
#include "core/BusyIndicator.h"
#include "core/ClientSettings.h"
#include "core/RequestResult.h"
#include "core/TextTable.h"
#include "forms/ATabBrowser.h"
#include "forms/ControlResizer.h"
#include "platform/win/Template.h"
#include "requests/ItemHistoryServices.h"
#include "shell/AMDIMainFrame.h"

namespace vorla::catalog {

namespace win = vorla::win;
using requests::RequestResult;

namespace {

// Adds the template source once, however many item information views are constructed.
void RegisterItemTemplates() {
    static const bool done = [] {
        win::Templates().AddSource("catalogitems", vorla::templates::CatalogItemTemplates());
        return true;
    }();
    (void)done;
}

// The count text an entry shows: 1 to 8 of the C0170 reply; 9 is always empty
// (the entry shows its blank with no count); 0 shows no count and no blank.
constexpr int kNoCount = 9;

}  // namespace

// --- Page set -------------------------------------------------------------------------------------

int CatalogItemTreePages::MinimumHeight(int page) const {
    // The extra height is added to the default per page: with a default of 150, the items list
    // would get 175 and the triggers list 310. Pairs without a case, such as the circulation log,
    // use the default itself.
    const int d = DefaultHeight();
    switch (page) {
        case kItems: return d + 25;
        case kDocTriggers: return d + 160;
        case kObjects: return d + 20;
        default: return d;
    }
}

void CatalogItemTreePages::ShowItemsPage(int page) {
    ShowTwoViews({page, "ItemsList", MinimumHeight(page), "ItemExpand", 200, false});
}
void CatalogItemTreePages::ShowBibInfoPage(int page) { ShowOneView(page, "BibInfo", kFullHeight); }
// Both history pages show an ItemHistoryList view. The view tells them apart by the page number in
// OnPageShown: for all history it asks with item 0 instead of the current item.
void CatalogItemTreePages::ShowAllHistoryPage(int page) { ShowOneView(page, "ItemHistoryList:all", kFullHeight); }
void CatalogItemTreePages::ShowItemPage(int page) { ShowOneView(page, "ItemInfo", kFullHeight); }
void CatalogItemTreePages::ShowHistoryPage(int page) { ShowOneView(page, "ItemHistoryList", kFullHeight); }
void CatalogItemTreePages::ShowPelvoSummaryPage(int page) {
    ShowOneView(page, "ItemPelvoSummaryList", kFullHeight);
}
void CatalogItemTreePages::ShowHolItemsPage(int page) {
    ShowTwoViews({page, "HolItemsList", MinimumHeight(page), "HolItemExpand", 200, false});
}
void CatalogItemTreePages::ShowHolBibInfoPage(int page) { ShowOneView(page, "BibInfo:holdings", kFullHeight); }
void CatalogItemTreePages::ShowDocTriggersPage(int page) {
    ShowTwoViews({page, "DocTriggerList", MinimumHeight(page), "DocTriggerListExpand", 200, false});
}
void CatalogItemTreePages::ShowObjectsPage(int page) {
    ShowTwoViews({page, "ObjectsList", MinimumHeight(page), "ObjectsListExpand", 200, false});
}
void CatalogItemTreePages::ShowObjectPage(int page) { ShowOneView(page, "ObjectInfo", kFullHeight); }
void CatalogItemTreePages::ShowPelvoLogPage(int page) {
    ShowTwoViews({page, "CirculationLog", MinimumHeight(page), "CirculationLogExpand", 0, false});
}

// Returns false for a page outside 0 to kPages - 1 and shows nothing then.
bool CatalogItemTreePages::ShowPage(int page) {
    using Show = void (CatalogItemTreePages::*)(int);
    // Indexed by page number, so the order must follow the page constants. Raising kPages without
    // adding an entry would leave a null member pointer at the end, and choosing that page would
    // call through it.
    static constexpr Show kShow[kPages] = {
        &CatalogItemTreePages::ShowItemsPage,       &CatalogItemTreePages::ShowBibInfoPage,
        &CatalogItemTreePages::ShowAllHistoryPage,  &CatalogItemTreePages::ShowItemPage,
        &CatalogItemTreePages::ShowHistoryPage,     &CatalogItemTreePages::ShowPelvoSummaryPage,
        &CatalogItemTreePages::ShowHolItemsPage,    &CatalogItemTreePages::ShowHolBibInfoPage,
        &CatalogItemTreePages::ShowDocTriggersPage, &CatalogItemTreePages::ShowObjectsPage,
        &CatalogItemTreePages::ShowObjectPage,      &CatalogItemTreePages::ShowPelvoLogPage,
    };
    if (page < 0 || page >= kPages)
        return false;
    (this->*kShow[page])(page);
    return true;
}

// Only flag 0 carries an item number, which becomes the current item; the focus goes to the
// navigation tree for any flag.
void CatalogItemTreePages::OnFormNotify(int flag, long value) {
    if (flag == 0)
        context_.SetItem(value);
    if (AMDIMainFrame* frame = GetMainFrame())
        frame->FocusNavigationTree();
}

// --- Item tree ------------------------------------------------------------------------------------

std::vector<DeskTreeItem> ItemTree::Layout(bool holItemSupport) {
    // A row gives the entry's id, its parent's id (-1 at the top level), its text name and the
    // index of its count text. Holdings support swaps in a shorter, flat tree; otherwise the
    // histories, log and summary hang below the item entries.
    if (holItemSupport)
        return {{kHolItem, -1, "HOLItem", 0},
                {kObjectsList, -1, "ObjectsList", 7},
                {kObject, -1, "Object", 8},
                {kHolItemBibInfo, -1, "HOLItemBibInfo", 0}};
    return {{kItemsList, -1, "ItemsList", 1},
            {kAllHistory, kItemsList, "AllHistory", kNoCount},
            {kItem, -1, "Item", 3},
            {kHistory, kItem, "History", 4},
            {kPelvoLog, kItem, "PelvoLog", 5},
            {kPelvoSummary, kItem, "PelvoSummary", 6},
            {kObjectsList, -1, "ObjectsList", 7},
            {kObject, -1, "Object", 8},
            {kBibInfo, -1, "BibInfo", 2},
            {kDocTriggerList, -1, "DocTriggerList", kNoCount}};
}

bool ItemTree::HolItemSupportSetting() { return ReadHolItemSupport(); }

// The setting is read once, at construction, so a later change does not alter a tree that already
// exists.
ItemTree::ItemTree(ItemsContext& context, CatalogItemTreePages& pages)
    : ItemTree(context, pages, HolItemSupportSetting()) {}

// Layout gets the parameter and not holLayout_, because the base class is initialised before the
// members.
ItemTree::ItemTree(ItemsContext& context, CatalogItemTreePages& pages, bool holLayout)
    : ItemTreeBase("ItemTree", Layout(holLayout), CatalogItemTreePages::kPages),
      context_(context),
      pages_(pages),
      holLayout_(holLayout) {}

// Fills the count texts and returns true on every path, including a failed request, so the tree
// still appears, just without counts.
bool ItemTree::FetchTitles(std::vector<std::string>& titles) {
    // Blank texts are put in first, which is what the early returns below leave behind.
    titles.assign(C0170Record::kCounts, std::string());
    if (context_.AdmLibrary().empty() || context_.AdmNumber() == 0)
        return true;
    RequestResult out;
    BeginServerWait();
    C0170Request& request = C0170Request::Instance();
    request.Execute(out, context_.AdmLibrary(), context_.AdmNumber(), context_.ItemSequence(),
                    context_.BibLibrary(), context_.BibNumber(), context_.LinkSequence());
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return true;
    }
    titles.assign(request.Counts().begin(), request.Counts().end());
    return true;
}

// An item of 0 means nothing is selected, and the current page stays as it is.
void ItemTree::OnItemSelected(win::TreeItem item, int id) {
    if (item == 0)
        return;
    pages_.ShowPage(id);
    Invalidate();
}

std::string ItemTree::GetStatusText() const {
    const int id = GetSelectedId();
    // The entries about the record and its items; the triggers, the object and the log show none.
    if (id < 0 || id == kDocTriggerList || id > kObjectsList)
        return std::string();
    return context_.Title();
}

// --- Item and object information -----------------------------------------------------------------

ContextInfoView::ContextInfoView(const char* name, int templateId, int tabs, int browser)
    : ABaseFormView(name, templateId), tabs_(tabs), browser_(browser) {
    // The browser has to be added before Browser() is called, since that accessor dereferences the
    // control without a null check.
    AddTabCtrl(tabs_, 1);
    AddTabBrowser(browser_);
    Browser().SetTabFocus(1);
}

ATabBrowser& ContextInfoView::Browser() {
    return static_cast<ATabBrowser&>(*GetControl(browser_, BDLG_TAB_BROWSER));
}

void ContextInfoView::SetPageSet(TreePageSet* pages) {
    SetTreePageSet(pages);
    // Null for any other kind of page set; RefreshForm then treats the view as having no record
    // and clears it.
    pages_ = dynamic_cast<CatalogItemTreePages*>(pages);
}

// Tab control and browser are anchored to all four sides, so they grow together with the form.
void ContextInfoView::AddToResizer() {
    const int all = anchor::Left | anchor::Right | anchor::Top | anchor::Bottom;
    Resizer().AddControl(Child(tabs_), all, tabs_);
    Resizer().AddControl(Child(browser_), all, browser_);
}

void ContextInfoView::ClearForm() {
    Browser().ClearPages();
    SetFormEnabled(0);
}

// Ends in one of three ways: cleared and disabled when there is nothing to ask for, emptied but
// still enabled after a server error, or showing the fetched text.
void ContextInfoView::RefreshForm() {
    SetFormEnabled(1);
    RequestResult out;
    std::string text;
    if (pages_ == nullptr || !pages_->Context().HasRecord()) {
        ClearForm();
        return;
    }
    HideBubbleMessage();
    BeginServerWait();
    const bool asked = Fetch(pages_->Context(), out, text);
    EndServerWait();
    // False from Fetch means no request was sent, so out says nothing about the server and is not
    // looked at.
    if (!asked) {
        ClearForm();
        return;
    }
    if (out.status != 0) {
        Browser().ClearPages();
        ShowRequestError(this, out, true);
        return;
    }
    Browser().SetHtmlText(text);
}

ItemInfo::ItemInfo() : ContextInfoView("ItemInfo", (RegisterItemTemplates(), kTemplate), kTabs, kBrowser) {}

// Needs a current item. The text is copied whatever the status, and RefreshForm checks the status
// before showing it.
bool ItemInfo::Fetch(const ItemsContext& context, RequestResult& out, std::string& text) {
    if (!context.HasItem())
        return false;
    requests::C0152Request& request = requests::C0152Request::Instance();
    request.Execute(out, context.AdmLibrary(), context.AdmNumber(), context.ItemSequence());
    text = request.Text();
    return true;
}

// This dialog template comes from the search templates, so that source is registered before the
// base class receives kTemplate.
ObjectInfo::ObjectInfo() : ContextInfoView("ObjectInfo", (RegisterSearchTemplates(), kTemplate), kTabs, kBrowser) {}

bool ObjectInfo::Fetch(const ItemsContext& context, RequestResult& out, std::string& text) {
    // An object is identified by the bibliographic library, its record number and the link
    // sequence; with any of them empty or 0 no request is made, even if there is an administrative
    // record.
    if (context.BibLibrary().empty() || context.BibNumber() == 0 || context.LinkSequence() == 0)
        return false;
    C0223Request& request = C0223Request::Instance();
    request.Execute(out, context.AdmLibrary(), context.AdmNumber(), context.BibLibrary(), context.BibNumber(),
                    context.LinkSequence());
    text = request.InformationText();
    return true;
}

}  // namespace vorla::catalog
