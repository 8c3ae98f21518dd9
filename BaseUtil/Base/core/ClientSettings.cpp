#include "core/ClientSettings.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "platform/fs/Files.h"
#include "platform/fs/TempFile.h"
#include "platform/profile/IniFile.h"

namespace {

constexpr char kCommonDirectory[] = "vorlacom";
constexpr char kCommonIni[] = "vorlacom.ini";
constexpr char kGuiSysIni[] = "GuiSys.ini";

bool IsProfileKind(int pathKind) { return pathKind == kPathProfileProgram || pathKind == kPathProfileCommon; }

// Builds root + parts for `kind`; creates the folders on the way when asked.
bool BuildPath(int kind, int pathKind, std::string& buffer, PathParts parts, bool create) {
    std::string path;
    if (pathKind >= kPathProfileProgram && pathKind <= kPathCommon) {
        const std::string& base = IsProfileKind(pathKind) ? GetProfileDirectory() : GetInstallRoot();
        // Without a profile (or root) there is no root to build on: writing
        // "/<program>" would land at the top of the file system.
        if (base.empty()) {
            buffer.clear();
            return true;
        }
        const bool programSide = pathKind == kPathProfileProgram || pathKind == kPathProgram;
        path = vorla::platform::NativePath(base);
        if (path.empty() || path.back() != vorla::platform::kPathSeparator) path += vorla::platform::kPathSeparator;
        path += programSide ? GetProgramDirectory(kind) : std::string(kCommonDirectory);
    } else {
        path = buffer;
    }
    // The whole path first, so that an over-long one creates nothing.
    std::string full = path;
    for (std::string_view part : parts) {
        full += vorla::platform::kPathSeparator;
        full += vorla::platform::NativePath(part);
    }
    if (full.size() > kMaxBuiltPath) {
        buffer.clear();
        return false;
    }
    for (std::string_view part : parts) {
        if (create && !path.empty() && !vorla::platform::PathExists(path)) vorla::platform::CreateDirectory(path);
        path += vorla::platform::kPathSeparator;
        path += vorla::platform::NativePath(part);
    }
    buffer = std::move(path);
    return true;
}

bool IsFound(const std::string& value, int length, int exact) {
    const size_t n = value.size();
    return exact ? n == static_cast<size_t>(length) : (length <= 0 || n >= static_cast<size_t>(length));
}

// Places 1-4 are the settings files, 5-8 the GuiSys.ini files in the same
// four folders; each family is read and written the same way from its first
// place (profile program, profile common, program, common).
constexpr int kFirstIniPlace = 1;
constexpr int kFirstGuiSysPlace = 5;

int ReadPlaceValue(int firstPlace, int place, std::string_view section, std::string_view key,
                   std::string& destination, int size, int length, int exact) {
    destination.clear();
    if (place < firstPlace || place > firstPlace + 3) return 0;
    const std::string file = SettingsFilePath(place);
    if (file.empty()) return 0;
    destination = vorla::platform::ReadProfileString(file, section, key, "", size);
    return IsFound(destination, length, exact) ? 1 : 0;
}

int ReadFromPlaces(int firstPlace, std::initializer_list<int> places, std::string_view section, std::string_view key,
                   std::string_view defaultValue, std::string& destination, int size, int length, int exact) {
    for (int place : places) {
        if (ReadPlaceValue(firstPlace, place, section, key, destination, size, length, exact)) return place;
    }
    destination.assign(defaultValue.substr(0, size > 0 ? static_cast<size_t>(size - 1) : 0));
    return 0;
}

int WriteToPlace(int place, std::string_view section, std::string_view key, std::string_view value) {
    const std::string file = SettingsFilePath(place);
    if (file.empty()) return 0;
    return vorla::platform::WriteProfileString(file, section, key, value) ? 1 : 0;
}

// The common profile place when the family's readers find the key on the
// common side, otherwise the program profile place.
int WriteWhereFound(int firstPlace, std::string_view section, std::string_view key, std::string_view value) {
    std::string probe;
    const int place = firstPlace == kFirstGuiSysPlace ? ReadGuiSysSetting(section, key, "", probe, 1000, 1, 0)
                                                      : ReadSetting(section, key, "", probe, 1000, 1, 0);
    const bool commonSide = place == firstPlace + 1 || place == firstPlace + 3;
    return WriteToPlace(commonSide ? firstPlace + 1 : firstPlace, section, key, value);
}

int WriteToTarget(int firstPlace, std::string_view section, std::string_view key, std::string_view value,
                  int target) {
    if (target == 0) return WriteWhereFound(firstPlace, section, key, value);
    return WriteToPlace(target == firstPlace + 1 ? firstPlace + 1 : firstPlace, section, key, value);
}

}  // namespace

