#pragma once
// The demo server's prediction of a serial's issues from a caption entry and a level
// entry of its prediction pattern. The subset of the holdings rules it knows:
//   frequency     d daily, w weekly, e every two weeks, s twice a month (1st and 16th),
//                 m monthly, b every two months, q quarterly, t three times a year,
//                 f twice a year, a yearly, g every two years, or a number of issues a
//                 year (1, 2, 3, 4, 6, 12: whole months; 24; 52; 365; below 12 otherwise:
//                 monthly with the regularity omitting the other months);
//   units         level b's issues per volume (empty: no limit; "0" is refused);
//   continuity    level b 'r' restarts at a new volume, 'c' counts on;
//   calendar      months (mm) or days (mmdd), comma separated, at which a new volume
//                 starts; without one, a volume turns after its units;
//   regularity    "om" months omitted ("om07,08"), "cm" months combined into one issue
//                 ("cm11/12"), "od" weekdays omitted ("odsa,su"), parts joined by ';'.
// Level a counts volumes, level b issues; chronology i, j and k are the year, month and
// day of the issue. No client links this.
#include <array>
#include <string>
#include <vector>

namespace vorla::demo::prediction {

struct CaptionRule {
    std::array<std::string, 8> captions{};  // levels a to h ("v.", "no.")
    std::array<std::string, 8> units{};
    std::array<char, 8> continuity{};       // 'r' or 'c' (0: 'r')
    std::string frequency;
    std::string calendarChange;
    std::string regularity;
};

struct LevelStart {
    std::array<std::string, 8> enumeration{};  // the first issue's values
    long startDate = 0;                        // yyyymmdd of the first issue
};

struct PatternIssue {
    long date = 0;
    std::array<std::string, 8> enumeration{};
    std::array<std::string, 5> chronology{};
    std::string text;  // "v.12:no.3 (2024:03)"
    bool operator==(const PatternIssue&) const = default;
};

struct PatternPrediction {
    bool ok = false;
    std::string error;
    std::vector<PatternIssue> issues;
};

// The issues from the start date: `count` of them (0: up to `untilDate`), at most 10,000
// and never past 100 years.
PatternPrediction PredictPattern(const CaptionRule& caption, const LevelStart& start, long untilDate, int count = 0);

}  // namespace vorla::demo::prediction
