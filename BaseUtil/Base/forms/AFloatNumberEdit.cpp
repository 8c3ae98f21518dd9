// The decimal number edit.
#include "forms/AFloatNumberEdit.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "forms/fields/TextConversions.h"
#include "platform/win/Application.h"
#include "platform/win/Clipboard.h"
#include "platform/win/Keyboard.h"
#include "platform/win/Keys.h"

using namespace vorla::win;

namespace {
// Edits a decimal number held as two digit strings, integer_ and fraction_, with a separate caret
// index for each and inInteger_ telling which one is active. Keys and pasted text pass through
// TypeChar or the deleting branches of OnKeyDown, which alter the strings; Changed then updates
// the window text, repaints and notifies. Values set by code go through ShowValue instead, which
// does not notify. DrawAll, CaretX and the mouse handler work from the same shown text and left
// margin, so text, caret and clicks agree. The fraction is kept exactly decimals_ digits long, and
// the editing code depends on that.
constexpr Color kNormalBack = Rgb(255, 255, 255);
constexpr Color kReadOnlyBack = Rgb(192, 192, 192);
// Shared by drawing, the caret and the mouse hit test; a change in only one of them would put the
// caret beside the wrong digit.
constexpr int kTextLeft = 5;
void Beep() {
    MessageBeep(0);
}
}  // namespace

AFloatNumberEdit::AFloatNumberEdit(Window* owner, int controlId, int integerWidth, int decimals)
    : SelfDrawnControl(owner, controlId), integerWidth_(integerWidth), decimals_(decimals), border_(true) {
    // This must come before Clear, which sizes the fraction from decimals_. The font is not set
    // here but in SetupControl.
    ApplyDefaults();
    Clear();
}

AFloatNumberEdit::AFloatNumberEdit(Window* owner, int controlId, int integerWidth, int decimals, int x, int y,
                                   int width, int height, bool border)
    : SelfDrawnControl(owner, controlId, x, y, width, height),
      integerWidth_(integerWidth),
      decimals_(decimals),
      border_(border) {
    ApplyDefaults();
    Clear();
    SetFont(SelfDrawnFont("WindowControls", kMaxFontHeight), false);
}

AFloatNumberEdit::~AFloatNumberEdit() = default;

const MessageMap& AFloatNumberEdit::ClassMessageMap() {
    // Messages not listed here are passed on to the base class's map.
    static const MessageMap map{&SelfDrawnControl::ClassMessageMap(),
                                {
                                    MapMessage(msg::Char, &AFloatNumberEdit::OnChar),
                                    MapMessage(msg::KeyDown, &AFloatNumberEdit::OnKeyDown),
                                    MapMessage(msg::SetFocus, &AFloatNumberEdit::OnSetFocus),
                                    MapMessage(msg::KillFocus, &AFloatNumberEdit::OnKillFocus),
                                    MapMessage(msg::LButtonDown, &AFloatNumberEdit::OnLButtonDown),
                                    MapMessage(msg::LButtonDblClk, &AFloatNumberEdit::OnLButtonDblClk),
                                    MapMessage(msg::Enable, &AFloatNumberEdit::OnEnable),
                                }};
    return map;
}

// Brings the widths into range: 0 decimals become 2, 20 become 15. At least one decimal is
// guaranteed, so a caret at the start of the fraction always has a digit under it.
void AFloatNumberEdit::ApplyDefaults() {
    if (integerWidth_ <= 0) {
        integerWidth_ = 1;
    }
    if (decimals_ <= 0) {
        decimals_ = 2;
    }
    if (decimals_ > kMaxDecimals) {
        decimals_ = kMaxDecimals;
    }
}

void AFloatNumberEdit::SetupControl(Window& owner) {
    ApplyDefaults();
    // A value set before this call is replaced by zero, so values have to be set after the control
    // is attached.
    Clear();
    SetFont(SelfDrawnFont("WindowControls", kMaxFontHeight), false);
    SelfDrawnControl::SetupControl(owner);
}

// Resets the state only, without touching the window, so the constructors can use it. With 2
// decimals the shown text becomes "0.00".
void AFloatNumberEdit::Clear() {
    integer_ = "0";
    fraction_.assign(static_cast<size_t>(decimals_), '0');
    integerCaret_ = 0;
    fractionCaret_ = 0;
    inInteger_ = true;
    allSelected_ = false;
    caretShown_ = false;
}

