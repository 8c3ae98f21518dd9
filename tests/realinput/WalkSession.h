#pragma once
// A walk of every screen of a laid-out program by real input, against the demo server
// under the window manager: the main tabs and the pages of their trees clicked, the
// screen tabs of the pages clicked, every enabled menu command chosen with the mouse
// from the menu bar and every enabled tool-bar button pressed. Each step is checked: the
// screen shows content (no pane or view without room), no message box came, no "not
// served" text shows, no control lies under another or outside its window, and what the
// step opened closes with Escape and gives the keyboard back to the frame; what every window
// on show draws is judged as a person reads it (DrawnJudge.h). Each step's
// screenshot goes to the shot folder; the table of every step (program, step, result,
// seconds) is printed when the test binary ends. The parameter is the reading
// direction: "ltr" runs in English, "rtl" in Arabic (the English tables, right to left);
// "memory" walks left to right three times over in one session of the program and reads
// its resident memory at the main screen and after each pass (rows of the table, no
// screenshots): over the passes after the first it grows by less than a tenth. The passes
// after the first meet what the earlier ones left (records made, a course chosen, the
// clipboard filled): a step's problems there are rows of the table, not failures; the
// client ending or its memory growing fail the run. With VORLA_MEMORY_SMAPS naming a
// folder, the client's /proc smaps at the main screen and after each pass are kept there.
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "realinput/DrawnJudge.h"
#include "realinput/RealInputSession.h"

namespace vorla::test {

struct MenuEntry {
    bool enabled = false, separator = false, submenu = false;
    bool checked = false;  // a tool-bar button drawn pressed in, a menu entry's check mark shown
    int x = 0, y = 0, width = 0, height = 0;
    std::string text;
};
struct MenuState {
    std::vector<MenuEntry> bar;    // the menu bar's entries
    std::vector<MenuEntry> popup;  // the entries of the pop-up menu open now
    std::vector<MenuEntry> tools;  // the tool-bar buttons on show
};
// The probe's "menus" answer.
MenuState ParseMenus(const std::string& answer);

struct WalkRow {
    std::string program, step, result;
    double seconds = 0;
};
// Every step walked by this test binary, in order.
std::vector<WalkRow>& WalkTable();

class WalkSession : public RealInputSession, public ::testing::WithParamInterface<const char*> {
  protected:
    WalkSession(std::string program, std::string title) : RealInputSession(program, title), name_(program) {}

    void SetUp() override;
    void TearDown() override;
    bool RightToLeft() const { return std::string(GetParam()) == "rtl"; }
    bool MemoryRun() const { return std::string(GetParam()) == "memory"; }
    // The walk: `pass` once, or three times in the memory run, with the client's memory
    // read before the first pass and after each.
    void Passes(const std::function<void()>& pass);

    // One step: `act` gives the input and answers whether what it waited for came; then
    // the screen is checked and photographed, and what opened is closed (Escape) until
    // the frame has the keyboard again. `boxExpected`: a message box is the step's answer
    // (its text is the result), not a failure.
    void Step(const std::string& name, const std::function<bool()>& act, bool boxExpected = false);
    // A step the demo cannot have, listed with its reason.
    void Listed(const std::string& name, const std::string& reason);
    // A step whose name contains `step` opens a window that a person answers with `key`
    // (xdotool's name) rather than leaves with Escape: a choice it may not be left without.
    void AnswerWith(const std::string& step, const std::string& key) { answers_.push_back({step, key}); }
    // A menu command that switches a state on and off (its text, as for `listed`): chosen
    // twice, so the steps after it find the state as it was.
    void Toggle(const std::string& text) { toggles_.insert(text); }
    // A command acts on something (a record loaded, a selection made, a table window open):
    // before the walk presses one whose step name contains `step` (a menu entry or a
    // tool-bar button), `give` gives it that by real input as a person would, so that the
    // press is judged where it has something to act on; `then` (may be empty) runs once the
    // step is judged, to check what the command did with it and to take away what `give`
    // left that the steps after it should not meet. The first entry that matches is used.
    void GiveFirst(const std::string& step, std::function<void()> give, std::function<void()> then = {}) {
        givers_.push_back({step, std::move(give), std::move(then)});
    }

    // What a person does to give a command its object (beside `ShowTab`): `text` typed
    // into the edit of type `editType` of the bar whose type ends with `bar`, clicked
    // first, over what it held.
    void TypeIntoBar(const std::string& bar, const std::string& editType, const std::string& text);
    // A step: `text` typed into the bar's edit over what it held and entered with Enter, as a
    // person scans a barcode; an entry whose only answer is the field emptied for the next
    // one (EntrySeen) is a finding. `boxExpected` as for `Step`.
    void Entered(const std::string& name, const std::string& bar, const std::string& editType,
                 const std::string& text, bool boxExpected = false);
    // A step: the menu command `command` (as for ChooseByMouse) opens a prompt, `text` is typed
    // into its field `field` (the window's type ends with `window`) and entered, as a person
    // scans an item to print its letter; a print after which the status line says nothing
    // new about what became of the printout is a finding.
    // Where the entry opens a list of what it prints (a window whose type ends with
    // `choice.first`), its button `choice.second` is pressed, as a person prints from it.
    void EnteredIn(const std::string& name, const std::vector<std::string>& command, const std::string& window,
                   int field, const std::string& text, const std::pair<std::string, int>& choice = {});
    // A command chosen with the mouse through the menu bar: the menu, its submenus and the
    // command by their texts (without the access-key mark).
    void ChooseByMouse(const std::vector<std::string>& path);

