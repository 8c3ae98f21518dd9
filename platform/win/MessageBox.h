#pragma once
// Message boxes and file and folder choosers; all run through the modal runner.
// User-interface thread only.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/win/ModalRunner.h"

namespace vorla::win {

class Window;

namespace mb {
constexpr unsigned Ok = 0x0000;
constexpr unsigned OkCancel = 0x0001;
constexpr unsigned AbortRetryIgnore = 0x0002;
constexpr unsigned YesNoCancel = 0x0003;
constexpr unsigned YesNo = 0x0004;
constexpr unsigned RetryCancel = 0x0005;
constexpr unsigned ButtonsMask = 0x000F;
constexpr unsigned IconStop = 0x0010;
constexpr unsigned IconQuestion = 0x0020;
constexpr unsigned IconWarning = 0x0030;
constexpr unsigned IconInformation = 0x0040;
constexpr unsigned IconMask = 0x00F0;
constexpr unsigned DefButton1 = 0x0000;
constexpr unsigned DefButton2 = 0x0100;
constexpr unsigned DefButton3 = 0x0200;
constexpr unsigned DefButtonMask = 0x0F00;
}  // namespace mb

// The longest run of characters without a break point that a box shows on one line.
inline constexpr std::size_t kLongestUnbrokenRun = 60;
// The text with a break point (an invisible zero-width space) after every `longestRun`
// characters that stand without a blank between them; other text is unchanged.
std::string WrappableText(std::string_view text, std::size_t longestRun);
// How many pixels of this text's box would stand cut off or past the screen (0: none).
int MessageBoxOverflow(std::string_view text);
// How many pixels narrower than its whole title a box with this text and title would be
// (0: the title bar shows all of it).
int MessageBoxTitleOverflow(std::string_view text, std::string_view caption);

// Shows a box; returns the id of the button pressed (cmd::Ok, cmd::Cancel, cmd::Yes, ...).
int MessageBox(const Window* owner, std::string_view text, std::string_view caption, unsigned style);

std::optional<std::string> ChooseFileToOpen(const Window* owner, const FileChooserRequest& request);
std::optional<std::string> ChooseFileToSave(const Window* owner, const FileChooserRequest& request);
std::optional<std::string> ChooseFolder(const Window* owner, std::string_view title, std::string_view initial);

}  // namespace vorla::win
