/*
 * Reads the probe's "drawn" answer into a DrawnState and holds it, the window tree and the menu
 * texts against a set of rules, giving a list of findings. ParseDrawn comes first, since Judge and
 * LeavingKey look up measurements in its result by window handle, while JudgeFrameFill needs the
 * tree alone. Accepted then sets a finding against the table that KnownFindings builds once and
 * keeps. PressSeen and EntrySeen work apart from the rules: they compare two looks at the screen
 * and tell whether anything changed. The tree is a flat list in which a parent stands before its
 * children, so the walks recover ancestry from the depths alone.
 */
#include "realinput/DrawnJudge.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <regex>
#include <sstream>

namespace vorla::test {

namespace {

// Undoes backslash escapes in one pass: n and r become line breaks, and another escaped character
// stands for itself, so two backslashes give one. A single backslash at the very end has nothing
// to escape and is kept.
std::string Unescaped(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size()) {
            const char c = text[++i];
            out += c == 'n' ? '\n' : c == 'r' ? '\r' : c;
        } else {
            out += text[i];
        }
    }
    return out;
}

// rfind from position 0 can match only at the start, so the rest of the text is not searched. An
// empty start matches any text, which lets an entry with no window title in Accepted fit every
// window.
bool StartsWith(const std::string& text, const std::string& start) { return text.rfind(start, 0) == 0; }

// Keeps a finding's line to one line: at most 60 bytes of the text, with tabs and line breaks
// turned into blanks. The finding itself still holds the whole text, which Accepted compares.
std::string Short(const std::string& text) {
    std::string out = text.substr(0, 60);
    std::replace_if(out.begin(), out.end(), [](char c) { return c == '\n' || c == '\r' || c == '\t'; }, ' ');
    return out;
}

// The end of an object type ("vorla::pelvo::UserBar" -> "UserBar").
std::string TypeEnd(const std::string& type) {
    const auto colon = type.rfind(':');
    return colon == std::string::npos ? type : type.substr(colon + 1);
}

// Accepted tells an entry for one control from an entry for a type by the leading digit, so the id
// has to stay first here.
std::string ControlName(const ProbeNode& n) { return std::to_string(n.id) + " " + TypeEnd(n.type); }

}  // namespace

// The pointer leads into `controls`, so it holds only while this state lives and the vector is
// unchanged. Null means that no line of the answer measured this handle.
const DrawnControl* DrawnState::Of(long handle) const {
    for (const DrawnControl& c : controls)
        if (c.handle == handle)
            return &c;
    return nullptr;
}

DrawnState ParseDrawn(const std::string& answer) {
    DrawnState state;
    std::istringstream in(answer);
    std::string line;
    while (std::getline(in, line)) {
        // A record is one letter, a blank and its fields; the case of the letter matters, as 'D'
        // and 'd' are different records.
        if (line.size() < 2 || line[1] != ' ')
            continue;
        if (line[0] == 'D') {
            std::istringstream f(line.substr(2));
            DrawnControl c;
            // The flags are read as numbers, because a stream reading a bool fails on any value
            // but 0 and 1 and would lose the whole line.
            int face = 1, tip = 0, picture = 0, wraps = 0;
            f >> c.handle >> c.needWidth >> c.needHeight >> c.roomWidth >> c.roomHeight >> face >> c.coveredBy >> tip >>
                picture >> wraps >> c.kind;
            if (!f)
                continue;
            c.face = face != 0;
            c.tip = tip != 0;
            c.picture = picture != 0;
            c.wraps = wraps != 0;
            state.controls.push_back(c);
        } else if (line[0] == 'd') {
            // The first bar ends the numbers, so the text may hold bars of its own. "d 12 0 80 60
            // 0 |Loans" gives handle 12, index 0, need 80, room 60, no tip and the text "Loans".
            const auto bar = line.find(" |");
            if (bar == std::string::npos)
                continue;
            std::istringstream f(line.substr(2, bar - 2));
            DrawnItem item;
            int tip = 0;
            f >> item.handle >> item.index >> item.need >> item.room >> tip;
            if (!f)
                continue;
            item.tip = tip != 0;
            item.text = Unescaped(line.substr(bar + 2));
            state.items.push_back(item);
        } else if (line[0] == 'F') {
            std::istringstream f(line.substr(2));
            DrawnTop t;
            int decorated = 1;
            f >> t.handle >> decorated >> t.x >> t.y >> t.width >> t.height >> t.screenX >> t.screenY >>
                t.screenWidth >> t.screenHeight >> t.titleHeight;
            if (!f)
                continue;
            // The default button's id may be absent, so it is read after the check above: a line
            // that ends at the title height still counts, with 0 for no default.
            if (!(f >> t.defaultId))
                t.defaultId = 0;
            t.decorated = decorated != 0;
            state.tops.push_back(t);
        }
    }
    return state;
}

