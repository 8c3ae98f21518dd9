#include "requests/OverrideSelection.h"

#include <algorithm>
#include <cstdio>

#include "core/DigitField.h"

namespace vorla::requests {

namespace {

int DigitsOrZero(std::string_view field) {
    std::size_t value = 0;
    return ReadDigits(field, value) ? static_cast<int>(value) : 0;
}

}  // namespace

OverrideSelection OverrideSelection::Read(std::string_view text) {
    OverrideSelection selection;
    const int count = text.size() >= 2 ? DigitsOrZero(text.substr(0, 2)) : 0;
    selection.count_ = std::min(count, kMaxCodes);
    for (int i = 0; i < selection.count_; ++i) {
        const std::size_t at = 2 + static_cast<std::size_t>(i) * 4;
        selection.codes_[static_cast<std::size_t>(i)] =
            at + 4 <= text.size() ? DigitsOrZero(text.substr(at, 4)) : 0;
    }
    return selection;
}

void OverrideSelection::Merge(const OverrideSelection& given) {
    const auto held = codes_.begin();
    const auto heldEnd = held + count_;
    int appended = 0;
    for (int i = 0; i < given.count_ && count_ + appended < kMaxCodes; ++i) {
        const int code = given.codes_[static_cast<std::size_t>(i)];
        if (code == 0 || std::find(held, heldEnd, code) != heldEnd)
            continue;
        codes_[static_cast<std::size_t>(count_ + appended++)] = code;
    }
    count_ += appended;
}

int OverrideSelection::Code(int index) const {
    if (index < 0 || index >= count_ || index >= kMaxCodes)
        return 0;
    return codes_[static_cast<std::size_t>(index)];
}

std::string OverrideSelection::Text() const {
    std::string text(kWidth, '0');
    char digits[8];
    std::snprintf(digits, sizeof digits, "%02d", count_);
    text.replace(0, 2, digits, 2);
    for (int i = 0; i < count_; ++i) {
        std::snprintf(digits, sizeof digits, "%04d", codes_[static_cast<std::size_t>(i)] % 10000);
        text.replace(2 + static_cast<std::size_t>(i) * 4, 4, digits, 4);
    }
    return text;
}

}  // namespace vorla::requests
