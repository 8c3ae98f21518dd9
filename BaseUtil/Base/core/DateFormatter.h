#pragma once
// Dates travel as YYYYMMDD, times as HHMM and time stamps as HHMMSSmmm.
// DateFormatter turns them into the display form the installation chose
// (GuiSys.ini [Date_Format] DateDisplayStyle and TimeDisplayStyle, month
// names per interface language from month.dat), gives today's date and the
// time in the fixed forms, does date arithmetic and serves the date and time
// edits with masks and keystroke checks. One per process, owned by the main
// frame. Formatting results live in the formatter until its next operation.
#include <array>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

// 1 when the year is a leap year.
int IsLeapYear(int year);
// 1 when month is 1-12 and day lies within that month of that year.
int IsValidDayOfMonth(int month, int day, int year);
int IsValidDate(int month, int day, int year);

// The platform's date-time value: days since 30 December 1899, fraction = time of day.
struct OleDateTime {
    enum class Status { Valid, Invalid, Null };
    double value = 0.0;
    Status status = Status::Null;
};

class DateFormatter {
public:
    DateFormatter();
    virtual ~DateFormatter();
    DateFormatter(const DateFormatter&) = delete;
    DateFormatter& operator=(const DateFormatter&) = delete;

    // Month names of a language (lower case; "eng" when empty) from its
    // month.dat; the English names, written to a new month.dat, when missing.
    void LoadMonthNames(std::string_view language);
    // Sets the language and reloads the month names when it changed.
    void SetLanguage(std::string_view language);
    // Lines "<code> <month.dat line>": each language's lines go to its month.dat.
    void WriteMonthFiles(int count, const std::vector<std::string>& lines);
    // Date style 0-49, time style 0-39 (others 0); saved to vorlacom's GuiSys.ini on the profile side.
    void SetDisplayStyles(int dateStyle, int timeStyle);

    const char* FormatDate(std::string_view text);
    const char* FormatDateNumber(long date);
    const char* FormatTime(std::string_view text);
    const char* FormatTimeNumber(long time);
    const char* FormatTimestamp(std::string_view text);

    const char* TodayText();
    long TodayNumber() const;
    static long DateNumberOf(std::time_t time);
    const char* NowHourMinute();
    long NowHourMinuteNumber() const;
    const char* NowTimestamp();

    const char* AddToDate(int days, int months, int years, long date);
    const char* AddToDateText(int days, int months, int years, std::string_view date);
    long AddToDateNumber(int days, int months, int years, long date);
    // Whole seconds from the second moment to the first (local time); 0 when
    // either is no yyyymmdd date and hhmm time.
    static long SecondsBetween(long date1, long time1, long date2, long time2);

    static OleDateTime ToOleDate(std::string_view text);
    static OleDateTime ToOleTime(std::string_view text);

    // Day, month and year of YYYYMMDD in the order of the sequence, no separators.
    static void ToSequenceOrder(std::string_view text, std::string_view sequence, std::string& destination);
    static void FromSequenceOrder(std::string_view text, std::string_view sequence, std::string& destination);
    static void ComposeBySequence(std::string_view text, std::string_view sequence, std::string& destination) {
        ToSequenceOrder(text, sequence, destination);
    }
    static void ParseBySequence(std::string_view text, std::string_view sequence, std::string& destination) {
        FromSequenceOrder(text, sequence, destination);
    }
    // Lower case; anything but a permutation of d, m and y becomes "dmy".
    static void NormaliseSequence(std::string& text);
    // Fills the placeholders (#, @, A, U, a) of a mask of at most 7 characters.
    static std::string ApplyMask(std::string_view text, std::string_view mask);

    const std::string& GetTimeMask() const { return timeMask_; }
    const std::string& GetDateMask() const { return dateMask_; }
    const std::string& GetDateSequence() const { return dateSequence_; }
    char GetDateSeparator() const { return dateSeparator_; }
    char GetHourSeparator() const { return hourSeparator_; }
    int GetDateDisplayStyle() const { return dateStyle_; }
    int GetTimeDisplayStyle() const { return timeStyle_; }
    const std::string& GetLanguage() const { return language_; }
    const std::string& GetShortMonthName(int month) const;
    const std::string& GetLongMonthName(int month) const;

private:
    void ReadSettings();
    void SetEnglishNames();
    const char* Result(std::string text);

    std::string timeMask_;
    std::string dateMask_;
    std::string dateSequence_ = "dmy";
    char dateSeparator_ = ' ';
    char hourSeparator_ = ':';
    int dateStyle_ = 0;
    int timeStyle_ = 0;
    std::string result_;
    std::array<std::string, 13> shortNames_;
    std::array<std::string, 13> longNames_;
    std::string language_;
};

// Keystroke checks of the date and time edits: 1 when the change from the
// previous text to the new one is accepted; the new text may be completed in place.
int ValidateDateEntry(const char* previous, std::string& text);
int ValidateTimeEntry(const char* previous, std::string& text);
inline int CheckTypedDate(const char* previous, std::string& text) { return ValidateDateEntry(previous, text); }
inline int NormalizeTimeField(const char* previous, std::string& text) { return ValidateTimeEntry(previous, text); }

// The form of a YYYYMMDD text in a date style (0-49; others as 0), with month
// names indexed 1-12 (English when none are given), and of an HHMM text in a time
// style. The formatter shows dates through these, and a server composing dates
// into its replies uses them with the styles it hands the client, so that a date
// looks the same in a list, a panel and a history.
std::string FormatDateInStyle(std::string_view text, int dateStyle,
                              const std::array<std::string, 13>* shortNames = nullptr,
                              const std::array<std::string, 13>* longNames = nullptr);
std::string FormatTimeInStyle(std::string_view text, int timeStyle);

// A date (YYYYMMDD; 0 or less shows nothing), a time (HHMM) and both, as the
// process's formatter shows them (the configured styles; the default style when
// the process has no formatter). Every date a desk form shows goes through these.
std::string ShownDate(long date);
std::string ShownTime(long time);
std::string ShownDateTime(long date, long time);

// The process-wide formatter, which the main frame creates and registers.
DateFormatter* GetDateFormatter();
void SetDateFormatter(DateFormatter* formatter);
