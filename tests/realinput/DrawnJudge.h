#pragma once
// The judge of what is drawn: the probe's window tree, its "drawn" answer and its menus
// read as a person at the screen reads them. A finding names its rule, the window, the
// control, the text and where it stands; a rule a screen breaks on purpose, or a finding
// not mended yet, is accepted only through the table of known findings with its reason.
#include <string>
#include <vector>

#include "realinput/RealInputSession.h"

namespace vorla::test {

struct DrawnControl {
    long handle = 0;
    int needWidth = 0, needHeight = 0, roomWidth = 0, roomHeight = 0;
    bool face = true, tip = false, picture = false, wraps = false;
    long coveredBy = 0;
    char kind = '-';
};
struct DrawnItem {
    long handle = 0;
    int index = 0, need = 0, room = 0;
    bool tip = false;
    std::string text;
};
struct DrawnTop {
    long handle = 0;
    bool decorated = true;
    int x = 0, y = 0, width = 0, height = 0;
    int screenX = 0, screenY = 0, screenWidth = 0, screenHeight = 0;
    int titleHeight = 0;
    int defaultId = 0;  // a dialog's button that Enter presses; 0 for other windows
};
struct DrawnState {
    std::vector<DrawnControl> controls;
    std::vector<DrawnItem> items;
    std::vector<DrawnTop> tops;
    const DrawnControl* Of(long handle) const;
};
// The probe's "drawn" answer; lines it cannot read are skipped.
DrawnState ParseDrawn(const std::string& answer);

// The rules, each a class of what a person meets.
namespace rule {
inline const std::string kCut = "text cut";
inline const std::string kPlaceholder = "placeholder";
inline const std::string kRawKey = "raw key";
inline const std::string kSampleTree = "sample tree";
inline const std::string kDate = "impossible date";
inline const std::string kInvisible = "control not visible";
inline const std::string kBlankButton = "button without text or picture";
inline const std::string kCovered = "control covered";
inline const std::string kTitleBar = "window without title bar";
inline const std::string kOffScreen = "window off the screen";
inline const std::string kFrameFill = "frame does not fill its window";
inline const std::string kEnter = "Enter does not run the default button";
inline const std::string kEscape = "Escape does not cancel";
inline const std::string kNothing = "pressed, nothing seen";
inline const std::string kCount = "count not its list's";
inline const std::string kBoxEnter = "Enter on a box acts beneath it";
}  // namespace rule

struct Finding {
    std::string rule, window, control, text;
    int x = 0, y = 0, width = 0, height = 0;
    // One line: rule, window, control, text, rectangle.
    std::string Line() const;
};

// A finding the judge accepts, with why: `program` ("" for any), the window's title
// start, the control (as the finding names it, "6011 AStatic", or part of it; "" for
// any), the rule and the start of the finding's text ("" for any).
struct KnownFinding {
    std::string program, window, control, rule, reason, text;
};
// The findings accepted today, each with its reason: the colours page's sample trees and
// the lines of known-findings.tsv (tab-separated: program, window, control, rule, text,
// reason; "#" starts a comment). The table shrinks as mends land.
const std::vector<KnownFinding>& KnownFindings();
// The entries of a known-findings table's text; a line without its reason is none.
std::vector<KnownFinding> ReadKnownFindings(const std::string& text);
// The entry that accepts `f` in `program`, or null.
const KnownFinding* Accepted(const std::string& program, const Finding& f);

// What the judge finds on the screen as the tree, the drawn answer and the menus show it.
std::vector<Finding> Judge(const std::vector<ProbeNode>& tree, const DrawnState& drawn,
                           const std::vector<std::string>& menuTexts);

// Texts a person should never read: a table's placeholder, a raw table key (in a menu
// also a word of capitals alone), a date that cannot be.
bool IsPlaceholder(const std::string& text);
bool IsRawKey(const std::string& text, bool menu);
bool IsImpossibleDate(const std::string& text);
// The count a tree page's or tab's text ends with ("Hold requests (1)": 1), else -1.
long CountOf(const std::string& text);

// The key a person leaves the dialog `top` with, as its buttons say: "Return" where Enter
// presses the button that closes it (its default is Cancel or Close, or its only button),
// else "Escape". Empty when `top` is no dialog on show.
std::string LeavingKey(const std::vector<ProbeNode>& tree, const DrawnState& drawn, long top);
// After the frame `top` was maximised, restored or resized: its panes fill its client
// area (`frame` is the frame's tree line; `tree` all lines).
std::vector<Finding> JudgeFrameFill(const std::vector<ProbeNode>& tree, long top);

// The screen as the walk looks at it around a press: the probe's window tree, its beep
// count, how the tool-bar buttons are drawn, its "looks" answer ("L <handle> <digest>" a
// window, the digest of what the window draws), the check marks and the "clipboard" answer
// (the digest and length of the text a paste puts in).
struct ScreenLook {
    std::string tree, beeps, bars, looks, marks, clipboard;
};
// Whether a press showed a person anything: a beep, a window's text, place, focus or list
// (a status line only when it says something new), a
// tool-bar button greyed or pressed in, a menu entry's check mark moved (as the menu shows
// it when opened), a window on show in both looks drawn otherwise, or the clipboard's text
// changed (a person sees it by pasting).
// A look without digests (a probe that does not answer them) tells nothing of the drawing,
// nor one without the clipboard's answer of the clipboard.
bool PressSeen(const ScreenLook& before, const ScreenLook& after);
// Whether a text typed into the field `field` and entered (a barcode with Enter) showed a
// person anything beyond the field itself, which empties for the next one: a beep, a
// window opened or closed, a window's text, place or list, a status line that says
// something new, a tool-bar button or check mark changed, another window drawn otherwise.
// The field's own text and the window it lies in drawn anew do not count, nor a status line
// that only emptied.
bool EntrySeen(const ScreenLook& before, const ScreenLook& after, long field);

}  // namespace vorla::test
