// The demo server's answers for the patron records beyond the desk: global and local
// records, pictures, letters and registration; their tables and samples are in
// areas/patrons.sql.
#include <algorithm>

#include "circulation/HoldRecords.h"
#include "circulation/LoanRecords.h"
#include "pelvo/requests/BookingRecords.h"
#include "pelvo/requests/CashRecords.h"
#include "pelvo/requests/ItemRecords.h"
#include "pelvo/requests/PatronLoanRecords.h"
#include "pelvo/requests/PatronRecords.h"
#include "pelvo/requests/PhotoRecords.h"
#include "pelvo/requests/ReturnRecords.h"
#include "requests/PatronLookupServices.h"
#include "requests/PatronProfileServices.h"
#include "requests/PatronRecordServices.h"
#include "requests/RfidItemServices.h"
#include "tools/demo/DemoLibraryRules.h"
#include "tools/demo/DemoServiceKit.h"
#include "tools/demo/DemoServices.h"
#include "tools/demo/prediction/SchedulePrediction.h"

namespace vorla::demo::service {

namespace pel = vorla::pelvo;
namespace req = vorla::requests;
using req::Delinquency;

namespace {

// Length of the service header at the front of a record image. Stored bodies leave this part out,
// FromBody puts the request's own header back, and TypedAt checks that a reply is at least this
// long before it rewrites the header in place.
constexpr std::size_t kHeader = static_cast<std::size_t>(req::kHeaderLength);

// The record as the request's header and a stored body make it.
template <class R>
void FromBody(R& r, const std::string& requestImage, const std::string& body) {
    // The reply keeps the header that came with this request and takes the rest from the table, so
    // a body stored during an earlier call does not bring that call's header back with it.
    std::string image = requestImage.substr(0, kHeader) + body;
    // A stored body shorter than the layout is filled up with blanks and a longer one is cut, so
    // Unpack reads a full-length image whatever the table held.
    image.resize(static_cast<std::size_t>(R::kWireLength), ' ');
    r.SetImage(image);
    r.Unpack();
}
// The inverse of FromBody: packs the fields and returns the image without its header. What the
// fields hold at this moment is what gets stored, so callers first set the normalised id, the
// dates and the cleared verifications and call this afterwards.
template <class R>
std::string BodyOf(R& r) {
    r.Pack();
    return r.Image().substr(kHeader);
}

// A year later; 29 February becomes 28 February.
long YearLater(long date) {
    // Dates are plain numbers in the form yyyymmdd, so adding 10000 moves the year on and leaves
    // month and day alone: 20240315 gives 20250315.
    long later = date + 10000;
    // The year after a leap year is not one itself, so a start on 29 February has no same day a
    // year later: 20240229 gives 20250229, which becomes 20250228.
    if (later % 10000 == 229)
        later -= 1;
    return later;
}

// --- global record ----------------------------------------------------------------------------

// A patron registered at the desk: the id typed, or the next free "P" number when none;
// the desk's row takes the name, title and barcode, an adult's status and no block.
Outcome NewPatron(Context& c, req::C0121Record& r) {
    // The checks for the id, the barcode and the name come before the transaction opens, so their
    // refusals leave the tables untouched and need no rollback.
    std::string id = Upper(Trimmed(r.patronId));
    if (id.empty()) {
        // SUBSTR drops the P and the cast turns the digits into a number, so the highest number
        // counts and not the highest text. With P0009 and P0041 stored the next id is P0042.
        // Without a matching id COALESCE yields 0 and the first id is P0001.
        auto last = c.db.QueryOne(
            "SELECT COALESCE(MAX(CAST(SUBSTR(id, 2) AS INTEGER)), 0) FROM patron WHERE id GLOB 'P[0-9]*'", {});
        char next[16];
        // The 04 is a least width, not a limit: 42 prints as P0042 and 10000 as P10000.
        std::snprintf(next, sizeof next, "P%04lld", static_cast<long long>(last ? (*last)[0].AsInteger() + 1 : 1));
        id = next;
    }
    // Typed and generated ids both pass this check. The id is already in upper case, so p0042 and
    // P0042 count as the same patron.
    if (c.db.QueryOne("SELECT 1 FROM patron WHERE id = ?", {id}))
        return c.Fail("patron-exists", id);
    const std::string barcode = Upper(Trimmed(r.secondId));
    // An empty barcode skips the duplicate check, so being registered without a card is no reason
    // to refuse a patron here.
    if (!barcode.empty() && c.db.QueryOne("SELECT 1 FROM patron WHERE barcode = ?", {barcode}))
        return c.Fail("patron-barcode-taken", barcode);
    // The full name wins. Without it, first and last name are joined with a blank, and a last name
    // on its own is taken as it is, so no stray blank gets in front.
    std::string name = Trimmed(r.fullName);
    if (name.empty())
        name = Trimmed(r.firstName.empty() ? r.lastName : r.firstName + " " + r.lastName);
    if (name.empty())
        return c.Fail("patron-needs-name");
    // The normalised values go into the record before BodyOf packs it, so the stored body, the
    // patron row and the reply agree on the id and the barcode.
    r.patronId = id;
    r.secondId = barcode;
    r.verification1.clear();
    r.verification2.clear();
    r.openDate = r.updateDate = c.today;
    if (!c.db.Begin())
        return c.Fail("not-served", c.db.LastError());
    // The chain stops at the first statement that fails. Both rows belong together: C0121 looks
    // for the patron row first, so a body without that row could not be read back.
    const bool ok =
        c.db.Query("INSERT INTO patron(id, barcode, name, title, status, verification, email, balance, may_borrow, "
                   "block_code, block_text) VALUES (?, ?, ?, ?, '01', '', '', 0, 'Y', '', '')",
                   {id, barcode, name, r.title}) &&
        c.db.Query("INSERT OR REPLACE INTO patron_global(patron, body) VALUES (?, ?)", {id, BodyOf(r)});
    if (!ok || !c.db.Commit()) {
        // The error text is copied before the rollback, so the answer describes the step that
        // failed and not the state after undoing it.
        const std::string why = c.db.LastError();
        c.db.Rollback();
        return c.Fail("not-served", why);
    }
    r.confirmation = "N";
    return {};
}

// Read and stored whole; the patron's name and title also go to the desk's patron row.
// Verifications are neither kept nor sent out.
ServiceAnswer C0121(Context& c, const std::string& image, const std::string& sub) {
    return Typed<req::C0121Record>(image, [&](req::C0121Record& r) -> Outcome {
        // NEW branches off before the lookup below, because its patron must not exist yet, while
        // the other actions need the patron row.
        if (sub == "NEW")
            return NewPatron(c, r);
        const std::string id = Upper(r.patronId);
        auto row = c.db.QueryOne("SELECT name, title, barcode FROM patron WHERE id = ?", {id});
        if (!row)
            return c.Fail("patron-not-found", r.patronId);
        // CORRECT goes through the same name check and clean-up as REPLACE and sends the record
        // back, but writes nothing and leaves the update date as it was sent.
        if (sub == "REPLACE" || sub == "CORRECT") {
            std::string name = r.fullName;
            if (name.empty())
                name = r.firstName.empty() ? r.lastName : r.firstName + " " + r.lastName;
            if (name.empty())
                return c.Fail("patron-needs-name");
            r.patronId = id;
            r.verification1.clear();
            r.verification2.clear();
            if (sub == "REPLACE") {
                r.updateDate = c.today;
                // A delinquency is a block at the desk: the patron's blocks follow the record.
                if (!c.db.Begin())
                    return c.Fail("not-served", c.db.LastError());
                // KeepPatronStanding comes last and inside the transaction: it has to see the body
                // just stored, and the blocks it sets must disappear again if the commit fails.
                const bool ok =
                    c.db.Query("INSERT OR REPLACE INTO patron_global(patron, body) VALUES (?, ?)", {id, BodyOf(r)}) &&
                    c.db.Query("UPDATE patron SET name = ?, title = ? WHERE id = ?", {name, r.title, id}) &&
                    KeepPatronStanding(c.db, id, c.today);
                if (!ok || !c.db.Commit()) {
                    const std::string why = c.db.LastError();
                    c.db.Rollback();
                    return c.Fail("not-served", why);
                }
            }
            r.confirmation = "N";
            return {};
        }
        if (sub != "GET")
            return c.Fail("not-served", "C0121 " + sub);
        // A patron may have a desk row and no stored body, for example one registered through
        // C0468. The record is then put together from the desk row and a few fixed values.
        if (auto stored = c.db.QueryOne("SELECT body FROM patron_global WHERE patron = ?", {id})) {
            FromBody(r, image, (*stored)[0].AsText());
        } else {
            const std::string name = (*row)[0].AsText();
            r.fullName = name;
            r.title = (*row)[1].AsText();
            // The last blank divides the name: "A B C" gives the first name "A B" and the last
            // name "C". A name without a blank becomes the last name and the first name stays
            // empty.
            const std::size_t blank = name.rfind(' ');
            r.firstName = blank == std::string::npos ? std::string() : name.substr(0, blank);
            r.lastName = blank == std::string::npos ? name : name.substr(blank + 1);
            r.homeLibrary = kDemoLibrary;
            r.language = "ENG";
            r.openDate = 20240105;
            r.updateDate = 20240105;
            r.sendAllLetters = "Y";
        }
        // Set after both branches, so these override what a stored body holds. The barcode comes
        // from the patron row, the copy that NewPatron checks for duplicates.
        r.patronId = id;
        r.secondId = (*row)[2].AsText();
        r.verification1.clear();
        r.verification2.clear();
        r.confirmation = "N";
        return {};
    });
}

// --- local records ----------------------------------------------------------------------------

// The library's defaults for a status: a year's registration, a cash limit, the usual rights.
void LocalDefaults(pel::C0439Record& r, long today) {
    // A proposal for a new record. A caller that has a stored expiry date writes it over this one
    // afterwards, as C0439 does for GET.
    r.expiryDate = YearLater(today);
    // Money is counted in hundredths, so this limit is 50.00.
    r.cashLimit = vorla::Money::FromHundredths(5000);
    r.photoCharge = "A";
    // The rights are separate string members, so the loops walk over pointers to them. A right
    // added to the record needs a place in one of the two lists to get a default.
    for (std::string* right :
         {&r.loanPermission, &r.photoPermission, &r.multiHoldPermission, &r.holdsPermission, &r.renewalPermission,
          &r.readingRoomPermission, &r.bookingPermission, &r.checkTransactions})
        *right = "Y";
    for (std::string* right : {&r.overridePermission, &r.lateReturn, &r.holdOnShelf, &r.ignoreHoursPermission,
                               &r.rushCatalogingPermission})
        *right = "N";
    // The status has to be in the record before this function runs, because status 09 takes back
    // three rights granted just above. GET sets it from the stored row; DEFAULT works with the
    // status that the request sent.
    if (r.status == "09")
        r.loanPermission = r.holdsPermission = r.renewalPermission = "N";
}

// Serves one local record, named by patron and sub-library; both rows must exist before an action
// runs. RENEW-G proposes a longer expiry and stores nothing, and the new date takes effect when it
// comes back with RENEW-P, which writes exactly as PUT does. DEFAULT fills in the proposals
// without storing them.
ServiceAnswer C0439(Context& c, const std::string& image, const std::string& sub) {
    return Typed<pel::C0439Record>(image, [&](pel::C0439Record& r) -> Outcome {
        const std::string id = Upper(r.patronId);
        const std::string subLibrary = Upper(r.subLibrary);
        auto patron = c.db.QueryOne("SELECT name, title, barcode FROM patron WHERE id = ?", {id});
        if (!patron)
            return c.Fail("patron-not-found", r.patronId);
        auto local = c.db.QueryOne(
            "SELECT status, type, registered, expiry, body FROM patron_local WHERE patron = ? AND sublibrary = ?",
            {id, subLibrary});
        if (!local)
            return c.Fail("no-local-record", subLibrary);
        if (sub == "GET" || sub == "RENEW-G") {
            // C0468 inserts its local record without a body, so an empty one is an ordinary case:
            // the rights then come from the defaults of the stored status.
            const std::string body = (*local)[4].AsText();
            if (!body.empty()) {
                FromBody(r, image, body);
            } else {
                r.status = (*local)[0].AsText();
                LocalDefaults(r, c.today);
            }
            // These four values have columns of their own besides their place in the body. The
            // columns win, both over an older body and over the dates that LocalDefaults has just
            // proposed.
            r.status = (*local)[0].AsText();
            r.type = (*local)[1].AsText();
            r.registrationDate = static_cast<long>((*local)[2].AsInteger());
            r.expiryDate = static_cast<long>((*local)[3].AsInteger());
            // The year counts from the later of the old expiry and today. With today 20240601, an
            // expiry of 20250110 becomes 20260110, while a lapsed one of 20230110 becomes
            // 20250601.
            if (sub == "RENEW-G")
                r.expiryDate = YearLater(std::max(r.expiryDate, c.today));
        } else if (sub == "PUT" || sub == "RENEW-P") {
            // The keys are normalised and the two flags blanked before BodyOf packs the record, so
            // the stored body does not carry the flags of this one call.
            r.patronId = id;
            r.subLibrary = subLibrary;
            r.forceFlag = " ";
            r.modeLetter = " ";
            // The patron's blocks follow the record (its expiry, status and privileges).
            if (!c.db.Query("UPDATE patron_local SET status = ?, type = ?, registered = ?, expiry = ?, body = ? "
                            "WHERE patron = ? AND sublibrary = ?",
                            {r.status, r.type, r.registrationDate, r.expiryDate, BodyOf(r), id, subLibrary}) ||
                !KeepPatronStanding(c.db, id, c.today))
                return c.Fail("not-served", c.db.LastError());
        } else if (sub == "DEFAULT") {
            LocalDefaults(r, c.today);
        } else if (sub == "DEL") {
            // Loans at the sub-library stop a deletion; holds there need the staff's word.
            const bool confirmed = r.modeLetter == "Y";
            // A loan is counted by the sub-library that its item belongs to, hence the join. The
            // holds below are counted by their pickup place instead.
            auto loans = c.db.QueryOne(
                "SELECT COUNT(*) FROM loan JOIN item ON item.doc = loan.doc AND item.seq = loan.seq "
                "WHERE loan.patron = ? AND item.sublibrary = ?",
                {id, subLibrary});
            auto holds = c.db.QueryOne("SELECT COUNT(*) FROM hold WHERE patron = ? AND pickup = ?", {id, subLibrary});
            // Clear empties the whole record, so the header is carried across it, and the client's
            // confirmation was read from modeLetter beforehand.
            const req::ServiceRecordHeader header = r.header;
            r.Clear();
            r.header = header;
            // Loans stop the deletion even when the client has confirmed, and L says so. The local
            // record stays as it is.
            if (loans && (*loans)[0].AsInteger() > 0) {
                r.modeLetter = "L";
                return {};
            }
            // H asks for the staff's word. When the client sends the request again with modeLetter
            // Y, this test is passed and the record goes; the blank set after the DELETE reports
            // that.
            if (!confirmed && holds && (*holds)[0].AsInteger() > 0) {
                r.modeLetter = "H";
                return {};
            }
            if (!c.db.Query("DELETE FROM patron_local WHERE patron = ? AND sublibrary = ?", {id, subLibrary}))
                return c.Fail("not-served", c.db.LastError());
            r.modeLetter = " ";
            return {};
        } else {
            return c.Fail("not-served", "C0439 " + sub);
        }
        // Reading, storing and DEFAULT meet here, while DEL has returned before. Name, title and
        // barcode come from the patron row and replace what the body or the request said.
        r.patronId = id;
        r.subLibrary = subLibrary;
        r.name = (*patron)[0].AsText();
        r.title = (*patron)[1].AsText();
        r.secondIdentifier = (*patron)[2].AsText();
        return {};
    });
}

// --- pictures, letters, registration ------------------------------------------------------------

// The name under which the next picture is uploaded into the file folder.
ServiceAnswer C0173(Context& c, const std::string& image, const std::string&) {
    return Typed<req::C0173Record>(image, [&](req::C0173Record& r) -> Outcome {
        // The name contains the row's own number, which is known after the insert. So an empty row
        // goes in first and gets its name afterwards: row 7 becomes patron-picture-000007.
        if (!c.db.Query("INSERT INTO picture_upload(file) VALUES ('')", {}))
            return c.Fail("not-served", c.db.LastError());
        auto row = c.db.QueryOne("SELECT last_insert_rowid()", {});
        const std::string name = "patron-picture-" + Digits(row ? (*row)[0].AsInteger() : 0, 6);
        // A SELECT or an UPDATE does not change last_insert_rowid, so it still means the row added
        // above.
        c.db.Query("UPDATE picture_upload SET file = ? WHERE id = last_insert_rowid()", {name});
        r.fileName = name;
        return {};
    });
}

// The patron's picture: the uploaded file becomes the patron's, or the patron has none.
ServiceAnswer C0464(Context& c, const std::string& image, const std::string& sub) {
    // UPDATE ties an uploaded file to the patron, and the branch without a test of its own serves
    // DELETE. The picture reference in the reply names the file that now applies and is empty
    // after a deletion.
    return Typed<pel::C0464Record>(image, [&](pel::C0464Record& r) -> Outcome {
        const std::string id = Upper(r.patronId);
        if (!c.db.QueryOne("SELECT id FROM patron WHERE id = ?", {id}))
            return c.Fail("patron-not-found", r.patronId);
        if (sub == "UPDATE") {
            // Only a name this server handed out for an upload.
            if (!c.db.QueryOne("SELECT id FROM picture_upload WHERE file = ?", {r.fileName}))
                return c.Fail("not-served", "unknown picture file");
            // The name was given out by C0173, and it becomes the patron's picture here, in a
            // second step after the upload.
            if (!c.db.Query("INSERT OR REPLACE INTO patron_picture(patron, file, type) VALUES (?, ?, ?)",
                            {id, r.fileName, r.pictureType}))
                return c.Fail("not-served", c.db.LastError());
            r.pictureReference = r.fileName;
        } else {
            // For a patron without a picture this matches no row and still answers normally, so
            // the request can be repeated.
            if (!c.db.Query("DELETE FROM patron_picture WHERE patron = ?", {id}))
                return c.Fail("not-served", c.db.LastError());
            r.pictureReference.clear();
        }
        return {};
    });
}

// Patron letters: the letter of the library's letter table ("BOR-PRINT") for the patron,
// or the list of the loans just renewed ("RENEW-LIST"), as a printout of the desk's.
ServiceAnswer C0411(Context& c, const std::string& image, const std::string&) {
    // Puts the letter together line by line: heading, name and address, date, then the part that
    // belongs to the letter code. A code that the table knows but no branch below handles gives a
    // letter with the common lines alone.
    return Typed<pel::C0411Record>(image, [&](pel::C0411Record& r) -> Outcome {
        const std::string id = Upper(Trimmed(r.patronId));
        auto patron = c.db.QueryOne("SELECT name, barcode FROM patron WHERE id = ?", {id});
        if (!patron)
            return c.Fail("patron-not-found", r.patronId);
        const std::string code = Upper(Trimmed(r.letterCode));
        // RENEW-LIST does not need a row in the code table; without one it takes the fixed heading
        // "Loans renewed".
        auto named = c.db.QueryOne("SELECT text FROM code_table WHERE name = 'BOR-PRINT' AND code = ?", {code});
        if (!named && code != "RENEW-LIST")
            return c.Fail("letter-unknown", code);
        std::vector<std::string> lines = {"DEMO - " + (named ? (*named)[0].AsText() : std::string("Loans renewed")), "",
                                          (*patron)[0].AsText()};
        // The address with the lowest number is used. A patron who has none still gets the letter,
        // without address lines.
        if (auto address = c.db.QueryOne("SELECT street, postcode, city, country FROM patron_addresses WHERE patron "
                                         "= ? ORDER BY number LIMIT 1",
                                         {id})) {
            lines.push_back((*address)[0].AsText());
            // Trimming removes the joining blank when the postcode or the city is empty.
            lines.push_back(Trimmed((*address)[1].AsText() + " " + (*address)[2].AsText()));
            if (!(*address)[3].AsText().empty())
                lines.push_back((*address)[3].AsText());
        }
        lines.push_back("");
        lines.push_back("Date: " + ShownDate(c.today));
        lines.push_back("");
        // A loan's line: its barcode, title and due date.
        const auto loanLine = [&](const SqlRow& l) {
            // The indexes follow the loans query below. The comparison is strict, so a loan due
            // today is not marked as overdue.
            const long due = static_cast<long>(l[2].AsInteger());
            return l[0].AsText() + "  " + l[1].AsText() + "  due " + ShownDate(due) + (due < c.today ? " (overdue)" : "");
        };
        std::vector<SqlRow> loans;
        // Document and sequence are not printed; they are selected to match the loans with the
        // entries that the client sent.
        c.db.Query("SELECT i.barcode, i.title, l.due_date, l.doc, l.seq FROM loan l JOIN item i ON i.doc = l.doc AND "
                   "i.seq = l.seq WHERE l.patron = ? ORDER BY l.due_date, i.barcode",
                   {id}, &loans);
        if (code == "EXPIRY") {
            // With local records at several sub-libraries the latest expiry is printed. A result
            // of 0 is reported as no expiry date.
            auto expiry = c.db.QueryOne("SELECT MAX(expiry) FROM patron_local WHERE patron = ?", {id});
            const long until = expiry ? static_cast<long>((*expiry)[0].AsInteger()) : 0;
            lines.push_back(until > 0 ? "Your registration is valid until " + ShownDate(until) + "."
                                      : "Your registration has no expiry date.");
            lines.push_back("Please renew it at the loan desk.");
        } else if (code == "WELCOME") {
            lines.push_back("Welcome to the library.");
            lines.push_back("Your card: " + (*patron)[1].AsText());
        } else if (code == "REMIND" || code == "RENEW-LIST") {
            // The renewal's letter names the loans just renewed when it is given them.
            const bool renewed = code == "RENEW-LIST" && Trimmed(r.renewedLoansFlag) == "Y";
            lines.push_back(code == "REMIND" ? "Your loans:" : "Your loans and their due dates:");
            // The count comes with the request and is used as an iterator offset, so it is held
            // between 0 and the size limit first. A negative or too large count would otherwise
            // point outside the loans array.
            const long wanted = std::clamp<long>(r.entryCount, 0, pel::C0411Record::kMaxLoans);
            for (const SqlRow& l : loans) {
                // Without the flag each loan is listed. With it, a loan needs the same document
                // and sequence as one of the first entries sent, so a count of 0 lists none.
                const bool listed =
                    !renewed || std::any_of(r.loans.begin(), r.loans.begin() + wanted, [&](const auto& e) {
                        return e.documentNumber == l[3].AsInteger() && e.itemSequence == l[4].AsInteger();
                    });
                if (listed)
                    lines.push_back(loanLine(l));
            }
            // Depends on the patron's loans and not on the lines printed: a renewal list whose
            // entries match nothing stays empty without this sentence.
            if (loans.empty())
                lines.push_back("You have no loans.");
        }
        // The printout is stored under the patron and the letter code, and the reply carries the
        // name of its file.
        const auto printed = StorePrintout(c, "patron-letter", id + " " + code, lines);
        if (!printed)
            return c.Fail("not-served", c.db.LastError());
        r.printout.file = *printed;
        return {};
    });
}

// A new patron in one step: the desk's patron row and a local record; an empty id
// takes the next free one.
ServiceAnswer C0468(Context& c, const std::string& image, const std::string& sub) {
    // Registers a patron at the desk and at one sub-library together. Checks and defaults come
    // first and need no transaction; the two inserts share one.
    return Typed<pel::C0468Record>(image, [&](pel::C0468Record& r) -> Outcome {
        if (sub != "NEW")
            return c.Fail("not-served", "C0468 " + sub);
        std::string name = r.name;
        if (name.empty())
            name = r.firstName.empty() ? r.lastName : r.firstName + " " + r.lastName;
        if (name.empty())
            return c.Fail("patron-needs-name");
        std::string id = Upper(r.patronId);
        if (id.empty()) {
            // The number of patrons plus one is a starting point, not a promise. With 12 patrons
            // P0013 is tried first, and if someone registered under that id already, P0014
            // follows, until the lookup finds no row.
            auto next = c.db.QueryOne("SELECT COUNT(*) FROM patron", {});
            for (long n = next ? static_cast<long>((*next)[0].AsInteger()) + 1 : 1; id.empty(); ++n) {
                const std::string candidate = "P" + Digits(n, 4);
                if (!c.db.QueryOne("SELECT id FROM patron WHERE id = ?", {candidate}))
                    id = candidate;
            }
        } else if (c.db.QueryOne("SELECT id FROM patron WHERE id = ?", {id})) {
            return c.Fail("patron-exists", id);
        }
        // An empty barcode becomes the id, an empty status 01 and an empty sub-library MAIN. The
        // values are settled before the inserts, so the patron row and the local record get the
        // same status.
        const std::string barcode = r.secondIdentifier.empty() ? id : r.secondIdentifier;
        const std::string status = r.patronStatus.empty() ? "01" : r.patronStatus;
        const std::string subLibrary = r.subLibrary.empty() ? "MAIN" : Upper(r.subLibrary);
        if (!c.db.Begin())
            return c.Fail("not-served", c.db.LastError());
        // No whole record is stored in patron_global, unlike in NewPatron; C0121 later builds one
        // from this row. The registration runs for a year from today.
        const bool ok =
            c.db.Query("INSERT INTO patron(id, barcode, name, title, status, verification, email, balance, "
                       "may_borrow, block_code, block_text) VALUES (?, ?, ?, '', ?, '', ?, 0, 'Y', '', '')",
                       {id, barcode, name, status, r.email}) &&
            c.db.Query("INSERT INTO patron_local(patron, sublibrary, status, type, registered, expiry) "
                       "VALUES (?, ?, ?, ?, ?, ?)",
                       {id, subLibrary, status, r.patronType.empty() ? std::string("AD") : r.patronType, c.today,
                        YearLater(c.today)});
        if (!ok || !c.db.Commit()) {
            const std::string why = c.db.LastError();
            c.db.Rollback();
            return c.Fail("not-served", why);
        }
        r.patronId = id;
        r.secondIdentifier = barcode;
        // The verifications are emptied, so they do not go back to the client in the reply.
        for (auto& v : r.verifications) v.clear();
        return {};
    });
}

// --- proxies, routing lists, summary --------------------------------------------------------------

constexpr std::size_t kPageLines = 20;

// The patron's proxy links both ways, by the linked patron's id from the start key on
// (the start line itself is sent again; the client shows it once).
ServiceAnswer C0109(Context& c, const std::string& image, const std::string&) {
    return Typed<req::C0109Record>(image, [&](req::C0109Record& r) -> Outcome {
        const std::string id = Upper(r.patronId);
        if (!c.db.QueryOne("SELECT id FROM patron WHERE id = ?", {id}))
            return c.Fail("patron-not-found", r.patronId);
        std::vector<SqlRow> rows;
        // Two selects collect the links from both sides: those where the patron has a proxy and
        // those where the patron is one. UNION drops rows that are equal in both. The join leaves
        // out a linked id that has no patron row. One row more than a page is fetched, to learn
        // whether others follow.
        c.db.Query("SELECT linked, patron.name, kind FROM (SELECT proxy AS linked, kind FROM patron_proxy WHERE "
                   "patron = ?1 UNION SELECT patron AS linked, kind FROM patron_proxy WHERE proxy = ?1) "
                   "JOIN patron ON patron.id = linked WHERE linked >= ?2 ORDER BY linked LIMIT ?3",
                   {id, Upper(r.startKey), static_cast<long>(kPageLines + 1)}, &rows);
        constexpr std::size_t width = 50000;
        r.entries.clear();
        // The heading is an entry like the others, so the count starts at 1 and a patron without
        // links is answered with a count of 1.
        AppendEntry(r.entries, width, ListLine({{14, "Patron"}, {40, "Name"}, {20, "Link"}}));
        long count = 1;
        for (std::size_t i = 0; i < rows.size() && i < kPageLines; ++i) {
            const std::string linked = rows[i][0].AsText();
            // A refused append ends the page early, and the count stays equal to the number of
            // entries really in the field.
            if (!AppendEntry(r.entries, width,
                             ListLine({{14, linked}, {40, rows[i][1].AsText()}, {20, rows[i][2].AsText()}},
                                      Column(linked, 12))))
                break;
            ++count;
        }
        r.entryCount = count;
        // Of 21 rows fetched 20 are shown, so the extra row means Y. It comes again as a line when
        // the client asks for the next page.
        r.more = rows.size() > kPageLines ? "Y" : "N";
        return {};
    });
}

// The routing lists the patron is on, from the asked position.
ServiceAnswer C0465(Context& c, const std::string& image, const std::string&) {
    return Typed<pel::C0465Record>(image, [&](pel::C0465Record& r) -> Outcome {
        const std::string id = Upper(r.patronId);
        std::vector<SqlRow> rows;
        // Positions count from 1 and OFFSET counts from 0, so position 21 skips 20 rows. A
        // position of 0 or less is treated as the start.
        c.db.Query("SELECT title, position FROM routing_list WHERE patron = ? ORDER BY id LIMIT ? OFFSET ?",
                   {id, static_cast<long>(kPageLines + 1), std::max(0L, r.startPosition - 1)}, &rows);
        constexpr std::size_t width = 50000;
        r.lines.clear();
        AppendEntry(r.lines, width, ListLine({{50, "Routing list"}, {10, "Place"}}));
        long count = 1;
        for (std::size_t i = 0; i < rows.size() && i < kPageLines; ++i) {
            if (!AppendEntry(r.lines, width,
                             ListLine({{50, rows[i][0].AsText()}, {10, std::to_string(rows[i][1].AsInteger())}})))
                break;
            ++count;
        }
        // The heading is included, so an empty list answers 1.
        r.lineCount = count;
        r.moreFlag = rows.size() > kPageLines ? "Y" : "N";
        return {};
    });
}

// The patron's activity in a period, as labelled HTML pages; every record text escaped.
ServiceAnswer C0179(Context& c, const std::string& image, const std::string&) {
    return Typed<req::C0179Record>(image, [&](req::C0179Record& r) -> Outcome {
        const std::string id = Upper(r.patronId);
        auto patron = c.db.QueryOne("SELECT name FROM patron WHERE id = ?", {id});
        if (!patron)
            return c.Fail("patron-not-found", r.patronId);
        std::vector<SqlRow> loans;
        // BETWEEN includes both ends, so a loan made on the first or on the last day of the period
        // is listed.
        c.db.Query("SELECT item.title, loan.loan_date, loan.due_date FROM loan JOIN item ON item.doc = loan.doc "
                   "AND item.seq = loan.seq WHERE loan.patron = ? AND loan.loan_date BETWEEN ? AND ? "
                   "ORDER BY loan.loan_date",
                   {id, r.fromDate, r.toDate}, &loans);
        // The ##LABEL name## mark opens a page, and the holds page further down starts the same
        // way. The patron's name is escaped, while the dates are numbers and need no escaping.
        std::string html = "##LABEL Loans##<html><body><h3>" + EscapeHtml((*patron)[0].AsText()) + "</h3><p>" +
                           std::to_string(r.fromDate) + " - " + std::to_string(r.toDate) + "</p><table>";
        for (const SqlRow& loan : loans)
            html += "<tr><td>" + EscapeHtml(loan[0].AsText()) + "</td><td>" + std::to_string(loan[1].AsInteger()) +
                    "</td><td>" + std::to_string(loan[2].AsInteger()) + "</td></tr>";
        html += "</table><p>" + std::to_string(loans.size()) + " loans</p></body></html>";
        // The fallback is a row that holds 0, so the index behind it has something to read when
        // the query gives no row. Holds are counted without regard to the period.
        const long holds = static_cast<long>(
            c.db.QueryOne("SELECT COUNT(*) FROM hold WHERE patron = ?", {id}).value_or(SqlRow{SqlValue(0L)})[0]
                .AsInteger());
        html += "##LABEL Holds##<html><body><p>" + std::to_string(holds) + " hold requests</p></body></html>";
        r.summary = html.substr(0, 50000);
        return {};
    });
}

// --- address and identifier permissions ------------------------------------------------------

// Every demo patron's addresses may be changed and additional IDs listed.
ServiceAnswer C0452(Context& c, const std::string& image, const std::string&) {
    return Typed<pel::C0452Record>(image, [&](pel::C0452Record& r) -> Outcome {
        if (!c.db.QueryOne("SELECT id FROM patron WHERE id = ?", {Upper(r.patronId)}))
            return c.Fail("patron-not-found", r.patronId);
        // The two permissions do not depend on the patron's status or blocks; being in the patron
        // table is enough.
        r.addressChangeAllowed = "Y";
        r.idListAllowed = "Y";
        return {};
    });
}

// --- additional identifiers ------------------------------------------------------------------

// The patron's identifiers: the patron id itself (type "00") and the stored ones.
ServiceAnswer C0157(Context& c, const std::string& image, const std::string&) {
    return Typed<req::C0157Record>(image, [&](req::C0157Record& r) -> Outcome {
        const std::string id = Upper(r.patronId);
        if (!c.db.QueryOne("SELECT id FROM patron WHERE id = ?", {id}))
            return c.Fail("patron-not-found", r.patronId);
        std::vector<SqlRow> rows;
        c.db.Query("SELECT key_type, key_data, status FROM patron_identifier WHERE patron = ? "
                   "ORDER BY key_type, key_data",
                   {id}, &rows);
        constexpr std::size_t width = 50000;
        r.entries.clear();
        AppendEntry(r.entries, width, ListLine({{8, "Type"}, {40, "Identifier"}, {10, "Status"}}));
        // The patron's own id is listed as an identifier of type 00 ahead of the stored ones. The
        // hidden key is the type in 2 places and the data in 255, the pair by which C0158 finds an
        // identifier.
        AppendEntry(r.entries, width, ListLine({{8, "00"}, {40, id}, {10, "AC"}}, "00" + Column(id, 255)));
        // Counts the heading and the patron's own id.
        long count = 2;
        for (const SqlRow& row : rows) {
            if (!AppendEntry(r.entries, width,
                             ListLine({{8, row[0].AsText()}, {40, row[1].AsText()}, {10, row[2].AsText()}},
                                      Column(row[0].AsText(), 2) + Column(row[1].AsText(), 255))))
                break;
            ++count;
        }
        r.entryCount = count;
        return {};
    });
}

// One identifier by its key; the verification is stored but never sent out.
ServiceAnswer C0158(Context& c, const std::string& image, const std::string& sub) {
    return Typed<req::C0158Record>(image, [&](req::C0158Record& r) -> Outcome {
        const std::string type = r.keyType;
        // The data is put in upper case for looking up and for storing alike, so the case typed
        // makes no difference. The type is taken as it was sent.
        const std::string data = Upper(r.keyData);
        if (type.empty() || data.empty())
            return c.Fail("not-served", "an identifier needs its type and data");
        // Type 00 is the id of the patron row itself. It can be read through this service but not
        // created, changed or deleted.
        if (type == "00" && sub != "GET")
            return c.Fail("no-privilege", "the patron id itself");
        // One lookup serves the actions below: GET and REPLACE need the row, and NEW must not find
        // it.
        auto row = c.db.QueryOne("SELECT patron, verification_type, status FROM patron_identifier "
                                 "WHERE key_type = ? AND key_data = ?",
                                 {type, data});
        if (sub == "GET") {
            if (type == "00") {
                // For type 00 the data is a patron id, so the patron table answers in place of
                // patron_identifier.
                if (!c.db.QueryOne("SELECT id FROM patron WHERE id = ?", {data}))
                    return c.Fail("patron-not-found", data);
                r.patronId = data;
                r.status = "AC";
            } else if (!row) {
                return c.Fail("not-served", "no such identifier");
            } else {
                r.patronId = (*row)[0].AsText();
                r.verificationType = (*row)[1].AsText();
                r.status = (*row)[2].AsText();
            }
            r.keyData = data;
            r.verification.clear();
            return {};
        }
        if (sub == "NEW") {
            if (row)
                return c.Fail("not-served", "identifier exists");
            // A new identifier is tied to the patron named in the request. That patron has to
            // exist, or the identifier would lead nowhere.
            if (!c.db.QueryOne("SELECT id FROM patron WHERE id = ?", {Upper(r.patronId)}))
                return c.Fail("patron-not-found", r.patronId);
            if (!c.db.Query("INSERT INTO patron_identifier(key_type, key_data, patron, verification, "
                            "verification_type, status) VALUES (?, ?, ?, ?, ?, ?)",
                            {type, data, Upper(r.patronId), r.verification, r.verificationType, r.status}))
                return c.Fail("not-served", c.db.LastError());
        } else if (sub == "REPLACE") {
            if (!row)
                return c.Fail("not-served", "no such identifier");
            // An empty verification leaves the stored one alone. GET sends it out blank, so a
            // client that reads an identifier, edits it and sends it back would otherwise wipe it.
            // The patron column is not in the statement, so REPLACE cannot move an identifier to
            // another patron.
            if (!c.db.Query("UPDATE patron_identifier SET verification = CASE WHEN ? = '' THEN verification ELSE ? END, "
                            "verification_type = ?, status = ? WHERE key_type = ? AND key_data = ?",
                            {r.verification, r.verification, r.verificationType, r.status, type, data}))
                return c.Fail("not-served", c.db.LastError());
        } else if (sub == "DELETE") {
            // Deleting an identifier that is not stored removes nothing and is answered normally.
            if (!c.db.Query("DELETE FROM patron_identifier WHERE key_type = ? AND key_data = ?", {type, data}))
                return c.Fail("not-served", c.db.LastError());
        } else {
            return c.Fail("not-served", "C0158 " + sub);
        }
        r.keyData = data;
        // The request may have brought a verification to store, so it is emptied here as well and
        // not echoed in the reply.
        r.verification.clear();
        return {};
    });
}

// --- profiles ----------------------------------------------------------------------------------

// One profile: read, created (NEW, an id not yet taken), changed or deleted, each in
// one statement; a profile staff may not change here is refused.
ServiceAnswer C0606(Context& c, const std::string& image, const std::string& sub) {
    return Typed<req::C0606Record>(image, [&](req::C0606Record& r) -> Outcome {
        const std::string id = Upper(r.profileId);
        if (id.empty())
            return c.Fail("not-served", "a profile needs an id");
        auto row = c.db.QueryOne("SELECT body, changeable FROM patron_profile WHERE id = ?", {id});
        // GET is settled before the test for changeable profiles, because a profile that may not
        // be changed can still be read.
        if (sub == "GET") {
            if (!row)
                return c.Fail("not-served", "no profile " + id);
            // A profile may be stored without a body. The fields then keep what the request
            // brought.
            if (!(*row)[0].AsText().empty())
                FromBody(r, image, (*row)[0].AsText());
            r.profileId = id;
            return {};
        }
        if (sub == "NEW") {
            if (row)
                return c.Fail("not-served", "profile " + id + " exists");
            // The upper-case id goes into the record before it is packed, so the id in the body
            // matches the one in the key column. REPLACE does the same.
            r.profileId = id;
            if (!c.db.Query("INSERT INTO patron_profile(id, body, changeable) VALUES (?, ?, 'Y')", {id, BodyOf(r)}))
                return c.Fail("not-served", c.db.LastError());
            return {};
        }
        if (!row)
            return c.Fail("not-served", "no profile " + id);
        // Guards REPLACE and DELETE together, and for this reason stands ahead of both. Values
        // other than Y count as not changeable.
        if ((*row)[1].AsText() != "Y")
            return c.Fail("no-privilege", id);
        if (sub == "REPLACE") {
            r.profileId = id;
            if (!c.db.Query("UPDATE patron_profile SET body = ? WHERE id = ?", {BodyOf(r), id}))
                return c.Fail("not-served", c.db.LastError());
            return {};
        }
        if (sub == "DELETE") {
            if (!c.db.Query("DELETE FROM patron_profile WHERE id = ?", {id}))
                return c.Fail("not-served", c.db.LastError());
            return {};
        }
        return c.Fail("not-served", "C0606 " + sub);
    });
}

// The profiles from the start key on (the start line itself again), "FILTER": only
// those staff may change here.
ServiceAnswer C0607(Context& c, const std::string& image, const std::string& sub) {
    return Typed<req::C0607Record>(image, [&](req::C0607Record& r) -> Outcome {
        std::vector<SqlRow> rows;
        // Trailing blanks are cut from the start key, because a padded key sorts after the same id
        // without blanks: "AB  " is greater than "AB", and the profile AB would be skipped.
        std::string start = Upper(r.startKey);
        while (!start.empty() && start.back() == ' ') start.pop_back();
        // The second parameter is a switch. Empty text makes the first half of the OR true and
        // lists the profiles without a condition; F makes it false, so changeable has to be Y.
        c.db.Query("SELECT id, changeable FROM patron_profile WHERE id >= ? AND (? = '' OR changeable = 'Y') "
                   "ORDER BY id LIMIT ?",
                   {start, sub == "FILTER" ? std::string("F") : std::string(), static_cast<long>(kPageLines)}, &rows);
        constexpr std::size_t width = 50000;
        r.entries.clear();
        AppendEntry(r.entries, width, ListLine({{20, "Profile"}, {10, "Change"}}));
        long count = 1;
        for (const SqlRow& row : rows) {
            const std::string id = row[0].AsText();
            // The hidden key of a line is the id in 12 places followed by the change letter, so
            // the client can tell from the line whether a change is allowed.
            if (!AppendEntry(r.entries, width,
                             ListLine({{20, id}, {10, row[1].AsText()}}, Column(id, 12) + row[1].AsText())))
                break;
            ++count;
        }
        r.entryCount = count;
        return {};
    });
}

}  // namespace

namespace {
// A patron status as the desk names it: its text, the code itself where it has none.
std::string StatusShown(Context& c, const std::string& code) {
    // The code is shown for a status that the table does not have and for one whose text is empty.
    auto row = c.db.QueryOne("SELECT text FROM code_table WHERE name = 'BOR-STATUS' AND code = ?", {code});
    return row && !(*row)[0].AsText().empty() ? (*row)[0].AsText() : code;
}
}  // namespace

// Replaces what the field held with the patron's local records and returns the number of lines
// written. The heading counts, so a patron without local records gives 1. Whether the patron
// exists is not checked here.
long LocalRecordLines(Context& c, const std::string& patronId, std::string& field, std::size_t width) {
    std::vector<SqlRow> rows;
    // The LEFT JOIN keeps a local record whose sub-library has no row in the sublibrary table;
    // such a line has no name.
    c.db.Query("SELECT patron_local.sublibrary, sublibrary.name, status, expiry FROM patron_local "
               "LEFT JOIN sublibrary ON sublibrary.code = patron_local.sublibrary WHERE patron = ? "
               "ORDER BY patron_local.sublibrary",
               {Upper(patronId)}, &rows);
    field.clear();
    AppendEntry(field, width, ListLine({{12, "Sub-library"}, {40, "Name"}, {10, "Status"}, {14, "Expires"}}));
    long count = 1;
    for (const SqlRow& row : rows) {
        const std::string code = row[0].AsText();
        // The hidden key is Y and the sub-library code in 5 places. A line that no longer fits
        // ends the list, and the count returned matches what is in the field.
        if (!AppendEntry(field, width,
                         ListLine({{12, code}, {40, row[1].AsText()}, {10, StatusShown(c, row[2].AsText())},
                                   {14, ShownDate(static_cast<long>(row[3].AsInteger()))}},
                                  "Y" + Column(code, 5))))
            break;
        ++count;
    }
    return count;
}

// Reads the file name that C0464 stored. An empty result means that the patron has no picture.
std::string PatronPictureFile(Context& c, const std::string& patronId) {
    auto row = c.db.QueryOne("SELECT file FROM patron_picture WHERE patron = ?", {Upper(patronId)});
    return row ? (*row)[0].AsText() : std::string();
}

// Declared ahead for PatronRecordServices, which joins the rows of these desks to its own.
std::vector<ServiceRow> ItemDeskServices();
std::vector<ServiceRow> PatronCashServices();
std::vector<ServiceRow> ItemRecordServices();
std::vector<ServiceRow> HoldDeskServices();
std::vector<ServiceRow> PatronInterlibraryServices();
std::vector<ServiceRow> PhotoDeskServices();
std::vector<ServiceRow> BookingDeskServices();
// Declared ahead for ItemHolds, which hands the booking variants of its service over to this
// function.
ServiceAnswer ItemBookings(Context& c, const std::string& image, const std::string& sub);

// Gathers the service table: for each code the record length, the actions accepted and the
// handler. Some handlers test for all but one of their actions and let the last fall through, as
// C0464 does with DELETE, so an action added to a list may also need a branch in the handler.
std::vector<ServiceRow> PatronRecordServices() {
    std::vector<ServiceRow> rows{
        {"C0121", {req::C0121Record::kWireLength, {"GET", "NEW", "REPLACE", "CORRECT"}, &C0121}},
        {"C0439",
         {pel::C0439Record::kWireLength, {"GET", "RENEW-G", "PUT", "RENEW-P", "DEL", "DEFAULT"}, &C0439}},
        {"C0173", {req::C0173Record::kWireLength, {""}, &C0173}},
        {"C0464", {pel::C0464Record::kWireLength, {"UPDATE", "DELETE"}, &C0464}},
        {"C0411", {pel::C0411Record::kWireLength, {""}, &C0411}},
        {"C0468", {pel::C0468Record::kWireLength, {"NEW"}, &C0468}},
        {"C0109", {req::C0109Record::kWireLength, {""}, &C0109}},
        {"C0465", {pel::C0465Record::kWireLength, {"LIST"}, &C0465}},
        {"C0179", {req::C0179Record::kWireLength, {""}, &C0179}},
        {"C0452", {pel::C0452Record::kWireLength, {""}, &C0452}},
        {"C0157", {req::C0157Record::kWireLength, {""}, &C0157}},
        {"C0158", {req::C0158Record::kWireLength, {"GET", "NEW", "REPLACE", "DELETE"}, &C0158}},
        {"C0606", {req::C0606Record::kWireLength, {"GET", "NEW", "REPLACE", "DELETE"}, &C0606}},
        {"C0607", {req::C0607Record::kWireLength, {"FILTER", ""}, &C0607}},
    };
    // The temporary vector lives as long as the loop over it, so its rows can be moved out. A new
    // group of services has to be joined here to appear in the result.
    for (auto& row : ItemDeskServices()) rows.push_back(std::move(row));
    for (auto& row : PatronCashServices()) rows.push_back(std::move(row));
    for (auto& row : ItemRecordServices()) rows.push_back(std::move(row));
    for (auto& row : HoldDeskServices()) rows.push_back(std::move(row));
    for (auto& row : PatronInterlibraryServices()) rows.push_back(std::move(row));
    for (auto& row : PhotoDeskServices()) rows.push_back(std::move(row));
    for (auto& row : BookingDeskServices()) rows.push_back(std::move(row));
    return rows;
}

// --- the item desk -----------------------------------------------------------------------------

namespace {

// One item of a document with its loan state. DocumentItems fills it by position, so a change in
// the order of the members has to be made there too. The flags lost and claimed are compared with
// Y, and LoanLetter looks at them for items on loan.
struct DeskItem {
    std::string barcode, sublibrary, title, lost, claimed;
    long doc = 0, seq = 0;
    bool onLoan = false;
};

std::vector<DeskItem> DocumentItems(Context& c, long doc, bool loansOnly, bool byBarcode) {
    std::vector<SqlRow> rows;
    // The LEFT JOIN keeps the items on the shelf, and the last column tells them from the lent
    // ones. The condition and the order are picked from fixed texts, and the document number is
    // bound.
    c.db.Query(std::string("SELECT item.barcode, item.sublibrary, item.title, item.lost, item.claimed, item.doc, "
                           "item.seq, loan.id IS NOT NULL FROM item LEFT JOIN loan ON loan.doc = item.doc AND "
                           "loan.seq = item.seq WHERE item.doc = ? ") +
                   (loansOnly ? "AND loan.id IS NOT NULL " : "") +
                   (byBarcode ? "ORDER BY item.barcode" : "ORDER BY item.seq"),
               {doc}, &rows);
    std::vector<DeskItem> out;
    for (const SqlRow& row : rows)
        out.push_back({row[0].AsText(), row[1].AsText(), row[2].AsText(), row[3].AsText(), row[4].AsText(),
                       static_cast<long>(row[5].AsInteger()), static_cast<long>(row[6].AsInteger()),
                       row[7].AsInteger() != 0});
    return out;
}

// "N" on the shelf, "L" a lost loan, "C" claimed returned, "A" an active loan.
char LoanLetter(const DeskItem& item) {
    // An item without a loan is on the shelf, whatever its flags say. Lost comes before claimed,
    // so a lent item that is marked as both gives L.
    if (!item.onLoan)
        return 'N';
    if (item.lost == "Y")
        return 'L';
    return item.claimed == "Y" ? 'C' : 'A';
}

std::string DeskItemLine(const DeskItem& item) {
    const char letter = LoanLetter(item);
    const std::string state = letter == 'N' ? "On shelf" : letter == 'L' ? "Lost" : letter == 'C' ? "Claimed" : "On loan";
    // The hidden key has fixed widths: the sequence in 6 digits, eight zeros, the loan letter, the
    // barcode in 30 places and five zeros. Sequence 10 on loan begins with 00001000000000A.
    return ListLine({{30, item.barcode}, {20, item.sublibrary}, {20, state}},
                    Digits(item.seq, 6) + "00000000" + std::string(1, letter) + Column(item.barcode, 30) +
                        Digits(0, 5));
}

// The items of a document (ITEM) or those on loan (LOAN), a page from the position asked;
// the first page (position 0) brings the total and the position of the item named.
ServiceAnswer ItemListPage(Context& c, const std::string& image, const std::string& sub) {
    return Typed<pel::C0414Record>(image, [&](pel::C0414Record& r) -> Outcome {
        // The whole list is read even for a single page, because the total and the position of the
        // named item are counted over the full order.
        const auto items = DocumentItems(c, r.documentNumber, sub == "LOAN", Upper(r.sortCode) == "BARC");
        r.pageText.clear();
        AppendEntry(r.pageText, pel::C0414Record::kPageTextWidth,
                    ListLine({{30, "Barcode"}, {20, "Sub-library"}, {20, "Status"}}));
        long n = 0;
        // The page size comes from the request: a negative one becomes 0, and one above 50 becomes
        // 50.
        const long wanted = std::min<long>(std::max<long>(r.pageCount, 0), 50);
        // Positions count from 1: position 11 with a page of 10 shows the indexes 10 to 19.
        // Position 0 ends the loop before its first round, so the reply has the heading and the
        // numbers without items.
        for (long i = r.firstPosition - 1; r.firstPosition > 0 && i < static_cast<long>(items.size()) && n < wanted;
             ++i) {
            if (!AppendEntry(r.pageText, pel::C0414Record::kPageTextWidth,
                             DeskItemLine(items[static_cast<std::size_t>(i)])))
                break;
            ++n;
        }
        // Stays 0 when the named item is not in the list, for example an item on the shelf when
        // the loans are asked for.
        r.selectedPosition = 0;
        for (std::size_t i = 0; i < items.size(); ++i)
            if (items[i].seq == r.itemSequence)
                r.selectedPosition = static_cast<long>(i) + 1;
        // The field brought the size wanted and takes back the number of items sent. The heading
        // is not counted, unlike in the patron's list services above.
        r.pageCount = n;
        r.total = static_cast<long>(items.size());
        r.headerCount = 0;
        r.headerLines.clear();
        return {};
    });
}

// The price of a lost item (its own, else the default), and its bill.
ServiceAnswer LostPrice(Context& c, const std::string& image, const std::string& sub) {
    return Typed<pel::C0450Record>(image, [&](pel::C0450Record& r) -> Outcome {
        // Looked up for both actions: an item that is not on loan has nobody to bill, and the bill
        // takes its patron from this row.
        auto loan = c.db.QueryOne("SELECT patron FROM loan WHERE doc = ? AND seq = ?", {r.documentNumber, r.itemSequence});
        if (!loan)
            return c.Fail("not-on-loan");
        r.printout.file.clear();
        if (sub == "GET") {
            auto cost = c.db.QueryOne("SELECT cost FROM item_cost WHERE doc = ? AND seq = ?",
                                      {r.documentNumber, r.itemSequence});
            // The row with document 0 and sequence 0 holds the price for items that have none of
            // their own. Without either row the cost is 0.
            if (!cost)
                cost = c.db.QueryOne("SELECT cost FROM item_cost WHERE doc = 0 AND seq = 0", {});
            r.replacementCost = vorla::Money::FromHundredths(cost ? (*cost)[0].AsInteger() : 0);
            return {};
        }
        // PUT bills the cost that stands in the request, which need not be the one GET proposed.
        if (!c.db.Query("INSERT INTO item_bill(patron, doc, seq, amount, billed) VALUES (?, ?, ?, ?, ?)",
                        {(*loan)[0].AsText(), r.documentNumber, r.itemSequence, r.replacementCost.Hundredths(),
                         c.today}))
            return c.Fail("not-served", c.db.LastError());
        return {};
    });
}

// An item's slip as the tables hold it now: its barcode, title, sub-library and status,
// and the collection, locations and depository it has, under `heading`, then `more`, as a
// print file of `kind` in the print history; none when there is no such item or the file
// could not be stored.
std::optional<std::string> StoreItemSlip(Context& c, const std::string& kind, const std::string& heading,
                                         long doc, long seq, const std::vector<std::string>& more = {}) {
    // The item is read at the moment of the call. ChangeItems and RestoreItems therefore call this
    // after their UPDATE and inside the same transaction, so that the slip shows the new values.
    auto item = c.db.QueryOne("SELECT barcode, title, sublibrary, status, collection, location, location2, "
                              "depository FROM item WHERE doc = ? AND seq = ?",
                              {doc, seq});
    if (!item)
        return std::nullopt;
    const std::string barcode = (*item)[0].AsText();
    std::vector<std::string> lines{heading, "Barcode: " + barcode, "Title: " + (*item)[1].AsText(),
                                   "Sub-library: " + (*item)[2].AsText(),
                                   "Item status: " + (*item)[3].AsText()};
    // The labels stand in the order of the last four columns of the query, which begin at index 4.
    // An empty column prints no line.
    const char* const placed[] = {"Collection: ", "Location: ", "Second location: ", "Depository: "};
    for (std::size_t i = 0; i < std::size(placed); ++i)
        if (const std::string value = (*item)[4 + i].AsText(); !value.empty())
            lines.push_back(placed[i] + value);
    lines.insert(lines.end(), more.begin(), more.end());
    return StorePrintout(c, kind, barcode, lines);
}

// The item's slip: its barcode, title, sub-library and status, as a print file in the
// print history.
ServiceAnswer ItemSlip(Context& c, const std::string& image, const std::string&) {
    return Typed<pel::C0449Record>(image, [&](pel::C0449Record& r) -> Outcome {
        // Checked separately because StoreItemSlip gives no value both for a missing item and for
        // a file that could not be stored, and the two get different answers.
        if (!c.db.QueryOne("SELECT 1 FROM item WHERE doc = ? AND seq = ?",
                           {r.documentNumber, r.itemSequence}))
            return c.Fail("item-not-found");
        const auto printed = StoreItemSlip(c, "item-slip", "Item slip", r.documentNumber, r.itemSequence);
        if (!printed)
            return c.Fail("not-served", c.db.LastError());
        r.printout.file = *printed;
        return {};
    });
}

// The borrower of an item.
ServiceAnswer ItemBorrower(Context& c, const std::string& image, const std::string&) {
    return Typed<pel::C0413Record>(image, [&](pel::C0413Record& r) -> Outcome {
        // The loan row is the source, so an item on the shelf is answered with not-on-loan and not
        // with an empty patron.
        auto loan = c.db.QueryOne("SELECT patron FROM loan WHERE doc = ? AND seq = ?", {r.documentNumber, r.itemSequence});
        if (!loan)
            return c.Fail("not-on-loan");
        r.patronId = (*loan)[0].AsText();
        return {};
    });
}

}  // namespace

std::vector<ServiceRow> ItemDeskServices() {
    return {
        {"C0414", {pel::C0414Record::kWireLength, {"ITEM", "LOAN"}, &ItemListPage}},
        {"C0450", {pel::C0450Record::kWireLength, {"GET", "PUT"}, &LostPrice}},
        {"C0449", {pel::C0449Record::kWireLength, {"PRINT"}, &ItemSlip}},
        {"C0413", {pel::C0413Record::kWireLength, {""}, &ItemBorrower}},
    };
}

// --- item records: creation, change and restore, maintenance ---------------------------------
// Their tables and samples are in areas/desk_items.sql. Every change is one transaction.

namespace {

// A field error: status 20 and the position of the field the server refuses.
struct Refusal {
    // 0 stands for no refusal. TypedAt rewrites the reply when the position differs from 0, so the
    // fields that can be refused are numbered from 1.
    int position = 0;
};

// As Typed, with a field error's position put into the reply header.
template <class R, class F>
ServiceAnswer TypedAt(const std::string& image, F&& serve) {
    // The refusal lives outside the record: the handler leaves the position in it while Typed
    // runs, and the finished reply is adjusted from it afterwards.
    Refusal refusal;
    ServiceAnswer answer = Typed<R>(image, [&](R& r) { return serve(r, refusal); });
    // The header is unpacked, changed and packed back in place, and the rest of the reply stays as
    // Typed built it. A reply shorter than a header is left alone.
    if (refusal.position != 0 && answer.record.size() >= kHeader) {
        req::ServiceRecordHeader header;
        req::UnpackLayout(header, answer.record.data());
        header.returnStatus = req::kStatusFieldError;
        header.errorNumber = refusal.position;
        req::PackLayout(header, answer.record.data());
        answer.statusText = "FIELD-ERROR";
    }
    return answer;
}

// Notes the position for TypedAt and returns the refusal with its text. The handler has to return
// this outcome at once: the position stays set, so going on after the call would still mark the
// reply as a field error.
Outcome FieldError(Context& c, Refusal& refusal, int position, const std::string& key,
                   const std::string& detail = {}) {
    refusal.position = position;
    Outcome outcome = c.Fail(key, detail);
    outcome.status = req::kStatusFieldError;
    return outcome;
}

// --- C0402: a brief document with its first item --------------------------------------------

void DocumentForm(pel::C0402Record& r) {
    // The rows below follow this order of members. EntryValue finds a typed value by the code, so
    // TITLE, AUTH and YEAR have to be the same here and in NewDocument.
    struct Field {
        const char *tag, *flag, *code, *subfield, *label;
    };
    // The fourth field is filled by the server and hidden: it goes back as its label.
    const Field fields[] = {{"245", " ", "TITLE", "a", "Title"},
                            {"100", " ", "AUTH", "a", "Author"},
                            {"260", " ", "YEAR", "c", "Year"},
                            {"040", "H", "SRC", "a", "DEMO"}};
    // The old entries are emptied first, so nothing that came with the request remains behind the
    // fields of the form.
    for (auto& e : r.entries) e = {};
    r.entryCount = 0;
    for (const Field& f : fields) {
        pel::DocumentFieldEntry& e = r.entries[static_cast<std::size_t>(r.entryCount++)];
        e = {f.tag, f.flag, f.code, f.subfield, f.label, ""};
    }
    // Proposals for the item part of the form. NewDocument reads code3 back as the item status
    // when the form is written.
    r.subLibrary = "MAIN";
    r.code2 = "BOOK";
    r.code3 = "01";
    r.collection = "GEN";
    r.callNumberType = "0";
}

std::string EntryValue(const pel::C0402Record& r, const char* code) {
    // The count comes from the request and is held within the array before it is used as an index.
    // The first entry with the code wins, and a code that is not there gives an empty value.
    const long count = std::clamp<long>(r.entryCount, 0, static_cast<long>(r.entries.size()));
    for (long i = 0; i < count; ++i)
        if (Trimmed(r.entries[static_cast<std::size_t>(i)].code) == code)
            return Trimmed(r.entries[static_cast<std::size_t>(i)].value);
    return {};
}

ServiceAnswer NewDocument(Context& c, const std::string& image, const std::string& sub) {
    return TypedAt<pel::C0402Record>(image, [&](pel::C0402Record& r, Refusal& refusal) -> Outcome {
        // A course variant is the same action with -CRS at its end: WRITE-CRS runs as WRITE with
        // the course flag set. The length test comes first, so that substr does not start before
        // the text.
        const bool course = sub.size() > 4 && sub.substr(sub.size() - 4) == "-CRS";
        const std::string op = course ? sub.substr(0, sub.size() - 4) : sub;
        r.lineCount = 0;
        r.lines.clear();
        if (op == "GET") {
            DocumentForm(r);
            r.documentNumber = r.firstNumber = r.itemSequence = 0;
            return {};
        }
        // The table item_created remembers which items came from this form. An item that has no
        // row there is answered normally and stays untouched.
        if (op == "DELETE") {
            // Only what a form made and left unconfirmed goes; nothing else is touched.
            if (r.documentNumber <= 0 ||
                !c.db.QueryOne("SELECT 1 FROM item_created WHERE doc = ? AND seq = ?", {r.documentNumber, r.itemSequence}))
                return {};
            // The item goes first, because the bib row is removed when no item of the document is
            // left. An item that has been lent stays, and as it still exists its bib row stays
            // too.
            const std::string why = ChangeInTransaction(c, [&] {
                return c.db.Query("DELETE FROM item WHERE doc = ? AND seq = ? AND NOT EXISTS "
                                  "(SELECT 1 FROM loan WHERE loan.doc = item.doc AND loan.seq = item.seq)",
                                  {r.documentNumber, r.itemSequence}) &&
                       c.db.Query("DELETE FROM bib WHERE doc = ? AND NOT EXISTS (SELECT 1 FROM item WHERE doc = ?)",
                                  {r.documentNumber, r.documentNumber}) &&
                       c.db.Query("DELETE FROM item_created WHERE doc = ? AND seq = ?", {r.documentNumber, r.itemSequence});
            });
            return why.empty() ? Outcome{} : c.Fail("not-served", why);
        }
        // WRITE: the document's title and the item's barcode, sub-library and status are checked.
        const std::string title = EntryValue(r, "TITLE");
        const std::string barcode = Trimmed(r.barcode);
        const std::string subLibrary = Upper(Trimmed(r.subLibrary));
        const std::string status = Trimmed(r.code3);
        // The checks run one after the other and the first failure is answered, with the position
        // of the field: 1 for the title, 14 for the barcode, 17 for the sub-library and 22 for the
        // status. Nothing has been written by then.
        if (title.empty())
            return FieldError(c, refusal, 1, "title-required");
        if (barcode.empty())
            return FieldError(c, refusal, 14, "barcode-required");
        if (c.db.QueryOne("SELECT 1 FROM item WHERE barcode = ?", {barcode}))
            return FieldError(c, refusal, 14, "barcode-in-use", barcode);
        if (!c.db.QueryOne("SELECT 1 FROM sublibrary WHERE code = ?", {subLibrary}))
            return FieldError(c, refusal, 17, "sublibrary-unknown", subLibrary);
        if (!HasCode(c, "ITEM-STATUS", status))
            return FieldError(c, refusal, 22, "item-status-unknown", status);
        long doc = 0;
        // The first item of a new document gets this sequence. As the document number is new, the
        // pair cannot be in use.
        const long seq = 10;
        // strtol reads leading digits and gives 0 when there are none, so an empty year is stored
        // as 0 and "1998a" as 1998.
        const long year = std::strtol(EntryValue(r, "YEAR").c_str(), nullptr, 10);
        const std::string why = ChangeInTransaction(c, [&] {
            // Both tables are asked, because one may hold a higher document number than the other:
            // with 120 in item and 118 in bib the new number is 121. The number is taken in the
            // same transaction that inserts the rows.
            auto last = c.db.QueryOne(
                "SELECT MAX(m) FROM (SELECT MAX(doc) AS m FROM item UNION ALL SELECT MAX(doc) FROM bib)", {});
            doc = (last ? static_cast<long>((*last)[0].AsInteger()) : 0) + 1;
            return c.db.Query("INSERT INTO bib(doc, kind, title, author, subject, year, publisher, place, language, "
                              "script, isbn) VALUES (?, 'BOOK', ?, ?, '', ?, '', '', 'eng', 'L', '')",
                              {doc, title, EntryValue(r, "AUTH"), year}) &&
                   c.db.Query("INSERT INTO item(barcode, doc, seq, sublibrary, title, status, process_status, lost, "
                              "claimed) VALUES (?, ?, ?, ?, ?, ?, ?, 'N', 'N')",
                              {barcode, doc, seq, subLibrary, title, status, Trimmed(r.processStatus)}) &&
                   c.db.Query("INSERT INTO item_created(doc, seq, course) VALUES (?, ?, ?)",
                              {doc, seq, course ? "Y" : "N"});
        });
        if (!why.empty())
            return c.Fail("not-served", why);
        r.firstNumber = doc;
        r.documentNumber = doc;
        r.itemSequence = seq;
        if (course)
            r.libraryKey = kDemoLibrary;
        std::vector<std::string> lines{ListLine({{60, "Created"}}), ListLine({{60, "Document " + Digits(doc, 9) + ": " + title}}),
                                       ListLine({{60, "Item " + barcode + ", sequence " + Digits(seq, 6)}})};
        // The line count goes up for lines that fitted, so it matches the field.
        for (const std::string& line : lines)
            if (AppendEntry(r.lines, pel::C0402Record::kLinesWidth, line))
                ++r.lineCount;
        return {};
    });
}

// --- C0424 and C0447: items changed for a while, and restored ------------------------------

std::string ChangedItemLine(const SqlRow& row) {
    // barcode, title, sublibrary, status
    return ListLine({{20, row[0].AsText()}, {30, row[1].AsText()}, {10, row[2].AsText()}, {6, row[3].AsText()}});
}

ServiceAnswer ChangeItems(Context& c, const std::string& image, const std::string& sub) {
    return TypedAt<pel::C0424Record>(image, [&](pel::C0424Record& r, Refusal& refusal) -> Outcome {
        r.printout.file.clear();
        r.lineCount = 0;
        r.lines.clear();
        if (sub == "GET") {
            r.overrideFlag = "N";
            return {};
        }
        const std::string subLibrary = Upper(Trimmed(r.subLibrary));
        const std::string status = Trimmed(r.itemStatus);
        const std::string processStatus = Trimmed(r.processStatus);
        const std::string collection = Trimmed(r.collection);
        const std::string location = Trimmed(r.location);
        const std::string location2 = Trimmed(r.location2);
        const std::string depository = Trimmed(r.depositoryId);
        // An empty value means that the item keeps what it has, so the lookup is skipped for it.
        // The status check below works the same way.
        if (!subLibrary.empty() && !c.db.QueryOne("SELECT 1 FROM sublibrary WHERE code = ?", {subLibrary}))
            return FieldError(c, refusal, 2, "sublibrary-unknown", subLibrary);
        if (!status.empty() && !HasCode(c, "ITEM-STATUS", status))
            return FieldError(c, refusal, 1, "item-status-unknown", status);
        // CHECK lists the values that PUT would write and changes nothing. It needs no item, so it
        // comes before the lookup of the item.
        if (sub == "CHECK") {
            AppendEntry(r.lines, 10000, ListLine({{20, "Field"}, {40, "New value"}}));
            const std::pair<const char*, std::string> values[] = {
                {"Sub-library", subLibrary}, {"Item status", status}, {"Process status", processStatus},
                {"Collection", collection}, {"Location", location}, {"Second location", location2},
                {"Depository", depository}};
            for (const auto& [field, value] : values)
                if (!value.empty() && AppendEntry(r.lines, 10000, ListLine({{20, field}, {40, value}})))
                    ++r.lineCount;
            // Counts the heading, which was appended before the loop.
            ++r.lineCount;
            return {};
        }
        if (!c.db.QueryOne("SELECT 1 FROM item WHERE doc = ? AND seq = ?", {r.documentNumber, r.itemSequence}))
            return c.Fail("item-not-found");
        const bool permanent = r.permanent == "Y";
        // The change and the item's slip that the desk prints from the answer go together; an
        // item whose form is damaged is not changed at all.
        std::optional<std::string> slip;
        // Set through the reference when the stored form cannot be changed. The lambda can return
        // no more than success or failure, so the cause travels beside it.
        bool damaged = false;
        // The order matters: the item's present values are copied before the UPDATE overwrites
        // them, the form follows the new place, and the slip is made last so that it shows the
        // result. OR IGNORE keeps the row of an earlier change, so a second change for a while
        // does not replace the first values with the changed ones.
        const std::string why = ChangeInTransaction(c, [&] {
            // A change for a while keeps the first values the item had, for the restore.
            if (!permanent &&
                !c.db.Query("INSERT OR IGNORE INTO item_change(doc, seq, sublibrary, status, process_status, "
                            "collection, location, location2, depository, changed) "
                            "SELECT doc, seq, sublibrary, status, process_status, collection, location, location2, "
                            "depository, ? FROM item WHERE doc = ? AND seq = ?",
                            {c.today, r.documentNumber, r.itemSequence}))
                return false;
            // A value sent empty leaves the item's as it is.
            if (!c.db.Query("UPDATE item SET sublibrary = CASE WHEN ?1 = '' THEN sublibrary ELSE ?1 END, "
                            "status = CASE WHEN ?2 = '' THEN status ELSE ?2 END, "
                            "process_status = CASE WHEN ?3 = '' THEN process_status ELSE ?3 END, "
                            "collection = CASE WHEN ?4 = '' THEN collection ELSE ?4 END, "
                            "location = CASE WHEN ?5 = '' THEN location ELSE ?5 END, "
                            "location2 = CASE WHEN ?6 = '' THEN location2 ELSE ?6 END, "
                            "depository = CASE WHEN ?7 = '' THEN depository ELSE ?7 END "
                            "WHERE doc = ?8 AND seq = ?9",
                            {subLibrary, status, processStatus, collection, location, location2, depository,
                             r.documentNumber, r.itemSequence}))
                return false;
            // The item forms show the item where the desk now has it.
            const auto sent = [](const std::string& value) {
                // Mirrors the UPDATE above: an empty value was not sent and is passed on as no
                // value, so the form keeps its own.
                return value.empty() ? std::nullopt : std::optional<std::string>(value);
            };
            DeskItemPlace place;
            place.subLibrary = sent(subLibrary), place.status = sent(status);
            place.processStatus = sent(processStatus), place.collection = sent(collection);
            place.location = sent(location), place.secondLocation = sent(location2);
            place.depository = sent(depository);
            if (!ItemFormFollowsDesk(c, r.documentNumber, r.itemSequence, place, damaged))
                return false;
            std::vector<std::string> more;
            if (!processStatus.empty())
                more.push_back("Process status: " + processStatus);
            std::optional<SqlRow> kept;
            // Read from item_change and not from the item. After two changes for a while, the slip
            // has to name the values before the first one, since the restore brings those back.
            if (!permanent)
                kept = c.db.QueryOne("SELECT sublibrary, status, collection, location, location2, depository "
                                     "FROM item_change WHERE doc = ? AND seq = ?",
                                     {r.documentNumber, r.itemSequence});
            if (kept) {
                std::string back = "Changed for a while: when restored, it goes back to sub-library " +
                                   (*kept)[0].AsText() + ", status " + (*kept)[1].AsText();
                const char* const placed[] = {", collection ", ", location ", ", second location ",
                                              ", depository "};
                // The labels belong to columns 2 to 5 of the query above; empty ones are left out
                // of the sentence.
                for (std::size_t i = 0; i < std::size(placed); ++i)
                    if (const std::string value = (*kept)[2 + i].AsText(); !value.empty())
                        back += placed[i] + value;
                more.push_back(back + ".");
            } else {
                more.push_back("Changed for good.");
            }
            slip = StoreItemSlip(c, "item-change", "Item changed", r.documentNumber, r.itemSequence, more);
            return slip.has_value();
        });
        // Tested before the general error, because a damaged form also makes the transaction fail,
        // and the general answer would hide the cause.
        if (damaged)
            return DamagedItemForm(c, r.documentNumber, r.itemSequence);
        if (!why.empty())
            return c.Fail("not-served", why);
        // Holds a value here: the lambda succeeds when the slip exists, and the failures have
        // returned already.
        r.printout.file = *slip;
        return {};
    });
}

// The two lists of the restore: items changed for a while, and those restored.
void RestoreLists(Context& c, pel::C0447Record& r) {
    std::vector<SqlRow> changed, restored;
    // The joins leave out entries whose item no longer exists. The first list is in barcode order,
    // and the second shows the latest restores first, up to 50.
    c.db.Query("SELECT item.barcode, item.title, item.sublibrary, item.status FROM item_change JOIN item ON "
               "item.doc = item_change.doc AND item.seq = item_change.seq ORDER BY item.barcode",
               {}, &changed);
    c.db.Query("SELECT item.barcode, item.title, item.sublibrary, item.status FROM item_restored JOIN item ON "
               "item.doc = item_restored.doc AND item.seq = item_restored.seq ORDER BY item_restored.id DESC LIMIT 50",
               {}, &restored);
    r.lines.clear();
    r.firstCount = r.secondCount = 0;
    const std::string heading = ListLine({{20, "Barcode"}, {30, "Title"}, {10, "Sub-library"}, {6, "Status"}});
    for (auto* part : {&changed, &restored}) {
        // Both lists go into the same field, one behind the other, and each is counted with its
        // own heading. The first count thus also tells the client where the second list begins.
        long& count = part == &changed ? r.firstCount : r.secondCount;
        if (AppendEntry(r.lines, 50000, heading))
            ++count;
        for (const SqlRow& row : *part)
            if (AppendEntry(r.lines, 50000, ChangedItemLine(row)))
                ++count;
    }
}

// The item forms take back every value the restore put back on the desk's item; false with
// `damaged` set when the item's form is damaged.
bool FormFollowsRestore(Context& c, long doc, long seq, bool& damaged) {
    auto row = c.db.QueryOne(
        "SELECT sublibrary, status, process_status, collection, location, location2, depository "
        "FROM item WHERE doc = ? AND seq = ?",
        {doc, seq});
    if (!row)
        return true;
    // The columns are copied into the place by position, so the order of these pointers has to
    // match the query. Unlike in ChangeItems, an empty value is passed on as a value, so that a
    // field which was empty before the change becomes empty in the form again.
    DeskItemPlace place;
    std::optional<std::string>* const fields[] = {&place.subLibrary, &place.status,   &place.processStatus,
                                                  &place.collection, &place.location, &place.secondLocation,
                                                  &place.depository};
    for (std::size_t i = 0; i < std::size(fields); ++i) *fields[i] = (*row)[i].AsText();
    return ItemFormFollowsDesk(c, doc, seq, place, damaged);
}

ServiceAnswer RestoreItems(Context& c, const std::string& image, const std::string& sub) {
    return Typed<pel::C0447Record>(image, [&](pel::C0447Record& r) -> Outcome {
        r.printout.file.clear();
        if (sub == "RESTORE") {
            // An item without kept values was not changed for a while, or has been restored
            // already, so a second restore is refused.
            if (!c.db.QueryOne("SELECT 1 FROM item_change WHERE doc = ? AND seq = ?",
                               {r.documentNumber, r.itemSequence}))
                return c.Fail("not-changed");
            // The restore and the item's slip that the desk prints from the answer go together; an
            // item whose form is damaged is not restored at all.
            std::optional<std::string> slip;
            bool damaged = false;
            // The kept values are copied back first and deleted afterwards, since the UPDATE reads
            // them from item_change. The form and the slip are made after the UPDATE and show the
            // restored item. Each step runs after the ones before it have succeeded.
            const std::string why = ChangeInTransaction(c, [&] {
                // Every value the item had before its change comes back.
                return c.db.Query(
                           "UPDATE item SET (sublibrary, status, process_status, collection, location, "
                           "location2, "
                           "depository) = (SELECT sublibrary, status, process_status, collection, location, "
                           "location2, depository FROM item_change WHERE item_change.doc = item.doc AND "
                           "item_change.seq = item.seq) WHERE doc = ? AND seq = ?",
                           {r.documentNumber, r.itemSequence}) &&
                       FormFollowsRestore(c, r.documentNumber, r.itemSequence, damaged) &&
                       c.db.Query("DELETE FROM item_change WHERE doc = ? AND seq = ?",
                                  {r.documentNumber, r.itemSequence}) &&
                       c.db.Query("INSERT INTO item_restored(doc, seq, restored) VALUES (?, ?, ?)",
                                  {r.documentNumber, r.itemSequence, c.today}) &&
                       (slip = StoreItemSlip(c, "item-restore", "Item restored", r.documentNumber,
                                             r.itemSequence, {"Restored on " + ShownDate(c.today) + "."}))
                           .has_value();
            });
            // As in ChangeItems, the damaged form is answered before the general error that it
            // also causes.
            if (damaged)
                return DamagedItemForm(c, r.documentNumber, r.itemSequence);
            if (!why.empty())
                return c.Fail("not-served", why);
            r.printout.file = *slip;
        }
        // INIT comes straight to this point. A restore ends here as well, so its reply shows the
        // item gone from the first list and added to the second.
        RestoreLists(c, r);
        return {};
    });
}

// --- C0474, C0475, C0476: maintenance profiles and trips -------------------------------------

bool DocumentExists(Context& c, long doc) {
    // A document counts when it has at least one item; a row in bib alone is not enough.
    return c.db.QueryOne("SELECT 1 FROM item WHERE doc = ?", {doc}).has_value();
}

ServiceAnswer MaintenanceProfile(Context& c, const std::string& image, const std::string& sub) {
    return TypedAt<pel::C0474Record>(image, [&](pel::C0474Record& r, Refusal& refusal) -> Outcome {
        if (!DocumentExists(c, r.documentNumber))
            return c.Fail("item-not-found", std::to_string(r.documentNumber));
        if (sub == "GET") {
            auto row = c.db.QueryOne("SELECT unit_type, units, maintenance, max_delay, provider, note FROM "
                                     "maintenance_profile WHERE doc = ?",
                                     {r.documentNumber});
            // A document without a profile shows an empty one.
            r.profileCode = row ? (*row)[0].AsText() : std::string();
            // The three numbers are the units, the maintenance and the longest delay of the
            // profile, in the order of the query. PUT stores them back in the same order.
            r.firstNumber = row ? static_cast<long>((*row)[1].AsInteger()) : 0;
            r.secondNumber = row ? static_cast<long>((*row)[2].AsInteger()) : 0;
            r.thirdNumber = row ? static_cast<long>((*row)[3].AsInteger()) : 0;
            r.profileText = row ? (*row)[4].AsText() : std::string();
            r.profileNote = row ? (*row)[5].AsText() : std::string();
            return {};
        }
        const std::string unitType = Upper(Trimmed(r.profileCode));
        const std::string provider = Upper(Trimmed(r.profileText));
        // An empty unit type or provider is accepted and stored empty; the code tables are asked
        // for given values. The refused field is 4 for the unit type and 9 for the provider.
        if (!unitType.empty() && !HasCode(c, "PROFILE-UNIT-TYPE", unitType))
            return FieldError(c, refusal, 4, "unit-type-unknown", unitType);
        if (!provider.empty() && !HasCode(c, "SERVICE-PROVIDER", provider))
            return FieldError(c, refusal, 9, "provider-unknown", provider);
        const std::string why = ChangeInTransaction(c, [&] {
            return c.db.Query("INSERT OR REPLACE INTO maintenance_profile(doc, unit_type, units, maintenance, max_delay, "
                              "provider, note) VALUES (?, ?, ?, ?, ?, ?, ?)",
                              {r.documentNumber, unitType, r.firstNumber, r.secondNumber, r.thirdNumber, provider,
                               Trimmed(r.profileNote)});
        });
        if (!why.empty())
            return c.Fail("not-served", why);
        // The reply shows the codes as they were stored, trimmed and in upper case.
        r.profileCode = unitType;
        r.profileText = provider;
        return {};
    });
}

ServiceAnswer MaintenanceList(Context& c, const std::string& image, const std::string&) {
    return Typed<pel::C0475Record>(image, [&](pel::C0475Record& r) -> Outcome {
        std::vector<SqlRow> rows;
        c.db.Query("SELECT mseq, sent, due_back, returned, provider, reason FROM maintenance WHERE doc = ? AND seq = ? "
                   "ORDER BY mseq",
                   {r.documentNumber, r.itemSequence}, &rows);
        r.lines.clear();
        r.lineCount = 0;
        r.moreFlag = "N";
        // Keeps the line count in step with the field: a line that does not fit is neither added
        // nor counted.
        auto add = [&](const std::string& line) {
            if (AppendEntry(r.lines, 50000, line))
                ++r.lineCount;
        };
        add(ListLine({{12, "Sent"}, {12, "Due back"}, {12, "Returned"}, {12, "Provider"}, {40, "Reason"}}));
        // The hidden key is the document in 9 digits, the sequence in 6 and the trip's number in
        // 5. These three values are what MaintenanceRecord needs to find the trip.
        for (const SqlRow& row : rows)
            add(ListLine({{12, ShownDate(static_cast<long>(row[1].AsInteger()))},
                          {12, ShownDate(static_cast<long>(row[2].AsInteger()))},
                          {12, ShownDate(static_cast<long>(row[3].AsInteger()))},
                          {12, row[4].AsText()},
                          {40, row[5].AsText()}},
                         Digits(r.documentNumber, 9) + Digits(r.itemSequence, 6) + Digits(row[0].AsInteger(), 5)));
        return {};
    });
}

ServiceAnswer MaintenanceRecord(Context& c, const std::string& image, const std::string& sub) {
    return TypedAt<pel::C0476Record>(image, [&](pel::C0476Record& r, Refusal& refusal) -> Outcome {
        const long doc = r.documentNumber, seq = r.itemSequence;
        if (!c.db.QueryOne("SELECT 1 FROM item WHERE doc = ? AND seq = ?", {doc, seq}))
            return c.Fail("item-not-found");
        // Fills the record from one stored trip and tells whether it exists. It overwrites the
        // dates, provider, reason, note and cost, so PUT calls it after storing, while the other
        // actions call it before they act.
        auto load = [&](long mseq) {
            auto row = c.db.QueryOne("SELECT sent, due_back, returned, provider, reason, note, cost FROM maintenance "
                                     "WHERE doc = ? AND seq = ? AND mseq = ?",
                                     {doc, seq, mseq});
            if (!row)
                return false;
            r.recordNumber = mseq;
            r.firstDate = static_cast<long>((*row)[0].AsInteger());
            r.secondDate = static_cast<long>((*row)[1].AsInteger());
            r.thirdDate = static_cast<long>((*row)[2].AsInteger());
            r.serviceProvider = (*row)[3].AsText();
            r.reason = (*row)[4].AsText();
            r.note = (*row)[5].AsText();
            r.cost = vorla::Money::FromHundredths((*row)[6].AsInteger());
            return true;
        };
        const long mseq = r.recordNumber;
        // PUT stands before the common lookup, because loading the stored trip would replace the
        // values that the client sent.
        if (sub == "PUT") {
            const std::string provider = Upper(Trimmed(r.serviceProvider));
            if (!provider.empty() && !HasCode(c, "SERVICE-PROVIDER", provider))
                return FieldError(c, refusal, 8, "provider-unknown", provider);
            if (r.cost < vorla::Money{})
                return FieldError(c, refusal, 11, "cost-negative");
            // Record number 0 asks for a new trip, which gets the item's highest number plus one:
            // after trips 1 and 3 comes 4. A number other than 0 must exist, so a client cannot
            // create a trip under a number of its own choice.
            long stored = mseq;
            const std::string why = ChangeInTransaction(c, [&] {
                if (stored == 0) {
                    auto last = c.db.QueryOne("SELECT MAX(mseq) FROM maintenance WHERE doc = ? AND seq = ?", {doc, seq});
                    stored = (last ? static_cast<long>((*last)[0].AsInteger()) : 0) + 1;
                } else if (!c.db.QueryOne("SELECT 1 FROM maintenance WHERE doc = ? AND seq = ? AND mseq = ?",
                                          {doc, seq, stored})) {
                    return false;
                }
                return c.db.Query("INSERT OR REPLACE INTO maintenance(doc, seq, mseq, sent, due_back, returned, "
                                  "provider, reason, note, cost) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                                  {doc, seq, stored, r.firstDate, r.secondDate, r.thirdDate, provider, Trimmed(r.reason),
                                   Trimmed(r.note), static_cast<long long>(r.cost.Hundredths())});
            });
            if (!why.empty())
                return c.Fail("maintenance-not-found", why);
            // Read back so that the reply has the trip's number, the trimmed texts and the
            // provider in upper case. The lambda changed the variable by reference, so a new
            // number is known here.
            load(stored);
            return {};
        }
        // The actions that follow need an existing trip. GET is finished with this step, and for
        // DELETE the reply still shows what was removed.
        if (!load(mseq))
            return c.Fail("maintenance-not-found", std::to_string(mseq));
        if (sub == "GET")
            return {};
        if (sub == "DELETE") {
            const std::string why = ChangeInTransaction(c, [&] {
                return c.db.Query("DELETE FROM maintenance WHERE doc = ? AND seq = ? AND mseq = ?", {doc, seq, mseq});
            });
            return why.empty() ? Outcome{} : c.Fail("not-served", why);
        }
        // SEND dates the trip today, CHECK-IN ends it today.
        const bool send = sub == "SEND";
        // Both statements take the date first and then the three keys, so one list of values
        // serves either. The date written is today; the one in the request plays no part.
        const std::string why = ChangeInTransaction(c, [&] {
            return c.db.Query(send ? "UPDATE maintenance SET sent = ? WHERE doc = ? AND seq = ? AND mseq = ?"
                                   : "UPDATE maintenance SET returned = ? WHERE doc = ? AND seq = ? AND mseq = ?",
                              {c.today, doc, seq, mseq});
        });
        if (!why.empty())
            return c.Fail("not-served", why);
        load(mseq);
        if (send)
            r.header.extraText = c.db.ReplyText("maintenance-sent");
        return {};
    });
}

// --- C0189: what an item's RFID tag carries ---------------------------------------------------

ServiceAnswer ItemTagData(Context& c, const std::string& image, const std::string&) {
    return Typed<req::C0189Record>(image, [&](req::C0189Record& r) -> Outcome {
        auto item = c.db.QueryOne("SELECT barcode, title, sublibrary FROM item WHERE doc = ? AND seq = ?",
                                  {r.documentNumber, r.itemSequence});
        if (!item)
            return c.Fail("item-not-found");
        r.data.clear();
        r.count = 0;
        const std::pair<const char*, std::string> fields[] = {
            {"Barcode", (*item)[0].AsText()}, {"Title", (*item)[1].AsText()}, {"Library", (*item)[2].AsText()}};
        // Each part's length counts its text alone.
        for (const auto& [name, value] : fields) {
            // Each field becomes a name, a value and the letter S, with a length of 4 digits
            // before every part: the barcode B100 gives 0007Barcode0004B1000001S. The value is cut
            // to 200 bytes before its length is taken.
            std::string triple;
            for (const std::string& part : {std::string(name), value.substr(0, 200), std::string("S")})
                triple += Digits(static_cast<long long>(part.size()), 4) + part;
            // A triple is added whole or not at all, so the count matches the data and a reader of
            // the lengths does not run past the end.
            if (r.data.size() + triple.size() > 30000)
                break;
            r.data += triple;
            ++r.count;
        }
        return {};
    });
}

// --- C0182: an item's RFID label fields ----------------------------------------------------------
// Name and value pairs for the label a reader writes. Each length counts its text alone.
// The borrower is left off: a label is read by any reader that comes near it.

ServiceAnswer ItemLabelData(Context& c, const std::string& image, const std::string&) {
    return Typed<req::C0182Record>(image, [&](req::C0182Record& r) -> Outcome {
        auto item = c.db.QueryOne("SELECT barcode, title, sublibrary, status, process_status FROM item "
                                  "WHERE doc = ? AND seq = ?",
                                  {r.documentNumber, r.itemSequence});
        if (!item)
            return c.Fail("item-not-found");
        auto loan = c.db.QueryOne("SELECT loan_date FROM loan WHERE doc = ? AND seq = ?",
                                  {r.documentNumber, r.itemSequence});
        // A hold counts whether it is waiting or already on the hold shelf, since the status is
        // not asked for.
        const bool onHold = c.db.QueryOne("SELECT 1 FROM hold WHERE doc = ? AND seq = ?",
                                          {r.documentNumber, r.itemSequence})
                                .has_value();
        const std::string status = Trimmed((*item)[3].AsText());
        // Collects the digits of the status and stops at three: 01 gives 1, printed as 001, and
        // 1234 gives 123. Other characters are passed over, and a status without digits gives 000.
        long type = 0;
        for (char ch : status)
            if (ch >= '0' && ch <= '9' && type < 100)
                type = type * 10 + (ch - '0');
        // An item with a process status is marked as not to be lent.
        const bool mayLend = Trimmed((*item)[4].AsText()).empty();
        const std::pair<const char*, std::string> fields[] = {
            {"libraryinstitutionid", "DEMO"},
            {"librarybranchid", Trimmed((*item)[2].AsText())},
            {"itemid", Trimmed((*item)[0].AsText())},
            {"itemtype", Digits(type, 3)},
            {"itemtitle", Trimmed((*item)[1].AsText()).substr(0, 200)},
            {"itemcheckoutallowed", mayLend ? "1" : "0"},
            {"itemcheckedout", loan ? "1" : "0"},
            {"itemcheckoutdate", loan ? std::to_string((*loan)[0].AsInteger()) : std::string()},
            {"itemonhold", onHold ? "1" : "0"}};
        r.data.clear();
        r.count = 0;
        for (const auto& [name, value] : fields) {
            // A pair has no closing letter, unlike the triples of the tag data: the barcode B100
            // gives 0006itemid0004B100. An item that is not on loan has an empty date, written
            // with the length 0000.
            const std::string pair =
                Digits(static_cast<long long>(std::string_view(name).size()), 4) + name +
                Digits(static_cast<long long>(value.size()), 4) + value;
            // The first pair that does not fit ends the list, so no pair is cut in half and the
            // count stays right.
            if (r.data.size() + pair.size() > 30000)
                break;
            r.data += pair;
            ++r.count;
        }
        return {};
    });
}

// --- C0186: a tag operation on the reader at an address -------------------------------------------
// The demo has no reader: it keeps what the tag of each item would now hold (item_tag of
// areas/rfid_tags.sql), secured by a return, unsecured by a loan, written by an item change.

ServiceAnswer ItemTagOperation(Context& c, const std::string& image, const std::string& sub) {
    return Typed<req::C0186Record>(image, [&](req::C0186Record& r) -> Outcome {
        if (!c.db.QueryOne("SELECT 1 FROM item WHERE doc = ? AND seq = ?", {r.documentNumber, r.itemSequence}))
            return c.Fail("item-not-found");
        const std::string reader = Trimmed(r.readerAddress);
        if (reader.empty())
            return c.Fail("rfid-no-reader");
        // Reading passes the same checks for item and reader as the other operations and then
        // leaves the table alone.
        if (sub == "READ-LBL")
            return {};
        const std::string why = ChangeInTransaction(c, [&] {
            // Makes sure that the item has a row for the UPDATE behind it. A new row starts
            // unsecured with date 0, and a row that exists already is not touched by this step.
            if (!c.db.Query("INSERT OR IGNORE INTO item_tag(doc, seq, secured, written_date, reader) "
                            "VALUES (?, ?, 'N', 0, ?)",
                            {r.documentNumber, r.itemSequence, reader}))
                return false;
            if (sub == "UPD-ITEM")
                return c.db.Query("UPDATE item_tag SET written_date = ?, reader = ? WHERE doc = ? AND seq = ?",
                                  {c.today, reader, r.documentNumber, r.itemSequence});
            // CHECK-IN secures the tag and the remaining operation, CHECK-OUT, releases it. The
            // date of writing stays, because the contents of the tag are not rewritten.
            return c.db.Query("UPDATE item_tag SET secured = ?, reader = ? WHERE doc = ? AND seq = ?",
                              {std::string(sub == "CHECK-IN" ? "Y" : "N"), reader, r.documentNumber,
                               r.itemSequence});
        });
        return why.empty() ? Outcome{} : c.Fail("not-served", why);
    });
}

}  // namespace

