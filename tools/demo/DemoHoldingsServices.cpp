// The demo server's answers for the cataloguing client's Items tab and its
// navigation tree: the counts beside the item tree's entries (C0170), the tree
// of records linked to a bibliographic record (C1506, and as the editor's
// tree C1507), and the holdings items
// of a record (C0215 list, C0216 item; areas/catalog_holdings.sql), the local
// owners of a record (C0218 list, C0212 owners to add or delete and the choice
// applied; areas/catalog_owners.sql), each change one transaction. An administrative
// record of DEMOA carries the number of the record whose items it holds, as
// the item look-ups of DemoCatalogServices.cpp do.
#include <optional>

#include "catalog/records/requests/HoldingsRequests.h"
#include "catalog/records/requests/ItemHeadingRequests.h"
#include "catalog/records/requests/RecordTreeRequests.h"
#include "requests/ShellServices.h"
#include "tools/demo/DemoPrivileges.h"
#include "tools/demo/DemoServiceKit.h"

namespace vorla::demo::service {

namespace {

namespace cat = vorla::catalog;
namespace req = vorla::requests;

// The administrative record has no look-up of its own here: LinkedRecords builds its key from this
// code and the bibliographic record's own number, so record 12 gets "DEMOA000000012".
constexpr const char* kDemoAdmLibrary = "DEMOA";

// Cuts a longer text and fills a shorter one with blanks, so a library code takes exactly its five
// places in a tree key and the nine-digit number after it starts at the same place for each
// library: "MAIN" becomes "MAIN ".
std::string Padded(const std::string& text, std::size_t width) {
    std::string out = text.substr(0, width);
    out.resize(width, ' ');
    return out;
}

std::string Count(long long n) {
    return "(" + std::to_string(n) + ")";
}

// The lines of the record's item list (C0122): its items' forms and the serial issues
// that have none.
long long ListedItems(Context& c, long doc) {
    auto forms = c.db.QueryOne("SELECT COUNT(*) FROM item_form WHERE doc = ?", {doc});
    long long n = forms ? (*forms)[0].AsInteger() : 0;
    // The issues' table is looked for by name first, because a database without it would fail the
    // count below; the forms alone are then the answer. An issue counts only when no form has its
    // item number, so none is counted twice: 3 forms and 4 issues, 2 of them with forms, give 3 +
    // 2 = 5.
    if (c.db.QueryOne("SELECT name FROM sqlite_master WHERE type = 'table' AND name = 'ser_issue'", {}))
        if (auto issues = c.db.QueryOne("SELECT COUNT(*) FROM ser_issue i WHERE i.doc = ?1 AND NOT EXISTS "
                                        "(SELECT 1 FROM item_form f WHERE f.doc = ?1 AND f.seq = i.item)",
                                        {doc}))
            n += (*issues)[0].AsInteger();
    return n;
}

// Text 1 the items, text 3 the current item's barcode, text 7 the digital objects.
ServiceAnswer C0170(Context& c, const std::string& image, const std::string&) {
    return Typed<cat::C0170Record>(image, [&](cat::C0170Record& r) -> Outcome {
        auto items = c.db.QueryOne("SELECT COUNT(*) FROM item WHERE doc = ?", {r.documentNumber});
        const long long listed = ListedItems(c, r.documentNumber);
        // Refused only when both counts are zero: a record that has serial issues but no row in
        // item still gets its counts.
        if ((!items || (*items)[0].AsInteger() == 0) && listed == 0)
            return c.Fail("record-not-found", std::to_string(r.documentNumber));
        // The reply is packed from the record the request came in, so texts not set below would go
        // back as the client sent them.
        for (std::string* count : r.Counts()) count->clear();
        // Counted as the Items page lists them.
        r.count1 = Count(listed);
        // Sequence 0 stands for no current item; the barcode text then stays empty, as it does
        // when the item is not found.
        if (r.itemSequence != 0)
            if (auto item = c.db.QueryOne("SELECT barcode FROM item WHERE doc = ? AND seq = ?",
                                          {r.documentNumber, r.itemSequence}))
                r.count3 = (*item)[0].AsText();
        auto objects = c.db.QueryOne("SELECT COUNT(*) FROM catalog_object WHERE doc = ?", {r.documentNumber});
        r.count7 = Count(objects ? (*objects)[0].AsInteger() : 0);
        return {};
    });
}

// A leaf is an entry with nothing below it and gets "Y" in the first flag. `image` goes into the
// entry's number, and the second flag is "N" whatever the node.
cat::TreeEntry Entry(long level, const std::string& key, const char* kind, const std::string& text, bool leaf,
                     long image) {
    cat::TreeEntry e;
    e.level = level;
    e.recordKey = key;
    e.linkKind = kind;
    e.text = text;
    e.firstFlag = leaf ? "Y" : "N";
    e.number = image;
    e.secondFlag = "N";
    return e;
}

// The record, its administrative record, the items and each item; none when
// the record is not in the database.
std::optional<std::vector<cat::TreeEntry>> LinkedRecords(Context& c, long documentNumber) {
    // A record the cataloguing client made is known by the title it was sent with.
    auto bib = c.db.QueryOne("SELECT title FROM bib WHERE doc = ?", {documentNumber});
    std::string title = bib ? (*bib)[0].AsText() : StoredRecordTitle(c.db, documentNumber);
    // The holdings look-up is tried only when neither table knows the number, so a bibliographic
    // record wins over a holdings record of the same number.
    if (!bib && !c.db.QueryOne("SELECT doc FROM catalog_record WHERE doc = ?", {documentNumber})) {
        // A holdings record: the tree of the record it belongs to, with it below that record.
        auto holding = c.db.QueryOne("SELECT doc, lib, own_text FROM catalog_holding WHERE hol_doc = ?",
                                     {documentNumber});
        // A holding that names itself as its record ends here; the call below would otherwise
        // repeat itself without end.
        if (!holding || (*holding)[0].AsInteger() == documentNumber)
            return std::nullopt;
        // The owning record's tree is built by the same method, then the holdings record is added
        // at its end on level 1. When the tree already fills its places it is returned without
        // that node.
        auto entries = LinkedRecords(c, static_cast<long>((*holding)[0].AsInteger()));
        if (entries && entries->size() < cat::C1506Record::kEntryPlaces) {
            const std::string library = (*holding)[1].AsText();
            entries->push_back(Entry(1, Padded(library, 5) + Digits(documentNumber, 9), "HOL",
                                     library + " " + Digits(documentNumber, 9) + " " + (*holding)[2].AsText(), true, 4));
        }
        return entries;
    }
    std::vector<SqlRow> items;
    c.db.Query("SELECT seq, barcode FROM item WHERE doc = ? ORDER BY seq", {documentNumber}, &items);
    const std::string number = Digits(documentNumber, 9);
    std::vector<cat::TreeEntry> entries;
    entries.push_back(Entry(0, Padded(kDemoLibrary, 5) + number, "BIB", title, false, 1));
    // A record without items is its root alone. With two items, record 12 gives five entries on
    // levels 0, 1, 2, 3 and 3; the order matters, since an entry's parent is the nearest one
    // before it on a lower level.
    if (!items.empty()) {
        const std::string adm = Padded(kDemoAdmLibrary, 5) + number;
        entries.push_back(Entry(1, adm, "ADM", std::string(kDemoAdmLibrary) + " " + number, false, 4));
        // This node has the same key as the administrative record above it; only the level and the
        // link kind tell them apart. Its count is of the items found, even when the loop below has
        // no place for some of them.
        entries.push_back(Entry(2, adm, "ITEMS", "Items " + Count(static_cast<long long>(items.size())), false, 5));
        // Items past the last place are left out, because the reply has a fixed number of entries.
        // An item's key is the administrative key and its six-digit sequence: "DEMOA000000012" and
        // "000001" for item 1.
        for (const SqlRow& item : items)
            if (entries.size() < cat::C1506Record::kEntryPlaces)
                entries.push_back(Entry(3, adm + Digits(item[0].AsInteger(), 6), "Z30", item[1].AsText(), true, 6));
    }
    return entries;
}

ServiceAnswer C1506(Context& c, const std::string& image, const std::string&) {
    return Typed<cat::C1506Record>(image, [&](cat::C1506Record& r) -> Outcome {
        const auto entries = LinkedRecords(c, r.documentNumber);
        if (!entries)
            return c.Fail("record-not-found", std::to_string(r.documentNumber));
        // Positions count from 1, so this is the root, also when the number asked for was a
        // holdings record further down the tree.
        r.currentEntry = 1;
        r.entryCount = static_cast<long>(entries->size());
        // Each place is written, the unused ones with a blank entry, so that nothing the request
        // carried there is returned.
        for (std::size_t i = 0; i < r.entries.size(); ++i)
            r.entries[i] = i < entries->size() ? (*entries)[i] : cat::TreeEntry();
        return {};
    });
}

// The editor tree of a record: the same nodes, the record selected and its
// administrative record made visible.
ServiceAnswer C1507(Context& c, const std::string& image, const std::string&) {
    return Typed<req::C1507Record>(image, [&](req::C1507Record& r) -> Outcome {
        const auto entries = LinkedRecords(c, r.documentNumber);
        if (!entries)
            return c.Fail("record-not-found", std::to_string(r.documentNumber));
        r.currentNode = 1;
        // Held to the nodes this record has room for, which is its own number and need not be that
        // of C1506, whose limit LinkedRecords applies.
        r.nodeCount = static_cast<long>(std::min<std::size_t>(entries->size(), r.nodes.size()));
        for (std::size_t i = 0; i < r.nodes.size(); ++i) {
            req::OverviewNode node;
            if (i < entries->size()) {
                const cat::TreeEntry& e = (*entries)[i];
                // Filled by position, so the order must stay that of OverviewNode's members. The
                // last one, "Y" on level 1, also falls on a holdings record's node, not just on
                // the administrative record.
                node = {e.level, e.recordKey, e.linkKind, e.text, e.firstFlag, e.number, e.level == 1 ? "Y" : "N"};
            }
            r.nodes[i] = node;
        }
        return {};
    });
}

// --- Holdings items ---------------------------------------------------------------------------

using HolRecord = cat::C0216Record;

// Ties a column of hol_item to the member of the record that holds it. Reading, writing and the
// blank form of INIT all walk these tables, so a column listed here is handled in each of them.
struct HolText {
    const char* column;
    std::string HolRecord::*field;
};
// The same for the number columns, kept apart because their members have another type.
struct HolNumber {
    const char* column;
    long HolRecord::*field;
};
// The order here is the order of the columns in the SQL and of the values read and bound; it may
// change freely as long as the methods below all go through the tables.
const HolText kHolTexts[] = {
    {"sub_library", &HolRecord::subLibrary}, {"barcode", &HolRecord::barcode},
    {"collection", &HolRecord::collection}, {"description", &HolRecord::description},
    {"location_type", &HolRecord::locationType}, {"location", &HolRecord::location},
    {"second_location_type", &HolRecord::secondLocationType}, {"second_location", &HolRecord::secondLocation},
    {"order_number", &HolRecord::orderNumber}, {"inventory_number", &HolRecord::inventoryNumber},
    {"item_status", &HolRecord::itemStatus}, {"material", &HolRecord::material},
    {"opac_note", &HolRecord::opacNote}, {"circulation_note", &HolRecord::circulationNote},
    {"internal_note", &HolRecord::internalNote}, {"enumeration", &HolRecord::enumeration},
    {"enumeration_sort", &HolRecord::enumerationSort},
};
const HolNumber kHolNumbers[] = {
    {"inventory_date", &HolRecord::inventoryDate}, {"open_date", &HolRecord::openDate},
    {"update_date", &HolRecord::updateDate},
};

// Texts first, then numbers; ReadHolItem and WriteHolItem count on that order. The numbers' names
// get their comma without a test, which needs at least one text column before them.
std::string HolColumns() {
    std::string columns;
    for (const auto& t : kHolTexts) columns += std::string(columns.empty() ? "" : ", ") + t.column;
    for (const auto& n : kHolNumbers) columns += std::string(", ") + n.column;
    return columns;
}

// Leaves the record untouched when there is no such item, so the caller can still name the
// sequence that was asked for.
bool ReadHolItem(Context& c, long doc, long seq, HolRecord& r) {
    auto row = c.db.QueryOne("SELECT " + HolColumns() + " FROM hol_item WHERE doc = ? AND seq = ?", {doc, seq});
    if (!row)
        return false;
    // One index runs on through both loops, matching the single column list of HolColumns.
    std::size_t i = 0;
    for (const auto& t : kHolTexts) r.*t.field = (*row)[i++].AsText();
    for (const auto& n : kHolNumbers) r.*n.field = static_cast<long>((*row)[i++].AsInteger());
    r.holdingsDocument = doc;
    r.itemSequence = seq;
    return true;
}

// Stores the whole row, so a field the client left blank is stored blank. It opens no transaction;
// C0216 has one open around it.
bool WriteHolItem(Context& c, long doc, long seq, const HolRecord& r) {
    // The document and sequence come first, as in the statement below, and each value added brings
    // its own mark, so the two cannot differ in number.
    std::vector<SqlValue> values{doc, seq};
    std::string marks = "?, ?";
    // The blanks that fill a field at its right are dropped before storing; the barcode check of
    // C0216 compares with a text trimmed the same way.
    for (const auto& t : kHolTexts) values.emplace_back(TrimmedRight(r.*t.field)), marks += ", ?";
    for (const auto& n : kHolNumbers) values.emplace_back(static_cast<long long>(r.*n.field)), marks += ", ?";
    // The column names joined into the statement come from the tables above, never from the
    // request, whose values are bound.
    return c.db.Query("INSERT OR REPLACE INTO hol_item(doc, seq, " + HolColumns() + ") VALUES (" + marks + ")",
                      values);
}

// Takes the columns by position in the order C0215 selects them. The sequence is not shown in a
// column but is the line's key, in six digits.
std::string HolLine(const SqlRow& row) {
    // seq, barcode, sub_library, item_status, location, description
    return ListLine({{25, row[1].AsText()}, {15, row[2].AsText()}, {10, row[3].AsText()}, {25, row[4].AsText()},
                     {25, row[5].AsText()}},
                    Digits(row[0].AsInteger(), 6));
}

ServiceAnswer C0215(Context& c, const std::string& image, const std::string&) {
    return Typed<cat::C0215Record>(image, [&](cat::C0215Record& r) -> Outcome {
        // The client's key only chooses between two fixed column names and is never put into the
        // SQL itself; anything but "BARCODE" sorts by sequence.
        const std::string order = TrimmedRight(r.listKey) == "BARCODE" ? "barcode" : "seq";
        std::vector<SqlRow> rows;
        c.db.Query("SELECT seq, barcode, sub_library, item_status, location, description FROM hol_item "
                   "WHERE doc = ? ORDER BY " + order,
                   {r.holdingsDocument}, &rows);
        r.lines.clear();
        // The widths must stay those of HolLine, or the headings no longer stand over their
        // columns.
        AppendEntry(r.lines, 50000, ListLine({{25, "Barcode"}, {15, "Sub-library"}, {10, "Status"}, {25, "Location"}, {25, "Description"}}));
        long n = 0, select = 0;
        // Looks through all rows, not just the page sent, so the selected line is a position in
        // the whole list, counted from 1.
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (rows[i][0].AsInteger() == r.itemSequence)
                select = static_cast<long>(i) + 1;
        const long wanted = std::min<long>(r.lineCount, 50);
        // With 120 rows, first position 51 and 50 lines wanted, this sends rows 51 to 100. A first
        // position of 0 or less sends the heading line alone, and one past the end does the same.
        for (long i = r.firstPosition - 1; r.firstPosition > 0 && i < static_cast<long>(rows.size()) && n < wanted;
             ++i) {
            if (!AppendEntry(r.lines, 50000, HolLine(rows[static_cast<std::size_t>(i)])))
                break;
            ++n;
        }
        // The field comes in as the number of lines wanted and goes out as the number sent, the
        // heading line not counted.
        r.lineCount = n;
        r.total = static_cast<long>(rows.size());
        // An item that is not in the list selects the first line; 0 is left for an empty list.
        r.selectedLine = select == 0 && !rows.empty() ? 1 : select;
        return {};
    });
}

ServiceAnswer C0216(Context& c, const std::string& image, const std::string& sub) {
    return Typed<HolRecord>(image, [&](HolRecord& r) -> Outcome {
        const long doc = r.holdingsDocument;
        if (sub == "GET") {
            if (!ReadHolItem(c, doc, r.itemSequence, r))
                return c.Fail("holdings-item-not-found", std::to_string(r.itemSequence));
            return {};
        }
        // Fills a blank form and stores nothing. Sequence 0 marks an item not stored yet; NEW
        // gives it its number.
        if (sub == "INIT") {
            for (const auto& t : kHolTexts) (r.*t.field).clear();
            for (const auto& n : kHolNumbers) r.*n.field = 0;
            r.subLibrary = "MAIN";
            r.itemStatus = "01";
            r.openDate = r.updateDate = c.today;
            r.itemSequence = 0;
            return {};
        }
        if (sub == "DELETE") {
            // Deleting a row that is not there is no SQL error, so the number of changed rows is
            // what tells a missing item.
            if (!c.db.Query("DELETE FROM hol_item WHERE doc = ? AND seq = ?", {doc, r.itemSequence}) ||
                c.db.Changes() != 1)
                return c.Fail("holdings-item-not-found", std::to_string(r.itemSequence));
            return {};
        }
        // Nothing is checked or stored: the record goes back as it was sent.
        if (sub == "CORRECT")
            return {};
        // NEW and REPLACE: the barcode is the item's own.
        const std::string barcode = TrimmedRight(r.barcode);
        // Stored sequences start at 1, so for NEW the exclusion in the check below fits no row and
        // a barcode held by any item is refused. For REPLACE it leaves out the item itself, which
        // may keep its barcode.
        const long seq = sub == "NEW" ? 0 : r.itemSequence;
        // Items without a barcode are not compared, so several may have none. The refusal uses the
        // field status rather than that of a general failure.
        if (!barcode.empty() &&
            c.db.QueryOne("SELECT 1 FROM hol_item WHERE barcode = ? AND NOT (doc = ? AND seq = ?)", {barcode, doc, seq}))
            return {kStatusField, c.db.ReplyText("holdings-barcode-taken"), "FIELD"};
        if (!c.db.Begin())
            return c.Fail("not-served", c.db.LastError());
        long sequence = seq;
        if (sub == "NEW") {
            // One above the highest sequence of the record: items 1, 2 and 5 give 6, leaving gaps
            // unfilled, and a record without items starts at 1.
            auto last = c.db.QueryOne("SELECT COALESCE(MAX(seq), 0) FROM hol_item WHERE doc = ?", {doc});
            sequence = static_cast<long>(last ? (*last)[0].AsInteger() + 1 : 1);
            r.openDate = c.today;
        } else if (!c.db.QueryOne("SELECT 1 FROM hol_item WHERE doc = ? AND seq = ?", {doc, seq})) {
            c.db.Rollback();
            return c.Fail("holdings-item-not-found", std::to_string(seq));
        }
        r.updateDate = c.today;
        // Set before the write so the reply tells the client which number a new item was given.
        r.itemSequence = sequence;
        if (!WriteHolItem(c, doc, sequence, r) || !c.db.Commit()) {
            c.db.Rollback();
            return c.Fail("not-served", c.db.LastError());
        }
        return {};
    });
}

// --- Local owners -----------------------------------------------------------------------------

bool RecordKnown(Context& c, long doc) {
    // Either table will do: a record sent by the cataloguing client may be in catalog_record
    // without a row in bib.
    return c.db.QueryOne("SELECT 1 FROM bib WHERE doc = ?", {doc}) ||
           c.db.QueryOne("SELECT 1 FROM catalog_record WHERE doc = ?", {doc});
}

// The owners of a record with their names, by code.
std::vector<SqlRow> Owners(Context& c, long doc) {
    std::vector<SqlRow> rows;
    // The outer join keeps an owner whose code is not in sublibrary; it is listed with an empty
    // name and can still be deleted.
    c.db.Query("SELECT o.sub_library, COALESCE(s.name, '') FROM local_owner o "
               "LEFT JOIN sublibrary s ON s.code = o.sub_library WHERE o.doc = ? ORDER BY o.sub_library",
               {doc}, &rows);
    return rows;
}

// A heading line, then one line per owner (code and name); Add and Delete as the
// user's CATALOG-EDIT allows. A new record not sent yet (number 0) has no owners
// and takes none until it is stored.
ServiceAnswer C0218(Context& c, const std::string& image, const std::string&) {
    return Typed<cat::C0218Record>(image, [&](cat::C0218Record& r) -> Outcome {
        const bool unsent = r.documentNumber == 0;
        if (!unsent && !RecordKnown(c, r.documentNumber))
            return c.Fail("record-not-found", std::to_string(r.documentNumber));
        const auto rows = Owners(c, r.documentNumber);
        r.lines.clear();
        AppendEntry(r.lines, 50000, ListLine({{10, "Owner"}, {40, "Name"}}));
        long n = 0;
        const long wanted = std::min<long>(r.lineCount, 50);
        for (long i = r.firstPosition - 1; r.firstPosition > 0 && i < static_cast<long>(rows.size()) && n < wanted;
             ++i) {
            const SqlRow& row = rows[static_cast<std::size_t>(i)];
            // The line's key is the owner's code, as stored.
            if (!AppendEntry(r.lines, 50000, ListLine({{10, row[0].AsText()}, {40, row[1].AsText()}}, row[0].AsText())))
                break;
            ++n;
        }
        r.lineCount = n;
        r.total = static_cast<long>(rows.size());
        r.selectedLine = rows.empty() ? 0 : 1;
        // The user is taken from the request's header, in upper case. The two flags tell the
        // client what to offer; Delete also needs at least one owner to delete.
        const bool edit = !unsent && HoldsFunction(c.db, Upper(r.header.staffUser), "CATALOG-EDIT");
        r.addAllowed = edit ? "Y" : "N";
        r.deleteAllowed = edit && !rows.empty() ? "Y" : "N";
        return {};
    });
}

// GET: the sub-libraries that are not owners yet (ADD) or the owners (DEL).
// PUT: the owners marked "Y" are added or deleted; codes that are not
// sub-libraries of the library, or not owners to delete, change nothing.
ServiceAnswer C0212(Context& c, const std::string& image, const std::string& sub) {
    return Typed<cat::C0212Record>(image, [&](cat::C0212Record& r) -> Outcome {
        const long doc = r.documentNumber;
        // Checked for GET and PUT alike, so below this point whatever is not ADD is DEL.
        const std::string action = Upper(TrimmedRight(r.action));
        if (action != "ADD" && action != "DEL")
            return c.Fail("owner-action-unknown", TrimmedRight(r.action));
        if (!RecordKnown(c, doc))
            return c.Fail("record-not-found", std::to_string(doc));
        r.outputFile.clear();
        r.serverFile.clear();
        if (sub == "GET") {
            std::vector<SqlRow> rows;
            if (action == "ADD")
                c.db.Query("SELECT code FROM sublibrary WHERE code NOT IN "
                           "(SELECT sub_library FROM local_owner WHERE doc = ?) ORDER BY code",
                           {doc}, &rows);
            else
                rows = Owners(c, doc);
            // Codes beyond the places of the record are left out. The others go out marked "N", so
            // a PUT sent back unchanged does nothing.
            r.ownerCount = static_cast<long>(std::min<std::size_t>(rows.size(), cat::C0212Record::kOwnerPlaces));
            for (std::size_t i = 0; i < r.owners.size(); ++i)
                r.owners[i] = i < rows.size() ? cat::OwnerChoice{rows[i][0].AsText(), "N"} : cat::OwnerChoice{};
            return {};
        }
        // All marked owners are one change: when one of them fails, those before it are undone as
        // well.
        if (!c.db.Begin())
            return c.Fail("not-served", c.db.LastError());
        for (int i = 0; i < r.Owners(); ++i) {
            const auto& owner = r.owners[static_cast<std::size_t>(i)];
            if (TrimmedRight(owner.selected) != "Y")
                continue;
            const std::string code = Upper(TrimmedRight(owner.code));
            // The insert takes its code from sublibrary, so an unknown code selects no row and
            // still counts as done. OR IGNORE lets an owner that is already there pass in the same
            // way, and so does a delete that finds nothing.
            const bool done =
                action == "ADD"
                    ? c.db.Query("INSERT OR IGNORE INTO local_owner(doc, sub_library) "
                                 "SELECT ?, code FROM sublibrary WHERE code = ?",
                                 {doc, code})
                    : c.db.Query("DELETE FROM local_owner WHERE doc = ? AND sub_library = ?", {doc, code});
            if (!done) {
                c.db.Rollback();
                return c.Fail("not-served", c.db.LastError());
            }
        }
        if (!c.db.Commit()) {
            c.db.Rollback();
            return c.Fail("not-served", c.db.LastError());
        }
        return {};
    });
}

}  // namespace

// Each row gives a service's wire length, its sub-functions and its handler. C0216 tests for all
// of its names but REPLACE, which is what remains, so a name added to its list needs a branch of
// its own there; in C0212 everything but GET runs as PUT.
std::vector<ServiceRow> HoldingsServices() {
    return {
        {"C0170", {cat::C0170Record::kWireLength, {""}, &C0170}},
        {"C1506", {cat::C1506Record::kWireLength, {""}, &C1506}},
        {"C1507", {vorla::requests::C1507Record::kWireLength, {""}, &C1507}},
        {"C0215", {cat::C0215Record::kWireLength, {""}, &C0215}},
        {"C0218", {cat::C0218Record::kWireLength, {""}, &C0218}},
        {"C0212", {cat::C0212Record::kWireLength, {"GET", "PUT"}, &C0212}},
        {"C0216", {HolRecord::kWireLength, {"GET", "NEW", "REPLACE", "DELETE", "CORRECT", "INIT"}, &C0216}},
    };
}

}  // namespace vorla::demo::service
