#pragma once
// What the history and log views make of the server's lists: the versions and the log
// lines of one table cut into entries, each shown as a row with its staff user, its
// date and (in the log) the workstation's address, kept or left out by a period and a
// user; the bounds of the period as the user types them; the report text. No window.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vorlaadm::tables {

// A moment as the views compare it: year, month, day, hour, minute, second.
struct HistoryMoment {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    auto Key() const { return ((((year * 13L + month) * 32L + day) * 24L + hour) * 60L + minute) * 60L + second; }
};

struct HistoryRow {
    std::string user;
    std::string address;  // log rows only
    std::string date;     // "dd/mm/yyyy HH:MM:SS"
    int entry = -1;       // index of the entry the row shows
    HistoryMoment moment;
};

// The version names of a "LIST" text (after each item's length: 8, 6 and 9 characters,
// each followed by blanks, then the name); nothing when an item is cut short or none
// is there. `cut` gets the entries cut before a short item.
std::optional<std::vector<std::string>> CutHistoryText(std::string_view text, std::vector<std::string>* cut = nullptr);
// The lines of a "LOG" text, each unchanged.
std::vector<std::string> CutLogText(std::string_view text);

// "YYYYMMDD HHMMSS" as a moment; nothing when it is no such date and time.
std::optional<HistoryMoment> ReadHistoryMoment(std::string_view text);
std::string FormatHistoryMoment(const HistoryMoment& moment);
// A bound of the period as typed ("1/1/24", "31.1.2024"): day, month and year separated
// by anything but digits, a year of one or two digits in this century; the start of the
// day, or its end for the upper bound. Nothing for a text that does not give a real date
// (too short, fewer than three numbers, 31/02).
std::optional<HistoryMoment> ReadDateBound(std::string_view text, bool upper);

// The period and the user that the rows must match; empty texts do not restrict.
struct HistoryFilter {
    std::optional<HistoryMoment> from, to;
    std::string user;
    bool Keeps(const HistoryMoment& when, const std::string& user) const;
};

// One version entry as a row: the table's name taken out, the user before the first
// dot, the date after it. Nothing for an entry without a readable date.
std::optional<HistoryRow> HistoryRowOf(const std::string& entry, const std::string& fileName, HistoryMoment* when);
// One log line as a row: the date in its first 30 characters, the user in the 10 after
// position 31, the address from position 42 on.
std::optional<HistoryRow> LogRowOf(const std::string& line, HistoryMoment* when);

// The rows of the entries that the filter keeps, in entry order.
std::vector<HistoryRow> HistoryRows(const std::vector<std::string>& entries, const std::string& fileName,
                                    bool log, const HistoryFilter& filter);

// The report of the rows as shown: the server path, an empty line, then each row's
// cells (the user padded to 10, the next cell to 15), each followed by a blank.
std::string HistoryReportText(const std::string& serverPath, const std::vector<std::vector<std::string>>& rows);

// How many entries the clear question proposes to keep.
inline int ProposedKeep(int entries) { return entries < 6 ? entries : 5; }

}  // namespace vorlaadm::tables
