// The desk's refusals and reports on the demo server: an item's hold requests and
// bookings as refusal lists (C0436 HOLD and BOOKING), the refusal itself (C0485, the
// request leaving every list), a booking's full text (C0470 BOOKING, every stored text
// escaped), its slip (C0429 PRINT), the reading room of a patron (C0451: the list, the
// moves and the reroute), the station's cash report (C0709) and the reading-room report
// (C0456), print files, and the reading-room shelf report (C0458), which has nothing to
// print (the demo keeps no day an item was routed). Tables and samples are in
// areas/shelf.sql. Every value is bound, every change is one transaction.
#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "circulation/HoldRecords.h"
#include "pelvo/requests/BookingRecords.h"
#include "pelvo/requests/CashRecords.h"
#include "pelvo/requests/ReturnRecords.h"
#include "tools/demo/DemoServiceKit.h"

namespace vorla::demo::service {

namespace pel = vorla::pelvo;

namespace {

// One row of the item table as the request lists need it. ItemAt fills it from the stored row, so
// later queries use doc and seq as the database holds them.
struct ShelfItem {
    // The pair identifies an item; hold, booking and reading_room rows refer to an item by both
    // numbers, and a query on doc alone could mix several items of one document.
    long doc = 0, seq = 0;
    std::string barcode, title;
};

// Looks an item up by its document and sequence. The members are filled by position, so the order
// of the SELECT list must match that of ShelfItem; nullopt means that no row was found, and the
// caller turns it into its own failure.
std::optional<ShelfItem> ItemAt(Context& c, long doc, long seq) {
    auto row = c.db.QueryOne("SELECT doc, seq, barcode, title FROM item WHERE doc = ? AND seq = ?", {doc, seq});
    if (!row)
        return std::nullopt;
    return ShelfItem{static_cast<long>((*row)[0].AsInteger()), static_cast<long>((*row)[1].AsInteger()),
                     (*row)[2].AsText(), (*row)[3].AsText()};
}

// Hands the request image back unchanged under kPassOn. The functions below return it before they
// alter anything, when the sub-service or the request itself is not one they answer.
ServiceAnswer PassOn(const std::string& image) { return {false, image, kPassOn, {}}; }

// Runs the statements in the order given as one transaction, each with its own bound values. False
// means that a step or the commit failed and the steps were rolled back, so callers can report a
// failure without undoing anything themselves.
bool Change(Context& c, const std::vector<std::pair<std::string, std::vector<SqlValue>>>& steps) {
    if (!c.db.Begin())
        return false;
    for (const auto& [sql, params] : steps)
        if (!c.db.Query(sql, params)) {
            // Undoes the steps that had already succeeded: a refusal whose INSERT fails, for
            // example, gets its deleted hold back.
            c.db.Rollback();
            return false;
        }
    if (!c.db.Commit()) {
        // A failed commit is rolled back as well, so that no transaction is left open for the next
        // request on this connection.
        c.db.Rollback();
        return false;
    }
    return true;
}

// C0436 HOLD and BOOKING: the item's lines, then its requests, each with the key the
// desk reads (pickup 5, document 9, sequence 6, request 4, letter type 2, kind, status,
// active flag, count 4).
ServiceAnswer RequestsOfItem(Context& c, const std::string& image, const std::string& sub) {
    // Past this test sub is one of two values, which is why the code below can treat everything
    // other than HOLD as a booking.
    if (sub != "HOLD" && sub != "BOOKING")
        return PassOn(image);
    return Typed<pel::C0436Record>(image, [&](pel::C0436Record& r) -> Outcome {
        auto item = ItemAt(c, r.documentNumber, r.itemSequence);
        if (!item)
            return c.Fail("item-not-found");
        // The width comes from the record's own layout of the lines field, so the entries follow
        // that layout if it changes.
        constexpr std::size_t width =
            static_cast<std::size_t>(pel::C0436Record::Place(&pel::C0436Record::lines).width);
        std::vector<SqlRow> rows;
        // Both queries return number, pick-up, patron name and patron id in columns 0 to 3, so the
        // key below is built the same way for either. Columns 4 and 5 differ: status and kind for
        // a hold, start and end date for a booking. A hold without a hold_request row gets kind H
        // and so counts as an ordinary one, not a title request.
        if (sub == "HOLD")
            c.db.Query("SELECT h.id, COALESCE(h.pickup, ''), p.name, p.id, h.status, COALESCE(q.kind, 'H') "
                       "FROM hold h JOIN patron p ON p.id = h.patron LEFT JOIN hold_request q ON q.id = h.id "
                       "WHERE h.doc = ? AND h.seq = ? ORDER BY h.id",
                       {item->doc, item->seq}, &rows);
        else
            c.db.Query("SELECT b.booking_seq, COALESCE(b.pickup, ''), p.name, p.id, b.start_date, b.end_date "
                       "FROM booking b JOIN patron p ON p.id = b.patron WHERE b.doc = ? AND b.seq = ? "
                       "ORDER BY b.booking_seq",
                       {item->doc, item->seq}, &rows);
        r.itemBarcode = item->barcode;
        r.lines.clear();
        AppendEntry(r.lines, width, ListLine({{70, "Title"}, {30, "Barcode"}}));
        AppendEntry(r.lines, width, ListLine({{70, item->title}, {30, item->barcode}}));
        // The counts let the two parts of the single lines field be told apart: firstCount covers
        // the item's heading and its one line, secondCount the requests' heading and their lines.
        // An item with three holds that all fit gives 2 and 4.
        r.firstCount = 2;
        if (sub == "HOLD")
            AppendEntry(r.lines, width, ListLine({{20, "Pick-up"}, {20, "Status"}, {60, "Patron"}}));
        else
            AppendEntry(r.lines, width, ListLine({{20, "Pick-up"}, {30, "Booked"}, {50, "Patron"}}));
        r.secondCount = 1;
        // The rows are read in request order, and their line and key are made together, so each
        // shown line carries the key of its own request.
        for (const auto& row : rows) {
            // Both flags are forced to false for bookings, whose columns 4 and 5 hold dates and
            // must not be read as a status or kind.
            const bool title = sub == "HOLD" && row[5].AsText() == "T";
            const bool onShelf = sub == "HOLD" && row[4].AsText() == "S";
            // With the widths listed above, the pick-up starts at offset 0, the document at 5, the
            // sequence at 14, the request at 20, the letter type at 24, kind, status and active
            // flag at 26, 27 and 28, and the count at 29. A blank at 33 precedes the patron's id,
            // which has no fixed width and is parted from the name by another blank. Changing one
            // width moves everything after it.
            const std::string key = Column(row[1].AsText(), 5) + Digits(item->doc, 9) + Digits(item->seq, 6) +
                                    Digits(row[0].AsInteger(), 4) + "01" + (title ? "T" : " ") +
                                    (onShelf ? "S" : " ") + "Y" + Digits(title ? 1 : 0, 4) + " " +
                                    row[3].AsText() + " " + row[2].AsText();
            const std::string line =
                sub == "HOLD"
                    ? ListLine({{20, row[1].AsText()}, {20, onShelf ? "On the hold shelf" : "Waiting"},
                                {60, row[2].AsText()}},
                               key)
                    : ListLine({{20, row[1].AsText()},
                                {30, ShownDate(static_cast<long>(row[4].AsInteger())) + " - " +
                                         ShownDate(static_cast<long>(row[5].AsInteger()))},
                                {50, row[2].AsText()}},
                               key);
            // The list ends at the first line that AppendEntry refuses. The count is raised only
            // after a line was taken, so it never includes one that is not in the field.
            if (!AppendEntry(r.lines, width, line))
                break;
            ++r.secondCount;
        }
        return {};
    });
}

// C0485: the refused request leaves the item's lists; the note is kept with the refusal.
ServiceAnswer Refusal(Context& c, const std::string& image, const std::string& sub) {
    // A photocopy request is closed and stays in its table, while a hold or booking is deleted. In
    // each case a request_refusal row is written in the same transaction, so a request cannot
    // vanish without its refusal or be recorded as refused while still listed.
    return Typed<pel::C0485Record>(image, [&](pel::C0485Record& r) -> Outcome {
        // No slip is made here, so the answer must not carry a file name that came in with the
        // request.
        r.printout.file.clear();
        if (sub == "REF-PHOTO") {
            auto p = c.db.QueryOne("SELECT doc, seq, patron, closed FROM photo_request WHERE number = ?",
                                   {r.photocopyNumber});
            if (!p)
                return c.Fail("photo-not-found", std::to_string(r.photocopyNumber));
            // Since the row survives a refusal, the closed mark is what stops a second one;
            // without this test the same photocopy request could get two refusal rows.
            if ((*p)[3].AsInteger() != 0)
                return c.Fail("refusal-closed", std::to_string(r.photocopyNumber));
            if (!Change(c, {{"UPDATE photo_request SET closed = 1, status = 'R' WHERE number = ?", {r.photocopyNumber}},
                            {"INSERT INTO request_refusal(kind, number, doc, seq, patron, note, refused_on) "
                             "VALUES ('PHOTO', ?, ?, ?, ?, ?, ?)",
                             {r.photocopyNumber, (*p)[0].AsInteger(), (*p)[1].AsInteger(), (*p)[2].AsText(),
                              r.refusalText, c.today}}}))
                return c.Fail("not-served", c.db.LastError());
            return {};
        }
        // The service also takes REF-HOLD, which is handled as the other case of this flag.
        const bool booking = sub == "REF-BOOK";
        // A hold is numbered by its own id, a booking by booking_seq within its item. Document and
        // sequence are compared in both cases, so a hold number that belongs to another item is
        // not found.
        auto found =
            booking ? c.db.QueryOne("SELECT id, patron FROM booking WHERE doc = ? AND seq = ? AND booking_seq = ?",
                                    {r.documentNumber, r.itemSequence, r.requestSequence})
                    : c.db.QueryOne("SELECT id, patron FROM hold WHERE doc = ? AND seq = ? AND id = ?",
                                    {r.documentNumber, r.itemSequence, r.requestSequence});
        // A refused hold or booking is gone from its table, so refusing it again ends here.
        if (!found)
            return c.Fail("refusal-not-found", std::to_string(r.requestSequence));
        // For a booking this id differs in meaning from requestSequence: the request gives the
        // number within the item, while the DELETE goes by the row's id.
        const long long id = (*found)[0].AsInteger();
        std::vector<std::pair<std::string, std::vector<SqlValue>>> steps;
        if (booking) {
            steps.push_back({"DELETE FROM booking WHERE id = ?", {id}});
        } else {
            // The hold_request row shares the hold's id. Deleting only the hold would leave its
            // request details behind with nothing to belong to.
            steps.push_back({"DELETE FROM hold_request WHERE id = ?", {id}});
            steps.push_back({"DELETE FROM hold WHERE id = ?", {id}});
        }
        // The patron comes from the row read before the deletion, because after these steps the
        // refusal is the only one of these rows that still names who asked. The number kept is the
        // one the desk knows, not the booking's row id.
        steps.push_back({"INSERT INTO request_refusal(kind, number, doc, seq, patron, note, title_flag, refused_on) "
                         "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                         {booking ? "BOOKING" : "HOLD", r.requestSequence, r.documentNumber, r.itemSequence,
                          (*found)[1].AsText(), r.refusalText, r.flag, c.today}});
        if (!Change(c, steps))
            return c.Fail("not-served", c.db.LastError());
        return {};
    });
}

// C0470 BOOKING: the full text of a booking as a page.
ServiceAnswer BookingText(Context& c, const std::string& image, const std::string& sub) {
    if (sub != "BOOKING")
        return PassOn(image);
    return Typed<pel::C0470Record>(image, [&](pel::C0470Record& r) -> Outcome {
        // The LEFT JOINs and COALESCE keep a booking readable when its patron or item row is
        // missing: the page then shows blanks in those places. The request lists above use an
        // inner join on the patron instead and leave such a booking out.
        auto b = c.db.QueryOne(
            "SELECT b.patron, COALESCE(p.name, ''), COALESCE(i.title, ''), b.start_date, b.start_time, b.end_date, "
            "b.end_time, COALESCE(b.pickup, ''), COALESCE(b.pickup_sub, ''), COALESCE(b.note1, ''), "
            "COALESCE(b.note2, '') FROM booking b LEFT JOIN patron p ON p.id = b.patron LEFT JOIN item i ON "
            "i.doc = b.doc AND i.seq = b.seq WHERE b.doc = ? AND b.seq = ? AND b.booking_seq = ?",
            {r.documentNumber, r.itemSequence, r.requestSequence});
        if (!b)
            return c.Fail("booking-not-found", std::to_string(r.requestSequence));
        const auto& v = *b;
        // Takes column positions of the SELECT: 3 and 4 are the start's date and time, 5 and 6 the
        // end's. A column added before them shifts these numbers and those in the page below.
        auto when = [&](int date, int time) {
            return ShownDateTime(static_cast<long>(v[date].AsInteger()), static_cast<long>(v[time].AsInteger()));
        };
        // Stored text such as a title with < or & goes through EscapeHtml piece by piece, while
        // the tags are added outside it; escaping the finished page would turn the tags into text
        // as well.
        r.text = "<html><body><h3>" + EscapeHtml(v[2].AsText()) + "</h3><p>Patron: " + EscapeHtml(v[0].AsText()) +
                 " " + EscapeHtml(v[1].AsText()) + "</p><p>Booked: " + EscapeHtml(when(3, 4)) + " - " +
                 EscapeHtml(when(5, 6)) + "</p><p>Pickup: " + EscapeHtml(v[7].AsText()) + " " +
                 EscapeHtml(v[8].AsText()) + "</p><p>" + EscapeHtml(v[9].AsText()) + " " +
                 EscapeHtml(v[10].AsText()) + "</p></body></html>";
        return {};
    });
}

// C0429 PRINT of a booking (the hold slips are answered with the holds): its booking slip.
ServiceAnswer BookingSlip(Context& c, const std::string& image, const std::string& sub) {
    if (sub != "PRINT")
        return PassOn(image);
    // The record is unpacked into a copy first, because the choice between answering and passing
    // on depends on its keys, and a request that is passed on must keep its image as it came.
    pel::C0429Record asked;
    asked.SetImage(image);
    asked.Unpack();
    const std::vector<SqlValue> key{asked.documentNumber, asked.itemSequence, asked.requestSequence};
    // Hold ids and booking numbers are counted separately, so one number can name both. If an item
    // has hold 3 and booking 3, the hold wins and the request is passed on; a slip is made here
    // only when no hold matches and a booking does.
    if (c.db.QueryOne("SELECT 1 FROM hold WHERE doc = ? AND seq = ? AND id = ?", key) ||
        !c.db.QueryOne("SELECT 1 FROM booking WHERE doc = ? AND seq = ? AND booking_seq = ?", key))
        return PassOn(image);
    return Typed<pel::C0429Record>(image, [&](pel::C0429Record& r) -> Outcome {
        // The answer consists of the print file alone, so the list part is emptied and marked as
        // having no continuation.
        r.lines.clear();
        r.lineCount = 0;
        r.moreFlag = "N";
        const auto printed = StoreBookingSlip(c, r.documentNumber, r.itemSequence, r.requestSequence);
        if (!printed)
            return c.Fail("booking-not-stored");
        r.printout.file = *printed;
        return {};
    });
}

// A sub-library counts as a reading room when the code table lists it under SUB-LIBRARY-RR.
// REROUTE and both reports check this before they use the code, so a new reading room has to be
// entered there first.
bool IsReadingRoom(Context& c, const std::string& code) {
    return c.db.QueryOne("SELECT 1 FROM code_table WHERE name = 'SUB-LIBRARY-RR' AND code = ?", {code}).has_value();
}

// C0451: a patron's items routed to a reading room, their moves and their reroute.
ServiceAnswer ReadingRoom(Context& c, const std::string& image, const std::string& sub) {
    // LIST and the two ALL services work on the patron and sub-library. The others work on one
    // item named by its key, and TORR and FROMRR share the last statement. In the place column R
    // means in the reading room and S on the shelf.
    return Typed<pel::C0451Record>(image, [&](pel::C0451Record& r) -> Outcome {
        // Blanks at the end of the record's fields are cut before the values are bound or
        // compared; a padded id would not equal the stored one.
        const std::string patron = TrimmedRight(r.patronId);
        const std::string subLibrary = TrimmedRight(r.subLibrary);
        if (sub == "LIST") {
            constexpr std::size_t width =
                static_cast<std::size_t>(pel::C0451Record::Place(&pel::C0451Record::lines).width);
            std::vector<SqlRow> rows;
            c.db.Query("SELECT r.doc, r.seq, COALESCE(i.barcode, ''), COALESCE(i.title, ''), r.place "
                       "FROM reading_room r LEFT JOIN item i ON i.doc = r.doc AND i.seq = r.seq "
                       "WHERE r.patron = ? AND r.sublibrary = ? ORDER BY r.doc, r.seq",
                       {patron, subLibrary}, &rows);
            r.lines.clear();
            // The count includes the heading, so two routed items give 3 and an empty list gives
            // 1.
            r.lineCount = 0;
            r.moreFlag = "N";
            AppendEntry(r.lines, width, ListLine({{30, "Barcode"}, {50, "Title"}, {20, "Where"}}));
            ++r.lineCount;
            for (const auto& row : rows) {
                // The first 15 characters, document and sequence, are the part the single-item
                // services below read back from itemKey, so both places must keep the widths 9 and
                // 6.
                const std::string key = Digits(row[0].AsInteger(), 9) + Digits(row[1].AsInteger(), 6) +
                                        Column(row[2].AsText(), 30);
                if (!AppendEntry(r.lines, width,
                                 ListLine({{30, row[2].AsText()}, {50, row[3].AsText()},
                                           {20, row[4].AsText() == "R" ? "Reading room" : "Shelf"}},
                                          key)))
                    break;
                ++r.lineCount;
            }
            return {};
        }
        // One UPDATE moves all of the patron's items in this sub-library, and itemKey is not
        // looked at.
        if (sub == "ALLTO_RR" || sub == "ALLFROM_RR") {
            if (!Change(c, {{"UPDATE reading_room SET place = ? WHERE patron = ? AND sublibrary = ?",
                             {sub == "ALLTO_RR" ? "R" : "S", patron, subLibrary}}}))
                return c.Fail("not-served", c.db.LastError());
            return {};
        }
        // A key beginning 000000012000010 gives document 12 and sequence 10. With nine characters
        // or fewer the sequence is 0, since substr(9) on a shorter string would throw; atol
        // likewise gives 0 for text without digits, and the lookup below then decides.
        const std::string key = r.itemKey.substr(0, 15);
        const long doc = std::atol(key.substr(0, 9).c_str());
        const long seq = key.size() > 9 ? std::atol(key.substr(9).c_str()) : 0;
        auto routed = c.db.QueryOne("SELECT patron FROM reading_room WHERE doc = ? AND seq = ?", {doc, seq});
        // For REROUTE the item must also be routed for the patron named in the request. TORR and
        // FROMRR go by the item key alone.
        if (!routed || (sub == "REROUTE" && (*routed)[0].AsText() != patron))
            return c.Fail("rr-not-found", key);
        if (sub == "REROUTE") {
            // Here subLibrary is the destination, not a filter, so it has to be a known reading
            // room before the item is sent there.
            if (!IsReadingRoom(c, subLibrary))
                return c.Fail("rr-bad-sublibrary", subLibrary);
            // A rerouted item starts again on the shelf of its new room, dated today.
            // ReadingRoomShelfReport measures the wait from routed_date, so keeping the old date
            // would list the item as overdue at once.
            if (!Change(c, {{"UPDATE reading_room SET sublibrary = ?, place = 'S', routed_date = ? "
                             "WHERE doc = ? AND seq = ?",
                             {subLibrary, c.today, doc, seq}}}))
                return c.Fail("not-served", c.db.LastError());
            return {};
        }
        if (!Change(c, {{"UPDATE reading_room SET place = ? WHERE doc = ? AND seq = ?",
                         {sub == "TORR" ? "R" : "S", doc, seq}}}))
            return c.Fail("not-served", c.db.LastError());
        return {};
    });
}

// C0709: the station's cash for a period, summed by sub-library or by target. The demo
// keeps only the day of a transaction, so the hours of the span decide nothing; "ID"
// lists the transactions under their sums, "IP" gives the sums alone.
ServiceAnswer StationReport(Context& c, const std::string& image, const std::string& sub) {
    return Typed<pel::C0709Record>(image, [&](pel::C0709Record& r) -> Outcome {
        r.printout.file.clear();
        // Date and hour are joined into one number so that they compare together: 20270120 and
        // 1700 give 202701201700, which is later than 202701200900, and that span is refused. The
        // LL constant matters because such values do not fit in 32 bits.
        if (r.fromDate * 10000LL + r.fromHour > r.toDate * 10000LL + r.toHour)
            return c.Fail("report-bad-span");
        const bool byTarget = TrimmedRight(r.target) == "Y";
        std::vector<SqlRow> rows;
        // The bound 1 or 0 selects the grouping column inside the statement, and ORDER BY 1 puts
        // equal groups next to each other, which the loop below depends on. BETWEEN includes both
        // end days.
        if (!c.db.Query(
                "SELECT CASE WHEN ? THEN target ELSE sublibrary END, created, patron, description, amount, "
                "status FROM cash_transaction WHERE created BETWEEN ? AND ? ORDER BY 1, created, id",
                {byTarget ? 1L : 0L, r.fromDate, r.toDate}, &rows))
            return c.Fail("not-served", c.db.LastError());
        std::vector<std::string> lines{
            "Cash report of the station " + std::to_string(r.fromDate) + " to " + std::to_string(r.toDate),
            std::string("By ") + (byTarget ? "target" : "sub-library"), ""};
        const bool detailed = sub == "ID";
        long long total = 0;
        // The outer loop has no step of its own; the inner one moves i past the group. It takes at
        // least one row each time, because the group's name was read from that row, so the loop
        // ends. Amounts of 150 and 250 in one group and 100 in the next give sums of 400 and 100
        // and a total of 500, in hundredths.
        for (std::size_t i = 0; i < rows.size();) {
            const std::string group = rows[i][0].AsText();
            long long sum = 0;
            // The sum is printed above its transactions but known only after the last of them, so
            // their lines wait here.
            std::vector<std::string> detail;
            for (; i < rows.size() && rows[i][0].AsText() == group; ++i) {
                sum += rows[i][4].AsInteger();
                detail.push_back("  " + std::to_string(rows[i][1].AsInteger()) + "  " + rows[i][2].AsText() +
                                 "  " + rows[i][3].AsText() + "  " +
                                 vorla::Money::FromHundredths(rows[i][4].AsInteger()).Format());
            }
            total += sum;
            lines.push_back((group.empty() ? std::string("(none)") : group) + ": " +
                            vorla::Money::FromHundredths(sum).Format());
            if (detailed)
                lines.insert(lines.end(), detail.begin(), detail.end());
        }
        // An empty period is still a valid report: it gets this note and a zero total.
        if (rows.empty())
            lines.push_back("No transactions in this period.");
        lines.push_back("");
        lines.push_back("Total: " + vorla::Money::FromHundredths(total).Format());
        const auto printed = StorePrintout(c, "station-report", std::to_string(r.fromDate), lines);
        if (!printed)
            return c.Fail("not-served", c.db.LastError());
        r.printout.file = *printed;
        return {};
    });
}

// C0456: the items routed to a reading room, sorted by the two codes of the report's
// sort list (title, patron or call number, the demo's call number being the item's
// barcode); each code picks one of the server's own sort keys.
ServiceAnswer ReadingRoomReport(Context& c, const std::string& image, const std::string&) {
    return Typed<pel::C0456Record>(image, [&](pel::C0456Record& r) -> Outcome {
        r.printout.file.clear();
        // Codes are compared trimmed and in capitals, so "title " selects TITLE. Only the primary
        // code is required.
        const std::string first = Upper(Trimmed(r.primarySort)), second = Upper(Trimmed(r.secondarySort));
        if (first.empty())
            return c.Fail("report-no-sort");
        const std::string subLibrary = Upper(Trimmed(r.subLibrary));
        if (!IsReadingRoom(c, subLibrary))
            return c.Fail("rr-bad-sublibrary", subLibrary);
        std::vector<SqlRow> rows;
        if (!c.db.Query(
                "SELECT COALESCE(i.barcode, ''), COALESCE(i.title, ''), r.patron, COALESCE(p.name, ''), "
                "r.place FROM reading_room r LEFT JOIN item i ON i.doc = r.doc AND i.seq = r.seq "
                "LEFT JOIN patron p ON p.id = r.patron WHERE r.sublibrary = ?",
                {subLibrary}, &rows))
            return c.Fail("not-served", c.db.LastError());
        // Turns a sort code into a column of the SELECT above: 1 is the title, 2 the patron's id,
        // 0 the barcode. Any other code also gives 0, so an unknown one sorts by barcode instead
        // of failing. Reordering the SELECT list means changing these numbers.
        auto column = [](const std::string& code) -> std::size_t {
            return code == "TITLE" ? 1 : code == "PATRON" ? 2 : 0;
        };
        // Without a secondary code the first column is used twice; the second comparison then
        // finds no difference, and the stable sort leaves equal rows in the order the query
        // returned them.
        const std::size_t a = column(first), b = second.empty() ? column(first) : column(second);
        // Values are compared as text, so a barcode "10" comes before "9".
        std::stable_sort(rows.begin(), rows.end(), [&](const SqlRow& x, const SqlRow& y) {
            if (x[a].AsText() != y[a].AsText())
                return x[a].AsText() < y[a].AsText();
            return x[b].AsText() < y[b].AsText();
        });
        std::vector<std::string> lines{"DEMO - Reading room report " + subLibrary, ""};
        for (const SqlRow& row : rows)
            lines.push_back(row[0].AsText() + "  " + row[1].AsText() + "  " + row[2].AsText() + " " +
                            row[3].AsText() + "  " +
                            (row[4].AsText() == "R" ? "in the reading room" : "on the shelf"));
        if (rows.empty())
            lines.push_back("No items are routed to this reading room.");
        const auto printed = StorePrintout(c, "reading-room-report", subLibrary, lines);
        if (!printed)
            return c.Fail("not-served", c.db.LastError());
        r.printout.file = *printed;
        return {};
    });
}

// C0458: the items waiting on a reading room's shelf, not picked up within the days
// given since they were routed there, sorted as the reading-room report sorts; with
// "update database" their routing ends in the same transaction (they go back), and the
// printout says so.
ServiceAnswer ReadingRoomShelfReport(Context& c, const std::string& image, const std::string&) {
    // The request is checked completely before the transaction begins, so those early returns
    // leave nothing open. From Begin on, every path has to reach the commit or the rollback at the
    // end.
    return Typed<pel::C0458Record>(image, [&](pel::C0458Record& r) -> Outcome {
        r.printout.file.clear();
        const std::string first = Upper(Trimmed(r.primarySort)), second = Upper(Trimmed(r.secondarySort));
        if (first.empty())
            return c.Fail("report-no-sort");
        // A count of zero or less would put the cut-off at today or later and list items routed
        // only today.
        if (r.daysNotPicked <= 0)
            return c.Fail("report-no-days");
        const std::string subLibrary = Upper(Trimmed(r.subLibrary));
        if (!IsReadingRoom(c, subLibrary))
            return c.Fail("rr-bad-sublibrary", subLibrary);
        // The cut-off day itself is included. With 3 days on 20 January 2027 it is 17 January: an
        // item routed on the 17th is listed, one routed on the 18th is not.
        const long routedBy = AddDays(c.today, -static_cast<int>(r.daysNotPicked));
        const bool update = Upper(Trimmed(r.updateDatabase)) == "Y";
        // Reading and deleting share one transaction, so the rows that are printed and those whose
        // routing ends are one and the same set.
        if (!c.db.Begin())
            return c.Fail("not-served", c.db.LastError());
        std::vector<SqlRow> rows;
        // A failed query is only noted in ok, since returning here would leave the transaction
        // open. Place S leaves out items already in the reading room.
        bool ok = c.db.Query(
            "SELECT COALESCE(i.barcode, ''), COALESCE(i.title, ''), r.patron, COALESCE(p.name, ''), "
            "r.routed_date, "
            "r.doc, r.seq FROM reading_room r LEFT JOIN item i ON i.doc = r.doc AND i.seq = r.seq "
            "LEFT JOIN patron p ON p.id = r.patron WHERE r.sublibrary = ? AND r.place = 'S' AND "
            "r.routed_date <= ?",
            {subLibrary, routedBy}, &rows);
        // Uses the same positions as the reading-room report. The date and the item's numbers
        // therefore come after the first four columns of the SELECT.
        auto column = [](const std::string& code) -> std::size_t {
            return code == "TITLE" ? 1 : code == "PATRON" ? 2 : 0;
        };
        const std::size_t a = column(first), b = second.empty() ? column(first) : column(second);
        std::stable_sort(rows.begin(), rows.end(), [&](const SqlRow& x, const SqlRow& y) {
            if (x[a].AsText() != y[a].AsText())
                return x[a].AsText() < y[a].AsText();
            return x[b].AsText() < y[b].AsText();
        });
        std::vector<std::string> lines{"DEMO - Reading room shelf report " + subLibrary,
                                       "Not picked up within " + std::to_string(r.daysNotPicked) +
                                           (r.daysNotPicked == 1 ? " day" : " days"),
                                       ""};
        for (const SqlRow& row : rows) {
            // A routed_date of 0 passes the cut-off test, and such an item is shown without a day.
            const long routed = static_cast<long>(row[4].AsInteger());
            const std::string since =
                routed > 0 ? "routed " + ShownDate(routed) : std::string("routed earlier");
            lines.push_back(row[0].AsText() + "  " + row[1].AsText() + "  " + row[2].AsText() + " " +
                            row[3].AsText() + "  " + since);
            // Once a delete fails, ok stays false and the && skips the remaining ones; the
            // rollback below then restores those already done. Without the update flag the report
            // changes no routing.
            if (update)
                ok = ok && c.db.Query("DELETE FROM reading_room WHERE doc = ? AND seq = ?", {row[5], row[6]});
        }
        if (rows.empty())
            lines.push_back("No item waits longer on this reading room's shelf.");
        else if (update)
            lines.insert(lines.end(), {"", "The routing of these items has ended."});
        // The printout is stored before the commit and only if all went well. If it cannot be
        // stored, the short-circuit skips the commit, so no routing ends without a printout that
        // tells of it.
        std::optional<std::string> printed;
        if (ok)
            printed = StorePrintout(c, "reading-room-shelf", subLibrary, lines);
        if (!printed || !c.db.Commit()) {
            // The reason is read ahead of the rollback, so that it still tells of the step that
            // failed.
            const std::string why = c.db.LastError();
            c.db.Rollback();
            return c.Fail("not-served", why);
        }
        r.printout.file = *printed;
        return {};
    });
}

}  // namespace

