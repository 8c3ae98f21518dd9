// The history and log views' reading of the server's lists, the period's bounds, the
// report text, the Find of the navigator's list and the loading of tables to compare.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/TempDir.h"
#include "vorlaadm/tables/navigator/NavigatorDlg.h"
#include "vorlaadm/tables/navigator/TableCompare.h"
#include "vorlaadm/tables/navigator/TableHistory.h"

namespace vorlaadm::tables {
namespace {

std::string Item(const std::string& body) {
    char digits[8];
    // The four-digit length counts itself as well as the body: "a" becomes "0005a".
    std::snprintf(digits, sizeof digits, "%04zu", body.size() + 4);
    return digits + body;
}

TEST(TableHistoryTest, VersionListsAreCutIntoNamesAndFailOnAShortItem) {
    const std::string one = Item("20240131 093005 000001234 TAB_X.staff1.20240131.093005");
    // The extra blanks between the parts and after the name must not end up in the name.
    const std::string two = Item("20240101   000000 000000010   TAB_X.ab.20240101.000000  ");
    const auto names = CutHistoryText(one + two);
    ASSERT_TRUE(names);
    EXPECT_EQ(*names, (std::vector<std::string>{"TAB_X.staff1.20240131.093005", "TAB_X.ab.20240101.000000"}));
    // A second item with only 8 characters after its length fails the whole list; the
    // first entry was cut before it.
    std::vector<std::string> cut;
    EXPECT_FALSE(CutHistoryText(one + Item("20240101"), &cut));
    EXPECT_EQ(cut.size(), 1u);
    // Lengths under 4, past the text or not digits end the list.
    for (const std::string& text : {std::string(""), std::string("0000"), std::string("0003abc"), std::string("9999xx"),
                                   std::string("ab12")})
        EXPECT_FALSE(CutHistoryText(text)) << text;
    // A length of 0000 ends a log list without failing it: the entry before it is kept and the one
    // after it is not read.
    EXPECT_EQ(CutLogText(Item("a") + "0000" + Item("b")), std::vector<std::string>{"a"});
}

TEST(TableHistoryTest, RowsOfVersionsAndLogLines) {
    HistoryMoment when;
    // The table name is passed in, and the rest of the entry is read as user, date and time,
    // separated by dots.
    auto row = HistoryRowOf("TAB_X.staff1.20240131.093005", "TAB_X", &when);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->user, "staff1");
    EXPECT_EQ(row->date, "31/01/2024 09:30:05");
    std::string line = "20240131 093005";
    // The log line has fixed columns: after 30 characters and a blank the user starts at offset 31
    // and is 10 wide, and after another blank the address starts at offset 42.
    line.resize(30, ' ');
    line += " ";
    std::string user = "staff1";
    user.resize(10, ' ');
    line += user + " 10.1.2.3";
    row = LogRowOf(line, &when);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->user, "staff1");
    EXPECT_EQ(row->address, "10.1.2.3");
    EXPECT_EQ(row->date, "31/01/2024 09:30:05");
    // No readable date, too short, or an impossible date: left out.
    for (const char* entry : {"TAB_X.staff1.2024.0930", "TAB_X.staff1", "TAB_X.staff1.20240231.093005"})
        EXPECT_FALSE(HistoryRowOf(entry, "TAB_X", nullptr)) << entry;
    // Date and time alone are not enough; without the user and address columns the line is left
    // out.
    EXPECT_FALSE(LogRowOf("20240131 093005", nullptr));
}

TEST(TableHistoryTest, DateBoundsAndFilters) {
    // Short years count from 2000, so 24 is 2024 and 5 is 2005. An upper bound is the last second
    // of its day, a lower bound the first. Impossible dates are refused, with leap years
    // respected: 29/02/2024 is read, 31/02/2024 is not.
    struct Case {
        const char* text;
        bool upper;
        bool read;
        long long key;
    } cases[] = {
        {"1/1/24", false, true, HistoryMoment{2024, 1, 1, 0, 0, 0}.Key()},
        {"31.1.2024", true, true, HistoryMoment{2024, 1, 31, 23, 59, 59}.Key()},
        {"1/1/5", false, true, HistoryMoment{2005, 1, 1, 0, 0, 0}.Key()},
        {"1/1", false, false, 0},
        {"12345", false, false, 0},  // fewer than three numbers
        {"31/02/2024", false, false, 0},
        {"29/02/2024", false, true, HistoryMoment{2024, 2, 29, 0, 0, 0}.Key()},
        {"1/13/2024", false, false, 0},
    };
    for (const Case& c : cases) {
        const auto bound = ReadDateBound(c.text, c.upper);
        EXPECT_EQ(bound.has_value(), c.read) << c.text;
        if (bound && c.read) {
            EXPECT_EQ(bound->Key(), c.key) << c.text;
        }
    }
    const std::vector<std::string> entries{"TAB_X.staff1.20240131.093005", "TAB_X.other.20240201.080000",
                                           "TAB_X.STAFF1.20231231.235959"};
    HistoryFilter filter;
    // The user is matched without regard to case, so both staff1 and STAFF1 pass.
    filter.user = "STAFF1";
    auto rows = HistoryRows(entries, "TAB_X", false, filter);
    ASSERT_EQ(rows.size(), 2u);
    // entry is the index in the unfiltered list, hence 0 and 2 although the rows are adjacent.
    EXPECT_EQ(rows[0].entry, 0);
    EXPECT_EQ(rows[1].entry, 2);
    // The entry of 31/12/2023 23:59:59 misses the lower bound by one second. The one of 31 January
    // at 09:30:05 passes only because the upper bound reaches to the end of that day.
    filter.from = ReadDateBound("1/1/24", false);
    filter.to = ReadDateBound("31.1.2024", true);
    rows = HistoryRows(entries, "TAB_X", false, filter);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].user, "staff1");
}

