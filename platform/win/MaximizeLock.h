#pragma once
// A top-level window locked to fill the work area of its screen (a frame that is always
// maximised): it counts as maximised while it is not minimised, Maximize only makes it
// fill the work area again, and the window manager is told that it may not maximise,
// restore, move or size it (no maximise box, no Restore, Move or Size in the window
// menu, a double click on the title does nothing). Close and minimise stay.
// User-interface thread only.
#include "platform/win/Window.h"

namespace vorla::win {

void SetMaximizeLock(Window& window, bool on);
bool IsMaximizeLocked(const Window& window);

}  // namespace vorla::win
