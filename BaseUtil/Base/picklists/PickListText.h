#pragma once
// Cutting the fixed columns of a pick-list line: a line shorter than a column reads as
// blanks there.
#include <string>
#include <string_view>

namespace picklists {

// Columns [start, start + width) of `text` (0-based), as many as the text holds.
inline std::string_view Columns(std::string_view text, std::size_t start, std::size_t width) {
    return start >= text.size() ? std::string_view{} : text.substr(start, width);
}

inline std::string TrimRight(std::string_view text) {
    std::size_t n = text.size();
    while (n > 0 && (text[n - 1] == ' ' || text[n - 1] == '\t' || text[n - 1] == '\0')) --n;
    return std::string(text.substr(0, n));
}

// The columns, trailing blanks removed.
inline std::string Field(std::string_view text, std::size_t start, std::size_t width) {
    return TrimRight(Columns(text, start, width));
}

// Writes `value` into a caller's buffer when one was given.
inline void Give(std::string* buffer, std::string value) {
    if (buffer != nullptr) {
        *buffer = std::move(value);
    }
}

}  // namespace picklists
