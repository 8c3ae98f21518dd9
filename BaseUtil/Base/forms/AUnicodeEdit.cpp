// The Unicode edit.
#include "forms/AUnicodeEdit.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "core/ClientSettings.h"
#include "core/ClientUtilities.h"
#include "core/TextTable.h"
#include "forms/BidiText.h"
#include "forms/FontTable.h"
#include "forms/FrameServices.h"
#include "forms/fields/TextConversions.h"
#include "platform/text/CodePages.h"
#include "platform/win/Application.h"
#include "platform/win/Clipboard.h"
#include "platform/win/Keyboard.h"
#include "platform/win/Keys.h"

using namespace vorla::win;

namespace {

void Beep() {
    MessageBeep(0);
}

struct TableRow {
    unsigned scan;
    char32_t armenian, armenianShifted, sami, samiShifted;
};
// One row for each key position, with the plain and shifted character of both layouts. A zero
// means that the table has no character there: KeyboardTableChar returns it, and OnKeyDown goes on
// as for a key without a table.
constexpr TableRow kKeyTables[] = {
    {0x02, 0x0586, 0x0556, 0x0031, 0x0021}, {0x03, 0x0571, 0x0541, 0x0032, 0x0022},
    {0x04, 0x002D, 0x2014, 0x0033, 0x0023}, {0x05, 0x002C, 0x0024, 0x0034, 0x00A4},
    {0x06, 0x0589, 0x2026, 0x0035, 0x0025}, {0x07, 0x055E, 0x0025, 0x0036, 0x0026},
    {0x08, 0x002E, 0x0587, 0x0037, 0x002F}, {0x09, 0x055B, 0x055A, 0x0038, 0x0028},
    {0x0A, 0x0029, 0x0028, 0x0039, 0x0029}, {0x0B, 0x0585, 0x0555, 0x0030, 0x003D},
    {0x0C, 0x0567, 0x0537, 0x002B, 0x003F}, {0x0D, 0x0572, 0x0542, 0x005C, 0x0060},
    {0x10, 0x0573, 0x0543, 0x00E1, 0x00C1}, {0x11, 0x0583, 0x0553, 0x0161, 0x0160},
    {0x12, 0x0562, 0x0532, 0x0065, 0x0045}, {0x13, 0x057D, 0x054D, 0x0072, 0x0052},
    {0x14, 0x0574, 0x0544, 0x0074, 0x0054}, {0x15, 0x0578, 0x0548, 0x0079, 0x0059},
    {0x16, 0x0582, 0x0552, 0x0075, 0x0055}, {0x17, 0x056F, 0x053F, 0x0069, 0x0049},
    {0x18, 0x0568, 0x0538, 0x006F, 0x004F}, {0x19, 0x0569, 0x0539, 0x0070, 0x0050},
    {0x1A, 0x056E, 0x053E, 0x00E5, 0x00C5}, {0x1B, 0x0581, 0x0551, 0x014B, 0x014A},
    {0x1E, 0x057B, 0x054B, 0x0061, 0x0041}, {0x1F, 0x057E, 0x054E, 0x0073, 0x0053},
    {0x20, 0x0563, 0x0533, 0x0064, 0x0044}, {0x21, 0x0565, 0x0535, 0x0066, 0x0046},
    {0x22, 0x0561, 0x0531, 0x0067, 0x0047}, {0x23, 0x0576, 0x0546, 0x0068, 0x0048},
    {0x24, 0x056B, 0x053B, 0x006A, 0x004A}, {0x25, 0x057F, 0x054F, 0x006B, 0x004B},
    {0x26, 0x0570, 0x0540, 0x006C, 0x004C}, {0x27, 0x057A, 0x054A, 0x00F8, 0x00D8},
    {0x28, 0x0580, 0x0550, 0x00E6, 0x00C6}, {0x29, 0x055D, 0x055C, 0x007C, 0x00A7},
    {0x2B, 0x00BB, 0x00AB, 0x0111, 0x0110}, {0x2C, 0x056A, 0x053A, 0x007A, 0x005A},
    {0x2D, 0x0564, 0x0534, 0x010D, 0x010C}, {0x2E, 0x0579, 0x0549, 0x0063, 0x0043},
    {0x2F, 0x0575, 0x0545, 0x0076, 0x0056}, {0x30, 0x0566, 0x0536, 0x0062, 0x0042},
    {0x31, 0x056C, 0x053C, 0x006E, 0x004E}, {0x32, 0x0584, 0x0554, 0x006D, 0x004D},
    {0x33, 0x056D, 0x053D, 0x002C, 0x003B}, {0x34, 0x0577, 0x0547, 0x002E, 0x003A},
    {0x35, 0x057C, 0x054C, 0x002D, 0x005F}, {0x56, 0x0, 0x0, 0x017E, 0x017D},
    {0x6F, 0x0, 0x0, 0x00E5, 0x0},
};

// Posted to itself when the focus arrives: the click that gave the focus (handled before
// anything posted) selects the whole text; any click after it places the caret.
constexpr unsigned kFocusSettled = 0x05E7;

bool IsArabicForm(char32_t c) {
    // WidthOf asks this to leave out the extra pixel between characters, since joined Arabic
    // letters have to touch.
    return (c > 0x05FF && c < 0x0700) || (c >= 0xFE70 && c <= 0xFEFF);
}

int CodePageOfLanguage(unsigned layoutId) {
    // The low ten bits hold the primary language and the six above them the sublanguage. 0x0804
    // splits into 4 and 2 and gives 936; 0x0404 splits into 4 and 1 and gives 950. A result of 0
    // tells OnInputLangChange to keep the code page it has.
    const unsigned primary = layoutId & 0x3FF;
    const unsigned sub = (layoutId >> 10) & 0x3F;
    switch (primary) {
        case 0x04:
            return (sub == 1 || sub == 5) ? 950 : (sub >= 2 && sub <= 4) ? 936 : 0;
        case 0x11:
            return 932;
        case 0x12:
            return 949;
        default:
            return 0;
    }
}

// Gives one element for each code point, so that caret, selection and length limit count
// characters and never split a surrogate pair. An unpaired surrogate is passed through unchanged.
std::u32string Ucs4Of(std::string_view utf8) {
    std::u16string w = CStringFromUtf8(utf8);
    std::u32string out;
    out.reserve(w.size());
    for (size_t i = 0; i < w.size(); ++i) {
        char32_t c = w[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < w.size() && w[i + 1] >= 0xDC00 && w[i + 1] <= 0xDFFF) {
            // Each half carries ten bits: 0xD83D and 0xDE00 give 0x10000 + 0xF400 + 0x200 =
            // 0x1F600.
            c = 0x10000 + ((c - 0xD800) << 10) + (w[i + 1] - 0xDC00);
            ++i;
        }
        out.push_back(c);
    }
    return out;
}

std::u16string WideOf(std::u32string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (char32_t c : text) {
        if (c > 0xFFFF) {
            // The reverse split: 0x1F600 less 0x10000 is 0xF600, whose upper bits 0x3D and lower
            // bits 0x200 give 0xD83D and 0xDE00.
            c -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(c));
        }
    }
    return out;
}

