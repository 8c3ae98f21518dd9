// The batch services and the files the file service hands out: the services menu
// and each service's definition (C0171), a service submitted (C0172) into the
// batch log with its printout or into the queue, and the folder those files live
// in, written from the tables.
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <regex>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>

#include "requests/BatchServices.h"
#include "requests/ShellServices.h"
#include "tools/demo/DemoFiles.h"
#include "tools/demo/DemoPrivileges.h"
#include "tools/demo/DemoServiceKit.h"
#include "tools/wire/StandInFiles.h"

namespace vorla::demo {

namespace fs = std::filesystem;

namespace {

constexpr const char* kMenuFile = "services-menu.xml";

// The folder the file service serves, once prepared: printouts of jobs run now go there.
std::mutex folderMutex;
std::string servedFolder;

std::string ServedFolder() {
    std::lock_guard lock(folderMutex);
    return servedFolder;
}

std::mutex uploadMutex;
std::condition_variable uploadEnded;
std::map<std::string, int> uploadsArriving;
std::map<std::string, int> uploadWaiters;

std::string EscapeXml(const std::string& text) { return EscapeHtml(text); }

// The services menu of the circulation client: every batch service of the table.
std::string ServicesMenu(DemoDatabase& db) {
    std::vector<SqlRow> rows;
    db.Query("SELECT code, name FROM batch_service ORDER BY name", {}, &rows);
    std::string menu = "<?xml version=\"1.0\"?>\n<sub_main>pelvo</sub_main>\n";
    for (const SqlRow& row : rows)
        menu += "<item>\n<display>" + EscapeXml(row[1].AsText()) + "</display>\n<file>" +
                EscapeXml(row[0].AsText()) + "</file>\n</item>\n";
    menu += "</sub>\n";
    return menu;
}

bool WriteIfMissing(const fs::path& file, const std::string& text, std::string& whyNot) {
    std::error_code ec;
    if (fs::exists(file, ec))
        return true;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out) {
        whyNot = "cannot write " + file.string();
        return false;
    }
    return true;
}

}  // namespace

std::string FileFolderOf(const std::string& databasePath) { return databasePath + ".files"; }

bool PrepareServerFiles(DemoDatabase& db, const std::string& folder, std::string& whyNot) {
    std::error_code ec;
    for (const fs::path dir : {fs::path(folder), fs::path(folder) / "print", fs::path(folder) / "scratch",
                               fs::path(folder) / kTranslatorFolder}) {
        if (!fs::is_directory(dir, ec)) {
            if (!fs::create_directory(dir, ec)) {
                whyNot = "cannot make the file folder " + dir.string();
                return false;
            }
            ::chmod(dir.c_str(), 0700);
        }
    }
    if (!WriteIfMissing(fs::path(folder) / kMenuFile, ServicesMenu(db), whyNot))
        return false;
    std::vector<SqlRow> rows;
    db.Query("SELECT code, definition FROM batch_service", {}, &rows);
    for (const SqlRow& row : rows) {
        const std::string name = row[0].AsText() + ".xml";
        if (wire::IsPlainServerName(name) && !WriteIfMissing(fs::path(folder) / name, row[1].AsText(), whyNot))
            return false;
    }
    rows.clear();
    db.Query("SELECT folder, name, text FROM server_file", {}, &rows);
    for (const SqlRow& row : rows) {
        const std::string path = row[0].AsText() + "/" + row[1].AsText();
        if (wire::IsServedPath(path) && fs::is_directory(fs::path(folder) / row[0].AsText(), ec) &&
            !WriteIfMissing(fs::path(folder) / path, row[2].AsText(), whyNot))
            return false;
    }
    std::lock_guard lock(folderMutex);
    servedFolder = folder;
    return true;
}

namespace {

// Where a served path's file goes in the served folder; none while nothing is served, for
// a path the server does not serve, or when its folder is not there.
std::optional<fs::path> ServedFile(const std::string& path) {
    const std::string folder = ServedFolder();
    if (folder.empty() || !wire::IsServedPath(path))
        return std::nullopt;
    std::error_code ec;
    fs::path file = fs::path(folder) / path;
    if (!fs::is_directory(file.parent_path(), ec))
        return std::nullopt;
    return file;
}

}  // namespace

