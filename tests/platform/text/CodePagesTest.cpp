#include "platform/text/CodePages.h"

#include <gtest/gtest.h>

namespace {

TEST(CodePages, DecodeAndEncodeKnownPages) {
    struct {
        int codePage;
        std::string bytes;
        std::u16string text;
    } cases[] = {{1252, "\x80\xE9", u"\u20AC\u00E9"},
                 {1251, "\xC6", u"\u0416"},
                 {28591, "\xE9", u"\u00E9"},
                 {932, "\x82\xA0", u"\u3042"},
                 {936, "\xD6\xD0", u"\u4E2D"},
                 {65001, "\xC3\xA9", u"\u00E9"},
                 {1200, std::string("A\0", 2), u"A"}};
    for (const auto& c : cases) {
        auto wide = vorla::platform::CodePageToWide(c.codePage, c.bytes);
        ASSERT_TRUE(wide) << c.codePage;
        EXPECT_EQ(*wide, c.text) << c.codePage;
        bool usedDefault = true;
        auto bytes = vorla::platform::WideToCodePage(c.codePage, c.text, nullptr, &usedDefault);
        ASSERT_TRUE(bytes) << c.codePage;
        EXPECT_EQ(*bytes, c.bytes) << c.codePage;
        EXPECT_FALSE(usedDefault);
    }
}

TEST(CodePages, MissingCharactersBecomeTheDefaultCharacter) {
    bool usedDefault = false;
    auto bytes = vorla::platform::WideToCodePage(1252, u"a\u4E2D\U0001F600b", nullptr, &usedDefault);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(*bytes, "a??b");  // a surrogate pair is one character
    EXPECT_TRUE(usedDefault);
    EXPECT_EQ(*vorla::platform::WideToCodePage(1252, u"\u4E2D", "#"), "#");
}

TEST(CodePages, UndefinedBytesAndUnknownPages) {
    auto wide = vorla::platform::CodePageToWide(932, "a\x82");  // cut-off double byte
    ASSERT_TRUE(wide);
    EXPECT_EQ(*wide, u"a\uFFFD");
    EXPECT_FALSE(vorla::platform::CodePageToWide(12345, "x"));
    EXPECT_FALSE(vorla::platform::WideToCodePage(12345, u"x"));
    EXPECT_FALSE(vorla::platform::IsCodePageKnown(12345));
}

// Pages that combine characters hold the last one back in case a mark follows:
// it is still part of the text at the end and before an undefined byte.
TEST(CodePages, TheLastCharacterOfACombiningPageIsKept) {
    struct Case {
        int page;
        const char* bytes;
        std::u16string wide;
    } cases[] = {
        {1255, "\xE0\xE1", u"\u05D0\u05D1"},
        {1255, "\xE0\xFF\xE1", u"\u05D0\uFFFD\u05D1"},
        {1258, "\xC3", u"\u0102"},
        {1258, "Vi\xEAt", u"Vi\u00EAt"},
    };
    for (const Case& c : cases) {
        const auto wide = vorla::platform::CodePageToWide(c.page, c.bytes);
        ASSERT_TRUE(wide) << c.page;
        EXPECT_EQ(*wide, c.wide) << c.page << " " << c.bytes;
        const auto back = vorla::platform::WideToCodePage(c.page, c.wide);
        ASSERT_TRUE(back);
        if (c.wide.find(u'\uFFFD') == std::u16string::npos) {
            EXPECT_EQ(*back, c.bytes) << c.page;
        }
    }
}

// Texts whose converted form outgrows one conversion chunk, with an undefined
// byte after the first chunk, and a stateful page that must shift back.
TEST(CodePages, LongTextsAndShiftStatesSurviveTheConversionLoop) {
    const std::string latin(5000, '\xE9');
    const std::u16string wideLatin(5000, u'\u00E9');
    EXPECT_EQ(*vorla::platform::CodePageToWide(1252, latin), wideLatin);
    EXPECT_EQ(*vorla::platform::WideToCodePage(1252, wideLatin), latin);

    auto cut = vorla::platform::CodePageToWide(932, std::string(3000, 'a') + "\x82");
    ASSERT_TRUE(cut);
    EXPECT_EQ(*cut, std::u16string(3000, u'a') + u"\uFFFD");
    bool usedDefault = false;
    EXPECT_EQ(*vorla::platform::WideToCodePage(1252, std::u16string(3000, u'a') + u"\u4E2Db", nullptr, &usedDefault),
              std::string(3000, 'a') + "?b");
    EXPECT_TRUE(usedDefault);

    auto jis = vorla::platform::WideToCodePage(50220, u"\u3042");
    ASSERT_TRUE(jis);
    EXPECT_EQ(jis->substr(jis->size() - 3), "\x1B(B");  // back to ASCII at the end
    EXPECT_EQ(*vorla::platform::CodePageToWide(50220, *jis), u"\u3042");
}

TEST(CodePages, AnsiCodePageIsAProcessSetting) {
    EXPECT_EQ(vorla::platform::GetAnsiCodePage(), 1252);
    vorla::platform::SetAnsiCodePage(1251);
    EXPECT_EQ(*vorla::platform::CodePageToWide(0, "\xC6"), u"\u0416");
    vorla::platform::SetAnsiCodePage(1252);
    EXPECT_EQ(*vorla::platform::CodePageToWide(0, "\xC6"), u"\u00C6");
}

}  // namespace

// Plain ASCII on the pages that keep it is taken as it is, without the converter: the
// converter must agree, byte for byte, where the same bytes come with a character that
// needs it.
TEST(CodePages, AsciiTextsMatchTheConverterOnThePagesThatKeepAscii) {
    std::string ascii;
    for (int b = 0; b < 0x80; ++b) ascii.push_back(static_cast<char>(b));
    const std::u16string wideAscii(ascii.begin(), ascii.end());
    for (int page : {437, 850, 852, 866, 874, 1250, 1251, 1252, 1253, 1254, 1255, 1256, 1257, 1258, 20127, 20866,
                     28591, 28592, 28593, 28594, 28595, 28596, 28597, 28598, 65001}) {
        EXPECT_TRUE(vorla::platform::KeepsAscii(page)) << page;
        EXPECT_EQ(*vorla::platform::CodePageToWide(page, ascii), wideAscii) << page;
        auto mixed = vorla::platform::CodePageToWide(page, ascii + "\xC3\xA9");
        ASSERT_TRUE(mixed) << page;
        EXPECT_EQ(mixed->substr(0, 0x80), wideAscii) << page;
    }
    // Shift states, two-byte units and escapes made of ASCII bytes: never taken as they are.
    for (int page : {932, 1200, 1201, 50220, 50225, 65000, 12345})
        EXPECT_FALSE(vorla::platform::KeepsAscii(page)) << page;
}

// Each conversion starts in the page's initial shift state, whatever the one before
// left the converter in.
TEST(CodePages, EachConversionStartsUnshifted) {
    const std::string shifted = "\x1B$B$\"";  // into the double-byte set, never back
    EXPECT_EQ(*vorla::platform::CodePageToWide(50220, shifted), u"\u3042");
    EXPECT_EQ(*vorla::platform::CodePageToWide(50220, "$\""), u"$\"");
    EXPECT_EQ(*vorla::platform::CodePageToWide(50220, shifted), u"\u3042");
    EXPECT_EQ(*vorla::platform::WideToCodePage(50220, u"\u3042"), "\x1B$B$\"\x1B(B");
    EXPECT_EQ(*vorla::platform::WideToCodePage(50220, u"a"), "a");
}
