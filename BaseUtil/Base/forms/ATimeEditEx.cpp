// The masked time edit.
#include "forms/ATimeEditEx.h"

#include <cstring>

#include "forms/VorlaButton.h"
#include "forms/fields/TextConversions.h"
#include "platform/win/Dialog.h"
#include "platform/win/Keys.h"
#include "platform/win/MessageBox.h"

using namespace vorla::win;

// Defaulted here because the mask positions are held by unique pointers and release themselves
// with the control.
ATimeEditEx::~ATimeEditEx() = default;

// Messages without an entry here go on to the map of the platform edit. Focus and double click
// share one handler, and Paste is mapped to a handler that does nothing, so clipboard text cannot
// bypass the mask.
const MessageMap& ATimeEditEx::ClassMessageMap() {
    static const MessageMap map{&Edit::ClassMessageMap(),
                                {
                                    MapMessage(msg::Char, &ATimeEditEx::OnChar),
                                    MapMessage(msg::KeyDown, &ATimeEditEx::OnKeyDown),
                                    MapMessage(msg::KeyUp, &ATimeEditEx::OnKeyUp),
                                    MapMessage(msg::LButtonUp, &ATimeEditEx::OnLButtonUp),
                                    MapMessage(msg::LButtonDblClk, &ATimeEditEx::OnSelectAll),
                                    MapMessage(msg::SetFocus, &ATimeEditEx::OnSelectAll),
                                    MapMessage(msg::Paste, &ATimeEditEx::OnPaste),
                                    MapMessage(msg::GetDialogCode, &ATimeEditEx::OnGetDialogCode),
                                }};
    return map;
}

// Checks the brackets, then lets SetValidChars build the positions. The mask
// "[0-2][0-9]:[0-5][0-9]" yields five positions, four editable and one literal. Init may run
// before or after the window exists: here the limit is set only on an existing window, otherwise
// CreateOwn or SetupControl sets it.
bool ATimeEditEx::Init(std::string_view mask) {
    initialised_ = false;
    int depth = 0;
    bool balanced = true;
    // "]" closes a set even after a backslash, so the check counts every bracket.
    for (std::size_t i = 0; i < mask.size(); ++i) {
        if (mask[i] == '[')
            ++depth;
        if (mask[i] == ']')
            --depth;
        // Depth can only be 0 or 1: a "]" without its "[" gives -1 and a "[" inside a set gives 2.
        // Once balanced is false it stays so, even if the depth returns to 0 later.
        if (depth < 0 || depth > 1)
            balanced = false;
    }
    if (!balanced || depth != 0) {
        MessageBox(Parent(), "ATimeEditEx - Init failed.", "", 0);
        return false;
    }
    if (!SetValidChars(mask)) {
        MessageBox(Parent(), "ATimeEditEx - SetValidChars failed.", "", 0);
        return false;
    }
    initialised_ = true;
    if (IsWindow())
        SetLimitText(count_);
    return true;
}

