#pragma once
// One bibliographic record while the cataloguing client shows or edits it: an
// ordered list of subfield entries (one per subfield, 32-bit code points), the
// header values that are not fields (DB, SYSID, FMT), the CAT lines kept as
// read, the editor's cursor and selection, and an undo ring of 500 snapshots.
// Its outside forms are the local record file (.MRC) and the document block
// of the cataloguing requests.
//
// A field is a leading entry (the real tag and indicators) followed by
// continuation entries (tag code points 1, blank, blank, 1, blank). Entries
// are shared between the record and its snapshots until one of them changes
// (MutableEntry copies it first), so 500 snapshots cost what changed.
//
// User-interface thread only.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "requests/DocumentBlock.h"

namespace vorla::win {
class Window;
}

namespace vorla::catalog {

class C0209Request;

// One subfield.
struct DocumentEntry {
    static constexpr std::size_t kMaxText = 1993;  // code points of text
    static constexpr int kTextColumn = 7;

    char32_t script = U'L';
    std::array<char32_t, 5> tag{U' ', U' ', U' ', U' ', U' '};
    char32_t code = U' ';
    std::u32string text;  // at most kMaxText code points
    // Reading had to drop text past kMaxText; such a field is not sent to the
    // server until the cataloguer has changed it.
    bool cut = false;

    bool IsContinuation() const;
    void MakeContinuation();
    // The five tag and indicator characters as text.
    std::string TagText() const;
    // The first three tag characters.
    std::string Tag3() const { return TagText().substr(0, 3); }
    bool HasTag(std::string_view fiveCharacters) const { return TagText() == fiveCharacters; }
    // Script, tag, code and text in entry order (the form InsertEntry takes).
    std::u32string CodePoints() const;
    // The code point at an editor column (0 script, 1-5 tag, 6 code, 7 on the
    // text); 0 past the text.
    char32_t At(int column) const;
    // Sets the text, cut to kMaxText; true when it all fitted.
    bool SetText(std::u32string_view value);
};

// An entry of the remote-catalogue list (remote_catalog.dat).
struct RemoteCatalogEntry {
    std::string name;  // 20 characters
    std::string code;  // 20 characters: the target union catalogue sent to the server
    int menuType = 0;
};

// The CALIS connection values of a library (calis_params.dat).
struct CalisValues {
    std::string host, userName, userPassword, libraryCode, calisLibrary;
    long port = 0;
};

class CatalogDocument {
  public:
    static constexpr int kMaxEntries = 5000;
    static constexpr int kMaxCatLines = 1000;
    static constexpr int kUndoSlots = 500;
    static constexpr int kUndoMergeMs = 300;
    static constexpr std::size_t kMaxBlockText = 45000;
    static constexpr std::size_t kMaxBlockLine = 2000;
    static constexpr std::size_t kMaxFileName = 100;

    using EntryPtr = std::shared_ptr<DocumentEntry>;

    explicit CatalogDocument(const win::Window* owner);
    ~CatalogDocument();
    CatalogDocument(const CatalogDocument&) = delete;
    CatalogDocument& operator=(const CatalogDocument&) = delete;

    // Construction and copying.
    void Copy(const CatalogDocument* other);
    void NewDocument();
    void ChangeBase(std::string_view db);
    void ClearCatLines();

    // Entries.
    int EntryCount() const { return static_cast<int>(entries_.size()); }
    const DocumentEntry& Entry(int index) const { return *entries_[static_cast<std::size_t>(index)]; }
    // The entry to change: copied first when a snapshot shares it.
    DocumentEntry& MutableEntry(int index);
    // False (with a beep) at the entry limit; an index past the count does nothing.
    bool InsertEntry(std::u32string_view codePoints, int index);
    bool InsertEntry(const DocumentEntry& entry, int index);
    void DeleteEntry(int index);
    // One field line of the file form (the part after the script) as entries
    // at index, index + 1, ...; an empty text appends one entry of one blank
    // at the end. Returns the number of entries added (0 at the limit).
    int InsertEntryParts(std::string_view tag, char32_t script, std::string_view text, int index);
    void SetTagText(std::string_view text, int entry, bool whole);
    void MergeSubfields(std::string_view line, std::string_view codes, int entry);
    void NormaliseBlanks(int entry);
    int FieldStartOf(int index) const;
    int FieldStart() const { return FieldStartOf(cursorEntry); }
    // The index past the last entry of the field that starts at or holds index.
    int FieldEndOf(int index) const;
    bool FindSubfield(std::string_view tag, char32_t code, std::u32string& text) const;
    bool GetRemoteCatalog(std::u32string& text) const;
    bool SelectionHasExtLc() const;
    // The field that starts at index as one line of the file form (no line
    // end); index moves past the field.
    std::string FieldToLine(int& index) const;
    long ServerLineNumber(int index) const { return lineNumbers_[static_cast<std::size_t>(index)]; }
    char Mark(int index) const { return marks_[static_cast<std::size_t>(index)]; }
    void SetMark(int index, char mark) { marks_[static_cast<std::size_t>(index)] = mark; }
    void ClearMarks();

