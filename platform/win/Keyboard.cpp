// Scan codes, keyboard layouts and the input method's caret place.
#include "platform/win/Keyboard.h"

#include <QEvent>
#include <QGuiApplication>
#include <QRect>

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/text/CodePages.h"
#include "platform/win/Keys.h"
#include "platform/win/Window.h"
#include "platform/win/detail/Internal.h"
#include "platform/win/detail/Native.h"

namespace vorla::win {

namespace {

// Keys beyond the main block: evdev code to set-1 code and extended flag.
struct EvdevKey {
    unsigned evdev;
    unsigned code;
    bool extended;
};
// Searched only for evdev codes above 0x58. The flag is part of the answer: keypad / has code 0x35
// like the main block's / key, and only the flag tells them apart.
constexpr EvdevKey kEvdevBeyond[] = {
    {96, 0x1C, true},    // keypad Enter
    {97, 0x1D, true},    // right Ctrl
    {98, 0x35, true},    // keypad /
    {99, 0x37, true},    // Print Screen
    {100, 0x38, true},   // right Alt (AltGr)
    {102, 0x47, true},   // Home
    {103, 0x48, true},   // Up
    {104, 0x49, true},   // Page Up
    {105, 0x4B, true},   // Left
    {106, 0x4D, true},   // Right
    {107, 0x4F, true},   // End
    {108, 0x50, true},   // Down
    {109, 0x51, true},   // Page Down
    {110, 0x52, true},   // Insert
    {111, 0x53, true},   // Delete
    {119, 0x45, false},  // Pause
    {125, 0x5B, true},   // left Windows key
    {126, 0x5C, true},   // right Windows key
    {127, 0x5D, true},   // menu key
};

// Virtual keys at their US positions (set-1 codes).
struct VkScan {
    unsigned vk;
    unsigned code;
    bool extended;
};
// Read in both directions, by virtual key and by code with flag, and the first match wins: a new
// row must repeat neither a virtual key nor a code and flag pair, or one direction will not find
// it. Shift, Control and Menu stand at their left-hand positions.
constexpr VkScan kVkScan[] = {
    {vk::Escape, 0x01, false},  {'1', 0x02, false},         {'2', 0x03, false},
    {'3', 0x04, false},         {'4', 0x05, false},         {'5', 0x06, false},
    {'6', 0x07, false},         {'7', 0x08, false},         {'8', 0x09, false},
    {'9', 0x0A, false},         {'0', 0x0B, false},         {0xBD, 0x0C, false},
    {0xBB, 0x0D, false},        {vk::Back, 0x0E, false},    {vk::Tab, 0x0F, false},
    {'Q', 0x10, false},         {'W', 0x11, false},         {'E', 0x12, false},
    {'R', 0x13, false},         {'T', 0x14, false},         {'Y', 0x15, false},
    {'U', 0x16, false},         {'I', 0x17, false},         {'O', 0x18, false},
    {'P', 0x19, false},         {0xDB, 0x1A, false},        {0xDD, 0x1B, false},
    {vk::Return, 0x1C, false},  {vk::Control, 0x1D, false}, {'A', 0x1E, false},
    {'S', 0x1F, false},         {'D', 0x20, false},         {'F', 0x21, false},
    {'G', 0x22, false},         {'H', 0x23, false},         {'J', 0x24, false},
    {'K', 0x25, false},         {'L', 0x26, false},         {0xBA, 0x27, false},
    {0xDE, 0x28, false},        {0xC0, 0x29, false},        {vk::Shift, 0x2A, false},
    {0xDC, 0x2B, false},        {'Z', 0x2C, false},         {'X', 0x2D, false},
    {'C', 0x2E, false},         {'V', 0x2F, false},         {'B', 0x30, false},
    {'N', 0x31, false},         {'M', 0x32, false},         {0xBC, 0x33, false},
    {0xBE, 0x34, false},        {0xBF, 0x35, false},        {vk::Menu, 0x38, false},
    {vk::Space, 0x39, false},   {vk::Capital, 0x3A, false}, {vk::F1, 0x3B, false},
    {vk::F2, 0x3C, false},      {vk::F3, 0x3D, false},      {vk::F4, 0x3E, false},
    {vk::F5, 0x3F, false},      {vk::F1 + 5, 0x40, false},  {vk::F1 + 6, 0x41, false},
    {vk::F1 + 7, 0x42, false},  {vk::F1 + 8, 0x43, false},  {vk::F10, 0x44, false},
    {vk::NumLock, 0x45, false}, {vk::Scroll, 0x46, false},  {0xE2, 0x56, false},
    {vk::F11, 0x57, false},     {vk::F12, 0x58, false},     {vk::Home, 0x47, true},
    {vk::Up, 0x48, true},       {vk::Prior, 0x49, true},    {vk::Left, 0x4B, true},
    {vk::Right, 0x4D, true},    {vk::End, 0x4F, true},      {vk::Down, 0x50, true},
    {vk::Next, 0x51, true},     {vk::Insert, 0x52, true},   {vk::Delete, 0x53, true},
    {vk::Apps, 0x5D, true},
};

// The toolkit's native codes are X11 key codes on these platforms (the offscreen one
// in tests, whose synthesised input carries them the same way).
bool NativeCodesAreX11() {
    const QString p = QGuiApplication::platformName();
    // Wayland is matched by its beginning because its platform names can carry a suffix, as in
    // "wayland-egl".
    return p == QLatin1String("xcb") || p.startsWith(QLatin1String("wayland")) ||
           p == QLatin1String("offscreen");
}

// Tries the XKB names first, then the hexadecimal setting, then English. A name the table does not
// know is no error: it falls through to the next source.
unsigned ReadLayoutSetting() {
    if (const char* xkb = std::getenv("XKB_DEFAULT_LAYOUT"); xkb != nullptr && *xkb != '\0') {
        std::string first(xkb);
        // Both variables may hold comma-separated lists whose places correspond, so the first of
        // each belong together: "no,us" with "smi," becomes "no(smi)", which is 0x043B.
        first = first.substr(0, first.find(','));
        std::string variant;
        if (const char* v = std::getenv("XKB_DEFAULT_VARIANT"); v != nullptr && *v != '\0') {
            variant = std::string(v);
            variant = variant.substr(0, variant.find(','));
        }
        std::string name = variant.empty() ? first : first + "(" + variant + ")";
        if (unsigned id = LayoutIdFromXkb(name.c_str()); id != 0) {
            return id;
        }
    }
    if (const char* setting = std::getenv("VORLA_KEYBOARD_LAYOUT"); setting != nullptr && *setting != '\0') {
        char* end = nullptr;
        unsigned long id = std::strtoul(setting, &end, 16);
        // The whole text must be a number: "42B" and "0x042B" both give 0x042B, "42Bx" is refused.
        // The upper bound matters where unsigned long has 64 bits, since the cast would otherwise
        // cut the value.
        if (end != setting && *end == '\0' && id > 0 && id <= 0xFFFFFFFFul) {
            return static_cast<unsigned>(id);
        }
    }
    return layout::English;
}

}  // namespace

ScanCode ScanCodeOfVirtualKey(unsigned virtualKey) {
    for (const VkScan& k : kVkScan) {
        if (k.vk == virtualKey) {
            return {k.code, k.extended};
        }
    }
    return {};
}

// Code and flag must both match: 0x35 without the flag gives 0xBF, with it 0, as the table has no
// row for keypad /.
unsigned VirtualKeyOfScanCode(unsigned scanCode, bool extended) {
    for (const VkScan& k : kVkScan) {
        if (k.code == scanCode && k.extended == extended) {
            return k.vk;
        }
    }
    return 0;
}

ScanCode ScanCodeFromNative(unsigned nativeCode, unsigned virtualKey) {
    // Codes up to 8 are kept out because the unsigned subtraction would wrap; this also covers 0,
    // which means no native code.
    if (nativeCode > 8 && NativeCodesAreX11()) {
        const unsigned evdev = nativeCode - 8;
        // Native 38 is evdev 30, returned unchanged as 0x1E, the position of A on a US keyboard
        // whatever the layout prints there. Native 116 is evdev 108, past this block, and the
        // table turns it into 0x50 with the flag, Down.
        if (evdev <= 0x58) {
            return {evdev, false};
        }
        for (const EvdevKey& k : kEvdevBeyond) {
            if (k.evdev == evdev) {
                return {k.code, k.extended};
            }
        }
    }
    // Also reached by an X11 key beyond the main block that the table lacks.
    return ScanCodeOfVirtualKey(virtualKey);
}

unsigned LayoutIdFromXkb(const char* name) {
    struct Entry {
        const char* xkb;
        unsigned id;
    };
    static constexpr Entry kLayouts[] = {
        {"am", 0x042B},  {"no(smi)", 0x043B}, {"se(smi)", 0x083B}, {"fi(smi)", 0x0C3B}, {"us", 0x0409},
        {"gb", 0x0809},  {"de", 0x0407},      {"fr", 0x040C},      {"it", 0x0410},      {"es", 0x040A},
        {"no", 0x0414},  {"se", 0x041D},      {"fi", 0x040B},      {"dk", 0x0406},      {"il", 0x040D},
        {"ara", 0x0401}, {"ru", 0x0419},      {"gr", 0x0408},      {"cz", 0x0405},      {"pl", 0x0415},
        {"cn", 0x0804},  {"tw", 0x0404},      {"jp", 0x0411},      {"kr", 0x0412},
    };
    // Neither strcmp nor std::string accepts a null pointer.
    if (name == nullptr) {
        return 0;
    }
    // The full name goes first: cutting the variant off at once would turn "no(smi)" into "no" and
    // give 0x0414 instead of 0x043B.
    for (const Entry& e : kLayouts) {
        if (std::strcmp(e.xkb, name) == 0) {
            return e.id;
        }
    }
    // A variant the table does not name: its layout alone.
    std::string base(name);
    // "de(nodeadkeys)" has no row of its own, so it becomes "de" and gives 0x0407.
    if (auto p = base.find('('); p != std::string::npos) {
        base.resize(p);
        for (const Entry& e : kLayouts) {
            if (base == e.xkb) {
                return e.id;
            }
        }
    }
    return 0;
}

// The environment is consulted once, at the first call, and only while the stored layout is still
// English. Any other layout set before then is kept.
unsigned ActiveKeyboardLayout() {
    static bool read = false;
    if (!read) {
        read = true;
        // The code pages follow the same layout (platform/text keeps it).
        if (vorla::platform::GetKeyboardLayout() == layout::English) {
            vorla::platform::SetKeyboardLayout(ReadLayoutSetting());
        }
    }
    return vorla::platform::GetKeyboardLayout();
}

void ActivateKeyboardLayout(unsigned layoutId) {
    (void)ActiveKeyboardLayout();
    // The one-time read has to come before this. Otherwise, with English activated here and
    // Armenian named by the environment, the next query would take English for an unset layout and
    // put Armenian in its place.
    vorla::platform::SetKeyboardLayout(layoutId);
    if (Window* f = Window::Focus()) {
        // Sent after the change, so a handler that asks for the active layout gets the new one. It
        // is sent even when the layout was already active.
        f->Send(msg::InputLangChange, 0, static_cast<LParam>(layoutId));
    }
}

bool IsCapsLockOn() {
    // Bit 0 is the toggle; the mask drops bit 15, which only says that the key is held down.
    return (GetKeyState(vk::Capital) & 1) != 0;
}

void SetInputMethodCaretRect(Window& window, const Rect& caret) {
    detail::Native* n = window.NativeWindow();
    if (n == nullptr) {
        return;
    }
    // Kept even when there is no widget, so InputMethodCaretRect can still report it.
    n->imeCaret = QRect(caret.left, caret.top, caret.Width(), caret.Height());
    if (n->widget != nullptr) {
        n->widget->setAttribute(Qt::WA_InputMethodEnabled, !caret.IsEmpty());
        // The input method deals with the focused widget only, so a caret that moves in another
        // one needs no update.
        if (QGuiApplication::inputMethod() != nullptr && n->widget->hasFocus()) {
            QGuiApplication::inputMethod()->update(Qt::ImCursorRectangle);
        }
    }
}

Rect InputMethodCaretRect(const Window& window) {
    detail::Native* n = window.NativeWindow();
    if (n == nullptr || n->imeCaret.isEmpty()) {
        return {};
    }
    const QRect& r = n->imeCaret;
    // The edges are computed because QRect::right() is one less than left plus width: left 10 and
    // width 2 give 11 there, while Rect needs 12 to return what was set.
    return Rect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

bool IsInputMethodCharacter(const Message& message) {
    // Null is tested before the cast because a message may have no toolkit event behind it; such a
    // character does not count as input method text.
    return message.id == msg::Char && message.input != nullptr &&
           static_cast<const QEvent*>(message.input)->type() == QEvent::InputMethod;
}

}  // namespace vorla::win