// Some handlers let one action fall through without a test: PUT in ChangeItems, CHECK-IN in
// MaintenanceRecord and CHECK-OUT in ItemTagOperation. An action added to one of their lists would
// run as that one until the handler tests for it.
std::vector<ServiceRow> ItemRecordServices() {
    return {
        {"C0402",
         {pel::C0402Record::kWireLength, {"GET", "WRITE", "DELETE", "GET-CRS", "WRITE-CRS", "DELETE-CRS"}, &NewDocument}},
        {"C0424", {pel::C0424Record::kWireLength, {"GET", "CHECK", "PUT"}, &ChangeItems}},
        {"C0447", {pel::C0447Record::kWireLength, {"INIT", "RESTORE"}, &RestoreItems}},
        {"C0474", {pel::C0474Record::kWireLength, {"GET", "PUT"}, &MaintenanceProfile}},
        {"C0475", {pel::C0475Record::kWireLength, {"LIST"}, &MaintenanceList}},
        {"C0476", {pel::C0476Record::kWireLength, {"GET", "PUT", "SEND", "CHECK-IN", "DELETE"}, &MaintenanceRecord}},
        {"C0189", {req::C0189Record::kWireLength, {"GET"}, &ItemTagData}},
        {"C0182", {req::C0182Record::kWireLength, {"GET"}, &ItemLabelData}},
        {"C0186", {req::C0186Record::kWireLength, {"CHECK-IN", "CHECK-OUT", "UPD-ITEM", "READ-LBL"}, &ItemTagOperation}},
    };
}

