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

std::string ClockStamp(const Context& c, long minutes) {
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

long LockMinutes(Context& c, const std::string& setting) {
    auto row = c.db.QueryOne("SELECT value FROM setup WHERE name = ?", {setting});
    const long minutes = row ? std::atol((*row)[0].AsText().c_str()) : 60;
    return minutes > 0 && minutes <= 24 * 60 ? minutes : 60;
}

namespace {

namespace fs = std::filesystem;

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

bool HistoryOn(Context& c, const std::string& library, const std::string& directory) {
    return c.db.QueryOne("SELECT library FROM server_table_history WHERE library = ? AND directory = ?",
                         {library, directory})
        .has_value();
}

// A check-out (no stamp) or a check-in (the new version) in the history of a directory
// that keeps one: a log line, and for a check-in the version.
void Record(Context& c, long long id, const std::string& library, const std::string& directory,
            const std::string& user, const std::string& version, const std::string& text) {
    if (!HistoryOn(c, library, directory))
        return;
    const std::string now = ClockStamp(c);
    c.db.Query("INSERT INTO server_table_log(table_id, stamp, user, address) VALUES (?, ?, ?, '127.0.0.1')",
               {id, now, user});
    if (!version.empty())
        c.db.Query("INSERT INTO server_table_version(table_id, user, stamp, text) VALUES (?, ?, ?, ?)",
                   {id, user, version, text});
}

// The part of a list that fits one page, from item `start` on; `count` the items sent.
bool PageOf(const std::vector<std::string>& items, long start, std::string& data, long& count) {
    data.clear();
    count = 0;
    std::size_t i = static_cast<std::size_t>(std::max(0L, start));
    for (; i < items.size(); ++i, ++count)
        if (!AppendEntry(data, 50000, items[i]))
            break;
    return i < items.size();
}

// A version's name: the table, the user, the date and the time joined by dots.
std::string VersionName(const std::string& table, const std::string& user, const std::string& stamp) {
    return table + "." + user + "." + stamp.substr(0, 8) + "." + stamp.substr(8, 6);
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
            // The server's day and its time of day to the second, so that the lock ends the
            // clients compute from it are the server's own.
            const std::time_t now = std::time(nullptr);
            std::tm t{};
            localtime_r(&now, &t);
            r.timeStamp =
                Digits(c.today, 8) + Digits(t.tm_hour, 2) + Digits(t.tm_min, 2) + Digits(t.tm_sec, 2);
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
            const std::string until = ClockStamp(c, LockMinutes(c, "TABLE-LOCK-MINUTES"));
            if (!c.db.Query("INSERT OR REPLACE INTO server_table_lock(table_id, user, until) VALUES (?, ?, ?)",
                            {id, user, until}))
                return c.Fail("not-served", c.db.LastError());
            if (state != "Y")
                Record(c, id, r.library, r.directory, user, "", "");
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
            // The client asks as soon as its bytes are out; the file service may still be taking them.
            if (!WaitForUpload(upload, kUploadArrivalWait))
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
            Record(c, id, r.library, r.directory, user, next, text);
            std::error_code ec;
            fs::remove(fs::path(folder) / upload, ec);
            return {};
        }
        return c.Fail("not-served", "C1402 " + sub);
    });
}

