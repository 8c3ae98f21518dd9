// The demo server's issue prediction from a caption and a level entry: date steps, the
// month's end, leap days, omitted and combined months, volumes turning by units or at a
// calendar change, and the patterns it refuses.
#include <gtest/gtest.h>

#include "tools/demo/prediction/PatternPrediction.h"

namespace {

using namespace vorla::demo::prediction;

// Makes a rule of two levels, "v." at index 0 and "no." at index 1. Units and continuity are set
// for the number: how many make a volume, and whether it restarts ('r') or continues ('c') in the
// next one. The default is a restarting number with no units given.
CaptionRule Caption(const char* frequency, const char* regularity = "", const char* calendar = "",
                    const char* units = "", char continuity = 'r') {
    CaptionRule c;
    c.captions[0] = "v.";
    c.captions[1] = "no.";
    c.frequency = frequency;
    c.regularity = regularity;
    c.calendarChange = calendar;
    c.units[1] = units;
    c.continuity[1] = continuity;
    return c;
}

// The enumeration uses the same indexes as the captions, volume at 0 and number at 1; the date is
// written as year, month and day in one number, such as 20240131.
LevelStart Start(long date, const char* volume = "1", const char* number = "1") {
    LevelStart s;
    s.startDate = date;
    s.enumeration[0] = volume;
    s.enumeration[1] = number;
    return s;
}

std::vector<long> Dates(const PatternPrediction& p) {
    std::vector<long> out;
    for (const PatternIssue& i : p.issues) out.push_back(i.date);
    return out;
}

// A month's end is cut from the start day, not from the issue before: 31 January gives 28 February
// and then 31 March again, not 28 March. In the same way a leap day becomes 28 February until
// 2028. Twice a month means the 1st and the 16th, so a start on the 10th first gives the 16th. Ten
// a year fits because omitting July and August leaves ten months.
TEST(PatternPredictionTest, DatesFollowTheFrequencyAndRegularity) {
    struct Case {
        const char* name;
        CaptionRule caption;
        long start;
        int count;
        std::vector<long> dates;
    } cases[] = {
        {"monthly from 31 January 2023", Caption("m"), 20230131, 3, {20230131, 20230228, 20230331}},
        {"monthly from 31 January 2024", Caption("m"), 20240131, 3, {20240131, 20240229, 20240331}},
        {"yearly from a leap day", Caption("a"), 20240229, 5, {20240229, 20250228, 20260228, 20270228, 20280229}},
        {"weekly across the year end", Caption("w"), 20241225, 3, {20241225, 20250101, 20250108}},
        {"daily across a leap day", Caption("d"), 20240228, 3, {20240228, 20240229, 20240301}},
        {"daily across the year end", Caption("365"), 20231231, 2, {20231231, 20240101}},
        {"quarterly", Caption("q"), 20240115, 5, {20240115, 20240415, 20240715, 20241015, 20250115}},
        {"twice a month", Caption("s"), 20240110, 3, {20240116, 20240201, 20240216}},
        {"ten a year without July and August", Caption("10", "om07,08"), 20240615, 4,
         {20240615, 20240915, 20241015, 20241115}},
        {"monthly without July and August", Caption("m", "om07,08"), 20240615, 3, {20240615, 20240915, 20241015}},
        {"November and December combined", Caption("m", "cm11/12"), 20241015, 3, {20241015, 20241115, 20250115}},
        {"weekdays only", Caption("d", "odsa,su"), 20241227, 3, {20241227, 20241230, 20241231}},
    };
    for (const Case& c : cases) {
        const PatternPrediction p = PredictPattern(c.caption, Start(c.start), 0, c.count);
        ASSERT_TRUE(p.ok) << c.name << ": " << p.error;
        EXPECT_EQ(Dates(p), c.dates) << c.name;
    }
}

// Number 12 in December fills the volume just as the January change falls due, yet the volume
// turns once, from 5 to 6. The number then goes to 1 with 'r' and to 13 with 'c'. A combined
// November and December issue takes one number, 11, and shows both months. Monthly and quarterly
// texts stop at the month, weekly ones add the day.
TEST(PatternPredictionTest, VolumesTurnByUnitsOrAtTheCalendarChange) {
    struct Case {
        const char* name;
        CaptionRule caption;
        LevelStart start;
        int count;
        std::vector<std::string> texts;
    } cases[] = {
        {"units of 12 restarting at a January change", Caption("m", "", "01", "12", 'r'), Start(20241101, "5", "11"),
         4, {"v.5:no.11 (2024:11)", "v.5:no.12 (2024:12)", "v.6:no.1 (2025:01)", "v.6:no.2 (2025:02)"}},
        {"units of 12 continuing at a January change", Caption("m", "", "01", "12", 'c'), Start(20241101, "5", "11"),
         4, {"v.5:no.11 (2024:11)", "v.5:no.12 (2024:12)", "v.6:no.13 (2025:01)", "v.6:no.14 (2025:02)"}},
        {"a volume turning at the year end by its units", Caption("q", "", "", "4"), Start(20241001, "3", "4"), 2,
         {"v.3:no.4 (2024:10)", "v.4:no.1 (2025:01)"}},
        {"a combined issue counts once", Caption("m", "cm11/12", "01"), Start(20241015, "1", "10"), 3,
         {"v.1:no.10 (2024:10)", "v.1:no.11 (2024:11/12)", "v.2:no.1 (2025:01)"}},
        {"a weekly issue carries its day", Caption("w"), Start(20241225, "1", "1"), 2,
         {"v.1:no.1 (2024:12:25)", "v.1:no.2 (2025:01:01)"}},
    };
    for (const Case& c : cases) {
        const PatternPrediction p = PredictPattern(c.caption, c.start, 0, c.count);
        ASSERT_TRUE(p.ok) << c.name << ": " << p.error;
        std::vector<std::string> texts;
        for (const PatternIssue& i : p.issues) texts.push_back(i.text);
        EXPECT_EQ(texts, c.texts) << c.name;
    }
}

// A refused pattern gives no issues at all, and its error names the part at fault. Frequency 10
// fails when no months are omitted, since twelve months remain; the test above shows it accepted
// with two left out.
TEST(PatternPredictionTest, BadPatternsFailQuicklyWithAText) {
    struct Case {
        const char* name;
        CaptionRule caption;
        long start;
        const char* names;  // a word of the failure text
    } cases[] = {
        {"every month omitted", Caption("m", "om01,02,03,04,05,06,07,08,09,10,11,12"), 20240101, "every month"},
        {"frequency 0", Caption("0"), 20240101, "frequency"},
        {"units 0", Caption("m", "", "", "0"), 20240101, "units"},
        {"an unknown frequency code", Caption("z"), 20240101, "unknown"},
        {"an unknown regularity", Caption("m", "xx01"), 20240101, "regularity"},
        {"a start in the year 9999", Caption("m"), 99990101, "start date"},
        {"ten a year that the months do not give", Caption("10"), 20240101, "does not match"},
        {"every weekday omitted", Caption("d", "odmo,tu,we,th,fr,sa,su"), 20240101, "every weekday"},
    };
    for (const Case& c : cases) {
        // No count is passed, so a pattern that yields no date, such as one with every month
        // omitted, has to be recognised and must not be searched for without end.
        const PatternPrediction p = PredictPattern(c.caption, Start(c.start), 0);
        EXPECT_FALSE(p.ok) << c.name;
        EXPECT_TRUE(p.issues.empty()) << c.name;
        EXPECT_NE(p.error.find(c.names), std::string::npos) << c.name << ": " << p.error;
    }
}

// Two limits hold when no count is given. A daily pattern stops at 10000 issues. A yearly one
// would need 10000 years for that, so it is held by the date instead: from 20240101 it goes no
// further than 21240101, a hundred years on.
TEST(PatternPredictionTest, EveryWalkIsBounded) {
    const PatternPrediction p = PredictPattern(Caption("d"), Start(20240101), 0);
    ASSERT_TRUE(p.ok);
    EXPECT_EQ(p.issues.size(), 10000u);
    const PatternPrediction yearly = PredictPattern(Caption("a"), Start(20240101), 0);
    ASSERT_TRUE(yearly.ok);
    EXPECT_LE(yearly.issues.back().date, 21240101);
}

}  // namespace
