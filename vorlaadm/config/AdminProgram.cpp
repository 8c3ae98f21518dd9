// What the administration client registers after the common start.
#include "platform/win/Frames.h"
#include "vorlaadm/config/AdminApp.h"
#include "vorlaadm/config/AdminMainFrame.h"
#include "vorlaadm/config/AppConfig.h"
#include "vorlaadm/config/IniReport.h"
#include "vorlaadm/config/LibSheet.h"
#include "vorlaadm/config/MailOptions.h"
#include "vorlaadm/config/ProfileConfig.h"
#include "vorlaadm/config/PrintConfig.h"

namespace vorla::admin {

// Ties six menu commands to the functions that run their dialogs. The frame keeps a dialog command
// disabled until it is registered, so a new dialog needs its line here. The lambdas capture
// nothing and may outlive this call; the profile and e-mail dialogs receive the frame, the other
// four a null pointer.
void RegisterAdminProgram() {
    RegisterAdminTemplates();
    RegisterAdminFrameMenu();
    RegisterAdminDialog(admincmd::PrintConfiguration, [](CMainFrame&) { RunPrintConfig(nullptr); });
    RegisterAdminDialog(admincmd::ApplicationConfiguration, [](CMainFrame&) { RunAppConfig(nullptr); });
    RegisterAdminDialog(admincmd::IniReport, [](CMainFrame&) { RunReport(nullptr); });
    RegisterAdminDialog(admincmd::LibrarySheet, [](CMainFrame&) { RunLibSheet(nullptr); });
    RegisterAdminDialog(admincmd::ProfileManager, [](CMainFrame& frame) { RunProfileConfig(&frame); });
    RegisterAdminDialog(admincmd::EmailSettings, [](CMainFrame& frame) { RunMailOptions(&frame); });
}

}  // namespace vorla::admin
