/*
 * Keeps the tree of libraries, directories and table files, and carries out the operations on a
 * table between the server and a copy in the user's profile. LoadLibraries fills the top level and
 * LoadLibrary one library; positions and indexes then pick entries from the tree. CheckOut, Lock
 * and Refresh first ask the server about the listed version, and lock state and write permission
 * are settled together in TakeLock or MarkFree. The request objects are shared instances, so an
 * answer must be read before the next call on the same object. WatchLocks reports lock ends from
 * the entries, and EndLock closes expired locks.
 */
#include "vorlaadm/tables/navigator/TablesNavigatorModel.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <ctime>
#include <filesystem>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <unordered_map>

#include "core/ClientSettings.h"
#include "core/FileTransfer.h"
#include "core/ServiceRouter.h"
#include "platform/fs/Files.h"
#include "vorlaadm/tables/requests/TableServices.h"

namespace vorlaadm::tables {
namespace {

std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

namespace fs = std::filesystem;

// Read-only takes the write permission from everybody, while writable gives it back to the owner
// alone. Errors end in `ec` and are dropped, so a missing file is no problem for callers that do
// not test for one.
void SetReadOnlyBits(const std::string& path, bool readOnly) {
    std::error_code ec;
    const fs::path file = vorla::platform::ResolvePath(path);
    const auto write = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    if (readOnly)
        fs::permissions(file, write, fs::perm_options::remove, ec);
    else
        fs::permissions(file, fs::perms::owner_write, fs::perm_options::add, ec);
}

// Formats in the local time zone. The buffer holds 31 characters, enough for both formats used
// here, of 16 and 14 characters; a longer format needs a larger buffer.
std::string FormatLocal(long long seconds, const char* format) {
    const std::time_t when = static_cast<std::time_t>(seconds);
    std::tm local{};
    localtime_r(&when, &local);
    char text[32];
    std::strftime(text, sizeof text, format, &local);
    return text;
}

void SetReadOnly(const std::string& path, bool readOnly) { SetReadOnlyBits(path, readOnly); }

}  // namespace

void SetCopyReadOnly(const std::string& path, bool readOnly) { SetReadOnlyBits(path, readOnly); }

// Accepts a name only if it can stand as one component of a local path. Two dots in a row are
// refused anywhere, so "a..b" fails as well as "..", and so do both kinds of slash and control
// characters.
bool IsSafeServerName(std::string_view name) {
    if (name.empty() || name == "." || name == ".." || name.find("..") != std::string_view::npos)
        return false;
    for (char c : name)
        if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            return false;
    return true;
}

// Compares the whole name without regard to case, so a name with an extension or suffix does not
// match.
int IsCheckDocFileName(std::string_view name) {
    static const char* const kNames[] = {"check_doc_field_006", "check_doc_field_ldr", "check_doc_field_007",
                                         "check_doc_field_008", "check_doc_field_100"};
    const std::string lower = Lower(name);
    for (const char* n : kNames)
        if (lower == n)
            return 1;
    return 0;
}

// Takes the stamp from the first line that is not blank: its fourth word, if that is exactly
// fourteen digits. "A B C 20240131101500 D" gives "20240131101500". An empty result stands for
// every other case, including a file that cannot be opened and a first line that begins with '!'.
std::string ReadVersionStamp(const std::string& path) {
    std::ifstream in(vorla::platform::ResolvePath(path), std::ios::binary);
    std::string line;
    while (in && std::getline(in, line)) {
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
            line.pop_back();
        if (line.empty())
            continue;
        if (line.front() == '!')
            return {};
        std::size_t at = 0;
        // After three rounds `at` stands on the blank behind the third word. Only blanks separate
        // words here, so a tab counts as part of a word.
        for (int word = 0; word < 3; ++word) {
            at = line.find_first_not_of(' ', at);
            if (at == std::string::npos)
                return {};
            at = line.find(' ', at);
            if (at == std::string::npos)
                return {};
        }
        at = line.find_first_not_of(' ', at);
        if (at == std::string::npos)
            return {};
        // Trailing blanks were cut off above, so a stamp passes this test only when another word
        // follows it on the line.
        const std::size_t end = line.find(' ', at);
        if (end == std::string::npos)
            return {};  // the stamp is followed by a blank
        std::string stamp = line.substr(at, end - at);
        if (stamp.size() != 14 || !std::all_of(stamp.begin(), stamp.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return {};
        return stamp;
    }
    return {};
}

// The error tables have a code of their own in the tree and in local paths, but the server knows
// them under "VORLA". Requests and server lookups need the converted code; LocalPath needs the
// unconverted one.
std::string WireLibraryCode(const std::string& code) { return code == kErrorTablesLibrary ? "VORLA" : code; }

// Reads the first fourteen digits as local time and ignores what follows them; -1 means no
// readable stamp, which callers test as below zero.
std::time_t StampTime(std::string_view stamp) {
    if (stamp.size() < 14 || !std::all_of(stamp.begin(), stamp.begin() + 14, [](char c) { return c >= '0' && c <= '9'; }))
        return -1;
    const auto number = [&](std::size_t at, std::size_t width) { return std::atoi(std::string(stamp.substr(at, width)).c_str()); };
    std::tm parts{};
    parts.tm_year = number(0, 4) - 1900;
    parts.tm_mon = number(4, 2) - 1;
    parts.tm_mday = number(6, 2);
    parts.tm_hour = number(8, 2);
    parts.tm_min = number(10, 2);
    parts.tm_sec = number(12, 2);
    // A negative value lets mktime work out whether daylight saving time applied at that moment.
    parts.tm_isdst = -1;
    return std::mktime(&parts);
}

// The model hands out its own address here, and the destructor withdraws it so that the link does
// not point to a destroyed object.
TablesNavigatorModel::TablesNavigatorModel() { SetTableNavigatorLink(this); }

TablesNavigatorModel::~TablesNavigatorModel() { SetTableNavigatorLink(nullptr); }

vorla::requests::RequestResult TablesNavigatorModel::LoadLibraries(const std::string& staffUser) {
    vorla::requests::RequestResult out;
    auto& request = vorla::requests::C1406Request::Instance();
    request.Execute(out, staffUser);
    // Replacing the list ends the life of all entries: pointers from File, Find or Directory must
    // not be kept across this call, and indexes taken earlier may mean something else.
    libraries_.clear();
    for (const auto& l : request.Libraries())
        libraries_.push_back(NavLibrary{l.code, l.name, {}, false});
    // The server's own error tables come last, where library.ini names their server.
    std::string server;
    vorla::ServiceRouter* router = vorla::GetServiceRouter();
    // The entry is added only after a successful request, so a failed one does not leave the error
    // tables as the sole library.
    if (out.status == 0 && router != nullptr && router->FindServer("VORLA", server))
        libraries_.push_back(NavLibrary{kErrorTablesLibrary, kErrorTablesLibrary, {}, false});
    return out;
}

// Builds the error tables' library in two stages: one request lists the directories, then one
// request for each of them lists its files. A failure in the second stage returns at once and
// leaves the directories read so far in the library; LoadLibrary then marks it as not loaded.
vorla::requests::RequestResult TablesNavigatorModel::LoadErrorTables(NavLibrary& library) {
    vorla::requests::RequestResult out;
    auto& request = vorla::requests::C1403Request::Instance();
    request.GetDirs(out, "VORLA", "", "error");
    library.directories.clear();
    if (out.status != 0)
        return out;
    std::string_view text = request.ReplyText();
    // The names are collected as strings of their own before the second stage, because GetFiles
    // runs on the same request object.
    std::vector<std::string> names;
    while (text.size() >= 4) {
        const std::string digits(text.substr(0, 4));
        if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
            break;
        const std::size_t n = static_cast<std::size_t>(std::atoi(digits.c_str()));
        if (n < 4)
            break;
        // A length past the end is cut down to the text that is left, so a shortened last item can
        // still give a name. Both values are at least 4 here, so the subtraction cannot wrap.
        const std::string_view item = text.substr(4, std::min(n, text.size()) - 4);
        text.remove_prefix(std::min(n, text.size()));
        // The name starts after 23 characters of other fields: an item with length "0030" has 26
        // characters after its digits, and the last three are the name.
        if (item.size() > 23) {
            std::string name(item.substr(23));
            while (!name.empty() && (name.back() == ' ' || name.back() == '\t'))
                name.pop_back();
            if (!name.empty())
                names.push_back(name);
        }
    }
    // An empty list is turned into a failure even though the request succeeded, so that the
    // library does not count as loaded.
    if (names.empty()) {
        out.status = out.status == 0 ? 1 : out.status;
        if (out.errorText.empty())
            out.errorText = "The server lists no error tables.";
        return out;
    }
    for (const std::string& name : names) {
        NavDirectory directory{name, {}, 0};
        // The file list belongs to the shared request. Without this, a directory whose name is
        // refused below would take over files left there by an earlier use.
        request.Files().clear();
        if (IsSafeServerName(name)) {
            vorla::requests::RequestResult files;
            request.GetFiles(files, "VORLA", name);
            if (files.status != 0)
                return files;
        }
        for (const auto& f : request.Files())
            directory.files.push_back(NavFileEntry{kErrorTablesLibrary, name, f.fileName, "", f.serverDate,
                                                   f.serverTime, f.size, f.lockState, f.lockedBy, f.localTime, 0});
        request.Files().clear();
        library.directories.push_back(std::move(directory));
    }
    MarkLocalCopies(library);
    return out;
}

vorla::requests::RequestResult TablesNavigatorModel::LoadLibrary(int libraryIndex) {
    vorla::requests::RequestResult out;
    if (libraryIndex < 0 || libraryIndex >= static_cast<int>(libraries_.size()))
        return out;
    NavLibrary& library = libraries_[static_cast<std::size_t>(libraryIndex)];
    if (library.code == kErrorTablesLibrary) {
        out = LoadErrorTables(library);
        library.loaded = out.status == 0;
        return out;
    }
    vorla::requests::C1401Request::Instance().Execute(out, library.code);
    // The tree is filled from the request even when it failed, so the former directories are gone
    // in either case; only `loaded` records the success.
    FillLibraryFromList(libraryIndex);
    library.loaded = out.status == 0;
    return out;
}

void TablesNavigatorModel::FillLibraryFromList(int libraryIndex) {
    if (libraryIndex < 0 || libraryIndex >= static_cast<int>(libraries_.size()))
        return;
    NavLibrary& library = libraries_[static_cast<std::size_t>(libraryIndex)];
    const auto& request = vorla::requests::C1401Request::Instance();
    library.directories.clear();
    // The directories must exist before the entries are sorted into them. A directory without
    // entries stays visible, and an entry that names an unlisted directory is dropped.
    for (const std::string& name : request.Directories())
        library.directories.push_back(NavDirectory{name, {}});
    for (const auto& e : request.Entries()) {
        auto it = std::find_if(library.directories.begin(), library.directories.end(),
                               [&](const NavDirectory& d) { return d.name == e.directory; });
        if (it == library.directories.end())
            continue;
        it->files.push_back(NavFileEntry{library.code, e.directory, e.fileName, e.description, e.serverDate,
                                         e.serverTime, e.size, e.lockState, e.lockedBy, e.localTime, 0});
        NavFileEntry& added = it->files.back();
        // For "Y" the field carries the end of the lock, which WatchLocks reads, and for "O" what
        // the server reports about the other user's lock. In other states it has no meaning and is
        // emptied.
        if (added.lockState != "Y" && added.lockState != "O")
            added.lockedBy.clear();
    }
    MarkLocalCopies(library);
}

// The list's time is the copy's modification time, as every operation writes it;
// each directory's folder is read once. A copy is writable only under this user's lock.
void TablesNavigatorModel::MarkLocalCopies(NavLibrary& library) {
    for (NavDirectory& d : library.directories) {
        // Maps file name to formatted time for this directory. It stays empty when a name is
        // refused or no folder can be formed, and then none of its files is shown with a local
        // copy.
        std::unordered_map<std::string, std::string> times;
        std::string folder;
        if (IsSafeServerName(library.code) && IsSafeServerName(d.name) &&
            MakeProfileProgramPath(folder, {"files", library.code, d.name}) && !folder.empty()) {
            std::error_code ec;
            for (fs::directory_iterator it(vorla::platform::ResolvePath(folder), ec), end; !ec && it != end;
                 it.increment(ec)) {
                if (!it->is_regular_file(ec))
                    continue;
                const auto modified = vorla::platform::RegularFileModifiedTime(it->path().string());
                if (modified)
                    times.emplace(it->path().filename().string(), FormatLocal(*modified, "%d/%m/%Y %H:%M"));
            }
        }
        for (NavFileEntry& f : d.files) {
            const auto found = IsSafeServerName(f.fileName) ? times.find(f.fileName) : times.end();
            f.localTime = found != times.end() ? found->second : std::string();
            // A match in `times` proves that `folder` was set, so the path built here is complete.
            // Copies under this user's lock keep the permission they have.
            if (found != times.end() && f.lockState != "Y")
                SetReadOnly((fs::path(vorla::platform::ResolvePath(folder)) / f.fileName).string(), true);
        }
    }
}

// The order within a position is easy to mistake: index 1 is the file, 2 the library and 3 the
// directory, while index 0 must merely not be negative. The pointer leads into the tree and is
// valid until the lists are rebuilt.
NavFileEntry* TablesNavigatorModel::File(const NavPosition& p) {
    const int file = p[1], library = p[2], directory = p[3];
    if (p[0] < 0 || file < 0 || library < 0 || directory < 0 || library >= static_cast<int>(libraries_.size()))
        return nullptr;
    NavLibrary& l = libraries_[static_cast<std::size_t>(library)];
    if (directory >= static_cast<int>(l.directories.size()))
        return nullptr;
    NavDirectory& d = l.directories[static_cast<std::size_t>(directory)];
    if (file >= static_cast<int>(d.files.size()))
        return nullptr;
    return &d.files[static_cast<std::size_t>(file)];
}

// All three names come from the server and become path components, so each is checked before a
// path is formed. Operations treat an empty result as Outcome::Unsafe and touch no file.
std::optional<std::string> TablesNavigatorModel::LocalPath(const NavFileEntry& e) const {
    if (!IsSafeServerName(e.library) || !IsSafeServerName(e.directory) || !IsSafeServerName(e.fileName))
        return std::nullopt;
    std::string path;
    if (!MakeProfileProgramPath(path, {"files", e.library, e.directory, e.fileName}) || path.empty())
        return std::nullopt;
    return path;
}

std::string TablesNavigatorModel::LocalCopyTime(const std::string& path) {
    const auto modified = vorla::platform::RegularFileModifiedTime(path);
    return modified ? FormatLocal(*modified, "%d/%m/%Y %H:%M") : std::string();
}

// Moves a copy to the "BackUp" folder beside it. On failure, `failure` names the folder when the
// folder itself is the problem; an empty folder name means that a file operation failed. An error
// code of 0 is replaced by EIO, so the caller has a real error to show.
bool TablesNavigatorModel::MoveToBackUp(const std::string& path, BackupFailure* failure) {
    const fs::path file = vorla::platform::ResolvePath(path);
    const fs::path dir = file.parent_path() / "BackUp";
    std::error_code ec;
    const auto fail = [&](const fs::path& folder, int error) {
        if (failure != nullptr)
            *failure = {folder.empty() ? std::string() : folder.string(), error != 0 ? error : EIO};
        return false;
    };
    fs::create_directories(dir, ec);
    // A second error variable keeps the reason given by create_directories, which is reported if
    // the folder turns out not to exist.
    std::error_code probe;
    if (!fs::is_directory(dir, probe))
        return fail(dir, ec ? ec.value() : ENOTDIR);  // a file of that name stands in the way
    const fs::path backup = dir / file.filename();
    const auto old = vorla::platform::ReadFile(backup.string());
    if (old) {
        const auto current = vorla::platform::ReadFile(file.string());
        // A backup with the same content needs no second copy and is simply overwritten. A
        // different one is first renamed with its own modification time, for example to
        // "T1.20240131101500".
        if (current && *current != *old) {
            // A second backup does not lose the first: it keeps its own time in its name.
            const auto modified = vorla::platform::RegularFileModifiedTime(backup.string());
            const fs::path kept =
                dir / (file.filename().string() + "." + FormatLocal(modified ? *modified : 0, "%Y%m%d%H%M%S"));
            fs::rename(backup, kept, ec);
            if (ec)
                return fail({}, ec.value());
        }
    }
    SetReadOnly(file.string(), false);
    // Copying comes before removing, so that a failed copy leaves the table where it was.
    fs::copy_file(file, backup, fs::copy_options::overwrite_existing, ec);
    if (ec)
        return fail({}, ec.value());
    fs::remove(file, ec);
    if (ec)
        return fail({}, ec.value());
    return true;
}

// Fetches the server's table to `path` and returns false on failure. A failed backup also returns
// false but leaves out.status at 0, with the details in backupFailure_; DownloadFailure relies on
// that difference.
bool TablesNavigatorModel::Download(const NavFileEntry& e, const std::string& path,
                                    vorla::requests::RequestResult& out) {
    auto& request = vorla::requests::C1402Request::Instance();
    const std::string wire = WireLibraryCode(e.library);
    request.Get(out, wire, e.directory, e.fileName);
    if (out.status != 0)
        return false;
    std::string server;
    vorla::ServiceRouter* router = vorla::GetServiceRouter();
    if (router == nullptr || !router->FindServer(wire, server)) {
        out.status = -1;
        return false;
    }
    backupFailure_ = {};
    // The existing copy is moved away only after the server has answered and its address is known,
    // so a refused request leaves the copy in place.
    if (vorla::platform::FileExists(path) && !MoveToBackUp(path, &backupFailure_))
        return false;
    vorla::TransferFileQuietly(out, server, path, request.ServerPath(), false, true, vorla::kTransferDownload);
    return out.status == 0;
}

namespace {

// Asks the server about the table against the version the list shows.
vorla::requests::C1402Request& CheckListedVersion(const NavFileEntry& e, vorla::requests::RequestResult& out) {
    auto& request = vorla::requests::C1402Request::Instance();
    // Date and time joined give the fourteen-digit form that ReadVersionStamp also returns. The
    // result is a reference to the shared request, whose answers the next Get, Lock or Check
    // replaces.
    request.Check(out, WireLibraryCode(e.library), e.directory, e.fileName, e.serverDate + e.serverTime);
    return request;
}

// Keeps the lock the server reported for another user (or none); the copy stays
// read-only unless this user holds the lock.
void RecordServerLock(NavFileEntry& e, const std::string& path, vorla::requests::C1402Request& request) {
    e.lockState = request.LockState();
    e.lockedBy = request.LockedBy();
    if (e.lockState != "Y")
        SetReadOnly(path, true);
}

// Why a download failed: an existing copy that could not go to "BackUp", or the request.
TablesNavigatorModel::Outcome DownloadFailure(const vorla::requests::RequestResult& out, bool hadCopy,
                                              const std::string& path) {
    // A request error has a status other than 0. Status 0 with the old copy still in place means
    // that Download stopped at the backup.
    return out.status == 0 && hadCopy && vorla::platform::FileExists(path)
               ? TablesNavigatorModel::Outcome::BackupFailed
               : TablesNavigatorModel::Outcome::RequestFailed;
}

}  // namespace

TablesNavigatorModel::Outcome TablesNavigatorModel::Get(const NavPosition& position,
                                                         vorla::requests::RequestResult& out) {
    out = {};
    NavFileEntry* e = File(position);
    if (e == nullptr)
        return Outcome::Unsafe;
    const auto path = LocalPath(*e);
    if (!path)
        return Outcome::Unsafe;
    // While an operation is in progress, WatchLocks gives no notices and only remembers that a
    // pass is due.
    BusyScope busy(*this);
    // Must be read before Download, which moves an existing copy away.
    const bool hadCopy = vorla::platform::FileExists(*path);
    // A copy under this user's lock, or one an editor has changed, is replaced only when
    // the user says so (it goes to "BackUp" then).
    if (hadCopy && (e->lockState == "Y" || (editorChanged && editorChanged(*path))) &&
        Ask("IDS_GET_REPLACES_COPY", *path) != 1)
        return Outcome::Cancelled;
    if (!Download(*e, *path, out))
        return DownloadFailure(out, hadCopy, *path);
    // Get takes no lock, so the copy it leaves is read-only; CheckOut goes on to TakeLock instead.
    SetReadOnly(*path, true);
    e->localTime = LocalCopyTime(*path);
    return Outcome::Done;
}

TablesNavigatorModel::Outcome TablesNavigatorModel::CheckOut(const NavPosition& position,
                                                              vorla::requests::RequestResult& out) {
    out = {};
    NavFileEntry* e = File(position);
    if (e == nullptr)
        return Outcome::Unsafe;
    const auto path = LocalPath(*e);
    if (!path)
        return Outcome::Unsafe;
    BusyScope busy(*this);
    auto& request = CheckListedVersion(*e, out);
    if (out.status != 0)
        return Outcome::RequestFailed;
    // Any state but "N" stops here, even this user's own lock. The entry takes over the server's
    // answer, so the tree shows the actual holder.
    if (request.LockState() != "N") {
        e->lockState = request.LockState();
        e->lockedBy = request.LockedBy();
        return Outcome::Locked;
    }
    if (request.Changed() == "T")
        return Outcome::Changed;  // the list is older than the table: nothing is fetched or locked
    const bool hadCopy = vorla::platform::FileExists(*path);
    if (!Download(*e, *path, out))
        return DownloadFailure(out, hadCopy, *path);
    e->localTime = LocalCopyTime(*path);
    // The table is fetched before it is locked, so a failed download leaves no lock behind. If the
    // lock then fails, the fetched copy stays as a read-only one.
    return TakeLock(*e, *path, out);
}

// The common last step of CheckOut, Lock and Refresh, also used by CheckIn for a lock that has run
// out. A request can succeed without giving the lock: the state is then not "Y", the copy becomes
// read-only and the result is Outcome::Locked.
TablesNavigatorModel::Outcome TablesNavigatorModel::TakeLock(NavFileEntry& e, const std::string& path,
                                                              vorla::requests::RequestResult& out) {
    auto& request = vorla::requests::C1402Request::Instance();
    request.Lock(out, WireLibraryCode(e.library), e.directory, e.fileName);
    if (out.status != 0) {
        SetReadOnly(path, true);
        return Outcome::RequestFailed;
    }
    e.lockState = request.LockState();
    e.lockedBy = request.LockedBy();
    // A new lock has a new end, so the warnings of WatchLocks start afresh.
    e.warned = 0;
    // Only a lock the server gave makes the copy writable.
    SetReadOnly(path, e.lockState != "Y");
    if (vorla::platform::FileExists(path))
        e.localTime = LocalCopyTime(path);
    return e.lockState == "Y" ? Outcome::Done : Outcome::Locked;
}

// Brings entry and copy back to the unlocked state after CheckIn or Unlock. It sends nothing to
// the server; the caller has already done so.
void TablesNavigatorModel::MarkFree(NavFileEntry& e, const std::string& path) {
    e.lockState = "N";
    e.lockedBy.clear();
    e.warned = 0;
    SetReadOnly(path, true);
    if (vorla::platform::FileExists(path))
        e.localTime = LocalCopyTime(path);
}

bool TablesNavigatorModel::IsLocalCopyCurrent(const NavFileEntry& e) const {
    const auto path = LocalPath(e);
    if (!path)
        return false;
    const std::string stamp = ReadVersionStamp(*path);
    if (stamp.empty())
        return false;
    // A listed time of any other length cannot be compared, and the copy then counts as current.
    // With a listed 20240131101500, a copy stamped 20240131101459 is out of date, and one with the
    // same stamp is current.
    const std::string listed = e.serverDate + e.serverTime;
    if (listed.size() != 14)
        return true;
    return stamp >= listed;  // fourteen digits each: the text order is the time order
}

// Sends the changed copy to the server in a fixed order: save the editors, check version and lock,
// renew a lost lock, upload, Put, Unlock. A failure up to and including Put leaves the copy in
// place, so the user can try again.
TablesNavigatorModel::Outcome TablesNavigatorModel::CheckIn(const NavPosition& position,
                                                             vorla::requests::RequestResult& out) {
    out = {};
    NavFileEntry* e = File(position);
    if (e == nullptr)
        return Outcome::Unsafe;
    if (e->lockState != "Y")
        return Outcome::Skipped;
    const auto path = LocalPath(*e);
    if (!path)
        return Outcome::Unsafe;
    BusyScope busy(*this);
    // Saving comes first, since both the version stamp and the upload are read from the file on
    // disk. Without a callback there is nothing to save.
    if (saveEditors && !saveEditors(*path))
        return Outcome::NotSaved;
    if (!vorla::platform::FileExists(*path))
        return Outcome::NoCopy;
    // The server is asked about the version the copy was made from.
    std::string stamp = ReadVersionStamp(*path);
    if (stamp.empty())
        stamp = e->serverDate + e->serverTime;
    const std::string wire = WireLibraryCode(e->library);
    auto& request = vorla::requests::C1402Request::Instance();
    request.Check(out, wire, e->directory, e->fileName, stamp);
    if (out.status != 0)
        return Outcome::RequestFailed;
    // State and server path are kept as local strings, because TakeLock uses the same request
    // object and its answer would replace them.
    const std::string state = request.LockState();
    if (state == "O") {
        e->lockState = state;
        e->lockedBy = request.LockedBy();
        SetReadOnly(*path, true);
        return Outcome::Locked;
    }
    // Tested before the lock is taken again and before the upload, so that a newer table on the
    // server is not overwritten.
    if (request.Changed() == "T")
        return Outcome::Changed;  // lock and copy stay: compare, fetch, carry the change over
    if (state != "Y" && state != "N")
        return Outcome::Locked;
    const std::string serverPath = request.ServerPath();
    if (state == "N") {
        // The lock ran out meanwhile: it is taken again before anything is sent.
        const Outcome relocked = TakeLock(*e, *path, out);
        if (relocked != Outcome::Done)
            return relocked;
    }
    std::string server;
    vorla::ServiceRouter* router = vorla::GetServiceRouter();
    if (router == nullptr || !router->FindServer(wire, server)) {
        out.status = -1;
        return Outcome::RequestFailed;
    }
    vorla::TransferFileQuietly(out, server, *path, serverPath, false, false, vorla::kTransferUpload);
    if (out.status != 0)
        return Outcome::RequestFailed;
    // The upload only brings the file to the server path; Put then asks the server to take it over
    // as the table.
    request.Put(out, wire, e->directory, e->fileName, serverPath);
    if (out.status != 0)
        return Outcome::RequestFailed;  // the server kept its table: the lock stays
    request.Unlock(out, wire, e->directory, e->fileName);
    // The table is already in place on the server, so the entry is marked free and the copy
    // read-only whatever Unlock answered. UnlockFailed tells the caller that the server may still
    // hold the lock.
    MarkFree(*e, *path);
    return out.status == 0 ? Outcome::Done : Outcome::UnlockFailed;
}

// Takes the lock while keeping a local copy where possible, whereas CheckOut fetches the table
// each time. A download happens only if there is no copy, or if the copy is older than the list
// and the user asks for the new one.
TablesNavigatorModel::Outcome TablesNavigatorModel::Lock(const NavPosition& position,
                                                          vorla::requests::RequestResult& out) {
    out = {};
    NavFileEntry* e = File(position);
    if (e == nullptr)
        return Outcome::Unsafe;
    const auto path = LocalPath(*e);
    if (!path)
        return Outcome::Unsafe;
    BusyScope busy(*this);
    auto& request = CheckListedVersion(*e, out);
    if (out.status != 0)
        return Outcome::RequestFailed;
    if (request.LockState() != "N") {
        RecordServerLock(*e, *path, request);
        return Outcome::Locked;
    }
    if (request.Changed() == "T")
        return Outcome::Changed;
    if (vorla::platform::FileExists(*path)) {
        if (!IsLocalCopyCurrent(*e)) {
            // Answer 3 cancels and answer 1 fetches the server's table, with the old copy going to
            // "BackUp". Any other answer locks the table and keeps the older copy as it is.
            const int answer = Ask("IDS_FILE_CHANGED", *path);
            if (answer == 3)
                return Outcome::Cancelled;
            if (answer == 1) {
                const bool hadCopy = true;
                if (!Download(*e, *path, out))
                    return DownloadFailure(out, hadCopy, *path);
                e->localTime = LocalCopyTime(*path);
            }
        }
    } else {
        // Without a previous copy there is nothing to back up, so a failure here can only be that
        // of the request.
        if (!Download(*e, *path, out))
            return Outcome::RequestFailed;
        e->localTime = LocalCopyTime(*path);
    }
    return TakeLock(*e, *path, out);
}

TablesNavigatorModel::Outcome TablesNavigatorModel::Unlock(const NavPosition& position,
                                                            vorla::requests::RequestResult& out) {
    out = {};
    NavFileEntry* e = File(position);
    if (e == nullptr)
        return Outcome::Unsafe;
    const auto path = LocalPath(*e);
    if (!path)
        return Outcome::Unsafe;
    BusyScope busy(*this);
    // The changes stay in the local copy and are not sent. They have to be saved now, because
    // MarkFree makes the copy read-only.
    if (saveEditors && !saveEditors(*path))
        return Outcome::NotSaved;
    auto& request = vorla::requests::C1402Request::Instance();
    request.Unlock(out, WireLibraryCode(e->library), e->directory, e->fileName);
    if (out.status != 0)
        return Outcome::RequestFailed;
    MarkFree(*e, *path);
    return Outcome::Done;
}

// Renews this user's lock by taking it again, which gives the entry a new end time and clears its
// warning mark. The answer about a changed table is not consulted, since nothing is transferred.
TablesNavigatorModel::Outcome TablesNavigatorModel::Refresh(const NavPosition& position,
                                                             vorla::requests::RequestResult& out) {
    out = {};
    NavFileEntry* e = File(position);
    if (e == nullptr)
        return Outcome::Unsafe;
    if (e->lockState != "Y")
        return Outcome::Skipped;
    const auto path = LocalPath(*e);
    if (!path)
        return Outcome::Unsafe;
    BusyScope busy(*this);
    auto& request = CheckListedVersion(*e, out);
    if (out.status != 0)
        return Outcome::RequestFailed;
    // Only a lock the server still gives this user is renewed.
    if (request.LockState() != "Y") {
        RecordServerLock(*e, *path, request);
        return Outcome::Locked;
    }
    return TakeLock(*e, *path, out);
}

// Puts the server's table into "TempDif" beside the local copy, which stays untouched, and returns
// its path. An empty result has several causes: a failed folder is told through `failedFolder` and
// `folderError`, a failed request through `out`.
std::string TablesNavigatorModel::FetchServerCopyForCompare(const NavPosition& position,
                                                            vorla::requests::RequestResult& out,
                                                            std::string* failedFolder, int* folderError) {
    out = {};
    if (failedFolder != nullptr)
        failedFolder->clear();
    if (folderError != nullptr)
        *folderError = 0;
    NavFileEntry* e = File(position);
    const auto path = e != nullptr ? LocalPath(*e) : std::nullopt;
    if (!path)
        return {};
    BusyScope busy(*this);
    const fs::path folder = fs::path(vorla::platform::ResolvePath(*path)).parent_path() / "TempDif";
    std::error_code ec;
    fs::create_directories(folder, ec);
    std::error_code probe;
    if (!fs::is_directory(folder, probe)) {
        // A file of that name stands in the way when the folder call reported nothing.
        if (failedFolder != nullptr)
            *failedFolder = folder.string();
        if (folderError != nullptr)
            *folderError = ec ? ec.value() : ENOTDIR;
        return {};
    }
    const std::string target = (folder / e->fileName).string();
    // The file of an earlier comparison has to go first. Otherwise Download would find it and move
    // it into a "BackUp" folder below "TempDif".
    SetReadOnly(target, false);
    fs::remove(target, ec);
    // Download keeps no backup here: the folder holds only this comparison's copy.
    if (!Download(*e, target, out))
        return {};
    return target;
}

NavDirectory* TablesNavigatorModel::Directory(int library, int directory) {
    if (library < 0 || library >= static_cast<int>(libraries_.size()))
        return nullptr;
    auto& dirs = libraries_[static_cast<std::size_t>(library)].directories;
    if (directory < 0 || directory >= static_cast<int>(dirs.size()))
        return nullptr;
    return &dirs[static_cast<std::size_t>(directory)];
}

vorla::requests::RequestResult TablesNavigatorModel::CheckHistory(int library, int directory) {
    vorla::requests::RequestResult out;
    NavDirectory* d = Directory(library, directory);
    if (d == nullptr)
        return out;
    auto& request = vorla::requests::C1404Request::Instance();
    request.Check(out, WireLibraryCode(libraries_[static_cast<std::size_t>(library)].code), d->name);
    // A failed request counts as history switched off, while an answer other than "Y" or "N"
    // leaves the known state alone.
    if (out.status != 0)
        d->history = 0;
    else if (request.ResultText() == "Y")
        d->history = 1;
    else if (request.ResultText() == "N")
        d->history = 0;
    return out;
}

vorla::requests::RequestResult TablesNavigatorModel::ActivateHistory(int library, int directory) {
    vorla::requests::RequestResult out;
    NavDirectory* d = Directory(library, directory);
    if (d == nullptr)
        return out;
    vorla::requests::C1404Request::Instance().Activate(
        out, WireLibraryCode(libraries_[static_cast<std::size_t>(library)].code), d->name);
    // A failure is recorded as the state before the call: off here, and on in DeactivateHistory.
    d->history = out.status == 0 ? 1 : 0;
    return out;
}

vorla::requests::RequestResult TablesNavigatorModel::DeactivateHistory(int library, int directory) {
    vorla::requests::RequestResult out;
    NavDirectory* d = Directory(library, directory);
    if (d == nullptr)
        return out;
    vorla::requests::C1404Request::Instance().Deactivate(
        out, WireLibraryCode(libraries_[static_cast<std::size_t>(library)].code), d->name);
    d->history = out.status == 0 ? 0 : 1;
    return out;
}

// Looks an entry up by its exact names, case included, and returns the first match. The library is
// the code used in the tree, not the one sent to the server. The pointer is valid until the lists
// are rebuilt.
NavFileEntry* TablesNavigatorModel::Find(const std::string& library, const std::string& directory,
                                         const std::string& name) {
    for (auto& l : libraries_)
        if (l.code == library)
            for (auto& d : l.directories)
                if (d.name == directory)
                    for (auto& f : d.files)
                        if (f.fileName == name)
                            return &f;
    return nullptr;
}

namespace {
// Gives minutes and seconds: 125 seconds become "02:05". A time already past is shown as "00:00".
std::string TimeLeftText(std::time_t left) {
    if (left < 0)
        left = 0;
    char text[16];
    std::snprintf(text, sizeof text, "%02ld:%02ld", static_cast<long>(left / 60 % 60), static_cast<long>(left % 60));
    return text;
}
}  // namespace

// Goes through all tables under this user's lock and returns notices; it changes no entry, so
// acting on them is left to the caller, with EndLock for the expired ones. `serverNow` must be the
// server's time, as the lock ends come from the server.
std::vector<LockWatchNotice> TablesNavigatorModel::WatchLocks(std::time_t serverNow, long warningSeconds) {
    std::vector<LockWatchNotice> notices;
    if (busy_ > 0) {
        watchPending_ = true;  // the pass runs once the operation has ended
        return notices;
    }
    watchPending_ = false;
    for (std::size_t li = 0; li < libraries_.size(); ++li)
        for (std::size_t di = 0; di < libraries_[li].directories.size(); ++di)
            for (std::size_t fi = 0; fi < libraries_[li].directories[di].files.size(); ++fi) {
                NavFileEntry& f = libraries_[li].directories[di].files[fi];
                if (f.lockState != "Y")
                    continue;
                // Under state "Y" this field holds the end of the lock as a stamp. Without a
                // readable one the table is passed over, since no remaining time can be worked
                // out.
                const std::time_t end = StampTime(f.lockedBy);
                if (end < 0)
                    continue;
                const auto path = LocalPath(f);
                LockWatchNotice notice{path.value_or(f.fileName), "", false, static_cast<int>(li),
                                       static_cast<int>(di), static_cast<int>(fi)};
                // The warning comes every pass until an editor of the table has taken
                // it (it marks the table warned); only then can the lock end here.
                if (end - warningSeconds < serverNow && f.warned == 0) {
                    notice.remaining = TimeLeftText(end - serverNow);
                    notices.push_back(notice);
                } else if (serverNow >= end) {
                    notice.expired = true;
                    notices.push_back(notice);
                }
            }
    return notices;
}

// Closes an expired lock in the tree and on disk. The notice holds plain indexes and the lists may
// have been reloaded since, so each index is checked again. False means that there was no lock
// left to end.
bool TablesNavigatorModel::EndLock(const LockWatchNotice& notice) {
    if (notice.library < 0 || notice.library >= static_cast<int>(libraries_.size()))
        return false;
    NavLibrary& l = libraries_[static_cast<std::size_t>(notice.library)];
    if (notice.directory < 0 || notice.directory >= static_cast<int>(l.directories.size()))
        return false;
    NavDirectory& d = l.directories[static_cast<std::size_t>(notice.directory)];
    if (notice.file < 0 || notice.file >= static_cast<int>(d.files.size()))
        return false;
    NavFileEntry& f = d.files[static_cast<std::size_t>(notice.file)];
    if (f.lockState != "Y")
        return false;  // checked in, unlocked or renewed while the notice was up
    const auto path = LocalPath(f);
    f.lockState = "N";
    f.lockedBy.clear();
    f.warned = 0;
    vorla::requests::C1402Request::Instance().ForgetLock();
    // An open editor keeps its changes in the copy first; then the copy is read-only.
    if (path && saveEditors)
        saveEditors(*path);
    if (path)
        SetReadOnly(*path, true);
    return true;
}

// Uses the same time window as the warning in WatchLocks but ignores the warning mark, so the
// remaining time can still be shown after the warning was taken. Outside the window the text is
// empty.
std::string TablesNavigatorModel::LockTimeLeft(const NavPosition& position, std::time_t serverNow,
                                               long warningSeconds) {
    const NavFileEntry* e = File(position);
    if (e == nullptr || e->lockState != "Y")
        return {};
    const std::time_t end = StampTime(e->lockedBy);
    if (end < 0 || end - warningSeconds >= serverNow)
        return {};
    return TimeLeftText(end - serverNow);
}

bool TablesNavigatorModel::RenewLock(const NavPosition& position) {
    vorla::requests::RequestResult out;
    const Outcome outcome = Refresh(position, out);
    // The callback hears of every outcome, failures included, and gets the request result for its
    // message; only a lock really renewed returns true.
    if (lockRenewed)
        lockRenewed(position, outcome, out);
    return outcome == Outcome::Done;
}

void TablesNavigatorModel::SetFileMark(const NavPosition& position, int flag) {
    // Any value but 0 silences the warnings of WatchLocks and lets it report the lock as expired;
    // TakeLock and MarkFree set it back to 0.
    if (NavFileEntry* e = File(position))
        e->warned = flag;
}

int TablesNavigatorModel::IsCheckDocFile(const NavPosition& position) {
    const NavFileEntry* e = File(position);
    return e != nullptr ? IsCheckDocFileName(e->fileName) : 0;
}

}  // namespace vorlaadm::tables
