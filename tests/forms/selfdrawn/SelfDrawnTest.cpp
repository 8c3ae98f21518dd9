// The self-drawn edits driven by the layer's key, character, input-method and mouse
// messages: the decimal number edit, the Unicode edit and its return variant, the masked
// date edit with its calendar, and the font edit; and a look at them in both directions.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "FormsFixture.h"
#include "SelfDrawnDialog.h"
#include "core/ClientSettings.h"
#include "core/DateFormatter.h"
#include "forms/ADateEdit.h"
#include "forms/AFloatNumberEdit.h"
#include "forms/AFontEdit.h"
#include "forms/AUnicodeEdit.h"
#include "forms/BidiText.h"
#include "forms/FrameServices.h"
#include "forms/fields/TextConversions.h"
#include "platform/win/Application.h"
#include "platform/win/Clipboard.h"
#include "platform/win/Clock.h"
#include "platform/win/DrawContext.h"
#include "platform/win/FormsSupport.h"
#include "platform/win/Keyboard.h"
#include "platform/win/Keys.h"
#include "platform/win/MonthCalendar.h"
#include "platform/win/TestInput.h"
#include "platform/win/Template.h"
#include "support/FrameServicesRecorder.h"

using namespace vorla::win;
namespace t = vorla::win::testing;

namespace {

class SelfDrawnTest : public FormsFixture {
  protected:
    // Just inside the third character of the Unicode edit's "library": a click there puts
    // the caret after "li" (each character is its measured width plus one pixel wide).
    int AfterLi() {
        FontDescription d;
        GetFontTable()->Find(d, "UnicodeEdit", "", 'l', 0);
        const Font f = FontFromDescription(d);
        return Uni().TextArea().left + (Measure(f, u"l") + 1) + (Measure(f, u"i") + 1) + 1;
    }
    void SetUp() override {
        FormsFixture::SetUp();
        WriteCommon("font.ini", kTestFontIni);
        fonts_ = std::make_unique<FontTable>(0);
        SetFontTable(fonts_.get());
        SetCommonSetting("Date_Format", "DateSeparator", "/");
        SetCommonSetting("Date_Format", "DateSequence", "dmy");
        dates_ = std::make_unique<DateFormatter>();
        SetDateFormatter(dates_.get());
        RegisterFrameServices(&frame_);
        ActivateKeyboardLayout(layout::English);
        SetKeyState(vk::Capital, false, false);
        EmptyClipboard();
        // The full-width folding switched on for A and the ideographic space.
        WriteCommon("CJKNormalization.txt", "0xFF21 0x0041\n0x3000 0x0020\n");
        ASSERT_EQ(
            LoadCjkNormalization((root_ / "vorlacom" / "tab" / "CJKNormalization.txt").string().c_str()), 1);
        ASSERT_TRUE(LoadBidiLibrary({VORLA_TEST_BIDORRA_DIR}));
    }
    void TearDown() override {
        if (dlg_ && dlg_->IsWindow())
            dlg_->Destroy();
        dlg_.reset();
        ActivateKeyboardLayout(layout::English);
        RegisterFrameServices(nullptr);
        SetDateFormatter(nullptr);
        UnloadBidiLibrary();
        LoadCjkNormalization("");
        FormsFixture::TearDown();
    }
    void Open() {
        dlg_ = std::make_unique<SelfDrawnDialog>();
        ASSERT_TRUE(dlg_->CreateModeless());
        dlg_->notices.clear();
    }
    template <class C>
    C& Get(int id) {
        return *dynamic_cast<C*>(dlg_->GetControl(id, 0));
    }
    AFloatNumberEdit& Float() { return Get<AFloatNumberEdit>(kFloat); }
    AUnicodeEdit& Uni() { return Get<AUnicodeEdit>(kUnicode); }
    ADateEdit& Date() { return Get<ADateEdit>(kDate); }
    AFontEdit& FontEdit() { return Get<AFontEdit>(kFontEdit); }
    // Pixel width of a text in a font, as the layer measures it.
    int Measure(const Font& f, std::u16string_view text) {
        auto dc = dlg_->GetClientContext();
        dc->SelectFont(f);
        return GetTextExtentShaped(*dc, text).cx;
    }

