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
    // The same, but further decimals are rounded once to the hundredth, halves
    // away from zero ("1.005" is 1.01, "-1.005" is -1.01): for a text typed into
    // a field that carries two decimals.
    static std::optional<Money> ParseRounded(std::string_view text, char decimalMark = kDefaultDecimalMark);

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

// An exchange rate: a ratio, not an amount. A signed count of millionths in a
// 64-bit integer, so that a rate typed as 123.456789 travels and comes back
// exactly. The wire carries it as twelve digits (six whole, six decimals);
// InWireRange tells whether it fits them.
class Rate {
  public:
    static constexpr int kDecimals = 6;
    static constexpr std::int64_t kPerUnit = 1'000'000;
    // 999 999.999999: the twelve digits of a rate field.
    static constexpr std::int64_t kMaxWireMillionths = 999'999'999'999;
    static constexpr char kDefaultDecimalMark = '.';

    constexpr Rate() = default;
    static constexpr Rate FromMillionths(std::int64_t millionths) { return Rate(millionths); }
    // A value a control still holds as a double, rounded once to the
    // millionth, halves away from zero; nothing when it is not finite or
    // has more than 12 whole digits.
    static std::optional<Rate> FromDouble(double value);
    // Text to rate: optional blanks, sign, at most 12 whole digits, the mark
    // and decimals; decimals past the sixth are rounded once, halves away
    // from zero. At least one digit; anything else gives nothing.
    static std::optional<Rate> Parse(std::string_view text, char decimalMark = kDefaultDecimalMark);
    // "1.250000": a "-" below 0, the whole part, the mark and six decimals.
    std::string Format(char decimalMark = kDefaultDecimalMark) const;

    constexpr std::int64_t Millionths() const { return millionths_; }
    // For display and for arithmetic a caller does in doubles anyway.
    constexpr double ToDouble() const { return static_cast<double>(millionths_) / static_cast<double>(kPerUnit); }
    constexpr bool IsNegative() const { return millionths_ < 0; }
    // True when the rate goes whole into a twelve-digit field: not negative,
    // below 1 000 000.
    constexpr bool InWireRange() const { return millionths_ >= 0 && millionths_ <= kMaxWireMillionths; }

    constexpr auto operator<=>(const Rate&) const = default;
    constexpr bool operator==(const Rate&) const = default;

  private:
    constexpr explicit Rate(std::int64_t millionths) : millionths_(millionths) {}
    std::int64_t millionths_ = 0;
};

}  // namespace vorla
