#include "forms/fields/FieldUtils.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "support/TempDir.h"

namespace {

// A field written into the middle of a guarded buffer, so that a write past
// the width shows in the guard bytes.
struct GuardedField {
    char bytes[40];
    GuardedField() { std::memset(bytes, '#', sizeof bytes); }
    char* field() { return bytes + 8; }
    std::string text(int width) const { return std::string(bytes + 8, static_cast<size_t>(width)); }
    bool guardsIntact(int width) const {
        for (int i = 0; i < 8; ++i) {
            if (bytes[i] != '#') return false;
        }
        for (int i = 8 + width; i < static_cast<int>(sizeof bytes); ++i) {
            if (bytes[i] != '#') return false;
        }
        return true;
    }
};

struct PadCase {
    const char* name;
    char alignment;
    char fill;
    const char* source;
    int width;
    int sourceLength;
    const char* expected;  // null: nothing written
};

class PadFieldTest : public ::testing::TestWithParam<PadCase> {};

TEST_P(PadFieldTest, WritesExactlyTheFieldWidth) {
    const PadCase& c = GetParam();
    GuardedField g;
    PadField(c.alignment, c.fill, g.field(), c.source, c.width, c.sourceLength);
    if (c.expected) {
        EXPECT_EQ(g.text(c.width), c.expected);
    } else {
        EXPECT_EQ(g.text(c.width), std::string(static_cast<size_t>(c.width), '#'));
    }
    EXPECT_TRUE(g.guardsIntact(c.width));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PadFieldTest,
    ::testing::Values(PadCase{"LeftShort", 'L', ' ', "AB", 4, 2, "AB  "},
                      PadCase{"LeftLongCutRight", 'l', ' ', "ABCDEF", 4, 6, "ABCD"},
                      PadCase{"RightShortZeroFill", 'R', '0', "12", 5, 2, "00012"},
                      PadCase{"RightLongKeepsLast", 'r', '0', "1234567", 4, 7, "4567"},
                      PadCase{"LeftEmpty", 'L', '.', "", 3, 0, "..."},
                      PadCase{"NullSourceFills", 'L', ' ', nullptr, 3, 5, "   "},
                      PadCase{"UnknownAlignment", 'C', ' ', "AB", 4, 2, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FieldWriters, PutFieldLeftPadsCutsAndWritesNoTerminator) {
    GuardedField g;
    PutFieldLeft(g.field(), "ABCDEF", 4);
    EXPECT_EQ(g.text(4), "ABCD");
    EXPECT_TRUE(g.guardsIntact(4));
    PutFieldLeft(g.field(), "AB", 4);
    EXPECT_EQ(g.text(4), "AB  ");  // old characters never stay behind
    EXPECT_TRUE(g.guardsIntact(4));
    PutFieldLeft(g.field(), std::string("XYZ"), 4);
    EXPECT_EQ(g.text(4), "XYZ ");
    PutFieldLeftN(g.field(), "ABCDEF", 4, 2);
    EXPECT_EQ(g.text(4), "AB  ");
}

TEST(FieldWriters, NumbersRightAlignedZeroFilled) {
    struct {
        int value;
        int width;
        const char* expected;
    } cases[] = {{123, 6, "000123"}, {1234567, 4, "4567"}, {-12, 5, "00-12"}, {0, 3, "000"}, {42, 2, "42"}};
    for (const auto& c : cases) {
        GuardedField g;
        PutNumberRight(c.value, g.field(), c.width);
        EXPECT_EQ(g.text(c.width), c.expected) << c.value;
        EXPECT_TRUE(g.guardsIntact(c.width));
        GuardedField l;
        PutLongRight(c.value, l.field(), c.width);
        EXPECT_EQ(l.text(c.width), c.expected) << c.value;
    }
    char z[8];
    std::memset(z, '#', sizeof z);
    PutNumberRightZ(7, z, 6);
    EXPECT_STREQ(z, "000007");
    EXPECT_EQ(z[7], '#');
    PutLongRightZ(123456789L, z, 6);
    EXPECT_STREQ(z, "456789");
}

TEST(FieldReaders, CopyFieldTrimmedTerminatesAndTrimsBlanksAndTabs) {
    char out[8];
    std::memset(out, '#', sizeof out);
    CopyFieldTrimmed(out, "AB \t CDEF", 5);
    EXPECT_STREQ(out, "AB");
    CopyFieldTrimmed(out, "  X  ", 5);
    EXPECT_STREQ(out, "  X");
    CopyFieldTrimmed(out, "ABCDEFG", 7);
    EXPECT_STREQ(out, "ABCDEFG");
    EXPECT_EQ(CopyFieldTrimmed("AB  CD", 4), "AB");
    // A terminated source shorter than the width is not read past its end.
    char shortSource[3] = {'A', 'B', '\0'};
    CopyFieldTrimmed(out, shortSource, 7);
    EXPECT_STREQ(out, "AB");
    EXPECT_EQ(CopyFieldTrimmed(shortSource, 7), "AB");
    EXPECT_EQ(CopyFieldTrimmed(nullptr, 4), "");
}

TEST(FieldReaders, CopyFieldTrimmedAgreesForFieldsAndShortTerminatedTexts) {
    struct {
        const char* field;
        int width;
        const char* expected;
    } cases[] = {{"AB  ", 8, "AB"},       {"AB\t \0ZZ", 8, "AB"}, {"  ", 6, ""},  {"A B ", 4, "A B"},
                 {"XY  \0  ", 8, "XY"},   {" \t", 5, ""},          {"", 3, ""},   {"ABCDEFGH", 8, "ABCDEFGH"}};
    for (const auto& c : cases) {
        char out[16];
        std::memset(out, '#', sizeof out);
        CopyFieldTrimmed(out, c.field, c.width);
        EXPECT_STREQ(out, c.expected) << '"' << c.field << "\" " << c.width;
        EXPECT_EQ(out[c.width], '\0') << c.field;  // the terminator after the field is always written
        EXPECT_EQ(out[c.width + 1], '#') << c.field;
        EXPECT_EQ(CopyFieldTrimmed(c.field, c.width), c.expected) << c.field;
    }
}

TEST(FieldReaders, NumbersReadLikeTheCLibrary) {
    struct {
        const char* field;
        int width;
        int expected;
    } cases[] = {{"0042xyz", 4, 42},  {"  17", 4, 17},       {"-012", 4, -12}, {"12a4", 4, 12},
                 {"abcd", 4, 0},      {"123456", 3, 123},    {"", 4, 0},       {"99999999999999999999", 19, 2147483647},
                 {"000000000001234", 15, 1234}};
    for (const auto& c : cases) {
        EXPECT_EQ(FieldToInt(c.field, c.width), c.expected) << c.field;
    }
    EXPECT_EQ(FieldToInt(nullptr, 4), 0);
    EXPECT_EQ(FieldToLong("000123456789", 12), 123456789L);
    EXPECT_EQ(FieldToLong(nullptr, 3), 0L);
    EXPECT_DOUBLE_EQ(FieldToDouble("12.50xx", 5), 12.5);
    EXPECT_DOUBLE_EQ(FieldToDouble("12.5", 2), 12.0);
    EXPECT_DOUBLE_EQ(FieldToDouble(nullptr, 4), 0.0);
}

TEST(StringEdits, NewlinesAndCrLfPairs) {
    char a[] = "line\r\n\n";
    StripNewline(a);
    EXPECT_STREQ(a, "line\r\n");
    StripNewline(a);
    EXPECT_STREQ(a, "line\r");  // a carriage return before it stays
    char empty[] = "";
    StripNewline(empty);
    StripNewline(static_cast<char*>(nullptr));
    std::string s = "x\n";
    StripNewline(s);
    EXPECT_EQ(s, "x");

    char b[] = "a\r\nb\rc\nd\r\n";
    RemoveCrLfPairs(b);
    EXPECT_STREQ(b, "ab\rc\nd");
    std::string t = "a\r\n\r\r\n";
    RemoveCrLfPairs(t);
    EXPECT_EQ(t, "a\r");
}

TEST(StringEdits, InsertAndDelete) {
    char text[16] = "ABEF";
    InsertText(text, 2, "CD");
    EXPECT_STREQ(text, "ABCDEF");
    InsertText(text, 99, "G");
    EXPECT_STREQ(text, "ABCDEFG");

    char d[] = "ABCDEF";
    DeleteChars(d, 1, 2);
    EXPECT_STREQ(d, "ADEF");
    char e[] = "ABCDEF";
    DeleteChars(e, 4, 10);  // more than remain: only those after the position go
    EXPECT_STREQ(e, "ABCD");
    char f[] = "ABC";
    DeleteChars(f, 3, 1);
    EXPECT_STREQ(f, "ABC");

    char field[] = "ABCDEF##";
    DeleteInField(field, 1, 2, 6);
    EXPECT_EQ(std::string(field, 8), "ADEF  ##");
    DeleteInField(field, 6, 1, 6);
    DeleteInField(field, 0, 0, 6);
    EXPECT_EQ(std::string(field, 8), "ADEF  ##");
    DeleteInField(field, 4, 9, 6);
    EXPECT_EQ(std::string(field, 8), "ADEF  ##");
}

TEST(StringEdits, TrimAndCollapseBlanks) {
    char a[] = " \t abc \t";
    TrimTrailingBlanks(a);
    EXPECT_STREQ(a, " \t abc");
    TrimLeadingBlanks(a);
    EXPECT_STREQ(a, "abc");
    std::string s = "\t x \n ";
    TrimTrailingBlanks(s);
    EXPECT_EQ(s, "\t x \n");
    TrimLeadingBlanks(s);
    EXPECT_EQ(s, "x \n");

    char c[] = "  a   b\t";
    EXPECT_EQ(CollapseBlanks(c), 3);
    EXPECT_STREQ(c, "a b");
    char n[] = " x  y z ";
    EXPECT_EQ(CollapseBlanksN(n, 8), 5);
    EXPECT_EQ(std::string(n, 8), "x y z   ");  // the freed end holds spaces
    std::string blanks = " \t ";
    EXPECT_EQ(CollapseBlanks(blanks), 0);
    EXPECT_EQ(blanks, "");
    char r[] = "  one  two ";
    EXPECT_EQ(RemoveBlanks(r), 7);
    EXPECT_STREQ(r, "one two");
}

TEST(StringEdits, ReverseAndBlankImage) {
    char a[] = "abc";
    ReverseText(a);
    EXPECT_STREQ(a, "cba");
    char b[] = "abcd";
    ReverseTextN(b, 2);
    EXPECT_STREQ(b, "bacd");
    char image[32];
    BlankImageWithTabs("ab\tc\td", image, 4);
    EXPECT_STREQ(image, "         ");  // ab + 2, c + 3, d
    BlankImageWithTabs("\t", image, 8);
    EXPECT_STREQ(image, "        ");
}

TEST(Tests, BlankAndWhitespace) {
    EXPECT_EQ(IsBlank(""), 1);
    EXPECT_EQ(IsBlank(nullptr), 1);
    EXPECT_EQ(IsBlank(" \t "), 1);
    EXPECT_EQ(IsBlank(" \n"), 0);
    EXPECT_EQ(IsBlankN("  x", 2), 1);
    EXPECT_EQ(IsBlankN("  x", 3), 0);
    EXPECT_EQ(IsBlankN("x", 0), 1);
    EXPECT_EQ(IsBlankN(nullptr, 4), 1);
    EXPECT_EQ(IsBlankWide(u" \t\r\n\v\f"), 1);
    EXPECT_EQ(IsBlankWide(u" a"), 0);
    EXPECT_EQ(IsBlankWide(u""), 1);
    EXPECT_EQ(ContainsWhitespace("ab\vc"), 1);
    EXPECT_EQ(ContainsWhitespace("abc"), 0);
}

TEST(Numbers, RoundToIntegerRoundsTheFractionDigitByDigit) {
    struct {
        float value;
        int expected;
    } cases[] = {{0.3f, 1}, {2.5f, 3}, {2.4f, 2}, {-2.5f, -3}, {0.0f, 0}, {2.45f, 3}, {7.0f, 7}, {-0.7f, -1}, {1.04f, 1}};
    for (const auto& c : cases) {
        EXPECT_EQ(RoundToInteger(c.value), c.expected) << c.value;
    }
}

TEST(Files, CopyFileBinaryAndRemoveDirectoryTree) {
    vorla::test::TempDir dir;
    const auto source = dir.path() / "src.bin";
    std::string content(150000, '\0');
    for (size_t i = 0; i < content.size(); ++i) content[i] = static_cast<char>(i * 7);
    std::ofstream(source, std::ios::binary) << content;
    const auto target = dir.path() / "dst.bin";
    std::ofstream(target) << "old content that is longer than nothing";
    ASSERT_EQ(CopyFileBinary(source.c_str(), target.c_str()), 1);
    std::ifstream in(target, std::ios::binary);
    std::string copied((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(copied, content);
    EXPECT_EQ(CopyFileBinary((dir.path() / "missing").c_str(), target.c_str()), 0);

    const auto tree = dir.path() / "tree";
    std::filesystem::create_directories(tree / "a" / "b");
    std::ofstream(tree / "a" / "b" / "f.txt") << "x";
    std::ofstream(tree / "g.txt") << "y";
    // A link inside the tree is removed, never followed.
    const auto outside = dir.path() / "outside";
    std::filesystem::create_directories(outside);
    std::ofstream(outside / "keep.txt") << "keep";
    std::filesystem::create_directory_symlink(outside, tree / "link");
    EXPECT_EQ(RemoveDirectoryTree((dir.path() / "nothing").c_str()), 0);
    EXPECT_EQ(RemoveDirectoryTree(tree.c_str()), 1);
    EXPECT_FALSE(std::filesystem::exists(tree));
    EXPECT_TRUE(std::filesystem::exists(outside / "keep.txt"));
    EXPECT_EQ(RemoveDirectoryTree(source.c_str()), 1);
    EXPECT_FALSE(std::filesystem::exists(source));
}

TEST(Xml, EscapeAllFiveCharacters) {
    std::string out;
    XmlEscape("a<b&\"c\"", out);
    EXPECT_EQ(out, "a&lt;b&amp;&quot;c&quot;");
    XmlEscape("'>", out);
    EXPECT_EQ(out, "&apos;&gt;");

    char buffer[64];
    XmlEscapeToBuffer("x&y", buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "x&amp;y");
    char small[6];
    std::memset(small, '#', sizeof small);
    XmlEscapeToBuffer("a&b", small, sizeof small);
    EXPECT_STREQ(small, "a&amp");  // cut to the buffer, terminator inside it
    char accents[5];
    XmlEscapeToBuffer("a\xC3\xA9\xC3\xA9", accents, sizeof accents);
    EXPECT_STREQ(accents, "a\xC3\xA9");  // never half a character
}

}  // namespace