    std::unique_ptr<DateFormatter> dates_;
    vorla::test::FrameServicesRecorder frame_;
    std::unique_ptr<SelfDrawnDialog> dlg_;
};

// --- Decimal number edit --------------------------------------------------------------------------

TEST_F(SelfDrawnTest, DecimalEditTypesInOverwriteMode) {
    struct Case {
        const char* typed;
        const char* shown;
    } cases[] = {
        {"1234", "123.40"},                                        // the fourth digit goes to the fraction
        {"5", "5.00"},      {"5.7", "5.70"}, {"12.345", "12.34"},  // the third decimal beeps
        {"9.", "9.00"},
    };
    Open();
    for (const auto& c : cases) {
        Float().ClearAndRedraw();
        Float().SetFocus();
        t::TypeText(c.typed);
        EXPECT_EQ(Float().ShownText(), c.shown) << c.typed;
    }
    const int beeps = BeepCount();
    t::TypeText("x");
    EXPECT_EQ(BeepCount(), beeps + 1);
}

TEST_F(SelfDrawnTest, DecimalEditValuesKeepEveryDigit) {
    Open();
    Float().FormatValue(7.5);
    EXPECT_EQ(Float().ShownText(), "7.50");
    EXPECT_DOUBLE_EQ(Float().GetValue(), 7.5);
    // More integer digits than the width: kept, so nothing is lost.
    Float().FormatValue(123456.789);
    EXPECT_EQ(Float().ShownText(), "123456.79");
    EXPECT_DOUBLE_EQ(Float().GetValue(), 123456.79);
    Float().FormatValue(std::nan(""));
    EXPECT_EQ(Float().ShownText(), "0.00");
    AFloatNumberEdit many(dlg_.get(), 3000, 0, 40, 0, 0, 100, 20, true);
    many.FormatValue(1.25);
    EXPECT_EQ(many.Fraction().size(), 15u);  // decimals are held to 15
    AFloatNumberEdit none(dlg_.get(), 3001, 0, 0, 0, 0, 100, 20, false);
    none.FormatValue(3);
    EXPECT_EQ(none.ShownText(), "3.00");  // 0 decimals and width mean the defaults
}

// A decimal field on a dialog is framed as the dialog's other input fields are, its
// whole frame showing round the figure, typable or read-only: unframed, an amount to
// type read as the label beside it.
TEST_F(SelfDrawnTest, DecimalEditOnADialogShowsItsWholeFrame) {
    Open();
    for (const bool readOnly : {false, true}) {
        Float().SetBoolColour(readOnly);
        Float().FormatValue(88888888.88);
        const Rect c = Float().ClientRect();
        const auto back = (readOnly ? Rgb(192, 192, 192) : Rgb(255, 255, 255)) & 0xFFFFFFu;
        // The edges' midpoints, and the top and bottom over the figure's first digit.
        for (const Point edge : {Point{0, c.bottom / 2}, Point{c.right - 1, c.bottom / 2}, Point{c.right / 2, 0},
                                 Point{c.right / 2, c.bottom - 1}, Point{7, 0}, Point{7, c.bottom - 1}})
            EXPECT_NE(WindowPixel(Float(), edge) & 0xFFFFFFu, back)
                << (readOnly ? "read-only " : "") << edge.x << "," << edge.y;
    }
}

TEST_F(SelfDrawnTest, DecimalEditDeletesAndMoves) {
    Open();
    Float().FormatValue(12.57);
    Float().SetFocus();
    t::PressKey(vk::End);
    EXPECT_FALSE(Float().CaretInIntegerPart());
    t::PressKey(vk::Home);
    t::PressKey(vk::Right);
    t::PressKey(vk::Right);
    dlg_->notices.clear();
    t::PressKey(vk::Delete);  // at the integer part's end: the fraction moves left
    EXPECT_EQ(Float().ShownText(), "12.70");
    EXPECT_EQ(dlg_->notices, (std::vector<std::string>{"768:2201", "1344:2201"}));
    t::PressKey(vk::Back);  // at the fraction's start: only back to the integer part
    EXPECT_EQ(Float().ShownText(), "12.70");
    EXPECT_TRUE(Float().CaretInIntegerPart());
    // Read-only: Backspace only moves, Delete beeps.
    Float().SetBoolColour(true);
    const int beeps = BeepCount();
    t::PressKey(vk::Back);
    EXPECT_EQ(Float().ShownText(), "12.70");
    EXPECT_EQ(Float().CaretIndex(), 1);
    t::PressKey(vk::Delete);
    EXPECT_EQ(BeepCount(), beeps + 1);
    t::TypeText("9");
    EXPECT_EQ(Float().ShownText(), "12.70");
    EXPECT_EQ(WindowPixel(Float(), {2, 2}), Rgb(192, 192, 192));
}

// Keys as a person presses them: {End}, {Home}, {Right}, {Back}, {Del}, {^A}, {^V}, {S-Ins};
// anything else is typed.
void PressKeys(std::string_view keys) {
    static const std::pair<std::string_view, std::pair<unsigned, unsigned>> named[] = {
        {"{End}", {vk::End, mod::None}},     {"{Home}", {vk::Home, mod::None}},
        {"{Right}", {vk::Right, mod::None}}, {"{Back}", {vk::Back, mod::None}},
        {"{Del}", {vk::Delete, mod::None}},  {"{^A}", {'A', mod::Control}},
        {"{^V}", {'V', mod::Control}},       {"{S-Ins}", {vk::Insert, mod::Shift}},
    };
    while (!keys.empty()) {
        bool pressed = false;
        for (const auto& [name, key] : named) {
            if (keys.substr(0, name.size()) == name) {
                t::PressKey(key.first, key.second);
                keys.remove_prefix(name.size());
                pressed = true;
                break;
            }
        }
        if (!pressed) {
            t::TypeText(keys.substr(0, 1));
            keys.remove_prefix(1);
        }
    }
}

TEST_F(SelfDrawnTest, DecimalEditTypingReplacesTheSelectionAndLandsAtTheCaret) {
    struct Case {
        const char* keys;
        const char* clipboard;
        const char* shown;
        int beeps;
    } cases[] = {
        // Select-all and the figure, wherever the caret stood.
        {"{End}{^A}80.00", "", "80.00", 0},
        {"{^A}8", "", "8.00", 0},
        {"{End}{^A}.5", "", "0.50", 0},  // a point first: the whole part is 0
        {"{End}{^A}{Back}", "", "0.00", 0},
        {"{End}{^A}{Del}", "", "0.00", 0},
        {"{End}{^A}x5", "", "5.00", 1},        // a refused character keeps the selection
        {"{^A}{Right}9", "", "19.57", 0},      // a move gives the selection up
        {"{End}{Back}{Back}45", "", "12.45", 0},  // Backspace at the end, then typed there
        {"{Home}{Right}{Right}3", "", "123.57", 0},
        // Pasted as typed, whole or not at all.
        {"{End}{^A}{^V}", "45.00", "45.00", 0},
        {"{^V}", " 7.25\n", "7.25", 0},
        {"{End}{^A}{S-Ins}", "3.1", "3.10", 0},
        {"{End}{^A}{^V}", "1234.5", "12.57", 1},  // more whole digits than the field holds
        {"{End}{^A}{^V}", "80,00", "12.57", 1},
        {"{End}{^A}{^V}", "1.234", "12.57", 1},
    };
    Open();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.keys) + " " + c.clipboard);
        // Focus comes anew, with the caret at the start.
        Uni().SetFocus();
        Float().FormatValue(12.57);
        Float().SetFocus();
        SetClipboardText(c.clipboard);
        const int beeps = BeepCount();
        PressKeys(c.keys);
        EXPECT_EQ(Float().ShownText(), c.shown);
        EXPECT_EQ(BeepCount() - beeps, c.beeps);
        if (c.beeps == 0) {
            EXPECT_EQ(Float().Text(), c.shown);  // the window text follows
        }
    }
}

TEST_F(SelfDrawnTest, DecimalEditShowsItsSelectionAndTellsOfTheChange) {
    Open();
    Float().FormatValue(12.57);
    Float().SetFocus();
    // The text stands on the highlight colour.
    const auto before = WindowPixel(Float(), {5, Float().ClientRect().Height() / 2});
    t::PressKey('A', mod::Control);
    EXPECT_TRUE(Float().AllSelected());
    EXPECT_NE(WindowPixel(Float(), {5, Float().ClientRect().Height() / 2}), before);
    dlg_->notices.clear();
    t::TypeText("8");
    EXPECT_EQ(Float().ShownText(), "8.00");
    EXPECT_FALSE(dlg_->notices.empty());
    // Read-only: nothing is selected, nothing pasted.
    Float().SetBoolColour(true);
    SetClipboardText("5");
    t::PressKey('A', mod::Control);
    EXPECT_FALSE(Float().AllSelected());
    t::PressKey('V', mod::Control);
    EXPECT_EQ(Float().ShownText(), "8.00");
    CommandState paste;
    paste.id = AFloatNumberEdit::kEditPaste;
    Float().UpdateCommand(paste);
    EXPECT_FALSE(paste.enabled);
}

