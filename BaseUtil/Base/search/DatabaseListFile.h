#pragma once
// The lists of server databases staff may search: SearBase.dat for the search
// forms and locate.dat for the locate dialog. One fixed-column text format, one
// reader and writer. A form builds its own list over the file name, loads it
// once and reads the rows by index or looks them up by database code.
#include <string>
#include <string_view>
#include <vector>

struct DatabaseListRow {
    std::string name;     // display name, UTF-8, at most 26 bytes
    std::string code;     // the base code sent to the server, at most 20 characters
    std::string library;  // at most 5 characters; "EXT..." marks an external database
    std::string kind;     // at most 2 characters; "1", "2", "4" are searched through the SBN dialogs
};

class DatabaseListFile {
  public:
    static constexpr std::size_t kNameBytes = 26;
    static constexpr std::size_t kCodeLength = 20;
    static constexpr std::size_t kLibraryLength = 5;
    static constexpr std::size_t kKindLength = 2;
    static constexpr std::size_t kMaxLine = 100;

    DatabaseListFile(std::string_view fileName, bool nameIsFullPath = false);

    // 0 read (also with no rows), -1 no copy of the file exists (rows unchanged),
    // -2 the file cannot be opened (no rows). The list is always read from the
    // profile side: an installation copy is copied there on first use.
    int Load();
    // 0, or -1 when there is no path or the file cannot be written. The file is
    // written whole beside the old one and renamed over it, so a failed save
    // leaves the old list as it was.
    int Save() const;

    int FindByCode(std::string_view code) const;
    void AddOrUpdate(std::string_view name, std::string_view code, std::string_view library, std::string_view kind);
    int DeleteAt(int index);
    int DeleteByCode(std::string_view code);
    void MoveUp(int index);
    void MoveDown(int index);

    int Count() const { return static_cast<int>(rows_.size()); }
    const DatabaseListRow& Row(int index) const { return rows_.at(static_cast<std::size_t>(index)); }
    const std::string& Path() const { return path_; }
    const std::string& FileName() const { return fileName_; }

    // One line of the file as a row; false for a skipped line (comment, too short).
    static bool ParseLine(std::string_view line, DatabaseListRow& row);
    // One row as a line of the file (without its line end).
    static std::string FormatRow(const DatabaseListRow& row);

  private:
    bool ResolvePath();

    std::string path_;
    std::string fileName_;
    bool nameIsFullPath_;
    std::vector<DatabaseListRow> rows_;
};

// True when the library code marks an external (Z39.50) database: it begins "EXT" in any case.
bool IsExternalLibrary(std::string_view library);
