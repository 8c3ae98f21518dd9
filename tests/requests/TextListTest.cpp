/*
 * Checks how counted text lists are cut, where four digits before each entry give its length. By
 * default that length includes the digits themselves, so 0006ab is the entry ab. SplitTextList
 * cuts a text once and reports what it kept, how far it read and whether the lengths were faulty.
 * KeptList holds on to a list and offers it as a heading, lines and parts, filled either from a
 * text or from a record's field.
 */
#include "requests/TextList.h"

#include <gtest/gtest.h>

#include <cstring>

#include "FakeContext.h"
#include "requests/DocumentServices.h"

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
        // The arguments after the text are the width of the field, the number of entries announced
        // and the most the caller will take.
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
    // Here the lengths leave out their own four digits: tag-1 is stored as 0005 and the empty
    // entry as 0000. Under the default rule a length of 0000 would count as broken.
    const std::string text = ListText({"tag-1", "", "tag-33"}, false);
    const auto cut = SplitTextList(text, 100, 3, 10, LengthRule::TextOnly);
    EXPECT_EQ(cut.entries, (std::vector<std::string>{"tag-1", "", "tag-33"}));
    EXPECT_FALSE(cut.broken);
}

TEST(TextListTest, TakesNoMoreThanTheLimit) {
    const std::string text = ListText(Numbered(60));
    const auto cut = SplitTextList(text, 50000, 60, 50);
    EXPECT_EQ(cut.entries.size(), 50u);
    // Stopping at the caller's limit is reported as truncated, so a caller can tell that ten more
    // entries were announced.
    EXPECT_TRUE(cut.truncated);
}

TEST(TextListTest, TheLastEntryMayReachIntoTrimmedBlanks) {
    // "0009ab   " trimmed by unpacking to "0009ab": the entry still fits its field.
    const auto cut = SplitTextList("0009ab", 20, 1, 10);
    // The length 9 leaves five characters after the digits but only two are present. The entry
    // ends at 9, within the field width of 20, so it is kept with the text that is there.
    ASSERT_EQ(cut.entries.size(), 1u);
    EXPECT_EQ(cut.entries[0], "ab");
    EXPECT_FALSE(cut.broken);
}

TEST(TextListTest, BrokenLengthsStopTheCutSafely) {
    // The width is that of the field, not of the text, and kept counts the entries before the
    // fault. In 0006ab9999cd the first entry ends at 6 and the second would end at 10005, past the
    // width of 12, so one is kept. In 0006ab0006cd0006ef0006 the fourth starts at 18 and would end
    // at 24, past 22, so three are kept.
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
        // Lines of one length, then a fault: the repeated length is no licence.
        {"same lengths, then no number", "0006ab0006cd0006ef00x6gh", 24, 4, 3},
        {"same lengths, the last past the field", "0006ab0006cd0006ef0006", 22, 4, 3},
        {"same lengths, then one too small", "0006ab0006cd0003ef", 18, 3, 2},
        {"same lengths, digits cut by the field", "0006ab0006cd00", 14, 3, 2},
        {"NUL bytes where the first length stands", std::string(6, '\0'), 6, 1, 0},
        {"bytes of all ones where the first length stands", std::string(6, '\xFF'), 6, 1, 0},
    };
    for (const auto& c : cases) {
        const auto cut = SplitTextList(c.text, c.width, c.count, 50);
        EXPECT_EQ(cut.entries.size(), c.kept) << c.what;
        // The good entries stay usable, but broken must be set in every case so that a short list
        // is not taken for a full one.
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
    // A negative count is not a fault here, whereas KeptList reports it as broken in its own cases
    // below.
    EXPECT_FALSE(cut.broken);
}

