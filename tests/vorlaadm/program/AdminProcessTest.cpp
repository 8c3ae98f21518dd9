// The laid-out administration client as a real process against the demo server, with
// the settings the run command's set-up program writes: it starts logged in with the
// stored demo login, shows its titled frame and no message box, and closes the ordinary
// way. What it shows is read through the window layer's test probe.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "core/ProgramKinds.h"
#include "core/SessionValues.h"
#include "platform/fs/Files.h"
#include "platform/ipc/ProgramChannel.h"
#include "support/ChildProcess.h"
#include "support/FileBytes.h"
#include "support/LaidOutTree.h"
#include "support/TempDir.h"
#include "tools/demo/DemoSetup.h"

namespace {

namespace fs = std::filesystem;
namespace ipc = vorla::platform::ipc;

constexpr const char* kClass = "Vorlaadm740.22.0";

using vorla::test::ReadAll;

class AdminProcessTest : public ::testing::Test {
  protected:
    void SetUp() override {
        root_ = dir_.path() / "root";
        for (const char* program : {"vorlacom", "vorlaadm"})
            fs::create_directories(root_ / program);
        for (const char* program : {"vorlacom", "vorlaadm"})
            fs::copy(fs::path(VORLA_TEST_RESOURCES_DIR) / program, root_ / program,
                     fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        for (const char* bin : {"vorlaadm/bin", "vorlacom/bin"}) {
            fs::create_directories(root_ / bin);
            for (const auto& entry : fs::directory_iterator(fs::path(VORLA_TEST_TREE_DIR) / bin))
                if (!fs::exists(root_ / bin / entry.path().filename()))
                    fs::create_symlink(entry.path(), root_ / bin / entry.path().filename());
        }
        runtime_ = dir_.path() / "run";
        vorla::test::MakeRuntimeFolder(runtime_);
        config_ = dir_.path() / "config";
        probe_ = runtime_ / "probe";
        StartServer();
        vorla::platform::SetWindowsDirectory((config_ / "vorla").string());
        vorla::demo::DemoSetupOptions options;
        options.root = root_.string();
        options.profileDirectory = (dir_.path() / "profile").string();
        options.port = port_;
        options.program = "vorlaadm";
        std::string whyNot;
        ASSERT_TRUE(vorla::demo::WriteDemoSettings(options, whyNot)) << whyNot;
        ipc::SetChannelDirectory((runtime_ / "vorla").string());
    }
    void TearDown() override {
        for (pid_t* pid : {&client_, &server_})
            if (*pid > 0) {
                ::kill(*pid, *pid == client_ ? SIGKILL : SIGTERM);
                ::waitpid(*pid, nullptr, 0);
                *pid = -1;
            }
        ipc::SetChannelDirectory("");
        vorla::platform::SetWindowsDirectory("");
        SetProfileDirectory("");
        SetProfileName("");
        SetInstallRoot("");
        SetStaffLogin("", "");
    }
    void StartServer() {
        const fs::path out = dir_.path() / "server.out";
        serverErr_ = dir_.path() / "server.err";
        vorla::test::ChildOutputFiles files;
        files.Send(1, out.string()).Send(2, serverErr_.string());
        server_ = vorla::test::SpawnChild(VORLA_DEMO_SERVER_PATH,
                                          {"--db", (dir_.path() / "demo.sqlite").string(), "--port", "0",
                                           "--compression", "3", "--encryption", "0"},
                                          vorla::test::EnvironmentWith({}), files.Actions());
        ASSERT_GT(server_, 0);
        for (int i = 0; i < 200 && port_ == 0; ++i) {
            port_ = vorla::test::ListeningPort(ReadAll(out));
            if (port_ == 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        ASSERT_GT(port_, 0) << ReadAll(serverErr_);
    }
    void StartClient() {
        const fs::path suppressions = dir_.path() / "lsan.supp";
        std::ofstream(suppressions) << "leak:libfontconfig\n";
        clientErr_ = dir_.path() / "client.err";
        vorla::test::ChildOutputFiles files;
        files.Send(2, clientErr_.string());
        client_ = vorla::test::SpawnChild(
            (root_ / "vorlaadm" / "bin" / "vorlaadm").string(), {},
            vorla::test::EnvironmentWith({"XDG_RUNTIME_DIR=" + runtime_.string(), "XDG_CONFIG_HOME=" + config_.string(),
                                          "QT_QPA_PLATFORM=offscreen", "VORLA_TEST_PROBE=" + probe_.string(),
                                          "LSAN_OPTIONS=suppressions=" + suppressions.string() +
                                              ":print_suppressions=0"}),
            files.Actions());
        ASSERT_GT(client_, 0);
    }
    static ipc::SendResult Send(int code, std::string* text) {
        auto sent = ipc::SendRequest(kClass, code, text);
        for (int attempt = 0; attempt < 500 && !(sent.status == ipc::SendStatus::Answered &&
                                                 sent.result != vorla::kClientBusy);
             ++attempt) {
            std::this_thread::sleep_for(std::chrono::milliseconds(40));
            sent = ipc::SendRequest(kClass, code, text);
        }
        return sent;
    }
    std::string Probe(const std::string& request) const {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0)
            return {};
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, probe_.c_str(), sizeof address.sun_path - 1);
        std::string answer;
        if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
            const std::string line = request + "\n";
            if (::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size())) {
                char buffer[65536];
                ssize_t n = 0;
                while ((n = ::read(fd, buffer, sizeof buffer)) > 0)
                    answer.append(buffer, static_cast<std::size_t>(n));
            }
        }
        ::close(fd);
        return answer;
    }
    int ClientExitCode() {
        int status = 0;
        if (::waitpid(client_, &status, 0) != client_)
            return -1000;
        client_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1000 - WTERMSIG(status);
    }

    vorla::test::TempDir dir_;
    fs::path root_, runtime_, config_, probe_, serverErr_, clientErr_;
    pid_t server_ = -1;
    pid_t client_ = -1;
    int port_ = 0;
};

TEST_F(AdminProcessTest, StartsLoggedInTitledWithoutABoxAndClosesCleanly) {
    StartClient();
    auto ready = Send(vorla::kRequestReady, nullptr);
    ASSERT_EQ(ready.status, ipc::SendStatus::Answered);
    EXPECT_NE(ready.result, vorla::kClientBusy);

    std::string login;
    auto given = Send(vorla::kRequestGiveLogin, &login);
    ASSERT_EQ(given.status, ipc::SendStatus::Answered);
    EXPECT_EQ(login, "DEMO/DEMO/demo");

    const std::string tree = Probe("tree");
    EXPECT_NE(tree.find("|Administration 20"), std::string::npos) << tree;
    EXPECT_EQ(tree.find("toolkit"), std::string::npos) << tree;  // no message box on show

    auto close = ipc::SendRequest(kClass, vorla::kRequestClose, nullptr);
    EXPECT_TRUE(close.status == ipc::SendStatus::Answered || close.status == ipc::SendStatus::ClosedWithoutAnswer);
    EXPECT_EQ(ClientExitCode(), 0);
    EXPECT_EQ(ReadAll(serverErr_), "");
    EXPECT_EQ(ReadAll(clientErr_).find("message box"), std::string::npos) << ReadAll(clientErr_);
}

}  // namespace
