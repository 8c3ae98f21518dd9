// Masked edits, the date edit, its button and the calendar.
#include "forms/ADateEdit.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/ClientSettings.h"
#include "core/DateFormatter.h"
#include "core/LanguageList.h"
#include "forms/ABaseDialog.h"
#include "forms/ABaseFormView.h"
#include "forms/FontTable.h"
#include "forms/WindowPlacement.h"
#include "forms/fields/TextConversions.h"
#include "platform/win/Application.h"
#include "platform/win/FormsSupport.h"
#include "platform/win/Images.h"
#include "platform/win/Keyboard.h"
#include "platform/win/Keys.h"

using namespace vorla::win;

// Called before the calendar button's images are set, both when the button is made and when its
// images are reloaded.
void RegisterControlResources();

namespace {
constexpr Color kNormalBack = Rgb(255, 255, 255);
constexpr Color kReadOnlyBack = Rgb(192, 192, 192);
// Where the text starts. Drawing, CaretX and the click's hit test share it, so the three must keep
// using the same value.
constexpr int kTextLeft = 5;
void Beep() {
    MessageBeep(0);
}
// The characters of a pattern that stand for a typed position; the rest of a pattern is literal
// text. F is not among them: inside mask_ it marks a literal position.
bool IsMaskPlaceholder(char c) {
    return c == '#' || c == '@' || c == 'A' || c == 'U' || c == 'a';
}

}  // namespace

// --- AMaskEdit --------------------------------------------------------------------------------------

AMaskEdit::AMaskEdit(Window* parent, int controlId) : SelfDrawnControl(parent, controlId) {}
AMaskEdit::~AMaskEdit() = default;

// ADateEdit maps KeyDown and Enable again; its handlers call the ones here directly.
const MessageMap& AMaskEdit::ClassMessageMap() {
    static const MessageMap map{&SelfDrawnControl::ClassMessageMap(),
                                {
                                    MapMessage(msg::Char, &AMaskEdit::OnChar),
                                    MapMessage(msg::KeyDown, &AMaskEdit::OnKeyDown),
                                    MapMessage(msg::SetFocus, &AMaskEdit::OnSetFocus),
                                    MapMessage(msg::KillFocus, &AMaskEdit::OnKillFocus),
                                    MapMessage(msg::LButtonDown, &AMaskEdit::OnLButtonDown),
                                    MapMessage(msg::Enable, &AMaskEdit::OnEnable),
                                }};
    return map;
}

void AMaskEdit::SetReadOnly(bool on) {
    readOnly_ = on;
    RequestFullPaint();
    Redraw();
}

// Both arguments are field values without the literals. An override may also store a corrected
// value itself, which OnChar allows for.
bool AMaskEdit::Validate(const std::string&, const std::string&) {
    return true;
}

// mask_, start_ and text_ run in parallel, one entry for each position, and fields_ holds start
// and length pairs into them. They are cleared together so that no pair points past the text.
void AMaskEdit::ClearMask() {
    mask_.clear();
    start_.clear();
    text_.clear();
    fields_.clear();
    caret_ = 0;
    Redraw();
}

// Nothing is added when the field is refused. A value shorter than the field is filled up with
// spaces, a longer one is cut, and the last mask character repeats when there are too few: "12"
// with length 4 and mask "#" gives the mask "####" and the text "12" with two spaces after it.
bool AMaskEdit::AddField(std::string_view value, int length, std::string_view maskChars) {
    if (length <= 0 || static_cast<int>(mask_.size()) + length > kMaxMask ||
        static_cast<int>(fields_.size()) >= kMaxFields || maskChars.empty()) {
        return false;
    }
    fields_.emplace_back(static_cast<int>(mask_.size()), length);
    std::u16string v = CStringFromUtf8(value);
    for (int i = 0; i < length; ++i) {
        const size_t m = std::min(static_cast<size_t>(i), maskChars.size() - 1);
        mask_.push_back(static_cast<char16_t>(static_cast<unsigned char>(maskChars[m])));
        const char16_t c = static_cast<size_t>(i) < v.size() ? v[static_cast<size_t>(i)] : u' ';
        text_.push_back(c);
        start_.push_back(c);
    }
    return true;
}

