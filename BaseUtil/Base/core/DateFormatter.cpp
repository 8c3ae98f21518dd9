/*
 * Shows dates kept as yyyymmdd and times kept as HHMM in numbered styles, checks typed entries and
 * does date arithmetic. A DateFormatter loads the month names of the current language, then its
 * styles, separators and masks from the ini settings, and hands names and styles to the free
 * functions FormatDateInStyle and FormatTimeInStyle. Its methods that return const char* share one
 * buffer, so the next such call overwrites the text. ShownDate and ShownTime use the formatter set
 * by SetDateFormatter and fall back to style 0 without one.
 */
#include "core/DateFormatter.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "core/ClientSettings.h"
#include "core/LanguageList.h"
#include "core/WallClock.h"
#include "forms/fields/FieldUtils.h"
#include "platform/fs/Files.h"

namespace {

// Not owned: SetDateFormatter only replaces the pointer, so whoever sets a formatter must keep it
// alive until another or null is set.
DateFormatter* g_dateFormatter = nullptr;
// The month name getters return references, so their empty answer needs an object that outlives
// the call.
const std::string kNoName;

constexpr const char* kEnglishShort[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                           "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr const char* kEnglishLong[12] = {"January", "February", "March",     "April",   "May",      "June",
                                          "July",    "August",   "September", "October", "November", "December"};

enum class MonthShown { Digits, LongName, ShortName };

struct DateStyle {
    const char* separator;
    const char* order;  // "dmy", "mdy" or "ymd"
    bool fourDigitYear;
    MonthShown month;
};

// The styles that others are derived from. For 20240305, style 3 gives "05-March-2024", style 33
// "240305" and the default "05/03/24".
DateStyle BaseStyle(int style) {
    switch (style) {
        case 1: return {"-", "dmy", false, MonthShown::Digits};
        case 2: return {"-", "dmy", true, MonthShown::Digits};
        case 3: return {"-", "dmy", true, MonthShown::LongName};
        case 4: return {"-", "dmy", true, MonthShown::ShortName};
        case 5: return {"-", "mdy", false, MonthShown::Digits};
        case 6: return {"-", "mdy", true, MonthShown::Digits};
        case 7: return {"-", "mdy", true, MonthShown::LongName};
        case 8: return {"-", "mdy", true, MonthShown::ShortName};
        case 31: return {"", "dmy", false, MonthShown::Digits};
        case 32: return {"", "mdy", false, MonthShown::Digits};
        case 33: return {"", "ymd", false, MonthShown::Digits};
        case 34: return {"", "dmy", true, MonthShown::Digits};
        case 35: return {"", "mdy", true, MonthShown::Digits};
        case 36: return {"", "ymd", true, MonthShown::Digits};
        default: return {"/", "dmy", false, MonthShown::Digits};
    }
}

// Styles 11-18 and 21-28 are 1-8 with "/" or a blank as separator, and 41-46 are 31-36 with "/".
// So 14 becomes 4 and shows "05/Mar/2024", and 46 becomes 36 and shows "2024/03/05". Numbers in
// the gaps, such as 9 or 37, get the default.
DateStyle SelectDateStyle(int style) {
    if (style >= 1 && style <= 8) return BaseStyle(style);
    if (style >= 11 && style <= 18) {
        DateStyle s = BaseStyle(style - 10);
        s.separator = "/";
        return s;
    }
    if (style >= 21 && style <= 28) {
        DateStyle s = BaseStyle(style - 20);
        s.separator = " ";
        return s;
    }
    if (style >= 31 && style <= 36) return BaseStyle(style);
    if (style >= 41 && style <= 46) {
        DateStyle s = BaseStyle(style - 10);
        s.separator = "/";
        return s;
    }
    return BaseStyle(0);
}

struct TimeStyle {
    const char* separator;
    bool twelveHour;
};

// Styles 4 to 6 repeat 1 to 3 on the 12-hour clock, and 7 is the default with a marker. "1430"
// shows as "14:30" in style 1, "02:30 PM" in 4 and "0230 PM" in 7.
TimeStyle SelectTimeStyle(int style) {
    switch (style) {
        case 1: return {":", false};
        case 2: return {"-", false};
        case 3: return {" ", false};
        case 4: return {":", true};
        case 5: return {"-", true};
        case 6: return {" ", true};
        case 7: return {"", true};
        default: return {"", false};
    }
}

// Cannot fail: a position past the end and a character that is no digit both count as 0, so "2x24"
// reads as 2024. Callers must check the range of the result themselves.
int Digits(std::string_view text, size_t at, size_t count) {
    int value = 0;
    for (size_t i = at; i < at + count; ++i) {
        const char c = i < text.size() ? text[i] : '0';
        value = value * 10 + ((c >= '0' && c <= '9') ? c - '0' : 0);
    }
    return value;
}

// The text padded with "0" to `width` characters, so short input never reads past its end.
std::string Padded(std::string_view text, size_t width) {
    std::string s(text.substr(0, width));
    // The zeros go on the right: "930" at width 4 becomes "9300", not "0930". Numbers therefore
    // have to be formatted with leading zeros before they come here.
    s.resize(width, '0');
    return s;
}

// The local time of a moment. localtime() looks the time zone up again on every call
// (it reads the zone file's state each time), and every server call asks for the date
// and the time of day: the last second's answer is kept while the zone setting stays
// the same. False when the moment has no local time.
bool LocalTimeOf(std::time_t t, std::tm& out) {
    struct Kept {
        bool valid = false;
        std::time_t at = 0;
        std::optional<std::string> zone;  // the TZ setting it was made under
        std::tm local{};
    };
    // One kept answer per thread, so no lock is needed.
    thread_local Kept kept;
    const char* zone = std::getenv("TZ");
    // An unset TZ and an empty one are different settings, which is why the kept zone is optional
    // instead of a plain text.
    const bool sameZone = zone != nullptr ? kept.zone == std::string_view(zone) : !kept.zone.has_value();
    if (!kept.valid || kept.at != t || !sameZone) {
        const std::tm* local = std::localtime(&t);
        if (local == nullptr) {
            kept.valid = false;
            return false;
        }
        kept.local = *local;
        kept.at = t;
        kept.zone = zone != nullptr ? std::optional<std::string>(zone) : std::nullopt;
        kept.valid = true;
    }
    out = kept.local;
    return true;
}

std::tm LocalNow(int* milliseconds = nullptr) {
    const std::int64_t now = vorla::WallClockMilliseconds();
    const auto t = static_cast<std::time_t>(now / 1000);
    if (milliseconds) {
        *milliseconds = static_cast<int>(now % 1000);
    }
    std::tm result{};
    // When the moment has no local time, `result` stays zeroed and the time of day reads as
    // midnight.
    LocalTimeOf(t, result);
    return result;
}

// Leading zeros keep year, month and day at fixed columns: 305 gives "00000305", that is year
// 0000, month 03, day 05.
std::string Format8(long value) {
    char text[32];
    std::snprintf(text, sizeof text, "%08ld", value);
    return text;
}

// Days since 1 January 1970 of a civil date.
long DaysFromCivil(int y, int m, int d) {
    // Counting the year from March puts the leap day last, so the month lengths before it follow
    // one formula. For 1 January 1970: y 1969, era 4, yoe 369, doy 306, doe 135080, and 4 * 146097
    // + 135080 - 719468 is 0.
    y -= m <= 2 ? 1 : 0;
    const long era = (y >= 0 ? y : y - 399) / 400;
    const long yoe = y - era * 400;
    const long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

constexpr long kOleEpochFromUnixDays = 25569;  // 30 December 1899 to 1 January 1970

// Hours and the AM/PM marker of the 12-hour clock.
int TwelveHour(int hour, const char*& marker) {
    if (hour >= 13 && hour <= 23) {
        marker = " PM";
        return hour - 12;
    }
    if (hour >= 0 && hour <= 11) {
        marker = " AM";
        return hour;
    }
    if (hour == 24) {
        marker = " AM";
        return 12;
    }
    if (hour == 12) {
        marker = " PM";
        return 12;
    }
    marker = "";  // not a clock hour: shown as it stands, without a marker
    return hour;
}

// The hours of a text that starts HH as the style shows them, and the marker
// that ends the time ("" on the 24-hour clock).
std::string HoursShown(const std::string& time, const TimeStyle& style, const char*& marker) {
    marker = "";
    // On the 24-hour clock the two characters are copied as they are; only the 12-hour clock turns
    // them into a number. `time` must hold at least two characters, which the callers get from
    // Padded.
    if (!style.twelveHour) return time.substr(0, 2);
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d", TwelveHour(Digits(time, 0, 2), marker));
    return buffer;
}

}  // namespace

int IsLeapYear(int year) { return ((year % 4 == 0 && year % 100 != 0) || year % 400 == 0) ? 1 : 0; }

int IsValidDayOfMonth(int month, int day, int year) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month must be checked before it indexes the table.
    if (month < 1 || month > 12 || day < 1) return 0;
    const int length = kDays[month - 1] + ((month == 2 && IsLeapYear(year)) ? 1 : 0);
    return day <= length ? 1 : 0;
}