// A double click anywhere on the value picks it whole, as Ctrl+A does: the figure typed
// next replaces it. Read-only, it only puts the caret.
TEST_F(SelfDrawnTest, DecimalEditDoubleClickPicksTheWholeValue) {
    Open();
    const Font f = Float().GetFont();
    struct Case {
        int x;  // pixels into the shown text
        const char* typed;
        const char* shown;
    } cases[] = {
        {Measure(f, u"1") + 1, "7.25", "7.25"},     // inside the whole part
        {Measure(f, u"12.5") + 1, "3", "3.00"},     // inside the fraction
        {Measure(f, u"12.57") + 20, "80.5", "80.50"},  // past the text's end
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        Uni().SetFocus();
        Float().FormatValue(12.57);
        t::DoubleClickAt(Float(), {5 + c.x, 5});
        EXPECT_TRUE(Float().HasFocus());
        EXPECT_TRUE(Float().AllSelected());
        t::TypeText(c.typed);
        EXPECT_EQ(Float().ShownText(), c.shown);
        EXPECT_EQ(Float().Text(), c.shown);
    }
    Float().FormatValue(12.57);
    Float().SetBoolColour(true);
    t::DoubleClickAt(Float(), {5 + Measure(f, u"1") + 1, 5});
    EXPECT_FALSE(Float().AllSelected());
    t::TypeText("9");
    EXPECT_EQ(Float().ShownText(), "12.57");
}

TEST_F(SelfDrawnTest, DecimalEditCaretFollowsTheMeasuredText) {
    Open();
    Float().FormatValue(12.5);
    Float().SetFocus();
    const Font f = Float().GetFont();
    EXPECT_EQ(Float().CaretX(), 6);
    t::PressKey(vk::End);
    EXPECT_EQ(Float().CaretX(), 6 + Measure(f, u"12.50"));
    // A click 5 pixels into the text's second character puts the caret before it.
    t::ClickAt(Float(), {5 + Measure(f, u"1") + 1, 5});
    EXPECT_TRUE(Float().CaretInIntegerPart());
    EXPECT_EQ(Float().CaretIndex(), 1);
    t::ClickAt(Float(), {5 + Measure(f, u"12.5") + 1, 5});
    EXPECT_FALSE(Float().CaretInIntegerPart());
    EXPECT_EQ(Float().CaretIndex(), 1);
    // The caret blinks on timer 1 every half second.
    const bool shown = Float().CaretShown();
    AdvanceClock(500);
    EXPECT_NE(Float().CaretShown(), shown);
    AdvanceClock(500);
    EXPECT_EQ(Float().CaretShown(), shown);
}

// --- Unicode edit ----------------------------------------------------------------------------------

TEST_F(SelfDrawnTest, UnicodeEditShowsItsFrameWhereAPersonTypes) {
    // On a form of the field's own colour, the frame is what shows the field.
    Open();
    const Rect r = Uni().ClientRect();
    const std::uint32_t inside = WindowPixel(Uni(), {r.Width() / 2, r.Height() / 2});
    for (const Point edge : {Point{0, r.Height() / 2}, Point{r.Width() - 1, r.Height() / 2}, Point{r.Width() / 2, 0},
                             Point{r.Width() / 2, r.Height() - 1}}) {
        EXPECT_NE(WindowPixel(Uni(), edge) & 0xFFFFFFu, inside & 0xFFFFFFu) << edge.x << "," << edge.y;
    }
}

TEST_F(SelfDrawnTest, UnicodeEditTakesHexadecimalCodes) {
    struct Case {
        const char* typed;
        std::u32string text;
        const char* message;  // a refusal's message text, else null
    } cases[] = {
        {"05D0", U"\u05D0", nullptr},
        {"+10330", U"\U00010330", nullptr},
        {"001F", U"", "The code 001F is not a character that can be typed."},
        {"D800", U"", "The code D800 is not a character that can be typed."},
        {"0G", U"", "0G is not a hexadecimal character code."},
    };
    Open();
    for (const auto& c : cases) {
        Uni().SetTextUcs4(U"");
        Uni().SetFocus();
        if (!Uni().HexMode())
            t::PressKey(vk::F11);
        ASSERT_TRUE(Uni().HexMode());
        ScopedModalScript script;
        if (c.message != nullptr)
            script->AnswerMessageBox(cmd::Ok);
        t::TypeText(c.typed);
        EXPECT_EQ(Uni().TextUcs4(), c.text) << c.typed;
        if (c.message != nullptr) {
            ASSERT_EQ(script->MessageBoxes().size(), 1u) << c.typed;
            EXPECT_EQ(script->MessageBoxes()[0].text, c.message);
        }
        EXPECT_TRUE(Uni().HexCode().empty());
    }
    EXPECT_FALSE(Uni().HexMode());  // the non-hexadecimal character ended the mode
    // The mode text shows the typed code in the frame's mode pane.
    t::PressKey(vk::F11);
    t::TypeText("+1");
    EXPECT_EQ(frame_.modeTexts.back(), "Unicode+ +1");
    t::PressKey(vk::F11);
    EXPECT_EQ(frame_.modeTexts.back(), "");
}

TEST_F(SelfDrawnTest, UnicodeEditHoldsItsLength) {
    Open();
    auto& e = Get<AUnicodeEdit>(kShortUnicode);
    e.SetFocus();
    t::TypeText("abcde");
    const int beeps = BeepCount();
    t::TypeText("f");
    EXPECT_EQ(e.GetText(), "abcde");
    EXPECT_EQ(BeepCount(), beeps + 1);
    e.SetText("\xD7\x90\xD7\x91\xD7\x92\xD7\x93\xD7\x94\xD7\x95\xD7\x96");  // seven letters, cut to five
    EXPECT_EQ(e.GetTextLength(), 5);
    EXPECT_EQ(e.Caret(), 5);  // after a new text the caret stands at its end
    // Digits only: a letter beeps, a digit goes in.
    e.SetText("");
    e.digitsOnly = true;
    const int before = BeepCount();
    t::TypeText("a7");
    EXPECT_EQ(e.GetText(), "7");
    EXPECT_EQ(BeepCount(), before + 1);
}

TEST_F(SelfDrawnTest, UnicodeEditJoinsSurrogatesAndFoldsInputMethodText) {
    Open();
    Uni().SetFocus();
    Uni().Send(msg::Char, 0xD800);
    Uni().Send(msg::Char, 0xDF30);
    t::CommitInputMethodText("\xEF\xBC\xA1\xE3\x80\x80z");  // full-width A, ideographic space, z
    EXPECT_EQ(Uni().TextUcs4(), U"\U00010330A z");
    EXPECT_FALSE(InputMethodCaretRect(Uni()).IsEmpty());
}

TEST_F(SelfDrawnTest, UnicodeEditReversesWithCtrlShift) {
    Open();
    Uni().SetFocus();
    t::TypeText("abc");
    EXPECT_EQ(Uni().Direction(), 1);
    SetKeyState(vk::Control, true, false);
    t::PressKey(vk::Shift, mod::Control | mod::Shift);
    SetKeyState(vk::Control, false, false);
    EXPECT_EQ(Uni().Direction(), 2);
    // Laid out from the right: the first character stands rightmost.
    const auto& l = Uni().Layout();
    auto at = [&](int logical) {
        return *std::find_if(l.begin(), l.end(), [&](const auto& p) { return p.logical == logical; });
    };
    EXPECT_EQ(at(2).right, Uni().TextArea().Width());
    EXPECT_LT(at(3).left, at(0).left);  // the end stands at the left
    EXPECT_LT(at(0).left, at(1).left);  // a left-to-right run still reads left to right
    // Left and Right swap: Left moves on in the text.
    t::PressKey(vk::Home);
    t::PressKey(vk::Left);
    EXPECT_EQ(Uni().Caret(), 1);
    t::PressKey(vk::Right);
    EXPECT_EQ(Uni().Caret(), 0);
}

