#pragma once
// Reading printout files and their sections: whole lines, whatever their length.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace printout {

// A header line begins with "## -".
inline bool IsHeaderLine(std::string_view line) {
    return line.substr(0, 4) == "## -";
}

// Up to `maxLines` lines of a file, line ends and (with `trim`) trailing blanks
// removed; nothing when the file cannot be opened.
std::optional<std::vector<std::string>> ReadLines(const std::string& path, std::size_t maxLines, bool trim);

// The text between a start tag and a later end tag on one line; nothing when the pair is absent.
std::optional<std::string> TagValue(std::string_view line, std::string_view start, std::string_view end);

// Cuts a text to at most `size` bytes without splitting a UTF-8 character.
void CutText(std::string& text, std::size_t size);

}  // namespace printout
