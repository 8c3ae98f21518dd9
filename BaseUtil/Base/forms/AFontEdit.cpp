// The font edit.
#include "forms/AFontEdit.h"

#include <cstring>

#include "core/TextTable.h"
#include "forms/FontTable.h"
#include "forms/FrameServices.h"
#include "forms/fields/TextConversions.h"
#include "platform/win/Clipboard.h"
#include "platform/win/Keys.h"

using namespace vorla::win;

namespace {

std::u32string Ucs4OfWide(std::u16string_view w) {
    std::u32string out;
    for (size_t i = 0; i < w.size(); ++i) {
        char32_t c = w[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < w.size() && w[i + 1] >= 0xDC00 && w[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (w[i + 1] - 0xDC00);
            ++i;
        }
        out.push_back(c);
    }
    return out;
}

std::u16string WideOfUcs4(const char32_t* codes) {
    std::u16string out;
    for (; codes != nullptr && *codes != 0; ++codes) {
        char32_t c = *codes;
        if (c > 0xFFFF) {
            c -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(c));
        }
    }
    return out;
}

}  // namespace

AFontEdit::AFontEdit(Window* owner, int controlId, int lengthLimit)
    : owner_(owner), limit_(lengthLimit), controlId_(controlId) {}

AFontEdit::~AFontEdit() = default;

const MessageMap& AFontEdit::ClassMessageMap() {
    static const MessageMap map{&Edit::ClassMessageMap(),
                                {
                                    MapMessage(msg::Char, &AFontEdit::OnChar),
                                    MapMessage(msg::KeyDown, &AFontEdit::OnKeyDown),
                                    MapMessage(msg::Paste, &AFontEdit::OnPaste),
                                    MapMessage(msg::SetFocus, &AFontEdit::OnSetFocus),
                                    MapMessage(msg::KillFocus, &AFontEdit::OnKillFocus),
                                }};
    return map;
}

void AFontEdit::Setup() {
    if (limit_ > 0) {
        SetLimitText(limit_);
    }
    if ((Style() & style::EditAutoHScroll) == 0) {
        ModifyStyle(0, style::EditAutoHScroll);
    }
    if (owner_ != nullptr && owner_->IsWindow()) {
        ownerFont_ = owner_->GetFont();
    }
}

void AFontEdit::TellOwner() {
    Window* target = owner_ != nullptr ? owner_ : Parent();
    if (target == nullptr) {
        return;
    }
    const WindowHandle t = target->Handle();
    target->Send(msg::Command, MakeWParam(static_cast<unsigned>(Id()), notify::EditChange),
                 static_cast<LParam>(Handle()));
    if (Window::FromHandle(t) == target) {
        target->Send(msg::ValueChanged, static_cast<WParam>(controlId_), 0);
    }
}

void AFontEdit::ShowModeText() {
    if (FrameServices* f = GetFrameServices()) {
        f->ShowModeText(hexMode_ ? HexModeText(hex_.Code()) : std::string());
    }
}

// A character beyond U+FFFF goes as its two UTF-16 units, which the edit joins.
void AFontEdit::SendCharacter(char32_t ch) {
    if (ch > 0xFFFF) {
        const char32_t v = ch - 0x10000;
        Send(msg::Char, static_cast<WParam>(0xD800 + (v >> 10)), 1);
        Send(msg::Char, static_cast<WParam>(0xDC00 + (v & 0x3FF)), 1);
    } else {
        Send(msg::Char, static_cast<WParam>(ch), 1);
    }
}

void AFontEdit::InsertCharacter(char32_t ch) {
    const bool was = hexMode_;
    hexMode_ = false;
    SendCharacter(ch);
    hexMode_ = was;
    hex_.Clear();
    ShowModeText();
    TellOwner();
}

LResult AFontEdit::OnChar(WParam wp, LParam) {
    if ((Style() & style::EditReadOnly) != 0 || IsReadOnly()) {
        return Default();
    }
    auto ch = static_cast<char16_t>(wp);
    if (ch == 22) {
        Send(msg::Paste);
        return 0;
    }
    // Full-width forms an input method commits come in their narrow form.
    FoldWideChar(ch);
    if (hexMode_ && ch >= 32 && ch <= 255) {
        char32_t value = 0;
        switch (hex_.Take(ch, value)) {
            case HexCodeEntry::Step::Pending:
                ShowModeText();
                return 0;
            case HexCodeEntry::Step::ControlValue:
                vorla::ShowMessage(this, "HexadecimalCtrlValue", "s", {hex_.Code()});
                hex_.Clear();
                ShowModeText();
                return 0;
            case HexCodeEntry::Step::NotHexadecimal:
                hexMode_ = false;
                vorla::ShowMessage(this, "NonHexadecimalValue", "s", {hex_.Code()});
                hex_.Clear();
                ShowModeText();
                return 0;
            case HexCodeEntry::Step::Complete:
                hex_.Clear();
                hexMode_ = false;
                SendCharacter(value);
                hexMode_ = true;
                ShowModeText();
                TellOwner();
                return 0;
        }
    }
    TellOwner();
    if (!IsWindow()) {
        return 0;
    }
    if (ch == static_cast<char16_t>(wp)) {
        Default();
    } else {
        std::u16string folded(1, ch);  // a folded character goes in by the limited road
        Send(msg::Paste, 0, reinterpret_cast<LParam>(&folded));
    }
    UpdateFont();
    return 0;
}

