// The demo server's answers for the acquisitions client: orders, arrivals, invoices, budgets, currencies and vendors; their tables and samples are in
// areas/acquisitions.sql.
#include "tools/demo/DemoServiceKit.h"

#include "murek/requests/InvoiceRequests.h"
#include "murek/requests/OrderIndexLogRequests.h"
#include "murek/requests/OrderLookupRequests.h"
#include "murek/requests/SerialFindRequests.h"
#include "murek/requests/SubscriptionListRequests.h"
#include "requests/ItemLookupServices.h"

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

std::string Trimmed(std::string text) {
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    const std::size_t start = text.find_first_not_of(' ');
    return start == std::string::npos ? std::string() : text.substr(start);
}

ServiceAnswer C0505(Context& c, const std::string& image, const std::string&) {
    return Typed<acq::C0505Record>(image, [&](acq::C0505Record& r) -> Outcome {
        const std::string value = Upper(Trimmed(r.value));
        std::vector<SqlRow> rows;
        if (Upper(Trimmed(r.indexType)) == "ON" && !value.empty())
            c.db.Query("SELECT doc, seq FROM acq_order WHERE upper(order_number) LIKE ? ORDER BY order_number",
                       {value + "%"}, &rows);
        r.found = rows.empty() ? "N" : rows.size() > 1 ? "M" : "Y";
        r.documentNumber = rows.size() == 1 ? static_cast<long>(rows[0][0].AsInteger()) : 0;
        r.orderSequence = rows.size() == 1 ? static_cast<long>(rows[0][1].AsInteger()) : 0;
        return {};
    });
}

ServiceAnswer C0506(Context& c, const std::string& image, const std::string& sub) {
    return Typed<acq::C0506Record>(image, [&](acq::C0506Record& r) -> Outcome {
        auto row = sub == "DOC"
                       ? c.db.QueryOne("SELECT seq, order_number, vendor, type, description FROM acq_order "
                                       "WHERE doc = ? ORDER BY seq",
                                       {r.documentNumber})
                       : c.db.QueryOne("SELECT seq, order_number, vendor, type, description FROM acq_order "
                                       "WHERE doc = ? AND seq = ?",
                                       {r.documentNumber, r.orderSequence});
        if (!row)
            return c.Fail("no-order", std::to_string(r.documentNumber));
        r.orderSequence = sub == "DOC" ? 0 : static_cast<long>((*row)[0].AsInteger());
        r.orderNumber = (*row)[1].AsText();
        r.vendorCode = (*row)[2].AsText();
        r.orderType = (*row)[3].AsText();
        r.description = (*row)[4].AsText();
        r.open = "Y";
        r.invoiceable = "Y";
        return {};
    });
}

ServiceAnswer C0339(Context& c, const std::string& image, const std::string&) {
    return Typed<acq::C0339Record>(image, [&](acq::C0339Record& r) -> Outcome {
        // A title with orders but no serial answers with an empty text.
        auto row = c.db.QueryOne("SELECT description FROM acq_serial WHERE doc = ? UNION ALL "
                                 "SELECT '' FROM acq_order WHERE doc = ?",
                                 {r.documentNumber, r.documentNumber});
        if (!row)
            return c.Fail("no-serial", std::to_string(r.documentNumber));
        r.description = (*row)[0].AsText();
        return {};
    });
}

ServiceAnswer C0335(Context& c, const std::string& image, const std::string&) {
    return Typed<acq::C0335Record>(image, [&](acq::C0335Record& r) -> Outcome {
        std::vector<SqlRow> rows;
        c.db.Query("SELECT doc FROM acq_serial WHERE issn = ? OR upper(description) LIKE ?",
                   {Trimmed(r.keyText), "%" + Upper(Trimmed(r.keyText)) + "%"}, &rows);
        if (rows.empty())
            return c.Fail("no-serial", Trimmed(r.keyText));
        r.documentNumber = static_cast<long>(rows[0][0].AsInteger());
        r.sequence = 0;
        r.severalFlag = rows.size() > 1 ? "Y" : "N";
        return {};
    });
}

ServiceAnswer C0346(Context& c, const std::string& image, const std::string&) {
    return Typed<acq::C0346Record>(image, [&](acq::C0346Record& r) -> Outcome {
        auto order = c.db.QueryOne("SELECT doc FROM acq_order WHERE upper(order_number) = ?",
                                   {Upper(Trimmed(r.orderNumber))});
        r.orderFlag = order ? "Y" : "N";
        r.documentNumber = order ? static_cast<long>((*order)[0].AsInteger()) : 0;
        r.matchCount = 0;
        if (order && c.db.QueryOne("SELECT doc FROM acq_serial WHERE doc = ?", {r.documentNumber}))
            r.matchCount = 1;
        return {};
    });
}

