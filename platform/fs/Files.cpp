#include "platform/fs/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <optional>
#include <system_error>
#include <unordered_map>

#include "platform/fs/SettledStamp.h"
#include "platform/fs/TempFile.h"

namespace fs = std::filesystem;

namespace vorla::platform {
namespace {

std::string& WindowsDirectorySetting() {
    static std::string directory;
    return directory;
}

char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// A bare file name (no folder part) lives in the Windows directory; without
// a safe one it names no file at all.
std::string WithDirectory(std::string_view path) {
    std::string native = NativePath(path);
    if (!native.empty() && native.find(kPathSeparator) == std::string::npos) {
        std::string directory = GetWindowsDirectory();
        return directory.empty() ? std::string() : directory + kPathSeparator + native;
    }
    return native;
}

fs::path Resolved(std::string_view path) { return fs::path(ResolvePath(WithDirectory(path))); }

// The names of folders listed to match a name's case, each kept with the stamp the folder
// had (an entry added, removed or renamed changes it) once that stamp had settled: a
// settings file missing in the profile is looked for at every read of a setting.
struct FolderListing {
    unsigned long long device = 0, inode = 0;
    long long modifiedSeconds = 0, modifiedNanoseconds = 0;
    std::vector<std::string> names;
    bool SameFolder(const struct stat& info) const {
        return device == static_cast<unsigned long long>(info.st_dev) &&
               inode == static_cast<unsigned long long>(info.st_ino) &&
               modifiedSeconds == static_cast<long long>(info.st_mtim.tv_sec) &&
               modifiedNanoseconds == static_cast<long long>(info.st_mtim.tv_nsec);
    }
};
constexpr std::size_t kMaxKeptListings = 256;
std::mutex& ListingMutex() {
    static std::mutex mutex;
    return mutex;
}
std::unordered_map<std::string, FolderListing>& Listings() {
    static std::unordered_map<std::string, FolderListing> listings;
    return listings;
}

// A folder's stamp and the clock read before it was taken (a change after the stamp was
// taken then shows in it).
struct FolderLook {
    struct stat info {};
    bool isFolder = false;
    long long lookedAt = 0;
};
FolderLook LookAtFolder(const std::string& folder) {
    FolderLook look;
    look.lookedAt = RealTimeNanoseconds();
    look.isFolder = ::stat(folder.c_str(), &look.info) == 0 && S_ISDIR(look.info.st_mode);
    return look;
}

// The name in the folder that matches `part` without regard to case (the first in byte
// order when several do); empty when none does or the folder cannot be listed. `look` is
// the folder's stamp when the caller has just taken it.
std::string MatchInFolder(const std::string& folder, std::string_view part, const FolderLook* look = nullptr) {
    auto match = [&](const std::vector<std::string>& names) {
        std::string found;
        for (const std::string& name : names)
            if (EqualsNoCase(name, part) && (found.empty() || name < found)) found = name;
        return found;
    };
    const FolderLook taken = look != nullptr ? *look : LookAtFolder(folder);
    const long long listedAt = taken.lookedAt;
    const struct stat& info = taken.info;
    const bool stamped = taken.isFolder;
    if (stamped) {
        std::lock_guard<std::mutex> lock(ListingMutex());
        auto it = Listings().find(folder);
        if (it != Listings().end() && it->second.SameFolder(info)) return match(it->second.names);
    }
    FolderListing listing;
    std::error_code ec;
    for (fs::directory_iterator it(fs::path(folder), ec), end; !ec && it != end; it.increment(ec))
        listing.names.push_back(it->path().filename().string());
    std::string found = match(listing.names);
    if (stamped && !ec &&
        SettledBefore(static_cast<long long>(info.st_mtim.tv_sec), static_cast<long long>(info.st_mtim.tv_nsec),
                      listedAt)) {
        listing.device = static_cast<unsigned long long>(info.st_dev);
        listing.inode = static_cast<unsigned long long>(info.st_ino);
        listing.modifiedSeconds = static_cast<long long>(info.st_mtim.tv_sec);
        listing.modifiedNanoseconds = static_cast<long long>(info.st_mtim.tv_nsec);
        std::lock_guard<std::mutex> lock(ListingMutex());
        if (Listings().size() >= kMaxKeptListings) Listings().clear();
        Listings()[folder] = std::move(listing);
    }
    return found;
}

// ResolvePath for a path that names nothing as written. A settings file missing from the
// profile is looked for at every read of a setting, so the walk looks twice: the deepest
// folder that is there (the first look at it is its stamp for its listing), and the name
// matched by case in that listing.
std::string ResolveMissing(const std::string& native) {
    if (native.empty())
        return native;
    std::string result;
    size_t pos = 0;
    if (native[0] == kPathSeparator) {
        result = "/";
        pos = 1;
    }
    // The deepest folder that exists as written is taken whole (a walk would keep each
    // of its components too); only the components below it are matched by case.
    std::optional<FolderLook> deepest;
    for (size_t cut = native.rfind(kPathSeparator); cut != std::string::npos && cut > 0;
         cut = native.rfind(kPathSeparator, cut - 1)) {
        const std::string folder = native.substr(0, cut);
        if (folder.find("/./") != std::string::npos || folder.find("/../") != std::string::npos)
            break;
        FolderLook look = LookAtFolder(folder);
        if (look.isFolder) {
            result = folder + kPathSeparator;
            pos = cut + 1;
            deepest = look;
            break;
        }
    }
    bool resolving = true;
    for (;;) {
        size_t next = native.find(kPathSeparator, pos);
        const bool last = next == std::string::npos;
        if (last) next = native.size();
        const std::string_view part(native.data() + pos, next - pos);
        std::string candidate = result + std::string(part);
        if (resolving && !part.empty() && part != "." && part != "..") {
            // The first name below the deepest folder is not there as written: it would
            // be a deeper folder, or the whole path would be there.
            std::error_code ec;
            if (deepest || !fs::exists(fs::path(candidate), ec)) {
                const std::string match =
                    MatchInFolder(result.empty() ? std::string(".") : result, part, deepest ? &*deepest : nullptr);
                if (!match.empty()) {
                    candidate = result + match;
                } else {
                    resolving = false;  // the rest does not exist yet
                }
            }
        }
        deepest.reset();
        result = std::move(candidate);
        if (last) break;
        result += kPathSeparator;
        pos = next + 1;
    }
    return result;
}

// What the path names, followed through links. A path that names something as
// written is that (names are matched by case only when it does not): one look
// for the settings and tables asked for again and again.
bool StatOf(std::string_view path, struct stat& info) {
    const std::string written = WithDirectory(path);
    if (written.empty())
        return false;
    if (::stat(written.c_str(), &info) == 0)
        return true;
    const std::string resolved = ResolveMissing(written);
    return resolved != written && ::stat(resolved.c_str(), &info) == 0;
}

// Writes the bytes (replacing the file, or after its end when `append`); true
// only when every byte reached the file.
bool WriteBytes(std::string_view path, std::string_view bytes, bool append) {
    const int fd =
        ::open(Resolved(path).c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | (append ? O_APPEND : O_TRUNC), 0666);
    if (fd < 0)
        return false;
    bool written = true;
    while (!bytes.empty()) {
        const ssize_t put = ::write(fd, bytes.data(), bytes.size());
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0) {
            written = false;
            break;
        }
        bytes.remove_prefix(static_cast<std::size_t>(put));
    }
    return ::close(fd) == 0 && written;
}

}  // namespace

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
    }
    return true;
}

