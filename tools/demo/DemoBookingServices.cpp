// The bookings of the demo server: the proposal for a patron and a copy (C0471 GET_DEF)
// and the booking made (CREATE). A booking takes its span of wall-clock time, widened by
// its head and tail times; a span that overlaps another booking of the copy is refused
// with status 20 and a message line, without an override. Spans compare as calendar
// minutes from the dates and times as given, never through a time zone, so midnight,
// month ends, 29 February and daylight-saving nights take no special care; adjacent spans
// do not overlap. Tables and samples are in areas/bookings.sql. Every value is bound,
// every change is one transaction.
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "circulation/HoldRecords.h"
#include "core/RequestResult.h"
#include "pelvo/requests/BookingRecords.h"
#include "pelvo/requests/ItemRecords.h"
#include "requests/ItemRecordService.h"
#include "tools/demo/DemoBookingSpans.h"
#include "tools/demo/DemoServiceKit.h"

namespace vorla::demo::service {

namespace pel = vorla::pelvo;
namespace req = vorla::requests;

namespace {

// Days from 1970-01-01 of a proleptic Gregorian date.
long long CivilDays(long year, long month, long day) {
    // The year is shifted to begin in March, so January and February count with the year before
    // and a leap day falls at the very end. For 1970-01-01 this gives year 1969, era 4, yoe 369,
    // doy 306 and doe 135080; 4 * 146097 + 135080 - 719468 is 0, the day the count starts from.
    year -= month <= 2 ? 1 : 0;
    // Division in C++ rounds towards zero, so a negative year is first moved down by 399 to make
    // the era round down. That keeps yoe within 0 to 399.
    const long long era = (year >= 0 ? year : year - 399) / 400;
    const long long yoe = year - era * 400;
    const long long doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

}  // namespace

// Turns a yyyymmdd date and an hhmm time into one running count of minutes, so that spans can be
// compared and widened by plain arithmetic. 19700102 with 130 gives 1 * 1440 + 60 + 30 = 1530. A
// date of 0, a day the month does not have, or a time such as 2400 or 1260 gives no value, and
// callers must test for that.
std::optional<long long> WallMinutes(long date, long time) {
    const long year = date / 10000, month = date / 100 % 100, day = date % 100;
    const long hour = time / 100, minute = time % 100;
    // The month has to be checked before it indexes the table below. The test of the time's sign
    // is needed as well: -30 splits into hour 0 and minute -30, which pass both upper limits.
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || time < 0)
        return std::nullopt;
    // February stands at 29 here, and the leap test after it takes that day away in ordinary
    // years. 19000229 is refused, since 1900 divides by 100 but not by 400, while 20000229 passes.
    static constexpr int kMonthDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    if (day > kMonthDays[month - 1] || (month == 2 && day == 29 && !leap))
        return std::nullopt;
    return CivilDays(year, month, day) * 1440 + hour * 60 + minute;
}

namespace {

// "hhmm" as minutes; empty counts 0.
std::optional<long long> Duration(const std::string& text) {
    // Spaces are dropped wherever they stand, so a blank field coming from a fixed-width record
    // counts as no time at all rather than as an error.
    std::string digits;
    for (char ch : text)
        if (ch != ' ')
            digits += ch;
    if (digits.empty())
        return 0;
    // At most four characters, all of them digits, may reach std::stol, which would otherwise
    // throw on text or on a number too large for it.
    if (digits.size() > 4)
        return std::nullopt;
    for (char ch : digits)
        if (ch < '0' || ch > '9')
            return std::nullopt;
    const long value = std::stol(digits);
    // The last two digits are minutes and must stay below 60: "0175" is refused, while "130" is 1
    // * 60 + 30 = 90. The hours are not held to 23, so "4800" is a valid length of two days, 2880
    // minutes.
    if (value % 100 > 59)
        return std::nullopt;
    return (value / 100) * 60LL + value % 100;
}

}  // namespace

// The span a booking really occupies: its start moved back by the head and its end moved on by the
// tail. From 0900 to 1700 with head "0030" and tail "0100" it covers 08:30 to 18:00. Since minutes
// run on across days, a head of 30 minutes before 00:10 lands at 23:40 of the day before. If one
// of the four parts cannot be read there is no span. The order of start and end is not tested
// here; Booking does that before it stores anything.
std::optional<Span> SpanOf(long startDate, long startTime, long endDate, long endTime, const std::string& head,
                           const std::string& tail) {
    const auto from = WallMinutes(startDate, startTime), to = WallMinutes(endDate, endTime);
    const auto before = Duration(head), after = Duration(tail);
    if (!from || !to || !before || !after)
        return std::nullopt;
    return Span{*from - *before, *to + *after};
}

namespace {

constexpr std::size_t kHeader = static_cast<std::size_t>(req::kHeaderLength);
constexpr std::size_t kItemsWidth = 10000;

// Wraps Typed for handlers that can name the field at fault. The handler sets `position` while it
// runs; when it is not 0, the header of the finished answer is unpacked, given the field error
// status and the position as error number, and packed back in place. Position 0 means no field is
// named, and the answer stays as Typed made it.
template <class R, class F>
ServiceAnswer TypedAt(const std::string& image, F&& serve) {
    int position = 0;
    ServiceAnswer answer = Typed<R>(image, [&](R& r) { return serve(r, position); });
    // The length test matters because the header is read from and written to the start of the
    // record; an answer shorter than a header is left alone.
    if (position != 0 && answer.record.size() >= kHeader) {
        req::ServiceRecordHeader header;
        req::UnpackLayout(header, answer.record.data());
        header.returnStatus = req::kStatusFieldError;
        header.errorNumber = position;
        req::PackLayout(header, answer.record.data());
        answer.statusText = "FIELD-ERROR";
    }
    return answer;
}

// The next calendar day of a yyyymmdd date.
long NextDay(long date) {
    // February has 28 days here, and `last` below adds the leap day. 20240228 becomes 20240229,
    // 20230228 becomes 20230301, and 20241231 rolls over both month and year to 20250101.
    static constexpr int kMonthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    long year = date / 10000, month = date / 100 % 100, day = date % 100 + 1;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    // For months 1 to 12 the index is simply month - 1. Adding 12 before the remainder keeps it
    // inside the table for month 0 too, where month - 1 would be negative.
    const int last = month == 2 && leap ? 29 : kMonthDays[(month - 1 + 12) % 12];
    if (day > last) {
        day = 1;
        if (++month > 12) {
            month = 1;
            ++year;
        }
    }
    return year * 10000 + month * 100 + day;
}

// A booking holds its copy while waiting (A), once delivered (D) and while lent (L).
constexpr const char* kHolding = "status IN ('A', 'D', 'L')";

// The span of another booking of the copy that `span` overlaps ("from - to"), or empty.
// `except` leaves one booking of the copy out (the one being changed).
std::string ClashOf(Context& c, long doc, long seq, const Span& span, long except) {
    // The rows are compared here and not in SQL because head and tail are stored as "hhmm" text
    // that SpanOf has to read first. Booking numbers are given out from 1, so an `except` of 0 or
    // -1 leaves no booking out.
    std::vector<SqlRow> rows;
    c.db.Query(std::string("SELECT start_date, start_time, end_date, end_time, head, tail FROM booking "
                           "WHERE doc = ? AND seq = ? AND booking_seq <> ? AND ") +
                   kHolding,
               {doc, seq, except}, &rows);
    for (const SqlRow& q : rows) {
        const auto other = SpanOf(static_cast<long>(q[0].AsInteger()), static_cast<long>(q[1].AsInteger()),
                                  static_cast<long>(q[2].AsInteger()), static_cast<long>(q[3].AsInteger()),
                                  q[4].AsText(), q[5].AsText());
        // The overlap is judged on the widened spans, but the text shows the other booking's own
        // start and end. A clash caused only by a head or tail time therefore names times that do
        // not touch. The first overlapping row ends the search, and a row whose dates or times
        // cannot be read has no span to compare.
        if (other && other->Overlaps(span))
            return ShownDateTime(static_cast<long>(q[0].AsInteger()), static_cast<long>(q[1].AsInteger())) + " - " +
                   ShownDateTime(static_cast<long>(q[2].AsInteger()), static_cast<long>(q[3].AsInteger()));
    }
    return {};
}

// Status 20 with one message line; the override offered or not.
Outcome Objection(Context& c, pel::C0471Record& r, const std::string& key, const std::string& detail,
                  bool overridable) {
    // The items become a small table of a heading and one message, which is why the count is 2.
    // The confirm flag tells the caller whether the same request may be sent again with "Y";
    // DELIVER and LOAN read it back as the override.
    r.items.clear();
    AppendEntry(r.items, kItemsWidth, ListLine({{70, "Message"}}));
    AppendEntry(r.items, kItemsWidth,
                ListLine({{70, c.db.ReplyText(key) + (detail.empty() ? "" : ": " + detail)}}));
    r.itemCount = 2;
    r.confirmFlag = overridable ? "Y" : "N";
    Outcome outcome = c.Fail(key);
    // The status set by Fail is replaced here, but `position` is not touched, so TypedAt does not
    // rewrite the header of such an answer. Only the refusals of CREATE and REPLACE that name a
    // field go that way.
    outcome.status = req::kStatusFieldError;
    return outcome;
}

// The stored booking into the record, as GET answers it.
bool ReadBooking(Context& c, pel::C0471Record& r) {
    // The booking is found by the three key fields of `r`, which are not changed here, so callers
    // can go on using them afterwards. The left join keeps a booking whose patron row is gone and
    // leaves the name empty. When nothing is found, `r` stays as it was, because fields are filled
    // only after the row is known to exist.
    auto row = c.db.QueryOne(
        std::string("SELECT booking.patron, COALESCE(patron.name, ''), booking.start_date, booking.start_time, "
                    "booking.end_date, booking.end_time, booking.head, booking.tail, COALESCE(booking.pickup, ''), "
                    "COALESCE(booking.pickup_sub, ''), COALESCE(booking.return_loc, ''), "
                    "COALESCE(booking.return_sub, ''), COALESCE(booking.note1, ''), COALESCE(booking.note2, ''), "
                    "booking.delivery, COALESCE(booking.delivery_method, ''), booking.any_item FROM booking LEFT JOIN "
                    "patron ON patron.id = booking.patron WHERE booking.doc = ? AND booking.seq = ? AND "
                    "booking.booking_seq = ? AND booking.") +
            kHolding,
        {r.documentNumber, r.itemSequence, r.bookingSequence});
    if (!row)
        return false;
    const SqlRow& b = *row;
    r.bookingPatronId = b[0].AsText();
    r.patronName = b[1].AsText();
    r.startDate = static_cast<long>(b[2].AsInteger());
    r.startTime = static_cast<long>(b[3].AsInteger());
    r.endDate = static_cast<long>(b[4].AsInteger());
    r.endTime = static_cast<long>(b[5].AsInteger());
    r.headTime = b[6].AsText();
    r.tailTime = b[7].AsText();
    r.pickupLocation = b[8].AsText();
    r.pickupSubLocation = b[9].AsText();
    r.returnLocation = b[10].AsText();
    r.returnSubLocation = b[11].AsText();
    r.note1 = b[12].AsText();
    r.note2 = b[13].AsText();
    r.delivery = b[14].AsText();
    r.deliveryMethod = b[15].AsText();
    r.anyItem = b[16].AsText();
    r.bookingCode = "  ";
    return true;
}

// The booking slip of the booking `r` holds as stored: the copy, the patron, the span
// and where it is picked up; the print file's name, none when it could not be stored.
std::optional<std::string> BookingSlipOf(Context& c, const pel::C0471Record& r) {
    // A copy without an item row still gets its slip: barcode and title stay empty and the
    // remaining lines come from the record. `r` must have been filled by ReadBooking first, since
    // patron, span and pickup place are taken from it as they stand.
    auto item = c.db.QueryOne("SELECT barcode, title FROM item WHERE doc = ? AND seq = ?",
                              {r.documentNumber, r.itemSequence});
    const std::string barcode = item ? (*item)[0].AsText() : std::string();
    std::vector<std::string> lines = {"DEMO - Booking " + std::to_string(r.bookingSequence),
                                      "",
                                      "Item: " + barcode + (item ? " " + (*item)[1].AsText() : std::string()),
                                      "Patron: " + r.bookingPatronId + " " + r.patronName,
                                      "From: " + ShownDateTime(r.startDate, r.startTime),
                                      "To: " + ShownDateTime(r.endDate, r.endTime),
                                      "Pick up at: " + Trimmed(r.pickupLocation + " " + r.pickupSubLocation)};
    if (!Trimmed(r.note1).empty())
        lines.push_back(Trimmed(r.note1));
    return StorePrintout(c, "booking", barcode, lines);
}

// C0471: the proposal for a booking and the booking made.
ServiceAnswer Booking(Context& c, const std::string& image, const std::string& sub) {
    // One handler serves each C0471 action, chosen by `sub`. The branches return one after
    // another, and what is left at the end is handled as CREATE or REPLACE. Whatever the action,
    // the copy must exist, so an unknown copy is reported before an unknown patron or booking.
    return TypedAt<pel::C0471Record>(image, [&](pel::C0471Record& r, int& position) -> Outcome {
        auto item = c.db.QueryOne("SELECT title FROM item WHERE doc = ? AND seq = ?", {r.documentNumber, r.itemSequence});
        if (!item)
            return c.Fail("item-not-found", std::to_string(r.documentNumber));
        r.itemCount = 0;
        r.items.clear();
        // The proposal only fills the record and stores nothing: the next calendar day from 0900
        // to 1700, with no head or tail time. With today at 20240131 it offers 20240201. A clash
        // is not looked for here; that happens when the booking is created.
        if (sub == "GET_DEF") {
            const std::string patron = Upper(Trimmed(r.patronId));
            auto row = c.db.QueryOne("SELECT name FROM patron WHERE id = ?", {patron});
            if (!row)
                return c.Fail("patron-not-found", r.patronId);
            // The id goes back trimmed and in upper case, the form in which it was found in the
            // patron table, whereas the failure above reports it as it was sent.
            r.patronId = patron;
            r.bookingPatronId = patron;
            r.patronName = (*row)[0].AsText();
            r.startDate = NextDay(c.today);
            r.startTime = 900;
            r.endDate = r.startDate;
            r.endTime = 1700;
            r.pickupLocation = "MAIN";
            r.pickupSubLocation.clear();
            r.returnLocation.clear();
            r.returnSubLocation.clear();
            r.delivery = "N";
            r.anyItem = "N";
            r.headTime = "0000";
            r.tailTime = "0000";
            r.deliveryTime.clear();
            r.releaseTime.clear();
            r.bookingCode = "  ";
            r.confirmFlag = "N";
            return {};
        }
        if (sub == "PATRON_BK") {
            const std::string patron = Upper(Trimmed(r.patronId));
            // The comparison seq = ? yields 1 for the copy asked about and 0 for others, so
            // sorting it downwards puts that copy first; after it the lowest id decides. A patron
            // whose only booking is on another copy of the title gets that one, and itemSequence
            // changes to match. Lent bookings are not looked at.
            auto row = c.db.QueryOne("SELECT seq, booking_seq FROM booking WHERE patron = ? AND doc = ? AND "
                                     "status IN ('A', 'D') ORDER BY seq = ? DESC, id LIMIT 1",
                                     {patron, r.documentNumber, r.itemSequence});
            // Finding no booking is an ordinary answer with 0, not a failure, and the key fields
            // then keep what the request held.
            r.patronBooking = row ? 1 : 0;
            if (row) {
                r.itemSequence = static_cast<long>((*row)[0].AsInteger());
                r.bookingSequence = static_cast<long>((*row)[1].AsInteger());
            }
            return {};
        }
        if (sub == "GET" || sub == "DELETE" || sub == "PRINT") {
            const long doc = r.documentNumber, seq = r.itemSequence, bookingSeq = r.bookingSequence;
            // The three actions share this read, so DELETE answers with the details of the booking
            // it has just removed, and PRINT has the stored values its slip needs. An unknown
            // booking fails before anything is changed.
            if (!ReadBooking(c, r))
                return c.Fail("booking-not-found", std::to_string(bookingSeq));
            if (sub == "PRINT") {
                const auto printed = BookingSlipOf(c, r);
                // A slip that could not be stored is a failure, so a successful PRINT carries the
                // name of a print file.
                if (!printed)
                    return c.Fail("booking-not-stored");
                r.printoutFile = *printed;
                return {};
            }
            if (sub == "DELETE" && !c.db.Query("DELETE FROM booking WHERE doc = ? AND seq = ? AND booking_seq = ?",
                                               {doc, seq, bookingSeq}, nullptr))
                return c.Fail("booking-not-stored");
            return {};
        }
        if (sub == "DELIVER" || sub == "LOAN" || sub == "REALLOC") {
            // The override is taken from the request before ReadBooking fills the record with
            // stored values.
            const bool overridden = r.confirmFlag == "Y";
            // From here the record holds the booking as stored.
            if (!ReadBooking(c, r))
                return c.Fail("booking-not-found", std::to_string(r.bookingSequence));
            // ReadBooking accepts waiting, delivered and lent bookings alike and does not return
            // which it found, so the status is asked for separately. Once lent, a booking can no
            // longer be delivered, lent again or moved to another copy.
            auto state = c.db.QueryOne("SELECT status FROM booking WHERE doc = ? AND seq = ? AND booking_seq = ?",
                                       {r.documentNumber, r.itemSequence, r.bookingSequence});
            const std::string status = state ? (*state)[0].AsText() : "";
            if (status == "L")
                return c.Fail("booking-lent");
            if (sub == "DELIVER") {
                // Before its day staff may still send it off.
                if (r.startDate > c.today && !overridden)
                    return Objection(c, r, "booking-not-begun", ShownDateTime(r.startDate, r.startTime),
                                     true);
                // Only the days were compared above: a booking for 20240305 raises the objection
                // on 20240304, but on the day itself it can be delivered before its starting hour.
                if (!c.db.Query("UPDATE booking SET status = 'D' WHERE doc = ? AND seq = ? AND booking_seq = ?",
                                {r.documentNumber, r.itemSequence, r.bookingSequence}, nullptr))
                    return c.Fail("booking-not-stored");
                r.printoutFile.clear();
                return {};
            }
            if (sub == "LOAN") {
                // No override is offered here, because a copy that is already out cannot be handed
                // over whatever the desk decides.
                if (c.db.QueryOne("SELECT 1 FROM loan WHERE doc = ? AND seq = ?", {r.documentNumber, r.itemSequence}))
                    return Objection(c, r, "booking-item-on-loan", "", false);
                // The desk's own checks of a loan: a patron who may not borrow, a lost or
                // claimed copy.
                auto borrower = c.db.QueryOne("SELECT may_borrow, block_text FROM patron WHERE id = ?",
                                              {r.bookingPatronId});
                if (!borrower)
                    return c.Fail("patron-not-found", r.bookingPatronId);
                // Anything but "Y" bars the loan, and the patron's own block text goes out as the
                // detail.
                if ((*borrower)[0].AsText() != "Y")
                    return c.Fail("loan-denied", (*borrower)[1].AsText());
                auto copy = c.db.QueryOne("SELECT lost, claimed FROM item WHERE doc = ? AND seq = ?",
                                          {r.documentNumber, r.itemSequence});
                // When a copy is both lost and claimed, LOST is the reason given.
                if (copy && ((*copy)[0].AsText() == "Y" || (*copy)[1].AsText() == "Y"))
                    return c.Fail("not-served", (*copy)[0].AsText() == "Y" ? "LOST" : "CLAIMED");
                // This objection comes after the absolute refusals, so staff are offered the
                // override only when the early date is the one thing left in the way. Sending "Y"
                // does not skip the checks above, which run again on the second request.
                if (r.startDate > c.today && !overridden)
                    return Objection(c, r, "booking-not-begun", ShownDateTime(r.startDate, r.startTime),
                                     true);
                // The loan runs to the booking's end; one transaction.
                const bool ok = c.db.Begin() &&
                                c.db.Query("INSERT INTO loan(patron, doc, seq, loan_date, due_date, due_hour, note) "
                                           "VALUES (?, ?, ?, ?, ?, ?, '')",
                                           {r.bookingPatronId, r.documentNumber, r.itemSequence, c.today,
                                            r.endDate, r.endTime},
                                           nullptr) &&
                                c.db.Query("UPDATE booking SET status = 'L' WHERE doc = ? AND seq = ? AND "
                                           "booking_seq = ?",
                                           {r.documentNumber, r.itemSequence, r.bookingSequence}, nullptr) &&
                                c.db.Commit();
                // The steps are chained with &&, so the first that fails stops the rest and the
                // whole is rolled back. A loan without its booking marked L, or a booking marked L
                // without a loan, is thus not left behind.
                if (!ok) {
                    c.db.Rollback();
                    return c.Fail("booking-not-stored");
                }
                r.printoutFile.clear();
                return {};
            }
            // REALLOC: the first other copy of the title free over the booking's span.
            const auto span = SpanOf(r.startDate, r.startTime, r.endDate, r.endTime,
                                     r.headTime, r.tailTime);
            // Candidates are the other copies of the same document in order of their sequence, so
            // of several free copies the lowest number is taken.
            std::vector<SqlRow> copies;
            c.db.Query("SELECT seq FROM item WHERE doc = ? AND seq <> ? ORDER BY seq",
                       {r.documentNumber, r.itemSequence}, &copies);
            for (const SqlRow& copy : copies) {
                const long seq = static_cast<long>(copy[0].AsInteger());
                // The booking is not on the candidate copy yet, so there is none to leave out and
                // -1 is passed. If the booking's own span cannot be read, no copy counts as free
                // and the request ends with booking-no-copy.
                if (!span || !ClashOf(c, r.documentNumber, seq, *span, -1).empty())
                    continue;
                bool moved = false;
                if (c.db.Begin()) {
                    // Booking numbers count per copy, so the old number may already be in use on
                    // the new copy. With bookings 1 and 3 there the moved one becomes 4; on a copy
                    // without bookings it becomes 1.
                    auto next = c.db.QueryOne(
                        "SELECT COALESCE(MAX(booking_seq), 0) + 1 FROM booking WHERE doc = ? AND seq = ?",
                        {r.documentNumber, seq});
                    const long bookingSeq = next ? static_cast<long>((*next)[0].AsInteger()) : 1;
                    // The WHERE part finds the booking by its old key, still held in `r`. The
                    // record may take the new key only after this statement.
                    moved = c.db.Query("UPDATE booking SET seq = ?, booking_seq = ? WHERE doc = ? AND seq = ? AND "
                                       "booking_seq = ?",
                                       {seq, bookingSeq, r.documentNumber, r.itemSequence, r.bookingSequence},
                                       nullptr) &&
                            c.db.Commit();
                    // The new key goes into the answer only after the commit, so a failed move
                    // does not report a place the booking never reached.
                    if (moved) {
                                r.itemSequence = seq;
                        r.bookingSequence = bookingSeq;
                    }
                }
                // A failure to store ends the request here instead of trying the next copy; only a
                // clash leads on to another candidate.
                if (!moved) {
                    c.db.Rollback();
                    return c.Fail("booking-not-stored");
                }
                return {};
            }
            return c.Fail("booking-no-copy");
        }
        // CREATE and REPLACE
        const bool replacing = sub == "REPLACE";
        // Stays 0 for CREATE and becomes the booking's own number for REPLACE. ClashOf gets it as
        // the booking to leave out, since otherwise a booking moved by an hour would clash with
        // its own stored span.
        long existing = 0;
        std::string patron;
        if (replacing) {
            auto row = c.db.QueryOne(std::string("SELECT patron FROM booking WHERE doc = ? AND seq = ? AND "
                                                 "booking_seq = ? AND ") +
                                         kHolding,
                                     {r.documentNumber, r.itemSequence, r.bookingSequence});
            if (!row)
                return c.Fail("booking-not-found", std::to_string(r.bookingSequence));
            existing = r.bookingSequence;
            // A replaced booking keeps its patron: the id comes from the table, and one sent in
            // the request is not used.
            patron = (*row)[0].AsText();
        } else {
            // The booking patron goes first, and only when that field is empty does the plain
            // patron id stand in for it.
            patron = Upper(Trimmed(r.bookingPatronId.empty() ? r.patronId : r.bookingPatronId));
            if (!c.db.QueryOne("SELECT 1 FROM patron WHERE id = ?", {patron}))
                return c.Fail("patron-not-found", patron);
        }
        // Ends the request with a field error. Setting `position` is what makes TypedAt put the
        // number into the header, so `at` must not be 0, which means there that no field is at
        // fault.
        auto refuse = [&](int at, const char* key) {
            position = at;
            Outcome outcome = c.Fail(key);
            outcome.status = req::kStatusFieldError;
            return outcome;
        };
        if (r.startDate <= 0)
            return refuse(2, "booking-no-start");
        // Tested before the span is built, because SpanOf also gives nothing for an unreadable
        // head or tail, and the caller would then be told that the dates are wrong.
        if (!Duration(r.headTime) || !Duration(r.tailTime))
            return refuse(5, "booking-bad-time");
        const auto span = SpanOf(r.startDate, r.startTime, r.endDate, r.endTime, r.headTime, r.tailTime);
        if (!span)
            return refuse(3, "booking-bad-span");
        // The order of start and end is tested on the booking without head and tail, since
        // widening can hide a reversed one. From 1000 to 0930 with a head of "0100", the widened
        // span is 0900 to 0930 and looks fine, while the bare one runs 30 minutes backwards and is
        // refused. An end equal to the start is refused too.
        const auto bare = SpanOf(r.startDate, r.startTime, r.endDate, r.endTime, "", "");
        if (!bare || bare->to <= bare->from)
            return refuse(3, "booking-bad-span");
        // The trimmed code is both looked up and stored, so padding from the record neither fails
        // the check nor reaches the booking table.
        const std::string pickup = Trimmed(r.pickupLocation);
        if (!c.db.QueryOne("SELECT 1 FROM code_table WHERE name = 'BOOKING-PICKUP-LOCATION' AND code = ?", {pickup}))
            return refuse(4, "booking-bad-pickup");
        // The block below returns only whether the change was stored. The reason for a clash and
        // the number of the booking come out through `clash` and `sequence`, which it captures by
        // reference.
        std::string clash;
        long sequence = existing;
        const bool stored = [&] {
            if (!c.db.Begin())
                return false;
            // The check and the change in one transaction: two desks booking at once make one booking.
            clash = ClashOf(c, r.documentNumber, r.itemSequence, *span, existing);
            // Nothing has been written at this point; the rollback just closes the transaction
            // before the refusal is put together.
            if (!clash.empty()) {
                c.db.Rollback();
                return false;
            }
            bool ok = false;
            if (replacing) {
                // Patron, delivery and status are not among the columns set, so they stay as
                // stored. The row in booking_opened is not touched either, and a changed booking
                // keeps the day on which it was first made.
                ok = c.db.Query("UPDATE booking SET start_date = ?, start_time = ?, end_date = ?, end_time = ?, "
                                "head = ?, tail = ?, pickup = ?, pickup_sub = ?, return_loc = ?, return_sub = ?, "
                                "note1 = ?, note2 = ?, delivery_method = ?, any_item = ? WHERE doc = ? AND seq = ? "
                                "AND booking_seq = ?",
                                {r.startDate, r.startTime, r.endDate, r.endTime, Trimmed(r.headTime),
                                 Trimmed(r.tailTime), pickup, r.pickupSubLocation, Trimmed(r.returnLocation),
                                 r.returnSubLocation, r.note1, r.note2, Trimmed(r.deliveryMethod),
                                 r.anyItem == "Y" ? "Y" : "N", r.documentNumber, r.itemSequence, existing},
                                nullptr);
            } else {
                // The next number is read within the transaction that uses it, for the same reason
                // as the overlap check: two bookings made at once must not take the same number.
                auto next = c.db.QueryOne(
                    "SELECT COALESCE(MAX(booking_seq), 0) + 1 FROM booking WHERE doc = ? AND seq = ?",
                    {r.documentNumber, r.itemSequence});
                sequence = next ? static_cast<long>((*next)[0].AsInteger()) : 1;
                // The status is not named in the insert, so it comes from the table's default. The
                // second statement has to follow directly: last_insert_rowid() gives the row of
                // the latest insert on this connection, and another insert in between would tie
                // the opening date to the wrong booking. The OPEN_DATE filter of LibraryBookings
                // reads that row.
                ok = c.db.Query(
                    "INSERT INTO booking(doc, seq, booking_seq, patron, start_date, start_time, end_date, "
                    "end_time, head, tail, pickup, pickup_sub, return_loc, return_sub, note1, note2, delivery, "
                    "delivery_method, any_item) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                    {r.documentNumber, r.itemSequence, sequence, patron, r.startDate, r.startTime, r.endDate,
                     r.endTime, Trimmed(r.headTime), Trimmed(r.tailTime), pickup, r.pickupSubLocation,
                     Trimmed(r.returnLocation), r.returnSubLocation, r.note1, r.note2, r.delivery == "Y" ? "Y" : "N",
                     Trimmed(r.deliveryMethod), r.anyItem == "Y" ? "Y" : "N"},
                    nullptr) &&
                     c.db.Query("INSERT OR REPLACE INTO booking_opened(booking, open_date) "
                                "VALUES (last_insert_rowid(), ?)",
                                {static_cast<long long>(c.today)}, nullptr);
            }
            // A failed commit counts like a failed statement, so `stored` is true only once the
            // change is final.
            if (!ok || !c.db.Commit()) {
                c.db.Rollback();
                return false;
            }
            return true;
        }();
        // A clash leaves `stored` false as well, so it must be tested first; otherwise the caller
        // would get the general failure without the span that stands in the way.
        if (!clash.empty())
            // The calendar is the server's: one message line, no override.
            return Objection(c, r, "booking-overlap", clash, false);
        if (!stored)
            return c.Fail("booking-not-stored");
        r.bookingSequence = sequence;
        // Reading the booking back replaces what the request sent with what the table holds,
        // including the fields a change does not touch, such as delivery.
        if (replacing)
            ReadBooking(c, r);
        r.bookingPatronId = patron;
        return {};
    });
}

}  // namespace

