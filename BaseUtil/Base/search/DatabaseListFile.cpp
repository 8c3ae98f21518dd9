// The database list files: search order, fixed columns and the code-page edges.
#include "search/DatabaseListFile.h"

#include <algorithm>
#include <utility>

#include "core/ClientSettings.h"
#include "forms/fields/FieldUtils.h"
#include "forms/fields/TextConversions.h"
#include "platform/fs/Files.h"
#include "platform/fs/TempFile.h"
#include "platform/text/CodePages.h"

namespace {

// Both constants begin with '!', which ParseLine treats as a comment, so a saved file's heading is
// skipped when it is loaded again. The plus signs in the ruler mark the gaps between the four
// columns.
constexpr std::string_view kHeader = "!--------------------------------------------------->";
constexpr std::string_view kRuler = "!!!!!!!!!!!!!!!!!!!!!!!!!!+!!!!!!!!!!!!!!!!!!!!+!!!!!+!!";
// The library column starts at offset 48, so a line of 49 characters is the shortest that holds at
// least one character of it.
constexpr std::size_t kMinimumLine = 49;

std::string TrimRight(std::string_view text) {
    std::size_t end = text.size();
    while (end > 0 && (text[end - 1] == ' ' || text[end - 1] == '\t')) {
        --end;
    }
    return std::string(text.substr(0, end));
}

// `start` must not lie beyond the end of the text, or substr throws; ParseLine pads the line first
// for this reason.
std::string Field(std::string_view padded, std::size_t start, std::size_t width) {
    return TrimRight(padded.substr(start, width));
}

std::string Cut(std::string_view text, std::size_t limit) {
    return std::string(text.substr(0, std::min(text.size(), limit)));
}

// Bytes that cannot be converted are returned unchanged, so a row is kept even if its name may
// look wrong. Utf8ToAnsi does the same in the other direction.
std::string AnsiToUtf8(std::string_view bytes) {
    std::optional<std::u16string> wide = vorla::platform::CodePageToWide(vorla::platform::GetAnsiCodePage(), bytes);
    return wide ? Utf8FromCString(*wide) : std::string(bytes);
}

std::string Utf8ToAnsi(std::string_view text) {
    std::optional<std::string> bytes =
        vorla::platform::WideToCodePage(vorla::platform::GetAnsiCodePage(), CStringFromUtf8(text));
    return bytes ? *bytes : std::string(text);
}

// Appends exactly `width` bytes: "ABC" in a width of 6 gets three blanks, and a longer field is
// cut. A long value therefore cannot shift the columns after it.
void Pad(std::string& line, std::string_view field, std::size_t width) {
    line.append(field.substr(0, std::min(field.size(), width)));
    line.append(width - std::min(field.size(), width), ' ');
}

}  // namespace

// Only the first three letters count, in either case: "ext01" is external, "EX" is too short.
bool IsExternalLibrary(std::string_view library) {
    return library.size() >= 3 && vorla::platform::EqualsNoCase(library.substr(0, 3), "EXT");
}

DatabaseListFile::DatabaseListFile(std::string_view fileName, bool nameIsFullPath)
    : fileName_(Cut(fileName, 255)), nameIsFullPath_(nameIsFullPath) {}

// Chooses path_ for both Load and Save. A full path is used as it stands. Otherwise the profile's
// program and common folders are searched first, so a user's own list wins over the installed one.
bool DatabaseListFile::ResolvePath() {
    if (nameIsFullPath_) {
        path_ = fileName_;
        return vorla::platform::FileExists(path_);
    }
    std::string profileProgram;
    std::string profileCommon;
    std::string program;
    std::string common;
    MakeProfileProgramPath(profileProgram, {"tab", fileName_});
    MakeProfileCommonPath(profileCommon, {"tab", fileName_});
    MakeProgramPath(program, {"tab", fileName_});
    MakeCommonPath(common, {"tab", fileName_});
    if (!profileProgram.empty() && vorla::platform::FileExists(profileProgram)) {
        path_ = profileProgram;
        return true;
    }
    if (!profileCommon.empty() && vorla::platform::FileExists(profileCommon)) {
        path_ = profileCommon;
        return true;
    }
    // An installation copy moves to the profile once; without a profile nothing can be
    // copied and the empty path then fails to open.
    const std::pair<const std::string*, const std::string*> copies[] = {{&program, &profileProgram},
                                                                        {&common, &profileCommon}};
    for (const auto& [from, to] : copies) {
        if (!from->empty() && vorla::platform::FileExists(*from)) {
            path_ = *to;
            if (!to->empty()) {
                CopyFileBinary(from->c_str(), to->c_str());
            }
            return true;
        }
    }
    // Nothing was found, yet path_ still names the profile's program folder, so a later Save can
    // write a new list there.
    path_ = profileProgram;
    return false;
}