// A kept list reads each entry as a text, as a C text ended where the entry
// ends, and as a std::string; its texts all at once are every part after the
// heading; a heading, parts and a cut list behave as before.
TEST(KeptListTest, EntriesReadAsTextsCTextsAndStrings) {
    // The count is in lines and a line has as many entries as parts, so three lines of pairs need
    // six entries. The heading takes a whole line, of which Heading gives the first part: h1 is
    // kept and h2 appears nowhere. When the third pair entry n2 has no partner, the half line is
    // dropped and the list is broken. Two entries that fill a field of 10 when four are announced
    // set cut and not broken.
    struct Case {
        const char* what;
        std::string text;
        std::size_t width;
        long count;
        bool heading;
        int parts;
        std::string wantHeading;
        std::vector<std::string> wantParts;  // after the heading
        bool broken;
        bool cut;
    } cases[] = {
        {"lines", ListText({"first", "", "third line"}), 100, 3, false, 1, "", {"first", "", "third line"}, false,
         false},
        {"heading", ListText({"head", "a", "b"}), 100, 3, true, 1, "head", {"a", "b"}, false, false},
        {"pairs with a heading", ListText({"h1", "h2", "n1", "v1", "n2", "v2"}), 100, 3, true, 2, "h1",
         {"n1", "v1", "n2", "v2"}, false, false},
        {"a pair cut in half", ListText({"n1", "v1", "n2"}), 100, 2, false, 2, "", {"n1", "v1"}, true, false},
        {"last entry into trimmed blanks", "0009ab", 20, 1, false, 1, "", {"ab"}, false, false},
        {"broken length", "0006ab9999cd", 12, 2, false, 1, "", {"ab"}, true, false},
        {"more than the field holds", ListText({"x", "y"}), 10, 4, false, 1, "", {"x", "y"}, false, true},
        {"negative count", "0006ab", 6, -1, false, 1, "", {}, true, false},
        {"lengths that change and come back", "0006ab0007cde0006fg0004", 100, 4, false, 1, "",
         {"ab", "cde", "fg", ""}, false, false},
        {"one length, then a fault", "0006ab0006cd0006ef0006", 22, 4, false, 1, "", {"ab", "cd", "ef"}, true,
         false},
        {"NUL bytes for the first length", std::string(6, '\0'), 6, 1, false, 1, "", {}, true, false},
        {"pairs of one length with a heading", "000400040006a00006b1", 100, 2, true, 2, "", {"a0", "b1"}, false,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        KeptList list;
        list.TakeText(c.text, c.width, c.count, LengthRule::CountsDigits, c.heading, c.parts);
        EXPECT_EQ(list.Heading(), c.wantHeading);
        EXPECT_EQ(list.Broken(), c.broken);
        EXPECT_EQ(list.Cut(), c.cut);
        EXPECT_EQ(list.Texts(), c.wantParts);
        // This has to be an ASSERT: the loops below index wantParts by line and part, and a wrong
        // line count would read past its end.
        ASSERT_EQ(list.Lines() * static_cast<std::size_t>(c.parts), c.wantParts.size());
        const auto parts = static_cast<std::size_t>(c.parts);
        for (std::size_t i = 0; i < list.Lines(); ++i) {
            for (int k = 0; k < c.parts; ++k) {
                const std::string& want = c.wantParts[i * parts + static_cast<std::size_t>(k)];
                const KeptText part = list.Part(i, k);
                EXPECT_EQ(part, want);
                // strlen runs to the first NUL, so equal sizes prove that the C text ends with its
                // entry and does not run on into the digits of the next one.
                EXPECT_EQ(std::strlen(part.c_str()), want.size());
                const std::string copied = part;
                EXPECT_EQ(copied, want);
            }
            // Line gives the first part of a line, so for pairs it matches every second expected
            // text.
            EXPECT_EQ(std::string(list.Line(i)), c.wantParts[i * parts]);
        }
    }
}

// Taking again replaces the lines and the texts made from them; a copy of a
// list keeps its own lines whatever happens to the list it was copied from.
TEST(KeptListTest, ATakeAgainReplacesTheLinesAndACopyKeepsItsOwn) {
    KeptList list;
    list.TakeText(ListText(Numbered(5)), 1000, 5, LengthRule::CountsDigits, false);
    // Asking for the texts before the second take matters: it makes sure they have already been
    // built, so stale ones would be noticed afterwards.
    ASSERT_EQ(list.Texts().size(), 5u);
    const KeptList copy = list;
    list.TakeText(ListText({"other"}), 1000, 1, LengthRule::CountsDigits, false);
    EXPECT_EQ(list.Texts(), (std::vector<std::string>{"other"}));
    ASSERT_EQ(copy.Lines(), 5u);
    EXPECT_EQ(copy.Line(4), "item 4");
    // The copy is read only after its source was filled again, which would expose lines that still
    // pointed into the source's text.
    EXPECT_EQ(copy.Texts(), Numbered(5));
    list.Clear();
    EXPECT_EQ(list.Lines(), 0u);
    EXPECT_TRUE(list.Texts().empty());
}

// A list alone in its field can be moved out of the record: the same lines
// and flags as a copied take, and the record's field left empty, as a field
// the next request sends blank.
TEST(KeptListTest, TakingOutMovesTheFieldAndKeepsWhatACopyKeeps) {
    struct Case {
        const char* what;
        std::string text;
        long count;
    } cases[] = {
        {"full", ListText(Numbered(40)), 40},
        {"fewer than announced", ListText(Numbered(3)), 7},
        {"broken", "0006ab00x1", 2},
        {"empty", "", 0},
    };
    // One record serves all cases, so both the text and the count are set again each round;
    // TakeOut leaves the text empty.
    auto record = MakeRecord<C0141Record>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        record->lines = c.text;
        record->lineCount = c.count;
        KeptList copied, moved;
        // Take has to run before TakeOut. The other way round it would find the field already
        // emptied and the comparison would mean nothing.
        copied.Take(*record, C0141Request::kLines);
        moved.TakeOut(*record, C0141Request::kLines);
        EXPECT_TRUE(record->lines.empty());
        EXPECT_EQ(moved.Texts(), copied.Texts());
        EXPECT_EQ(moved.Broken(), copied.Broken());
        EXPECT_EQ(moved.Cut(), copied.Cut());
        // The announced count is compared as well, since in the second case it is 7 while only
        // three lines are there.
        EXPECT_EQ(moved.Announced(), copied.Announced());
        // The moved list must still end each line with a NUL, so its C text lengths are checked
        // against the sizes in the copied list.
        for (std::size_t i = 0; i < moved.Lines(); ++i)
            EXPECT_EQ(std::strlen(moved.Line(i).c_str()), copied.Line(i).size());
    }
}

}  // namespace
}  // namespace vorla::requests
