/*
 * Turns the bytes of a table file into columns of cells and back again, so that a line nobody
 * changed is written with the bytes it was read with. Read takes the column definitions from the
 * '!' lines at the head and cuts the later lines by column width; a file that reaches its first
 * other line without a column is kept as plain text lines. Row r lives in cell r of each column
 * and in rows_[r], which holds its source bytes, so whatever adds, removes or moves rows changes
 * both in step. Edited values enter through CommitCell, and Bytes, or TextBytes for a text table,
 * builds the file to write. Read adds to what the model holds, so a used model needs Clear first.
 */
#include "vorlaadm/tables/editor/TableModel.h"

#include <algorithm>

#include "vorlaadm/tables/editor/TableValueChecks.h"

namespace vorlaadm::tables {
namespace {

// Cells are padded with blanks to their column's width, so this bounds what a single width in a
// file can make each row allocate.
constexpr long long kWidestColumn = 100000;

// Both views point into the caller's buffer and last only as long as it does. `end` is "\r\n",
// "\n", or empty for a last line without a break.
struct FileLine {
    std::string_view bytes;
    std::string_view end;
};

// "a\r\nb" gives {"a", "\r\n"} and {"b", ""}. A break at the end of the file adds no empty line
// after it, and joining all pieces in order gives the input back.
std::vector<FileLine> SplitLines(std::string_view bytes) {
    std::vector<FileLine> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        const std::size_t lf = bytes.find('\n', start);
        if (lf == std::string_view::npos) {
            lines.push_back({bytes.substr(start), {}});
            break;
        }
        std::size_t stop = lf;
        // Without the test against `start`, an empty line would look at the byte before it, which
        // belongs to the previous line or lies before the buffer.
        if (stop > start && bytes[stop - 1] == '\r')
            --stop;
        lines.push_back({bytes.substr(start, stop - start), bytes.substr(stop, lf + 1 - stop)});
        start = lf + 1;
    }
    return lines;
}

bool Contains(std::string_view text, std::string_view word) { return text.find(word) != std::string_view::npos; }

std::string_view SkipBlanks(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    return text;
}

// The operand after the first blank that follows `keyword`; false without one.
bool Operand(std::string_view text, std::string_view keyword, std::string& operand, bool& emptyBeforeCut) {
    // The keyword must occur in `text`; Read tests that before calling. The search for the blank
    // starts behind it, so "TABLE_KEY: 1,3;" gives "1,3".
    const std::size_t at = text.find(keyword);
    const std::size_t blank = text.find(' ', at + keyword.size());
    if (blank == std::string_view::npos)
        return false;
    operand = Trim(text.substr(blank + 1));
    // Taken before the ';' is dropped, so the caller can tell "SEPARATOR ;", an operand that is
    // empty on purpose, from no operand at all.
    emptyBeforeCut = operand.empty();
    if (!operand.empty() && operand.back() == ';')
        operand.pop_back();
    return true;
}

// "NUM{1-99},X" gives Format "NUM", Range "1-99" and Case "X". A comma inside the braces belongs
// to the range; only one after the '}' starts Case. Without a '}' the whole rest is the range and
// Case stays as it was.
void ParseColumnFormat(std::string_view spec, TableColumn& column) {
    const std::size_t brace = spec.find('{');
    if (brace == std::string_view::npos) {
        const std::size_t comma = spec.find(',');
        if (comma == std::string_view::npos) {
            column.Format = TrimRight(spec);
        } else {
            column.Format = std::string(spec.substr(0, comma));
            column.Case = std::string(SkipBlanks(spec.substr(comma + 1)));
        }
    } else {
        column.Format = TrimRight(spec.substr(0, brace));
        const std::size_t close = spec.find('}', brace + 1);
        column.Range = std::string(spec.substr(brace + 1, close == std::string_view::npos ? std::string_view::npos
                                                                                            : close - brace - 1));
        if (close != std::string_view::npos) {
            const std::size_t comma = spec.find(',', close);
            if (comma != std::string_view::npos)
                column.Case = std::string(SkipBlanks(spec.substr(comma + 1)));
        }
    }
    // Braces without a '-' hold a list of values: "TEXT{A,B}" is a list, "NUM{1-5}" is not. The
    // two FLOAT formats never count as lists, whatever their braces hold.
    column.IsValueList = brace != std::string_view::npos && !Contains(column.Range, "-") &&
                                 column.Format != "FLOAT_DOT" && column.Format != "FLOAT_NO_DOT"
                             ? 1
                             : 0;
}

// A COL definition from "COL " on; false when a piece lacks its delimiter.
bool ParseColumnLine(std::string_view def, TableColumn& column) {
    // The four characters skipped are "COL ", which the caller guarantees. "COL 1.
    // 5;NUM;;Name;Text;" gives Number "1", Width "5", Format "NUM", no wildcards, Caption "1.
    // Name" and Description "Text".
    std::string_view rest = def.substr(4);
    const std::size_t dot = rest.find('.');
    if (dot == std::string_view::npos)
        return false;
    column.Number = std::string(rest.substr(0, dot));
    rest = SkipBlanks(rest.substr(dot + 1));
    // Takes the text up to the next ';' and moves `rest` behind it. A piece may be empty, but its
    // ';' must be there.
    auto piece = [&rest](std::string& out) {
        const std::size_t semi = rest.find(';');
        if (semi == std::string_view::npos)
            return false;
        out = std::string(rest.substr(0, semi));
        rest = SkipBlanks(rest.substr(semi + 1));
        return true;
    };
    std::string format;
    if (!piece(column.Width) || !piece(format) || !piece(column.Wildcards))
        return false;
    ParseColumnFormat(format, column);
    // A definition may stop after the wildcards; the caption and description are then filled by
    // ContinueColumnLine from the '!' lines that follow.
    if (!rest.empty()) {
        std::string name;
        if (!piece(name))
            return false;
        column.Caption = column.Number + ". " + name;
        std::string description = Trim(rest);
        if (const std::size_t semi = description.find(';'); semi != std::string::npos)
            description.resize(semi);
        column.Description = description;
    }
    return true;
}

// A continuation line of the open definition; true when it filled the note.
bool ContinueColumnLine(std::string_view text, TableColumn& column, std::string& collected) {
    // Each piece closed by a ';' goes to the first field still empty, in the order of the tests
    // below. Text without a ';' waits in `collected`, so the lines "first" and "second;" make the
    // description "first\nsecond".
    std::string_view rest = text;
    while (true) {
        const std::size_t semi = rest.find(';');
        if (semi == std::string_view::npos)
            break;
        const std::string piece(SkipBlanks(rest.substr(0, semi)));
        rest = rest.substr(semi + 1);
        if (column.Number.empty()) {
            column.Number = piece;
        } else if (column.Width.empty()) {
            column.Width = piece;
        } else if (column.Format.empty()) {
            column.Format = piece;
        } else if (column.Caption.empty()) {
            column.Caption = column.Number + ". " + piece;
        } else if (column.Description.empty()) {
            column.Description = collected + piece;
            collected.clear();
        } else {
            column.Note = collected + piece;
            collected.clear();
            return true;
        }
    }
    const std::string_view left = SkipBlanks(rest);
    if (!left.empty())
        collected.append(left).append("\n");
    return false;
}

// A column starts at a '!' of the ruler, and its gap is the distance from the end of its width to
// the next '!'. With widths 3 and 2, "!-- !- !" gives both columns a gap of 1. The first column
// that cannot be measured ends the walk; it and the columns after it keep the gap they had.
void ReadColumnGaps(std::string_view ruler, std::vector<TableColumn>& columns) {
    std::size_t pos = 0;
    for (TableColumn& column : columns) {
        long long width = 0;
        if (column.Width.empty() || !ReadInt(column.Width, width) || width < 0)
            return;
        // `pos` never passes the end of the ruler, so this subtraction cannot wrap, whereas adding
        // a huge width to `pos` could.
        if (ruler.size() - pos < static_cast<std::size_t>(width))
            return;
        const std::size_t after = pos + static_cast<std::size_t>(width);
        const std::size_t next = ruler.find('!', after);
        if (next == std::string_view::npos)
            return;
        column.Gap = static_cast<int>(next - after);
        pos = next;
    }
}

// Needs a line that is not empty, as it reads the first character. The conversion word is tested
// first and so wins even on a line that starts with '!'.
int ClassifyLine(std::string_view line, int isCheckDocTable) {
    if (Contains(line, "CHARACTER_CONVERSION"))
        return ConversionLine;
    if (line.front() != '!')
        return DataRow;
    const std::string_view rest = line.substr(1);
    if (rest.empty())
        return HiddenLine;
    if (rest.front() == ' ') {
        // Only in a check document table is '!' followed by exactly 17 blanks and then text a
        // commented row, one whose leading columns are blank. Elsewhere '!' and a blank hide the
        // line. The size test comes first because rest[17] is read.
        const bool docRow = isCheckDocTable == 1 && rest.size() >= 19 &&
                            rest.substr(0, 17).find_first_not_of(' ') == std::string_view::npos && rest[17] != ' ';
        if (!docRow)
            return HiddenLine;
        return CommentedRow;
    }
    if (rest.front() == '*' || rest.substr(0, 3) == "rem")
        return CommentLine;
    return CommentedRow;
}

}  // namespace

