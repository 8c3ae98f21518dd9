// The common edit control and auto input.
#include "forms/VorlaEdit.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "core/BusyIndicator.h"
#include "core/ClientSettings.h"
#include "core/LanguageList.h"
#include "core/TextTable.h"
#include "forms/ABaseDialog.h"
#include "forms/ABaseFormView.h"
#include "forms/FrameServices.h"
#include "forms/FullText.h"
#include "forms/fields/FieldUtils.h"
#include "forms/fields/TextConversions.h"
#include "platform/fs/Files.h"
#include "platform/win/Application.h"
#include "platform/win/Clipboard.h"
#include "platform/win/Keys.h"

using namespace vorla::win;

namespace {

// This is the measure that CutWideToBytes and the checks on typing and pasting compare with the
// limit: bytes, not characters.
int Utf8Bytes(std::u16string_view text) {
    int n = 0;
    for (char16_t c : text) n += Utf8BytesOfUnit(c);
    return n;
}

// The wide text cut before the first character that would pass `limit` bytes.
std::u16string CutWideToBytes(std::u16string_view text, int limit) {
    int n = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        // Both halves of a surrogate pair are taken in one step, so the cut cannot fall between
        // them.
        std::size_t step = (text[i] >= 0xD800 && text[i] <= 0xDBFF && i + 1 < text.size()) ? 2 : 1;
        int b = Utf8Bytes(text.substr(i, step));
        // The cut comes at the first character that does not fit, even if a shorter one follows.
        // With a limit of 3, "aéé" takes 1 + 2 bytes and ends as "aé".
        if (n + b > limit)
            break;
        n += b;
        i += step;
    }
    return std::u16string(text.substr(0, i));
}

bool IsRightToLeftInterface() {
    LanguageList* l = GetLanguageList();
    return l != nullptr && l->GetCurrentDirection() == 'R';
}

}  // namespace

int ExpandTextThreshold() {
    return FrameExpandTextLength();
}

std::string CurrentLibraryCode() {
    return FrameCurrentLibrary();
}

VorlaEdit::VorlaEdit() = default;

// A negative length gives the limit and also rules out the full-text button: -200 means 200 bytes
// and no button.
VorlaEdit::VorlaEdit(Window* owner, int controlId, int length, int fullTextButtonId)
    : owner_(owner),
      controlId_(controlId),
      fullTextId_(fullTextButtonId),
      limit_(length < 0 ? -length : length),
      expandAllowed_(length >= 0) {}

VorlaEdit::~VorlaEdit() = default;

const MessageMap& VorlaEdit::ClassMessageMap() {
    static const MessageMap map{&Edit::ClassMessageMap(),
                                {
                                    MapMessage(msg::Char, &VorlaEdit::OnChar),
                                    MapMessage(msg::KeyDown, &VorlaEdit::OnKeyDown),
                                    MapMessage(msg::Paste, &VorlaEdit::OnPaste),
                                    MapMessage(msg::Cut, &VorlaEdit::OnCut),
                                    MapMessage(msg::Clear, &VorlaEdit::OnClear),
                                    MapMessage(msg::Move, &VorlaEdit::OnMoveOrSize),
                                    MapMessage(msg::Size, &VorlaEdit::OnMoveOrSize),
                                    MapMessage(msg::ShowWindow, &VorlaEdit::OnShowWindow),
                                    MapMessage(msg::Enable, &VorlaEdit::OnEnable),
                                }};
    return map;
}

void VorlaEdit::SetupControl(Window& owner) {
    // An owner given to the constructor is kept, and the one passed in only fills the gap.
    if (owner_ == nullptr) {
        owner_ = &owner;
    }
    SetupControl();
}

void VorlaEdit::SetupControl() {
    if (!IsWindow()) {
        return;
    }
    // The limit is lifted before it is applied below, because the cut needs the whole input in the
    // edit before it can take its piece.
    if (method_ == kAutoInputCut || method_ == kAutoInputServer) {
        limit_ = 0;
        ModifyStyle(style::EditUpperCase, 0);
    }
    if (limit_ > 0) {
        SetLimitText(limit_);
    }
    // Modes 2 and 3 take digits alone, so the platform can refuse other typed characters by
    // itself. Pasted text is still checked by ValidateMode.
    if (editMode_ == 2 || editMode_ == 3) {
        ModifyStyle(0, style::EditNumber);
    }
    if ((Style() & style::EditAutoHScroll) == 0) {
        ModifyStyle(0, style::EditAutoHScroll);
    }
    // The test for an existing button lets SetupControl run again without narrowing the edit
    // twice.
    if (expandAllowed_ && limit_ >= ExpandTextThreshold() && !fullText_) {
        CreateFullTextButton();
    }
}

