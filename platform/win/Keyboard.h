#pragma once
// What key messages tell beyond the virtual key: the PC (set 1) scan code in bits 16-23
// of lParam and the extended-key bit (24, set for right Alt, right Ctrl and the cursor
// block); the active keyboard layout as a layout id (language in the low word: 0x042B
// Armenian, 0x043B Northern Sami); the input-language-change message; and the caret
// rectangle a self-drawn control reports to the input method.
//
// Under X11 and Wayland the toolkit's native key code minus 8 is the evdev code, which
// equals the set-1 code for the main block (0x01-0x58); the keys beyond it are mapped by
// table. Without a native code the scan code comes from the virtual key (US positions).
// The layout comes from the XKB layout the session names (XKB_DEFAULT_LAYOUT), else from
// the setting VORLA_KEYBOARD_LAYOUT (a hexadecimal layout id), else 0x0409.
// User-interface thread only.
#include "platform/win/Message.h"

namespace vorla::win {

class Window;

namespace msg {
// The active layout changed: wParam the character set, lParam the layout id. Sent to
// the focused window.
constexpr unsigned InputLangChange = 0x0051;
// A character an input method hands over as code-page bytes (lead byte in bits 8-15).
constexpr unsigned ImeChar = 0x0286;
// An input method began composing (its first pre-edit text, nothing committed yet). Sent
// to the focused window before any of the composed text arrives.
constexpr unsigned ImeStartComposition = 0x010D;
}  // namespace msg

namespace layout {
constexpr unsigned English = 0x0409;
constexpr unsigned Armenian = 0x042B;
constexpr unsigned NorthernSami = 0x043B;
}  // namespace layout

constexpr unsigned ScanCodeOf(LParam lParam) {
    return static_cast<unsigned>((lParam >> 16) & 0xFF);
}
constexpr bool IsExtendedKey(LParam lParam) {
    return ((lParam >> 24) & 1) != 0;
}

// The set-1 scan code and extended flag of a key, from the toolkit's native code (0:
// none) and, failing that, the virtual key.
struct ScanCode {
    unsigned code = 0;
    bool extended = false;
};
ScanCode ScanCodeFromNative(unsigned nativeCode, unsigned virtualKey);
// The US-position scan code of a virtual key (0 when it has none).
ScanCode ScanCodeOfVirtualKey(unsigned virtualKey);
// The virtual key at a scan code's US position (0 when none).
unsigned VirtualKeyOfScanCode(unsigned scanCode, bool extended);

// The active layout id.
unsigned ActiveKeyboardLayout();
// Makes the layout active and tells the focused window (msg::InputLangChange).
void ActivateKeyboardLayout(unsigned layoutId);
// The layout id of an XKB layout name ("am", "no(smi)", "il" ...); 0 when unknown.
unsigned LayoutIdFromXkb(const char* name);

// Caps Lock is on (the toggle state the key filter keeps).
bool IsCapsLockOn();

// Where the caret stands (client pixels), for the input method's composition window;
// an empty rectangle takes the window out of composition placement.
void SetInputMethodCaretRect(Window& window, const Rect& caret);
Rect InputMethodCaretRect(const Window& window);
// True for a character message that carries text an input method committed (no key
// stands behind it, so no control has seen it as a key press).
bool IsInputMethodCharacter(const Message& message);

}  // namespace vorla::win
