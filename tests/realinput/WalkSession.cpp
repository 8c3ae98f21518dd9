#include "realinput/WalkSession.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>

#include "support/ProcessMemory.h"

namespace vorla::test {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// A menu text as read: the access-key mark and what follows a tab (the shortcut) gone.
std::string Plain(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\t')
            break;
        if (text[i] == '&' && i + 1 < text.size() && text[i + 1] != '&')
            continue;
        out += text[i];
    }
    return out;
}

std::string FileName(const std::string& text) {
    std::string out;
    for (char c : text) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (plain)
            out += c;
        else if (!out.empty() && out.back() != '-')
            out += '-';
        if (out.size() >= 40)
            break;
    }
    return out;
}

// The controls a person types into or presses: two of them over each other hide one.
bool IsControl(const ProbeNode& n) {
    return n.cls == "edit" || n.cls == "combobox" || n.cls == "button" || n.cls == "listbox" ||
           n.type == "ListBoxHeaderCtrl";
}

bool Contains(const ProbeNode& a, const ProbeNode& b) {
    return a.x <= b.x && a.y <= b.y && a.x + a.width >= b.x + b.width && a.y + a.height >= b.y + b.height;
}

// Two controls partly over each other (borders may touch; a frame around controls holds
// them whole and hides none).
bool Overlap(const ProbeNode& a, const ProbeNode& b) {
    const int w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    const int h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    return w > 6 && h > 6 && !Contains(a, b) && !Contains(b, a);
}

std::vector<unsigned long> Ids(const std::string& text) {
    std::vector<unsigned long> ids;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line))
        if (!line.empty() && line[0] >= '0' && line[0] <= '9')
            ids.push_back(std::stoul(line));
    return ids;
}

// A table text on one line of its own field: no tab or line break inside.
std::string Field(const std::string& text) {
    std::string out = text;
    std::replace_if(
        out.begin(), out.end(), [](char c) { return c == '\t' || c == '\n' || c == '\r'; }, ' ');
    return out;
}

// Prints the table of every step once the tests are over; when the stage runs the walks
// side by side (VORLA_REAL_INPUT_TABLE names a file), the rows go to that file instead,
// one tab-separated line each, and the stage prints the table of them all.
class WalkReport : public ::testing::Environment {
  public:
    void TearDown() override {
        const auto& rows = WalkTable();
        if (rows.empty())
            return;
        if (const char* table = std::getenv("VORLA_REAL_INPUT_TABLE"); table != nullptr && *table != '\0') {
            std::ofstream out(table, std::ios::app);
            for (const WalkRow& r : rows)
                out << Field(r.program) << '\t' << Field(r.step) << '\t' << Field(r.result) << '\t'
                    << r.seconds << '\n';
            return;
        }
        std::map<std::string, std::pair<int, int>> counts;
        std::printf("\n%-14s %-58s %-28s %7s\n", "program", "step", "result", "seconds");
        for (const WalkRow& r : rows) {
            std::printf("%-14s %-58.58s %-28.60s %7.2f\n", r.program.c_str(), r.step.c_str(), r.result.c_str(),
                        r.seconds);
            auto& c = counts[r.program];
            ++c.first;
            if (r.result.rfind("pass", 0) == 0 || r.result.rfind("listed", 0) == 0 ||
                r.result.rfind("memory", 0) == 0)
                ++c.second;
        }
        std::printf("\n");
        for (const auto& [program, c] : counts)
            std::printf("%-14s %d steps, %d passed or listed\n", program.c_str(), c.first, c.second);
        std::fflush(stdout);
    }
};
const auto* const kReport [[maybe_unused]] = ::testing::AddGlobalTestEnvironment(new WalkReport);

}  // namespace

void WalkSession::ClickOn(int x, int y) {
    // Without --sync: a pointer already at the place never reports a move, and xdotool
    // would wait for one; the X server takes the move and the click in order.
    Run({"xdotool", "mousemove", std::to_string(x), std::to_string(y), "click", "1"});
}

std::vector<WalkRow>& WalkTable() {
    static std::vector<WalkRow> rows;
    return rows;
}

MenuState ParseMenus(const std::string& answer) {
    MenuState state;
    std::istringstream in(answer);
    std::string line;
    while (std::getline(in, line)) {
        const auto bar = line.find(" |");
        if (bar == std::string::npos || line.empty())
            continue;
        std::istringstream head(line.substr(0, bar));
        MenuEntry e;
        e.text = line.substr(bar + 2);
        std::string kind;
        head >> kind;
        int enabled = 1, separator = 0, submenu = 0, checked = 0;
        if (kind == "P")
            head >> enabled >> separator >> submenu >> checked;
        else if (kind == "T")
            head >> enabled >> checked;
        else if (kind == "B")
            head >> enabled;
        head >> e.x >> e.y >> e.width >> e.height;
        if (!head)
            continue;
        e.enabled = enabled != 0;
        e.separator = separator != 0;
        e.submenu = submenu != 0;
        e.checked = checked != 0;
        (kind == "B" ? state.bar : kind == "P" ? state.popup : state.tools).push_back(e);
    }
    return state;
}

void WalkSession::SetUp() {
    RealInputSession::SetUp();
    if (IsSkipped() || HasFatalFailure())
        return;
    name_ = program_ + (RightToLeft() ? " rtl" : MemoryRun() ? " memory" : "");
    if (!RightToLeft())
        return;
    // The interface in Arabic: the language list names it alone, its tables are the
    // English ones; every window reads right to left.
    std::ofstream(root_ / "vorlacom" / "tab" / "conv_lng.dat", std::ios::binary | std::ios::trunc)
        << "ARA R Arabic\n";
    for (const std::string& program : {std::string("vorlacom"), program_})
        if (fs::exists(root_ / program / "tab" / "eng"))
            fs::copy(root_ / program / "tab" / "eng", root_ / program / "tab" / "ara",
                     fs::copy_options::recursive | fs::copy_options::skip_existing);
}

