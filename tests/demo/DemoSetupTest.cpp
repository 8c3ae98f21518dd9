// The set-up program's files, read back the way the client's start-up reads them.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/ClientEnvironment.h"
#include "core/ClientSettings.h"
#include "core/ProgramKinds.h"
#include "core/ServiceRouter.h"
#include "core/SessionValues.h"
#include "platform/fs/Files.h"
#include "platform/profile/IniFile.h"
#include "support/TempDir.h"
#include "tools/demo/DemoSetup.h"

namespace {

namespace fs = std::filesystem;

class DemoSetupTest : public ::testing::Test {
  protected:
    void SetUp() override {
        root_ = dir_.path() / "root";
        fs::create_directories(root_ / "vorlacom" / "tab");
        vorla::platform::SetWindowsDirectory((dir_.path() / "config").string());
        options_.root = root_.string();
        options_.profileDirectory = (dir_.path() / "profile").string();
        options_.port = 40123;
    }
    void TearDown() override {
        vorla::platform::SetWindowsDirectory("");
        SetProfileDirectory("");
        SetProfileName("");
        SetInstallRoot("");
        SetStaffLogin("", "");
    }
    // What a starting client settles: the profile, its login, its libraries.
    void StartLikeTheClient() {
        SetProfileDirectory("");
        SetProfileName("");
        SetStaffLogin("", "");
        SetProgramKind(kProgramCirculation);
        ASSERT_TRUE(SetInstallRoot(root_.string()));
        SetProfileName(vorla::platform::ReadProfileString("win.ini", "Vorla", "Profile", "", kMaxProfileName + 1));
        ASSERT_EQ(vorla::SelectProfile(), 1);
        vorla::LoadStoredLogin();
    }

