// The field character conversion: the built-in tables against yaz-iconv
// (MARC-8) and iconv (code page 850), the selectors, the substitution list and
// the report of what a table cannot carry over.
#include <gtest/gtest.h>

#include <vector>

#include "catalog/records/convert/FieldCharset.h"
#include "support/TempDir.h"
#include "catalog/convert/ConvertTestTools.h"

namespace vorla::catalog {
namespace {

using test::RunFilter;

// The conversion edits its string in place, so the text is taken by value and handed back, and the
// caller's input stays as it was. The success flag is dropped here; a test that needs it calls
// ConvertFieldCharset itself.
std::string Convert(std::string text, std::string_view selector, ConvertContext& context) {
    ConvertFieldCharset(text, selector, context);
    return text;
}

// A fresh context per call, so no built table, substitution list or report setting passes from one
// case to the next.
std::string Convert(std::string text, std::string_view selector) {
    ConvertContext context;
    return Convert(std::move(text), selector, context);
}

struct SelectorCase {
    const char* name;
    std::string input;
    const char* selector;
    std::string expected;
};

TEST(FieldCharset, SelectorsAndTables) {
    // Some literals are split, as in "\xE2" "e", because a hex escape swallows the hex digits
    // after it and "e" is one; "\xE2x" needs no split. In the first case the diacritic 0xE2 stands
    // before its letter, and the pair becomes the single character U+00E9, in UTF-8 the bytes C3
    // A9.
    const SelectorCase cases[] = {
        {"acute pair", "\xE2" "e", "1", "\xC3\xA9"},
        {"diacritic before a letter not listed", "\xE2x", "1", "\xC3\xA2x"},
        {"plain ascii, table 0", "Plain text", "0", "Plain text"},
        {"latin-1 byte, table 0", "\xE9", "0", "\xC3\xA9"},
        {"utf-8 untouched", "\xC3\xA9\xE9", "CPUTF", "\xC3\xA9\xE9"},
        {"code page 850", "\x82", "CP850", "\xC3\xA9"},
        {"table 6 does nothing", "\xE9", "6", "\xE9"},
        {"unknown selector does nothing", "\xE9", "X", "\xE9"},
        {"empty selector does nothing", "\xE9", "", "\xE9"},
        {"OE ligature", "\xA6\xB6", "1", "\xC5\x92\xC5\x93"},
        {"Y and y with diaeresis", "\xE8Y\xE8y", "2", "\xC5\xB8\xC3\xBF"},
        {"table 4: y with diaeresis and currency sign", "\x98\xCF", "4", "\xC3\xBF\xC2\xA4"},
        {"table 5", "\x84\x8F", "5", "\xC3\xA3\xC2\xA4"},
        {"table 3 is ANSEL", "\xF0" "c", "3", "\xC3\xA7"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Convert(c.input, c.selector), c.expected) << c.name;
}

// Every pair and single byte of the ANSEL table as yaz-iconv reads MARC-8.
TEST(FieldCharset, AnselTableAgreesWithYazIconv) {
    test::TempDir dir;
    // A diacritic with the letters it is tried on. The rows unfold to 52 pairs, the diacritic byte
    // first as MARC-8 orders them, and the six single bytes below bring the inputs to 58.
    const std::pair<unsigned char, const char*> pairs[] = {
        {0xE1, "AEIOUaeiou"}, {0xE2, "AEIOUaeiou"},   {0xE3, "AEIOUaeiou"}, {0xE4, "ANOano"},
        {0xE8, "AEIOUYaeiouy"}, {0xEA, "Aa"}, {0xF0, "Cc"},
    };
    // One character at a time: yaz-iconv leaves a pair uncomposed where it falls on its own buffer's edge.
    std::vector<std::string> inputs;
    for (const auto& [diacritic, letters] : pairs)
        for (const char* l = letters; *l != 0; ++l)
            inputs.push_back(std::string(1, static_cast<char>(diacritic)) + *l);
    for (const char* single : {"\xA2", "\xA5", "\xA6", "\xB2", "\xB5", "\xB6"})
        inputs.emplace_back(single);
    for (const std::string& input : inputs) {
        std::string expected = RunFilter("yaz-iconv -f MARC8s -t UTF-8", input, dir.path());
        // Empty output is read as a tool that did not run. The assertion ends the test at the
        // first input rather than reporting the same cause 58 times.
        ASSERT_FALSE(expected.empty()) << "yaz-iconv is missing";
        // yaz-iconv composes into Latin-1 only; Y and a combining diaeresis are the same character as U+0178.
        if (expected == "Y\xCC\x88")
            expected = "\xC5\xB8";
        // The cast to unsigned char keeps a high byte from being sign-extended, so 0xE2 prints as
        // e2 and not as ffffffe2. For a pair the message names the diacritic but not the letter.
        EXPECT_EQ(Convert(input, "1"), expected) << std::hex << int(static_cast<unsigned char>(input[0]));
    }
}

// Every byte that table 4 maps agrees with iconv's code page 850.
TEST(FieldCharset, Table4AgreesWithIconvCp850) {
    test::TempDir dir;
    const unsigned char listed[] = {
        0x80, 0x81, 0x82, 0x83, 0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 0x8A, 0x8B, 0x8C, 0x8D, 0x8E, 0x8F, 0x90,
        0x91, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97, 0x98, 0x99, 0x9A, 0x9B, 0x9C, 0x9D, 0xA0, 0xA1, 0xA2, 0xA3,
        0xA4, 0xA5, 0xA6, 0xA8, 0xAB, 0xAC, 0xAD, 0xAE, 0xAF, 0xB5, 0xB6, 0xB7, 0xB8, 0xBD, 0xBE, 0xC6, 0xC7,
        0xCF, 0xD0, 0xD1, 0xD2, 0xD3, 0xD4, 0xD6, 0xD7, 0xD8, 0xDE, 0xE0, 0xE1, 0xE2, 0xE3, 0xE4, 0xE5, 0xE6,
        0xE9, 0xEA, 0xEB, 0xF1, 0xF4, 0xF5, 0xF8, 0xFA, 0xFB, 0xFC, 0xFD};
    // The elements are single bytes, so sizeof is their count. It fails when an entry is dropped
    // from or added to the list by accident.
    ASSERT_EQ(sizeof listed, 79u);
    for (unsigned char b : listed) {
        const std::string byte(1, static_cast<char>(b));
        const std::string expected = RunFilter("iconv -f CP850 -t UTF-8", byte, dir.path());
        EXPECT_EQ(Convert(byte, "4"), expected) << std::hex << int(b);
        // The table and the code page selector have to give the same text for a listed byte. Bytes
        // outside the list are not compared here.
        EXPECT_EQ(Convert(byte, "CP850"), expected) << std::hex << int(b);
    }
}

// The context holds one table at a time. Two conversions with table 1 build it once, table 4 makes
// the count 2, and going back to table 1 builds that one anew, which makes 3.
TEST(FieldCharset, TableIsBuiltOnlyWhenItsNumberChanges) {
    ConvertContext context;
    Convert("a", "1", context);
    Convert("b", "1", context);
    EXPECT_EQ(context.TablesBuilt(), 1);
    EXPECT_EQ(Convert("\x98", "4", context), "\xC3\xBF");
    EXPECT_EQ(Convert("\xE2" "e", "1", context), "\xC3\xA9");
    EXPECT_EQ(context.TablesBuilt(), 3);
    EXPECT_EQ(context.BuiltTable(), 1);
}

TEST(FieldCharset, SubstitutionList) {
    // A line is the replacement byte in hex, a blank, then the pattern bytes in hex: "41 4243"
    // turns "BC" into "A". Blanks at the end of "5A 5959  " do not become part of the pattern.
    // Because "4x" ends the reading, the well-formed "44 45" after it is not taken, and two
    // entries remain.
    const auto list = ReadSubstitutions(
        "! comment\n41 4243\n"
        " skipped: no letter or digit first\n"
        "42 42\n"      // its own byte alone: not used
        "43\n"         // no pattern: not used
        "5A 5959  \n"
        "4x 41\n"      // stops the reading
        "44 45\n");
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].replacement, 'A');
    EXPECT_EQ(list[0].pattern, "BC");
    EXPECT_EQ(list[1].pattern, "YY");