void WalkSession::TearDown() {
    RealInputSession::TearDown();
}

MenuState WalkSession::Menus() const {
    return ParseMenus(Query("menus"));
}

std::vector<long> WalkSession::TopWindows() const {
    std::vector<long> tops;
    for (const Node& n : Tree())
        if (n.depth == 0 && n.visible && n.width > 0)
            tops.push_back(n.handle);
    std::sort(tops.begin(), tops.end());
    return tops;
}

std::string WalkSession::Problems(const std::vector<Node>& tree) {
    std::string problems;
    const auto add = [&](const std::string& p) {
        if (problems.find(p) == std::string::npos)
            problems += (problems.empty() ? "" : "; ") + p;
    };
    // The window (depth 0) of each node, and whether every ancestor shows.
    std::vector<std::size_t> top(tree.size(), 0);
    std::vector<bool> shows(tree.size(), false);
    std::vector<std::size_t> stack;
    for (std::size_t i = 0; i < tree.size(); ++i) {
        while (!stack.empty() && tree[stack.back()].depth >= tree[i].depth) stack.pop_back();
        top[i] = stack.empty() ? i : top[stack.front()];
        shows[i] = tree[i].visible && (stack.empty() || shows[stack.back()]);
        stack.push_back(i);
    }
    for (std::size_t i = 0; i < tree.size(); ++i) {
        const Node& n = tree[i];
        if (!shows[i])
            continue;
        if (n.text.find("does not serve") != std::string::npos || n.text.find("not served") != std::string::npos)
            add("not served: " + n.text.substr(0, 80));
        for (const Item& item : n.items)
            if (item.text.find("does not serve") != std::string::npos)
                add("not served: " + item.text.substr(0, 80));
        // A page view on show without room while nothing else stands beside it: the
        // screen it is the content of is blank (a view of another screen is folded away).
        if (n.cls == "html" && (n.width < 4 || n.height < 4)) {
            bool others = false;
            for (std::size_t j = 0; j < tree.size() && !others; ++j)
                others = j != i && tree[j].parent == n.parent && shows[j] && tree[j].width > 4 &&
                         tree[j].height > 4 && (IsControl(tree[j]) || tree[j].cls == "html");
            if (!others)
                add("view " + std::to_string(n.id) + " has no room");
        }
        if (!IsControl(n) || n.width <= 0 || n.height <= 0)
            continue;
        // Outside its window: cut off.
        const Node& window = tree[top[i]];
        // In a dialog (the frame's panes scroll what does not fit).
        if (top[i] != 0 && &window != &n && (n.x + 2 < window.x || n.y + 2 < window.y || n.x + n.width > window.x + window.width + 2 ||
                              n.y + n.height > window.y + window.height + 2))
            add(std::to_string(n.id) + " cut off");
        // Under another control of the same parent: hidden.
        for (std::size_t j = i + 1; j < tree.size(); ++j) {
            const Node& m = tree[j];
            if (m.parent != n.parent || !shows[j] || !IsControl(m) || m.width <= 0 || m.height <= 0)
                continue;
            if (Overlap(n, m))
                add(std::to_string(n.id) + " under " + std::to_string(m.id));
        }
    }
    return problems;
}

bool WalkSession::CloseWhatOpened(const std::vector<long>& before, const std::string& key,
                                  std::vector<Finding>& keys, bool& byEnter) {
    byEnter = false;
    for (int attempt = 0; attempt < 4; ++attempt) {
        if (TopWindows() == before)
            break;
        const auto opened = TopWindows();
        // The dialog on top that the step opened, and the key a person leaves it with.
        std::string leaving;
        const Node* dialog = nullptr;
        std::vector<Node> tree;
        if (attempt == 0 && key.empty()) {
            tree = Tree();
            const DrawnState drawn = ParseDrawn(Query("drawn"));
            for (const Node& n : tree)
                if (n.depth == 0 && n.visible && !n.text.empty() &&
                    std::find(before.begin(), before.end(), n.handle) == before.end())
                    if (const std::string k = LeavingKey(tree, drawn, n.handle); !k.empty()) {
                        leaving = k;
                        dialog = &n;
                    }
        }
        // A message box over a window the step opened takes its Enter alone: the window
        // beneath stays as it was, and no second box follows.
        const bool isBox = dialog != nullptr && dialog->cls == "toolkit" &&
                           dialog->type.find("MessageBox") != std::string::npos;
        const Node* beneath = nullptr;
        if (isBox && leaving == "Return")
            for (const Node& n : tree)
                if (n.depth == 0 && n.visible && !n.text.empty() && n.handle != dialog->handle &&
                    std::find(before.begin(), before.end(), n.handle) == before.end())
                    beneath = &n;
        const auto contentOf = [](const std::vector<Node>& nodes, long top) {
            std::string content;
            bool inside = false;
            for (const Node& n : nodes) {
                if (n.depth == 0)
                    inside = n.handle == top;
                if (inside && n.visible)
                    content += n.type + "|" + std::to_string(n.id) + "|" + n.text + "|" +
                               (n.enabled ? "1" : "0") + "\n";
            }
            return content;
        };
        const std::string beneathBefore = beneath != nullptr ? contentOf(tree, beneath->handle) : std::string();
        Key(attempt == 0 && !key.empty() ? key : !leaving.empty() ? leaving : "Escape");
        const bool changed = WaitUntil([&] { return TopWindows() != opened; }, std::chrono::seconds(5));
        byEnter = byEnter || (changed && leaving == "Return");
        if (changed && beneath != nullptr) {
            WaitSettled();
            const auto now = Tree();
            const auto tops = TopWindows();
            std::string what;
            if (std::find(tops.begin(), tops.end(), beneath->handle) == tops.end())
                what = "Enter on the box also closed the window beneath it";
            else if (!BoxText(now).empty())
                what = "Enter on the box brought another box";
            else if (contentOf(now, beneath->handle) != beneathBefore)
                what = "Enter on the box also changed the window beneath it";
            if (!what.empty()) {
                Finding f{rule::kBoxEnter, beneath->text, "dialog", what + ": " + BoxText(tree).substr(0, 60)};
                f.x = beneath->x;
                f.y = beneath->y;
                f.width = beneath->width;
                f.height = beneath->height;
                keys.push_back(f);
            }
        }
        if (!changed && dialog != nullptr) {
            Finding f{leaving == "Return" ? rule::kEnter : rule::kEscape, dialog->text, "dialog",
                      leaving == "Return" ? "Enter left it open" : "Escape left it open"};
            f.x = dialog->x;
            f.y = dialog->y;
            f.width = dialog->width;
            f.height = dialog->height;
            keys.push_back(f);
        }
    }
    if (TopWindows() != before)
        return false;
    // The frame has the keyboard again (its window known from the start; the search
    // for its windows only when another one is active).
    return WaitUntil(
        [&] {
            const auto active = Ids(Output({"xdotool", "getactivewindow"}));
            if (active.empty())
                return false;
            if (active.front() == frameWindow_)
                return true;
            const auto mine = ViewableWindows(title_);
            return std::find(mine.begin(), mine.end(), active.front()) != mine.end();
        },
        std::chrono::seconds(5));
}

