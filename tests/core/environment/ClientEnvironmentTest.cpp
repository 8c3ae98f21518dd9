// Start-up environment: profiles, the login taken over from a running client,
// and the stored login and station id files.
#include "core/ClientEnvironment.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/ClientSettings.h"
#include "core/MessageScrambler.h"
#include "core/ProgramKinds.h"
#include "platform/fs/Files.h"
#include "platform/ipc/ProgramChannel.h"
#include "platform/process/ProgramStart.h"
#include "support/FileBytes.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;
namespace ipc = ::vorla::platform::ipc;
using namespace vorla;
using vorla::test::ReadAll;
using vorla::test::WriteAll;

namespace {

std::string ProfileLine(const std::string& name, const fs::path& directory) {
    std::string line = name;
    line.resize(40, ' ');
    return line + " " + directory.string() + "   ";
}

fs::perms Rights(const fs::path& path) {
    return fs::status(path).permissions() & fs::perms::all;
}

class EnvironmentTest : public ::testing::Test {
  protected:
    void SetUp() override {
        cwd_ = fs::current_path();
        root_ = dir_.path() / "root";
        profiles_ = dir_.path() / "profiles";
        WriteAll(root_ / "vorlacom" / "tab" / "vorlacom.ini",
                 "[Main]\r\nVersion=22.1\r\n[Print]\r\nNewPrintType=N\r\n");
        fs::create_directories(root_ / "catalog" / "bin");
        fs::create_directories(profiles_ / "ann");
        WriteAll(root_ / "vorlacom" / "tab" / "profile.dat",
                 "! profiles of this workstation\r\n" + ProfileLine("ANN", profiles_ / "ann") + "\r\n" +
                     ProfileLine("bob", profiles_ / "new" / "deep" / "bob") + "\r\n" +
                     ProfileLine("bad", dir_.path() / "afile" / "bad") + "\r\nshort line\r\n");
        WriteAll(dir_.path() / "afile", "not a folder");
        ::vorla::platform::SetWindowsDirectory((dir_.path() / "win").string());
        fs::create_directories(dir_.path() / "win");
        ipc::SetChannelDirectory((dir_.path() / "ipc").string());
        SetProgramKind(kProgramCataloguing);
        SetInstallRoot(root_.string());
        SetProfileName("");
        SetProfileDirectory("");
        SetStaffLogin("", "");
        SetStationId("");
        SetEnvironmentPrompts({[this](const std::string& caption, const std::string& prompt,
                                      std::string& name, std::size_t maxLength) {
                                   asked_.push_back(caption + "|" + prompt + "|" + name + "|" +
                                                    std::to_string(maxLength));
                                   if (answers_.empty())
                                       return false;
                                   name = answers_.front();
                                   answers_.erase(answers_.begin());
                                   return true;
                               },
                               [this](const std::string& text, const std::string& caption) {
                                   messages_.push_back(caption + ": " + text);
                               }});
    }
    void TearDown() override {
        SetEnvironmentPrompts({});
        ipc::SetWaitPump(nullptr);
        ipc::SetChannelDirectory({});
        fs::current_path(cwd_);
    }

    std::string ExecutablePath() const { return (root_ / "catalog" / "bin" / "catalog").string(); }

    vorla::test::TempDir dir_;
    fs::path cwd_, root_, profiles_;
    std::vector<std::string> asked_, answers_, messages_;
};

TEST_F(EnvironmentTest, ProfilesByName) {
    struct Case {
        const char* wanted;
        std::string name;
        fs::path directory;  // empty: none selected
        const char* message;
    } cases[] = {
        {"ann", "ANN", profiles_ / "ann", nullptr},
        {"ANN", "ANN", profiles_ / "ann", nullptr},
        {"Default", "default", root_, nullptr},
        {"DEFAULT", "default", root_, nullptr},
        {"bob", "bob", profiles_ / "new" / "deep" / "bob", nullptr},
        {"nobody", "nobody", "", "VORLA Profile: Profile nobody does not exist."},
        {"short", "short", "", "VORLA Profile: Profile short does not exist."},
        {"bad", "bad", "", nullptr},  // message checked below: it names the folder
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wanted);
        messages_.clear();
        SetProfileName(c.wanted);
        LoadProfile();
        EXPECT_EQ(GetProfileName(), c.name);
        EXPECT_EQ(GetProfileDirectory(), c.directory.string());
        if (c.message) {
            EXPECT_EQ(messages_, std::vector<std::string>{c.message});
        } else if (!c.directory.empty()) {
            EXPECT_TRUE(messages_.empty());
        }
    }
    EXPECT_EQ(messages_,
              std::vector<std::string>{"VORLA Profile: Path " + (dir_.path() / "afile" / "bad").string() +
                                       " for profile bad does not exist."});
    // A profile folder made here is its owner's alone.
    EXPECT_EQ(Rights(profiles_ / "new" / "deep" / "bob"), fs::perms::owner_all);
    EXPECT_EQ(IsCurrentProfile("bad"), 1);
    EXPECT_EQ(IsCurrentProfile("BAD"), 0);
}

