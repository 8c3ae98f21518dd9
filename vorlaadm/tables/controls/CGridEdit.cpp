#include "vorlaadm/tables/controls/CGridEdit.h"

#include "forms/AGridListCtrl.h"
#include "platform/win/Keys.h"

using namespace vorla::win;

namespace vorlaadm::tables {

const MessageMap& CGridEdit::ClassMessageMap() {
    static const MessageMap map{&FloatEdit::ClassMessageMap(),
                                {
                                    MapMessage(msg::KillFocus, &CGridEdit::OnGridEditKillFocus),
                                }};
    return map;
}

void CGridEdit::StartEdit(int line, int column, std::string text, const std::string& caseWord, int length) {
    // A case word other than UPPER or LOWER clears both styles.
    const char* mode = caseWord == "UPPER" || caseWord == "LOWER" ? caseWord.c_str() : "";
    BeginEdit(line, column, text, mode, length);
}

bool CGridEdit::PreTranslateMessage(Message& m) {
    // Delete and the Ctrl keys belong to the cell, not to the accelerators of the window
    // that holds the grid.
    if (m.id == msg::KeyDown && (m.wParam == vk::Delete || (GetKeyState(vk::Control) < 0 && m.wParam != vk::Control))) {
        Send(m.id, m.wParam, m.lParam);
        if (GetKeyState(vk::Control) < 0 && m.wParam >= 'A' && m.wParam <= 'Z')
            Send(msg::Char, m.wParam - 'A' + 1, 0);
        return true;
    }
    return FloatEdit::PreTranslateMessage(m);
}

LResult CGridEdit::OnGridEditKillFocus(WParam, LParam) {
    const LResult r = Default();
    if (line_ < 0)
        return r;
    Window* grid = Parent();
    Window* dialog = grid != nullptr ? grid->Parent() : nullptr;
    GridDispInfo info;
    if (grid != nullptr) {
        info.from = grid->Handle();
        info.idFrom = grid->Id();
    }
    info.code = kGridEndEdit;
    info.item = line_;
    info.subItem = column_;
    info.cancelled = cancelled_;
    if (!cancelled_)
        info.text = Text();
    line_ = -1;  // one report per edit
    if (dialog != nullptr) {
        dialog->SendNotify(info);
        if (Window* above = dialog->Parent())
            above->Send(kEditEndedMessage, reinterpret_cast<WParam>(&info), 0);
    }
    return r;
}

}  // namespace vorlaadm::tables
