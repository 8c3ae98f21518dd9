#pragma once
// Two versions of a table compared line against line: lines pair by their key columns, so
// a moved or inserted line does not spoil the pairs after it. The result is two equally
// long lists of coloured rows, row k of one side opposite row k of the other.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vorlaadm::tables {

using DiffColour = std::uint32_t;  // 0x00BBGGRR, as the window layer's Rgb makes it

// A loaded line split into its columns; no fields marks an empty line.
struct DiffInputLine {
    int shown = 0;  // 1 once the line stands in the right pane
    std::vector<std::string> fields;
};

// One row of a pane; line number 0 is a filler opposite a line of the other side.
struct DiffDisplayLine {
    int lineNumber = 0;
    DiffColour background = 0;
    DiffColour text = 0;
    std::vector<std::string> fields;
};
using DifferenceLine = DiffDisplayLine;

struct DiffColours {
    DiffColour bkIdentical = 0;
    DiffColour bkDifferent = 0;
    DiffColour fgIdentical = 0;
    DiffColour fgChanged = 0;
    DiffColour fgDeleted = 0;
    DiffColour fgInserted = 0;
};

// The legend and colours of the differences window.
struct DiffSettings {
    DiffColours colours;
    std::string changedText;
    std::string deletedText;
    std::string insertedText;
};

struct DiffRows {
    std::vector<DiffDisplayLine> left;
    std::vector<DiffDisplayLine> right;
};

// The key column numbers (counted from 1) of a list such as "1,2,".
std::vector<int> ParseKeyList(std::string_view keys);

// Compares the two sides; pads the shorter one with empty lines and marks the right lines
// it shows. Nothing when either side has no lines. Key numbers beyond a line's fields
// read as empty fields.
DiffRows CompareTables(std::vector<DiffInputLine>& left, std::vector<DiffInputLine>& right, std::string_view keys,
                       const DiffColours& colours);

// A settings colour read by position: red from characters 1-3, green 5-7, blue 9-11, each as
// a decimal number kept in 8 bits; a missing position reads 0.
DiffColour ColourByPosition(std::string_view value);

// [ShowDifferences] of the settings file `iniPath`, defaults for what is missing.
DiffSettings ReadDiffSettings(const std::string& iniPath);

}  // namespace vorlaadm::tables
