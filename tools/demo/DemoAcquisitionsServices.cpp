// The demo server's answers for the acquisitions client: orders, arrivals, invoices, budgets, currencies and vendors; their tables and samples are in
// areas/acquisitions.sql.
#include "tools/demo/DemoServiceKit.h"

#include <algorithm>
#include <cstdlib>
#include <map>

#include "acquisitions/requests/IndexScanRequests.h"
#include "acquisitions/requests/OrderLookupRequests.h"
#include "acquisitions/requests/OrderRequests.h"
#include "tools/demo/DemoFormAnswers.h"
#include "murek/requests/ArrivalInvoiceLineRequests.h"
#include "murek/requests/BudgetRequests.h"
#include "murek/requests/CurrencyRequests.h"
#include "murek/requests/EncumbranceRequests.h"
#include "murek/requests/InvoiceRequests.h"
#include "requests/RecordFindServices.h"
#include "murek/requests/OrderIndexLogRequests.h"
#include "murek/requests/SerialFindRequests.h"
#include "murek/requests/SubscriptionListRequests.h"
#include "requests/BatchServices.h"
#include "requests/ItemLookupServices.h"
#include "requests/PickListServices.h"

namespace vorla::demo::service {

namespace {

namespace acq = vorla::murek;
namespace req = vorla::requests;

// --- The acquisitions client's start-up services -------------------------------------------------
// What the client asks while it starts and while it finds and opens a record from
// its bars: the order look-up by index (C0505) and by key (C0506), the serial by
// document (C0339), by index (C0335) and by order number (C0346), the invoice check
// and creation (C0510), the trees' captions (C0520, C0337), the administrative
// record of a title (C0102 "ADM"); the server's web address (C1002) is the
// cataloguing client's answer.

ServiceAnswer C0505(Context& c, const std::string& image, const std::string&) {
    return Typed<acq::C0505Record>(image, [&](acq::C0505Record& r) -> Outcome {
        // The value is trimmed and put in capitals because the query compares it with
        // upper(order_number); an order typed in small letters is found as well.
        const std::string value = Upper(Trimmed(r.value));
        // The range in the query spares LIKE from walking the whole index. For the value "AB%7"
        // the part before the wildcard is "AB", so rows from "AB" up to "AB" followed by the byte
        // 0xFF are read and LIKE then tests "AB%7%". That byte never occurs in UTF-8 text, so the
        // upper bound lies behind every number with this beginning.
        std::vector<SqlRow> rows;
        // The order numbers that begin with the value, along the index of the numbers in
        // capitals (from the value's part before any wildcard of LIKE); two tell "several".
        if (Upper(Trimmed(r.indexType)) == "ON" && !value.empty())
            c.db.Query("SELECT doc, seq FROM acq_order WHERE upper(order_number) >= ?2 AND upper(order_number) < ?3 "
                       "AND upper(order_number) LIKE ?1 ORDER BY upper(order_number) LIMIT 2",
                       {value + "%", value.substr(0, value.find_first_of("%_")),
                        value.substr(0, value.find_first_of("%_")) + '\xFF'},
                       &rows);
        // An index other than "ON" or an empty value runs no query, leaves rows empty and so
        // answers "N". One row gives "Y", two give "M".
        r.found = rows.empty() ? "N" : rows.size() > 1 ? "M" : "Y";
        // The key is given only for a single hit. With several hits both numbers stay 0, so the
        // reply never points to one order picked by chance.
        r.documentNumber = rows.size() == 1 ? static_cast<long>(rows[0][0].AsInteger()) : 0;
        r.orderSequence = rows.size() == 1 ? static_cast<long>(rows[0][1].AsInteger()) : 0;
        return {};
    });
}

// Answers for one order by its full key, or with "DOC" for the title as a whole. For the title the
// query sorts by seq, so the number, vendor, type and description come from the order with the
// lowest sequence.
ServiceAnswer C0506(Context& c, const std::string& image, const std::string& sub) {
    return Typed<acq::C0506Record>(image, [&](acq::C0506Record& r) -> Outcome {
        auto row = sub == "DOC"
                       ? c.db.QueryOne("SELECT seq, order_number, vendor, type, description FROM acq_order "
                                       "WHERE doc = ? ORDER BY seq",
                                       {r.documentNumber})
                       : c.db.QueryOne("SELECT seq, order_number, vendor, type, description FROM acq_order "
                                       "WHERE doc = ? AND seq = ?",
                                       {r.documentNumber, r.orderSequence});
        // A title asked for as a whole that has no order is a title, not a wrong order.
        if (!row && sub == "DOC")
            return c.Fail("title-without-orders", "record " + std::to_string(r.documentNumber));
        // Reached for a named order only, since the title without orders has been answered above
        // with its own message.
        if (!row)
            return c.Fail("no-order", std::to_string(r.documentNumber));
        // Sequence 0 marks the reply as standing for the whole title, although the other fields
        // describe its first order. A caller must not take them for the key of that order.
        r.orderSequence = sub == "DOC" ? 0 : static_cast<long>((*row)[0].AsInteger());
        r.orderNumber = (*row)[1].AsText();
        r.vendorCode = (*row)[2].AsText();
        r.orderType = (*row)[3].AsText();
        r.description = (*row)[4].AsText();
        // These two flags are the same for every order; the order's status is not read here.
        r.open = "Y";
        r.invoiceable = "N";
        return {};
    });
}

// The second half of the UNION gives a row with an empty text for each order of the title, so a
// title fails here only when it has neither a serial nor an order.
ServiceAnswer C0339(Context& c, const std::string& image, const std::string&) {
    return Typed<acq::C0339Record>(image, [&](acq::C0339Record& r) -> Outcome {
        // A title with orders but no serial answers with an empty text.
        auto row = c.db.QueryOne("SELECT description FROM acq_serial WHERE doc = ? UNION ALL "
                                 "SELECT '' FROM acq_order WHERE doc = ?",
                                 {r.documentNumber, r.documentNumber});
        // No row from either half means that the title has no serial and no order.
        if (!row)
            return c.Fail("no-serial", std::to_string(r.documentNumber));
        r.description = (*row)[0].AsText();
        return {};
    });
}

// Finds a serial by its ISSN exactly as typed apart from outer blanks, or by any part of its
// description without regard to case. The key text is bound twice because the two tests need
// different forms of it.
ServiceAnswer C0335(Context& c, const std::string& image, const std::string&) {
    return Typed<acq::C0335Record>(image, [&](acq::C0335Record& r) -> Outcome {
        std::vector<SqlRow> rows;
        c.db.Query("SELECT doc FROM acq_serial WHERE issn = ? OR upper(description) LIKE ?",
                   {Trimmed(r.keyText), "%" + Upper(Trimmed(r.keyText)) + "%"}, &rows);
        if (rows.empty())
            return c.Fail("no-serial", Trimmed(r.keyText));
        // With several hits the reply still names one title, the first row, and severalFlag tells
        // the client that there are more.
        r.documentNumber = static_cast<long>(rows[0][0].AsInteger());
        r.sequence = 0;
        r.severalFlag = rows.size() > 1 ? "Y" : "N";
        return {};
    });
}

// Tells whether an order number exists, which title it belongs to and whether that title is also a
// serial. The number must match as a whole, apart from case and outer blanks; C0505 is the one
// that takes a beginning.
ServiceAnswer C0346(Context& c, const std::string& image, const std::string&) {
    return Typed<acq::C0346Record>(image, [&](acq::C0346Record& r) -> Outcome {
        auto order = c.db.QueryOne("SELECT doc FROM acq_order WHERE upper(order_number) = ?",
                                   {Upper(Trimmed(r.orderNumber))});
        r.orderFlag = order ? "Y" : "N";
        // Set before the serial check below, which uses the document number from the record as its
        // key.
        r.documentNumber = order ? static_cast<long>((*order)[0].AsInteger()) : 0;
        r.matchCount = 0;
        // The count is 1 when the order's title has a serial row and 0 otherwise, so an order of a
        // title that is no serial gives orderFlag "Y" with matchCount 0.
        if (order && c.db.QueryOne("SELECT doc FROM acq_serial WHERE doc = ?", {r.documentNumber}))
            r.matchCount = 1;
        return {};
    });
}

// Checks the vendor first, then the invoice, and stores a new invoice when the client asks for it
// with create "Y". An unknown vendor ends the request before anything is written.
ServiceAnswer C0510(Context& c, const std::string& image, const std::string& sub) {
    return Typed<acq::C0510Record>(image, [&](acq::C0510Record& r) -> Outcome {
        const std::string vendorCode = Upper(Trimmed(r.vendorCode));
        auto vendor = c.db.QueryOne("SELECT name, note FROM acq_vendor WHERE code = ?", {vendorCode});
        if (!vendor)
            return c.Fail("no-vendor", vendorCode);
        // Set before the early return below, because the note is what a "VENDOR-N" request gets
        // beyond the check itself.
        r.vendorNote = (*vendor)[1].AsText();
        if (sub == "VENDOR-N")
            return {};
        // The number is normalised once and the same form is used to look the invoice up, to store
        // it and in the reply. Using the typed form in one of these places would let "a-1" and
        // "A-1" become two invoices.
        const std::string number = Upper(Trimmed(r.invoiceNumber));
        const bool existed = c.db.QueryOne("SELECT status FROM acq_invoice WHERE vendor = ? AND number = ?",
                                           {vendorCode, number})
                                 .has_value();
        // An invoice that is not there and not to be created is no error: the reply then says "N"
        // in existed and nothing is stored.
        if (!existed && r.create == "Y") {
            // New invoices are kept: they are there after a restart.
            if (!c.db.Query("INSERT INTO acq_invoice(vendor, number, status, approval_department, created_by) "
                            "VALUES (?, ?, 'O', ?, ?)",
                            {vendorCode, number, Trimmed(r.approvalDepartment), Upper(r.header.staffUser)}))
                return c.Fail("not-served", c.db.LastError());
        }
        // Tells the state before this request, so an invoice created just now also answers "N".
        // The client can tell a new invoice from an old one by it.
        r.existed = existed ? "Y" : "N";
        r.invoiceNumber = number;
        r.frozen = "N";
        r.denied = "N";
        r.statusCharacter = "O";
        r.description = (*vendor)[0].AsText() + ", invoice " + number;
        return {};
    });
}

// Composes the captions of the client's trees. "INVOICE" takes the invoice branch; the other
// functions share the order branch and differ only in the sequence the request carries.
ServiceAnswer C0520(Context& c, const std::string& image, const std::string& sub) {
    return Typed<acq::C0520Record>(image, [&](acq::C0520Record& r) -> Outcome {
        if (sub == "INVOICE") {
            const std::string vendor = Upper(Trimmed(r.vendorCode));
            const std::string number = Upper(Trimmed(r.invoiceNumber));
            if (!c.db.QueryOne("SELECT status FROM acq_invoice WHERE vendor = ? AND number = ?", {vendor, number}))
                return c.Fail("not-served", "invoice " + number);
            auto lines = c.db.QueryOne("SELECT COUNT(*) FROM acq_invoice_line WHERE vendor = ? AND number = ?",
                                       {vendor, number});
            // COUNT gives a row even when nothing matches, so the fallback to 0 covers a query
            // that fails. The wording follows the number: 1 gives "(1 line)", 0 gives "(0 lines)"
            // and 3 gives "(3 lines)".
            const long long n = lines ? (*lines)[0].AsInteger() : 0;
            r.invoiceTexts = {vendor + " " + number, "(open)", n == 1 ? std::string("(1 line)")
                                                                      : "(" + std::to_string(n) + " lines)",
                              "(no payment)"};
            return {};
        }
        std::vector<SqlRow> orders;
        c.db.Query("SELECT seq, order_number, type FROM acq_order WHERE doc = ? ORDER BY seq", {r.documentNumber},
                   &orders);
        // Must come before orders.front() is used below, which needs at least one row.
        if (orders.empty())
            return c.Fail("no-order", std::to_string(r.documentNumber));
        auto title = c.db.QueryOne("SELECT title FROM bib WHERE doc = ?", {r.documentNumber});
        // The current order (the first of the title when none is named) and what it has.
        const SqlRow* order = &orders.front();
        // Sequence 0 or one the title does not have leaves the pointer on the first order. The
        // pointer leads into the vector, so orders must not be changed while it is in use.
        for (const SqlRow& o : orders)
            if (o[0].AsInteger() == r.orderSequence)
                order = &o;
        const long doc = r.documentNumber, seq = static_cast<long>((*order)[0].AsInteger());
        // Runs a counting statement and puts the result in brackets, the form in which the tree
        // shows numbers. A query that gives no row shows as "(0)".
        auto counted = [&](const char* sql, const std::vector<SqlValue>& args) {
            auto row = c.db.QueryOne(sql, args);
            return "(" + std::to_string(row ? (*row)[0].AsInteger() : 0) + ")";
        };
        // The texts go by position, so the empty one before the last has to stay to keep the item
        // count in its place. Encumbrances are counted with an empty vendor, since rows that name
        // a vendor belong to invoice lines. An order of type "S" shows the word instead of a count
        // of items.
        r.orderTexts = {"(" + std::to_string(orders.size()) + ")",
                        title ? (*title)[0].AsText() : std::string(),
                        (*order)[1].AsText(),
                        counted("SELECT COUNT(*) FROM acq_encumbrance WHERE doc = ? AND seq = ? AND vendor = ''",
                                {doc, seq}),
                        counted("SELECT COUNT(*) FROM acq_invoice_line WHERE doc = ? AND seq = ?", {doc, seq}),
                        counted("SELECT COUNT(*) FROM acq_arrival WHERE doc = ? AND seq = ?", {doc, seq}),
                        counted("SELECT COUNT(*) FROM acq_claim WHERE doc = ? AND seq = ?", {doc, seq}),
                        "",
                        (*order)[2].AsText() == "S"
                            ? std::string("(subscription)")
                            : counted("SELECT COUNT(*) FROM item_form WHERE doc = ? AND order_number = ?",
                                      {doc, (*order)[1].AsText()})};
        return {};
    });
}

// Fills the captions of the serial tree. All texts are emptied first, so whatever the request
// carried in them does not come back as a caption.
ServiceAnswer C0337(Context& c, const std::string& image, const std::string&) {
    return Typed<acq::C0337Record>(image, [&](acq::C0337Record& r) -> Outcome {
        auto serial = c.db.QueryOne("SELECT issn FROM acq_serial WHERE doc = ?", {r.documentNumber});
        r.nodeTexts.fill("");
        if (!serial) {
            // A title of the catalogue that is no serial (a monograph's order is current):
            // its serial tree has nothing beside its nodes.
            if (!c.db.QueryOne("SELECT 1 FROM bib WHERE doc = ?", {r.documentNumber}))
                return c.Fail("no-serial", std::to_string(r.documentNumber));
            // Index 5 is the subscriptions node, the same one that gets the number of copies
            // further down. A title without a serial shows it as "(0)" and leaves the others
            // empty.
            r.nodeTexts[5] = "(0)";
            return {};
        }
        // Only a serial gets this caption; the branch above has returned for titles without one.
        r.nodeTexts[0] = "ISSN " + (*serial)[0].AsText();
        // The subscriptions node counts the title's copies.
        auto copies = c.db.QueryOne("SELECT COUNT(*) FROM ser_copy WHERE doc = ?", {r.documentNumber});
        r.nodeTexts[5] = "(" + std::to_string(copies ? (*copies)[0].AsInteger() : 0) + ")";
        return {};
    });
}

// The administrative record of a title: the title's own number where it has an order or items.
ServiceAnswer C0102(Context& c, const std::string& image, const std::string&) {
    // The reply names the title's own number as its administrative record, so no separate number
    // is looked up. A title with no order, no serial and no item is refused.
    return Typed<req::C0102Record>(image, [&](req::C0102Record& r) -> Outcome {
        // A title with items has its administrative record too (the Items tab of the catalogue).
        if (!c.db.QueryOne("SELECT doc FROM acq_order WHERE doc = ? UNION SELECT doc FROM acq_serial WHERE doc = ? "
                           "UNION SELECT doc FROM item WHERE doc = ?",
                           {r.documentNumber, r.documentNumber, r.documentNumber}))
            return c.Fail("no-adm-record", std::to_string(r.documentNumber));
        r.confirmationNeeded = "N";
        // Has to agree with the two entries appended below, a heading and the one record; position
        // 1 preselects.
        r.entryCount = 2;
        r.position = 1;
        r.entries.clear();
        AppendEntry(r.entries, 50000, "ADM record");
        AppendEntry(r.entries, 50000, "000 " + Digits(r.documentNumber, 9));
        return {};
    });
}


// --- The order road ------------------------------------------------------------------------------
// The orders of a title (C0502), one order's record (C0503: GET, CORRECT, REPLACE) and
// display (C0504), new and duplicated orders (C0501), deleting one (C0516 "SINGLE"),
// a vendor's order defaults (C0507), the order printouts (C0508), and the vendor and
// budget pick lists (C0113, C0116). A stored order keeps its record body in
// acq_order_record beside its acq_order row; every change is one transaction.

// The reply's field error: status 20 with the position of the faulty field.
struct OrderOutcome {
    // 0 is success and 20 a field error; any other value, such as the one OrderFail takes over
    // from c.Fail, is answered as a failure by OrderTyped.
    long status = 0;
    // Counts only together with status 20. It stays 0 when the refusal concerns no single field.
    long position = 0;
    std::string text;
};

// Unpacks the request into a record, lets serve work on it in place and packs it again as the
// reply. It does so on a refusal too, so fields that serve has already completed go back together
// with the error. Unlike an Outcome, an OrderOutcome can name the faulty field.
template <class R, class F>
ServiceAnswer OrderTyped(const std::string& image, F&& serve) {
    auto record = requests::MakeRecord<R>();
    record->SetImage(image);
    record->Unpack();
    const OrderOutcome outcome = serve(*record);
    // The header is written after serve has run and before Pack: earlier, serve could still
    // overwrite it by loading a stored image; later, it would be missing from the reply.
    record->header.returnStatus = outcome.status;
    record->header.errorNumber = outcome.position;
    record->header.flag.clear();
    record->header.errorText = outcome.text;
    record->Pack();
    ServiceAnswer answer;
    answer.record = record->Image();
    // Three answers are told apart here: success, a field the user can correct, and everything
    // else.
    answer.statusText = outcome.status == 0 ? "OK" : outcome.status == 20 ? "FIELD" : "FAILED";
    return answer;
}

// Lets handlers on OrderTyped use the same message keys as those on Typed. The position is 0, as
// these failures concern the request as a whole.
OrderOutcome OrderFail(Context& c, const std::string& key, const std::string& detail = {}) {
    const Outcome o = c.Fail(key, detail);
    return {o.status, 0, o.errorText};
}

// Record bodies are stored without the header, which belongs to a single request. This offset is
// where the body begins; the budget records and the stored invoice lines are cut at the same
// place.
constexpr std::size_t kOrderBodyAt = static_cast<std::size_t>(requests::kHeaderLength);
// The currency the budgets are kept in.
constexpr const char* kLocalCurrency = "EUR";

// Pack comes first so that the image holds the fields as they are now. The record is therefore
// taken by plain reference although its fields are only read.
std::string OrderBody(acq::C0503Record& r) {
    r.Pack();
    return r.Image().substr(kOrderBodyAt);
}

// Puts a stored body behind the record's own header and unpacks the result. All body fields are
// overwritten, the document number and sequence included, so the callers set the key again
// afterwards.
void TakeOrderBody(acq::C0503Record& r, const std::string& body) {
    r.Pack();
    std::string image = r.Image();
    // The image has a fixed length, and a body of another length would shift its fields. Such a
    // body is not taken: the record stays as it was, and the caller gets no sign of it.
    if (body.size() != image.size() - kOrderBodyAt)
        return;
    image.replace(kOrderBodyAt, body.size(), body);
    r.SetImage(image);
    r.Unpack();
}

// An empty result stands for an unknown code, and CheckOrder relies on that to refuse a vendor.
// The code may come in any case and with outer blanks.
std::string VendorName(Context& c, const std::string& code) {
    auto row = c.db.QueryOne("SELECT name FROM acq_vendor WHERE code = ?", {Upper(Trimmed(code))});
    return row ? (*row)[0].AsText() : std::string();
}

// The units ordered as the arrivals know them (acq_order_units); 0 when not recorded.
long OrderedUnits(Context& c, long doc, long seq) {
    auto row = c.db.QueryOne("SELECT ordered FROM acq_order_units WHERE doc = ? AND seq = ?", {doc, seq});
    return row ? static_cast<long>((*row)[0].AsInteger()) : 0;
}

// An order's line in the overview, as the seeded orders have it: the title's author (the
// surname) and title, then the order number and what is ordered (the copies of a
// monograph, a subscription's yearly run). Every saved order gets its line from here.
std::string OrderDescription(Context& c, long doc, const std::string& number, const std::string& type, long units) {
    // For example, with the author "Doe, Jane", the title "Gardens", the number "M-7", type "M"
    // and 2 units the result is "Doe, Gardens (M-7, 2 copies)". An author without a comma is taken
    // whole, because substr then gets npos as its length.
    auto bib = c.db.QueryOne("SELECT author, title FROM bib WHERE doc = ?", {doc});
    std::string head;
    if (bib) {
        const std::string author = (*bib)[0].AsText();
        const std::string surname = Trimmed(author.substr(0, author.find(',')));
        head = surname.empty() ? (*bib)[1].AsText() : surname + ", " + (*bib)[1].AsText();
    }
    // The units do not matter for a subscription, which reads "yearly" whatever its number of
    // items. Only exactly 1 gets the singular; 0 reads "0 copies".
    const std::string what = type == "S"   ? std::string("yearly")
                             : units == 1 ? std::string("1 copy")
                                          : std::to_string(units) + " copies";
    const std::string tail = "(" + Trimmed(number) + ", " + what + ")";
    // A title missing from the catalogue, or one with neither author nor title text, leaves just
    // the part in brackets without a leading blank.
    return head.empty() ? tail : head + " " + tail;
}

// The record of a stored order: its body when it was saved, else composed from its row.
bool LoadOrderRecord(Context& c, acq::C0503Record& r, long doc, long seq) {
    auto row = c.db.QueryOne("SELECT order_number, type, vendor, status FROM acq_order WHERE doc = ? AND seq = ?",
                             {doc, seq});
    // Returns before the record is touched; callers answer "no-order" or, for the display, an
    // empty text.
    if (!row)
        return false;
    auto body = c.db.QueryOne("SELECT body FROM acq_order_record WHERE doc = ? AND seq = ?", {doc, seq});
    // A body that was saved wins over the order's row for all fields but those set at the end. The
    // row serves only orders that were never saved through C0503.
    if (body) {
        TakeOrderBody(r, (*body)[0].AsText());
    } else {
        r.orderNumber = (*row)[0].AsText();
        r.orderType = (*row)[1].AsText();
        r.vendorCode = (*row)[2].AsText();
        r.orderStatus = (*row)[3].AsText();
        r.vendorName = VendorName(c, r.vendorCode);
        // The row as read here holds no dates, so the three dates of a composed record are the day
        // of the request and move with it until the order is saved.
        r.openDate = c.today;
        r.orderDate = c.today;
        r.statusDate = c.today;
        r.subLibrary = "DEMOA";
        r.method = "P";
        // OrderedUnits gives 0 when nothing is recorded; the record then says 1, so that prices
        // and the description have a unit to count with.
        r.numberOfItems = std::max(OrderedUnits(c, doc, seq), 1L);
        r.arrivalStatus = "-";
        r.invoiceStatus = "-";
        r.rush = "N";
        r.autoClaim = "N";
        r.estimateCurrency = kLocalCurrency;
        r.termsSign = "";
        // An order made without a record (a multi-order's) is priced by what it encumbers.
        auto spread = c.db.QueryOne("SELECT SUM(hundredths) FROM acq_encumbrance WHERE doc = ? AND seq = ? AND "
                                    "vendor = ''",
                                    {doc, seq});
        // SUM over no rows is NULL, so this asks whether the order encumbers anything at all.
        // Parts of 600 and 400 hundredths give 10.00 as the listed, the estimated and the local
        // price; the three agree because the currency set above is the local one and no terms
        // apply.
        if (spread && (*spread)[0].kind != SqlValue::Kind::Null) {
            r.listedPrice = vorla::Money::FromHundredths((*spread)[0].AsInteger());
            r.estimatedPrice = r.listedPrice;
            r.localPrice = r.listedPrice;
        }
    }
    // Set after both branches because a stored body brings its own document number and sequence.
    // The two flags are likewise put back to "N" on every load, whatever the body held.
    r.documentNumber = doc;
    r.orderSequence = seq;
    r.orderUnitsFlag = "N";
    r.vendorDefaultsFlag = "N";
    return true;
}

// --- An order's money ------------------------------------------------------------------------------
// The server completes an order's prices as it checks and stores it: the total of the
// units at their unit price when no total is typed ("Price from the units" empties it),
// the listed price from the total when none is typed, the estimated price by the terms
// and the local price by the currency's ratio valid at the open date. What the order
// encumbers is that local price, kept beside the order in the same transaction.

// numerator / denominator, halves away from zero (denominator above 0).
long long RoundedQuotient(__int128 numerator, __int128 denominator) {
    // The sign is taken off first because integer division in C++ cuts towards zero; adding half
    // the divisor to a negative number would round it wrongly.
    const bool negative = numerator < 0;
    const __int128 magnitude = negative ? -numerator : numerator;
    // Doubling both sides keeps the half exact for odd denominators too. 25 / 10 becomes (50 + 10)
    // / 20 = 3, 24 / 10 becomes (48 + 10) / 20 = 2, and -25 / 10 ends as -3. The 128-bit type
    // holds products of two 64-bit amounts on the way.
    const __int128 quotient = (magnitude * 2 + denominator) / (denominator * 2);
    return static_cast<long long>(negative ? -quotient : quotient);
}

// A typed amount: digits with a point or a comma; empty when nothing is typed.
std::optional<std::optional<vorla::Money>> TypedAmount(const std::string& text) {
    // The two optionals say different things: the outer one is empty when the text is no valid
    // amount, the inner one when nothing was typed. A caller has to test the outer one first, as
    // PriceOrder does.
    std::string t = Trimmed(text);
    if (t.empty())
        return std::optional<vorla::Money>{};
    // "12,50" and "12.50" thus mean the same amount, since Parse is given the point as its only
    // decimal sign.
    std::replace(t.begin(), t.end(), ',', '.');
    const auto money = vorla::Money::Parse(t, '.');
    // A negative amount is refused like an unreadable one, so a price that passes here is zero or
    // more.
    if (!money || money->IsNegative())
        return std::nullopt;
    return money;
}

// The local amount of `hundredths` in `currency` at `date`: the ratio is millionths of
// the local currency per the currency's units. Empty when the currency or its ratio is
// unknown; the local currency (and none) is the amount itself, at any date.
std::optional<long long> LocalAmount(Context& c, long long hundredths, const std::string& currency, long date) {
    // Comes before any look-up, so orders in the local currency need no row in the currency
    // tables.
    if (currency.empty() || currency == kLocalCurrency)
        return hundredths;
    auto units = c.db.QueryOne("SELECT units FROM acq_currency WHERE code = ?", {currency});
    if (!units)
        return std::nullopt;
    // The newest ratio that had begun by the date counts. With ratios from 20300101 and 20300601,
    // an order opened on 20300315 takes the first one.
    auto ratio = c.db.QueryOne("SELECT millionths FROM acq_currency_ratio WHERE code = ? AND valid_from <= ? "
                               "ORDER BY valid_from DESC LIMIT 1",
                               {currency, date});
    if (!ratio)
        return std::nullopt;
    // Keeps the divisor at 1 or more, which RoundedQuotient requires, even if a currency is stored
    // with 0 units.
    const long long per = std::max<long long>((*units)[0].AsInteger(), 1);
    // For 1000 hundredths in a currency quoted per 100 units at 6 200 000 millionths this is 1000
    // x 6 200 000 / (1 000 000 x 100) = 62 hundredths. Everything is multiplied before the one
    // division, so rounding happens once.
    return RoundedQuotient(static_cast<__int128>(hundredths) * (*ratio)[0].AsInteger(),
                           static_cast<__int128>(1'000'000) * per);
}

// Works through the prices in the order in which they depend on each other: unit, total, listed,
// estimated, local. A refusal has status 20 and the position of the field to correct. The record
// is completed in place, so CORRECT shows the user the same figures that REPLACE stores.
OrderOutcome PriceOrder(Context& c, acq::C0503Record& r) {
    const auto unit = TypedAmount(r.unitPrice);
    if (!unit)
        return {20, 18, c.db.ReplyText("order-price") + ": " + Trimmed(r.unitPrice)};
    // Both typed amounts are read before either field is rewritten, so an unreadable one goes back
    // to the user as typed.
    auto total = TypedAmount(r.totalPrice);
    if (!total)
        return {20, 19, c.db.ReplyText("order-price") + ": " + Trimmed(r.totalPrice)};
    // A typed total always wins and is not compared with the units. Otherwise 3 units at 12.50
    // give 1250 x 3 = 3750 hundredths, a total of 37.50. Without a unit price or with no units the
    // total stays empty.
    if (!*total && *unit && r.numberOfItems > 0) {
        // Multiplied in 128 bits and compared with the limit before it is narrowed. The refusal
        // names the unit price, since the total was not typed and cannot be corrected.
        const __int128 sum = static_cast<__int128>((*unit)->Hundredths()) * r.numberOfItems;
        if (sum > vorla::Money::kMaxHundredths)
            return {20, 18, c.db.ReplyText("order-price") + ": " + Trimmed(r.unitPrice)};
        *total = vorla::Money::FromHundredths(static_cast<std::int64_t>(sum));
    }
    // Writes the amounts back in one form, whatever decimal sign was typed. A field left empty
    // stays empty and does not become a zero.
    if (*unit)
        r.unitPrice = (*unit)->Format();
    if (*total)
        r.totalPrice = (*total)->Format();
    // A listed price other than zero is kept, also when the total has changed since; only an empty
    // one is taken from the total.
    if (r.listedPrice.IsZero() && *total)
        r.listedPrice = **total;
    const long long listed = r.listedPrice.Hundredths();
    const std::string sign = Trimmed(r.termsSign);
    long long estimated = listed;
    // Any other sign, or none, means no terms, and the estimated price equals the listed one.
    if (sign == "-" || sign == "+") {
        // The percent in hundredths: listed x percent / 10 000.
        const long long share = RoundedQuotient(static_cast<__int128>(listed) * r.termsPercent.Hundredths(), 10'000);
        // With a listed price of 100.00 and 15.00 percent the share is 10000 x 1500 / 10000 = 1500
        // hundredths, so "-" gives 85.00 and "+" gives 115.00.
        estimated = sign == "-" ? listed - share : listed + share;
    }
    // A discount above 100 percent would end below zero, and a surcharge can pass the largest
    // amount; both are refused at the field of the terms.
    if (estimated < 0 || estimated > vorla::Money::kMaxHundredths)
        return {20, 25, c.db.ReplyText("order-terms")};
    r.estimatedPrice = vorla::Money::FromHundredths(estimated);
    const std::string currency = Upper(Trimmed(r.estimateCurrency));
    // The open date fixes the ratio, so saving the order again later gives the same local price
    // even when newer ratios have been added. Without an open date the present day's ratio is
    // taken.
    const auto local = LocalAmount(c, estimated, currency, r.openDate != 0 ? r.openDate : c.today);
    if (!local)
        return {20, 22, c.db.ReplyText("no-currency-ratio") + ": " + currency};
    // Written back only now that the ratio is known; a refusal above leaves the currency as the
    // user typed it.
    r.estimateCurrency = currency;
    r.localPrice = vorla::Money::FromHundredths(*local);
    return {};
}

// The budgets named for a new order: codes apart by blanks, commas or semicolons.
std::vector<std::string> BudgetCodesOf(const std::string& text) {
    // "main, sci;MAIN" gives MAIN and SCI: codes are compared in capitals, a repeated one is
    // dropped and the order of naming is kept. The order matters, since the last budget takes the
    // rounding rest in EncumberOrder.
    std::vector<std::string> codes;
    std::string code;
    for (char ch : text + " ") {
        if (ch == ' ' || ch == ',' || ch == ';') {
            // Nothing is collected between two separators in a row, hence the test for an empty
            // code. The blank added to the text in the loop makes the last code end like the
            // others.
            if (!code.empty() && std::find(codes.begin(), codes.end(), Upper(code)) == codes.end())
                codes.push_back(Upper(code));
            code.clear();
        } else {
            code += ch;
        }
    }
    return codes;
}

// The order's encumbrances follow the stored order (inside its transaction): a cancelled
// order encumbers nothing; an order without any is spread over the budgets it names, in
// equal parts (the last takes what rounding leaves); one spread over a single budget
// follows its local price. Spreads over several budgets are the budget page's to change.
OrderOutcome EncumberOrder(Context& c, const acq::C0503Record& r, bool& done) {
    // Results come back in two ways: the outcome carries a field error, and done turns false when
    // a statement fails. The caller has opened the transaction and must roll it back in either
    // case. The local price must have been computed before, by PriceOrder.
    const long doc = r.documentNumber, seq = r.orderSequence;
    // Several paths below write nothing and count as success, so done starts as true.
    done = true;
    // Only rows with an empty vendor go. What invoice lines have already spent on the budgets
    // stays, even for a cancelled order.
    if (Upper(Trimmed(r.orderStatus)) == "CAN") {
        done = c.db.Query("DELETE FROM acq_encumbrance WHERE doc = ? AND seq = ? AND vendor = ''", {doc, seq});
        return {};
    }
    std::vector<SqlRow> lines;
    c.db.Query("SELECT entry_key FROM acq_encumbrance WHERE doc = ? AND seq = ? AND vendor = ''", {doc, seq}, &lines);
    const long long local = r.localPrice.Hundredths();
    // An order with a single encumbrance is not spread again, even if it now names other budgets:
    // the sum follows the local price and the budget remains. A local price of 0 leaves the
    // earlier sum standing.
    if (lines.size() == 1) {
        if (local > 0)
            done = c.db.Query("UPDATE acq_encumbrance SET hundredths = ? WHERE entry_key = ?",
                              {local, lines[0][0].AsText()});
        return {};
    }
    const std::vector<std::string> budgets = BudgetCodesOf(r.budgetCode);
    // Several encumbrances are left as they are, and an order that names no budget has nothing to
    // be spread over.
    if (!lines.empty() || budgets.empty())
        return {};
    // All the names are checked before the first insert, and also when the price is 0, so a
    // mistyped budget is reported at once and not only when a price is added.
    for (const std::string& budget : budgets)
        if (!c.db.QueryOne("SELECT code FROM acq_budget WHERE code = ?", {budget}))
            return {20, 34, c.db.ReplyText("no-budget") + ": " + budget};
    if (local <= 0)
        return {};
    // Whole hundredths are shared out: 1000 over three budgets gives 333, 333 and, as 1000 - 666,
    // a last part of 334. The parts therefore add up to the local price exactly.
    const long long each = local / static_cast<long long>(budgets.size());
    long long given = 0;
    for (std::size_t i = 0; i < budgets.size() && done; ++i) {
        const long long part = i + 1 == budgets.size() ? local - given : each;
        given += part;
        // Asked anew for each part because the row just inserted has raised the highest key. The
        // keys are stored as text, so they are cast to compare them as numbers.
        auto last = c.db.QueryOne("SELECT COALESCE(MAX(CAST(entry_key AS INTEGER)), 0) + 1 FROM acq_encumbrance", {});
        done = c.db.Query("INSERT INTO acq_encumbrance(entry_key, doc, seq, vendor, invoice, line, budget, hundredths) "
                          "VALUES (?, ?, ?, '', '', 0, ?, ?)",
                          {Digits(last ? (*last)[0].AsInteger() : 1, 15), doc, seq, budgets[i], part});
    }
    return {};
}

// The server's checks of an order: a known vendor and a unique order number.
OrderOutcome CheckOrder(Context& c, acq::C0503Record& r) {
    // Used by CORRECT and REPLACE before the prices are worked out. An order may have no vendor,
    // but a vendor that is given must be known.
    const std::string vendor = Upper(Trimmed(r.vendorCode));
    if (!vendor.empty() && VendorName(c, vendor).empty())
        return {20, 10, c.db.ReplyText("no-vendor") + ": " + vendor};
    if (Trimmed(r.orderNumber).empty())
        return {20, 1, c.db.ReplyText("order-number-needed")};
    // The order's own row is left out of the search, otherwise no order could be saved again under
    // the number it has. The comparison ignores case, as the look-ups by number do.
    if (c.db.QueryOne("SELECT seq FROM acq_order WHERE upper(order_number) = ? AND NOT (doc = ? AND seq = ?)",
                      {Upper(Trimmed(r.orderNumber)), r.documentNumber, r.orderSequence}))
        return {20, 1, c.db.ReplyText("order-number-taken") + ": " + Trimmed(r.orderNumber)};
    // The record is changed only after all checks have passed. The name always comes from the
    // vendor's row, so a name sent by the client is replaced.
    r.vendorCode = vendor;
    r.vendorName = vendor.empty() ? std::string() : VendorName(c, vendor);
    return {};
}

// "GET" loads the record. "CORRECT" and "REPLACE" run the same checks and pricing, but "CORRECT"
// stops there and returns the completed record without storing it. Anything that "REPLACE" may
// refuse in these checks can therefore be seen beforehand.
ServiceAnswer OrderRecord(Context& c, const std::string& image, const std::string& sub) {
    return OrderTyped<acq::C0503Record>(image, [&](acq::C0503Record& r) -> OrderOutcome {
        const long doc = r.documentNumber, seq = r.orderSequence;
        if (sub == "GET") {
            if (!LoadOrderRecord(c, r, doc, seq))
                return OrderFail(c, "no-order", std::to_string(doc) + "/" + std::to_string(seq));
            return {};
        }
        // This road changes existing orders only; NewOrder is the one that makes the row with its
        // number.
        if (!c.db.QueryOne("SELECT seq FROM acq_order WHERE doc = ? AND seq = ?", {doc, seq}))
            return OrderFail(c, "no-order", std::to_string(doc) + "/" + std::to_string(seq));
        OrderOutcome checked = CheckOrder(c, r);
        // Pricing waits for the first check to pass, so the user gets one error at a time, the
        // vendor and the order number before the prices.
        if (checked.status == 0)
            checked = PriceOrder(c, r);
        if (checked.status != 0 || sub == "CORRECT")
            return checked;
        if (!c.db.Begin())
            return OrderFail(c, "not-served", c.db.LastError());
        bool encumbered = true;
        // Runs after PriceOrder, whose local price it spreads, and inside the transaction, so that
        // the order and its encumbrances cannot drift apart.
        const OrderOutcome spread = EncumberOrder(c, r, encumbered);
        if (spread.status != 0) {
            c.db.Rollback();
            return spread;
        }
        // The type is read from the row because a save does not change it there; the type in the
        // client's record has no effect on the description.
        auto type = c.db.QueryOne("SELECT type FROM acq_order WHERE doc = ? AND seq = ?", {doc, seq});
        // The units are stored in two steps below: INSERT OR IGNORE makes a row where none exists,
        // and the UPDATE then sets the ordered number alone. A plain REPLACE would rewrite the row
        // and lose what its other columns hold, such as the expected date that the information
        // sheet prints.
        const std::string description =
            OrderDescription(c, doc, r.orderNumber, type ? (*type)[0].AsText() : std::string(), r.numberOfItems);
        // The units the arrivals count against follow the record.
        const bool stored =
            c.db.Query("UPDATE acq_order SET order_number = ?, vendor = ?, status = ?, description = ? "
                       "WHERE doc = ? AND seq = ?",
                       {Trimmed(r.orderNumber), r.vendorCode, Trimmed(r.orderStatus), description, doc, seq}) &&
            c.db.Query("INSERT OR REPLACE INTO acq_order_record(doc, seq, body) VALUES (?, ?, ?)",
                       {doc, seq, OrderBody(r)}) &&
            c.db.Query("INSERT OR IGNORE INTO acq_order_units(doc, seq, ordered) VALUES (?, ?, ?)",
                       {doc, seq, r.numberOfItems}) &&
            c.db.Query("UPDATE acq_order_units SET ordered = ? WHERE doc = ? AND seq = ?",
                       {r.numberOfItems, doc, seq});
        // A failure in the encumbrances shows only in encumbered, so it is tested here together
        // with the order's own statements; without it a half-stored order would be committed.
        if (!stored || !encumbered || !c.db.Commit()) {
            // Read before the rollback, so that the message tells why the change failed and not
            // how the rollback went. The same order is kept in the other handlers that undo a
            // change.
            const std::string why = c.db.LastError();
            c.db.Rollback();
            return OrderFail(c, "not-served", why);
        }
        return {};
    });
}

// Builds the page from the same record that C0503 "GET" gives, so display and form show the same
// values. An order that does not exist gives an empty text, which the caller turns into an error.
std::string OrderDisplay(Context& c, long doc, long seq) {
    auto r = requests::MakeRecord<acq::C0503Record>();
    if (!LoadOrderRecord(c, *r, doc, seq))
        return {};
    auto title = c.db.QueryOne("SELECT title FROM bib WHERE doc = ?", {doc});
    // Label and value are both escaped here, so a "<" in a note or a vendor's name shows as text
    // and does not break the table.
    auto row = [](const std::string& label, const std::string& value) {
        return "<tr><th>" + EscapeHtml(label) + "</th><td>" + EscapeHtml(value) + "</td></tr>";
    };
    return "##LABEL Order##<html><body><h3>" + EscapeHtml(title ? (*title)[0].AsText() : std::string()) +
           "</h3><table>" + row("Order number", r->orderNumber) + row("Type", r->orderType) +
           row("Status", r->orderStatus) + row("Vendor", r->vendorCode + " " + r->vendorName) +
           row("Units", std::to_string(r->numberOfItems)) + row("Sub-library", r->subLibrary) +
           row("Estimated price", r->estimatedPrice.Format() + " " + r->estimateCurrency) +
           row("Library note", r->libraryNote) + "</table></body></html>";
}

ServiceAnswer OrderDisplayText(Context& c, const std::string& image, const std::string& sub) {
    return Typed<acq::C0504Record>(image, [&](acq::C0504Record& r) -> Outcome {
        if (sub != "ORDER")
            return c.Fail("not-served", sub);
        r.displayText = OrderDisplay(c, r.documentNumber, r.orderSequence);
        // A found order always yields at least the frame of the page, so an empty text can only
        // mean that there is no such order.
        if (r.displayText.empty())
            return c.Fail("no-order", std::to_string(r.documentNumber));
        return {};
    });
}

// A line of the orders of a title: its columns, then the key the client cuts.
std::string OrderOfTitleLine(const SqlRow& row, long doc) {
    // Expects the columns in the order in which OrdersOfTitle selects them: sequence, number,
    // type, status, vendor, description. The trailer is cut by position, its parts being 9, 5, 30,
    // 20, 3, 1 and 5 places wide, so a change to any width moves everything behind it.
    const long seq = static_cast<long>(row[0].AsInteger());
    const std::string trailer = Digits(doc, 9) + Digits(seq, 5) + Column(row[1].AsText(), 30) +
                                Column(row[3].AsText(), 20) + "NNN" + Column(row[2].AsText(), 1) + Digits(0, 5);
    return ListLine({{25, row[1].AsText()}, {10, row[2].AsText()}, {15, row[3].AsText()}, {15, row[4].AsText()},
                     {35, row[5].AsText()}},
                    trailer);
}

// Builds the lines of all the title's orders, then sends the part asked for. The total and the
// selected position therefore refer to the whole list and not to the page.
ServiceAnswer OrdersOfTitle(Context& c, const std::string& image, const std::string&) {
    return Typed<acq::C0502Record>(image, [&](acq::C0502Record& r) -> Outcome {
        std::vector<SqlRow> rows;
        c.db.Query("SELECT seq, order_number, type, status, vendor, description FROM acq_order WHERE doc = ? "
                   "ORDER BY seq",
                   {r.documentNumber}, &rows);
        std::vector<std::string> lines;
        // The first order is selected unless the request names a sequence that the title has; 0
        // says that the list is empty.
        r.selectedPosition = rows.empty() ? 0 : 1;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            lines.push_back(OrderOfTitleLine(rows[i], r.documentNumber));
            if (rows[i][0].AsInteger() == r.sequence)
                r.selectedPosition = static_cast<long>(i) + 1;
        }
        r.page.clear();
        AppendEntry(r.page, 50000,
                    ListLine({{25, "Order number"}, {10, "Type"}, {15, "Status"}, {15, "Vendor"}, {35, "Order"}}));
        long n = 0;
        // The number of lines asked for is held between 0 and 50, whatever the request says.
        const long wanted = std::min<long>(std::max<long>(r.count, 0), 50);
        // Positions count from 1: firstPosition 51 with a count of 50 and 120 orders sends the
        // lines with index 50 to 99. A position of 0 or less, or one behind the end, sends the
        // heading alone.
        for (long i = r.firstPosition - 1; r.firstPosition > 0 && i < static_cast<long>(lines.size()) && n < wanted;
             ++i) {
            if (!AppendEntry(r.page, 50000, lines[static_cast<std::size_t>(i)]))
                break;
            ++n;
        }
        // The heading is not counted here. When the page has no room for all lines, this number is
        // what tells the client how far it got.
        r.count = n;
        r.total = static_cast<long>(lines.size());
        return {};
    });
}

// The order number of a new order: the prefix, the type, the year and a running number.
std::string NewOrderNumber(Context& c, const std::string& prefix, const std::string& type) {
    // The date is held as year, month and day in one number, so dividing by 10000 leaves the year:
    // 20300115 gives 2030. With the prefix "X" and type "M" the stem is "XM-2030-".
    const std::string stem = Trimmed(prefix) + type + "-" + std::to_string(c.today / 10000) + "-";
    // Tries the numbers from 1 upwards and takes the first free one, so the number of a deleted
    // order can be given again. The comparison is in capitals, like the uniqueness check in
    // CheckOrder.
    for (int n = 1; n < 100000; ++n) {
        const std::string number = stem + Digits(n, 4);
        if (!c.db.QueryOne("SELECT seq FROM acq_order WHERE upper(order_number) = ?", {Upper(number)}))
            return number;
    }
    // An empty text says that no number was free; NewOrder then stores nothing.
    return {};
}

// Makes an order for a title of the catalogue, either blank with the type asked for or as a copy
// of one of the title's orders ("DUP"). The new sequence is returned and leads the client to C0503
// for the rest.
ServiceAnswer NewOrder(Context& c, const std::string& image, const std::string& sub) {
    return Typed<acq::C0501Record>(image, [&](acq::C0501Record& r) -> Outcome {
        const long doc = r.documentNumber;
        if (!c.db.QueryOne("SELECT doc FROM bib WHERE doc = ?", {doc}))
            return c.Fail("no-adm-record", std::to_string(doc));
        std::string type = Upper(Trimmed(r.orderType));
        std::string vendor;
        std::optional<SqlRow> body;
        // A copy keeps the type and vendor of its source, whatever type the request names. The
        // source may have no stored body; then just these two are taken over.
        if (sub == "DUP") {
            auto from = c.db.QueryOne("SELECT type, vendor FROM acq_order WHERE doc = ? AND seq = ?", {doc, r.sequence});
            if (!from)
                return c.Fail("no-order", std::to_string(doc) + "/" + std::to_string(r.sequence));
            type = (*from)[0].AsText();
            vendor = (*from)[1].AsText();
            body = c.db.QueryOne("SELECT body FROM acq_order_record WHERE doc = ? AND seq = ?", {doc, r.sequence});
        }
        // Stands after the branch for copies so that it covers the type taken from the source as
        // well.
        if (type != "M" && type != "S" && type != "O" && type != "B")
            return c.Fail("not-served", "order type " + type);
        if (!c.db.Begin())
            return c.Fail("not-served", c.db.LastError());
        auto last = c.db.QueryOne("SELECT COALESCE(MAX(seq), 0) FROM acq_order WHERE doc = ?", {doc});
        // One above the highest sequence, so gaps are not filled: with 1, 2 and 5 in use the next
        // is 6. It is read inside the transaction that also inserts the row.
        const long seq = last ? static_cast<long>((*last)[0].AsInteger()) + 1 : 1;
        const std::string number = NewOrderNumber(c, r.prefix, type);
        // The copy takes the record of the order it copies, with its own key and number.
        auto copy = requests::MakeRecord<acq::C0503Record>();
        if (body)
            TakeOrderBody(*copy, (*body)[0].AsText());
        // The description needs the number of copies, which only a stored body knows; an order
        // without one counts as a single unit.
        const long units = body ? std::max(copy->numberOfItems, 1L) : 1L;
        // The test for an empty number comes first in the chain, so no row is inserted when
        // NewOrderNumber found none free.
        bool stored = !number.empty() &&
                      c.db.Query("INSERT INTO acq_order(doc, seq, order_number, type, vendor, status, description) "
                                 "VALUES (?, ?, ?, ?, ?, 'NEW', ?)",
                                 {doc, seq, number, type, vendor, OrderDescription(c, doc, number, type, units)});
        // A blank order gets no body here; LoadOrderRecord composes its record from the row until
        // it is saved for the first time.
        if (stored && body) {
            // The body taken from the source still carries its key, number and progress. Without
            // these lines the copy would open as the other order, with arrivals and invoices it
            // never had.
            copy->documentNumber = doc;
            copy->orderSequence = seq;
            copy->orderNumber = number;
            copy->orderStatus = "NEW";
            copy->arrivalStatus = "-";
            copy->invoiceStatus = "-";
            stored = c.db.Query("INSERT INTO acq_order_record(doc, seq, body) VALUES (?, ?, ?)",
                                {doc, seq, OrderBody(*copy)});
        }
        if (!stored || !c.db.Commit()) {
            const std::string why = c.db.LastError();
            c.db.Rollback();
            return c.Fail("not-served", why);
        }
        r.sequence = seq;
        return {};
    });
}

// The new and cancelled orders (status NEW or CAN) by the filters; the result-set text
// carries the filters, so that a delete by line numbers finds the same lines again.
std::vector<SqlRow> NewAndCancelled(Context& c, const std::string& type, const std::string& group,
                                    const std::string& vendor) {
    // An empty type or vendor matches everything, which is why the parameters are numbered and
    // used twice. The fixed order by document and sequence matters: a line number chosen in the
    // list must mean the same order when DeleteSelectedOrders reads the rows again.
    std::vector<SqlRow> rows;
    c.db.Query("SELECT doc, seq, order_number, type, status, vendor FROM acq_order WHERE status IN ('NEW', 'CAN') "
               "AND (?1 = '' OR type = ?1) AND (?2 = '' OR vendor = ?2) ORDER BY doc, seq",
               {type, vendor}, &rows);
    (void)group;
    return rows;
}

// Type "M" and vendor "ABC" become "NC|M|ABC"; without filters the text is "NC||". FiltersOf takes
// it apart again, so the two must change together.
std::string ResultSetOf(const std::string& type, const std::string& vendor) { return "NC|" + type + "|" + vendor; }

// Returns false for a text that ResultSetOf cannot have made, and leaves the two filters
// untouched. In "NC|M|ABC" the bar after position 3 is at 4, which gives "M" and "ABC". Later bars
// would belong to the vendor.
bool FiltersOf(const std::string& setText, std::string& type, std::string& vendor) {
    const std::string text = Trimmed(setText);
    if (text.rfind("NC|", 0) != 0)
        return false;
    const std::size_t bar = text.find('|', 3);
    if (bar == std::string::npos)
        return false;
    type = text.substr(3, bar - 3);
    vendor = text.substr(bar + 1);
    return true;
}

ServiceAnswer NewAndCancelledOrders(Context& c, const std::string& image, const std::string&) {
    return Typed<acq::C0517Record>(image, [&](acq::C0517Record& r) -> Outcome {
        const std::string type = Upper(Trimmed(r.orderType)), vendor = Upper(Trimmed(r.vendorCode));
        // The filters are normalised before they are used and go into the result-set text in that
        // same form, so the later delete asks with equal values.
        const auto rows = NewAndCancelled(c, type, Upper(Trimmed(r.orderGroup)), vendor);
        std::vector<std::string> lines;
        // Each line ends with the document in 9 and the sequence in 5 places, the key of the
        // order.
        for (const SqlRow& row : rows)
            lines.push_back(ListLine({{30, row[2].AsText()}, {10, row[3].AsText()}, {15, row[4].AsText()},
                                      {45, row[5].AsText()}},
                                     Digits(row[0].AsInteger(), 9) + Digits(row[1].AsInteger(), 5)));
        r.page.clear();
        AppendEntry(r.page, 50000, ListLine({{30, "Order number"}, {10, "Type"}, {15, "Status"}, {45, "Vendor"}}));
        long n = 0;
        const long wanted = std::min<long>(std::max<long>(r.count, 0), 50);
        for (long i = r.firstPosition - 1; r.firstPosition > 0 && i < static_cast<long>(lines.size()) && n < wanted;
             ++i) {
            if (!AppendEntry(r.page, 50000, lines[static_cast<std::size_t>(i)]))
                break;
            ++n;
        }
        r.count = n;
        r.total = static_cast<long>(lines.size());
        r.selectedPosition = 0;
        // The client sends this text back with its chosen line numbers, which makes the reply all
        // that is needed to repeat the query.
        r.setText = ResultSetOf(type, vendor);
        return {};
    });
}

// The deletion printout: each order deleted, with its type, vendor and description.
Outcome StoreDeletionPrintout(Context& c, const std::vector<SqlRow>& orders, std::string& file) {
    // Expects the rows as OrderToDelete selects them: number, type, vendor, description. They must
    // be read before the orders are deleted.
    std::vector<std::string> lines{orders.size() == 1 ? "DEMO - Order deleted" : "DEMO - Orders deleted", ""};
    for (const SqlRow& o : orders)
        lines.push_back(o[0].AsText() + "  " + o[1].AsText() + "  " + o[2].AsText() + "  " + o[3].AsText());
    lines.push_back("");
    lines.push_back("Deleted on " + ShownDate(c.today) + ": " + std::to_string(orders.size()));
    // The printout is filed under the number of the first order, also when it lists several.
    const auto printed =
        StorePrintout(c, "order-deletion", orders.empty() ? std::string() : orders[0][0].AsText(), lines);
    if (!printed)
        return c.Fail("not-served", c.db.LastError());
    // The caller's file name is set only when the printout is stored; on an error it keeps the
    // value it had.
    file = *printed;
    return {};
}

// Reads what the printout shows of an order and at the same time tells whether the order exists.
std::optional<SqlRow> OrderToDelete(Context& c, const SqlValue& doc, const SqlValue& seq) {
    return c.db.QueryOne(
        "SELECT order_number, type, vendor, description FROM acq_order WHERE doc = ? AND seq = ?",
        {doc, seq});
}

// "SELECTED": the orders at the line numbers of the result set, in one transaction.
Outcome DeleteSelectedOrders(Context& c, acq::C0516Record& r) {
    // Works on the list that the result-set text describes, not on keys sent by the client. Either
    // all chosen orders go and the printout is stored, or nothing changes.
    std::string type, vendor;
    if (!FiltersOf(r.setText, type, vendor))
        return c.Fail("not-served", "result set");
    const auto rows = NewAndCancelled(c, type, {}, vendor);
    if (!c.db.Begin())
        return c.Fail("not-served", c.db.LastError());
    long deleted = 0;
    std::vector<SqlRow> gone;
    // Limited by both the count in the request and the size of the array, so a count that is too
    // large cannot read past the positions.
    for (long i = 0; i < r.positionCount && i < static_cast<long>(r.positions.size()); ++i) {
        const long line = r.positions[static_cast<std::size_t>(i)];
        if (line < 1 || line > static_cast<long>(rows.size()))
            continue;
        const SqlRow& row = rows[static_cast<std::size_t>(line - 1)];
        // Read before the two deletes, since the printout needs the order's text after the row is
        // gone.
        if (auto order = OrderToDelete(c, row[0], row[1]))
            gone.push_back(*order);
        if (!c.db.Query("DELETE FROM acq_order_record WHERE doc = ? AND seq = ?", {row[0], row[1]}) ||
            !c.db.Query("DELETE FROM acq_order WHERE doc = ? AND seq = ?", {row[0], row[1]})) {
            const std::string why = c.db.LastError();
            c.db.Rollback();
            return c.Fail("not-served", why);
        }
        ++deleted;
    }
    // The printout is made in the same transaction: one that cannot be stored keeps the orders.
    r.printoutFile.clear();
    // With no order taken there is no printout to make, and the empty transaction is simply
    // committed.
    const Outcome printed = gone.empty() ? Outcome{} : StoreDeletionPrintout(c, gone, r.printoutFile);
    if (printed.status != kStatusOk || !c.db.Commit()) {
        const std::string why = c.db.LastError();
        c.db.Rollback();
        // The name may already have been set by a printout that the rollback has undone, so it
        // must not go back to the client.
        r.printoutFile.clear();
        // A printout that failed brings its own message; otherwise it was the commit, and the
        // database's text is given.
        return printed.status != kStatusOk ? printed : c.Fail("not-served", why);
    }
    r.deletedCount = deleted;
    return {};
}

// "SELECTED" goes to the result-set road; "SINGLE" deletes the order named by its key. Both delete
// the stored body before the order's row and print in the same transaction.
ServiceAnswer DeleteOrder(Context& c, const std::string& image, const std::string& sub) {
    return Typed<acq::C0516Record>(image, [&](acq::C0516Record& r) -> Outcome {
        if (sub == "SELECTED")
            return DeleteSelectedOrders(c, r);
        if (sub != "SINGLE")
            return c.Fail("not-served", sub);
        const long doc = r.documentNumber, seq = r.orderSequence;
        // Serves as the check that the order exists and supplies the line for the printout, which
        // is composed after the row has been deleted.
        const auto order = OrderToDelete(c, doc, seq);
        if (!order)
            return c.Fail("no-order", std::to_string(doc) + "/" + std::to_string(seq));
        // Nothing hangs on a demo order: no invoices, arrivals, items or claims.
        r.hasInvoices = r.hasArrivals = r.hasItems = r.hasClaims = "N";
        if (!c.db.Begin())
            return c.Fail("not-served", c.db.LastError());
        const bool deleted =
            c.db.Query("DELETE FROM acq_order_record WHERE doc = ? AND seq = ?", {doc, seq}) &&
            c.db.Query("DELETE FROM acq_order WHERE doc = ? AND seq = ?", {doc, seq});
        r.printoutFile.clear();
        // Not attempted when a delete has failed. The outcome is then the default one, and the
        // failure is reported through the database's text below.
        const Outcome printed = deleted ? StoreDeletionPrintout(c, {*order}, r.printoutFile) : Outcome{};
        if (!deleted || printed.status != kStatusOk || !c.db.Commit()) {
            const std::string why = c.db.LastError();
            c.db.Rollback();
            r.printoutFile.clear();
            return printed.status != kStatusOk ? printed : c.Fail("not-served", why);
        }
        r.deletedCount = 1;
        return {};
    });
}

// The terms are joined from the left, so a vendor without a row of terms still answers with a
// name, and only an unknown vendor is refused.
ServiceAnswer VendorOrderDefaults(Context& c, const std::string& image, const std::string&) {
    return Typed<acq::C0507Record>(image, [&](acq::C0507Record& r) -> Outcome {
        const std::string vendor = Upper(Trimmed(r.vendorCode));
        auto row = c.db.QueryOne("SELECT v.name, t.delivery, t.material_delivery, t.currency, t.sign, t.percent, "
                                 "t.letter, t.send_method, t.contact FROM acq_vendor v "
                                 "LEFT JOIN acq_vendor_terms t ON t.code = v.code WHERE v.code = ?",
                                 {vendor});
        if (!row)
            return c.Fail("no-vendor", vendor);
        r.vendorName = (*row)[0].AsText();
        r.deliveryType = (*row)[2].AsText();
        r.currency = (*row)[3].AsText();
        r.termsSign = (*row)[4].AsText();
        r.termsPercent = vorla::Money::FromHundredths((*row)[5].AsInteger());
        r.vendorContact = (*row)[8].AsText();
        const std::string asked = Trimmed(r.orderDeliveryType);
        // A delivery type asked for keeps it; "!@" (or none known) gives the vendor's own.
        const std::string delivery = asked.empty() || asked == "!@" ? (*row)[1].AsText() : asked;
        // Only an empty request gets the vendor's type written into the field. "!@" stays in it as
        // sent, while the letter and the way of sending below follow the vendor's own type.
        if (asked.empty())
            r.orderDeliveryType = delivery;
        // A letter and a way of sending go with the delivery type "LE" alone; every other type
        // answers with 0 and an empty text.
        r.letterType = delivery == "LE" ? static_cast<long>((*row)[6].AsInteger()) : 0;
        r.sendMethod = delivery == "LE" ? (*row)[7].AsText() : std::string();
        return {};
    });
}

// The order printouts (C0508): the order letter to the vendor ("P-VENDOR"), the order's
// information sheet ("P-INFO") and the cancellation letter ("P-CANCEL"), each composed
// from the order, its title and its vendor.
ServiceAnswer OrderPrintout(Context& c, const std::string& image, const std::string& sub) {
    // One query gathers the order, its vendor and its units; the function then decides the
    // heading, the closing lines and the kind under which the printout is stored.
    return Typed<acq::C0508Record>(image, [&](acq::C0508Record& r) -> Outcome {
        const long doc = r.documentNumber, seq = r.orderSequence;
        // Both joins are from the left, so an order without a known vendor or without recorded
        // units can still be printed.
        auto order = c.db.QueryOne(
            "SELECT o.order_number, o.type, o.vendor, o.status, o.description, v.name, u.ordered, u.expected "
            "FROM acq_order o LEFT JOIN acq_vendor v ON v.code = o.vendor "
            "LEFT JOIN acq_order_units u ON u.doc = o.doc AND u.seq = o.seq WHERE o.doc = ? AND o.seq = ?",
            {doc, seq});
        // Emptied before the first way out, so a refused request does not return a file name it
        // came with.
        r.printoutFile.clear();
        if (!order)
            return c.Fail("no-order", std::to_string(doc));
        const SqlRow& o = *order;
        const std::string number = o[0].AsText(), vendor = o[2].AsText();
        // The vendor's code stands in where no name is known, so the line of the addressee is
        // never without both.
        const std::string vendorName = o[5].AsText().empty() ? vendor : o[5].AsText();
        const std::string heading = sub == "P-VENDOR"   ? "Order"
                                    : sub == "P-CANCEL" ? "Cancellation of order"
                                                        : "Order information";
        std::vector<std::string> lines = {kDemoLibrary + std::string(" - ") + heading + " " + number,
                                          "Date: " + ShownDate(c.today),
                                          "",
                                          "To: " + vendorName + " (" + vendor + ")",
                                          "",
                                          o[4].AsText()};
        // Units that are not recorded are NULL in the join and count as 0, and the line is then
        // left out. The expected date below is treated the same way.
        const long units = o[6].kind == SqlValue::Kind::Null ? 0 : static_cast<long>(o[6].AsInteger());
        if (units > 0)
            lines.push_back("Units ordered: " + std::to_string(units));
        if (sub == "P-INFO") {
            lines.push_back("Order type: " + o[1].AsText() + "   Status: " + o[3].AsText());
            const long expected = o[7].kind == SqlValue::Kind::Null ? 0 : static_cast<long>(o[7].AsInteger());
            if (expected > 0)
                lines.push_back("Expected: " + ShownDate(expected));
        } else if (sub == "P-CANCEL") {
            lines.push_back("");
            lines.push_back("Please cancel this order.");
        } else {
            lines.push_back("");
            lines.push_back("Please supply the above and quote the order number on your invoice.");
        }
        // The kind separates the three sorts of printout, each filed under the order's number.
        const std::string kind = sub == "P-VENDOR"   ? "order-letter"
                                 : sub == "P-CANCEL" ? "order-cancel"
                                                     : "order-info";
        const auto printed = StorePrintout(c, kind, number, lines);
        if (!printed)
            return c.Fail("not-served", c.db.LastError());
        r.printoutFile = *printed;
        return {};
    });
}

// Lists the vendors from a start text onwards, by name when the function contains "NAME" and by
// code otherwise.
ServiceAnswer VendorPickList(Context& c, const std::string& image, const std::string& sub) {
    return Typed<req::C0113Record>(image, [&](req::C0113Record& r) -> Outcome {
        const bool byName = sub.find("NAME") != std::string::npos;
        // A continued list starts from the last vendor already shown. The query uses >= and finds
        // that vendor again, so the loop begins at index 1 and passes over it.
        const bool further = sub.rfind("CONT-", 0) == 0;
        std::vector<SqlRow> rows;
        c.db.Query(byName ? "SELECT code, name FROM acq_vendor WHERE upper(name) >= ? ORDER BY upper(name)"
                          : "SELECT code, name FROM acq_vendor WHERE code >= ? ORDER BY code",
                   {Upper(Trimmed(r.startText))}, &rows);
        r.entries.clear();
        AppendEntry(r.entries, req::C0113Record::kEntriesWidth, ListLine({{30, "Code"}, {70, "Name"}}));
        // Starts at 1 because the heading counts as an entry in this reply, unlike in the paged
        // lists, where the count holds data lines only.
        long n = 1;
        // The test for empty rows keeps the start at 0 when a continued list finds nothing more.
        for (std::size_t i = further && !rows.empty() ? 1 : 0; i < rows.size(); ++i) {
            const std::string trailer = Column(rows[i][0].AsText(), 20) + Column(rows[i][1].AsText(), 150);
            if (!AppendEntry(r.entries, req::C0113Record::kEntriesWidth,
                             ListLine({{30, rows[i][0].AsText()}, {70, rows[i][1].AsText()}}, trailer)))
                break;
            ++n;
        }
        r.entryCount = n;
        r.more = "N";
        r.orderUnitFlag = "N";
        return {};
    });
}

// The order index by order number, twenty lines a portion from a start text or on
// from a kept key in either direction; the filters of order type and status apply.
ServiceAnswer OrderIndexScan(Context& c, const std::string& image, const std::string& sub) {
    // "START" opens the list at a text and "DIRECT" goes on from a kept key, forwards or, with
    // linesBefore above 0, backwards. The key is an order number in capitals, so the server keeps
    // nothing between two requests.
    return Typed<acq::C0509Record>(image, [&](acq::C0509Record& r) -> Outcome {
        if (!sub.empty())
            return c.Fail("not-served", sub);
        const std::string index = Upper(Trimmed(r.indexCode));
        // The list exists by order number only, so "START" accepts "ON" or no index. "DIRECT" is
        // not checked, as its key already comes from this list.
        if (Trimmed(r.action) == "START" && !index.empty() && index != "ON")
            return c.Fail("not-served", "index " + index);
        // The portion is read along the index of the order numbers in capitals
        // (acq_order_by_number): the rows on one side of the key, and whether any lie on
        // the other, so that no more of the index is read than the portion shows.
        const std::string type = Upper(Trimmed(r.orderType)), status = Upper(Trimmed(r.orderStatus));
        // The comparison sign becomes part of the statement's text, as SQL cannot bind an
        // operator, so side must be one of the literals written in the calls below. The key, the
        // filters and the limit are bound as values.
        auto along = [&](const char* side, const std::string& key, bool descending, long limit) {
            std::vector<SqlRow> rows;
            c.db.Query(std::string("SELECT doc, seq, order_number, type, status, vendor FROM acq_order "
                                   "WHERE (?1 = '' OR type = ?1) AND (?2 = '' OR status = ?2) AND "
                                   "upper(order_number) ") +
                           side + " ?3 ORDER BY upper(order_number)" + (descending ? " DESC" : "") + " LIMIT ?4",
                       {type, status, key, limit}, &rows);
            return rows;
        };
        // Puts the number in the same form that the query sorts and compares by; a key in another
        // case would start the next portion at the wrong place.
        auto keyOf = [](const SqlRow& row) { return Upper(row[2].AsText()); };
        const long portion = acq::C0509Request::kPortion;
        std::vector<SqlRow> rows;
        // Whether rows lie before the portion and after it.
        bool before = false, after = false;
        if (Trimmed(r.action) == "DIRECT" && r.linesBefore > 0) {
            // The portion that ends before the key.
            const std::string key = Upper(Trimmed(r.continueKey));
            // Reads downwards from the key to get the rows nearest to it, and one more than shown:
            // with a portion of 20 a 21st row proves that others lie before.
            rows = along("<", key, true, portion + 1);
            before = rows.size() > static_cast<std::size_t>(portion);
            // The extra row is the farthest from the key and stands last while the rows still run
            // downwards, so it has to go before they are reversed.
            if (before)
                rows.pop_back();
            std::reverse(rows.begin(), rows.end());
            // The key itself lies behind this portion, hence >=; one row is enough to know that
            // the list goes on.
            after = !along(">=", key, false, 1).empty();
        } else {
            // The portion from the start text, or after the key.
            const bool direct = Trimmed(r.action) == "DIRECT";
            const std::string key = Upper(Trimmed(direct ? r.continueKey : r.startText));
            // A start text includes its own number, while a kept key is the last line already
            // shown and is left out. Again one row more than the portion is read to learn whether
            // others follow.
            rows = along(direct ? ">" : ">=", key, false, portion + 1);
            after = rows.size() > static_cast<std::size_t>(portion);
            if (after)
                rows.pop_back();
            // The sign is the counterpart of the one above, so that together they cover the whole
            // index and no row is missed or counted on both sides.
            before = !along(direct ? "<=" : "<", key, true, 1).empty();
        }
        r.lines.clear();
        AppendEntry(r.lines, 50000,
                    ListLine({{30, "Order number"}, {10, "Type"}, {15, "Status"}, {20, "Vendor"}, {25, "Title"}}));
        // The heading is counted as a line in this reply.
        long n = 1;
        for (const SqlRow& row : rows) {
            auto title = c.db.QueryOne("SELECT title FROM bib WHERE doc = ?", {row[0].AsInteger()});
            const std::string trailer = Digits(row[0].AsInteger(), 9) + Digits(row[1].AsInteger(), 5) +
                                        Column(row[2].AsText(), 30);
            if (!AppendEntry(r.lines, 50000,
                             ListLine({{30, row[2].AsText()}, {10, row[3].AsText()}, {15, row[4].AsText()},
                                       {20, row[5].AsText()}, {25, title ? (*title)[0].AsText() : std::string()}},
                                      trailer)))
                break;
            ++n;
        }
        r.lineCount = n;
        // The first and last shown numbers become the keys for going back and on. An empty key
        // tells the client that nothing lies in that direction.
        r.previousKey = before && !rows.empty() ? keyOf(rows.front()) : std::string();
        r.nextKey = after && !rows.empty() ? keyOf(rows.back()) : std::string();
        return {};
    });
}

// --- Currencies ----------------------------------------------------------------------------------
// The currencies with the ratio valid at a date (C0118) and their changes (C0119); each
// change one statement.

ServiceAnswer CurrencyList(Context& c, const std::string& image, const std::string&) {
    return Typed<acq::C0118Record>(image, [&](acq::C0118Record& r) -> Outcome {
        // A date of 0 or less means the present day. The date used is written back at the end, so
        // the client learns which day the ratios are for.
        const long date = r.date > 0 ? r.date : c.today;
        std::vector<SqlRow> rows;
        // The start date and the ratio come from two subqueries with the same condition and order,
        // so both belong to the same ratio. If one of them is changed, the other must follow.
        c.db.Query("SELECT c.code, c.name, c.units, "
                   "(SELECT valid_from FROM acq_currency_ratio WHERE code = c.code AND valid_from <= ?1 "
                   " ORDER BY valid_from DESC LIMIT 1), "
                   "(SELECT millionths FROM acq_currency_ratio WHERE code = c.code AND valid_from <= ?1 "
                   " ORDER BY valid_from DESC LIMIT 1) FROM acq_currency c ORDER BY c.code",
                   {date}, &rows);
        r.entries.clear();
        AppendEntry(r.entries, acq::C0118Record::kEntriesWidth,
                    ListLine({{15, "Code"}, {45, "Name"}, {15, "Units"}, {25, "Ratio"}}));
        long n = 1;
        for (const SqlRow& row : rows) {
            // A currency without a ratio by that date still gets a line. Its date and ratio count
            // as 0 in the trailer, and the ratio's column stays blank instead of showing a zero.
            const long from = row[3].kind == SqlValue::Kind::Null ? 0 : static_cast<long>(row[3].AsInteger());
            const long long millionths = row[4].kind == SqlValue::Kind::Null ? 0 : row[4].AsInteger();
            // The parts are cut by position: code 3, start date 8, units 6, name 50 and ratio in
            // millionths 12 places.
            const std::string trailer = Column(row[0].AsText(), 3) + Digits(from, 8) + Digits(row[2].AsInteger(), 6) +
                                        Column(row[1].AsText(), 50) + Digits(millionths, 12);
            const std::string ratio = vorla::Rate::FromMillionths(millionths).Format();
            if (!AppendEntry(r.entries, acq::C0118Record::kEntriesWidth,
                             ListLine({{15, row[0].AsText()}, {45, row[1].AsText()},
                                       {15, std::to_string(row[2].AsInteger())}, {25, from ? ratio : ""}},
                                      trailer)))
                break;
            ++n;
        }
        r.entryCount = n;
        r.date = date;
        return {};
    });
}

ServiceAnswer CurrencyChange(Context& c, const std::string& image, const std::string& sub) {
    // Uses OrderTyped because a refusal here has to name the field of the form that is wrong.
    return OrderTyped<acq::C0119Record>(image, [&](acq::C0119Record& r) -> OrderOutcome {
        const std::string code = Upper(Trimmed(r.currencyCode));
        const bool known = c.db.QueryOne("SELECT code FROM acq_currency WHERE code = ?", {code}).has_value();
        // Stays false when no branch takes the function, so such a request ends as "not-served"
        // like a failed statement.
        bool done = false;
        if (sub == "ADD-C") {
            if (code.size() != 3)
                return {20, 3, c.db.ReplyText("currency-code")};
            if (known)
                return {20, 3, c.db.ReplyText("currency-exists") + ": " + code};
            if (r.units <= 0)
                return {20, 5, c.db.ReplyText("currency-units")};
            done = c.db.Query("INSERT INTO acq_currency(code, name, units) VALUES (?, ?, ?)",
                              {code, Trimmed(r.currencyText), r.units});
        } else if (!known) {
            // Every function but "ADD-C" needs the currency to exist, the three for ratios
            // included, so no ratio can be stored for an unknown code.
            return OrderFail(c, "no-currency", code);
        } else if (sub == "MODIFY-C") {
            if (r.units <= 0)
                return {20, 5, c.db.ReplyText("currency-units")};
            done = c.db.Query("UPDATE acq_currency SET name = ?, units = ? WHERE code = ?",
                              {Trimmed(r.currencyText), r.units, code});
        } else if (sub == "DELETE-C") {
            // The one change here that takes two deletes, hence the transaction. The ratios go
            // first, and the && chain stops at the first step that fails, leaving the rest to the
            // rollback.
            done = c.db.Begin() && c.db.Query("DELETE FROM acq_currency_ratio WHERE code = ?", {code}) &&
                   c.db.Query("DELETE FROM acq_currency WHERE code = ?", {code}) && c.db.Commit();
            if (!done)
                c.db.Rollback();
        } else if (sub == "ADD-R" || sub == "MODIFY-R") {
            if (r.rateDate <= 0)
                return {20, 1, c.db.ReplyText("ratio-date")};
            // A ratio of 0 would turn every amount in this currency into 0, and a negative one
            // would change its sign.
            if (r.rate.IsNegative() || r.rate.Millionths() == 0)
                return {20, 2, c.db.ReplyText("ratio-zero")};
            // Both statements share one list of values. The UPDATE names its parameters by number
            // because it needs them in another order: millionths third, code first and date
            // second. "ADD-R" uses INSERT OR REPLACE, so entering a date again is meant to renew
            // its ratio.
            done = c.db.Query(sub == "ADD-R" ? "INSERT OR REPLACE INTO acq_currency_ratio(code, valid_from, millionths) "
                                               "VALUES (?, ?, ?)"
                                             : "UPDATE acq_currency_ratio SET millionths = ?3 WHERE code = ?1 AND "
                                               "valid_from = ?2",
                              {code, r.rateDate, static_cast<long long>(r.rate.Millionths())});
        } else if (sub == "DELETE-R") {
            done = c.db.Query("DELETE FROM acq_currency_ratio WHERE code = ? AND valid_from = ?", {code, r.rateDate});
        }
        if (!done)
            return OrderFail(c, "not-served", c.db.LastError());
        return {};
    });
}

// --- The action log ------------------------------------------------------------------------------
// The log of an order, a subscription or an invoice (C0525, paged; the filter is the
// checked types separated by blanks) and one entry (C0526).

std::vector<SqlRow> LogRows(Context& c, const std::string& letter, long doc, long seq, const std::string& vendor,
                            const std::string& invoice) {
    // The letter decides what identifies the log: vendor and invoice number for "I", document and
    // sequence for every other kind.
    std::vector<SqlRow> rows;
    if (letter == "I")
        c.db.Query("SELECT entry_key, action_date, type, system_note, vendor, invoice FROM acq_log "
                   "WHERE letter = 'I' AND vendor = ? AND invoice = ? ORDER BY entry_key",
                   {vendor, invoice}, &rows);
    else
        c.db.Query("SELECT entry_key, action_date, type, system_note, vendor, invoice FROM acq_log "
                   "WHERE letter = ? AND doc = ? AND seq = ? ORDER BY entry_key",
                   {letter, doc, seq}, &rows);
    return rows;
}

ServiceAnswer LogList(Context& c, const std::string& image, const std::string&) {
    return Typed<acq::C0525Record>(image, [&](acq::C0525Record& r) -> Outcome {
        const std::string letter = Upper(Trimmed(r.logKind));
        const std::string vendor = Upper(Trimmed(r.vendorCode)), invoice = Upper(Trimmed(r.invoiceNumber));
        // All entries of the log are read, then filtered and paged in memory, because the total
        // and the selected position depend on the filtered list.
        std::vector<SqlRow> rows = LogRows(c, letter, r.documentNumber, r.sequence, vendor, invoice);
        // The blanks around the filter make the search below match whole types: "AB CD" becomes "
        // AB CD ", which holds " AB " but not " A ". An empty filter leaves two blanks, and a size
        // of 2 means no filtering.
        const std::string filter = " " + Upper(Trimmed(r.filter)) + " ";
        std::vector<std::string> lines;
        r.selectedPosition = 0;
        // Invoice entries have a key field of their own in the record, so the field to compare
        // depends on the kind of log.
        const std::string start = letter == "I" ? r.invoiceEntryKey : r.entryKey;
        for (const SqlRow& row : rows) {
            if (filter.size() > 2 && filter.find(" ZZ ") == std::string::npos &&
                filter.find(" " + row[2].AsText() + " ") == std::string::npos)
                continue;
            // Brought to 15 places, the width of the key in the trailer and in the stored keys, so
            // that it can be compared with the key from the client.
            const std::string key = Column(row[0].AsText(), 15);
            // The trailer has two places for the entry's key, one for orders and subscriptions and
            // one at the end for invoices; the place that does not apply is filled with zeros.
            const std::string trailer = Column(letter, 1) + Digits(r.documentNumber, 9) + Digits(r.sequence, 5) +
                                        (letter == "I" ? std::string(15, '0') : key) +
                                        Digits(row[1].AsInteger(), 8) + Column(row[4].AsText(), 20) +
                                        Column(row[5].AsText(), 15) + (letter == "I" ? key : std::string(15, '0'));
            lines.push_back(ListLine({{20, ShownDate(static_cast<long>(row[1].AsInteger()))},
                                      {10, row[2].AsText()},
                                      {70, row[3].AsText()}},
                                     trailer));
            // The position is the number of lines collected so far, so it counts in the filtered
            // list. An entry that the filter hides cannot be selected.
            if (key == start)
                r.selectedPosition = static_cast<long>(lines.size());
        }
        // Falls back to the first line when the entry asked for is not in the list; an empty list
        // keeps 0.
        if (r.selectedPosition == 0 && !lines.empty())
            r.selectedPosition = 1;
        r.page.clear();
        AppendEntry(r.page, 50000, ListLine({{20, "Date"}, {10, "Type"}, {70, "Text"}}));
        long n = 0;
        const long wanted = std::min<long>(std::max<long>(r.count, 0), 50);
        for (long i = r.firstPosition - 1; r.firstPosition > 0 && i < static_cast<long>(lines.size()) && n < wanted;
             ++i) {
            if (!AppendEntry(r.page, 50000, lines[static_cast<std::size_t>(i)]))
                break;
            ++n;
        }
        r.count = n;
        r.total = static_cast<long>(lines.size());
        return {};
    });
}

ServiceAnswer LogEntry(Context& c, const std::string& image, const std::string& sub) {
    return OrderTyped<acq::C0526Record>(image, [&](acq::C0526Record& r) -> OrderOutcome {
        // "RESETDATEI" does not contain "INV" and is therefore named separately; without it the
        // wrong key field would be read.
        const bool invoice = sub.find("INV") != std::string::npos || sub == "RESETDATEI";
        const std::string letter = Upper(Trimmed(r.logKind));
        const std::string key = invoice ? r.invoiceEntryKey : r.entryKey;
        if (sub == "CREATE" || sub == "CREATE-INV") {
            if (Trimmed(r.type).empty())
                return {20, 3, c.db.ReplyText("log-type")};
            // The highest key is taken over the whole table and not per log, so a key is unique
            // across orders, subscriptions and invoices. The look-ups further down rely on this,
            // as they ask by the key alone.
            auto last = c.db.QueryOne("SELECT COALESCE(MAX(CAST(entry_key AS INTEGER)), 0) FROM acq_log", {});
            // The first entry of an empty log table gets number 1. The key is 15 digits wide, so
            // sorting it as text keeps the order of entry.
            const std::string next = Digits(last ? (*last)[0].AsInteger() + 1 : 1, 15);
            if (!c.db.Query("INSERT INTO acq_log(letter, doc, seq, entry_key, action_date, type, system_note, "
                            "user_note, vendor, invoice) VALUES (?, ?, ?, ?, ?, ?, 'Entered by staff', ?, ?, ?)",
                            {letter, invoice ? 0L : r.documentNumber, invoice ? 0L : r.sequence, next, r.actionDate,
                             Upper(Trimmed(r.type)), Trimmed(r.userNote), Upper(Trimmed(r.vendorCode)),
                             Upper(Trimmed(r.invoiceNumber))}))
                return OrderFail(c, "not-served", c.db.LastError());
            (invoice ? r.invoiceEntryKey : r.entryKey) = next;
            // The new key has been written to the field that belongs to the kind of log, so the
            // client can open the entry at once.
            return {};
        }
        auto row = c.db.QueryOne("SELECT action_date, type, system_note, user_note FROM acq_log WHERE entry_key = ?",
                                 {key});
        // All functions but the two that create need an existing entry, so the updates below
        // always have a row to work on.
        if (!row)
            return OrderFail(c, "no-log-entry", key);
        if (sub == "GET" || sub == "GET-INV") {
            r.actionDate = static_cast<long>((*row)[0].AsInteger());
            r.type = (*row)[1].AsText();
            r.systemNote = (*row)[2].AsText();
            r.userNote = (*row)[3].AsText();
            return {};
        }
        // "PUT" changes the staff's note and nothing else. Any other function that arrives here
        // sets the action date to 0 and keeps the notes.
        bool done = false;
        if (sub == "PUT" || sub == "PUT-INV")
            done = c.db.Query("UPDATE acq_log SET user_note = ? WHERE entry_key = ?", {Trimmed(r.userNote), key});
        else
            done = c.db.Query("UPDATE acq_log SET action_date = 0 WHERE entry_key = ?", {key});
        if (!done)
            return OrderFail(c, "not-served", c.db.LastError());
        return {};
    });
}


// --- Budgets --------------------------------------------------------------------------------------
// The budget list by search mode (C0116) and the budget record (C0120: GET, NEW,
// REPLACE, DELETE). A budget keeps its record body in acq_budget_record beside its
// acq_budget row; every change is one transaction.

std::string BudgetBody(acq::C0120Record& r) {
    // The counterpart of OrderBody for budgets. The same offset applies because it is the length
    // of the header, which does not depend on the kind of record.
    r.Pack();
    return r.Image().substr(kOrderBodyAt);
}

// As with orders, a body of another length is not taken and leaves the record unchanged.
// BudgetRecord sets code and name from the row afterwards.
void TakeBudgetBody(acq::C0120Record& r, const std::string& body) {
    r.Pack();
    std::string image = r.Image();
    if (body.size() != image.size() - kOrderBodyAt)
        return;
    image.replace(kOrderBodyAt, body.size(), body);
    r.SetImage(image);
    r.Unpack();
}

ServiceAnswer BudgetSearch(Context& c, const std::string& image, const std::string& sub) {
    return Typed<req::C0116Record>(image, [&](req::C0116Record& r) -> Outcome {
        // The text is put in capitals once, for the codes and for the comparison with upper(name).
        const std::string text = Upper(Trimmed(r.searchText));
        std::vector<SqlRow> rows;
        const char* select = "SELECT code, sub_library, name FROM acq_budget ";
        if (sub == "SINGLE")
            c.db.Query(std::string(select) + "WHERE code = ? ORDER BY code", {text}, &rows);
        else if (sub == "KEYWORDS" || sub == "WILDCARD") {
            // The client's "*" and "?" become "%" and "_" of LIKE. "WILDCARD" keeps the pattern
            // tied to both ends, so "SCI*" finds what begins with SCI, while "KEYWORDS" adds "%"
            // on both sides: "art" becomes "%ART%" and matches anywhere. An empty pattern matches
            // all budgets.
            std::string pattern = text;
            for (char& ch : pattern)
                if (ch == '*' || ch == '?')
                    ch = ch == '*' ? '%' : '_';
            if (sub == "KEYWORDS" || pattern.empty())
                pattern = "%" + pattern + "%";
            c.db.Query(std::string(select) + "WHERE upper(code) LIKE ? OR upper(name) LIKE ? ORDER BY code",
                       {pattern, pattern}, &rows);
        } else if (sub == "LIST" && !Trimmed(r.subLibrary).empty())
            c.db.Query(std::string(select) + "WHERE code >= ? AND sub_library = ? ORDER BY code",
                       {text, Upper(Trimmed(r.subLibrary))}, &rows);
        else
            c.db.Query(std::string(select) + "WHERE code >= ? ORDER BY code", {text}, &rows);
        r.entries.clear();
        AppendEntry(r.entries, req::C0116Record::kEntriesWidth,
                    ListLine({{40, "Budget"}, {20, "Sub-library"}, {40, "Name"}}));
        // The heading is the first entry and is counted.
        long n = 1;
        for (const SqlRow& row : rows) {
            const std::string trailer = Column(row[0].AsText(), 50) + Column(row[1].AsText(), 5) + "  N";
            if (!AppendEntry(r.entries, req::C0116Record::kEntriesWidth,
                             ListLine({{40, row[0].AsText()}, {20, row[1].AsText()}, {40, row[2].AsText()}}, trailer)))
                break;
            ++n;
        }
        r.entryCount = n;
        r.more = "N";
        return {};
    });
}

ServiceAnswer BudgetRecord(Context& c, const std::string& image, const std::string& sub) {
    // The budget has a row for the lists and a body for the remaining fields. "GET" joins the two;
    // the other functions write or delete both in one transaction, so neither can be left without
    // the other by a failure.
    return OrderTyped<acq::C0120Record>(image, [&](acq::C0120Record& r) -> OrderOutcome {
        const std::string code = Upper(Trimmed(r.budgetCode));
        if (code.empty())
            return {20, 1, c.db.ReplyText("budget-code-needed")};
        // Read once for all functions: "GET", "REPLACE" and "DELETE" need the row to exist, "NEW"
        // needs it to be absent.
        auto row = c.db.QueryOne("SELECT sub_library, name FROM acq_budget WHERE code = ?", {code});
        if (sub == "GET") {
            if (!row)
                return OrderFail(c, "no-budget", code);
            auto body = c.db.QueryOne("SELECT body FROM acq_budget_record WHERE code = ?", {code});
            if (body)
                TakeBudgetBody(r, (*body)[0].AsText());
            // Code and name are taken from the row after the body has been unpacked, so the list
            // and the record cannot show different names.
            r.budgetCode = code;
            r.budgetName = (*row)[1].AsText();
            // A budget that has a row but was never saved through this service has no body; it
            // then opens with these starting values.
            if (!body) {
                r.overCredit = "D";
                r.amountsKind = "A";
                r.externalBudget = "N";
                r.annualBudget = "Y";
                r.budgetStatus = "AC";
            }
            return {};
        }
        if (sub == "NEW" && row)
            return {20, 1, c.db.ReplyText("budget-code-taken")};
        if (sub != "NEW" && !row)
            return OrderFail(c, "no-budget", code);
        if (!c.db.Begin())
            return OrderFail(c, "not-served", c.db.LastError());
        // Set before BudgetBody packs the record, so the stored body holds the code in the same
        // form as the table's key.
        r.budgetCode = code;
        bool done = false;
        // For "REPLACE" the body is written with INSERT OR REPLACE, because a budget may have no
        // body until its first save, whereas its row must already be there.
        if (sub == "DELETE")
            done = c.db.Query("DELETE FROM acq_budget_record WHERE code = ?", {code}) &&
                   c.db.Query("DELETE FROM acq_budget WHERE code = ?", {code});
        else if (sub == "NEW")
            done = c.db.Query("INSERT INTO acq_budget(code, sub_library, name) VALUES (?, '', ?)",
                              {code, Trimmed(r.budgetName)}) &&
                   c.db.Query("INSERT INTO acq_budget_record(code, body) VALUES (?, ?)", {code, BudgetBody(r)});
        else
            done = c.db.Query("UPDATE acq_budget SET name = ? WHERE code = ?", {Trimmed(r.budgetName), code}) &&
                   c.db.Query("INSERT OR REPLACE INTO acq_budget_record(code, body) VALUES (?, ?)",
                              {code, BudgetBody(r)});
        if (!done || !c.db.Commit()) {
            const std::string why = c.db.LastError();
            c.db.Rollback();
            return OrderFail(c, "not-served", why);
        }
        return {};
    });
}


// A budget's balance page (C0115) and a transfer between two budgets (C0129) moving its
// funds in one transaction. The funds (allocations and transfers) are kept in hundredths
// in acq_budget_amount; the balance is the funds less what orders still encumber and what
// invoice lines spent. An order's encumbrance on a budget is open as far as its invoice
// lines have not spent it there.
long long BudgetBalance(Context& c, const std::string& code) {
    // The column is named balance but holds the funds alone; what is encumbered and spent is taken
    // off by the callers. A budget without a row has funds of 0.
    auto row = c.db.QueryOne("SELECT balance FROM acq_budget_amount WHERE code = ?", {code});
    return row ? (*row)[0].AsInteger() : 0;
}

struct BudgetUse {
    // Both in hundredths. The encumbered part is only what is still open, so the two can be added
    // without counting an invoiced order twice.
    long long encumbered = 0, spent = 0;
};

// Sums e, the order's own rows, and s, the rows of its invoice lines, for each order on this
// budget. The open part is MAX(MIN(e, e - s), 0): with e 100 and s 30 it is 70, with s 130 it is
// 0, and with a credit of s -20 it stays 100. Grouping by order keeps one order's overspending
// from reducing what another still encumbers.
BudgetUse UseOf(Context& c, const std::string& code) {
    BudgetUse use;
    auto row = c.db.QueryOne(
        "SELECT COALESCE(SUM(MAX(MIN(e, e - s), 0)), 0), COALESCE(SUM(s), 0) FROM (SELECT "
        "SUM(CASE WHEN vendor = '' THEN hundredths ELSE 0 END) AS e, "
        "SUM(CASE WHEN vendor <> '' THEN hundredths ELSE 0 END) AS s "
        "FROM acq_encumbrance WHERE budget = ? GROUP BY doc, seq)",
        {code});
    if (row) {
        use.encumbered = (*row)[0].AsInteger();
        use.spent = (*row)[1].AsInteger();
    }
    return use;
}

ServiceAnswer BudgetBalancePage(Context& c, const std::string& image, const std::string&) {
    return Typed<req::C0115Record>(image, [&](req::C0115Record& r) -> Outcome {
        const std::string code = Upper(Trimmed(r.budgetNumber));
        auto row = c.db.QueryOne("SELECT name FROM acq_budget WHERE code = ?", {code});
        if (!row)
            return c.Fail("no-budget", code);
        // The balance shown is funds less open encumbrances less spending. With funds of 500, an
        // order of 100 and 30 of it invoiced, that is 500 - 70 - 30 = 400, the same as before the
        // invoice came.
        const long long funds = BudgetBalance(c, code);
        const BudgetUse use = UseOf(c, code);
        auto amount = [](long long hundredths) { return vorla::Money::FromHundredths(hundredths).Format(); };
        r.balancePage = "<html><body><h3>" + EscapeHtml(code) + "</h3><p>" + EscapeHtml((*row)[0].AsText()) +
                        "</p><p>Allocated: " + amount(funds) + "</p><p>Encumbered: " + amount(use.encumbered) +
                        "</p><p>Spent: " + amount(use.spent) + "</p><p>Balance: " +
                        amount(funds - use.encumbered - use.spent) + "</p></body></html>";
        return {};
    });
}

ServiceAnswer BudgetTransferAmount(Context& c, const std::string& image, const std::string&) {
    return Typed<acq::C0129Record>(image, [&](acq::C0129Record& r) -> Outcome {
        // Lowers one budget's funds, raises the other's and writes an entry for each, all or
        // nothing. The sum of both budgets' funds stays the same.
        const std::string from = Upper(Trimmed(r.fromBudget)), to = Upper(Trimmed(r.toBudget));
        const long long amount = r.amount.Hundredths();
        // The direction is given by the two codes, so an amount of 0 or below has no meaning here,
        // and neither has a transfer of a budget to itself.
        if (amount <= 0 || from == to)
            return c.Fail("not-served", "transfer");
        // Both codes are checked before the transaction begins, so an unknown target leaves the
        // source untouched.
        for (const std::string& code : {from, to})
            if (!c.db.QueryOne("SELECT code FROM acq_budget WHERE code = ?", {code}))
                return c.Fail("no-budget", code);
        if (!c.db.Begin())
            return c.Fail("not-served", c.db.LastError());
        // The new funds are worked out from the values read inside the transaction. INSERT OR
        // REPLACE also serves a budget that has had no funds so far, which starts from 0. The two
        // log entries carry the same amount with opposite signs. Whether the source has enough is
        // not tested, so its funds can go below zero.
        const bool done =
            c.db.Query("INSERT OR REPLACE INTO acq_budget_amount(code, balance) VALUES (?, ?)",
                       {from, BudgetBalance(c, from) - amount}) &&
            c.db.Query("INSERT OR REPLACE INTO acq_budget_amount(code, balance) VALUES (?, ?)",
                       {to, BudgetBalance(c, to) + amount}) &&
            c.db.Query("INSERT INTO acq_budget_transaction(budget, action_date, kind, text, hundredths) "
                       "VALUES (?, ?, 'TR', ?, ?), (?, ?, 'TR', ?, ?)",
                       {from, c.today, "Transfer to " + to, -amount, to, c.today, "Transfer from " + from, amount});
        if (!done || !c.db.Commit()) {
            const std::string why = c.db.LastError();
            c.db.Rollback();
            return c.Fail("not-served", why);
        }
        return {};
    });
}

// --- Budget lines of orders and invoice lines -----------------------------------------------------
// An order's encumbrances (C0527 ENC, C0528 ENC-*) and an invoice line's budget lines
// (C0527 INV, C0528 INV-*, built from the order's by C0533 ORDER); each change one
// transaction. The estimated sum is the order's estimated price.

struct BudgetLineKey {
    long doc = 0, seq = 0;
    std::string vendor, invoice;
    long line = 0;
};

// All five parts of the key are compared, so an order's own rows and those of its invoice lines
// never mix, although they lie in one table.
std::vector<SqlRow> BudgetLineRows(Context& c, const BudgetLineKey& k) {
    std::vector<SqlRow> rows;
    c.db.Query("SELECT entry_key, budget, hundredths FROM acq_encumbrance WHERE doc = ? AND seq = ? AND vendor = ? "
               "AND invoice = ? AND line = ? ORDER BY entry_key",
               {k.doc, k.seq, k.vendor, k.invoice, k.line}, &rows);
    return rows;
}

std::string NextBudgetLineKey(Context& c) {
    // MAX over an empty table gives a row holding NULL, which counts as 0, so the first key is 1.
    // It has to be called again for every insert, inside the transaction, because it only looks at
    // what is stored.
    auto row = c.db.QueryOne("SELECT MAX(CAST(entry_key AS INTEGER)) FROM acq_encumbrance", {});
    const long long last = row && (*row)[0].kind != SqlValue::Kind::Null ? (*row)[0].AsInteger() : 0;
    return Digits(last + 1, 15);
}

ServiceAnswer BudgetLines(Context& c, const std::string& image, const std::string& sub) {
    return Typed<acq::C0527Record>(image, [&](acq::C0527Record& r) -> Outcome {
        // The order's own encumbrances are the default; "INV" replaces the whole key with that of
        // the invoice line.
        BudgetLineKey k{r.documentNumber, r.orderSequence, {}, {}, 0};
        if (sub == "INV")
            k = {r.documentNumber, r.orderSequence, Upper(Trimmed(r.vendorCode)), Trimmed(r.invoiceNumber),
                 r.lineSequence};
        acq::C0503Record order;
        order.Clear();
        // The order is needed for the sum to be covered and not for the lines, so a missing order
        // does not fail the request. Sum and currency are then empty.
        const bool hasOrder = LoadOrderRecord(c, order, r.documentNumber, r.orderSequence);
        r.lines.clear();
        AppendEntry(r.lines, 50000, ListLine({{60, "Budget"}, {40, "Sum", 'R'}}));
        long n = 1;
        // Added up in hundredths and turned into an amount at the end; the client can compare it
        // with the estimated sum.
        long long covered = 0;
        for (const SqlRow& row : BudgetLineRows(c, k)) {
            const std::string budget = row[1].AsText();
            const long long sum = row[2].AsInteger();
            covered += sum;
            // The line's key for the client: a "Y", the budget in 50 places and the entry key in
            // 15. C0528 takes that entry key to change or delete the line.
            const std::string key = "Y" + Column(budget, 50) + Column(row[0].AsText(), 15);
            if (!AppendEntry(r.lines, 50000,
                             ListLine({{60, budget}, {40, vorla::Money::FromHundredths(sum).Format(), 'R'}}, key)))
                break;
            ++n;
        }
        r.lineCount = n;
        r.coveredSum = vorla::Money::FromHundredths(covered);
        // Budgets carry local amounts: what the lines must cover is the order's local price,
        // or the invoice line's local amount.
        r.estimatedSum = hasOrder ? order.localPrice : vorla::Money{};
        // For an invoice line the stored local amount replaces the order's price. If the line is
        // not stored yet, the order's local price remains as the sum.
        if (sub == "INV") {
            auto line = c.db.QueryOne("SELECT image FROM acq_invoice_line WHERE vendor = ? AND number = ? AND line = ?",
                                      {k.vendor, k.invoice, k.line});
            auto stored = requests::MakeRecord<acq::C0513Record>();
            stored->Pack();
            if (line) {
                // The table keeps the line's body without a header, so the header of a freshly
                // packed record is put in front before it can be unpacked.
                stored->SetImage(stored->Image().substr(0, kOrderBodyAt) + (*line)[0].AsText());
                stored->Unpack();
                r.estimatedSum = stored->localAmount;
            }
        }
        r.localSum = r.estimatedSum;
        r.currency = hasOrder ? std::string(kLocalCurrency) : std::string();
        return {};
    });
}

ServiceAnswer BudgetLineChange(Context& c, const std::string& image, const std::string& sub) {
    // Adds, changes or deletes one budget line. "ENC-" works on the order's own encumbrances and
    // "INV-" on those of an invoice line; the two differ only in the key built here.
    return OrderTyped<acq::C0528Record>(image, [&](acq::C0528Record& r) -> OrderOutcome {
        const bool invoice = sub.rfind("INV", 0) == 0;
        BudgetLineKey k{r.documentNumber, r.orderSequence, {}, {}, 0};
        if (invoice)
            k = {r.documentNumber, r.orderSequence, Upper(Trimmed(r.vendorCode)), Trimmed(r.invoiceNumber),
                 r.lineSequence};
        const std::string budget = Upper(Trimmed(r.budgetCode));
        // The last letter of the function is the operation: "ENC-A" and "INV-A" add, "R" replaces
        // and "D" deletes.
        const char op = sub.empty() ? ' ' : sub.back();
        // A deletion needs neither budget nor sum, so a line can be removed even when its budget
        // no longer exists.
        if (op != 'D') {
            // A refusal naming the budget field (position 1) or the sum (position 2).
            if (!c.db.QueryOne("SELECT code FROM acq_budget WHERE code = ?", {budget}))
                return {20, 1, c.Fail("no-budget", budget).errorText};
            if (r.sum.Hundredths() <= 0)
                return {20, 2, c.Fail("encumbrance-sum").errorText};
        }
        // The entry must belong to the order or invoice line named in the request. The statements
        // below go by the entry key alone, so without this check a key from elsewhere would change
        // another order's line. A new line has no key yet.
        if (op != 'A' && !c.db.QueryOne("SELECT entry_key FROM acq_encumbrance WHERE entry_key = ? AND doc = ? AND "
                                         "seq = ? AND vendor = ? AND invoice = ? AND line = ?",
                                         {Trimmed(r.key), k.doc, k.seq, k.vendor, k.invoice, k.line}))
            return OrderFail(c, "no-encumbrance", Trimmed(r.key));
        if (!c.db.Begin())
            return OrderFail(c, "not-served", c.db.LastError());
        bool done = false;
        if (op == 'A')
            done = c.db.Query("INSERT INTO acq_encumbrance(entry_key, doc, seq, vendor, invoice, line, budget, "
                              "hundredths) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                              {NextBudgetLineKey(c), k.doc, k.seq, k.vendor, k.invoice, k.line, budget,
                               static_cast<long long>(r.sum.Hundredths())});
        else if (op == 'R')
            done = c.db.Query("UPDATE acq_encumbrance SET budget = ?, hundredths = ? WHERE entry_key = ?",
                              {budget, static_cast<long long>(r.sum.Hundredths()), Trimmed(r.key)});
        else
            done = c.db.Query("DELETE FROM acq_encumbrance WHERE entry_key = ?", {Trimmed(r.key)});
        if (!done || !c.db.Commit()) {
            const std::string why = c.db.LastError();
            c.db.Rollback();
            return OrderFail(c, "not-served", why);
        }
        return {};
    });
}

// An invoice line's budget lines built from its order's encumbrances (C0533 ORDER): the
// line's old ones go, the order's are copied; nothing changes when the order has none.
ServiceAnswer InvoiceLineBudgets(Context& c, const std::string& image, const std::string& sub) {
    return OrderTyped<acq::C0533Record>(image, [&](acq::C0533Record& r) -> OrderOutcome {
        if (sub != "ORDER")
            return OrderFail(c, "not-served", sub);
        // The vendor is compared in capitals and the invoice number as typed without outer blanks,
        // the same form in which BudgetLines and BudgetLineChange build their keys.
        const std::string vendor = Upper(Trimmed(r.vendorCode)), invoice = Trimmed(r.invoiceNumber);
        // The order of the line: the one the stored line names, else the one whose budget
        // lines name this invoice line, else the order most recently spread over budgets.
        auto order = c.db.QueryOne("SELECT doc, seq FROM acq_invoice_line WHERE vendor = ? AND number = ? AND line = ? "
                                   "AND doc > 0",
                                   {vendor, invoice, r.lineSequence});
        // Each further search runs only if the one before found nothing. The condition doc > 0 in
        // the first passes over a stored line that names no order.
        if (!order)
            order = c.db.QueryOne("SELECT doc, seq FROM acq_encumbrance WHERE vendor = ? AND invoice = ? AND line = ? "
                                  "LIMIT 1",
                                  {vendor, invoice, r.lineSequence});
        if (!order)
            order = c.db.QueryOne("SELECT doc, seq FROM acq_encumbrance WHERE vendor = '' "
                                  "ORDER BY CAST(entry_key AS INTEGER) DESC LIMIT 1",
                                  {});
        if (!order) {
            // The count covers the heading and the one message. The table goes back with the error
            // because OrderTyped packs the record on a refusal as well.
            r.errorCount = 2;
            r.errorLines.clear();
            AppendEntry(r.errorLines, 10000, ListLine({{100, "Error"}}));
            AppendEntry(r.errorLines, 10000, ListLine({{100, c.db.ReplyText("no-order-encumbrance")}}));
            return {20, 0, c.db.ReplyText("no-order-encumbrance")};
        }
        const long doc = static_cast<long>((*order)[0].AsInteger()), seq = static_cast<long>((*order)[1].AsInteger());
        // Read before the old lines are deleted. The delete below names the vendor and the
        // invoice, so it does not touch these rows, whose vendor is empty.
        const std::vector<SqlRow> rows = BudgetLineRows(c, {doc, seq, {}, {}, 0});
        if (!c.db.Begin())
            return OrderFail(c, "not-served", c.db.LastError());
        bool done = c.db.Query("DELETE FROM acq_encumbrance WHERE vendor = ? AND invoice = ? AND line = ?",
                               {vendor, invoice, r.lineSequence});
        // Budgets and sums are copied as they stand and not fitted to the amount of the invoice
        // line. After a failure done keeps the remaining inserts from running.
        for (const SqlRow& row : rows)
            done = done && c.db.Query("INSERT INTO acq_encumbrance(entry_key, doc, seq, vendor, invoice, line, budget, "
                                      "hundredths) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                                      {NextBudgetLineKey(c), doc, seq, vendor, invoice, r.lineSequence,
                                       row[1].AsText(), row[2].AsInteger()});
        if (!done || !c.db.Commit()) {
            const std::string why = c.db.LastError();
            c.db.Rollback();
            return OrderFail(c, "not-served", why);
        }
        return {};
    });
}

