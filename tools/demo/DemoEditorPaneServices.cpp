// The demo server's answers for the panes around the record editors: the
// holdings libraries of a record (C0207) and the holdings records of one of them
// (C0102 "HOL"), a new holdings record (C0103), the record's digital objects
// (C0219), its history (C0227, a line for every change the client stored), the
// value lists of the field forms (C0228 over the code tables) and the library's
// table package (C0201, a sample cat_tab.pck of the file service). Their tables
// and samples are in areas/editor_panes.sql.
#include <algorithm>

#include "catalog/records/requests/DocumentRequests.h"
#include "catalog/records/requests/HoldingsCreateRequest.h"
#include "catalog/records/requests/HoldingsRequests.h"
#include "catalog/records/requests/ObjectRequests.h"
#include "catalog/records/requests/RecordTreeRequests.h"
#include "requests/ItemLookupServices.h"
#include "tools/demo/DemoServiceKit.h"

namespace vorla::demo::service {

namespace {

namespace cat = vorla::catalog;
namespace req = vorla::requests;

// The administrative record of a catalogue record carries the record's own number.
constexpr const char* kAdmBase = "DEMOA";

ServiceAnswer C0207(Context& c, const std::string& image, const std::string&) {
    return Typed<cat::C0207Record>(image, [&](cat::C0207Record& r) -> Outcome {
        // A holdings record is a record too: it has no holdings of its own.
        if (!c.db.QueryOne("SELECT doc FROM bib WHERE doc = ? UNION SELECT doc FROM catalog_record WHERE doc = ? "
                           "UNION SELECT hol_doc FROM catalog_holding WHERE hol_doc = ?",
                           {r.documentNumber, r.documentNumber, r.documentNumber}))
            return c.Fail("record-not-found", std::to_string(r.documentNumber));
        std::vector<SqlRow> rows;
        c.db.Query("SELECT DISTINCT lib FROM catalog_holding WHERE doc = ? ORDER BY lib", {r.documentNumber}, &rows);
        for (auto& l : r.libraries) l.clear();
        for (std::size_t i = 0; i < rows.size() && i < r.libraries.size(); ++i) r.libraries[i] = rows[i][0].AsText();
        r.linkedBase = kAdmBase;
        r.linkedDocument = r.documentNumber;
        r.holdingsOption = "Y";
        return {};
    });
}

// The holdings records of the administrative record (the catalogue record's number).
ServiceAnswer C0102Hol(Context& c, const std::string& image, const std::string& sub) {
    if (sub != "HOL")
        return {false, {}, kPassOn, {}};
    return Typed<req::C0102Record>(image, [&](req::C0102Record& r) -> Outcome {
        std::vector<SqlRow> rows;
        // The holdings of the library the request went to.
        c.db.Query("SELECT hol_doc, lib, own_text FROM catalog_holding WHERE doc = ? AND lib = ? ORDER BY hol_doc",
                   {r.documentNumber, TrimmedRight(r.header.libraryCode)}, &rows);
        r.entries.clear();
        AppendEntry(r.entries, 50000, ListLine({{20, "Number"}, {20, "Library"}, {60, "Text"}}));
        long count = 1;
        for (const auto& row : rows) {
            // The line's fixed fields begin with the holdings record's number, which the client opens.
            const std::string line = ListLine(
                {{20, Digits(row[0].AsInteger(), 9)}, {20, row[1].AsText()}, {60, row[2].AsText()}},
                Digits(row[0].AsInteger(), 9));
            if (!AppendEntry(r.entries, 50000, line))
                break;
            ++count;
        }
        r.entryCount = count;
        r.position = 1;
        r.confirmationNeeded = "N";
        return {};
    });
}

ServiceAnswer C0103(Context& c, const std::string& image, const std::string&) {
    return Typed<cat::C0103Record>(image, [&](cat::C0103Record& r) -> Outcome {
        // Holdings belong to a record the catalogue has.
        if (r.admNumber <= 0 || (!c.db.QueryOne("SELECT 1 FROM catalog_record WHERE doc = ?", {r.admNumber}) &&
                                 !c.db.QueryOne("SELECT 1 FROM bib WHERE doc = ?", {r.admNumber})))
            return c.Fail("record-not-found", std::to_string(r.admNumber));
        // Past the holdings records' numbers (from 900001) and past every catalogue record's,
        // which a large catalogue takes beyond 900,000: a holdings record's number is no
        // record's (the editor opens a record by its number alone).
        auto last = c.db.QueryOne(
            "SELECT MAX(COALESCE((SELECT MAX(hol_doc) FROM catalog_holding), 900000), "
            "COALESCE((SELECT MAX(doc) FROM bib), 0), COALESCE((SELECT MAX(doc) FROM catalog_record), 0))",
            {});
        const long number = last ? static_cast<long>((*last)[0].AsInteger()) + 1 : 900001;
        if (!c.db.Query("INSERT INTO catalog_holding(hol_doc, lib, doc, own_text) VALUES (?, ?, ?, ?)",
                        {number, TrimmedRight(r.header.libraryCode), r.admNumber, TrimmedRight(r.ownText)}))
            return c.Fail("not-served", c.db.LastError());
        r.newDocumentNumber = number;
        return {};
    });
}

// GET: every object of the record; GET-SINGLE: the one object asked for (its
// default flag "X" plays it directly).
ServiceAnswer C0219(Context& c, const std::string& image, const std::string& sub) {
    return Typed<cat::C0219Record>(image, [&](cat::C0219Record& r) -> Outcome {
        std::vector<SqlRow> rows;
        if (sub == "GET-SINGLE") {
            c.db.Query("SELECT title, default_flag, address FROM catalog_object WHERE doc = ? AND seq = ?",
                       {r.documentNumber, r.objectSequence}, &rows);
            if (rows.empty())
                return c.Fail("object-not-found", std::to_string(r.objectSequence));
        } else {
            c.db.Query("SELECT title, default_flag, address FROM catalog_object WHERE doc = ? ORDER BY seq",
                       {r.documentNumber}, &rows);
        }
        r.objectCount = 0;
        for (const auto& row : rows) {
            if (r.objectCount >= cat::C0219Record::kObjectPlaces)
                break;
            auto& o = r.objects[static_cast<std::size_t>(r.objectCount++)];
            o.title = row[0].AsText();
            o.defaultFlag = row[1].AsText();
            o.address = row[2].AsText();
        }
        return {};
    });
}

constexpr long kHistoryPage = 20;

ServiceAnswer C0227(Context& c, const std::string& image, const std::string&) {
    return Typed<cat::C0227Record>(image, [&](cat::C0227Record& r) -> Outcome {
        const bool byAction = TrimmedRight(r.sortType) == "ACTION";
        std::vector<SqlRow> rows;
        c.db.Query(std::string("SELECT stamp, action, fields FROM catalog_history WHERE doc = ? ORDER BY ") +
                       (byAction ? "action, stamp" : "stamp DESC, id DESC"),
                   {r.documentNumber}, &rows);
        const long first = std::max<long>(r.pageKey, 0);
        r.lines.clear();
        AppendEntry(r.lines, 50000, ListLine({{40, "Date and time"}, {30, "Action"}, {30, "Fields"}}));
        long n = 1, i = first;
        for (; i < static_cast<long>(rows.size()) && n <= kHistoryPage; ++i, ++n) {
            const auto& row = rows[static_cast<std::size_t>(i)];
            AppendEntry(r.lines, 50000,
                        ListLine({{40, row[0].AsText()}, {30, row[1].AsText()}, {30, std::to_string(row[2].AsInteger())}}));
        }
        r.lineCount = n;
        r.pageKey = i;
        r.moreFlag = i < static_cast<long>(rows.size()) ? "Y" : "N";
        return {};
    });
}

constexpr long kValuePage = 5;

// A code table's values from the start text on ("GET"), or the page before the
// first one shown ("GET-B").
ServiceAnswer C0228(Context& c, const std::string& image, const std::string& sub) {
    return Typed<cat::C0228Record>(image, [&](cat::C0228Record& r) -> Outcome {
        const bool byValue = TrimmedRight(r.displayMode) != "DESCR";
        std::vector<SqlRow> rows;
        c.db.Query(std::string("SELECT code, text FROM code_table WHERE name = ? ORDER BY ") + (byValue ? "code" : "text"),
                   {TrimmedRight(r.listCode)}, &rows);
        const std::string start = TrimmedRight(r.startText);
        long first = 0;
        if (sub == "GET-B") {
            first = std::max<long>(r.firstPageKey - kValuePage, 0);
        } else if (!start.empty()) {
            while (first < static_cast<long>(rows.size()) &&
                   rows[static_cast<std::size_t>(first)][byValue ? 0 : 1].AsText() < start)
                ++first;
        } else if (r.lastPageKey > 0) {
            // A further page repeats the last line of the one before, as the list expects.
            first = r.lastPageKey - 1;
        }
        const long end = std::min<long>(first + kValuePage, static_cast<long>(rows.size()));
        r.lines.clear();
        AppendEntry(r.lines, 50000, ListLine({{30, "Value"}, {70, "Description"}}));
        for (long i = first; i < end; ++i) {
            const auto& row = rows[static_cast<std::size_t>(i)];
            AppendEntry(r.lines, 50000, ListLine({{30, row[0].AsText()}, {70, row[1].AsText()}}));
        }
        r.lineCount = end - first + 1;
        r.firstPageKey = first;
        r.lastPageKey = end;
        r.moreBefore = first > 0 ? "Y" : "N";
        r.moreAfter = end < static_cast<long>(rows.size()) ? "Y" : "N";
        if (start.empty() && sub != "GET-B" && first == 0)
            r.startText.clear();
        return {};
    });
}

// The library's table package: its version and the file the file service hands out.
ServiceAnswer C0201(Context& c, const std::string& image, const std::string&) {
    return Typed<cat::C0201Record>(image, [&](cat::C0201Record& r) -> Outcome {
        auto row = c.db.QueryOne("SELECT text FROM server_file WHERE folder = 'scratch' AND name = 'cat_tab.pck'", {});
        if (!row)
            return c.Fail("file-not-found", "cat_tab.pck");
        const std::string text = (*row)[0].AsText();
        r.packageDirectory = text.substr(0, text.find('\n'));
        r.packageFile = "scratch/cat_tab.pck";
        return {};
    });
}

}  // namespace

std::vector<ServiceRow> EditorPaneServices() {
    return {
        {"C0201", {cat::C0201Record::kWireLength, {"", "NEW"}, &C0201}},
        {"C0207", {cat::C0207Record::kWireLength, {""}, &C0207}},
        {"C0102", {req::C0102Record::kWireLength, {"HOL"}, &C0102Hol}},
        {"C0103", {cat::C0103Record::kWireLength, {""}, &C0103}},
        {"C0219", {cat::C0219Record::kWireLength, {"GET", "GET-SINGLE"}, &C0219}},
        {"C0227", {cat::C0227Record::kWireLength, {""}, &C0227}},
        {"C0228", {cat::C0228Record::kWireLength, {"GET", "GET-B"}, &C0228}},
    };
}

}  // namespace vorla::demo::service