bool ATimeEditEx::SetValidChars(std::string_view mask) {
    for (auto& p : positions_) p.reset();
    count_ = 0;
    std::u16string m = CStringFromUtf8(mask);
    for (std::size_t i = 0; i < m.size(); ++i) {
        // Tested before a position is added, so 256 positions fit, and a 257th empties the mask
        // and refuses it.
        if (count_ >= kMaxPositions) {
            count_ = 0;
            for (auto& p : positions_) p.reset();
            return false;
        }
        auto pos = std::make_unique<MaskPosition>();
        // Outside brackets each UTF-16 unit becomes a literal of its own, a backslash included.
        if (m[i] != u'[') {
            pos->text = std::u16string(1, m[i]);
            pos->literal = true;
        } else {
            ++i;
            std::u16string set;
            bool closed = false;
            for (; i < m.size(); ++i) {
                char16_t c = m[i];
                if (c == u']') {
                    closed = true;
                    break;
                }
                // A backslash takes the next character as it is, which is how a hyphen gets into a
                // set: "[\-+]" accepts "-" and "+".
                if (c == u'\\' && i + 1 < m.size()) {
                    if (m[i + 1] == u']')
                        continue;  // "]" always closes the set
                    set += m[++i];
                    continue;
                }
                if (c == u'-') {
                    // A hyphen needs a character on both sides, so "[-9]" and "[0-]" are refused.
                    if (set.empty() || i + 1 >= m.size() || m[i + 1] == u']') {
                        return false;
                    }
                    // The start of the range is already in the set, so only the characters after
                    // it are added: "0-2" finds "0" and appends "1" and "2". A falling range such
                    // as "9-0" adds nothing and leaves just the "9".
                    char16_t from = set.back();
                    char16_t to = m[++i];
                    if (to == u'\\' && i + 1 < m.size() && m[i + 1] != u']')
                        to = m[++i];
                    // The counter is wider than char16_t: with 16 bits, a range ending at 0xFFFF
                    // would wrap round and never finish.
                    for (char32_t x = static_cast<char32_t>(from) + 1; x <= to; ++x)
                        set += static_cast<char16_t>(x);
                    continue;
                }
                set += c;
            }
            // An empty set would make a position that no key could fill.
            if (!closed || set.empty()) {
                return false;
            }
            pos->text = set;
        }
        positions_[static_cast<size_t>(count_++)] = std::move(pos);
    }
    return true;
}

// The placeholder must be a single UTF-16 unit, because it takes the place of one position in the
// shown text. GetText leaves out whatever equals it, so a valid character that is also the
// placeholder reads as not filled in.
bool ATimeEditEx::SetPlaceholder(std::string_view text) {
    std::u16string w = CStringFromUtf8(text);
    if (w.size() != 1)
        return false;
    placeholder_ = w[0];
    return true;
}

bool ATimeEditEx::IsValidAt(int position, char16_t ch) const {
    if (position < 0 || position >= count_)
        return false;
    const MaskPosition& p = *positions_[static_cast<size_t>(position)];
    return !p.literal && p.text.find(ch) != std::u16string::npos;
}

// Expects the editable characters alone, as GetText returns them: "1230" shows as "12:30". A
// character that is invalid at its position is still used up and shows as the placeholder, so
// "3930" gives "_9:30". Missing characters become placeholders too.
void ATimeEditEx::SetText(std::string_view text) {
    std::u16string in = CStringFromUtf8(text);
    std::u16string shown;
    std::size_t next = 0;
    for (int i = 0; i < count_; ++i) {
        const MaskPosition& p = *positions_[static_cast<size_t>(i)];
        if (p.literal) {
            shown += p.text;
        } else if (next < in.size()) {
            char16_t c = in[next++];
            shown += IsValidAt(i, c) ? c : placeholder_;
        } else {
            shown += placeholder_;
        }
    }
    Window::SetTextWide(shown);
    caret_ = NextEditable(0);
    if (caret_ < 0)
        caret_ = 0;
}

// Reads the window's text by position, dropping literals and placeholders. Empty positions close
// up: "1_:30" returns "130". A shown text shorter than the mask counts as placeholders.
std::string ATimeEditEx::GetText() const {
    std::u16string shown = TextWide();
    std::u16string out;
    for (int i = 0; i < count_; ++i) {
        if (positions_[static_cast<size_t>(i)]->literal)
            continue;
        char16_t c = i < static_cast<int>(shown.size()) ? shown[static_cast<size_t>(i)] : placeholder_;
        if (c != placeholder_)
            out += c;
    }
    return Utf8FromCString(out);
}

void ATimeEditEx::GetText(char* buffer, int size) const {
    CopyTextToBuffer(GetText(), buffer, size);
}

bool ATimeEditEx::CreateOwn(const Rect& rect, Window* parent, int id) {
    std::uint32_t s =
        style::Child | style::Visible | style::Disabled | style::TabStop | style::EditAutoHScroll;
    if (!Create("edit", "", s, rect, parent, id, style::ExClientEdge | 0x00000100u)) {
        return false;
    }
    SetLimitText(count_);
    return true;
}

void ATimeEditEx::SetupControl(Window& owner) {
    // An owner given to the constructor stays; the one passed here is used only when there was
    // none.
    if (owner_ == nullptr)
        owner_ = &owner;
    SetLimitText(count_);
}

