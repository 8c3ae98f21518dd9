#pragma once
// The code tables of records: fixed slots of codes, filled from the first and ended by
// the first empty one, and the text of codes each followed by a blank in which check
// lists hand them over.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace vorla::murek {

inline std::string TrimCodeSlot(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The codes from the first slot up to the first empty one.
template <std::size_t N>
std::vector<std::string> ReadCodeSlots(const std::array<std::string, N>& slots) {
    std::vector<std::string> codes;
    for (const std::string& slot : slots) {
        std::string code = TrimCodeSlot(slot);
        if (code.empty())
            break;
        codes.push_back(std::move(code));
    }
    return codes;
}

// Every slot emptied, then the codes of the text from the first; false (the slots then
// hold only the first `count`) when there are more codes than `count`.
template <std::size_t N>
bool SplitCodeSlots(const std::string& text, std::array<std::string, N>& slots, std::size_t count = N) {
    count = std::min(count, N);
    for (std::string& slot : slots) slot.clear();
    std::size_t n = 0, at = 0;
    while (at < text.size()) {
        const std::size_t end = std::min(text.find(' ', at), text.size());
        if (end > at) {
            if (n == count)
                return false;
            slots[n++] = text.substr(at, end - at);
        }
        at = end + 1;
    }
    return true;
}

// The codes of the first `count` slots up to the first empty one, each followed by a blank.
template <std::size_t N>
std::string JoinCodeSlots(const std::array<std::string, N>& slots, std::size_t count = N) {
    std::string text;
    for (std::size_t i = 0; i < std::min(count, N) && !TrimCodeSlot(slots[i]).empty(); ++i)
        text += TrimCodeSlot(slots[i]) + " ";
    return text;
}

}  // namespace vorla::murek