    vorla::test::TempDir dir_;
    fs::path root_;
    vorla::demo::DemoSetupOptions options_;
};

TEST_F(DemoSetupTest, WritesWhatTheClientStartUpReadsBack) {
    std::string whyNot;
    ASSERT_TRUE(vorla::demo::WriteDemoSettings(options_, whyNot)) << whyNot;
    StartLikeTheClient();
    EXPECT_EQ(GetProfileName(), "DEMO");
    EXPECT_EQ(fs::path(GetProfileDirectory()), fs::path(options_.profileDirectory));
    EXPECT_EQ(GetStaffUser(), "DEMO");
    EXPECT_EQ(GetStaffPassword(), "demo");

    std::string value;
    EXPECT_EQ(ReadCommonSetting("Main", "Compression", "?", value, 10, 1, 0), 2);
    EXPECT_EQ(value, "3");
    EXPECT_EQ(ReadCommonSetting("Main", "Encryption", "?", value, 10, 1, 0), 2);
    EXPECT_EQ(value, "0");

    vorla::ServiceRouter router;
    router.LoadLibraryTable();
    router.LoadPerLibraryTable();
    std::string server;
    ASSERT_EQ(router.FindServer("DEMO", server), 1);
    EXPECT_EQ(server, "127.0.0.1:40123");
    ASSERT_EQ(router.FindServer("PCVER", server), 1);
    EXPECT_EQ(server, "127.0.0.1:40123");
    std::string name;
    router.FindLibraryName("DEMO", name);
    EXPECT_EQ(name, "Vorla Demo Library");
    ASSERT_EQ(router.PerLibraryCodes().size(), 1u);
    EXPECT_EQ(router.PerLibraryCodes()[0], "DEMO");

    // The stored login is its owner's alone and never in the clear.
    struct stat st {};
    ASSERT_EQ(::stat(vorla::StoredLoginPath().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    std::ifstream in(vorla::StoredLoginPath(), std::ios::binary);
    std::string stored((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(stored.find("demo"), std::string::npos);
}

TEST_F(DemoSetupTest, RunAgainReplacesItsLinesAndKeepsOtherProfiles) {
    std::string whyNot;
    ASSERT_TRUE(SetInstallRoot(root_.string()));
    ASSERT_TRUE(vorla::SaveProfileEntry("OTHER", (dir_.path() / "other").string()));
    ASSERT_TRUE(vorla::demo::WriteDemoSettings(options_, whyNot)) << whyNot;
    options_.port = 40200;
    ASSERT_TRUE(vorla::demo::WriteDemoSettings(options_, whyNot)) << whyNot;
    auto lines = vorla::platform::ReadTextLines((root_ / "vorlacom" / "tab" / "profile.dat").string());
    ASSERT_TRUE(lines);
    EXPECT_EQ(lines->size(), 2u);
    auto library = vorla::platform::ReadTextLines((root_ / "vorlacom" / "tab" / "library.ini").string());
    ASSERT_TRUE(library);
    ASSERT_EQ(library->size(), 2u);
    EXPECT_NE((*library)[0].find("127.0.0.1:40200"), std::string::npos);
    StartLikeTheClient();
    EXPECT_EQ(GetProfileName(), "DEMO");
}

// The demo desk's printing program writes PDF files into the profile's "printed" folder
// (loading the profile first copies the installation's settings file there, which has no
// such line), and its return desk says when an item handed in was not on loan; what a
// person changed in either since stays at the next set-up.
TEST_F(DemoSetupTest, TheDemoDeskPrintsIntoItsFolderAndSaysWhatWasNotOnLoan) {
    fs::create_directories(root_ / "vorlacom" / "bin");
    std::ofstream(root_ / "vorlacom" / "bin" / "htmlprint") << "#!/bin/sh\n";
    std::string whyNot;
    ASSERT_TRUE(vorla::demo::WriteDemoSettings(options_, whyNot)) << whyNot;
    const std::string ini = (fs::path(options_.profileDirectory) / "vorlacom" / "bin" / "htmlprint.ini").string();
    EXPECT_EQ(vorla::platform::ReadProfileString(ini, "Output", "PdfFolder", "", 1024),
              (fs::path(options_.profileDirectory) / "printed").string());
    const auto loanMessage = [] {
        std::string shown;
        ReadProgramGuiSysSetting("Return", "ShowLoanMessage", "N", shown, 8, 1, 0);
        return shown;
    };
    StartLikeTheClient();
    EXPECT_EQ(loanMessage(), "Y");

    ASSERT_TRUE(vorla::platform::DeleteProfileKey(ini, "Output", "PdfFolder"));
    ASSERT_EQ(WriteProgramGuiSysSetting("Return", "ShowLoanMessage", "N"), 1);
    ASSERT_TRUE(vorla::demo::WriteDemoSettings(options_, whyNot)) << whyNot;
    EXPECT_EQ(vorla::platform::ReadProfileString(ini, "Output", "PdfFolder", "<none>", 1024), "<none>");
    StartLikeTheClient();
    EXPECT_EQ(loanMessage(), "N");
}

TEST_F(DemoSetupTest, RefusesWithoutATreeOrAPort) {
    std::string whyNot;
    options_.port = 0;
    EXPECT_FALSE(vorla::demo::WriteDemoSettings(options_, whyNot));
    EXPECT_FALSE(whyNot.empty());
    options_.port = 40123;
    options_.root = (dir_.path() / "nowhere").string();
    EXPECT_FALSE(vorla::demo::WriteDemoSettings(options_, whyNot));
    EXPECT_FALSE(fs::exists(dir_.path() / "nowhere"));
}

// Each client program gets its own per-library list in its own folder; a name
// that is no client program writes nothing.
TEST_F(DemoSetupTest, WritesEachProgramsOwnList) {
    std::string whyNot;
    for (const char* program : {"pelvo", "catalog", "murek", "norrel", "vorlaadm"}) {
        options_.program = program;
        ASSERT_TRUE(vorla::demo::WriteDemoSettings(options_, whyNot)) << program << ": " << whyNot;
        auto list = vorla::platform::ReadTextLines((root_ / program / "tab" / "per_lib.ini").string());
        ASSERT_TRUE(list) << program;
        ASSERT_EQ(list->size(), 1u);
        // The acquisitions client works in the administrative library related to DEMO.
        EXPECT_EQ((*list)[0], std::string(program) == "murek" ? "DEMOA" : "DEMO");
    }
    options_.program = "../elsewhere";
    EXPECT_FALSE(vorla::demo::WriteDemoSettings(options_, whyNot));
    EXPECT_NE(whyNot.find("no client program"), std::string::npos) << whyNot;
    EXPECT_FALSE(fs::exists(dir_.path() / "elsewhere"));
}

// The administration client also reaches the server's own error tables ("VORLA").
TEST_F(DemoSetupTest, TheAdministrationClientGetsTheServersErrorTables) {
    std::string whyNot;
    for (const char* program : {"vorlaadm", "pelvo"}) {
        options_.program = program;
        ASSERT_TRUE(vorla::demo::WriteDemoSettings(options_, whyNot)) << program << ": " << whyNot;
        auto library = vorla::platform::ReadTextLines((root_ / "vorlacom" / "tab" / "library.ini").string());
        ASSERT_TRUE(library);
        bool vorla = false;
        for (const std::string& line : *library)
            vorla = vorla || line.find("VORLA ") != std::string::npos || line.find("VORLA\t") != std::string::npos;
        EXPECT_EQ(vorla, std::string(program) == "vorlaadm") << program;
    }
}

// A run beside another one (sharing its server) keeps the libraries the other's programs
// work with in library.ini, and leaves a file that holds what it would write untouched;
// a run alone names only its own program's libraries.
TEST_F(DemoSetupTest, ARunBesideAnotherKeepsWhatTheOthersProgramsRead) {
    struct Case {
        const char* name;
        const char* first;
        const char* second;
        bool beside;
        std::vector<std::string> codes;  // library.ini's codes after the second
    } cases[] = {
        {"circulation beside cataloguing", "catalog", "pelvo", true, {"DEMO", "PCVER", "DEMOA"}},
        {"circulation beside administration", "vorlaadm", "pelvo", true, {"DEMO", "PCVER", "DEMOA", "VORLA"}},
        {"cataloguing beside administration", "vorlaadm", "catalog", true, {"DEMO", "PCVER", "DEMOA", "VORLA"}},
        {"circulation after cataloguing, alone", "catalog", "pelvo", false, {"DEMO", "PCVER"}},
    };
    const fs::path list = root_ / "vorlacom" / "tab" / "library.ini";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(list);
        std::string whyNot;
        options_.program = c.first;
        options_.beside = false;
        ASSERT_TRUE(vorla::demo::WriteDemoSettings(options_, whyNot)) << whyNot;
        options_.program = c.second;
        options_.beside = c.beside;
        ASSERT_TRUE(vorla::demo::WriteDemoSettings(options_, whyNot)) << whyNot;
        auto lines = vorla::platform::ReadTextLines(list.string());
        ASSERT_TRUE(lines);
        std::vector<std::string> codes;
        for (const std::string& line : *lines) {
            std::string code = line.size() > 31 ? line.substr(31, 5) : std::string();
            while (!code.empty() && code.back() == ' ')
                code.pop_back();
            codes.push_back(code);
            EXPECT_NE(line.find("127.0.0.1:40123"), std::string::npos) << line;
        }
        EXPECT_EQ(codes, c.codes);
    }
    // The same run again beside: nothing of the list is written again.
    const auto old = fs::last_write_time(list) - std::chrono::hours(1);
    fs::last_write_time(list, old);
    options_.beside = true;
    std::string whyNot;
    ASSERT_TRUE(vorla::demo::WriteDemoSettings(options_, whyNot)) << whyNot;
    EXPECT_EQ(fs::last_write_time(list), old) << "library.ini was written again with what it held";
}

// The administration client's set-up carries what its library configuration shows of an
// installation: every laid-out client's own list, the administrative library beside the
// demo library, the databases on the profile's side; what is there already stays.
TEST_F(DemoSetupTest, TheAdministrationClientSeesTheInstallationsConfiguration) {
    for (const char* program : {"pelvo", "murek", "norrel"})
        fs::create_directories(root_ / program / "tab");
    const fs::path changed = root_ / "norrel" / "tab" / "per_lib.ini";
    {
        std::ofstream(changed) << "DEMO\nDEMOA\n";
    }
    options_.program = "vorlaadm";
    std::string whyNot;
    ASSERT_TRUE(vorla::demo::WriteDemoSettings(options_, whyNot)) << whyNot;
    const struct {
        fs::path file;
        std::vector<std::string> lines;
    } kCases[] = {
        {root_ / "pelvo" / "tab" / "per_lib.ini", {"DEMO"}},
        {root_ / "murek" / "tab" / "per_lib.ini", {"DEMOA"}},
        {changed, {"DEMO", "DEMOA"}},
        {root_ / "vorlaadm" / "tab" / "per_lib.ini", {"DEMO"}},
        {fs::path(options_.profileDirectory) / "vorlacom" / "tab" / "locate.dat",
         {"Demo Library Catalogue     DEMO01               DEMO   "}},
        {fs::path(options_.profileDirectory) / "vorlacom" / "tab" / "SearBase.dat",
         {"Demo Library Catalogue     DEMO01               DEMO   "}},
    };
    for (const auto& c : kCases) {
        auto lines = vorla::platform::ReadTextLines(c.file.string());
        ASSERT_TRUE(lines) << c.file;
        EXPECT_EQ(*lines, c.lines) << c.file;
    }
    EXPECT_FALSE(fs::exists(root_ / "catalog"));  // a client not laid out gets nothing
    // The settings as delivered are kept beside each program for the ini report.
    {
        std::ofstream(root_ / "pelvo" / "tab" / "pelvo.ini") << "[Main]\nA=1\n";
    }
    ASSERT_TRUE(vorla::demo::WriteDemoSettings(options_, whyNot)) << whyNot;
    EXPECT_EQ(vorla::platform::ReadFile((root_ / "pelvo.sav" / "tab" / "pelvo.ini").string()).value_or(""),
              "[Main]\nA=1\n");
    std::ofstream(root_ / "pelvo" / "tab" / "pelvo.ini") << "[Main]\nA=2\n";
    ASSERT_TRUE(vorla::demo::WriteDemoSettings(options_, whyNot)) << whyNot;
    EXPECT_EQ(vorla::platform::ReadFile((root_ / "pelvo.sav" / "tab" / "pelvo.ini").string()).value_or(""),
              "[Main]\nA=1\n");  // the copy stays the delivered one
    auto library = vorla::platform::ReadTextLines((root_ / "vorlacom" / "tab" / "library.ini").string());
    ASSERT_TRUE(library);
    std::vector<std::string> codes;
    for (const std::string& line : *library)
        codes.push_back(line.size() >= 36 ? line.substr(31, 5) : std::string());
    EXPECT_EQ(codes, (std::vector<std::string>{"DEMO ", "PCVER", "DEMOA", "VORLA"}));

    // The circulation client's set-up leaves the other clients' lists alone.
    std::ofstream(root_ / "murek" / "tab" / "per_lib.ini") << "DEMOA\nDEMO\n";
    options_.program = "pelvo";
    ASSERT_TRUE(vorla::demo::WriteDemoSettings(options_, whyNot)) << whyNot;
    EXPECT_EQ(vorla::platform::ReadTextLines((root_ / "murek" / "tab" / "per_lib.ini").string())->size(), 2u);
}

}  // namespace
