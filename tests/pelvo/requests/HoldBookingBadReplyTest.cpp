// Replies no conforming server sends to the hold, booking, transfer, loan
// record, desk, short-loan and reading-room requests: counts that lie,
// lengths that are not digits or run past their field, replies cut short, and
// random bytes. Every list stays inside its field and is flagged; nothing
// crashes.
#include <gtest/gtest.h>

#include <random>

#include "circulation/HoldServices.h"
#include "pelvo/requests/BookingServices.h"
#include "pelvo/requests/DeskAdminServices.h"
#include "pelvo/requests/LoanRecordServices.h"
#include "pelvo/requests/RoutingServices.h"
#include "pelvo/requests/ShortLoanServices.h"
#include "pelvo/requests/TransferServices.h"
#include "support/StandInServiceFixture.h"

namespace vorla::pelvo {
namespace {

using requests::FieldPlace;
using requests::KeptList;
using requests::RequestResult;
using test::Entries;
using test::ScriptedReply;

// Lets a test put one prepared image in place of whatever the server was told to answer before.
class HoldBookingBadReplyTest : public test::StandInServiceFixture {
  protected:
    // Sets the image as the default reply, so each request gets it until the next Answer. That
    // matters for calls that may send more than one request.
    void Answer(std::string image) {
        server.ClearReplies();
        server.SetDefaultReply(ScriptedReply::FromRecord(std::move(image)));
    }
};

// One list in one reply: where its count and its text lie, how to make the call, and where the
// request object keeps the result. Adding a row of this kind to Lists puts a list through all the
// bad replies below.
struct ListCase {
    const char* name;
    int wireLength;
    FieldPlace count;
    FieldPlace text;
    int replyStatus;  // a status the call delivers on
    std::function<void(RequestResult&)> call;
    std::function<const KeptList&()> kept;
    // Left at its default the width is 0, which ReplyImage takes to mean that no other list comes
    // first.
    FieldPlace before{};  // a first list sharing the field, given the count 0
};

// The two overloads are chosen by the member's type, long for a count and std::string for a text.
// Places come from the record's own layout, so the cases follow when a field moves.
template <class R>
FieldPlace At(long R::*member) {
    return R::Place(member);
}
template <class R>
FieldPlace At(std::string R::*member) {
    return R::Place(member);
}

// The request objects are static because the stored functions use them after this function has
// returned. One object serves every bad reply in turn, so a list left over from the previous case
// would be noticed if a new reply failed to replace it.
std::vector<ListCase> Lists() {
    static C0471Request c0471;
    static C0472Request c0472;
    static C0419Request c0419;
    static C0420Request c0420;
    static C0454Request c0454;
    static C0429Request c0429;
    static C0436Request c0436;
    static C0434Request c0434;
    static C0417Request c0417;
    static C0466Request c0466;
    static C0467Request c0467;
    static C0451Request c0451;
    static const PrintoutParams printer;
    // Each kept function names const KeptList& as its return type. Without that the lambda would
    // return a copy, and the reference handed on by std::function would refer to an object already
    // gone. Where two lists share one text field, the row for the second also names the count of
    // the first.
    return {
        {"C0471 items", C0471Record::kWireLength, At(&C0471Record::itemCount), At(&C0471Record::items), 20,
         [](auto& o) { c0471.Create(o, "LIB01", 1, 1, "N"); },
         []() -> const KeptList& { return c0471.Items(); }},
        {"C0472 lines", C0472Record::kWireLength, At(&C0472Record::lineCount), At(&C0472Record::lines), 0,
         [](auto& o) { c0472.Execute(o, "LIB01", 0, 0, 0, "START_LIST"); },
         []() -> const KeptList& { return c0472.Items(); }},
        {"C0419 first", C0419Record::kWireLength, At(&C0419Record::firstCount), At(&C0419Record::firstLines),
         20, [](auto& o) { c0419.Get(o, "LIB01", "P", 1, 1, false); },
         []() -> const KeptList& { return c0419.FirstLines(); }},
        {"C0419 second", C0419Record::kWireLength, At(&C0419Record::secondCount),
         At(&C0419Record::secondLines), 0, [](auto& o) { c0419.Get(o, "LIB01", "P", 1, 1, false); },
         []() -> const KeptList& { return c0419.SecondLines(); }},
        {"C0420 lines", C0420Record::kWireLength, At(&C0420Record::lineCount), At(&C0420Record::lines), 20,
         [](auto& o) { c0420.Get(o, "LIB01", "P", 1, 1); },
         []() -> const KeptList& { return c0420.Items(); }},
        {"C0454 first", C0454Record::kWireLength, At(&C0454Record::firstCount), At(&C0454Record::lines), 0,
         [](auto& o) { c0454.Execute(o, "LIB01", 1, 1); },
         []() -> const KeptList& { return c0454.FirstLines(); }},
        {"C0454 second", C0454Record::kWireLength, At(&C0454Record::secondCount), At(&C0454Record::lines), 0,
         [](auto& o) { c0454.Execute(o, "LIB01", 1, 1); },
         []() -> const KeptList& { return c0454.SecondLines(); }, At(&C0454Record::firstCount)},
        {"C0429 lines", C0429Record::kWireLength, At(&C0429Record::lineCount), At(&C0429Record::lines), 20,
         [](auto& o) { c0429.PrintLetter(o, "LIB01", 1, 1, 1, "", false, 'U', printer, "LETTER"); },
         []() -> const KeptList& { return c0429.Items(); }},
        {"C0436 info", C0436Record::kWireLength, At(&C0436Record::firstCount), At(&C0436Record::lines), 0,
         [](auto& o) { c0436.Hold(o, "LIB01", 1, 1); },
         []() -> const KeptList& { return c0436.InfoLines(); }},
        {"C0436 requests", C0436Record::kWireLength, At(&C0436Record::secondCount), At(&C0436Record::lines),
         0, [](auto& o) { c0436.Hold(o, "LIB01", 1, 1); },
         []() -> const KeptList& { return c0436.RequestLines(); }, At(&C0436Record::firstCount)},
        {"C0434 answers", C0434Record::kWireLength, At(&C0434Record::lineCount), At(&C0434Record::lines), 0,
         [](auto& o) { c0434.Execute(o, "LIB01", 0, 0, {"line"}); },
         []() -> const KeptList& { return c0434.AnswerLines(); }},
        {"C0417 lines", C0417Record::kWireLength, At(&C0417Record::lineCount), At(&C0417Record::lines), 0,
         [](auto& o) { c0417.List(o, "LIB01", "P", false, -1); },
         []() -> const KeptList& { return c0417.Items(); }},
        {"C0466 slots", C0466Record::kWireLength, At(&C0466Record::lineCount), At(&C0466Record::lines), 0,
         [](auto& o) { c0466.Execute(o, "LIB01", 1, 1); }, []() -> const KeptList& { return c0466.Items(); }},
        {"C0467 checks", C0467Record::kWireLength, At(&C0467Record::lineCount), At(&C0467Record::lines), 20,
         [](auto& o) { c0467.Create(o, "LIB01", "P", 1, 0, 0, "N"); },
         []() -> const KeptList& { return c0467.Items(); }},
        {"C0451 lines", C0451Record::kWireLength, At(&C0451Record::lineCount), At(&C0451Record::lines), 0,
         [](auto& o) { c0451.List(o, "LIB01", "RR", "P", -1); },
         []() -> const KeptList& { return c0451.Items(); }},
    };
}

// Writes the value with leading zeros, 7 in four characters as "0007". A value too long for the
// width keeps its leading digits, 9999 in three characters as "999", so the result has exactly the
// width asked for.
std::string Digits(long value, int width) {
    std::string text = std::to_string(value);
    // This cut has to come before the padding: with a text longer than the width, the unsigned
    // subtraction below would wrap round to a huge count of zeros.
    if (static_cast<int>(text.size()) > width)
        text = text.substr(0, static_cast<std::size_t>(width));
    return std::string(static_cast<std::size_t>(width) - text.size(), '0') + text;
}

// Builds a reply that is blank apart from the status, the counts and the list text, so that only
// the list under test can go wrong. The count must already have the width of its field, or
// everything behind it would shift.
std::string ReplyImage(const ListCase& list, int status, const std::string& count, const std::string& text,
                       int length) {
    std::string image(static_cast<std::size_t>(list.wireLength), ' ');
    // The status is two digits at 48, followed by four zeros. For status 20 this writes "200000".
    image.replace(48, 6, Digits(status, 2) + "0000");
    // With a count of 0 for the first list, the second one starts at the beginning of the shared
    // field, and the same bad texts fit both.
    if (list.before.width > 0)
        image.replace(static_cast<std::size_t>(list.before.offset),
                      static_cast<std::size_t>(list.before.width), Digits(0, list.before.width));
    image.replace(static_cast<std::size_t>(list.count.offset), static_cast<std::size_t>(list.count.width),
                  count);
    // Text beyond the field is dropped here, so a reply of full length never spills into the field
    // behind it.
    image.replace(static_cast<std::size_t>(list.text.offset),
                  std::min(text.size(), static_cast<std::size_t>(list.text.width)),
                  text.substr(0, static_cast<std::size_t>(list.text.width)));
    // The length is set last, so a short reply really loses the characters that were written past
    // its end.
    image.resize(static_cast<std::size_t>(length), ' ');
    return image;
}

// The room the entries took on the wire: each text plus its four length digits. "entry" counts 9.
std::size_t Held(const KeptList& kept) {
    std::size_t total = 0;
    for (const std::string& entry : kept.All()) total += entry.size() + 4;
    return total;
}

TEST_F(HoldBookingBadReplyTest, EveryListStaysInItsFieldAndIsFlagged) {
    struct Bad {
        const char* name;
        std::function<std::string(const ListCase&)> count;
        std::function<std::string(const ListCase&)> text;
        bool cutShort;
        bool flagged;
        // An upper limit for the number of entries, not the exact number. 100000 leaves it to the
        // check on the field width.
        std::size_t kept;
    };
    // The field widths are known only once a list is chosen, so each of these returns a function
    // that is called later with the list. n is captured by value because it must outlive the outer
    // call.
    auto count = [](long n) { return [n](const ListCase& l) { return Digits(n, l.count.width); }; };
    auto entries = [](std::size_t n) {
        return [n](const ListCase&) { return Entries(std::vector<std::string>(n, "entry")); };
    };
    // "entry" with its length digits takes 9 characters, so this fills the field with as many
    // whole entries as it holds: 1111 in a field of 10000.
    auto full = [](const ListCase& l) {
        return Entries(std::vector<std::string>(static_cast<std::size_t>(l.text.width / 9), "entry"));
    };
    // A count lower than the entries present is in order and the rest is ignored. A count that is
    // not digits reads as 0 and is not flagged either. A length below 4 is bad because it would
    // not even cover its own digits. For the length past the field, the first entry takes the
    // width less 6, and "9999ab" fills those last 6 characters.
    const Bad cases[] = {
        {"count 0", count(0), entries(3), false, false, 0},
        {"count 2", count(2), entries(3), false, false, 2},
        {"over capacity", count(9999), full, false, true, 100000},
        {"count over the entries", count(5), entries(2), false, true, 2},
        {"length not digits", count(3), [](const ListCase&) { return Entries({"a"}) + "00x5abc"; }, false,
         true, 1},
        {"length under 4", count(3), [](const ListCase&) { return Entries({"a"}) + "0002ab"; }, false, true,
         1},
        {"length past the field", count(2),
         [](const ListCase& l) {
             return Entries({std::string(static_cast<std::size_t>(l.text.width) - 10, 'g')}) + "9999ab";
         },
         false, true, 1},
        {"count not digits",
         [](const ListCase& l) { return std::string(static_cast<std::size_t>(l.count.width), 'x'); },
         entries(2), false, false, 0},
        {"cut short in the list", count(3), entries(3), true, true, 3},
    };
    for (const ListCase& list : Lists()) {
        for (const Bad& bad : cases) {
            // Twelve characters of the list arrive: one whole entry of 9 and three of the next
            // entry's four length digits.
            const int length = bad.cutShort ? list.text.offset + 12 : list.wireLength;
            Answer(ReplyImage(list, list.replyStatus, bad.count(list), bad.text(list), length));
            list.call(out);
            const KeptList& kept = list.kept();
            const std::string where = std::string(list.name) + ": " + bad.name;
            // A broken list does not change the status. The caller learns about it through Flagged
            // and still gets the entries that could be cut.
            EXPECT_EQ(out.status, list.replyStatus) << where;
            EXPECT_LE(Held(kept), static_cast<std::size_t>(list.text.width)) << where;
            EXPECT_LE(kept.Size(), bad.kept) << where;
            EXPECT_EQ(kept.Flagged(), bad.flagged) << where;
        }
    }
}

TEST_F(HoldBookingBadReplyTest, CountsOutsideTheirTablesAreHeld) {
    // Due-date entries: a count past 500, or not digits.
    C0401Request dueDates;
    // The table holds 500 entries. "0500" is exactly full and not cut, 9999 is held to the table
    // and reported as cut, and the two counts that are not plain digits are not reported as cut.
    for (const char* count : {"9999", "xxxx", "-001", "0500"}) {
        std::string image = requests::MakeRecord<C0401Record>()->Image();
        image.replace(2272, 4, count);
        Answer(image);
        dueDates.Get(out, "LIB01", "MAIN", 20260101);
        EXPECT_LE(dueDates.Entries().size(), 500u) << count;
        EXPECT_EQ(dueDates.EntriesCut(), std::string(count) == "9999") << count;
    }

    // A page of more than 50 lines and a header list that lies.
    C0414Request pages;
    // The pages are fetched for the query set here, so there is no point in going on if it is
    // refused.
    ASSERT_TRUE(pages.SetQuery(1, "LIB01", "", 1, 0));
    std::string image = requests::MakeRecord<C0414Record>()->Image();
    // The page count claims 99 lines where at most 50 are kept. The header count claims 9 entries
    // and only one is there.
    image.replace(2302, 4, "0099");
    image.replace(2316, 4, "0009");
    image.replace(2320, 10, Entries({"h1"}));
    // 60 lines follow the leading "format" entry, so the text really holds more than a page takes
    // and the limit of 50 is what stops it.
    std::vector<std::string> lines(60, "l");
    lines.insert(lines.begin(), "format");
    const std::string page = Entries(lines);
    image.replace(22320, page.size(), page);
    Answer(image);
    pages.FetchPage(out, 0, 0);
    EXPECT_LE(pages.Items().size(), 50u);
    EXPECT_TRUE(pages.PageCut());
    EXPECT_TRUE(pages.HeaderLines().Flagged());

    // A booking page whose count lies and whose lengths break: the collection
    // ends flagged, with what it could cut.
    C0415Request bookings;
    std::string booking = requests::MakeRecord<C0415Record>()->Image();
    // Y and the count fill 2287 to 2291, and the entries begin right behind at 2292.
    booking.replace(2287, 5, "Y9999");
    // "0002" plus the four length digits makes "ok" an entry of 6 characters. The next length,
    // "00x5", is not a number, so cutting ends there with one item instead of the 9999 announced.
    booking.replace(2292, 13, Entries({"ok"}) + "00x5abc");
    Answer(booking);
    bookings.ItemBook(out, "LIB01", 1, 1);
    EXPECT_EQ(bookings.Items().size(), 1u);
    EXPECT_TRUE(bookings.Cut());
}

// Random replies for every operation: whatever comes back, nothing reads or
// writes past a field and every kept list fits its field.
TEST_F(HoldBookingBadReplyTest, RandomRepliesToEveryOperation) {
    // The fixed seed gives the same replies on each run with the same standard library, so a
    // failure can be repeated.
    std::mt19937 random(20261218);
    auto garbage = [&](int length) {
        // Digits, blanks and a few letters, so that counts and lengths are sometimes valid and
        // sometimes not. Bytes from the full range would rarely form a number and would leave the
        // code behind the count untried.
        const char alphabet[] = "0123456789 YNAC-x\t";
        std::string image(static_cast<std::size_t>(length), ' ');
        // sizeof counts the closing zero byte as well, so the last usable index is the size less
        // 2.
        std::uniform_int_distribution<int> pick(0, sizeof alphabet - 2);
        for (char& c : image) c = alphabet[pick(random)];
        // The status is put back to 00 or 20, as other values could end a call before the lists
        // are looked at. The shortest reply is over 1100 characters, so position 48 is there.
        image.replace(48, 2, random() % 2 ? "00" : "20");
        return image;
    };
    // The objects live through all rounds, so each call also meets what earlier random replies
    // left in them.
    C0471Request c0471;
    C0472Request c0472;
    C0415Request c0415;
    C0419Request c0419;
    C0420Request c0420;
    C0421Request c0421;
    C0454Request c0454;
    C0427Request c0427;
    C0429Request c0429;
    C0448Request c0448;
    C0449Request c0449;
    C0436Request c0436;
    C0444Request c0444;
    C0423Request c0423;
    C0450Request c0450;
    C0414Request c0414;
    C0413Request c0413;
    C0462Request c0462;
    C0401Request c0401;
    C0469Request c0469;
    C0481Request c0481;
    C0434Request c0434;
    C0468Request c0468;
    C0456Request c0456;
    C0458Request c0458;
    C0417Request c0417;
    C0466Request c0466;
    C0467Request c0467;
    C0451Request c0451;
    const PrintoutParams printer;
    // FetchPage needs a query first, and this one serves all three rounds.
    c0414.SetQuery(2, "LIB01", "S", 1, 1);
    // length is the size of a full reply to the call. The loop below takes it as the middle ground
    // for replies that are too short or slightly too long.
    struct Call {
        int length;
        std::function<void()> run;
    };
    // The functions hold references to the request objects above, which outlive the list. The
    // order matters for c0417: MergeConfirmations is given the override list from the request's
    // own record, so it comes after Init.
    const std::vector<Call> calls = {
        {13028, [&] { c0471.GetDef(out, "LIB01", "P", 1, 1); }},
        {13028, [&] { c0471.Create(out, "LIB01", 1, 1, "N"); }},
        {13028, [&] { c0471.Deliver(out, "LIB01", 1, 1, 1, "N", printer); }},
        {54679, [&] { c0472.Execute(out, "LIB01", 0, 0, 0, "START_LIST"); }},
        {97292, [&] { c0415.ItemHold(out, "LIB01", 1, 1, true); }},
        {23380, [&] { c0419.Get(out, "LIB01", "P", 1, 1, false); }},
        {23380, [&] { c0419.PutRecall(out, "LIB01", "P", 1, 1, 1, printer); }},
        {13543, [&] { c0420.Get(out, "LIB01", "P", 1, 1); }},
        {3057, [&] { c0421.GetByKeyText(out, "LIB01", "0000000010000010001"); }},
        {3057, [&] { c0421.Replace(out, "LIB01", 1, 1, 1); }},
        {52312, [&] { c0454.Execute(out, "LIB01", 1, 1); }},
        {2302, [&] { c0427.Execute(out, "LIB01"); }},
        {12681, [&] { c0429.PrintLetter(out, "LIB01", 1, 1, 1, "", false, 'U', printer, "PRINT"); }},
        {2588, [&] { c0448.PrintHoldLetter(out, "LIB01", 1, 1, 1, "", printer); }},
        {2503, [&] { c0449.Trans(out, "LIB01", "LIB01", 1, 1, "T", false, "", printer); }},
        {52313, [&] { c0436.Util(out, "LIB01", 1, 1); }},
        {16066, [&] { c0444.Execute(out, "LIB01", printer); }},
        {2344, [&] { c0423.Get(out, "LIB01", 1, 1); }},
        {2486, [&] { c0450.Get(out, "LIB01", 1, 1); }},
        {2486, [&] { c0450.Put(out, "LIB01", 1, 1, printer); }},
        {72320, [&] { c0414.FetchPage(out, 0, 0); }},
        {2302, [&] { c0413.Execute(out, "LIB01", 1, 1, "S"); }},
        {52283, [&] { c0462.Execute(out, "LIB01", 1, 1); }},
        {32776, [&] { c0401.Get(out, "LIB01", "MAIN", 20260101); }},
        {32776, [&] { c0401.Put(out, "LIB01", "MAIN", 20260101); }},
        {2498, [&] { c0469.Put(out, "LIB01", 1, 1, printer); }},
        {2367, [&] { c0481.Permission(out, "LIB01", "G", "S"); }},
        {52271, [&] { c0434.Execute(out, "LIB01", 0, 0, {"x"}); }},
        {5085, [&] { c0468.New(out, "LIB01", "P"); }},
        {2482, [&] { c0456.Execute(out, "LIB01", "S", "A", "B", printer); }},
        {2485, [&] { c0458.Execute(out, "LIB01", "S", 1, "A", "B", true, printer); }},
        {62941, [&] { c0417.Init(out, "LIB01"); }},
        {62941, [&] { c0417.MergeConfirmations(c0417.GetRecord().overrideList); }},
        {52274, [&] { c0466.Execute(out, "LIB01", 1, 1); }},
        {12490, [&] { c0467.Create(out, "LIB01", "P", 1, 1, 1, "N"); }},
        {52429, [&] { c0451.List(out, "LIB01", "S", "P", -1); }},
    };
    for (int round = 0; round < 3; ++round) {
        for (const Call& call : calls) {
            // From half the full length to 50 characters more, so replies end inside a field as
            // well as run past the record. For 2302 that is 1151 to 2352.
            std::uniform_int_distribution<int> cut(call.length / 2, call.length + 50);
            Answer(garbage(cut(random)));
            call.run();
        }
    }
    // These look at what is left after the last round. The limits are those of the fields and
    // tables, since the content itself is random.
    EXPECT_LE(Held(c0471.Items()), 10000u);
    EXPECT_LE(Held(c0419.SecondLines()), 10000u);
    EXPECT_LE(Held(c0454.SecondLines()), 50000u);
    EXPECT_LE(c0401.Entries().size(), 500u);
    EXPECT_LE(c0414.Items().size(), 50u);
    EXPECT_LE(c0415.Pages(), C0415Request::kMaxPages);
    EXPECT_LE(c0417.Selection().Count(), OverrideSelection::kMaxCodes);
    // Walks every index that CollectLibraries reports. A count taken from random text must not
    // lead GetLibrary to entries that do not exist.
    for (int i = 0; i < c0444.CollectLibraries(); ++i) c0444.GetLibrary(i);
}

}  // namespace
}  // namespace vorla::pelvo
