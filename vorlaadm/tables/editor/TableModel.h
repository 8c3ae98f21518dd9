#pragma once
// A server table's working copy as the table editor holds it. A structured table describes
// its columns in a header of "!" lines and cuts its rows into cells by them; a table
// without column descriptions is free text. Every line keeps its bytes and its line end:
// a row whose cells are as they were read (wherever it moved) is written back as read, and
// only changed and new rows are built from their cells. The title line, the header and the
// lines the grid does not show (comments, empty and one-character lines) stay in place.
// No window is needed; the editor window shows and edits it. User-interface thread only.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vorlaadm::tables {

enum RowKind : int {
    DataRow = 0,
    CommentedRow = 1,    // a data line commented out by a leading "!"
    CommentLine = 2,     // "!*" or "!rem": kept whole, never shown
    ConversionLine = 3,  // holds CHARACTER_CONVERSION: kept whole, never shown
    HiddenLine = 99,     // empty, one-character and skipped lines: kept in place, never shown
};

struct TableCell {
    std::string Text;  // bytes of the file's code page
    int Kind = DataRow;
};

struct TableColumn {
    std::string Number;
    std::string Width;
    std::string Format;
    std::string Wildcards;
    std::string Caption;
    std::string Description;
    int Gap = 0;
    int IsValueList = 0;
    std::string Range;
    std::string Case;
    std::string Note;
    std::vector<TableCell> Cells;

    // The width as a number, 0 when the column has none.
    int WidthValue() const;
};

// Why a file could not be read: a message key and its arguments.
struct TableReadFailure {
    std::string key;
    std::string signature;
    std::vector<std::string> args;
};

inline constexpr std::size_t kLongestTableFile = 64u * 1024u * 1024u;

class TableModel {
  public:
    // The table as edited and as read.
    std::vector<TableColumn> Columns;
    std::vector<TableColumn> ColumnsAtLoad;
    std::vector<std::string> TextLines;
    std::vector<std::string> TextLinesAtLoad;
    std::string TitleLine;
    std::string KeySpec;
    std::string Separator = " ";
    int IsCheckDocTable = 0;
    int IsTextTable = 0;
    std::vector<std::string> HeaderLines;
    std::vector<std::string> HelpLines;

    // Fills an empty model from the file's bytes; the failure to show otherwise.
    std::optional<TableReadFailure> Read(std::string_view bytes, const std::string& path);
    // Back to empty (IsCheckDocTable stays: the caller sets it before a read).
    void Clear();
    // The file as it is to be written (a structured table).
    std::string Bytes() const;
    // The file of a plain-text table whose text view holds `editedText`.
    std::string TextBytes(std::string_view editedText) const;
    // The line of a row as it would be built from its cells.
    std::string BuildLine(int row) const;

    int RowCount() const { return static_cast<int>(rows_.size()); }
    int Kind(int row) const;
    // Rows the grid shows (data and commented-out rows).
    bool IsShown(int row) const;
    std::vector<int> KeyColumns() const;

    // Row changes; every one keeps the cell invariant (one cell per row in every column).
    void InsertBlankRow(int row);                  // cells of the columns' widths in blanks
    int AppendRow(bool blank);                     // blank: widths in blanks; else empty cells
    void DeleteRow(int row);
    void SwapRows(int a, int b);
    void SetRowKind(int row, int kind);
    void SetRowTexts(int row, const std::vector<std::string>& texts);
    std::vector<std::string> RowTexts(int row) const;

    enum class Commit { Unchanged, Stored, Refused };
    // Checks, completes and pads an edited value (bytes, trimmed) and stores it. A value
    // list takes the chosen description and stores its code.
    Commit CommitCell(int row, int column, std::string text);

    // The table as it was read.
    void RestoreLoaded();
    bool HasLoadedState() const { return IsTextTable ? !TextLinesAtLoad.empty() : !ColumnsAtLoad.empty(); }
    const std::string& LineEnd() const { return lineEnd_; }

  private:
    struct RowSource {
        bool fromFile = false;
        std::string bytes;  // as read, trailing blanks and all
        std::string end;    // its line end ("" for a last line without one)
        std::vector<std::string> cells;
        int kind = DataRow;
    };
    struct TextSource {
        std::string bytes;
        std::string end;
    };
    bool RowUnchanged(int row) const;
    char SeparatorChar() const;

    std::string prefix_;  // title, header and what lies between them, as read
    std::vector<RowSource> rows_;
    std::vector<RowSource> rowsAtLoad_;
    std::vector<TextSource> textSources_;
    std::string lineEnd_ = "\r\n";
};

}  // namespace vorlaadm::tables