TEST_F(EnvironmentTest, ProfileChoiceAsksUntilValidOrCancelled) {
    SetProfileName("nobody");
    answers_ = {"stranger", "ann"};
    EXPECT_EQ(SelectProfile(), 1);
    EXPECT_EQ(GetProfileName(), "ANN");
    ASSERT_EQ(asked_.size(), 2u);
    EXPECT_EQ(asked_[0], "ProfileControl|Please enter your profile:|nobody|40");

    SetProfileName("nobody");
    SetProfileDirectory("");
    answers_.clear();
    EXPECT_EQ(SelectProfile(), 0);

    // Without a profile table every client uses the default profile.
    fs::remove(root_ / "vorlacom" / "tab" / "profile.dat");
    SetProfileName("ann");
    EXPECT_EQ(SelectProfile(), 1);
    EXPECT_EQ(GetProfileName(), "default");
    EXPECT_EQ(GetProfileDirectory(), root_.string());
}

TEST_F(EnvironmentTest, ClientStartedBesideAnotherTakesOverItsLogin) {
    std::string self = fs::read_symlink("/proc/self/exe").string();
    std::string args =
        "--env-peer Circulation740.22.0 \"" + (dir_.path() / "ipc").string() + "\" ann/USER1/PASS1";
    ASSERT_GE(::vorla::platform::process::StartProgram(self, args), 32);
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!FindClientWindow(kProgramCirculation) && std::chrono::steady_clock::now() < end)
        ipc::WaitServing(10);
    ASSERT_TRUE(FindClientWindow(kProgramCirculation));

    std::string path = ExecutablePath();
    EXPECT_EQ(InitClientEnvironment(kProgramCataloguing, path), 1);
    EXPECT_EQ(path, (root_ / "catalog" / "bin").string());
    EXPECT_EQ(GetProfileName(), "ANN");
    EXPECT_EQ(GetProfileDirectory(), (profiles_ / "ann").string());
    EXPECT_EQ(GetStaffUser(), "USER1");
    EXPECT_EQ(GetStaffPassword(), "PASS1");
    EXPECT_TRUE(asked_.empty());
    EXPECT_TRUE(messages_.empty());
    EXPECT_EQ(GetInstallRoot(), root_.string());
    EXPECT_EQ(GetWorkingDirectory(), (root_ / "catalog" / "bin").string());
    EXPECT_EQ(GetClientVersion(), "22.1");
    EXPECT_EQ(GetClientVersionMajor(), "22");
    SendToClient(kProgramCirculation, kRequestClose, nullptr);
}

TEST_F(EnvironmentTest, AnswersOfRunningClients) {
    WriteAll(dir_.path() / "win" / "win.ini", "[Vorla]\r\nProfile=bob\r\n");
    struct Case {
        const char* answer;
        int result;
        std::string profile, user, password;
    } cases[] = {
        {"ann/USER1/PASS1", 0, "ANN", "USER1", "PASS1"},
        {"ann/USER1/", 0, "ANN", "USER1", ""},
        {"ann//PASS1", 0, "ANN", "", ""},
        {"ann/", 0, "ANN", "", ""},
        {"noslash", 0, "bob", "", ""},
        {"/USER1/PASS1", 0, "bob", "", ""},
        {"ann/USERNAMETOOLONG/PASS1", 0, "ANN", "", ""},
        {"ann/USER1/PASS1", -4, "bob", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        SetProfileName("");
        SetProfileDirectory("");
        SetStaffLogin("", "");
        auto created = ipc::RequestListener::Create("Norrel740.22.0", [&](int code, std::string* text) {
            if (code != kRequestGiveLogin || !text)
                return -3;
            *text = c.answer;
            return c.result;
        });
        ASSERT_EQ(created.status, ipc::RequestListener::Status::Listening);
        std::string path = ExecutablePath();
        EXPECT_EQ(InitClientEnvironment(kProgramCataloguing, path), 1);
        EXPECT_EQ(GetProfileName(), c.profile);
        EXPECT_EQ(GetStaffUser(), c.user);
        EXPECT_EQ(GetStaffPassword(), c.password);
    }
}

// A client that ends inside the login request gave nothing: the profile and user that an
// earlier client gave stay.
TEST_F(EnvironmentTest, AClientThatEndsWithoutAnsweringClearsNoLogin) {
    std::string self = fs::read_symlink("/proc/self/exe").string();
    std::string args = "--env-peer Norrel740.22.0 \"" + (dir_.path() / "ipc").string() + "\" !";
    ASSERT_GE(::vorla::platform::process::StartProgram(self, args), 32);
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!FindClientWindow(kProgramInterlibraryLoan) && std::chrono::steady_clock::now() < end)
        ipc::WaitServing(10);
    ASSERT_TRUE(FindClientWindow(kProgramInterlibraryLoan));
    auto created = ipc::RequestListener::Create("Acquisition740.22.0", [&](int code, std::string* text) {
        if (code != kRequestGiveLogin || !text)
            return -3;
        *text = "ann/USER1/";
        return 0;
    });
    ASSERT_EQ(created.status, ipc::RequestListener::Status::Listening);
    std::string path = ExecutablePath();
    EXPECT_EQ(InitClientEnvironment(kProgramCataloguing, path), 1);
    EXPECT_EQ(GetProfileName(), "ANN");
    EXPECT_EQ(GetStaffUser(), "USER1");
}

