// The demo library's subscription copies, their holdings links, routing lists and their
// members, serial claims, a vendor's arrival names and budget transactions. Every change
// is one transaction.
#include <algorithm>
#include <map>
#include <optional>

#include "acquisitions/requests/HoldingsLinkRequests.h"
#include "acquisitions/requests/SerialListPageRequests.h"
#include "murek/requests/BudgetRequests.h"
#include "murek/requests/RoutingListRequests.h"
#include "murek/requests/SerialClaimRequests.h"
#include "murek/requests/SubscriptionCopyRequests.h"
#include "murek/requests/SubscriptionListRequests.h"
#include "tools/demo/DemoFieldAnswers.h"
#include "tools/demo/DemoServiceKit.h"

namespace vorla::demo::service {

namespace acq = vorla::murek;

namespace {

// The size limit handed to AppendEntry for every list built below. Where a loop tests
// AppendEntry's result, a refused line is not counted.
constexpr std::size_t kPageWidth = 50000;

// Narrows a database integer to long, which is 32 bits wide on Windows. That suits sequence
// numbers, dates and flags; the budget code reads balances with AsInteger directly and keeps them
// as long long.
long Int(const SqlValue& v) { return static_cast<long>(v.AsInteger()); }

// Runs `change` inside one transaction; the failure's text names why.
template <class F>
bool InTransaction(Context& c, F&& change, std::string& why) {
    // When Begin fails no transaction is open, so the function leaves without a Rollback.
    if (!c.db.Begin()) {
        why = c.db.LastError();
        return false;
    }
    // Commit is tried only when `change` returned true, so a callback undoes all its statements
    // simply by returning false. A Commit that fails is rolled back in the same way.
    if (!change() || !c.db.Commit()) {
        // The error text is read before Rollback, because that further call on the same connection
        // could replace it. When the database has no error, as when a callback refuses because no
        // row was changed, `why` keeps what it held before.
        why = c.db.LastError().empty() ? why : c.db.LastError();
        c.db.Rollback();
        return false;
    }
    return true;
}

// A record's body (everything after the header) as stored, and back.
template <class R>
std::string Body(R& r) {
    // Pack writes the fields into the image. Without it the text returned below could miss values
    // just assigned to the record.
    r.Pack();
    return r.Image().substr(static_cast<std::size_t>(requests::kHeaderLength));
}
template <class R>
void TakeBody(R& r, const std::string& body) {
    // Packing first gives an image that holds the record's present header, and that header is kept
    // while everything after it is replaced.
    r.Pack();
    std::string image = r.Image();
    const auto header = static_cast<std::size_t>(requests::kHeaderLength);
    // The stored body is cut to the room after the header. With room for 100 characters, a body of
    // 120 loses its last 20, and one of 80 leaves the image 20 short until the resize below fills
    // it with spaces.
    image.replace(header, image.size() - header, body.substr(0, image.size() - header));
    image.resize(static_cast<std::size_t>(R::kWireLength), ' ');
    // SetImage changes only the image; Unpack then carries it into the fields. The body overwrites
    // every field it covers, so a caller that needs certain values must set them afterwards, as
    // LoadCopy does with its three key fields.
    r.SetImage(image);
    r.Unpack();
}

// --- C0303, C0301, C0131, C0132, C0135, C0153: subscription copies -----------------------------

std::string CopyKey(long doc, long seq, long sub) { return Digits(doc, 9) + Digits(seq, 5) + Digits(sub, 3) + Digits(0, 9) + Digits(0, 5); }

// Answers one page of a document's copies. The record that carries the request is also the reply:
// its position and count fields are read first and overwritten at the end with what was really
// delivered.
ServiceAnswer CopyList(Context& c, const std::string& image, const std::string& sub) {
    return Typed<acq::C0303Record>(image, [&](acq::C0303Record& r) -> Outcome {
        std::vector<SqlRow> rows;
        const bool order = sub == "ORDER";
        // The sort field only chooses between two fixed pieces of SQL; its own text never enters
        // the statement. Ordering by seq and sub after the vendor gives copies of one vendor a
        // fixed order, so that pages fit together.
        const std::string byVendor = Trimmed(r.sortType) == "VENDOR" ? "vendor, " : "";
        if (order)
            c.db.Query("SELECT seq, sub, sublibrary, vendor, order_number FROM ser_copy WHERE doc = ? AND order_number = ? "
                       "ORDER BY " + byVendor + "seq, sub",
                       {r.documentNumber, Trimmed(r.orderNumber)}, &rows);
        else
            c.db.Query("SELECT seq, sub, sublibrary, vendor, order_number FROM ser_copy WHERE doc = ? ORDER BY " +
                           byVendor + "seq, sub",
                       {r.documentNumber}, &rows);
        const long total = static_cast<long>(rows.size());
        // The selected position counts from 1 over the whole result, not over the page. It falls
        // back to the first copy when the requested one is not found, and is 0 only when there are
        // no copies.
        long selected = total > 0 ? 1 : 0;
        for (long i = 0; i < total; ++i)
            if (Int(rows[static_cast<std::size_t>(i)][0]) == r.copySequence &&
                Int(rows[static_cast<std::size_t>(i)][1]) == r.copySubSequence)
                selected = i + 1;
        r.total = total;
        r.selectedPosition = selected;
        r.page.clear();
        AppendEntry(r.page, kPageWidth, ListLine({{14, "Copy"}, {16, "Sub-library"}, {30, "Vendor"}, {40, "Order"}}));
        // Positions count from 1, and a zero or negative start means the first row.
        const long first = r.firstPosition > 0 ? r.firstPosition : 1;
        // A page holds at most 50 rows. A zero or negative count asks for none, so the reply then
        // has the heading line only.
        const long wanted = r.count > 0 ? std::min<long>(r.count, 50) : 0;
        long n = 0;
        // With 120 copies, a start of 101 and a count of 50, k runs from 100 to 119 and n ends at
        // 20. A start beyond the total gives no rows at all.
        for (long k = first - 1; k < total && n < wanted; ++k, ++n) {
            const SqlRow& row = rows[static_cast<std::size_t>(k)];
            const std::string copy = std::to_string(Int(row[0])) + "/" + std::to_string(Int(row[1]));
            // A line that does not fit ends the page before n is raised, so the count returned
            // covers only the lines really added. The heading is not part of that count.
            if (!AppendEntry(r.page, kPageWidth,
                             ListLine({{14, copy}, {16, row[2].AsText()}, {30, row[3].AsText()}, {40, row[4].AsText()}},
                                      CopyKey(r.documentNumber, Int(row[0]), Int(row[1])))))
                break;
        }
        r.firstPosition = first;
        r.count = n;
        return {};
    });
}

// Fills `r` from a stored copy and returns false, with `r` unchanged, when there is no such copy.
// CopyRecord uses it for its GET requests and CopyDescription to get at the copy's fields.
bool LoadCopy(Context& c, acq::C0131Record& r, long doc, long seq, long sub) {
    auto row = c.db.QueryOne("SELECT body, order_number, sublibrary, vendor FROM ser_copy WHERE doc = ? AND seq = ? AND sub = ?",
                             {doc, seq, sub});
    if (!row)
        return false;
    const std::string body = (*row)[0].AsText();
    // A row may have no body, only its separate columns. The record is then put together from
    // those columns and fixed defaults, and the fields not named here keep what the caller had in
    // them. When there is a body, the separate columns are not used.
    if (!body.empty()) {
        TakeBody(r, body);
    } else {
        r.orderNumber = (*row)[1].AsText();
        r.subLibrary = (*row)[2].AsText();
        r.vendorCode = (*row)[3].AsText();
        r.claims = "Y";
        r.claimInterval1 = 30;
        r.fromDate = 20260101;
        r.toDate = 20261231;
    }
    // The key is set after the body has been taken in, so the numbers asked for win over whatever
    // numbers the stored body contains.
    r.documentNumber = doc;
    r.copySequence = seq;
    r.copySubNumber = sub;
    return true;
}

// Checks and writes one copy for NEW, CREATE and REPLACE. The caller has already settled the key:
// `fresh` means a newly drawn number and a plain INSERT, otherwise the existing row is replaced.
FieldOutcome StoreCopy(Context& c, acq::C0131Record& r, long doc, long seq, long sub, bool fresh) {
    if (Trimmed(r.subLibrary).empty())
        return {20, 0, c.db.ReplyText("field-required")};
    // The dates are compared only when both are set, so a 0 on either side leaves the period open.
    // From 20260301 to 20260228 is refused; from 0 to 20260228 passes, and so do two equal dates.
    if (r.fromDate != 0 && r.toDate != 0 && r.toDate < r.fromDate)
        return {20, 2, c.db.ReplyText("field-invalid")};
    // The key goes into the record before Body packs it, so the stored body and the key columns
    // agree. It also brings a newly drawn number back to the client in the reply.
    r.documentNumber = doc;
    r.copySequence = seq;
    r.copySubNumber = sub;
    r.copyFlag.clear();
    std::string why;
    const std::string body = Body(r);
    const bool done = InTransaction(
        c,
        [&] {
            // REPLACE writes a whole new row in place of the old one, so a column missing from
            // this list would lose its value. The order number, sub-library and vendor are stored
            // beside the body because the lists and the printout read them as columns.
            return c.db.Query(std::string(fresh ? "INSERT" : "REPLACE") +
                                  " INTO ser_copy(doc, seq, sub, order_number, sublibrary, vendor, hol_link, body) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                              {doc, seq, sub, Trimmed(r.orderNumber), Trimmed(r.subLibrary), Trimmed(r.vendorCode),
                               r.linkedHoldings, body});
        },
        why);
    if (!done)
        return Failed(c, "not-served", why);
    return {};
}

// Expects a query for a MAX and returns one more than its result. Gaps are not filled: after 1, 2
// and 5 comes 6. If the highest entry is deleted, its number is given out again.
long NextNumber(Context& c, const std::string& sql, const std::vector<SqlValue>& params) {
    auto row = c.db.QueryOne(sql, params);
    return row ? Int((*row)[0]) + 1 : 1;
}

// Handles every request on a single copy, chosen by `sub`. The GET, CORRECT and order requests
// only fill in the record; NEW, CREATE, REPLACE and DELETE change the table.
ServiceAnswer CopyRecord(Context& c, const std::string& image, const std::string& sub) {
    return FieldTyped<acq::C0131Record>(image, [&](acq::C0131Record& r) -> FieldOutcome {
        const long doc = r.documentNumber, seq = r.copySequence, copySub = r.copySubNumber;
        if (sub == "GET" || sub == "GET-DUP") {
            if (!LoadCopy(c, r, doc, seq, copySub))
                return Failed(c, "no-copy");
            return {};
        }
        // NEW opens the next sequence of the document, with 1 as its sub number. If the document
        // has copies 1/1, 1/2 and 2/1, the new one is 3/1.
        if (sub == "NEW") {
            const long next = NextNumber(c, "SELECT MAX(seq) FROM ser_copy WHERE doc = ?", {doc});
            return StoreCopy(c, r, doc, next, 1, true);
        }
        // CREATE stays within the given sequence and takes its next sub number, so a request on 1
        // where 1/1 and 1/2 exist makes 1/3.
        if (sub == "CREATE") {
            const long next = NextNumber(c, "SELECT MAX(sub) FROM ser_copy WHERE doc = ? AND seq = ?", {doc, seq});
            return StoreCopy(c, r, doc, seq, next, true);
        }
        if (sub == "REPLACE") {
            // The row must be there already, because the SQL REPLACE in StoreCopy would otherwise
            // quietly add a new copy under this number.
            if (!c.db.QueryOne("SELECT seq FROM ser_copy WHERE doc = ? AND seq = ? AND sub = ?", {doc, seq, copySub}))
                return Failed(c, "no-copy");
            return StoreCopy(c, r, doc, seq, copySub, false);
        }
        // Works on the record alone: nothing is looked up or stored, and the client gets its own
        // values back tidied.
        if (sub == "CORRECT") {
            // The server's corrections: codes in capitals, an empty claims field "Y".
            r.subLibrary = Upper(Trimmed(r.subLibrary));
            r.itemStatus = Upper(Trimmed(r.itemStatus));
            if (Trimmed(r.claims).empty())
                r.claims = "Y";
            return {};
        }
        if (sub == "DELETE" || sub == "FRC-DELETE") {
            if (!c.db.QueryOne("SELECT seq FROM ser_copy WHERE doc = ? AND seq = ? AND sub = ?", {doc, seq, copySub}))
                return Failed(c, "no-copy");
            // Routing lists are keyed by document and sequence without a sub number, so one list
            // stands for copies 4/1 and 4/2 alike.
            const bool routed = c.db.QueryOne("SELECT num FROM ser_rout WHERE doc = ? AND seq = ?", {doc, seq}).has_value();
            // DELETE stops here when there are routing lists. FRC-DELETE goes on, and the
            // transaction below then removes the lists and their members too.
            if (routed && sub == "DELETE")
                return {21, 0, c.db.ReplyText("copy-has-routing")};
            std::string why;
            const bool done = InTransaction(
                c,
                [&] {
                    // The three deletions are joined with &&, so the first one to fail stops the
                    // rest and the rollback brings back what was already removed.
                    return c.db.Query("DELETE FROM ser_copy WHERE doc = ? AND seq = ? AND sub = ?", {doc, seq, copySub}) &&
                           c.db.Query("DELETE FROM ser_rout_member WHERE doc = ? AND seq = ?", {doc, seq}) &&
                           c.db.Query("DELETE FROM ser_rout WHERE doc = ? AND seq = ?", {doc, seq});
                },
                why);
            return done ? FieldOutcome{} : Failed(c, "not-served", why);
        }
        // Prepares a copy from an order: the vendor comes from the order, and the remaining values
        // are filled in only where the client left them empty. Nothing is stored until a later NEW
        // or CREATE.
        if (sub == "G-O-COPY" || sub == "G-O-COPY-V") {
            auto order = c.db.QueryOne("SELECT vendor FROM acq_order WHERE doc = ? AND order_number = ?",
                                       {doc, Trimmed(r.orderNumber)});
            if (!order)
                return Failed(c, "no-order", Trimmed(r.orderNumber));
            r.vendorCode = (*order)[0].AsText();
            // The integer division drops month and day. For 20260315 it leaves 20260000, so adding
            // 101 gives 20260101, the first day of the year, and adding 1231 below gives 20261231,
            // its last.
            if (r.fromDate == 0)
                r.fromDate = c.today / 10000 * 10000 + 101;
            if (r.toDate == 0)
                r.toDate = c.today / 10000 * 10000 + 1231;
            if (Trimmed(r.deliveryType).empty())
                r.deliveryType = "MA";
            return {};
        }
        return Failed(c, "not-served", sub);
    });
}

ServiceAnswer VendorDefaults(Context& c, const std::string& image, const std::string&) {
    return Typed<acq::C0132Record>(image, [&](acq::C0132Record& r) -> Outcome {
        // The code is trimmed and put in capitals before the lookup, so that "abc" finds a vendor
        // stored as "ABC".
        if (!c.db.QueryOne("SELECT code FROM acq_vendor WHERE code = ?", {Upper(Trimmed(r.vendorCode))}))
            return c.Fail("not-served", "vendor");
        // The vendor only has to exist; the values given are the same for each one. The interval
        // of 30 is also what LoadCopy uses for a copy without a body.
        r.deliveryType = "MA";
        r.claimInterval = 30;
        return {};
    });
}

ServiceAnswer CopyPrint(Context& c, const std::string& image, const std::string&) {
    return Typed<acq::C0135Record>(image, [&](acq::C0135Record& r) -> Outcome {
        // Emptied first, so that a request that fails does not hand back the file name it came in
        // with.
        r.printoutFile.clear();
        // The sort puts the requested sub number first and then the lowest, and LIMIT keeps one
        // row. With copies 1/1 and 1/2, asking for sub 2 prints 1/2 and asking for sub 5 prints
        // 1/1. The left joins keep a copy whose document has no title or ISSN row.
        auto copy = c.db.QueryOne(
            "SELECT s.order_number, s.sublibrary, s.vendor, COALESCE(b.title, ''), COALESCE(a.issn, '') "
            "FROM ser_copy s LEFT JOIN bib b ON b.doc = s.doc LEFT JOIN acq_serial a ON a.doc = s.doc "
            "WHERE s.doc = ? AND s.seq = ? ORDER BY s.sub = ? DESC, s.sub LIMIT 1",
            {r.documentNumber, r.copySequence, r.copySubNumber});
        if (!copy)
            return c.Fail("no-copy");
        // The subscription copy's printout: its title, order, vendor and where it is kept.
        const SqlRow& s = *copy;
        // The indexes follow the column order of the query: 0 order, 1 sub-library, 2 vendor, 3
        // title, 4 ISSN. Without an ISSN its line stays in place as an empty one.
        const std::vector<std::string> lines = {
            "DEMO - Subscription copy " + std::to_string(r.copySequence) + " of " + s[3].AsText(),
            s[4].AsText().empty() ? std::string() : "ISSN " + s[4].AsText(), "Order: " + s[0].AsText(),
            "Vendor: " + s[2].AsText(), "Sub-library: " + s[1].AsText()};
        const auto printed = StorePrintout(c, "subscription-copy", s[0].AsText(), lines);
        if (!printed)
            return c.Fail("not-served", c.db.LastError());
        r.printoutFile = *printed;
        return {};
    });
}

ServiceAnswer CopyDescription(Context& c, const std::string& image, const std::string&) {
    return Typed<acq::C0153Record>(image, [&](acq::C0153Record& r) -> Outcome {
        // A scratch record of the copy's own type, so that LoadCopy can be reused. It is cleared
        // and unpacked first because LoadCopy leaves some fields alone for a copy without a body,
        // the note among them, and those must read as empty.
        auto copy = requests::MakeRecord<acq::C0131Record>();
        copy->Clear();
        copy->Unpack();
        if (!LoadCopy(c, *copy, r.documentNumber, r.copySequence, r.copySubNumber))
            return c.Fail("no-copy");
        r.description = "<h3>Copy " + std::to_string(r.copySequence) + "/" + std::to_string(r.copySubNumber) +
                        "</h3><p>Sub-library " + Trimmed(copy->subLibrary) + ", vendor " + Trimmed(copy->vendorCode) +
                        ", order " + Trimmed(copy->orderNumber) + "</p><p>" + Trimmed(copy->note) + "</p>";
        return {};
    });
}

ServiceAnswer OpenAll(Context& c, const std::string& image, const std::string&) {
    return Typed<acq::C0301Record>(image, [&](acq::C0301Record& r) -> Outcome {
        if (!c.db.QueryOne("SELECT seq FROM ser_copy WHERE doc = ? AND seq = ?", {r.documentNumber, r.copySequence}))
            return c.Fail("no-copy");
        return {};
    });
}

// --- C0341, C0330, C0331, C0333: holdings links ------------------------------------------------

long LinkedHoldings(Context& c, long doc, long seq, long sub) {
    // Returns 0 both for a copy that does not exist and for one without a link; 0 is also what
    // UnlinkHoldings stores.
    auto row = c.db.QueryOne("SELECT hol_link FROM ser_copy WHERE doc = ? AND seq = ? AND sub = ?", {doc, seq, sub});
    return row ? Int((*row)[0]) : 0;
}

// Lists all holdings of the document and marks the one the given copy is linked to. The link is
// read once before the loop and compared with each record number.
ServiceAnswer HoldingsList(Context& c, const std::string& image, const std::string&) {
    return Typed<acq::C0341Record>(image, [&](acq::C0341Record& r) -> Outcome {
        std::vector<SqlRow> rows;
        c.db.Query("SELECT library, hol_doc, text FROM ser_holdings WHERE doc = ? ORDER BY hol_doc", {r.documentNumber}, &rows);
        const long linked = LinkedHoldings(c, r.documentNumber, r.copySequence, r.copySubSequence);
        r.entries.clear();
        AppendEntry(r.entries, kPageWidth, ListLine({{20, "Library"}, {20, "Record"}, {10, "Linked"}, {50, "Holdings"}}));
        // n starts at 1 for the heading line, which is already in the list. Because it is raised
        // only at the end of each round, it equals the row's own place, counted from 1, when
        // `select` is taken.
        long select = 0, n = 1;
        for (const SqlRow& row : rows) {
            const long hol = Int(row[1]);
            const bool isLinked = hol == linked;
            if (isLinked)
                select = n;
            // The line's key is made of the library in 5 places, the holdings record number in 9
            // and a final Y or N for the link.
            AppendEntry(r.entries, kPageWidth,
                        ListLine({{20, row[0].AsText()}, {20, std::to_string(hol)}, {10, isLinked ? "Y" : ""}, {50, row[2].AsText()}},
                                 Column(row[0].AsText(), 5) + Digits(hol, 9) + (isLinked ? "Y" : "N")));
            ++n;
        }
        // The entry count includes the heading while the selected line does not. Three holdings
        // with the second one linked give 4 and 2; with none linked the selected line is 0.
        r.entryCount = n;
        r.selectLine = select;
        r.holdingsLibrary = "DEMO6";
        r.recordNumber = r.documentNumber;
        return {};
    });
}

// Shared by linking and unlinking, where a `hol` of 0 takes the link away. An UPDATE that matches
// no row is no database error, so the row count is what reveals a missing copy; `why` can then be
// empty.
bool SetLink(Context& c, long doc, long seq, long sub, long hol, std::string& why) {
    return InTransaction(
        c,
        [&] {
            return c.db.Query("UPDATE ser_copy SET hol_link = ? WHERE doc = ? AND seq = ? AND sub = ?", {hol, doc, seq, sub}) &&
                   c.db.Changes() == 1;
        },
        why);
}

ServiceAnswer NewHoldings(Context& c, const std::string& image, const std::string&) {
    return Typed<acq::C0330Record>(image, [&](acq::C0330Record& r) -> Outcome {
        if (!c.db.QueryOne("SELECT seq FROM ser_copy WHERE doc = ? AND seq = ?", {r.documentNumber, r.copySequence}))
            return c.Fail("no-copy");
        // The highest number is taken over all documents, so holdings numbers do not repeat from
        // one document to another. Numbering starts no lower than 5001: a highest of 5007 gives
        // 5008, while a highest of 12 gives 5001.
        const long next = std::max(NextNumber(c, "SELECT MAX(hol_doc) FROM ser_holdings", {}), 5001L);
        std::string why;
        const bool done = InTransaction(
            c,
            [&] {
                // The holdings record and the link to it are written together. The check above
                // does not look at the sub number, so the row count after the UPDATE catches a
                // wrong one, and the rollback then removes the holdings row just inserted.
                return c.db.Query("INSERT INTO ser_holdings(doc, library, hol_doc, text) VALUES (?, ?, ?, ?)",
                                  {r.documentNumber, "DEMO6", next, "New holdings of copy " + std::to_string(r.copySequence)}) &&
                       c.db.Query("UPDATE ser_copy SET hol_link = ? WHERE doc = ? AND seq = ? AND sub = ?",
                                  {next, r.documentNumber, r.copySequence, r.copySubSequence}) &&
                       c.db.Changes() == 1;
            },
            why);
        if (!done)
            return c.Fail("not-served", why);
        r.replyLibrary = "DEMO6";
        r.replyRecordNumber = next;
        return {};
    });
}

ServiceAnswer LinkHoldings(Context& c, const std::string& image, const std::string&) {
    return Typed<acq::C0331Record>(image, [&](acq::C0331Record& r) -> Outcome {
        // The holdings record must belong to the same document, which stops a copy from being
        // linked to the holdings of another title.
        if (!c.db.QueryOne("SELECT hol_doc FROM ser_holdings WHERE doc = ? AND hol_doc = ?", {r.documentNumber, r.recordNumber}))
            return c.Fail("not-served", "holdings");
        std::string why;
        if (!SetLink(c, r.documentNumber, r.copySequence, r.copySubSequence, r.recordNumber, why))
            return c.Fail("no-copy", why);
        return {};
    });
}

ServiceAnswer UnlinkHoldings(Context& c, const std::string& image, const std::string&) {
    return Typed<acq::C0333Record>(image, [&](acq::C0333Record& r) -> Outcome {
        std::string why;
        if (!SetLink(c, r.documentNumber, r.copySequence, r.copySubSequence, 0, why))
            return c.Fail("no-copy", why);
        return {};
    });
}

// --- C0305, C0340, C0311, C0312, C0313, C0320: routing lists -----------------------------------

std::string RoutKey(long doc, long seq, long num) { return Digits(doc, 9) + Digits(seq, 5) + Digits(num, 2); }

// Builds the list line for one routing list. The row must hold seq, num, id, status and note in
// that order, so the queries in RoutLists and CopyRoutLists have to change together with it.
std::string RoutLine(const SqlRow& row, long doc) {
    const long seq = Int(row[0]), num = Int(row[1]);
    return ListLine({{14, std::to_string(seq) + "/" + std::to_string(num)}, {26, row[2].AsText()}, {10, row[3].AsText()},
                     {50, row[4].AsText()}},
                    RoutKey(doc, seq, num));
}

ServiceAnswer RoutLists(Context& c, const std::string& image, const std::string&) {
    return Typed<acq::C0305Record>(image, [&](acq::C0305Record& r) -> Outcome {
        std::vector<SqlRow> rows;
        // Lists of one copy follow their sorted position, and num settles ties, so pages fetched
        // one after another keep the same order.
        c.db.Query("SELECT seq, num, id, status, note FROM ser_rout WHERE doc = ? ORDER BY seq, position, num",
                   {r.documentNumber}, &rows);
        const long total = static_cast<long>(rows.size());
        // Starts at the first list and moves to the requested one if it is found; it is 0 when the
        // document has no lists.
        long selected = total > 0 ? 1 : 0;
        for (long i = 0; i < total; ++i)
            if (Int(rows[static_cast<std::size_t>(i)][0]) == r.selectFirst &&
                Int(rows[static_cast<std::size_t>(i)][1]) == r.selectSecond)
                selected = i + 1;
        r.total = total;
        r.selectedPosition = selected;
        r.page.clear();
        AppendEntry(r.page, kPageWidth, ListLine({{14, "List"}, {26, "Borrower"}, {10, "Status"}, {50, "Note"}}));
        const long first = r.firstPosition > 0 ? r.firstPosition : 1;
        const long wanted = r.count > 0 ? std::min<long>(r.count, 50) : 0;
        long n = 0;
        // Runs over the requested page only. With 7 lists, a start of 6 and a count of 50, it adds
        // lists 6 and 7 and the count returned is 2, without the heading.
        for (long k = first - 1; k < total && n < wanted; ++k, ++n)
            if (!AppendEntry(r.page, kPageWidth, RoutLine(rows[static_cast<std::size_t>(k)], r.documentNumber)))
                break;
        r.firstPosition = first;
        r.count = n;
        return {};
    });
}

ServiceAnswer CopyRoutLists(Context& c, const std::string& image, const std::string& sub) {
    return Typed<acq::C0340Record>(image, [&](acq::C0340Record& r) -> Outcome {
        // SORT stores a new order and returns no list; any other `sub` reads the lists of the
        // copy.
        if (sub == "SORT") {
            // The count comes from the client, so it is held between 0 and the number of slots to
            // keep the index below inside the array.
            const long count = std::clamp<long>(r.sortCount, 0, acq::C0340Record::kSortSlots);
            std::string why;
            const bool done = InTransaction(
                c,
                [&] {
                    // The place in the request becomes the position. Entries 3, 1, 2 give list 3
                    // position 1, list 1 position 2 and list 2 position 3. A number that matches
                    // no list changes nothing and does not fail the sort; a list not named keeps
                    // its old position.
                    for (long i = 0; i < count; ++i)
                        if (!c.db.Query("UPDATE ser_rout SET position = ? WHERE doc = ? AND seq = ? AND num = ?",
                                        {i + 1, r.documentNumber, r.copySequence, r.sortEntries[static_cast<std::size_t>(i)]}))
                            return false;
                    return true;
                },
                why);
            return done ? Outcome{} : c.Fail("not-served", why);
        }
        std::vector<SqlRow> rows;
        c.db.Query("SELECT seq, num, id, status, note FROM ser_rout WHERE doc = ? AND seq = ? ORDER BY position, num",
                   {r.documentNumber, r.copySequence}, &rows);
        r.entries.clear();
        AppendEntry(r.entries, kPageWidth, ListLine({{14, "List"}, {26, "Borrower"}, {10, "Status"}, {50, "Note"}}));
        // Counts the heading as the first entry, and after it only the lines that AppendEntry
        // accepted. A copy without lists therefore answers 1.
        long n = 1;
        for (const SqlRow& row : rows)
            if (AppendEntry(r.entries, kPageWidth, RoutLine(row, r.documentNumber)))
                ++n;
        r.entryCount = n;
        return {};
    });
}

// Reads, removes, checks or stores one routing list. GET and DELETE finish early; the other
// requests pass the same checks on copy and borrower before anything is written.
ServiceAnswer RoutListRecord(Context& c, const std::string& image, const std::string& sub) {
    return FieldTyped<acq::C0311Record>(image, [&](acq::C0311Record& r) -> FieldOutcome {
        const long doc = r.documentNumber, seq = r.copySequence, num = r.routingListNumber;
        if (sub == "GET") {
            auto row = c.db.QueryOne("SELECT id, budget, status, loan_days, loan_flag, note FROM ser_rout "
                                     "WHERE doc = ? AND seq = ? AND num = ?",
                                     {doc, seq, num});
            if (!row)
                return Failed(c, "no-routing-list");
            r.id = (*row)[0].AsText();
            r.budget = (*row)[1].AsText();
            r.status = (*row)[2].AsText();
            r.loanDays = Int((*row)[3]);
            r.loanFlag = (*row)[4].AsText();
            r.note = (*row)[5].AsText();
            return {};
        }
        if (sub == "DELETE") {
            std::string why;
            const bool done = InTransaction(
                c,
                [&] {
                    // The row count is tested between the two deletions because it speaks of the
                    // latest statement only. The members' deletion needs no such test, since a
                    // list may well have none.
                    return c.db.Query("DELETE FROM ser_rout WHERE doc = ? AND seq = ? AND num = ?", {doc, seq, num}) &&
                           c.db.Changes() == 1 &&
                           c.db.Query("DELETE FROM ser_rout_member WHERE doc = ? AND seq = ? AND num = ?", {doc, seq, num});
                },
                why);
            return done ? FieldOutcome{} : Failed(c, "no-routing-list", why);
        }
        // Unknown requests are turned away here, so that below this point whatever is not CORRECT
        // or NEW can be treated as an update.
        if (sub != "NEW" && sub != "REPLACE" && sub != "UPDATE" && sub != "CORRECT")
            return Failed(c, "not-served", sub);
        if (seq <= 0 || !c.db.QueryOne("SELECT seq FROM ser_copy WHERE doc = ? AND seq = ?", {doc, seq}))
            return {20, 1, c.db.ReplyText("no-copy")};
        if (Trimmed(r.id).empty())
            return {20, 2, c.db.ReplyText("field-required")};
        // CORRECT ends once the checks have passed, so a client can test its input without storing
        // it.
        if (sub == "CORRECT")
            return {};
        std::string why;
        // Starts as the number in the request and is replaced inside the callback for NEW. It is
        // copied into the record only after the commit, so a failed request does not report a
        // number that was never stored.
        long number = num;
        const bool done = InTransaction(
            c,
            [&] {
                if (sub == "NEW") {
                    number = NextNumber(c, "SELECT MAX(num) FROM ser_rout WHERE doc = ? AND seq = ?", {doc, seq});
                    // The list number has two places in the key that RoutKey builds, so 100 would
                    // not fit. Returning false here rolls back and the client gets a failure
                    // reply.
                    if (number > 99)
                        return false;
                    // Number and position are drawn separately because sorting and deleting make
                    // them drift apart. Lists 1, 2 and 4 at positions 1, 2 and 3 are followed by
                    // list 5 at position 4, the end of the order.
                    const long position = NextNumber(c, "SELECT MAX(position) FROM ser_rout WHERE doc = ? AND seq = ?", {doc, seq});
                    return c.db.Query("INSERT INTO ser_rout(doc, seq, num, position, id, budget, status, loan_days, loan_flag, note) "
                                      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                                      {doc, seq, number, position, Trimmed(r.id), Trimmed(r.budget), Trimmed(r.status), r.loanDays,
                                       Trimmed(r.loanFlag), Trimmed(r.note)});
                }
                // The position is left out on purpose of the update, so a changed list keeps its
                // place in the order. A list that does not exist matches no row and is reported as
                // a failure.
                return c.db.Query("UPDATE ser_rout SET id = ?, budget = ?, status = ?, loan_days = ?, loan_flag = ?, note = ? "
                                  "WHERE doc = ? AND seq = ? AND num = ?",
                                  {Trimmed(r.id), Trimmed(r.budget), Trimmed(r.status), r.loanDays, Trimmed(r.loanFlag), Trimmed(r.note), doc,
                                   seq, num}) &&
                       c.db.Changes() == 1;
            },
            why);
        if (!done)
            return Failed(c, "no-routing-list", why);
        r.routingListNumber = number;
        return {};
    });
}

ServiceAnswer RoutMembers(Context& c, const std::string& image, const std::string& sub) {
    return Typed<acq::C0312Record>(image, [&](acq::C0312Record& r) -> Outcome {
        const long doc = r.documentNumber, seq = r.copySequence, num = r.routingListNumber;
        if (sub == "SORT") {
            // As with the lists of a copy, the client's count is limited to the slots the record
            // has.
            const long count = std::clamp<long>(r.sortCount, 0, acq::C0312Record::kSortSlots);
            std::string why;
            const bool done = InTransaction(
                c,
                [&] {
                    // Members are named by their borrower id rather than by a number. The whole
                    // new order is stored or none of it, since a failing statement rolls back the
                    // positions already written.
                    for (long i = 0; i < count; ++i)
                        if (!c.db.Query("UPDATE ser_rout_member SET position = ? WHERE doc = ? AND seq = ? AND num = ? AND id = ?",
                                        {i + 1, doc, seq, num, Trimmed(r.sortEntries[static_cast<std::size_t>(i)])}))
                            return false;
                    return true;
                },
                why);
            return done ? Outcome{} : c.Fail("not-served", why);
        }
        std::vector<SqlRow> rows;
        // The left join keeps a member who has no patron row and shows an empty name. Members that
        // share a position are ordered by id.
        c.db.Query("SELECT m.id, m.grp, COALESCE(p.name, '') FROM ser_rout_member m LEFT JOIN patron p ON p.id = m.id "
                   "WHERE m.doc = ? AND m.seq = ? AND m.num = ? ORDER BY m.position, m.id",
                   {doc, seq, num}, &rows);
        r.entries.clear();
        AppendEntry(r.entries, kPageWidth, ListLine({{30, "Borrower"}, {50, "Name"}, {20, "Group"}}));
        long n = 1;
        // Each line's key is the routing list's key followed by the borrower id in 12 places. The
        // count starts at 1 for the heading.
        for (const SqlRow& row : rows)
            if (AppendEntry(r.entries, kPageWidth,
                            ListLine({{30, row[0].AsText()}, {50, row[2].AsText()}, {20, std::to_string(Int(row[1]))}},
                                     RoutKey(doc, seq, num) + Column(row[0].AsText(), 12))))
                ++n;
        r.entryCount = n;
        return {};
    });
}

ServiceAnswer RoutMember(Context& c, const std::string& image, const std::string& sub) {
    return FieldTyped<acq::C0313Record>(image, [&](acq::C0313Record& r) -> FieldOutcome {
        const long doc = r.documentNumber, seq = r.copySequence, num = r.routingListNumber;
        const std::string id = Trimmed(r.memberId);
        // The list itself must exist for every request, GET included, so no member can be added to
        // a list that is not there.
        if (!c.db.QueryOne("SELECT num FROM ser_rout WHERE doc = ? AND seq = ? AND num = ?", {doc, seq, num}))
            return Failed(c, "no-routing-list");
        if (sub == "GET") {
            auto row = c.db.QueryOne("SELECT grp FROM ser_rout_member WHERE doc = ? AND seq = ? AND num = ? AND id = ?",
                                     {doc, seq, num, id});
            if (!row)
                return Failed(c, "no-member");
            // Only the group is filled in; the other fields go back as they came.
            r.group = Int((*row)[0]);
            return {};
        }
        if (id.empty())
            return {20, 0, c.db.ReplyText("field-required")};
        std::string why;
        bool done = false;
        if (sub == "NEW") {
            // Looked up beforehand so that a borrower already on the list gets a reply of its own
            // instead of a general storage failure.
            if (c.db.QueryOne("SELECT id FROM ser_rout_member WHERE doc = ? AND seq = ? AND num = ? AND id = ?", {doc, seq, num, id}))
                return {20, 0, c.db.ReplyText("member-exists")};
            // A new member goes to the end. Positions 1, 2 and 5 are followed by 6, so places left
            // by deleted members are not used again.
            const long position =
                NextNumber(c, "SELECT MAX(position) FROM ser_rout_member WHERE doc = ? AND seq = ? AND num = ?", {doc, seq, num});
            done = InTransaction(
                c,
                [&] {
                    return c.db.Query("INSERT INTO ser_rout_member(doc, seq, num, id, position, grp) VALUES (?, ?, ?, ?, ?, ?)",
                                      {doc, seq, num, id, position, r.group});
                },
                why);
        } else if (sub == "DELETE") {
            done = InTransaction(
                c,
                [&] {
                    return c.db.Query("DELETE FROM ser_rout_member WHERE doc = ? AND seq = ? AND num = ? AND id = ?",
                                      {doc, seq, num, id}) &&
                           c.db.Changes() == 1;
                },
                why);
        } else if (sub == "MODIFY" || sub == "UPDATE") {
            // Only the group can be changed. The id is part of the key, so another borrower means
            // a DELETE and a NEW, and the order is changed through the SORT request of
            // RoutMembers.
            done = InTransaction(
                c,
                [&] {
                    return c.db.Query("UPDATE ser_rout_member SET grp = ? WHERE doc = ? AND seq = ? AND num = ? AND id = ?",
                                      {r.group, doc, seq, num, id}) &&
                           c.db.Changes() == 1;
                },
                why);
        } else {
            return Failed(c, "not-served", sub);
        }
        return done ? FieldOutcome{} : Failed(c, "no-member", why);
    });
}

// The routing list printed: its title, its note and its members in routing order, under a
// plain file name (the serials client takes no other).
ServiceAnswer RoutPrint(Context& c, const std::string& image, const std::string&) {
    return Typed<acq::C0320Record>(image, [&](acq::C0320Record& r) -> Outcome {
        r.printout.file.clear();
        const long doc = r.documentNumber, copy = r.copySequence, num = r.routingListNumber;
        auto list = c.db.QueryOne("SELECT l.note, COALESCE(b.title, '') FROM ser_rout l LEFT JOIN bib b ON b.doc = l.doc "
                                  "WHERE l.doc = ? AND l.seq = ? AND l.num = ?",
                                  {doc, copy, num});
        if (!list)
            return c.Fail("no-routing-list");
        std::vector<SqlRow> members;
        // The result of this query is tested, because a failed read would otherwise leave the
        // vector empty and be printed as a list without members.
        if (!c.db.Query("SELECT m.position, m.id, COALESCE(p.name, '') FROM ser_rout_member m LEFT JOIN patron p ON "
                        "p.id = m.id WHERE m.doc = ? AND m.seq = ? AND m.num = ? ORDER BY m.position",
                        {doc, copy, num}, &members))
            return c.Fail("not-served", c.db.LastError());
        const std::string note = (*list)[0].AsText(), title = (*list)[1].AsText();
        // The note is added to the heading only if there is one, and the document number stands in
        // for a missing title, here and in the name passed to StorePrintout.
        std::vector<std::string> lines{"DEMO - Routing list " + std::to_string(num) + (note.empty() ? "" : ": " + note),
                                       title.empty() ? std::to_string(doc) : title, ""};
        // Prints the stored position, not a running count. After the second of three members is
        // deleted, the lines are numbered 1 and 3.
        for (const SqlRow& m : members)
            lines.push_back("  " + std::to_string(m[0].AsInteger()) + ". " + m[1].AsText() + " " + m[2].AsText());
        if (members.empty())
            lines.push_back("No members yet.");
        const auto printed = StorePrintout(c, "routing-list", title.empty() ? std::to_string(doc) : title, lines, true);
        if (!printed)
            return c.Fail("not-served", c.db.LastError());
        r.printout.file = *printed;
        return {};
    });
}

// --- C0310, C0317: serial claims ---------------------------------------------------------------

// The claims of an issue or of a copy's issues, every reply at most 20 lines.
ServiceAnswer ClaimList(Context& c, const std::string& image, const std::string& sub) {
    return Typed<acq::C0310Record>(image, [&](acq::C0310Record& r) -> Outcome {
        std::vector<SqlRow> rows;
        // As in CopyList, the field only picks one of two fixed sort orders. Item and claim at the
        // end settle ties, so the order stays the same from one reply to the next while the claims
        // do not change.
        const std::string order = Trimmed(r.sortType) == "TEXT" ? "claim_text, item, claim" : "claim_date, item, claim";
        // SUBSC takes the claims of all issues of the document; any other request keeps to one
        // issue.
        if (sub == "SUBSC")
            c.db.Query("SELECT item, claim, claim_date, claim_text, reply_text FROM ser_claim WHERE doc = ? ORDER BY " + order,
                       {r.documentNumber}, &rows);
        else
            c.db.Query("SELECT item, claim, claim_date, claim_text, reply_text FROM ser_claim WHERE doc = ? AND item = ? "
                       "ORDER BY " + order,
                       {r.documentNumber, r.itemSequence}, &rows);
        // A full reply carries 21 entries, the heading and 20 claims. With 45 claims, a start of 0
        // begins at row 0, a start of 21 at row 20 and a start of 42 at row 40.
        constexpr long kPerReply = 20;
        // Each reply counts its column-format entry: the next start is what was received so far.
        const long replies = r.start / (kPerReply + 1);
        const long first = replies * kPerReply;
        r.entries.clear();
        AppendEntry(r.entries, kPageWidth, ListLine({{20, "Claimed"}, {10, "Issue"}, {40, "Claim"}, {30, "Reply"}}));
        long n = 1;
        const long total = static_cast<long>(rows.size());
        // n already counts the heading, so the test against kPerReply allows exactly 20 claims,
        // and n ends as the total number of entries sent.
        for (long k = first; k < total && n <= kPerReply; ++k, ++n) {
            const SqlRow& row = rows[static_cast<std::size_t>(k)];
            AppendEntry(r.entries, kPageWidth,
                        ListLine({{20, ShownDate(Int(row[2]))}, {10, std::to_string(Int(row[0]))}, {40, row[3].AsText()},
                                  {30, row[4].AsText()}},
                                 Digits(r.documentNumber, 9) + Digits(Int(row[0]), 6) + Digits(Int(row[1]), 5)));
        }
        r.entryCount = n;
        // With 45 claims the replies that begin at rows 0 and 20 say Y, because 20 and 40 are
        // below 45. The one that begins at row 40 says N.
        r.moreFlag = first + kPerReply < total ? "Y" : "N";
        return {};
    });
}

// Reads, deletes, changes or sends one claim, which is known by document, issue and claim number.
// Only SEND draws a new number and makes a letter.
ServiceAnswer Claim(Context& c, const std::string& image, const std::string& sub) {
    return FieldTyped<acq::C0317Record>(image, [&](acq::C0317Record& r) -> FieldOutcome {
        const long doc = r.documentNumber, item = r.itemSequence, claim = r.claimSequence;
        if (sub == "GET") {
            auto row = c.db.QueryOne("SELECT claim_date, claim_text, reply_text, reply_date, eda, format FROM ser_claim "
                                     "WHERE doc = ? AND item = ? AND claim = ?",
                                     {doc, item, claim});
            if (!row)
                return Failed(c, "no-claim");
            r.claimDate = Int((*row)[0]);
            r.claimText = (*row)[1].AsText();
            r.replyText = (*row)[2].AsText();
            r.replyDate = Int((*row)[3]);
            r.edaDate = Int((*row)[4]);
            r.letterFormat = (*row)[5].AsText();
            return {};
        }
        std::string why;
        if (sub == "DELETE") {
            const bool done = InTransaction(
                c,
                [&] {
                    return c.db.Query("DELETE FROM ser_claim WHERE doc = ? AND item = ? AND claim = ?", {doc, item, claim}) &&
                           c.db.Changes() == 1;
                },
                why);
            return done ? FieldOutcome{} : Failed(c, "no-claim", why);
        }
        // GET and DELETE have left by now, so date and text are demanded only of requests that
        // would write a claim.
        if (r.claimDate == 0)
            return {20, 0, c.db.ReplyText("field-required")};
        if (Trimmed(r.claimText).empty())
            return {20, 3, c.db.ReplyText("field-required")};
        if (sub == "REPLACE") {
            const bool done = InTransaction(
                c,
                [&] {
                    // The letter format is not among the updated columns and keeps the value
                    // stored by SEND. No new letter is made for a changed claim.
                    return c.db.Query("UPDATE ser_claim SET claim_date = ?, claim_text = ?, reply_text = ?, reply_date = ?, "
                                      "eda = ? WHERE doc = ? AND item = ? AND claim = ?",
                                      {r.claimDate, Trimmed(r.claimText), Trimmed(r.replyText), r.replyDate, r.edaDate, doc, item,
                                       claim}) &&
                           c.db.Changes() == 1;
                },
                why);
            return done ? FieldOutcome{} : Failed(c, "no-claim", why);
        }
        if (sub != "SEND")
            return Failed(c, "not-served", sub);
        // A claim can be sent only for an issue that exists, since the letter takes its
        // description and vendor from it.
        if (!c.db.QueryOne("SELECT item FROM ser_issue WHERE doc = ? AND item = ?", {doc, item}))
            return Failed(c, "not-served", "issue");
        // Claims are numbered within each issue: the first claim on one issue is 1 even if another
        // issue already has several.
        const long next = NextNumber(c, "SELECT MAX(claim) FROM ser_claim WHERE doc = ? AND item = ?", {doc, item});
        // The claim's letter to the issue's vendor, made with the claim.
        std::optional<std::string> letter;
        // The claim and its letter stand or fall together. If StorePrintout gives no file, the
        // callback returns false and the inserted claim is rolled back.
        const bool done = InTransaction(
            c,
            [&] {
                if (!c.db.Query("INSERT INTO ser_claim(doc, item, claim, claim_date, claim_text, reply_text, reply_date, "
                                "eda, format) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                                {doc, item, next, r.claimDate, Trimmed(r.claimText), Trimmed(r.replyText), r.replyDate,
                                 r.edaDate, Trimmed(r.letterFormat)}))
                    return false;
                auto issue = c.db.QueryOne(
                    "SELECT i.description, i.expected_date, i.vendor, COALESCE(v.name, ''), COALESCE(b.title, '') FROM "
                    "ser_issue i LEFT JOIN acq_vendor v ON v.code = i.vendor LEFT JOIN bib b ON b.doc = i.doc WHERE "
                    "i.doc = ? AND i.item = ?",
                    {doc, item});
                // Returns a column of the issue query, or an empty text if no row came back. The
                // columns are 0 description, 1 expected date, 2 vendor code, 3 vendor name and 4
                // title.
                const auto text = [&](int column) { return issue ? (*issue)[column].AsText() : std::string(); };
                std::vector<std::string> lines = {"DEMO - Claim " + std::to_string(next) + " for " + text(4), "",
                                                  "Date: " + ShownDate(r.claimDate)};
                // An issue without a vendor code gets a letter without an address line.
                if (!text(2).empty())
                    lines.push_back("To: " + text(3) + " (" + text(2) + ")");
                lines.push_back("");
                lines.push_back("Issue: " + text(0));
                // An expected date of 0 means none is known, and the line is left out.
                if (const long expected = issue ? Int((*issue)[1]) : 0; expected > 0)
                    lines.push_back("Expected: " + ShownDate(expected));
                lines.push_back("");
                lines.push_back(Trimmed(r.claimText));
                // The serials client takes a plain file name only.
                letter = StorePrintout(c, "claim-letter", text(4).empty() ? std::to_string(doc) : text(4), lines, true);
                return letter.has_value();
            },
            why);
        if (!done)
            return Failed(c, "not-served", why);
        r.claimSequence = next;
        // The dereference relies on `done`: the callback returns true only when the letter has a
        // value.
        r.printout.file = *letter;
        return {};
    });
}