TEST_F(SelfDrawnTest, UnicodeEditPastesWithoutLineBreaksOrMarks) {
    Open();
    SetClipboardText(
        "ab\r\ncd\xE2\x80\x8E"
        "e\xE2\x80\x8F"
        "f");
    Uni().SetFocus();
    dlg_->notices.clear();
    t::PressKey('V', mod::Control);
    EXPECT_EQ(Uni().GetText(), "abcdef");
    EXPECT_EQ(dlg_->notices, (std::vector<std::string>{"768:2202", "1344:2202"}));
    // The edit commands: Copy and Cut only with a selection.
    CommandState copy;
    copy.id = AUnicodeEdit::kEditCopy;
    Uni().UpdateCommand(copy);
    EXPECT_FALSE(copy.enabled);
    CommandState paste;
    paste.id = AUnicodeEdit::kEditPaste;
    Uni().UpdateCommand(paste);
    EXPECT_TRUE(paste.enabled);
    // Copy and cut use the same one Unicode text.
    Uni().SetSelection(1, 3);
    t::PressKey('X', mod::Control);
    EXPECT_EQ(GetClipboardText().value_or(""), "bc");
    EXPECT_EQ(Uni().GetText(), "adef");
}

TEST_F(SelfDrawnTest, UnicodeEditTranslatesKeysByTheirPlace) {
    struct Case {
        unsigned layout;
        unsigned scan;
        unsigned mods;
        bool capsLock;
        char32_t want;
    } cases[] = {
        {layout::Armenian, 0x1E, mod::None, false, 0x057B},
        {layout::Armenian, 0x1E, mod::Shift, false, 0x054B},
        {layout::Armenian, 0x1E, mod::None, true, 0x054B},   // Caps Lock shifts
        {layout::Armenian, 0x1E, mod::Shift, true, 0x057B},  // and Shift undoes it
        {layout::Armenian, 0x02, mod::None, false, 0x0586},
        {layout::NorthernSami, 0x14, mod::None, false, U't'},
        {layout::NorthernSami, 0x14, mod::RightAlt, false, 0x0167},
        {layout::NorthernSami, 0x14, mod::RightAlt | mod::Shift, false, 0x0166},
        {layout::NorthernSami, 0x10, mod::None, false, 0x00E1},
        {layout::English, 0x1E, mod::None, false, U'a'},  // the system's own character
    };
    Open();
    for (const auto& c : cases) {
        Uni().SetTextUcs4(U"");
        Uni().SetFocus();
        ActivateKeyboardLayout(c.layout);
        SetKeyState(vk::Capital, false, c.capsLock);
        t::PressScanKey(c.scan, c.mods);
        SetKeyState(vk::Capital, false, false);
        EXPECT_EQ(Uni().TextUcs4(), std::u32string(1, c.want)) << std::hex << c.layout << " " << c.scan;
    }
}

TEST_F(SelfDrawnTest, KeyMessagesCarryScanCodes) {
    struct Seen : Window {
        LParam last = 0;
        const MessageMap* GetMessageMap() const override {
            static const MessageMap map{&Window::ClassMessageMap(), {MapMessage(msg::KeyDown, &Seen::OnKey)}};
            return &map;
        }
        LResult OnKey(WParam, LParam lp) {
            last = lp;
            return 0;
        }
    } w;
    ASSERT_TRUE(w.Create("generic", "", style::Popup | style::Visible, Rect{0, 0, 50, 50}, nullptr, 0));
    w.SetFocus();
    t::PressScanKey(0x1E);
    EXPECT_EQ(ScanCodeOf(w.last), 0x1Eu);
    EXPECT_FALSE(IsExtendedKey(w.last));
    t::PressKey(vk::Left);  // no native code: the key's own place
    EXPECT_EQ(ScanCodeOf(w.last), 0x4Bu);
    EXPECT_TRUE(IsExtendedKey(w.last));
    EXPECT_EQ(ScanCodeFromNative(100 + 8, 0).code, 0x38u);  // right Alt
    EXPECT_TRUE(ScanCodeFromNative(100 + 8, 0).extended);
    EXPECT_EQ(LayoutIdFromXkb("am"), layout::Armenian);
    EXPECT_EQ(LayoutIdFromXkb("no(smi)"), layout::NorthernSami);
    EXPECT_EQ(LayoutIdFromXkb("xx"), 0u);
    w.Destroy();
}

TEST_F(SelfDrawnTest, UnicodeEditFirstClickSelectsAllSecondPlacesTheCaret) {
    Open();
    Uni().SetText("library");
    Float().SetFocus();
    dlg_->focusNotices.clear();
    t::ClickAt(Uni(), {30, 8});
    EXPECT_TRUE(Uni().HasFocus());
    EXPECT_EQ(Uni().SelectionStart(), 0);
    EXPECT_EQ(Uni().SelectionEnd(), 7);
    EXPECT_EQ(dlg_->focusNotices, (std::vector<WParam>{static_cast<WParam>(Uni().Handle())}));
    const int x = AfterLi();
    t::ClickAt(Uni(), {x, 8});
    EXPECT_EQ(Uni().SelectionStart(), Uni().SelectionEnd());
    EXPECT_EQ(Uni().Caret(), 2);
    // The caret stands one pixel left of the character at the caret.
    EXPECT_EQ(Uni().CaretRect().left, x - 2);
    // Leaving for a sibling passes the focus on (0).
    Float().SetFocus();
    EXPECT_EQ(dlg_->focusNotices.back(), 0u);
    // A grey caret while the form has the mouse focus but the edit has not the keyboard.
    Uni().Send(msg::MouseFocus, 1);
    EXPECT_TRUE(Uni().GreyCaret());
    Uni().Send(msg::MouseFocus, 0);
    EXPECT_FALSE(Uni().GreyCaret());
}

// Focus that came by the keyboard (Tab) or by the form: the next click is no "first
// click" and places the caret where it lands.
TEST_F(SelfDrawnTest, UnicodeEditFocusedWithoutTheMouseTakesTheFirstClickAsPlacement) {
    Open();
    Uni().SetText("library");
    Float().SetFocus();
    Uni().SetFocus();
    PumpWaitingMessages();
    ASSERT_TRUE(Uni().HasFocus());
    EXPECT_EQ(Uni().SelectionEnd() - Uni().SelectionStart(), 7);  // the focus selects all
    const int x = AfterLi();
    t::ClickAt(Uni(), {x, 8});
    EXPECT_EQ(Uni().SelectionStart(), Uni().SelectionEnd());
    EXPECT_EQ(Uni().Caret(), 2);
}

