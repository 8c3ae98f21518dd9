#pragma once
// Input as a user would give it, for tests: keys and clicks go through the same filter
// as real input (pre-translation, dialog keys, accelerators, key and character
// messages), to the window that has the keyboard focus or to the given window.
// User-interface thread only.
#include <functional>
#include <string>
#include <string_view>

#include "platform/win/Keys.h"
#include "platform/win/Message.h"

namespace vorla::win {
class Window;

namespace testing {

// Presses and releases one key (virtual-key code, mod:: bits) in the focused window.
void PressKey(unsigned virtualKey, unsigned modifiers = mod::None);
// Presses and releases one key as the window system delivers it: through the toolkit to
// the focus widget, which hands a key it leaves on to its parents.
void PressKeyThroughToolkit(unsigned virtualKey, unsigned modifiers = mod::None);
// Types the text (UTF-8) into the focused window, one key per character.
void TypeText(std::string_view text);
// Presses and releases the key at a PC (set 1) scan code as the session's keyboard sends
// it: with its X11 key code, and the virtual key and text of the key's US position.
// mod::RightAlt holds AltGr down around the key. Use ActivateKeyboardLayout (Keyboard.h)
// to choose the layout first.
void PressScanKey(unsigned scanCode, unsigned modifiers = mod::None);
// Text committed by an input method into the focused window.
void CommitInputMethodText(std::string_view text);
// Pre-edit text of an input method composing in the focused window (nothing committed).
void ComposeInputMethodText(std::string_view preedit);
// As a click on the window's vertical scroll bar (sb:: LineUp, LineDown, PageUp, PageDown,
// Top, Bottom).
void ScrollBar(Window& window, unsigned scrollCode);
// Left button down and up at a point of the window (client pixels); the centre by default.
void Click(Window& window);
void ClickAt(Window& window, Point point);
void DoubleClickAt(Window& window, Point point);
// The tool tip a pointer resting on a point of the window (client pixels) shows, as plain
// text; empty when none.
std::string ToolTipAt(Window& window, Point point);
// Moves the pointer to a point of the window (client pixels), as a user moves the mouse.
void MoveMouse(Window& window, Point point);
// A drag by hand: the left button pressed, the mouse moved with it held, and released
// (points of the given window, which may be another than the one pressed on).
void PressMouseAt(Window& window, Point point);
void DragMouseTo(Window& window, Point point);
void ReleaseMouseAt(Window& window, Point point);
// Turns the mouse wheel by whole notches (positive away from the user) at a point.
void Wheel(Window& window, Point point, int notches);
// The other ways text enters an edit: its context menu (answer the menu through the
// modal script), a middle-button paste of the primary selection, a drop.
void OpenContextMenu(Window& window);
void MiddleClickPaste(Window& window, std::string_view selection, Point point = {2, 2});
void DropText(Window& window, std::string_view text, Point point = {2, 2});

// The window manager minimises (1), maximises (2) or restores (0) a top-level window,
// as its caption buttons or the task bar do.
void WindowManagerState(Window& window, int state);

// How often a top-level window was hidden while `change` ran (each hide of a shown window
// is an unmap, and a withdrawal a window manager may act on).
int HidesDuring(Window& window, const std::function<void()>& change);

}  // namespace testing
}  // namespace vorla::win
