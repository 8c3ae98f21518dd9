// The start-up road, the session start with its login, the check of a stored login,
// the version check at start-up and the commands that change the login afterwards.
#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <set>

#include "core/BusyIndicator.h"
#include "core/ClientEnvironment.h"
#include "core/ClientSettings.h"
#include "core/ClientUtilities.h"
#include "core/Kerberos.h"
#include "core/LanguageList.h"
#include "core/ServerConnection.h"
#include "core/ServiceRouter.h"
#include "core/SessionValues.h"
#include "core/TextTable.h"
#include "platform/fs/Files.h"
#include "platform/win/FormsSupport.h"
#include "platform/win/MaximizeLock.h"
#include "requests/SessionServices.h"
#include "requests/ShellServices.h"
#include "shell/AMDIMainFrame.h"
#include "shell/MenuResources.h"
#include "shell/ShellSeams.h"
#include "shell/VersionCheckDialog.h"

namespace win = vorla::win;
using vorla::requests::RequestResult;

namespace {

constexpr const char* kNoLogin = "NONE";
constexpr std::size_t kMaxNameInList = 259;

std::string Setting(std::string_view section, std::string_view key, std::string_view fallback, int length,
                    int exact) {
    std::string value;
    if (ReadCommonSetting(section, key, fallback, value, 256, length, exact) == 0)
        value = std::string(fallback);
    return value;
}

// The libraries to ask about a stored login: library.ini in file order, one per distinct
// server (the first library seen for a server speaks for it), at most 100.
constexpr std::size_t kMaxLoginServers = 100;

std::vector<std::string> LoginCheckLibraries() {
    std::vector<std::string> libraries;
    vorla::ServiceRouter* router = vorla::GetServiceRouter();
    if (!router)
        return libraries;
    std::set<std::string> servers;
    for (const vorla::LibraryEntry& entry : router->Libraries()) {
        if (libraries.size() == kMaxLoginServers)
            break;
        if (servers.insert(entry.host + ":" + entry.port).second)
            libraries.push_back(entry.code);
    }
    return libraries;
}

std::string Trim(std::string text) {
    auto notBlank = [](unsigned char c) { return !std::isspace(c); };
    text.erase(text.begin(), std::find_if(text.begin(), text.end(), notBlank));
    text.erase(std::find_if(text.rbegin(), text.rend(), notBlank).base(), text.end());
    return text;
}

bool IsToday(std::time_t then) {
    std::time_t now = std::time(nullptr);
    std::tm a{}, b{};
    localtime_r(&then, &a);
    localtime_r(&now, &b);
    return a.tm_year == b.tm_year && a.tm_mon == b.tm_mon && a.tm_mday == b.tm_mday;
}

}  // namespace

// Checks the stored login with every server of library.ini. A server that accepts it
// keeps it; the checks go on so that every server's notices are shown, and stop only
// when a server asks for a new password (now or soon).
void VerifyStoredLogin(AMDIMainFrame& frame) {
    bool found = false;
    for (const std::string& library : LoginCheckLibraries()) {
        RequestResult result;
        auto& request = vorla::requests::C0111Request::Instance();
        request.Execute(result, library, library, "", "", "");
        // Only status 0 accepts a login; a refusal with a message is still a refusal,
        // and its record says nothing about the password.
        if (result.status != 0) {
            if (!result.extraText.empty())
                vorla::ShowServerMessage(&frame, result);
            continue;
        }
        found = true;
        const std::string state = request.GetRecord().reservedFlag;
        if (state == "Y") {
            vorla::ShowMessage(&frame, "MustChangePW", "");
            GetSessionDialogs().RunChangePasswordDialog(frame, 1);
            break;
        }
        if (state == "A") {
            vorla::ShowMessage(&frame, "ChangePasswordAlert", "");
            break;
        }
        if (!result.extraText.empty())
            vorla::ShowServerMessage(&frame, result);
    }
    if (!found)
        SetStaffLogin(kNoLogin, kNoLogin);
}

