// The Hangul-to-Hanja translator's dictionaries of the cataloguing client: their list
// (C0180 "GET-D"), their file locks (C0187 LOCK, UNLOCK) and the uploads the file
// service takes into their folder. The dictionaries are files of the served folder's
// "dict", written from server_file as the other served files are and listed by
// translator_file with the stamp of their last change; a lock is a row of
// translator_lock (areas/translator_files.sql).
//
// A lock belongs to the staff user who took it and names an upload path of its own
// that nobody else can guess: the file service, which knows no login, takes an upload
// into the folder only to the path of a lock held, so only the holder's upload lands.
// UNLOCK takes in what arrived there (file and rows together) and answers the new
// stamp. The demo knows no sessions beyond the staff user of each request, so a lock
// a client left behind when it died is taken over by a LOCK with the current stamp
// once its minutes (FILE-LOCK-MINUTES) are past.
#include <filesystem>

#include "catalog/records/requests/FileLockRequests.h"
#include "platform/fs/Files.h"
#include "platform/fs/TempFile.h"
#include "requests/ShellServices.h"
#include "tools/demo/DemoFiles.h"
#include "tools/demo/DemoServiceKit.h"
#include "tools/wire/StandInFiles.h"

namespace vorla::demo::service {

namespace {

namespace cat = vorla::catalog;
namespace fs = std::filesystem;

constexpr const char* kLockMinutes = "FILE-LOCK-MINUTES";
// A dictionary sent larger than this is not taken in.
constexpr std::size_t kMaxDictionary = 4u << 20;
// How long UNLOCK waits for an upload whose bytes are still arriving.
constexpr std::chrono::seconds kUploadWait{10};

std::string Listed(const std::string& name) { return std::string(kTranslatorFolder) + "/" + name; }

// The dictionary a listed path names ("dict/<name>" of translator_file); empty for any other.
std::string DictionaryOf(Context& c, const std::string& listed) {
    const std::string prefix = Listed("");
    if (listed.compare(0, prefix.size(), prefix) != 0)
        return {};
    const std::string name = listed.substr(prefix.size());
    if (!wire::IsPlainServerName(name) || !c.db.QueryOne("SELECT name FROM translator_file WHERE name = ?", {name}))
        return {};
    return name;
}

void RemoveServed(const std::string& path) {
    const std::string folder = ServedFileFolder();
    std::error_code ec;
    if (!folder.empty() && wire::IsServedPath(path))
        fs::remove(fs::path(folder) / path, ec);
}

ServiceAnswer C0187(Context& c, const std::string& image, const std::string& sub) {
    return Typed<cat::C0187Record>(image, [&](cat::C0187Record& r) -> Outcome {
        const std::string user = Upper(TrimmedRight(r.header.staffUser));
        const std::string listed = Trimmed(r.file);
        const std::string name = DictionaryOf(c, listed);
        if (name.empty())
            return c.Fail("file-not-lockable", listed);
        const std::string folder = ServedFileFolder();
        if (folder.empty())
            return c.Fail("not-served", "no file folder");
        auto file = c.db.QueryOne("SELECT stamp FROM translator_file WHERE name = ?", {name});
        const std::string stamp = file ? (*file)[0].AsText() : std::string();
        auto lock = c.db.QueryOne("SELECT user, upload, until FROM translator_lock WHERE name = ?", {name});
        const std::string now = ClockStamp(c);
        if (sub == "LOCK") {
            // Someone changed the file since this client fetched it: its copy would undo that.
            if (Trimmed(r.date) != stamp)
                return c.Fail("file-changed", listed);
            if (lock && (*lock)[2].AsText() > now)
                return c.Fail("file-locked", listed + " (" + (*lock)[0].AsText() + ")");
            const std::string token = RandomHex(16);
            if (token.empty())
                return c.Fail("not-served", "no lock can be made");
            const std::string upload = Listed(name + "." + token + ".in");
            if (!c.db.Query("INSERT OR REPLACE INTO translator_lock(name, user, upload, until) VALUES (?, ?, ?, ?)",
                            {name, user, upload, ClockStamp(c, LockMinutes(c, kLockMinutes))}))
                return c.Fail("not-served", c.db.LastError());
            // A lock taken over: what its holder may have sent is not taken in.
            if (lock)
                RemoveServed((*lock)[1].AsText());
            r.file = upload;
            return {kStatusOk, {}, "LOCKED"};
        }
        // UNLOCK: only the holder gives the lock back.
        if (!lock || (*lock)[0].AsText() != user)
            return c.Fail("file-not-locked", listed);
        const std::string upload = (*lock)[1].AsText();
        // The client asks as soon as its bytes are out; the file service may still be taking them.
        WaitForUpload(upload, kUploadWait);
        const fs::path sent = fs::path(folder) / upload;
        std::error_code ec;
        if (!fs::is_regular_file(sent, ec) || fs::is_symlink(sent, ec)) {
            if (!c.db.Query("DELETE FROM translator_lock WHERE name = ? AND user = ?", {name, user}))
                return c.Fail("not-served", c.db.LastError());
            r.date = stamp;
            return {kStatusOk, {}, "UNLOCKED"};
        }
        const auto text = fs::file_size(sent, ec) <= kMaxDictionary ? platform::ReadFile(sent.string())
                                                                    : std::optional<std::string>();
        if (!text) {
            RemoveServed(upload);
            c.db.Query("DELETE FROM translator_lock WHERE name = ? AND user = ?", {name, user});
            return c.Fail("file-not-taken", listed);
        }
        auto was = c.db.QueryOne("SELECT text FROM server_file WHERE folder = ? AND name = ?", {kTranslatorFolder, name});
        const std::string next = now > stamp ? now : NextStamp(stamp);
        const fs::path served = fs::path(folder) / Listed(name);
        if (!c.db.Begin())
            return c.Fail("not-served", c.db.LastError());
        bool done = c.db.Query("INSERT OR REPLACE INTO server_file(folder, name, type, file_date, file_time, print_id, "
                               "text) VALUES (?, ?, 'F', ?, ?, 0, ?)",
                               {kTranslatorFolder, name, c.today, c.hour, *text}) &&
                    c.db.Query("UPDATE translator_file SET stamp = ? WHERE name = ?", {next, name}) &&
                    c.db.Query("DELETE FROM translator_lock WHERE name = ? AND user = ?", {name, user});
        // The served file changes with the rows: written last, put back if they cannot be kept.
        done = done && platform::WritePrivateFile(served.string(), *text);
        if (!done || !c.db.Commit()) {
            const std::string why = c.db.LastError();
            c.db.Rollback();
            if (done && was)
                platform::WritePrivateFile(served.string(), (*was)[0].AsText());
            return c.Fail("file-not-taken", why.empty() ? listed : why);
        }
        RemoveServed(upload);
        r.date = next;
        return {kStatusOk, {}, "UNLOCKED"};
    });
}

}  // namespace

static_assert(requests::C0180Record::kMaxEntries == 10);

long ListTranslatorFiles(Context& c, std::array<requests::TableFile, 10>& files) {
    // Without a file folder there is nothing to fetch: no dictionaries.
    if (ServedFileFolder().empty())
        return 0;
    std::vector<SqlRow> rows;
    c.db.Query("SELECT name, stamp FROM translator_file ORDER BY position", {}, &rows);
    long count = 0;
    for (const SqlRow& row : rows) {
        if (count >= static_cast<long>(files.size()))
            break;
        files[static_cast<std::size_t>(count++)] = {row[1].AsText(), Listed(row[0].AsText())};
    }
    return count;
}

std::string TranslatorUploadRefusal(Context& c, const std::string& path) {
    if (path.compare(0, Listed("").size(), Listed("")) != 0)
        return {};
    return c.db.QueryOne("SELECT name FROM translator_lock WHERE upload = ?", {path}) ? std::string() : "OPEN";
}

std::vector<ServiceRow> TranslatorServices() {
    return {{"C0187", {cat::C0187Record::kWireLength, {"LOCK", "UNLOCK"}, &C0187}}};
}

}  // namespace vorla::demo::service
