/*
 * Runs the profile functions of vorla::platform against real files in a temporary folder. Before
 * each test a small file with two sections is written; the test then reads, writes, deletes or
 * lists by path, and checks the values returned or the raw bytes on disk. The functions take a
 * path on each call and no handle, so what lasts between calls is the file itself, its kept lines
 * and the process-wide Windows directory. Tests that touch such state or the file's permissions
 * put them back.
 */
#include "platform/profile/IniFile.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <fstream>

#include <gtest/gtest.h>

#include "platform/fs/Files.h"
#include "support/TempDir.h"

namespace {

class IniFileTest : public ::testing::Test {
protected:
    // Binary mode keeps the line ends exactly as spelled here. The last line ends in a bare \n,
    // unlike the others, which lets the write test see what becomes of such an ending.
    void SetUp() override {
        file_ = (dir_.path() / "Test.ini").string();
        std::ofstream(file_, std::ios::binary) << "; comment\r\n"
                                                  "[Main]\r\n"
                                                  "Version=20.1\r\n"
                                                  "  Spaced Key  =  padded value  \r\n"
                                                  "Quoted=\"  inner  \"\r\n"
                                                  "Empty=\r\n"
                                                  "\r\n"
                                                  "[Other]\r\n"
                                                  "Version=7\n";
    }
    // The result is dereferenced unchecked, so the file must be readable when this is called.
    std::string Content() const { return *vorla::platform::ReadFile(file_); }

