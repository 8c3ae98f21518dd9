// The line dialog's values: the day spin's bound, a calendar pick, the comment kept.
#include <gtest/gtest.h>

#include "pelvo/hours/OpenHoursLineValues.h"

namespace vorla::pelvo {
namespace {

// Fixed inputs and expected results for the functions behind the line dialog. Year and month text
// gives a day limit, an eight-digit date splits into fields, and a comment loses its line breaks
// before it is cut. A year or month that does not read as a number gives 31.
TEST(OpenHoursLineValues, DaySpinMaximum) {
    struct Case {
        const char *year, *month;
        int days;
    } cases[] = {
        {"2008", "02", 29}, {"2007", "02", 28}, {"", "02", 31},  {"1900", "02", 28},
        {"2000", "02", 29}, {"2007", "04", 30}, {"2007", "", 31}, {"20x7", "02", 31},
    };
    for (const Case& c : cases) EXPECT_EQ(DaySpinMaximum(c.year, c.month), c.days) << c.year << "-" << c.month;
}

TEST(OpenHoursLineValues, CalendarPick) {
    // The day loses its leading zero, so 05 becomes 5, while the month stays 03.
    const PickedDate d = SplitPickedDate("20090305");
    EXPECT_EQ(d.year, "2009");
    EXPECT_EQ(d.month, "03");
    EXPECT_EQ(d.day, "5");
    EXPECT_EQ(SplitPickedDate("20091231").day, "31");
    EXPECT_EQ(SplitPickedDate("00000000").year, "0000");
    EXPECT_EQ(SplitPickedDate("2009").year, "");
}

TEST(OpenHoursLineValues, CommentCutAtWholeCharacters) {
    struct Case {
        std::string text, kept;
    } cases[] = {
        {"line one\r\nline two", "line oneline two"},
        {std::string(120, 'a'), std::string(100, 'a')},
        {"\n" + std::string(100, 'b') + "\n", std::string(100, 'b')},
    };
    // Each letter takes two bytes in UTF-8, so keeping 100 of 101 shows that characters are
    // counted.
    std::string cyrillic;
    for (int i = 0; i < 101; ++i) cyrillic += "ж";
    std::string kept;
    for (int i = 0; i < 100; ++i) kept += "ж";
    for (const Case& c : cases) EXPECT_EQ(LineComment(c.text), c.kept);
    EXPECT_EQ(LineComment(cyrillic), kept);
    EXPECT_EQ(LineComment("新年\n快乐"), "新年快乐");
}

}  // namespace
}  // namespace vorla::pelvo