void AFloatNumberEdit::ClearAndRedraw() {
    Clear();
    ShowValue();
}

void AFloatNumberEdit::ShowValue() {
    // The window text says the same, for code that reads the control's text.
    if (IsWindow()) {
        SetText(ShownText());
    }
    // No change notification is sent, so code that sets a value does not trigger the handler for
    // user input.
    Redraw();
}

void AFloatNumberEdit::FormatValue(double value) {
    if (!std::isfinite(value)) {
        ClearAndRedraw();
        return;
    }
    // Large enough for any finite double: a sign, 309 integer digits, the point, 15 decimals and
    // the terminator make 327 characters.
    char text[400];
    // The rounding to the shown decimals happens here; with 2 decimals, 12.346 gives "12.35". A
    // minus sign stays at the front of integer_.
    std::snprintf(text, sizeof text, "%.*f", decimals_, value);
    std::string s(text);
    auto dot = s.find('.');
    if (dot == std::string::npos) {
        integer_ = s;
        fraction_.assign(static_cast<size_t>(decimals_), '0');
    } else {
        integer_ = s.substr(0, dot);
        fraction_ = s.substr(dot + 1);
        fraction_.resize(static_cast<size_t>(decimals_), '0');
    }
    if (integer_.empty()) {
        integer_ = "0";
    }
    // The new integer part may be shorter than the old one, and the caret must not stand behind
    // its end. The fraction caret needs no such limit, as the fraction's length does not change.
    integerCaret_ = std::min(integerCaret_, static_cast<int>(integer_.size()));
    ShowValue();
}

double AFloatNumberEdit::GetValue(double& value) const {
    std::string s = integer_ + "." + fraction_;
    // The result is a binary fraction and can differ slightly from the shown digits; GetMoney
    // reads the digits themselves.
    value = std::strtod(s.c_str(), nullptr);
    return value;
}

std::optional<vorla::Money> AFloatNumberEdit::GetMoney() const {
    return vorla::Money::ParseRounded(integer_ + "." + (fraction_.empty() ? std::string("0") : fraction_));
}

void AFloatNumberEdit::SetMoney(vorla::Money value) {
    std::int64_t hundredths = value.Hundredths();
    // Only one decimal is possible here, since ApplyDefaults rules out zero.
    if (decimals_ < 2) {
        // Tenths, the half away from zero.
        const std::int64_t magnitude = hundredths < 0 ? -hundredths : hundredths;
        // Adding 5 and cutting off the last digit rounds the half up: 125 gives 130 / 10 * 10 =
        // 130, 124 gives 120. Working on the magnitude makes -125 become -130 in the same way.
        const std::int64_t tenths = (magnitude + 5) / 10 * 10;
        hundredths = hundredths < 0 ? -tenths : tenths;
    }
    const std::string text = vorla::Money::FromHundredths(hundredths).Format();
    const auto dot = text.find('.');
    integer_ = text.substr(0, dot);
    fraction_ = dot == std::string::npos ? std::string() : text.substr(dot + 1);
    // Fits the digits to the edit: "30" becomes "3" with one decimal and "3000" with four. Nothing
    // but a zero is cut off, because the tenths were rounded above.
    fraction_.resize(static_cast<size_t>(decimals_), '0');
    if (integer_.empty()) {
        integer_ = "0";
    }
    integerCaret_ = std::min(integerCaret_, static_cast<int>(integer_.size()));
    ShowValue();
}

double AFloatNumberEdit::GetValue() const {
    double v = 0;
    return GetValue(v);
}

// Sets more than the colour: readOnly_ is also what typing, pasting and deleting check.
void AFloatNumberEdit::SetBoolColour(bool readOnly) {
    readOnly_ = readOnly;
    RequestFullPaint();
    Redraw();
}

LResult AFloatNumberEdit::OnEnable(WParam enabled, LParam) {
    // Disabling makes the field grey and read-only; enabling makes it editable again, whatever was
    // set before.
    SetBoolColour(enabled == 0);
    return 0;
}

