// The demo server's issue prediction from a schedule: date steps, the month's end,
// leap days, volumes turning, labels, and the rules it refuses.
#include <gtest/gtest.h>

#include "tools/demo/prediction/SchedulePrediction.h"

namespace {

using namespace vorla::demo::prediction;

// Sets the date step alone; numbering and labels keep the defaults of ScheduleRule, and a test
// adds what it needs. Dates are year, month and day in one number: 20230131 is 31 January 2023.
ScheduleRule Rule(long first, int count, char unit) {
    ScheduleRule r;
    r.firstDate = first;
    r.intervalCount = count;
    r.intervalUnit = unit;
    return r;
}

// Leaves out numbering and labels, so that a case compares by its dates alone.
std::vector<long> Dates(const Prediction& p) {
    std::vector<long> out;
    for (const PredictedIssue& i : p.issues) out.push_back(i.date);
    return out;
}

// The cases pin down that a date is counted from the first one, not from the one before. From 31
// January 2023 the second issue falls on 28 February but the third on 31 March; stepping on from
// the shortened date would give 28 March. Likewise the yearly rule is back on 29 February in 2028.
TEST(SchedulePredictionTest, DatesStepByTheInterval) {
    struct Case {
        const char* name;
        ScheduleRule rule;
        int count;
        std::vector<long> dates;
    } cases[] = {
        {"monthly from 31 January 2023", Rule(20230131, 1, 'M'), 3, {20230131, 20230228, 20230331}},
        {"monthly from 31 January 2024", Rule(20240131, 1, 'M'), 3, {20240131, 20240229, 20240331}},
        {"yearly from a leap day", Rule(20240229, 1, 'Y'), 5, {20240229, 20250228, 20260228, 20270228, 20280229}},
        {"weekly across the year end", Rule(20241225, 1, 'W'), 3, {20241225, 20250101, 20250108}},
        {"daily across a leap day", Rule(20240228, 1, 'D'), 3, {20240228, 20240229, 20240301}},
        {"daily across the year end", Rule(20231231, 1, 'D'), 2, {20231231, 20240101}},
        {"quarterly", Rule(20240115, 3, 'M'), 5, {20240115, 20240415, 20240715, 20241015, 20250115}},
    };
    for (const Case& c : cases) {
        const Prediction p = PredictSchedule(c.rule, 0, c.count);
        ASSERT_TRUE(p.ok) << c.name << ": " << p.error;
        EXPECT_EQ(Dates(p), c.dates) << c.name;
    }
}

TEST(SchedulePredictionTest, AVolumeTurnsAfterItsIssues) {
    // The rule starts inside a volume, at issue 11 of 12: December is 12, then the volume goes to
    // 13 and the number back to 1. labels[10] goes with issue 11, labels[0] with issue 1, and an
    // unset entry gives an empty label.
    ScheduleRule r = Rule(20241101, 1, 'M');
    r.enumerationA = "12";
    r.enumerationB = 11;
    r.issuesPerVolume = 12;
    r.labels[0] = "January";
    r.labels[10] = "November";
    const Prediction p = PredictSchedule(r, 0, 4);
    ASSERT_TRUE(p.ok);
    const std::vector<PredictedIssue> want{{20241101, "12", 11, "November"},
                                           {20241201, "12", 12, ""},
                                           {20250101, "13", 1, "January"},
                                           {20250201, "13", 2, ""}};
    EXPECT_EQ(p.issues, want);
    // A volume that is not a number stays as it is.
    r.enumerationA = "A";
    EXPECT_EQ(PredictSchedule(r, 0, 3).issues[2].enumerationA, "A");
}

// The 1201 is the first issue plus 100 times 12 steps, so the issue exactly a hundred years on
// still counts.
TEST(SchedulePredictionTest, TheHorizonBoundsTheWalk) {
    EXPECT_EQ(PredictSchedule(Rule(20240101, 1, 'M'), 20241231).issues.size(), 12u);
    // Without an end: a hundred years of months, no more.
    EXPECT_EQ(PredictSchedule(Rule(20240101, 1, 'M'), 0).issues.size(), 1201u);
    // A hundred years of days would be over 36,000 issues, so here the cap on the count ends the
    // walk first.
    EXPECT_EQ(PredictSchedule(Rule(20240101, 1, 'D'), 0).issues.size(), static_cast<std::size_t>(kMaxIssues));
}

// An until of 0 sets no end, so the first five rules fail by themselves. The last is a usable rule
// whose end lies one day before its first date.
TEST(SchedulePredictionTest, UnusableRulesFailWithAText) {
    struct Case {
        const char* name;
        ScheduleRule rule;
        long until;
    } cases[] = {
        {"interval 0", Rule(20240101, 0, 'M'), 0},
        {"unknown unit", Rule(20240101, 1, 'Q'), 0},
        {"year 9999", Rule(99990101, 1, 'M'), 0},
        {"no such day", Rule(20230229, 1, 'M'), 0},
        {"no date", Rule(0, 1, 'M'), 0},
        {"ends before it starts", Rule(20240101, 1, 'M'), 20231231},
    };
    for (const Case& c : cases) {
        const Prediction p = PredictSchedule(c.rule, c.until);
        EXPECT_FALSE(p.ok) << c.name;
        EXPECT_FALSE(p.error.empty()) << c.name;
        EXPECT_TRUE(p.issues.empty()) << c.name;
    }
}

}  // namespace
