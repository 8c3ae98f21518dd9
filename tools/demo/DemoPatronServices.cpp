// Loan records seen from the patron and from the item, the due-date table of a
// sub-library and the short loans: composed from the loan, item, patron and
// loan-rule tables.
#include <algorithm>

#include "circulation/LoanRecords.h"
#include "pelvo/requests/PatronLoanRecords.h"
#include "requests/PatronLookupServices.h"
#include "requests/PatronRecordServices.h"
#include "requests/RecordFindServices.h"
#include "tools/demo/DemoLibraryRules.h"
#include "tools/demo/DemoServiceKit.h"

namespace vorla::demo::service {

namespace pel = vorla::pelvo;
namespace req = vorla::requests;

namespace {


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
    line("Loan date", ShownDate(static_cast<long>(r[5].AsInteger())));
    line("Due", ShownDateTime(due, static_cast<long>(r[7].AsInteger())));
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

// The due-date table: one entry per pair of item and patron status, the date the loan
// policy gives today unless staff set one for the sub-library.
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
                    // The form's position of the field in error: the due date, else its hour.
                    constexpr long kDueDatePosition = 7305, kDueHourPosition = 7306;
                    return {kStatusField, c.db.ReplyText("due-before-today"), "FIELD",
                            e.dueDate < date ? kDueDatePosition : kDueHourPosition};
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
            // The period is the loan policy's (the table the administration client edits).
            const auto days = service::LoanDays(c.db, row[0].AsText());
            if (!days)
                continue;
            const bool set = row[3].kind != SqlValue::Kind::Null && row[3].AsInteger() >= date;
            const long due = set ? static_cast<long>(row[3].AsInteger()) : AddDays(date, *days);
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

// --- patron list, record and addresses ---------------------------------------

// A patron's place in the name order: the surname (the name's last word) first, then the
// given names, in capitals ("Ada Reader" files as "READER ADA").
// A name's words in capitals, one blank between them, commas left out.
std::string Words(const std::string& text) {
    std::string words;
    for (char ch : Upper(text)) {
        if (ch == ',' || ch == '\t')
            ch = ' ';
        if (ch != ' ' || (!words.empty() && words.back() != ' '))
            words += ch;
    }
    return Trimmed(words);
}

// The same place as SQL over the patron's name, the expression the index
// patron_by_name_order files (area large_library_indexes), so that a page of the name
// order reads its own rows alone: the name's words (blanks of a run of up to 128 made one),
// then the part past the last blank, a blank and the part before it.
const std::string& NameOrderKeySql() {
    static const std::string key = [] {
        std::string words = "replace(replace(upper(name), ',', ' '), char(9), ' ')";
        for (int i = 0; i < 7; ++i)
            words = "replace(" + words + ", '  ', ' ')";
        words = "trim(" + words + ")";
        const std::string before = "rtrim(" + words + ", replace(" + words + ", ' ', ''))";
        return "CASE WHEN " + before + " = '' THEN " + words + " ELSE substr(" + words + ", length(" + before +
               ") + 1) || ' ' || rtrim(" + before + ", ' ') END";
    }();
    return key;
}

// One page of the name order from the start text (a surname, or its start, then the given
// names: "Reader", "Reader, Ada"), or, for "NAME-X", from the patron whose identifier it is; backward: the page
// before. Up to 21 rows, the 21st telling that more follow. Patrons of one place follow
// their identifiers.
std::vector<SqlRow> NameOrderPage(Context& c, const std::string& filter, const std::string& start, bool atPatron,
                                  bool backward) {
    const std::string& key = NameOrderKeySql();
    const std::string kept = " FROM patron WHERE (?1 = 'U' OR may_borrow = 'Y') AND ";
    // Where the page starts: at the patron (its place and identifier), or at the first
    // place not before the start text's words.
    std::optional<SqlRow> at;
    if (atPatron)
        at = c.db.QueryOne("SELECT " + key + ", id" + kept + "id = ?2", {filter, Upper(Trimmed(start))});
    // The place bounds the index's range; from a patron, the identifier too within its place.
    std::string where, order;
    std::vector<SqlValue> params = {filter};
    if (backward) {
        where = key + " < ?2";
        if (at)
            where = key + " <= ?2 AND (" + key + " < ?2 OR id < ?3)";
        order = key + " DESC, id DESC";
    } else {
        where = key + " >= ?2";
        if (at)
            where += " AND (" + key + " > ?2 OR id >= ?3)";
        order = key + ", id";
    }
    if (at) {
        params.push_back((*at)[0]);
        params.push_back((*at)[1]);
    } else {
        params.emplace_back(Words(start));
    }
    std::vector<SqlRow> rows;
    c.db.Query("SELECT id, barcode, name, email" + kept + where + " ORDER BY " + order + " LIMIT 21", params, &rows);
    if (backward)
        std::reverse(rows.begin(), rows.end());
    return rows;
}

// The patron list by identifier, barcode or name ("-B": the page before the start
// text): the heading line, then one line per patron with its identifier, barcode,
// name and e-mail behind the columns.
ServiceAnswer C0107(Context& c, const std::string& image, const std::string& sub) {
    return Typed<req::C0107Record>(image, [&](req::C0107Record& r) -> Outcome {
        if (!sub.empty() && sub[0] == 'R')
            return c.Fail("not-served", "remote patron lists");
        const bool backward = sub.size() > 2 && sub.compare(sub.size() - 2, 2, "-B") == 0;
        const std::string key = backward ? sub.substr(0, sub.size() - 2) : sub;
        const std::string filter = Upper(r.patronFilter).empty() ? std::string("U") : Upper(r.patronFilter);
        std::vector<SqlRow> rows;
        if (key.rfind("NAME", 0) == 0) {
            rows = NameOrderPage(c, filter, r.startText, key == "NAME-X", backward);
        } else {
            const std::string column = key == "BARCODE" ? "barcode" : "id";
            // The column name comes from the fixed list above, never from the request.
            c.db.Query("SELECT id, barcode, name, email FROM patron WHERE (?2 = 'U' OR may_borrow = 'Y') AND " +
                           column + (backward ? " < ?1 ORDER BY " + column + " DESC" : " >= ?1 ORDER BY " + column) +
                           " LIMIT 21",
                       {r.startText, filter}, &rows);
            if (backward)
                std::reverse(rows.begin(), rows.end());
        }
        constexpr std::size_t width = 50000;
        r.entries.clear();
        AppendEntry(r.entries, width, ListLine({{20, "Patron"}, {20, "Barcode"}, {35, "Name"}, {25, "E-mail"}}));
        long count = 0;
        for (std::size_t i = 0; i < rows.size() && i < 20; ++i) {
            const SqlRow& row = rows[i];
            if (!AppendEntry(r.entries, width,
                             ListLine({{20, row[0].AsText()}, {20, row[1].AsText()}, {35, row[2].AsText()},
                                       {25, row[3].AsText()}},
                                      Column(row[0].AsText(), 12) + Column(row[1].AsText(), 255) +
                                          Column(row[2].AsText(), 100) + Column(row[3].AsText(), 50))))
                break;
            ++count;
        }
        r.entryCount = count + 1;  // the heading line counts
        r.more = rows.size() > 20 ? "Y" : "N";
        return {};
    });
}

// The patron's addresses, each under its number (table patron_addresses): the list
// (C0124) with the first address preselected, and one address (C0125) read, pre-filled
// for a new one, added under the next free number, replaced, corrected or deleted.
ServiceAnswer C0124(Context& c, const std::string& image, const std::string&) {
    return Typed<req::C0124Record>(image, [&](req::C0124Record& r) -> Outcome {
        const std::string id = Upper(Trimmed(r.patronId));
        std::vector<SqlRow> rows;
        c.db.Query(
            "SELECT number, street, city, postcode, country FROM patron_addresses WHERE patron = ? "
            "ORDER BY number",
            {id}, &rows);
        constexpr std::size_t width = 50000;
        r.entries.clear();
        AppendEntry(r.entries, width, ListLine({{40, "Street"}, {25, "City"}, {15, "Postal code"}, {20, "Country"}}));
        r.entryCount = 1;  // the heading line counts
        for (const SqlRow& row : rows) {
            if (!AppendEntry(r.entries, width,
                             ListLine({{40, row[1].AsText()},
                                       {25, row[2].AsText()},
                                       {15, row[3].AsText()},
                                       {20, row[4].AsText()}},
                                      Column(id, 12) + Digits(row[0].AsInteger(), 2))))
                break;
            ++r.entryCount;
        }
        r.preselected = r.entryCount > 1 ? 1 : 0;
        return {};
    });
}

// The address of that number into the record (false: there is none).
bool ReadAddress(Context& c, req::C0125Record& r, const std::string& id, long number) {
    auto row = c.db.QueryOne(
        "SELECT street, city, country, extra, postcode, phone1, phone2, phone3, phone4, "
        "valid_from, valid_to, type, sms FROM patron_addresses WHERE patron = ? AND number = ?",
        {id, number});
    if (!row)
        return false;
    const SqlRow& a = *row;
    r.addressNumber = number;
    r.lines[1] = a[0].AsText();
    r.lines[2] = a[1].AsText();
    r.lines[3] = a[2].AsText();
    r.lines[4] = a[3].AsText();
    r.postalCode = a[4].AsText();
    for (std::size_t i = 0; i < r.telephones.size(); ++i) r.telephones[i] = a[5 + i].AsText();
    r.validFrom = static_cast<long>(a[9].AsInteger());
    r.validTo = static_cast<long>(a[10].AsInteger());
    r.addressType = static_cast<long>(a[11].AsInteger());
    r.smsNumber = a[12].AsText();
    return true;
}

ServiceAnswer C0125(Context& c, const std::string& image, const std::string& sub) {
    return Typed<req::C0125Record>(image, [&](req::C0125Record& r) -> Outcome {
        const std::string id = Upper(Trimmed(r.patronId));
        auto patron = c.db.QueryOne("SELECT name, email FROM patron WHERE id = ?", {id});
        if (!patron)
            return c.Fail("patron-not-found", r.patronId);
        long number = r.addressNumber;
        if (sub == "REPLACE" || sub == "CORRECT" || sub == "NEW") {
            if (Trimmed(r.lines[1]).empty())
                return c.Fail("address-street-needed");
            if (!c.db.Begin())
                return c.Fail("not-served", c.db.LastError());
            auto fail = [&](const std::string& key, const std::string& detail = {}) {
                c.db.Rollback();
                return c.Fail(key, detail);
            };
            if (sub == "NEW") {
                auto next = c.db.QueryOne(
                    "SELECT COALESCE(MAX(number), 0) + 1 FROM patron_addresses WHERE patron = ?", {id});
                number = next ? static_cast<long>((*next)[0].AsInteger()) : 1;
                if (number > 99)
                    return fail("addresses-full");
            } else if (!c.db.QueryOne("SELECT 1 FROM patron_addresses WHERE patron = ? AND number = ?",
                                      {id, number})) {
                return fail("address-not-found", std::to_string(number));
            }
            const long type = r.addressType > 0 ? r.addressType : 1;
            const bool done =
                c.db.Query(
                    "INSERT OR REPLACE INTO patron_addresses(patron, number, street, city, country, extra, "
                    "postcode, phone1, phone2, phone3, phone4, valid_from, valid_to, type, sms) "
                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                    {id, number, Trimmed(r.lines[1]), Trimmed(r.lines[2]), Trimmed(r.lines[3]),
                     Trimmed(r.lines[4]), Trimmed(r.postalCode), Trimmed(r.telephones[0]),
                     Trimmed(r.telephones[1]), Trimmed(r.telephones[2]), Trimmed(r.telephones[3]),
                     r.validFrom, r.validTo, type, Trimmed(r.smsNumber)}) &&
                (Trimmed(r.email).empty() ||
                 c.db.Query("UPDATE patron SET email = ? WHERE id = ?", {Trimmed(r.email), id}));
            if (!done || !c.db.Commit())
                return fail("not-served", c.db.LastError());
        } else if (sub == "DELETE") {
            if (!c.db.Query("DELETE FROM patron_addresses WHERE patron = ? AND number = ?", {id, number}))
                return c.Fail("not-served", c.db.LastError());
            if (c.db.Changes() == 0)
                return c.Fail("address-not-found", std::to_string(number));
            return {};
        } else if (sub != "GET" && sub != "DEFAULT") {
            return c.Fail("not-served", "C0125 " + sub);
        }
        patron = c.db.QueryOne("SELECT name, email FROM patron WHERE id = ?", {id});
        r.patronId = id;
        r.lines = {};
        r.telephones = {};
        r.postalCode.clear();
        r.smsNumber.clear();
        r.validFrom = r.validTo = r.addressType = 0;
        r.lines[0] = (*patron)[0].AsText();
        r.email = (*patron)[1].AsText();
        if (sub == "DEFAULT") {
            // A new address: the patron's name line and e-mail, a home address from today.
            r.addressNumber = 0;
            r.addressType = 1;
            r.validFrom = c.today;
            return {};
        }
        if (!ReadAddress(c, r, id, number))
            return c.Fail("address-not-found", std::to_string(number));
        return {};
    });
}

// The item pick list in shelf order (sub-library, then title): from a start text
// ("START") or after the last item shown ("CONTINUE"); each line carries the
// item's document, sequence, barcode, location kind and location.
ServiceAnswer C0142(Context& c, const std::string& image, const std::string& sub) {
    return Typed<req::C0142Record>(image, [&](req::C0142Record& r) -> Outcome {
        std::vector<SqlRow> rows;
        c.db.Query("SELECT doc, seq, barcode, sublibrary || ' ' || title AS location FROM item "
                   "ORDER BY location, doc, seq",
                   {}, &rows);
        std::size_t from = 0;
        if (sub == "CONTINUE") {
            while (from < rows.size() && !(rows[from][0].AsInteger() == r.documentNumber &&
                                           rows[from][1].AsInteger() == r.itemSequence))
                ++from;
            from = from < rows.size() ? from + 1 : rows.size();
        } else {
            const std::string start = r.start.size() > 1 ? Upper(r.start.substr(1)) : std::string();
            while (from < rows.size() && Upper(rows[from][3].AsText()) < start)
                ++from;
        }
        constexpr std::size_t width = static_cast<std::size_t>(req::C0142Record::kEntriesWidth);
        r.entries.clear();
        AppendEntry(r.entries, width, ListLine({{20, "Barcode"}, {80, "Location"}}));
        long count = 1;  // the heading line counts
        std::size_t i = from;
        for (; i < rows.size() && count <= 20; ++i) {
            const SqlRow& row = rows[i];
            if (!AppendEntry(r.entries, width,
                             ListLine({{20, row[2].AsText()}, {80, row[3].AsText()}},
                                      Digits(row[0].AsInteger(), 9) + Digits(row[1].AsInteger(), 6) +
                                          Column(row[2].AsText(), 30) + "1" + Column(row[3].AsText(), 80))))
                break;
            ++count;
        }
        r.entryCount = count;
        r.more = i < rows.size() ? "Y" : "N";
        return {};
    });
}

}  // namespace

std::vector<ServiceRow> PatronServices() {
    return {
        {"C0401", {pel::C0401Record::kWireLength, {"GET", "PUT"}, &C0401}},
        {"C0408", {pel::C0408Record::kWireLength, {""}, &C0408}},
        {"C0462", {pel::C0462Record::kWireLength, {""}, &C0462}},
        {"C0107",
         {req::C0107Record::kWireLength,
          {"IDENT", "IDENT-B", "BARCODE", "BARCODE-B", "NAME", "NAME-B", "NAME-X", "NAME-X-B"},
          &C0107}},
        {"C0124", {req::C0124Record::kWireLength, {""}, &C0124}},
        {"C0142", {req::C0142Record::kWireLength, {"START", "CONTINUE", ""}, &C0142}},
        {"C0125",
         {req::C0125Record::kWireLength, {"GET", "DEFAULT", "NEW", "REPLACE", "CORRECT", "DELETE"}, &C0125}},
    };
}

}  // namespace vorla::demo::service