TEST_F(SelfDrawnTest, MixedDirectionsFollowTheReorderingLibrary) {
    Open();
    const std::u32string text = U"\u05D0\u05D1 123 \u0627\u0644 abc";
    Uni().SetTextUcs4(text);
    std::u32string visual;
    std::vector<int> map;
    std::vector<int> levels;
    // What the edit lays out is the shaped text in the library's order.
    std::u16string wide(text.begin(), text.end());
    ShapeArabicText(wide);
    LogicalToVisualWide(std::u32string(wide.begin(), wide.end()), false, visual, map, levels);
    const auto& l = Uni().Layout();
    ASSERT_EQ(l.size(), text.size() + 1);
    for (size_t i = 0; i < text.size(); ++i) {
        EXPECT_EQ(l[i].ch, visual[i]) << i;
        EXPECT_EQ(l[i].logical, map[i]) << i;
    }
    EXPECT_NE(visual.substr(0, 2), U"\u05D0\u05D1");  // the Hebrew run was reversed
}

TEST_F(SelfDrawnTest, TypingRepaintsOnlyWhatChanged) {
    Open();
    Uni().SetText("abcdefgh");
    Uni().SetFocus();
    t::PressKey(vk::End);
    Uni().RepaintAll();
    Uni().ResetDrawnPositions();
    t::TypeText("x");
    // The new character and the end position moved; the caret's neighbour is drawn again.
    EXPECT_LE(Uni().DrawnPositions(), 4);
    EXPECT_GE(Uni().DrawnPositions(), 2);
    Uni().ResetDrawnPositions();
    t::PressKey(vk::Home);
    t::TypeText("y");  // everything after the caret moved
    EXPECT_GE(Uni().DrawnPositions(), 10);
}

// The caret moves with a typed character: where it stood before is background again,
// never a caret line left behind before each character.
TEST_F(SelfDrawnTest, TypingLeavesNoCaretLineBehind) {
    Open();
    Uni().SetFocus();
    ASSERT_TRUE(Uni().CaretShown());
    const Rect before = Uni().CaretRect();
    ASSERT_FALSE(before.IsEmpty());
    const Point at{before.left, (before.top + before.bottom) / 2};
    const std::uint32_t background = WindowPixel(Uni(), {Uni().TextArea().right - 2, at.y});
    t::TypeText("w");
    ASSERT_NE(Uni().CaretRect().left, before.left);
    EXPECT_EQ(WindowPixel(Uni(), at), background);
}

TEST_F(SelfDrawnTest, ReturnUnicodeEditTakesOverOnEnter) {
    Open();
    auto& e = Get<AReturnUnicodeEdit>(kReturnUnicode);
    e.SetFocus();
    t::TypeText("4711");
    dlg_->notices.clear();
    t::PressKey(vk::Return);
    PumpWaitingMessages();
    EXPECT_EQ(dlg_->notices, (std::vector<std::string>{"1135:2204"}));
    EXPECT_EQ(e.GetText(), "4711");
    EXPECT_TRUE(dlg_->IsWindow());  // the dialog's default button was not pressed
}

// --- Date edit and calendar ------------------------------------------------------------------------

TEST_F(SelfDrawnTest, DateEditTypesOverItsMask) {
    Open();
    Date().SetDate("");
    EXPECT_EQ(Date().ShownText(), "00/00/0000");
    Date().SetFocus();
    t::TypeText("31122024");
    EXPECT_EQ(Date().ShownText(), "31/12/2024");
    EXPECT_EQ(Date().GetDate(), "20241231");
    EXPECT_EQ(Date().GetDateNumber(), 20241231);
    EXPECT_EQ(Date().CaretPosition(), 9);  // the last digit: the caret stays
}

// No date draws an empty field, not a row of zeros; with the focus the separators stay to
// type into. What the field holds and gives back is unchanged: 00000000 is still no date.
TEST_F(SelfDrawnTest, DateEditDrawsNoDateEmpty) {
    struct Case {
        const char* date;
        bool focused;
        const char* drawn;
    } cases[] = {
        {"", false, ""},
        {"00000000", false, ""},
        {"", true, "  /  /    "},
        {"20241231", false, "31/12/2024"},
        {"20241231", true, "31/12/2024"},
        {"00000500", false, "00/05/0000"},  // a part of a date shows as it is
    };
    Open();
    // The field's ink: pixels of its text area that are not its background.
    const auto ink = [&] {
        const Rect c = Date().ClientRect();
        int n = 0;
        for (int y = 2; y < c.bottom - 2; ++y)
            for (int x = 6; x < c.right - 2; ++x)
                n += (WindowPixel(Date(), {x, y}) & 0xFFFFFFu) != (Rgb(255, 255, 255) & 0xFFFFFFu);
        return n;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.date) + (c.focused ? " focused" : ""));
        if (c.focused) {
            Date().SetFocus();
        } else {
            Uni().SetFocus();
        }
        Date().SetDate(c.date);
        PumpWaitingMessages();
        EXPECT_EQ(Date().DrawnTextUtf8(), c.drawn);
        EXPECT_EQ(Date().GetDate(), *c.date != '\0' ? c.date : "00000000");
        if (!c.focused) {
            EXPECT_EQ(ink() == 0, *c.drawn == '\0') << ink();
        }
    }
    // Leaving the field draws it empty again; typing into it shows the date typed.
    Date().SetDate("");
    Date().SetFocus();
    t::TypeText("31122024");
    EXPECT_EQ(Date().DrawnTextUtf8(), "31/12/2024");
    t::PressKey(vk::F12);  // no date again
    Uni().SetFocus();
    PumpWaitingMessages();
    EXPECT_EQ(Date().DrawnTextUtf8(), "");
    EXPECT_EQ(Date().GetDateNumber(), 0);
    EXPECT_EQ(ink(), 0);
    // Its whole frame still shows where the field is.
    const Rect c = Date().ClientRect();
    for (const Point edge : {Point{0, c.bottom / 2}, Point{c.right - 1, c.bottom / 2}, Point{c.right / 2, 0},
                             Point{c.right / 2, c.bottom - 1}})
        EXPECT_NE(WindowPixel(Date(), edge) & 0xFFFFFFu, Rgb(255, 255, 255) & 0xFFFFFFu) << edge.x << "," << edge.y;
    // Nothing to click on: a click into the middle of the empty field types from its start.
    t::ClickAt(Date(), {Date().ClientRect().Width() / 2, 5});
    t::TypeText("15012027");
    EXPECT_EQ(Date().GetDate(), "20270115");
}

