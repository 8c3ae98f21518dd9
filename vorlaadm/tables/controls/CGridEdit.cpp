#include "vorlaadm/tables/controls/CGridEdit.h"

#include "forms/AGridListCtrl.h"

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