int ATimeEditEx::NextEditable(int from) const {
    // Starting below 0 counts as 0, and starting at or beyond the count finds nothing, so callers
    // may pass caret + 1 unchecked.
    for (int i = std::max(0, from); i < count_; ++i) {
        if (!positions_[static_cast<size_t>(i)]->literal)
            return i;
    }
    return -1;
}

int ATimeEditEx::PreviousEditable(int from) const {
    for (int i = std::min(from, count_ - 1); i >= 0; --i) {
        if (!positions_[static_cast<size_t>(i)]->literal)
            return i;
    }
    return -1;
}

int ATimeEditEx::AfterLastEditable() const {
    // Literals at the end are not counted: "[0-9][0-9]h" gives 2, the place before the "h".
    // Without editable positions the result is 0.
    int last = PreviousEditable(count_ - 1);
    return last < 0 ? 0 : last + 1;
}

void ATimeEditEx::ShowText(const std::u16string& text, int caret) {
    // A changed text tells the owner itself (the edit-change notice of the platform edit).
    shownChanged_ = TextWide() != text;
    // The comparison above has to come first, since after this call the old text is gone and
    // Notify could not tell whether the edit-change notice was already sent.
    Window::SetTextWide(text);
    caret_ = caret;
    SetSel(caret, caret);
}

void ATimeEditEx::ClearSelection(int start, int end) {
    std::u16string t = TextWide();
    // Padded to the full mask, so that each position below count_ can be indexed even if the
    // window holds less text.
    t.resize(static_cast<size_t>(count_), placeholder_);
    for (int i = start; i < end && i < count_; ++i) {
        const MaskPosition& p = *positions_[static_cast<size_t>(i)];
        // Nothing is removed, so the text keeps its length and each character its position.
        // Clearing 1 to 4 in "12:30" gives "1_:_0" with the caret at 1.
        t[static_cast<size_t>(i)] = p.literal ? p.text[0] : placeholder_;
    }
    int c = NextEditable(start);
    ShowText(t, c < 0 ? AfterLastEditable() : c);
}

void ATimeEditEx::Notify() {
    Window* owner = owner_ != nullptr ? owner_ : Parent();
    if (owner == nullptr)
        return;
    // The owner's handler may close the owner during the first message, so its handle is kept and
    // looked up again before the second one is sent.
    const WindowHandle o = owner->Handle();
    // Setting an unchanged text, such as Backspace on an empty position, brings no notice from the
    // platform edit, so the command is sent by hand.
    if (!shownChanged_) {
        owner->Send(msg::Command, MakeWParam(static_cast<unsigned>(Id()), notify::EditChange),
                    static_cast<LParam>(Handle()));
    }
    shownChanged_ = false;
    if (Window::FromHandle(o) == owner) {
        owner->Send(msg::ValueChanged, static_cast<WParam>(controlId_ != -1 ? controlId_ : Id()), 0);
    }
}

LResult ATimeEditEx::OnGetDialogCode(WParam, LParam) {
    // Arrows and characters are claimed from the dialog. Tab is not, so the dialog still moves the
    // focus with it.
    return dlgc::WantArrows | dlgc::WantChars;
}

LResult ATimeEditEx::OnChar(WParam wp, LParam) {
    auto ch = static_cast<char16_t>(wp);
    FoldWideChar(ch);
    if (count_ == 0 || IsReadOnly())
        return 0;
    std::u16string t = TextWide();
    t.resize(static_cast<size_t>(count_), placeholder_);
    int start = 0;
    int end = 0;
    GetSel(start, end);
    bool changed = false;
    if (ch == 8) {
        if (start != end) {
            ClearSelection(start, end);
            Notify();
            return 0;
        }
        // Backspace skips literals: in "12:30" with the caret at 3 it clears the "2", giving
        // "1_:30" with the caret at 1.
        int prev = start > 0 ? PreviousEditable(start - 1) : -1;
        if (prev >= 0) {
            t[static_cast<size_t>(prev)] = placeholder_;
            ShowText(t, prev);
            Notify();
        }
        return 0;
    }
    if (ch < 0x20)
        return 0;
    if (start != end) {
        ClearSelection(start, end);
        // ClearSelection has rewritten the text and moved the caret to the first editable
        // position, so both are read again before the key is placed. The owner is still told once,
        // by the Notify at the end, even if the key itself is not valid.
        t = TextWide();
        changed = true;
        start = caret_;
    }
    // Only the position at the caret takes the key: on a literal nothing is typed.
    if (IsValidAt(start, ch)) {
        t[static_cast<size_t>(start)] = ch;
        // The caret jumps over literals: after the "2" of "12:30" it goes from 1 to 3. After the
        // last editable position it stands right behind it.
        int next = NextEditable(start + 1);
        ShowText(t, next < 0 ? start + 1 : next);
        changed = true;
    }
    if (changed)
        Notify();
    return 0;
}