// C0415 ITEM_BOOK and USER_BOOK: the bookings of one copy or of one patron, all in one
// page, earliest first. Each line carries the booking's key and whether it may be
// delivered now (it has begun).
ServiceAnswer ItemBookings(Context& c, const std::string& image, const std::string& sub) {
    // Checks that the patron or copy exists, reads its bookings with one query in two variants,
    // and turns each row into a line of text with a key. The existence check comes first so that
    // an unknown patron or copy is a failure, while a known one without bookings gets a list with
    // only its heading.
    return Typed<pel::C0415Record>(image, [&](pel::C0415Record& r) -> Outcome {
        const bool byPatron = sub == "USER_BOOK";
        const std::string patron = Upper(Trimmed(r.patronId));
        if (byPatron ? !c.db.QueryOne("SELECT 1 FROM patron WHERE id = ?", {patron})
                     : !c.db.QueryOne("SELECT 1 FROM item WHERE doc = ? AND seq = ?", {r.documentNumber, r.itemSequence}))
            return byPatron ? c.Fail("patron-not-found", r.patronId)
                            : c.Fail("item-not-found", std::to_string(r.documentNumber));
        std::vector<SqlRow> rows;
        // Both variants share the columns, so the row indexes used below hold for either. The left
        // joins keep a booking in the list even if its patron or item row is gone, with empty text
        // in place of the name, barcode or title. Lent bookings are left out by the status test.
        const std::string select =
            "SELECT booking.doc, booking.seq, booking.booking_seq, booking.patron, COALESCE(patron.name, ''), "
            "booking.start_date, booking.start_time, booking.end_date, booking.end_time, "
            "COALESCE(booking.pickup, ''), COALESCE(item.barcode, ''), COALESCE(item.title, ''), booking.status "
            "FROM booking LEFT JOIN patron ON patron.id = booking.patron LEFT JOIN item ON item.doc = booking.doc "
            "AND item.seq = booking.seq WHERE booking.status IN ('A', 'D') AND ";
        const std::string order = " ORDER BY booking.start_date, booking.start_time, booking.doc, booking.seq, "
                                  "booking.booking_seq";
        if (byPatron)
            c.db.Query(select + "booking.patron = ?" + order, {patron}, &rows);
        else
            c.db.Query(select + "booking.doc = ? AND booking.seq = ?" + order, {r.documentNumber, r.itemSequence},
                       &rows);
        r.lines.clear();
        AppendEntry(r.lines, pel::C0415Record::kLinesWidth,
                    byPatron ? ListLine({{10, "Barcode"}, {24, "Title"}, {22, "From"}, {22, "To"}, {8, "Pickup"}})
                             : ListLine({{12, "Patron"}, {22, "Name"}, {22, "From"}, {22, "To"}, {8, "Pickup"}}));
        // The heading is a line too, so the count begins at 1: three bookings give a lineCount of
        // 4.
        long count = 1;
        for (const SqlRow& row : rows) {
            const long startDate = static_cast<long>(row[5].AsInteger());
            // Deliverable: begun and not delivered yet.
            const bool deliverable = startDate <= c.today && row[12].AsText() == "A";
            // The key is put together with fixed widths of 9, 6 and 4 for document, copy and
            // booking number, followed by one letter. Whoever takes a key apart relies on these
            // positions, and LibraryBookings builds its keys with the same widths, so the two have
            // to change together.
            const std::string key = Digits(row[0].AsInteger(), 9) + Digits(row[1].AsInteger(), 6) +
                                    Digits(row[2].AsInteger(), 4) + (deliverable ? "Y" : "N");
            const std::string from = ShownDateTime(startDate, static_cast<long>(row[6].AsInteger()));
            const std::string to =
                ShownDateTime(static_cast<long>(row[7].AsInteger()), static_cast<long>(row[8].AsInteger()));
            const std::string line =
                byPatron ? ListLine({{10, row[10].AsText()}, {24, row[11].AsText()}, {22, from}, {22, to},
                                     {8, row[9].AsText()}},
                                    key)
                         : ListLine({{12, row[3].AsText()}, {22, row[4].AsText()}, {22, from}, {22, to},
                                     {8, row[9].AsText()}},
                                    key);
            // When the line is not taken, the list ends there, and the count covers only the lines
            // that are really in it.
            if (!AppendEntry(r.lines, pel::C0415Record::kLinesWidth, line))
                break;
            ++count;
        }
        r.lineCount = count;
        r.moreFlag = "N";
        r.position = 0;
        return {};
    });
}