// --- the hold desk -----------------------------------------------------------------------------
// Holds of the demo library (table hold, with what a request carries beyond its patron,
// item, status and pickup place in hold_request of areas/holds.sql). Every value is
// bound, every change is one transaction. Letters and slips print nothing.

namespace {

// One hold, joined from the tables hold, patron, item and hold_request. The field sublibrary is
// the one the item belongs to, while itemSublibrary, itemStatus, processStatus and collection come
// from the request and say what was asked for.
struct HoldRow {
    long id = 0, doc = 0, seq = 0;
    std::string patron, patronName, status, pickup, itemTitle, barcode, sublibrary;
    long requestDate = 0, endRequestDate = 0, holdDate = 0, endHoldDate = 0;
    std::string author, title, pages, note1, note2, printStatus, recallType, rush;
    long priority = 0;
    std::string itemSublibrary, itemStatus, processStatus, collection;
    long copy = 0;
    std::string year, volume, part, issue, requesterName, kind;
};

// The LEFT JOINs keep a hold whose patron, item or request row is missing, and COALESCE gives the
// absent values a default, such as kind H or the item's title. HoldOf reads the columns by
// position. The text ends with a blank, so that a condition can follow.
const char* kHoldSelect =
    "SELECT hold.id, hold.doc, hold.seq, hold.patron, COALESCE(patron.name, ''), hold.status, hold.pickup, "
    "COALESCE(item.title, ''), COALESCE(item.barcode, ''), COALESCE(item.sublibrary, ''), "
    "COALESCE(r.request_date, 0), COALESCE(r.end_request_date, 0), COALESCE(r.hold_date, 0), "
    "COALESCE(r.end_hold_date, 0), COALESCE(r.author, ''), COALESCE(r.title, COALESCE(item.title, '')), "
    "COALESCE(r.pages, ''), COALESCE(r.note1, ''), COALESCE(r.note2, ''), COALESCE(r.print_status, 'N'), "
    "COALESCE(r.recall_type, '01'), COALESCE(r.rush, 'N'), COALESCE(r.priority, 0), COALESCE(r.sublibrary, ''), "
    "COALESCE(r.item_status, ''), COALESCE(r.process_status, ''), COALESCE(r.collection, ''), COALESCE(r.copy, 0), "
    "COALESCE(r.year, ''), COALESCE(r.volume, ''), COALESCE(r.part, ''), COALESCE(r.issue, ''), "
    "COALESCE(r.requester_name, ''), COALESCE(r.kind, 'H') "
    "FROM hold LEFT JOIN patron ON patron.id = hold.patron LEFT JOIN item ON item.doc = hold.doc AND "
    "item.seq = hold.seq LEFT JOIN hold_request r ON r.id = hold.id ";

HoldRow HoldOf(const SqlRow& q) {
    HoldRow h;
    std::size_t i = 0;
    // Both readers move the same index on, so the assignments below have to name the fields in
    // exactly the order of kHoldSelect. A column added in one place has to be added at the same
    // point in the other.
    auto n = [&] { return static_cast<long>(q[i++].AsInteger()); };
    auto t = [&] { return q[i++].AsText(); };
    h.id = n(); h.doc = n(); h.seq = n(); h.patron = t(); h.patronName = t(); h.status = t(); h.pickup = t();
    h.itemTitle = t(); h.barcode = t(); h.sublibrary = t();
    h.requestDate = n(); h.endRequestDate = n(); h.holdDate = n(); h.endHoldDate = n();
    h.author = t(); h.title = t(); h.pages = t(); h.note1 = t(); h.note2 = t(); h.printStatus = t();
    h.recallType = t(); h.rush = t(); h.priority = n(); h.itemSublibrary = t(); h.itemStatus = t();
    h.processStatus = t(); h.collection = t(); h.copy = n(); h.year = t(); h.volume = t(); h.part = t();
    h.issue = t(); h.requesterName = t(); h.kind = t();
    return h;
}

std::vector<HoldRow> Holds(Context& c, const std::string& where, const std::vector<SqlValue>& params) {
    std::vector<SqlRow> rows;
    // The condition is text from the callers' code with its values bound apart. The order by
    // document, sequence and id is also what PatronHolds relies on to continue after the last key.
    c.db.Query(std::string(kHoldSelect) + where + " ORDER BY hold.doc, hold.seq, hold.id", params, &rows);
    std::vector<HoldRow> out;
    for (const SqlRow& q : rows) out.push_back(HoldOf(q));
    return out;
}

std::optional<HoldRow> OneHold(Context& c, long doc, long seq, long id) {
    // The three numbers must belong together. A request number that is sent with the wrong item
    // finds nothing.
    auto rows = Holds(c, "WHERE hold.doc = ? AND hold.seq = ? AND hold.id = ?", {doc, seq, id});
    if (rows.empty())
        return std::nullopt;
    return rows.front();
}

// "W" waits for the item, "S" waits on the hold shelf.
std::string HoldState(const HoldRow& h) { return h.status == "S" ? "On hold shelf" : "Waiting"; }

// The key every hold line begins with: document, item, request, then (item lists) the
// letter number, and the status, active and kind flags with the count.
std::string HoldKey(const HoldRow& h, bool withLetter) {
    // Document 12, item 10, request 7, waiting and of kind H gives 000000012, 000010, 0007, then
    // 01 for the item lists, a blank, Y, a blank and 0001, all without gaps. The 01 is left out in
    // the patron's list, so the two kinds of line differ in length.
    return Digits(h.doc, 9) + Digits(h.seq, 6) + Digits(h.id, 4) + (withLetter ? std::string("01") : std::string()) +
           (h.status == "S" ? "S" : " ") + "Y" + (h.kind == "T" ? "T" : " ") + Digits(1, 4);
}

std::string ItemHoldHeading() {
    return ListLine({{12, "Patron"}, {24, "Name"}, {14, "Status"}, {8, "Pickup"}, {12, "Requested"}});
}
std::string ItemHoldLineOf(const HoldRow& h) {
    return ListLine({{12, h.patron}, {24, h.patronName}, {14, HoldState(h)}, {8, h.pickup}, {12, ShownDate(h.requestDate)}},
                    HoldKey(h, true));
}

// The patron's holds a page at a time, from after the key of the last line shown.
ServiceAnswer PatronHolds(Context& c, const std::string& image, const std::string&) {
    constexpr std::size_t kHoldPage = 20;
    return Typed<pel::C0405Record>(image, [&](pel::C0405Record& r) -> Outcome {
        const std::string id = Upper(r.patronId);
        if (!c.db.QueryOne("SELECT 1 FROM patron WHERE id = ?", {id}))
            return c.Fail("patron-not-found", r.patronId);
        // Continues behind a key and not at a position, so a hold deleted between two pages does
        // not shift the next one. After document 12, item 10, request 7 come request 8 of the same
        // item, then later items, then later documents. A key of zeros starts at the beginning.
        auto holds = Holds(c, "WHERE hold.patron = ? AND (hold.doc > ? OR (hold.doc = ? AND (hold.seq > ? OR "
                              "(hold.seq = ? AND hold.id > ?))))",
                           {id, r.documentNumber, r.documentNumber, r.itemSequence, r.itemSequence, r.requestSequence});
        constexpr std::size_t width = 50000;
        r.lines.clear();
        AppendEntry(r.lines, width, ListLine({{30, "Title"}, {12, "Barcode"}, {14, "Status"}, {8, "Pickup"}}));
        long count = 1;
        for (std::size_t i = 0; i < holds.size() && i < kHoldPage; ++i) {
            const HoldRow& h = holds[i];
            if (!AppendEntry(r.lines, width,
                             ListLine({{30, h.itemTitle}, {12, h.barcode}, {14, HoldState(h)}, {8, h.pickup}},
                                      HoldKey(h, false))))
                break;
            ++count;
        }
        r.lineCount = count;
        // The query has no limit, so the number of holds after the key tells directly whether more
        // than this page is left.
        r.moreFlag = holds.size() > kHoldPage ? "Y" : "N";
        return {};
    });
}

// An item's holds, all in one page.
ServiceAnswer ItemHolds(Context& c, const std::string& image, const std::string& sub) {
    // Bookings come under the same service code. They are handed on with the raw image, before it
    // is unpacked as a hold request.
    if (sub == "ITEM_BOOK" || sub == "USER_BOOK")
        return ItemBookings(c, image, sub);
    if (sub != "ITEM_HOLD")
        return Refuse(image, kStatusNotServed, c.db.ReplyText("not-served") + ": C0415 " + sub, "NOT SERVED");
    return Typed<pel::C0415Record>(image, [&](pel::C0415Record& r) -> Outcome {
        // Tells an unknown item from one without holds: the first is refused, and the second is
        // answered with the heading alone.
        if (!c.db.QueryOne("SELECT 1 FROM item WHERE doc = ? AND seq = ?", {r.documentNumber, r.itemSequence}))
            return c.Fail("item-not-found", std::to_string(r.documentNumber));
        auto holds = Holds(c, "WHERE hold.doc = ? AND hold.seq = ?", {r.documentNumber, r.itemSequence});
        r.lines.clear();
        AppendEntry(r.lines, pel::C0415Record::kLinesWidth, ItemHoldHeading());
        long count = 1;
        for (const HoldRow& h : holds) {
            if (!AppendEntry(r.lines, pel::C0415Record::kLinesWidth, ItemHoldLineOf(h)))
                break;
            ++count;
        }
        r.lineCount = count;
        // The list is sent in one piece, so the client is told not to ask for more.
        r.moreFlag = "N";
        r.position = 0;
        return {};
    });
}

// The details of one request: when it was opened, what it asks for.
ServiceAnswer HoldDetails(Context& c, const std::string& image, const std::string&) {
    return Typed<pel::C0406Record>(image, [&](pel::C0406Record& r) -> Outcome {
        // The request is found by document, item and request number together, as in the other
        // services for a single hold.
        auto h = OneHold(c, r.documentNumber, r.itemSequence, r.requestSequence);
        if (!h)
            return c.Fail("hold-not-found", std::to_string(r.requestSequence));
        r.openDate = h->requestDate;
        r.sendAction = 0;
        r.description = h->itemTitle + " (" + h->barcode + ")";
        return {};
    });
}

// Copies a stored hold into the record field by field. HoldRequest uses it for reading, and after
// a change to show the client what the tables now hold.
void ToRecord(const HoldRow& h, pel::C0421Record& r) {
    r.documentNumber = h.doc;
    r.itemSequence = h.seq;
    r.requestSequence = h.id;
    r.text30 = h.kind == "T" ? "Title request" : "Hold request";
    r.requesterId = h.patron;
    r.patronName = h.patronName;
    r.requestDate = h.requestDate;
    r.endRequestDate = h.endRequestDate;
    r.holdDate = h.holdDate;
    r.endHoldDate = h.endHoldDate;
    r.author = h.author;
    r.title = h.title;
    r.pages = h.pages;
    r.note1 = h.note1;
    r.note2 = h.note2;
    r.status = h.status;
    r.printStatus = h.printStatus;
    // The sub-library asked for goes first, and the item's own stands in when the request names
    // none. The field subLibrary further down keeps the request's value, even when it is empty.
    r.code5a = h.itemSublibrary.empty() ? h.sublibrary : h.itemSublibrary;
    r.code2c = "01";
    r.pickupLocation = h.pickup;
    r.recallType = h.recallType;
    r.rushRequest = h.rush;
    r.priority = h.priority;
    r.subLibrary = h.itemSublibrary;
    r.code2d = h.itemStatus;
    r.code2e = h.processStatus;
    r.code5c = h.collection;
    r.number5 = h.copy;
    r.year = h.year;
    r.volume = h.volume;
    r.part = h.part;
    r.issueNumber = h.issue;
    r.requesterName = h.requesterName;
}

// Writes a request's own values; the caller holds the transaction.
bool StoreRequest(Context& c, long id, const pel::C0421Record& r) {
    // A hold may lack its row in hold_request, and an UPDATE alone would then store nothing.
    // INSERT OR IGNORE creates the row when needed and leaves an existing one alone. The values
    // are bound in the order of the columns, with the id last.
    return c.db.Query("UPDATE hold SET status = ?, pickup = ? WHERE id = ?", {r.status, r.pickupLocation, id}) &&
           c.db.Query("INSERT OR IGNORE INTO hold_request(id) VALUES (?)", {id}) &&
           c.db.Query("UPDATE hold_request SET request_date = ?, end_request_date = ?, hold_date = ?, "
                      "end_hold_date = ?, author = ?, title = ?, pages = ?, note1 = ?, note2 = ?, print_status = ?, "
                      "recall_type = ?, rush = ?, priority = ?, sublibrary = ?, item_status = ?, process_status = ?, "
                      "collection = ?, copy = ?, year = ?, volume = ?, part = ?, issue = ?, requester_name = ? "
                      "WHERE id = ?",
                      {r.requestDate, r.endRequestDate, r.holdDate, r.endHoldDate, r.author, r.title, r.pages,
                       r.note1, r.note2, r.printStatus, r.recallType, r.rushRequest, r.priority, r.subLibrary,
                       r.code2d, r.code2e, r.code5c, r.number5, r.year, r.volume, r.part, r.issueNumber,
                       r.requesterName, id});
}

// One request: read, changed (status "W" or "S" and a known pickup place), deleted.
ServiceAnswer HoldRequest(Context& c, const std::string& image, const std::string& sub) {
    return Typed<pel::C0421Record>(image, [&](pel::C0421Record& r) -> Outcome {
        // Looked up before each action, so a key that no longer exists is refused before anything
        // changes.
        auto h = OneHold(c, r.documentNumber, r.itemSequence, r.requestSequence);
        if (!h)
            return c.Fail("hold-not-found", std::to_string(r.requestSequence));
        if (sub == "GET") {
            ToRecord(*h, r);
            return {};
        }
        if (sub == "DELETE") {
            if (!c.db.Begin())
                return c.Fail("not-served", c.db.LastError());
            // The request's details go first and the hold after them, in one transaction, so
            // neither row is left without the other.
            if (!c.db.Query("DELETE FROM hold_request WHERE id = ?", {h->id}) ||
                !c.db.Query("DELETE FROM hold WHERE id = ?", {h->id}) || !c.db.Commit()) {
                c.db.Rollback();
                return c.Fail("not-served", c.db.LastError());
            }
            return {kStatusOk, {}, "HOLD DELETED"};
        }
        // REPLACE gets this far. The two values are those that HoldState and the bulk deletion
        // know.
        if (r.status != "W" && r.status != "S")
            return c.Fail("hold-bad-status", r.status);
        if (!c.db.QueryOne("SELECT 1 FROM sublibrary WHERE code = ?", {Upper(r.pickupLocation)}))
            return c.Fail("hold-bad-pickup", r.pickupLocation);
        // StoreRequest writes from the record, so the pickup place is put in upper case here and
        // not just for the lookup.
        r.pickupLocation = Upper(r.pickupLocation);
        if (!c.db.Begin())
            return c.Fail("not-served", c.db.LastError());
        if (!StoreRequest(c, h->id, r) || !c.db.Commit()) {
            c.db.Rollback();
            return c.Fail("not-served", c.db.LastError());
        }
        // Read again, so the reply shows the defaults that the query fills in as well as the
        // values just stored.
        if (auto stored = OneHold(c, r.documentNumber, r.itemSequence, r.requestSequence))
            ToRecord(*stored, r);
        return {kStatusOk, {}, "HOLD CHANGED"};
    });
}

// Returns the due date and then the hour; CreateHold and RecallDates use these positions. No value
// means that the item is not on loan.
std::optional<SqlRow> LoanOf(Context& c, long doc, long seq) {
    return c.db.QueryOne("SELECT due_date, due_hour FROM loan WHERE doc = ? AND seq = ?", {doc, seq});
}

// A lent item recalled: its loan due at the new date and hour, and the recall letter to its
// borrower, which go together.
Outcome RecallLoan(Context& c, long doc, long seq, long dueDate, long dueHour, std::string& file) {
    // The LEFT JOINs let a recall go through when the patron or item row is missing; the letter
    // then has blanks in those places. The loan itself must exist.
    auto borrower = c.db.QueryOne(
        "SELECT l.patron, COALESCE(p.name, ''), COALESCE(i.barcode, ''), COALESCE(i.title, '') FROM loan l "
        "LEFT JOIN patron p ON p.id = l.patron LEFT JOIN item i ON i.doc = l.doc AND i.seq = l.seq "
        "WHERE l.doc = ? AND l.seq = ?",
        {doc, seq});
    if (!borrower)
        return c.Fail("not-on-loan");
    const SqlRow& b = *borrower;
    std::optional<std::string> printed;
    if (!c.db.Begin())
        return c.Fail("not-served", c.db.LastError());
    // The steps hang together by short circuit: the letter is made when the loan took the new
    // date, and the commit follows when the letter is stored. A failure at any of the three takes
    // back the new due date.
    if (!c.db.Query("UPDATE loan SET due_date = ?, due_hour = ? WHERE doc = ? AND seq = ?",
                    {dueDate, dueHour, doc, seq}) ||
        !(printed = StorePrintout(c, "recall-letter", b[2].AsText(),
                                  {"DEMO - Recall", "To: " + b[0].AsText() + " " + b[1].AsText(),
                                   "Date: " + ShownDate(c.today), "", "Item: " + b[2].AsText() + " " + b[3].AsText(),
                                   "The item is recalled: please return it by " + ShownDateTime(dueDate, dueHour) +
                                       "."})) ||
        !c.db.Commit()) {
        c.db.Rollback();
        return c.Fail("not-served", c.db.LastError());
    }
    // Set after the commit, so the caller's reply names a letter for a recall that took effect.
    file = *printed;
    return {};
}

}  // namespace
// A course hold (DemoCourseServices.cpp).
Outcome CourseHold(Context& c, pel::C0419Record& r);
namespace {

// A new hold: the proposal (GET), the request (PUT), and the recall of a lent item.
ServiceAnswer CreateHold(Context& c, const std::string& image, const std::string& sub) {
    // Serves the steps of placing a hold: GET proposes the values, PUT stores them, and the two
    // recall actions work on the loan of the item. The item must exist, except for a course hold,
    // which is passed on before the lookup.
    return Typed<pel::C0419Record>(image, [&](pel::C0419Record& r) -> Outcome {
        if (sub == "PUT-CRS")
            return CourseHold(c, r);
        auto item = c.db.QueryOne("SELECT title, barcode, sublibrary FROM item WHERE doc = ? AND seq = ?",
                                  {r.documentNumber, r.itemSequence});
        if (!item)
            return c.Fail("item-not-found", std::to_string(r.documentNumber));
        r.printout.file.clear();
        r.secondCount = 0;
        r.secondLines.clear();
        const auto loan = LoanOf(c, r.documentNumber, r.itemSequence);
        if (sub == "GET_RECALL" || sub == "PUT_RECALL") {
            // A recall shortens the loan to a month from today at most.
            r.presentDueDate = loan ? static_cast<long>((*loan)[0].AsInteger()) : 0;
            r.presentDueHour = loan ? static_cast<long>((*loan)[1].AsInteger()) : 0;
            // Dates in the form yyyymmdd compare correctly as numbers, so min picks the earlier
            // day. With today 20240601, a loan due 20240820 is recalled to 20240701, and one due
            // 20240610 keeps its date. The recall cannot lengthen a loan.
            r.newDueDate = loan ? std::min(r.presentDueDate, vorla::demo::AddDays(c.today, 30)) : 0;
            r.newDueHour = loan ? r.presentDueHour : 0;
            // An item that is not on loan is answered with zero dates and without a refusal, for
            // PUT_RECALL too, and no letter is made.
            if (sub == "GET_RECALL" || !loan)
                return {};
            return RecallLoan(c, r.documentNumber, r.itemSequence, r.newDueDate, r.newDueHour, r.printout.file);
        }
        const std::string id = Upper(r.patronId);
        auto patron = c.db.QueryOne("SELECT name FROM patron WHERE id = ?", {id});
        // The proposal may be asked for before a patron is chosen, so an empty id passes here, and
        // PUT refuses it further down. An id that is given has to exist.
        if (!id.empty() && !patron)
            return c.Fail("patron-not-found", r.patronId);
        r.patronId = id;
        r.patronName = patron ? (*patron)[0].AsText() : std::string();
        // The proposal asks for the item from today for a year, with pickup at the item's own
        // sub-library. It is not stored; the client sends it back with PUT, changed or not.
        if (sub == "GET") {
            r.author.clear();
            r.title = (*item)[0].AsText();
            r.fromDate = c.today;
            r.toDate = YearLater(c.today);
            r.pickupFilter = "01";
            r.pickupLocation = (*item)[2].AsText();
            r.titlePickupLocation = (*item)[2].AsText();
            r.recallType = "01";
            r.priority = "00";
            r.requestCount = 1;
            r.rushRequest = "N";
            r.exactRequest = "Y";
            r.firstLines.clear();
            AppendEntry(r.firstLines, pel::C0419Record::kLinesWidth,
                        ListLine({{14, "Barcode"}, {12, "Sub-library"}, {30, "Title"}}));
            AppendEntry(r.firstLines, pel::C0419Record::kLinesWidth,
                        ListLine({{14, (*item)[1].AsText()}, {12, (*item)[2].AsText()}, {30, (*item)[0].AsText()}}));
            // The heading and the line of the item.
            r.firstCount = 2;
            return {};
        }
        // PUT
        if (id.empty())
            return c.Fail("patron-not-found", "no patron");
        // A title request has its own field for the pickup place, and the flag decides which of
        // the two is read, checked and stored.
        const std::string pickup = Upper(r.titleRequest == "Y" ? r.titlePickupLocation : r.pickupLocation);
        if (!c.db.QueryOne("SELECT 1 FROM sublibrary WHERE code = ?", {pickup}))
            return c.Fail("hold-bad-pickup", pickup);
        // The Holds privilege of the patron's local record there.
        if (const auto standing = DerivePatronStanding(c.db, id, pickup, c.today); standing && !standing->holdsAllowed)
            return c.Fail("block-no-holds", id);
        if (!c.db.Begin())
            return c.Fail("not-served", c.db.LastError());
        // A new hold starts as waiting. The detail row needs the number that this insert assigns,
        // so the number is read back before the second insert.
        bool stored = c.db.Query("INSERT INTO hold(patron, doc, seq, status, pickup) VALUES (?, ?, ?, 'W', ?)",
                                 {id, r.documentNumber, r.itemSequence, pickup});
        auto added = stored ? c.db.QueryOne("SELECT last_insert_rowid()", {}) : std::nullopt;
        // Each step depends on the one before, and the commit is the last of them. The number was
        // checked with "added" before it is used, and the priority text becomes a number, 0 when
        // it has no digits.
        stored = stored && added &&
                 c.db.Query("INSERT INTO hold_request(id, request_date, end_request_date, author, title, pages, note1, "
                            "note2, print_status, recall_type, rush, priority, sublibrary, item_status, "
                            "process_status, collection, copy, year, volume, part, issue, requester_name, kind) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'N', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                            {(*added)[0].AsInteger(), r.fromDate, r.toDate, r.author, r.title, r.pages, r.note1,
                             r.note2, r.recallType, r.rushRequest, std::atol(r.priority.c_str()), r.subLibrary,
                             r.itemStatus, r.processStatus, r.collection, r.copy, r.enumeration[0],
                             r.enumeration[3], r.enumeration[4], r.enumeration[5], r.requesterName,
                             r.titleRequest == "Y" ? "T" : "H"}) &&
                 c.db.Commit();
        if (!stored) {
            c.db.Rollback();
            return c.Fail("not-served", c.db.LastError());
        }
        // The number of the new hold goes back to the client, which needs it to read, change or
        // delete the request later.
        r.requestSequence = static_cast<long>((*added)[0].AsInteger());
        return {kStatusOk, {}, "HOLD PLACED"};
    });
}

