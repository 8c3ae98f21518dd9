#include "tools/demo/DemoServices.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <thread>

#include "circulation/HoldRecords.h"
#include "circulation/LoanRecords.h"
#include "pelvo/requests/ItemRecords.h"
#include "pelvo/requests/PatronLoanRecords.h"
#include "pelvo/requests/PatronRecords.h"
#include "pelvo/requests/PhotoRecords.h"
#include "pelvo/requests/ReturnRecords.h"
#include "requests/CirculationLogServices.h"
#include "requests/ItemHistoryServices.h"
#include "requests/ItemLabelServices.h"
#include "requests/ItemLookupServices.h"
#include "requests/PatronLookupServices.h"
#include "requests/SessionServices.h"
#include "requests/ShellServices.h"
#include "tools/demo/DemoCatalogSearch.h"
#include "tools/demo/DemoFiles.h"
#include "tools/demo/DemoLibraryRules.h"
#include "tools/demo/DemoPrivileges.h"
#include "tools/demo/DemoServiceKit.h"
#include "tools/wire/ListLines.h"
#include "tools/wire/ServerFrame.h"

namespace vorla::demo {

namespace req = vorla::requests;
namespace pel = vorla::pelvo;

namespace {

using service::AppendEntry;
using service::Column;
using service::Context;
using service::Digits;
using service::Handler;
using service::kDemoLibrary;
using service::ListLine;
using service::Outcome;
using service::Refuse;
using service::ServiceEntry;
using service::ShownDate;
using service::ShownDateTime;
using service::Trimmed;
using service::Typed;
using service::Upper;

struct Patron {
    std::string id, barcode, name, title, status, verification, email, mayBorrow, blockCode, blockText;
    double balance = 0;
};
struct Item {
    std::string barcode, sublibrary, title, status, processStatus, lost, claimed;
    long doc = 0, seq = 0;
};
struct Loan {
    std::string patron, note;
    long loanDate = 0, dueDate = 0, dueHour = 0;
};

std::optional<Patron> FindPatron(DemoDatabase& db, const std::string& key) {
    auto row = db.QueryOne(
        "SELECT id, barcode, name, title, status, verification, email, may_borrow, block_code, block_text, "
        "balance "
        "FROM patron WHERE id = ?1 OR barcode = ?1",
        {Upper(key)});
    if (!row)
        return std::nullopt;
    Patron p;
    auto& r = *row;
    p.id = r[0].AsText(), p.barcode = r[1].AsText(), p.name = r[2].AsText(), p.title = r[3].AsText();
    p.status = r[4].AsText(), p.verification = r[5].AsText(), p.email = r[6].AsText();
    p.mayBorrow = r[7].AsText(), p.blockCode = r[8].AsText(), p.blockText = r[9].AsText();
    p.balance = r[10].AsReal();
    return p;
}

std::optional<Item> ItemFrom(const std::optional<SqlRow>& row) {
    if (!row)
        return std::nullopt;
    Item i;
    auto& r = *row;
    i.barcode = r[0].AsText(), i.doc = static_cast<long>(r[1].AsInteger()),
    i.seq = static_cast<long>(r[2].AsInteger());
    i.sublibrary = r[3].AsText(), i.title = r[4].AsText(), i.status = r[5].AsText();
    i.processStatus = r[6].AsText(), i.lost = r[7].AsText(), i.claimed = r[8].AsText();
    return i;
}
// The check a patron's blocks that staff may override stand under in a loan's selection.
constexpr int kPatronBlockCheck = 101;

constexpr const char* kItemColumns =
    "SELECT barcode, doc, seq, sublibrary, title, status, process_status, lost, claimed FROM item ";

std::optional<Item> FindItem(DemoDatabase& db, const std::string& barcode) {
    return ItemFrom(db.QueryOne(std::string(kItemColumns) + "WHERE barcode = ?", {Upper(barcode)}));
}
std::optional<Item> FindItemByKey(DemoDatabase& db, long doc, long seq) {
    return ItemFrom(db.QueryOne(std::string(kItemColumns) + "WHERE doc = ? AND seq = ?", {doc, seq}));
}

std::optional<Loan> FindLoan(DemoDatabase& db, long doc, long seq) {
    auto row = db.QueryOne(
        "SELECT patron, note, loan_date, due_date, due_hour FROM loan WHERE doc = ? AND seq = ?", {doc, seq});
    if (!row)
        return std::nullopt;
    Loan l;
    l.patron = (*row)[0].AsText(), l.note = (*row)[1].AsText();
    l.loanDate = static_cast<long>((*row)[2].AsInteger()),
    l.dueDate = static_cast<long>((*row)[3].AsInteger());
    l.dueHour = static_cast<long>((*row)[4].AsInteger());
    return l;
}

// The fixed columns of a loan line: document 9, sequence 6, due date 8, due
// hour 4, the loan's letter ("A" active, "L" lost, "C" claimed returned), then the title
// (the patron's loan list).
std::string LoanListLine(const Item& item, const Loan& loan) {
    return ListLine({{70, item.title}, {30, ShownDateTime(loan.dueDate, loan.dueHour)}},
                    Digits(item.doc, 9) + Digits(item.seq, 6) + Digits(loan.dueDate, 8) +
                        Digits(loan.dueHour, 4) + (item.lost == "Y" ? "L" : item.claimed == "Y" ? "C" : "A") +
                        Column(item.title, 60));
}
// The loan session line: document 9, sequence 6, patron 12, title 30, due
// date 8, due hour 4, library 5, text 100.
std::string LoanSessionLine(const Item& item, const std::string& patronId, const Loan& loan) {
    return ListLine({{70, item.title}, {30, ShownDateTime(loan.dueDate, loan.dueHour)}},
                    Digits(item.doc, 9) + Digits(item.seq, 6) + Column(patronId, 12) + Column(item.title, 30) +
                        Digits(loan.dueDate, 8) + Digits(loan.dueHour, 4) + Column(kDemoLibrary, 5) +
                        Column(item.barcode + " " + item.sublibrary, 100));
}

template <std::size_t N>
void AddCondition(std::array<pel::ConditionEntry, N>& table, long& count, const std::string& name,
                  const std::string& flag, const std::string& text = {}, const std::string& code = {}) {
    if (count >= static_cast<long>(N))
        return;
    auto& e = table[static_cast<std::size_t>(count++)];
    e.flag = flag, e.name = name, e.text = text, e.code = code, e.secondText.clear();
}


// --- start-up ---------------------------------------------------------------

ServiceAnswer C0101(Context& c, const std::string& image, const std::string&) {
    return Typed<req::C0101Record>(image, [&](req::C0101Record& r) -> Outcome {
        std::string code = r.header.libraryCode.empty() ? kDemoLibrary : Upper(r.header.libraryCode);
        auto library = c.db.QueryOne("SELECT name, kind FROM library WHERE code = ?", {code});
        if (!library)
            return c.Fail("not-served", "library " + code);
        std::vector<SqlRow> subs;
        // The cataloguing client asks for the administrative and holdings libraries linked to its library.
        const std::string kind = Upper(r.libraryKind);
        if (kind == "ADM" || kind == "HOL")
            c.db.Query("SELECT code, name FROM library WHERE kind = ? ORDER BY code", {kind}, &subs);
        else
            c.db.Query("SELECT code, name FROM sublibrary ORDER BY code", {}, &subs);
        r.libraryKind = (*library)[1].AsText();
        r.subLibraryCount = static_cast<long>(std::min<std::size_t>(subs.size(), r.subLibraries.size()));
        for (std::size_t i = 0; i < subs.size() && i < r.subLibraries.size(); ++i)
            r.subLibraries[i] = subs[i][0].AsText();
        // List A: the find codes the clients' common find offers, in their order.
        std::vector<SqlRow> finds;
        c.db.Query("SELECT code, text FROM code_table WHERE name = 'COMMON-FIND-CODES' ORDER BY rowid", {}, &finds);
        r.listA.count = static_cast<long>(std::min<std::size_t>(finds.size(), req::CodeList::kMaxEntries));
        for (std::size_t i = 0; i < static_cast<std::size_t>(r.listA.count); ++i)
            r.listA.entries[i] = {finds[i][0].AsText(), finds[i][1].AsText()};
        // An administrative library lists its related libraries instead (the acquisitions area).
        std::vector<SqlRow> related;
        if (c.db.Query("SELECT related FROM library_relation WHERE library = ? ORDER BY position", {code}, &related) &&
            !related.empty()) {
            r.subLibraries.fill("");
            r.subLibraryCount = static_cast<long>(std::min<std::size_t>(related.size(), r.subLibraries.size()));
            for (std::size_t i = 0; i < static_cast<std::size_t>(r.subLibraryCount); ++i)
                r.subLibraries[i] = related[i][0].AsText();
        }
        r.dateStyle = service::kDateStyle;
        r.timeStyle = service::kTimeStyle;
        r.languageCount = 1;
        r.languages[0] = "ENG";
        r.texts[0] = (*library)[0].AsText();
        r.texts[1] = code;
        std::vector<SqlRow> statuses;
        c.db.Query("SELECT code, text FROM code_table WHERE name = 'PATRON-STATUS' ORDER BY code", {},
                   &statuses);
        r.listB.count = static_cast<long>(std::min<std::size_t>(statuses.size(), req::CodeList::kMaxEntries));
        for (std::size_t i = 0; i < static_cast<std::size_t>(r.listB.count); ++i)
            r.listB.entries[i] = {statuses[i][0].AsText(), statuses[i][1].AsText()};
        return {};
    });
}

ServiceAnswer C0111(Context& c, const std::string& image, const std::string&) {
    return Typed<req::C0111Record>(image, [&](req::C0111Record& r) -> Outcome {
        r.reservedFlag.clear();
        if (r.function.empty())
            return {};
        if (service::HoldsFunction(c.db, Upper(r.header.staffUser), Upper(r.function)))
            return {};
        return c.Fail("no-privilege", r.function);
    });
}

ServiceAnswer C0150(Context& c, const std::string& image, const std::string&) {
    return Typed<req::C0150Record>(image, [&](req::C0150Record& r) -> Outcome {
        if (r.newPassword.empty())
            return c.Fail("password-empty");
        if (!c.db.SetStaffPassword(Upper(r.header.staffUser), r.newPassword))
            return c.Fail("bad-login");
        r.newPassword.clear();  // never echoed
        return {kStatusOk, {}, "PASSWORD CHANGED"};
    });
}

ServiceAnswer C0112(Context&, const std::string& image, const std::string&) {
    return Typed<req::C0112Record>(image, [&](req::C0112Record& r) -> Outcome {
        r.fileCount = 0;  // no client versions to offer
        return {};
    });
}

// A library's print-template packages (none), or "GET-D" from the version library:
// the cataloguing client's translator dictionaries.
ServiceAnswer C0180(Context& c, const std::string& image, const std::string& sub) {
    return Typed<req::C0180Record>(image, [&](req::C0180Record& r) -> Outcome {
        r.packageCount = 0;
        r.fileCount = sub == "GET-D" ? service::ListTranslatorFiles(c, r.files) : 0;
        return {};
    });
}

ServiceAnswer C0151(Context& c, const std::string& image, const std::string&) {
    return Typed<req::C0151Record>(image, [&](req::C0151Record& r) -> Outcome {
        auto row = c.db.QueryOne("SELECT value FROM setup WHERE name = ?", {Upper(r.variableName)});
        if (!row)
            return c.Fail("variable-unknown", r.variableName);
        r.value = (*row)[0].AsText();
        return {};
    });
}

// The three-column code lists ("TEXT"): key, description and code of each row of a
// code table, in code order; the print formats and sort codes of the search views and
// the scan-job object lists among them. An unknown table is an empty list.
ServiceAnswer C0104(Context& c, const std::string& image, const std::string& sub) {
    if (sub.empty())
        return service::CodeListLines(c, image);
    return Typed<req::C0104Record>(image, [&](req::C0104Record& r) -> Outcome {
        std::vector<SqlRow> rows;
        // In the order the rows were stored: the first is the default choice.
        c.db.Query("SELECT code, text FROM code_table WHERE name = ? ORDER BY rowid", {Upper(r.tableName)}, &rows);
        std::string data;
        char digits[8];
        for (const SqlRow& row : rows) {
            const std::string code = row[0].AsText();
            for (const std::string& t : {code, row[1].AsText(), code}) {
                std::snprintf(digits, sizeof digits, "%04zu", t.size());
                if (data.size() + 4 + t.size() > static_cast<std::size_t>(req::C0104Record::kEntryDataWidth))
                    return c.Fail("not-served", "code table too long: " + r.tableName);
                data += digits;
                data += t;
            }
        }
        r.entryCount = static_cast<long>(rows.size());
        r.entryData = data;
        r.tableKind = "S";
        r.more = "N";
        return {};
    });
}

// --- patron -----------------------------------------------------------------

ServiceAnswer C0463(Context& c, const std::string& image, const std::string&) {
    return Typed<pel::C0463Record>(image, [&](pel::C0463Record& r) -> Outcome {
        auto p = FindPatron(c.db, r.patronKey);
        if (!p)
            return c.Fail("patron-not-found", r.patronKey);
        // Found by its id alone ("ID_ONLY") or by any identifier, the patron comes back
        // whole: the desk keeps the reply as its current patron (the name its loans are
        // logged under, the bar's text, the picture of the return panel).
        r.patronId = p->id;
        r.patronText255 = p->barcode;
        r.patronName = p->name;
        r.patronTitle = p->title;
        r.displayText = p->name + " (" + p->id + ")";
        r.pictureFile = service::PatronPictureFile(c, p->id);
        r.email = p->email;
        r.remoteLetterFlag = "N";
        return {};
    });
}

ServiceAnswer C0106(Context& c, const std::string& image, const std::string& sub) {
    return Typed<req::C0106Record>(image, [&](req::C0106Record& r) -> Outcome {
        if (sub == "ID_ONLY" || sub == "ID") {
            // Identification by the patron's id or barcode.
            auto found = FindPatron(c.db, r.identifier);
            if (!found)
                return c.Fail("patron-not-found", r.identifier);
            r.patronId = found->id;
            r.verification.clear();
            return {};
        }
        auto p = FindPatron(c.db, r.patronId);
        const bool good = p && !r.verification.empty() && p->verification == r.verification;
        r.verification.clear();  // never echoed
        return good ? Outcome{} : c.Fail("patron-not-found", "verification does not match");
    });
}

ServiceAnswer C0407(Context& c, const std::string& image, const std::string& sub) {
    return Typed<pel::C0407Record>(image, [&](pel::C0407Record& r) -> Outcome {
        constexpr std::size_t width =
            static_cast<std::size_t>(pel::C0407Record::Place(&pel::C0407Record::lines).width);
        r.lines.clear();
        r.lineCount = 0;
        r.moreFlag = "N";
        if (sub == "LINE") {
            auto item = FindItemByKey(c.db, r.documentNumber, r.itemSequence);
            auto loan = item ? FindLoan(c.db, item->doc, item->seq) : std::nullopt;
            if (!loan)
                return c.Fail("not-on-loan");
            AppendEntry(r.lines, width, LoanListLine(*item, *loan));
            r.lineCount = 1;
            return {};
        }
        auto p = FindPatron(c.db, r.patronId);
        if (!p)
            return c.Fail("patron-not-found", r.patronId);
        std::vector<SqlRow> loans;
        c.db.Query("SELECT doc, seq FROM loan WHERE patron = ? ORDER BY due_date, doc, seq", {p->id}, &loans);
        // The heading line first, then one line per loan.
        AppendEntry(r.lines, width, ListLine({{70, "Title"}, {30, "Due"}}));
        r.lineCount = 1;
        for (const auto& row : loans) {
            auto item = FindItemByKey(c.db, static_cast<long>(row[0].AsInteger()),
                                      static_cast<long>(row[1].AsInteger()));
            auto loan = item ? FindLoan(c.db, item->doc, item->seq) : std::nullopt;
            if (!loan)
                continue;
            if (!AppendEntry(r.lines, width, LoanListLine(*item, *loan))) {
                r.moreFlag = "Y";
                break;
            }
            ++r.lineCount;
        }
        r.renewAllAllowed = "Y";
        return {};
    });
}

// --- item -------------------------------------------------------------------

ServiceAnswer C0184(Context& c, const std::string& image, const std::string&) {
    return Typed<req::C0184Record>(image, [&](req::C0184Record& r) -> Outcome {
        auto item = r.barcode.empty() ? FindItemByKey(c.db, r.documentNumber, r.itemSequence)
                                      : FindItem(c.db, r.barcode);
        if (!item)
            return c.Fail("item-not-found", r.barcode);
        r.documentNumber = item->doc;
        r.itemSequence = item->seq;
        r.processStatus = item->processStatus;
        r.removed = "N";
        r.processStatusText.clear();
        return {};
    });
}

// The item by its barcode.
ServiceAnswer C0105(Context& c, const std::string& image, const std::string&) {
    return Typed<req::C0105Record>(image, [&](req::C0105Record& r) -> Outcome {
        auto item = FindItem(c.db, r.barcode);
        if (!item)
            return c.Fail("item-not-found", r.barcode);
        r.documentNumber = item->doc;
        r.itemSequence = item->seq;
        r.shortLoanNumber = service::ShortLoanNumber(c, item->doc, item->seq);
        return {};
    });
}

// An item's process status: GET reads it into the selection, CHANGE sets it for the
// listed items of the document, all of them or, when one is refused, none. "ZZ" leaves it
// as it is; the counts of changed and unchanged items lead the error text.
ServiceAnswer C0902(Context& c, const std::string& image, const std::string& sub) {
    return Typed<req::C0902Record>(image, [&](req::C0902Record& r) -> Outcome {
        if (sub == "GET") {
            auto item = FindItemByKey(c.db, r.documentNumber, r.itemSequence);
            if (!item)
                return c.Fail("item-not-found", std::to_string(r.documentNumber));
            r.select.subLibrary = item->sublibrary;
            r.select.status = item->status;
            r.select.processStatus = item->processStatus;
            return {};
        }
        const std::string status = r.change.processStatus;
        const long count = std::clamp(r.itemCount, 0L, static_cast<long>(r.itemSequences.size()));
        // Every listed item is checked before any is changed.
        std::vector<long> items;
        for (long i = 0; i < count; ++i) {
            const long seq = r.itemSequences[static_cast<std::size_t>(i)];
            if (!FindItemByKey(c.db, r.documentNumber, seq))
                return c.Fail("item-not-found", std::to_string(r.documentNumber) + "/" + std::to_string(seq));
            items.push_back(seq);
        }
        const long listed = static_cast<long>(items.size());
        if (status == "ZZ")
            return {kStatusOk, Digits(0, 5) + Digits(listed, 5), "OK"};
        // The items change in one transaction. The item's form, when the item forms keep it,
        // shows the new process status too.
        service::DeskItemPlace place;
        place.processStatus = status;
        bool damaged = false;
        long refused = 0;
        const std::string why = service::ChangeInTransaction(c, [&] {
            for (long seq : items) {
                refused = seq;
                if (!c.db.Query("UPDATE item SET process_status = ? WHERE doc = ? AND seq = ?",
                                {status, r.documentNumber, seq}) ||
                    !service::ItemFormFollowsDesk(c, r.documentNumber, seq, place, damaged))
                    return false;
            }
            return true;
        });
        if (damaged)
            return service::DamagedItemForm(c, r.documentNumber, refused);
        if (!why.empty())
            return c.Fail("not-served", why);
        return {kStatusOk, Digits(listed, 5) + Digits(0, 5), "OK"};
    });
}

// The label printout of a list of barcodes, in the list's order; a barcode of no item
// refuses the list, naming it.
ServiceAnswer C0136(Context& c, const std::string& image, const std::string&) {
    return Typed<req::C0136Record>(image, [&](req::C0136Record& r) -> Outcome {
        r.printFileName.clear();
        const long count = r.barcodeCount;
        if (count < 1 || count > req::C0136Record::kMaxBarcodes)
            return c.Fail("item-not-found");
        std::vector<service::LabelItem> items;
        for (long i = 0; i < count; ++i) {
            const std::string barcode = Trimmed(r.barcodes[static_cast<std::size_t>(i)]);
            auto item = FindLabelItem(c, barcode);
            if (!item)
                return c.Fail("item-not-found", barcode);
            items.push_back(*item);
        }
        const auto printed = StoreItemLabels(c, items);
        if (!printed)
            return c.Fail("not-served", c.db.LastError());
        r.printFileName = *printed;
        return {};
    });
}

std::string PatronNameOf(DemoDatabase& db, const std::string& id) {
    auto patron = FindPatron(db, id);
    return patron ? patron->name : id;
}

// The item's circulation summary as HTML; every record text is escaped.
// An item of the circulation, or else an item the acquisitions forms keep (an order's or
// a subscription copy's) or a serial issue, which the demo keeps apart: their summary and
// loan history show that they have not circulated.
std::optional<Item> FindItemOrIssue(DemoDatabase& db, long doc, long seq) {
    if (auto item = FindItemByKey(db, doc, seq))
        return item;
    if (auto item = ItemFrom(db.QueryOne("SELECT barcode, doc, seq, sublibrary, order_number, status, '', 'N', 'N' "
                                         "FROM item_form WHERE doc = ? AND seq = ?",
                                         {doc, seq})))
        return item;
    return ItemFrom(db.QueryOne("SELECT barcode, doc, item, sublibrary, description, item_status, process_status, "
                                "'N', 'N' FROM ser_issue WHERE doc = ? AND item = ?",
                                {doc, seq}));
}

ServiceAnswer C0149(Context& c, const std::string& image, const std::string&) {
    return Typed<req::C0149Record>(image, [&](req::C0149Record& r) -> Outcome {
        auto item = FindItemOrIssue(c.db, r.documentNumber, r.itemSequence);
        if (!item)
            return c.Fail("item-not-found", std::to_string(r.documentNumber));
        auto loans = c.db.QueryOne("SELECT COUNT(*) FROM loan_history WHERE doc = ? AND seq = ?",
                                   {item->doc, item->seq});
        auto holds = c.db.QueryOne("SELECT COUNT(*) FROM hold WHERE doc = ? AND seq = ?", {item->doc, item->seq});
        std::string html = "<html><body><h3>" + EscapeHtml(item->title) + "</h3><p>Barcode: " +
                           EscapeHtml(item->barcode) + "<br>Sub-library: " + EscapeHtml(item->sublibrary) +
                           "<br>Process status: " + EscapeHtml(item->processStatus) + "</p><p>Earlier loans: " +
                           std::to_string(loans ? (*loans)[0].AsInteger() : 0) +
                           "<br>Holds: " + std::to_string(holds ? (*holds)[0].AsInteger() : 0) + "</p>";
        if (auto loan = FindLoan(c.db, item->doc, item->seq))
            html += "<p>On loan to " + EscapeHtml(PatronNameOf(c.db, loan->patron)) + " since " +
                    ShownDate(loan->loanDate) + ", due " + ShownDate(loan->dueDate) + "</p>";
        else
            html += "<p>On the shelf</p>";
        r.summaryText = html + "</body></html>";
        return {};
    });
}

// The item's loans that began between two dates as HTML; every record text is escaped.
ServiceAnswer C0165(Context& c, const std::string& image, const std::string&) {
    return Typed<req::C0165Record>(image, [&](req::C0165Record& r) -> Outcome {
        auto item = FindItemOrIssue(c.db, r.documentNumber, r.itemSequence);
        if (!item)
            return c.Fail("item-not-found", std::to_string(r.documentNumber));
        std::vector<SqlRow> rows;
        c.db.Query("SELECT patron, loan_date, due_date, return_date FROM loan_history WHERE doc = ? AND seq = ? "
                   "AND loan_date BETWEEN ? AND ? UNION ALL SELECT patron, loan_date, due_date, 0 FROM loan "
                   "WHERE doc = ? AND seq = ? AND loan_date BETWEEN ? AND ? ORDER BY 2",
                   {item->doc, item->seq, r.fromDate, r.toDate, item->doc, item->seq, r.fromDate, r.toDate}, &rows);
        std::string html = "<html><body><h3>" + EscapeHtml(item->title) + "</h3>";
        if (rows.empty()) {
            html += "<p>No loans from " + ShownDate(r.fromDate) + " to " + ShownDate(r.toDate) + "</p>";
        } else {
            html += "<table><tr><th>Patron</th><th>Loaned</th><th>Due</th><th>Returned</th></tr>";
            for (const SqlRow& row : rows) {
                const long returned = static_cast<long>(row[3].AsInteger());
                html += "<tr><td>" + EscapeHtml(PatronNameOf(c.db, row[0].AsText())) + "</td><td>" +
                        ShownDate(static_cast<long>(row[1].AsInteger())) + "</td><td>" +
                        ShownDate(static_cast<long>(row[2].AsInteger())) + "</td><td>" +
                        (returned != 0 ? ShownDate(returned) : std::string("on loan")) + "</td></tr>";
            }
            html += "</table>";
        }
        r.historyText = html + "</body></html>";
        return {};
    });
}

// The document's description as HTML ("SIMPLE" or "BIB" with a format); every record
// text is escaped.
ServiceAnswer C0169(Context& c, const std::string& image, const std::string& sub) {
    return Typed<req::C0169Record>(image, [&](req::C0169Record& r) -> Outcome {
        // A course document's text is its catalogue document's.
        const bool course = sub.size() > 4 && sub.compare(sub.size() - 4, 4, "-CRS") == 0;
        const long asked = r.documentNumber;
        if (course)
            r.documentNumber = service::CourseCatalogueDocument(c, r.documentNumber);
        std::vector<SqlRow> rows;
        c.db.Query("SELECT title, barcode, sublibrary FROM item WHERE doc = ? ORDER BY seq", {r.documentNumber},
                   &rows);
        if (rows.empty())
            return c.Fail("item-not-found", std::to_string(r.documentNumber));
        std::string html = "<html><body><h3>" + EscapeHtml(rows[0][0].AsText()) + "</h3>";
        if (sub == "BIB" || sub == "BIB-CRS") {
            html += "<p>Document " + std::to_string(r.documentNumber) + "</p><ul>";
            for (const SqlRow& row : rows)
                html += "<li>" + EscapeHtml(row[1].AsText()) + " (" + EscapeHtml(row[2].AsText()) + ")</li>";
            html += "</ul>";
        }
        r.text = html + "</body></html>";
        r.documentNumber = asked;
        return {};
    });
}

// --- loan -------------------------------------------------------------------

ServiceAnswer C0441(Context& c, const std::string& image, const std::string&) {
    return Typed<pel::C0441Record>(image, [&](pel::C0441Record& r) -> Outcome {
        constexpr std::size_t loanWidth =
            static_cast<std::size_t>(pel::C0441Record::Place(&pel::C0441Record::loanLines).width);
        constexpr std::size_t blockWidth =
            static_cast<std::size_t>(pel::C0441Record::Place(&pel::C0441Record::blockLines).width);
        r.conditionCount = 0;
        r.loanLines.clear();
        r.blockLines.clear();
        r.loanLineCount = r.blockLineCount = 0;
        r.overrideAllowed = "N";
        r.printout.file.clear();  // no file service
        auto patron = FindPatron(c.db, r.patronId);
        if (!patron)
            return c.Fail("patron-not-found", r.patronId);
        auto item = FindItem(c.db, r.itemBarcode);
        if (!item)
            return c.Fail("item-not-found", r.itemBarcode);
        if (!service::HoldsFunctionIn(c.db, Upper(r.header.staffUser), "LOAN", item->sublibrary))
            return c.Fail("no-privilege-sublibrary", "LOAN " + item->sublibrary);
        r.documentNumber = item->doc;
        r.itemSequence = item->seq;
        r.loanCode = kDemoLibrary;

        // The patron's blocks as the records give them today, at the item's sub-library.
        const auto standing = service::DerivePatronStanding(c.db, patron->id, item->sublibrary, c.today);
        service::KeepPatronStanding(c.db, patron->id, c.today);
        if (const service::PatronBlock* stop = standing ? standing->Stopping() : nullptr) {
            AddCondition(r.conditions, r.conditionCount, "LOAN-ENABLED", "N",
                         Column(stop->code, 5) + c.db.ReplyText("loan-denied") + ": " + stop->text, stop->code);
            return {kStatusOk, {}, "LOAN DENIED"};
        }
        AddCondition(r.conditions, r.conditionCount, "LOAN-ENABLED", "Y");
        if (item->claimed == "Y") {
            AddCondition(r.conditions, r.conditionCount, "CLAIMED", "Y");
            return {kStatusOk, {}, "CLAIMED"};
        }
        if (item->lost == "Y") {
            AddCondition(r.conditions, r.conditionCount, "LOST", "Y");
            return {kStatusOk, {}, "LOST"};
        }
        auto shelf = c.db.QueryOne(
            "SELECT patron FROM hold WHERE doc = ? AND seq = ? AND status = 'S' AND patron <> ?",
            {item->doc, item->seq, patron->id});
        if (shelf) {
            AddCondition(r.conditions, r.conditionCount, "ON-HOLD", "Y");
            return {kStatusOk, {}, "ON HOLD SHELF"};
        }
        // A patron block is check 101; it passes once staff override it with the check
        // in the selection that a reply handed out: the blocked loan's, or the patron
        // check's when staff overrode the patron's blocks as the patron came (then the
        // loan comes without the override flag, the check already in its selection).
        pel::OverrideSelection held = pel::OverrideSelection::Read(r.overrideList);
        bool overridden = false;
        for (int i = 0; i < held.Count(); ++i) overridden = overridden || held.Code(i) == kPatronBlockCheck;
        if (standing && standing->HasOverridable() && !overridden) {
            // Blocks staff may override: the heading line, then one line per block.
            pel::OverrideSelection raised = pel::OverrideSelection::Read("01" + Digits(kPatronBlockCheck, 4));
            held.Merge(raised);
            r.overrideList = held.Text();
            r.overrideAllowed = "Y";
            AppendEntry(r.blockLines, blockWidth, ListLine({{20, "Code"}, {80, "Block"}}));
            r.blockLineCount = 1;
            for (const service::PatronBlock& b : standing->blocks)
                if (AppendEntry(r.blockLines, blockWidth,
                                ListLine({{20, b.code}, {80, b.text}}, Column(b.code, 6) + b.text)))
                    ++r.blockLineCount;
            return {kStatusField, c.db.ReplyText("blocked"), "BLOCKS"};
        }
        // The period is the loan policy's; a due date staff set in the due-date table of the
        // item's sub-library for the pair of statuses, not past, comes first.
        const auto days = service::LoanDays(c.db, item->status);
        if (!days)
            return c.Fail("loan-no-period", item->status);
        const auto fixed = c.db.QueryOne(
            "SELECT due_date, due_hour FROM due_date WHERE sublibrary = ? AND item_status = ? AND patron_status = ? "
            "AND due_date >= ?",
            {item->sublibrary, item->status, patron->status, c.today});

        if (!c.db.Begin())
            return c.Fail("not-served", c.db.LastError());
        bool ok = true;
        if (auto running = FindLoan(c.db, item->doc, item->seq)) {
            // A running loan is returned before the new one is made.
            AddCondition(r.conditions, r.conditionCount, "ON-LOAN", "Y");
            AddCondition(r.conditions, r.conditionCount, "RETURN-ALLOWED", "Y");
            ok = c.db.Query(
                     "INSERT INTO loan_history(patron, doc, seq, loan_date, due_date, return_date) "
                     "VALUES (?, ?, ?, ?, ?, ?)",
                     {running->patron, item->doc, item->seq, running->loanDate, running->dueDate, c.today}) &&
                 c.db.Query("DELETE FROM loan WHERE doc = ? AND seq = ?", {item->doc, item->seq});
            if (ok)
                AddCondition(r.conditions, r.conditionCount, "RETURN-DONE", "Y");
        }
        Loan loan;
        loan.patron = patron->id;
        loan.loanDate = c.today;
        loan.dueDate = fixed ? static_cast<long>((*fixed)[0].AsInteger()) : AddDays(c.today, *days);
        loan.dueHour = fixed ? static_cast<long>((*fixed)[1].AsInteger()) : 2359;
        ok = ok && c.db.Query(
                       "INSERT INTO loan(patron, doc, seq, loan_date, due_date, due_hour, note) "
                       "VALUES (?, ?, ?, ?, ?, ?, '')",
                       {patron->id, item->doc, item->seq, loan.loanDate, loan.dueDate, loan.dueHour});
        // The patron's own hold on the item is fulfilled by the loan, and its request goes
        // with it (a request left behind would be taken for the next hold made).
        ok = ok && c.db.Query("DELETE FROM hold_request WHERE id IN (SELECT id FROM hold WHERE doc = ? AND seq = ? "
                              "AND patron = ?)",
                              {item->doc, item->seq, patron->id});
        ok = ok && c.db.Query("DELETE FROM hold WHERE doc = ? AND seq = ? AND patron = ?",
                              {item->doc, item->seq, patron->id});
        if (!ok || !c.db.Commit()) {
            std::string why = c.db.LastError();
            c.db.Rollback();
            return c.Fail("not-served", why);
        }
        auto requested = c.db.QueryOne("SELECT patron FROM hold WHERE doc = ? AND seq = ? AND status = 'W'",
                                       {item->doc, item->seq});
        if (requested)
            AddCondition(r.conditions, r.conditionCount, "REQUESTED", "Y");
        AppendEntry(r.loanLines, loanWidth, LoanSessionLine(*item, patron->id, loan));
        r.loanLineCount = 1;
        return {kStatusOk, {}, "LOANED"};
    });
}

// --- item history, circulation log, triggers --------------------------------

// The log's manual notes and staff notes, and the documents' triggers, live in
// tables added to an existing demo database the first time they are used.
bool EnsureHistoryTables(DemoDatabase& db) {
    return db.Query(
               "CREATE TABLE IF NOT EXISTS log_note(entry TEXT PRIMARY KEY, patron TEXT NOT NULL, "
               "doc INTEGER NOT NULL, seq INTEGER NOT NULL, action_date INTEGER NOT NULL, type TEXT NOT NULL, "
               "user_note TEXT NOT NULL)",
               {}) &&
           db.Query(
               "CREATE TABLE IF NOT EXISTS doc_trigger(doc INTEGER NOT NULL, trigger_seq INTEGER NOT NULL, "
               "item_seq INTEGER NOT NULL, open_date INTEGER NOT NULL, trigger_date INTEGER NOT NULL, "
               "staff TEXT NOT NULL, department TEXT NOT NULL, text TEXT NOT NULL, PRIMARY KEY(doc, trigger_seq))",
               {});
}

// One line of a server-formatted list: one column over the whole width, then the key.
std::string ListLine(const std::string& shown, const std::string& key = {}) {
    return std::string("001") + service::ReplyDirection() +
           Digits(static_cast<long long>(shown.size() + 13), 4) + "100L00000" + shown + key;
}

// A page of a paged list: the format line, then from the first position asked for
// (0 asks for the format line and the total only) at most `count` lines.
template <class R>
void FillPage(R& r, const std::string& header, const std::vector<std::string>& lines, long select,
              std::size_t width) {
    r.page.clear();
    AppendEntry(r.page, width, ListLine(header));
    long n = 0;
    const long wanted = std::min<long>(r.count, 50);
    for (long i = r.firstPosition - 1; r.firstPosition > 0 && i < static_cast<long>(lines.size()) && n < wanted; ++i) {
        if (!AppendEntry(r.page, width, lines[static_cast<std::size_t>(i)]))
            break;
        ++n;
    }
    r.count = n;
    r.total = static_cast<long>(lines.size());
    r.selectedPosition = select;
}

struct LogEntry {
    std::string patron, entry, type, text;
    long transaction = 0, date = 0, doc = 0, seq = 0;
};

// The log of a patron or an item: its loans, returns and manual notes, newest first.
std::vector<LogEntry> LogEntries(Context& c, const std::string& patron, long doc, long seq, bool byItem) {
    std::vector<LogEntry> out;
    std::vector<SqlRow> rows;
    const std::string where = byItem ? "doc = ?1 AND seq = ?2" : "patron = ?3";
    c.db.Query("SELECT id, patron, doc, seq, loan_date FROM loan WHERE " + where, {doc, seq, patron}, &rows);
    for (const SqlRow& r : rows)
        out.push_back({r[1].AsText(), "L" + Digits(r[0].AsInteger(), 14), "LO", "Loan",
                       static_cast<long>(r[0].AsInteger()), static_cast<long>(r[4].AsInteger()),
                       static_cast<long>(r[2].AsInteger()), static_cast<long>(r[3].AsInteger())});
    rows.clear();
    c.db.Query("SELECT rowid, patron, doc, seq, return_date, loan_date FROM loan_history WHERE " + where,
               {doc, seq, patron}, &rows);
    // A returned loan keeps both its events: the loan (entry "H") and its return.
    for (const SqlRow& r : rows) {
        out.push_back({r[1].AsText(), "R" + Digits(r[0].AsInteger(), 14), "RE", "Return",
                       100000 + static_cast<long>(r[0].AsInteger()), static_cast<long>(r[4].AsInteger()),
                       static_cast<long>(r[2].AsInteger()), static_cast<long>(r[3].AsInteger())});
        out.push_back({r[1].AsText(), "H" + Digits(r[0].AsInteger(), 14), "LO", "Loan",
                       300000 + static_cast<long>(r[0].AsInteger()), static_cast<long>(r[5].AsInteger()),
                       static_cast<long>(r[2].AsInteger()), static_cast<long>(r[3].AsInteger())});
    }
    rows.clear();
    c.db.Query("SELECT entry, patron, doc, seq, action_date, type, user_note FROM log_note WHERE type = 'MN' AND " +
                   where,
               {doc, seq, patron}, &rows);
    for (const SqlRow& r : rows)
        out.push_back({r[1].AsText(), r[0].AsText(), "MN", "Note: " + r[6].AsText(),
                       200000 + static_cast<long>(std::atol(r[0].AsText().c_str() + 1)),
                       static_cast<long>(r[4].AsInteger()), static_cast<long>(r[2].AsInteger()),
                       static_cast<long>(r[3].AsInteger())});
    std::stable_sort(out.begin(), out.end(), [](const LogEntry& a, const LogEntry& b) { return a.date > b.date; });
    return out;
}

std::string LogLine(Context& c, const LogEntry& e) {
    std::string title;
    if (auto item = FindItemByKey(c.db, e.doc, e.seq))
        title = item->barcode + " " + item->title;
    const std::string shown = ShownDate(e.date) + "  " + e.text + "  " + e.patron + "  " + title;
    return ListLine(shown, Column(e.patron, 12) + Column(e.entry, 15) + Digits(e.transaction, 9) +
                               Digits(e.date, 8) + Column(e.type, 2) + Digits(e.doc, 9) + Digits(e.seq, 6));
}

ServiceAnswer C0177(Context& c, const std::string& image, const std::string& sub) {
    return Typed<req::C0177Record>(image, [&](req::C0177Record& r) -> Outcome {
        if (!EnsureHistoryTables(c.db))
            return c.Fail("not-served", c.db.LastError());
        const bool byItem = sub.find("ITEM") != std::string::npos;
        std::vector<LogEntry> entries = LogEntries(c, Upper(r.patronId), r.documentNumber, r.itemSequence, byItem);
        // The type filter: the codes checked, "ZZ" or none for every type.
        const std::string filter = " " + r.typeFilter + " ";
        const bool everyType = r.typeFilter.empty() || filter.find(" ZZ ") != std::string::npos;
        std::vector<std::string> lines;
        long select = 0;
        for (const LogEntry& e : entries) {
            if (!everyType && filter.find(" " + e.type + " ") == std::string::npos)
                continue;
            if (sub.rfind("SHOW", 0) == 0 && e.transaction != r.transactionNumber)
                continue;
            if (sub.rfind("LOAN", 0) == 0 && r.documentNumber != 0 &&
                (e.doc != r.documentNumber || e.seq != r.itemSequence))
                continue;
            lines.push_back(LogLine(c, e));
            if (e.entry == r.entryKey)
                select = static_cast<long>(lines.size());
        }
        FillPage(r, "Date  Event  Patron  Item", lines, select, req::C0177Record::kPageWidth);
        return {};
    });
}

ServiceAnswer C0178(Context& c, const std::string& image, const std::string& sub) {
    return Typed<req::C0178Record>(image, [&](req::C0178Record& r) -> Outcome {
        if (!EnsureHistoryTables(c.db))
            return c.Fail("not-served", c.db.LastError());
        const std::string patron = Upper(r.patronId);
        if (sub == "CREATE") {
            if (patron.empty() || !FindPatron(c.db, patron))
                return c.Fail("patron-not-found", r.patronId);
            if (r.userNote.empty())
                return {kStatusField, "A note is needed", "FIELD"};
            auto last = c.db.QueryOne("SELECT COUNT(*) FROM log_note", {});
            const std::string entry = "N" + Digits(last ? (*last)[0].AsInteger() + 1 : 1, 14);
            const long date = r.actionDate > 0 ? r.actionDate : c.today;
            if (!c.db.Query("INSERT INTO log_note(entry, patron, doc, seq, action_date, type, user_note) "
                            "VALUES (?, ?, 0, 0, ?, 'MN', ?)",
                            {entry, patron, date, r.userNote}))
                return c.Fail("not-served", c.db.LastError());
            r.entryKey = entry;
            return {};
        }
        const std::string entry = r.entryKey;
        if (sub == "PUT") {
            auto note = c.db.QueryOne("SELECT type FROM log_note WHERE entry = ?", {entry});
            bool ok = note ? c.db.Query("UPDATE log_note SET user_note = ? WHERE entry = ?", {r.userNote, entry})
                           : c.db.Query("INSERT INTO log_note(entry, patron, doc, seq, action_date, type, user_note) "
                                        "VALUES (?, ?, 0, 0, ?, 'XX', ?)",
                                        {entry, patron, c.today, r.userNote});
            return ok ? Outcome{} : c.Fail("not-served", c.db.LastError());
        }
        // GET: the system's text of the event and the staff's note.
        auto note = c.db.QueryOne("SELECT user_note, type FROM log_note WHERE entry = ?", {entry});
        r.userNote = note ? (*note)[0].AsText() : "";
        const char kind = entry.empty() ? ' ' : entry[0];
        if (kind == 'L' || kind == 'R' || kind == 'H') {
            const long id = std::atol(entry.c_str() + 1);
            auto row = kind == 'L'   ? c.db.QueryOne("SELECT doc, seq, loan_date, due_date FROM loan WHERE id = ?", {id})
                       : kind == 'H' ? c.db.QueryOne("SELECT doc, seq, loan_date, due_date FROM loan_history "
                                                     "WHERE rowid = ?",
                                                     {id})
                                     : c.db.QueryOne("SELECT doc, seq, loan_date, return_date FROM loan_history "
                                                     "WHERE rowid = ?",
                                                     {id});
            if (!row)
                return c.Fail("not-served", "no log entry " + entry);
            auto item = FindItemByKey(c.db, static_cast<long>((*row)[0].AsInteger()),
                                      static_cast<long>((*row)[1].AsInteger()));
            const bool lent = kind != 'R';
            r.systemNote = std::string(lent ? "Lent " : "Returned ") +
                           (item ? item->barcode + " " + item->title : std::string()) + ", lent " +
                           ShownDate(static_cast<long>((*row)[2].AsInteger())) +
                           (lent ? ", due " : ", returned ") +
                           ShownDate(static_cast<long>((*row)[3].AsInteger()));
        } else if (!note) {
            return c.Fail("not-served", "no log entry " + entry);
        } else {
            r.systemNote = "Note added by staff";
        }
        return {};
    });
}

// The item's history: its loans (current and returned).
ServiceAnswer C0146(Context& c, const std::string& image, const std::string&) {
    return Typed<req::C0146Record>(image, [&](req::C0146Record& r) -> Outcome {
        std::vector<SqlRow> rows;
        const std::string where = r.itemSequence != 0 ? "doc = ?1 AND seq = ?2" : "doc = ?1";
        c.db.Query("SELECT patron, seq, loan_date, due_date, 0 FROM loan WHERE " + where +
                       " UNION ALL SELECT patron, seq, loan_date, due_date, return_date FROM loan_history WHERE " +
                       where + " ORDER BY 3 DESC",
                   {r.documentNumber, r.itemSequence}, &rows);
        std::vector<std::string> lines;
        for (const SqlRow& row : rows) {
            const long returned = static_cast<long>(row[4].AsInteger());
            lines.push_back(ListLine("Item " + Digits(row[1].AsInteger(), 6) + "  lent to " + row[0].AsText() + " " +
                                     ShownDate(static_cast<long>(row[2].AsInteger())) +
                                     (returned > 0 ? ", returned " + ShownDate(returned)
                                                   : ", due " + ShownDate(static_cast<long>(row[3].AsInteger())))));
        }
        FillPage(r, "Loans of the item", lines, 0, 50000);
        return {};
    });
}

// The item's changes: what its record says now (status, process status, lost, claimed).
std::vector<Item> ItemsOf(Context& c, long doc, long seq) {
    std::vector<SqlRow> rows;
    c.db.Query(std::string(kItemColumns) + (seq != 0 ? "WHERE doc = ?1 AND seq = ?2" : "WHERE doc = ?1") +
                   " ORDER BY seq",
               {doc, seq}, &rows);
    std::vector<Item> items;
    for (const SqlRow& row : rows)
        if (auto item = ItemFrom(row))
            items.push_back(*item);
    return items;
}

ServiceAnswer C0148(Context& c, const std::string& image, const std::string&) {
    return Typed<req::C0148Record>(image, [&](req::C0148Record& r) -> Outcome {
        std::vector<std::string> lines;
        for (const Item& item : ItemsOf(c, r.documentNumber, r.itemSequence)) {
            lines.push_back(ListLine(item.barcode + "  status " + item.status + ", sub-library " + item.sublibrary));
            if (!item.processStatus.empty())
                lines.push_back(ListLine(item.barcode + "  process status " + item.processStatus));
            if (item.lost == "Y")
                lines.push_back(ListLine(item.barcode + "  declared lost"));
            if (item.claimed == "Y")
                lines.push_back(ListLine(item.barcode + "  claimed returned"));
        }
        FillPage(r, "Changes of the item", lines, 0, 50000);
        return {};
    });
}

// The item's versions: the demo keeps one, the record as it stands (history sequence 1).
ServiceAnswer C0139(Context& c, const std::string& image, const std::string&) {
    return Typed<req::C0139Record>(image, [&](req::C0139Record& r) -> Outcome {
        std::vector<std::string> lines;
        long select = 0;
        for (const Item& item : ItemsOf(c, r.documentNumber, r.itemSequence)) {
            lines.push_back(ListLine(item.barcode + "  " + item.title + "  (current)",
                                     Digits(item.doc, 9) + Digits(item.seq, 6) + Digits(1, 6)));
            if (item.seq == r.selectedItemSequence && r.selectedHistorySequence == 1)
                select = static_cast<long>(lines.size());
        }
        FillPage(r, "Versions", lines, select, req::C0139Record::kPageWidth);
        return {};
    });
}

// C0164: an item's version restored as its record. The demo keeps one version, the
// record as it stands, so restoring it changes nothing and says so; any other version
// is refused.
ServiceAnswer C0164(Context& c, const std::string& image, const std::string&) {
    return Typed<req::C0164Record>(image, [&](req::C0164Record& r) -> Outcome {
        auto item = FindItemByKey(c.db, r.documentNumber, r.itemSequence);
        if (!item)
            return c.Fail("item-not-found",
                          std::to_string(r.documentNumber) + "/" + std::to_string(r.itemSequence));
        if (r.historySequence != 1)
            return c.Fail("version-not-found", std::to_string(r.historySequence));
        r.header.extraText =
            "Item " + item->barcode + ": the version chosen is the record as it stands; nothing changed.";
        return {};
    });
}

ServiceAnswer C0152(Context& c, const std::string& image, const std::string& sub) {
    return Typed<req::C0152Record>(image, [&](req::C0152Record& r) -> Outcome {
        auto item = FindItemByKey(c.db, r.documentNumber, r.itemSequence);
        // A serial's issue has its own history text.
        if (!item && sub.empty() && service::SerialIssueHistory(c, r.documentNumber, r.itemSequence, r.text))
            return {};
        // Without a sub-function: the item as it is now.
        if (!item || (!sub.empty() && r.historySequence != 1))
            return c.Fail("item-not-found", "version " + std::to_string(r.historySequence));
        r.text = "##LABEL Item##<p><b>" + EscapeHtml(item->title) + "</b></p><p>Barcode " +
                 EscapeHtml(item->barcode) + ", sub-library " + EscapeHtml(item->sublibrary) + ", status " +
                 EscapeHtml(item->status) + "</p>";
        return {};
    });
}

std::string TriggerLine(const SqlRow& row) {
    // doc, trigger_seq, item_seq, trigger_date, department, text
    return ListLine(ShownDate(static_cast<long>(row[3].AsInteger())) + "  " + row[4].AsText() + "  " + row[5].AsText(),
                    Digits(row[0].AsInteger(), 9) + Digits(row[1].AsInteger(), 3) + Digits(row[2].AsInteger(), 6));
}

ServiceAnswer C0133(Context& c, const std::string& image, const std::string&) {
    return Typed<req::C0133Record>(image, [&](req::C0133Record& r) -> Outcome {
        if (!EnsureHistoryTables(c.db))
            return c.Fail("not-served", c.db.LastError());
        std::vector<SqlRow> rows;
        c.db.Query("SELECT doc, trigger_seq, item_seq, trigger_date, department, text FROM doc_trigger "
                   "WHERE doc = ? ORDER BY trigger_seq",
                   {r.documentNumber}, &rows);
        std::vector<std::string> lines;
        long select = 0;
        for (const SqlRow& row : rows) {
            lines.push_back(TriggerLine(row));
            if (row[1].AsInteger() == r.selectedTriggerSequence)
                select = static_cast<long>(lines.size());
        }
        FillPage(r, "Date  Department  Text", lines, select, req::C0133Record::kPageWidth);
        return {};
    });
}

ServiceAnswer C0134(Context& c, const std::string& image, const std::string& sub) {
    return Typed<req::C0134Record>(image, [&](req::C0134Record& r) -> Outcome {
        if (!EnsureHistoryTables(c.db))
            return c.Fail("not-served", c.db.LastError());
        if (sub == "GET") {
            auto row = c.db.QueryOne("SELECT open_date, trigger_date, staff, department, text FROM doc_trigger "
                                     "WHERE doc = ? AND trigger_seq = ?",
                                     {r.documentNumber, r.triggerSequence});
            if (!row)
                return c.Fail("not-served", "no trigger " + std::to_string(r.triggerSequence));
            r.openDate = static_cast<long>((*row)[0].AsInteger());
            r.triggerDate = static_cast<long>((*row)[1].AsInteger());
            r.staffUser = (*row)[2].AsText(), r.department = (*row)[3].AsText(), r.triggerText = (*row)[4].AsText();
            return {};
        }
        if (sub == "DELETE") {
            if (!c.db.Query("DELETE FROM doc_trigger WHERE doc = ? AND trigger_seq = ?",
                            {r.documentNumber, r.triggerSequence}) ||
                c.db.Changes() != 1)
                return c.Fail("not-served", "no trigger " + std::to_string(r.triggerSequence));
            return {};
        }
        if (r.triggerText.empty())
            return {kStatusField, "The trigger needs a text", "FIELD"};
        if (r.triggerDate <= 0)
            return {kStatusField, "The trigger needs a date", "FIELD"};
        if (sub == "NEW") {
            auto last = c.db.QueryOne("SELECT COALESCE(MAX(trigger_seq), 0) FROM doc_trigger WHERE doc = ?",
                                      {r.documentNumber});
            r.triggerSequence = static_cast<long>(last ? (*last)[0].AsInteger() + 1 : 1);
            if (r.triggerSequence > 999)
                return c.Fail("not-served", "too many triggers");
            r.openDate = c.today;
            if (!c.db.Query("INSERT INTO doc_trigger(doc, trigger_seq, item_seq, open_date, trigger_date, staff, "
                            "department, text) VALUES (?, ?, 0, ?, ?, ?, ?, ?)",
                            {r.documentNumber, r.triggerSequence, r.openDate, r.triggerDate, Upper(r.staffUser),
                             Upper(r.department), r.triggerText}))
                return c.Fail("not-served", c.db.LastError());
            return {};
        }
        if (!c.db.Query("UPDATE doc_trigger SET trigger_date = ?, staff = ?, department = ?, text = ? "
                        "WHERE doc = ? AND trigger_seq = ?",
                        {r.triggerDate, Upper(r.staffUser), Upper(r.department), r.triggerText, r.documentNumber,
                         r.triggerSequence}) ||
            c.db.Changes() != 1)
            return c.Fail("not-served", "no trigger " + std::to_string(r.triggerSequence));
        return {};
    });
}

// The library's triggers due from `from` to `to` days after today.
ServiceAnswer C0137(Context& c, const std::string& image, const std::string&) {
    return Typed<req::C0137Record>(image, [&](req::C0137Record& r) -> Outcome {
        if (!EnsureHistoryTables(c.db))
            return c.Fail("not-served", c.db.LastError());
        const std::string order = r.sortType == "DEPT" ? "department, trigger_date" : "trigger_date, doc";
        std::vector<SqlRow> rows;
        c.db.Query("SELECT doc, trigger_seq, item_seq, trigger_date, department, text FROM doc_trigger "
                   "WHERE trigger_date BETWEEN ? AND ? AND (? = '' OR department = ?) ORDER BY " +
                       order,
                   {AddDays(c.today, static_cast<int>(r.fromDays)), AddDays(c.today, static_cast<int>(r.toDays)),
                    Upper(r.department), Upper(r.department)},
                   &rows);
        std::vector<std::string> lines;
        for (const SqlRow& row : rows) lines.push_back(TriggerLine(row));
        FillPage(r, "Date  Department  Text", lines, lines.empty() ? 0 : 1, req::C0137Record::kPageWidth);
        return {};
    });
}

// --- return -----------------------------------------------------------------

// Days from one yyyymmdd date to a later one (0 when not later or not dates).
long DaysLate(long due, long returned) {
    auto day = [](long date) -> long {
        const int y = static_cast<int>(date / 10000), m = static_cast<int>(date / 100 % 100),
                  d = static_cast<int>(date % 100);
        if (y < 1 || m < 1 || m > 12 || d < 1 || d > 31)
            return -1;
        // Days from the civil calendar's epoch (proleptic Gregorian).
        const int yy = y - (m <= 2 ? 1 : 0);
        const int era = (yy >= 0 ? yy : yy - 399) / 400;
        const int yoe = yy - era * 400;
        const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
        const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
        return static_cast<long>(era) * 146097 + doe;
    };
    const long a = day(due), b = day(returned);
    return a >= 0 && b > a ? b - a : 0;
}

// The late-return fine: cents a day, at most the cap (the demo's return conditions, code
// table "LATE-FINE" entries "DAY" and "MAX" in cents; 10 a day up to 2000 without them).
long LateFineCents(Context& c, long days) {
    auto setting = [&](const char* code, long fallback) {
        auto row = c.db.QueryOne("SELECT text FROM code_table WHERE name = 'LATE-FINE' AND code = ?", {code});
        if (!row)
            return fallback;
        const std::string text = (*row)[0].AsText();
        char* end = nullptr;
        const long value = std::strtol(text.c_str(), &end, 10);
        return end != text.c_str() && value >= 0 ? value : fallback;
    };
    const long perDay = setting("DAY", 10);
    const long cap = setting("MAX", 2000);
    return days <= 0 ? 0 : std::min(cap, days * perDay);
}

ServiceAnswer C0442(Context& c, const std::string& image, const std::string& sub) {
    if (sub != "RET-PELVO")
        return Refuse(image, kStatusNotServed, c.db.ReplyText("not-served") + ": C0442 " + sub, "NOT SERVED");
    return Typed<pel::C0442Record>(image, [&](pel::C0442Record& r) -> Outcome {
        r.conditionCount = 0;
        r.displayText.clear();
        auto item = FindItem(c.db, r.itemBarcode);
        if (!item)
            return c.Fail("item-not-found", r.itemBarcode);
        if (!service::HoldsFunctionIn(c.db, Upper(r.header.staffUser), "RETURN", item->sublibrary))
            return c.Fail("no-privilege-sublibrary", "RETURN " + item->sublibrary);
        r.subLibrary = item->sublibrary;
        r.documentNumber = item->doc;
        r.itemSequence = item->seq;
        AddCondition(r.conditions, r.conditionCount, "RETURN-ENABLED", "Y");
        const bool confirmed = r.confirmFlag == "Y";
        if (!confirmed && (item->claimed == "Y" || item->lost == "Y")) {
            if (item->claimed == "Y")
                AddCondition(r.conditions, r.conditionCount, "CLAIMED", "Y");
            if (item->lost == "Y")
                AddCondition(r.conditions, r.conditionCount, "LOST", "Y");
            return {kStatusOk, {}, "CONFIRM"};
        }
        auto loan = FindLoan(c.db, item->doc, item->seq);
        const long returnDate = r.dates.firstDate > 0 ? r.dates.firstDate : c.today;
        const long returnHour = r.dates.firstDate > 0 ? r.dates.firstHour : c.hour;
        if (!c.db.Begin())
            return c.Fail("not-served", c.db.LastError());
        bool ok = c.db.Query("UPDATE item SET lost = 'N', claimed = 'N' WHERE doc = ? AND seq = ?",
                             {item->doc, item->seq});
        const long daysLate = loan ? DaysLate(loan->dueDate, returnDate) : 0;
        long fineCents = LateFineCents(c, daysLate);
        // The fine goes no further than the balance the patron's records carry.
        if (loan && fineCents > 0)
            fineCents = static_cast<long>(std::clamp<long long>(
                service::kMostCashBalance + service::CashBalanceHundredths(c, loan->patron), 0, fineCents));
        if (loan && fineCents > 0) {
            ok = ok && c.db.Query("UPDATE patron SET balance = balance + ? WHERE id = ?",
                                  {static_cast<double>(fineCents) / 100.0, loan->patron});
            // The fine is also an open transaction of the patron's cash account.
            ok = ok && c.db.Query(
                           "INSERT INTO cash_transaction(patron, created, sublibrary, doc, seq, type, status, amount, "
                           "settled, waivable, description, key_text, target, payment_mode, payment_id, note, closed) "
                           "VALUES (?, ?, ?, ?, ?, 2, 'O', ?, 0, 'Y', ?, '', '', 0, '', '', 0)",
                           {loan->patron, returnDate, item->sublibrary, item->doc, item->seq,
                            static_cast<long long>(-fineCents), "Late return: " + item->title});
        }
        if (loan) {
            ok = ok &&
                 c.db.Query(
                     "INSERT INTO loan_history(patron, doc, seq, loan_date, due_date, return_date) "
                     "VALUES (?, ?, ?, ?, ?, ?)",
                     {loan->patron, item->doc, item->seq, loan->loanDate, loan->dueDate, returnDate}) &&
                 c.db.Query("DELETE FROM loan WHERE doc = ? AND seq = ?", {item->doc, item->seq});
        }
        if (!ok || !c.db.Commit()) {
            std::string why = c.db.LastError();
            c.db.Rollback();
            return c.Fail("not-served", why);
        }
        if (!loan)
            return {kStatusOk, {}, "NOT ON LOAN"};
        AddCondition(r.conditions, r.conditionCount, "ON-LOAN", "Y");
        char lateText[120] = "";
        if (daysLate > 0) {
            std::snprintf(lateText, sizeof lateText, "Returned %ld day%s late; fine %ld.%02ld", daysLate,
                          daysLate == 1 ? "" : "s", fineCents / 100, fineCents % 100);
            AddCondition(r.conditions, r.conditionCount, "LATE-RETURN", "Y", lateText);
        }
        if (!loan->note.empty())
            AddCondition(r.conditions, r.conditionCount, "LOAN-NOTE", "Y", loan->note);
        auto patron = FindPatron(c.db, loan->patron);
        r.patronId = loan->patron;
        r.patronField10 = patron ? patron->title : "";
        r.patronField100 = patron ? patron->name : "";
        r.patronKey = patron ? patron->barcode : "";
        r.patronCode = kDemoLibrary;
        r.dates.firstDate = loan->dueDate;
        r.dates.firstHour = loan->dueHour;
        r.dates.secondDate = returnDate;
        r.dates.secondHour = returnHour;

        std::string hold;
        auto waiting = c.db.QueryOne(
            "SELECT h.patron, h.pickup, p.name FROM hold h JOIN patron p ON p.id = h.patron "
            "WHERE h.doc = ? AND h.seq = ? AND h.status = 'W' ORDER BY h.id",
            {item->doc, item->seq});
        if (waiting) {
            auto panel = c.db.QueryOne("SELECT html FROM panel WHERE key = 'hold'", {});
            hold = panel ? (*panel)[0].AsText() : "";
            auto put = [&](const std::string& mark, const std::string& value) {
                for (auto at = hold.find(mark); at != std::string::npos;
                     at = hold.find(mark, at + value.size()))
                    hold.replace(at, mark.size(), value);
            };
            put("%HOLDPATRON%", EscapeHtml((*waiting)[2].AsText()));
            put("%PICKUP%", EscapeHtml((*waiting)[1].AsText()));
        }
        auto panel = c.db.QueryOne("SELECT html FROM panel WHERE key = 'return'", {});
        std::string html = panel ? (*panel)[0].AsText() : "";
        auto put = [&](const std::string& mark, const std::string& value) {
            for (auto at = html.find(mark); at != std::string::npos; at = html.find(mark, at + value.size()))
                html.replace(at, mark.size(), value);
        };
        put("%TITLE%", EscapeHtml(item->title));
        put("%PATRON%", EscapeHtml(patron ? patron->name : loan->patron));
        put("%DUE%", ShownDateTime(loan->dueDate, loan->dueHour));
        put("%RETURNED%", ShownDateTime(returnDate, returnHour));
        put("%HOLD%", hold);
        if (daysLate > 0) {
            // The late return and its fine on the desk's display, before the hold note.
            const std::string late = "<p><b>" + EscapeHtml(lateText) + "</b></p>";
            const auto at = html.find("</body>");
            html.insert(at == std::string::npos ? html.size() : at, late);
        }
        r.displayText = html;
        return {kStatusOk, {}, "RETURNED"};
    });
}

ServiceAnswer C0412(Context& c, const std::string& image, const std::string&) {
    return Typed<pel::C0412Record>(image, [&](pel::C0412Record& r) -> Outcome {
        auto item = FindItemByKey(c.db, r.documentNumber, r.itemSequence);
        if (!item)
            return c.Fail("item-not-found");
        auto waiting = c.db.QueryOne("SELECT COUNT(*) FROM hold WHERE doc = ? AND seq = ? AND status = 'W'",
                                     {item->doc, item->seq});
        r.holdsWaiting = waiting && (*waiting)[0].AsInteger() > 0 ? "Y" : "N";
        r.photocopiesWaiting = "N";
        return {};
    });
}

// --- patron desk ------------------------------------------------------------

long CountOf(DemoDatabase& db, const std::string& sql, const std::vector<SqlValue>& params) {
    auto row = db.QueryOne(sql, params);
    return row && !row->empty() ? static_cast<long>((*row)[0].AsInteger()) : 0;
}

// The block lines of a patron: the heading line, then one line per block.
long BlockLines(const std::optional<service::PatronStanding>& standing, std::string& field, std::size_t width) {
    field.clear();
    if (!standing || standing->blocks.empty())
        return 0;
    AppendEntry(field, width, ListLine({{20, "Code"}, {80, "Block"}}));
    long lines = 1;
    for (const service::PatronBlock& b : standing->blocks)
        if (AppendEntry(field, width, ListLine({{20, b.code}, {80, b.text}}, Column(b.code, 6) + b.text)))
            ++lines;
    return lines;
}

// The patron's standing as the records give it today (the desk's patron row kept with it).
std::optional<service::PatronStanding> StandingAtTheDesk(Context& c, Patron& p) {
    auto standing = service::DerivePatronStanding(c.db, p.id, {}, c.today);
    service::KeepPatronStanding(c.db, p.id, c.today);
    if (auto row = FindPatron(c.db, p.id))
        p = *row;
    return standing;
}

ServiceAnswer C0438(Context& c, const std::string& image, const std::string& sub) {
    return Typed<pel::C0438Record>(image, [&](pel::C0438Record& r) -> Outcome {
        auto p = FindPatron(c.db, r.patronId);
        if (!p)
            return c.Fail("patron-not-found", r.patronId);
        constexpr std::size_t width =
            static_cast<std::size_t>(pel::C0438Record::Place(&pel::C0438Record::lines).width);
        const auto standing = StandingAtTheDesk(c, *p);
        r.patronBarcode = p->barcode;
        // Every patron is a borrower here: what stops a loan is a block, and the patron
        // check lists each with its reason.
        r.overrideAllowed = standing && standing->MayBorrow() && standing->HasOverridable() ? "Y" : "N";
        r.borrowerFlag = "Y";
        const vorla::Money owed = vorla::Money::FromDouble(p->balance).value_or(vorla::Money{});
        r.balanceSign = owed.IsNegative() || owed.IsZero() ? "C" : "D";
        r.balance = owed.Abs();
        r.transferredSign = "C";
        r.transferredSum = {};
        // The fines the cash page shows, not every fee owed.
        r.fineSum = service::TotalsOf(c, p->id).fines;
        r.email = p->email;
        r.lineCount = sub == "PELVO" ? service::LocalRecordLines(c, p->id, r.lines, width)
                                     : BlockLines(standing, r.lines, width);
        std::string blocks;
        for (const service::PatronBlock& b : standing ? standing->blocks : std::vector<service::PatronBlock>{})
            blocks += "<p><b>" + EscapeHtml(b.code + " " + b.text) + "</b></p>";
        const long loans = CountOf(c.db, "SELECT COUNT(*) FROM loan WHERE patron = ?", {p->id});
        const long overdue =
            CountOf(c.db, "SELECT COUNT(*) FROM loan WHERE patron = ? AND due_date < ?", {p->id, c.today});
        // The text shows the balance as the desk's balance field does: a debt is negative.
        char balance[32];
        std::snprintf(balance, sizeof balance, "%.2f", p->balance == 0 ? 0.0 : -p->balance);
        r.displayText =
            "<html><body><h3>" + EscapeHtml(p->title + " " + p->name) + "</h3><p>ID " + EscapeHtml(p->id) +
            ", barcode " + EscapeHtml(p->barcode) + "</p><p>Loans: " + std::to_string(loans) +
            ", overdue: " + std::to_string(overdue) + "</p><p>Balance: " + balance + "</p>" +
            blocks + "</body></html>";
        return {};
    });
}

ServiceAnswer C0404(Context& c, const std::string& image, const std::string&) {
    return Typed<pel::C0404Record>(image, [&](pel::C0404Record& r) -> Outcome {
        auto p = FindPatron(c.db, r.patronId);
        if (!p)
            return c.Fail("patron-not-found", r.patronId);
        constexpr std::size_t width =
            static_cast<std::size_t>(pel::C0404Record::Place(&pel::C0404Record::lines).width);
        const auto standing = StandingAtTheDesk(c, *p);
        // "Y": staff may override every block there is.
        r.patronFlag = standing && standing->MayBorrow() ? "Y" : "N";
        r.itemsOnHold =
            CountOf(c.db, "SELECT COUNT(*) FROM hold WHERE patron = ? AND status = 'S'", {p->id}) > 0 ? "Y"
                                                                                                      : "N";
        r.loanItemsOnHold = "N";
        // The blocks staff may override go as the loan's patron block check, which the
        // desk adds to the check's and the loan's selections when staff override them
        // here; a check again with it in the selection lists them no more.
        const bool overridable = standing && standing->MayBorrow() && standing->HasOverridable();
        const pel::OverrideSelection sent = pel::OverrideSelection::Read(r.overrideList);
        bool overridden = false;
        for (int i = 0; i < sent.Count(); ++i) overridden = overridden || sent.Code(i) == kPatronBlockCheck;
        r.lineCount = overridable && overridden ? 0 : BlockLines(standing, r.lines, width);
        if (r.lineCount == 0)
            r.lines.clear();
        r.overrideList = overridable ? "01" + Digits(kPatronBlockCheck, 4) : "00";
        return {};
    });
}

ServiceAnswer C0482(Context& c, const std::string& image, const std::string&) {
    return Typed<pel::C0482Record>(image, [&](pel::C0482Record& r) -> Outcome {
        auto p = FindPatron(c.db, r.patronId);
        if (!p)
            return c.Fail("patron-not-found", r.patronId);
        const long loans = CountOf(c.db, "SELECT COUNT(*) FROM loan WHERE patron = ?", {p->id});
        const long overdue =
            CountOf(c.db, "SELECT COUNT(*) FROM loan WHERE patron = ? AND due_date < ?", {p->id, c.today});
        r.text = "<html><body><p>" + EscapeHtml(p->name) + ": " + std::to_string(loans) + " loans, " +
                 std::to_string(overdue) + " overdue</p></body></html>";
        return {};
    });
}

ServiceAnswer C0460(Context& c, const std::string& image, const std::string& sub) {
    return Typed<pel::C0460Record>(image, [&](pel::C0460Record& r) -> Outcome {
        for (auto& t : r.patronTitles) t.clear();
        for (auto& t : r.itemTitles) t.clear();
        for (auto& t : r.administrationTitles) t.clear();
        if (sub == "BOR") {
            auto p = FindPatron(c.db, r.patronId);
            if (!p)
                return c.Fail("patron-not-found", r.patronId);
            // The slots of the patron tree's titles: 1 the patron, 2 cash, 3 loans, 4 holds.
            char balance[32];
            std::snprintf(balance, sizeof balance, "(%.2f)", p->balance == 0 ? 0.0 : -p->balance);
            r.patronTitles[0] = p->name;
            r.patronTitles[1] = balance;
            r.patronTitles[2] =
                "(" + std::to_string(CountOf(c.db, "SELECT COUNT(*) FROM loan WHERE patron = ?", {p->id})) + ")";
            r.patronTitles[3] =
                "(" + std::to_string(CountOf(c.db, "SELECT COUNT(*) FROM hold WHERE patron = ?", {p->id})) + ")";
            return {};
        }
        if (sub == "COURSE") {
            // The administration tree's titles: 1 the course information, 2 its documents.
            auto row = c.db.QueryOne("SELECT name, (SELECT COUNT(*) FROM course_doc d WHERE d.library = course.library "
                                     "AND d.number = course.number AND d.seq = course.seq) FROM course "
                                     "WHERE library = ? AND number = ? AND seq = ?",
                                     {kDemoLibrary, service::TrimmedRight(r.courseNumber), r.courseSequence});
            if (!row)
                return c.Fail("course-not-found", service::TrimmedRight(r.courseNumber));
            r.administrationTitles[0] = (*row)[0].AsText();
            r.administrationTitles[1] = "(" + std::to_string((*row)[1].AsInteger()) + ")";
            return {};
        }
        auto item = FindItemByKey(c.db, r.documentNumber, r.itemSequence);
        if (!item)
            return c.Fail("item-not-found");
        // The slots of the item tree's titles: 1 the items list, 2 the record, 3 the item,
        // 4 holds, 6 the loan.
        r.itemTitles[0] = "(" +
                          std::to_string(CountOf(c.db, "SELECT COUNT(*) FROM item WHERE doc = ?", {item->doc})) +
                          ")";
        r.itemTitles[1] = item->title;
        r.itemTitles[2] = item->barcode;
        r.itemTitles[3] = "(" +
                          std::to_string(CountOf(c.db, "SELECT COUNT(*) FROM hold WHERE doc = ? AND seq = ?",
                                                 {item->doc, item->seq})) +
                          ")";
        r.itemTitles[5] = std::string("(") + (FindLoan(c.db, item->doc, item->seq) ? "1" : "0") + ")";
        return {};
    });
}

// --- item desk --------------------------------------------------------------

ServiceAnswer C0461(Context& c, const std::string& image, const std::string& sub) {
    return Typed<pel::C0461Record>(image, [&](pel::C0461Record& r) -> Outcome {
        // By document number: its first item (the search tab opens a record at the desk so).
        auto item = sub == "BY-RECKEY" ? FindItemByKey(c.db, r.documentNumber, r.itemSequence)
                    : sub == "BY-DOCNO"
                        ? ItemFrom(c.db.QueryOne(std::string(kItemColumns) + "WHERE doc = ? ORDER BY seq LIMIT 1",
                                                 {r.documentNumber}))
                        : FindItem(c.db, r.barcode);
        if (!item)
            return c.Fail("item-not-found", r.barcode);
        auto loan = FindLoan(c.db, item->doc, item->seq);
        r.barcode = item->barcode;
        r.callNumber.clear();
        r.documentNumber = item->doc;
        r.itemSequence = item->seq;
        r.shortLoanNumber = service::ShortLoanNumber(c, item->doc, item->seq);
        r.loanStatus = loan ? "Y" : "N";
        r.itemText1 = item->title;
        r.itemText2 = item->sublibrary;
        r.displayText = item->title + " / " + item->barcode;
        for (auto& l : r.libraries) l.clear();
        r.libraries[0] = item->sublibrary;
        r.lines.clear();
        r.lineCount = 0;
        if (sub == "CIC") {
            // The format line, then the item itself (the demo holds one copy per title).
            const std::string status = loan ? "On loan" : "On shelf";
            AppendEntry(r.lines, pel::C0461Record::kLinesWidth,
                        ListLine({{40, "Barcode"}, {30, "Sub-library"}, {30, "Status"}}));
            AppendEntry(r.lines, pel::C0461Record::kLinesWidth,
                        ListLine({{40, item->barcode}, {30, item->sublibrary}, {30, status}},
                                 Digits(item->doc, 9) + Digits(item->seq, 6) + Column(item->barcode, 31) +
                                     Column(item->sublibrary, 6) + status));
            r.lineCount = 1;
        }
        return {};
    });
}

// --- loan records -----------------------------------------------------------

ServiceAnswer C0423(Context& c, const std::string& image, const std::string& sub) {
    return Typed<pel::C0423Record>(image, [&](pel::C0423Record& r) -> Outcome {
        auto loan = FindLoan(c.db, r.documentNumber, r.itemSequence);
        if (!loan)
            return c.Fail("not-on-loan");
        if (sub == "GET") {
            const std::string note = loan->note;
            r.loanNote1 = note.substr(0, std::min<std::size_t>(30, note.size()));
            r.loanNote2 = note.size() > 30 ? note.substr(30, 30) : std::string();
            r.replacementCost = {};
            return {};
        }
        // A lost or claimed loan is marked on its item, whose list shows the letter.
        if (sub == "LOST" || sub == "CLAIM") {
            const std::string sql = sub == "LOST" ? "UPDATE item SET lost = 'Y' WHERE doc = ? AND seq = ?"
                                                  : "UPDATE item SET claimed = 'Y' WHERE doc = ? AND seq = ?";
            if (!c.db.Query(sql, {r.documentNumber, r.itemSequence}))
                return c.Fail("not-served", c.db.LastError());
            return {};
        }
        std::string note = Column(r.loanNote1, 30) + r.loanNote2;
        while (!note.empty() && note.back() == ' ') note.pop_back();
        if (!c.db.Query("UPDATE loan SET note = ? WHERE doc = ? AND seq = ?",
                        {note, r.documentNumber, r.itemSequence}))
            return c.Fail("not-served", c.db.LastError());
        return {};
    });
}

// The renewal slip kept as a printout and named in the answer; false when it could not be
// kept.
template <typename Answer, typename ItemRow, typename PatronRow>
bool KeepRenewalSlip(Context& c, Answer& r, const ItemRow& item, const std::string& patronId,
                     const PatronRow& patron, long due, long hour) {
    const auto printed =
        service::StoreRenewalSlip(c, item.barcode, patronId + (patron ? " " + patron->name : std::string()),
                                  item.barcode + " " + item.title, ShownDateTime(due, hour));
    // The renewal is made before its slip: a slip refused for coming faster than a desk
    // prints leaves it made, without a slip.
    if (!printed && !service::PrintoutRefused().empty()) {
        r.printout.file.clear();
        r.printoutLibrary.clear();
        return true;
    }
    if (!printed)
        return false;
    r.printout.file = *printed;
    r.printoutLibrary = printed->empty() ? std::string() : std::string(kDemoLibrary);
    return true;
}

// The renewal of loans (C0445). GET proposes the due date the loan rule gives for one
// loan, CHECK whether the patron's loans may be renewed at all and the date for them;
// PUT renews one loan with the date the dialog sends and prints the renewal; AUTO renews
// one loan of a renewal run, a hold of another patron on the item being a check the staff
// may override (status 20), which FORCE-AUTO then passes by; EXTEND changes the due date.
// The message list's first line is its format, the next one the loan's message: position
// 4, document 9, sequence 6, text.
ServiceAnswer C0445(Context& c, const std::string& image, const std::string& sub) {
    return Typed<pel::C0445Record>(image, [&](pel::C0445Record& r) -> Outcome {
        r.printout.file.clear();
        r.printoutLibrary.clear();
        r.overrideAllowed = "N";
        r.extensionNeeded = "N";
        r.loanLines.clear();
        r.checkLines.clear();
        r.loanLineCount = r.checkLineCount = 0;
        constexpr std::size_t checkWidth =
            static_cast<std::size_t>(pel::C0445Record::Place(&pel::C0445Record::checkLines).width);
        // The loan policy's period of the item's status.
        const auto ruleDays = [&](const std::string&, long doc, long seq) {
            const auto item = FindItemByKey(c.db, doc, seq);
            const auto days = item ? service::LoanDays(c.db, item->status) : std::nullopt;
            return days ? *days : 0;
        };
        const auto message = [&](const std::string& text) {
            AppendEntry(r.checkLines, checkWidth, ListLine({{100, "Renewal"}}));
            AppendEntry(r.checkLines, checkWidth,
                        ListLine({{100, text}}, Digits(r.position, 4) + Digits(r.documentNumber, 9) +
                                                    Digits(r.itemSequence, 6) + text));
            r.checkLineCount = 2;
        };
        if (sub == "CHECK") {
            auto patron = FindPatron(c.db, service::TrimmedRight(r.patronId));
            if (!patron)
                return c.Fail("patron-not-found", r.patronId);
            if (patron->mayBorrow != "Y")
                return c.Fail("loan-denied", patron->id);
            r.dueDate = AddDays(c.today, 14);
            r.dueHour = 2359;
            return {};
        }
        auto loan = FindLoan(c.db, r.documentNumber, r.itemSequence);
        auto item = loan ? FindItemByKey(c.db, r.documentNumber, r.itemSequence) : std::nullopt;
        if (!loan || !item)
            return c.Fail("not-on-loan");
        r.patronId = loan->patron;
        const long ruled = AddDays(std::max(c.today, loan->dueDate), ruleDays(loan->patron, item->doc, item->seq));
        if (sub == "GET") {
            r.dueDate = ruled;
            r.dueHour = 2359;
            return {};
        }
        // A due date sent is the new one; none extends by the loan rule. The date of a
        // renewal run is one for all the patron's loans: it never shortens one.
        long due = r.dueDate > 0 ? r.dueDate : ruled;
        long hour = r.dueHour > 0 && r.dueHour < 2400 ? r.dueHour : 2359;
        if ((sub == "AUTO" || sub == "FORCE-AUTO") && due < loan->dueDate) {
            due = ruled;
            hour = 2359;
        }
        if (due < c.today) {
            if (sub == "PUT")
                return {requests::kStatusFieldError, c.db.ReplyText("renew-date-past"), "renew-date-past", 1};
            return c.Fail("not-served", "due date before today");
        }
        if (sub == "AUTO") {
            auto held = c.db.QueryOne("SELECT patron FROM hold WHERE doc = ? AND seq = ? AND patron <> ? LIMIT 1",
                                      {r.documentNumber, r.itemSequence, loan->patron});
            if (held) {
                message(item->barcode + " " + c.db.ReplyText("renew-held") + ": " + (*held)[0].AsText());
                r.overrideAllowed = "Y";
                return {requests::kStatusFieldError, c.db.ReplyText("renew-held"), "renew-held"};
            }
        }
        if (!c.db.Query("UPDATE loan SET due_date = ?, due_hour = ? WHERE doc = ? AND seq = ?",
                        {due, hour, r.documentNumber, r.itemSequence}))
            return c.Fail("not-served", c.db.LastError());
        r.dueDate = due;
        r.dueHour = hour;
        r.extensionDate = due;
        r.extensionHour = hour;
        Loan changed = *loan;
        changed.dueDate = due;
        changed.dueHour = hour;
        constexpr std::size_t width =
            static_cast<std::size_t>(pel::C0445Record::Place(&pel::C0445Record::loanLines).width);
        AppendEntry(r.loanLines, width, LoanSessionLine(*item, loan->patron, changed));
        r.loanLineCount = 1;
        if (sub == "AUTO" || sub == "FORCE-AUTO")
            message(item->barcode + " renewed, due " + ShownDateTime(due, hour));
        if (sub == "PUT" || sub == "AUTO" || sub == "FORCE-AUTO") {
            auto patron = FindPatron(c.db, loan->patron);
            if (!KeepRenewalSlip(c, r, *item, loan->patron, patron, due, hour))
                return c.Fail("not-served", c.db.LastError());
        }
        return {};
    });
}

// The renewal utility (C0440): GET proposes the due date the loan rule gives from today
// or the current due date, whichever is later, with the patron's name and first address;
// a hold of another patron on the item is a check the staff may confirm (status 20).
// PUT renews with the date the dialog sends and prints the renewal.
ServiceAnswer C0440(Context& c, const std::string& image, const std::string& sub) {
    return Typed<pel::C0440Record>(image, [&](pel::C0440Record& r) -> Outcome {
        r.printout.file.clear();
        r.printoutLibrary.clear();
        r.loanLines.clear();
        r.checkLines.clear();
        r.loanLineCount = r.checkLineCount = 0;
        r.extensionNeeded = "N";
        r.overrideAllowed = "N";
        auto item = FindItemByKey(c.db, r.documentNumber, r.itemSequence);
        auto loan = item ? FindLoan(c.db, r.documentNumber, r.itemSequence) : std::nullopt;
        if (!loan)
            return c.Fail("not-on-loan");
        auto patron = FindPatron(c.db, loan->patron);
        long due = r.dueDate;
        long hour = r.dueHour > 0 && r.dueHour < 2400 ? r.dueHour : 2359;
        if (sub == "GET") {
            const auto days = item ? service::LoanDays(c.db, item->status) : std::nullopt;
            due = AddDays(std::max(c.today, loan->dueDate), days ? *days : 0);
            hour = 2359;
        } else {
            if (due < c.today)
                return {kStatusFailed, c.db.ReplyText("renew-date-past"), "renew-date-past"};
            if (!c.db.Query("UPDATE loan SET due_date = ?, due_hour = ? WHERE doc = ? AND seq = ?",
                            {due, hour, r.documentNumber, r.itemSequence}))
                return c.Fail("not-served", c.db.LastError());
        }
        r.dueDate = due;
        r.dueHour = hour;
        r.patronId = loan->patron;
        r.subLibrary = item->sublibrary;
        r.itemStatus = item->status;
        r.loanDate = loan->loanDate;
        r.loanHour = 0;
        r.currentDueDate = sub == "GET" ? loan->dueDate : due;
        r.currentDueHour = sub == "GET" ? loan->dueHour : hour;
        for (std::string& text : r.nameAndAddress) text.clear();
        r.telephone.clear();
        if (patron)
            r.nameAndAddress[0] = patron->name;
        if (auto address =
                c.db.QueryOne("SELECT street, city, postcode, country, phone1 FROM patron_addresses "
                              "WHERE patron = ? ORDER BY number LIMIT 1",
                              {loan->patron})) {
            for (std::size_t i = 0; i < 4; ++i) r.nameAndAddress[i + 1] = (*address)[i].AsText();
            r.telephone = (*address)[4].AsText();
        }
        constexpr std::size_t width =
            static_cast<std::size_t>(pel::C0440Record::Place(&pel::C0440Record::loanLines).width);
        Loan shown = *loan;
        shown.dueDate = r.currentDueDate;
        shown.dueHour = r.currentDueHour;
        AppendEntry(r.loanLines, width, ListLine({{70, "Title"}, {30, "Due"}}));
        AppendEntry(r.loanLines, width, LoanSessionLine(*item, loan->patron, shown));
        r.loanLineCount = 2;
        if (sub == "PUT") {
            if (!KeepRenewalSlip(c, r, *item, loan->patron, patron, due, hour))
                return c.Fail("not-served", c.db.LastError());
            return {};
        }
        auto held = c.db.QueryOne("SELECT patron FROM hold WHERE doc = ? AND seq = ? AND patron <> ? LIMIT 1",
                                  {r.documentNumber, r.itemSequence, loan->patron});
        if (!held)
            return {};
        constexpr std::size_t checkWidth =
            static_cast<std::size_t>(pel::C0440Record::Place(&pel::C0440Record::checkLines).width);
        AppendEntry(r.checkLines, checkWidth, c.db.ReplyText("renew-held") + ": " + (*held)[0].AsText());
        r.checkLineCount = 1;
        r.overrideAllowed = "Y";
        return {requests::kStatusFieldError, c.db.ReplyText("renew-held"), "renew-held"};
    });
}

// The due dates of many loans (C0428): the loans of a sub-library and item status ("00"
// for every status) due within the span, a page of them a call, continued after the
// key the last page ended on. CHECK counts them; CHANGE gives each the new due date and
// answers how many it found and how many it changed (those not already due then).
ServiceAnswer C0428(Context& c, const std::string& image, const std::string& sub) {
    return Typed<pel::C0428Record>(image, [&](pel::C0428Record& r) -> Outcome {
        constexpr long kPage = 50;
        r.moreFlag = "N";
        r.firstCount = r.secondCount = 0;
        const std::string subLibrary = Upper(Trimmed(r.subLibrary));
        std::string status = Trimmed(r.itemStatus);
        if (status == "00")
            status.clear();
        if (subLibrary.empty())
            return {requests::kStatusFieldError, c.db.ReplyText("due-sublibrary-needed"),
                    "due-sublibrary-needed", 4};
        const long long from = r.fromDate * 10000LL + r.fromHour;
        const long long to = r.toDate * 10000LL + (r.toHour > 0 ? r.toHour : 2400);
        if (r.toDate <= 0 || from > to)
            return {requests::kStatusFieldError, c.db.ReplyText("report-bad-span"), "report-bad-span", 2};
        const long newHour = r.newDueHour > 0 && r.newDueHour < 2400 ? r.newDueHour : 2359;
        if (sub == "CHANGE" && r.newDueDate < c.today)
            return {requests::kStatusFieldError, c.db.ReplyText("renew-date-past"), "renew-date-past", 3};
        std::vector<SqlRow> rows;
        if (!c.db.Query(
                "SELECT l.doc, l.seq, l.due_date, l.due_hour FROM loan l JOIN item i ON i.doc = l.doc AND "
                "i.seq = l.seq WHERE i.sublibrary = ? AND (? = '' OR i.status = ?) AND "
                "l.due_date * 10000 + l.due_hour BETWEEN ? AND ? AND (l.doc > ? OR (l.doc = ? AND l.seq > "
                "?)) "
                "ORDER BY l.doc, l.seq LIMIT ?",
                {subLibrary, status, status, from, to, r.documentNumber, r.documentNumber, r.itemSequence,
                 kPage + 1},
                &rows))
            return c.Fail("not-served", c.db.LastError());
        if (static_cast<long>(rows.size()) > kPage) {
            rows.pop_back();
            r.moreFlag = "Y";
        }
        if (sub == "CHANGE" && !rows.empty()) {
            if (!c.db.Begin())
                return c.Fail("not-served", c.db.LastError());
            for (const SqlRow& row : rows) {
                if (row[2].AsInteger() == r.newDueDate && row[3].AsInteger() == newHour)
                    continue;
                if (!c.db.Query("UPDATE loan SET due_date = ?, due_hour = ? WHERE doc = ? AND seq = ?",
                                {r.newDueDate, newHour, row[0].AsInteger(), row[1].AsInteger()})) {
                    const std::string why = c.db.LastError();
                    c.db.Rollback();
                    return c.Fail("not-served", why);
                }
                ++r.secondCount;
            }
            if (!c.db.Commit()) {
                const std::string why = c.db.LastError();
                c.db.Rollback();
                return c.Fail("not-served", why);
            }
        }
        r.firstCount = static_cast<long>(rows.size());
        if (!rows.empty()) {
            r.documentNumber = static_cast<long>(rows.back()[0].AsInteger());
            r.itemSequence = static_cast<long>(rows.back()[1].AsInteger());
        }
        return {};
    });
}

// The in-house use of an item (C0459): counted in table in_house_use; an item on loan is
// not in the house, so its use is refused.
ServiceAnswer C0459(Context& c, const std::string& image, const std::string&) {
    return Typed<pel::C0459Record>(image, [&](pel::C0459Record& r) -> Outcome {
        if (!FindItemByKey(c.db, r.documentNumber, r.itemSequence))
            return c.Fail("item-not-found");
        if (FindLoan(c.db, r.documentNumber, r.itemSequence))
            return c.Fail("in-house-on-loan");
        if (!c.db.Query("INSERT INTO in_house_use(doc, seq, used_on, used_at) VALUES (?, ?, ?, ?)",
                        {r.documentNumber, r.itemSequence, c.today, c.hour}))
            return c.Fail("not-served", c.db.LastError());
        return {};
    });
}

// The override login's check (C0185): the header's login is judged before any service
// runs, so a login that reaches here holds.
ServiceAnswer C0185(Context&, const std::string& image, const std::string&) {
    return Typed<req::C0185Record>(image, [](req::C0185Record&) -> Outcome { return {}; });
}

// The depository step of a return (C0446): the demo keeps no depository, so the step
// only names the item.
ServiceAnswer C0446(Context& c, const std::string& image, const std::string&) {
    return Typed<pel::C0446Record>(image, [&](pel::C0446Record& r) -> Outcome {
        if (!FindItemByKey(c.db, r.documentNumber, r.itemSequence))
            return c.Fail("item-not-found");
        return {};
    });
}

// The loan and return receipts (C0443, C0444): the items of the entries of the chosen
// library (every entry when none is chosen), grouped by patron as the desk collected them,
// with the due date of a loan or the day of a return. An entry naming no known item is
// left out; a receipt without any entry prints nothing.
std::string EntryLibrary(const pel::LoanReceiptEntry& e) {
    return Trimmed(e.itemLibrary);
}
std::string EntryLibrary(const pel::ReturnReceiptEntry& e) {
    return Trimmed(e.code);
}
long EntryDate(const pel::LoanReceiptEntry&) {
    return 0;
}
long EntryDate(const pel::ReturnReceiptEntry& e) {
    return e.date1;
}

template <class E>
std::vector<std::string> ReceiptLines(Context& c, const std::string& title, const std::string& chosen,
                                      const E& entries, long count, bool loans) {
    std::vector<std::string> lines;
    std::string patron;
    const long n = std::min<long>(count, static_cast<long>(entries.size()));
    for (long i = 0; i < n; ++i) {
        const auto& e = entries[static_cast<std::size_t>(i)];
        const std::string library = EntryLibrary(e);
        if (!chosen.empty() && library != chosen)
            continue;
        auto item = FindItemByKey(c.db, e.documentNumber, e.itemSequence);
        if (!item)
            continue;
        if (lines.empty())
            lines = {"DEMO - " + title, ""};
        const std::string id = Upper(Trimmed(e.patronId));
        if (id != patron) {
            patron = id;
            auto p = FindPatron(c.db, id);
            lines.push_back("Patron: " + id + (p ? " " + p->name : std::string()));
        }
        std::string when;
        if (loans) {
            if (auto loan = FindLoan(c.db, e.documentNumber, e.itemSequence))
                when = "  due " + ShownDateTime(loan->dueDate, loan->dueHour);
        } else {
            when = "  returned " + ShownDate(EntryDate(e) > 0 ? EntryDate(e) : c.today);
        }
        lines.push_back("  " + item->barcode + " " + item->title + when);
    }
    return lines;
}

ServiceAnswer C0443(Context& c, const std::string& image, const std::string&) {
    return Typed<pel::C0443Record>(image, [&](pel::C0443Record& r) -> Outcome {
        r.printout.file.clear();
        const auto lines =
            ReceiptLines(c, "Loan receipt", Trimmed(r.selectedLibrary), r.entries, r.entryCount, true);
        if (lines.empty())
            return {};
        const auto printed = service::StorePrintout(c, "loan-receipt", Trimmed(r.selectedLibrary), lines);
        if (!printed)
            return c.Fail("not-served", c.db.LastError());
        r.printout.file = *printed;
        return {};
    });
}
ServiceAnswer C0444(Context& c, const std::string& image, const std::string&) {
    return Typed<pel::C0444Record>(image, [&](pel::C0444Record& r) -> Outcome {
        r.printout.file.clear();
        const auto lines =
            ReceiptLines(c, "Return receipt", Trimmed(r.selectedCode), r.entries, r.entryCount, false);
        if (lines.empty())
            return {};
        const auto printed = service::StorePrintout(c, "return-receipt", Trimmed(r.selectedCode), lines);
        if (!printed)
            return c.Fail("not-served", c.db.LastError());
        r.printout.file = *printed;
        return {};
    });
}

// --- the fast loan and return ----------------------------------------------

// A warning line of the fast desk's reply: its length (the whole line), number,
// whether staff may override it, a code letter and the text.
bool AppendWarning(pel::C0453Record& r, long number, bool overridable, char code, const std::string& text) {
    const std::string body = Digits(number, 4) + (overridable ? "Y" : "N") + code + text.substr(0, 202);
    if (r.listCount >= 99 ||
        r.list.size() + body.size() + 4 > static_cast<std::size_t>(pel::C0453Record::kListWidth))
        return false;
    r.list += Digits(static_cast<long long>(body.size() + 4), 4) + body;
    ++r.listCount;
    return true;
}

// A receipt the loan or return made before it could not have (printouts asked for faster
// than a desk prints them, or the folders full): the change stands, and the desk is told
// why no receipt came. False when the receipt failed for another reason.
bool ReceiptRefused(pel::C0453Record& r, char code) {
    if (service::PrintoutRefused().empty())
        return false;
    AppendWarning(r, r.listCount + 1, false, code, service::PrintoutRefused());
    return true;
}

// The texts of the loan conditions that stop a loan, for the fast desk's list.
std::string ConditionText(Context& c, const pel::ConditionEntry& e) {
    const std::string name = service::TrimmedRight(e.name);
    const std::string text = service::Trimmed(e.text);
    if (name == "LOAN-ENABLED")
        return text.size() > 5 ? service::Trimmed(text.substr(5)) : c.db.ReplyText("loan-denied");
    if (!text.empty())
        return text;
    return c.db.ReplyText("fast-" + Upper(name));
}

// C0453 "LOAN": the loan of the desk's loan road (C0441) for the patron typed and the
// item scanned; a patron block comes back as a warning staff may override (check 101,
// accepted with the confirm flag), anything else that stops the loan as a warning
// that cannot be. "RETURN" and "RET-NORREL": the return of the desk's return road
// (C0442), confirmed at once; what it found comes back as warnings to read. Each
// transaction done prints its receipt.
ServiceAnswer C0453(Context& c, const std::string& image, const std::string& sub) {
    return Typed<pel::C0453Record>(image, [&](pel::C0453Record& r) -> Outcome {
        r.printout.file.clear();
        r.processStatus.clear();
        const std::string accepted =
            r.list.substr(0, static_cast<std::size_t>(std::clamp(r.listCount, 0L, 99L)) * 4);
        r.list.clear();
        r.listCount = 0;
        const std::string barcode = service::Trimmed(r.itemBarcode);
        if (sub == "LOAN") {
            auto loan = requests::MakeRecord<pel::C0441Record>();
            loan->header = r.header;
            loan->header.serviceCode = "C0441";
            loan->header.subFunction.clear();
            loan->patronId = service::Trimmed(r.patronId).substr(0, 12);
            loan->patronKey = service::Trimmed(r.patronId);
            loan->itemBarcode = barcode;
            bool blockAccepted = false;
            for (std::size_t i = 0; i + 4 <= accepted.size(); i += 4)
                blockAccepted =
                    blockAccepted || std::atol(accepted.substr(i, 4).c_str()) == kPatronBlockCheck;
            blockAccepted = blockAccepted && r.confirmFlag == "Y";
            loan->overrideLoan = blockAccepted ? "Y" : "N";
            loan->overrideList = blockAccepted ? "01" + Digits(kPatronBlockCheck, 4) : "00";
            loan->Pack();
            auto answer = C0441(c, loan->Image(), "");
            loan->SetImage(answer.record);
            loan->Unpack();
            const long status = loan->header.returnStatus;
            if (status != kStatusOk && status != kStatusField)
                return {status, loan->header.errorText, answer.statusText};
            r.confirmFlag = "N";
            if (status == kStatusField) {
                // The patron's blocks, each a warning staff may override.
                r.confirmFlag = "Y";
                const std::string patron = service::Trimmed(r.patronId);
                auto block =
                    c.db.QueryOne("SELECT block_code, block_text FROM patron WHERE id = ?1 OR barcode = ?1",
                                  {Upper(patron)});
                AppendWarning(r, kPatronBlockCheck, true, 'B',
                              block ? service::Trimmed((*block)[0].AsText() + " " + (*block)[1].AsText())
                                    : c.db.ReplyText("blocked"));
                return {kStatusOk, {}, "WARNINGS"};
            }
            if (loan->loanLineCount == 0) {
                // The loan was stopped: each condition that stopped it, none to override.
                long number = 1;
                for (long i = 0; i < loan->conditionCount && i < pel::C0441Record::kConditions; ++i) {
                    const auto& e = loan->conditions[static_cast<std::size_t>(i)];
                    const std::string name = service::TrimmedRight(e.name);
                    if ((name == "LOAN-ENABLED" && service::TrimmedRight(e.flag) == "N") ||
                        (name != "LOAN-ENABLED" && service::TrimmedRight(e.flag) == "Y"))
                        AppendWarning(r, number++, false, 'L', ConditionText(c, e));
                }
                return {kStatusOk, {}, "LOAN STOPPED"};
            }
            auto due = FindLoan(c.db, loan->documentNumber, loan->itemSequence);
            auto item = FindItemByKey(c.db, loan->documentNumber, loan->itemSequence);
            auto patron = due ? FindPatron(c.db, due->patron) : std::nullopt;
            if (!due || !item || !patron)
                return c.Fail("not-served", "C0453 LOAN");
            r.patronId = patron->id;
            r.processStatus = item->processStatus;
            const auto printed = StorePrintout(
                c, "loan-receipt", patron->id,
                {"DEMO - Loan receipt", "Patron: " + patron->id + " " + patron->name, "",
                 item->barcode + " " + item->title + "  due " + ShownDateTime(due->dueDate, due->dueHour)});
            if (!printed && !ReceiptRefused(r, 'L'))
                return c.Fail("not-served", c.db.LastError());
            r.printout.file = printed.value_or(std::string());
            return {kStatusOk, {}, "LOANED"};
        }
        auto ret = requests::MakeRecord<pel::C0442Record>();
        ret->header = r.header;
        ret->header.serviceCode = "C0442";
        ret->header.subFunction = "RET-PELVO";
        ret->itemBarcode = barcode;
        ret->confirmFlag = "Y";
        ret->Pack();
        auto answer = C0442(c, ret->Image(), "RET-PELVO");
        ret->SetImage(answer.record);
        ret->Unpack();
        if (ret->header.returnStatus != kStatusOk)
            return {ret->header.returnStatus, ret->header.errorText, answer.statusText};
        r.patronId = ret->patronId;
        long number = 1;
        for (long i = 0; i < ret->conditionCount && i < pel::C0442Record::kConditions; ++i) {
            const auto& e = ret->conditions[static_cast<std::size_t>(i)];
            const std::string name = service::TrimmedRight(e.name);
            if (name == "LATE-RETURN" || name == "LOAN-NOTE")
                AppendWarning(r, number++, false, 'R', service::Trimmed(e.text));
        }
        auto item = FindItem(c.db, barcode);
        if (item) {
            r.processStatus = item->processStatus;
            if (c.db.QueryOne("SELECT 1 FROM hold WHERE doc = ? AND seq = ? AND status = 'W'",
                              {item->doc, item->seq}))
                AppendWarning(r, number++, false, 'H', c.db.ReplyText("fast-REQUESTED"));
        }
        if (service::TrimmedRight(ret->patronId).empty()) {
            AppendWarning(r, number++, false, 'R', c.db.ReplyText("fast-NOT-ON-LOAN"));
            return {kStatusOk, {}, "NOT ON LOAN"};
        }
        auto patron = FindPatron(c.db, ret->patronId);
        const auto printed =
            StorePrintout(c, "return-receipt", ret->patronId,
                          {"DEMO - Return receipt",
                           "Patron: " + ret->patronId + (patron ? " " + patron->name : std::string()), "",
                           barcode + " " + (item ? item->title : std::string()) + "  returned " +
                               ShownDateTime(ret->dates.secondDate, ret->dates.secondHour)});
        if (!printed && !ReceiptRefused(r, 'R'))
            return c.Fail("not-served", c.db.LastError());
        r.printout.file = printed.value_or(std::string());
        return {kStatusOk, {}, "RETURNED"};
    });
}

// C0434: the loans and returns a desk recorded while it worked offline, each run through
// the desk's own loan or return road (C0441, C0442) with their checks, a return on the
// day and time it was recorded; one answer line each: the barcode, the patron, and what
// became of it. A loan the checks stop is not made and says why.
ServiceAnswer C0434(Context& c, const std::string& image, const std::string&) {
    return Typed<pel::C0434Record>(image, [&](pel::C0434Record& r) -> Outcome {
        constexpr std::size_t width = 50000;
        constexpr std::size_t line = pel::C0434Record::kLineWidth;
        const long count = std::clamp<long>(r.lineCount, 0, static_cast<long>(width / line));
        const std::string sent = r.lines;
        r.lines.clear();
        r.lineCount = 0;
        for (long i = 0; i < count; ++i) {
            std::string t = sent.substr(static_cast<std::size_t>(i) * line, line);
            t.resize(line, ' ');
            const long date = std::atol(t.substr(0, 8).c_str());
            const long time = std::atol(t.substr(8, 4).c_str());
            const char kind = t[12];
            const std::string barcode = service::Trimmed(t.substr(13, 80));
            std::string patron = service::Trimmed(t.substr(93, 255));
            std::string message;
            if (kind == 'L') {
                auto loan = requests::MakeRecord<pel::C0441Record>();
                loan->header = r.header;
                loan->header.serviceCode = "C0441";
                loan->header.subFunction.clear();
                loan->patronId = patron.substr(0, 12);
                loan->patronKey = patron;
                loan->itemBarcode = barcode;
                loan->overrideLoan = "N";
                loan->overrideList = "00";
                loan->Pack();
                auto answer = C0441(c, loan->Image(), "");
                loan->SetImage(answer.record);
                loan->Unpack();
                if (loan->header.returnStatus == kStatusOk && loan->loanLineCount > 0) {
                    auto due = FindLoan(c.db, loan->documentNumber, loan->itemSequence);
                    message = "Loaned" +
                              (due ? ", due " + ShownDateTime(due->dueDate, due->dueHour) : std::string());
                } else if (loan->header.returnStatus == kStatusOk ||
                           loan->header.returnStatus == kStatusField) {
                    message = "Not loaned: " + (loan->header.returnStatus == kStatusField
                                                    ? c.db.ReplyText("blocked")
                                                    : answer.statusText);
                } else {
                    message = "Not loaned: " + service::Trimmed(loan->header.errorText);
                }
            } else if (kind == 'R') {
                auto ret = requests::MakeRecord<pel::C0442Record>();
                ret->header = r.header;
                ret->header.serviceCode = "C0442";
                ret->header.subFunction = "RET-PELVO";
                ret->itemBarcode = barcode;
                ret->confirmFlag = "Y";
                // The return counts from when the desk recorded it: a calendar day not after
                // today (else today) and a time of day.
                const bool calendarDay = date >= 19000101 && date <= c.today && AddDays(date, 0) == date;
                if (calendarDay && time >= 0 && time <= 2359 && time % 100 < 60) {
                    ret->dates.firstDate = date;
                    ret->dates.firstHour = time;
                }
                ret->Pack();
                auto answer = C0442(c, ret->Image(), "RET-PELVO");
                ret->SetImage(answer.record);
                ret->Unpack();
                patron = service::TrimmedRight(ret->patronId);
                if (ret->header.returnStatus != kStatusOk)
                    message = "Not returned: " + service::Trimmed(ret->header.errorText);
                else if (patron.empty())
                    message = "Was not on loan";
                else
                    message = "Returned";
                for (long k = 0; k < ret->conditionCount && k < pel::C0442Record::kConditions; ++k)
                    if (service::TrimmedRight(ret->conditions[static_cast<std::size_t>(k)].name) ==
                        "LATE-RETURN")
                        message += "; " + service::Trimmed(ret->conditions[static_cast<std::size_t>(k)].text);
            } else {
                message = "Not a loan or a return";
            }
            const std::string answerLine = Column(barcode, 80) + Column(patron, 255) + "L" + message;
            if (!service::AppendEntry(r.lines, width, answerLine))
                break;
            ++r.lineCount;
        }
        return {};
    });
}

// --- holds at return --------------------------------------------------------

ServiceAnswer C0436(Context& c, const std::string& image, const std::string& sub) {
    return Typed<pel::C0436Record>(image, [&](pel::C0436Record& r) -> Outcome {
        auto item = FindItemByKey(c.db, r.documentNumber, r.itemSequence);
        if (!item)
            return c.Fail("item-not-found");
        constexpr std::size_t width =
            static_cast<std::size_t>(pel::C0436Record::Place(&pel::C0436Record::lines).width);
        // RETURN: the holds the item fills, those waiting and those it fills already on the
        // hold shelf (their letters may be printed again); UTIL: those still waiting.
        std::vector<SqlRow> holds;
        c.db.Query(
            "SELECT h.id, h.pickup, p.name, p.id FROM hold h JOIN patron p ON p.id = h.patron "
            "WHERE h.doc = ? AND h.seq = ? AND (h.status = 'W' OR (? = 'RETURN' AND h.status = 'S')) "
            "ORDER BY h.id",
            {item->doc, item->seq, sub}, &holds);
        r.itemBarcode = item->barcode;
        r.lines.clear();
        // Each group is its heading line, then its lines.
        AppendEntry(r.lines, width, ListLine({{70, "Title"}, {30, "Barcode"}}));
        AppendEntry(r.lines, width, ListLine({{70, item->title}, {30, item->barcode}}));
        r.firstCount = 2;
        AppendEntry(r.lines, width, ListLine({{20, "Pick-up"}, {80, "Patron"}}));
        r.secondCount = 1;
        // Request lines: pickup 5, document 9, sequence 6, request 4, letter type 2,
        // three flags, a number 4, then the patron.
        for (const auto& h : holds) {
            const std::string key = Column(h[1].AsText(), 5) + Digits(item->doc, 9) + Digits(item->seq, 6) +
                                    Digits(h[0].AsInteger(), 4) + "01" + "YYN" + Digits(0, 4) + " " +
                                    h[3].AsText() + " " + h[2].AsText();
            if (!AppendEntry(r.lines, width, ListLine({{20, h[1].AsText()}, {80, h[2].AsText()}}, key)))
                break;
            ++r.secondCount;
        }
        return {};
    });
}

ServiceAnswer C0429(Context& c, const std::string& image, const std::string& sub) {
    if (sub == "LETTER" || sub == "PRINT")
        return service::HoldLetter(c, image, sub);
    if (sub == "RR-PRINT")
        return Typed<pel::C0429Record>(image, [&](pel::C0429Record& r) -> Outcome {
            // The slip of an item routed to a reading room: for whom and where.
            r.printout.file.clear();
            r.lines.clear();
            r.lineCount = 0;
            r.moreFlag = "N";
            auto routed = c.db.QueryOne(
                "SELECT r.patron, COALESCE(p.name, ''), r.sublibrary, r.place, COALESCE(i.barcode, ''), "
                "COALESCE(i.title, ''), COALESCE(t.text, r.sublibrary) FROM reading_room r "
                "LEFT JOIN patron p ON p.id = r.patron LEFT JOIN item i ON i.doc = r.doc AND i.seq = r.seq "
                "LEFT JOIN code_table t ON t.name = 'SUB-LIBRARY-RR' AND t.code = r.sublibrary "
                "WHERE r.doc = ? AND r.seq = ?",
                {r.documentNumber, r.itemSequence});
            if (!routed)
                return c.Fail("rr-not-found", Digits(r.documentNumber, 9) + Digits(r.itemSequence, 6));
            const auto& v = *routed;
            const std::vector<std::string> lines{
                "DEMO - Reading room slip",
                "",
                "Item: " + v[4].AsText() + " " + v[5].AsText(),
                "For: " + v[0].AsText() + " " + v[1].AsText(),
                "Reading room: " + v[2].AsText() + " " + v[6].AsText(),
                std::string("Now: ") + (v[3].AsText() == "R" ? "in the reading room" : "on the shelf")};
            const auto printed = service::StorePrintout(c, "reading-room-slip", v[4].AsText(), lines);
            if (!printed)
                return c.Fail("not-served", c.db.LastError());
            r.printout.file = *printed;
            return {};
        });
    if (sub != "RETURN")
        return Refuse(image, kStatusNotServed, c.db.ReplyText("not-served") + ": C0429 " + sub, "NOT SERVED");
    return Typed<pel::C0429Record>(image, [&](pel::C0429Record& r) -> Outcome {
        r.printout.file.clear();
        r.lines.clear();
        r.lineCount = 0;
        r.moreFlag = "N";
        if (FindLoan(c.db, r.documentNumber, r.itemSequence))
            return c.Fail("not-served", "the item is still on loan");
        if (!c.db.Query("UPDATE hold SET status = 'S' WHERE id = ? AND doc = ? AND seq = ? AND status = 'W'",
                        {r.requestSequence, r.documentNumber, r.itemSequence}) ||
            c.db.Changes() != 1)
            return c.Fail("not-served", "no waiting hold " + std::to_string(r.requestSequence));
        r.letterKind = "1";
        return {kStatusOk, {}, "HOLD ON SHELF"};
    });
}

// The rows of this file and those of each family of services kept in a file of its own.
std::map<std::string, ServiceEntry> WithFamilies(std::map<std::string, ServiceEntry> table) {
    for (auto family : {service::SearchServices, service::PatronServices, service::StaffServices,
                        service::BatchServices, service::JobServices, service::FileServices,
                        service::ShellServices, service::PatronRecordServices, service::CatalogServices,
                        service::AcquisitionsServices, service::SerialsServices,
                        service::InterlibraryServices, service::AdministrationServices,
                        service::ArrivalServices, service::CourseServices, service::ItemFormServices, service::ItemsSetServices,
                        service::AdminListServices, service::ShelfServices, service::ErrorDictionaryServices,
                        service::PatternServices, service::VendorServices, service::InvoiceServices,
                        service::PartnerServices, service::HoursServices, service::EditorPaneServices,
                        service::HoldingsServices, service::ObjectServices, service::SubscriptionServices,
                        service::EditorLockServices, service::ConvertServices, service::CatalogScanServices,
                        service::TranslatorServices, service::PickListServices,
                        // The search tab's headings and sets around the catalogue.
                        service::HeadingServices, service::SetServices, service::OverviewServices,
                        service::UploadServices, service::InventoryServices,
                        // The desk's short loans, the document display and the record links.
                        service::ShortLoanServices, service::DocumentDisplayServices, service::CatalogLinkServices})
        for (auto& row : family()) {
            auto [kept, added] = table.insert(row);
            if (added)
                continue;
            // Two answer one service for records of their own: the later runs first and
            // passes on what is not its own to the earlier.
            for (const std::string& sub : row.second.subFunctions)
                if (std::find(kept->second.subFunctions.begin(), kept->second.subFunctions.end(), sub) ==
                    kept->second.subFunctions.end())
                    kept->second.subFunctions.push_back(sub);
            kept->second.handler = [first = row.second.handler, next = kept->second.handler](
                                       service::Context& c, const std::string& image, const std::string& sub) {
                ServiceAnswer answer = first(c, image, sub);
                return answer.statusText == service::kPassOn ? next(c, image, sub) : answer;
            };
        }
    return table;
}

const std::map<std::string, ServiceEntry>& Services() {
    static const std::map<std::string, ServiceEntry> table = WithFamilies({
        {"C0101", {req::C0101Record::kWireLength, {""}, &C0101}},
        {"C0111", {req::C0111Record::kWireLength, {""}, &C0111}},
        {"C0150", {req::C0150Record::kWireLength, {""}, &C0150}},
        {"C0112", {req::C0112Record::kWireLength, {"*"}, &C0112}},
        {"C0180", {req::C0180Record::kWireLength, {"", "GET-D"}, &C0180}},
        {"C0151", {req::C0151Record::kWireLength, {""}, &C0151}},
        {"C0104", {req::C0104Record::kWireLength, {"TEXT", ""}, &C0104}},
        {"C0463", {pel::C0463Record::kWireLength, {"", "ID_ONLY"}, &C0463}},
        {"C0106", {req::C0106Record::kWireLength, {"VERIFY", "ID", "ID_ONLY"}, &C0106}},
        {"C0407", {pel::C0407Record::kWireLength, {"LIST", "LINE"}, &C0407}},
        {"C0184", {req::C0184Record::kWireLength, {""}, &C0184}},
        {"C0441", {pel::C0441Record::kWireLength, {""}, &C0441}},
        {"C0442", {pel::C0442Record::kWireLength, {"RET-PELVO"}, &C0442}},
        {"C0412", {pel::C0412Record::kWireLength, {""}, &C0412}},
        {"C0438", {pel::C0438Record::kWireLength, {"LOANPER", "PELVO", "ADDR"}, &C0438}},
        {"C0404", {pel::C0404Record::kWireLength, {"", "RECHECK"}, &C0404}},
        {"C0482", {pel::C0482Record::kWireLength, {""}, &C0482}},
        {"C0460", {pel::C0460Record::kWireLength, {"BOR", "ITEM", "COURSE"}, &C0460}},
        {"C0461", {pel::C0461Record::kWireLength, {"CIC", "BY-BARCODE", "BY-RECKEY", "BY-DOCNO"}, &C0461}},
        {"C0423", {pel::C0423Record::kWireLength, {"GET", "PUT", "LOST", "CLAIM"}, &C0423}},
        {"C0445", {pel::C0445Record::kWireLength, {"GET", "PUT", "AUTO", "FORCE-AUTO", "CHECK", "EXTEND"}, &C0445}},
        {"C0440", {pel::C0440Record::kWireLength, {"GET", "PUT"}, &C0440}},
        {"C0428", {pel::C0428Record::kWireLength, {"CHECK", "CHANGE"}, &C0428}},
        {"C0185", {req::C0185Record::kWireLength, {""}, &C0185}},
        {"C0446", {pel::C0446Record::kWireLength, {""}, &C0446}},
        {"C0459", {pel::C0459Record::kWireLength, {""}, &C0459}},
        {"C0443", {pel::C0443Record::kWireLength, {""}, &C0443}},
        {"C0444", {pel::C0444Record::kWireLength, {""}, &C0444}},
        {"C0453", {pel::C0453Record::kWireLength, {"LOAN", "RETURN", "RET-NORREL"}, &C0453}},
        {"C0434", {pel::C0434Record::kWireLength, {""}, &C0434}},
        {"C0436", {pel::C0436Record::kWireLength, {"RETURN", "UTIL"}, &C0436}},
        {"C0429", {pel::C0429Record::kWireLength, {"RETURN", "LETTER", "PRINT", "RR-PRINT"}, &C0429}},
        {"C0105", {req::C0105Record::kWireLength, {""}, &C0105}},
        {"C0902", {req::C0902Record::kWireLength, {"GET", "CHANGE"}, &C0902}},
        {"C0136", {req::C0136Record::kWireLength, {""}, &C0136}},
        {"C0149", {req::C0149Record::kWireLength, {""}, &C0149}},
        {"C0165", {req::C0165Record::kWireLength, {""}, &C0165}},
        {"C0169", {req::C0169Record::kWireLength, {"SIMPLE", "BIB", "SIMPLE-CRS", "BIB-CRS"}, &C0169}},
        {"C0146", {req::C0146Record::kWireLength, {""}, &C0146}},
        {"C0148", {req::C0148Record::kWireLength, {""}, &C0148}},
        {"C0139", {req::C0139Record::kWireLength, {""}, &C0139}},
        {"C0164", {req::C0164Record::kWireLength, {""}, &C0164}},
        {"C0152", {req::C0152Record::kWireLength, {"HISTORY", ""}, &C0152}},
        {"C0177", {req::C0177Record::kWireLength, {"*"}, &C0177}},
        {"C0178", {req::C0178Record::kWireLength, {"GET", "PUT", "CREATE"}, &C0178}},
        {"C0133", {req::C0133Record::kWireLength, {""}, &C0133}},
        {"C0134", {req::C0134Record::kWireLength, {"GET", "NEW", "REPLACE", "DELETE"}, &C0134}},
        {"C0137", {req::C0137Record::kWireLength, {""}, &C0137}},
    });
    return table;
}

}  // namespace

std::string EscapeHtml(const std::string& text) {
    std::string out;
    for (char ch : text) {
        switch (ch) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                out += ch;
        }
    }
    return out;
}

