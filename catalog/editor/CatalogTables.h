#pragma once
// The cataloguing client's process-wide environment: the local document and
// template folders, the off-line switch, three feature switches, the request
// languages, and the tables of every library the client has touched (copies
// of the server's tables below libs/<library>/tab in the profile folder).
// Every table file is read within its limits: a table stops at its limit,
// long lines are cut before they are stored, and a missing file leaves the
// table empty or at its default without a message.
//
// The main frame creates the one object and registers it (SetCatalogTables).
// User-interface thread only.
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/editor/CatalogDocument.h"

namespace vorla::catalog {

// The private clipboard formats of the client.
inline constexpr std::string_view kClipboardDoc = "VORLA_DOC";
inline constexpr std::string_view kClipboardTag = "VORLA_TAG";
inline constexpr std::string_view kClipboardSubField = "VORLA_SUB_FIELD";
inline constexpr std::string_view kClipboardText = "VORLA_TEXT";

// One line of codes.<lng>.
struct TagInfo {
    std::string key;  // five tag and indicator characters, blanks kept
    char value6 = ' ';
    char formOnly = ' ';  // 'Y': edited through its field form
    char control = ' ';   // 'Y': no subfields
    char value12 = ' ';
    std::string shortName;  // at most 15
    char value30 = ' ';
    std::string description;  // at most 100
};

struct ScanCode {
    std::string key;                   // tag, indicators and subfield code (6)
    std::string codes;                 // subfield codes a heading may fill (20)
    std::array<std::string, 9> bases;  // one code per database (20 each)
};

struct FixRoutine {
    std::string code;  // 5
    char flag1 = ' ', flag2 = ' ';
    std::string description;  // 100
};

struct PermissionRecord {
    std::string pattern;  // five characters, '#' any
    char letter = ' ';    // 'Y', 'N'
};

struct RequestLanguage {
    std::string line;  // the line as read (at most 103 bytes)
    char script = ' ';
    char value = ' ';
    std::string name;
};

// The tables of one library.
struct LibraryTables {
    static constexpr int kMaxFormFiles = 200;
    static constexpr int kMaxTagTexts = 10000;
    static constexpr int kMaxScanCodes = 200;
    static constexpr int kMaxTagCodes = 1000;
    static constexpr int kMaxFixRoutines = 50;
    static constexpr int kMaxNewTags = 10;
    static constexpr int kMaxPermissions = 100;
    static constexpr int kMaxListedLibraries = 100;
    static constexpr int kMaxRemoteCatalogs = 20;

    std::string libraryCode;
    std::string documentType;
    char blankCharacter = '-';
    std::vector<std::string> formFiles;
    std::vector<std::string> tagTexts;
    std::vector<ScanCode> scanCodes;
    std::vector<TagInfo> tagCodes;
    std::vector<FixRoutine> fixRoutines;
    int marcType = 1;
    std::vector<std::string> newTags;  // script, tag and indicators, subfield code (7)
    std::vector<PermissionRecord> permissions;
    bool hasPermissionFile = false;  // false: the count is -1
    std::string permissionUser;
    std::vector<std::string> admLibraries, holLibraries;
    std::vector<RemoteCatalogEntry> remoteCatalogs;
    CalisValues calis;
    bool loaded = false;
    // The folder the tables were read from; empty for DUMMY and refused codes.
    std::string directory;

    int PermissionCount() const { return hasPermissionFile ? static_cast<int>(permissions.size()) : -1; }
};

class CatalogTables {
  public:
    static constexpr int kMaxLibraries = 200;
    static constexpr std::size_t kMaxLibraryCode = 20;
    static constexpr int kMaxRequestLanguages = 20;

    CatalogTables();
    ~CatalogTables();
    CatalogTables(const CatalogTables&) = delete;
    CatalogTables& operator=(const CatalogTables&) = delete;