int IsValidDate(int month, int day, int year) { return IsValidDayOfMonth(month, day, year); }

namespace {
// The days of a real month (1 to 12).
int DaysInMonth(int month, int year) {
    // The month indexes the table unchecked, so callers have to test it first, as AddToDateText
    // does with IsValidDate.
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return kDays[month - 1] + ((month == 2 && IsLeapYear(year)) ? 1 : 0);
}
}  // namespace

DateFormatter* GetDateFormatter() { return g_dateFormatter; }
void SetDateFormatter(DateFormatter* formatter) { g_dateFormatter = formatter; }

std::string FormatDateInStyle(std::string_view text, int dateStyle, const std::array<std::string, 13>* shortNames,
                              const std::array<std::string, 13>* longNames) {
    // Without this an empty date would be padded to zeros and shown as "00/00/00".
    if (text.empty()) return {};
    const std::string date = Padded(text, 8);
    const DateStyle style = SelectDateStyle(dateStyle);
    std::string out;
    for (int i = 0; i < 3; ++i) {
        if (i > 0) out += style.separator;
        switch (style.order[i]) {
            case 'd': out += date.substr(6, 2); break;
            case 'm': {
                const std::string digits = date.substr(4, 2);
                // An unset month stays "00" in the name styles too. A month such as 13 also
                // becomes "00" there, while the digit styles show it as it stands.
                if (digits == "00" || style.month == MonthShown::Digits) {
                    out += digits;
                } else {
                    const int month = Digits(date, 4, 2);
                    if (month < 1 || month > 12) {
                        out += "00";
                    } else if (style.month == MonthShown::LongName) {
                        // The name tables have 13 entries and are indexed by the month itself,
                        // whereas the English tables start at 0. A null table means the English
                        // names.
                        out += longNames != nullptr ? (*longNames)[month] : std::string(kEnglishLong[month - 1]);
                    } else {
                        out += shortNames != nullptr ? (*shortNames)[month] : std::string(kEnglishShort[month - 1]);
                    }
                }
                break;
            }
            default: out += style.fourDigitYear ? date.substr(0, 4) : date.substr(2, 2); break;
        }
    }
    return out;
}

