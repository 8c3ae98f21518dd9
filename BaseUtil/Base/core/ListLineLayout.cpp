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

Money ReadHundredths(std::string_view field) {
    std::size_t i = 0;
    while (i < field.size() && (field[i] == ' ' || field[i] == '\t')) ++i;
    bool negative = false;
    if (i < field.size() && (field[i] == '+' || field[i] == '-'))
        negative = field[i++] == '-';
    // The columns are at most 19 characters wide, but 19 nines would not fit:
    // more than 18 digits are refused as no amount.
    std::int64_t hundredths = 0;
    int digits = 0;
    for (; i < field.size() && field[i] >= '0' && field[i] <= '9'; ++i) {
        if (++digits > 18)
            return Money{};
        hundredths = hundredths * 10 + (field[i] - '0');
    }
    return Money::FromHundredths(negative ? -hundredths : hundredths);
}

std::string ReadText(std::string_view field) {
    return CopyFieldTrimmed(field.data(), static_cast<int>(field.size()));
}

}  // namespace vorla::listline