// For example: text cut: Loans / 6011 AStatic "Due" at 10,20 40x12.
std::string Finding::Line() const {
    return rule + ": " + window + " / " + control + " \"" + Short(text) + "\" at " + std::to_string(x) + "," +
           std::to_string(y) + " " + std::to_string(width) + "x" + std::to_string(height);
}

// The marks are looked for anywhere in the text and with their case, which is why the "Format of"
// mark stands in two spellings.
bool IsPlaceholder(const std::string& text) {
    for (const char* mark : {"Unable to Find Id", "Unable to open file", "Unable to load file", "Unable to Find File",
                             "Format of message:", "Format of Message:"})
        if (text.find(mark) != std::string::npos)
            return true;
    return false;
}

// Strips what a menu or caption adds to its words before matching: the part after a tab, the
// ampersands, and dots and blanks at the end. "&FILE_OPEN...\tCtrl+O" becomes "FILE_OPEN", which
// is a key.
bool IsRawKey(const std::string& text, bool menu) {
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\t')
            break;
        if (text[i] != '&')
            plain += text[i];
    }
    while (!plain.empty() && (plain.back() == '.' || plain.back() == ' ')) plain.pop_back();
    // Needs at least one underscore between parts of capitals and digits, and the whole text must
    // match, so a sentence that mentions a key is not one.
    static const std::regex key("[A-Z][A-Z0-9]*(_[A-Z0-9]+)+");
    if (std::regex_match(plain, key))
        return true;
    // In a menu every command is a word or words a person reads: capitals alone are a key
    // (short ones may be a name: "ISBN", "OPAC").
    static const std::regex capitals("[A-Z]{5,}");
    return menu && std::regex_match(plain, capitals);
}

// The order of day and month is not known from the text, so a date counts as impossible only when
// neither order works. Month lengths play no part: a day is held to 31 whatever the month.
bool IsImpossibleDate(const std::string& text) {
    // Day, month and year as the date styles write them (any order of day and month),
    // or the year first.
    // (Not inside a longer run of numbers: a telephone number "+44 20 7946 0011".)
    static const std::regex dmy("(^|[^0-9+ ]|[^0-9+] )([0-9]{1,2})([ ./-])([0-9]{1,2})\\3([0-9]{4})($|[^0-9 ]| [^0-9])");
    // The back-reference makes the second separator the same as the first, so "2024-10/11" is no
    // date. A blank does not count as a separator in this form, unlike the one above.
    static const std::regex ymd("(^|[^0-9+ ]|[^0-9+] )([0-9]{4})([./-])([0-9]{1,2})\\3([0-9]{1,2})($|[^0-9 ]| [^0-9])");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), dmy); it != std::sregex_iterator(); ++it) {
        const int a = std::stoi((*it)[2]), b = std::stoi((*it)[4]), year = std::stoi((*it)[5]);
        // A year outside 1000 to 2999 suggests some other number, so the match is passed over.
        // Year 0000 is let through on purpose, as "00.00.0000" is to be reported.
        if (year != 0 && (year < 1000 || year > 2999))
            continue;
        // 31/12/2024 passes because 12 can be the month; 13/14/2024 is reported because neither
        // number can. The patterns allow four digits at most, so stoi cannot overflow.
        if (year == 0 || a == 0 || b == 0 || (a > 12 && b > 12) || a > 31 || b > 31)
            return true;
    }
    // With the year first the order is fixed, so the month is held to 12 by itself: 2024-13-01 is
    // reported although 13 could be a day.
    for (auto it = std::sregex_iterator(text.begin(), text.end(), ymd); it != std::sregex_iterator(); ++it) {
        const int year = std::stoi((*it)[2]), month = std::stoi((*it)[4]), day = std::stoi((*it)[5]);
        if (year != 0 && (year < 1000 || year > 2999))
            continue;
        if (year == 0 || month == 0 || day == 0 || month > 12 || day > 31)
            return true;
    }
    return false;
}

