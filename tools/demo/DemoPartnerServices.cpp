// The demo server's answers for the interlibrary partners' administration: the
// partner list by code, name, keywords or one partner, continued after its last
// line (C0865), one partner's record read, added, changed, deleted and started
// (C0866), the rosters of potential partners (C0869, C0871), one entry of a request's
// log (C0876), the protocol units set aside (C0880, C0881), and the unit's customer accounts at
// partners (C0885). Their tables and
// samples are in areas/ill_partner_admin.sql.
#include <algorithm>
#include <cstdlib>

#include "norrel/partners/requests/InterlibraryRecords.h"
#include "requests/PickListServices.h"
#include "tools/demo/DemoServiceKit.h"

namespace vorla::demo::service {

namespace req = vorla::requests;
namespace ill = vorla::norrel;

namespace {

// Lines a page of the partner list brings.
constexpr std::size_t kPartnerPage = 20;

// The staff user's level for partners: the demo's staff administer them all.
constexpr const char* kStaffLevel = "A";

// PartnerList alone builds its lines here. A unit flag other than "Y", the empty one included, is
// shown as "External".
std::string PartnerLine(const std::string& code, const std::string& name, const std::string& status,
                        const std::string& unitFlag) {
    // The key behind the visible columns is fixed in width: the code in the first 20 characters,
    // the name in the next 50. A continuation needs only the code, since PartnerList looks the
    // name up from it.
    return ListLine({{25, code}, {45, name}, {15, status}, {15, unitFlag == "Y" ? "Unit" : "External"}},
                    Column(code, 20) + Column(name, 50));
}

// --- C0865: the partner list ---------------------------------------------------------------------

ServiceAnswer PartnerList(Context& c, const std::string& image, const std::string& subFunction) {
    return Typed<req::C0865Record>(image, [&](req::C0865Record& r) -> Outcome {
        const std::string sub = Trimmed(subFunction);
        const std::string start = Trimmed(r.startText);
        // The condition that is true for every row lets each filter below add itself with AND,
        // whether or not another came before it.
        std::string sql = "SELECT code, name, status, unit_flag FROM ill_partner WHERE 1 = 1";
        // Values are bound by position, so each one is pushed at the moment its mark is added to
        // the text. A filter put in between must keep text and values in the same order.
        std::vector<SqlValue> params;
        // Decides both the column the start text is compared with and the sort order at the end;
        // the two have to agree or a continued page would skip or repeat partners.
        const bool byName = sub == "NAME" || sub == "CONT-NAME";
        // One partner and the keyword search take neither the status nor the unit filter; those
        // belong to the lists by code and by name.
        if (sub == "SINGLE") {
            sql += " AND code = ?";
            params.push_back(start);
        } else if (sub == "KEYWORDS") {
            // The blanks around keywords and name make each word start after a blank, so the
            // pattern finds beginnings of words only: "lib" becomes "% LIB%" and matches "CITY
            // LIBRARY" but not "CALIBRE". StorePartner writes the keywords in upper case, so only
            // the name is raised here. An empty start gives "% %", which the leading blank
            // satisfies.
            sql += " AND (' ' || keywords || ' ' || UPPER(name) || ' ') LIKE ?";
            params.push_back("% " + Upper(start) + "%");
        } else {
            // The plain lists begin at the start text itself, the CONT- ones behind it: from
            // "B10", CODE brings B10 first and CONT-CODE the next code after it. Any sub-function
            // not named above is also served here.
            const bool after = sub == "CONT-CODE" || sub == "CONT-NAME";
            // Without a start text no lower bound is added and the list begins with its first
            // partner.
            if (!start.empty()) {
                // Name and code are compared as a pair, in the same order as the sort. With the
                // name alone, a second partner of the same name would be lost whenever the page
                // ended between the two.
                if (byName && after) {
                    // The start is the last line's code: continue after its name.
                    sql += " AND (UPPER(name), code) > (SELECT UPPER(name), code FROM ill_partner WHERE code = ?)";
                    params.push_back(start);
                } else {
                    sql += byName ? " AND UPPER(name) >= ?" : (after ? " AND code > ?" : " AND code >= ?");
                    // The name is compared in upper case, so the start text is raised as well;
                    // codes are compared as they were typed.
                    params.push_back(byName ? Upper(start) : start);
                }
            }
            std::string statuses = Trimmed(r.status);
            std::vector<SqlValue> codes;
            // Splits the wanted statuses at blanks. For "AC  NW" the first turn takes "AC" (0 to
            // 2), the second finds a blank right at 3 and adds nothing, the third takes "NW" up to
            // the text's end. The minimum turns "no further blank" into the text's length, so the
            // last status is cut properly and the loop ends.
            for (std::size_t at = 0; at < statuses.size();) {
                const std::size_t blank = std::min(statuses.find(' ', at), statuses.size());
                if (blank > at)
                    codes.emplace_back(statuses.substr(at, blank - at));
                at = blank + 1;
            }
            // No status given means partners of every status: an IN with an empty list would find
            // none.
            if (!codes.empty()) {
                // One mark a status, so that the values sent are bound and never become part of
                // the statement: three statuses give "?, ?, ?".
                std::string marks;
                for (std::size_t i = 0; i < codes.size(); ++i) marks += i == 0 ? "?" : ", ?";
                sql += " AND status IN (" + marks + ")";
                params.insert(params.end(), codes.begin(), codes.end());
            }
            if (r.unitFlag == "Y")
                sql += " AND unit_flag = 'Y'";
        }
        sql += byName ? " ORDER BY UPPER(name), code" : " ORDER BY code";
        // One row more than a page holds is read. It is never shown; its presence tells that a
        // further page exists, without a second query to count.
        sql += " LIMIT " + std::to_string(kPartnerPage + 1);
        std::vector<SqlRow> rows;
        if (!c.db.Query(sql, params, &rows))
            return c.Fail("not-served", c.db.LastError());
        r.entries.clear();
        // The first entry holds the column format, so it has to be appended before any partner.
        AppendEntry(r.entries, req::C0865Record::kEntriesWidth,
                    ListLine({{25, "Code"}, {45, "Name"}, {15, "Status"}, {15, "Kind"}}, "NORREL_PARTNERS"));
        // Starts at one because the heading is an entry too: a full page of 20 partners answers
        // 21.
        long count = 1;
        for (std::size_t i = 0; i < rows.size() && i < kPartnerPage; ++i) {
            const SqlRow& row = rows[i];
            // When the field has no room for another line the page ends here, and the count covers
            // only the lines that were really added.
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
    // The columns are taken by position and follow the SELECT in PartnerRecord: code, name, unit
    // flag, owner, status, access, protocol, image. A change in that statement has to be carried
    // over here.
    const std::string stored = row[7].AsText();
    if (!stored.empty()) {
        auto record = req::MakeRecord<ill::C0866Record>();
        // StorePartner cut the header off before storing, so blanks of the header's length are put
        // in front again; without them each field would be unpacked from the wrong offset.
        record->SetImage(std::string(static_cast<std::size_t>(req::kHeaderLength), ' ') + stored);
        record->Unpack();
        r.TakeBody(*record);
    } else {
        // A row that has no stored image gets its fields from the columns, with the rest filled by
        // defaults. The unit flag decides several of them: "Y" gives locate type UNIT with
        // borrowing and lending allowed, anything else EXTERNAL with both off.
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
    // Set after either branch, so that these three win over what the stored image holds. The
    // access column in particular is the one REPLACE-P tests, whatever an older image says.
    r.partnerCode = row[0].AsText();
    r.staffLevel = kStaffLevel;
    r.partnerAccess = row[5].AsText();
}

// Stores the record as sent: the list's fields beside the record's body (the header,
// with the staff user's login, is not kept).
bool StorePartner(Context& c, const std::string& code, ill::C0866Record& r, bool added) {
    // The trimmed code goes into the record before it is packed, since the image is taken from the
    // packed form; a field changed after Pack would be missing from what is stored.
    r.partnerCode = code;
    r.Pack();
    const std::string body = r.Image().substr(static_cast<std::size_t>(req::kHeaderLength));
    // A partner added without an access value may be changed later on: only "N" makes REPLACE-P
    // refuse.
    const std::string access = r.partnerAccess.empty() ? std::string("Y") : r.partnerAccess;
    if (added)
        return c.db.Query("INSERT INTO ill_partner(code, name, unit_flag, owner, status, access, protocol, keywords, "
                          "image) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                          {code, Trimmed(r.name), r.unitFlag == "Y" ? "Y" : "N", Trimmed(r.ownerLibrary), Trimmed(r.status),
                           access, Trimmed(r.protocol), Upper(Trimmed(r.alias)), body});
    // Unit flag, owner and access are not among the columns set, so they stay as they were when
    // the partner was added.
    return c.db.Query("UPDATE ill_partner SET name = ?, status = ?, protocol = ?, keywords = ?, image = ? "
                      "WHERE code = ?",
                      {Trimmed(r.name), Trimmed(r.status), Trimmed(r.protocol), Upper(Trimmed(r.alias)), body, code});
}

ServiceAnswer PartnerRecord(Context& c, const std::string& image, const std::string& subFunction) {
    return Typed<ill::C0866Record>(image, [&](ill::C0866Record& r) -> Outcome {
        const std::string sub = Trimmed(subFunction);
        const std::string code = Trimmed(r.partnerCode);
        // Answered before the lookup because no partner is needed: it returns the staff level and
        // the starting values for a partner's fields.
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
        // One lookup serves all the sub-functions below, but with opposite meaning: NEW-P needs
        // the row to be absent, the others need it to be there. That is why NEW-P is handled
        // before the test for a missing row.
        auto row = c.db.QueryOne(
            "SELECT code, name, unit_flag, owner, status, access, protocol, image FROM ill_partner WHERE code = ?",
            {code});
        if (sub == "NEW-P") {
            // The empty code is refused first, as a mistake in a field and with a text of its own,
            // before the code is compared with those in use.
            if (code.empty()) {
                return {20, c.db.ReplyText("ill-partner-code"), "FIELD"};
            }
            if (row)
                return {20, c.db.ReplyText("ill-partner-exists") + ": " + code, "FIELD"};
            // The update date is set by the server in any case; an opening date is kept when the
            // client sent one and becomes today only when it is 0.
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
            // Access is judged by the stored row, not by the record sent, so a client cannot lift
            // the restriction by sending "Y" along with its change.
            if ((*row)[5].AsText() == "N")
                return c.Fail("not-served", "the partner is read-only for this library");
            r.updateDate = c.today;
            // The stored access replaces the one sent before the record is packed, so the image
            // agrees with the column, which the update leaves alone.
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
        const std::string sub = Trimmed(subFunction);
        const std::string unit = Trimmed(r.unit), partner = Trimmed(r.partnerCode), id = Trimmed(r.customerId);
        // The password travels only towards the server.
        const std::string password = r.password;
        // Copied first and then cleared, ahead of every branch, so the record going back never
        // carries it, whichever sub-function runs. The copy is what ADD and UPDATE store, and GET
        // does not select the column.
        r.password.clear();
        // The list needs the unit only, so it is answered before the lookup that wants all three
        // key parts.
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
                // Unit (20), partner (20) and customer id (50) together name one account, the same
                // three values that GET, UPDATE and DELETE look it up by.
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
        // Handled ahead of the common lookup, as a new account must not be there yet. The id is
        // checked for being empty and the account for being in use, so that each case gets its own
        // answer instead of a failed insert.
        if (sub == "ADD") {
            if (id.empty())
                return c.Fail("ill-customer-not-found", "a customer id is needed");
            if (c.db.QueryOne("SELECT 1 FROM ill_customer_id WHERE unit = ? AND partner = ? AND customer_id = ?",
                              {unit, partner, id}))
                return c.Fail("ill-customer-exists", partner + " " + id);
            if (!c.db.Query("INSERT INTO ill_customer_id(unit, partner, customer_id, name, email, phone, user_code, "
                            "password) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                            {unit, partner, id, Trimmed(r.name), Trimmed(r.email), Trimmed(r.phone), Trimmed(r.userCode),
                             Trimmed(password)}))
                return c.Fail("not-served", c.db.LastError());
            return {kStatusOk, {}, "CUSTOMER ID ADDED"};
        }
        // GET, UPDATE and DELETE all need an existing account, so a missing one is answered here
        // once for the three.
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
        // Unit, partner and customer id only select the row and are never set, so an account
        // cannot be given another id this way. The password is bound twice, once for the test and
        // once as the value; since it is trimmed, one made of blanks counts as empty.
        if (sub == "UPDATE") {
            // An empty password keeps the one stored.
            if (!c.db.Query("UPDATE ill_customer_id SET name = ?, email = ?, phone = ?, user_code = ?, "
                            "password = CASE WHEN ? = '' THEN password ELSE ? END "
                            "WHERE unit = ? AND partner = ? AND customer_id = ?",
                            {Trimmed(r.name), Trimmed(r.email), Trimmed(r.phone), Trimmed(r.userCode), Trimmed(password),
                             Trimmed(password), unit, partner, id}))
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
        const std::string sub = Trimmed(subFunction);
        // Everything other than "LEND", an empty field included, is taken as a borrowing request.
        const std::string kind = Trimmed(r.kind) == "LEND" ? "LEND" : "BOR";
        // The request number field changes its meaning here: for the two CREATE forms it names the
        // request that gets the entry, for all the others it is the number of the log entry
        // itself.
        if (sub == "CREATE-OUT" || sub == "CREATE-IN") {
            // Number and kind are tested together, so a lending request's number sent with the
            // borrowing kind is refused and no entry is left without its request.
            if (!c.db.QueryOne("SELECT 1 FROM ill_request WHERE number = ? AND kind = ?", {r.requestNumber, kind}))
                return c.Fail("not-served", "no request " + std::to_string(r.requestNumber));
            if (!c.db.Query("INSERT INTO ill_log(request, kind, action_date, entry_type, system_note, user_note) "
                            "VALUES (?, ?, ?, ?, '', ?)",
                            {r.requestNumber, kind, r.actionDate, Trimmed(r.entryType), Trimmed(r.userNote)}))
                return c.Fail("not-served", c.db.LastError());
            // Has to follow the insert directly, since another insert on the connection would
            // change the value. The new entry's number replaces the request's in the record, so
            // the client can go on with GET or PUT on it.
            auto added = c.db.QueryOne("SELECT last_insert_rowid()", {});
            r.requestNumber = added ? static_cast<long>((*added)[0].AsInteger()) : 0;
            return {kStatusOk, {}, "LOG ENTRY ADDED"};
        }
        auto row = c.db.QueryOne("SELECT entry_type, system_note, user_note, action_date FROM ill_log WHERE number = ?",
                                 {r.requestNumber});
        if (!row)
            return c.Fail("not-served", "no log entry " + std::to_string(r.requestNumber));
        // An empty sub-function reads the entry, just as GET does.
        if (sub == "GET" || sub.empty()) {
            r.entryType = (*row)[0].AsText();
            r.systemNote = (*row)[1].AsText();
            r.userNote = (*row)[2].AsText();
            r.actionDate = static_cast<long>((*row)[3].AsInteger());
            return {};
        }
        if (sub == "PUT") {
            // The user's note is the only part PUT changes; entry type, system note and date stay
            // as they were, even if the record sent holds other values.
            if (!c.db.Query("UPDATE ill_log SET user_note = ? WHERE number = ?", {Trimmed(r.userNote), r.requestNumber}))
                return c.Fail("not-served", c.db.LastError());
            return {kStatusOk, {}, "LOG ENTRY CHANGED"};
        }
        if (sub == "RESET-DATE") {
            // The entry itself remains; a date of 0 stands for none.
            if (!c.db.Query("UPDATE ill_log SET action_date = 0 WHERE number = ?", {r.requestNumber}))
                return c.Fail("not-served", c.db.LastError());
            return {};
        }
        return c.Fail("not-served", sub);
    });
}

// --- C0869, C0871: the rosters of potential partners ------------------------------------------------

constexpr long kFixedLevel = 99;
// Roster lines in one answer, the heading not counted. As with the partner list, one row more is
// read to learn whether others follow.
constexpr std::size_t kRosterPart = 50;

// The key is 45 characters: unit at 0, medium at 20, level at 40, place at 42, the random flag at
// 44. RosterList reads these offsets back from a start key, so the widths here and the cuts there
// must change together. Two digits each are also the reason why levels and places end at 99.
std::string RosterKey(const std::string& unit, const std::string& medium, long level, long sequence,
                      const std::string& random) {
    return Column(unit, 20) + Column(medium, 20) + Digits(level, 2) + Digits(sequence, 2) + Column(random, 1);
}

// C0869 carries, after the unit and the start key, the responder, the medium and the
// level (0: any) in its next three fields.
ServiceAnswer RosterList(Context& c, const std::string& image, const std::string&) {
    return Typed<ill::C0869Record>(image, [&](ill::C0869Record& r) -> Outcome {
        const std::string unit = Trimmed(r.unit), responder = Trimmed(r.requestMedium), medium = Trimmed(r.rosterLevel);
        std::string sql =
            "SELECT unit, medium, level, sequence, random, partner, base FROM ill_roster WHERE unit = ?";
        std::vector<SqlValue> params{unit};
        // Responder, medium and level narrow the list independently; each one left empty, or 0 for
        // the level, adds no condition.
        if (!responder.empty()) {
            sql += " AND partner = ?";
            params.emplace_back(responder);
        }
        if (!medium.empty()) {
            sql += " AND medium = ?";
            params.emplace_back(medium);
        }
        if (r.number != 0) {
            sql += " AND level = ?";
            params.emplace_back(r.number);
        }
        // A further part starts at the line it was asked from (the client drops it).
        const std::string start = r.startKey.substr(0, std::min<std::size_t>(r.startKey.size(), 44));
        // The first 44 characters leave the random flag out, as it is no part of the order.
        // Anything shorter is no complete key, and the list then starts from its beginning.
        if (start.size() == 44) {
            // Compared in the same order as the sort below. A key with level "02" and place "07"
            // gives (medium, 2, 7), and that line comes first again. As it takes one of the 50
            // places, a further full part brings 49 new lines.
            sql += " AND (medium, level, sequence) >= (?, ?, ?)";
            params.emplace_back(Trimmed(start.substr(20, 20)));
            params.emplace_back(std::atol(start.substr(40, 2).c_str()));
            params.emplace_back(std::atol(start.substr(42, 2).c_str()));
        }
        sql += " ORDER BY medium, level, sequence LIMIT " + std::to_string(kRosterPart + 1);
        std::vector<SqlRow> rows;
        if (!c.db.Query(sql, params, &rows))
            return c.Fail("not-served", c.db.LastError());
        r.entries.clear();
        AppendEntry(r.entries, ill::kWideDataAreaWidth,
                    ListLine({{20, "Medium"}, {10, "Level"}, {10, "Place"}, {10, "Random"}, {25, "Partner"},
                              {25, "Base"}},
                             "NORREL_ROSTER"));
        long count = 1;
        for (std::size_t i = 0; i < rows.size() && i < kRosterPart; ++i) {
            const SqlRow& row = rows[i];
            const long level = static_cast<long>(row[2].AsInteger()), sequence = static_cast<long>(row[3].AsInteger());
            const std::string key = RosterKey(row[0].AsText(), row[1].AsText(), level, sequence, row[4].AsText());
            if (!AppendEntry(r.entries, ill::kWideDataAreaWidth,
                             ListLine({{20, row[1].AsText()}, {10, Digits(level, 2)}, {10, Digits(sequence, 2)},
                                       {10, row[4].AsText()}, {25, row[5].AsText()}, {25, row[6].AsText()}},
                                      key)))
                break;
            // Counted only after the line has found room, with the heading as the first, so the
            // number always equals the entries in the field.
            ++count;
        }
        r.entryCount = count;
        r.moreFlag = rows.size() > kRosterPart ? "Y" : "N";
        return {};
    });
}

// Moves an entry to (level, sequence) of its unit and medium: the places behind it
// close up, those from the target on make room.
bool MoveRosterEntry(Context& c, const std::string& unit, const std::string& medium, long level, long sequence,
                     long toLevel, long toSequence) {
    // The entry waits on level -1 while the places shift (through 1000 and back, so no
    // two entries meet on one key).
    return c.db.Query("UPDATE ill_roster SET level = -1 WHERE unit = ? AND medium = ? AND level = ? AND sequence = ?",
                      {unit, medium, level, sequence}) &&
           c.db.Query("UPDATE ill_roster SET sequence = sequence + 1000 WHERE unit = ? AND medium = ? AND level = ? "
                      "AND sequence > ?",
                      {unit, medium, level, sequence}) &&
           c.db.Query("UPDATE ill_roster SET sequence = sequence - 1001 WHERE unit = ? AND medium = ? AND "
                      "sequence > 1000",
                      {unit, medium}) &&
           c.db.Query("UPDATE ill_roster SET sequence = sequence + 1000 WHERE unit = ? AND medium = ? AND level = ? "
                      "AND sequence >= ?",
                      {unit, medium, toLevel, toSequence}) &&
           c.db.Query("UPDATE ill_roster SET sequence = sequence - 999 WHERE unit = ? AND medium = ? AND "
                      "sequence > 1000",
                      {unit, medium}) &&
           c.db.Query("UPDATE ill_roster SET level = ?, sequence = ? WHERE unit = ? AND medium = ? AND level = -1",
                      {toLevel, toSequence, unit, medium});
}

// C0871 keys an entry by unit, medium, level and sequence in its request-medium,
// roster-level, entry-level and entry-sequence fields.
ServiceAnswer RosterEntry(Context& c, const std::string& image, const std::string& subFunction) {
    return Typed<ill::C0871Record>(image, [&](ill::C0871Record& r) -> Outcome {
        const std::string sub = Trimmed(subFunction);
        // Proposes values for a partner about to be entered in a roster. It depends on the partner
        // alone, so it comes before the unit, medium, level and place are looked at.
        if (sub == "GET-D") {
            const std::string partner = Trimmed(r.partnerNameKey);
            auto terms = c.db.QueryOne("SELECT supply_days, delivery_delay FROM ill_partner_terms WHERE partner = ?",
                                       {partner});
            // Any roster entry of the partner with a base will do; the first one found is offered.
            auto base = c.db.QueryOne("SELECT base FROM ill_roster WHERE partner = ? AND base <> '' LIMIT 1", {partner});
            // A partner without terms is no failure: it gets 0 for both numbers. Only when the
            // terms are missing is the partner itself looked up, to tell an unknown code from one
            // without terms.
            if (!terms && !c.db.QueryOne("SELECT 1 FROM ill_partner WHERE code = ?", {partner}))
                return c.Fail("ill-partner-not-found", partner);
            r.supplyDays = terms ? static_cast<long>((*terms)[0].AsInteger()) : 0;
            r.deliveryDelay = terms ? static_cast<long>((*terms)[1].AsInteger()) : 0;
            r.locateBase = base ? (*base)[0].AsText() : "";
            return {};
        }
        const std::string unit = Trimmed(r.requestMedium), medium = Trimmed(r.rosterLevel);
        const long level = r.entryLevel, sequence = r.entrySequence;
        // A new entry goes to the end of its level. The place sent is not used; the one given is
        // answered in the record.
        if (sub == "NEW") {
            if (Trimmed(r.partnerNameKey).empty())
                return {20, c.db.ReplyText("ill-partner-code"), "FIELD"};
            if (level < 1 || level > kFixedLevel)
                return c.Fail("not-served", "no such level");
            // An aggregate without grouping gives one row even for an empty level, where the
            // defaults 0 and "N" make the entry the first, at place 1. In a level that has
            // entries, the new one takes over their random flag, since the flag is set for a whole
            // level at a time.
            auto last = c.db.QueryOne("SELECT COALESCE(MAX(sequence), 0), COALESCE(MAX(random), 'N') FROM ill_roster "
                                      "WHERE unit = ? AND medium = ? AND level = ?",
                                      {unit, medium, level});
            const long next = last ? static_cast<long>((*last)[0].AsInteger()) + 1 : 1;
            // A place is written with two digits in the entry's key, so 99 is the last one a level
            // can have.
            if (next > 99)
                return c.Fail("not-served", "the level is full");
            // The day counts are brought into 0 to 999 rather than refused: -5 is stored as 0 and
            // 1200 as 999.
            if (!c.db.Query("INSERT INTO ill_roster(unit, medium, level, sequence, random, partner, base, supply_days, "
                            "expiry_days, delivery_delay) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                            {unit, medium, level, next, last ? (*last)[1].AsText() : "N", Trimmed(r.partnerNameKey),
                             Trimmed(r.locateBase), std::clamp(r.supplyDays, 0L, 999L), std::clamp(r.expiryDays, 0L, 999L),
                             std::clamp(r.deliveryDelay, 0L, 999L)}))
                return c.Fail("not-served", c.db.LastError());
            r.entrySequence = next;
            return {kStatusOk, {}, "ROSTER ENTRY ADDED"};
        }
        // From here on each sub-function works on an existing entry, RANDOMIZE included, although
        // that one changes the whole level.
        auto row = c.db.QueryOne("SELECT partner, base, supply_days, expiry_days, delivery_delay, random FROM "
                                 "ill_roster WHERE unit = ? AND medium = ? AND level = ? AND sequence = ?",
                                 {unit, medium, level, sequence});
        if (!row)
            return c.Fail("not-served", "no such roster entry");
        if (sub == "GET") {
            r.partnerNameKey = (*row)[0].AsText();
            r.locateBase = (*row)[1].AsText();
            r.supplyDays = static_cast<long>((*row)[2].AsInteger());
            r.expiryDays = static_cast<long>((*row)[3].AsInteger());
            r.deliveryDelay = static_cast<long>((*row)[4].AsInteger());
            r.data = "<p>" + (*row)[0].AsText() + ": level " + Digits(level, 2) + ", place " + Digits(sequence, 2) +
                     "</p>";
            return {};
        }
        if (sub == "REPLACE") {
            if (Trimmed(r.partnerNameKey).empty())
                return {20, c.db.ReplyText("ill-partner-code"), "FIELD"};
            if (!c.db.Query("UPDATE ill_roster SET partner = ?, base = ?, supply_days = ?, expiry_days = ?, "
                            "delivery_delay = ? WHERE unit = ? AND medium = ? AND level = ? AND sequence = ?",
                            {Trimmed(r.partnerNameKey), Trimmed(r.locateBase), std::clamp(r.supplyDays, 0L, 999L),
                             std::clamp(r.expiryDays, 0L, 999L), std::clamp(r.deliveryDelay, 0L, 999L), unit, medium, level,
                             sequence}))
                return c.Fail("not-served", c.db.LastError());
            return {kStatusOk, {}, "ROSTER ENTRY CHANGED"};
        }
        if (sub == "DELETE") {
            // Closes the gap the entry leaves. With places 1 to 4 and 2 deleted, 3 goes to 1003
            // and then to 2, and 4 to 1004 and then to 3; the detour keeps a row from landing on a
            // place not yet vacated. The last step finds the shifted rows just by a place above
            // 1000, so ordinary places have to stay below that. A failed step stops the ones after
            // it.
            const bool done =
                c.db.Query("DELETE FROM ill_roster WHERE unit = ? AND medium = ? AND level = ? AND sequence = ?",
                           {unit, medium, level, sequence}) &&
                c.db.Query("UPDATE ill_roster SET sequence = sequence + 1000 WHERE unit = ? AND medium = ? AND "
                           "level = ? AND sequence > ?",
                           {unit, medium, level, sequence}) &&
                c.db.Query("UPDATE ill_roster SET sequence = sequence - 1001 WHERE unit = ? AND medium = ? AND "
                           "sequence > 1000",
                           {unit, medium});
            if (!done)
                return c.Fail("not-served", c.db.LastError());
            return {kStatusOk, {}, "ROSTER ENTRY DELETED"};
        }
        // Placed after GET, REPLACE and DELETE on purpose of order: entries of level 99 can be
        // read, changed and deleted, while the two sub-functions below, which alter the order, are
        // refused.
        if (level == kFixedLevel)
            return c.Fail("not-served", "the fixed level keeps its order");
        if (sub == "RANDOMIZE") {
            // The mode field carries the present state and the opposite is stored: "Y" turns the
            // random order off, anything else turns it on. All entries of the level get the same
            // flag.
            const std::string flag = Trimmed(r.randomizeMode) == "Y" ? "N" : "Y";
            if (!c.db.Query("UPDATE ill_roster SET random = ? WHERE unit = ? AND medium = ? AND level = ?",
                            {flag, unit, medium, level}))
                return c.Fail("not-served", c.db.LastError());
            return {};
        }
        if (sub == "REARRANGE") {
            long toLevel = r.targetLevel, toSequence = r.targetSequence;
            const std::string mode = Trimmed(r.rearrangeMode);
            // Level 99 is refused as a target too, so no entry can be moved into the fixed level
            // any more than out of it.
            if (toLevel < 1 || toLevel >= kFixedLevel || toSequence < 1 || toSequence > 99)
                return c.Fail("not-served", "no such place");
            // Below the target is one place further on; within the level the entry's own
            // place closes up first.
            if (mode == "0")
                ++toSequence;
            // Moving place 2 below place 5 of the same level: the target becomes 6, then 5 again,
            // because the old 3, 4 and 5 close up to 2, 3 and 4 first. Above place 5 it ends at 4.
            // Mode "D" skips this step and takes the target as the final place.
            if (mode != "D" && toLevel == level && sequence < toSequence)
                --toSequence;
            auto last = c.db.QueryOne("SELECT COALESCE(MAX(sequence), 0) FROM ill_roster WHERE unit = ? AND "
                                      "medium = ? AND level = ?",
                                      {unit, medium, toLevel});
            const long highest = last ? static_cast<long>((*last)[0].AsInteger()) : 0;
            // Keeps the level free of gaps. Within its own level an entry can at most become the
            // last; in another level it can stand one behind the last: with three entries there, a
            // target of 9 becomes 4, and in an empty level every target becomes 1.
            toSequence = std::min(toSequence, highest + (toLevel == level ? 0 : 1));
            toSequence = std::max(toSequence, 1L);
            // The move is six updates in a row, with the entry parked on level -1 in between. The
            // transaction sees to it that a failure halfway leaves neither a parked entry nor
            // places above 1000 behind.
            if (!c.db.Begin())
                return c.Fail("not-served", c.db.LastError());
            // Moving place 2 to 4 among five: the entry is parked, 3, 4 and 5 close up to 2, 3 and
            // 4, then the one now at 4 makes room at 5, and the parked entry takes 4.
            if (!MoveRosterEntry(c, unit, medium, level, sequence, toLevel, toSequence) || !c.db.Commit()) {
                // Taken before the rollback, so that the answer names the step that failed
                // whatever the rollback does to the last error.
                const std::string why = c.db.LastError();
                c.db.Rollback();
                return c.Fail("not-served", why);
            }
            // The place really taken goes back, since it may differ from the one asked for after
            // the adjustments above.
            r.targetLevel = toLevel;
            r.targetSequence = toSequence;
            return {};
        }
        return c.Fail("not-served", sub);
    });
}

// --- C0880, C0881: the protocol units set aside --------------------------------------------------

ServiceAnswer ApduList(Context& c, const std::string& image, const std::string&) {
    return Typed<ill::C0880Record>(image, [&](ill::C0880Record& r) -> Outcome {
        // The request only chooses between two fixed orders; its own text never enters the
        // statement. The number comes second in both, so units with the same responder or date
        // keep a steady order from one page to the next.
        const std::string sort = Trimmed(r.sortType) == "PARTNER" ? "responder, number" : "received, number";
        std::vector<SqlRow> rows;
        if (!c.db.Query("SELECT number, status, responder, requester, received FROM ill_apdu WHERE unit = ? ORDER BY " +
                            sort,
                        {Trimmed(r.unit)}, &rows))
            return c.Fail("not-served", c.db.LastError());
        std::vector<std::string> lines;
        for (const SqlRow& row : rows)
            lines.push_back(ListLine({{15, row[1].AsText()}, {30, row[2].AsText()}, {30, row[3].AsText()},
                                      {25, ShownDate(static_cast<long>(row[4].AsInteger()))}},
                                     Digits(row[0].AsInteger(), 9)));
        // Counts all units of the unit asked for, not just those on the page, so the client can
        // work out positions beyond it.
        r.total = static_cast<long>(lines.size());
        r.selectedPosition = lines.empty() ? 0 : 1;
        r.page.clear();
        AppendEntry(r.page, ill::kDataAreaWidth,
                    ListLine({{15, "Status"}, {30, "Responder"}, {30, "Requester"}, {25, "Received"}}));
        long n = 0;
        // The count field is the number of lines wanted on the way in and the number delivered on
        // the way out; at most 50 are given at a time.
        const long wanted = std::min<long>(r.count, 50);
        // Positions count from 1. With 25 units, a first position of 21 and 10 lines wanted, the
        // loop runs from index 20 to 24 and delivers 5. A first position of 0 or less delivers
        // none, and only the heading is in the page.
        for (long i = r.firstPosition - 1; r.firstPosition > 0 && i < static_cast<long>(lines.size()) && n < wanted;
             ++i, ++n)
            if (!AppendEntry(r.page, ill::kDataAreaWidth, lines[static_cast<std::size_t>(i)]))
                break;
        // The heading is not counted here, unlike in the partner, account and roster lists.
        r.count = n;
        return {};
    });
}

ServiceAnswer ApduRecord(Context& c, const std::string& image, const std::string& subFunction) {
    return Typed<ill::C0881Record>(image, [&](ill::C0881Record& r) -> Outcome {
        const std::string sub = Trimmed(subFunction);
        // Both sub-functions need the unit to exist, so an unknown number is answered before the
        // sub-function is looked at.
        auto row = c.db.QueryOne("SELECT status, responder, requester, text FROM ill_apdu WHERE number = ?",
                                 {r.unitNumber});
        if (!row)
            return c.Fail("not-served", "no protocol unit " + std::to_string(r.unitNumber));
        if (sub == "GET") {
            r.status = (*row)[0].AsText();
            r.responder = (*row)[1].AsText();
            r.requester = (*row)[2].AsText();
            r.unitText = (*row)[3].AsText();
            return {};
        }
        if (sub == "UPDATE") {
            // A status has to be in the code table under APDU-STATUS; otherwise the answer points
            // to the field and nothing is stored.
            if (!c.db.QueryOne("SELECT 1 FROM code_table WHERE name = 'APDU-STATUS' AND code = ?", {Trimmed(r.status)}))
                return {20, "No such status", "FIELD"};
            // The unit's text is not among the columns set: it can be read with GET but not
            // changed here.
            if (!c.db.Query("UPDATE ill_apdu SET status = ?, responder = ?, requester = ? WHERE number = ?",
                            {Trimmed(r.status), Trimmed(r.responder), Trimmed(r.requester), r.unitNumber}))
                return c.Fail("not-served", c.db.LastError());
            return {kStatusOk, {}, "PROTOCOL UNIT CHANGED"};
        }
        return c.Fail("not-served", sub);
    });
}

}  // namespace

// Ties each service code to its record's wire length, its sub-function names and its handler. The
// handlers compare the same names as plain text, so a name added or altered in one place has to be
// carried over to the other. RosterList and ApduList do not look at the sub-function at all.
std::vector<ServiceRow> PartnerServices() {
    return {
        {"C0865",
         {req::C0865Record::kWireLength, {"CODE", "NAME", "KEYWORDS", "SINGLE", "CONT-CODE", "CONT-NAME"},
          &PartnerList}},
        {"C0866",
         {ill::C0866Record::kWireLength, {"GET-P", "NEW-P", "REPLACE-P", "DELETE-P", "CHECK-S"}, &PartnerRecord}},
        {"C0869", {ill::C0869Record::kWireLength, {"START"}, &RosterList}},
        {"C0871",
         {ill::C0871Record::kWireLength,
          {"GET", "NEW", "REPLACE", "DELETE", "REARRANGE", "RANDOMIZE", "GET-D"},
          &RosterEntry}},
        {"C0876", {ill::C0876Record::kWireLength, {"GET", "PUT", "CREATE-OUT", "CREATE-IN", "RESET-DATE"}, &LogEntry}},
        {"C0880", {ill::C0880Record::kWireLength, {"*"}, &ApduList}},
        {"C0881", {ill::C0881Record::kWireLength, {"GET", "UPDATE"}, &ApduRecord}},
        {"C0885", {ill::C0885Record::kWireLength, {"LIST", "GET", "UPDATE", "ADD", "DELETE"}, &CustomerIds}},
    };
}

}  // namespace vorla::demo::service
