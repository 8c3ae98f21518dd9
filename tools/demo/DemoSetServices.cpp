// The search tab's result sets beyond finding them: the set a record's set link
// points to (C1009), a set's name (C1018), sets saved in named files on the server
// and loaded again (C1019, table set_file), the position of a text in a brief list
// (C1030) and the records of a set printed or saved as a file the client fetches
// (C1013); and around the items of a record, the remote items (C1027: the demo has
// no remote libraries) and the scan jobs of items (C1023, table scan_job).
#include <algorithm>
#include <cctype>
#include <optional>
#include <sstream>

#include "requests/BriefListServices.h"
#include "requests/FindServices.h"
#include "tools/demo/DemoCatalogSearch.h"
#include "tools/demo/DemoFiles.h"
#include "tools/demo/DemoServiceKit.h"

namespace vorla::demo::service {

namespace {

namespace req = vorla::requests;

std::string Lower(std::string text) {
    for (char& ch : text) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return text;
}

std::vector<long> ParseDocList(const std::string& text) {
    std::vector<long> docs;
    std::istringstream in(text);
    long doc = 0;
    while (in >> doc) docs.push_back(doc);
    return docs;
}

// A set link of a record: the records of the same subject ("SUB") or author ("AUT").
ServiceAnswer C1009(Context& c, const std::string& image, const std::string&) {
    return Typed<req::C1009Record>(image, [&](req::C1009Record& r) -> Outcome {
        const auto brief = FindCatalogBrief(c.db, r.documentNumber);
        if (!brief)
            return c.Fail("record-not-found", std::to_string(r.documentNumber));
        const std::string code = Upper(Trimmed(r.linkCode));
        const std::string text = code == "SUB"   ? brief->subject
                                 : code == "AUT" ? brief->author
                                                 : std::string();
        if (text.empty())
            return c.Fail("no-set-link", code);
        const auto heading = CatalogHeadingByText(c.db, code, text);
        if (!heading)
            return c.Fail("no-set-link", code);
        r.setNumber = StoreResultSet(c.db, kDemoLibrary, code + " = (" + text + ")", heading->docs);
        return r.setNumber != 0 ? Outcome{} : c.Fail("not-served", c.db.LastError());
    });
}

ServiceAnswer C1018(Context& c, const std::string& image, const std::string&) {
    return Typed<req::C1018Record>(image, [&](req::C1018Record& r) -> Outcome {
        if (!ResultSetExists(c.db, r.setNumber))
            return c.Fail("set-not-found", std::to_string(r.setNumber));
        const std::string name = Trimmed(r.setName);
        const bool ok = name.empty()
                            ? c.db.Query("DELETE FROM result_set_name WHERE number = ?", {r.setNumber})
                            : c.db.Query("INSERT OR REPLACE INTO result_set_name(number, name) VALUES (?, ?)",
                                         {r.setNumber, name});
        return ok ? Outcome{} : c.Fail("not-served", c.db.LastError());
    });
}

// A set file's name: one to ten letters, digits, "-" or "_" (it is shown and typed
// again; the demo keeps the files in its tables).
bool PlainSetFileName(const std::string& name) {
    return !name.empty() && name.size() <= 10 && std::all_of(name.begin(), name.end(), [](char ch) {
        return std::isalnum(static_cast<unsigned char>(ch)) || ch == '-' || ch == '_';
    });
}

ServiceAnswer C1019(Context& c, const std::string& image, const std::string& sub) {
    return Typed<req::C1019Record>(image, [&](req::C1019Record& r) -> Outcome {
        const std::string name = Upper(Trimmed(r.fileName));
        if (!PlainSetFileName(name))
            return c.Fail("set-file-name", Trimmed(r.fileName));
        if (sub == "FILETOSET") {
            auto file = c.db.QueryOne("SELECT database, query, docs FROM set_file WHERE name = ?", {name});
            if (!file)
                return c.Fail("file-not-found", name);
            r.setNumber = StoreResultSet(c.db, (*file)[0].AsText(), (*file)[1].AsText(),
                                         ParseDocList((*file)[2].AsText()));
            if (r.setNumber == 0)
                return c.Fail("not-served", c.db.LastError());
            c.db.Query("INSERT OR REPLACE INTO result_set_name(number, name) VALUES (?, ?)",
                       {r.setNumber, name});
            return {};
        }
        if (!ResultSetExists(c.db, r.setNumber))
            return c.Fail("set-not-found", std::to_string(r.setNumber));
        const bool exists = c.db.QueryOne("SELECT 1 FROM set_file WHERE name = ?", {name}).has_value();
        if (exists && Upper(r.overwrite) != "Y") {
            r.fileExists = "Y";  // kept as it was: the client asks before it writes over it
            return {};
        }
        auto set =
            c.db.QueryOne("SELECT database, query, docs FROM result_set WHERE number = ?", {r.setNumber});
        if (!set ||
            !c.db.Query("INSERT OR REPLACE INTO set_file(name, database, query, docs, saved_by, saved_date) "
                        "VALUES (?, ?, ?, ?, ?, ?)",
                        {name, (*set)[0].AsText(), (*set)[1].AsText(), (*set)[2].AsText(),
                         Upper(r.header.staffUser), c.today}))
            return c.Fail("not-served", c.db.LastError());
        r.fileExists = "N";
        return {};
    });
}

// The documents a list position names: the entries of the set, or of a heading set.
std::vector<long> ListedDocuments(Context& c, long set) {
    return ResultSetDocuments(c.db, set);
}

// The first entry whose author or title begins with the text, as the brief list shows
// them; its position from 1.
ServiceAnswer C1030(Context& c, const std::string& image, const std::string&) {
    return Typed<req::C1030Record>(image, [&](req::C1030Record& r) -> Outcome {
        if (!ResultSetExists(c.db, r.setNumber))
            return c.Fail("set-not-found", std::to_string(r.setNumber));
        const std::string want = Lower(Trimmed(r.jumpText));
        long position = 0;
        for (long doc : ListedDocuments(c, r.setNumber)) {
            const auto brief = FindCatalogBrief(c.db, doc);
            if (!brief)
                continue;
            ++position;
            if (want.empty() || Lower(brief->author).rfind(want, 0) == 0 ||
                Lower(brief->title).rfind(want, 0) == 0) {
                r.position = position;
                return {};
            }
        }
        return c.Fail("no-entry-found", Trimmed(r.jumpText));
    });
}

// A record as the print formats give it: "001" its fields, "002" a citation, "004"
// the fields the union catalogue exchanges.
std::vector<std::string> PrintedRecord(const CatalogBrief& b, long format) {
    if (format == 2)
        return {b.author + ". " + b.title + ". " + b.place + ": " + b.publisher + ", " +
                YearText(b.year) + "."};
    std::vector<std::string> lines = {"Record " + Digits(b.doc, 9), "  Author:    " + b.author,
                                      "  Title:     " + b.title};
    if (format != 4)
        lines.push_back("  Subject:   " + b.subject);
    lines.push_back("  Published: " + b.place + ": " + b.publisher + ", " + YearText(b.year));
    return lines;
}

// The records printed: a plain-text file at the top of the served folder, since the
// client takes the name it is given as one plain file name.
std::optional<std::string> StoreRecordsPrintout(Context& c, std::size_t count,
                                                const std::vector<std::string>& lines) {
    return StorePrintout(c, "records", std::to_string(count) + " records", lines, true);
}

ServiceAnswer C1013(Context& c, const std::string& image, const std::string& sub) {
    return Typed<req::C1013Record>(image, [&](req::C1013Record& r) -> Outcome {
        const std::string action = Upper(r.action);
        if (action == "E")
            return c.Fail("no-mail", Trimmed(r.mailAddress));
        std::vector<long> docs;
        const long count = std::clamp<long>(r.entryCount, 0, static_cast<long>(r.entries.size()));
        if (sub.empty()) {
            for (long i = 0; i < count; ++i) docs.push_back(r.entries[static_cast<std::size_t>(i)]);
        } else {
            if (!ResultSetExists(c.db, r.setNumber))
                return c.Fail("set-not-found", std::to_string(r.setNumber));
            const std::vector<long> listed = ListedDocuments(c, r.setNumber);
            if (sub == "SET") {
                docs = listed;
            } else {
                for (long i = 0; i < count; ++i) {
                    const long position = r.entries[static_cast<std::size_t>(i)];
                    if (position >= 1 && position <= static_cast<long>(listed.size()))
                        docs.push_back(listed[static_cast<std::size_t>(position - 1)]);
                }
            }
        }
        std::vector<std::string> lines;
        for (long doc : docs)
            if (const auto brief = FindCatalogBrief(c.db, doc)) {
                for (std::string& line : PrintedRecord(*brief, r.formatNumber))
                    lines.push_back(std::move(line));
                lines.push_back("");
            }
        if (lines.empty())
            return c.Fail("nothing-to-print");
        const auto printed = StoreRecordsPrintout(c, docs.size(), lines);
        if (!printed)
            return c.Fail("not-served", c.db.LastError());
        r.serverFileName = *printed;
        return {};
    });
}

// Remote items: the demo library has no remote libraries, so the list is empty and says so.
ServiceAnswer C1027(Context& c, const std::string& image, const std::string&) {
    return Typed<req::C1027Record>(image, [&](req::C1027Record& r) -> Outcome {
        if (!FindCatalogBrief(c.db, r.documentNumber))
            return c.Fail("record-not-found", std::to_string(r.documentNumber));
        r.groupLines.clear();
        AppendEntry(r.groupLines, static_cast<std::size_t>(req::C1027Record::kGroupLinesWidth),
                    ListLine({{60, "Library"}, {40, "Items"}}));
        r.groupLineCount = 0;
        r.page.clear();
        AppendEntry(r.page, static_cast<std::size_t>(req::C1027Record::kPageWidth),
                    ListLine({{30, "Library"}, {30, "Barcode"}, {40, "State"}}));
        r.entryCount = 0;
        r.total = 0;
        r.replyFlag = "N";
        r.replyText = c.db.ReplyText("no-remote-items");
        r.replyNumber = 0;
        return {};
    });
}

std::string HtmlLine(const std::string& label, const std::string& value) {
    return "<tr><th align=\"left\">" + EscapeHtml(label) + "</th><td>" + EscapeHtml(value) + "</td></tr>";
}

// The item of a scan job's request (document, sequence) as a short page; empty when
// there is no such item.
std::string ItemPage(Context& c, long doc, long seq) {
    auto item = c.db.QueryOne(
        "SELECT i.barcode, s.name, i.title FROM item i LEFT JOIN sublibrary s ON s.code = i.sublibrary "
        "WHERE i.doc = ? AND i.seq = ?",
        {doc, seq});
    if (!item)
        return {};
    const auto brief = FindCatalogBrief(c.db, doc);
    return "<table>" + HtmlLine("Title", brief ? brief->title : (*item)[2].AsText()) +
           HtmlLine("Author", brief ? brief->author : std::string()) +
           HtmlLine("Barcode", (*item)[0].AsText()) + HtmlLine("Sub-library", (*item)[1].AsText()) +
           "</table>";
}

std::string CodeText(Context& c, const std::string& table, const std::string& code) {
    auto row = c.db.QueryOne("SELECT text FROM code_table WHERE name = ? AND code = ?", {table, code});
    return row ? (*row)[0].AsText() : code;
}

ServiceAnswer C1023(Context& c, const std::string& image, const std::string& sub) {
    return Typed<req::C1023Record>(image, [&](req::C1023Record& r) -> Outcome {
        if (sub == "GET") {
            auto job = c.db.QueryOne(
                "SELECT item_doc, item_seq, creator, mail, object_type, resolution, colour, note, "
                "created_by, "
                "created_date FROM scan_job WHERE number = ? AND doc = ?",
                {r.scanJobNumber, r.documentNumber});
            if (!job)
                return c.Fail("scan-job-not-found", std::to_string(r.scanJobNumber));
            const SqlRow& j = *job;
            r.creatorName = j[2].AsText(), r.creatorMail = j[3].AsText(), r.objectType = j[4].AsText();
            r.objectResolution = j[5].AsText(), r.objectColour = j[6].AsText(), r.objectNote = j[7].AsText();
            r.resultText =
                "<html><body><h3>" + EscapeHtml("Scan job " + std::to_string(r.scanJobNumber)) + "</h3>" +
                ItemPage(c, static_cast<long>(j[0].AsInteger()), static_cast<long>(j[1].AsInteger())) +
                "<table>" + HtmlLine("Creator", j[2].AsText() + " " + j[3].AsText()) +
                HtmlLine("Object", CodeText(c, "OBJECT-TYPE", j[4].AsText())) +
                HtmlLine("Resolution", CodeText(c, "OBJECT-RESOLUTION", j[5].AsText())) +
                HtmlLine("Colour", CodeText(c, "OBJECT-COLOUR", j[6].AsText())) +
                HtmlLine("Note", j[7].AsText()) +
                HtmlLine("Made", j[8].AsText() + " " + ShownDate(static_cast<long>(j[9].AsInteger()))) +
                "</table></body></html>";
            return {};
        }
        const std::string page = ItemPage(c, r.itemNumber1, r.itemNumber2);
        if (page.empty() || !FindCatalogBrief(c.db, r.documentNumber))
            return c.Fail("item-not-found",
                          std::to_string(r.itemNumber1) + "/" + std::to_string(r.itemNumber2));
        if (sub == "ITEM-INFO") {
            r.resultText = "<html><body>" + page + "</body></html>";
            return {};
        }
        // NEW: a creator and an object type are needed, each refused on its field.
        const std::string creator = Trimmed(r.creatorName);
        const std::string type = Upper(Trimmed(r.objectType));
        if (creator.empty() || type.empty()) {
            Outcome o = c.Fail("scan-job-field", creator.empty() ? "creator name" : "object type");
            o.status = kStatusField;
            o.errorNumber = creator.empty() ? 1 : 3;
            return o;
        }
        r.existingScanJob = 0;
        if (Upper(r.confirm) != "Y")
            if (auto existing = c.db.QueryOne(
                    "SELECT number FROM scan_job WHERE doc = ? ORDER BY number DESC", {r.documentNumber})) {
                r.existingScanJob = static_cast<long>((*existing)[0].AsInteger());
                r.resultText.clear();
                return {};
            }
        if (!c.db.Query(
                "INSERT INTO scan_job(doc, item_doc, item_seq, item_library, creator, mail, object_type, "
                "resolution, colour, note, created_by, created_date) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                "?, ?)",
                {r.documentNumber, r.itemNumber1, r.itemNumber2, Upper(Trimmed(r.itemCode)), creator,
                 Trimmed(r.creatorMail), type, Upper(Trimmed(r.objectResolution)),
                 Upper(Trimmed(r.objectColour)), Trimmed(r.objectNote), Upper(r.header.staffUser), c.today}))
            return c.Fail("not-served", c.db.LastError());
        const auto number = c.db.QueryOne("SELECT last_insert_rowid()", {});
        r.resultText = "Scan job " + std::to_string(number ? (*number)[0].AsInteger() : 0) + " made";
        return {};
    });
}

}  // namespace

std::vector<ServiceRow> SetServices() {
    return {
        {"C1009", {req::C1009Record::kWireLength, {"CREATE-SET"}, &C1009}},
        {"C1018", {req::C1018Record::kWireLength, {""}, &C1018}},
        {"C1019", {req::C1019Record::kWireLength, {"SETTOFILE", "FILETOSET"}, &C1019}},
        {"C1030", {req::C1030Record::kWireLength, {"", "HEADING"}, &C1030}},
        {"C1013", {req::C1013Record::kWireLength, {"", "SET", "SETENTRY", "SETENTRYR"}, &C1013}},
        {"C1027", {req::C1027Record::kWireLength, {""}, &C1027}},
        {"C1023", {req::C1023Record::kWireLength, {"ITEM-INFO", "NEW", "GET"}, &C1023}},
    };
}

}  // namespace vorla::demo::service
