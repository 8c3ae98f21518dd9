#pragma once
// A laid-out client program run as a real process against a started demo server,
// with the settings the run command's set-up program writes: the steps the process
// tests share (lay out, start the server, write the settings, start the client with
// its output in files, send it requests, wait for its exit). The test target defines
// VORLA_TEST_RESOURCES_DIR, VORLA_TEST_TREE_DIR and VORLA_DEMO_SERVER_PATH.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <utility>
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
#include "support/ShippedPictures.h"

namespace vorla::test {

// The demo server's error output without the lines that name a file it served (the file
// service logs each one): what is left is trouble.
inline std::string ServerTroubles(const std::string& log) {
    std::string out;
    std::size_t at = 0;
    while (at < log.size()) {
        const std::size_t end = std::min(log.find('\n', at), log.size());
        const std::string line = log.substr(at, end - at);
        const bool served = (line.find(": download of ") != std::string::npos ||
                             line.find(": upload of ") != std::string::npos) &&
                            line.find(" refused: ") == std::string::npos;
        if (!served)
            out += log.substr(at, end + 1 - at);
        at = end + 1;
    }
    return out;
}

class DemoProgramRun : public ::testing::Test {
  protected:
    // `program` is laid out with the `beside` programs, set up and started; it
    // answers requests under `windowClass`.
    DemoProgramRun(std::string program, std::string windowClass, std::vector<std::string> beside)
        : program_(std::move(program)), windowClass_(std::move(windowClass)), beside_(std::move(beside)) {}

    void SetUp() override {
        root_ = dir_.path() / "root";
        for (const std::string& laid : beside_)
            LayOutProgram(laid);
        LayOutProgram(program_);
        runtime_ = dir_.path() / "run";
        MakeRuntimeFolder(runtime_);
        config_ = dir_.path() / "config";
        StartServer();
        if (HasFatalFailure())
            return;

        vorla::platform::SetWindowsDirectory((config_ / "vorla").string());
        vorla::demo::DemoSetupOptions options;
        options.program = program_;
        options.root = root_.string();
        options.profileDirectory = (dir_.path() / "profile").string();
        options.port = port_;
        std::string whyNot;
        ASSERT_TRUE(vorla::demo::WriteDemoSettings(options, whyNot)) << whyNot;
        vorla::platform::ipc::SetChannelDirectory((runtime_ / "vorla").string());
    }
    void TearDown() override {
        for (pid_t* pid : {&client_, &server_})
            if (*pid > 0) {
                ::kill(*pid, *pid == client_ ? SIGKILL : SIGTERM);
                ::waitpid(*pid, nullptr, 0);
                *pid = -1;
            }
        vorla::platform::ipc::SetChannelDirectory("");
        vorla::platform::SetWindowsDirectory("");
        SetProfileDirectory("");
        SetProfileName("");
        SetInstallRoot("");
        SetStaffLogin("", "");
    }

    // The client, headless, its error output in clientErr_; `extraEnv` adds variables.
    void StartClient(const std::vector<std::string>& extraEnv = {}) {
        const std::filesystem::path suppressions = dir_.path() / "lsan.supp";
        std::ofstream(suppressions) << "leak:libfontconfig\n";
        clientErr_ = dir_.path() / "client.err";
        ChildOutputFiles files;
        files.Send(2, clientErr_.string());
        std::vector<std::string> env{"XDG_RUNTIME_DIR=" + runtime_.string(), "XDG_CONFIG_HOME=" + config_.string(),
                                     "QT_QPA_PLATFORM=offscreen"};
        env.insert(env.end(), extraEnv.begin(), extraEnv.end());
        env.push_back("LSAN_OPTIONS=suppressions=" + suppressions.string() + ":print_suppressions=0");
        client_ = SpawnChild((root_ / program_ / "bin" / program_).string(), {}, EnvironmentWith(env),
                             files.Actions());
        ASSERT_GT(client_, 0);
    }

    // A request, sent again while the client answers that it is busy or has no channel yet.
    vorla::platform::ipc::SendResult Send(int code, std::string* text) const {
        namespace ipc = vorla::platform::ipc;
        auto sent = ipc::SendRequest(windowClass_, code, text);
        for (int attempt = 0; attempt < 500 && !(sent.status == ipc::SendStatus::Answered &&
                                                 sent.result != vorla::kClientBusy);
             ++attempt) {
            std::this_thread::sleep_for(std::chrono::milliseconds(40));
            sent = ipc::SendRequest(windowClass_, code, text);
        }
        return sent;
    }

    // Asks the client to close, once; it may go without answering.
    vorla::platform::ipc::SendResult SendClose() const {
        return vorla::platform::ipc::SendRequest(windowClass_, vorla::kRequestClose, nullptr);
    }

    // Waits for the client's end: its exit code, or -1000 less the signal that ended it.
    int ClientExitCode() {
        int status = 0;
        if (::waitpid(client_, &status, 0) != client_)
            return -1000;
        client_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1000 - WTERMSIG(status);
    }

    // The text of the last file of that name under the profile folder; empty when none.
    std::string ProfileFile(const std::string& name) const {
        std::string text;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dir_.path() / "profile"))
            if (entry.path().filename() == name)
                text = ReadAll(entry.path());
        return text;
    }

    TempDir dir_;
    std::filesystem::path root_;
    std::filesystem::path runtime_;
    std::filesystem::path config_;
    std::filesystem::path serverErr_;
    std::filesystem::path clientErr_;
    pid_t server_ = -1;
    pid_t client_ = -1;
    int port_ = 0;

  private:
    // The program's resources copied, and the programs of its bin folder linked from the built tree.
    void LayOutProgram(const std::string& program) {
        namespace fs = std::filesystem;
        fs::create_directories(root_ / program);
        fs::copy(fs::path(VORLA_TEST_RESOURCES_DIR) / program, root_ / program,
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        vorla::test::CopyShippedPictures(root_, program);
        fs::create_directories(root_ / program / "bin");
        for (const auto& entry : fs::directory_iterator(fs::path(VORLA_TEST_TREE_DIR) / program / "bin"))
            if (!fs::exists(root_ / program / "bin" / entry.path().filename()))
                fs::create_symlink(entry.path(), root_ / program / "bin" / entry.path().filename());
    }

    void StartServer() {
        const std::filesystem::path out = dir_.path() / "server.out";
        serverErr_ = dir_.path() / "server.err";
        ChildOutputFiles files;
        files.Send(1, out.string()).Send(2, serverErr_.string());
        server_ = SpawnChild(VORLA_DEMO_SERVER_PATH,
                             {"--db", (dir_.path() / "demo.sqlite").string(), "--port", "0", "--compression", "3",
                              "--encryption", "0"},
                             EnvironmentWith({}), files.Actions());
        ASSERT_GT(server_, 0);
        for (int i = 0; i < 200 && port_ == 0; ++i) {
            port_ = ListeningPort(ReadAll(out));
            if (port_ == 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        ASSERT_GT(port_, 0) << ReadAll(serverErr_);
    }

    std::string program_;
    std::string windowClass_;
    std::vector<std::string> beside_;
};

}  // namespace vorla::test