std::string Utf8Of(std::u32string_view text) {
    return Utf8FromCString(WideOf(text));
}

}  // namespace

// --- Hexadecimal entry and keyboard tables ----------------------------------------------------

HexCodeEntry::Step HexCodeEntry::Take(char32_t ch, char32_t& value) {
    // Collects one typed character and reports when the code is finished. Four digits make a code,
    // or a plus sign and five digits: "0041" gives 0x41 and "+1F600" gives 0x1F600. The collected
    // code is left standing after each result, because the messages in TypeHex still show it; the
    // caller clears it.
    if (ch >= 'a' && ch <= 'z') {
        ch -= 32;
    }
    const bool hexDigit = (ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'F');
    // The character is added before it is checked, so that a refused one also appears in the
    // message.
    if (code_.size() < 6 && ch < 128) {
        code_.push_back(static_cast<char>(ch));
    }
    // The plus sign is accepted only as the first character; the size is 1 then because it has
    // just been added.
    if (!hexDigit && !(ch == '+' && code_.size() == 1)) {
        if (ch >= 128) {
            code_ += Utf8Of(std::u32string(1, ch));
        }
        return Step::NotHexadecimal;
    }
    const bool extended = !code_.empty() && code_[0] == '+';
    if (code_.size() < (extended ? 6u : 4u)) {
        return Step::Pending;
    }
    value = static_cast<char32_t>(std::strtoul(code_.c_str() + (extended ? 1 : 0), nullptr, 16));
    // Control characters and single surrogates are no text of their own, so the value is refused
    // even though its digits are right.
    if (value < 32 || (value >= 0xD800 && value <= 0xDFFF)) {
        return Step::ControlValue;
    }
    return Step::Complete;
}

// Builds the text for the mode display, the mode's name and the digits so far. A leading plus
// selects the name of the extended form. Without a text table the name is "Unicode", so a code of
// "00" shows as "Unicode 00".
std::string HexModeText(const std::string& code) {
    vorla::TextTable* t = vorla::GetTextTable();
    std::string mode =
        t != nullptr ? t->GetControlText("UnicodeEdit", "Mode",
                                         (!code.empty() && code[0] == '+') ? "UnicodeExt" : "Unicode", "")
                     : std::string("Unicode");
    return mode + " " + code;
}

// Returns 0 for a layout or key that the tables do not cover. The caller works out the shifted
// state, including Caps Lock.
char32_t KeyboardTableChar(unsigned layoutId, unsigned scanCode, bool shifted, bool rightAlt) {
    const bool armenian = layoutId == layout::Armenian || (layoutId & 0x3FF) == 0x2B;
    const bool sami = layoutId == layout::NorthernSami;
    if (!armenian && !sami) {
        return 0;
    }
    // Right Alt gives a character for a single key of the Sami layout. The other combinations
    // return 0 here and never fall through to the plain column.
    if (rightAlt) {
        if (sami && scanCode == 0x14) {
            return shifted ? 0x0166 : 0x0167;
        }
        return 0;
    }
    for (const TableRow& r : kKeyTables) {
        if (r.scan == scanCode) {
            return armenian ? (shifted ? r.armenianShifted : r.armenian) : (shifted ? r.samiShifted : r.sami);
        }
    }
    return 0;
}

// --- Construction and text ----------------------------------------------------------------------

AUnicodeEdit::AUnicodeEdit(Window* parent, int controlId, const char* text, int maxLength, bool quiet,
                           bool readOnly)
    : SelfDrawnControl(parent, controlId), quiet_(quiet) {
    // The code page for input method bytes starts as that of the keyboard layout; a nonzero code
    // page from the client settings takes precedence.
    inputCodePage_ = KeyboardLayoutCodePage();
    if (std::uint32_t ime = vorla::GetImeCodePage(); ime != 0) {
        inputCodePage_ = static_cast<int>(ime);
    }
    InitText(text, maxLength, readOnly);
}

AUnicodeEdit::AUnicodeEdit(Window* parent, int controlId, const char* text, int maxLength, bool quiet,
                           bool readOnly, std::string_view caption, const Rect& rect)
    : SelfDrawnControl(parent, controlId, rect.left, rect.top, rect.Width(), rect.Height()), quiet_(quiet) {
    (void)caption;  // the window shows its text, not a caption
    inputCodePage_ = KeyboardLayoutCodePage();
    if (std::uint32_t ime = vorla::GetImeCodePage(); ime != 0) {
        inputCodePage_ = static_cast<int>(ime);
    }
    InitText(text, maxLength, readOnly);
    // This constructor receives its rectangle, so the text area can be set at once. With the other
    // one it is set in SetupControl.
    ResetTextArea();
}

AUnicodeEdit::~AUnicodeEdit() = default;

void AUnicodeEdit::InitText(const char* text, int maxLength, bool readOnly) {
    hexMode_ = false;
    hex_.Clear();
    direction_ = 1;
    caret_ = anchor_ = selEnd_ = 0;
    firstVisible_ = 0;
    std::string setting;
    ReadCommonSetting("Main", "CtrlShiftReverseScreen", "Y", setting, 10, 1, 1);
    reverseScreen_ = setting == "Y";
    // A negative limit counts as 0, which leaves a field that takes no characters.
    maxLength_ = std::max(0, maxLength);
    readOnly_ = readOnly;
    text_.clear();
    text_.reserve(static_cast<size_t>(maxLength_) + 1);
    // Filling and then clearing leaves the vectors their capacity. A layout has one entry for each
    // character and one for the end, so maxLength_ + 1 is the largest size needed.
    layout_.assign(static_cast<size_t>(maxLength_) + 1, Position{});
    drawn_.assign(static_cast<size_t>(maxLength_) + 1, Position{});
    layout_.clear();
    drawn_.clear();
    if (text != nullptr) {
        std::u32string t = Ucs4Of(text);
        // The limit counts code points, not bytes or UTF-16 units. The starting text is cut
        // without a beep or a change notice.
        if (static_cast<int>(t.size()) > maxLength_) {
            t.resize(static_cast<size_t>(maxLength_));
        }
        text_ = t;
    }
    SetColours();
}

void AUnicodeEdit::SetColours() {
    textColour_ = SystemColor(syscolor::WindowText);
    // A read-only field gets a grey background. The colours are stored, so a change of readOnly_
    // shows only after this has run again.
    backColour_ = readOnly_ ? Rgb(192, 192, 192) : SystemColor(syscolor::Window);
    selTextColour_ = SystemColor(syscolor::HighlightText);
    selBackColour_ = SystemColor(syscolor::Highlight);
}

void AUnicodeEdit::ResetTextArea() {
    Rect c = ClientRect();
    textArea_ = Rect{c.left + 5, c.top + 1, c.right - 10, c.bottom - 1};
    // Redraw skips positions that match drawn_. Emptying it makes the next Redraw paint each
    // visible position again, which a changed area needs.
    drawn_.clear();
    RequestFullPaint();
}

