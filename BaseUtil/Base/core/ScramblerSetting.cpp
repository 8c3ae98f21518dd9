#include "core/ScramblerSetting.h"

#include <charconv>
#include <string>

#include "core/ClientSettings.h"

namespace vorla {

int ScramblerValueFromSetting(std::string_view text, int fallback, int low, int high) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < low || value > high)
        return fallback;
    return value;
}

MessageScrambler ConfiguredScrambler() {
    std::string start, step;
    ReadCommonSetting("Main", "ScramblerStart", std::to_string(MessageScrambler::kDefaultStart).c_str(), start, 8, 1, 0);
    ReadCommonSetting("Main", "ScramblerStep", std::to_string(MessageScrambler::kDefaultStep).c_str(), step, 8, 1, 0);
    return MessageScrambler(
        static_cast<std::uint8_t>(ScramblerValueFromSetting(start, MessageScrambler::kDefaultStart, 0, 255)),
        ScramblerValueFromSetting(step, MessageScrambler::kDefaultStep, 1, 255));
}

}  // namespace vorla
