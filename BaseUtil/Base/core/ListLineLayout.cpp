#include "core/ListLineLayout.h"

#include "forms/fields/FieldUtils.h"

namespace vorla::listline {

// The callers hand over only the characters the line holds, so the field
// utilities never read beyond its end.

std::int32_t ReadNumber(std::string_view field) {
    return FieldToInt(field.data(), static_cast<int>(field.size()));
}

double ReadDecimal(std::string_view field) {
    return FieldToDouble(field.data(), static_cast<int>(field.size()));
}

std::string ReadText(std::string_view field) {
    return CopyFieldTrimmed(field.data(), static_cast<int>(field.size()));
}

}  // namespace vorla::listline
