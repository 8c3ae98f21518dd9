// The demo server's answers for the administration client: server tables, their locks and histories, and the language tables; their tables and samples are in
// areas/administration.sql and areas/server_tables.sql.
#include <sys/stat.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tools/demo/DemoFiles.h"
#include "tools/demo/DemoServiceKit.h"
#include "tools/wire/StandInFiles.h"
#include "vorlaadm/tables/requests/TableServices.h"

namespace vorla::demo::service {

namespace {

namespace fs = std::filesystem;

// The server's clock as a stamp (YYYYMMDDHHMMSS), `minutes` on from now.
std::string ClockStamp(const Context& c, long minutes = 0) {
    std::tm t{};
    t.tm_year = static_cast<int>(c.today / 10000) - 1900;
    t.tm_mon = static_cast<int>(c.today / 100 % 100) - 1;
    t.tm_mday = static_cast<int>(c.today % 100);
    t.tm_hour = static_cast<int>(c.hour / 100);
    t.tm_min = static_cast<int>(c.hour % 100) + static_cast<int>(minutes);
    const std::time_t when = timegm(&t);
    std::tm out{};
    gmtime_r(&when, &out);
    char text[16];
    std::snprintf(text, sizeof text, "%04d%02d%02d%02d%02d%02d", out.tm_year + 1900, out.tm_mon + 1, out.tm_mday,
                  out.tm_hour, out.tm_min, out.tm_sec);
    return text;
}

// The stamp after `stamp` by one second (two changes in one minute still differ).
std::string NextStamp(const std::string& stamp) {
    std::tm t{};
    if (stamp.size() != 14 || std::sscanf(stamp.c_str(), "%4d%2d%2d%2d%2d%2d", &t.tm_year, &t.tm_mon, &t.tm_mday,
                                          &t.tm_hour, &t.tm_min, &t.tm_sec) != 6)
        return stamp;
    t.tm_year -= 1900;
    t.tm_mon -= 1;
    t.tm_sec += 1;
    const std::time_t when = timegm(&t);
    std::tm out{};
    gmtime_r(&when, &out);
    char text[16];
    std::snprintf(text, sizeof text, "%04d%02d%02d%02d%02d%02d", out.tm_year + 1900, out.tm_mon + 1, out.tm_mday,
                  out.tm_hour, out.tm_min, out.tm_sec);
    return text;
}

long LockMinutes(Context& c) {
    auto row = c.db.QueryOne("SELECT value FROM setup WHERE name = 'TABLE-LOCK-MINUTES'", {});
    const long minutes = row ? std::atol((*row)[0].AsText().c_str()) : 60;
    return minutes > 0 && minutes <= 24 * 60 ? minutes : 60;
}

// A table's lock as the caller sees it: "Y" the caller's, "O" another user's, "N" none
// (a lock past its end is none); `information` is the lock's end and its holder.
std::string LockStateFor(Context& c, long long tableId, const std::string& user, std::string& information) {
    information.clear();
    auto lock = c.db.QueryOne("SELECT user, until FROM server_table_lock WHERE table_id = ?", {tableId});
    if (!lock || (*lock)[1].AsText() <= ClockStamp(c))
        return "N";
    information = (*lock)[1].AsText() + " " + (*lock)[0].AsText();
    return (*lock)[0].AsText() == user ? "Y" : "O";
}

// The tables' folder inside the file service's folder, made when missing.
std::string TablesFolder() {
    const std::string folder = ServedFileFolder();
    if (folder.empty())
        return {};
    std::error_code ec;
    const fs::path dir = fs::path(folder) / "tables";
    if (!fs::is_directory(dir, ec)) {
        if (!fs::create_directory(dir, ec))
            return {};
        ::chmod(dir.c_str(), 0700);
    }
    return dir.string();
}

// The copy a client fetches: the version line, then the table's text.
std::string CopyText(const std::string& stamp, const std::string& name, const std::string& text) {
    return "* Table version " + stamp + " " + name + "\n" + text;
}

// C1406: the libraries whose tables the caller manages, from Start on.
ServiceAnswer C1406(Context& c, const std::string& image, const std::string&) {
    return Typed<requests::C1406Record>(image, [&](requests::C1406Record& r) -> Outcome {
        std::vector<SqlRow> rows;
        c.db.Query("SELECT library, name FROM table_library WHERE user = ? ORDER BY position, library",
                   {Upper(r.header.staffUser)}, &rows);
        const long start = std::max(0L, r.start);
        long count = 0;
        for (auto& l : r.libraries)
            l = {};
        for (std::size_t i = static_cast<std::size_t>(start);
             i < rows.size() && count < static_cast<long>(requests::C1406Record::kElements); ++i, ++count)
            r.libraries[static_cast<std::size_t>(count)] = {rows[i][0].AsText(), rows[i][1].AsText(), ""};
        r.count = count;
        r.total = static_cast<long>(rows.size());
        return {};
    });
}

// C1401: the tables of a library, directory by directory, with the caller's view of
// their locks; Start counts tables.
ServiceAnswer C1401(Context& c, const std::string& image, const std::string&) {
    return Typed<requests::C1401Record>(image, [&](requests::C1401Record& r) -> Outcome {
        const std::string user = Upper(r.header.staffUser);
        if (!c.db.QueryOne("SELECT library FROM table_library WHERE user = ? AND library = ?", {user, r.library}))
            return c.Fail("not-served", "no tables of " + r.library + " for " + user);
        std::vector<SqlRow> rows;
        c.db.Query("SELECT id, directory, name, description, stamp, length(text) FROM server_table "
                   "WHERE library = ? ORDER BY directory, name",
                   {r.library}, &rows);
        r.data.clear();
        long sent = 0;
        std::size_t i = static_cast<std::size_t>(std::max(0L, r.start));
        for (; i < rows.size(); ++i, ++sent) {
            const SqlRow& row = rows[i];
            std::string information;
            const std::string state = LockStateFor(c, row[0].AsInteger(), user, information);
            const std::string stamp = row[4].AsText();
            const std::string item = Column(r.library, 5) + Column(row[1].AsText(), 20) +
                                     Column(row[2].AsText(), 100) + Column(stamp.substr(0, 8), 8) +
                                     Column(stamp.substr(8), 6) + Digits(row[5].AsInteger(), 9) + state +
                                     Column(information, 50) + " " + row[3].AsText();
            if (!AppendEntry(r.data, 50000, item))
                break;
        }
        r.more = i < rows.size() ? "Y" : "N";
        r.start = sent;
        return {};
    });
}

// C1402: one table of a library. "SYNCH" the clock; "GET" a copy to fetch; "CHECK" the
// caller's lock and whether the table changed since a version, with the place to send
// a changed copy; "LOCK" and "UNLOCK" for the caller only; "PUT" the sent copy becomes
// the table, only under the caller's lock.
ServiceAnswer C1402(Context& c, const std::string& image, const std::string& sub) {
    return Typed<requests::C1402Record>(image, [&](requests::C1402Record& r) -> Outcome {
        if (sub == "SYNCH") {
            r.timeStamp = Digits(c.today, 8) + Digits(c.hour / 100, 2) + "0000";
            r.serverPath.clear();
            return {};
        }
        const std::string user = Upper(r.header.staffUser);
        auto table = c.db.QueryOne("SELECT id, stamp, text, name FROM server_table "
                                   "WHERE library = ? AND directory = ? AND name = ?",
                                   {r.library, r.directory, r.fileName});
        if (!table)
            return c.Fail("not-served", "no table " + r.directory + "/" + r.fileName);
        const long long id = (*table)[0].AsInteger();
        const std::string stamp = (*table)[1].AsText();
        std::string information;
        const std::string state = LockStateFor(c, id, user, information);
        const std::string upload = "tables/in-" + std::to_string(id) + ".txt";
        r.changed.clear();
        if (sub == "GET") {
            const std::string folder = TablesFolder();
            const std::string name = "t-" + std::to_string(id) + ".txt";
            if (folder.empty())
                return c.Fail("not-served", "no file folder");
            std::ofstream out(fs::path(folder) / name, std::ios::binary | std::ios::trunc);
            out << CopyText(stamp, (*table)[3].AsText(), (*table)[2].AsText());
            out.close();
            if (!out)
                return c.Fail("not-served", "cannot write the copy");
            r.serverPath = "tables/" + name;
            return {};
        }
        if (sub == "CHECK") {
            r.lockState = state;
            r.lockedBy = information;
            r.changed = r.timeStamp.substr(0, 14) != stamp ? "T" : "";
            r.serverPath = upload;
            return {};
        }
        if (sub == "LOCK") {
            if (state == "O") {
                r.lockState = state;
                r.lockedBy = information;
                return {};
            }
            const std::string until = ClockStamp(c, LockMinutes(c));
            if (!c.db.Query("INSERT OR REPLACE INTO server_table_lock(table_id, user, until) VALUES (?, ?, ?)",
                            {id, user, until}))
                return c.Fail("not-served", c.db.LastError());
            r.lockState = "Y";
            r.lockedBy = until + " " + user;
            return {};
        }
        if (sub == "UNLOCK") {
            if (state != "Y")
                return c.Fail("not-served", "the table is not locked by " + user);
            c.db.Query("DELETE FROM server_table_lock WHERE table_id = ?", {id});
            return {};
        }
        if (sub == "PUT") {
            if (state != "Y")
                return c.Fail("not-served", "the table is not locked by " + user);
            const std::string folder = ServedFileFolder();
            if (folder.empty() || r.serverPath != upload)
                return c.Fail("not-served", "no copy was sent");
            std::ifstream in(fs::path(folder) / upload, std::ios::binary);
            if (!in)
                return c.Fail("not-served", "no copy was sent");
            std::stringstream all;
            all << in.rdbuf();
            std::string text = all.str();
            // The version line is the server's; the copy's own is dropped.
            if (text.rfind("* Table version ", 0) == 0) {
                const std::size_t end = text.find('\n');
                text = end == std::string::npos ? std::string() : text.substr(end + 1);
            }
            const std::string now = ClockStamp(c);
            const std::string next = now > stamp ? now : NextStamp(stamp);
            if (!c.db.Query("UPDATE server_table SET text = ?, stamp = ? WHERE id = ?", {text, next, id}))
                return c.Fail("not-served", c.db.LastError());
            std::error_code ec;
            fs::remove(fs::path(folder) / upload, ec);
            return {};
        }
        return c.Fail("not-served", "C1402 " + sub);
    });
}

}  // namespace

std::vector<ServiceRow> AdministrationServices() {
    return {
        {"C1402", {requests::C1402Record::kWireLength, {"SYNCH", "GET", "CHECK", "LOCK", "UNLOCK", "PUT"}, &C1402}},
        {"C1401", {requests::C1401Record::kWireLength, {""}, &C1401}},
        {"C1406", {requests::C1406Record::kWireLength, {""}, &C1406}},
    };
}

}  // namespace vorla::demo::service