// 0 means no usable width, and Read then gives the column the whole rest of the line. The upper
// bound is tested before the value is narrowed to int.
int TableColumn::WidthValue() const {
    long long n = 0;
    if (Width.empty() || !ReadInt(Width, n) || n < 0 || n > kWidestColumn)
        return 0;
    return static_cast<int>(n);
}

// IsCheckDocTable survives because Read does not find it in the file, yet ClassifyLine needs it
// for the next one.
void TableModel::Clear() {
    const int checkDoc = IsCheckDocTable;
    *this = TableModel{};
    IsCheckDocTable = checkDoc;
}

// Returns nothing on success. After a failure past the size test, the model keeps what was read up
// to that point.
std::optional<TableReadFailure> TableModel::Read(std::string_view bytes, const std::string& path) {
    if (bytes.size() > kLongestTableFile)
        return TableReadFailure{"IDE_LONG_FILE", "", {}};
    const TableReadFailure headerError{"IDE_HEADER_ERROR", "s", {path}};
    const std::vector<FileLine> lines = SplitLines(bytes);
    // The first line break found becomes the one for new and changed lines. Unchanged rows keep
    // their own, so a file with mixed breaks stays mixed.
    for (const FileLine& l : lines)
        if (!l.end.empty()) {
            lineEnd_ = std::string(l.end);
            break;
        }
    bool headerEnded = false, keySeen = false, separatorSeen = false, inHelp = false, definitionOpen = false;
    bool columnsChecked = false;
    std::string collected;
    // Every column number names its own place and every width reads: otherwise the rows
    // could not be cut the same way back and forth.
    auto checkColumns = [&]() {
        // Numbers must run 1, 2, 3 in file order, because a key item n is later taken as index n -
        // 1. An empty width passes; a width given must lie in 1 to kWidestColumn.
        for (std::size_t i = 0; i < Columns.size(); ++i) {
            long long number = 0, width = 0;
            if (!ReadInt(Columns[i].Number, number) || number != static_cast<long long>(i) + 1)
                return false;
            if (!Columns[i].Width.empty() && (!ReadInt(Columns[i].Width, width) || width < 1 || width > kWidestColumn))
                return false;
        }
        return true;
    };
    // Hidden lines ahead of the first row go to prefix_ and are written back as one block. Later
    // ones become rows with empty cells, so they hold their place between the rows around them.
    auto keep = [&](const FileLine& l, int kind) {
        if (rows_.empty() && !IsTextTable && kind == HiddenLine) {
            prefix_.append(l.bytes).append(l.end);
            return;
        }
        RowSource source{true, std::string(l.bytes), std::string(l.end), {}, kind};
        for (TableColumn& column : Columns) {
            column.Cells.push_back({{}, kind});
            source.cells.emplace_back();
        }
        rows_.push_back(std::move(source));
    };

    std::size_t index = 0;
    // The first line is the title, even when it starts with '!', unless it holds a column
    // definition. It goes to prefix_ and is not searched for keywords.
    if (!lines.empty() && !Contains(lines[0].bytes, "COL ")) {
        TitleLine = TrimRight(lines[0].bytes);
        prefix_.append(lines[0].bytes).append(lines[0].end);
        index = 1;
    }
    for (; index < lines.size(); ++index) {
        const FileLine& l = lines[index];
        const std::string line = TrimRight(l.bytes);
        // Once a file counts as text, all its remaining lines are text, including those that start
        // with '!'.
        if (IsTextTable) {
            TextLines.push_back(line);
            textSources_.push_back({std::string(l.bytes), std::string(l.end)});
            continue;
        }
        if (line.empty()) {
            keep(l, HiddenLine);
            continue;
        }
        if (!headerEnded && line.front() == '!') {
            HeaderLines.push_back(line);
            const std::string_view text = std::string_view(line).substr(1);
            // "!!" or "!-" is the ruler that ends the header; later '!' lines are sorted by
            // ClassifyLine instead. The gaps are measured here because they need the widths of the
            // columns defined above.
            if (line.size() >= 2 && (line[1] == '!' || line[1] == '-')) {
                ReadColumnGaps(line, Columns);
                headerEnded = true;
            } else if (!text.empty()) {
                // Only the first line with the word counts, even if it has no operand, since the
                // flag is set before the operand is read.
                if (!keySeen && Contains(text, "TABLE_KEY")) {
                    keySeen = true;
                    bool unused = false;
                    std::string operand;
                    if (Operand(text, "TABLE_KEY", operand, unused))
                        KeySpec = operand;
                }
                if (!separatorSeen && Contains(text, "SEPARATOR")) {
                    separatorSeen = true;
                    bool emptyBeforeCut = true;
                    std::string operand;
                    // "SEPARATOR ;" stores an empty separator, which SeparatorChar answers as a
                    // blank.
                    if (Operand(text, "SEPARATOR", operand, emptyBeforeCut) && !emptyBeforeCut)
                        Separator = operand;
                }
                const std::string trimmed = Trim(text);
                // Help is tested before the definitions, so help text that mentions "COL " defines
                // no column. Each HELP line adds an empty line first, which sets several help
                // blocks apart.
                if (Contains(text, "HELP") && trimmed == "HELP") {
                    inHelp = true;
                    HelpLines.emplace_back();
                } else if (inHelp) {
                    if (trimmed == "END_HELP")
                        inHelp = false;
                    else
                        HelpLines.push_back(Contains(text, "HELP") ? trimmed : std::string(text));
                } else if (const std::size_t col = text.find("COL "); col != std::string_view::npos) {
                    TableColumn column;
                    const std::string_view def = text.substr(col);
                    if (!ParseColumnLine(def, column))
                        return TableReadFailure{"IDE_HEADER_LINE_ERROR", "s", {std::string(def)}};
                    // Rows already stored have no cell for a new column, and each column must have
                    // as many cells as there are rows.
                    if (!rows_.empty())
                        return headerError;  // a column after rows were cut
                    Columns.push_back(std::move(column));
                    definitionOpen = true;
                } else if (definitionOpen) {
                    // Once the note is filled the definition is closed, and '!' lines up to the
                    // next COL add nothing to the column.
                    if (ContinueColumnLine(text, Columns.back(), collected))
                        definitionOpen = false;
                }
            }
            keep(l, HiddenLine);
            continue;
        }
        // The header lines read so far are already in prefix_, so TextLines starts with this line
        // and TextBytes puts the prefix in front again.
        if (Columns.empty()) {
            IsTextTable = 1;
            TextLines.push_back(line);
            textSources_.push_back({std::string(l.bytes), std::string(l.end)});
            continue;
        }
        // The widths must be known to be usable before the first line is cut by them.
        if (!columnsChecked) {
            if (!checkColumns())
                return headerError;
            columnsChecked = true;
        }
        // A line of a single character is hidden, whatever the character is.
        const int kind = line.size() == 1 ? HiddenLine : ClassifyLine(line, IsCheckDocTable);
        if (kind == HiddenLine) {
            keep(l, HiddenLine);
            continue;
        }
        // `rest` is cut from the right-trimmed line, and the leading '!' is taken off so that a
        // commented row is cut at the same places as a data row. BuildLine puts the '!' back.
        std::string_view rest = line;
        if (kind == CommentedRow || kind == CommentLine)
            rest.remove_prefix(1);
        RowSource source{true, std::string(l.bytes), std::string(l.end), {}, kind};
        for (TableColumn& column : Columns) {
            std::string text;
            const int width = column.WidthValue();
            // With widths 3 and 2 and a gap of 1, "AB  C" gives "AB " and "C ": the cells get back
            // the blanks that trimming took. If the line ends inside the gap, what stands behind
            // the width still goes to the next column, so "ABCD" gives "ABC" and "D ".
            if ((kind == DataRow || kind == CommentedRow) && width > 0) {
                const std::size_t w = static_cast<std::size_t>(width);
                text = std::string(rest.substr(0, w));
                text.resize(w, ' ');
                const std::size_t cut = w + static_cast<std::size_t>(column.Gap);
                rest = rest.size() > cut ? rest.substr(cut) : rest.size() > w ? rest.substr(w) : std::string_view{};
            } else {
                // A comment or conversion line goes whole into the first column and leaves the
                // others empty, which is how BuildLine reads it back.
                text = std::string(rest);
                rest = {};
            }
            // This second copy is what RowUnchanged compares the cells with.
            source.cells.push_back(text);
            column.Cells.push_back({std::move(text), kind});
        }
        rows_.push_back(std::move(source));
    }
    // Checked again because a table without rows never gets to the check above, and a column may
    // still be defined after a hidden line that passed it.
    if (!checkColumns())
        return headerError;
    long long previous = 0;
    // An item that is no number repeats the one before it, as in KeyColumns: with two columns
    // "1,x,2" passes, but "x,1" fails because `previous` is still 0. A key in a file without
    // columns is refused as well.
    if (!KeySpec.empty()) {
        std::size_t start = 0;
        while (true) {
            const std::size_t comma = KeySpec.find(',', start);
            const std::string_view item =
                std::string_view(KeySpec).substr(start, comma == std::string::npos ? std::string::npos : comma - start);
            long long n = 0;
            if (ReadInt(item, n))
                previous = n;
            if (previous < 1 || previous > static_cast<long long>(Columns.size()))
                return headerError;
            if (comma == std::string::npos)
                break;
            start = comma + 1;
        }
    }
    // RestoreLoaded goes back to these copies, and TextBytes compares the edited text with
    // TextLinesAtLoad.
    if (IsTextTable)
        TextLinesAtLoad = TextLines;
    else
        ColumnsAtLoad = Columns;
    rowsAtLoad_ = rows_;
    return std::nullopt;
}

