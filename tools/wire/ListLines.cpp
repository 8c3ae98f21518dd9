/*
 * Composes one list line as text: a head with column count and direction, an entry for each
 * column, then the trailer unchanged. Counts, widths and text lengths are all held to what their
 * fixed digit fields can show, so a reader can step from entry to entry by length.
 */
#include "tools/wire/ListLines.h"

#include <algorithm>
#include <cstdio>

namespace vorla::wire {

namespace {
// 4 + 3 + 1 + 5 bytes. An entry's length includes these, which leaves 9986 bytes for the text
// under the four-digit maximum of 9999.
constexpr std::size_t kEntryFixed = 13;   // length, width, alignment, font and colour
constexpr std::size_t kMaxCellText = 9999 - kEntryFixed;
constexpr std::size_t kMaxColumns = 999;

// The longest prefix of `text` up to `limit` bytes that ends on a whole UTF-8 character.
std::size_t WholeCharPrefix(std::string_view text, std::size_t limit) {
    if (text.size() <= limit)
        return text.size();
    // text[n] is the first byte left out; while it is a continuation byte the cut would split a
    // character. With limit 5, "abcdé" (6 bytes) steps back to 4 and gives "abcd".
    std::size_t n = limit;
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
    return n;
}
}  // namespace

std::string ComposeListLine(const std::vector<ListColumn>& columns, std::string_view trailer, char direction) {
    char head[8];
    std::snprintf(head, sizeof head, "%03zu", std::min(columns.size(), kMaxColumns));
    std::string line = head;
    line += direction;
    // Stops at the same cap as the printed count, so the head matches the entries that follow.
    for (std::size_t i = 0; i < columns.size() && i < kMaxColumns; ++i) {
        const ListColumn& column = columns[i];
        const std::string_view text(column.text.data(), WholeCharPrefix(column.text, kMaxCellText));
        char entry[16];
        // Width 50, alignment L and the text "Title" give 0018050L00000Title, since 13 + 5 = 18.
        std::snprintf(entry, sizeof entry, "%04zu%03d%c00000", kEntryFixed + text.size(),
                      std::clamp(column.width, 0, 100), column.alignment);
        line += entry;
        line += text;
    }
    line += trailer;
    return line;
}

}  // namespace vorla::wire
