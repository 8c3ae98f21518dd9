/*
 * Turns the text rules of a caption entry into a dated, numbered list of issues. PredictPattern
 * checks the start date, has ParseFrequency, ParseRegularity and ParseCalendar read the rules, and
 * refuses contradictory ones before it walks the calendar. Each step of the walk gives a candidate
 * date; Kept drops the omitted ones, and the rest move the numbering on and are worded by
 * Describe. A parser reports bad input by returning false with a text, which becomes the error of
 * the result. The date arithmetic and the limits on years and issues are shared with the schedule
 * prediction.
 */
#include "tools/demo/prediction/PatternPrediction.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <set>

#include "tools/demo/prediction/SchedulePrediction.h"

namespace vorla::demo::prediction {

namespace {

// Twice a month needs a step of its own: the gap between the 1st and the 16th is neither a fixed
// number of days nor whole months.
enum class Step { kDays, kMonths, kHalfMonths };

// size counts days for kDays and months for kMonths; the walk does not read it for kHalfMonths.
struct Frequency {
    Step step = Step::kMonths;
    long size = 0;
    int perYear = 0;  // a number below 12 that whole months do not give: the months kept
};

// The guard before the atoi and atol calls on rule text: six digits at most cannot overflow, and
// an empty string is no number.
bool AllDigits(const std::string& s) {
    return !s.empty() && s.size() <= 6 && s.find_first_not_of("0123456789") == std::string::npos;
}

// The cast to unsigned char matters because std::tolower is undefined for a negative char.
std::string Lower(std::string s) {
    for (char& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return s;
}

std::string Trimmed(const std::string& s) {
    const auto from = s.find_first_not_of(' ');
    // An empty or all-blank string must leave here, since substr from npos would throw.
    if (from == std::string::npos)
        return {};
    return s.substr(from, s.find_last_not_of(' ') - from + 1);
}

// Keeps empty pieces, so "a,,b" gives three and an empty string gives one. The result therefore
// holds at least one piece, and ParseRegularity may call front() and back() on it unchecked.
std::vector<std::string> Split(const std::string& s, char separator) {
    std::vector<std::string> out;
    std::size_t from = 0;
    while (from <= s.size()) {
        const std::size_t end = s.find(separator, from);
        out.push_back(Trimmed(s.substr(from, end == std::string::npos ? std::string::npos : end - from)));
        if (end == std::string::npos)
            break;
        from = end + 1;
    }
    return out;
}

// Reads a number of issues a year or a one-letter code, in either case. f is written only on
// success, error only on failure.
bool ParseFrequency(const std::string& code, Frequency& f, std::string& error) {
    const std::string c = Lower(Trimmed(code));
    if (AllDigits(c)) {
        const int n = std::atoi(c.c_str());
        if (n == 0) {
            error = "the frequency is 0";
            return false;
        }
        // The divisors of 12 become whole-month steps: 4 gives 12 / 4 = 3 months. Another number
        // below 12, such as 10, walks month by month and keeps 10 in perYear, so that
        // PredictPattern can compare it with the months the regularity leaves.
        if (n == 365) f = {Step::kDays, 1, 0};
        else if (n == 52) f = {Step::kDays, 7, 0};
        else if (n == 24) f = {Step::kHalfMonths, 1, 0};
        else if (n <= 12 && 12 % n == 0) f = {Step::kMonths, 12 / n, 0};
        else if (n < 12) f = {Step::kMonths, 1, n};
        else {
            error = "the frequency " + c + " is not one the demo predicts";
            return false;
        }
        return true;
    }
    static const struct {
        const char* code;
        Frequency f;
    } kCodes[] = {{"d", {Step::kDays, 1, 0}},       {"w", {Step::kDays, 7, 0}},   {"e", {Step::kDays, 14, 0}},
                  {"s", {Step::kHalfMonths, 1, 0}}, {"m", {Step::kMonths, 1, 0}}, {"b", {Step::kMonths, 2, 0}},
                  {"q", {Step::kMonths, 3, 0}},     {"t", {Step::kMonths, 4, 0}}, {"f", {Step::kMonths, 6, 0}},
                  {"a", {Step::kMonths, 12, 0}},    {"g", {Step::kMonths, 24, 0}}};
    for (const auto& k : kCodes)
        if (c == k.code) {
            f = k.f;
            return true;
        }
    error = c.empty() ? "there is no frequency" : "the frequency code \"" + c + "\" is unknown";
    return false;
}

struct Regularity {
    // Sets, so a month or weekday named twice counts once when PredictPattern compares their sizes
    // with 12 and 7.
    std::set<int> omittedMonths;
    std::set<int> omittedWeekdays;      // 0 Monday .. 6 Sunday
    std::vector<std::pair<int, int>> combined;  // first month, months combined into it
};

// Each part is a two-letter kind followed by its list, and parts of the same kind add up. Empty
// parts are skipped, so an empty text or a trailing ';' is fine, but a kind with nothing after it
// is refused because its one empty piece is no month or weekday.
bool ParseRegularity(const std::string& text, Regularity& r, std::string& error) {
    static const char* kDays[] = {"mo", "tu", "we", "th", "fr", "sa", "su"};
    for (const std::string& part : Split(Lower(text), ';')) {
        if (part.empty())
            continue;
        const std::string kind = part.substr(0, 2), rest = part.size() > 2 ? part.substr(2) : std::string();
        if (kind == "om") {
            for (const std::string& m : Split(rest, ',')) {
                const int month = AllDigits(m) ? std::atoi(m.c_str()) : 0;
                if (month < 1 || month > 12) {
                    error = "the omitted month \"" + m + "\" is not a month";
                    return false;
                }
                r.omittedMonths.insert(month);
            }
        } else if (kind == "cm") {
            for (const std::string& group : Split(rest, ',')) {
                const std::vector<std::string> months = Split(group, '/');
                // Something that is not a number becomes 0, which the range test below refuses.
                // "11/12" is stored as (11, 12); "12/01" is refused because a combination may not
                // run over the end of the year.
                const int first = AllDigits(months.front()) ? std::atoi(months.front().c_str()) : 0;
                const int last = AllDigits(months.back()) ? std::atoi(months.back().c_str()) : 0;
                if (months.size() < 2 || first < 1 || last > 12 || last <= first) {
                    error = "the combined months \"" + group + "\" are not months in order";
                    return false;
                }
                r.combined.emplace_back(first, last);
            }
        } else if (kind == "od") {
            for (const std::string& d : Split(rest, ',')) {
                const auto* at = std::find_if(std::begin(kDays), std::end(kDays), [&](const char* k) { return d == k; });
                if (at == std::end(kDays)) {
                    error = "the omitted day \"" + d + "\" is not a weekday";
                    return false;
                }
                r.omittedWeekdays.insert(static_cast<int>(at - std::begin(kDays)));
            }
        } else {
            error = "the regularity \"" + part + "\" is not one the demo predicts";
            return false;
        }
    }
    return true;
}

// 0 Monday .. 6 Sunday.
int Weekday(long date) {
    const long y = date / 10000, m = date / 100 % 100, d = date % 100;
    static const int kOffsets[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    const long yy = m < 3 ? y - 1 : y;
    // The table holds each month's weekday shift, and January and February count with the year
    // before so that the leap day falls at its end. For 20240101, yy is 2023 and the sum 2023 +
    // 505 - 20 + 5 + 0 + 1 = 2514 leaves 1, a Monday when Sunday is 0; the return turns that into
    // 0.
    const int sunday0 = static_cast<int>((yy + yy / 4 - yy / 100 + yy / 400 + kOffsets[m - 1] + d) % 7);
    return (sunday0 + 6) % 7;
}

// The month a combined issue covers up to (its own month when none).
int CombinedUntil(const Regularity& r, int month) {
    for (const auto& [first, last] : r.combined)
        if (month == first)
            return last;
    return month;
}

// True for the later months of a combination only. With "cm11/12" December is inside and November
// is not, as November carries the joint issue.
bool InsideCombination(const Regularity& r, int month) {
    for (const auto& [first, last] : r.combined)
        if (month > first && month <= last)
            return true;
    return false;
}

// Decides whether a candidate date becomes an issue; a single rule against it is enough to drop
// it.
bool Kept(const Regularity& r, long date) {
    const int month = static_cast<int>(date / 100 % 100);
    return r.omittedMonths.count(month) == 0 && !InsideCombination(r, month) &&
           r.omittedWeekdays.count(Weekday(date)) == 0;
}

// The change points as mmdd.
bool ParseCalendar(const std::string& text, std::vector<int>& points, std::string& error) {
    for (const std::string& p : Split(text, ',')) {
        if (p.empty())
            continue;
        const int v = AllDigits(p) ? std::atoi(p.c_str()) : -1;
        // One or two digits are a month and mean its first day: "07" becomes 701, while "0715"
        // stays 715. The -1 of a piece that is no number is caught by v < 0 below.
        const int mmdd = p.size() <= 2 ? v * 100 + 1 : v;
        if (v < 0 || p.size() > 4 || mmdd / 100 < 1 || mmdd / 100 > 12 || mmdd % 100 < 1 || mmdd % 100 > 31) {
            error = "the calendar change \"" + p + "\" is not a month or a day";
            return false;
        }
        points.push_back(mmdd);
    }
    return true;
}

// True when a change point lies after `before` and on or before `date`.
bool Crossed(const std::vector<int>& points, long before, long date) {
    // Each point is tried in every year the span touches. From 20231201 to 20240101 the point 101
    // misses as 20230101 but hits as 20240101, so a change at the turn of the year is seen.
    for (long y = before / 10000; y <= date / 10000; ++y)
        for (int mmdd : points) {
            const long point = y * 10000 + mmdd;
            if (point > before && point <= date)
                return true;
        }
    return false;
}

// A value AllDigits refuses, such as "A", comes back unchanged, so the numbering stands still
// there instead of failing.
std::string Next(const std::string& value) {
    return AllDigits(value) ? std::to_string(std::atol(value.c_str()) + 1) : value;
}

std::string TwoDigits(long v) { return (v < 10 ? "0" : "") + std::to_string(v); }

// A level shows only when it has both a value and a caption. The chronology goes in one pair of
// brackets, which is left out when all its parts are empty.
std::string Describe(const std::array<std::string, 8>& captions, const PatternIssue& issue) {
    std::string text;
    text.reserve(40);
    for (std::size_t i = 0; i < 8; ++i) {
        if (issue.enumeration[i].empty() || captions[i].empty())
            continue;
        if (!text.empty())
            text += ':';
        text += captions[i];
        text += issue.enumeration[i];
    }
    bool first = true;
    for (const std::string& c : issue.chronology) {
        if (c.empty())
            continue;
        text += first ? " (" : ":";
        text += c;
        first = false;
    }
    if (!first)
        text += ')';
    return text;
}

}  // namespace

PatternPrediction PredictPattern(const CaptionRule& caption, const LevelStart& start, long untilDate, int count) {
    PatternPrediction out;
    auto fail = [&out](std::string error) {
        out.error = std::move(error);
        return out;
    };
    if (!ValidDate(start.startDate))
        return fail("the start date is not a date between 1900 and 2999");
    Frequency f;
    Regularity regularity;
    std::vector<int> changes;
    std::string error;
    // The chain stops at the first parser that fails, so error holds the text of the first fault
    // found.
    if (!ParseFrequency(caption.frequency, f, error) || !ParseRegularity(caption.regularity, regularity, error) ||
        !ParseCalendar(caption.calendarChange, changes, error))
        return fail(error);
    const std::string unitsText = Trimmed(caption.units[1]);
    if (!unitsText.empty() && (!AllDigits(unitsText) || std::atoi(unitsText.c_str()) == 0))
        return fail("the units of level b are \"" + unitsText + "\", not a number above 0");
    const int units = unitsText.empty() ? 0 : std::atoi(unitsText.c_str());
    // Rules that could never yield an issue are refused before the walk.
    if (f.step != Step::kDays && regularity.omittedMonths.size() >= 12)
        return fail("the regularity omits every month");
    if (f.step == Step::kDays && regularity.omittedWeekdays.size() >= 7)
        return fail("the regularity omits every weekday");
    if (f.perYear > 0) {
        int kept = 0;
        // A combination counts as one month, that of its first. The frequency 10 fits "om07,08",
        // which keeps 10 months, but not "cm07/08", which keeps 11.
        for (int m = 1; m <= 12; ++m) kept += regularity.omittedMonths.count(m) == 0 && !InsideCombination(regularity, m);
        if (kept != f.perYear)
            return fail("the frequency " + std::to_string(f.perYear) + " does not match the " + std::to_string(kept) +
                        " months the regularity keeps");
    }

    const bool restart = caption.continuity[1] != 'c';
    std::array<std::string, 8> captions;
    for (std::size_t i = 0; i < 8; ++i) captions[i] = Trimmed(caption.captions[i]);
    const long horizon = AddMonths(start.startDate, 12L * kMaxYears);
    const long last = untilDate > 0 ? std::min(untilDate, horizon) : horizon;
    const int wanted = count > 0 ? std::min(count, kMaxIssues) : kMaxIssues;
    out.issues.reserve(static_cast<std::size_t>(count > 0 ? wanted : 400));
    PatternIssue issue;
    issue.enumeration = start.enumeration;
    for (auto& e : issue.enumeration) e = Trimmed(e);
    if (issue.enumeration[1].empty())
        issue.enumeration[1] = "1";
    // 0 means that no issue has been kept yet; the first one takes the start's enumeration as it
    // is.
    long previous = 0;
    // Where the first issue stands in its volume: its number, when numbers restart.
    int inVolume = restart && AllDigits(issue.enumeration[1]) ? std::max(1, std::atoi(issue.enumeration[1].c_str())) : 1;
    // k counts steps and not issues, so dropped dates do not use up the wanted number. Each date
    // is reckoned from the start and not from the one before: monthly from 20240131 gives 20240229
    // and then 20240331, where chained steps would stay on the 29th.
    for (long k = 0; static_cast<int>(out.issues.size()) < wanted; ++k) {
        long date = 0;
        switch (f.step) {
        case Step::kDays: date = AddDays(start.startDate, k * f.size); break;
        case Step::kMonths: date = AddMonths(start.startDate, k * f.size); break;
        case Step::kHalfMonths: {
            // Even k gives the 1st and odd k the 16th. A start on 20240110 skips 20240101 at k = 0
            // and has its first issue on 20240116.
            const long first = start.startDate - start.startDate % 100 + 1;
            date = AddMonths(first, k / 2) + (k % 2 != 0 ? 15 : 0);
            if (date < start.startDate)
                continue;
            break;
        }
        }
        // Dates only rise with k, so the first one past the end finishes the walk. ValidDate also
        // ends it after the year 2999, which the horizon of a late start can exceed.
        if (date > last || !ValidDate(date))
            break;
        if (!Kept(regularity, date))
            continue;
        if (previous != 0) {
            // Calendar changes, when given, take the place of the units. With 12 units and
            // restarting numbers, a start at no. 3 sets inVolume to 3, so the volume turns after
            // ten issues, 3 to 12.
            const bool turn = !changes.empty() ? Crossed(changes, previous, date) : units > 0 && inVolume >= units;
            if (turn) {
                issue.enumeration[0] = Next(issue.enumeration[0]);
                issue.enumeration[1] = restart ? "1" : Next(issue.enumeration[1]);
                inVolume = 1;
            } else {
                issue.enumeration[1] = Next(issue.enumeration[1]);
                ++inVolume;
            }
        }
        // Set for kept issues only. With a change at 07 and "om07,08", the span from June to
        // September still holds 1 July, so September opens the new volume.
        previous = date;
        const int month = static_cast<int>(date / 100 % 100), until = CombinedUntil(regularity, month);
        issue.date = date;
        // November under "cm11/12" reads "11/12". The day stays empty for month steps, where year
        // and month tell the issues apart.
        issue.chronology = {std::to_string(date / 10000),
                            until != month ? TwoDigits(month) + "/" + TwoDigits(until) : TwoDigits(month),
                            f.step == Step::kMonths ? std::string() : TwoDigits(date % 100), "", ""};
        issue.text = Describe(captions, issue);
        out.issues.push_back(issue);
    }
    // Reached, for example, when untilDate lies before the start date.
    if (out.issues.empty())
        return fail("the pattern yields no issue");
    out.ok = true;
    return out;
}

}  // namespace vorla::demo::prediction
