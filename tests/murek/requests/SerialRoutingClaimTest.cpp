// Routing lists, issue schedules and serial claims through the real router.
#include <gtest/gtest.h>

#include "murek/requests/IssueScheduleRequests.h"
#include "murek/requests/RoutingListRequests.h"
#include "murek/requests/SerialClaimRequests.h"
#include "support/StandInServiceFixture.h"

namespace vorla::murek {
namespace {

using requests::kStatusValueDoesNotFit;
using test::At;
using test::Entries;
using test::Padded;

// Scripts replies on the fixture's server, drives the request objects, and checks three things:
// the bytes received, the record decoded from them, and the state the request object keeps
// afterwards. A reply set with Reply answers every later call of that sub-function until another
// is set, while Queue hands its replies out one after another. Received(n) and Sent(n) number a
// test's requests from zero in sending order, so an extra call shifts every later index. A call
// refused on the client sets out.status but sends nothing, which is why request counts are checked
// beside the status.
class SerialRoutingClaimTest : public test::StandInServiceFixture {};

// Number 3 and the name in slot 1 are both looked for again in what is sent, so changing either
// breaks the printout checks below.
PrintoutParams Printer() {
    PrintoutParams params;
    params.number = 3;
    params.deviceNames[1] = "LETTERS";
    return params;
}

TEST_F(SerialRoutingClaimTest, C0311NewSendsNumberZeroAndReplaceReturnsTheReservedFields) {
    C0311Request request;
    Reply<C0311Record>("NEW", [](C0311Record& r) { r.routingListNumber = 4; });
    request.GetRecord().id = "ROUTE-1";
    request.GetRecord().loanFlag = "Y";
    request.New(out, "LIB01", 100, 2);
    // Nine digits of document number and five of copy sequence put the list number at 2255 + 9 + 5
    // = 2269. It goes out as 00; the 4 checked below comes from the reply.
    EXPECT_EQ(At(Received(0), 2269, 2), "00");
    EXPECT_EQ(Sent<C0311Record>(0)->id, "ROUTE-1");
    EXPECT_EQ(request.GetRecord().routingListNumber, 4);

    // One filler serves both the scripted reply and the expected image, so the comparison follows
    // the record layout. Cells 0 and 999 are both set so that a short or shifted copy of the table
    // shows up.
    const auto list = [](C0311Record& r) {
        r.documentNumber = 100;
        r.copySequence = 2;
        r.routingListNumber = 4;
        r.reservedNumber1 = 1234;
        r.reservedCells[0] = "first cell";
        r.reservedCells[999] = "last cell";
        r.reservedNumber2 = 42;
        r.reservedText = "Z";
        r.note = "old note";
    };
    Reply<C0311Record>("GET", list);
    request.Get(out, "LIB01", 100, 2, 4);
    request.GetRecord().note = "new note";
    request.Replace(out, "LIB01", 100, 2, 4);
    // The compared range starts at 2271, right after the two-digit list number. The note is edited
    // between GET and REPLACE, so it has to lie outside that range for the bytes to match.
    const std::string get = Image<C0311Record>(list);
    const std::string replace = Received(2);
    // Everything from the reserved number to the loan flag goes back as read.
    EXPECT_EQ(At(replace, 2271, 18347 - 2271), At(get, 2271, 18347 - 2271));
    const auto sent = Sent<C0311Record>(2);
    EXPECT_EQ(sent->header.subFunction, "REPLACE");
    EXPECT_EQ(sent->reservedCells[999], "last cell");
    EXPECT_EQ(sent->note, "new note");

    // A form's own copy is what goes out.
    auto own = request.OwnCopy();
    // The budget is set on the copy alone, yet the Z read by GET goes out with it, because the
    // copy starts from the request's current record.
    own->budget = "BUDGET-A";
    request.Update(out, "LIB01", 100, 2, 4, own.get());
    EXPECT_EQ(Sent<C0311Record>(3)->budget, "BUDGET-A");
    EXPECT_EQ(Sent<C0311Record>(3)->reservedText, "Z");
    request.Delete(out, "LIB01", 100, 2, 4);
    // A deletion does not carry the fields read earlier: the Z that UPDATE still sent is blank
    // here.
    EXPECT_EQ(Sent<C0311Record>(4)->reservedText, "");
    request.Execute(out, "LIB01", 100, 2, 4, 9);
    EXPECT_EQ(out.status, kStatusValueDoesNotFit);
    // NEW, GET, REPLACE, UPDATE and DELETE make five; operation 9 was refused before anything was
    // sent.
    EXPECT_EQ(server.Requests().size(), 5u);
}

TEST_F(SerialRoutingClaimTest, C0312MembersAndAFullSortTable) {
    C0312Request request;
    Reply<C0312Record>("GET", [](C0312Record& r) {
        r.entryCount = 1;
        r.entries = Entries({"format"});
    });
    request.Get(out, "LIB01", 1, 2, 3);
    // EntryCount includes the format entry and Lines does not, so a reply holding the format alone
    // gives 1 and 0.
    EXPECT_EQ(request.EntryCount(), 1);
    EXPECT_EQ(request.Entries().Heading(), "format");
    EXPECT_EQ(request.Entries().Lines(), 0u);

    request.ClearSortList();
    for (int i = 0; i < 100; ++i) ASSERT_TRUE(request.AddSortEntry("M" + std::to_string(i)));
    // The 101st entry is turned away and the first 100 stay, but the overflow is remembered: Sort
    // refuses until the entries are cleared.
    EXPECT_FALSE(request.AddSortEntry("M100"));
    EXPECT_TRUE(request.SortTooLong());
    EXPECT_EQ(request.GetRecord().sortCount, 100);
    EXPECT_EQ(request.GetRecord().sortEntries[99], "M99");
    // A partial order is refused, unsent.
    request.Sort(out, "LIB01", 1, 2, 3);
    EXPECT_EQ(out.status, kStatusValueDoesNotFit);
    EXPECT_EQ(server.Requests().size(), 1u);

    request.ClearSortEntries();
    // An id of 13 characters does not fit its 12-character cell. Unlike a full table, this refusal
    // does not block the Sort below, which goes out with the two entries that were accepted.
    EXPECT_FALSE(request.AddSortEntry(std::string(13, 'X')));
    ASSERT_TRUE(request.AddSortEntry("B"));
    ASSERT_TRUE(request.AddSortEntry("A"));
    request.Sort(out, "LIB01", 1, 2, 3);
    const std::string sort = Received(1);
    EXPECT_EQ(At(sort, 10, 10), Padded("SORT", 10));
    // Four digits of count, then one 12-character cell per entry: 4 + 2 * 12 = 28 bytes. B stays
    // before A because the order of adding is the order asked for.
    EXPECT_EQ(At(sort, 52275, 4 + 24), "0002B           A           ");

    // More entries than the table holds are held to it and flagged.
    std::vector<std::string> many(250, "member");
    many[0] = "format";
    Reply<C0312Record>("GET", [&](C0312Record& r) {
        r.entryCount = 250;
        r.entries = Entries(many);
    });
    request.Get(out, "LIB01", 1, 2, 3);
    // The server's count of 250 is cut to the 200 the table holds, so loops over EntryCount stay
    // inside it; Flagged tells the caller that the list is not whole.
    EXPECT_EQ(request.EntryCount(), 200);
    EXPECT_TRUE(request.Entries().Flagged());
}

TEST_F(SerialRoutingClaimTest, C0313MembersAndUpdate) {
    C0313Request request;
    Reply<C0313Record>("GET", [](C0313Record& r) {
        r.editedId = "ED";
        r.group = 2;
    });
    request.Get(out, "LIB01", 1, 2, 3, "MEMBER");
    EXPECT_EQ(Sent<C0313Record>(0)->memberId, "MEMBER");
    ASSERT_TRUE(request.SetMembers({"A1", "B2", "C3"}));
    // The group read by GET travels with the new member, while the member id comes from the
    // argument and the id list from SetMembers.
    request.New(out, "LIB01", 1, 2, 3, "NEWMEMBER");
    auto sent = Sent<C0313Record>(1);
    EXPECT_EQ(sent->memberId, "NEWMEMBER");
    EXPECT_EQ(sent->memberIds[2], "C3");
    EXPECT_EQ(sent->memberIds[3], "");
    EXPECT_EQ(sent->group, 2);
    // The 12-character member id follows the list number, so the id table starts at 2271 + 12 =
    // 2283 and three ids fill 36 bytes.
    EXPECT_EQ(At(Received(1), 2283, 36), "A1          B2          C3          ");
    request.Update(out, "LIB01", 1, 2, 3);
    // Without a member argument the id goes out blank; NEWMEMBER from the call before is not
    // reused.
    EXPECT_EQ(Sent<C0313Record>(2)->memberId, "");
    EXPECT_EQ(Sent<C0313Record>(2)->header.subFunction, "UPDATE");

    std::vector<std::string> tooMany(101, "M");
    EXPECT_FALSE(request.SetMembers(tooMany));
    EXPECT_FALSE(request.SetMembers({std::string(13, 'L')}));
    // Both refused lists, one too long and one with a 13-character id, leave the accepted list as
    // it was rather than half overwritten.
    EXPECT_EQ(request.GetRecord().memberIds[0], "A1");
    request.Modify(out, "LIB01", 1, 2, 3, std::string(13, 'L'));
    EXPECT_EQ(out.status, kStatusValueDoesNotFit);
}

TEST_F(SerialRoutingClaimTest, C0340FailedGetKeepsTheListAndSortIsBounded) {
    C0340Request request;
    Reply<C0340Record>("GET", [](C0340Record& r) {
        r.entryCount = 3;
        r.entries = Entries({"format", "000000001000010101 list 1", "000000001000010102 list 2"});
    });
    request.Get(out, "LIB01", 1, 1, 1, 0);
    ASSERT_EQ(request.EntryCount(), 3);
    // From here GET answers status 9. The three entries checked below can only be those of the
    // first reply.
    Status("C0340", "GET", 9, "gone");
    request.Get(out, "LIB01", 1, 1, 1, 0);
    EXPECT_EQ(request.EntryCount(), 3);
    // Line numbers start after the format entry, so Line(1) is the third entry received.
    EXPECT_EQ(request.Entries().Line(1), "000000001000010102 list 2");

    request.ClearSortEntries();
    // Values stay within 1 to 99 to fit two digits. The hundredth, i = 99, gives 99 % 99 + 1 = 1
    // again, so a repeated number is accepted and only the table's size stops the next one.
    for (int i = 0; i < 100; ++i) ASSERT_TRUE(request.AddSortEntry(i % 99 + 1));
    EXPECT_FALSE(request.AddSortEntry(5));
    request.Sort(out, "LIB01", 1, 1);
    EXPECT_EQ(out.status, kStatusValueDoesNotFit);
    request.ClearSortList();
    request.AddSortEntry(2);
    request.AddSortEntry(1);
    request.Sort(out, "LIB01", 1, 1);
    // This sort table has a three-digit count and two-digit numbers: 002, then 02 and 01. The
    // C0312 table uses four digits and 12-character cells instead.
    EXPECT_EQ(At(ReceivedLast(), 52304, 7), "0020201");
}

TEST_F(SerialRoutingClaimTest, C0320KeepsTheFileOfASuccessfulPrintout) {
    C0320Request request;
    Reply<C0320Record>("", [](C0320Record& r) { r.printout.file = "rout.prn"; });
    request.Execute(out, "LIB01", 1, 2, 3, Printer());
    EXPECT_EQ(request.PrintFileName(), "rout.prn");
    EXPECT_EQ(Sent<C0320Record>(0)->printout.devices[1], "LETTERS");
    // A reply with status 1 also names a file, and that name must not displace the one from the
    // last successful printout.
    Reply<C0320Record>("", [](C0320Record& r) {
        r.header.returnStatus = 1;
        r.printout.file = "other.prn";
    });
    request.Execute(out, "LIB01", 1, 2, 3, Printer());
    EXPECT_EQ(request.PrintFileName(), "rout.prn");
    // A name that is not a plain file on the server is not kept.
    Reply<C0320Record>("", [](C0320Record& r) { r.printout.file = "../../etc/passwd"; });
    request.Execute(out, "LIB01", 1, 2, 3, Printer());
    // The reply itself succeeded, so the kept name becomes empty instead of falling back to
    // rout.prn, which belongs to an earlier printout.
    EXPECT_EQ(request.PrintFileName(), "");
}

TEST_F(SerialRoutingClaimTest, C0325HasScheduleFlagDecidesNewOrReplace) {
    C0325Request request;
    struct Case {
        const char* flag;
        int status;
        bool has;
    } cases[] = {{"Y", 0, true}, {"y", 0, true}, {"N", 0, false}, {"", 0, false}, {"Y", 3, false}};
    for (const auto& c : cases) {
        Reply<C0325Record>("GET", [&](C0325Record& r) {
            r.header.returnStatus = c.status;
            r.hasScheduleFlag = c.flag;
            r.issues[23] = "issue 24";
        });
        request.Get(out, "LIB01", 7);
        EXPECT_EQ(request.HasSchedule(), c.has) << c.flag << c.status;
    }
    Reply<C0325Record>("GET", [](C0325Record& r) {
        r.hasScheduleFlag = "y";
        r.secondEnumeration = 12;
        r.issues[23] = "issue 24";
    });
    request.Get(out, "LIB01", 7);
    request.GetRecord().note = "edited";
    // The last argument asks for a new schedule. GET answered "y", so HasSchedule() is true, the
    // argument is false and REPLACE goes out with every field that was read, the 24th issue
    // included.
    request.Save(out, "LIB01", 7, !request.HasSchedule());
    const auto sent = Sent<C0325Record>(server.Requests().size() - 1);
    EXPECT_EQ(sent->header.subFunction, "REPLACE");
    EXPECT_EQ(sent->issues[23], "issue 24");
    EXPECT_EQ(sent->secondEnumeration, 12);
    EXPECT_EQ(sent->note, "edited");
    request.NewOrReplace(out, "LIB01", 7, true);
    EXPECT_EQ(At(ReceivedLast(), 10, 10), Padded("NEW", 10));
    request.Delete(out, "LIB01", 7);
    EXPECT_EQ(Sent<C0325Record>(server.Requests().size() - 1)->note, "");
}

TEST_F(SerialRoutingClaimTest, C0325AFailedReloadAfterASaveKeepsTheScheduleKnown) {
    C0325Request request;
    Reply<C0325Record>("GET", [](C0325Record& r) { r.hasScheduleFlag = "N"; });
    request.Get(out, "LIB01", 7);
    ASSERT_FALSE(request.HasSchedule());
    // What is known about a title changes with a successful save as well as with a GET. If it did
    // not, the failed reload below would leave the form sending NEW for a schedule that now
    // exists.
    request.Save(out, "LIB01", 7, true);  // NEW, answered 0
    ASSERT_EQ(out.status, 0);
    Reply<C0325Record>("GET", [](C0325Record& r) { r.header.returnStatus = 12; });
    request.Get(out, "LIB01", 7);
    EXPECT_TRUE(request.HasSchedule());  // the next Update replaces
    request.Get(out, "LIB01", 8);        // another title, never read
    EXPECT_FALSE(request.HasSchedule());
    request.Get(out, "LIB01", 7);        // known no more once another title was asked
    EXPECT_FALSE(request.HasSchedule());
    // A deletion makes the title's missing schedule known.
    Reply<C0325Record>("GET", [](C0325Record& r) { r.hasScheduleFlag = "Y"; });
    request.Get(out, "LIB01", 9);
    ASSERT_TRUE(request.HasSchedule());
    // The successful deletion overrides the Y read just before, so the failed GET that follows
    // cannot bring the old answer back.
    request.Delete(out, "LIB01", 9);
    Reply<C0325Record>("GET", [](C0325Record& r) { r.header.returnStatus = 12; });
    request.Get(out, "LIB01", 9);
    EXPECT_FALSE(request.HasSchedule());
}

TEST_F(SerialRoutingClaimTest, C0317SendGoesOutWithClaimSequenceZero) {
    C0317Request request;
    Reply<C0317Record>("GET", [](C0317Record& r) {
        r.claimSequence = 3;
        r.letterFormat = "02";
        r.replyText = "vendor said";
        r.edaDate = 20260301;
    });
    request.Get(out, "LIB01", 5, 6, 3);
    request.GetRecord().claimText = "where is it";
    request.Replace(out, "LIB01", 5, 6, 3);
    auto sent = Sent<C0317Record>(1);
    // The vendor's reply text and the date were not touched by the caller; they go back because
    // Replace sends the record that GET filled.
    EXPECT_EQ(sent->replyText, "vendor said");
    EXPECT_EQ(sent->claimText, "where is it");
    EXPECT_EQ(sent->edaDate, 20260301);

    Reply<C0317Record>("SEND", [](C0317Record& r) {
        r.claimSequence = 4;
        r.printout.file = "claim.prn";
        r.header.extraText = "sent";
    });
    auto own = request.OwnCopy();
    own->letterFormat = "01";
    own->claimDate = 20260401;
    request.Send(out, "LIB01", 5, 6, Printer(), own.get());
    sent = Sent<C0317Record>(2);
    // The record still holds claim sequence 3 from GET, but Send writes zero over it. The server's
    // reply then supplies 4, which lands in the request's record.
    EXPECT_EQ(sent->claimSequence, 0);
    EXPECT_EQ(sent->letterFormat, "01");
    EXPECT_EQ(sent->claimDate, 20260401);
    EXPECT_EQ(sent->printout.number, 3);
    EXPECT_EQ(request.GetRecord().claimSequence, 4);
    EXPECT_EQ(request.PrintFileName(), "claim.prn");
    EXPECT_EQ(out.extraText, "sent");
    request.Delete(out, "LIB01", 5, 6, 4);
    EXPECT_EQ(Sent<C0317Record>(3)->claimText, "");
}

TEST_F(SerialRoutingClaimTest, C0310SecondStartCountsTheFirstReplyWithItsFormat) {
    Queue<C0310Record>("ITEM", [](C0310Record& r) {
        r.moreFlag = "Y";
        r.entryCount = 3;
        r.entries = Entries({"format", "claim 1", "claim 2"});
    });
    Queue<C0310Record>("ITEM", [](C0310Record& r) {
        r.moreFlag = "N";
        r.entryCount = 2;
        r.entries = Entries({"format", "claim 3"});
    });
    C0310Request request;
    request.CollectItem(out, "LIB01", "DATE", 9, 4);
    EXPECT_EQ(out.status, 0);
    const auto sent = SentOf<C0310Record>("C0310", "ITEM");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0]->start, 0);
    // The next start is the previous start plus the reply's whole entry count, format included: 0
    // + 3 = 3, although only two claims came. Counting claims alone would ask for the last one
    // again.
    EXPECT_EQ(sent[1]->start, 3);
    EXPECT_EQ(sent[1]->sortType, "DATE");
    EXPECT_EQ(request.AllHeading(), "format");
    // Each reply begins with its own format entry. The first becomes the heading, and the second
    // must not turn up among the claims.
    EXPECT_EQ(request.AllLines(), (std::vector<std::string>{"claim 1", "claim 2", "claim 3"}));
    EXPECT_FALSE(request.AllCut());
    EXPECT_FALSE(request.MoreFlag());
}