// Bulk deletion: the waiting ("W" box) or shelved ("A" box) holds requested up to the date,
// of the sub-library; the counts deleted and kept.
ServiceAnswer DeleteHoldsInBulk(Context& c, const std::string& image, const std::string&) {
    return Typed<pel::C0427Record>(image, [&](pel::C0427Record& r) -> Outcome {
        // The kinds are told by place as well as by letter: A in the first place means holds on
        // the shelf, W in the second means waiting ones. With neither set no hold matches and
        // nothing is deleted.
        const bool waiting = r.requestDateKinds.size() > 1 && r.requestDateKinds[1] == 'W';
        const bool active = !r.requestDateKinds.empty() && r.requestDateKinds[0] == 'A';
        // Two conditions switch themselves off: date 0 makes the first one true, and an empty
        // sub-library the last. A hold without a request date counts as 0 and so lies before any
        // limit given. The sub-library is the item's, not the pickup place.
        const std::string where =
            "FROM hold LEFT JOIN hold_request r ON r.id = hold.id LEFT JOIN item ON item.doc = hold.doc AND "
            "item.seq = hold.seq WHERE (? = 0 OR COALESCE(r.request_date, 0) <= ?) AND ((? AND hold.status = 'W') "
            "OR (? AND hold.status = 'S')) AND (? = '' OR item.sublibrary = ?)";
        const std::vector<SqlValue> params{r.requestDate, r.requestDate, waiting ? 1 : 0, active ? 1 : 0,
                                           Upper(r.subLibrary), Upper(r.subLibrary)};
        if (!c.db.Begin())
            return c.Fail("not-served", c.db.LastError());
        // The numbers are collected before the deleting starts. The condition reads hold_request,
        // so removing rows there while still selecting by it would change what matches.
        std::vector<SqlRow> ids;
        bool done = c.db.Query("SELECT hold.id " + where, params, &ids);
        for (const SqlRow& id : ids)
            done = done && c.db.Query("DELETE FROM hold_request WHERE id = ?", {id[0].AsInteger()}) &&
                   c.db.Query("DELETE FROM hold WHERE id = ?", {id[0].AsInteger()});
        // Counts the holds that remain in the whole table, whatever their date, kind or
        // sub-library.
        auto kept = done ? c.db.QueryOne("SELECT COUNT(*) FROM hold", {}) : std::nullopt;
        if (!done || !kept || !c.db.Commit()) {
            c.db.Rollback();
            return c.Fail("not-served", c.db.LastError());
        }
        r.firstCount = static_cast<long>(ids.size());
        r.secondCount = static_cast<long>((*kept)[0].AsInteger());
        return {};
    });
}

