// The demo server's answers for the interlibrary-loan client: requests, partners, suppliers and their
// messages; their tables and samples are in areas/interlibrary.sql.
#include <algorithm>
#include <cstdlib>
#include <optional>
#include <sstream>

#include "norrel/partners/requests/MessageServices.h"
#include "norrel/partners/requests/RequestOperations.h"
#include "norrel/partners/requests/RequestSets.h"
#include "requests/InterlibraryLoanServices.h"
#include "tools/demo/DemoFiles.h"
#include "tools/demo/DemoFormAnswers.h"
#include "tools/demo/DemoServiceKit.h"

namespace vorla::demo::service {

namespace ill = vorla::norrel;
namespace req = vorla::requests;

namespace {

// Texts that go into a display page as HTML.
std::string Escaped(const std::string& text) {
    // One pass over the source text, so the ampersand of an entity just written is not escaped
    // again: "A<B & C" gives "A&lt;B &amp; C". Other bytes, UTF-8 sequences among them, pass
    // through unchanged.
    std::string out;
    for (char ch : text) {
        switch (ch) {
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '&':
                out += "&amp;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += ch;
        }
    }
    return out;
}

// Reduces whatever names a side to the two values the tables hold. Only the exact text "LEND"
// means lending; "BORROW", "BOR" and an empty kind all become "BOR". Queries that filter or store
// by kind send the caller's text through here first, so a client's "BORROW" still finds its rows.
std::string KindOf(const std::string& kind) {
    return kind == "LEND" ? "LEND" : "BOR";
}

// number, kind, status, protocol, partner, patron, title, author, need_by, due_date, note, status_date
std::optional<SqlRow> FindRequest(Context& c, long number, const std::string& kind) {
    // Callers read this row by position, so the order of the columns is a contract: Display, the
    // desk steps and the C08xx answers use indexes 0 to 11 as listed here. C0863 selects the same
    // twelve first and adds four more for RequestLine. A new column belongs at the end, not in
    // between. The kind is part of the lookup because a number alone does not tell the side.
    return c.db.QueryOne(
        "SELECT number, kind, status, protocol, partner, patron_id, title, author, need_by, "
        "due_date, note, status_date FROM ill_request WHERE number = ? AND kind = ?",
        {number, KindOf(kind)});
}

// Writes one line of a request's history, dated with the context's day. The system note is the
// text C0873 shows in its log list; the user note holds what the staff typed. The entry type is
// what that list filters by, and the earliest entry gives the opening date in C0872, so each new
// request needs its first entry at creation.
void Log(Context& c, long number, const std::string& kind, const std::string& type, const std::string& system,
         const std::string& user) {
    c.db.Query(
        "INSERT INTO ill_log(request, kind, action_date, entry_type, system_note, user_note) "
        "VALUES (?, ?, ?, ?, ?, ?)",
        {number, KindOf(kind), c.today, type, system, user});
}

// The name is looked up by side and code together, since a code may carry a different name on each
// side. A code without a row in the table is shown as it is, so a status missing from ill_status
// still gives a readable page.
std::string StatusName(Context& c, const std::string& kind, const std::string& code) {
    auto row = c.db.QueryOne("SELECT name FROM ill_status WHERE kind = ? AND code = ?", {KindOf(kind), code});
    return row ? (*row)[0].AsText() : code;
}

// A letter the server prepared: a print file the client downloads by its name.
std::string StoreLetter(Context& c, long number, const std::string& what, const std::string& text) {
    // The name is built from the request, the kind of letter, the day and the hour value. Two
    // letters that agree in all four get the same name, and the later one takes the earlier one's
    // place.
    const std::string name = "ill-" + std::to_string(number) + "-" + what + "-" + std::to_string(c.today) +
                             Digits(c.hour, 4) + ".txt";
    // The row keeps the bare name and has the folder in a column of its own, while the file
    // service and the returned value use the joined path "print/<name>". Both must come from the
    // same name, or the listing and the download would point at different files.
    c.db.Query(
        "INSERT OR REPLACE INTO server_file(folder, name, type, file_date, file_time, print_id, text) "
        "VALUES ('print', ?, 'P', ?, ?, 0, ?)",
        {name, c.today, c.hour, text});
    // The client fetches it by the path the file service serves.
    ServeFileNow("print/" + name, text);
    return "print/" + name;
}

// The display pages of a request.
std::string Display(const SqlRow& r, const std::string& statusName) {
    // Each "##LABEL name##" marker starts a page, followed by that page's own table, so a table
    // has to be closed before the next marker is written.
    std::string html = "##LABEL Request##<table>";
    // Values are escaped here, once for all rows, so callers pass them raw; escaping before the
    // call would show "&amp;" to the reader. Labels go in unescaped and must stay literals.
    auto row = [&](const char* label, const std::string& value) {
        html += std::string("<tr><td>") + label + "</td><td>" + Escaped(value) + "</td></tr>";
    };
    // The indexes follow the column order of FindRequest. The status is the exception: its name is
    // passed in, because the row holds just the code.
    row("Number", r[0].AsText());
    row("Title", r[6].AsText());
    row("Author", r[7].AsText());
    row("Status", statusName);
    row("Need by", ShownDate(static_cast<long>(r[8].AsInteger())));
    html += "</table>##LABEL Partner##<table>";
    row("Partner", r[4].AsText());
    row("Protocol", r[3].AsText());
    row("Patron", r[5].AsText());
    row("Note", r[10].AsText());
    return html + "</table>";
}

// --- The desk: one transaction a step, each moving the status the lists show -----------------

std::string DeskMedium(Context& c, long number, const std::string& kind) {
    // A request that has no desk row yet counts as a loan. C0863 uses the same default in its
    // join, so the form and the list agree on the medium.
    auto row = c.db.QueryOne("SELECT medium FROM ill_desk_request WHERE number = ? AND kind = ?", {number, KindOf(kind)});
    return row ? (*row)[0].AsText() : std::string("LOAN");
}

// Makes the change without asking whether it is allowed: a caller that restricts a step must test
// the present status first, as the desk steps do with StatusIn. Status and status date change
// together, because the lists show that date as the day since which the request has had its
// status.
void MoveStatus(Context& c, long number, const std::string& kind, const std::string& status, const std::string& what,
                const std::string& note) {
    c.db.Query("UPDATE ill_request SET status = ?, status_date = ? WHERE number = ? AND kind = ?",
               {status, c.today, number, KindOf(kind)});
    // The log note joins the step and the new status, so "Located" with "WAP" reads "Located:
    // WAP".
    Log(c, number, kind, "ST", what + ": " + status, note);
}

// A lending request shipped and not back by its return date is overdue: it moves there
// when the lists, the status tree or the desk next look at the requests.
void MarkOverdueLending(Context& c) {
    // The numbers are collected first and the rows changed afterwards, so the select is finished
    // before the table it reads is altered.
    std::vector<SqlRow> rows;
    // A due date of 0 means none and does not become overdue, and a loan due today is still in
    // time, as the date must lie before today. Only status SL is taken, so a request moved to OVD
    // is not found on the next call and gets one log entry, however often the lists are opened.
    c.db.Query("SELECT number FROM ill_request WHERE kind = 'LEND' AND status = 'SL' AND due_date > 0 AND "
               "due_date < ? ORDER BY number",
               {c.today}, &rows);
    for (const SqlRow& row : rows)
        MoveStatus(c, static_cast<long>(row[0].AsInteger()), "LEND", "OVD", "Overdue", "");
}

// Looks for a whole code in a list parted by single spaces, so "S" is not found in "SV SHP". In
// "NEW LOC" the search for "LOC" compares positions 0 to 3, then starts at 4. An empty list holds
// nothing, and an empty status matches no code of such a list.
bool StatusIn(const std::string& codes, const std::string& status) {
    std::size_t at = 0;
    while (at < codes.size()) {
        // After the last code there is no space to find; find then gives npos, and min turns that
        // into the end of the text.
        const std::size_t end = std::min(codes.find(' ', at), codes.size());
        if (codes.substr(at, end - at) == status)
            return true;
        // Steps over the space. Behind the last code this lands one past the end, which ends the
        // loop.
        at = end + 1;
    }
    return false;
}

// C0870's operations of the request lists and their dialogs; nothing for another sub-function.
std::optional<Outcome> DeskC0870(Context& c, ill::C0870Record& r, const std::string& sub, const SqlRow& q) {
    // Kind and status are copied from the stored row as it was before the step. The kind is
    // therefore already "LEND" or "BOR", whatever the client sent, and a refusal names the status
    // that stood in the way.
    const std::string kind = q[1].AsText(), status = q[2].AsText();
    const long number = r.requestNumber;
    // To be returned before a step's first write, so that a refused step leaves the request as it
    // was.
    auto refuse = [&] { return c.Fail("ill-step-not-allowed", status); };
    // Stores a letter made of the step's name, the title and the staff's note, and leaves its path
    // in the record, where the client finds the file to print. Steps call it after the status has
    // moved.
    auto letter = [&](const std::string& what) {
        r.printFile = StoreLetter(c, number, what, what + " " + q[6].AsText() + "\n" + r.note + "\n");
    };
    // A preview: it fills the record's list and writes nothing to the tables. The rows come from
    // LOCATE itself.
    if (sub == "LOCATE-P") {
        // The lenders a locate would add: the demo's partners, in their order.
        r.data.clear();
        // The heading counts as an entry here, so three lines that fit give a count of 3 for two
        // lenders. The paged lists further down leave their heading out of the count.
        r.itemCount = 0;
        for (const std::string& line :
             {ListLine({{40, "Lender"}, {30, "Protocol"}, {30, "Method"}}),
              ListLine({{40, "NORDLIB"}, {30, "SLNP"}, {30, "Letter"}}, Digits(number, 9)),
              ListLine({{40, "WESTLIB"}, {30, "ISO"}, {30, "E-mail"}}, Digits(number, 9))})
            if (AppendEntry(r.data, ill::kDataAreaWidth, line))
                ++r.itemCount;
        return Outcome{};
    }
    if (sub == "LOCATE") {
        // A lending request has no lenders to look for, so locating it just moves the status. The
        // borrowing side below also has to make sure there is someone to send the request to.
        if (kind == "LEND") {
            if (!StatusIn("NEW NEM LOC MED MLC LPR REF AWS MLP NEP AHP", status))
                return refuse();
            MoveStatus(c, number, kind, "LOC", "Located", "");
            return Outcome{kStatusOk, {}, "REQUEST LOCATED"};
        }
        if (!StatusIn("NEW NEM LOC WAP LOF LOW EXP UNF", status))
            return refuse();
        // The two sample lenders are added only when the request has none, so locating again,
        // which status WAP permits, keeps the lenders and the order the staff have set up.
        auto count = c.db.QueryOne("SELECT COUNT(*) FROM ill_supplier WHERE request = ?", {number});
        if (!count || (*count)[0].AsInteger() == 0)
            c.db.Query("INSERT OR IGNORE INTO ill_supplier(request, sequence, partner, status, protocol, method) VALUES "
                       "(?, 1, 'NORDLIB', 'NEW', 'SLNP', 'LT'), (?, 2, 'WESTLIB', 'NEW', 'ISO', 'EM')",
                       {number, number});
        // WAP is the status SEND asks for, so a borrowing request is normally located before it is
        // sent.
        MoveStatus(c, number, kind, "WAP", "Located", "");
        return Outcome{kStatusOk, {}, "REQUEST LOCATED"};
    }
    if (sub == "SEND") {
        if (status != "WAP")
            return refuse();
        // The next lender is the one with the lowest sequence that is still NEW; one already
        // tried, such as a lender marked UNF, is passed over. With lenders 1 UNF, 2 NEW and 3 NEW
        // the request goes to 2. REARRANGE thus decides who is asked next.
        auto first = c.db.QueryOne(
            "SELECT sequence, partner FROM ill_supplier WHERE request = ? AND status = 'NEW' ORDER BY sequence",
            {number});
        if (!first)
            return c.Fail("ill-supplier-not-found", "no lender to send to");
        // SV marks the lender who now has the request. ACTIVEP, RECEIVED and CANCELREQ find the
        // active lender by this status.
        c.db.Query("UPDATE ill_supplier SET status = 'SV' WHERE request = ? AND sequence = ?",
                   {number, (*first)[0].AsInteger()});
        // The request carries the partner it was last sent to, for the lists and the display page,
        // which do not read the lender table.
        c.db.Query("UPDATE ill_request SET partner = ? WHERE number = ? AND kind = 'BOR'", {(*first)[1].AsText(), number});
        MoveStatus(c, number, kind, "SV", "Sent", "");
        letter("send");
        return Outcome{kStatusOk, {}, "REQUEST SENT"};
    }
    if (sub == "RECEIVED") {
        if (!StatusIn("SV WPR WSP HPL CRP EST SHP", status))
            return refuse();
        // A date of 0 in the record means the staff gave none; the loan then runs 28 days from
        // today.
        const long due = r.dueDate != 0 ? r.dueDate : AddDays(c.today, 28);
        c.db.Query("UPDATE ill_request SET due_date = ? WHERE number = ? AND kind = 'BOR'", {due, number});
        // The active lender goes from SV to LON together with the request. RETURN looks for LON,
        // so without this step the lender's row would not follow the item back.
        c.db.Query("UPDATE ill_supplier SET status = 'LON' WHERE request = ? AND status = 'SV'", {number});
        MoveStatus(c, number, kind, "LON", "Received", r.note);
        // The results and their count are emptied together, so the answer does not repeat item
        // results that came in with the question.
        r.itemResults.clear();
        r.itemResultCount = 0;
        if (r.sendLetter == "Y")
            letter("arrival");
        return Outcome{kStatusOk, {}, "REQUEST RECEIVED"};
    }
    if (sub == "GET-ITEMS") {
        // Without a desk row the request is taken to be for one item.
        auto row = c.db.QueryOne("SELECT items FROM ill_desk_request WHERE number = ? AND kind = 'BOR'", {number});
        r.requestItemCount = row ? static_cast<long>((*row)[0].AsInteger()) : 1;
        return Outcome{};
    }
    if (sub == "RETURN") {
        if (!StatusIn("LOP LON OVD DMG WRN RNR RNA RCL RTP", status))
            return refuse();
        // Only the lender whose item arrived, the one in LON, is marked as returned; lenders that
        // were refused or not yet asked keep their status.
        c.db.Query("UPDATE ill_supplier SET status = 'RT' WHERE request = ? AND status = 'LON'", {number});
        MoveStatus(c, number, kind, "RT", "Returned", r.note);
        if (r.sendLetter == "Y")
            letter("return");
        return Outcome{kStatusOk, {}, "REQUEST RETURNED"};
    }
    if (sub == "GET-PRICE") {
        // The price is 1.00 plus 0.10 for each page, counted in hundredths: 12 pages give 100 +
        // 120 = 220, or 2.20. The page count is held between 0 and 999, so a negative count costs
        // 1.00 and the highest price is 100.90.
        r.patronCost = vorla::Money::FromHundredths(100 + 10 * std::clamp(r.pageCount, 0L, 999L));
        return Outcome{};
    }
    if (sub == "SHIP") {
        if (!StatusIn("NEW LOC MED NEM LPR ACN ART ALC AES CRA MLC AWS REF AHP NEP MLP", status))
            return refuse();
        // A loan cannot be due back before it leaves: the dialog's return date (position 2).
        if (r.shipType == "L" && r.dueDate != 0 && r.actionDate != 0 && r.dueDate < r.actionDate) {
            // Compared only when both dates are given, and a return on the day of shipping is
            // accepted. The status set by Fail is replaced with the field status, so the client
            // can tie the message to the dialog's field; this happens before anything is written.
            Outcome early = c.Fail("ill-return-before-ship");
            early.status = kStatusField;
            early.errorNumber = 2;
            return early;
        }
        // The date is stored as it came, also when it is 0; a shipment without a return date is
        // then left alone by MarkOverdueLending.
        c.db.Query("UPDATE ill_request SET due_date = ? WHERE number = ? AND kind = 'LEND'", {r.dueDate, number});
        c.db.Query("INSERT OR REPLACE INTO ill_desk_request(number, kind, medium, copyright, barcode, delivery, items) "
                   "VALUES (?, 'LEND', ?, '', ?, ?, 1)",
                   {number, r.medium.empty() ? DeskMedium(c, number, kind) : r.medium, r.itemBarcode, r.shippingMethod});
        // SL is the status from which MarkOverdueLending takes a late loan, so the due date above
        // has to be in place by now.
        MoveStatus(c, number, kind, "SL", "Shipped", r.note);
        r.modeFlag = "N";
        if (r.sendLetter == "Y")
            letter("ship");
        return Outcome{kStatusOk, {}, "REQUEST SHIPPED"};
    }
    if (sub == "CHECK-IN") {
        // OVD has to be in this list: C0870 marks late loans before it runs the step, so an item
        // that comes back late already has that status when it is checked in.
        if (!StatusIn("SL RCV RT LST DMG RCL OVD", status))
            return refuse();
        MoveStatus(c, number, kind, "RCV", "Checked in", r.note);
        if (r.sendLetter == "Y")
            letter("checkin");
        return Outcome{kStatusOk, {}, "REQUEST CHECKED IN"};
    }
    // Answering does not look at the present status, and it writes its letter in any case, without
    // asking the letter flag. The result and reason codes are kept only in the log note.
    if (sub == "ANSWER") {
        MoveStatus(c, number, kind, "UNF", "Answered " + r.answerResult + " " + r.reasonCode, r.note);
        letter("unfilled");
        return Outcome{kStatusOk, {}, "REQUEST ANSWERED"};
    }
    if (sub == "REFER") {
        MoveStatus(c, number, kind, "REF", "Referred", "");
        return Outcome{kStatusOk, {}, "REQUEST REFERRED"};
    }
    // The row stays in the table with status DEL, so its log and messages can still be read and
    // its number still counts when C0872 picks the next one.
    if (sub == "DELETE") {
        MoveStatus(c, number, kind, "DEL", "Deleted", "");
        return Outcome{kStatusOk, {}, "REQUEST DELETED"};
    }
    return std::nullopt;
}

// C0870's copyright operations of a borrowing request: its description, the
// recalculated status and the staff's update.
std::optional<Outcome> PartnerC0870(Context& c, ill::C0870Record& r, const std::string& sub, const SqlRow& q) {
    if (sub != "COPYRIGHT" && sub != "RECALC" && sub != "CR-UPDATE")
        return std::nullopt;
    const long number = r.requestNumber;
    auto row = c.db.QueryOne("SELECT status, payment, approval, note FROM ill_copyright WHERE number = ?", {number});
    if (!row || KindOf(r.kind) != "BOR")
        return c.Fail("ill-step-not-allowed", "no copyright status for request " + std::to_string(number));
    if (sub == "CR-UPDATE") {
        // The status is held between 0 and 99, so 120 is stored as 99. Payment, approval and note
        // are replaced as sent, also by empty texts.
        c.db.Query("UPDATE ill_copyright SET status = ?, payment = ?, approval = ?, note = ? WHERE number = ?",
                   {std::clamp(r.copyrightStatus, 0L, 99L), r.copyrightPayment, r.copyrightCode, r.note, number});
        Log(c, number, "BOR", "CR", "Copyright status " + std::to_string(r.copyrightStatus), r.note);
        return Outcome{kStatusOk, {}, "COPYRIGHT UPDATED"};
    }
    if (sub == "RECALC") {
        // The demo's rule: a copy of a closed request owes a fee, any other is within the limit.
        const long status = q[2].AsText() == "CLS" ? 10 : 5;
        // Only the status is stored anew; payment, approval and note stay as the staff left them.
        c.db.Query("UPDATE ill_copyright SET status = ? WHERE number = ?", {status, number});
        r.copyrightStatus = status;
        return Outcome{};
    }
    r.copyrightStatus = (*row)[0].AsInteger();
    r.copyrightPayment = (*row)[1].AsText();
    r.copyrightCode = (*row)[2].AsText();
    r.statusCode = q[2].AsText();
    // The title and the note are free text and are escaped before they go into the page; the
    // status is a number and needs no escaping.
    r.data = "<html><body><h3>" + Escaped(q[6].AsText()) + "</h3><p>Copyright status " +
             std::to_string(r.copyrightStatus) + ".</p><p>" + Escaped((*row)[3].AsText()) + "</p></body></html>";
    return Outcome{};
}

// C0868's supplier dialogs: a partner's default terms (""), ADD with the
// previous-partner question, GET and INFO of one supplier, REPLACE and RESEND.
std::optional<Outcome> PartnerC0868(Context& c, req::C0868Record& r, const std::string& sub) {
    // The empty name is a real operation here, the request for default terms, so it has to be
    // listed; C0868 would otherwise treat it as a message to be sent.
    if (sub != "" && sub != "ADD" && sub != "GET" && sub != "INFO" && sub != "REPLACE" && sub != "RESEND")
        return std::nullopt;
    const long number = r.requestNumber;
    // Partner codes are compared in capitals, so "nordlib" from the client finds "NORDLIB".
    const std::string partner = Upper(r.partnerCode);
    if (sub == "" || sub == "ADD") {
        // Both the defaults and ADD start from the partner's terms. A partner without a row there
        // is unknown and cannot be added; ADD also takes the lender's protocol from this row
        // rather than from the record.
        auto terms = c.db.QueryOne(
            "SELECT protocol, supply_days, expiry, delivery_delay, letter_format, customer_id, keywords, "
            "copyright_agreement, local_price FROM ill_partner_terms WHERE partner = ?",
            {partner});
        if (!terms)
            return c.Fail("ill-partner-not-found", partner);
        // The defaults only fill the record for the dialog. Nothing is stored until the client
        // sends ADD, which then saves the values in the record, changed or not.
        if (sub == "") {
            r.protocol = (*terms)[0].AsText();
            r.supplyDays = (*terms)[1].AsInteger();
            r.expiry = (*terms)[2].AsInteger();
            r.deliveryDelay = (*terms)[3].AsInteger();
            r.letterFormat = (*terms)[4].AsInteger();
            r.customerId = (*terms)[5].AsText();
            r.keywords1 = (*terms)[6].AsText();
            r.firstFlag = (*terms)[7].AsText();
            r.secondFlag = "N";
            r.localCost = vorla::Money::FromHundredths((*terms)[8].AsInteger());
            return Outcome{};
        }
        // Asks back instead of adding when the partner is already a lender of this request. With
        // the confirmation "Y" the test is skipped and the same partner gets a second row under
        // its own sequence, so a partner is not a unique key within a request.
        if (r.confirmation != "Y" &&
            c.db.QueryOne("SELECT 1 FROM ill_supplier WHERE request = ? AND partner = ?", {number, partner}))
            return Outcome{62, partner + " is a lender of this request already.", "PREVIOUS PARTNER"};
        // COALESCE turns the missing maximum of a request without lenders into 0, so the first
        // lender gets sequence 1. With sequences 1, 2 and 5 the next is 6; gaps are not filled.
        auto last = c.db.QueryOne("SELECT COALESCE(MAX(sequence), 0) FROM ill_supplier WHERE request = ?", {number});
        const long sequence = (last ? (*last)[0].AsInteger() : 0) + 1;
        c.db.Query("INSERT INTO ill_supplier(request, sequence, partner, status, protocol, method) VALUES (?, ?, ?, "
                   "'NEW', ?, 'ML')",
                   {number, sequence, partner, (*terms)[0].AsText()});
        // The terms are kept under the same request and sequence as the lender row, which is how
        // GET finds them again. Days are held to 0 to 999 and the letter format to 0 to 99. The
        // circulation note starts empty and can be filled later with REPLACE.
        c.db.Query("INSERT OR REPLACE INTO ill_supplier_terms(request, sequence, supply_days, expiry, delivery_delay, "
                   "letter_format, customer_id, keywords1, keywords2, copyright_agreement, copyright_block, "
                   "local_price, shelving, reference, note, circulation_note) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                   "?, ?, ?, ?, '')",
                   {number, sequence, std::clamp(r.supplyDays, 0L, 999L), std::clamp(r.expiry, 0L, 999L),
                    std::clamp(r.deliveryDelay, 0L, 999L), std::clamp(r.letterFormat, 0L, 99L), r.customerId,
                    r.keywords1, r.keywords2, r.firstFlag, r.secondFlag, r.localCost.Hundredths(), r.shelving,
                    r.referenceNumber, r.note});
        Log(c, number, "BOR", "SU", "ADD " + partner, r.note);
        return Outcome{kStatusOk, {}, "LENDER ADDED"};
    }
    // From here on a lender is named by its sequence, not by the partner code, since one partner
    // may appear twice.
    auto supplier = c.db.QueryOne("SELECT partner, status, protocol FROM ill_supplier WHERE request = ? AND sequence = ?",
                                  {number, r.sequence});
    if (!supplier)
        return c.Fail("ill-supplier-not-found", std::to_string(r.sequence));
    if (sub == "INFO") {
        r.information = "<html><body><p>Lender " + Escaped((*supplier)[0].AsText()) + ", status " +
                        Escaped((*supplier)[1].AsText()) + ".</p></body></html>";
        return Outcome{};
    }
    if (sub == "GET") {
        r.partnerCode = (*supplier)[0].AsText();
        r.protocol = (*supplier)[2].AsText();
        // The terms are optional. A lender added by LOCATE has none, and the record then keeps the
        // values it came with, apart from partner and protocol.
        auto t = c.db.QueryOne(
            "SELECT supply_days, expiry, delivery_delay, letter_format, customer_id, keywords1, keywords2, "
            "copyright_agreement, copyright_block, local_price, shelving, reference, note, circulation_note FROM "
            "ill_supplier_terms WHERE request = ? AND sequence = ?",
            {number, r.sequence});
        if (t) {
            r.supplyDays = (*t)[0].AsInteger();
            r.expiry = (*t)[1].AsInteger();
            r.deliveryDelay = (*t)[2].AsInteger();
            r.letterFormat = (*t)[3].AsInteger();
            r.customerId = (*t)[4].AsText();
            r.keywords1 = (*t)[5].AsText();
            r.keywords2 = (*t)[6].AsText();
            r.firstFlag = (*t)[7].AsText();
            r.secondFlag = (*t)[8].AsText();
            r.localCost = vorla::Money::FromHundredths((*t)[9].AsInteger());
            r.shelving = (*t)[10].AsText();
            r.referenceNumber = (*t)[11].AsText();
            r.note = (*t)[12].AsText();
            r.circulationNote = (*t)[13].AsText();
        }
        return Outcome{};
    }
    // REPLACE and RESEND both save the full terms from the record, so a field the client leaves
    // empty is emptied in the table too. A client should therefore fetch the lender with GET
    // first. The insert also gives terms to a lender that had none.
    c.db.Query("INSERT OR REPLACE INTO ill_supplier_terms(request, sequence, supply_days, expiry, delivery_delay, "
               "letter_format, customer_id, keywords1, keywords2, copyright_agreement, copyright_block, local_price, "
               "shelving, reference, note, circulation_note) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
               {number, r.sequence, std::clamp(r.supplyDays, 0L, 999L), std::clamp(r.expiry, 0L, 999L),
                std::clamp(r.deliveryDelay, 0L, 999L), std::clamp(r.letterFormat, 0L, 99L), r.customerId, r.keywords1,
                r.keywords2, r.firstFlag, r.secondFlag, r.localCost.Hundredths(), r.shelving, r.referenceNumber, r.note,
                r.circulationNote});
    // Makes this lender the active one again, whatever its status was. The status of the request
    // itself is not touched.
    if (sub == "RESEND")
        c.db.Query("UPDATE ill_supplier SET status = 'SV' WHERE request = ? AND sequence = ?", {number, r.sequence});
    Log(c, number, "BOR", "SU", sub + " " + std::to_string(r.sequence), r.note);
    return Outcome{kStatusOk, {}, sub == "RESEND" ? "REQUEST SENT AGAIN" : "LENDER CHANGED"};
}

// C0868's lender operations of the borrowing form and the receipt's defaults.
std::optional<Outcome> DeskC0868(Context& c, req::C0868Record& r, const std::string& sub) {
    const long number = r.requestNumber;
    if (sub == "GET-S" || sub == "GET-R") {
        if (sub == "GET-S") {
            // Fixed sample amounts in hundredths: 1250 is 12.50 and 300 is 3.00. Only the item's
            // barcode comes from the request, and it stays empty without a desk row.
            r.currency = "EUR";
            r.supplierCost = vorla::Money::FromHundredths(1250);
            r.localCost = vorla::Money::FromHundredths(1250);
            r.patronCost = vorla::Money::FromHundredths(300);
            auto row = c.db.QueryOne("SELECT barcode FROM ill_desk_request WHERE number = ? AND kind = 'BOR'", {number});
            r.itemText = row ? (*row)[0].AsText() : std::string();
            r.shelving = "ILL shelf";
        } else {
            // Recalculated: the local cost follows the lender's.
            r.localCost = r.supplierCost;
        }
        return Outcome{};
    }
    if (sub == "ACTIVEP") {
        // The active lender is the one in status SV; should several have it, the lowest sequence
        // is taken.
        auto row = c.db.QueryOne(
            "SELECT method, partner FROM ill_supplier WHERE request = ? AND status = 'SV' ORDER BY sequence", {number});
        if (!row)
            return c.Fail("ill-supplier-not-found", "no active lender");
        r.protocol = (*row)[0].AsText();
        r.partnerCode = (*row)[1].AsText();
        return Outcome{};
    }
    if (sub == "DELETE" || sub == "UNF") {
        if (sub == "DELETE")
            c.db.Query("DELETE FROM ill_supplier WHERE request = ? AND sequence = ?", {number, r.sequence});
        else
            c.db.Query("UPDATE ill_supplier SET status = 'UNF' WHERE request = ? AND sequence = ?", {number, r.sequence});
        // Changes tells how many rows the last statement touched, so it has to be read before Log
        // writes its own row. Anything but 1 means the request has no lender with this sequence,
        // and nothing is logged then.
        if (c.db.Changes() != 1)
            return c.Fail("ill-supplier-not-found", std::to_string(r.sequence));
        Log(c, number, "BOR", "SU", sub + " " + std::to_string(r.sequence), "");
        return Outcome{};
    }
    if (sub == "REARRANGE") {
        std::vector<SqlRow> rows;
        // The present order is worked out on a list in memory and written back at the end, so a
        // refusal on the way leaves the table unchanged.
        c.db.Query("SELECT sequence FROM ill_supplier WHERE request = ? ORDER BY sequence", {number}, &rows);
        std::vector<long> order;
        for (const SqlRow& row : rows) order.push_back(static_cast<long>(row[0].AsInteger()));
        auto moved = std::find(order.begin(), order.end(), r.sequence);
        if (moved == order.end())
            return c.Fail("ill-supplier-not-found", std::to_string(r.sequence));
        // The lender leaves the list before its new place is worked out, so places are counted
        // among the others. It follows that a lender cannot be moved relative to itself: its
        // sequence is no longer found.
        order.erase(moved);
        std::size_t at = 0;
        if (r.firstFlag == "D") {
            // With "D" the target is a place counted from 1. Moving lender 1 of 1, 2, 3 to place 3
            // leaves 2, 3; index 2 is the end, and the order becomes 2, 3, 1. Places below 1 or
            // behind the end are drawn to the nearest valid one.
            at = static_cast<std::size_t>(std::clamp<long>(r.target, 1, static_cast<long>(order.size()) + 1) - 1);
        } else {
            // Otherwise the target is another lender's sequence, and the flag "1" puts the lender
            // before it, any other value after it. Moving 3 to target 1 out of 1, 2, 3 gives 3, 1,
            // 2 with "1" and 1, 3, 2 without.
            auto target = std::find(order.begin(), order.end(), r.target);
            if (target == order.end())
                return c.Fail("ill-supplier-not-found", std::to_string(r.target));
            at = static_cast<std::size_t>(target - order.begin()) + (r.firstFlag == "1" ? 0 : 1);
        }
        order.insert(order.begin() + static_cast<std::ptrdiff_t>(at), r.sequence);
        // Renumbered through negative sequences, so the key stays unique on the way.
        for (std::size_t i = 0; i < order.size(); ++i)
            c.db.Query("UPDATE ill_supplier SET sequence = ? WHERE request = ? AND sequence = ?",
                       {-static_cast<long>(i + 1), number, order[i]});
        // By now each lender of the request has a negative sequence, so turning the sign cannot
        // meet a number still in use.
        c.db.Query("UPDATE ill_supplier SET sequence = -sequence WHERE request = ? AND sequence < 0", {number});
        // The lender has a new number now; the answer carries it so that the client's next call
        // names the right row.
        r.sequence = static_cast<long>(at + 1);
        return Outcome{};
    }
    return std::nullopt;
}

// C0867: the lenders of a borrowing request.
ServiceAnswer C0867(Context& c, const std::string& image, const std::string&) {
    return Typed<ill::C0867Record>(image, [&](ill::C0867Record& r) -> Outcome {
        std::vector<SqlRow> rows;
        c.db.Query("SELECT partner, sequence, status, protocol FROM ill_supplier WHERE request = ? ORDER BY sequence",
                   {r.requestNumber}, &rows);
        std::vector<std::string> lines;
        // Behind the shown columns each line carries a key of fixed widths: partner 20, request 9,
        // sequence 9, status 3, protocol 5. The client cuts it by position, so a changed width
        // would shift the fields behind it.
        for (const SqlRow& s : rows)
            lines.push_back(ListLine({{30, s[0].AsText()}, {15, s[1].AsText()}, {15, s[2].AsText()}, {15, s[3].AsText()}},
                                     Column(s[0].AsText(), 20) + Digits(r.requestNumber, 9) +
                                         Digits(s[1].AsInteger(), 9) + Column(s[2].AsText(), 3) +
                                         Column(s[3].AsText(), 5)));
        // The total covers the whole list, not the page, so the client can tell how far it may
        // scroll. A selected position of 0 stands for an empty list.
        r.total = static_cast<long>(lines.size());
        r.selectedPosition = lines.empty() ? 0 : 1;
        r.page.clear();
        AppendEntry(r.page, ill::kWideDataAreaWidth,
                    ListLine({{30, "Lender"}, {15, "Sequence"}, {15, "Status"}, {15, "Protocol"}}));
        long n = 0;
        // At most 50 lines go out per call, whatever the client asks for. The first position
        // counts from 1: with position 51, a count of 80 and 120 lines, the loop runs from index
        // 50 to 99 and sends 50 lines.
        const long wanted = std::min<long>(r.count, 50);
        // A first position of 0 or less sends no line, and a line that no longer fits ends the
        // page. As n grows only after a line was added, it is the exact number of lines sent.
        for (long i = r.firstPosition - 1; r.firstPosition > 0 && i < static_cast<long>(lines.size()) && n < wanted;
             ++i, ++n)
            if (!AppendEntry(r.page, ill::kWideDataAreaWidth, lines[static_cast<std::size_t>(i)]))
                break;
        // The count is used both ways: it comes in as the number of lines wanted and goes back as
        // the number sent, without the heading.
        r.count = n;
        return {};
    });
}

// C0883: the local items that could fill a lending request, with their holds.
ServiceAnswer C0883(Context& c, const std::string& image, const std::string& sub) {
    return Typed<ill::C0883Record>(image, [&](ill::C0883Record& r) -> Outcome {
        // Only lending requests have local items, so the side is fixed here and not read from the
        // record.
        auto request = FindRequest(c, r.requestNumber, "LEND");
        if (!request)
            return c.Fail("ill-request-not-found", "request " + std::to_string(r.requestNumber));
        if (sub == "PRINT") {
            // The request's local items, each with its sub-library.
            std::vector<SqlRow> items;
            c.db.Query("SELECT barcode, sublibrary FROM ill_local_item WHERE request = ? ORDER BY barcode",
                       {r.requestNumber}, &items);
            std::string text = "Items of request " + std::to_string(r.requestNumber) + "\n";
            for (const SqlRow& i : items)
                text += i[0].AsText() + "  " + i[1].AsText() + "\n";
            // An empty list gets a line of its own, so the printout shows that the request was
            // looked up and had nothing.
            if (items.empty())
                text += "No local items.\n";
            r.printFile = StoreLetter(c, r.requestNumber, "items", text);
            return {};
        }
        // The partner stands in for the patron here: its code is the one a hold is looked up
        // under. The larger of the sample's hold and the newest real hold is taken, so any value
        // other than 0 means held. A column name cannot be bound, so the sort column is chosen
        // from two fixed names, with the barcode as default.
        std::vector<SqlRow> rows;
        // An item is held by the sample's number or by a hold placed for the partner.
        c.db.Query(std::string("SELECT doc, sequence, barcode, sublibrary, MAX(hold, COALESCE((SELECT MAX(h.id) FROM "
                               "hold h WHERE h.doc = ill_local_item.doc AND h.seq = ill_local_item.sequence AND "
                               "h.patron = ?), 0)) FROM ill_local_item WHERE request = ? ORDER BY ") +
                       (r.sortType == "SUBLIB" ? "sublibrary" : "barcode"),
                   {Upper((*request)[4].AsText()), r.requestNumber}, &rows);
        r.patronId = Column((*request)[4].AsText(), 12);
        std::vector<std::string> lines;
        for (const SqlRow& i : rows) {
            // The key has fixed places: document 9, sequence 6, two numbers of 4 and a "Y" make 24
            // characters.
            std::string key = Digits(i[0].AsInteger(), 9) + Digits(i[1].AsInteger(), 6) + Digits(0, 4) + Digits(0, 4) + "Y";
            // Blanks fill the key up to 54 characters, so the last two fields, 5 and 4 wide, start
            // at the same place in each line. The hold number is the final one.
            key.resize(54, ' ');
            key += Digits(0, 5) + Digits(i[4].AsInteger(), 4);
            lines.push_back(ListLine({{30, i[2].AsText()}, {20, i[3].AsText()}, {20, i[4].AsInteger() != 0 ? "Held" : ""}}, key));
        }
        r.total = static_cast<long>(lines.size());
        r.selectedPosition = lines.empty() ? 0 : 1;
        r.page.clear();
        AppendEntry(r.page, ill::kDataAreaWidth, ListLine({{30, "Barcode"}, {20, "Sub-library"}, {20, "Hold"}}));
        long n = 0;
        const long wanted = std::min<long>(r.count, 50);
        for (long i = r.firstPosition - 1; r.firstPosition > 0 && i < static_cast<long>(lines.size()) && n < wanted;
             ++i, ++n)
            if (!AppendEntry(r.page, ill::kDataAreaWidth, lines[static_cast<std::size_t>(i)]))
                break;
        r.count = n;
        return {};
    });
}

// C0884: the price a lender proposes for a shipment.
ServiceAnswer C0884(Context& c, const std::string& image, const std::string&) {
    return Typed<ill::C0884Record>(image, [&](ill::C0884Record& r) -> Outcome {
        if (!FindRequest(c, r.requestNumber, "LEND"))
            return c.Fail("ill-request-not-found", "request " + std::to_string(r.requestNumber));
        // The page count is held between 0 and 999 so that a wrong entry can neither lower the
        // price nor blow it up.
        const long pages = std::clamp(r.pageCount, 0L, 999L);
        // A loan costs 5.00 flat. A copy costs 2.00 plus 0.10 for each page, so 12 pages give 200
        // + 120 = 320, or 3.20. Other ways of shipping are free.
        r.shippingCost = vorla::Money::FromHundredths(r.shipType == "L" ? 500 : r.shipType == "C" ? 200 + 10 * pages : 0);
        return {};
    });
}

// C0870: the status views' change and check, and the borrowing list's letters.
ServiceAnswer C0870(Context& c, const std::string& image, const std::string& sub) {
    // Runs before the request is read, so the steps below test the status after a late loan has
    // moved to OVD, not the outdated SL.
    MarkOverdueLending(c);
    // The bulk forms' operations are the desk's, with the outcome as a line of text.
    if (sub == "RECEIVED-B" || sub == "RETURN-B" || sub == "SHIP-B" || sub == "CHECK-IN-B" || sub == "ANSWER-B") {
        // Calls itself with the "-B" cut off, so "SHIP-B" runs as "SHIP". The shorter name is not
        // in the list above, which ends the recursion after one round.
        ServiceAnswer answer = C0870(c, image, sub.substr(0, sub.size() - 2));
        // The answer holds a packed image, so the record has to be unpacked before the line can be
        // added and packed again afterwards; without the last step the new text would not reach
        // the client.
        auto r = req::MakeRecord<ill::C0870Record>();
        r->SetImage(answer.record);
        r->Unpack();
        // On success the line shows the status text, otherwise the error text from the record's
        // header, for example "<p>2001: REQUEST SHIPPED</p>". It replaces whatever the step itself
        // left in the data field.
        r->data = "<p>" + std::to_string(r->requestNumber) + ": " +
                  (r->header.returnStatus == 0 ? answer.statusText : r->header.errorText) + "</p>";
        r->Pack();
        answer.record = r->Image();
        return answer;
    }
    return Typed<ill::C0870Record>(image, [&](ill::C0870Record& r) -> Outcome {
        // Looked up once for all operations, so the helpers below can rely on a request that
        // exists. They receive the row as it was read and do not see their own changes in it.
        const auto request = FindRequest(c, r.requestNumber, r.kind);
        if (!request)
            return c.Fail("ill-request-not-found", "request " + std::to_string(r.requestNumber));
        // The first helper that gives an outcome settles the call, refusals included. What neither
        // of them knows goes on to the status change and, last, to the letter.
        if (auto desk = DeskC0870(c, r, sub, *request))
            return *desk;
        if (auto partner = PartnerC0870(c, r, sub, *request))
            return *partner;
        // Both check that the code exists for the request's side; CHECKDATE stops there and
        // changes nothing. C-STATUS accepts any such code, without the limits the desk steps set
        // on the status before.
        if (sub == "CHECKDATE" || sub == "C-STATUS") {
            if (!c.db.QueryOne("SELECT code FROM ill_status WHERE kind = ? AND code = ?",
                               {KindOf(r.kind), r.statusCode}))
                return c.Fail("ill-status-not-allowed", r.statusCode);
            if (sub == "CHECKDATE")
                return {};
            // A date of 0 in the record keeps the stored due date instead of erasing it.
            const long date = r.dueDate != 0 ? r.dueDate : (*request)[9].AsInteger();
            c.db.Query(
                "UPDATE ill_request SET status = ?, status_date = ?, due_date = ? WHERE number = ? AND kind "
                "= ?",
                {r.statusCode, c.today, date, r.requestNumber, KindOf(r.kind)});
            // Logged as CS, apart from the ST of the desk steps, so the log's filter can tell a
            // change by hand from one made by a step.
            Log(c, r.requestNumber, r.kind, "CS", "Status " + r.statusCode, r.note);
            return {kStatusOk, {}, "STATUS CHANGED"};
        }
        // PRINT: a letter of the request.
        const std::string text = "Interlibrary loan " + (*request)[0].AsText() + ": " +
                                 (*request)[6].AsText() + "\n" +
                                 (r.note.empty() ? std::string() : r.note + "\n");
        r.printFile = StoreLetter(c, r.requestNumber, "letter", text);
        Log(c, r.requestNumber, r.kind, "PR", "Letter " + r.printOption, r.note);
        return {kStatusOk, {}, "LETTER"};
    });
}

// C0872: a request created (blank or from a bibliographic record), fetched with
// its display pages, changed, or a bibliographic record pushed in as a proposal.
ServiceAnswer C0872(Context& c, const std::string& image, const std::string& sub) {
    return Typed<ill::C0872Record>(image, [&](ill::C0872Record& r) -> Outcome {
        // Pushing only fills the record with the bibliographic data as a proposal. No request
        // exists until the client sends NEW.
        if (sub == "PUSH") {
            auto bib =
                c.db.QueryOne("SELECT title, author, publisher, year, isbn, kind FROM bib WHERE doc = ?",
                              {r.documentNumber});
            if (!bib)
                return c.Fail("record-not-found", std::to_string(r.documentNumber));
            r.title = (*bib)[0].AsText();
            r.author = (*bib)[1].AsText();
            r.publisher = (*bib)[2].AsText();
            r.publicationYear = (*bib)[3].AsText();
            r.isbn = (*bib)[4].AsText();
            // A kind that begins with "SER", in capitals or not, makes a serial; everything else,
            // an empty kind included, is treated as a book.
            r.formatCode = Upper((*bib)[5].AsText()).starts_with("SER") ? "SE" : "BK";
            r.display = "##LABEL Record##<table><tr><td>Title</td><td>" + Escaped(r.title) +
                        "</td></tr><tr><td>Author</td><td>" + Escaped(r.author) + "</td></tr></table>";
            return {};
        }
        if (sub == "NEW" || sub == "NEW-BLANK") {
            const std::string kind = KindOf(r.kind);
            // The catalogue is asked only when the client sent no title, so typed data wins over
            // the record. An unknown document is no error here: title and author just stay as they
            // came.
            if (sub == "NEW" && r.title.empty())
                if (auto bib =
                        c.db.QueryOne("SELECT title, author FROM bib WHERE doc = ?", {r.documentNumber})) {
                    r.title = (*bib)[0].AsText();
                    r.author = (*bib)[1].AsText();
                }
            // Each side has its own series. The maximum comes back as a row even when there are no
            // requests.
            auto last = c.db.QueryOne("SELECT MAX(number) FROM ill_request WHERE kind = ?", {kind});
            long number = last ? static_cast<long>((*last)[0].AsInteger()) : 0;
            // The floor starts borrowing at 1001 and lending at 2001: with no lending request yet
            // it is max(0, 2000) + 1, and after 2014 comes 2015. Borrowing could grow into the
            // lending numbers, which is one more reason to look requests up by number and kind
            // together.
            number = std::max(number, kind == "LEND" ? 2000L : 1000L) + 1;
            // A lending request names the partner that asks for it.
            if (!c.db.Query("INSERT INTO ill_request(number, kind, library, unit, status, protocol, partner, "
                            "patron_id, title, author, need_by, due_date, note, status_date) VALUES "
                            "(?, ?, ?, ?, 'NEW', '', ?, ?, ?, ?, ?, 0, ?, ?)",
                            {number, kind, kDemoLibrary, r.unit, kind == "LEND" ? Trimmed(r.requesterId) : std::string(),
                             r.patronId, r.title, r.author, r.needByDate, r.note, c.today}))
                return c.Fail("not-served", "the request was not stored");
            // This first entry is where the opening date shown by GET comes from.
            Log(c, number, kind, "NW", "Request created", r.note);
            r.requestNumber = number;
            return {kStatusOk, {}, "REQUEST CREATED"};
        }
        if (sub == "REPLACE") {
            if (!FindRequest(c, r.requestNumber, r.kind))
                return c.Fail("ill-request-not-found", "request " + std::to_string(r.requestNumber));
            // Only the descriptive fields are changed. Status, partner and due date belong to the
            // desk steps and stay as they are.
            c.db.Query(
                "UPDATE ill_request SET title = ?, author = ?, patron_id = ?, need_by = ?, note = ? "
                "WHERE number = ? AND kind = ?",
                {r.title, r.author, r.patronId, r.needByDate, r.note, r.requestNumber, KindOf(r.kind)});
            return {};
        }
        const auto request = FindRequest(c, r.requestNumber, r.kind);
        if (!request)
            return c.Fail("ill-request-not-found", "request " + std::to_string(r.requestNumber));
        const SqlRow& q = *request;
        // GET overwrites these fields from the stored row, so whatever the client had in them is
        // lost; the indexes are those of FindRequest.
        r.patronId = q[5].AsText();
        r.title = q[6].AsText();
        r.author = q[7].AsText();
        r.needByDate = q[8].AsInteger();
        r.note = q[10].AsText();
        r.requestStatus = q[2].AsText();
        // The day the request was opened (its first log entry) and the day the item is due back.
        const auto opened = c.db.QueryOne("SELECT MIN(action_date) FROM ill_log WHERE request = ? AND kind = ?",
                                          {r.requestNumber, KindOf(r.kind)});
        // A request without a log entry, such as one that came with the samples, takes the date of
        // its last status change instead.
        r.openDate = opened && (*opened)[0].AsInteger() > 0 ? static_cast<long>((*opened)[0].AsInteger())
                                                            : static_cast<long>(q[11].AsInteger());
        r.returnDate = static_cast<long>(q[9].AsInteger());
        r.requestedMedium = DeskMedium(c, r.requestNumber, r.kind);
        r.secondFormatCode = "MN";
        r.display = Display(q, StatusName(c, r.kind, q[2].AsText()));
        return {};
    });
}

// C0882: the second display page (the request's messages).
ServiceAnswer C0882(Context& c, const std::string& image, const std::string& sub) {
    return Typed<ill::C0882Record>(image, [&](ill::C0882Record& r) -> Outcome {
        // The side comes from the sub-function here, "BOR" or "LEND", not from the record.
        if (!FindRequest(c, r.requestNumber, sub))
            return c.Fail("ill-request-not-found", "request " + std::to_string(r.requestNumber));
        std::vector<SqlRow> rows;
        c.db.Query(
            "SELECT message_date, direction, text FROM ill_message WHERE request = ? AND kind = ? "
            "ORDER BY number",
            {r.requestNumber, KindOf(sub)}, &rows);
        // A request without messages still gets the page, with an empty table.
        std::string html = "##LABEL Messages##<table>";
        for (const SqlRow& m : rows)
            html += "<tr><td>" + ShownDate(static_cast<long>(m[0].AsInteger())) + "</td><td>" +
                    Escaped(m[1].AsText()) + "</td><td>" +
                    Escaped(m[2].AsText()) + "</td></tr>";
        r.data = html + "</table>";
        return {};
    });
}

// A message line: the shown columns, then message number, request number, type and sort text.
std::string MessageLine(const SqlRow& m) {
    // Reads its row as message number, request, type, date and text, so a query that feeds it must
    // select in this order. The key is 28 characters long: 9, 9, 2 and 8, with the date last as
    // the sort text.
    const std::string key = Digits(m[0].AsInteger(), 9) + Digits(m[1].AsInteger(), 9) +
                            Column(m[2].AsText(), 2) + Digits(m[3].AsInteger(), 8);
    return ListLine({{15, m[1].AsText()}, {15, ShownDate(static_cast<long>(m[3].AsInteger()))}, {70, m[4].AsText()}},
                    key);
}
// The widths 15, 15 and 70 must match those in MessageLine, or the heading would not stand above
// its columns.
std::string MessageHeader() {
    return ListLine({{15, "Request"}, {15, "Date"}, {70, "Message"}});
}

// C0878: the active incoming messages of one list code.
ServiceAnswer C0878(Context& c, const std::string& image, const std::string& sub) {
    return Typed<ill::C0878Record>(image, [&](ill::C0878Record& r) -> Outcome {
        std::vector<SqlRow> rows;
        // Takes only messages that came in and were not dismissed. Those sent by C0868 and C0879
        // are stored as outgoing and inactive, so they show up in the request's own list in C0873
        // but not here.
        c.db.Query(
            "SELECT number, request, type, message_date, text FROM ill_message WHERE kind = ? AND "
            "list_code = ? AND active = 'Y' AND direction = 'IN' ORDER BY number",
            {sub == "LEND" ? "LEND" : "BOR", r.messageCode}, &rows);
        r.entries.clear();
        r.entryCount = 0;
        r.moreFlag = "N";
        const std::size_t width = ill::kDataAreaWidth;
        if (AppendEntry(r.entries, width, MessageHeader()))
            ++r.entryCount;
        for (const SqlRow& m : rows) {
            // When the data area is full the list ends and the flag tells the client that there is
            // more; this is not a failure.
            if (!AppendEntry(r.entries, width, MessageLine(m))) {
                r.moreFlag = "Y";
                break;
            }
            ++r.entryCount;
        }
        return {};
    });
}

// C0873: the messages of a request ("MSG"), its log (no sub-function), and
// activating or dismissing one message.
ServiceAnswer C0873(Context& c, const std::string& image, const std::string& sub) {
    return Typed<ill::C0873Record>(image, [&](ill::C0873Record& r) -> Outcome {
        if (sub == "DISMISS" || sub == "ACTIVATE") {
            // The message must belong to the request named, so a wrong pair changes no row and is
            // refused. Dismissing a message twice succeeds, since SQLite also counts a row whose
            // value stays the same.
            if (!c.db.Query("UPDATE ill_message SET active = ? WHERE number = ? AND request = ?",
                            {sub == "DISMISS" ? "N" : "Y", r.messageNumber, r.requestNumber}) ||
                c.db.Changes() != 1)
                return c.Fail("ill-message-not-found", "message " + std::to_string(r.messageNumber));
            return {};
        }
        std::vector<std::string> lines;
        std::string header;
        std::vector<SqlRow> rows;
        if (sub == "MSG") {
            // Unlike C0878 this lists both directions and dismissed messages too, and shows the
            // active flag, which also ends the line's key.
            c.db.Query(
                "SELECT number, request, type, message_date, text, active FROM ill_message WHERE request = ? "
                "AND kind = ? ORDER BY number",
                {r.requestNumber, KindOf(r.kind)}, &rows);
            header = ListLine({{15, "Date"}, {10, "Active"}, {75, "Message"}});
            for (const SqlRow& m : rows)
                lines.push_back(
                    ListLine({{15, ShownDate(static_cast<long>(m[3].AsInteger()))}, {10, m[5].AsText()},
                              {75, m[4].AsText()}},
                             Digits(m[0].AsInteger(), 9) + Digits(m[3].AsInteger(), 8) + m[5].AsText()));
        } else {
            c.db.Query(
                "SELECT number, action_date, entry_type, system_note, user_note FROM ill_log WHERE request = "
                "? "
                "AND kind = ? ORDER BY number",
                {r.requestNumber, KindOf(r.kind)}, &rows);
            header = ListLine({{15, "Date"}, {10, "Type"}, {75, "Note"}});
            // The log's filter: the logger types ticked ("ZZ " for all; none: all).
            const std::string filter = " " + r.listText + " ";
            // The list is padded with blanks so that whole types are compared: "ST CS" becomes "
            // ST CS ", in which " CS " is found but " S " is not. A blank list or the type ZZ lets
            // every entry through.
            const bool all = r.listText.find_first_not_of(' ') == std::string::npos ||
                             filter.find(" ZZ ") != std::string::npos;
            for (const SqlRow& l : rows)
                if (all || filter.find(" " + l[2].AsText() + " ") != std::string::npos)
                    lines.push_back(ListLine({{15, ShownDate(static_cast<long>(l[1].AsInteger()))}, {10, l[2].AsText()},
                                              {75, l[3].AsText()}},
                                         Digits(l[0].AsInteger(), 9) + Digits(l[1].AsInteger(), 8)));
        }
        // Counted after the filter, so positions and total refer to the entries the client can
        // see. Paging works as in C0867: positions from 1, at most 50 lines, the heading not
        // counted.
        r.total = static_cast<long>(lines.size());
        r.selectedPosition = lines.empty() ? 0 : 1;
        r.page.clear();
        AppendEntry(r.page, ill::kDataAreaWidth, header);
        long n = 0;
        const long wanted = std::min<long>(r.count, 50);
        for (long i = r.firstPosition - 1;
             r.firstPosition > 0 && i < static_cast<long>(lines.size()) && n < wanted; ++i, ++n)
            if (!AppendEntry(r.page, ill::kDataAreaWidth, lines[static_cast<std::size_t>(i)]))
                break;
        r.count = n;
        return {};
    });
}

// C0874: the statuses a request may take, its own first.
ServiceAnswer C0874(Context& c, const std::string& image, const std::string&) {
    return Typed<ill::C0874Record>(image, [&](ill::C0874Record& r) -> Outcome {
        const auto request = FindRequest(c, r.requestNumber, r.kind);
        if (!request)
            return c.Fail("ill-request-not-found", "request " + std::to_string(r.requestNumber));
        const std::string current = (*request)[2].AsText();
        // Emptied first, so that slots behind the last status do not keep codes the client sent.
        r.codes.fill({});
        r.names.fill({});
        r.codes[0] = current;
        r.names[0] = StatusName(c, r.kind, current);
        std::vector<SqlRow> rows;
        // The present status already has the first slot, so it is left out here and does not
        // appear twice.
        c.db.Query("SELECT code, name FROM ill_status WHERE kind = ? AND code <> ? ORDER BY position",
                   {KindOf(r.kind), current}, &rows);
        // One slot is taken, so the rows start at the second; statuses that find no free slot are
        // left out.
        for (std::size_t i = 0; i < rows.size() && i + 1 < r.codes.size(); ++i) {
            r.codes[i + 1] = rows[i][0].AsText();
            r.names[i + 1] = rows[i][1].AsText();
        }
        return {};
    });
}

// C0877: the requests of one status, part after part.
ServiceAnswer C0877(Context& c, const std::string& image, const std::string& sub) {
    MarkOverdueLending(c);
    return Typed<ill::C0877Record>(image, [&](ill::C0877Record& r) -> Outcome {
        // The sub-function holds the side in its name: "S-LEND" and "G-LEND" contain "LEND", the
        // others mean borrowing.
        const std::string kind = sub.find("LEND") != std::string::npos ? "LEND" : "BOR";
        std::vector<SqlRow> rows;
        c.db.Query(
            "SELECT number, title, status_date FROM ill_request WHERE kind = ? AND status = ? ORDER BY "
            "number",
            {kind, r.statusCode}, &rows);
        r.entries.clear();
        r.entryCount = 0;
        r.moreFlag = "N";
        if (AppendEntry(r.entries, ill::kDataAreaWidth,
                        ListLine({{20, "Request"}, {60, "Title"}, {20, "Since"}})))
            ++r.entryCount;
        // The start position counts from 1, and anything lower is taken as 1. A start behind the
        // last request sends the heading alone.
        for (std::size_t i = static_cast<std::size_t>(std::max(1L, r.startPosition)) - 1; i < rows.size();
             ++i) {
            const SqlRow& q = rows[i];
            // The key has fixed widths: the sub-function 10, status 3, number 10 and title 50, 73
            // characters in all. With it a line tells which node and request it came from.
            std::string key = Column(sub, 10) + Column(r.statusCode, 3) + Column(q[0].AsText(), 10) +
                              Column(q[1].AsText(), 50);
            if (!AppendEntry(
                    r.entries, ill::kDataAreaWidth,
                    ListLine({{20, q[0].AsText()}, {60, q[1].AsText()}, {20, ShownDate(static_cast<long>(q[2].AsInteger()))}}, key))) {
                // The heading is part of the entry count here. After a part that began at 1 and
                // counted 31 entries, 30 requests were sent and the next part begins at 31.
                r.moreFlag = "Y";
                break;
            }
            ++r.entryCount;
        }
        return {};
    });
}

// C0868: the borrower's protocol messages, and the due dates their dialogs show.
ServiceAnswer C0868(Context& c, const std::string& image, const std::string& sub) {
    return Typed<req::C0868Record>(image, [&](req::C0868Record& r) -> Outcome {
        const auto request = FindRequest(c, r.requestNumber, "BOR");
        if (!request)
            return c.Fail("ill-request-not-found", "request " + std::to_string(r.requestNumber));
        // The lender operations are tried first. What both helpers decline is a date question, a
        // cancellation or a message, and a message is the default, so a new operation needs its
        // own branch ahead of that.
        if (auto desk = DeskC0868(c, r, sub))
            return *desk;
        if (auto partner = PartnerC0868(c, r, sub))
            return *partner;
        // These only fetch the present due date for the dialog; no message is stored and nothing
        // is logged.
        if (sub == "RENEW1" || sub == "RECALLANS1") {
            r.oldDate = (*request)[9].AsInteger();
            return {};
        }
        // The circulation desk's cancellation: the request closes, and the slip the desk
        // prints from the answer (the patron, the request, the day) goes with it. The desk
        // may cancel a request not yet supplied; one on loan, returned or closed it may not.
        if (sub == "CANCELCIR") {
            // Cleared before the status test, so a refusal does not hand back a file name from the
            // question.
            r.printoutFile.clear();
            if (!StatusIn("NEW NEM UNF WAP WSP SV LOF ERR LOW HPL", (*request)[2].AsText()))
                return c.Fail("ill-step-not-allowed", (*request)[2].AsText());
            // Declared outside the transaction because the file name is needed once that is over.
            std::optional<std::string> slip;
            const Outcome done = InTransaction(c, [&]() -> Outcome {
                if (!c.db.Query("UPDATE ill_request SET status = 'CLS', status_date = ? WHERE number = ? AND "
                                "kind = 'BOR'",
                                {c.today, r.requestNumber}))
                    return c.Fail("not-served", c.db.LastError());
                Log(c, r.requestNumber, "BOR", "MS", sub, r.note);
                // The slip is stored within the transaction, after the request was closed, and a
                // slip that cannot be stored turns the whole outcome into a failure.
                slip = StorePrintout(c, "ill-cancel", std::to_string(r.requestNumber),
                                     {"DEMO - Interlibrary request cancelled", "",
                                      "Patron: " + BorrowingRequestPatron(c, r.requestNumber),
                                      "Title: " + (*request)[6].AsText(),
                                      "Request: " + std::to_string(r.requestNumber),
                                      "Cancelled on: " + ShownDate(c.today)});
                if (!slip)
                    return c.Fail("not-served",
                                  PrintoutRefused().empty() ? c.db.LastError() : PrintoutRefused());
                return {kStatusOk, {}, "REQUEST CANCELLED"};
            });
            // The success outcome is returned only after the slip was found to exist, so it can be
            // read here without another test.
            if (done.status == kStatusOk)
                r.printoutFile = *slip;
            return done;
        }
        // The borrower cancels the request: it, and the lender it was sent to, take the
        // cancelled state; a request already closed or out on loan cannot be.
        const bool cancel = sub == "CANCELREQ";
        // Tested before the message is written, so a refused cancellation leaves no trace among
        // the messages.
        if (cancel && !StatusIn("NEW WAP LOW NEM LOF ERR RTY SV WSP WPR HPL LCR", (*request)[2].AsText()))
            return c.Fail("ill-step-not-allowed", (*request)[2].AsText());
        // List code and type are both the first two letters of the sub-function: "CANCELREQ" is
        // filed under "CA", and "RENEW" and "RECALLANS" share "RE". The full name stays readable
        // at the start of the text.
        c.db.Query(
            "INSERT INTO ill_message(request, kind, list_code, type, message_date, text, active, direction) "
            "VALUES (?, 'BOR', ?, ?, ?, ?, 'N', 'OUT')",
            {r.requestNumber, sub.substr(0, 2), sub.substr(0, 2), c.today, sub + ": " + r.note});
        if (cancel) {
            MoveStatus(c, r.requestNumber, "BOR", "CA", "Cancelled", r.note);
            // Only the lender who has the request now is cancelled; the others keep their status.
            c.db.Query("UPDATE ill_supplier SET status = 'CA' WHERE request = ? AND status = 'SV'", {r.requestNumber});
        }
        // A renewal with a new date puts the request in status RNR. The due date itself stays as
        // it was; without a date only the message is sent.
        if (sub == "RENEW" && r.newDate != 0)
            c.db.Query(
                "UPDATE ill_request SET status = 'RNR', status_date = ? WHERE number = ? AND kind = 'BOR'",
                {c.today, r.requestNumber});
        // This entry records the message. A cancellation therefore leaves two entries, the status
        // change from MoveStatus and this one.
        Log(c, r.requestNumber, "BOR", "MS", sub, r.note);
        r.printoutFile.clear();
        // The letter code serves as a switch: any code gives the same letter, and an empty one
        // gives none.
        if (!r.letterCode.empty())
            r.printoutFile = StoreLetter(c, r.requestNumber, Upper(sub),
                                         sub + " " + (*request)[6].AsText() + "\n" + r.note + "\n");
        return {kStatusOk, {}, "MESSAGE SENT"};
    });
}

// C0879: the lender's protocol messages, and the due dates their dialogs show.
ServiceAnswer C0879(Context& c, const std::string& image, const std::string& sub) {
    return Typed<ill::C0879Record>(image, [&](ill::C0879Record& r) -> Outcome {
        const auto request = FindRequest(c, r.requestNumber, "LEND");
        if (!request)
            return c.Fail("ill-request-not-found", "request " + std::to_string(r.requestNumber));
        // Names that end in "1" (RECALL1, OVERDUE1, RENEWANS1) open the dialog of the message
        // without the digit. They answer with the due date and send nothing.
        if (sub.size() > 1 && sub.back() == '1') {
            r.previousDate = (*request)[9].AsInteger();
            return {};
        }
        // Sending a message from the lending side leaves the request's status alone, even for a
        // recall or an overdue notice; it shows in the message list and the log.
        c.db.Query(
            "INSERT INTO ill_message(request, kind, list_code, type, message_date, text, active, direction) "
            "VALUES (?, 'LEND', ?, ?, ?, ?, 'N', 'OUT')",
            {r.requestNumber, sub.substr(0, 2), sub.substr(0, 2), c.today, sub + ": " + r.note});
        Log(c, r.requestNumber, "LEND", "MS", sub, r.note);
        r.printFile.clear();
        if (!r.messageFlag.empty())
            r.printFile = StoreLetter(c, r.requestNumber, sub,
                                      sub + " " + (*request)[6].AsText() + "\n" + r.note + "\n");
        return {kStatusOk, {}, "MESSAGE SENT"};
    });
}

// C0861: the library's interlibrary-loan unit.
ServiceAnswer C0861(Context& c, const std::string& image, const std::string&) {
    return Typed<req::C0861Record>(image, [&](req::C0861Record& r) -> Outcome {
        // The demo has a single library, and its code is compared without regard to case.
        if (Upper(r.header.libraryCode) != kDemoLibrary)
            return c.Fail("not-served", "no interlibrary-loan unit for " + r.header.libraryCode);
        r.loanUnit = "DEMO-ILL";
        r.administrativeLibrary = kDemoLibrary;
        r.secondLibrary = kDemoLibrary;
        r.flag = "Y";
        return {};
    });
}

// Gives "12,15,40" for the numbers of a set, and an empty text for an empty set. Split reads this
// form back.
std::string Joined(const std::vector<long>& numbers) {
    std::string out;
    for (long n : numbers) out += (out.empty() ? "" : ",") + std::to_string(n);
    return out;
}

// Turns "12,15" into 12 and 15. An empty text gives no numbers at all, not a single 0, so C0875
// counts an empty set as 0.
std::vector<long> Split(const std::string& text) {
    std::vector<long> out;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t comma = std::min(text.find(',', at), text.size());
        out.push_back(std::atol(text.substr(at, comma - at).c_str()));
        at = comma + 1;
    }
    return out;
}

