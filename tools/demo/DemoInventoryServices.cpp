// Inventory marking of the cataloguing client (C0914 beyond its PERMISSION): the
// marking's parameters kept per staff user (CHECK, table inventory_session), its
// counts (COUNT: the library's items, and those marked under the shelf report), one
// barcode marked at a time (SINGLE, table inventory_mark, with the faults the
// parameters ask to report) and the printout of the faults (PRINT).
#include <set>
#include <sstream>

#include "catalog/records/requests/InventoryRequests.h"
#include "tools/demo/DemoCatalogSearch.h"
#include "tools/demo/DemoServiceKit.h"

namespace vorla::demo::service {

namespace {

namespace cat = vorla::catalog;

struct Session {
    std::string shelfReport;
    // Upper-case process status codes that count as in place. An empty set means that an item with
    // any status at all is reported when notInPlace is on.
    std::set<std::string> statuses;
    bool notInDatabase = false, onLoan = false, lostOrMissing = false, notInPlace = false;
};

// Blanks and case don't matter, so " y " is a yes; an empty or any other text is a no.
bool Yes(const std::string& flag) {
    return Upper(Trimmed(flag)) == "Y";
}

// The process statuses as the parameter dialog sends them: codes parted by blanks,
// commas or semicolons.
std::set<std::string> StatusCodes(const std::string& text) {
    // Works on a copy so that one extraction loop handles all three separators: "on, lo;bd" yields
    // BD, LO and ON. Runs of separators give no empty codes, repeats merge, and blank text gives
    // an empty set.
    std::string spaced = text;
    for (char& ch : spaced)
        if (ch == ',' || ch == ';')
            ch = ' ';
    std::set<std::string> codes;
    std::istringstream in(spaced);
    for (std::string code; in >> code;) codes.insert(Upper(code));
    return codes;
}

std::optional<Session> SessionOf(Context& c, const std::string& user) {
    // The user alone finds the row, so callers must pass the name trimmed and upper-cased, as
    // CHECK and COUNT store it. The flags need no Yes() here because they are written as a plain Y
    // or N.
    auto row = c.db.QueryOne(
        "SELECT shelf_report, statuses, not_in_db, on_loan, lost, not_in_place "
        "FROM inventory_session WHERE user = ?",
        {user});
    if (!row)
        return std::nullopt;
    const SqlRow& s = *row;
    return Session{s[0].AsText(),        StatusCodes(s[1].AsText()), s[2].AsText() == "Y",
                   s[3].AsText() == "Y", s[4].AsText() == "Y",       s[5].AsText() == "Y"};
}

ServiceAnswer C0914(Context& c, const std::string& image, const std::string& sub) {
    if (sub != "CHECK" && sub != "COUNT" && sub != "SINGLE" && sub != "PRINT")
        return {false, image, kPassOn, {}};
    return Typed<cat::C0914Record>(image, [&](cat::C0914Record& r) -> Outcome {
        const std::string user = Upper(Trimmed(r.header.staffUser));
        // COUNT saves the parameters just as CHECK does and then goes on to the figures. SINGLE
        // and PRINT take theirs from the saved row, not from their own request, so one of these
        // two must have run first.
        if (sub == "CHECK" || sub == "COUNT") {
            const std::string report = Trimmed(r.shelfReport);
            if (report.empty()) {
                Outcome o = c.Fail("shelf-report-missing");
                o.status = kStatusField;
                o.errorNumber = 1;
                return o;
            }
            if (!c.db.Query(
                    "INSERT OR REPLACE INTO inventory_session(user, library, shelf_report, statuses, popup, "
                    "not_in_db, on_loan, lost, not_in_place, started_date) VALUES (?, ?, ?, ?, ?, ?, ?, ?, "
                    "?, ?)",
                    {user, Upper(Trimmed(r.header.libraryCode)), report, Trimmed(r.processStatuses),
                     Yes(r.wantPopup) ? "Y" : "N", Yes(r.notInDatabase) ? "Y" : "N",
                     Yes(r.onLoan) ? "Y" : "N", Yes(r.lostOrMissing) ? "Y" : "N",
                     Yes(r.notInPlace) ? "Y" : "N", c.today}))
                return c.Fail("not-served", c.db.LastError());
            if (sub == "CHECK")
                return {};
            // Marks of barcodes unknown to the database are left out, since the other figure
            // counts rows of item. With 500 items, 120 known marks and 3 unknown ones the
            // difference is 380, not 377.
            auto marked = c.db.QueryOne(
                "SELECT COUNT(*) FROM inventory_mark WHERE user = ? AND shelf_report = ? "
                "AND in_database = 'Y'",
                {user, report});
            auto items = c.db.QueryOne("SELECT COUNT(*) FROM item", {});
            const long found = marked ? static_cast<long>((*marked)[0].AsInteger()) : 0;
            const long all = items ? static_cast<long>((*items)[0].AsInteger()) : 0;
            // The total of the library's items first, then the ones found so far: the
            // client shows the difference as the items still to mark.
            r.firstCount = all;
            r.secondCount = found;
            return {};
        }
        const auto session = SessionOf(c, user);
        if (!session)
            return c.Fail("marking-not-started");
        if (sub == "PRINT") {
            std::vector<SqlRow> faults;
            // SINGLE stores a mark without faults with an empty fault, so this condition drops the
            // items that were in order.
            c.db.Query(
                "SELECT barcode, fault FROM inventory_mark WHERE user = ? AND shelf_report = ? AND fault <> "
                "'' "
                "ORDER BY barcode",
                {user, session->shelfReport}, &faults);
            std::vector<std::string> lines = {
                "Inventory marking " + session->shelfReport + ": the items with faults", ""};
            for (const SqlRow& f : faults) lines.push_back(Column(f[0].AsText(), 31) + f[1].AsText());
            if (faults.empty())
                lines.push_back("No item was marked with a fault.");
            const auto printed = StorePrintout(c, "marking", session->shelfReport, lines);
            if (!printed)
                return c.Fail("not-served", c.db.LastError());
            r.printoutFile = *printed;
            return {};
        }
        // SINGLE: the item of the barcode, its faults as the parameters ask for them.
        const std::string barcode = Trimmed(r.barcode);
        if (barcode.empty())
            return c.Fail("item-not-found");
        auto item =
            c.db.QueryOne("SELECT doc, seq, process_status, lost FROM item WHERE barcode = ?", {barcode});
        std::vector<std::string> faults;
        std::string shown = barcode;
        // An unknown barcode is still marked, with in_database N. If the parameters don't ask for
        // this fault, the answer simply says "marked".
        if (!item) {
            if (session->notInDatabase)
                faults.push_back("not in the database");
        } else {
            const long doc = static_cast<long>((*item)[0].AsInteger());
            if (const auto brief = FindCatalogBrief(c.db, doc))
                shown += " " + brief->title;
            // The flag is tested first, so the loan table is read only when loans are to be
            // reported.
            if (session->onLoan &&
                c.db.QueryOne("SELECT 1 FROM loan WHERE doc = ? AND seq = ?", {doc, (*item)[1].AsInteger()}))
                faults.push_back("on loan");
            if (session->lostOrMissing && (*item)[3].AsText() == "Y")
                faults.push_back("lost or missing");
            const std::string status = Upper(Trimmed((*item)[2].AsText()));
            // An item without a process status is never out of place. With the codes ON and BD
            // saved, an item with status LO gets "not in place (process status LO)".
            if (session->notInPlace && !status.empty() && !session->statuses.count(status))
                faults.push_back("not in place (process status " + status + ")");
        }
        std::string fault;
        for (const std::string& f : faults) fault += (fault.empty() ? "" : ", ") + f;
        // The mark is written whether or not faults were found, because COUNT and PRINT both read
        // this table. The title stays out of it: it only goes into the answer below.
        if (!c.db.Query(
                "INSERT OR REPLACE INTO inventory_mark(user, shelf_report, barcode, mark_date, in_database, "
                "fault) VALUES (?, ?, ?, ?, ?, ?)",
                {user, session->shelfReport, barcode, c.today, item ? "Y" : "N", fault}))
            return c.Fail("not-served", c.db.LastError());
        r.singleAnswer = fault.empty() ? shown + ": marked" : shown + ": " + fault;
        return {};
    });
}

}  // namespace

// Each row joins a request name to its record length, the sub-requests it takes and its handler.
std::vector<std::pair<std::string, ServiceEntry>> InventoryServices() {
    return {
        {"C0914", {cat::C0914Record::kWireLength, {"CHECK", "COUNT", "SINGLE", "PRINT"}, &C0914}},
    };
}

}  // namespace vorla::demo::service
