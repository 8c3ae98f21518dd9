#include "vorlaadm/tables/controls/CFloatCombo.h"

#include "forms/fields/TextConversions.h"
#include "platform/win/Keys.h"
#include "vorlaadm/tables/controls/TableEditorHost.h"

using namespace vorla::win;

namespace vorlaadm::tables {

const MessageMap& CFloatCombo::ClassMessageMap() {
    static const MessageMap map{&FloatCombo::ClassMessageMap(),
                                {
                                    MapMessage(msg::Char, &CFloatCombo::OnFloatChar),
                                    MapReflect(notify::ComboSelChange, &CFloatCombo::OnSelChange),
                                    MapReflect(notify::ComboCloseUp, &CFloatCombo::OnCloseUpNotice),
                                    MapReflect(notify::ComboKillFocus, &CFloatCombo::OnKillFocusNotice),
                                }};
    return map;
}

bool CFloatCombo::InForm() const { return TableFormOf(Parent()) != nullptr; }

TableEditorHost* CFloatCombo::Host() const {
    if (TableFormPane* form = TableFormOf(Parent()))
        return form->FormHost();
    Window* grid = Parent();
    return TableHostOf(grid != nullptr ? grid->Parent() : nullptr);
}

void CFloatCombo::FocusParent() {
    if (Window* parent = Parent())
        parent->SetFocus();
}

void CFloatCombo::Fill(int line, int column, std::vector<std::string> values, int selection) {
    // The edit part and the list stand on grey, so the box reads as a cell's editor.
    SetBackColor(Rgb(192, 192, 192));
    FloatCombo::Fill(line, column, std::move(values), selection);
    cancelled_ = false;
    keyDecided_ = false;
}

std::string CFloatCombo::Value() {
    const int selected = GetCurSel();
    if (selected >= 0)
        return GetLBText(selected);
    std::string text = Text();
    // Typing that begins no value clears the edit part, so an empty text with nothing
    // selected is such a miss too: it must keep the cell, not empty it.
    if (text.empty() || FindString(-1, text) < 0)
        cancelled_ = true;
    return text;
}

LResult CFloatCombo::OnFloatChar(WParam ch, LParam l) {
    if (ch == 0x1B)
        cancelled_ = true;
    if (ch == 0x1B || ch == '\r') {
        if (InForm())
            return Default();
        FocusParent();
        return 0;
    }
    // Typing and widening as every floating combo does; the edit-change notice completes.
    char16_t c = static_cast<char16_t>(ch);
    FoldWideChar(c);
    Typed(c);
    LResult r = 0;
    if (c != static_cast<char16_t>(ch))
        SetText(Text() + Utf8FromCString(std::u16string(1, c)));  // a full-width character as its plain form
    else
        r = Default();
    SizeToText(Parent() != nullptr ? Parent()->GetFont() : GetFont());
    (void)l;
    return r;
}

bool CFloatCombo::PreTranslateMessage(Message& m) {
    if (m.id != msg::KeyDown)
        return ComboBox::PreTranslateMessage(m);
    if (m.wParam == vk::Escape)
        cancelled_ = true;
    if (InForm()) {
        if (m.wParam == vk::Tab) {
            if (TableEditorHost* host = Host())
                host->ScrollToFormField(GetKeyState(vk::Shift) < 0 ? column_ - 1 : column_ + 1);
        }
        return ComboBox::PreTranslateMessage(m);  // the form goes on with the key
    }
    if (m.wParam == vk::Escape || m.wParam == vk::Return || m.wParam == vk::Delete) {
        Send(msg::KeyDown, m.wParam, m.lParam);
        if (m.wParam != vk::Delete)
            Send(msg::Char, m.wParam == vk::Escape ? 0x1B : '\r', m.lParam);
        FocusParent();
        return true;
    }
    return ComboBox::PreTranslateMessage(m);
}

bool CFloatCombo::OnSelChange() {
    if (!InForm() || line_ < 0)
        return false;
    const std::string value = Value();
    if (TableEditorHost* host = Host())
        host->SetCellText(line_, column_, cancelled_ ? std::string() : value);
    return false;
}

bool CFloatCombo::OnCloseUpNotice() {
    if (!InForm())
        FocusParent();
    return false;
}

bool CFloatCombo::OnKillFocusNotice() {
    if (line_ < 0)
        return false;
    const std::string value = Value();
    if (InForm())
        return false;
    SetText("");
    ReportEnd(Parent(), cancelled_ ? std::string() : value);
    line_ = -1;  // one report per edit
    ResetContent();
    return false;
}

}  // namespace vorlaadm::tables