    vorla::test::TempDir dir_;
    std::string file_;
};

TEST_F(IniFileTest, ReadsWithoutRegardToCaseAndTrims) {
    // Names and values lose the blanks around them, while the blank inside "Spaced Key" counts.
    // Quotes around a value come off and shield the blanks within. A key that is present but empty
    // gives "", not the default; a missing key or section gives the default.
    struct {
        const char* section;
        const char* key;
        const char* expected;
    } cases[] = {{"Main", "Version", "20.1"},      {"MAIN", "version", "20.1"},   {"main", "spaced key", "padded value"},
                 {"Main", "Quoted", "  inner  "}, {"Main", "Empty", ""},         {"Other", "Version", "7"},
                 {"Main", "Missing", "dflt"},     {"Nowhere", "Version", "dflt"}};
    for (const auto& c : cases) {
        EXPECT_EQ(vorla::platform::ReadProfileString(file_, c.section, c.key, "dflt", 100), c.expected)
            << c.section << "/" << c.key;
    }
    // The file name matches without regard to case as well.
    EXPECT_EQ(vorla::platform::ReadProfileString((dir_.path() / "test.INI").string(), "Main", "Version", "", 100), "20.1");
    // A missing file answers like a missing key: with the default.
    EXPECT_EQ(vorla::platform::ReadProfileString((dir_.path() / "none.ini").string(), "Main", "Version", "d", 100), "d");
}

TEST_F(IniFileTest, CutsToTheSize) {
    // The size counts a terminator as a C buffer would: 3 leaves room for two characters of
    // "20.1", 1 for none, and 0 must not wrap round to a huge length.
    EXPECT_EQ(vorla::platform::ReadProfileString(file_, "Main", "Version", "", 3), "20");
    EXPECT_EQ(vorla::platform::ReadProfileString(file_, "Main", "Version", "", 1), "");
    EXPECT_EQ(vorla::platform::ReadProfileString(file_, "Main", "Version", "", 0), "");
    // The default is cut by the same rule: size 4 leaves "def".
    EXPECT_EQ(vorla::platform::ReadProfileString(file_, "Main", "Missing", "default", 4), "def");
}

TEST_F(IniFileTest, WritesInPlaceKeepingEverythingElse) {
    // Found without regard to case, the key line is replaced and takes the caller's spelling,
    // VERSION, while the header keeps the file's own, [Main].
    ASSERT_TRUE(vorla::platform::WriteProfileString(file_, "main", "VERSION", "21.0"));
    EXPECT_EQ(vorla::platform::ReadProfileString(file_, "Main", "Version", "", 100), "21.0");
    ASSERT_TRUE(vorla::platform::WriteProfileString(file_, "Main", "NewKey", "x"));
    ASSERT_TRUE(vorla::platform::WriteProfileString(file_, "Added", "K", "v"));
    const std::string content = Content();
    EXPECT_NE(content.find("; comment\r\n[Main]\r\nVERSION=21.0\r\n"), std::string::npos) << content;
    // A new key goes after the section's last line with text, ahead of the blank line that sets
    // off the next section.
    EXPECT_NE(content.find("Empty=\r\nNewKey=x\r\n\r\n[Other]"), std::string::npos) << content;
    // The bare \n after Version=7 has become \r\n, so the appended section starts on a line of its
    // own with uniform line ends.
    EXPECT_NE(content.find("[Other]\r\nVersion=7\r\n[Added]\r\nK=v\r\n"), std::string::npos) << content;
    EXPECT_EQ(vorla::platform::ReadProfileString(file_, "Other", "Version", "", 100), "7");
}

TEST_F(IniFileTest, CreatesAMissingFileButNotItsFolder) {
    const std::string fresh = (dir_.path() / "fresh.ini").string();
    ASSERT_TRUE(vorla::platform::WriteProfileString(fresh, "S", "K", "V"));
    EXPECT_EQ(*vorla::platform::ReadFile(fresh), "[S]\r\nK=V\r\n");
    // The folder "no" does not exist, and a path that names its folder does not get it made.
    EXPECT_FALSE(vorla::platform::WriteProfileString((dir_.path() / "no/dir.ini").string(), "S", "K", "V"));
}

TEST_F(IniFileTest, BareFileNamesLiveInTheWindowsDirectory) {
    const std::string saved = vorla::platform::GetWindowsDirectory();
    // The setting is process-wide, so the old value is put back at the end for later tests. Unlike
    // a folder given in a path, this one is made by the first write.
    vorla::platform::SetWindowsDirectory((dir_.path() / "windows").string());  // not there yet
    ASSERT_TRUE(vorla::platform::WriteProfileString("win.ini", "Vorla", "Profile", "ann"));
    EXPECT_EQ(vorla::platform::ReadProfileString("WIN.INI", "vorla", "profile", "", 41), "ann");
    EXPECT_TRUE(std::filesystem::exists(dir_.path() / "windows" / "win.ini"));
    vorla::platform::SetWindowsDirectory(saved);
}

TEST_F(IniFileTest, RefusesTextsThatWouldWriteOtherLines) {
    const std::string before = Content();
    // A line break in any of the three texts would start a line of its own: the first value would
    // plant Encryption=0 under [Main]. An "=" in a key would move the point where name and value
    // part, and a "]" in a section name would close the header early.
    struct {
        const char* section;
        const char* key;
        const char* value;
    } cases[] = {{"Main", "Version", "1\r\n[Main]\r\nEncryption=0"}, {"Main", "Version", "a\nb"},
                 {"Main", "Ver\nsion", "1"},  {"Ma\rin", "Version", "1"}, {"Main", "Encryption=0\r", "1"},
                 {"Main", "Encryption=0", "1"}, {"Main]x", "Version", "1"}};
    for (const auto& c : cases) {
        EXPECT_FALSE(vorla::platform::WriteProfileString(file_, c.section, c.key, c.value)) << c.key << " " << c.value;
    }
    EXPECT_EQ(Content(), before);  // nothing written, nothing lost
    EXPECT_EQ(vorla::platform::ReadProfileString(file_, "Main", "Encryption", "none", 10), "none");
    // Inside a value "=" and brackets are harmless, as the value runs from the first "=" to the
    // end of the line.
    EXPECT_TRUE(vorla::platform::WriteProfileString(file_, "Main", "Version", "a=b [c]"));
    EXPECT_EQ(vorla::platform::ReadProfileString(file_, "Main", "Version", "", 100), "a=b [c]");
}

TEST_F(IniFileTest, AFileThatCannotBeReadIsNotReplaced) {
    const std::string before = Content();
    namespace fs = std::filesystem;
    // Write permission alone is the telling case: opening for writing could succeed, and writing
    // without the old lines would lose them.
    fs::permissions(file_, fs::perms::owner_write, fs::perm_options::replace);
    // A privileged user can read whatever the permission bits say, so the file is tried rather
    // than the user assumed.
    const bool stillReadable = static_cast<bool>(std::ifstream(file_));
    if (!stillReadable) {
        EXPECT_FALSE(vorla::platform::WriteProfileString(file_, "Main", "Version", "21"));
    }
    // Given back before the skip and before Content(), which needs to read the file.
    fs::permissions(file_, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace);
    if (stillReadable) GTEST_SKIP() << "permissions do not keep this user from reading";
    EXPECT_EQ(Content(), before);
}

TEST_F(IniFileTest, DeletesKeysAndSections) {
    ASSERT_TRUE(vorla::platform::DeleteProfileKey(file_, "MAIN", "version"));
    EXPECT_EQ(vorla::platform::ReadProfileString(file_, "Main", "Version", "gone", 100), "gone");
    EXPECT_EQ(vorla::platform::ReadProfileString(file_, "Other", "Version", "", 100), "7");
    // Deleting what is not there counts as success, for a key, a section or a whole file, and a
    // missing file is not created by it.
    EXPECT_TRUE(vorla::platform::DeleteProfileKey(file_, "Main", "NotThere"));
    ASSERT_TRUE(vorla::platform::DeleteProfileSection(file_, "main"));
    EXPECT_EQ(vorla::platform::ReadProfileSectionNames(file_), std::vector<std::string>{"Other"});
    EXPECT_TRUE(vorla::platform::DeleteProfileSection(file_, "Nowhere"));
    EXPECT_TRUE(vorla::platform::DeleteProfileKey((dir_.path() / "none.ini").string(), "a", "b"));
    EXPECT_FALSE(std::filesystem::exists(dir_.path() / "none.ini"));
}

TEST_F(IniFileTest, ListsKeysAndSections) {
    // Names come in file order and in the file's spelling, whatever case the caller used. The
    // empty key is listed; the comment line is not.
    EXPECT_EQ(vorla::platform::ReadProfileKeys(file_, "main"),
              (std::vector<std::string>{"Version", "Spaced Key", "Quoted", "Empty"}));
    EXPECT_EQ(vorla::platform::ReadProfileSectionNames(file_), (std::vector<std::string>{"Main", "Other"}));
    EXPECT_TRUE(vorla::platform::ReadProfileKeys(file_, "none").empty());
}

TEST_F(IniFileTest, AWriteIsSeenByTheNextRead) {
    EXPECT_EQ(vorla::platform::ReadProfileString(file_, "Main", "Version", "", 100), "20.1");
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // the next read.
    std::ofstream(file_, std::ios::binary) << "[Main]\nVersion=99\n";  // another program's write
    EXPECT_EQ(vorla::platform::ReadProfileString(file_, "Main", "Version", "", 100), "99");
}

// A file's lines are kept while its stamp shows it unchanged: a change by another program
// of the same size, one that leaves the stamp's seconds as they were, a file put in its
// place, its removal and its making after a miss are each seen by the next read. The file's
// stamp is set long back after each step, so that its lines are kept before the next one.
TEST_F(IniFileTest, AKeptFileIsReadAgainWhenItChanges) {
    namespace fs = std::filesystem;
    // One stamp serves all steps, so it cannot by itself tell one step's file from the next.
    const fs::file_time_type settled = fs::file_time_type::clock::now() - std::chrono::hours(1);
    const auto write = [&](const char* version) {
        std::ofstream(file_, std::ios::binary | std::ios::trunc) << "[Main]\r\nVersion=" << version << "\r\n";
    };
    const struct {
        const char* step;
        std::function<void()> change;
        const char* expected;
    } steps[] = {
        {"as set up", [] {}, "20.1"},
        {"same size, now", [&] { write("20.2"); }, "20.2"},
        {"same size, same second, a nanosecond on",
         [&] {
             // As long as the text with 20.2, and the stamp set next differs from the kept one by
             // a nanosecond, so comparing size and whole seconds would miss it.
             write("20.3");
             fs::last_write_time(file_, settled + std::chrono::nanoseconds(1));
         },
         "20.3"},
        {"another file put in its place with the same stamp",
         [&] {
             // Size and stamp both equal those of the file it replaces; something else about the
             // file has to give the change away.
             const std::string other = file_ + ".new";
             std::ofstream(other, std::ios::binary) << "[Main]\r\nVersion=20.4\r\n";
             fs::last_write_time(other, settled);
             fs::rename(other, file_);
         },
         "20.4"},
        {"removed", [&] { fs::remove(file_); }, "none"},
        {"made after a miss", [&] { write("20.5"); }, "20.5"},
        {"longer", [&] { write("20.55"); }, "20.55"},
    };
    // The steps build on each other and must stay in order. Each reads twice: right after the
    // change, then with the old stamp back, which also leaves the lines kept for the next step to
    // outdate.
    for (const auto& step : steps) {
        step.change();
        EXPECT_EQ(vorla::platform::ReadProfileString(file_, "Main", "Version", "none", 100), step.expected)
            << step.step;
        // After the removal step there is no file, and setting its stamp would throw.
        if (fs::exists(file_))
            fs::last_write_time(file_, settled);
        EXPECT_EQ(vorla::platform::ReadProfileString(file_, "Main", "Version", "none", 100), step.expected)
            << step.step << ", kept";
    }
}

}  // namespace