// No key is handed on to the platform edit, which would otherwise move its caret or delete
// characters without regard to the mask.
LResult ATimeEditEx::OnKeyDown(WParam key, LParam) {
    int start = 0;
    int end = 0;
    GetSel(start, end);
    switch (key) {
        case vk::Shift:
            shiftHeld_ = true;
            return 0;
        case vk::Delete: {
            if (start != end) {
                ClearSelection(start, end);
                Notify();
            } else if (start < AfterLastEditable()) {
                std::u16string t = TextWide();
                t.resize(static_cast<size_t>(count_), placeholder_);
                // Delete clears the first editable position at or after the caret and steps on, so
                // repeated presses clear to the right. In "12:30" at 2 it gives "12:_0" with the
                // caret at 4.
                int at = NextEditable(start);
                if (at >= 0) {
                    t[static_cast<size_t>(at)] = placeholder_;
                    int next = NextEditable(at + 1);
                    ShowText(t, next < 0 ? at + 1 : next);
                    Notify();
                }
            }
            return 0;
        }
        case vk::Left: {
            int p = start > 0 ? PreviousEditable(start - 1) : -1;
            // Showing the same text again only moves the caret; without a Notify the owner gets no
            // value-changed message.
            if (p >= 0)
                ShowText(TextWide(), p);
            return 0;
        }
        case vk::Right: {
            int n = NextEditable(start + 1);
            ShowText(TextWide(), n < 0 ? AfterLastEditable() : n);
            return 0;
        }
        case vk::Home: {
            int first = NextEditable(0);
            if (shiftHeld_ || GetKeyState(vk::Shift) < 0) {
                SetSel(0, start);
            } else {
                ShowText(TextWide(), first < 0 ? 0 : first);
            }
            return 0;
        }
        case vk::End: {
            int after = AfterLastEditable();
            if (shiftHeld_ || GetKeyState(vk::Shift) < 0) {
                SetSel(start, after);
            } else {
                ShowText(TextWide(), after);
            }
            return 0;
        }
        case vk::Tab: {
            Window* parent = Parent();
            auto* dlg = dynamic_cast<Dialog*>(parent);
            bool back = shiftHeld_ || GetKeyState(vk::Shift) < 0;
            if (dlg != nullptr) {
                // The focus is not moved here. The next masked edit never saw Shift go down, so it
                // is told the state in advance.
                Window* next = dlg->NextTabStop(back);
                if (auto* other = dynamic_cast<ATimeEditEx*>(next))
                    other->SetShiftHeld(back);
            }
            return 0;
        }
        default:
            return 0;
    }
}

LResult ATimeEditEx::OnKeyUp(WParam key, LParam) {
    if (key == vk::Shift)
        shiftHeld_ = false;
    return 0;
}

LResult ATimeEditEx::OnLButtonUp(WParam, LParam) {
    // The platform edit finishes its own click first; only then does GetSel give the final caret.
    // A dragged selection leaves caret_ unchanged.
    Default();
    int start = 0;
    int end = 0;
    GetSel(start, end);
    if (start == end)
        caret_ = start;
    return 0;
}

LResult ATimeEditEx::OnSelectAll(WParam, LParam) {
    // Default goes first, because the platform's own handling sets a selection too and would
    // replace this one. With everything selected, the first valid key starts the field afresh.
    Default();
    SetSel(0, -1);
    return 0;
}
