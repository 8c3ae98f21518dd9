#pragma once
// Length fields of the wire and of stored files: a fixed number of decimal
// digits, with no blanks and no sign.
#include <cstddef>
#include <string_view>

namespace vorla {

// The value of a field of digits only; false when any character is not a
// digit (`value` then means nothing).
inline bool ReadDigits(std::string_view field, std::size_t& value) {
    value = 0;
    for (char c : field) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + static_cast<std::size_t>(c - '0');
    }
    return true;
}

}  // namespace vorla
