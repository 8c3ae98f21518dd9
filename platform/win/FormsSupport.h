#pragma once
// What the forms framework asks of the desktop beyond the window basics: the screen and
// its work area, whether a window is minimised, and the smallest size a user may drag a
// window to. User-interface thread only.
#include <cstdint>
#include <string>

#include "platform/win/Window.h"

namespace vorla::win {

// The whole desktop and the part of it that windows may use (without task bars), in
// screen pixels.
Rect DesktopRect();
Rect WorkAreaRect();

// Where the mouse cursor is, in screen pixels.
Point CursorPosition();

// The mouse pointer shown over one window (the toolkit's own shapes).
enum class PointerShape { Default, Arrow, PointingHand };
void SetWindowPointer(Window& window, PointerShape shape);
PointerShape WindowPointer(const Window& window);

bool IsMinimized(const Window& window);
void Minimize(Window& window, bool minimize);
bool IsMaximized(const Window& window);
void Maximize(Window& window, bool maximize);
// The minimise box of a top-level window's caption (on at creation).
void SetMinimizeBox(Window& window, bool on);
bool HasMinimizeBox(const Window& window);
// A top-level window whose size only the program sets: no sizing border and no maximise
// box (the minimise and close boxes stay); Move still gives it its new size.
void SetFixedFrame(Window& window, bool on);
bool HasFixedFrame(const Window& window);
// The icon of a top-level window, from an image file; false when the file gives none.
bool SetWindowIconFile(Window& window, const std::string& path);
// The image file the window's icon came from (empty: the default icon).
std::string WindowIconFile(const Window& window);

// Sizes of the desktop's window parts, in pixels: a vertical scroll bar's width, a
// horizontal one's height and a caption's height.
int VScrollBarWidth();
int HScrollBarHeight();
int CaptionHeight();
// The screen's logical dots per inch across (96 when there is no screen).
int ScreenDotsPerInch();

// The control draws all of itself (its paint message and back buffer), also where its
// window was made as a toolkit control such as a template's edit.
void SetSelfDrawn(Window& control);

// The colour a control draws its text in (statics, buttons, edits).
void SetControlTextColor(Window& control, std::uint32_t rgb);
std::uint32_t ControlTextColor(const Window& control);

// The smallest size the user can give the window by dragging its border.
void SetMinimumTrackSize(Window& window, Size size);
Size MinimumTrackSize(const Window& window);
// The largest size the user can give the window by dragging its border or by maximising
// it; a side of 0 leaves that side free. The program's own moves are held to it as well,
// and it never stands below the size the window has when it is set.
void SetMaximumTrackSize(Window& window, Size size);
Size MaximumTrackSize(const Window& window);

// Whether the keyboard focus is in the window or one of its descendants (false for null).
bool HoldsFocus(const Window* window);

// How far, in pixels, a list box made with a horizontal scroll bar scrolls across: its
// bar shows while the list is narrower than that. 0 (the start) keeps the bar off.
void SetListHorizontalExtent(Window& list, int pixels);
int ListHorizontalExtent(const Window& list);

}  // namespace vorla::win
