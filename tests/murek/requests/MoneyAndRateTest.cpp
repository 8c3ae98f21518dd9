// Amounts and rates as text, both ways: typed decimals round once, halves
// away from zero; rates are exact millionths.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/Money.h"
#include "requests/FieldCodec.h"

namespace vorla {
namespace {

// Checks how amounts become whole hundredths and rates whole millionths, from typed text, from a
// double and from fixed-width digit fields. Parse, ParseRounded and FromDouble give an empty
// result for input they cannot take, whereas UnpackRate reads a bad field as zero. The tests work
// on plain values without a server or shared state, so they can run in any order.
TEST(MoneyParseRounded, RoundsFurtherDecimalsOnceHalvesAwayFromZero) {
    // 1.0049999 is the case against rounding twice: going through 1.005 first would end at 101,
    // while rounding once gives 100.
    struct Case {
        const char* text;
        std::int64_t hundredths;
    } cases[] = {{"1.005", 101},  {"-1.005", -101}, {"1.0049999", 100}, {"1.004", 100},
                 {"0.995", 100},  {"12", 1200},     {" 3.4 ", 340},     {"999999999999.99", Money::kMaxHundredths}};
    for (const Case& c : cases) {
        const auto amount = Money::ParseRounded(c.text);
        ASSERT_TRUE(amount) << c.text;
        EXPECT_EQ(amount->Hundredths(), c.hundredths) << c.text;
    }
    // 999999999999.995 is refused because rounding it up would exceed the maximum, and
    // 1234567890123 because it has 13 digits before the point where 12 fit.
    for (const char* bad : {"", "12a", "1.2.3", "999999999999.995", "1234567890123", "-"})
        EXPECT_FALSE(Money::ParseRounded(bad)) << bad;
    // The strict parse still refuses a decimal it would lose.
    EXPECT_FALSE(Money::Parse("1.005"));
}

TEST(Rate, ParsesFormatsAndRoundsToTheMillionth) {
    // Format always writes six decimals, so 1.25 comes back as 1.250000. In 1.0000005 the seventh
    // decimal is a half and lifts the rate to 1000001 millionths.
    struct Case {
        const char* text;
        std::int64_t millionths;
        const char* formatted;
    } cases[] = {{"0.000001", 1, "0.000001"},
                 {"123.456789", 123456789, "123.456789"},
                 {"1.25", 1250000, "1.250000"},
                 {"1.0000005", 1000001, "1.000001"},
                 {"-1.5", -1500000, "-1.500000"},
                 {"999999.999999", 999999999999, "999999.999999"}};
    for (const Case& c : cases) {
        const auto rate = Rate::Parse(c.text);
        ASSERT_TRUE(rate) << c.text;
        EXPECT_EQ(rate->Millionths(), c.millionths) << c.text;
        EXPECT_EQ(rate->Format(), c.formatted) << c.text;
    }
    EXPECT_FALSE(Rate::Parse("1,5"));
    EXPECT_FALSE(Rate::Parse("abc"));
    // A double cannot hold 123.456789 exactly, so the conversion has to round to the nearest
    // millionth; cutting could lose one. Halves go away from zero here too: -1.5 millionths become
    // -2.
    EXPECT_EQ(Rate::FromDouble(123.456789)->Millionths(), 123456789);
    EXPECT_EQ(Rate::FromDouble(0.000001)->Millionths(), 1);
    EXPECT_EQ(Rate::FromDouble(-0.0000015)->Millionths(), -2);
    EXPECT_FALSE(Rate::FromDouble(std::numeric_limits<double>::quiet_NaN()));
    EXPECT_FALSE(Rate::FromDouble(std::numeric_limits<double>::infinity()));
    // The wire range is 0 to 999999999999, what twelve digits without a sign can hold. A negative
    // rate is a valid Rate but cannot travel.
    EXPECT_TRUE(Rate::FromMillionths(999999999999).InWireRange());
    EXPECT_FALSE(Rate::FromMillionths(1000000000000).InWireRange());
    EXPECT_FALSE(Rate::FromMillionths(-1).InWireRange());
}

TEST(Rate, TravelsAsTwelveDigitsAndReadsNonDigitsAsZero) {
    using requests::FieldCodec;
    struct Case {
        std::int64_t millionths;
        const char* wire;
    } cases[] = {{1, "000000000001"}, {123456789, "000123456789"}, {1250000, "000001250000"}, {0, "000000000000"}};
    for (const Case& c : cases) {
        // The field has no room for a terminating zero, so the string below must be built with its
        // length of 12.
        char field[12];
        FieldCodec::PackRate(field, Rate::FromMillionths(c.millionths), 12);
        EXPECT_EQ(std::string(field, 12), c.wire);
        EXPECT_EQ(FieldCodec::UnpackRate(c.wire, 12).Millionths(), c.millionths);
    }
    EXPECT_EQ(FieldCodec::UnpackRate("00000125000a", 12).Millionths(), 0);
    // A minus sign counts as a non-digit: the field reads as zero, not as -1.5.
    EXPECT_EQ(FieldCodec::UnpackRate("0000-1500000", 12).Millionths(), 0);
    EXPECT_FALSE(FieldCodec::FitsRate(Rate::FromMillionths(-1500000), 12));
    EXPECT_FALSE(FieldCodec::FitsRate(Rate::FromMillionths(1000000000000), 12));
    EXPECT_TRUE(FieldCodec::FitsRate(Rate::FromMillionths(999999999999), 12));
}

}  // namespace
}  // namespace vorla
