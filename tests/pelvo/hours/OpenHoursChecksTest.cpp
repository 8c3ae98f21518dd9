// The checks of hours and dates as tables of plain values; today is always given, and
// the results do not change with the process's time zone.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "pelvo/hours/OpenHoursChecks.h"

namespace vorla::pelvo {
namespace {

// The parts stay text, so a row can leave a part out as "" and can also hold malformed input, such
// as "24" for a year or "123" for a day.
OpenHoursDate D(const char* y, const char* m, const char* d) {
    OpenHoursDate p;
    p.year = y, p.month = m, p.day = d;
    return p;
}

// A plain function and not a test body, so that the time zone test can run the same rows again.
// EXPECT_EQ lets the remaining rows run after one has failed.
void HoursTable() {
    // An empty key means that the hours pass. A closing time may run past midnight, so 2000 to
    // 2530 ends at 01:30 the next day, but an opening time of 2400 is refused. 0000 to 0000 on an
    // open day gives the same key as missing hours, not the key for a wrong order, and a closed
    // day must carry no hours.
    struct Case {
        const char *open, *close, *status, *key;
    } cases[] = {
        {"0900", "1700", "O", ""},
        {"0900", "0945", "O", ""},
        {"0930", "1000", "O", ""},
        {"0945", "0930", "O", "HoursError"},
        {"0900", "0900", "O", "HoursError"},
        {"0000", "0000", "O", "OpenedDay"},
        {"", "", "O", "OpenedDay"},
        {"0900", "", "O", "OpenedDay"},
        {"0900", "1700", "C", "ClosedDay"},
        {"", "", "C", ""},
        {"2000", "2530", "O", ""},
        {"2000", "4800", "O", "InvalidTime"},
        {"2400", "2530", "O", "InvalidTime"},
        {"0960", "1000", "O", "InvalidTime"},
        {"09a0", "1000", "O", "InvalidTime"},
        {"900", "1000", "O", "InvalidTime"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ValidateHours(c.open, c.close, c.status).key, c.key) << c.open << "-" << c.close << " " << c.status;
}

// The earliest date that passes is today's date a year ago, that day included. For 1 March 2024
// this is 1 March 2023, so 28 February 2023 fails.
void DateTable() {
    struct Case {
        CalendarDay today;
        OpenHoursDate date;
        const char* key;
    } cases[] = {
        // today 29 February 2024: a year ago is 28 February 2023
        {{2024, 2, 29}, D("2023", "02", "28"), ""},
        {{2024, 2, 29}, D("2023", "02", "27"), "DateError"},
        {{2024, 2, 29}, D("2024", "02", "29"), ""},
        {{2024, 2, 29}, D("2025", "02", "29"), "InvalidDate"},
        {{2024, 3, 1}, D("2023", "03", "01"), ""},
        {{2024, 3, 1}, D("2023", "02", "28"), "DateError"},
        {{2024, 12, 31}, D("2023", "12", "31"), ""},
        {{2024, 12, 31}, D("2023", "12", "30"), "DateError"},
        // year only: last year passes, the year before does not
        {{2024, 12, 31}, D("2023", "", ""), ""},
        {{2024, 12, 31}, D("2022", "", ""), "YearError"},
        {{2024, 12, 31}, D("24", "", ""), "InvalidYear"},
        // a one-digit day is checked as two digits
        {{2024, 12, 31}, D("2025", "01", "7"), ""},
        {{2024, 12, 31}, D("", "", "7"), ""},
        {{2024, 12, 31}, D("", "", "29"), "InvalidDay"},
        {{2024, 12, 31}, D("", "", "123"), "InvalidDay"},
        {{2024, 12, 31}, D("", "02", "29"), "InvalidDate"},
        {{2024, 12, 31}, D("", "02", "28"), ""},
        {{2024, 12, 31}, D("", "04", "31"), "InvalidDate"},
        {{2024, 12, 31}, D("2025", "04", "31"), "InvalidDate"},
        {{2024, 12, 31}, D("", "13", ""), "InvalidMonth"},
        {{2024, 12, 31}, D("2025", "13", ""), "InvalidMonth"},
        {{2024, 12, 31}, D("", "", ""), ""},
        // leap years by the Gregorian rule
        {{1899, 1, 1}, D("1900", "02", "29"), "InvalidDate"},
        {{1999, 1, 1}, D("2000", "02", "29"), ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ValidateDate(c.date, c.today).key, c.key)
            << c.date.year << "-" << c.date.month << "-" << c.date.day << " today " << c.today.year << "-"
            << c.today.month << "-" << c.today.day;
}

// Both dates must fill the same parts, and the key names the part that differs. Without years a
// range may run from December into January. With years the end must come after the start, so the
// same day twice fails. An empty end passes, an empty start with an end does not.
void RangeTable() {
    struct Case {
        OpenHoursDate from, to;
        const char* key;
    } cases[] = {
        {D("", "12", "24"), D("", "01", "02"), ""},  // across the year end without years
        {D("", "01", "02"), D("", "12", "24"), ""},
        {D("2025", "12", "24"), D("2025", "12", "24"), "DateFromToError"},
        {D("2025", "12", "24"), D("2025", "01", "02"), "DateFromToError"},
        {D("2025", "12", "24"), D("2026", "01", "02"), ""},
        {D("2025", "12", "24"), D("", "12", "26"), "InvalidYearFromTo"},
        {D("", "12", "24"), D("", "", "26"), "InvalidMonthFromTo"},
        {D("2025", "12", ""), D("2025", "12", "26"), "InvalidDayFromTo"},
        {D("", "", ""), D("2025", "12", "26"), "FromDateEmpty"},
        {D("2025", "12", "24"), D("", "", ""), ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ValidateDateRange(c.from, c.to).key, c.key)
            << c.from.year << "-" << c.from.month << "-" << c.from.day << " / " << c.to.year << "-" << c.to.month << "-"
            << c.to.day;
}

TEST(OpenHoursChecks, Hours) { HoursTable(); }
TEST(OpenHoursChecks, Dates) { DateTable(); }
TEST(OpenHoursChecks, Ranges) { RangeTable(); }

// The same tables in a zone with a daylight-saving gap; nothing depends on it.
TEST(OpenHoursChecks, SameInAZoneWithADaylightSavingGap) {
    const char* old = std::getenv("TZ");
    // The text is copied because setenv may overwrite or move what getenv returned. Afterwards the
    // old pointer serves just to tell whether TZ was set at all.
    const std::string saved = old ? old : "";
    setenv("TZ", "Europe/Berlin", 1);
    // Makes the C library read TZ again, so that the tables run in the new zone.
    tzset();
    HoursTable();
    DateTable();
    RangeTable();
    // On 30 March 2025 clocks in Berlin go from 02:00 straight to 03:00, so an opening at 0200
    // names a local time that this day does not have. Both checks must still pass.
    EXPECT_TRUE(ValidateDate(D("2025", "03", "30"), {2025, 3, 30}));
    EXPECT_TRUE(ValidateHours("0200", "0330", "O"));
    // A variable that was not set is removed again, since an empty TZ is not the same as none. The
    // expectations above do not leave the function, so this is reached after a failed one too.
    if (old) setenv("TZ", saved.c_str(), 1);
    else unsetenv("TZ");
    tzset();
}

TEST(OpenHoursChecks, YearBeforeAndMonthLengths) {
    EXPECT_EQ(YearBefore({2024, 2, 29}).day, 28);
    EXPECT_EQ(YearBefore({2024, 3, 1}).month, 3);
    // 1900 divides by 100 but not by 400 and has 28 days in February; 2000 divides by 400 and has
    // 29.
    struct Case {
        int year, days;
    } cases[] = {{2008, 29}, {2007, 28}, {1900, 28}, {2000, 29}};
    for (const Case& c : cases) EXPECT_EQ(DaysInMonth(c.year, 2), c.days) << c.year;
}

TEST(OpenHoursChecks, Line) {
    // The line starts empty and gets what the last key asked for, which shows the order of the
    // checks: status, then start date, then weekday.
    OpenHoursException line;
    EXPECT_EQ(ValidateLine(line, {2025, 6, 1}).key, "MissingOpenStatus");
    line.openStatus = "C";
    EXPECT_EQ(ValidateLine(line, {2025, 6, 1}).key, "DateFromMissing");
    line.from = D("", "12", "25");
    line.weekday = "07";
    EXPECT_EQ(ValidateLine(line, {2025, 6, 1}).key, "InvalidWeekDay");
    line.weekday = "";
    EXPECT_TRUE(ValidateLine(line, {2025, 6, 1}));
}

}  // namespace
}  // namespace vorla::pelvo