void AUnicodeEdit::SetupControl(Window& owner) {
    SelfDrawnControl::SetupControl(owner);
    ResetTextArea();
}

LResult AUnicodeEdit::OnSize(WParam, LParam) {
    Rect c = ClientRect();
    textArea_ = Rect{c.left + 5, c.top + 1, c.right - 5, c.bottom - 1};
    // The remembered positions belong to the old size and must not be compared with the new
    // layout.
    drawn_.clear();
    RequestFullPaint();
    Invalidate();
    return 0;
}

LResult AUnicodeEdit::OnEnable(WParam, LParam) {
    RequestFullPaint();
    Invalidate();
    return 0;
}

int AUnicodeEdit::GetText(char* buffer, int size) const {
    if (buffer == nullptr || size <= 0) {
        return 0;
    }
    // One byte is kept back for the closing zero. The result counts the bytes without it, and a
    // null buffer or a size of 0 or less returns 0 with nothing written.
    std::string s = CutUtf8(Utf8Of(text_), static_cast<size_t>(size - 1));
    std::memcpy(buffer, s.data(), s.size());
    buffer[s.size()] = '\0';
    return static_cast<int>(s.size());
}

std::string AUnicodeEdit::GetText() const {
    return Utf8Of(text_);
}
std::u16string AUnicodeEdit::GetTextWide() const {
    return WideOf(text_);
}

// No size is passed, so the buffer must have room for the text and a closing zero, at most
// maxLength_ + 1 elements.
int AUnicodeEdit::GetTextUcs4(char32_t* buffer) const {
    if (buffer == nullptr) {
        return 0;
    }
    std::copy(text_.begin(), text_.end(), buffer);
    buffer[text_.size()] = 0;
    return static_cast<int>(text_.size());
}

void AUnicodeEdit::SetText(std::string_view utf8) {
    SetTextUcs4(Ucs4Of(utf8));
}
void AUnicodeEdit::SetTextWide(std::u16string_view text) {
    // The detour through UTF-8 lets Ucs4Of do the joining of surrogate pairs for this entry too.
    SetTextUcs4(Ucs4Of(Utf8FromCString(text)));
}

void AUnicodeEdit::SetTextUcs4(std::u32string_view text) {
    const bool hadCaret = caretShown_;
    // The caret is taken away while the old text still stands, because its place is worked out
    // from text and layout.
    HideCaretNow();
    text_.assign(text.substr(0, static_cast<size_t>(maxLength_)));
    caret_ = anchor_ = selEnd_ = static_cast<int>(text_.size());  // the caret goes to the end
    RequestFullPaint();
    Redraw();
    // A text set by the program is reported like a typed one, even if it equals the old text.
    NotifyChange();
    if (!readOnly_ && IsWindow()) {
        // If this brings the focus to the field, OnSetFocus runs and selects the whole text,
        // replacing the caret position set above.
        SetFocus();
    }
    if (HasFocus() || hadCaret) {
        ShowCaretNow();
    }
}

// --- Editing ---------------------------------------------------------------------------------------

bool AUnicodeEdit::DeleteSelection() {
    // Removes the text between the two ends, whichever of them is the anchor, and sets caret and
    // selection to its start. The result tells the callers whether anything was removed; drawing
    // and notices are left to them.
    const int a = SelectionStart();
    const int b = SelectionEnd();
    if (a == b) {
        return false;
    }
    text_.erase(static_cast<size_t>(a), static_cast<size_t>(b - a));
    caret_ = anchor_ = selEnd_ = a;
    return true;
}

// Puts one code point at the caret in place of the selection and returns 0 when it is refused. It
// neither draws nor notifies, so that Paste can insert many characters and report once.
int AUnicodeEdit::InsertChar(char32_t ch) {
    // The selection goes before the length is tested: a full field of five characters with two
    // selected has room again for the new one.
    DeleteSelection();
    if (static_cast<int>(text_.size()) >= maxLength_ || (digitsOnly && (ch < '0' || ch > '9'))) {
        Beep();
        return 0;
    }
    text_.insert(text_.begin() + caret_, ch);
    ++caret_;
    anchor_ = selEnd_ = caret_;
    return 1;
}

void AUnicodeEdit::InsertCharAdvance(char32_t ch) {
    if (caret_ > static_cast<int>(text_.size())) {
        return;
    }
    const int oldEnd = static_cast<int>(text_.size());
    if (InsertChar(ch) == 0) {
        return;
    }
    // Inside the text the caret moves on once more, past the character that followed: inserting
    // into "abc" at 0 leaves it at 2. At the end of the text it moves only past the new character.
    if (caret_ < oldEnd) {
        ++caret_;
        anchor_ = selEnd_ = caret_;
    }
    Redraw();
}

void AUnicodeEdit::InsertWideChar(std::u16string_view text) {
    if (text.empty()) {
        return;
    }
    // Only the first character of the text is used: two units when it starts with a high
    // surrogate, otherwise one.
    std::u32string t = Ucs4Of(
        Utf8FromCString(text.substr(0, text.size() > 1 && text[0] >= 0xD800 && text[0] <= 0xDBFF ? 2 : 1)));
    if (!t.empty()) {
        InsertChar(t[0]);
    }
    Redraw();
    // Digits collected so far are dropped, so that they do not join with a code typed after this
    // character.
    hex_.Clear();
    ShowModeText();
    NotifyChange();
}

void AUnicodeEdit::SetSelection(int anchor, int end) {
    const int len = static_cast<int>(text_.size());
    anchor_ = std::clamp(anchor, 0, len);
    // A negative end stands for the end of the text, so SetSelection(0, -1) selects everything.
    // Other values outside the text are pulled to its ends.
    selEnd_ = end < 0 ? len : std::clamp(end, 0, len);
    caret_ = selEnd_;
    Redraw();
}

void AUnicodeEdit::MoveCaret(int to, bool extend) {
    caret_ = std::clamp(to, 0, static_cast<int>(text_.size()));
    // Extending moves only the selection's end and leaves the anchor in place; otherwise both
    // collapse to the caret. Callers may pass -1 or length + 1, because the target is clamped.
    if (extend) {
        selEnd_ = caret_;
    } else {
        anchor_ = selEnd_ = caret_;
    }
}

void AUnicodeEdit::ChangedAndNotify() {
    Redraw();
    NotifyChange();
}

void AUnicodeEdit::Copy() {
    // With nothing selected the clipboard keeps what it holds.
    if (SelectionStart() == SelectionEnd()) {
        Beep();
        return;
    }
    // One Unicode text serves both clipboard forms here.
    SetClipboardText(Utf8Of(text_.substr(static_cast<size_t>(SelectionStart()),
                                         static_cast<size_t>(SelectionEnd() - SelectionStart()))));
}