std::string FormatTimeInStyle(std::string_view text, int timeStyle) {
    if (text.empty()) return {};
    // HHMM only: a longer text shows its first four digits. Callers with a
    // timestamp (HHMMSSmmm) ask FormatTimestamp for it by name.
    const std::string time = Padded(text, 4);
    const TimeStyle style = SelectTimeStyle(timeStyle);
    const char* marker = "";
    const std::string hours = HoursShown(time, style, marker);
    return hours + style.separator + time.substr(2, 2) + marker;
}

std::string ShownDate(long date) {
    if (date <= 0) return {};
    const std::string text = Format8(date);
    // The shared buffer is copied into the returned string here, so ShownDateTime can join a date
    // and a time though both come out of the same formatter.
    if (DateFormatter* dates = GetDateFormatter()) return dates->FormatDate(text);
    return FormatDateInStyle(text, 0);
}

std::string ShownTime(long time) {
    // Unlike a date of 0, a time of 0 is a real value, midnight, so only negative times give the
    // empty text.
    if (time < 0) return {};
    char text[24];
    // The leading zeros matter because FormatTimeInStyle pads on the right: 930 must arrive as
    // "0930".
    std::snprintf(text, sizeof text, "%04ld", time);
    if (DateFormatter* dates = GetDateFormatter()) return dates->FormatTime(text);
    return FormatTimeInStyle(text, 0);
}

std::string ShownDateTime(long date, long time) {
    if (date <= 0) return {};
    return ShownDate(date) + " " + ShownTime(time);
}

DateFormatter::DateFormatter() {
    const LanguageList* languages = GetLanguageList();
    // The language list has to be set before the formatter is made; without it the empty code
    // selects "eng".
    LoadMonthNames(languages ? std::string_view(languages->GetCurrentCode()) : std::string_view());
    ReadSettings();
}

