#pragma once
// What the job manager's list pages share over the form base: acting on their
// controls by id, and the first initial update that leaves every control on the
// first screen.
// User-interface thread only.
#include "forms/ABaseFormView.h"

namespace vorla::jobmgr {

class JobMgrPage : public ABaseFormView {
  public:
    using ABaseFormView::ABaseFormView;

  protected:
    // Runs the form base's initial update. True only for the form's first one, which
    // also puts every control on screen 0 and shows the first screen.
    bool FirstInitialUpdate();
    // A control a click may act on: present, enabled and shown.
    bool Usable(int id);
    // The selected line of a combo box; -1 without one.
    int SelectedCode(int comboId);
};

}  // namespace vorla::jobmgr