TEST_F(EnvironmentTest, ClientVersionWhenMissing) {
    WriteAll(root_ / "vorlacom" / "tab" / "vorlacom.ini", "[Print]\r\nNewPrintType=N\r\n");
    fs::remove(root_ / "vorlacom" / "tab" / "profile.dat");
    std::string path = ExecutablePath();
    EXPECT_EQ(InitClientEnvironment(kProgramCataloguing, path), 1);
    EXPECT_EQ(GetClientVersion(), "??.?");
    EXPECT_EQ(GetClientVersionMajor(), "??");
}

TEST_F(EnvironmentTest, StoredLoginAndStationIdAreKeptPrivately) {
    SetProfileName("ann");
    LoadProfile();
    SetStaffLogin("ANN", "SECRET");
    SaveStoredLogin();
    SetStationId("DESK-01");
    SaveStationId();
    fs::path tab = profiles_ / "ann" / "vorlacom" / "tab";
    for (const char* file : {"password.dat", "stationid.dat"}) {
        SCOPED_TRACE(file);
        EXPECT_EQ(Rights(tab / file), fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_EQ(ReadAll(tab / file).find("SECRET"), std::string::npos);
    }
    EXPECT_EQ(ReadAll(tab / "password.dat").substr(0, 3), "004");

    SetStaffLogin("", "");
    SetStationId("");
    SetOverrideFlag(true);
    LoadStoredLogin();
    LoadStationId();
    EXPECT_EQ(GetStaffUser(), "ANN");
    EXPECT_EQ(GetStaffPassword(), "SECRET");
    EXPECT_FALSE(GetOverrideFlag());
    EXPECT_EQ(GetStationId(), "DESK-01");

    // An empty station id removes its file.
    SetStationId("");
    SaveStationId();
    EXPECT_FALSE(fs::exists(tab / "stationid.dat"));
    LoadStationId();
    EXPECT_EQ(GetStationId(), "");
}

TEST_F(EnvironmentTest, StoredLoginFilesOfOtherLengthsAndBrokenOnes) {
    SetProfileName("ann");
    LoadProfile();
    fs::path file = profiles_ / "ann" / "vorlacom" / "tab" / "password.dat";
    auto scrambled = [](const std::string& text) {
        std::string out(text.size(), '\0');
        MessageScrambler().ScrambleBlock(reinterpret_cast<const unsigned char*>(text.data()),
                                         reinterpret_cast<unsigned char*>(out.data()), text.size());
        return out;
    };
    struct Case {
        const char* name;
        std::string bytes;
        std::string user, password;
    } cases[] = {
        {"unpadded lengths", "005" + scrambled("ABCDE") + "003" + scrambled("XYZ"), "ABCDE", "XYZ"},
        {"empty", "", "", ""},
        {"no digits", "abc", "", ""},
        {"length past the end", "099" + scrambled("ABC"), "", ""},
        {"no password", "005" + scrambled("ABCDE"), "", ""},
        {"user too long", "011" + scrambled("ABCDEFGHIJK") + "003" + scrambled("XYZ"), "", ""},
        {"over 64 bytes", "070" + std::string(70, 'x') + "003" + scrambled("XYZ"), "", ""},
        {"longer than read", std::string(500, '9'), "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteAll(file, c.bytes);
        SetStaffLogin("OLD", "OLD");
        LoadStoredLogin();
        EXPECT_EQ(GetStaffUser(), c.user);
        EXPECT_EQ(GetStaffPassword(), c.password);
    }
    fs::remove(file);
    LoadStoredLogin();
    EXPECT_EQ(GetStaffUser(), "");
}

TEST_F(EnvironmentTest, HtmlPrintSettingsOfTheProfile) {
    WriteAll(root_ / "vorlacom" / "tab" / "vorlacom.ini", "[Print]\r\nNewPrintType=Y\r\n");
    SetProfileName("ann");
    LoadProfile();
    EXPECT_EQ(messages_, std::vector<std::string>{"VORLA Profile: HTML Print utility is missing."});

    WriteAll(root_ / "vorlacom" / "bin" / "htmlprint", "program");
    WriteAll(root_ / "vorlacom" / "bin" / "htmlprint.ini", "[Settings]\r\n");
    messages_.clear();
    EXPECT_EQ(RefreshHtmlPrintCopy(), 1);
    EXPECT_TRUE(messages_.empty());
    fs::path profileBin = profiles_ / "ann" / "vorlacom" / "bin";
    EXPECT_EQ(ReadAll(profileBin / "htmlprint.ini"), "[Settings]\r\n");
    // The program runs from the installation; the profile keeps no copy of it.
    EXPECT_FALSE(fs::exists(profileBin / "htmlprint"));
    // The user's own settings stay.
    WriteAll(profileBin / "htmlprint.ini", "[Settings]\r\nMine=1\r\n");
    fs::permissions(profileBin / "htmlprint.ini", fs::perms::owner_read, fs::perm_options::replace);
    RefreshHtmlPrintCopy();
    EXPECT_EQ(ReadAll(profileBin / "htmlprint.ini"), "[Settings]\r\nMine=1\r\n");
    EXPECT_NE(Rights(profileBin / "htmlprint.ini") & fs::perms::owner_write, fs::perms::none);
}

// [Print] NewPrintType reads alike for the profile's HTML printing settings and the print
// manager: only exactly "N" or "n" turns it off ("No" is no value of one character).
TEST_F(EnvironmentTest, TheNewPrintTypeHasOneReader) {
    WriteAll(root_ / "vorlacom" / "bin" / "htmlprint", "program");
    WriteAll(root_ / "vorlacom" / "bin" / "htmlprint.ini", "[Settings]\r\n");
    SetProfileName("ann");
    LoadProfile();
    const fs::path copy = profiles_ / "ann" / "vorlacom" / "bin" / "htmlprint.ini";
    struct Case {
        const char* value;
        bool on;
    } cases[] = {{"N", false}, {"n", false}, {"No", true}, {"Y", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        WriteAll(root_ / "vorlacom" / "tab" / "vorlacom.ini", std::string("[Print]\r\nNewPrintType=") + c.value + "\r\n");
        fs::remove(copy);
        EXPECT_EQ(ReadNewPrintType(), c.on);
        RefreshHtmlPrintCopy();
        EXPECT_EQ(fs::exists(copy), c.on);
    }
}

TEST_F(EnvironmentTest, LoadingAProfileGivesItTheHtmlPrintSettingsButNoProgramCopy) {
    WriteAll(root_ / "vorlacom" / "tab" / "vorlacom.ini", "[Print]\r\nNewPrintType=Y\r\n");
    WriteAll(root_ / "vorlacom" / "bin" / "htmlprint", "program");
    WriteAll(root_ / "vorlacom" / "bin" / "htmlprint.ini", "[Settings]\r\n");
    struct Case {
        const char* profile;
        fs::path bin;  // the profile's bin folder; empty: the installation itself
    } cases[] = {
        {"bob", profiles_ / "new" / "deep" / "bob" / "vorlacom" / "bin"},
        {"ann", profiles_ / "ann" / "vorlacom" / "bin"},
        {"default", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.profile);
        SetProfileName(c.profile);
        LoadProfile();
        EXPECT_TRUE(messages_.empty());
        if (!c.bin.empty()) {
            EXPECT_EQ(ReadAll(c.bin / "htmlprint.ini"), "[Settings]\r\n");
            EXPECT_FALSE(fs::exists(c.bin / "htmlprint"));
        }
    }
    // The default profile is the installation itself: nothing beside the originals.
    EXPECT_EQ(std::distance(fs::directory_iterator(root_ / "vorlacom" / "bin"), fs::directory_iterator()), 2);
}

TEST_F(EnvironmentTest, DefaultEnvironmentWithoutDialogs) {
    fs::current_path(root_ / "catalog" / "bin");
    SetDefaultEnvironment();
    EXPECT_EQ(GetInstallRoot(), root_.string());
    EXPECT_EQ(GetProfileDirectory(), root_.string());
    EXPECT_EQ(GetProfileName(), "default");
    EXPECT_TRUE(asked_.empty());
}

}  // namespace
