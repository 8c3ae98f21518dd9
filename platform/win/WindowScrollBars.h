#pragma once
// Scroll bars of plain windows (dialogs) and the size grip.
//
// A window's own scroll bars: a range of 0..0 hides the bar, any other range shows it.
// The bars stand over the right edge (the left one with style::ExLeftScrollBar) and the
// bottom edge of the client area, above the children; a window that shows them leaves
// that room free. The user's work on a bar arrives at the window as msg::VScroll or
// msg::HScroll with an sb:: code (the thumb position in the high word for ThumbTrack),
// and the bar shows the position the window then sets: the window decides.
//
// The size grip is the window class "scrollbar" with style sbs::SizeGrip: a child in the
// bottom-right corner with which the user drags the top-level window larger or smaller.
// User-interface thread only.
#include <cstdint>

#include "platform/win/Message.h"

namespace vorla::win {
class Window;

namespace sbs {
constexpr std::uint32_t SizeBoxBottomRightAlign = 0x0004u;
constexpr std::uint32_t SizeBox = 0x0008u;
constexpr std::uint32_t SizeGrip = 0x0010u;
}  // namespace sbs

// Sets the range of the window's vertical or horizontal bar (showing or hiding it); the
// position is held inside the range.
void SetWindowScrollRange(Window& window, bool vertical, int minimum, int maximum);
void SetWindowScrollPos(Window& window, bool vertical, int position);
// The bar's range and position (page 0); all 0 when the window has no such bar.
ScrollInfo GetWindowScrollBar(const Window& window, bool vertical);
bool IsWindowScrollBarShown(const Window& window, bool vertical);

namespace testing {
// As a click on the window's own scroll bar (sb:: LineUp, LineDown, PageUp, PageDown,
// Top, Bottom), or a drag of its thumb to `position` (sb::ThumbTrack).
void WorkWindowScrollBar(Window& window, bool vertical, unsigned scrollCode, int position = 0);
}  // namespace testing

}  // namespace vorla::win
