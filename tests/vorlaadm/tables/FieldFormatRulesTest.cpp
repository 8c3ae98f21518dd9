#include <gtest/gtest.h>

#include "vorlaadm/tables/controls/FieldFormatRules.h"

using namespace vorlaadm::tables;

namespace {

// A text typed character by character is kept only while every prefix passes both
// rules, as the floating edit applies them.
bool Typed(const FieldFormat& f, std::string_view text) {
    std::string sofar;
    for (char c : text) {
        if (!IsValidChar(f, c))
            return false;
        sofar += c;
        if (!IsValidText(f, sofar))
            return false;
    }
    return true;
}

struct TypingCase {
    FieldFormat format;
    const char* text;
    bool accepted;
};

class Typing : public testing::TestWithParam<TypingCase> {};

TEST_P(Typing, FollowsTheFormat) {
    const TypingCase& c = GetParam();
    EXPECT_EQ(Typed(c.format, c.text), c.accepted)
        << c.format.format << " {" << c.format.range << "} w=" << c.format.wildcards << " text=" << c.text;
}

INSTANTIATE_TEST_SUITE_P(
    Formats, Typing,
    testing::Values(
        // Free text: TEXT and any unknown word.
        TypingCase{{"TEXT", "", ""}, "any thing 1;-", true}, TypingCase{{"MEMO", "", ""}, "#!x", true},
        // ALPHA: letters; a range limits them; a wildcard joins them.
        TypingCase{{"ALPHA", "", ""}, "Abc", true}, TypingCase{{"ALPHA", "", ""}, "A1", false},
        TypingCase{{"ALPHA", "A-F", ""}, "ABF", true}, TypingCase{{"ALPHA", "A-F", ""}, "AG", false},
        TypingCase{{"ALPHA", "A-F", "-"}, "A-B", true}, TypingCase{{"ALPHA", "A-F,", ""}, "Z9", true},
        TypingCase{{"ALPHA", "", "-,"}, "a1;", true},
        // NUM with ranges: numbers that fit or may still grow into a range.
        TypingCase{{"NUM", "", ""}, "0123", true}, TypingCase{{"NUM", "", ""}, "1a", false},
        TypingCase{{"NUM", "1-12", ""}, "1", true}, TypingCase{{"NUM", "1-12", ""}, "12", true},
        TypingCase{{"NUM", "1-12", ""}, "9", true}, TypingCase{{"NUM", "1-12", ""}, "13", false},
        TypingCase{{"NUM", "10-59", ""}, "2", true}, TypingCase{{"NUM", "10-59", ""}, "7", false},
        TypingCase{{"NUM", "10-59", ""}, "25", true}, TypingCase{{"NUM", "1-5, 20-29", ""}, "22", true},
        TypingCase{{"NUM", "1-5,", ""}, "7", false},  // a numeric list open at the end still refuses
        TypingCase{{"NUM", "1-12", "*"}, "1*", false},  // "1*" has no trailing number: 0 fits nothing
        TypingCase{{"NUM", "0-12", "*"}, "*", true},
        TypingCase{{"NUM", "7", ""}, "7", true},  // an element without "-" is one value
        TypingCase{{"NUM", "7", ""}, "8", false},
        // Numbers are unsigned 32-bit values: ten digits fit when they stay within them,
        // and the growth never wraps.
        TypingCase{{"NUM", "1-4000000000", ""}, "4000000000", true},
        TypingCase{{"NUM", "1-99999999999", ""}, "4294967296", false},
        TypingCase{{"NUM", "1-999999999", ""}, "999999999", true},
        TypingCase{{"NUM", "400000000-4000000000", ""}, "5", true},
        TypingCase{{"NUM", "1-99999999999", ""}, "1234567890", true},
        // ALPHA_NUM with ranges: letters by letter ranges, digits by numeric ranges.
        TypingCase{{"ALPHA_NUM", "", ""}, "A1b2", true}, TypingCase{{"ALPHA_NUM", "", ""}, "A-", false},
        TypingCase{{"ALPHA_NUM", "A-C,1-5", ""}, "B", true}, TypingCase{{"ALPHA_NUM", "A-C,1-5", ""}, "D", false},
        TypingCase{{"ALPHA_NUM", "A-C,1-5", ""}, "4", true}, TypingCase{{"ALPHA_NUM", "A-C,1-5", ""}, "6", false},
        TypingCase{{"ALPHA_NUM", "A-C,", ""}, "Z", true}, TypingCase{{"ALPHA_NUM", "A-C", "_"}, "A_", true},
        // Floats: digit counts before and after the point.
        TypingCase{{"FLOAT_DOT", "5,2", ""}, "12345", true}, TypingCase{{"FLOAT_DOT", "5,2", ""}, "123456", false},
        TypingCase{{"FLOAT_DOT", "5,2", ""}, "123.45", true}, TypingCase{{"FLOAT_DOT", "5,2", ""}, "123.456", false},
        TypingCase{{"FLOAT_DOT", "5,2", ""}, ".5", true}, TypingCase{{"FLOAT_DOT", "5,2", "-"}, "-.", false},
        TypingCase{{"FLOAT_DOT", "5,2", "-"}, "-1.5", true}, TypingCase{{"FLOAT_NO_DOT", "3,1", ""}, "12.3", true},
        TypingCase{{"FLOAT_DOT", "", ""}, "1.2.3", true}, TypingCase{{"FLOAT_DOT", "5", ""}, "1234567.891", true},
        TypingCase{{"FLOAT_DOT", "5,2", ""}, "1a", false},
        // Times.
        TypingCase{{"TIME", "", ""}, "2", true}, TypingCase{{"TIME", "", ""}, "23", true},
        TypingCase{{"TIME", "", ""}, "235", true}, TypingCase{{"TIME", "", ""}, "2359", true},
        TypingCase{{"TIME", "", ""}, "3", false}, TypingCase{{"TIME", "", ""}, "24", false},
        TypingCase{{"TIME", "", ""}, "236", false}, TypingCase{{"TIME", "", ""}, "23590", false},
        TypingCase{{"TIME", "", ":"}, "2:", false},  // no wildcards in times
        TypingCase{{"TIME_EXT", "", ""}, "47", true}, TypingCase{{"TIME_EXT", "", ""}, "4759", true},
        TypingCase{{"TIME_EXT", "", ""}, "48", false},
        // Dates.
        TypingCase{{"DATE", "", ""}, "9876", true}, TypingCase{{"DATE", "", ""}, "20241", true},
        TypingCase{{"DATE", "", ""}, "202413", false}, TypingCase{{"DATE", "", ""}, "20242", false},
        TypingCase{{"DATE", "", ""}, "20240229", true}, TypingCase{{"DATE", "", ""}, "20230229", false},
        TypingCase{{"DATE", "", ""}, "00000229", true}, TypingCase{{"DATE", "", ""}, "99990229", true},
        TypingCase{{"DATE", "", ""}, "19000229", false}, TypingCase{{"DATE", "", ""}, "20000229", true},
        TypingCase{{"DATE", "", ""}, "2023023", false}, TypingCase{{"DATE", "", ""}, "2023033", true},
        TypingCase{{"DATE", "", ""}, "20230431", false}, TypingCase{{"DATE", "", ""}, "20230531", true},
        TypingCase{{"DATE", "", ""}, "202305311", false}, TypingCase{{"DATE", "", ""}, "20230500", false}));

TEST(FieldRules, WildcardAndCharacterRangeListsOpenAtTheEnd) {
    struct Case {
        const char* list;
        char c;
        bool wildcard;
        bool inRanges;
    };
    for (const Case& c : {Case{"-", '-', true, true}, Case{"-,*", '*', true, true}, Case{" - , * ", '*', true, true},
                          Case{"-,", 'q', true, true}, Case{"A-C", 'q', false, false}, Case{"A-C,", 'q', true, true},
                          Case{"a-z", 'q', false, true}, Case{"", 'q', false, false}, Case{"ab", 'a', false, true}}) {
        EXPECT_EQ(IsWildcard(c.c, c.list), c.wildcard) << c.list << " " << c.c;
        EXPECT_EQ(CharInRanges(c.c, c.list), c.inRanges) << c.list << " " << c.c;
    }
    // Byte values compare unsigned: a high character lies above every ASCII range.
    EXPECT_FALSE(CharInRanges('\xC3', "A-z"));
    EXPECT_TRUE(CharInRanges('\xC3', "\xC0-\xFF"));
}

TEST(FieldRules, TrailingNumberIsAnUnsigned32BitNumber) {
    EXPECT_EQ(TrailingNumber("AB12"), 12u);
    EXPECT_EQ(TrailingNumber("12AB"), 0u);
    EXPECT_EQ(TrailingNumber("999999999"), 999999999u);
    EXPECT_EQ(TrailingNumber("1000000000"), 1000000000u);
    EXPECT_EQ(TrailingNumber("4294967295"), 4294967295u);
    EXPECT_EQ(TrailingNumber("X00000000000012"), 12u);  // leading zeros add nothing
    EXPECT_EQ(TrailingNumber("4294967296"), std::nullopt);
    EXPECT_TRUE(NumberInRanges("1000000000", "0-4294967295"));
    EXPECT_FALSE(NumberInRanges("99999999999999999999999", "0-4294967295"));
}

TEST(FieldRules, CharacterRuleIgnoresTheRangeForNumbers) {
    // Typing one digit is judged without context; the range applies to the text it makes.
    EXPECT_TRUE(IsValidChar({"NUM", "1-12", ""}, '9'));
    EXPECT_FALSE(IsValidText({"NUM", "1-12", ""}, "13"));
    EXPECT_TRUE(IsValidText({"NUM", "1-12", ""}, ""));
}

}  // namespace