bool AMaskEdit::AddLiteral(std::string_view text, int length) {
    std::u16string t = CStringFromUtf8(text);
    // A length beyond the text is cut to it, so the loop never reads past the end.
    length = std::min(length, static_cast<int>(t.size()));
    if (length <= 0 || static_cast<int>(mask_.size()) + length > kMaxMask) {
        return false;
    }
    for (int i = 0; i < length; ++i) {
        // F makes the position untypable and lets the caret jump over it. No entry goes into
        // fields_, so values leave the literal out.
        mask_.push_back(u'F');
        text_.push_back(t[static_cast<size_t>(i)]);
        start_.push_back(t[static_cast<size_t>(i)]);
    }
    return true;
}

// Joins the fields and drops the literals: "24/12/2024" with the fields (0,2), (3,2) and (6,4)
// gives "24122024".
std::string AMaskEdit::ValueOf(const std::u16string& text) const {
    std::u16string v;
    for (auto [start, length] : fields_) {
        v += text.substr(static_cast<size_t>(start), static_cast<size_t>(length));
    }
    return Utf8FromCString(v);
}

std::string AMaskEdit::GetValue() const {
    return ValueOf(text_);
}

// Copies whole fields only and always leaves room for the closing zero. With a size of 5, the
// fields "24", "12" and "2024" give "2412" and a result of 4, since the year would need 9 bytes.
int AMaskEdit::GetValue(char* buffer, int size) const {
    if (buffer == nullptr || size <= 0) {
        return 0;
    }
    std::string out;
    for (auto [start, length] : fields_) {
        std::string f =
            Utf8FromCString(text_.substr(static_cast<size_t>(start), static_cast<size_t>(length)));
        if (out.size() + f.size() + 1 > static_cast<size_t>(size)) {
            break;  // stops before a field that would not fit
        }
        out += f;
    }
    std::memcpy(buffer, out.data(), out.size());
    buffer[out.size()] = '\0';
    return static_cast<int>(out.size());
}

// Fills the typable positions from the left and steps over literals. A shorter value leaves the
// remaining positions as they were, and the characters are not checked against the mask.
void AMaskEdit::WriteValue(const std::string& value) {
    std::u16string v = CStringFromUtf8(value);
    size_t next = 0;
    for (size_t i = 0; i < text_.size() && next < v.size(); ++i) {
        if (mask_[i] != u'F') {
            text_[i] = v[next++];
        }
    }
}

std::string AMaskEdit::ShownText() const {
    return Utf8FromCString(text_);
}

std::string AMaskEdit::DrawnTextUtf8() const {
    return Utf8FromCString(DrawnText());
}

// Tests plain ASCII letters and digits and changes no case, so a small letter is refused at an A
// or U position. A literal takes nothing; an unlisted mask character takes everything.
bool AMaskEdit::Fits(char16_t ch, char16_t m) const {
    const bool digit = ch >= u'0' && ch <= u'9';
    const bool upper = ch >= u'A' && ch <= u'Z';
    const bool letter = upper || (ch >= u'a' && ch <= u'z');
    switch (m) {
        case u'#':
            return digit;
        case u'@':
            return digit || letter;
        case u'U':
            return digit || upper;
        case u'A':
            return upper;
        case u'a':
            return letter;
        case u'F':
            return false;
        default:
            return true;
    }
}

// Jumps over literals: in "24/12/2024" the caret goes from 1 to 3. With no typable position ahead
// it stays put, which the End key's loop uses as its stopping sign.
void AMaskEdit::MoveForward() {
    if (caret_ >= static_cast<int>(text_.size())) {
        return;
    }
    for (int i = caret_ + 1; i < static_cast<int>(text_.size()); ++i) {
        if (mask_[static_cast<size_t>(i)] != u'F') {
            caret_ = i;
            return;
        }
    }
}

void AMaskEdit::MoveBackward() {
    for (int i = caret_ - 1; i >= 0; --i) {
        if (mask_[static_cast<size_t>(i)] != u'F') {
            caret_ = i;
            return;
        }
    }
}

int AMaskEdit::TextWidth(const std::u16string& text) const {
    auto dc = const_cast<AMaskEdit*>(this)->GetClientContext();
    if (!dc) {
        return 0;
    }
    dc->SelectFont(GetFont());
    return dc->MeasureText(Utf8FromCString(text)).cx;
}

// Measures the drawn text, not the stored one, because a date edit without a date draws blanks in
// place of its zeros and the widths differ.
int AMaskEdit::CaretX() const {
    return kTextLeft + 1 + TextWidth(DrawnText().substr(0, static_cast<size_t>(caret_)));
}

