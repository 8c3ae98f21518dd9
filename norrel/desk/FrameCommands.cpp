// The interlibrary-loan frame's command table and its menus.
#include <memory>

#include "norrel/desk/InterlibraryMainFrame.h"
#include "platform/win/Frames.h"
#include "shell/MenuResources.h"

namespace vorla::norrel {

namespace win = vorla::win;

namespace {

using F = InterlibraryMainFrame;
using Rule = FrameCommand::Rule;

// The table is built on the first call and then never changes, so pointers and references into it
// stay good for the life of the program and no order of static initialisation matters. A row holds
// the command id, its text key, the rule that says when it may run, the frame method that runs it
// and, for the two preview switches, the selection method that says whether the item is checked.
const std::vector<FrameCommand>& Commands() {
    static const std::vector<FrameCommand> commands{
    {cmd::EndSession, "END_SESSION", Rule::kConnected, &F::OnEndSession, nullptr},
    {cmd::SwitchBorrowing, "SWITCH_BORROWING", Rule::kAlways, &F::OnSwitchBorrowing, nullptr},
    {cmd::SwitchLending, "SWITCH_LENDING", Rule::kAlways, &F::OnSwitchLending, nullptr},
    {cmd::BorrowNewSerial, "BORROW_NEW_REQUEST_SERIAL", Rule::kConnected, &F::OnBorrowNewSerial, nullptr},
    {cmd::BorrowNewNonSerial, "BORROW_NEW_REQUEST_NON_SERIAL", Rule::kConnected, &F::OnBorrowNewNonSerial, nullptr},
    {cmd::LendNewSerial, "LEND_NEW_REQUEST_SERIAL", Rule::kConnected, &F::OnLendNewSerial, nullptr},
    {cmd::LendNewNonSerial, "LEND_NEW_REQUEST_NON_SERIAL", Rule::kConnected, &F::OnLendNewNonSerial, nullptr},
    {cmd::BorrowPreview, "BORROW_PREVIEW_ON_LOCATE", Rule::kConnected, &F::OnBorrowPreview,
     &RequestSelection::BorrowingPreview},
    {cmd::LendPreview, "LEND_PREVIEW_ON_LOCATE", Rule::kConnected, &F::OnLendPreview,
     &RequestSelection::LendingPreview},
    {cmd::SwitchAdmin, "SWITCH_ADMIN", Rule::kAlways, &F::OnSwitchAdmin, nullptr},
    {cmd::SwitchSearch, "SWITCH_SEARCH", Rule::kAlways, &F::OnSwitchSearch, nullptr},
    };
    return commands;
}

// A plain search through the rows that gives null for an id without a row. The menu builder below
// uses the result without a test, so an id listed in one of its loops must have a row in
// Commands().
const FrameCommand* Command(int id) {
    for (const FrameCommand& c : Commands())
        if (c.id == id)
            return &c;
    return nullptr;
}

// Builds the menu bar afresh on each call and hands it to the caller. The popups returned by
// AppendPopup are references into that menu, so they are used only while it is being filled.
std::unique_ptr<win::Menu> InterlibraryMenu() {
    auto menu = std::make_unique<win::Menu>();
    win::Menu& file = menu->AppendPopup("FILE");
    file.AppendPopup("CONNECT");
    file.AppendSeparator();
    file.AppendItem(shellcmd::TransLog, "TRANS_LOG");
    file.AppendItem(shellcmd::PrintHistory, "PRINT_HISTORY");
    file.AppendSeparator();
    file.AppendItem(shellcmd::ReportingCenter, "REPORTING_CENTER");
    file.AppendSeparator();
    file.AppendPopup("OPTIONS").AppendItem(shellcmd::Customize, "CUSTOMIZE");
    file.AppendSeparator();
    win::Menu& programs = file.AppendPopup("SWITCH_APP");
    programs.AppendItem(shellcmd::RunMurek, "RUN_MUREK");
    programs.AppendItem(shellcmd::RunCatalog, "RUN_CATALOG");
    programs.AppendItem(shellcmd::RunPelvo, "RUN_PELVO");
    programs.AppendItem(shellcmd::RunNorrel, "RUN_NORREL");
    programs.AppendItem(shellcmd::RunVorlaadm, "RUN_VORLDADM");
    programs.AppendSeparator();
    programs.AppendItem(shellcmd::RunGlobalExit, "RUN_GLOB_EXIT");
    file.AppendSeparator();
    file.AppendItem(shellcmd::VersionCheck, "VERSION_CHECK");
    file.AppendSeparator();
    file.AppendItem(shellcmd::Exit, "EXIT");

    win::Menu& requests = menu->AppendPopup("REQUESTS");
    // The text keys of these items come from the command table, so a key changed there changes
    // here too.
    for (int id : {cmd::BorrowNewSerial, cmd::BorrowNewNonSerial}) requests.AppendItem(id, Command(id)->key);
    requests.AppendSeparator();
    for (int id : {cmd::LendNewSerial, cmd::LendNewNonSerial}) requests.AppendItem(id, Command(id)->key);
    requests.AppendSeparator();
    for (int id : {cmd::BorrowPreview, cmd::LendPreview}) requests.AppendItem(id, Command(id)->key);

    win::Menu& view = menu->AppendPopup("VIEW");
    for (int id : {cmd::SwitchBorrowing, cmd::SwitchLending, cmd::SwitchAdmin, cmd::SwitchSearch})
        view.AppendItem(id, Command(id)->key);
    view.AppendSeparator();
    // This key is written out instead of being read from the table, so it has to be kept equal to
    // the one in the EndSession row.
    view.AppendItem(cmd::EndSession, "END_SESSION");
    view.AppendSeparator();
    view.AppendItem(AMDIMainFrame::kPaneFullScreenCommand, "PANE_FULL_SCREEN");

    win::Menu& services = menu->AppendPopup("XML_SERVICES");
    services.AppendItem(shellcmd::ServicesHistory, "SERVICES_HISTORY");
    services.AppendSeparator();

    win::Menu& help = menu->AppendPopup("HELP");
    help.AppendItem(shellcmd::HelpContents, "HELP_CONTENTS");
    help.AppendItem(shellcmd::HelpKeyword, "HELP_KEYWORD");
    help.AppendItem(shellcmd::HelpAbout, "HELP_ABOUT");
    // This item goes on the bar itself, beside the popups, and not into the help popup.
    menu->AppendItem(shellcmd::ContextHelp, "CONTEXT_HELP");
    return menu;
}

// The partner rosters' copy and paste.
std::unique_ptr<win::Menu> RearrangeMenu() {
    // The commands here have no rows in Commands(), so FindInterlibraryCommand gives null for them
    // and the rule check of the frame does not cover them.
    auto menu = std::make_unique<win::Menu>();
    win::Menu& popup = menu->AppendPopup("REARRANGE");
    popup.AppendItem(cmd::CopyRearrange, "REARRANGE_COPY");
    popup.AppendItem(cmd::PasteAbove, "REARRANGE_PASTE_ABOVE");
    popup.AppendItem(cmd::PasteBelow, "REARRANGE_PASTE_BELOW");
    return menu;
}

}  // namespace

// These two let the frame reach the table, which is otherwise private to this source file.
const std::vector<FrameCommand>& InterlibraryCommands() { return Commands(); }
const FrameCommand* FindInterlibraryCommand(int id) { return Command(id); }

// Number 100 is the menu the frame's constructor names and 5026 the one OnLanguageApplied loads,
// so both must be registered before the frame is made. The functions are only stored here; a menu
// is built when one is called.
void RegisterInterlibraryFrameMenus() {
    RegisterMenuResource(100, InterlibraryMenu);
    RegisterMenuResource(5026, RearrangeMenu);
}

}  // namespace vorla::norrel
