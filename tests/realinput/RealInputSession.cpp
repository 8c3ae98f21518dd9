/*
 * Runs a demo server and the client program as child processes on an X display and works the
 * client with xdotool's keys and clicks. What the client shows is read back through a probe inside
 * it: Query asks, ParseProbeTree turns the answer into nodes, and the finders look up controls in
 * that list. Nothing is signalled to the test, so each step polls through WaitUntil or
 * WaitViewable until the screen has caught up. SetUp starts the server before it writes the
 * client's settings, because these name the server's port, and StartClient needs both. client_ and
 * server_ hold the children's process ids, and a value of 0 or less means there is no child to
 * ask, signal or reap. Under a window manager a WindowWatch also logs X events, which StoryOf
 * counts for one window.
 */
#include "realinput/RealInputSession.h"

#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>
#include <utility>

#include "core/ProgramKinds.h"
#include "core/SessionValues.h"
#include "platform/fs/Files.h"
#include "platform/ipc/ProgramChannel.h"
#include "realinput/ProcessCpu.h"
#include "realinput/ProgramLayout.h"
#include "support/ChildProcess.h"
#include "support/FileBytes.h"
#include "support/LaidOutTree.h"
#include "support/ProbeQuery.h"
#include "tools/demo/DemoSetup.h"

namespace vorla::test {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// Undoes the probe's escapes: a backslash with n or r is a line break or carriage return, and
// before another character it stands for that character. Pairs are taken from the left, so the
// five characters a\\nb become a\nb, with a real backslash and an n, not a line break. A lone
// backslash at the very end is kept.
std::string Unescaped(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size()) {
            ++i;
            out += text[i] == 'n' ? '\n' : text[i] == 'r' ? '\r' : text[i];
        } else {
            out += text[i];
        }
    }
    return out;
}

// The sizes are compared first: with a text shorter than the ending, the unsigned subtraction
// would wrap round and compare would throw.
bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}


// A title as an xdotool search pattern (an extended regular expression).
std::string TitlePattern(const std::string& title, bool exact) {
    // The title is anchored at its start and its special characters are escaped, so "Print
    // history..." becomes ^Print history\.\.\. and the dots match only dots. Without `exact` a
    // longer title with the same beginning matches too, as when a frame adds something to its
    // name.
    std::string pattern = "^";
    for (char c : title) {
        if (std::strchr(".^$*+?()[]{}|\\", c) != nullptr)
            pattern += '\\';
        pattern += c;
    }
    return exact ? pattern + "$" : pattern;
}

// The title of the message box on show (empty when none).
std::string BoxTitle(const std::vector<ProbeNode>& tree) {
    // The same test as in BoxText, so that title and text come from the same box, the first one in
    // the tree.
    for (const ProbeNode& n : tree)
        if (n.visible && n.depth == 0 && n.cls == "toolkit" && n.type.find("MessageBox") != std::string::npos)
            return n.text;
    return {};
}

// Reads xdotool's answers, one decimal window id on a line. A line that does not start with a
// digit is passed over, since std::stoul would throw on it.
std::vector<unsigned long> WindowIds(const std::string& text) {
    std::vector<unsigned long> ids;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line))
        if (!line.empty() && std::isdigit(static_cast<unsigned char>(line[0])))
            ids.push_back(std::stoul(line));
    return ids;
}

// The hexadecimal window after `key` ("window 0x...") at or after `from`; 0 when none.
unsigned long WindowAfter(const std::string& block, const std::string& key, std::size_t from = 0) {
    // The 3 steps over the blank and the "0x". For "window 0x1e00007," the number starts 6 + 3
    // characters after the match, and std::stoul stops by itself at the comma.
    const std::size_t at = block.find(key + " 0x", from);
    return at == std::string::npos ? 0 : std::stoul(block.substr(at + key.size() + 3), nullptr, 16);
}

// The property the watch sets on the root window. Its name turning up in xev's log shows that xev
// is listening and how far the log has got.
constexpr const char* kWatchMark = "_VORLA_WATCH";

}  // namespace

// Counts what befell one window. A reparent to a parent other than the root is the window manager
// taking it into a frame, and a reparent to the root is letting it go. Of the unmaps only
// synthetic ones count: a program that withdraws a window sends such an event to the root, while a
// plain unmap also comes when a mapped window is merely reparented.
WindowStory StoryOf(const std::string& xevLog, unsigned long window) {
    // Each event is a block of lines: "<Kind> event, serial N, synthetic YES|NO, window
    // <root>," then "event <root>, window <subject>, ..." (and "parent <p>" for a reparent).
    WindowStory story;
    std::size_t start = 0;
    while (start < xevLog.size()) {
        // The last block may have no blank line after it and then runs to the end of the log.
        // `start` lands past the end and the loop stops.
        std::size_t end = xevLog.find("\n\n", start);
        if (end == std::string::npos)
            end = xevLog.size();
        const std::string block = xevLog.substr(start, end - start);
        start = end + 2;
        // Property events, the watch's own marks among them, have no "event 0x" part and drop out
        // here.
        const std::size_t event = block.find("event 0x");
        if (event == std::string::npos)
            continue;
        // The first window in a block is the root that reported the event. The subject has to be
        // looked for from "event" onwards, or the root would be taken for it.
        const unsigned long root = WindowAfter(block, "window");
        if (WindowAfter(block, "window", event) != window)
            continue;
        if (block.find("ReparentNotify event") != std::string::npos) {
            if (WindowAfter(block, "parent", event) == root)
                ++story.released;
            else
                ++story.managed;
        } else if (block.find("UnmapNotify event") != std::string::npos &&
                   block.find("synthetic YES") != std::string::npos) {
            ++story.withdrawn;
        }
    }
    return story;
}

