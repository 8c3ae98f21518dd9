/*
 * Maps the nodes of the acquisitions trees to the views that fill their pages, and supplies the
 * record views that follow the session. A tree hands a node's id to ShowPage, which picks view
 * names and an upper height and passes them to ShowOneView or ShowTwoViews; an id without a page
 * gives false. Views are found by name, so the names used here must match those given at
 * registration. The record views take library, document and item from the shared session when they
 * are refreshed or shown, not from the page that opens them.
 */
#include "murek/orders/TreePages.h"

#include <iterator>

#include "murek/orders/AcquisitionsSession.h"
#include "search/BibInfo.h"
#include "core/BusyIndicator.h"
#include "core/TextTable.h"
#include "requests/ItemHistoryServices.h"
#include "search/DocTriggerList.h"
#include "search/TriggersList.h"
#include "search/TabBrowserForm.h"
#include "services/jobmgr/JobMFileList.h"

namespace vorla::murek {

namespace win = vorla::win;

namespace {

// The order, invoice, administration and serial pages stand 100 lower.
constexpr int kLowered = 100;

// The bibliographic information of the session's order, or of its serial on the serial tab.
class SessionBibInfo : public BibInfo, public DeskPagePart {
  public:
    // The same view name serves the order tree and the serial tree, so the type of the page set
    // decides which of the session's two documents is meant. The flag is settled here, before
    // RefreshForm uses it.
    void SetPageSet(TreePageSet* pages) override {
        SetTreePageSet(pages);
        serial_ = dynamic_cast<SerialTreePages*>(pages) != nullptr;
    }
    void RefreshForm() override {
        // The context is set before the base class refreshes, since that refresh works on it.
        // Without a session the document becomes 0, so the record of an earlier session does not
        // stay in the context.
        const AcquisitionsSession* s = GetAcquisitionsSession();
        if (s != nullptr)
            SetContext(s->Library(), serial_ ? s->SerialDocument() : s->OrderDocument());
        else
            SetContext({}, 0);
        BibInfo::RefreshForm();
    }

  private:
    bool serial_ = false;
};

// Chooses between order and serial document as SessionBibInfo does, but takes the record when the
// page is shown instead of on refresh.
class SessionDocTriggerList : public DocTriggerList, public DeskPagePart {
  public:
    void SetPageSet(TreePageSet* pages) override {
        SetTreePageSet(pages);
        serial_ = dynamic_cast<SerialTreePages*>(pages) != nullptr;
    }
    void LinkDetail(win::Window* view) override {
        // List and detail each keep a pointer to the other, so both directions are set together. A
        // view of another type fails the cast and is left unlinked.
        if (auto* detail = dynamic_cast<DocTriggerListExpand*>(view)) {
            SetExpandForm(detail);
            detail->SetListForm(this);
        }
    }
    // Every activation takes the session's record again.
    void OnPageShown(int) override {
        if (const AcquisitionsSession* s = GetAcquisitionsSession())
            SetContext(s->Library(), serial_ ? s->SerialDocument() : s->OrderDocument());
    }

