#include "shell/ShellSeams.h"

#include "forms/TransLogWindow.h"
#include "picklists/Privileges.h"
#include "print/PrintManager.h"
#include "print/jobs/PrintBrowser.h"
#include "print/jobs/PrintHistoryDlg.h"
#include "commands/CommandDefs.h"

#include "platform/win/Window.h"
#include "shell/AMDIMainFrame.h"

namespace {

std::unique_ptr<SessionDialogs>& SessionSlot() {
    static std::unique_ptr<SessionDialogs> slot = std::make_unique<ShellSessionDialogs>();
    return slot;
}
std::unique_ptr<CustomizeServices>& CustomizeSlot() {
    static std::unique_ptr<CustomizeServices> slot = std::make_unique<ShellCustomizeServices>();
    return slot;
}
std::unique_ptr<LaterServices>& LaterSlot() {
    static std::unique_ptr<LaterServices> slot = std::make_unique<LaterServices>();
    return slot;
}

}  // namespace

int SessionDialogs::RunLoginDialog(AMDIMainFrame&) {
    return 2;
}
int SessionDialogs::RunChangePasswordDialog(AMDIMainFrame&, int) {
    return 2;
}
std::unique_ptr<vorla::win::Window> SessionDialogs::OpenOverrideDialog(AMDIMainFrame&) {
    return nullptr;
}
int SessionDialogs::RunStationIdDialog(AMDIMainFrame&, const std::string&) {
    return 2;
}
void SessionDialogs::ShowSplash(AMDIMainFrame&) {}
int SessionDialogs::RunVersionCheckDialog(AMDIMainFrame&, int) {
    return 0;
}
void SessionDialogs::RunVersionCheckCancelDialog(AMDIMainFrame&) {}

int CustomizeServices::RunConfigSheet(AMDIMainFrame&, const std::string&, bool, int, int,
                                      const std::vector<std::string>&) {
    return 2;
}
int CustomizeServices::ImportPackage(AMDIMainFrame&, const std::string&, const std::string&,
                                     const std::string&, const std::string&, const std::string&) {
    return 0;
}
void CustomizeServices::ShowServicesHistory(AMDIMainFrame&, const std::string&, bool) {}

int LaterServices::GetPrintPosition() const {
    const PrintManager* manager = GetPrintManager();
    return manager != nullptr ? manager->printConfig : printPosition_;
}

void LaterServices::SetPrintPosition(int position) {
    printPosition_ = position;
    if (PrintManager* manager = GetPrintManager())
        manager->printConfig = position;
}

// The frame's hidden print browser; none when its window cannot be made.
std::unique_ptr<vorla::win::Window> LaterServices::CreatePrintBrowser(AMDIMainFrame&) {
    auto browser = std::make_unique<PrintBrowser>();
    if (!browser->CreateHidden())
        return nullptr;
    return browser;
}
namespace {
ServiceDialogFactory& ServiceDialogSlot() {
    static ServiceDialogFactory factory;
    return factory;
}
}  // namespace

void SetServiceDialogFactory(ServiceDialogFactory factory) { ServiceDialogSlot() = std::move(factory); }

std::unique_ptr<vorla::win::Window> LaterServices::OpenServiceDialog(
    AMDIMainFrame& frame, const std::string& library, const std::string& adminLibrary,
    const std::string& definitionPath, const std::string& helpPath, const std::string& remoteDefinition,
    const std::string& remoteHelp, int flag) {
    if (!ServiceDialogSlot())
        return nullptr;
    return ServiceDialogSlot()(frame, library, adminLibrary, definitionPath, helpPath, remoteDefinition, remoteHelp,
                               flag);
}
// The staff privileges hub for the frame's library.
void LaterServices::RunStaffPrivileges(AMDIMainFrame& frame, const std::string& library) {
    RunPrivilegesDlg(&frame, library);
}
void LaterServices::RunPrintHistory(AMDIMainFrame& frame, const std::string& library) {
    // The form's choices show as the menu shows them, without their access keys.
    RunPrintHistoryDlg(&frame, library, [](const std::string& key) {
        std::optional<std::string> text;
        if (CommandDefs* defs = GetCommandDefs())
            text = defs->GetText(kDefinitionMenu, key);
        std::string shown = text && !text->empty() ? *text : key;
        std::erase(shown, '&');
        return shown;
    });
}
// The transaction log window is the forms framework's own.
void LaterServices::RunTransactionLog(AMDIMainFrame& frame) {
    RunTransLogWindow(&frame);
}

SessionDialogs& GetSessionDialogs() {
    return *SessionSlot();
}
void SetSessionDialogs(std::unique_ptr<SessionDialogs> dialogs) {
    SessionSlot() = dialogs ? std::move(dialogs) : std::make_unique<ShellSessionDialogs>();
}
CustomizeServices& GetCustomizeServices() {
    return *CustomizeSlot();
}
void SetCustomizeServices(std::unique_ptr<CustomizeServices> services) {
    CustomizeSlot() = services ? std::move(services) : std::make_unique<ShellCustomizeServices>();
}
LaterServices& GetLaterServices() {
    return *LaterSlot();
}
void SetLaterServices(std::unique_ptr<LaterServices> services) {
    LaterSlot() = services ? std::move(services) : std::make_unique<LaterServices>();
}
