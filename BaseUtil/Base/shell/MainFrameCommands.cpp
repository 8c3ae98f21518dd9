// The frame's shared commands: Customize, help, About, exit, the transaction log, the
// stored entry defaults, the print output mode, the reporting centre and the print
// history.
#include <algorithm>
#include <filesystem>

#include "core/BusyIndicator.h"
#include "core/ClientSettings.h"
#include "core/ClientUtilities.h"
#include "core/ProgramKinds.h"
#include "core/SessionValues.h"
#include "core/TextTable.h"
#include "platform/process/ProgramStart.h"
#include "platform/win/MessageBox.h"
#include "requests/ShellServices.h"
#include "shell/AMDIMainFrame.h"
#include "shell/AboutDialog.h"
#include "commands/CommandDefs.h"
#include "commands/HelpTopics.h"
#include "shell/BrowserStart.h"
#include "shell/MenuResources.h"
#include "shell/ShellSeams.h"

namespace win = vorla::win;
using vorla::requests::RequestResult;


// Goes through the close message, so the menu command meets the same questions and refusals in
// CloseFrame as the window's close button.
void AMDIMainFrame::OnExit() {
    Send(win::msg::Close, 0, 0);
}

// The library is tested here as well as in the update handler, because a command can arrive
// without its menu state having been refreshed.
void AMDIMainFrame::OnPrintHistory() {
    const std::string library = GetCurrentLibrary();
    if (!library.empty())
        GetLaterServices().RunPrintHistory(*this, library);
}

void AMDIMainFrame::OnUpdateNeedsLibrary(win::CommandState& state) {
    state.Enable(!GetCurrentLibrary().empty());
}

void AMDIMainFrame::OnTransLog() {
    GetLaterServices().RunTransactionLog(*this);
}

void AMDIMainFrame::OnHelpContents() {
    ShowHelpContents();
}
void AMDIMainFrame::OnHelpKeyword() {
    ShowHelpIndex();
}
void AMDIMainFrame::OnHelpAbout() {
    vorla::RunAboutDialog(programKind_, this);
}

// Starts the mode by a system command to the frame itself. OnSysCommandMessage has no case for
// 0xF180 and passes it on to the default handling.
void AMDIMainFrame::OnContextHelp() {
    Send(win::msg::SysCommand, 0xF180, 0);
}

// A request without details or with an id of 0 or less is left to the default handling. Otherwise
// a menu item opens the topic of its command name, a window opens the "Main" help in tool-bars
// mode only, and the answer is 1 in both cases.
win::LResult AMDIMainFrame::OnHelpMessage(win::WParam, win::LParam lParam) {
    // lParam is the window layer's HelpInfo: a window or a menu item asked, with its id.
    const auto* info = reinterpret_cast<const win::HelpInfo*>(lParam);
    if (info == nullptr || info->controlId <= 0)
        return Default();
    if (info->contextType == win::HelpInfo::kMenuItem) {
        if (CommandDefs* defs = GetCommandDefs()) {
            if (const CommandEntry* entry = defs->FindEntryById(info->controlId))
                ShowHelpTopic(entry->name);
        }
    } else if (vorla::GetMainToolBarsMode() != 0) {
        OnWindowHelp("Main");
    }
    Default();
    return 1;
}

void AMDIMainFrame::OnCustomize() {
    const bool mainToolBars = vorla::GetMainToolBarsMode() != 0;
    vorla::TextTable* texts = vorla::GetTextTable();
    const std::string title = texts ? texts->GetControlText("CustomizeDlg", "Title", "", "") : std::string();
    // The -1 values show whether GetMainTabResource filled them in; if either remains, the names
    // are dropped below.
    int resource = -1, count = -1;
    std::vector<std::string> names;
    if (mainToolBars) {
        GetMainTabResource(resource, count);
        GetNavigationTreeNames(names);
        if (resource == -1 || count == -1)
            names.clear();
        // The sheet gets at most ten names of at most 40 characters each.
        if (names.size() > 10)
            names.resize(10);
        for (std::string& name : names) name = name.substr(0, 40);
    } else if (definitionBar_) {
        for (int i = 0; i < definitionBar_->ButtonCount(); ++i) {
            // Enables each button that has a command while keeping its checked state, so that the
            // sheet doesn't open over a bar with greyed buttons. Positions whose command is 0 are
            // passed over.
            if (int id = definitionBar_->CommandAt(i))
                definitionBar_->SetButtonState(id, true, definitionBar_->IsButtonChecked(id));
        }
    }
    const int result =
        GetCustomizeServices().RunConfigSheet(*this, title, mainToolBars, resource, count, names);
    // With these two results nothing is applied.
    if (result == 2 || result == 13)
        return;
    ApplyCustomizeResult(result);
}