std::string GetProgramDirectory(int kind) {
    switch (kind) {
        case kProgramAcquisitions: return "murek";
        case kProgramCataloguing: return "catalog";
        case kProgramCirculation: return "pelvo";
        case kProgramInterlibraryLoan: return "norrel";
        case kProgramAdministration: return "vorlaadm";
        default: return kCommonDirectory;
    }
}

std::string GetProgramIniName(int kind) {
    switch (kind) {
        case kProgramAcquisitions: return "murek.ini";
        case kProgramCataloguing: return "catalog.ini";
        case kProgramCirculation: return "pelvo.ini";
        case kProgramInterlibraryLoan: return "norrel.ini";
        case kProgramAdministration: return "vorlaadm.ini";
        default: return kCommonIni;
    }
}

std::string GetProgramExecutable(int kind) {
    switch (kind) {
        case kProgramAcquisitions: return "murek/bin/murek";
        case kProgramCataloguing: return "catalog/bin/catalog";
        case kProgramCirculation: return "pelvo/bin/pelvo";
        case kProgramInterlibraryLoan: return "norrel/bin/norrel";
        case kProgramPrintDaemon: return "vorlacom/bin/harvo";
        case kProgramAdministration: return "vorlaadm/bin/vorlaadm";
        default: return std::string();
    }
}

std::string GetProgramCode(int kind) {
    switch (kind) {
        case kProgramAcquisitions: return "MUREK";
        case kProgramCataloguing: return "CAT";
        case kProgramCirculation: return "PELVO";
        case kProgramInterlibraryLoan: return "NORREL";
        default: return "UTIL";
    }
}

bool MakeClientPath(int pathKind, std::string& buffer, PathParts parts) {
    return BuildPath(GetProgramKind(), pathKind, buffer, parts, true);
}
bool MakeProfileProgramPath(std::string& buffer, PathParts parts) {
    return MakeClientPath(kPathProfileProgram, buffer, parts);
}
bool MakeProfileCommonPath(std::string& buffer, PathParts parts) {
    return MakeClientPath(kPathProfileCommon, buffer, parts);
}
bool MakeProgramPath(std::string& buffer, PathParts parts) { return MakeClientPath(kPathProgram, buffer, parts); }
bool MakeCommonPath(std::string& buffer, PathParts parts) { return MakeClientPath(kPathCommon, buffer, parts); }

bool MakeClientPathFor(int kind, int pathKind, std::string& buffer, PathParts parts) {
    return BuildPath(kind, pathKind, buffer, parts, false);
}
bool MakeProfileProgramPathFor(int kind, std::string& buffer, PathParts parts) {
    return MakeClientPathFor(kind, kPathProfileProgram, buffer, parts);
}
bool MakeProgramPathFor(int kind, std::string& buffer, PathParts parts) {
    return MakeClientPathFor(kind, kPathProgram, buffer, parts);
}

std::string SettingsFilePath(int place) {
    if (place < 1 || place > 8) return std::string();
    const int pathKind = (place - 1) % 4 + 1;
    std::string directory;
    if (!MakeClientPath(pathKind, directory, {"tab", ""})) return std::string();
    std::string name;
    if (place >= 5) {
        name = kGuiSysIni;
    } else {
        name = (pathKind == kPathProfileProgram || pathKind == kPathProgram) ? GetProgramIniName(GetProgramKind())
                                                                              : std::string(kCommonIni);
    }
    // Without a profile the directory is empty and the bare name goes to the
    // platform's Windows directory.
    std::string path = directory + name;
    return path.size() > kMaxBuiltPath ? std::string() : path;
}

int ReadIniValue(int place, std::string_view section, std::string_view key, std::string& destination, int size,
                 int length, int exact) {
    return ReadPlaceValue(kFirstIniPlace, place, section, key, destination, size, length, exact);
}

int ReadGuiSysValue(int place, std::string_view section, std::string_view key, std::string& destination, int size,
                    int length, int exact) {
    return ReadPlaceValue(kFirstGuiSysPlace, place, section, key, destination, size, length, exact);
}

