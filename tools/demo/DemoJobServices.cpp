// The job manager's pages: the server's print and work files, the batch log with
// each job's log and parameters, and the batch queue; composed from the
// server_file, batch_log and batch_queue tables.
#include <algorithm>

#include "requests/JobManagerServices.h"
#include "tools/demo/DemoFiles.h"
#include "tools/demo/DemoServiceKit.h"

namespace vorla::demo::service {

namespace req = vorla::requests;

namespace {

std::string Lower(std::string text) {
    for (char& ch : text)
        if (ch >= 'A' && ch <= 'Z')
            ch = static_cast<char>(ch - 'A' + 'a');
    return text;
}

// One file line as the file lists read it: type, date, time, size, name.
std::string FileLine(const SqlRow& row) {
    return Column(row[1].AsText(), 1) + Digits(row[2].AsInteger(), 8) + Digits(row[3].AsInteger(), 4) +
           Digits(static_cast<long long>(row[4].AsText().size()), 9) + row[0].AsText();
}

// "GET-LIST-G": the print files (of one print job when its id is given);
// "GET-LIST-D": the files of a work folder.
ServiceAnswer C1201(Context& c, const std::string& image, const std::string& sub) {
    return Typed<req::C1201Record>(image, [&](req::C1201Record& r) -> Outcome {
        std::vector<SqlRow> rows;
        std::string folder;
        if (sub == "GET-LIST-G") {
            folder = "print";
            c.db.Query("SELECT name, type, file_date, file_time, text FROM server_file WHERE folder = 'print' "
                       "AND (?1 = 0 OR print_id = ?1) ORDER BY name",
                       {r.printId}, &rows);
            // A printout that names a patron is listed to whom may read it.
            std::erase_if(rows, [&](const SqlRow& row) { return !MayReadPrintout(c.db, c.user, row[0].AsText()); });
        } else {
            folder = Lower(r.directory);
            if (folder.empty() || folder == "print")
                folder = "scratch";
            c.db.Query("SELECT name, type, file_date, file_time, text FROM server_file WHERE folder = ? "
                       "ORDER BY name",
                       {folder}, &rows);
        }
        r.path = folder;
        r.items.clear();
        r.itemCount = 0;
        r.more = "N";
        const std::size_t from = static_cast<std::size_t>(std::max(0L, r.position));
        for (std::size_t i = from; i < rows.size(); ++i) {
            const std::string line = FileLine(rows[i]);
            if (r.items.size() + 4 + line.size() > static_cast<std::size_t>(req::C1201Record::kItemsWidth)) {
                r.more = "Y";
                break;
            }
            r.items += Digits(static_cast<long long>(line.size()), 4) + line;
            ++r.itemCount;
        }
        return {};
    });
}

// A page of a paged list: the format line, then from the first position asked for
// (0 asks for the format line and the total only) at most `count` lines.
template <class R>
void FillPage(R& r, std::string R::*page, long R::*count, long R::*total, const std::string& header,
              const std::vector<std::string>& lines, std::size_t width) {
    std::string& out = r.*page;
    out.clear();
    AppendEntry(out, width, header);
    long n = 0;
    const long wanted = std::min<long>(r.*count, 50);
    for (long i = r.firstPosition - 1; r.firstPosition > 0 && i < static_cast<long>(lines.size()) && n < wanted;
         ++i) {
        if (!AppendEntry(out, width, lines[static_cast<std::size_t>(i)]))
            break;
        ++n;
    }
    r.*count = n;
    r.*total = static_cast<long>(lines.size());
}

ServiceAnswer C1202(Context& c, const std::string& image, const std::string&) {
    return Typed<req::C1202Record>(image, [&](req::C1202Record& r) -> Outcome {
        std::vector<SqlRow> rows;
        c.db.Query("SELECT process_id, library, service, status, user, run_date, run_hour, output_file "
                   "FROM batch_log WHERE (?1 = '' OR library = ?1) AND (?2 = '' OR status = ?2) "
                   "AND (?3 = '' OR type = ?3) AND (?4 = '' OR CAST(process_id AS TEXT) = ?4) "
                   "AND (?5 = 0 OR run_date >= ?5) AND (?6 = 0 OR run_date <= ?6) "
                   "ORDER BY run_date DESC, run_hour DESC, process_id DESC",
                   {Upper(r.logLibrary), Upper(r.status), Upper(r.type), r.printId, r.dateFrom, r.dateTo}, &rows);
        std::vector<std::string> lines;
        for (SqlRow& row : rows) {
            // A job's printout that may name a patron is named to whom may read it.
            const std::string output = row[7].AsText();
            if (output.rfind("print/", 0) == 0 && !MayReadPrintout(c.db, c.user, output.substr(6)))
                row[7] = SqlValue(std::string());
            lines.push_back(ListLine({{9, row[0].AsText()},
                                      {14, ShownDate(static_cast<long>(row[5].AsInteger()))},
                                      {6, Digits(row[6].AsInteger(), 2)},
                                      {20, row[2].AsText()},
                                      {9, row[3].AsText()},
                                      {10, row[4].AsText()},
                                      {32, row[7].AsText()}},
                                     Digits(row[0].AsInteger(), 9) + Column(row[1].AsText(), 5) +
                                         Column(row[7].AsText(), 100)));
        }
        const std::string header =
            ListLine({{9, "Job"}, {14, "Date"}, {6, "Hour"}, {20, "Service"}, {9, "Status"}, {10, "Staff"},
                      {32, "Output file"}});
        FillPage(r, &req::C1202Record::page, &req::C1202Record::itemCount, &req::C1202Record::total, header, lines,
                 static_cast<std::size_t>(req::C1202Record::kPageWidth));
        r.currentPosition = lines.empty() ? 0 : 1;
        return {};
    });
}

ServiceAnswer C1203(Context& c, const std::string& image, const std::string&) {
    return Typed<req::C1203Record>(image, [&](req::C1203Record& r) -> Outcome {
        std::vector<SqlRow> rows;
        c.db.Query("SELECT entry, service, text, run_date, run_hour FROM batch_queue ORDER BY run_date, run_hour, "
                   "entry",
                   {}, &rows);
        constexpr std::size_t kRow = static_cast<std::size_t>(req::LayoutWidth<req::BatchQueueEntry>());
        const std::size_t n = std::min<std::size_t>(rows.size(), req::C1203Record::kMaxEntries);
        std::string entries(kRow * n, ' ');
        for (std::size_t i = 0; i < n; ++i) {
            req::BatchQueueEntry e;
            e.text30 = rows[i][1].AsText();
            e.text100 = rows[i][2].AsText();
            e.entryNumber = Digits(rows[i][0].AsInteger(), 5);
            e.date = static_cast<long>(rows[i][3].AsInteger());
            e.hour = static_cast<long>(rows[i][4].AsInteger());
            req::PackLayout(e, entries.data() + kRow * i);
        }
        r.entryCount = static_cast<long>(n);
        r.entries = entries;
        return {};
    });
}

ServiceAnswer C1206(Context&, const std::string& image, const std::string&) {
    return Typed<req::C1206Record>(image, [&](req::C1206Record& r) -> Outcome {
        r.running = "Y";
        return {};
    });
}

ServiceAnswer C1207(Context& c, const std::string& image, const std::string& sub) {
    return Typed<req::C1207Record>(image, [&](req::C1207Record& r) -> Outcome {
        if (!c.db.QueryOne("SELECT entry FROM batch_queue WHERE entry = ?", {r.entryNumber}))
            return c.Fail("record-not-found", std::to_string(r.entryNumber));
        bool done = false;
        if (sub == "DEL") {
            done = c.db.Query("DELETE FROM batch_queue WHERE entry = ?", {r.entryNumber});
        } else {
            if (r.date < c.today || r.hour < 0 || r.hour > 23)
                return c.Fail("due-before-today");
            done = c.db.Query("UPDATE batch_queue SET run_date = ?, run_hour = ? WHERE entry = ?",
                              {r.date, r.hour, r.entryNumber});
        }
        return done ? Outcome{} : c.Fail("not-served", c.db.LastError());
    });
}

ServiceAnswer C1209(Context& c, const std::string& image, const std::string&) {
    return Typed<req::C1209Record>(image, [&](req::C1209Record& r) -> Outcome {
        auto row = c.db.QueryOne("SELECT log_text FROM batch_log WHERE process_id = ?",
                                 {std::atoll(r.logEntry.c_str())});
        if (!row)
            return c.Fail("record-not-found", r.logEntry);
        r.logText = (*row)[0].AsText();
        return {};
    });
}

ServiceAnswer C1210(Context& c, const std::string& image, const std::string&) {
    return Typed<req::C1210Record>(image, [&](req::C1210Record& r) -> Outcome {
        auto row = c.db.QueryOne("SELECT parameters, service FROM batch_log WHERE process_id = ?", {r.logEntry});
        if (!row)
            return c.Fail("record-not-found", std::to_string(r.logEntry));
        r.parameterText = (*row)[0].AsText();
        r.serviceName = (*row)[1].AsText();
        return {};
    });
}

}  // namespace

std::vector<ServiceRow> JobServices() {
    return {
        {"C1201", {req::C1201Record::kWireLength, {"GET-LIST-G", "GET-LIST-D"}, &C1201}},
        {"C1202", {req::C1202Record::kWireLength, {"GET"}, &C1202}},
        {"C1203", {req::C1203Record::kWireLength, {""}, &C1203}},
        {"C1206", {req::C1206Record::kWireLength, {""}, &C1206}},
        {"C1207", {req::C1207Record::kWireLength, {"TIME", "DEL"}, &C1207}},
        {"C1209", {req::C1209Record::kWireLength, {""}, &C1209}},
        {"C1210", {req::C1210Record::kWireLength, {""}, &C1210}},
    };
}

}  // namespace vorla::demo::service
