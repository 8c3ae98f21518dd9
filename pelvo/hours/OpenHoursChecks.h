#pragma once
// The checks of an opening-hours line or day, as functions of plain values: each gives
// the message key to show (empty when the value passes) and the message's arguments.
// Hours are wall-clock texts "hhmm" (closing times after midnight run 2400 to 4759) and
// are never turned into a date or a time zone; dates are plain calendar values.
#include <string>
#include <vector>

#include "pelvo/hours/OpenHoursTable.h"

namespace vorla::pelvo {

struct HoursCheck {
    std::string key;  // empty: passes
    std::vector<std::string> args;
    explicit operator bool() const { return key.empty(); }
};

struct CalendarDay {
    int year = 0, month = 0, day = 0;
};

bool IsLeapYear(int year);
int DaysInMonth(int year, int month);
// The same day one year earlier; 29 February becomes 28 February.
CalendarDay YearBefore(CalendarDay day);

// "0930" -> "09:30" (other texts as they are).
std::string HoursDisplay(const std::string& hhmm);

HoursCheck ValidateOpenStatus(const std::string& status);
HoursCheck ValidateHours(const std::string& opening, const std::string& closing, const std::string& status);
HoursCheck ValidateDateFrom(const OpenHoursDate& from, CalendarDay today);
HoursCheck ValidateDate(const OpenHoursDate& date, CalendarDay today);
HoursCheck ValidateDateRange(const OpenHoursDate& from, const OpenHoursDate& to);
HoursCheck ValidateWeekday(const std::string& weekday);
// Every check of an exceptional line in order; the first failure.
HoursCheck ValidateLine(const OpenHoursException& line, CalendarDay today);

}  // namespace vorla::pelvo
