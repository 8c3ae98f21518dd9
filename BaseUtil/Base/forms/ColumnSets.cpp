#include "forms/ColumnSets.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <utility>

#include "core/ClientSettings.h"
#include "core/LanguageList.h"
#include "forms/fields/FieldUtils.h"
#include "forms/fields/TextConversions.h"
#include "platform/fs/Files.h"
#include "platform/fs/TempFile.h"

namespace {

// An entry's four length digits cap the text of one cell.
constexpr size_t kMaxEntryLength = 9999;
constexpr size_t kEntryFixed = 13;
constexpr size_t kMaxCellText = kMaxEntryLength - kEntryFixed;

std::string CurrentLanguageCode() {
    std::string code = "eng";
    if (const LanguageList* list = GetLanguageList(); list && !list->GetCurrentCode().empty()) {
        code = list->GetCurrentCode();
    }
    for (char& c : code) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return code;
}

void TrimLineEnd(std::string& line) {
    while (!line.empty() &&
           (line.back() == '\n' || line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
        line.pop_back();
}

std::string Digits(size_t value, int width) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%0*zu", width, value);
    return buffer;
}

void AppendEntry(std::string& line, const ColumnSetEntry& column, char tagOrAlignment,
                 std::string_view text) {
    text = text.substr(0, Utf8WholeCharPrefix(text, kMaxCellText));
    line += Digits(kEntryFixed + text.size(), 4);
    line += column.width;
    line += tagOrAlignment;
    line += column.fontCode;
    line += column.colourCode;
    line += text;
}

void PutCount(std::string& line, int count) {
    const std::string digits = Digits(static_cast<size_t>(std::min(count, 999)), 3);
    line.replace(0, 3, digits);
}

// Reads a decimal field; -1 when it holds anything but digits or lies past the end.
int DigitsAt(std::string_view line, size_t pos, size_t width) {
    if (pos + width > line.size())
        return -1;
    int value = 0;
    for (size_t i = pos; i < pos + width; ++i) {
        if (line[i] < '0' || line[i] > '9')
            return -1;
        value = value * 10 + (line[i] - '0');
    }
    return value;
}

// Walks to column n; the offset of its entry, or -1 when the line does not hold it.
int FindEntry(std::string_view line, int n, int& widthSum) {
    widthSum = 0;
    if (n < 0)
        return -1;
    size_t pos = 4;
    for (int i = 0; i < n; ++i) {
        const int length = DigitsAt(line, pos, 4);
        const int width = DigitsAt(line, pos + 4, 3);
        if (length < static_cast<int>(kEntryFixed) || width < 0 || pos + length > line.size())
            return -1;
        widthSum += width;
        pos += length;
    }
    if (DigitsAt(line, pos, 4) < 0 || DigitsAt(line, pos + 4, 3) < 0)
        return -1;
    return static_cast<int>(pos);
}

int ColumnAt(std::string_view line, int n, int& tailLength, int& widthSum, int& width) {
    const int pos = FindEntry(line, n, widthSum);
    if (pos < 0)
        return -1;
    const int length = DigitsAt(line, pos, 4);
    width = DigitsAt(line, pos + 4, 3);
    const int tag = pos + 7;
    const int available = static_cast<int>(line.size()) - tag;
    // The tag, font and colour characters must be there for a caller to read.
    if (available < 6)
        return -1;
    tailLength = std::max(6, std::min(length - 7, available));
    return tag;
}

}  // namespace

std::optional<ColumnSetEntry> ParseColumnSetLine(std::string_view raw) {
    std::string line(raw.substr(0, std::min(raw.size(), kColumnLineMax)));
    TrimLineEnd(line);
    if (line.size() < kColumnLineMin || line[0] == '!')
        return std::nullopt;

    ColumnSetEntry entry;
    const std::string ansiTitle = CopyFieldTrimmed(line.c_str() + 23, 20);
    char converted[128] = "";
    CodePageToUtf8(0, 0, ansiTitle.c_str(), -1, converted, sizeof converted);
    std::string_view title(converted);
    entry.title = std::string(title.substr(0, Utf8WholeCharPrefix(title, kColumnTitleBytes)));
    TrimTrailingBlanks(entry.title);

    entry.setName = CopyFieldTrimmed(line.c_str(), 20);
    entry.alignment = line[21];
    entry.valueNumber = FieldToInt(line.c_str() + 44, 2);
    entry.width = line.substr(47, 3);
    entry.fontCode = line.substr(51, 2);
    entry.colourCode = line.substr(54, 3);
    return entry;
}

bool ColumnSetFile::Read(const std::string& path) {
    lines_.clear();
    const std::optional<std::string> data = vorla::platform::ReadFile(path);
    if (!data)
        return false;
    size_t pos = 0;
    while (pos < data->size()) {
        size_t end = data->find('\n', pos);
        Line line;
        if (end == std::string::npos) {
            line.text = data->substr(pos);
            pos = data->size();
        } else {
            size_t stop = end;
            if (stop > pos && (*data)[stop - 1] == '\r')
                --stop;
            line.text = data->substr(pos, stop - pos);
            line.end = data->substr(stop, end + 1 - stop);
            pos = end + 1;
        }
        lines_.push_back(std::move(line));
    }
    return true;
}

bool ColumnSetFile::Write(const std::string& path) const {
    std::string bytes;
    for (const Line& line : lines_) {
        bytes += line.text;
        bytes += line.end;
    }
    return ReplaceFileAtomically(path, bytes);
}

std::vector<ColumnSetEntry> ColumnSetFile::Entries() const {
    std::vector<ColumnSetEntry> entries;
    for (const Line& line : lines_) {
        if (auto entry = ParseColumnSetLine(line.text))
            entries.push_back(std::move(*entry));
    }
    return entries;
}

bool ReplaceFileAtomically(const std::string& path, std::string_view bytes) {
    namespace fs = std::filesystem;
    const fs::path target(vorla::platform::ResolvePath(path));
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::unique_ptr<vorla::platform::TempFile> temp = vorla::platform::TempFile::Create(folder.string());
    if (!temp)
        return false;
    if (!temp->Write(bytes) || !temp->Close())
        return false;

    std::error_code error;
    fs::perms perms =
        fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read;
    if (const fs::file_status status = fs::status(target, error); !error && fs::exists(status)) {
        perms = status.permissions();
    }
    fs::permissions(temp->Path(), perms, error);
    error.clear();
    fs::rename(temp->Path(), target, error);
    if (error)
        return false;  // the temporary file goes with `temp`
    temp->Keep();
    return true;
}

void ColumnSetTable::Load(std::string_view languageCode) {
    Free();
    languageCode_ = std::string(languageCode);
    std::string path;
    MakeCommonPath(path, {"tab", languageCode_, "tab_col.dat"});
    ColumnSetFile file;
    if (path.empty() || !file.Read(path))
        return;  // stays not loaded: the next use tries again
    entries_ = file.Entries();
    loaded_ = true;
}

void ColumnSetTable::Free() {
    entries_.clear();
    loaded_ = false;
}

ColumnSetTable& GetColumnSetTable() {
    static ColumnSetTable table;
    return table;
}

void FreeColumnTable() {
    GetColumnSetTable().Free();
}

void TaggedStringList::Clear() {
    for (std::string& entry : entries_) entry.clear();
    count_ = 0;
    key_.reset();
}

void TaggedStringList::EnsureTable() {
    ColumnSetTable& table = GetColumnSetTable();
    const std::string code = CurrentLanguageCode();
    if (table.IsLoaded() && table.LanguageCode() == code)
        return;
    table.Load(code);
    // A load empties the list it was reached through. Without a table every use
    // tries again; emptying the list then would lose the row's key, which its
    // line still carries as the trailer.
    if (table.IsLoaded())
        Clear();
}

void TaggedStringList::Add(char tag, std::string_view text) {
    EnsureTable();
    if (count_ >= kMaxEntries)
        return;
    std::string& entry = entries_[count_++];
    entry.assign(1, tag);
    entry += text;
}

void TaggedStringList::SetKey(std::string_view key) {
    EnsureTable();
    key_ = std::string(key);
}

const std::string* TaggedStringList::EntryAt(int number) const {
    if (number < 1 || number > count_)
        return nullptr;
    return &entries_[number - 1];
}

namespace {
// The count of columns, the direction, then one entry per column of the set, with the
// tag or alignment and the text that `cell` gives for it.
template <class Cell>
std::string ColumnEntries(TaggedStringList& list, std::string_view setName, char direction, Cell cell) {
    list.EnsureTable();
    std::string line = "000";
    line += direction;
    int count = 0;
    for (const ColumnSetEntry& column : GetColumnSetTable().Entries()) {
        if (!vorla::platform::EqualsNoCase(column.setName, setName))
            continue;
        const std::pair<char, std::string_view> entry = cell(column);
        AppendEntry(line, column, entry.first, entry.second);
        ++count;
    }
    PutCount(line, count);
    return line;
}
}  // namespace

std::string BuildColumnHeader(TaggedStringList& list, std::string_view setName, char direction) {
    std::string line = ColumnEntries(list, setName, direction, [](const ColumnSetEntry& column) {
        return std::pair<char, std::string_view>(column.alignment, column.title);
    });
    line += setName;
    return line;
}

std::string BuildColumnLine(TaggedStringList& list, std::string_view setName, char direction) {
    std::string line = ColumnEntries(list, setName, direction, [&list](const ColumnSetEntry& column) {
        const std::string* value = list.EntryAt(column.valueNumber);
        if (value && value->size() > 1) {
            return std::pair<char, std::string_view>((*value)[0], std::string_view(*value).substr(1));
        }
        return std::pair<char, std::string_view>('L', " ");
    });
    if (list.Key())
        line += *list.Key();
    return line;
}

int GetLineColumnCount(std::string_view line) {
    if (line.size() < 3)
        return 0;
    return FieldToInt(std::string(line.substr(0, 3)).c_str(), 3);
}

int ParseLineFormat(std::string_view line, int n, int& tailLength, float& left, float& right) {
    int sum = 0;
    int width = 0;
    const int result = ColumnAt(line, n, tailLength, sum, width);
    if (result < 0)
        return -1;
    left = static_cast<float>(sum) * 0.01f;
    right = static_cast<float>(sum + width) * 0.01f;
    return result;
}

int GetLineColumn(std::string_view line, int n, int& tailLength, int& width) {
    int sum = 0;
    return ColumnAt(line, n, tailLength, sum, width);
}

std::string_view SkipLineFormat(std::string_view line) {
    const int count = GetLineColumnCount(line);
    if (line.size() < 4)
        return {};
    size_t pos = 4;
    for (int i = 0; i < count; ++i) {
        const int length = DigitsAt(line, pos, 4);
        if (length < static_cast<int>(kEntryFixed) || pos + length > line.size())
            return {};
        pos += length;
    }
    return line.substr(pos);
}