    // Header values.
    void TakeHeaderFields();
    long GetBaseAndNumber(std::string& db) const {
        db = db_;
        return sysId_;
    }
    void ClearNumber() { sysId_ = 0; }
    const std::string& Db() const { return db_; }
    long SysId() const { return sysId_; }
    void SetSysId(long number) { sysId_ = number; }
    const std::string& Fmt() const { return fmt_; }
    void SetFmt(std::string_view fmt) { fmt_ = std::string(fmt.substr(0, 2)); }
    const std::string& FileName() const { return fileName_; }
    // Plain names only (no folder, no ".."); false leaves the name.
    bool SetFileName(std::string_view name);
    const std::string& Title1() const { return title1_; }
    const std::string& Title2() const { return title2_; }
    void SetTitles(std::string_view title1, std::string_view title2);
    const std::vector<std::string>& CatLines() const { return catLines_; }
    std::string TreeLabel();
    const std::string& TreeLabelText() const { return treeLabel_; }
    void LoadRemoteCatalogs(std::string_view db);
    void LoadLibraryValues(std::string_view db);
    const std::vector<RemoteCatalogEntry>& RemoteCatalogs() const { return remoteCatalogs_; }
    const CalisValues& Calis() const { return calis_; }
    void SetLocalTitles();

    // Undo.
    void SaveUndoState();
    bool CanUndo() const { return position_ != oldest_; }
    bool CanRedo() const;
    void Undo();
    void Redo();

    // State and flags.
    bool IsSent() const { return sent_; }
    void SetSent(bool sent) { sent_ = sent; }
    void ClearCheckResults();
    C0209Request& CheckResults() { return *check_; }
    bool SaveIfMarked();
    int ConfirmUnsaved();

    // The local record file and the document block.
    int WriteMrcFile(bool asTemplate);
    int SaveLocal() { return WriteMrcFile(false); }
    int SaveTemplate() { return WriteMrcFile(true); }
    int ReadMrcFile(std::string_view path, std::string_view fileName);
    int OpenLocal(std::string_view fileName);
    // The next free new local name, its file created empty; empty (after a
    // message) when every name is taken.
    std::string NewLocalName();
    int BuildDocumentBlock(requests::DocumentBlock& block, long& cursorLine, bool trim);
    int ReadDocumentBlock(const requests::DocumentBlock& block);
    // The file's text as WriteMrcFile writes it.
    std::string MrcText(bool asTemplate) const;
    // Empty when the file name is no plain name.
    std::string LocalPath() const;
    std::string TemplatePath() const;
    // Operations on the server (each builds the block, calls C0203, C0202 or
    // C0204 and takes the record back from the reply).
    enum ServerKind {
        kCheckDocument = 1,
        kCheckField,
        kRunFix,
        kSend,
        kSort,
        kSortDropEmpty,
        kCheckCataloguing
    };
    // 0 failed, 1 done, 2 (kSend) the check's errors not accepted.
    int ServerOperation(int kind, const std::string& text = {});
    int CheckDocument();
    // -1 failed, else the number of errors.
    int CheckField();
    int RunFix(const std::string& routine) { return ServerOperation(kRunFix, routine); }
    int Send();
    int Sort();
    int SortDropEmpty();
    // -1 failed, else 1 when the server's flag says so.
    int CheckCataloguing();
    int StoreWithoutCheck();
    int LoadFromServer(const std::string& db, long number);
    // Refreshes both title lines (from the server for a record that is there).
    void UpdateTitle();
    // Prints the record: a printout name beginning "INTERNAL" as an HTML table
    // here, any other through the server (C0204). 0 failed, 1 done.
    int Print(const std::string& printout);
    int PrintInternal();
    // The HTML table of a local record file's text (font setting as in
    // [ListBoxPrintout] Font: two digits of size, then the family).
    static std::string InternalPrintHtml(std::string_view fileText, std::string_view fontSetting,
                                         std::string_view column1, std::string_view column2);
    // The check-errors dialog of a store whose check found errors: IDOK (1)
    // stores all the same, anything else keeps the record unsent, -1 when it
    // cannot be shown.
    using CheckErrorsRunner = std::function<int(const win::Window* owner, const std::string& db)>;
    static void SetCheckErrorsRunner(CheckErrorsRunner runner);
    bool IsExternalBase() const { return db_.compare(0, 3, "EXT") == 0; }