void WalkSession::Step(const std::string& name, const std::function<bool()>& act, bool boxExpected) {
    const auto started = Clock::now();
    const auto before = TopWindows();
    std::string result;
    if (!act())
        result = "nothing came";
    // What the step opened is judged as the program left it, not half made.
    if (!WaitSettled())
        result += (result.empty() ? "" : "; ") + std::string("the program did not settle");
    auto tree = Tree();
    // A window it opened: on the screen and with the keyboard.
    // (An untitled one is a pop-up of the window that opened it: a drop-down, a menu.)
    // A window the program closes by itself while it is waited for (the wait window of a
    // load its own thread does, which a loaded machine makes last past the settling) was
    // part of that work: what shows once the program has settled again is judged instead.
    for (int look = 0;; ++look) {
        const bool lastLook = look == 3;
        bool closedByItself = false;
        std::string judged;
        for (const Node& n : tree) {
            if (n.depth != 0 || !n.visible || n.width <= 0 || n.text.empty() ||
                std::find(before.begin(), before.end(), n.handle) != before.end())
                continue;
            const auto gone = [&] {
                const auto now = TopWindows();
                return std::find(now.begin(), now.end(), n.handle) == now.end();
            };
            // A loaded machine (the walks run side by side) may take seconds to map a
            // window that loads from the server first: the wait ends as soon as it shows.
            const unsigned long window =
                WaitViewable(n.text, /*exact=*/true, std::chrono::seconds(20), lastLook ? std::function<bool()>() : gone);
            if (window == 0 && !lastLook && gone()) {
                closedByItself = true;
                break;
            }
            if (window == 0) {
                judged += (judged.empty() ? "" : "; ") + std::string("window not viewable: ") + n.text;
                continue;
            }
            if (!UnderWindowManager())
                continue;
            const auto active = [&] {
                const auto ids = Ids(Output({"xdotool", "getactivewindow"}));
                return !ids.empty() && ids.front() == window;
            };
            bool took = false;
            WaitUntil([&] { return (took = active()) || (!lastLook && gone()); }, std::chrono::seconds(20));
            if (!took && !lastLook && gone()) {
                closedByItself = true;
                break;
            }
            if (!took)
                judged += (judged.empty() ? "" : "; ") + std::string("window without the keyboard: ") + n.text;
        }
        if (!closedByItself) {
            if (!judged.empty())
                result += (result.empty() ? "" : "; ") + judged;
            break;
        }
        if (!WaitSettled())
            result += (result.empty() ? "" : "; ") + std::string("the program did not settle");
        tree = Tree();
    }
    const std::string box = BoxText(tree);
    if (!box.empty() && !boxExpected)
        result += (result.empty() ? "" : "; ") + std::string("box: ") + box.substr(0, 100);
    const std::string problems = Problems(tree);
    if (!problems.empty())
        result += (result.empty() ? "" : "; ") + problems;
    char number[8];
    std::snprintf(number, sizeof number, "%03d", ++steps_);
    const std::string shot = "walk-" + FileName(name_) + "-" + number + "-" + FileName(name);
    if (const std::string drawn = JudgeDrawn(tree, shot, name); !drawn.empty())
        result += (result.empty() ? "" : "; ") + drawn;
    if (!MemoryRun())
        Shot(shot);
    if (!result.empty() && !shots_.empty())
        std::ofstream(fs::path(shots_) / (shot + ".txt")) << Query("tree");
    const auto answer = std::find_if(answers_.begin(), answers_.end(),
                                     [&](const auto& a) { return name.find(a.first) != std::string::npos; });
    std::vector<Finding> keys;
    bool byEnter = false;
    const bool closed =
        CloseWhatOpened(before, answer != answers_.end() ? answer->second : std::string(), keys, byEnter);
    if (const std::string judged = Judged(keys, shot, name); !judged.empty())
        result += (result.empty() ? "" : "; ") + judged;
    if (!closed)
        result += (result.empty() ? "" : "; ") + std::string("did not close, or the frame did not get the keyboard");
    const double seconds = std::chrono::duration<double>(Clock::now() - started).count();
    std::string shown = result.empty() ? (box.empty() ? "pass" : "pass (box: " + box.substr(0, 40) + ")") : result;
    if (result.empty() && byEnter)
        shown += " (left by Enter)";
    if (pass_ > 1 && !result.empty()) {
        shown = "in pass " + std::to_string(pass_) + ": " + result;
        result.clear();
    }
    WalkTable().push_back({name_, name, shown, seconds});
    EXPECT_TRUE(result.empty()) << name_ << " / " << name << ": " << result;
}