int AMDIMainFrame::RunStartupRoad() {
    if (OnCreate() < 0)
        return -1;
    if (CheckVersionAtStartup() != 0) {
        // The version utility has taken over and restarts the client when done.
        DestroyNow();
        return 0;
    }
    {
        // Until the start-up's own downloads are done, other programs are told the
        // client is busy and ask again (a server wait lets their requests in): else a
        // program asking whether the client is ready could be told yes between the
        // library's tables and the files fetched after them.
        BusyScope busy(*this);
        const int session = StartSession();
        if (session < 0)
            return -1;
        CreateHiddenPrintBrowser();
        if (!CreateClientBars())
            return -1;
        if (session == 1) {
            vorla::ServiceRouter* router = vorla::GetServiceRouter();
            if (router && !router->PerLibraryCodes().empty())
                SelectLibrary(router->PerLibraryCodes().front());
        }
        if (!CheckStartupMode())
            return -1;
        ReloadServicesMenu();
        ImportPrintTemplates();
        OnStartupFinished();
    }
    AutoStartPrintDaemon();
    const std::string library = GetCurrentLibrary();
    SendToDescendants(win::msg::LibraryChanged, reinterpret_cast<win::WParam>(library.c_str()), 0);
    // The buttons show what their commands can do from the first look on.
    UpdateCommandStates();
    return 0;
}

int AMDIMainFrame::StartSession() {
    if (vorla::GetEncryptionMode() == 3)
        vorla::ProcessKerberos().KerberosInit();
    if (!LogIn()) {
        DestroyNow();
        return -1;
    }
    // The frame's caption buttons are settled before the frame is first shown (the
    // language's first build shows it): a window manager takes the window with the
    // buttons it keeps, and no style changes on the mapped frame during the start.
    alwaysMaximized_ = Setting("Main", "AlwaysMaximized", "Y", 1, 1) == "Y";
    if (alwaysMaximized_ && win::HasMinimizeBox(*this))
        win::SetMinimizeBox(*this, false);
    // The window manager offers no restore, move or size for a frame that ignores them.
    if (alwaysMaximized_)
        win::SetMaximizeLock(*this, true);
    Send(win::msg::LanguageChanged, 0,
         static_cast<win::LParam>(GetLanguageList() ? GetLanguageList()->GetDirection(0) : 'L'));
    // Maximised before it is first mapped, so the window manager takes it at its size.
    if (showMaximizedAtStart_)
        win::Maximize(*this, true);
    Show(true);
    neverClose_ = Setting("Main", "NeverClose", "N", 1, 1) == "Y";
    if (Setting("Main", "ActivateSplashWindow", "Y", 1, 1) == "Y")
        GetSessionDialogs().ShowSplash(*this);
    return Setting("Main", "DataBaseAutoSelect", "Y", 1, 1) == "N" ? 0 : 1;
}

int AMDIMainFrame::LogIn() {
    if (!GetStaffUser().empty() && !GetStaffPassword().empty())
        return 1;
    const bool kerberos = vorla::GetEncryptionMode() == 3;
    if (kerberos) {
        vorla::LoadKerberosLogin();
        if (!GetStaffUser().empty() && !GetStaffPassword().empty())
            return 1;
    } else {
        vorla::LoadStoredLogin();
        if (!GetStaffUser().empty() && !GetStaffPassword().empty()) {
            VerifyStoredLogin(*this);
            return 1;
        }
    }
    Show(false);
    if (GetSessionDialogs().RunLoginDialog(*this) == 1)
        return 1;
    SetStaffLogin(kNoLogin, kNoLogin);
    return vorla::ShowMessage(this, kerberos ? "NoKerberosLogin" : "NoVorlaLogin", "") == 1 ? 1 : 0;
}

// --- Version check -----------------------------------------------------------------------------

