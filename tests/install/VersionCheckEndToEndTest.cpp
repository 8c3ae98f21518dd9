// The version check from end to end, all real processes: the test client, run
// under a profile of its own, fetches an ini file and a program from the
// stand-in server and starts the installed version utility, which closes the
// client, installs the downloads, removes the list and starts the client again.
#include <gtest/gtest.h>
#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/ClientEnvironment.h"
#include "core/ProgramKinds.h"
#include "core/SessionValues.h"
#include "platform/ipc/ProgramChannel.h"
#include "platform/profile/IniFile.h"
#include "requests/ShellServices.h"
#include "support/ClientSession.h"
#include "support/FileBytes.h"
#include "tools/wire/StandInFiles.h"
#include "support/StandInServer.h"
#include "support/TempDir.h"
#include "tools/layout/InstallTree.h"

extern char** environ;

namespace fs = std::filesystem;
namespace ipc = vorla::platform::ipc;

namespace {

constexpr const char* kClass = "Circulation740.22.0";
constexpr int kBoundMs = 30000;

// Waits for a child to end, within a bound; the exit code, or -1 when it did not end.
int WaitChild(pid_t pid, int ms) {
    const int fd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
    if (fd < 0)
        return -1;
    pollfd p{fd, POLLIN, 0};
    const int ready = ::poll(&p, 1, ms);
    ::close(fd);
    int status = 0;
    if (ready != 1 || ::waitpid(pid, &status, 0) != pid)
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Waits, within a bound, until the client's channel is there (or gone).
bool WaitForClient(bool present, int ms) {
    for (int waited = 0; waited < ms; waited += 20) {
        if (ipc::FindProgramWindow(kClass).has_value() == present)
            return true;
        ipc::WaitServing(20);
    }
    return false;
}

class VersionCheckEndToEnd : public ::testing::Test {
  protected:
    void SetUp() override {
        root_ = dir_.path() / "root";
        const auto laid = vorla::layout::LayOutInstallationTree(
            VORLA_TEST_RESOURCES_DIR, root_,
            {{"pelvo", VORLA_TEST_CLIENT}, {"vorlacom", VORLA_TEST_COBRIN}},
            {VORLA_TEST_BIDORRA, VORLA_TEST_GLYPHETT});
        ASSERT_TRUE(laid.ok) << laid.error;
        // The test client is installed as the circulation client.
        fs::rename(root_ / "pelvo/bin" / fs::path(VORLA_TEST_CLIENT).filename(), root_ / "pelvo/bin/pelvo");
        runtime_ = dir_.path() / "run";
        fs::create_directories(runtime_);
        fs::permissions(runtime_, fs::perms::owner_all, fs::perm_options::replace);

        vorla::test::StandInOptions options;
        options.version = "20.1";
        server_ = std::make_unique<vorla::test::StandInServer>(options);
        server_->SetRawHandler(files_.Handler());
        ASSERT_TRUE(server_->Start());

        vorla::test::WriteAll(root_ / "vorlacom/tab/vorlacom.ini",
                              "[Main]\nVersion=20.1\nCompression=0\nEncryption=0\nActivateSplashWindow=N\n"
                              "Site=kept\n[VersionControl]\nType=sp_conf\n");
        vorla::test::WriteAll(root_ / "vorlacom/tab/library.ini",
                              vorla::test::LibraryLine("Main Library", "LIB01", server_->ServerText()) + "\n");
        vorla::test::WriteAll(root_ / "pelvo/tab/per_lib.ini", "LIB01\n");
        // A profile of its own, outside the installation.
        profile_ = dir_.path() / "profiles/staff";
        std::string name = "staff";
        name.resize(40, ' ');
        vorla::test::WriteAll(root_ / "vorlacom/tab/profile.dat", name + " " + profile_.string() + "\n");
        vorla::test::WriteAll(dir_.path() / "config/vorla/win.ini", "[Vorla]\nProfile=staff\n");
        fs::create_directories(profile_ / "vorlacom/files");

        SetProgramKind(kProgramCirculation);
        ASSERT_TRUE(SetInstallRoot(root_.string()));
        ASSERT_TRUE(SetProfileDirectory(profile_.string()));
        ASSERT_TRUE(SetStaffLogin("CLERK", "SECRET"));
        vorla::SaveStoredLogin();
        SetStaffLogin("", "");
        ipc::SetChannelDirectory((runtime_ / "vorla").string());
    }

    void TearDown() override {
        // A client still up (the restarted one when a step failed) is asked to end.
        if (ipc::FindProgramWindow(kClass).has_value())
            CloseClient();
        if (client_ > 0 && ::kill(client_, 0) == 0) {
            ::kill(client_, SIGKILL);
            ::waitpid(client_, nullptr, 0);
        }
        ipc::SetChannelDirectory("");
        SetProfileDirectory("");
        SetInstallRoot("");
    }

    // Request 3 once the client is free (while it finishes its start-up it is busy).
    static bool CloseClient() {
        auto ready = ipc::SendRequest(kClass, vorla::kRequestReady, nullptr);
        for (int attempt = 0; attempt < 500 && ready.result == vorla::kClientBusy; ++attempt) {
            ipc::WaitServing(20);
            ready = ipc::SendRequest(kClass, vorla::kRequestReady, nullptr);
        }
        ipc::SendRequest(kClass, vorla::kRequestClose, nullptr);
        return WaitForClient(false, 10000);
    }

    pid_t StartClient() {
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) {
            std::string entry = *e;
            if (entry.rfind("XDG_RUNTIME_DIR=", 0) != 0 && entry.rfind("XDG_CONFIG_HOME=", 0) != 0 &&
                entry.rfind("LSAN_OPTIONS=", 0) != 0)
                env.push_back(entry);
        }
        env.push_back("XDG_RUNTIME_DIR=" + runtime_.string());
        env.push_back("XDG_CONFIG_HOME=" + (dir_.path() / "config").string());
        env.push_back("QT_QPA_PLATFORM=offscreen");
        env.push_back("VORLA_TESTCLIENT_VERSION_CHECK=1");
        const fs::path suppressions = dir_.path() / "lsan.supp";
        vorla::test::WriteAll(suppressions, "leak:libfontconfig\n");
        env.push_back("LSAN_OPTIONS=suppressions=" + suppressions.string() + ":print_suppressions=0");
        std::vector<char*> envp;
        for (auto& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        std::string program = (root_ / "pelvo/bin/pelvo").string();
        std::vector<char*> argv{program.data(), nullptr};
        pid_t pid = -1;
        EXPECT_EQ(::posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), envp.data()), 0);
        return pid;
    }

