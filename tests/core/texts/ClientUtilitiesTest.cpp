// Client utilities: display names, colour texts, fields, keys, sounds, list moves.
#include <gtest/gtest.h>

#include "TextsFixture.h"
#include "core/ClientUtilities.h"
#include "platform/win/Application.h"
#include "platform/win/Controls.h"
#include "platform/win/Dialog.h"
#include "platform/win/Keys.h"

namespace win = vorla::win;

namespace {

class ClientUtilitiesTest : public TextsFixture {
protected:
    // Opening the stream empties the file, so each call replaces the previous style. The stream
    // creates no folders; vorlacom/tab must exist already.
    void Style(const std::string& value) {
        std::ofstream(root_ / "vorlacom" / "tab" / "vorlacom.ini") << "[Username_Format]\nFormatStyle=" << value << "\n";
    }
};

TEST_F(ClientUtilitiesTest, DisplayNamesByFormatStyle) {
    // Style 1 puts the second text first, with a comma only if both are present; style 3 joins
    // them in the given order with a blank; the other values give the second text alone. Blanks
    // and tabs are reduced to one blank between words and dropped at the ends.
    struct Case {
        const char* style;
        const char* t;
        const char* n;
        const char* expected;
    } cases[] = {
        {"1", "John", "Smith", "Smith, John"},
        {"1", "", "Smith", "Smith"},
        {"1", "John", "", "John"},
        {"3", "Dr", "  Smith   Jones ", "Dr Smith Jones"},
        {"3", "", "Smith", "Smith"},
        {"0", "John", "Smith", "Smith"},
        {"2", "John", "Smith\t\tJr", "Smith Jr"},
        {"12", "John", "Smith", "Smith"},  // two characters: ignored
        {"", "John", "Smith", "Smith"},
    };
    for (const Case& c : cases) {
        // The style changes between calls. If the first one were remembered, the fourth case would
        // give "Smith Jones, Dr".
        Style(c.style);
        // Filled beforehand to show that the result replaces the old content and is not appended
        // to it.
        std::string out = "old";
        vorla::FormatUserName(c.t, c.n, out);
        EXPECT_EQ(out, c.expected) << "style " << c.style;
    }
}

TEST(ClientUtilities, ColourTextsFieldsAndConcatenation) {
    std::string s;
    // Red is the lowest byte: 0xFF gives 255, 0x00 gives 000 and 0x80 gives 128.
    vorla::ColorToText(0xAA8000FFu, s);  // high byte ignored
    EXPECT_EQ(s, "255,000,128");
    vorla::ColorToText(0, s);
    EXPECT_EQ(s, "000,000,000");
    // And back: three 3-digit fields at columns 1-3, 5-7 and 9-11, each at most 255.
    EXPECT_EQ(vorla::ColorFromText("255,000,128"), 0x8000FFu);
    // 10, 20 and 30 are 0x0A, 0x14 and 0x1E, with red lowest. Text after column 11 is ignored.
    EXPECT_EQ(vorla::ColorFromText("010,020,030 and more"), 0x1E140Au);
    // Refused in turn: no text, fields without three digits, a value above 255, letters, and a
    // last field one digit short.
    for (const char* bad : {"", "1,2,3", "300,000,000", "abc,def,ghi", "010,020,03"})
        EXPECT_FALSE(vorla::ColorFromText(bad).has_value()) << bad;

    // Each field is padded to 30 characters: 5 + 25 and 6 + 24. "third" thus starts at 60, while
    // index 3 would start at 90, past the end, and gives an empty text, as -1 does.
    std::string five = std::string("first") + std::string(25, ' ') + "second" + std::string(24, ' ') + "third";
    struct Case {
        int index;
        const char* expected;
    } cases[] = {{0, "first"}, {1, "second"}, {2, "third"}, {3, ""}, {4, ""}, {5, ""}, {-1, ""}};
    for (const Case& c : cases) {
        vorla::PickField30(five, c.index, s);
        EXPECT_EQ(s, c.expected) << c.index;
    }
    vorla::PickField50(std::string(50, 'a') + "b", 1, s);
    EXPECT_EQ(s, "b");

    // The result is a reference to one shared buffer, so the next call changes what joined shows.
    // A caller that needs the text for longer must copy it.
    const std::string& joined = vorla::ConcatTexts({"a", "bc", "", "d"});
    EXPECT_EQ(joined, "abcd");
    EXPECT_EQ(&vorla::ConcatTexts({"x"}), &joined);  // one buffer
    EXPECT_EQ(joined, "x");
}

TEST(ClientUtilities, KeyboardState) {
    // The second argument is whether the key is down, the third whether it is toggled. Shift is
    // tested by the first, Insert and F11 by the second.
    win::SetKeyState(win::vk::Shift, true, false);
    win::SetKeyState(win::vk::Control, false, false);
    win::SetKeyState(win::vk::Insert, false, true);
    win::SetKeyState(win::vk::F11, false, false);
    EXPECT_EQ(vorla::IsShiftDown(), 1);
    EXPECT_EQ(vorla::IsControlDown(), 0);
    EXPECT_EQ(vorla::IsInsertToggled(), 1);
    EXPECT_EQ(vorla::IsF11Toggled(), 0);
    // Key states are kept outside the test, so the two that were set are cleared for the tests
    // that follow.
    win::SetKeyState(win::vk::Shift, false, false);
    win::SetKeyState(win::vk::Insert, false, false);
    EXPECT_EQ(vorla::IsShiftDown(), 0);
    EXPECT_EQ(vorla::IsInsertToggled(), 0);
}

TEST(ClientUtilities, NamedSoundsMapToBeepTypes) {
    // Names are matched without regard to case, and an unknown name gets the same type as BEEP.
    struct Case {
        const char* name;
        unsigned type;
    } cases[] = {{"question", 0x20}, {"ASTERISK", 0x40}, {"Exclamation", 0x30}, {"HAND", 0x10},
                 {"ok", 0},          {"DEFAULT", 0},     {"BEEP", 0xFFFFFFFFu},  {"whatever", 0xFFFFFFFFu}};
    for (const Case& c : cases) {
        vorla::PlayNamedSound(c.name);
        EXPECT_EQ(win::LastBeepType(), c.type) << c.name;
    }
    EXPECT_EQ(vorla::PlaySoundFile(""), 0);
    EXPECT_EQ(vorla::PlaySoundFile("/no/such/file.wav"), 0);
}

TEST(ClientUtilities, ListBoxMoveStates) {
    win::Window host;
    ASSERT_TRUE(host.Create("generic", "", win::style::Overlapped, {0, 0, 100, 100}, nullptr, 0));
    win::ListBox single;
    win::ListBox multi;
    ASSERT_TRUE(single.Create("listbox", "", win::style::Child, {0, 0, 50, 50}, &host, 1));
    ASSERT_TRUE(multi.Create("listbox", "", win::style::Child | win::style::ListMultipleSel, {0, 0, 50, 50}, &host, 2));
    // Up is possible from the second line on, down as long as a line follows. With three lines, 2
    // gives up only, 0 gives down only, and no selection gives neither.
    struct Case {
        int lines;
        int selected;
        int up;
        int down;
    } cases[] = {{3, 2, 1, 0}, {3, 0, 0, 1}, {3, 1, 1, 1}, {3, -1, 0, 0}, {1, 0, 0, 0}, {0, -1, 0, 0}};
    for (const Case& c : cases) {
        single.ResetContent();
        for (int i = 0; i < c.lines; ++i) {
            single.AddString("line");
        }
        single.SetCurSel(c.selected);
        // Starts at 9, a value the function does not return, so an output left unwritten shows up.
        int up = 9;
        int down = 9;
        vorla::ListBoxMoveState(single, up, down);
        EXPECT_EQ(up, c.up) << c.lines << "/" << c.selected;
        EXPECT_EQ(down, c.down) << c.lines << "/" << c.selected;
    }
    multi.AddString("a");
    multi.AddString("b");
    multi.SetSel(1, true);
    int up = 9;
    int down = 9;
    vorla::ListBoxMoveState(multi, up, down);
    EXPECT_EQ(up + down, 0);
}

TEST(ClientUtilities, MessagesToWindowsAndTheToolBarMode) {
    win::Window top;
    win::Window child;
    ASSERT_TRUE(top.Create("generic", "", win::style::Overlapped, {0, 0, 10, 10}, nullptr, 0));
    ASSERT_TRUE(child.Create("generic", "old", win::style::Child, {0, 0, 5, 5}, &top, 1));
    const char* text = "new";
    vorla::SendToWindow(&child, {win::msg::SetText, 0, reinterpret_cast<win::LParam>(text)});
    EXPECT_EQ(child.Text(), "new");
    EXPECT_EQ(vorla::SendToWindow(nullptr, {win::msg::SetText, 0, 0}), 0);
    // A posted message waits in the queue, unlike the sent one above, which had taken effect on
    // return. The pump reports that it found something to dispatch.
    vorla::PostToWindow(&child, {win::msg::GetTextLength, 0, 0});
    EXPECT_TRUE(win::PumpWaitingMessages());
    vorla::SetMainToolBarsMode(1);
    EXPECT_EQ(vorla::GetMainToolBarsMode(), 1);
    vorla::SetMainToolBarsMode(0);
}

TEST_F(ClientUtilitiesTest, AboutBoxRunsModallyWithTheVersionLine) {
    SetClientVersion("20.1");
    bool seen = false;
    script_->OnDialog([&](win::Dialog& d) {
        seen = true;
        EXPECT_EQ(d.ItemText(6047), "Version 20.1   Server ");
        EXPECT_EQ(d.Text(), "About");
        // Ends the modal loop; RunAboutDialog returns only after that.
        d.EndDialog(win::cmd::Ok);
    });
    vorla::RunAboutDialog(3, nullptr);
    EXPECT_TRUE(seen);
    int shellRuns = 0;
    // Once a runner is set, it is called in place of the built-in box. Adding up the kind checks
    // two things at once: a sum of 3 means one call, with kind 3.
    vorla::SetAboutDialogRunner([&](int kind, win::Window*) { shellRuns += kind; });
    vorla::RunAboutDialog(3, nullptr);
    EXPECT_EQ(shellRuns, 3);
    // The runner refers to the local shellRuns, so it has to be removed before the test returns.
    vorla::SetAboutDialogRunner(nullptr);
}

}  // namespace
