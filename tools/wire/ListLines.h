#pragma once
// List lines as the server composes them for the clients' list boxes: the column
// count (three digits), the reading direction, one entry per column, then the
// line's trailer (its key, or the column set's name on a heading line). Each entry
// is its length (four digits, counting itself), the column's share of the list's
// width in percent (three digits), the alignment, a font and colour code, and
// the text.
#include <string>
#include <string_view>
#include <vector>

namespace vorla::wire {

struct ListColumn {
    int width = 0;  // percent of the list's width
    std::string text;
    char alignment = 'L';
};

std::string ComposeListLine(const std::vector<ListColumn>& columns, std::string_view trailer,
                            char direction = 'L');

}  // namespace vorla::wire
