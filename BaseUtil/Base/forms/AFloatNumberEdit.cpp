// The decimal number edit.
#include "forms/AFloatNumberEdit.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "forms/fields/TextConversions.h"
#include "platform/win/Application.h"
#include "platform/win/Keyboard.h"
#include "platform/win/Keys.h"

using namespace vorla::win;

namespace {
constexpr Color kNormalBack = Rgb(255, 255, 255);
constexpr Color kReadOnlyBack = Rgb(192, 192, 192);
constexpr int kTextLeft = 5;
void Beep() {
    MessageBeep(0);
}
}  // namespace

AFloatNumberEdit::AFloatNumberEdit(Window* owner, int controlId, int integerWidth, int decimals)
    : SelfDrawnControl(owner, controlId), integerWidth_(integerWidth), decimals_(decimals) {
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
    static const MessageMap map{&SelfDrawnControl::ClassMessageMap(),
                                {
                                    MapMessage(msg::Char, &AFloatNumberEdit::OnChar),
                                    MapMessage(msg::KeyDown, &AFloatNumberEdit::OnKeyDown),
                                    MapMessage(msg::SetFocus, &AFloatNumberEdit::OnSetFocus),
                                    MapMessage(msg::KillFocus, &AFloatNumberEdit::OnKillFocus),
                                    MapMessage(msg::LButtonDown, &AFloatNumberEdit::OnLButtonDown),
                                    MapMessage(msg::LButtonDblClk, &AFloatNumberEdit::OnLButtonDown),
                                    MapMessage(msg::Enable, &AFloatNumberEdit::OnEnable),
                                }};
    return map;
}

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
    Clear();
    SetFont(SelfDrawnFont("WindowControls", kMaxFontHeight), false);
    SelfDrawnControl::SetupControl(owner);
}

void AFloatNumberEdit::Clear() {
    integer_ = "0";
    fraction_.assign(static_cast<size_t>(decimals_), '0');
    integerCaret_ = 0;
    fractionCaret_ = 0;
    inInteger_ = true;
    caretShown_ = false;
}

void AFloatNumberEdit::ClearAndRedraw() {
    Clear();
    Redraw();
}

void AFloatNumberEdit::FormatValue(double value) {
    if (!std::isfinite(value)) {
        ClearAndRedraw();
        return;
    }
    char text[400];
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
    integerCaret_ = std::min(integerCaret_, static_cast<int>(integer_.size()));
    Redraw();
}

double AFloatNumberEdit::GetValue(double& value) const {
    std::string s = integer_ + "." + fraction_;
    value = std::strtod(s.c_str(), nullptr);
    return value;
}

std::optional<vorla::Money> AFloatNumberEdit::GetMoney() const {
    return vorla::Money::ParseRounded(integer_ + "." + (fraction_.empty() ? std::string("0") : fraction_));
}

void AFloatNumberEdit::SetMoney(vorla::Money value) {
    std::int64_t hundredths = value.Hundredths();
    if (decimals_ < 2) {
        // Tenths, the half away from zero.
        const std::int64_t magnitude = hundredths < 0 ? -hundredths : hundredths;
        const std::int64_t tenths = (magnitude + 5) / 10 * 10;
        hundredths = hundredths < 0 ? -tenths : tenths;
    }
    const std::string text = vorla::Money::FromHundredths(hundredths).Format();
    const auto dot = text.find('.');
    integer_ = text.substr(0, dot);
    fraction_ = text.substr(dot + 1);
    fraction_.resize(static_cast<size_t>(decimals_), '0');
    integerCaret_ = std::min(integerCaret_, static_cast<int>(integer_.size()));
    Redraw();
}

double AFloatNumberEdit::GetValue() const {
    double v = 0;
    return GetValue(v);
}

void AFloatNumberEdit::SetBoolColour(bool readOnly) {
    readOnly_ = readOnly;
    RequestFullPaint();
    Redraw();
}

LResult AFloatNumberEdit::OnEnable(WParam enabled, LParam) {
    SetBoolColour(enabled == 0);
    return 0;
}

Rect AFloatNumberEdit::TextRect() const {
    Rect c = ClientRect();
    return Rect{kTextLeft, 0, c.right - kTextLeft, c.bottom};
}

int AFloatNumberEdit::TextWidth(const std::string& text) const {
    auto dc = const_cast<AFloatNumberEdit*>(this)->GetClientContext();
    if (!dc) {
        return 0;
    }
    dc->SelectFont(GetFont());
    return dc->MeasureText(text).cx;
}

