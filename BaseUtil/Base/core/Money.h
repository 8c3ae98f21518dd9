#pragma once
// An amount of money: a signed count of hundredths of the currency unit, held
// as a 64-bit integer so that sums are exact (0.10 + 0.20 is 0.30, not
// 0.30000000000000004). Amounts come from text through Parse, which reads the
// digits themselves and never passes through a binary fraction, and go back to
// text through Format.
//
// The largest amount the wire and the screens take has 12 whole digits
// (a 14-digit field of hundredths); Parse refuses a longer one rather than cut
// it, and InRange tells whether a sum has grown past it.
//
// The decimal mark is the caller's: the installation's screens write amounts
// with "." (kDefaultDecimalMark); a caller that shows or reads "," passes it.
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vorla {

class Money {
  public:
    static constexpr int kMaxWholeDigits = 12;
    // 999 999 999 999.99: twelve whole digits and two decimals.
    static constexpr std::int64_t kMaxHundredths = 99'999'999'999'999;
    static constexpr char kDefaultDecimalMark = '.';

    constexpr Money() = default;
    static constexpr Money FromHundredths(std::int64_t hundredths) { return Money(hundredths); }
    // From whole units and hundredths, both with the amount's sign: (-3, -50) is -3.50.
    static constexpr Money FromUnits(std::int64_t units, std::int64_t hundredths = 0) {
        return Money(units * 100 + hundredths);
    }
    // A value that a control still holds as a double, rounded to the nearest
    // hundredth; nothing when it is not finite or has more than 12 whole digits.
    static std::optional<Money> FromDouble(double value);

    // Text to amount. Blanks around the text are allowed; then an optional "+"
    // or "-", whole digits (at most 12, leading zeros not counted), and
    // optionally the decimal mark and up to two decimals (further decimals only
    // when they are zeros, so that nothing is rounded away). At least one digit.
    // Anything else, another mark included, gives nothing.
    static std::optional<Money> Parse(std::string_view text, char decimalMark = kDefaultDecimalMark);

    // "-1234.50": a "-" for amounts below 0, the whole units without grouping,
    // the mark and two decimals.
    std::string Format(char decimalMark = kDefaultDecimalMark) const;

    constexpr std::int64_t Hundredths() const { return hundredths_; }
    // The amount in units as a double, for a control that still takes one (the
    // number prompt); never for sums.
    constexpr double ToDouble() const { return static_cast<double>(hundredths_) / 100.0; }
    constexpr bool IsZero() const { return hundredths_ == 0; }
    constexpr bool IsNegative() const { return hundredths_ < 0; }
    constexpr Money Abs() const { return Money(hundredths_ < 0 ? -hundredths_ : hundredths_); }
    // True while the amount has at most 12 whole digits.
    constexpr bool InRange() const { return hundredths_ >= -kMaxHundredths && hundredths_ <= kMaxHundredths; }

    // Two amounts within range never overflow the count; a sum may leave the
    // range, which InRange shows.
    constexpr Money operator-() const { return Money(-hundredths_); }
    constexpr Money operator+(Money other) const { return Money(hundredths_ + other.hundredths_); }
    constexpr Money operator-(Money other) const { return Money(hundredths_ - other.hundredths_); }
    constexpr Money& operator+=(Money other) {
        hundredths_ += other.hundredths_;
        return *this;
    }
    constexpr Money& operator-=(Money other) {
        hundredths_ -= other.hundredths_;
        return *this;
    }
    constexpr auto operator<=>(const Money&) const = default;
    constexpr bool operator==(const Money&) const = default;

  private:
    constexpr explicit Money(std::int64_t hundredths) : hundredths_(hundredths) {}
    std::int64_t hundredths_ = 0;
};

}  // namespace vorla