// --- A budget's transactions, order units and printouts -----------------------------------------

// The transactions of a budget, paged (C0126); the filter names kinds, empty or "ZZ" all.
ServiceAnswer BudgetTransactions(Context& c, const std::string& image, const std::string&) {
    return Typed<acq::C0126Record>(image, [&](acq::C0126Record& r) -> Outcome {
        const std::string code = Upper(Trimmed(r.budgetCode));
        // Blanks on both sides let whole kinds match, as in the action log; an empty filter has
        // size 2 and lets everything through.
        const std::string filter = " " + Upper(Trimmed(r.filter)) + " ";
        std::vector<SqlRow> rows;
        c.db.Query("SELECT action_date, kind, text, hundredths, id FROM acq_budget_transaction WHERE budget = ? "
                   "ORDER BY action_date, id",
                   {code}, &rows);
        std::vector<std::string> lines;
        // The lines are filtered before they are paged, so the total and the positions count only
        // the kinds asked for.
        for (const SqlRow& row : rows) {
            const std::string kind = row[1].AsText();
            if (filter.size() > 2 && filter.find(" ZZ ") == std::string::npos &&
                filter.find(" " + kind + " ") == std::string::npos)
                continue;
            lines.push_back(ListLine({{20, ShownDate(static_cast<long>(row[0].AsInteger()))},
                                      {10, kind},
                                      {50, row[2].AsText()},
                                      {20, vorla::Money::FromHundredths(row[3].AsInteger()).Format(), 'R'}},
                                     Digits(row[4].AsInteger(), 9)));
        }
        r.page.clear();
        AppendEntry(r.page, 50000, ListLine({{20, "Date"}, {10, "Kind"}, {50, "Text"}, {20, "Amount", 'R'}}));
        long n = 0;
        const long wanted = std::min<long>(std::max<long>(r.count, 0), 50);
        for (long i = r.firstPosition - 1; r.firstPosition > 0 && i < static_cast<long>(lines.size()) && n < wanted;
             ++i) {
            if (!AppendEntry(r.page, 50000, lines[static_cast<std::size_t>(i)]))
                break;
            ++n;
        }
        r.count = n;
        r.total = static_cast<long>(lines.size());
        // Selects the last line, which is the newest entry because the rows run by date and then
        // by id. An empty list gives 0.
        r.selectedPosition = r.total;
        return {};
    });
}

