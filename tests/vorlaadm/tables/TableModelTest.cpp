// The table file model: what it reads, that untouched files come back byte for byte, and
// that an edit changes its own line only.
#include <gtest/gtest.h>

#include <string>

#include "vorlaadm/tables/editor/TableModel.h"
#include "vorlaadm/tables/editor/TableValueChecks.h"

namespace vorlaadm::tables {
namespace {

// A keyed table with continuation, help, ruler, value list, float, time and date columns.
const std::string kKeyed =
    "Sub-libraries of the library\r\n"
    "! TABLE_KEY 1,2;\r\n"
    "! HELP\r\n"
    "!   The sub-libraries and their hours.\r\n"
    "! END_HELP\r\n"
    "! COL 1. 3; ALPHA_NUM, UPPER; ; Code; Code of the library;\r\n"
    "! COL 2. 5; TEXT; #; Sub;\r\n"
    "!   Sub-library code;\r\n"
    "!   Line one of the note\r\n"
    "!   last line;\r\n"
    "! COL 3. 1; TEXT {Y=Yes,N=No}; ; Open; Open today;\r\n"
    "! COL 4. 7; FLOAT_NO_DOT {5,2}; ; Fee; Fee;\r\n"
    "! COL 5. 4; TIME; ; Opens; Opening hour;\r\n"
    "! COL 6. 8; DATE; ; Since; First day;\r\n"
    "!-- !---- ! !------ !--- !-------\r\n"
    "AB  MAIN  Y 0001250 0900 20240101   \r\n"
    "!* a comment stays where it is\r\n"
    "\r\n"
    "X\r\n"
    "!rem another comment\r\n"
    "!CD  SIDE  N 0000000 1000 20240102\r\n"
    "!   skipped line\r\n"
    "! CHARACTER_CONVERSION 1\r\n"
    "EF  LAST  Y 0000100 0800 20240103\r\n";

// Walks one file through the header parts and then the row kinds. Columns and rows count from 0
// here, while the file numbers its columns from 1, so Columns[0] is "COL 1.".
TEST(TableModel, ReadsHeaderColumnsAndRows) {
    TableModel m;
    ASSERT_FALSE(m.Read(kKeyed, "t"));
    EXPECT_EQ(m.TitleLine, "Sub-libraries of the library");
    EXPECT_EQ(m.KeySpec, "1,2");
    ASSERT_EQ(m.Columns.size(), 6u);
    EXPECT_EQ(m.Columns[0].Format, "ALPHA_NUM");
    EXPECT_EQ(m.Columns[0].Case, "UPPER");
    // The caption is the column number, a dot, a blank and the name from the file.
    EXPECT_EQ(m.Columns[0].Caption, "1. Code");
    EXPECT_EQ(m.Columns[0].Description, "Code of the library");
    EXPECT_EQ(m.Columns[1].Wildcards, "#");
    EXPECT_EQ(m.Columns[1].Caption, "2. Sub");
    // Column 2 leaves its COL line without a description, so the comment line below supplies it.
    // The lines after that become the note, joined by a line feed and without the closing
    // semicolon.
    EXPECT_EQ(m.Columns[1].Description, "Sub-library code");
    EXPECT_EQ(m.Columns[1].Note, "Line one of the note\nlast line");
    // Braces hold either a value list or a range: "Y=Yes,N=No" sets IsValueList, "5,2" does not.
    EXPECT_EQ(m.Columns[2].IsValueList, 1);
    EXPECT_EQ(m.Columns[2].Range, "Y=Yes,N=No");
    EXPECT_EQ(m.Columns[3].IsValueList, 0);
    EXPECT_EQ(m.Columns[3].Range, "5,2");
    // The gap is the number of blanks between a column and the next one, here 1 as the ruler
    // shows; the last column has none.
    EXPECT_EQ(m.Columns[0].Gap, 1);
    EXPECT_EQ(m.Columns[1].Gap, 1);
    EXPECT_EQ(m.Columns[5].Gap, 0);
    ASSERT_EQ(m.HelpLines.size(), 2u);
    EXPECT_EQ(m.HelpLines[0], "");
    // The leading "!" is gone, but the blanks after it are kept.
    EXPECT_EQ(m.HelpLines[1], "   The sub-libraries and their hours.");
    // Rows: data, comment, empty, one character, comment, commented, skipped, conversion, data.
    ASSERT_EQ(m.RowCount(), 9);
    // Hidden lines still take a row number, so the last data line is row 8 although few of the
    // lines before it are data. Later tests rely on these numbers.
    const int kinds[] = {DataRow, CommentLine, HiddenLine, HiddenLine, CommentLine, CommentedRow,
                         HiddenLine, ConversionLine, DataRow};
    for (int r = 0; r < 9; ++r)
        EXPECT_EQ(m.Kind(r), kinds[r]) << r;
    // Cells hold their full column width: "AB" in a column of 3 is "AB " with a blank.
    EXPECT_EQ(m.Columns[0].Cells[0].Text, "AB ");
    EXPECT_EQ(m.Columns[1].Cells[0].Text, "MAIN ");
    EXPECT_EQ(m.Columns[5].Cells[0].Text, "20240101");
    // A commented row is read into cells like a data row, starting after its "!".
    EXPECT_EQ(m.Columns[0].Cells[5].Text, "CD ");
    // A comment sits whole in the first column without its "!", whereas a conversion line, checked
    // next, keeps it.
    EXPECT_EQ(m.Columns[0].Cells[1].Text, "* a comment stays where it is");
    EXPECT_EQ(m.Columns[0].Cells[7].Text, "! CHARACTER_CONVERSION 1");
}

// Drops the carriage returns and puts end in place of each line feed, so "a\r\nb" with "\n" gives
// "a\nb". A text without a final line end stays without one.
std::string WithEnds(std::string text, const std::string& end) {
    std::string out;
    for (char c : text) {
        if (c == '\r')
            continue;
        if (c == '\n')
            out += end;
        else
            out += c;
    }
    return out;
}

// Covers the details a reader could lose without notice: the line end of each single line,
// trailing blanks, a missing last line end, and files that have no title, ruler or content.
TEST(TableModel, UntouchedFilesComeBackByteForByte) {
    const std::string plain = "Free text table\r\n! a header comment\r\nfirst line\r\n\r\n  indented  \r\nlast";
    // The commented row here has 17 blanks after its "!", which is read by other rules when
    // IsCheckDocTable is set.
    const std::string checkDoc =
        "! COL 1. 3; TEXT; ;\r\n! COL 2. 2; TEXT; ;\r\n!-- !-\r\n!                 AB CD\r\nXY  12\r\n";
    const std::string separator =
        "T\n! SEPARATOR |;\n! COL 1. 2; NUM; ;\n! COL 2. 2; TEXT; ;\n!-|!-\nAB|CD\n";
    // The COL line stands where the title would be and must still count as a column definition.
    const std::string firstLineCol = "! COL 1. 2; TEXT; ;\r\nAB\r\n";
    const std::string noRuler = "T\r\n! COL 1. 2; TEXT; ;\r\n!* kept\r\nAB\r\n!AC\r\n";
    const struct {
        const char* name;
        std::string bytes;
        int checkDoc;
    } cases[] = {
        {"keyed, CR LF", kKeyed, 0},
        {"keyed, LF", WithEnds(kKeyed, "\n"), 0},
        {"keyed, no last line end", kKeyed.substr(0, kKeyed.size() - 2), 0},
        {"mixed line ends", "T\r\n! COL 1. 2; TEXT; ;\n!!-\r\nAB\nCD  \r\n", 0},
        {"plain text", plain, 0},
        {"check_doc_field", checkDoc, 1},
        {"separator", separator, 0},
        {"first line holds COL", firstLineCol, 0},
        {"no ruler", noRuler, 0},
        {"empty file", "", 0},
        {"title only", "Title", 0},
    };
    for (const auto& c : cases) {
        TableModel m;
        // Must be set before Read, since it changes how lines are sorted into kinds.
        m.IsCheckDocTable = c.checkDoc;
        ASSERT_FALSE(m.Read(c.bytes, "t")) << c.name;
        // Text tables have no rows to write back. Their lines are joined with CR LF after each
        // one, including the last, and TextBytes has to bring back the file's own line ends, even
        // a missing final one.
        if (m.IsTextTable) {
            std::string shown;
            for (const std::string& line : m.TextLines)
                shown += line + "\r\n";
            EXPECT_EQ(m.TextBytes(shown), c.bytes) << c.name;
        } else {
            EXPECT_EQ(m.Bytes(), c.bytes) << c.name;
        }
    }
}

// The same bytes give two kinds: with the flag the blanks belong to a row that is commented out,
// without it the line is hidden like other lines that start with "!" and blanks.
TEST(TableModel, CheckDocTablesReadSeventeenBlanksAsACommentedRow) {
    const std::string bytes = "! COL 1. 20; TEXT; ;\r\n!!\r\n!                 AB\r\n";
    for (int checkDoc : {0, 1}) {
        TableModel m;
        m.IsCheckDocTable = checkDoc;
        ASSERT_FALSE(m.Read(bytes, "t"));
        EXPECT_EQ(m.Kind(0), checkDoc ? CommentedRow : HiddenLine);
    }
}

// Row 8, column 1 is the sub-library of the last data line. "SHELF" fills all 5 places, so the
// nine characters replaced in the expected text keep the fields behind them in place.
TEST(TableModel, OneEditedCellChangesItsLineOnly) {
    TableModel m;
    ASSERT_FALSE(m.Read(kKeyed, "t"));
    ASSERT_EQ(m.CommitCell(8, 1, "SHELF"), TableModel::Commit::Stored);
    std::string expected = kKeyed;
    expected.replace(expected.find("EF  LAST "), 9, "EF  SHELF");
    EXPECT_EQ(m.Bytes(), expected);
    // Back to its old value: the line is as read again.
    ASSERT_EQ(m.CommitCell(8, 1, "LAST"), TableModel::Commit::Stored);
    EXPECT_EQ(m.Bytes(), kKeyed);
}

// Follows one model through a chain of row commands; each step starts from what the one before
// left, so the order of the steps matters.
TEST(TableModel, RowCommandsKeepCommentsInPlace) {
    TableModel m;
    ASSERT_FALSE(m.Read(kKeyed, "t"));
    // The two lines change places whole, with the three trailing blanks of the first, while the
    // rows between them stay put.
    m.SwapRows(0, 8);  // as Down over the hidden rows between two shown lines
    std::string swapped = kKeyed;
    const std::string first = "AB  MAIN  Y 0001250 0900 20240101   \r\n";
    const std::string last = "EF  LAST  Y 0000100 0800 20240103\r\n";
    swapped.replace(swapped.find(first), first.size(), last);
    // After the replacement above, the text of the last row occurs twice; rfind picks the original
    // one at the end, find would hit the new copy.
    swapped.replace(swapped.rfind(last), last.size(), first);
    EXPECT_EQ(m.Bytes(), swapped);
    m.SwapRows(0, 8);
    m.SetRowKind(0, CommentedRow);
    std::string marked = kKeyed;
    // A changed row is written anew, which drops the trailing blanks that the line had in the
    // file.
    marked.replace(marked.find(first), first.size(), "!AB  MAIN  Y 0001250 0900 20240101\r\n");
    EXPECT_EQ(m.Bytes(), marked);
    m.SetRowKind(0, DataRow);
    // Back in its old state the row gives its original line again, trailing blanks included.
    EXPECT_EQ(m.Bytes(), kKeyed);
    m.InsertBlankRow(1);
    // The blank row at index 1 pushed the last data row from 8 to 9.
    m.DeleteRow(9);
    std::string inserted = kKeyed;
    // A blank row is as wide as the table: widths 3+5+1+7+4+8 are 28, and five gaps of 1 make 33.
    inserted.replace(inserted.find(first) + first.size(), 0, std::string(33, ' ') + "\r\n");
    // Erases from the last row to the end of the text, which is the same as that row because
    // nothing follows it.
    inserted.erase(inserted.rfind(last));
    EXPECT_EQ(m.Bytes(), inserted);
    const int added = m.AppendRow(false);
    m.SetRowTexts(added, {"ZZ", "Q", "N", "", "", ""});
    // A new row is padded to the full 33 characters: 11 up to the "N", then 22 blanks. The empty
    // text for the TIME column goes in as blanks here, although CheckValue refuses an empty time.
    EXPECT_EQ(m.Bytes(), inserted + "ZZ  Q     N" + std::string(22, ' ') + "\r\n");
}

TEST(TableModel, RestoreBringsBackTheTableAsRead) {
    TableModel m;
    ASSERT_FALSE(m.Read(kKeyed, "t"));
    m.DeleteRow(0);
    // Row 7 is the former row 8, since row 0 has just been deleted.
    ASSERT_EQ(m.CommitCell(7, 0, "ZZ"), TableModel::Commit::Stored);
    m.RestoreLoaded();
    EXPECT_EQ(m.Bytes(), kKeyed);
}

// Read returns a failure that tests false when the file was accepted. A definition line that is
// not built as it should be gives IDE_HEADER_LINE_ERROR; well-built lines whose numbers, widths,
// keys or order do not fit give IDE_HEADER_ERROR; a file one byte over the limit gives
// IDE_LONG_FILE.
TEST(TableModel, RefusesBadHeaders) {
    const struct {
        const char* name;
        std::string bytes;
        const char* key;
    } cases[] = {
        {"COL without dot", "T\r\n! COL 1 3; TEXT; ;\r\n", "IDE_HEADER_LINE_ERROR"},
        {"COL without wildcard end", "T\r\n! COL 1. 3; TEXT; \r\n", "IDE_HEADER_LINE_ERROR"},
        {"name without its end", "T\r\n! COL 1. 3; TEXT; ; Name\r\n", "IDE_HEADER_LINE_ERROR"},
        {"numbers repeat", "T\r\n! COL 1. 3; TEXT; ;\r\n! COL 1. 3; TEXT; ;\r\nABC\r\n", "IDE_HEADER_ERROR"},
        {"number left out", "T\r\n! COL 1. 3; TEXT; ;\r\n! COL 3. 3; TEXT; ;\r\n", "IDE_HEADER_ERROR"},
        {"width not a number", "T\r\n! COL 1. x; TEXT; ;\r\nABC\r\n", "IDE_HEADER_ERROR"},
        {"width too big", "T\r\n! COL 1. 999999999999; TEXT; ;\r\n", "IDE_HEADER_ERROR"},
        {"key 0", "T\r\n! TABLE_KEY 0;\r\n! COL 1. 3; TEXT; ;\r\n", "IDE_HEADER_ERROR"},
        {"key past the columns", "T\r\n! TABLE_KEY 1,2;\r\n! COL 1. 3; TEXT; ;\r\n", "IDE_HEADER_ERROR"},
        {"column after rows", "T\r\n! COL 1. 3; TEXT; ;\r\nABC\r\n! COL 2. 3; TEXT; ;\r\n", "IDE_HEADER_ERROR"},
        {"over 64 MB", std::string(kLongestTableFile + 1, 'a'), "IDE_LONG_FILE"},
    };
    for (const auto& c : cases) {
        TableModel m;
        const auto failure = m.Read(c.bytes, "t");
        // Must be an ASSERT, because the next line reads through the failure.
        ASSERT_TRUE(failure) << c.name;
        EXPECT_EQ(failure->key, c.key) << c.name;
    }
}

TEST(TableModel, ReaderCases) {
    // A short line fills with blanks; a long one loses its surplus in the cells only.
    TableModel m;
    ASSERT_FALSE(m.Read("T\r\n! COL 1. 3; TEXT; ;\r\n! COL 2. 5; TEXT; ;\r\n!-- !----\r\nAB\r\nABC DEFGHXYZ\r\n", "t"));
    // "AB" ends before the second column begins, so that cell is five blanks.
    EXPECT_EQ(m.Columns[1].Cells[0].Text, "     ");
    // The second column starts after 3 characters and a gap of 1; its 5 places take "DEFGH", and
    // "XYZ" appears in no cell.
    EXPECT_EQ(m.Columns[1].Cells[1].Text, "DEFGH");
    // A comment after the last COL line while it is open continues the definition.
    TableModel c;
    ASSERT_FALSE(c.Read("T\r\n! COL 1. 3; TEXT; ;\r\n! Caption;\r\n! Description;\r\n", "t"));
    EXPECT_EQ(c.Columns[0].Caption, "1. Caption");
    EXPECT_EQ(c.Columns[0].Description, "Description");
    // Lines of any length.
    TableModel l;
    // The second column below gives no width, which means the rest of the line. Without a ruler
    // there is no gap, so it holds all characters but the first 3.
    const std::string longLine(300000, 'x');
    ASSERT_FALSE(l.Read("T\r\n! COL 1. 3; TEXT; ;\r\n! COL 2. ; TEXT; ;\r\n" + longLine + "\r\n", "t"));
    EXPECT_EQ(l.Columns[1].Cells[0].Text.size(), longLine.size() - 3);
}

// CheckValue works on the value in place: it returns whether the value is accepted and may rewrite
// it into the form to store. In the table, "#" fills the column of 3 as "###", and "12.5" under
// "5,2" becomes "0001250", five digits before the point and two after. A wildcard of "#" lets a
// NUM column take letters, "#," does not. For letters, each character must lie in one of the
// ranges. TIME ends at 2359, TIME_EXT at 4759, and DATE is not checked.
TEST(TableValueChecks, ValuesByFormat) {
    const struct {
        const char* format;
        const char* range;
        const char* wildcards;
        int width;
        const char* value;
        bool accepted;
        const char* stored;
    } cases[] = {
        {"TEXT", "", "#", 3, "#", true, "###"},
        {"TEXT", "", "#", 3, "##", true, "###"},
        {"TEXT", "", "#", 3, "", true, ""},
        {"NUM", "", "#", 3, "ab", true, "ab"},
        {"NUM", "", "", 3, "ab", false, ""},
        {"NUM", "", "#,", 3, "ab", false, ""},
        {"NUM", "1-99", "", 3, "", false, ""},
        {"NUM", "1-99", "", 3, "x", false, ""},
        {"NUM", "1-99", "", 3, "50", true, "50"},
        {"NUM", "1-99", "", 3, "150", false, ""},
        {"ALPHA", "", "", 3, "ab1", false, ""},
        {"ALPHA", "A-C", "", 3, "ABC", true, "ABC"},
        {"ALPHA", "A-C", "", 3, "ABD", false, ""},
        {"ALPHA_NUM", "", "", 3, "a1", true, "a1"},
        {"ALPHA_NUM", "", "", 3, "a-1", false, ""},
        {"ALPHA_NUM", "A-C,1-5", "", 3, "B3", true, "B3"},
        {"ALPHA_NUM", "A-C,1-5", "", 3, "D3", false, ""},
        {"FLOAT_NO_DOT", "5,2", "", 7, "12.5", true, "0001250"},
        {"FLOAT_NO_DOT", "5,2", "", 7, "123456", false, ""},
        {"FLOAT_NO_DOT", "5,2", "", 7, "1.234", false, ""},
        {"FLOAT_DOT", "5,2", "", 8, "12.5", true, "12.5"},
        {"FLOAT_DOT", "52", "", 8, "anything", true, "anything"},
        {"TIME", "", "", 4, "2400", false, ""},
        {"TIME", "", "", 4, "2359", true, "2359"},
        {"TIME", "", "", 4, "9", true, "9000"},
        {"TIME", "", "", 4, "", false, ""},
        {"TIME", "", "", 4, "9:1", false, ""},
        {"TIME_EXT", "", "", 4, "4759", true, "4759"},
        {"TIME_EXT", "", "", 4, "4800", false, ""},
        {"DATE", "", "", 8, "whatever", true, "whatever"},
    };
    for (const auto& c : cases) {
        std::string value = c.value;
        const bool ok = CheckValue(value, c.format, c.range, c.wildcards, c.width);
        EXPECT_EQ(ok, c.accepted) << c.format << " " << c.value;
        // What is left in value after a refusal is not compared, so the stored column is empty for
        // those cases.
        if (ok && c.accepted) {
            EXPECT_EQ(value, c.stored) << c.format << " " << c.value;
        }
    }
}

TEST(TableValueChecks, CommitCheckPadsAndRefuses) {
    TableModel m;
    ASSERT_FALSE(m.Read("T\r\n! COL 1. 3; NUM; ;\r\n! COL 2. 3; TEXT; ;\r\n! COL 3. 1; TEXT {Y=Yes,N=No}; ;\r\n"
                        "!!-- !-- !\r\n001 abc Y\r\n",
                        "t"));
    using C = TableModel::Commit;
    EXPECT_EQ(m.CommitCell(0, 0, "7"), C::Stored);
    // Numbers are filled with zeros on the left, texts with blanks on the right, as the next cell
    // shows.
    EXPECT_EQ(m.Columns[0].Cells[0].Text, "007");
    EXPECT_EQ(m.CommitCell(0, 1, "ab"), C::Stored);
    EXPECT_EQ(m.Columns[1].Cells[0].Text, "ab ");
    // The comparison is made on the padded text: "ab" equals the stored "ab ", so nothing is
    // committed.
    EXPECT_EQ(m.CommitCell(0, 1, "ab"), C::Unchanged);
    EXPECT_EQ(m.CommitCell(0, 1, "abcd"), C::Refused);  // longer than its column
    // A refused value leaves the cell as it was.
    EXPECT_EQ(m.Columns[1].Cells[0].Text, "ab ");
    EXPECT_EQ(m.CommitCell(0, 0, "x"), C::Refused);
    // A value list stores the code of the chosen description.
    EXPECT_EQ(m.CommitCell(0, 2, "No"), C::Stored);
    EXPECT_EQ(m.Columns[2].Cells[0].Text, "N");
    // A row or column outside the table counts as no change, not as a refusal.
    EXPECT_EQ(m.CommitCell(-1, 0, "1"), C::Unchanged);
    EXPECT_EQ(m.CommitCell(0, 9, "1"), C::Unchanged);
}

// In TranslateListValue, 0 turns a code into its description and 1 a description into its code; a
// value that finds no match comes back as it is.
TEST(TableValueChecks, ValueLists) {
    EXPECT_EQ(TranslateListValue("Y=Yes,N=No", "Y", 0), "Yes");
    // Trailing blanks, as a padded cell has them, do not prevent the match.
    EXPECT_EQ(TranslateListValue("Y=Yes,N=No", "Yes ", 1), "Y");
    EXPECT_EQ(TranslateListValue("Y=Yes,N=No", "No", 1), "N");
    // An item without "=" stops the walk.
    EXPECT_EQ(TranslateListValue("Y=Yes,X,N=No", "N", 0), "N");
    // A code without a description leaves the value and the walk goes on.
    EXPECT_EQ(TranslateListValue("A=,A=Again", "A", 0), "Again");
    // The code may itself be an equals sign: the first "=" is the code and the second one divides
    // it from the text.
    EXPECT_EQ(TranslateListValue("==Equals", "=", 0), "Equals");
    int index = -1;
    EXPECT_EQ(ValueListTexts("Y=Yes,N=No", "  N", index), (std::vector<std::string>{"Yes", "No"}));
    EXPECT_EQ(index, 1);
    ValueListTexts("Y=Yes,N=No", "Q", index);
    // An unknown code gives the number of texts, one past the last valid index, so the index must
    // be checked before it is used.
    EXPECT_EQ(index, 2);
    // With false the point goes in two places from the right, as "5,2" asks; with true it is taken
    // out again.
    EXPECT_EQ(ShiftDecimalPoint("12345", "5,2", false), "123.45");
    EXPECT_EQ(ShiftDecimalPoint("5", "5,2", false), ".5");
    EXPECT_EQ(ShiftDecimalPoint("123.45", "5,2", true), "12345");
}

// The accented letter takes two bytes in UTF-8 and one in the code page, so the lengths differ and
// the way back must restore both bytes.
TEST(TableValueChecks, CodePage) {
    std::string bytes;
    ASSERT_TRUE(Utf8ToAnsi("caf\xC3\xA9", bytes));
    EXPECT_EQ(bytes, "caf\xE9");
    EXPECT_EQ(AnsiToUtf8(bytes), "caf\xC3\xA9");
    EXPECT_FALSE(Utf8ToAnsi("\xE4\xB8\xAD", bytes));  // a character the code page lacks
}

}  // namespace
}  // namespace vorlaadm::tables
