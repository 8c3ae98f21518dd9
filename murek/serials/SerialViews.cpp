// The serial tree's check-in page: the list above the issue form, introduced to each
// other by the page set.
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

namespace vorla::murek {

namespace win = vorla::win;

void RegisterSerialTemplates() {
    static const bool done = [] {
        win::Templates().AddSource("murek serial check-in", vorla::templates::SerialTemplates());
        win::Templates().AddSource("murek subscriptions", vorla::templates::SubscriptionTemplates());
        return true;
    }();
    (void)done;
}

namespace {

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

class PagedControlSetup : public ControlSetup, public DeskPagePart {
  public:
    void SetPageSet(TreePageSet* pages) override { SetTreePageSet(pages); }
};

}  // namespace

void RegisterSerialViews() {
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
    if (!SerialDialogs().vendorArrival)
        SerialDialogs().vendorArrival = RunVendorArrivalDialog;
    if (!TransactionAllocate())
        TransactionAllocate() = RunTransactionAllocateDialog;
    if (!SerialDialogs().activityLog)
        SerialDialogs().activityLog = RunSerialArriveLog;
}

}  // namespace vorla::murek
