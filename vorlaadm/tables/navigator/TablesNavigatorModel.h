#pragma once
// The data of the tables navigator without its window: the libraries whose tables the
// staff user manages, their table directories and the tables of each, with the server's
// lock of every table and the place of its local working copy. The table editors ask it
// to renew the lock of their table, to mark a table whose lock nears its end and whether
// a table is one of the check_doc_field tables. A name from the server that could lead a
// path elsewhere (a separator, "..", a control character, nothing) builds no local path.
// User-interface thread only.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/RequestResult.h"
#include "vorlaadm/tables/editor/CTable.h"

namespace vorlaadm::tables {

struct NavFileEntry {
    std::string library;
    std::string directory;
    std::string fileName;
    std::string description;
    std::string serverDate;
    std::string serverTime;
    std::string size;
    std::string lockState;  // "N" free, "Y" locked by this user, "O" by another
    std::string lockedBy;
    std::string localTime;
    int warned = 0;  // the lock nears its end (shown marked)
};

struct NavDirectory {
    std::string name;
    std::vector<NavFileEntry> files;
};

struct NavLibrary {
    std::string code;
    std::string name;
    std::vector<NavDirectory> directories;
    bool loaded = false;
};

// A name the server gave that may stand in a local path.
bool IsSafeServerName(std::string_view name);
// 1 for the five check_doc_field tables (any letter case), else 0.
int IsCheckDocFileName(std::string_view name);
// The version stamp of a local copy: the fourth blank-separated word of its first
// non-empty line (fourteen digits), empty when there is none.
std::string ReadVersionStamp(const std::string& path);

// The editors' navigator position: row, file, library and directory index.
using NavPosition = std::array<int, 4>;

class TablesNavigatorModel : public TableNavigatorLink {
  public:
    // Becomes the navigator the table editors ask while it exists.
    TablesNavigatorModel();
    ~TablesNavigatorModel() override;

    // The staff user's libraries (C1406); the result of the request.
    vorla::requests::RequestResult LoadLibraries(const std::string& staffUser);
    // The directories and tables of one library (C1401).
    vorla::requests::RequestResult LoadLibrary(int libraryIndex);

    std::vector<NavLibrary>& Libraries() { return libraries_; }
    const std::vector<NavLibrary>& Libraries() const { return libraries_; }
    NavFileEntry* File(const NavPosition& position);
    // The local working copy: <profile>/files/<library>/<directory>/<file>; nothing for
    // a name that may not stand in a path.
    std::optional<std::string> LocalPath(const NavFileEntry& entry) const;

    // How an operation on one table ended.
    enum class Outcome {
        Done,
        RequestFailed,  // the request's result says why
        Locked,         // the table is locked (not free), or the lock was not given
        Unsafe,         // a server name that builds no local path
        BackupFailed,   // the old copy could not be kept; nothing was replaced
    };
    // Fetches the server copy of a table as its read-only local copy; a local copy there
    // before goes to the directory's "BackUp" first. The lock state stays as it is.
    Outcome Get(const NavPosition& position, vorla::requests::RequestResult& out);
    // Checks a free table out: its server copy becomes the local copy, the table is
    // locked for this user and the copy made writable, but only when the server gave
    // the lock.
    Outcome CheckOut(const NavPosition& position, vorla::requests::RequestResult& out);
    // The local copy's modification time as the list shows it; empty without a copy.
    static std::string LocalCopyTime(const std::string& path);
    // Keeps the local copy in the directory's "BackUp" and removes it; an older backup
    // that differs is kept under its name and its time.
    static bool MoveToBackUp(const std::string& path);

    // TableNavigatorLink
    bool RenewLock(const NavPosition& position) override;
    void SetFileMark(const NavPosition& position, int flag) override;
    int IsCheckDocFile(const NavPosition& position) override;

  private:
    bool Download(const NavFileEntry& entry, const std::string& path, vorla::requests::RequestResult& out);
    std::vector<NavLibrary> libraries_;
};

}  // namespace vorlaadm::tables