// C1404: the history of a table directory and of its tables. "CHECK", "ACTIVATE" and
// "DEACTIVATE" the directory's state; "LIST" the versions and "LOG" the log of a table,
// page by page; "GET" a version to fetch; "RESTORE" a version as the table (not under
// another user's lock); "PURGE" and "CLEAR" keep the newest versions or log lines.
ServiceAnswer C1404(Context& c, const std::string& image, const std::string& sub) {
    return Typed<requests::C1404Record>(image, [&](requests::C1404Record& r) -> Outcome {
        const std::string user = Upper(r.header.staffUser);
        if (!c.db.QueryOne("SELECT library FROM table_library WHERE user = ? AND library = ?", {user, r.library}) &&
            r.library != "VORLA")
            return c.Fail("not-served", "no tables of " + r.library + " for " + user);
        const std::string data = r.data;
        r.data.clear();
        if (sub == "CHECK" || sub == "ACTIVATE" || sub == "DEACTIVATE") {
            if (sub == "ACTIVATE")
                c.db.Query("INSERT OR IGNORE INTO server_table_history(library, directory) VALUES (?, ?)",
                           {r.library, r.directory});
            else if (sub == "DEACTIVATE")
                c.db.Query("DELETE FROM server_table_history WHERE library = ? AND directory = ?",
                           {r.library, r.directory});
            r.historyState = HistoryOn(c, r.library, r.directory) ? "Y" : "N";
            return {};
        }
        if (sub == "GET") {
            std::vector<SqlRow> rows;
            c.db.Query("SELECT v.id, v.user, v.stamp, v.text, t.name FROM server_table_version v "
                       "JOIN server_table t ON t.id = v.table_id WHERE t.library = ? AND t.directory = ?",
                       {r.library, r.directory}, &rows);
            for (const SqlRow& row : rows) {
                if (VersionName(row[4].AsText(), row[1].AsText(), row[2].AsText()) != r.fileName)
                    continue;
                const std::string folder = TablesFolder();
                if (folder.empty())
                    return c.Fail("not-served", "no file folder");
                const std::string name = "v-" + std::to_string(row[0].AsInteger()) + ".txt";
                std::ofstream out(fs::path(folder) / name, std::ios::binary | std::ios::trunc);
                out << CopyText(row[2].AsText(), row[4].AsText(), row[3].AsText());
                out.close();
                if (!out)
                    return c.Fail("not-served", "cannot write the version");
                r.version = "tables/" + name;
                return {};
            }
            return c.Fail("not-served", "no version " + r.fileName);
        }
        auto table = c.db.QueryOne("SELECT id, name FROM server_table WHERE library = ? AND directory = ? AND name = ?",
                                   {r.library, r.directory, r.fileName});
        if (!table)
            return c.Fail("not-served", "no table " + r.directory + "/" + r.fileName);
        const long long id = (*table)[0].AsInteger();
        if (sub == "LIST" || sub == "LOG") {
            std::vector<SqlRow> rows;
            std::vector<std::string> items;
            if (sub == "LIST") {
                c.db.Query("SELECT user, stamp, length(text) FROM server_table_version WHERE table_id = ? "
                           "ORDER BY stamp DESC, id DESC",
                           {id}, &rows);
                for (const SqlRow& row : rows) {
                    const std::string stamp = row[1].AsText();
                    items.push_back(stamp.substr(0, 8) + " " + stamp.substr(8, 6) + " " +
                                    Digits(row[2].AsInteger(), 9) + " " +
                                    VersionName(r.fileName, row[0].AsText(), stamp));
                }
            } else {
                c.db.Query("SELECT stamp, user, address FROM server_table_log WHERE table_id = ? "
                           "ORDER BY stamp DESC, id DESC",
                           {id}, &rows);
                for (const SqlRow& row : rows) {
                    const std::string stamp = row[0].AsText();
                    items.push_back(Column(stamp.substr(0, 8) + " " + stamp.substr(8, 6), 30) + " " +
                                    Column(row[1].AsText(), 10) + " " + row[2].AsText());
                }
            }
            long count = 0;
            r.more = PageOf(items, r.start, r.data, count) ? "Y" : "N";
            r.count = count;
            return {};
        }
        if (sub == "PURGE" || sub == "CLEAR") {
            const std::string kind = sub == "PURGE" ? "server_table_version" : "server_table_log";
            c.db.Query("DELETE FROM " + kind + " WHERE table_id = ? AND id NOT IN (SELECT id FROM " + kind +
                           " WHERE table_id = ? ORDER BY stamp DESC, id DESC LIMIT ?)",
                       {id, id, static_cast<long long>(std::max(0L, r.keep))});
            return {};
        }
        if (sub == "RESTORE") {
            std::string information;
            if (LockStateFor(c, id, user, information) == "O")
                return c.Fail("not-served", "the table is locked by another user");
            std::vector<SqlRow> rows;
            c.db.Query("SELECT user, stamp, text FROM server_table_version WHERE table_id = ?", {id}, &rows);
            for (const SqlRow& row : rows) {
                if (VersionName(r.fileName, row[0].AsText(), row[1].AsText()) != r.version)
                    continue;
                auto current = c.db.QueryOne("SELECT stamp FROM server_table WHERE id = ?", {id});
                const std::string now = ClockStamp(c);
                const std::string was = current ? (*current)[0].AsText() : std::string();
                const std::string next = now > was ? now : NextStamp(was);
                c.db.Query("UPDATE server_table SET text = ?, stamp = ? WHERE id = ?", {row[2].AsText(), next, id});
                Record(c, id, r.library, r.directory, user, next, row[2].AsText());
                return {};
            }
            return c.Fail("not-served", "no version " + r.version);
        }
        (void)data;
        return c.Fail("not-served", "C1404 " + sub);
    });
}