DateFormatter::~DateFormatter() = default;

void DateFormatter::ReadSettings() {
    std::string value;
    ReadCommonGuiSysSetting("Date_Format", "DateDisplayStyle", "0", value, 10, 1, 0);
    dateStyle_ = FieldToInt(value.c_str(), static_cast<int>(value.size()));
    if (dateStyle_ < 0 || dateStyle_ > 49) dateStyle_ = 0;
    ReadCommonGuiSysSetting("Date_Format", "TimeDisplayStyle", "0", value, 10, 1, 0);
    timeStyle_ = FieldToInt(value.c_str(), static_cast<int>(value.size()));
    if (timeStyle_ < 0 || timeStyle_ > 7) timeStyle_ = 0;

    // Profile side only, found even when empty: a missing value gives ":".
    ReadIniValue(2, "Date_Format", "HourSeparator", value, 10, 0, 0);
    // The letter s stands for a blank here, as it does for the date separator below. A value of
    // several characters gives ":".
    hourSeparator_ = value.size() == 1 ? value[0] : ':';
    if (hourSeparator_ == 's' || hourSeparator_ == 'S') hourSeparator_ = ' ';

    ReadCommonSetting("Date_Format", "DateSequence", "dmy", value, 10, 3, 1);
    NormaliseSequence(value);
    dateSequence_ = value;

    ReadCommonSetting("Date_Format", "DateSeparator", "s", value, 10, 1, 1);
    dateSeparator_ = value.size() == 1 ? value[0] : 's';
    if (dateSeparator_ == 's' || dateSeparator_ == 'S') dateSeparator_ = ' ';

    // The masks show where digits are typed. Sequence "dmy" with separator "/" gives "##/##/####",
    // and "ymd" gives "####/##/##". They depend on the sequence and separators, so they are built
    // last.
    timeMask_ = std::string("##") + hourSeparator_ + "##";
    dateMask_.clear();
    for (size_t i = 0; i < dateSequence_.size(); ++i) {
        if (i > 0) dateMask_ += dateSeparator_;
        dateMask_ += dateSequence_[i] == 'y' ? "####" : "##";
    }
}

void DateFormatter::SetEnglishNames() {
    for (int m = 1; m <= 12; ++m) {
        shortNames_[m] = kEnglishShort[m - 1];
        longNames_[m] = kEnglishLong[m - 1];
    }
}

void DateFormatter::LoadMonthNames(std::string_view language) {
    // `language` may be a view of language_ itself, as in the call from WriteMonthFiles, so
    // nothing may change language_ before this assignment.
    language_.assign(language.empty() ? std::string_view("eng") : language);
    std::transform(language_.begin(), language_.end(), language_.begin(),
                   [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; });
    // Months the file does not name must end up empty, not keep the names of the language before.
    // Entry 0 stays empty for good.
    for (int m = 0; m <= 12; ++m) {
        shortNames_[m].clear();
        longNames_[m].clear();
    }
    // A code that could climb out of the tab folder names no language file.
    if (language_.find_first_of("./\\") != std::string::npos) {
        SetEnglishNames();
        return;
    }
    std::string path;
    MakeCommonPath(path, {"tab", language_, "month.dat"});
    std::optional<std::vector<std::string>> lines;
    // MakeCommonPath leaves the path empty when it fails. The English names then serve without a
    // file being written.
    if (!path.empty()) lines = vorla::platform::ReadTextLines(path);
    if (!lines) {
        // Replace the missing file, so that the next start finds it.
        SetEnglishNames();
        if (path.empty()) return;
        std::vector<std::string> out = {"!------------------------------->",
                                        "! Month Table",
                                        "!",
                                        "! 1) ID - 2",
                                        "! 2) Short - 3",
                                        "! 3) Month - up to 15",
                                        "!-+---+-------------------------"};
        for (int m = 1; m <= 12; ++m) {
            char line[64];
            // The columns must match the reading loop below, which takes the number at 0, the
            // short name at 3 and the long name at 7: "01 Jan January".
            std::snprintf(line, sizeof line, "%02d %-3s %s", m, shortNames_[m].c_str(), longNames_[m].c_str());
            out.emplace_back(line);
        }
        vorla::platform::WriteTextLines(path, out, vorla::platform::LineEnd::CrLf);
        return;
    }
    for (std::string line : *lines) {
        if (line.empty() || line[0] == ' ' || line[0] == '!') continue;
        const size_t withEnd = line.size() + 1;  // the line end counts
        if (withEnd < 8 || withEnd > 22) continue;
        TrimTrailingBlanks(line);
        TrimLeadingBlanks(line);
        if (line.size() < 2) continue;
        const int month = FieldToInt(line.c_str(), 2);
        if (month < 1 || month > 12) continue;
        // The length is tested first because substr throws when its start lies past the end. A
        // line with a number only leaves both names empty, and a later line for the same month
        // replaces the earlier one.
        std::string shortName = line.size() > 3 ? line.substr(3, 3) : std::string();
        TrimTrailingBlanks(shortName);
        shortNames_[month] = shortName;
        longNames_[month] = line.size() > 7 ? line.substr(7) : std::string();
    }
}