long AddDays(long date, int days) {
    std::tm t{};
    t.tm_year = static_cast<int>(date / 10000) - 1900;
    t.tm_mon = static_cast<int>(date / 100 % 100) - 1;
    t.tm_mday = static_cast<int>(date % 100) + days;
    t.tm_hour = 12;
    std::mktime(&t);
    return (t.tm_year + 1900) * 10000L + (t.tm_mon + 1) * 100L + t.tm_mday;
}

DemoServices::DemoServices(DemoDatabase& database, long today)
    : db_(database), reader_(database.OpenReader()), fixedToday_(today) {
    UnknownUserHash();  // made once now, not in the first unknown name's check
}

long DemoServices::Today() const {
    if (fixedToday_ > 0)
        return fixedToday_;
    std::time_t now = std::time(nullptr);
    std::tm t{};
    localtime_r(&now, &t);
    return (t.tm_year + 1900) * 10000L + (t.tm_mon + 1) * 100L + t.tm_mday;
}

long DemoServices::NowHour() const {
    std::time_t now = std::time(nullptr);
    std::tm t{};
    localtime_r(&now, &t);
    return t.tm_hour * 100L + t.tm_min;
}

ServiceAnswer DemoServices::Serve(const std::string& request) {
    VerifiedLogin once;
    return Serve(request, once);
}

