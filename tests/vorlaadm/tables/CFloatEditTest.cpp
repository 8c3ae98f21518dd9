/*
 * Drives the floating cell editors with key and clipboard input and checks the text they keep, the
 * calls their host records and the way an edit ends. Input goes to the focused window, so a case
 * starts an edit, moves the caret to the end and only then types. The parent decides how the edit
 * reports: under the grid nothing is written before the end, under the form an accepted key is
 * written at once. The last two tests build their own window chains, because they check which
 * windows above the editor hear of an end or get a key first.
 */
#include <memory>

#include "TableHostFixture.h"
#include "platform/win/Clipboard.h"
#include "platform/win/Keys.h"
#include "platform/win/TestInput.h"
#include "vorlaadm/tables/controls/CFloatEdit.h"

using namespace vorla::win;
using namespace vorlaadm::tables;
using vorlaadm::tables::testing::TableHostTest;
namespace t = vorla::win::testing;

namespace {

class CFloatEditTest : public TableHostTest {
  protected:
    // Replaces the editor of an earlier call, so a reference from that call is dead afterwards.
    // The creation is checked with EXPECT because ASSERT can't be used in a function that returns
    // a value.
    CFloatEdit& Make(Window& parent, int id = 2310) {
        edit_ = std::make_unique<CFloatEdit>();
        EXPECT_TRUE(edit_->Create("edit", "", style::Child | style::Visible | style::EditAutoHScroll, Rect{0, 0, 120, 20},
                                  &parent, id));
        return *edit_;
    }
    std::unique_ptr<CFloatEdit> edit_;
};

// One column definition, the text the cell starts with, the keys typed after it, and the outcome.
// hints is the number of refused characters, each of which makes the host show the format hint
// once.
struct TypedCase {
    const char* format;
    const char* range;
    const char* caseWord;
    const char* wildcards;
    int length;
    const char* start;
    const char* typed;
    const char* shown;
    int hints;
};

// A key is judged by whether the text it makes can still become a valid value, not by whether it
// is one yet. With 10-59 the 2 of "25" passes although 2 is below 10, while 7 is refused because
// no two-digit number of the range begins with it. With 1-12 the 1 stays and the 3 is refused,
// since 13 is too high. The start text counts too: after "2023" the date takes 022 but not the 9,
// as 2023 has no 29 February.
TEST_F(CFloatEditTest, TypingKeepsOnlyWhatTheColumnAllows) {
    CFloatEdit& e = Make(grid);
    const TypedCase cases[] = {
        {"TEXT", "", "", "", 20, "", "a;B-1", "a;B-1", 0},
        {"ALPHA", "A-F", "", "", 10, "", "AGB", "AB", 1},
        {"ALPHA", "A-F", "", "-", 10, "", "A-B", "A-B", 0},
        {"NUM", "1-12", "", "", 2, "", "13", "1", 1},
        {"NUM", "10-59", "", "", 2, "", "7", "", 1},
        {"NUM", "10-59", "", "", 2, "", "25", "25", 0},
        {"FLOAT_DOT", "5,2", "", "", 9, "", "123.456", "123.45", 1},
        {"TIME", "", "", "", 4, "", "2360", "230", 1},  // the 6 is refused, then the 0 goes in
        {"DATE", "", "", "", 8, "2023", "0229", "2023022", 1},
        {"ALPHA", "", "UPPER", "", 10, "", "abc", "ABC", 0},
        // A case word the editor does not know clears the case the previous column left.
        {"ALPHA", "", "Proper", "", 10, "", "abc", "abc", 0},
        {"NUM", "", "", "", 3, "12", "x", "12", 1},  // the start text is kept; digits only
    };
    // One editor serves all rows, so StartEdit has to replace every setting of the row before. The
    // rows keep their order: the unknown case word proves something only after the UPPER row.
    for (const TypedCase& c : cases) {
        SCOPED_TRACE(std::string(c.format) + " " + c.range + " " + c.typed);
        host.calls.clear();
        e.StartEdit(1, 2, c.start, c.format, c.range, c.caseWord, c.wildcards, c.length);
        // Puts the caret behind the start text, so that "0229" extends "2023" and doesn't land in
        // front of it.
        t::PressKey(vk::End);
        t::TypeText(c.typed);
        EXPECT_EQ(e.Text(), c.shown);
        EXPECT_EQ(host.Count("ShowFormatHint 2"), c.hints);
        EXPECT_EQ(host.Count("SetCellText"), 0);  // the grid commits at the end only
    }
}

// A wildcard such as * is no digit, so a NUM column that allows one must do without the
// digits-only style. The editor is reused, so the third row also shows that the style is taken
// away again after the DATE row had set it.
TEST_F(CFloatEditTest, DigitsOnlyStyleFollowsFormatAndWildcards) {
    CFloatEdit& e = Make(grid);
    struct Case {
        const char* format;
        const char* wildcards;
        bool digitsOnly;
    };
    for (const Case& c : {Case{"NUM", "", true}, Case{"DATE", "", true}, Case{"NUM", "*", false}, Case{"ALPHA", "", false}}) {
        e.StartEdit(0, 0, "", c.format, "", "", c.wildcards, 5);
        EXPECT_EQ((e.Style() & style::EditNumber) != 0, c.digitsOnly) << c.format << c.wildcards;
    }
}

// A paste is accepted or refused as a whole. "1" with 5 would make 15, above 12, so the cell keeps
// "1"; "1a" leaves nothing, not even its valid 1. Only the first line of the clipboard counts:
// "0", a line break and "99" after "1" give 10.
TEST_F(CFloatEditTest, PasteIsJudgedByTheTextItMakes) {
    CFloatEdit& e = Make(grid);
    struct Case {
        const char* start;
        const char* clip;
        const char* shown;
        int hints;
    };
    for (const Case& c : {Case{"1", "5", "1", 1}, Case{"1", "2", "12", 0}, Case{"", "12", "12", 0},
                          Case{"", "1a", "", 1}, Case{"1", "0\r\n99", "10", 0}}) {
        SCOPED_TRACE(std::string(c.start) + "+" + c.clip);
        host.calls.clear();
        e.StartEdit(0, 1, c.start, "NUM", "1-12", "", "", 2);
        t::PressKey(vk::End);
        ASSERT_TRUE(SetClipboardText(c.clip));
        t::PressKey('V', mod::Control);
        EXPECT_EQ(e.Text(), c.shown);
        EXPECT_EQ(host.Count("ShowFormatHint"), c.hints);
    }
}

// The start text has trailing blanks, yet B typed at the end gives "AB": the padding is gone
// before the first key. Escape reports a cancelled edit with empty text, Return and Down report
// the new text, and the focus is back on the grid after each of them.
TEST_F(CFloatEditTest, GridEditEndsOnFocusLossEscapeAndEnter) {
    CFloatEdit& e = Make(grid);
    struct Case {
        unsigned key;
        bool cancelled;
        const char* text;
    };
    for (const Case& c : {Case{vk::Escape, true, ""}, Case{vk::Return, false, "AB"}, Case{vk::Down, false, "AB"}}) {
        e.StartEdit(3, 1, "A  ", "ALPHA", "", "", "", 5);
        t::PressKey(vk::End);
        t::TypeText("B");
        t::PressKey(c.key);
        ASSERT_FALSE(host.ends.empty());
        // The list of ends grows over the rows, so the newest entry belongs to the key just
        // pressed.
        const GridDispInfo& end = host.ends.back();
        EXPECT_EQ(end.item, 3);
        EXPECT_EQ(end.subItem, 1);
        EXPECT_EQ(end.cancelled, c.cancelled);
        EXPECT_EQ(end.text, c.text);
        EXPECT_TRUE(grid.HasFocus());
    }
}

TEST_F(CFloatEditTest, FormEditWritesEveryAcceptedKeyAndWalksWithTab) {
    CFloatEdit& e = Make(form, 7002);
    e.StartEdit(4, 2, "", "NUM", "1-12", "", "", 2);
    t::TypeText("13");
    EXPECT_EQ(host.calls, (std::vector<std::string>{"SetCellText 4 2 1", "ShowFormatHint 2"}));
    host.calls.clear();
    t::PressKey(vk::Tab);
    t::PressKey(vk::Tab, mod::Shift);
    EXPECT_EQ(host.Count("ScrollToFormField 3"), 1);
    EXPECT_EQ(host.Count("ScrollToFormField 1"), 1);
    // Escape has to reach the editor, so the focus is put back on it after the two moves.
    e.SetFocus();
    t::PressKey(vk::Escape);
    EXPECT_TRUE(form.HasFocus());
    EXPECT_TRUE(host.ends.empty());  // the form never hears an end of editing
}

}  // namespace

