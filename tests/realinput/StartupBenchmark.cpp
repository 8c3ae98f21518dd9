// The time from exec to each client program's frame on the screen, watched from outside
// as a librarian sees it: the frame viewable and managed by the window manager (openbox),
// beside a bare toolkit main window with a menu bar (vorla-bare-window --menu-bar, nothing
// of the suite) started on the same display in the same run, one after the other, so that
// both meet the same load. Each program is laid out as the tree lays it out and set up as
// the run command sets it up, against one demo server. The windows are watched through an
// X connection of this process (events on the root window and on each new top-level
// window of the started process), so that seeing the frame costs no process of its own.
// Under scripts/real-input.sh (VORLA_REAL_INPUT_DISPLAY, VORLA_REAL_INPUT_WM) it uses the
// stage's display; elsewhere it starts Xvfb and openbox of its own.
//
// Counters, in ms: frame (median of the program's starts), bare (median of the bare
// window's starts beside it), times_bare (their ratio, goal at most 1.3), frame_min and
// frame_max; frame_cpu and bare_cpu the CPU time their threads had had by then; load1 the
// machine's load average over the last minute when the run ended.
// VORLA_STARTUP_STARTS sets the starts of each (10); VORLA_STARTUP_LAUNCHER, a command with
// its arguments split at spaces (perf record -g -o FILE --), starts each program through it
// for a look at where its start goes (the times are then the launcher's too, and the frame
// is known by its title alone); VORLA_STARTUP_ONLY names the one program to start.
#include <benchmark/benchmark.h>
#include <poll.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/ProgramKinds.h"
#include "platform/ipc/ProgramChannel.h"
#include "realinput/BenchmarkSuite.h"
#include "realinput/ProcessCpu.h"

namespace {

using namespace vorla::test::bench;
namespace ipc = vorla::platform::ipc;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double Median(std::vector<double> values) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double LoadAverage() {
    std::ifstream in("/proc/loadavg");
    double load = 0;
    in >> load;
    return load;
}

// An X display with a window manager: the stage's, or an Xvfb and openbox of our own.
class Display {
  public:
    static Display& Get() {
        static Display display;
        return display;
    }
    ~Display() {
        if (connection_ != nullptr)
            xcb_disconnect(connection_);
        Stop(wm_);
        Stop(xvfb_);
    }
    const std::string& WhyNot() const { return whyNot_; }
    const std::string& Name() const { return name_; }

    // Starts `path` with `args` and `env` and returns the time until a top-level window of
    // it whose title starts with `title` is viewable and in the window manager's normal
    // state; `pid` is the started process. Negative when it did not get there.
    double TimeToFrame(const std::string& path, const std::vector<std::string>& args, const std::vector<std::string>& env,
                       const std::vector<std::string>& drop, const std::string& title, pid_t& pid,
                       posix_spawn_file_actions_t* actions, double* cpu = nullptr) {
        Drain();
        std::set<xcb_window_t> watched;
        const auto started = Clock::now();
        pid = vorla::test::SpawnChild(path, args, vorla::test::EnvironmentWith(env, drop), actions);
        if (pid <= 0)
            return -1;
        const auto end = started + std::chrono::seconds(60);
        for (;;) {
            bool look = false;
            while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
                const auto type = event->response_type & 0x7f;
                if (type == XCB_CREATE_NOTIFY) {
                    const auto* created = reinterpret_cast<xcb_create_notify_event_t*>(event);
                    if (created->parent == root_) {
                        const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
                        xcb_change_window_attributes(connection_, created->window, XCB_CW_EVENT_MASK, &mask);
                        watched.insert(created->window);
                    }
                }
                look = look || type == XCB_MAP_NOTIFY || type == XCB_PROPERTY_NOTIFY || type == XCB_REPARENT_NOTIFY ||
                       type == XCB_CREATE_NOTIFY;
                std::free(event);
            }
            xcb_flush(connection_);
            if (look && Shown(watched, pid, title))
                return Seen(started, pid, cpu);
            if (Ended(pid) || Clock::now() > end || xcb_connection_has_error(connection_))
                return -1;
            pollfd fd{xcb_get_file_descriptor(connection_), POLLIN, 0};
            if (::poll(&fd, 1, 20) == 0 && Shown(watched, pid, title))  // a change no event told of
                return Seen(started, pid, cpu);
        }
    }