ServiceAnswer DemoServices::Serve(const std::string& request, VerifiedLogin& login) {
    ServiceAnswer answer = ServeRequest(request, login);
    if (observer_)
        observer_(request, answer);
    return answer;
}

ServiceAnswer DemoServices::ServeRequest(const std::string& request, VerifiedLogin& login) {
    if (request.size() < static_cast<std::size_t>(req::kHeaderLength))
        return {true, {}, {}, "request record shorter than its header"};
    const std::string code = wire::RecordServiceCode(request);
    const std::string sub = wire::RecordSubFunction(request);
    // The clients pad every field with blanks and never send a NUL; a field read up
    // to a NUL would take "DEMO\0" for "DEMO".
    if (std::memchr(request.data(), '\0', request.size()) != nullptr) {
        std::lock_guard lock(mutex_);
        return Refuse(request, kStatusFailed, db_.ReplyText("bad-character"), "BAD CHARACTER");
    }
    auto it = Services().find(code);
    if (it == Services().end()) {
        std::lock_guard lock(mutex_);
        return Refuse(request, kStatusNotServed, db_.ReplyText("not-served") + ": " + code, "NOT SERVED");
    }
    const ServiceEntry& entry = it->second;
    if (entry.subFunctions.front() != "*" &&
        std::find(entry.subFunctions.begin(), entry.subFunctions.end(), sub) == entry.subFunctions.end()) {
        std::lock_guard lock(mutex_);
        return Refuse(request, kStatusNotServed, db_.ReplyText("not-served") + ": " + code + " " + sub,
                      "NOT SERVED");
    }
    if (request.size() != static_cast<std::size_t>(entry.wireLength)) {
        std::lock_guard lock(mutex_);
        return Refuse(request, kStatusNotServed,
                      db_.ReplyText("bad-length") + ": " + code + " " + std::to_string(request.size()) +
                          " of " + std::to_string(entry.wireLength),
                      "BAD LENGTH");
    }
    if (code == "C0101") {
        if (reader_) {
            std::lock_guard lock(readerMutex_);
            Context context(*reader_, Today(), NowHour());
            return entry.handler(context, request, sub);
        }
        std::lock_guard lock(mutex_);
        Context context(db_, Today(), NowHour());
        return entry.handler(context, request, sub);
    }
    // Only the record header's login counts; the client header grants nothing.
    req::ServiceRecordHeader header;
    req::UnpackLayout(header, request.data());
    const std::string user = Upper(header.staffUser);
    auto storedHash = [&] {
        auto row = db_.QueryOne("SELECT password FROM staff WHERE user = ?", {user});
        return row && !row->empty() ? row->at(0).AsText() : std::string();
    };
    std::unique_lock lock(mutex_);
    std::string stored = storedHash();
    const bool kept = !stored.empty() && login.user == user && login.password == header.staffPassword &&
                      login.storedHash == stored;
    if (!kept) {
        // The slow key derivation runs with no lock held; the hash it checked must
        // still be the stored one when the request is served.
        lock.unlock();
        const std::string address = login.address;
        auto waitUnserved = std::move(login.waitUnserved);
        login = {};
        login.address = address;
        login.waitUnserved = waitUnserved;
        const LoginGuard::Verdict verdict = guard_->Before(user, address);
        if (verdict.wait > LoginGuard::Clock::duration::zero()) {
            if (!waitUnserved)
                std::this_thread::sleep_for(verdict.wait);
            else if (!waitUnserved(verdict.wait)) {
                guard_->Abandoned(user, address);
                return {true, {}, {}, "let go for a new client while its login waited"};
            }
        }
        // A name that is no user's costs the same derivations as a wrong password: the
        // password is tried as a staff user's is, in both cases where the mode asks it.
        if (stored.empty())
            VerifySentPassword(header.staffPassword, UnknownUserHash(), passwordsUpperCased_);
        const bool verified = !stored.empty() && ((keepChecked_ && checked_.Contains(user, header.staffPassword, stored)) ||
                                                  VerifySentPassword(header.staffPassword, stored,
                                                                     passwordsUpperCased_));
        lock.lock();
        if (!verified || storedHash() != stored) {
            ServiceAnswer refused = Refuse(request, kStatusFailed, db_.ReplyText("bad-login"), "BAD LOGIN");
            if (!verified)
                refused.note = guard_->Failed(user, !stored.empty(), address);
            else
                guard_->Abandoned(user, address);
            return refused;
        }
        guard_->Passed(user, address);
        if (keepChecked_)
            checked_.Add(user, header.staffPassword, stored);
        login = {user, header.staffPassword, stored, address, waitUnserved};
    }
    // Each service that changes what a staff function covers asks for that function.
    const std::string& needed = service::NeededFunction(code, sub);
    // A request that acts in a sub-library is decided by the permissions there.
    const std::string subLibrary =
        needed.empty() ? std::string() : service::RequestSubLibrary(db_, code, sub, request);
    if (!subLibrary.empty()) {
        if (!service::HoldsFunctionIn(db_, user, needed, subLibrary))
            return Refuse(request, kStatusFailed,
                          db_.ReplyText("no-privilege-sublibrary") + ": " + needed + " " + subLibrary,
                          "NO PRIVILEGE");
    } else if (!needed.empty() && !service::HoldsFunction(db_, user, needed) &&
               !service::MayHoldFunctionInASubLibrary(db_, code, user, needed))
        return Refuse(request, kStatusFailed, db_.ReplyText("no-privilege") + ": " + needed, "NO PRIVILEGE");
    // A kept login is served in the same hold as its check: one wait in the queue a request.
    Context context(db_, Today(), NowHour());
    context.user = user;
    // List lines read in the direction of the client's interface language.
    auto direction = db_.QueryOne("SELECT direction FROM interface_language WHERE code = ?",
                                  {Upper(Trimmed(header.language))});
    service::ScopedReplyDirection reading(direction && !direction->empty() ? (*direction)[0].AsText()[0]
                                                                           : 'L');
    service::PrintoutRefused().clear();
    ServiceAnswer answer = entry.handler(context, request, sub);
    service::ExplainRefusedPrintout(answer);
    return answer;
}

