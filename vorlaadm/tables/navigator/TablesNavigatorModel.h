#pragma once
// The data of the tables navigator without its window: the libraries whose tables the
// staff user manages, their table directories and the tables of each, with the server's
// lock of every table and the place of its local working copy. The table editors ask it
// to renew the lock of their table, to mark a table whose lock nears its end and whether
// a table is one of the check_doc_field tables. A name from the server that could lead a
// path elsewhere (a separator, "..", a control character, nothing) builds no local path.
// User-interface thread only.
#include <array>
#include <ctime>
#include <functional>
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
    int history = 0;  // 1 when the server keeps the directory's history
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

// Marks a local copy read-only, or writable again.
void SetCopyReadOnly(const std::string& path, bool readOnly);
// The library code that goes on the wire: "VORLA" for the server's own error tables.
std::string WireLibraryCode(const std::string& code);
inline constexpr const char* kErrorTablesLibrary = "VORLA_ERRORS";
// A server stamp YYYYMMDDHHMMSS (more may follow) as the workstation's clock reads it;
// -1 when it is no stamp.
std::time_t StampTime(std::string_view stamp);

// What one pass of the lock watch tells the editors: a lock that nears its end (the time
// left as "mm:ss") or one that has ended.
struct LockWatchNotice {
    std::string path;
    std::string remaining;  // empty for an ended lock
    bool expired = false;
    int library = -1, directory = -1, file = -1;  // the table's indexes
};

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
    // The library's directories and tables from what C1401 listed last.
    void FillLibraryFromList(int libraryIndex);
    // Each table's local copy: its time, and read-only unless this user holds the lock.
    static void MarkLocalCopies(NavLibrary& library);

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
        Changed,        // the server's table is newer than the copy: nothing was sent
        Cancelled,      // the user said no; nothing changed
        NotSaved,       // an open editor could not save the copy; the lock is kept
        NoCopy,         // there is no local copy to send
        Skipped,        // the table is not in the state the command works on
        UnlockFailed,   // checked in, but the lock could not be given back (result says why)
    };
    // The questions the operations ask ("IDS_FILE_CHANGED" Yes 1 / No 2 / Cancel 3,
    // "IDS_GET_REPLACES_COPY" Yes 1 / No 2) with the local path; unset answers No.
    std::function<int(const std::string& key, const std::string& path)> ask;
    // Has the open editors of a path save their changes first; false keeps the copy
    // back. Unset counts as saved.
    std::function<bool(const std::string& path)> saveEditors;
    // Whether an editor holds unsaved changes of the path. Unset counts as none.
    std::function<bool(const std::string& path)> editorChanged;
    // After a table editor renewed its lock (RenewLock): the table's position, how it
    // went and the server's answer, so that its line is shown anew and a failure told.
    std::function<void(const NavPosition& position, Outcome outcome, vorla::requests::RequestResult& out)>
        lockRenewed;

    // The server's history of a directory: asked, switched on and off (C1404); the
    // directory's flag follows the answer.
    vorla::requests::RequestResult CheckHistory(int library, int directory);
    vorla::requests::RequestResult ActivateHistory(int library, int directory);
    vorla::requests::RequestResult DeactivateHistory(int library, int directory);
    NavDirectory* Directory(int library, int directory);
    // Fetches the server copy of a table as its read-only local copy; a local copy there
    // before goes to the directory's "BackUp" first. The lock state stays as it is.
    Outcome Get(const NavPosition& position, vorla::requests::RequestResult& out);
    // Checks a free table out: its server copy becomes the local copy, the table is
    // locked for this user and the copy made writable, but only when the server gave
    // the lock.
    Outcome CheckOut(const NavPosition& position, vorla::requests::RequestResult& out);
    // Checks a table in: the local copy becomes the server's table and the lock is given
    // back. The server must still hold the table as the version the copy was made from
    // (its stamp line; else the listed one) and the lock must be this user's or free
    // (then it is taken again first); otherwise nothing is sent and lock and copy stay.
    Outcome CheckIn(const NavPosition& position, vorla::requests::RequestResult& out);
    // Locks a free table that has not changed on the server; fetches a copy when there
    // is none and asks about a copy older than the server's. Only a lock the server gave
    // makes the copy writable.
    Outcome Lock(const NavPosition& position, vorla::requests::RequestResult& out);
    // Gives the lock back; the copy stays as it is, read-only, and nothing is sent.
    Outcome Unlock(const NavPosition& position, vorla::requests::RequestResult& out);
    // Renews a lock the server still gives this user.
    Outcome Refresh(const NavPosition& position, vorla::requests::RequestResult& out);
    // The copy is of the version the list shows or newer (its stamp line).
    bool IsLocalCopyCurrent(const NavFileEntry& entry) const;

    // The lock watch: from `warningSeconds` before a lock of this user ends, every pass
    // tells the editors the time left until one of them marks the table warned; a
    // warned lock at or past its end is reported expired, and the caller ends it
    // (EndLock) once the user has been told. `serverNow` is the server's clock. While an
    // operation runs the pass waits: nothing happens and Pending() says so.
    std::vector<LockWatchNotice> WatchLocks(std::time_t serverNow, long warningSeconds);
    // An expired lock ends: the table is free (the C1402 request forgets its lock too),
    // its editors save (saveEditors) and its copy becomes read-only. False when the
    // table no longer holds that lock.
    bool EndLock(const LockWatchNotice& notice);
    bool Busy() const { return busy_ > 0; }
    bool Pending() const { return watchPending_; }
    // The time left of a lock of this user when it is within the warning time (an
    // editor that opens the table is told), else empty.
    std::string LockTimeLeft(const NavPosition& position, std::time_t serverNow, long warningSeconds);
    // Finds a table by library code, directory and name.
    NavFileEntry* Find(const std::string& library, const std::string& directory, const std::string& name);

    // The server's copy of a table fetched into "TempDif" beside the local copy, for a
    // comparison; its path, or empty (the result says why when a request failed; when
    // "TempDif" could not be made, `failedFolder` names it and `folderError` says why).
    std::string FetchServerCopyForCompare(const NavPosition& position, vorla::requests::RequestResult& out,
                                          std::string* failedFolder = nullptr, int* folderError = nullptr);

    // The local copy's modification time as the list shows it; empty without a copy.
    static std::string LocalCopyTime(const std::string& path);
    // Keeps the local copy in the directory's "BackUp" and removes it; an older backup
    // that differs is kept under its name and its time.
    // `failure`, when given, says what failed: the folder that could not be made, or the
    // copy, with the system's error.
    struct BackupFailure {
        std::string folder;  // empty: the copy failed
        int error = 0;
    };
    static bool MoveToBackUp(const std::string& path, BackupFailure* failure = nullptr);
    // Why the last BackupFailed outcome came.
    const BackupFailure& LastBackupFailure() const { return backupFailure_; }

    // TableNavigatorLink
    bool RenewLock(const NavPosition& position) override;
    void SetFileMark(const NavPosition& position, int flag) override;
    int IsCheckDocFile(const NavPosition& position) override;

  private:
    struct BusyScope {
        explicit BusyScope(TablesNavigatorModel& m) : model(m) { ++model.busy_; }
        ~BusyScope() { --model.busy_; }
        TablesNavigatorModel& model;
    };
    bool Download(const NavFileEntry& entry, const std::string& path, vorla::requests::RequestResult& out);
    Outcome TakeLock(NavFileEntry& e, const std::string& path, vorla::requests::RequestResult& out);
    void MarkFree(NavFileEntry& e, const std::string& path);
    int Ask(const char* key, const std::string& path) const { return ask ? ask(key, path) : 2; }
    vorla::requests::RequestResult LoadErrorTables(NavLibrary& library);
    std::vector<NavLibrary> libraries_;
    BackupFailure backupFailure_;
    int busy_ = 0;
    bool watchPending_ = false;
};

}  // namespace vorlaadm::tables
