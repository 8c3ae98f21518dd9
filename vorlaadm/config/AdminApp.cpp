/*
 * Starts the administration program and keeps its tables of applications, languages and libraries.
 * InitInstance runs the start in a fixed order: base and client first, then the main frame, the
 * application list and the language list. Each table is split into lines and sorted into lists
 * whose entries belong together by index, so an entry must be added to or removed from all of them
 * at once. The language list can also be written back, and copies of what was read tell
 * SaveLanguageList whether anything changed.
 */
#include "vorlaadm/config/AdminApp.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <optional>

#include "core/ClientSettings.h"
#include "core/SessionValues.h"
#include "core/TextTable.h"
#include "platform/fs/Files.h"
#include "vorlaadm/config/AdminMainFrame.h"
#include "vorlaadm/config/AdminOperations.h"

namespace vorla::admin {

namespace {

// The results are views into `bytes`, which must outlive them. "a\r\nb\n" gives "a" and "b": a
// final newline adds no empty line, while a blank line in the middle gives one.
std::vector<std::string_view> SplitLines(std::string_view bytes) {
    std::vector<std::string_view> lines;
    while (!bytes.empty()) {
        const std::size_t lf = bytes.find('\n');
        std::string_view line = bytes.substr(0, lf);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.push_back(line);
        bytes = lf == std::string_view::npos ? std::string_view() : bytes.substr(lf + 1);
    }
    return lines;
}

// Loading and saving both take the path from here, so they work on the same file.
std::string ConvLngPath() {
    std::string path;
    MakeCommonPath(path, {"Tab", "Conv_lng.dat"});
    return path;
}

// A Conv_lng.dat line that names a language: a code, a blank, a direction, and a blank
// before the name.
bool IsLanguageLine(std::string_view line) {
    // The size test comes first because it makes line[3] and the search from index 4 valid. In
    // "ENG L English" the blanks are at 3 and 5. Loading and saving share this test, so a line
    // skipped on loading is the same line kept on saving.
    return line.size() >= 5 && line[3] == ' ' && line.find(' ', 4) != std::string_view::npos;
}

}  // namespace

AdminApp::AdminApp() = default;
AdminApp::~AdminApp() = default;

// Null when the current application is of another type or there is none.
AdminApp* GetAdminApp() { return dynamic_cast<AdminApp*>(GetCurrentApp()); }

// Refuses ".." anywhere, so "a..b" fails while "a.b" passes.
bool IsUsableApplicationName(std::string_view name) {
    if (name.empty() || name == "." || name.find("..") != std::string_view::npos)
        return false;
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7F || c == '/' || c == '\\' || c == ':')
            return false;
    return true;
}

// The name is what stands before the first blank, "INV" in "INV Inventory". Lines without a blank,
// and names that cannot be used, are dropped without a message; duplicates stay.
std::vector<std::string> ParseApplicationList(std::string_view bytes) {
    std::vector<std::string> names;
    for (std::string_view line : SplitLines(bytes)) {
        if (line.empty() || line.front() == '!')
            continue;
        const std::size_t blank = line.find(' ');
        if (blank == std::string_view::npos)
            continue;
        const std::string_view name = line.substr(0, blank);
        // The names become directory and file names.
        if (IsUsableApplicationName(name))
            names.emplace_back(name);
    }
    return names;
}

// Returns 0 at the first step that fails. Only the language list may fail without ending the
// start.
int AdminApp::InitInstance() {
    if (!ABaseApp::InitInstance())
        return 0;
    if (!InitClient(kProgramAdministration))
        return 0;
    auto frame = std::make_unique<CMainFrame>();
    if (!frame->LoadFrame())
        return 0;
    // Handed over only once it has loaded; a frame that failed to load is destroyed on return.
    SetMainFrame(std::move(frame));
    ProgramIcon = 100;
    if (!LoadApplicationList())
        return 0;
    RemoveMissingApplications();
    // The first language in the file becomes the current one, so the order of its lines matters.
    if (LoadLanguageList())
        CurrentLanguage = LanguageCodes.front();
    else
        CurrentLanguage = "ENG";
    TurnOffDragFullWindows();
    return 1;
}

std::string AdminApp::RegisterProgram() {
    RegisterAdminProgram();
    return {};
}