// Result 10 rebuilds the bar, 11 the menus, and 12 does both, bar first; other values change
// nothing.
void AMDIMainFrame::ApplyCustomizeResult(int result) {
    if (result == 10 || result == 12)
        RelayoutDefinitionBar();
    if (result == 11 || result == 12)
        RebuildMenus();
}

void AMDIMainFrame::RelayoutDefinitionBar() {
    if (vorla::GetMainToolBarsMode() != 0 || !definitionBar_)
        return;
    BuildDefinitionBar();
}

// An id other than the item and copy commands gives the order file, so callers must pass one of
// the three ids of the range.
std::string AMDIMainFrame::DefaultsPath(int id) const {
    const char* file = id == shellcmd::DelItemDefaults   ? "itemdef.dmp"
                       : id == shellcmd::DelCopyDefaults ? "copydef.dmp"
                                                         : "orderdef.dmp";
    std::string path;
    MakeProfileProgramPath(path, {"tab", file});
    return path;
}

void AMDIMainFrame::OnUpdateDeleteDefaults(win::CommandState& state) {
    const std::string path = DefaultsPath(state.id);
    state.Enable(!path.empty() && std::filesystem::exists(path));
}

// For the order defaults the three stored settings are emptied before the file is removed, so they
// are cleared even if the removal fails.
void AMDIMainFrame::OnDeleteDefaults(int id) {
    if (id == shellcmd::DelOrderDefaults) {
        for (const char* key : {"BudgetCode", "ItemCollection", "OrderStatus"})
            WriteProgramGuiSysSetting("OrderDefaults", key, "");
    }
    const std::string path = DefaultsPath(id);
    std::error_code ec;
    // The error_code form keeps a file-system error from throwing. remove also returns false when
    // the file doesn't exist, so that case shows the message too.
    if (path.empty() || !std::filesystem::remove(path, ec) || ec)
        vorla::ShowMessage(this, "DeleteDefCanNotDelFile", "s", {path});
}

void AMDIMainFrame::OnPrintConf(int id) {
    // The position is the distance from PrintConfNormal, so the first command gives 0 and the next
    // id 1. The HTML browse command is set to 4 whatever its id; OnUpdatePrintConf must use the
    // same rule, or the check mark would stand at the wrong entry.
    const int position = id == shellcmd::PrintConfBrowseHtml ? 4 : id - shellcmd::PrintConfNormal;
    GetLaterServices().SetPrintPosition(position);
}

void AMDIMainFrame::OnUpdatePrintConf(win::CommandState& state) {
    // This one id is always disabled, and its check mark is left alone.
    if (state.id == 33858) {
        state.Enable(false);
        return;
    }
    const int position = state.id == shellcmd::PrintConfBrowseHtml ? 4 : state.id - shellcmd::PrintConfNormal;
    state.SetCheck(GetLaterServices().GetPrintPosition() == position);
}

void AMDIMainFrame::OnReportingCenter() {
    const std::string library = GetCurrentLibrary();
    if (library.empty())
        return;
    RequestResult result;
    auto& request = vorla::requests::C0176Request::Instance();
    // The wait begins and ends around the call alone, so it is over before an error message or the
    // browser appears.
    vorla::BeginServerWait();
    request.Execute(result, library);
    vorla::EndServerWait();
    if (result.status != 0) {
        vorla::ShowRequestError(this, result, true);
        return;
    }
    // Works on a copy, from which trailing blanks are cut. An answer of blanks only becomes empty
    // and is still passed on, along with the name of the message for a bad address.
    std::string address = request.Address();
    while (!address.empty() && address.back() == ' ') address.pop_back();
    vorla::shell::StartBrowser(this, address, "ReportingCenterBadAddress");
}