namespace {

// Bookings on one page of LibraryBookings, not counting the heading.
constexpr long kListPage = 10;

// An absent filter and a blank one both come back empty, which the caller takes as no restriction.
// If a name occurs twice, the first one counts.
std::string FilterValue(const pel::C0472Record& r, const char* name) {
    for (const pel::BookingFilter& f : r.filters)
        if (Trimmed(f.name) == name)
            return Trimmed(f.value);
    return {};
}

}  // namespace

// C0472 START_LIST and NEXT_LIST: the library's bookings under the filters, ten lines a
// page, in the order of their keys; NEXT_LIST goes on after the key it is given. Of the
// filters the demo keeps what it has: sub-library, item status, patron, the span (a
// booking ending before START_DATE/START_HOUR or starting after END_DATE/END_HOUR is left
// out), pickup and return places, delivery method and ACTIVE_BOOKING ("Y": the bookings
// lent, else those waiting or delivered), the material type and collection of the copy as
// its item form keeps them, and OPEN_DATE (the bookings made on that day, table
// booking_opened of areas/booking_filters.sql).
ServiceAnswer LibraryBookings(Context& c, const std::string& image, const std::string& sub) {
    // Collects the filters into one WHERE text with its bound values, reads one row more than a
    // page holds, and uses that extra row only to learn whether more follow. Material type and
    // collection cannot be tested in SQL, so with either of them set the rows are sifted
    // afterwards from the stored item records.
    return Typed<pel::C0472Record>(image, [&](pel::C0472Record& r) -> Outcome {
        std::string where = FilterValue(r, "ACTIVE_BOOKING") == "Y" ? "b.status = 'L'" : "b.status IN ('A', 'D')";
        std::vector<SqlValue> values;
        // Adds a condition and its value together, which keeps the order of the question marks
        // equal to the order of `values`. A condition added by other means must keep to that order
        // too.
        auto add = [&](const char* clause, SqlValue value) {
            where += std::string(" AND ") + clause;
            values.push_back(std::move(value));
        };
        if (const std::string v = FilterValue(r, "SUB_LIBRARY"); !v.empty())
            add("i.sublibrary = ?", v);
        if (const std::string v = FilterValue(r, "ITEM_STATUS"); !v.empty())
            add("i.status = ?", v);
        if (const std::string v = FilterValue(r, "PATRON"); !v.empty())
            add("b.patron = ?", Upper(v));
        if (const std::string v = FilterValue(r, "DELIVERY_LOC"); !v.empty())
            add("b.pickup = ?", v);
        if (const std::string v = FilterValue(r, "RETURN_LOC"); !v.empty())
            add("b.return_loc = ?", v);
        if (const std::string v = FilterValue(r, "DELIVERY_METHOD"); !v.empty())
            add("b.delivery_method = ?", v);
        // std::atol gives 0 for empty text and for text that does not start with a number, and 0
        // switches the date filter off. An hour without its date therefore has no effect.
        const long fromDate = std::atol(FilterValue(r, "START_DATE").c_str());
        const long fromHour = std::atol(FilterValue(r, "START_HOUR").c_str());
        const long toDate = std::atol(FilterValue(r, "END_DATE").c_str());
        const std::string toHourText = FilterValue(r, "END_HOUR");
        // A missing end hour means the end of the day, so END_DATE alone includes the bookings
        // starting on that day; a missing start hour counts as 0.
        const long toHour = toHourText.empty() ? 2359 : std::atol(toHourText.c_str());
        if (const long opened = std::atol(FilterValue(r, "OPEN_DATE").c_str()); opened > 0)
            add("EXISTS (SELECT 1 FROM booking_opened o WHERE o.booking = b.id AND o.open_date = ?)",
                static_cast<long long>(opened));
        // Date and time are joined into one number that sorts by time: 20240305 and 930 become
        // 202403050930. That is too large for 32 bits, hence the cast to long long before
        // multiplying. A booking ending exactly at the given start is still listed.
        if (fromDate > 0)
            add("b.end_date * 10000 + b.end_time >= ?", static_cast<long long>(fromDate) * 10000 + fromHour);
        if (toDate > 0)
            add("b.start_date * 10000 + b.start_time <= ?", static_cast<long long>(toDate) * 10000 + toHour);
        // The three columns are compared as a unit: after (5, 2, 1) come (5, 2, 2), (5, 3, 1) and
        // (6, 1, 1). The paging works only because ORDER BY names the same columns in the same
        // order. A sub other than NEXT_LIST starts from the first key.
        if (sub == "NEXT_LIST") {
            where += " AND (b.doc, b.seq, b.booking_seq) > (?, ?, ?)";
            values.insert(values.end(), {r.documentNumber, r.itemSequence, r.bookingSequence});
        }
        // The copy's material type and collection live in its item form's record: read there.
        const std::string material = Upper(FilterValue(r, "MATERIAL_TYPE"));
        const std::string collection = Upper(FilterValue(r, "COLLECTION"));
        const bool byForm = !material.empty() || !collection.empty();
        // This value belongs to the LIMIT at the very end of the query, so it must be added last.
        // SQLite reads a negative limit as none, which is needed when rows are sifted afterwards:
        // with 11 rows fetched and 9 of them dropped, a page would show 2 bookings although more
        // match further on.
        values.push_back(static_cast<long long>(byForm ? -1 : kListPage + 1));
        std::vector<SqlRow> rows;
        c.db.Query("SELECT b.doc, b.seq, b.booking_seq, b.patron, COALESCE(p.name, ''), b.start_date, b.start_time, "
                   "b.end_date, b.end_time, COALESCE(b.pickup, ''), COALESCE(i.barcode, ''), b.status FROM booking b "
                   "LEFT JOIN patron p ON p.id = b.patron LEFT JOIN item i ON i.doc = b.doc AND i.seq = b.seq "
                   "WHERE " +
                       where + " ORDER BY b.doc, b.seq, b.booking_seq LIMIT ?",
                   values, &rows);
        if (byForm) {
            std::vector<SqlRow> kept;
            for (SqlRow& row : rows) {
                req::C0138Record item;
                // A copy without a stored form counts as BOOK with no collection. It passes a
                // material filter of BOOK, but no collection filter.
                std::string itemMaterial = "BOOK", itemCollection;
                const long doc = static_cast<long>(row[0].AsInteger()), seq = static_cast<long>(row[1].AsInteger());
                const StoredItem got = LoadItemRecord(c, item, doc, seq);
                // A damaged item's material and collection are not known: the list would be wrong.
                if (got == StoredItem::Damaged)
                    return DamagedItemForm(c, doc, seq);
                if (got == StoredItem::Loaded)
                    itemMaterial = Upper(Trimmed(item.material)), itemCollection = Upper(Trimmed(item.collection));
                if ((material.empty() || material == itemMaterial) &&
                    (collection.empty() || collection == itemCollection))
                    kept.push_back(std::move(row));
                // One match beyond the page is enough to know that another page exists, so the
                // remaining item records need not be loaded.
                if (kept.size() > static_cast<std::size_t>(kListPage))
                    break;
            }
            rows = std::move(kept);
        }
        r.lines.clear();
        AppendEntry(r.lines, 50000,
                    ListLine({{10, "Barcode"}, {12, "Patron"}, {22, "Name"}, {22, "From"}, {22, "To"}, {8, "Pickup"}}));
        long count = 1;
        // Stops at ten even when an eleventh row is there; that row is not shown and comes first
        // on the next page.
        for (std::size_t i = 0; i < rows.size() && i < static_cast<std::size_t>(kListPage); ++i) {
            const SqlRow& row = rows[i];
            const long startDate = static_cast<long>(row[5].AsInteger());
            const bool deliverable = startDate <= c.today && row[11].AsText() == "A";
            const std::string key = Digits(row[0].AsInteger(), 9) + Digits(row[1].AsInteger(), 6) +
                                    Digits(row[2].AsInteger(), 4) + (deliverable ? "Y" : "N");
            const std::string line = ListLine(
                {{10, row[10].AsText()},
                 {12, row[3].AsText()},
                 {22, row[4].AsText()},
                 {22, ShownDateTime(startDate, static_cast<long>(row[6].AsInteger()))},
                 {22, ShownDateTime(static_cast<long>(row[7].AsInteger()), static_cast<long>(row[8].AsInteger()))},
                 {8, row[9].AsText()}},
                key);
            if (!AppendEntry(r.lines, 50000, line))
                break;
            ++count;
        }
        r.lineCount = count;
        // With 11 rows the answer shows ten and says "Y"; with exactly ten it says "N", so the
        // caller does not ask for an empty page.
        r.moreFlag = rows.size() > static_cast<std::size_t>(kListPage) ? "Y" : "N";
        return {};
    });
}