void AMaskEdit::DrawAll(DrawContext& dc) {
    Rect c = ClientRect();
    const Color back = readOnly_ ? kReadOnlyBack : kNormalBack;
    dc.FillRect(c, back);
    dc.SelectFont(GetFont());
    dc.SetTextColor(SystemColor(syscolor::WindowText));
    dc.SetBackColor(back);
    // Inside the frame: the text's background does not paint over it.
    const int inset = border_ ? 1 : 0;
    dc.DrawText(DrawnTextUtf8(), Rect{kTextLeft, inset, c.right - inset, c.bottom - inset},
                dt::SingleLine | dt::NoPrefix | dt::VCenter | dt::Left);
    if (border_) {
        dc.FrameRect(c, SystemColor(syscolor::WindowText));
    }
    // The caret is part of the field's own drawing, so a full repaint has to put it back.
    if (caretShown_) {
        DrawCaret(dc, true);
    }
}

void AMaskEdit::DrawCaret(DrawContext& dc, bool on) {
    if (!on) {
        // Taking the caret away means drawing the whole field again, which brings the caret back
        // if caretShown_ is still set. The flag must therefore be cleared before this call.
        DrawAll(dc);
        return;
    }
    Rect c = ClientRect();
    dc.SelectFont(GetFont());
    const int h = dc.MeasureText("x").cy;
    // Centred on the line height as the text is; the lower bound of 0 covers a field lower than
    // its font.
    const int top = std::max(0, (c.Height() - h) / 2);
    const int x = CaretX();
    Pen pen;
    pen.color = SystemColor(syscolor::WindowText);
    Pen old = dc.SelectPen(pen);
    dc.Line({x, top + 1}, {x, top + h});
    dc.Line({x, top + h - 1}, {x + 3, top + h - 1});  // the hook at the caret's foot
    dc.SelectPen(old);
}

void AMaskEdit::Redraw() {
    if (!IsWindow()) {
        return;
    }
    // The window text is brought up to date before the repaint, so whoever reads the control's
    // text finds what is shown.
    FollowWithWindowText();
    RepaintAll();
    // The input method is told the caret's place only while the caret runs; losing the focus hands
    // it an empty rectangle.
    if (caretRunning_) {
        SetInputMethodCaretRect(*this, Rect{CaretX(), 0, CaretX() + 1, ClientRect().bottom});
    }
}

LResult AMaskEdit::OnChar(WParam wp, LParam) {
    auto ch = static_cast<char16_t>(wp);
    FoldWideChar(ch);  // full-width digits from an input method are digits
    // Control characters and characters outside the first 256 go to the default handling. Folding
    // has to come first, or a full-width digit would end up here.
    if (ch < 32 || ch >= 256) {
        return Default();
    }
    // Typing into a read-only field is swallowed without a beep.
    if (readOnly_) {
        return 0;
    }
    // Typing overwrites the position under the caret, so the text keeps its length and the
    // literals their places.
    if (caret_ < static_cast<int>(text_.size()) && Fits(ch, mask_[static_cast<size_t>(caret_)])) {
        std::u16string changed = text_;
        changed[static_cast<size_t>(caret_)] = ch;
        const std::string oldValue = ValueOf(text_);
        const std::string newValue = ValueOf(changed);
        if (Validate(oldValue, newValue)) {
            // Validate may have written a corrected value into text_ already. The plain change is
            // stored only while the value is still the old one, so that a correction is not
            // overwritten.
            if (ValueOf(text_) == oldValue) {
                text_ = changed;
            }
            MoveForward();
            Redraw();
            NotifyChange();
            return 0;
        }
    }
    // A character that does not fit and one that Validate refuses both end here, with the caret
    // where it was.
    Beep();
    Redraw();
    return 0;
}

LResult AMaskEdit::OnKeyDown(WParam key, LParam) {
    switch (key) {
        // Backspace only moves the caret, as the left arrow does; nothing is erased, because each
        // position holds some character.
        case vk::Back:
        case vk::Left:
            MoveBackward();
            break;
        case vk::Right:
            MoveForward();
            break;
        case vk::Home:
            // Steps until the caret no longer moves. The start value of -1 differs from any caret
            // position, so the loop runs at least once.
            for (int before = -1; before != caret_;) {
                before = caret_;
                MoveBackward();
            }
            break;
        // End stops on the last typable position, not behind it.
        case vk::End:
            for (int before = -1; before != caret_;) {
                before = caret_;
                MoveForward();
            }
            break;
        case vk::Delete:
            Beep();
            return 0;
        default:
            return Default();
    }
    Redraw();
    return 0;
}