long CountOf(const std::string& text) {
    // "Hold requests (1)": a whole number in brackets at the end (not a sum such as "(-12.50)").
    if (text.size() < 3 || text.back() != ')')
        return -1;
    const auto open = text.rfind('(');
    // At least one character must lie between the brackets. In "x()" the bracket opens at 1 and
    // the size is 3, so 3 > 2 and there is no count; "(1)" gives 2 > 2, which is false, and goes
    // on.
    if (open == std::string::npos || open + 2 > text.size() - 1)
        return -1;
    const std::string digits = text.substr(open + 1, text.size() - open - 2);
    // Six digits at most keep stol within a long's range, and the digit test turns away signs and
    // decimal points.
    if (digits.empty() || digits.size() > 6 || digits.find_first_not_of("0123456789") != std::string::npos)
        return -1;
    return std::stol(digits);
}

// Works in passes over the same tree: first ancestry, then each shown line by itself, then tab and
// header items, counts beside lists, menu texts and top-level windows. The later passes use `top`
// and `shows`, so these must be filled first.
std::vector<Finding> Judge(const std::vector<ProbeNode>& tree, const DrawnState& drawn,
                           const std::vector<std::string>& menuTexts) {
    std::vector<Finding> findings;
    // Adds a finding unless one with the same rule, window, control and text is there already; the
    // place is not compared, so the first rectangle stays. A null node, as for menu texts, leaves
    // the rectangle at zero.
    const auto add = [&](const std::string& r, const std::string& window, const ProbeNode* n, const std::string& control,
                         const std::string& text) {
        Finding f{r, window, control, text};
        if (n != nullptr) {
            f.x = n->x;
            f.y = n->y;
            f.width = n->width;
            f.height = n->height;
        }
        for (const Finding& seen : findings)
            if (seen.rule == f.rule && seen.window == f.window && seen.control == f.control && seen.text == f.text)
                return;
        findings.push_back(f);
    };
    // The window (depth 0) of each line and whether it and every ancestor show.
    std::vector<std::size_t> top(tree.size(), 0);
    std::vector<bool> shows(tree.size(), false);
    // Holds the indexes of the current line's ancestors, outermost first. With depths 0, 1, 2, 1
    // the last line pops the two before it and finds the depth 0 line at the front. A line's own
    // `shows` already includes its ancestors', so looking at the parent is enough.
    std::vector<std::size_t> stack;
    for (std::size_t i = 0; i < tree.size(); ++i) {
        while (!stack.empty() && tree[stack.back()].depth >= tree[i].depth) stack.pop_back();
        top[i] = stack.empty() ? i : stack.front();
        shows[i] = tree[i].visible && (stack.empty() || shows[stack.back()]);
        stack.push_back(i);
    }
    for (std::size_t i = 0; i < tree.size(); ++i) {
        const ProbeNode& n = tree[i];
        if (!shows[i] || n.width <= 0 || n.height <= 0)
            continue;
        const std::string window = tree[top[i]].text;
        const bool toolkit = n.cls == "toolkit";
        // What it reads.
        std::vector<std::string> texts;
        if (!n.text.empty() && n.cls != "edit")
            texts.push_back(n.text);
        // A combobox with text is listed here a second time, which does no harm as `add` drops the
        // repeat. An empty text matches none of the rules below.
        if (n.cls == "edit" || n.cls == "combobox")
            texts.push_back(n.text);
        for (const ProbeItem& item : n.items) texts.push_back(item.text);
        for (const std::string& t : texts) {
            if (IsPlaceholder(t))
                add(rule::kPlaceholder, window, &n, ControlName(n), t);
            if (IsImpossibleDate(t))
                add(rule::kDate, window, &n, ControlName(n), t);
        }
        // Only captions are held to this rule; a field or list may hold a value of capitals and
        // underscores that is data.
        if ((n.cls == "static" || n.cls == "button") && IsRawKey(n.text, false))
            add(rule::kRawKey, window, &n, ControlName(n), n.text);
        // A sample the framework fills a new tree with, left on show.
        bool one = false, two = false;
        // Both texts must be among the items of the same control, so a real list with one entry
        // called "Item 1" is not reported.
        for (const ProbeItem& item : n.items) {
            one = one || item.text == "Item 1";
            two = two || item.text == "Item 2";
        }
        if (one && two)
            add(rule::kSampleTree, window, &n, ControlName(n), "Item 1 / Item 2");
        // The rules from here on need measurements by window handle; a toolkit line is judged by
        // its texts alone.
        if (toolkit)
            continue;
        const DrawnControl* d = drawn.Of(n.handle);
        if (d == nullptr)
            continue;
        const bool control = d->kind == 'e' || d->kind == 'p' || d->kind == 'o';
        // Less than 4 pixels either way, or no face, counts as not visible. The cut rule below
        // leaves such a control out, so that one cause does not give two findings.
        const bool invisible = control && (n.width < 4 || n.height < 4 || !d->face);
        if (invisible)
            add(rule::kInvisible, window, &n, ControlName(n), n.text);
        // The text measured with the control's own font against its room. (A push button
        // with its picture draws the picture alone: its text is not on the screen.)
        const bool fits = d->needWidth <= d->roomWidth + 1 && d->needHeight <= d->roomHeight + 3;
        const bool pictureOnly = (d->kind == 'p' || d->kind == 'o') && d->picture;
        // One pixel of width and three of height are allowed for: a need of 101 in a room of 100
        // passes, 102 does not. A tip excuses the cut, since the whole text can still be read
        // there.
        if (!fits && !invisible && !d->tip && !pictureOnly && d->kind != 'e' && d->kind != 't' && d->kind != 'h' &&
            !n.text.empty())
            add(rule::kCut, window, &n, ControlName(n),
                n.text + " (needs " + std::to_string(d->needWidth) + "x" + std::to_string(d->needHeight) + ", has " +
                    std::to_string(d->roomWidth) + "x" + std::to_string(d->roomHeight) + ")");
        if (control && d->coveredBy != 0) {
            // The raw handle stands in the finding when the covering window has no line in the
            // tree.
            std::string by = std::to_string(d->coveredBy);
            for (const ProbeNode& m : tree)
                if (m.handle == d->coveredBy)
                    by = ControlName(m);
            add(rule::kCovered, window, &n, ControlName(n), n.text + " (under " + by + ")");
        }
        if (d->kind == 'p' && n.text.empty() && !d->picture)
            add(rule::kBlankButton, window, &n, ControlName(n), "");
    }
    // Tabs and header items: each text within its own place, or cut on purpose with its
    // whole text as a tip.
    for (const DrawnItem& item : drawn.items) {
        if (item.need <= item.room + 1 || item.tip || item.text.empty())
            continue;
        // The item carries only its control's handle, so the tree is searched for the name, the
        // place and whether it shows. An item of a hidden control gives no finding.
        for (std::size_t i = 0; i < tree.size(); ++i)
            if (tree[i].handle == item.handle && shows[i] && tree[i].width > 0)
                add(rule::kCut, tree[top[i]].text, &tree[i], ControlName(tree[i]) + " item " + std::to_string(item.index),
                    item.text + " (needs " + std::to_string(item.need) + ", has " + std::to_string(item.room) + ")");
    }
    // A count in a tree's page or a tab ("Hold requests (1)") on the one chosen: the lists
    // on show beside it, one of them as long as it says.
    for (std::size_t i = 0; i < tree.size(); ++i) {
        const ProbeNode& n = tree[i];
        if (!shows[i] || n.width <= 0 || (n.cls != "tree" && n.cls != "tabstrip"))
            continue;
        for (const ProbeItem& item : n.items) {
            const long count = CountOf(item.text);
            if (!item.selected || count < 0)
                continue;
            // Collects the lengths of the lists on show in the same top-level window. One list of
            // the right length is enough, and with no list at all there is nothing to compare.
            // "Hold requests (1)" beside lists of 0 and 3 is reported with "(lists of 0, 3)".
            std::string lengths;
            bool matches = false;
            for (std::size_t j = 0; j < tree.size(); ++j) {
                const ProbeNode& list = tree[j];
                if (!shows[j] || top[j] != top[i] || list.width <= 0 || list.height <= 0 ||
                    (list.cls != "reportlist" && list.cls != "listbox"))
                    continue;
                matches = matches || static_cast<long>(list.items.size()) == count;
                lengths += (lengths.empty() ? "" : ", ") + std::to_string(list.items.size());
            }
            if (!lengths.empty() && !matches)
                add(rule::kCount, tree[top[i]].text, &n, ControlName(n), item.text + " (lists of " + lengths + ")");
        }
    }
    for (const std::string& t : menuTexts) {
        if (IsRawKey(t, true))
            add(rule::kRawKey, "menu", nullptr, "menu entry", t);
        if (IsPlaceholder(t))
            add(rule::kPlaceholder, "menu", nullptr, "menu entry", t);
    }
    // Top-level windows a person moves and closes: a title bar, on the screen.
    for (const DrawnTop& t : drawn.tops) {
        const ProbeNode* node = nullptr;
        for (const ProbeNode& n : tree)
            if (n.depth == 0 && n.handle == t.handle)
                node = &n;
        // (An untitled window is a pop-up of the one that opened it.)
        if (node == nullptr || node->text.empty() || !node->visible)
            continue;
        if (!t.decorated)
            add(rule::kTitleBar, node->text, node, TypeEnd(node->type), node->text);
        // (A maximised window's frame may stand a few pixels past the screen's edges.)
        constexpr int kEdge = 8;
        // A screen width of 0 skips the check. On a screen 1920 wide starting at 0, a frame at -8
        // with width 1936 ends at 1928, just within the allowance on both sides; one pixel more is
        // reported.
        if (t.screenWidth > 0 && (t.x < t.screenX - kEdge || t.y < t.screenY - kEdge ||
                                  t.x + t.width > t.screenX + t.screenWidth + kEdge ||
                                  t.y + t.height > t.screenY + t.screenHeight + kEdge))
            add(rule::kOffScreen, node->text, node, TypeEnd(node->type),
                node->text + " (frame at " + std::to_string(t.x) + "," + std::to_string(t.y) + " " +
                    std::to_string(t.width) + "x" + std::to_string(t.height) + ")");
    }
    return findings;
}