TEST(TableHistoryTest, ReportTextAndTheProposedNumberToKeep) {
    const std::string date = "31/01/2024 09:30:05";
    // The user is padded to 10 characters and followed by a blank, the date, another blank and CR
    // LF. The title is set off by an empty line.
    EXPECT_EQ(HistoryReportText("$\\LIB\\tab\\T", {{"ab", date}}),
              "$\\LIB\\tab\\T\r\n\r\nab        " + std::string(" ") + date + " \r\n");
    // Without rows there is no report at all, not even the title.
    EXPECT_EQ(HistoryReportText("x", {}), "");
    EXPECT_EQ(ProposedKeep(3), 3);
    EXPECT_EQ(ProposedKeep(12), 5);
}

TEST(TableHistoryTest, FindSearchesNameAndDescriptionOnly) {
    const std::vector<std::array<std::string, 2>> rows{
        {"tab_loans", "Loan periods"}, {"tab_status", "Item statuses"}, {"tab_help", "Help texts of loans"}};
    // row and column say where the search starts. Column 2 lies past both texts, so {1, 2} goes on
    // with row 2. "loans" as a whole word skips "tab_loans", because the underscore belongs to the
    // word. A start past the last row finds nothing, so the search does not wrap around, and an
    // empty text never matches.
    struct Case {
        int row, column;
        const char* text;
        bool matchCase, whole;
        int hit;
    } cases[] = {
        {0, 0, "statuses", false, false, 1},  // a description
        {0, 0, "TAB_STATUS", false, false, 1},
        {0, 0, "TAB_STATUS", true, false, -1},
        {1, 2, "loans", false, false, 2},  // the next row after a hit
        {0, 0, "loans", false, true, 2},   // a whole word of the description
        {0, 0, "", false, false, -1},
        {3, 0, "tab", false, false, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SearchRows(rows, c.row, c.column, c.text, c.matchCase, c.whole), c.hit) << c.text;
}

class TableCompareTest : public ::testing::Test {
  protected:
    // Each call overwrites the same file, and the temporary stream is closed before the path is
    // returned, so the loader sees the complete bytes.
    std::string Write(const std::string& bytes) {
        const auto path = dir.path() / "table.tab";
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
        return path.string();
    }
    vorla::test::TempDir dir;
};

TEST_F(TableCompareTest, HeadersGiveColumnsKeysAndCommentsAreLeftOut) {
    // The same object is used for each load in this test, so a load has to replace the keys and
    // lines of the one before.
    TableForCompare t;
    ASSERT_EQ(LoadTableForCompare(Write("* Table version 20240301090000 x\n"
                                        "! COL 1. 2; TEXT;\n! COL 2. 3; TEXT;\n! COL 3. 4; TEXT;\n"
                                        "!HELP\n! COL 9. x\n!END_HELP\n"
                                        "!--!---!---\n"
                                        "01 abc wxyz\n!*comment\n!rem another\n!02 def stuv\n\n"),
                                  t),
              CompareLoad::Loaded);
    // Without a key line all the columns become keys. The column inside the help block is not
    // counted, or a fourth number would appear.
    EXPECT_EQ(t.keys, "1,2,3,");
    ASSERT_EQ(t.lines.size(), 2u);
    EXPECT_EQ(t.lines[0].fields, (std::vector<std::string>{"01", "abc", "wxyz"}));
    // Only the "!*" and "!rem" lines are dropped as comments. Another line starting with "!" is
    // data, keeps that mark in its first field and is still cut at the blanks.
    EXPECT_EQ(t.lines[1].fields, (std::vector<std::string>{"!02", "def", "stuv"}));

    ASSERT_EQ(LoadTableForCompare(Write("first\n! TABLE_KEY 1,2;\nplain line\nother\n"), t), CompareLoad::Loaded);
    // The key line is taken as written, without a comma at the end. With no columns described, a
    // whole line becomes one field, and the first line of the file is not data.
    EXPECT_EQ(t.keys, "1,2");
    ASSERT_EQ(t.lines.size(), 2u);
    EXPECT_EQ(t.lines[0].fields, std::vector<std::string>{"plain line"});
    ASSERT_EQ(LoadTableForCompare(Write("first\nplain\n"), t), CompareLoad::Loaded);
    // With neither columns nor a key line, the key falls back to the first field.
    EXPECT_EQ(t.keys, "1");

    // Columns without a mark line, or a column line without its width.
    EXPECT_EQ(LoadTableForCompare(Write("v\n! COL 1. 2; TEXT;\n01 x\n"), t), CompareLoad::HeaderError);
    EXPECT_EQ(LoadTableForCompare(Write("v\n! COL 1 2 TEXT\n!!!\n01\n"), t), CompareLoad::HeaderError);
    EXPECT_EQ(LoadTableForCompare((dir.path() / "missing").string(), t), CompareLoad::CannotOpen);
    // The width is the number after the point, not the column number 3 before it, and the blanks
    // in between are skipped.
    EXPECT_EQ(ParseColumnWidth("COL 3.  12; TEXT"), 12);
    EXPECT_EQ(SplitByColumnMarks("!!-!!!", {2, 3}), (std::vector<int>{1, 0}));
}

}  // namespace
}  // namespace vorlaadm::tables