// The order units that may use a budget (C0145 kind "Z76"); REPLACE stores the table
// the client sends, as one transaction.
ServiceAnswer BudgetOrderUnits(Context& c, const std::string& image, const std::string& sub) {
    // "GET" fills the fixed slots of the record from the table; the other function replaces the
    // budget's whole set by what the slots hold.
    return Typed<req::C0145Record>(image, [&](req::C0145Record& r) -> Outcome {
        if (Trimmed(r.recordKind) != "Z76")
            return c.Fail("not-served", Trimmed(r.recordKind));
        const std::string code = Upper(Trimmed(r.recordKey));
        if (!c.db.QueryOne("SELECT code FROM acq_budget WHERE code = ?", {code}))
            return c.Fail("no-budget", code);
        if (sub == "GET") {
            std::vector<SqlRow> rows;
            c.db.Query("SELECT code FROM acq_budget_order_unit WHERE budget = ? ORDER BY code", {code}, &rows);
            // All slots are emptied first, so those beyond the stored units do not return what the
            // request carried. Units beyond the number of slots are not sent.
            for (auto& slot : r.codes) slot.clear();
            for (std::size_t i = 0; i < rows.size() && i < r.codes.size(); ++i) r.codes[i] = rows[i][0].AsText();
            return {};
        }
        if (!c.db.Begin())
            return c.Fail("not-served", c.db.LastError());
        // The old set goes first, so a unit that the client has removed from the table disappears.
        // Sending nothing but blank slots leaves the budget without units.
        bool done = c.db.Query("DELETE FROM acq_budget_order_unit WHERE budget = ?", {code});
        // Blank slots are passed over, and a unit named twice is stored once through INSERT OR
        // IGNORE.
        for (const std::string& unit : r.codes)
            if (!Trimmed(unit).empty())
                done = done && c.db.Query("INSERT OR IGNORE INTO acq_budget_order_unit(budget, code) VALUES (?, ?)",
                                          {code, Upper(Trimmed(unit))});
        if (!done || !c.db.Commit()) {
            const std::string why = c.db.LastError();
            c.db.Rollback();
            return c.Fail("not-served", why);
        }
        return {};
    });
}

