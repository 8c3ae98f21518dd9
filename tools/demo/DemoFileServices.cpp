// The batch services and the files the file service hands out: the services menu
// and each service's definition (C0171), a service submitted (C0172) into the
// batch log with its printout or into the queue, and the folder those files live
// in, written from the tables.
#include <sys/stat.h>

#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>

#include "requests/BatchServices.h"
#include "requests/ShellServices.h"
#include "tools/demo/DemoFiles.h"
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

bool ServeFileNow(const std::string& path, const std::string& text) {
    const std::string folder = ServedFolder();
    if (folder.empty() || !wire::IsServedPath(path))
        return false;
    std::error_code ec;
    const fs::path file = fs::path(folder) / path;
    if (!fs::is_directory(file.parent_path(), ec))
        return false;
    std::string whyNot;
    return WriteIfMissing(file, text, whyNot);
}

std::string ServedFileFolder() { return ServedFolder(); }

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
        const std::string output = now ? "print/" + (*service)[0].AsText() + "-" + std::to_string(id) + ".txt" : "";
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
