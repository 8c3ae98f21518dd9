#include "vorlaadm/tables/controls/CFloatDate.h"

#include "core/DateFormatter.h"
#include "platform/win/Keys.h"
#include "vorlaadm/tables/controls/TableEditorHost.h"

using namespace vorla::win;

namespace vorlaadm::tables {

CFloatDate::CFloatDate(Window* parent, int controlId) : ADateEdit(parent, controlId) {}

const MessageMap& CFloatDate::ClassMessageMap() {
    static const MessageMap map{&ADateEdit::ClassMessageMap(),
                                {
                                    MapMessage(msg::KillFocus, &CFloatDate::OnDateKillFocus),
                                }};
    return map;
}

bool CFloatDate::InForm() const { return TableFormOf(Parent()) != nullptr; }

void CFloatDate::StartEdit(int line, int column, const std::string& text) {
    line_ = line;
    column_ = column;
    cancelled_ = false;
    // A text that is no date of eight digits shows no date, never the last cell's.
    bool valid = text.size() == 8;
    for (char c : text)
        valid = valid && c >= '0' && c <= '9';
    valid = valid && DateFormatter::ToOleDate(text).status == OleDateTime::Status::Valid;
    SetDate(valid ? text : std::string("00000000"));
    start_ = GetDate();
    SetFocus();
}

void CFloatDate::Enlarge() {
    const Rect r = WindowRect();
    Move(Rect{r.left - 5, r.top - 5, r.right + 5, r.bottom + 5});
}

void CFloatDate::EndEdit() {
    // In the form each change is stored already and the field keeps its line.
    if (line_ < 0 || InForm())
        return;
    if (!InForm()) {
        // An edit the user left as it was reports nothing, so the cell keeps its text.
        const std::string value = GetDate();
        if (value == start_)
            cancelled_ = true;
        ReportEnd(Parent(), value);
    }
    line_ = -1;  // one end per edit
}

LResult CFloatDate::OnDateKillFocus(WParam w, LParam l) {
    const LResult r = AMaskEdit::OnKillFocus(w, l);
    // Only the focus going back to the grid (or leaving the program) ends the edit; the
    // calendar button and its calendar keep it going.
    Window* to = Window::FromHandle(static_cast<WindowHandle>(w));
    if (to == nullptr || to == Parent())
        EndEdit();
    return r;
}

bool CFloatDate::PreTranslateMessage(Message& m) {
    if (m.id == msg::KeyDown) {
        if (InForm()) {
            if (m.wParam == vk::Tab)
                if (TableFormPane* form = TableFormOf(Parent()))
                    if (TableEditorHost* host = form->FormHost())
                        host->ScrollToFormField(GetKeyState(vk::Shift) < 0 ? column_ - 1 : column_ + 1);
        } else if (m.wParam == vk::Return || m.wParam == vk::Escape) {
            if (m.wParam == vk::Escape)
                cancelled_ = true;
            if (Window* grid = Parent())
                grid->SetFocus();
            EndEdit();
            return true;
        }
    }
    return ADateEdit::PreTranslateMessage(m);
}

}  // namespace vorlaadm::tables