std::string NativePath(std::string_view path) {
    std::string out(path);
    std::replace(out.begin(), out.end(), '\\', kPathSeparator);
    return out;
}

std::string ResolvePath(std::string_view path) {
    const std::string native = NativePath(path);
    std::error_code ec;
    // Most paths name what exists as they are written: one look, no walk.
    if (native.empty() || fs::exists(fs::path(native), ec))
        return native;
    return ResolveMissing(native);
}

std::string GetWindowsDirectory() {
    std::string& setting = WindowsDirectorySetting();
    if (setting.empty()) {
        if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) {
            setting = std::string(xdg) + "/vorla";
        } else if (const char* home = std::getenv("HOME"); home && *home) {
            setting = std::string(home) + "/.config/vorla";
        } else {
            // Not a fixed folder in the shared temporary folder: another user
            // could make it first and hand us his settings (server, encryption).
            setting = PrivateTempDirectory();
        }
    }
    return setting;
}

void SetWindowsDirectory(std::string_view path) { WindowsDirectorySetting() = NativePath(path); }

bool PathExists(std::string_view path) {
    struct stat info {};
    return StatOf(path, info);
}

std::optional<long long> RegularFileModifiedTime(std::string_view path) {
    struct stat st {};
    if (::lstat(Resolved(path).c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    return static_cast<long long>(st.st_mtime);
}

bool FileExists(std::string_view path) {
    struct stat info {};
    return StatOf(path, info) && S_ISREG(info.st_mode);
}

bool DirectoryExists(std::string_view path) {
    struct stat info {};
    return StatOf(path, info) && S_ISDIR(info.st_mode);
}

CreateDirectoryResult CreateDirectory(std::string_view path) {
    std::error_code ec;
    fs::path p = Resolved(path);
    if (fs::is_directory(p, ec)) return CreateDirectoryResult::AlreadyExists;
    if (fs::create_directory(p, ec)) return CreateDirectoryResult::Created;
    if (!ec && fs::is_directory(p, ec)) return CreateDirectoryResult::AlreadyExists;
    return CreateDirectoryResult::Failed;
}

bool CreateDirectories(std::string_view path) {
    std::error_code ec;
    fs::path p = Resolved(path);
    fs::create_directories(p, ec);
    return fs::is_directory(p, ec);
}

std::optional<FileStamp> StampOf(std::string_view path) {
    struct stat info {};
    if (!StatOf(path, info) || !S_ISREG(info.st_mode))
        return std::nullopt;
    FileStamp stamp;
    stamp.device = static_cast<unsigned long long>(info.st_dev);
    stamp.inode = static_cast<unsigned long long>(info.st_ino);
    stamp.size = static_cast<unsigned long long>(info.st_size);
    stamp.modifiedSeconds = static_cast<long long>(info.st_mtim.tv_sec);
    stamp.modifiedNanoseconds = static_cast<long long>(info.st_mtim.tv_nsec);
    return stamp;
}

namespace {

// One open and a few large reads: settings and tables are read again and
// again, and a stream read them a character at a time through a buffer of its own.
std::optional<std::string> ReadOpened(int fd) {
    if (fd < 0)
        return std::nullopt;
    struct stat info {};
    // A folder opens like a file here; reading it fails.
    if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    std::string data;
    // The size is a hint only: a file that grows or a device with no size is read to its end.
    std::size_t used = 0;
    data.resize(info.st_size > 0 ? static_cast<std::size_t>(info.st_size) + 1 : 4096);
    for (;;) {
        if (used == data.size())
            data.resize(data.size() * 2);
        const ssize_t got = ::read(fd, data.data() + used, data.size() - used);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            ::close(fd);
            return std::nullopt;
        }
        if (got == 0)
            break;
        used += static_cast<std::size_t>(got);
    }
    ::close(fd);
    data.resize(used);
    return data;
}

int OpenToRead(const std::string& path) {
    return ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
}

}  // namespace

std::optional<std::string> ReadFile(std::string_view path) {
    // As written when it is there (the names are matched by case only when it is not).
    const std::string written = WithDirectory(path);
    if (written.empty())
        return std::nullopt;
    int fd = OpenToRead(written);
    if (fd < 0 && (errno == ENOENT || errno == ENOTDIR)) {
        const std::string resolved = ResolveMissing(written);
        if (resolved == written)
            return std::nullopt;
        fd = OpenToRead(resolved);
    }
    return ReadOpened(fd);
}

std::optional<std::string> ReadFileAt(std::string_view path) {
    return ReadOpened(OpenToRead(std::string(path)));
}

bool WriteFile(std::string_view path, std::string_view bytes) {
    return WriteBytes(path, bytes, false);
}

bool AppendToFile(std::string_view path, std::string_view bytes) {
    return WriteBytes(path, bytes, true);
}

std::optional<std::vector<std::string>> ReadTextLines(std::string_view path) {
    std::optional<std::string> data = ReadFile(path);
    if (!data) return std::nullopt;
    std::vector<std::string> lines;
    size_t pos = 0;
    while (pos < data->size()) {
        size_t end = data->find('\n', pos);
        size_t next = end == std::string::npos ? data->size() : end + 1;
        if (end == std::string::npos) end = data->size();
        size_t stop = end;
        if (stop > pos && (*data)[stop - 1] == '\r') --stop;
        lines.emplace_back(*data, pos, stop - pos);
        pos = next;
    }
    return lines;
}

bool WriteTextLines(std::string_view path, const std::vector<std::string>& lines, LineEnd end) {
    std::string data;
    const char* ending = end == LineEnd::CrLf ? "\r\n" : "\n";
    for (const std::string& line : lines) {
        data += line;
        data += ending;
    }
    return WriteFile(path, data);
}

bool RemoveFile(std::string_view path) {
    std::error_code ec;
    fs::path p = Resolved(path);
    if (fs::is_directory(p, ec)) return false;
    return fs::remove(p, ec);
}

bool RemoveDirectory(std::string_view path) {
    std::error_code ec;
    fs::path p = Resolved(path);
    if (!fs::is_directory(p, ec)) return false;
    return fs::remove(p, ec);
}

bool RemoveTree(std::string_view path) {
    std::error_code ec;
    fs::path p = Resolved(path);
    if (!fs::exists(fs::symlink_status(p, ec))) return false;
    fs::remove_all(p, ec);  // remove_all does not follow links
    return true;
}

std::optional<std::vector<std::string>> ListDirectory(std::string_view path) {
    std::error_code ec;
    fs::directory_iterator it(Resolved(path), ec);
    if (ec) return std::nullopt;
    std::vector<std::string> names;
    for (fs::directory_iterator end; it != end; it.increment(ec)) {
        if (ec) return std::nullopt;
        names.push_back(it->path().filename().string());
    }
    return names;
}

}  // namespace vorla::platform
