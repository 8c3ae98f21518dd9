#pragma once
// Codes, keys and numbers as users type them: the spaces and tabs around and inside
// them are not part of the value.
#include <string>
#include <string_view>

namespace vorla {

// The text with every space and tab taken out.
inline std::string WithoutBlanks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (c != ' ' && c != '\t')
            out += c;
    return out;
}

}  // namespace vorla
