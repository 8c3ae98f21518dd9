// The frame's own requests: the server version for Help → About, the reporting
// centre's page and the code lists shown as pick lists
// under the code fields.
#include "requests/SessionServices.h"
#include "requests/ShellServices.h"
#include "tools/demo/DemoFiles.h"
#include "tools/demo/DemoServiceKit.h"

namespace vorla::demo::service {

namespace req = vorla::requests;

namespace {

ServiceAnswer C0188(Context& c, const std::string& image, const std::string&) {
    return Typed<req::C0188Record>(image, [&](req::C0188Record& r) -> Outcome {
        auto version = c.db.QueryOne("PRAGMA user_version", {});
        r.serverVersion = std::string(kServerVersion) + ", database " +
                          (version && !version->empty() ? (*version)[0].AsText() : std::string("?"));
        return {};
    });
}

// The reporting centre (C0176): a page of the library's reports, the batch services' runs
// with their printouts and the printouts the server made last, written among the served
// files; its address is the page's file on this machine (the demo server listens on this
// machine alone), which the client opens in its browser.
ServiceAnswer C0176(Context& c, const std::string& image, const std::string&) {
    return Typed<req::C0176Record>(image, [&](req::C0176Record& r) -> Outcome {
        r.address.clear();
        const std::string folder = ServedFileFolder();
        if (folder.empty())
            return c.Fail("no-reporting-centre");
        std::string page =
            "<html><head><meta charset=\"utf-8\"><title>Reporting centre</title></head><body>"
            "<h2>Vorla Demo Library: reporting centre</h2><h3>Batch services</h3><table>";
        std::vector<SqlRow> rows;
        c.db.Query(
            "SELECT process_id, service, status, user, run_date, output_file FROM batch_log "
            "WHERE library = ? ORDER BY run_date DESC, process_id DESC LIMIT 50",
            {Upper(Trimmed(r.header.libraryCode))}, &rows);
        // A printout that names a patron is listed to whom may read it.
        for (const SqlRow& row : rows) {
            const std::string file = row[5].AsText();
            if (file.rfind("print/", 0) == 0 && !MayReadPrintout(c.db, c.user, file.substr(6)))
                continue;
            const std::string shown = EscapeHtml(file);
            // A printout of the served folder opens beside this page; another name only shows.
            const bool local = file.rfind("print/", 0) == 0 && file.find("..") == std::string::npos;
            page += "<tr><td>" + EscapeHtml(row[0].AsText()) + "</td><td>" + EscapeHtml(row[1].AsText()) +
                    "</td><td>" + EscapeHtml(row[2].AsText()) + "</td><td>" + EscapeHtml(row[3].AsText()) +
                    "</td><td>" + EscapeHtml(ShownDate(static_cast<long>(row[4].AsInteger()))) + "</td><td>" +
                    (local ? "<a href=\"" + EscapeHtml(file.substr(6)) + "\">" + shown + "</a>" : shown) +
                    "</td></tr>";
        }
        page += "</table><h3>Printouts</h3><ul>";
        rows.clear();
        c.db.Query(
            "SELECT p.kind, p.id, p.subject, p.made_date, CASE WHEN p.name <> '' THEN p.name ELSE "
            "COALESCE((SELECT f.name FROM server_file f WHERE "
            "f.folder = 'print' AND f.print_id = 0 AND f.name LIKE p.kind || '-' || p.id || '-%' LIMIT 1), "
            "p.kind || '-' || p.id || '.txt') END FROM printout p WHERE p.kind NOT IN ('reporting-centre', "
            "'batch') ORDER BY p.id DESC LIMIT 50",
            {}, &rows);
        for (const SqlRow& row : rows) {
            // The name the printout was stored under (it carries the server's tag).
            const std::string name = row[4].AsText();
            if (!MayReadPrintout(c.db, c.user, name))
                continue;
            page += "<li><a href=\"" + EscapeHtml(name) + "\">" + EscapeHtml(row[0].AsText()) + " " +
                    EscapeHtml(row[2].AsText()) + "</a> " +
                    EscapeHtml(ShownDate(static_cast<long>(row[3].AsInteger()))) + "</li>";
        }
        page += "</ul></body></html>\n";
        const auto path =
            StoreServedPrint(c, "reporting-centre", Trimmed(r.header.libraryCode), "html", page);
        if (!path || path->empty())
            return c.Fail("not-served", c.db.LastError());
        r.address = "file://" + folder + "/" + *path;
        return {};
    });
}

}  // namespace

// A code table as a list of lines: the heading line, then code and text of each row,
// the code as the line's key.
ServiceAnswer CodeListLines(Context& c, const std::string& image) {
    return Typed<req::C0104Record>(image, [&](req::C0104Record& r) -> Outcome {
        std::vector<SqlRow> rows;
        // The code's share of the drop-down's width, in hundredths.
        int codeWidth = 25;
        if (Upper(r.tableName) == "VENDOR-INVOICE-NUMBER") {
            codeWidth = 60;  // invoice numbers are longer than codes
            // The invoices of the vendor that the qualifier names.
            c.db.Query("SELECT number, CASE status WHEN 'O' THEN 'Open' ELSE status END FROM acq_invoice "
                       "WHERE vendor = ? ORDER BY number",
                       {Upper(Trimmed(r.qualifier))}, &rows);
        } else {
            c.db.Query("SELECT code, text FROM code_table WHERE name = ? ORDER BY code", {Upper(r.tableName)},
                       &rows);
        }
        constexpr std::size_t width = static_cast<std::size_t>(req::C0104Record::kEntryDataWidth);
        r.entryData.clear();
        AppendEntry(r.entryData, width, ListLine({{codeWidth, "Code"}, {100 - codeWidth, "Description"}}));
        long count = 1;
        const long from = std::max(1L, r.startPosition);
        r.more = "N";
        for (long i = from - 1; i < static_cast<long>(rows.size()); ++i) {
            const SqlRow& row = rows[static_cast<std::size_t>(i)];
            if (!AppendEntry(r.entryData, width,
                             ListLine({{codeWidth, row[0].AsText()}, {100 - codeWidth, row[1].AsText()}},
                                      row[0].AsText()))) {
                r.more = "Y";
                break;
            }
            ++count;
        }
        r.entryCount = count;
        r.tableKind = "S";
        return {};
    });
}

std::vector<ServiceRow> ShellServices() {
    return {
        {"C0188", {req::C0188Record::kWireLength, {""}, &C0188}},
        {"C0176", {req::C0176Record::kWireLength, {""}, &C0176}},
    };
}

}  // namespace vorla::demo::service