char TableModel::SeparatorChar() const { return Separator.empty() ? ' ' : Separator.front(); }

// The current kind is read from the first column, as SetRowKind keeps all columns alike. The kind
// in rows_ is the one at load. A row out of range counts as hidden.
int TableModel::Kind(int row) const {
    if (row < 0 || row >= RowCount())
        return HiddenLine;
    return rows_.empty() || Columns.empty() ? HiddenLine : Columns.front().Cells[static_cast<std::size_t>(row)].Kind;
}

bool TableModel::IsShown(int row) const {
    const int kind = Kind(row);
    return kind == DataRow || kind == CommentedRow;
}

// Gives indexes from 0 in the order of the key: "1,3" gives 0 and 2. A repeated or unreadable item
// gives a column twice. Numbers outside the columns are left out, since KeySpec is tested only
// while reading.
std::vector<int> TableModel::KeyColumns() const {
    std::vector<int> out;
    if (KeySpec.empty())
        return out;
    long long previous = 0;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = KeySpec.find(',', start);
        long long n = 0;
        if (ReadInt(std::string_view(KeySpec).substr(start, comma == std::string::npos ? std::string::npos
                                                                                        : comma - start),
                    n))
            previous = n;
        if (previous >= 1 && previous <= static_cast<long long>(Columns.size()))
            out.push_back(static_cast<int>(previous) - 1);
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    return out;
}

