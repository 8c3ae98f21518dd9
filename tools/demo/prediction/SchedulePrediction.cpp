/*
 * Predicts issues at a fixed interval and supplies the date arithmetic that the pattern prediction
 * uses too. Dates are yyyymmdd numbers; AddDays goes through a running day number and back, while
 * AddMonths counts in months. PredictSchedule checks its rule first, then steps from the first
 * date until the count, the end date or the horizon stops it.
 */
#include "tools/demo/prediction/SchedulePrediction.h"

#include <algorithm>

namespace vorla::demo::prediction {

namespace {

bool Leap(long y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int MonthDays(long y, long m) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && Leap(y) ? 29 : kDays[m - 1];
}

// Days since 1 March of year 0 (proleptic Gregorian) and back.
long DayNumber(long y, long m, long d) {
    // January and February become months 13 and 14 of the year before, which puts the leap day
    // last and keeps the month formula below regular.
    if (m <= 2) {
        --y;
        m += 12;
    }
    return 365 * y + y / 4 - y / 100 + y / 400 + (153 * (m - 3) + 2) / 5 + d - 1;
}

long FromDayNumber(long n) {
    long y = (10000 * n + 14780) / 3652425;
    // The year above is an estimate that can be one too high; a negative day of the year shows it,
    // and the year before is taken.
    long doy = n - (365 * y + y / 4 - y / 100 + y / 400);
    if (doy < 0) {
        --y;
        doy = n - (365 * y + y / 4 - y / 100 + y / 400);
    }
    const long mi = (100 * doy + 52) / 3060;
    // mi counts months from March: 0 gives 3, and 10 gives 1 with the year raised by one.
    const long m = (mi + 2) % 12 + 1;
    y += (mi + 2) / 12;
    const long d = doy - (mi * 306 + 5) / 10 + 1;
    return y * 10000 + m * 100 + d;
}

// At most nine digits, so that std::stol and the 1 added to it fit even a 32-bit long.
bool Digits(const std::string& s) {
    return !s.empty() && s.size() <= 9 && s.find_first_not_of("0123456789") == std::string::npos;
}

}  // namespace

// The month is tested before MonthDays is called, which would otherwise index outside its table.
bool ValidDate(long date) {
    const long y = date / 10000, m = date / 100 % 100, d = date % 100;
    return y >= 1900 && y <= 2999 && m >= 1 && m <= 12 && d >= 1 && d <= MonthDays(y, m);
}

long AddDays(long date, long days) {
    return FromDayNumber(DayNumber(date / 10000, date / 100 % 100, date % 100) + days);
}

long AddMonths(long date, long months) {
    const long total = (date / 10000) * 12 + (date / 100 % 100 - 1) + months;
    const long y = total / 12, m = total % 12 + 1;
    // The day is cut to the length of the target month: 20240131 plus one month is 20240229.
    return y * 10000 + m * 100 + std::min<long>(date % 100, MonthDays(y, m));
}

Prediction PredictSchedule(const ScheduleRule& rule, long untilDate, int count) {
    Prediction out;
    if (!ValidDate(rule.firstDate)) {
        out.error = "the first issue date is not a date between 1900 and 2999";
        return out;
    }
    if (rule.intervalCount <= 0) {
        out.error = "the interval is zero";
        return out;
    }
    if (rule.intervalUnit != 'D' && rule.intervalUnit != 'W' && rule.intervalUnit != 'M' && rule.intervalUnit != 'Y') {
        out.error = "the interval unit is not day, week, month or year";
        return out;
    }
    if (rule.issuesPerVolume < 0) {
        out.error = "the issues per volume are negative";
        return out;
    }
    const long horizon = AddMonths(rule.firstDate, 12L * kMaxYears);
    const long last = untilDate > 0 ? std::min(untilDate, horizon) : horizon;
    const int wanted = count > 0 ? std::min(count, kMaxIssues) : kMaxIssues;
    std::string a = rule.enumerationA;
    long b = rule.enumerationB > 0 ? rule.enumerationB : 1;
    for (long k = 0; static_cast<int>(out.issues.size()) < wanted; ++k) {
        long date = 0;
        switch (rule.intervalUnit) {
        case 'D': date = AddDays(rule.firstDate, k * rule.intervalCount); break;
        case 'W': date = AddDays(rule.firstDate, 7 * k * rule.intervalCount); break;
        case 'M': date = AddMonths(rule.firstDate, k * rule.intervalCount); break;
        default: date = AddMonths(rule.firstDate, 12 * k * rule.intervalCount); break;
        }
        if (date > last || !ValidDate(date))
            break;
        // Tested before the issue is made: with 12 issues a volume, b = 13 becomes 1 and a "5"
        // becomes "6". A volume that is not a number keeps its text while b still restarts.
        if (rule.issuesPerVolume > 0 && b > rule.issuesPerVolume) {
            b = 1;
            if (Digits(a))
                a = std::to_string(std::stol(a) + 1);
        }
        PredictedIssue issue;
        issue.date = date;
        issue.enumerationA = a;
        issue.enumerationB = b;
        // The labels repeat after 24 issues, so b = 25 takes the first one again.
        issue.label = rule.labels[static_cast<std::size_t>((b - 1) % 24)];
        out.issues.push_back(issue);
        ++b;
    }
    if (out.issues.empty()) {
        out.error = "the schedule yields no issue";
        return out;
    }
    out.ok = true;
    return out;
}

}  // namespace vorla::demo::prediction
