// The test client as a real process in a temporary installation tree, against two
// stand-in servers: its start-up with a stored login, its answers to other programs,
// a second copy that ends at once, and request 3 that ends it with its logs saved.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/ClientEnvironment.h"
#include "core/ProgramKinds.h"
#include "core/SessionValues.h"
#include "platform/ipc/ProgramChannel.h"
#include "requests/ShellServices.h"
#include "support/ClientSession.h"
#include "tools/wire/StandInFiles.h"
#include "support/StandInServer.h"
#include "support/TempDir.h"
#include "support/ShippedPictures.h"

extern char** environ;

namespace fs = std::filesystem;
namespace ipc = vorla::platform::ipc;
using vorla::test::ScriptedReply;
using vorla::test::StandInServer;

namespace {

constexpr const char* kClass = "Circulation740.22.0";

std::vector<std::string> Codes(const StandInServer& server) {
    std::vector<std::string> codes;
    for (const auto& r : server.Requests()) codes.push_back(r.serviceCode.empty() ? "file" : r.serviceCode);
    return codes;
}

class ClientProcessTest : public ::testing::Test {
  protected:
    void SetUp() override {
        root_ = dir_.path() / "root";
        fs::create_directories(root_ / "pelvo" / "bin");
        fs::create_directories(root_ / "pelvo" / "tab");
        fs::copy(fs::path(VORLA_TEST_RESOURCES_DIR) / "vorlacom", root_ / "vorlacom",
                 fs::copy_options::recursive);
        vorla::test::CopyShippedPictures(root_, "vorlacom");
        fs::create_symlink(VORLA_TEST_CLIENT, root_ / "pelvo" / "bin" / "pelvo");
        for (const char* library : {VORLA_TEST_BIDORRA, VORLA_TEST_GLYPHETT})
            fs::create_symlink(library, root_ / "pelvo" / "bin" / fs::path(library).filename());
        runtime_ = dir_.path() / "run";
        fs::create_directories(runtime_);
        fs::permissions(runtime_, fs::perms::owner_all, fs::perm_options::replace);

        vorla::test::StandInOptions options;
        options.version = "20.1";
        first_ = std::make_unique<StandInServer>(options);
        second_ = std::make_unique<StandInServer>(options);
        first_->SetRawHandler(files_.Handler());
        ASSERT_TRUE(first_->Start());
        ASSERT_TRUE(second_->Start());
        // The first server does not know the stored login; the second does.
        vorla::test::ReturnFields refused;
        refused.status = 1;
        refused.extraText = "001Unknown user";
        first_->SetReply("C0111", "", ScriptedReply::WithReturn(refused));

        Write(root_ / "vorlacom" / "tab" / "vorlacom.ini",
              "[Main]\nVersion=20.1\nCompression=0\nEncryption=0\nActivateSplashWindow=N\n");
        Write(root_ / "vorlacom" / "tab" / "library.ini",
              vorla::test::LibraryLine("Main Library", "LIB01", first_->ServerText()) + "\n" +
                  vorla::test::LibraryLine("Branch Library", "BIB02", second_->ServerText()) + "\n");
        Write(root_ / "pelvo" / "tab" / "per_lib.ini", "LIB01\nBIB02\n");

        // The stored login, as an earlier run saved it.
        SetProgramKind(kProgramCirculation);
        ASSERT_TRUE(SetInstallRoot(root_.string()));
        ASSERT_TRUE(SetProfileDirectory(root_.string()));
        ASSERT_TRUE(SetStaffLogin("CLERK", "SECRET"));
        vorla::SaveStoredLogin();
        SetStaffLogin("", "");
        ipc::SetChannelDirectory((runtime_ / "vorla").string());
    }

    void TearDown() override {
        for (pid_t pid : children_) {
            if (pid > 0 && ::kill(pid, 0) == 0) {
                ::kill(pid, SIGKILL);
                ::waitpid(pid, nullptr, 0);
            }
        }
        ipc::SetChannelDirectory("");
        SetProfileDirectory("");
        SetInstallRoot("");
    }