// C0862: the set of requests a tree node or a search selects, kept for the staff user.
ServiceAnswer C0862(Context& c, const std::string& image, const std::string& sub) {
    MarkOverdueLending(c);
    return Typed<ill::C0862Record>(image, [&](ill::C0862Record& r) -> Outcome {
        // Dismisses the messages named and returns at once; no set is stored. The count is held to
        // the size of the record's array, so a wrong one cannot lead the loop past its end.
        if (sub == "DS") {
            const long count = std::clamp<long>(r.numberCount, 0, ill::C0862Record::kNumbers);
            for (long i = 0; i < count; ++i)
                c.db.Query("UPDATE ill_message SET active = 'N' WHERE number = ?",
                           {r.numbers[static_cast<std::size_t>(i)]});
            return {};
        }
        const std::string kind = sub.find("LEND") != std::string::npos ? "LEND" : "BOR";
        std::vector<SqlRow> rows;
        std::string text;
        // These name one request, and a missing one is refused. The searches below may find
        // nothing and still store an empty set.
        if (sub == "D-BORROW" || sub == "D-LEND" || sub == "MSBORROW" || sub == "MSLEND") {
            c.db.Query("SELECT number FROM ill_request WHERE number = ? AND kind = ?", {r.number, kind},
                       &rows);
            if (rows.empty())
                return c.Fail("ill-request-not-found", "request " + std::to_string(r.number));
            text = "Request " + std::to_string(r.number);
        } else if (sub == "B-BORROW" || sub == "B-LEND") {
            const std::string index = Upper(r.key1);
            if (index == "NUM" || index == "REQUEST-NO" || index == "REQUEST_NO") {
                // A request number is found whole, leading zeros or not.
                c.db.Query("SELECT number FROM ill_request WHERE kind = ? AND number = ?",
                           {kind, std::atol(r.key2.c_str())}, &rows);
            } else {
                // The index name decides between three fixed column names, so no text from the
                // client becomes part of the statement; the search value is bound. A name not
                // known here searches the title. The value may stand anywhere in the column, and
                // an empty one matches every text.
                const std::string column = index == "PAT" || index == "REQUEST-PATRON"   ? "patron_id"
                                           : index == "REQUEST-PARTNER"                  ? "partner"
                                                                                         : "title";
                c.db.Query("SELECT number FROM ill_request WHERE kind = ? AND " + column +
                               " LIKE '%' || ? || '%' ORDER BY number",
                           {kind, r.key2}, &rows);
            }
            text = r.key1 + " = " + r.key2;
        } else if (sub == "MGBORROW" || sub == "MGLEND") {
            // One query for each number, all collecting into the same rows, so the set follows the
            // order of the messages and not that of the request numbers.
            const long count = std::clamp<long>(r.numberCount, 0, ill::C0862Record::kNumbers);
            for (long i = 0; i < count; ++i)
                c.db.Query("SELECT number FROM ill_request WHERE number = ? AND kind = ?",
                           {r.numbers[static_cast<std::size_t>(i)], kind}, &rows);
            text = "Requests of the messages";
        } else if (sub == "F-BORROW" || sub == "F-LEND") {
            // The requests of the side and unit whose records a search found (C1011).
            auto set = c.db.QueryOne("SELECT docs FROM result_set WHERE number = ?", {r.foundSetNumber});
            if (!set)
                return c.Fail("set-not-found", std::to_string(r.foundSetNumber));
            // The found numbers are stored as text parted by blanks; reading ends at the first
            // part that is not a number. Those of the other side or another unit drop out in the
            // query.
            std::istringstream docs((*set)[0].AsText());
            for (long number = 0; docs >> number;)
                c.db.Query("SELECT number FROM ill_request WHERE number = ? AND kind = ? AND unit = ?",
                           {number, kind, Trimmed(r.unit)}, &rows);
            text = Trimmed(r.key1) + " = " + Trimmed(r.key2);
        } else {
            // S-, G-: the requests of one status; a line of the status view names its
            // request, which is then the one chosen.
            const std::string chosen = Trimmed(r.key3);
            // Only a key made of digits throughout counts as a request number; empty or mixed text
            // means the whole status is wanted.
            const bool one = !chosen.empty() && std::all_of(chosen.begin(), chosen.end(), [](char ch) {
                return ch >= '0' && ch <= '9';
            });
            if (one) {
                // The status is still part of the condition, so a request that has moved on since
                // the view was drawn gives an empty set.
                c.db.Query("SELECT number FROM ill_request WHERE kind = ? AND status = ? AND number = ?",
                           {kind, r.code, std::atol(chosen.c_str())}, &rows);
                text = "Request " + chosen;
            } else {
                c.db.Query("SELECT number FROM ill_request WHERE kind = ? AND status = ? ORDER BY number",
                           {kind, r.code}, &rows);
                text = "Status " + r.code;
            }
        }
        std::vector<long> numbers;
        for (const SqlRow& row : rows) numbers.push_back(static_cast<long>(row[0].AsInteger()));
        // The set belongs to the staff user in capitals. C0863 and C0875 look it up by number and
        // user in the same form, so one user does not get another's set.
        c.db.Query("INSERT INTO ill_set(user, kind, text, numbers) VALUES (?, ?, ?, ?)",
                   {Upper(r.header.staffUser), kind, text, Joined(numbers)});
        // Must follow the insert directly, as SQLite reports the row of the latest insert on this
        // connection; a log entry in between would give the wrong number.
        auto id = c.db.QueryOne("SELECT last_insert_rowid()", {});
        r.setNumber = id ? static_cast<long>((*id)[0].AsInteger()) % 1000000 : 0;
        // The second number is the size of the set, which tells the client whether there is
        // anything to list.
        r.secondNumber = static_cast<long>(numbers.size());
        r.setText = text;
        return {};
    });
}

