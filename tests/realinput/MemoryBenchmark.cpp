// The resident memory of each client program at its main screen, against the demo
// server, beside the bare toolkit main window of the same size started in the same run
// under the same display: vorla-bare-window --menu-bar, a main window with a menu bar and
// nothing of the suite, the reference the start-up benchmark starts beside each program
// too; and beside the plain bare window (one empty widget that draws no text), the
// reference of the earlier figures. Each program is laid out as the tree lays it out, set
// up as the run command sets it up and started as its own process; once its frame answers
// another program's "ready" with yes and a few more turns of its event loop went by,
// /proc/<pid>/smaps_rollup is read. Under scripts/real-input.sh (VORLA_REAL_INPUT_DISPLAY)
// the processes use that X display, elsewhere the offscreen platform. Counters, in MiB:
// rss and pss of the program, bare_rss and bare_pss of the bare main window, plain_rss of
// the plain one, private (the program's own pages, clean and dirty) and anon; times_bare
// is rss / bare_rss (goal: at most 1.5), times_plain rss / plain_rss. With
// VORLA_MEMORY_SMAPS set to a folder, each process's /proc/<pid>/smaps is copied there
// (<program>.smaps, bare-<program>.smaps, plain-<program>.smaps) for a look at what each
// mapping holds, and each program's window tree (<program>.tree) for the windows it made;
// with VORLA_MEMORY_LAUNCHER set to a program (heaptrack), each client is started through
// it and closed by its close request, so that the launcher writes what it found.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/ProgramKinds.h"
#include "realinput/BenchmarkSuite.h"
#include "platform/fs/Files.h"
#include "platform/ipc/ProgramChannel.h"
#include "support/ChildProcess.h"
#include "support/FileBytes.h"
#include "support/LaidOutTree.h"
#include "support/ProbeQuery.h"
#include "support/ProcessMemory.h"
#include "support/ShippedPictures.h"
#include "support/TempDir.h"
#include "tools/demo/DemoSetup.h"