TEST_F(SerialRoutingClaimTest, C0310OneReplyAndAServerThatAlwaysSaysMore) {
    C0310Request request;
    Reply<C0310Record>("SUBSC", [](C0310Record& r) {
        r.moreFlag = "N";
        r.entryCount = 2;
        r.entries = Entries({"format", "claim"});
    });
    request.CollectSubsc(out, "LIB01", "", 9, 2, 1);
    EXPECT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(Sent<C0310Record>(0)->copySubSequence, 1);

    // Always "more", 100 entries a reply: the four-digit start would pass 9999.
    std::vector<std::string> page(100, "claim");
    Reply<C0310Record>("SUBSC", [&](C0310Record& r) {
        r.moreFlag = "Y";
        r.entryCount = 100;
        r.entries = Entries(page);
    });
    request.CollectSubsc(out, "LIB01", "", 9, 2, 1);
    EXPECT_TRUE(request.AllCut());
    const auto sent = SentOf<C0310Record>("C0310", "SUBSC");
    EXPECT_EQ(sent.size(), 1u + 100u);
    // Starts run 0, 100, 200 up to 9900, which makes 100 requests. The next would be 10000, too
    // wide for the field, so the collection stops and reports itself cut.
    EXPECT_EQ(sent.back()->start, 9900);
    // The first entry of each reply is taken as its format, leaving 99 lines from each of 100
    // replies. The one line of the earlier collection is gone, as a new one starts empty.
    EXPECT_EQ(request.AllLines().size(), 100u * 99u);

    // A reply with nothing in it stops the collection too.
    Reply<C0310Record>("ITEM", [](C0310Record& r) {
        r.moreFlag = "Y";
        r.entryCount = 0;
    });
    // With no entries the start would never move on, and a server repeating "more" would be asked
    // the same thing for ever. One request is sent and the result is marked cut.
    request.CollectItem(out, "LIB01", "", 9, 1);
    EXPECT_TRUE(request.AllCut());
    EXPECT_EQ(SentOf<C0310Record>("C0310", "ITEM").size(), 1u);
}

}  // namespace
}  // namespace vorla::murek