void DateFormatter::SetLanguage(std::string_view language) {
    std::string lower(language.empty() ? std::string_view("eng") : language);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; });
    // language_ is kept in lower case, so comparing lower-case codes avoids reading the file again
    // for the same language.
    if (lower != language_) LoadMonthNames(lower);
}

// Each line is a three-letter language code, one separating character and a line of that
// language's month.dat: "eng 01 Jan January" adds "01 Jan January" to tab/eng/month.dat. Lines of
// one language must stand together, since a file is written as soon as the code changes.
void DateFormatter::WriteMonthFiles(int count, const std::vector<std::string>& lines) {
    // A negative count means no lines, and one beyond the vector is cut to its size.
    const size_t n = std::min(static_cast<size_t>(std::max(count, 0)), lines.size());
    std::string code;
    std::vector<std::string> content;
    auto flush = [&] {
        // Before the first accepted line there is no code and nothing to write.
        if (code.empty()) return;
        std::string path;
        MakeCommonPath(path, {"tab", code, "month.dat"});
        if (!path.empty()) vorla::platform::WriteTextLines(path, content, vorla::platform::LineEnd::CrLf);
        content.clear();
    };
    for (size_t i = 0; i < n; ++i) {
        const std::string& line = lines[i];
        if (line.size() < 3) continue;
        std::string lineCode = line.substr(0, 3);
        std::transform(lineCode.begin(), lineCode.end(), lineCode.begin(),
                       [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; });
        // A code that could climb out of the tab folder is not a language.
        if (lineCode.find_first_of("./\\") != std::string::npos) continue;
        if (lineCode != code) {
            flush();
            code = lineCode;
        }
        content.push_back(line.size() > 4 ? line.substr(4) : std::string());
    }
    // The last group has no change of code after it, so it is written here.
    flush();
    // Reloading lets new names take effect at once when the current language was among those
    // written.
    LoadMonthNames(language_);
}

void DateFormatter::SetDisplayStyles(int dateStyle, int timeStyle) {
    dateStyle_ = (dateStyle < 0 || dateStyle > 49) ? 0 : dateStyle;
    timeStyle_ = (timeStyle < 0 || timeStyle > 39) ? 0 : timeStyle;
    // These go to the profile side, which ReadSettings asks before the installation side, so the
    // next start finds them.
    WriteCommonGuiSysSetting("Date_Format", "DateDisplayStyle", std::to_string(dateStyle_));
    WriteCommonGuiSysSetting("Date_Format", "TimeDisplayStyle", std::to_string(timeStyle_));
}

const char* DateFormatter::Result(std::string text) {
    // The returned pointer holds until the next call of Result or the end of the formatter. The
    // new text is complete before result_ is replaced, so an earlier result may be passed back in,
    // as in FormatDate(TodayText()).
    result_ = std::move(text);
    if (result_.size() > 30) result_.resize(30);  // the result buffer holds 30 characters
    return result_.c_str();
}

const char* DateFormatter::FormatDate(std::string_view text) {
    return Result(FormatDateInStyle(text, dateStyle_, &shortNames_, &longNames_));
}

const char* DateFormatter::FormatDateNumber(long date) { return FormatDate(Format8(date)); }

const char* DateFormatter::FormatTime(std::string_view text) { return Result(FormatTimeInStyle(text, timeStyle_)); }

const char* DateFormatter::FormatTimeNumber(long time) {
    char text[32];
    std::snprintf(text, sizeof text, "%04ld", time);
    return FormatTime(text);
}

