// The photocopy desk and a patron's title requests of the demo server: the photocopy
// requests of an item and of a patron (active and history), one request read, changed
// and deleted, a new request from the item forms or the desk utilities, the update of
// a request by number, its letter, waiting notice and slip, the shipment and supply of
// selected requests; the title requests kept with the holds (kind T). Tables and
// samples are in areas/photocopies.sql. Every value is bound, every change is one
// transaction, printouts print nothing.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "circulation/HoldRecords.h"
#include "core/RequestResult.h"
#include "pelvo/requests/PhotoRecords.h"
#include "pelvo/requests/ReturnRecords.h"
#include "tools/demo/DemoServiceKit.h"

namespace vorla::demo::service {

namespace pel = vorla::pelvo;
namespace req = vorla::requests;

namespace {

// Whether `change` was stored in one transaction.
template <class F>
bool Stored(Context& c, F&& change) {
    // An empty answer from ChangeInTransaction counts as success. Its text is dropped here, so the
    // handlers answer a failure with their own "photo-not-stored" key.
    return ChangeInTransaction(c, std::forward<F>(change)).empty();
}

// Converted once to an unsigned type so that it can be compared with the size of a packed record.
constexpr std::size_t kHeader = static_cast<std::size_t>(req::kHeaderLength);
// Requests on one page of a patron's list. The heading is not counted in it, so a full page
// reports 21 lines.
constexpr std::size_t kPageLines = 20;
// The limit handed to AppendEntry for the long lists. When AppendEntry returns false the list
// loops stop and leave that entry uncounted.
constexpr std::size_t kListWidth = 50000;
constexpr std::size_t kShortListWidth = 10000;

// A field error: status 20 and the position of the field the server refuses.
struct Refusal {
    // 0 means that no field was refused; TypedAt then leaves the answer as Typed made it.
    int position = 0;
};

// Runs a handler through Typed and lets it name a refused field. An Outcome is given no position
// here, so the handler writes it into a Refusal that lives for this one call, and the header is
// patched after Typed has built the answer.
template <class R, class F>
ServiceAnswer TypedAt(const std::string& image, F&& serve) {
    Refusal refusal;
    ServiceAnswer answer = Typed<R>(image, [&](R& r) { return serve(r, refusal); });
    // The size check keeps UnpackLayout from reading past the end of a record shorter than its
    // header; such an answer goes back as it is.
    if (refusal.position != 0 && answer.record.size() >= kHeader) {
        req::ServiceRecordHeader header;
        // The header is unpacked, changed in two fields and packed back over itself, so its other
        // fields keep what Typed put there.
        req::UnpackLayout(header, answer.record.data());
        header.returnStatus = req::kStatusFieldError;
        header.errorNumber = refusal.position;
        req::PackLayout(header, answer.record.data());
        answer.statusText = "FIELD-ERROR";
    }
    return answer;
}

// Refuses a field: the position goes to TypedAt through `refusal`, the message and status go back
// in the Outcome. It only has its full effect in a handler run by TypedAt, because plain Typed
// knows no Refusal.
Outcome FieldError(Context& c, Refusal& refusal, int position, const std::string& key) {
    refusal.position = position;
    Outcome outcome = c.Fail(key);
    outcome.status = req::kStatusFieldError;
    return outcome;
}


// One request as kPhotoSelect reads it. The patron's name and email and the item's title and
// barcode come from joined tables and are empty when that row is missing. An open request is found
// by `doc` and `seq`, a closed one by `number`; `itemSeq` tells which item of the document it is
// for.
struct PhotoRow {
    long number = 0, doc = 0, seq = 0, itemSeq = 0;
    std::string patron, patronName, author, title, pages, note1, note2, pickup, charge, status, printStatus,
        addlInfo, requester;
    long created = 0, closed = 0, amount = 0;
    std::string itemTitle, barcode, email;
};

// The column order is a contract with PhotoOf, which reads by position. The left joins keep a
// request in the lists even if its patron or item row is gone. The text ends in a blank because
// callers append their WHERE clause directly, using the alias `p`.
constexpr const char* kPhotoSelect =
    "SELECT p.number, p.doc, p.seq, p.item_seq, p.patron, COALESCE(patron.name, ''), COALESCE(p.author, ''), "
    "COALESCE(p.title, ''), COALESCE(p.pages, ''), COALESCE(p.note1, ''), COALESCE(p.note2, ''), "
    "COALESCE(p.pickup, ''), COALESCE(p.charge, ''), COALESCE(p.status, ''), COALESCE(p.print_status, ''), "
    "COALESCE(p.addl_info, ''), COALESCE(p.requester, ''), COALESCE(p.created, 0), p.closed, p.amount, "
    "COALESCE(item.title, ''), COALESCE(item.barcode, ''), COALESCE(patron.email, '') "
    "FROM photo_request p LEFT JOIN patron ON patron.id = p.patron "
    "LEFT JOIN item ON item.doc = p.doc AND item.seq = p.item_seq ";

// Turns a row of kPhotoSelect into a PhotoRow. A column added to or moved in the select must be
// added or moved here at the same place, or each field after it takes its neighbour's value.
PhotoRow PhotoOf(const SqlRow& q) {
    PhotoRow p;
    std::size_t i = 0;
    // Both readers share the index `i` and step it by one per call, so the order of the
    // assignments below is the order of the columns.
    auto n = [&] { return static_cast<long>(q[i++].AsInteger()); };
    auto t = [&] { return q[i++].AsText(); };
    p.number = n(); p.doc = n(); p.seq = n(); p.itemSeq = n(); p.patron = t(); p.patronName = t();
    p.author = t(); p.title = t(); p.pages = t(); p.note1 = t(); p.note2 = t(); p.pickup = t(); p.charge = t();
    p.status = t(); p.printStatus = t(); p.addlInfo = t(); p.requester = t(); p.created = n(); p.closed = n();
    p.amount = n(); p.itemTitle = t(); p.barcode = t(); p.email = t();
    return p;
}

// Reads the requests that match `where`. That text becomes part of the SQL, so it must be built
// from fixed strings, with each value as a `?` bound from `params` in the same order; it may carry
// an ORDER BY as well.
std::vector<PhotoRow> Photos(Context& c, const std::string& where, const std::vector<SqlValue>& params) {
    std::vector<SqlRow> rows;
    c.db.Query(std::string(kPhotoSelect) + where, params, &rows);
    std::vector<PhotoRow> out;
    for (const SqlRow& q : rows) out.push_back(PhotoOf(q));
    return out;
}

// The first match, or nothing. The conditions passed in name a single request, by its number or by
// document and sequence, so no order is asked for.
std::optional<PhotoRow> OnePhoto(Context& c, const std::string& where, const std::vector<SqlValue>& params) {
    auto rows = Photos(c, where, params);
    if (rows.empty())
        return std::nullopt;
    return rows.front();
}

// Finds an open request by document and sequence. Once a request is closed by Shipment this lookup
// no longer returns it, which keeps changes and deletions away from the history.
std::optional<PhotoRow> ActiveByKey(Context& c, long doc, long seq) {
    return OnePhoto(c, "WHERE p.doc = ? AND p.seq = ? AND p.closed = 0", {doc, seq});
}
// Finds a request by its own number, but only in the state asked for: the number of an open
// request with `closed` true gives nothing, and the other way round.
std::optional<PhotoRow> ByNumber(Context& c, long number, bool closed) {
    return OnePhoto(c, "WHERE p.number = ? AND p.closed = ?", {number, closed ? 1L : 0L});
}

// A code without an entry in the code table is shown as the code itself, so the status column
// still says something.
std::string StatusText(Context& c, const std::string& code) {
    auto row = c.db.QueryOne("SELECT text FROM code_table WHERE name = 'PHOTO-STATUS' AND code = ?", {code});
    return row ? (*row)[0].AsText() : code;
}

// For a title "Atlas" with barcode "B12" this gives "Atlas (B12)". If the item row is missing,
// both parts are empty and only the brackets remain.
std::string Description(const PhotoRow& p) { return p.itemTitle + " (" + p.barcode + ")"; }

void FillTexts(pel::PhotoTexts& t, const PhotoRow& p) {
    t.author = p.author;
    t.title = p.title;
    t.pages = p.pages;
    t.note1 = p.note1;
    t.note2 = p.note2;
}

// Only the first code is set. The other two are cleared because the record also holds what the
// client sent, and that would otherwise go back in the answer.
void FillFilter(pel::PickupFilter& f) {
    f.code1 = kDemoLibrary;
    f.code2.clear();
    f.code3.clear();
}

// The columns a photocopy line shows.
std::string PhotoColumns(Context& c, const PhotoRow& p, const std::string& key) {
    // The widths 30, 14, 18 and 12 must stay equal to those in PhotoHeading, or the columns no
    // longer stand under their titles. The status is looked up for its text here, so each line
    // costs one query.
    return ListLine({{30, p.title}, {14, p.pages}, {18, StatusText(c, p.status)}, {12, ShownDate(p.created)}}, key);
}
std::string PhotoHeading() { return ListLine({{30, "Title"}, {14, "Pages"}, {18, "Status"}, {12, "Requested"}}); }

// The key behind a line of a patron's list, in widths 9, 4, 6 and 9. The last part is the request
// number for closed requests, since those are read by number, and 0 for open ones, which are read
// by document and sequence.
std::string PatronLineKey(const PhotoRow& p, bool history) {
    return Digits(p.doc, 9) + Digits(p.seq, 4) + Digits(p.itemSeq, 6) + Digits(history ? p.number : 0, 9);
}

// One above the highest number stored, and 5001 for an empty table. Closed requests count too. It
// only reads, so it has to run in the same transaction as the insert that uses the number.
long NextNumber(Context& c) {
    auto row = c.db.QueryOne("SELECT COALESCE(MAX(number), 5000) + 1 FROM photo_request", {});
    return row ? static_cast<long>((*row)[0].AsInteger()) : 5001;
}
// Sequences run per document, not per item, and count closed requests as well. With sequences 1
// and 2 stored for a document, whichever items they belong to, the next request on it gets 3.
long NextSequence(Context& c, long doc) {
    auto row = c.db.QueryOne("SELECT COALESCE(MAX(seq), 0) + 1 FROM photo_request WHERE doc = ?", {doc});
    return row ? static_cast<long>((*row)[0].AsInteger()) : 1;
}

// Serves as the check that a patron exists and as the source of the name. The id is put in upper
// case here, so callers may pass it as typed. `mayBorrow` is written only when the patron is
// found; any value but "N" counts as allowed.
std::optional<std::string> PatronName(Context& c, const std::string& id, bool* mayBorrow = nullptr) {
    auto row = c.db.QueryOne("SELECT name, may_borrow FROM patron WHERE id = ?", {Upper(id)});
    if (!row)
        return std::nullopt;
    if (mayBorrow != nullptr)
        *mayBorrow = (*row)[1].AsText() != "N";
    return (*row)[0].AsText();
}

// Handlers also use this as the test that an item exists, which lets them tell an unknown item
// from one without requests.
std::optional<std::string> ItemTitle(Context& c, long doc, long seq) {
    auto row = c.db.QueryOne("SELECT title FROM item WHERE doc = ? AND seq = ?", {doc, seq});
    if (!row)
        return std::nullopt;
    return (*row)[0].AsText();
}

// The texts and codes a new or changed request carries, checked against the code lists.
struct Entered {
    pel::PhotoTexts texts;
    // The services fill this by position in braces, so the order of the members matters: texts,
    // pickup, charge, status, print status, additional information, requester. The last two are
    // stored as entered and are not checked by Refused.
    std::string pickup, charge, status, printStatus, addlInfo, requester;
};

// 0 when every value holds, else the position of the first refused field by `positions`
// (pickup, charge, title, status, print status; 0 where a form has no such field).
int Refused(Context& c, const Entered& e, const int (&positions)[5], std::string& key) {
    // The checks run in this fixed order and the first failure wins, whatever its position on the
    // form. With the positions {1, 3, 2, 0, 0}, a bad charge together with an empty title answers
    // 3 for the charge, not 2 for the title.
    if (positions[0] != 0 && !HasCode(c, "PHC-PICKUP-LOCATION", Trimmed(e.pickup))) {
        key = "photo-bad-pickup";
        return positions[0];
    }
    if (positions[1] != 0 && !HasCode(c, "PHOTO-CHARGE", Trimmed(e.charge))) {
        key = "photo-bad-charge";
        return positions[1];
    }
    // The title has no code list; it only must not be blank. The new-request services put in the
    // item's title before they come here.
    if (positions[2] != 0 && Trimmed(e.texts.title).empty()) {
        key = "photo-no-title";
        return positions[2];
    }
    if (positions[3] != 0 && !HasCode(c, "PHOTO-STATUS", Trimmed(e.status))) {
        key = "photo-bad-status";
        return positions[3];
    }
    // The print status shares its message key with the status, so only the returned position tells
    // the two apart.
    if (positions[4] != 0 && !HasCode(c, "PRINT-STATUS", Trimmed(e.printStatus))) {
        key = "photo-bad-status";
        return positions[4];
    }
    return 0;
}

// Overwrites the editable columns of one request; patron, item, dates, closed mark and amount
// stay. Status and print status are written even if empty, so `e` must first have passed Refused
// with positions for both. Codes are trimmed as they were for the check. To be called inside
// Stored.
bool StoreEntered(Context& c, long number, const Entered& e) {
    return c.db.Query("UPDATE photo_request SET author = ?, title = ?, pages = ?, note1 = ?, note2 = ?, pickup = ?, "
                      "charge = ?, status = ?, print_status = ?, addl_info = ?, requester = ? WHERE number = ?",
                      {e.texts.author, e.texts.title, e.texts.pages, e.texts.note1, e.texts.note2, Trimmed(e.pickup),
                       Trimmed(e.charge), Trimmed(e.status), Trimmed(e.printStatus), e.addlInfo, e.requester, number},
                      nullptr);
}

// Inserts an open request dated today and hands its number back in `number`. Status and print
// status are always 'N' at the start, so those two members of `e` are ignored. Call it inside
// Stored: the number and the sequence are read first and must still be free when the row is
// written.
bool InsertRequest(Context& c, long doc, long itemSeq, const std::string& patron, const Entered& e, long& number) {
    number = NextNumber(c);
    const long seq = NextSequence(c, doc);
    return c.db.Query("INSERT INTO photo_request(number, doc, seq, item_seq, patron, author, title, pages, note1, "
                      "note2, pickup, charge, status, print_status, addl_info, requester, created, closed) VALUES "
                      "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'N', 'N', ?, ?, ?, 0)",
                      {number, doc, seq, itemSeq, Upper(patron), e.texts.author, e.texts.title, e.texts.pages,
                       e.texts.note1, e.texts.note2, Trimmed(e.pickup), Trimmed(e.charge), e.addlInfo, e.requester,
                       c.today},
                      nullptr);
}

// --- an item's and a request's services -------------------------------------------------------

// C0416: the item's open requests in the second list; the first list is the heading alone.
ServiceAnswer ItemPhotos(Context& c, const std::string& image, const std::string&) {
    return Typed<pel::C0416Record>(image, [&](pel::C0416Record& r) -> Outcome {
        // Without this check an unknown item would look like an item with no requests, which is a
        // good answer holding the two headings only.
        if (!ItemTitle(c, r.documentNumber, r.itemSequence))
            return c.Fail("item-not-found", std::to_string(r.documentNumber));
        auto photos = Photos(c, "WHERE p.doc = ? AND p.item_seq = ? AND p.closed = 0 ORDER BY p.number",
                             {r.documentNumber, r.itemSequence});
        r.lines.clear();
        // Both lists share `r.lines`. This one heading is the whole first list, and firstCount
        // tells the reader where the second begins.
        AppendEntry(r.lines, kListWidth, ListLine({{30, "Photocopy requests"}}));
        r.firstCount = 1;
        AppendEntry(r.lines, kListWidth,
                    ListLine({{12, "Patron"}, {24, "Name"}, {14, "Pages"}, {18, "Status"}, {12, "Requested"}}));
        // Starts at 1 because the heading just added belongs to the count: three requests give a
        // secondCount of 4.
        long count = 1;
        for (const PhotoRow& p : photos) {
            // Document and sequence are all that ActiveByKey needs to find the request again from
            // the selected line.
            const std::string key = Digits(p.doc, 9) + Digits(p.seq, 4);
            if (!AppendEntry(r.lines, kListWidth,
                             ListLine({{12, p.patron}, {24, p.patronName}, {14, p.pages},
                                       {18, StatusText(c, p.status)}, {12, ShownDate(p.created)}},
                                      key)))
                break;
            ++count;
        }
        r.secondCount = count;
        return {};
    });
}

// C0410: the patron and description of a request, current or (HISTORY) closed.
ServiceAnswer PhotoDetails(Context& c, const std::string& image, const std::string& sub) {
    return Typed<pel::C0410Record>(image, [&](pel::C0410Record& r) -> Outcome {
        // In this record requestNumber holds the document number, which is matched against
        // `p.doc`. The request's own number comes in historyNumber and is used for HISTORY only.
        auto p = sub == "HISTORY" ? ByNumber(c, r.historyNumber, true) : ActiveByKey(c, r.requestNumber, r.requestSequence);
        if (!p)
            return c.Fail("photo-not-found", std::to_string(r.requestNumber));
        r.patronId = p->patron;
        r.text100 = p->patronName;
        r.text200 = Description(*p);
        FillTexts(r.texts, *p);
        r.pickupLocation = p->pickup;
        r.charge = p->charge;
        r.photoStatus = p->status;
        r.printStatus = p->printStatus;
        // The request's own number goes back here, since requestNumber is taken by the document.
        r.number9 = p->number;
        r.lineCount = 0;
        r.lines.clear();
        return {};
    });
}

// Fills the record so that it can be sent back to the same service: document and sequence find an
// open request, historyNumber a closed one. historyNumber is 0 for an open request, so the two
// kinds can be told apart.
void FillRequest(pel::C0422Record& r, const PhotoRow& p) {
    r.requestNumber = p.doc;
    r.requestSequence = p.seq;
    r.historyNumber = p.closed != 0 ? p.number : 0;
    FillTexts(r.texts, p);
    r.pickupLocation = p.pickup;
    r.charge = p.charge;
    r.photoStatus = p.status;
    r.printStatus = p.printStatus;
    r.number9 = p.number;
    FillFilter(r.pickupCode);
    r.requestText = p.addlInfo;
    r.note = p.requester;
}

// C0422: one request read (current or closed), changed and deleted.
ServiceAnswer PhotoRequest(Context& c, const std::string& image, const std::string& sub) {
    return TypedAt<pel::C0422Record>(image, [&](pel::C0422Record& r, Refusal& refusal) -> Outcome {
        // Only GET-HIST reaches closed requests. GET, REPLACE and DELETE look among the open ones,
        // so a request in the history can be read but not changed or removed here.
        auto p = sub == "GET-HIST" ? ByNumber(c, r.historyNumber, true) : ActiveByKey(c, r.requestNumber, r.requestSequence);
        if (!p)
            return c.Fail("photo-not-found", std::to_string(r.requestNumber) + "/" + std::to_string(r.requestSequence));
        if (sub == "GET" || sub == "GET-HIST") {
            FillRequest(r, *p);
            return {};
        }
        if (sub == "DELETE") {
            // Deletes by the number of the row just found, not by the key that was sent.
            if (!Stored(c, [&] {
                    return c.db.Query("DELETE FROM photo_request WHERE number = ?", {p->number}, nullptr);
                }))
                return c.Fail("photo-not-stored");
            return {};
        }
        // What is left here is REPLACE. requestText carries the additional information and note
        // the requester, the same pairing FillRequest uses on the way out.
        const Entered e{r.texts, r.pickupLocation, r.charge, r.photoStatus, r.printStatus, r.requestText, r.note};
        std::string key;
        const int position = Refused(c, e, {1, 2, 3, 4, 5}, key);
        if (position != 0) {
            // The stored values are put back into the record before the refusal, so the values
            // that were refused do not stay in it.
            FillRequest(r, *p);
            return FieldError(c, refusal, position, key);
        }
        if (!Stored(c, [&] { return StoreEntered(c, p->number, e); }))
            return c.Fail("photo-not-stored");
        // Read again after the update so that the answer shows what is stored, such as the codes
        // without their blanks.
        FillRequest(r, *ByNumber(c, p->number, false));
        return {};
    });
}

// --- a patron's requests ----------------------------------------------------------------------

// C0409: the patron's open requests in the chosen order, from a position; the position of
// the request asked for counts in the whole list.
ServiceAnswer PatronPhotos(Context& c, const std::string& image, const std::string&) {
    return Typed<pel::C0409Record>(image, [&](pel::C0409Record& r) -> Outcome {
        const std::string id = Upper(r.patronId);
        if (!PatronName(c, id))
            return c.Fail("patron-not-found", r.patronId);
        // Only "TITLE" sorts by title; any other code, blank included, gives the newest first. The
        // number settles ties, so the order stays the same from one page to the next.
        const std::string order =
            Trimmed(r.sortCode) == "TITLE" ? "ORDER BY p.title, p.number" : "ORDER BY p.created DESC, p.number DESC";
        auto photos = Photos(c, "WHERE p.patron = ? AND p.closed = 0 " + order, {id});
        // Stays 0 when the request asked for is not among the patron's open ones; otherwise it
        // counts from 1, before any paging.
        r.selectedPosition = 0;
        for (std::size_t i = 0; i < photos.size(); ++i)
            if (photos[i].doc == r.requestNumber && photos[i].seq == r.requestSequence)
                r.selectedPosition = static_cast<long>(i + 1);
        // Positions count from 1, and anything lower is read as 1. A start position of 21 gives
        // index 20, so the page holds requests 21 to 40.
        const std::size_t start = static_cast<std::size_t>(std::max(1L, r.startPosition) - 1);
        r.lines.clear();
        AppendEntry(r.lines, kListWidth, PhotoHeading());
        long count = 1;
        std::size_t i = start;
        // A start beyond the end of the list skips the loop at once and answers the heading alone,
        // with no more to come.
        for (; i < photos.size() && i < start + kPageLines; ++i) {
            if (!AppendEntry(r.lines, kListWidth, PhotoColumns(c, photos[i], PatronLineKey(photos[i], false))))
                break;
            ++count;
        }
        r.lineCount = count;
        // `i` is the first request not shown, whether the page was full or the entry did not fit.
        // With 45 requests, the page from 21 stops at index 40 and says "Y"; the page from 41 ends
        // at 45 and says "N".
        r.moreFlag = i < photos.size() ? "Y" : "N";
        return {};
    });
}

// C0483: the patron's closed requests, newest first.
ServiceAnswer PatronPhotoHistory(Context& c, const std::string& image, const std::string&) {
    return Typed<pel::C0483Record>(image, [&](pel::C0483Record& r) -> Outcome {
        const std::string id = Upper(r.patronId);
        if (!PatronName(c, id))
            return c.Fail("patron-not-found", r.patronId);
        // The closed requests are those that Shipment has shipped or supplied. There is no choice
        // of order here, unlike the open list.
        auto photos = Photos(c, "WHERE p.patron = ? AND p.closed = 1 ORDER BY p.created DESC, p.number DESC", {id});
        // Paging follows PatronPhotos: positions from 1, at most 20 requests a page, the heading
        // included in the line count.
        const std::size_t start = static_cast<std::size_t>(std::max(1L, r.startPosition) - 1);
        r.lines.clear();
        AppendEntry(r.lines, kListWidth, PhotoHeading());
        long count = 1;
        std::size_t i = start;
        for (; i < photos.size() && i < start + kPageLines; ++i) {
            // `true` puts the request number into the key, which the history reads of C0410 and
            // C0422 need.
            if (!AppendEntry(r.lines, kListWidth, PhotoColumns(c, photos[i], PatronLineKey(photos[i], true))))
                break;
            ++count;
        }
        r.lineCount = count;
        r.moreFlag = i < photos.size() ? "Y" : "N";
        return {};
    });
}

// C0484: the charge proposed for the selected requests, their shipment, their supply.
ServiceAnswer Shipment(Context& c, const std::string& image, const std::string& sub) {
    // 150 hundredths is 1.50 for each request, so three selected requests are proposed at 4.50.
    constexpr long kPerRequest = 150;  // hundredths
    return Typed<pel::C0484Record>(image, [&](pel::C0484Record& r) -> Outcome {
        const std::string id = Upper(r.patronId);
        // The count comes from the client, so it is held between 0 and the size of the array
        // before it is used as the bound of the loop.
        const long count = std::clamp<long>(r.requestCount, 0, pel::C0484Record::kMaxRequests);
        std::vector<PhotoRow> chosen;
        for (long i = 0; i < count; ++i) {
            auto p = ActiveByKey(c, r.requests[static_cast<std::size_t>(i)].documentNumber,
                                 r.requests[static_cast<std::size_t>(i)].requestSequence);
            // Each request must be open and belong to this patron. One that fails ends the call
            // before anything is written, so a selection is never carried out in part.
            if (!p || p->patron != id)
                return c.Fail("photo-not-found", std::to_string(r.requests[static_cast<std::size_t>(i)].documentNumber));
            chosen.push_back(*p);
        }
        r.printout.file.clear();
        // This proposal comes before the test for an empty selection: with nothing selected it
        // simply answers a charge of zero.
        if (sub == "GET-DEF") {
            r.charge = vorla::Money::FromHundredths(kPerRequest * count);
            return {};
        }
        // A shipment or supply of no request would be answered done with nothing done.
        if (chosen.empty())
            return c.Fail("photo-not-found", "no request chosen");
        // PUT closes the requests with status "D" and a share of the charge. SUPPLY is the other
        // case and closes them with "S" and an amount of 0.
        const bool shipped = sub == "PUT";
        // The charge is split evenly in whole hundredths, rounded down: 10.00 over three requests
        // stores 333 for each. The test on `count` guards the division.
        const long each = shipped && count > 0 ? static_cast<long>(r.charge.Hundredths() / count) : 0;
        // All the updates share one transaction, and the first that fails ends it with false, so
        // the requests close together. Setting closed to 1 is what moves a request from the open
        // list to the history.
        if (!Stored(c, [&] {
                for (const PhotoRow& p : chosen)
                    if (!c.db.Query("UPDATE photo_request SET closed = 1, status = ?, amount = ? WHERE number = ?",
                                    {shipped ? "D" : "S", each, p.number}, nullptr))
                        return false;
                return true;
            }))
            return c.Fail("photo-not-stored");
        return {};
    });
}

// --- new requests -----------------------------------------------------------------------------

// The reasons against a request for this patron, as message lines (entry 0 the format).
std::string Checks(Context& c, const std::string& patron, bool mayBorrow, long& count) {
    // For a patron who may borrow, the text is empty and `count` is 0, without a heading.
    // Otherwise there are two entries, the heading and one message, and `count` is 2. Both results
    // belong together in the record.
    std::string lines;
    count = 0;
    if (mayBorrow)
        return lines;
    AppendEntry(lines, kShortListWidth, ListLine({{60, "Message"}}));
    AppendEntry(lines, kShortListWidth, ListLine({{60, c.db.ReplyText("photo-patron-blocked") + ": " + patron}}));
    count = 2;
    return lines;
}

// C0420: the proposal for the item forms' photocopy request, and the request made.
ServiceAnswer ItemPhotoRequest(Context& c, const std::string& image, const std::string& sub) {
    return TypedAt<pel::C0420Record>(image, [&](pel::C0420Record& r, Refusal& refusal) -> Outcome {
        auto title = ItemTitle(c, r.documentNumber, r.itemSequence);
        if (!title)
            return c.Fail("item-not-found", std::to_string(r.documentNumber));
        const std::string patron = Upper(Trimmed(r.patronId));
        // Stays true when no patron was given, so a proposal without a patron raises no objection.
        bool mayBorrow = true;
        std::optional<std::string> name;
        if (!patron.empty()) {
            name = PatronName(c, patron, &mayBorrow);
            // An unknown patron is a field error at position 4 when the form is stored, but a
            // plain failure when only the proposal is asked for.
            if (!name)
                return sub == "PUT" ? FieldError(c, refusal, 4, "patron-not-found") : c.Fail("patron-not-found", patron);
        }
        // Set before the two commands part, so that both answers carry the pickup filter and the
        // patron's name.
        r.pickupFilter1 = kDemoLibrary;
        r.pickupFilter2.clear();
        r.pickupFilter3.clear();
        r.patronName = name.value_or("");
        // The proposal replaces whatever the client sent: the item's title, pickup "MAIN", charge
        // "A", the patron as requester and the other texts empty.
        if (sub == "GET") {
            r.author.clear();
            r.title = *title;
            r.pages.clear();
            r.note1.clear();
            r.note2.clear();
            r.pickupLocation = "MAIN";
            r.charge = "A";
            r.additionalInfo.clear();
            r.requesterName = r.patronName;
            r.lines = Checks(c, patron, mayBorrow, r.lineCount);
            // The proposal and its message lines are already in the record when this error is
            // returned. The status is set by hand without a position, so TypedAt leaves the header
            // alone and no single field is marked.
            if (!mayBorrow) {
                Outcome outcome = c.Fail("photo-patron-blocked");
                outcome.status = req::kStatusFieldError;
                return outcome;
            }
            return {};
        }
        // A blank patron is accepted for the proposal, but a request cannot be stored without one.
        if (patron.empty())
            return FieldError(c, refusal, 4, "patron-not-found");
        Entered e;
        e.texts = {r.author, r.title, r.pages, r.note1, r.note2};
        // Without a title of its own the request copies from the item's.
        if (Trimmed(e.texts.title).empty())
            e.texts.title = *title;
        // Status and print status stay empty in `e`, because InsertRequest sets them itself. This
        // is also why the last two positions passed to Refused are 0.
        e.pickup = r.pickupLocation;
        e.charge = r.charge;
        e.addlInfo = r.additionalInfo;
        e.requester = r.requesterName;
        std::string key;
        // Charge is position 3 and title position 2 on this form. Since the item's title has
        // already filled in for a blank one, the title is refused only if the item has none
        // either.
        if (const int position = Refused(c, e, {1, 3, 2, 0, 0}, key); position != 0)
            return FieldError(c, refusal, position, key);
        long number = 0;
        if (!Stored(c, [&] { return InsertRequest(c, r.documentNumber, r.itemSequence, patron, e, number); }))
            return c.Fail("photo-not-stored");
        return {};
    });
}

// C0426: the same for the desk's create command, with the item's lines.
ServiceAnswer DeskPhotoRequest(Context& c, const std::string& image, const std::string& sub) {
    return TypedAt<pel::C0426Record>(image, [&](pel::C0426Record& r, Refusal& refusal) -> Outcome {
        auto title = ItemTitle(c, r.documentNumber, r.itemSequence);
        if (!title)
            return c.Fail("item-not-found", std::to_string(r.documentNumber));
        const std::string patron = Upper(Trimmed(r.patronId));
        bool mayBorrow = true;
        // The patron is needed here for the proposal too, unlike in C0420: a blank id is looked up
        // like any other, and not finding it is a plain failure without a field position.
        auto name = PatronName(c, patron, &mayBorrow);
        if (!name)
            return c.Fail("patron-not-found", patron);
        r.patronName = *name;
        FillFilter(r.pickupFilter);
        // Rebuilt for both commands: the heading and the item's title, hence the count of 2.
        r.firstLines.clear();
        AppendEntry(r.firstLines, kShortListWidth, ListLine({{50, "Document"}}));
        AppendEntry(r.firstLines, kShortListWidth, ListLine({{50, *title}}));
        r.firstCount = 2;
        if (sub == "GET") {
            // Emptying the whole group first removes the texts the client sent; only the title
            // then gets a proposal.
            r.texts = {};
            r.texts.title = *title;
            r.pickupLocation = "MAIN";
            r.charge = "A";
            r.additionalInfo.clear();
            r.requesterName = *name;
            r.secondLines = Checks(c, patron, mayBorrow, r.secondCount);
            // As in C0420, the filled proposal and its messages stay in the record while the
            // status says that the patron is blocked.
            if (!mayBorrow) {
                Outcome outcome = c.Fail("photo-patron-blocked");
                outcome.status = req::kStatusFieldError;
                return outcome;
            }
            return {};
        }
        // The message list belongs to the proposal; clearing it keeps entries sent with the
        // request out of the answer.
        r.secondCount = 0;
        r.secondLines.clear();
        // The two empty strings stand in the places of status and print status, which a new
        // request does not take from the form.
        Entered e{r.texts, r.pickupLocation, r.charge, "", "", r.additionalInfo, r.requesterName};
        if (Trimmed(e.texts.title).empty())
            e.texts.title = *title;
        std::string key;
        if (const int position = Refused(c, e, {1, 3, 2, 0, 0}, key); position != 0)
            return FieldError(c, refusal, position, key);
        long number = 0;
        if (!Stored(c, [&] { return InsertRequest(c, r.documentNumber, r.itemSequence, patron, e, number); }))
            return c.Fail("photo-not-stored");
        return {};
    });
}

// --- by request number ------------------------------------------------------------------------

void FillByNumber(pel::C0435Record& r, const PhotoRow& p) {
    // In this record requestNumber is the request's own number and the document has a field of its
    // own, unlike C0422, where requestNumber holds the document.
    r.requestNumber = p.number;
    r.patronId = p.patron;
    r.patronName = p.patronName;
    r.documentNumber = p.doc;
    r.itemSequence = p.itemSeq;
    FillFilter(r.pickupFilter);
    FillTexts(r.texts, p);
    r.pickupLocation = p.pickup;
    r.charge = p.charge;
    r.status = p.status;
    r.printStatus = p.printStatus;
    // The heading and the item's description, replaced on each fill, so that the count of 2 below
    // holds.
    r.lines.clear();
    AppendEntry(r.lines, kShortListWidth, ListLine({{50, "Document"}}));
    AppendEntry(r.lines, kShortListWidth, ListLine({{50, Description(p)}}));
    r.lineCount = 2;
    r.additionalInfo = p.addlInfo;
    r.requesterName = p.requester;
}

// C0435: one open request by number, read and changed.
ServiceAnswer RequestByNumber(Context& c, const std::string& image, const std::string& sub) {
    return TypedAt<pel::C0435Record>(image, [&](pel::C0435Record& r, Refusal& refusal) -> Outcome {
        // Looks among open requests only, so the number of a shipped or supplied request is
        // answered as not found, for reading and for changing.
        auto p = ByNumber(c, r.requestNumber, false);
        if (!p)
            return c.Fail("photo-not-found", std::to_string(r.requestNumber));
        if (sub == "GET") {
            FillByNumber(r, *p);
            return {};
        }
        const Entered e{r.texts, r.pickupLocation, r.charge, r.status, r.printStatus, r.additionalInfo,
                        r.requesterName};
        std::string key;
        // This form orders its fields differently: charge 1, status 2, print status 3, title 4,
        // pickup 5. A wrong pickup place is still checked first and answers 5. A refusal leaves
        // the record as it was sent.
        if (const int position = Refused(c, e, {5, 1, 4, 2, 3}, key); position != 0)
            return FieldError(c, refusal, position, key);
        if (!Stored(c, [&] { return StoreEntered(c, p->number, e); }))
            return c.Fail("photo-not-stored");
        // The record is filled again from the table, so the answer shows the stored values and not
        // those that were sent.
        FillByNumber(r, *ByNumber(c, p->number, false));
        return {};
    });
}

// The photocopy slip of an item: each open photocopy request on it, with its patron,
// pages, notes and pickup place, as a print file; an item with none is refused.
Outcome ItemPhotoSlip(Context& c, long doc, long itemSeq, std::string& file) {
    // C0432 and C0437 both print through here. The query is separate from kPhotoSelect, and the
    // lines below read it by position: number, patron, name, author, title, pages, note, pickup.
    std::vector<SqlRow> rows;
    c.db.Query(
        "SELECT p.number, p.patron, COALESCE(pa.name, ''), COALESCE(p.author, ''), COALESCE(p.title, ''), "
        "COALESCE(p.pages, ''), COALESCE(p.note1, ''), COALESCE(p.pickup, '') FROM photo_request p "
        "LEFT JOIN patron pa ON pa.id = p.patron WHERE p.doc = ? AND p.item_seq = ? AND p.closed = 0 "
        "ORDER BY p.number",
        {doc, itemSeq}, &rows);
    if (rows.empty())
        return c.Fail("photo-not-found", std::to_string(doc));
    // The item may be missing here, since C0437 does not check it first. The slip then names the
    // document number, and the printout is stored with an empty barcode.
    auto item = c.db.QueryOne("SELECT barcode, title FROM item WHERE doc = ? AND seq = ?", {doc, itemSeq});
    std::vector<std::string> lines = {
        "DEMO - Photocopy requests",
        "Item: " + (item ? (*item)[0].AsText() + " " + (*item)[1].AsText() : std::to_string(doc)),
        "Date: " + ShownDate(c.today)};
    for (const SqlRow& p : rows) {
        lines.push_back("");
        lines.push_back("Request " + p[0].AsText() + " for " + p[1].AsText() + " " + p[2].AsText());
        // Author and title share a line, which is left out when both are empty; the note below is
        // skipped in the same way. Pages and pickup place are printed even when blank.
        if (!p[3].AsText().empty() || !p[4].AsText().empty())
            lines.push_back(Trimmed(p[3].AsText() + " " + p[4].AsText()));
        lines.push_back("Pages: " + p[5].AsText());
        if (!p[6].AsText().empty())
            lines.push_back(p[6].AsText());
        lines.push_back("Pick up at: " + p[7].AsText());
    }
    // Nothing in the requests is changed by printing. If the printout cannot be stored, `file` is
    // left untouched and the database's error goes into the message.
    const auto printed = StorePrintout(c, "photocopy-slip", item ? (*item)[0].AsText() : std::string(), lines);
    if (!printed)
        return c.Fail("not-served", c.db.LastError());
    file = *printed;
    return {};
}

// A request's letter or waiting notice to its patron, as a print file.
Outcome PhotoNotice(Context& c, const PhotoRow& p, const std::string& kind, const std::string& heading,
                    const std::vector<std::string>& more, std::string& file) {
    // The heading is followed by the request number, for example "DEMO - Photocopy request 5001".
    // The text common to both notices comes first and the caller's lines in `more` last. The
    // values are those of `p` as it was read, so anything changed since must come in `more`.
    std::vector<std::string> lines = {"DEMO - " + heading + " " + std::to_string(p.number),
                                      "For: " + p.patron + " " + p.patronName, "Date: " + ShownDate(c.today), "",
                                      "Item: " + Description(p)};
    if (!p.author.empty() || !p.title.empty())
        lines.push_back(Trimmed(p.author + " " + p.title));
    lines.push_back("Pages: " + p.pages);
    lines.insert(lines.end(), more.begin(), more.end());
    // Stored under the kind of notice and the patron's id. `file` is set only when this succeeds.
    const auto printed = StorePrintout(c, kind, p.patron, lines);
    if (!printed)
        return c.Fail("not-served", c.db.LastError());
    file = *printed;
    return {};
}

// C0431: the letter of a filled request: its patron and the pages copied by paper size.
ServiceAnswer PhotoLetter(Context& c, const std::string& image, const std::string& sub) {
    return TypedAt<pel::C0431Record>(image, [&](pel::C0431Record& r, Refusal& refusal) -> Outcome {
        auto p = ByNumber(c, r.requestNumber, false);
        if (!p)
            return c.Fail("photo-not-found", std::to_string(r.requestNumber));
        r.printout.file.clear();
        // The proposal starts with 0 pages of A4, so sending it back without a page count is
        // refused at position 2.
        if (sub == "GET") {
            r.patronId = p->patron;
            // Only the name and the email are filled in; the other three address lines are left
            // empty.
            r.address = {p->patronName, p->email, "", "", ""};
            r.telephone.clear();
            r.documentNumber = p->doc;
            FillTexts(r.texts, *p);
            r.charge = p->charge;
            r.firstPaper = {0, "A4"};
            for (pel::PaperPair& more : r.morePaper) more = {0, ""};
            r.lines.clear();
            AppendEntry(r.lines, kShortListWidth, ListLine({{50, "Document"}}));
            AppendEntry(r.lines, kShortListWidth, ListLine({{50, Description(*p)}}));
            r.lineCount = 2;
            return {};
        }
        // A negative page count is taken as 0 in the sum, so it cannot cancel the pages of another
        // paper size.
        long pages = std::max(0L, r.firstPaper.pages);
        // The first size is written down even with 0 pages, the further ones only when they have
        // some. Ten A4 and two A3 pages give a sum of 12 and the text "A4:10 A3:2"; no A4 and two
        // A3 pages give "A4:0 A3:2".
        std::string paper = Trimmed(r.firstPaper.paperSize) + ":" + std::to_string(r.firstPaper.pages);
        for (const pel::PaperPair& more : r.morePaper) {
            pages += std::max(0L, more.pages);
            if (more.pages > 0)
                paper += " " + Trimmed(more.paperSize) + ":" + std::to_string(more.pages);
        }
        // Pages are tested before the charge, so if both are wrong the answer names position 2 and
        // not 1.
        if (pages == 0)
            return FieldError(c, refusal, 2, "photo-no-pages");
        if (!HasCode(c, "PHOTO-CHARGE", Trimmed(r.charge)))
            return FieldError(c, refusal, 1, "photo-bad-charge");
        // The request stays open: only charge, paper, status and print status change. It can still
        // be given a waiting notice and be shipped afterwards.
        if (!Stored(c, [&] {
                return c.db.Query("UPDATE photo_request SET charge = ?, paper = ?, status = 'W', print_status = 'P' "
                                  "WHERE number = ?",
                                  {Trimmed(r.charge), paper, p->number}, nullptr);
            }))
            return c.Fail("photo-not-stored");
        // `p` was read before the update and still has the old charge, so the new charge and the
        // paper text are passed as extra lines. The letter is made after the change has been
        // stored.
        return PhotoNotice(c, *p, "photocopy-letter", "Photocopy request",
                           {"Copied: " + paper, "Charge: " + Trimmed(r.charge)}, r.printout.file);
    });
}

// C0433: the waiting notice of an open request.
ServiceAnswer PhotoWaiting(Context& c, const std::string& image, const std::string&) {
    return Typed<pel::C0433Record>(image, [&](pel::C0433Record& r) -> Outcome {
        // Cleared before the lookup, so that a failed call does not hand back a file name that
        // came in with the request.
        r.printout.file.clear();
        auto p = ByNumber(c, r.requestNumber, false);
        if (!p)
            return c.Fail("photo-not-found", std::to_string(r.requestNumber));
        // Only prints; the request keeps its status. The empty first entry sets the message apart
        // from the item and page lines above it.
        return PhotoNotice(c, *p, "photocopy-waiting", "Photocopy waiting, request",
                           {"", "Your copies are waiting for you.", "Pick up at: " + p->pickup}, r.printout.file);
    });
}

// C0432: the photocopy slip of an item.
ServiceAnswer PhotoSlip(Context& c, const std::string& image, const std::string&) {
    return Typed<pel::C0432Record>(image, [&](pel::C0432Record& r) -> Outcome {
        r.printout.file.clear();
        // Separates the two failures: an unknown item is reported as such, and a known item
        // without open requests is refused by ItemPhotoSlip as "photo-not-found".
        if (!ItemTitle(c, r.documentNumber, r.itemSequence))
            return c.Fail("item-not-found", std::to_string(r.documentNumber));
        return ItemPhotoSlip(c, r.documentNumber, r.itemSequence, r.printout.file);
    });
}

// --- title requests ---------------------------------------------------------------------------

// C0478: the patron's title requests (holds of kind T) after a start number, and the
// deletion of one with its hold.
ServiceAnswer TitleRequests(Context& c, const std::string& image, const std::string& sub) {
    return Typed<pel::C0478Record>(image, [&](pel::C0478Record& r) -> Outcome {
        r.printout.file.clear();
        if (sub == "DELETE") {
            // The join on kind T makes sure that the number belongs to a title request; an
            // ordinary hold with that number is answered as not found and stays.
            auto row = c.db.QueryOne("SELECT hold.id FROM hold JOIN hold_request r ON r.id = hold.id "
                                     "WHERE hold.id = ? AND r.kind = 'T'",
                                     {r.requestNumber});
            if (!row)
                return c.Fail("title-request-not-found", std::to_string(r.requestNumber));
            // The title request and its hold go in one transaction, the dependent row first. If
            // the first deletion fails, the second is not tried.
            if (!Stored(c, [&] {
                    return c.db.Query("DELETE FROM hold_request WHERE id = ?", {r.requestNumber}, nullptr) &&
                           c.db.Query("DELETE FROM hold WHERE id = ?", {r.requestNumber}, nullptr);
                }))
                return c.Fail("photo-not-stored");
            r.lineCount = 0;
            r.lines.clear();
            return {};
        }
        const std::string id = Upper(r.patronId);
        if (!PatronName(c, id))
            return c.Fail("patron-not-found", r.patronId);
        std::vector<SqlRow> rows;
        // The start number is exclusive, so a reader goes on by sending the last number it was
        // shown; 0 or less starts at the beginning. One row more than a page is read, only to
        // learn whether another page follows.
        c.db.Query("SELECT hold.id, hold.doc, hold.seq, COALESCE(r.title, ''), COALESCE(r.end_request_date, 0), "
                   "hold.status, hold.pickup FROM hold JOIN hold_request r ON r.id = hold.id "
                   "WHERE hold.patron = ? AND r.kind = 'T' AND hold.id > ? ORDER BY hold.id LIMIT ?",
                   {id, std::max(0L, r.requestNumber), static_cast<long>(kPageLines + 1)}, &rows);
        r.lines.clear();
        AppendEntry(r.lines, kListWidth,
                    ListLine({{10, "Request"}, {34, "Title"}, {12, "Ends"}, {10, "Status"}, {8, "Pickup"}}));
        long count = 1;
        for (std::size_t i = 0; i < rows.size() && i < kPageLines; ++i) {
            const SqlRow& q = rows[i];
            const long holdId = static_cast<long>(q[0].AsInteger());
            // The key is built in widths 9, 5, 9, 6 and 4: hold number, library, document, item
            // sequence and the hold number once more.
            const std::string key = Digits(holdId, 9) + Column(kDemoLibrary, 5) + Digits(q[1].AsInteger(), 9) +
                                    Digits(q[2].AsInteger(), 6) + Digits(holdId, 4);
            if (!AppendEntry(r.lines, kListWidth,
                             ListLine({{10, std::to_string(holdId)},
                                       {34, q[3].AsText()},
                                       {12, ShownDate(static_cast<long>(q[4].AsInteger()))},
                                       {10, q[5].AsText() == "S" ? "On shelf" : "Waiting"},
                                       {8, q[6].AsText()}},
                                      key)))
                break;
            ++count;
        }
        r.lineCount = count;
        // 21 rows read means that 20 fill the page and at least one remains, so the answer is "Y";
        // with exactly 20 it is "N".
        r.moreFlag = rows.size() > kPageLines ? "Y" : "N";
        return {};
    });
}

// The photocopy-request slip of a returned item (C0437): each open photocopy request on
// the item, with its patron, pages, notes and pickup place.
ServiceAnswer ReturnPhotoSlip(Context& c, const std::string& image, const std::string&) {
    // Prints the same slip as C0432 but without looking up the item first, so an unknown item is
    // answered as one without requests.
    return Typed<pel::C0437Record>(image, [&](pel::C0437Record& r) -> Outcome {
        r.printout.file.clear();
        return ItemPhotoSlip(c, r.documentNumber, r.itemSequence, r.printout.file);
    });
}

}  // namespace

// Ties each service number to its record length, the commands it accepts and its handler; an empty
// command stands for a service called without one. The handlers test for some commands and treat
// the rest as the last case: C0422 takes anything else as REPLACE, C0484 as SUPPLY. A command
// added here therefore needs its own branch in the handler, or it runs that last case.
std::vector<ServiceRow> PhotoDeskServices() {
    return {
        {"C0416", {pel::C0416Record::kWireLength, {""}, &ItemPhotos}},
        {"C0437", {pel::C0437Record::kWireLength, {""}, &ReturnPhotoSlip}},
        {"C0410", {pel::C0410Record::kWireLength, {"", "HISTORY"}, &PhotoDetails}},
        {"C0422", {pel::C0422Record::kWireLength, {"GET", "GET-HIST", "REPLACE", "DELETE"}, &PhotoRequest}},
        {"C0409", {pel::C0409Record::kWireLength, {"LIST"}, &PatronPhotos}},
        {"C0483", {pel::C0483Record::kWireLength, {"LIST"}, &PatronPhotoHistory}},
        {"C0484", {pel::C0484Record::kWireLength, {"GET-DEF", "PUT", "SUPPLY"}, &Shipment}},
        {"C0420", {pel::C0420Record::kWireLength, {"GET", "PUT"}, &ItemPhotoRequest}},
        {"C0426", {pel::C0426Record::kWireLength, {"GET", "PUT"}, &DeskPhotoRequest}},
        {"C0435", {pel::C0435Record::kWireLength, {"GET", "PUT"}, &RequestByNumber}},
        {"C0431", {pel::C0431Record::kWireLength, {"GET", "PUT"}, &PhotoLetter}},
        {"C0433", {pel::C0433Record::kWireLength, {""}, &PhotoWaiting}},
        {"C0432", {pel::C0432Record::kWireLength, {""}, &PhotoSlip}},
        {"C0478", {pel::C0478Record::kWireLength, {"LIST", "DELETE"}, &TitleRequests}},
    };
}

}  // namespace vorla::demo::service