std::string WalkSession::JudgeDrawn(const std::vector<Node>& tree, const std::string& shot, const std::string& step) {
    std::vector<std::string> menuTexts;
    for (const MenuEntry& e : Menus().bar) menuTexts.push_back(e.text);
    const DrawnState drawn = ParseDrawn(Query("drawn"));
    std::vector<Finding> findings = Judge(tree, drawn, menuTexts);
    findings.insert(findings.end(), pending_.begin(), pending_.end());
    pending_.clear();
    return Judged(findings, shot, step);
}

std::string WalkSession::ToolBarLook() const {
    std::string look;
    for (const MenuEntry& e : Menus().tools) look += std::string(e.enabled ? "1" : "0") + (e.checked ? "1 " : "0 ");
    return look;
}

ScreenLook WalkSession::Look() const {
    // The pointer at the screen's far corner, where no window of the walk lies, and
    // through the program before the pictures are taken.
    static const std::string rest = [this] {
        std::istringstream size(Output({"xdotool", "getdisplaygeometry"}));
        int width = 0, height = 0;
        size >> width >> height;
        return std::to_string(std::max(0, width - 1)) + ' ' + std::to_string(std::max(0, height - 1));
    }();
    std::istringstream at(rest);
    std::string x, y;
    at >> x >> y;
    Run({"xdotool", "mousemove", x, y});
    Query("sync");
    return {Query("tree"), Query("beeps"), ToolBarLook(), Query("looks"), Query("marks"), Query("clipboard")};
}

void WalkSession::PressShowed(const std::string& where, const std::string& text, const ScreenLook& before) {
    // (A button greyed or pressed in by the command is seen as well as a window, a change
    // drawn inside a window, a menu entry's check mark moved and the clipboard's text
    // changed. What a command does once its menu has closed may show a moment after the
    // screen first read the same twice: it is looked at again for a while.)
    if (WaitUntil([&] { return PressSeen(before, Look()); }, std::chrono::seconds(2)))
        return;
    pending_.push_back({rule::kNothing, where, text, "the screen stayed as it was"});
}

std::string WalkSession::Judged(const std::vector<Finding>& findings, const std::string& shot,
                                const std::string& step) {
    std::string result;
    std::ofstream log;
    if (!shots_.empty())
        log.open(fs::path(shots_) / ("judge-" + FileName(name_) + ".tsv"), std::ios::app);
    int n = 0;
    for (const Finding& f : findings) {
        // A finding seen at an earlier step is the same defect again: counted once.
        const std::string key = f.rule + "|" + f.window + "|" + f.control + "|" + f.text;
        const bool again = !judged_.insert(key).second;
        const KnownFinding* known = Accepted(program_, f);
        if (log.is_open() && !again)
            log << Field(name_) << '\t' << Field(step) << '\t' << Field(f.rule) << '\t' << Field(f.window) << '\t'
                << Field(f.control) << '\t' << Field(f.text) << '\t' << f.x << ',' << f.y << ' ' << f.width << 'x'
                << f.height << '\t' << (known != nullptr ? "known: " + known->reason : "new") << '\n';
        if (known != nullptr)
            continue;
        result += (result.empty() ? "" : "; ") + f.Line();
        if (!shots_.empty() && f.width > 0 && f.height > 0 && !MemoryRun()) {
            const int x = std::max(0, f.x - 24), y = std::max(0, f.y - 24);
            Query("crop " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(f.width + 48) + " " +
                  std::to_string(f.height + 48) + " " +
                  (fs::path(shots_) / (shot + "-finding-" + std::to_string(++n) + ".png")).string());
        }
    }
    return result;
}

void WalkSession::LogInAgainRefusedAndCancelled(const std::function<bool()>& lookUp) {
    constexpr int kUserPane = 2209, kUserEdit = 6066;
    const auto userField = [&] {
        for (const Node& n : Tree())
            if (n.visible && n.id == kUserEdit)
                return n.text;
        return std::string();
    };
    const auto dialogOpen = [&] {
        for (const Node& n : Tree())
            if (n.visible && n.id == kUserEdit)
                return true;
        return false;
    };
    Step("log in again refused, then cancelled", [&] {
        std::optional<Node> pane;
        for (const Node& n : Tree())
            if (n.visible && n.id == kUserPane && n.type.find("Static") != std::string::npos)
                pane = n;
        EXPECT_TRUE(pane.has_value()) << "no user pane on the status bar";
        if (!pane)
            return false;
        Run({"xdotool", "mousemove", "--sync", std::to_string(pane->x + pane->width / 2),
             std::to_string(pane->y + pane->height / 2), "click", "3"});
        if (!WaitUntil([&] { return !Menus().popup.empty(); }))
            return false;
        // The pane's menu opens above the pane; left to right it ends at the pane's right edge.
        for (const MenuEntry& e : Menus().popup) {
            EXPECT_LE(e.y + e.height, pane->y + 1)
                << "the user menu's entry " << e.text << " runs over its pane";
            if (!RightToLeft()) {
                EXPECT_LE(e.x + e.width, pane->x + pane->width + 1)
                    << "the user menu's entry " << e.text << " passes its pane's right edge";
            }
        }
        for (const MenuEntry& e : Menus().popup)
            if (e.enabled && e.text.find("Log in again") != std::string::npos)
                ClickOn(e.x + e.width / 2, e.y + e.height / 2);
        if (!WaitUntil(dialogOpen))
            return false;
        EXPECT_TRUE(WaitSettled());
        // The user field has the keyboard; the password follows it.
        Type("DEMO\tNOT-THE-ONE");
        Key("Return");
        // (The box and the dialog beneath it share their title: the box is found by its text.)
        EXPECT_TRUE(WaitUntil([&] { return !BoxText(Tree()).empty(); })) << "the refused login showed no box";
        EXPECT_TRUE(WaitSettled());
        Key("Return");
        EXPECT_TRUE(WaitUntil([&] { return BoxText(Tree()).empty(); })) << "the box stayed after Enter";
        EXPECT_TRUE(WaitSettled());
        EXPECT_TRUE(BoxText(Tree()).empty()) << "Enter on the box sent the login again: a second box";
        EXPECT_TRUE(dialogOpen()) << "Enter on the box also pressed the login dialog's OK";
        EXPECT_EQ(userField(), "DEMO") << "the dialog under the box changed by the box's Enter";
        Key("Escape");
        EXPECT_TRUE(WaitUntil([&] { return !dialogOpen(); })) << "Escape left the login dialog open";
        GiveKeyboard();
        EXPECT_TRUE(lookUp()) << "after Cancel the program is not logged in as before";
        return true;
    });
}

