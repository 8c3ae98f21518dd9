#pragma once
// Window shapes and top-most pop-ups: a pop-up may take the shape of a rounded
// rectangle joined with a pointer triangle (a speech balloon), so that only that
// region shows and takes the mouse; and it may be shown above every other window
// without taking the activation or the focus from the window the user works in. And the
// window that lies under a point of the screen (where a dragged line is dropped).
// User-interface thread only.
#include <array>

#include "platform/win/DrawContext.h"
#include "platform/win/Message.h"

namespace vorla::win {

class Window;

// A rounded rectangle (corner ellipse width and height) joined with a triangle; all in
// the window's client pixels. A triangle of three equal points adds nothing.
struct WindowShape {
    Rect body;
    int ellipseWidth = 0;
    int ellipseHeight = 0;
    std::array<Point, 3> pointer{};
};

// The window shows only inside the shape from now on; null gives it back its rectangle.
// False when the window has none or the shape is empty.
bool SetWindowShape(Window& window, const WindowShape* shape);
bool HasWindowShape(const Window& window);
// Whether a client point lies inside the window's shape (any point of a window without one).
bool ShapeContains(const WindowShape& shape, Point point);

// During the window's paint: fills the shape and frames it one pixel wide. False outside
// a paint.
bool PaintWindowShape(Window& window, const WindowShape& shape, Color fill, Color frame);

// Top-most windows stay above all others. An information pop-up (takesFocus false) is
// not activated when shown; a window with controls of its own (a status window with
// Cancel) takes the focus as usual.
void SetTopMost(Window& window, bool topMost, bool takesFocus = false);
bool IsTopMost(const Window& window);
// Shows the window without activating it or moving the focus.
void ShowNoActivate(Window& window);
// Puts a shown top-level window above the others and makes it the active one (it takes
// the keyboard); false when it is not shown or the desktop did not make it active.
bool RaiseAndActivate(Window& window);
// Puts a shown top-level window above the others and asks the desktop to make it the
// active one, without running the event queue (for a handler that must not be re-entered);
// false when it is not shown.
bool RaiseAndAskActivation(Window& window);
// Whether the window is the desktop's active top-level window (or lies inside it).
bool IsActiveWindow(const Window& window);
// Gives a top-level window's caption a maximise box (a dialog has none of its own).
void AddMaximizeBox(Window& window);
bool HasMaximizeBox(const Window& window);

// The innermost window of the program under a screen point; null when none of its
// windows is there.
Window* WindowFromPoint(Point screenPoint);

// The size a maximised window's client area would have (the full-screen width and height
// that pop-ups keep inside).
Size FullScreenSize();

}  // namespace vorla::win
