#include "circulation/CirculationShape.h"

#include <algorithm>

#include "forms/fields/FieldUtils.h"

namespace vorla::pelvo {

namespace {

// A fixed-width part of a key text, blank where the text is shorter.
long KeyPart(std::string_view text, std::size_t offset, int width) {
    char buffer[16];
    const auto w = static_cast<std::size_t>(width);
    std::fill_n(buffer, w, ' ');
    if (offset < text.size())
        text.substr(offset, w).copy(buffer, w);
    return FieldToLong(buffer, width);
}

}  // namespace

ItemKey ReadItemKey(std::string_view text) {
    return {KeyPart(text, 0, 9), KeyPart(text, 9, 6)};
}

RequestKey ReadRequestKey(std::string_view text) {
    return {KeyPart(text, 0, 9), KeyPart(text, 9, 6), KeyPart(text, 15, 4)};
}

PhotoRequestKey ReadPhotoRequestKey(std::string_view text) {
    return {KeyPart(text, 0, 9), KeyPart(text, 9, 4)};
}

bool FindConditionEntry(const ConditionEntry* entries, std::size_t capacity, long count,
                        std::string_view name, std::string* text, std::string* code) {
    if (text)
        text->clear();
    if (code)
        code->clear();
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