void WalkSession::FrameFillsItsWindow() {
    const auto frameTop = [&]() -> std::optional<DrawnTop> {
        long handle = 0;
        for (const Node& n : Tree())
            if (n.depth == 0 && n.visible && n.text.rfind(title_, 0) == 0)
                handle = n.handle;
        for (const DrawnTop& t : ParseDrawn(Query("drawn")).tops)
            if (t.handle == handle)
                return t;
        return std::nullopt;
    };
    const auto start = frameTop();
    ASSERT_TRUE(start.has_value()) << Query("tree");
    const auto judgeFill = [&](const std::string& when) {
        WaitSettled();
        for (Finding f : JudgeFrameFill(Tree(), start->handle)) {
            f.text = when + ": " + f.text;
            pending_.push_back(f);
        }
    };
    const auto sizeIs = [&](const std::function<bool(const DrawnTop&)>& done) {
        return WaitUntil([&] {
            const auto now = frameTop();
            return now.has_value() && done(*now);
        }, std::chrono::seconds(5));
    };
    // (Under a scale factor the toolkit's size in the screen's pixels is rounded: a pixel
    // off is the size asked for.)
    const auto near = [](int a, int b) { return std::abs(a - b) <= 2; };
    Step("frame maximised, restored and resized", [&] {
        bool came = true;
        const auto maximised = [&](const DrawnTop& t) { return t.width >= t.screenWidth - 2; };
        // A resize from outside, then back to the size it had (a maximised frame keeps its size).
        const auto resize = [&] {
            const auto now = frameTop();
            if (!now || maximised(*now))
                return;
            const std::string window = std::to_string(frameWindow_);
            const int width = now->width, height = now->height - now->titleHeight;
            // Larger where the screen has room (panes left at the old size then show beside
            // the frame's blank rest), else smaller.
            const bool room = now->x + width + 140 <= now->screenX + now->screenWidth &&
                              now->y + now->height + 80 <= now->screenY + now->screenHeight;
            const int dx = room ? 120 : -160, dy = room ? 60 : -100;
            Run({"xdotool", "windowsize", window, std::to_string(width + dx), std::to_string(height + dy)});
            came = sizeIs([&](const DrawnTop& t) { return near(t.width, width + dx); }) && came;
            judgeFill("resized from outside");
            Run({"xdotool", "windowsize", window, std::to_string(width), std::to_string(height)});
            sizeIs([&](const DrawnTop& t) { return near(t.width, width); });
        };
        if (!UnderWindowManager() || start->titleHeight <= 0) {
            resize();
            return came;
        }
        // A double click on the title bar maximises a frame, a second one restores it (or
        // the other way round for a frame that starts maximised).
        const auto titleBar = [&](const DrawnTop& t) {
            Run({"xdotool", "mousemove", std::to_string(t.x + t.width / 2), std::to_string(t.y + t.titleHeight / 2),
                 "click", "--repeat", "2", "--delay", "60", "1"});
        };
        const bool startedMaximised = maximised(*start);
        // A frame that is always maximised ([Main] AlwaysMaximized, the default the walk
        // keeps) ignores restore, move and size: the window manager offers none of them
        // (no restore button, no Restore, Move or Size in the window menu).
        if (startedMaximised) {
            const std::string actions =
                Output({"xprop", "-id", std::to_string(frameWindow_), "_NET_WM_ALLOWED_ACTIONS"});
            for (const char* offered : {"_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT",
                                        "_NET_WM_ACTION_MOVE", "_NET_WM_ACTION_RESIZE"})
                EXPECT_EQ(actions.find(offered), std::string::npos)
                    << "the always maximised frame lets the window manager offer " << offered << ": " << actions;
        }
        titleBar(*start);
        const bool changed = sizeIs([&](const DrawnTop& t) { return !near(t.width, start->width); });
        // It keeps its size and place: its panes fill it as it stays.
        if (startedMaximised) {
            EXPECT_FALSE(changed) << "a double click on the title bar restored the always maximised frame";
            judgeFill("kept maximised");
            return true;
        }
        came = changed && came;
        judgeFill(startedMaximised ? "restored" : "maximised");
        if (startedMaximised)
            resize();
        if (const auto now = frameTop())
            titleBar(*now);
        came = sizeIs([&](const DrawnTop& t) { return near(t.width, start->width); }) && came;
        judgeFill(startedMaximised ? "maximised again" : "restored");
        if (!startedMaximised)
            resize();
        return came;
    });
}

