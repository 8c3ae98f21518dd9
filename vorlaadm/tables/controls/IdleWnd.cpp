/*
 * Sets up the wait window and looks up its progress bar on request.
 */
#include "vorlaadm/tables/controls/IdleWnd.h"

#include "vorlaadm/tables/controls/CForm.h"

namespace vorlaadm::tables {

// The comma expression registers the templates before the base constructor runs.
IdleWnd::IdleWnd() : ABaseDialog(nullptr, "IdleWnd", (RegisterTableTemplates(), kIdleWndTemplate)) {
    AddStatic(kWaitText);
}

vorla::win::ProgressBar* IdleWnd::Progress() const {
    return dynamic_cast<vorla::win::ProgressBar*>(Item(kProgress));
}

}  // namespace vorlaadm::tables
