// The upgrade programs as real processes: what they do with and without a root.
#include <cstdlib>

#include <gtest/gtest.h>

#include "platform/process/ProgramRun.h"
#include "platform/profile/IniFile.h"
#include "support/FileBytes.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

std::string Program(const std::string& relative) {
    const std::string path = std::string(VORLA_TEST_BINARY_DIR) + "/" + relative;
    return fs::exists(path) ? path : std::string();
}

int RunToEnd(const std::string& program, const std::vector<std::string>& arguments, const fs::path& errors) {
    const auto outcome =
        vorla::platform::process::RunProgramAndWait(program, arguments, errors.string(), 60000, [] {});
    EXPECT_GE(outcome.startResult, 32) << program;
    EXPECT_FALSE(outcome.timedOut) << program;
    return outcome.exitCode;
}

}  // namespace

TEST(UpgradeProcess, WithoutARootOrWithABadOneNothingChanges) {
    vorla::test::TempDir dir;
    vorla::test::WriteAll(dir.path() / "root/tab/xxx_tab/vorlacom.ini", "[Main]\nVersion=22.1\n");
    vorla::test::WriteAll(dir.path() / "root/tab/vorlacom.ini", "[Main]\nVersion=1\n");
    for (const char* program : {"install/rolv/Rolv19_0", "install/morvent/morvent"}) {
        if (Program(program).empty())
            GTEST_SKIP() << "the upgrade programs are not built";
        EXPECT_EQ(RunToEnd(Program(program), {}, dir.path() / "err"), 0);
        // A folder without vorlacom/, and the file system's top, are no installation roots.
        EXPECT_EQ(RunToEnd(Program(program), {(dir.path() / "root").string()}, dir.path() / "err"), 0);
        EXPECT_EQ(RunToEnd(Program(program), {"/"}, dir.path() / "err"), 0);
        EXPECT_EQ(vorla::test::ReadAll(dir.path() / "root/tab/vorlacom.ini"), "[Main]\nVersion=1\n");
    }
}

TEST(UpgradeProcess, AStepStampsTheVersionAndEndsByItself) {
    if (Program("install/rolv/Rolv17_1").empty())
        GTEST_SKIP() << "the upgrade programs are not built";
    vorla::test::TempDir dir;
    vorla::test::WriteAll(dir.path() / "root/vorlacom/tab/xxx_tab/vorlacom.ini", "[Main]\nVersion=22.1\n");
    vorla::test::WriteAll(dir.path() / "root/vorlacom/tab/vorlacom.ini", "[Main]\nVersion=17.1\n");
    EXPECT_EQ(
        RunToEnd(Program("install/rolv/Rolv17_1"), {(dir.path() / "root").string()}, dir.path() / "err"), 0);
    EXPECT_EQ(vorla::platform::ReadProfileString((dir.path() / "root/vorlacom/tab/vorlacom.ini").string(),
                                                 "Main", "Version", "", 100),
              "22.1");
}

// The version utility as the version check starts it: one argument, a list in
// a profile outside the installation, the root taken from where it lies.
TEST(CobrinProcess, InstallsTheListFromItsOwnRootAndNamesRefusedLines) {
    const std::string built = Program("install/cobrin/cobrin");
    if (built.empty())
        GTEST_SKIP() << "cobrin is not built";
    vorla::test::TempDir dir;
    ::setenv("XDG_RUNTIME_DIR", dir.path().c_str(), 1);  // no clients run in this channel
    const fs::path root = dir.path() / "root";
    fs::create_directories(root / "vorlacom/bin");
    fs::copy_file(built, root / "vorlacom/bin/cobrin");
    vorla::test::WriteAll(root / "vorlacom/tab/vorlacom.ini", "[Main]\nA=site\n");
    vorla::test::WriteAll(root / "vorlacom/tab/vorlacom.ini.mrg", "[Main]\nA=new\nB=new\n");
    vorla::test::WriteAll(root / "pelvo/tab/convert.ini.rolv", "replaced");
    vorla::test::WriteAll(dir.path() / "sentinel", "sentinel");
    vorla::test::WriteAll(dir.path() / "sentinel.rolv", "evil");
    const fs::path list = dir.path() / "profile/vorlacom/files/FileList.txt";
    vorla::test::WriteAll(list, (root / "vorlacom/tab/vorlacom.ini.mrg").string() + "\n" +
                                    "../../pelvo/tab/convert.ini.rolv\n" + "../../../sentinel.rolv\n");
    EXPECT_EQ(RunToEnd((root / "vorlacom/bin/cobrin").string(), {list.string() + ">>>M"}, dir.path() / "err"),
              0);
    EXPECT_EQ(vorla::test::ReadAll(root / "vorlacom/tab/vorlacom.ini"), "[Main]\nA=site\nB=new\n");
    EXPECT_EQ(vorla::test::ReadAll(root / "pelvo/tab/convert.ini"), "replaced");
    EXPECT_FALSE(fs::exists(list));
    EXPECT_EQ(vorla::test::ReadAll(dir.path() / "sentinel"), "sentinel");
    EXPECT_NE(vorla::test::ReadAll(dir.path() / "err").find("../../../sentinel.rolv"), std::string::npos);
}

// The post-installation program as the installation package starts it: no
// argument, the root from its own place, a saved old tree beside the new one.
TEST(FenwykProcess, CarriesASavedInstallationIntoTheNewOne) {
    const std::string built = Program("install/fenwyk/fenwyk");
    if (built.empty())
        GTEST_SKIP() << "fenwyk is not built";
    vorla::test::TempDir dir;
    ::setenv("XDG_RUNTIME_DIR", dir.path().c_str(), 1);
    const fs::path root = dir.path() / "root";
    fs::create_directories(root / "vorlacom/bin");
    fs::copy_file(built, root / "vorlacom/bin/fenwyk");
    vorla::test::WriteAll(root / "vorlacom/tab/app_root.dat", "pelvo     Circulation\nvorlacom  Common\n");
    vorla::test::WriteAll(root / "pelvo/tab/pelvo.ini", "[Main]\nA=new\nB=new\n");
    vorla::test::WriteAll(root / "pelvo.sav/tab/pelvo.ini", "[Main]\nA=site\n");
    vorla::test::WriteAll(root / "pelvo.sav/tab/chi/window.dat", "chinese\n");
    vorla::test::WriteAll(root / "vorlacom.sav/tab/conv_lng.dat", "CHI C Chinese\n");
    std::string entry = "Dlg.Ok";
    entry.resize(40, ' ');
    vorla::test::WriteAll(root / "pelvo/tab/xxx/window.dat", entry + " OK\n");
    EXPECT_EQ(RunToEnd((root / "vorlacom/bin/fenwyk").string(), {}, dir.path() / "err"), 0)
        << vorla::test::ReadAll(dir.path() / "err");
    EXPECT_EQ(vorla::test::ReadAll(root / "pelvo/tab/pelvo.ini"), "[Main]\nA=site\nB=new\n");
    // The saved language came over unmerged, then merged with the new template.
    EXPECT_EQ(vorla::test::ReadAll(root / "pelvo/tab/chi/window.dat"), entry + "#OK\n");
    EXPECT_EQ(vorla::test::ReadAll(root / "vorlacom/tab/conv_lng.dat"), "CHI C Chinese\n");
}