void WalkSession::Passes(const std::function<void()>& pass) {
    if (!MemoryRun()) {
        FrameFillsItsWindow();
        pass();
        return;
    }
    constexpr int kPasses = 3;
    // What the frame posted for after the last step is done before memory is read.
    const auto settled = [&](const std::string& when) {
        for (int turn = 0; turn < 3; ++turn) Query("ping");
        if (const char* folder = std::getenv("VORLA_MEMORY_SMAPS"); folder != nullptr && *folder != '\0') {
            fs::create_directories(folder);
            std::ifstream in("/proc/" + std::to_string(client_) + "/smaps", std::ios::binary);
            std::ofstream(fs::path(folder) / (FileName(name_) + "-" + when + ".smaps"), std::ios::binary)
                << in.rdbuf();
        }
        return MemoryOfProcess(client_);
    };
    const auto mib = [](long kib) { return static_cast<double>(kib) / 1024.0; };
    const ProcessMemory start = settled("start");
    ASSERT_GT(start.rss, 0) << "the client's memory cannot be read";
    std::vector<ProcessMemory> after;
    std::vector<double> seconds;
    for (int n = 1; n <= kPasses; ++n) {
        const auto started = Clock::now();
        pass_ = n;
        pass();
        if (HasFatalFailure())
            return;
        seconds.push_back(std::chrono::duration<double>(Clock::now() - started).count());
        after.push_back(settled("pass" + std::to_string(n)));
        ASSERT_GT(after.back().rss, 0) << "the client ended in pass " << n;
    }
    const auto row = [&](const std::string& step, const ProcessMemory& m, double seconds) {
        char text[160];
        std::snprintf(text, sizeof text, "memory: rss %.1f MiB (%+.1f%% on pass 1) pss %.1f anon %.1f",
                      mib(m.rss),
                      100.0 * (static_cast<double>(m.rss) / static_cast<double>(after.front().rss) - 1.0),
                      mib(m.pss), mib(m.anon));
        WalkTable().push_back({name_, step, text, seconds});
    };
    row("resident at the main screen", start, 0);
    for (int n = 1; n <= kPasses; ++n)
        row("resident after pass " + std::to_string(n), after[n - 1], seconds[n - 1]);
    // The first pass opens every screen once (its code, its tables, its pictures); the
    // passes after it do the same again and may not keep much more.
    const double growth =
        static_cast<double>(after.back().rss) / static_cast<double>(after.front().rss) - 1.0;
    EXPECT_LT(growth, 0.10) << name_ << ": resident memory grew from " << mib(after.front().rss)
                            << " MiB after pass 1 to " << mib(after.back().rss) << " MiB after pass "
                            << kPasses;
}

void WalkSession::Listed(const std::string& name, const std::string& reason) {
    WalkTable().push_back({name_, name, "listed: " + reason, 0});
}

void WalkSession::WalkScreenTabs(const std::string& where) {
    const auto tree = Tree();
    std::vector<std::pair<long, std::vector<Item>>> strips;
    for (const Node& n : Find(tree, "AScreenTabCtrl"))
        if (n.items.size() > 1 && n.width > 0)
            strips.push_back({n.handle, n.items});
    for (const auto& [handle, items] : strips) {
        for (std::size_t k = 1; k < items.size(); ++k) {
            if (items[k].width <= 0)
                continue;
            const Item item = items[k];
            const long strip = handle;
            const auto selected = [&] {
                for (const Node& n : Tree())
                    if (n.handle == strip)
                        return n.items.size() > k && n.items[k].selected;
                return false;
            };
            // A screen the page does not open (its tab disabled) takes no click.
            ClickOn(item.x + item.width / 2, item.y + item.height / 2);
            // Once the click is through the program, a tab it did not select stays so.
            const bool sel = Query("sync") == "ok\n"
                                 ? selected() || WaitUntil(selected, std::chrono::milliseconds(200))
                                 : WaitUntil(selected, std::chrono::seconds(2));
            if (!sel) {
                Listed(where + " > " + item.text, "the screen is not open on this page (its tab is disabled)");
                continue;
            }
            Step(where + " > " + item.text, [&] { return selected(); });
        }
        // Back to the first screen.
        for (const Node& n : Tree())
            if (n.handle == handle && !n.items.empty() && n.items[0].width > 0)
                ClickOn(n.items[0].x + n.items[0].width / 2, n.items[0].y + n.items[0].height / 2);
    }
}

void WalkSession::WalkTabsAndPages(const std::string& strip, const std::vector<std::string>& trees,
                                   const std::function<void(int tab)>& before) {
    auto tabs = [&] {
        const auto found = Find(Tree(), strip);
        return found.empty() ? std::vector<Item>{} : found[0].items;
    };
    const std::size_t count = tabs().size();
    ASSERT_GT(count, 0u) << strip << "\n" << Query("tree");
    for (std::size_t t = 0; t < count; ++t) {
        const auto now = tabs();
        if (t >= now.size())
            break;
        const Item tab = now[t];
        Step("tab " + tab.text, [&] {
            ClickOn(tab.x + tab.width / 2, tab.y + tab.height / 2);
            return WaitUntil([&] {
                const auto again = tabs();
                return again.size() > t && again[t].selected;
            }, std::chrono::seconds(5));
        });
        if (before)
            before(static_cast<int>(t));
        // The pages of the trees on show, by index (a page may open the ones below it).
        for (const std::string& type : trees) {
            for (std::size_t j = 0;; ++j) {
                const auto found = Find(Tree(), type);
                if (found.empty() || j >= found[0].items.size())
                    break;
                const Item page = found[0].items[j];
                if (page.width <= 0 || page.text.empty())
                    continue;
                const long handle = found[0].handle;
                Step("tab " + tab.text + " > " + page.text, [&] {
                    ClickOn(page.x + page.width / 2, page.y + page.height / 2);
                    return WaitUntil([&] {
                        for (const Node& n : Tree())
                            if (n.handle == handle)
                                return n.items.size() > j && n.items[j].selected;
                        return false;
                    }, std::chrono::seconds(5));
                });
                WalkScreenTabs("tab " + tab.text + " > " + page.text);
            }
        }
    }
    // Back to the first tab.
    const auto first = tabs();
    if (!first.empty())
        ClickOn(first[0].x + first[0].width / 2, first[0].y + first[0].height / 2);
}

void WalkSession::OpenMenuPath(const std::vector<int>& path) {
    const MenuState state = Menus();
    if (path.empty() || static_cast<std::size_t>(path[0]) >= state.bar.size())
        return;
    const MenuEntry& top = state.bar[static_cast<std::size_t>(path[0])];
    ClickOn(top.x + top.width / 2, top.y + top.height / 2);
    WaitUntil([&] { return !Menus().popup.empty(); }, std::chrono::seconds(5));
    for (std::size_t i = 1; i < path.size(); ++i) {
        const auto popup = Menus().popup;
        if (static_cast<std::size_t>(path[i]) >= popup.size())
            return;
        const MenuEntry e = popup[static_cast<std::size_t>(path[i])];
        ClickOn(e.x + e.width / 2, e.y + e.height / 2);
        WaitUntil([&] {
            const auto now = Menus().popup;
            return !now.empty() && (now.size() != popup.size() || now[0].text != popup[0].text);
        }, std::chrono::seconds(5));
    }
}

