// The file rules every administration editor shares: the header template first, lines
// kept with their own ends, edits refused before anything is written, a failed save
// leaving the old file, and the language table records at their columns.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AdminFixture.h"
#include "commands/CommandDefs.h"
#include "core/DateFormatter.h"
#include "forms/ColumnSets.h"
#include "vorlaadm/config/AdminTableFile.h"
#include "vorlaadm/config/LanguageTableRecords.h"

namespace vorla::admin::test {
namespace {

// These tests write small table files, or use the shipped ones, pass them through a read into a
// LanguageTableSet and a write back, and compare the bytes on disk. A record is changed by setting
// its field and its edited mark together, and saving then takes the header from the template
// folder, not from the old file. Text is UTF-8 in memory and cp1252 in the file, so widths count
// file bytes. Pad builds the fixed columns and only ever lengthens: text already wider than the
// column is left as it is.
std::string Pad(std::string text, std::size_t width) {
    text.resize(std::max(text.size(), width), ' ');
    return text;
}

class TableFilesTest : public AdminFixture {
  protected:
    // Templates and tables lie in separate trees, so a test can change or remove a header without
    // touching the table it belongs to.
    fs::path Header(const std::string& name) const { return root_ / "vorlacom" / "Hdr" / name; }
    fs::path Table(const std::string& name) const { return root_ / "vorlaadm" / "tab" / "eng" / name; }
};

TEST_F(TableFilesTest, CopyHeaderTemplateAppendsTheLinesAndOneEmptyLine) {
    // One line ends in CR LF and the last has no end at all; both come out with a plain LF, after
    // what the string already held.
    Write(dir_.path() / "t.hdr", "! one\r\n! two");
    std::string out = "kept";
    EXPECT_TRUE(vorla::TextTable::CopyHeaderTemplate((dir_.path() / "t.hdr").string(), out, nullptr));
    EXPECT_EQ(out, "kept! one\n! two\n\n");

    std::string none = "kept";
    EXPECT_FALSE(vorla::TextTable::CopyHeaderTemplate((dir_.path() / "missing.hdr").string(), none, nullptr));
    // On failure the output string is unchanged, and the one box names the file.
    EXPECT_EQ(none, "kept");
    ASSERT_EQ(BoxTexts().size(), 1u);
    EXPECT_NE(BoxTexts()[0].find("missing.hdr"), std::string::npos);
}

// A file whose header is its template comes back byte for byte, whatever its line ends
// and 8-bit bytes; the lines after the first record stay where they stood.
TEST_F(TableFilesTest, UntouchedFilesComeBackByteForByte) {
    Write(Header("Window.hdr"), "! header one\n! header two\n");
    // The key fills columns 0 to 39 and the text starts at 41. The three 8-bit bytes have to
    // survive decoding to UTF-8 and encoding back.
    const std::string record = Pad("Dlg.Static.Name", 40) + " Caf\xE9 \x80\xFF";
    for (const std::string end : {"\n", "\r\n"}) {
        // The empty line after the header closes it. The later comment and empty line stand
        // between records and must keep their places.
        const std::string bytes = "! header one" + end + "! header two" + end + end + record + end + "! a comment" +
                                  end + end + Pad("Dlg.Btn.OK", 40) + " OK" + end;
        Write(Table("Window.dat"), bytes);
        LanguageTableSet set;
        ASSERT_EQ(ReadWindowTable(Table("Window.dat").string(), set, nullptr), 1);
        ASSERT_EQ(set.window.size(), 2u);
        EXPECT_EQ(set.window[0].text, "Caf\xC3\xA9 \xE2\x82\xAC\xC3\xBF");  // cp1252 decoded
        ASSERT_TRUE(WriteLanguageTable(TableKind::Window, set, Table("Window.dat").string(), nullptr));
        EXPECT_EQ(Read(Table("Window.dat")), bytes);
    }
    EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(TableFilesTest, ShippedEnglishTablesComeBackByteForByte) {
    const struct {
        const char* file;
        TableKind kind;
    } kTables[] = {{"window.dat", TableKind::Window},   {"menu.dat", TableKind::Menu},
                   {"message.dat", TableKind::Message}, {"hint.dat", TableKind::Hint},
                   {"statusbr.dat", TableKind::StatusBr}, {"accel.dat", TableKind::Accel},
                   {"tab_col.dat", TableKind::TabCol},  {"error.dat", TableKind::Error}};
    for (const auto& t : kTables) {
        const fs::path path = root_ / "vorlacom" / "tab" / "eng" / t.file;
        // Taken before the save, because the write goes to the same path that was read.
        const std::string before = Read(path);
        LanguageTableSet set;
        ASSERT_EQ(ReadLanguageTable(t.kind, path.string(), set), 1) << t.file;
        EXPECT_TRUE(WriteLanguageTable(t.kind, set, path.string(), nullptr)) << t.file;
        EXPECT_EQ(Read(path), before) << t.file;
    }
    EXPECT_TRUE(BoxTexts().empty());
}

// The comment lines between the header and the first record are the file's own: they
// come back on a save, untouched or after an edit, and a file written by the editor is
// read back the same.
TEST_F(TableFilesTest, CommentsBeforeTheFirstRecordAreKept) {
    const fs::path shipped = root_ / "pelvo" / "tab" / "eng" / "message.dat";
    const std::string before = Read(shipped);
    // Without a comment in that place the round trip below would prove nothing about keeping it.
    ASSERT_NE(before.find("\n! The loan desk\n"), std::string::npos);
    {
        LanguageTableSet set;
        ASSERT_EQ(ReadMessageTable(shipped.string(), set, nullptr), 1);
        ASSERT_TRUE(WriteLanguageTable(TableKind::Message, set, shipped.string(), nullptr));
        EXPECT_EQ(Read(shipped), before);
    }

    Write(Header("Hint.hdr"), "! header\n");
    // The header ends at the first empty line. In the second case "! old header" is replaced,
    // while "! one", the next empty line and "! two" are kept. With no empty line all the comments
    // count as header and none survive; with an empty first line the old header is empty, so the
    // comment after it is kept.
    const struct {
        const char* file;
        const char* kept;  // what stands between the new header's empty line and the record
    } kCases[] = {
        {"! header\n\n! The loan desk\n", "! The loan desk\n"},
        {"! old header\n\n! one\n\n! two\n", "! one\n\n! two\n"},
        {"! old header\n! no empty line: all header\n", ""},
        {"\n! after an empty first line\n", "! after an empty first line\n"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.file);
        Write(Table("Hint.dat"), std::string(c.file) + Pad("FIRST", 40) + " One\n");
        LanguageTableSet set;
        ASSERT_EQ(ReadHintTable(Table("Hint.dat").string(), set, nullptr), 1);
        ASSERT_EQ(set.hint.size(), 1u);
        set.hint[0].text = "Edited";
        set.hint[0].edited = true;
        ASSERT_TRUE(WriteLanguageTable(TableKind::Hint, set, Table("Hint.dat").string(), nullptr));
        const std::string written = "! header\n\n" + std::string(c.kept) + Pad("FIRST", 40) + " Edited\n";
        EXPECT_EQ(Read(Table("Hint.dat")), written);
        // A second pass over the editor's own output must not add another header or empty line, or
        // the file would grow with each save.
        LanguageTableSet again;
        ASSERT_EQ(ReadHintTable(Table("Hint.dat").string(), again, nullptr), 1);
        ASSERT_TRUE(WriteLanguageTable(TableKind::Hint, again, Table("Hint.dat").string(), nullptr));
        EXPECT_EQ(Read(Table("Hint.dat")), written);
    }
    EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(TableFilesTest, NewLinesTakeTheFilesLineEndAndTheOldHeaderGivesWay) {
    Write(Header("Hint.hdr"), "! new header\n");
    // The added record would run on from this one if the missing line end were not supplied; it is
    // LF, as on the file's other lines.
    Write(Table("Hint.dat"), "! old header\n\n" + Pad("FIRST", 40) + " One");  // no end on the last line
    LanguageTableSet set;
    ASSERT_EQ(ReadHintTable(Table("Hint.dat").string(), set, nullptr), 1);
    TextTableEntry added;
    added.key = "SECOND";
    added.text = "Two";
    // A new entry is written even though no edited mark is set on it here.
    set.hint.push_back(added);
    ASSERT_TRUE(WriteLanguageTable(TableKind::Hint, set, Table("Hint.dat").string(), nullptr));
    EXPECT_EQ(Read(Table("Hint.dat")),
              "! new header\n\n" + Pad("FIRST", 40) + " One\n" + Pad("SECOND", 40) + " Two\n");

    // A file read for the first time takes CR LF.
    LanguageTableSet fresh;
    // This set was never filled from a file, so it has no line end to follow, and the header lines
    // take CR LF too.
    fresh.hint.push_back(added);
    ASSERT_TRUE(WriteLanguageTable(TableKind::Hint, fresh, (dir_.path() / "new.dat").string(), nullptr));
    EXPECT_EQ(Read(dir_.path() / "new.dat"), "! new header\r\n\r\n" + Pad("SECOND", 40) + " Two\r\n");
}

TEST_F(TableFilesTest, AMissingTemplateKeepsTheOldFileAndSaysSoTwice) {
    const std::string old = Pad("KEY", 40) + " Old\n";
    Write(Table("Menu.dat"), old);
    LanguageTableSet set;
    ASSERT_EQ(ReadMenuTable(Table("Menu.dat").string(), set, nullptr), 1);
    set.menu[0].text = "New";
    set.menu[0].edited = true;
    // Removed only after the read, so that the save is what fails.
    fs::remove(Header("menu.hdr"));
    EXPECT_FALSE(WriteLanguageTable(TableKind::Menu, set, Table("Menu.dat").string(), nullptr));
    EXPECT_EQ(Read(Table("Menu.dat")), old);
    // The copy reports the file it could not open, then the save reports that the changes were
    // lost; the order is checked.
    ASSERT_EQ(BoxTexts().size(), 2u);
    EXPECT_NE(BoxTexts()[0].find("Can not open the file"), std::string::npos);  // the template copy
    EXPECT_NE(BoxTexts()[1].find("were not saved"), std::string::npos);
    EXPECT_NE(BoxTexts()[1].find("Menu.hdr"), std::string::npos);
}

// Edits that would move columns or break a line write nothing at all.
TEST_F(TableFilesTest, RefusedFieldsWriteNothing) {
    const fs::path path = root_ / "vorlacom" / "tab" / "eng" / "message.dat";
    // Each case names a field through a pointer to member, so one loop can put a bad value in any
    // string field of a message record.
    const struct {
        const char* name;
        std::string MessageTableEntry::*field;
        std::string value;
        const char* why;
    } kCases[] = {
        {"title of 21 bytes", &MessageTableEntry::title, std::string(21, 'T'), "too long"},
        {"title of 20 bytes, one of them outside the code page", &MessageTableEntry::title,
         std::string(19, 'T') + "\xE2\x82\xAC", "too long"},  // the euro sign is one byte in cp1252
        {"character outside the code page", &MessageTableEntry::text, "\xD7\x90", "can not hold"},
        {"line feed in the text", &MessageTableEntry::text, "one\ntwo", "line break"},
        {"carriage return in the key", &MessageTableEntry::key, "KEY\r", "line break"},
        {"NUL in the buttons", &MessageTableEntry::buttons, std::string("Y\0", 2), "line break"},
    };
    for (const auto& c : kCases) {
        // Read afresh for each case, so the value refused before is not carried into the next.
        LanguageTableSet set;
        ASSERT_EQ(ReadMessageTable(path.string(), set, nullptr), 1);
        ASSERT_FALSE(set.message.empty());
        MessageTableEntry& entry = set.message.back();
        entry.*(c.field) = c.value;
        entry.edited = true;
        // Read inside the loop because the one case that fits really rewrites the file, and later
        // cases must compare with that result.
        const std::string old = Read(path);
        // Boxes add up over the loop, so the check is for exactly one more than before.
        const std::size_t before = BoxTexts().size();
        const bool written = WriteLanguageTable(TableKind::Message, set, path.string(), nullptr);
        // Nineteen letters and the euro sign are 22 bytes in UTF-8 but 20 in the file, so the
        // limit of 20 must be measured after encoding.
        if (std::string(c.name).find("one of them") != std::string::npos) {
            // 20 bytes in the file's code page: it fits.
            EXPECT_TRUE(written) << c.name;
            continue;
        }
        EXPECT_FALSE(written) << c.name;
        EXPECT_EQ(Read(path), old) << c.name;
        ASSERT_EQ(BoxTexts().size(), before + 1) << c.name;
        EXPECT_NE(BoxTexts().back().find(c.why), std::string::npos) << c.name << ": " << BoxTexts().back();
    }
}

// The columns of each kind as the readers cut them, short lines included.
TEST_F(TableFilesTest, ShortLinesGiveEmptyFields) {
    LanguageTableSet set;
    // The flag is column 40 and the text starts at 41: a line of 40 characters has neither, one of
    // 41 has the flag alone.
    ParseLanguageTable(TableKind::Hint, std::string(40, 'K') + "\n" + std::string(40, 'K') + "F\n", set);
    ASSERT_EQ(set.hint.size(), 2u);
    EXPECT_EQ(set.hint[0].key, std::string(40, 'K'));
    EXPECT_EQ(set.hint[0].flag, "");
    EXPECT_EQ(set.hint[0].text, "");
    EXPECT_EQ(set.hint[1].flag, "F");
    EXPECT_EQ(set.hint[1].text, "");

    // A message line that ends after its title (51 characters).
    ParseLanguageTable(TableKind::Message, Pad("KEY", 30) + " " + Pad("Title", 20) + "\n", set);
    ASSERT_EQ(set.message.size(), 1u);
    // The parser keeps the padding of the title; it does not trim it.
    EXPECT_EQ(set.message[0].title, Pad("Title", 20));
    EXPECT_EQ(set.message[0].buttons, "");
    EXPECT_EQ(set.message[0].defaultButton, "");
    // The icon is a single character, so a missing one reads as a blank where the string fields
    // are empty.
    EXPECT_EQ(set.message[0].icon, ' ');
    EXPECT_EQ(set.message[0].text, "");

    // Tab_col lines that end before column 45, or whose numbers hold no digits.
    ParseLanguageTable(TableKind::TabCol,
                       Pad("SET", 20) + " L " + Pad("Title", 20) + "\n" + Pad("SET", 20) + " L " + Pad("Title", 20) +
                           " xx abc\n" + Pad("SET", 20) + " R " + Pad("Title", 20) + " 07 120\n",
                       set);
    ASSERT_EQ(set.tabCol.size(), 3u);
    // The first line is 43 characters long and the numbers start at columns 44 and 47, so both are
    // absent, which is held as -1.
    EXPECT_EQ(set.tabCol[0].firstNumber, -1);
    EXPECT_EQ(set.tabCol[0].secondNumber, -1);
    // Columns that are there but hold "xx" and "abc" give the same -1 as missing ones.
    EXPECT_EQ(set.tabCol[1].firstNumber, -1);
    EXPECT_EQ(set.tabCol[1].secondNumber, -1);
    EXPECT_EQ(set.tabCol[2].character, 'R');
    // The leading zero is dropped: "07" is 7.
    EXPECT_EQ(set.tabCol[2].firstNumber, 7);
    EXPECT_EQ(set.tabCol[2].secondNumber, 120);
}

// An edited record is built at its columns: short fields padded, absent numbers blank.
TEST_F(TableFilesTest, EditedRecordsKeepTheirColumns) {
    LanguageTableSet set;
    // The title stands at columns 45 to 64 and the text from 66, which are the positions checked
    // after the edit.
    ParseLanguageTable(TableKind::Error, Pad("SERVICE", 40) + " 012 " + Pad("A long title", 20) + " here text\n", set);
    ParseLanguageTable(TableKind::Month, "01 Jan January\n", set);
    ParseLanguageTable(TableKind::TabCol, Pad("SET", 20) + " L " + Pad("Title", 20) + "\n", set);
    set.error[0].title = "Short";
    set.month[0].abbreviation = "Ja";
    set.tabCol[0].title = "New";
    // The three entry types share TableRecordLine as a base, so the mark can be set through one
    // list of pointers.
    for (auto* entry : std::initializer_list<TableRecordLine*>{&set.error[0], &set.month[0], &set.tabCol[0]})
        entry->edited = true;
    // Builds the lines of one kind in memory, with no file or header involved, and returns the
    // first; an empty result gives an empty string so that lines[0] is not read.
    const auto built = [&](TableKind kind) {
        std::vector<TableFileLine> lines;
        std::string key, why;
        EXPECT_TRUE(BuildLanguageTableLines(kind, set, lines, key, why));
        return lines.empty() ? std::string() : lines[0].bytes;
    };
    const std::string error = built(TableKind::Error);
    EXPECT_EQ(error.substr(45, 20), Pad("Short", 20));
    // The shorter title is padded to 20, so the text still starts at 66.
    EXPECT_EQ(error.substr(66), "here text");
    // "Ja" is padded to three columns and then the separator follows, hence two blanks before the
    // name.
    EXPECT_EQ(built(TableKind::Month), "01 Ja  January");
    const std::string tabCol = built(TableKind::TabCol);
    EXPECT_EQ(tabCol.substr(23, 20), Pad("New", 20));
    // The -1 held for a missing number must come out as blanks, not as digits.
    EXPECT_EQ(tabCol.substr(44, 2), "  ");   // absent numbers stay absent
    EXPECT_EQ(tabCol.substr(47, 3), "   ");
    // The line read was 43 characters long; once edited it is written at full width.
    EXPECT_EQ(tabCol.size(), 62u);
}

// Edits read back through the readers the clients use.
TEST_F(TableFilesTest, EditsReadBackThroughTheClientsReaders) {
    // window.dat through the text table.
    const fs::path window = Table("window.dat");
    LanguageTableSet set;
    ASSERT_EQ(ReadWindowTable(window.string(), set, nullptr), 1);
    // The key is matched by its beginning, so padding after it does not matter.
    for (TextTableEntry& entry : set.window)
        if (entry.key.rfind("PrintConfig.Btn.Save", 0) == 0) {
            entry.text = "Speichern \xC3\xBC";
            entry.edited = true;
        }
    ASSERT_TRUE(WriteLanguageTable(TableKind::Window, set, window.string(), nullptr));
    // Made after the save, so the lookup sees the new text; its three name parts correspond to the
    // dotted key above.
    vorla::TextTable fresh("eng");
    EXPECT_EQ(fresh.GetControlText("PrintConfig", "Btn", "Save", ""), "Speichern \xC3\xBC");

    // tab_col.dat through the column sets.
    const fs::path tabCol = root_ / "vorlacom" / "tab" / "eng" / "tab_col.dat";
    LanguageTableSet columns;
    ASSERT_EQ(ReadTabColTable(tabCol.string(), columns, nullptr), 1);
    ASSERT_FALSE(columns.tabCol.empty());
    columns.tabCol[0].title = "Ab\xC3\xA9";
    columns.tabCol[0].edited = true;
    ASSERT_TRUE(WriteLanguageTable(TableKind::TabCol, columns, tabCol.string(), nullptr));
    // Passes everything from the first place the key occurs to the end of the file, so the parser
    // has to stop at its own columns.
    const auto parsed = ParseColumnSetLine(Read(tabCol).substr(Read(tabCol).find(columns.tabCol[0].key)));
    ASSERT_TRUE(parsed.has_value());
    // The client's parser gives the title without the padding that fills its 20 columns in the
    // file.
    EXPECT_EQ(parsed->title, "Ab\xC3\xA9");
    EXPECT_TRUE(BoxTexts().empty());
}

}  // namespace
}  // namespace vorla::admin::test