// `row` must be valid. The cells are compared rather than a rebuilt line, because rebuilding could
// change trailing blanks or the characters in a gap. A value set back to what was loaded makes the
// row unchanged again.
bool TableModel::RowUnchanged(int row) const {
    const RowSource& source = rows_[static_cast<std::size_t>(row)];
    if (!source.fromFile)
        return false;
    if (source.kind == HiddenLine)
        return true;
    for (std::size_t c = 0; c < Columns.size(); ++c) {
        const TableCell& cell = Columns[c].Cells[static_cast<std::size_t>(row)];
        if (cell.Kind != source.kind || c >= source.cells.size() || cell.Text != source.cells[c])
            return false;
    }
    return true;
}

// Cells "AB " and "C " with a gap of 1 and a blank separator give "AB  C ". No gap is written
// after the last column.
std::string TableModel::BuildLine(int row) const {
    std::string out;
    if (Columns.empty() || row < 0 || row >= RowCount())
        return out;
    const std::size_t r = static_cast<std::size_t>(row);
    const int kind = Columns.front().Cells[r].Kind;
    if (kind == HiddenLine)
        return rows_[r].bytes;
    if (kind == CommentedRow || kind == CommentLine)
        out.push_back('!');
    if (kind == CommentLine || kind == ConversionLine)
        return out + Columns.front().Cells[r].Text;
    for (std::size_t c = 0; c < Columns.size(); ++c) {
        if (c > 0)
            out.append(static_cast<std::size_t>(std::max(0, Columns[c - 1].Gap)), SeparatorChar());
        const std::string& text = Columns[c].Cells[r].Text;
        out.append(text);
        const std::size_t width = static_cast<std::size_t>(Columns[c].WidthValue());
        // AppendRow can leave cells empty; padding them keeps the columns that follow at their
        // positions.
        if (text.size() < width)
            out.append(width - text.size(), ' ');
    }
    return out;
}