Rect AFloatNumberEdit::TextRect() const {
    Rect c = ClientRect();
    // Inside the frame: the text's background does not paint over it.
    const int inset = border_ ? 1 : 0;
    return Rect{kTextLeft, inset, c.right - kTextLeft, c.bottom - inset};
}

int AFloatNumberEdit::TextWidth(const std::string& text) const {
    // Getting a context is not a const operation, though measuring changes nothing in the value.
    auto dc = const_cast<AFloatNumberEdit*>(this)->GetClientContext();
    if (!dc) {
        return 0;
    }
    // This has to be the font DrawAll uses, or the caret and clicks would miss the drawn digits.
    dc->SelectFont(GetFont());
    return dc->MeasureText(text).cx;
}

int AFloatNumberEdit::CaretX() const {
    // Measures all the text left of the caret in one piece. In "12.50" with the caret after the
    // first decimal, that is "12.5".
    std::string prefix = inInteger_
                             ? integer_.substr(0, static_cast<size_t>(integerCaret_))
                             : integer_ + "." + fraction_.substr(0, static_cast<size_t>(fractionCaret_));
    return kTextLeft + 1 + TextWidth(prefix);
}

void AFloatNumberEdit::DrawAll(DrawContext& dc) {
    Rect c = ClientRect();
    Color back = readOnly_ ? kReadOnlyBack : kNormalBack;
    dc.FillRect(c, back);
    dc.SelectFont(GetFont());
    dc.SetTextColor(SystemColor(syscolor::WindowText));
    dc.SetBackColor(back);
    unsigned flags = dt::SingleLine | dt::NoPrefix | dt::Left;
    // A line taller than the control is drawn from the top; centring it would cut off both edges.
    // The highlight band and the caret choose their top by the same test.
    if (dc.LineHeight() < c.Height()) {
        flags |= dt::VCenter;
    }
    if (allSelected_) {
        // The selected value in the highlight colours, as an edit shows its selection.
        const Color highlight = SystemColor(syscolor::Highlight);
        const int h = dc.LineHeight();
        const int top = h < c.Height() ? (c.Height() - h) / 2 : 0;
        dc.FillRect(Rect{kTextLeft, top, kTextLeft + dc.MeasureText(ShownText()).cx, top + h}, highlight);
        dc.SetTextColor(SystemColor(syscolor::HighlightText));
        dc.SetBackColor(highlight);
    }
    dc.DrawText(ShownText(), TextRect(), flags);
    if (border_) {
        dc.FrameRect(c, SystemColor(syscolor::WindowText));
    }
    // The background fill has wiped the caret away, so a visible one is drawn again last.
    if (caretShown_) {
        DrawCaret(dc, true);
    }
}

void AFloatNumberEdit::DrawCaret(DrawContext& dc, bool on) {
    // The caret is removed by painting the whole control anew. caretShown_ must be false by then,
    // or DrawAll would draw the caret again.
    if (!on) {
        DrawAll(dc);
        return;
    }
    Rect c = ClientRect();
    dc.SelectFont(GetFont());
    int h = dc.LineHeight();
    int top = h < c.Height() ? (c.Height() - h) / 2 : 0;
    int x = CaretX();
    Pen pen;
    pen.color = SystemColor(syscolor::WindowText);
    Pen old = dc.SelectPen(pen);
    dc.Line({x, top + 1}, {x, top + h - 1});
    // The small triangle at the caret's foot, pointing right.
    dc.Line({x, top + h - 4}, {x + 3, top + h - 1});
    dc.Line({x + 1, top + h - 3}, {x + 1, top + h - 1});
    dc.SelectPen(old);
}

void AFloatNumberEdit::Redraw() {
    if (!IsWindow()) {
        return;
    }
    RepaintAll();
    // The input method is told where the caret is after each repaint, so its composition follows
    // the typing position.
    if (caretRunning_) {
        SetInputMethodCaretRect(*this, Rect{CaretX(), 0, CaretX() + 1, ClientRect().bottom});
    }
}

// Called after each edit by the user. The window text is set before the notification, so a handler
// that reads it gets the new value.
void AFloatNumberEdit::Changed() {
    // The window text follows what is typed, as it follows a value set by code.
    SetText(ShownText());
    Redraw();
    NotifyChange();
}

