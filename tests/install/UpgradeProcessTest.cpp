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

namespace {

// A fenwyk whose stamp says `version` ("22.1"), as a newer build would carry:
// the built program with its stamp rewritten in place.
bool InstallFenwykStamped(const fs::path& target, const std::string& version) {
    std::string bytes = vorla::test::ReadAll(Program("install/fenwyk/fenwyk"));
    const std::string built = "VorlaProductVersion=";
    const auto at = bytes.find(built);
    if (at == std::string::npos)
        return false;
    const auto end = bytes.find(';', at);
    const std::string stamp = version + ".0.0";
    if (end == std::string::npos || end - at - built.size() != stamp.size())
        return false;
    bytes.replace(at + built.size(), stamp.size(), stamp);
    vorla::test::WriteAll(target, bytes);
    fs::permissions(target, fs::perms::owner_all);
    return true;
}

// Stand-in upgrade steps: each records its start and end in the root, and a
// step that finds another one running records the overlap.
void InstallRecordingSteps(const fs::path& bin, const std::vector<std::string>& rows) {
    for (const std::string& row : rows) {
        const fs::path step = bin / ("Rolv" + row);
        vorla::test::WriteAll(step, "#!/bin/sh\n"
                                    "[ $# -eq 1 ] || echo \"bad arguments $*\" >> \"$1/steps.log\"\n"
                                    "mkdir \"$1/step.running\" 2>/dev/null || echo overlap >> \"$1/steps.log\"\n"
                                    "echo \"start " + row + "\" >> \"$1/steps.log\"\n"
                                    "echo \"end " + row + "\" >> \"$1/steps.log\"\n"
                                    "rmdir \"$1/step.running\"\n");
        fs::permissions(step, fs::perms::owner_all);
    }
}

struct ChainRun {
    int exitCode = -1;
    std::string log;
    std::string errors;
};

// Lays a saved old tree whose program carries `previous` and a new tree whose
// fenwyk carries `current`, runs fenwyk with the upgrade question answered.
ChainRun RunChain(const std::string& previous, const std::string& current, const char* answer) {
    vorla::test::TempDir dir;
    const fs::path root = dir.path() / "root";
    const fs::path bin = root / "vorlacom/bin";
    fs::create_directories(bin);
    ChainRun run;
    if (!InstallFenwykStamped(bin / "fenwyk", current))
        return run;
    InstallRecordingSteps(bin, {"16_2", "17_1", "18_1", "19_0", "19_1", "19_2", "20_0", "20_1", "20_2",
                                "20_3", "21_0", "21_1", "22_0", "22_1"});
    vorla::test::WriteAll(root / "vorlacom/tab/app_root.dat", "pelvo     Circulation\nvorlacom  Common\n");
    vorla::test::WriteAll(root / "pelvo/tab/pelvo.ini", "[Main]\nA=new\n");
    vorla::test::WriteAll(root / "pelvo.sav/tab/pelvo.ini", "[Main]\nA=site\n");
    vorla::test::WriteAll(root / "pelvo.sav/bin/pelvo", "VorlaProductVersion=" + previous + ".0;");
    ::setenv("XDG_RUNTIME_DIR", dir.path().c_str(), 1);
    ::setenv("VORLA_FENWYK_TEST_ANSWER", answer, 1);
    const auto outcome = vorla::platform::process::RunProgramAndWait((bin / "fenwyk").string(), {},
                                                                     (dir.path() / "err").string(), 60000, [] {});
    ::unsetenv("VORLA_FENWYK_TEST_ANSWER");
    EXPECT_FALSE(outcome.timedOut);
    run.exitCode = outcome.exitCode;
    run.log = fs::exists(root / "steps.log") ? vorla::test::ReadAll(root / "steps.log") : "";
    run.errors = vorla::test::ReadAll(dir.path() / "err");
    return run;
}

std::string Steps(const std::vector<std::string>& rows) {
    std::string log;
    for (const std::string& row : rows) log += "start " + row + "\nend " + row + "\n";
    return log;
}

}  // namespace

// The upgrade chain as the post-installation program runs it: each step a
// process of its own, ended before the next starts, in the order of the rows.
TEST(FenwykProcess, RunsTheUpgradeChainOneStepAfterAnother) {
    if (Program("install/fenwyk/fenwyk").empty())
        GTEST_SKIP() << "fenwyk is not built";
    struct Case {
        const char* previous;  // the saved program's stamp
        const char* current;   // the new fenwyk's stamp
        const char* answer;
        std::vector<std::string> steps;
    } cases[] = {
        {"16.2.0", "22.1", "yes",
         {"16_2", "17_1", "18_1", "19_0", "19_1", "19_2", "20_0", "20_1", "20_2", "20_3", "21_0", "21_1", "22_0"}},
        {"20.1.0", "22.1", "yes", {"20_1", "20_2", "20_3", "21_0", "21_1", "22_0"}},
        // Within one major version the question decides; it starts the step
        // of the version confirmed, which the chain then does not repeat.
        {"22.0.0", "22.1", "yes", {"22_0"}},
        {"22.0.0", "22.1", "no", {}},
        {"20.1.0", "20.3", "yes", {"20_1", "20_2"}},
    };
    for (const Case& c : cases) {
        const ChainRun run = RunChain(c.previous, c.current, c.answer);
        EXPECT_EQ(run.exitCode, 0) << c.previous << " " << run.errors;
        EXPECT_EQ(run.log, Steps(c.steps)) << c.previous << " to " << c.current << " answered " << c.answer;
    }
}
