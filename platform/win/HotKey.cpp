/*
 * Turns key presses into a stored key with modifier bits and shows the pair as text, where a plain
 * edit would insert characters. WindowProc takes the key from the message and the modifiers from
 * the keyboard state, SetHotKey stores both and rewrites the text, and then the change callback
 * runs.
 */
#include "platform/win/HotKey.h"

#include "platform/win/Keys.h"

namespace vorla::win {

namespace {

bool IsModifierKey(unsigned key) {
    return key == vk::Shift || key == vk::Control || key == vk::Menu;
}

unsigned HeldModifiers() {
    unsigned m = 0;
    if (GetKeyState(vk::Shift) & 0x8000)
        m |= hk::Shift;
    if (GetKeyState(vk::Control) & 0x8000)
        m |= hk::Control;
    if (GetKeyState(vk::Menu) & 0x8000)
        m |= hk::Alt;
    return m;
}

std::string KeyText(unsigned key) {
    if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z'))
        return std::string(1, static_cast<char>(key));
    // Covers F1 to F24: a key of vk::F1 + 4 gives "F5".
    if (key >= vk::F1 && key <= vk::F1 + 23)
        return "F" + std::to_string(key - vk::F1 + 1);
    switch (key) {
        case vk::Space:
            return "Space";
        case vk::Return:
            return "Enter";
        case vk::Back:
            return "Backspace";
        case vk::Tab:
            return "Tab";
        case vk::Escape:
            return "Esc";
        case vk::Insert:
            return "Ins";
        case vk::Delete:
            return "Del";
        case vk::Home:
            return "Home";
        case vk::End:
            return "End";
        case vk::Prior:
            return "PgUp";
        case vk::Next:
            return "PgDn";
        case vk::Left:
            return "Left";
        case vk::Right:
            return "Right";
        case vk::Up:
            return "Up";
        case vk::Down:
            return "Down";
        default:
            // A key without a name here still shows as something distinct, for example 186 as
            // "#186".
            return "#" + std::to_string(key);
    }
}

}  // namespace

std::string HotKeyCtrl::DisplayText(unsigned virtualKey, unsigned modifiers) {
    std::string text;
    // The order is fixed, whichever modifier was pressed first. Modifiers without a key leave a
    // trailing plus, as in "Ctrl+".
    if (modifiers & hk::Control)
        text += "Ctrl+";
    if (modifiers & hk::Shift)
        text += "Shift+";
    if (modifiers & hk::Alt)
        text += "Alt+";
    if (virtualKey != 0)
        text += KeyText(virtualKey);
    return text;
}

void HotKeyCtrl::SetHotKey(unsigned virtualKey, unsigned modifiers) {
    key_ = virtualKey;
    // Other bits are dropped, so IsEmpty and Modifiers see only the three known ones.
    modifiers_ = modifiers & (hk::Shift | hk::Control | hk::Alt);
    // Before the window exists only the values are kept. The change callback is not run from here,
    // so setting the key from code stays silent.
    if (IsWindow())
        SetText(DisplayText(key_, modifiers_));
}

LResult HotKeyCtrl::WindowProc(const Message& message) {
    switch (message.id) {
        case msg::KeyDown:
        case msg::SysKeyDown: {
            const unsigned key = static_cast<unsigned>(message.wParam);
            const unsigned modifiers = HeldModifiers();
            // Tab leaves the field as in any dialog; Backspace alone empties it.
            if (key == vk::Tab && modifiers == 0)
                return Edit::WindowProc(message);
            if (key == vk::Back && modifiers == 0)
                SetHotKey(0, 0);
            else
                SetHotKey(IsModifierKey(key) ? 0 : key, modifiers);
            if (onChange_)
                onChange_();
            return 0;
        }
        case msg::Char:
        case msg::SysChar:
            // Swallowed so that the edit does not type the character on top of the combination's
            // text.
            return 0;
        default:
            return Edit::WindowProc(message);
    }
}

}  // namespace vorla::win