ServiceAnswer C0510(Context& c, const std::string& image, const std::string& sub) {
    return Typed<acq::C0510Record>(image, [&](acq::C0510Record& r) -> Outcome {
        const std::string vendorCode = Upper(Trimmed(r.vendorCode));
        auto vendor = c.db.QueryOne("SELECT name, note FROM acq_vendor WHERE code = ?", {vendorCode});
        if (!vendor)
            return c.Fail("no-vendor", vendorCode);
        r.vendorNote = (*vendor)[1].AsText();
        if (sub == "VENDOR-N")
            return {};
        const std::string number = Upper(Trimmed(r.invoiceNumber));
        const bool existed = c.db.QueryOne("SELECT status FROM acq_invoice WHERE vendor = ? AND number = ?",
                                           {vendorCode, number})
                                 .has_value();
        if (!existed && r.create == "Y") {
            // New invoices are kept: they are there after a restart.
            if (!c.db.Query("INSERT INTO acq_invoice(vendor, number, status, approval_department, created_by) "
                            "VALUES (?, ?, 'O', ?, ?)",
                            {vendorCode, number, Trimmed(r.approvalDepartment), Upper(r.header.staffUser)}))
                return c.Fail("not-served", c.db.LastError());
        }
        r.existed = existed ? "Y" : "N";
        r.invoiceNumber = number;
        r.frozen = "N";
        r.denied = "N";
        r.statusCharacter = "O";
        r.description = (*vendor)[0].AsText() + ", invoice " + number;
        return {};
    });
}

ServiceAnswer C0520(Context& c, const std::string& image, const std::string& sub) {
    return Typed<acq::C0520Record>(image, [&](acq::C0520Record& r) -> Outcome {
        if (sub == "INVOICE") {
            const std::string vendor = Upper(Trimmed(r.vendorCode));
            const std::string number = Upper(Trimmed(r.invoiceNumber));
            if (!c.db.QueryOne("SELECT status FROM acq_invoice WHERE vendor = ? AND number = ?", {vendor, number}))
                return c.Fail("not-served", "invoice " + number);
            r.invoiceTexts = {vendor + " " + number, "(open)", "(0 lines)", "(no payment)"};
            return {};
        }
        std::vector<SqlRow> orders;
        c.db.Query("SELECT seq, order_number, type FROM acq_order WHERE doc = ? ORDER BY seq", {r.documentNumber},
                   &orders);
        if (orders.empty())
            return c.Fail("no-order", std::to_string(r.documentNumber));
        auto title = c.db.QueryOne("SELECT title FROM bib WHERE doc = ?", {r.documentNumber});
        const SqlRow& order = orders.front();
        r.orderTexts = {"(" + std::to_string(orders.size()) + ")",
                        title ? (*title)[0].AsText() : std::string(),
                        order[1].AsText(),
                        "(0)",
                        "(0)",
                        "(0)",
                        "(0)",
                        "",
                        order[2].AsText() == "S" ? "(subscription)" : "(0)"};
        return {};
    });
}

ServiceAnswer C0337(Context& c, const std::string& image, const std::string&) {
    return Typed<acq::C0337Record>(image, [&](acq::C0337Record& r) -> Outcome {
        auto serial = c.db.QueryOne("SELECT issn FROM acq_serial WHERE doc = ?", {r.documentNumber});
        if (!serial)
            return c.Fail("no-serial", std::to_string(r.documentNumber));
        r.nodeTexts.fill("");
        r.nodeTexts[0] = "ISSN " + (*serial)[0].AsText();
        r.nodeTexts[5] = "(1)";
        return {};
    });
}

// The administrative record of a title: the title's own number where it has an order or items.
ServiceAnswer C0102(Context& c, const std::string& image, const std::string&) {
    return Typed<req::C0102Record>(image, [&](req::C0102Record& r) -> Outcome {
        // A title with items has its administrative record too (the Items tab of the catalogue).
        if (!c.db.QueryOne("SELECT doc FROM acq_order WHERE doc = ? UNION SELECT doc FROM acq_serial WHERE doc = ? "
                           "UNION SELECT doc FROM item WHERE doc = ?",
                           {r.documentNumber, r.documentNumber, r.documentNumber}))
            return c.Fail("no-adm-record", std::to_string(r.documentNumber));
        r.confirmationNeeded = "N";
        r.entryCount = 2;
        r.position = 1;
        r.entries.clear();
        AppendEntry(r.entries, 50000, "ADM record");
        AppendEntry(r.entries, 50000, "000 " + Digits(r.documentNumber, 9));
        return {};
    });
}

}  // namespace

std::vector<ServiceRow> AcquisitionsServices() {
    return {
        {"C0505", {acq::C0505Record::kWireLength, {""}, &C0505}},
        {"C0506", {acq::C0506Record::kWireLength, {"ORDER", "DOC"}, &C0506}},
        {"C0339", {acq::C0339Record::kWireLength, {"DOC", "ITEM"}, &C0339}},
        {"C0335", {acq::C0335Record::kWireLength, {""}, &C0335}},
        {"C0346", {acq::C0346Record::kWireLength, {""}, &C0346}},
        {"C0510", {acq::C0510Record::kWireLength, {"", "VENDOR-N"}, &C0510}},
        {"C0520", {acq::C0520Record::kWireLength, {"ORDER", "ORDER-DOC", "INVOICE"}, &C0520}},
        {"C0337", {acq::C0337Record::kWireLength, {"ALL"}, &C0337}},
        {"C0102", {req::C0102Record::kWireLength, {"ADM"}, &C0102}},
    };
}

}  // namespace vorla::demo::service
