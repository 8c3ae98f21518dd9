#include "requests/FieldCodec.h"
#include "requests/FieldCodecLanes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace vorla::requests {
namespace {

// The list, digit-run and blank-run checks run twice: with the processor's wider lanes
// where it has them, and with the paths of a processor without them.
class FieldCodecLanesTest : public ::testing::TestWithParam<bool> {
  protected:
    void SetUp() override { field_detail::AllowWiderLanes(GetParam()); }
    void TearDown() override { field_detail::AllowWiderLanes(true); }
};
INSTANTIATE_TEST_SUITE_P(Lanes, FieldCodecLanesTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "wider" : "narrower"; });

std::string PackedLong(long value, int width) {
    std::string field(static_cast<std::size_t>(width) + 2, '#');
    FieldCodec::PackLong(field.data() + 1, value, width);
    return field;
}

TEST(FieldCodecTest, PackLongRightAlignsInZerosAndKeepsFirstCharacters) {
    struct Case {
        long value;
        int width;
        const char* field;
    } cases[] = {
        {7, 4, "#0007#"}, {123456, 4, "#1234#"},         {-5, 5, "#000-5#"},
        {0, 3, "#000#"},  {999999999, 9, "#999999999#"}, {-123, 2, "#-1#"},
        {42, 1, "#4#"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PackedLong(c.value, c.width), c.field) << c.value << " in " << c.width;
}

TEST(FieldCodecTest, UnpackLongReadsLikeAtol) {
    struct Case {
        const char* field;
        long value;
    } cases[] = {
        {"0007", 7}, {"  12", 12}, {"-012", -12}, {"000-5", 0},  {"12ab", 12},
        {"    ", 0}, {"abcd", 0},  {"+9xx", 9},   {"\t 34", 34},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FieldCodec::UnpackLong(c.field, static_cast<int>(std::char_traits<char>::length(c.field))),
                  c.value)
            << c.field;
}

TEST(FieldCodecTest, UnpackLongStopsAtTheFieldAndSaturates) {
    const char digits[] = "12345";
    EXPECT_EQ(FieldCodec::UnpackLong(digits, 3), 123);
    const std::string huge(27, '9');
    EXPECT_EQ(FieldCodec::UnpackLong(huge.data(), 27), std::numeric_limits<long>::max());
    const std::string hugeNegative = "-" + huge;
    EXPECT_EQ(FieldCodec::UnpackLong(hugeNegative.data(), 28), std::numeric_limits<long>::min());
}

Money Amount(std::string_view text) {
    return *Money::Parse(text);
}

// The wire images are those the codec wrote when amounts were doubles: a
// record packs and unpacks byte for byte as it did.
TEST(FieldCodecTest, MoneyTravelsInWholeHundredths) {
    struct Case {
        const char* amount;
        int width;
        const char* field;  // between two guards
        bool fits;
    } cases[] = {
        {"12.5", 10, "#0000001250#", true},
        {"0", 10, "#0000000000#", true},
        {"0.01", 14, "#00000000000001#", true},
        {"-12.5", 10, "#-000001250#", false},  // never sent: no sign on the wire
        {"-0.01", 4, "#-001#", false},
        {"999999999999.99", 14, "#99999999999999#", true},
        {"1234.56", 4, "#1234#", false},  // a longer print keeps its first characters
        {"123.45", 5, "#12345#", true},
    };
    for (const Case& c : cases) {
        std::string field(static_cast<std::size_t>(c.width) + 2, '#');
        FieldCodec::PackMoney(field.data() + 1, Amount(c.amount), c.width);
        EXPECT_EQ(field, c.field) << c.amount;
        EXPECT_EQ(FieldCodec::FitsMoney(Amount(c.amount), c.width), c.fits) << c.amount;
        if (c.fits) {
            EXPECT_EQ(FieldCodec::UnpackMoney(field.data() + 1, c.width), Amount(c.amount)) << c.amount;
        }
    }
    // Every digit of a wide field counts: no binary fraction rounds it.
    EXPECT_EQ(FieldCodec::UnpackMoney("99999999999999", 14).Format(), "999999999999.99");
    EXPECT_EQ(FieldCodec::UnpackMoney("00000000000030", 14), Amount("0.10") + Amount("0.20"));
}

TEST(FieldCodecTest, MoneyAndDoubleWithAnyNonDigitReadAsZero) {
    const char* fields[] = {" 000001250", "00000.1250", "-000001250", "0000001250 ", "          ", "12a4"};
    for (const char* f : fields) {
        const int width = static_cast<int>(std::char_traits<char>::length(f));
        EXPECT_EQ(FieldCodec::UnpackMoney(f, width), Money{}) << f;
        EXPECT_EQ(FieldCodec::UnpackDouble(f, width), 0.0) << f;
    }
    EXPECT_DOUBLE_EQ(FieldCodec::UnpackDouble("000123", 6), 123.0);
}

TEST(FieldCodecTest, PackDoubleWritesTheWholeValue) {
    std::string field(8, '#');
    FieldCodec::PackDouble(field.data(), 1234.4, 8);
    EXPECT_EQ(field, "00001234");
    FieldCodec::PackDouble(field.data(), std::numeric_limits<double>::infinity(), 8);
    EXPECT_EQ(field, "00000000");
}

TEST(FieldCodecTest, TextIsPaddedCutAndTrimmed) {
    std::string field(7, '#');
    FieldCodec::PackText(field.data() + 1, "abc", 5);
    EXPECT_EQ(field, "#abc  #");
    FieldCodec::PackText(field.data() + 1, "abcdefgh", 5);
    EXPECT_EQ(field, "#abcde#");

    EXPECT_EQ(FieldCodec::UnpackText("abc\t  ", 6), "abc");
    EXPECT_EQ(FieldCodec::UnpackText("      ", 6), "");
    EXPECT_EQ(FieldCodec::UnpackText(" a b  ", 6), " a b");
    EXPECT_EQ(FieldCodec::UnpackRaw("ab  ", 4), "ab  ");
    EXPECT_EQ(FieldCodec::TrimRight("ab \t ", 5), 2);
}

// Short, word-sized and long fields take different copy and fill roads: each
// width and text length around their bounds packs the text, pads it with
// blanks to the width, writes nothing beside the field, and trims back.
TEST(FieldCodecTest, TextOfEveryLengthPacksPadsAndTrimsWithinItsField) {
    for (const int width : {1, 3, 7, 8, 9, 16, 63, 64, 65, 66, 200, 1000}) {
        for (const int length : {0, 1, width / 2, width - 1, width, width + 1, width + 70}) {
            std::string text;
            for (int i = 0; i < length; ++i) text += static_cast<char>('a' + i % 26);
            std::string field(static_cast<std::size_t>(width) + 2, '#');
            FieldCodec::PackText(field.data() + 1, text, width);
            const std::size_t kept = std::min<std::size_t>(text.size(), static_cast<std::size_t>(width));
            EXPECT_EQ(field, "#" + text.substr(0, kept) + std::string(width - kept, ' ') + "#")
                << "width " << width << ", length " << length;
            EXPECT_EQ(FieldCodec::TrimRight(field.data() + 1, width), static_cast<int>(kept))
                << "width " << width << ", length " << length;
            EXPECT_EQ(FieldCodec::UnpackText(field.data() + 1, width), text.substr(0, kept));
        }
        // Blanks and tabs behind a text of any width are trimmed; a blank inside stays.
        std::string padded = "x y" + std::string(static_cast<std::size_t>(width), ' ') + "\t ";
        EXPECT_EQ(FieldCodec::TrimRight(padded.data(), static_cast<int>(padded.size())), 3) << width;
    }
}

// A wide field's padding is passed over in blocks: wherever its text ends
// (around the block bounds, at either end), and with a tab among the blanks,
// the trimmed length is the one a byte-by-byte scan gives.
TEST_P(FieldCodecLanesTest, WideFieldsTrimToWhereTheirTextEnds) {
    auto byteByByte = [](const std::string& field) {
        int len = static_cast<int>(field.size());
        while (len > 0 && (field[static_cast<std::size_t>(len) - 1] == ' ' ||
                           field[static_cast<std::size_t>(len) - 1] == '\t'))
            --len;
        return len;
    };
    for (const int width : {129, 130, 144, 200, 255, 256, 257, 1000, 50000}) {
        std::vector<int> ends{0, 1, 2, 15, 16, 17, 63, 64, 65, 127, 128, 129};
        for (int back = 0; back <= 70; ++back) ends.push_back(width - back);
        // Around the ends of the wider steps of 128 bytes.
        for (int back : {127, 128, 129, 255, 256, 257, 383, 384, 385}) ends.push_back(width - back);
        for (const int end : ends) {
            if (end < 0 || end > width)
                continue;
            for (const int tabAt : {-1, end, end + 5, width - 1, width - 17}) {
                std::string field(static_cast<std::size_t>(width), ' ');
                for (int i = 0; i < end; ++i)
                    field[static_cast<std::size_t>(i)] = static_cast<char>('a' + i % 26);
                if (tabAt >= end && tabAt < width)
                    field[static_cast<std::size_t>(tabAt)] = '\t';
                ASSERT_EQ(FieldCodec::TrimRight(field.data(), width), byteByByte(field))
                    << "width " << width << ", text to " << end << ", tab at " << tabAt;
            }
        }
    }
}

TEST(FieldCodecTest, PackExactWritesOnlyATextOfTheFieldsWidth) {
    std::string field(3, '#');
    FieldCodec::PackExact(field.data(), "ab", 3);
    EXPECT_EQ(field, "000");
    FieldCodec::PackExact(field.data(), "abc", 3);
    EXPECT_EQ(field, "abc");
    FieldCodec::PackExact(field.data(), "abcd", 3);
    EXPECT_EQ(field, "000");
}

TEST(FieldCodecTest, BlanksFillTheField) {
    std::string field = "#xyz#";
    FieldCodec::PackBlanks(field.data() + 1, 3);
    EXPECT_EQ(field, "#   #");
}

TEST(FieldCodecTest, NegativeAmountsDoNotFitAnUnsignedMoneyField) {
    EXPECT_TRUE(FieldCodec::FitsMoney(Money{}, 14));
    EXPECT_TRUE(FieldCodec::FitsMoney(Amount("123.45"), 14));
    EXPECT_FALSE(FieldCodec::FitsMoney(Amount("-123.45"), 14));
    EXPECT_FALSE(FieldCodec::FitsMoney(Amount("-0.01"), 14));
    EXPECT_FALSE(FieldCodec::FitsMoney(Money::FromUnits(1'000'000'000'000), 14));  // 15 digits of hundredths
}

TEST(FieldCodecTest, UnpackingIntoAStringReplacesWhatItHeld) {
    std::string held(300, 'o');
    FieldCodec::UnpackTextTo(held, "ab \0cd   ", 10);
    EXPECT_EQ(held, "ab ");
    FieldCodec::UnpackTextTo(held, "      ", 6);
    EXPECT_EQ(held, "");
    FieldCodec::UnpackRawTo(held, "ab  ", 4);
    EXPECT_EQ(held, "ab  ");
    FieldCodec::UnpackRawTo(held, "ab", 0);
    EXPECT_EQ(held, "");
}

// Lists of numbers go in one pass: every field of the list holds the bytes a field of
// its own would, and reads back as a field of its own does (strtol's reading of the
// field's bytes, saturated), whatever the bytes and the width.
std::string PrintedInZeros(long value, int width) {
    char printed[32];
    const int n = std::snprintf(printed, sizeof printed, "%ld", value);
    std::string field(static_cast<std::size_t>(width), '0');
    if (n >= width)
        field.assign(printed, static_cast<std::size_t>(width));
    else
        field.replace(static_cast<std::size_t>(width - n), static_cast<std::size_t>(n), printed);
    return field;
}

long ReadAsStrtol(std::string_view field) {
    const std::string text(field.substr(0, field.find('\0')));
    errno = 0;
    return std::strtol(text.c_str(), nullptr, 10);
}

TEST_P(FieldCodecLanesTest, NumberListsPackAndUnpackAsSingleFieldsDo) {
    std::vector<long> values{0, 1, 7, 9, 10, 99, 100, 12345, -1, -42, -123456789, LONG_MAX, LONG_MIN};
    for (long power = 10; power <= 1000000000000000000L; power *= 10) {
        values.push_back(power - 1);
        values.push_back(power);
    }
    std::mt19937_64 random(122);
    for (int i = 0; i < 40; ++i) values.push_back(static_cast<long>(random() >> (random() % 63)));
    for (int width = 1; width <= 20; ++width) {
        SCOPED_TRACE("width " + std::to_string(width));
        std::string list(values.size() * static_cast<std::size_t>(width), '?');
        FieldCodec::PackLongs(list.data(), values.data(), static_cast<int>(values.size()), width);
        std::vector<long> back(values.size(), -7);
        FieldCodec::UnpackLongs(back.data(), list.data(), static_cast<int>(values.size()), width);
        for (std::size_t k = 0; k < values.size(); ++k) {
            const std::string_view field(list.data() + k * static_cast<std::size_t>(width),
                                         static_cast<std::size_t>(width));
            ASSERT_EQ(field, PrintedInZeros(values[k], width)) << values[k];
            std::string single(static_cast<std::size_t>(width), '?');
            FieldCodec::PackLong(single.data(), values[k], width);
            ASSERT_EQ(single, field);
            ASSERT_EQ(back[k], ReadAsStrtol(field)) << field;
            ASSERT_EQ(FieldCodec::UnpackLong(field.data(), width), back[k]);
        }
    }
}

// Every width's stores stay inside their fields, singly and in a list, and the
// digits are right across the whole range of each eight-digit step.
TEST(FieldCodecTest, EveryWidthWritesItsDigitsAndOnlyItsBytes) {
    std::vector<long> values{0, 9, 10, 99, 100, 9999, 10000, 99999999, 100000000, 999999999999999999L};
    for (long v = 0; v < 100000000; v += 99991) values.push_back(v);
    for (long v = 1; v < 1000000000000000000L; v = v * 7 + 3) values.push_back(v);
    for (int width = 1; width <= 18; ++width) {
        SCOPED_TRACE("width " + std::to_string(width));
        std::vector<long> fitting;
        for (long v : values)
            if (FieldCodec::FitsLong(v, width))
                fitting.push_back(v);
        const auto w = static_cast<std::size_t>(width);
        std::string list(fitting.size() * w + 2, '#');
        FieldCodec::PackLongs(list.data() + 1, fitting.data(), static_cast<int>(fitting.size()), width);
        EXPECT_EQ(list.front(), '#');
        EXPECT_EQ(list.back(), '#');
        std::vector<long> back(fitting.size(), -7);
        FieldCodec::UnpackLongs(back.data(), list.data() + 1, static_cast<int>(fitting.size()), width);
        for (std::size_t k = 0; k < fitting.size(); ++k) {
            ASSERT_EQ(list.substr(1 + k * w, w), PrintedInZeros(fitting[k], width)) << fitting[k];
            ASSERT_EQ(PackedLong(fitting[k], width), "#" + PrintedInZeros(fitting[k], width) + "#");
            ASSERT_EQ(back[k], fitting[k]);
        }
    }
}

TEST_P(FieldCodecLanesTest, NumberListsReadAnyBytesAsSingleFieldsDo) {
    // Blanks, signs, the bytes either side of the digits, a NUL and bytes whose low
    // half looks like a digit's.
    static constexpr char kBytes[] = " +-0123456789/:aZ\t\0\xB5\xB0\x39";
    std::mt19937 random(122);
    for (int width = 1; width <= 20; ++width) {
        SCOPED_TRACE("width " + std::to_string(width));
        for (int round = 0; round < 40; ++round) {
            const int count = 1 + static_cast<int>(random() % 9);
            std::string list(static_cast<std::size_t>(count * width), '0');
            for (char& c : list)
                if (random() % 3 != 0)
                    c = kBytes[random() % (sizeof kBytes - 1)];
            std::vector<long> back(static_cast<std::size_t>(count), -7);
            FieldCodec::UnpackLongs(back.data(), list.data(), count, width);
            for (int k = 0; k < count; ++k) {
                const std::string_view field(list.data() + k * width, static_cast<std::size_t>(width));
                ASSERT_EQ(back[static_cast<std::size_t>(k)], ReadAsStrtol(field))
                    << "field [" << field << "]";
                ASSERT_EQ(FieldCodec::UnpackLong(field.data(), width), back[static_cast<std::size_t>(k)]);
            }
        }
    }
}

// A long list of digits is checked as a whole before its fields are read: one
// foreign byte anywhere in it (first, last, between fields, in the middle of
// one) still reads every field as a single field reads it.
TEST_P(FieldCodecLanesTest, ADigitListWithOneForeignByteReadsAsSingleFieldsDo) {
    static constexpr char kForeign[] = {' ', '-', '/', ':', '\0', '\xB0', 'a'};
    for (int width : {1, 3, 4, 6, 7, 8, 9, 12, 16, 17}) {
        for (int count : {4, 5, 17, 40}) {
            SCOPED_TRACE("width " + std::to_string(width) + ", count " + std::to_string(count));
            std::string digits(static_cast<std::size_t>(width * count), '0');
            for (std::size_t i = 0; i < digits.size(); ++i)
                digits[i] = static_cast<char>('0' + (i * 7 + 3) % 10);
            for (std::size_t at = 0; at < digits.size(); ++at) {
                std::string list = digits;
                list[at] = kForeign[at % sizeof kForeign];
                std::vector<long> back(static_cast<std::size_t>(count), -7);
                FieldCodec::UnpackLongs(back.data(), list.data(), count, width);
                for (int k = 0; k < count; ++k) {
                    const std::string_view field(list.data() + k * width, static_cast<std::size_t>(width));
                    ASSERT_EQ(back[static_cast<std::size_t>(k)], FieldCodec::UnpackLong(field.data(), width))
                        << "foreign byte at " << at << ", field [" << field << "]";
                }
            }
        }
    }
}

// Lists of five to eight digits a field go four fields a step, each packed
// field but the last in one store reaching into the next: every count around
// the steps' ends (and one of 5000 keys) packs and reads back as single
// fields do, and nothing is written past the list.
TEST_P(FieldCodecLanesTest, ListsOfFiveToEightDigitsAtEveryCountAsSingleFields) {
    std::vector<int> counts;
    for (int count = 1; count <= 13; ++count) counts.push_back(count);
    counts.push_back(5000);
    for (int width = 5; width <= 8; ++width) {
        for (int count : counts) {
            SCOPED_TRACE("width " + std::to_string(width) + ", count " + std::to_string(count));
            long limit = 1;
            for (int i = 0; i < width; ++i) limit *= 10;
            std::vector<long> values(static_cast<std::size_t>(count));
            for (int k = 0; k < count; ++k)
                values[static_cast<std::size_t>(k)] =
                    k % 3 == 0 ? 0 : (k % 5 == 0 ? limit - 1 : (k * 7919L * 104729L + 12345) % limit);
            const auto w = static_cast<std::size_t>(width);
            std::string list(values.size() * w + 2, '#');
            FieldCodec::PackLongs(list.data() + 1, values.data(), count, width);
            ASSERT_EQ(list.front(), '#');
            ASSERT_EQ(list.back(), '#');
            std::vector<long> back(values.size(), -7);
            FieldCodec::UnpackLongs(back.data(), list.data() + 1, count, width);
            for (std::size_t k = 0; k < values.size(); ++k) {
                ASSERT_EQ(list.substr(1 + k * w, w), PrintedInZeros(values[k], width)) << values[k];
                ASSERT_EQ(back[k], values[k]);
            }
        }
    }
}

// Lists of five to seven digits go four values a step in the vector lanes where
// the processor has them: every value of six digits, and a value that does not
// fit (negative, too wide, the extremes) at each place of a step, still packs
// as PackLong packs it alone, and nothing is written past the list.
TEST_P(FieldCodecLanesTest, FourValueStepsPackEveryValueAndEveryMisfitAsSingleFields) {
    auto expectSingles = [](const std::vector<long>& values, int width) {
        const auto w = static_cast<std::size_t>(width);
        std::string list(values.size() * w + 2, '#');
        FieldCodec::PackLongs(list.data() + 1, values.data(), static_cast<int>(values.size()), width);
        ASSERT_EQ(list.front(), '#');
        ASSERT_EQ(list.back(), '#');
        std::string single(w, '?');
        for (std::size_t k = 0; k < values.size(); ++k) {
            FieldCodec::PackLong(single.data(), values[k], width);
            ASSERT_EQ(list.substr(1 + k * w, w), single) << "value " << values[k] << " at " << k;
        }
    };
    std::vector<long> every(1000000);
    for (std::size_t v = 0; v < every.size(); ++v) every[v] = static_cast<long>(v);
    expectSingles(every, 6);
    const long misfits[] = {-1, -99999, 100000, 999999, 1000000, 10000000, 99999999, 100000000, LONG_MIN, LONG_MAX};
    for (int width = 5; width <= 7; ++width) {
        for (int count : {8, 9, 11, 12, 16}) {
            for (long misfit : misfits) {
                for (int at = 0; at < count; ++at) {
                    SCOPED_TRACE("width " + std::to_string(width) + ", count " + std::to_string(count) +
                                 ", misfit " + std::to_string(misfit) + " at " + std::to_string(at));
                    std::vector<long> values(static_cast<std::size_t>(count));
                    for (int k = 0; k < count; ++k) values[static_cast<std::size_t>(k)] = 9876 + k * 1111;
                    values[static_cast<std::size_t>(at)] = misfit;
                    expectSingles(values, width);
                }
            }
        }
    }
}

// Lists of five to eight digits are read eight fields a step where the
// processor has the lanes, the last fields alone: at every count around the
// steps' ends, a list of digits reads as single fields do, and one foreign byte
// anywhere (the first field, the last, within a step or after it) still reads
// every field as a single field reads it.
TEST_P(FieldCodecLanesTest, EightFieldStepsReadDigitsAndForeignBytesAsSingleFields) {
    static constexpr char kForeign[] = {' ', '-', '/', ':', '\0', '\xB0', 'a', '\x7F'};
    for (int width = 5; width <= 8; ++width) {
        for (int count = 8; count <= 26; ++count) {
            SCOPED_TRACE("width " + std::to_string(width) + ", count " + std::to_string(count));
            std::string digits(static_cast<std::size_t>(width * count), '0');
            for (std::size_t i = 0; i < digits.size(); ++i)
                digits[i] = static_cast<char>('0' + (i * 7 + i / 5 + 3) % 10);
            auto expectSingles = [&](const std::string& list, std::size_t foreignAt) {
                std::vector<long> back(static_cast<std::size_t>(count), -7);
                FieldCodec::UnpackLongs(back.data(), list.data(), count, width);
                for (int k = 0; k < count; ++k) {
                    const std::string_view field(list.data() + k * width, static_cast<std::size_t>(width));
                    ASSERT_EQ(back[static_cast<std::size_t>(k)], ReadAsStrtol(field))
                        << "foreign byte at " << foreignAt << ", field [" << field << "]";
                }
            };
            expectSingles(digits, digits.size());
            for (std::size_t at = 0; at < digits.size(); ++at) {
                std::string list = digits;
                list[at] = kForeign[at % sizeof kForeign];
                expectSingles(list, at);
            }
        }
    }
}

// A run of digits is checked 64, then 16 bytes a step and the rest byte by byte:
// at every length around those steps, a run of digits alone passes and one
// byte beside "0" to "9" (or a NUL) anywhere in it fails the run.
TEST_P(FieldCodecLanesTest, DigitRunsFailAtAnyForeignByte) {
    static constexpr char kForeign[] = {'/', ':', ' ', '\0', '\xB0', '\xFF', 'a'};
    std::vector<std::size_t> lengths{0, 1, 15, 16, 17, 63, 64, 65, 255, 256, 257, 319, 320, 321, 14000};
    for (const std::size_t n : lengths) {
        std::string run(n + 1, '#');
        for (std::size_t i = 0; i < n; ++i) run[i] = static_cast<char>('0' + i % 10);
        ASSERT_TRUE(field_detail::AllDigitBytes(run.data(), n)) << n;
        for (std::size_t at = 0; at < n; ++at) {
            std::string bad = run;
            bad[at] = kForeign[at % sizeof kForeign];
            ASSERT_FALSE(field_detail::AllDigitBytes(bad.data(), n)) << "length " << n << ", at " << at;
        }
    }
}

}  // namespace
}  // namespace vorla::requests