  private:
    static double Seen(Clock::time_point started, pid_t pid, double* cpu) {
        const double ms = Ms(Clock::now() - started);
        if (cpu != nullptr)
            *cpu = vorla::test::CpuMsOf(pid);
        return ms;
    }

    Display() {
        if (const char* display = std::getenv("VORLA_REAL_INPUT_DISPLAY")) {
            name_ = display;
            const char* wm = std::getenv("VORLA_REAL_INPUT_WM");
            if (wm == nullptr || *wm == '\0') {
                whyNot_ = "the stage's display has no window manager (VORLA_REAL_INPUT_WM)";
                return;
            }
        } else if (!StartOwn()) {
            return;
        }
        connection_ = xcb_connect(name_.c_str(), nullptr);
        if (xcb_connection_has_error(connection_)) {
            whyNot_ = "cannot connect to the X display " + name_;
            return;
        }
        root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
        wmState_ = Atom("WM_STATE");
        pidAtom_ = Atom("_NET_WM_PID");
        netName_ = Atom("_NET_WM_NAME");
        const xcb_atom_t check = Atom("_NET_SUPPORTING_WM_CHECK");
        if (!WaitFor([&] { return !Property(root_, check, XCB_ATOM_WINDOW).empty(); }, std::chrono::seconds(20))) {
            whyNot_ = "no window manager took the display " + name_;
            return;
        }
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(connection_);
    }

    bool StartOwn() {
        const fs::path dir = dir_.path();
        vorla::test::ChildOutputFiles xfiles;
        xfiles.Send(3, (dir / "display").string()).Send(2, (dir / "xvfb.log").string());
        xvfb_ = vorla::test::SpawnChild("/usr/bin/Xvfb",
                                        {"-displayfd", "3", "-screen", "0", "1280x900x24", "-nolisten", "tcp", "-noreset"},
                                        vorla::test::EnvironmentWith({}), xfiles.Actions());
        std::string number;
        if (xvfb_ <= 0 || !WaitFor([&] {
                number = vorla::test::ReadAll(dir / "display");
                return number.find('\n') != std::string::npos || Ended(xvfb_);
            }, std::chrono::seconds(20)) || xvfb_ <= 0) {
            whyNot_ = "Xvfb did not start: " + vorla::test::ReadAll(dir / "xvfb.log");
            return false;
        }
        name_ = ":" + number.substr(0, number.find('\n'));
        vorla::test::ChildOutputFiles wfiles;
        wfiles.Send(1, (dir / "openbox.log").string()).Send(2, (dir / "openbox.log").string());
        wm_ = vorla::test::SpawnChild("/usr/bin/openbox", {"--sm-disable"},
                                      vorla::test::EnvironmentWith({"DISPLAY=" + name_,
                                                                    "XDG_CONFIG_HOME=" + (dir / "wm-config").string(),
                                                                    "XDG_CACHE_HOME=" + (dir / "wm-cache").string(),
                                                                    "XDG_DATA_HOME=" + (dir / "wm-data").string()}),
                                      wfiles.Actions());
        if (wm_ <= 0) {
            whyNot_ = "openbox did not start";
            return false;
        }
        return true;
    }

