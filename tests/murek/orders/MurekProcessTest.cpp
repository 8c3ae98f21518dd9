// The laid-out acquisitions client as a real process against the demo server,
// with the settings the run command's set-up program writes: it starts logged
// in, selects the acquisitions library, opens the orders other programs ask for,
// refuses what it does not serve, meets no error and closes the ordinary way.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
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
#include "support/LaidOutTree.h"
#include "support/TempDir.h"
#include "tools/demo/DemoSetup.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
namespace ipc = vorla::platform::ipc;

constexpr const char* kClass = "Acquisition740.22.0";

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class MurekProcessTest : public ::testing::Test {
  protected:
    void SetUp() override {
        root_ = dir_.path() / "root";
        vorla::test::LayOutTree(root_, VORLA_TEST_RESOURCES_DIR, VORLA_TEST_TREE_DIR);
        // The acquisitions client beside the common programs.
        fs::copy(fs::path(VORLA_TEST_RESOURCES_DIR) / "murek", root_ / "murek",
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        fs::create_directories(root_ / "murek" / "bin");
        for (const auto& entry : fs::directory_iterator(fs::path(VORLA_TEST_TREE_DIR) / "murek" / "bin"))
            fs::create_symlink(entry.path(), root_ / "murek" / "bin" / entry.path().filename());
        runtime_ = dir_.path() / "run";
        vorla::test::MakeRuntimeFolder(runtime_);
        config_ = dir_.path() / "config";
        StartServer();

        std::string whyNot;
        vorla::platform::SetWindowsDirectory((config_ / "vorla").string());
        vorla::demo::DemoSetupOptions options;
        options.root = root_.string();
        options.profileDirectory = (dir_.path() / "profile").string();
        options.port = port_;
        options.program = "murek";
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
    static std::vector<std::string> Environment(const std::vector<std::string>& extra) {
        return vorla::test::EnvironmentWith(extra);
    }
    static pid_t Spawn(const std::string& program, std::vector<std::string> args, std::vector<std::string> env,
                       posix_spawn_file_actions_t* actions = nullptr) {
        return vorla::test::SpawnChild(program, std::move(args), std::move(env), actions);
    }
    void StartServer() {
        const fs::path out = dir_.path() / "server.out";
        serverErr_ = dir_.path() / "server.err";
        vorla::test::ChildOutputFiles files;
        files.Send(1, out.string()).Send(2, serverErr_.string());
        server_ = Spawn(VORLA_DEMO_SERVER_PATH,
                        {"--db", (dir_.path() / "demo.sqlite").string(), "--port", "0", "--compression", "3",
                         "--encryption", "0"},
                        Environment({}), files.Actions());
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
        client_ = Spawn((root_ / "murek" / "bin" / "murek").string(), {},
                        Environment({"XDG_RUNTIME_DIR=" + runtime_.string(), "XDG_CONFIG_HOME=" + config_.string(),
                                     "QT_QPA_PLATFORM=offscreen",
                                     "LSAN_OPTIONS=suppressions=" + suppressions.string() + ":print_suppressions=0"}),
                        files.Actions());
        ASSERT_GT(client_, 0);
    }
    // A request, sent again while the client answers that it is busy or has no channel yet.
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
    int ClientExitCode() {
        int status = 0;
        if (::waitpid(client_, &status, 0) != client_)
            return -1000;
        client_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1000 - WTERMSIG(status);
    }

    vorla::test::TempDir dir_;
    fs::path root_;
    fs::path runtime_;
    fs::path config_;
    fs::path serverErr_;
    fs::path clientErr_;
    pid_t server_ = -1;
    pid_t client_ = -1;
    int port_ = 0;
};

TEST_F(MurekProcessTest, StartsLoggedInOpensRequestedOrdersAndClosesCleanly) {
    StartClient();
    auto ready = Send(vorla::kRequestReady, nullptr);
    ASSERT_EQ(ready.status, ipc::SendStatus::Answered);
    EXPECT_NE(ready.result, vorla::kClientBusy);

    // An order of its library opens; another library's is refused, an unknown request too.
    std::string order = "DEMOA,000001002,000001";
    auto opened = Send(51, &order);
    ASSERT_EQ(opened.status, ipc::SendStatus::Answered);
    EXPECT_EQ(opened.result, 0);
    std::string other = "DEMO ,000001002,000001";
    EXPECT_EQ(Send(51, &other).result, -5);
    std::string bib = "DEMO ,000001007";
    EXPECT_EQ(Send(62, &bib).result, 0);
    EXPECT_EQ(Send(53, &order).result, -3);

    auto close = ipc::SendRequest(kClass, vorla::kRequestClose, nullptr);
    EXPECT_TRUE(close.status == ipc::SendStatus::Answered || close.status == ipc::SendStatus::ClosedWithoutAnswer);
    EXPECT_EQ(ClientExitCode(), 0);

    std::string log;
    for (const auto& entry : fs::recursive_directory_iterator(dir_.path() / "profile"))
        if (entry.path().filename() == "server_trans.log")
            log = ReadAll(entry.path());
    EXPECT_NE(log.find("C0101"), std::string::npos) << log;
    EXPECT_NE(log.find("DEMOA"), std::string::npos) << log;
    // (When the accepted requests are carried out beside the close is the frame's own
    // queue's matter; the frame tests follow them.)
    EXPECT_EQ(ReadAll(serverErr_), "");
    // Headless, a message box the client would have shown is reported on its error output.
    EXPECT_EQ(ReadAll(clientErr_).find("message box"), std::string::npos) << ReadAll(clientErr_);
}

}  // namespace
