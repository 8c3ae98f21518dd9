#pragma once
// What the benchmarks that start the laid-out client programs as processes share: the
// five programs, the laid-out suite with one demo server for all of them and each
// program's settings as the run command writes them, and the waits on a started process.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/fs/Files.h"
#include "realinput/ProgramLayout.h"
#include "support/ChildProcess.h"
#include "support/FileBytes.h"
#include "support/LaidOutTree.h"
#include "support/ProbeQuery.h"
#include "support/TempDir.h"
#include "tools/demo/DemoSetup.h"

namespace vorla::test::bench {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct Program {
    const char* name;
    const char* windowClass;
    const char* title;  // how its frame's title starts
    std::vector<const char*> beside;
};

inline const Program kPrograms[] = {
    {"pelvo", "Circulation740.22.0", "Circulation", {"vorlacom"}},
    {"catalog", "Catalog740.22.0", "Cataloguing", {"vorlacom", "pelvo"}},
    {"murek", "Acquisition740.22.0", "Acquisitions", {"vorlacom", "pelvo"}},
    {"norrel", "Norrel740.22.0", "Interlibrary Loan", {"vorlacom", "pelvo"}},
    {"vorlaadm", "Vorlaadm740.22.0", "Administration", {"vorlacom"}},
};

// Polls `done` every few milliseconds for up to `timeout`.
template <typename Done>
inline bool WaitFor(Done done, std::chrono::milliseconds timeout = std::chrono::seconds(30)) {
    const auto end = Clock::now() + timeout;
    while (!done()) {
        if (Clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

inline void Stop(pid_t& pid) {
    if (pid > 0) {
        ::kill(pid, SIGTERM);
        ::waitpid(pid, nullptr, 0);
        pid = -1;
    }
}

inline bool Ended(pid_t& pid) {
    if (pid > 0 && ::waitpid(pid, nullptr, WNOHANG) == pid)
        pid = -1;
    return pid <= 0;
}

// The laid-out suite, one demo server for every program and each program's settings.
class Suite {
  public:
    static Suite& Get() {
        static Suite suite;
        return suite;
    }
    ~Suite() { Stop(server_); }

    const std::string& WhyNot() const { return whyNot_; }
    fs::path Root(const std::string& program) const { return dir_.path() / program / "root"; }
    fs::path Runtime(const std::string& program) const { return dir_.path() / program / "run"; }
    fs::path Config(const std::string& program) const { return dir_.path() / program / "config"; }

    // The display variables of a started process: the stage's X display, or offscreen.
    std::vector<std::string> DisplayEnvironment() const {
        if (const char* display = std::getenv("VORLA_REAL_INPUT_DISPLAY"))
            return {"DISPLAY=" + std::string(display)};
        return {"QT_QPA_PLATFORM=offscreen"};
    }
    std::vector<std::string> DropFromEnvironment() const {
        return std::getenv("VORLA_REAL_INPUT_DISPLAY") != nullptr ? std::vector<std::string>{"QT_QPA_PLATFORM"}
                                                                  : std::vector<std::string>{};
    }

  private:
    Suite() {
        const fs::path out = dir_.path() / "server.out";
        const fs::path err = dir_.path() / "server.err";
        vorla::test::ChildOutputFiles files;
        files.Send(1, out.string()).Send(2, err.string());
        // VORLA_STARTUP_DB: another library to start against (a large one made by
        // tools/demo/large_library.py), served in place; a fresh demo library by default.
        const char* library = std::getenv("VORLA_STARTUP_DB");
        const std::string db = library != nullptr && *library != '\0' ? std::string(library)
                                                                       : (dir_.path() / "demo.sqlite").string();
        server_ = vorla::test::SpawnChild(VORLA_DEMO_SERVER_PATH,
                                          {"--db", db, "--port", "0",
                                           "--compression", "3", "--encryption", "0"},
                                          vorla::test::EnvironmentWith({}), files.Actions());
        int port = 0;
        if (server_ <= 0 || !WaitFor([&] {
                port = vorla::test::ListeningPort(vorla::test::ReadAll(out));
                return port != 0 || Ended(server_);
            }) || port == 0) {
            whyNot_ = "the demo server did not start: " + vorla::test::ReadAll(err);
            return;
        }
        for (const Program& program : kPrograms) {
            const fs::path root = Root(program.name);
            std::vector<const char*> laid = program.beside;
            laid.push_back(program.name);
            for (const char* name : laid) LayOutProgram(root, name);
            vorla::test::MakeRuntimeFolder(Runtime(program.name));
            vorla::platform::SetWindowsDirectory((Config(program.name) / "vorla").string());
            vorla::demo::DemoSetupOptions options;
            options.program = program.name;
            options.root = root.string();
            options.profileDirectory = (dir_.path() / program.name / "profile").string();
            options.port = port;
            std::string whyNot;
            const bool written = vorla::demo::WriteDemoSettings(options, whyNot);
            vorla::platform::SetWindowsDirectory("");
            if (!written) {
                whyNot_ = whyNot;
                return;
            }
        }
    }


    vorla::test::TempDir dir_;
    pid_t server_ = -1;
    std::string whyNot_;
};

}  // namespace vorla::test::bench
