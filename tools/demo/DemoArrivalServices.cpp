// The demo server's answers for the arrivals of an order (C0514, C0515, C0523), the
// bulk arrival list and the bulk arrival (C0542, C0543), and the bulk order list with
// the orders made of its entries (C0530, C0531, C0532). Tables and samples are in
// areas/arrivals.sql; every change is one transaction.
#include <algorithm>
#include <optional>
#include <sstream>

#include "tools/demo/DemoFormAnswers.h"
#include "tools/demo/DemoServiceKit.h"

#include "acquisitions/requests/IndexScanRequests.h"
#include "acquisitions/requests/OrderLookupRequests.h"
#include "acquisitions/requests/OrderRequests.h"
#include "murek/requests/ArrivalInvoiceLineRequests.h"
#include "murek/requests/BulkArrivalRequests.h"

namespace vorla::demo::service {

namespace {

namespace acq = vorla::murek;

constexpr long kPriceEach = 2500;  // hundredths: every demo title costs 25.00
constexpr long kArrivalPage = 20;

long Ordered(Context& c, long doc, long seq) {
    auto row = c.db.QueryOne("SELECT ordered FROM acq_order_units WHERE doc = ? AND seq = ?", {doc, seq});
    return row ? static_cast<long>((*row)[0].AsInteger()) : 1;
}

long Reported(Context& c, long doc, long seq) {
    auto row = c.db.QueryOne("SELECT COALESCE(SUM(units), 0) FROM acq_arrival WHERE doc = ? AND seq = ?",
                             {doc, seq});
    return row ? static_cast<long>((*row)[0].AsInteger()) : 0;
}

long Expected(Context& c, long doc, long seq) {
    auto row = c.db.QueryOne("SELECT expected FROM acq_order_units WHERE doc = ? AND seq = ?", {doc, seq});
    return row ? static_cast<long>((*row)[0].AsInteger()) : 0;
}

bool OrderExists(Context& c, long doc, long seq) {
    return c.db.QueryOne("SELECT 1 FROM acq_order WHERE doc = ? AND seq = ?", {doc, seq}).has_value();
}

Outcome AddArrival(Context& c, long doc, long seq, long units, long shipped, long arrived,
                   const std::string& note, const std::string& complete, long& number) {
    auto row = c.db.QueryOne("SELECT COALESCE(MAX(arrival), 0) FROM acq_arrival WHERE doc = ? AND seq = ?",
                             {doc, seq});
    number = row ? static_cast<long>((*row)[0].AsInteger()) + 1 : 1;
    if (number > 999)
        return c.Fail("arrival-full");
    if (!c.db.Query(
            "INSERT INTO acq_arrival(doc, seq, arrival, units, shipment_date, arrival_date, note, complete) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
            {doc, seq, number, units, shipped, arrived, note, complete}))
        return c.Fail("not-served", c.db.LastError());
    return {};
}

Outcome ArrivedItems(Context& c, long doc, long seq, long units);

// --- Arrivals of an order ---------------------------------------------------------------------------

ServiceAnswer Arrivals(Context& c, const std::string& image, const std::string&) {
    return Typed<acq::C0514Record>(image, [&](acq::C0514Record& r) -> Outcome {
        if (!OrderExists(c, r.documentNumber, r.orderSequence))
            return c.Fail("no-order", std::to_string(r.documentNumber));
        std::vector<SqlRow> rows;
        c.db.Query(
            "SELECT arrival, units, shipment_date, arrival_date, note FROM acq_arrival "
            "WHERE doc = ? AND seq = ? AND arrival >= ? ORDER BY arrival LIMIT ?",
            {r.documentNumber, r.orderSequence, std::max<long>(r.firstArrival, 1), kArrivalPage}, &rows);
        r.unitsOrdered = Ordered(c, r.documentNumber, r.orderSequence);
        r.unitsReported = Reported(c, r.documentNumber, r.orderSequence);
        r.unused4 = r.unitsReported >= r.unitsOrdered ? "Y" : "N";
        r.leadCount = 0;
        r.lines.clear();
        AppendEntry(
            r.lines, 50000,
            ListLine({{10, "Arrival"}, {10, "Units"}, {20, "Shipped"}, {20, "Arrived"}, {40, "Note"}}));
        long n = 1;
        const std::string key = Digits(r.documentNumber, 9) + Digits(r.orderSequence, 5);
        for (const SqlRow& row : rows) {
            const long arrival = static_cast<long>(row[0].AsInteger());
            if (!AppendEntry(r.lines, 50000,
                             ListLine({{10, std::to_string(arrival)},
                                       {10, std::to_string(row[1].AsInteger())},
                                       {20, ShownDate(static_cast<long>(row[2].AsInteger()))},
                                       {20, ShownDate(static_cast<long>(row[3].AsInteger()))},
                                       {40, row[4].AsText()}},
                                      key + Digits(arrival, 3))))
                break;
            ++n;
        }
        r.listCount = n;
        return {};
    });
}

// The arrival slip's lines: the order, what arrived of what was ordered, and when; the
// order number beside them names the printout.
std::optional<std::pair<std::string, std::vector<std::string>>> ArrivalSlipLines(Context& c, long doc,
                                                                                 long seq, long number) {
    auto arrival = c.db.QueryOne(
        "SELECT a.units, a.arrival_date, a.note, a.complete, o.order_number, o.description, u.ordered "
        "FROM acq_arrival a LEFT JOIN acq_order o ON o.doc = a.doc AND o.seq = a.seq "
        "LEFT JOIN acq_order_units u ON u.doc = a.doc AND u.seq = a.seq "
        "WHERE a.doc = ? AND a.seq = ? AND a.arrival = ?",
        {doc, seq, number});
    if (!arrival)
        return std::nullopt;
    const SqlRow& a = *arrival;
    std::vector<std::string> lines = {
        "DEMO - Arrival " + std::to_string(number) + " of order " + a[4].AsText(), "", a[5].AsText(),
        "Arrived: " + a[0].AsText() +
            (a[6].kind == SqlValue::Kind::Null ? std::string() : " of " + a[6].AsText()) + " on " +
            ShownDate(static_cast<long>(a[1].AsInteger())),
        a[3].AsText() == "Y" ? "The order is complete." : "More to come."};
    if (!a[2].AsText().empty())
        lines.push_back(a[2].AsText());
    return std::make_pair(a[4].AsText(), lines);
}

ServiceAnswer Arrival(Context& c, const std::string& image, const std::string& sub) {
    return TypedAt<acq::C0515Record>(image, [&](acq::C0515Record& r) -> Answer {
        const long doc = r.documentNumber, seq = r.orderSequence;
        if (!OrderExists(c, doc, seq))
            return {c.Fail("no-order", std::to_string(doc))};
        r.printoutFile.clear();
        if (sub == "GET-EDA") {
            r.expectedDate = Expected(c, doc, seq);
            r.currentExpectedDate = r.expectedDate;
            return {};
        }
        if (sub == "GET") {
            auto row = c.db.QueryOne(
                "SELECT units, shipment_date, arrival_date, note, complete FROM acq_arrival "
                "WHERE doc = ? AND seq = ? AND arrival = ?",
                {doc, seq, r.arrivalNumber});
            if (!row)
                return {c.Fail("no-arrival", std::to_string(r.arrivalNumber))};
            r.units = static_cast<long>((*row)[0].AsInteger());
            r.shipmentDate = static_cast<long>((*row)[1].AsInteger());
            r.arrivalDate = static_cast<long>((*row)[2].AsInteger());
            r.note = (*row)[3].AsText();
            r.completeArrival = (*row)[4].AsText();
            r.expectedDate = Expected(c, doc, seq);
            r.currentExpectedDate = r.expectedDate;
            return {};
        }
        if (sub == "DELETE") {
            return {InTransaction(c, [&]() -> Outcome {
                if (!c.db.Query("DELETE FROM acq_arrival WHERE doc = ? AND seq = ? AND arrival = ?",
                                {doc, seq, r.arrivalNumber}))
                    return c.Fail("not-served", c.db.LastError());
                if (c.db.Changes() == 0)
                    return c.Fail("no-arrival", std::to_string(r.arrivalNumber));
                return {};
            })};
        }
        // NEW and REPLACE.
        if (r.arrivalDate <= 0)
            return FieldError(c, "arrival-date", 2);
        if (r.units <= 0)
            return FieldError(c, "arrival-units", 0);
        const std::string complete = r.completeArrival == "Y" ? "Y" : "N";
        Outcome o = InTransaction(c, [&]() -> Outcome {
            if (sub == "NEW") {
                long number = 0;
                Outcome added = AddArrival(c, doc, seq, r.units, r.shipmentDate, r.arrivalDate, Trimmed(r.note),
                                           complete, number);
                if (added.status != 0)
                    return added;
                r.arrivalNumber = number;
                if (Outcome items = ArrivedItems(c, doc, seq, r.units); items.status != 0)
                    return items;
            } else {
                if (!c.db.Query(
                        "UPDATE acq_arrival SET units = ?, shipment_date = ?, arrival_date = ?, note = ? "
                        "WHERE doc = ? AND seq = ? AND arrival = ?",
                        {r.units, r.shipmentDate, r.arrivalDate, Trimmed(r.note), doc, seq, r.arrivalNumber}))
                    return c.Fail("not-served", c.db.LastError());
                if (c.db.Changes() == 0)
                    return c.Fail("no-arrival", std::to_string(r.arrivalNumber));
            }
            if (r.updateExpected == "N" && r.expectedDate > 0 &&
                !c.db.Query("UPDATE acq_order_units SET expected = ? WHERE doc = ? AND seq = ?",
                            {r.expectedDate, doc, seq}))
                return c.Fail("not-served", c.db.LastError());
            return {};
        });
        if (o.status == 0 && sub == "NEW") {
            // The new arrival's slip, as the arrival form prints it.
            if (auto slip = ArrivalSlipLines(c, doc, seq, r.arrivalNumber)) {
                const auto printed = StorePrintout(c, "arrival-slip", slip->first, slip->second);
                if (!printed)
                    return {c.Fail("not-served", c.db.LastError())};
                r.printoutFile = *printed;
            }
        }
        return {o};
    });
}

ServiceAnswer ArrivalSlip(Context& c, const std::string& image, const std::string&) {
    return Typed<acq::C0523Record>(image, [&](acq::C0523Record& r) -> Outcome {
        r.printoutFile.clear();
        auto slip = ArrivalSlipLines(c, r.documentNumber, r.orderSequence, r.arrivalNumber);
        if (!slip)
            return c.Fail("no-arrival", std::to_string(r.arrivalNumber));
        const auto printed = StorePrintout(c, "arrival-slip", slip->first, slip->second);
        if (!printed)
            return c.Fail("not-served", c.db.LastError());
        r.printoutFile = *printed;
        return {};
    });
}

// --- Bulk arrival -----------------------------------------------------------------------------------

// The bulk arrival list's filter as the record carries it; an empty text or a zero date
// leaves its part open.
struct ArrivalFilter {
    std::string vendor, subLibrary, additionalNumber, invoice;
    long from = 0, to = 0;
};

template <class R>
ArrivalFilter FilterOf(const R& r, long from, long to) {
    return {Upper(Trimmed(r.vendorCode)),
            Upper(Trimmed(r.subLibrary)),
            Upper(Trimmed(r.additionalNumber)),
            Upper(Trimmed(r.invoiceNumber)),
            from,
            to};
}

// The record of an order as it was saved (false: never saved).
bool SavedOrderRecord(Context& c, long doc, long seq, acq::C0503Record& r) {
    auto body = c.db.QueryOne("SELECT body FROM acq_order_record WHERE doc = ? AND seq = ?", {doc, seq});
    if (!body)
        return false;
    r.Pack();
    std::string image = r.Image();
    const std::string text = (*body)[0].AsText();
    const std::size_t at = static_cast<std::size_t>(requests::kHeaderLength);
    if (text.size() != image.size() - at)
        return false;
    image.replace(at, text.size(), text);
    r.SetImage(image);
    r.Unpack();
    return true;
}

// The sub-library of an order as its record shows it: that of the record as saved, else the
// one the demo gives an order (its order unit) until it is saved.
std::string OrderSubLibrary(Context& c, long doc, long seq) {
    if (auto r = requests::MakeRecord<acq::C0503Record>(); SavedOrderRecord(c, doc, seq, *r))
        return Trimmed(r->subLibrary);
    auto row =
        c.db.QueryOne("SELECT sub_library FROM acq_order_filter WHERE doc = ? AND seq = ?", {doc, seq});
    return row ? (*row)[0].AsText() : std::string("DEMOA");
}

// An order made with "Create items" gets its items as its units arrive, up to the units
// ordered: in the order's sub-library when it is one of the library's (else the main one)
// and its item collection.
Outcome ArrivedItems(Context& c, long doc, long seq, long units) {
    auto order = requests::MakeRecord<acq::C0503Record>();
    if (!SavedOrderRecord(c, doc, seq, *order) || Upper(Trimmed(order->createItems)) != "Y")
        return {};
    auto number = c.db.QueryOne("SELECT order_number FROM acq_order WHERE doc = ? AND seq = ?", {doc, seq});
    if (!number)
        return c.Fail("no-order", std::to_string(doc));
    auto made = c.db.QueryOne("SELECT COUNT(*) FROM item_form WHERE doc = ? AND order_number = ?",
                              {doc, (*number)[0].AsText()});
    const long count =
        std::min(units, std::max(0L, Ordered(c, doc, seq) - (made ? static_cast<long>((*made)[0].AsInteger()) : 0)));
    std::string sublibrary = Upper(Trimmed(order->subLibrary));
    if (!c.db.QueryOne("SELECT code FROM sublibrary WHERE code = ?", {sublibrary}))
        sublibrary = "MAIN";
    std::string why;
    if (!AddOrderItems(c, doc, (*number)[0].AsText(), sublibrary, Upper(Trimmed(order->itemCollection)), count, why))
        return c.Fail("not-served", why);
    return {};
}

std::vector<SqlRow> OrdersToArrive(Context& c, const ArrivalFilter& f) {
    std::vector<SqlRow> rows;
    c.db.Query(
        "SELECT o.doc, o.seq, o.order_number, o.vendor, o.description, COALESCE(u.order_date, 0) "
        "FROM acq_order o LEFT JOIN acq_order_units u ON u.doc = o.doc AND u.seq = o.seq "
        "LEFT JOIN acq_order_filter f ON f.doc = o.doc AND f.seq = o.seq "
        "WHERE (?1 = '' OR o.vendor = ?1) AND (?2 = 0 OR COALESCE(u.order_date, 0) >= ?2) "
        "AND (?3 = 0 OR COALESCE(u.order_date, 0) <= ?3) "
        "AND (?4 = '' OR upper(COALESCE(f.additional_number, '')) = ?4) "
        // An order is on an invoice that names it in a line, or that it was ordered under.
        "AND (?5 = '' OR upper(COALESCE(f.invoice, '')) = ?5 OR EXISTS (SELECT 1 FROM acq_invoice_line l "
        "WHERE l.doc = o.doc AND l.seq = o.seq AND upper(l.number) = ?5)) "
        // A reader's request not yet approved, or cancelled, is no order placed with a vendor.
        "AND o.status NOT IN ('REQ', 'CNC') ORDER BY o.order_number",
        {f.vendor, f.from, f.to, f.additionalNumber, f.invoice}, &rows);
    if (!f.subLibrary.empty())
        std::erase_if(rows, [&](const SqlRow& row) {
            return Upper(OrderSubLibrary(c, static_cast<long>(row[0].AsInteger()),
                                         static_cast<long>(row[1].AsInteger()))) != f.subLibrary;
        });
    return rows;
}

std::string ArrivalListLine(Context& c, const SqlRow& row) {
    const long doc = static_cast<long>(row[0].AsInteger()), seq = static_cast<long>(row[1].AsInteger());
    const std::string units =
        std::to_string(Reported(c, doc, seq)) + "/" + std::to_string(Ordered(c, doc, seq));
    return ListLine({{20, row[2].AsText()}, {15, row[3].AsText()}, {10, units}, {55, row[4].AsText()}},
                    Digits(doc, 9) + Digits(seq, 5));
}

ServiceAnswer BulkArrivalList(Context& c, const std::string& image, const std::string&) {
    return Typed<acq::C0542Record>(image, [&](acq::C0542Record& r) -> Outcome {
        const auto rows = OrdersToArrive(c, FilterOf(r, r.fromDate, r.toDate));
        r.page.clear();
        AppendEntry(r.page, 50000,
                    ListLine({{20, "Order number"}, {15, "Vendor"}, {10, "Arrived"}, {55, "Title"}}));
        long n = 0;
        const long wanted = std::min<long>(std::max<long>(r.count, 0), 50);
        for (long i = r.firstPosition - 1;
             r.firstPosition > 0 && i < static_cast<long>(rows.size()) && n < wanted; ++i) {
            if (!AppendEntry(r.page, 50000, ArrivalListLine(c, rows[static_cast<std::size_t>(i)])))
                break;
            ++n;
        }
        r.count = n;
        r.total = static_cast<long>(rows.size());
        r.selectedPosition = 0;
        return {};
    });
}

ServiceAnswer BulkArrival(Context& c, const std::string& image, const std::string& sub) {
    return TypedAt<acq::C0543Record>(image, [&](acq::C0543Record& r) -> Answer {
        if (r.arrivalDate <= 0)
            return FieldError(c, "arrival-date", 2);
        r.printoutFile.clear();
        r.resultCount = 0;
        r.results.clear();
        if (sub == "CHECK")
            return {};
        std::vector<std::pair<long, long>> orders;
        if (sub == "ARRIVE-ALL") {
            for (const SqlRow& row : OrdersToArrive(c, FilterOf(r, r.dateFrom, r.dateTo)))
                orders.emplace_back(static_cast<long>(row[0].AsInteger()),
                                    static_cast<long>(row[1].AsInteger()));
        } else {
            for (long i = 0; i < r.orderCount && i < acq::C0543Record::kMaxOrders; ++i)
                orders.emplace_back(r.orders[static_cast<std::size_t>(i)].documentNumber,
                                    r.orders[static_cast<std::size_t>(i)].sequence);
        }
        std::vector<std::string> report;
        // The printout's lines (the report as text) and the arrivals made, for their slips.
        std::vector<std::string> printed;
        struct Made {
            long doc, seq, number;
        };
        std::vector<Made> arrived;
        Outcome o = InTransaction(c, [&]() -> Outcome {
            for (const auto& [doc, seq] : orders) {
                auto row =
                    c.db.QueryOne("SELECT order_number FROM acq_order WHERE doc = ? AND seq = ?", {doc, seq});
                if (!row) {
                    report.push_back(
                        ListLine({{30, Digits(doc, 9) + "-" + Digits(seq, 5)}, {70, "No such order"}}));
                    printed.push_back(Digits(doc, 9) + "-" + Digits(seq, 5) + ": no such order");
                    continue;
                }
                const long open = Ordered(c, doc, seq) - Reported(c, doc, seq);
                const long units = open > 0 ? open : 1;
                long number = 0;
                Outcome added = AddArrival(c, doc, seq, units, r.shipmentDate, r.arrivalDate, Trimmed(r.note),
                                           open <= units ? "Y" : "N", number);
                if (added.status != 0)
                    return added;
                report.push_back(ListLine(
                    {{30, (*row)[0].AsText()},
                     {70, std::to_string(units) + " unit(s) arrived, arrival " + std::to_string(number)}}));
                printed.push_back((*row)[0].AsText() + ": " + std::to_string(units) +
                                  " unit(s) arrived, arrival " + std::to_string(number));
                arrived.push_back({doc, seq, number});
            }
            return {};
        });
        if (o.status != 0)
            return {o};
        AppendEntry(r.results, 50000, ListLine({{30, "Order"}, {70, "Result"}}));
        long n = 1;
        for (const std::string& line : report) {
            if (!AppendEntry(r.results, 50000, line))
                break;
            ++n;
        }
        r.resultCount = n;
        // The bulk arrival's printout: the report, then with "print slips" each arrival's slip.
        std::vector<std::string> lines{"DEMO - Bulk arrival on " + ShownDate(r.arrivalDate), ""};
        lines.insert(lines.end(), printed.begin(), printed.end());
        if (r.printSlips == "Y")
            for (const Made& m : arrived)
                if (auto slip = ArrivalSlipLines(c, m.doc, m.seq, m.number)) {
                    lines.push_back("");
                    lines.insert(lines.end(), slip->second.begin(), slip->second.end());
                }
        const auto file = StorePrintout(c, "bulk-arrival", std::to_string(r.arrivalDate), lines);
        if (!file)
            return {c.Fail("not-served", c.db.LastError())};
        r.printoutFile = *file;
        return {};
    });
}

// --- Bulk order -------------------------------------------------------------------------------------

// The bulk order list's filter: the index and its start point, the entries' sub-library and
// order group and their date range (an empty text or a zero date leaves its part open).
struct EntryFilter {
    std::string index, start, subLibrary, group;
    long from = 0, to = 0;
};

std::vector<SqlRow> OpenEntries(Context& c, const EntryFilter& f) {
    std::vector<SqlRow> rows;
    c.db.Query(
        "SELECT e.entry, e.doc, e.title FROM acq_bulk_entry e LEFT JOIN acq_bulk_entry_filter f "
        "ON f.index_code = e.index_code AND f.entry = e.entry "
        "WHERE e.index_code = ?1 AND e.ordered = 0 AND e.entry >= ?2 "
        "AND (?3 = '' OR upper(COALESCE(f.sub_library, '')) = ?3) "
        "AND (?4 = '' OR upper(COALESCE(f.order_group, '')) = ?4) "
        "AND (?5 = 0 OR COALESCE(f.entry_date, 0) >= ?5) AND (?6 = 0 OR COALESCE(f.entry_date, 0) <= ?6) "
        "ORDER BY e.entry",
        {f.index, Upper(f.start), f.subLibrary, f.group, f.from, f.to}, &rows);
    return rows;
}

// The list context names the list: its whole filter, in fixed columns with the start
// point last, so that the orders made of "all" entries are those the list showed.
constexpr std::size_t kContextHead = 3 + 15 + 5 + 10 + 8 + 8;

std::string ContextOf(const EntryFilter& f) {
    return "BO2" + Column(f.index, 15) + Column(f.subLibrary, 5) + Column(f.group, 10) + Digits(f.from, 8) +
           Digits(f.to, 8) + f.start.substr(0, 30);
}

bool ListOf(const std::string& context, EntryFilter& f) {
    const std::string text = TrimmedRight(context);
    if (text.rfind("BO2", 0) != 0 || text.size() < kContextHead)
        return false;
    const auto number = [&](std::size_t at) {
        const std::string digits = text.substr(at, 8);
        return digits.find_first_not_of("0123456789") == std::string::npos ? std::stol(digits) : 0L;
    };
    f.index = Trimmed(text.substr(3, 15));
    f.subLibrary = Trimmed(text.substr(18, 5));
    f.group = Trimmed(text.substr(23, 10));
    f.from = number(33);
    f.to = number(41);
    f.start = Trimmed(text.substr(kContextHead));
    return true;
}

ServiceAnswer BulkOrderList(Context& c, const std::string& image, const std::string&) {
    return Typed<acq::C0530Record>(image, [&](acq::C0530Record& r) -> Outcome {
        EntryFilter filter{Upper(Trimmed(r.index)),
                           Trimmed(r.startPoint),
                           Upper(Trimmed(r.subLibrary)),
                           Upper(Trimmed(r.orderGroup)),
                           r.fromDate,
                           r.toDate};
        // Each page carries the list's filter; a page without its index is read from the context.
        if (filter.index.empty() && !Trimmed(r.listContext).empty())
            ListOf(r.listContext, filter);
        const auto rows = OpenEntries(c, filter);
        r.page.clear();
        AppendEntry(r.page, 50000, ListLine({{45, "Entry"}, {55, "Title"}}));
        long n = 0;
        const long wanted = std::min<long>(std::max<long>(r.count, 0), 50);
        for (long i = r.firstPosition - 1;
             r.firstPosition > 0 && i < static_cast<long>(rows.size()) && n < wanted; ++i) {
            const SqlRow& row = rows[static_cast<std::size_t>(i)];
            // An entry is no order yet: its key is empty.
            if (!AppendEntry(r.page, 50000,
                             ListLine({{45, row[0].AsText()}, {55, row[2].AsText()}}, std::string(14, '0'))))
                break;
            ++n;
        }
        r.count = n;
        r.total = static_cast<long>(rows.size());
        r.selectedPosition = 0;
        r.listContext = ContextOf(filter);
        r.startPoint = rows.empty() ? std::string() : rows.front()[0].AsText().substr(0, 30);
        return {};
    });
}

ServiceAnswer OrderSet(Context& c, const std::string& image, const std::string& sub) {
    return Typed<acq::C0531Record>(image, [&](acq::C0531Record& r) -> Outcome {
        EntryFilter filter;
        if (!ListOf(r.listContext, filter))
            return c.Fail("no-multi-order");
        const std::string& index = filter.index;
        const auto rows = OpenEntries(c, filter);
        std::string entries;
        auto add = [&](const SqlRow& row) {
            entries += (entries.empty() ? "" : "\n") + index + "|" + row[0].AsText();
        };
        if (sub == "ALL") {
            for (const SqlRow& row : rows) add(row);
        } else {
            for (long i = 0; i < r.lineCount && i < acq::C0531Record::kMaxLines; ++i) {
                const long line = r.lineNumbers[static_cast<std::size_t>(i)];
                if (line >= 1 && line <= static_cast<long>(rows.size()))
                    add(rows[static_cast<std::size_t>(line - 1)]);
            }
        }
        if (entries.empty())
            return c.Fail("no-multi-order");
        auto last = c.db.QueryOne("SELECT COUNT(*) FROM acq_multi_order", {});
        const std::string setText = "MO" + Digits(last ? (*last)[0].AsInteger() + 1 : 1, 8);
        if (!c.db.Query("INSERT INTO acq_multi_order(set_text, entries, step) VALUES (?, ?, '')",
                        {setText, entries}))
            return c.Fail("not-served", c.db.LastError());
        r.setText = setText;
        r.flag = "N";
        return {};
    });
}

std::vector<std::pair<std::string, std::string>> EntriesOf(const std::string& text) {
    std::vector<std::pair<std::string, std::string>> out;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        const std::size_t bar = line.find('|');
        if (bar != std::string::npos)
            out.emplace_back(line.substr(0, bar), line.substr(bar + 1));
    }
    return out;
}

int StepNumber(const std::string& step) {
    static const char* kSteps[] = {"", "BUDGET", "ORDER", "UP-INDEX", "ADD-ITEMS"};
    for (int i = 0; i < 5; ++i)
        if (step == kSteps[i])
            return i;
    return 0;
}

std::string NextOrderNumber(Context& c) {
    const std::string stem = "M-" + std::to_string(c.today / 10000) + "-";
    for (int n = 1; n < 100000; ++n) {
        const std::string number = stem + Digits(n, 4);
        if (!c.db.QueryOne("SELECT seq FROM acq_order WHERE upper(order_number) = ?", {Upper(number)}))
            return number;
    }
    return {};
}

// A sheet of the orders a multi-order made (number and line each) for the vendor, as a
// print file; none when it could not be stored.
std::optional<std::string> MultiOrderSheet(Context& c, const std::string& setText, const std::string& vendor,
                                           const std::string& kind, const std::string& heading,
                                           const std::string& closing) {
    std::vector<SqlRow> orders;
    c.db.Query("SELECT o.order_number, o.description FROM acq_multi_made m JOIN acq_order o ON o.doc = m.doc AND "
               "o.seq = m.seq WHERE m.set_text = ? ORDER BY o.order_number",
               {setText}, &orders);
    if (orders.empty())
        return std::nullopt;
    std::vector<std::string> lines = {"DEMO - " + heading, "Date: " + ShownDate(c.today), "", "Vendor: " + vendor, ""};
    for (const SqlRow& o : orders)
        lines.push_back(o[0].AsText() + "  " + o[1].AsText());
    if (!closing.empty()) {
        lines.push_back("");
        lines.push_back(closing);
    }
    return StorePrintout(c, kind, orders.front()[0].AsText(), lines);
}

ServiceAnswer MultiOrderStep(Context& c, const std::string& image, const std::string& sub) {
    return TypedAt<acq::C0532Record>(image, [&](acq::C0532Record& r) -> Answer {
        const std::string setText = Trimmed(r.setText);
        auto set =
            c.db.QueryOne("SELECT entries, step, total FROM acq_multi_order WHERE set_text = ?", {setText});
        if (!set)
            return {c.Fail("no-multi-order", setText)};
        const auto entries = EntriesOf((*set)[0].AsText());
        const int done = StepNumber((*set)[1].AsText());
        r.printoutFile.clear();
        const std::string vendor = Upper(Trimmed(r.vendorCode));
        auto vendorRow = c.db.QueryOne("SELECT name FROM acq_vendor WHERE code = ?", {vendor});
        if (sub == "GET-VENDOR") {
            if (!vendorRow)
                return FieldError(c, "multi-order-vendor", 1);
            r.vendorName = (*vendorRow)[0].AsText();
            return {};
        }
        if (sub == "CHECK" || sub == "PRICE") {
            if (!vendorRow)
                return FieldError(c, "multi-order-vendor", 1);
            if (r.numberOfItems <= 0)
                return FieldError(c, "multi-order-items", 3);
            if (!c.db.QueryOne("SELECT 1 FROM acq_budget WHERE code = ?", {Upper(Trimmed(r.budgetCode))}))
                return FieldError(c, "multi-order-budget", 6);
            r.vendorCode = vendor;
            r.vendorName = (*vendorRow)[0].AsText();
            if (sub == "PRICE")
                r.totalPrice = vorla::Money::FromHundredths(static_cast<std::int64_t>(entries.size()) *
                                                            r.numberOfItems * kPriceEach);
            return {};
        }
        auto step = [&](int number, auto&& change) -> Answer {
            // Each step once, in its order: a repeated step would encumber or order twice.
            if (done != number - 1)
                return {c.Fail("multi-order-step", sub)};
            static const char* kNames[] = {"", "BUDGET", "ORDER", "UP-INDEX", "ADD-ITEMS"};
            return {InTransaction(c, [&]() -> Outcome {
                Outcome o = change();
                if (o.status != 0)
                    return o;
                if (!c.db.Query("UPDATE acq_multi_order SET step = ? WHERE set_text = ?",
                                {kNames[number], setText}))
                    return c.Fail("not-served", c.db.LastError());
                return {};
            })};
        };
        if (sub == "BUDGET") {
            return step(1, [&]() -> Outcome {
                // The total is encumbered on the budget as the orders are made, each order its share.
                const std::string budget = Upper(Trimmed(r.budgetCode));
                const long long total = r.totalPrice.Hundredths();
                if (!c.db.QueryOne("SELECT 1 FROM acq_budget WHERE code = ?", {budget}))
                    return c.Fail("multi-order-budget");
                if (!c.db.Query("UPDATE acq_multi_order SET total = ? WHERE set_text = ?", {total, setText}))
                    return c.Fail("not-served", c.db.LastError());
                return {};
            });
        }
        if (sub == "ORDER" || sub == "ORDER-RSV") {
            Answer ordered = step(2, [&]() -> Outcome {
                const std::string budget = Upper(Trimmed(r.budgetCode));
                const long long total = (*set)[2].kind == SqlValue::Kind::Null ? 0 : (*set)[2].AsInteger();
                std::vector<std::pair<long, long>> made;
                for (const auto& [index, entry] : entries) {
                    auto row = c.db.QueryOne(
                        "SELECT doc, title FROM acq_bulk_entry WHERE index_code = ? AND entry = ?",
                        {index, entry});
                    if (!row)
                        continue;
                    const long doc = static_cast<long>((*row)[0].AsInteger());
                    auto last =
                        c.db.QueryOne("SELECT COALESCE(MAX(seq), 0) FROM acq_order WHERE doc = ?", {doc});
                    const long seq = last ? static_cast<long>((*last)[0].AsInteger()) + 1 : 1;
                    const std::string number = NextOrderNumber(c);
                    if (!c.db.Query("INSERT INTO acq_order(doc, seq, order_number, type, vendor, status, "
                                    "description) "
                                    "VALUES (?, ?, ?, 'M', ?, ?, ?)",
                                    {doc, seq, number, vendor, sub == "ORDER-RSV" ? "RSV" : "SV",
                                     (*row)[1].AsText() + " (" + number + ")"}) ||
                        !c.db.Query(
                            "INSERT OR REPLACE INTO acq_order_units(doc, seq, ordered, expected, order_date) "
                            "VALUES (?, ?, ?, 0, ?)",
                            {doc, seq, r.numberOfItems, c.today}))
                        return c.Fail("not-served", c.db.LastError());
                    if (!c.db.Query("INSERT OR REPLACE INTO acq_multi_made(set_text, doc, seq) VALUES (?, ?, ?)",
                                    {setText, doc, seq}))
                        return c.Fail("not-served", c.db.LastError());
                    made.emplace_back(doc, seq);
                }
                long long given = 0;
                for (std::size_t i = 0; i < made.size() && total > 0; ++i) {
                    const long long part = i + 1 == made.size() ? total - given
                                                                : total / static_cast<long long>(made.size());
                    given += part;
                    auto key = c.db.QueryOne(
                        "SELECT COALESCE(MAX(CAST(entry_key AS INTEGER)), 0) + 1 FROM acq_encumbrance", {});
                    if (!c.db.Query("INSERT INTO acq_encumbrance(entry_key, doc, seq, vendor, invoice, line, budget, "
                                    "hundredths) VALUES (?, ?, ?, '', '', 0, ?, ?)",
                                    {Digits(key ? (*key)[0].AsInteger() : 1, 15), made[i].first, made[i].second,
                                     budget, part}))
                        return c.Fail("not-served", c.db.LastError());
                }
                return {};
            });
            // The order slip of the orders made, to the vendor.
            if (ordered.outcome.status == 0) {
                const auto slip = MultiOrderSheet(c, setText, vendor, "order-letter", "Order",
                                                  "Please supply the above and quote the order numbers on your "
                                                  "invoice.");
                if (!slip)
                    return {c.Fail("not-served", c.db.LastError())};
                r.printoutFile = *slip;
            }
            return ordered;
        }
        if (sub == "UP-INDEX") {
            return step(3, [&]() -> Outcome {
                for (const auto& [index, entry] : entries)
                    if (!c.db.Query(
                            "UPDATE acq_bulk_entry SET ordered = 1 WHERE index_code = ? AND entry = ?",
                            {index, entry}))
                        return c.Fail("not-served", c.db.LastError());
                return {};
            });
        }
        // The orders the multi-order made: record, sequence, order number and line.
        std::vector<SqlRow> orders;
        c.db.Query("SELECT m.doc, m.seq, o.order_number, o.description FROM acq_multi_made m JOIN acq_order o ON "
                   "o.doc = m.doc AND o.seq = m.seq WHERE m.set_text = ? ORDER BY o.order_number",
                   {setText}, &orders);
        if (sub == "ADD-ITEMS") {
            // Each order gets its items as the distribution gives them: so many in each
            // sub-library (one of the library's, else the main one) and collection.
            return step(4, [&]() -> Outcome {
                for (long i = 0; i < r.itemRowsUsed && i < acq::C0532Record::kItemRows; ++i) {
                    const auto& row = r.itemRows[static_cast<std::size_t>(i)];
                    if (!c.db.Query(
                            "INSERT OR REPLACE INTO acq_multi_item(set_text, sub_library, collection, units) "
                            "VALUES (?, ?, ?, ?)",
                            {setText, Trimmed(row.subLibrary), Trimmed(row.collection), row.items}))
                        return c.Fail("not-served", c.db.LastError());
                    std::string sublibrary = Upper(Trimmed(row.subLibrary));
                    if (!c.db.QueryOne("SELECT code FROM sublibrary WHERE code = ?", {sublibrary}))
                        sublibrary = "MAIN";
                    std::string why;
                    for (const SqlRow& o : orders)
                        if (!AddOrderItems(c, static_cast<long>(o[0].AsInteger()), o[2].AsText(), sublibrary,
                                           Upper(Trimmed(row.collection)), std::clamp(row.items, 0L, 9999L), why))
                            return c.Fail("not-served", why);
                }
                return {};
            });
        }
        // PRINT-INFO: the order information sheet of the orders made.
        if (orders.empty())
            return {c.Fail("multi-order-step", sub)};
        const auto printed = MultiOrderSheet(c, setText, vendor, "order-info", "Order information", "");
        if (!printed)
            return {c.Fail("not-served", c.db.LastError())};
        r.printoutFile = *printed;
        return {};
    });
}

}  // namespace

std::vector<ServiceRow> ArrivalServices() {
    return {
        {"C0514", {acq::C0514Record::kWireLength, {""}, &Arrivals}},
        {"C0515", {acq::C0515Record::kWireLength, {"GET", "NEW", "REPLACE", "DELETE", "GET-EDA"}, &Arrival}},
        {"C0523", {acq::C0523Record::kWireLength, {""}, &ArrivalSlip}},
        {"C0542", {acq::C0542Record::kWireLength, {""}, &BulkArrivalList}},
        {"C0543", {acq::C0543Record::kWireLength, {"CHECK", "ARRIVE", "ARRIVE-ALL"}, &BulkArrival}},
        {"C0530", {acq::C0530Record::kWireLength, {""}, &BulkOrderList}},
        {"C0531", {acq::C0531Record::kWireLength, {"SELECTED", "ALL"}, &OrderSet}},
        {"C0532",
         {acq::C0532Record::kWireLength,
          {"GET-VENDOR", "CHECK", "PRICE", "BUDGET", "ORDER", "ORDER-RSV", "UP-INDEX", "ADD-ITEMS",
           "PRINT-INFO"},
          &MultiOrderStep}},
    };
}

}  // namespace vorla::demo::service
