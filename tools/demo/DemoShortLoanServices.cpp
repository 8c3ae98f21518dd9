// Short loans: items lent for a slot of a few hours (table short_loan_item: the item, its
// short-loan number and its slots of the day), the slots of the coming week (C0466), a
// patron's request of a slot (C0467) and the desk's list of short loans (C0417), kept
// in table short_loan (area desk_printouts).
#include <string>
#include <vector>

#include "pelvo/requests/PatronLoanRecords.h"
#include "tools/demo/DemoServiceKit.h"

namespace vorla::demo::service {

namespace pel = vorla::pelvo;

namespace {

// Slots and Request both count from this, so what the list offers is what a booking accepts: the
// last day is today plus 6.
constexpr int kSlotDays = 7;  // the slots offered: today and the six days after

// ShortLoanItemOf fills this by position, so the order of the fields must stay that of its SELECT:
// four numbers, then barcode, title and slots.
struct ShortLoanItem {
    long number = 0, doc = 0, seq = 0, hours = 0;
    std::string barcode, title, slots;  // slots: "HHMM,HHMM,..."
};

// Both callers pass a fixed condition on the alias s and bind its values through key, in the order
// of the question marks.
std::optional<ShortLoanItem> ShortLoanItemOf(Context& c, const std::string& where,
                                             const std::vector<SqlValue>& key) {
    // The LEFT JOIN keeps a short-loan item that has no row in item; its barcode and title then
    // come back as empty text.
    auto row = c.db.QueryOne(
        "SELECT s.number, s.doc, s.seq, s.hours, COALESCE(i.barcode, ''), COALESCE(i.title, ''), "
        "s.slots FROM short_loan_item s LEFT JOIN item i ON i.doc = s.doc AND i.seq = s.seq "
        "WHERE " +
            where,
        key);
    if (!row)
        return std::nullopt;
    return ShortLoanItem{static_cast<long>((*row)[0].AsInteger()),
                         static_cast<long>((*row)[1].AsInteger()),
                         static_cast<long>((*row)[2].AsInteger()),
                         static_cast<long>((*row)[3].AsInteger()),
                         (*row)[4].AsText(),
                         (*row)[5].AsText(),
                         (*row)[6].AsText()};
}

// Turns "0900,1330" into 900 and 1330, hours as HHMM numbers in the order stored. An empty text
// gives no slots.
std::vector<long> SlotHours(const std::string& slots) {
    std::vector<long> hours;
    for (std::size_t at = 0; at < slots.size();) {
        // Without a further comma, find gives npos and the min cuts it to the text's length, so
        // the last entry is read like the others and the loop then ends.
        const std::size_t comma = std::min(slots.find(',', at), slots.size());
        const long hour = std::atol(slots.substr(at, comma - at).c_str());
        // Drops what is no time of day: 2400 is past 2359, and 1275 has 75 minutes.
        if (hour >= 0 && hour <= 2359 && hour % 100 < 60)
            hours.push_back(hour);
        at = comma + 1;
    }
    return hours;
}

// Works on HHMM numbers, where one hour is 100: 930 and 2 hours give 1130. A slot that would run
// past midnight is shown as ending at 2359, as 2200 with 3 hours does.
std::string SlotEnd(long hour, long hours) {
    const long end = std::min(hour + hours * 100, 2359L);
    return ShownTime(end);
}

// A slot is known by item number, day and starting hour together; one booking by whichever patron
// takes it. Slots uses this to leave slots out, Request to refuse them.
bool SlotTaken(Context& c, long number, long date, long hour) {
    return c.db
        .QueryOne("SELECT 1 FROM short_loan WHERE number = ? AND slot_date = ? AND slot_hour = ?",
                  {number, date, hour})
        .has_value();
}

// C0466: the free slots of a short-loan item from now over the coming week; the line
// begins with the short-loan number, the day and the hour the request sends back.
ServiceAnswer Slots(Context& c, const std::string& image, const std::string&) {
    return Typed<pel::C0466Record>(image, [&](pel::C0466Record& r) -> Outcome {
        // The width of the record's own lines field is the limit that AppendEntry is given, so the
        // list follows the record's layout.
        constexpr std::size_t width =
            static_cast<std::size_t>(pel::C0466Record::Place(&pel::C0466Record::lines).width);
        r.lines.clear();
        r.lineCount = 0;
        auto item = ShortLoanItemOf(c, "s.doc = ? AND s.seq = ?", {r.documentNumber, r.itemSequence});
        if (!item)
            return c.Fail("short-loan-not-found",
                          std::to_string(r.documentNumber) + "/" + std::to_string(r.itemSequence));
        // The heading is a line of the list and is counted, so an item without free slots answers
        // with a count of 1.
        AppendEntry(r.lines, width, ListLine({{40, "Day"}, {30, "From"}, {30, "Until"}}, "SHORT-LOAN-SLOTS"));
        ++r.lineCount;
        for (int day = 0; day < kSlotDays; ++day) {
            const long date = AddDays(c.today, day);
            for (long hour : SlotHours(item->slots)) {
                // Today's slots must start after the present time: at 1000 the slot of 1000 is
                // already left out. Request applies the same rule, and the two must change
                // together.
                if ((day == 0 && hour <= c.hour) || SlotTaken(c, item->number, date, hour))
                    continue;
                // The key is 17 places wide: 5 for the number, 8 for the day and 4 for the hour.
                // Whoever takes it apart depends on these widths.
                const std::string key = Digits(item->number, 5) + Digits(date, 8) + Digits(hour, 4);
                // When the field is full the list ends here, and the slots listed so far are still
                // a good answer.
                if (!AppendEntry(
                        r.lines, width,
                        ListLine(
                            {{40, ShownDate(date)}, {30, ShownTime(hour)}, {30, SlotEnd(hour, item->hours)}},
                            key)))
                    return {};
                ++r.lineCount;
            }
        }
        return {};
    });
}

// C0467 "GET": the patron's text beside the entry; "CREATE": a slot booked for the
// patron. A slot that is no slot of the item, past or taken is refused; a patron who
// may not borrow is refused, a patron's block is a check staff may confirm (status 20,
// then "Y").
ServiceAnswer Request(Context& c, const std::string& image, const std::string& sub) {
    return Typed<pel::C0467Record>(image, [&](pel::C0467Record& r) -> Outcome {
        constexpr std::size_t width =
            static_cast<std::size_t>(pel::C0467Record::Place(&pel::C0467Record::lines).width);
        const std::string patronId = Upper(Trimmed(r.patronId));
        auto patron = c.db.QueryOne(
            "SELECT id, name, may_borrow, block_code, block_text FROM patron WHERE id = ?", {patronId});
        r.lines.clear();
        r.lineCount = 0;
        // Set before the first refusal, so that "Y" goes back for a patron's block alone.
        r.overrideAllowed = "N";
        if (!patron)
            return c.Fail("patron-not-found", patronId);
        // The patron's text needs no slot, so it is answered before the item and slot fields are
        // looked at.
        if (sub == "GET") {
            r.patronText = (*patron)[1].AsText() + " (" + patronId + ")";
            return {};
        }
        auto item = ShortLoanItemOf(c, "s.number = ?", {r.shortLoanNumber});
        if (!item)
            return c.Fail("short-loan-not-found", std::to_string(r.shortLoanNumber));
        // The hour must be one of the item's own starting hours: with slots "0900,1300" a request
        // for 1000 is refused even though that time is free.
        bool slot = false;
        for (long hour : SlotHours(item->slots)) slot = slot || hour == r.slotHour;
        const long lastDay = AddDays(c.today, kSlotDays - 1);
        if (!slot || r.slotDate < c.today || r.slotDate > lastDay ||
            (r.slotDate == c.today && r.slotHour <= c.hour))
            return c.Fail("short-loan-bad-slot", ShownDateTime(r.slotDate, r.slotHour));
        if (SlotTaken(c, item->number, r.slotDate, r.slotHour))
            return c.Fail("short-loan-taken", ShownDateTime(r.slotDate, r.slotHour));
        // This refusal comes before the block check and does not look at checksConfirmed, so a
        // confirmation cannot lift it.
        if ((*patron)[2].AsText() != "Y")
            return c.Fail("loan-denied", patronId);
        // The first request of a blocked patron books nothing and returns the heading and the
        // block as two lines. The repeated request with "Y" runs through the slot checks again,
        // since the slot may have been taken meanwhile.
        if (!(*patron)[3].AsText().empty() && Upper(Trimmed(r.checksConfirmed)) != "Y") {
            AppendEntry(r.lines, width, ListLine({{20, "Code"}, {80, "Check"}}));
            AppendEntry(
                r.lines, width,
                ListLine({{20, (*patron)[3].AsText()}, {80, (*patron)[4].AsText()}}, (*patron)[3].AsText()));
            r.lineCount = 2;
            r.overrideAllowed = "Y";
            return {kStatusField, c.db.ReplyText("blocked"), "CHECKS"};
        }
        if (!c.db.Query("INSERT INTO short_loan(number, patron, slot_date, slot_hour, created) VALUES (?, ?, "
                        "?, ?, ?)",
                        {item->number, patronId, r.slotDate, r.slotHour, c.today}))
            return c.Fail("not-served", c.db.LastError());
        return {};
    });
}

// C0417 "INIT" (every patron's) and "LIST" (one patron's): the short loans booked, all
// ("A") or those not yet over ("C"), fifty a page from the start position; "PRINT" the
// patron's as a print file.
ServiceAnswer ShortLoans(Context& c, const std::string& image, const std::string& sub) {
    return Typed<pel::C0417Record>(image, [&](pel::C0417Record& r) -> Outcome {
        constexpr std::size_t width =
            static_cast<std::size_t>(pel::C0417Record::Place(&pel::C0417Record::lines).width);
        constexpr long kPage = 50;
        r.lines.clear();
        r.lineCount = 0;
        r.itemLines.clear();
        r.itemLineCount = 0;
        r.moreFlag = "N";
        r.printout.file.clear();
        // An empty patron makes the query below select everybody's loans, so INIT ignores whatever
        // patron the request carries.
        const std::string patron = sub == "INIT" ? std::string() : Upper(Trimmed(r.patronId));
        const bool current = Upper(Trimmed(r.kindLetter)) == "C";
        std::vector<SqlRow> rows;
        // Each of the two filters is switched off by its first value: an empty patron or a 0 for
        // current. The current filter compares days, so a slot from earlier today is still listed.
        if (!c.db.Query(
                "SELECT l.id, s.doc, s.seq, COALESCE(i.barcode, ''), COALESCE(i.title, ''), l.patron, "
                "COALESCE(p.name, ''), l.slot_date, l.slot_hour, s.hours FROM short_loan l "
                "JOIN short_loan_item s ON s.number = l.number "
                "LEFT JOIN item i ON i.doc = s.doc AND i.seq = s.seq LEFT JOIN patron p ON p.id = l.patron "
                "WHERE (? = '' OR l.patron = ?) AND (? = 0 OR l.slot_date >= ?) "
                "ORDER BY l.slot_date, l.slot_hour, l.id",
                {patron, patron, current ? 1L : 0L, c.today}, &rows))
            return c.Fail("not-served", c.db.LastError());
        if (sub == "PRINT") {
            // A print file is made for one patron, whereas the list may cover all of them.
            if (patron.empty())
                return c.Fail("patron-not-found");
            // The printout takes every row the query found; the start position and the page size
            // do not apply to it.
            std::vector<std::string> lines{"DEMO - Short loans of " + patron, ""};
            for (const SqlRow& row : rows)
                lines.push_back(
                    ShownDate(static_cast<long>(row[7].AsInteger())) + " " +
                    ShownTime(static_cast<long>(row[8].AsInteger())) + "-" +
                    SlotEnd(static_cast<long>(row[8].AsInteger()), static_cast<long>(row[9].AsInteger())) +
                    "  " + row[3].AsText() + " " + row[4].AsText());
            if (rows.empty())
                lines.push_back("No short loans.");
            const auto printed = StorePrintout(c, "short-loans", patron, lines);
            if (!printed)
                return c.Fail("not-served", c.db.LastError());
            r.printout.file = *printed;
            r.patronId = patron;
            return {};
        }
        AppendEntry(r.lines, width,
                    ListLine({{20, "Day"}, {15, "Hours"}, {15, "Barcode"}, {30, "Title"}, {20, "Patron"}},
                             "SHORT-LOANS"));
        ++r.lineCount;
        // Positions count loans from 1, without the heading: start position 51 begins at rows[50],
        // and 0 or less begins at the first loan.
        const long first = std::max(1L, r.startPosition);
        for (long i = first - 1; i < static_cast<long>(rows.size()); ++i) {
            if (i - (first - 1) >= kPage) {
                r.moreFlag = "Y";
                break;
            }
            const SqlRow& row = rows[static_cast<std::size_t>(i)];
            // The key holds the loan's id in 9 places, the document in 9 and the item sequence in
            // 6, so 24 in all.
            const std::string key =
                Digits(row[0].AsInteger(), 9) + Digits(row[1].AsInteger(), 9) + Digits(row[2].AsInteger(), 6);
            const long hour = static_cast<long>(row[8].AsInteger());
            // A field that fills up before fifty loans ends the page early and also reports more.
            // The patron's id stands in where no name is known.
            if (!AppendEntry(r.lines, width,
                             ListLine({{20, ShownDate(static_cast<long>(row[7].AsInteger()))},
                                       {15, ShownTime(hour) + "-" +
                                                SlotEnd(hour, static_cast<long>(row[9].AsInteger()))},
                                       {15, row[3].AsText()},
                                       {30, row[4].AsText()},
                                       {20, row[6].AsText().empty() ? row[5].AsText() : row[6].AsText()}},
                                      key))) {
                r.moreFlag = "Y";
                break;
            }
            ++r.lineCount;
        }
        r.patronId = patron;
        return {};
    });
}

}  // namespace

// Gives 0 when the item has no short-loan entry, so 0 must not be used as a real short-loan
// number.
long ShortLoanNumber(Context& c, long doc, long seq) {
    auto row = c.db.QueryOne("SELECT number FROM short_loan_item WHERE doc = ? AND seq = ?", {doc, seq});
    return row ? static_cast<long>((*row)[0].AsInteger()) : 0;
}

// Each row ties a service code to its record length, its sub-functions and its handler. Request
// tests for "GET" alone and treats the rest as a booking, so another sub-function here needs a
// branch there.
std::vector<ServiceRow> ShortLoanServices() {
    return {
        {"C0466", {pel::C0466Record::kWireLength, {""}, &Slots}},
        {"C0467", {pel::C0467Record::kWireLength, {"GET", "CREATE"}, &Request}},
        {"C0417", {pel::C0417Record::kWireLength, {"INIT", "LIST", "PRINT"}, &ShortLoans}},
    };
}

}  // namespace vorla::demo::service