// The text is HHMMSSmmm, and the style's separator also stands before the milliseconds:
// "143005042" gives "14:30:05:042" in style 1 and "02:30:05:042 PM" in style 4.
const char* DateFormatter::FormatTimestamp(std::string_view text) {
    if (text.empty()) return Result("");
    const std::string stamp = Padded(text, 9);
    const TimeStyle style = SelectTimeStyle(timeStyle_);
    const char* marker = "";
    const std::string hours = HoursShown(stamp, style, marker);
    const std::string sep = style.separator;
    return Result(hours + sep + stamp.substr(2, 2) + sep + stamp.substr(4, 2) + sep + stamp.substr(6, 3) + marker);
}

const char* DateFormatter::TodayText() { return Result(Format8(TodayNumber())); }

long DateFormatter::TodayNumber() const { return DateNumberOf(vorla::WallClockNow()); }

long DateFormatter::DateNumberOf(std::time_t time) {
    std::tm local{};
    if (!LocalTimeOf(time, local)) return 0;
    // tm_year counts from 1900 and tm_mon from 0. A moment without a local time gives 0 above,
    // which ShownDate shows as empty.
    return (local.tm_year + 1900L) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday;
}

const char* DateFormatter::NowHourMinute() {
    char text[16];
    std::snprintf(text, sizeof text, "%04ld", NowHourMinuteNumber());
    return Result(text);
}

long DateFormatter::NowHourMinuteNumber() const {
    const std::tm now = LocalNow();
    return now.tm_hour * 100L + now.tm_min;
}

const char* DateFormatter::NowTimestamp() {
    int ms = 0;
    const std::tm now = LocalNow(&ms);
    char text[32];
    std::snprintf(text, sizeof text, "%02d%02d%02d%03d", now.tm_hour, now.tm_min, now.tm_sec, ms);
    return Result(text);
}

const char* DateFormatter::AddToDate(int days, int months, int years, long date) {
    return AddToDateText(days, months, years, Format8(date));
}

// An empty or all-zero date means today. Years are added with their sign, then months, then days;
// negative months or days add nothing, since both loops run only for positive counts.
const char* DateFormatter::AddToDateText(int days, int months, int years, std::string_view date) {
    std::string start = date.empty() || date == "00000000" ? Format8(TodayNumber()) : Padded(date, 8);
    int y = Digits(start, 0, 4);
    int m = Digits(start, 4, 2);
    int d = Digits(start, 6, 2);
    y += years;
    // Months and days count on one at a time: a month past December is January
    // of the next year, a day past the end of its month (or any day of a month
    // that is none) is the first of the next. The counts are taken in whole
    // runs of steps, so a large count costs no more than a small one.
    while (months > 0) {
        // From October, 5 months go 2 to December, 1 to January of the next year and 2 more to
        // March.
        if (m < 12) {
            const int steps = std::min(months, 12 - m);
            m += steps;
            months -= steps;
        } else if (m == 12 && months >= 12) {
            y += months / 12;  // twelve steps from December are December again
            months %= 12;
        } else {
            m = 1;
            ++y;
            --months;
        }
    }
    constexpr int kDaysIn400Years = 146097;  // the leap-year rule repeats every 400 years
    while (days > 0) {
        // A month that is none gets length 0, so its first day step falls to the last branch,
        // which moves on to a real month: month 00 becomes January.
        const int length = IsValidDate(m, 1, y) ? DaysInMonth(m, y) : 0;
        // Whole 400-year runs land on the same day and month, so they may be taken only from a day
        // that exists. Less than one such run is then left for the steps below.
        if (d >= 1 && d <= length && days >= kDaysIn400Years) {
            y += 400 * (days / kDaysIn400Years);
            days %= kDaysIn400Years;
        } else if (d < length) {
            // From 30 January, 3 days go 1 to the 31st, 1 to 1 February through the last branch
            // and 1 more to the 2nd.
            const int steps = std::min(days, length - d);
            d += steps;
            days -= steps;
        } else {
            d = 1;
            if (++m > 12) {
                m = 1;
                ++y;
            }
            --days;
        }
    }
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02d%02d", y, m, d);
    return Result(text);
}

long DateFormatter::AddToDateNumber(int days, int months, int years, long date) {
    const char* text = AddToDate(days, months, years, date);
    return FieldToLong(text, 8);
}