std::string TableModel::Bytes() const {
    std::string out = prefix_;
    // The header may have been the whole file and lack a final break; the first row would
    // otherwise join its last line.
    if (!rows_.empty() && !out.empty() && out.back() != '\n')
        out.append(lineEnd_);
    for (int r = 0; r < RowCount(); ++r) {
        const RowSource& source = rows_[static_cast<std::size_t>(r)];
        const bool last = r + 1 == RowCount();
        // A last line without a break stays so while it is last, and gets lineEnd_ once another
        // row follows it.
        if (RowUnchanged(r)) {
            out.append(source.bytes);
            out.append(source.end.empty() && !last ? lineEnd_ : source.end);
        } else {
            out.append(BuildLine(r));
            out.append(source.fromFile && last ? source.end : lineEnd_);
        }
    }
    return out;
}

// Lines are matched with the loaded ones by position. One that still reads the same gets its
// source bytes back, with the trailing blanks that loading had trimmed; after a line is inserted
// at the top, the lines below are mostly written as they stand in the edited text.
std::string TableModel::TextBytes(std::string_view editedText) const {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < editedText.size()) {
        const std::size_t lf = editedText.find('\n', start);
        std::string_view line = editedText.substr(start, lf == std::string_view::npos ? std::string_view::npos
                                                                                        : lf - start);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.emplace_back(line);
        if (lf == std::string_view::npos)
            break;
        start = lf + 1;
    }
    std::string out = prefix_;
    if (!lines.empty() && !out.empty() && out.back() != '\n')
        out.append(lineEnd_);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const bool last = i + 1 == lines.size();
        if (i < textSources_.size() && i < TextLinesAtLoad.size() && TextLinesAtLoad[i] == lines[i]) {
            const TextSource& source = textSources_[i];
            out.append(source.bytes);
            out.append(source.end.empty() && !last ? lineEnd_ : source.end);
        } else {
            out.append(lines[i]).append(lineEnd_);
        }
    }
    return out;
}