// --- C0345: a vendor's arrival names; C0127: a budget transaction ------------------------------

ServiceAnswer VendorArrivalNames(Context& c, const std::string& image, const std::string&) {
    return Typed<acq::C0345Record>(image, [&](acq::C0345Record& r) -> Outcome {
        auto vendor = c.db.QueryOne("SELECT name FROM acq_vendor WHERE code = ?", {Upper(Trimmed(r.vendorCode))});
        if (!vendor)
            return c.Fail("not-served", "vendor");
        r.vendorName = (*vendor)[0].AsText();
        const std::string sublibrary = Upper(Trimmed(r.subLibrary));
        // "ALL" and an empty field both mean every sub-library. Otherwise the code itself, in
        // capitals, serves as the name, so "main" comes back as "MAIN".
        r.subLibraryName = sublibrary == "ALL" || sublibrary.empty() ? "All sub-libraries" : sublibrary;
        return {};
    });
}

// Books one amount on a budget: the balance and the transaction row that explains it are written
// together, and the reply carries a number taken from the new row.
ServiceAnswer BudgetTransaction(Context& c, const std::string& image, const std::string& sub) {
    return FieldTyped<acq::C0127Record>(image, [&](acq::C0127Record& r) -> FieldOutcome {
        if (sub != "ADD")
            return Failed(c, "not-served", sub);
        const std::string code = Upper(Trimmed(r.budgetCode));
        if (!c.db.QueryOne("SELECT code FROM acq_budget WHERE code = ?", {code}))
            return Failed(c, "no-budget", code);
        // Amounts are handled as whole hundredths, so no rounding creeps into the balance: 12.50
        // is 1250.
        const long long amount = r.amount.Hundredths();
        if (amount <= 0)
            return {20, 5, c.db.ReplyText("field-required")};
        if (r.date == 0)
            return {20, 0, c.db.ReplyText("field-required")};
        // The client sends a positive amount and the direction gives the sign: D takes away,
        // anything else adds. With a balance of 50000, a D of 1250 stores -1250 in the transaction
        // and leaves 48750.
        const long long signedAmount = Trimmed(r.direction) == "D" ? -amount : amount;
        auto balance = c.db.QueryOne("SELECT balance FROM acq_budget_amount WHERE code = ?", {code});
        // A budget without a balance row starts from 0, and the statement below then creates the
        // row.
        const long long before = balance ? (*balance)[0].AsInteger() : 0;
        const std::string kind = Trimmed(r.type) == "ILC" ? "IL" : "AL";
        std::string why;
        const bool done = InTransaction(
            c,
            [&] {
                // The new balance is written as a complete value, not as an addition in SQL, so it
                // depends on the balance read above.
                return c.db.Query("INSERT OR REPLACE INTO acq_budget_amount(code, balance) VALUES (?, ?)",
                                  {code, before + signedAmount}) &&
                       c.db.Query("INSERT INTO acq_budget_transaction(budget, action_date, kind, text, hundredths) "
                                  "VALUES (?, ?, ?, ?, ?)",
                                  {code, r.date, kind, Trimmed(r.note).empty() ? std::string("Allocation") : Trimmed(r.note),
                                   signedAmount});
            },
            why);
        if (!done)
            return Failed(c, "not-served", why);
        // Ids are compared within this budget only, and the query comes after the commit so that
        // it sees the row just added.
        auto id = c.db.QueryOne("SELECT MAX(id) FROM acq_budget_transaction WHERE budget = ?", {code});
        // Keeps the last six digits of the id, so 1234567 is returned as 234567.
        r.firstNumber = id ? Int((*id)[0]) % 1000000 : 0;
        r.secondNumber = 0;
        return {};
    });
}

}  // namespace