// Appends to the lists without clearing them. Fails when the file cannot be read or names no
// usable application.
int AdminApp::LoadApplicationList() {
    std::string path;
    MakeCommonPath(path, {"Tab", "App_root.dat"});
    int error = 0;
    const std::optional<std::string> bytes = ReadFileReportingError(path, error);
    if (!bytes) {
        ReportSystemError(nullptr, "IDE_FAILED_TO_OPEN_FILE", error, path);
        vorla::ShowMessage(nullptr, "IDE_FAILED_TO_OPEN_APPLICATION", "");
        return 0;
    }
    vorla::TextTable* texts = vorla::GetTextTable();
    for (std::string& name : ParseApplicationList(*bytes)) {
        // The description goes first because the next statement moves `name` away. Without a text
        // table the name serves as its own description.
        ApplicationDescriptions.push_back(texts != nullptr ? texts->GetControlText("App_root", "Description", name, "")
                                                           : name);
        ApplicationNames.push_back(std::move(name));
    }
    return ApplicationNames.empty() ? 0 : 1;
}

// Keeps an application only if both its directory and the "Tab" directory in it exist.
void AdminApp::RemoveMissingApplications() {
    for (std::size_t i = 0; i < ApplicationNames.size();) {
        const int kind = ProgramKindOfApplication(ApplicationNames[i]);
        std::string directory;
        std::string tab;
        MakeProgramPathFor(kind, directory, {""});
        MakeProgramPathFor(kind, tab, {"Tab", ""});
        if (!IsExistingDirectory(directory) || !IsExistingDirectory(tab)) {
            // Erasing moves the next entry to index i, so the loop continues without advancing.
            // Taking the second of three puts the third at index 1, which is looked at next.
            ApplicationNames.erase(ApplicationNames.begin() + static_cast<std::ptrdiff_t>(i));
            ApplicationDescriptions.erase(ApplicationDescriptions.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        ++i;
    }
}

int AdminApp::LoadLanguageList() {
    const std::string path = ConvLngPath();
    if (!languageFile_.Read(path) && !languageFile_.Read(path)) {
        ReportSystemError(nullptr, "IDE_FAILED_TO_OPEN_FILE", ENOENT, path);
        return 0;
    }
    for (const TableFileLine& line : languageFile_.Lines()) {
        // Comments, and lines that name no language, stay in the file as they are.
        if (IsTableComment(line.bytes) || !IsLanguageLine(line.bytes))
            continue;
        // A two-letter code stands in the three-column field with a blank after it.
        std::string code = line.bytes.substr(0, 3);
        // "EN  L English" gives the field "EN " and so the code "EN"; the direction "L" is at
        // index 4 and the name follows the last blank.
        while (!code.empty() && code.back() == ' ')
            code.pop_back();
        LanguageCodes.push_back(code);
        LanguageDirections.push_back(line.bytes.substr(4, 1));
        LanguageNames.push_back(DecodeTableText(line.bytes.substr(line.bytes.rfind(' ') + 1)));
    }
    // The state as read, for SaveLanguageList to compare with.
    readCodes_ = LanguageCodes;
    readDirections_ = LanguageDirections;
    readNames_ = LanguageNames;
    return LanguageCodes.empty() ? 0 : 1;
}

// An index one past the end matches no entry, so nothing is left out.
int AdminApp::SaveLanguageList(const vorla::win::Window* parent) {
    return SaveLanguageList(parent, LanguageCodes.size());
}

// Saves the list as it would be without the entry at `leaveOut`. The entry stays in the public
// lists even on success, so removing it there is up to the caller.
int AdminApp::SaveLanguageList(const vorla::win::Window* parent, std::size_t leaveOut) {
    const auto without = [leaveOut](const std::vector<std::string>& all) {
        std::vector<std::string> kept = all;
        if (leaveOut < kept.size())
            kept.erase(kept.begin() + static_cast<std::ptrdiff_t>(leaveOut));
        return kept;
    };
    const std::vector<std::string> codes = without(LanguageCodes);
    const std::vector<std::string> directions = without(LanguageDirections);
    const std::vector<std::string> names = without(LanguageNames);
    std::vector<TableFileLine> lines;
    const bool unchanged = codes == readCodes_ && directions == readDirections_ && names == readNames_;
    if (unchanged) {
        // Unchanged lists go back with the lines as they were read, keeping their order and the
        // place of the comments.
        lines = languageFile_.Lines();
    } else {
        const std::size_t count = codes.size();
        for (std::size_t i = 0; i < count; ++i) {
            std::string code = codes[i];
            while (!code.empty() && code.back() == ' ')
                code.pop_back();
            // A direction or name list shorter than the codes is filled with "L" and an empty name
            // instead of being read past its end.
            const std::string direction = i < directions.size() ? directions[i] : "L";
            const std::string name = i < names.size() ? names[i] : std::string();
            std::string bytes;
            const char* why = nullptr;
            const bool usableCode = (code.size() == 2 || code.size() == 3) &&
                                    std::all_of(code.begin(), code.end(), [](char c) {
                                        // The cast is needed because isalnum is undefined for
                                        // negative values, which a plain char above 0x7F may have.
                                        return std::isalnum(static_cast<unsigned char>(c)) != 0;
                                    });
            if (!usableCode || (direction != "L" && direction != "R"))
                why = "IDE_FIELD_TOO_LONG";
            else if (HoldsLineBreak(code) || HoldsLineBreak(name))
                why = "IDE_FIELD_LINE_BREAK";
            else if (!EncodeTableText(name, bytes))
                why = "IDE_FIELD_NOT_IN_CODE_PAGE";
            if (why != nullptr) {
                // The first unusable entry ends the call before anything is written, so the file
                // stays as it was.
                vorla::ShowMessage(parent, why, "s", {code});
                return 0;
            }
            std::string field = code;
            // Fills a two-letter code to three columns, so "EN" is written as "EN  L English" and
            // the direction stays at index 4, where loading looks for it.
            field.resize(3, ' ');
            lines.push_back(TableFileLine{field + " " + direction + " " + bytes, "", false});
        }
        // The comments and the lines that named no language stay, after the languages.
        for (const TableFileLine& line : languageFile_.Lines())
            if (IsTableComment(line.bytes) || !IsLanguageLine(line.bytes))
                lines.push_back(line);
    }
    std::string templatePath;
    MakeCommonPath(templatePath, {"Hdr", "Conv_lng.hdr"});
    if (!languageFile_.Save(ConvLngPath(), templatePath, lines, parent))
        return 0;
    // Updated only after a successful save. After a failed one the lists still differ from the
    // copies, so the next call builds the lines again.
    languageFile_.Lines() = lines;
    readCodes_ = codes;
    readDirections_ = directions;
    readNames_ = names;
    return 1;
}

// Appends to the table and returns 0 only if it is still empty afterwards.
int AdminApp::LoadLibraryTable(std::string_view bytes) {
    bool seenLibrary = false;
    for (std::string_view line : SplitLines(bytes)) {
        // Also drops empty lines, which makes front() below valid, and comments without a blank.
        if (line.find(' ') == std::string_view::npos)
            continue;
        if (line.front() == '!') {
            // Comments ahead of the first library are not collected.
            if (seenLibrary)
                LibraryCommentLines.emplace_back(line);
            continue;
        }
        seenLibrary = true;
        LibraryEntry entry;
        // The columns are fixed: the name in the first 30 bytes, the code in the five from index
        // 31. The key word is what precedes the first blank and the address what follows the last.
        entry.name = DecodeTableText(line.substr(0, 30));
        entry.keyWord = DecodeTableText(line.substr(0, line.find(' ')));
        // 36 is 31 plus 5; a shorter line has no complete code and gets an empty one.
        entry.code = line.size() >= 36 ? std::string(line.substr(31, 5)) : std::string();
        entry.address = std::string(line.substr(line.rfind(' ') + 1));
        libraryTable.push_back(std::move(entry));
    }
    return libraryTable.empty() ? 0 : 1;
}

int AdminApp::GetCommandBitmap(int commandId) {
    static const std::pair<int, int> kBitmaps[] = {{34001, 20010}, {34002, 20011}, {34003, 20008}, {34004, 23001},
                                                   {34005, 23000}, {34013, 29004}, {34015, 23002}, {34016, 23003},
                                                   {34028, 23005}, {34042, 23004}};
    for (const auto& [command, bitmap] : kBitmaps)
        if (command == commandId)
            return bitmap;
    // Commands not in the table are left to the base class.
    return ABaseApp::GetCommandBitmap(commandId);
}

}  // namespace vorla::admin