int ReadProgramSetting(std::string_view section, std::string_view key, std::string_view defaultValue,
                       std::string& destination, int size, int length, int exact) {
    return ReadFromPlaces(kFirstIniPlace, {1, 3}, section, key, defaultValue, destination, size, length, exact);
}
int ReadCommonSetting(std::string_view section, std::string_view key, std::string_view defaultValue,
                      std::string& destination, int size, int length, int exact) {
    return ReadFromPlaces(kFirstIniPlace, {2, 4}, section, key, defaultValue, destination, size, length, exact);
}
int ReadSetting(std::string_view section, std::string_view key, std::string_view defaultValue,
                std::string& destination, int size, int length, int exact) {
    return ReadFromPlaces(kFirstIniPlace, {1, 3, 2, 4}, section, key, defaultValue, destination, size, length, exact);
}
int ReadProgramGuiSysSetting(std::string_view section, std::string_view key, std::string_view defaultValue,
                             std::string& destination, int size, int length, int exact) {
    return ReadFromPlaces(kFirstGuiSysPlace, {5, 7}, section, key, defaultValue, destination, size, length, exact);
}
int ReadCommonGuiSysSetting(std::string_view section, std::string_view key, std::string_view defaultValue,
                            std::string& destination, int size, int length, int exact) {
    return ReadFromPlaces(kFirstGuiSysPlace, {6, 8}, section, key, defaultValue, destination, size, length, exact);
}
int ReadGuiSysSetting(std::string_view section, std::string_view key, std::string_view defaultValue,
                      std::string& destination, int size, int length, int exact) {
    return ReadFromPlaces(kFirstGuiSysPlace, {5, 7, 6, 8}, section, key, defaultValue, destination, size, length, exact);
}

int WriteProgramSetting(std::string_view section, std::string_view key, std::string_view value) {
    return WriteToPlace(1, section, key, value);
}
int WriteCommonSetting(std::string_view section, std::string_view key, std::string_view value) {
    return WriteToPlace(2, section, key, value);
}
int WriteSettingWhereFound(std::string_view section, std::string_view key, std::string_view value) {
    return WriteWhereFound(kFirstIniPlace, section, key, value);
}
int WriteSetting(std::string_view section, std::string_view key, std::string_view value, int target) {
    return WriteToTarget(kFirstIniPlace, section, key, value, target);
}
int WriteProgramGuiSysSetting(std::string_view section, std::string_view key, std::string_view value) {
    return WriteToPlace(5, section, key, value);
}
int WriteCommonGuiSysSetting(std::string_view section, std::string_view key, std::string_view value) {
    return WriteToPlace(6, section, key, value);
}
int WriteGuiSysSettingWhereFound(std::string_view section, std::string_view key, std::string_view value) {
    return WriteWhereFound(kFirstGuiSysPlace, section, key, value);
}
int WriteGuiSysSetting(std::string_view section, std::string_view key, std::string_view value, int target) {
    return WriteToTarget(kFirstGuiSysPlace, section, key, value, target);
}

void MakeTempFileName(std::string& buffer) {
    char stamp[16] = "";
    const std::time_t now = std::time(nullptr);
    if (const std::tm* local = std::localtime(&now)) std::strftime(stamp, sizeof stamp, "%d%H%M%S", local);
    // The names are easy to guess, so by default they live in a folder only
    // this user can enter: in a shared one, another user could place a link
    // under the coming name and have our file written wherever it points.
    std::string directory;
    if (!ReadCommonSetting("Main", "TempDir", "", directory, 260, 1, 0)) {
        directory = vorla::platform::PrivateTempDirectory();
        if (directory.empty()) {
            buffer.clear();
            return;
        }
    }
    directory = vorla::platform::NativePath(directory);
    char name[64];
    std::snprintf(name, sizeof name, "%s.%03d", stamp, std::rand() % 1000);
    std::string path = directory + vorla::platform::kPathSeparator + name;
    if (path.size() > kMaxBuiltPath) {
        buffer.clear();
        return;
    }
    vorla::platform::CreateDirectory(directory);
    buffer = std::move(path);
}

int CreateDirectoryChain(std::string_view path) {
    const std::string native = vorla::platform::NativePath(path);
    // Only absolute local paths: "/" starts the chain and is not created.
    if (native.size() < 2 || native[0] != vorla::platform::kPathSeparator || native[1] == vorla::platform::kPathSeparator) return 0;
    if (native.size() > kMaxBuiltPath) return 0;
    size_t pos = 1;
    while (pos <= native.size()) {
        size_t next = native.find(vorla::platform::kPathSeparator, pos);
        std::string upTo = next == std::string::npos ? native : native.substr(0, next + 1);
        if (vorla::platform::CreateDirectory(upTo) == vorla::platform::CreateDirectoryResult::Failed) return 0;
        if (next == std::string::npos || next + 1 == native.size()) break;
        pos = next + 1;
    }
    return 1;
}
