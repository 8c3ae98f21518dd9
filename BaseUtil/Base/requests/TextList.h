#pragma once
// Text lists in replies: entries back to back, each a four-digit decimal
// length followed by the entry's text.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vorla::requests {

enum class LengthRule {
    CountsDigits,  // the length counts its own four digits (the rule)
    TextOnly,      // the length counts only the text after the digits
};

struct TextListCut {
    std::vector<std::string> entries;
    bool broken = false;     // a length was not a number, too small, or ran past the field
    bool truncated = false;  // more entries were announced than were taken
    std::size_t consumed = 0;  // where the entry after the last one taken begins
};

// Cuts up to min(count, maxEntries) entries from `text`, the unpacked content
// of a field `fieldWidth` wide (trailing blanks may have been cut from it, so
// an entry may reach past its end but never past the field). Stops at the
// first broken entry and keeps those before it. Where a second list follows
// in the same field, it begins at `consumed`.
TextListCut SplitTextList(std::string_view text, std::size_t fieldWidth, long count, std::size_t maxEntries,
                          LengthRule rule = LengthRule::CountsDigits);

}  // namespace vorla::requests
