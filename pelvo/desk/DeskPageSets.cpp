/*
 * Maps the page numbers of the desk's navigation trees to named views and passes desk commands on
 * to the panes in them. A page is put up through the shared page-set calls with one or two view
 * names and a height based on the set's default. Commands that call a pane look it up by its view
 * name first and do nothing, or answer 0 or false, when it is not there. So a page has to be built
 * before such a command can reach it; the circulation log and process file methods see to that
 * themselves.
 */
#include "pelvo/desk/DeskPageSets.h"

#include "forms/ABaseView.h"
#include "pelvo/desk/CirculationContext.h"
#include "pelvo/desk/DeskPanes.h"
#include "pelvo/desk/PelvoMainFrame.h"
#include "services/jobmgr/JobMFTP.h"
#include "services/jobmgr/JobMFileList.h"
#include "shell/AMDIMainFrame.h"
#include "shell/Splitters.h"

namespace vorla::pelvo {

namespace win = vorla::win;

// --- LoanTreePages ---------------------------------------------------------------------------

void LoanTreePages::ShowSession() {
    ShowTwoViews({1, "LoanUserInfo", DefaultHeight() - 180, "LoanSession", 200, false});
}
void LoanTreePages::ShowHistory() { ShowOneView(2, "LoanHistory"); }
void LoanTreePages::ShowDates() { ShowTwoViews({3, "LoanDatesList", DefaultHeight(), "LoanDatesInfo", 200, false}); }
void LoanTreePages::ShowHours() { ShowOneView(4, "OpenHours", DefaultHeight()); }

void LoanTreePages::ActivatePage(int page) {
    // Page 1 goes to ShowUnfitted only when the entry list reaches index 1; with one entry or none
    // it takes the base way, like the other pages.
    if (page == 1 && page < static_cast<int>(Entries().size()))
        ShowUnfitted(page, true);
    else
        TreePageSet::ActivatePage(page);
}

// Both panes are needed: without the patron pane the session pane is not asked to lend, even if it
// is there.
void LoanTreePages::LoanItem() {
    if (ViewAs<LoanPatronPane>("LoanUserInfo") != nullptr)
        if (auto* session = ViewAs<LoanSessionPane>("LoanSession"))
            session->LoanItem();
}
void LoanTreePages::RefreshPatronPanel() { Refresh(View("LoanUserInfo")); }
void LoanTreePages::RefreshLoanSession() { Refresh(View("LoanSession")); }
// Does not build the session page: without its pane the answer is 0 and no blocks are shown.
int LoanTreePages::ShowLoanBlocks() {
    auto* session = ViewAs<LoanSessionPane>("LoanSession");
    return session != nullptr ? session->ShowBlocks(1) : 0;
}
bool LoanTreePages::BlocksWaiting() {
    auto* session = ViewAs<LoanSessionPane>("LoanSession");
    return session != nullptr && session->BlocksWaiting();
}
void LoanTreePages::FocusCancelUser() {
    if (auto* patron = ViewAs<LoanPatronPane>("LoanUserInfo"))
        patron->FocusCancelUser();
}
void LoanTreePages::EndLoanSession() {
    if (auto* session = ViewAs<LoanSessionPane>("LoanSession"))
        session->EndSession();
}
void LoanTreePages::CancelPatron() {
    if (auto* patron = ViewAs<LoanPatronPane>("LoanUserInfo"))
        patron->OnCancelUser();
}
void LoanTreePages::PayTotal() {
    if (auto* patron = ViewAs<LoanPatronPane>("LoanUserInfo"))
        patron->PayTotal();
}
// An hours page that was not opened has no table to lose, so the answer is then false.
bool LoanTreePages::HasUnsavedHours() {
    auto* hours = ViewAs<HoursPane>("OpenHours");
    return hours != nullptr && hours->HasUnsavedTable();
}

// --- UserTreePages ---------------------------------------------------------------------------

UserTreePages::UserTreePages() { SetDefaultHeight(DefaultHeight() - 100); }

// False means that the number is no page of this tree, as with 0, 6 and 10. True says only that
// the number is known, not that its views could be made.
bool UserTreePages::ShowPage(int id) {
    // The constructor has already taken 100 off the default. With a base default of 600, d is 500:
    // page 1 gets 540, page 2 gets 600 and page 3 gets 450.
    const int d = DefaultHeight();
    switch (id) {
    case 1: ShowTwoViews({1, "UserCash", d + 40, "UserCashExpand", 200, false}); return true;
    case 2: ShowTwoViews({2, "UserLoan", d + 100, "UserLoanExpand", 200, false}); return true;
    case 3: ShowTwoViews({3, "UserHold", d - 50, "UserHoldExpand", 0, false}); return true;
    case 4: ShowTwoViews({4, "UserPhoto", d, "UserPhotoExpand", 200, false}); return true;
    case 5: ShowOneView(5, "UserNORREL"); return true;
    case 7: ShowOneView(7, "UserProxy"); return true;
    case 8: ShowOneView(8, "UserReadRoom"); return true;
    case 9: ShowOneView(9, "UserRoutList"); return true;
    case 11: ShowOneView(11, "UserGlobalInfo"); return true;
    case 12: ShowTwoViews({12, "UserLocalInfo", d, "UserLocalExpand", 0, true}); return true;
    case 13: ShowTwoViews({13, "UserAddress", d - 80, "UserAddressExpand", 0, true}); return true;
    case 14: ShowTwoViews({14, "UserAddIDs", d, "UserAddIDsExpand", 0, true}); return true;
    case 15: ShowTwoViews({15, "UserBookingList", d, "BookingExpand", 0, false}); return true;
    case 16: ShowTwoViews({16, "CirculationLog", d, "CirculationLogExpand", 0, true}); return true;
    case 17: ShowTwoViews({17, "UserTitleReq", d - 50, "UserTitleReqExpand", 0, true}); return true;
    case 18: ShowOneView(18, "UserSummary"); return true;
    default: return false;
    }
}

void UserTreePages::PayTotal() {
    if (auto* cash = ViewAs<CashPane>("UserCash"))
        cash->PayTotal();
}

// The view is built first if it is missing, then the tab is brought up, and the pane is looked up
// last because it may have come into being only in these steps. The filter is set even without a
// main frame. The 16 has to stay the log's number in ShowPage.
void UserTreePages::ShowCirculationLog(const CirculationLogObject& object) {
    if (View("CirculationLog") == nullptr)
        ShowPage(16);
    if (AMDIMainFrame* frame = GetMainFrame())
        frame->ShowMainTab(2, 16);
    if (auto* log = ViewAs<CirculationLogPane>("CirculationLog"))
        log->SetFilterContext(object);
}

// --- ItemTreePages ---------------------------------------------------------------------------

bool ItemTreePages::ShowPage(int id) {
    const int d = DefaultHeight();
    // Pages about one item of the list need the item list.
    const bool haveList = View("ItemList") != nullptr;
    // Without the item list the page's views are not built; the page is only activated, and
    // ShowPage still answers true. The list is looked for once, before the switch, so page 0 has
    // to be shown before these pages can be filled.
    auto needsList = [&](auto&& show) {
        if (haveList)
            show();
        else
            ActivatePage(id);
    };
    switch (id) {
    case 0: ShowTwoViews({0, "ItemList", d, "ItemExpand", 200, false}); return true;
    case 1: ShowOneView(1, "ItemExpandItem", kFullHeight); return true;
    case 2: needsList([&] { ShowTwoViews({2, "ItemHoldList", d - 150, "ItemHoldListExpand", 200, false}); }); return true;
    case 3: needsList([&] { ShowTwoViews({3, "ItemPhotoList", d - 50, "ItemPhotoListExpand", 200, false}); }); return true;
    case 4: needsList([&] { ShowOneView(4, "ItemHistoryList", kFullHeight); }); return true;
    case 5: ShowTwoViews({5, "CirculationLog", d, "CirculationLogExpand", 0, false}); return true;
    case 6: needsList([&] { ShowOneView(6, "ItemPelvoSummaryList", kFullHeight); }); return true;
    case 7: ShowOneView(7, "BibInfo", kFullHeight); return true;
    case 8: ShowOneView(8, "ItemLoan", kFullHeight); return true;
    case 9: needsList([&] { ShowOneView(9, "ItemHistoryList:all", kFullHeight); }); return true;
    case 10: ShowTwoViews({10, "DocTriggerList", d + 60, "DocTriggerListExpand", 200, false}); return true;
    case 11: needsList([&] { ShowBookings(); }); return true;
    case 12:
        needsList([&] { ShowTwoViews({12, "MaintenanceRecordList", d - 150, "MaintenanceRecordExpand", 200, false}); });
        return true;
    case 13: ShowOneView(13, "MaintenanceProfileExpand", kFullHeight); return true;
    default: return false;
    }
}

// Does not look for the item list itself; ShowPage makes that check before it calls here, a direct
// caller gets the views without it.
void ItemTreePages::ShowBookings() {
    ShowTwoViews({11, "ItemBookingList", DefaultHeight() - 150, "BookingExpand", 200, false});
}

// The same steps as in the user tree, but here the log is page 5 of main tab 3, and that 5 has to
// match the case in ShowPage.
void ItemTreePages::ShowCirculationLog(const CirculationLogObject& object) {
    if (View("CirculationLog") == nullptr)
        ShowPage(5);
    if (AMDIMainFrame* frame = GetMainFrame())
        frame->ShowMainTab(3, 5);
    if (auto* log = ViewAs<CirculationLogPane>("CirculationLog"))
        log->SetFilterContext(object);
}

// --- AdminTreePages --------------------------------------------------------------------------

AdminTreePages::AdminTreePages() { SetDefaultHeight(DefaultHeight() - 100); }

bool AdminTreePages::ShowPage(int id) {
    const int d = DefaultHeight();
    // Job-manager pages keep a saved height under the two-view rule, 1000 by default.
    auto saved = [&](int page) {
        // The saved height counts only when it is above the full height; -1, 0 and smaller values
        // give the full height. With a full height of 1000, a saved 640 becomes 1000 and a saved
        // 1200 stays.
        const int h = EntryHeight(page);
        return h == -1 || h == 0 || h < kFullHeight ? kFullHeight : h;
    };
    switch (id) {
    // These two numbers have no views named here: they are only activated, yet count as known
    // pages.
    case 0:
    case 2: ActivatePage(id); return true;
    case 1: ShowBookings(); return true;
    case 3: ShowOneView(3, "JobMFileList", saved(3)); return true;
    case 4: ShowTwoViews({4, "JobMBatchLog", d, "JobMBatchLogExpand", 200, false}); return true;
    case 5: ShowOneView(5, "JobMBatchQueue", saved(5)); return true;
    case 6: ShowOneView(6, "JobMPrintDaemon", saved(6)); return true;
    case 7: ShowTwoViews({7, "Course", d, "CourseExpand", 200, false}); return true;
    case 8: ShowOneView(8, "CourseInfo", kFullHeight); return true;
    case 9: ShowTwoViews({9, "CourseDoc", d + 50, "CourseDocExpand", 200, false}); return true;
    case 10: ShowOneView(10, "JobMFTP", saved(10)); return true;
    default: return false;
    }
}

void AdminTreePages::ShowBookings() {
    ShowTwoViews({1, "PelvoAdminBookingList", DefaultHeight(), "BookingExpand", 200, false});
}

void AdminTreePages::OpenInPage(const std::string& library, long processId) {
    // With a frame the page is reached through its tab, so that the tab comes up too; without one
    // the page set shows page 3 itself. Either way the file list is looked up only afterwards,
    // when it can exist.
    if (PelvoMainFrame* frame = GetPelvoMainFrame())
        frame->ShowMainTab(PelvoMainFrame::kAdminTab, 3);
    else
        ShowPage(3);
    if (auto* files = ViewAs<jobmgr::JobMFileList>("JobMFileList"))
        files->ShowProcessFiles(library, processId);
}

// Does not open the course page: unless page 7 was shown before, there is no course pane and the
// answer is 0.
int AdminTreePages::SendToCourseForm(const std::string& number, long sequence, const std::string& name,
                                     const std::string& second) {
    auto* course = ViewAs<CoursePane>("Course");
    return course != nullptr ? course->ShowCourseFromDoc(number, sequence, name, second) : 0;
}

// --- ReturnTreePages -------------------------------------------------------------------------

ReturnTreePages::ReturnTreePages() { SetDefaultHeight(DefaultHeight() - 180); }

// Builds the session page on the first call and reuses it later: the patron view stands for the
// whole page, so when it exists neither view is made again.
void ReturnTreePages::ShowSessionPage(int page, bool activate) {
    win::Window* patron = View("ReturnUserInfo");
    if (patron == nullptr) {
        int height = EntryHeight(page);
        // A saved height counts only from the default height upwards, and that default is already
        // 180 lower through the constructor.
        if (height == -1 || height == 0 || height < DefaultHeight())
            height = DefaultHeight();
        patron = MakeView("ReturnUserInfo", 0, height);
        // Left before Record, so a failed view leaves no entry for the page and the next call
        // tries again.
        if (patron == nullptr) {
            ShowEmpty();
            return;
        }
        win::Window* session = View("ReturnSession");
        if (session == nullptr)
            session = MakeView("ReturnSession", 1, 200);
        // The session view may be null here, since only the patron view is checked; the page is
        // recorded either way.
        Record(page, patron, session, height);
    }
    Notify(patron, page);
    // Without `activate` the page is built and its view notified, but not activated.
    if (activate)
        ActivatePage(page);
}

void ReturnTreePages::ShowHistoryPage(int page) {
    win::Window* history = View("ReturnHistory");
    // The same pattern as the session page with a single view at full height: made once, recorded
    // only on success, then notified and activated on each call.
    if (history == nullptr) {
        history = MakeView("ReturnHistory", 0, kFullHeight);
        if (history == nullptr) {
            ShowEmpty();
            return;
        }
        Record(page, history, nullptr, kFullHeight);
    }
    Notify(history, page);
    ActivatePage(page);
}

// Replaces the base way for all pages of this tree, unlike the loan tree, which does so for page 1
// alone and passes true.
void ReturnTreePages::ActivatePage(int page) { ShowUnfitted(page, false); }

void ReturnTreePages::ReturnCurrentItem() {
    if (ViewAs<ReturnPatronPane>("ReturnUserInfo") != nullptr)
        if (auto* session = ViewAs<ReturnSessionPane>("ReturnSession"))
            session->ReturnItem();
}
void ReturnTreePages::ClearPatronPane() {
    if (auto* patron = ViewAs<ReturnPatronPane>("ReturnUserInfo"))
        patron->ClearPatron();
}
void ReturnTreePages::RefreshPatronPane() { Refresh(View("ReturnUserInfo")); }
void ReturnTreePages::ShowPatronBalance() {
    if (auto* patron = ViewAs<ReturnPatronPane>("ReturnUserInfo"))
        patron->ShowBalance();
}
void ReturnTreePages::EndSession() {
    auto* session = ViewAs<ReturnSessionPane>("ReturnSession");
    if (session == nullptr)
        return;
    // The pane ends its session while the context still holds the patron; only then is the patron
    // cleared. Without a session pane the context is left as it is.
    session->EndSession();
    if (CirculationContext* context = GetCirculationContext())
        context->ClearPatron();
}
void ReturnTreePages::PayBalance() {
    if (auto* patron = ViewAs<ReturnPatronPane>("ReturnUserInfo"))
        patron->PayBalance();
}

}  // namespace vorla::pelvo