namespace {

// The push buttons on show in the window (depth 0) at `at`: its lines whose every
// ancestor shows.
std::vector<const ProbeNode*> ShownButtons(const std::vector<ProbeNode>& tree, const DrawnState& drawn, std::size_t at) {
    std::vector<const ProbeNode*> buttons;
    std::vector<bool> shows(tree.size(), false);
    shows[at] = tree[at].visible;
    // The window's own line stays at the bottom of the stack, so there is always a parent to ask.
    // The walk ends at the next depth 0 line, where another window starts.
    std::vector<std::size_t> stack{at};
    for (std::size_t i = at + 1; i < tree.size() && tree[i].depth > 0; ++i) {
        while (stack.size() > 1 && tree[stack.back()].depth >= tree[i].depth) stack.pop_back();
        shows[i] = tree[i].visible && shows[stack.back()];
        stack.push_back(i);
        const DrawnControl* d = drawn.Of(tree[i].handle);
        if (shows[i] && tree[i].cls == "button" && tree[i].width > 0 && d != nullptr && (d->kind == 'p' || d->kind == 'o'))
            buttons.push_back(&tree[i]);
    }
    return buttons;
}

// Gives tree.size() when no top-level line has the handle; the caller must test for that before
// using it as an index.
std::size_t TopAt(const std::vector<ProbeNode>& tree, long handle) {
    for (std::size_t i = 0; i < tree.size(); ++i)
        if (tree[i].depth == 0 && tree[i].handle == handle)
            return i;
    return tree.size();
}

}  // namespace

