/*
 * Builds the whole menu tree of the acquisitions frame in memory and registers the builder under
 * resource number 100. Registration hands over the function, not a finished menu, so each call of
 * the builder makes a fresh tree that its caller owns. Entries are found by command id, except the
 * external-services pop-up, which is known by its position in the first pop-up. The order of the
 * append calls is therefore part of the contract with the header.
 */
#include "murek/orders/FrameMenu.h"

#include <memory>

#include "murek/orders/AcquisitionsMainFrame.h"
#include "platform/win/Frames.h"
#include "shell/MenuResources.h"

namespace vorla::murek {

namespace win = vorla::win;

namespace {

// AppendPopup returns a reference to the new pop-up inside the tree, so the local references stay
// usable only as long as the tree they belong to. The numbers beside the first entries are
// zero-based positions, and separators count as entries too.
std::unique_ptr<win::Menu> AcquisitionsMenu() {
    auto menu = std::make_unique<win::Menu>();
    win::Menu& file = menu->AppendPopup("FILE");
    file.AppendPopup("CONNECT");                                         // 0
    file.AppendSeparator();                                              // 1
    file.AppendItem(shellcmd::DelItemDefaults, "DEL_ITEM_DEFAULTS");     // 2
    file.AppendItem(shellcmd::DelCopyDefaults, "DEL_COPY_DEFAULTS");     // 3
    file.AppendItem(shellcmd::DelOrderDefaults, "DEL_ORDER_DEFAULTS");   // 4
    file.AppendSeparator();                                              // 5
    file.AppendItem(shellcmd::TransLog, "TRANS_LOG");                    // 6
    file.AppendItem(shellcmd::PrintHistory, "PRINT_HISTORY");            // 7
    file.AppendSeparator();                                              // 8
    file.AppendItem(shellcmd::ReportingCenter, "REPORTING_CENTER");      // 9
    file.AppendSeparator();                                              // 10
    // The chained call puts CUSTOMIZE inside OPTIONS, so only the pop-up itself takes a position
    // in FILE.
    file.AppendPopup("OPTIONS").AppendItem(shellcmd::Customize, "CUSTOMIZE");  // 11
    file.AppendSeparator();                                              // 12
    win::Menu& programs = file.AppendPopup("SWITCH_APP");                // 13
    programs.AppendItem(shellcmd::RunMurek, "RUN_MUREK");
    programs.AppendItem(shellcmd::RunCatalog, "RUN_CATALOG");
    programs.AppendItem(shellcmd::RunPelvo, "RUN_PELVO");
    programs.AppendItem(shellcmd::RunNorrel, "RUN_NORREL");
    programs.AppendItem(shellcmd::RunVorlaadm, "RUN_VORLDADM");
    programs.AppendSeparator();
    programs.AppendItem(shellcmd::RunGlobalExit, "RUN_GLOB_EXIT");
    // Two separators in a row fill positions 14 and 15. Dropping one would move EXT_SERVICES to 15
    // while kExternalServicesPosition still says 16.
    file.AppendSeparator();                                              // 14
    file.AppendSeparator();                                              // 15
    // Left empty here and without a command id. New FILE entries belong below this line, or the
    // constant in the header must change with them.
    file.AppendPopup("EXT_SERVICES");                                    // 16
    file.AppendSeparator();
    file.AppendItem(shellcmd::VersionCheck, "VERSION_CHECK");
    file.AppendSeparator();
    file.AppendItem(shellcmd::Exit, "EXIT");

    win::Menu& view = menu->AppendPopup("VIEW");
    view.AppendItem(cmd::SwitchOrder, "SWITCH_ORDER");
    view.AppendItem(cmd::SwitchInvoice, "SWITCH_INVOICE");
    view.AppendItem(cmd::SwitchAdmin, "SWITCH_ADMIN");
    view.AppendItem(cmd::SwitchIndex, "SWITCH_INDEX");
    view.AppendItem(cmd::SwitchSerial, "SWITCH_SERIAL");
    view.AppendItem(cmd::SwitchSearch, "SWITCH_SEARCH");
    view.AppendSeparator();
    view.AppendItem(cmd::ClearOrderSerials, "CLEAR_ORDER_SERIALS");
    view.AppendItem(cmd::ClearInvoice, "CLEAR_INVOICE");
    view.AppendSeparator();
    view.AppendItem(cmd::PaneFullScreen, "PANE_FULL_SCREEN");

    win::Menu& utils = menu->AppendPopup("UTILS");
    utils.AppendItem(cmd::ReturnIssue, "RETURN_ISSUE");
    utils.AppendItem(cmd::RemoveUser, "REMOVE_USER");
    utils.AppendItem(cmd::ProcessStatus, "PROCESS_STATUS");

    menu->AppendPopup("ORDERS").AppendItem(cmd::CatalogOrder, "CATALOG_ORDER");

    win::Menu& services = menu->AppendPopup("XML_SERVICES");
    services.AppendItem(shellcmd::ServicesHistory, "SERVICES_HISTORY");
    services.AppendSeparator();

    win::Menu& help = menu->AppendPopup("HELP");
    help.AppendItem(shellcmd::HelpContents, "HELP_CONTENTS");
    help.AppendItem(shellcmd::HelpKeyword, "HELP_KEYWORD");
    help.AppendItem(shellcmd::HelpAbout, "HELP_ABOUT");

    // Appended to the menu bar itself, so it is a direct command there and opens no pop-up.
    menu->AppendItem(shellcmd::ContextHelp, "CONTEXT_HELP");
    return menu;
}

}  // namespace

void RegisterAcquisitionsFrameMenu() { RegisterMenuResource(100, AcquisitionsMenu); }

}  // namespace vorla::murek