// The budget printouts: a budget's information (C0130, its allocation, transactions
// and balance) and its transactions under a kind filter (C0128, empty or "ZZ" all), from
// the budget tables.
std::vector<std::string> BudgetPrintLines(Context& c, const std::string& code, const std::string& filter,
                                          bool withBalance) {
    // Composes the text for both budget printouts. The callers have checked that the budget
    // exists, and the filter must already be in capitals, since it is compared here as given.
    auto budget = c.db.QueryOne("SELECT name, sub_library FROM acq_budget WHERE code = ?", {code});
    std::vector<std::string> lines = {
        std::string(kDemoLibrary) + " - Budget " + code,
        budget ? (*budget)[0].AsText() + " (" + (*budget)[1].AsText() + ")" : std::string(),
        "Date: " + ShownDate(c.today), ""};
    std::vector<SqlRow> rows;
    c.db.Query(
        "SELECT action_date, kind, text, hundredths FROM acq_budget_transaction WHERE budget = ? "
        "ORDER BY action_date, id",
        {code}, &rows);
    // Works like the filter of the transaction list, so the printout holds the same entries as the
    // page under an equal filter.
    const std::string kinds = " " + filter + " ";
    for (const SqlRow& row : rows) {
        const std::string kind = row[1].AsText();
        if (kinds.size() > 2 && kinds.find(" ZZ ") == std::string::npos &&
            kinds.find(" " + kind + " ") == std::string::npos)
            continue;
        // Set in columns of 12, 4 and 40 places, with the amount in the text's last column.
        lines.push_back(Column(ShownDate(static_cast<long>(row[0].AsInteger())), 12) + Column(kind, 4) +
                        Column(row[2].AsText(), 40) + " " +
                        vorla::Money::FromHundredths(row[3].AsInteger()).Format());
    }
    // Takes the same figures as the balance page, so paper and screen agree. The transactions
    // above are not added up for it.
    if (withBalance) {
        lines.push_back("");
        const BudgetUse use = UseOf(c, code);
        lines.push_back("Encumbered: " + vorla::Money::FromHundredths(use.encumbered).Format());
        lines.push_back("Spent: " + vorla::Money::FromHundredths(use.spent).Format());
        lines.push_back("Balance: " +
                        vorla::Money::FromHundredths(BudgetBalance(c, code) - use.encumbered - use.spent).Format());
    }
    return lines;
}

