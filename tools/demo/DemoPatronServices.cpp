// Loan records seen from the patron and from the item, the due-date table of a
// sub-library and the short loans: composed from the loan, item, patron and
// loan-rule tables.
#include <algorithm>

#include "pelvo/requests/LoanRecords.h"
#include "pelvo/requests/PatronLoanRecords.h"
#include "tools/demo/DemoServiceKit.h"

namespace vorla::demo::service {

namespace pel = vorla::pelvo;

namespace {

std::string DateShown(long date) {
    if (date <= 0)
        return {};
    return Digits(date % 100, 2) + "." + Digits(date / 100 % 100, 2) + "." + Digits(date / 10000, 4);
}
std::string HourShown(long hour) { return Digits(hour / 100 % 100, 2) + ":" + Digits(hour % 100, 2); }

// The loan of an item as an HTML panel: title, borrower, dates; empty when it is not on loan.
std::string LoanPanel(Context& c, long doc, long seq, std::string* patronId) {
    auto row = c.db.QueryOne(
        "SELECT i.title, i.barcode, i.sublibrary, l.patron, p.name, l.loan_date, l.due_date, l.due_hour "
        "FROM loan l JOIN item i ON i.doc = l.doc AND i.seq = l.seq LEFT JOIN patron p ON p.id = l.patron "
        "WHERE l.doc = ? AND l.seq = ?",
        {doc, seq});
    if (!row)
        return {};
    const SqlRow& r = *row;
    if (patronId != nullptr)
        *patronId = r[3].AsText();
    const long due = static_cast<long>(r[6].AsInteger());
    std::string html = "<html><body><h3>" + EscapeHtml(r[0].AsText()) + "</h3><table>";
    auto line = [&](const std::string& label, const std::string& value) {
        html += "<tr><td>" + EscapeHtml(label) + "</td><td>" + EscapeHtml(value) + "</td></tr>";
    };
    line("Barcode", r[1].AsText());
    line("Sub-library", r[2].AsText());
    line("Patron", r[4].AsText() + " (" + r[3].AsText() + ")");
    line("Loan date", DateShown(static_cast<long>(r[5].AsInteger())));
    line("Due", DateShown(due) + " " + HourShown(static_cast<long>(r[7].AsInteger())));
    if (due < c.today)
        line("Status", "Overdue");
    html += "</table></body></html>";
    return html;
}

ServiceAnswer C0408(Context& c, const std::string& image, const std::string&) {
    return Typed<pel::C0408Record>(image, [&](pel::C0408Record& r) -> Outcome {
        r.text = LoanPanel(c, r.documentNumber, r.itemSequence, nullptr);
        if (r.text.empty())
            return c.Fail("not-on-loan");
        return {};
    });
}

ServiceAnswer C0462(Context& c, const std::string& image, const std::string&) {
    return Typed<pel::C0462Record>(image, [&](pel::C0462Record& r) -> Outcome {
        std::string patron;
        r.text = LoanPanel(c, r.documentNumber, r.itemSequence, &patron);
        r.text12 = patron;
        r.loanStatus = patron.empty() ? "" : "A";
        if (r.text.empty()) {
            auto item = c.db.QueryOne("SELECT title FROM item WHERE doc = ? AND seq = ?",
                                      {r.documentNumber, r.itemSequence});
            if (!item)
                return c.Fail("item-not-found");
            r.text = "<html><body><h3>" + EscapeHtml((*item)[0].AsText()) + "</h3><p>" +
                     EscapeHtml(c.db.ReplyText("not-on-loan")) + "</p></body></html>";
        }
        return {};
    });
}

// The due-date table: one entry per loan rule, the date the rule gives today unless
// staff set one for the sub-library.
ServiceAnswer C0401(Context& c, const std::string& image, const std::string& sub) {
    return Typed<pel::C0401Record>(image, [&](pel::C0401Record& r) -> Outcome {
        const std::string subLibrary = Upper(r.subLibrary);
        const long date = r.date > 0 ? r.date : c.today;
        if (sub == "PUT") {
            const long count = std::clamp<long>(r.entryCount, 0, pel::C0401Record::kMaxEntries);
            for (long i = 0; i < count; ++i) {
                const auto& e = r.entries[static_cast<std::size_t>(i)];
                if (e.changeFlag != "A")
                    continue;
                if (e.dueDate < date || e.dueHour < 0 || e.dueHour > 2359 || e.dueHour % 100 > 59) {
                    r.statusNumber = i + 1;
                    return {kStatusField, c.db.ReplyText("due-before-today"), "FIELD"};
                }
            }
            if (!c.db.Begin())
                return c.Fail("not-served", c.db.LastError());
            for (long i = 0; i < count; ++i) {
                const auto& e = r.entries[static_cast<std::size_t>(i)];
                if (e.changeFlag != "A")
                    continue;
                if (!c.db.Query("INSERT OR REPLACE INTO due_date(sublibrary, item_status, patron_status, due_date, "
                                "due_hour, requested_due_date, requested_due_hour) VALUES (?, ?, ?, ?, ?, ?, ?)",
                                {subLibrary, e.itemStatus, e.patronStatus, e.dueDate, e.dueHour,
                                 e.requestedDueDate, e.requestedDueHour})) {
                    c.db.Rollback();
                    return c.Fail("not-served", c.db.LastError());
                }
            }
            if (!c.db.Commit())
                return c.Fail("not-served", c.db.LastError());
        }
        std::vector<SqlRow> rows;
        c.db.Query("SELECT r.item_status, r.patron_status, r.days, d.due_date, d.due_hour, d.requested_due_date, "
                   "d.requested_due_hour FROM loan_rule r LEFT JOIN due_date d ON d.sublibrary = ? AND "
                   "d.item_status = r.item_status AND d.patron_status = r.patron_status "
                   "ORDER BY r.item_status, r.patron_status",
                   {subLibrary}, &rows);
        r.subLibrary = subLibrary;
        r.date = date;
        r.entryCount = 0;
        for (const SqlRow& row : rows) {
            if (r.entryCount >= pel::C0401Record::kMaxEntries)
                break;
            auto& e = r.entries[static_cast<std::size_t>(r.entryCount++)];
            const bool set = row[3].kind != SqlValue::Kind::Null && row[3].AsInteger() >= date;
            const long due = set ? static_cast<long>(row[3].AsInteger())
                                 : AddDays(date, static_cast<int>(row[2].AsInteger()));
            const long hour = set ? static_cast<long>(row[4].AsInteger()) : 2359;
            e = {};
            e.itemStatus = row[0].AsText();
            e.patronStatus = row[1].AsText();
            e.previousDueDate = due;
            e.dueDate = due;
            e.hour = hour;
            e.dueHour = hour;
            e.previousRequestedDueDate = set ? static_cast<long>(row[5].AsInteger()) : due;
            e.requestedDueDate = e.previousRequestedDueDate;
            e.hour2 = set ? static_cast<long>(row[6].AsInteger()) : hour;
            e.requestedDueHour = e.hour2;
            e.number = r.entryCount;
        }
        return {};
    });
}

// Short loans: the demo library has no short-loan slots, so every list is empty.
ServiceAnswer C0417(Context&, const std::string& image, const std::string&) {
    return Typed<pel::C0417Record>(image, [&](pel::C0417Record& r) -> Outcome {
        r.lineCount = 0;
        r.lines.clear();
        r.itemLineCount = 0;
        r.itemLines.clear();
        r.moreFlag = "N";
        return {};
    });
}

}  // namespace

std::vector<ServiceRow> PatronServices() {
    return {
        {"C0401", {pel::C0401Record::kWireLength, {"GET", "PUT"}, &C0401}},
        {"C0408", {pel::C0408Record::kWireLength, {""}, &C0408}},
        {"C0462", {pel::C0462Record::kWireLength, {""}, &C0462}},
        {"C0417", {pel::C0417Record::kWireLength, {"INIT", "LIST"}, &C0417}},
    };
}

}  // namespace vorla::demo::service
