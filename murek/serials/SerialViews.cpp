// The serial tree's views that the page set makes by class: the check-in, group and set-up
// pages, the search library's item views over the session's serial and item, and the
// dialogs the check-in and budget forms open.
#include "murek/orders/TreePages.h"
#include "murek/serials/CheckIn.h"
#include "murek/serials/GroupCheckIn.h"
#include "murek/serials/SerialArriveLog.h"
#include "murek/serials/PatternForms.h"
#include "murek/serials/ScheduleForms.h"
#include "murek/serials/SerialForms.h"
#include "platform/win/Template.h"
#include "shell/DeskPageSet.h"
#include "shell/DeskPagePart.h"
#include "SerialTemplates.h"
#include "SubscriptionTemplates.h"
#include "murek/serials/SubscriptionForms.h"
#include "murek/serials/SerialClaims.h"
#include "murek/serials/RoutingForms.h"
#include "murek/serials/BudgetDialogs.h"
#include "murek/orders/Budgets.h"
#include "murek/orders/AcquisitionsSession.h"
#include "search/CirculationLog.h"
#include "search/CirculationLogPart.h"
#include "search/ItemHistoryList.h"
#include "search/ItemPelvoSummaryList.h"

namespace vorla::murek {

namespace win = vorla::win;

// Registers the serial tree's views by class name and fills in the dialogs that other forms open.
// Most page classes here join an existing form with DeskPagePart, through which the page set hands
// over itself, the partner view and the page shown. List and form pages link to each other in both
// directions, while the item views take library, serial and item from the session when their page
// is shown. The templates are added by a static initialiser, so repeated calls from several forms
// add them once.
void RegisterSerialTemplates() {
    static const bool done = [] {
        win::Templates().AddSource("murek serial check-in", vorla::templates::SerialTemplates());
        win::Templates().AddSource("murek subscriptions", vorla::templates::SubscriptionTemplates());
        return true;
    }();
    (void)done;
}

namespace {

// The cast in LinkDetail lets a view of another class pass without effect. A match sets both
// pointers, so the list and the issue form know each other after one call.
class PagedCheckInList : public CheckInList, public DeskPagePart {
  public:
    void SetPageSet(TreePageSet* pages) override { SetTreePageSet(pages); }
    void LinkDetail(win::Window* view) override {
        if (auto* form = dynamic_cast<CheckInListExpand*>(view)) {
            SetIssueForm(form);
            form->SetIssueList(this);
        }
    }
};

// The counterpart of PagedCheckInList: it makes the same two links starting from the form, and
// repeating them does no harm.
class PagedCheckInListExpand : public CheckInListExpand, public DeskPagePart {
  public:
    void SetPageSet(TreePageSet* pages) override { SetTreePageSet(pages); }
    void LinkList(win::Window* view) override {
        if (auto* list = dynamic_cast<CheckInList*>(view)) {
            SetIssueList(list);
            list->SetIssueForm(this);
        }
    }
};

// Links the group list with its form in the same way as the check-in pair, ignoring a view of
// another class.
class PagedGroupList : public GroupList, public DeskPagePart {
  public:
    void SetPageSet(TreePageSet* pages) override { SetTreePageSet(pages); }
    void LinkDetail(win::Window* view) override {
        if (auto* form = dynamic_cast<GroupListExpand*>(view)) {
            SetGroupForm(form);
            form->SetGroupList(this);
        }
    }
};

// Needs the list view to exist when LinkList is called, since the list's pointer is set here too.
class PagedGroupListExpand : public GroupListExpand, public DeskPagePart {
  public:
    void SetPageSet(TreePageSet* pages) override { SetTreePageSet(pages); }
    void LinkList(win::Window* view) override {
        if (auto* list = dynamic_cast<GroupList*>(view)) {
            SetGroupList(list);
            list->SetGroupForm(this);
        }
    }
};

// Stands alone on its page, so it takes the page set and links no partner.
class PagedControlSetup : public ControlSetup, public DeskPagePart {
  public:
    void SetPageSet(TreePageSet* pages) override { SetTreePageSet(pages); }
};

// The serial tree's item history of every item of the title (the other history page
// shows the current item's).
constexpr int kAllItemsHistoryPage = 7;

// The search library's item views take the session's serial and item each time their
// page is shown.
class SerialItemHistoryList : public ItemHistoryList, public DeskPagePart {
  public:
    void SetPageSet(TreePageSet* pages) override { SetTreePageSet(pages); }
    void OnPageShown(int page) override {
        const AcquisitionsSession* s = GetAcquisitionsSession();
        // Without a session the view keeps the context it had.
        if (s == nullptr)
            return;
        // One class serves both history pages. Page 7 passes item 0 with the flag 1 for all items
        // of the title; another page passes the session's item with the flag 0.
        const bool all = page == kAllItemsHistoryPage;
        SetContext(s->Library(), s->SerialDocument(), all ? 0 : s->ItemKey(), all ? 1 : 0);
    }
};

// The page number is not looked at, because the summary is for the session's current item wherever
// it is shown.
class SerialItemPelvoSummaryList : public ItemPelvoSummaryList, public DeskPagePart {
  public:
    void SetPageSet(TreePageSet* pages) override { SetTreePageSet(pages); }
    void OnPageShown(int) override {
        if (const AcquisitionsSession* s = GetAcquisitionsSession())
            SetContext(s->Library(), s->SerialDocument(), s->ItemKey());
    }
};

class SerialCirculationLog : public CirculationLog, public DeskPagePart {
  public:
    void SetPageSet(TreePageSet* pages) override { SetTreePageSet(pages); }
    void LinkDetail(win::Window* view) override {
        if (auto* detail = dynamic_cast<CirculationLogExpand*>(view)) {
            // Both directions are set, as the log opens its detail form and the form refers back
            // to the log.
            SetExpandForm(detail);
            detail->SetListForm(this);
        }
    }
    // The current item's log, with no patron.
    void OnPageShown(int) override {
        // The session is read at each showing, so an item chosen on another page in the meantime
        // is taken up. The empty second argument is the patron.
        if (const AcquisitionsSession* s = GetAcquisitionsSession())
            SetContext(s->Library(), "", s->SerialDocument(), s->ItemKey(), 1);
    }
};

}  // namespace

// Call this before the page set makes its views, since it finds them by these names. The schedule,
// pattern, subscription, claim and routing views are added by their own functions.
void RegisterSerialViews() {
    RegisterDeskView("ItemHistoryList", DeskViewMaker<SerialItemHistoryList>());
    RegisterDeskView("ItemPelvoSummaryList", DeskViewMaker<SerialItemPelvoSummaryList>());
    RegisterDeskView("CirculationLog", DeskViewMaker<SerialCirculationLog>());
    RegisterDeskView("CirculationLogExpand", DeskViewMaker<CirculationLogExpandPart>());
    RegisterDeskView("CheckInList", DeskViewMaker<PagedCheckInList>());
    RegisterDeskView("CheckInListExpand", DeskViewMaker<PagedCheckInListExpand>());
    RegisterDeskView("ControlSetup", DeskViewMaker<PagedControlSetup>());
    RegisterDeskView("GroupList", DeskViewMaker<PagedGroupList>());
    RegisterDeskView("GroupListExpand", DeskViewMaker<PagedGroupListExpand>());
    RegisterScheduleViews();
    RegisterPatternViews();
    RegisterSubscriptionViews();
    RegisterSerialClaimViews();
    RegisterRoutingViews();
    // Each of these three dialogs is set when its place is still empty, so one put there earlier
    // stays in force.
    if (!SerialDialogs().vendorArrival)
        SerialDialogs().vendorArrival = RunVendorArrivalDialog;
    if (!TransactionAllocate())
        TransactionAllocate() = RunTransactionAllocateDialog;
    if (!SerialDialogs().activityLog)
        SerialDialogs().activityLog = RunSerialArriveLog;
}

}  // namespace vorla::murek
