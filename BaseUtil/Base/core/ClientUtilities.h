#pragma once
// Small routines the forms, the shell and the clients share: display names, colour
// texts, keyboard state, sounds, window messages, the input method's code page, list
// box move states, a text concatenation buffer, the About box and the tool-bar mode.
// User-interface thread only.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "platform/win/Message.h"

namespace vorla::win {
class Window;
class ListBox;
}  // namespace vorla::win

namespace vorla {

// A message as (message, wParam, lParam).
struct MessageTriple {
    unsigned message = 0;
    win::WParam wParam = 0;
    win::LParam lParam = 0;
};

// The display name of a person by vorlacom.ini [Username_Format] FormatStyle
// (0 n, 1 "n, t", 3 "t n").
void FormatUserName(std::string_view tPart, std::string_view nPart, std::string& destination);
// The same rule for a patron name kept in two parts.
inline void FormatPatronName(std::string_view firstPart, std::string_view secondPart, std::string& destination) {
    FormatUserName(firstPart, secondPart, destination);
}
// "rrr,ggg,bbb" of a colour (red in the low byte).
void ColorToText(std::uint32_t color, std::string& destination);
// The colour a setting's text gives: three 3-digit decimals at columns 1-3, 5-7 and 9-11,
// each at most 255 (what stands between them and after them is not read); none when a
// field is not that.
std::optional<std::uint32_t> ColorFromText(std::string_view text);
// Field `index` (0-4) of a text of five blank-padded fields of 30 (or 50) characters,
// trailing blanks removed; another index gives the empty text.
void PickField30(std::string_view text, int index, std::string& destination);
void PickField50(std::string_view text, int index, std::string& destination);
// The texts joined in one process-wide buffer; the next call overwrites it.
const std::string& ConcatTexts(std::initializer_list<std::string_view> texts);

int IsShiftDown();
int IsControlDown();
int IsInsertToggled();
int IsF11Toggled();

void PostToWindow(win::Window* window, const MessageTriple& m);
win::LResult SendToWindow(win::Window* window, const MessageTriple& m);
void SendToDescendants(win::Window* frame, unsigned message, win::WParam wParam, win::LParam lParam);
void PostToAllDescendants(win::Window* window, unsigned message, win::WParam wParam, win::LParam lParam);

// "ASTERISK", "EXCLAMATION", "HAND", "QUESTION", "OK"/"DEFAULT", anything else the beep;
// compared without regard to case.
void PlayNamedSound(std::string_view name);
// 1 when the wave file was played (synchronously), 0 otherwise.
int PlaySoundFile(const std::string& fileName);
int PlaySoundFile2(const std::string& fileName);

// The input method's code page ("Select Code Page" of its registry key); 0 when unset.
std::uint32_t GetImeCodePage();
// Where the reader of the registry value is (the registry layer sets it).
void SetImeCodePageReader(std::function<std::uint32_t()> reader);

// Whether the selected line of a single-selection list box can move up or down.
void ListBoxMoveState(const win::ListBox& listBox, int& canMoveUp, int& canMoveDown);

void SetMainToolBarsMode(int value);
int GetMainToolBarsMode();

// Runs the application shell's About dialog modally. The shell registers its dialog;
// until then a plain box with the program's name and version is shown.
void RunAboutDialog(int programKind, win::Window* parent);
void SetAboutDialogRunner(std::function<void(int programKind, win::Window* parent)> runner);

}  // namespace vorla