bool ServeFileNow(const std::string& path, const std::string& text) {
    const std::optional<fs::path> file = ServedFile(path);
    if (!file)
        return false;
    std::string whyNot;
    return WriteIfMissing(*file, text, whyNot);
}

std::string ServedFileFolder() { return ServedFolder(); }

bool ServeNewFileNow(const std::string& path, const std::string& text) {
    const std::optional<fs::path> served = ServedFile(path);
    if (!served)
        return false;
    const fs::path& file = *served;
    std::error_code ec;
    // "x": made here or not at all, so an older file of the same name is never written over.
    std::FILE* out = std::fopen(file.c_str(), "wbx");
    if (!out)
        return false;
    const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
    if (std::fclose(out) != 0 || !written) {
        fs::remove(file, ec);
        return false;
    }
    return true;
}

namespace {

std::atomic<long long> keepHours{24};

// yyyymmdd `days` before `date`.
long DayBefore(long date, long days) {
    using namespace std::chrono;
    const year_month_day ymd{year(static_cast<int>(date / 10000)), month(static_cast<unsigned>(date / 100 % 100)),
                             day(static_cast<unsigned>(date % 100))};
    if (!ymd.ok())
        return date;
    const year_month_day before{sys_days(ymd) - std::chrono::days(days)};
    return static_cast<int>(before.year()) * 10000L + static_cast<unsigned>(before.month()) * 100L +
           static_cast<unsigned>(before.day());
}

}  // namespace

namespace {

// Printout names: "<kind>-<number>-<random hex>.<extension>" (eight hex digits in the
// names of older runs, which carried one tag a run).
const std::regex& MadeName() {
    static const std::regex kMadeName("[a-z][a-z0-9-]*-[0-9]+-[0-9a-f]{8,32}\\.[a-z]+");
    return kMadeName;
}

std::mutex boundsMutex;
FileBounds bounds;
// Uploads by login in the current day: when the day began and what came in it.
std::map<std::string, std::pair<std::chrono::steady_clock::time_point, unsigned long long>> uploadedBy;
// Printouts by login: the allowance left and when it was last topped up.
std::map<std::string, std::pair<double, std::chrono::steady_clock::time_point>> printAllowance;
// The work and print folders' bytes as last counted, plus what was written since.
unsigned long long folderUse = 0;
std::chrono::steady_clock::time_point folderCounted{};

// The work and print folders' files, and the printouts written at the folder's top for
// the clients that take a plain file name.
unsigned long long CountFolderUse(const std::string& folder) {
    unsigned long long total = 0;
    for (const char* area : {"scratch", "print", ""}) {
        const bool top = *area == '\0';
        std::error_code ec;
        for (fs::directory_iterator it(fs::path(folder) / area, ec), end; !ec && it != end; it.increment(ec)) {
            std::error_code e;
            if (it->is_regular_file(e) && !it->is_symlink(e) &&
                (!top || std::regex_match(it->path().filename().string(), MadeName())))
                total += it->file_size(e);
        }
    }
    return total;
}

}  // namespace

void KeepPrintoutsFor(std::chrono::hours keep) { keepHours = keep.count(); }

std::chrono::hours PrintoutKeeping() { return std::chrono::hours(keepHours.load()); }


