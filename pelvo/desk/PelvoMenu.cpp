/*
 * Builds the frame's menu bar as a tree of nested popups and hands the builder function over under
 * resource 100. Items pair a command id with a text key: ids qualified with shellcmd belong to the
 * shell, the unqualified ones come from pelvocmd. The result is not final, because
 * LoadRemoteRegistrationMenu later finds one submenu by its position and refills it. The order of
 * the top-level popups and of the USER popup's items is therefore part of the contract with that
 * method.
 */
#include "pelvo/desk/PelvoMenu.h"

#include <memory>

#include "platform/win/Controls.h"
#include "platform/win/Frames.h"
#include "shell/MenuResources.h"

namespace vorla::pelvo {

namespace win = vorla::win;
using namespace pelvocmd;

namespace {

// Each call builds a new tree owned by the caller, so changes made to one menu, such as the remote
// library items, do not carry over to the next one built. AppendPopup returns the new submenu, and
// what is appended to that reference lands inside it, not beside it.
std::unique_ptr<win::Menu> PelvoFrameMenu() {
    auto menu = std::make_unique<win::Menu>();
    win::Menu& main = menu->AppendPopup("VORLA");
    main.AppendPopup("CONNECT");
    main.AppendSeparator();
    main.AppendPopup("DATE").AppendItem(ChangeDueDates, "CHANGE_DUE_DATES");
    main.AppendSeparator();
    main.AppendItem(shellcmd::TransLog, "TRANS_LOG");
    main.AppendItem(DelCourseDefaults, "DEL_COURSE_DEFAULTS");
    main.AppendItem(Triggers, "TRIGGERS");
    main.AppendSeparator();
    main.AppendItem(shellcmd::PrintHistory, "PRINT_HISTORY");
    main.AppendSeparator();
    main.AppendItem(shellcmd::ReportingCenter, "REPORTING_CENTER");
    main.AppendSeparator();
    win::Menu& options = main.AppendPopup("OPTIONS");
    options.AppendItem(LoanOpts, "LOAN_OPTS");
    options.AppendItem(ReturnOpts, "RETURN_OPTS");
    options.AppendSeparator();
    options.AppendItem(shellcmd::Customize, "CUSTOMIZE");
    main.AppendSeparator();
    win::Menu& programs = main.AppendPopup("SWITCH_APP");
    programs.AppendItem(shellcmd::RunMurek, "RUN_MUREK");
    programs.AppendItem(shellcmd::RunCatalog, "RUN_CATALOG");
    programs.AppendItem(shellcmd::RunPelvo, "RUN_PELVO");
    programs.AppendItem(shellcmd::RunNorrel, "RUN_NORREL");
    programs.AppendItem(shellcmd::RunVorlaadm, "RUN_VORLDADM");
    programs.AppendSeparator();
    programs.AppendItem(shellcmd::RunGlobalExit, "RUN_GLOB_EXIT");
    main.AppendSeparator();
    main.AppendItem(shellcmd::VersionCheck, "VERSION_CHECK");
    main.AppendSeparator();
    main.AppendItem(shellcmd::Exit, "EXIT");

    win::Menu& view = menu->AppendPopup("VIEW");
    // These follow the order of the frame's Tab enum, but their ids do not: SwitchLoan is 34013,
    // SwitchReturn 34002 and SwitchSearch 33862. A tab number cannot be had by subtracting a base
    // id.
    view.AppendItem(SwitchLoan, "SWITCH_LOAN");
    view.AppendItem(SwitchReturn, "SWITCH_RETURN");
    view.AppendItem(SwitchUser, "SWITCH_USER");
    view.AppendItem(SwitchItem, "SWITCH_ITEM");
    view.AppendItem(SwitchAdmin, "SWITCH_ADMIN");
    view.AppendItem(SwitchSearch, "SWITCH_SEARCH");
    view.AppendSeparator();
    view.AppendItem(EndSession, "END_SESSION");
    view.AppendSeparator();
    view.AppendItem(PaneFullScreen, "PANE_FULL_SCREEN");

    // Must stay at index 2, after VORLA (0) and VIEW (1), since LoadRemoteRegistrationMenu fetches
    // it with At(2).
    win::Menu& user = menu->AppendPopup("USER");
    user.AppendItem(NewUser, "NEW_USER");
    user.AppendItem(DuplicateUser, "DUPLICATE_USER");
    user.AppendItem(DeleteUser, "DELETE_USER");
    user.AppendItem(UserProfile, "USER_PROFILE");
    // Must stay at index 4, behind the four items above. The grayed item with id 0 only fills the
    // submenu until rmt_reg.ini yields entries; then it is cleared and entry j gets id 33620 + j,
    // so the third entry becomes 33622. With an unreadable or empty file it remains.
    user.AppendPopup("REMOTE_REG").AppendItem(0, "", win::menuflag::Grayed);

    win::Menu& item = menu->AppendPopup("ITEM");
    item.AppendItem(CatalogItem, "CATALOG_ITEM");
    item.AppendSeparator();
    item.AppendItem(ChangeItem, "CHANGE_ITEM");
    item.AppendItem(RestoreItem, "RESTORE_ITEM");
    item.AppendItem(ProcessStatus, "PROCESS_STATUS");

    win::Menu& loan = menu->AppendPopup("LOAN");
    loan.AppendItem(LoanRenew, "LOAN_RENEW");
    loan.AppendSeparator();
    loan.AppendItem(ShortLoan, "SHORT_LOAN");
    loan.AppendSeparator();
    loan.AppendItem(OfflinePelvo, "OFFLINE_PELVO");
    loan.AppendItem(FastPelvo, "FAST_PELVO");
    loan.AppendItem(InHouse, "IN_HOUSE");
    loan.AppendItem(ManualTransfer, "MANUAL_TRANSFER");

    win::Menu& utils = menu->AppendPopup("UTILS");
    win::Menu& holds = utils.AppendPopup("UTILS_HOLD");
    holds.AppendItem(CreateHold, "CREATE_HOLD");
    holds.AppendItem(DeleteHolds, "DELETE_HOLDS");
    holds.AppendItem(DeleteHoldBarcode, "DELETE_HOLD_BARCODE");
    holds.AppendItem(PrintHoldLetter, "PRINT_HOLD_LETTER");
    holds.AppendItem(PrintHoldWait, "PRINT_HOLD_WAIT");
    holds.AppendItem(RefuseHoldBarcode, "REFUSE_HOLD_BARCODE");
    win::Menu& photo = utils.AppendPopup("UTILS_PHOTO");
    photo.AppendItem(CreatePhoto, "CREATE_PHOTO");
    photo.AppendItem(ChangePhoto, "CHANGE_PHOTO");
    photo.AppendItem(PhotoSlip, "PHOTO_SLIP");
    photo.AppendItem(PhotoLetter, "PHOTO_LETTER");
    photo.AppendItem(PhotoWait, "PHOTO_WAIT");
    photo.AppendItem(RefusePhoto, "REFUSE_PHOTO");
    win::Menu& booking = utils.AppendPopup("UTILS_BOOKING");
    booking.AppendItem(CreateBooking, "CREATE_BOOKING");
    booking.AppendItem(RefuseBooking, "REFUSE_BOOKING");

    win::Menu& reports = menu->AppendPopup("REPORTS");
    reports.AppendItem(StationReport, "STATION_REPORT");
    reports.AppendItem(RrReport, "RR_REPORT");
    reports.AppendItem(RrShelfReport, "RR_SHELF_REPORT");

    win::Menu& services = menu->AppendPopup("XML_SERVICES");
    services.AppendItem(shellcmd::ServicesHistory, "SERVICES_HISTORY");
    services.AppendSeparator();

    win::Menu& help = menu->AppendPopup("HELP");
    help.AppendItem(shellcmd::HelpContents, "HELP_CONTENTS");
    help.AppendItem(shellcmd::HelpKeyword, "HELP_KEYWORD");
    help.AppendItem(shellcmd::HelpAbout, "HELP_ABOUT");

    // A plain item on the bar with no popup beneath it, so code walking the top level must expect
    // a null popup here.
    menu->AppendItem(shellcmd::ContextHelp, "CONTEXT_HELP");
    return menu;
}

}  // namespace

// Passes the builder itself, not a finished menu.
void RegisterPelvoFrameMenu() { RegisterMenuResource(100, PelvoFrameMenu); }

}  // namespace vorla::pelvo