LResult AMaskEdit::OnSetFocus(WParam, LParam) {
    // Sent as a message instead of called, so that a derived class's key handler sees it too. The
    // caret starts at the first typable position each time the focus arrives.
    Send(msg::KeyDown, vk::Home, 0);
    StartCaret();
    Redraw();
    return 0;
}

LResult AMaskEdit::OnKillFocus(WParam, LParam) {
    StopCaret();
    SetInputMethodCaretRect(*this, Rect{});
    Redraw();  // a value drawn differently without the focus
    return 0;
}

LResult AMaskEdit::OnLButtonDown(WParam, LParam lp) {
    if (!HasFocus()) {
        SetFocus();
    }
    // The signed 16-bit cast keeps a position left of the window negative instead of turning it
    // into a large number.
    const int x = static_cast<std::int16_t>(LowWord(static_cast<std::uintptr_t>(lp))) - kTextLeft;
    const std::u16string drawn = DrawnText();
    const int n = static_cast<int>(std::min(text_.size(), drawn.size()));
    int at = n;
    // Finds the first character whose right edge lies beyond the click; a click behind the text
    // leaves the position at n.
    for (int k = 0; k < n; ++k) {
        if (TextWidth(drawn.substr(0, static_cast<size_t>(k + 1))) > x) {
            at = k;
            break;
        }
    }
    int chosen = -1;
    // A click on a literal takes the next typable position, and only if there is none the nearest
    // one before it. In "24/12/2024" a click on the first slash (2) puts the caret on 3.
    for (int i = at; i < n && chosen < 0; ++i) {
        if (mask_[static_cast<size_t>(i)] != u'F') {
            chosen = i;
        }
    }
    for (int i = std::min(at, n - 1); i >= 0 && chosen < 0; --i) {
        if (mask_[static_cast<size_t>(i)] != u'F') {
            chosen = i;
        }
    }
    caret_ = chosen >= 0 ? chosen : std::clamp(at, 0, std::max(0, n - 1));
    if (drawn != text_) {
        // A field that shows no value (a date edit without a date): a click anywhere
        // starts at the first position.
        Send(msg::KeyDown, vk::Home, 0);
    }
    Redraw();
    return 0;
}

// Being disabled is shown as read-only. Enabling therefore also ends a read-only state that was
// set separately.
LResult AMaskEdit::OnEnable(WParam enabled, LParam) {
    SetReadOnly(enabled == 0);
    return 0;
}

// --- ACheckedMaskEdit -----------------------------------------------------------------------------

void ACheckedMaskEdit::SetMaskAndValue(std::string_view value, std::string_view pattern) {
    // A value longer than its pattern changes nothing: the old mask and text stay.
    if (pattern.size() < value.size()) {
        return;
    }
    ClearMask();
    size_t next = 0;
    // Cuts the pattern into runs of placeholders and of literals and feeds the value to the
    // placeholder runs. "##/##/####" with "24122024" becomes the field "24", a slash, the field
    // "12", a slash and the field "2024".
    for (size_t i = 0; i < pattern.size();) {
        size_t j = i;
        const bool placeholder = IsMaskPlaceholder(pattern[i]);
        while (j < pattern.size() && IsMaskPlaceholder(pattern[j]) == placeholder) {
            ++j;
        }
        const std::string_view run = pattern.substr(i, j - i);
        if (placeholder) {
            // Once the value is used up, the take is 0 and the start is held at its end, so substr
            // stays in range and the remaining fields are filled with spaces.
            const size_t take = std::min(run.size(), value.size() - std::min(next, value.size()));
            AddField(value.substr(std::min(next, value.size()), take), static_cast<int>(run.size()), run);
            next += take;
        } else {
            AddLiteral(run, static_cast<int>(run.size()));
        }
        i = j;
    }
    // The caret starts on the first typable position, which is not 0 when the pattern opens with a
    // literal.
    caret_ = 0;
    for (size_t i = 0; i < mask_.size(); ++i) {
        if (mask_[i] != u'F') {
            caret_ = static_cast<int>(i);
            break;
        }
    }
    Redraw();
}

// Does not repaint: Validate calls it in the middle of a keystroke, and OnChar redraws afterwards.
void ACheckedMaskEdit::SetValue(std::string_view value) {
    if (value.size() > mask_.size()) {
        return;
    }
    WriteValue(std::string(value));
}