std::string LeavingKey(const std::vector<ProbeNode>& tree, const DrawnState& drawn, long top) {
    const std::size_t at = TopAt(tree, top);
    const DrawnTop* t = nullptr;
    for (const DrawnTop& d : drawn.tops)
        if (d.handle == top)
            t = &d;
    // A default id of 0 marks a window that is no dialog, so no key is named for it.
    if (at == tree.size() || t == nullptr || t->defaultId == 0 || !tree[at].visible)
        return {};
    // The dialog's buttons a person reads (a picture alone, as a logo or a picker, is none).
    std::vector<const ProbeNode*> buttons;
    for (const ProbeNode* b : ShownButtons(tree, drawn, at))
        if (!b->text.empty())
            buttons.push_back(b);
    int enabled = 0;
    bool defaultCloses = false;
    for (const ProbeNode* b : buttons) {
        // A disabled button cannot be pressed, so it neither counts as a choice nor closes the
        // dialog as its default.
        if (!b->enabled)
            continue;
        ++enabled;
        // (The cancel command's id, which Escape presses too.)
        defaultCloses = defaultCloses || (b->id == t->defaultId && t->defaultId == 2);
    }
    // The one enabled button must also be the default, or Enter would not reach it. A lone enabled
    // button with id 1 and default 1 gives "Return"; adding an enabled button with id 2 makes two
    // choices and gives "Escape".
    bool onlyDefault = enabled == 1;
    if (onlyDefault)
        for (const ProbeNode* b : buttons)
            onlyDefault = onlyDefault && (!b->enabled || b->id == t->defaultId);
    return defaultCloses || onlyDefault ? "Return" : "Escape";
}

