// The templates of the login, password, override, station-id and version-check dialogs,
// and the session dialogs the frame uses by default.
#include "platform/win/Template.h"
#include "shell/AMDIMainFrame.h"
#include "shell/LoginDialog.h"
#include "shell/OverrideDialog.h"
#include "shell/ShellSeams.h"
#include "shell/SplashWindow.h"
#include "shell/VersionCheckDialog.h"

namespace {

constexpr const char* kSessionTemplates = R"(
dialog 1015 PasswordControl 0 0 190 92 caption "Login" font "Tahoma" 8 sysmenu
  static 6052 "Username" 8 10 60 8
  edit 6066 "" 72 8 108 12 uppercase
  static 6049 "Password" 8 28 60 8
  edit 6020 "" 72 26 108 12 uppercase password
  check 6058 "Save" 72 44 108 10
  defbutton 1 "Ok" 20 68 48 14
  button 2 "Cancel" 72 68 48 14
  button 9 "Help" 124 68 48 14
end

dialog 1005 CheckPassword 0 0 200 96 nocaption dlgframe
  static 6045 "Message" 6 6 188 10
  listbox 6002 "" 6 20 188 70 vscroll nointegralheight
  defbutton 1 "Ok" 150 80 40 12 hidden
end

dialog 1004 ChangePassword 0 0 226 110 caption "Change Password" font "Tahoma" 8 sysmenu
  static 6054 "OldPassword" 8 10 104 8
  edit 6068 "" 116 8 102 12 uppercase password
  static 6050 "NewPassword1" 8 28 104 8
  edit 6067 "" 116 26 102 12 uppercase password
  static 6053 "NewPassword2" 8 46 104 8
  edit 6064 "" 116 44 102 12 uppercase password
  check 6059 "Save" 116 62 102 10
  defbutton 1 "Ok" 39 86 48 14
  button 2 "Cancel" 91 86 48 14
  button 9 "Help" 143 86 48 14
end

dialog 1014 Override 0 0 190 76 caption "Override Login" font "Tahoma" 8 sysmenu
  static 6051 "Username" 8 10 60 8
  edit 6065 "" 72 8 108 12 uppercase
  static 6048 "Password" 8 28 60 8
  edit 6063 "" 72 26 108 12 uppercase password
  defbutton 1 "Ok" 20 52 48 14
  button 2 "Cancel" 72 52 48 14
  button 9 "Help" 124 52 48 14
end

dialog 1027 SetStationID 0 0 200 76 caption "Station ID" font "Tahoma" 8 sysmenu
  static 6004 "OldStationID" 8 10 80 8
  edit 6106 "" 92 8 100 12 uppercase readonly notabstop
  static 6003 "NewStationID" 8 28 80 8
  edit 6000 "" 92 26 100 12 uppercase
  defbutton 1 "Ok" 26 52 48 14
  button 2 "Cancel" 78 52 48 14
  button 9 "Help" 130 52 48 14
end

dialog 4067 VersionCheck 0 0 300 264 caption "Version Check" font "Tahoma" 8 sysmenu
  static 7084 "FullType" 8 10 60 8
  edit 7085 "" 72 8 220 12 readonly notabstop
  static 7086 "Type" 8 28 60 8
  edit 7087 "" 72 26 80 12 lowercase
  button 7088 "ChangeType" 158 25 70 14
  check 7092 "RunAtStartup" 8 44 200 10
  static 7077 "FilesList" 8 60 200 8
  edit 7209 "" 8 70 284 70 readonly multiline vscroll autovscroll
  defbutton 7218 "OK" 8 146 52 14
  button 2 "Cancel" 64 146 52 14
  button 9 "Help" 120 146 52 14
  button 7211 "AdvanceOpen" 216 146 76 14
  static 7079 "AdvFilesList" 8 168 200 8
  listbox 7090 "" 8 178 284 60 border vscroll notify ownerdrawvariable hasstrings multiplesel
  button 7215 "Selective" 8 242 76 14
end

dialog 4069 VerCheckCancel 0 0 220 70 caption "Version Check" font "Tahoma" 8 sysmenu
  static 7082 "VerCheckCancelled" 8 8 204 24
  check 7083 "SkipShow" 8 36 204 10
  defbutton 2 "Close" 86 50 48 14
end
)";

}  // namespace

void EnsureSessionTemplates() {
    if (vorla::win::Templates().Find(LoginDialog::kTemplate) == nullptr)
        vorla::win::Templates().AddSource("session", kSessionTemplates);
}

// --- The session dialogs the frame uses --------------------------------------------------------


int ShellSessionDialogs::RunLoginDialog(AMDIMainFrame& frame) {
    return ::RunLoginDialog(&frame);
}

int ShellSessionDialogs::RunChangePasswordDialog(AMDIMainFrame& frame, int mode) {
    return ::RunChangePasswordDialog(&frame, mode);
}

std::unique_ptr<vorla::win::Window> ShellSessionDialogs::OpenOverrideDialog(AMDIMainFrame&) {
    auto dialog = std::make_unique<OverrideDialog>(nullptr);
    if (!dialog->CreateModeless())
        return nullptr;
    return dialog;
}

int ShellSessionDialogs::RunStationIdDialog(AMDIMainFrame& frame, const std::string& library) {
    return ::RunStationIdDialog(&frame, library);
}

void ShellSessionDialogs::ShowSplash(AMDIMainFrame& frame) {
    ShowSplashWindow(&frame);
}

int ShellSessionDialogs::RunVersionCheckDialog(AMDIMainFrame& frame, int atStartup) {
    VersionCheckDialog dialog(&frame, atStartup);
    return dialog.DoModal() == vorla::win::cmd::Ok ? 1 : 0;
}

void ShellSessionDialogs::RunVersionCheckCancelDialog(AMDIMainFrame& frame) {
    VerCheckCancelDialog dialog(&frame);
    dialog.DoModal();
}
