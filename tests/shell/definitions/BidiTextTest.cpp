/*
 * Checks the drawing of text that may run right to left, and the menu and font helpers that go
 * with it. A recording context with fixed character sizes stands in for the screen, so positions
 * can be worked out by hand and compared. The parameterized tests run once without and once with
 * the bidi library, because drawing has to work either way and only the order of the characters
 * may differ. The library, the font hooks and the font table are global, so the tests reset what
 * they set before their locals go away.
 */
#include "forms/BidiText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <utility>

#include "core/SessionValues.h"
#include "forms/FontTable.h"
#include "forms/fields/TextConversions.h"
#include "platform/win/Frames.h"
#include "support/TempDir.h"

namespace {

using vorla::win::Rect;

// Every character is 10 pixels wide and 16 high; drawn texts are recorded.
class RecordingContext : public vorla::win::DrawContext {
  public:
    // For DrawText the rectangle is the cell the character was given; TextOut has no cell and
    // records its point as an empty rectangle.
    struct Drawn {
        std::string text;
        Rect rect;
    };
    vorla::win::Font SelectFont(const vorla::win::Font& font) override {
        fonts.push_back(font.face);
        // Returns the font selected before, as a device context does, so that drawing code can put
        // it back afterwards. The font tests below rely on this.
        return std::exchange(current, font);
    }
    vorla::win::Pen SelectPen(const vorla::win::Pen& pen) override { return pen; }
    vorla::win::Brush SelectBrush(const vorla::win::Brush& brush) override { return brush; }
    void SetTextColor(vorla::win::Color) override {}
    void SetBackColor(vorla::win::Color) override {}
    void SetTransparentText(bool) override {}
    void FillRect(const Rect& r, vorla::win::Color c) override { fills.push_back({r, c}); }
    void Rectangle(const Rect&) override {}
    void FrameRect(const Rect&, vorla::win::Color) override {}
    void Line(vorla::win::Point, vorla::win::Point) override {}
    void TextOut(int x, int y, std::string_view text) override {
        drawn.push_back({std::string(text), {x, y, x, y}});
    }
    int DrawText(std::string_view text, const Rect& r, unsigned) override {
        drawn.push_back({std::string(text), r});
        return 16;
    }
    vorla::win::Size MeasureText(std::string_view text) const override {
        // Counts 16-bit units, not bytes: three Hebrew letters are six bytes in UTF-8 but measure
        // 30 pixels. A character above U+FFFF would measure 20.
        return {10 * static_cast<int>(CStringFromUtf8(text).size()), 16};
    }
    int LineHeight() const override { return 16; }
    bool DrawImageFile(const std::string&, const Rect&) override { return false; }
    void DrawFocusRect(const Rect&) override {}

    // Joins the pieces in the order they were drawn, which is the order on the screen from left to
    // right.
    std::string Texts() const {
        std::string all;
        for (const Drawn& d : drawn) all += d.text;
        return all;
    }

