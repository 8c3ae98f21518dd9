// The common controls driven by the layer's messages: limits on every way in, edit
// modes and notices, auto input, full text, time edits, buttons and combos, the mail
// and tool-bar controls, and a look at all of them in both reading directions.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "ControlsDialog.h"
#include "FormsFixture.h"
#include "core/DateFormatter.h"
#include "forms/AMailerEdit.h"
#include "forms/ATimeEditEx.h"
#include "forms/FullText.h"
#include "forms/ToolBarControls.h"
#include "forms/ValueDisplays.h"
#include "forms/VorlaButton.h"
#include "forms/VorlaComboBox.h"
#include "forms/VorlaEdit.h"
#include "forms/fields/TextConversions.h"
#include "platform/win/Application.h"
#include "platform/win/Clipboard.h"
#include "platform/win/Clock.h"
#include "platform/win/DrawContext.h"
#include "platform/win/FormsSupport.h"
#include "platform/win/Images.h"
#include "platform/win/Keys.h"
#include "platform/win/TestInput.h"
#include "platform/win/WindowShapes.h"
#include "forms/BidiText.h"
#include "support/FrameServicesRecorder.h"

using namespace vorla::win;
namespace t = vorla::win::testing;

namespace {

class ControlsTest : public FormsFixture {
  protected:
    void SetUp() override {
        FormsFixture::SetUp();
        EmptyClipboard();
    }
    void Open() {
        dlg_ = std::make_unique<ControlsDialog>();
        ASSERT_TRUE(dlg_->CreateModeless());
        dlg_->ClearNotices();
    }
    void TearDown() override {
        if (dlg_ && dlg_->IsWindow())
            dlg_->Destroy();
        dlg_.reset();
        FormsFixture::TearDown();
    }
    template <class C>
    C& Get(int id) {
        return *dynamic_cast<C*>(dlg_->GetControl(id, 0));
    }
    VorlaEdit& Short() { return Get<VorlaEdit>(kShortEdit); }
    void SetAutoInputSection(const std::string& section, const std::string& method, const std::string& cut) {
        std::ofstream(root_ / "vorlacom" / "tab" / "vorlacom.ini", std::ios::binary | std::ios::app)
            << "[" << section << "]\nAutoInputMethod=" << method << "\nAutoInput1=" << cut << "\n";
    }
    std::unique_ptr<ControlsDialog> dlg_;
};

// --- Limits -------------------------------------------------------------------------------------

// "é" is two bytes, "€" three; the short edit holds 10 bytes.
TEST_F(ControlsTest, EveryWayInIsHeldToTheByteLimit) {
    struct Way {
        const char* name;
        void (*put)(VorlaEdit&, const char*);
    } ways[] = {
        {"typing",
         [](VorlaEdit& e, const char* s) {
             e.SetFocus();
             t::TypeText(s);
         }},
        {"input method",
         [](VorlaEdit& e, const char* s) {
             e.SetFocus();
             t::CommitInputMethodText(s);
         }},
        {"Ctrl+V",
         [](VorlaEdit& e, const char* s) {
             SetClipboardText(s);
             e.SetFocus();
             t::PressKey('V', mod::Control);
         }},
        {"Shift+Insert",
         [](VorlaEdit& e, const char* s) {
             SetClipboardText(s);
             e.SetFocus();
             t::PressKey(vk::Insert, mod::Shift);
         }},
        {"paste message",
         [](VorlaEdit& e, const char* s) {
             SetClipboardText(s);
             e.Send(msg::Paste);
         }},
        {"context menu",
         [](VorlaEdit& e, const char* s) {
             SetClipboardText(s);
             ScopedModalScript script;
             script->AnswerPopupMenu(msg::Paste);
             t::OpenContextMenu(e);
         }},
        {"middle button", [](VorlaEdit& e, const char* s) { t::MiddleClickPaste(e, s); }},
        {"drop", [](VorlaEdit& e, const char* s) { t::DropText(e, s); }},
        {"SetTextAnsi", [](VorlaEdit& e, const char* s) { e.SetTextAnsi(s); }},
        {"SetTextWide",
         [](VorlaEdit& e, const char* s) { e.SetTextWide(CStringFromUtf8(std::string_view(s))); }},
    };
    struct Case {
        const char* in;
        const char* want;
    } cases[] = {
        {"abcdefghé", "abcdefgh"},      // 8 + 2 = 10 bytes fit
        {"abcdefghij", "abcdefghij"},   // exactly at the limit
        {"abcdefghijk", "abcdefghij"},  // one past
        {"abcdefgh€", "abcdefgh"},      // 8 + 3 = 11: the euro stays out
        {"abcdefg€", "abcdefg€"},       // 7 + 3 = 10 fits
        {"éééééé", "ééééé"},            // five two-byte letters fill it
    };
    Open();
    for (const auto& w : ways) {
        for (const auto& c : cases) {
            Short().SetTextAnsi("");
            w.put(Short(), c.in);
            std::string want = c.want;
            // Typed text stops at the first character that does not fit, pastes likewise.
            if (std::string(c.in) == "abcdefghé")
                want = "abcdefghé";
            EXPECT_EQ(Short().Text(), want) << w.name << " / " << c.in;
            EXPECT_LE(Short().WindowByteCount(), 10) << w.name << " / " << c.in;
        }
    }
}

TEST_F(ControlsTest, AFullStopCountsLikeAnyCharacter) {
    Open();
    Short().SetTextAnsi("abcdefghij");
    Short().SetFocus();
    Short().SetSel(10, 10);
    int beeps = BeepCount();
    t::TypeText(".");
    EXPECT_EQ(Short().Text(), "abcdefghij");
    EXPECT_GT(BeepCount(), beeps);
}

TEST_F(ControlsTest, APasteIsFlattenedAndCutWithoutTouchingTheClipboard) {
    Open();
    SetClipboardText("ab\r\ncd\r\nefghijklmnop");
    Short().SetFocus();
    t::PressKey('V', mod::Control);
    EXPECT_EQ(Short().Text(), "ab cd efgh");
    EXPECT_EQ(GetClipboardText().value_or(""), "ab\r\ncd\r\nefghijklmnop");
}

TEST_F(ControlsTest, SetMaxLengthCutsAtAWholeCharacter) {
    Open();
    Short().SetTextAnsi("abcé");
    EXPECT_EQ(Short().SetMaxLength(10, 4), 1);
    EXPECT_EQ(Short().Text(), "abc");
    EXPECT_EQ(Short().SetMaxLength(4, 4), 0);
    char buf[5];
    Short().SetTextAnsi("abc");
    Short().SetMaxLength(4, 10);
    Short().SetTextAnsi("éééé");
    EXPECT_EQ(Short().GetTextAnsi(buf, 4), 0);
    EXPECT_STREQ(buf, "é");  // three bytes room: one whole letter
}

// Equal lengths change no text, but the limit becomes that length all the same: a form
// that names one fixed previous length gets its limit back after another field's width.
TEST_F(ControlsTest, SetMaxLengthWithEqualLengthsStillSetsTheLimit) {
    Open();
    EXPECT_EQ(Short().SetMaxLength(10, 5), 0);
    EXPECT_EQ(Short().Limit(), 5);
    Short().SetTextAnsi("abcde");
    EXPECT_EQ(Short().SetMaxLength(10, 10), 0);
    EXPECT_EQ(Short().Limit(), 10);
    EXPECT_EQ(Short().Text(), "abcde");
    Short().SetFocus();
    Short().SetSel(5, 5);
    t::TypeText("fgh");
    EXPECT_EQ(Short().Text(), "abcdefgh");
}

// --- Modes and notices ---------------------------------------------------------------------------

TEST_F(ControlsTest, EditModesAsATable) {
    struct Case {
        int mode;
        const char* text;
        bool valid;
    } cases[] = {
        {1, "a_b$9", true},  {1, "a-b", false}, {2, "", true},     {2, "12", true},
        {2, "1a", false},    {3, "", false},    {3, "0", false},   {3, "007", true},
        {4, "Y", true},      {4, "YN", false},  {5, "12/3", true}, {5, "/12", false},
        {5, "1-2-3", false}, {6, "+", true},    {6, "x", false},   {0, "anything", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(VorlaEdit::IsValidForMode(c.mode, c.text), c.valid) << c.mode << " " << c.text;
    }
}

TEST_F(ControlsTest, ModeThreeRestoresTheLastDigitWithABeep) {
    Open();
    Short().SetEditMode(3);
    Short().SetTextAnsi("5");
    Short().SetFocus();
    Short().SetSel(1, 1);
    int beeps = BeepCount();
    t::PressKey(vk::Back);
    EXPECT_EQ(Short().Text(), "5");
    EXPECT_GT(BeepCount(), beeps);
}

TEST_F(ControlsTest, TypingSendsTheEditChangeThenTheValueNotice) {
    Open();
    Short().SetFocus();
    dlg_->ClearNotices();
    t::TypeText("a");
    std::vector<std::string> want{"768:2102", "1344:2102"};
    EXPECT_EQ(dlg_->notices, want);
}

// --- Auto input ----------------------------------------------------------------------------------

TEST_F(ControlsTest, AutoInputMethodsAsATable) {
    WriteCommon("AutoInp3.dat", "! prefixes\nAB    02 5\n      00 3\n");
    struct Case {
        const char* settings;  // AutoInputMethod and AutoInput1
        const char* typed;
        const char* want;
        int method;  // after SetAutoInput
    } cases[] = {
        {"1|2,6,10", "XX123456YY", "123456", 1},
        {"1|4,6,10", "", "", 1},
        {"1|5,6,10", "", "", 0},
        {"3|0,0", "AB1234567", "12345", 3},
        {"3|0,0", "XY99999", "XY9", 3},
        {"3|0,0", "", "", 3},
        {"3|-1,4", "", "", 0},
        {"4|6", "123", "000123", 4},
        {"4|1000", "", "", 0},
        {"5|0", "S97123", "S97000000123", 5},
        {"5|0", "C45", "C00000000045", 5},
        {"5|0", "12345", "000000012345", 5},
        {"5|0", "ABC", "ABC", 5},
        {"5|0", "123456789012", "123456789012", 5},
    };
    int n = 0;
    for (const auto& c : cases) {
        std::string s = c.settings;
        std::string section = "AutoTest" + std::to_string(n++);
        SetAutoInputSection(section, s.substr(0, 1), s.substr(2));
        Open();
        auto& e = Get<VorlaReturnEdit>(kReturnEdit);
        e.SetAutoInput(section.c_str(), nullptr, 9);
        EXPECT_EQ(e.AutoInputMethod(), c.method) << section;
        if (*c.typed != '\0') {
            e.SetFocus();
            t::TypeText(c.typed);
            if (c.method != 1)
                t::PressKey(vk::Return);
            EXPECT_EQ(e.Text(), c.want) << section;
        }
        dlg_->Destroy();
    }
}

TEST_F(ControlsTest, EnterInAReturnEditConvertsBeforeTheOwnerHearsOfIt) {
    SetAutoInputSection("Fill", "4", "6");
    Open();
    auto& e = Get<VorlaReturnEdit>(kReturnEdit);
    e.SetAutoInput("Fill", nullptr, 0);
    e.SetFocus();
    t::TypeText("123");
    dlg_->ClearNotices();
    t::PressKey(vk::Return);
    PumpWaitingMessages();
    EXPECT_EQ(e.Text(), "000123");
    ASSERT_FALSE(dlg_->notices.empty());
    EXPECT_EQ(dlg_->notices.back(), "1135:2104");
    EXPECT_FALSE(dlg_->IsEnded());  // the default button was not pressed
}

TEST_F(ControlsTest, PrefixTableTakesTenLinesAndOffsetsPastTheTextGiveNothing) {
    std::string table;
    for (int i = 0; i < 12; ++i) table += "P" + std::to_string(i) + (i < 10 ? "   " : "  ") + " 01 2\n";
    WriteCommon("AutoInp3.dat", table + "ZZ    40 3\n");
    SetCommonSetting("Table", "AutoInputMethod", "3");
    Open();
    auto& e = Get<VorlaEdit>(kShortEdit);
    e.SetAutoInput("Table", nullptr, 0);
    EXPECT_EQ(e.PrefixCount(), 10);
    AutoInputPrefixEntry far;
    std::memcpy(far.prefix.data(), "ZZ", 2);
    far.prefixLength = 2;
    far.offset = 40;
    far.length = 3;
    EXPECT_EQ(VorlaEdit::PrefixPiece("ZZ123", &far, 1, 0, 0), "");
}

// --- Full text -----------------------------------------------------------------------------------

TEST_F(ControlsTest, LongFieldsGetTheFullTextButtonAndF3ClicksIt) {
    Open();
    auto& e = Get<VorlaEdit>(kLongEdit);
    ASSERT_NE(e.GetFullTextButton(), nullptr);
    EXPECT_EQ(Short().GetFullTextButton(), nullptr);
    Rect er = e.WindowRect();
    Rect br = e.GetFullTextButton()->WindowRect();
    EXPECT_EQ(br.left, er.right);
    e.SetFocus();
    t::PressKey(vk::F3);
    EXPECT_NE(e.GetFullTextButton()->Popup(), nullptr);
}

// Mirrored, the edit and its button take the mirror image of the place they take left
// to right: the button at the edit's left end, nothing of it beside the edit (where the
// control next to the edit stands).
TEST_F(ControlsTest, MirroredTheFullTextButtonStaysInTheEditsPlace) {
    Rect ltr;
    for (bool rtl : {false, true}) {
        if (rtl)
            UseRightToLeft();
        Open();
        auto& e = Get<VorlaEdit>(kLongEdit);
        ASSERT_NE(e.GetFullTextButton(), nullptr);
        const Rect er = e.WindowRect();
        const Rect br = e.GetFullTextButton()->WindowRect();
        const int width = dlg_->ClientRect().Width();
        if (!rtl) {
            ltr = Rect{er.left, er.top, br.right, er.bottom};
        } else {
            EXPECT_EQ(br.left, width - ltr.right) << "the button's left edge";
            EXPECT_EQ(br.right, er.left) << "the button beside the edit's left end";
            EXPECT_EQ(er.right, width - ltr.left) << "the edit's right edge";
        }
        EXPECT_EQ(er.Width() + br.Width(), ltr.Width()) << (rtl ? "rtl" : "ltr");
        dlg_->Destroy();
        dlg_.reset();
    }
}

TEST_F(ControlsTest, ConfirmedFullTextIsFlattenedAndCancelSendsNothing) {
    Open();
    auto& e = Get<VorlaEdit>(kLongEdit);
    e.SetTextAnsi("old");
    FullTextButton& b = *e.GetFullTextButton();
    // Cancel: nothing changes, no value notice, the edit has the focus.
    b.Click();
    ASSERT_NE(b.Popup(), nullptr);
    dlg_->ClearNotices();
    b.Popup()->EditControl().SetText("changed");
    b.Popup()->Send(msg::Command, MakeWParam(cmd::Cancel, 0), 0);
    EXPECT_EQ(b.Popup(), nullptr);
    EXPECT_EQ(e.Text(), "old");
    for (const auto& n : dlg_->notices) EXPECT_EQ(n.rfind("1344:", 0), std::string::npos) << n;
    EXPECT_TRUE(e.HasFocus());
    // A second click replaces an open pop-up by a fresh one with the edit's text.
    b.Click();
    AFullTextPopup* first = b.Popup();
    b.Click();
    ASSERT_NE(b.Popup(), nullptr);
    EXPECT_NE(b.Popup(), first);
    EXPECT_EQ(b.Popup()->EditControl().Text(), "old");
    // Enter confirms; the pop-up is destroyed inside its own notice.
    b.Popup()->EditControl().SetText("ab\r\ncd");
    b.Popup()->EditControl().SetFocus();
    dlg_->ClearNotices();
    t::PressKey(vk::Return);
    EXPECT_EQ(b.Popup(), nullptr);
    EXPECT_EQ(e.Text(), "ab cd");
    EXPECT_NE(std::find(dlg_->notices.begin(), dlg_->notices.end(), "1344:2103"), dlg_->notices.end());
}

TEST_F(ControlsTest, APopUpNearTheScreenBottomOpensUpwards) {
    Open();
    auto& e = Get<VorlaEdit>(kLongEdit);
    Rect work = WorkAreaRect();
    Rect d = dlg_->WindowRect();
    dlg_->Move(Rect{d.left, work.bottom - 70, d.left + d.Width(), work.bottom - 70 + d.Height()});
    e.GetFullTextButton()->Click();
    ASSERT_NE(e.GetFullTextButton()->Popup(), nullptr);
    Rect p = e.GetFullTextButton()->Popup()->WindowRect();
    EXPECT_EQ(p.bottom, work.bottom - 2);
    EXPECT_EQ(p.Height(), 4 * e.WindowRect().Height());
    EXPECT_EQ(FlattenLineBreaks("a\r\nb\n\rc\rd\ne"), "a b c d e");
}

// --- Time edits ------------------------------------------------------------------------------------

TEST_F(ControlsTest, TimePickerShowsTheEndOfTheDayAndInvalidTimesAsMidnight) {
    Open();
    auto& p = Get<ATimeEdit>(kTimePicker);
    std::string text = "2400";
    p.SetTime(&text, "##:##");
    EXPECT_EQ(p.Text(), "23:59");
    EXPECT_EQ(text, "2359");
    text = "2561";
    p.SetTime(&text, "##:##");
    EXPECT_EQ(p.Text(), "00:00");
    text = "";
    p.SetTime(&text, "##:##");
    EXPECT_EQ(text, "0000");
    EXPECT_EQ(TimePickerFormat("##:##"), "HH:mm");
    EXPECT_EQ(DateFormatter::ApplyMask("Hm", "##:##"), "Hm:##");  // the other rule stays for its callers
}

TEST_F(ControlsTest, F12TogglesBetweenMidnightAndNow) {
    Open();
    auto& p = Get<ATimeEdit>(kTimePicker);
    AdvanceClock((13 * 60 + 45) * 60000LL - ClockNow() % (24 * 3600000LL));
    p.SetTimeNumber(0, "##:##");
    p.SetFocus();
    dlg_->ClearNotices();
    t::PressKey(vk::F12);
    int now = 0;
    EXPECT_EQ(p.GetTimeNumber(now), 1345);
    EXPECT_NE(std::find(dlg_->notices.begin(), dlg_->notices.end(), "1344:2112"), dlg_->notices.end());
    t::PressKey(vk::F12);
    EXPECT_EQ(p.GetTimeNumber(now), 0);
}

// An input method commits text with no key behind it: the picker takes it as the keys it
// stands for, full-width digits as plain ones, and typed keys still count once.
TEST_F(ControlsTest, TimePickerTakesWhatAnInputMethodCommits) {
    WriteCommon("CJKNormalization.txt",
                "0xFF10 0x0030\n0xFF11 0x0031\n0xFF12 0x0032\n0xFF13 0x0033\n0xFF14 0x0034\n0xFF15 0x0035\n");
    ASSERT_EQ(LoadCjkNormalization((root_ / "vorlacom" / "tab" / "CJKNormalization.txt").string().c_str()), 1);
    struct Case {
        const char* name;
        const char* text;
        bool committed;  // else typed key by key
        int time;
    } cases[] = {
        {"typed keys", "1234", false, 1234},
        {"committed plain digits", "1234", true, 1234},
        {"committed full-width digits", "\xEF\xBC\x91\xEF\xBC\x95\xEF\xBC\x90\xEF\xBC\x92", true, 1502},
    };
    Open();
    // The toolkit's time field takes keys only while it has the keyboard: the dialog is
    // made the active window, as the one a person types into is.
    ASSERT_TRUE(RaiseAndActivate(*dlg_));
    auto& p = Get<ATimeEdit>(kTimePicker);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        p.SetTimeNumber(0, "##:##");
        // Into the picker from another field, as by Tab: its hours are selected.
        Short().SetFocus();
        p.SetFocus();
        dlg_->ClearNotices();
        if (c.committed)
            t::CommitInputMethodText(c.text);
        else
            t::TypeText(c.text);
        int time = -1;
        p.GetTimeNumber(time);
        EXPECT_EQ(time, c.time);
        // Every character tells the owner, committed or typed.
        EXPECT_GE(dlg_->notices.size(), 4u);
    }
    LoadCjkNormalization("");
}

TEST_F(ControlsTest, MaskedTimeEditKeysAsATable) {
    Open();
    auto& m = Get<ATimeEditEx>(kTimeEditEx);
    ASSERT_TRUE(m.Init("[0-2][0-9]:[0-5][0-9]"));
    EXPECT_EQ(m.PositionCount(), 5);
    EXPECT_TRUE(m.Position(2).literal);
    struct Case {
        const char* start;
        const char* keys;  // "<" backspace
        const char* shown;
        const char* text;
    } cases[] = {
        {"", "1730", "17:30", "1730"}, {"", "7", "__:__", ""},        {"", "173", "17:3_", "173"},
        {"", "173<", "17:__", "17"},   {"0930", "", "09:30", "0930"},
    };
    m.Enable(true);
    for (const auto& c : cases) {
        m.SetText(c.start);
        m.SetFocus();
        m.SetSel(0, 0);
        for (const char* k = c.keys; *k != '\0'; ++k) {
            if (*k == '<')
                t::PressKey(vk::Back);
            else
                t::TypeText(std::string(1, *k));
        }
        EXPECT_EQ(m.Window::Text(), c.shown) << c.keys;
        EXPECT_EQ(m.GetText(), c.text) << c.keys;
    }
    m.SetText("");
    m.SetSel(0, 0);
    dlg_->ClearNotices();
    t::TypeText("1");
    std::vector<std::string> notices{"768:2113", "1344:2113"};
    EXPECT_EQ(dlg_->notices, notices);
    dlg_->ClearNotices();
    t::TypeText("9");  // not valid in the second position? it is: 0-9
    t::TypeText("x");  // never valid: no notice
    EXPECT_EQ(dlg_->notices.size(), 2u);
    EXPECT_FALSE(m.SetPlaceholder("__"));
    ScopedModalScript script;
    script->AnswerMessageBox(cmd::Ok).AnswerMessageBox(cmd::Ok).AnswerMessageBox(cmd::Ok);
    EXPECT_FALSE(m.Init("[0-2"));
    EXPECT_FALSE(m.Init("[-5]"));
    EXPECT_FALSE(m.Init(std::string(257, '9')));
    ASSERT_EQ(script->MessageBoxes().size(), 3u);
    EXPECT_EQ(script->MessageBoxes()[0].text, "ATimeEditEx - Init failed.");
    EXPECT_EQ(script->MessageBoxes()[1].text, "ATimeEditEx - SetValidChars failed.");
}

TEST_F(ControlsTest, MaskedTimeEditMaskSyntaxAsATable) {
    Open();
    auto& m = Get<ATimeEditEx>(kTimeEditEx);
    struct Case {
        const char* mask;
        const char* message;  // "" when the mask is taken
        std::vector<std::string> positions;  // the valid characters, or "=" and the literal
    } cases[] = {
        {"[0-2][0-9]:[0-5][0-9]", "", {"012", "0123456789", "=:", "012345", "0123456789"}},
        {"[0-9]-\\", "", {"0123456789", "=-", "=\\"}},
        {"[\\-x][\\\\]", "", {"-x", "\\"}},
        {"[a\\]", "", {"a"}},  // "]" closes the set even after a backslash
        {"[\\]]", "ATimeEditEx - Init failed.", {}},
        {"[[0]]", "ATimeEditEx - Init failed.", {}},
        {"[-5]", "ATimeEditEx - SetValidChars failed.", {}},
    };
    for (const Case& c : cases) {
        ScopedModalScript script;
        script->AnswerMessageBox(cmd::Ok);
        const bool taken = m.Init(c.mask);
        EXPECT_EQ(taken, *c.message == '\0') << c.mask;
        if (!taken) {
            ASSERT_EQ(script->MessageBoxes().size(), 1u) << c.mask;
            EXPECT_EQ(script->MessageBoxes()[0].text, c.message) << c.mask;
            continue;
        }
        std::vector<std::string> positions;
        for (int i = 0; i < m.PositionCount(); ++i) {
            const MaskPosition& p = m.Position(i);
            positions.push_back((p.literal ? "=" : "") + Utf8FromCString(p.text));
        }
        EXPECT_EQ(positions, c.positions) << c.mask;
    }
    // A key typed with the caret on a literal changes nothing.
    ASSERT_TRUE(m.Init("+[0-9]"));
    m.Enable(true);
    m.SetText("");
    m.SetFocus();
    m.SetSel(0, 0);
    t::TypeText("5");
    EXPECT_EQ(m.Window::Text(), "+_");
    t::PressKey(vk::Right);
    t::TypeText("5");
    EXPECT_EQ(m.Window::Text(), "+5");
}

// --- Displays ------------------------------------------------------------------------------------

TEST_F(ControlsTest, FloatDisplayHoldsItsDecimals) {
    EXPECT_EQ(AFloatDisplay::Format(3.14159, 2, false), "3.14");
    EXPECT_EQ(AFloatDisplay::Format(3.14159, 0, false), "3");
    EXPECT_EQ(AFloatDisplay::Format(12.5, 1, true), "12.5 %");
    EXPECT_EQ(AFloatDisplay::Format(1.0, 99, false), "1.000000000000000");
    EXPECT_EQ(AFloatDisplay::Format(std::nan(""), 2, false), "0.00");
    EXPECT_EQ(AFloatDisplay::Format(1e300, -3, false).size(), 301u);
}

// --- Buttons and combos --------------------------------------------------------------------------

TEST_F(ControlsTest, RadioAndCheckTellTheValueBeforeTheTakeOver) {
    Open();
    for (int id : {kCheck, kRadio}) {
        dlg_->ClearNotices();
        t::Click(*dlg_->Item(id));
        std::vector<std::string> want{"1344:" + std::to_string(id), "1135:" + std::to_string(id)};
        EXPECT_EQ(dlg_->notices, want) << id;
    }
}

TEST_F(ControlsTest, ComboEntriesCodesAndData) {
    Open();
    auto& c = Get<VorlaComboBox>(kCombo);
    int data = 42;
    c.AddEntry("None", nullptr);
    c.AddEntry("Main", "LIB01", &data, sizeof data);
    c.SetCurSel(0);
    char code[8] = "xxxxxxx";
    c.GetSelectedCode(code, sizeof code);
    EXPECT_STREQ(code, "");
    c.SelectCode("NOPE");
    EXPECT_EQ(c.GetCurSel(), 0);
    c.SelectCode("LIB01");
    c.GetSelectedCode(code, 4);
    EXPECT_STREQ(code, "LIB");  // never past the capacity
    int out = 0;
    char tiny[2];
    EXPECT_EQ(c.GetEntryData(tiny, sizeof tiny, -1), 0);
    EXPECT_EQ(c.GetEntryData(&out, sizeof out, -1), 1);
    EXPECT_EQ(out, 42);
    EXPECT_EQ(c.FindCode(u"LIB01"), 1);
    c.SetFocus();
    t::PressKey(vk::F4);
    EXPECT_TRUE(c.GetDroppedState());
    t::PressKey(vk::F4);
    EXPECT_FALSE(c.GetDroppedState());
    c.Send(msg::MouseWheel, MakeWParam(0, static_cast<unsigned>(-120 & 0xFFFF)), 0);
    EXPECT_EQ(c.GetCurSel(), 1);
    c.ResetContent();
    EXPECT_EQ(c.EntryCount(), 0);
    // A combo without entries gives its typed text, never more than the buffer holds.
    VorlaComboBox free(2190);
    ASSERT_TRUE(free.Create("combobox", "", style::Child | style::Visible | style::ComboDropDown,
                            Rect{5, 5, 120, 25}, dlg_.get(), 2190));
    free.SetTextAnsi("ABCDEFGH");
    char five[6] = "     ";
    free.GetSelectedCode(five, sizeof five);
    EXPECT_STREQ(five, "ABCDE");
}

TEST_F(ControlsTest, BitmapButtonsLoadTheirSetFromTheBaseId) {
    VorlaBitmapButton b;
    EXPECT_EQ(b.BitmapId(), -1);
    Open();
    auto& bb = Get<VorlaBitmapButton>(kBitmapButton);
    EXPECT_TRUE(bb.LoadButtonBitmaps());
    EXPECT_EQ(bb.BitmapId(), 548);
    EXPECT_EQ(bb.WindowRect().Width(), ImageSize(548).cx);
}

TEST_F(ControlsTest, EveryBaseIdTheFormsNameHasItsPictures) {
    // The bases the forms' pickers name (the items set's location lists take 554).
    Open();
    auto& bb = Get<VorlaBitmapButton>(kBitmapButton);
    for (int base : {508, 512, 516, 520, 524, 528, 540, 544, 548, 554}) {
        SCOPED_TRACE(base);
        bb.SetBitmapId(base);
        EXPECT_TRUE(bb.LoadButtonBitmaps());
        EXPECT_GT(ImageSize(base).cx, 0);
    }
}

TEST_F(ControlsTest, ABitmapButtonOfTheControlTableShowsItsPicturesOnceTheDialogIsOpen) {
    // A picker beside its field: drawn from its bitmaps and sized to them, not a blank face.
    Open();
    auto& bb = Get<VorlaBitmapButton>(kBitmapButton);
    ASSERT_GT(ImageSize(548).cx, 0);
    EXPECT_EQ(bb.WindowRect().Width(), ImageSize(548).cx);
    EXPECT_EQ(bb.WindowRect().Height(), ImageSize(548).cy);
}

// --- Mail and tool-bar controls --------------------------------------------------------------------

TEST_F(ControlsTest, MailButtonStaysBesideTheEditInBothDirections) {
    std::string handed;
    SetMailDialogRunner([&](Window&, const std::string& address) { handed = address; });
    for (bool rtl : {false, true}) {
        if (rtl)
            UseRightToLeft();
        Open();
        auto& m = Get<AMailerEdit>(kMailEdit);
        ASSERT_NE(m.MailButton(), nullptr);
        for (int dx : {0, 17}) {
            Rect r = m.WindowRect();
            m.Move(Rect{r.left + dx, r.top, r.right + dx, r.bottom});
            Rect e = m.WindowRect();
            Rect b = m.MailButton()->WindowRect();
            // Touching the edit on its side, never overlapping it nor leaving a gap.
            if (rtl)
                EXPECT_EQ(b.right, e.left) << dx;
            else
                EXPECT_EQ(b.left, e.right) << dx;
            EXPECT_EQ(b.Width(), ImageSize(524).cx) << dx;
            EXPECT_EQ(b.top, e.top);
        }
        m.SetTextAnsi("reader@library.example");
        m.SetFocus();
        t::PressKey(vk::F4);
        EXPECT_EQ(handed, "reader@library.example");
        dlg_->Destroy();
    }
    SetMailDialogRunner(nullptr);
}

TEST_F(ControlsTest, ToolBarExpandEditNeedsItsButton) {
    Open();
    ToolBarExpandEdit without(dlg_.get(), 2011, -1, 30, -1);
    EXPECT_FALSE(without.CreateInBar(Rect{5, 5, 120, 25}, 0));
    EXPECT_FALSE(without.IsWindow());
    ToolBarExpandEdit with(dlg_.get(), 2011, 2012, 30, -1);
    ASSERT_TRUE(with.CreateInBar(Rect{5, 5, 120, 25}, 0));
    ASSERT_NE(with.ExpandButton(), nullptr);
    with.Enable(false);
    EXPECT_FALSE(with.ExpandButton()->IsEnabled());
    TextBar& bar = Get<TextBar>(kTextBar);
    bar.SetText(nullptr);
    EXPECT_EQ(bar.BarText(), "");
}

// The main window hears the expand button's id; the label's tip repeats its text.
class CommandRecorder : public Window {
  public:
    std::vector<int> commands;

