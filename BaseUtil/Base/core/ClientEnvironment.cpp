#include "core/ClientEnvironment.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "core/ClientSettings.h"
#include "core/DigitField.h"
#include "core/Kerberos.h"
#include "core/MessageScrambler.h"
#include "core/ScramblerSetting.h"
#include "core/ProgramKinds.h"
#include "platform/fs/Files.h"
#include "platform/fs/TempFile.h"
#include "platform/profile/IniFile.h"
#include "platform/win/MessageBox.h"

namespace vorla {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kProfileLineMax = 499;
constexpr std::size_t kProfileNameColumns = 40;
constexpr std::size_t kStoredFileMax = 100;

EnvironmentPrompts g_prompts;

void ShowProfileMessage(const std::string& text) {
    if (g_prompts.showMessage) {
        g_prompts.showMessage(text, kProfileCaption);
        return;
    }
    win::MessageBox(nullptr, text, kProfileCaption, win::mb::Ok);
}

bool EqualNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

std::string TrimRight(std::string text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.pop_back();
    return text;
}

std::string ParentOf(const std::string& path, int levels) {
    fs::path p(path);
    for (int i = 0; i < levels && p.has_relative_path(); ++i) p = p.parent_path();
    return p.string();
}

std::string ProfileTablePath() {
    return ::vorla::platform::ResolvePath(GetInstallRoot() + "/vorlacom/tab/profile.dat");
}

std::string ProfileCommonFile(const char* name) {
    std::string path;
    if (!MakeProfileCommonPath(path, {"tab", name}))
        return std::string();
    return path;
}

// Up to the first 100 bytes of a stored file; empty when it cannot be read.
std::string ReadStoredFile(const std::string& path) {
    if (path.empty())
        return std::string();
    std::ifstream in(path, std::ios::binary);
    std::string bytes(kStoredFileMax, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

// One stored text: three digits of length, then the scrambled bytes. The
// scrambler is read from the settings once for all the texts of a file.
bool TakeStoredText(const MessageScrambler& scrambler, const std::string& bytes, std::size_t& pos,
                    std::string& text) {
    if (bytes.size() < pos + 3)
        return false;
    std::size_t length = 0;
    if (!ReadDigits(std::string_view(bytes).substr(pos, 3), length))
        return false;
    pos += 3;
    if (bytes.size() < pos + length)
        return false;
    if (scrambler.UnscrambleText(std::string_view(bytes).substr(pos, length), text) !=
        MessageScrambler::kOk) {
        return false;
    }
    pos += length;
    return true;
}

bool AppendStoredText(const MessageScrambler& scrambler, std::string& bytes, const std::string& text) {
    std::string scrambled;
    if (scrambler.ScrambleText(text, scrambled) != MessageScrambler::kOk || scrambled.size() > 999) {
        return false;
    }
    char length[8];
    std::snprintf(length, sizeof length, "%03zu", scrambled.size());
    bytes += length;
    bytes += scrambled;
    return true;
}

std::string UserName() {
    for (const char* variable : {"USER", "LOGNAME"}) {
        if (const char* name = std::getenv(variable); name && *name)
            return std::string(name).substr(0, kMaxProfileName);
    }
    return std::string();
}

}  // namespace

void SetEnvironmentPrompts(EnvironmentPrompts prompts) {
    g_prompts = std::move(prompts);
}

int InitClientEnvironment(int programKind, std::string& executablePath) {
    SetProgramKind(programKind);
    auto cut = executablePath.find_last_of("/\\");
    if (cut != std::string::npos) {
        executablePath.resize(cut);
        std::error_code ec;
        fs::current_path(::vorla::platform::NativePath(executablePath.empty() ? "/" : executablePath), ec);
    }
    std::error_code ec;
    std::string working = fs::current_path(ec).string();
    SetWorkingDirectory(working);
    SetInstallRoot(ParentOf(working, 2));

    // One login serves the suite: take over the one of a client that runs.
    for (int kind = kProgramAcquisitions; kind <= kProgramAdministration; ++kind) {
        if (kind == programKind)
            continue;
        std::string answer;
        if (SendToClient(kind, kRequestGiveLogin, &answer) != kClientOk)
            continue;
        SetProfileDirectory("");
        SetProfileName("");
        SetStaffLogin("", "");
        auto first = answer.find('/');
        if (first == std::string::npos || first == 0)
            continue;
        if (!SetProfileName(answer.substr(0, first)))
            continue;
        auto second = answer.find('/', first + 1);
        if (second == std::string::npos || second == first + 1)
            continue;
        if (!SetStaffUser(answer.substr(first + 1, second - first - 1)))
            continue;
        std::string password = answer.substr(second + 1);
        if (!password.empty() && SetStaffPassword(password))
            break;
    }

    if (GetProfileName().empty()) {
        SetProfileName(::vorla::platform::ReadProfileString("win.ini", "Vorla", "Profile", "", kMaxProfileName + 1));
    }
    if (!SelectProfile())
        return 0;

    std::string version;
    ReadCommonSetting("Main", "Version", "??.?", version, kMaxClientVersion + 1, 1, 0);
    SetClientVersion(version);
    std::rand();
    return 1;
}

int SelectProfile() {
    if (!::vorla::platform::FileExists(ProfileTablePath()))
        SetProfileName("default");
    if (!GetProfileName().empty())
        LoadProfile();
    while (GetProfileDirectory().empty()) {
        std::string name = GetProfileName();
        if (name.empty())
            name = UserName();
        if (!g_prompts.askProfile ||
            !g_prompts.askProfile("ProfileControl", "Please enter your profile:", name, kMaxProfileName)) {
            return 0;
        }
        SetProfileName(name.substr(0, kMaxProfileName));
        LoadProfile();
    }
    return 1;
}

void LoadProfile() {
    const std::string wanted = GetProfileName();
    if (EqualNoCase(wanted, "default")) {
        SetProfileName("default");
        SetProfileDirectory(GetInstallRoot());
        return;
    }
    SetProfileDirectory("");
    auto lines = ::vorla::platform::ReadTextLines(ProfileTablePath());
    if (!lines)
        return;

    std::string padded = wanted;
    padded.resize(std::max(padded.size(), kProfileNameColumns), ' ');
    const std::string* found = nullptr;
    std::string line;
    for (const auto& raw : *lines) {
        line = TrimRight(raw.substr(0, kProfileLineMax));
        if (line.size() < kProfileNameColumns + 1 || line[0] == '!')
            continue;
        if (EqualNoCase(std::string_view(line).substr(0, kProfileNameColumns),
                        std::string_view(padded).substr(0, kProfileNameColumns))) {
            found = &line;
            break;
        }
    }
    if (!found) {
        ShowProfileMessage("Profile " + wanted + " does not exist.");
        return;
    }
    std::string name = TrimRight(line.substr(0, kProfileNameColumns));
    std::string directory = line.size() > kProfileNameColumns + 1 ? line.substr(kProfileNameColumns + 1) : "";
    directory = ::vorla::platform::NativePath(directory);
    SetProfileName(name);

    bool created = false;
    if (!::vorla::platform::DirectoryExists(directory)) {
        created = CreateDirectoryChain(directory) != 0;
        // A profile folder made here holds a stored login: it is its owner's alone.
        if (created) {
            std::error_code ec;
            fs::permissions(directory, fs::perms::owner_all, fs::perm_options::replace, ec);
        }
    }
    if (!::vorla::platform::DirectoryExists(directory) || !SetProfileDirectory(directory)) {
        ShowProfileMessage("Path " + directory + " for profile " + name + " does not exist.");
        SetProfileDirectory("");
        return;
    }
    RefreshHtmlPrintCopy();
}

bool SaveProfileEntry(const std::string& name, const std::string& directory) {
    if (name.empty() || name.size() > kMaxProfileName || EqualNoCase(name, "default") ||
        kProfileNameColumns + 1 + directory.size() > kProfileLineMax)
        return false;
    std::string line = name;
    line.resize(kProfileNameColumns, ' ');
    line += ' ' + directory;
    std::vector<std::string> lines;
    if (auto existing = ::vorla::platform::ReadTextLines(ProfileTablePath()))
        lines = std::move(*existing);
    bool replaced = false;
    for (auto& old : lines) {
        if (old.size() > kProfileNameColumns && old[0] != '!' &&
            EqualNoCase(TrimRight(old.substr(0, kProfileNameColumns)), name)) {
            old = line;
            replaced = true;
            break;
        }
    }
    if (!replaced)
        lines.push_back(line);
    return ::vorla::platform::WriteTextLines(ProfileTablePath(), lines);
}

void SetDefaultEnvironment() {
    std::error_code ec;
    std::string working = fs::current_path(ec).string();
    SetWorkingDirectory(working);
    SetInstallRoot(ParentOf(working, 2));
    SetProfileDirectory(GetInstallRoot());
    SetProfileName("default");
}

int IsCurrentProfile(const std::string& name) {
    return GetProfileName() == name ? 1 : 0;
}

void LoadKerberosLogin() {
    SetStaffLogin("", "");
    SetOverrideFlag(false);
    Kerberos& kerberos = ProcessKerberos();
    if (!kerberos.HasValidKerberosTicket())
        return;
    std::string user = kerberos.GetKerberosUserName();
    // A name longer than a staff login holds cannot log in: no login then.
    if (!SetStaffLogin(user, user))
        SetStaffLogin("", "");
}

void LoadStoredLogin() {
    SetStaffLogin("", "");
    SetOverrideFlag(false);
    std::string bytes = ReadStoredFile(StoredLoginPath());
    std::size_t pos = 0;
    std::string user, password;
    const MessageScrambler scrambler = ConfiguredScrambler();
    if (!TakeStoredText(scrambler, bytes, pos, user) || !TakeStoredText(scrambler, bytes, pos, password))
        return;
    // Texts over the limits of a login are not taken: the login dialog asks instead.
    if (!SetStaffLogin(user, password))
        SetStaffLogin("", "");
}

void SaveStoredLogin() {
    std::string path = StoredLoginPath();
    if (path.empty())
        return;
    std::string bytes;
    const MessageScrambler scrambler = ConfiguredScrambler();
    if (!AppendStoredText(scrambler, bytes, GetStaffUser()) ||
        !AppendStoredText(scrambler, bytes, GetStaffPassword()))
        return;
    ::vorla::platform::WritePrivateFile(path, bytes);
}

void LoadStationId() {
    SetStationId("");
    std::string bytes = ReadStoredFile(StationIdPath());
    std::size_t pos = 0;
    std::string stationId;
    if (!TakeStoredText(ConfiguredScrambler(), bytes, pos, stationId))
        return;
    SetStationId(stationId);
}

bool SaveStationId() {
    std::string path = StationIdPath();
    if (path.empty())
        return true;  // no installation folder to keep it in: nothing to save
    if (GetStationId().empty())
        return ::vorla::platform::RemoveFile(path) || !::vorla::platform::FileExists(path);
    std::string bytes;
    if (!AppendStoredText(ConfiguredScrambler(), bytes, GetStationId()))
        return false;
    return ::vorla::platform::WritePrivateFile(path, bytes);
}

bool ReadNewPrintType() {
    std::string value;
    ReadCommonSetting("Print", "NewPrintType", "Y", value, 255, 1, 1);
    return !(value == "N" || value == "n");
}

int RefreshHtmlPrintCopy() {
    if (!ReadNewPrintType())
        return 1;
    std::string installedProgram = ::vorla::platform::ResolvePath(GetInstallRoot() + "/vorlacom/bin/htmlprint");
    std::string installedIni = ::vorla::platform::ResolvePath(GetInstallRoot() + "/vorlacom/bin/htmlprint.ini");
    if (!::vorla::platform::FileExists(installedProgram) || !::vorla::platform::FileExists(installedIni)) {
        ShowProfileMessage("HTML Print utility is missing.");
        return 1;
    }
    // The program itself runs from the installation; only its settings are
    // the profile's own, since they hold the user's choices.
    std::string profileIni;
    if (!MakeProfileCommonPath(profileIni, {"bin", "htmlprint.ini"}))
        return 1;
    profileIni = ::vorla::platform::ResolvePath(profileIni);
    std::error_code ec;
    if (!::vorla::platform::FileExists(profileIni))
        fs::copy_file(installedIni, profileIni, ec);
    fs::permissions(profileIni, fs::perms::owner_write, fs::perm_options::add, ec);
    return 1;
}

std::string StoredLoginPath() {
    return ProfileCommonFile("password.dat");
}
std::string StationIdPath() {
    return ProfileCommonFile("stationid.dat");
}

}  // namespace vorla
