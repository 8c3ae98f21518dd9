#pragma once
// A laid-out client program as a librarian uses it: under a real X server, against the
// demo server, with real key and mouse events (xdotool). What the program shows is read
// through the window layer's test probe (VORLA_TEST_PROBE), what it did from the demo
// database afterwards. Screenshots of the steps go to VORLA_REAL_INPUT_SHOTS when set.
// scripts/real-input.sh runs the tests under Xvfb with a window manager (openbox), as on a
// user's desktop; without VORLA_REAL_INPUT_DISPLAY they skip. The test target defines VORLA_DEMO_SERVER_PATH, VORLA_TEST_TREE_DIR and
// VORLA_TEST_RESOURCES_DIR.
#include <gtest/gtest.h>
#include <sys/types.h>

#include <filesystem>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace vorla::test {

// One line of the probe's window tree.
struct ProbeItem {
    int index = 0;
    bool selected = false;
    int x = 0, y = 0, width = 0, height = 0;
    std::string text;
};
struct ProbeNode {
    int depth = 0;
    long handle = 0;
    std::string type;
    std::string cls;
    int id = 0;
    bool visible = false, enabled = false, focus = false;
    int x = 0, y = 0, width = 0, height = 0;
    std::string text;
    std::vector<ProbeItem> items;
    long parent = 0;
};

// The probe's "tree" answer, depth first as it came; lines it cannot read are skipped.
std::vector<ProbeNode> ParseProbeTree(const std::string& answer);

// What happened to one top-level X window, as a client watching the root window sees it.
struct WindowStory {
    int managed = 0;    // taken into a frame of the window manager
    int withdrawn = 0;  // withdrawn by its program (the synthetic unmap to the root)
    int released = 0;   // handed back to the root window by the window manager
};

// What an xev watching the root window reports, from its log (blocks of lines, one an
// event): the story of `window`.
WindowStory StoryOf(const std::string& xevLog, unsigned long window);

// The windows the window manager takes, hands back and that their programs withdraw, as
// an outside X client sees them: xev on the root window, its report in a file.
class WindowWatch {
  public:
    WindowWatch(const std::string& display, std::filesystem::path log);
    ~WindowWatch();
    WindowWatch(const WindowWatch&) = delete;
    WindowWatch& operator=(const WindowWatch&) = delete;

    // True once xev reports the root window's events (a property set as a mark came back).
    bool Started() const { return started_; }
    // From now on: what came before is left out of the stories (X reuses window ids).
    void Forget();
    // The story of `window` since the last Forget: a mark set now is waited for in the
    // log, so every event before it is in.
    WindowStory Of(unsigned long window);

  private:
    bool Mark();

    std::string display_;
    std::filesystem::path log_;
    pid_t pid_ = -1;
    bool started_ = false;
    std::size_t marks_ = 0;
    std::size_t from_ = 0;
};

class RealInputSession : public ::testing::Test {
  protected:
    using Node = ProbeNode;
    using Item = ProbeItem;

    // `program` is laid out beside the common programs and set up as the run command sets
    // it up; its main window's title starts with `title`.
    RealInputSession(std::string program, std::string title);

    void SetUp() override;
    void TearDown() override;

    // The demo server on `port` (0: a free one, kept for later starts).
    void StartServer(int port);
    void StopServer();
    std::filesystem::path Database() const { return dir_.path() / "demo.sqlite"; }

    // The program started; returns once its frame is viewable (managed by the window
    // manager, when one runs), its probe answers and its window has the keyboard. A frame
    // that does not become viewable fails the test.
    void StartClient();
    // The program ended (SIGTERM) and waited for.
    void StopClient();
    // The window whose title starts with `title` (the main window's by default) has the
    // keyboard. Under a window manager a new window gets it by itself: one that does not
    // (or never becomes viewable) fails the test. Without one, xdotool gives it.
    void GiveKeyboard(const std::string& title = {});
    // Closes the message box on show with Enter; then the person clicks into the bar.
    void CloseBox(const std::string& bar);

    // True when the stage runs a window manager (VORLA_REAL_INPUT_WM).
    static bool UnderWindowManager();
    // The client's viewable top-level X windows whose title starts with `title` (an exact
    // title with `exact`).
    std::vector<unsigned long> ViewableWindows(const std::string& title, bool exact = false) const;
    // Waits until the client shows a viewable window so titled, managed by the window
    // manager when one runs (WM_STATE Normal); its X window, 0 when none came (or, with
    // `gone`, as soon as that says the program closed the window by itself).
    unsigned long WaitViewable(const std::string& title, bool exact = false,
                               std::chrono::milliseconds timeout = std::chrono::seconds(20),
                               const std::function<bool()>& gone = {});
    // The X window of the client's frame, found by StartClient, and the time from the
    // program's start until it was viewable.
    unsigned long frameWindow_ = 0;
    std::chrono::milliseconds frameViewableAfter_{0};
    // The CPU time of the clients and the demo server this test started and stopped, in ms.
    double clientCpuMs_ = 0, serverCpuMs_ = 0;
    // How long copying the tester's library (VORLA_REAL_INPUT_LIBRARY) took, inside the test.
    double libraryCopyMs_ = 0;