void AUnicodeEdit::Cut() {
    Copy();
    // A read-only field still copies; only the removal is left out. Without a selection
    // DeleteSelection returns false and no change is reported.
    if (!readOnly_ && DeleteSelection()) {
        ChangedAndNotify();
    }
}

void AUnicodeEdit::Paste() {
    if (readOnly_) {
        return;
    }
    auto clip = GetClipboardText();
    if (!clip) {
        return;
    }
    std::u16string w = CStringFromUtf8(*clip);
    // Folding works on UTF-16 units, so it is done before the units are joined into code points.
    for (char16_t& c : w) {
        FoldWideChar(c);
    }
    for (char32_t c : Ucs4Of(Utf8FromCString(w))) {
        // The field has a single line, so line ends are skipped, as are the left-to-right and
        // right-to-left marks, which would take up a caret position without showing.
        if (c == u'\r' || c == u'\n' || c == 0x200E || c == 0x200F) {
            continue;
        }
        // The first refused character ends the paste, with one beep instead of one for each that
        // follows. In a digits-only field, pasting "12a3" inserts "12".
        if (InsertChar(c) == 0) {
            break;
        }
    }
    // One redraw and one notice cover the whole paste.
    ChangedAndNotify();
}

bool AUnicodeEdit::OnCommand(int id, int code, WindowHandle control, LResult& result) {
    // The edit commands of menus and accelerators (ID_EDIT_COPY, ID_EDIT_CUT, ID_EDIT_PASTE).
    switch (id) {
        case kEditCopy:
            Copy();
            result = 0;
            return true;
        case kEditCut:
            Cut();
            result = 0;
            return true;
        case kEditPaste:
            Paste();
            result = 0;
            return true;
        default:
            return SelfDrawnControl::OnCommand(id, code, control, result);
    }
}

// Copy and Cut follow the selection, Paste follows the clipboard. Marking the state as handled
// settles these commands here; the rest go to the base class.
bool AUnicodeEdit::UpdateCommand(CommandState& state) {
    switch (state.id) {
        case kEditCopy:
        case kEditCut:
            state.Enable(SelectionStart() != SelectionEnd());
            state.handled = true;
            return true;
        case kEditPaste:
            state.Enable(ClipboardHasText());
            state.handled = true;
            return true;
        default:
            return SelfDrawnControl::UpdateCommand(state);
    }
}

void AUnicodeEdit::ShowModeText() {
    if (quiet_) {
        return;
    }
    if (FrameServices* f = GetFrameServices()) {
        // Outside hexadecimal mode an empty text is sent, which clears the display.
        f->ShowModeText(hexMode_ ? HexModeText(hex_.Code()) : std::string());
    }
}

// --- Keys and characters ------------------------------------------------------------------------

const MessageMap& AUnicodeEdit::ClassMessageMap() {
    // A key pressed together with Alt can arrive as SysKeyDown. Both messages share one handler,
    // so that right Alt combinations reach the keyboard tables too.
    static const MessageMap map{&SelfDrawnControl::ClassMessageMap(),
                                {
                                    MapMessage(msg::Char, &AUnicodeEdit::OnChar),
                                    MapMessage(msg::KeyDown, &AUnicodeEdit::OnKeyDown),
                                    MapMessage(msg::SysKeyDown, &AUnicodeEdit::OnKeyDown),
                                    MapMessage(msg::ImeChar, &AUnicodeEdit::OnImeChar),
                                    MapMessage(msg::InputLangChange, &AUnicodeEdit::OnInputLangChange),
                                    MapMessage(msg::SetFocus, &AUnicodeEdit::OnSetFocus),
                                    MapMessage(msg::KillFocus, &AUnicodeEdit::OnKillFocus),
                                    MapMessage(msg::LButtonDown, &AUnicodeEdit::OnLButtonDown),
                                    MapMessage(msg::LButtonDblClk, &AUnicodeEdit::OnLButtonDblClk),
                                    MapMessage(msg::MouseMove, &AUnicodeEdit::OnMouseMove),
                                    MapMessage(msg::LButtonUp, &AUnicodeEdit::OnLButtonUp),
                                    MapMessage(msg::MouseFocus, &AUnicodeEdit::OnMouseFocus),
                                    MapMessage(kFocusSettled, &AUnicodeEdit::OnFocusSettled),
                                    MapMessage(msg::Size, &AUnicodeEdit::OnSize),
                                    MapMessage(msg::Enable, &AUnicodeEdit::OnEnable),
                                }};
    return map;
}

LResult AUnicodeEdit::OnKeyDown(WParam key, LParam lp) {
    // Cleared at each key, so a mark whose character message never came cannot swallow the
    // character of a later key.
    keyFromTable_ = false;
    justFocused_ = false;
    const bool ctrl = GetKeyState(vk::Control) < 0;
    const bool shift = GetKeyState(vk::Shift) < 0;
    const bool rightAlt = GetKeyState(vk::RMenu) < 0;
    // 1. The control's own keyboard tables, by the key's place.
    if (!ctrl || rightAlt) {
        // Caps Lock and Shift cancel each other: with both on, the plain character is taken.
        const bool shifted = shift != IsCapsLockOn();
        if (char32_t c = KeyboardTableChar(ActiveKeyboardLayout(), ScanCodeOf(lp), shifted, rightAlt);
            c != 0) {
            // Set before the character is typed. The system still sends its own character message
            // for the key, and OnChar drops it on seeing this mark.
            keyFromTable_ = true;  // the system's own character for this key is not taken
            TypeChar(c, true);
            return 0;
        }
    }
    // While the mouse is dragging a selection, the keyboard must not move its ends or change the
    // text under it.
    if (mouseSelecting_) {
        return 0;
    }
    // 3. Ctrl and Shift together turn the reading direction.
    if (reverseScreen_ && ctrl && shift && (key == vk::Shift || key == vk::Control)) {
        // The two directions, 1 for left to right and 2 for right to left, have different scroll
        // positions and mirrored places, so scrolling restarts and the whole field is painted
        // again.
        direction_ = direction_ == 1 ? 2 : 1;
        firstVisible_ = 0;
        drawn_.clear();
        RequestFullPaint();
        RepaintAll();
        UpdateCaret();
        return 0;
    }
    unsigned k = static_cast<unsigned>(key);
    // The arrows follow the screen. With the text running leftward, the left arrow has to go
    // forward in it, so the two keys are exchanged before the switch.
    if (direction_ == 2 && (k == vk::Left || k == vk::Right)) {
        k = k == vk::Left ? vk::Right : vk::Left;
    }
    const int len = static_cast<int>(text_.size());
    switch (k) {
        case vk::Back:
        case vk::Delete:
            if (readOnly_) {
                return 0;
            }
            if (!DeleteSelection()) {
                // Backspace takes the character before the caret, Delete the one after it. At the
                // matching end of the text nothing changes and no notice goes out.
                const int at = k == vk::Back ? caret_ - 1 : caret_;
                if (at < 0 || at >= len) {
                    return 0;
                }
                text_.erase(static_cast<size_t>(at), 1);
                caret_ = anchor_ = selEnd_ = at;
            }
            ChangedAndNotify();
            return 0;
        case vk::Home:
            // With Shift held, MoveCaret keeps the anchor and the selection grows to the start;
            // without it the selection collapses.
            MoveCaret(0, shift);
            Redraw();
            return 0;
        case vk::End:
            MoveCaret(len, shift);
            Redraw();
            return 0;
        case vk::Left:
            MoveCaret(caret_ - 1, shift);
            Redraw();
            return 0;
        case vk::Right:
            if (caret_ >= len && !shift) {
                anchor_ = selEnd_ = caret_;
            } else {
                MoveCaret(caret_ + 1, shift);
            }
            Redraw();
            return 0;
        case vk::Insert:
            // The older clipboard keys, Ctrl+Insert to copy and Shift+Insert to paste. Ctrl+C,
            // Ctrl+V and Ctrl+X arrive as characters and are handled in TypeChar.
            if (ctrl) {
                Copy();
            } else if (shift) {
                Paste();
            }
            return 0;
        case vk::F11:
            hexMode_ = !hexMode_;
            // Each switch of the mode begins with an empty code, so half a code from an earlier
            // use cannot return.
            hex_.Clear();
            ShowModeText();
            return 0;
        default:
            return Default();
    }
}

