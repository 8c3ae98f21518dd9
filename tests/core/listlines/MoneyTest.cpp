/*
 * Checks that Money keeps exact amounts as 64-bit hundredths through parsing, formatting,
 * arithmetic and conversion from double. Parse and FromDouble answer with an empty optional when
 * they refuse a value, while sums may leave the allowed range and are then told apart by InRange.
 * Parse and Format are also checked against each other for amounts in range.
 */
#include "core/Money.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

using vorla::Money;

namespace {

// An empty optional keeps a refusal apart from a real zero: "-0" gives 0, but "" gives nothing.
struct ParseCase {
    std::string_view text;
    char mark;
    std::optional<std::int64_t> hundredths;  // nothing: refused
};

// A single decimal counts tenths, so "0.1" is 10 and not 1. Digits may be missing on one side of
// the mark but not on both, and blanks are accepted around the number but not inside it.
TEST(Money, ParsesTextExactlyAndRefusesWhatItCannotHold) {
    const ParseCase cases[] = {
        {"0.10", '.', 10},
        {"0.1", '.', 10},
        {"12", '.', 1200},
        {"12.", '.', 1200},
        {".5", '.', 50},
        {"  -3.07 ", '.', -307},
        {"+3.07", '.', 307},
        {"-0", '.', 0},
        {"1234,56", ',', 123456},
        {"-1234,5", ',', -123450},
        {"1.230", '.', 123},                   // zeros past the cents lose nothing
        {"999999999999.99", '.', 99'999'999'999'999},  // 12 whole digits
        {"-999999999999.99", '.', -99'999'999'999'999},
        {"000000000000999999999999", '.', 99'999'999'999'900},  // leading zeros do not count
        {"1000000000000", '.', std::nullopt},  // 13 whole digits: refused, never cut
        {"1000000000000.00", '.', std::nullopt},
        {"1.234", '.', std::nullopt},          // a third decimal would be rounded away
        {"1,50", '.', std::nullopt},           // the other mark
        {"1.50", ',', std::nullopt},
        {"1,234.50", '.', std::nullopt},       // no grouping
        {"", '.', std::nullopt},
        {"   ", '.', std::nullopt},
        {"-", '.', std::nullopt},
        {".", '.', std::nullopt},
        {"12abc", '.', std::nullopt},
        {"1e3", '.', std::nullopt},
        {"0x10", '.', std::nullopt},
        {"--1", '.', std::nullopt},
        {"1 2", '.', std::nullopt},
        {"nan", '.', std::nullopt},
    };
    for (const ParseCase& c : cases) {
        const std::optional<Money> parsed = Money::Parse(c.text, c.mark);
        // ASSERT leaves the test on a mismatch, so the dereference of c.hundredths below is
        // reached only when it holds a value.
        ASSERT_EQ(parsed.has_value(), c.hundredths.has_value()) << "'" << c.text << "' mark " << c.mark;
        if (parsed) {
            EXPECT_EQ(parsed->Hundredths(), *c.hundredths) << "'" << c.text << "'";
        }
    }
}

// For -5 the whole part is 0 and can't carry the sign, so the minus has to be written separately.
// INT64_MIN has no positive counterpart in 64 bits, so its digits can't be had by plain negation.
TEST(Money, FormatsWithTheMarkAndTwoDecimals) {
    const struct {
        std::int64_t hundredths;
        char mark;
        std::string_view text;
    } cases[] = {
        {0, '.', "0.00"},
        {5, '.', "0.05"},
        {-5, '.', "-0.05"},
        {123456, ',', "1234,56"},
        {-99'999'999'999'999, '.', "-999999999999.99"},
        {INT64_MIN, '.', "-92233720368547758.08"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Money::FromHundredths(c.hundredths).Format(c.mark), c.text);
        // INT64_MIN can be formatted but is too large for Parse, so it skips the round trip.
        if (Money::FromHundredths(c.hundredths).InRange()) {
            EXPECT_EQ(Money::Parse(c.text, c.mark), Money::FromHundredths(c.hundredths)) << c.text;
        }
    }
}

TEST(Money, SumsAreExact) {
    const Money tenth = *Money::Parse("0.10");
    const Money fifth = *Money::Parse("0.20");
    EXPECT_EQ(tenth + fifth, *Money::Parse("0.30"));
    EXPECT_EQ((tenth + fifth).Format(), "0.30");

    // Relies on a default Money being zero: 1000 times 10 hundredths is 100,000, or 100 units.
    Money sum;
    for (int i = 0; i < 1000; ++i) sum += tenth;
    EXPECT_EQ(sum, Money::FromUnits(100));

    EXPECT_EQ(tenth - fifth, -tenth);
    EXPECT_EQ((tenth - fifth).Format(), "-0.10");
    EXPECT_EQ((-Money::FromUnits(3, 50)).Abs(), Money::FromHundredths(350));
    EXPECT_LT(-fifth, -tenth);
    EXPECT_GT(fifth, tenth);
    EXPECT_TRUE((tenth - tenth).IsZero());

    // A sum past twelve whole digits is shown as out of range.
    const Money largest = Money::FromHundredths(Money::kMaxHundredths);
    // The limit itself is in range, and one hundredth beyond it on either side is not.
    EXPECT_TRUE(largest.InRange());
    EXPECT_FALSE((largest + Money::FromHundredths(1)).InRange());
    EXPECT_FALSE((-largest - Money::FromHundredths(1)).InRange());
}

TEST(Money, FromDoubleRoundsToTheNearestHundredth) {
    EXPECT_EQ(Money::FromDouble(0.1 + 0.2), Money::FromHundredths(30));
    EXPECT_EQ(Money::FromDouble(-3.07), Money::FromHundredths(-307));  // 306.99999... before rounding
    // NaN compares false with every bound, so a range check has to be written in a way that still
    // refuses it.
    EXPECT_EQ(Money::FromDouble(1e12), std::nullopt);
    EXPECT_EQ(Money::FromDouble(0.0 / 0.0), std::nullopt);
}

}  // namespace