    const win::Window* Owner() const { return owner_; }
    void SetOwner(const win::Window* owner) { owner_ = owner; }

    // Cursor and selection (columns as in DocumentEntry::At).
    int cursorColumn = 0, cursorEntry = 0;
    int anchorColumn = 0, anchorEntry = 0;
    int endColumn = 0, endEntry = 0;
    int highlightedEntry = -1, highlightedPosition = 0;
    // Flags the editor keeps in the document.
    bool formScreenRequest = false, formScreen = false, newRecordForms = false;
    bool checkResults = false, locked = false, autoSave = false;
    int editorColumn = 0;
    // Typing state of the editor: hexadecimal input (typingMode on, the
    // digits typed so far in hexInput) and text mode with its command line.
    std::string hexInput;
    bool typingMode = false;
    std::string collectBuffer;
    bool textMode = false;
    std::u32string commandLine;
    bool leaderBlank = false, displayable = false, newDocument = false;
    int firstVisibleRow = 0;

    bool DetailedTitle() const { return detailedTitle_; }

    // Every document alive (a new local name is not one an open record uses).
    static const std::vector<CatalogDocument*>& OpenDocuments();

  private:
    struct Snapshot {
        std::vector<EntryPtr> entries;
        int anchorColumn = 0, anchorEntry = 0, endColumn = 0, endEntry = 0, cursorColumn = 0, cursorEntry = 0;
        std::int64_t timeMs = 0;
        bool used = false;
    };
    // A record's entries, their server line numbers and its CAT lines.
    struct Content {
        std::vector<EntryPtr> entries;
        std::vector<long> lineNumbers;
        std::vector<std::string> catLines;

        int End(int start) const {
            int i = start + 1;
            while (i < static_cast<int>(entries.size()) &&
                   entries[static_cast<std::size_t>(i)]->IsContinuation())
                ++i;
            return i;
        }
        void Erase(int start, int end) {
            entries.erase(entries.begin() + start, entries.begin() + end);
            lineNumbers.erase(lineNumbers.begin() + start, lineNumbers.begin() + end);
        }
    };

    void TakeSnapshot(bool mergeRecent);
    void Restore(const Snapshot& slot);
    void ReplaceContent(Content&& content);
    bool Refuse(std::string_view key, std::string_view signature, std::string_view argument) const;
    bool NoteCuts(const std::vector<std::string>& tags) const;

    const win::Window* owner_ = nullptr;
    std::vector<EntryPtr> entries_;
    std::vector<long> lineNumbers_;
    std::vector<char> marks_;
    std::vector<std::string> catLines_;
    std::string fileName_ = "x_error";
    std::string treeLabel_, fmt_, db_ = "LOCAL";
    long sysId_ = 0;
    std::string title1_, title2_;
    bool sent_ = true;
    bool detailedTitle_ = false;
    std::unique_ptr<C0209Request> check_;
    std::vector<RemoteCatalogEntry> remoteCatalogs_;
    CalisValues calis_;
    std::vector<Snapshot> ring_;
    int oldest_ = 0, position_ = 0, newest_ = 0;
};

// The tag text of a continuation entry.
inline constexpr std::array<char32_t, 5> kContinuationTag{1, U' ', U' ', 1, U' '};

}  // namespace vorla::catalog
