#pragma once
// The system clipboard: text (UTF-8) and named private formats (bytes).
// User-interface thread only.
#include <optional>
#include <string>
#include <string_view>

namespace vorla::win {

bool SetClipboardText(std::string_view text);
std::optional<std::string> GetClipboardText();
bool ClipboardHasText();
// A private format by name (for example a program's record format); replaces the whole
// clipboard content, text included.
bool SetClipboardData(std::string_view format, std::string_view bytes);
// A private format and its plain-text form in one go, so that other programs
// paste the text while the program's own commands read the format.
bool SetClipboardDataAndText(std::string_view format, std::string_view bytes, std::string_view text);
std::optional<std::string> GetClipboardData(std::string_view format);
bool ClipboardHasFormat(std::string_view format);
void EmptyClipboard();

// The primary selection that the middle mouse button pastes; where the platform keeps
// none, the layer holds the text itself.
bool SetPrimarySelectionText(std::string_view text);
std::string GetPrimarySelectionText();

}  // namespace vorla::win
