// The shared operations of the administration client and the lists its application
// object reads at start-up.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "AdminFixture.h"
#include "vorlaadm/config/AdminApp.h"
#include "vorlaadm/config/AdminOperations.h"

namespace vorla::admin::test {
namespace {

TEST(AdminOperations, ProgramKindsOfApplicationNames) {
    // The lookup ignores case: catalog and CATALOG both give 2, and Vorlaadm with its capital
    // still gives 6.
    const std::pair<const char*, int> kCases[] = {{"murek", 1},    {"catalog", 2}, {"CATALOG", 2}, {"pelvo", 3},
                                                  {"norrel", 4},   {"Vorlaadm", 6}, {"vorlacom", 7}, {"", 7}};
    for (const auto& [name, kind] : kCases)
        EXPECT_EQ(ProgramKindOfApplication(name), kind) << name;
}

TEST(AdminOperations, WholeWordsAndDottedParts) {
    const struct {
        const char* text;
        const char* word;
        bool dotted;
        int found;
    } kCases[] = {
        {"the cat sat", "cat", false, 1},
        {"concatenate", "cat", false, 0},
        {"dialog.control.attribute", "control", true, 1},
        {"dialog.control.attribute", "control", false, 0},
        {"a.b c.d", "a", true, 0},  // only the last word is split
        {"a.b c.d", "d", true, 1},
        {"", "", false, 0},
        {"", "", true, 0},
        {"word   ", "word", false, 1},
        {"x. y", "x", true, 0},
        {"x y.", "y", true, 1},
    };
    // With dotted false only blanks separate words, so "dialog.control.attribute" is one word and
    // control is not found in it. With dotted true the last word is cut at its dots and its parts
    // are compared: "x y." gives y, while "x. y" never looks at x. Trailing blanks do not hide a
    // word.
    for (const auto& c : kCases)
        EXPECT_EQ(MatchWholeWord(c.text, c.word, c.dotted), c.found) << c.text << " / " << c.word;
}

TEST(AdminOperations, LeapYearsAndByteCounts) {
    // 1900 divides by 100 but not by 400, so it is a common year; 2000 divides by 400 and stays a
    // leap year.
    EXPECT_EQ(IsLeapYear(1900), 0);
    EXPECT_EQ(IsLeapYear(2000), 1);
    EXPECT_EQ(IsLeapYear(2024), 1);
    EXPECT_EQ(IsLeapYear(2023), 0);
    for (auto [in, out] : std::initializer_list<std::pair<const char*, const char*>>{
             {"1024", "1024Bytes"}, {"0012 KB", "12Bytes"}, {"abc", "abc"}, {"", ""}}) {
        std::string text = in;
        // Only the leading number counts: "0012 KB" loses its zeros and its unit and is not
        // multiplied. Text without a leading number comes back unchanged.
        EXPECT_EQ(FormatByteCount(text), out) << in;
    }
}

TEST(AdminOperations, TimeStamps) {
    // No part of a valid stamp can be -1, so a part that still holds it was not written.
    int y = -1, mo = -1, d = -1, h = -1, mi = -1, s = -1;
    EXPECT_TRUE(ParseTimestamp("20240131235959", y, mo, d, h, mi, s));
    EXPECT_EQ(std::vector<int>({y, mo, d, h, mi, s}), std::vector<int>({2024, 1, 31, 23, 59, 59}));
    // A part without a number is left as it was, and the stamp does not count as one.
    y = mo = d = h = mi = s = -1;
    EXPECT_FALSE(ParseTimestamp("2024XX31235959", y, mo, d, h, mi, s));
    EXPECT_EQ(std::vector<int>({y, mo, d, h, mi, s}), std::vector<int>({2024, -1, 31, 23, 59, 59}));
    // Only the result is checked for a stamp that ends after the year; the six parts are left
    // unchecked here.
    EXPECT_FALSE(ParseTimestamp("2024", y, mo, d, h, mi, s));

    // The workstation's clock one hour ahead of the server's.
    const char* savedZone = std::getenv("TZ");
    // Copied before the zone is changed, because setenv may invalidate the text getenv pointed to.
    // Further down, savedZone is only compared with null, to tell an unset variable from one set
    // to nothing.
    const std::string saved = savedZone != nullptr ? savedZone : "";
    // The zone belongs to the whole process. UTC keeps the expected texts the same on every
    // machine, and tzset makes the time functions take it up.
    setenv("TZ", "UTC", 1);
    tzset();
    std::string date = "20240131", time = "235959  ";
    // 23:59:59 on 31 January plus 3600 seconds is 00:59:59 on 1 February, so the shift has to
    // carry into day and month. The date comes back as day/month/year and the time without its
    // seconds.
    FormatServerDateTime(date, time, 3600);
    EXPECT_EQ(date, "01/02/2024");
    EXPECT_EQ(time, "00:59");
    std::string broken = "2024013X", later = "120000";
    FormatServerDateTime(broken, later, 3600);
    EXPECT_EQ(broken, "2024013X");
    // A blank date gives nothing to shift: it is trimmed to nothing, and the time is only trimmed
    // too, keeping its six digits instead of becoming 12:00.
    std::string empty = "   ", kept = "120000 ";
    FormatServerDateTime(empty, kept, 0);
    EXPECT_EQ(empty, "");
    EXPECT_EQ(kept, "120000");
    // The checks above are EXPECTs, which go on after a failure, so this restore is reached. An
    // ASSERT there would return early and leave later tests in UTC.
    if (savedZone != nullptr)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

class AdminAppTest : public AdminFixture {};

TEST_F(AdminAppTest, TwipsAndDirectories) {
    EXPECT_GT(TwipsPerPixel(), 0);
    EXPECT_EQ(IsExistingDirectory((root_ / "vorlacom").string()), 1);
    EXPECT_EQ(IsExistingDirectory((root_ / "vorlacom").string() + "/"), 1);
    EXPECT_EQ(IsExistingDirectory((root_ / "vorlacom" / "tab" / "vorlacom.ini").string()), 0);
    EXPECT_EQ(IsExistingDirectory((root_ / "missing").string()), 0);
    // The two folders differ at first, so the 1 expected below comes from the new profile
    // directory.
    EXPECT_EQ(IsProfileSameAsInstallation(), 0);
    // The same folder by another spelling of its path.
    ASSERT_TRUE(SetProfileDirectory((root_ / "vorlacom" / "..").string()));
    EXPECT_EQ(IsProfileSameAsInstallation(), 1);
}

TEST_F(AdminAppTest, ApplicationListSkipsCommentsUnusableNamesAndMissingPrograms) {
    // The name is the text before the first blank, so a line without one is dropped, as are names
    // holding a slash or a control character. The CR of a CRLF end does no harm.
    EXPECT_EQ(ParseApplicationList("! comment line\n"
                                   "catalog any further text\n"
                                   "noblank\n"
                                   "\n"
                                   "../etc x\n"
                                   "a/b x\n"
                                   "ctl\x01 x\n"
                                   "pelvo Circulation\r\n"),
              (std::vector<std::string>{"catalog", "pelvo"}));

    Write(root_ / "vorlacom" / "tab" / "app_root.dat",
          "catalog Cataloguing\npelvo Circulation\nvorlaadm Administration\nvorlacom Common\n");
    // catalog's program folder has no Tab folder.
    fs::create_directories(root_ / "catalog");
    AdminApp app;
    ASSERT_EQ(app.LoadApplicationList(), 1);
    EXPECT_EQ(app.ApplicationNames, (std::vector<std::string>{"catalog", "pelvo", "vorlaadm", "vorlacom"}));
    EXPECT_EQ(app.ApplicationDescriptions[0], "Cataloguing");
    // catalog goes although its folder exists, since that folder lacks Tab. Names and descriptions
    // are paired by index, so both lists must lose the same entry.
    app.RemoveMissingApplications();
    EXPECT_EQ(app.ApplicationNames, (std::vector<std::string>{"pelvo", "vorlaadm", "vorlacom"}));
    // The file says "Common" for vorlacom, but the list ends up with "Common files".
    EXPECT_EQ(app.ApplicationDescriptions, (std::vector<std::string>{"Circulation", "Administration", "Common files"}));
    EXPECT_TRUE(BoxTexts().empty());

    fs::remove(root_ / "vorlacom" / "tab" / "app_root.dat");
    AdminApp none;
    EXPECT_EQ(none.LoadApplicationList(), 0);
    ASSERT_EQ(BoxTexts().size(), 2u);
    EXPECT_NE(BoxTexts()[0].find("App_root.dat"), std::string::npos);
}

TEST_F(AdminAppTest, LanguageListReadsAndWritesConvLng) {
    const fs::path conv = root_ / "vorlacom" / "tab" / "conv_lng.dat";
    const std::string header = Read(root_ / "vorlacom" / "Hdr" / "Conv_lng.hdr");
    {
        // A line without a blank is skipped, kept, and does not stop the reading; the
        // name keeps only its last word.
        Write(conv, "! old header\r\n\r\nGER L German language\r\nXX\r\nHEB R Hebrew\r\n! trailing note\r\n");
        AdminApp app;
        ASSERT_EQ(app.LoadLanguageList(), 1);
        EXPECT_EQ(app.LanguageCodes, (std::vector<std::string>{"GER", "HEB"}));
        EXPECT_EQ(app.LanguageDirections, (std::vector<std::string>{"L", "R"}));
        EXPECT_EQ(app.LanguageNames, (std::vector<std::string>{"language", "Hebrew"}));
        app.LanguageCodes = {"ENG", "HEB"};
        app.LanguageDirections = {"L", "R"};
        app.LanguageNames = {"English", "Hebrew"};
        ASSERT_EQ(app.SaveLanguageList(nullptr), 1);
        std::string expected;
        // The expected text turns each LF of the template into CRLF, so the template itself must
        // hold bare LFs.
        for (char c : header)
            expected += c == '\n' ? std::string("\r\n") : std::string(1, c);
        // The template replaces the old header, then come a blank line and the languages in list
        // order. Lines that were kept follow them, so XX moves from between two languages to the
        // end.
        EXPECT_EQ(Read(conv), expected + "\r\nENG L English\r\nHEB R Hebrew\r\nXX\r\n! trailing note\r\n");
        // The clients' language list reads the languages back.
        LanguageList list;
        ASSERT_EQ(list.GetCount(), 2);
        EXPECT_EQ(list.GetCode(1), "HEB");
        EXPECT_EQ(list.GetDirection(1), 'R');
        EXPECT_EQ(list.GetName(1), "Hebrew");
    }
    {
        // Unchanged, the file comes back as it was; a name outside the code page is refused.
        AdminApp app;
        ASSERT_EQ(app.LoadLanguageList(), 1);
        const std::string before = Read(conv);
        ASSERT_EQ(app.SaveLanguageList(nullptr), 1);
        // Byte for byte equality shows that a repeated save neither adds a second header nor moves
        // the kept lines again.
        EXPECT_EQ(Read(conv), before);
        app.LanguageNames[1] = "\xD7\xA2\xD7\x91\xD7\xA8\xD7\x99\xD7\xAA";
        EXPECT_EQ(app.SaveLanguageList(nullptr), 0);
        EXPECT_EQ(Read(conv), before);
        fs::rename(root_ / "vorlacom" / "Hdr" / "Conv_lng.hdr", root_ / "vorlacom" / "Hdr" / "Conv_lng.hdr.kept");
        // A plain name again, so that this refusal can only come from the header template renamed
        // away above.
        app.LanguageNames[1] = "Ivrit";
        EXPECT_EQ(app.SaveLanguageList(nullptr), 0);
        EXPECT_EQ(Read(conv), before);
    }
    {
        // A two-letter code stands in the three-column field and reads back without the blank;
        // codes of one or four characters, or with other than letters and digits, are refused.
        fs::copy_file(root_ / "vorlacom" / "Hdr" / "Conv_lng.hdr.kept", root_ / "vorlacom" / "Hdr" / "Conv_lng.hdr");
        AdminApp app;
        ASSERT_EQ(app.LoadLanguageList(), 1);
        app.LanguageCodes.push_back("FR");
        app.LanguageDirections.push_back("L");
        app.LanguageNames.push_back("French");
        ASSERT_EQ(app.SaveLanguageList(nullptr), 1);
        // FR is padded to three columns and followed by the separating blank, hence two blanks
        // before the L.
        EXPECT_NE(Read(conv).find("\r\nFR  L French\r\n"), std::string::npos) << Read(conv);
        AdminApp again;
        ASSERT_EQ(again.LoadLanguageList(), 1);
        EXPECT_EQ(again.LanguageCodes.back(), "FR");
        LanguageList list;
        EXPECT_EQ(list.GetCode(2), "FR");
        const std::string before = Read(conv);
        // "F " has an allowed length but is refused for its blank; padding is left to the save.
        for (const char* bad : {"F", "FREN", "F.", "F "}) {
            again.LanguageCodes.back() = bad;
            EXPECT_EQ(again.SaveLanguageList(nullptr), 0) << bad;
            EXPECT_EQ(Read(conv), before) << bad;
        }
    }
    // The count runs over all three blocks. Six saves are refused above, so boxes and refusals do
    // not match one to one.
    EXPECT_EQ(BoxTexts().size(), 7u);
}

TEST_F(AdminAppTest, LibraryTable) {
    AdminApp app;
    const std::string line = "Main Library                   DEMO  127.0.0.1:7000";
    ASSERT_EQ(app.LoadLibraryTable("! header comment\n!nospace\n" + line + "\n! after the first\nShort lib 1.2.3.4:1\n"), 1);
    ASSERT_EQ(app.libraryTable.size(), 2u);
    // The name field is the first 30 characters with their padding, and the code likewise keeps
    // its trailing blank; keyWord is the first word of the name.
    EXPECT_EQ(app.libraryTable[0].name, line.substr(0, 30));
    EXPECT_EQ(app.libraryTable[0].keyWord, "Main");
    EXPECT_EQ(app.libraryTable[0].code, "DEMO ");
    EXPECT_EQ(app.libraryTable[0].address, "127.0.0.1:7000");
    // The second line has 19 characters and ends inside the name field, so no code can be read,
    // yet the entry is kept.
    EXPECT_EQ(app.libraryTable[1].code, "");
    // Comments ahead of the first library are not collected here, only the one after it.
    EXPECT_EQ(app.LibraryCommentLines, (std::vector<std::string>{"! after the first"}));
}

TEST_F(AdminAppTest, CommandBitmaps) {
    AdminApp app;
    EXPECT_EQ(app.GetCommandBitmap(34001), 20010);
    EXPECT_EQ(app.GetCommandBitmap(34042), 23004);
    EXPECT_EQ(app.GetCommandBitmap(32768), 20000);
    // 0 means that the command has no bitmap.
    EXPECT_EQ(app.GetCommandBitmap(34019), 0);
    // Each bitmap number stands for six files: 34001 gives 20010, so 20010.png, 20110.png and so
    // on up to 20510.png must exist. An id added here needs its whole set in the ToolBar folder.
    for (int id : {34001, 34002, 34003, 34004, 34005, 34013, 34015, 34016, 34028, 34042})
        for (int offset : {0, 100, 200, 300, 400, 500})
            EXPECT_TRUE(fs::exists(root_ / "vorlacom" / "Bmp" / "ToolBar" /
                                   (std::to_string(app.GetCommandBitmap(id) + offset) + ".png")))
                << id;
}

}  // namespace
}  // namespace vorla::admin::test