LResult AFontEdit::OnKeyDown(WParam key, LParam) {
    if (key == vk::F11) {
        hexMode_ = !hexMode_;
        hex_.Clear();
        ShowModeText();
    }
    return Default();
}

LResult AFontEdit::OnPaste(WParam, LParam lp) {
    if (lp != 0) {
        LResult r = Default();
        UpdateFont();
        return r;
    }
    auto clip = GetClipboardText();
    if (!clip) {
        return Default();
    }
    const std::u16string original = CStringFromUtf8(*clip);
    std::u16string cleaned;
    for (char16_t c : original) {
        if (c == u'\r') {
            continue;
        }
        if (c == u'\n') {
            c = u' ';
        }
        FoldWideChar(c);
        cleaned.push_back(c);
    }
    if (cleaned != original) {
        // The clipboard takes the cleaned text, so a second paste elsewhere gives the same.
        SetClipboardText(Utf8FromCString(cleaned));
    }
    Send(msg::Paste, 0, reinterpret_cast<LParam>(&cleaned));
    return 0;
}

LResult AFontEdit::OnSetFocus(WParam, LParam) {
    LResult r = Default();
    ShowModeText();
    if (Window* p = Parent()) {
        p->Send(msg::EditFocusPassed, static_cast<WParam>(Handle()), 0);
    }
    return r;
}

LResult AFontEdit::OnKillFocus(WParam wp, LParam) {
    LResult r = Default();
    Window* next = wp != 0 ? Window::FromHandle(static_cast<WindowHandle>(wp)) : Window::Focus();
    Window* p = Parent();
    if (p != nullptr && next != nullptr && next != this && next->Parent() == p) {
        p->Send(msg::EditFocusPassed, 0, 0);
    }
    return r;
}

void AFontEdit::UpdateFont() {
    FontTable* table = GetFontTable();
    if (table == nullptr) {
        return;
    }
    for (char32_t c : Ucs4OfWide(TextWide())) {
        FontDescription d;
        if (table->FindIndex(d, "SpecialFont", "", static_cast<int>(c)) >= 0) {
            table->Find(d, "SpecialFont", "", static_cast<int>(c), 0);
            ownFont_ = FontFromDescription(d);
            SetFont(*ownFont_, true);
            return;
        }
    }
    if (ownerFont_) {
        ownFont_.reset();
        SetFont(*ownerFont_, true);
    }
}

int GetWindowTextAnsi(const Window& control, char* buffer, int size) {
    if (buffer == nullptr || size <= 0) {
        return 0;
    }
    std::string s = CutUtf8(control.Text(), static_cast<size_t>(size - 1));
    std::memcpy(buffer, s.data(), s.size());
    buffer[s.size()] = '\0';
    return static_cast<int>(s.size());
}

void SetWindowTextAnsiLimited(Window& control, char* text) {
    if (text == nullptr) {
        return;
    }
    int limit = 0;
    if (auto* e = dynamic_cast<Edit*>(&control)) {
        limit = e->GetLimitText();
    }
    if (auto* f = dynamic_cast<AFontEdit*>(&control); f != nullptr && f->LengthLimit() > 0) {
        limit = f->LengthLimit();
    }
    std::u16string w = CStringFromUtf8(std::string_view(text));
    if (limit > 0 && static_cast<int>(w.size()) > limit) {
        w.resize(static_cast<size_t>(limit));
        if (!w.empty() && w.back() >= 0xD800 && w.back() <= 0xDBFF) {
            w.pop_back();  // never half a character
        }
        std::string cut = Utf8FromCString(w);
        std::memcpy(text, cut.c_str(), cut.size() + 1);
    }
    control.SetTextWide(w);
}

void SendHomeKey(Window& control) {
    control.Send(msg::KeyDown, vk::Home, 0);
}

int GetWindowTextUcs4(const Window& control, char32_t* buffer) {
    if (buffer == nullptr) {
        return 0;
    }
    std::u32string t = Ucs4OfWide(control.TextWide());
    std::copy(t.begin(), t.end(), buffer);
    buffer[t.size()] = 0;
    return static_cast<int>(t.size());
}

void SetWindowTextUcs4(Window& control, const char32_t* codes) {
    control.SetTextWide(WideOfUcs4(codes));
}
