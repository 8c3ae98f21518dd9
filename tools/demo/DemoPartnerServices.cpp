// The demo server's answers for the interlibrary partners' administration: the
// partner list by code, name, keywords or one partner, continued after its last
// line (C0865), one partner's record read, added, changed, deleted and started
// (C0866), one entry of a request's log (C0876), and the unit's customer accounts at
// partners (C0885). Their tables and
// samples are in areas/ill_partner_admin.sql.
#include <algorithm>

#include "norrel/partners/requests/InterlibraryRecords.h"
#include "requests/PickListServices.h"
#include "tools/demo/DemoServiceKit.h"

namespace vorla::demo::service {

namespace req = vorla::requests;
namespace ill = vorla::norrel;

namespace {

// Lines a page of the partner list brings.
constexpr std::size_t kPartnerPage = 20;

std::string Trim(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    while (!text.empty() && text.front() == ' ') text.erase(text.begin());
    return text;
}

// The staff user's level for partners: the demo's staff administer them all.
constexpr const char* kStaffLevel = "A";

std::string PartnerLine(const std::string& code, const std::string& name, const std::string& status,
                        const std::string& unitFlag) {
    return ListLine({{25, code}, {45, name}, {15, status}, {15, unitFlag == "Y" ? "Unit" : "External"}},
                    Column(code, 20) + Column(name, 50));
}

// --- C0865: the partner list ---------------------------------------------------------------------

ServiceAnswer PartnerList(Context& c, const std::string& image, const std::string& subFunction) {
    return Typed<req::C0865Record>(image, [&](req::C0865Record& r) -> Outcome {
        const std::string sub = Trim(subFunction);
        const std::string start = Trim(r.startText);
        std::string sql = "SELECT code, name, status, unit_flag FROM ill_partner WHERE 1 = 1";
        std::vector<SqlValue> params;
        const bool byName = sub == "NAME" || sub == "CONT-NAME";
        if (sub == "SINGLE") {
            sql += " AND code = ?";
            params.push_back(start);
        } else if (sub == "KEYWORDS") {
            sql += " AND (' ' || keywords || ' ' || UPPER(name) || ' ') LIKE ?";
            params.push_back("% " + Upper(start) + "%");
        } else {
            const bool after = sub == "CONT-CODE" || sub == "CONT-NAME";
            if (!start.empty()) {
                if (byName && after) {
                    // The start is the last line's code: continue after its name.
                    sql += " AND (UPPER(name), code) > (SELECT UPPER(name), code FROM ill_partner WHERE code = ?)";
                    params.push_back(start);
                } else {
                    sql += byName ? " AND UPPER(name) >= ?" : (after ? " AND code > ?" : " AND code >= ?");
                    params.push_back(byName ? Upper(start) : start);
                }
            }
            std::string statuses = Trim(r.status);
            std::vector<SqlValue> codes;
            for (std::size_t at = 0; at < statuses.size();) {
                const std::size_t blank = std::min(statuses.find(' ', at), statuses.size());
                if (blank > at)
                    codes.emplace_back(statuses.substr(at, blank - at));
                at = blank + 1;
            }
            if (!codes.empty()) {
                std::string marks;
                for (std::size_t i = 0; i < codes.size(); ++i) marks += i == 0 ? "?" : ", ?";
                sql += " AND status IN (" + marks + ")";
                params.insert(params.end(), codes.begin(), codes.end());
            }
            if (r.unitFlag == "Y")
                sql += " AND unit_flag = 'Y'";
        }
        sql += byName ? " ORDER BY UPPER(name), code" : " ORDER BY code";
        sql += " LIMIT " + std::to_string(kPartnerPage + 1);
        std::vector<SqlRow> rows;
        if (!c.db.Query(sql, params, &rows))
            return c.Fail("not-served", c.db.LastError());
        r.entries.clear();
        AppendEntry(r.entries, req::C0865Record::kEntriesWidth,
                    ListLine({{25, "Code"}, {45, "Name"}, {15, "Status"}, {15, "Kind"}}, "NORREL_PARTNERS"));
        long count = 1;
        for (std::size_t i = 0; i < rows.size() && i < kPartnerPage; ++i) {
            const SqlRow& row = rows[i];
            if (!AppendEntry(r.entries, req::C0865Record::kEntriesWidth,
                             PartnerLine(row[0].AsText(), row[1].AsText(), row[2].AsText(), row[3].AsText())))
                break;
            ++count;
        }
        r.entryCount = count;
        r.more = rows.size() > kPartnerPage ? "Y" : "N";
        return {};
    });
}

// --- C0866: one partner ------------------------------------------------------------------------

// The record as the partner form stored it last, or made from the row's own fields.
void ReadPartner(const SqlRow& row, ill::C0866Record& r) {
    const std::string stored = row[7].AsText();
    if (!stored.empty()) {
        auto record = req::MakeRecord<ill::C0866Record>();
        record->SetImage(std::string(static_cast<std::size_t>(req::kHeaderLength), ' ') + stored);
        record->Unpack();
        r.TakeBody(*record);
    } else {
        r.name = row[1].AsText();
        r.unitFlag = row[2].AsText();
        r.ownerLibrary = row[3].AsText();
        r.status = row[4].AsText();
        r.protocol = row[6].AsText();
        r.locateType = r.unitFlag == "Y" ? "UNIT" : "EXTERNAL";
        r.allowBorrowing = r.allowLending = r.unitFlag == "Y" ? "Y" : "N";
        r.letterFormat = 1;
        r.currency = "EUR";
        r.language = "ENG";
    }
    r.partnerCode = row[0].AsText();
    r.staffLevel = kStaffLevel;
    r.partnerAccess = row[5].AsText();
}

// Stores the record as sent: the list's fields beside the record's body (the header,
// with the staff user's login, is not kept).
bool StorePartner(Context& c, const std::string& code, ill::C0866Record& r, bool added) {
    r.partnerCode = code;
    r.Pack();
    const std::string body = r.Image().substr(static_cast<std::size_t>(req::kHeaderLength));
    const std::string access = r.partnerAccess.empty() ? std::string("Y") : r.partnerAccess;
    if (added)
        return c.db.Query("INSERT INTO ill_partner(code, name, unit_flag, owner, status, access, protocol, keywords, "
                          "image) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                          {code, Trim(r.name), r.unitFlag == "Y" ? "Y" : "N", Trim(r.ownerLibrary), Trim(r.status),
                           access, Trim(r.protocol), Upper(Trim(r.alias)), body});
    return c.db.Query("UPDATE ill_partner SET name = ?, status = ?, protocol = ?, keywords = ?, image = ? "
                      "WHERE code = ?",
                      {Trim(r.name), Trim(r.status), Trim(r.protocol), Upper(Trim(r.alias)), body, code});
}

ServiceAnswer PartnerRecord(Context& c, const std::string& image, const std::string& subFunction) {
    return Typed<ill::C0866Record>(image, [&](ill::C0866Record& r) -> Outcome {
        const std::string sub = Trim(subFunction);
        const std::string code = Trim(r.partnerCode);
        if (sub == "CHECK-S") {
            r.staffLevel = kStaffLevel;
            r.partnerAccess = "Y";
            r.status = "AC";
            r.letterFormat = 1;
            r.currency = "EUR";
            r.language = "ENG";
            r.deliveryDelay = 2;
            r.returnDelay = 28;
            return {};
        }
        auto row = c.db.QueryOne(
            "SELECT code, name, unit_flag, owner, status, access, protocol, image FROM ill_partner WHERE code = ?",
            {code});
        if (sub == "NEW-P") {
            if (code.empty()) {
                return {20, c.db.ReplyText("ill-partner-code"), "FIELD"};
            }
            if (row)
                return {20, c.db.ReplyText("ill-partner-exists") + ": " + code, "FIELD"};
            r.updateDate = c.today;
            if (r.openDate == 0)
                r.openDate = c.today;
            if (!StorePartner(c, code, r, true))
                return c.Fail("not-served", c.db.LastError());
            return {kStatusOk, {}, "PARTNER ADDED"};
        }
        if (!row)
            return c.Fail("ill-partner-not-found", code);
        if (sub == "GET-P") {
            ReadPartner(*row, r);
            return {};
        }
        if (sub == "REPLACE-P") {
            if ((*row)[5].AsText() == "N")
                return c.Fail("not-served", "the partner is read-only for this library");
            r.updateDate = c.today;
            r.partnerAccess = (*row)[5].AsText();
            if (!StorePartner(c, code, r, false))
                return c.Fail("not-served", c.db.LastError());
            return {kStatusOk, {}, "PARTNER CHANGED"};
        }
        if (sub == "DELETE-P") {
            if (!c.db.Query("DELETE FROM ill_partner WHERE code = ?", {code}))
                return c.Fail("not-served", c.db.LastError());
            return {kStatusOk, {}, "PARTNER DELETED"};
        }
        return c.Fail("not-served", sub);
    });
}

// --- C0885: the unit's customer accounts at partners -------------------------------------------

ServiceAnswer CustomerIds(Context& c, const std::string& image, const std::string& subFunction) {
    return Typed<ill::C0885Record>(image, [&](ill::C0885Record& r) -> Outcome {
        const std::string sub = Trim(subFunction);
        const std::string unit = Trim(r.unit), partner = Trim(r.partnerCode), id = Trim(r.customerId);
        // The password travels only towards the server.
        const std::string password = r.password;
        r.password.clear();
        if (sub == "LIST") {
            std::vector<SqlRow> rows;
            if (!c.db.Query("SELECT unit, partner, customer_id, name FROM ill_customer_id WHERE unit = ? "
                            "ORDER BY partner, customer_id",
                            {unit}, &rows))
                return c.Fail("not-served", c.db.LastError());
            r.entries.clear();
            AppendEntry(r.entries, ill::kDataAreaWidth,
                        ListLine({{25, "Partner"}, {35, "Customer id"}, {40, "Name"}}, "NORREL_CUSTOMER_ID"));
            long count = 1;  // the heading counts
            for (const SqlRow& row : rows) {
                const std::string key =
                    Column(row[0].AsText(), 20) + Column(row[1].AsText(), 20) + Column(row[2].AsText(), 50);
                if (!AppendEntry(r.entries, ill::kDataAreaWidth,
                                 ListLine({{25, row[1].AsText()}, {35, row[2].AsText()}, {40, row[3].AsText()}}, key)))
                    break;
                ++count;
            }
            r.entryCount = count;
            return {};
        }
        if (sub == "ADD") {
            if (id.empty())
                return c.Fail("ill-customer-not-found", "a customer id is needed");
            if (c.db.QueryOne("SELECT 1 FROM ill_customer_id WHERE unit = ? AND partner = ? AND customer_id = ?",
                              {unit, partner, id}))
                return c.Fail("ill-customer-exists", partner + " " + id);
            if (!c.db.Query("INSERT INTO ill_customer_id(unit, partner, customer_id, name, email, phone, user_code, "
                            "password) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                            {unit, partner, id, Trim(r.name), Trim(r.email), Trim(r.phone), Trim(r.userCode),
                             Trim(password)}))
                return c.Fail("not-served", c.db.LastError());
            return {kStatusOk, {}, "CUSTOMER ID ADDED"};
        }
        auto row = c.db.QueryOne("SELECT name, email, phone, user_code FROM ill_customer_id WHERE unit = ? AND "
                                 "partner = ? AND customer_id = ?",
                                 {unit, partner, id});
        if (!row)
            return c.Fail("ill-customer-not-found", partner + " " + id);
        if (sub == "GET") {
            r.name = (*row)[0].AsText();
            r.email = (*row)[1].AsText();
            r.phone = (*row)[2].AsText();
            r.userCode = (*row)[3].AsText();
            return {};
        }
        if (sub == "UPDATE") {
            // An empty password keeps the one stored.
            if (!c.db.Query("UPDATE ill_customer_id SET name = ?, email = ?, phone = ?, user_code = ?, "
                            "password = CASE WHEN ? = '' THEN password ELSE ? END "
                            "WHERE unit = ? AND partner = ? AND customer_id = ?",
                            {Trim(r.name), Trim(r.email), Trim(r.phone), Trim(r.userCode), Trim(password),
                             Trim(password), unit, partner, id}))
                return c.Fail("not-served", c.db.LastError());
            return {kStatusOk, {}, "CUSTOMER ID CHANGED"};
        }
        if (sub == "DELETE") {
            if (!c.db.Query("DELETE FROM ill_customer_id WHERE unit = ? AND partner = ? AND customer_id = ?",
                            {unit, partner, id}))
                return c.Fail("not-served", c.db.LastError());
            return {kStatusOk, {}, "CUSTOMER ID DELETED"};
        }
        return c.Fail("not-served", sub);
    });
}