// The point has a caret place on each side: the end of the integer part and the start of the
// fraction. Crossing it is a step of its own. False is returned only at the very start, which ends
// the loop for Home.
bool AFloatNumberEdit::MoveLeft() {
    if (inInteger_) {
        if (integerCaret_ == 0) {
            return false;
        }
        --integerCaret_;
        return true;
    }
    if (fractionCaret_ == 0) {
        inInteger_ = true;
        integerCaret_ = static_cast<int>(integer_.size());
        return true;
    }
    --fractionCaret_;
    return true;
}

bool AFloatNumberEdit::MoveRight() {
    if (inInteger_) {
        if (integerCaret_ >= static_cast<int>(integer_.size())) {
            inInteger_ = false;
            fractionCaret_ = 0;
            return true;
        }
        ++integerCaret_;
        return true;
    }
    // The caret may stand behind the last decimal, where no further digit can be typed. False here
    // ends the loop for End.
    if (fractionCaret_ >= decimals_) {
        return false;
    }
    ++fractionCaret_;
    return true;
}

// Later digits move up and a zero fills the end, keeping the length: removing position 0 from
// "125" gives "250".
void AFloatNumberEdit::RemoveFractionDigit(int at) {
    fraction_.erase(static_cast<size_t>(at), 1);
    fraction_.push_back('0');
}

void AFloatNumberEdit::ReplaceSelection() {
    allSelected_ = false;
    integer_ = "0";
    fraction_.assign(static_cast<size_t>(decimals_), '0');
    inInteger_ = true;
    // The caret stands before the "0", so the first digit typed overwrites it: 7 gives "7", not
    // "07". The caller has to call Changed.
    integerCaret_ = 0;
    fractionCaret_ = 0;
}

// Neither repaints nor notifies, which lets Paste try a whole text and report it once. A refused
// character leaves the value and the caret as they were.
bool AFloatNumberEdit::TypeChar(char16_t ch) {
    if (ch == u'.') {
        if (!inInteger_) {
            return false;
        }
        // The point ends the integer part at the caret and drops the digits behind it: "1234" with
        // the caret after the 2 becomes "12". The fraction keeps its digits.
        integer_.resize(static_cast<size_t>(integerCaret_));
        if (integer_.empty()) {
            integer_ = "0";
        }
        inInteger_ = false;
        fractionCaret_ = 0;
        return true;
    }
    if (ch < u'0' || ch > u'9') {
        return false;
    }
    const char digit = static_cast<char>(ch);
    // A digit typed when the integer part is full goes on into the fraction: with width 3, typing
    // 1, 2, 3, 4 into an empty field gives "123.40".
    if (inInteger_ && integerCaret_ >= integerWidth_) {
        inInteger_ = false;
        fractionCaret_ = 0;
    }
    if (inInteger_) {
        // Digits overwrite what is under the caret, and the integer part grows only at its end.
        if (integerCaret_ < static_cast<int>(integer_.size())) {
            integer_[static_cast<size_t>(integerCaret_)] = digit;
        } else {
            integer_.push_back(digit);
        }
        ++integerCaret_;
        return true;
    }
    if (fractionCaret_ >= decimals_) {
        return false;
    }
    fraction_[static_cast<size_t>(fractionCaret_)] = digit;
    ++fractionCaret_;
    return true;
}

void AFloatNumberEdit::Paste() {
    if (readOnly_) {
        return;
    }
    const auto clip = GetClipboardText();
    if (!clip) {
        return;
    }
    const auto first = clip->find_first_not_of(" \t\r\n");
    if (first == std::string::npos) {
        return;
    }
    // Blanks and line ends around the figure, as copied cells often have, do not count; one inside
    // it is refused by TypeChar.
    const std::string text = clip->substr(first, clip->find_last_not_of(" \t\r\n") - first + 1);
    // The text goes in as if typed, whole or not at all: a figure that does not fit (too
    // many whole digits or decimals, anything but digits and a point) changes nothing.
    const std::string integer = integer_, fraction = fraction_;
    const int integerCaret = integerCaret_, fractionCaret = fractionCaret_;
    const bool inInteger = inInteger_, allSelected = allSelected_;
    if (allSelected_) {
        ReplaceSelection();
    }
    for (const char c : text) {
        if (!TypeChar(static_cast<unsigned char>(c))) {
            // The selection and both carets are put back too, since ReplaceSelection and the
            // characters already accepted have changed them.
            integer_ = integer;
            fraction_ = fraction;
            integerCaret_ = integerCaret;
            fractionCaret_ = fractionCaret;
            inInteger_ = inInteger;
            allSelected_ = allSelected;
            Beep();
            Redraw();
            return;
        }
    }
    // One notification for the whole text, not one for each character.
    Changed();
}