LResult AUnicodeEdit::OnChar(WParam wp, LParam) {
    justFocused_ = false;
    if (keyFromTable_) {
        keyFromTable_ = false;  // the table gave this key's character already
        return 0;
    }
    auto unit = static_cast<char16_t>(wp);
    // Characters come as UTF-16 units: a pair is joined before it is taken.
    if (unit >= 0xD800 && unit <= 0xDBFF) {
        // The first half waits for the next character message. A second half without one is
        // dropped below.
        pendingHigh_ = unit;
        return 0;
    }
    char32_t ch = unit;
    if (unit >= 0xDC00 && unit <= 0xDFFF) {
        if (pendingHigh_ == 0) {
            return 0;
        }
        ch = 0x10000 + ((static_cast<char32_t>(pendingHigh_) - 0xD800) << 10) + (unit - 0xDC00);
    }
    // Whatever came, the stored half is used up or abandoned, so it cannot pair with a later unit.
    pendingHigh_ = 0;
    TypeChar(ch, false);
    return 0;
}

// The common path for characters from the tables and from the system. The flag keeps table
// characters out of the hexadecimal entry and out of the handling of control characters.
void AUnicodeEdit::TypeChar(char32_t ch, bool fromTable) {
    if (mouseSelecting_) {
        return;
    }
    switch (ch) {
        // Ctrl+C, Ctrl+V and Ctrl+X arrive as the control characters 3, 22 and 24. They are tested
        // before the read-only check, so copying works in a read-only field.
        case 3:
            Copy();
            return;
        case 22:
            Paste();
            return;
        case 24:
            Cut();
            return;
        default:
            break;
    }
    if (ch < 32 && !fromTable) {
        Default();
        return;
    }
    if (readOnly_) {
        return;
    }
    // Characters from 256 upward are inserted directly, even in hexadecimal mode.
    if (hexMode_ && ch < 256 && !fromTable) {
        TypeHex(ch);
        return;
    }
    // The ideographic space and the full-width forms are folded before the insertion, so that the
    // digits-only test and the stored text see the folded character.
    if (ch == 0x3000 || (ch > 0xFF00 && ch < 0xFFEF)) {
        auto w = static_cast<char16_t>(ch);
        FoldWideChar(w);
        ch = w;
    }
    if (InsertChar(ch) != 0) {
        ChangedAndNotify();
    }
}

void AUnicodeEdit::TypeHex(char32_t ch) {
    char32_t value = 0;
    switch (hex_.Take(ch, value)) {
        case HexCodeEntry::Step::Pending:
            // Returns before the clearing at the end, so the digits so far stay for the next key.
            ShowModeText();
            return;
        case HexCodeEntry::Step::Complete:
            // Cleared before the change is reported, so the owner's handler finds the entry
            // already finished.
            hex_.Clear();
            if (InsertChar(value) != 0) {
                ChangedAndNotify();
            }
            break;
        case HexCodeEntry::Step::ControlValue:
            // The code is still complete for the message. The mode stays on, so another code can
            // be typed at once.
            vorla::ShowMessage(this, "HexadecimalCtrlValue", "s", {hex_.Code()});
            break;
        case HexCodeEntry::Step::NotHexadecimal:
            // A character that cannot belong to a code ends the mode, and the next key types
            // normally again.
            hexMode_ = false;
            vorla::ShowMessage(this, "NonHexadecimalValue", "s", {hex_.Code()});
            break;
    }
    hex_.Clear();
    ShowModeText();
}

// Gathers the bytes until they convert, since a character may come in one message or be spread
// over two. With code page 932, the value 0x82A0 brings the bytes 0x82 and 0xA0, which together
// give U+3042.
LResult AUnicodeEdit::OnImeChar(WParam wp, LParam) {
    if (readOnly_) {
        return 0;
    }
    // Code-page bytes: the lead byte first. The buffer never holds more than five.
    const unsigned lead = (wp >> 8) & 0xFF;
    const unsigned trail = wp & 0xFF;
    for (unsigned b : {lead, trail}) {
        // A single-byte character has no lead byte, and a zero must not enter the buffer.
        if (b == 0) {
            continue;
        }
        // When the buffer is full without a usable character, collecting starts over with the
        // current byte.
        if (multibyteCount_ >= static_cast<int>(multibyte_.size())) {
            multibyteCount_ = 0;
        }
        multibyte_[static_cast<size_t>(multibyteCount_++)] = static_cast<char>(b);
    }
    const int codePage = inputCodePage_ != 0 ? inputCodePage_ : KeyboardLayoutCodePage();
    std::optional<std::u16string> wide = vorla::platform::CodePageToWide(
        codePage, std::string_view(multibyte_.data(), static_cast<size_t>(multibyteCount_)));
    if (!wide || wide->empty()) {
        return 0;  // an incomplete lead byte waits for the next one
    }
    // The bytes are released only after a successful conversion, and before the text is inserted
    // and reported.
    multibyteCount_ = 0;
    for (char32_t c : Ucs4Of(Utf8FromCString(*wide))) {
        // The replacement character stands for bytes that had no meaning in the code page, so it
        // is not typed.
        if (c == 0xFFFD) {
            continue;
        }
        auto w = static_cast<char16_t>(c);
        // Folding takes one UTF-16 unit, so characters above 0xFFFF are left as they are.
        if (c <= 0xFFFF) {
            FoldWideChar(w);
            c = w;
        }
        if (InsertChar(c) == 0) {
            break;
        }
        ChangedAndNotify();
    }
    return 0;
}