// --- C0876: one entry of a request's log -----------------------------------------------------------

ServiceAnswer LogEntry(Context& c, const std::string& image, const std::string& subFunction) {
    return Typed<ill::C0876Record>(image, [&](ill::C0876Record& r) -> Outcome {
        const std::string sub = Trim(subFunction);
        const std::string kind = Trim(r.kind) == "LEND" ? "LEND" : "BOR";
        if (sub == "CREATE-OUT" || sub == "CREATE-IN") {
            if (!c.db.QueryOne("SELECT 1 FROM ill_request WHERE number = ? AND kind = ?", {r.requestNumber, kind}))
                return c.Fail("not-served", "no request " + std::to_string(r.requestNumber));
            if (!c.db.Query("INSERT INTO ill_log(request, kind, action_date, entry_type, system_note, user_note) "
                            "VALUES (?, ?, ?, ?, '', ?)",
                            {r.requestNumber, kind, r.actionDate, Trim(r.entryType), Trim(r.userNote)}))
                return c.Fail("not-served", c.db.LastError());
            auto added = c.db.QueryOne("SELECT last_insert_rowid()", {});
            r.requestNumber = added ? static_cast<long>((*added)[0].AsInteger()) : 0;
            return {kStatusOk, {}, "LOG ENTRY ADDED"};
        }
        auto row = c.db.QueryOne("SELECT entry_type, system_note, user_note, action_date FROM ill_log WHERE number = ?",
                                 {r.requestNumber});
        if (!row)
            return c.Fail("not-served", "no log entry " + std::to_string(r.requestNumber));
        if (sub == "GET" || sub.empty()) {
            r.entryType = (*row)[0].AsText();
            r.systemNote = (*row)[1].AsText();
            r.userNote = (*row)[2].AsText();
            r.actionDate = static_cast<long>((*row)[3].AsInteger());
            return {};
        }
        if (sub == "PUT") {
            if (!c.db.Query("UPDATE ill_log SET user_note = ? WHERE number = ?", {Trim(r.userNote), r.requestNumber}))
                return c.Fail("not-served", c.db.LastError());
            return {kStatusOk, {}, "LOG ENTRY CHANGED"};
        }
        if (sub == "RESET-DATE") {
            if (!c.db.Query("UPDATE ill_log SET action_date = 0 WHERE number = ?", {r.requestNumber}))
                return c.Fail("not-served", c.db.LastError());
            return {};
        }
        return c.Fail("not-served", sub);
    });
}

}  // namespace

std::vector<ServiceRow> PartnerServices() {
    return {
        {"C0865",
         {req::C0865Record::kWireLength, {"CODE", "NAME", "KEYWORDS", "SINGLE", "CONT-CODE", "CONT-NAME"},
          &PartnerList}},
        {"C0866",
         {ill::C0866Record::kWireLength, {"GET-P", "NEW-P", "REPLACE-P", "DELETE-P", "CHECK-S"}, &PartnerRecord}},
        {"C0876", {ill::C0876Record::kWireLength, {"GET", "PUT", "CREATE-OUT", "CREATE-IN", "RESET-DATE"}, &LogEntry}},
        {"C0885", {ill::C0885Record::kWireLength, {"LIST", "GET", "UPDATE", "ADD", "DELETE"}, &CustomerIds}},
    };
}

}  // namespace vorla::demo::service