// Ties each service code to its record's wire length, its sub-services and the function that
// answers them. Several functions reach a sub-service by elimination: ReadingRoom treats what is
// left as a move to the shelf, Refusal as a hold. A name added to a list here therefore needs its
// own test in the function, or it runs as one of those.
std::vector<ServiceRow> ShelfServices() {
    return {
        {"C0436", {pel::C0436Record::kWireLength, {"HOLD", "BOOKING"}, &RequestsOfItem}},
        {"C0485", {pel::C0485Record::kWireLength, {"REF-HOLD", "REF-BOOK", "REF-PHOTO"}, &Refusal}},
        {"C0470", {pel::C0470Record::kWireLength, {"BOOKING"}, &BookingText}},
        {"C0429", {pel::C0429Record::kWireLength, {"PRINT"}, &BookingSlip}},
        {"C0451",
         {pel::C0451Record::kWireLength, {"LIST", "TORR", "FROMRR", "ALLTO_RR", "ALLFROM_RR", "REROUTE"}, &ReadingRoom}},
        {"C0709", {pel::C0709Record::kWireLength, {"ID", "IP"}, &StationReport}},
        {"C0456", {pel::C0456Record::kWireLength, {""}, &ReadingRoomReport}},
        {"C0458", {pel::C0458Record::kWireLength, {""}, &ReadingRoomShelfReport}},
    };
}

}  // namespace vorla::demo::service
