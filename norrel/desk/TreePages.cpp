/*
 * Turns a tree item id into the views of a page: the id is looked up in a constant table for
 * borrowing, lending or administration, and the row found decides between one view and an upper
 * list over a lower form. Wrapper classes give the request views their side, taken from the page
 * set they are put in. RegisterInterlibraryViews ties the wrappers to the class names in the
 * tables, so it has to run before a page with one of them is shown. The status and message pages
 * are shown first, then given their key and refreshed.
 */
#include "norrel/desk/TreePages.h"

#include "norrel/desk/RequestSelection.h"
#include "norrel/partners/RequestLogViews.h"
#include "norrel/partners/RequestStatusView.h"
#include "norrel/partners/RequestViews.h"
#include "services/jobmgr/JobMFileList.h"
#include "shell/AMDIMainFrame.h"

namespace vorla::norrel {

namespace win = vorla::win;

namespace {

// The upper panes stand 100 lower than the engine's default.
constexpr int kLowered = 100;

// The first column is matched as an id, not used as a position, so gaps such as 3 and 4 are
// allowed and mean no page. Rows 6 and 7 must agree with StatusPage() and MessagePage().
constexpr PageRow kBorrowingPages[] = {
    // The borrowing list keeps room for its thirteen buttons above the detail form.
    {0, "BorRequestList", "BorRequestListExpand", 95},
    {1, "RequestInfo", nullptr, -1},
    {2, "RequestLog", "RequestLogExpand", 50},
    {5, "BulkReturn", nullptr, -1},
    {6, "RequestStatusView", nullptr, -1},
    {7, "RequestMessageView", "RequestMessageViewExp", 50},
    {8, "BulkReceiveReturnable", nullptr, -1},
    {9, "BulkReceiveNonReturnable", nullptr, -1},
};

// Status and messages sit on 10 and 11 here, as StatusPage() and MessagePage() return for lending.
// Id 4 has no row because ShowPage turns it into 5 before the lookup.
constexpr PageRow kLendingPages[] = {
    {0, "LendRequestList", "LendRequestListExpand", 50},
    {1, "RequestInfo", nullptr, -1},
    {2, "RequestLog", "RequestLogExpand", 50},
    {5, "BulkShipReturnable", nullptr, -1},
    {6, "BulkShipNonReturnable", nullptr, -1},
    {7, "BulkShipElectronic", nullptr, -1},
    {8, "BulkCheckIn", nullptr, -1},
    {9, "BulkUnfilled", nullptr, -1},
    {10, "RequestStatusView", nullptr, -1},
    {11, "RequestMessageView", "RequestMessageViewExp", 50},
};

// Row 6 is the page OpenInPage asks for by number, so the two must change together.
constexpr PageRow kAdminPages[] = {
    {1, "AdminPartners", "AdminPartnersExpand", 0},
    {2, "AdminPotentialPartner", "AdminPotentialPartnerExpand", 50},
    {3, "APDU", "APDUExpand", 0},
    {4, "CustomerID", "CustomerIDExpand", 0},
    {6, "JobMFileList", nullptr, -1},
    {7, "JobMBatchLog", "JobMBatchLogExpand", 0},
    {8, "JobMBatchQueue", nullptr, -1},
    {9, "JobMPrintDaemon", nullptr, -1},
    {10, "JobMFTP", nullptr, -1},
};

// N is deduced from the table, so a row can be added without changing a count. The first row with
// the id wins, and the pointer returned aims into the constant table.
template <std::size_t N>
const PageRow* FindRow(const PageRow (&rows)[N], int page) {
    for (const PageRow& row : rows)
        if (row.page == page)
            return &row;
    return nullptr;
}

// A null row shows nothing and gives false. With two views the upper pane's height is the base
// plus the row's extra: a base of 200 and an extra of 95 give 295. With one view the extra is not
// read.
bool ShowRow(DeskPageSet& pages, const PageRow* row, int baseHeight, bool tallSingleViews = false) {
    if (row == nullptr)
        return false;
    if (row->lower == nullptr) {
        // The height stays 0 unless tallSingleViews is set, which only the administration pages
        // do.
        int height = 0;
        if (tallSingleViews) {
            // A page of one view opens at its saved height, never below the full height.
            const auto& entries = pages.Entries();
            // The entries are indexed by page id; the range check keeps an id beyond them from
            // being read, and -1 then stands for no saved height.
            const int saved = row->page >= 0 && row->page < static_cast<int>(entries.size())
                                  ? entries[static_cast<std::size_t>(row->page)].height
                                  : -1;
            height = saved < TreePageSet::kFullHeight ? TreePageSet::kFullHeight : saved;
        }
        pages.ShowOneView(row->page, row->upper, height);
    } else
        pages.ShowTwoViews({row->page, row->upper, baseHeight + row->minimumExtra, row->lower, 200, true});
    return true;
}

// dynamic_cast gives null for a null pointer as well as for another kind of page set, so both
// count as borrowing.
bool IsLending(TreePageSet* pages) {
    auto* side = dynamic_cast<SidePageSet*>(pages);
    return side != nullptr && side->Lending();
}

// The current request of the page set's side, shown again every time its page is.
class DeskRequestInfo : public RequestInfo, public DeskPagePart {
  public:
    // The side is kept as well as passed on, because OnPageShown needs it later to choose between
    // the two current requests.
    void SetPageSet(TreePageSet* pages) override {
        lending_ = IsLending(pages);
        SetSide(lending_ ? "LEND" : "BOR");
    }
    void OnPageShown(int) override {
        // The selection is fetched at each showing, so a request chosen meanwhile is the one
        // displayed. Without a selection the form is left as it was.
        const RequestSelection* s = GetRequestSelection();
        if (s == nullptr)
            return;
        ShowRequest(s->Library(), lending_ ? s->Lending().current : s->Borrowing().current);
    }

