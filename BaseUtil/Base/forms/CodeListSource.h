#pragma once
// A code list that lives on the server (sub-libraries, order units, item statuses and the
// like), loaded by its name with C0104 TEXT into rows of the control's own, so that two
// controls never share or overwrite each other's rows. The request (its record is some
// 50 KB on the wire) lives only while it loads: every code field of every screen opened
// would otherwise keep one. The expand combo, the expand list and the check-list pop-up
// load through it.
// User-interface thread only; loading is a synchronous server call.
#include <string>
#include <string_view>
#include <vector>

#include "requests/SessionServices.h"

class CodeListSource {
  public:
    using Row = vorla::requests::C0104Request::Row;  // key, description, code
    static constexpr std::size_t kMaxListName = 40;
    static constexpr std::size_t kMaxFilter = 100;
    static constexpr std::size_t kMaxLibrary = 5;

    CodeListSource() = default;
    // An empty library code makes the source follow the frame's current library.
    CodeListSource(std::string_view libraryCode, std::string_view listName, std::string_view filter,
                   int cacheFlag);

    // Loads with the frame's current library when the source has no code of its own.
    // Without a frame nothing is loaded and nothing changes: false.
    bool Load();
    // Loads with the stored library code as it is (the first load at construction).
    void LoadWithStoredLibrary();

    // A null argument leaves the value as it is.
    void SetFilter(const char* filter);
    void SetLibrary(const char* libraryCode);
    void SetListName(std::string_view name);

    const std::vector<Row>& Rows() const { return rows_; }
    // Rows the form sets itself, and the cut of a row limit (negative: none).
    void ClearRows() {
        rows_.clear();
        loaded_ = false;
    }
    void AddRow(Row row) {
        rows_.push_back(std::move(row));
        loaded_ = false;
    }
    // Whether the rows are the server's list for this filter and library (null: the
    // source's own), loaded without failure and not changed since.
    bool HoldsListFor(const char* filter, const char* libraryCode) const;
    void KeepFirstRows(int limit);
    // The text a row shows: its description, or its code when the description is empty.
    static const std::string& ShownText(const Row& row) { return row[1].empty() ? row[2] : row[1]; }
    bool FollowsCurrentLibrary() const { return followsLibrary_; }
    const std::string& ListName() const { return listName_; }
    const std::string& Filter() const { return filter_; }
    const std::string& LibraryCode() const { return library_; }
    // The status of the last load (0: rows held).
    int LastStatus() const { return lastStatus_; }

  private:
    void Run(const std::string& library);

    std::string listName_;
    std::string filter_;
    std::string library_;
    bool followsLibrary_ = false;
    int cacheFlag_ = 0;
    int lastStatus_ = 0;
    bool loaded_ = false;
    std::string loadedListName_;
    std::string loadedFilter_;
    std::string loadedLibrary_;
    std::vector<Row> rows_;
};
