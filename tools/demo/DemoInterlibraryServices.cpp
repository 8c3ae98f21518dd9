// The demo server's answers for the interlibrary-loan client: requests, partners, suppliers and their messages; their tables and samples are in
// areas/interlibrary.sql.
#include <algorithm>

#include "norrel/partners/requests/MessageServices.h"
#include "norrel/partners/requests/RequestOperations.h"
#include "norrel/partners/requests/RequestSets.h"
#include "requests/InterlibraryLoanServices.h"
#include "tools/demo/DemoServiceKit.h"

namespace vorla::demo::service {

namespace ill = vorla::norrel;
namespace req = vorla::requests;

namespace {

// Texts that go into a display page as HTML.
std::string Escaped(const std::string& text) {
    std::string out;
    for (char ch : text) {
        switch (ch) {
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '&': out += "&amp;"; break;
            case '"': out += "&quot;"; break;
            default: out += ch;
        }
    }
    return out;
}

std::string KindOf(const std::string& kind) { return kind == "LEND" ? "LEND" : "BOR"; }

// number, kind, status, protocol, partner, patron, title, author, need_by, due_date, note, status_date
std::optional<SqlRow> FindRequest(Context& c, long number, const std::string& kind) {
    return c.db.QueryOne("SELECT number, kind, status, protocol, partner, patron_id, title, author, need_by, "
                         "due_date, note, status_date FROM ill_request WHERE number = ? AND kind = ?",
                         {number, KindOf(kind)});
}

void Log(Context& c, long number, const std::string& kind, const std::string& type, const std::string& system,
         const std::string& user) {
    c.db.Query("INSERT INTO ill_log(request, kind, action_date, entry_type, system_note, user_note) "
               "VALUES (?, ?, ?, ?, ?, ?)",
               {number, KindOf(kind), c.today, type, system, user});
}

std::string StatusName(Context& c, const std::string& kind, const std::string& code) {
    auto row = c.db.QueryOne("SELECT name FROM ill_status WHERE kind = ? AND code = ?", {KindOf(kind), code});
    return row ? (*row)[0].AsText() : code;
}

// A letter the server prepared: a print file the client downloads by its name.
std::string StoreLetter(Context& c, long number, const std::string& what, const std::string& text) {
    const std::string name = "ill-" + std::to_string(number) + "-" + what + "-" + std::to_string(c.today) +
                             Digits(c.hour, 4) + ".txt";
    c.db.Query("INSERT OR REPLACE INTO server_file(folder, name, type, file_date, file_time, print_id, text) "
               "VALUES ('print', ?, 'P', ?, ?, 0, ?)",
               {name, c.today, c.hour, text});
    return name;
}

// The display pages of a request.
std::string Display(const SqlRow& r, const std::string& statusName) {
    std::string html = "##LABEL Request##<table>";
    auto row = [&](const char* label, const std::string& value) {
        html += std::string("<tr><td>") + label + "</td><td>" + Escaped(value) + "</td></tr>";
    };
    row("Number", r[0].AsText());
    row("Title", r[6].AsText());
    row("Author", r[7].AsText());
    row("Status", statusName);
    row("Need by", r[8].AsText());
    html += "</table>##LABEL Partner##<table>";
    row("Partner", r[4].AsText());
    row("Protocol", r[3].AsText());
    row("Patron", r[5].AsText());
    row("Note", r[10].AsText());
    return html + "</table>";
}

// C0870: the status views' change and check, and the borrowing list's letters.
ServiceAnswer C0870(Context& c, const std::string& image, const std::string& sub) {
    return Typed<ill::C0870Record>(image, [&](ill::C0870Record& r) -> Outcome {
        const auto request = FindRequest(c, r.requestNumber, r.kind);
        if (!request)
            return c.Fail("ill-request-not-found", "request " + std::to_string(r.requestNumber));
        if (sub == "CHECKDATE" || sub == "C-STATUS") {
            if (!c.db.QueryOne("SELECT code FROM ill_status WHERE kind = ? AND code = ?", {KindOf(r.kind), r.statusCode}))
                return c.Fail("ill-status-not-allowed", r.statusCode);
            if (sub == "CHECKDATE")
                return {};
            const long date = r.dueDate != 0 ? r.dueDate : (*request)[9].AsInteger();
            c.db.Query("UPDATE ill_request SET status = ?, status_date = ?, due_date = ? WHERE number = ? AND kind = ?",
                       {r.statusCode, c.today, date, r.requestNumber, KindOf(r.kind)});
            Log(c, r.requestNumber, r.kind, "CS", "Status " + r.statusCode, r.note);
            return {kStatusOk, {}, "STATUS CHANGED"};
        }
        // PRINT: a letter of the request.
        const std::string text = "Interlibrary loan " + (*request)[0].AsText() + ": " + (*request)[6].AsText() +
                                 "\n" + (r.note.empty() ? std::string() : r.note + "\n");
        r.printFile = StoreLetter(c, r.requestNumber, "letter", text);
        Log(c, r.requestNumber, r.kind, "PR", "Letter " + r.printOption, r.note);
        return {kStatusOk, {}, "LETTER"};
    });
}

// C0872 GET: the request with its display pages.
ServiceAnswer C0872(Context& c, const std::string& image, const std::string&) {
    return Typed<ill::C0872Record>(image, [&](ill::C0872Record& r) -> Outcome {
        const auto request = FindRequest(c, r.requestNumber, r.kind);
        if (!request)
            return c.Fail("ill-request-not-found", "request " + std::to_string(r.requestNumber));
        const SqlRow& q = *request;
        r.patronId = q[5].AsText();
        r.title = q[6].AsText();
        r.author = q[7].AsText();
        r.needByDate = q[8].AsInteger();
        r.note = q[10].AsText();
        r.display = Display(q, StatusName(c, r.kind, q[2].AsText()));
        return {};
    });
}

// C0882: the second display page (the request's messages).
ServiceAnswer C0882(Context& c, const std::string& image, const std::string& sub) {
    return Typed<ill::C0882Record>(image, [&](ill::C0882Record& r) -> Outcome {
        if (!FindRequest(c, r.requestNumber, sub))
            return c.Fail("ill-request-not-found", "request " + std::to_string(r.requestNumber));
        std::vector<SqlRow> rows;
        c.db.Query("SELECT message_date, direction, text FROM ill_message WHERE request = ? AND kind = ? "
                   "ORDER BY number",
                   {r.requestNumber, KindOf(sub)}, &rows);
        std::string html = "##LABEL Messages##<table>";
        for (const SqlRow& m : rows)
            html += "<tr><td>" + m[0].AsText() + "</td><td>" + Escaped(m[1].AsText()) + "</td><td>" +
                    Escaped(m[2].AsText()) + "</td></tr>";
        r.data = html + "</table>";
        return {};
    });
}

// A message line: the shown columns, then message number, request number, type and sort text.
std::string MessageLine(const SqlRow& m) {
    const std::string key = Digits(m[0].AsInteger(), 9) + Digits(m[1].AsInteger(), 9) + Column(m[2].AsText(), 2) +
                            Digits(m[3].AsInteger(), 8);
    return ListLine({{15, m[1].AsText()}, {15, m[3].AsText()}, {70, m[4].AsText()}}, key);
}
std::string MessageHeader() { return ListLine({{15, "Request"}, {15, "Date"}, {70, "Message"}}); }

// C0878: the active incoming messages of one list code.
ServiceAnswer C0878(Context& c, const std::string& image, const std::string& sub) {
    return Typed<ill::C0878Record>(image, [&](ill::C0878Record& r) -> Outcome {
        std::vector<SqlRow> rows;
        c.db.Query("SELECT number, request, type, message_date, text FROM ill_message WHERE kind = ? AND "
                   "list_code = ? AND active = 'Y' AND direction = 'IN' ORDER BY number",
                   {sub == "LEND" ? "LEND" : "BOR", r.messageCode}, &rows);
        r.entries.clear();
        r.entryCount = 0;
        r.moreFlag = "N";
        const std::size_t width = ill::kDataAreaWidth;
        if (AppendEntry(r.entries, width, MessageHeader()))
            ++r.entryCount;
        for (const SqlRow& m : rows) {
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
            c.db.Query("SELECT number, request, type, message_date, text, active FROM ill_message WHERE request = ? "
                       "AND kind = ? ORDER BY number",
                       {r.requestNumber, KindOf(r.kind)}, &rows);
            header = ListLine({{15, "Date"}, {10, "Active"}, {75, "Message"}});
            for (const SqlRow& m : rows)
                lines.push_back(ListLine({{15, m[3].AsText()}, {10, m[5].AsText()}, {75, m[4].AsText()}},
                                         Digits(m[0].AsInteger(), 9) + Digits(m[3].AsInteger(), 8) + m[5].AsText()));
        } else {
            c.db.Query("SELECT number, action_date, entry_type, system_note, user_note FROM ill_log WHERE request = ? "
                       "AND kind = ? ORDER BY number",
                       {r.requestNumber, KindOf(r.kind)}, &rows);
            header = ListLine({{15, "Date"}, {10, "Type"}, {75, "Note"}});
            for (const SqlRow& l : rows)
                lines.push_back(ListLine({{15, l[1].AsText()}, {10, l[2].AsText()}, {75, l[3].AsText()}},
                                         Digits(l[0].AsInteger(), 9) + Digits(l[1].AsInteger(), 8)));
        }
        r.total = static_cast<long>(lines.size());
        r.selectedPosition = lines.empty() ? 0 : 1;
        r.page.clear();
        AppendEntry(r.page, ill::kDataAreaWidth, header);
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

// C0874: the statuses a request may take, its own first.
ServiceAnswer C0874(Context& c, const std::string& image, const std::string&) {
    return Typed<ill::C0874Record>(image, [&](ill::C0874Record& r) -> Outcome {
        const auto request = FindRequest(c, r.requestNumber, r.kind);
        if (!request)
            return c.Fail("ill-request-not-found", "request " + std::to_string(r.requestNumber));
        const std::string current = (*request)[2].AsText();
        r.codes.fill({});
        r.names.fill({});
        r.codes[0] = current;
        r.names[0] = StatusName(c, r.kind, current);
        std::vector<SqlRow> rows;
        c.db.Query("SELECT code, name FROM ill_status WHERE kind = ? AND code <> ? ORDER BY position",
                   {KindOf(r.kind), current}, &rows);
        for (std::size_t i = 0; i < rows.size() && i + 1 < r.codes.size(); ++i) {
            r.codes[i + 1] = rows[i][0].AsText();
            r.names[i + 1] = rows[i][1].AsText();
        }
        return {};
    });
}

// C0877: the requests of one status, part after part.
ServiceAnswer C0877(Context& c, const std::string& image, const std::string& sub) {
    return Typed<ill::C0877Record>(image, [&](ill::C0877Record& r) -> Outcome {
        const std::string kind = sub.find("LEND") != std::string::npos ? "LEND" : "BOR";
        std::vector<SqlRow> rows;
        c.db.Query("SELECT number, title, status_date FROM ill_request WHERE kind = ? AND status = ? ORDER BY number",
                   {kind, r.statusCode}, &rows);
        r.entries.clear();
        r.entryCount = 0;
        r.moreFlag = "N";
        if (AppendEntry(r.entries, ill::kDataAreaWidth, ListLine({{20, "Request"}, {60, "Title"}, {20, "Since"}})))
            ++r.entryCount;
        for (std::size_t i = static_cast<std::size_t>(std::max(1L, r.startPosition)) - 1; i < rows.size(); ++i) {
            const SqlRow& q = rows[i];
            std::string key = Column(sub, 10) + Column(r.statusCode, 3) + Column(q[0].AsText(), 10) +
                              Column(q[1].AsText(), 50);
            if (!AppendEntry(r.entries, ill::kDataAreaWidth,
                             ListLine({{20, q[0].AsText()}, {60, q[1].AsText()}, {20, q[2].AsText()}}, key))) {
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
        if (sub == "RENEW1" || sub == "RECALLANS1") {
            r.oldDate = (*request)[9].AsInteger();
            return {};
        }
        c.db.Query("INSERT INTO ill_message(request, kind, list_code, type, message_date, text, active, direction) "
                   "VALUES (?, 'BOR', ?, ?, ?, ?, 'N', 'OUT')",
                   {r.requestNumber, sub.substr(0, 2), sub.substr(0, 2), c.today, sub + ": " + r.note});
        if (sub == "RENEW" && r.newDate != 0)
            c.db.Query("UPDATE ill_request SET status = 'RNR', status_date = ? WHERE number = ? AND kind = 'BOR'",
                       {c.today, r.requestNumber});
        Log(c, r.requestNumber, "BOR", "MS", sub, r.note);
        r.printoutFile.clear();
        if (!r.letterCode.empty())
            r.printoutFile = StoreLetter(c, r.requestNumber, Upper(sub), sub + " " + (*request)[6].AsText() + "\n" +
                                                                              r.note + "\n");
        return {kStatusOk, {}, "MESSAGE SENT"};
    });
}

// C0879: the lender's protocol messages, and the due dates their dialogs show.
ServiceAnswer C0879(Context& c, const std::string& image, const std::string& sub) {
    return Typed<ill::C0879Record>(image, [&](ill::C0879Record& r) -> Outcome {
        const auto request = FindRequest(c, r.requestNumber, "LEND");
        if (!request)
            return c.Fail("ill-request-not-found", "request " + std::to_string(r.requestNumber));
        if (sub.size() > 1 && sub.back() == '1') {
            r.previousDate = (*request)[9].AsInteger();
            return {};
        }
        c.db.Query("INSERT INTO ill_message(request, kind, list_code, type, message_date, text, active, direction) "
                   "VALUES (?, 'LEND', ?, ?, ?, ?, 'N', 'OUT')",
                   {r.requestNumber, sub.substr(0, 2), sub.substr(0, 2), c.today, sub + ": " + r.note});
        Log(c, r.requestNumber, "LEND", "MS", sub, r.note);
        r.printFile.clear();
        if (!r.messageFlag.empty())
            r.printFile = StoreLetter(c, r.requestNumber, sub, sub + " " + (*request)[6].AsText() + "\n" + r.note + "\n");
        return {kStatusOk, {}, "MESSAGE SENT"};
    });
}

}  // namespace

std::vector<ServiceRow> InterlibraryServices() {
    return {
        {"C0868",
         {req::C0868Record::kWireLength,
          {"MSG", "RENEW", "RENEW1", "RECALLANS", "RECALLANS1", "CONREP", "LOST", "DAMAGE", "SQUERY", "CANCEL",
           "CLAIM", "CANCELREQ"},
          &C0868}},
        {"C0870", {ill::C0870Record::kWireLength, {"C-STATUS", "CHECKDATE", "PRINT"}, &C0870}},
        {"C0872", {ill::C0872Record::kWireLength, {"GET"}, &C0872}},
        {"C0873", {ill::C0873Record::kWireLength, {"MSG", "", "ACTIVATE", "DISMISS"}, &C0873}},
        {"C0874", {ill::C0874Record::kWireLength, {""}, &C0874}},
        {"C0877", {ill::C0877Record::kWireLength, {"S-BORROW", "G-BORROW", "S-LEND", "G-LEND"}, &C0877}},
        {"C0878", {ill::C0878Record::kWireLength, {"BORROW", "LEND"}, &C0878}},
        {"C0879",
         {ill::C0879Record::kWireLength,
          {"MSG", "RECALL", "RECALL1", "OVERDUE", "OVERDUE1", "RENEWANS", "RENEWANS1", "SQUERY"},
          &C0879}},
        {"C0882", {ill::C0882Record::kWireLength, {"BOR", "LEND"}, &C0882}},
    };
}

}  // namespace vorla::demo::service