LResult AUnicodeEdit::OnInputLangChange(WParam, LParam lp) {
    // For a language without an entry the earlier code page stays in force.
    if (int cp = CodePageOfLanguage(static_cast<unsigned>(lp)); cp != 0) {
        inputCodePage_ = cp;
    }
    multibyteCount_ = 0;  // bytes of the former language are not read in the new one
    return Default();
}

// --- Focus and mouse ----------------------------------------------------------------------------

LResult AUnicodeEdit::OnSetFocus(WParam, LParam) {
    greyCaret_ = false;
    // Gaining the focus selects the whole text, with the caret at its end.
    anchor_ = 0;
    caret_ = selEnd_ = static_cast<int>(text_.size());
    // Marks that the focus has just come. A click seen before the posted message arrives belongs
    // to the one that brought the focus and must leave the selection alone.
    justFocused_ = true;
    Post(kFocusSettled);
    Redraw();
    StartCaret();
    ShowModeText();
    if (Window* p = Parent()) {
        // The parent receives this field's handle as the new holder of the focus; OnKillFocus
        // sends 0 for the opposite case.
        p->Send(msg::EditFocusPassed, static_cast<WParam>(Handle()), 0);
    }
    return 0;
}

LResult AUnicodeEdit::OnKillFocus(WParam wp, LParam) {
    // The caret goes first, while its place still matches the layout on screen.
    StopCaret();
    SetInputMethodCaretRect(*this, Rect{});
    // The selection is dropped at the caret; OnSetFocus selects everything again on return.
    anchor_ = selEnd_ = caret_;
    mouseSelecting_ = false;
    Redraw();
    if (!quiet_) {
        if (FrameServices* f = GetFrameServices()) {
            // Only the display is cleared. The mode itself is kept, and OnSetFocus shows it again.
            f->ShowModeText("");
        }
    }
    // The message names the window that gets the focus; when it names none, the current focus is
    // asked for.
    Window* next = wp != 0 ? Window::FromHandle(static_cast<WindowHandle>(wp)) : Window::Focus();
    Window* p = Parent();
    // The parent is told only when the focus goes to another of its children, and not when it
    // leaves the parent altogether.
    if (p != nullptr && next != nullptr && next != this && next->Parent() == p) {
        p->Send(msg::EditFocusPassed, 0, 0);
    }
    return 0;
}

LResult AUnicodeEdit::OnLButtonDown(WParam, LParam lp) {
    if (!HasFocus()) {
        // OnSetFocus runs inside this call and sets justFocused_. It is cleared right after,
        // because this click is the one it was meant for, and the next one should place the caret.
        SetFocus();  // the first click selects the whole text
        justFocused_ = false;
        return 0;
    }
    if (justFocused_) {
        justFocused_ = false;
        return 0;
    }
    // The coordinate is a signed 16-bit value: during a drag to the left of the window it is
    // negative and would otherwise read as a large number.
    const int x = static_cast<std::int16_t>(LowWord(static_cast<std::uintptr_t>(lp)));
    // With the mouse captured, moves and the release still arrive when the pointer leaves the
    // field.
    SetCapture();
    mouseSelecting_ = true;
    // Sets the anchor as well, so the moves that follow extend the selection from here.
    MoveCaret(CharFromX(x), false);
    Redraw();
    return 0;
}

LResult AUnicodeEdit::OnMouseMove(WParam, LParam lp) {
    // A capture taken over by another window ends the extending, even though no button release was
    // seen.
    if (!mouseSelecting_ || Window::Capture() != this) {
        return 0;
    }
    const int x = static_cast<std::int16_t>(LowWord(static_cast<std::uintptr_t>(lp)));
    MoveCaret(CharFromX(x), true);
    Redraw();
    return 0;
}

LResult AUnicodeEdit::OnLButtonUp(WParam, LParam) {
    if (mouseSelecting_) {
        // Cleared before the capture is released, so messages caused by the release find the drag
        // already over.
        mouseSelecting_ = false;
        ReleaseCapture();
    }
    return 0;
}

LResult AUnicodeEdit::OnLButtonDblClk(WParam, LParam) {
    SetSelection(0, -1);
    return 0;
}

LResult AUnicodeEdit::OnFocusSettled(WParam, LParam) {
    justFocused_ = false;
    return 0;
}

LResult AUnicodeEdit::OnMouseFocus(WParam wp, LParam) {
    // The value 1 asks for a grey caret in a field that shows none. It is set before drawing,
    // since DrawCaret takes its colour from greyCaret_. Other values remove only a grey caret and
    // leave a normal one alone.
    if (wp == 1) {
        if (!caretShown_) {
            greyCaret_ = true;
            caretShown_ = true;
            if (auto dc = GetClientContext()) {
                DrawCaret(*dc, true);
            }
        }
    } else if (greyCaret_) {
        HideCaretNow();
        greyCaret_ = false;
    }
    return 0;
}

// --- Layout and drawing ---------------------------------------------------------------------------

const Font& AUnicodeEdit::FontFor(char32_t ch) {
    for (const auto& [c, f] : fontCache_) {
        if (c == ch) {
            return f;
        }
    }
    FontDescription d;
    if (FontTable* t = GetFontTable()) {
        t->Find(d, "UnicodeEdit", "", static_cast<int>(ch), 0);
    } else {
        d.face = DefaultFont().face;
        d.height = DefaultFont().height;
    }
    // Emptied as a whole when it has grown past 512 entries, which keeps the linear search short.
    if (fontCache_.size() > 512) {
        fontCache_.clear();
    }
    fontCache_.emplace_back(ch, FontFromDescription(d));
    return fontCache_.back().second;
}

int AUnicodeEdit::WidthOf(char32_t ch) {
    for (const auto& [c, w] : widthCache_) {
        if (c == ch) {
            return w;
        }
    }
    // The width is measured in the character's own font, with the same shaping calls as the
    // drawing, so that layout and picture agree.
    int w = 0;
    if (auto dc = GetClientContext()) {
        dc->SelectFont(FontFor(ch));
        w = GetTextExtentShaped(*dc, WideOf(std::u32string(1, ch))).cx;
    }
    if (!IsArabicForm(ch)) {
        // One pixel of space between characters, which also leaves room for the caret line.
        ++w;
    }
    if (widthCache_.size() > 512) {
        widthCache_.clear();
    }
    widthCache_.emplace_back(ch, w);
    return w;
}

