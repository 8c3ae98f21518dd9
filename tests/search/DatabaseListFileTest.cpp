// The database list files: the line format as a table, the search order with its
// one-time profile copy, round trips, and saves that fail without harming the old file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "FormsFixture.h"
#include "platform/fs/Files.h"
#include "platform/text/CodePages.h"
#include "search/DatabaseListFile.h"

namespace fs = std::filesystem;

namespace {

// Builds one file line with the separators left blank: name in columns 0 to 25, code in 27 to 46,
// library in 48 to 52 and kind from 54, so columns 26, 47 and 53 come out as padding. The resize
// calls also cut, so a name longer than 27 bytes loses its tail instead of pushing the later
// fields to the right.
std::string RowLine(std::string name, std::string code, std::string library, std::string kind) {
    name.resize(27, ' ');
    code.resize(21, ' ');
    library.resize(6, ' ');
    return name + code + library + kind;
}

// Header that stands ahead of the rows. Its lines begin with an exclamation mark, which the parser
// skips as a comment. In the last one the plus signs stand at columns 26, 47 and 53, the
// separators between the fields.
const std::string kHead =
    "!--------------------------------------------------->\n!\n!\n!\n"
    "!!!!!!!!!!!!!!!!!!!!!!!!!!+!!!!!!!!!!!!!!!!!!!!+!!!!!+!!\n";

// A file that can't be read gives a marker text instead of an empty string, so a comparison can
// tell a missing file from an empty one.
std::string ReadAll(const fs::path& p) { return vorla::platform::ReadFile(p.string()).value_or("<missing>"); }

class DatabaseListFileTest : public FormsFixture {
  protected:
    // Load looks at four places, two under the profile and two under the installation. These
    // helpers name them so that a test can put a file in one place and leave the others empty.
    fs::path ProfileProgram() { return profile_ / "pelvo" / "tab" / "SearBase.dat"; }
    fs::path ProfileCommon() { return profile_ / "vorlacom" / "tab" / "SearBase.dat"; }
    fs::path InstallProgram() { return root_ / "pelvo" / "tab" / "SearBase.dat"; }
    fs::path InstallCommon() { return root_ / "vorlacom" / "tab" / "SearBase.dat"; }
    // Creates the folders first, because opening a stream does not, and replaces the content in
    // binary mode so that the bytes on disk are exactly those given.
    static void Write(const fs::path& p, const std::string& text) {
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
    }
};

// One row of the table: the input line, whether ParseLine accepts it, and the fields expected. The
// row is left empty for refused lines because it is not compared then.
struct LineCase {
    const char* what;
    std::string line;
    bool read;
    DatabaseListRow row;
};

// Covers both sides of the length rule: a line needs something after the code, so a kind with an
// empty library is enough, while a name and code alone are refused. The line with X, Y and Z in
// the separator columns shows that those characters reach no field.
TEST(DatabaseListLine, FixedColumnsAsATable) {
    const LineCase cases[] = {
        {"a full row", RowLine("Main catalogue", "MAIN01", "LIB01", "0"), true, {"Main catalogue", "MAIN01", "LIB01", "0"}},
        {"a comment", "!" + RowLine("x", "X", "L", "1"), false, {}},
        {"no library and no kind is too short", RowLine("Books", "BOOK", "", "").substr(0, 48), false, {}},
        {"an empty library with a kind", RowLine("Union", "UNI01", "", "2"), true, {"Union", "UNI01", "", "2"}},
        {"trailing blanks and tabs go", RowLine("Maps", "MAP01", "LIB02", "4") + " \t\r\n", true, {"Maps", "MAP01", "LIB02", "4"}},
        {"columns 26, 47 and 53 are ignored", "Twenty-six characters longXCODE-TWENTY-CHARS-01YLIBXXZ12", true,
         {"Twenty-six characters long", "CODE-TWENTY-CHARS-01", "LIBXX", "12"}},
        {"a short line of blanks", std::string(60, ' '), false, {}},
        {"an empty line", "", false, {}},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh row for each case keeps fields from an earlier line from hiding one that the
        // parser did not set.
        DatabaseListRow row;
        ASSERT_EQ(DatabaseListFile::ParseLine(c.line, row), c.read);
        if (c.read) {
            EXPECT_EQ(row.name, c.row.name);
            EXPECT_EQ(row.code, c.row.code);
            EXPECT_EQ(row.library, c.row.library);
            EXPECT_EQ(row.kind, c.row.kind);
        }
    }
}

TEST(DatabaseListLine, NamesConvertFromTheAnsiCodePageAndAreCutAtAWholeCharacter) {
    vorla::platform::SetAnsiCodePage(1251);
    DatabaseListRow row;
    // "Каталог" in code page 1251.
    ASSERT_TRUE(DatabaseListFile::ParseLine(RowLine("\xCA\xE0\xF2\xE0\xEB\xEE\xE3", "CAT", "LIB01", "0"), row));
    EXPECT_EQ(row.name, "Каталог");
    // Formatting turns the UTF-8 name back into the code page: seven Cyrillic letters take 14
    // bytes in memory but seven in the file, hence the length of 7 here.
    EXPECT_EQ(DatabaseListFile::FormatRow(row).substr(0, 7), "\xCA\xE0\xF2\xE0\xEB\xEE\xE3");
    // The code page is set through a free function and not on a list object, so the setting
    // outlasts this block and would otherwise still be 1251 for the code that follows.
    vorla::platform::SetAnsiCodePage(1252);

    DatabaseListFile list("SearBase.dat");
    list.AddOrUpdate("ÄÄÄÄÄÄÄÄÄÄÄÄÄÄ", "X", "L", "0");  // 28 bytes in UTF-8
    EXPECT_EQ(list.Row(0).name, "ÄÄÄÄÄÄÄÄÄÄÄÄÄ");       // 26 bytes, no half character
    list.AddOrUpdate("abcdefghijklmnopqrstuvwxyÄ", "Y", "L", "0");
    // 25 letters plus a two-byte character make 27 bytes. Cutting at 26 would split that
    // character, so it is dropped whole and 25 bytes remain.
    EXPECT_EQ(list.Row(1).name, "abcdefghijklmnopqrstuvwxy");
}

TEST_F(DatabaseListFileTest, LoadsReadsUpdatesInPlaceAndDropsTheRestOfALongLine) {
    // Six records in five lines plus a cut one: BOOK appears twice, HIDDEN starts far to the right
    // on the line of LONG, and the last line ends after column 29, right behind its code BAD.
    Write(ProfileProgram(), kHead + RowLine("Books", "BOOK", "LIB01", "0") + "\n" +
                                RowLine("Maps", "MAP", "LIB01", "0") + "\n" +
                                RowLine("Books again", "BOOK", "LIB02", "1") + "\n" +
                                RowLine("Long", "LONG", "LIB01", "0") + std::string(50, ' ') +
                                RowLine("Hidden", "HIDDEN", "LIB01", "0") + "\n" +
                                RowLine("Bad", "BAD", "", "").substr(0, 30) + "\n");
    DatabaseListFile list("SearBase.dat");
    ASSERT_EQ(list.Load(), 0);
    // BOOK, MAP and LONG remain. The second BOOK line overwrites the fields of row 0 and keeps its
    // place, so MAP stays at index 1.
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.Row(0).name, "Books again");
    EXPECT_EQ(list.Row(0).library, "LIB02");
    EXPECT_EQ(list.Row(0).kind, "1");
    EXPECT_EQ(list.Row(1).code, "MAP");
    EXPECT_EQ(list.Row(2).code, "LONG");
    EXPECT_EQ(list.FindByCode("HIDDEN"), -1);
    // Codes are compared with regard to case, and -1 means not found.
    EXPECT_EQ(list.FindByCode("book"), -1);
    EXPECT_EQ(list.FindByCode("BOOK"), 0);

    // A file with a header and no rows is a successful load that empties the list, unlike a
    // missing file, which leaves the rows alone.
    Write(ProfileProgram(), kHead);
    ASSERT_EQ(list.Load(), 0);
    EXPECT_EQ(list.Count(), 0);
}

TEST_F(DatabaseListFileTest, SearchOrderCopiesTheInstallationFileToTheProfileOnce) {
    DatabaseListFile list("SearBase.dat");
    list.AddOrUpdate("Kept", "KEPT", "L", "0");
    EXPECT_EQ(list.Load(), -1);  // no copy anywhere: the rows stay
    EXPECT_EQ(list.Count(), 1);
    // Even after a failed search the path names the program's place in the profile.
    EXPECT_EQ(list.Path(), ProfileProgram().string());

    Write(InstallCommon(), kHead + RowLine("Common", "COM", "LIB01", "0") + "\n");
    ASSERT_EQ(list.Load(), 0);
    EXPECT_EQ(list.Path(), ProfileCommon().string());
    // The copy is made byte for byte into the matching profile folder: a common file goes to the
    // common folder, not to the program's.
    EXPECT_EQ(ReadAll(ProfileCommon()), ReadAll(InstallCommon()));

    Write(InstallProgram(), kHead + RowLine("Program", "PRG", "LIB01", "0") + "\n");
    ASSERT_EQ(list.Load(), 0);  // the profile's common copy comes before the installation
    EXPECT_EQ(list.Row(0).code, "COM");
    // With the profile copy gone, both installation files are candidates, and the program's file
    // wins over the common one.
    fs::remove(ProfileCommon());
    ASSERT_EQ(list.Load(), 0);
    EXPECT_EQ(list.Row(0).code, "PRG");
    EXPECT_EQ(list.Path(), ProfileProgram().string());

    // Once copied, the profile's file is read and the installation's change is not taken.
    Write(InstallProgram(), kHead + RowLine("Changed", "CHG", "LIB01", "0") + "\n");
    ASSERT_EQ(list.Load(), 0);
    EXPECT_EQ(list.Row(0).code, "PRG");
}

// An installation file is found but there is no profile to copy it to. The result -2 differs from
// -1 in its effect too: the old row is cleared here, while a search that finds nothing keeps it.
TEST_F(DatabaseListFileTest, WithoutAProfileAnInstallationFileGivesMinusTwo) {
    Write(InstallProgram(), kHead + RowLine("Program", "PRG", "LIB01", "0") + "\n");
    SetProfileDirectory("");
    DatabaseListFile list("SearBase.dat");
    list.AddOrUpdate("Old", "OLD", "L", "0");
    EXPECT_EQ(list.Load(), -2);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.Save(), -1);
}

TEST_F(DatabaseListFileTest, SaveAndLoadRoundTripAndAFailedSaveKeepsTheOldFile) {
    Write(ProfileProgram(), kHead);
    DatabaseListFile list("SearBase.dat");
    ASSERT_EQ(list.Load(), 0);
    // The four rows cover the combinations of library and kind: both, kind alone, library alone,
    // and neither.
    list.AddOrUpdate("Books", "BOOK", "LIB01", "0");
    list.AddOrUpdate("Union", "UNI", "", "2");
    list.AddOrUpdate("Outside", "Z39", "EXT01", "");
    list.AddOrUpdate("Nothing", "NONE", "", "");
    ASSERT_EQ(list.Save(), 0);
    const std::string saved = ReadAll(ProfileProgram());
    EXPECT_EQ(saved.substr(0, kHead.size()), kHead);

    DatabaseListFile again("SearBase.dat");
    ASSERT_EQ(again.Load(), 0);
    ASSERT_EQ(again.Count(), 3);  // a row with neither library nor kind is not read back
    // Comparing by index works because the row that is lost in the file was added last, so the
    // first three keep their numbers.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(again.Row(i).name, list.Row(i).name);
        EXPECT_EQ(again.Row(i).code, list.Row(i).code);
        EXPECT_EQ(again.Row(i).library, list.Row(i).library);
        EXPECT_EQ(again.Row(i).kind, list.Row(i).kind);
    }
    EXPECT_TRUE(IsExternalLibrary(again.Row(2).library));
    // The test for an outside library ignores case and needs the whole three-letter beginning:
    // EXT01 and ext pass, EX does not.
    EXPECT_TRUE(IsExternalLibrary("ext"));
    EXPECT_FALSE(IsExternalLibrary("EX"));

    // A folder that cannot take the new file: the save fails and the old file stays whole.
    fs::permissions(ProfileProgram().parent_path(), fs::perms::owner_read | fs::perms::owner_exec);
    list.AddOrUpdate("More", "MORE", "LIB01", "0");
    const int result = list.Save();
    // Permissions come back before the checks, so that a failing check can't leave a folder that
    // resists cleaning up.
    fs::permissions(ProfileProgram().parent_path(), fs::perms::owner_all);
    // The superuser is not held back by permission bits, so the save may succeed and the outcome
    // is not checked.
    if (::geteuid() != 0) {
        EXPECT_EQ(result, -1);
        EXPECT_EQ(ReadAll(ProfileProgram()), saved);
    }
}

// Moves that lead past either end, or start from an index outside the list, change nothing, even
// on an empty list. Deletes report a bad index or an unknown code with -1.
TEST(DatabaseListRows, DeleteAndMoveKeepTheOrder) {
    DatabaseListFile list("locate.dat");
    list.MoveUp(0);
    list.MoveDown(0);
    list.AddOrUpdate("A", "A", "L", "0");
    list.MoveUp(0);
    list.MoveDown(0);
    EXPECT_EQ(list.Row(0).code, "A");
    list.AddOrUpdate("B", "B", "L", "0");
    list.AddOrUpdate("C", "C", "L", "0");
    list.MoveUp(0);
    list.MoveDown(2);
    list.MoveDown(7);
    EXPECT_EQ(list.Row(0).code + list.Row(1).code + list.Row(2).code, "ABC");
    // From ABC, moving index 0 down gives BAC, then moving index 2 up gives BCA. Deleting index 0
    // leaves CA.
    list.MoveDown(0);
    EXPECT_EQ(list.Row(0).code + list.Row(1).code + list.Row(2).code, "BAC");
    list.MoveUp(2);
    EXPECT_EQ(list.Row(0).code + list.Row(1).code + list.Row(2).code, "BCA");
    EXPECT_EQ(list.DeleteAt(3), -1);
    EXPECT_EQ(list.DeleteAt(-1), -1);
    EXPECT_EQ(list.DeleteAt(0), 0);
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Row(0).code, "C");
    EXPECT_EQ(list.DeleteByCode("c"), -1);
    EXPECT_EQ(list.DeleteByCode("C"), 0);
    EXPECT_EQ(list.Row(0).code, "A");
    // Over-long fields are bounded.
    list.AddOrUpdate("N", std::string(25, 'X'), "LIBRARY", "123");
    // Stored fields are cut to their column widths: 25 characters become 20 for the code, LIBRARY
    // becomes LIBRA at 5, and 123 becomes 12 at 2.
    EXPECT_EQ(list.Row(1).code, std::string(20, 'X'));
    EXPECT_EQ(list.Row(1).library, "LIBRA");
    EXPECT_EQ(list.Row(1).kind, "12");
}

}  // namespace