// Ties each service code to its record length and handler. All handlers share one signature so
// that they fit the same table, which is why some take a request name they do not use. The record
// type that gives the length must be the one the handler itself works with.
std::vector<ServiceRow> SubscriptionServices() {
    return {
        {"C0303", {acq::C0303Record::kWireLength, {"*"}, &CopyList}},
        {"C0131", {acq::C0131Record::kWireLength, {"*"}, &CopyRecord}},
        {"C0132", {acq::C0132Record::kWireLength, {"*"}, &VendorDefaults}},
        {"C0135", {acq::C0135Record::kWireLength, {"*"}, &CopyPrint}},
        {"C0153", {acq::C0153Record::kWireLength, {"*"}, &CopyDescription}},
        {"C0301", {acq::C0301Record::kWireLength, {"*"}, &OpenAll}},
        {"C0341", {acq::C0341Record::kWireLength, {"*"}, &HoldingsList}},
        {"C0330", {acq::C0330Record::kWireLength, {"*"}, &NewHoldings}},
        {"C0331", {acq::C0331Record::kWireLength, {"*"}, &LinkHoldings}},
        {"C0333", {acq::C0333Record::kWireLength, {"*"}, &UnlinkHoldings}},
        {"C0305", {acq::C0305Record::kWireLength, {"*"}, &RoutLists}},
        {"C0340", {acq::C0340Record::kWireLength, {"*"}, &CopyRoutLists}},
        {"C0311", {acq::C0311Record::kWireLength, {"*"}, &RoutListRecord}},
        {"C0312", {acq::C0312Record::kWireLength, {"*"}, &RoutMembers}},
        {"C0313", {acq::C0313Record::kWireLength, {"*"}, &RoutMember}},
        {"C0320", {acq::C0320Record::kWireLength, {"*"}, &RoutPrint}},
        {"C0310", {acq::C0310Record::kWireLength, {"*"}, &ClaimList}},
        {"C0317", {acq::C0317Record::kWireLength, {"*"}, &Claim}},
        {"C0345", {acq::C0345Record::kWireLength, {"*"}, &VendorArrivalNames}},
        {"C0127", {acq::C0127Record::kWireLength, {"*"}, &BudgetTransaction}},
    };
}

}  // namespace vorla::demo::service
