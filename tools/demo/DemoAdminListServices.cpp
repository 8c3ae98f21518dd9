// The demo server's answers for the acquisitions client's EDI error list (C0534, from a
// number on, by message type), its printout (C0540: the demo library prints nothing)
// and the new messages of order triggers (C0535) with their dismissal (C0526
// "RESET-TRIG"). Tables and samples are in areas/acq_messages.sql.
#include <algorithm>

#include "tools/demo/DemoServiceKit.h"

#include "acquisitions/requests/IndexScanRequests.h"
#include "murek/requests/BulkArrivalRequests.h"
#include "murek/requests/OrderIndexLogRequests.h"

namespace vorla::demo::service {

namespace {

namespace acq = vorla::murek;

constexpr long kPageLines = 50;

// Fills `page` with the heading and the lines from the 1-based `first` on.
template <class R>
void FillPage(R& r, const std::string& heading, const std::vector<std::string>& lines) {
    r.page.clear();
    AppendEntry(r.page, 50000, heading);
    long n = 0;
    const long wanted = std::min<long>(std::max<long>(r.count, 0), kPageLines);
    for (long i = r.firstPosition - 1; r.firstPosition > 0 && i < static_cast<long>(lines.size()) && n < wanted;
         ++i) {
        if (!AppendEntry(r.page, 50000, lines[static_cast<std::size_t>(i)]))
            break;
        ++n;
    }
    r.count = n;
    r.total = static_cast<long>(lines.size());
}

ServiceAnswer EdiErrors(Context& c, const std::string& image, const std::string&) {
    return Typed<acq::C0534Record>(image, [&](acq::C0534Record& r) -> Outcome {
        const std::string type = Upper(Trimmed(r.typeFilter));
        std::vector<SqlRow> rows;
        c.db.Query("SELECT number, second, doc, seq, vendor, invoice, third, message_date, type, text "
                   "FROM acq_edi_error WHERE ? = '' OR type = ? ORDER BY number",
                   {type, type}, &rows);
        std::vector<std::string> lines;
        long position = 0, found = 0;
        for (const SqlRow& row : rows) {
            const long number = static_cast<long>(row[0].AsInteger());
            const std::string trailer = Digits(number, 9) + Digits(row[1].AsInteger(), 6) +
                                        Digits(row[2].AsInteger(), 9) + Digits(row[3].AsInteger(), 5) +
                                        Column(row[4].AsText(), 20) + Column(row[5].AsText(), 15) +
                                        Digits(row[6].AsInteger(), 5);
            lines.push_back(ListLine({{10, std::to_string(number)},
                                      {12, ShownDate(static_cast<long>(row[7].AsInteger()))},
                                      {12, row[4].AsText()},
                                      {15, row[5].AsText()},
                                      {51, row[9].AsText()}},
                                     trailer));
            if (position == 0 && number >= r.number) {
                position = static_cast<long>(lines.size());
                found = number;
            }
        }
        if (position == 0 && !lines.empty()) {
            position = static_cast<long>(lines.size());
            found = static_cast<long>(rows.back()[0].AsInteger());
        }
        r.selectedPosition = position;
        r.number = found;
        FillPage(r, ListLine({{10, "Number"}, {12, "Date"}, {12, "Vendor"}, {15, "Invoice"}, {51, "Error"}}),
                 lines);
        return {};
    });
}

// The printout of one EDI error line (C0540, the line's first and second numbers): its
// date, type, order, vendor, invoice and text.
ServiceAnswer EdiErrorPrintout(Context& c, const std::string& image, const std::string&) {
    return Typed<acq::C0540Record>(image, [&](acq::C0540Record& r) -> Outcome {
        r.printoutFile.clear();
        auto row = c.db.QueryOne("SELECT number, message_date, type, doc, seq, vendor, invoice, text FROM acq_edi_error "
                                 "WHERE number = ? AND second = ?",
                                 {r.key1, r.key2});
        if (!row)
            return c.Fail("no-edi-error", std::to_string(r.key1));
        const SqlRow& e = *row;
        auto order = c.db.QueryOne("SELECT order_number FROM acq_order WHERE doc = ? AND seq = ?", {e[3], e[4]});
        const std::vector<std::string> lines = {
            "DEMO - EDI error " + e[0].AsText(),
            "Date: " + ShownDate(static_cast<long>(e[1].AsInteger())) + "   Type: " + e[2].AsText(),
            "Order: " + (order ? (*order)[0].AsText() : std::string("-")),
            "Vendor: " + e[5].AsText() + "   Invoice: " + e[6].AsText(),
            "",
            e[7].AsText()};
        const auto printed = StorePrintout(c, "edi-error", e[0].AsText(), lines);
        if (!printed)
            return c.Fail("not-served", c.db.LastError());
        r.printoutFile = *printed;
        return {};
    });
}

ServiceAnswer TriggerMessages(Context& c, const std::string& image, const std::string&) {
    return Typed<acq::C0535Record>(image, [&](acq::C0535Record& r) -> Outcome {
        std::vector<SqlRow> rows;
        c.db.Query("SELECT kind, doc, seq, text, trigger_date FROM acq_trigger_message WHERE active = 'Y' "
                   "ORDER BY trigger_date, id",
                   {}, &rows);
        std::vector<std::string> lines;
        for (const SqlRow& row : rows) {
            const long doc = static_cast<long>(row[1].AsInteger());
            auto order = c.db.QueryOne("SELECT order_number FROM acq_order WHERE doc = ? AND seq = ?",
                                       {doc, row[2].AsInteger()});
            const std::string trailer = Column(row[0].AsText(), 1) + Digits(doc, 9) + Digits(row[2].AsInteger(), 5) +
                                        Column(row[3].AsText(), 15) + Digits(row[4].AsInteger(), 8);
            lines.push_back(ListLine({{12, ShownDate(static_cast<long>(row[4].AsInteger()))},
                                      {18, order ? (*order)[0].AsText() : std::to_string(doc)},
                                      {70, row[3].AsText()}},
                                     trailer));
        }
        r.selectedPosition = lines.empty() ? 0 : 1;
        FillPage(r, ListLine({{12, "Date"}, {18, "Record"}, {70, "Message"}}), lines);
        return {};
    });
}

// Only the trigger of a message; the log's own sub-functions go on to the log.
ServiceAnswer ResetTrigger(Context& c, const std::string& image, const std::string& sub) {
    if (sub != "RESET-TRIG")
        return {false, image, kPassOn, {}};
    return Typed<acq::C0526Record>(image, [&](acq::C0526Record& r) -> Outcome {
        if (!c.db.Query("UPDATE acq_trigger_message SET active = 'N' WHERE active = 'Y' AND kind = ? AND doc = ? "
                        "AND seq = ? AND text = ?",
                        {Trimmed(r.logKind), r.documentNumber, r.sequence, Trimmed(r.entryKey)}))
            return c.Fail("not-served", c.db.LastError());
        if (c.db.Changes() == 0)
            return c.Fail("not-served", "no such message");
        return {};
    });
}

}  // namespace

std::vector<ServiceRow> AdminListServices() {
    return {
        {"C0534", {acq::C0534Record::kWireLength, {""}, &EdiErrors}},
        {"C0540", {acq::C0540Record::kWireLength, {""}, &EdiErrorPrintout}},
        {"C0535", {acq::C0535Record::kWireLength, {""}, &TriggerMessages}},
        {"C0526", {acq::C0526Record::kWireLength, {"RESET-TRIG"}, &ResetTrigger}},
    };
}

}  // namespace vorla::demo::service