void AUnicodeEdit::LayoutOnce() {
    // Computes the place of each character in screen order, starting at x 0 and shifted by the
    // scroll position. It does not choose the scroll position; LayoutText does that and runs this
    // again if needed.
    const int len = static_cast<int>(text_.size());
    // 1. Shaped, then put into visual order.
    wide_ = WideOf(text_);
    ShapeArabicText(wide_);
    shaped_ = Ucs4Of(Utf8FromCString(wide_));
    // Caret and selection are indexes into text_. If shaping changed the number of characters,
    // these would point to the wrong ones, so the unshaped text is shown instead.
    if (shaped_.size() != text_.size()) {
        shaped_ = text_;
    }
    LogicalToVisualWide(shaped_, direction_ == 2, visual_, map_, levels_);
    // Without a complete order the text is shown as stored, each position standing for the
    // character with the same index.
    if (static_cast<int>(visual_.size()) != len || static_cast<int>(map_.size()) != len) {
        visual_ = shaped_;
        map_.resize(static_cast<size_t>(len));
        levels_.assign(static_cast<size_t>(len), 1);
        for (int i = 0; i < len; ++i) {
            map_[static_cast<size_t>(i)] = i;
        }
    }
    if (direction_ == 2) {
        // Right-to-left text is laid out from its own start at x 0, as if it ran to the right;
        // LayoutText mirrors it afterwards. All three lists are turned together, because they
        // share one index.
        std::reverse(visual_.begin(), visual_.end());
        std::reverse(map_.begin(), map_.end());
        std::reverse(levels_.begin(), levels_.end());
    }
    // One entry more than the text has characters: the last is the place behind the text, where
    // the caret can stand.
    layout_.resize(static_cast<size_t>(len) + 1);
    // 2. Widths, from x 0 upward; the end position is 3 pixels wide.
    int x = 0;
    for (int i = 0; i <= len; ++i) {
        Position& p = layout_[static_cast<size_t>(i)];
        if (i < len) {
            p.ch = visual_[static_cast<size_t>(i)];
            // Drawing goes by screen order, caret and selection by text order; this index connects
            // the two.
            p.logical = std::clamp(map_[static_cast<size_t>(i)], 0, len - 1);
            p.level = levels_[static_cast<size_t>(i)];
        } else {
            p.ch = U' ';
            p.logical = len;
            p.level = direction_;
        }
        p.left = x;
        x += i < len ? WidthOf(p.ch) : 3;
        p.right = x;
        // The end position is never selected, as it stands for no character.
        p.selected = i < len && p.logical >= SelectionStart() && p.logical < SelectionEnd();
    }
    // 3. Scrolled to the first visible position; the last visible one reaches the width.
    firstVisible_ = std::clamp(firstVisible_, 0, len);
    const int shift = layout_[static_cast<size_t>(firstVisible_)].left;
    const int width = textArea_.Width();
    int lastVisible = -1;
    for (int i = 0; i <= len; ++i) {
        Position& p = layout_[static_cast<size_t>(i)];
        p.left -= shift;
        p.right -= shift;
        // A position that is only partly inside the area counts as hidden, so no half characters
        // are drawn.
        p.visible = p.left >= 0 && p.right <= width;
        if (p.visible) {
            lastVisible = i;
        }
    }
    if (lastVisible >= 0) {
        // The background behind the text is thus filled and clickable. With "ab" at widths 8 and
        // 9, the end position spans 17 to 20; in an area of 100 it is stretched to 100, and a
        // click at 50 finds the end of the text.
        layout_[static_cast<size_t>(lastVisible)].right = width;
    }
}

// Lays the text out and, when asked to scroll, brings the caret into view. Callers that only want
// to know where something is pass false, so asking for a place never moves the text.
void AUnicodeEdit::LayoutText(bool scroll) {
    LayoutOnce();
    if (scroll) {
        const int len = static_cast<int>(text_.size());
        int at = len;
        for (int i = 0; i <= len; ++i) {
            if (layout_[static_cast<size_t>(i)].logical == caret_) {
                at = i;
                break;
            }
        }
        // The four positions before the caret must be visible too, so some context remains while
        // moving or deleting backwards.
        bool allVisible = true;
        for (int i = std::max(0, at - 4); i <= at; ++i) {
            allVisible = allVisible && layout_[static_cast<size_t>(i)].visible;
        }
        if (!allVisible) {
            const int width = textArea_.Width();
            const Position& c = layout_[static_cast<size_t>(at)];
            const int absRight = c.right + layout_[0].left * -1;  // from the text's start
            // The text up to the caret fits into the area, so the view goes back to four positions
            // before it, or to the start.
            if (absRight <= width) {
                firstVisible_ = std::max(0, at - 4);
            } else {
                int first = len;
                for (int i = 0; i <= len; ++i) {
                    const int absLeft = layout_[static_cast<size_t>(i)].left - layout_[0].left;
                    // Looks for the first start from which the caret still fits. With positions 10
                    // wide, an area of 100 and the caret at 20 in a longer text, its right edge is
                    // 210, so the first start above 110 is position 12.
                    if (absLeft > absRight - width) {
                        first = i;
                        break;
                    }
                }
                // Four positions further leave room for more typing: 12 becomes 16 in that case.
                // The next line keeps the start from passing the caret itself.
                firstVisible_ = std::min(first + 4, len);
                firstVisible_ = std::min(firstVisible_, at);
            }
            // The places were computed for the old start and have to be worked out again.
            LayoutOnce();
        }
    }
    // 5. Right to left: mirrored in the text area.
    if (direction_ == 2) {
        const int width = textArea_.Width();
        for (Position& p : layout_) {
            // Left and right change roles: in an area of 100, a position from 0 to 8 goes to 92 to
            // 100.
            const int l = width - p.right;
            p.right = width - p.left;
            p.left = l;
        }
    }
}

void AUnicodeEdit::DrawPosition(DrawContext& dc, const Position& p) {
    ++drawnPositions_;
    Rect r{textArea_.left + p.left, textArea_.top, textArea_.left + p.right, textArea_.bottom};
    // The background comes first and wipes out the old character; for a blank it is all that is
    // needed.
    dc.FillRect(r, p.selected ? selBackColour_ : backColour_);
    if (p.ch == U' ' || p.ch == 0) {
        return;
    }
    dc.SelectFont(FontFor(p.ch));
    dc.SetTextColor(p.selected ? selTextColour_ : textColour_);
    dc.SetTransparentText(true);
    // Centred in the height. A line taller than the area starts at its top edge instead of above
    // it.
    const int y = textArea_.top + std::max(0, (textArea_.Height() - dc.LineHeight()) / 2);
    ExtTextOutShaped(dc, r.left, y, r, WideOf(std::u32string(1, p.ch)));
}

