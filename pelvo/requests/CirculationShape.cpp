/*
 * Cuts texts with fixed columns into numbers and writes one such layout back. The key readers
 * share KeyPart, while OverrideSelection reads a counted code list, merges a second one into it
 * and renders the result. Texts that end early are accepted, their absent parts reading as blanks
 * or 0.
 */
#include "pelvo/requests/CirculationShape.h"

#include <algorithm>
#include <cstdio>

#include "core/DigitField.h"
#include "forms/fields/FieldUtils.h"

namespace vorla::pelvo {

namespace {

// A fixed-width part of a key text, blank where the text is shorter.
long KeyPart(std::string_view text, std::size_t offset, int width) {
    char buffer[16];
    const auto w = static_cast<std::size_t>(width);
    std::fill_n(buffer, w, ' ');
    // substr throws when the offset lies past the end, so a text that stops before this part
    // leaves the buffer blank.
    if (offset < text.size())
        text.substr(offset, w).copy(buffer, w);
    return FieldToLong(buffer, width);
}

int DigitsOrZero(std::string_view field) {
    std::size_t value = 0;
    return ReadDigits(field, value) ? static_cast<int>(value) : 0;
}

}  // namespace

// Two digits of count, then four per code: "0200150230" gives 15 and 230. A code cut off by the
// end of the text is held as 0, so the count stays as announced, up to kMaxCodes.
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

// Zeros and codes already held are skipped, the others follow in their given order while there is
// room. Merging 15, 0, 230 into a selection of 15 leaves 15, 230.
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

ItemKey ReadItemKey(std::string_view text) {
    return {KeyPart(text, 0, 9), KeyPart(text, 9, 6)};
}

RequestKey ReadRequestKey(std::string_view text) {
    return {KeyPart(text, 0, 9), KeyPart(text, 9, 6), KeyPart(text, 15, 4)};
}

PhotoRequestKey ReadPhotoRequestKey(std::string_view text) {
    return {KeyPart(text, 0, 9), KeyPart(text, 9, 4)};
}

// The first entry of that name decides. Its text and code are handed out even when its flag makes
// the result false; without a match both are left empty. Either pointer may be null.
bool FindConditionEntry(const ConditionEntry* entries, std::size_t capacity, long count,
                        std::string_view name, std::string* text, std::string* code) {
    if (text)
        text->clear();
    if (code)
        code->clear();
    // A negative count must be caught before the cast, which would turn it into a huge one.
    const std::size_t used = count <= 0 ? 0 : std::min(static_cast<std::size_t>(count), capacity);
    for (std::size_t i = 0; i < used; ++i) {
        const ConditionEntry& entry = entries[i];
        if (entry.name != name)
            continue;
        if (text)
            *text = entry.text;
        if (code)
            *code = entry.code;
        return entry.flag == "Y";
    }
    return false;
}

}  // namespace vorla::pelvo