// The line of a request in the borrowing or lending list: its columns, then the key
// the list parses.
std::string RequestLine(const SqlRow& q, const std::string& kind) {
    const std::string number = Digits(q[0].AsInteger(), 9), status = Column(q[2].AsText(), 3);
    std::string key;
    // The medium, the item shipped and the delivery come from the desk's table.
    const std::string medium = q.size() > 12 ? q[12].AsText() : std::string("LOAN");
    // The size tests let the function also take a plain FindRequest row; the four added columns
    // then fall back to defaults.
    const std::string barcode = q.size() > 13 ? q[13].AsText() : std::string();
    const std::string delivery = q.size() > 14 ? q[14].AsText() : std::string();
    if (kind == "LEND")
        key = number + status + Column(q[3].AsText(), 5) + Column(medium, 20) + Column(barcode, 30) +
              Column(delivery, 2);
    else
        key = number + status + Column(q.size() > 15 ? q[15].AsText() : std::string(" "), 1) + Column(medium, 20) + Column(q[3].AsText(), 5) +
              Digits(q[9].AsInteger(), 8) + " " + Digits(0, 9) + Digits(0, 6) + Column(q[5].AsText(), 12);
    // The shown columns are the same for both sides, while the key behind them differs. Both begin
    // with number 9 and status 3. Lending goes on with protocol, medium, barcode and delivery, 69
    // characters in all; borrowing with flag, medium, protocol, due date, fillers and patron, 74
    // in all.
    return ListLine({{12, q[0].AsText()},
                     {10, q[2].AsText()},
                     {48, q[6].AsText()},
                     {15, q[4].AsText()},
                     {15, q[3].AsText()}},
                    key);
}