    // The checks of a screen; empty when it passes.
    static std::string Problems(const std::vector<Node>& tree);
    MenuState Menus() const;
    // How the tool-bar buttons on show are drawn: greyed or not, pressed in or not.
    std::string ToolBarLook() const;

    // Every tab of the strip whose type ends with `strip`, and on each every page of the
    // visible trees whose type ends with one of `trees`, clicked; on each page the screen
    // tabs of its forms. `before` runs when a tab is shown (a current record ...).
    void WalkTabsAndPages(const std::string& strip, const std::vector<std::string>& trees,
                          const std::function<void(int tab)>& before = {});
    // The screen tabs ("AScreenTabCtrl") on show, each clicked.
    void WalkScreenTabs(const std::string& where);
    // Every enabled entry of every menu, chosen with the mouse; entries whose text (without
    // the access-key mark) starts with one of `listed`'s keys are listed with its reason.
    void WalkMenus(const std::vector<std::pair<std::string, std::string>>& listed,
                   const std::set<std::string>& boxes = {});
    // Every enabled tool-bar button, pressed; as the menus for `listed` and `boxes`.
    void WalkToolBar(const std::vector<std::pair<std::string, std::string>>& listed,
                     const std::set<std::string>& boxes = {});

    // Status bar › user pane › Log in again with a password the server refuses (a step of
    // the walk): Enter on the refusal's box closes the box alone (no second try, no second
    // box, the dialog as it was), and Cancel leaves the program logged in as before: the
    // title names the user still and `lookUp` (a look-up by real input) finds what it asks.
    void LogInAgainRefusedAndCancelled(const std::function<bool()>& lookUp);

    // The frame maximised by a double click on its title bar, restored the same way and
    // resized from outside: after each its panes fill it (a step of the walk).
    void FrameFillsItsWindow();

    std::string name_;

  private:
    // The judge of what is drawn on the screen as `tree` shows it, with what the step
    // found beside it (`pending_`): the findings it does not accept, as the step's result;
    // each written with a cropped screenshot beside the step's.
    std::string JudgeDrawn(const std::vector<Node>& tree, const std::string& shot, const std::string& step);
    // `findings` judged and written as the step's (the ones the table does not accept, as
    // its result).
    std::string Judged(const std::vector<Finding>& findings, const std::string& shot, const std::string& step);
    // A press (of a menu command or a tool-bar button) that left the screen as it was before
    // it (`before`) and opened nothing is a finding of the step.
    void PressShowed(const std::string& where, const std::string& text, const ScreenLook& before);
    // The screen as a press is judged by (PressSeen), looked at with the pointer at rest
    // off the windows, so that what lies under it is drawn the same both times.
    ScreenLook Look() const;
    std::vector<Finding> pending_;
    // Enter pressed in a field holding `text` (the field `field` left out of what is seen):
    // a finding in `where` when nothing but the field changed within `seen`. False when the
    // program did not settle.
    bool EnterAndJudge(const std::string& where, const std::string& text, long field, const std::string& why,
                       std::chrono::seconds seen);
    std::set<std::string> judged_;
    int pass_ = 1;
    static void ClickOn(int x, int y);
    std::vector<long> TopWindows() const;
    // What the step opened closed again: first by the key its dialog is left with (Enter
    // where that presses the button that closes it, else Escape) or `key`, then by Escape;
    // a dialog the first key left as it was is a finding in `keys`; `byEnter` tells whether
    // Enter closed it.
    bool CloseWhatOpened(const std::vector<long>& before, const std::string& key, std::vector<Finding>& keys,
                         bool& byEnter);
    void OpenMenuPath(const std::vector<int>& path);
    void WalkMenu(std::vector<int> path, const std::string& label,
                  const std::vector<std::pair<std::string, std::string>>& listed, const std::set<std::string>& boxes);
    int steps_ = 0;
    std::vector<std::pair<std::string, std::string>> answers_;
    std::set<std::string> toggles_;
    struct Giver {
        std::string step;
        std::function<void()> give, then;
    };
    std::vector<Giver> givers_;
    // The step `name` pressed by `press` (its Step), with what GiveFirst gives it first and
    // checks after it.
    void Press(const std::string& name, const std::function<void()>& press);
};

}  // namespace vorla::test
