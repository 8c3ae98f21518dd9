// The frame's own requests: the server version for Help → About, the reporting
// centre (which the demo library has not) and the code lists shown as pick lists
// under the code fields.
#include "requests/SessionServices.h"
#include "requests/ShellServices.h"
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

ServiceAnswer C0176(Context& c, const std::string& image, const std::string&) {
    return Typed<req::C0176Record>(image,
                                   [&](req::C0176Record&) -> Outcome { return c.Fail("no-reporting-centre"); });
}

}  // namespace

// A code table as a list of lines: the heading line, then code and text of each row,
// the code as the line's key.
ServiceAnswer CodeListLines(Context& c, const std::string& image) {
    return Typed<req::C0104Record>(image, [&](req::C0104Record& r) -> Outcome {
        std::vector<SqlRow> rows;
        c.db.Query("SELECT code, text FROM code_table WHERE name = ? ORDER BY code", {Upper(r.tableName)}, &rows);
        constexpr std::size_t width = static_cast<std::size_t>(req::C0104Record::kEntryDataWidth);
        r.entryData.clear();
        AppendEntry(r.entryData, width, ListLine({{25, "Code"}, {75, "Description"}}));
        long count = 1;
        const long from = std::max(1L, r.startPosition);
        r.more = "N";
        for (long i = from - 1; i < static_cast<long>(rows.size()); ++i) {
            const SqlRow& row = rows[static_cast<std::size_t>(i)];
            if (!AppendEntry(r.entryData, width,
                             ListLine({{25, row[0].AsText()}, {75, row[1].AsText()}}, row[0].AsText()))) {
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