// C0863: the pages of a set's request list.
ServiceAnswer C0863(Context& c, const std::string& image, const std::string&) {
    MarkOverdueLending(c);
    return Typed<ill::C0863Record>(image, [&](ill::C0863Record& r) -> Outcome {
        auto set = c.db.QueryOne("SELECT kind, numbers FROM ill_set WHERE number = ? AND user = ?",
                                 {r.setNumber, Upper(r.header.staffUser)});
        if (!set)
            return c.Fail("not-served", "no set " + std::to_string(r.setNumber));
        const std::string kind = (*set)[0].AsText();
        std::vector<std::string> lines;
        // The set keeps only numbers, and each request is read anew for every page, so the list
        // shows today's status even if the set was made for another one. A number without a
        // request is left out, and the total may then be smaller than the stored set.
        for (long number : Split((*set)[1].AsText()))
            if (auto q = c.db.QueryOne(
                    "SELECT q.number, q.kind, q.status, q.protocol, q.partner, q.patron_id, q.title, q.author, "
                    "q.need_by, q.due_date, q.note, q.status_date, COALESCE(d.medium, 'LOAN'), "
                    "COALESCE(d.barcode, ''), COALESCE(d.delivery, ''), COALESCE(cr.flag, ' ') FROM ill_request q LEFT JOIN "
                    "ill_desk_request d ON d.number = q.number AND d.kind = q.kind LEFT JOIN ill_copyright cr ON "
                    "cr.number = q.number AND q.kind = 'BOR' WHERE q.number = ? AND q.kind = ?",
                    {number, kind}))
                lines.push_back(RequestLine(*q, kind));
        r.total = static_cast<long>(lines.size());
        r.selectedPosition = lines.empty() ? 0 : 1;
        r.page.clear();
        // The heading's widths repeat those of RequestLine and have to change together with them.
        AppendEntry(
            r.page, ill::kDataAreaWidth,
            ListLine({{12, "Number"}, {10, "Status"}, {48, "Title"}, {15, "Partner"}, {15, "Protocol"}}));
        long n = 0;
        const long wanted = std::min<long>(r.count, 50);
        for (long i = r.firstPosition - 1;
             r.firstPosition > 0 && i < static_cast<long>(lines.size()) && n < wanted; ++i, ++n)
            if (!AppendEntry(r.page, ill::kDataAreaWidth, lines[static_cast<std::size_t>(i)]))
                break;
        r.count = n;
        return {};
    });
}