void VorlaEdit::CreateFullTextButton() {
    // The button is placed in the owner's window, so the edit must be a direct child of the owner
    // and the owner must know a child under this id.
    if (owner_ == nullptr || owner_->Child(controlId_) == nullptr || Parent() != owner_) {
        return;  // the edit stays as it is
    }
    Rect r = WindowRect();
    // Right to left the button takes the edit's left end, but only in a layout that is
    // mirrored already: an owner that mirrors its controls later (a dialog as it starts,
    // a form once it is shown) reflects the edit narrowed at its right end, and the
    // button then follows the edit's left edge. Narrowed at the left before the mirror,
    // the edit would end up 13 pixels short at its right, and the button would land
    // beside the edit on the control next to it.
    constexpr std::uint32_t kMirrored = style::ExRtlReading | style::ExRight;
    const bool rtl = IsRightToLeftInterface() && (owner_->ExStyle() & kMirrored) == kMirrored;
    auto button = std::make_unique<FullTextButton>(owner_, this, limit_, IsReadOnly());
    int id = fullTextId_ == -1 ? kFullTextButtonId : fullTextId_;
    Rect b = rtl ? Rect{r.left, r.top, r.left + kFullTextButtonWidth, r.bottom}
                 : Rect{r.right - kFullTextButtonWidth, r.top, r.right, r.bottom};
    // Nothing has been changed yet when the creation fails: the local pointer drops the button and
    // the edit keeps its full width.
    if (!button->Create("button", "", style::Child | style::Visible | style::ButtonBitmap, b, owner_, id)) {
        return;
    }
    button->LoadBitmaps();
    // Stored before the edit is moved, since the move brings OnMoveOrSize to PlaceCompanions,
    // which looks for the button here.
    fullText_ = std::move(button);
    // The edit gives up just the button's width, so the two together fill the edit's former
    // rectangle.
    Rect e = rtl ? Rect{r.left + kFullTextButtonWidth, r.top, r.right, r.bottom}
                 : Rect{r.left, r.top, r.right - kFullTextButtonWidth, r.bottom};
    Move(e, true);
    RecordInOwnersResizer();
}

void VorlaEdit::RecordInOwnersResizer() {
    ControlResizer* resizer = nullptr;
    if (auto* dlg = dynamic_cast<ABaseDialog*>(owner_)) {
        resizer = &dlg->Resizer();
    } else if (auto* form = dynamic_cast<ABaseFormView*>(owner_)) {
        resizer = &form->Resizer();
    }
    // A resizer that already has entries may hold the edit's old rectangle, so the edit is
    // recorded again after narrowing. An empty one has recorded nothing yet.
    if (resizer != nullptr && resizer->EntryCount() > 0) {
        resizer->RecordControl(*this);
    }
}

void VorlaEdit::PlaceSideButton(vorla::win::Window* button, int width) {
    if (button == nullptr || !button->IsWindow()) {
        return;
    }
    Rect r = WindowRect();
    int beside = 0;
    if (FullTextButton* f = GetFullTextButton(); f != nullptr && f->IsWindow()) {
        // The side button goes outside the full-text button with one pixel between them. With the
        // edit's right edge at 200 and a full-text button 13 wide, the side button starts at 214.
        // Right to left, the same distance is taken off to the left, along with the button's own
        // width.
        beside = f->WindowRect().Width() + 1;
    }
    const LanguageList* languages = GetLanguageList();
    const bool rtl = languages != nullptr && languages->GetCurrentDirection() == 'R';
    const int left = rtl ? r.left - width - beside : r.right + beside;
    button->Move(Rect{left, r.top, left + width, r.top + r.Height()}, true);
}

void VorlaEdit::ReadOnlySideButton(vorla::win::Window* button, bool readOnly) {
    if (button != nullptr && button->IsWindow()) {
        // Enabled only when the edit itself is enabled, so turning read-only off does not wake the
        // button of a disabled edit.
        button->Enable(!readOnly && IsEnabled());
        button->Invalidate();
    }
}

void VorlaEdit::PlaceCompanions() {
    if (!fullText_ || !fullText_->IsWindow()) {
        return;
    }
    Rect r = WindowRect();
    Rect b = fullText_->WindowRect();
    int w = b.Width();
    // The button is set against the outer edge of the edit as it stands now and takes its height,
    // while its own width is kept.
    int left = IsRightToLeftInterface() ? r.left - w : r.right;
    fullText_->Move(Rect{left, r.top, left + w, r.top + r.Height()}, true);
}

LResult VorlaEdit::OnMoveOrSize(WParam, LParam) {
    Default();
    PlaceCompanions();
    return 0;
}

LResult VorlaEdit::OnShowWindow(WParam show, LParam) {
    Default();
    ShowCompanions(show != 0);
    PlaceCompanions();
    return 0;
}

LResult VorlaEdit::OnEnable(WParam enable, LParam) {
    Default();
    EnableCompanions(enable != 0);
    PlaceCompanions();
    return 0;
}