    void ReloadAll(std::string_view language);
    // Reads every table of the library and makes it current. A code that
    // names no safe folder gets empty tables (and names no path).
    void LoadLibraryTables(std::string_view libraryCode, std::string_view language);
    void MarkLoaded(std::string_view libraryCode);
    void SelectLibrary(std::string_view libraryCode);
    int FindLibrary(std::string_view libraryCode) const;
    const LibraryTables* FindTables(std::string_view libraryCode) const;
    const LibraryTables& Current() const { return *current_; }

    const TagInfo& GetTagInfo(std::string_view tag, std::string_view libraryCode) const;
    bool IsProtectedField(std::string_view tag) const;
    bool IsControlField(std::string_view tag) const;
    bool IsFieldDenied(std::string_view tag) { return Denied(tag, false); }
    bool IsFieldPatternDenied(std::string_view tag) { return Denied(tag, true); }
    // Completion of a typed text from tag_text.dat: the number of candidates
    // (their longest common beginning in `out`), or -1 when the key has none.
    int CompleteTagText(std::string_view key, std::string_view typed, std::string& out) const;

    static bool HasText(const char* text) { return text != nullptr && *text != 0; }
    bool HasAdmLibrary() const { return !admLibrary_.empty(); }
    bool HasOffLineLibrary() const { return !offLineLibrary_.empty(); }

    const std::string& CurrentLibrary() const { return currentLibrary_; }
    void SetCurrentLibrary(std::string_view code) {
        currentLibrary_ = std::string(code.substr(0, kMaxLibraryCode));
    }
    const std::string& AdmLibrary() const { return admLibrary_; }
    void SetAdmLibrary(std::string_view code) { admLibrary_ = std::string(code.substr(0, kMaxLibraryCode)); }
    const std::string& OffLineLibrary() const { return offLineLibrary_; }
    const std::string& DocumentDirectory() const { return documentDirectory_; }
    const std::string& TemplateDirectory() const { return templateDirectory_; }

    bool OffLine() const { return offLine_; }
    // Sets the switch and the process's OffLine variable.
    void SetOffLine(bool on);
    bool HolItemSupport() const { return holItemSupport_; }
    bool LowSupport() const { return lowSupport_; }

    void LoadRequestLanguages();
    const std::vector<RequestLanguage>& RequestLanguages() const { return requestLanguages_; }
    int currentRequestLanguage = 0;

    // Editor-area switches the frame's commands flip.
    bool multiEditor = false;
    int editorViewMode = 1;
    bool keyboardShown = false;
    bool reloading = false;

    // True for a library code that may name a folder of tables.
    static bool IsPlainLibraryCode(std::string_view code);
    // The folder of a library's tables (empty for a code that names none).
    static std::string TableDirectory(std::string_view libraryCode);

  private:
    bool Denied(std::string_view tag, bool patternMode);
    void ReadPermissions(LibraryTables& tables);

    std::string currentLibrary_, admLibrary_, offLineLibrary_;
    std::string documentDirectory_, templateDirectory_;
    LibraryTables dummy_;
    LibraryTables* current_ = &dummy_;
    std::vector<std::unique_ptr<LibraryTables>> libraries_;
    bool offLine_ = true, holItemSupport_ = false, lowSupport_ = false;
    std::vector<RequestLanguage> requestLanguages_;
    TagInfo noLibrary_, noText_;
    std::string language_ = "eng";
};

// The process's tables (null before the main frame makes them).
CatalogTables* GetCatalogTables();
void SetCatalogTables(CatalogTables* tables);

// Adds the subfields marc_exp.dat lists for the cursor's field.
class FieldExpander {
  public:
    static constexpr int kMaxLines = 1000;
    // 1 when a line serves the field (in test-only mode nothing changes), else 0.
    int ExpandField(CatalogDocument& document, bool testOnly);

  private:
    std::string loadedDb_;
    bool loaded_ = false;
    std::vector<std::string> lines_;  // at most 109 bytes each
};

}  // namespace vorla::catalog