void PrunePrintouts(DemoDatabase& db, long today) {
    const auto keep = PrintoutKeeping();
    const long days = static_cast<long>((keep.count() + 23) / 24);
    const long before = DayBefore(today, days);
    db.Query("DELETE FROM server_file WHERE folder = 'print' AND type = 'P' AND print_id = 0 AND file_date < ?",
             {before}, nullptr);
    // The batch services' printouts go with the others, named or not as the server names them now.
    // Their files go by age, as the others' do.
    std::vector<SqlRow> gone;
    db.Query("SELECT name FROM printout WHERE made_date < ? AND name <> ''", {before}, &gone);
    const auto aged = fs::file_time_type::clock::now() - keep;
    if (const std::string served = ServedFolder(); !served.empty())
        for (const SqlRow& row : gone) {
            const std::string name = row[0].AsText();
            if (!wire::IsPlainServerName(name))
                continue;
            for (const fs::path file : {fs::path(served) / "print" / name, fs::path(served) / name}) {
                std::error_code e;
                if (fs::is_regular_file(fs::symlink_status(file, e)) && fs::last_write_time(file, e) < aged && !e)
                    fs::remove(file, e);
            }
        }
    db.Query("DELETE FROM server_file WHERE folder = 'print' AND name IN (SELECT name FROM printout WHERE "
             "made_date < ? AND name <> '')",
             {before}, nullptr);
    db.Query("DELETE FROM printout WHERE made_date < ?", {before}, nullptr);
    const std::string folder = ServedFolder();
    if (folder.empty())
        return;
    const auto oldest = fs::file_time_type::clock::now() - keep;
    for (const fs::path dir : {fs::path(folder), fs::path(folder) / "print"}) {
        std::error_code ec;
        for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
            std::error_code e;
            if (!it->is_regular_file(e) || it->is_symlink(e) ||
                !std::regex_match(it->path().filename().string(), MadeName()))
                continue;
            if (it->last_write_time(e) < oldest && !e)
                fs::remove(it->path(), e);
        }
    }
    std::lock_guard lock(boundsMutex);
    folderUse = CountFolderUse(folder);
    folderCounted = std::chrono::steady_clock::now();
}


void SetFileBounds(const FileBounds& set) {
    std::lock_guard lock(boundsMutex);
    bounds = set;
    // Counted afresh under the new bounds.
    uploadedBy.clear();
    printAllowance.clear();
    folderCounted = {};
}

FileBounds CurrentFileBounds() {
    std::lock_guard lock(boundsMutex);
    return bounds;
}

bool FolderRoomFor(unsigned long long more) {
    const std::string folder = ServedFolder();
    const auto now = std::chrono::steady_clock::now();
    std::lock_guard lock(boundsMutex);
    if (!folder.empty() && (folderCounted == std::chrono::steady_clock::time_point{} ||
                            now - folderCounted > std::chrono::seconds(10))) {
        folderUse = CountFolderUse(folder);
        folderCounted = now;
    }
    return folderUse + more <= bounds.folderBytes;
}

void FolderWritten(unsigned long long bytes) {
    std::lock_guard lock(boundsMutex);
    folderUse += bytes;
}

bool PrintoutAllowed(const std::string& user) {
    const auto now = std::chrono::steady_clock::now();
    std::lock_guard lock(boundsMutex);
    const double most = std::max(1, bounds.printoutsPerMinute);
    auto [it, added] = printAllowance.try_emplace(user, most, now);
    auto& [left, when] = it->second;
    left = std::min(most, left + std::chrono::duration<double>(now - when).count() * most / 60.0);
    when = now;
    if (left < 1.0)
        return false;
    left -= 1.0;
    if (printAllowance.size() > 10000)
        printAllowance.clear();  // a bound on the table, not on anyone's printouts
    return true;
}

bool MayReadPrintout(DemoDatabase& db, const std::string& user, const std::string& name) {
    const auto row = db.QueryOne("SELECT made_by, names_patron FROM printout WHERE name = ? AND name <> ''", {name});
    if (!row && !std::regex_match(name, MadeName()))
        return true;  // a file of the tables, the batch definitions or an upload
    if (row && (*row)[1].AsText() != "Y")
        return true;
    if (row && !user.empty() && (*row)[0].AsText() == user)
        return true;
    return service::HoldsFunction(db, user, "PATRON-EDIT");
}