ServiceAnswer BudgetInfoPrintout(Context& c, const std::string& image, const std::string&) {
    return Typed<acq::C0130Record>(image, [&](acq::C0130Record& r) -> Outcome {
        const std::string code = Upper(Trimmed(r.budgetCode));
        // Emptied before the budget is checked, so that a refusal does not return the file name of
        // an earlier printout.
        r.printoutFile.clear();
        if (!c.db.QueryOne("SELECT 1 FROM acq_budget WHERE code = ?", {code}))
            return c.Fail("no-budget", code);
        // Prints with an empty filter, which means all kinds, and with the closing balance.
        const auto printed = StorePrintout(c, "budget", code, BudgetPrintLines(c, code, "", true));
        if (!printed)
            return c.Fail("not-served", c.db.LastError());
        r.printoutFile = *printed;
        return {};
    });
}

ServiceAnswer BudgetTransactionsPrintout(Context& c, const std::string& image, const std::string&) {
    return Typed<acq::C0128Record>(image, [&](acq::C0128Record& r) -> Outcome {
        const std::string code = Upper(Trimmed(r.budgetCode));
        r.printoutFile.clear();
        if (!c.db.QueryOne("SELECT 1 FROM acq_budget WHERE code = ?", {code}))
            return c.Fail("no-budget", code);
        // The filter is put in capitals here because BudgetPrintLines expects it so. A partial
        // list gets no balance.
        const auto printed = StorePrintout(c, "budget-transactions", code,
                                           BudgetPrintLines(c, code, Upper(Trimmed(r.filter)), false));
        if (!printed)
            return c.Fail("not-served", c.db.LastError());
        r.printoutFile = *printed;
        return {};
    });
}

