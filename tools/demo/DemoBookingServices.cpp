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

std::vector<ServiceRow> BookingDeskServices() {
    return {
        {"C0471", {pel::C0471Record::kWireLength, {"GET_DEF", "PATRON_BK", "CREATE"}, &Booking}},
    };
}

}  // namespace vorla::demo::service