void TableModel::InsertBlankRow(int row) {
    if (Columns.empty())
        return;
    // A position past the end appends, a negative one inserts at the top.
    row = std::clamp(row, 0, RowCount());
    for (TableColumn& column : Columns)
        column.Cells.insert(column.Cells.begin() + row,
                            TableCell{std::string(static_cast<std::size_t>(column.WidthValue()), ' '), DataRow});
    rows_.insert(rows_.begin() + row, RowSource{});
}

// Returns the index of the new row. Without `blank` its cells are empty strings rather than blanks
// of the column's width.
int TableModel::AppendRow(bool blank) {
    for (TableColumn& column : Columns)
        column.Cells.push_back(
            TableCell{blank ? std::string(static_cast<std::size_t>(column.WidthValue()), ' ') : std::string(), DataRow});
    rows_.push_back(RowSource{});
    return RowCount() - 1;
}

void TableModel::DeleteRow(int row) {
    if (row < 0 || row >= RowCount())
        return;
    for (TableColumn& column : Columns)
        column.Cells.erase(column.Cells.begin() + row);
    rows_.erase(rows_.begin() + row);
}

// The source bytes move along with the cells, so a line that was only moved is still written as it
// was read.
void TableModel::SwapRows(int a, int b) {
    if (a < 0 || b < 0 || a >= RowCount() || b >= RowCount() || a == b)
        return;
    for (TableColumn& column : Columns)
        std::swap(column.Cells[static_cast<std::size_t>(a)], column.Cells[static_cast<std::size_t>(b)]);
    std::swap(rows_[static_cast<std::size_t>(a)], rows_[static_cast<std::size_t>(b)]);
}