std::string DemoServices::UploadRefusal(const std::string& path) {
    std::lock_guard lock(mutex_);
    Context context(db_, Today(), NowHour());
    std::string refusal = service::TranslatorUploadRefusal(context, path);
    if (refusal.empty())
        UploadBegun(path);
    return refusal;
}

std::string DemoServices::FileRefusal(const VerifiedLogin& login, bool upload, const std::string& path,
                                      std::size_t announced, std::string& why) {
    std::lock_guard lock(mutex_);
    return FileAccessRefusal(db_, login.user, login.storedHash, upload, path, announced, why);
}

std::string RequestUser(const std::string& request) {
    if (request.size() < static_cast<std::size_t>(req::kHeaderLength))
        return {};
    req::ServiceRecordHeader header;
    req::UnpackLayout(header, request.data());
    return Upper(service::Trimmed(header.staffUser));
}

ServiceAnswer BusyAnswer(const std::string& request, int connectionLimit, bool perAddress) {
    if (request.size() < static_cast<std::size_t>(req::kHeaderLength))
        return {true, {}, {}, "request record shorter than its header"};
    return Refuse(request, kStatusFailed,
                  perAddress ? "The demo server is busy: your address holds all the connections it may have. "
                               "Try again in a moment."
                             : "The demo server is busy: all " + std::to_string(connectionLimit) +
                                   " connections are in use. Try again in a moment.",
                  "BUSY");
}

}  // namespace vorla::demo