int AFloatNumberEdit::CaretX() const {
    std::string prefix = inInteger_
                             ? integer_.substr(0, static_cast<size_t>(integerCaret_))
                             : integer_ + "." + fraction_.substr(0, static_cast<size_t>(fractionCaret_));
    return kTextLeft + 1 + TextWidth(prefix);
}

void AFloatNumberEdit::DrawAll(DrawContext& dc) {
    Rect c = ClientRect();
    Color back = readOnly_ ? kReadOnlyBack : kNormalBack;
    dc.FillRect(c, back);
    if (border_) {
        dc.FrameRect(c, SystemColor(syscolor::WindowText));
    }
    dc.SelectFont(GetFont());
    dc.SetTextColor(SystemColor(syscolor::WindowText));
    dc.SetBackColor(back);
    unsigned flags = dt::SingleLine | dt::NoPrefix | dt::Left;
    if (dc.LineHeight() < c.Height()) {
        flags |= dt::VCenter;
    }
    dc.DrawText(ShownText(), TextRect(), flags);
    if (caretShown_) {
        DrawCaret(dc, true);
    }
}

void AFloatNumberEdit::DrawCaret(DrawContext& dc, bool on) {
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
    if (caretRunning_) {
        SetInputMethodCaretRect(*this, Rect{CaretX(), 0, CaretX() + 1, ClientRect().bottom});
    }
}

void AFloatNumberEdit::Changed() {
    Redraw();
    NotifyChange();
}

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
    if (fractionCaret_ >= decimals_) {
        return false;
    }
    ++fractionCaret_;
    return true;
}

void AFloatNumberEdit::RemoveFractionDigit(int at) {
    fraction_.erase(static_cast<size_t>(at), 1);
    fraction_.push_back('0');
}

LResult AFloatNumberEdit::OnChar(WParam wp, LParam) {
    auto ch = static_cast<char16_t>(wp);
    FoldWideChar(ch);  // full-width digits from an input method count as digits
    if (readOnly_) {
        return 0;
    }
    if (ch < 32 || ch > 255) {
        return Default();
    }
    if (ch == u'.') {
        if (!inInteger_) {
            Beep();
            return 0;
        }
        integer_.resize(static_cast<size_t>(integerCaret_));
        if (integer_.empty()) {
            integer_ = "0";
        }
        inInteger_ = false;
        fractionCaret_ = 0;
        Changed();
        return 0;
    }
    if (ch < u'0' || ch > u'9') {
        Beep();
        return 0;
    }
    const char digit = static_cast<char>(ch);
    if (inInteger_ && integerCaret_ >= integerWidth_) {
        inInteger_ = false;
        fractionCaret_ = 0;
    }
    if (inInteger_) {
        if (integerCaret_ < static_cast<int>(integer_.size())) {
            integer_[static_cast<size_t>(integerCaret_)] = digit;
        } else {
            integer_.push_back(digit);
        }
        ++integerCaret_;
    } else {
        if (fractionCaret_ >= decimals_) {
            Beep();
            Redraw();
            return 0;
        }
        fraction_[static_cast<size_t>(fractionCaret_)] = digit;
        ++fractionCaret_;
    }
    Changed();
    return 0;
}

LResult AFloatNumberEdit::OnKeyDown(WParam key, LParam) {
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
                integer_.erase(static_cast<size_t>(integerCaret_ - 1), 1);
                --integerCaret_;
                if (integer_.empty()) {
                    integer_ = "0";
                }
            } else if (fractionCaret_ == 0) {
                inInteger_ = true;
                integerCaret_ = static_cast<int>(integer_.size());
                Redraw();
                return 0;
            } else {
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
    inInteger_ = true;
    integerCaret_ = 0;
    StartCaret();
    Redraw();
    return 0;
}

LResult AFloatNumberEdit::OnKillFocus(WParam, LParam) {
    StopCaret();
    SetInputMethodCaretRect(*this, Rect{});
    return 0;
}

LResult AFloatNumberEdit::OnLButtonDown(WParam, LParam lp) {
    if (!HasFocus()) {
        SetFocus();
    }
    const int x = static_cast<std::int16_t>(LowWord(static_cast<std::uintptr_t>(lp))) - kTextLeft;
    const std::string shown = ShownText();
    int under = static_cast<int>(shown.size());
    for (size_t k = 0; k < shown.size(); ++k) {
        if (TextWidth(shown.substr(0, k + 1)) > x) {
            under = static_cast<int>(k);
            break;
        }
    }
    const int intLen = static_cast<int>(integer_.size());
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
