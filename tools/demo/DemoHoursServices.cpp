// The library's opening hours on the demo server: C0481 GET names the library's table
// file ("tab17-<library>.xml", written into the file service's folder from
// areas/hours.sql the first time it is asked for), PERMISSION tells the staff's rights
// (everyone known may view; staff with all privileges or "HOURS" may change, and a
// permission by sub-library for "HOURS" decides in the sub-library it names), and PUT
// takes the uploaded file as the table's new content after checking it is this
// library's table file, and records the report. Every value is bound.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "pelvo/requests/BookingRecords.h"
#include "tools/demo/DemoFiles.h"
#include "tools/demo/DemoServiceKit.h"
#include "tools/wire/StandInFiles.h"

namespace vorla::demo::service {

namespace pel = vorla::pelvo;
namespace fs = std::filesystem;

namespace {

// The table file of a library; empty for a code that cannot name one.
std::string TableFileOf(const std::string& library) {
    const std::string name = "tab17-" + Upper(TrimmedRight(library)) + ".xml";
    return library.empty() || !wire::IsPlainServerName(name) ? std::string() : name;
}

bool MayChange(Context& c, const std::string& staff, const std::string& subLibrary) {
    // The staff user's permission by sub-library for the hours, where the request names one,
    // decides there; without an entry the library-wide rights hold.
    const std::string sub = Upper(Trimmed(subLibrary));
    if (!sub.empty())
        if (auto entry = c.db.QueryOne("SELECT allowed FROM staff_function_sublib WHERE user = ? AND "
                                       "function = 'HOURS' AND sublibrary = ?",
                                       {Upper(TrimmedRight(staff)), sub}))
            return (*entry)[0].AsText() == "Y";
    auto row = c.db.QueryOne("SELECT privileges FROM staff WHERE user = ?", {Upper(TrimmedRight(staff))});
    if (!row)
        return false;
    const std::string privileges = (*row)[0].AsText();
    return privileges == "ALL" || (" " + privileges + " ").find(" HOURS ") != std::string::npos;
}

ServiceAnswer C0481(Context& c, const std::string& image, const std::string& sub) {
    return Typed<pel::C0481Record>(image, [&](pel::C0481Record& r) -> Outcome {
        const std::string library = Upper(TrimmedRight(r.header.libraryCode));
        const std::string file = TableFileOf(library);
        if (sub == "PERMISSION") {
            const bool known =
                c.db.QueryOne("SELECT 1 FROM staff WHERE user = ?", {Upper(TrimmedRight(r.header.staffUser))}).has_value();
            r.viewPermission = known ? "Y" : "N";
            r.updatePermission = known && MayChange(c, r.header.staffUser, r.subLibrary) ? "Y" : "N";
            return {};
        }
        if (file.empty())
            return c.Fail("hours-no-table", library);
        const std::string folder = ServedFileFolder();
        if (folder.empty())
            return c.Fail("hours-no-folder");
        if (sub == "GET") {
            auto seed = c.db.QueryOne("SELECT content FROM hours_table WHERE library = ?", {library});
            if (!seed)
                return c.Fail("hours-no-table", library);
            // Written once; from then on the folder holds the library's table.
            std::error_code ec;
            if (!fs::exists(fs::path(folder) / file, ec) && !ServeFileNow(file, (*seed)[0].AsText()))
                return c.Fail("hours-no-folder");
            r.tableFile = file;
            return {};
        }
        // PUT: only this library's own table file, and only from staff who may change it.
        const std::string named = TrimmedRight(r.tableFile);
        if (named != file || !wire::IsPlainServerName(named))
            return c.Fail("hours-bad-file", named);
        if (!MayChange(c, r.header.staffUser, r.subLibrary))
            return c.Fail("hours-not-allowed", TrimmedRight(r.header.staffUser));
        std::ifstream in(fs::path(folder) / file, std::ios::binary);
        std::stringstream content;
        content << in.rdbuf();
        if (!in || content.str().find("<tab17") == std::string::npos)
            return c.Fail("hours-bad-file", named);
        if (!c.db.Query("INSERT INTO hours_report(library, file, group_code, sublibrary, staff, reported_on) "
                        "VALUES (?, ?, ?, ?, ?, ?)",
                        {library, file, TrimmedRight(r.groupCode), TrimmedRight(r.subLibrary), Upper(TrimmedRight(r.header.staffUser)),
                         c.today}))
            return c.Fail("hours-bad-file", named);
        return {};
    });
}

}  // namespace

std::vector<ServiceRow> HoursServices() {
    return {
        {"C0481", {pel::C0481Record::kWireLength, {"GET", "PERMISSION", "PUT"}, &C0481}},
    };
}

}  // namespace vorla::demo::service
