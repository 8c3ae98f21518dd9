/*
 * Turns the server's version list and log into rows for display and into a plain text report. Both
 * lists come as length-prefixed items, which CutHistoryText and CutLogText cut into strings.
 * HistoryRows then reads each string with HistoryRowOf or LogRowOf, drops those without a readable
 * date or outside the filter, and keeps the rest in order. Dates from the lists and bounds typed
 * by the user both become a HistoryMoment, so one comparison of keys serves for the period. The
 * functions share no state.
 */
#include "vorlaadm/tables/navigator/TableHistory.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "picklists/StaffPermissionRules.h"

namespace vorlaadm::tables {
namespace {

// The item texts of a list whose items each begin with their whole length in four
// digits; a length under 4 or past the text ends the list.
std::vector<std::string_view> Items(std::string_view text) {
    // The length counts its own four digits: "0006ab0007xyz" gives "ab" and "xyz". The views point
    // into the caller's text, so that text must outlive them.
    std::vector<std::string_view> items;
    while (text.size() >= 4) {
        if (!std::all_of(text.begin(), text.begin() + 4, [](char c) { return c >= '0' && c <= '9'; }))
            break;
        const std::size_t n = static_cast<std::size_t>(std::atoi(std::string(text.substr(0, 4)).c_str()));
        if (n < 4 || n > text.size())
            break;
        items.push_back(text.substr(4, n - 4));
        text.remove_prefix(n);
    }
    return items;
}

std::string TrimRight(std::string text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n'))
        text.pop_back();
    return text;
}


bool AllDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Needs a month from 1 to 12, since it indexes the table with month - 1; Valid tests the month
// before it calls this.
int DaysIn(int year, int month) {
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2 && ((year % 4 == 0 && year % 100 != 0) || year % 400 == 0))
        return 29;
    return kDays[month - 1];
}

bool Valid(const HistoryMoment& m) {
    return m.year > 0 && m.month >= 1 && m.month <= 12 && m.day >= 1 && m.day <= DaysIn(m.year, m.month) &&
           m.hour >= 0 && m.hour < 24 && m.minute >= 0 && m.minute < 60 && m.second >= 0 && m.second < 60;
}

// Drops `width` characters and the blanks after them; false when fewer remain.
bool Skip(std::string_view& text, std::size_t width) {
    if (text.size() < width)
        return false;
    text.remove_prefix(width);
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    return true;
}

}  // namespace

std::optional<std::vector<std::string>> CutHistoryText(std::string_view text, std::vector<std::string>* cut) {
    std::vector<std::string> entries;
    bool failed = false;
    for (std::string_view item : Items(text)) {
        // Each check asks for at least one character beyond the field it skips, so an item that
        // ends with its third field counts as cut short. One such item stops the loop, and the
        // entries before it reach the caller only through `cut`.
        if (!Skip(item, 8) || item.size() < 7 || !Skip(item, 6) || item.size() <= 9 || !Skip(item, 9)) {
            failed = true;
            break;
        }
        entries.emplace_back(TrimRight(std::string(item)));
    }
    if (cut != nullptr)
        *cut = entries;
    if (failed || entries.empty())
        return std::nullopt;
    return entries;
}

std::vector<std::string> CutLogText(std::string_view text) {
    std::vector<std::string> lines;
    for (std::string_view item : Items(text))
        lines.emplace_back(item);
    return lines;
}

std::optional<HistoryMoment> ReadHistoryMoment(std::string_view text) {
    const std::size_t blank = text.find(' ');
    if (blank == std::string_view::npos)
        return std::nullopt;
    const std::string_view date = text.substr(0, blank);
    std::string_view time = text.substr(blank + 1);
    while (!time.empty() && time.back() == ' ')
        time.remove_suffix(1);
    // Exactly one blank may separate date and time: a second one would stay at the front of
    // `time`, make it seven characters long and have the text refused.
    if (date.size() != 8 || time.size() != 6 || !AllDigits(date) || !AllDigits(time))
        return std::nullopt;
    const auto n = [](std::string_view t) { return std::atoi(std::string(t).c_str()); };
    HistoryMoment m{n(date.substr(0, 4)), n(date.substr(4, 2)), n(date.substr(6, 2)),
                    n(time.substr(0, 2)), n(time.substr(2, 2)), n(time.substr(4, 2))};
    if (!Valid(m))
        return std::nullopt;
    return m;
}

std::string FormatHistoryMoment(const HistoryMoment& m) {
    char text[32];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d", m.day, m.month, m.year, m.hour, m.minute,
                  m.second);
    return text;
}

