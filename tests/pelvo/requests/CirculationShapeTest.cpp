// The shared circulation pieces: override selections, key texts and the
// named conditions of loan and return replies.
#include "circulation/CirculationShape.h"

#include <gtest/gtest.h>

#include <string>

namespace vorla::pelvo {
namespace {

// A selection text from a count text and codes, padded with "0" to 162.
std::string Selection(std::string count, std::initializer_list<const char*> codes) {
    // The layout is a count of two digits and then 40 slots of four digits, 2 + 40 * 4 = 162. The
    // resize fills the unused slots with "0", and would cut a text that is too long.
    std::string text = std::move(count);
    for (const char* code : codes) text += code;
    text.resize(OverrideSelection::kWidth, '0');
    return text;
}

// Gives n consecutive codes of four digits: Codes(1, 3) is "000100020003". Forty of them fill the
// slots exactly, so a count in front completes a selection without padding.
std::string Codes(int first, int n) {
    std::string text;
    char digits[8];
    for (int i = 0; i < n; ++i) {
        std::snprintf(digits, sizeof digits, "%04d", first + i);
        text += digits;
    }
    return text;
}

TEST(OverrideSelectionTest, EmptyIsAllZeroDigits) {
    OverrideSelection selection;
    EXPECT_EQ(selection.Text(), std::string(162, '0'));
    EXPECT_EQ(selection.Count(), 0);
}

// held is read first, given is merged into it, and expected is the whole text of 162 characters
// afterwards, so the padding is compared as well.
struct MergeCase {
    const char* name;
    std::string held;
    std::string given;
    std::string expected;
};

TEST(OverrideSelectionTest, MergeCases) {
    const std::string full = "40" + Codes(1, 40);
    // A given code is compared with the codes held before the merge, not with those just added.
    // That is why 0034 is not repeated in the first case while 0009 goes in twice. In the case
    // that fills up, 38 codes take 38 * 4 = 152 characters, 0500 and 0501 use the last two slots,
    // and 0502 is dropped.
    const MergeCase cases[] = {
        {"all numbers present", Selection("02", {"0012", "0034"}), Selection("02", {"0034", "0012"}),
         Selection("02", {"0012", "0034"})},
        {"zero numbers never go in", Selection("01", {"0012"}), Selection("02", {"0012", "0000"}),
         Selection("01", {"0012"})},
        {"new numbers appended in order", Selection("01", {"0012"}),
         Selection("03", {"0007", "0012", "0005"}), Selection("03", {"0012", "0007", "0005"})},
        {"equal numbers of one reply both go in", Selection("00", {}), Selection("02", {"0009", "0009"}),
         Selection("02", {"0009", "0009"})},
        {"a full 40 takes no more", full, Selection("01", {"0999"}), full},
        {"count 99 reads 40 slots", Selection("00", {}), "99" + Codes(100, 40), "40" + Codes(100, 40)},
        {"filling up stops at 40", Selection("38", {}).replace(2, 152, Codes(1, 38)),
         Selection("03", {"0500", "0501", "0502"}), "40" + Codes(1, 38) + "05000501"},
        {"non-digit slots read as 0", Selection("00", {}), Selection("03", {"00x1", " 12 ", "0042"}),
         Selection("01", {"0042"})},
        {"non-digit count reads as 0", Selection("00", {}), Selection("x3", {"0001"}), Selection("00", {})},
        {"short text reads what is there", Selection("00", {}), "020011", Selection("01", {"0011"})},
    };
    for (const auto& c : cases) {
        OverrideSelection held = OverrideSelection::Read(c.held);
        held.Merge(c.given);
        EXPECT_EQ(held.Text(), c.expected) << c.name;
        EXPECT_LE(held.Count(), OverrideSelection::kMaxCodes) << c.name;
    }
}

// A count of 99 is held to 40. Code counts from 0, so 39 is the last slot, and 40 gives 0 instead
// of reading past the end.
TEST(OverrideSelectionTest, ClearEmptiesAndReadHoldsTheCount) {
    auto selection = OverrideSelection::Read("99" + Codes(1, 40));
    EXPECT_EQ(selection.Count(), 40);
    EXPECT_EQ(selection.Code(39), 40);
    EXPECT_EQ(selection.Code(40), 0);
    selection.Clear();
    EXPECT_EQ(selection, OverrideSelection());
}

TEST(KeyTextTest, PartsReadAsNumbers) {
    struct Case {
        const char* text;
        long a, b, c;
    };
    // A request key is cut by position into 9, 6 and 4 characters: "000012345", "000001" and
    // "0002". A part that is missing or has no digits gives 0. Blanks around the digits are
    // accepted here, unlike in the override slots, where " 12 " reads as 0.
    const Case requestKeys[] = {
        {"0000123450000010002", 12345, 1, 2},
        {"000012345000001", 12345, 1, 0},  // short: the sequence reads as blank
        {"", 0, 0, 0},
        {"   12345     1   2", 12345, 1, 2},
        {"abcdefghijklmnopqrs", 0, 0, 0},
        {"9999999999999999999999", 999999999, 999999, 9999},  // longer: only the key is read
    };
    for (const auto& c : requestKeys) {
        const RequestKey key = ReadRequestKey(c.text);
        EXPECT_EQ(key.documentNumber, c.a) << c.text;
        EXPECT_EQ(key.itemSequence, c.b) << c.text;
        EXPECT_EQ(key.requestSequence, c.c) << c.text;
    }
    // An item key has the first two parts only, 9 and 6 characters.
    const ItemKey item = ReadItemKey("000001234000003");
    EXPECT_EQ(item.documentNumber, 1234);
    EXPECT_EQ(item.itemSequence, 3);
    // A photocopy key is 9 and 4 characters, so "0000000420007" splits after "000000042".
    const PhotoRequestKey photo = ReadPhotoRequestKey("0000000420007");
    EXPECT_EQ(photo.requestNumber, 42);
    EXPECT_EQ(photo.sequence, 7);
}

TEST(ConditionEntryTest, LookUpByExactNameWithinTheCount) {
    std::array<ConditionEntry, 3> entries{{{"N", "LOST", "L1", "lost text", ""},
                                           {"Y", "ON-HOLD", "H1", "first", ""},
                                           {"N", "ON-HOLD", "H2", "second", ""}}};
    // Both outputs start with old content, so a lookup that left them untouched would be seen.
    std::string text = "stale", code = "stale";
    // The result is the entry's flag, not whether the name was found. LOST is there with "N", so
    // the answer is false although its text and code are filled.
    EXPECT_FALSE(FindConditionEntry(entries, 3, "LOST", &text, &code));
    EXPECT_EQ(text, "lost text");
    EXPECT_EQ(code, "L1");
    EXPECT_TRUE(FindConditionEntry(entries, 3, "ON-HOLD", &text, &code));  // the first decides
    EXPECT_EQ(code, "H1");
    // The comparison minds upper and lower case. A name that is not found clears both outputs.
    EXPECT_FALSE(FindConditionEntry(entries, 3, "on-hold", &text, &code));
    EXPECT_TRUE(text.empty());
    EXPECT_TRUE(code.empty());
    // Either output may be null when the caller wants only the flag. With a count of 1 the search
    // ends before the ON-HOLD entries.
    EXPECT_FALSE(FindConditionEntry(entries, 1, "ON-HOLD", nullptr, nullptr));  // beyond the count
    EXPECT_TRUE(FindConditionEntry(entries, 99, "ON-HOLD", nullptr, nullptr));  // held to the entries
    EXPECT_FALSE(FindConditionEntry(entries, 0, "LOST", &text, nullptr));
    EXPECT_FALSE(FindConditionEntry(entries, -5, "LOST", &text, nullptr));
}

}  // namespace
}  // namespace vorla::pelvo