namespace {

using namespace vorla::test::bench;
namespace ipc = vorla::platform::ipc;
using Memory = vorla::test::ProcessMemory;

// The whole smaps of `pid` copied to <VORLA_MEMORY_SMAPS>/<name>.smaps, when that is set,
// and the program's window tree as its probe gave it (every window made, shown or not)
// to <name>.tree.
void KeepSmaps(pid_t pid, const std::string& name, const std::string& tree = {}) {
    const char* folder = std::getenv("VORLA_MEMORY_SMAPS");
    if (folder == nullptr || *folder == '\0')
        return;
    fs::create_directories(folder);
    std::ofstream(fs::path(folder) / (name + ".smaps"), std::ios::binary | std::ios::trunc)
        << vorla::test::ReadAll("/proc/" + std::to_string(pid) + "/smaps");
    if (!tree.empty())
        std::ofstream(fs::path(folder) / (name + ".tree"), std::ios::binary | std::ios::trunc) << tree;
    // Which pages of each file mapping are mapped in (one character a page, 1 or 0),
    // where /proc/<pid>/pagemap may be read: what start-up touched, page by page.
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    const int pagemap = ::open(("/proc/" + std::to_string(pid) + "/pagemap").c_str(), O_RDONLY | O_CLOEXEC);
    if (pagemap < 0)
        return;
    std::ofstream pages(fs::path(folder) / (name + ".pages"), std::ios::trunc);
    const unsigned long pageSize = static_cast<unsigned long>(::sysconf(_SC_PAGESIZE));
    std::string line;
    while (std::getline(maps, line)) {
        unsigned long start = 0, end = 0;
        if (line.find('/') == std::string::npos || std::sscanf(line.c_str(), "%lx-%lx", &start, &end) != 2)
            continue;
        std::vector<std::uint64_t> entries((end - start) / pageSize);
        const auto bytes = static_cast<ssize_t>(entries.size() * sizeof(std::uint64_t));
        if (::pread(pagemap, entries.data(), bytes, static_cast<off_t>(start / pageSize * sizeof(std::uint64_t))) != bytes)
            continue;
        std::string present;
        for (const std::uint64_t entry : entries) present += (entry >> 63) != 0 ? '1' : '0';
        pages << line << ' ' << present << '\n';
    }
    ::close(pagemap);
}

// The size of the visible top-level window whose title starts with `title`, from the
// probe's tree ("W depth handle type class id visible enabled focus x y w h |text").
bool FrameSize(const std::string& tree, const std::string& title, int& width, int& height) {
    std::istringstream in(tree);
    std::string line;
    while (std::getline(in, line)) {
        const auto bar = line.find(" |");
        if (bar == std::string::npos || line.compare(bar + 2, title.size(), title) != 0)
            continue;
        std::istringstream head(line.substr(0, bar));
        std::string kind, type, cls;
        long handle = 0;
        int depth = 0, id = 0, visible = 0, enabled = 0, focus = 0, x = 0, y = 0, w = 0, h = 0;
        head >> kind >> depth >> handle >> type >> cls >> id >> visible >> enabled >> focus >> x >> y >> w >> h;
        if (head && kind == "W" && depth == 0 && visible != 0 && w > 0 && h > 0) {
            width = w;
            height = h;
            return true;
        }
    }
    return false;
}

// A started program at its main screen: its memory and its frame's size; false with the
// reason when it did not get there.
bool ProgramAtMainScreen(const Program& program, Memory& memory, int& width, int& height, std::string& whyNot) {
    Suite& suite = Suite::Get();
    const fs::path runtime = suite.Runtime(program.name);
    const fs::path probe = runtime / "probe";
    const fs::path err = runtime / "client.err";
    std::vector<std::string> env = suite.DisplayEnvironment();
    env.push_back("XDG_RUNTIME_DIR=" + runtime.string());
    env.push_back("XDG_CONFIG_HOME=" + suite.Config(program.name).string());
    env.push_back("VORLA_TEST_PROBE=" + probe.string());
    vorla::test::ChildOutputFiles files;
    files.Send(2, err.string());
    const std::string path = (suite.Root(program.name) / program.name / "bin" / program.name).string();
    const char* launcher = std::getenv("VORLA_MEMORY_LAUNCHER");
    const bool launched = launcher != nullptr && *launcher != '\0';
    pid_t client = launched ? vorla::test::SpawnChild(launcher, {path},
                                                      vorla::test::EnvironmentWith(env, suite.DropFromEnvironment()),
                                                      files.Actions())
                            : vorla::test::SpawnChild(path, {},
                                                      vorla::test::EnvironmentWith(env, suite.DropFromEnvironment()),
                                                      files.Actions());
    if (client <= 0) {
        whyNot = std::string(program.name) + " did not start";
        return false;
    }
    ipc::SetChannelDirectory((runtime / "vorla").string());
    const bool ready = WaitFor([&] {
        const auto sent = ipc::SendRequest(program.windowClass, vorla::kRequestReady, nullptr, 200);
        return (sent.status == ipc::SendStatus::Answered && sent.result == vorla::kClientOk) || Ended(client);
    });
    bool sized = false;
    if (ready && client > 0) {
        // A few more turns of the event loop: what the frame posted for after its start is done.
        for (int turn = 0; turn < 3; ++turn) vorla::test::AskProbe(probe.string(), "ping");
        const std::string tree = vorla::test::AskProbe(probe.string(), "tree");
        sized = FrameSize(tree, program.title, width, height);
        memory = vorla::test::MemoryOfProcess(client);
        KeepSmaps(client, program.name, tree);
    }
    // Before a launched client is closed: once it has ended, its pid is gone.
    const bool reached = ready && client > 0 && sized && memory.rss != 0;
    if (launched && client > 0) {
        ipc::SendRequest(program.windowClass, vorla::kRequestClose, nullptr, 200);
        WaitFor([&] { return Ended(client); }, std::chrono::seconds(60));
    }
    ipc::SetChannelDirectory("");
    if (!reached) {
        whyNot = std::string(program.name) + " did not reach its main screen: " + vorla::test::ReadAll(err);
        Stop(client);
        return false;
    }
    Stop(client);
    return true;
}

// A bare window of that size (a main window with a menu bar, or the plain one), painted:
// its memory; false with the reason when not.
bool BareWindow(const std::string& beside, bool menuBar, int width, int height, Memory& memory,
                std::string& whyNot) {
    Suite& suite = Suite::Get();
    const std::string kind = menuBar ? "bare" : "plain";
    const fs::path out = suite.Runtime(kind) / (kind + ".out");
    const fs::path err = suite.Runtime(kind) / (kind + ".err");
    fs::create_directories(out.parent_path());
    vorla::test::ChildOutputFiles files;
    files.Send(1, out.string()).Send(2, err.string());
    std::vector<std::string> arguments = {std::to_string(width), std::to_string(height)};
    if (menuBar)
        arguments.insert(arguments.begin(), "--menu-bar");
    pid_t bare = vorla::test::SpawnChild(VORLA_BARE_WINDOW_PATH, arguments,
                                         vorla::test::EnvironmentWith(suite.DisplayEnvironment(),
                                                                      suite.DropFromEnvironment()),
                                         files.Actions());
    const bool painted = bare > 0 && WaitFor([&] {
        return vorla::test::ReadAll(out).find("ready") != std::string::npos || Ended(bare);
    }) && bare > 0;
    if (painted) {
        memory = vorla::test::MemoryOfProcess(bare);
        KeepSmaps(bare, kind + "-" + beside);
    }
    Stop(bare);
    if (!painted || memory.rss == 0) {
        whyNot = "the bare window did not show: " + vorla::test::ReadAll(err);
        return false;
    }
    return true;
}

void BM_ResidentAtMainScreen(benchmark::State& state, const Program& program) {
    if (!Suite::Get().WhyNot().empty()) {
        state.SkipWithError(Suite::Get().WhyNot().c_str());
        return;
    }
    Memory client, bare, plain;
    for (auto _ : state) {
        int width = 0, height = 0;
        std::string whyNot;
        if (!ProgramAtMainScreen(program, client, width, height, whyNot) ||
            !BareWindow(program.name, true, width, height, bare, whyNot) ||
            !BareWindow(program.name, false, width, height, plain, whyNot)) {
            state.SkipWithError(whyNot.c_str());
            return;
        }
        state.counters["width"] = width;
        state.counters["height"] = height;
    }
    const auto mib = [](long kib) { return static_cast<double>(kib) / 1024.0; };
    state.counters["rss"] = mib(client.rss);
    state.counters["pss"] = mib(client.pss);
    state.counters["private"] = mib(client.privateKiB);
    state.counters["anon"] = mib(client.anon);
    state.counters["bare_rss"] = mib(bare.rss);
    state.counters["bare_pss"] = mib(bare.pss);
    state.counters["plain_rss"] = mib(plain.rss);
    state.counters["times_bare"] = static_cast<double>(client.rss) / static_cast<double>(bare.rss);
    state.counters["times_plain"] = static_cast<double>(client.rss) / static_cast<double>(plain.rss);
}

[[maybe_unused]] const bool kRegistered = [] {
    for (const Program& program : kPrograms)
        benchmark::RegisterBenchmark((std::string("BM_ResidentAtMainScreen/") + program.name).c_str(),
                                     BM_ResidentAtMainScreen, program)
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace
