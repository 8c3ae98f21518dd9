// The judge of what is drawn, on screens written as the probe answers them: what a person
// cannot read or see is found, what reads and shows well is not.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include <string>
#include <vector>

#include "realinput/DrawnJudge.h"

namespace vorla::test {
namespace {

// Each text goes through the three checks on its own, so a row also shows that a hit in one is no
// hit in the others: "Unable to open file: menu.dat" is a placeholder but neither a raw key nor a
// date.
TEST(DrawnJudgeTexts, TextsAPersonShouldNotRead) {
    struct Case {
        const char* text;
        // `menu` is input, handed to IsRawKey alone; the other three are the answers expected.
        // "OPTIONS" stands in the table twice because only this flag turns its answer round.
        bool menu, placeholder, raw, date;
    };
    // A raw key in a menu is still found behind its "&" and before its tab and shortcut, while
    // "ISBN", also all capitals, passes. For dates, 30 13 2026 fails because neither 30 nor 13 can
    // be a month, and 13.11.2026 passes because 11 can. With the year first the middle number is
    // the month, so 2026-13-01 fails. Order numbers and phone numbers hold groups of digits too
    // and must not be taken for dates.
    const Case cases[] = {
        {"Unable to Find Id CustomizeDlg.Title. in File: window.dat", false, true, false, false},
        {"Unable to open file: menu.dat", false, true, false, false},
        {"Customize", false, false, false, false},
        {"SWITCH_APP", true, false, true, false},
        {"&SWITCH_APP\tCtrl+S", true, false, true, false},
        {"OPTIONS", true, false, true, false},
        {"OPTIONS", false, false, false, false},  // a label may be a word in capitals
        {"ISBN", true, false, false, false},
        {"Options...", true, false, false, false},
        {"Switch program", true, false, false, false},
        {"00 00 0000", false, false, false, true},
        {"Due 00-00-0000", false, false, false, true},
        {"New due date 30 13 2026", false, false, false, true},
        {"Need by 0", false, false, false, false},
        {"12 11 2026", false, false, false, false},
        {"13.11.2026", false, false, false, false},
        {"2026-13-01", false, false, false, true},
        {"2026-12-01", false, false, false, false},
        {"Order M-2026-0001", false, false, false, false},
        {"1 234 5678", false, false, false, false},
        {"+44 20 7946 0011", false, false, false, false},
        {"Due 00 00 0000 at the desk", false, false, false, true},
    };
    for (const Case& c : cases) {
        // The three checks below do not print the text, so the trace is what names the failing
        // row.
        SCOPED_TRACE(c.text);
        EXPECT_EQ(IsPlaceholder(c.text), c.placeholder);
        EXPECT_EQ(IsRawKey(c.text, c.menu), c.raw);
        EXPECT_EQ(IsImpossibleDate(c.text), c.date);
    }
}

// A dialog with one control; its drawn line as the case gives it.
struct Screen {
    // What the probe says of the windows and what it says of their drawing are kept apart; a
    // control is the same one in both by its handle.
    std::vector<ProbeNode> tree;
    DrawnState drawn;
};
// Builds the smallest screen Judge can work on: a dialog with handle 1 and, inside it, a control
// with handle 2. Tests with other needs start from this and replace parts of it.
Screen OneControl(const std::string& cls, const std::string& text, const DrawnControl& d) {
    Screen s;
    ProbeNode dialog;
    dialog.handle = 1;
    dialog.type = "vorla::Dialog";
    dialog.cls = "dialog";
    dialog.visible = true;
    dialog.width = 400;
    dialog.height = 300;
    // The dialog's title is what a finding gives as its window, so the control test expects "Find"
    // there.
    dialog.text = "Find";
    ProbeNode control;
    control.depth = 1;
    control.handle = 2;
    control.parent = 1;
    // Findings name a control by its id and the last part of this type, here "1001 Control".
    control.type = "vorla::win::Control";
    control.cls = cls;
    control.id = 1001;
    control.visible = true;
    control.x = 10;
    control.y = 10;
    // The window is made as large as the room for drawing, so a case with a room of 2 by 2 is also
    // a control of 2 by 2 in the tree.
    control.width = d.roomWidth;
    control.height = d.roomHeight;
    control.text = text;
    // The order matters to callers: the items test reaches the control as tree[1].
    s.tree = {dialog, control};
    s.drawn.controls.push_back(d);
    // The cases leave the handle unset. Without this line the drawn state would not belong to the
    // control in the tree.
    s.drawn.controls.back().handle = 2;
    return s;
}

// Every row expects either nothing or exactly one finding, so a control that breaks a rule must
// not be reported under a second one as well. The pick-list button needs 10 by 16 and has 2 by 2,
// yet it counts as invisible and not also as cut.
TEST(DrawnJudgeControls, WhatAPersonCannotReadOrSee) {
    struct Case {
        const char* name;
        const char* cls;
        const char* text;
        DrawnControl drawn;
        std::string rule;  // empty: nothing found
    };
    // handle, need w, need h, room w, room h, face, tip, picture, wraps, covered by, kind
    const auto d = [](int nw, int nh, int rw, int rh, bool face, bool tip, bool picture, long cover, char kind) {
        DrawnControl c;
        c.needWidth = nw;
        c.needHeight = nh;
        c.roomWidth = rw;
        c.roomHeight = rh;
        c.face = face;
        c.tip = tip;
        c.picture = picture;
        // 0 means nothing lies over the control; the one covered case gives 7.
        c.coveredBy = cover;
        // Push buttons ('p') and check boxes ('c') share the class "button", so this letter is
        // what tells them apart. It decides whether a picture stands in for the text: the 'p'
        // needing 34 in a room of 14 passes, the 'c' needing 70 in 60 is cut.
        c.kind = kind;
        return c;
    };
    // Either direction can cut a text. "Requested medium" needs 110 of width and has 90; "Author
    // of the part" needs only 80 of 90 across but 32 of 16 in height. The placeholder and raw key
    // rows have room to spare, so that the cut rule stays out of them.
    const Case cases[] = {
        {"label that fits", "static", "Author", d(40, 16, 60, 16, true, false, false, 0, 'l'), ""},
        {"label cut across", "static", "Requested medium", d(110, 16, 90, 16, true, false, false, 0, 'l'), rule::kCut},
        {"label's second line cut", "static", "Author of the part", d(80, 32, 90, 16, true, false, false, 0, 'l'),
         rule::kCut},
        {"cut on purpose, with its tip", "static", "Requested medium", d(110, 16, 90, 16, true, true, false, 0, 'l'), ""},
        {"button cut", "button", "Dismiss", d(50, 16, 36, 22, true, false, false, 0, 'p'), rule::kCut},
        {"check box cut", "button", "Complete", d(70, 16, 60, 18, true, false, false, 0, 'c'), rule::kCut},
        {"edit without face", "edit", "", d(0, 0, 120, 20, false, false, false, 0, 'e'), rule::kInvisible},
        {"edit with its frame", "edit", "", d(0, 0, 120, 20, true, false, false, 0, 'e'), ""},
        {"zero-sized pick-list button", "button", "...", d(10, 16, 2, 2, true, false, false, 0, 'p'), rule::kInvisible},
        {"button without face", "button", "...", d(10, 16, 20, 20, false, false, false, 0, 'p'), rule::kInvisible},
        {"blank button", "button", "", d(0, 0, 60, 22, true, false, false, 0, 'p'), rule::kBlankButton},
        {"picture button", "button", "", d(0, 0, 22, 22, true, false, true, 0, 'p'), ""},
        // Its text is kept (a tip, a command's name) but only the picture is drawn.
        {"picture button with a text it does not draw", "button", "Copy", d(34, 15, 14, 18, true, false, true, 0, 'p'),
         ""},
        {"check box with a picture still draws its text", "button", "Complete",
         d(70, 16, 60, 18, true, false, true, 0, 'c'), rule::kCut},
        {"edit under another control", "edit", "", d(0, 0, 120, 20, true, false, false, 7, 'e'), rule::kCovered},
        {"placeholder caption", "static", "Unable to Find Id X.Title. in File: window.dat",
         d(40, 16, 400, 16, true, false, false, 0, 'l'), rule::kPlaceholder},
        {"raw key caption", "button", "SWITCH_APP", d(40, 16, 80, 22, true, false, false, 0, 'p'), rule::kRawKey},
        {"empty date in a field", "edit", "00 00 0000", d(0, 0, 80, 20, true, false, false, 0, 'e'), rule::kDate},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Screen s = OneControl(c.cls, c.text, c.drawn);
        // The last argument takes the texts of the menus; it is empty here so that only the
        // control can give a finding.
        const auto found = Judge(s.tree, s.drawn, {});
        // front() on an empty vector would be undefined, but the streamed part runs only when the
        // expectation fails, and then there is at least one finding.
        if (c.rule.empty()) {
            EXPECT_TRUE(found.empty()) << found.front().Line();
        } else {
            // This has to be an ASSERT: it leaves the test before found[0] is read from an empty
            // vector. The rows after a failing one are then not run.
            ASSERT_EQ(found.size(), 1u);
            EXPECT_EQ(found[0].rule, c.rule) << found[0].Line();
            EXPECT_EQ(found[0].window, "Find");
            EXPECT_EQ(found[0].control, "1001 Control");
            EXPECT_EQ(found[0].x, 10);
        }
    }
}

TEST(DrawnJudgeItems, TabsAndHeadersAndTheSampleTree) {
    // The control serves only as the owner of the items. Its own drawn entry is dropped on the
    // next line, so that every finding comes from the tabs.
    Screen s = OneControl("generic", "", {});
    s.drawn.controls.clear();
    s.tree[1].width = 200;
    s.tree[1].height = 24;
    s.tree[1].items = {{0, true, 10, 10, 50, 20, "Patron"}, {1, false, 60, 10, 50, 20, "Loans"}};
    // Each drawn item starts with its control's handle and its index there, then the width it
    // needs and the width it has. "Patron" needs 44 and has 40, so it is cut; "Loans" needs 30 of
    // 40 and fits.
    s.drawn.items = {{2, 0, 44, 40, false, "Patron"}, {2, 1, 30, 40, false, "Loans"}};
    auto found = Judge(s.tree, s.drawn, {});
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].rule, rule::kCut);
    // An item has no id of its own, so the finding adds its index to the name of the control.
    EXPECT_EQ(found[0].control, "1001 Control item 0");
    // Cut on purpose: the whole text is the tab's tip.
    s.drawn.items[0].tip = true;
    EXPECT_TRUE(Judge(s.tree, s.drawn, {}).empty());

    // Nothing is drawn for these items and they have no size; the finding rests on their texts
    // alone.
    s.tree[1].items = {{0, false, 0, 0, 0, 0, "UserTree"}, {1, false, 0, 0, 0, 0, "Item 1"}, {2, false, 0, 0, 0, 0, "Item 2"}};
    s.drawn.items.clear();
    found = Judge(s.tree, s.drawn, {});
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].rule, rule::kSampleTree);

    // The tree still gives its one finding, and "OPTIONS" as a menu text adds a raw key. "&File"
    // adds none, which makes two.
    found = Judge(s.tree, s.drawn, {"&File", "OPTIONS"});
    EXPECT_EQ(found.size(), 2u);
}

// A window's place is judged against the screen given beside it, here 1280 by 900 from 0, 0. The
// window at x 1000 is 400 wide and would end at 1400; the one at y -30 starts above the top edge;
// the first ends at 500 and 400 and lies inside.
TEST(DrawnJudgeWindows, TitleBarAndScreen) {
    struct Case {
        const char* name;
        DrawnTop top;
        std::string rule;
    };
    const Case cases[] = {
        {"a dialog on the screen", {1, true, 100, 100, 400, 300, 0, 0, 1280, 900, 22}, ""},
        {"no title bar", {1, false, 100, 100, 400, 300, 0, 0, 1280, 900, 0}, rule::kTitleBar},
        {"above the screen", {1, true, 100, -30, 400, 300, 0, 0, 1280, 900, 22}, rule::kOffScreen},
        {"past the right edge", {1, true, 1000, 100, 400, 300, 0, 0, 1280, 900, 22}, rule::kOffScreen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Screen s = OneControl("static", "", {});
        // The blank control is not what this test is about, so its drawn entry is taken away and
        // only the top-level window is judged.
        s.drawn.controls.clear();
        s.drawn.tops = {c.top};
        const auto found = Judge(s.tree, s.drawn, {});
        if (c.rule.empty()) {
            EXPECT_TRUE(found.empty()) << found.front().Line();
        } else {
            ASSERT_EQ(found.size(), 1u);
            EXPECT_EQ(found[0].rule, c.rule);
        }
    }
}

// LeavingKey names the key that closes a dialog without carrying anything out. The table fixes
// when that may be Return and when it has to be Escape.
TEST(DrawnJudgeDialogKeys, EnterAndEscapeAsTheButtonsSay) {
    // A dialog with its push buttons (id, enabled) and the button Enter presses.
    // (`pictures`: buttons that show a picture alone.)
    const auto dialog = [](std::vector<std::pair<int, bool>> buttons, int defaultId, std::vector<int> pictures = {}) {
        Screen s;
        ProbeNode top;
        top.handle = 1;
        top.type = "vorla::Dialog";
        top.cls = "dialog";
        top.visible = true;
        top.width = 300;
        top.height = 200;
        top.text = "Balance";
        s.tree.push_back(top);
        // Counting from 10 keeps the buttons' handles, 11 and up, clear of the dialog's 1.
        long handle = 10;
        for (const auto& [id, enabled] : buttons) {
            ProbeNode b;
            b.depth = 1;
            b.handle = ++handle;
            b.parent = 1;
            b.type = "vorla::VorlaButton";
            b.cls = "button";
            b.id = id;
            b.visible = true;
            b.enabled = enabled;
            b.width = 80;
            b.height = 22;
            // A picture button is told by its empty text alone here; the drawn entry made below
            // does not set its picture flag.
            b.text = std::find(pictures.begin(), pictures.end(), id) == pictures.end() ? "Button" : "";
            s.tree.push_back(b);
            DrawnControl d;
            // The handle was already raised for the node above, so both entries carry the same
            // number. Raising it again here would part the button from its drawing.
            d.handle = handle;
            d.kind = 'p';
            s.drawn.controls.push_back(d);
        }
        // The last value is the id of the button Enter presses. It need not belong to a button in
        // the dialog, and two cases use just that.
        s.drawn.tops.push_back({1, true, 100, 100, 300, 200, 0, 0, 1280, 900, 22, defaultId});
        return s;
    };
    struct Case {
        const char* name;
        Screen screen;
        std::string key;
    };
    // Return is expected where the default is button 2, or where button 1 is the only one with a
    // text. As soon as 1 stands beside 2 the answer is Escape, even with 1 disabled. It is also
    // Escape when the default id 1 belongs to no button, as with 6001 and 2 or with no buttons at
    // all. A default of 0 gives no key.
    const Case cases[] = {
        {"OK and Cancel: Enter would keep, Escape cancels", dialog({{1, true}, {2, true}}, 1), "Escape"},
        {"Close is the default: Enter closes", dialog({{6001, true}, {2, true}}, 2), "Return"},
        {"OK alone: Enter closes", dialog({{1, true}}, 1), "Return"},
        {"OK beside a logo that is a picture", dialog({{1, true}, {6062, true}}, 1, {6062}), "Return"},
        {"OK disabled beside Cancel", dialog({{1, false}, {2, true}}, 1), "Escape"},
        {"a Close of its own and no default button", dialog({{6001, true}, {2, true}}, 1), "Escape"},
        {"a form of fields alone", dialog({}, 1), "Escape"},
        {"no dialog", dialog({{1, true}}, 0), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LeavingKey(c.screen.tree, c.screen.drawn, 1), c.key);
    }
    // The probe's line of a top-level window, with and without its default button.
    EXPECT_EQ(ParseDrawn("F 7 1 10 20 300 200 0 0 1280 900 22 2\n").tops.at(0).defaultId, 2);
    // A line that ends one number early must still be read, with 0 for the missing id; at(0)
    // throws and fails the test if the line gave no window.
    EXPECT_EQ(ParseDrawn("F 7 1 10 20 300 200 0 0 1280 900 22\n").tops.at(0).defaultId, 0);
}

// JudgeFrameFill looks at the windows inside a frame and reports those that stop short of its
// edges, as happens when a frame grows and its panes do not.
TEST(DrawnJudgeFrame, PanesFillTheFrame) {
    const auto node = [](int depth, long handle, int x, int y, int w, int h) {
        ProbeNode n;
        n.depth = depth;
        n.handle = handle;
        n.visible = true;
        n.x = x;
        n.y = y;
        n.width = w;
        n.height = h;
        // Only the frame at depth 0 gets a title; the panes have none.
        n.text = depth == 0 ? "Interlibrary Loan" : "";
        n.type = "vorla::Pane";
        return n;
    };
    struct Case {
        const char* name;
        std::vector<ProbeNode> tree;
        std::size_t findings;
    };
    // In the first case the panes meet the edges: 300 + 1300 is 1600 across and 950 + 30 is 980
    // down. In the second they end at 1000 and 700 in the same frame. In the last, window 2 ends
    // at 1000 and 680, but window 4 covers it whole, from 100 to 860 over the full 1280, so the
    // gap is never seen.
    const Case cases[] = {
        {"maximised, panes grown",
         {node(0, 1, 0, 0, 1600, 980), node(1, 2, 0, 0, 1600, 30), node(1, 3, 0, 30, 300, 920),
          node(1, 4, 300, 30, 1300, 920), node(1, 5, 0, 950, 1600, 30)},
         0},
        {"maximised, panes left at the old size",
         {node(0, 1, 0, 0, 1600, 980), node(1, 2, 0, 0, 1000, 30), node(1, 3, 0, 30, 300, 640),
          node(1, 4, 300, 30, 700, 640), node(1, 5, 0, 670, 1000, 30)},
         3},
        {"a small button in a corner is no pane", {node(0, 1, 0, 0, 1600, 980), node(1, 2, 10, 10, 40, 20)}, 0},
        {"a work area left small under the panes that take its place",
         {node(0, 1, 0, 0, 1280, 880), node(1, 2, 0, 100, 1000, 580), node(1, 3, 0, 0, 1280, 100),
          node(1, 4, 0, 100, 1280, 760), node(1, 5, 0, 860, 1280, 20)},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto found = JudgeFrameFill(c.tree, 1);
        // An EXPECT lets the loop below run even when the number is wrong, so that each finding of
        // another rule is printed with its line.
        EXPECT_EQ(found.size(), c.findings);
        for (const Finding& f : found) EXPECT_EQ(f.rule, rule::kFrameFill) << f.Line();
    }
}

TEST(DrawnJudgePress, SeenByWhatChangedOnTheScreen) {
    // The values are, in order, the tree, the beeps, the state of the bars and one digest for each
    // window. Each case changes one of them and takes the rest from here, so a wrong answer points
    // at one source.
    const ScreenLook before{"W 0 7 Frame - 0 1 1 0 0 0 1000 700 |Catalog\n", "0\n", "10 10 ",
                            "L 7 00000000000000aa\nL 9 00000000000000bb\n"};
    struct Case {
        const char* what;
        ScreenLook after;
        bool seen;
    } cases[] = {
        {"nothing changed", before, false},
        {"a beep", {before.tree, "1\n", before.bars, before.looks}, true},
        {"a text in the tree", {"W 0 7 Frame - 0 1 1 0 0 0 1000 700 |Catalog - x\n", before.beeps, before.bars,
                                before.looks}, true},
        {"a button greyed", {before.tree, before.beeps, "00 10 ", before.looks}, true},
        {"drawn otherwise inside one window", {before.tree, before.beeps, before.bars,
                                               "L 7 00000000000000aa\nL 9 00000000000000cc\n"}, true},
        // A window's digest alone, not the order the windows are listed in.
        {"the same windows in another order", {before.tree, before.beeps, before.bars,
                                               "L 9 00000000000000bb\nL 7 00000000000000aa\n"}, false},
        // A window that came or went is the tree's to tell, not the pictures'.
        {"a window gone from the looks only", {before.tree, before.beeps, before.bars, "L 7 00000000000000aa\n"},
         false},
        // A probe that draws no digests ("unknown") is no change seen.
        {"no digests after", {before.tree, before.beeps, before.bars, "unknown\n"}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(PressSeen(before, c.after), c.seen) << c.what;
    // A command's check mark, as its menu shows it when opened.
    ScreenLook off = before, on = before;
    // The two looks differ in nothing but the leading 0 or 1 of this line, so the marks alone must
    // be enough for PressSeen.
    off.marks = "0 |Work off line\n";
    on.marks = "1 |Work off line\n";
    EXPECT_TRUE(PressSeen(off, on)) << "a check mark moved";
    EXPECT_FALSE(PressSeen(off, off));
}

// A copy shows on no window: a person sees it by pasting, so the clipboard's text counts,
// and a copy that leaves it as it was is still nothing seen.
TEST(DrawnJudgePress, ACopySeenByTheClipboardsText) {
    ScreenLook before{"W 0 7 Frame - 0 1 1 0 0 0 1000 700 |Catalog\n", "0\n", "10 ", "L 7 00000000000000aa\n"};
    struct Case {
        const char* what;
        // Each answer is a digest of the text and its length. The length alone would not do: the
        // second case has 18 on both sides and still counts as a change.
        std::string was, now;
        bool seen;
    } cases[] = {
        {"an empty clipboard filled", "cbf29ce484222325 0\n", "0a1b2c3d4e5f6071 18\n", true},
        {"another text of the same length", "0a1b2c3d4e5f6071 18\n", "1122334455667788 18\n", true},
        {"the same text copied again", "0a1b2c3d4e5f6071 18\n", "0a1b2c3d4e5f6071 18\n", false},
        {"an empty clipboard left empty", "cbf29ce484222325 0\n", "cbf29ce484222325 0\n", false},
        // A probe that does not read the clipboard tells nothing of it.
        {"no answer before", "unknown\n", "0a1b2c3d4e5f6071 18\n", false},
        {"no answer after", "0a1b2c3d4e5f6071 18\n", "unknown\n", false},
        {"not asked", "", "0a1b2c3d4e5f6071 18\n", false},
    };
    for (const Case& c : cases) {
        // Both looks start as copies of the same screen, so the clipboard is the only thing that
        // can make a press seen.
        ScreenLook was = before, now = before;
        was.clipboard = c.was;
        now.clipboard = c.now;
        EXPECT_EQ(PressSeen(was, now), c.seen) << c.what;
    }
    // The clipboard counts beside the screen, not instead of it.
    ScreenLook was = before, now = before;
    was.clipboard = now.clipboard = "0a1b2c3d4e5f6071 18\n";
    now.beeps = "1\n";
    EXPECT_TRUE(PressSeen(was, now)) << "a beep with the clipboard as it was";
}

// A count on a chosen tree page or tab is the length of a list beside it: "Hold requests
// (1)" over an empty list, or "Items (2)" over three, is a finding; a sum in brackets, a
// page without a list and a page not chosen are not judged.
TEST(DrawnJudgeCounts, ACountIsTheLengthOfAListBesideIt) {
    // The screens are written as the probe's own text and read by ParseProbeTree, so the counts
    // depend on items being given to the right window as well as on the rule.
    struct Case {
        const char* what;
        std::string page;
        bool selected;
        std::vector<int> lists;
        bool found;
    } cases[] = {
        {"as many lines as it says", "Hold requests (1)", true, {1}, false},
        {"an empty list under a count of one", "Hold requests (1)", true, {0}, true},
        {"three lines under a count of two", "Items (2)", true, {3}, true},
        {"one of two lists as long", "Log (5)", true, {2, 5}, false},
        {"no list beside it", "Claims (1)", true, {}, false},
        {"a sum, no count", "Cash (-12.50)", true, {0}, false},
        {"no count", "Loans", true, {0}, false},
        {"a page not chosen", "Hold requests (1)", false, {0}, false},
    };
    for (const Case& c : cases) {
        std::string answer = "W 0 7 vorla::Frame dialog 0 1 1 0 0 0 1000 700 |Circulation\n"
                             "W 1 8 vorla::DeskTree tree 0 1 1 0 0 0 200 600 |\n"
                             "I 1 0 " + std::string(c.selected ? "1" : "0") + " 0 0 100 20 |" + c.page + "\n";
        // Lists are numbered from 20, away from the frame's 7 and the tree's 8, and each gets a
        // handle of its own.
        long handle = 20;
        for (int length : c.lists) {
            answer += "W 1 " + std::to_string(handle++) + " vorla::ReportList reportlist 7000 1 1 0 210 0 700 300 |\n";
            // An item line belongs to the window line before it, so the items must follow their
            // list at once. A length of 0 writes none and leaves the list empty.
            for (int line = 0; line < length; ++line)
                answer += "I 1 " + std::to_string(line) + " 0 210 0 700 20 |line\n";
        }
        std::size_t counts = 0;
        // Judge may report other things about so bare a screen, so only the findings of the count
        // rule are added up. With lists of 2 and 5 beside "Log (5)" the sum stays 0, since one
        // list of the right length is enough.
        for (const Finding& f : Judge(ParseProbeTree(answer), {}, {}))
            counts += f.rule == rule::kCount ? 1 : 0;
        EXPECT_EQ(counts, c.found ? 1u : 0u) << c.what;
    }
    EXPECT_EQ(CountOf("Hold requests (12)"), 12);
    // -1 stands for no count. It cannot be mistaken for the length of a list, which an answer of 0
    // could.
    EXPECT_EQ(CountOf("Cash (0.00)"), -1);
    EXPECT_EQ(CountOf("()"), -1);
}

// A barcode typed into a field and entered: the field emptying for the next one, and the
// window it lies in drawn anew with it, show a person nothing; a box, a line in a list, a
// status line that says something do.
TEST(DrawnJudgePress, AnEntrySeenByMoreThanItsFieldEmptying) {
    const std::string frame = "W 0 7 vorla::Frame dialog 0 1 1 0 0 0 1000 700 |Circulation\n";
    // The line stops after the bar so that each case can add the field's text and the line end.
    // The status line is built the same way; the list's line is complete, and items can be put
    // right after it.
    const std::string field = "W 1 8 vorla::ToolBarExpandEdit edit 0 1 1 1 10 10 100 20 |";
    const std::string status = "W 1 9 vorla::MainStatusBar statusbar 0 1 1 0 0 680 1000 20 |";
    const std::string list = "W 1 10 vorla::ReportList reportlist 7243 1 1 0 0 100 800 400 |\n";
    // The look before the entry: the barcode is still in the field and the status line says
    // "Ready".
    const ScreenLook before{frame + field + "B1010\n" + status + "Ready\n" + list, "0\n", "10 ",
                            "L 7 00000000000000aa\n"};
    struct Case {
        const char* what;
        ScreenLook after;
        bool seen;
    } cases[] = {
        {"the field emptied, its window drawn anew", {frame + field + "\n" + status + "Ready\n" + list, "0\n", "10 ",
                                                      "L 7 00000000000000bb\n"}, false},
        {"the status line emptied", {frame + field + "\n" + status + "\n" + list, "0\n", "10 ", before.looks}, false},
        {"the status line says something", {frame + field + "\n" + status + "The item was not on loan\n" + list,
                                            "0\n", "10 ", before.looks}, true},
        {"a line in the list", {frame + field + "\n" + status + "Ready\n" + list + "I 1 0 0 0 100 800 20 |B1010\n",
                                "0\n", "10 ", before.looks}, true},
        {"a box", {before.tree + "W 0 30 vorla::MessageBox dialog 0 1 1 1 300 300 300 120 |Return\n", "0\n", "10 ",
                   before.looks}, true},
        {"a beep", {frame + field + "\n" + status + "Ready\n" + list, "1\n", "10 ", before.looks}, true},
    };
    // 8 is the handle of the field typed into. Its text going from "B1010" to nothing is left out
    // of the comparison, and so is the new digest of window 7 around it; the box case leaves the
    // field full and is seen by the box alone.
    for (const Case& c : cases) EXPECT_EQ(EntrySeen(before, c.after, 8), c.seen) << c.what;
    // A press is judged by its status line the same way (its field is none).
    const ScreenLook typed{frame + field + "\n" + status + "Ready\n" + list, "0\n", "10 ", before.looks};
    EXPECT_FALSE(PressSeen(typed, {frame + field + "\n" + status + "\n" + list, "0\n", "10 ", before.looks}));
    EXPECT_TRUE(PressSeen(typed, {frame + field + "\n" + status + "Letter printed\n" + list, "0\n", "10 ",
                                  before.looks}));
}

// Fields are parted by tabs, with the reason last. Of these lines the heading with "#", the row
// without a reason and the blank line give no entry, which leaves one.
TEST(DrawnJudgeKnown, TheTableReadsEachEntryWithItsReasonOnly) {
    const auto known = ReadKnownFindings(
        "# program\twindow\tcontrol\trule\ttext\treason\n"
        "murek\tAcquisitions\t6011 AStatic\ttext cut\tOrder number:\tits label is laid out too narrow\n"
        "murek\tAcquisitions\t6012 AStatic\ttext cut\t\t\n"  // no reason: no entry
        "\n");
    ASSERT_EQ(known.size(), 1u);
    EXPECT_EQ(known[0].control, "6011 AStatic");
    EXPECT_EQ(known[0].text, "Order number:");
    EXPECT_EQ(known[0].reason, "its label is laid out too narrow");
}

// Accepted gives a pointer to the entry that excuses a finding, or null when there is none. The
// same sample texts are accepted in one window and not in another, so an entry never excuses a
// rule everywhere.
TEST(DrawnJudgeKnown, AcceptedOnlyWithItsEntry) {
    Finding sample{rule::kSampleTree, "Customize", "1000 TabPreviewTree", "Item 1 / Item 2"};
    EXPECT_NE(Accepted("pelvo", sample), nullptr);
    Finding elsewhere{rule::kSampleTree, "Loans", "1000 Tree", "Item 1 / Item 2"};
    EXPECT_EQ(Accepted("pelvo", elsewhere), nullptr);
    // An entry of the table names its control exactly: another id is another finding.
    for (const KnownFinding& k : KnownFindings()) {
        // Only a control that starts with an id can be turned into another id below, so other
        // entries are passed over. The cast is needed because isdigit is undefined for a negative
        // char.
        if (k.control.empty() || !std::isdigit(static_cast<unsigned char>(k.control[0])))
            continue;
        // The window's title and the text may run on past what the entry holds, as with a number
        // after the title or the measures after the text, and the entry must still be found.
        Finding same{k.rule, k.window + " 20", k.control, k.text + " (needs 1x1, has 0x0)"};
        // Comparing addresses works only while KnownFindings hands out the same table at each call
        // and Accepted points into it, not at a copy.
        EXPECT_EQ(Accepted(k.program, same), &k) << k.control;
        Finding other = same;
        // A 9 in front makes another id, as 6011 becomes 96011. A match on only the end of the
        // name would wrongly pass here.
        other.control = "9" + k.control;
        // The check is against this entry and not against null, since another entry of the table
        // may fit the changed name.
        EXPECT_NE(Accepted(k.program, other), &k) << other.control;
        break;
    }
    // This goes through the whole table, unlike the loop above, which stops at its first fitting
    // entry.
    for (const KnownFinding& k : KnownFindings()) {
        EXPECT_FALSE(k.reason.empty()) << k.window << " " << k.control;
        EXPECT_FALSE(k.rule.empty());
    }
}

}  // namespace
}  // namespace vorla::test
