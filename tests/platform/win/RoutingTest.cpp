// How control notices reach a form: one edit-change notice per change of the value (none
// when nothing changed), the limit notice when typing stops at the limit, framework codes
// passed through command entries, and reflected entries seen by the control first,
// whatever the code.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/win/Clipboard.h"
#include "platform/win/Controls.h"
#include "platform/win/Keys.h"
#include "platform/win/TestInput.h"
#include "platform/win/Window.h"

namespace vorla::win {
namespace {

// Drives controls inside small recording windows and compares what they logged with what a case
// expects. Form logs an edit's command codes as they reach its window procedure, Reflecting and
// Parent both record the same command, and CharCounter collects character messages at the bottom
// of a chain of nested windows. Windows are created anew for each case or depth, so no log carries
// over. A control is declared after its parent and is therefore destroyed before it.
constexpr int kEdit = 610;

// Logs the command codes its controls send it.
class Form : public Window {
public:
    std::vector<int> codes;

protected:
    LResult WindowProc(const Message& m) override {
        // The low word of wParam holds the control's id and the high word its notice code. Logging
        // comes before the base class call, so a code is recorded whether or not a map entry
        // handles it.
        if (m.id == msg::Command && LowWord(m.wParam) == kEdit) {
            codes.push_back(static_cast<int>(HighWord(m.wParam)));
        }
        return Window::WindowProc(m);
    }
};

TEST(NoticeRouting, EditSendsOneChangeNoticePerChangeOfItsValue) {
    struct Case {
        const char* name;
        std::string start;
        // Zero leaves the edit without a call to SetLimitText.
        int limit;
        std::function<void(Edit&)> act;
        // The expected codes in order, with focus notices left out.
        std::vector<int> codes;
        std::string text;
    };
    const Case cases[] = {
        {"two typed characters", "", 0, [](Edit&) { testing::TypeText("ab"); }, {notify::EditChange, notify::EditChange}, "ab"},
        {"backspace", "ab", 0, [](Edit& e) { e.SetSel(2, 2); testing::PressKey(vk::Back); }, {notify::EditChange}, "a"},
        {"backspace at the start changes nothing", "ab", 0,
         [](Edit& e) { e.SetSel(0, 0); testing::PressKey(vk::Back); }, {}, "ab"},
        {"delete at the end changes nothing", "ab", 0,
         [](Edit& e) { e.SetSel(2, 2); testing::PressKey(vk::Delete); }, {}, "ab"},
        {"paste of several characters is one change", "", 0,
         [](Edit& e) {
             SetClipboardText("xyz");
             e.Paste();
         },
         {notify::EditChange}, "xyz"},
        {"typing at the limit", "ab", 2, [](Edit& e) { e.SetSel(2, 2); testing::TypeText("c"); }, {notify::EditMaxText}, "ab"},
        {"paste cut at the limit", "", 2,
         [](Edit& e) {
             // Limit 2 lets "xy" of "xyz" in, so the value changes once and the limit is reported
             // after it. Typing "c" into a full "ab" changes nothing and gives the limit notice
             // alone.
             SetClipboardText("xyz");
             e.Paste();
         },
         {notify::EditChange, notify::EditMaxText}, "xy"},
        {"text set by the program", "", 0, [](Edit& e) { e.SetText("new"); }, {notify::EditChange}, "new"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Form form;
        ASSERT_TRUE(form.Create("generic", "", style::Overlapped | style::Visible, {0, 0, 200, 50}, nullptr, 0));
        Edit edit;
        ASSERT_TRUE(edit.Create("edit", c.start, style::Child | style::Visible | style::TabStop, {5, 5, 150, 25},
                                &form, kEdit));
        if (c.limit > 0) {
            edit.SetLimitText(c.limit);
        }
        // The typing helpers are given no window, so the edit must hold the focus before the act
        // runs. Clearing the log afterwards drops whatever creation, the limit and the focus
        // change sent.
        edit.SetFocus();
        form.codes.clear();
        c.act(edit);
        std::vector<int> changes;
        for (int code : form.codes) {
            // Focus notices may still arrive during the act and say nothing about the value. The
            // remaining codes are compared as a list, so a repeated or misplaced notice fails too.
            if (code != notify::EditSetFocus && code != notify::EditKillFocus) {
                changes.push_back(code);
            }
        }
        EXPECT_EQ(changes, c.codes);
        EXPECT_EQ(edit.Text(), c.text);
    }
}

// A control that looks at its own notices first, for any code a command can carry.
class Reflecting : public Window {
public:
    int seen = 0;
    static const MessageMap& ClassMessageMap() {
        // Built once on first use and chained to the map of Window, so messages without an entry
        // here are looked up there. Both codes lead to one handler, which counts calls and not
        // codes.
        static const MessageMap map{&Window::ClassMessageMap(),
                                    {MapReflect(notify::ValueTaken, &Reflecting::OnOwn),
                                     MapReflect(-3, &Reflecting::OnOwn)}};
        return map;
    }
    const MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    // Returning true would end the notice at the control, and the parent's list would stay empty.
    bool OnOwn() {
        ++seen;
        return false;  // and the parent sees it too
    }
};

class Parent : public Window {
public:
    std::vector<int> seen;
    static const MessageMap& ClassMessageMap() {
        // The two control entries name id 7 as well as the code, so the control in the test has to
        // be created with that id.
        static const MessageMap map{&Window::ClassMessageMap(),
                                    {MapControl(notify::ValueTaken, 7, &Parent::OnTaken),
                                     MapControl(-3, 7, &Parent::OnMinusThree),
                                     MapMessage(msg::ValueChanged, &Parent::OnValueChanged)}};
        return map;
    }
    const MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    void OnTaken() { seen.push_back(notify::ValueTaken); }
    void OnMinusThree() { seen.push_back(-3); }
    LResult OnValueChanged(WParam id, LParam) {
        // Id 7 is logged as 0x540007, which shows both that this handler ran and which id wParam
        // carried.
        seen.push_back(static_cast<int>(0x540000 + id));
        return 0;
    }
};

TEST(NoticeRouting, ReflectedEntriesSeeEveryCodeTheParentsEntriesSee) {
    struct Case {
        int code;
        std::vector<int> parentSees;
    };
    const Case cases[] = {{notify::ValueTaken, {notify::ValueTaken}}, {-3, {-3}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        Parent parent;
        ASSERT_TRUE(parent.Create("generic", "", style::Overlapped, {0, 0, 100, 100}, nullptr, 0));
        Reflecting control;
        ASSERT_TRUE(control.Create("generic", "", style::Child | style::Visible, {0, 0, 10, 10}, &parent, 7));
        // The control's pointer goes along with its id: the reflected entry belongs to that
        // window, while the parent's entry matches the numbers.
        parent.SendCommand(7, c.code, &control);
        EXPECT_EQ(control.seen, 1);
        EXPECT_EQ(parent.seen, c.parentSees);
    }
    // The value-changed message names the control in wParam.
    Parent parent;
    ASSERT_TRUE(parent.Create("generic", "", style::Overlapped, {0, 0, 100, 100}, nullptr, 0));
    parent.Send(msg::ValueChanged, 7);
    EXPECT_EQ(parent.seen, std::vector<int>{0x540007});
}

}  // namespace
}  // namespace vorla::win

namespace vorla::win {
namespace {

// Counts the characters that reach it.
class CharCounter : public Window {
public:
    std::u16string chars;

protected:
    LResult WindowProc(const Message& m) override {
        if (m.id == msg::Char) {
            // Keeps one UTF-16 unit per message, repeats included, so a character delivered twice
            // shows up as two.
            chars.push_back(static_cast<char16_t>(m.wParam));
        }
        return Window::WindowProc(m);
    }
};

// A key the focus window leaves goes on to its parents as the toolkit hands it up; its
// character is typed once all the same, however deep the window sits.
TEST(KeyRouting, AKeyHandedUpToTheParentsTypesItsCharacterOnce) {
    // Depth 0 puts the field directly on the top window, and depth 3 puts three windows between
    // them. A character typed again at each parent would make the text grow with the depth.
    for (int depth : {0, 1, 3}) {
        SCOPED_TRACE(depth);
        Window top;
        ASSERT_TRUE(top.Create("generic", "", style::Overlapped | style::Visible, {0, 0, 200, 100}, nullptr, 0));
        // The windows are held by pointer because the vector may move its elements as it grows,
        // while parent and the child windows go on referring to the Window objects.
        std::vector<std::unique_ptr<Window>> between;
        Window* parent = &top;
        for (int i = 0; i < depth; ++i) {
            between.push_back(std::make_unique<Window>());
            ASSERT_TRUE(between.back()->Create("generic", "", style::Child | style::Visible, {0, 0, 150, 80}, parent,
                                               100 + i));
            parent = between.back().get();
        }
        CharCounter field;
        ASSERT_TRUE(field.Create("generic", "", style::Child | style::Visible | style::TabStop, {5, 5, 50, 20}, parent,
                                 7));
        field.SetFocus();
        // 'q' - 'a' is 16, which selects the Q key counted from the A key. No shift is pressed, so
        // the character expected is the small letter.
        testing::PressKeyThroughToolkit(vk::LetterA + ('q' - 'a'));
        testing::PressKeyThroughToolkit(vk::Return);
        // Return types a carriage return, so exactly two units are expected. A doubled first key
        // would read "qq\r".
        EXPECT_EQ(field.chars, u"q\r");
    }
}

}  // namespace
}  // namespace vorla::win
