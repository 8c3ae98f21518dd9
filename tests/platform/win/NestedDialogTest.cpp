// A dialog placed inside another (a page of a tabbed dialog): its controls answer the
// outer dialog's keys. A child dialog in a plain window (a form view) keeps its own.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/win/Application.h"
#include "platform/win/Dialog.h"
#include "platform/win/ScriptedRunner.h"
#include "platform/win/TestInput.h"

namespace vorla::win {
namespace {

constexpr int kOuter = 9660;
constexpr int kPage = 9661;
constexpr int kOuterEdit = 1101;
constexpr int kPageEdit = 1201;
constexpr int kPageCheck = 1202;

void RegisterOnce() {
    static bool added = Templates().AddSource("nested", R"(
dialog 9660 Sheet 0 0 200 120 caption "Sheet"
  edit 1101 "" 5 5 80 12
  defbutton 1 "OK" 90 100 50 14
  button 2 "Cancel" 145 100 50 14
end
dialog 9661 Page 0 0 180 60 child
  static 1200 "&Name:" 5 5 30 8
  edit 1201 "" 40 5 80 12
  check 1202 "&Blocked" 40 20 80 10
end
)");
    ASSERT_TRUE(added);
}

// A page that records the commands that reached it (it must see none of the keys).
class Page : public Dialog {
public:
    Page() : Dialog(kPage, nullptr) {}
    int oks = 0;
    int cancels = 0;

protected:
    void OnOK() override { ++oks; }
    void OnCancel() override { ++cancels; }
};

struct KeyCase {
    const char* name;
    std::function<void()> keys;
    int result;  // what the outer dialog ended with (0: still open)
    int focus;   // id of the control with the focus afterwards (0: not checked)
};

TEST(NestedDialogs, PageControlsAnswerTheOuterDialogsKeys) {
    RegisterOnce();
    const KeyCase cases[] = {
        {"Escape cancels the sheet", [] { testing::PressKey(vk::Escape); }, cmd::Cancel, 0},
        {"Enter presses the sheet's default button", [] { testing::PressKey(vk::Return); }, cmd::Ok, 0},
        {"Tab moves on within the page", [] { testing::PressKey(vk::Tab); }, 0, kPageCheck},
        // The page was made last: before it in the tab order come the sheet's own controls.
        {"Shift+Tab leaves the page for the sheet's controls", [] { testing::PressKey(vk::Tab, mod::Shift); }, 0,
         cmd::Cancel},
        {"Tab from the last page control wraps to the sheet's first",
         [] {
             testing::PressKey(vk::Tab);
             testing::PressKey(vk::Tab);
         },
         0, kOuterEdit},
        {"a page mnemonic works from the page", [] { testing::PressKey(vk::LetterA + ('B' - 'A'), mod::Alt); }, 0,
         kPageCheck},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        Dialog sheet(kOuter, nullptr);
        Page page;
        int result = 0;
        int focus = 0;
        ScopedModalScript script;
        script->OnDialog([&](Dialog& d) {
            ASSERT_TRUE(page.CreateAsChild(d, {5, 40}));
            page.Show(true);
            page.Item(kPageEdit)->SetFocus();
            c.keys();
            Window* f = Window::Focus();
            focus = f != nullptr ? f->Id() : 0;
            if (!d.IsEnded()) {
                d.EndDialog(0);
            }
        });
        result = sheet.DoModal();
        EXPECT_EQ(result, c.result);
        if (c.focus != 0) {
            EXPECT_EQ(focus, c.focus);
        }
        EXPECT_EQ(page.oks, 0);
        EXPECT_EQ(page.cancels, 0);
        EXPECT_TRUE(script->Unexpected().empty());
    }
}

// A child dialog in a window that is not a dialog does the keys itself.
TEST(NestedDialogs, ChildDialogOfAPlainWindowKeepsItsKeys) {
    RegisterOnce();
    Window frame;
    ASSERT_TRUE(frame.Create("generic", "", style::Overlapped | style::Visible, {0, 0, 300, 200}, nullptr, 0));
    Page view;
    ASSERT_TRUE(view.CreateAsChild(frame, {0, 0}));
    view.Show(true);
    view.Item(kPageEdit)->SetFocus();
    testing::PressKey(vk::Escape);
    testing::PressKey(vk::Return);
    EXPECT_EQ(view.cancels, 1);
    EXPECT_EQ(view.oks, 1);
}

}  // namespace
}  // namespace vorla::win

namespace vorla::win {
namespace {

// Only captions carry mnemonics: an "&" in an edit's text or a label drawn without
// prefix is no key.
TEST(DialogMnemonics, OnlyCaptionsCarryMnemonics) {
    static bool added = Templates().AddSource("captions", R"(
dialog 9662 Captions 0 0 200 80
  static 30 "&Name:" 5 5 40 8
  edit 31 "AT&T" 50 5 100 12
  edit 32 "" 50 20 100 12
  static 33 "R&D" 5 35 40 8 noprefix
  edit 34 "" 50 35 100 12
  group 35 "&Group" 5 50 190 25
  edit 36 "" 50 58 100 12
end
)");
    ASSERT_TRUE(added);
    struct Case {
        char letter;
        int start;  // the control focused before
        int focus;  // and afterwards
    };
    const Case cases[] = {
        {'T', 36, 36},  // the edit's own text: nothing moves
        {'D', 36, 36},  // a label without prefix: nothing moves
        {'N', 36, 31},
        {'G', 32, 36},  // a group's caption: the next control that takes the focus
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.letter);
        Dialog dlg(9662, nullptr);
        ASSERT_TRUE(dlg.CreateModeless());
        dlg.Item(c.start)->SetFocus();
        testing::PressKey(vk::LetterA + static_cast<unsigned>(c.letter - 'A'), mod::Alt);
        ASSERT_NE(Window::Focus(), nullptr);
        EXPECT_EQ(Window::Focus()->Id(), c.focus);
        dlg.Destroy();
    }
}

}  // namespace
}  // namespace vorla::win
