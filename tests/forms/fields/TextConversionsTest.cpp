/*
 * Pins the conversions between UTF-8, UTF-16, UCS-4 and Windows code pages by running them on
 * short literals and comparing both the buffer and the result. From the whole-string UTF-8
 * decoders and encoders, 1 means the source was used up and 0 that it was cut or refused;
 * malformed bytes alone do not give 0. Their room is counted without the terminator, while the
 * calls between UTF-16 and UCS-4 and those for code pages count it in. The ANSI page, keyboard
 * layout, always-left switch and CJK table outlast a call, so tests that use them set them first
 * or put them back.
 */
#include "forms/fields/TextConversions.h"

#include <cstring>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/text/CodePages.h"
#include "support/TempDir.h"

namespace {

TEST(Utf8Decoding, WellFormedAndMalformed) {
    char16_t out[16];
    // The count of 15 leaves the sixteenth unit of the array for the terminator, which is written
    // on top of the count.
    EXPECT_EQ(Utf8ToWide(out, "\xC3\xA9", 15), 1);
    EXPECT_EQ(std::u16string(out), u"\u00E9");
    EXPECT_EQ(Utf8ToWide(out, "a\xE9z", 15), 1);  // a lone Latin-1 byte becomes a blank
    EXPECT_EQ(std::u16string(out), u"a z");
    // The lead byte E2 asks for three bytes and only two are there, so decoding steps on by one
    // byte and 82 then fails by itself: two blanks, not one.
    EXPECT_EQ(Utf8ToWide(out, "\xE2\x82", 15), 1);  // cut-off sequence: each byte a blank
    EXPECT_EQ(std::u16string(out), u"  ");
    EXPECT_EQ(Utf8ToWide(out, "\xF0\x9F\x98\x80", 15), 1);
    EXPECT_EQ(std::u16string(out), u"\U0001F600");
    // A null source counts as empty text: the result is 1 and the buffer still gets its
    // terminator.
    EXPECT_EQ(Utf8ToWide(out, nullptr, 15), 1);
    EXPECT_EQ(out[0], 0);
}

TEST(Utf8Decoding, StopsAtCountWithoutSplittingAPair) {
    char16_t out[8];
    EXPECT_EQ(Utf8ToWide(out, "abcdef", 3), 0);
    EXPECT_EQ(std::u16string(out), u"abc");
    // After a, one unit of the two is left and the pair needs both, so decoding ends there with 0
    // instead of leaving half a pair.
    EXPECT_EQ(Utf8ToWide(out, "a\xF0\x9F\x98\x80", 2), 0);  // the pair does not fit after a
    EXPECT_EQ(std::u16string(out), u"a");
}

// The UTF-16 and UCS-4 decoders share their bounds and leniency; only
// code points beyond UTF-16 part them.
TEST(Utf8Decoding, WideAndUcs4DecodersAgreeOnBoundsAndDifferBeyondUtf16) {
    // Negative room acts like zero room, yet the terminator is still written. Empty text gives 1
    // even without room, since nothing was left over. F8 88 80 80 80 is a well-formed five-byte
    // sequence for 0x200000, so UTF-16 gets a single blank for it, not five as malformed bytes
    // would give.
    struct {
        const char* name;
        const char* text;
        int count;
        int result;
        std::u16string wide;
        std::u32string ucs4;
    } cases[] = {
        {"fits exactly", "ab", 2, 1, u"ab", U"ab"},
        {"one short", "abc", 2, 0, u"ab", U"ab"},
        {"negative room", "a", -3, 0, u"", U""},
        {"empty text, no room", "", 0, 1, u"", U""},
        {"beyond UTF-16", "x\xF8\x88\x80\x80\x80", 4, 1, u"x ", std::u32string{U'x', char32_t(0x200000)}},
        {"malformed", "\xC3", 4, 1, u" ", U" "},
    };
    for (const auto& c : cases) {
        // The # in the first place makes a missing terminator show in the rows that expect an
        // empty string.
        char16_t wide[8] = {u'#'};
        char32_t ucs4[8] = {U'#'};
        EXPECT_EQ(Utf8ToWide(wide, c.text, c.count), c.result) << c.name;
        EXPECT_EQ(std::u16string(wide), c.wide) << c.name;
        EXPECT_EQ(Utf8ToUcs4(ucs4, c.text, c.count), c.result) << c.name;
        EXPECT_EQ(std::u32string(ucs4), c.ucs4) << c.name;
    }
    char32_t ucs4[2] = {U'#'};
    EXPECT_EQ(Utf8ToUcs4(ucs4, nullptr, 1), 1);
    EXPECT_EQ(ucs4[0], 0u);
    // A null destination gives 0, unlike a null source, which gives 1.
    EXPECT_EQ(Utf8ToUcs4(nullptr, "a", 1), 0);
    EXPECT_EQ(Utf8ToWide(nullptr, "a", 1), 0);
}

TEST(Utf8Decoding, DecodeCharReportsLength) {
    // A failed decode reports length 1, so a caller can step over one byte and try again; this is
    // what turns a cut-off sequence into one blank for each byte. The second argument is the
    // number of bytes left, and E2 82 AC with 2 left fails although the third byte is there in
    // memory.
    struct {
        const char* bytes;
        int left;
        int ok;
        char32_t cp;
        int length;
    } cases[] = {{"A", 1, 1, U'A', 1},
                 {"\xC3\xA9", 2, 1, 0xE9, 2},
                 {"\xE2\x82\xAC", 3, 1, 0x20AC, 3},
                 {"\xE2\x82\xAC", 2, 0, 0, 1},  // would run past the bytes left
                 {"\xF0\x9F\x98\x80", 4, 1, 0x1F600, 4},
                 {"\xFC\x84\x80\x80\x80\x80", 6, 1, 0x4000000, 6},
                 {"\x80", 1, 0, 0, 1},
                 {"\xFE", 1, 0, 0, 1},
                 {"\xC3" "A", 2, 0, 0, 1}};
    for (const auto& c : cases) {
        char32_t cp = 0;
        int length = 0;
        EXPECT_EQ(DecodeUtf8Char(c.bytes, c.left, cp, length), c.ok) << c.bytes;
        EXPECT_EQ(length, c.length);
        // The code point is compared only after success; what it holds after a failed decode is
        // left open.
        if (c.ok) {
            EXPECT_EQ(static_cast<unsigned>(cp), static_cast<unsigned>(c.cp));
        }
    }
}

TEST(Utf8Encoding, SupplementaryCharacterIsOneFourByteSequence) {
    char out[16];
    // A limit of 0 means no limit here, so the four bytes are written in full.
    EXPECT_EQ(WideToUtf8Buffer(out, u"\U0001F600", 0), 1);
    EXPECT_STREQ(out, "\xF0\x9F\x98\x80");
    // The length leaves out the terminator, so a buffer needs one byte more than this.
    EXPECT_EQ(Utf8LengthOfWide(u"\U0001F600"), 4);
    const char32_t ucs4[] = {0x1F600, 0};
    EXPECT_EQ(Ucs4ToUtf8(out, ucs4, 0), 1);
    EXPECT_STREQ(out, "\xF0\x9F\x98\x80");
    // A lone surrogate has no UTF-8 form.
    const char16_t lone[] = {u'a', 0xD800, u'b', 0};
    // The lone D800 is written as U+FFFD, the bytes EF BF BD, and encoding goes on with b; the
    // result is still 1.
    EXPECT_EQ(WideToUtf8Buffer(out, lone, 0), 1);
    EXPECT_STREQ(out, "a\xEF\xBF\xBD" "b");
    EXPECT_EQ(Utf8FromCString(u"\u00E9\U0001F600"), "\xC3\xA9\xF0\x9F\x98\x80");
}

TEST(Utf8Encoding, LimitStopsBeforeACharacterThatDoesNotFit) {
    char out[16];
    std::memset(out, '#', sizeof out);
    // The limit counts bytes without the terminator: 1 + 1 + 3 = 5 just fits. With 4, two bytes
    // are left for the three of the euro sign, so the text ends after ab and the result is 0.
    EXPECT_EQ(WideToUtf8Buffer(out, u"ab\u20AC", 5), 1);
    EXPECT_STREQ(out, "ab\xE2\x82\xAC");
    EXPECT_EQ(WideToUtf8Buffer(out, u"ab\u20AC", 4), 0);
    EXPECT_STREQ(out, "ab");
    // This call takes the source first and the buffer second, the reverse of WideToUtf8Buffer. A
    // null source gives 0 here, whereas the UTF-8 decoders give 1 for one.
    EXPECT_EQ(WideToUtf8(nullptr, out, 4), 0);
    EXPECT_EQ(WideToUtf8(u"xy", out, 0), 1);
    EXPECT_STREQ(out, "xy");
}

TEST(Utf8Encoding, EncodeCharUsesTheSixRowTable) {
    // The rows sit on the borders between lengths: 0x7FF is the last two-byte value and 0x800 the
    // first of three, 0xFFFF the last of three and 0x10000 the first of four. Lengths 5 and 6 lie
    // beyond Unicode but are encoded all the same, up to 0x7FFFFFFF.
    struct {
        char32_t cp;
        int length;
    } cases[] = {{0x41, 1}, {0x7FF, 2}, {0x800, 3}, {0xFFFF, 3}, {0x10000, 4}, {0x200000, 5}, {0x7FFFFFFF, 6}};
    for (const auto& c : cases) {
        char bytes[8];
        int length = 0;
        EncodeUtf8Char(c.cp, bytes, length);
        EXPECT_EQ(length, c.length) << std::hex << static_cast<unsigned>(c.cp);
        char32_t back = 0;
        int used = 0;
        // The length just written is passed as the bytes left, so the decoder must manage with
        // exactly that many.
        EXPECT_EQ(DecodeUtf8Char(bytes, length, back, used), 1);
        EXPECT_EQ(static_cast<unsigned>(back), static_cast<unsigned>(c.cp));
    }
}

TEST(Utf8Sanitize, DropsMalformedAndU_FFFF) {
    // The literals are split because a hex escape takes in each hex digit that follows: \x80b
    // would be read as one escape. Dropped are the stray 80, the well-formed EF BF BF, which is
    // U+FFFF, and the cut-off E2 82, leaving five bytes. Unlike the decoders, this puts no blanks
    // in their place.
    const char in[] = "a\x80" "b\xEF\xBF\xBF" "c\xC3\xA9\xE2\x82";
    char out[32];
    int n = SanitizeUtf8(in, static_cast<int>(sizeof in - 1), out);
    // The string is built from the returned byte count, so the check does not lean on a terminator
    // in the buffer.
    EXPECT_EQ(std::string(out, static_cast<size_t>(n)), "abc\xC3\xA9");
}

TEST(Ucs4, ConversionsBothWays) {
    char32_t ucs4[8];
    EXPECT_EQ(Utf8ToUcs4(ucs4, "a\xF0\x9F\x98\x80\xE9", 7), 1);
    EXPECT_EQ(ucs4[0], U'a');
    EXPECT_EQ(ucs4[1], 0x1F600u);
    EXPECT_EQ(ucs4[2], U' ');
    EXPECT_EQ(ucs4[3], 0u);
    EXPECT_EQ(Ucs4Length(ucs4), 3);
    // One byte for a, four for U+1F600 and one for the blank that replaced the malformed E9 make
    // 6.
    EXPECT_EQ(Utf8LengthOfUcs4(ucs4), 6);
    EXPECT_EQ(Utf8ToUcs4(ucs4, "abc", 2), 0);
    EXPECT_EQ(Ucs4Length(ucs4), 2);

    char16_t units[2];
    // 0x1F600 - 0x10000 = 0xF600; its upper ten bits, 0x3D, are added to D800 and its lower ten,
    // 0x200, to DC00.
    CodePointToUtf16(0x1F600, units);
    EXPECT_EQ(units[0], 0xD83D);
    EXPECT_EQ(units[1], 0xDE00);
    EXPECT_EQ(Utf16PairToCodePoint(0xD83D, 0xDE00), 0x1F600u);
    // A character that needs one unit sets the second to 0, so the DE00 of the call before does
    // not linger.
    CodePointToUtf16(0x41, units);
    EXPECT_EQ(units[1], 0);

    char32_t five[4];
    // The size of 4 includes the terminator, so three characters are kept; Utf8ToUcs4 with the
    // same number would write four and a terminator after them.
    WideToUcs4(u"abcde", five, 4);
    EXPECT_EQ(five[2], U'c');
    EXPECT_EQ(five[3], 0u);
    WideToUcs4(u"\U0001F600x", five, 4);
    EXPECT_EQ(five[0], 0x1F600u);
    EXPECT_EQ(five[1], U'x');

    const char32_t text[] = {U'a', 0x1F600, U'b', 0};
    char16_t wide[6];
    Ucs4ToWide(text, wide, 4);  // a and the pair fit with the terminator, b no longer
    EXPECT_EQ(std::u16string(wide), u"a\U0001F600");
    // One place is left beside a and the terminator, too few for the pair. Copying ends there and
    // does not go on to b, which would have fitted.
    Ucs4ToWide(text, wide, 3);
    EXPECT_EQ(std::u16string(wide), u"a");
    Ucs4ToWide(text, wide, 6);
    EXPECT_EQ(std::u16string(wide), u"a\U0001F600b");
}

TEST(Ucs4, FillCopyAndDelete) {
    char32_t buffer[6] = {};
    EXPECT_EQ(FillWords(buffer, U'x', 3), buffer);
    EXPECT_EQ(FillWords(nullptr, U'x', 3), nullptr);
    char32_t copy[6];
    CopyUcs4String(copy, buffer);
    EXPECT_EQ(Ucs4Length(copy), 3);

    char32_t field[] = {U'A', U'B', U'C', U'D', U'E', U'F'};
    // The Remove calls work on a field of fixed width without a terminator: the tail moves left
    // and blanks fill the end. The Delete calls below work on terminated strings, which get
    // shorter instead.
    RemoveUcs4Chars(field, 1, 2, 6);
    EXPECT_EQ(std::u32string(field, 6), U"ADEF  ");
    char32_t str[] = U"ABCDEF";
    DeleteUcs4Chars(str, 1, 2);
    EXPECT_EQ(std::u32string(str), U"ADEF");
    // Only one character is left from position 3, so a count of 9 is cut to what is there.
    // RemoveWideChars further down cuts its 5 in the same way.
    DeleteUcs4Chars(str, 3, 9);
    EXPECT_EQ(std::u32string(str), U"ADE");
    char16_t w[] = u"ABCDEF";
    DeleteWideChars(w, 0, 1);
    EXPECT_EQ(std::u16string(w), u"BCDEF");
    char16_t wf[] = {u'A', u'B', u'C'};
    RemoveWideChars(wf, 2, 5, 3);
    EXPECT_EQ(std::u16string(wf, 3), u"AB ");
}

TEST(CodePages, AnsiConversionsUnderWindows1252) {
    // The conversions below follow this setting, so the test makes it itself instead of relying on
    // what ran before.
    vorla::platform::SetAnsiCodePage(1252);
    EXPECT_EQ(Utf8ToCString("\xC3\xA9"), "\xE9");
    EXPECT_EQ(Utf8ToCString("\xE4\xB8\xAD"), "?");  // a character the page lacks: the default character
    EXPECT_EQ(Utf8ToCString(nullptr), "");
    char out[16];
    Utf8ToAnsiBuffer("\xE2\x82\xAC" "1", out);
    EXPECT_STREQ(out, "\x80" "1");

    char utf8[16];
    // Code page 0 stands for the ANSI page set above. The result counts the characters converted,
    // 3, not the five bytes written, and leaves out the terminator.
    EXPECT_EQ(CodePageToUtf8(0, 0, "\xE9t\xE9", -1, utf8, sizeof utf8), 3);
    EXPECT_STREQ(utf8, "\xC3\xA9t\xC3\xA9");
    EXPECT_EQ(CodePageToUtf8(0, 0, nullptr, -1, utf8, sizeof utf8), 0);
    char tiny[3];
    CodePageToUtf8(0, 0, "\xE9\xE9", -1, tiny, sizeof tiny);
    EXPECT_STREQ(tiny, "\xC3\xA9");  // a buffer of 3 holds one two-byte character and its terminator

    int usedDefault = 0;
    int direction = 0;
    char ansi[16];
    // The result here counts the terminator: C6, x and the zero make 3. CodePageToUtf8 does not
    // count it, so the two results cannot be used alike.
    EXPECT_EQ(Utf8ToCodePage(1251, kCompositeCheck, "\xD0\x96x", -1, ansi, sizeof ansi, nullptr, &usedDefault,
                             &direction),
              3);
    EXPECT_STREQ(ansi, "\xC6x");
    EXPECT_EQ(usedDefault, 0);
    EXPECT_EQ(direction, 1);
    EXPECT_EQ(Utf8ToCodePage(1252, 0, "\xD0\x96", -1, ansi, sizeof ansi, "*", &usedDefault), 2);
    EXPECT_STREQ(ansi, "*");
    EXPECT_EQ(usedDefault, 1);
    // Six characters and the terminator need 7 bytes. This direction answers 0 when they do not
    // fit, whereas CodePageToUtf8 cuts the text and still returns its count.
    EXPECT_EQ(Utf8ToCodePage(1252, 0, "abcdef", -1, ansi, 4, nullptr, nullptr), 0);  // does not fit

    char wa[4];
    EXPECT_EQ(WideToAnsiBuffer(nullptr, wa, 4), 0);
    // The size of 4 includes the terminator, so three characters stay. The result is 1 although
    // the text was cut; it does not tell of the loss as WideToUtf8Buffer does.
    EXPECT_EQ(WideToAnsiBuffer(u"\u00E9abcd", wa, 4), 1);
    EXPECT_STREQ(wa, "\xE9" "ab");
}

// A given length counts the same units as a text that ends at its terminator.
TEST(CodePages, CodePageToUtf8CountsTheUnitsOfAGivenLength) {
    vorla::platform::SetAnsiCodePage(1252);
    // A length of 3 stops before XYZ, and -1 runs to the terminator. A length of 0 is a real
    // length, not a sign to run on: it gives empty text and a count of 0.
    const struct {
        const char* text;
        int length;
        int count;
        const char* utf8;
    } cases[] = {
        {"a\xE9" "bXYZ", 3, 3, "a\xC3\xA9" "b"},
        {"a\xE9" "b", -1, 3, "a\xC3\xA9" "b"},
        {"\xE9", 1, 1, "\xC3\xA9"},
        {"xyz", 0, 0, ""},
    };
    for (const auto& c : cases) {
        char buffer[16];
        EXPECT_EQ(CodePageToUtf8(0, 0, c.text, c.length, buffer, sizeof buffer), c.count) << c.length;
        EXPECT_STREQ(buffer, c.utf8) << c.length;
    }
}

TEST(CodePages, CodePageToUtf8StaysInsideEveryBufferSize) {
    vorla::platform::SetAnsiCodePage(1252);
    // The e-acute needs two bytes, so with a and the terminator it first fits at size 4; size 3
    // still holds only a. The count stays 3 at each size, so it does not show that the text was
    // cut.
    struct {
        int size;
        const char* expected;
    } cases[] = {{1, ""}, {2, "a"}, {3, "a"}, {4, "a\xC3\xA9"}, {5, "a\xC3\xA9" "b"}, {8, "a\xC3\xA9" "b"}};
    for (const auto& c : cases) {
        char buffer[16];
        std::memset(buffer, '#', sizeof buffer);
        EXPECT_EQ(CodePageToUtf8(0, 0, "a\xE9" "b", -1, buffer, c.size), 3) << c.size;
        EXPECT_STREQ(buffer, c.expected) << c.size;
        for (int i = c.size; i < static_cast<int>(sizeof buffer); ++i) {
            EXPECT_EQ(buffer[i], '#') << "size " << c.size << " wrote byte " << i;
        }
    }
}

TEST(CodePages, CharsetNamesAndKeyboardLayouts) {
    EXPECT_EQ(CharsetCodePage("UTF-8"), 65001);
    EXPECT_EQ(CharsetCodePage("Windows-1256"), 1256);
    // An unknown name and a null one both give 0.
    EXPECT_EQ(CharsetCodePage("latin1"), 0);
    EXPECT_EQ(CharsetCodePage(nullptr), 0);

    // The low byte of a layout does not settle the page: 041A and 081A give 1250 but 0C1A gives
    // 1251, and 0404 gives 950 where 0804 gives 936. Layouts without a page give 0.
    struct {
        unsigned layout;
        int codePage;
    } cases[] = {{0x0409, 1252}, {0x0401, 1256}, {0x0419, 1251}, {0x041A, 1250}, {0x081A, 1250},
                 {0x0C1A, 1251}, {0x0404, 950},  {0x0804, 936},  {0x0411, 932},  {0x0412, 949},
                 {0x0437, 0},    {0x0439, 1252},    {0x0000, 0},    {0x0442, 0},    {0x041E, 874}};
    for (const auto& c : cases) {
        vorla::platform::SetKeyboardLayout(c.layout);
        EXPECT_EQ(KeyboardLayoutCodePage(), c.codePage) << std::hex << c.layout;
    }
    // The loop ends on layout 041E, which would otherwise stay set for later tests.
    vorla::platform::SetKeyboardLayout(0x0409);
}

TEST(Direction, DetectsRightToLeftText) {
    // 2 means right to left. Three Latin letters before four Hebrew ones still give 2 and five
    // give 1, but a text that begins with an Arabic letter gives 2 even with five Latin letters
    // after it, so this is no plain majority. Signs and digits alone, like empty text, give 1.
    struct {
        const char16_t* text;
        int expected;
    } cases[] = {{u"$$a\u05D0\u05D1\u05D2\u05D3", 2},
                 {u"abc \u05D0\u05D1\u05D2\u05D3", 2},
                 {u"abcde \u05D0\u05D1\u05D2\u05D3", 1},
                 {u"\u0627bcdef", 2},
                 {u"123 !?", 1},
                 {u"|a\u05D0", 2},
                 {u"", 1}};
    for (const auto& c : cases) {
        EXPECT_EQ(DetectTextDirection(c.text), c.expected);
    }
    // The switch outranks the letters of the text and stays on until it is reset, hence the call
    // after the check.
    SetTextAlwaysLeft(true);
    EXPECT_EQ(DetectTextDirection(u"\u05D0\u05D1"), 1);
    SetTextAlwaysLeft(false);
}

TEST(ArabicShaping, ContextualForms) {
    std::u16string text = u"\u0628\u0627\u0628";  // beh alef beh
    // Alef joins only to the letter before it, so the beh after it starts afresh and stands
    // isolated. Three behs in a row join throughout and give the initial, medial and final forms.
    ShapeArabicText(text);
    EXPECT_EQ(text, u"\uFE91\uFE8E\uFE8F");  // initial beh, final alef, isolated beh
    std::u16string three = u"\u0628\u0628\u0628";
    ShapeArabicText(three);
    EXPECT_EQ(three, u"\uFE91\uFE92\uFE90");
    std::u16string untouched = u"\u0621\u0640x";
    ShapeArabicText(untouched);
    EXPECT_EQ(untouched, u"\u0621\u0640x");
}

TEST(CjkFold, OnlyAfterTheTableIsLoaded) {
    // This check needs a process in which no table is loaded yet; the failed loads at the end
    // leave it that way again.
    char16_t c = 0xFF21;
    FoldWideChar(c);
    EXPECT_EQ(c, 0xFF21);
    vorla::test::TempDir dir;
    const auto path = dir.path() / "CJKNormalization.txt";
    // The unnamed stream is closed at the end of this statement, so the load below sees the whole
    // file. 12288 is 0x3000, so the decimal line names the same character as the hex line after
    // it. Neither that, the comment nor the short line makes the load fail.
    std::ofstream(path) << "! comment\r\n0xFF21 0x0041\r\n12288  32    \r\n0x3000 0x0020\r\nshort\r\n";
    EXPECT_EQ(LoadCjkNormalization(path.c_str()), 1);
    FoldWideChar(c);
    EXPECT_EQ(c, u'A');
    char16_t ideographicSpace = 0x3000;
    FoldWideChar(ideographicSpace);
    EXPECT_EQ(ideographicSpace, u' ');
    char16_t other = 0x4E2D;
    FoldWideChar(other);
    EXPECT_EQ(other, 0x4E2D);
    EXPECT_EQ(LoadCjkNormalization(""), 0);
    EXPECT_EQ(LoadCjkNormalization((dir.path() / "missing").c_str()), 0);
    char16_t again = 0xFF21;
    FoldWideChar(again);
    EXPECT_EQ(again, 0xFF21);  // the table was emptied
}

TEST(Files, ConvertFileToUnicodeWritesUtf16WithAnExtraLineFeed) {
    vorla::test::TempDir dir;
    const auto path = dir.path() / "text.txt";
    std::ofstream(path, std::ios::binary) << "a\xC3\xA9\r\nb\n";
    std::u16string name = CStringFromUtf8(path.string());
    ASSERT_EQ(ConvertFileToUnicode(name.c_str()), 1);
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    // Seven UTF-16 units, low byte first and without a byte order mark, make 14 bytes. CR LF
    // becomes two line feeds, and so does a lone LF. The length has to be given because the
    // literal contains zero bytes.
    const std::string expected("a\0\xE9\0\n\0\n\0b\0\n\0\n\0", 14);
    EXPECT_EQ(bytes, expected);
    EXPECT_FALSE(std::filesystem::exists(path.string() + ".sav"));
    std::u16string missing = CStringFromUtf8((dir.path() / "missing").string());
    EXPECT_EQ(ConvertFileToUnicode(missing.c_str()), 0);
}

TEST(Files, BstrToUtf8LineReplacesLineBreaksAndStaysInTheBuffer) {
    char out[8];
    std::memset(out, '#', sizeof out);
    // CR and LF are replaced one by one, so the pair leaves two blanks. The size includes the
    // terminator: of the ten letters below, seven remain.
    BstrToUtf8Line(u"a\r\nb", out, sizeof out);
    EXPECT_STREQ(out, "a  b");
    BstrToUtf8Line(u"abcdefghij", out, sizeof out);
    EXPECT_STREQ(out, "abcdefg");
    BstrToUtf8Line(nullptr, out, sizeof out);
    EXPECT_STREQ(out, "");
}

TEST(CutUtf8, CutsAtAWholeCharacterWithinTheLimit) {
    const std::string text = "a\xC3\xA9\xE2\x82\xAC";  // "a", e-acute (2 bytes), euro sign (3 bytes)
    // The character borders lie at 0, 1, 3 and 6 bytes. A limit of 5 falls inside the euro sign
    // and goes back to 3; a limit past the end gives the full 6.
    struct Case {
        std::size_t limit;
        std::size_t prefix;
    } cases[] = {{0, 0}, {1, 1}, {2, 1}, {3, 3}, {4, 3}, {5, 3}, {6, 6}, {100, 6}};
    for (const auto& c : cases) {
        EXPECT_EQ(Utf8WholeCharPrefix(text, c.limit), c.prefix) << c.limit;
        EXPECT_EQ(CutUtf8(text, c.limit), text.substr(0, c.prefix)) << c.limit;
    }
}

}  // namespace