#include "vorlaadm/tables/controls/CGridEdit.h"

namespace {

// The grid sits in a pane of a dialog: the end goes to the pane's parent and, with 0x49E,
// to the window above it.
class PaneOwner : public Window {
  public:
    std::vector<GridDispInfo> ended;

  protected:
    // wParam carries a pointer to the sender's record, so the record is copied here and can still
    // be read after the message. The message then goes on to the base class as usual.
    LResult WindowProc(const Message& m) override {
        if (m.id == vorlaadm::tables::kEditEndedMessage)
            ended.push_back(*reinterpret_cast<const GridDispInfo*>(m.wParam));
        return Window::WindowProc(m);
    }
};

// The editor's parent is the grid, so the pane is one level above that and the dialog two. Both
// must get the same text. UPPER turns the typed "ab" into "AB", the case word Mixed leaves it
// alone, and the blank after X is dropped in both.
TEST(CGridEdit, EndsToThePaneAndTheDialogAboveIt) {
    EnsureApplication();
    PaneOwner dialog;
    ASSERT_TRUE(dialog.Create("generic", "", style::Overlapped | style::Visible, {0, 0, 300, 200}, nullptr, 0));
    vorlaadm::tables::testing::RecordingHost pane;
    ASSERT_TRUE(pane.Create("generic", "", style::Child | style::Visible, {0, 0, 300, 200}, &dialog, 1));
    Window grid;
    ASSERT_TRUE(grid.Create("generic", "", style::Child | style::Visible, {0, 0, 300, 200}, &pane, 2));
    vorlaadm::tables::CGridEdit edit;
    ASSERT_TRUE(edit.Create("edit", "", style::Child | style::Visible, {0, 0, 100, 20}, &grid, 3));
    struct Case {
        const char* caseWord;
        const char* typed;
        unsigned key;
        bool cancelled;
        const char* text;
    };
    for (const Case& c : {Case{"UPPER", "ab", vk::Return, false, "XAB"}, Case{"Mixed", "ab", vk::Return, false, "Xab"},
                          Case{"", "ab", vk::Escape, true, ""}}) {
        edit.StartEdit(2, 1, "X ", c.caseWord, 10);
        t::PressKey(vk::End);
        t::TypeText(c.typed);
        t::PressKey(c.key);
        ASSERT_FALSE(pane.ends.empty());
        ASSERT_FALSE(dialog.ended.empty());
        EXPECT_EQ(pane.ends.back().text, c.text);
        EXPECT_EQ(dialog.ended.back().text, c.text);
        EXPECT_EQ(dialog.ended.back().cancelled, c.cancelled);
        EXPECT_EQ(dialog.ended.back().item, 2);
    }
    // Locals are destroyed in reverse order, so without this call the editor, grid and pane
    // objects would go before the dialog.
    dialog.Destroy();
}

// A window above the grid that takes Delete and the Ctrl keys as its own accelerators.
class AcceleratorOwner : public Window {
  public:
    int taken = 0;
    // A negative key state means that Ctrl is held. The press of Ctrl itself is let through, so
    // only the key combined with it is counted and swallowed.
    bool PreTranslateMessage(Message& m) override {
        if (m.id == msg::KeyDown && (m.wParam == vk::Delete || GetKeyState(vk::Control) < 0) && m.wParam != vk::Control) {
            ++taken;
            return true;
        }
        return false;
    }
};

// If the dialog got these keys first, the text would stay "abc" and taken would rise. Instead the
// paste gives "abcXY", within the limit of 10, and Delete at the start leaves "bcXY".
TEST(CGridEdit, DeleteAndCtrlKeysStayWithTheCell) {
    EnsureApplication();
    AcceleratorOwner dialog;
    ASSERT_TRUE(dialog.Create("generic", "", style::Overlapped | style::Visible, {0, 0, 300, 200}, nullptr, 0));
    Window grid;
    ASSERT_TRUE(grid.Create("generic", "", style::Child | style::Visible, {0, 0, 300, 200}, &dialog, 2));
    vorlaadm::tables::CGridEdit edit;
    ASSERT_TRUE(edit.Create("edit", "", style::Child | style::Visible, {0, 0, 100, 20}, &grid, 3));
    edit.StartEdit(0, 1, "abc", "", 10);
    ASSERT_TRUE(SetClipboardText("XY"));
    t::PressKey(vk::End);
    t::PressKey('V', mod::Control);
    EXPECT_EQ(edit.Text(), "abcXY");
    t::PressKey(vk::Home);
    t::PressKey(vk::Delete);
    EXPECT_EQ(edit.Text(), "bcXY");
    EXPECT_EQ(dialog.taken, 0);
    dialog.Destroy();
}

}  // namespace