    static void Write(const fs::path& path, const std::string& text) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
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
        // Under the leak checker, the font library's own start-up allocations are not the
        // client's (they stay for the life of the process).
        const fs::path suppressions = dir_.path() / "lsan.supp";
        Write(suppressions, "leak:libfontconfig\n");
        env.push_back("LSAN_OPTIONS=suppressions=" + suppressions.string() + ":print_suppressions=0");
        std::vector<char*> envp;
        for (auto& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        std::string program = (root_ / "pelvo" / "bin" / "pelvo").string();
        std::vector<char*> argv{program.data(), nullptr};
        pid_t pid = -1;
        EXPECT_EQ(::posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), envp.data()), 0);
        children_.push_back(pid);
        return pid;
    }

    static int ExitCode(pid_t pid) {
        int status = 0;
        if (::waitpid(pid, &status, 0) != pid)
            return -1000;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1000 - WTERMSIG(status);
    }

    vorla::test::TempDir dir_;
    fs::path root_;
    fs::path runtime_;
    std::unique_ptr<StandInServer> first_;
    std::unique_ptr<StandInServer> second_;
    vorla::wire::StandInFiles files_;
    std::vector<pid_t> children_;
};

TEST_F(ClientProcessTest, StartsWithAStoredLoginAnswersOtherProgramsAndEndsOnRequest) {
    vorla::requests::C0171Record menu;
    menu.Clear();
    menu.definitionPath = "/srv/menu/pelvo.txt";
    menu.Pack();
    first_->SetReply("C0171", "", ScriptedReply::FromRecord(menu.Image()));
    files_.ServeFile("/srv/menu/pelvo.txt",
                     "<?xml version=\"1.0\"?>\n<sub_main>pelvo</sub_main>\n<item>\n"
                     "<display>Letters</display>\n<file>cir-50</file>\n</item>\n</sub>\n");
    const pid_t client = StartClient();
    ASSERT_GT(client, 0);
    ASSERT_TRUE(first_->WaitForRequests(4));

    // Ready and free: request 2 (while the client still finishes its start-up it is busy).
    auto ready = ipc::SendRequest(kClass, vorla::kRequestReady, nullptr);
    for (int attempt = 0; attempt < 250 && ready.result == vorla::kClientBusy; ++attempt) {
        ipc::WaitServing(20);
        ready = ipc::SendRequest(kClass, vorla::kRequestReady, nullptr);
    }
    ASSERT_EQ(ready.status, ipc::SendStatus::Answered);
    EXPECT_EQ(ready.result, 0);
    EXPECT_EQ(Codes(*first_), (std::vector<std::string>{"C0111", "C0101", "C0171", "C0180"}));
    EXPECT_EQ(Codes(*second_), std::vector<std::string>{"C0111"});
    EXPECT_NE(first_->Requests()[1].request.find("BIB"), std::string::npos);
    ASSERT_EQ(files_.Requests().size(), 1u) << "the menu file was downloaded";
    EXPECT_NE(files_.Requests()[0].find("/srv/menu/pelvo.txt"), std::string::npos);

    // The login for another program: request 5.
    std::string text;
    auto login = ipc::SendRequest(kClass, vorla::kRequestGiveLogin, &text);
    ASSERT_EQ(login.status, ipc::SendStatus::Answered);
    EXPECT_EQ(login.result, 0);
    EXPECT_EQ(text, "default/CLERK/SECRET");

    // A second copy ends at once, without asking any server anything.
    const pid_t copy = StartClient();
    EXPECT_EQ(ExitCode(copy), 0);
    EXPECT_EQ(first_->RequestCount(), 4u);
    EXPECT_EQ(::kill(client, 0), 0) << "the first copy still runs";

    // Request 3 closes it the ordinary way: exit code 0 and the transaction log saved.
    auto close = ipc::SendRequest(kClass, vorla::kRequestClose, nullptr);
    EXPECT_TRUE(close.status == ipc::SendStatus::Answered ||
                close.status == ipc::SendStatus::ClosedWithoutAnswer);
    EXPECT_EQ(ExitCode(client), 0);
    const fs::path log = root_ / "pelvo" / "files" / "server_trans.log";
    ASSERT_TRUE(fs::exists(log));
    std::ifstream in(log);
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(all.find("C0101"), std::string::npos);
}

}  // namespace

namespace {

TEST_F(ClientProcessTest, OfTwoCopiesStartedAtOnceOnlyOneRuns) {
    const pid_t one = StartClient();
    const pid_t two = StartClient();
    ASSERT_GT(one, 0);
    ASSERT_GT(two, 0);
    int status = 0;
    const pid_t ended = ::waitpid(-1, &status, 0);
    ASSERT_TRUE(ended == one || ended == two);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const pid_t running = ended == one ? two : one;
    EXPECT_EQ(::kill(running, 0), 0);
    ASSERT_TRUE(first_->WaitForRequests(4));
    auto close = ipc::SendRequest(kClass, vorla::kRequestClose, nullptr);
    EXPECT_TRUE(close.status == ipc::SendStatus::Answered ||
                close.status == ipc::SendStatus::ClosedWithoutAnswer);
    EXPECT_EQ(ExitCode(running), 0);
}

}  // namespace
