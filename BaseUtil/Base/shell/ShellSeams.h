#pragma once
// What the main frame uses of windows and services that are built elsewhere: the
// login and version-check dialogs, the Customize sheet and its neighbours, and the
// print, service and log windows of later subsystems. Each is an interface whose
// default answers "not available here" without showing anything; the program (or a
// test) installs the real one. The frame only ever calls through these.
// User-interface thread only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vorla::win {
class Window;
}
class AMDIMainFrame;

// The login, password, override, station-id, splash and version-check dialogs.
class SessionDialogs {
  public:
    virtual ~SessionDialogs() = default;
    // 1 for OK; the default has no dialog and answers 2 (cancelled).
    virtual int RunLoginDialog(AMDIMainFrame& frame);
    // Mode 0 normal, 1 forced; 1 for OK, 2 otherwise.
    virtual int RunChangePasswordDialog(AMDIMainFrame& frame, int mode);
    // Opens the modeless override login dialog; it posts 0x537 to the frame when it
    // closes. Null when it cannot be opened.
    virtual std::unique_ptr<vorla::win::Window> OpenOverrideDialog(AMDIMainFrame& frame);
    // 2 when the dialog cannot be built.
    virtual int RunStationIdDialog(AMDIMainFrame& frame, const std::string& library);
    virtual void ShowSplash(AMDIMainFrame& frame);
    // 1 when the version utility was started (OK), else 0. `atStartup` is the flag.
    virtual int RunVersionCheckDialog(AMDIMainFrame& frame, int atStartup);
    virtual void RunVersionCheckCancelDialog(AMDIMainFrame& frame);
};

// The shell's own session dialogs: the default of the seam.
class ShellSessionDialogs : public SessionDialogs {
  public:
    int RunLoginDialog(AMDIMainFrame& frame) override;
    int RunChangePasswordDialog(AMDIMainFrame& frame, int mode) override;
    std::unique_ptr<vorla::win::Window> OpenOverrideDialog(AMDIMainFrame& frame) override;
    int RunStationIdDialog(AMDIMainFrame& frame, const std::string& library) override;
    void ShowSplash(AMDIMainFrame& frame) override;
    int RunVersionCheckDialog(AMDIMainFrame& frame, int atStartup) override;
    void RunVersionCheckCancelDialog(AMDIMainFrame& frame) override;
};

// The Customize sheet, the print-template package importer and the services history.
class CustomizeServices {
  public:
    virtual ~CustomizeServices() = default;
    // The sheet's modal result: 2 Cancel; 10, 11, 12, 13 after OK (tool bar, accelerators,
    // both, neither changed). `treeNames` empty: no main-tab page.
    virtual int RunConfigSheet(AMDIMainFrame& frame, const std::string& title, bool mainToolBars,
                               int mainTabResource, int mainTabCount,
                               const std::vector<std::string>& treeNames);
    // Imports one server package into the local folder; 1 on success, 0 when it cannot.
    virtual int ImportPackage(AMDIMainFrame& frame, const std::string& library,
                              const std::string& remotePackage, const std::string& remoteDirectory,
                              const std::string& localDirectory, const std::string& packageFile);
    // Shows the service history of the file (created empty first when asked and missing).
    virtual void ShowServicesHistory(AMDIMainFrame& frame, const std::string& historyFile, bool create);
};

// The shell's own Customize sheet, package importer and services history: the default
// of the seam.
class ShellCustomizeServices : public CustomizeServices {
  public:
    int RunConfigSheet(AMDIMainFrame& frame, const std::string& title, bool mainToolBars, int mainTabResource,
                       int mainTabCount, const std::vector<std::string>& treeNames) override;
    int ImportPackage(AMDIMainFrame& frame, const std::string& library, const std::string& remotePackage,
                      const std::string& remoteDirectory, const std::string& localDirectory,
                      const std::string& packageFile) override;
    void ShowServicesHistory(AMDIMainFrame& frame, const std::string& historyFile, bool create) override;
};

// Services of later subsystems: the print manager and print browser, the service
// dialog, the staff privileges, the print history and the transaction log window.
class LaterServices {
  public:
    virtual ~LaterServices() = default;
    // The print manager's print configuration (0 to 4); kept here while there is no
    // print manager.
    virtual int GetPrintPosition() const;
    virtual void SetPrintPosition(int position);
    // The hidden print-browser window; null when there is none.
    virtual std::unique_ptr<vorla::win::Window> CreatePrintBrowser(AMDIMainFrame& frame);
    // Opens the modeless service dialog (it posts 0x532 to the frame when it closes).
    virtual std::unique_ptr<vorla::win::Window> OpenServiceDialog(
        AMDIMainFrame& frame, const std::string& library, const std::string& adminLibrary,
        const std::string& definitionPath, const std::string& helpPath, const std::string& remoteDefinition,
        const std::string& remoteHelp, int flag);
    virtual void RunStaffPrivileges(AMDIMainFrame& frame, const std::string& library);
    virtual void RunPrintHistory(AMDIMainFrame& frame, const std::string& library);
    virtual void RunTransactionLog(AMDIMainFrame& frame);

  private:
    int printPosition_ = 0;
};

// The installed seams (never null: the defaults until others are set; the session
// dialogs and the Customize services default to the shell's own). Setting null puts the default back.
SessionDialogs& GetSessionDialogs();
void SetSessionDialogs(std::unique_ptr<SessionDialogs> dialogs);
CustomizeServices& GetCustomizeServices();
void SetCustomizeServices(std::unique_ptr<CustomizeServices> services);
LaterServices& GetLaterServices();
void SetLaterServices(std::unique_ptr<LaterServices> services);
// What the default LaterServices::OpenServiceDialog runs (the programs install the
// service dialog's factory at start; none: no dialog opens).
using ServiceDialogFactory = std::function<std::unique_ptr<vorla::win::Window>(
    AMDIMainFrame& frame, const std::string& library, const std::string& adminLibrary,
    const std::string& definitionPath, const std::string& helpPath, const std::string& remoteDefinition,
    const std::string& remoteHelp, int flag)>;
void SetServiceDialogFactory(ServiceDialogFactory factory);