    std::vector<Drawn> drawn;
    std::vector<std::pair<Rect, vorla::win::Color>> fills;
    std::vector<std::string> fonts;
    vorla::win::Font current;
};

const std::string kHebrew = "\xD7\x90\xD7\x91\xD7\x92";  // alef, bet, gimel
const std::string kHebrewReversed = "\xD7\x92\xD7\x91\xD7\x90";

class BidiTextTest : public ::testing::TestWithParam<bool> {
  protected:
    void SetUp() override {
        // Library and hooks outlive a test, so each run starts from a known state whatever ran
        // before it. Only the runs with a true parameter load the library again.
        UnloadBidiLibrary();
        SetBidiFontHooks({});
        if (GetParam()) {
            ASSERT_TRUE(LoadBidiLibrary({VORLA_TEST_BIDORRA_DIR}));
        }
    }
    void TearDown() override {
        UnloadBidiLibrary();
        SetBidiFontHooks({});
    }
    bool Reorders() const { return GetParam(); }
};

TEST_P(BidiTextTest, AlignmentFollowsTheTextsDirection) {
    struct Case {
        const char* name;
        std::string text;
        int alignment;
        int direction;
        int firstX;
    };
    // The box runs from 10 to 110 and "abc" is 30 wide: at the right it starts at 80, centred at
    // 10 + 70 / 2 = 45. Alignment 0 follows the direction, and direction 0 is taken from the text
    // itself. Centring a text wider than the box would give a start left of it, so the start is
    // held at 10. An alignment that is not known counts as left.
    const Case cases[] = {
        {"left to right, from its direction", "abc  ", 0, 0, 10},
        {"right to left, from its direction", kHebrew, 0, 0, 110 - 30},
        {"right to left given, plain text", "abc", 0, 2, 110 - 30},
        {"centred", "abc", 3, 0, 10 + (100 - 30) / 2},
        {"centred, wider than its box: its start shown", "abcdefghijklmno", 3, 0, 10},
        {"centred in a right-to-left box, wider than it: its start shown", "abcdefghijklmno", 3, 2, 10},
        {"right", "abc", 2, 1, 80},
        {"unknown alignment", "abc", 7, 1, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingContext dc;
        DrawBidiTextPlain(dc, {10, 0, 110, 30}, c.text, c.alignment, c.direction, vorla::win::Rgb(1, 2, 3));
        // (Blanks at its end are not drawn.)
        const int length = static_cast<int>(CStringFromUtf8(c.text.substr(0, c.text.find_last_not_of(' ') + 1)).size());
        // Every character that lies inside the box, from the first on.
        const int inside = std::min(length, (110 - c.firstX + 9) / 10);
        // The 9 in the sum above rounds up, so a character that is partly inside counts. From x =
        // 10 that gives 109 / 10 = 10 of the fifteen letters; from x = 45 there is room for 7, and
        // "abc" needs 3.
        ASSERT_EQ(dc.drawn.size(), static_cast<std::size_t>(inside));
        EXPECT_EQ(dc.drawn[0].rect.left, c.firstX);
        EXPECT_EQ(dc.drawn[0].rect.top, 7);      // (30 - 16) / 2
        EXPECT_EQ(dc.drawn[0].rect.bottom, 23);  // the lower limit keeps the same offset
        // Each character whole up to the box's edge, where the rest is cut.
        EXPECT_EQ(dc.drawn[0].rect.right, c.firstX + 10);
        // Fifteen letters from x = 10 would end at 160 and are cut at 110; "abc" from 10 ends at
        // 40, well inside.
        EXPECT_EQ(dc.drawn.back().rect.right, std::min(110, dc.drawn[0].rect.left + 10 * length));
        // The background is painted once for the whole box. Filling it cell by cell would leave
        // the unused part unpainted.
        ASSERT_EQ(dc.fills.size(), 1u);
        EXPECT_EQ(dc.fills[0].first, (Rect{10, 0, 110, 30}));
    }
}

TEST_P(BidiTextTest, HebrewIsDrawnInVisualOrderWhenTheLibraryIsThere) {
    RecordingContext dc;
    DrawBidiTextPlain(dc, {0, 0, 200, 20}, kHebrew, 0, 0, 0);
    EXPECT_EQ(dc.Texts(), Reorders() ? kHebrewReversed : kHebrew);

    std::u16string visual;
    std::vector<int> map, levels;
    // The result tells whether the library did the reordering. Without it the text keeps its
    // logical order and the map is the identity, but the levels are still filled in, one for each
    // character.
    EXPECT_EQ(LogicalToVisualText(CStringFromUtf8(kHebrew), true, visual, map, levels), Reorders() ? 1 : 0);
    EXPECT_EQ(map, Reorders() ? (std::vector<int>{2, 1, 0}) : (std::vector<int>{0, 1, 2}));
    ASSERT_EQ(levels.size(), 3u);
    // Nothing to reorder counts as success even without the library, and the result of the call
    // before must be cleared.
    EXPECT_EQ(LogicalToVisualText(u"", true, visual, map, levels), 1);
    EXPECT_TRUE(visual.empty());
}

TEST_P(BidiTextTest, CharactersAboveTheBasicPlaneKeepTheirVisualPlace) {
    // alef, a mathematical bold A (U+1D400), bet: right to left, the A stays between the letters.
    const std::u32string text = {0x05D0, 0x1D400, 0x05D1};
    std::u32string visual;
    std::vector<int> map, levels;
    // The wide form works on code points, so U+1D400 takes one place in the text and in the map.
    // With 16-bit units it would be a pair, and reversing the units would tear it apart.
    LogicalToVisualWide(text, true, visual, map, levels);
    ASSERT_EQ(visual.size(), 3u);
    ASSERT_EQ(map.size(), 3u);
    // The map leads from a visual place to the logical index. This holds in both runs, as the
    // fallback fills in an identity map.
    for (size_t i = 0; i < visual.size(); ++i) EXPECT_EQ(visual[i], text[map[i]]) << i;
    EXPECT_EQ(visual[1], U'\U0001D400');
    EXPECT_EQ(visual[0], Reorders() ? U'\u05D1' : U'\u05D0');

    RecordingContext dc;
    // The middle character is four bytes in UTF-8 and must reach the context in one piece.
    DrawBidiTextPlain(dc, {0, 0, 100, 20}, "x\xF0\x9D\x90\x80y", 1, 1, 0);
    ASSERT_EQ(dc.drawn.size(), 3u) << "a surrogate pair is one character";
    EXPECT_EQ(dc.drawn[1].text, "\xF0\x9D\x90\x80");
}

// Runs the tests above twice, under the names Missing and Loaded, so a failure shows at once which
// of the two paths broke.
INSTANTIATE_TEST_SUITE_P(Library, BidiTextTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Loaded" : "Missing"; });

TEST(BidiDrawingTest, FontsPerCharacterAndSpacers) {
    BidiFontHooks hooks;
    std::vector<char32_t> selected;
    // Captures a local by reference, so the hooks have to be taken out again before this test
    // ends.
    hooks.selectFont = [&](vorla::win::DrawContext& dc, std::string_view name, std::string_view kind,
                           char32_t c) {
        EXPECT_EQ(name, "ListFont");
        EXPECT_EQ(kind, "Hebrew");
        selected.push_back(c);
        vorla::win::Font font;
        font.face = c < 128 ? "Latin" : "Other";
        dc.SelectFont(font);
    };
    // A combining mark has nothing to sit on in a cell of its own. The hook names a dotted circle
    // to carry it, and 0 means that no spacer is needed.
    hooks.findSpacer = [](char32_t c) -> char32_t { return c == 0x0301 ? 0x25CC : 0; };
    SetBidiFontHooks(hooks);

    RecordingContext dc;
    BidiTextBox box;
    box.dc = &dc;
    box.fontName = "ListFont";
    box.textKind = "Hebrew";
    box.rect = {0, 0, 100, 20};
    box.text = "e\xCC\x81";  // e and a combining acute accent
    box.alignment = 1;
    box.direction = 1;
    DrawBidiText(box);
    // Each character is selected for measuring and again for drawing.
    EXPECT_EQ(selected, (std::vector<char32_t>{U'e', 0x0301, U'e', 0x0301}));
    ASSERT_EQ(dc.drawn.size(), 2u);
    // The spacer stands before the accent, as a combining mark joins the character in front of it.
    // The cell then holds two characters of 10 pixels and runs from 10 to 30.
    EXPECT_EQ(dc.drawn[1].text, "\xE2\x97\x8C\xCC\x81");
    EXPECT_EQ(dc.drawn[1].rect.left, 10);
    EXPECT_EQ(dc.drawn[1].rect.right, 30) << "the spacer widens the cell";

    // The plain form keeps the context's font.
    RecordingContext plain;
    // The hooks are still installed here, so an empty list shows that the plain form does not ask
    // them for a font.
    selected.clear();
    DrawBidiTextPlain(plain, {0, 0, 100, 20}, "ab", 1, 1, 0);
    EXPECT_TRUE(selected.empty());
    SetBidiFontHooks({});
    // Cells are clipped to the box; a text wider than the box does not draw outside it.
    RecordingContext narrow;
    // The first two cells fit, the third would run from 20 to 30 and is cut at 25, and the fourth
    // lies outside.
    DrawBidiTextPlain(narrow, {0, 0, 25, 20}, "abcd", 1, 1, 0);
    for (const auto& d : narrow.drawn) EXPECT_LE(d.rect.right, 25);
}

TEST(BidiDrawingTest, WithoutHooksTheFontTableChoosesFontsAndSpacers) {
    vorla::test::TempDir dir;
    ASSERT_TRUE(SetInstallRoot(dir.path().string()));
    const std::filesystem::path tab = dir.path() / "vorlacom" / "tab";
    std::filesystem::create_directories(tab);
    // Builds a line in fixed columns: name, first and last character in hexadecimal, then the
    // face. The name is the font name and the text kind run together, "List" and "Hebrew" here.
    const auto fontLine = [](const char* low, const char* high, const char* face) {
        char line[128];
        std::snprintf(line, sizeof line, "%-20s %-5s %-5s %-30s N N N 12 ANSI_CHARSET\n", "ListHebrew", low,
                      high, face);
        return std::string(line);
    };
    // The streams are temporaries that close at the end of their statements, so both files are
    // complete on disk before the font table is made.
    std::ofstream(tab / "font.ini") << fontLine("00000", "0007F", "Latin")
                                    << fontLine("00080", "0FFFF", "Other");
    // One spacer for the range 0300 to 036F, into which the acute accent 0301 falls.
    std::ofstream(tab / "spacer.ini") << "25CC 0300 036F\n";
    FontTable fonts(1);
    SetFontTable(&fonts);
    // The font table is consulted when no hook is set, so hooks left over from elsewhere would
    // hide what is tested here.
    SetBidiFontHooks({});

    RecordingContext dc;
    vorla::win::Font own;
    own.face = "Own";
    dc.SelectFont(own);
    // Drops the selection of the context's own font from the record; otherwise it would be the
    // first entry instead of the one the drawing chose.
    dc.fonts.clear();
    BidiTextBox box;
    box.dc = &dc;
    box.fontName = "List";
    box.textKind = "Hebrew";
    box.rect = {0, 0, 100, 20};
    box.text = "e\xCC\x81";
    box.alignment = 1;
    box.direction = 1;
    DrawBidiText(box);
    // The registered table is a local of this test, so the global pointer must not outlive it.
    SetFontTable(nullptr);
    ASSERT_EQ(dc.drawn.size(), 2u);
    EXPECT_EQ(dc.drawn[1].text, "\xE2\x97\x8C\xCC\x81");
    ASSERT_FALSE(dc.fonts.empty());
    EXPECT_EQ(dc.fonts.front(), "Latin");
    EXPECT_NE(std::find(dc.fonts.begin(), dc.fonts.end(), "Other"), dc.fonts.end());
    EXPECT_EQ(dc.fonts.back(), "Own") << "the context's own font comes back";
}

TEST(MenuUtilitiesTest, LongMenusBreakIntoColumns) {
    const auto breaks = [](const vorla::win::Menu& menu) {
        std::vector<int> at;
        for (int i = 0; i < menu.Count(); ++i) {
            if (menu.At(i)->flags & kMenuColumnBreak)
                at.push_back(i);
        }
        return at;
    };
    vorla::win::Menu menu;
    for (int i = 0; i < 60; ++i) AppendMenuText(menu, 0, 100 + i, ("Item " + std::to_string(i)).c_str());
    // A break goes on the item whose running height reaches the limit: with item 24 the sum is 25
    // * 20 = 500. The columns then hold 24, 25 and 11 items.
    FitMenuToScreen(menu, 20, 25 * 20);
    EXPECT_EQ(breaks(menu), (std::vector<int>{24, 49})) << "three columns";

    // Separators count half; old breaks go before the new layout.
    vorla::win::Menu mixed;
    for (int i = 0; i < 6; ++i) {
        // The first item starts out with a break that the new layout does not want. If it
        // survived, 0 would appear in the expected list.
        AppendMenuText(mixed, i == 0 ? kMenuColumnBreak : 0, i, "x");
        AppendMenuText(mixed, 0, 0, nullptr);
    }
    FitMenuColumns(mixed, 10, 40, 5);
    // Sums 10 15 25 30 40: a break at 4; then from 15: 20 30 35 45: a break at 8.
    EXPECT_EQ(breaks(mixed), (std::vector<int>{4, 8}));

    vorla::win::Menu inserted;
    AppendMenuText(inserted, 0, 1, "b");
    InsertMenuText(inserted, 0, 0, 2, "a\xC3\xA9");
    // A position past the end appends, and a null text makes a separator, so this one lands at
    // index 2.
    InsertMenuText(inserted, 99, 0, 3, nullptr);
    ASSERT_EQ(inserted.Count(), 3);
    EXPECT_EQ(inserted.At(0)->text, "a\xC3\xA9");
    EXPECT_EQ(inserted.At(0)->id, 2);
    EXPECT_TRUE(inserted.At(2)->flags & vorla::win::menuflag::Separator);
    // Longer texts are cut at 1000 characters rather than refused.
    AppendMenuText(inserted, 0, 4, std::string(1200, 'x').c_str());
    EXPECT_EQ(inserted.At(3)->text.size(), 1000u);
    FitMenuToScreen(inserted, 0, 100);  // no sizes: nothing changes
    EXPECT_TRUE(breaks(inserted).empty());
}

TEST(MenuUtilitiesTest, FontsFromFaceAndSizes) {
    // A style counts as set at exactly 1; the row of twos shows that other values leave it off.
    const struct {
        int bold, italic, underline;
        int weight;
        bool isItalic, isUnderlined;
    } cases[] = {{1, 0, 0, 700, false, false}, {0, 1, 1, 400, true, true}, {2, 2, 2, 400, false, false}};
    for (const auto& c : cases) {
        const vorla::win::Font font = CreateFontFromSpec("Arial", 14, 0, c.bold, c.italic, c.underline);
        EXPECT_EQ(font.face, "Arial");
        EXPECT_EQ(font.height, 14);
        EXPECT_EQ(font.weight, c.weight);
        EXPECT_EQ(font.italic, c.isItalic);
        EXPECT_EQ(font.underline, c.isUnderlined);
    }
}

}  // namespace
