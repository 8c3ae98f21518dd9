// The record trees' services beyond the tree itself: the overview page of one entry
// (C1502), moving a record to another entry (C1503), the message lines of the check
// codes a move or a deletion answers (C1504, table check_message) and the deletion of
// a record with its checks (C1505).
//
// The demo keeps each item, order and request with the record it was made for: a
// record that still has them is not deleted, even when the user would go on, since
// they would be left pointing at nothing. What belongs to the record alone (its digital
// objects, scan jobs, local owners, triggers, history) is named by the check and goes
// with it when the user goes on.
#include <algorithm>

#include "catalog/records/requests/CheckMessageRequest.h"
#include "catalog/records/requests/DocumentRequests.h"
#include "catalog/records/requests/RecordTreeRequests.h"
#include "requests/ShellServices.h"
#include "tools/demo/DemoCatalogSearch.h"
#include "tools/demo/DemoServiceKit.h"

namespace vorla::demo::service {

namespace {

namespace cat = vorla::catalog;
namespace req = vorla::requests;

// The check that answers a move in the tree (table check_message).
constexpr int kMoveRefused = 1531;

std::string HtmlRow(const std::string& label, const std::string& value) {
    return "<tr><th align=\"left\">" + EscapeHtml(label) + "</th><td>" + EscapeHtml(value) + "</td></tr>";
}

std::string Page(const std::string& heading, const std::string& rows) {
    return "<html><body><h3>" + EscapeHtml(heading) + "</h3><table>" + rows + "</table></body></html>";
}

long NumberIn(const std::string& text, std::size_t at, std::size_t width) {
    if (at + width > text.size())
        return 0;
    const std::string digits = text.substr(at, width);
    if (!std::all_of(digits.begin(), digits.end(), [](char ch) { return ch >= '0' && ch <= '9'; }))
        return 0;
    return std::stol(digits);
}

// The overview tree's entries name their record by text A: the library (five
// characters), the record number (nine) and, for an item, its sequence (six).
ServiceAnswer C1502(Context& c, const std::string& image, const std::string&) {
    return Typed<req::C1502Record>(image, [&](req::C1502Record& r) -> Outcome {
        const std::string kind = Upper(Trimmed(r.detailKey));
        const std::string key = TrimmedRight(r.nodeKey);
        const long doc = NumberIn(key, 5, 9);
        const auto brief = FindCatalogBrief(c.db, doc);
        if (!brief)
            return c.Fail("record-not-found", key);
        if (kind == "BIB") {
            r.detailText = Page(brief->title,
                                HtmlRow("Author", brief->author) + HtmlRow("Subject", brief->subject) +
                                    HtmlRow("Published", brief->place + ": " + brief->publisher + ", " +
                                                             YearText(brief->year)) +
                                    HtmlRow("Record", Trimmed(key.substr(0, 5)) + " " + std::to_string(doc)));
            return {};
        }
        std::vector<SqlRow> items;
        c.db.Query(
            "SELECT i.seq, i.barcode, s.name, i.status, l.due_date FROM item i "
            "LEFT JOIN sublibrary s ON s.code = i.sublibrary "
            "LEFT JOIN loan l ON l.doc = i.doc AND l.seq = i.seq WHERE i.doc = ? ORDER BY i.seq",
            {doc}, &items);
        auto state = [](const SqlRow& item) {
            const long due = static_cast<long>(item[4].AsInteger());
            return due > 0 ? "On loan, due " + ShownDate(due) : std::string("On shelf");
        };
        if (kind == "Z30") {
            const long seq = NumberIn(key, 14, 6);
            for (const SqlRow& item : items)
                if (item[0].AsInteger() == seq) {
                    r.detailText =
                        Page(item[1].AsText(),
                             HtmlRow("Title", brief->title) + HtmlRow("Sub-library", item[2].AsText()) +
                                 HtmlRow("Status", item[3].AsText()) + HtmlRow("State", state(item)));
                    return {};
                }
            return c.Fail("item-not-found", key);
        }
        if (kind == "ADM" || kind == "ITEMS") {
            std::string rows = HtmlRow("Record", brief->title);
            for (const SqlRow& item : items)
                rows += HtmlRow(item[1].AsText(), item[2].AsText() + ", " + state(item));
            r.detailText = Page(kind == "ADM" ? "Administrative record " + std::to_string(doc)
                                              : "Items (" + std::to_string(items.size()) + ")",
                                rows);
            return {};
        }
        return c.Fail("record-not-found", kind);
    });
}

// A code list as the records carry it: the count (two digits), then four digits a code,
// "0" to the field's end.
std::string CodeList(const std::vector<int>& codes) {
    std::string list = Digits(static_cast<long long>(codes.size()), 2);
    for (int code : codes) list += Digits(code, 4);
    list.resize(162, '0');
    return list;
}

std::vector<int> CodesOf(const std::string& list) {
    std::vector<int> codes;
    const long count = NumberIn(list, 0, 2);
    for (long i = 0; i < count && i < 40; ++i) {
        const long code = NumberIn(list, 2 + static_cast<std::size_t>(i) * 4, 4);
        if (code > 0)
            codes.push_back(static_cast<int>(code));
    }
    return codes;
}

// Each item stays with its record: a move is answered by the check that says so.
ServiceAnswer C1503(Context& c, const std::string& image, const std::string&) {
    return Typed<cat::C1503Record>(image, [&](cat::C1503Record& r) -> Outcome {
        const std::string moved = TrimmedRight(r.movedKey);
        if (!FindCatalogBrief(c.db, NumberIn(moved, 5, 9)))
            return c.Fail("record-not-found", moved);
        r.checkCodes = CodeList({kMoveRefused});
        r.checkText = Trimmed(r.movedKind) + " " + moved;
        return {kStatusField, c.db.ReplyText("move-refused"), "CHECKS"};
    });
}

ServiceAnswer C1504(Context& c, const std::string& image, const std::string&) {
    return Typed<cat::C1504Record>(image, [&](cat::C1504Record& r) -> Outcome {
        // The column format first, then a line a code: the message list shows them so.
        r.lines.clear();
        r.lineCount = 0;
        AppendEntry(r.lines, 10000, ListLine({{15, "Code"}, {85, "Check"}}));
        ++r.lineCount;
        for (int code : CodesOf(r.codes)) {
            auto row = c.db.QueryOne("SELECT text FROM check_message WHERE code = ?", {code});
            const std::string text = row ? (*row)[0].AsText() : c.db.ReplyText("check-unknown");
            if (AppendEntry(r.lines, 10000, ListLine({{15, Digits(code, 4)}, {85, text}})))
                ++r.lineCount;
        }
        return {};
    });
}

// What a record's deletion checks: the tables that hold something of the record, by
// the column naming the record; a blocking one keeps the record.
struct Dependent {
    const char* table;
    const char* column;
    int code;
    bool blocking;
};
constexpr Dependent kDependents[] = {
    {"item", "doc", 1501, true},
    {"acq_order", "doc", 1502, true},
    {"acq_serial", "doc", 1503, true},
    {"catalog_holding", "doc", kHoldingsCheck, false},
    {"course_doc", "cat_doc", 1505, true},
    {"union_record", "doc", 1506, true},
    {"booking", "doc", 1507, true},
    {"photo_request", "doc", 1508, true},
    {"ill_request_item", "doc", 1509, true},
    {"catalog_object", "doc", kOwnPartsChecks, false},
    {"catalog_object_body", "doc", kOwnPartsChecks, false},
    {"scan_job", "doc", 1522, false},
    {"local_owner", "doc", 1523, false},
    {"doc_trigger", "doc", 1524, false},
    {"catalog_history", "doc", 1525, false},
};

// The rows of `d` that hold the record; 0 when the table is not there.
long long Holding(DemoDatabase& db, const Dependent& d, long doc) {
    // Table and column come from the table above, never from the request.
    auto row = db.QueryOne(std::string("SELECT COUNT(*) FROM ") + d.table + " WHERE " + d.column + " = ?", {doc});
    return row ? (*row)[0].AsInteger() : 0;
}

}  // namespace

std::vector<int> RecordDeletionChecks(DemoDatabase& db, long doc, bool& blocked) {
    std::vector<int> codes;
    blocked = false;
    for (const Dependent& d : kDependents)
        if (Holding(db, d, doc) > 0 && std::find(codes.begin(), codes.end(), d.code) == codes.end()) {
            codes.push_back(d.code);
            blocked = blocked || d.blocking;
        }
    return codes;
}

std::string CheckMessageText(DemoDatabase& db, int code) {
    auto row = db.QueryOne("SELECT text FROM check_message WHERE code = ?", {code});
    return row ? (*row)[0].AsText() : std::string();
}

bool DeleteCatalogRecord(DemoDatabase& db, long doc, std::string& why) {
    if (!db.Begin()) {
        why = db.LastError();
        return false;
    }
    bool ok = true;
    for (const Dependent& d : kDependents)
        if (!d.blocking)
            ok = ok && db.Query(std::string("DELETE FROM ") + d.table + " WHERE " + d.column + " = ?", {doc});
    ok = ok && db.Query("DELETE FROM bib WHERE doc = ?", {doc}) &&
         db.Query("DELETE FROM catalog_record WHERE doc = ?", {doc});
    // The editor's scan index keeps only headings some record still has.
    for (const char* code : {"AUT", "SUB", "TIT"})
        ok = ok && db.Query(std::string("DELETE FROM catalog_heading WHERE code = ? AND text NOT IN (SELECT ") +
                                HeadingColumn(code) + " FROM bib)",
                            {std::string(code)});
    if (!ok || !db.Commit()) {
        why = db.LastError();
        db.Rollback();
        return false;
    }
    return true;
}

namespace {

ServiceAnswer C1505(Context& c, const std::string& image, const std::string&) {
    return Typed<cat::C1505Record>(image, [&](cat::C1505Record& r) -> Outcome {
        const long doc = r.documentNumber;
        const bool known = c.db.QueryOne("SELECT doc FROM bib WHERE doc = ?", {doc}) ||
                           c.db.QueryOne("SELECT doc FROM catalog_record WHERE doc = ?", {doc});
        if (!known)
            return c.Fail("record-not-found", std::to_string(doc));
        bool blocked = false;
        const std::vector<int> codes = RecordDeletionChecks(c.db, doc, blocked);
        // The records the deletion touches, whose windows the client closes: the holdings
        // records of the record (deleted with it).
        std::vector<SqlRow> holdings;
        c.db.Query("SELECT hol_doc, lib FROM catalog_holding WHERE doc = ? ORDER BY hol_doc", {doc}, &holdings);
        r.linkedCount = 0;
        for (const SqlRow& h : holdings) {
            if (r.linkedCount >= cat::C1505Record::kLinkedPlaces)
                break;
            r.linked[static_cast<std::size_t>(r.linkedCount++)] = {static_cast<long>(h[0].AsInteger()),
                                                                   h[1].AsText()};
        }
        r.checkCodes = CodeList(codes);
        r.checkText = std::string(kDemoLibrary) + " " + std::to_string(doc);
        r.checkText2.clear();
        // The check's lines as the check dialog fetches them (C0209, by the check key).
        if (!codes.empty()) {
            std::string messages;
            AppendEntry(messages, cat::C0209Record::kMessagesWidth, ListLine({{15, "Code"}, {85, "Check"}}));
            for (int code : codes)
                AppendEntry(messages, cat::C0209Record::kMessagesWidth,
                            ListLine({{15, Digits(code, 4)}, {85, CheckMessageText(c.db, code)}}));
            auto next = c.db.QueryOne("SELECT COUNT(*) + 1 FROM catalog_check", {});
            r.checkKey = "DEL" + Digits(next ? (*next)[0].AsInteger() : 1, 9);
            c.db.Query("INSERT OR REPLACE INTO catalog_check(check_key, messages) VALUES (?, ?)",
                       {r.checkKey, Digits(static_cast<long long>(codes.size() + 1), 4) + messages});
        } else {
            r.checkKey.clear();
        }
        if (!codes.empty() && Upper(r.deleteFlag) != "Y")
            return {};  // the codes go back; the record stays until the user goes on
        if (blocked)
            return c.Fail("record-has-dependents", std::to_string(doc));
        if (std::string why; !DeleteCatalogRecord(c.db, doc, why))
            return c.Fail("not-served", why);
        r.checkCodes = CodeList({});
        return {kStatusOk, {}, "RECORD DELETED"};
    });
}

}  // namespace

std::vector<std::pair<std::string, ServiceEntry>> OverviewServices() {
    return {
        {"C1502", {req::C1502Record::kWireLength, {""}, &C1502}},
        {"C1503", {cat::C1503Record::kWireLength, {""}, &C1503}},
        {"C1504", {cat::C1504Record::kWireLength, {""}, &C1504}},
        {"C1505", {cat::C1505Record::kWireLength, {""}, &C1505}},
    };
}

}  // namespace vorla::demo::service
