/*
 * Checks the helpers for wide and UCS-4 text, both terminated strings and fields of fixed width
 * that have no terminator. The field calls are given the width, and the copies out of a field add
 * a terminator, so their targets have one place more. Narrowing and widening work unit by unit
 * without regard to any encoding.
 */
#include "forms/fields/WideFieldUtils.h"

#include <string>

#include <gtest/gtest.h>

namespace {

TEST(WideFields, WhiteSpaceIsNineToThirteenAndBlank) {
    for (char16_t u : {u'\t', u'\n', u'\v', u'\f', u'\r', u' '}) {
        EXPECT_EQ(IsWideSpace(u), 1);
        EXPECT_EQ(IsUcs4Space(u), 1);
    }
    // Zero is not white space, so a loop that skips spaces stops at the terminator.
    for (char16_t u : {u'\u00A0', u'\u3000', u'a', u'\0'}) {
        EXPECT_EQ(IsWideSpace(u), 0);
        EXPECT_EQ(IsUcs4Space(u), 0);
    }
}

TEST(WideFields, NarrowAndWidenWithoutDecoding) {
    char16_t wide[4];
    EXPECT_EQ(WidenBytes(wide, "\xC3\xA9"), 2);
    EXPECT_EQ(wide[0], 0x00C3);
    EXPECT_EQ(wide[1], 0x00A9);
    EXPECT_EQ(wide[2], 0);
    char narrow[4];
    // Only the low byte of each unit is kept: 20AC becomes AC, and 0x141 below becomes 0x41, an A.
    NarrowWide(narrow, u"\u20AC");
    EXPECT_STREQ(narrow, "\xAC");
    EXPECT_EQ(NarrowWideN(narrow, u"abc", 0), 0);
    EXPECT_EQ(WidenBytesN(wide, "xyz", -1), 0);
    char32_t ucs4[4];
    // The byte FF has to widen to 0xFF; where char is signed, a plain conversion would give
    // 0xFFFFFFFF.
    EXPECT_EQ(WidenBytesToUcs4(ucs4, "\xFF"), 1);
    EXPECT_EQ(ucs4[0], 0xFFu);
    const char32_t cps[] = {0x141, U'b', 0};
    NarrowUcs4(narrow, cps);
    EXPECT_STREQ(narrow, "\x41" "b");
}

TEST(WideFields, TrimmedCopies) {
    const char32_t field[] = {U'A', U'B', U' ', U'\n'};
    char32_t out[5];
    // This copy drops the line feed as white space and then the blank before it. The narrowing
    // copy below does not count a line feed, so it stops there at once and keeps the blank too.
    CopyUcs4FieldTrimmed(out, field, 4);
    EXPECT_EQ(std::u32string(out), U"AB");
    char narrow[5];
    NarrowUcs4FieldTrimmed(narrow, field, 4);
    EXPECT_STREQ(narrow, "AB \n");  // only spaces and tabs are trimmed here
    const char16_t wfield[] = {u'x', u'\t', u' '};
    char16_t wout[4];
    CopyWideFieldTrimmed(wout, wfield, 3);
    EXPECT_EQ(std::u16string(wout), u"x");
    NarrowWideFieldTrimmed(narrow, wfield, 3);
    EXPECT_STREQ(narrow, "x");
    char32_t s[] = U"a \t";
    TrimUcs4Right(s);
    EXPECT_EQ(std::u32string(s), U"a");
    TrimUcs4Right(nullptr);
    char16_t ws[] = u"  ";
    TrimWideRight(ws);
    EXPECT_EQ(ws[0], 0);
}

TEST(WideFields, PutFieldLeftPadsWithBlanksAndNoTerminator) {
    char32_t field[6];
    std::fill(field, field + 6, U'#');
    // The width of 4 is filled up with blanks, and the # signs behind it show that no terminator
    // is written after the field.
    PutUcs4FieldLeft(field, U"AB", 4);
    EXPECT_EQ(std::u32string(field, 6), U"AB  ##");
    PutUcs4FieldLeft(field, U"ABCDEF", 4);
    EXPECT_EQ(std::u32string(field, 6), U"ABCD##");
    // The last argument limits the source: only X is taken and the rest of the width is blanked,
    // so nothing of ABCD remains.
    PutUcs4FieldLeftN(field, U"XYZ", 4, 1);
    EXPECT_EQ(std::u32string(field, 6), U"X   ##");
}

TEST(WideFields, CompareAndFind) {
    const char32_t a[] = {U'a', 0, U'x'};
    const char32_t b[] = {U'a', 0, U'y'};
    EXPECT_EQ(CompareUcs4N(a, b, 2), 0);
    EXPECT_EQ(CompareUcs4N(a, b, 3), -1);  // past the terminators too
    EXPECT_EQ(CompareUcs4N(b, a, 3), 1);
    const char32_t big[] = {0x80000000u};
    const char32_t small[] = {1};
    EXPECT_EQ(CompareUcs4N(big, small, 1), 1);  // unsigned comparison
    EXPECT_EQ(CompareUcs4N(a, b, 0), 0);

    const char32_t text[] = U"abcab";
    EXPECT_EQ(FindUcs4Char(text, U'b'), text + 1);
    EXPECT_EQ(FindLastUcs4Char(text, U'b'), text + 4);
    EXPECT_EQ(FindUcs4Char(text, U'z'), nullptr);
    // Searching for 0 does not find the end of a text that has characters, but in an empty one it
    // returns the start. FindLastUcs4Char does return the terminator's position.
    EXPECT_EQ(FindUcs4Char(text, 0), nullptr);
    EXPECT_EQ(FindLastUcs4Char(text, 0), text + 5);
    const char32_t empty[] = U"";
    EXPECT_EQ(FindUcs4Char(empty, 0), empty);
    EXPECT_EQ(FindUcs4Char(nullptr, U'a'), nullptr);
    EXPECT_EQ(FindLastUcs4Char(nullptr, U'a'), nullptr);

    char32_t dest[8] = U"ab";
    EXPECT_EQ(AppendUcs4String(dest, U"cd"), dest);
    EXPECT_EQ(std::u32string(dest), U"abcd");
}

TEST(WideFields, BlankTestsAndNumbers) {
    EXPECT_EQ(IsBlankUcs4(U""), 1);
    EXPECT_EQ(IsBlankUcs4(nullptr), 1);
    EXPECT_EQ(IsBlankUcs4(U" \t\n"), 1);
    EXPECT_EQ(IsBlankUcs4(U" \u00A0"), 0);
    // Only the first two characters are looked at, so the x does not matter. A negative length,
    // like a null string, counts as blank.
    EXPECT_EQ(IsBlankUcs4N(U"  x", 2), 1);
    EXPECT_EQ(IsBlankUcs4N(U"x", -1), 1);
    EXPECT_EQ(IsUcs4Digit(U'0'), 1);
    EXPECT_EQ(IsUcs4Digit(U'9'), 1);
    EXPECT_EQ(IsUcs4Digit(0x0661), 0);
    // Leading white space and a sign are accepted, and reading stops at the first character that
    // is no digit. Without digits the result is 0, so it cannot be told from a real zero.
    EXPECT_EQ(WideToInt(u" -42a"), -42);
    EXPECT_EQ(WideToInt(u"+7"), 7);
    EXPECT_EQ(WideToInt(u"x1"), 0);
    EXPECT_EQ(WideToInt(nullptr), 0);
    EXPECT_EQ(Ucs4ToInt(U"\t123 "), 123);
}

}  // namespace