// C0406 for a booking: the description of the booked copy. A key that names a hold
// request of the copy is left to the holds.
ServiceAnswer BookingDescription(Context& c, const std::string& image, const std::string&) {
    // The request is unpacked once here only to decide whose it is, before Typed starts to build
    // an answer. The image itself is not changed, so it can be handed on as it came.
    auto probe = req::MakeRecord<pel::C0406Record>();
    probe->SetImage(image);
    probe->Unpack();
    // requestSequence may be the id of a hold or the number of a booking, and the two can be
    // equal. The hold is asked for first and wins, so the booking query runs only when no hold of
    // this copy has that id.
    const bool hold = c.db.QueryOne("SELECT 1 FROM hold WHERE id = ? AND doc = ? AND seq = ?",
                                    {probe->requestSequence, probe->documentNumber, probe->itemSequence})
                          .has_value();
    const bool booking =
        !hold && c.db.QueryOne("SELECT 1 FROM booking WHERE doc = ? AND seq = ? AND booking_seq = ?",
                               {probe->documentNumber, probe->itemSequence, probe->requestSequence})
                     .has_value();
    // Neither kind of key ends here as an error: a hold, or a key that fits nothing, is passed on
    // with the untouched image.
    if (!booking)
        return {false, image, kPassOn, {}};
    return Typed<pel::C0406Record>(image, [&](pel::C0406Record& r) -> Outcome {
        auto item = c.db.QueryOne("SELECT title, barcode FROM item WHERE doc = ? AND seq = ?",
                                  {r.documentNumber, r.itemSequence});
        if (!item)
            return c.Fail("item-not-found", std::to_string(r.documentNumber));
        r.sendAction = 0;
        r.description = (*item)[0].AsText() + " (" + (*item)[1].AsText() + ")";
        return {};
    });
}