// Takes the direct children on show as panes and looks for strips of the frame that none of them
// reaches. Frame and panes are compared in the same coordinates, with 8 pixels allowed for borders
// and splitters.
std::vector<Finding> JudgeFrameFill(const std::vector<ProbeNode>& tree, long topHandle) {
    std::vector<Finding> findings;
    std::size_t at = tree.size();
    for (std::size_t i = 0; i < tree.size(); ++i)
        if (tree[i].depth == 0 && tree[i].handle == topHandle)
            at = i;
    if (at == tree.size())
        return findings;
    const ProbeNode& frame = tree[at];
    std::vector<const ProbeNode*> panes;
    for (std::size_t i = at + 1; i < tree.size() && tree[i].depth > 0; ++i)
        if (tree[i].depth == 1 && tree[i].visible && tree[i].width > 0 && tree[i].height > 0)
            panes.push_back(&tree[i]);
    const int right = frame.x + frame.width, bottom = frame.y + frame.height;
    for (std::size_t k = 0; k < panes.size(); ++k) {
        const ProbeNode* p = panes[k];
        // A pane a later one lies over whole is not seen (a work area under the panes
        // that take its place).
        bool under = false;
        // A later line in the tree is taken to lie on top. Of two panes with the same rectangle
        // the first is left out and the last is judged.
        for (std::size_t m = k + 1; m < panes.size() && !under; ++m) {
            const ProbeNode* q = panes[m];
            under = q->x <= p->x && q->y <= p->y && q->x + q->width >= p->x + p->width && q->y + q->height >= p->y + p->height;
        }
        if (under)
            continue;
        // A pane with nothing beside it reaches the frame's edge on that side.
        const bool big = p->width >= 120 && p->height >= 120;
        bool besideRight = false, besideBelow = false;
        for (const ProbeNode* q : panes) {
            if (q == p)
                continue;
            // Beside means starting at or past this pane's edge, less the allowance, and sharing
            // some of its height. For a pane from 0 to 300, one that starts at 296 counts, as 296
            // >= 292.
            besideRight = besideRight || (q->x >= p->x + p->width - 8 && q->y < p->y + p->height && q->y + q->height > p->y);
            besideBelow = besideBelow || (q->y >= p->y + p->height - 8 && q->x < p->x + p->width && q->x + q->width > p->x);
        }
        const bool wide = p->width >= frame.width / 2;  // a bar across the frame
        std::string why;
        // In a frame from 0 to 1000, a pane ending at 900 with nothing to its right is reported as
        // 100 px short, as 900 < 992.
        if ((big || wide) && !besideRight && p->x + p->width < right - 8)
            why = "ends " + std::to_string(right - p->x - p->width) + " px before the right edge";
        // A wide but low bar is not expected to reach the bottom, so only big panes are tested
        // here. Both gaps of one pane go into a single finding.
        if (big && !besideBelow && p->y + p->height < bottom - 8)
            why += (why.empty() ? "" : ", ") + std::string("ends ") + std::to_string(bottom - p->y - p->height) +
                   " px above the bottom";
        if (!why.empty()) {
            Finding f{rule::kFrameFill, frame.text, ControlName(*p),
                      why + " of " + std::to_string(frame.width) + "x" + std::to_string(frame.height)};
            f.x = p->x;
            f.y = p->y;
            f.width = p->width;
            f.height = p->height;
            findings.push_back(f);
        }
    }
    return findings;
}