bool DatabaseListFile::ParseLine(std::string_view line, DatabaseListRow& row) {
    if (!line.empty() && line.back() == '\n') {
        line.remove_suffix(1);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
    }
    std::string text = TrimRight(line);
    // The length is tested after trailing blanks are removed. A line with a name and code but no
    // library ends before offset 48 and is therefore refused.
    if (text.empty() || text[0] == '!' || text.size() < kMinimumLine) {
        return false;
    }
    // Padding to 57 makes every column offset below valid, even for a line of 49 characters, which
    // has no kind; its kind becomes empty.
    text.resize(57, ' ');
    // The column is cut out before the conversion because its 26 positions count code-page bytes.
    // A letter such as é is one byte in code page 1252 but two in UTF-8, so converting the line
    // first would move the later columns.
    row.name = CutUtf8(AnsiToUtf8(Field(text, 0, 26)), kNameBytes);
    row.code = Field(text, 27, 20);
    row.library = Field(text, 48, 5);
    row.kind = Field(text, 54, 2);
    return true;
}

// Each width but the last includes the blank that separates the columns: 27, 21, 6 and 2 put the
// fields at offsets 0, 27, 48 and 54, where ParseLine reads them. The name is converted first so
// that it is measured in code-page bytes.
std::string DatabaseListFile::FormatRow(const DatabaseListRow& row) {
    std::string line;
    std::string name = Utf8ToAnsi(row.name);
    Pad(line, name.substr(0, std::min(name.size(), kNameBytes)), 27);
    Pad(line, row.code, 21);
    Pad(line, row.library, 6);
    Pad(line, row.kind, 2);
    return line;
}

// Returns 0 when the file was read, even if lines were skipped, -1 when no file was found and -2
// when it could not be read. On -1 the rows in memory stay as they were; on -2 they are already
// cleared.
int DatabaseListFile::Load() {
    if (!ResolvePath()) {
        return -1;
    }
    rows_.clear();
    std::optional<std::string> data = path_.empty() ? std::nullopt : vorla::platform::ReadFile(path_);
    if (!data) {
        return -2;
    }
    std::size_t pos = 0;
    while (pos < data->size()) {
        std::size_t end = data->find('\n', pos);
        std::size_t next = end == std::string::npos ? data->size() : end + 1;
        std::string_view line(data->data() + pos, (end == std::string::npos ? data->size() : end) - pos);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        // Only the first hundred characters of a line count; the rest is dropped.
        line = line.substr(0, std::min(line.size(), kMaxLine));
        DatabaseListRow row;
        if (ParseLine(line, row)) {
            // A code that occurs twice does not give two rows: the later line replaces the earlier
            // one in its place, so codes A, B, A load as the second A followed by B.
            AddOrUpdate(row.name, row.code, row.library, row.kind);
        }
        pos = next;
    }
    return 0;
}

// Needs the path that ResolvePath has chosen and returns -1 without one. The heading is written
// afresh, so comment lines of the loaded file are not carried over.
int DatabaseListFile::Save() const {
    if (path_.empty()) {
        return -1;
    }
    std::string data;
    data.append(kHeader).append("\n");
    for (int i = 0; i < 3; ++i) {
        data.append("!\n");
    }
    data.append(kRuler).append("\n");
    for (const DatabaseListRow& row : rows_) {
        data.append(FormatRow(row)).append("\n");
    }
    return vorla::platform::WritePrivateFile(path_, data) ? 0 : -1;
}

int DatabaseListFile::FindByCode(std::string_view code) const {
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        if (rows_[i].code == code) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void DatabaseListFile::AddOrUpdate(std::string_view name, std::string_view code, std::string_view library,
                                   std::string_view kind) {
    // The code is cut before the search, so an overlong code finds the row stored under its
    // shortened form. The row is also built in full before rows_ changes, so the arguments may be
    // views into an existing row.
    DatabaseListRow row{CutUtf8(std::string(name), kNameBytes), Cut(code, kCodeLength), Cut(library, kLibraryLength),
                        Cut(kind, kKindLength)};
    const int at = FindByCode(row.code);
    if (at >= 0) {
        rows_[static_cast<std::size_t>(at)] = std::move(row);
    } else {
        rows_.push_back(std::move(row));
    }
}

int DatabaseListFile::DeleteAt(int index) {
    if (index < 0 || index >= Count()) {
        return -1;
    }
    rows_.erase(rows_.begin() + index);
    return 0;
}

int DatabaseListFile::DeleteByCode(std::string_view code) {
    const int at = FindByCode(code);
    return at < 0 ? -1 : DeleteAt(at);
}

// The order of rows_ is the order Save writes. Moving the first row up, or in MoveDown the last
// row down, does nothing, and neither does an index out of range.
void DatabaseListFile::MoveUp(int index) {
    if (index > 0 && index < Count()) {
        std::swap(rows_[static_cast<std::size_t>(index)], rows_[static_cast<std::size_t>(index - 1)]);
    }
}

void DatabaseListFile::MoveDown(int index) {
    if (index >= 0 && index + 1 < Count()) {
        std::swap(rows_[static_cast<std::size_t>(index)], rows_[static_cast<std::size_t>(index + 1)]);
    }
}