void VorlaEdit::ShowCompanions(bool show) {
    if (fullText_ && fullText_->IsWindow())
        fullText_->Show(show);
    // CompanionButton may give null, which means there is no second button to keep in step.
    if (vorla::win::Window* button = CompanionButton(); button != nullptr && button->IsWindow())
        button->Show(show);
}

void VorlaEdit::EnableCompanions(bool enable) {
    if (fullText_ && fullText_->IsWindow())
        fullText_->Enable(enable);
    if (vorla::win::Window* button = CompanionButton(); button != nullptr && button->IsWindow())
        button->Enable(enable);
}

// --- Text access ------------------------------------------------------------------------------

void VorlaEdit::ApplyAlignment(std::u16string_view text) {
    std::u16string t(text);
    bool rtl = DetectTextDirection(t.c_str()) == 2;
    // The first argument is removed and the second added, so the alignment follows the direction
    // of the new text and a change back to left-to-right text clears it again.
    ModifyStyle(rtl ? 0 : style::EditRight, rtl ? style::EditRight : 0);
}

void VorlaEdit::SetTextAnsi(std::string_view text) {
    std::string t(text);
    if (limit_ > 0) {
        t = CutUtf8(std::move(t), static_cast<std::size_t>(limit_));
    }
    // The text is remembered after the cut, so it matches what the window is given.
    lastSet_ = t;
    std::u16string wide = CStringFromUtf8(std::string_view(t));
    ApplyAlignment(wide);
    // The window's own method is called directly, as the text has been cut and aligned already and
    // SetTextWide of this class would do both again.
    Window::SetTextWide(wide);
}

void VorlaEdit::SetTextWide(std::u16string_view text) {
    std::u16string t = limit_ > 0 ? CutWideToBytes(text, limit_) : std::u16string(text);
    ApplyAlignment(t);
    Window::SetTextWide(t);
}

void VorlaEdit::GetText(std::string& out) const {
    out = Text();
}
void VorlaEdit::GetDisplayText(std::string& out) const {
    out = Text();
}

int VorlaEdit::GetTextWide(char16_t* buffer, int size) const {
    if (buffer == nullptr || size <= 0) {
        return 0;
    }
    std::u16string t = TextWide();
    std::size_t n = std::min<std::size_t>(t.size(), static_cast<std::size_t>(size - 1));
    // If the last unit that fits is the first half of a pair, it is left out. With room for two
    // units, "a" followed by a pair gives "a" alone.
    if (n > 0 && n < t.size() && t[n - 1] >= 0xD800 && t[n - 1] <= 0xDBFF) {
        --n;  // never half a pair
    }
    std::copy_n(t.data(), n, buffer);
    buffer[n] = 0;
    return static_cast<int>(n);
}

int VorlaEdit::GetTextAnsi(char* buffer, int size) {
    if (buffer == nullptr || size <= 0) {
        return 0;
    }
    // After a server conversion the converted text is handed out in place of what the window
    // shows, until GetAutoInputState clears it.
    std::string source = (method_ == kAutoInputServer && !converted_.empty()) ? converted_ : Text();
    std::string cut = CutUtf8(source, static_cast<std::size_t>(size - 1));
    std::memcpy(buffer, cut.data(), cut.size());
    buffer[cut.size()] = '\0';
    // The result is 1 when the whole text fitted and 0 when its end was cut off.
    return cut.size() == source.size() ? 1 : 0;
}

std::string VorlaEdit::GetTextAnsi() {
    if (method_ == kAutoInputServer && !converted_.empty()) {
        return converted_;
    }
    return Text();
}

int VorlaEdit::SetMaxLength(int previousLength, int newLength) {
    // The limits follow the new length even when the caller's previous one is the same:
    // callers name a fixed previous length, and the edit may hold another limit by now.
    limit_ = std::max(0, newLength);
    SetLimitText(limit_);
    if (previousLength == newLength) {
        return 0;
    }
    std::u16string text = TextWide();
    // Line breaks are flattened before the cut, so they do not use up bytes: "a\r\nb" becomes "a
    // b", with the carriage return dropped and the line feed turned into a blank.
    std::u16string flat;
    for (char16_t c : text) {
        if (c == u'\r')
            continue;
        flat += c == u'\n' ? u' ' : c;
    }
    std::u16string cut = limit_ > 0 ? CutWideToBytes(flat, limit_) : flat;
    // A text that needs no change is not set again, which leaves the caret and the selection
    // alone. The result 1 tells the caller that the text was changed.
    if (cut == text) {
        return 0;
    }
    SetTextWide(cut);
    return 1;
}

bool VorlaEdit::SetReadOnly(bool flag) {
    if (fullText_) {
        // The button is told even while the edit has no window, in which case the method still
        // returns false.
        fullText_->SetReadOnlyFlag(flag);
    }
    if (!IsWindow()) {
        return false;
    }
    Edit::SetReadOnly(flag);
    return true;
}

