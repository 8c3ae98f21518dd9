/*
 * Reads the cataloguing tables of each library from its table folder and answers questions about
 * tags, permissions and text completion from them. LoadLibraryTables fills one LibraryTables
 * object from fixed-column text files and makes it the current library; SelectLibrary changes the
 * choice, with a dummy entry standing in for an unknown code. Many queries work on that current
 * library, so it must be selected first, while GetTagInfo takes the library code itself.
 * Permissions belong to one staff user and are read again when the user changes. FieldExpander
 * keeps its own table and adds missing subfields to a document's field.
 */
#include "catalog/editor/CatalogTables.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <optional>

#include "catalog/editor/CodePoints.h"
#include "search/SearchFull.h"
#include "core/ClientSettings.h"
#include "core/ScramblerSetting.h"
#include "core/ServiceRouter.h"
#include "core/SessionValues.h"
#include "core/TextTable.h"
#include "platform/fs/Files.h"
#include "platform/text/CodePages.h"

namespace vorla::catalog {

namespace {

// Holds a plain pointer without owning the object: whoever creates the tables also destroys them,
// and the destructor clears the pointer.
CatalogTables*& TablesInstance() {
    static CatalogTables* tables = nullptr;
    return tables;
}

constexpr std::size_t kTableLine = 254;

std::string TrimRight(std::string_view s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return std::string(s);
}

// A table file's lines: each cut to `limit` bytes before anything else, line
// end and trailing blanks and tabs removed. Nothing when there is no file.
std::optional<std::vector<std::string>> TableLines(const std::string& path, std::size_t limit = kTableLine) {
    // An absent file gives no value, while an empty file gives an empty list. Callers depend on
    // the difference, for example when they choose a fallback file.
    if (path.empty())
        return std::nullopt;
    const auto bytes = platform::ReadFile(path);
    if (!bytes)
        return std::nullopt;
    std::vector<std::string> lines;
    std::string_view rest(*bytes);
    while (!rest.empty()) {
        const std::size_t nl = rest.find('\n');
        std::string_view line = rest.substr(0, nl);
        // A last line without a line end is still kept, and a line end at the close of the file
        // adds no empty line.
        rest = nl == std::string_view::npos ? std::string_view() : rest.substr(nl + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.push_back(TrimRight(line.substr(0, limit)));
    }
    return lines;
}

// The field at [start, start + width) with its trailing blanks removed; blank past the line.
std::string Field(std::string_view line, std::size_t start, std::size_t width) {
    // substr throws when the start lies beyond the end, so short lines are caught here and read as
    // blank fields.
    if (start >= line.size())
        return {};
    return TrimRight(line.substr(start, width));
}

// Reads past the end as a blank, so optional columns at the end of a line may simply be left out.
char At(std::string_view line, std::size_t i) {
    return i < line.size() ? line[i] : ' ';
}

bool IsComment(std::string_view line) {
    return !line.empty() && line[0] == '!';
}

std::string Upper(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// Gives exactly the width asked for, cutting or filling with blanks: "245" at width 5 becomes "245
// ". Keys are compared whole, so both sides must have been padded alike.
std::string Pad(std::string_view s, std::size_t width) {
    std::string out(s.substr(0, width));
    out.resize(width, ' ');
    return out;
}

// Compares five positions, where '#' in the pattern accepts any character. In pattern mode the tag
// may be open too, by '-' in its first three positions or a blank in the last two. So "245##"
// accepts "24510" in both modes, but "24510" accepts "245  " only in pattern mode.
bool PatternMatches(std::string_view pattern, std::string_view tag, bool patternMode) {
    for (std::size_t i = 0; i < 5; ++i) {
        const char p = At(pattern, i);
        const char t = At(tag, i);
        if (p == '#' || p == t)
            continue;
        if (patternMode && ((i < 3 && t == '-') || (i >= 3 && t == ' ')))
            continue;
        return false;
    }
    return true;
}

std::string WideToUtf8(std::u16string_view wide) {
    std::u32string points;
    for (std::size_t i = 0; i < wide.size(); ++i) {
        char32_t c = wide[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < wide.size() && wide[i + 1] >= 0xDC00 &&
            wide[i + 1] <= 0xDFFF) {
            // Joins a surrogate pair into one code point: D83D DE00 gives 10000 + F400 + 200 =
            // 1F600, all in hexadecimal. The low half is then skipped; a surrogate without its
            // partner is passed on as it stands.
            c = 0x10000 + ((c - 0xD800) << 10) + (wide[i + 1] - 0xDC00);
            ++i;
        }
        points.push_back(c);
    }
    return EncodeUtf8(points);
}

}  // namespace

CatalogTables* GetCatalogTables() {
    return TablesInstance();
}
void SetCatalogTables(CatalogTables* tables) {
    TablesInstance() = tables;
}

// The code becomes a folder name, so separators, colons, control characters and ".." are refused
// along with empty and overlong codes. The cast to unsigned keeps bytes from 0x80 up from being
// taken for control characters.
bool CatalogTables::IsPlainLibraryCode(std::string_view code) {
    if (code.empty() || code.size() > kMaxLibraryCode || code.find("..") != std::string_view::npos)
        return false;
    return std::none_of(code.begin(), code.end(), [](char c) {
        return c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
    });
}

// Gives the folder without a closing separator, since callers add their own. An empty result means
// that no table file can be named, and callers then read none.
std::string CatalogTables::TableDirectory(std::string_view libraryCode) {
    const std::string code = TrimRight(libraryCode);
    if (!IsPlainLibraryCode(code))
        return {};
    std::string path;
    MakeProfileProgramPath(path, {"libs", code, "tab", ""});
    while (!path.empty() && (path.back() == '/' || path.back() == '\\')) path.pop_back();
    return path;
}

CatalogTables::CatalogTables() {
    dummy_.libraryCode = "DUMMY";
    std::string path;
    if (MakeProfileProgramPath(path, {"doc", ""}) && !path.empty()) {
        path.pop_back();
        platform::CreateDirectories(path);
        documentDirectory_ = path;
    }
    path.clear();
    if (MakeProfileProgramPath(path, {"template", ""}) && !path.empty()) {
        path.pop_back();
        platform::CreateDirectories(path);
        templateDirectory_ = path;
    }
    std::string value;
    ReadProgramSetting("OffLine", "OffLine", "Y", value, 16, 1, 1);
    SetOffLine(value == "Y" || value == "y");
    holItemSupport_ = ReadHolItemSupport();
    ReadProgramSetting("General", "LOWSupport", "N", value, 16, 1, 1);
    lowSupport_ = value == "Y" || value == "y";
    LoadRequestLanguages();
    ReadProgramSetting("OffLineCataloging", "Library", "", value, 32, 5, 1);
    // Only a code of exactly five characters is accepted; any other length leaves the offline
    // library empty.
    offLineLibrary_ = value.size() == 5 ? value : std::string();
}

CatalogTables::~CatalogTables() {
    if (GetCatalogTables() == this)
        SetCatalogTables(nullptr);
}

// Keeps the member and the process environment in step, so code that reads the "OffLine" variable
// sees the same state. An earlier value is overwritten.
void CatalogTables::SetOffLine(bool on) {
    offLine_ = on;
    ::setenv("OffLine", on ? "Y" : "N", 1);
}

void CatalogTables::LoadRequestLanguages() {
    requestLanguages_.clear();
    // The index refers to the list just cleared, so it goes back to the start with it.
    currentRequestLanguage = 0;
    std::string path;
    std::optional<std::vector<std::string>> lines;
    if (MakeCommonPath(path, {"tab", language_, "req_lng.dat"}))
        lines = TableLines(path, 999);
    // The common file is read only when the language's own file is absent. An empty language file
    // counts as present and leaves the list empty.
    if (!lines) {
        path.clear();
        if (MakeCommonPath(path, {"tab", "req_lng.dat"}))
            lines = TableLines(path, 999);
    }
    if (!lines)
        return;
    for (const auto& raw : *lines) {
        if (static_cast<int>(requestLanguages_.size()) >= kMaxRequestLanguages)
            break;
        const auto wide = platform::CodePageToWide(0, raw);
        // A line that cannot be converted is used as it was read. The columns below are counted in
        // the converted text.
        const std::string line = wide ? WideToUtf8(*wide) : raw;
        if (line.size() < 5 || IsComment(line))
            continue;
        RequestLanguage entry;
        // The name starts at column 4, so this cut leaves it at most 99 bytes.
        entry.line = line.substr(0, 103);
        entry.script = At(entry.line, 0);
        entry.value = At(entry.line, 2);
        entry.name = Field(entry.line, 4, std::string::npos);
        requestLanguages_.push_back(std::move(entry));
    }
}

void CatalogTables::ReloadAll(std::string_view language) {
    reloading = true;
    language_ = std::string(language.substr(0, 3));
    TextTable* texts = GetTextTable();
    // Builds the answers GetTagInfo gives when it finds no library or no tag. The alias text holds
    // one character, a separator and the short name: "X Title" gives value12 'X' and the name
    // "Title".
    auto fill = [&](TagInfo& info, std::string_view aliasKey, std::string_view statusKey) {
        info = TagInfo{};
        info.key = "     ";
        info.value6 = 'N';
        info.value30 = 'L';
        if (texts == nullptr)
            return;
        const std::string alias = texts->GetDialogText("RecordEditor", aliasKey, "");
        info.value12 = At(alias, 0);
        info.shortName = alias.size() > 2 ? alias.substr(2, 15) : std::string();
        info.description = texts->GetStatusBarText(statusKey, "").substr(0, 100);
    };
    fill(noLibrary_, "TagAliasNoLibrary", "TAG_INFO_NO_LIBRARY");
    fill(noText_, "TagAliasNoText", "TAG_INFO_NO_TEXT");
    // Copied as text, because each load below moves current_ and overwrites the tables in place.
    // The code is used afterwards to restore the selection; if it is no longer found, the dummy is
    // selected.
    const std::string selected = current_ != nullptr ? current_->libraryCode : std::string();
    if (const ServiceRouter* router = GetServiceRouter()) {
        for (const auto& code : router->PerLibraryCodes()) LoadLibraryTables(code, language_);
    }
    SelectLibrary(selected);
    reloading = false;
}

// A known library is refilled in its existing object, so pointers to the LibraryTables stay valid,
// but references to its entries do not. A new one is added until kMaxLibraries is reached; beyond
// that the call returns with the current library unchanged. On success the loaded library is the
// current one.
void CatalogTables::LoadLibraryTables(std::string_view libraryCode, std::string_view language) {
    const std::string code = TrimRight(libraryCode);
    if (!language.empty())
        language_ = std::string(language.substr(0, 3));
    LibraryTables* tables = nullptr;
    const int index = FindLibrary(code);
    if (index >= 0) {
        tables = libraries_[static_cast<std::size_t>(index)].get();
        // The mark is set separately by MarkLoaded, so it has to be carried over the reset.
        const bool loaded = tables->loaded;
        *tables = LibraryTables{};
        tables->loaded = loaded;
    } else {
        if (static_cast<int>(libraries_.size()) >= kMaxLibraries)
            return;
        libraries_.push_back(std::make_unique<LibraryTables>());
        tables = libraries_.back().get();
    }
    tables->libraryCode = code;
    current_ = tables;
    // A code that could leave the tables' folder names no files: its tables stay empty.
    tables->directory = TableDirectory(code);
    const std::string& dir = tables->directory;
    auto file = [&](std::string_view name) {
        return dir.empty() ? std::string() : dir + platform::kPathSeparator + std::string(name);
    };

    if (auto lines = TableLines(file("codes." + language_))) {
        for (const auto& line : *lines) {
            if (static_cast<int>(tables->tagCodes.size()) >= LibraryTables::kMaxTagCodes)
                break;
            // Seven characters are the least that reach value6 in column 6. The line "245   N N Y"
            // gives the key "245  ", value6 'N', formOnly 'N' and control 'Y'; the columns after
            // that read as blank.
            if (line.size() < 7 || IsComment(line))
                continue;
            const std::string l = line.substr(0, 132);
            TagInfo info;
            info.key = Pad(l.substr(0, 5), 5);
            info.value6 = At(l, 6);
            info.formOnly = At(l, 8);
            info.control = At(l, 10);
            info.value12 = At(l, 12);
            info.shortName = Field(l, 14, 15);
            info.value30 = At(l, 30);
            info.description = Field(l, 32, 100);
            tables->tagCodes.push_back(std::move(info));
        }
    }
    if (auto lines = TableLines(file("scancode.dat"))) {
        for (const auto& line : *lines) {
            if (static_cast<int>(tables->scanCodes.size()) >= LibraryTables::kMaxScanCodes)
                break;
            if (line.size() < 7 || IsComment(line))
                continue;
            ScanCode sc;
            sc.key = Pad(line.substr(0, 6), 6);
            sc.codes = Field(line, 7, 20);
            // The bases are 20 wide with one column between them, so they start at columns 28, 49,
            // 70 and so on.
            for (std::size_t k = 0; k < sc.bases.size(); ++k) sc.bases[k] = Field(line, 28 + 21 * k, 20);
            tables->scanCodes.push_back(std::move(sc));
        }
    }
    if (auto lines = TableLines(file("fix_doc." + language_))) {
        for (const auto& line : *lines) {
            if (static_cast<int>(tables->fixRoutines.size()) >= LibraryTables::kMaxFixRoutines)
                break;
            if (line.size() < 9 || IsComment(line))
                continue;
            const std::string l = line.substr(0, 110);
            tables->fixRoutines.push_back({Field(l, 0, 5), At(l, 6), At(l, 8), Field(l, 10, 100)});
        }
    }
    if (auto lines = TableLines(file("tag_text.dat"))) {
        for (const auto& line : *lines) {
            if (static_cast<int>(tables->tagTexts.size()) >= LibraryTables::kMaxTagTexts)
                break;
            if (line.size() < 12 || IsComment(line))
                continue;
            std::string entry;
            // Puts the columns in the order CompleteTagText compares: seven key characters, then
            // the text. "245 10 L X Text" is stored as "L24510XText". The length check above
            // guarantees that columns 7, 9 and 11 exist.
            entry += line[7];
            entry += line.substr(0, 3);
            entry += line.substr(4, 2);
            entry += line[9];
            entry += line.substr(11);
            tables->tagTexts.push_back(std::move(entry));
        }
    }
    // An empty file or a first line without a leading number gives 0; without a file the default
    // stays.
    if (auto lines = TableLines(file("marctype.dat")))
        tables->marcType = lines->empty() ? 0 : std::atoi(lines->front().c_str());
    if (auto lines = TableLines(file("tagonnew.dat"))) {
        for (const auto& line : *lines) {
            if (static_cast<int>(tables->newTags.size()) >= LibraryTables::kMaxNewTags)
                break;
            if (line.empty() || IsComment(line))
                continue;
            tables->newTags.push_back(Pad(line.substr(0, 7), 7));
        }
    }
    if (auto lines = TableLines(file("doc_type.dat")); lines && !lines->empty() && lines->front().size() <= 3)
        tables->documentType = lines->front();
    // The line has already lost its trailing blanks, so a line holding just a blank is empty here
    // and leaves the default in place.
    if (auto lines = TableLines(file("blankchar.dat"));
        lines && !lines->empty() && lines->front().size() == 1)
        tables->blankCharacter = lines->front()[0];
    if (auto lines = TableLines(file("remote_catalog.dat"))) {
        for (const auto& line : *lines) {
            if (static_cast<int>(tables->remoteCatalogs.size()) >= LibraryTables::kMaxRemoteCatalogs)
                break;
            if (line.empty() || IsComment(line))
                continue;
            RemoteCatalogEntry entry;
            entry.code = Field(line, 0, 20);
            entry.name = Field(line, 21, 20);
            const std::string type = Field(line, 42, 3);
            entry.menuType = type.empty() ? 0 : std::atoi(type.c_str());
            tables->remoteCatalogs.push_back(std::move(entry));
        }
    }
    if (auto lines = TableLines(file("calis_params.dat"))) {
        // Where a key occurs twice the later line wins, and unknown keys are passed over.
        for (const auto& line : *lines) {
            if (line.empty() || IsComment(line))
                continue;
            const std::string key = Field(line, 0, 20);
            const std::string value = Field(line, 21, 20);
            CalisValues& c = tables->calis;
            if (key == "HOST")
                c.host = value;
            else if (key == "PORT")
                c.port = std::atol(value.c_str());
            else if (key == "USER_NAME")
                c.userName = value;
            else if (key == "USER_PASSWORD")
                c.userPassword = value;
            else if (key == "LIBRARY_CODE")
                c.libraryCode = value;
            else if (key == "CALIS_LIBRARY")
                c.calisLibrary = value;
        }
    }
    ReadPermissions(*tables);
    if (!dir.empty()) {
        if (auto names = platform::ListDirectory(dir)) {
            // Sorting makes the order independent of how the directory is listed, and so also
            // decides which names remain when the limit is reached.
            std::sort(names->begin(), names->end());
            for (const auto& name : *names) {
                if (static_cast<int>(tables->formFiles.size()) >= LibraryTables::kMaxFormFiles)
                    break;
                const std::size_t dot = name.rfind('.');
                // Accepts names of one to eight characters before the last dot, whose extension is
                // the current language in either case. With "eng", "form_bk.ENG" gives "form_bk".
                if (dot == std::string::npos || dot == 0 || dot > 8 ||
                    !platform::EqualsNoCase(std::string_view(name).substr(dot + 1), language_))
                    continue;
                tables->formFiles.push_back(name.substr(0, dot));
            }
        }
    }
    auto libraryList = [&](std::string_view section, std::vector<std::string>& out) {
        std::string value;
        ReadProgramGuiSysSetting(section, code, "", value, 1000, 0, 0);
        std::size_t i = 0;
        while (i < value.size() && static_cast<int>(out.size()) < LibraryTables::kMaxListedLibraries) {
            while (i < value.size() && (value[i] == ' ' || value[i] == '\t')) ++i;
            const std::size_t start = i;
            while (i < value.size() && value[i] != ' ' && value[i] != '\t') ++i;
            // Splits at blanks and tabs and cuts each code to five characters: "LIB01  LIB02XY"
            // gives "LIB01" and "LIB02". Blanks at the end of the value add no entry.
            if (i > start)
                out.push_back(value.substr(start, std::min<std::size_t>(i - start, 5)));
        }
    };
    if (!code.empty()) {
        libraryList("ADMLibraries", tables->admLibraries);
        libraryList("HOLLibraries", tables->holLibraries);
    }
}

void CatalogTables::ReadPermissions(LibraryTables& tables) {
    tables.permissions.clear();
    tables.hasPermissionFile = false;
    const std::string staff = Upper(GetStaffUser());
    // Noted even when no file follows, so Denied does not read the folder again on each call for
    // the same user.
    tables.permissionUser = staff;
    if (tables.directory.empty())
        return;
    const auto bytes = platform::ReadFile(tables.directory + platform::kPathSeparator + "permission.dat");
    if (!bytes)
        return;
    tables.hasPermissionFile = true;
    // Records: three digits of length, then that many scrambled bytes.
    std::vector<std::string> records;
    const MessageScrambler scrambler = ConfiguredScrambler();
    std::size_t pos = 0;
    while (pos + 3 <= bytes->size()) {
        const std::string digits = bytes->substr(pos, 3);
        // Without three digits the next record's start is unknown, so reading stops and keeps the
        // records found so far. A length running past the end of the file stops it as well.
        if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
            break;
        const std::size_t length = static_cast<std::size_t>(std::atoi(digits.c_str()));
        pos += 3;
        if (length == 0)
            continue;
        if (pos + length > bytes->size())
            break;
        std::string text;
        if (scrambler.UnscrambleText(std::string_view(*bytes).substr(pos, length), text) ==
            MessageScrambler::kOk) {
            text = TrimRight(text);
            // Column 17 holds the letter and is read without a check below, so shorter records are
            // dropped here.
            if (text.size() >= 18 && !IsComment(text))
                records.push_back(std::move(text));
        }
        pos += length;
    }
    std::string user = Pad(staff, 10);
    for (const auto& r : records) {
        // A 'P' record makes the user take the permissions of the name in column 19. Only the
        // first such record counts and the new name is not followed further, so USER1 pointing to
        // GROUP1 gets the records of GROUP1 alone.
        if (Pad(Upper(r.substr(0, 10)), 10) == user && r[17] == 'P') {
            user = Pad(Field(r, 19, 10), 10);
            break;
        }
    }
    for (const auto& r : records) {
        if (static_cast<int>(tables.permissions.size()) >= LibraryTables::kMaxPermissions)
            break;
        // The name from a 'P' record may be in lower case, so both sides are raised. "USER1
        // 245## Y" gives the pattern "245##" and the letter 'Y'.
        if (Pad(Upper(r.substr(0, 10)), 10) == Upper(user))
            tables.permissions.push_back({Pad(r.substr(11, 5), 5), r[17]});
    }
}

bool CatalogTables::Denied(std::string_view tag, bool patternMode) {
    const std::string staff = Upper(GetStaffUser());
    if (staff == "NONE")
        return false;
    // The permissions held are those of one user, so they are read again after a change of staff
    // user. The dummy has no folder and is left out.
    if (current_ != &dummy_ && current_->permissionUser != staff)
        ReadPermissions(*current_);
    if (current_ == &dummy_ || current_->PermissionCount() == -1 || tag.substr(0, 5) == "---  ")
        return false;
    const std::string t = Pad(tag, 5);
    // A tag is denied unless a 'Y' pattern accepts it, and a matching 'N' then overrides that
    // whatever the order of the records. With "##### Y" and "100## N", tag 24510 is allowed and
    // 10010 is denied.
    bool denied = true;
    for (const auto& p : current_->permissions) {
        if ((p.letter == 'Y' || p.letter == 'y') && PatternMatches(p.pattern, t, patternMode)) {
            denied = false;
            break;
        }
    }
    for (const auto& p : current_->permissions) {
        if ((p.letter == 'N' || p.letter == 'n') && PatternMatches(p.pattern, t, patternMode))
            return true;
    }
    return denied;
}

void CatalogTables::MarkLoaded(std::string_view libraryCode) {
    const int i = FindLibrary(libraryCode);
    if (i >= 0)
        libraries_[static_cast<std::size_t>(i)]->loaded = true;
}

// An unknown code selects the dummy instead of null, so queries can follow current_ without a
// check.
void CatalogTables::SelectLibrary(std::string_view libraryCode) {
    const int i = FindLibrary(libraryCode);
    current_ = i >= 0 ? libraries_[static_cast<std::size_t>(i)].get() : &dummy_;
}

// Trailing blanks are ignored but case counts. The index gives -1 for a library that has not been
// loaded.
int CatalogTables::FindLibrary(std::string_view libraryCode) const {
    const std::string code = TrimRight(libraryCode);
    for (std::size_t i = 0; i < libraries_.size(); ++i) {
        if (libraries_[i]->libraryCode == code)
            return static_cast<int>(i);
    }
    return -1;
}

const LibraryTables* CatalogTables::FindTables(std::string_view libraryCode) const {
    const int i = FindLibrary(libraryCode);
    return i >= 0 ? libraries_[static_cast<std::size_t>(i)].get() : nullptr;
}

const TagInfo& CatalogTables::GetTagInfo(std::string_view tag, std::string_view libraryCode) const {
    const LibraryTables* lib = FindTables(libraryCode);
    if (lib == nullptr)
        return noLibrary_;
    const std::string t = Pad(tag, 5);
    // Tries the full tag first, then drops characters from the right: "24510", "2451 ", "245  ",
    // "24   ", "2    ". The most specific entry therefore wins, and among equal keys the first in
    // the file.
    for (std::size_t n = 5; n >= 1; --n) {
        const std::string key = t.substr(0, n) + std::string(5 - n, ' ');
        for (const auto& info : lib->tagCodes) {
            if (info.key == key)
                return info;
        }
    }
    return noText_;
}

bool CatalogTables::IsProtectedField(std::string_view tag) const {
    for (const auto& info : current_->tagCodes) {
        // The first entry with the same three leading characters decides, and later entries for
        // that tag are not consulted. A tag shorter than three characters matches nothing.
        if (info.key.compare(0, 3, tag.substr(0, 3)) == 0)
            return info.formOnly == 'Y';
    }
    return false;
}

bool CatalogTables::IsControlField(std::string_view tag) const {
    for (const auto& info : current_->tagCodes) {
        if (info.key.compare(0, 3, tag.substr(0, 3)) == 0)
            return info.control == 'Y';
    }
    return false;
}

// Returns -1 when no entry fits the key, 0 when some fit but none begins with the typed text, and
// otherwise the number of matches. A single match puts its whole text in out; several leave the
// beginning they share.
int CatalogTables::CompleteTagText(std::string_view key, std::string_view typed, std::string& out) const {
    out.clear();
    const std::string k = Pad(key, 7);
    const std::string prefix = TrimRight(typed);
    bool any = false;
    int count = 0;
    for (const auto& entry : current_->tagTexts) {
        bool match = entry.size() >= 7;
        for (std::size_t i = 0; match && i < 7; ++i) match = entry[i] == '#' || entry[i] == k[i];
        if (!match)
            continue;
        any = true;
        std::string text = entry.substr(7);
        if (text.compare(0, prefix.size(), prefix) != 0)
            continue;
        // Cut after the comparison with the typed text, so that a remark after "//" never reaches
        // the result.
        if (const std::size_t comment = text.find("//"); comment != std::string::npos)
            text.resize(comment);
        if (count == 0) {
            out = text;
        } else {
            std::size_t n = 0;
            while (n < out.size() && n < text.size() && out[n] == text[n]) ++n;
            // With "Black" and "Blue" for the typed "B", out shrinks from "Black" to "Bl", which
            // is as far as the completion can go.
            out.resize(n);
        }
        ++count;
    }
    return any ? count : -1;
}

// FieldExpander -----------------------------------------------------------------------

int FieldExpander::ExpandField(CatalogDocument& document, bool testOnly) {
    // The table is kept for one library at a time and read again when a document from another one
    // arrives. An absent file is remembered too, as an empty list.
    if (!loaded_ || document.Db() != loadedDb_) {
        lines_.clear();
        loadedDb_ = document.Db();
        loaded_ = true;
        const std::string dir = CatalogTables::TableDirectory(loadedDb_);
        if (auto lines =
                TableLines(dir.empty() ? std::string() : dir + platform::kPathSeparator + "marc_exp.dat")) {
            for (const auto& line : *lines) {
                if (static_cast<int>(lines_.size()) >= kMaxLines)
                    break;
                // Column 10 is where the list of subfield codes begins, so a shorter line has none
                // to add.
                if (line.size() < 11 || IsComment(line))
                    continue;
                lines_.push_back(line.substr(0, 109));
            }
        }
    }
    if (document.EntryCount() == 0)
        return 0;
    const int start = document.FieldStart();
    const std::string tag = document.Entry(start).TagText();
    const std::string& fmt = document.Fmt();
    const std::string* found = nullptr;
    for (const auto& line : lines_) {
        if (line.compare(0, 3, tag, 0, 3) != 0)
            continue;
        // The two positions after the tag must agree with the field's, unless the line has '#'
        // there. The first fitting line is used, so special lines belong before general ones.
        if ((line[4] != '#' && line[4] != At(tag, 3)) || (line[5] != '#' && line[5] != At(tag, 4)))
            continue;
        const std::string f = line.substr(7, 2);
        if (f != "XX" && f != Pad(fmt, 2))
            continue;
        found = &line;
        break;
    }
    if (found == nullptr)
        return 0;
    // Reports only that a line fits the field, not that a subfield is missing.
    if (testOnly)
        return 1;
    std::u32string have;
    int end = document.FieldEndOf(start);
    for (int i = start; i < end; ++i) have.push_back(document.Entry(i).code);
    const std::u32string wanted = DecodeUtf8(std::string_view(*found).substr(10));
    for (char32_t code : wanted) {
        // Blanks in the list are skipped, and so are codes the field already has. Each added code
        // joins have, so one listed twice is added once.
        if (code == U' ' || have.find(code) != std::u32string::npos)
            continue;
        const DocumentEntry& lead = document.Entry(start);
        // A field whose first entry is still blank takes the first new code in that entry;
        // otherwise an empty subfield would remain in front of the added ones.
        if (lead.code == U' ' &&
            std::all_of(lead.text.begin(), lead.text.end(), [](char32_t c) { return c == U' '; })) {
            DocumentEntry& e = document.MutableEntry(start);
            e.code = code;
            e.text.clear();
        } else {
            DocumentEntry e;
            e.script = lead.script;
            e.MakeContinuation();
            e.code = code;
            e.text.assign(1, U' ');
            if (!document.InsertEntry(e, end))
                break;
            // Moves past the new entry so the next goes behind it: a field with a and the list
            // "abc" ends as a, b, c. When an insertion is refused the loop stops and the codes
            // added so far remain.
            ++end;
        }
        have.push_back(code);
    }
    return 1;
}

}  // namespace vorla::catalog