// Positive when the first moment is the later one: 10:00 against 09:30 of the same day gives 1800.
long DateFormatter::SecondsBetween(long date1, long time1, long date2, long time2) {
    // A moment a record cannot hold (a date past yyyymmdd, a time past hhmm)
    // has no distance to anything.
    auto holdable = [](long date, long time) { return date >= 0 && date <= 99991231 && time >= 0 && time <= 2359; };
    if (!holdable(date1, time1) || !holdable(date2, time2)) return 0;
    auto toTime = [](long date, long time) {
        std::tm tm{};
        tm.tm_year = static_cast<int>(date / 10000) - 1900;
        tm.tm_mon = static_cast<int>(date / 100 % 100) - 1;
        tm.tm_mday = static_cast<int>(date % 100);
        tm.tm_hour = static_cast<int>(time / 100);
        tm.tm_min = static_cast<int>(time % 100);
        // -1 lets mktime decide whether summer time applies on each date, so a span across a clock
        // change counts the seconds that really pass in the local zone.
        tm.tm_isdst = -1;
        return std::mktime(&tm);
    };
    return static_cast<long>(toTime(date1, time1) - toTime(date2, time2));
}

OleDateTime DateFormatter::ToOleDate(std::string_view text) {
    OleDateTime result;
    const std::string date = Padded(text, 8);
    const int y = Digits(date, 0, 4);
    const int m = Digits(date, 4, 2);
    const int d = Digits(date, 6, 2);
    // The length must be tested as well, because padding can make a short text look real:
    // "2024011" would become 10 January 2024. OLE dates start at the year 100.
    if (text.size() < 8 || y < 100 || !IsValidDate(m, d, y)) return result;  // marked null
    // 1 January 2000 is 10957 days after 1970 began, which gives 36526.
    result.value = static_cast<double>(DaysFromCivil(y, m, d) + kOleEpochFromUnixDays);
    result.status = OleDateTime::Status::Valid;
    return result;
}

OleDateTime DateFormatter::ToOleTime(std::string_view text) {
    OleDateTime result;
    const std::string time = Padded(text, 4);
    const int h = Digits(time, 0, 2);
    const int mi = Digits(time, 2, 2);
    if (text.size() < 4 || h > 23 || mi > 59) return result;  // marked null
    // The time is carried on 1 January 1999, day 36161, with the minutes as a part of 1440: "1200"
    // gives 36161.5. Hour 24 is marked null above.
    result.value = static_cast<double>(DaysFromCivil(1999, 1, 1) + kOleEpochFromUnixDays) + (h * 60 + mi) / 1440.0;
    result.status = OleDateTime::Status::Valid;
    return result;
}

// "20240305" with "dmy" gives "05032024", without separators. `text` must not view `destination`,
// which is cleared first.
void DateFormatter::ToSequenceOrder(std::string_view text, std::string_view sequence, std::string& destination) {
    destination.clear();
    const std::string date = Padded(text, 8);
    for (char c : sequence.substr(0, 3)) {
        if (c == 'd' || c == 'D') destination += date.substr(6, 2);
        if (c == 'm' || c == 'M') destination += date.substr(4, 2);
        if (c == 'y' || c == 'Y') destination += date.substr(0, 4);
    }
}

// The reverse of ToSequenceOrder: "05032024" with "dmy" gives "20240305". Missing digits and parts
// the sequence does not name come out as zeros.
void DateFormatter::FromSequenceOrder(std::string_view text, std::string_view sequence, std::string& destination) {
    std::string day = "00";
    std::string month = "00";
    std::string year = "0000";
    size_t at = 0;
    for (char c : sequence.substr(0, 3)) {
        const size_t width = (c == 'y' || c == 'Y') ? 4 : 2;
        // The start is held to the text's length because substr throws beyond it; a short text
        // gives an empty field that is filled with zeros.
        std::string field(text.substr(std::min(at, text.size()), width));
        field.resize(width, '0');
        if (c == 'd' || c == 'D') day = field;
        if (c == 'm' || c == 'M') month = field;
        if (c == 'y' || c == 'Y') year = field;
        at += width;
    }
    destination = year + month + day;
}

void DateFormatter::NormaliseSequence(std::string& text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; });
    // Sorting accepts each order of the three letters and nothing else: "MDY" stays as "mdy",
    // while "ddy" or a longer text becomes "dmy".
    std::string sorted = text;
    std::sort(sorted.begin(), sorted.end());
    if (sorted != "dmy") text = "dmy";
}