    test::TempDir dir;
    const auto file = dir.path() / "TRANSLAT.TAB";
    // One line ends in CR LF and the other in LF; both have to give a clean pattern.
    test::WriteBytes(file, "41 4243\r\n5A 5959\n");
    ConvertContext context;
    context.substitutionFile = file.string();
    EXPECT_EQ(Convert("xBCy", "9", context), "xAy");
    // A replacement that makes a new occurrence to its left is replaced again.
    EXPECT_EQ(Convert("YYYY", "9", context), "ZZ");
    EXPECT_EQ(Convert("\x1BHThe\x1BI end", "9", context), "<<The>> end");
    // The file is read once per run.
    test::WriteBytes(file, "41 58\n");
    // The rewritten file would turn "X" into "A". The unchanged "X" shows that the list read at
    // the first conversion is still in use.
    EXPECT_EQ(Convert("X", "9", context), "X");
}

TEST(FieldCharset, ReportNamesWhatATableCannotCarry) {
    ConversionReport report;
    ConvertContext context;
    // The caller sets the record number and tag before a conversion; the report lines carry the
    // values in force at that moment.
    context.report = &report;
    context.record = 4;
    context.tag = "245";
    EXPECT_EQ(Convert("\xE2x", "1", context), "\xC3\xA2x");
    context.tag = "500";
    // Code page 1252 has no character at 0x81, so the text gets U+FFFD, in UTF-8 the bytes EF BF
    // BD, and the report a line.
    EXPECT_EQ(Convert("a\x81", "0", context), "a\xEF\xBF\xBD");
    context.tag = "650";
    Convert("\xE9t\xE9", "CPUTF", context);
    // The title arrives after the problems were noted and still appears in the first line, so it
    // is joined in when the lines are made.
    report.SetTitle(4, "Title");
    const auto lines = report.TextLines();
    // The CPUTF field holds two stray 0xE9 bytes but adds a single line: that check reports the
    // field, not the byte.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "Record 4 (Title) 245: byte 0xE2 has no equivalent in table 1 and was kept as its code page "
                        "1252 character");
    EXPECT_NE(lines[1].find("500: byte 0x81 is not defined in code page 1252"), std::string::npos);
    EXPECT_NE(lines[2].find("650: the field is not UTF-8"), std::string::npos);
}

TEST(FieldCharset, UnknownCodePageIsRefused) {
    EXPECT_FALSE(IsSelectorUsable("CP99999"));
    EXPECT_TRUE(IsSelectorUsable("CP850"));
    EXPECT_TRUE(IsSelectorUsable("1"));
    std::string text = "\xE9";
    ConvertContext context;
    // A refused selector returns false and leaves the text untouched.
    EXPECT_FALSE(ConvertFieldCharset(text, "CP99999", context));
    EXPECT_EQ(text, "\xE9");
}

TEST(FieldCharset, Utf8Check) {
    EXPECT_TRUE(IsValidUtf8("abc \xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80"));
    // In order: a lead byte with nothing after it, a lead byte followed by a letter, an overlong
    // form of U+0000, the surrogate U+D800, the value 0x110000 just past the last code point, and
    // a three-byte sequence cut short.
    for (const char* bad : {"\xC3", "\xE9t", "\xC0\x80", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xE2\x82"})
        EXPECT_FALSE(IsValidUtf8(bad)) << bad;
}

}  // namespace
}  // namespace vorla::catalog