// The holds of a scanned item, for deletion: the item above, its requests below.
ServiceAnswer ItemHoldsForDeletion(Context& c, const std::string& image, const std::string&) {
    return Typed<pel::C0454Record>(image, [&](pel::C0454Record& r) -> Outcome {
        auto item = c.db.QueryOne("SELECT title, barcode, sublibrary FROM item WHERE doc = ? AND seq = ?",
                                  {r.documentNumber, r.itemSequence});
        if (!item)
            return c.Fail("item-not-found", std::to_string(r.documentNumber));
        constexpr std::size_t width = 50000;
        r.lines.clear();
        AppendEntry(r.lines, width, ListLine({{14, "Barcode"}, {12, "Sub-library"}, {30, "Title"}}));
        AppendEntry(r.lines, width,
                    ListLine({{14, (*item)[1].AsText()}, {12, (*item)[2].AsText()}, {30, (*item)[0].AsText()}}));
        // The field carries two parts: first the heading and the item, counted here as 2, then the
        // holds with a heading of their own, counted in secondCount.
        r.firstCount = 2;
        AppendEntry(r.lines, width, ItemHoldHeading());
        long count = 1;
        for (const HoldRow& h : Holds(c, "WHERE hold.doc = ? AND hold.seq = ?", {r.documentNumber, r.itemSequence})) {
            if (!AppendEntry(r.lines, width, ItemHoldLineOf(h)))
                break;
            ++count;
        }
        r.secondCount = count;
        r.requestSequence = 0;
        r.itemBarcode = (*item)[1].AsText();
        return {};
    });
}