void WalkSession::WalkMenu(std::vector<int> path, const std::string& label,
                           const std::vector<std::pair<std::string, std::string>>& listed,
                           const std::set<std::string>& boxes) {
    OpenMenuPath(path);
    const auto entries = Menus().popup;
    // Closed again by a click on its title in the bar (Escape would leave the bar active).
    if (const auto bar = Menus().bar; !bar.empty() && static_cast<std::size_t>(path[0]) < bar.size()) {
        const MenuEntry& top = bar[static_cast<std::size_t>(path[0])];
        ClickOn(top.x + top.width / 2, top.y + top.height / 2);
    }
    WaitUntil([&] { return Menus().popup.empty(); }, std::chrono::seconds(5));
    // What the menu reads is judged with the next step.
    for (const MenuEntry& e : entries)
        if (!e.separator && (IsRawKey(e.text, true) || IsPlaceholder(e.text)))
            pending_.push_back({IsPlaceholder(e.text) ? rule::kPlaceholder : rule::kRawKey, "menu " + label, "menu entry",
                                e.text});
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const MenuEntry& e = entries[i];
        const std::string text = Plain(e.text);
        if (e.separator || !e.enabled || text.empty())
            continue;
        const std::string name = label + " > " + text;
        auto reason = std::find_if(listed.begin(), listed.end(), [&](const auto& l) { return text.rfind(l.first, 0) == 0; });
        if (reason != listed.end()) {
            Listed(name, reason->second);
            continue;
        }
        std::vector<int> deeper = path;
        deeper.push_back(static_cast<int>(i));
        if (e.submenu) {
            WalkMenu(deeper, name, listed, boxes);
            continue;
        }
        const auto choose = [&] {
            const auto before = TopWindows();
            const ScreenLook look = Look();
            OpenMenuPath(path);
            const auto popup = Menus().popup;
            if (i >= popup.size())
                return false;
            ClickOn(popup[i].x + popup[i].width / 2, popup[i].y + popup[i].height / 2);
            // The command has run when a window of its own shows, or when the menu is
            // gone, the program waits for nothing and the screen stays as it is over two
            // looks.
            std::string last;
            const bool came = WaitUntil([&] {
                if (TopWindows() != before)
                    return true;
                if (!Menus().popup.empty())
                    return false;
                // (Not while it still waits for the server: its answer changes the screen.)
                if (Query("busy") != "0\n")
                    return false;
                const std::string now = Query("tree");
                const bool settled = now == last;
                last = now;
                return settled;
            }, std::chrono::seconds(10));
            if (came && TopWindows() == before)
                PressShowed("menu " + label, text, look);
            return came;
        };
        Press(name, [&] { Step(name, choose, boxes.count(text) != 0); });
        if (toggles_.count(text) != 0)
            Step(name + " (again)", choose, boxes.count(text) != 0);
    }
}

void WalkSession::WalkMenus(const std::vector<std::pair<std::string, std::string>>& listed,
                            const std::set<std::string>& boxes) {
    const auto bar = Menus().bar;
    ASSERT_FALSE(bar.empty()) << "no menu bar on show";
    for (std::size_t b = 0; b < bar.size(); ++b) {
        const std::string text = Plain(bar[b].text);
        auto reason = std::find_if(listed.begin(), listed.end(), [&](const auto& l) { return text.rfind(l.first, 0) == 0; });
        if (reason != listed.end())
            Listed(text, reason->second);
        // (Read again: a command before it may have enabled it, a new record the editor's.)
        else if (const auto now = Menus().bar; b < now.size() && !now[b].enabled)
            Listed(text, "the menu is disabled here");
        else
            WalkMenu({static_cast<int>(b)}, text, listed, boxes);
    }
}

void WalkSession::WalkToolBar(const std::vector<std::pair<std::string, std::string>>& listed,
                              const std::set<std::string>& boxes) {
    const auto tools = Menus().tools;
    for (std::size_t i = 0; i < tools.size(); ++i) {
        const MenuEntry e = tools[i];
        if (!e.enabled)
            continue;
        // The buttons follow what the steps before did: one greyed since is not pressed.
        if (const auto now = Menus().tools; i < now.size() && now[i].text == e.text && !now[i].enabled)
            continue;
        const std::string text = e.text.empty() ? "button " + std::to_string(i) : Plain(e.text);
        auto reason = std::find_if(listed.begin(), listed.end(), [&](const auto& l) { return text.rfind(l.first, 0) == 0; });
        if (reason != listed.end()) {
            Listed("tool bar > " + text, reason->second);
            continue;
        }
        const std::string name = "tool bar > " + text;
        const auto press = [&] {
            const auto before = TopWindows();
            const ScreenLook look = Look();
            // (Where the button stands now: what the command was given may have moved the bars.)
            MenuEntry at = e;
            if (const auto now = Menus().tools; i < now.size() && now[i].text == e.text)
                at = now[i];
            ClickOn(at.x + at.width / 2, at.y + at.height / 2);
            std::string last;
            const bool came = WaitUntil([&] {
                if (TopWindows() != before)
                    return true;
                // (Not while it still waits for the server: its answer changes the screen.)
                if (Query("busy") != "0\n")
                    return false;
                const std::string now = Query("tree");
                const bool settled = now == last;
                last = now;
                return settled;
            }, std::chrono::seconds(10));
            if (came && TopWindows() == before)
                PressShowed("tool bar", text, look);
            return came;
        };
        Press(name, [&] { Step(name, press, boxes.count(text) != 0); });
    }
}

