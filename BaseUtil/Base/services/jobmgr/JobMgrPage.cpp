/*
 * Gives a job manager page its first layout and answers questions about its controls by id, with
 * false or -1 for a missing control.
 */
#include "services/jobmgr/JobMgrPage.h"

#include "platform/win/Controls.h"

namespace vorla::jobmgr {

bool JobMgrPage::FirstInitialUpdate() {
    // Asked before the base update, which may change the answer.
    const bool first = !IsInitialised();
    ABaseFormView::OnInitialUpdate();
    if (!first)
        return false;
    for (const FormControlRecord& r : ControlRecords()) SetControlScreen(r.controlId, 0);
    ShowScreen(FirstScreen());
    return true;
}

bool JobMgrPage::Usable(int id) {
    win::Window* w = Child(id);
    return w != nullptr && w->IsEnabled() && w->IsVisible();
}

int JobMgrPage::SelectedCode(int comboId) {
    auto* combo = dynamic_cast<win::ComboBox*>(Child(comboId));
    return combo != nullptr ? combo->GetCurSel() : -1;
}

}  // namespace vorla::jobmgr
