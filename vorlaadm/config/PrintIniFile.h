#pragma once
// print.ini as the Print Configuration editor reads and writes it. Each client keeps
// one line per printout function at fixed columns (the print manager reads the same
// columns): function name 0-39, ID 41-42, set-up 44, mail 46, local file name 48-59
// and ten targets of 10 from column 61 in steps of 11. The editor holds a
// `PrintIniEntry` per line; an accepted edit rebuilds the line with every field padded
// to its width, so the targets stay at their columns. The values are the file's own
// bytes (paths and names); widths count bytes. User-interface thread only.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "vorlaadm/config/AdminTableFile.h"

namespace vorla::win {
class Window;
}

namespace vorla::admin {

inline constexpr int kPrintTargetCount = 10;
inline constexpr std::size_t kPrintFunctionWidth = 40;
inline constexpr std::size_t kPrintSavedLineWidth = 171;  // a complete line and one more
inline constexpr std::size_t kPrintLocalFileWidth = 12;
inline constexpr std::size_t kPrintTargetWidth = 10;
// The first column of target k (1-10).
constexpr std::size_t PrintTargetColumn(int k) { return 61 + 11 * static_cast<std::size_t>(k - 1); }

struct PrintIniEntry {
    std::string functionName;
    std::string id;
    std::string setup;
    std::string mail;
    std::string localFileName;
    std::array<std::string, kPrintTargetCount> targets;
    std::string line;       // as it will be written
    std::string savedLine;  // what a discard returns to: as read or last written; empty for a default
    int changed = 0;
    // Of the file: the line's end as read, whether it was read, and the comment and
    // empty lines that followed it (written after it again).
    std::string end;
    bool read = false;
    std::vector<TableFileLine> following;
};

// An entry from a line by the reading rules (a target the line does not reach is ten
// blanks; other fields the line does not reach are empty).
PrintIniEntry ParsePrintIniLine(const std::string& line);

// The grid columns of the fields: 1 function name, 2 ID, 3 set-up, 4 mail, 5 local file
// name, 6-15 targets 1-10.
inline constexpr int kPrintColumnFunction = 1;
inline constexpr int kPrintColumnId = 2;
inline constexpr int kPrintColumnSetup = 3;
inline constexpr int kPrintColumnMail = 4;
inline constexpr int kPrintColumnLocalFile = 5;
inline constexpr int kPrintColumnFirstTarget = 6;
inline constexpr int kPrintColumnCount = 16;

// The field of a grid column (1-15), as held.
const std::string& PrintIniField(const PrintIniEntry& entry, int column);
// Checks a typed text by its column's rule; true with the value to store (upper case,
// padded) in `stored`. The function name is not editable.
bool CheckPrintIniValue(int column, std::string_view text, std::string& stored);
// Stores an accepted value and rebuilds the line; the entry is then changed.
void StorePrintIniValue(PrintIniEntry& entry, int column, const std::string& stored);
// The line of the fields: each padded to its width, joined by one blank.
void RebuildPrintIniLine(PrintIniEntry& entry);
// The default's fields and line; the name and the saved line stay; changed.
void RestorePrintIniEntry(PrintIniEntry& entry, const PrintIniEntry& defaultEntry);
// Namesakes share the function name exactly; namesakes are equal when the fourteen
// other fields agree without their trailing blanks.
bool ArePrintIniNamesakes(const PrintIniEntry& a, const PrintIniEntry& b);
bool ArePrintIniEntriesEqual(const PrintIniEntry& a, const PrintIniEntry& b);
// Every changed entry back to its saved line.
void DiscardPrintIniChanges(std::vector<PrintIniEntry>& entries);

// One print.ini read: its entries and its line end.
struct PrintIniList {
    std::vector<PrintIniEntry> entries;
    std::string lineEnd = "\r\n";
};
// Reads a file; false when it cannot be read. A default file's entries keep no saved line.
bool ReadPrintIniFile(const std::string& path, bool current, PrintIniList& list);
void ParsePrintIniBytes(std::string_view bytes, bool current, PrintIniList& list);
// Writes the header template and the entries; each entry's saved line becomes its line.
bool SavePrintIniFile(const std::string& path, const std::string& templatePath, PrintIniList& list,
                      const vorla::win::Window* owner);

}  // namespace vorla::admin
