/*
 * Judges the parts of an opening-hours line and answers with a message key and its arguments, or
 * an empty result when the value passes. ValidateLine runs the single checks in a fixed order and
 * stops at the first failure; the date checks rest on small helpers that treat year, month and day
 * as plain numbers. Nothing is kept between calls and the current day comes in as a parameter, so
 * the same input gives the same answer.
 */
#include "pelvo/hours/OpenHoursChecks.h"

#include <cctype>
#include <optional>

namespace vorla::pelvo {

namespace {

// Accepts one to four digits and nothing else, so signs, blanks and empty text give no value and a
// result stays within 0 to 9999.
std::optional<int> Number(const std::string& text) {
    if (text.empty() || text.size() > 4) return std::nullopt;
    int value = 0;
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

bool Valid(CalendarDay d) { return d.month >= 1 && d.month <= 12 && d.day >= 1 && d.day <= DaysInMonth(d.year, d.month); }

bool Before(CalendarDay a, CalendarDay b) {
    if (a.year != b.year) return a.year < b.year;
    if (a.month != b.month) return a.month < b.month;
    return a.day < b.day;
}

std::string Two(int v) { return (v < 10 ? "0" : "") + std::to_string(v); }

std::string DateDisplay(const std::string& year, const std::string& month, const std::string& day) {
    std::string text = day + "/" + month;
    if (!year.empty()) text += "/" + year;
    return text;
}

HoursCheck Fail(std::string key, std::vector<std::string> args = {}) { return HoursCheck{std::move(key), std::move(args)}; }

}  // namespace

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // An impossible month gives 0 days instead of reading outside the table.
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

CalendarDay YearBefore(CalendarDay day) {
    CalendarDay earlier{day.year - 1, day.month, day.day};
    if (earlier.month == 2 && earlier.day > DaysInMonth(earlier.year, 2)) earlier.day = DaysInMonth(earlier.year, 2);
    return earlier;
}

std::string HoursDisplay(const std::string& hhmm) {
    // Goes by length alone, because rejected hours are shown through it too: "9x30" becomes
    // "9x:30".
    if (hhmm.size() != 4) return hhmm;
    return hhmm.substr(0, 2) + ":" + hhmm.substr(2);
}

HoursCheck ValidateOpenStatus(const std::string& status) {
    if (status.empty()) return Fail("MissingOpenStatus");
    return {};
}

HoursCheck ValidateHours(const std::string& opening, const std::string& closing, const std::string& status) {
    // "0000" counts as not given, so an open day can neither start nor end with it; closing at
    // midnight is written 2400.
    const auto none = [](const std::string& h) { return h.empty() || h == "0000"; };
    if ((opening.empty() && closing.empty()) || (opening == "0000" && closing == "0000"))
        return status == "O" ? Fail("OpenedDay") : HoursCheck{};
    if (status == "O" && (none(opening) || none(closing))) return Fail("OpenedDay");
    // Pairs that are both empty or both "0000" have returned above, so a closed day fails with
    // anything else.
    if (status == "C") return Fail("ClosedDay");
    // Minutes as a number of the day, closing times up to 47:59.
    const auto minutes = [](const std::string& h, int maxHour) -> std::optional<int> {
        if (h.size() != 4) return std::nullopt;
        auto hh = Number(h.substr(0, 2));
        auto mm = Number(h.substr(2, 2));
        if (!hh || !mm || *hh > maxHour || *mm > 59) return std::nullopt;
        return *hh * 60 + *mm;
    };
    const auto open = minutes(opening, 23);
    if (!open) return Fail("InvalidTime", {HoursDisplay(opening)});
    const auto close = minutes(closing, 47);
    if (!close) return Fail("InvalidTime", {HoursDisplay(closing)});
    // Closing times after midnight count on from 24: 2230 until half past one is entered as 2530,
    // so 1350 is compared with 1530 and passes. Equal times fail.
    if (*open >= *close) return Fail("HoursError", {HoursDisplay(opening), HoursDisplay(closing)});
    return {};
}

HoursCheck ValidateDateFrom(const OpenHoursDate& from, CalendarDay today) {
    if (from.Empty()) return Fail("DateFromMissing");
    return ValidateDate(from, today);
}

// Each combination of given parts has its own rule, and a later branch relies on the fuller ones
// above it having returned. A date without any part passes here; ValidateDateFrom is what refuses
// it.
HoursCheck ValidateDate(const OpenHoursDate& date, CalendarDay today) {
    const bool hasYear = !date.year.empty(), hasMonth = !date.month.empty(), hasDay = !date.day.empty();
    std::optional<int> year;
    if (hasYear) {
        year = Number(date.year);
        if (date.year.size() < 4 || !year) return Fail("InvalidYear", {date.year});
    }
    std::string dayText = date.day;
    // Tested before Number, which would also take three or four digits.
    if (dayText.size() > 2) return Fail("InvalidDay", {date.day});
    if (dayText.size() == 1) dayText = "0" + dayText;
    std::optional<int> day;
    if (hasDay && !(day = Number(dayText))) return Fail("InvalidDay", {date.day});
    std::optional<int> month;
    if (hasMonth && !(month = Number(date.month))) return Fail("InvalidMonth", {date.month});
    const int lastYear = today.year - 1;
    const CalendarDay yearAgo = YearBefore(today);
    const std::string display = DateDisplay(date.year, date.month.size() == 1 ? "0" + date.month : date.month, dayText);

    if (hasYear && hasMonth && hasDay) {
        const CalendarDay d{*year, *month, *day};
        if (!Valid(d)) return Fail("InvalidDate", {display});
        // With today 15 March 2024 the limit is 15 March 2023: that day passes, the 14th fails.
        if (Before(d, yearAgo)) return Fail("DateError", {display});
        return {};
    }
    if (hasYear && hasMonth) {
        if (*month < 1 || *month > 12) return Fail("InvalidMonth", {date.month});
        if (*year < lastYear) return Fail("YearError", {date.year});
        // The month is judged by its first day: with a limit of 15 March 2023, March 2023 fails
        // and April 2023 passes.
        const CalendarDay first{*year, *month, 1};
        if (Before(first, yearAgo)) return Fail("DateError", {DateDisplay(date.year, Two(*month), "01")});
        return {};
    }
    if (hasYear) {
        if (*year < lastYear) return Fail("YearError", {date.year});
        // Without a month the day must exist in the shortest one, hence 28.
        if (hasDay && (*day < 1 || *day > 28)) return Fail("InvalidDay", {date.day});
        return {};
    }
    if (hasMonth && !hasDay) {
        if (*month < 1 || *month > 12) return Fail("InvalidMonth", {date.month});
        return {};
    }
    if (hasDay && !hasMonth) {
        if (*day < 1 || *day > 28) return Fail("InvalidDay", {date.day});
        return {};
    }
    if (hasMonth && hasDay) {
        if (*month < 1 || *month > 12) return Fail("InvalidMonth", {date.month});
        if (*day < 1 || *day > 31) return Fail("InvalidDay", {date.day});
        // Without a year the day must exist in any year, leap or not.
        for (int y : {2006, 2008})
            if (!Valid({y, *month, *day}))
                return Fail("InvalidDate", {DateDisplay(std::to_string(y), Two(*month), dayText)});
    }
    return {};
}

HoursCheck ValidateDateRange(const OpenHoursDate& from, const OpenHoursDate& to) {
    if (to.Empty()) return {};
    if (from.Empty()) return Fail("FromDateEmpty");
    // Both ends must give the same parts, or the defaults filled in below would compare unlike
    // dates.
    if (from.year.empty() != to.year.empty()) return Fail("InvalidYearFromTo");
    if (from.month.empty() != to.month.empty()) return Fail("InvalidMonthFromTo");
    if (from.day.empty() != to.day.empty()) return Fail("InvalidDayFromTo");
    const auto complete = [](const OpenHoursDate& d, const char* defaultYear) {
        CalendarDay c;
        c.year = Number(d.year.empty() ? defaultYear : d.year).value_or(0);
        c.month = Number(d.month.empty() ? "01" : d.month).value_or(0);
        c.day = Number(d.day.empty() ? "01" : d.day).value_or(0);
        return c;
    };
    // The differing default years let a range without years run over New Year: 20/12 to 05/01 is
    // compared as 20 December 2005 with 5 January 2006. With full dates the end must be later than
    // the start, so the same day twice fails.
    const CalendarDay a = complete(from, "2005"), b = complete(to, "2006");
    if (!Before(a, b))
        return Fail("DateFromToError", {DateDisplay(from.year, from.month, from.day), DateDisplay(to.year, to.month, to.day)});
    return {};
}

HoursCheck ValidateWeekday(const std::string& weekday) {
    if (weekday.empty()) return {};
    if (weekday.size() == 2 && weekday[0] == '0' && weekday[1] >= '0' && weekday[1] <= '6') return {};
    return Fail("InvalidWeekDay", {weekday});
}

HoursCheck ValidateLine(const OpenHoursException& line, CalendarDay today) {
    // A HoursCheck is true when it passes, so !c is the failure that ends the sequence. Each date
    // is checked before the range, because ValidateDateRange turns unreadable parts into 0 without
    // reporting them.
    if (auto c = ValidateOpenStatus(line.openStatus); !c) return c;
    if (auto c = ValidateDateFrom(line.from, today); !c) return c;
    if (auto c = ValidateDate(line.to, today); !c) return c;
    if (auto c = ValidateDateRange(line.from, line.to); !c) return c;
    if (auto c = ValidateWeekday(line.weekday); !c) return c;
    return ValidateHours(line.openHour, line.closeHour, line.openStatus);
}

}  // namespace vorla::pelvo