// C0864: the status tree: each status with its requests, each message list with its messages.
ServiceAnswer C0864(Context& c, const std::string& image, const std::string& sub) {
    MarkOverdueLending(c);
    return Typed<ill::C0864Record>(image, [&](ill::C0864Record& r) -> Outcome {
        const std::string kind = sub == "LEND" ? "LEND" : "BOR";
        std::vector<SqlRow> rows;
        // Counting in a subquery keeps statuses without requests in the tree, with a count of 0.
        c.db.Query(
            "SELECT s.code, s.name, (SELECT COUNT(*) FROM ill_request q WHERE q.kind = s.kind AND "
            "q.status = s.code) FROM ill_status s WHERE s.kind = ? ORDER BY s.position",
            {kind}, &rows);
        r.statusCount = 0;
        for (const SqlRow& row : rows) {
            // The record has room for a fixed number of nodes; statuses behind it in the position
            // order are not sent.
            if (r.statusCount >= ill::C0864Record::kNodes)
                break;
            r.statusNodes[static_cast<std::size_t>(r.statusCount++)] = {
                row[0].AsText(), row[1].AsText(), static_cast<long>(row[2].AsInteger()), 0};
        }
        // The same vector serves both queries, so the statuses have to go first or they would turn
        // up among the message nodes.
        rows.clear();
        // The conditions are those of C0878, so the number beside a node agrees with the list that
        // opens from it. A list code without active messages gets no node.
        c.db.Query(
            "SELECT list_code, COUNT(*) FROM ill_message WHERE kind = ? AND active = 'Y' AND direction = "
            "'IN' "
            "GROUP BY list_code ORDER BY list_code",
            {kind}, &rows);
        r.messageCount = 0;
        for (const SqlRow& row : rows) {
            if (r.messageCount >= ill::C0864Record::kNodes)
                break;
            r.messageNodes[static_cast<std::size_t>(r.messageCount++)] = {
                row[0].AsText(), "Messages " + row[0].AsText(), static_cast<long>(row[1].AsInteger())};
        }
        return {};
    });
}

