/*
 * Works out percentages in 128-bit integers, so that a product of amount and rate cannot overflow
 * before the single rounding and the range check.
 */
#include "murek/orders/Amounts.h"

namespace vorla::murek {

namespace {

// numerator / denominator rounded once, halves away from zero (denominator above 0).
__int128 RoundedDivide(__int128 numerator, __int128 denominator) {
    const bool negative = numerator < 0;
    const __int128 magnitude = negative ? -numerator : numerator;
    // Adds half the divisor before cutting: 5 / 2 gives (10 + 2) / 4 = 3, and -5 / 2 gives -3.
    const __int128 quotient = (magnitude * 2 + denominator) / (denominator * 2);
    return negative ? -quotient : quotient;
}

// The range is tested before the cast to 64 bits, which could otherwise lose digits.
std::optional<::vorla::Money> Checked(__int128 hundredths) {
    if (hundredths > ::vorla::Money::kMaxHundredths || hundredths < -::vorla::Money::kMaxHundredths)
        return std::nullopt;
    return ::vorla::Money::FromHundredths(static_cast<std::int64_t>(hundredths));
}

}  // namespace

std::optional<::vorla::Money> PercentOf(::vorla::Money amount, ::vorla::Rate percent) {
    // hundredths x millionths-of-a-percent / (100 x 1 000 000)
    return Checked(RoundedDivide(static_cast<__int128>(amount.Hundredths()) * percent.Millionths(),
                                 static_cast<__int128>(100) * ::vorla::Rate::kPerUnit));
}

std::optional<::vorla::Money> VatIncluded(::vorla::Money gross, ::vorla::Rate percent) {
    // 119.00 at 19 percent: 11900 x 19000000 / 119000000 = 1900, so 19.00. Rates of -100 percent
    // or below give no result.
    const __int128 denominator = static_cast<__int128>(100) * ::vorla::Rate::kPerUnit + percent.Millionths();
    if (denominator <= 0)
        return std::nullopt;
    return Checked(RoundedDivide(static_cast<__int128>(gross.Hundredths()) * percent.Millionths(), denominator));
}

}  // namespace vorla::murek
