/*
 * Keeps the daemon's state on disk: paths are built below the profile folder, and file system
 * errors come back as return values or are passed over, not thrown. The number of the next print
 * file lives in the settings, so it survives a restart.
 */
#include "harvo/daemon/PrintDaemonFiles.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "core/ClientSettings.h"

namespace vorla::harvo {

std::string DaemonFilePath(std::string_view name) {
    std::string path;
    if (!MakeProfileCommonPath(path, {"files", std::string(name)}))
        return {};
    std::error_code error;
    // A failure here is not reported; it shows when the caller opens the file.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    return path;
}

bool SetBusyMarker(bool on) {
    const std::string path = DaemonFilePath("Busy.txt");
    if (path.empty())
        return false;
    if (on) {
        std::ofstream marker(path, std::ios::binary | std::ios::trunc);
        return static_cast<bool>(marker);
    }
    std::error_code error;
    // Removing a marker that does not exist sets no error, so this still returns true.
    std::filesystem::remove(path, error);
    return !error;
}

void RotateLogFile(const std::string& logPath, std::uintmax_t maxBytes) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(logPath, error);
    // A log that does not exist yet gives an error and needs no rotation.
    if (error || size <= maxBytes)
        return;
    std::filesystem::rename(logPath, logPath + ".old", error);
}

std::string NextLocalPrintFileName() {
    std::string stored;
    ReadCommonGuiSysSetting("PrintDaemon", "LocalFileNumber", "1", stored, 16, 1, 0);
    int n = 0;
    auto [end, error] = std::from_chars(stored.data(), stored.data() + stored.size(), n);
    (void)end;
    if (error != std::errc() || n < 1 || n > 99)
        n = 1;
    // Stored before the name is used: "7" yields harvo07.~82 and leaves 8. After 99 names the
    // numbers repeat.
    WriteCommonGuiSysSetting("PrintDaemon", "LocalFileNumber", std::to_string(n == 99 ? 1 : n + 1));
    char name[16];
    std::snprintf(name, sizeof name, "harvo%02d.~82", n);
    return name;
}

bool IsPlainCode(std::string_view code) {
    if (code.empty())
        return false;
    // Dots and separators fail, so ".." cannot pass as a folder name.
    for (char c : code) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                           c == '_' || c == '-';
        if (!plain)
            return false;
    }
    return true;
}

}  // namespace vorla::harvo