// The letter to the patron whose hold, title request or booking is deleted.
ServiceAnswer HoldDeletionLetter(Context& c, const std::string& image, const std::string& sub) {
    return Typed<pel::C0448Record>(image, [&](pel::C0448Record& r) -> Outcome {
        // The letter is written from the stored hold or booking, so the client has to ask for it
        // before it deletes the request; afterwards the lookup below finds nothing.
        r.printout.file.clear();
        std::vector<std::string> lines;
        std::string patron;
        if (sub == "BOOKING") {
            // The booking is read directly with its patron and item, since the hold query covers
            // no bookings. Missing patron or item rows give blanks in the letter.
            auto b = c.db.QueryOne(
                "SELECT b.patron, COALESCE(p.name, ''), COALESCE(i.barcode, ''), COALESCE(i.title, ''), b.start_date "
                "FROM booking b LEFT JOIN patron p ON p.id = b.patron LEFT JOIN item i ON i.doc = b.doc AND i.seq = "
                "b.seq WHERE b.doc = ? AND b.seq = ? AND b.booking_seq = ?",
                {r.documentNumber, r.itemSequence, r.requestSequence});
            if (!b)
                return c.Fail("booking-not-found", std::to_string(r.requestSequence));
            patron = (*b)[0].AsText();
            lines = {"DEMO - Booking cancelled", "", "To: " + patron + " " + (*b)[1].AsText(), "",
                     "Your booking of " + (*b)[2].AsText() + " " + (*b)[3].AsText() + " from " +
                         ShownDate(static_cast<long>((*b)[4].AsInteger())) + " is cancelled."};
        } else {
            auto h = OneHold(c, r.documentNumber, r.itemSequence, r.requestSequence);
            if (!h)
                return c.Fail("hold-not-found", std::to_string(r.requestSequence));
            patron = h->patron;
            // TITLE and HOLD differ in the heading alone. The title of the request is printed, or
            // the item's when the request was stored without one.
            lines = {std::string("DEMO - ") + (sub == "TITLE" ? "Title request cancelled" : "Hold cancelled"), "",
                     "To: " + h->patron + " " + h->patronName, "",
                     "Your request for " + Trimmed(h->barcode + " " + (h->title.empty() ? h->itemTitle : h->title)) +
                         " is cancelled."};
        }
        // The note from the request is the closing line; blanks alone count as no note.
        if (!Trimmed(r.note).empty())
            lines.push_back(Trimmed(r.note));
        const auto printed = StorePrintout(c, "cancel-letter", patron, lines);
        if (!printed)
            return c.Fail("not-served", c.db.LastError());
        r.printout.file = *printed;
        return {};
    });
}

// The full text of a hold request as a page; every stored text escaped.
ServiceAnswer HoldText(Context& c, const std::string& image, const std::string& sub) {
    if (sub != "HOLD")
        return Refuse(image, kStatusNotServed, c.db.ReplyText("not-served") + ": C0470 " + sub, "NOT SERVED");
    return Typed<pel::C0470Record>(image, [&](pel::C0470Record& r) -> Outcome {
        auto h = OneHold(c, r.documentNumber, r.itemSequence, r.requestSequence);
        if (!h)
            return c.Fail("hold-not-found", std::to_string(r.requestSequence));
        // The tags are fixed and the values are escaped one by one, so a title with a < in it
        // shows as text and does not open a tag.
        r.text = "<html><body><h3>" + EscapeHtml(h->title) + "</h3><p>Patron: " + EscapeHtml(h->patron) + " " +
                 EscapeHtml(h->patronName) + "</p><p>Status: " + EscapeHtml(HoldState(*h)) +
                 ", pickup: " + EscapeHtml(h->pickup) + "</p><p>Requested: " + EscapeHtml(ShownDate(h->requestDate)) +
                 "</p><p>" + EscapeHtml(h->note1) + " " + EscapeHtml(h->note2) + "</p></body></html>";
        return {};
    });
}

// A real day of the calendar, yyyymmdd, and a time of day hhmm.
bool IsCalendarDay(long date) {
    // Takes the number apart: 20240229 gives the year 2024, the month 2 and the day 29. The month
    // is tested before it serves as an index into the table of days.
    const long year = date / 10000, month = date / 100 % 100, day = date % 100;
    if (year < 1900 || year > 9999 || month < 1 || month > 12 || day < 1)
        return false;
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    // February gets one day more in a leap year, so 20240229 passes and 20230229 does not. The
    // year 1900 is not a leap year, while 2000 is.
    return day <= kDays[month - 1] + (month == 2 && leap ? 1 : 0);
}
// 1330 passes as 13 and 30. 1275 fails on its minutes and 2400 on its hours.
bool IsTimeOfDay(long hhmm) { return hhmm >= 0 && hhmm / 100 < 24 && hhmm % 100 < 60; }

// The recall dates of a loan: the present due date, and a new one a week from today at
// the latest.
ServiceAnswer RecallDates(Context& c, const std::string& image, const std::string& sub) {
    return Typed<pel::C0469Record>(image, [&](pel::C0469Record& r) -> Outcome {
        // Both actions need the loan: GET shows its dates, and PUT changes them.
        auto loan = LoanOf(c, r.documentNumber, r.itemSequence);
        if (!loan)
            return c.Fail("not-on-loan");
        r.printout.file.clear();
        if (sub == "PUT") {
            // An empty date gets its own message. The calendar, the past and the hour are checked
            // together after it, before anything is written.
            if (r.newDueDate <= 0)
                return c.Fail("not-served", "no new due date");
            // A due date is a day of the calendar from today on: 99999999 is none.
            if (!IsCalendarDay(r.newDueDate) || r.newDueDate < c.today || !IsTimeOfDay(r.newDueHour))
                return c.Fail("not-served", "no such due date " + std::to_string(r.newDueDate) + " " +
                                                std::to_string(r.newDueHour));
            return RecallLoan(c, r.documentNumber, r.itemSequence, r.newDueDate, r.newDueHour, r.printout.file);
        }
        r.originalDueDate = static_cast<long>((*loan)[0].AsInteger());
        r.originalDueHour = static_cast<long>((*loan)[1].AsInteger());
        // Recall kind 02 proposes today, and the other kinds propose the present due date. The
        // staff may change the proposal before sending it back with PUT.
        r.newDueDate = r.recallKind == "02" ? c.today : r.originalDueDate;
        r.newDueHour = r.originalDueHour;
        return {};
    });
}

}  // namespace

// Hold letters and slips (C0429 "LETTER", "PRINT"): the letter tells the patron that
// the item is held (and, on the hold shelf, where and until when to pick it up); the
// slip goes with the item to its pickup desk.
ServiceAnswer HoldLetter(Context& c, const std::string& image, const std::string& sub) {
    // LETTER writes to the patron, and the other variant makes the slip for the item. They share
    // the lookup, the pickup line and the storing. The line fields are emptied, since the result
    // is the print file.
    return Typed<pel::C0429Record>(image, [&](pel::C0429Record& r) -> Outcome {
        r.printout.file.clear();
        r.lines.clear();
        r.lineCount = 0;
        r.moreFlag = "N";
        auto h = OneHold(c, r.documentNumber, r.itemSequence, r.requestSequence);
        if (!h)
            return c.Fail("hold-not-found", std::to_string(r.requestSequence));
        const bool letter = sub == "LETTER";
        std::vector<std::string> lines;
        if (letter) {
            lines = {"DEMO - Hold letter", "", "To: " + h->patron + " " + h->patronName, ""};
            if (h->status == "S")
                lines.push_back("The item you asked for is waiting for you on the hold shelf.");
            else
                lines.push_back("The item you asked for is held for you and will be sent when it is back.");
            lines.push_back("");
            lines.push_back("Item: " + h->barcode + " " + h->itemTitle);
        } else {
            lines = {"DEMO - Hold slip " + std::to_string(h->id), "",
                     "Item: " + h->barcode + " " + h->itemTitle, "For: " + h->patron + " " + h->patronName,
                     "State: " + HoldState(*h)};
        }
        lines.push_back("Pick up at: " + h->pickup);
        // The last day for picking up matters once the item is on the shelf, so it is left out for
        // a waiting hold even when a date is stored.
        if (h->endHoldDate > 0 && h->status == "S")
            lines.push_back("Held until: " + ShownDate(h->endHoldDate));
        const auto printed = StorePrintout(c, letter ? "hold-letter" : "hold-print", h->barcode, lines);
        if (!printed)
            return c.Fail("not-served", c.db.LastError());
        r.printout.file = *printed;
        return {};
    });
}

// The slip of a hold request (C0430): the item, the patron it is held for, where it is
// picked up and until when.
ServiceAnswer HoldWaitingSlip(Context& c, const std::string& image, const std::string&) {
    return Typed<pel::C0430Record>(image, [&](pel::C0430Record& r) -> Outcome {
        r.printout.file.clear();
        auto h = OneHold(c, r.documentNumber, r.itemSequence, r.requestSequence);
        if (!h)
            return c.Fail("hold-not-found", std::to_string(r.requestSequence));
        std::vector<std::string> lines = {"DEMO - Hold request " + std::to_string(h->id),
                                          "",
                                          "Item: " + h->barcode + " " + h->itemTitle,
                                          "For: " + h->patron + " " + h->patronName,
                                          "State: " + HoldState(*h),
                                          "Pick up at: " + h->pickup};
        // Printed whenever a date is stored, also for a waiting hold, in contrast to the hold
        // letter.
        if (h->endHoldDate > 0)
            lines.push_back("Held until: " + ShownDate(h->endHoldDate));
        if (!h->note1.empty())
            lines.push_back(h->note1);
        const auto printed = StorePrintout(c, "hold-slip", h->barcode, lines);
        if (!printed)
            return c.Fail("not-served", c.db.LastError());
        r.printout.file = *printed;
        return {};
    });
}

// HoldRequest and CreateHold let REPLACE and PUT fall through to the end of their code, so a new
// action in those two lists needs a test of its own first.
std::vector<ServiceRow> HoldDeskServices() {
    return {
        {"C0405", {pel::C0405Record::kWireLength, {"LIST"}, &PatronHolds}},
        {"C0415", {pel::C0415Record::kWireLength, {"ITEM_HOLD", "ITEM_BOOK", "USER_BOOK"}, &ItemHolds}},
        {"C0406", {pel::C0406Record::kWireLength, {""}, &HoldDetails}},
        {"C0421", {pel::C0421Record::kWireLength, {"GET", "REPLACE", "DELETE"}, &HoldRequest}},
        {"C0419", {pel::C0419Record::kWireLength, {"GET", "PUT", "GET_RECALL", "PUT_RECALL", "PUT-CRS"}, &CreateHold}},
        {"C0427", {pel::C0427Record::kWireLength, {""}, &DeleteHoldsInBulk}},
        {"C0454", {pel::C0454Record::kWireLength, {""}, &ItemHoldsForDeletion}},
        {"C0448", {pel::C0448Record::kWireLength, {"HOLD", "TITLE", "BOOKING"}, &HoldDeletionLetter}},
        {"C0470", {pel::C0470Record::kWireLength, {"HOLD"}, &HoldText}},
        {"C0469", {pel::C0469Record::kWireLength, {"GET", "PUT"}, &RecallDates}},
        {"C0430", {pel::C0430Record::kWireLength, {""}, &HoldWaitingSlip}},
    };
}

}  // namespace vorla::demo::service

// --- the patron's cash account -----------------------------------------------------------------

