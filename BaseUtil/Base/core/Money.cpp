/*
 * Turns decimal text and doubles into the integer counts behind Money (hundredths) and Rate
 * (millionths), and those counts back into text. Both types share one parser and one formatter,
 * which take the number of decimals as a parameter, so the public methods add only their limits
 * and the choice between rounding and refusing. Text is read digit by digit in integers; only the
 * FromDouble methods do floating-point arithmetic. Input that cannot be taken gives an empty
 * optional, never a clamped value.
 */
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

// Decimal text to a count of 10^-decimals units: blanks around, an optional
// sign, at most `maxWhole` significant whole digits, the mark and decimals.
// With `round`, decimals past `decimals` are rounded once (the first dropped
// digit decides), halves away from zero; without, they must be zeros.
std::optional<std::int64_t> ParseScaled(std::string_view text, char decimalMark, int decimals, int maxWhole,
                                        bool round) {
    std::size_t i = 0;
    std::size_t end = text.size();
    while (i < end && IsBlank(text[i])) ++i;
    while (end > i && IsBlank(text[end - 1])) --end;
    bool negative = false;
    if (i < end && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    std::int64_t whole = 0;
    int wholeDigits = 0;  // significant ones: leading zeros do not count
    bool anyDigit = false;
    for (; i < end && IsDigit(text[i]); ++i) {
        anyDigit = true;
        if (wholeDigits == 0 && text[i] == '0')
            continue;
        // Counting only from the first nonzero digit lets "000123" pass as three digits. The cap
        // also prevents overflow: with 12 whole digits and six decimals the scaled count stays
        // within about 10^18, which 64 bits hold.
        if (++wholeDigits > maxWhole)
            return std::nullopt;
        whole = whole * 10 + (text[i] - '0');
    }
    std::int64_t fraction = 0;
    bool roundUp = false;
    if (i < end && text[i] == decimalMark) {
        ++i;
        int seen = 0;
        for (; i < end && IsDigit(text[i]); ++i, ++seen) {
            anyDigit = true;
            // With two decimals and rounding, "1.005" leaves fraction 0 and sets roundUp at the
            // third decimal. Digits after that one are skipped, so "1.0049" stays 1.00 and is not
            // rounded twice.
            if (seen < decimals)
                fraction = fraction * 10 + (text[i] - '0');
            else if (seen == decimals && round)
                roundUp = text[i] >= '5';
            else if (!round && text[i] != '0')
                return std::nullopt;  // a further decimal would be rounded away
        }
        // Missing decimals count as zeros: "1.5" with two decimals turns fraction 5 into 50.
        for (int d = seen; d < decimals; ++d) fraction *= 10;
    } else {
        for (int d = 0; d < decimals; ++d) fraction *= 10;  // stays 0
    }
    // Leftover characters, such as a grouping mark or a second sign, refuse the whole text, as
    // does text without a digit ("", "-", "."). ".5" and "5." both pass.
    if (i != end || !anyDigit)
        return std::nullopt;
    std::int64_t scale = 1;
    for (int d = 0; d < decimals; ++d) scale *= 10;
    // Adding the round-up to the combined count lets it carry into the whole part: "0.999" gives 0
    // + 99 + 1 = 100. The sign comes last, so halves go away from zero on both sides.
    std::int64_t magnitude = whole * scale + fraction + (roundUp ? 1 : 0);
    return negative ? -magnitude : magnitude;
}

std::string FormatScaled(std::int64_t count, int decimals, char decimalMark) {
    const bool negative = count < 0;
    // Negated as unsigned, because the most negative 64-bit count has no positive signed
    // counterpart.
    const std::uint64_t magnitude =
        negative ? std::uint64_t{0} - static_cast<std::uint64_t>(count) : static_cast<std::uint64_t>(count);
    std::uint64_t scale = 1;
    for (int d = 0; d < decimals; ++d) scale *= 10;
    char digits[24];
    const auto printed = std::to_chars(digits, digits + sizeof digits, magnitude / scale);
    std::string out;
    if (negative)
        out += '-';
    out.append(digits, printed.ptr);
    out += decimalMark;
    std::uint64_t rest = magnitude % scale;
    std::string decimalsText(static_cast<std::size_t>(decimals), '0');
    // Filled from the right over a string of zeros, so 5 hundredths print as "05".
    for (int d = decimals - 1; d >= 0; --d) {
        decimalsText[static_cast<std::size_t>(d)] = static_cast<char>('0' + rest % 10);
        rest /= 10;
    }
    return out + decimalsText;
}

}  // namespace

std::optional<Money> Money::ParseRounded(std::string_view text, char decimalMark) {
    const auto hundredths = ParseScaled(text, decimalMark, 2, kMaxWholeDigits, true);
    // Rounding can pass the limit even with 12 whole digits: "999999999999.995" becomes 10^14
    // hundredths and is refused here.
    if (!hundredths || *hundredths > kMaxHundredths || *hundredths < -kMaxHundredths)
        return std::nullopt;
    return Money(*hundredths);
}

std::optional<Rate> Rate::FromDouble(double value) {
    if (!std::isfinite(value))
        return std::nullopt;
    // std::round takes halves away from zero.
    const double millionths = std::round(value * static_cast<double>(kPerUnit));
    // Checked before the cast, since converting a double outside the 64-bit range is undefined.
    if (millionths > 1e18 || millionths < -1e18)
        return std::nullopt;
    return Rate(static_cast<std::int64_t>(millionths));
}

std::optional<Rate> Rate::Parse(std::string_view text, char decimalMark) {
    const auto millionths = ParseScaled(text, decimalMark, kDecimals, 12, true);
    if (!millionths)
        return std::nullopt;
    return Rate(*millionths);
}

std::string Rate::Format(char decimalMark) const {
    return FormatScaled(millionths_, kDecimals, decimalMark);
}

std::optional<Money> Money::FromDouble(double value) {
    if (!std::isfinite(value))
        return std::nullopt;
    const double hundredths = std::round(value * 100.0);
    if (hundredths > static_cast<double>(kMaxHundredths) || hundredths < -static_cast<double>(kMaxHundredths))
        return std::nullopt;
    return Money(static_cast<std::int64_t>(hundredths));
}

std::optional<Money> Money::Parse(std::string_view text, char decimalMark) {
    const auto hundredths = ParseScaled(text, decimalMark, 2, kMaxWholeDigits, false);
    // No range check is needed: 12 whole digits and two unrounded decimals reach kMaxHundredths at
    // most.
    if (!hundredths)
        return std::nullopt;
    return Money(*hundredths);
}

std::string Money::Format(char decimalMark) const {
    return FormatScaled(hundredths_, 2, decimalMark);
}

}  // namespace vorla