  protected:
    bool OnCommand(int id, int, WindowHandle, LResult&) override {
        commands.push_back(id);
        return true;
    }
};

TEST_F(ControlsTest, ToolBarButtonAndLabel) {
    CommandRecorder frame;
    ASSERT_TRUE(frame.Create("generic", "Frame", style::Popup, Rect{0, 0, 300, 100}, nullptr, 0));
    SetMainWindow(&frame);
    Open();
    ToolBarExpandEdit edit(dlg_.get(), 2011, 2012, 30, -1);
    ASSERT_TRUE(edit.CreateInBar(Rect{5, 5, 120, 25}, 0));
    t::Click(*edit.ExpandButton());
    EXPECT_EQ(frame.commands, std::vector<int>{2012});
    ToolBarTextLabel label(dlg_.get());
    ASSERT_TRUE(label.CreateInBar(Rect{5, 30, 60, 50}));
    std::string longText(200, 'w');
    label.SetText(longText);
    EXPECT_EQ(label.Tip().GetText(label, kToolBarTextLabelId), longText);
    EXPECT_EQ(label.Text(), longText);
    SetMainWindow(nullptr);
}

// Without a painter of its own a text bar draws as the shell's bidirectional drawing does:
// left-aligned, in visual order.
TEST_F(ControlsTest, TextBarDrawsInReadingOrderByItself) {
    ASSERT_TRUE(LoadBidiLibrary({VORLA_TEST_BIDORRA_DIR}));
    Open();
    TextBar& bar = Get<TextBar>(kTextBar);
    auto image = [&](const char* name) {
        std::filesystem::path file = dir_.path() / name;
        EXPECT_TRUE(SaveWindowImage(bar, file.string()));
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    for (const char* text : {"Loan desk", "\xd9\x85\xd9\x83\xd8\xaa\xd8\xa8\xd8\xa9 12 abc"}) {
        bar.SetText(text);
        SetTextBarPainter(nullptr);
        std::string own = image("own.png");
        SetTextBarPainter([](DrawContext& dc, const Rect& r, std::string_view t) {
            DrawBidiTextPlain(dc, r, t, 1, 0, SystemColor(syscolor::ButtonFace));
        });
        std::string shell = image("shell.png");
        SetTextBarPainter(nullptr);
        EXPECT_FALSE(own.empty());
        EXPECT_EQ(own, shell) << text;
    }
    UnloadBidiLibrary();
}

// --- Look -----------------------------------------------------------------------------------------

TEST_F(ControlsTest, SnapshotInBothDirections) {
    for (const char* name : {"font.ini", "spacer.ini"}) {
        std::filesystem::copy_file(
            std::filesystem::path(VORLA_TEST_RESOURCES_DIR) / "vorlacom" / "tab" / name,
            root_ / "vorlacom" / "tab" / name, std::filesystem::copy_options::overwrite_existing);
    }
    fonts_ = std::make_unique<FontTable>(0);
    SetFontTable(fonts_.get());
    for (auto [id, text] : std::initializer_list<std::pair<const char*, const char*>>{
             {"ControlsDialog.Title", "Controls"},
             {"ControlsDialog.Static.Name", "Name:"},
             {"ControlsDialog.Static.Note", "Note:"},
             {"ControlsDialog.Static.Barcode", "Barcode:"},
             {"ControlsDialog.Static.Mail", "E-mail:"},
             {"ControlsDialog.Check.Active", "Active"},
             {"ControlsDialog.Radio.First", "First"},
             {"ControlsDialog.Group.Group", "Group"},
             {"ControlsDialog.Btn.OK", "OK"},
             {"ControlsDialog.Btn.Cancel", "Cancel"},
         }) {
        AddWindowText(id, text);
    }
    // The text bar through the shell's bidirectional drawing, as the frame registers it.
    ASSERT_TRUE(LoadBidiLibrary({VORLA_TEST_BIDORRA_DIR}));
    SetTextBarPainter([](DrawContext& dc, const Rect& r, std::string_view text) {
        DrawBidiTextPlain(dc, r, text, 1, 0, SystemColor(syscolor::ButtonFace));
    });
    const char* dir = std::getenv("VORLA_FORMS_SNAPSHOTS");
    std::filesystem::path out = dir != nullptr ? std::filesystem::path(dir) : dir_.path();
    for (bool rtl : {false, true}) {
        if (rtl)
            UseRightToLeft();
        Open();
        Short().SetTextAnsi("Ada");
        Get<VorlaEdit>(kLongEdit).SetTextAnsi("A long note about the item");
        Get<AMailerEdit>(kMailEdit).SetTextAnsi("reader@library.example");
        Get<VorlaComboBox>(kCombo).AddEntry("Main library", "LIB01");
        Get<VorlaComboBox>(kCombo).SetCurSel(0);
        Get<AFloatDisplay>(kFloatDisplay).SetValue(12.5);
        Get<ADateDisplay>(kDateDisplay).SetDateText("20240105");
        Get<ATimeDisplay>(kTimeDisplay).SetTimeText("0930");
        std::string time = "1745";
        Get<ATimeEdit>(kTimePicker).SetTime(&time, "##:##");
        Get<ATimeEditEx>(kTimeEditEx).Init("[0-4][0-9]:[0-5][0-9]");
        Get<ATimeEditEx>(kTimeEditEx).SetText("4230");
        Get<TextBar>(kTextBar).SetText(rtl ? "\xd9\x85\xd9\x83\xd8\xaa\xd8\xa8\xd8\xa9" : "Loan desk");
        Get<VorlaBitmapButton>(kBitmapButton).LoadButtonBitmaps();
        std::filesystem::path file = out / (rtl ? "controls-rtl.png" : "controls-ltr.png");
        EXPECT_TRUE(SaveWindowImage(*dlg_, file.string()));
        dlg_->Destroy();
    }
    SetTextBarPainter(nullptr);
    UnloadBidiLibrary();
}

}  // namespace

namespace {

class FormControlsTest : public ControlsTest {};

// On a form the factories make the same classes; the resizer keeps the narrowed edits,
// and the form is pictured in both reading directions.
TEST_F(FormControlsTest, TheControlsLiveOnFormsToo) {
    for (auto [id, text] : std::initializer_list<std::pair<const char*, const char*>>{
             {"ControlsForm.Static.Name", "Name:"},
             {"ControlsForm.Static.Note", "Note:"},
             {"ControlsForm.Static.Barcode", "Barcode:"},
             {"ControlsForm.Static.Mail", "E-mail:"},
             {"ControlsForm.Check.Active", "Active"},
             {"ControlsForm.Radio.First", "First"},
             {"ControlsForm.Group.Group", "Group"},
         }) {
        AddWindowText(id, text);
    }
    Window main;
    ASSERT_TRUE(main.Create("generic", "", style::Popup, Rect{0, 0, 560, 360}, nullptr, 0));
    SetMainWindow(&main);
    const char* dir = std::getenv("VORLA_FORMS_SNAPSHOTS");
    std::filesystem::path out = dir != nullptr ? std::filesystem::path(dir) : dir_.path();
    for (bool rtl : {false, true}) {
        if (rtl)
            UseRightToLeft();
        ControlsForm f;
        ASSERT_TRUE(f.CreateView(main, 1, Rect{0, 0, 560, 360}));
        main.Show();
        if (rtl) {
            ASSERT_TRUE(f.MirrorForm('R'));  // as its host does once it is shown
        }
        auto* edit = dynamic_cast<VorlaEdit*>(f.GetControl(kLongEdit, BDLG_EDIT));
        ASSERT_NE(edit, nullptr);
        ASSERT_NE(edit->GetFullTextButton(), nullptr);
        Rect e = edit->WindowRect();
        Rect b = edit->GetFullTextButton()->WindowRect();
        EXPECT_EQ(rtl ? b.right : b.left, rtl ? e.left : e.right);
        // The resizer keeps the narrowed edit, so a resize does not undo it.
        EXPECT_EQ(f.Resizer().GetSavedRect(*edit).Width(), e.Width());
        auto* mail = dynamic_cast<AMailerEdit*>(f.GetControl(kMailEdit, BDLG_EDIT_MAILER));
        ASSERT_NE(mail, nullptr);
        ASSERT_NE(mail->MailButton(), nullptr);
        Rect m = mail->WindowRect();
        // The mail button touches the edit on its side.
        const Rect mb = mail->MailButton()->WindowRect();
        EXPECT_EQ(rtl ? mb.right : mb.left, rtl ? m.left : m.right);
        EXPECT_NE(dynamic_cast<VorlaComboBox*>(f.GetControl(kCombo, BDLG_COMBO)), nullptr);
        EXPECT_NE(dynamic_cast<TextBar*>(f.GetControl(kTextBar, BDLG_TEXT_BAR)), nullptr);
        edit->SetTextAnsi("A long note about the item");
        mail->SetTextAnsi("reader@library.example");
        std::filesystem::path file = out / (rtl ? "controls-form-rtl.png" : "controls-form-ltr.png");
        EXPECT_TRUE(SaveWindowImage(main, file.string()));
        f.Destroy();
    }
    SetMainWindow(nullptr);
}

}  // namespace

namespace {

TEST_F(ControlsTest, DisplaysShowTheUsersStyleAndGiveTheNumberBack) {
    DateFormatter formatter;
    SetDateFormatter(&formatter);
    Open();
    auto& date = Get<ADateDisplay>(kDateDisplay);
    date.SetDateNumber(20240105);
    EXPECT_EQ(date.Text(), formatter.FormatDate("20240105"));
    long n = 0;
    EXPECT_EQ(date.GetDateNumber(n), 20240105);
    auto& time = Get<ATimeDisplay>(kTimeDisplay);
    time.SetTimeNumber(930);
    EXPECT_EQ(time.Text(), formatter.FormatTime("0930"));
    EXPECT_EQ(time.GetTimeNumber(n), 930);
    // No date shows empty in every style, and gives its value back as it came.
    for (const char* none : {"00000000", "        "}) {
        date.SetDateText(none);
        EXPECT_EQ(date.Text(), "") << none;
    }
    date.SetDateNumber(0);
    EXPECT_EQ(date.Text(), "");
    EXPECT_EQ(date.GetDateNumber(n), 0);
    date.SetDateText("20240005");  // a date without its month still shows what it has
    EXPECT_EQ(date.Text(), formatter.FormatDate("20240005"));
    dlg_->Destroy();
    SetDateFormatter(nullptr);
}

TEST_F(ControlsTest, AlignmentFollowsTheTextsDirectionOnly) {
    Open();
    Short().SetTextAnsi("\xd9\x83\xd8\xaa\xd8\xa8");  // Arabic
    EXPECT_NE(Short().Style() & style::EditRight, 0u);
    Short().SetTextAnsi("abc");
    EXPECT_EQ(Short().Style() & style::EditRight, 0u);
}

TEST_F(ControlsTest, TheFramesExpandLengthDecidesTheFullTextButton) {
    vorla::test::FrameServicesRecorder frame;
    frame.expandTextLength = 200;
    Open();
    EXPECT_EQ(Get<VorlaEdit>(kLongEdit).GetFullTextButton(), nullptr);  // 150 is short now
}

TEST_F(ControlsTest, APopUpThatLosesTheFocusClosesWithoutChanges) {
    Open();
    auto& e = Get<VorlaEdit>(kLongEdit);
    e.SetTextAnsi("kept");
    e.GetFullTextButton()->Click();
    ASSERT_NE(e.GetFullTextButton()->Popup(), nullptr);
    e.GetFullTextButton()->Popup()->EditControl().SetText("dropped");
    dlg_->ClearNotices();
    Short().SetFocus();
    EXPECT_EQ(e.GetFullTextButton()->Popup(), nullptr);
    EXPECT_EQ(e.Text(), "kept");
    for (const auto& n : dlg_->notices) EXPECT_EQ(n.rfind("1344:", 0), std::string::npos) << n;
}

TEST_F(ControlsTest, ThePopUpsEditCountsBytesAndLeavesTheClipboard) {
    Open();
    std::string buffer = "abcdefghi";
    AFullTextPopup popup(dlg_.get(), 0, 0, 200, 80, nullptr, 10, false, &buffer, nullptr);
    ASSERT_TRUE(popup.CreateModeless());
    AFullTextEdit& edit = popup.EditControl();
    edit.SetFocus();
    edit.SetSel(9, 9);
    t::TypeText("\xc3\xa9");  // two bytes: one too many
    EXPECT_EQ(edit.Text(), "abcdefghi");
    t::TypeText("j");
    EXPECT_EQ(edit.Text(), "abcdefghij");
    t::TypeText(".");  // counted like any other character
    EXPECT_EQ(edit.Text(), "abcdefghij");
    edit.SetText("abc");
    edit.SetSel(3, 3);
    SetClipboardText("d\r\ne\r\nfghijklmn");
    t::PressKey('V', mod::Control);
    EXPECT_EQ(edit.Text(), "abcd e fgh");
    EXPECT_EQ(GetClipboardText().value_or(""), "d\r\ne\r\nfghijklmn");
    // The multi-line edit's other doors take the same road.
    edit.SetText("abcdefgh");
    edit.SetSel(8, 8);
    t::DropText(edit, "xyz", {150, 5});
    EXPECT_EQ(edit.Text(), "abcdefghxy");
    edit.SetText("abcdefgh");
    edit.SetSel(8, 8);
    t::MiddleClickPaste(edit, "\xe2\x82\xac", {150, 5});  // three bytes: no room
    EXPECT_EQ(edit.Text(), "abcdefgh");
    popup.Destroy();
}

TEST_F(ControlsTest, ThePrefixTableIsReadFromTheProfileFirst) {
    WriteCommon("AutoInp3.dat", "IN    00 2\n");
    std::filesystem::create_directories(profile_ / "vorlacom" / "tab");
    std::ofstream(profile_ / "vorlacom" / "tab" / "AutoInp3.dat", std::ios::binary)
        << "PR    00 3\nPQ    00 4\n";
    SetAutoInputSection("Profile", "3", "0,0");
    Open();
    Short().SetAutoInput("Profile", nullptr, 0);
    ASSERT_EQ(Short().PrefixCount(), 2);
    EXPECT_STREQ(Short().PrefixEntry(0).prefix.data(), "PR");
}

}  // namespace

namespace {

TEST_F(ControlsTest, TemplatesMayNameTheControlsByClass) {
    RegisterControlResources();
    Templates().AddSource("by class", R"(
dialog 9303 ByClass 0 0 120 40 font "Tahoma" 8
  control "VorlaEdit" 2301 "" 5 5 100 12
  control "VorlaComboBox" 2302 "" 5 20 100 40 dropdownlist
end
)");
    Dialog d(9303, nullptr);
    ASSERT_TRUE(d.CreateModeless());
    EXPECT_NE(dynamic_cast<VorlaEdit*>(d.Item(2301)), nullptr);
    ASSERT_NE(d.Item(2302), nullptr) << "none";
    EXPECT_NE(dynamic_cast<VorlaComboBox*>(d.Item(2302)), nullptr)
        << d.Item(2302)->ClassName() << " " << typeid(*d.Item(2302)).name();
    d.Destroy();
}

}  // namespace
