#pragma once
// Column sets of the multi-column list boxes and the list line format.
//
// tab_col.dat (per interface language, vorlacom/tab/<lang>/tab_col.dat) names
// each list's columns: title, alignment, value number, width in percent, font
// and colour code. A list line carries its own column layout in a prefix:
//   count(3) direction(1) { entryLength(4) width(3) align-or-tag(1) font(2) colour(3) text }* trailer
// The entry length counts the whole entry, its four digits included (13 + text).
//
// The table is one process-wide object, loaded lazily for the current language
// and reloaded when the language changed. UI thread only.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One valid line of tab_col.dat.
struct ColumnSetEntry {
    std::string setName;     // positions 1-20, trailing blanks removed
    char alignment = 'L';    // position 22
    std::string title;       // positions 24-43 in UTF-8 (at most 20 bytes), trailing blanks removed
    int valueNumber = 0;     // positions 45-46
    std::string width;       // positions 48-50, three characters
    std::string fontCode;    // positions 52-53, two characters
    std::string colourCode;  // positions 55-57, three characters
};

// Line limits of tab_col.dat.
inline constexpr size_t kColumnLineMin = 57;
inline constexpr size_t kColumnLineMax = 149;
inline constexpr size_t kColumnTitleBytes = 20;

// Parses one line as the clients read it: line end and trailing blanks and
// tabs removed, comments ("!") and short lines refused, the title converted
// from the ANSI code page to UTF-8 and cut to 20 bytes at a whole character.
std::optional<ColumnSetEntry> ParseColumnSetLine(std::string_view line);

// A tab_col.dat file as lines, for the code that edits it: reading keeps every
// line and its end, so writing an unchanged file gives the same bytes.
class ColumnSetFile {
  public:
    struct Line {
        std::string text;  // without its end
        std::string end;   // "\r\n", "\n" or "" (the last line without an end)
    };

    // False when the file cannot be read (the lines are then empty).
    bool Read(const std::string& path);
    // Writes to a new file in the same folder and puts it in place of `path`
    // only when complete; false (and `path` untouched) on any failure.
    bool Write(const std::string& path) const;

    std::vector<Line>& lines() { return lines_; }
    const std::vector<Line>& lines() const { return lines_; }
    // The entries of the valid lines, in file order.
    std::vector<ColumnSetEntry> Entries() const;

  private:
    std::vector<Line> lines_;
};

// Replaces `path` by `bytes` through a new file in the same folder renamed over
// it; the old file's permissions are kept. False, with `path` untouched, when
// anything fails.
bool ReplaceFileAtomically(const std::string& path, std::string_view bytes);

// The process-wide column table.
class ColumnSetTable {
  public:
    // Loads tab_col.dat of `languageCode`; a missing file leaves the table empty.
    void Load(std::string_view languageCode);
    void Free();

    bool IsLoaded() const { return loaded_; }
    const std::string& LanguageCode() const { return languageCode_; }
    const std::vector<ColumnSetEntry>& Entries() const { return entries_; }
    int Count() const { return static_cast<int>(entries_.size()); }

  private:
    bool loaded_ = false;
    std::string languageCode_;
    std::vector<ColumnSetEntry> entries_;
};

ColumnSetTable& GetColumnSetTable();
// Frees the table; the main frame calls it at exit.
void FreeColumnTable();

// The values of one list line: at most 19 entries (tag character and text)
// and an optional key.
class TaggedStringList {
  public:
    static constexpr int kMaxEntries = 19;

    TaggedStringList() = default;
    ~TaggedStringList() = default;

    void Clear();
    // Ignored once 19 entries are held.
    void Add(char tag, std::string_view text);
    void SetKey(std::string_view key);
    // The list programs call the key the line's name.
    void SetName(std::string_view name) { SetKey(name); }

    int Count() const { return count_; }
    // Entry number 1-19 as tag followed by text; null when there is none.
    const std::string* EntryAt(int number) const;
    const std::optional<std::string>& Key() const { return key_; }

    // Makes sure the process-wide table is loaded for the current language;
    // a (re)load that finds the table empties this list.
    void EnsureTable();

  private:
    std::array<std::string, kMaxEntries> entries_;
    int count_ = 0;
    std::optional<std::string> key_;
};

// The header line of set `setName`: one entry per column, the title as text,
// the set name as trailer.
std::string BuildColumnHeader(TaggedStringList& list, std::string_view setName, char direction);
// The value line of the list's entries under set `setName`, its key as trailer.
std::string BuildColumnLine(TaggedStringList& list, std::string_view setName, char direction);

// The column count of a line (its first three characters; 0 when absent).
int GetLineColumnCount(std::string_view line);
// For column n (0-based): the offset of its alignment-or-tag character (its text
// starts six characters later), the length from there to the entry's end, and
// its extent as fractions of the list's width. -1 when the line does not hold
// column n whole (a short line or damaged entry lengths).
int ParseLineFormat(std::string_view line, int n, int& tailLength, float& left, float& right);
// The same walk, giving column n's width in percent.
int GetLineColumn(std::string_view line, int n, int& tailLength, int& width);
// The trailer of a line; empty when the entry lengths lead past its end.
std::string_view SkipLineFormat(std::string_view line);