std::string UploadTargetRefusal(DemoDatabase& db, const std::string& user, const std::string& path,
                                std::string& why) {
    const std::size_t slash = path.find('/');
    const std::string area = slash == std::string::npos ? std::string() : path.substr(0, slash);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (area == "print") {
        why = "printouts are the server's own";
        return "PATH";
    }
    std::string function;
    if (area == kTranslatorFolder)
        function = "CATALOG-EDIT";
    else if (area.empty() || db.QueryOne("SELECT 1 FROM server_file WHERE folder = ? AND name = ?", {area, name}))
        function = "STAFF-EDIT";
    if (!function.empty() && !service::HoldsFunction(db, user, function)) {
        why = "user " + user + " lacks " + function;
        return "PATH";
    }
    // A temporary upload name is its user's alone.
    const auto slot = db.QueryOne("SELECT user FROM upload_slot WHERE path = ?", {path});
    if (slot && (*slot)[0].AsText() != user) {
        why = "the temporary file was given to another user";
        return "PATH";
    }
    return {};
}

std::string FileAccessRefusal(DemoDatabase& db, const std::string& user, const std::string& storedHash,
                              bool upload, const std::string& path, std::size_t announced, std::string& why) {
    auto stored = user.empty() ? std::nullopt : db.QueryOne("SELECT password FROM staff WHERE user = ?", {user});
    if (!stored || stored->empty() || (*stored)[0].AsText() != storedHash || storedHash.empty()) {
        why = "no staff login on the connection";
        return "PATH";
    }
    const std::size_t slash = path.find('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (!upload) {
        if ((slash == std::string::npos || path.compare(0, slash, "print") == 0) && !MayReadPrintout(db, user, name)) {
            why = "a printout of another user naming a patron, and user " + user + " lacks PATRON-EDIT";
            return "PATH";
        }
        return {};
    }
    std::string refusal = UploadTargetRefusal(db, user, path, why);
    if (!refusal.empty())
        return refusal;
    if (!FolderRoomFor(announced)) {
        why = "the work and print folders hold what they may";
        return "OPEN";
    }
    const auto now = std::chrono::steady_clock::now();
    std::lock_guard lock(boundsMutex);
    auto& [since, bytes] = uploadedBy[user];
    if (since == std::chrono::steady_clock::time_point{} || now - since > std::chrono::hours(24)) {
        since = now;
        bytes = 0;
    }
    if (bytes + announced > bounds.uploadBytesPerLoginDay) {
        why = "user " + user + " has uploaded what a day allows";
        return "OPEN";
    }
    bytes += announced;
    folderUse += announced;
    return {};
}

void UploadBegun(const std::string& path) {
    std::lock_guard lock(uploadMutex);
    ++uploadsArriving[path];
}

void UploadEnded(const std::string& path) {
    {
        std::lock_guard lock(uploadMutex);
        auto it = uploadsArriving.find(path);
        if (it != uploadsArriving.end() && --it->second <= 0)
            uploadsArriving.erase(it);
    }
    uploadEnded.notify_all();
}

bool WaitForUpload(const std::string& path, std::chrono::milliseconds most) {
    std::unique_lock lock(uploadMutex);
    ++uploadWaiters[path];
    const bool ended = uploadEnded.wait_for(lock, most, [&] { return uploadsArriving.count(path) == 0; });
    if (--uploadWaiters[path] <= 0)
        uploadWaiters.erase(path);
    return ended;
}

int UploadWaiters(const std::string& path) {
    std::lock_guard lock(uploadMutex);
    auto it = uploadWaiters.find(path);
    return it == uploadWaiters.end() ? 0 : it->second;
}

