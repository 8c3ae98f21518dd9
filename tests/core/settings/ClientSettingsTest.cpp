/*
 * Exercises the path builders, the ini readers and writers, the temporary file names and the
 * session values. Readers and writers share one numbering of places: 1 is the program's file in
 * the profile, 2 the common file in the profile, 3 the program's file in the installation and 4
 * the common one there; 5 to 8 repeat this for GuiSys.ini. A lookup returns the place that
 * answered, or 0 with the default text. Most tests use the fixture's directories, where the
 * running program is pelvo, and write ini files before reading through the settings calls. The
 * session value tests work without the fixture on state held by the process.
 */
#include "core/ClientSettings.h"

#include <stdlib.h>
#include <unistd.h>

#include <regex>

#include "SettingsFixture.h"

namespace fs = std::filesystem;

namespace {

using ClientSettings = SettingsFixture;

// Kinds outside 1 to 6, shown here by 0 and 9, take the common directory, ini file and code but
// have no executable. Directory and executable name need not match: kind 5 lives in vorlacom and
// runs harvo.
TEST(ProgramKinds, DirectoriesIniFilesAndCodes) {
    struct {
        int kind;
        const char* directory;
        const char* ini;
        const char* code;
        const char* executable;
    } cases[] = {{1, "murek", "murek.ini", "MUREK", "murek/bin/murek"},
                 {2, "catalog", "catalog.ini", "CAT", "catalog/bin/catalog"},
                 {3, "pelvo", "pelvo.ini", "PELVO", "pelvo/bin/pelvo"},
                 {4, "norrel", "norrel.ini", "NORREL", "norrel/bin/norrel"},
                 {5, "vorlacom", "vorlacom.ini", "UTIL", "vorlacom/bin/harvo"},
                 {6, "vorlaadm", "vorlaadm.ini", "UTIL", "vorlaadm/bin/vorlaadm"},
                 {0, "vorlacom", "vorlacom.ini", "UTIL", ""},
                 {9, "vorlacom", "vorlacom.ini", "UTIL", ""}};
    for (const auto& c : cases) {
        EXPECT_EQ(GetProgramDirectory(c.kind), c.directory) << c.kind;
        EXPECT_EQ(GetProgramIniName(c.kind), c.ini) << c.kind;
        EXPECT_EQ(GetProgramCode(c.kind), c.code) << c.kind;
        EXPECT_EQ(GetProgramExecutable(c.kind), c.executable) << c.kind;
    }
}

// The last part counts as a file name, so it is not created. An empty last part turns the part
// before it into a folder and leaves a trailing slash, and a backslash inside a part works as a
// separator.
TEST_F(ClientSettings, ProfileBuilderCreatesEveryFolderButTheLastPart) {
    std::string path;
    ASSERT_TRUE(MakeProfileProgramPath(path, {"files", "loan.log"}));
    EXPECT_EQ(path, profile_.string() + "/pelvo/files/loan.log");
    EXPECT_TRUE(fs::is_directory(profile_ / "pelvo" / "files"));
    EXPECT_FALSE(fs::exists(profile_ / "pelvo" / "files" / "loan.log"));

    ASSERT_TRUE(MakeCommonPath(path, {"tab", "eng", ""}));
    EXPECT_EQ(path, root_.string() + "/vorlacom/tab/eng/");
    EXPECT_TRUE(fs::is_directory(root_ / "vorlacom" / "tab" / "eng"));
    ASSERT_TRUE(MakeProgramPath(path, {"tab\\print.ini"}));
    EXPECT_EQ(path, root_.string() + "/pelvo/tab/print.ini");
    ASSERT_TRUE(MakeProfileCommonPath(path, {"tab", "password.dat"}));
    EXPECT_EQ(path, profile_.string() + "/vorlacom/tab/password.dat");
}

// Each buffer starts as "old" to show that a builder with no profile clears it rather than leaving
// a stale path. Builders for the installation side still work.
TEST_F(ClientSettings, BuildersWithoutAProfileGiveTheEmptyPath) {
    SetProfileDirectory("");
    std::string path = "old";
    MakeProfileProgramPath(path, {"files", "loan.log"});
    EXPECT_EQ(path, "");
    path = "old";
    MakeClientPath(kPathProfileCommon, path, {"tab"});
    EXPECT_EQ(path, "");
    MakeProfileProgramPathFor(kProgramAcquisitions, path, {"x"});
    EXPECT_EQ(path, "");
    ASSERT_TRUE(MakeCommonPath(path, {"tab"}));
    EXPECT_EQ(path, root_.string() + "/vorlacom/tab");
}

// These take the program kind as an argument instead of using the running program's, and they
// leave the disk alone, so a caller can name another program's file without making its folders.
TEST_F(ClientSettings, ForBuildersUseTheGivenKindAndCreateNothing) {
    std::string path;
    ASSERT_TRUE(MakeProgramPathFor(kProgramCataloguing, path, {"tab", "catalog.ini"}));
    EXPECT_EQ(path, root_.string() + "/catalog/tab/catalog.ini");
    EXPECT_FALSE(fs::exists(root_ / "catalog"));
    ASSERT_TRUE(MakeProfileProgramPathFor(kProgramInterlibraryLoan, path, {"tab", "norrel.ini"}));
    EXPECT_EQ(path, profile_.string() + "/norrel/tab/norrel.ini");
    EXPECT_FALSE(fs::exists(profile_ / "norrel"));
    ASSERT_TRUE(MakeClientPathFor(kProgramPrintDaemon, kPathProgram, path, {"bin"}));
    EXPECT_EQ(path, root_.string() + "/vorlacom/bin");
}

// For path kinds such as 0 and 7 the text already in the buffer is the base, so it must be filled
// before the call. The first builder creates the folders on the way; the one that takes a program
// kind does not even create the base.
TEST_F(ClientSettings, OtherPathKindsAppendToTheBuffer) {
    std::string path = (dir_.path() / "base").string();
    ASSERT_TRUE(MakeClientPath(0, path, {"sub", "file.txt"}));
    EXPECT_EQ(path, (dir_.path() / "base" / "sub" / "file.txt").string());
    EXPECT_TRUE(fs::is_directory(dir_.path() / "base" / "sub"));
    std::string other = (dir_.path() / "other").string();
    ASSERT_TRUE(MakeClientPathFor(kProgramCirculation, 7, other, {"x"}));
    EXPECT_EQ(other, (dir_.path() / "other" / "x").string());
    EXPECT_FALSE(fs::exists(dir_.path() / "other"));
}

// A refused builder call clears its output, whereas a refused setter keeps the value it had.
TEST_F(ClientSettings, PathsOverTheLimitsAreRefused) {
    std::string path = "keep";
    EXPECT_FALSE(MakeProgramPath(path, {std::string(300, 'a')}));
    EXPECT_EQ(path, "");
    EXPECT_FALSE(fs::exists(root_ / "pelvo"));  // nothing created for a refused path
    EXPECT_FALSE(SetInstallRoot(std::string(256, 'r')));
    EXPECT_EQ(GetInstallRoot(), root_.string());
    EXPECT_FALSE(SetProfileDirectory(std::string(256, 'p')));
    EXPECT_EQ(GetProfileDirectory(), profile_.string());
}

// The places are asked in the order 1, 3, 2, 4, so the program's own files come before the common
// ones even across profile and installation. ProgAndCommon shows it: it stands in places 2 and 3,
// and 3 answers.
TEST_F(ClientSettings, ReadersFallBackInTheirOrder) {
    Write(root_ / "vorlacom/tab/vorlacom.ini", "[Main]\r\nOnlyRootCommon=rc\r\nBoth=root-common\r\n");
    Write(root_ / "pelvo/tab/pelvo.ini", "[Main]\r\nProgAndCommon=root-program\r\nBothProgram=root\r\nFlag=YES\r\n");
    Write(profile_ / "pelvo/tab/pelvo.ini", "[Main]\r\nBothProgram=profile\r\nEmpty=\r\nFlag=Y\r\n");
    Write(profile_ / "vorlacom/tab/vorlacom.ini", "[Main]\r\nProgAndCommon=profile-common\r\nEmpty=common\r\n");
    // The length is the least number of characters that counts as found, or the precise number
    // when exact is 1. The empty value in place 1 is passed over for length 1 and accepted for
    // length 0; Flag with exactly three characters skips "Y" and ends at "YES" in place 3.
    struct {
        const char* key;
        int length;
        int exact;
        int place;
        const char* value;
    } cases[] = {{"OnlyRootCommon", 1, 0, 4, "rc"},       {"BothProgram", 1, 0, 1, "profile"},
                 {"ProgAndCommon", 1, 0, 3, "root-program"}, {"Empty", 1, 0, 2, "common"},
                 {"Empty", 0, 0, 1, ""},                   {"Flag", 1, 1, 1, "Y"},
                 {"Flag", 3, 1, 3, "YES"},                 {"Missing", 1, 0, 0, "dflt"}};
    for (const auto& c : cases) {
        std::string value;
        EXPECT_EQ(ReadSetting("Main", c.key, "dflt", value, 100, c.length, c.exact), c.place) << c.key;
        EXPECT_EQ(value, c.value) << c.key;
    }
    std::string value;
    // The program reader asks places 1 and 3, so a key that stands only in the installation's
    // common file gives the default.
    EXPECT_EQ(ReadProgramSetting("Main", "OnlyRootCommon", "d", value, 100, 1, 0), 0);
    EXPECT_EQ(value, "d");
    EXPECT_EQ(ReadCommonSetting("Main", "ProgAndCommon", "d", value, 100, 1, 0), 2);
    // The size includes room for a terminator: with size 5, "root-common" comes back as its first
    // four characters.
    EXPECT_EQ(ReadCommonSetting("Main", "Both", "d", value, 5, 1, 0), 4);
    EXPECT_EQ(value, "root");  // cut to the size
}

// Place 2 is still asked before place 4 when there is no profile. That is why the same key changes
// from "installed" to "windows" once a vorlacom.ini lies in the Windows directory.
TEST_F(ClientSettings, WithoutAProfileTheInstallationSideAnswers) {
    Write(root_ / "vorlacom/tab/vorlacom.ini", "[Main]\r\nKey=installed\r\n");
    SetProfileDirectory("");
    std::string value;
    EXPECT_EQ(ReadSetting("Main", "Key", "", value, 100, 1, 0), 4);
    EXPECT_EQ(value, "installed");
    // Profile-side places read the bare file name in the Windows directory.
    Write(windows_ / "vorlacom.ini", "[Main]\r\nKey=windows\r\n");
    EXPECT_EQ(ReadSetting("Main", "Key", "", value, 100, 1, 0), 2);
    EXPECT_EQ(value, "windows");
}

// A length of 11 with exact set accepts a colour in its full form only: "255,000,000" has 11
// characters, while "0,0,0" has 5 and counts as not found.
TEST_F(ClientSettings, FoundRuleForAColourTriple) {
    Write(root_ / "vorlacom/tab/GuiSys.ini", "[Colours]\r\nShort=0,0,0\r\nFull=255,000,000\r\n");
    std::string value;
    EXPECT_EQ(ReadGuiSysSetting("Colours", "Short", "000,000,255", value, 20, 11, 1), 0);
    EXPECT_EQ(value, "000,000,255");
    EXPECT_EQ(ReadGuiSysSetting("Colours", "Full", "", value, 20, 11, 1), 8);
    EXPECT_EQ(value, "255,000,000");
    // The reader of a single place has no default to fall back on, so its return value has to be
    // checked before the text is used.
    EXPECT_EQ(ReadGuiSysValue(8, "Colours", "Short", value, 20, 11, 1), 0);
    EXPECT_EQ(value, "0,0,0");  // the destination holds what was read
    // The two single-place readers do not share numbers: the GuiSys one refuses place 4 and the
    // ini one refuses place 5.
    EXPECT_EQ(ReadGuiSysValue(4, "Colours", "Full", value, 20, 1, 0), 0);  // not a GuiSys place
    EXPECT_EQ(ReadIniValue(5, "Colours", "Full", value, 20, 1, 0), 0);
}

// The order matches the ini files, here 5, 7, 6, 8: K stands in places 6 and 7, and 7 answers. C
// stands only in a common file, so the program reader does not find it.
TEST_F(ClientSettings, GuiSysPlacesFallBackInTheirOrder) {
    Write(root_ / "pelvo/tab/GuiSys.ini", "[A]\r\nK=program-root\r\n");
    Write(profile_ / "vorlacom/tab/GuiSys.ini", "[A]\r\nK=common-profile\r\nC=c\r\n");
    std::string value;
    EXPECT_EQ(ReadGuiSysSetting("A", "K", "", value, 100, 1, 0), 7);
    EXPECT_EQ(ReadProgramGuiSysSetting("A", "C", "", value, 100, 1, 0), 0);
    EXPECT_EQ(ReadCommonGuiSysSetting("A", "K", "", value, 100, 1, 0), 6);
    EXPECT_EQ(value, "common-profile");
}

// With place 0 the writer first looks where the key is found and then writes to the profile file
// of the same sort. TempDir is found in place 4 and goes to place 2, from where it hides the
// installed value; a key found nowhere goes to place 1.
TEST_F(ClientSettings, WritersWriteTheProfileSideOnly) {
    Write(root_ / "vorlacom/tab/vorlacom.ini", "[Main]\r\nTempDir=/x\r\n");
    // Kept so the installed file can be compared as a whole after the write.
    const std::string rootCommon = Read(root_ / "vorlacom/tab/vorlacom.ini");
    ASSERT_NE(WriteSetting("Main", "TempDir", "/y", 0), 0);
    EXPECT_EQ(Read(profile_ / "vorlacom/tab/vorlacom.ini"), "[Main]\r\nTempDir=/y\r\n");
    EXPECT_EQ(Read(root_ / "vorlacom/tab/vorlacom.ini"), rootCommon);

    ASSERT_NE(WriteSetting("Main", "Nowhere", "1", 0), 0);
    EXPECT_EQ(Read(profile_ / "pelvo/tab/pelvo.ini"), "[Main]\r\nNowhere=1\r\n");
    ASSERT_NE(WriteSetting("Main", "Two", "2", 2), 0);
    // Place 9 does not exist, and the value lands in place 1.
    ASSERT_NE(WriteSetting("Main", "Other", "3", 9), 0);
    std::string value;
    EXPECT_EQ(ReadSetting("Main", "Two", "", value, 100, 1, 0), 2);
    EXPECT_EQ(ReadSetting("Main", "Other", "", value, 100, 1, 0), 1);
    ASSERT_NE(WriteProgramSetting("Main", "P", "p"), 0);
    ASSERT_NE(WriteCommonSetting("Main", "C", "c"), 0);
    EXPECT_EQ(ReadSetting("Main", "P", "", value, 100, 1, 0), 1);
    EXPECT_EQ(ReadSetting("Main", "C", "", value, 100, 1, 0), 2);
}

// DateDisplayStyle is found in place 8 and therefore written to place 6, while a key found nowhere
// goes to place 5.
TEST_F(ClientSettings, GuiSysWritersFollowWhereTheKeyIsRead) {
    Write(root_ / "vorlacom/tab/GuiSys.ini", "[Date_Format]\r\nDateDisplayStyle=3\r\n");
    ASSERT_NE(WriteGuiSysSetting("Date_Format", "DateDisplayStyle", "4", 0), 0);
    EXPECT_EQ(Read(profile_ / "vorlacom/tab/GuiSys.ini"), "[Date_Format]\r\nDateDisplayStyle=4\r\n");
    ASSERT_NE(WriteGuiSysSettingWhereFound("Window", "Left", "10"), 0);
    EXPECT_EQ(Read(profile_ / "pelvo/tab/GuiSys.ini"), "[Window]\r\nLeft=10\r\n");
    ASSERT_NE(WriteGuiSysSetting("Window", "Top", "5", 6), 0);
    // Place 1 is not a GuiSys place, and the value goes to place 5.
    ASSERT_NE(WriteGuiSysSetting("Window", "Right", "7", 1), 0);
    std::string value;
    EXPECT_EQ(ReadGuiSysSetting("Window", "Top", "", value, 100, 1, 0), 6);
    EXPECT_EQ(ReadGuiSysSetting("Window", "Right", "", value, 100, 1, 0), 5);
    ASSERT_NE(WriteProgramGuiSysSetting("W", "A", "a"), 0);
    ASSERT_NE(WriteCommonGuiSysSetting("W", "B", "b"), 0);
    EXPECT_EQ(ReadGuiSysSetting("W", "A", "", value, 100, 1, 0), 5);
    EXPECT_EQ(ReadGuiSysSetting("W", "B", "", value, 100, 1, 0), 6);
}

// The print daemon's program directory is the common one, so places 1 and 2 name one file, and so
// do 3 and 4. A key in the installed file is reported as place 3, because 3 is asked before 4.
TEST_F(ClientSettings, PrintDaemonProgramAndCommonPlacesAreOneFile) {
    SetProgramKind(kProgramPrintDaemon);
    EXPECT_EQ(SettingsFilePath(1), SettingsFilePath(2));
    EXPECT_EQ(SettingsFilePath(3), SettingsFilePath(4));
    EXPECT_EQ(SettingsFilePath(4), root_.string() + "/vorlacom/tab/vorlacom.ini");
    Write(root_ / "vorlacom/tab/vorlacom.ini", "[Main]\r\nK=v\r\n");
    std::string value;
    EXPECT_EQ(ReadSetting("Main", "K", "", value, 100, 1, 0), 3);
    // A number that is no place gives an empty path.
    EXPECT_EQ(SettingsFilePath(0), "");
    EXPECT_EQ(SettingsFilePath(9), "");
}

// Even a lookup that finds nothing changes the disk, since the paths of the places it asks are
// built by creating their folders.
TEST_F(ClientSettings, ReadingCreatesTheTabFoldersOnTheWay) {
    std::string value;
    ReadSetting("Main", "K", "", value, 100, 1, 0);
    EXPECT_TRUE(fs::is_directory(profile_ / "pelvo" / "tab"));
    EXPECT_TRUE(fs::is_directory(root_ / "pelvo" / "tab"));
    EXPECT_TRUE(fs::is_directory(profile_ / "vorlacom" / "tab"));
}

// The configured folder does not exist beforehand; asking for a name creates it. The name is eight
// digits, a dot and three digits.
TEST_F(ClientSettings, TempFileNamesLieInTheConfiguredFolder) {
    const fs::path temp = dir_.path() / "temp";
    Write(root_ / "vorlacom/tab/vorlacom.ini", "[Main]\r\nTempDir=" + temp.string() + "\r\n");
    std::string name;
    MakeTempFileName(name);
    EXPECT_TRUE(fs::is_directory(temp));
    EXPECT_TRUE(std::regex_match(name, std::regex(temp.string() + "/[0-9]{8}\\.[0-9]{3}"))) << name;
}

TEST_F(ClientSettings, TempFileNamesWithoutAFolderSetLieInAFolderOfTheUsersOwn) {
    const char* old = ::getenv("TMPDIR");
    // Copied before setenv, which may invalidate the pointer from getenv. The pointer itself then
    // serves only to tell an unset variable from one that was set.
    const std::string saved = old ? old : "";
    ::setenv("TMPDIR", dir_.path().c_str(), 1);
    // The effective user id in the name gives different users different folders under one shared
    // temporary directory.
    const fs::path own = dir_.path() / ("vorla-temp-" + std::to_string(::geteuid()));
    std::string name;
    MakeTempFileName(name);
    EXPECT_TRUE(std::regex_match(name, std::regex(own.string() + "/[0-9]{8}\\.[0-9]{3}"))) << name;
    // Access for the owner alone keeps other users from reading or replacing files in it.
    EXPECT_EQ(fs::status(own).permissions(), fs::perms::owner_all);

    // A link planted in its place would send the file elsewhere: no name then.
    fs::remove_all(own);
    fs::create_directory_symlink(dir_.path(), own);
    MakeTempFileName(name);
    EXPECT_EQ(name, "");
    // The environment belongs to the whole process, so later tests would otherwise inherit this
    // directory after it is gone.
    if (old)
        ::setenv("TMPDIR", saved.c_str(), 1);
    else
        ::unsetenv("TMPDIR");
}

// The result is 1 when the chain exists at the end. Backslashes and a trailing separator are
// accepted; network paths, relative paths and a chain that runs through an ordinary file give 0.
TEST_F(ClientSettings, CreateDirectoryChain) {
    const std::string base = dir_.path().string();
    EXPECT_EQ(CreateDirectoryChain(base + "/a/b/c"), 1);
    EXPECT_TRUE(fs::is_directory(dir_.path() / "a/b/c"));
    EXPECT_EQ(CreateDirectoryChain(base + "\\a\\b\\d\\"), 1);
    EXPECT_TRUE(fs::is_directory(dir_.path() / "a/b/d"));
    EXPECT_EQ(CreateDirectoryChain("//server/share/x"), 0);
    EXPECT_EQ(CreateDirectoryChain("relative/path"), 0);
    EXPECT_EQ(CreateDirectoryChain("nofolder"), 0);
    Write(dir_.path() / "file", "x");
    EXPECT_EQ(CreateDirectoryChain(base + "/file/sub"), 0);
}

TEST(SessionValues, LimitsAndTheOverrideLogin) {
    EXPECT_TRUE(SetStaffLogin("ANN", "secret"));
    SetOverrideFlag(true);
    EXPECT_TRUE(SetStaffLogin("BOB", "pw"));
    EXPECT_FALSE(GetOverrideFlag());  // a new login ends the override
    // Eleven characters are one too many for a user name here. The refusal leaves the whole
    // earlier login in place, which the next checks rely on.
    EXPECT_FALSE(SetStaffLogin("ELEVENCHARS", "pw"));
    EXPECT_EQ(GetStaffUser(), "BOB");
    EXPECT_FALSE(SetStaffPassword(std::string(11, 'p')));
    EXPECT_EQ(GetStaffPassword(), "pw");
    EXPECT_TRUE(SetOverrideUser("CARL"));
    EXPECT_TRUE(SetOverridePassword("x"));
    EXPECT_EQ(GetOverrideUser(), "CARL");
    EXPECT_TRUE(SetStationId(std::string(27, 's')));
    EXPECT_FALSE(SetStationId(std::string(28, 's')));
    EXPECT_TRUE(SetProfileName(std::string(40, 'n')));
    EXPECT_FALSE(SetProfileName(std::string(41, 'n')));
    EXPECT_TRUE(SetWorkingDirectory("/opt/vorla/pelvo/bin"));
    EXPECT_EQ(GetWorkingDirectory(), "/opt/vorla/pelvo/bin");
}

// The first two checks need a process in which no version has been set yet. The major part is the
// text before the dot, or all of it when there is no dot.
TEST(SessionValues, ClientVersionAndItsMajorPart) {
    EXPECT_EQ(GetClientVersion(), "??.?");
    EXPECT_EQ(GetClientVersionMajor(), "??");
    EXPECT_TRUE(SetClientVersion("20.1"));
    EXPECT_EQ(GetClientVersionMajor(), "20");
    EXPECT_TRUE(SetClientVersion("21"));
    EXPECT_EQ(GetClientVersionMajor(), "21");
    EXPECT_FALSE(SetClientVersion("1234567"));
    EXPECT_EQ(GetClientVersion(), "21");
}

}  // namespace
