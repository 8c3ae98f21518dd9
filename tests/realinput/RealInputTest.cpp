// The laid-out circulation client as a librarian uses it: under a real X server, against
// the demo server, with real key and mouse events (xdotool). What the program shows is read
// through the window layer's test probe (VORLA_TEST_PROBE), what it did from the demo
// database afterwards. Screenshots of the steps go to VORLA_REAL_INPUT_SHOTS when set.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/SessionValues.h"
#include "platform/fs/Files.h"
#include "support/ChildProcess.h"
#include "support/LaidOutTree.h"
#include "support/TempDir.h"
#include "tools/demo/DemoSetup.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// One line of the probe's window tree.
struct Item {
    int index = 0;
    bool selected = false;
    int x = 0, y = 0, width = 0, height = 0;
    std::string text;
};
struct Node {
    int depth = 0;
    long handle = 0;
    std::string type;
    std::string cls;
    int id = 0;
    bool visible = false, enabled = false, focus = false;
    int x = 0, y = 0, width = 0, height = 0;
    std::string text;
    std::vector<Item> items;
    long parent = 0;
};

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

std::vector<Node> ParseTree(const std::string& answer) {
    std::vector<Node> nodes;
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
            Node n;
            int v = 0, e = 0, f = 0;
            head >> n.depth >> n.handle >> n.type >> n.cls >> n.id >> v >> e >> f >> n.x >> n.y >> n.width >> n.height;
            n.visible = v != 0;
            n.enabled = e != 0;
            n.focus = f != 0;
            n.text = text;
            stack.resize(static_cast<std::size_t>(n.depth));
            n.parent = n.depth > 0 && !stack.empty() ? stack.back() : 0;
            stack.push_back(n.handle);
            nodes.push_back(std::move(n));
        } else if (kind == "I" && !nodes.empty()) {
            Item item;
            int depth = 0, s = 0;
            head >> depth >> item.index >> s >> item.x >> item.y >> item.width >> item.height;
            item.selected = s != 0;
            item.text = text;
            nodes.back().items.push_back(std::move(item));
        }
    }
    return nodes;
}

class RealInputTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (std::getenv("VORLA_REAL_INPUT_DISPLAY") == nullptr)
            GTEST_SKIP() << "real input runs under scripts/real-input.sh (Xvfb and xdotool)";
        display_ = std::getenv("VORLA_REAL_INPUT_DISPLAY");
        if (const char* shots = std::getenv("VORLA_REAL_INPUT_SHOTS"))
            shots_ = shots;
        root_ = dir_.path() / "root";
        vorla::test::LayOutTree(root_, VORLA_TEST_RESOURCES_DIR, VORLA_TEST_TREE_DIR);
        runtime_ = dir_.path() / "run";
        vorla::test::MakeRuntimeFolder(runtime_);
        config_ = dir_.path() / "config";
        probe_ = runtime_ / "probe";
        StartServer(0);
        std::string whyNot;
        ASSERT_TRUE(vorla::test::WriteDemoSettingsFor(root_, dir_.path() / "profile", config_ / "vorla", port_, whyNot))
            << whyNot;
        vorla::platform::SetWindowsDirectory("");
    }
    void TearDown() override {
        if (client_ > 0) {
            ::kill(client_, SIGTERM);
            ::waitpid(client_, nullptr, 0);
            client_ = -1;
        }
        StopServer();
    }

    static std::vector<std::string> Environment(const std::vector<std::string>& extra,
                                                const std::vector<std::string>& drop = {}) {
        return vorla::test::EnvironmentWith(extra, drop);
    }
    static pid_t Spawn(const std::string& program, std::vector<std::string> args, std::vector<std::string> env,
                       posix_spawn_file_actions_t* actions = nullptr) {
        return vorla::test::SpawnChild(program, std::move(args), std::move(env), actions);
    }

    void StartServer(int port) {
        const fs::path out = dir_.path() / "server.out";
        const fs::path err = dir_.path() / "server.err";
        vorla::test::ChildOutputFiles files;
        files.Send(1, out.string()).Send(2, err.string(), /*append=*/true);
        server_ = Spawn(VORLA_DEMO_SERVER_PATH,
                        {"--db", Database().string(), "--port", std::to_string(port), "--compression", "3",
                         "--encryption", "0"},
                        Environment({}), files.Actions());
        ASSERT_GT(server_, 0);
        int listening = 0;
        WaitUntil([&] {
            listening = vorla::test::ListeningPort(ReadAll(out));
            return listening != 0;
        });
        ASSERT_NE(listening, 0) << ReadAll(err);
        if (port_ == 0)
            port_ = listening;
        ASSERT_EQ(listening, port_);
    }
    void StopServer() {
        if (server_ > 0) {
            ::kill(server_, SIGTERM);
            ::waitpid(server_, nullptr, 0);
            server_ = -1;
        }
    }
    fs::path Database() const { return dir_.path() / "demo.sqlite"; }

    void StartClient() {
        clientErr_ = dir_.path() / "client.err";
        vorla::test::ChildOutputFiles files;
        files.Send(2, clientErr_.string());
        client_ = Spawn((root_ / "pelvo" / "bin" / "pelvo").string(), {},
                        Environment({"XDG_RUNTIME_DIR=" + runtime_.string(), "XDG_CONFIG_HOME=" + config_.string(),
                                     "DISPLAY=" + display_, "VORLA_TEST_PROBE=" + probe_.string()},
                                    {"QT_QPA_PLATFORM"}),
                        files.Actions());
        ASSERT_GT(client_, 0);
        // The desk opens with the focus in the patron bar; a window manager would give the
        // new window the keyboard, here xdotool does.
        ASSERT_TRUE(WaitUntil([&] { return Query("ping") == "ok\n"; })) << ReadAll(clientErr_);
        GiveKeyboard();
    }
    // Without a window manager a new window does not get the keyboard by itself.
    static void GiveKeyboard() {
        ASSERT_EQ(Run({"xdotool", "search", "--sync", "--name", "^Circulation", "windowfocus", "--sync"}), 0);
    }
    // Closes the message box on show with Enter. Without a window manager nothing hands
    // the keyboard back to the frame: the person clicks into the bar.
    void CloseBox(const std::string& bar) {
        Key("Return");
        ASSERT_TRUE(WaitUntil([&] { return BoxText(Tree()).empty(); }));
        GiveKeyboard();
        const auto tree = Tree();
        const Node* edit = BarEdit(tree, bar);
        ASSERT_NE(edit, nullptr);
        Click(*edit);
    }

    // Polls `done` (each try a round trip through the client's event loop) for up to 20 s.
    static bool WaitUntil(const std::function<bool()>& done) {
        const auto end = Clock::now() + std::chrono::seconds(20);
        while (Clock::now() < end) {
            if (done())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
        return done();
    }

    std::string Query(const std::string& request) const {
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
                while ((n = ::read(fd, buffer, sizeof buffer)) > 0) answer.append(buffer, static_cast<std::size_t>(n));
            }
        }
        ::close(fd);
        return answer;
    }
    std::vector<Node> Tree() const { return ParseTree(Query("tree")); }
    // The window with the keyboard focus, for failure messages.
    std::string Focused() const {
        for (const Node& n : Tree())
            if (n.focus)
                return n.type + " " + std::to_string(n.id) + " |" + n.text;
        return "none";
    }

    static int Run(std::vector<std::string> args) {
        const std::string program = args.front();
        args.erase(args.begin());
        const pid_t pid = Spawn(program, args, Environment({}));
        if (pid <= 0)
            return -1;
        int status = 0;
        ::waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // Keys as a person types them (or a scanner sends them: 20 ms apart).
    // A line break is the Return key.
    static void Type(const std::string& text) {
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
    static void Key(const std::string& key) { Run({"xdotool", "key", "--delay", "20", key}); }
    static void ClickAt(int x, int y) {
        Run({"xdotool", "mousemove", "--sync", std::to_string(x), std::to_string(y), "click", "1"});
    }
    static void Click(const Node& node) { ClickAt(node.x + node.width / 2, node.y + node.height / 2); }
    static void Click(const Item& item) { ClickAt(item.x + item.width / 2, item.y + item.height / 2); }

    // Windows of a type (the object's class name ends with it) that show.
    static std::vector<Node> Find(const std::vector<Node>& tree, const std::string& type, int id = -1) {
        std::vector<Node> found;
        for (const Node& n : tree)
            if (n.visible && n.type.size() >= type.size() &&
                n.type.compare(n.type.size() - type.size(), type.size(), type) == 0 && (id < 0 || n.id == id))
                found.push_back(n);
        return found;
    }
    // The bar's edit (the patron bar "UserBar", the item bar "ItemBar").
    static const Node* BarEdit(const std::vector<Node>& tree, const std::string& bar) {
        long barHandle = 0;
        for (const Node& n : tree)
            if (n.type == "vorla::pelvo::" + bar)
                barHandle = n.handle;
        for (const Node& n : tree)
            if (n.parent == barHandle && n.type == "ToolBarExpandEdit")
                return &n;
        return nullptr;
    }
    bool FocusIn(const std::string& bar) {
        return WaitUntil([&] {
            const auto tree = Tree();
            const Node* edit = BarEdit(tree, bar);
            return edit != nullptr && edit->focus;
        });
    }
    // A text somewhere on show: a window's text or an item's.
    static bool Shows(const std::vector<Node>& tree, const std::string& part) {
        for (const Node& n : tree) {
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
    bool WaitShows(const std::string& part) {
        return WaitUntil([&] { return Shows(Tree(), part); });
    }
    // The text of a message box on show (empty when none).
    static std::string BoxText(const std::vector<Node>& tree) {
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
    std::string WaitBox() {
        std::string text;
        WaitUntil([&] {
            text = BoxText(Tree());
            return !text.empty();
        });
        return text;
    }
    void Shot(const std::string& name) {
        if (shots_.empty())
            return;
        fs::create_directories(shots_);
        EXPECT_EQ(Query("shot " + (fs::path(shots_) / (name + ".png")).string()), "ok\n");
    }

    // One number from the demo database.
    long Count(const std::string& sql) {
        sqlite3* db = nullptr;
        long value = -1;
        if (sqlite3_open_v2(Database().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
                value = sqlite3_column_int64(st, 0);
            sqlite3_finalize(st);
        }
        sqlite3_close(db);
        return value;
    }

    // Normal use leaves no toolkit complaints on the error output.
    void ExpectQuietLog() {
        const std::string log = ReadAll(clientErr_);
        for (const char* noise : {"QTextBrowser: No document", "Painter not active", "one painter at a time"})
            EXPECT_EQ(log.find(noise), std::string::npos) << noise << "\n" << log;
    }
    // The patron in, the focus moves to the item bar.
    void EnterPatron(const std::string& id) {
        ASSERT_TRUE(FocusIn("UserBar")) << Query("tree");
        Type(id);
        Key("Return");
        ASSERT_TRUE(FocusIn("ItemBar")) << Query("tree");
        // The entry's last step: the patron panel shows the patron.
        ASSERT_TRUE(WaitShows("ID " + id + ",")) << Query("tree");
    }
    // The main tab strip's tab (0 loans, 1 returns ...).
    void ClickMainTab(int tab) {
        const auto tree = Tree();
        const auto strips = Find(tree, "PelvoMainTabCtrl");
        ASSERT_EQ(strips.size(), 1u);
        ASSERT_GT(strips[0].items.size(), static_cast<std::size_t>(tab));
        Click(strips[0].items[static_cast<std::size_t>(tab)]);
        ASSERT_TRUE(WaitUntil([&] {
            const auto now = Find(Tree(), "PelvoMainTabCtrl");
            return !now.empty() && now[0].items.size() > static_cast<std::size_t>(tab) &&
                   now[0].items[static_cast<std::size_t>(tab)].selected;
        }));
    }

    vorla::test::TempDir dir_;
    std::string display_;
    std::string shots_;
    fs::path root_, runtime_, config_, probe_, clientErr_;
    pid_t server_ = -1;
    pid_t client_ = -1;
    int port_ = 0;
};

TEST_F(RealInputTest, ALoanByTypingThePatronAndTheItemEachWithEnter) {
    StartClient();
    // The desk at start: the loan tab's session page, the focus in the patron bar.
    ASSERT_TRUE(FocusIn("UserBar")) << Query("tree");
    ASSERT_TRUE(WaitShows("Session (0)"));
    Shot("desk-at-start");
    EnterPatron("P0004");
    ASSERT_TRUE(WaitShows("Dan Holder"));
    Type("B1001");
    Key("Return");
    ASSERT_TRUE(WaitShows("Session (1)")) << Query("tree");
    EXPECT_TRUE(Shows(Tree(), "The Quiet Shelf"));
    Shot("loan");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM loan WHERE patron='P0004' AND doc=1001"), 1);
    ExpectQuietLog();
}

TEST_F(RealInputTest, AScannerBurstLendsEveryCodeOnce) {
    StartClient();
    EnterPatron("P0004");
    // Code, Enter, code, Enter: 20 ms apart, as a scanner sends them.
    Type("B1001\nB1002\n");
    ASSERT_TRUE(WaitShows("Session (2)")) << Query("tree");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM loan WHERE patron='P0004' AND doc IN (1001, 1002)"), 2);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM loan WHERE patron='P0004'"), 2);
}

TEST_F(RealInputTest, ATabSwitchAndBackKeepsTheLoanSession) {
    StartClient();
    EnterPatron("P0004");
    Type("B1001\n");
    ASSERT_TRUE(WaitShows("Session (1)"));
    // The loan's last step: the patron panel shows the new count.
    ASSERT_TRUE(WaitShows("Loans: 1,")) << Query("tree");
    ClickMainTab(1);
    ASSERT_TRUE(FocusIn("ItemBar")) << Focused() << ReadAll(clientErr_);
    ClickMainTab(0);
    ASSERT_TRUE(WaitShows("Session (1)")) << Query("tree");
    EXPECT_TRUE(Shows(Tree(), "Dan Holder"));
    // The next item joins the same session.
    ASSERT_TRUE(FocusIn("ItemBar"));
    Type("B1002\n");
    ASSERT_TRUE(WaitShows("Session (2)")) << Query("tree");
}

TEST_F(RealInputTest, ReturnsShowTheHoldAndTheLateReturn) {
    StartClient();
    ClickMainTab(1);
    ASSERT_TRUE(FocusIn("ItemBar"));
    // B1005 was due long ago: the desk's display says it came back late and what it cost.
    Type("B1005\n");
    ASSERT_TRUE(WaitShows("days late; fine")) << Query("tree");
    Shot("late-return");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM loan WHERE doc=1005"), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM patron WHERE id='P0001' AND balance > 0"), 1);
    // B1006 is held for P0004.
    ASSERT_TRUE(FocusIn("ItemBar"));
    Type("B1006\n");
    ASSERT_TRUE(WaitUntil([&] {
        const auto tree = Tree();
        return !BoxText(tree).empty() || !Find(tree, "RetHoldListDlg").empty();
    })) << Query("tree");
    Shot("return-hold");
    Key("Escape");
    ASSERT_TRUE(WaitUntil([&] {
        const auto tree = Tree();
        return BoxText(tree).empty() && Find(tree, "RetHoldListDlg").empty();
    }));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM loan WHERE doc=1006"), 0);
    ExpectQuietLog();
}

TEST_F(RealInputTest, ALostServerIsShownAndTheNextEntryConnectsAgain) {
    StartClient();
    EnterPatron("P0004");
    StopServer();
    Type("B1001\n");
    const std::string box = WaitBox();
    EXPECT_FALSE(box.empty()) << Query("tree");
    Shot("lost-server");
    CloseBox("ItemBar");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM loan WHERE patron='P0004'"), 0);
    // The server back on its port: the next entry goes through.
    StartServer(port_);
    ASSERT_TRUE(FocusIn("ItemBar")) << Query("tree");
    Type("B1001\n");
    ASSERT_TRUE(WaitShows("Session (1)")) << Query("tree");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM loan WHERE patron='P0004' AND doc=1001"), 1);
}

}  // namespace