void VorlaEdit::SetAutoInputText(const char* library) {
    // A null or empty library keeps the one set before.
    if (library != nullptr && *library != '\0') {
        autoInputLibrary_ = CutUtf8(library, 8);
    }
}

void VorlaEdit::MoveCaretHome() {
    Send(msg::KeyDown, vk::Home, 0);
}

int VorlaEdit::GetAutoInputState() {
    if (method_ != kAutoInputServer) {
        return method_;
    }
    // A finished server conversion is reported once: the first call gives 1 and drops the
    // converted text, the next gives 0. Callers that want the converted text must fetch it with
    // GetTextAnsi before they ask for the state.
    if (!converted_.empty()) {
        converted_.clear();
        return 1;
    }
    return 0;
}

int VorlaEdit::ResetAutoInputState() {
    int m = method_;
    method_ = 0;
    return m;
}

// --- Counting ----------------------------------------------------------------------------------

int VorlaEdit::AnsiByteCount(const char* text) const {
    if (text == nullptr) {
        return 0;
    }
    // The ANSI code page's text in wide characters, at most the limit plus one of them.
    std::string utf8(std::strlen(text) * 3 + 1, '\0');
    CodePageToUtf8(0, 0, text, -1, utf8.data(), static_cast<int>(utf8.size()));
    std::u16string wide = CStringFromUtf8(std::string_view(utf8.c_str()));
    if (wide.size() > static_cast<std::size_t>(ByteLimit() + 1)) {
        wide.resize(static_cast<std::size_t>(ByteLimit() + 1));
    }
    return Utf8Bytes(wide);
}

int VorlaEdit::WindowByteCount() const {
    return Utf8Bytes(TextWide());
}

