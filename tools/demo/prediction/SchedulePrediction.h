#pragma once
// The demo server's prediction of a serial's issues from its issue schedule: the
// first issue as given, then one issue per interval. No client links this.
#include <array>
#include <string>
#include <vector>

namespace vorla::demo::prediction {

struct ScheduleRule {
    long firstDate = 0;      // yyyymmdd, 1900-2999
    int intervalCount = 0;   // > 0
    char intervalUnit = 0;   // 'D' day, 'W' week, 'M' month, 'Y' year
    std::string enumerationA;  // the volume; digits count up when a volume turns
    long enumerationB = 0;     // the issue in its volume (0 reads as 1)
    int issuesPerVolume = 0;   // 0: the volume never turns
    std::array<std::string, 24> labels{};  // label n names a volume's issue n
};

struct PredictedIssue {
    long date = 0;
    std::string enumerationA;
    long enumerationB = 0;
    std::string label;
    bool operator==(const PredictedIssue&) const = default;
};

struct Prediction {
    bool ok = false;
    std::string error;  // what made the rule unusable
    std::vector<PredictedIssue> issues;
};

inline constexpr int kMaxIssues = 10000;
inline constexpr int kMaxYears = 100;

// The issues from the first up to `untilDate` (inclusive; 0: `count` issues), at most
// kMaxIssues and never past kMaxYears after the first date.
Prediction PredictSchedule(const ScheduleRule& rule, long untilDate, int count = 0);

// The date `months` months after `date`, its day held to the month's end.
long AddMonths(long date, long months);
// The date `days` days after `date`.
long AddDays(long date, long days);
bool ValidDate(long date);

}  // namespace vorla::demo::prediction