    vorla::test::TempDir dir_;
    fs::path root_;
    fs::path profile_;
    fs::path runtime_;
    std::unique_ptr<vorla::test::StandInServer> server_;
    vorla::wire::StandInFiles files_;
    pid_t client_ = -1;
};

TEST_F(VersionCheckEndToEnd, FetchesInstallsAndRestartsTheClient) {
    // The configuration type: the utility merges what it fetched.
    // A small program for this machine stands in for a new one of the suite.
    const fs::path program = "/bin/true";
    if (!fs::exists(program))
        GTEST_SKIP() << "no small program to serve";
    files_.ServeFile("/srv/sp_conf/vorlacom/tab/vorlacom.ini", "[Main]\nSite=server\nFetched=yes\n");
    files_.ServeFile("/srv/sp_conf/pelvo/bin/helper", vorla::test::ReadAll(program));
    vorla::requests::C0112Record record;
    record.Clear();
    record.fileCount = 2;
    record.files[0].versionStamp = "209912312359";
    record.files[0].serverPath = "/srv/sp_conf/vorlacom/tab/vorlacom.ini";
    record.files[1].versionStamp = "209912312359";
    record.files[1].serverPath = "/srv/sp_conf/pelvo/bin/helper";
    record.Pack();
    server_->SetReply("C0112", "", vorla::test::ScriptedReply::FromRecord(record.Image()));

    client_ = StartClient();
    ASSERT_GT(client_, 0);
    // The version utility closes the client through request 3: it ends by itself.
    EXPECT_EQ(WaitChild(client_, kBoundMs), 0);
    client_ = -1;
    // ... and starts it again from the installation root once the files are in.
    ASSERT_TRUE(WaitForClient(true, kBoundMs)) << "the client was not started again";

    EXPECT_EQ(vorla::platform::ReadProfileString((root_ / "vorlacom/tab/vorlacom.ini").string(), "Main",
                                                 "Fetched", "", 100),
              "yes");
    EXPECT_EQ(vorla::platform::ReadProfileString((root_ / "vorlacom/tab/vorlacom.ini").string(), "Main", "Site",
                                                 "", 100),
              "kept")
        << "the site's own value stays";
    EXPECT_EQ(vorla::test::ReadAll(root_ / "pelvo/bin/helper"), vorla::test::ReadAll(program));
    EXPECT_NE(fs::status(root_ / "pelvo/bin/helper").permissions() & fs::perms::owner_exec, fs::perms::none);
    EXPECT_FALSE(fs::exists(profile_ / "vorlacom/files/FileList.txt")) << "the list is removed";
    EXPECT_FALSE(fs::exists(root_ / "vorlacom/tab/vorlacom.ini.mrg"));
    EXPECT_FALSE(fs::exists(root_ / "pelvo/bin/helper.rolv"));
    EXPECT_EQ(files_.Requests().size(), 2u);
    // The client started again is a working one: it logs in and ends on request 3.
    EXPECT_TRUE(CloseClient());
    EXPECT_GE(server_->RequestCount(), 6u);
}

}  // namespace
