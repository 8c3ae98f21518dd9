// keyboard.txt and its key escapes.
#include <gtest/gtest.h>

#include <sstream>

#include "keyboard/KeyboardKeys.h"

namespace kb = vorla::keyboard;

namespace {

std::vector<kb::KeyboardTab> Parse(const std::string& text) {
    std::istringstream in(text);
    return kb::ParseKeyboardFile(in);
}

TEST(KeyboardFileTest, TabsAndKeysFollowTheFileGrammar) {
    // Each inner list is one tab and each string one key. In the ten-character case the first two
    // escapes use up all ten, so \0041 is dropped and the key is e with its accent.
    const struct {
        const char* name;
        const char* text;
        std::vector<kb::KeyboardTab> expected;
    } cases[] = {
        {"no tab line: one tab", "\\0041\n\\0042\n\\0043\n", {{u"A", u"B", u"C"}}},
        {"two tabs", "[\n\\0041\n\\0042\n[\n\\0043\n", {{u"A", u"B"}, {u"C"}}},
        {"keys before the first tab are dropped", "\\0058\n[\n\\0041\n", {{u"A"}}},
        {"trailing blanks", "\\00E9   \t \n", {{u"\u00e9"}}},
        {"only ten characters count", "\\0065\\0301\\0041\n", {{u"e\u0301"}}},
        {"comment", "! [ not a tab \\0041\n\\0042\n", {{u"B"}}},
        {"plain text key", "  abc \n", {{u"abc"}}},
        {"a tab line at the end gives an empty tab", "[\n\\0041\n[\n", {{u"A"}, {}}},
        {"an empty file gives one empty tab", "", {{}}},
        {"carriage returns", "[\r\n\\0041\r\n", {{u"A"}}},
    };
    for (const auto& c : cases) EXPECT_EQ(Parse(c.text), c.expected) << c.name;
}

TEST(KeyboardFileTest, ALongLineIsReadInPiecesOfThirty) {
    // 45 characters: a piece of 30 ("\0041" and blanks) and one of 15 ("\0042" ...).
    std::string line = "\\0041";
    // The blanks put the second escape at index 30, exactly where the next piece begins, so one
    // line yields two keys.
    line.resize(30, ' ');
    line += "\\0042";
    line.resize(45, ' ');
    EXPECT_EQ(Parse(line + "\n"), (std::vector<kb::KeyboardTab>{{u"A", u"B"}}));
}

TEST(KeyboardFileTest, EscapesDecodeToUnitsAndBadGroupsGiveTheirLeadingDigits) {
    // Up to the first character that is not a hex digit, a group's digits count: \12zz gives 0x12
    // and \zz gives zero, which ends the text before the A. In \1234567890 the low 16 bits, 7890,
    // remain.
    const struct {
        const char* text;
        bool decoded;
        std::u16string expected;
    } cases[] = {
        {"\\00E9", true, u"\u00e9"},
        {"\\0065\\0301", true, u"e\u0301"},
        {"\\12zz", true, u"\u0012"},
        {"\\zz\\0041", true, u""},  // a zero unit ends the text
        {"\\", false, u"keep"},
        {"\\\\0041", false, u"keep"},
        {"\\1234567890", true, u"\u7890"},  // kept to one 16-bit unit
    };
    for (const auto& c : cases) {
        // The starting text shows whether a failed decode leaves its output alone, which is why
        // Parse must not carry the previous key over.
        std::u16string out = u"keep";
        EXPECT_EQ(kb::DecodeKeyEscapes(c.text, out), c.decoded) << c.text;
        EXPECT_EQ(out, c.expected) << c.text;
    }
    // A key line that decodes to nothing is an empty key, not the previous one.
    EXPECT_EQ(Parse("\\0041\n\\\\x\n"), (std::vector<kb::KeyboardTab>{{u"A", u""}}));
}

}  // namespace