bool AFloatNumberEdit::OnCommand(int id, int code, WindowHandle control, LResult& result) {
    if (id == kEditPaste) {
        Paste();
        result = 0;
        return true;
    }
    return SelfDrawnControl::OnCommand(id, code, control, result);
}

bool AFloatNumberEdit::UpdateCommand(CommandState& state) {
    if (state.id == kEditPaste) {
        // Uses the same read-only rule as Paste, so the command is not offered where it would do
        // nothing.
        state.Enable(!readOnly_ && ClipboardHasText());
        state.handled = true;
        return true;
    }
    return SelfDrawnControl::UpdateCommand(state);
}

LResult AFloatNumberEdit::OnChar(WParam wp, LParam) {
    auto ch = static_cast<char16_t>(wp);
    FoldWideChar(ch);  // full-width digits from an input method count as digits
    // Comes before Ctrl+A, so a read-only field cannot be selected by key, just as a double click
    // does not select it.
    if (readOnly_) {
        return 0;
    }
    if (ch == 1) {  // Ctrl+A
        allSelected_ = true;
        Redraw();
        return 0;
    }
    if (ch == 22) {  // Ctrl+V
        Paste();
        return 0;
    }
    // Backspace also arrives as character 8 after OnKeyDown has done the deletion. Passing control
    // characters on keeps TypeChar from refusing them with a beep.
    if (ch < 32 || ch > 255) {
        return Default();
    }
    // A figure typed over the selected value replaces it; anything else leaves it.
    if (allSelected_ && (ch == u'.' || (ch >= u'0' && ch <= u'9'))) {
        ReplaceSelection();
    }
    if (!TypeChar(ch)) {
        Beep();
        Redraw();
        return 0;
    }
    Changed();
    return 0;
}

LResult AFloatNumberEdit::OnKeyDown(WParam key, LParam) {
    // The first switch settles the selection and pasting; the second moves the caret or deletes.
    // Keys that break out of the first go on to the second.
    switch (key) {
        case vk::Left:
        case vk::Right:
        case vk::Home:
        case vk::End:
            // A move of the caret gives up the selection.
            allSelected_ = false;
            break;
        case vk::Back:
        case vk::Delete:
            if (allSelected_ && !readOnly_) {
                ReplaceSelection();
                Changed();
                return 0;
            }
            break;
        case vk::Insert:
            // A negative state means that Shift is held down. Insert alone goes on to the default
            // handling.
            if (GetKeyState(vk::Shift) < 0) {
                Paste();
                return 0;
            }
            break;
        default:
            break;
    }
    switch (key) {
        case vk::Left:
            if (!MoveLeft()) {
                Beep();
            }
            Redraw();
            return 0;
        case vk::Right:
            if (!MoveRight()) {
                Beep();
            }
            Redraw();
            return 0;
        case vk::Home:
            while (MoveLeft()) {
            }
            Redraw();
            return 0;
        case vk::End:
            while (MoveRight()) {
            }
            Redraw();
            return 0;
        case vk::Back:
            // In a read-only field Backspace only moves the caret.
            if (readOnly_) {
                if (!MoveLeft()) {
                    Beep();
                }
                Redraw();
                return 0;
            }
            if (inInteger_) {
                if (integerCaret_ == 0) {
                    Beep();
                    return 0;
                }
                // Removes the digit before the caret: "123" with the caret after the 2 becomes
                // "13", with the caret after the 1.
                integer_.erase(static_cast<size_t>(integerCaret_ - 1), 1);
                --integerCaret_;
                if (integer_.empty()) {
                    integer_ = "0";
                }
            } else if (fractionCaret_ == 0) {
                // At the start of the fraction Backspace only steps over the point. The value is
                // unchanged, so there is no notification.
                inInteger_ = true;
                integerCaret_ = static_cast<int>(integer_.size());
                Redraw();
                return 0;
            } else {
                // The caret steps back first, so its new index is that of the digit to remove:
                // "25" with the caret after the 2 becomes "50".
                --fractionCaret_;
                RemoveFractionDigit(fractionCaret_);
            }
            Changed();
            return 0;
        case vk::Delete:
            if (readOnly_) {
                Beep();
                return 0;
            }
            if (inInteger_) {
                // At the end of the integer part Delete steps over the point and goes on to remove
                // the first decimal: "12.34" becomes "12.40".
                if (integerCaret_ >= static_cast<int>(integer_.size())) {
                    inInteger_ = false;
                    fractionCaret_ = 0;
                } else if (integer_ == "0") {
                    Beep();
                    return 0;
                } else {
                    integer_.erase(static_cast<size_t>(integerCaret_), 1);
                    if (integer_.empty()) {
                        integer_ = "0";
                    }
                    Changed();
                    return 0;
                }
            }
            // With only zeros from the caret on, a deletion would change nothing, so it is
            // refused. The repaint is still needed, as the caret may just have crossed the point.
            if (fractionCaret_ >= decimals_ ||
                fraction_.find_first_not_of('0', static_cast<size_t>(fractionCaret_)) == std::string::npos) {
                Beep();
                Redraw();
                return 0;
            }
            RemoveFractionDigit(fractionCaret_);
            Changed();
            return 0;
        default:
            return Default();
    }
}