// C0161: the short cataloguing form of the acquisitions client ("GET", its rows from
// acq_fast_form by form key) and a new title made of it ("WRITE"): the rows' values by
// their codes become the title's record, whose number comes back as both documents.
ServiceAnswer FastCatalogue(Context& c, const std::string& image, const std::string& sub) {
    // The client asks for the form with "GET", fills in the values and sends the same rows back
    // with "WRITE". The codes on the rows tie the two steps together.
    return Typed<req::C0161Record>(image, [&](req::C0161Record& r) -> Outcome {
        if (sub == "GET") {
            std::vector<SqlRow> rows;
            c.db.Query("SELECT code, display, short_text, marker, label, value FROM acq_fast_form "
                       "WHERE form_key = ? ORDER BY position",
                       {Upper(Trimmed(r.formKey))}, &rows);
            if (rows.empty())
                return c.Fail("no-fast-form", Trimmed(r.formKey));
            r.rowCount = 0;
            for (const SqlRow& row : rows) {
                // The record has room for a fixed number of rows; further rows of the form are
                // left out.
                if (r.rowCount >= req::C0161Record::kMaxRows)
                    break;
                auto& out = r.rows[static_cast<std::size_t>(r.rowCount++)];
                out.code = row[0].AsText();
                out.displayLetter = row[1].AsText();
                out.shortText = row[2].AsText();
                out.marker = row[3].AsText();
                out.label = row[4].AsText();
                out.value = row[5].AsText();
            }
            r.entryCount = 0;
            r.entries.clear();
            return {};
        }
        // WRITE
        std::map<std::string, std::string> values;
        // The count comes from the client and is held to the size of the array before it is used
        // as an index.
        const long count = std::clamp(r.rowCount, 0L, static_cast<long>(req::C0161Record::kMaxRows));
        for (long i = 0; i < count; ++i) {
            const auto& row = r.rows[static_cast<std::size_t>(i)];
            // A code that occurs twice keeps its last value. The codes are trimmed, so they match
            // the names used below.
            values[Trimmed(row.code)] = Trimmed(row.value);
        }
        // The title is the one value that must be there. The index operator gives an empty text
        // for a code that the form did not have, so missing rows count as empty here and in the
        // insert.
        if (values["245"].empty())
            return c.Fail("fast-title-needed");
        // Declared outside the transaction's function, because the number is needed for the reply
        // once the title is stored.
        long doc = 0;
        const Outcome o = InTransaction(c, [&]() -> Outcome {
            // The highest number is sought among items as well as titles. Otherwise a new title
            // could take a number under which items are already stored, and they would appear as
            // its own.
            auto last = c.db.QueryOne(
                "SELECT MAX(m) FROM (SELECT MAX(doc) AS m FROM item UNION ALL SELECT MAX(doc) FROM bib)", {});
            // The first title of an empty catalogue gets 1. The year in the insert is read by
            // strtol, which takes the leading digits: "2030." gives 2030, and a text that starts
            // with a letter gives 0.
            doc = (last ? static_cast<long>((*last)[0].AsInteger()) : 0) + 1;
            if (!c.db.Query("INSERT INTO bib(doc, kind, title, author, subject, year, publisher, place, language, "
                            "script, isbn) VALUES (?, 'BOOK', ?, ?, '', ?, ?, '', 'eng', 'L', ?)",
                            {doc, values["245"], values["100"], std::strtol(values["260C"].c_str(), nullptr, 10),
                             values["260B"], values["020"]}))
                return c.Fail("not-served", c.db.LastError());
            return {};
        });
        if (o.status != 0)
            return o;
        // Catalogue and administrative record share one number here, as C0102 also answers, so
        // both fields get the same value.
        r.firstDocument = doc;
        r.secondDocument = doc;
        r.entryCount = 0;
        r.entries.clear();
        return {};
    });
}

}  // namespace