int VorlaEdit::BytesWithoutSelection() const {
    std::u16string t = TextWide();
    int start = 0;
    int end = 0;
    GetSel(start, end);
    // The positions are held inside the text and in order before they are used, as erase throws
    // for a start past the end.
    start = std::clamp(start, 0, static_cast<int>(t.size()));
    end = std::clamp(end, start, static_cast<int>(t.size()));
    // Typed or pasted text replaces the selection, so the selected bytes are free again: "héllo"
    // takes 6 bytes, and with "é" selected 4 count.
    t.erase(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
    return Utf8Bytes(t);
}

// --- Edit modes --------------------------------------------------------------------------------

bool VorlaEdit::IsValidForMode(int mode, std::string_view text) {
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    switch (mode) {
        case 1:
            return std::all_of(text.begin(), text.end(), [&](char c) {
                // The cast matters, because isalpha is undefined for a negative char, and the
                // bytes of characters beyond ASCII may be negative.
                return std::isalpha(static_cast<unsigned char>(c)) || digit(c) || c == '_' || c == '$';
            });
        case 2:
            // An empty text passes here, so the field can be cleared. Mode 3 below refuses it.
            return std::all_of(text.begin(), text.end(), digit);
        case 3:
            // At least one digit must not be zero: "007" passes, while "0", "000" and an empty
            // text fail. Deleting the last digit is therefore undone by ValidateMode.
            return !text.empty() && std::all_of(text.begin(), text.end(), digit) &&
                   text.find_first_not_of('0') != std::string_view::npos;
        case 4:
            return text.empty() || text == "Y" || text == "N";
        case 5: {
            int separators = 0;
            for (std::size_t i = 0; i < text.size(); ++i) {
                char c = text[i];
                if (c == '-' || c == '/') {
                    // One separator is accepted, and not in first place: "12-34" and the
                    // half-typed "12-" pass, "-12" and "1-2/3" fail.
                    if (i == 0 || ++separators > 1)
                        return false;
                } else if (!digit(c)) {
                    return false;
                }
            }
            return true;
        }
        case 6:
            return text.empty() || text == "+" || text == "-";
        default:
            return true;
    }
}

void VorlaEdit::ValidateMode(const std::u16string& previous) {
    // The check runs after the change is already in the window, and a bad text is replaced by the
    // previous one with the caret at its end. Callers save the previous text only when a mode is
    // set, so mode 0 must leave before it could be used.
    if (editMode_ == 0 || IsValidForMode(editMode_, Text())) {
        return;
    }
    Window::SetTextWide(previous);
    MessageBeep(0xFFFFFFFFu);
    int len = static_cast<int>(TextWide().size());
    SetSel(len, len);
}

// --- Characters and keys -------------------------------------------------------------------------

void VorlaEdit::PassChar(char16_t ch) {
    const Message* m = CurrentMessage();
    // A message is built anew because the character may have been folded to its plain form since
    // it arrived. The current message lends its repeat count and flags, and without one the count
    // is 1.
    Message pass{Handle(), msg::Char, ch, m != nullptr ? m->lParam : 1, nullptr};
    DefaultProc(pass);
}

LResult VorlaEdit::OnChar(WParam wp, LParam) {
    auto ch = static_cast<char16_t>(wp);
    if (IsReadOnly()) {
        PassChar(ch);
        return 0;
    }
    const WindowHandle self = Handle();
    if (ch == 3) {
        PassChar(ch);
        return 0;
    }
    // Ctrl+X and Ctrl+V arrive as characters 24 and 22. Turning them into the cut and paste
    // messages gives the keyboard and other senders of those messages the same checks and a single
    // notice.
    if (ch == 24) {
        Send(msg::Cut);  // the cut handler sends the notice
        return 0;
    }
    if (ch == 22) {
        Send(msg::Paste);  // the paste handler filters, checks and notices
        return 0;
    }
    // Backspace makes the text shorter, so it skips the limit, but the mode is still checked
    // because the remaining text may not be valid.
    if (ch == 8) {
        std::u16string previous = editMode_ != 0 ? TextWide() : std::u16string();
        PassChar(ch);
        ValidateMode(previous);
        SendChangeNotice();
        return 0;
    }
    // Input methods and full-width keyboards give the plain forms.
    FoldWideChar(ch);
    if (method_ == 0 && limit_ == 0 && editMode_ == 0) {
        PassChar(ch);
        if (FromHandle(self) == this)
            SendChangeNotice();
        return 0;
    }
    std::u16string previous = editMode_ != 0 ? TextWide() : std::u16string();
    // With auto input on, the limit is not checked here. Control characters below 0x20 are not
    // counted. With a limit of 10 and 9 bytes in the edit, "e" is accepted and "é", two bytes, is
    // refused.
    if (method_ == 0 && ch >= 0x20) {
        // Every character counts, the full stop as much as any other.
        if (BytesWithoutSelection() + Utf8BytesOfUnit(ch) > ByteLimit()) {
            MessageBeep(0xFFFFFFFFu);
            return 0;
        }
    }
    PassChar(ch);
    // The default handling may have led to the destruction of the edit, so members are used again
    // only if the handle still leads here.
    if (FromHandle(self) != this)
        return 0;
    ValidateMode(previous);
    // The piece is taken as soon as the line reaches the full length. With start 2, length 5 and
    // total 10, the tenth character of "ABCDEFGHIJ" leaves "CDEFG".
    if (method_ == kAutoInputCut && cutTotal_ > 0 && LineLength() == cutTotal_) {
        std::u16string t = TextWide();
        std::u16string piece =
            static_cast<std::size_t>(cutStart_) < t.size()
                ? t.substr(static_cast<std::size_t>(cutStart_), static_cast<std::size_t>(cutLength_))
                : std::u16string();
        Window::SetTextWide(piece);
        SetSel(static_cast<int>(piece.size()), static_cast<int>(piece.size()));
    }
    SendChangeNotice();
    return 0;
}

LResult VorlaEdit::OnKeyDown(WParam key, LParam) {
    bool shift = GetKeyState(vk::Shift) < 0;
    // Shift+Delete is the platform's cut, which has its own handler and notice, so it is not
    // counted as a deletion here.
    bool deleteKey = key == vk::Delete && !shift && !IsReadOnly();
    std::u16string previous = deleteKey && editMode_ != 0 ? TextWide() : std::u16string();
    const WindowHandle self = Handle();
    Default();
    if (deleteKey && FromHandle(self) == this) {
        ValidateMode(previous);
        SendChangeNotice();
    }
    return 0;
}

LResult VorlaEdit::OnPaste(WParam, LParam source) {
    if (IsReadOnly()) {
        return 0;
    }
    std::u16string text;
    if (source != 0) {
        // A sender may pass its own text in place of the clipboard as a pointer to a wide string.
        // The string must live until the handler returns, so such a message has to be sent, not
        // posted.
        text = *reinterpret_cast<const std::u16string*>(source);
    } else {
        std::optional<std::string> clip = GetClipboardText();
        if (!clip) {
            return 0;
        }
        text = CStringFromUtf8(std::string_view(*clip));
    }
    std::u16string previous = editMode_ != 0 ? TextWide() : std::u16string();
    const WindowHandle self = Handle();
    if (method_ != 0) {
        // Auto input takes scanned text as the platform pastes it.
        DefaultProc(Message{Handle(), msg::Paste, 0, reinterpret_cast<LParam>(&text), nullptr});
    } else {
        // The filtered text goes in; the clipboard keeps what the user copied.
        std::u16string in;
        // Counting starts from the bytes that remain once ReplaceSel has replaced the selection.
        int n = BytesWithoutSelection();
        bool cut = false;
        for (std::size_t i = 0; i < text.size(); ++i) {
            char16_t c = text[i];
            if (!keepLineBreaks_ && c == u'\r')
                continue;
            if (!keepLineBreaks_ && c == u'\n')
                c = u' ';
            FoldWideChar(c);
            // A pair is measured and added as one unit, and the index then skips its second half.
            std::size_t step = (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size()) ? 2 : 1;
            std::u16string unit = step == 2 ? text.substr(i, 2) : std::u16string(1, c);
            int b = Utf8Bytes(unit);
            // What fits is still pasted. With a limit of 5 and 2 bytes in the edit, "wxyz" goes in
            // as "wxy" and the beep tells of the loss.
            if (n + b > ByteLimit()) {
                cut = true;
                break;
            }
            n += b;
            in += unit;
            i += step - 1;
        }
        if (cut) {
            MessageBeep(0xFFFFFFFFu);
        }
        // When nothing is left to insert, the selection stays; an empty replacement would delete
        // it.
        if (!in.empty()) {
            ReplaceSel(Utf8FromCString(in));
        }
    }
    if (FromHandle(self) != this)
        return 0;
    ValidateMode(previous);
    SendChangeNotice();
    return 0;
}

LResult VorlaEdit::OnCut(WParam, LParam) {
    if (IsReadOnly()) {
        return 0;
    }
    const WindowHandle self = Handle();
    Default();
    if (FromHandle(self) == this)
        SendChangeNotice();
    return 0;
}

LResult VorlaEdit::OnClear(WParam, LParam) {
    if (IsReadOnly()) {
        return 0;
    }
    // As the Delete key: the selection, else the character after the caret.
    const WindowHandle self = Handle();
    std::u16string previous = editMode_ != 0 ? TextWide() : std::u16string();
    // The key goes straight to the default procedure and so bypasses OnKeyDown. That keeps the
    // mode check and the notice below from running twice.
    DefaultProc(Message{Handle(), msg::KeyDown, vk::Delete, 1, nullptr});
    if (FromHandle(self) != this)
        return 0;
    ValidateMode(previous);
    SendChangeNotice();
    return 0;
}

bool VorlaEdit::PreTranslateMessage(Message& message) {
    if (message.id == msg::KeyDown && message.window == Handle()) {
        // F3 presses the full-text button only while a user could click it. Otherwise the key is
        // handled like any other.
        if (message.wParam == vk::F3 && fullText_ && fullText_->IsWindow() && fullText_->IsVisible() &&
            fullText_->IsEnabled()) {
            fullText_->Click();
            return true;
        }
        // The cut is not converted here, as OnChar makes it when the length is reached.
        if (message.wParam == vk::Return && method_ >= kAutoInputServer) {
            RunAutoInputConversion();
            return false;  // the key goes on to the owner
        }
    }
    return Edit::PreTranslateMessage(message);
}

void VorlaEdit::SendChangeNotice() {
    // The notice goes to owner_, not to the window's parent, so an edit without an owner changes
    // silently.
    if (owner_ != nullptr) {
        owner_->Send(msg::ValueChanged, static_cast<WParam>(controlId_), 0);
    }
}

// --- Auto input ----------------------------------------------------------------------------------

void VorlaEdit::SetAutoInput(const char* section, const char* library, int kind) {
    if (section == nullptr) {
        method_ = 0;
        return;
    }
    if (library != nullptr) {
        autoInputLibraryStored_ = CutUtf8(library, 5);
    }
    std::string chosen = section;
    std::string value;
    // The method must be a single character. If the section has none, the section named by kind is
    // read instead, and "0" is the last resort. The name that was used stays in chosen, so the cut
    // settings come from the same place.
    if (ReadCommonSetting(chosen, "AutoInputMethod", "", value, 10, 1, 1) == 0 || value.size() != 1) {
        switch (kind) {
            case 0:
                chosen = "AutoInputUserId";
                break;
            case 1:
                chosen = "AutoInputUserBarcode";
                break;
            case 2:
                chosen = "AutoInputItemBarcode";
                break;
            case 3:
                chosen = "AutoInputNorrelItemBarcode";
                break;
            default:
                chosen.clear();
                break;
        }
        if (ReadCommonSetting(chosen, "AutoInputMethod", "0", value, 10, 1, 1) == 0 || value.size() != 1) {
            value = "0";
        }
    }
    int m = value[0] - '0';
    // Anything outside 1 to 5, letters included, means no auto input.
    method_ = (m >= 1 && m <= 5) ? m : 0;
    if (method_ == kAutoInputCut || method_ == kAutoInputZeroFill || method_ == kAutoInputPrefixTable) {
        ReadCutSettings(chosen);
        // The method is tested again because ReadCutSettings sets it to 0 when the numbers are out
        // of range. The limit below is lifted only if the method survived.
        if (method_ == kAutoInputPrefixTable) {
            LoadPrefixTable();
        }
    }
    if (method_ == kAutoInputCut || method_ == kAutoInputServer) {
        limit_ = 0;
        // Before the window exists only limit_ is changed, and SetupControl applies the styles
        // later.
        if (IsWindow()) {
            ModifyStyle(style::EditUpperCase, 0);
            SetLimitText(0);
        }
    }
}

void VorlaEdit::ReadCutSettings(const std::string& section) {
    cutStart_ = cutLength_ = cutTotal_ = 0;
    std::string value;
    auto off = [this] {
        method_ = 0;
        cutStart_ = cutLength_ = cutTotal_ = defaultStart_ = defaultLength_ = 0;
    };
    // The zero fill has a single number, the width. It returns before the end of the method, so
    // the edit keeps its limit.
    if (method_ == kAutoInputZeroFill) {
        ReadCommonSetting(section, "AutoInput1", "0", value, 100, 1, 0);
        cutLength_ = std::atoi(value.c_str());
        // A width the zero fill cannot hold switches auto input off.
        if (cutLength_ < 0 || cutLength_ > 999)
            off();
        return;
    }
    ReadCommonSetting(section, "AutoInput1", "0,0,0", value, 100, 1, 0);
    std::size_t comma = value.find(',');
    if (comma != std::string::npos) {
        cutStart_ = std::atoi(value.substr(0, comma).c_str());
        std::string rest = value.substr(comma + 1);
        if (method_ == kAutoInputCut) {
            // The cut reads three numbers: "2,5,10" is start 2, length 5 and total 10. The prefix
            // table reads two, "2,5". A value without a comma leaves them at zero.
            std::size_t second = rest.find(',');
            cutLength_ = std::atoi(rest.substr(0, second).c_str());
            cutTotal_ = second != std::string::npos ? std::atoi(rest.substr(second + 1).c_str()) : 0;
        } else {
            cutLength_ = std::atoi(rest.c_str());
        }
    }
    if (method_ == kAutoInputCut) {
        // The piece must lie inside the full input: "8,5,10" would end at 13 and switches auto
        // input off.
        if (cutStart_ < 0 || cutLength_ < 0 || cutTotal_ < 0 || cutStart_ + cutLength_ > cutTotal_ ||
            cutTotal_ > 999) {
            off();
            return;
        }
    } else if (cutStart_ < 0 || cutLength_ < 0 || cutStart_ > 999 || cutLength_ > 999) {
        off();
        return;
    }
    // These serve PrefixPiece for a text that matches no prefix in the table.
    defaultStart_ = cutStart_;
    defaultLength_ = cutLength_;
    limit_ = 0;
}

void VorlaEdit::LoadPrefixTable() {
    // The old entries are cleared first, so a missing or unreadable file leaves an empty table and
    // the default piece applies.
    prefixes_.fill(AutoInputPrefixEntry{});
    prefixCount_ = 0;
    std::string path;
    // A table in the profile's folder takes precedence over the common one.
    if (!MakeProfileCommonPath(path, {"tab", "AutoInp3.dat"}) || !vorla::platform::FileExists(path)) {
        path.clear();
        MakeCommonPath(path, {"tab", "AutoInp3.dat"});
    }
    auto lines = path.empty() ? std::nullopt : vorla::platform::ReadTextLines(path);
    if (!lines) {
        return;
    }
    for (std::string line : *lines) {
        if (prefixCount_ >= static_cast<int>(prefixes_.size())) {
            break;  // a table of ten; later lines are ignored
        }
        if (line.size() > 99)
            line.resize(99);
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r' || line.back() == ' '))
            line.pop_back();
        // Blank lines and lines that start with "!" are skipped without using up one of the ten
        // places.
        if (line.empty() || line[0] == '!')
            continue;
        AutoInputPrefixEntry e;
        // The columns are fixed: the prefix in the first five, the offset in two from column 6 and
        // the length from column 9 on, counted from 0. "ABCDE 02 08" gives prefix "ABCDE", offset
        // 2 and length 8. A line too short for a number gives 0 for it.
        std::string prefix = line.substr(0, 5);
        TrimTrailingBlanks(prefix);
        std::memcpy(e.prefix.data(), prefix.data(), prefix.size());
        e.prefixLength = static_cast<int>(prefix.size());
        e.offset = line.size() > 6 ? std::atoi(line.substr(6, 2).c_str()) : 0;
        e.length = line.size() > 9 ? std::atoi(line.substr(9).c_str()) : 0;
        prefixes_[static_cast<size_t>(prefixCount_++)] = e;
    }
}

std::string VorlaEdit::PrefixPiece(std::string_view text, const AutoInputPrefixEntry* entries, int count,
                                   int defaultStart, int defaultLength) {
    int offset = defaultStart;
    int length = defaultLength;
    for (int i = 0; i < count; ++i) {
        std::string_view p(entries[i].prefix.data(), static_cast<std::size_t>(entries[i].prefixLength));
        // The first match decides, so a longer prefix has to stand before a shorter one it begins
        // with. An entry with an empty prefix matches every text and hides those after it.
        if (text.substr(0, p.size()) == p) {
            offset = entries[i].offset;
            length = entries[i].length;
            break;
        }
    }
    if (offset < 0 || length <= 0 || static_cast<std::size_t>(offset) >= text.size()) {
        return {};  // an offset past the text gives an empty piece
    }
    // A length that runs past the end is shortened: offset 2 and length 20 turn "AB123456" into
    // "123456".
    return std::string(text.substr(static_cast<std::size_t>(offset), static_cast<std::size_t>(length)));
}

std::string VorlaEdit::ZeroFill(std::string_view text, int width) {
    if (width <= 0 || static_cast<int>(text.size()) >= width) {
        return std::string(text);
    }
    // The extra byte leaves room for a terminator and is cut off again below.
    std::string out(static_cast<std::size_t>(width) + 1, '\0');
    PadField('R', '0', out.data(), std::string(text).c_str(), width, static_cast<int>(text.size()));
    out.resize(static_cast<std::size_t>(width));
    return out;
}

std::string VorlaEdit::ItemPrefixFill(std::string_view text) {
    constexpr std::size_t kWidth = 12;
    if (text.size() >= kWidth) {
        return std::string(text);
    }
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    std::size_t prefix = 0;
    // The three-character prefixes are tested before the single letters: "S9712" becomes
    // "S97000000012", and as a plain "S" it would be filled behind the letter. "S97" alone has no
    // digit after it and does fall to the single letter, giving "S00000000097".
    if (text.size() >= 4 &&
        (text.substr(0, 3) == "S96" || text.substr(0, 3) == "S97" || text.substr(0, 3) == "S98" ||
         text.substr(0, 3) == "S99") &&
        digit(text[3])) {
        prefix = 3;
    } else if (text.size() >= 2 && (text[0] == 'C' || text[0] == 'M' || text[0] == 'S') && digit(text[1])) {
        prefix = 1;
    } else if (!text.empty() && digit(text[0])) {
        prefix = 0;
    } else {
        return std::string(text);
    }
    std::string out(text.substr(0, prefix));
    // The zeros go between prefix and digits and bring the total to 12: "C123" gets eight of them
    // and becomes "C00000000123".
    out.append(kWidth - text.size(), '0');
    out.append(text.substr(prefix));
    return out;
}

void VorlaEdit::RunAutoInputConversion() {
    // An earlier server result is dropped first, or GetTextAnsi could go on giving it for a new
    // input.
    converted_.clear();
    std::string text = CutUtf8(Text(), 999);
    switch (method_) {
        case kAutoInputServer:
            ConvertThroughServer(text);
            break;
        case kAutoInputPrefixTable:
            SetTextAnsi(PrefixPiece(text, prefixes_.data(), prefixCount_, defaultStart_, defaultLength_));
            break;
        case kAutoInputZeroFill:
            // A text that already has the width is not set again, so the caret stays where it is.
            if (cutLength_ != 0 && static_cast<int>(text.size()) < cutLength_) {
                SetTextAnsi(ZeroFill(text, cutLength_));
            }
            break;
        case kAutoInputItemPrefix:
            SetTextAnsi(ItemPrefixFill(text));
            break;
        default:
            break;
    }
}

// --- Return edit -------------------------------------------------------------------------------

const MessageMap& VorlaReturnEdit::ClassMessageMap() {
    static const MessageMap map{&VorlaEdit::ClassMessageMap(),
                                {
                                    MapMessage(msg::Char, &VorlaReturnEdit::OnReturnChar),
                                }};
    return map;
}

bool VorlaReturnEdit::PreTranslateMessage(Message& message) {
    if (message.id == msg::KeyDown && message.window == Handle() && message.wParam == vk::Return) {
        // The conversion may reach code that destroys this edit, so the handle is checked before
        // the parent is told.
        const WindowHandle self = Handle();
        RunAutoInputConversion();
        if (Window* w = FromHandle(self); w == this && Parent() != nullptr) {
            // Posted rather than sent, so the parent acts on the value after the handling of this
            // key has ended.
            Parent()->Post(msg::Command, MakeWParam(static_cast<unsigned>(Id()), notify::ValueTaken),
                           static_cast<LParam>(Handle()));
        }
        // The key ends here and, unlike in VorlaEdit, does not go on to the owner, which gets the
        // posted command in its place.
        return true;
    }
    return VorlaEdit::PreTranslateMessage(message);
}

LResult VorlaReturnEdit::OnReturnChar(WParam ch, LParam l) {
    // A Return that still arrives as a character is dropped, so it reaches neither the text nor
    // the change notice.
    if (ch == '\r') {
        return 0;
    }
    return OnChar(ch, l);
}