  private:
    bool lending_ = false;
};

class DeskRequestStatusView : public RequestStatusView, public DeskPagePart {
  public:
    void SetPageSet(TreePageSet* pages) override { SetSide(IsLending(pages) ? 1 : 0); }
};

class DeskRequestMessageView : public RequestMessageView, public DeskPagePart {
  public:
    void SetPageSet(TreePageSet* pages) override { SetSide(IsLending(pages) ? 1 : 0); }
    // Sets both directions of the link, as LinkList does from the detail's end, so either call
    // alone joins the pair. A view of another type is ignored.
    void LinkDetail(win::Window* view) override {
        if (auto* detail = dynamic_cast<RequestMessageViewExp*>(view)) {
            SetDetailView(detail);
            detail->SetListView(this);
        }
    }
};

class DeskRequestMessageViewExp : public RequestMessageViewExp, public DeskPagePart {
  public:
    void LinkList(win::Window* view) override {
        if (auto* list = dynamic_cast<RequestMessageView*>(view)) {
            SetListView(list);
            list->SetDetailView(this);
        }
    }
};

// The log of the page set's side.
class DeskRequestLog : public RequestLog {
  public:
    void SetPageSet(TreePageSet* pages) override { SetMode(IsLending(pages) ? 1 : 0); }
};

}  // namespace

const PageRow* SidePageRow(bool lending, int page) {
    return lending ? FindRow(kLendingPages, page) : FindRow(kBorrowingPages, page);
}

const PageRow* AdminPageRow(int page) { return FindRow(kAdminPages, page); }

// The names must equal the strings in the page tables. RequestLogExpand needs no wrapper, as it
// takes no side here.
void RegisterInterlibraryViews() {
    RegisterDeskView("RequestInfo", DeskViewMaker<DeskRequestInfo>());
    RegisterDeskView("RequestStatusView", DeskViewMaker<DeskRequestStatusView>());
    RegisterDeskView("RequestMessageView", DeskViewMaker<DeskRequestMessageView>());
    RegisterDeskView("RequestMessageViewExp", DeskViewMaker<DeskRequestMessageViewExp>());
    RegisterDeskView("RequestLog", DeskViewMaker<DeskRequestLog>());
    RegisterDeskView("RequestLogExpand", DeskViewMaker<RequestLogExpand>());
}

// --- Borrowing and lending pages -------------------------------------------------------------

SidePageSet::SidePageSet(bool lending) : lending_(lending) { SetDefaultHeight(DefaultHeight() - kLowered); }

const PageRow* SidePageSet::Row(int id) const { return SidePageRow(lending_, id); }

bool SidePageSet::ShowPage(int id) {
    // The lending tree's first bulk-ship node is a group whose page is its default child's.
    if (lending_ && id == 4)
        id = 5;
    const bool shown = ShowRow(*this, Row(id), DefaultHeight());
    // Runs after ShowRow, so the listener finds the page already changed. An empty onListPage is
    // skipped, since calling an empty std::function throws.
    if (id == 0 && onListPage)
        onListPage(lending_);
    return shown;
}

std::string SidePageSet::StatusSubFunction(bool topLevel, const std::string& collapse) const {
    const std::string side = lending_ ? "LEND" : "BORROW";
    // For lending, a top-level node with collapse "N" gives "G-LEND"; a lower node, or another
    // collapse value, gives "S-LEND".
    return (topLevel && collapse == "N" ? "G-" : "S-") + side;
}

void SidePageSet::ShowStatusPage(const std::string& code, bool topLevel, const std::string& collapse) {
    ShowPage(StatusPage());
    if (auto* view = ViewAs<RequestStatusView>("RequestStatusView")) {
        // The key goes in before the refresh, so that the refresh works with the new status code.
        view->SetListKey(StatusSubFunction(topLevel, collapse), code);
        view->RefreshForm();
    }
}

void SidePageSet::ShowMessagePage(const std::string& code) {
    ShowPage(MessagePage());
    if (auto* view = ViewAs<RequestMessageView>("RequestMessageView")) {
        view->SetSide(lending_ ? 1 : 0);
        view->SetListCode(code);
        view->RefreshForm();
    }
}

// --- Administration pages ----------------------------------------------------------------------

AdminPageSet::AdminPageSet() { SetDefaultHeight(DefaultHeight() - kLowered); }

void AdminPageSet::OpenInPage(const std::string& library, long processId) {
    // With a main frame the tab is switched along with the page; without one only this page set
    // changes. The files are asked for afterwards, when the page has been shown.
    if (AMDIMainFrame* frame = GetMainFrame())
        frame->ShowMainTab(2, 6);
    else
        ShowPage(6);
    if (auto* files = ViewAs<jobmgr::JobMFileList>("JobMFileList"))
        files->ShowProcessFiles(library, processId);
}

bool AdminPageSet::ShowPage(int id) {
    // An id without a row is still handed to the engine's ActivatePage, but the caller gets false;
    // SidePageSet has no such step.
    if (!ShowRow(*this, AdminPageRow(id), DefaultHeight(), true)) {
        TreePageSet::ActivatePage(id);
        return false;
    }
    return true;
}

}  // namespace vorla::norrel