std::string AMDIMainFrame::UpgradeNeedsPath() {
    std::string path;
    MakeProfileCommonPath(path, {"files", "RolvNeed.txt"});
    return path;
}

std::string LocalVersionPart(const std::string& serverPath, const std::string& versionType) {
    std::string marker = "/version/";
    if (!versionType.empty()) {
        marker = "/" + versionType + "/";
        std::transform(marker.begin(), marker.end(), marker.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    }
    std::string lower = serverPath;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    auto at = lower.find(marker);
    if (at == std::string::npos)
        return std::string();
    std::string part = serverPath.substr(at + marker.size());
    if (part.empty() || part.front() == '/' || part.back() == '/')
        return std::string();
    std::size_t start = 0;
    while (start <= part.size()) {
        std::size_t end = part.find('/', start);
        if (end == std::string::npos)
            end = part.size();
        std::string piece = part.substr(start, end - start);
        if (piece.empty() || piece == "." || piece == ".." || piece.find('\\') != std::string::npos ||
            piece.find(':') != std::string::npos)
            return std::string();
        for (unsigned char c : piece) {
            if (c < 0x20 || c == 0x7F)
                return std::string();
        }
        start = end + 1;
    }
    return part;
}

int IsNameInList(const std::string& name, const std::vector<std::string>& list) {
    const std::string wanted = name.substr(0, kMaxNameInList);
    for (const std::string& line : list) {
        if (line.substr(0, kMaxNameInList) == wanted)
            return 1;
    }
    return 0;
}

int AMDIMainFrame::CheckVersionAtStartup() {
    std::string profile = GetProfileName();
    std::transform(profile.begin(), profile.end(), profile.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (profile != "default")
        return 0;
    const std::string run = Setting("VersionControl", "RunAtStartup", "N", 1, 1);
    if (run == "N" || run == "n")
        return 0;
    if (!IsVersionCheckDue() || !CheckServerVersions())
        return 0;
    if (vorla::ShowMessage(this, "VersionCheckFilesExist", "") == 1)
        return GetSessionDialogs().RunVersionCheckDialog(*this, 1) == 1 ? 1 : 0;
    WriteUpgradeNeeds();
    GetSessionDialogs().RunVersionCheckCancelDialog(*this);
    return 0;
}

int AMDIMainFrame::IsVersionCheckDue() {
    std::string last;
    ReadCommonGuiSysSetting("VersionControl", "LastUpdate", "", last, 32, 1, 0);
    if (last.empty())
        return 1;
    return IsToday(static_cast<std::time_t>(std::atoll(last.c_str()))) ? 0 : 1;
}

int AMDIMainFrame::CheckServerVersions() {
    const std::string library = Setting("VersionControl", "Library", "LIB01", 5, 1);
    std::string type;
    if (ReadCommonSetting("VersionControl", "Type", "", type, 256, 1, 0) == 0)
        type.clear();
    RequestResult result;
    auto& request = vorla::requests::C0112Request::Instance();
    request.Execute(result, library, type);
    if (result.status != 0)
        return 0;
    dueFiles_.clear();
    const auto& record = request.GetRecord();
    for (int i = 0; i < record.ListedFiles(); ++i) {
        const auto& file = record.files[static_cast<std::size_t>(i)];
        // A server path that would leave the installation is never looked at.
        std::string local, stamp, display;
        if (!VersionCheckDialog::CompareFile(type, file.serverPath, local, stamp, display))
            continue;
        if (stamp < file.versionStamp.substr(0, 12))
            dueFiles_.push_back(local);
    }
    const bool show = !dueFiles_.empty() && ShouldShowVersionCheck(type);
    SaveLastVersionCheck();
    if (!show)
        return 0;
    return WriteUpgradeNeeds();
}

int AMDIMainFrame::ShouldShowVersionCheck(const std::string& type) {
    std::string last;
    ReadCommonGuiSysSetting("VersionControl", "LastUpdate", "", last, 32, 1, 0);
    if (!last.empty() && IsToday(static_cast<std::time_t>(std::atoll(last.c_str()))))
        return 0;
    std::string skip;
    ReadCommonGuiSysSetting("VersionControl", "SkipShowAtStartup", "", skip, 4, 1, 0);
    if (skip == "N" || skip == "n")
        return 1;
    return UpgradeListChanged(type);
}

int AMDIMainFrame::UpgradeListChanged(const std::string&) {
    auto lines = vorla::platform::ReadTextLines(UpgradeNeedsPath());
    std::vector<std::string> listed;
    if (lines) {
        for (const std::string& line : *lines) {
            std::string trimmed = Trim(line);
            if (!trimmed.empty())
                listed.push_back(trimmed);
        }
    }
    if (listed.empty())
        return 1;
    for (const std::string& file : dueFiles_) {
        if (!IsNameInList(file, listed))
            return 1;
    }
    return 0;
}

int AMDIMainFrame::WriteUpgradeNeeds() {
    const std::string path = UpgradeNeedsPath();
    if (!path.empty()) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        for (const std::string& file : dueFiles_) out << file << '\n';
    }
    return dueFiles_.empty() ? 0 : 1;
}

void AMDIMainFrame::SaveLastVersionCheck() {
    WriteCommonGuiSysSetting("VersionControl", "LastUpdate",
                             std::to_string(static_cast<long>(std::time(nullptr))));
}

void AMDIMainFrame::OnVersionCheck() {
    SaveLastVersionCheck();
    GetSessionDialogs().RunVersionCheckDialog(*this, 0);
}

void AMDIMainFrame::OnUpdateVersionCheck(win::CommandState& state) {
    std::string profile = GetProfileName();
    std::transform(profile.begin(), profile.end(), profile.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    state.Enable(profile == "default");
}

// --- Login commands ------------------------------------------------------------------------------

void AMDIMainFrame::OnPasswordCommand() {
    ChangePassword();
}

void AMDIMainFrame::ChangePassword() {
    if (GetOverrideFlag()) {
        vorla::ShowMessage(this, "PasswordChangeOnOverride", "");
        return;
    }
    GetSessionDialogs().RunLoginDialog(*this);
}

void AMDIMainFrame::OnChangePasswordCommand() {
    if (GetCurrentLibrary().empty() || vorla::IsKerberosEncryption())
        return;
    if (GetOverrideFlag()) {
        vorla::ShowMessage(this, "PasswordChangeOnOverride", "");
        return;
    }
    GetSessionDialogs().RunChangePasswordDialog(*this, 0);
}

void AMDIMainFrame::OnOverridePassword() {
    if (GetCurrentLibrary().empty() || vorla::GetEncryptionMode() == 3)
        return;
    if (overrideDialog_ && overrideDialog_->IsWindow())
        return;
    overrideDialog_ = GetSessionDialogs().OpenOverrideDialog(*this);
    if (overrideDialog_ && overrideDialog_->IsWindow())
        overrideDialog_->Show(true);
}

win::LResult AMDIMainFrame::OnOverrideDialogClosed(win::WParam, win::LParam) {
    overrideDialog_.reset();
    return 0;
}

void AMDIMainFrame::OnPasswordPrivileges() {
    if (programKind_ == kProgramAdministration)
        return;
    const std::string library = GetCurrentLibrary();
    if (!library.empty())
        GetLaterServices().RunStaffPrivileges(*this, library);
}

// As the status bar's user menu: with a current library, and never in the administration client.
void AMDIMainFrame::OnUpdatePasswordPrivileges(win::CommandState& state) {
    state.Enable(programKind_ != kProgramAdministration && !GetCurrentLibrary().empty());
}

void AMDIMainFrame::OnSetStationId() {
    if (programKind_ == kProgramAdministration)
        return;
    const std::string library = GetCurrentLibrary();
    if (!library.empty())
        GetSessionDialogs().RunStationIdDialog(*this, library);
}
