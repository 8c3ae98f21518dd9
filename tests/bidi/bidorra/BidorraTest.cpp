// Reordering of mixed-direction text: the markers, the quick path, the
// simplified resolution rules and the maps written out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdint>
#include <numeric>
#include <string>
#include <vector>

#include "bidi/bidorra/Bidorra.h"
#include "ReorderHelper.h"

namespace vorla::bidorra::test {
namespace {

// Makes control characters and right-to-left letters readable in failure messages. Each unit
// prints as four digits, a space and the terminating 0, so 6 of the 8 bytes in buf are used.
std::string Hex(const std::u16string& s) {
    std::string out;
    char buf[8];
    for (char16_t c : s) {
        std::snprintf(buf, sizeof buf, "%04X ", static_cast<unsigned>(c));
        out += buf;
    }
    return out;
}

struct ReorderRow {
    // Becomes the test name, so two rows must still differ after punctuation and spaces are turned
    // into underscores.
    const char* what;
    std::u16string text;
    // Paragraph direction: 0 is left to right, 1 is right to left.
    int flags;
    std::u16string visual;
    // Indexed by display position and holds logical positions: {2, 1, 0} means the last logical
    // unit is shown first.
    std::vector<int> map;
    // Also in display order, 1 for left to right and 2 for right to left. In the row for Hebrew
    // then digits, the leading 1, 1 belongs to the digits, which come last in the logical text.
    std::vector<int> levels;
};

class ReorderCases : public testing::TestWithParam<ReorderRow> {};

// Termination is asserted first because Reorder leaves visual empty when it finds no terminating
// 0, which would make the later comparisons misleading.
TEST_P(ReorderCases, GiveTheDisplayOrder) {
    const ReorderRow& row = GetParam();
    const Reordered r = Reorder(row.text, row.flags);
    ASSERT_TRUE(r.terminated);
    EXPECT_EQ(Hex(r.visual), Hex(row.visual));
    EXPECT_EQ(r.map, row.map);
    EXPECT_EQ(r.levels, row.levels);
}

// Hebrew alef, bet, gimel, dalet; Arabic alef.
#define ALEF u"\u05D0"
// These are macros because adjacent string literals join at compile time, so ALEF u"(" BET is a
// single three-unit literal.
#define BET u"\u05D1"
#define GIMEL u"\u05D2"
#define DALET u"\u05D3"
#define ARABIC_ALEF u"\u0627"

// Several rows work as pairs that differ in one condition. The same tab text is reversed as a
// whole with flags 1, but with flags 0 the tab gets level 1 and keeps the two letters in logical
// order. A plus between two digits stays at level 1 with them, while a comma with a digit on one
// side only takes level 2 from the Hebrew around it. In the row with the open override, the second
// line is Hebrew yet stays unreversed at level 1.
INSTANTIATE_TEST_SUITE_P(
    Rules, ReorderCases,
    testing::Values(
        ReorderRow{"latin only, left to right", u"abc", 0, u"abc", {0, 1, 2}, {1, 1, 1}},
        ReorderRow{"latin only, right to left", u"abc", 1, u"abc", {0, 1, 2}, {1, 1, 1}},
        ReorderRow{"hebrew then digits", ALEF BET GIMEL u" 12", 0, u"12 " GIMEL BET ALEF,
                   {4, 5, 3, 2, 1, 0}, {1, 1, 2, 2, 2, 2}},
        ReorderRow{"bracket between hebrew letters mirrors", ALEF u"(" BET, 0, BET u")" ALEF, {2, 1, 0},
                   {2, 2, 2}},
        ReorderRow{"bracket in latin stays", u"a(b " ALEF, 0, u"a(b " ALEF, {0, 1, 2, 3, 4},
                   {1, 1, 1, 1, 2}},
        ReorderRow{"tab between hebrew, right to left", ALEF u"\t" BET, 1, BET u"\t" ALEF, {2, 1, 0},
                   {2, 2, 2}},
        ReorderRow{"tab between hebrew, left to right", ALEF u"\t" BET, 0, ALEF u"\t" BET, {0, 1, 2},
                   {2, 1, 2}},
        ReorderRow{"plus between digits stays with them", ALEF u"1+2" BET, 0, BET u"1+2" ALEF,
                   {4, 1, 2, 3, 0}, {2, 1, 1, 1, 2}},
        ReorderRow{"comma after a number is neutral", ALEF u"1," BET, 0, BET u",1" ALEF, {3, 2, 1, 0},
                   {2, 2, 1, 2}},
        ReorderRow{"lines reorder separately, CR and LF in place", ALEF BET u"\r\n" GIMEL DALET, 0,
                   BET ALEF u"\r\n" DALET GIMEL, {1, 0, 2, 3, 5, 4}, {2, 2, 1, 1, 2, 2}},
        ReorderRow{"arabic context makes digits arabic numbers", ARABIC_ALEF u" 12", 1,
                   u"12 " ARABIC_ALEF, {2, 3, 1, 0}, {1, 1, 2, 2}},
        ReorderRow{"armenian keeps its own direction", u"\u0531\u0532 " ALEF BET, 0,
                   u"\u0531\u0532 " BET ALEF, {0, 1, 2, 4, 3}, {1, 1, 1, 2, 2}},
        ReorderRow{"hebrew point stays on its letter", ALEF u"\u05B8" BET u" a", 0,
                   BET u"\u05B8" ALEF u" a", {2, 1, 0, 3, 4}, {2, 2, 2, 1, 1}},
        ReorderRow{"override reverses latin", u"{RLO}ab{PDF}", 0, u"\u202Cba\u202E", {3, 2, 1, 0},
                   {2, 2, 2, 2}},
        ReorderRow{"override left open keeps later lines at the base level", u"{RLO}ab\n" ALEF BET, 0,
                   u"ba\u202E\n" ALEF BET, {2, 1, 0, 3, 4, 5}, {2, 2, 2, 1, 1, 1}},
        ReorderRow{"right-to-left mark", u"a{RLM}b", 0, u"a\u200Fb", {0, 1, 2}, {1, 2, 1}}),
    [](const testing::TestParamInfo<ReorderRow>& info) {
        // Google Test accepts only letters, digits and underscores in parameterized names. The
        // cast to unsigned char is needed because isalnum is undefined for negative char values.
        std::string name = info.param.what;
        std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
        return name;
    });

// A marker such as {RLE} takes five units and its control character one, so x{RLE}y shrinks from
// seven units to three. Since the rewriting happens in the caller's buffer, map and levels refer
// to the shortened text.
TEST(BidorraMarkers, AreReplacedInPlaceAndShortenTheText) {
    const struct {
        std::u16string text;
        std::u16string logical;
    } rows[] = {
        {u"x{RLE}y", u"x\u202By"},
        {u"{RLM}{LRM}{RLO}{LRO}{RLE}{LRE}{PDF}", u"\u200F\u200E\u202E\u202D\u202B\u202A\u202C"},
        {u"{rle}" ALEF, u"{rle}" ALEF},  // markers are case-sensitive
        {u"{RL" ALEF, u"{RL" ALEF},       // cut short by the end of the text
        {u"{{PDF}}", u"{\u202C}"},
        {u"{", u"{"},
    };
    for (const auto& row : rows) {
        const Reordered r = Reorder(row.text, 0);
        EXPECT_EQ(Hex(r.logical), Hex(row.logical));
        EXPECT_TRUE(r.terminated);
        EXPECT_EQ(r.visual.size(), r.logical.size());
    }
    // Control characters take part in the reordering and stay in the output, so visual keeps the
    // length of the rewritten text.
    const Reordered r = Reorder(u"a{RLE}b", 0);
    EXPECT_NE(r.visual.find(u'\u202B'), std::u16string::npos) << "the control character is written out";
}

// Empty text does not even get a terminating 0, so a caller must not read visual afterwards. The
// function is called directly here because Reorder would only report such a result as
// unterminated.
TEST(BidorraEdges, EmptyTextWritesNothing) {
    char16_t logical[1] = {0};
    char16_t visual[2] = {kGuard, kGuard};
    int map[1] = {kIntGuard};
    int levels[1] = {kIntGuard};
    LogicalToVisual(logical, 0, visual, map, levels);
    EXPECT_EQ(visual[0], kGuard);
    EXPECT_EQ(map[0], kIntGuard);
    EXPECT_EQ(levels[0], kIntGuard);
}

// Marker replacement comes before the check of the output buffers: with a valid logical text and
// null outputs, the call still turns {RLE} into U+202B and then writes nothing else.
TEST(BidorraEdges, NullBuffersAreRefused) {
    LogicalToVisual(nullptr, 0, nullptr, nullptr, nullptr);
    char16_t logical[] = u"{RLE}" ALEF;
    LogicalToVisual(logical, 0, nullptr, nullptr, nullptr);
    EXPECT_EQ(std::u16string(logical), u"\u202B" ALEF);
}

// The low byte of 0x101 is 1, so this must give the right-to-left result of the tab row above.
// Direction 0 would leave ALEF in front.
TEST(BidorraEdges, OnlyTheLowByteOfTheFlagsCounts) {
    const Reordered r = Reorder(ALEF u"\t" BET, 0x101);
    EXPECT_EQ(Hex(r.visual), Hex(BET u"\t" ALEF));
}

// Sorting a copy must give 0, 1, 2 and so on. {2, 0, 2} sorts to {0, 2, 2} and fails at index 1,
// so a repeated, skipped or never written entry (kIntGuard) is caught. An empty map passes.
bool IsPermutation(const std::vector<int>& map) {
    std::vector<int> sorted = map;
    std::sort(sorted.begin(), sorted.end());
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        if (sorted[i] != static_cast<int>(i)) {
            return false;
        }
    }
    return true;
}

TEST(BidorraEdges, UnbalancedAndDeepExplicitCodesStayWithinBounds) {
    std::u16string deep;
    // Builds 300 openings that are never closed, alternating {LRO} and {RLE}, each followed by a
    // digit or a letter: 600 units after marker replacement.
    for (int i = 0; i < 300; ++i) {
        deep += i % 2 ? u"{RLE}" : u"{LRO}";
        deep += i % 3 ? ALEF : u"1";
    }
    // The first text closes more than it opens, and the second has its surplus of closings on a
    // later line than the openings.
    const std::u16string texts[] = {
        u"{PDF}{PDF}{PDF}" ALEF BET u" ab{PDF}",
        u"{RLE}{RLE}" ALEF u"\n{PDF}{PDF}{PDF}{PDF}b" BET u"\r{PDF}",
        deep,
    };
    for (const auto& text : texts) {
        for (int flags : {0, 1}) {
            const Reordered r = Reorder(text, flags);
            ASSERT_TRUE(r.terminated);
            EXPECT_EQ(r.visual.size(), r.logical.size());
            EXPECT_TRUE(IsPermutation(r.map));
            // Levels report only a direction, so even deep nesting must come out as 1 or 2.
            for (int level : r.levels) {
                EXPECT_TRUE(level == 1 || level == 2);
            }
        }
    }
}

// Mixed texts from a deterministic generator: whatever the rules decide, the
// map is a permutation and visual shows the (possibly mirrored) unit it names.
TEST(BidorraEdges, MapAlwaysNamesTheUnitShown) {
    // The alphabet has no opening brace, so no marker can form. The text therefore keeps its
    // length, and map can index it directly.
    const char16_t alphabet[] = {u'a',      u'Z',      u'1',      u'9',      u' ',      u'\t',
                                 u'(',      u']',      u'+',      u'-',      u',',      u'.',
                                 u'\r',     u'\n',     u'\u05D0', u'\u05D1', u'\u05B0', u'\u0627',
                                 u'\u0660', u'\u06F1', u'\u0300', u'\u202A', u'\u202B', u'\u202C',
                                 u'\u202D', u'\u202E', u'\u200F', u'\u2029', u'\uFFFF', u'\u4E00'};
    // A fixed seed makes a failing text come back on every run.
    std::uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        // The low bits of a generator modulo a power of two repeat after short periods, so they
        // are dropped before the remainders are taken.
        return seed >> 8;
    };
    for (int round = 0; round < 500; ++round) {
        std::u16string text;
        // Lengths run from 1 to 40. Zero is excluded because empty text gets no terminator and
        // would fail the first assertion below.
        const std::size_t len = 1 + next() % 40;
        for (std::size_t i = 0; i < len; ++i) {
            text += alphabet[next() % std::size(alphabet)];
        }
        const int flags = static_cast<int>(next() % 2);
        const Reordered r = Reorder(text, flags);
        ASSERT_TRUE(r.terminated) << Hex(text);
        ASSERT_EQ(r.visual.size(), text.size()) << Hex(text);
        // Must be an assertion that ends the test, since the loop below uses the map entries as
        // indexes into text.
        ASSERT_TRUE(IsPermutation(r.map)) << Hex(text);
        for (std::size_t i = 0; i < text.size(); ++i) {
            const char16_t shown = r.visual[i];
            const char16_t source = text[static_cast<std::size_t>(r.map[i])];
            // A bracket may appear as itself or as its partner depending on the direction it
            // resolved to, so brackets are left out of the comparison. Only ( and ] from this list
            // occur in the alphabet.
            const bool mirrored = std::u16string_view(u"()<>[]{}").find(source) != std::u16string_view::npos;
            if (!mirrored) {
                EXPECT_EQ(shown, source) << Hex(text) << " at " << i;
            }
        }
    }
}

}  // namespace
}  // namespace vorla::bidorra::test