// Brings the window up to date by painting only the positions that differ from the last picture,
// which avoids flicker while typing. Methods that change text, caret or selection call it
// afterwards.
void AUnicodeEdit::Redraw() {
    if (!IsWindow()) {
        return;
    }
    const bool hadCaret = caretShown_;
    LayoutText(true);
    auto dc = GetClientContext();
    if (!dc) {
        return;
    }
    if (hadCaret && !greyCaret_) {
        // The old caret is erased before positions are painted and drawn again after them, so no
        // trace of it stays at its former place.
        caretShown_ = false;
        DrawCaret(*dc, false);
    }
    const size_t n = layout_.size();
    for (size_t i = 0; i < n; ++i) {
        const Position& p = layout_[i];
        // Only what can be seen is compared. The index in the text may change without the picture
        // changing.
        const bool same = i < drawn_.size() && drawn_[i].ch == p.ch && drawn_[i].left == p.left &&
                          drawn_[i].right == p.right && drawn_[i].selected == p.selected &&
                          drawn_[i].visible == p.visible;
        if (same) {
            continue;
        }
        if (p.visible) {
            DrawPosition(*dc, p);
        }
    }
    // What lies beyond the last position (a shorter text) is background again.
    if (n < drawn_.size()) {
        int from = textArea_.right;
        for (const Position& p : layout_) {
            from = std::min(from, textArea_.left + p.left);
        }
        Rect c = ClientRect();
        // The freed space lies on the side where the text ends: to the left for right-to-left
        // text, otherwise to the right.
        if (direction_ == 2) {
            dc->FillRect(
                Rect{textArea_.left, textArea_.top, textArea_.left + layout_.back().left, textArea_.bottom},
                backColour_);
        } else {
            dc->FillRect(
                Rect{textArea_.left + layout_.back().right, textArea_.top, c.right - 5, textArea_.bottom},
                backColour_);
        }
    }
    // Recorded after painting, as the state that the next Redraw is compared with.
    drawn_ = layout_;
    if (hadCaret && !greyCaret_) {
        caretShown_ = true;
        DrawCaret(*dc, true);
    }
    UpdateCaret();
}

void AUnicodeEdit::DrawAll(DrawContext& dc) {
    // Paints the whole field without looking at drawn_, since after a full paint nothing of the
    // former picture can be relied on.
    dc.FillRect(ClientRect(), backColour_);
    // The field's frame, as every edit of the forms has: on a window of the field's own
    // colour it is all that shows where to type. It lies in the margin outside the text area.
    dc.FrameRect(ClientRect(), SystemColor(syscolor::ButtonShadow));
    LayoutText(true);
    for (const Position& p : layout_) {
        if (p.visible) {
            DrawPosition(dc, p);
        }
    }
    // Later calls of Redraw continue from this picture.
    drawn_ = layout_;
    if (caretShown_) {
        DrawCaret(dc, true);
    }
}

Rect AUnicodeEdit::CaretRect() {
    LayoutText(false);
    for (const Position& p : layout_) {
        // Goes by the index in the text, so in mixed text the caret stands beside its character
        // wherever that is shown.
        if (p.logical != caret_) {
            continue;
        }
        if (!p.visible) {
            // A caret scrolled out of view gives an empty rectangle, and DrawCaret then draws
            // nothing.
            return {};
        }
        // The caret stands where the character begins to be read: one pixel before its left edge
        // at level 1, one pixel after its right edge otherwise.
        const int x = textArea_.left + (p.level == 1 ? p.left - 1 : p.right + 1);
        // Two pixels are left free above and below: in an area 20 high the line runs from 2 to 18.
        return Rect{x, textArea_.top + 2, x + 1, textArea_.top + 2 + textArea_.Height() - 4};
    }
    return {};
}

void AUnicodeEdit::DrawCaret(DrawContext& dc, bool on) {
    // Erased where it was drawn: a change may have moved the caret since.
    Rect r = on || caretDrawn_.IsEmpty() ? CaretRect() : caretDrawn_;
    caretDrawn_ = Rect{};
    if (r.IsEmpty()) {
        return;
    }
    if (on) {
        dc.FillRect(r, greyCaret_ ? SystemColor(syscolor::GrayText) : textColour_);
        // The place is remembered, because after a change of text or scroll position CaretRect
        // would give a different one.
        caretDrawn_ = r;
        return;
    }
    // Erased: the positions under the caret's column are drawn again.
    dc.FillRect(r, backColour_);
    for (const Position& p : layout_) {
        const int l = textArea_.left + p.left;
        const int rr = textArea_.left + p.right;
        // The column usually belongs to the neighbouring character, since the line stands a pixel
        // outside its own. Before the first character it lies in the margin, where the background
        // is enough.
        if (p.visible && l <= r.left && r.left < rr) {
            DrawPosition(dc, p);
        }
    }
}

void AUnicodeEdit::UpdateCaret() {
    if (!HasFocus()) {
        return;
    }
    Rect r = CaretRect();
    // Tells the input method where to open its window. When the caret is out of view, the left
    // edge of the text area is given instead.
    SetInputMethodCaretRect(
        *this, r.IsEmpty() ? Rect{textArea_.left, textArea_.top, textArea_.left + 1, textArea_.bottom} : r);
}

// Turns a window coordinate into an index in the text. The scroll position stays as it is during
// the search; the caller's Redraw scrolls afterwards.
int AUnicodeEdit::CharFromX(int x) {
    LayoutText(false);
    const int rel = x - textArea_.left;
    const int width = textArea_.Width();
    const Position* best = nullptr;
    if (rel >= width) {
        for (const Position& p : layout_) {
            // Right of the area the nearest hidden position is chosen, so dragging past the edge
            // scrolls the text bit by bit instead of jumping to its far end.
            if (!p.visible && p.right > width && (best == nullptr || p.left < best->left)) {
                best = &p;
            }
        }
        return best != nullptr ? best->logical : static_cast<int>(text_.size());
    }
    if (rel < 0) {
        for (const Position& p : layout_) {
            // The same for the left side: of the positions that begin before the area, the one
            // reaching furthest right is nearest.
            if (!p.visible && p.left < 0 && (best == nullptr || p.right > best->right)) {
                best = &p;
            }
        }
        return best != nullptr ? best->logical : 0;
    }
    for (const Position& p : layout_) {
        if (p.visible && rel >= p.left && rel < p.right) {
            return p.logical;
        }
    }
    // A place that belongs to no visible position leaves the caret where it is.
    return caret_;
}

// --- The return edit ----------------------------------------------------------------------------

const MessageMap& AReturnUnicodeEdit::ClassMessageMap() {
    // The entry for characters is found before that of the base map, so Return can be filtered
    // out; the other messages go on to the base class.
    static const MessageMap map{&AUnicodeEdit::ClassMessageMap(),
                                {
                                    MapMessage(msg::Char, &AReturnUnicodeEdit::OnReturnChar),
                                }};
    return map;
}

bool AReturnUnicodeEdit::PreTranslateMessage(Message& message) {
    // Return is caught before it is translated or reaches a default button. Only messages meant
    // for this window count.
    if (message.id == msg::KeyDown && message.wParam == vk::Return && message.window == Handle()) {
        if (Window* p = Parent()) {
            // Posted, not sent, so the parent acts after this key has been dealt with and may then
            // even close the field.
            p->Post(msg::Command, MakeWParam(static_cast<unsigned>(Id()), notify::ValueTaken),
                    static_cast<LParam>(Handle()));
        }
        return true;
    }
    return Window::PreTranslateMessage(message);
}

LResult AReturnUnicodeEdit::OnReturnChar(WParam wp, LParam lp) {
    // A carriage return that arrives as a character by another way is dropped too; otherwise
    // TypeChar would hand it on as a control character.
    if (wp == u'\r') {
        return 0;
    }
    return OnChar(wp, lp);
}