WindowWatch::WindowWatch(const std::string& display, std::filesystem::path log)
    : display_(display), log_(std::move(log)) {
    ChildOutputFiles files;
    files.Send(1, log_.string()).Send(2, "/dev/null");
    // Line by line, so the log keeps up with the events.
    pid_ = SpawnChild("stdbuf", {"-oL", "xev", "-display", display_, "-root", "-event", "substructure", "-event",
                                 "property"},
                      EnvironmentWith({}), files.Actions());
    if (pid_ <= 0)
        return;
    // xev says nothing when it starts: a property set on the root window comes back
    // once it listens.
    const auto end = Clock::now() + std::chrono::seconds(10);
    // The property is set again in each round, because one set before xev has selected its events
    // is never reported. After ten seconds started_ stays false and SetUp fails on it.
    while (!started_ && Clock::now() < end) {
        ChildOutputFiles quiet;
        quiet.Send(1, "/dev/null").Send(2, "/dev/null");
        const pid_t mark = SpawnChild("xprop", {"-display", display_, "-root", "-f", kWatchMark, "8s", "-set",
                                                kWatchMark, "watch"},
                                      EnvironmentWith({}), quiet.Actions());
        if (mark > 0)
            ::waitpid(mark, nullptr, 0);
        started_ = ReadAll(log_).find(kWatchMark) != std::string::npos;
        if (!started_)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

// Brings the log up to date. The X server delivers events to xev in order, so once a new mark is
// in the log, what happened before it is there too. False when xprop cannot be started or the mark
// does not show within ten seconds.
bool WindowWatch::Mark() {
    // Earlier marks stay in the log, so finding the name proves nothing; the number of times it
    // occurs has to grow.
    auto count = [&] {
        const std::string log = ReadAll(log_);
        std::size_t n = 0;
        for (std::size_t at = log.find(kWatchMark); at != std::string::npos; at = log.find(kWatchMark, at + 1)) ++n;
        return n;
    };
    const std::size_t before = count();
    ChildOutputFiles quiet;
    quiet.Send(1, "/dev/null").Send(2, "/dev/null");
    const pid_t mark = SpawnChild("xprop", {"-display", display_, "-root", "-f", kWatchMark, "8s", "-set", kWatchMark,
                                            "mark " + std::to_string(++marks_)},
                                  EnvironmentWith({}), quiet.Actions());
    if (mark <= 0)
        return false;
    ::waitpid(mark, nullptr, 0);
    const auto end = Clock::now() + std::chrono::seconds(10);
    while (count() <= before) {
        if (Clock::now() >= end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

WindowWatch::~WindowWatch() {
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
    }
}

// Sets the point from which Of counts. The mark comes before the size is taken: otherwise events
// already made but not yet written would land behind from_ and be counted for the next client.
void WindowWatch::Forget() {
    EXPECT_TRUE(Mark()) << "xev did not report the mark on the root window";
    from_ = ReadAll(log_).size();
}

// The mark makes sure that events up to this call are in the log before it is read, so a count of
// 0 means that nothing happened, not that xev was slow.
WindowStory WindowWatch::Of(unsigned long window) {
    EXPECT_TRUE(Mark()) << "xev did not report the mark on the root window";
    return StoryOf(ReadAll(log_).substr(from_), window);
}

// Reads the probe's answer line by line. A "W" line is a window with its depth, handle, type,
// class, id, three flags and rectangle; an "I" line is an item of the window read just before it.
// The text follows the first " |" and is split off first, so blanks or bars in it cannot disturb
// the fields. Nodes stay in the order of the answer, each parent before its children, which
// BarEdit, BoxText and ControlOf rely on.
std::vector<ProbeNode> ParseProbeTree(const std::string& answer) {
    std::vector<ProbeNode> nodes;
    std::vector<long> stack;
    std::istringstream in(answer);
    std::string line;
    while (std::getline(in, line)) {
        const auto bar = line.find(" |");
        if (bar == std::string::npos)
            continue;
        std::istringstream head(line.substr(0, bar));
        const std::string text = Unescaped(line.substr(bar + 2));
        std::string kind;
        head >> kind;
        if (kind == "W") {
            ProbeNode n;
            int v = 0, e = 0, f = 0;
            head >> n.depth >> n.handle >> n.type >> n.cls >> n.id >> v >> e >> f >> n.x >> n.y >> n.width >> n.height;
            if (!head || n.depth < 0)
                continue;
            n.visible = v != 0;
            n.enabled = e != 0;
            n.focus = f != 0;
            n.text = text;
            // The stack holds the handles from the top window down to the last node. Cutting it to
            // the new depth leaves the ancestors: with depths 0, 1, 2, 1 the fourth node cuts it
            // to one entry, and its parent is the first node, not the second or third.
            stack.resize(std::min(stack.size(), static_cast<std::size_t>(n.depth)));
            n.parent = n.depth > 0 && !stack.empty() ? stack.back() : 0;
            stack.push_back(n.handle);
            nodes.push_back(std::move(n));
        } else if (kind == "I" && !nodes.empty()) {
            // The item's depth is read to get past it and then dropped; the item belongs to the
            // last node anyway.
            ProbeItem item;
            int depth = 0, s = 0;
            head >> depth >> item.index >> s >> item.x >> item.y >> item.width >> item.height;
            item.selected = s != 0;
            item.text = text;
            nodes.back().items.push_back(std::move(item));
        }
    }
    return nodes;
}

RealInputSession::RealInputSession(std::string program, std::string title)
    : program_(std::move(program)), title_(std::move(title)) {}

void RealInputSession::SetUp() {
    if (std::getenv("VORLA_REAL_INPUT_DISPLAY") == nullptr)
        GTEST_SKIP() << "real input runs under scripts/real-input.sh (Xvfb and xdotool)";
    display_ = std::getenv("VORLA_REAL_INPUT_DISPLAY");
    if (const char* shots = std::getenv("VORLA_REAL_INPUT_SHOTS"))
        shots_ = shots;
    root_ = dir_.path() / "root";
    for (const std::string& program : {std::string("vorlacom"), program_}) LayOutProgram(root_, program);
    runtime_ = dir_.path() / "run";
    MakeRuntimeFolder(runtime_);
    config_ = dir_.path() / "config";
    probe_ = runtime_ / "probe";
    // The watch must listen before a client starts, or the frame's first reparent would be missed.
    // Without a window manager there is nobody to take or release a window, so watch_ stays null.
    if (UnderWindowManager()) {
        watch_ = std::make_unique<WindowWatch>(display_, dir_.path() / "xev.log");
        ASSERT_TRUE(watch_->Started()) << "xev does not watch the root window";
    }
    // With port 0 StartServer takes over the port that the server reports, and the settings below
    // are written with it.
    StartServer(0);
    // A failed ASSERT in StartServer leaves only StartServer, so SetUp has to look for it before
    // going on.
    if (HasFatalFailure())
        return;
    // This folder is a setting of the test process itself. It points into config_, which the
    // client later gets as XDG_CONFIG_HOME, and it is set back before the result is asserted, so a
    // failed write does not leave it behind.
    vorla::platform::SetWindowsDirectory((config_ / "vorla").string());
    vorla::demo::DemoSetupOptions options;
    options.program = program_;
    options.root = root_.string();
    options.profileDirectory = (dir_.path() / "profile").string();
    options.port = port_;
    std::string whyNot;
    const bool written = vorla::demo::WriteDemoSettings(options, whyNot);
    vorla::platform::SetWindowsDirectory("");
    ASSERT_TRUE(written) << whyNot;
}

// Runs after a skipped or failed SetUp as well. The two Stop calls then find no process id above 0
// and do nothing.
void RealInputSession::TearDown() {
    StopClient();
    StopServer();
    // What the test's clients and the server's answers cost, for comparing a road on the
    // sample library with the same road on a large one (VORLA_REAL_INPUT_LIBRARY).
    std::printf("[ client   ] CPU %.0f ms, server CPU %.0f ms\n", clientCpuMs_, serverCpuMs_);
    // The copy of a large library is the test's own cost, not the programs' (a desk never pays it).
    if (libraryCopyMs_ > 0)
        std::printf("[ library  ] copied in %.0f ms\n", libraryCopyMs_);
    RecordProperty("client_cpu_ms", std::to_string(static_cast<long>(clientCpuMs_)));
    RecordProperty("server_cpu_ms", std::to_string(static_cast<long>(serverCpuMs_)));
    vorla::platform::ipc::SetChannelDirectory("");
    SetProfileDirectory("");
    SetProfileName("");
    SetInstallRoot("");
}

// Starts the server and waits until it has reported its port. The first start passes 0 and keeps
// the port in port_. A later start within the test must come up on that same port, because the
// client's settings already name it, hence the last check.
void RealInputSession::StartServer(int port) {
    // A library of the tester's own (tools/demo/large_library.py) instead of the sample:
    // copied to the test's place before the server first opens it.
    if (const char* library = std::getenv("VORLA_REAL_INPUT_LIBRARY");
        library != nullptr && *library != '\0' && !fs::exists(Database())) {
        // Copied only while the test has no database yet, so a restart of the server keeps what
        // the test has changed. The error code lets the failure be reported with the library's
        // name instead of an exception.
        std::error_code ec;
        const auto copying = std::chrono::steady_clock::now();
        fs::copy_file(library, Database(), ec);
        libraryCopyMs_ += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - copying).count();
        ASSERT_FALSE(ec) << "cannot copy the library " << library << ": " << ec.message();
    }
    const fs::path out = dir_.path() / "server.out";
    const fs::path err = dir_.path() / "server.err";
    ChildOutputFiles files;
    // Standard error is appended to, so the messages from before a restart are still there when a
    // later step fails.
    files.Send(1, out.string()).Send(2, err.string(), /*append=*/true);
    server_ = SpawnChild(VORLA_DEMO_SERVER_PATH,
                         {"--db", Database().string(), "--port", std::to_string(port), "--compression", "3",
                          "--encryption", "0"},
                         EnvironmentWith({}), files.Actions());
    ASSERT_GT(server_, 0);
    int listening = 0;
    // The result of the wait is not needed: `listening` is still 0 when the time ran out, and the
    // check below reports that with the server's messages.
    WaitUntil([&] {
        listening = ListeningPort(ReadAll(out));
        return listening != 0;
    });
    ASSERT_NE(listening, 0) << ReadAll(err);
    if (port_ == 0)
        port_ = listening;
    ASSERT_EQ(listening, port_);
}

void RealInputSession::StopServer() {
    if (server_ > 0) {
        // The CPU time is read while the process still exists; once it has been waited for, its
        // /proc entry is gone and the figure would be 0. Restarts add up.
        serverCpuMs_ += CpuMsOf(server_);
        ::kill(server_, SIGTERM);
        ::waitpid(server_, nullptr, 0);
        server_ = -1;
    }
}

// Returns with the client's frame on the screen, its start-up finished and the keyboard in it. The
// steps build on one another: a viewable window, a probe that answers, a yes to "ready", then the
// focus. The checks are fatal but leave only this method, so a caller that must not go on has to
// test HasFatalFailure.
void RealInputSession::StartClient() {
    clientErr_ = dir_.path() / "client.err";
    ChildOutputFiles files;
    files.Send(2, clientErr_.string());
    // Events of a client run earlier in the same test are left out of this client's story.
    if (watch_)
        watch_->Forget();
    const auto started = Clock::now();
    client_ = SpawnChild((root_ / program_ / "bin" / program_).string(), {},
                         EnvironmentWith({"XDG_RUNTIME_DIR=" + runtime_.string(), "XDG_CONFIG_HOME=" + config_.string(),
                                          "DISPLAY=" + display_, "VORLA_TEST_PROBE=" + probe_.string()},
                                         {"QT_QPA_PLATFORM"}),
                         files.Actions());
    ASSERT_GT(client_, 0);
    // The frame shows on the screen: viewable, and under a window manager managed by it.
    // A frame the window manager let go never comes back by itself: the test fails here.
    frameWindow_ = WaitViewable(title_);
    // Taken straight after the wait, before further queries can add to it. It includes starting
    // the process and, after a failed wait, is simply the time waited.
    frameViewableAfter_ = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - started);
    ASSERT_NE(frameWindow_, 0u) << "the frame titled " << title_ << " did not become viewable\n"
                                << Query("tree") << ReadAll(clientErr_);
    ASSERT_TRUE(WaitUntil([&] { return Query("ping") == "ok\n"; })) << ReadAll(clientErr_);
    // The probe answers from the first turn of the event loop; the frame takes input once
    // its start-up is through, when it answers another program's "ready" with yes.
    std::string windowClass;
    // The class of the frame is found by its title, the visible top window whose text begins with
    // title_. The class is the address to which the "ready" request goes.
    ASSERT_TRUE(WaitUntil([&] {
        for (const Node& n : Tree())
            if (n.depth == 0 && n.visible && n.text.rfind(title_, 0) == 0)
                windowClass = n.cls;
        return !windowClass.empty();
    })) << Query("tree");
    namespace ipc = vorla::platform::ipc;
    // The channel is looked for in the runtime folder that the client was given as
    // XDG_RUNTIME_DIR, so the request reaches this test's client and not one of a test running
    // beside it.
    ipc::SetChannelDirectory((runtime_ / "vorla").string());
    // (A start-up that asks the server for its library and unit takes long on a machine
    // loaded by the walks side by side: the wait ends as soon as the frame says yes.)
    ipc::SendResult last;
    // `last` is declared outside the wait so that the failure message can tell a client that never
    // answered from one that answered no.
    ASSERT_TRUE(WaitUntil(
        [&] {
            last = ipc::SendRequest(windowClass, vorla::kRequestReady, nullptr, 200);
            return last.status == ipc::SendStatus::Answered && last.result == vorla::kClientOk;
        },
        std::chrono::seconds(60)))
        << windowClass << ": the last answer to \"ready\" was status " << static_cast<int>(last.status)
        << ", result " << last.result << "; busy " << Query("busy") << Query("tree") << ReadAll(clientErr_);
    if (watch_) {
        // Through the start the window manager took the frame once, and it was never
        // withdrawn or let go on the way.
        const WindowStory story = watch_->Of(frameWindow_);
        EXPECT_EQ(story.managed, 1) << "frame window " << frameWindow_;
        EXPECT_EQ(story.withdrawn, 0) << "frame window " << frameWindow_;
        EXPECT_EQ(story.released, 0) << "frame window " << frameWindow_;
    }
    GiveKeyboard();
}

// Ends the client if there is one. Its CPU time is read before the signal, for the same reason as
// the server's, and several clients in one test add up. After a client that was already found
// ended, client_ is -1 and nothing is signalled.
void RealInputSession::StopClient() {
    if (client_ > 0) {
        clientCpuMs_ += CpuMsOf(client_);
        ::kill(client_, SIGTERM);
        ::waitpid(client_, nullptr, 0);
        client_ = -1;
    }
}

void RealInputSession::GiveKeyboard(const std::string& title) {
    // The window may not be mapped yet when the probe first answers: searched again until
    // it is, never waited for without an end.
    const std::string wanted = title.empty() ? title_ : title;
    const unsigned long window = WaitViewable(wanted);
    ASSERT_NE(window, 0u) << "no viewable window titled " << wanted << "\n" << Query("tree");
    if (UnderWindowManager()) {
        // The window manager hands the keyboard to a new window and back to the frame
        // when a dialog closes, as on any desktop; the program's window must take it.
        std::string active;
        // The active window may be any viewable window of the client whose title begins with
        // `wanted`. An empty answer from xdotool means that no window is active yet, and the wait
        // goes on.
        const bool taken = WaitUntil([&] {
            active = Output({"xdotool", "getactivewindow"});
            const auto ids = WindowIds(active);
            const auto mine = ViewableWindows(wanted);
            return !ids.empty() && std::find(mine.begin(), mine.end(), ids.front()) != mine.end();
        });
        ASSERT_TRUE(taken) << "the window titled " << wanted << " did not take the keyboard (active: " << active
                           << ")\n" << Query("tree");
    } else {
        // With no window manager nobody hands out the focus, so xdotool sets it and, with --sync,
        // waits until the window has it.
        ASSERT_EQ(Run({"xdotool", "windowfocus", "--sync", std::to_string(window)}), 0);
    }
    // The program has taken the keyboard when one of its windows holds the focus.
    ASSERT_TRUE(WaitUntil([&] { return Focused() != "none"; })) << Query("tree");
}

// A variable that is set but empty counts as no window manager.
bool RealInputSession::UnderWindowManager() {
    const char* wm = std::getenv("VORLA_REAL_INPUT_WM");
    return wm != nullptr && *wm != '\0';
}

std::vector<unsigned long> RealInputSession::ViewableWindows(const std::string& title, bool exact) const {
    if (client_ <= 0)
        return {};
    // --all demands that process, visibility and title hold together. xdotool otherwise accepts a
    // window that meets any one of them, and a window of another program with the same title would
    // be found.
    return WindowIds(Output({"xdotool", "search", "--all", "--onlyvisible", "--pid", std::to_string(client_),
                             "--name", TitlePattern(title, exact)}));
}

// Waits for a viewable window with that title and returns its id, or 0 when the time is up, `gone`
// says yes or the client has ended. The search comes first in each round, so a window already on
// show is found even with no time to wait, and one that appears just as `gone` turns true still
// counts.
unsigned long RealInputSession::WaitViewable(const std::string& title, bool exact,
                                             std::chrono::milliseconds timeout, const std::function<bool()>& gone) {
    const auto end = Clock::now() + timeout;
    for (;;) {
        for (unsigned long window : ViewableWindows(title, exact)) {
            if (!UnderWindowManager())
                return window;
            // Managed: the window manager has put the window in its normal state.
            if (Output({"xprop", "-id", std::to_string(window), "WM_STATE"}).find("window state: Normal") !=
                std::string::npos)
                return window;
        }
        // A program that ended shows nothing any more.
        if (client_ <= 0 || ::waitpid(client_, nullptr, WNOHANG) == client_) {
            // waitpid has reaped the child here, so its number may go to another process. With -1
            // neither StopClient nor a later search uses it again.
            client_ = -1;
            return 0;
        }
        if (Clock::now() >= end || (gone && gone()))
            return 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// Return presses the box's default button. The frame must have the keyboard back before the click,
// or the field would be clicked while the focus is still on its way.
void RealInputSession::CloseBox(const std::string& bar) {
    Key("Return");
    ASSERT_TRUE(WaitUntil([&] { return BoxText(Tree()).empty(); }));
    GiveKeyboard();
    // BarEdit returns a pointer into the list it is given, so the tree is kept in a variable for
    // as long as `edit` is used.
    const auto tree = Tree();
    const Node* edit = BarEdit(tree, bar);
    ASSERT_NE(edit, nullptr);
    Click(*edit);
}

// Settled means that the client reports nothing pending and that two idle readings of the tree are
// the same text. The first idle reading usually just fills `last`, so this takes at least two
// rounds. A click aimed by the tree would miss a control that is still being laid out.
bool RealInputSession::WaitSettled() const {
    std::string last;
    return WaitUntil([&] {
        if (Query("busy") != "0\n")
            return false;
        const std::string now = Query("tree");
        const bool same = now == last;
        last = now;
        return same;
    });
}

// Asks every 25 ms, and once more after the time is up, so a condition that came true during the
// last sleep still counts. `done` is called many times and may store what it found; it is not
// interrupted when it takes long.
bool RealInputSession::WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    const auto end = Clock::now() + timeout;
    while (Clock::now() < end) {
        if (done())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    return done();
}

// Clicks again when a click had no effect. `done` is asked before each click, so one that worked
// late is not followed by another that might undo it. `target` is asked anew each time, since the
// control may have moved, and returns nothing when there is nothing to click. After four tries of
// five seconds there is one more wait without a click.
bool RealInputSession::ClickUntil(const std::function<std::optional<Node>()>& target,
                                  const std::function<bool()>& done) {
    for (int attempt = 0; attempt < 4 && !done(); ++attempt) {
        if (const std::optional<Node> node = target())
            Click(*node);
        if (WaitUntil(done, std::chrono::seconds(5)))
            return true;
    }
    return WaitUntil(done);
}

std::string RealInputSession::Query(const std::string& request) const { return AskProbe(probe_.string(), request); }

// The first node with the focus as "type id |text", or "none", which GiveKeyboard and
// ChooseBarIndex compare with.
std::string RealInputSession::Focused() const {
    for (const Node& n : Tree())
        if (n.focus)
            return n.type + " " + std::to_string(n.id) + " |" + n.text;
    return "none";
}

// Runs a command to its end and returns its exit code. -1 means that it could not be started or
// was ended by a signal. `args` must hold at least the program's name.
int RealInputSession::Run(std::vector<std::string> args) {
    const std::string program = args.front();
    args.erase(args.begin());
    // xdotool's search prints the windows it found: not for the test's output.
    ChildOutputFiles files;
    files.Send(1, "/dev/null");
    const pid_t pid = SpawnChild(program, args, EnvironmentWith({}), files.Actions());
    if (pid <= 0)
        return -1;
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// What a command printed, empty when it could not be started. The exit code is not looked at,
// since a search that finds nothing shows as an empty text. Each call writes to the same file, so
// two must not run at once.
std::string RealInputSession::Output(std::vector<std::string> args) const {
    const std::string program = args.front();
    args.erase(args.begin());
    const fs::path out = dir_.path() / "output";
    ChildOutputFiles files;
    files.Send(1, out.string()).Send(2, "/dev/null");
    const pid_t pid = SpawnChild(program, args, EnvironmentWith({"DISPLAY=" + display_}), files.Actions());
    if (pid <= 0)
        return {};
    ::waitpid(pid, nullptr, 0);
    return ReadAll(out);
}

// Each line break is sent as a Return key and the text between as typing. For "7\n" the first
// round types 7 and presses Return; the second starts at 2, the end of the text, types nothing and
// stops.
void RealInputSession::Type(const std::string& text) {
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        if (end > start)
            Run({"xdotool", "type", "--delay", "20", text.substr(start, end - start)});
        if (end == text.size())
            break;
        Run({"xdotool", "key", "Return"});
        start = end + 1;
    }
}

void RealInputSession::Key(const std::string& key) {
    Run({"xdotool", "key", "--delay", "20", key});
}

void RealInputSession::ClickAt(int x, int y) {
    // A synchronised move to where the pointer already is waits for a motion that never
    // comes (some fifteen seconds under the window manager): then the click alone.
    if (PointerAt(x, y))
        Run({"xdotool", "click", "1"});
    else
        Run({"xdotool", "mousemove", "--sync", std::to_string(x), std::to_string(y), "click", "1"});
}

bool RealInputSession::PointerAt(int x, int y) {
    FILE* pipe = ::popen("xdotool getmouselocation --shell 2>/dev/null", "r");
    if (pipe == nullptr)
        return false;
    std::string text;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) text += buffer;
    ::pclose(pipe);
    // The line break belongs to the search, or a pointer at X=120 would pass for one at X=12. When
    // xdotool gives no answer the result is false and the caller moves the pointer.
    return text.find("X=" + std::to_string(x) + "\n") != std::string::npos &&
           text.find("Y=" + std::to_string(y) + "\n") != std::string::npos;
}

// Both clicks go into one xdotool command, so the gap between them is its 80 ms and not the time
// it takes to start another process.
void RealInputSession::DoubleClick(const Item& item) {
    const int x = item.x + item.width / 2, y = item.y + item.height / 2;
    if (PointerAt(x, y))
        Run({"xdotool", "click", "--repeat", "2", "--delay", "80", "1"});
    else
        Run({"xdotool", "mousemove", "--sync", std::to_string(x), std::to_string(y), "click", "--repeat", "2",
             "--delay", "80", "1"});
}

// Types are matched by their ending, so a namespace in front does not matter, and a negative id
// accepts any id. The nodes are copies, so Find may be given a tree that lives only for the call.
std::vector<ProbeNode> RealInputSession::Find(const std::vector<Node>& tree, const std::string& type, int id) {
    std::vector<Node> found;
    for (const Node& n : tree)
        if (n.visible && EndsWith(n.type, type) && (id < 0 || n.id == id))
            found.push_back(n);
    return found;
}

// Finds the first field of `editType` below a bar. The bar's type must be `bar` itself or end in
// "::" and `bar`, so a longer class name with the same ending is not taken. The result points into
// `tree` and lives no longer than it.
const ProbeNode* RealInputSession::BarEdit(const std::vector<Node>& tree, const std::string& bar,
                                           const std::string& editType) {
    for (std::size_t i = 0; i < tree.size(); ++i) {
        if (!EndsWith(tree[i].type, "::" + bar) && tree[i].type != bar)
            continue;
        // Parents come before their children, so the nodes below the bar are those that follow it
        // with a greater depth. The first one at the bar's depth or above ends the search.
        for (std::size_t j = i + 1; j < tree.size() && tree[j].depth > tree[i].depth; ++j)
            if (tree[j].type == editType)
                return &tree[j];
    }
    return nullptr;
}

void RealInputSession::ChooseBarIndex(const std::string& bar, const std::string& text) {
    // Looks the field up afresh on each call and returns a copy, because the tree it comes from is
    // gone when the lambda returns.
    const auto combo = [&]() -> std::optional<Node> {
        const auto tree = Tree();
        const Node* c = BarEdit(tree, bar, "AExpand_Combo");
        return c != nullptr ? std::optional<Node>(*c) : std::nullopt;
    };
    ASSERT_TRUE(WaitUntil([&] { return combo().has_value() && combo()->enabled; })) << Query("tree");
    Click(*combo());
    ASSERT_TRUE(WaitUntil([&] { return Focused() == "none" || combo()->focus; })) << Focused();
    Key("Escape");
    ASSERT_TRUE(WaitUntil([&] { return combo()->focus; })) << Focused();
    // Nothing tells where the wanted entry lies, so up to twelve steps Down are tried and then up
    // to twelve Up. The text is compared before each key: once Down has reached the entry, the Up
    // round presses nothing.
    for (const char* key : {"Down", "Up"})
        for (int step = 0; step < 12 && combo()->text != text; ++step) {
            Key(key);
            WaitUntil([&] { return combo()->text == text; }, std::chrono::milliseconds(400));
        }
    ASSERT_EQ(combo()->text, text) << Query("tree");
}

bool RealInputSession::FocusIn(const std::string& bar, const std::string& editType) {
    return WaitUntil([&] {
        const auto tree = Tree();
        const Node* edit = BarEdit(tree, bar, editType);
        return edit != nullptr && edit->focus;
    });
}

bool RealInputSession::Shows(const std::vector<Node>& tree, const std::string& part) {
    for (const Node& n : tree) {
        // The items of a hidden window are passed over with it, so text on a closed screen does
        // not count as shown.
        if (!n.visible)
            continue;
        if (n.text.find(part) != std::string::npos)
            return true;
        for (const Item& i : n.items)
            if (i.text.find(part) != std::string::npos)
                return true;
    }
    return false;
}

bool RealInputSession::WaitShows(const std::string& part) {
    return WaitUntil([&] { return Shows(Tree(), part); });
}

// The labels of the first message box on show, each followed by a line break. The next node of
// depth 0 is another top window and ends the box. Callers take an empty text to mean that no box
// is open.
std::string RealInputSession::BoxText(const std::vector<Node>& tree) {
    for (std::size_t i = 0; i < tree.size(); ++i)
        if (tree[i].visible && tree[i].depth == 0 && tree[i].cls == "toolkit" &&
            tree[i].type.find("MessageBox") != std::string::npos) {
            std::string text;
            for (std::size_t j = i + 1; j < tree.size() && tree[j].depth > 0; ++j)
                if (tree[j].type == "QLabel")
                    text += tree[j].text + "\n";
            return text;
        }
    return {};
}

// Waits for a message box and returns its text, or an empty text when none came, which is left to
// the caller to judge. A box that does not get onto the screen or take the keyboard is recorded as
// a failure, and its text is still returned. ADD_FAILURE is used because the fatal checks cannot
// stand in a function that returns a value.
std::string RealInputSession::WaitBox() {
    std::string text, title;
    WaitUntil([&] {
        const auto tree = Tree();
        text = BoxText(tree);
        title = BoxTitle(tree);
        return !text.empty();
    });
    if (text.empty())
        return text;
    // On the screen too, and with the keyboard, so Enter and Escape reach it.
    const unsigned long box = WaitViewable(title, /*exact=*/true);
    // The title was matched exactly, since the frame's title may begin with the same words and
    // would then pass for the box.
    if (box == 0) {
        ADD_FAILURE() << "the message box titled \"" << title << "\" did not become viewable\n" << text;
    } else if (UnderWindowManager()) {
        std::string active;
        if (!WaitUntil([&] {
                active = Output({"xdotool", "getactivewindow"});
                const auto ids = WindowIds(active);
                return !ids.empty() && ids.front() == box;
            }))
            ADD_FAILURE() << "the message box titled \"" << title << "\" did not take the keyboard (active: "
                          << active << ")\n" << text;
    }
    return text;
}

// The client draws the picture itself when asked through the probe. A failed shot does not end the
// test. ClientEnd changes client_, but it runs only when the check fails, as the message is not
// built otherwise.
void RealInputSession::Shot(const std::string& name) {
    if (shots_.empty())
        return;
    fs::create_directories(shots_);
    EXPECT_EQ(Query("shot " + (fs::path(shots_) / (name + ".png")).string()), "ok\n") << ClientEnd() << ClientLog();
}

// -1 sets a query that failed or gave no value apart from a true zero: a count over an empty table
// comes back as "0" and gives 0, while a missing table gives -1.
long RealInputSession::Count(const std::string& sql) const {
    const std::string text = Text(sql);
    return text.empty() ? -1 : std::atol(text.c_str());
}

// The first column of the first row. An error, no row, NULL and an empty value all come back as an
// empty text. The database is opened for reading only, so a query cannot change what the server
// works on, nor create a file that is not there.
std::string RealInputSession::Text(const std::string& sql) const {
    sqlite3* db = nullptr;
    std::string value;
    if (sqlite3_open_v2(Database().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            if (const unsigned char* text = sqlite3_column_text(st, 0))
                value = reinterpret_cast<const char*>(text);
        // The text belonged to the statement and has been copied by now. `st` is null when the
        // query could not be prepared, which sqlite3_finalize accepts.
        sqlite3_finalize(st);
    }
    // SQLite wants the handle closed even when opening it failed.
    sqlite3_close(db);
    return value;
}

// How the client ended, when it has: a step whose probe gets no answer says why.
std::string RealInputSession::ClientEnd() {
    // With WNOHANG waitpid returns 0 for a client that still runs, and the answer is empty. A
    // client that has ended is reaped here, so its end is told once and later calls return an
    // empty text.
    int status = 0;
    if (client_ <= 0 || ::waitpid(client_, &status, WNOHANG) != client_)
        return {};
    client_ = -1;
    if (WIFSIGNALED(status))
        return "the client ended by signal " + std::to_string(WTERMSIG(status)) + "\n";
    return "the client exited with " + std::to_string(WEXITSTATUS(status)) + "\n";
}

std::string RealInputSession::ClientLog() const {
    return ReadAll(clientErr_);
}

// Looks through the client's whole log so far for known complaints of Qt, which draw no error on
// the screen. Each is checked, so one run names all that occurred.
void RealInputSession::ExpectQuietLog() {
    const std::string log = ClientLog();
    for (const char* noise : {"QTextBrowser: No document", "Painter not active", "one painter at a time"})
        EXPECT_EQ(log.find(noise), std::string::npos) << noise << "\n" << log;
}

// Gives the installation a language list and Arabic tables made from the English ones. It changes
// the test's own copy under root_. Arabic tables already there are kept and the English ones only
// fill the gaps, so a shipped translation is not overwritten.
void RealInputSession::ArabicOnEnglishTables(const std::string& languages) {
    std::ofstream(root_ / "vorlacom" / "tab" / "conv_lng.dat", std::ios::binary | std::ios::trunc) << languages;
    for (const std::string& program : {std::string("vorlacom"), program_})
        if (fs::exists(root_ / program / "tab" / "eng"))
            fs::copy(root_ / program / "tab" / "eng", root_ / program / "tab" / "ara",
                     fs::copy_options::recursive | fs::copy_options::skip_existing);
}

// Opens a menu by its key and clicks the entry with exactly that caption. It then waits until no
// menu is open, because an open menu would catch the next click or key.
void RealInputSession::ChooseMenu(const std::string& menuKey, const std::string& caption) {
    std::optional<Item> item;
    const auto shown = [&] {
        for (const Node& menu : Find(Tree(), "QMenu"))
            for (const Item& i : menu.items)
                if (i.text == caption)
                    item = i;
        return item.has_value();
    };
    Key(menuKey);
    ASSERT_TRUE(WaitUntil(shown)) << caption << "\n" << Query("tree");
    Click(*item);
    ASSERT_TRUE(WaitUntil([&] { return Find(Tree(), "QMenu").empty(); })) << caption;
}

void RealInputSession::ClickButton(const std::string& caption) {
    std::optional<Node> button;
    const auto found = [&] {
        for (const Node& n : Tree())
            if (n.visible && n.enabled && n.text == caption && n.cls == "button")
                button = n;
        return button.has_value();
    };
    ASSERT_TRUE(WaitUntil(found)) << caption << "\n" << Query("tree");
    ASSERT_TRUE(WaitSettled()) << Query("tree");
    // The button found before the wait may have moved while the window settled. Without the reset
    // `found` would stay true with the old place even if the button had gone.
    button.reset();
    ASSERT_TRUE(found()) << caption << "\n" << Query("tree");
    Click(*button);
}

void RealInputSession::ClickMainTab(const std::string& caption) {
    const auto strips = Find(Tree(), "MainTabCtrl");
    ASSERT_EQ(strips.size(), 1u) << Query("tree");
    const auto tab = std::find_if(strips[0].items.begin(), strips[0].items.end(),
                                  [&](const Item& i) { return i.text == caption; });
    ASSERT_NE(tab, strips[0].items.end()) << caption << "\n" << Query("tree");
    // The index the probe gave for the tab is used by ShowTab as its place among the strip's
    // items, so the two must agree.
    ShowTab("MainTabCtrl", static_cast<std::size_t>(tab->index));
}

// Clicks a tab until the probe reports it selected. A tab that is already selected gets no click,
// since ClickUntil asks that first.
void RealInputSession::ShowTab(const std::string& strip, std::size_t index) {
    const auto selected = [&] {
        const auto now = Find(Tree(), strip);
        return !now.empty() && now[0].items.size() > index && now[0].items[index].selected;
    };
    ASSERT_TRUE(ClickUntil(
        [&]() -> std::optional<Node> {
            // The click is made here, on the tab's own rectangle, and no node is returned. Handing
            // back the strip would make ClickUntil click the strip as a whole instead of the tab.
            const auto strips = Find(Tree(), strip);
            if (!strips.empty() && strips[0].items.size() > index)
                Click(strips[0].items[index]);
            return std::nullopt;
        },
        selected))
        << strip << " " << index << "\n" << Query("tree");
    ASSERT_TRUE(WaitSettled());
}

// The first visible control with that id below a window whose type ends in `window`. Ids need be
// unique only within their window, so the search stays in its subtree; if one window lacks the
// control, the next that matches is tried. The result points into `tree`.
const RealInputSession::Node* RealInputSession::ControlOf(const std::vector<Node>& tree, const std::string& window,
                                                          int id) {
    for (std::size_t i = 0; i < tree.size(); ++i) {
        const std::string& type = tree[i].type;
        if (type.size() < window.size() || type.compare(type.size() - window.size(), window.size(), window) != 0)
            continue;
        for (std::size_t j = i + 1; j < tree.size() && tree[j].depth > tree[i].depth; ++j)
            if (tree[j].id == id && tree[j].visible)
                return &tree[j];
    }
    return nullptr;
}

// The control must be on show already, as it is looked up once without waiting. It must also be
// one that takes the focus when clicked, since the focus is the sign that the click has arrived.
void RealInputSession::ClickInto(const std::string& window, int id) {
    const auto tree = Tree();
    const Node* field = ControlOf(tree, window, id);
    ASSERT_NE(field, nullptr) << window << " " << id << "\n" << Query("tree");
    Click(*field);
    ASSERT_TRUE(WaitUntil([&] {
        const auto now = Tree();
        const Node* f = ControlOf(now, window, id);
        return f != nullptr && f->focus;
    })) << window << " " << id << " " << Focused();
}

}  // namespace vorla::test