LResult AFloatNumberEdit::OnSetFocus(WParam, LParam) {
    allSelected_ = false;
    // Typing begins at the first digit each time the field gets the focus; over "12.50", a 7 gives
    // "72.50".
    inInteger_ = true;
    integerCaret_ = 0;
    StartCaret();
    Redraw();
    return 0;
}

LResult AFloatNumberEdit::OnKillFocus(WParam, LParam) {
    if (allSelected_) {
        allSelected_ = false;
        Redraw();
    }
    StopCaret();
    // The empty rectangle withdraws the caret position given to the input method in Redraw.
    SetInputMethodCaretRect(*this, Rect{});
    return 0;
}

LResult AFloatNumberEdit::OnLButtonDown(WParam, LParam lp) {
    // The focus has to come first: OnSetFocus puts the caret at the start and would undo the
    // position found below.
    if (!HasFocus()) {
        SetFocus();
    }
    allSelected_ = false;
    // The coordinate is signed, so a low word of 0xFFFF means -1 and not 65535.
    const int x = static_cast<std::int16_t>(LowWord(static_cast<std::uintptr_t>(lp))) - kTextLeft;
    const std::string shown = ShownText();
    // A click right of the text finds no character and counts as its end.
    int under = static_cast<int>(shown.size());
    for (size_t k = 0; k < shown.size(); ++k) {
        if (TextWidth(shown.substr(0, k + 1)) > x) {
            under = static_cast<int>(k);
            break;
        }
    }
    const int intLen = static_cast<int>(integer_.size());
    // A click on the point puts the caret at the end of the integer part. In "12.50", character 3
    // gives fraction index 3 - 2 - 1 = 0, and the text's end at 5 gives 2, behind the last
    // decimal.
    if (under <= intLen) {
        inInteger_ = true;
        integerCaret_ = under;
    } else {
        inInteger_ = false;
        fractionCaret_ = std::min(under - intLen - 1, decimals_);
    }
    Redraw();
    return 0;
}

LResult AFloatNumberEdit::OnLButtonDblClk(WParam wp, LParam lp) {
    // A double click picks the whole value, as Ctrl+A does, so that what is typed next
    // replaces it (the number is the field's one word).
    OnLButtonDown(wp, lp);
    // The focus is checked again because the selection is given up in OnKillFocus; set without the
    // focus, it would stay visible.
    if (!readOnly_ && HasFocus()) {
        allSelected_ = true;
        Redraw();
    }
    return 0;
}
