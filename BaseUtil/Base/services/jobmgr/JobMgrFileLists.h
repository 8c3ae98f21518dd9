#pragma once
// The job manager's file lists: the entries of one workstation directory
// (LocalFileList) and of one server directory fetched page by page with C1201
// (RemoteFileList). Each row keeps its parsed fields and a fixed-layout record
// text; the views put the record text into their list lines and read it back
// with ParseLine when the user acts on a line.
//
// Local record:  date (8) time (4) size (9) name
// Server record: type (1) date (8) time (4) size (9) name, as the server sent it
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/RequestResult.h"
#include "requests/ServiceRequest.h"
#include "search/JobMgrSortOrders.h"

namespace vorla::win {
class Window;
}

namespace vorla::jobmgr {

// Sort codes shared by both lists and the views' sort combos.
enum FileSort : int {
    kSortNameAscending = 0,
    kSortNameDescending = 1,
    kSortDateOldest = 2,
    kSortDateNewest = 3,
    kSortSizeSmallest = 4,
    kSortSizeLargest = 5,
};

// A file name that may become one component of a workstation path: not
// empty, not "." or "..", no "/", "\" or control characters, at most 100
// characters.
bool IsSafeFileName(std::string_view name);
// A server code that may become a path component (a library code, a
// procedure name): letters, digits, "_" and "-" only, 1 to `maxLength`.
bool IsPlainCode(std::string_view code, std::size_t maxLength);

class LocalFileList : public requests::Singleton<LocalFileList> {
  public:
    static constexpr int kSizeDigits = 9;
    static constexpr std::int64_t kLargestRecordedSize = 999999999;

    // The entry as the sort orders see it, with its record text.
    struct Row : JobMgrLclFile {
        std::string record;
    };

    // Replaces the rows with the files of a directory (directoryMode) or of
    // a library's print folder under the profile (created when missing).
    // A folder that cannot be read shows "PermissionDeniedLclFile" and
    // leaves the list empty; returns false then.
    bool Fill(const std::string& source, bool directoryMode);
    void AddFile(const std::string& name, long date, long time, std::int64_t size);
    // Reads a record text back; any output may be null.
    static void ParseLine(std::string_view record, std::string* name, long* date, long* time, long* size);
    void Sort(int code);
    void Clear();

    int Count() const { return static_cast<int>(rows_.size()); }
    const Row& At(int i) const { return *rows_[static_cast<std::size_t>(i)]; }
    const std::vector<std::unique_ptr<Row>>& Rows() const { return rows_; }
    const std::string& Library() const { return library_; }
    // The folder the last fill read.
    const std::string& Directory() const { return directory_; }

  private:
    std::string library_;
    std::string directory_;
    std::vector<std::unique_ptr<Row>> rows_;
};

class RemoteFileList : public requests::Singleton<RemoteFileList> {
  public:
    // The entry as the sort orders see it (a directory, type 'D', other than ".."
    // ends in "/"), with the list item as the server sent it.
    struct Row : JobMgrRmtFile {
        std::string record;
    };

    // Replaces the rows with a server listing (C1201, every page). A failure
    // on the first page is shown with `view` as parent and leaves the list
    // empty; a failure on a later page keeps the rows received. Returns the
    // result of the last call.
    requests::RequestResult Load(const win::Window* view, const std::string& library, long printId,
                                 const std::string& directoryKind, std::string_view subFunction);
    void AddRecord(const std::string& record);
    static void ParseLine(std::string_view record, std::string* name, std::string* type, long* date,
                          long* time, long* size);
    void Sort(int code);
    void Clear();

    int Count() const { return static_cast<int>(rows_.size()); }
    const Row& At(int i) const { return *rows_[static_cast<std::size_t>(i)]; }
    const std::vector<std::unique_ptr<Row>>& Rows() const { return rows_; }
    const std::string& Library() const { return library_; }
    const std::string& ServerDirectory() const { return serverDirectory_; }

  private:
    std::string library_;
    std::string serverDirectory_;
    std::vector<std::unique_ptr<Row>> rows_;
};

}  // namespace vorla::jobmgr