    xcb_atom_t Atom(const char* name) {
        auto* reply = xcb_intern_atom_reply(
            connection_, xcb_intern_atom(connection_, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
        const xcb_atom_t atom = reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
        std::free(reply);
        return atom;
    }

    std::string Property(xcb_window_t window, xcb_atom_t atom, xcb_atom_t type) {
        return Reply(xcb_get_property(connection_, 0, window, atom, type, 0, 256));
    }
    std::string Reply(xcb_get_property_cookie_t cookie) {
        auto* reply = xcb_get_property_reply(connection_, cookie, nullptr);
        std::string value;
        if (reply != nullptr && reply->type != XCB_ATOM_NONE)
            value.assign(static_cast<const char*>(xcb_get_property_value(reply)),
                         static_cast<size_t>(xcb_get_property_value_length(reply)) * (reply->format / 8));
        std::free(reply);
        return value;
    }

    static uint32_t Card(const std::string& value) {
        uint32_t n = 0;
        if (value.size() >= sizeof n)
            std::memcpy(&n, value.data(), sizeof n);
        return n;
    }

    // One of `windows` is the process's frame: its title, viewable, managed (normal state).
    // The questions of every window go out together, one round trip in all.
    bool Shown(const std::set<xcb_window_t>& windows, pid_t pid, const std::string& title) {
        struct Asked {
            xcb_get_property_cookie_t pid, state, name, netName;
            xcb_get_window_attributes_cookie_t attributes;
        };
        std::vector<Asked> asked;
        for (const xcb_window_t w : windows)
            asked.push_back({xcb_get_property(connection_, 0, w, pidAtom_, XCB_ATOM_CARDINAL, 0, 1),
                             xcb_get_property(connection_, 0, w, wmState_, wmState_, 0, 2),
                             xcb_get_property(connection_, 0, w, XCB_ATOM_WM_NAME, XCB_ATOM_ANY, 0, 256),
                             xcb_get_property(connection_, 0, w, netName_, XCB_ATOM_ANY, 0, 256),
                             xcb_get_window_attributes(connection_, w)});
        bool shown = false;
        for (const Asked& a : asked) {
            // (A launcher's program is a process of its own: its window is known by its title.)
            const bool mine = Card(Reply(a.pid)) == static_cast<uint32_t>(pid) || std::getenv("VORLA_STARTUP_LAUNCHER");
            const bool normal = Card(Reply(a.state)) == XCB_ICCCM_WM_STATE_NORMAL;
            const std::string name = Reply(a.name), netName = Reply(a.netName);
            auto* attributes = xcb_get_window_attributes_reply(connection_, a.attributes, nullptr);
            const bool viewable = attributes != nullptr && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
            std::free(attributes);
            const bool titled = name.rfind(title, 0) == 0 || netName.rfind(title, 0) == 0;
            shown = shown || (mine && normal && viewable && titled);
        }
        return shown;
    }

    void Drain() {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) std::free(event);
    }

    static constexpr uint32_t XCB_ICCCM_WM_STATE_NORMAL = 1;
    vorla::test::TempDir dir_;
    pid_t xvfb_ = -1, wm_ = -1;
    std::string name_, whyNot_;
    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = 0;
    xcb_atom_t wmState_ = 0, pidAtom_ = 0, netName_ = 0;
};

int Starts() {
    const char* starts = std::getenv("VORLA_STARTUP_STARTS");
    const int n = starts != nullptr ? std::atoi(starts) : 0;
    return n > 0 ? n : 10;
}

// One start of the program to its frame on the screen; it is then let finish its start
// (it answers "ready" with yes) and ended. Negative with the reason when it did not show.
double ProgramStart(const Program& program, std::string& whyNot, double* cpu = nullptr) {
    Suite& suite = Suite::Get();
    const fs::path runtime = suite.Runtime(program.name);
    const fs::path err = runtime / "client.err";
    vorla::test::ChildOutputFiles files;
    files.Send(2, err.string());
    pid_t client = -1;
    std::vector<std::string> command;
    if (const char* launcher = std::getenv("VORLA_STARTUP_LAUNCHER")) {
        std::istringstream words(launcher);
        for (std::string word; words >> word;) command.push_back(word);
    }
    command.push_back((suite.Root(program.name) / program.name / "bin" / program.name).string());
    const std::string path = command.front();
    command.erase(command.begin());
    const double ms = Display::Get().TimeToFrame(
        path, command,
        {"DISPLAY=" + Display::Get().Name(), "XDG_RUNTIME_DIR=" + runtime.string(),
         "XDG_CONFIG_HOME=" + suite.Config(program.name).string()},
        {"QT_QPA_PLATFORM"}, program.title, client, files.Actions(), cpu);
    if (ms >= 0) {
        ipc::SetChannelDirectory((runtime / "vorla").string());
        WaitFor([&] {
            const auto sent = ipc::SendRequest(program.windowClass, vorla::kRequestReady, nullptr, 200);
            return (sent.status == ipc::SendStatus::Answered && sent.result == vorla::kClientOk) || Ended(client);
        });
        ipc::SetChannelDirectory("");
    } else {
        whyNot = std::string(program.name) + " did not show its frame: " + vorla::test::ReadAll(err);
    }
    Stop(client);
    return ms;
}

double BareStart(std::string& whyNot, double* cpu = nullptr) {
    const fs::path err = Suite::Get().Runtime("bare") / "bare-start.err";
    fs::create_directories(err.parent_path());
    vorla::test::ChildOutputFiles files;
    files.Send(1, "/dev/null").Send(2, err.string());
    pid_t bare = -1;
    const double ms = Display::Get().TimeToFrame(VORLA_BARE_WINDOW_PATH, {"--menu-bar"},
                                                 {"DISPLAY=" + Display::Get().Name()}, {"QT_QPA_PLATFORM"},
                                                 "Bare window", bare, files.Actions(), cpu);
    if (ms < 0)
        whyNot = "the bare window did not show: " + vorla::test::ReadAll(err);
    Stop(bare);
    return ms;
}

void BM_StartToFrame(benchmark::State& state, const Program& program) {
    const char* only = std::getenv("VORLA_STARTUP_ONLY");
    if (only != nullptr && *only != '\0' && program.name != std::string(only)) {
        state.SkipWithError("not the program VORLA_STARTUP_ONLY names");
        return;
    }
    for (const std::string& why : {Display::Get().WhyNot(), Suite::Get().WhyNot()})
        if (!why.empty()) {
            state.SkipWithError(why.c_str());
            return;
        }
    std::vector<double> frame, bare, frameCpu, bareCpu;
    std::string whyNot;
    // A first start of each, not counted: the files they read are in the page cache.
    if (ProgramStart(program, whyNot) < 0 || BareStart(whyNot) < 0) {
        state.SkipWithError(whyNot.c_str());
        return;
    }
    for (auto _ : state) {
        for (int start = 0; start < Starts(); ++start) {
            double fc = 0, bc = 0;
            const double b = BareStart(whyNot, &bc);
            const double f = b < 0 ? -1 : ProgramStart(program, whyNot, &fc);
            if (f < 0) {
                state.SkipWithError(whyNot.c_str());
                return;
            }
            bare.push_back(b);
            frame.push_back(f);
            bareCpu.push_back(bc);
            frameCpu.push_back(fc);
        }
    }
    state.counters["frame"] = Median(frame);
    state.counters["bare"] = Median(bare);
    state.counters["times_bare"] = Median(frame) / Median(bare);
    state.counters["frame_min"] = *std::min_element(frame.begin(), frame.end());
    state.counters["frame_max"] = *std::max_element(frame.begin(), frame.end());
    state.counters["frame_cpu"] = Median(frameCpu);
    state.counters["bare_cpu"] = Median(bareCpu);
    state.counters["load1"] = LoadAverage();
}

[[maybe_unused]] const bool kRegistered = [] {
    for (const Program& program : kPrograms)
        benchmark::RegisterBenchmark((std::string("BM_StartToFrame/") + program.name).c_str(), BM_StartToFrame,
                                     program)
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace
