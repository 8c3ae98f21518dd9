// The per-library tables read from a fixture folder: line rules, limits,
// permissions through the configured scrambler, completion and the switches.
#include <gtest/gtest.h>

#include <cstdlib>

#include "catalog/editor/CatalogTables.h"
#include "core/ScramblerSetting.h"
#include "core/SessionValues.h"
#include "tests/catalog/editor/CatalogFixture.h"

namespace vorla::catalog::test {
namespace {

// Writes table files byte by byte into a session's library folder, loads them and checks what
// CatalogTables makes of them. The helpers lay text out at fixed columns, because the readers go
// by position. A test then calls Load and asks either Current() for the loaded values or a lookup
// such as GetTagInfo. Tests that change a table file call Load again before they look. Permission
// answers depend on the staff user logged in as well as on the file.
class CatalogTablesTest : public CatalogFixture {
  protected:
    CatalogTables& Tables() { return *session.tables; }
    // The language is fixed to eng, so codes.eng and the .eng form files are the ones that belong
    // to the load.
    CatalogTables& Load(const std::string& code = "LIB01") {
        Tables().LoadLibraryTables(code, "eng");
        return Tables();
    }
    // permission.dat records scrambled with the scrambler in force.
    void Permissions(const std::vector<std::string>& records) {
        std::string bytes;
        for (const auto& r : records) {
            std::string scrambled;
            ASSERT_EQ(ConfiguredScrambler().ScrambleText(r, scrambled), MessageScrambler::kOk);
            // The count in front of a record is the length of its scrambled text, since that is
            // what the reader has to step over. It is written as at least three digits with
            // leading zeros.
            char digits[8];
            std::snprintf(digits, sizeof digits, "%03zu", scrambled.size());
            bytes += digits + scrambled;
        }
        session.TableFile("LIB01", "permission.dat", bytes);
    }
    // A codes.<lng> line from its fields.
    static std::string Codes(const std::string& key, char formOnly, char control, const std::string& name,
                             const std::string& description) {
        // The key fills columns 0 to 5, formOnly stands at 8, control at 10, the name at 14 to 29
        // and the description from 32. A name over 16 characters is cut by the resize to 30.
        std::string l = key;
        l.resize(6, ' ');
        l += "N ";
        l += formOnly;
        l += ' ';
        l += control;
        l += " N ";
        l += name;
        l.resize(30, ' ');
        l += "L ";
        return l + description + "\n";
    }
    // Fields at their columns.
    static std::string Columns(std::initializer_list<std::pair<std::size_t, std::string>> fields) {
        // Fields must come in rising column order: resize pads up to the next column but also cuts
        // text that already runs past it. "Union catalogue one" from column 21 ends before 40, so
        // a type at 42 leaves it whole.
        std::string l;
        for (const auto& [column, text] : fields) {
            l.resize(column, ' ');
            l += text;
        }
        return l + "\n";
    }
    static std::string Record(const std::string& user, const std::string& pattern, char letter,
                              const std::string& other = {}) {
        // The user starts at column 0, the pattern at 11, the letter at 17 and the other user at
        // 19. The record is padded to 29 characters.
        std::string r = user;
        r.resize(11, ' ');
        r += pattern;
        r.resize(17, ' ');
        r += letter;
        r += ' ';
        r += other;
        r.resize(19 + 10, ' ');
        return r;
    }
};

TEST_F(CatalogTablesTest, TheOffLineSwitchTakesOnlyAOneCharacterValue) {
    struct Case {
        const char* value;  // nullptr: no setting
        bool offLine;
    } cases[] = {{nullptr, true}, {"No", true}, {"N", false}, {"n", false}, {"Y", true}, {"", true}};
    // The cases share one session and a setting once written stays, so the case without a setting
    // has to come first.
    for (const auto& c : cases) {
        if (c.value != nullptr)
            session.Setting("OffLine", "OffLine", c.value);
        // A new object for each case, so that the switch is worked out afresh from the setting
        // just written.
        CatalogTables tables;
        EXPECT_EQ(tables.OffLine(), c.offLine) << (c.value ? c.value : "none");
        // The answer is also left in the process environment, as Y or N. A value such as "No" is
        // ignored for its length, which leaves the client off line.
        EXPECT_STREQ(std::getenv("OffLine"), c.offLine ? "Y" : "N");
    }
}

TEST_F(CatalogTablesTest, TagInfoPrefersTheLongestKey) {
    session.TableFile("LIB01", "codes.eng",
                      "! tag codes\n" + Codes("245", 'N', 'N', "Title", "Title statement") +
                          Codes("2451", 'N', 'N', "Title added", "Title, first indicator 1") +
                          Codes("24510", 'Y', 'N', "Title exact", "Both indicators") +
                          Codes("100", 'N', 'Y', "Name", "Main entry") + "short\n");
    Load();
    // The key is tried as tag with both indicators, then with the first indicator, then as the
    // bare tag. 24512 has no line of its own and falls back to 2451, while 24500 falls all the way
    // back to 245.
    EXPECT_EQ(Tables().GetTagInfo("24510", "LIB01").shortName, "Title exact");
    EXPECT_EQ(Tables().GetTagInfo("24512", "LIB01").shortName, "Title added");
    EXPECT_EQ(Tables().GetTagInfo("24500", "LIB01").shortName, "Title");
    EXPECT_EQ(Tables().GetTagInfo("24500", "LIB01").description, "Title statement");
    EXPECT_EQ(Tables().GetTagInfo("999  ", "LIB01").shortName, "");  // the no-text record
    // Compares addresses: an unknown library and an unknown tag are answered with two different
    // records.
    EXPECT_NE(&Tables().GetTagInfo("245  ", "NOLIB"), &Tables().GetTagInfo("999  ", "LIB01"));
    EXPECT_TRUE(Tables().IsControlField("100"));
    // The Y stands on the later 24510 line and does not count for the tag.
    EXPECT_FALSE(Tables().IsProtectedField("245"));  // the first 245 line decides
    EXPECT_FALSE(Tables().IsControlField("650"));
}

TEST_F(CatalogTablesTest, SmallTablesAndTheirDefaults) {
    // No table file exists yet, so this load shows the defaults.
    Load();
    EXPECT_EQ(Tables().Current().marcType, 1);
    EXPECT_EQ(Tables().Current().blankCharacter, '-');
    EXPECT_EQ(Tables().Current().documentType, "");
    // -1 stands for no permission table at all, as distinct from a count of records.
    EXPECT_EQ(Tables().Current().PermissionCount(), -1);
    session.TableFile("LIB01", "blankchar.dat", "_\n");
    session.TableFile("LIB01", "doc_type.dat", "BK\n");
    session.TableFile("LIB01", "marctype.dat", "2\n");
    // The comment and the blank line are passed over, which leaves two tags of the three lines
    // with text or comment.
    session.TableFile("LIB01", "tagonnew.dat", "! new\n\nL245  a\nL100\n");
    session.TableFile("LIB01", "remote_catalog.dat",
                      Columns({{0, "UNION1"}, {21, "Union catalogue one"}, {42, "2"}}) +
                          Columns({{0, "UNION2"}, {21, "Second"}}));
    session.TableFile("LIB01", "calis_params.dat",
                      Columns({{0, "HOST"}, {21, "calis.example"}}) + Columns({{0, "PORT"}, {21, "210"}}) +
                          Columns({{0, "OTHER"}, {21, "x"}}));
    Load();
    const LibraryTables& t = Tables().Current();
    EXPECT_EQ(t.blankCharacter, '_');
    EXPECT_EQ(t.documentType, "BK");
    EXPECT_EQ(t.marcType, 2);
    ASSERT_EQ(t.newTags.size(), 2u);
    // A short line is padded to seven characters, the width of script, tag, indicators and
    // subfield code, so those positions can be read without a length check.
    EXPECT_EQ(t.newTags[1], "L100   ");
    ASSERT_EQ(t.remoteCatalogs.size(), 2u);
    EXPECT_EQ(t.remoteCatalogs[0].code, "UNION1");
    EXPECT_EQ(t.remoteCatalogs[0].name, "Union catalogue one");
    EXPECT_EQ(t.remoteCatalogs[0].menuType, 2);
    // The UNION2 line ends before the menu type column, which reads as 0.
    EXPECT_EQ(t.remoteCatalogs[1].menuType, 0);
    EXPECT_EQ(t.calis.host, "calis.example");
    EXPECT_EQ(t.calis.port, 210);
    // Two characters are no valid blank character, so the default returns instead of the first of
    // them or the value loaded before.
    session.TableFile("LIB01", "blankchar.dat", "__\n");
    Load();
    EXPECT_EQ(Tables().Current().blankCharacter, '-');
}

TEST_F(CatalogTablesTest, TablesStopAtTheirLimitsAndCutLongLines) {
    std::string scan, tagonnew, expand;
    // Each table gets more lines than it may hold: 250 against 200, 15 against 10, and 1200
    // against 1000. The surplus is dropped without failing the load.
    for (int i = 0; i < 250; ++i) scan += "245  a abc\n";
    for (int i = 0; i < 15; ++i) tagonnew += "L245  a" + std::string(300, 'z') + "\n";
    session.TableFile("LIB01", "scancode.dat", scan);
    session.TableFile("LIB01", "tagonnew.dat", tagonnew);
    std::string codes;
    for (int i = 0; i < 1200; ++i) codes += Codes("245", 'N', 'N', "Title", std::string(400, 'd'));
    session.TableFile("LIB01", "codes.eng", codes);
    Load();
    EXPECT_EQ(Tables().Current().scanCodes.size(), 200u);
    EXPECT_EQ(Tables().Current().newTags.size(), 10u);
    // The line had 307 characters; the first seven are kept.
    EXPECT_EQ(Tables().Current().newTags[0], "L245  a");
    EXPECT_EQ(Tables().Current().tagCodes.size(), 1000u);
    // The description is cut from 400 characters to 100.
    EXPECT_EQ(Tables().Current().tagCodes[0].description.size(), 100u);
}

TEST_F(CatalogTablesTest, HostileLibraryCodesGetEmptyTablesAndNoPath) {
    // LIB01 gets a blank character other than the default, so a '-' below shows that nothing of
    // LIB01 was read.
    session.TableFile("LIB01", "blankchar.dat", "_\n");
    // The codes hold path parts, a control character, one character more than 20, or nothing. They
    // still load, but as empty tables with no directory.
    for (const std::string& code :
         std::vector<std::string>{"../LIB01", "..", "A/B", "A\x01", std::string(21, 'L'), ""}) {
        EXPECT_EQ(CatalogTables::TableDirectory(code), "") << code;
        Load(code);
        EXPECT_EQ(Tables().Current().blankCharacter, '-') << code;
        EXPECT_EQ(Tables().Current().directory, "") << code;
    }
    // An ordinary code does get a directory, so the empty results above are not simply what every
    // code gives.
    EXPECT_NE(CatalogTables::TableDirectory("LIB01"), "");
}

TEST_F(CatalogTablesTest, PermissionsThroughTheConfiguredScrambler) {
    Permissions(
        {Record("CLERK", "1####", 'Y'), Record("CLERK", "100##", 'N'), Record("OTHER", "245##", 'Y')});
    Load();
    // The record of OTHER is not counted; the table holds those of the user logged in.
    EXPECT_EQ(Tables().Current().PermissionCount(), 2);
    // 110 matches the Y pattern 1#### and not the N pattern 100##. 100 matches both, and there the
    // N wins.
    EXPECT_FALSE(Tables().IsFieldDenied("110  "));
    EXPECT_TRUE(Tables().IsFieldDenied("100  "));
    EXPECT_TRUE(Tables().IsFieldDenied("245  "));  // no Y pattern matches
    // A tag of dashes is let through although no Y pattern covers it.
    EXPECT_FALSE(Tables().IsFieldDenied("---  "));
    // Here the dashes stand for unknown characters, so 1-- may turn out to be 100 and meets the N
    // pattern.
    EXPECT_TRUE(Tables().IsFieldPatternDenied("1--  "));  // the N pattern matches too
    // The NONE login is not refused 100, whereas a user merely without records is refused: see
    // OTHER at the end of the next test.
    SetStaffLogin("NONE", "");
    EXPECT_FALSE(Tables().IsFieldDenied("100  "));
}

TEST_F(CatalogTablesTest, APRecordTakesAnotherUsersPermissions) {
    Permissions(
        {Record("CLERK", "", 'P', "MASTER"), Record("MASTER", "245##", 'Y'), Record("CLERK", "#####", 'Y')});
    Load();
    // The P record hands CLERK over to the records of MASTER, of which there is one. CLERK's own
    // ##### record is dropped; were it kept, 100 would be allowed below.
    EXPECT_EQ(Tables().Current().PermissionCount(), 1);
    EXPECT_FALSE(Tables().IsFieldDenied("245  "));
    EXPECT_TRUE(Tables().IsFieldDenied("100  "));
    // Another user logging in reads the file again.
    SetStaffLogin("OTHER", "x");
    // OTHER has no record in this file, so no Y pattern covers 245.
    EXPECT_TRUE(Tables().IsFieldDenied("245  "));
}

TEST_F(CatalogTablesTest, DamagedPermissionRecordsAreSkipped) {
    Permissions({Record("CLERK", "245##", 'Y')});
    std::string bytes = File(session.LibraryFolder("LIB01") / "permission.dat");
    // One good record between two damaged ones: a length of 000, and at the end a length of 040
    // with six characters behind it. The first must not stop the reading and the last must not run
    // past the end.
    session.TableFile("LIB01", "permission.dat", "000" + bytes + "0409short");
    Load();
    EXPECT_EQ(Tables().Current().PermissionCount(), 1);
    EXPECT_FALSE(Tables().IsFieldDenied("245  "));
}

TEST_F(CatalogTablesTest, CompletionStopsAtTheComment) {
    session.TableFile("LIB01", "tag_text.dat",
                      "245 00 L a Hamlet// the play\n"
                      "245 00 L a Hamlet, Prince\n"
                      "245 ## L b Other\n"
                      "short\n");
    Load();
    std::string out;
    // The result counts the matching lines and the text comes from the first of them, cut at the
    // //.
    EXPECT_EQ(Tables().CompleteTagText("L24500a", "Ham", out), 2);
    EXPECT_EQ(out, "Hamlet");
    // ## in the table matches whatever indicators the field has, here 12.
    EXPECT_EQ(Tables().CompleteTagText("L24512b", "O", out), 1);
    EXPECT_EQ(out, "Other");
    // With no line for the field the result is -1.
    EXPECT_EQ(Tables().CompleteTagText("L100  a", "x", out), -1);
}

TEST_F(CatalogTablesTest, AdmLibrariesSplitAtBlanksAndTabs) {
    // These lists come from the program's GuiSys settings and not from a file in the library's
    // folder, but they are still picked up by the load.
    WriteProgramGuiSysSetting("ADMLibraries", "LIB01", "  ADM01 \t ADM02  ");
    Load();
    EXPECT_EQ(Tables().Current().admLibraries, (std::vector<std::string>{"ADM01", "ADM02"}));
    EXPECT_TRUE(Tables().Current().holLibraries.empty());
}

TEST_F(CatalogTablesTest, SelectingAndTheFieldFormFiles) {
    session.TableFile("LIB01", "245_BK.eng", "x");
    session.TableFile("LIB01", "LONGNAME9.eng", "x");
    session.TableFile("LIB01", "245_XX.ara", "x");
    Load();
    // LONGNAME9 has nine characters and is left out, and the .ara file belongs to another
    // language. The name is kept without its extension.
    EXPECT_EQ(Tables().Current().formFiles, (std::vector<std::string>{"245_BK"}));
    Tables().SelectLibrary("NOLIB");
    // Selecting a library that is not loaded leaves a DUMMY set current, so Current() still has
    // something to return.
    EXPECT_EQ(Tables().Current().libraryCode, "DUMMY");
    Tables().SelectLibrary("LIB01");
    EXPECT_EQ(Tables().Current().libraryCode, "LIB01");
    EXPECT_EQ(Tables().FindLibrary("LIB01"), 0);
    EXPECT_EQ(Tables().FindLibrary("LIB02"), -1);
}

TEST_F(CatalogTablesTest, TheExpanderAddsTheListedSubfields) {
    // The lines give tag, indicators with # for any, record format and subfield codes. The XX line
    // applies below while the record has no format set; the BK line waits for that format.
    session.TableFile("LIB01", "marc_exp.dat", "! expand\n245 1# XX abc\n100 ## BK ad\n");
    CatalogDocument d(nullptr);
    d.ChangeBase("LIB01");
    d.InsertEntryParts("24510", U'L', "$$aTitle", 0);
    d.InsertEntryParts("100  ", U'L', "", 1);
    FieldExpander expander;
    d.cursorEntry = 0;
    // With true the expander reports that the field can be expanded but changes nothing, so the
    // entry count stays at two.
    EXPECT_EQ(expander.ExpandField(d, true), 1);
    EXPECT_EQ(d.EntryCount(), 2);
    // Of abc the field already has a, so b and c are added and the two entries become four.
    EXPECT_EQ(expander.ExpandField(d, false), 1);
    ASSERT_EQ(d.EntryCount(), 4);
    EXPECT_EQ(d.Entry(1).code, U'b');
    EXPECT_EQ(d.Entry(2).code, U'c');
    // The two new entries have pushed field 100 from position 1 to 3.
    d.cursorEntry = 3;
    EXPECT_EQ(expander.ExpandField(d, false), 0);  // FMT is not BK
    d.SetFmt("BK");
    EXPECT_EQ(expander.ExpandField(d, false), 1);
    EXPECT_EQ(d.Entry(3).code, U'a');  // the blank leading entry takes the first code
    ASSERT_EQ(d.EntryCount(), 5);
    EXPECT_EQ(d.Entry(4).code, U'd');
}

}  // namespace
}  // namespace vorla::catalog::test