// Characters of the text replace the placeholders in turn and other mask characters stay: "1430"
// in "##:##" gives "14:30". When the text runs out the remaining placeholders stand, so "14" gives
// "14:##".
std::string DateFormatter::ApplyMask(std::string_view text, std::string_view mask) {
    std::string out(mask.substr(0, 7));
    size_t next = 0;
    for (char& c : out) {
        if (next >= text.size()) break;
        if (c == '#' || c == '@' || c == 'A' || c == 'U' || c == 'a') c = text[next++];
    }
    return out;
}

const std::string& DateFormatter::GetShortMonthName(int month) const {
    return (month >= 1 && month <= 12) ? shortNames_[month] : kNoName;
}

const std::string& DateFormatter::GetLongMonthName(int month) const {
    return (month >= 1 && month <= 12) ? longNames_[month] : kNoName;
}

// Checks an entry after a keystroke against the text before it, and may complete the century in
// `text`. It returns 1 to accept and 0 to refuse; with no previous text it accepts without
// looking. The day is not compared with the length of its month.
int ValidateDateEntry(const char* previous, std::string& text) {
    if (!previous || !*previous) return 1;
    if (text.size() < 8) return 0;
    const std::string old = Padded(previous, 8);
    // Besides 19 and 20 the list holds pairs that arise when one digit of a century has been
    // overtyped and the other is still old, such as 29.
    static constexpr const char* kCenturies[] = {"00", "08", "09", "10", "18", "19", "20", "28", "29"};
    const std::string century = text.substr(0, 2);
    if (std::none_of(std::begin(kCenturies), std::end(kCenturies), [&](const char* c) { return century == c; })) {
        return 0;
    }
    // The other century digit follows the one just typed: 2 over the first digit of 1999 gives
    // 2999 and then 2099, and 9 over the second digit of 2024 gives 2924 and then 1924.
    if (text[0] != old[0]) {
        if (text[0] == '1') text[1] = '9';
        if (text[0] == '2') text[1] = '0';
    }
    if (text[1] != old[1]) {
        if (text[1] == '9') text[0] = '1';
        if (text[1] == '0') text[0] = '2';
    }
    const int month = Digits(text, 4, 2);
    if (month >= 20) return 0;
    // A month of 13 to 19 passes while its first digit is new, since the second is still to be
    // typed: 05 becomes 15 on the way to 12. Days 32 to 39 get the same treatment below.
    if (month >= 13 && text[4] == old[4]) return 0;
    const int day = Digits(text, 6, 2);
    if (day >= 40) return 0;
    if (day >= 32 && text[6] == old[6]) return 0;
    return 1;
}

int ValidateTimeEntry(const char* previous, std::string& text) {
    const std::string time = Padded(text, 4);
    int hour = Digits(time, 0, 2);
    int minute = Digits(time, 2, 2);
    // With no previous text this is a plain range check that leaves `text` as it is.
    if (!previous || !*previous) return (hour <= 24 && minute <= 59) ? 1 : 0;
    if (text.size() < 4) return 0;
    const std::string old = Padded(previous, 4);
    const int oldHour = Digits(old, 0, 2);
    if (hour >= 30) return 0;
    // Typing 2 over the first digit of "0930" gives "2930": the hour is lowered to 24 here and the
    // minutes are cleared further down, so the entry becomes "2400". If the 2 already stood there,
    // the hour is refused.
    if (hour >= 25) {
        if (time[0] == old[0]) return 0;
        hour = 24;
    }
    if (minute >= 60) return 0;
    // "0000" is not accepted as an entry. Coming from another hour it becomes "0001", as when 0 is
    // typed over the 1 of "1000"; coming from hour 0 it is refused.
    if (hour == 0 && minute == 0) {
        if (oldHour == 0) return 0;
        minute = 1;
    }
    // Nothing follows 24:00. Typing minutes into "2400" moves to the start of the day, so "2430"
    // becomes "0030"; arriving at hour 24 from another hour drops the minutes.
    if (hour == 24 && minute > 0) {
        if (oldHour == 24) {
            hour = 0;
        } else {
            minute = 0;
        }
    }
    char digits[24];  // room for any two ints, though both are range-checked above
    std::snprintf(digits, sizeof digits, "%02d%02d", hour, minute);
    // Only the first four characters are replaced; longer text keeps its tail.
    text.replace(0, 4, digits);
    return 1;
}
