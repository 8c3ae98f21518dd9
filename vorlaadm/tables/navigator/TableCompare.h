#pragma once
// A table file read for a comparison: its first line (the version line) passed over,
// its header lines (columns, key, help) read for the layout, and every data line cut
// into its columns by the widths of the "COL " lines and the gaps of the column-mark
// line. No window.
#include <string>
#include <string_view>
#include <vector>

#include "vorlaadm/tables/controls/TableDifferences.h"

namespace vorlaadm::tables {

struct TableForCompare {
    std::vector<DiffInputLine> lines;
    std::string keys;  // TABLE_KEY, else "1,2,...," by the columns, else "1"
};

enum class CompareLoad { Loaded, CannotOpen, HeaderError };

CompareLoad LoadTableForCompare(const std::string& path, TableForCompare& out);

// The parts of a header, for tests: the width of a "COL " line (-1 when it cannot be
// read) and the gaps after each column of a column-mark line.
int ParseColumnWidth(std::string_view line);
std::vector<int> SplitByColumnMarks(std::string line, const std::vector<int>& widths);

}  // namespace vorlaadm::tables
