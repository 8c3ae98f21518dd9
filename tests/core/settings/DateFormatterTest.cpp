/*
 * Tests how DateFormatter and the free functions around it show, parse, check and calculate dates
 * and times. Dates travel as YYYYMMDD and times as HHMM, either as text or as numbers such as
 * 20240305 and 905. The formatter takes its display styles, masks, language and month names from
 * the settings files, so the tests write those files before they construct one. Several tests
 * change state of the whole process, namely the registered formatter, the language list, the
 * manual clock or the time zone, and put it back before they end.
 */
#include "core/DateFormatter.h"

#include <cstdlib>
#include <ctime>
#include <string>
#include <cstdio>

#include "SettingsFixture.h"
#include "core/LanguageList.h"
#include "core/WallClock.h"
#include "platform/win/Clock.h"

namespace {

// Adds to the settings fixture a cleared language list, so a formatter starts with "eng" unless a
// test registers a list of its own.
class DateFormatterTest : public SettingsFixture {
protected:
    void SetUp() override {
        SettingsFixture::SetUp();
        SetLanguageList(nullptr);
    }
    // Puts both styles into the installation's GuiSys.ini. Tests call it before they construct the
    // formatter that should show them.
    void Styles(int date, int time) {
        Write(root_ / "vorlacom/tab/GuiSys.ini", "[Date_Format]\r\nDateDisplayStyle=" + std::to_string(date) +
                                                     "\r\nTimeDisplayStyle=" + std::to_string(time) + "\r\n");
    }
};

// A month that does not exist is shown as 00, even in style 3, which otherwise spells the name
// out: "20241305" becomes "05-00-2024". A date cut short is filled with zeros, so "2024" in style
// 36 gives "20240000", and empty text stays empty.
TEST_F(DateFormatterTest, DateStyles) {
    struct {
        int style;
        const char* date;
        const char* expected;
    } cases[] = {{3, "20240305", "05-March-2024"}, {8, "20240305", "Mar-05-2024"}, {33, "20240305", "240305"},
                 {46, "20240305", "2024/03/05"},   {0, "20240305", "05/03/24"},    {0, "00000000", "00/00/00"},
                 {45, "20240305", "03/05/2024"},      {2, "20240305", "05-03-2024"},  {14, "20241231", "31/Dec/2024"},
                 {25, "20240305", "03 05 24"},      {9, "20240305", "05/03/24"},    {3, "20240005", "05-00-2024"},
                 {3, "20241305", "05-00-2024"},     {36, "2024", "20240000"},       {0, "", ""}};
    for (const auto& c : cases) {
        Styles(c.style, 0);
        DateFormatter formatter;
        EXPECT_STREQ(formatter.FormatDate(c.date), c.expected) << c.style << " " << c.date;
    }
    Styles(6, 0);
    DateFormatter formatter;
    EXPECT_STREQ(formatter.FormatDateNumber(20240305), "03-05-2024");
}

// Midnight has two forms in the twelve-hour style 4: "0000" stays "00:00 AM", but "2400" becomes
// "12:00 AM". Style 8 shows the same plain digits as style 0.
TEST_F(DateFormatterTest, TimeStylesAndTimeStamps) {
    struct {
        int style;
        const char* time;
        const char* expected;
    } cases[] = {{4, "0000", "00:00 AM"}, {4, "1230", "12:30 PM"}, {4, "2400", "12:00 AM"}, {4, "1305", "01:05 PM"},
                 {7, "1305", "0105 PM"},  {0, "1305", "1305"},     {1, "0905", "09:05"},    {2, "0905", "09-05"},
                 {3, "0905", "09 05"},    {8, "1305", "1305"},     {6, "1100", "11 00 AM"}, {0, "", ""}};
    for (const auto& c : cases) {
        Styles(0, c.style);
        DateFormatter formatter;
        EXPECT_STREQ(formatter.FormatTime(c.time), c.expected) << c.style << " " << c.time;
    }
    Styles(0, 4);
    DateFormatter formatter;
    // The digits are read as hours, minutes, seconds and three digits of milliseconds: 13, 30, 15,
    // 123.
    EXPECT_STREQ(formatter.FormatTimestamp("133015123"), "01:30:15:123 PM");
    // A time is HHMM whatever its length: only FormatTimestamp shows seconds.
    EXPECT_STREQ(formatter.FormatTime("133015123"), "01:30 PM");
    EXPECT_STREQ(formatter.FormatTime("0905xxxxxxxx"), "09:05 AM");
    EXPECT_STREQ(formatter.FormatTimeNumber(905), "09:05 AM");
}

// The shown forms follow the process's formatter, whose styles a server's own
// composition (FormatDateInStyle) reproduces, so a panel, a list and a history agree.
TEST_F(DateFormatterTest, ShownDatesFollowTheProcessFormatter) {
    Styles(2, 1);
    DateFormatter formatter;
    // What is registered is the address of a local object, so it has to be withdrawn before this
    // test returns.
    SetDateFormatter(&formatter);
    EXPECT_EQ(ShownDate(20270114), "14-01-2027");
    EXPECT_EQ(ShownTime(2359), "23:59");
    EXPECT_EQ(ShownDateTime(20270114, 905), "14-01-2027 09:05");
    // Date 0 stands for no date and is shown as nothing; a time next to it is then dropped as
    // well.
    EXPECT_EQ(ShownDate(0), "");
    EXPECT_EQ(ShownDateTime(0, 905), "");
    EXPECT_EQ(ShownDateTime(20270114, 2359), FormatDateInStyle("20270114", 2) + " " + FormatTimeInStyle("2359", 1));
    // The change reaches the shown forms at once, without registering the formatter again.
    formatter.SetDisplayStyles(4, 4);
    EXPECT_EQ(ShownDateTime(20270114, 1305), "14-Jan-2027 01:05 PM");
    EXPECT_EQ(FormatDateInStyle("20270114", 3), "14-January-2027");
    SetDateFormatter(nullptr);
    // Without a formatter: the default styles, never the raw wire digits.
    EXPECT_EQ(ShownDate(20270114), "14/01/27");
    EXPECT_EQ(ShownTime(905), "0905");
}

// Constructing a formatter is enough to create the missing file, and it goes to the installation
// side in the folder of the current language.
TEST_F(DateFormatterTest, MissingMonthFileIsWrittenWithEnglishNames) {
    DateFormatter formatter;
    EXPECT_EQ(formatter.GetLanguage(), "eng");
    EXPECT_EQ(formatter.GetLongMonthName(9), "September");
    const std::string written = Read(root_ / "vorlacom/tab/eng/month.dat");
    EXPECT_EQ(written.substr(0, 35), "!------------------------------->\r\n");
    EXPECT_NE(written.find("!-+---+-------------------------\r\n01 Jan January\r\n"), std::string::npos);
    EXPECT_NE(written.find("05 May May\r\n"), std::string::npos);
}

// A line that is not accepted leaves its month without a name; there is no fallback to English for
// single months. So months 2, 4 and 5 come back empty while 1 and 3 have their French names.
TEST_F(DateFormatterTest, MonthFileOfTheCurrentLanguage) {
    Write(root_ / "vorlacom/tab/fre/month.dat",
          "! Month Table\r\n"
          " 02 fev fevrier\r\n"      // comment: begins with a blank
          "01 jan janvier\r\n"
          "03 mar mars\r\n"
          "13 xxx nothing\r\n"       // not a month
          "04 avr avril-avril-avril\r\n"  // too long
          "05 ma\r\n");                    // too short
    Write(root_ / "vorlacom/tab/conv_lng.dat", "FRE L Francais\r\n");
    // The list is built after conv_lng.dat is written, and the formatter while the list is
    // registered. The language stays "fre" after the list is withdrawn.
    LanguageList languages;
    SetLanguageList(&languages);
    DateFormatter formatter;
    SetLanguageList(nullptr);
    EXPECT_EQ(formatter.GetLanguage(), "fre");
    EXPECT_EQ(formatter.GetShortMonthName(1), "jan");
    EXPECT_EQ(formatter.GetLongMonthName(3), "mars");
    EXPECT_EQ(formatter.GetLongMonthName(2), "");
    EXPECT_EQ(formatter.GetLongMonthName(4), "");
    EXPECT_EQ(formatter.GetShortMonthName(5), "");
    EXPECT_EQ(formatter.GetShortMonthName(13), "");
    // The code is put into lower case and the names are reloaded. No English month file exists in
    // this test, so the built-in names are used.
    formatter.SetLanguage("ENG");
    EXPECT_EQ(formatter.GetLanguage(), "eng");
    EXPECT_EQ(formatter.GetShortMonthName(1), "Jan");
}

// The first three characters of a line choose the language folder, in lower case, and the rest
// becomes the line of the file. The prefix "../" would lead from tab up to vorlacom/month.dat, so
// that line must not produce a file.
TEST_F(DateFormatterTest, WriteMonthFilesSplitsByLanguage) {
    DateFormatter formatter;
    formatter.WriteMonthFiles(4, {"ita 01 gen gennaio", "ita 02 feb febbraio", "ENG 01 Jan JANUARY", "../ 01 x y"});
    EXPECT_EQ(Read(root_ / "vorlacom/tab/ita/month.dat"), "01 gen gennaio\r\n02 feb febbraio\r\n");
    EXPECT_EQ(formatter.GetLongMonthName(1), "JANUARY");  // the current language was reloaded
    EXPECT_FALSE(std::filesystem::exists(root_ / "vorlacom/month.dat"));
}

// The letter s as a separator stands for a blank. The date mask follows the sequence, so with ymd
// the four year places come first.
TEST_F(DateFormatterTest, SettingsBuildTheMasks) {
    Write(profile_ / "vorlacom/tab/vorlacom.ini", "[Date_Format]\r\nHourSeparator=s\r\nDateSequence=YMD\r\n");
    Write(root_ / "vorlacom/tab/vorlacom.ini", "[Date_Format]\r\nDateSeparator=.\r\nHourSeparator=-\r\n");
    DateFormatter formatter;
    EXPECT_EQ(formatter.GetTimeMask(), "## ##");
    EXPECT_EQ(formatter.GetDateSequence(), "ymd");
    EXPECT_EQ(formatter.GetDateMask(), "####.##.##");
}

// Each bad value falls back by itself: "dmm" has no year and gives dmy, a separator of two
// characters gives a blank, and styles 50 and 8 give 0.
TEST_F(DateFormatterTest, SettingsDefaultsAndInvalidValues) {
    Write(root_ / "vorlacom/tab/vorlacom.ini", "[Date_Format]\r\nHourSeparator=-\r\nDateSequence=dmm\r\nDateSeparator=//\r\n");
    Styles(50, 8);
    DateFormatter formatter;
    EXPECT_EQ(formatter.GetTimeMask(), "##:##");  // the installation side is never asked
    EXPECT_EQ(formatter.GetDateSequence(), "dmy");
    EXPECT_EQ(formatter.GetDateMask(), "## ## ####");
    EXPECT_EQ(formatter.GetDateDisplayStyle(), 0);
    EXPECT_EQ(formatter.GetTimeDisplayStyle(), 0);
}

// Style 40 is not a time style, so 0 is both used and stored. The second formatter shows that the
// choice lasts beyond the object that made it.
TEST_F(DateFormatterTest, SetDisplayStylesWritesTheProfileGuiSys) {
    DateFormatter formatter;
    formatter.SetDisplayStyles(45, 40);
    EXPECT_EQ(formatter.GetDateDisplayStyle(), 45);
    EXPECT_EQ(formatter.GetTimeDisplayStyle(), 0);
    EXPECT_EQ(Read(profile_ / "vorlacom/tab/GuiSys.ini"),
              "[Date_Format]\r\nDateDisplayStyle=45\r\nTimeDisplayStyle=0\r\n");
    DateFormatter again;
    EXPECT_EQ(again.GetDateDisplayStyle(), 45);
}

// The amounts are given as days, months, years. Adding months or years leaves the day as it is,
// even if that month has no such day: 31 January plus one month is "20240231". Only a step in days
// puts it right, and one more day gives "20240301".
TEST_F(DateFormatterTest, DateArithmetic) {
    DateFormatter formatter;
    EXPECT_STREQ(formatter.AddToDateText(1, 0, 0, "20241231"), "20250101");
    EXPECT_STREQ(formatter.AddToDateText(0, 1, 0, "20240131"), "20240231");
    EXPECT_STREQ(formatter.AddToDateText(1, 1, 0, "20240131"), "20240301");
    EXPECT_STREQ(formatter.AddToDateText(0, 0, -1, "20240229"), "20230229");
    // Negative days and months are ignored, although a negative year count is applied, as the line
    // above shows.
    EXPECT_STREQ(formatter.AddToDateText(-5, -2, 0, "20240115"), "20240115");
    EXPECT_STREQ(formatter.AddToDateText(0, 12, 1, "20241115"), "20261115");
    EXPECT_STREQ(formatter.AddToDateText(366, 0, 0, "20240101"), "20250101");
    EXPECT_EQ(formatter.AddToDateNumber(1, 0, 0, 20240228), 20240229);
    EXPECT_STREQ(formatter.AddToDate(0, 0, 0, 0), formatter.TodayText());
    // The result is in seconds, first moment minus second: one day and one minute are 86400 + 60.
    EXPECT_EQ(DateFormatter::SecondsBetween(20240102, 1000, 20240101, 959), 86460);
    EXPECT_EQ(DateFormatter::SecondsBetween(20240101, 0, 20240101, 1), -60);
    // A moment no record can hold has no distance (it overflowed the year before).
    EXPECT_EQ(DateFormatter::SecondsBetween(-2147483648L * 10000, 0, 20240101, 0), 0);
    // This number has the year 10000, one digit more than a date holds, so the answer is 0 as for
    // other impossible moments.
    EXPECT_EQ(DateFormatter::SecondsBetween(20240101, 0, 100000101, 0), 0);
    EXPECT_EQ(DateFormatter::SecondsBetween(20240101, 2400, 20240101, 0), 0);
}

// Days and months count on one at a time (a day past its month's end, or any
// day of a month that is none, is the first of the next month; a month past
// December is January). Long counts are taken in runs of steps: every start
// and count here gives what the single steps give, and the longest counts
// an int holds end at once.
TEST_F(DateFormatterTest, LongCountsAddUpAsSingleStepsDo) {
    // A deliberately slow model of the rule, used to judge the quick one. It must add years first,
    // then months, then days, since the order changes the result at month ends.
    auto stepByStep = [](int days, int months, int years, const char* date) {
        auto digits = [&](int at, int n) {
            int v = 0;
            for (int i = at; i < at + n; ++i) v = v * 10 + (date[i] - '0');
            return v;
        };
        int y = digits(0, 4) + years, m = digits(4, 2), d = digits(6, 2);
        for (int i = 0; i < months; ++i)
            if (++m > 12) {
                m = 1;
                ++y;
            }
        for (int i = 0; i < days; ++i)
            if (!IsValidDate(m, ++d, y)) {
                d = 1;
                if (++m > 12) {
                    m = 1;
                    ++y;
                }
            }
        char text[32];
        std::snprintf(text, sizeof text, "%04d%02d%02d", y, m, d);
        return std::string(text);
    };
    // Besides month ends and leap years, the starts include days 00, 45 and 99 and months 00, 13
    // and 99, which must follow the same rule.
    const char* starts[] = {"20240101", "20240131", "20240228", "20240229", "20230228", "19001231", "20001130",
                            "20241200", "20241299", "20240045", "20241345", "20249901", "00000101", "20240430"};
    // 146097 is the number of days in 400 Gregorian years (400 * 365 + 97), so the counts on
    // either side of it test the edge of a long run.
    const int dayCounts[] = {0, 1, 27, 28, 29, 30, 31, 59, 365, 366, 1461, 3000, 146096, 146097, 146098, 300000};
    const int monthCounts[] = {0, 1, 11, 12, 13, 24, 25, 100, 1201};
    DateFormatter formatter;
    for (const char* start : starts)
        for (int days : dayCounts)
            for (int months : monthCounts)
                EXPECT_EQ(formatter.AddToDateText(days, months, 0, start), stepByStep(days, months, 0, start))
                    << start << " + " << days << " days, " << months << " months";

    // The longest counts: 14,699 whole 400-year runs of days, then single steps.
    const int whole = 2147483647 / 146097;
    // The whole runs are passed as 400 * 14699 years, which leaves 3844 days for the slow model to
    // step through.
    const std::string rest = stepByStep(2147483647 - whole * 146097, 0, 400 * whole, "20240101");
    EXPECT_EQ(formatter.AddToDateText(2147483647, 0, 0, "20240101"), rest.substr(0, 30));
    // 2147483647 months are 178956970 years and 7 months, which takes January 2024 to August of
    // the year 178958994.
    EXPECT_STREQ(formatter.AddToDateText(0, 2147483647, 0, "20240101"), "1789589940801");
}

TEST_F(DateFormatterTest, RealTimeBeforeTheManualClockStartsNeverMovesASetClock) {
    DateFormatter formatter;
    vorla::ScopedWallClock clock(vorla::ScopedWallClock::LocalTime(20240229, 23 * 3600 + 59 * 60 + 7));
    // Some real time passes on the layer's real clock before a test takes the manual one.
    const std::int64_t start = vorla::win::ClockNow();
    // Waits until the real clock has moved by three of its units; the set time below must not
    // include them.
    while (vorla::win::ClockNow() < start + 3) {
    }
    // From here on, time passes only through AdvanceClock, which is what makes the exact
    // milliseconds below possible.
    vorla::win::UseManualClock(true);
    EXPECT_STREQ(formatter.NowTimestamp(), "235907000");
    vorla::win::AdvanceClock(250);
    EXPECT_STREQ(formatter.NowTimestamp(), "235907250");
    vorla::win::UseManualClock(false);
}

TEST_F(DateFormatterTest, CurrentDateAndTimeReadTheOneClock) {
    DateFormatter formatter;
    {
        // 29 February 2024, 23:59:07 local time.
        vorla::ScopedWallClock clock(vorla::ScopedWallClock::LocalTime(20240229, 23 * 3600 + 59 * 60 + 7));
        EXPECT_EQ(formatter.TodayNumber(), 20240229);
        EXPECT_STREQ(formatter.TodayText(), "20240229");
        EXPECT_STREQ(formatter.NowHourMinute(), "2359");
        EXPECT_EQ(formatter.NowHourMinuteNumber(), 2359);
        EXPECT_STREQ(formatter.NowTimestamp(), "235907000");
        EXPECT_STREQ(formatter.AddToDate(0, 0, 0, 0), "20240229");

        // The set clock moves with the layer's manual clock, across midnight.
        vorla::win::UseManualClock(true);
        // 23:59:07 plus 60.25 seconds is 00:00:07.250 on the next day, which is 1 March because
        // 2024 has a 29 February.
        vorla::win::AdvanceClock(60 * 1000 + 250);
        EXPECT_EQ(formatter.TodayNumber(), 20240301);
        EXPECT_STREQ(formatter.NowTimestamp(), "000007250");
        {
            // Without a second argument the time is left at its default. The nested setting covers
            // the outer one only until this block ends.
            vorla::ScopedWallClock inner(vorla::ScopedWallClock::LocalTime(19991231));
            EXPECT_EQ(formatter.TodayNumber(), 19991231);
        }
        EXPECT_EQ(formatter.TodayNumber(), 20240301);  // the outer setting is back
        vorla::win::UseManualClock(false);
    }
    EXPECT_FALSE(vorla::IsWallClockSet());
    // The real clock again.
    EXPECT_GE(formatter.TodayNumber(), 20240101);
    EXPECT_EQ(std::string(formatter.NowTimestamp()).size(), 9u);
    EXPECT_LT(formatter.NowHourMinuteNumber(), 2400);
}

// The local date of one moment follows a change of the zone at once, though the
// moment is the same second (the conversion is kept per second).
TEST_F(DateFormatterTest, TheSameMomentInAnotherZoneGivesItsOwnDate) {
    const char* old = std::getenv("TZ");
    const std::string saved = old ? old : "";
    const std::time_t lateEvening = 1743291000;  // 29 March 2025, 23:30 UTC
    // The zones alternate so that the date has to change at each step: 23:30 UTC is already 00:30
    // on the 30th in Berlin and 08:30 in Tokyo. UTC comes twice to catch a result kept from the
    // zone before.
    struct {
        const char* zone;
        long date;
    } cases[] = {{"UTC", 20250329}, {"Europe/Berlin", 20250330}, {"UTC", 20250329}, {"Asia/Tokyo", 20250330}};
    for (const auto& c : cases) {
        setenv("TZ", c.zone, 1);
        tzset();
        EXPECT_EQ(DateFormatter::DateNumberOf(lateEvening), c.date) << c.zone;
        // The second call asks for the same second in the same zone, so a kept conversion must
        // give the same answer as a fresh one.
        EXPECT_EQ(DateFormatter::DateNumberOf(lateEvening), c.date) << c.zone;
    }
    if (old) setenv("TZ", saved.c_str(), 1);
    else unsetenv("TZ");
    // Makes the C library take up the restored zone; without it later tests could still run in
    // Tokyo's.
    tzset();
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ASSERT_NE(localtime_r(&now, &local), nullptr);
    EXPECT_EQ(DateFormatter::DateNumberOf(now), (local.tm_year + 1900L) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday);
}

TEST(DateValues, OleDatesAndTimes) {
    OleDateTime date = DateFormatter::ToOleDate("19991231");
    ASSERT_EQ(date.status, OleDateTime::Status::Valid);
    // OLE dates count days from 30 December 1899, and the last day of 1999 is number 36525.
    EXPECT_DOUBLE_EQ(date.value, 36525.0);
    EXPECT_EQ(DateFormatter::ToOleDate("20240230").status, OleDateTime::Status::Null);
    EXPECT_EQ(DateFormatter::ToOleDate("2024").status, OleDateTime::Status::Null);
    OleDateTime time = DateFormatter::ToOleTime("1200");
    ASSERT_EQ(time.status, OleDateTime::Status::Valid);
    // A time alone is placed on 1 January 1999, day 36161, and noon adds half a day.
    EXPECT_DOUBLE_EQ(time.value, 36161.5);
    EXPECT_EQ(DateFormatter::ToOleTime("2460").status, OleDateTime::Status::Null);
}

TEST(DateValues, SequenceOrderMasksAndCalendar) {
    std::string out;
    DateFormatter::ToSequenceOrder("20240305", "mdy", out);
    EXPECT_EQ(out, "03052024");
    DateFormatter::FromSequenceOrder("03052024", "mdy", out);
    EXPECT_EQ(out, "20240305");
    DateFormatter::ParseBySequence("20240305", "ymd", out);
    EXPECT_EQ(out, "20240305");
    std::string seq = "YDM";
    DateFormatter::NormaliseSequence(seq);
    EXPECT_EQ(seq, "ydm");
    seq = "ddy";
    DateFormatter::NormaliseSequence(seq);
    // A sequence must hold each of d, m and y; "ddy" has no m and is replaced by the default.
    EXPECT_EQ(seq, "dmy");
    EXPECT_EQ(DateFormatter::ApplyMask("0530", "##:##"), "05:30");
    // Places that the text does not reach keep their mask signs. In the next check the text is
    // longer than the mask, and the result has seven characters for a mask of eight.
    EXPECT_EQ(DateFormatter::ApplyMask("05", "##:##"), "05:##");
    EXPECT_EQ(DateFormatter::ApplyMask("abcdefghij", "########"), "abcdefg");
    EXPECT_EQ(IsLeapYear(2000), 1);
    EXPECT_EQ(IsLeapYear(1900), 0);
    EXPECT_EQ(IsValidDate(2, 29, 2024), 1);
    EXPECT_EQ(IsValidDate(2, 29, 2023), 0);
    EXPECT_EQ(IsValidDayOfMonth(13, 1, 2023), 0);
    EXPECT_EQ(IsValidDate(4, 31, 2023), 0);
}

// The previous text tells which digit was just typed. Changing 2024 to start with 1 corrects the
// century to 19, and a second digit of 0 or 9 likewise settles it as 20 or 19. Month 15 passes
// when the 1 is new and the 5 is left from month 05, but is refused when the 5 was typed; days
// work alike, so 32 is accepted after 02 and refused after 30.
TEST(EntryChecks, DateKeystrokes) {
    struct {
        const char* previous;
        const char* typed;
        int accepted;
        const char* result;
    } cases[] = {{nullptr, "99999999", 1, "99999999"}, {"20240101", "30240101", 0, nullptr},
                 {"20240101", "10240101", 1, "19240101"}, {"19240101", "29240101", 1, "20240101"},
                 {"20240101", "29240101", 1, "19240101"}, {"19240101", "10240101", 1, "20240101"},
                 {"20240101", "20242001", 0, nullptr},    {"20241001", "20241301", 0, nullptr},
                 {"20241001", "20241501", 0, nullptr},    {"20240501", "20241501", 1, "20241501"},
                 {"20240101", "20240140", 0, nullptr},    {"20240130", "20240132", 0, nullptr},
                 {"20240102", "20240132", 1, "20240132"}, {"20240112", "20240132", 1, "20240132"}};
    for (const auto& c : cases) {
        std::string text = c.typed;
        // A null previous text is shown as a dash, because a null character pointer must not be
        // streamed.
        EXPECT_EQ(ValidateDateEntry(c.previous, text), c.accepted) << (c.previous ? c.previous : "-") << " " << c.typed;
        if (c.result) {
            EXPECT_EQ(text, c.result) << c.typed;
        }
    }
}

// Without a previous text nothing is corrected, and 2500 or 1260 is simply refused. A newly typed
// leading 2 pulls the rest back into range, so 1200 changed to 2700 becomes 2400. Minutes typed
// after 2400 move it to the start of the day, as "0030", and clearing 1000 to "0000" gives "0001".
TEST(EntryChecks, TimeKeystrokes) {
    struct {
        const char* previous;
        const char* typed;
        int accepted;
        const char* result;
    } cases[] = {{nullptr, "2459", 1, "2459"}, {nullptr, "2500", 0, nullptr}, {nullptr, "1260", 0, nullptr},
                 {"2400", "2430", 1, "0030"},  {"1200", "2430", 1, "2400"},  {"1200", "2700", 1, "2400"},
                 {"2200", "2700", 0, nullptr}, {"1200", "3000", 0, nullptr}, {"1200", "1275", 0, nullptr},
                 {"0010", "0000", 0, nullptr}, {"1000", "0000", 1, "0001"},  {"1000", "1015", 1, "1015"}};
    for (const auto& c : cases) {
        std::string text = c.typed;
        EXPECT_EQ(ValidateTimeEntry(c.previous, text), c.accepted) << (c.previous ? c.previous : "-") << " " << c.typed;
        if (c.result) {
            EXPECT_EQ(text, c.result) << c.typed;
        }
    }
    std::string t = "2430";
    EXPECT_EQ(NormalizeTimeField("2400", t), 1);
    std::string d = "20240101";
    EXPECT_EQ(CheckTypedDate(nullptr, d), 1);
}

}  // namespace
