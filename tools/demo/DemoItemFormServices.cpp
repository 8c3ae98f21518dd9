// The demo server's answers for the item forms of the acquisitions and cataloguing
// clients: the items list of a record, a subscription copy or an order (C0122), the
// item record (C0138) and an item's holdings links (C0912). An item keeps its record
// body in item_form; its tables and samples are in areas/item_forms.sql. Every change
// is one transaction.
#include <algorithm>
#include <map>

#include "acquisitions/requests/HoldingsLinkRequests.h"
#include "acquisitions/requests/ItemSetRequests.h"
#include "acquisitions/requests/ItemsListRequests.h"
#include "requests/ItemHistoryServices.h"
#include "requests/ItemRecordService.h"
#include "tools/demo/DemoServiceKit.h"

namespace vorla::demo::service {

namespace {

namespace acq = vorla::murek;
namespace req = vorla::requests;

// A record's image is its header followed by its body. This offset is where the body starts, so a
// stored body never carries the header of the request that wrote it.
constexpr std::size_t kBodyAt = static_cast<std::size_t>(requests::kHeaderLength);

// What a C0138 branch returns: the status, the number of the field at fault (0 when no field is
// named) and the text. A default-made one means success, which is why the branches end with an
// empty pair of braces.
struct FieldOutcome {
    long status = 0;
    long position = 0;
    std::string text;
};

// Runs one handler on the unpacked request and sends the same record back, so fields the handler
// leaves alone return as the client sent them. The outcome is written into the header after the
// handler has run, and the last Pack must follow that, or the image would miss both the outcome
// and the handler's changes.
template <class R, class F>
ServiceAnswer FieldTyped(const std::string& image, F&& serve) {
    auto record = requests::MakeRecord<R>();
    record->SetImage(image);
    record->Unpack();
    const FieldOutcome outcome = serve(*record);
    record->header.returnStatus = outcome.status;
    record->header.errorNumber = outcome.position;
    record->header.flag.clear();
    record->header.errorText = outcome.text;
    record->Pack();
    ServiceAnswer answer;
    answer.record = record->Image();
    // Only status 20, which CheckItem gives, is a field error; any other status but 0 is a plain
    // failure.
    answer.statusText = outcome.status == 0 ? "OK" : outcome.status == 20 ? "FIELD" : "FAILED";
    return answer;
}

// Turns the context's general refusal into a field outcome. Position 0 says that no single field
// is to blame.
FieldOutcome Failed(Context& c, const std::string& key, const std::string& detail = {}) {
    const Outcome o = c.Fail(key, detail);
    return {o.status, 0, o.errorText};
}

// Packs first so that the image holds the fields as they are now, not as they were last unpacked;
// without it a changed field would be stored with its old value.
std::string BodyOf(req::C0138Record& r) {
    r.Pack();
    return r.Image().substr(kBodyAt);
}

// The stored body into the record; false, leaving the record as it was, when the body is
// not a whole record's.
bool TakeBody(req::C0138Record& r, const std::string& body) {
    // Packing brings the record's current header into the image. Only the bytes behind it are then
    // exchanged, so a request's header survives the loading of a stored item into it.
    r.Pack();
    std::string image = r.Image();
    if (body.size() != image.size() - kBodyAt)
        return false;
    // Both stretches have the same length after the check above, so the image keeps its size and
    // each field stays at its offset.
    image.replace(kBodyAt, body.size(), body);
    r.SetImage(image);
    r.Unpack();
    return true;
}

// The stored item into the record: its body when it has one, else its columns. A body of
// another length than the record's is a damaged row: only its columns are read.
StoredItem LoadItem(Context& c, req::C0138Record& r, long doc, long seq) {
    // The columns are read by index below, so their order here must match the lambda and the
    // body's index 5.
    auto row = c.db.QueryOne(
        "SELECT barcode, sublibrary, status, order_number, copy_seq, body FROM item_form WHERE doc = ? AND seq = ?",
        {doc, seq});
    if (!row)
        return StoredItem::Missing;
    // Serves both the damaged row and the row without a body. It sets only what has a column; each
    // other field keeps what the caller's record held before the call.
    const auto columns = [&] {
        r.barcode = (*row)[0].AsText();
        r.subLibrary = (*row)[1].AsText();
        r.itemStatus = (*row)[2].AsText();
        r.orderNumber = (*row)[3].AsText();
        r.copySequence = static_cast<long>((*row)[4].AsInteger());
        r.documentNumber = doc;
        r.itemSequence = seq;
    };
    const std::string body = (*row)[5].AsText();
    // An empty body is not damage but an item never stored through the forms, so it is tested
    // before TakeBody, which would refuse it for its length.
    if (!body.empty() && !TakeBody(r, body)) {
        columns();
        return StoredItem::Damaged;
    }
    // A row without a body gets its columns, the defaults of a new item and, where the desk has a
    // row for it, the desk's place for it.
    if (body.empty()) {
        columns();
        r.material = "BOOK";
        r.tempLocation = "N";
        r.openDate = c.today;
        // A desk item the forms have not stored yet shows where the desk has it.
        if (auto desk =
                c.db.QueryOne("SELECT process_status, collection, location, location2, depository FROM item "
                              "WHERE doc = ? AND seq = ?",
                              {doc, seq})) {
            r.processStatus = (*desk)[0].AsText();
            r.collection = (*desk)[1].AsText();
            r.location = (*desk)[2].AsText();
            r.secondLocation = (*desk)[3].AsText();
            r.depository = (*desk)[4].AsText();
        }
    }
    // The keys come from the caller, not from the body: TakeBody has just overwritten both, and a
    // later store must go back to the row that was asked for.
    r.documentNumber = doc;
    r.itemSequence = seq;
    return StoredItem::Loaded;
}

// The refusal of an item that could not be read: none is stored, or its row is damaged.
Outcome NotRead(Context& c, StoredItem got, long doc, long seq, const std::string& missingDetail) {
    // Whatever is not Damaged is answered as missing, so this may be called only after a load that
    // did not give Loaded.
    return got == StoredItem::Damaged ? DamagedItemForm(c, doc, seq) : c.Fail("item-not-found", missingDetail);
}

FieldOutcome FieldNotRead(Context& c, StoredItem got, long doc, long seq, const std::string& missingDetail) {
    const Outcome o = NotRead(c, got, doc, seq, missingDetail);
    return {o.status, 0, o.errorText};
}

// The circulation desk, the record's item tree and its counts read the item table: an
// item the forms store with a barcode is there too, where the form places it (its
// sub-library, status, process status, collection, locations and depository) and with
// the desk's own loss and claim flags kept; one without a barcode or deleted is not.
bool DeskItemGone(Context& c, long doc, long seq) {
    return c.db.Query("DELETE FROM item WHERE doc = ? AND seq = ?", {doc, seq});
}

// Brings the desk's row in line with the form's. The barcode decides: with one the row is written,
// without one it is removed. It relies on the record's document number and sequence being final,
// so a new item must have its sequence before this runs.
bool DeskItemFollows(Context& c, const req::C0138Record& r) {
    const long doc = r.documentNumber, seq = r.itemSequence;
    const std::string barcode = TrimmedRight(r.barcode);
    if (barcode.empty())
        return DeskItemGone(c, doc, seq);
    // The desk keeps a title with each item. It comes from the bib table, and from the stored
    // record when that table has no row for the document.
    auto bib = c.db.QueryOne("SELECT title FROM bib WHERE doc = ?", {doc});
    const std::string title = bib ? (*bib)[0].AsText() : StoredRecordTitle(c.db, doc);
    // The numbered parameters let the subqueries use the document and sequence again. They read
    // the loss and claim flags of the row that is about to be replaced; without them a store from
    // the form would reset a lost item to N. An item new to the desk starts with N for both.
    return c.db.Query(
        "INSERT OR REPLACE INTO item(barcode, doc, seq, sublibrary, title, status, process_status, lost, "
        "claimed, collection, location, location2, depository) "
        "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, "
        "COALESCE((SELECT lost FROM item WHERE doc = ?2 AND seq = ?3), 'N'), "
        "COALESCE((SELECT claimed FROM item WHERE doc = ?2 AND seq = ?3), 'N'), ?8, ?9, ?10, ?11)",
        {barcode, doc, seq, TrimmedRight(r.subLibrary), title, TrimmedRight(r.itemStatus),
         TrimmedRight(r.processStatus), TrimmedRight(r.collection), TrimmedRight(r.location),
         TrimmedRight(r.secondLocation), TrimmedRight(r.depository)});
}

// The form's own row: its columns and the whole record body.
bool StoreFormRow(Context& c, req::C0138Record& r) {
    // The columns repeat part of the body so that lists, barcode checks and order searches can
    // work in SQL, and so that LoadItem has something to show when the body is damaged. Both are
    // written from the same record in one statement, which keeps them in step.
    return c.db.Query(
        "INSERT OR REPLACE INTO item_form(doc, seq, barcode, sublibrary, status, order_number, copy_seq, "
        "body) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
        {r.documentNumber, r.itemSequence, TrimmedRight(r.barcode), TrimmedRight(r.subLibrary),
         TrimmedRight(r.itemStatus), TrimmedRight(r.orderNumber), r.copySequence, BodyOf(r)});
}

// Writes the form's row and then the desk's. It opens no transaction itself: the handlers here
// begin one first, so that a failure of the second write also takes back the first.
bool StoreItem(Context& c, req::C0138Record& r) {
    return StoreFormRow(c, r) && DeskItemFollows(c, r);
}

// The server's checks of an item before it is stored: a sub-library, a known
// status, a barcode no other item has.
FieldOutcome CheckItem(Context& c, req::C0138Record& r, long ownSeq) {
    // The checks stop at the first failure and name its field: position 7 for the sub-library, 4
    // for the barcode. The sub-library comes first because the call number made further down is
    // built from it.
    if (TrimmedRight(r.subLibrary).empty())
        return {20, 7, c.db.ReplyText("item-needs-sublibrary")};
    // A missing status is filled in, not refused. As the record itself is changed, a mere check
    // (CORRECT) sends the default back to the client too.
    if (TrimmedRight(r.itemStatus).empty())
        r.itemStatus = "01";
    const std::string barcode = TrimmedRight(r.barcode);
    // Items without a barcode are not compared with each other, so a record may have several of
    // them.
    if (!barcode.empty()) {
        // The item's own row is left out by document and sequence, or a REPLACE that keeps its
        // barcode would clash with itself. Both tables are searched because the desk can hold an
        // item that has no form row.
        auto other = c.db.QueryOne("SELECT doc, seq FROM item_form WHERE barcode = ? AND NOT (doc = ? AND seq = ?)",
                                   {barcode, r.documentNumber, ownSeq});
        auto desk = c.db.QueryOne("SELECT doc, seq FROM item WHERE barcode = ? AND NOT (doc = ? AND seq = ?)",
                                  {barcode, r.documentNumber, ownSeq});
        if (other || desk)
            return {20, 4, c.db.ReplyText("item-barcode-taken")};
    }
    // "?" asks the server for the next call number of the sub-library.
    if (!r.location.empty() && r.location[0] == '?')
        r.location = TrimmedRight(r.subLibrary) + " " + Digits(r.documentNumber, 9) + "-" + Digits(ownSeq, 3);
    // By now the record may differ from what was sent, in its status and its call number. Callers
    // store or return it as it stands.
    return {};
}

// A new item's sequence: ten past the record's last, whichever table keeps it.
long NextItemSequence(Context& c, long doc) {
    // Both tables count, since an item may be in just one of them. With 20 as the highest in
    // item_form and 30 in item the new sequence is 40; a record without items gives 0 from both
    // and starts at 10. Callers that store several items must store each before asking for the
    // next number.
    auto top = c.db.QueryOne(
        "SELECT max(m) FROM (SELECT coalesce(max(seq), 0) AS m FROM item_form WHERE doc = ? "
        "UNION ALL SELECT coalesce(max(seq), 0) FROM item WHERE doc = ?)",
        {doc, doc});
    return (top ? static_cast<long>((*top)[0].AsInteger()) : 0) + 10;
}

// Looks at the form's table alone: an item only the desk knows does not count as kept.
bool Kept(Context& c, long doc, long seq) {
    return c.db.QueryOne("SELECT seq FROM item_form WHERE doc = ? AND seq = ?", {doc, seq}).has_value();
}

// A serial's new issues belong to the serial check-in's table when the demo keeps one.
bool SerialIssuesElsewhere(Context& c, long doc) {
    // The table is looked up in sqlite_master because a demo database may lack it, and a title
    // counts only if it is also in acq_serial. Either one missing leaves the new item to the
    // forms.
    return c.db.QueryOne("SELECT doc FROM acq_serial WHERE doc = ?", {doc}).has_value() &&
           c.db.QueryOne("SELECT name FROM sqlite_master WHERE type = 'table' AND name = 'ser_issue'", {}).has_value();
}

bool SerialIssue(Context& c, long doc, long seq) {
    // The second query runs only when the first finds the table, since a query on a table that
    // does not exist would fail.
    return c.db.QueryOne("SELECT name FROM sqlite_master WHERE type = 'table' AND name = 'ser_issue'", {}) &&
           c.db.QueryOne("SELECT item FROM ser_issue WHERE doc = ? AND item = ?", {doc, seq});
}

// Whether another family is to answer: an item this one does not keep (a serial's issue
// is the check-in's), or a serial's new issue.
bool NotOurs(Context& c, const std::string& image, const std::string& sub) {
    // The choice is made before any answer is built, so the request is unpacked here into a record
    // of its own and the image stays untouched for whoever answers it.
    auto r = requests::MakeRecord<req::C0138Record>();
    r->SetImage(image);
    r->Unpack();
    // The check of an item not stored yet (no sequence) is a new item's: ours unless the
    // record's issues are the check-in's.
    if (sub == "CORRECT" && r->itemSequence == 0)
        return SerialIssuesElsewhere(c, r->documentNumber);
    // An item can be kept here and be a serial's issue as well; then the check-in has precedence
    // and the request is passed on.
    if (sub == "GET" || sub == "REPLACE" || sub == "DELETE" || sub == "CORRECT")
        return !Kept(c, r->documentNumber, r->itemSequence) || SerialIssue(c, r->documentNumber, r->itemSequence);
    if (sub == "NEW")
        return SerialIssuesElsewhere(c, r->documentNumber);
    // The count is tested before the first sequence is read. The item branch relies on this: once
    // a binding request gets past here its list has at least one entry, so taking the front of the
    // list is valid. Only the first issue decides who answers.
    if (sub == "BIND" || sub == "BIND-INFO")
        return r->listCount <= 0 || !Kept(c, r->documentNumber, r->itemSequences[0]);
    // These four need no stored item, so they are answered here whatever the tables hold. Any
    // other sub-function goes on, which means a new one must be added here as well as in the
    // service table.
    return sub != "CHK-PRM" && sub != "CHK-PRM-1" && sub != "NEW-CHK" && sub != "G-O-ITEM";
}

// Answers all sub-functions of the item record. The request record doubles as the reply, so
// loading or changing it is how a branch answers; branches that write do so between Begin and
// Commit and roll back on each failure.
ServiceAnswer ItemRecord(Context& c, const std::string& image, const std::string& sub) {
    if (NotOurs(c, image, sub)) {
        ServiceAnswer passed = Refuse(image, kStatusFailed, c.db.ReplyText("item-not-found"), kPassOn);
        return passed;
    }
    return FieldTyped<req::C0138Record>(image, [&](req::C0138Record& r) -> FieldOutcome {
        // Copied before any branch runs, because LoadItem and the storing branches overwrite the
        // record's own keys.
        const long doc = r.documentNumber;
        const long seq = r.itemSequence;
        if (sub == "GET") {
            if (const StoredItem got = LoadItem(c, r, doc, seq); got != StoredItem::Loaded)
                return FieldNotRead(c, got, doc, seq, std::to_string(doc) + "/" + std::to_string(seq));
            return {};
        }
        if (sub == "CHK-PRM" || sub == "CHK-PRM-1")
            return {};
        // Proposes an item for an order and stores nothing. The order must belong to this record,
        // not merely exist. Sub-library and status are filled only when empty, while the process
        // status and the expected arrival are set in any case.
        if (sub == "G-O-ITEM") {
            auto order = c.db.QueryOne("SELECT order_number FROM acq_order WHERE doc = ? AND order_number = ?",
                                       {doc, TrimmedRight(r.orderNumber)});
            if (!order)
                return Failed(c, "no-order", TrimmedRight(r.orderNumber));
            if (TrimmedRight(r.subLibrary).empty())
                r.subLibrary = "MAIN";
            if (TrimmedRight(r.itemStatus).empty())
                r.itemStatus = "01";
            r.processStatus = "OR";
            r.expectedArrivalDate = c.today;
            return {};
        }
        // Only checks: the record goes back with the defaults and the call number CheckItem filled
        // in, and no table is changed.
        if (sub == "CORRECT" || sub == "NEW-CHK")
            return CheckItem(c, r, seq);
        // Keeps the loops over the list within the record's fixed array: a count above
        // kMaxBindItems is cut to it. The binding branches see at least 1, as NotOurs passes empty
        // lists on.
        const long bound = std::clamp<long>(r.listCount, 0, static_cast<long>(req::C0138Record::kMaxBindItems));
        if (sub == "BIND-INFO") {
            // The bound volume starts as its first issue, without a barcode.
            const std::vector<long> keep(r.itemSequences.begin(), r.itemSequences.begin() + bound);
            // Loading puts the first issue's whole stored body into the record and so overwrites
            // the list the client sent. That is why the list was copied before and is put back
            // below.
            if (const StoredItem got = LoadItem(c, r, doc, keep.front()); got != StoredItem::Loaded)
                return FieldNotRead(c, got, doc, keep.front(), std::to_string(doc));
            // Sequence 0 marks a volume that is not stored yet; BIND gives it its number. The
            // barcode is dropped because the first issue still has it, and CheckItem would refuse
            // it as taken.
            r.itemSequence = 0;
            r.barcode.clear();
            r.description = "Bound volume of " + std::to_string(bound) + " issues";
            r.listCount = bound;
            std::copy(keep.begin(), keep.end(), r.itemSequences.begin());
            return {};
        }
        if (sub == "BIND") {
            // The bound volume is a new item; the issues it holds are gone.
            if (!c.db.Begin())
                return Failed(c, "not-served", c.db.LastError());
            // The number is taken while the issues are still stored, so it lies beyond theirs:
            // binding 10, 20 and 30 of a record with no others gives volume 40, not a sequence
            // that was just freed.
            const long own = NextItemSequence(c, doc);
            // Checked before the issues are deleted, so a volume given the barcode of one of its
            // own issues is refused as taken.
            FieldOutcome checked = CheckItem(c, r, own);
            if (checked.status != 0) {
                c.db.Rollback();
                return checked;
            }
            // Each issue leaves both tables. If one deletion fails, the rollback also brings back
            // the issues removed before it, so no binding is left half done.
            for (long i = 0; i < bound; ++i)
                if (!c.db.Query("DELETE FROM item_form WHERE doc = ? AND seq = ?",
                                {doc, r.itemSequences[static_cast<std::size_t>(i)]}) ||
                    !DeskItemGone(c, doc, r.itemSequences[static_cast<std::size_t>(i)])) {
                    c.db.Rollback();
                    return Failed(c, "not-served", c.db.LastError());
                }
            // StoreItem writes under the record's own sequence, so this must be set before it; the
            // reply also tells the client the new number by it.
            r.itemSequence = own;
            r.openDate = r.updateDate = c.today;
            // The commit is tried only when both rows were stored. A failed commit is rolled back
            // like a failed store, so the next request can begin a transaction of its own.
            if (!StoreItem(c, r) || !c.db.Commit()) {
                c.db.Rollback();
                return Failed(c, "not-served", c.db.LastError());
            }
            return {};
        }
        if (sub == "NEW" || sub == "REPLACE") {
            // The client cannot have read a damaged item: what it sends is not stored over it.
            if (sub == "REPLACE") {
                // The stored item is loaded into a separate record, just to learn whether it can
                // be read. Loading it into the request's record would wipe out the changes the
                // client sent.
                auto stored = requests::MakeRecord<req::C0138Record>();
                if (const StoredItem got = LoadItem(c, *stored, doc, seq); got != StoredItem::Loaded)
                    return FieldNotRead(c, got, doc, seq, std::to_string(doc) + "/" + std::to_string(seq));
            }
            if (!c.db.Begin())
                return Failed(c, "not-served", c.db.LastError());
            // REPLACE keeps the sequence it was sent; NEW ignores it and takes the next free one.
            long own = seq;
            if (sub == "NEW") {
                own = NextItemSequence(c, doc);
            }
            // The sequence passed is the one to be stored under, so that a replaced item is not
            // compared with its own rows.
            FieldOutcome checked = CheckItem(c, r, own);
            if (checked.status != 0) {
                c.db.Rollback();
                return checked;
            }
            // Set only after the check, when the item is sure to be stored: a refused NEW returns
            // with the sequence the client sent.
            r.itemSequence = own;
            if (sub == "NEW")
                r.openDate = c.today;
            // The update date changes with each store, the open date only with NEW; on REPLACE the
            // client's open date is stored as sent.
            r.updateDate = c.today;
            if (!StoreItem(c, r) || !c.db.Commit()) {
                c.db.Rollback();
                return Failed(c, "not-served", c.db.LastError());
            }
            return {};
        }
        if (sub == "DELETE") {
            // The row is looked for directly and not loaded, so an item with a damaged body can
            // still be deleted.
            if (!c.db.QueryOne("SELECT seq FROM item_form WHERE doc = ? AND seq = ?", {doc, seq}))
                return Failed(c, "item-not-found", std::to_string(doc) + "/" + std::to_string(seq));
            const bool loans = c.db.QueryOne("SELECT id FROM loan WHERE doc = ? AND seq = ?", {doc, seq}).has_value();
            const bool holds = c.db.QueryOne("SELECT patron FROM hold WHERE doc = ? AND seq = ?", {doc, seq}).has_value();
            // The flags go back in either case, and they are how the client learns why an item is
            // still there.
            r.hasLoans = loans ? "Y" : "N";
            r.hasHolds = holds ? "Y" : "N";
            r.hasPhotocopyRequests = r.hasClaims = r.hasShortTermRequests = r.hasFullSlot = "N";
            // A loan stops the deletion whatever the client confirms; a hold stops it only until
            // the confirmation is "Y". Both return status 0 with nothing deleted. With no loan, a
            // hold and no confirmation the client gets hasHolds "Y"; sent again with "Y", the item
            // goes.
            if (loans || (holds && r.confirmation != "Y"))
                return {};
            if (!c.db.Begin())
                return Failed(c, "not-served", c.db.LastError());
            // The chain stops at the first failure, so the commit is reached only when the item is
            // gone from both tables.
            if (!c.db.Query("DELETE FROM item_form WHERE doc = ? AND seq = ?", {doc, seq}) ||
                !DeskItemGone(c, doc, seq) || !c.db.Commit()) {
                c.db.Rollback();
                return Failed(c, "not-served", c.db.LastError());
            }
            return {};
        }
        return Failed(c, "not-served", sub);
    });
}

// One line of the items list: barcode, sub-library, status, call number and
// description; the key is the item sequence.
// A damaged item's line says so in its description.
std::string ItemLine(Context& c, long doc, long seq) {
    auto r = requests::MakeRecord<req::C0138Record>();
    // A damaged row still gives its barcode, sub-library and status from the columns, so the line
    // can be recognised in the list; only the description is replaced by the notice.
    if (LoadItem(c, *r, doc, seq) == StoredItem::Damaged)
        r->description = c.db.ReplyText("item-form-damaged");
    // The widths must agree with the heading and the issue lines in ItemsOfRecord, or the columns
    // of the list no longer line up.
    return ListLine({{16, TrimmedRight(r->barcode)}, {10, TrimmedRight(r->subLibrary)}, {8, TrimmedRight(r->itemStatus)},
                     {22, TrimmedRight(r->location)}, {30, TrimmedRight(r->description)}},
                    Digits(seq, 6));
}

// Builds the list in three steps: the sequences are collected and ordered, filtered by
// sub-library, and only then is the page cut out of them. Positions and the total therefore count
// the filtered list, and full item records are loaded only for the lines tried on the page.
ServiceAnswer ItemsOfRecord(Context& c, const std::string& image, const std::string& sub) {
    return Typed<acq::C0122Record>(image, [&](acq::C0122Record& r) -> Outcome {
        // Only fixed text is added to the statement; values go into params in the order of their
        // placeholders, so a new condition must add both together.
        std::string sql = "SELECT seq, sublibrary FROM item_form WHERE doc = ?";
        std::vector<SqlValue> params{r.documentNumber};
        if (sub == "ORDER") {
            sql += " AND order_number = ?";
            params.push_back(TrimmedRight(r.orderNumber));
        } else if (sub == "SUBSC") {
            sql += " AND copy_seq = ?";
            params.push_back(r.copySequence);
        }
        const std::string sort = TrimmedRight(r.sortType);
        // An unknown or empty sort type falls back to the sequence. The sequence also breaks ties
        // between equal barcodes, so that pages of the same list do not overlap.
        sql += sort == "SERIAL" ? " ORDER BY seq DESC" : sort == "BARC" ? " ORDER BY barcode, seq" : " ORDER BY seq";
        std::vector<SqlRow> rows;
        c.db.Query(sql, params, &rows);
        // The sub-libraries asked for, without blank entries. When none is left, the filter below
        // lets each item through.
        std::vector<std::string> wanted;
        for (const std::string& code : r.subLibraries)
            if (!TrimmedRight(code).empty())
                wanted.push_back(TrimmedRight(code));
        // A serial's issues are items of its record too; the check-in keeps them.
        std::vector<SqlRow> issues;
        // Issues are added to the plain list only, not to those of an order or a subscription
        // copy.
        if (sub.empty() && c.db.QueryOne("SELECT name FROM sqlite_master WHERE type = 'table' AND name = 'ser_issue'", {}))
            c.db.Query("SELECT item, sublibrary, barcode, description FROM ser_issue WHERE doc = ? ORDER BY item",
                       {r.documentNumber}, &issues);
        // An issue that is not a form item has no row for ItemLine to load, so its line is made
        // here in full and kept by its sequence.
        std::map<long, std::string> issueLines;
        for (const SqlRow& row : issues) {
            const long seq = static_cast<long>(row[0].AsInteger());
            // An issue already stored through the forms is in the rows from item_form; adding it
            // again would list it twice.
            if (Kept(c, r.documentNumber, seq))
                continue;
            // Added in the shape of the form's rows, sequence and then sub-library, so the filter
            // below treats both alike.
            rows.push_back({row[0], row[1]});
            issueLines[seq] = ListLine({{16, row[2].AsText()}, {10, row[1].AsText()}, {8, ""}, {22, ""},
                                        {30, row[3].AsText()}},
                                       Digits(seq, 6));
        }
        std::vector<long> sequences;
        for (const SqlRow& row : rows)
            if (wanted.empty() || std::find(wanted.begin(), wanted.end(), row[1].AsText()) != wanted.end())
                sequences.push_back(static_cast<long>(row[0].AsInteger()));
        // The issues were added behind the items, so the two are merged by sorting: items 10 and
        // 30 with issue 20 arrive as 10, 30, 20 and are shown as 10, 20, 30.
        if (!issueLines.empty())
            std::sort(sequences.begin(), sequences.end());
        r.locatedLine = 0;
        for (std::size_t i = 0; i < sequences.size(); ++i)
            if (sequences[i] == r.locateSequence)
                r.locatedLine = static_cast<long>(i) + 1;
        if (r.locatedLine == 0 && !sequences.empty())
            r.locatedLine = 1;
        r.page.clear();
        // The heading is an entry of the page, but neither n nor the total counts it.
        AppendEntry(r.page, 50000,
                    ListLine({{16, "Barcode"}, {10, "Sub-lib."}, {8, "Status"}, {22, "Call number"}, {30, "Description"}}));
        long n = 0;
        // A page has at most 100 lines, and a negative count gives none.
        const long count = std::min<long>(std::max<long>(r.count, 0), 100);
        // Positions start at 1. With 45 items, first position 21 and a count of 20 the loop runs
        // over indexes 20 to 39; from 41 it gives the last five. A first position of 0 or less
        // gives the heading alone, and testing it keeps a negative index out of the vector.
        for (long i = r.firstPosition - 1; r.firstPosition > 0 && i < static_cast<long>(sequences.size()) && n < count;
             ++i) {
            const long seq = sequences[static_cast<std::size_t>(i)];
            const auto issue = issueLines.find(seq);
            // When the page text is full the loop ends early, and n then counts only the lines
            // that fitted.
            if (!AppendEntry(r.page, 50000, issue != issueLines.end() ? issue->second : ItemLine(c, r.documentNumber, seq)))
                break;
            ++n;
        }
        // The reply's count is the number of lines sent, so the next page begins at the first
        // position plus this count.
        r.count = n;
        r.total = static_cast<long>(sequences.size());
        return {};
    });
}

// An item's holdings links (C0912 list, C0910 new, C0911 link, C0913 unlink): the
// record's holdings records, the one the item is linked to selected; a new record takes
// the next number and is linked at once.
long NextHoldingsRecord(Context& c) {
    // One numbering serves all documents. An empty table gives 5000 and so 5001 as the first
    // record; after 5007 comes 5008.
    auto top = c.db.QueryOne("SELECT coalesce(max(record), 5000) FROM item_holdings", {});
    return (top ? static_cast<long>((*top)[0].AsInteger()) : 5000) + 1;
}

// Sets an item's holdings link, or removes it with record 0, and stores the item again as a whole,
// since the link is kept only in the body. The caller must have begun a transaction. The result
// alone does not say why it failed: got tells an item that could not be read from one that could
// not be written.
bool LinkItem(Context& c, long doc, long seq, long record, StoredItem& got) {
    auto item = requests::MakeRecord<req::C0138Record>();
    got = LoadItem(c, *item, doc, seq);
    if (got != StoredItem::Loaded)
        return false;
    item->holdingsLink = record;
    item->updateDate = c.today;
    return StoreItem(c, *item);
}

ServiceAnswer HoldingsOfItem(Context& c, const std::string& image, const std::string&) {
    return Typed<acq::C0912Record>(image, [&](acq::C0912Record& r) -> Outcome {
        auto item = requests::MakeRecord<req::C0138Record>();
        // A serial's issue is an item of the list before it is first stored: no holdings link yet.
        const bool issue = c.db.QueryOne("SELECT name FROM sqlite_master WHERE type = 'table' AND name = 'ser_issue'", {}) &&
                           c.db.QueryOne("SELECT 1 FROM ser_issue WHERE doc = ? AND item = ?",
                                         {r.documentNumber, r.itemSequence});
        const StoredItem got = LoadItem(c, *item, r.documentNumber, r.itemSequence);
        // Damage is refused before the issue is considered, because the link of a damaged item is
        // not known and no line could be shown as the linked one.
        if (got == StoredItem::Damaged)
            return DamagedItemForm(c, r.documentNumber, r.itemSequence);
        // An issue not stored yet goes on with the untouched record, which has no link, and still
        // gets the list of holdings to choose from.
        if (got == StoredItem::Missing && !issue)
            return c.Fail("item-not-found");
        std::vector<SqlRow> rows;
        c.db.Query("SELECT library, record, text FROM item_holdings WHERE doc = ? ORDER BY record", {r.documentNumber},
                   &rows);
        r.moreFlag = "N";
        r.continuation = 0;
        r.selectLine = 0;
        r.holdingsLibrary = kDemoLibrary;
        // Only a proposal for the client: NewHoldings works out the number again inside its
        // transaction, so it can differ if another record was added in between.
        r.recordNumber = NextHoldingsRecord(c);
        r.entries.clear();
        AppendEntry(r.entries, 50000, ListLine({{8, "Library"}, {12, "Record"}, {40, "Holdings"}}));
        // Starts at 1 because the heading counts as an entry here, unlike in the items list: three
        // holdings records give an entry count of 4.
        long n = 1;
        for (const SqlRow& row : rows) {
            const long record = static_cast<long>(row[1].AsInteger());
            const std::string linked = record == item->holdingsLink ? " (linked)" : "";
            // The key behind each line holds the library in five characters and then the record
            // number in nine digits; a client that picks the line can cut it at that place.
            if (!AppendEntry(r.entries, 50000,
                             ListLine({{8, row[0].AsText()}, {12, std::to_string(record)}, {40, row[2].AsText() + linked}},
                                      Column(row[0].AsText(), 5) + Digits(record, 9))))
                break;
            ++n;
            // The selected line leaves the heading out. For the second record n has just become 3,
            // so the line is 2; with no linked record it stays 0.
            if (record == item->holdingsLink)
                r.selectLine = n - 1;
        }
        r.entryCount = n;
        return {};
    });
}

ServiceAnswer NewHoldings(Context& c, const std::string& image, const std::string&) {
    return Typed<acq::C0910Record>(image, [&](acq::C0910Record& r) -> Outcome {
        if (!Kept(c, r.documentNumber, r.itemSequence))
            return c.Fail("item-not-found");
        if (!c.db.Begin())
            return c.Fail("not-served", c.db.LastError());
        // Taken inside the transaction that inserts it, so that the number read and the row
        // written belong together.
        const long record = NextHoldingsRecord(c);
        const std::string library = TrimmedRight(r.holdingsLibrary).empty() ? kDemoLibrary : TrimmedRight(r.holdingsLibrary);
        // Starts as Loaded because the insert comes before LinkItem: if the insert itself fails,
        // got is never set, and the answer must not speak of a damaged item.
        StoredItem got = StoredItem::Loaded;
        // The new record and the link to it stand or fall together; without the shared transaction
        // a failed link would leave a holdings record nothing points to.
        if (!c.db.Query("INSERT INTO item_holdings(record, library, doc, text) VALUES (?, ?, ?, ?)",
                        {record, library, r.documentNumber, "Holdings of record " + std::to_string(r.documentNumber)}) ||
            !LinkItem(c, r.documentNumber, r.itemSequence, record, got) || !c.db.Commit()) {
            // The reason is read before the rollback, which is a database call of its own and
            // could replace it.
            const std::string why = c.db.LastError();
            c.db.Rollback();
            return got == StoredItem::Damaged ? DamagedItemForm(c, r.documentNumber, r.itemSequence)
                                              : c.Fail("not-served", why);
        }
        r.replyLibrary = library;
        r.replyRecordNumber = record;
        return {};
    });
}

ServiceAnswer LinkHoldings(Context& c, const std::string& image, const std::string&) {
    return Typed<acq::C0911Record>(image, [&](acq::C0911Record& r) -> Outcome {
        // The holdings record must belong to the same document, so an item cannot be linked to the
        // holdings of another title.
        if (!c.db.QueryOne("SELECT record FROM item_holdings WHERE record = ? AND doc = ?", {r.recordNumber, r.documentNumber}))
            return c.Fail("item-not-found", "holdings " + std::to_string(r.recordNumber));
        if (!c.db.Begin())
            return c.Fail("not-served", c.db.LastError());
        StoredItem got = StoredItem::Loaded;
        // On failure only a damaged item has its own answer; anything else is reported as an item
        // not found.
        if (!LinkItem(c, r.documentNumber, r.itemSequence, r.recordNumber, got) || !c.db.Commit()) {
            c.db.Rollback();
            return got == StoredItem::Damaged ? DamagedItemForm(c, r.documentNumber, r.itemSequence)
                                              : c.Fail("item-not-found");
        }
        return {};
    });
}

ServiceAnswer UnlinkHoldings(Context& c, const std::string& image, const std::string&) {
    return Typed<acq::C0913Record>(image, [&](acq::C0913Record& r) -> Outcome {
        if (!c.db.Begin())
            return c.Fail("not-served", c.db.LastError());
        StoredItem got = StoredItem::Loaded;
        // Unlinking is linking to record 0. The holdings record itself stays and can be linked
        // again.
        if (!LinkItem(c, r.documentNumber, r.itemSequence, 0, got) || !c.db.Commit()) {
            c.db.Rollback();
            return got == StoredItem::Damaged ? DamagedItemForm(c, r.documentNumber, r.itemSequence)
                                              : c.Fail("item-not-found");
        }
        return {};
    });
}

// C0903: the labels of the items sent, in their order; a key of no item refuses them,
// naming it.
ServiceAnswer ItemLabels(Context& c, const std::string& image, const std::string&) {
    return Typed<acq::C0903Record>(image, [&](acq::C0903Record& r) -> Outcome {
        // Cleared first, so that a refusal does not return a file name the client sent.
        r.printout.file.clear();
        // A count out of range is refused, not cut down: labels for just some of the items sent
        // would look like a complete answer. The test also keeps the index below within the array.
        if (r.itemCount < 1 || r.itemCount > acq::C0903Record::kMaxItems)
            return c.Fail("item-not-found");
        std::vector<LabelItem> items;
        // All items are looked up before anything is stored, so one wrong key leaves no partial
        // printout behind.
        for (long i = 0; i < r.itemCount; ++i) {
            const auto& key = r.items[static_cast<std::size_t>(i)];
            auto item = FindLabelItem(c, key.documentNumber, key.itemSequence);
            if (!item)
                return c.Fail("item-not-found",
                              std::to_string(key.documentNumber) + "/" + std::to_string(key.itemSequence));
            items.push_back(*item);
        }
        const auto printed = StoreItemLabels(c, items);
        if (!printed)
            return c.Fail("not-served", c.db.LastError());
        r.printout.file = *printed;
        return {};
    });
}

// C0108: the volumes of a serial title whose every issue of the sub-library (every one
// when none is given) has arrived, each with its issues; a copy sequence names one of
// the title's subscription copies there, which must exist. The volume is an issue's
// first enumeration level.
ServiceAnswer CompletedVolumes(Context& c, const std::string& image, const std::string&) {
    return Typed<acq::C0108Record>(image, [&](acq::C0108Record& r) -> Outcome {
        r.printoutFile.clear();
        // The query compares exactly, so the code is trimmed and put in upper case first. It is
        // bound twice in each statement: an empty one makes the first half of the condition true
        // and so takes in all sub-libraries.
        const std::string subLibrary = Upper(Trimmed(r.subLibrary));
        // Copy sequence 0 means that no copy was named. A named one is only checked to exist; the
        // issues are chosen by title and sub-library.
        if (r.copySequence != 0 &&
            !c.db.QueryOne("SELECT 1 FROM ser_copy WHERE doc = ? AND seq = ? AND (? = '' OR sublibrary = ?)",
                           {r.documentNumber, r.copySequence, subLibrary, subLibrary}))
            return c.Fail("copy-not-found",
                          std::to_string(r.documentNumber) + "/" + std::to_string(r.copySequence));
        std::vector<SqlRow> rows;
        if (!c.db.Query("SELECT sublibrary, levels, description, arrival_date FROM ser_issue "
                        "WHERE doc = ? AND (? = '' OR sublibrary = ?) ORDER BY sublibrary, issue_date, item",
                        {r.documentNumber, subLibrary, subLibrary}, &rows))
            return c.Fail("not-served", c.db.LastError());
        if (rows.empty())
            return c.Fail("issue-not-found", std::to_string(r.documentNumber));
        // One volume in one sub-library: the same volume number held in two sub-libraries makes
        // two entries, each complete or not by itself.
        struct Volume {
            std::string subLibrary, name;
            std::vector<std::string> issues;
            bool complete = true;
        };
        std::vector<Volume> volumes;
        for (const SqlRow& row : rows) {
            // The levels are separated by bars and the first is the volume: "12|3" gives "12".
            // Without a bar the whole text is taken, and an empty one is printed as "(none)".
            const std::string levels = row[1].AsText();
            const std::string name = levels.substr(0, levels.find('|'));
            auto it = std::find_if(volumes.begin(), volumes.end(), [&](const Volume& v) {
                return v.subLibrary == row[0].AsText() && v.name == name;
            });
            // New volumes go to the end, so they keep the query's order of sub-library and then
            // issue date, and so do the issues within each.
            if (it == volumes.end())
                it = volumes.insert(volumes.end(), Volume{row[0].AsText(), name, {}, true});
            it->issues.push_back(row[2].AsText());
            // One issue without an arrival date makes the volume incomplete, and a later one that
            // has arrived cannot undo that.
            it->complete = it->complete && row[3].AsInteger() > 0;
        }
        const std::string title = StoredRecordTitle(c.db, r.documentNumber);
        // These two lines are the heading. The test for an empty result further down compares with
        // exactly this number, so a third heading line would need a change there.
        std::vector<std::string> lines{"DEMO - Completed volumes of " + std::to_string(r.documentNumber) +
                                           (title.empty() ? std::string() : " " + title),
                                       ""};
        for (const Volume& v : volumes) {
            if (!v.complete)
                continue;
            lines.push_back(v.subLibrary + "  Vol. " + (v.name.empty() ? std::string("(none)") : v.name) +
                            ": " + std::to_string(v.issues.size()) +
                            (v.issues.size() == 1 ? " issue" : " issues"));
            for (const std::string& issue : v.issues) lines.push_back("  " + issue);
        }
        if (lines.size() == 2)
            lines.push_back("No volume is complete yet.");
        const auto printed = StorePrintout(c, "completed-volumes", std::to_string(r.documentNumber), lines);
        if (!printed)
            return c.Fail("not-served", c.db.LastError());
        r.printoutFile = *printed;
        return {};
    });
}

// C0318: a serial issue back from routing, by its barcode: the slip that sends it on
// lists the title's routing lists of the issue's sub-library with their members in
// routing order; the title's document number comes back so the client can show its
// routing lists anew. An issue of a title without routing lists is refused.
ServiceAnswer RoutingReturn(Context& c, const std::string& image, const std::string&) {
    return Typed<acq::C0318Record>(image, [&](acq::C0318Record& r) -> Outcome {
        // Both reply fields are cleared first and set only at the end, so a refusal names neither
        // a slip nor a title.
        r.printoutFile.clear();
        r.documentNumber = 0;
        const std::string barcode = Trimmed(r.barcode);
        // An empty barcode is not looked up, since it could match an issue that was never given
        // one.
        auto issue = barcode.empty() ? std::nullopt
                                     : c.db.QueryOne(
                                           "SELECT doc, item, sublibrary, description FROM ser_issue "
                                           "WHERE barcode = ?",
                                           {barcode});
        if (!issue)
            return c.Fail("item-not-found", barcode);
        const long doc = static_cast<long>((*issue)[0].AsInteger());
        std::vector<SqlRow> members;
        // The subscription copy supplies the sub-library, which the routing list itself lacks.
        // Only lists with status AC are taken. The inner join on members drops lists that have
        // none, while the left join keeps a member without a patron row and prints an empty name.
        if (!c.db.Query("SELECT l.num, l.note, m.position, m.id, COALESCE(p.name, '') FROM ser_rout l "
                        "JOIN ser_copy k ON k.doc = l.doc AND k.seq = l.seq "
                        "JOIN ser_rout_member m ON m.doc = l.doc AND m.seq = l.seq AND m.num = l.num "
                        "LEFT JOIN patron p ON p.id = m.id "
                        "WHERE l.doc = ? AND k.sublibrary = ? AND l.status = 'AC' ORDER BY l.num, m.position",
                        {doc, (*issue)[2].AsText()}, &members))
            return c.Fail("not-served", c.db.LastError());
        // No rows can mean no list at all, none for this sub-library, none with status AC, or only
        // lists without members; the client gets one answer for all of them.
        if (members.empty())
            return c.Fail("no-routing-list", barcode);
        const std::string title = StoredRecordTitle(c.db, doc);
        std::vector<std::string> lines{"DEMO - Routing slip", (title.empty() ? std::to_string(doc) : title),
                                       barcode + "  " + (*issue)[3].AsText(), ""};
        // The rows come ordered by list number, so a change of number starts a new list on the
        // slip. The start value of -1 makes the first row print its heading.
        long list = -1;
        for (const SqlRow& m : members) {
            if (m[0].AsInteger() != list) {
                list = static_cast<long>(m[0].AsInteger());
                lines.push_back("Routing list " + std::to_string(list) +
                                (m[1].AsText().empty() ? std::string() : ": " + m[1].AsText()));
            }
            lines.push_back("  " + std::to_string(m[2].AsInteger()) + ". " + m[3].AsText() + " " +
                            m[4].AsText());
        }
        const auto printed = StorePrintout(c, "routing-slip", barcode, lines);
        if (!printed)
            return c.Fail("not-served", c.db.LastError());
        r.printoutFile = *printed;
        r.documentNumber = doc;
        return {};
    });
}

// The item set of the staff user (C0916 ADD): an existing set is replaced only when the
// request says so (21 asks); 25 says how many items the set holds.
ServiceAnswer ItemSet(Context& c, const std::string& image, const std::string& sub) {
    return Typed<acq::C0916Record>(image, [&](acq::C0916Record& r) -> Outcome {
        // Each staff user has one set, found by the name in the request's header.
        const std::string user = TrimmedRight(r.header.staffUser);
        auto held = c.db.QueryOne("SELECT count(*) FROM item_set WHERE user = ?", {user});
        const long existing = held ? static_cast<long>((*held)[0].AsInteger()) : 0;
        // Bounds the loop over the record's fixed array of sequences, whatever count the client
        // sent.
        const long count = std::clamp<long>(r.count, 0, acq::C0916Record::kMaxSequences);
        // Asked before the transaction begins, so the question leaves the old set as it was. The
        // client repeats the request with replaceFlag "Y" to go ahead. An empty set needs no
        // question.
        if (sub == "ADD" && existing > 0 && r.replaceFlag != "Y")
            return {21, existing == 1 ? std::string("A set of 1 item exists.")
                                      : "A set of " + std::to_string(existing) + " items exists.",
                    "SET EXISTS"};
        if (!c.db.Begin())
            return c.Fail("not-served", c.db.LastError());
        // ADD replaces the set, so the old one is emptied first, within the same transaction: if
        // an insert fails, the user gets the old set back. DELETE skips this and starts as
        // successful.
        bool stored = sub != "ADD" || c.db.Query("DELETE FROM item_set WHERE user = ?", {user});
        // The loop ends at the first failed statement, and the test after it rolls everything
        // back.
        for (long i = 0; stored && i < count; ++i) {
            const long seq = r.itemSequences[static_cast<std::size_t>(i)];
            // A sequence sent twice does not make the ADD fail, as conflicting rows are ignored.
            // DELETE takes out only the sequences named.
            stored = sub == "ADD" ? c.db.Query("INSERT OR IGNORE INTO item_set(user, doc, seq) VALUES (?, ?, ?)",
                                               {user, r.documentNumber, seq})
                                  : c.db.Query("DELETE FROM item_set WHERE user = ? AND doc = ? AND seq = ?",
                                               {user, r.documentNumber, seq});
        }
        if (!stored || !c.db.Commit()) {
            c.db.Rollback();
            return c.Fail("not-served", c.db.LastError());
        }
        // Counted from the table after the commit and not from the request: after a DELETE it is
        // what remains, and repeats or sequences that were not in the set do not distort it.
        auto now = c.db.QueryOne("SELECT count(*) FROM item_set WHERE user = ?", {user});
        const long long inSet = now ? (*now)[0].AsInteger() : 0;
        return {25, inSet == 1 ? std::string("1 item is in the set.") : std::to_string(inSet) + " items are in the set.",
                "SET"};
    });
}

// The invoices of an order (C0159): the invoices of the order's vendor, one page.
ServiceAnswer OrderInvoices(Context& c, const std::string& image, const std::string&) {
    return Typed<acq::C0159Record>(image, [&](acq::C0159Record& r) -> Outcome {
        // An order is not tied to its invoices directly; its vendor is the link between them.
        auto order = c.db.QueryOne("SELECT vendor FROM acq_order WHERE doc = ? AND order_number = ?",
                                   {r.documentNumber, TrimmedRight(r.orderNumber)});
        if (!order)
            return c.Fail("no-order", TrimmedRight(r.orderNumber));
        std::vector<SqlRow> rows;
        c.db.Query("SELECT number, status FROM acq_invoice WHERE vendor = ? ORDER BY number", {(*order)[0].AsText()},
                   &rows);
        r.entries.clear();
        AppendEntry(r.entries, 50000, ListLine({{20, "Invoice"}, {10, "Status"}}));
        // The heading is counted, so an order whose vendor has no invoices answers with 1.
        long n = 1;
        for (const SqlRow& row : rows) {
            const std::string key = (*order)[0].AsText() + " " + row[0].AsText();
            // The key holds vendor and invoice number in 40 characters and then a readable text in
            // 200, so the two widths fix where a client finds each part.
            if (!AppendEntry(r.entries, 50000,
                             ListLine({{20, row[0].AsText()}, {10, row[1].AsText()}},
                                      Column(key, 40) + Column("Invoice " + row[0].AsText(), 200))))
                break;
            ++n;
        }
        r.entryCount = n;
        r.more = "N";
        return {};
    });
}

// Several items of a record changed at once (C0902): GET gives an item's values as a
// selection; CHANGE gives the listed items (or, without a list, every item of the
// record that has the selection's values) the change's values that are not empty,
// and answers how many were found and how many changed.
bool Matches(const req::C0138Record& item, const req::ItemSelection& s) {
    // An empty value in the selection accepts anything, so a wholly empty selection matches each
    // item of the record. Trailing blanks are ignored on both sides because record fields can be
    // padded.
    auto same = [](const std::string& wanted, const std::string& has) {
        return TrimmedRight(wanted).empty() || TrimmedRight(wanted) == TrimmedRight(has);
    };
    return same(s.subLibrary, item.subLibrary) && same(s.collection, item.collection) &&
           same(s.status, item.itemStatus) && same(s.processStatus, item.processStatus) &&
           same(s.orderNumber, item.orderNumber) && same(s.copyNumber, item.copy) &&
           same(s.materialType, item.material) && same(s.depository, item.depository) &&
           same(s.locationType, item.locationType) && same(s.location, item.location);
}

// Copies only the values that are given, which means a field cannot be emptied this way: a blank
// leaves the item as it is.
void Apply(req::C0138Record& item, const req::ItemChange& c) {
    auto set = [](std::string& field, const std::string& value) {
        if (!TrimmedRight(value).empty())
            field = TrimmedRight(value);
    };
    set(item.subLibrary, c.subLibrary);
    set(item.collection, c.collection);
    set(item.itemStatus, c.status);
    set(item.processStatus, c.processStatus);
    set(item.copy, c.copyNumber);
    set(item.material, c.materialType);
    set(item.depository, c.depository);
    set(item.locationType, c.locationType);
    set(item.location, c.location);
    set(item.orderNumber, c.orderNumber);
    // Any other value, blank included, means no change, so the item's own flag stays.
    if (c.tempLocation == "Y" || c.tempLocation == "N")
        item.tempLocation = c.tempLocation;
    // A date that was not filled in, such as 0, is below this limit and leaves the item's arrival
    // date alone.
    if (c.arrivalDate > 19000101)
        item.arrivalDate = c.arrivalDate;
}

// The item forms work in an administrative library; the desk's own changes of its
// items go on to the desk's answer.
bool AdministrativeLibrary(Context& c, const std::string& image) {
    // Unpacked only for the library code in its header. A library the table does not know counts
    // as not administrative.
    auto r = requests::MakeRecord<req::C0902Record>();
    r->SetImage(image);
    r->Unpack();
    auto row = c.db.QueryOne("SELECT kind FROM library WHERE code = ?", {TrimmedRight(r->header.libraryCode)});
    return row && (*row)[0].AsText() == "ADM";
}

ServiceAnswer ChangeItems(Context& c, const std::string& image, const std::string& sub) {
    // Asked before anything else, so a request for the desk goes on with its image unchanged.
    if (!AdministrativeLibrary(c, image))
        return Refuse(image, kStatusFailed, c.db.ReplyText("not-served"), kPassOn);
    return Typed<req::C0902Record>(image, [&](req::C0902Record& r) -> Outcome {
        const long doc = r.documentNumber;
        // Gives back an item's values in the form CHANGE expects as its selection, so the client
        // can use one item as the pattern for finding others like it.
        if (sub == "GET") {
            auto item = requests::MakeRecord<req::C0138Record>();
            if (const StoredItem got = LoadItem(c, *item, doc, r.itemSequence); got != StoredItem::Loaded)
                return NotRead(c, got, doc, r.itemSequence,
                               std::to_string(doc) + "/" + std::to_string(r.itemSequence));
            req::ItemSelection& s = r.select;
            // A link of 0 means none and is shown as an empty text, not as the number.
            s.holdingsLink = item->holdingsLink != 0 ? std::to_string(item->holdingsLink) : std::string();
            s.copyNumber = TrimmedRight(item->copy);
            s.collection = TrimmedRight(item->collection);
            s.subLibrary = TrimmedRight(item->subLibrary);
            s.status = TrimmedRight(item->itemStatus);
            s.processStatus = TrimmedRight(item->processStatus);
            s.locationType = TrimmedRight(item->locationType);
            s.location = TrimmedRight(item->location);
            s.depository = TrimmedRight(item->depository);
            s.materialType = TrimmedRight(item->material);
            s.orderNumber = TrimmedRight(item->orderNumber);
            return {};
        }
        std::vector<long> targets;
        const long listed = std::clamp<long>(r.itemCount, 0, static_cast<long>(req::C0902Record::kMaxItems));
        // A list from the client decides alone, and the selection is then not looked at. Without
        // one, all the record's form items are candidates and the selection filters them below.
        if (listed > 0) {
            for (long i = 0; i < listed; ++i) targets.push_back(r.itemSequences[static_cast<std::size_t>(i)]);
        } else {
            std::vector<SqlRow> rows;
            c.db.Query("SELECT seq FROM item_form WHERE doc = ? ORDER BY seq", {doc}, &rows);
            for (const SqlRow& row : rows) targets.push_back(static_cast<long>(row[0].AsInteger()));
        }
        if (!c.db.Begin())
            return c.Fail("not-served", c.db.LastError());
        long found = 0, changed = 0;
        for (long seq : targets) {
            // A fresh record for each item: LoadItem leaves some fields alone when a row has no
            // body, and those would otherwise carry over from the item before.
            auto item = requests::MakeRecord<req::C0138Record>();
            // A damaged item's values are not known: the whole change is refused.
            const StoredItem got = LoadItem(c, *item, doc, seq);
            // Items changed earlier in this loop are taken back too, as they share the
            // transaction.
            if (got == StoredItem::Damaged) {
                c.db.Rollback();
                return DamagedItemForm(c, doc, seq);
            }
            // A listed item that does not exist is passed over, not refused, and shows only as a
            // lower count. The comparison must come before Apply, which overwrites the very fields
            // it looks at.
            if (got == StoredItem::Missing || (listed == 0 && !Matches(*item, r.select)))
                continue;
            ++found;
            Apply(*item, r.change);
            item->updateDate = c.today;
            if (!StoreItem(c, *item)) {
                c.db.Rollback();
                return c.Fail("not-served", c.db.LastError());
            }
            ++changed;
        }
        if (!c.db.Commit()) {
            c.db.Rollback();
            return c.Fail("not-served", c.db.LastError());
        }
        // The answer text is the two counts, five digits each and without a separator, so the
        // client splits it after the fifth.
        return {kStatusOk, Digits(found, 5) + Digits(changed, 5), "CHANGED"};
    });
}

// The display of an item the item forms made (C0152 without a sub-function); the
// desk's items and their history entries go on to the desk's answer.
ServiceAnswer ItemDisplay(Context& c, const std::string& image, const std::string& sub) {
    auto asked = requests::MakeRecord<req::C0152Record>();
    asked->SetImage(image);
    asked->Unpack();
    const long doc = asked->documentNumber, seq = asked->itemSequence;
    const bool desk = c.db.QueryOne("SELECT seq FROM item WHERE doc = ? AND seq = ?", {doc, seq}).has_value();
    // An item with a barcode has a desk row, because DeskItemFollows writes one with each store.
    // What is left to show here is therefore mostly items without a barcode.
    if (!sub.empty() || desk || !Kept(c, doc, seq))
        return Refuse(image, kStatusFailed, c.db.ReplyText("item-not-found"), kPassOn);
    return Typed<req::C0152Record>(image, [&](req::C0152Record& r) -> Outcome {
        auto item = requests::MakeRecord<req::C0138Record>();
        // Loaded again inside the handler, as the check before it asked only whether a row exists.
        if (LoadItem(c, *item, doc, seq) == StoredItem::Damaged)
            return DamagedItemForm(c, doc, seq);
        // The stored texts become part of markup, so each is escaped; a barcode or status with an
        // angle bracket would otherwise break the display.
        r.text = "##LABEL Item##<p><b>Item " + std::to_string(doc) + "/" + std::to_string(seq) + "</b></p><p>Barcode " +
                 EscapeHtml(TrimmedRight(item->barcode)) + ", sub-library " + EscapeHtml(TrimmedRight(item->subLibrary)) +
                 ", status " + EscapeHtml(TrimmedRight(item->itemStatus)) + "</p>";
        return {};
    });
}

// The issues a record's items can be bound from (C0901 "BIND"): every item, its key
// the item sequence and a four-digit issue number; and the check before a binding
// (C0905): every listed item must exist.
ServiceAnswer BindableItems(Context& c, const std::string& image, const std::string&) {
    return Typed<acq::C0901Record>(image, [&](acq::C0901Record& r) -> Outcome {
        std::vector<SqlRow> rows;
        c.db.Query("SELECT seq FROM item_form WHERE doc = ? ORDER BY seq", {r.documentNumber}, &rows);
        std::vector<long> sequences;
        for (const SqlRow& row : rows) sequences.push_back(static_cast<long>(row[0].AsInteger()));
        // Stays 0 when the item asked for is not in the list, so the client can tell that nothing
        // is selected.
        r.selectedPosition = 0;
        for (std::size_t i = 0; i < sequences.size(); ++i)
            if (sequences[i] == r.itemSequence)
                r.selectedPosition = static_cast<long>(i) + 1;
        std::string page;
        AppendEntry(page, 50000, ListLine({{16, "Barcode"}, {30, "Description"}}));
        long n = 0;
        const long count = std::min<long>(std::max<long>(r.count, 0), 100);
        // Pages as in ItemsOfRecord: positions count from 1, at most 100 lines, and a first
        // position below 1 gives only the heading.
        for (long i = r.firstPosition - 1; r.firstPosition > 0 && i < static_cast<long>(sequences.size()) && n < count;
             ++i) {
            const long seq = sequences[static_cast<std::size_t>(i)];
            auto item = requests::MakeRecord<req::C0138Record>();
            if (LoadItem(c, *item, r.documentNumber, seq) == StoredItem::Damaged)
                item->description = c.db.ReplyText("item-form-damaged");
            // The issue number is the last four digits of the sequence, so 12340 becomes 2340.
            // Such numbers can repeat within a record; the sequence in front of it is what
            // identifies the item.
            const std::string line = ListLine({{16, TrimmedRight(item->barcode)}, {30, TrimmedRight(item->description)}},
                                              Digits(seq, 6) + " " + Digits(seq % 10000, 4));
            if (!AppendEntry(page, 50000, line))
                break;
            ++n;
        }
        r.page = page;
        r.count = n;
        r.total = static_cast<long>(sequences.size());
        return {};
    });
}

ServiceAnswer CheckBinding(Context& c, const std::string& image, const std::string&) {
    return Typed<acq::C0905Record>(image, [&](acq::C0905Record& r) -> Outcome {
        // Cuts the count to what the record's array can hold before it is used as an index. An
        // empty list is refused, since there would be nothing to bind.
        const long count = std::clamp<long>(r.count, 0, acq::C0905Record::kMaxSequences);
        if (count == 0)
            return c.Fail("item-not-found");
        // Stops at the first sequence without a form row and names it. Nothing is reserved, so
        // BIND works from the tables as they are when it runs.
        for (long i = 0; i < count; ++i)
            if (!Kept(c, r.documentNumber, r.itemSequences[static_cast<std::size_t>(i)]))
                return c.Fail("item-not-found", std::to_string(r.itemSequences[static_cast<std::size_t>(i)]));
        return {};
    });
}

// The parts of a call number (C0915): GET-DEF proposes the record's number as the
// call number and "A" as the author number; GET gives the picked code (with its tag)
// as the author number or, for the chronology number, the code and this year's digits.
ServiceAnswer CallNumberParts(Context& c, const std::string& image, const std::string& sub) {
    return Typed<acq::C0915Record>(image, [&](acq::C0915Record& r) -> Outcome {
        // Proposals fill only what is empty, so a call number the user has already typed is kept.
        if (sub == "GET-DEF") {
            if (TrimmedRight(r.callNumber).empty())
                r.callNumber = "DOC " + std::to_string(r.documentNumber);
            if (TrimmedRight(r.itemPart1).empty())
                r.itemPart1 = "A";
            return {};
        }
        const std::string picked = TrimmedRight(r.pickedText);
        if (picked.empty())
            return c.Fail("item-not-found");
        // The author number is replaced when it is empty or when the pick comes with a tag. A pick
        // without a tag leaves an existing author number alone and reaches only the chronology
        // number.
        if (TrimmedRight(r.itemPart1).empty() || !TrimmedRight(r.tagCode).empty())
            r.itemPart1 = TrimmedRight(r.tagCode) + picked;
        // The day is a number of year, month and day: 20310402 divided by 10000 is 2031, and the
        // remainder by 100 is 31, so a pick of "A5" gives "31 A5".
        r.itemPart2 = Digits((c.today / 10000) % 100, 2) + " " + picked;
        return {};
    });
}

}  // namespace

// Lets the other services read an item by the same rules as the forms. On Damaged the record holds
// the columns only and must not be stored again, or the incomplete values would replace the body.
StoredItem LoadItemRecord(Context& c, requests::C0138Record& r, long doc, long seq) {
    return LoadItem(c, r, doc, seq);
}

Outcome DamagedItemForm(Context& c, long doc, long seq) {
    return c.Fail("item-form-damaged", std::to_string(doc) + "/" + std::to_string(seq));
}

// Writes the form's and the desk's row without a transaction of its own; a caller that needs both
// or neither must begin one.
bool StoreItemRecord(Context& c, requests::C0138Record& r) {
    return StoreItem(c, r);
}

// Carries a change made at the desk over to the form's row. An item without a form row needs
// nothing and gives true. False means that the row is damaged or could not be written, and damaged
// tells which of the two it was.
bool ItemFormFollowsDesk(Context& c, long doc, long seq, const DeskItemPlace& place, bool& damaged) {
    auto r = requests::MakeRecord<req::C0138Record>();
    const StoredItem got = LoadItem(c, *r, doc, seq);
    damaged = got == StoredItem::Damaged;
    if (got != StoredItem::Loaded)
        return !damaged;
    // A value that is absent leaves the field as it is, while an empty one that is present clears
    // it. That differs from Apply, where empty means no change.
    auto take = [](std::string& field, const std::optional<std::string>& value) {
        if (value)
            field = *value;
    };
    take(r->subLibrary, place.subLibrary);
    take(r->itemStatus, place.status);
    take(r->processStatus, place.processStatus);
    take(r->collection, place.collection);
    take(r->location, place.location);
    take(r->secondLocation, place.secondLocation);
    take(r->depository, place.depository);
    // The desk already holds these values: only the form's row is written.
    return StoreFormRow(c, *r);
}

// Makes the items of an order one after another and stops at the first failure, with the reason in
// why. It begins no transaction, so items already made stay unless the caller rolls back. A count
// of 0 or less makes nothing and succeeds.
bool AddOrderItems(Context& c, long doc, const std::string& orderNumber, const std::string& subLibrary,
                   const std::string& collection, long count, std::string& why) {
    for (long made = 0; made < count; ++made) {
        auto r = requests::MakeRecord<req::C0138Record>();
        r->documentNumber = doc;
        // Works only because the item of the round before is already stored: three items for an
        // empty record get 10, 20 and 30.
        r->itemSequence = NextItemSequence(c, doc);
        // The record's barcode with the next copy number no item has.
        for (long copy = 2; r->barcode.empty(); ++copy) {
            // For document 1234 it tries B1234-2, then B1234-3 and so on until neither table has
            // the barcode. The loop ends once the record's barcode is no longer empty.
            const std::string barcode = "B" + std::to_string(doc) + "-" + std::to_string(copy);
            if (!c.db.QueryOne("SELECT doc FROM item_form WHERE barcode = ? UNION ALL SELECT doc FROM item WHERE "
                               "barcode = ?",
                               {barcode, barcode}))
                r->barcode = barcode;
        }
        r->subLibrary = subLibrary;
        r->collection = collection;
        r->itemStatus = "01";
        r->material = "BOOK";
        r->tempLocation = "N";
        r->orderNumber = orderNumber;
        r->openDate = r->updateDate = r->arrivalDate = c.today;
        if (!StoreItem(c, *r)) {
            why = c.db.LastError();
            return false;
        }
    }
    return true;
}

// The table that leads requests to the handlers: for each service code the length of its record,
// the sub-functions taken and the function that answers. An empty name stands for a request
// without a sub-function. A sub-function added to a handler must be entered here as well, and one
// of the item record also in NotOurs.
std::vector<ServiceRow> ItemFormServices() {
    return {
        {"C0122", {acq::C0122Record::kWireLength, {"", "SUBSC", "ORDER"}, &ItemsOfRecord}},
        {"C0138",
         {req::C0138Record::kWireLength,
          {"GET", "NEW", "REPLACE", "DELETE", "CORRECT", "CHK-PRM", "CHK-PRM-1", "NEW-CHK", "G-O-ITEM", "BIND",
           "BIND-INFO"},
          &ItemRecord}},
        {"C0912", {acq::C0912Record::kWireLength, {"*"}, &HoldingsOfItem}},
        {"C0910", {acq::C0910Record::kWireLength, {"*"}, &NewHoldings}},
        {"C0911", {acq::C0911Record::kWireLength, {"*"}, &LinkHoldings}},
        {"C0913", {acq::C0913Record::kWireLength, {"*"}, &UnlinkHoldings}},
        {"C0903", {acq::C0903Record::kWireLength, {"*"}, &ItemLabels}},
        {"C0108", {acq::C0108Record::kWireLength, {"*"}, &CompletedVolumes}},
        {"C0318", {acq::C0318Record::kWireLength, {""}, &RoutingReturn}},
        {"C0916", {acq::C0916Record::kWireLength, {"ADD", "DELETE"}, &ItemSet}},
        {"C0159", {acq::C0159Record::kWireLength, {"*"}, &OrderInvoices}},
        {"C0915", {acq::C0915Record::kWireLength, {"GET-DEF", "GET"}, &CallNumberParts}},
        {"C0902", {req::C0902Record::kWireLength, {"GET", "CHANGE"}, &ChangeItems}},
        {"C0152", {req::C0152Record::kWireLength, {""}, &ItemDisplay}},
        {"C0901", {acq::C0901Record::kWireLength, {"BIND"}, &BindableItems}},
        {"C0905", {acq::C0905Record::kWireLength, {"*"}, &CheckBinding}},
    };
}

}  // namespace vorla::demo::service