std::vector<KnownFinding> ReadKnownFindings(const std::string& text) {
    std::vector<KnownFinding> known;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        // A table with Windows line ends leaves a carriage return on each line, which would
        // otherwise end up in the reason.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        std::vector<std::string> fields;
        std::size_t from = 0;
        for (;;) {
            // Empty fields are kept, because a field's meaning lies in its position: two tabs
            // together are an empty field that matches anything.
            const auto tab = line.find('\t', from);
            fields.push_back(line.substr(from, tab == std::string::npos ? std::string::npos : tab - from));
            if (tab == std::string::npos)
                break;
            from = tab + 1;
        }
        // program, window, control, rule, text, reason; a line without its reason is no entry.
        if (fields.size() < 6 || fields[5].empty() || fields[3].empty())
            continue;
        // The table has the text before the reason, the struct the reason before the text, so the
        // last two change places.
        known.push_back({fields[0], fields[1], fields[2], fields[3], fields[5], fields[4]});
    }
    return known;
}

// Built on the first call and unchanged after that, so the pointers Accepted gives out stay valid
// until the program ends.
const std::vector<KnownFinding>& KnownFindings() {
    static const std::vector<KnownFinding> known = [] {
        std::vector<KnownFinding> all = {
            // The colours page shows each navigation tree as a small sample so that the
            // colour chosen for it is seen at once.
            {"", "", "TabPreviewTree", rule::kSampleTree, "the colours page's sample of each tree shows the colour chosen"},
        };
#ifdef VORLA_KNOWN_FINDINGS
        // A table that cannot be opened leaves the text empty, and the built-in entry stands
        // alone.
        std::ifstream in(VORLA_KNOWN_FINDINGS, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        for (KnownFinding& k : ReadKnownFindings(text.str())) all.push_back(std::move(k));
#endif
        return all;
    }();
    return known;
}

// The first entry that fits wins, so a broad entry early in the table hides the reason of a
// narrower one after it. The rule must match in full; an empty program, window, control or text
// fits any.
const KnownFinding* Accepted(const std::string& program, const Finding& f) {
    for (const KnownFinding& k : KnownFindings()) {
        if (k.rule != f.rule || (!k.program.empty() && k.program != program) || !StartsWith(f.window, k.window))
            continue;
        // A control named by its id is that control; by its type alone, any of the type.
        const bool byId = !k.control.empty() && std::isdigit(static_cast<unsigned char>(k.control[0])) != 0;
        if (byId && f.control != k.control)
            continue;
        // Compares the end of the name, so "TabPreviewTree" fits "12 TabPreviewTree". The size
        // test comes first to keep the subtraction from wrapping. A cut tab or header item is
        // named with " item " and its index at the end, and an entry for it must end so too.
        if (!byId && !k.control.empty() &&
            (f.control.size() < k.control.size() ||
             f.control.compare(f.control.size() - k.control.size(), k.control.size(), k.control) != 0))
            continue;
        // Only the start is compared, so an entry for a cut text still fits when the measured
        // sizes after it change.
        if (!k.text.empty() && !StartsWith(f.text, k.text))
            continue;
        return &k;
    }
    return nullptr;
}

namespace {
// The "looks" answer by window handle; lines it cannot read are skipped.
std::vector<std::pair<long, std::string>> ReadLooks(const std::string& answer) {
    std::vector<std::pair<long, std::string>> looks;
    std::istringstream in(answer);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string mark, digest;
        long handle = 0;
        if (fields >> mark >> handle >> digest && mark == "L")
            looks.emplace_back(handle, digest);
    }
    return looks;
}
}  // namespace