// C1403 "GET-FILES": the server's own error tables (library "VORLA") of one directory,
// page by page. Their directories ("GET-DIRS") and dictionary files ("GET-DICT") come
// from the error dictionaries' family (DemoErrorDictionaryServices.cpp).
ServiceAnswer C1403(Context& c, const std::string& image, const std::string& sub) {
    return Typed<requests::C1403Record>(image, [&](requests::C1403Record& r) -> Outcome {
        const std::string user = Upper(r.header.staffUser);
        r.data.clear();
        if (sub == "GET-FILES") {
            std::vector<SqlRow> rows;
            c.db.Query("SELECT id, name, stamp, length(text) FROM server_table WHERE library = 'VORLA' AND "
                       "directory = ? ORDER BY name",
                       {r.directory}, &rows);
            std::vector<std::string> items;
            for (const SqlRow& row : rows) {
                std::string information;
                const std::string state = LockStateFor(c, row[0].AsInteger(), user, information);
                const std::string stamp = row[2].AsText();
                items.push_back("VORLA" + Column(r.directory, 40) + Column(row[1].AsText(), 100) +
                                Column(stamp.substr(0, 8), 8) + Column(stamp.substr(8), 6) +
                                Digits(row[3].AsInteger(), 9) + state + Column(information, 50));
            }
            long count = 0;
            r.more = PageOf(items, r.start, r.data, count) ? "Y" : "N";
            r.count = count;
            return {};
        }
        return c.Fail("not-served", "C1403 " + sub);
    });
}

// C1407: a changed error text written into every error table that holds the error: the
// line of each place's number in each named table of "VORLA" gets the new text.
ServiceAnswer C1407(Context& c, const std::string& image, const std::string&) {
    return Typed<requests::C1407Record>(image, [&](requests::C1407Record& r) -> Outcome {
        const long count = std::min<long>(std::max(0L, r.count), static_cast<long>(requests::C1407Record::kElements));
        for (long k = 0; k < count; ++k) {
            const auto& place = r.occurrences[static_cast<std::size_t>(k)];
            auto table = c.db.QueryOne("SELECT id, text, stamp FROM server_table WHERE library = 'VORLA' AND name = ?",
                                       {place.name});
            if (!table || place.number.empty())
                continue;
            std::istringstream lines((*table)[1].AsText());
            std::string line, text;
            bool changed = false;
            while (std::getline(lines, line)) {
                if (line.rfind(place.number + " ", 0) == 0 && line.size() > place.number.size() + 2) {
                    // "<number> <kind> <text>": the text after the kind is replaced.
                    const std::size_t kindEnd = line.find(' ', place.number.size() + 1);
                    line = line.substr(0, kindEnd == std::string::npos ? line.size() : kindEnd) + " " + r.text;
                    changed = true;
                }
                text += line + "\n";
            }
            if (changed)
                c.db.Query("UPDATE server_table SET text = ?, stamp = ? WHERE id = ?",
                           {text, NextStamp(std::max((*table)[2].AsText(), ClockStamp(c))), (*table)[0].AsInteger()});
        }
        return {};
    });
}

}  // namespace

std::vector<ServiceRow> AdministrationServices() {
    return {
        {"C1402", {requests::C1402Record::kWireLength, {"SYNCH", "GET", "CHECK", "LOCK", "UNLOCK", "PUT"}, &C1402}},
        {"C1401", {requests::C1401Record::kWireLength, {""}, &C1401}},
        {"C1406", {requests::C1406Record::kWireLength, {""}, &C1406}},
        {"C1404",
         {requests::C1404Record::kWireLength,
          {"CHECK", "ACTIVATE", "DEACTIVATE", "CLEAR", "PURGE", "LIST", "LOG", "GET", "RESTORE"},
          &C1404}},
        {"C1403", {requests::C1403Record::kWireLength, {"GET-FILES"}, &C1403}},
        {"C1407", {requests::C1407Record::kWireLength, {""}, &C1407}},
    };
}

}  // namespace vorla::demo::service