std::optional<HistoryMoment> ReadDateBound(std::string_view text, bool upper) {
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    // The shortest date that can pass is five characters long, such as "1/1/4".
    if (text.size() < 5)
        return std::nullopt;
    std::vector<std::string> numbers;
    std::string current;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            current += c;
        } else if (!current.empty()) {
            numbers.push_back(current);
            current.clear();
        }
    }
    if (!current.empty())
        numbers.push_back(current);
    if (numbers.size() != 3 || numbers[2].size() > 4 || numbers[0].size() > 2 || numbers[1].size() > 2)
        return std::nullopt;
    // "24" becomes 2024 and "4" becomes 2004; a three-digit year is refused as ambiguous, and four
    // digits are taken as typed.
    std::string year = numbers[2];
    if (year.size() == 2)
        year = "20" + year;
    else if (year.size() == 1)
        year = "200" + year;
    else if (year.size() == 3)
        return std::nullopt;
    // The numbers come in the order day, month, year. The upper bound ends at 23:59:59, so with
    // Keeps including both bounds, the same day typed twice covers that whole day.
    HistoryMoment m{std::atoi(year.c_str()), std::atoi(numbers[1].c_str()), std::atoi(numbers[0].c_str()),
                    upper ? 23 : 0, upper ? 59 : 0, upper ? 59 : 0};
    if (!Valid(m))
        return std::nullopt;
    return m;
}

bool HistoryFilter::Keeps(const HistoryMoment& when, const std::string& rowUser) const {
    if (from && when.Key() < from->Key())
        return false;
    if (to && when.Key() > to->Key())
        return false;
    return user.empty() || picklists::FoldCaseUnlessExact(user, false) == picklists::FoldCaseUnlessExact(rowUser, false);
}

std::optional<HistoryRow> HistoryRowOf(const std::string& entry, const std::string& fileName, HistoryMoment* when) {
    std::string text = entry;
    // With the file name "T1", the entry "T1.ann.20240131.101500" becomes ".ann.20240131.101500".
    // The leading dot goes next, which leaves "ann" before the first dot and "20240131 101500"
    // once the later dots are blanks.
    if (!fileName.empty())
        for (std::size_t at = text.find(fileName); at != std::string::npos; at = text.find(fileName, at))
            text.erase(at, fileName.size());
    if (!text.empty() && text.front() == '.')
        text.erase(0, 1);
    const std::size_t dot = text.find('.');
    if (dot == std::string::npos || dot + 1 >= text.size())
        return std::nullopt;
    std::string rest = TrimRight(text.substr(dot + 1));
    std::replace(rest.begin(), rest.end(), '.', ' ');
    const auto moment = ReadHistoryMoment(rest);
    if (!moment)
        return std::nullopt;
    if (when != nullptr)
        *when = *moment;
    return HistoryRow{text.substr(0, dot), "", FormatHistoryMoment(*moment), -1, *moment};
}

std::optional<HistoryRow> LogRowOf(const std::string& line, HistoryMoment* when) {
    // The first 30 characters may hold nothing but the date, the time and trailing blanks; other
    // text there makes the time part too long and the line is refused.
    const auto moment = ReadHistoryMoment(TrimRight(line.substr(0, std::min<std::size_t>(30, line.size()))));
    if (!moment || line.size() < 32)
        return std::nullopt;
    // The length tests keep both substr calls in range: here the user takes 0 to 9, position 10 is
    // passed over, and the address has at least one character from 11 on.
    const std::string t = line.substr(31);
    if (t.size() < 12)
        return std::nullopt;
    if (when != nullptr)
        *when = *moment;
    return HistoryRow{TrimRight(t.substr(0, 10)), TrimRight(t.substr(11)), FormatHistoryMoment(*moment), -1, *moment};
}

std::vector<HistoryRow> HistoryRows(const std::vector<std::string>& entries, const std::string& fileName, bool log,
                                    const HistoryFilter& filter) {
    std::vector<HistoryRow> rows;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        HistoryMoment when;
        auto row = log ? LogRowOf(entries[i], &when) : HistoryRowOf(entries[i], fileName, &when);
        if (!row || !filter.Keeps(when, row->user))
            continue;
        // The index counts all entries, including those left out, so it still finds the entry in
        // the unfiltered list.
        row->entry = static_cast<int>(i);
        rows.push_back(std::move(*row));
    }
    return rows;
}

std::string HistoryReportText(const std::string& serverPath, const std::vector<std::vector<std::string>>& rows) {
    if (rows.empty())
        return {};
    std::string text = serverPath + "\r\n\r\n";
    for (const auto& cells : rows) {
        for (std::size_t c = 0; c < cells.size(); ++c) {
            std::string cell = cells[c];
            // The widths are minimums: a longer cell is written whole and pushes the following
            // ones to the right.
            const std::size_t width = c == 0 ? 10 : c == 1 ? 15 : 0;
            if (cell.size() < width)
                cell.resize(width, ' ');
            text += cell + " ";
        }
        text += "\r\n";
    }
    return text;
}

}  // namespace vorlaadm::tables