// What reads the control's text (the test probe, a screen reader) gets the date the field
// shows, after a date set by code and after typing; nothing while it holds no date.
TEST_F(SelfDrawnTest, DateEditWindowTextFollowsItsValue) {
    Open();
    Date().SetDate("");
    EXPECT_EQ(Date().Text(), "");
    Date().SetDateField(20270210);
    EXPECT_EQ(Date().Text(), "10/02/2027");
    Date().SetFocus();
    t::TypeText("31");
    EXPECT_EQ(Date().Text(), Date().ShownText());
    EXPECT_EQ(Date().Text().substr(0, 2), "31");
}

TEST_F(SelfDrawnTest, DateEditKeepsTheCenturyRules) {
    struct Case {
        const char* start;  // yyyymmdd
        int caretMoves;     // Right presses from the first position
        const char* typed;
        const char* shown;
        bool beep;
    } cases[] = {
        {"20240000", 4, "1", "00/00/1924", false}, {"19240000", 4, "2", "00/00/2024", false},
        {"20240000", 5, "5", "00/00/2024", true},  {"00000000", 0, "4", "00/00/0000", true},  // a day of 40
        {"00000500", 2, "1", "00/15/0000", false},  // month 15 for the moment
        {"00000000", 2, "2", "00/00/0000", true},   // month 20
    };
    Open();
    for (const auto& c : cases) {
        Date().SetDate(c.start);
        Date().SetFocus();
        t::PressKey(vk::Home);
        for (int i = 0; i < c.caretMoves; ++i) t::PressKey(vk::Right);
        const int beeps = BeepCount();
        t::TypeText(c.typed);
        EXPECT_EQ(Date().ShownText(), c.shown) << c.start << " " << c.typed;
        EXPECT_EQ(BeepCount() > beeps, c.beep) << c.start << " " << c.typed;
    }
}

TEST_F(SelfDrawnTest, DateEditF12TogglesTodayByTheLayersClock) {
    AdvanceClock(86400000LL * 31);  // manual clock: 1 February 2000 (before any timer runs)
    Open();
    Date().SetDate("");
    Date().SetFocus();
    dlg_->notices.clear();
    t::PressKey(vk::F12);
    EXPECT_EQ(Date().GetDateNumber(), TodayOnClock());
    EXPECT_EQ(Date().GetDateNumber(), 20000201);
    EXPECT_EQ(dlg_->notices, (std::vector<std::string>{"768:2205", "1344:2205"}));
    t::PressKey(vk::F12);
    EXPECT_EQ(Date().GetDateNumber(), 0);
}

TEST_F(SelfDrawnTest, ReadOnlyDateIsGreyAndRefuses) {
    Open();
    Date().SetDate("20240105");
    Date().SetReadOnly(true);
    ASSERT_NE(Date().CalendarButton(), nullptr);
    EXPECT_FALSE(Date().CalendarButton()->IsEnabled());
    EXPECT_EQ(WindowPixel(Date(), {2, 2}), Rgb(192, 192, 192));
    Date().SetFocus();
    t::TypeText("9");
    t::PressKey(vk::F12);
    EXPECT_EQ(Date().GetDate(), "20240105");
    Date().SetReadOnly(false);
    EXPECT_TRUE(Date().CalendarButton()->IsEnabled());
    EXPECT_EQ(WindowPixel(Date(), {2, 2}), Rgb(255, 255, 255));
}

TEST_F(SelfDrawnTest, MaskFieldsAreBounded) {
    Open();
    ACheckedMaskEdit m(dlg_.get(), 3002);
    for (int i = 0; i < AMaskEdit::kMaxFields; ++i) {
        EXPECT_TRUE(m.AddField("1", 1, "#"));
    }
    EXPECT_FALSE(m.AddField("1", 1, "#"));  // an eleventh field
    m.ClearMask();
    EXPECT_TRUE(m.AddLiteral(std::string(95, '-'), 95));
    EXPECT_FALSE(m.AddField("123456", 6, "#"));  // past 100 characters
    EXPECT_TRUE(m.AddField("12345", 5, "#"));
    char small[4];
    m.ClearMask();
    m.AddField("12", 2, "#");
    m.AddField("345", 3, "#");
    EXPECT_EQ(m.GetValue(small, sizeof small), 2);  // stops before a field that does not fit
    EXPECT_STREQ(small, "12");
}

TEST_F(SelfDrawnTest, CalendarChoosesTheDateAndKeepsItsSize) {
    Open();
    ASSERT_TRUE(WriteCommonGuiSysSetting("Calendar", "XSize", "300"));
    ASSERT_TRUE(WriteCommonGuiSysSetting("Calendar", "YSize", "220"));
    Date().SetDate("20240105");
    dlg_->notices.clear();
    int width = 0;
    int left = 0;
    std::string selected;
    ScopedModalScript script;
    script->OnDialog([&](Dialog& d) {
        width = d.WindowRect().Width();
        left = d.WindowRect().left;
        auto* cal = dynamic_cast<MonthCalendar*>(d.Child(ACalendarDlg::kCalendarId));
        ASSERT_NE(cal, nullptr);
        int y = 0, m = 0, day = 0;
        cal->GetSelection(y, m, day);
        selected = std::to_string(y * 10000 + m * 100 + day);
        // The arrow keys browse the calendar; browsing chooses nothing.
        t::PressKey(vk::Right);
        cal->GetSelection(y, m, day);
        EXPECT_EQ(y * 10000 + m * 100 + day, 20240106);
        EXPECT_TRUE(d.IsWindow());
        Rect r = d.WindowRect();
        d.Move(Rect{r.left, r.top, r.left + 320, r.top + 230});
        t::ChooseCalendarDay(*cal, 2024, 2, 29);
    });
    Date().SetFocus();
    t::PressKey(vk::F4);
    EXPECT_EQ(width, 300);
    EXPECT_EQ(selected, "20240105");
    Rect button = Date().CalendarButton()->WindowRect();
    Point b = dlg_->ClientToScreen({button.right, button.top});
    EXPECT_EQ(left, std::min(b.x, WorkAreaRect().right - 300));
    EXPECT_EQ(Date().GetDate(), "20240229");
    EXPECT_EQ(dlg_->notices, (std::vector<std::string>{"768:2205", "1344:2205", "1135:2205"}));
    std::string x;
    std::string y;
    ReadCommonGuiSysSetting("Calendar", "XSize", "0", x, 20, 0, 0);
    ReadCommonGuiSysSetting("Calendar", "YSize", "0", y, 20, 0, 0);
    EXPECT_EQ(x, "320");
    EXPECT_EQ(y, "230");
    EXPECT_TRUE(Date().HasFocus());
}

TEST_F(SelfDrawnTest, CalendarSizeIsHeldToTheWorkArea) {
    Open();
    ASSERT_TRUE(WriteCommonGuiSysSetting("Calendar", "XSize", "99999"));
    ASSERT_TRUE(WriteCommonGuiSysSetting("Calendar", "YSize", "99999"));
    Rect seen;
    ScopedModalScript script;
    script->OnDialog([&](Dialog& d) {
        seen = d.WindowRect();
        d.EndDialog(cmd::Cancel);
    });
    Date().CalendarButton()->Open();
    EXPECT_LE(seen.Width(), WorkAreaRect().Width());
    EXPECT_LE(seen.Height(), WorkAreaRect().Height());
    EXPECT_GE(seen.left, WorkAreaRect().left);
}

TEST_F(SelfDrawnTest, CalendarButtonSitsOnTheReadingSide) {
    for (bool rtl : {false, true}) {
        if (rtl)
            UseRightToLeft();
        Open();
        Rect f = Date().WindowRect();
        Rect b = Date().CalendarButton()->WindowRect();
        EXPECT_EQ(b.Width(), ADateEdit::kButtonWidth);
        if (rtl) {
            EXPECT_EQ(b.right, f.left);
        } else {
            EXPECT_EQ(b.left, f.right);
        }
        // The field moved (as a mirroring form moves it): the button follows.
        Date().Move(Rect{f.left + 10, f.top, f.right + 10, f.bottom});
        Date().ReloadButtonBitmaps(rtl);
        b = Date().CalendarButton()->WindowRect();
        EXPECT_EQ(rtl ? b.right : b.left, rtl ? f.left + 10 : f.right + 10);
        dlg_->Destroy();
    }
}

// Mirrored, the field and its calendar button take the mirror image of the place they
// take left to right: the button at the field's left end, nothing of it beside the field
// (where the control next to it stands).
TEST_F(SelfDrawnTest, MirroredTheCalendarButtonStaysInTheFieldsPlace) {
    Rect ltr;
    for (bool rtl : {false, true}) {
        if (rtl)
            UseRightToLeft();
        Open();
        ASSERT_NE(Date().CalendarButton(), nullptr);
        const Rect fr = Date().WindowRect();
        const Rect br = Date().CalendarButton()->WindowRect();
        const int width = dlg_->ClientRect().Width();
        if (!rtl) {
            ltr = Rect{fr.left, fr.top, br.right, fr.bottom};
        } else {
            EXPECT_EQ(br.left, width - ltr.right) << "the button's left edge";
            EXPECT_EQ(br.right, fr.left) << "the button beside the field's left end";
            EXPECT_EQ(fr.right, width - ltr.left) << "the field's right edge";
        }
        EXPECT_EQ(fr.Width() + br.Width(), ltr.Width()) << (rtl ? "rtl" : "ltr");
        dlg_->Destroy();
    }
}

TEST_F(SelfDrawnTest, CalendarOpensOnTheReadingSideOfItsButton) {
    UseRightToLeft();
    Open();
    Rect seen;
    ScopedModalScript script;
    script->OnDialog([&](Dialog& d) {
        seen = d.WindowRect();
        d.EndDialog(cmd::Cancel);
    });
    Date().CalendarButton()->Open();
    Rect button = Date().CalendarButton()->WindowRect();
    Point b = dlg_->ClientToScreen({button.left, button.top});
    if (b.x - seen.Width() >= WorkAreaRect().left) {
        EXPECT_EQ(seen.right, b.x);
    } else {
        EXPECT_EQ(seen.left, WorkAreaRect().left);
    }
    EXPECT_EQ(seen.top, b.y);
}

TEST_F(SelfDrawnTest, AMirroredFormReloadsTheCalendarButton) {
    AddWindowText("SelfDrawnForm.Static.Due", "Due:");
    AddWindowText("SelfDrawnForm.Static.Title", "Title:");
    Window main;
    ASSERT_TRUE(main.Create("generic", "", style::Popup, Rect{0, 0, 500, 200}, nullptr, 0));
    SetMainWindow(&main);
    UseRightToLeft();
    SelfDrawnForm f;
    ASSERT_TRUE(f.CreateView(main, 1, Rect{0, 0, 500, 200}));
    main.Show();
    ASSERT_TRUE(f.MirrorForm('R'));
    auto* date = dynamic_cast<ADateEdit*>(f.GetControl(kDate, BDLG_DATE_EDIT));
    ASSERT_NE(date, nullptr);
    ASSERT_NE(date->CalendarButton(), nullptr);
    EXPECT_EQ(date->CalendarButton()->WindowRect().right, date->WindowRect().left);
    EXPECT_NE(dynamic_cast<AUnicodeEdit*>(f.GetControl(kUnicode, BDLG_UNICODE_EDIT)), nullptr);
    const char* dir = std::getenv("VORLA_FORMS_SNAPSHOTS");
    std::filesystem::path out = dir != nullptr ? std::filesystem::path(dir) : dir_.path();
    date->SetDate("20240105");
    dynamic_cast<AUnicodeEdit*>(f.GetControl(kUnicode, 0))->SetTextUcs4(U"\u05E1\u05E4\u05E8 Book 12");
    EXPECT_TRUE(SaveWindowImage(main, (out / "selfdrawn-form-rtl.png").string()));
    f.Destroy();
    SetMainWindow(nullptr);
}

TEST_F(SelfDrawnTest, CodePageBytesFollowTheInputLanguage) {
    Open();
    Uni().SetFocus();
    ActivateKeyboardLayout(0x0804);    // Chinese (PRC): code page 936
    Uni().Send(msg::ImeChar, 0xB0A1);  // GBK for U+554A
    EXPECT_EQ(Uni().TextUcs4(), U"\u554A");
    ActivateKeyboardLayout(0x0411);    // Japanese: code page 932
    Uni().Send(msg::ImeChar, 0x82A0);  // Shift-JIS for hiragana a
    EXPECT_EQ(Uni().TextUcs4(), U"\u554A\u3042");
    // Lead bytes alone wait; the buffer never holds more than five bytes.
    for (int i = 0; i < 7; ++i) Uni().Send(msg::ImeChar, 0x0081);
    EXPECT_LE(Uni().GetTextLength(), 6);
}

// --- Font edit ---------------------------------------------------------------------------------------

TEST_F(SelfDrawnTest, FontEditTakesHexadecimalCodes) {
    struct Case {
        const char* typed;
        std::u32string text;
        const char* message;
    } cases[] = {
        {"00E9", U"\u00E9", nullptr},
        {"+10330", U"\U00010330", nullptr},  // sent as its surrogate pair
        {"001F", U"", "The code 001F is not a character that can be typed."},
        {"DC00", U"", "The code DC00 is not a character that can be typed."},
        {"G", U"", "G is not a hexadecimal character code."},
    };
    Open();
    for (const auto& c : cases) {
        FontEdit().SetText("");
        FontEdit().SetFocus();
        if (!FontEdit().HexMode())
            t::PressKey(vk::F11);
        ScopedModalScript script;
        if (c.message != nullptr)
            script->AnswerMessageBox(cmd::Ok);
        t::TypeText(c.typed);
        char32_t codes[16] = {};
        GetWindowTextUcs4(FontEdit(), codes);
        EXPECT_EQ(std::u32string(codes), c.text) << c.typed;
        if (c.message != nullptr) {
            ASSERT_EQ(script->MessageBoxes().size(), 1u) << c.typed;
            EXPECT_EQ(script->MessageBoxes()[0].text, c.message);
        }
        EXPECT_EQ(FontEdit().HexMode(), c.typed[0] != 'G') << c.typed;
    }
}