// Only the cells change; rows_ keeps the loaded kind. RowUnchanged sees the difference and
// BuildLine then writes the row with or without the '!'. Setting the old kind again brings the
// original bytes back.
void TableModel::SetRowKind(int row, int kind) {
    if (row < 0 || row >= RowCount())
        return;
    for (TableColumn& column : Columns)
        column.Cells[static_cast<std::size_t>(row)].Kind = kind;
}

// Nothing is checked here, so the texts must already fit their columns, as those from RowTexts of
// the same table do. Surplus texts are ignored, and columns without one keep theirs.
void TableModel::SetRowTexts(int row, const std::vector<std::string>& texts) {
    if (row < 0 || row >= RowCount())
        return;
    for (std::size_t c = 0; c < Columns.size() && c < texts.size(); ++c)
        Columns[c].Cells[static_cast<std::size_t>(row)].Text = texts[c];
}

std::vector<std::string> TableModel::RowTexts(int row) const {
    std::vector<std::string> out;
    if (row < 0 || row >= RowCount())
        return out;
    for (const TableColumn& column : Columns)
        out.push_back(column.Cells[static_cast<std::size_t>(row)].Text);
    return out;
}

// Stored is the only answer after which the cell has changed. A position outside the table answers
// Unchanged.
TableModel::Commit TableModel::CommitCell(int row, int column, std::string text) {
    if (Columns.empty() || row < 0 || column < 0 || row >= RowCount() ||
        column >= static_cast<int>(Columns.size()))
        return Commit::Unchanged;
    TableColumn& c = Columns[static_cast<std::size_t>(column)];
    TableCell& cell = c.Cells[static_cast<std::size_t>(row)];
    const int width = c.WidthValue();
    // Translated first, because the comparisons and the width test must see the text that would be
    // stored.
    if (c.IsValueList)
        text = TranslateListValue(c.Range, text, 1);
    // An unchanged value is let through before the check, so a loaded value that breaks the
    // column's format does not trap the user in its cell.
    if (Trim(cell.Text) == text)
        return Commit::Unchanged;
    if (!c.IsValueList && !CheckValue(text, c.Format, c.Range, c.Wildcards, width))
        return Commit::Refused;
    if (width > 0 && static_cast<int>(text.size()) > width)
        return Commit::Refused;  // a longer value would move the columns after it
    if (static_cast<int>(text.size()) < width) {
        const std::size_t fill = static_cast<std::size_t>(width) - text.size();
        // In a column of width 5, "42" becomes "00042" for NUM, while "AB" in another format
        // becomes "AB" and three blanks. A value list is filled with blanks even when its format
        // is NUM.
        if (c.Format == "NUM" && !c.IsValueList)
            text.insert(0, fill, '0');
        else
            text.append(fill, ' ');
    }
    // Typing "42" over "00042" passes the first comparison as different and is equal only after
    // filling, so the table is not reported as changed.
    if (cell.Text == text)
        return Commit::Unchanged;
    cell.Text = std::move(text);
    return Commit::Stored;
}

// The three go back together, as rows_ must match the cells in number and order. The header needs
// no copy, since no editing method here touches it.
void TableModel::RestoreLoaded() {
    Columns = ColumnsAtLoad;
    TextLines = TextLinesAtLoad;
    rows_ = rowsAtLoad_;
}

}  // namespace vorlaadm::tables
