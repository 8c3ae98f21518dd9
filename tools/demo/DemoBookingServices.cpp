// The bookings of the demo server: the proposal for a patron and a copy (C0471 GET_DEF)
// and the booking made (CREATE). A booking takes its span of wall-clock time, widened by
// its head and tail times; a span that overlaps another booking of the copy is refused
// with status 20 and a message line, without an override. Spans compare as calendar
// minutes from the dates and times as given, never through a time zone, so midnight,
// month ends, 29 February and daylight-saving nights take no special care; adjacent spans
// do not overlap. Tables and samples are in areas/bookings.sql. Every value is bound,
// every change is one transaction.
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "core/RequestResult.h"
#include "pelvo/requests/BookingRecords.h"
#include "pelvo/requests/HoldRecords.h"
#include "tools/demo/DemoBookingSpans.h"
#include "tools/demo/DemoServiceKit.h"

namespace vorla::demo::service {

namespace pel = vorla::pelvo;
namespace req = vorla::requests;

namespace {

// Days from 1970-01-01 of a proleptic Gregorian date.
long long CivilDays(long year, long month, long day) {
    year -= month <= 2 ? 1 : 0;
    const long long era = (year >= 0 ? year : year - 399) / 400;
    const long long yoe = year - era * 400;
    const long long doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

}  // namespace

std::optional<long long> WallMinutes(long date, long time) {
    const long year = date / 10000, month = date / 100 % 100, day = date % 100;
    const long hour = time / 100, minute = time % 100;
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || time < 0)
        return std::nullopt;
    static constexpr int kMonthDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    if (day > kMonthDays[month - 1] || (month == 2 && day == 29 && !leap))
        return std::nullopt;
    return CivilDays(year, month, day) * 1440 + hour * 60 + minute;
}

namespace {

// "hhmm" as minutes; empty counts 0.
std::optional<long long> Duration(const std::string& text) {
    std::string digits;
    for (char ch : text)
        if (ch != ' ')
            digits += ch;
    if (digits.empty())
        return 0;
    if (digits.size() > 4)
        return std::nullopt;
    for (char ch : digits)
        if (ch < '0' || ch > '9')
            return std::nullopt;
    const long value = std::stol(digits);
    if (value % 100 > 59)
        return std::nullopt;
    return (value / 100) * 60LL + value % 100;
}

}  // namespace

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

template <class R, class F>
ServiceAnswer TypedAt(const std::string& image, F&& serve) {
    int position = 0;
    ServiceAnswer answer = Typed<R>(image, [&](R& r) { return serve(r, position); });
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

std::string Trimmed(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    while (!text.empty() && text.front() == ' ') text.erase(0, 1);
    return text;
}

// The next calendar day of a yyyymmdd date.
long NextDay(long date) {
    static constexpr int kMonthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    long year = date / 10000, month = date / 100 % 100, day = date % 100 + 1;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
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

// C0471: the proposal for a booking and the booking made.
ServiceAnswer Booking(Context& c, const std::string& image, const std::string& sub) {
    return TypedAt<pel::C0471Record>(image, [&](pel::C0471Record& r, int& position) -> Outcome {
        auto item = c.db.QueryOne("SELECT title FROM item WHERE doc = ? AND seq = ?", {r.documentNumber, r.itemSequence});
        if (!item)
            return c.Fail("item-not-found", std::to_string(r.documentNumber));
        r.itemCount = 0;
        r.items.clear();
        if (sub == "GET_DEF") {
            const std::string patron = Upper(Trimmed(r.patronId));
            auto row = c.db.QueryOne("SELECT name FROM patron WHERE id = ?", {patron});
            if (!row)
                return c.Fail("patron-not-found", r.patronId);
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
            auto row = c.db.QueryOne("SELECT seq, booking_seq FROM booking WHERE patron = ? AND doc = ? AND "
                                     "status = 'A' ORDER BY seq = ? DESC, id LIMIT 1",
                                     {patron, r.documentNumber, r.itemSequence});
            r.patronBooking = row ? 1 : 0;
            if (row) {
                r.itemSequence = static_cast<long>((*row)[0].AsInteger());
                r.bookingSequence = static_cast<long>((*row)[1].AsInteger());
            }
            return {};
        }
        if (sub == "GET" || sub == "DELETE") {
            const long doc = r.documentNumber, seq = r.itemSequence, bookingSeq = r.bookingSequence;
            auto row = c.db.QueryOne(
                "SELECT booking.patron, COALESCE(patron.name, ''), booking.start_date, booking.start_time, "
                "booking.end_date, booking.end_time, booking.head, booking.tail, COALESCE(booking.pickup, ''), "
                "COALESCE(booking.pickup_sub, ''), COALESCE(booking.return_loc, ''), "
                "COALESCE(booking.return_sub, ''), COALESCE(booking.note1, ''), COALESCE(booking.note2, ''), "
                "booking.delivery, COALESCE(booking.delivery_method, ''), booking.any_item FROM booking LEFT JOIN "
                "patron ON patron.id = booking.patron WHERE booking.doc = ? AND booking.seq = ? AND "
                "booking.booking_seq = ? AND booking.status = 'A'",
                {doc, seq, bookingSeq});
            if (!row)
                return c.Fail("booking-not-found", std::to_string(bookingSeq));
            if (sub == "DELETE") {
                if (!c.db.Query("DELETE FROM booking WHERE doc = ? AND seq = ? AND booking_seq = ?",
                                {doc, seq, bookingSeq}, nullptr))
                    return c.Fail("booking-not-stored");
                return {};
            }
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
            return {};
        }
        // CREATE
        const std::string patron = Upper(Trimmed(r.bookingPatronId.empty() ? r.patronId : r.bookingPatronId));
        if (!c.db.QueryOne("SELECT 1 FROM patron WHERE id = ?", {patron}))
            return c.Fail("patron-not-found", patron);
        auto refuse = [&](int at, const char* key) {
            position = at;
            Outcome outcome = c.Fail(key);
            outcome.status = req::kStatusFieldError;
            return outcome;
        };
        if (r.startDate <= 0)
            return refuse(2, "booking-no-start");
        if (!Duration(r.headTime) || !Duration(r.tailTime))
            return refuse(5, "booking-bad-time");
        const auto span = SpanOf(r.startDate, r.startTime, r.endDate, r.endTime, r.headTime, r.tailTime);
        if (!span)
            return refuse(3, "booking-bad-span");
        const auto bare = SpanOf(r.startDate, r.startTime, r.endDate, r.endTime, "", "");
        if (!bare || bare->to <= bare->from)
            return refuse(3, "booking-bad-span");
        const std::string pickup = Trimmed(r.pickupLocation);
        if (!c.db.QueryOne("SELECT 1 FROM code_table WHERE name = 'BOOKING-PICKUP-LOCATION' AND code = ?", {pickup}))
            return refuse(4, "booking-bad-pickup");
        std::string clash;
        long sequence = 0;
        const bool stored = [&] {
            if (!c.db.Begin())
                return false;
            std::vector<SqlRow> rows;
            c.db.Query("SELECT start_date, start_time, end_date, end_time, head, tail FROM booking "
                       "WHERE doc = ? AND seq = ? AND status = 'A'",
                       {r.documentNumber, r.itemSequence}, &rows);
            for (const SqlRow& q : rows) {
                const auto other = SpanOf(static_cast<long>(q[0].AsInteger()), static_cast<long>(q[1].AsInteger()),
                                          static_cast<long>(q[2].AsInteger()), static_cast<long>(q[3].AsInteger()),
                                          q[4].AsText(), q[5].AsText());
                if (other && other->Overlaps(*span)) {
                    clash = ShownDateTime(static_cast<long>(q[0].AsInteger()), static_cast<long>(q[1].AsInteger())) +
                            " - " +
                            ShownDateTime(static_cast<long>(q[2].AsInteger()), static_cast<long>(q[3].AsInteger()));
                    c.db.Rollback();
                    return false;
                }
            }
            auto next = c.db.QueryOne("SELECT COALESCE(MAX(booking_seq), 0) + 1 FROM booking WHERE doc = ? AND seq = ?",
                                      {r.documentNumber, r.itemSequence});
            sequence = next ? static_cast<long>((*next)[0].AsInteger()) : 1;
            if (!c.db.Query("INSERT INTO booking(doc, seq, booking_seq, patron, start_date, start_time, end_date, "
                            "end_time, head, tail, pickup, pickup_sub, return_loc, return_sub, note1, note2, delivery, "
                            "delivery_method, any_item) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                            {r.documentNumber, r.itemSequence, sequence, patron, r.startDate, r.startTime, r.endDate,
                             r.endTime, Trimmed(r.headTime), Trimmed(r.tailTime), pickup, r.pickupSubLocation,
                             Trimmed(r.returnLocation), r.returnSubLocation, r.note1, r.note2,
                             r.delivery == "Y" ? "Y" : "N", Trimmed(r.deliveryMethod),
                             r.anyItem == "Y" ? "Y" : "N"},
                            nullptr) ||
                !c.db.Commit()) {
                c.db.Rollback();
                return false;
            }
            return true;
        }();
        if (!clash.empty()) {
            // The calendar is the server's: one message line, no override.
            AppendEntry(r.items, kItemsWidth, ListLine({{70, "Message"}}));
            AppendEntry(r.items, kItemsWidth, ListLine({{70, c.db.ReplyText("booking-overlap") + ": " + clash}}));
            r.itemCount = 2;
            r.confirmFlag = "N";
            Outcome outcome = c.Fail("booking-overlap");
            outcome.status = req::kStatusFieldError;
            return outcome;
        }
        if (!stored)
            return c.Fail("booking-not-stored");
        r.bookingSequence = sequence;
        r.bookingPatronId = patron;
        return {};
    });
}

}  // namespace

// C0415 ITEM_BOOK and USER_BOOK: the bookings of one copy or of one patron, all in one
// page, earliest first. Each line carries the booking's key and whether it may be
// delivered now (it has begun).
ServiceAnswer ItemBookings(Context& c, const std::string& image, const std::string& sub) {
    return Typed<pel::C0415Record>(image, [&](pel::C0415Record& r) -> Outcome {
        const bool byPatron = sub == "USER_BOOK";
        const std::string patron = Upper(Trimmed(r.patronId));
        if (byPatron ? !c.db.QueryOne("SELECT 1 FROM patron WHERE id = ?", {patron})
                     : !c.db.QueryOne("SELECT 1 FROM item WHERE doc = ? AND seq = ?", {r.documentNumber, r.itemSequence}))
            return byPatron ? c.Fail("patron-not-found", r.patronId)
                            : c.Fail("item-not-found", std::to_string(r.documentNumber));
        std::vector<SqlRow> rows;
        const std::string select =
            "SELECT booking.doc, booking.seq, booking.booking_seq, booking.patron, COALESCE(patron.name, ''), "
            "booking.start_date, booking.start_time, booking.end_date, booking.end_time, "
            "COALESCE(booking.pickup, ''), COALESCE(item.barcode, ''), COALESCE(item.title, '') FROM booking "
            "LEFT JOIN patron ON patron.id = booking.patron LEFT JOIN item ON item.doc = booking.doc AND "
            "item.seq = booking.seq WHERE booking.status = 'A' AND ";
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
        long count = 1;
        for (const SqlRow& row : rows) {
            const long startDate = static_cast<long>(row[5].AsInteger());
            const bool begun = startDate <= c.today;
            const std::string key = Digits(row[0].AsInteger(), 9) + Digits(row[1].AsInteger(), 6) +
                                    Digits(row[2].AsInteger(), 4) + (begun ? "Y" : "N");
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

std::vector<ServiceRow> BookingDeskServices() {
    return {
        {"C0471", {pel::C0471Record::kWireLength, {"GET_DEF", "PATRON_BK", "CREATE", "GET", "DELETE"}, &Booking}},
    };
}

}  // namespace vorla::demo::service
