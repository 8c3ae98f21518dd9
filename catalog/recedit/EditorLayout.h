#pragma once
// The window-free part of the record editor's display: the fixed grid columns
// in both reading directions, the encoded length of a field, wrapping an
// entry's text into screen rows (measured per character) and ordering a row
// for display, and the text of the Unicode value tip.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vorla::catalog {

class CatalogDocument;

// Grid columns are counted from 0 at the left edge of the view.
struct EditorGrid {
    static constexpr int kTagInfoColumns = 16;
    int textColumns = 1;
    int visibleRows = 1;
    int tagInfoColumn = -1;  // -1: no tag information area
    int tagColumn = 1;
    int indicatorColumn = 5;
    int subfieldColumn = 8;
    int textColumn = 10;
    bool rightToLeft = false;

    static EditorGrid Compute(int clientWidth, int clientHeight, int cellWidth, int cellHeight,
                              bool tagInformation, bool rightToLeft);
};

// The encoded length of the field that holds `entry`: its leading entry's
// UTF-8 text + 8, each continuation's UTF-8 text + 3.
int FieldLength(const CatalogDocument& document, int entry);
inline constexpr int kMaxFieldLength = 2000;
// Whether a field of `length` may grow by `added` bytes.
inline bool FieldMayGrow(int length, int added) {
    return added <= 0 || (length < kMaxFieldLength && length + added <= kMaxFieldLength);
}
int Utf8Length(char32_t c);
int Utf8Length(std::u32string_view text);

// One character of a screen row: its code point, its pixel span in the row
// and its column index in the entry's text (0 = the first text character).
struct RowCell {
    char32_t ch = 0;
    int left = 0, right = 0;
    int index = 0;
};
struct EditorRow {
    std::vector<RowCell> cells;  // in display order once reordered
    bool rightToLeft = false;
};

// The pixel width of one character as the view's font draws it.
using MeasureCharacter = std::function<int(char32_t)>;
inline constexpr int kMaxRowCharacters = 300;
// The rows of one entry's text (at least one row, empty for an empty text):
// each character measures its width + 1 pixel (Arabic letters and their
// presentation forms take no extra pixel); a row ends where the next
// character would pass `rowWidth`, after its last blank when it has one, and
// never holds more than kMaxRowCharacters. Rows come back in display order.
std::vector<EditorRow> WrapEntryText(std::u32string_view text, int rowWidth, const MeasureCharacter& measure);
// The text as it is drawn: Arabic letters in their contextual presentation
// forms, one character for each character of `text`, so that columns map one
// to one; a text without Arabic comes back as it is.
std::u32string ShapeForDisplay(std::u32string_view text);
// Orders one row (logical order in) for display with the row's own direction
// (the direction of its first strong character; left to right without one).
void ReorderRow(EditorRow& row);
// Whether a character is of a right-to-left script, of a left-to-right one, or neither.
int StrongDirection(char32_t c);  // 1 right to left, -1 left to right, 0 neutral

// "U+00E9", "U+1D11E": five upper-case hexadecimal digits, a leading 0 dropped.
std::string UnicodeValueText(char32_t c);

}  // namespace vorla::catalog

namespace vorla::catalog {
// A full-width form (U+FF01-U+FF5E, the ideographic space U+3000) as its
// plain character; other full-width forms through the loaded CJK table.
char32_t FoldFullWidth(char32_t c);
}  // namespace vorla::catalog