// Ties each service's name to the wire length of its record, the functions it is listed with and
// its handler. A new function needs its entry here besides its branch in the handler. Handlers
// listed with several functions test sub themselves, and some treat the last one as the remaining
// case, so a name added here alone could land in a branch that deletes or overwrites.
std::vector<ServiceRow> AcquisitionsServices() {
    std::vector<ServiceRow> rows = {
        {"C0505", {acq::C0505Record::kWireLength, {""}, &C0505}},
        {"C0506", {acq::C0506Record::kWireLength, {"ORDER", "DOC"}, &C0506}},
        {"C0339", {acq::C0339Record::kWireLength, {"DOC", "ITEM"}, &C0339}},
        {"C0335", {acq::C0335Record::kWireLength, {""}, &C0335}},
        {"C0346", {acq::C0346Record::kWireLength, {""}, &C0346}},
        {"C0510", {acq::C0510Record::kWireLength, {"", "VENDOR-N"}, &C0510}},
        {"C0520", {acq::C0520Record::kWireLength, {"ORDER", "ORDER-DOC", "INVOICE"}, &C0520}},
        {"C0337", {acq::C0337Record::kWireLength, {"ALL"}, &C0337}},
        {"C0102", {req::C0102Record::kWireLength, {"ADM"}, &C0102}},
        {"C0502", {acq::C0502Record::kWireLength, {""}, &OrdersOfTitle}},
        {"C0503", {acq::C0503Record::kWireLength, {"GET", "CORRECT", "REPLACE"}, &OrderRecord}},
        {"C0504", {acq::C0504Record::kWireLength, {"ORDER"}, &OrderDisplayText}},
        {"C0501", {acq::C0501Record::kWireLength, {"NEW", "DUP"}, &NewOrder}},
        {"C0516", {acq::C0516Record::kWireLength, {"SINGLE", "SELECTED"}, &DeleteOrder}},
        {"C0517", {acq::C0517Record::kWireLength, {""}, &NewAndCancelledOrders}},
        {"C0507", {acq::C0507Record::kWireLength, {"*"}, &VendorOrderDefaults}},
        {"C0508", {acq::C0508Record::kWireLength, {"P-VENDOR", "P-INFO", "P-CANCEL"}, &OrderPrintout}},
        {"C0113", {req::C0113Record::kWireLength, {"*"}, &VendorPickList}},
        {"C0509", {acq::C0509Record::kWireLength, {""}, &OrderIndexScan}},
        {"C0118", {acq::C0118Record::kWireLength, {""}, &CurrencyList}},
        {"C0525", {acq::C0525Record::kWireLength, {""}, &LogList}},
        {"C0526", {acq::C0526Record::kWireLength, {"*"}, &LogEntry}},
        {"C0119",
         {acq::C0119Record::kWireLength, {"ADD-C", "MODIFY-C", "DELETE-C", "ADD-R", "MODIFY-R", "DELETE-R"},
          &CurrencyChange}},
        {"C0116", {req::C0116Record::kWireLength, {"*"}, &BudgetSearch}},
        {"C0115", {req::C0115Record::kWireLength, {"*"}, &BudgetBalancePage}},
        {"C0129", {acq::C0129Record::kWireLength, {"*"}, &BudgetTransferAmount}},
        {"C0120", {acq::C0120Record::kWireLength, {"GET", "NEW", "REPLACE", "DELETE"}, &BudgetRecord}},
        {"C0527", {acq::C0527Record::kWireLength, {"ENC", "INV"}, &BudgetLines}},
        {"C0528",
         {acq::C0528Record::kWireLength, {"ENC-A", "ENC-R", "ENC-D", "INV-A", "INV-R", "INV-D"}, &BudgetLineChange}},
        {"C0533", {acq::C0533Record::kWireLength, {"ORDER"}, &InvoiceLineBudgets}},
        {"C0126", {acq::C0126Record::kWireLength, {"*"}, &BudgetTransactions}},
        {"C0145", {req::C0145Record::kWireLength, {"GET", "REPLACE"}, &BudgetOrderUnits}},
        {"C0128", {acq::C0128Record::kWireLength, {"*"}, &BudgetTransactionsPrintout}},
        {"C0130", {acq::C0130Record::kWireLength, {"*"}, &BudgetInfoPrintout}},
        {"C0161", {req::C0161Record::kWireLength, {"GET", "WRITE"}, &FastCatalogue}},
    };
    return rows;
}

}  // namespace vorla::demo::service
