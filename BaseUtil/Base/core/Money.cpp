#include "core/Money.h"

#include <charconv>
#include <cmath>

namespace vorla {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

}  // namespace

std::optional<Money> Money::FromDouble(double value) {
    if (!std::isfinite(value))
        return std::nullopt;
    const double hundredths = std::round(value * 100.0);
    if (hundredths > static_cast<double>(kMaxHundredths) || hundredths < -static_cast<double>(kMaxHundredths))
        return std::nullopt;
    return Money(static_cast<std::int64_t>(hundredths));
}

std::optional<Money> Money::Parse(std::string_view text, char decimalMark) {
    std::size_t i = 0;
    std::size_t end = text.size();
    while (i < end && IsBlank(text[i])) ++i;
    while (end > i && IsBlank(text[end - 1])) --end;
    bool negative = false;
    if (i < end && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    std::int64_t whole = 0;
    int wholeDigits = 0;    // significant ones: leading zeros do not count
    bool anyDigit = false;
    for (; i < end && IsDigit(text[i]); ++i) {
        anyDigit = true;
        if (wholeDigits == 0 && text[i] == '0')
            continue;
        if (++wholeDigits > kMaxWholeDigits)
            return std::nullopt;
        whole = whole * 10 + (text[i] - '0');
    }
    std::int64_t fraction = 0;
    if (i < end && text[i] == decimalMark) {
        ++i;
        int decimals = 0;
        for (; i < end && IsDigit(text[i]); ++i, ++decimals) {
            anyDigit = true;
            if (decimals < 2)
                fraction = fraction * 10 + (text[i] - '0');
            else if (text[i] != '0')
                return std::nullopt;  // a third decimal would be rounded away
        }
        if (decimals == 1)
            fraction *= 10;
    }
    if (i != end || !anyDigit)
        return std::nullopt;
    const std::int64_t hundredths = whole * 100 + fraction;
    return Money(negative ? -hundredths : hundredths);
}

std::string Money::Format(char decimalMark) const {
    // The magnitude as unsigned, so that even the most negative count prints.
    const bool negative = hundredths_ < 0;
    const std::uint64_t magnitude =
        negative ? std::uint64_t{0} - static_cast<std::uint64_t>(hundredths_) : static_cast<std::uint64_t>(hundredths_);
    char digits[24];
    const auto printed = std::to_chars(digits, digits + sizeof digits, magnitude / 100);
    std::string out;
    if (negative)
        out += '-';
    out.append(digits, printed.ptr);
    out += decimalMark;
    const auto cents = static_cast<int>(magnitude % 100);
    out += static_cast<char>('0' + cents / 10);
    out += static_cast<char>('0' + cents % 10);
    return out;
}

}  // namespace vorla