namespace vorla::demo::service {

namespace {

// One cash transaction as the table holds it; amounts in hundredths, negative while owed.
struct CashRow {
    long long id = 0;
    std::string patron, sublibrary, status, waivable, description, keyText, target, note, paymentId, reason;
    long created = 0, doc = 0, seq = 0, type = 0, closed = 0, paymentMode = 0;
    long long amount = 0, settled = 0;
    // The settled part carries the opposite sign of the amount. A fee of -1000 with 400 settled
    // leaves -600 owed; a payment of 1000 with -800 settled leaves 200 to the patron's credit. A
    // line with nothing left gives 0.
    long long Remainder() const { return amount + settled; }
    // O and T are the states with something still to settle. C and W are closed by payment and by
    // waiver.
    bool Open() const { return status == "O" || status == "T"; }
};

// CashRowFrom reads by position: the id, ten texts, six numbers, then amount and settled. A column
// added here shifts the indexes there.
constexpr const char* kCashColumns =
    "SELECT id, patron, sublibrary, status, waivable, description, key_text, target, note, payment_id, reason, "
    "created, doc, seq, type, closed, payment_mode, amount, settled FROM cash_transaction ";
constexpr std::size_t kCashPageWidth = 50000;

CashRow CashRowFrom(const SqlRow& r) {
    CashRow row;
    row.id = r[0].AsInteger();
    std::string* texts[] = {&row.patron, &row.sublibrary, &row.status, &row.waivable, &row.description,
                            &row.keyText, &row.target, &row.note, &row.paymentId, &row.reason};
    // The pointers follow the column order, with the texts from index 1 and the numbers below from
    // index 11.
    for (std::size_t i = 0; i < std::size(texts); ++i) *texts[i] = r[i + 1].AsText();
    long* numbers[] = {&row.created, &row.doc, &row.seq, &row.type, &row.closed, &row.paymentMode};
    for (std::size_t i = 0; i < std::size(numbers); ++i) *numbers[i] = static_cast<long>(r[i + 11].AsInteger());
    row.amount = r[17].AsInteger();
    row.settled = r[18].AsInteger();
    return row;
}

// The key is the number of the transaction in a fixed width, and CashByKey accepts no other
// length.
std::string CashKey(long long id) { return Digits(id, pel::kCashKeyLength); }

// The transaction a key names, when it is the patron's.
std::optional<CashRow> CashByKey(Context& c, const std::string& patron, const std::string& key) {
    // Length and digits are checked first, so stoll gets no blanks, signs or letters to read. A
    // key of the wrong form is answered like an unknown one.
    if (key.size() != static_cast<std::size_t>(pel::kCashKeyLength) ||
        key.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    // The patron is part of the condition, so the key of another patron's transaction finds
    // nothing.
    auto row = c.db.QueryOne(std::string(kCashColumns) + "WHERE id = ? AND patron = ?",
                             {std::stoll(key), patron});
    if (!row)
        return std::nullopt;
    return CashRowFrom(*row);
}

// The patron's transactions whose status is one of the filter's letters (every one for
// an empty filter), newest first unless asked oldest first.
std::vector<CashRow> PatronCash(Context& c, const std::string& patron, const std::string& filter, bool newestFirst) {
    std::vector<SqlRow> rows;
    // instr looks for the status letter in the filter: the filter OT takes open and transferred
    // lines. The id settles the order among lines of the same day, so the list and the positions
    // in it stay the same from call to call.
    c.db.Query(std::string(kCashColumns) + "WHERE patron = ? AND (? = '' OR instr(?, status) > 0) ORDER BY created " +
                   (newestFirst ? "DESC, id DESC" : "ASC, id ASC"),
               {patron, filter, filter}, &rows);
    std::vector<CashRow> out;
    out.reserve(rows.size());
    for (const SqlRow& row : rows) out.push_back(CashRowFrom(row));
    return out;
}

std::string CashFilter(const std::string& field) {
    // Blanks are taken out because the field is padded; a filter of blanks becomes empty and then
    // matches every status.
    std::string filter = Upper(field);
    std::erase(filter, ' ');
    return filter;
}

bool PatronKnown(Context& c, const std::string& patron) {
    return c.db.QueryOne("SELECT id FROM patron WHERE id = ?", {patron}).has_value();
}

}  // namespace

// The balance is what the open transactions leave; transferred ones count apart.
CashTotals TotalsOf(Context& c, const std::string& patron) {
    CashTotals t;
    // CASE without ELSE gives NULL for lines that do not belong to a sum, SUM passes over them,
    // and COALESCE turns an empty sum into 0. The balance is negative while the patron owes.
    auto row = c.db.QueryOne(
        "SELECT COALESCE(SUM(CASE WHEN status = 'O' THEN amount + settled END), 0), "
        "COALESCE(SUM(CASE WHEN status = 'T' THEN amount + settled END), 0), "
        "COALESCE(SUM(CASE WHEN status = 'O' AND type = 2 AND amount + settled < 0 THEN amount + settled END), 0) "
        "FROM cash_transaction WHERE patron = ?",
        {patron});
    if (row) {
        t.balance = vorla::Money::FromHundredths((*row)[0].AsInteger());
        t.transferred = vorla::Money::FromHundredths((*row)[1].AsInteger());
        // The sum of the open fines is negative, so the sign is turned and fines are reported as a
        // positive amount.
        t.fines = vorla::Money::FromHundredths(-(*row)[2].AsInteger());
    }
    return t;
}

namespace {

// Whether the patron's balance is one the patron's records carry.
bool BalanceFits(Context& c, const std::string& patron) {
    // Works from the account as it stands, so the callers use it after their change and before the
    // commit, while the change can still be rolled back. The limit holds in both directions.
    const long long balance = TotalsOf(c, patron).balance.Hundredths();
    return balance <= kMostCashBalance && balance >= -kMostCashBalance;
}

// The desk's patron row keeps the balance owed (positive while owed) beside the account;
// the block for unpaid fines follows the debt.
bool KeepBalance(Context& c, const std::string& patron) {
    // Has to run in the transaction of each change to the account, because the row kept here is a
    // copy of what the transactions add up to.
    const vorla::Money balance = TotalsOf(c, patron).balance;
    // The sign is turned and the hundredths become units: a balance of -1250 is stored as 12.5
    // owed.
    const double owed = static_cast<double>(-balance.Hundredths()) / 100.0;
    // The balance is stored first, so that the patron's standing is worked out with the new debt.
    return c.db.Query("UPDATE patron SET balance = ? WHERE id = ?", {owed, patron}) &&
           KeepPatronStanding(c.db, patron, c.today);
}

std::string CodeText(Context& c, const char* table, const std::string& code) {
    auto row = c.db.QueryOne("SELECT text FROM code_table WHERE name = ? AND code = ?", {table, code});
    // A code without a text is shown as the code itself.
    return row ? (*row)[0].AsText() : code;
}

// Type 0 marks the payments that RecordPayment writes. It is named directly, without the code
// table.
std::string CashTypeText(Context& c, long type) { return type == 0 ? "Payment" : CodeText(c, "Z31-TYPE", std::to_string(type)); }

// These are the words for the screen lists, with Closed for C and for unknown letters. The
// printouts use CashStatusWord, which says paid for C and gives an unknown letter back unchanged.
const char* CashStatusText(const std::string& status) {
    if (status == "O")
        return "Open";
    if (status == "T")
        return "Transferred";
    if (status == "W")
        return "Waived";
    return "Closed";
}

std::string CashListLine(Context& c, const CashRow& t) {
    // An open line is keyed by what is left of it and a closed one by its full amount. With -1000
    // and 400 settled, an open line gives D and 600 in 14 digits; the amount column still shows
    // the -1000.
    const long long shown = t.Open() ? t.Remainder() : t.amount;
    const char sign = shown < 0 ? 'D' : 'C';
    return ListLine({{14, ShownDate(t.created)},
                     {16, CashTypeText(c, t.type)},
                     {24, t.description},
                     {14, t.sublibrary},
                     {12, CashStatusText(t.status)},
                     {12, vorla::Money::FromHundredths(t.amount).Format()},
                     {12, t.Open() ? vorla::Money::FromHundredths(t.Remainder()).Format() : std::string()}},
                    Column(t.patron, 12) + CashKey(t.id) + Digits(t.doc, 9) + Column(t.status, 1) +
                        (t.waivable == "N" ? "N" : "Y") + std::string(1, sign) + Digits(shown < 0 ? -shown : shown, 14));
}

std::string CashHeading() {
    return ListLine({{14, "Date"}, {16, "Type"}, {24, "Description"}, {14, "Sub-library"}, {12, "Status"},
                     {12, "Amount"}, {12, "Open"}});
}

// Uses the same condition as PatronCash, so the result equals the length of that list without
// reading its rows.
long CashLineCount(Context& c, const std::string& patron, const std::string& filter) {
    auto row = c.db.QueryOne("SELECT COUNT(*) FROM cash_transaction WHERE patron = ? AND (? = '' OR instr(?, status) > 0)",
                             {patron, filter, filter});
    return row ? static_cast<long>((*row)[0].AsInteger()) : 0;
}

// The transaction list, a page from the position asked (0: the totals and heading alone).
ServiceAnswer CashList(Context& c, const std::string& image, const std::string&) {
    return Typed<pel::C0705Record>(image, [&](pel::C0705Record& r) -> Outcome {
        const std::string patron = Upper(r.patronId);
        if (!PatronKnown(c, patron))
            return c.Fail("patron-not-found", r.patronId);
        // CASH-2 asks for the oldest first, and other sort codes give the newest first.
        const auto rows = PatronCash(c, patron, CashFilter(r.statusFilter), Upper(r.sortCode) != "CASH-2");
        r.page.clear();
        AppendEntry(r.page, kCashPageWidth, CashHeading());
        long n = 0;
        const long wanted = std::min<long>(std::max<long>(r.count, 0), 50);
        // Positions count from 1: position 21 with a count of 20 shows the indexes 20 to 39.
        // Position 0 skips the loop, and the reply has the heading and the totals without lines.
        for (long i = r.firstPosition - 1; r.firstPosition > 0 && i < static_cast<long>(rows.size()) && n < wanted;
             ++i) {
            if (!AppendEntry(r.page, kCashPageWidth, CashListLine(c, rows[static_cast<std::size_t>(i)])))
                break;
            ++n;
        }
        // Takes back the number of lines sent, without the heading, while the total counts the
        // whole filtered list.
        r.count = n;
        r.total = static_cast<long>(rows.size());
        r.selectLine = 0;
        const CashTotals totals = TotalsOf(c, patron);
        // The record has an amount and a sign in separate fields, so a signed total is split
        // before it goes in. The totals cover the whole account and do not follow the filter.
        const pel::SignedMoney balance = pel::SplitAmount(totals.balance);
        r.balance = balance.absolute;
        r.balanceSign = balance.sign;
        const pel::SignedMoney transferred = pel::SplitAmount(totals.transferred);
        r.transferred = transferred.absolute;
        r.transferredSign = transferred.sign;
        r.fines = totals.fines;
        return {};
    });
}

// The subtotals: what stays open of each type.
ServiceAnswer CashSubtotals(Context& c, const std::string& image, const std::string&) {
    return Typed<pel::C0711Record>(image, [&](pel::C0711Record& r) -> Outcome {
        const std::string patron = Upper(r.patronId);
        if (!PatronKnown(c, patron))
            return c.Fail("patron-not-found", r.patronId);
        std::vector<SqlRow> rows;
        // Open lines alone are added up, so the subtotals together give the balance. A type whose
        // payments and debts cancel out still has its line, with 0.
        c.db.Query("SELECT type, COUNT(*), SUM(amount + settled) FROM cash_transaction WHERE patron = ? AND status = 'O' "
                   "GROUP BY type ORDER BY type",
                   {patron}, &rows);
        r.lines.clear();
        AppendEntry(r.lines, kCashPageWidth, ListLine({{30, "Type"}, {10, "Lines"}, {14, "Open"}}));
        long count = 1;
        for (const SqlRow& row : rows) {
            if (!AppendEntry(r.lines, kCashPageWidth,
                             ListLine({{30, CashTypeText(c, static_cast<long>(row[0].AsInteger()))},
                                       {10, std::to_string(row[1].AsInteger())},
                                       {14, vorla::Money::FromHundredths(row[2].AsInteger()).Format()}})))
                break;
            ++count;
        }
        // The heading is counted as well.
        r.itemCount = count;
        const CashTotals totals = TotalsOf(c, patron);
        const pel::SignedMoney total = pel::SplitAmount(totals.balance);
        r.total = total.absolute;
        r.totalSign = total.sign;
        const pel::SignedMoney transferred = pel::SplitAmount(totals.transferred);
        r.transferred = transferred.absolute;
        r.transferredSign = transferred.sign;
        return {};
    });
}

std::string Html(const std::string& text) {
    std::string out;
    // The text is walked once and each character is replaced on its own, so the & of a replacement
    // is not escaped again.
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

// One transaction's detail as HTML; every stored text is escaped.
ServiceAnswer CashDetail(Context& c, const std::string& image, const std::string&) {
    return Typed<pel::C0710Record>(image, [&](pel::C0710Record& r) -> Outcome {
        const std::string patron = Upper(r.patronId);
        auto t = CashByKey(c, patron, r.key);
        if (!t)
            return c.Fail("cash-not-found", r.key);
        // The value is escaped here, for each line that goes through this helper. The label is
        // not, so labels have to remain fixed texts from the code.
        auto row = [](const std::string& label, const std::string& value) {
            return "<tr><th>" + label + "</th><td>" + Html(value) + "</td></tr>";
        };
        std::string html = "<h3>" + Html(t->description.empty() ? CashTypeText(c, t->type) : t->description) +
                           "</h3><table>" + row("Type", CashTypeText(c, t->type)) + row("Date", ShownDate(t->created)) +
                           row("Sub-library", t->sublibrary) + row("Status", CashStatusText(t->status)) +
                           row("Amount", vorla::Money::FromHundredths(t->amount).Format());
        if (t->Open())
            html += row("Open", vorla::Money::FromHundredths(t->Remainder()).Format());
        // The same date means waived or closed, depending on the status. Open lines have the date
        // 0 and get no such line.
        if (t->closed > 0)
            html += row(t->status == "W" ? "Waived" : "Closed", ShownDate(t->closed));
        // Transactions without a document have 0 here and no item to show. A document whose item
        // is gone is left out silently.
        if (t->doc > 0) {
            auto item = c.db.QueryOne("SELECT barcode, title FROM item WHERE doc = ? AND seq = ?", {t->doc, t->seq});
            if (item)
                html += row("Item", (*item)[0].AsText() + " " + (*item)[1].AsText());
        }
        // Payment mode and receipt belong to payments, which are the lines of type 0. The mode is
        // looked up in two digits, so mode 1 is found as 01.
        if (t->type == 0)
            html += row("Payment mode", CodeText(c, "PAYMENT-MODE", Digits(t->paymentMode, 2))) +
                    row("Receipt", t->paymentId);
        // The optional texts are shown when they hold something; pointers avoid copying them into
        // the list.
        for (const auto& [label, value] : {std::pair<const char*, const std::string*>{"Key", &t->keyText},
                                           {"Target", &t->target},
                                           {"Waiver", &t->reason},
                                           {"Note", &t->note}})
            if (!value->empty())
                html += row(label, *value);
        r.detail = html + "</table>";
        return {};
    });
}

// Moves `toward` (hundredths; positive pays debts, negative pays credits out) onto the
// lines that go the other way, oldest first; a line brought to 0 takes `closedAs`.
// Answers what could not be placed.
long long Settle(Context& c, std::vector<CashRow>& rows, long long toward, const char* closedAs, bool& ok) {
    // Relies on the caller's order: the lines are taken as they come, so they have to be sorted
    // oldest first. Moving 700 onto debts of 500 and 300 closes the first and leaves 100 owed on
    // the second. The result, 0 here, is what found no line.
    for (CashRow& t : rows) {
        if (toward == 0)
            break;
        const long long rest = t.Remainder();
        // Passes over lines that are closed, empty or of the same direction as the amount: a
        // payment goes to debts, not to credits.
        if (!t.Open() || rest == 0 || (rest < 0) == (toward < 0))
            continue;
        // Takes no more than the line has left. Against -300 an amount of 200 gives 200 and one of
        // 500 gives 300; for money paid out both signs are turned.
        const long long take = toward > 0 ? std::min(toward, -rest) : std::max(toward, -rest);
        t.settled += take;
        toward -= take;
        // A line that is partly settled keeps its status and stays open; the closing date is set
        // when nothing is left.
        if (t.Remainder() == 0) {
            t.status = closedAs;
            t.closed = c.today;
        }
        // After a failure no further statement runs, but the loop goes on counting, so the caller
        // has to look at ok before it uses the result.
        ok = ok && c.db.Query("UPDATE cash_transaction SET settled = ?, status = ?, closed = ? WHERE id = ?",
                              {t.settled, t.status, t.closed, t.id});
    }
    return toward;
}

// The payment itself as a line: `paid` hundredths from the patron (negative: to the
// patron), open for what `unplaced` leaves.
bool RecordPayment(Context& c, const std::string& patron, long long paid, long long unplaced, long mode,
                   const std::string& paymentId) {
    // A payment of 0 leaves no line and counts as success.
    if (paid == 0)
        return true;
    const std::string description =
        paid > 0 ? "Paid by the patron" : "Paid to the patron";
    // The settled part is what the payment gave to other lines, negated. With 1000 paid and 200
    // unplaced it is -800, so the line stays open with 200 to the patron's credit. With nothing
    // unplaced the line is closed today. This keeps the balance right, since open lines alone
    // count in it.
    return c.db.Query(
        "INSERT INTO cash_transaction(patron, created, sublibrary, doc, seq, type, status, amount, settled, waivable, "
        "description, key_text, target, payment_mode, payment_id, note, closed) "
        "VALUES (?, ?, 'MAIN', 0, 0, 0, ?, ?, ?, 'N', ?, '', '', ?, ?, '', ?)",
        {patron, c.today, unplaced == 0 ? "C" : "O", paid, unplaced - paid, description, mode, paymentId,
         unplaced == 0 ? c.today : 0L});
}

// The receipt of a payment or the letter of a waiver: the patron, each open line the
// change settled or lessened (what it owed, what went to it, what it still owes), the
// payment with its mode and identifier, and the balance after it. `before` are the open
// lines as they stood before the change; inside the change's own transaction.
std::optional<std::string> CashReceipt(Context& c, const std::string& patron, const std::string& sub,
                                       const std::vector<CashRow>& before, long long paid, long mode,
                                       const std::string& paymentId, const std::string& waiverText) {
    // The ending -P marks the payments; the other variants that get a receipt are waivers.
    const bool payment = sub.size() > 2 && sub.substr(sub.size() - 2) == "-P";
    auto money = [](long long hundredths) { return vorla::Money::FromHundredths(hundredths).Format(); };
    auto name = c.db.QueryOne("SELECT name FROM patron WHERE id = ?", {patron});
    std::vector<std::string> lines{std::string("DEMO - ") + (payment ? "Payment receipt" : "Waiver"),
                                   "Patron: " + patron + (name ? " " + (*name)[0].AsText() : std::string()),
                                   "Date: " + ShownDate(c.today), ""};
    long long settled = 0;
    for (const CashRow& was : before) {
        // The line is read again from the table, and the difference from its state before gives
        // what went to it. From -500 to -200 prints 500 owed, 300 paid and 200 still owed.
        auto now = c.db.QueryOne("SELECT amount + settled FROM cash_transaction WHERE id = ?", {was.id});
        const long long left = now ? (*now)[0].AsInteger() : was.Remainder();
        // Lines that the change did not touch are left out, although all open ones were handed in.
        if (left == was.Remainder())
            continue;
        settled += left - was.Remainder();
        lines.push_back(CashKey(was.id) + "  " + was.description + "  owed " + money(-was.Remainder()) +
                        "  " + (payment ? "paid " : "waived ") + money(left - was.Remainder()) +
                        "  still owed " + money(-left));
    }
    // Needed when a payment or waiver found nothing to do, for example a total waiver without a
    // waivable line.
    if (settled == 0 && paid == 0)
        lines.push_back("No line was changed.");
    lines.push_back("");
    if (payment) {
        lines.push_back((paid >= 0 ? "Paid by the patron: " : "Paid to the patron: ") +
                        money(paid < 0 ? -paid : paid));
        lines.push_back("Payment mode: " + CodeText(c, "PAYMENT-MODE", Digits(mode, 2)));
        if (!TrimmedRight(paymentId).empty())
            lines.push_back("Payment details: " + TrimmedRight(paymentId));
    } else {
        lines.push_back("Waived: " + money(settled));
        if (!TrimmedRight(waiverText).empty())
            lines.push_back("Reason: " + TrimmedRight(waiverText));
    }
    // Calculated after the change and inside its transaction, so it is the balance that the commit
    // will make valid.
    const long long balance = TotalsOf(c, patron).balance.Hundredths();
    lines.push_back(balance < 0   ? "Still owed: " + money(-balance)
                    : balance > 0 ? "Owed to the patron: " + money(balance)
                                  : "Nothing is owed.");
    return StorePrintout(c, payment ? "cash-receipt" : "cash-waiver", patron, lines);
}

// Payments, waivers and notes, each in one SQLite transaction; the reply says what the
// list now holds. The amounts sent must still match the account: a stale one is refused.
ServiceAnswer CashPayment(Context& c, const std::string& image, const std::string& sub) {
    return Typed<pel::C0708Record>(image, [&](pel::C0708Record& r) -> Outcome {
        const std::string patron = Upper(r.patronId);
        if (!PatronKnown(c, patron))
            return c.Fail("patron-not-found", r.patronId);
        std::vector<CashRow> chosen;
        // The keys come in a field of fixed size, so blank places are passed over. A key that is
        // not the patron's stops the whole request before anything changes.
        for (const std::string& key : r.keys) {
            if (key.find_first_not_of(' ') == std::string::npos)
                continue;
            auto t = CashByKey(c, patron, key);
            if (!t)
                return c.Fail("cash-not-found", key);
            chosen.push_back(*t);
        }
        if (sub == "GET-NOTE") {
            // The note of the first transaction named.
            if (chosen.empty())
                return c.Fail("cash-not-found");
            // The chosen lines are still in the order of the request here, which is why this
            // stands before the sorting.
            r.note = chosen.front().note;
            r.printout.file.clear();
            return {};
        }
        // Settle takes the lines as they come, so they are put in order of date and then number,
        // oldest first, whatever order the client chose them in.
        std::sort(chosen.begin(), chosen.end(), [](const CashRow& a, const CashRow& b) {
            return a.created != b.created ? a.created < b.created : a.id < b.id;
        });
        const long long amount = pel::SignedAmount(r.amount, r.amountSign).Hundredths();
        // These actions work on the chosen lines and need at least one. The other payments and the
        // total waiver go over the patron's open lines.
        const bool byKeys = sub.rfind("MUL", 0) == 0 || sub == "PARTIAL-W" || sub == "NOTE";
        if (byKeys && chosen.empty())
            return c.Fail("cash-not-found");
        const bool payment = sub.size() > 2 && sub.substr(sub.size() - 2) == "-P";
        const bool waiver = !payment && sub != "NOTE";
        // A line that is paid or waived cannot be paid again, and one marked N can be paid but not
        // waived. Notes are free of both rules, so a closed line can still get one.
        for (const CashRow& t : chosen)
            if (sub != "NOTE" && (!t.Open() || (waiver && t.waivable == "N")))
                return c.Fail("cash-not-payable", CashKey(t.id));
        if (!c.db.Begin())
            return c.Fail("not-served", c.db.LastError());
        bool ok = true;
        // Holds a refusal found after the transaction has begun. The branches set it and go on, so
        // that a single place further down does the rollback.
        Outcome refused;
        // Read from the table at each call, in the order that Settle needs.
        auto everyOpen = [&] {
            std::vector<CashRow> open;
            for (CashRow& t : PatronCash(c, patron, "O", false)) open.push_back(t);
            return open;
        };
        // Closes lines as a whole: settled becomes the negated amount, so nothing is left of them.
        // The waiver text is stored as reason for W, and a paid line keeps the reason it had.
        auto closeAll = [&](std::vector<CashRow>& rows, const char* as) {
            for (CashRow& t : rows)
                ok = ok && c.db.Query("UPDATE cash_transaction SET settled = ?, status = ?, closed = ?, reason = ? "
                                      "WHERE id = ?",
                                      {-t.amount, as, c.today, std::string(as) == "W" ? r.waiverText : t.reason, t.id});
        };
        // What the chosen lines leave together. It is negative while they are owed, and the
        // branches below compare it with the amount sent.
        long long sum = 0;
        for (const CashRow& t : chosen) sum += t.Remainder();
        // The open lines as they are before the change; the receipt finds out from them what was
        // settled. This has to be read before a branch writes.
        const std::vector<CashRow> before = everyOpen();
        long long paidNow = 0;
        if (sub == "SUM-P") {
            // The account's page sends the amount as typed (positive: the patron pays), the
            // desk panels the amount to pay negated; either way the sum goes toward settling
            // the balance, and only on a settled account does its sign choose.
            const long long owed = TotalsOf(c, patron).balance.Hundredths();
            const long long size = amount < 0 ? -amount : amount;
            // With -800 on the account, 1000 and -1000 both mean that the patron pays 1000. With a
            // credit of 300, an amount of 200 in either sign means that 200 is paid out, written
            // as -200.
            const long long paid = owed < 0 ? size : owed > 0 ? -size : amount;
            std::vector<CashRow> open = everyOpen();
            // Paying 1000 on a debt of 800 leaves 200 unplaced, and the payment's own line stays
            // open with them as a credit.
            const long long unplaced = Settle(c, open, paid, "C", ok);
            ok = ok && RecordPayment(c, patron, paid, unplaced, r.paymentMode, r.paymentId);
            paidNow = paid;
        } else if (sub == "TOTAL-P") {
            std::vector<CashRow> open = everyOpen();
            // The client sends the balance it has shown. If the account has changed since, the
            // amounts differ, and closing every line for the old sum would be wrong, so the
            // request is refused.
            if (TotalsOf(c, patron).balance.Hundredths() != amount) {
                refused = c.Fail("cash-amount-changed");
            } else {
                closeAll(open, "C");
                // The balance is negative while owed, so the payment is its opposite: for -1200
                // the patron pays 1200. The open lines are closed by then, so nothing is unplaced.
                ok = ok && RecordPayment(c, patron, -amount, 0, r.paymentMode, r.paymentId);
                paidNow = -amount;
            }
        } else if (sub == "MULTI-P") {
            // The same test as for the total, here on the sum of the chosen lines.
            if (sum != amount) {
                refused = c.Fail("cash-amount-changed");
            } else {
                closeAll(chosen, "C");
                ok = ok && RecordPayment(c, patron, -amount, 0, r.paymentMode, r.paymentId);
                paidNow = -amount;
            }
        } else if (sub == "MUL-SUM-P") {
            // Pays an amount on the chosen lines alone, oldest first. What they cannot take is not
            // moved to other lines but stays open on the payment.
            const long long unplaced = Settle(c, chosen, -amount, "C", ok);
            ok = ok && RecordPayment(c, patron, -amount, unplaced, r.paymentMode, r.paymentId);
            paidNow = -amount;
        } else if (sub == "MULTI-W") {
            closeAll(chosen, "W");
        } else if (sub == "TOTAL-W") {
            // Lines that may not be waived are left open, among them the patron's credits, since
            // these are stored with N.
            std::vector<CashRow> open;
            for (CashRow& t : everyOpen())
                if (t.waivable != "N")
                    open.push_back(t);
            closeAll(open, "W");
        } else if (sub == "PARTIAL-W") {
            // The part waived goes out negated; it may not be more than the lines owe.
            if (amount >= 0 || -amount > -sum) {
                // The amount has to be negative and no larger than the debt: with lines of -500 in
                // all, -300 passes, while -600 and 300 are refused.
                refused = c.Fail("cash-amount-changed");
            } else {
                // Waiving 300 of lines that owe 500 starts with the oldest. A line brought to 0
                // takes the status W, and the rest stays open with its smaller debt. The reason is
                // then written to each chosen line, also to one that the amount did not reach.
                Settle(c, chosen, -amount, "W", ok);
                for (const CashRow& t : chosen)
                    ok = ok && c.db.Query("UPDATE cash_transaction SET reason = ? WHERE id = ?", {r.waiverText, t.id});
            }
        } else if (sub == "NOTE") {
            for (const CashRow& t : chosen)
                ok = ok && c.db.Query("UPDATE cash_transaction SET note = ? WHERE id = ?", {r.note, t.id});
        } else {
            refused = c.Fail("not-served", "C0708 " + sub);
        }
        // Follows the change and comes before the limit check and the receipt, so the patron row,
        // the blocks and the printed balance speak of the same account.
        ok = ok && KeepBalance(c, patron);
        // A balance the patron's records cannot carry is refused with the change that made it.
        if (ok && refused.status == kStatusOk && !BalanceFits(c, patron))
            refused = c.Fail("not-served", "an amount beyond what a patron's balance holds");
        // Every payment and waiver has its receipt, made in the change's own transaction.
        std::optional<std::string> receipt = std::string();
        // A note changes no money and gets no receipt. The optional starts with an empty text, so
        // a missing value means just one thing below: the receipt could not be stored.
        if (ok && refused.status == kStatusOk && sub != "NOTE")
            receipt = CashReceipt(c, patron, sub, before, paidNow, r.paymentMode, r.paymentId, r.waiverText);
        // The one place where the change is kept or undone. A refusal, a failed statement or a
        // missing receipt skips the commit, and the refusal is answered ahead of the general
        // error.
        if (refused.status != kStatusOk || !ok || !receipt || !c.db.Commit()) {
            const std::string why = c.db.LastError();
            c.db.Rollback();
            return refused.status != kStatusOk ? refused : c.Fail("not-served", why);
        }
        r.printout.file = *receipt;
        // Counted by the client's filter after the change, because a line that was just closed may
        // no longer belong to the list on the screen.
        r.lineCount = CashLineCount(c, patron, CashFilter(r.statusFilter));
        r.selectLine = 0;
        const pel::SignedMoney balance = pel::SplitAmount(TotalsOf(c, patron).balance);
        r.balance = balance.absolute;
        r.balanceSign = balance.sign;
        return {};
    });
}

// A new transaction: INIT gives the defaults of its item, type and sub-library; NEW
// stores it (the sum carries no sign: Debit or Credit gives it).
ServiceAnswer CashRecord(Context& c, const std::string& image, const std::string& sub) {
    return Typed<pel::C0706Record>(image, [&](pel::C0706Record& r) -> Outcome {
        const std::string patron = Upper(r.patronId);
        if (!PatronKnown(c, patron))
            return c.Fail("patron-not-found", r.patronId);
        std::optional<SqlRow> item;
        // A transaction may stand without an item. If either number is given, the item has to
        // exist.
        if (r.documentNumber != 0 || r.itemSequence != 0) {
            item = c.db.QueryOne("SELECT barcode, title, sublibrary FROM item WHERE doc = ? AND seq = ?",
                                 {r.documentNumber, r.itemSequence});
            if (!item)
                return c.Fail("item-not-found");
        }
        const std::string subLibrary = Upper(r.subLibrary);
        if (sub == "INIT") {
            // Without a type in the request, 1 is taken when there is an item and 9 when there is
            // none. The proposed sum and description come from the table of types.
            const long type = r.type > 0 ? r.type : (item ? 1 : 9);
            auto defaults = c.db.QueryOne("SELECT sum, description FROM cash_type WHERE type = ?", {type});
            if (!defaults)
                return c.Fail("not-served", "unknown transaction type " + std::to_string(type));
            long long sum = (*defaults)[0].AsInteger();
            // For type 1 with an item the item's own price replaces the sum of the type, then the
            // general price at document 0 and sequence 0; if neither exists, the sum of the type
            // stays.
            if (type == 1 && item) {
                auto cost = c.db.QueryOne("SELECT cost FROM item_cost WHERE doc = ? AND seq = ?",
                                          {r.documentNumber, r.itemSequence});
                if (!cost)
                    cost = c.db.QueryOne("SELECT cost FROM item_cost WHERE doc = 0 AND seq = 0", {});
                if (cost)
                    sum = (*cost)[0].AsInteger();
            }
            r.type = type;
            r.sum = vorla::Money::FromHundredths(sum);
            // The sum is shown without a sign, and D proposes a debit. NEW turns a debit into a
            // negative amount.
            r.sumSign = "D";
            r.description = (*defaults)[1].AsText() + (item ? ": " + (*item)[1].AsText() : std::string());
            // The sub-library sent goes first, then that of the item, then MAIN.
            r.subLibrary = !subLibrary.empty() ? subLibrary : item ? (*item)[2].AsText() : std::string("MAIN");
            r.lines.clear();
            AppendEntry(r.lines, 10000, ListLine({{20, "Barcode"}, {40, "Title"}, {10, "Sub-lib"}}));
            r.itemCount = 1;
            if (item && AppendEntry(r.lines, 10000,
                                    ListLine({{20, (*item)[0].AsText()}, {40, (*item)[1].AsText()},
                                              {10, (*item)[2].AsText()}})))
                ++r.itemCount;
            return {};
        }
        if (sub != "NEW")
            return c.Fail("not-served", "C0706 " + sub);
        // Zero and negative sums are refused. The direction comes from the sign field alone, so a
        // negative sum would turn a debit into a credit.
        if (!(r.sum > vorla::Money{}))
            return c.Fail("cash-sum-needed");
        if (!c.db.QueryOne("SELECT code FROM code_table WHERE name = 'CASH-SUB-LIBRARY' AND code = ?", {subLibrary}))
            return c.Fail("not-served", "unknown sub-library " + subLibrary);
        const bool debit = Upper(r.sumSign) == "D";
        // Stored negative for a debit: 250 with D becomes -250. The line starts open with nothing
        // settled, and a debit can be waived while a credit cannot.
        const long long amount = debit ? -r.sum.Hundredths() : r.sum.Hundredths();
        if (!c.db.Begin())
            return c.Fail("not-served", c.db.LastError());
        bool ok = c.db.Query(
            "INSERT INTO cash_transaction(patron, created, sublibrary, doc, seq, type, status, amount, settled, "
            "waivable, description, key_text, target, payment_mode, payment_id, note, closed) "
            "VALUES (?, ?, ?, ?, ?, ?, 'O', ?, 0, ?, ?, ?, ?, 0, '', '', 0)",
            {patron, c.today, subLibrary, r.documentNumber, r.itemSequence, r.type, amount, debit ? "Y" : "N",
             r.description, r.keyText, r.target});
        // Read straight after the insert, before KeepBalance runs statements of its own.
        auto added = c.db.QueryOne("SELECT last_insert_rowid()", {});
        ok = ok && added && KeepBalance(c, patron);
        // A fee or credit after which the balance passes what the patron's records carry
        // is not made.
        if (ok && (r.sum.Hundredths() > kMostCashBalance || !BalanceFits(c, patron))) {
            // The limit is checked on the account with the new line in it, and the rollback takes
            // away that line and the patron's new balance.
            c.db.Rollback();
            return c.Fail("not-served", "an amount beyond what a patron's balance holds");
        }
        if (!ok || !c.db.Commit()) {
            const std::string why = c.db.LastError();
            c.db.Rollback();
            return c.Fail("not-served", why);
        }
        const std::string filter = CashFilter(r.statusFilter);
        // Reads the list as the client has it on screen, newest first, to find the row of the new
        // line. The position stays 0 when the filter leaves out open lines.
        const auto rows = PatronCash(c, patron, filter, true);
        r.selectLine = 0;
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (rows[i].id == (*added)[0].AsInteger())
                r.selectLine = static_cast<long>(i) + 1;
        r.lineCount = static_cast<long>(rows.size());
        r.key = CashKey((*added)[0].AsInteger());
        const pel::SignedMoney balance = pel::SplitAmount(TotalsOf(c, patron).balance);
        r.balance = balance.absolute;
        r.balanceSign = balance.sign;
        r.lines.clear();
        r.itemCount = 0;
        return {};
    });
}

// The printouts of the transactions: plain-text print files composed from the account.
std::string CashStatusWord(const std::string& status) {
    if (status == "O")
        return "open";
    if (status == "T")
        return "transferred";
    if (status == "C")
        return "paid";
    if (status == "W")
        return "waived";
    return status;
}

// A printed line of the account: date, description, amount and status in columns.
std::string CashLine(const CashRow& t) {
    auto padded = [](std::string text, std::size_t width) {
        // A text that reaches the width or passes it still gets one blank behind it, so columns
        // shift but do not run together.
        text.resize(std::max(text.size() + 1, width), ' ');
        return text;
    };
    const std::string amount = vorla::Money::FromHundredths(t.amount).Format();
    // The amount is set to the right in 10 places; the test for a shorter text keeps the
    // subtraction from going below 0.
    return padded(std::to_string(t.created), 10) + padded(t.description, 40) +
           std::string(amount.size() < 10 ? 10 - amount.size() : 0, ' ') + amount + "  " +
           CashStatusWord(t.status);
}

// The opening lines of a printout, beside the overload that makes the heading of the screen list.
// The line with the name is left out when the patron has no row.
std::vector<std::string> CashHeading(Context& c, const std::string& patron, const std::string& what) {
    std::vector<std::string> lines{what + " of " + patron};
    if (auto name = c.db.QueryOne("SELECT name FROM patron WHERE id = ?", {patron}))
        lines.push_back("Patron: " + patron + " " + (*name)[0].AsText());
    return lines;
}

ServiceAnswer CashListPrintout(Context& c, const std::string& image, const std::string&) {
    return Typed<pel::C0704Record>(image, [&](pel::C0704Record& r) -> Outcome {
        const std::string patron = Upper(r.patronId);
        r.printout.file.clear();
        if (!PatronKnown(c, patron))
            return c.Fail("patron-not-found", r.patronId);
        const std::string filter = CashFilter(r.statusFilter);
        std::vector<std::string> lines = CashHeading(c, patron, "Cash transactions");
        std::string shown;
        // Writes the filter in words: OT becomes "open, transferred". An empty filter is printed
        // as all.
        for (char status : filter)
            shown += (shown.empty() ? "" : ", ") + CashStatusWord(std::string(1, status));
        lines.push_back("Transactions: " + (shown.empty() ? std::string("all") : shown));
        lines.push_back("");
        // The printout runs from the oldest to the newest, whatever order the screen shows.
        const auto rows = PatronCash(c, patron, filter, false);
        for (const CashRow& t : rows) lines.push_back(CashLine(t));
        if (rows.empty())
            lines.push_back("No transactions.");
        lines.push_back("");
        // The balance is that of the whole account, also when the filter prints a part of it. It
        // keeps its sign, negative while the patron owes.
        lines.push_back("Balance: " + TotalsOf(c, patron).balance.Format());
        const auto printed = StorePrintout(c, "cash-list", patron, lines);
        if (!printed)
            return c.Fail("not-served", c.db.LastError());
        r.printout.file = *printed;
        return {};
    });
}

ServiceAnswer CashLinePrintout(Context& c, const std::string& image, const std::string&) {
    return Typed<pel::C0703Record>(image, [&](pel::C0703Record& r) -> Outcome {
        const std::string patron = Upper(r.patronId);
        r.printout.file.clear();
        // No separate check of the patron is needed, because the key is looked up together with
        // the patron.
        auto t = CashByKey(c, patron, r.key);
        if (!t)
            return c.Fail("cash-not-found", r.key);
        std::vector<std::string> lines = CashHeading(c, patron, "Cash transaction " + CashKey(t->id));
        lines.push_back("Date: " + std::to_string(t->created) + "   Sub-library: " + t->sublibrary);
        lines.push_back("Description: " + t->description);
        // The sign of the rest is turned: -600 left on a fee prints as 600 still owed, and a
        // credit prints as a negative amount.
        lines.push_back("Amount: " + vorla::Money::FromHundredths(t->amount).Format() +
                        "   Still owed: " + vorla::Money::FromHundredths(-t->Remainder()).Format());
        lines.push_back("Status: " + CashStatusWord(t->status) +
                        (t->closed != 0 ? " on " + std::to_string(t->closed) : std::string()));
        if (!t->paymentId.empty())
            lines.push_back("Payment: " + t->paymentId);
        if (!t->reason.empty())
            lines.push_back("Waived: " + t->reason);
        if (!t->note.empty())
            lines.push_back("Note: " + t->note);
        const auto printed = StorePrintout(c, "cash-line", CashKey(t->id), lines);
        if (!printed)
            return c.Fail("not-served", c.db.LastError());
        r.printout.file = *printed;
        return {};
    });
}

}  // namespace

std::vector<ServiceRow> PatronCashServices() {
    return {
        {"C0705", {pel::C0705Record::kWireLength, {""}, &CashList}},
        {"C0711", {pel::C0711Record::kWireLength, {""}, &CashSubtotals}},
        {"C0710", {pel::C0710Record::kWireLength, {""}, &CashDetail}},
        {"C0708",
         {pel::C0708Record::kWireLength,
          {"SUM-P", "TOTAL-P", "MULTI-P", "MUL-SUM-P", "MULTI-W", "TOTAL-W", "PARTIAL-W", "NOTE", "GET-NOTE"},
          &CashPayment}},
        {"C0706", {pel::C0706Record::kWireLength, {"INIT", "NEW"}, &CashRecord}},
        {"C0704", {pel::C0704Record::kWireLength, {""}, &CashListPrintout}},
        {"C0703", {pel::C0703Record::kWireLength, {""}, &CashLinePrintout}},
    };
}

// --- a patron's interlibrary (borrowing) requests -----------------------------------------------

namespace {

constexpr std::size_t kNorrelPageLines = 20;

// A request line: number, status, the received item's key, the due date and the request's
// library, then what the desk shows.
std::string NorrelLine(const SqlRow& row) {
    // The hidden key has 40 places: the number in 9 digits, the status in 3 places, document and
    // sequence in 9 and 6, the due date in 8 and the library in 5.
    const std::string key = Digits(row[0].AsInteger(), 9) + Column(row[1].AsText(), 3) +
                            Digits(row[2].AsInteger(), 9) + Digits(row[3].AsInteger(), 6) +
                            Digits(row[4].AsInteger(), 8) + Column(row[5].AsText(), 5);
    // In the key a missing due date stands as zeros; in the visible column it is left blank.
    const long due = row[4].AsInteger();
    return ListLine({{10, std::to_string(row[0].AsInteger())},
                     {6, row[1].AsText()},
                     {40, row[6].AsText()},
                     {10, due > 0 ? std::to_string(due) : std::string()}},
                    key);
}

// The LEFT JOIN keeps a request for which no item is linked, with 0 for document and sequence.
// NorrelLine reads the columns by position.
constexpr const char* kNorrelSelect =
    "SELECT r.number, r.status, COALESCE(i.doc, 0), COALESCE(i.seq, 0), r.due_date, r.library, r.title "
    "FROM ill_request r LEFT JOIN ill_request_item i ON i.number = r.number ";

std::string NorrelHeading() { return ListLine({{10, "Request"}, {6, "Status"}, {40, "Title"}, {10, "Due"}}); }

// C0457: the patron's requests from the asked position, one request's line, its renewal.
ServiceAnswer C0457(Context& c, const std::string& image, const std::string& sub) {
    return Typed<pel::C0457Record>(image, [&](pel::C0457Record& r) -> Outcome {
        constexpr std::size_t width = 50000;
        r.printout.file.clear();
        if (sub == "LIST") {
            const std::string id = Upper(r.patronId);
            if (!PatronKnown(c, id))
                return c.Fail("patron-not-found", r.patronId);
            std::vector<SqlRow> rows;
            // Only borrowing requests are asked for. Position 21 skips 20 rows, a position below 1
            // starts at the beginning, and one row more than the page tells whether others follow.
            c.db.Query(std::string(kNorrelSelect) +
                           "WHERE r.kind = 'BOR' AND r.patron_id = ? ORDER BY r.number LIMIT ? OFFSET ?",
                       {id, static_cast<long>(kNorrelPageLines + 1), std::max(0L, r.startPosition - 1)}, &rows);
            r.lines.clear();
            AppendEntry(r.lines, width, NorrelHeading());
            long count = 1;
            for (std::size_t i = 0; i < rows.size() && i < kNorrelPageLines; ++i) {
                if (!AppendEntry(r.lines, width, NorrelLine(rows[i])))
                    break;
                ++count;
            }
            r.lineCount = count;
            r.moreFlag = rows.size() > kNorrelPageLines ? "Y" : "N";
            return {};
        }
        std::vector<SqlRow> rows;
        // LINE and RENEW name a single request by its number. No patron is compared here, as the
        // number alone identifies the request.
        c.db.Query(std::string(kNorrelSelect) + "WHERE r.kind = 'BOR' AND r.number = ?", {r.requestNumber}, &rows);
        if (rows.empty())
            return c.Fail("ill-request-not-found", "request " + std::to_string(r.requestNumber));
        if (sub == "RENEW") {
            if (r.newDueDate <= 0)
                return c.Fail("ill-request-not-found", "no new due date");
            // Checked before the slip and the change are prepared, so a number that is no date
            // does not reach the request.
            if (!prediction::ValidDate(r.newDueDate))
                return c.Fail("renew-date-invalid", std::to_string(r.newDueDate));
            // The slip names the patron and what came for the request (its item, when it is ours).
            const SqlRow& q = rows.front();
            // A request without a linked item looks for document 0 and sequence 0. When no row is
            // found, the slip goes by the title and the request number.
            auto item = c.db.QueryOne("SELECT barcode FROM item WHERE doc = ? AND seq = ?",
                                      {q[2].AsInteger(), q[3].AsInteger()});
            const std::string patron = BorrowingRequestPatron(c, r.requestNumber);
            const std::string renewed = (item ? (*item)[0].AsText() + " " : std::string()) + q[6].AsText() +
                                        " (interlibrary request " + std::to_string(r.requestNumber) + ")";
            // The new due date and the slip the desk prints from the answer go together.
            std::optional<std::string> slip;
            // The UPDATE comes first and the slip after it. If the slip cannot be stored, the
            // lambda fails and the new date and status are not kept.
            const std::string why = ChangeInTransaction(c, [&] {
                return c.db.Query(
                           "UPDATE ill_request SET status = 'RNA', due_date = ?, status_date = ? "
                           "WHERE number = ? AND kind = 'BOR'",
                           {r.newDueDate, c.today, r.requestNumber}) &&
                       (slip = StoreRenewalSlip(c, std::to_string(r.requestNumber), patron, renewed,
                                                ShownDate(r.newDueDate)))
                           .has_value();
            });
            if (!why.empty())
                return c.Fail("not-served", why);
            r.printout.file = *slip;
            return {kStatusOk, {}, "RENEWED"};
        }
        // LINE sends the heading and the one request, so a client can refresh a single line of its
        // list.
        r.lines.clear();
        AppendEntry(r.lines, width, NorrelHeading());
        AppendEntry(r.lines, width, NorrelLine(rows.front()));
        r.lineCount = 2;
        r.moreFlag = "N";
        return {};
    });
}

}  // namespace

std::vector<ServiceRow> PatronInterlibraryServices() {
    return {
        {"C0457", {pel::C0457Record::kWireLength, {"LIST", "LINE", "RENEW"}, &C0457}},
    };
}

// Gives the balance as a plain number to callers that do not work with CashTotals. It is negative
// while the patron owes.
long long CashBalanceHundredths(Context& c, const std::string& patron) {
    return TotalsOf(c, patron).balance.Hundredths();
}

}  // namespace vorla::demo::service
