#include "platform/profile/IniFile.h"

#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>

#include "platform/fs/Files.h"
#include "platform/fs/SettledStamp.h"

namespace vorla::platform {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (IsBlank(text.front()) || text.front() == '\r')) text.remove_prefix(1);
    while (!text.empty() && (IsBlank(text.back()) || text.back() == '\r')) text.remove_suffix(1);
    return text;
}

// The name of a "[name]" line, or nothing for other lines.
std::optional<std::string_view> SectionName(std::string_view line) {
    line = Trim(line);
    if (line.size() < 2 || line.front() != '[') return std::nullopt;
    size_t close = line.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    return Trim(line.substr(1, close - 1));
}

// The key of a "key=value" line, or nothing for other lines.
std::optional<std::string_view> KeyName(std::string_view line) {
    std::string_view trimmed = Trim(line);
    if (trimmed.empty() || trimmed.front() == ';' || trimmed.front() == '[') return std::nullopt;
    size_t eq = line.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    return Trim(line.substr(0, eq));
}

std::string_view ValueOf(std::string_view line) {
    std::string_view value = Trim(line.substr(line.find('=') + 1));
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
        value = value.substr(1, value.size() - 2);
    }
    return value;
}

// Lines of the file's sections, as indexes into the line list.
struct SectionSpan {
    size_t header;  // line of "[name]"
    size_t end;     // one past its last line
};

std::optional<SectionSpan> FindSection(const std::vector<std::string>& lines, std::string_view section) {
    for (size_t i = 0; i < lines.size(); ++i) {
        std::optional<std::string_view> name = SectionName(lines[i]);
        if (!name || !EqualsNoCase(*name, section)) continue;
        size_t end = i + 1;
        while (end < lines.size() && !SectionName(lines[end])) ++end;
        return SectionSpan{i, end};
    }
    return std::nullopt;
}

std::optional<size_t> FindKey(const std::vector<std::string>& lines, const SectionSpan& span, std::string_view key) {
    for (size_t i = span.header + 1; i < span.end; ++i) {
        std::optional<std::string_view> name = KeyName(lines[i]);
        if (name && EqualsNoCase(*name, key)) return i;
    }
    return std::nullopt;
}

// Settings are read far more often than they change: each file's lines are kept with
// the stamp they were read under (device, inode, size, modification time to the
// nanosecond) and read again when the file's stamp differs. Lines read before the stamp
// had settled are not kept (platform/fs/SettledStamp.h): a change within the same tick of
// the file system's clock may leave it as it was.
struct CachedFile {
    FileStamp stamp;
    std::shared_ptr<const std::vector<std::string>> lines;
};
bool Settled(const FileStamp& stamp, long long readAt) {
    return SettledBefore(stamp.modifiedSeconds, stamp.modifiedNanoseconds, readAt);
}
std::mutex& CacheMutex() {
    static std::mutex mutex;
    return mutex;
}
std::unordered_map<std::string, CachedFile>& Cache() {
    static std::unordered_map<std::string, CachedFile> cache;
    return cache;
}
constexpr std::size_t kMaxCachedFiles = 256;

using Lines = std::shared_ptr<const std::vector<std::string>>;

// The file's lines; none for a file that is not there or cannot be read.
Lines LinesOf(std::string_view file) {
    static const Lines none = std::make_shared<const std::vector<std::string>>();
    // The clock before the stamp: a change after the stamp was taken then shows in it.
    const long long readAt = RealTimeNanoseconds();
    std::optional<FileStamp> stamp = StampOf(file);
    const std::string key(file);
    if (!stamp) {
        // Gone: a file made there later may be given the same inode and stamp again.
        std::lock_guard<std::mutex> lock(CacheMutex());
        Cache().erase(key);
        return none;
    }
    {
        std::lock_guard<std::mutex> lock(CacheMutex());
        auto it = Cache().find(key);
        if (it != Cache().end() && it->second.stamp == *stamp)
            return it->second.lines;
    }
    std::optional<std::vector<std::string>> read = ReadTextLines(file);
    if (!read)
        return none;
    Lines lines = std::make_shared<const std::vector<std::string>>(std::move(*read));
    if (!Settled(*stamp, readAt))
        return lines;
    std::lock_guard<std::mutex> lock(CacheMutex());
    if (Cache().size() >= kMaxCachedFiles)
        Cache().clear();
    Cache()[key] = CachedFile{*stamp, lines};
    return lines;
}