// C0875: the counters beside the function trees' nodes.
ServiceAnswer C0875(Context& c, const std::string& image, const std::string& sub) {
    return Typed<ill::C0875Record>(image, [&](ill::C0875Record& r) -> Outcome {
        const std::string kind = sub == "LEND" ? "LEND" : "BOR";
        auto set = c.db.QueryOne("SELECT numbers FROM ill_set WHERE number = ? AND user = ?",
                                 {r.setNumber, Upper(r.header.staffUser)});
        // A set that does not exist, or belongs to another user, counts as 0 and is no error.
        const long inSet = set ? static_cast<long>(Split((*set)[0].AsText()).size()) : 0;
        // The log node counts the current request's log entries, as its page lists them.
        auto logged = c.db.QueryOne("SELECT COUNT(*) FROM ill_log WHERE request = ? AND kind = ?", {r.number, kind});
        // The array holds both trees: borrowing uses counters 0 to 2 and lending 3 to 5. The other
        // side's three stay empty after the fill below.
        const std::size_t first = kind == "LEND" ? 3 : 0;
        r.counters.fill({});
        // For lending with a set of 4 requests, request 2001 and 7 log entries this gives "(4)",
        // "(2001)" and "(7)" at 3, 4 and 5. The middle one is the request's number, not a count,
        // and without a request the last two stay empty.
        r.counters[first] = "(" + std::to_string(inSet) + ")";
        r.counters[first + 1] = r.number != 0 ? "(" + std::to_string(r.number) + ")" : "";
        r.counters[first + 2] =
            r.number != 0 ? "(" + std::to_string(logged ? (*logged)[0].AsInteger() : 0) + ")" : "";
        return {};
    });
}
}  // namespace