bool ACheckedMaskEdit::Validate(const std::string& oldValue, const std::string& newValue) {
    if (!check_) {
        return true;
    }
    std::string v = newValue;
    // The check gets a copy it may correct. The copy is stored below even if unchanged, which
    // OnChar recognises by comparing values.
    if (!check_(oldValue, v)) {
        return false;
    }
    SetValue(v);
    return true;
}

// --- ADateEdit ----------------------------------------------------------------------------------------

ADateEdit::ADateEdit(Window* parent, int controlId) : ACheckedMaskEdit(parent, controlId) {
    // Framed, as the decimal edits are: a field without a date still shows where it is.
    border_ = true;
}

// The button is a child of the field's parent, not of the field, so it does not go away with the
// field's window and is destroyed here.
ADateEdit::~ADateEdit() {
    if (button_ && button_->IsWindow()) {
        button_->Destroy();
    }
}

const MessageMap& ADateEdit::ClassMessageMap() {
    static const MessageMap map{&ACheckedMaskEdit::ClassMessageMap(),
                                {
                                    MapMessage(msg::KeyDown, &ADateEdit::OnDateKeyDown),
                                    MapMessage(msg::Move, &ADateEdit::OnMove),
                                    MapMessage(msg::Size, &ADateEdit::OnSizeFollow),
                                    MapMessage(msg::ShowWindow, &ADateEdit::OnShowWindow),
                                    MapMessage(msg::Enable, &ADateEdit::OnEnableFollow),
                                    MapMessage(msg::Create, &ADateEdit::OnCreate),
                                }};
    return map;
}

// Without a language list the layout counts as left to right.
bool ADateEdit::RightToLeft() const {
    const LanguageList* l = GetLanguageList();
    return l != nullptr && l->GetCurrentDirection() == 'R';
}

void ADateEdit::SetReadOnly(bool on) {
    AMaskEdit::SetReadOnly(on);
    if (button_ && button_->IsWindow()) {
        button_->Enable(!on);
    }
}

// Both values are turned from display order into year, month, day for the check; with the sequence
// "dmy", "24122024" becomes "20241224". The accepted date is then put back into display order and
// stored, including whatever the check changed.
bool ADateEdit::Validate(const std::string& oldValue, const std::string& newValue) {
    std::string before;
    std::string after;
    DateFormatter::ParseBySequence(oldValue, sequence_, before);
    DateFormatter::ParseBySequence(newValue, sequence_, after);
    if (CheckTypedDate(before.c_str(), after) == 0) {
        return false;
    }
    std::string composed;
    DateFormatter::ComposeBySequence(after, sequence_, composed);
    SetValue(composed);
    return true;
}

// The window text is the date the field shows, for code and tools that read the
// control's text; empty while the field holds no date (its zeros are only the mask's).
void ADateEdit::FollowWithWindowText() {
    const std::string text = GetDate() == "00000000" ? std::string() : ShownText();
    if (Text() != text) {
        SetTextQuietly(text);  // what the field shows changed already; no second notice
    }
}

// held_ is the date last given to SetDate. Typing does not update it, so digits typed since then
// are replaced.
void ADateEdit::Redisplay() {
    SetDate(held_);
}

// A field without a date draws nothing until it has the focus; then it shows its literals, with
// spaces for the digits. The length stays that of text_, so caret positions still match.
std::u16string ADateEdit::DrawnText() const {
    if (GetDateNumber() != 0) {
        return text_;
    }
    if (!IsWindow() || !HasFocus()) {
        return {};
    }
    std::u16string shown = text_;
    for (size_t i = 0; i < shown.size() && i < mask_.size(); ++i) {
        if (mask_[i] != u'F') {
            shown[i] = u' ';
        }
    }
    return shown;
}

void ADateEdit::SetupControl(Window& owner) {
    SetFont(SelfDrawnFont("WindowControls", 0), false);
    ACheckedMaskEdit::SetupControl(owner);
    CreateCalendarButton();
}

// Covers a field whose window is created without SetupControl. Whichever of the two comes first
// with a window and a parent makes the button; the other finds it there.
LResult ADateEdit::OnCreate(WParam, LParam) {
    CreateCalendarButton();
    return Default();
}

