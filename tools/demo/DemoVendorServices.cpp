// The demo server's answers for the vendors page and the readers' requests of the
// acquisitions client: the vendor list by every kind with its filter and paging (C0113),
// a vendor's own and order-unit records (C0114), its addresses (C0143), the order units
// it serves (C0145 kind 2), its order-unit records (C0166), what such a record may change
// (C0167), and the readers' requests (C0509 "OPAC") with their notes, approval and
// cancellation (C0541). Every change is one transaction; every text goes in as a bound
// value. Tables and samples are in areas/acq_vendors.sql.
#include <algorithm>

#include "tools/demo/DemoServiceKit.h"

#include "acquisitions/requests/IndexScanRequests.h"
#include "requests/BatchServices.h"
#include "requests/PickListServices.h"
#include "requests/VendorServices.h"

namespace vorla::demo::service {

namespace {

namespace acq = vorla::murek;
namespace req = vorla::requests;

// Counts vendors alone; the heading line of the list is not part of the twenty.
constexpr std::size_t kVendorPage = 20;
// Stored bodies begin here in a packed image, so the header of the request that wrote a record is
// never kept with it.
constexpr std::size_t kBodyAt = static_cast<std::size_t>(requests::kHeaderLength);

// The sub-function without the vendor type letter in its tenth place.
std::string SubName(const std::string& sub) { return Trimmed(sub.substr(0, 9)); }

// Gives the record's fields as one fixed-length text for a body column. The fields are packed
// first, so whatever a caller has just set (dates, cataloguer, codes) is in the text; set them
// before calling.
template <class R>
std::string BodyOf(R& r) {
    r.Pack();
    return r.Image().substr(kBodyAt);
}

// The reverse of BodyOf: lays a stored body behind the record's present header and unpacks the
// whole image, which overwrites every field of the body. Callers therefore set the codes they need
// again afterwards.
template <class R>
bool TakeBody(R& r, const std::string& body) {
    // Packing first gives an image with the current header and full length to measure the body
    // against.
    r.Pack();
    std::string image = r.Image();
    // A body of any other length would shift the fields, so it is refused and the fields stay as
    // they were. Callers use the false to fall back on other data.
    if (body.size() != image.size() - kBodyAt)
        return false;
    image.replace(kBodyAt, body.size(), body);
    r.SetImage(image);
    r.Unpack();
    return true;
}

// Ends a transaction the caller has begun, with done telling whether all its statements went
// through. A failed statement and a failed commit end the same way: rolled back and answered as
// "not-served".
Outcome Commit(Context& c, bool done) {
    if (!done || !c.db.Commit()) {
        // Read before the rollback, which is itself a database call and could replace the message.
        const std::string why = c.db.LastError();
        c.db.Rollback();
        return c.Fail("not-served", why);
    }
    return {};
}

// --- Vendor list ---------------------------------------------------------------------------------

ServiceAnswer VendorList(Context& c, const std::string& image, const std::string& sub) {
    return Typed<req::C0113Record>(image, [&](req::C0113Record& r) -> Outcome {
        const std::string kind = SubName(sub);
        // "CONT-NAME" has nine characters, just what SubName keeps, so the type letter behind it
        // does not disturb the comparison.
        const bool byName = kind == "NAME" || kind == "CONT-NAME";
        // A continued list starts after the start text, a first one at it; see the comparison in
        // keep.
        const bool further = kind.rfind("CONT-", 0) == 0;
        const std::string start = Upper(Trimmed(r.startText));
        const std::string subLibrary = Upper(Trimmed(r.subLibrary));
        const std::string currency = Upper(Trimmed(r.currency));
        const std::string status = Upper(r.status);
        std::vector<SqlRow> rows;
        // Reads all vendors in list order and leaves the filtering to keep. The left join holds on
        // to vendors without a detail row, whose status, currency and keywords then read as empty.
        // The order must follow the same key that keep compares with the start text, or a
        // continued list would skip or repeat vendors.
        c.db.Query("SELECT v.code, v.name, coalesce(d.status, ''), coalesce(d.currency, ''), coalesce(d.keywords, '') "
                   "FROM acq_vendor v LEFT JOIN acq_vendor_detail d ON d.code = v.code "
                   "ORDER BY CASE WHEN ?1 THEN upper(v.name) ELSE v.code END",
                   {byName ? 1 : 0}, &rows);
        auto keep = [&](const SqlRow& row) {
            const std::string code = row[0].AsText();
            // A single vendor is asked for by its exact code; the currency, status and sub-library
            // filters do not apply.
            if (kind == "SINGLE")
                return code == start;
            if (kind == "KEYWORDS") {
                // Every word of the start text among the vendor's words.
                const std::string words = " " + Upper(row[4].AsText()) + " " + Upper(row[1].AsText()) + " ";
                // Walks the start text word by word. With "ART  BOOK" the first word ends at 3,
                // the second blank gives an empty word at 4 that is skipped, and "BOOK" runs from
                // 5 to the end. A word may match inside a longer one, and an empty start text
                // keeps every vendor.
                std::size_t at = 0;
                while (at < start.size()) {
                    // find gives npos behind the last word; min turns that into the text's end, so
                    // the next step leaves the loop.
                    const std::size_t end = std::min(start.find(' ', at), start.size());
                    if (end > at && words.find(start.substr(at, end - at)) == std::string::npos)
                        return false;
                    at = end + 1;
                }
                // Returns before the filters below, so a keyword search is not narrowed by
                // currency, status or sub-library.
                return true;
            }
            const std::string key = byName ? Upper(row[1].AsText()) : code;
            // With the start text "BETA", NAME keeps a vendor called Beta and CONT-NAME begins
            // behind it, so the last vendor of one page does not open the next.
            if (further ? key <= start : key < start)
                return false;
            if (!currency.empty() && Upper(row[3].AsText()) != currency)
                return false;
            // The filter may name several statuses parted by blanks: "AC NC" keeps vendors of
            // either. The blanks put around both sides make whole words match, and a vendor
            // without a status matches none. "ZZ" alone, like a blank filter, lets every status
            // through.
            if (!Trimmed(status).empty() && Trimmed(status) != "ZZ" &&
                (" " + Trimmed(status) + " ").find(" " + Upper(row[2].AsText()) + " ") == std::string::npos)
                return false;
            // Asks the database once per vendor, so it stands last, after the tests that need only
            // the row in hand.
            if (!subLibrary.empty() &&
                !c.db.QueryOne("SELECT code FROM acq_vendor_order_unit WHERE code = ? AND unit = ?", {code, subLibrary}))
                return false;
            return true;
        };
        r.entries.clear();
        AppendEntry(r.entries, req::C0113Record::kEntriesWidth,
                    ListLine({{20, "Code"}, {44, "Name"}, {18, "Status"}, {18, "Currency"}}));
        // Starts at one because the heading is an entry too; entryCount is heading plus vendors.
        long n = 1;
        std::size_t listed = 0;
        bool more = false;
        for (const SqlRow& row : rows) {
            if (!keep(row))
                continue;
            // Tested only when another vendor has passed the filter. With exactly 20 matches the
            // loop runs out and more stays false; the 21st match sets it and is not listed.
            if (listed == kVendorPage) {
                more = true;
                break;
            }
            // Carries the code and a longer piece of the name than the 44 places of the visible
            // column.
            const std::string trailer = Column(row[0].AsText(), 20) + Column(row[1].AsText(), 150);
            if (!AppendEntry(r.entries, req::C0113Record::kEntriesWidth,
                             ListLine({{20, row[0].AsText()}, {44, row[1].AsText()}, {18, row[2].AsText()},
                                       {18, row[3].AsText()}},
                                      trailer)))
                break;
            ++n;
            ++listed;
        }
        r.entryCount = n;
        r.more = more ? "Y" : "N";
        auto rules = c.db.QueryOne("SELECT order_units FROM acq_vendor_rules WHERE library = ?",
                                   {Upper(Trimmed(r.header.libraryCode))});
        // A library without a rules row gets "N".
        r.orderUnitFlag = rules ? (*rules)[0].AsText() : "N";
        return {};
    });
}

// --- Vendor records ------------------------------------------------------------------------------

// The stored record of a vendor or order unit; a vendor of the samples without one is
// made from its list row.
bool LoadVendor(Context& c, req::C0114Record& r, const std::string& code, const std::string& unit) {
    // Fills r from the stored body if there is a usable one, otherwise from the list row and
    // defaults. False means that the vendor, or the order-unit record asked for, does not exist.
    auto vendor = c.db.QueryOne("SELECT v.name, v.note, coalesce(d.status, 'AC'), coalesce(d.currency, ''), "
                                "coalesce(d.language, 'ENG'), coalesce(d.country, '') FROM acq_vendor v "
                                "LEFT JOIN acq_vendor_detail d ON d.code = v.code WHERE v.code = ?",
                                {code});
    if (!vendor)
        return false;
    auto body = c.db.QueryOne("SELECT body FROM acq_vendor_record WHERE code = ? AND sub_library = ?", {code, unit});
    // Only an order unit's record must have a row of its own; a vendor without one is still
    // answered from the list row.
    if (!unit.empty() && !body)
        return false;
    // A stored body whose length does not fit the record counts as unusable and leads to the same
    // fallback as none at all.
    if (!body || !TakeBody(r, (*body)[0].AsText())) {
        // Reached when the unit has a row but its body could not be taken. The inner call has an
        // empty unit and so cannot come here again: the recursion is one level deep.
        if (!unit.empty() && body) {
            // An order-unit record of the samples starts as the vendor's own.
            LoadVendor(c, r, code, "");
        } else {
            r.vendorName = (*vendor)[0].AsText();
            r.note = (*vendor)[1].AsText();
            r.status = (*vendor)[2].AsText();
            r.currencies[0] = (*vendor)[3].AsText();
            r.language = (*vendor)[4].AsText();
            r.country = (*vendor)[5].AsText();
            r.recordLetter = "L";
            r.termsSign = "-";
            r.ediForOrder = "N";
            r.openingDate = 20260101;
            r.updateDate = 20260101;
            r.cataloguer = "DEMO";
            r.deliveries[0] = "LE";
            r.delays[0] = 30;
        }
    }
    // Set last, because the body may come from the vendor's own record and would otherwise leave
    // that record's empty sub-library in an order unit's answer.
    r.vendorCode = code;
    r.subLibrary = unit;
    return true;
}

// Reads are answered first, without a transaction. Every change then goes through one transaction,
// with the branches only setting done and Commit deciding at the end.
ServiceAnswer VendorRecord(Context& c, const std::string& image, const std::string& sub) {
    return Typed<req::C0114Record>(image, [&](req::C0114Record& r) -> Outcome {
        const std::string op = SubName(sub);
        const std::string code = Upper(Trimmed(r.vendorCode));
        // Only sub-functions ending in "-S" work on an order unit: "REPLACE-S" takes the
        // sub-library sent, while "REPLACE-V" and "GET-V-SA" (its last two letters are "SA") leave
        // the unit empty. The length test keeps substr from starting before the text.
        const std::string unit = op.size() >= 2 && op.substr(op.size() - 2) == "-S" ? Upper(Trimmed(r.subLibrary)) : "";
        if (code.empty())
            return c.Fail("no-vendor", "");
        if (op == "GET-V" || op == "GET-S" || op == "GET-V-SA") {
            if (!LoadVendor(c, r, code, op == "GET-S" ? unit : ""))
                return c.Fail(op == "GET-S" ? "no-vendor-record" : "no-vendor", code + " " + unit);
            return {};
        }
        const bool exists = c.db.QueryOne("SELECT code FROM acq_vendor WHERE code = ?", {code}).has_value();
        // From here on a branch that returns early must roll back itself, as it does not reach
        // Commit; otherwise the transaction would stay open.
        if (!c.db.Begin())
            return c.Fail("not-served", c.db.LastError());
        bool done = true;
        // These four are set before any BodyOf below, so the stored body carries the day, the user
        // and the cleaned codes instead of what the client sent.
        r.updateDate = c.today;
        r.cataloguer = Upper(Trimmed(r.header.staffUser));
        r.vendorCode = code;
        r.subLibrary = unit;
        if (op == "NEW-V") {
            if (exists) {
                c.db.Rollback();
                return {20, c.db.ReplyText("vendor-exists") + ": " + code, "vendor-exists"};
            }
            // Set for new vendors only; REPLACE-V stores the opening date the client sends back.
            r.openingDate = c.today;
            // Three rows describe a vendor and must agree: the list reads the first two,
            // LoadVendor takes the body of the third when it fits. The chain stops at the first
            // failed statement, and Commit then undoes the earlier ones. The keywords are the name
            // in capitals, for the KEYWORDS list.
            done = c.db.Query("INSERT INTO acq_vendor(code, name, note) VALUES (?, ?, ?)",
                              {code, Trimmed(r.vendorName), Trimmed(r.note)}) &&
                   c.db.Query("INSERT OR REPLACE INTO acq_vendor_detail(code, status, currency, language, country, "
                              "keywords) VALUES (?, ?, ?, ?, ?, ?)",
                              {code, Trimmed(r.status), Trimmed(r.currencies[0]), Trimmed(r.language), Trimmed(r.country),
                               Upper(Trimmed(r.vendorName))}) &&
                   c.db.Query("INSERT OR REPLACE INTO acq_vendor_record(code, sub_library, body) VALUES (?, '', ?)",
                              {code, BodyOf(r)});
        } else if (!exists) {
            // Stands before all remaining branches, so each of them may rely on the vendor being
            // there.
            c.db.Rollback();
            return c.Fail("no-vendor", code);
        } else if (op == "REPLACE-V") {
            // The detail and record rows are inserted or replaced, not updated, since a vendor of
            // the samples may have neither yet. The keywords are rebuilt from the name sent.
            done = c.db.Query("UPDATE acq_vendor SET name = ?, note = ? WHERE code = ?",
                              {Trimmed(r.vendorName), Trimmed(r.note), code}) &&
                   c.db.Query("INSERT OR REPLACE INTO acq_vendor_detail(code, status, currency, language, country, "
                              "keywords) VALUES (?, ?, ?, ?, ?, ?)",
                              {code, Trimmed(r.status), Trimmed(r.currencies[0]), Trimmed(r.language), Trimmed(r.country),
                               Upper(Trimmed(r.vendorName))}) &&
                   c.db.Query("INSERT OR REPLACE INTO acq_vendor_record(code, sub_library, body) VALUES (?, '', ?)",
                              {code, BodyOf(r)});
        } else if (op == "NEW-S" || op == "REPLACE-S") {
            // An empty sub-library is the key of the vendor's own record, which the insert below
            // would overwrite.
            if (unit.empty()) {
                c.db.Rollback();
                return c.Fail("no-vendor-record", code);
            }
            // The insert-or-replace below would accept both cases, so this look-up is what keeps
            // NEW-S from overwriting a record and REPLACE-S from creating one.
            const bool had = c.db.QueryOne("SELECT code FROM acq_vendor_record WHERE code = ? AND sub_library = ?",
                                           {code, unit})
                                 .has_value();
            if (op == "NEW-S" && had) {
                c.db.Rollback();
                return c.Fail("vendor-exists", code + " " + unit);
            }
            if (op == "REPLACE-S" && !had) {
                c.db.Rollback();
                return c.Fail("no-vendor-record", code + " " + unit);
            }
            done = c.db.Query("INSERT OR REPLACE INTO acq_vendor_record(code, sub_library, body) VALUES (?, ?, ?)",
                              {code, unit, BodyOf(r)});
        } else if (op == "DELETE-V") {
            // Orders name their vendor by code, so a vendor with even one order stays.
            if (c.db.QueryOne("SELECT seq FROM acq_order WHERE vendor = ? LIMIT 1", {code})) {
                c.db.Rollback();
                return c.Fail("vendor-has-orders", code);
            }
            // Clears the code from all five vendor tables, order-unit records included, so a
            // vendor created later under the same code inherits nothing. After a failed statement
            // the rest are skipped.
            for (const char* sql : {"DELETE FROM acq_vendor WHERE code = ?", "DELETE FROM acq_vendor_detail WHERE code = ?",
                                    "DELETE FROM acq_vendor_record WHERE code = ?",
                                    "DELETE FROM acq_vendor_order_unit WHERE code = ?",
                                    "DELETE FROM acq_vendor_address WHERE code = ?"})
                done = done && c.db.Query(sql, {code});
        } else if (op == "DELETE-S") {
            // The last condition protects the vendor's own record: a request without a unit
            // deletes nothing and is answered as "no-vendor-record" below.
            done = c.db.Query("DELETE FROM acq_vendor_record WHERE code = ? AND sub_library = ? AND sub_library <> ''",
                              {code, unit});
            // A delete that finds no row still succeeds, so the number of changed rows must tell;
            // it has to be read before another statement runs.
            if (done && c.db.Changes() == 0) {
                c.db.Rollback();
                return c.Fail("no-vendor-record", code + " " + unit);
            }
        } else {
            // The service row takes "*", so unknown sub-functions are sorted out here.
            c.db.Rollback();
            return c.Fail("not-served", "C0114 " + op);
        }
        return Commit(c, done);
    });
}

// GET reads the stored body; REPLACE and DUPLICATE share the store at the end and differ only in
// where the addresses come from.
ServiceAnswer VendorAddresses(Context& c, const std::string& image, const std::string& sub) {
    return Typed<req::C0143Record>(image, [&](req::C0143Record& r) -> Outcome {
        const std::string code = Upper(Trimmed(r.vendorCode));
        if (!c.db.QueryOne("SELECT code FROM acq_vendor WHERE code = ?", {code}))
            return c.Fail("no-vendor", code);
        r.layoutLetter = "A";
        if (sub == "GET") {
            auto body = c.db.QueryOne("SELECT body FROM acq_vendor_address WHERE code = ?", {code});
            // A vendor without stored addresses is no error: the record goes back as it came, with
            // the code and letter set.
            if (body)
                TakeBody(r, (*body)[0].AsText());
            // Both are set again because TakeBody has just overwritten them with the stored
            // values.
            r.vendorCode = code;
            r.layoutLetter = "A";
            return {};
        }
        if (sub == "DUPLICATE") {
            const std::string source = Upper(Trimmed(r.sourceVendorCode));
            // Without a source code the addresses sent in the request are stored, just as for
            // REPLACE.
            if (!source.empty()) {
                auto body = c.db.QueryOne("SELECT body FROM acq_vendor_address WHERE code = ?", {source});
                // Emptied first, so a source vendor without usable addresses gives empty ones and
                // not those of the request.
                r.addresses = {};
                if (body) {
                    // Unpacked into a record of its own, so that only the addresses are taken over
                    // and the other fields of the request stay.
                    req::C0143Record copy;
                    if (TakeBody(copy, (*body)[0].AsText()))
                        r.addresses = copy.addresses;
                }
            }
        } else if (sub != "REPLACE") {
            return c.Fail("not-served", "C0143 " + sub);
        }
        r.vendorCode = code;
        // Cleared before BodyOf, so the source code does not become part of the stored body.
        r.sourceVendorCode.clear();
        if (!c.db.Begin())
            return c.Fail("not-served", c.db.LastError());
        return Commit(c, c.db.Query("INSERT OR REPLACE INTO acq_vendor_address(code, body) VALUES (?, ?)",
                                    {code, BodyOf(r)}));
    });
}

// Kind 2 ("Z70"): the order units a vendor serves; other kinds go on.
ServiceAnswer VendorOrderUnits(Context& c, const std::string& image, const std::string& sub) {
    // The kind is read from a throw-away copy, because a request for another kind must be passed
    // on with its image untouched.
    req::C0145Record probe;
    probe.SetImage(image);
    probe.Unpack();
    if (Trimmed(probe.recordKind) != "Z70")
        return {false, image, kPassOn, {}};
    return Typed<req::C0145Record>(image, [&](req::C0145Record& r) -> Outcome {
        const std::string code = Upper(Trimmed(r.recordKey));
        if (!c.db.QueryOne("SELECT code FROM acq_vendor WHERE code = ?", {code}))
            return c.Fail("no-vendor", code);
        if (sub == "GET") {
            std::vector<SqlRow> rows;
            c.db.Query("SELECT unit FROM acq_vendor_order_unit WHERE code = ? ORDER BY position", {code}, &rows);
            // The slots still hold what the client sent; without clearing, old codes would remain
            // behind the last row found.
            for (auto& slot : r.codes) slot.clear();
            // Bounded on both sides: units beyond the record's slots are left out.
            for (std::size_t i = 0; i < rows.size() && i < r.codes.size(); ++i) r.codes[i] = rows[i][0].AsText();
            return {};
        }
        // Only GET and REPLACE are registered for this service, so what arrives here is a REPLACE.
        if (!c.db.Begin())
            return c.Fail("not-served", c.db.LastError());
        // The whole list is written anew. Delete and inserts share the transaction, so a failed
        // insert brings the old list back.
        bool done = c.db.Query("DELETE FROM acq_vendor_order_unit WHERE code = ?", {code});
        long position = 0;
        // Blank slots are passed over without using up a position: "A", blank, "B" are stored at 1
        // and 2. GET returns them in that order, closed up.
        for (const std::string& unit : r.codes)
            if (!Trimmed(unit).empty())
                done = done && c.db.Query("INSERT INTO acq_vendor_order_unit(code, position, unit) VALUES (?, ?, ?)",
                                          {code, ++position, Upper(Trimmed(unit))});
        return Commit(c, done);
    });
}

// Lists the vendor's own record under the library code, then one line for each order unit with a
// record.
ServiceAnswer VendorOrderUnitRecords(Context& c, const std::string& image, const std::string&) {
    return Typed<req::C0166Record>(image, [&](req::C0166Record& r) -> Outcome {
        const std::string code = Upper(Trimmed(r.vendorCode));
        if (!c.db.QueryOne("SELECT code FROM acq_vendor WHERE code = ?", {code}))
            return c.Fail("no-vendor", code);
        const std::string library = Upper(Trimmed(r.header.libraryCode));
        std::vector<SqlRow> rows;
        // The row with the empty sub-library is the vendor's own record; it has its fixed line
        // above and would otherwise appear twice.
        c.db.Query("SELECT sub_library FROM acq_vendor_record WHERE code = ? AND sub_library <> '' ORDER BY sub_library",
                   {code}, &rows);
        r.entries.clear();
        AppendEntry(r.entries, req::C0166Record::kEntriesWidth, ListLine({{12, "Unit"}, {60, "Record"}}));
        AppendEntry(r.entries, req::C0166Record::kEntriesWidth,
                    ListLine({{12, library}, {60, "The vendor's own record"}}, Column(library, 5)));
        // The heading and the vendor's own line are already in.
        long n = 2;
        for (const SqlRow& row : rows) {
            const std::string unit = row[0].AsText();
            // A unit missing from the code table is shown by its code instead of a name.
            auto name = c.db.QueryOne("SELECT text FROM code_table WHERE name = 'ORDER-UNIT' AND code = ?", {unit});
            if (!AppendEntry(r.entries, req::C0166Record::kEntriesWidth,
                             ListLine({{12, unit}, {60, name ? (*name)[0].AsText() : unit}}, Column(unit, 5))))
                break;
            ++n;
        }
        r.entryCount = n;
        return {};
    });
}

ServiceAnswer VendorRecordRules(Context& c, const std::string& image, const std::string&) {
    return Typed<req::C0167Record>(image, [&](req::C0167Record& r) -> Outcome {
        auto row = c.db.QueryOne("SELECT flags FROM acq_vendor_rules WHERE library = ?",
                                 {Upper(Trimmed(r.header.libraryCode))});
        // A library without rules gets "N" for each flag.
        const std::string flags = row ? (*row)[0].AsText() : std::string("NNNNNN");
        // Spreads the text over the flags one letter at a time. "YN" gives Y, N and then N for
        // every flag after it; letters beyond the last flag are ignored. The test on i also keeps
        // substr within the text.
        for (std::size_t i = 0; i < r.flags.size(); ++i) r.flags[i] = i < flags.size() ? flags.substr(i, 1) : "N";
        return {};
    });
}

// --- Readers' requests ---------------------------------------------------------------------------

// The open requests of an index in the order of their texts, twenty a portion from a
// start text or on from a kept key in either direction.
ServiceAnswer OpacRequests(Context& c, const std::string& image, const std::string& sub) {
    // Other sub-functions go on unchanged to whoever else answers this service.
    if (sub != "OPAC")
        return {false, image, kPassOn, {}};
    return Typed<acq::C0509Record>(image, [&](acq::C0509Record& r) -> Outcome {
        const std::string index = Upper(Trimmed(r.indexCode));
        std::vector<SqlRow> rows;
        // A filter left blank, or a date of 0, switches its condition off. A request needs its
        // order to be listed, whereas one without a bibliographic record still appears, with an
        // empty title. The sort by text, document and sequence is the order the keys below are
        // built for.
        c.db.Query("SELECT q.doc, q.seq, q.sort_text, q.reader, q.order_date, q.sub_library, o.order_number, "
                   "coalesce(b.title, '') FROM acq_opac_request q "
                   "JOIN acq_order o ON o.doc = q.doc AND o.seq = q.seq LEFT JOIN bib b ON b.doc = q.doc "
                   "WHERE q.status = 'N' AND q.index_code = ?1 AND (?2 = '' OR q.sub_library = ?2) "
                   "AND (?3 = '' OR q.order_group = ?3) AND (?4 = 0 OR q.order_date >= ?4) "
                   "AND (?5 = 0 OR q.order_date <= ?5) ORDER BY q.sort_text, q.doc, q.seq",
                   {index, Upper(Trimmed(r.subLibrary)), Upper(Trimmed(r.orderGroup)), r.dateFrom, r.dateTo}, &rows);
        // The place of a row as text: 35 places of sort text, 9 of document number and 5 of
        // sequence. The two numbers tell requests with the same text apart, so paging can go on in
        // the middle of them.
        auto keyOf = [](const SqlRow& row) {
            return Column(row[2].AsText(), 35) + Digits(row[0].AsInteger(), 9) + Digits(row[1].AsInteger(), 5);
        };
        // The portion is the rows from "from" up to but not including "to".
        std::size_t from = 0, to = 0;
        const std::size_t portion = static_cast<std::size_t>(acq::C0509Request::kPortion);
        if (Trimmed(r.action) == "DIRECT") {
            const std::string key = r.continueKey;
            // Backwards: the portion ends just before the row of the key. With 25 rows before it,
            // rows 5 to 24 are shown (counted from 0).
            if (r.linesBefore > 0) {
                while (to < rows.size() && keyOf(rows[to]) < key) ++to;
                // Near the start there may be fewer rows than a portion: with 7 before the key,
                // from is 0 and all 7 are shown. The test also keeps the unsigned subtraction from
                // wrapping around.
                from = to > portion ? to - portion : 0;
            } else {
                while (from < rows.size() && keyOf(rows[from]) <= key) ++from;
                // The loop above has passed the key's own row too, so the last line of the portion
                // before is not repeated.
                to = std::min(rows.size(), from + portion);
            }
        } else {
            const std::string start = Upper(Trimmed(r.startText));
            while (from < rows.size() && Trimmed(rows[from][2].AsText()) < start) ++from;
            // For an exact search the first row at or after the start text must be that text
            // itself; if not, from moves to the end and the answer below is "no-requests".
            if (Trimmed(r.exact) == "Y" && (from == rows.size() || Trimmed(rows[from][2].AsText()) != start))
                from = rows.size();
            to = std::min(rows.size(), from + portion);
            // Only a search from a start text reports an empty result; paging past either end
            // answers with the heading alone.
            if (from == to)
                return {21, c.db.ReplyText("no-requests"), "no-requests"};
        }
        r.lines.clear();
        AppendEntry(r.lines, 50000,
                    ListLine({{16, "Order number"}, {12, "Requested"}, {16, "Reader"}, {8, "Unit"}, {48, "Title"}}));
        // The heading counts as a line.
        long n = 1;
        for (std::size_t i = from; i < to; ++i) {
            const SqlRow& row = rows[i];
            // Document number and sequence come first; together they are what C0541 finds a
            // request by.
            const std::string trailer =
                Digits(row[0].AsInteger(), 9) + Digits(row[1].AsInteger(), 5) + Column(row[7].AsText(), 30);
            if (!AppendEntry(r.lines, 50000,
                             ListLine({{16, row[6].AsText()},
                                       {12, ShownDate(static_cast<long>(row[4].AsInteger()))},
                                       {16, row[3].AsText()},
                                       {8, row[5].AsText()},
                                       {48, row[7].AsText()}},
                                      trailer)))
                break;
            ++n;
        }
        r.lineCount = n;
        // The keys fit the two comparisons above: going back stops before the first row, going on
        // starts after the last. With 45 rows and rows 20 to 39 shown, previousKey is row 20 and
        // leads to 0 to 19; nextKey is row 39 and leads to 40 to 44. An empty key means there is
        // nothing further that way.
        r.previousKey = from > 0 && from < rows.size() ? keyOf(rows[from]) : std::string();
        r.nextKey = to < rows.size() && to > 0 ? keyOf(rows[to - 1]) : std::string();
        return {};
    });
}

// Answers a reader's request once: only one in status "N" can be approved or cancelled, while its
// note can be read in any status.
ServiceAnswer OpacRequestAction(Context& c, const std::string& image, const std::string& sub) {
    return Typed<acq::C0541Record>(image, [&](acq::C0541Record& r) -> Outcome {
        auto row = c.db.QueryOne("SELECT id, status, note FROM acq_opac_request WHERE doc = ? AND seq = ?",
                                 {r.documentNumber, r.sequence});
        if (!row)
            return c.Fail("no-request", std::to_string(r.documentNumber));
        if (sub == "GET-NOTE") {
            r.note = (*row)[2].AsText();
            return {};
        }
        // Keeps a second answer from turning over the first, for instance a cancellation after the
        // order has gone to "NEW".
        if ((*row)[1].AsText() != "N")
            return c.Fail("not-served", "the request was answered already");
        const bool approve = sub == "APPROVE";
        if (!approve && sub != "CANCEL")
            return c.Fail("not-served", "C0541 " + sub);
        if (!c.db.Begin())
            return c.Fail("not-served", c.db.LastError());
        // The request and its order change together: approval gives "A" and "NEW", cancellation
        // "C" and "CNC". An approval keeps the stored note; a cancellation replaces it with the
        // one sent, even a blank one.
        const bool done =
            c.db.Query("UPDATE acq_opac_request SET status = ?, note = ? WHERE id = ?",
                       {approve ? "A" : "C", approve ? (*row)[2].AsText() : Trimmed(r.note), (*row)[0].AsInteger()}) &&
            c.db.Query("UPDATE acq_order SET status = ? WHERE doc = ? AND seq = ?",
                       {approve ? "NEW" : "CNC", r.documentNumber, r.sequence});
        return Commit(c, done);
    });
}

}  // namespace

// C0113 and C0114 are entered with "*" because their sub-functions may carry a type letter in the
// tenth place, which SubName takes off. C0145 and C0509 answer only part of their requests and
// pass the others on.
std::vector<ServiceRow> VendorServices() {
    return {
        {"C0113", {req::C0113Record::kWireLength, {"*"}, &VendorList}},
        {"C0114", {req::C0114Record::kWireLength, {"*"}, &VendorRecord}},
        {"C0143", {req::C0143Record::kWireLength, {"GET", "REPLACE", "DUPLICATE"}, &VendorAddresses}},
        {"C0145", {req::C0145Record::kWireLength, {"GET", "REPLACE"}, &VendorOrderUnits}},
        {"C0166", {req::C0166Record::kWireLength, {"*"}, &VendorOrderUnitRecords}},
        {"C0167", {req::C0167Record::kWireLength, {"*"}, &VendorRecordRules}},
        {"C0509", {acq::C0509Record::kWireLength, {"OPAC"}, &OpacRequests}},
        {"C0541", {acq::C0541Record::kWireLength, {"GET-NOTE", "APPROVE", "CANCEL"}, &OpacRequestAction}},
    };
}

}  // namespace vorla::demo::service
