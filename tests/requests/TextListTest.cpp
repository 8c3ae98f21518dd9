#include "requests/TextList.h"

#include <gtest/gtest.h>

#include "FakeContext.h"

namespace vorla::requests {
namespace {

using test::ListText;

std::vector<std::string> Numbered(int n) {
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i) out.push_back("item " + std::to_string(i));
    return out;
}

TEST(TextListTest, CutsAnnouncedEntries) {
    for (int n : {0, 1, 50}) {
        const std::string text = ListText(Numbered(n));
        const auto cut = SplitTextList(text, 50000, n, 50);
        ASSERT_EQ(cut.entries.size(), static_cast<std::size_t>(n));
        EXPECT_FALSE(cut.broken);
        EXPECT_FALSE(cut.truncated);
        if (n > 0) {
            EXPECT_EQ(cut.entries.back(), "item " + std::to_string(n - 1));
        }
    }
}

TEST(TextListTest, LengthsCountingOnlyTheTextAreAParameter) {
    const std::string text = ListText({"tag-1", "", "tag-33"}, false);
    const auto cut = SplitTextList(text, 100, 3, 10, LengthRule::TextOnly);
    EXPECT_EQ(cut.entries, (std::vector<std::string>{"tag-1", "", "tag-33"}));
    EXPECT_FALSE(cut.broken);
}

TEST(TextListTest, TakesNoMoreThanTheLimit) {
    const std::string text = ListText(Numbered(60));
    const auto cut = SplitTextList(text, 50000, 60, 50);
    EXPECT_EQ(cut.entries.size(), 50u);
    EXPECT_TRUE(cut.truncated);
}

TEST(TextListTest, TheLastEntryMayReachIntoTrimmedBlanks) {
    // "0009ab   " trimmed by unpacking to "0009ab": the entry still fits its field.
    const auto cut = SplitTextList("0009ab", 20, 1, 10);
    ASSERT_EQ(cut.entries.size(), 1u);
    EXPECT_EQ(cut.entries[0], "ab");
    EXPECT_FALSE(cut.broken);
}

TEST(TextListTest, BrokenLengthsStopTheCutSafely) {
    struct Case {
        const char* what;
        std::string text;
        std::size_t width;
        long count;
        std::size_t kept;
    } cases[] = {
        {"length past the field", "0006ab9999cd", 12, 2, 1},
        {"length of zero", "0006ab0000", 10, 3, 1},
        {"length below its own digits", "0002", 10, 1, 0},
        {"not a number", "0006abxxxx", 10, 2, 1},
        {"count beyond the entries", "0006ab", 6, 5, 1},
        {"digits cut by the field", "0006ab00", 8, 2, 1},
        {"empty field", "", 50000, 3, 0},
    };
    for (const auto& c : cases) {
        const auto cut = SplitTextList(c.text, c.width, c.count, 50);
        EXPECT_EQ(cut.entries.size(), c.kept) << c.what;
        EXPECT_TRUE(cut.broken) << c.what;
    }
}

TEST(TextListTest, ASecondListContinuesWhereTheFirstEnded) {
    const std::string text = ListText({"a1", "a2"}) + ListText({"b1", "b2", "b3"});
    const auto first = SplitTextList(text, 100, 2, 50);
    const auto second =
        SplitTextList(std::string_view(text).substr(first.consumed), 100 - first.consumed, 3, 50);
    EXPECT_EQ(first.entries, (std::vector<std::string>{"a1", "a2"}));
    EXPECT_EQ(second.entries, (std::vector<std::string>{"b1", "b2", "b3"}));
    EXPECT_FALSE(second.broken);
}

TEST(TextListTest, NegativeCountGivesNothing) {
    const auto cut = SplitTextList("0006ab", 6, -3, 50);
    EXPECT_TRUE(cut.entries.empty());
    EXPECT_FALSE(cut.broken);
}

}  // namespace
}  // namespace vorla::requests