// Prints the slip for code that knows only the booking's key and has no C0471 request at hand. A
// fresh record gets the key, ReadBooking fills the rest, and the same slip is made as for PRINT.
// No name comes back either when the booking is not found among those holding their copy or when
// the slip could not be stored.
std::optional<std::string> StoreBookingSlip(Context& c, long doc, long seq, long bookingSeq) {
    auto r = requests::MakeRecord<pel::C0471Record>();
    r->documentNumber = doc, r->itemSequence = seq, r->bookingSequence = bookingSeq;
    if (!ReadBooking(c, *r))
        return std::nullopt;
    return BookingSlipOf(c, *r);
}

// Ties each service code to its record length, its actions and its handler. Booking treats an
// action it does not recognise as CREATE, so a new C0471 action listed here needs its own branch
// ahead of that part, or it would store a booking.
std::vector<ServiceRow> BookingDeskServices() {
    return {
        {"C0471",
         {pel::C0471Record::kWireLength,
          {"GET_DEF", "PATRON_BK", "CREATE", "GET", "DELETE", "REPLACE", "DELIVER", "LOAN", "REALLOC", "PRINT"},
          &Booking}},
        {"C0472", {pel::C0472Record::kWireLength, {"START_LIST", "NEXT_LIST"}, &LibraryBookings}},
        {"C0406", {pel::C0406Record::kWireLength, {""}, &BookingDescription}},
    };
}

}  // namespace vorla::demo::service
