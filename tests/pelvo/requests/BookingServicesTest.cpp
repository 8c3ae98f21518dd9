// Bookings through the real router against the stand-in server: what each
// booking call sends and keeps, the list filters, and the page collection of
// the holds and bookings of an item or a patron.
#include "pelvo/requests/BookingServices.h"

#include <gtest/gtest.h>

#include "support/StandInServiceFixture.h"

namespace vorla::pelvo {
namespace {

using requests::RequestResult;
using test::At;
using test::Entries;
using test::Padded;

class BookingServicesTest : public test::StandInServiceFixture {};

// Copies the collected entries into strings of their own, so that they compare with a plain vector
// and gtest can print both sides on a mismatch.
std::vector<std::string> Texts(const C0415Request& request) {
    return {request.Items().begin(), request.Items().end()};
}

// Only the number and the first device are set. In the record they become a two-digit number and a
// name padded to ten characters: "06", then "DESK" and six blanks.
PrintoutParams Printer() {
    PrintoutParams params;
    params.number = 6;
    params.deviceNames[0] = "DESK";
    return params;
}

// C0471 ---------------------------------------------------------------------

TEST_F(BookingServicesTest, C0471EachMethodBlanksOrSendsAsLeftWithItsKey) {
    // One row per call. The lambda gives methods with different parameters one common shape. `key`
    // holds document, item and booking sequence in that order, with 0 where the method takes no
    // booking sequence.
    struct Case {
        const char* sub;
        std::function<void(C0471Request&, RequestResult&)> call;
        // True when the method sends the record as the caller edited it, false when it blanks the
        // record before setting its own fields.
        bool asLeft;
        long key[3];
        const char* patronId;  // sent
        const char* confirm;   // sent
        long printNumber;      // sent
    };
    const PrintoutParams printer = Printer();
    // Blanking does not follow from the other arguments: LOAN sends a confirm flag and a printer
    // like DELIVER, yet it blanks the record while DELIVER keeps it. A new method needs its own
    // row here.
    const Case cases[] = {
        {"GET_DEF",
         [](auto& r, auto& o) { r.GetDef(o, "LIB01", "PAT1", 11, 2); },
         false,
         {11, 2, 0},
         "PAT1",
         "",
         0},
        {"PATRON_BK",
         [](auto& r, auto& o) { r.PatronBk(o, "LIB01", "PAT2", 12, 3); },
         false,
         {12, 3, 0},
         "PAT2",
         "",
         0},
        {"GET", [](auto& r, auto& o) { r.Get(o, "LIB01", 13, 4, 5); }, false, {13, 4, 5}, "", "", 0},
        {"CREATE",
         [](auto& r, auto& o) { r.Create(o, "LIB01", 14, 5, "N"); },
         true,
         {14, 5, 0},
         "LEFT",
         "N",
         0},
        {"REPLACE",
         [](auto& r, auto& o) { r.Replace(o, "LIB01", 15, 6, 7, "Y"); },
         true,
         {15, 6, 7},
         "LEFT",
         "Y",
         0},
        {"DELIVER",
         [&](auto& r, auto& o) { r.Deliver(o, "LIB01", 16, 7, 8, "N", printer); },
         true,
         {16, 7, 8},
         "LEFT",
         "N",
         6},
        {"DELETE", [](auto& r, auto& o) { r.Delete(o, "LIB01", 17, 8, 9); }, false, {17, 8, 9}, "", "", 0},
        {"REALLOC", [](auto& r, auto& o) { r.Realloc(o, "LIB01", 18, 9, 1); }, false, {18, 9, 1}, "", "", 0},
        {"PRINT",
         [&](auto& r, auto& o) { r.Print(o, "LIB01", 19, 1, 2, printer); },
         true,
         {19, 1, 2},
         "LEFT",
         "",
         6},
        {"LOAN",
         [&](auto& r, auto& o) { r.Loan(o, "LIB01", 20, 2, 3, "Y", printer); },
         false,
         {20, 2, 3},
         "",
         "Y",
         6},
        {"CUSTOM",
         [](auto& r, auto& o) { r.Execute(o, "LIB01", "CUSTOM", 21, 3, 4); },
         true,
         {21, 3, 4},
         "LEFT",
         "",
         0},
    };
    // Runs on over all rows. Each row makes exactly one call, so row n finds its record at index
    // n.
    std::size_t i = 0;
    for (const Case& c : cases) {
        // A new request for each row keeps one call's fields out of the next row's check.
        C0471Request request;
        C0471Record& r = request.GetRecord();
        // Two markers set before the call. The note shows whether the record was blanked. The
        // patron has three outcomes: "LEFT" when kept, empty when blanked, or the call's own
        // argument, as for GET_DEF and PATRON_BK.
        r.patronId = "LEFT";
        r.note1 = "edited note";
        c.call(request, out);
        // The index moves on here, which is why the raw text of the same request is read further
        // down with i - 1.
        const auto sent = Sent<C0471Record>(i++);
        EXPECT_EQ(sent->header.subFunction, c.sub);
        EXPECT_EQ(sent->note1, c.asLeft ? "edited note" : "") << c.sub;
        EXPECT_EQ(sent->patronId, c.patronId) << c.sub;
        EXPECT_EQ(sent->documentNumber, c.key[0]) << c.sub;
        EXPECT_EQ(sent->itemSequence, c.key[1]) << c.sub;
        EXPECT_EQ(sent->bookingSequence, c.key[2]) << c.sub;
        EXPECT_EQ(sent->confirmFlag, c.confirm) << c.sub;
        EXPECT_EQ(sent->printNumber, c.printNumber) << c.sub;
        // Rows that print nothing expect 0 and have no device to look for. The others are checked
        // in the raw text, since a misplaced field would still survive packing and unpacking by
        // the same record class.
        if (c.printNumber) {
            // The devices stand before the file name in this record.
            EXPECT_EQ(At(Received(i - 1), 12826, 12), "06" + Padded("DESK", 10)) << c.sub;
        }
    }
}

TEST_F(BookingServicesTest, C0471KeyTextsAreCutIntoTheirParts) {
    // A key text is cut by position into 9, 6 and 4 digits: "0000123450000010002" gives 000012345,
    // 000001 and 0002. A part that the text does not reach becomes 0, so 15 digits leave the
    // booking at 0 and an empty text gives three zeros.
    struct Case {
        const char* text;
        long doc, seq, booking;
    } cases[] = {{"0000123450000010002", 12345, 1, 2},
                 {"000012345000001", 12345, 1, 0},
                 {"00001", 1, 0, 0},
                 {"", 0, 0, 0}};
    C0471Request request;
    std::size_t i = 0;
    for (const Case& c : cases) {
        request.GetByKeyText(out, "LIB01", c.text);
        request.DeleteByKeyText(out, "LIB01", c.text);
        // The order must match the two calls above, because the index advances once for GET and
        // once for DELETE in each row.
        for (const char* sub : {"GET", "DELETE"}) {
            const auto sent = Sent<C0471Record>(i++);
            EXPECT_EQ(sent->header.subFunction, sub);
            EXPECT_EQ(sent->documentNumber, c.doc) << c.text;
            EXPECT_EQ(sent->itemSequence, c.seq) << c.text;
            EXPECT_EQ(sent->bookingSequence, c.booking) << c.text;
        }
    }
}

TEST_F(BookingServicesTest, C0471WarningsOfStatus20ThenTheConfirmedRepeat) {
    C0471Request request;
    // Document 99 differs from the 14 that is asked for, so a key wrongly taken from this refused
    // answer would show up below.
    Queue<C0471Record>("CREATE", [](C0471Record& r) {
        r.header.returnStatus = 20;
        r.documentNumber = 99;
        r.moreFlag = "Y";
        r.itemCount = 2;
        r.items = Entries({"Patron has a loan", "Item is on hold"});
    });
    // This answer sets no item count and no more flag. The warnings of the first answer must
    // therefore disappear because of it, not stay until the next list arrives.
    Queue<C0471Record>("CREATE", [](C0471Record& r) {
        r.documentNumber = 14;
        r.itemSequence = 5;
        r.bookingSequence = 3;
    });
    request.Create(out, "LIB01", 14, 5, "N");
    EXPECT_EQ(out.status, 20);
    EXPECT_EQ(request.Items().Texts(), (std::vector<std::string>{"Patron has a loan", "Item is on hold"}));
    EXPECT_TRUE(request.MoreFlag());
    EXPECT_EQ(request.DocumentNumber(), 0);  // the key only from an accepted call

    request.Create(out, "LIB01", 14, 5, "Y");
    EXPECT_EQ(out.status, 0);
    // Index 1 is the repeat. The first CREATE, sent with "N", has index 0.
    EXPECT_EQ(Sent<C0471Record>(1)->confirmFlag, "Y");
    EXPECT_TRUE(request.Items().Empty());  // a count of 0 leaves no old warnings
    EXPECT_FALSE(request.MoreFlag());
    EXPECT_EQ(request.DocumentNumber(), 14);
    EXPECT_EQ(request.ItemSequence(), 5);
    EXPECT_EQ(request.BookingSequence(), 3);

    // A transport failure brings no list: what the last answer said stays.
    Queue<C0471Record>("GET", [](C0471Record& r) {
        r.itemCount = 1;
        r.items = Entries({"line"});
    });
    // An accepted GET puts one known line in the list, so that the failing call after it has
    // something to leave untouched.
    request.Get(out, "LIB01", 14, 5, 3);
    server.SetReply("C0471", "REPLACE", test::ScriptedReply::Fault(test::ServerFault::CloseBeforeReply));
    request.Replace(out, "LIB01", 14, 5, 3, "N");
    // Transport failures are negative, which keeps them apart from the statuses a server answers
    // with, such as 20.
    EXPECT_LT(out.status, 0);
    EXPECT_EQ(request.Items().Texts(), std::vector<std::string>{"line"});

    // GET clears the stored key before it asks.
    Status("C0471", "GET", 8);
    request.Get(out, "LIB01", 1, 1, 1);
    EXPECT_EQ(request.DocumentNumber(), 0);
}

TEST_F(BookingServicesTest, C0471PatronBookingAnswer) {
    C0471Request request;
    // Both answers go to the same request, first 0 and then 7. The flag has to follow the latest
    // answer, and 7 shows that each nonzero number counts as a booking, not just 1.
    for (long number : {0L, 7L}) {
        Reply<C0471Record>("PATRON_BK", [&](C0471Record& r) { r.patronBooking = number; });
        request.PatronBk(out, "LIB01", "P", 1, 1);
        EXPECT_EQ(request.PatronHasBooking(), number != 0);
    }
}

// C0472 ---------------------------------------------------------------------

TEST_F(BookingServicesTest, C0472FiltersBySlotAndName) {
    C0472Request request;
    // A reference into the live record, so the checks further down see the slots as SetFilter
    // changes them.
    const auto& slots = request.GetRecord().filters;
    // Nine names stand in fixed slots from the start, before any SetFilter call. The server record
    // carries them by position, so their order matters as well as their names.
    EXPECT_EQ(slots[0].name, "SUB_LIBRARY");
    EXPECT_EQ(slots[7].name, "DELIVERY_METHOD");
    EXPECT_EQ(slots[8].name, "ACTIVE_BOOKING");
    EXPECT_EQ(request.GetFilter("ACTIVE_BOOKING"), "N");

    // The ninth slot changes in place; a new name takes slot 10.
    EXPECT_EQ(request.SetFilter("ACTIVE_BOOKING", "Y"), 1);
    EXPECT_EQ(slots[8].value, "Y");
    // With nine slots named, the new name goes to index 9, the tenth slot.
    EXPECT_EQ(request.SetFilter("COLLECTION", "MAIN"), 1);
    EXPECT_EQ(slots[9].name, "COLLECTION");
    EXPECT_EQ(slots[9].value, "MAIN");

    // Names are matched with their case: "active_booking" and "Collection" find nothing although
    // both are set in another spelling. An unknown name and an empty name also give an empty text.
    struct Get {
        const char* name;
        const char* value;
    } gets[] = {
        {"ACTIVE_BOOKING", "Y"}, {"active_booking", ""}, {"Collection", ""}, {"NEVER_SET", ""}, {"", ""}};
    for (const Get& g : gets) EXPECT_EQ(request.GetFilter(g.name), g.value) << g.name;

    // Names over 20 and values over 100 characters are refused, nothing changed.
    EXPECT_EQ(request.SetFilter(std::string(21, 'N'), "v"), 0);
    EXPECT_EQ(request.SetFilter("COLLECTION", std::string(101, 'v')), 0);
    EXPECT_EQ(request.GetFilter("COLLECTION"), "MAIN");
    // Exactly 20 and 100 characters still fit. This name takes slot 11, so the loop below starts
    // at 12.
    EXPECT_EQ(request.SetFilter(std::string(20, 'N'), std::string(100, 'v')), 1);

    // Slots 12 to 20, then the 21st distinct name is refused.
    for (int i = 12; i <= 20; ++i) EXPECT_EQ(request.SetFilter("F" + std::to_string(i), "x"), 1) << i;
    // The twenty slots are now taken: nine fixed names, COLLECTION, the long name and F12 to F20.
    EXPECT_EQ(request.SetFilter("ONE_TOO_MANY", "x"), 0);
    EXPECT_EQ(request.GetFilter("ONE_TOO_MANY"), "");
    EXPECT_EQ(request.SetFilter("F20", "changed"), 1);  // a known name still changes

    // A reset drops the added names and also puts ACTIVE_BOOKING back from "Y" to its starting
    // "N".
    request.ResetFilters();
    EXPECT_EQ(request.GetFilter("COLLECTION"), "");
    EXPECT_EQ(request.GetFilter("ACTIVE_BOOKING"), "N");
}

TEST_F(BookingServicesTest, C0472SendsTheFiltersAndTheKeyEveryPage) {
    C0472Request request;
    request.SetFilter("SUB_LIBRARY", "MAIN");
    // Each entry after the format begins with the 19-digit key of its booking, the same form in
    // which the request sends a key.
    Reply<C0472Record>("START_LIST", [](C0472Record& r) {
        r.moreFlag = "Y";
        r.lineCount = 3;
        r.lines = Entries({"format", "0000000110000010001Aline 1", "0000000120000010002Aline 2"});
    });
    request.Execute(out, "LIB01", 0, 0, 0, "START_LIST");
    const std::string first = Received(0);
    // A call without a starting booking sends its key as zeros, not blanks: 9 + 6 + 4 digits.
    EXPECT_EQ(At(first, 2255, 19), std::string(19, '0'));
    // The filters follow the 19 key digits, 2255 + 19 = 2274. A slot is 20 characters of name and
    // 100 of value, so 24 characters cover the name and "MAIN".
    EXPECT_EQ(At(first, 2274, 24), Padded("SUB_LIBRARY", 20) + "MAIN");
    // The ninth slot begins after eight slots of 120 characters, at 2274 + 960 = 3234.
    EXPECT_EQ(At(first, 2274 + 8 * 120, 21), Padded("ACTIVE_BOOKING", 20) + "N");
    // The format entry is counted here, so two bookings make a size of 3.
    EXPECT_EQ(request.Items().Size(), 3u);
    EXPECT_TRUE(request.MoreFlag());

    Status("C0472", "NEXT_LIST", 30);
    request.Execute(out, "LIB01", 12, 1, 2, "NEXT_LIST");
    // 12, 1 and 2 are zero-filled to 9, 6 and 4 digits and sent without separators.
    EXPECT_EQ(At(ReceivedLast(), 2255, 19), "0000000120000010002");
    EXPECT_EQ(At(ReceivedLast(), 2274, 24), Padded("SUB_LIBRARY", 20) + "MAIN");
    // An answer of status 30 without lines empties the list and clears the more flag. Old lines
    // stay only when no answer came at all.
    EXPECT_TRUE(request.Items().Empty());
    EXPECT_FALSE(request.MoreFlag());
}

// C0415 ---------------------------------------------------------------------

TEST_F(BookingServicesTest, C0415OnePageAndTwoPages) {
    C0415Request request;
    Queue<C0415Record>("ITEM_HOLD", [](C0415Record& r) {
        r.moreFlag = "N";
        r.lineCount = 2;
        r.lines = Entries({"format", "hold 1"});
    });
    request.ItemHold(out, "LIB01", 55, 2, true);
    EXPECT_EQ(out.status, 0);
    EXPECT_EQ(Texts(request), (std::vector<std::string>{"format", "hold 1"}));
    EXPECT_EQ(request.Pages(), 1u);
    EXPECT_FALSE(request.Cut());
    const auto sent = Sent<C0415Record>(0);
    EXPECT_EQ(sent->documentNumber, 55);
    EXPECT_EQ(sent->option, "Y");
    // The request itself goes out with the more flag at "Y" and position 0, even for a first page
    // that turns out to be the last.
    EXPECT_EQ(sent->moreFlag, "Y");
    EXPECT_EQ(sent->position, 0);

    // 3 + 2 over two pages; the second call sends the record as the first
    // reply left it.
    Queue<C0415Record>("USER_BOOK", [](C0415Record& r) {
        // The server's position has to come back in the next request, because it tells the server
        // where to go on.
        r.patronId = "PAT9";
        r.position = 7;
        r.moreFlag = "Y";
        r.lineCount = 3;
        // The entry's own length must bring back the two blanks after "c". Cutting by the text
        // left after trimming would lose them.
        r.lines = Entries({"a ", "b", "c  "});  // the page ends in blanks
    });
    Queue<C0415Record>("USER_BOOK", [](C0415Record& r) {
        r.moreFlag = "N";
        r.lineCount = 2;
        r.lines = Entries({"d", "e"});
    });
    request.UserBook(out, "LIB01", "PAT9");
    EXPECT_EQ(out.status, 0);
    EXPECT_EQ(Texts(request), (std::vector<std::string>{"a ", "b", "c  ", "d", "e"}));
    EXPECT_FALSE(request.Cut());
    // The hold call above took index 0, so the two pages of this collection are 1 and 2.
    const auto firstSent = Sent<C0415Record>(1);
    EXPECT_EQ(firstSent->patronId, "PAT9");
    // The same object sent option "Y" and document 55 before. Now "N" and 0 go out, so a new
    // collection starts from a blanked record.
    EXPECT_EQ(firstSent->option, "N");
    EXPECT_EQ(firstSent->documentNumber, 0);
    const auto second = Sent<C0415Record>(2);
    EXPECT_EQ(second->header.subFunction, "USER_BOOK");
    EXPECT_EQ(second->position, 7);
    EXPECT_EQ(second->moreFlag, "Y");
    EXPECT_EQ(second->patronId, "PAT9");
}

TEST_F(BookingServicesTest, C0415FailingPagesEndTheCollection) {
    C0415Request request;
    // A first page with a failing status ends the collection at once, and its status and text
    // reach the caller unchanged.
    Status("C0415", "ITEM_BOOK", 14, "no bookings");
    request.ItemBook(out, "LIB01", 55, 2);
    EXPECT_EQ(out.status, 14);
    EXPECT_EQ(out.errorText, "no bookings");
    EXPECT_TRUE(request.Items().empty());

    // A failing second page keeps the first page and carries its status.
    server.ClearReplies();
    // The queue holds one good page that announces more, then a broken reply, so a single ItemBook
    // call meets both.
    Queue<C0415Record>("ITEM_BOOK", [](C0415Record& r) {
        r.moreFlag = "Y";
        r.lineCount = 1;
        r.lines = Entries({"first"});
    });
    // (A reply cut short: a page whose connection ended before any reply byte is asked again.)
    server.QueueReply("C0415", "ITEM_BOOK", test::ScriptedReply::Fault(test::ServerFault::ShortReply));
    request.ItemBook(out, "LIB01", 55, 2);
    // The caller gets a negative status together with a filled list, so a nonempty list alone does
    // not mean success.
    EXPECT_LT(out.status, 0);
    EXPECT_EQ(Texts(request), std::vector<std::string>{"first"});
}

TEST_F(BookingServicesTest, C0415ServersThatAlwaysAnnounceMoreEnd) {
    struct Case {
        const char* name;
        long count;
        std::string lines;
        std::size_t pages;
        std::size_t items;
    };
    // Two things stop the collection. A server that sends one line each time is followed up to
    // kMaxPages. A page that yields no line ends it after one page, whether its count is 0 or
    // claims five lines that are not there.
    const Case cases[] = {
        {"one line a page", 1, Entries({"x"}), C0415Request::kMaxPages, C0415Request::kMaxPages},
        {"empty pages", 0, "", 1, 0},
        {"a count with no lines", 5, "", 1, 0},
    };
    for (const Case& c : cases) {
        C0415Request request;
        server.ClearReplies();
        // This reply stands for the whole row, so each further page gets the same answer with the
        // more flag at "Y".
        Reply<C0415Record>("ITEM_HOLD", [&](C0415Record& r) {
            r.moreFlag = "Y";
            r.lineCount = c.count;
            r.lines = c.lines;
        });
        request.ItemHold(out, "LIB01", 1, 1, false);
        EXPECT_EQ(out.status, 0) << c.name;
        EXPECT_EQ(request.Pages(), c.pages) << c.name;
        EXPECT_EQ(request.Items().size(), c.items) << c.name;
        // The status stays 0, so only Cut tells the caller that the server still announced more
        // when the collection stopped.
        EXPECT_TRUE(request.Cut()) << c.name;
    }
}

}  // namespace
}  // namespace vorla::pelvo