    // The program has settled: no wait open and the same windows over two looks (a window
    // that loads from the server is shown while its wait is still open, and is laid out
    // after it). False when it did not within 20 s.
    bool WaitSettled() const;
    // Polls `done` (each try a round trip through the client's event loop) for up to 20 s.
    static bool WaitUntil(const std::function<bool()>& done,
                          std::chrono::milliseconds timeout = std::chrono::seconds(20));

    std::string Query(const std::string& request) const;
    std::vector<Node> Tree() const { return ParseProbeTree(Query("tree")); }
    // The window with the keyboard focus, for failure messages.
    std::string Focused() const;

    // A program's exit code (-1 when it did not run or end normally).
    static int Run(std::vector<std::string> args);
    // What a program wrote on its standard output (empty when it did not run).
    std::string Output(std::vector<std::string> args) const;
    // Keys as a person types them (or a scanner sends them: 20 ms apart).
    // A line break is the Return key.
    static void Type(const std::string& text);
    // One key or chord in xdotool's names ("Return", "alt+v", "ctrl+F2").
    static void Key(const std::string& key);
    static void ClickAt(int x, int y);
    // The pointer rests on that point of the screen.
    static bool PointerAt(int x, int y);
    static void Click(const Node& node) { ClickAt(node.x + node.width / 2, node.y + node.height / 2); }
    static void Click(const Item& item) { ClickAt(item.x + item.width / 2, item.y + item.height / 2); }
    // Clicks what `target` finds until `done`: while a form asks the server, the wait
    // indicator takes clicks, so a click that changed nothing is made again (up to four
    // times, five seconds each). `done` must tell a click that did its work.
    static bool ClickUntil(const std::function<std::optional<Node>()>& target, const std::function<bool()>& done);
    static void DoubleClick(const Item& item);

    // Windows of a type (the object's class name ends with it) that show.
    static std::vector<Node> Find(const std::vector<Node>& tree, const std::string& type, int id = -1);
    // The first edit of type `editType` inside the bar whose object type ends with `bar`
    // (the patron bar "UserBar", the order bar "OrderBar" ...); null when none.
    static const Node* BarEdit(const std::vector<Node>& tree, const std::string& bar,
                               const std::string& editType = "ToolBarExpandEdit");
    // Waits for the keyboard focus in the bar's edit.
    bool FocusIn(const std::string& bar, const std::string& editType = "ToolBarExpandEdit");
    // The bar's index list set to the entry with that text: a click opens the list,
    // Escape closes it with the box focused, Down or Up steps to the entry.
    void ChooseBarIndex(const std::string& bar, const std::string& text);
    // A text somewhere on show: a window's text or an item's.
    static bool Shows(const std::vector<Node>& tree, const std::string& part);
    bool WaitShows(const std::string& part);
    // The text of a message box on show (empty when none).
    static std::string BoxText(const std::vector<Node>& tree);
    // Waits for a message box; the test fails when it does not become viewable and (under
    // a window manager) take the keyboard.
    std::string WaitBox();
    // The screen as <shots>/<name>.png.
    void Shot(const std::string& name);

    // The interface in Arabic on the English tables, every window right to left: the
    // language list `languages` written, the English tables of vorlacom and of the
    // program copied for Arabic.
    void ArabicOnEnglishTables(const std::string& languages);
    // A command of the menu bar as a person chooses it: the menu opened by its key
    // (alt and the underlined letter), the command clicked once the menu shows it.
    void ChooseMenu(const std::string& menuKey, const std::string& caption);
    // The button of that caption on show (a dialog's OK), clicked once its window is laid
    // out: a loaded machine shows a right-to-left dialog before it is mirrored, its OK
    // still where Cancel goes.
    void ClickButton(const std::string& caption);
    // The main tab strip's tab of that caption, clicked until it is the one selected.
    void ClickMainTab(const std::string& caption);
    // The tab `index` of the strip whose type ends with `strip`, clicked until it is the
    // one selected.
    void ShowTab(const std::string& strip, std::size_t index);
    // A control of the window of that type, by its id; null when none shows.
    static const Node* ControlOf(const std::vector<Node>& tree, const std::string& window, int id);
    // A click into that control of the window, waited for until it has the keyboard.
    void ClickInto(const std::string& window, int id);

    // One number from the demo database (-1 when the query fails).
    long Count(const std::string& sql) const;
    // One text from the demo database (empty when none).
    std::string Text(const std::string& sql) const;

    std::string ClientLog() const;
    std::string ClientEnd();
    // Normal use leaves no toolkit complaints on the error output.
    void ExpectQuietLog();

    // Under a window manager: what it does with the client's windows.
    std::unique_ptr<WindowWatch> watch_;
    TempDir dir_;
    std::string program_;
    std::string title_;
    std::string display_;
    std::string shots_;
    std::filesystem::path root_, runtime_, config_, probe_, clientErr_;
    pid_t server_ = -1;
    pid_t client_ = -1;
    int port_ = 0;
};

}  // namespace vorla::test
