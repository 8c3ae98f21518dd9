/*
 * Shows text lines in a modal dialog, the first as the list's header and the rest as its rows.
 * RunSerialArriveLog runs the dialog only if construction has set the error value to 0.
 */
#include "murek/serials/SerialArriveLog.h"

#include "forms/AListBox.h"
#include "forms/ControlTable.h"
#include "murek/serials/SerialForms.h"
#include "platform/win/Controls.h"

namespace vorla::murek {

namespace win = vorla::win;

namespace {
// Called within the base class's arguments, so the templates are registered before the base
// constructor receives the id.
int Registered(int id) {
    RegisterSerialTemplates();
    return id;
}
}  // namespace

SerialArriveLogDialog::SerialArriveLogDialog(win::Window* parent, const std::vector<std::string>& lines, int* error)
    : ABaseDialog(parent, "SerialArriveLog", Registered(kTemplate)), lines_(lines) {
    AddListBox(kList, true, true);
    AddButton(win::cmd::Cancel);
    AddButton(win::cmd::Help);
    if (error != nullptr)
        *error = 0;
}

AListBox& SerialArriveLogDialog::List() {
    return *dynamic_cast<AListBox*>(GetControl(kList, BDLG_ALISTBOX));
}

bool SerialArriveLogDialog::OnInitDialog() {
    for (auto [id, code] : {std::pair{int(win::cmd::Cancel), 10}, std::pair{int(win::cmd::Help), 10},
                            std::pair{kList, 15}, std::pair{98, 14}}) {
        if (win::Window* w = Item(id))
            Resizer().AddControl(w, code, id);
    }
    const bool result = ABaseDialog::OnInitDialog();
    // No lines leave the list without header or rows; a single line gives a header only.
    if (!lines_.empty()) {
        AListBox& list = List();
        list.SetHeaderFormat(lines_.front());
        for (std::size_t i = 1; i < lines_.size(); ++i) list.AddLine(lines_[i]);
    }
    return result;
}

bool RunSerialArriveLog(win::Window* parent, const std::vector<std::string>& lines) {
    // Starts nonzero, so that only the constructor's own 0 lets the dialog run.
    int error = -1;
    SerialArriveLogDialog dialog(parent, lines, &error);
    if (error != 0)
        return false;
    dialog.DoModal();
    return true;
}

}  // namespace vorla::murek