// A file this process writes is read again next time, whatever its stamp says.
bool WriteLines(std::string_view file, const std::vector<std::string>& lines) {
    {
        std::lock_guard<std::mutex> lock(CacheMutex());
        Cache().erase(std::string(file));
    }
    const bool written = WriteTextLines(file, lines, LineEnd::CrLf);
    std::lock_guard<std::mutex> lock(CacheMutex());
    Cache().erase(std::string(file));
    return written;
}

}  // namespace

std::string ReadProfileString(std::string_view file, std::string_view section, std::string_view key,
                              std::string_view defaultValue, int size) {
    if (size < 1) return std::string();
    std::string value(defaultValue);
    const Lines cached = LinesOf(file);
    const std::vector<std::string>& lines = *cached;
    if (std::optional<SectionSpan> span = FindSection(lines, section)) {
        if (std::optional<size_t> at = FindKey(lines, *span, key)) value = std::string(ValueOf(lines[*at]));
    }
    if (value.size() > static_cast<size_t>(size - 1)) value.resize(static_cast<size_t>(size - 1));
    return value;
}

bool WriteProfileString(std::string_view file, std::string_view section, std::string_view key,
                        std::string_view value) {
    if (section.empty() || key.empty()) return false;
    // A text that would end its line or its name early would write other keys
    // or sections than the caller named (and lose the rest of the value).
    auto breaksLine = [](std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; };
    if (breaksLine(section) || breaksLine(key) || breaksLine(value)) return false;
    if (section.find(']') != std::string_view::npos || key.find('=') != std::string_view::npos) return false;
    std::optional<std::vector<std::string>> read = ReadTextLines(file);
    // A file that is there but cannot be read is not replaced by the one new key.
    if (!read && FileExists(file)) return false;
    std::vector<std::string> lines = read ? std::move(*read) : std::vector<std::string>{};
    std::string entry = std::string(key) + "=" + std::string(value);
    std::optional<SectionSpan> span = FindSection(lines, section);
    if (!span) {
        lines.push_back("[" + std::string(section) + "]");
        lines.push_back(entry);
    } else if (std::optional<size_t> at = FindKey(lines, *span, key)) {
        lines[*at] = entry;
    } else {
        // After the section's last non-empty line, so blank separators stay below it.
        size_t insertAt = span->end;
        while (insertAt > span->header + 1 && Trim(lines[insertAt - 1]).empty()) --insertAt;
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(insertAt), entry);
    }
    // The Windows directory of bare file names may not exist yet on a fresh account.
    if (NativePath(file).find(kPathSeparator) == std::string::npos) CreateDirectories(GetWindowsDirectory());
    return WriteLines(file, lines);
}

bool DeleteProfileKey(std::string_view file, std::string_view section, std::string_view key) {
    if (!FileExists(file)) return true;
    std::vector<std::string> lines = *LinesOf(file);
    std::optional<SectionSpan> span = FindSection(lines, section);
    if (!span) return true;
    std::optional<size_t> at = FindKey(lines, *span, key);
    if (!at) return true;
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(*at));
    return WriteLines(file, lines);
}

bool DeleteProfileSection(std::string_view file, std::string_view section) {
    if (!FileExists(file)) return true;
    std::vector<std::string> lines = *LinesOf(file);
    std::optional<SectionSpan> span = FindSection(lines, section);
    if (!span) return true;
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(span->header),
                lines.begin() + static_cast<std::ptrdiff_t>(span->end));
    return WriteLines(file, lines);
}

std::vector<std::string> ReadProfileKeys(std::string_view file, std::string_view section) {
    std::vector<std::string> keys;
    std::vector<std::string> lines = *LinesOf(file);
    if (std::optional<SectionSpan> span = FindSection(lines, section)) {
        for (size_t i = span->header + 1; i < span->end; ++i) {
            if (std::optional<std::string_view> name = KeyName(lines[i])) keys.emplace_back(*name);
        }
    }
    return keys;
}

std::vector<std::string> ReadProfileSectionNames(std::string_view file) {
    std::vector<std::string> names;
    const Lines lines = LinesOf(file);
    for (const std::string& line : *lines) {
        if (std::optional<std::string_view> name = SectionName(line)) names.emplace_back(*name);
    }
    return names;
}

}  // namespace vorla::platform