void ADateEdit::SetDate(std::string_view yyyymmdd, const char* sequence, const char* mask) {
    // The argument may be a view of held_ itself, as from Redisplay. The new string is complete
    // before it is assigned, but the argument must not be read after this line.
    held_ = yyyymmdd.empty() ? std::string("00000000") : std::string(yyyymmdd.substr(0, 8));
    const DateFormatter* f = GetDateFormatter();
    // The caller's sequence wins, then the formatter's, then "dmy"; the mask below is chosen the
    // same way. "20241224" with "dmy" and "##/##/####" is shown as 24/12/2024.
    sequence_ = sequence != nullptr ? std::string(sequence)
                : f != nullptr      ? f->GetDateSequence()
                                    : std::string("dmy");
    std::string value;
    DateFormatter::ComposeBySequence(held_, sequence_, value);
    std::string m = mask != nullptr ? std::string(mask)
                    : f != nullptr  ? f->GetDateMask()
                                    : std::string("##/##/####");
    SetMaskAndValue(value, m);
}

void ADateEdit::SetDateField(long yyyymmdd, const char* sequence, const char* mask) {
    char text[16];
    // The clamp keeps the number to eight digits without a sign; leading zeros are filled in, and
    // a negative number becomes the empty date.
    std::snprintf(text, sizeof text, "%08ld", std::clamp(yyyymmdd, 0L, 99999999L));
    SetDate(text, sequence, mask);
}

std::string ADateEdit::GetDate() const {
    std::string value = GetValue().substr(0, 8);
    std::string out;
    DateFormatter::ParseBySequence(value, sequence_, out);
    // The result has eight characters whatever the field held, which the copy into a buffer relies
    // on.
    out.resize(8, '0');
    return out;
}

// The buffer needs room for nine characters: eight digits and the closing zero.
void ADateEdit::GetDate(char* buffer) const {
    if (buffer == nullptr) {
        return;
    }
    std::string d = GetDate();
    std::memcpy(buffer, d.data(), 8);
    buffer[8] = '\0';
}

long ADateEdit::GetDateNumber(long& out) const {
    out = std::strtol(GetDate().c_str(), nullptr, 10);
    return out;
}

long ADateEdit::GetDateNumber() const {
    long n = 0;
    return GetDateNumber(n);
}

LResult ADateEdit::OnDateKeyDown(WParam key, LParam lp) {
    // F12 switches between no date and today. The field keeps its own sequence, while the mask is
    // chosen anew by SetDate.
    if (key == vk::F12) {
        if (readOnly_) {
            return 0;
        }
        if (GetDateNumber() == 0) {
            SetDateField(TodayOnClock(), sequence_.c_str(), nullptr);
        } else {
            SetDate("00000000", sequence_.c_str(), nullptr);
        }
        NotifyChange();
        return 0;
    }
    return AMaskEdit::OnKeyDown(key, lp);
}

// F4 opens the calendar only when the button could be clicked as well; with the button hidden or
// disabled the key takes its normal way.
bool ADateEdit::PreTranslateMessage(Message& message) {
    if (message.id == msg::KeyDown && message.wParam == vk::F4 && message.window == Handle() && button_ &&
        button_->IsWindow() && button_->IsVisible() && button_->IsEnabled()) {
        button_->Open();
        return true;
    }
    return ACheckedMaskEdit::PreTranslateMessage(message);
}

void ADateEdit::CreateCalendarButton() {
    // Makes repeated calls harmless: a field that already has its button is neither narrowed again
    // nor cleared.
    if (!IsWindow() || Parent() == nullptr || (button_ && button_->IsWindow())) {
        return;
    }
    RegisterControlResources();
    ClearMask();
    readOnly_ = false;
    rightToLeft_ = RightToLeft();
    Window* parent = Parent();
    Rect r = WindowRect();
    const int base = rightToLeft_ ? 512 : 516;
    Size image = ImageSize(base);
    // Without an image the button is as high as the field.
    const int height = image.cy > 0 ? image.cy : r.Height();
    // Right to left the button takes the field's left end only in a layout mirrored
    // already; an owner that mirrors its controls later reflects the field narrowed at
    // its right end (as the full-text button does).
    constexpr std::uint32_t kMirrored = style::ExRtlReading | style::ExRight;
    const Window* layout = owner_ != nullptr ? owner_ : parent;
    const bool leftEnd = rightToLeft_ && (layout->ExStyle() & kMirrored) == kMirrored;
    Rect b = leftEnd ? Rect{r.left, r.top, r.left + kButtonWidth, r.top + height}
                     : Rect{r.right - kButtonWidth, r.top, r.right, r.top + height};
    button_ = std::make_unique<ACalendarButton>(*this);
    button_->Create("button", "", style::Child | style::Visible | style::OwnerDrawButton, b, parent,
                    kButtonId);
    SetButtonImages(*button_, base, base + 1, base + 2, base + 3);
    // The field gives the button its room at the button's end.
    Move(leftEnd ? Rect{r.left + kButtonWidth, r.top, r.right, r.bottom}
                 : Rect{r.left, r.top, r.right - kButtonWidth, r.bottom});
    ControlResizer* resizer = nullptr;
    if (auto* d = dynamic_cast<ABaseDialog*>(parent)) {
        resizer = &d->Resizer();
    } else if (auto* v = dynamic_cast<ABaseFormView*>(owner_)) {
        resizer = &v->Resizer();
    }
    // A resizer that has entries may know the field at its full width, so the narrowed field is
    // recorded again.
    if (resizer != nullptr && resizer->EntryCount() > 0) {
        resizer->RecordControl(*this);
    }
    PlaceButton();
    // The mask was cleared above, so a date has to be set in either case: the empty one, or the
    // one given before the button existed.
    if (held_.empty()) {
        SetDate("00000000");
    } else {
        Redisplay();
    }
}

