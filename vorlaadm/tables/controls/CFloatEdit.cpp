#include "vorlaadm/tables/controls/CFloatEdit.h"

#include <algorithm>

#include "forms/fields/TextConversions.h"
#include "platform/win/Clipboard.h"
#include "platform/win/Keys.h"
#include "platform/win/Styles.h"
#include "vorlaadm/tables/controls/TableEditorHost.h"

using namespace vorla::win;

namespace vorlaadm::tables {
namespace {

std::string TrimRight(std::string text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n'))
        text.pop_back();
    return text;
}

}  // namespace

const MessageMap& CFloatEdit::ClassMessageMap() {
    static const MessageMap map{&FloatEdit::ClassMessageMap(),
                                {
                                    MapMessage(msg::Paste, &CFloatEdit::OnPaste),
                                    MapMessage(msg::KillFocus, &CFloatEdit::OnEditKillFocus),
                                }};
    return map;
}

bool CFloatEdit::InForm() const { return TableFormOf(Parent()) != nullptr; }

TableEditorHost* CFloatEdit::Host() const {
    if (TableFormPane* form = TableFormOf(Parent()))
        return form->FormHost();
    Window* grid = Parent();
    return TableHostOf(grid != nullptr ? grid->Parent() : nullptr);
}

void CFloatEdit::StartEdit(int line, int column, std::string text, const std::string& format, const std::string& range,
                           const std::string& caseWord, const std::string& wildcards, int length) {
    format_ = FieldFormat{format, range, wildcards};
    caseWord_ = caseWord;
    maxLength_ = length;
    editLine_ = line;
    editColumn_ = column;
    const bool digitsOnly = (format == "NUM" || format == "DATE") && wildcards.empty();
    ModifyStyle(digitsOnly ? 0 : style::EditNumber, digitsOnly ? style::EditNumber : 0);
    // A case word other than UPPER or LOWER clears both, so no column inherits the last one's.
    const char* mode = caseWord == "UPPER" || caseWord == "LOWER" ? caseWord.c_str() : "";
    BeginEdit(line, column, text, mode, length);
    previous_ = text;
}

bool CFloatEdit::IsValidChar(char c) const { return vorlaadm::tables::IsValidChar(format_, c); }

bool CFloatEdit::IsValidText(std::string_view text) const { return vorlaadm::tables::IsValidText(format_, text); }

void CFloatEdit::Refused() {
    if (TableEditorHost* host = Host())
        host->ShowFormatHint(editColumn_);
}

void CFloatEdit::Accepted(const std::string& text) {
    if (!InForm())
        return;
    if (TableEditorHost* host = Host())
        host->SetCellText(editLine_, editColumn_, Cancelled() ? std::string() : text);
}

LResult CFloatEdit::TypeChar(WParam ch, LParam l) {
    if (ch < 0x20)  // Backspace, Ctrl+C, Ctrl+X; Ctrl+V comes back as a paste
        return FloatEdit::TypeChar(ch, l);
    previous_ = TrimRight(Text());
    const std::string typed = Utf8FromCString(std::u16string(1, static_cast<char16_t>(ch)));
    for (char c : typed) {
        if (!IsValidChar(c)) {
            Refused();
            return 0;
        }
    }
    const LResult r = FloatEdit::TypeChar(ch, l);
    const std::string now = TrimRight(Text());
    if (!IsValidText(now)) {
        SetText(previous_);
        SetSel(static_cast<int>(TextWide().size()), static_cast<int>(TextWide().size()));
        Refused();
        return r;
    }
    Accepted(now);
    return r;
}

LResult CFloatEdit::OnPaste(WParam w, LParam l) {
    std::u16string clip;
    if (l != 0) {
        clip = *reinterpret_cast<const std::u16string*>(l);
    } else if (std::optional<std::string> text = GetClipboardText()) {
        clip = CStringFromUtf8(*text);
    }
    if ((Style() & style::EditMultiLine) == 0) {
        const std::size_t cut = clip.find_first_of(u"\r\n");
        if (cut != std::u16string::npos)
            clip.resize(cut);
    }
    if (clip.empty())
        return Default();
    // The text the paste makes is judged as typing judges it, not the pasted part alone.
    const std::string pasted = Utf8FromCString(clip);
    for (char c : pasted) {
        if (!IsValidChar(c)) {
            Refused();
            return 0;
        }
    }
    std::u16string merged = TextWide();
    int start = 0;
    int end = 0;
    GetSel(start, end);
    start = std::clamp(start, 0, static_cast<int>(merged.size()));
    end = std::clamp(end, start, static_cast<int>(merged.size()));
    merged.replace(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start), clip);
    if (maxLength_ > 0 && static_cast<int>(merged.size()) > maxLength_) {
        Refused();
        return 0;
    }
    if (!IsValidText(TrimRight(Utf8FromCString(merged)))) {
        Refused();
        return 0;
    }
    (void)w;
    const LResult r = Default();
    Accepted(TrimRight(Text()));
    return r;
}

LResult CFloatEdit::OnEditKillFocus(WParam, LParam) {
    const LResult r = Default();
    // In the form every accepted change is stored already.
    if (!InForm() && line_ >= 0) {
        ReportEnd(Parent(), Text());
        line_ = -1;  // one report per edit
    }
    return r;
}

bool CFloatEdit::PreTranslateMessage(Message& m) {
    if (m.id == msg::KeyDown && InForm()) {
        if (m.wParam == vk::Tab) {
            if (TableEditorHost* host = Host())
                host->ScrollToFormField(GetKeyState(vk::Shift) < 0 ? editColumn_ - 1 : editColumn_ + 1);
            return false;  // the dialog moves the focus on
        }
        return FloatEdit::PreTranslateMessage(m);
    }
    if (m.id == msg::KeyDown && !InForm()) {
        // Ctrl keys and Delete belong to the cell, not to the editor's accelerators.
        if (m.wParam == vk::Delete || (GetKeyState(vk::Control) < 0 && m.wParam != vk::Control)) {
            Send(m.id, m.wParam, m.lParam);
            if (GetKeyState(vk::Control) < 0 && m.wParam >= 'A' && m.wParam <= 'Z')
                Send(msg::Char, m.wParam - 'A' + 1, 0);
            return true;
        }
    }
    return FloatEdit::PreTranslateMessage(m);
}

}  // namespace vorlaadm::tables