TEST_F(SelfDrawnTest, FontEditPastesCleanedTextAndKeepsItOnTheClipboard) {
    struct Case {
        const char* clipboard;
        const char* pasted;
    } cases[] = {
        {"one\r\ntwo\xEF\xBC\xA1", "one twoA"},  // line break and a full-width letter
        {"plain", "plain"},                         // nothing to clean: the clipboard stays
    };
    Open();
    for (const auto& c : cases) {
        FontEdit().SetText("");
        SetClipboardText(c.clipboard);
        FontEdit().SetFocus();
        t::PressKey('V', mod::Control);
        EXPECT_EQ(FontEdit().Text(), c.pasted) << c.clipboard;
        EXPECT_EQ(GetClipboardText().value_or(""), c.pasted) << c.clipboard;
    }
}

TEST_F(SelfDrawnTest, FontEditSwitchesToTheSpecialFont) {
    Open();
    FontEdit().SetFocus();
    t::TypeText("ab");
    EXPECT_FALSE(FontEdit().OwnFont().has_value());
    t::TypeText("\xD7\x90");  // Hebrew alef has a SpecialFont entry
    ASSERT_TRUE(FontEdit().OwnFont().has_value());
    EXPECT_EQ(FontEdit().OwnFont()->face, "Liberation Serif");
    t::PressKey(vk::Back);
    EXPECT_FALSE(FontEdit().OwnFont().has_value());
    t::TypeText("\xD7\x90");
    t::PressKey(vk::Left);
    t::PressKey(vk::Delete);  // Delete keeps the font until the next character
    EXPECT_TRUE(FontEdit().OwnFont().has_value());
    t::TypeText("c");
    EXPECT_FALSE(FontEdit().OwnFont().has_value());
}

TEST_F(SelfDrawnTest, FontEditFreeFunctions) {
    Open();
    char text[] = "abcdefghijkl";
    SetWindowTextAnsiLimited(FontEdit(), text);
    EXPECT_EQ(FontEdit().Text(), "abcdefghij");
    EXPECT_STREQ(text, "abcdefghij");
    const char32_t codes[] = {0x10330, U'x', 0};
    SetWindowTextUcs4(FontEdit(), codes);
    char32_t back[8] = {};
    EXPECT_EQ(GetWindowTextUcs4(FontEdit(), back), 2);
    EXPECT_EQ(back[0], 0x10330u);
    char ansi[3];
    EXPECT_EQ(GetWindowTextAnsi(FontEdit(), ansi, sizeof ansi), 0);  // a 4-byte character does not fit
}

// --- Look ---------------------------------------------------------------------------------------------

// A form's template may make a date edit's window as a plain edit: what shows, on screen
// and in a picture of the window, is the date the control holds.
class PlainEditDateDialog : public ABaseDialog {
  public:
    PlainEditDateDialog() : ABaseDialog(nullptr, "PlainEditDateDialog", Template()) {
        SetPlacementMode(0);
        AddDateEdit(kDate);
    }
    static int Template() {
        static const bool done = [] {
            Templates().AddSource("plain edit date test", R"(
dialog 9403 PlainEditDateDialog 0 0 120 30 caption "Date" font "Tahoma" 8
  edit 2205 "" 7 7 90 12 tabstop
end
)");
            return true;
        }();
        (void)done;
        return 9403;
    }
};

TEST_F(SelfDrawnTest, ADateEditOnATemplateEditShowsItsDate) {
    PlainEditDateDialog dialog;
    ASSERT_TRUE(dialog.CreateModeless());
    auto* date = dynamic_cast<ADateEdit*>(dialog.GetControl(kDate, 0));
    ASSERT_NE(date, nullptr);
    date->SetDate("20241231");
    ASSERT_EQ(date->ShownText(), "31/12/2024");
    const std::string path = (dir_.path() / "plain-edit-date.png").string();
    ASSERT_TRUE(SaveWindowImage(dialog, path));
    // Dark text pixels inside the edit, left of its calendar button.
    const Rect r = date->WindowRect();
    int dark = 0;
    for (int x = r.left + 2; x < r.right - ADateEdit::kButtonWidth - 2; ++x)
        for (int y = r.top + 2; y < r.bottom - 2; ++y)
            if (const std::uint32_t c = WindowPixel(dialog, {x, y}); (c & 0xFF) < 100 && ((c >> 8) & 0xFF) < 100)
                ++dark;
    EXPECT_GT(dark, 20);
    dialog.Destroy();
}

TEST_F(SelfDrawnTest, SnapshotInBothDirectionsWithTheCalendarOpen) {
    for (auto [id, text] : std::initializer_list<std::pair<const char*, const char*>>{
             {"SelfDrawnDialog.Title", "Self-drawn edits"},
             {"SelfDrawnDialog.Static.Amount", "Amount:"},
             {"SelfDrawnDialog.Static.Title", "Title:"},
             {"SelfDrawnDialog.Static.Code", "Code:"},
             {"SelfDrawnDialog.Static.Barcode", "Barcode:"},
             {"SelfDrawnDialog.Static.Due", "Due:"},
             {"SelfDrawnDialog.Static.Note", "Note:"},
             {"SelfDrawnDialog.Btn.OK", "OK"},
             {"SelfDrawnDialog.Btn.Cancel", "Cancel"},
         }) {
        AddWindowText(id, text);
    }
    const char* dir = std::getenv("VORLA_FORMS_SNAPSHOTS");
    std::filesystem::path out = dir != nullptr ? std::filesystem::path(dir) : dir_.path();
    for (bool rtl : {false, true}) {
        if (rtl)
            UseRightToLeft();
        Open();
        Float().FormatValue(1234.5);
        Uni().SetTextUcs4(U"Title \u05E1\u05E4\u05E8 123 \u0643\u062A\u0627\u0628");
        Get<AUnicodeEdit>(kShortUnicode).SetTextUcs4(U"\u0540\u0561\u0575");
        Get<AReturnUnicodeEdit>(kReturnUnicode).SetText("4711");
        Date().SetDate("20241231");
        FontEdit().SetText("Note \xD7\x90");
        Float().SetFocus();
        const std::string name = rtl ? "selfdrawn-rtl" : "selfdrawn-ltr";
        EXPECT_TRUE(SaveWindowImage(*dlg_, (out / (name + ".png")).string()));
        ScopedModalScript script;
        script->OnDialog([&](Dialog& d) {
            EXPECT_TRUE(SaveWindowImage(d, (out / (name + "-calendar.png")).string()));
            d.EndDialog(cmd::Cancel);
        });
        Date().CalendarButton()->Open();
        dlg_->Destroy();
    }
}

}  // namespace
