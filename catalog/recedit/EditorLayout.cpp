/*
 * Turns an entry's text into screen rows and divides the editor's window into columns of cells,
 * keeping no state between calls. Text is wrapped in logical order first, and each finished row is
 * then put into display order by its first strongly directed character. Each cell keeps its index
 * in the text throughout, so a place on the screen can be traced back to a character. Beside this
 * stand the UTF-8 length counts, the Arabic shaping and the folding of single characters.
 */
#include "catalog/recedit/EditorLayout.h"

#include <algorithm>
#include <cstdio>

#include "catalog/editor/CatalogDocument.h"
#include "forms/BidiText.h"
#include "forms/fields/TextConversions.h"

namespace vorla::catalog {

EditorGrid EditorGrid::Compute(int clientWidth, int clientHeight, int cellWidth, int cellHeight,
                               bool tagInformation, bool rightToLeft) {
    EditorGrid g;
    // Keeps the divisions below from dividing by zero.
    cellWidth = std::max(cellWidth, 1);
    cellHeight = std::max(cellHeight, 1);
    g.visibleRows = std::max(clientHeight / cellHeight, 1);
    // 15 columns are kept for everything beside the text, 31 with tag information. A window 800
    // wide with cells of 10 leaves 65 or 49 columns for text, and never fewer than one.
    g.textColumns = std::max(clientWidth / cellWidth - (tagInformation ? 31 : 15), 1);
    g.rightToLeft = rightToLeft;
    // Mirrored, the text comes first and the rest stands to its right: with 65 text columns the
    // code is at 67, the indicators at 69 and the tag at 72. Left to right without tag
    // information, the grid's initial values stand.
    if (rightToLeft) {
        g.tagInfoColumn = tagInformation ? g.textColumns + 11 : -1;
        g.tagColumn = g.textColumns + 7;
        g.indicatorColumn = g.textColumns + 4;
        g.subfieldColumn = g.textColumns + 2;
        g.textColumn = 1;
    } else if (tagInformation) {
        g.tagInfoColumn = 1;
        g.tagColumn = 17;
        g.indicatorColumn = 21;
        g.subfieldColumn = 24;
        g.textColumn = 26;
    }
    return g;
}

int Utf8Length(char32_t c) {
    if (c < 0x80)
        return 1;
    if (c < 0x800)
        return 2;
    if (c < 0x10000)
        return 3;
    return 4;
}

int Utf8Length(std::u32string_view text) {
    int n = 0;
    for (char32_t c : text) n += Utf8Length(c);
    return n;
}

// Accepts any entry of the field and counts the whole field in UTF-8 bytes, plus 8 for the first
// entry and 3 for each further one. Entries "abc" and "é" give 3 + 8 + 2 + 3 = 16.
int FieldLength(const CatalogDocument& document, int entry) {
    if (entry < 0 || entry >= document.EntryCount())
        return 0;
    const int start = document.FieldStartOf(entry);
    const int end = document.FieldEndOf(start);
    int length = 0;
    for (int i = start; i < end; ++i) length += Utf8Length(document.Entry(i).text) + (i == start ? 8 : 3);
    return length;
}

// Returns 1 for right-to-left, -1 for left-to-right and 0 for characters such as digits, blanks
// and punctuation that set no direction. The right-to-left ranges must be tested first, since the
// last test would take them as left-to-right.
int StrongDirection(char32_t c) {
    if ((c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF) ||
        (c >= 0x10800 && c <= 0x10FFF) || (c >= 0x1E800 && c <= 0x1EFFF))
        return 1;
    if ((c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z'))
        return -1;
    if (c >= 0xC0 && c != 0xD7 && c != 0xF7 && !(c >= 0x2000 && c <= 0x2BFF) &&
        !(c >= 0x3000 && c <= 0x303F) && !(c >= 0xFF00 && c <= 0xFF20) && !(c >= 0x0300 && c <= 0x036F))
        return -1;
    return 0;
}

namespace {

bool TakesNoExtraPixel(char32_t c) {
    return (c >= 0x0600 && c <= 0x06FF) || (c >= 0xFE70 && c <= 0xFEFF);
}

}  // namespace

void ReorderRow(EditorRow& row) {
    row.rightToLeft = false;
    // Leading neutral characters are passed over: "12" before a Hebrew letter gives a
    // right-to-left row. Without any strong character the row stays left-to-right.
    for (const RowCell& cell : row.cells) {
        const int d = StrongDirection(cell.ch);
        if (d != 0) {
            row.rightToLeft = d > 0;
            break;
        }
    }
    if (row.cells.size() < 2)
        return;
    std::u32string logical;
    logical.reserve(row.cells.size());
    for (const RowCell& cell : row.cells) logical += cell.ch;
    std::u32string visual;
    std::vector<int> map, levels;
    LogicalToVisualWide(logical, row.rightToLeft, visual, map, levels);
    if (map.size() != row.cells.size())
        return;  // the library answered in a form we cannot place: keep logical order
    std::vector<RowCell> ordered;
    ordered.reserve(row.cells.size());
    int x = 0;
    // map gives, for each display position, the index of the logical cell. Cells keep their widths
    // and get new edges from 0 on; a bad index leaves the row in its logical order.
    for (int from : map) {
        if (from < 0 || static_cast<std::size_t>(from) >= row.cells.size())
            return;
        RowCell cell = row.cells[static_cast<std::size_t>(from)];
        const int width = cell.right - cell.left;
        cell.left = x;
        cell.right = x + width;
        x = cell.right;
        ordered.push_back(cell);
    }
    row.cells = std::move(ordered);
}

std::u32string ShapeForDisplay(std::u32string_view text) {
    std::u32string shown(text);
    const bool arabic = std::any_of(text.begin(), text.end(), [](char32_t c) { return c >= 0x0600 && c <= 0x06FF; });
    if (!arabic)
        return shown;
    // One unit per character, so that every column keeps its place: characters
    // beyond the basic plane (never Arabic) stand in as a non-joining mark.
    std::u16string units;
    units.reserve(text.size());
    for (char32_t c : text) units.push_back(c > 0xFFFF || c == 0 ? u'\uFFFD' : static_cast<char16_t>(c));
    ShapeArabicText(units);
    for (std::size_t i = 0; i < shown.size(); ++i)
        if (shown[i] <= 0xFFFF && shown[i] != 0)
            shown[i] = units[i];
    return shown;
}

// Breaks after the last blank that fits, or inside a word when the row has none. An empty text
// still gives one empty row, so the cursor has a place to stand.
std::vector<EditorRow> WrapEntryText(std::u32string_view text, int rowWidth,
                                     const MeasureCharacter& measure) {
    std::vector<EditorRow> rows;
    std::size_t pos = 0;
    do {
        EditorRow row;
        int x = 0;
        std::size_t lastBlank = std::u32string_view::npos;  // index in the row
        while (pos < text.size() && row.cells.size() < static_cast<std::size_t>(kMaxRowCharacters)) {
            const char32_t c = text[pos];
            const int width = std::max(measure ? measure(c) : 1, 0) + (TakesNoExtraPixel(c) ? 0 : 1);
            // A row's first character is taken even when it is too wide; otherwise pos would never
            // advance.
            if (!row.cells.empty() && x + width > rowWidth) {
                if (lastBlank != std::u32string_view::npos && lastBlank + 1 < row.cells.size()) {
                    // Takes the begun word back for the next row. If "ab cde" overflows at the
                    // "e", pos goes from 5 to 3 and the row keeps "ab " with its blank.
                    pos -= row.cells.size() - (lastBlank + 1);
                    row.cells.resize(lastBlank + 1);
                }
                break;
            }
            if (c == U' ')
                lastBlank = row.cells.size();
            row.cells.push_back(RowCell{c, x, x + width, static_cast<int>(pos)});
            x += width;
            ++pos;
        }
        // Only after wrapping, since the breaks depend on the logical order.
        ReorderRow(row);
        rows.push_back(std::move(row));
    } while (pos < text.size());
    return rows;
}

std::string UnicodeValueText(char32_t c) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%.5X", static_cast<unsigned>(c));
    std::string text = digits;
    // At least four digits remain: 0x41 gives U+0041, while 0x1F600 keeps all five.
    if (text.size() > 4 && text[0] == '0')
        text.erase(0, 1);
    return "U+" + text;
}

}  // namespace vorla::catalog

namespace vorla::catalog {

char32_t FoldFullWidth(char32_t c) {
    if (c == 0x3000)
        return U' ';
    // The full-width forms of ASCII lie 0xFEE0 above it: 0xFF21 becomes "A", 0x41. The wide blank
    // handled above lies outside this block.
    if (c >= 0xFF01 && c <= 0xFF5E)
        return c - 0xFEE0;
    if (c > 0xFF5E && c <= 0xFFEE) {
        char16_t unit = static_cast<char16_t>(c);
        FoldWideChar(unit);
        return unit;
    }
    return c;
}

}  // namespace vorla::catalog
