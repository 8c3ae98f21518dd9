// The printouts the demo server composes: plain-text print files in the served folder's
// "print" folder, numbered by the printout table (areas/printouts.sql) so that no two
// printouts share a name and a file already served is never written over.
#include <optional>
#include <string>
#include <vector>

#include "tools/demo/DemoFiles.h"
#include "tools/demo/DemoServiceKit.h"

namespace vorla::demo::service {

namespace {

// A text line that begins with '#' would read as a print-section header at the client
// (a header line chooses how the section is printed): such a line is moved in by one
// blank, so text from the tables only ever prints as text. Control characters but the
// line break become blanks.
std::string PlainPrintText(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        std::string shown;
        for (char ch : line) {
            const auto u = static_cast<unsigned char>(ch);
            shown += (u < 0x20 || u == 0x7f) ? ' ' : ch;
        }
        if (!shown.empty() && shown.front() == '#')
            shown.insert(shown.begin(), ' ');
        text += shown;
        text += '\n';
    }
    return text;
}

}  // namespace

std::optional<std::string> StoreServedPrint(Context& c, const std::string& kind, const std::string& subject,
                                            const std::string& extension, const std::string& text) {
    // Without a served folder the client could fetch nothing: no file is named.
    if (ServedFileFolder().empty())
        return std::string();
    if (!c.db.Query("INSERT INTO printout(kind, subject, made_date, made_time) VALUES (?, ?, ?, ?)",
                    {kind, subject, c.today, c.hour}))
        return std::nullopt;
    auto row = c.db.QueryOne("SELECT last_insert_rowid()", {});
    if (!row)
        return std::nullopt;
    // The kind and extension are the server's own words; the name carries nothing from a
    // request.
    const std::string name = kind + "-" + std::to_string((*row)[0].AsInteger()) + "." + extension;
    if (!c.db.Query(
            "INSERT OR REPLACE INTO server_file(folder, name, type, file_date, file_time, print_id, text) "
            "VALUES ('print', ?, 'P', ?, ?, 0, ?)",
            {name, c.today, c.hour, text}))
        return std::nullopt;
    if (!ServeFileNow("print/" + name, text))
        return std::nullopt;
    return "print/" + name;
}

std::optional<std::string> StorePrintout(Context& c, const std::string& kind, const std::string& subject,
                                         const std::vector<std::string>& lines) {
    return StoreServedPrint(c, kind, subject, "txt", PlainPrintText(lines));
}

}  // namespace vorla::demo::service