void ADateEdit::RecreateCalendarButton() {
    if (button_ && button_->IsWindow()) {
        button_->Destroy();
    }
    button_.reset();
    CreateCalendarButton();
}

// Here the direction comes from the caller, not from the language list. PlaceButton reads it too,
// so the images and the button's side change together.
void ADateEdit::ReloadButtonBitmaps(bool rightToLeft) {
    rightToLeft_ = rightToLeft;
    if (!button_ || !button_->IsWindow()) {
        return;
    }
    RegisterControlResources();
    const int base = rightToLeft ? 512 : 516;
    SetButtonImages(*button_, base, base + 1, base + 2, base + 3);
    PlaceButton();
}

// Keeps the button's size and puts it against the field's outer edge: at the right edge left to
// right, one button width before the left edge right to left.
void ADateEdit::PlaceButton() {
    if (!button_ || !button_->IsWindow()) {
        return;
    }
    Rect r = WindowRect();
    Rect b = button_->WindowRect();
    const int left = rightToLeft_ ? r.left - kButtonWidth : r.right;
    button_->Move(Rect{left, r.top, left + b.Width(), r.top + b.Height()});
}

LResult ADateEdit::OnMove(WParam, LParam) {
    PlaceButton();
    return 0;
}

LResult ADateEdit::OnSizeFollow(WParam wp, LParam lp) {
    PlaceButton();
    return SelfDrawnControl::OnSize(wp, lp);
}

// As a sibling window the button does not follow the field's visibility by itself.
LResult ADateEdit::OnShowWindow(WParam wp, LParam) {
    if (button_ && button_->IsWindow()) {
        button_->Show(wp != 0);
    }
    return Default();
}

LResult ADateEdit::OnEnableFollow(WParam wp, LParam lp) {
    if (button_ && button_->IsWindow()) {
        button_->Enable(wp != 0);
    }
    return OnEnable(wp, lp);
}

void ADateEdit::TakeCalendarDate(const std::string& yyyymmdd, bool chosen) {
    // Change handlers and the parent may destroy this field. The handle and the parent are fetched
    // beforehand, and after each notification the handle must still lead to this object before a
    // member is used again.
    const WindowHandle self = Handle();
    Window* parent = Parent();
    if (chosen) {
        SetDate(yyyymmdd);
        NotifyChange();
    }
    if (Window::FromHandle(self) != this) {
        return;
    }
    // Sent after a cancelled calendar too, not only when a date was chosen.
    if (parent != nullptr) {
        parent->Send(msg::Command, MakeWParam(static_cast<unsigned>(Id()), notify::ValueTaken),
                     static_cast<LParam>(self));
    }
    if (Window::FromHandle(self) == this) {
        SetFocus();
    }
}

// --- ACalendarButton ---------------------------------------------------------------------------------

const MessageMap& ACalendarButton::ClassMessageMap() {
    static const MessageMap map{&Button::ClassMessageMap(),
                                {
                                    MapReflect(notify::Clicked, &ACalendarButton::OnClicked),
                                }};
    return map;
}

// The dialog works on a local copy of the date; the field takes it over only when the calendar
// ends with OK.
void ACalendarButton::Open() {
    std::string date = field_.GetDate();
    ACalendarDlg dlg(&field_, date, WorkAreaRect(), ScreenRectOf(*this));
    const bool chosen = dlg.DoModal() == cmd::Ok;
    field_.TakeCalendarDate(date, chosen);
}

// --- ACalendarDlg ---------------------------------------------------------------------------------------

