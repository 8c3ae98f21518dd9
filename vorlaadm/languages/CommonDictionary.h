#pragma once
// The common dictionary's data: every distinct text of one interface language, gathered
// from the eight language tables of every module, kept in the order of its comparison
// form; each text knows every table line and field it came from. Edits change the
// entries; Save writes them into those lines (each line's own field, under that field's
// limit) and rewrites the tables through the table writers, so untouched lines keep
// their bytes. Comparison forms, limits and the export work on the texts' bytes in the
// workstation's ANSI code page, as the 8-bit tables hold them.
//
// The build touches no window and may run on a worker thread; everything else runs on
// the user-interface thread.
#include <atomic>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "vorlaadm/languages/LanguageFiles.h"

namespace vorla::win {
class Window;
}

namespace vorla::admin {

// Which text of a table line an occurrence is.
enum class DictionaryField { ErrorCaption, ErrorText, Text, MessageTitle, MessageText, MonthShort, MonthFull, TabColCaption };

// The longest text (in code-page bytes) a field holds.
int DictionaryFieldLimit(DictionaryField field);
// The kind word of the first occurrence ("Caption", "Message", "Title", "Short", "Full" or empty).
const char* DictionaryKindWord(DictionaryField field);

// The comparison form: the first "&" taken out and its position (in bytes) appended,
// then lower case by the code page's letters; the bytes of the ANSI code page (a text
// the page cannot hold keeps its UTF-8 bytes).
std::string NormalizeDictionaryText(std::string_view text);
// The text's bytes in the ANSI code page (UTF-8 when the page cannot hold it).
std::string DictionaryBytes(std::string_view text);
// The same, lower case by the code page's letters (comparisons that ignore case).
std::string FoldedDictionaryBytes(std::string_view text);

struct DictionaryOccurrence {
    std::size_t module = 0;
    TableKind table = TableKind::Hint;
    std::size_t line = 0;  // index in the table's entry array
    DictionaryField field = DictionaryField::Text;
    std::string file;          // the table file's path
    std::string key;           // as read (padding kept); Month.dat: the month number
    std::string columnNumber;  // Tab_col.dat: the first number; else empty
    std::string errorNumber;   // Error.dat: the error number; else empty
    std::string flag;          // the line's flag as read
};

// One distinct text.
struct DictionaryTable {
    std::string text;    // current (edited) text
    std::string origin;  // the text the row was created with
    std::string held;    // what its lines hold now (the origin until a Save)
    std::string kind;    // kind word of the first occurrence
    std::vector<DictionaryOccurrence> occurrences;
    // Changed while the text differs from what its lines hold.
    bool Changed() const { return text != held; }
};

class CommonDictionary {
  public:
    // Reads the tables of every module in `code` and builds the entries. `stop` is checked
    // between tables and lines; `progress` is told after the tables and each module.
    // False when stopped.
    bool Load(const std::vector<std::string>& modules, const std::string& code,
              const std::atomic<bool>* stop = nullptr, const std::function<void(int)>& progress = {});
    // The build alone, over tables already read (tests, benchmarks).
    void Build(const std::atomic<bool>* stop = nullptr, const std::function<void(int)>& progress = {});

    std::vector<std::string>& Modules() { return modules_; }
    std::vector<SheetTables>& Tables() { return tables_; }
    const std::string& LanguageCode() const { return code_; }
    void SetLanguageCode(std::string code) { code_ = std::move(code); }

    const std::vector<DictionaryTable>& Entries() const { return entries_; }
    // Entry index of each row, in row order.
    const std::vector<std::size_t>& Rows() const { return rows_; }
    std::size_t RowCount() const { return rows_.size(); }
    const DictionaryTable& EntryOfRow(std::size_t row) const { return entries_[rows_[row]]; }

    // The smallest limit over the row's occurrences (500 when it has none).
    int RowLimit(std::size_t row) const;
    // Checks and stores an edit: 0 stored, 1 unchanged, 2 too long, 3 holds a line break
    // or a character the code page lacks. Nothing changes unless 0.
    int Edit(std::size_t row, const std::string& text);
    // Puts back the origin texts; the rows that changed.
    std::vector<std::size_t> RestoreOrigins();
    bool HasUnsavedEdits() const;

    // Writes every changed entry into its lines and rewrites those tables. `restoreMode`
    // puts back the flags as read instead of blank ones. True when every table was
    // written; entries whose tables failed stay changed.
    bool Save(bool restoreMode, const vorla::win::Window* parent);

    // Rows from `start` whose text (first "&" removed) holds `text`; -1 when none.
    int FindRowFrom(int start, const std::string& text, bool matchCase, bool wholeString) const;
    // The quick-find position for a typed text: the first row, among those beginning with
    // its first character, not before it; `fallBack` when the walk finds none; -2 when no
    // row begins with that character.
    int QuickFindRow(const std::string& typed, int fallBack) const;

    // The export file: each row's text in the code page, CR LF after each.
    std::string ExportBytes() const;

  private:
    void Add(const std::string& text, DictionaryField field, DictionaryOccurrence occurrence);
    void WriteBack(const DictionaryTable& entry, const DictionaryOccurrence& occurrence, bool restoreMode);

    std::vector<std::string> modules_;
    std::string code_;
    std::vector<SheetTables> tables_;
    std::vector<DictionaryTable> entries_;
    std::vector<std::size_t> rows_;
    std::vector<std::string> forms_;  // comparison form of each row
};

}  // namespace vorla::admin