void WalkSession::TypeIntoBar(const std::string& bar, const std::string& editType, const std::string& text) {
    {
        const auto tree = Tree();
        const Node* edit = BarEdit(tree, bar, editType);
        ASSERT_NE(edit, nullptr) << bar << " " << editType << "\n" << Query("tree");
        Click(*edit);
    }
    ASSERT_TRUE(FocusIn(bar, editType)) << Focused();
    // (Over what the edit held.)
    Key("ctrl+a");
    Type(text);
}

void WalkSession::Entered(const std::string& name, const std::string& bar, const std::string& editType,
                          const std::string& text, bool boxExpected) {
    Step(name, [&] {
        long field = 0;
        {
            const auto tree = Tree();
            const Node* edit = BarEdit(tree, bar, editType);
            if (edit == nullptr)
                return false;
            field = edit->handle;
            Click(*edit);
        }
        if (!FocusIn(bar, editType))
            return false;
        Key("ctrl+a");
        Type(text);
        if (!WaitUntil([&] {
                const auto tree = Tree();
                const Node* edit = BarEdit(tree, bar, editType);
                return edit != nullptr && edit->text == text;
            }))
            return false;
        return EnterAndJudge(bar, text, field, "the entry showed nothing but its field emptied",
                             std::chrono::seconds(2));
    }, boxExpected);
}

bool WalkSession::EnterAndJudge(const std::string& where, const std::string& text, long field,
                                const std::string& why, std::chrono::seconds seen) {
    const auto before = TopWindows();
    const ScreenLook look = Look();
    Key("Return");
    std::string last;
    const bool came = WaitUntil([&] {
        if (TopWindows() != before)
            return true;
        if (Query("busy") != "0\n")
            return false;
        const std::string now = Query("tree");
        const bool settled = now == last;
        last = now;
        return settled;
    }, std::chrono::seconds(10));
    if (came && TopWindows() == before && !WaitUntil([&] { return EntrySeen(look, Look(), field); }, seen))
        pending_.push_back({rule::kNothing, where, text, why});
    return came;
}

void WalkSession::EnteredIn(const std::string& name, const std::vector<std::string>& command,
                            const std::string& window, int field, const std::string& text,
                            const std::pair<std::string, int>& choice) {
    // The panes of the frame's status line, one after the other.
    const auto statusLine = [&] {
        std::string said;
        for (const Node& n : Tree())
            if (n.visible && n.type.find("StatusBar") != std::string::npos)
                for (const Item& pane : n.items) said += pane.text + "|";
        return said;
    };
    Step(name, [&] {
        ChooseByMouse(command);
        if (HasFatalFailure())
            return false;
        if (!WaitUntil([&] {
                const auto tree = Tree();
                const Node* edit = ControlOf(tree, window, field);
                return edit != nullptr && edit->focus;
            }))
            return false;
        Type(text);
        if (!WaitUntil([&] {
                const auto tree = Tree();
                const Node* edit = ControlOf(tree, window, field);
                return edit != nullptr && edit->text == text;
            }))
            return false;
        const std::string said = statusLine();
        Key("Return");
        // Where the entry lists what it prints, the person chooses it there.
        if (!choice.first.empty() &&
            WaitUntil([&] { return !Find(Tree(), choice.first).empty(); }, std::chrono::seconds(5))) {
            const bool chosen = ClickUntil(
                [&]() -> std::optional<Node> {
                    const auto tree = Tree();
                    if (const Node* button = ControlOf(tree, choice.first, choice.second); button && button->enabled)
                        return *button;
                    return std::nullopt;
                },
                [&] { return Find(Tree(), choice.first).empty(); });
            if (!chosen)
                return false;
        }
        // What it printed is said on the status line once the printout is done (a button's
        // hint there, as the pointer passes, says nothing of a printout).
        const auto told = [&] {
            std::string now = statusLine();
            for (char& c : now) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            return now != said && now.find("print") != std::string::npos;
        };
        if (!WaitUntil(told, std::chrono::seconds(30)))
            pending_.push_back({rule::kNothing, window, text, "the entry printed and nothing said what became of it"});
        return WaitSettled();
    });
}

void WalkSession::ChooseByMouse(const std::vector<std::string>& path) {
    ASSERT_FALSE(path.empty());
    const auto find = [&](const std::vector<MenuEntry>& entries, const std::string& text) -> std::optional<MenuEntry> {
        for (const MenuEntry& e : entries)
            if (!e.separator && Plain(e.text) == text)
                return e;
        return std::nullopt;
    };
    const auto top = find(Menus().bar, path[0]);
    ASSERT_TRUE(top.has_value()) << path[0] << "\n" << Query("menus");
    ClickOn(top->x + top->width / 2, top->y + top->height / 2);
    for (std::size_t i = 1; i < path.size(); ++i) {
        std::optional<MenuEntry> entry;
        ASSERT_TRUE(WaitUntil([&] { return (entry = find(Menus().popup, path[i])).has_value(); }, std::chrono::seconds(5)))
            << path[i] << "\n" << Query("menus");
        ASSERT_TRUE(entry->enabled) << path[i] << " is disabled";
        ClickOn(entry->x + entry->width / 2, entry->y + entry->height / 2);
    }
    WaitUntil([&] { return Menus().popup.empty(); }, std::chrono::seconds(5));
}

void WalkSession::Press(const std::string& name, const std::function<void()>& press) {
    const auto giver = std::find_if(givers_.begin(), givers_.end(),
                                    [&](const Giver& g) { return name.find(g.step) != std::string::npos; });
    if (giver == givers_.end()) {
        press();
        return;
    }
    // What the command is given, as it stands before the press (beside the step's shot).
    giver->give();
    WaitSettled();
    if (!MemoryRun()) {
        char number[16];
        std::snprintf(number, sizeof number, "%03d", steps_ + 1);
        Shot("walk-" + FileName(name_) + "-" + number + "-" + FileName(name) + "-given");
    }
    press();
    if (giver->then) {
        WaitSettled();
        giver->then();
    }
}

}  // namespace vorla::test