  private:
    bool serial_ = false;
};

// The administration tab's triggers: those of the session's library.
class SessionTriggersList : public TriggersList, public DeskPagePart {
  public:
    void SetPageSet(TreePageSet* pages) override { SetTreePageSet(pages); }
    // Every activation takes the session's library again.
    void OnPageShown(int) override {
        // Without a session the library code is set to an empty string, which replaces the one
        // from the last activation.
        const AcquisitionsSession* s = GetAcquisitionsSession();
        SetLibraryCode(s != nullptr ? s->Library() : std::string());
    }
};

class SessionDocTriggerListExpand : public DocTriggerListExpand, public DeskPagePart {
  public:
    void SetPageSet(TreePageSet* pages) override { SetTreePageSet(pages); }
    // Makes the same two-way link as SessionDocTriggerList::LinkDetail, starting from the detail.
    // Either call alone joins the pair, and a second one only sets the same pointers again.
    void LinkList(win::Window* view) override {
        if (auto* list = dynamic_cast<DocTriggerList*>(view)) {
            SetListForm(list);
            list->SetExpandForm(this);
        }
    }
};

// The serial tree's item page: the server's description of the session's item.
class ItemInfo : public TabBrowserForm, public DeskPagePart {
  public:
    void SetPageSet(TreePageSet* pages) override { SetTreePageSet(pages); }
    void RefreshForm() override {
        // The form is enabled first because an earlier refresh without an item may have left it
        // disabled.
        SetFormEnabled(1);
        const AcquisitionsSession* s = GetAcquisitionsSession();
        // The server is asked only with a session, a serial document and an item key. If one is
        // missing, the page is emptied and disabled, so no text of an earlier item remains.
        if (s == nullptr || s->SerialDocument() == 0 || s->ItemKey() == 0) {
            ShowText({});
            SetFormEnabled(0);
            return;
        }
        HideBubbleMessage();
        // The request object is a shared instance and keeps the answer, so its text is read right
        // after Execute and only when the status is 0.
        auto& request = requests::C0152Request::Instance();
        requests::RequestResult result;
        BeginServerWait();
        request.Execute(result, s->Library(), s->SerialDocument(), s->ItemKey());
        EndServerWait();
        if (result.status != 0) {
            // The old text goes before the error appears; otherwise the description of the
            // previous item would stand under the message for this one. The form stays enabled in
            // this case.
            ShowText({});
            ShowRequestError(this, result, true);
            return;
        }
        ShowText(request.Text());
    }
};

}  // namespace

// Ties the names that the ShowPage methods use to the session-bound classes above. It has to run
// before a page asks for one of these names.
void RegisterSessionRecordViews() {
    RegisterDeskView("ItemInfo", DeskViewMaker<ItemInfo>());
    RegisterDeskView("BibInfo", DeskViewMaker<SessionBibInfo>());
    RegisterDeskView("DocTriggerList", DeskViewMaker<SessionDocTriggerList>());
    RegisterDeskView("DocTriggerListExpand", DeskViewMaker<SessionDocTriggerListExpand>());
    RegisterDeskView("TriggersList", DeskViewMaker<SessionTriggersList>());
}

// A null lower name means a single view on the page. An unknown id gives an empty pair, which
// OrderTreePages::ShowPage answers with false before it touches a page.
PageViews OrderPageViews(int id, const std::string& orderType) {
    switch (id) {
    case 0: return {"OrderList", "OrderForm"};
    case 1: return {"OrderShowExpand", nullptr};
    case 2: return {"OrderBudget", nullptr};
    case 3: return {"OrderInvoiceLines", "InvoiceLineExpand"};
    case 4: return {"OrderArrivalList", "OrderArrivalExpand"};
    case 5: return {"OrderClaimList", "OrderClaimExpand"};
    case 6: return {"BibInfo", nullptr};
    case 7: return {"OrderLog", "OrderLogExpand"};
    case 8:
        // Page 8 depends on the order: type "S" shows subscriptions, another type shows items. An
        // empty type, as when there is no session, also gives the items.
        if (orderType == "S")
            return {"SubscrList", "SubscrListExpand"};
        return {"ItemsList", "ItemExpand"};
    case 9: return {"DocTriggerList", "DocTriggerListExpand"};
    default: return {};
    }
}

// --- Orders --------------------------------------------------------------------------------------

OrderTreePages::OrderTreePages() { SetDefaultHeight(DefaultHeight() - kLowered); }

bool OrderTreePages::ShowPage(int id) {
    const AcquisitionsSession* session = GetAcquisitionsSession();
    const std::string type = session != nullptr ? session->OrderType() : std::string();
    const PageViews views = OrderPageViews(id, type);
    if (views.upper == nullptr)
        return false;
    // The constructor has already taken 100 off this height. If the base default were 400, d would
    // be 300, page 0 would open with an upper height of 220 and page 5 with 200.
    const int d = DefaultHeight();
    switch (id) {
    case 0: ShowTwoViews({0, views.upper, d - 80, views.lower, 200, false}); break;
    case 3: ShowTwoViews({3, views.upper, d - 50, views.lower, 200, false}); break;
    case 4: ShowTwoViews({4, views.upper, d, views.lower, 200, false}); break;
    case 5: ShowTwoViews({5, views.upper, d - 100, views.lower, 200, false}); break;
    case 7: ShowTwoViews({7, views.upper, d, views.lower, 200, false}); break;
    case 9: ShowTwoViews({9, views.upper, d - 50, views.lower, 200, false}); break;
    case 8: {
        // The subscriptions keep a saved height only between 210 and the second default.
        int minimum = d + 15;
        if (type == "S") {
            const int saved = EntryHeight(8);
            minimum = saved > 210 && saved <= SecondDefaultHeight() ? saved : SecondDefaultHeight();
        }
        // One page, two pairs: the pair of the order's type becomes the page's.
        win::Window* upper = View(views.upper);
        // The swap is needed only when the page already has an entry whose upper view belongs to
        // the other type. The height is tested before Entries()[8] is read, so a negative height
        // never leads to that access. If the upper view is not there yet, ShowTwoViews below
        // handles the page.
        if (upper != nullptr && EntryHeight(8) >= 0 && Entries()[8].upper != upper) {
            // The new pair is recorded before the page is activated, so that activation works with
            // the views of the current order type. A positive height already held by the page is
            // carried over to the new pair; otherwise the computed minimum is used.
            Record(8, upper, View(views.lower), EntryHeight(8) > 0 ? EntryHeight(8) : minimum);
            Notify(upper, 8);
            ActivatePage(8);
            break;
        }
        ShowTwoViews({8, views.upper, minimum, views.lower, 200, false});
        break;
    }
    // Pages 1, 2 and 6 come here. A new id in OrderPageViews that has a lower view needs its own
    // case above, because this branch passes on only the upper name.
    default: ShowOneView(id, views.upper, kFullHeight); break;
    }
    return true;
}

// --- Invoices ------------------------------------------------------------------------------------

InvoiceTreePages::InvoiceTreePages() { SetDefaultHeight(DefaultHeight() - kLowered); }

// Page 0 names no views and only activates what the page already holds. The payment log on page 3
// uses suffixed view names, which keep it apart from the order tree's "OrderLog" pair.
bool InvoiceTreePages::ShowPage(int id) {
    const int d = DefaultHeight();
    switch (id) {
    case 0: ActivatePage(0); return true;
    case 1: ShowOneView(1, "InvoiceGenInvoice", kFullHeight); return true;
    case 2: ShowTwoViews({2, "InvoiceLineItems", d - 50, "InvoiceLineExpand", 200, false}); return true;
    case 3: ShowTwoViews({3, "OrderLog:payment", d + 120, "OrderLogExpand:payment", 200, false}); return true;
    default: return false;
    }
}

// --- Order index ---------------------------------------------------------------------------------

bool IndexTreePages::ShowPage(int id) {
    switch (id) {
    case 0: ActivatePage(0); return true;
    case 1: ShowIndexList(1, false); return true;
    case 2: ShowCancelledList(2, false); return true;
    case 3: ShowOpacRequests(3, false); return true;
    case 4: ShowBulkOrders(4, false); return true;
    case 5: ShowBulkArrivals(5, false); return true;
    default: return false;
    }
}

// Works in two steps. The first call sets up the pair without activating it, so that the list can
// be found and given the session's library; the second repeats the call with activation.
// Activating at once would show the list before its library is set. With noActivate, or when the
// list is not found, the second step is skipped.
void IndexTreePages::ShowIndexList(int page, bool noActivate) {
    ShowTwoViews({page, "IndexList", DefaultHeight(), "OrderShowExpand:index", 200, false}, false);
    if (auto* list = ViewAs<OrderIndexListPart>("IndexList")) {
        const AcquisitionsSession* session = GetAcquisitionsSession();
        list->UseLibrary(session != nullptr ? session->Library() : std::string());
        if (!noActivate)
            ShowTwoViews({page, "IndexList", DefaultHeight(), "OrderShowExpand:index", 200, false});
    }
}

void IndexTreePages::ShowCancelledList(int page, bool noActivate) {
    // The parameter says when not to activate while ShowTwoViews takes the opposite, hence the
    // negation here and in the three methods below.
    ShowTwoViews({page, "NewCanIndexList", DefaultHeight(), "OrderShowExpand:cancelled", 200, false}, !noActivate);
}

void IndexTreePages::ShowOpacRequests(int page, bool noActivate) {
    ShowTwoViews({page, "OPACRequestList", DefaultHeight(), "OrderShowExpand:opac", 200, false}, !noActivate);
}

void IndexTreePages::ShowBulkOrders(int page, bool noActivate) {
    ShowTwoViews({page, "BulkOrderList", DefaultHeight(), "OrderShowExpand:bulkorder", 200, false}, !noActivate);
}

void IndexTreePages::ShowBulkArrivals(int page, bool noActivate) {
    ShowTwoViews({page, "BulkArriveList", DefaultHeight(), "OrderShowExpand:bulkarrive", 200, false}, !noActivate);
}

// Sets up page 1 without activating it and then positions the list, so the caller decides when the
// page comes to the front. The library comes from the caller here, not from the session as in
// ShowIndexList.
void IndexTreePages::SearchIndex(const std::string& library, const std::string& indexCode, const std::string& text,
                                 const std::string& exact) {
    ShowTwoViews({1, "IndexList", DefaultHeight(), "OrderShowExpand:index", 200, false}, false);
    if (auto* list = ViewAs<OrderIndexListPart>("IndexList"))
        list->PositionOn(library, indexCode, text, exact);
}

// While the list's view does not exist the count is 0, the same answer as for an empty list.
// Asking for the count does not open the page.
int IndexTreePages::GetCancelledCount() const {
    const auto* list = ViewAs<EntryCountPart>("NewCanIndexList");
    return list != nullptr ? list->EntryCount() : 0;
}

// --- Administration ------------------------------------------------------------------------------

AdminTreePages::AdminTreePages() { SetDefaultHeight(DefaultHeight() - kLowered); }

// Pages 0 and 8 have no views of their own and are only activated. The other ids up to 13 pair a
// list with its detail or give one view the full height.
bool AdminTreePages::ShowPage(int id) {
    const int d = DefaultHeight();
    switch (id) {
    case 0:
    case 8: ActivatePage(id); return true;
    case 1: ShowTwoViews({1, "BudgetList", d, "BudgetExpand", 200, false}); return true;
    case 2: ShowTwoViews({2, "VendorList", d, "VendorExpand", 200, false}); return true;
    case 3: ShowTwoViews({3, "CurrencyList", d, "CurrencyExpand", 200, false}); return true;
    case 4: ShowTwoViews({4, "EDIErrorList", d, "OrderShowExpand:edi", 200, false}); return true;
    case 5: ShowTwoViews({5, "NewMessages", d, "OrderShowExpand:messages", 200, false}); return true;
    case 6: ShowOneView(6, "TriggersList", kFullHeight); return true;
    case 7: ShowOneView(7, "BudgetTransfer", kFullHeight); return true;
    case 9: ShowOneView(9, "JobMFileList", kFullHeight); return true;
    case 10: ShowTwoViews({10, "JobMBatchLog", d, "JobMBatchLogExpand", 200, false}); return true;
    case 11: ShowOneView(11, "JobMBatchQueue", kFullHeight); return true;
    case 12: ShowOneView(12, "JobMPrintDaemon", kFullHeight); return true;
    case 13: ShowOneView(13, "JobMFTP", kFullHeight); return true;
    default: return false;
    }
}

// Acts only on a budget list that already exists and does not open page 1 itself; without the view
// the call does nothing. OpenBudget follows the same rule.
void AdminTreePages::ShowBudgetBalanceScreen() {
    if (auto* list = ViewAs<BudgetListPart>("BudgetList"))
        list->ShowBalanceScreen();
}

void AdminTreePages::OpenBudget(const std::string& budgetCode, const std::string& mode) {
    if (auto* list = ViewAs<BudgetListPart>("BudgetList"))
        list->OpenBudget(budgetCode, mode);
}

void AdminTreePages::OpenInPage(const std::string& library, long processId) {
    // The page is shown first so that the file list exists when it is looked up by name on the
    // next line.
    ShowPage(9);
    if (auto* files = ViewAs<jobmgr::JobMFileList>("JobMFileList"))
        files->ShowProcessFiles(library, processId);
}

// --- Serials -------------------------------------------------------------------------------------

SerialTreePages::SerialTreePages() { SetDefaultHeight(DefaultHeight() - kLowered); }

bool SerialTreePages::ShowPage(int id) {
    // The tree passes the node's kind as the page and flag 0.
    using Operation = void (SerialTreePages::*)(int, bool);
    // The position in this table is the page id, so the order is part of the contract with the
    // tree: 0 is the bibliographic page, 5 the schedule, 15 the action log and 21 the circulation
    // log. An entry inserted in the middle would shift the ids after it.
    static constexpr Operation kPages[] = {
        &SerialTreePages::ShowBibInfo,        &SerialTreePages::ShowControlSetup,
        &SerialTreePages::ShowCheckIn,        &SerialTreePages::ShowGroups,
        &SerialTreePages::ShowPatterns,       &SerialTreePages::ShowSchedule,
        &SerialTreePages::ShowItems,          &SerialTreePages::ShowAllItemsHistory,
        &SerialTreePages::ShowItemInfo,       &SerialTreePages::ShowItemHistory,
        &SerialTreePages::ShowItemSummary,    &SerialTreePages::ShowItemClaims,
        &SerialTreePages::ShowCopies,         &SerialTreePages::ShowSubscription,
        &SerialTreePages::ShowCopyPatterns,   &SerialTreePages::ShowActionLog,
        &SerialTreePages::ShowCopyItems,      &SerialTreePages::ShowCopyClaims,
        &SerialTreePages::ShowCopyRoutLists,  &SerialTreePages::ShowRoutLists,
        &SerialTreePages::ShowDocTriggers,    &SerialTreePages::ShowCirculationLog,
    };
    // The upper bound follows the table's size, so an entry added at the end is reachable without
    // a change here. With 22 entries the valid ids are 0 to 21.
    if (id < 0 || id >= static_cast<int>(std::size(kPages)))
        return false;
    (this->*kPages[id])(id, false);
    return true;
}

void SerialTreePages::Page(int page, const char* upper, int height, const char* lower, int lowerHeight,
                           bool activate) {
    // Callers with a single view pass 0 as height, which is not used. If activation is not wanted
    // and the view already exists there is nothing to do; if it does not exist, it is set up
    // without being brought forward.
    if (lower == nullptr) {
        // A single view always takes the whole height.
        if (activate || View(upper) == nullptr)
            ShowTwoViews({page, upper, kFullHeight, nullptr, 0, false}, activate);
        return;
    }
    ShowTwoViews({page, upper, height, lower, lowerHeight, false}, activate);
}

void SerialTreePages::ShowBibInfo(int page, bool noActivate) { Page(page, "BibInfo", 0, nullptr, 0, !noActivate); }
void SerialTreePages::ShowControlSetup(int page, bool noActivate) {
    Page(page, "ControlSetup", 0, nullptr, 0, !noActivate);
}
void SerialTreePages::ShowCheckIn(int page, bool noActivate) {
    Page(page, "CheckInList", DefaultHeight() - 25, "CheckInListExpand", 200, !noActivate);
}
void SerialTreePages::ShowGroups(int page, bool noActivate) {
    Page(page, "GroupList", DefaultHeight() - 50, "GroupListExpand", 200, !noActivate);
}
void SerialTreePages::ShowPatterns(int page, bool noActivate) {
    Page(page, "PatternList", DefaultHeight() - 80, "PatternListExpand", 200, !noActivate);
}
void SerialTreePages::ShowSchedule(int page, bool noActivate) {
    Page(page, "Schedule", DefaultHeight() + 50, "ScheduleExpand", 200, !noActivate);
}
// The flag is ignored and the page is always activated. The same holds for both item histories,
// the item summary, the item claims and the circulation log.
void SerialTreePages::ShowItems(int page, bool) {
    Page(page, "ItemsList", DefaultHeight() + 20, "ItemExpand", 200, true);
}
void SerialTreePages::ShowAllItemsHistory(int page, bool) { Page(page, "ItemHistoryList:all", 0, nullptr, 0, true); }
void SerialTreePages::ShowItemInfo(int page, bool noActivate) { Page(page, "ItemInfo", 0, nullptr, 0, !noActivate); }
void SerialTreePages::ShowItemHistory(int page, bool) { Page(page, "ItemHistoryList", 0, nullptr, 0, true); }
void SerialTreePages::ShowItemSummary(int page, bool) { Page(page, "ItemPelvoSummaryList", 0, nullptr, 0, true); }
void SerialTreePages::ShowItemClaims(int page, bool) {
    Page(page, "SerialClaimList", DefaultHeight(), "SerialClaimExpand", 200, true);
}
// The upper view starts from the second default height, which is also the fallback for the
// subscriptions on the order tree's page 8.
void SerialTreePages::ShowCopies(int page, bool noActivate) {
    Page(page, "SubscrList", SecondDefaultHeight(), "SubscrListExpand", 200, !noActivate);
}
void SerialTreePages::ShowSubscription(int page, bool noActivate) {
    Page(page, "Subscription", 0, nullptr, 0, !noActivate);
}
void SerialTreePages::ShowCopyPatterns(int page, bool noActivate) {
    Page(page, "PatternListSubscription", DefaultHeight() - 70, "PatternListSubscriptionExpand", 200, !noActivate);
}
// This log has its own suffixed pair of views, apart from those of the order tree and the payment
// page, so the three do not share a view name.
void SerialTreePages::ShowActionLog(int page, bool noActivate) {
    Page(page, "OrderLog:subscription", DefaultHeight(), "OrderLogExpand:subscription", 200, !noActivate);
}
void SerialTreePages::ShowCopyItems(int page, bool noActivate) {
    Page(page, "ItemsList:subscription", DefaultHeight() + 30, "ItemExpand:subscription", 200, !noActivate);
}
void SerialTreePages::ShowCopyClaims(int page, bool noActivate) {
    Page(page, "SerialClaimList:subscription", DefaultHeight(), "SerialClaimExpand:subscription", 200, !noActivate);
}
void SerialTreePages::ShowCopyRoutLists(int page, bool noActivate) {
    Page(page, "RoutListSubscription", DefaultHeight(), "RoutListExpand:subscription", 200, !noActivate);
}
void SerialTreePages::ShowRoutLists(int page, bool noActivate) {
    Page(page, "RoutList", DefaultHeight(), "RoutListExpand", 200, !noActivate);
}
void SerialTreePages::ShowDocTriggers(int page, bool noActivate) {
    Page(page, "DocTriggerList", DefaultHeight() + 100, "DocTriggerListExpand", 200, !noActivate);
}
// The circulation log's detail takes no room of its own.
void SerialTreePages::ShowCirculationLog(int page, bool) {
    Page(page, "CirculationLog", DefaultHeight(), "CirculationLogExpand", 0, true);
}

void SerialTreePages::SetCurrentItem(int flag, long itemSequence) {
    // Only flag 0 changes the session's item; another value just moves the focus. A sequence of 0
    // or below is stored as 0, so SetCurrentItem(0, -5) clears the item, and ItemInfo then shows
    // an empty, disabled page at its next refresh.
    if (flag == 0)
        if (AcquisitionsSession* s = GetAcquisitionsSession())
            s->SetItemKey(itemSequence > 0 ? itemSequence : 0);
    FocusActiveNavigateTree();
}

}  // namespace vorla::murek
