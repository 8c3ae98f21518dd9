#pragma once
// The small wait window of the administration client's long loads: a line of text and a
// progress bar. The caller creates it modeless, sets the bar's range and position as the
// work advances and destroys it at the end. User-interface thread only.
#include "forms/ABaseDialog.h"
#include "platform/win/ExtraControls.h"

namespace vorlaadm::tables {

inline constexpr int kIdleWndTemplate = 5018;

class IdleWnd : public ABaseDialog {
  public:
    static constexpr int kWaitText = 6209;
    static constexpr int kProgress = 6082;

    IdleWnd();
    // The bar, once the window exists (null before).
    vorla::win::ProgressBar* Progress() const;
};

}  // namespace vorlaadm::tables