bool PressSeen(const ScreenLook& before, const ScreenLook& after) {
    // (A probe that does not read the clipboard answers "unknown" both times.)
    const auto clipboard = [](const std::string& answer) { return !answer.empty() && answer != "unknown\n"; };
    // Both answers must be real before a difference counts; otherwise a probe that answered only
    // once would look like a changed clipboard.
    if (clipboard(before.clipboard) && clipboard(after.clipboard) && before.clipboard != after.clipboard)
        return true;
    // Field 0 stands for no field, so no window's drawing is left out of the comparison.
    return EntrySeen(before, after, 0);
}

}  // namespace vorla::test

namespace vorla::test {

// Goes from the cheap to the costly: whole answers compared as strings, then the two trees line by
// line, then the digests. The first difference that counts ends it.
bool EntrySeen(const ScreenLook& before, const ScreenLook& after, long field) {
    if (before.beeps != after.beeps || before.bars != after.bars || before.marks != after.marks)
        return true;
    const std::vector<ProbeNode> was = ParseProbeTree(before.tree), now = ParseProbeTree(after.tree);
    const auto lower = [](std::string text) {
        // tolower is undefined for negative values, which a plain char outside ASCII can have,
        // hence the cast.
        for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return text;
    };
    const auto statusLine = [&](const ProbeNode& n) {
        return lower(n.type).find("statusbar") != std::string::npos || lower(n.cls).find("status") != std::string::npos;
    };
    // A window is the same when its text, place, state, focus and list are; the field itself
    // is left out (it empties for the next entry).
    const auto same = [](const ProbeNode& a, const ProbeNode& b) {
        if (a.type != b.type || a.text != b.text || a.visible != b.visible || a.enabled != b.enabled ||
            a.focus != b.focus || a.x != b.x ||
            a.y != b.y || a.width != b.width || a.height != b.height || a.items.size() != b.items.size())
            return false;
        for (std::size_t i = 0; i < a.items.size(); ++i)
            if (a.items[i].text != b.items[i].text || a.items[i].selected != b.items[i].selected)
                return false;
        return true;
    };
    // The handles are compared in order, so the same windows in another order count as a change
    // too.
    std::vector<long> top;
    for (const ProbeNode& n : now)
        if (n.depth == 0)
            top.push_back(n.handle);
    std::vector<long> topBefore;
    for (const ProbeNode& n : was)
        if (n.depth == 0)
            topBefore.push_back(n.handle);
    if (top != topBefore)
        return true;  // a window opened or closed
    for (const ProbeNode& n : now) {
        if (n.handle == field)
            continue;
        // Lines are paired by handle and not by position, so a window made in between does not
        // shift the others out of step.
        const auto old = std::find_if(was.begin(), was.end(), [&](const ProbeNode& o) { return o.handle == n.handle; });
        if (old == was.end())
            return true;  // a window made
        if (same(*old, n))
            continue;
        // A status line counts only when it says something it did not say before.
        if (statusLine(n)) {
            // From "Ready" to empty says nothing new, from empty to "Saved" does. Items are looked
            // for anywhere among the old ones, so a text that only moves to another part is not
            // news.
            bool says = !n.text.empty() && n.text != old->text;
            for (const ProbeItem& item : n.items) {
                const bool known = std::any_of(old->items.begin(), old->items.end(),
                                               [&](const ProbeItem& o) { return o.text == item.text; });
                says = says || (!item.text.empty() && !known);
            }
            if (says)
                return true;
            continue;
        }
        return true;
    }
    // What a window other than the field's draws (the field's window redraws the field).
    long fieldTop = 0, current = 0;
    // Remembers the last depth 0 line passed, which is the field's own window once the field is
    // reached. It stays 0 when there is no field or the field is gone.
    for (const ProbeNode& n : now) {
        if (n.depth == 0)
            current = n.handle;
        if (field != 0 && n.handle == field) {
            fieldTop = current;
            break;
        }
    }
    const auto looksBefore = ReadLooks(before.looks), looksNow = ReadLooks(after.looks);
    // Only a handle with a digest in both looks can differ; a window in one look alone is passed
    // over here, as opened and closed windows were dealt with above.
    for (const auto& [handle, digest] : looksNow)
        for (const auto& [old, oldDigest] : looksBefore)
            if (old == handle && handle != fieldTop && oldDigest != digest)
                return true;
    return false;
}

}  // namespace vorla::test