// Ties each service name to its record length, its sub-functions and its handler. Several handlers
// end in a default branch: PRINT in C0870, GET in C0872, the status sets in C0862, the message in
// C0868 and C0879. A sub-function added here without a branch of its own would run as that
// default.
std::vector<ServiceRow> InterlibraryServices() {
    return {
        {"C0861", {req::C0861Record::kWireLength, {""}, &C0861}},
        {"C0862",
         {ill::C0862Record::kWireLength,
          {"D-BORROW", "D-LEND", "B-BORROW", "B-LEND", "F-BORROW", "F-LEND", "DS", "S-BORROW", "G-BORROW",
           "S-LEND", "G-LEND", "MSBORROW", "MGBORROW", "MSLEND", "MGLEND"},
          &C0862}},
        {"C0863", {ill::C0863Record::kWireLength, {""}, &C0863}},
        {"C0864", {ill::C0864Record::kWireLength, {"BORROW", "LEND"}, &C0864}},
        {"C0875", {ill::C0875Record::kWireLength, {"BORROW", "LEND"}, &C0875}},
        {"C0868",
         {req::C0868Record::kWireLength,
          {"MSG", "RENEW", "RENEW1", "RECALLANS", "RECALLANS1", "CONREP", "LOST", "DAMAGE", "SQUERY",
           "CANCEL", "CLAIM", "CANCELREQ", "CANCELCIR", "GET-S", "GET-R", "ACTIVEP", "DELETE", "UNF", "REARRANGE",
           "", "ADD", "GET", "INFO", "REPLACE", "RESEND"},
          &C0868}},
        {"C0870",
         {ill::C0870Record::kWireLength,
          {"C-STATUS", "CHECKDATE", "PRINT", "LOCATE-P", "LOCATE", "SEND", "RECEIVED", "GET-ITEMS", "RETURN", "GET-PRICE",
           "SHIP", "CHECK-IN", "ANSWER", "REFER", "DELETE", "COPYRIGHT", "RECALC", "CR-UPDATE", "RECEIVED-B",
           "RETURN-B", "SHIP-B", "CHECK-IN-B", "ANSWER-B"},
          &C0870}},
        {"C0872", {ill::C0872Record::kWireLength, {"GET", "NEW", "NEW-BLANK", "PUSH", "REPLACE"}, &C0872}},
        {"C0873", {ill::C0873Record::kWireLength, {"MSG", "", "ACTIVATE", "DISMISS"}, &C0873}},
        {"C0874", {ill::C0874Record::kWireLength, {""}, &C0874}},
        {"C0877", {ill::C0877Record::kWireLength, {"S-BORROW", "G-BORROW", "S-LEND", "G-LEND"}, &C0877}},
        {"C0878", {ill::C0878Record::kWireLength, {"BORROW", "LEND"}, &C0878}},
        {"C0879",
         {ill::C0879Record::kWireLength,
          {"MSG", "RECALL", "RECALL1", "OVERDUE", "OVERDUE1", "RENEWANS", "RENEWANS1", "SQUERY"},
          &C0879}},
        {"C0882", {ill::C0882Record::kWireLength, {"BOR", "LEND"}, &C0882}},
        {"C0867", {ill::C0867Record::kWireLength, {""}, &C0867}},
        {"C0883", {ill::C0883Record::kWireLength, {"", "PRINT"}, &C0883}},
        {"C0884", {ill::C0884Record::kWireLength, {""}, &C0884}},
    };
}

}  // namespace vorla::demo::service