namespace service {

namespace req = vorla::requests;

namespace {

// "menu": the services menu file; a service's name: its definition file.
ServiceAnswer C0171(Context& c, const std::string& image, const std::string&) {
    return Typed<req::C0171Record>(image, [&](req::C0171Record& r) -> Outcome {
        r.items.clear();
        r.itemCount = 0;
        r.helpPath.clear();
        if (r.name == "menu") {
            // Without a file folder there is no menu file to fetch: no services menu.
            if (!ServedFolder().empty())
                r.definitionPath = kMenuFile;
            return {};
        }
        if (!c.db.QueryOne("SELECT code FROM batch_service WHERE code = ?", {r.name}) ||
            !wire::IsPlainServerName(r.name + ".xml"))
            return c.Fail("service-unknown", r.name);
        r.definitionPath = r.name + ".xml";
        return {};
    });
}

// A submitted service: logged as a job of the batch log; run now (its printout
// written) or queued for the hour asked for.
ServiceAnswer C0172(Context& c, const std::string& image, const std::string&) {
    return Typed<req::C0172Record>(image, [&](req::C0172Record& r) -> Outcome {
        auto service = c.db.QueryOne("SELECT code, name FROM batch_service WHERE definition LIKE ?",
                                     {"%<proc>" + r.procedure + "</proc>%"});
        if (!service)
            return c.Fail("service-unknown", r.procedure);
        std::string parameters = r.procedure;
        for (const std::string& p : r.parameters) {
            if (p.empty())
                continue;
            parameters += "," + p;
        }
        if (parameters.size() > 4000)
            parameters.resize(4000);
        auto next = c.db.QueryOne("SELECT COALESCE(MAX(process_id), 100) + 1 FROM batch_log", {});
        const long id = next ? static_cast<long>((*next)[0].AsInteger()) : 101;
        const bool now = r.runTimeOption == 0;
        // A printout's name is not to be guessed: a random part of its own.
        const std::string output =
            now ? "print/" + (*service)[0].AsText() + "-" + std::to_string(id) + "-" + RandomHex(8) + ".txt" : "";
        // A job queued for tonight makes its printout then: it counts as one now, so the
        // queue and the log grow no faster than a desk prints.
        if ((!now || !ServedFolder().empty()) && !PrintoutAllowed(c.user))
            return c.Fail("printouts-too-fast");
        if (now && !ServedFolder().empty() && !FolderRoomFor(4096))
            return c.Fail("files-full");
        const std::string log = std::string(now ? "Run at once" : "Queued") + " for " + r.header.staffUser +
                                "\nParameters: " + parameters + "\n";
        if (!c.db.Begin())
            return c.Fail("not-served", c.db.LastError());
        bool done = c.db.Query("INSERT INTO batch_log(process_id, library, service, type, status, user, run_date, "
                               "run_hour, output_file, parameters, log_text) VALUES (?, ?, ?, 'CIRC', ?, ?, ?, ?, ?, ?, ?)",
                               {id, kDemoLibrary, r.procedure, now ? "OK" : "QU", Upper(r.header.staffUser),
                                c.today, c.hour / 100, output, parameters, log});
        if (done && now)
            done = c.db.Query("INSERT INTO server_file(folder, name, type, file_date, file_time, print_id, text) "
                              "VALUES ('print', ?, 'P', ?, ?, ?, ?)",
                              {output.substr(6), c.today, c.hour, id,
                               (*service)[1].AsText() + "\n" + log});
        // Kept with the server's other printouts: pruned with them, read as they are (a
        // service's printout may name patrons).
        if (done && now)
            done = c.db.Query("INSERT INTO printout(kind, subject, made_date, made_time, name, made_by, "
                              "names_patron) VALUES ('batch', ?, ?, ?, ?, ?, 'Y')",
                              {(*service)[0].AsText(), c.today, c.hour, output.substr(6), Upper(c.user)});
        if (done && !now)
            done = c.db.Query("INSERT INTO batch_queue(service, text, run_date, run_hour) VALUES (?, ?, ?, ?)",
                              {r.procedure, (*service)[1].AsText(), c.today, std::clamp<long>(r.hour, 0, 23)});
        std::string why;
        const std::string folder = ServedFolder();
        if (done && now && !folder.empty())
            done = WriteIfMissing(fs::path(folder) / output, (*service)[1].AsText() + "\n" + log, why);
        if (!done || !c.db.Commit()) {
            c.db.Rollback();
            return c.Fail("not-served", why.empty() ? c.db.LastError() : why);
        }
        return {kStatusOk, {}, "JOB " + std::to_string(id)};
    });
}

}  // namespace

std::vector<ServiceRow> FileServices() {
    return {
        {"C0171", {req::C0171Record::kWireLength, {""}, &C0171}},
        {"C0172", {req::C0172Record::kWireLength, {""}, &C0172}},
    };
}

}  // namespace service
}  // namespace vorla::demo