namespace {
// Text that is no number, and a negative size, count as 0, which the caller takes as nothing
// stored. A stored 900 in a work area 800 wide gives 800.
int StoredSize(const char* key, int limit) {
    std::string v;
    ReadCommonGuiSysSetting("Calendar", key, "0", v, 20, 1, 0);
    const int n = std::atoi(v.c_str());
    return std::clamp(n, 0, std::max(0, limit));  // a stored size never passes the work area
}
}  // namespace

// The comma expression registers the templates before the base class is given its template number.
// The dialog writes its result into the caller's string, which must outlive it.
ACalendarDlg::ACalendarDlg(Window* parent, std::string& date, const Rect& workArea,
                           const Rect& buttonScreenRect)
    : Dialog((RegisterSelfDrawnTemplates(), kTemplate), parent),
      date_(date),
      workArea_(workArea),
      button_(buttonScreenRect) {}

ACalendarDlg::~ACalendarDlg() = default;

const MessageMap& ACalendarDlg::ClassMessageMap() {
    static const MessageMap map{&Dialog::ClassMessageMap(),
                                {
                                    MapMessage(msg::Size, &ACalendarDlg::OnSize),
                                }};
    return map;
}

bool ACalendarDlg::OnInitDialog() {
    Dialog::OnInitDialog();
    calendar_.Attach(*this, kCalendarId);
    Rect w = WindowRect();
    const int x = StoredSize("XSize", workArea_.Width());
    const int y = StoredSize("YSize", workArea_.Height());
    // Both sizes are needed; if either is missing, the template's size stays.
    if (x != 0 && y != 0) {
        w.right = w.left + x;
        w.bottom = w.top + y;
    }
    // The size the dialog opens with, compared on closing so that an untouched dialog writes no
    // settings.
    remembered_ = {w.Width(), w.Height()};
    const bool rtl = GetLanguageList() != nullptr && GetLanguageList()->GetCurrentDirection() == 'R';
    Move(BesideAnchor(button_, {w.Width(), w.Height()}, workArea_, rtl));
    Rect c = ClientRect();
    calendar_.Move(c);
    if (date_ != "00000000" && date_.size() == 8) {
        const OleDateTime d = DateFormatter::ToOleDate(date_);
        const int yy = std::atoi(date_.substr(0, 4).c_str());
        const int mm = std::atoi(date_.substr(4, 2).c_str());
        const int dd = std::atoi(date_.substr(6, 2).c_str());
        // A date that is invalid or that the calendar does not take is dropped, so the caller does
        // not get it back.
        if (d.status != OleDateTime::Status::Valid || !calendar_.SetSelection(yy, mm, dd)) {
            date_ = "00000000";
        }
    }
    calendar_.SetFocus();
    // False because the focus was set here; true would let the dialog manager place it itself.
    return false;
}

bool ACalendarDlg::OnNotify(NotifyHeader& header, LResult& result) {
    // Picking a day closes the dialog as OK does.
    if (header.idFrom == kCalendarId && header.code == notify::CalendarSelect) {
        OnOK();
        result = 0;
        return true;
    }
    return Dialog::OnNotify(header, result);
}

void ACalendarDlg::WriteSizeIfChanged() {
    Rect w = WindowRect();
    if (w.Width() != remembered_.cx || w.Height() != remembered_.cy) {
        // Width and height are written together, since a single one would be ignored at the next
        // opening.
        WriteCommonGuiSysSetting("Calendar", "XSize", std::to_string(w.Width()));
        WriteCommonGuiSysSetting("Calendar", "YSize", std::to_string(w.Height()));
    }
}

void ACalendarDlg::OnOK() {
    int y = 0;
    int m = 0;
    int d = 0;
    // Without a selection date_ keeps its value and the dialog still ends with OK. The format is
    // the one SetDate takes: 5 March 2024 gives "20240305".
    if (calendar_.GetSelection(y, m, d)) {
        char text[16];
        std::snprintf(text, sizeof text, "%04d%02d%02d", y, m, d);
        date_ = text;
    }
    WriteSizeIfChanged();
    EndDialog(cmd::Ok);
}

// A changed size is remembered even when the choice of a date is cancelled.
void ACalendarDlg::OnCancel() {
    WriteSizeIfChanged();
    EndDialog(cmd::Cancel);
}

LResult ACalendarDlg::OnSize(WParam, LParam) {
    // A size message can arrive before OnInitDialog has attached the calendar.
    if (calendar_.IsWindow()) {
        calendar_.Move(ClientRect());
    }
    return 0;
}
