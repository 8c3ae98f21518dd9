/*
 * Checks how two tables are paired line by line and how the key list, the colours and the settings
 * are read. Lines turns short texts into tables, CompareTables pairs them, and Shape turns the
 * result back into one short text per row pair, so an expected outcome reads as a small list.
 * Shape knows a row's kind only by its colours, so both it and the comparison must use the same
 * palette.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "vorlaadm/tables/controls/TableDifferences.h"

using namespace vorlaadm::tables;

namespace {

// The values are all different, so that each kind of row can be told from its colours. With two
// equal text colours Shape would report one kind as another.
const DiffColours kColours{1, 2, 3, 4, 5, 6};

// Lines written as "a|b|c"; an empty string is an empty line.
std::vector<DiffInputLine> Lines(std::initializer_list<const char*> texts) {
    std::vector<DiffInputLine> out;
    for (std::string_view t : texts) {
        DiffInputLine line;
        // An empty text gives a line with no fields at all, not one with a single empty field.
        // "a|1" gives "a" and "1", and a bar at the end would add an empty last field.
        if (!t.empty()) {
            std::size_t start = 0;
            while (true) {
                const std::size_t bar = t.find('|', start);
                line.fields.emplace_back(t.substr(start, bar == t.npos ? t.npos : bar - start));
                if (bar == t.npos)
                    break;
                start = bar + 1;
            }
        }
        out.push_back(std::move(line));
    }
    return out;
}

// Each row pair as "<kind> left-number right-number": = identical, * changed, - deleted, + inserted.
std::vector<std::string> Shape(const DiffRows& rows) {
    std::vector<std::string> out;
    EXPECT_EQ(rows.left.size(), rows.right.size());
    // The size check above does not stop the function, so the loop is bounded by both sides.
    for (std::size_t k = 0; k < rows.left.size() && k < rows.right.size(); ++k) {
        const DiffDisplayLine& l = rows.left[k];
        const DiffDisplayLine& r = rows.right[k];
        // Both halves of a pair must have the same colours; that is why the kind is read from the
        // left one alone.
        EXPECT_EQ(l.background, r.background);
        EXPECT_EQ(l.text, r.text);
        char kind = '?';
        // An identical row must match in text and background, the other kinds in text colour only.
        // A row that fits none keeps '?' and so fails the comparison with the expected list.
        if (l.text == kColours.fgIdentical && l.background == kColours.bkIdentical)
            kind = '=';
        else if (l.text == kColours.fgChanged)
            kind = '*';
        else if (l.text == kColours.fgDeleted)
            kind = '-';
        else if (l.text == kColours.fgInserted)
            kind = '+';
        out.push_back(std::string(1, kind) + " " + std::to_string(l.lineNumber) + " " + std::to_string(r.lineNumber));
    }
    return out;
}

struct Case {
    const char* name;
    std::vector<DiffInputLine> left;
    std::vector<DiffInputLine> right;
    const char* keys;
    std::vector<std::string> rows;
};

TEST(TableDifferences, PairsLinesByTheirKeys) {
    const std::vector<Case> cases{
        {"equal files", Lines({"a|1", "b|2", "c|3"}), Lines({"a|1", "b|2", "c|3"}), "1,", {"= 1 1", "= 2 2", "= 3 3"}},
        {"one changed outside the key", Lines({"a|1", "b|2", "c|3"}), Lines({"a|1", "b|X", "c|3"}), "1,",
         {"= 1 1", "* 2 2", "= 3 3"}},
        {"one inserted at the top", Lines({"a|1", "b|2"}), Lines({"n|0", "a|1", "b|2"}), "1,",
         {"+ 0 1", "= 1 2", "= 2 3"}},
        {"three inserted at the top", Lines({"a|1", "b|2"}), Lines({"x|0", "y|0", "z|0", "a|1", "b|2"}), "1",
         {"+ 0 1", "+ 0 2", "+ 0 3", "= 1 4", "= 2 5"}},
        {"one removed", Lines({"a|1", "b|2", "c|3", "d|4"}), Lines({"a|1", "c|3", "d|4"}), "1,",
         {"= 1 1", "- 2 0", "= 3 2", "= 4 3"}},
        {"comment against data", Lines({"!rem x", "a|1"}), Lines({"a|1", "b|2"}), "1,",
         {"* 1 1", "- 2 0", "+ 0 2"}},
        {"lines only at the end of the right", Lines({"a|1", "b|2"}), Lines({"a|1", "b|2", "c|3", "d|4"}), "1,",
         {"= 1 1", "= 2 2", "+ 0 3", "+ 0 4"}},
        {"same first column, other columns differ", Lines({"a|1|x"}), Lines({"a|1|y"}), "1,", {"* 1 1"}},
        {"empty key list pairs by position", Lines({"a|1", "b|2"}), Lines({"b|2", "a|1"}), "",
         {"* 1 1", "* 2 2"}},
        {"empty left file", {}, Lines({"a|1"}), "1", {}},
        {"empty right file", Lines({"a|1"}), {}, "1", {}},
        // A key number beyond the fields reads as an empty field, never past the line.
        {"key beyond the fields", Lines({"a", "b|2"}), Lines({"a", "b|2"}), "1,7,", {"= 1 1", "= 2 2"}},
        {"two key columns", Lines({"a|1|x", "a|2|y"}), Lines({"a|2|y", "a|1|x"}), "1,2",
         {"+ 0 1", "= 1 2", "- 2 0"}},
    };
    // Copied on purpose of type: the list is const, while CompareTables receives modifiable tables
    // from the copy.
    for (Case c : cases) {
        SCOPED_TRACE(c.name);
        const DiffRows rows = CompareTables(c.left, c.right, c.keys, kColours);
        EXPECT_EQ(Shape(rows), c.rows);
    }
}

TEST(TableDifferences, FillersCarryNoFieldsAndRowsCopyTheLines) {
    auto left = Lines({"a|1", "b|2"});
    auto right = Lines({"a|1"});
    const DiffRows rows = CompareTables(left, right, "1", kColours);
    // An ASSERT, because the lines below index row 1.
    ASSERT_EQ(rows.right.size(), 2u);
    EXPECT_EQ(rows.left[1].fields, (std::vector<std::string>{"b", "2"}));
    EXPECT_TRUE(rows.right[1].fields.empty());
    EXPECT_EQ(rows.right[1].lineNumber, 0);
    EXPECT_EQ(rows.right[0].fields, (std::vector<std::string>{"a", "1"}));
}

TEST(TableDifferences, KeyListReadsAsTheCLibraryDoes) {
    EXPECT_EQ(ParseKeyList("1,2,"), (std::vector<int>{1, 2}));
    // Blanks before a number are skipped, text that is no number reads as 0, and the comma at the
    // end adds no further entry.
    EXPECT_EQ(ParseKeyList(" 3 , x,"), (std::vector<int>{3, 0}));
    EXPECT_TRUE(ParseKeyList("").empty());
    // Only the count is fixed for a number too large for an int, not its value.
    EXPECT_EQ(ParseKeyList("99999999999999").size(), 1u);
}

TEST(TableDifferences, ColoursReadByPosition) {
    struct ColourCase {
        const char* value;
        DiffColour colour;
    };
    // The parts are read at offsets 0, 4 and 8, with red in the lowest byte. "10,20,30" is not
    // padded to three digits: offset 4 starts at "0,3" and offset 8 is past the end, so only the
    // 10 remains. In "300,000,001" the 300 is cut to one byte, 300 - 256 = 44 = 0x2C.
    for (const ColourCase& c : {ColourCase{"255,128,000", 0x0080FFu}, ColourCase{"10,20,30", 10u},
                                ColourCase{"", 0u}, ColourCase{"300,000,001", 0x01002Cu},
                                ColourCase{"  1,  2,  3", 0x030201u}}) {
        EXPECT_EQ(ColourByPosition(c.value), c.colour) << c.value;
    }
}

TEST(TableDifferences, SettingsFallBackToTheirDefaults) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "vorla-diff-settings";
    std::filesystem::create_directories(dir);
    const std::string ini = (dir / "Vorlaadm.ini").string();
    {
        // The inner block closes the stream, so the file is fully written before the settings are
        // read.
        std::ofstream out(ini);
        out << "[ShowDifferences]\r\nBkColorDif=010,020,030\r\nDeletedLines=Gone\r\n";
    }
    const DiffSettings s = ReadDiffSettings(ini);
    // Leading zeros do not make the numbers octal: 010, 020, 030 are 0x0A, 0x14, 0x1E, with the
    // first in the lowest byte. The keys absent from the file keep their defaults, as checked
    // next.
    EXPECT_EQ(s.colours.bkDifferent, 0x1E140Au);
    EXPECT_EQ(s.colours.bkIdentical, 0xFFFFFFu);
    EXPECT_EQ(s.colours.fgInserted, 0x008000u);
    EXPECT_EQ(s.changedText, "Changed Lines");
    EXPECT_EQ(s.deletedText, "Gone");
    std::filesystem::remove_all(dir);
}

}  // namespace
