#pragma once
// Virtual-key codes and the keyboard state as the key messages report them.
// The state is kept by the layer's key filter from the keys it sees; tests may set it.
// User-interface thread only.
namespace vorla::win {

namespace vk {
constexpr unsigned Back = 0x08;
constexpr unsigned Tab = 0x09;
constexpr unsigned Return = 0x0D;
constexpr unsigned Shift = 0x10;
constexpr unsigned Control = 0x11;
constexpr unsigned Menu = 0x12;  // Alt
constexpr unsigned Pause = 0x13;
constexpr unsigned Capital = 0x14;
constexpr unsigned Escape = 0x1B;
constexpr unsigned Space = 0x20;
constexpr unsigned Prior = 0x21;
constexpr unsigned Next = 0x22;
constexpr unsigned End = 0x23;
constexpr unsigned Home = 0x24;
constexpr unsigned Left = 0x25;
constexpr unsigned Up = 0x26;
constexpr unsigned Right = 0x27;
constexpr unsigned Down = 0x28;
constexpr unsigned Insert = 0x2D;
constexpr unsigned Delete = 0x2E;
constexpr unsigned Digit0 = 0x30;  // '0'..'9' are 0x30..0x39
constexpr unsigned LetterA = 0x41; // 'A'..'Z' are 0x41..0x5A
constexpr unsigned Apps = 0x5D;
constexpr unsigned Numpad0 = 0x60;
constexpr unsigned Multiply = 0x6A;
constexpr unsigned Add = 0x6B;
constexpr unsigned Subtract = 0x6D;
constexpr unsigned Decimal = 0x6E;
constexpr unsigned Divide = 0x6F;
constexpr unsigned F1 = 0x70;      // F1..F24 are 0x70..0x87
constexpr unsigned F2 = 0x71;
constexpr unsigned F3 = 0x72;
constexpr unsigned F4 = 0x73;
constexpr unsigned F5 = 0x74;
constexpr unsigned F10 = 0x79;
constexpr unsigned F11 = 0x7A;
constexpr unsigned F12 = 0x7B;
constexpr unsigned NumLock = 0x90;
constexpr unsigned Scroll = 0x91;
constexpr unsigned LShift = 0xA0;  // the left and right Shift and Ctrl, kept beside Shift and Control
constexpr unsigned RShift = 0xA1;
constexpr unsigned LControl = 0xA2;
constexpr unsigned RControl = 0xA3;
constexpr unsigned RMenu = 0xA5;  // right Alt (AltGr), kept beside Menu
constexpr unsigned Oem102 = 0xE2; // the key between left Shift and Z
}  // namespace vk

// Modifier bits used by accelerators and the test key helpers.
namespace mod {
constexpr unsigned None = 0;
constexpr unsigned Shift = 0x04;
constexpr unsigned Control = 0x08;
constexpr unsigned Alt = 0x10;
constexpr unsigned RightAlt = 0x20;  // test input: AltGr down (extended Alt)
}  // namespace mod

// The key's state: bit 15 set while it is down, bit 0 its toggle (Insert, Caps Lock ...).
short GetKeyState(unsigned virtualKey);
// The mod:: bits of Shift, Ctrl and Alt as the keyboard state has them now (accelerator
// tables compare them with their entries).
unsigned CurrentModifiers();
// For tests and for code that synthesises input.
void SetKeyState(unsigned virtualKey, bool down, bool toggled);

}  // namespace vorla::win
