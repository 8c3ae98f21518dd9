// Order index scan, public-catalogue request, message and multi-arrival
// requests through the real router.
#include <gtest/gtest.h>

#include "acquisitions/requests/IndexScanRequests.h"
#include "support/StandInServiceFixture.h"

namespace vorla::murek {
namespace {

using test::At;
using test::Entries;
using test::Padded;

// Exercises four requests: the index scan C0509, the note request C0541, the message pages of
// C0535 and the multi-order arrival C0543. The scan is stateful: SetInput stores the filter, Start
// fetches the first portion and its keys, and Direct continues from the key kept for the chosen
// direction. The arrival request is filled through its record after Reset, and the caller decides
// from the status of "CHECK" whether "ARRIVE" follows. Counts of received requests separate a
// refusal on the client side from a failure reported by the service.
class IndexScanRequestsTest : public test::StandInServiceFixture {};

// Padded to the 54 bytes of the key field, because the replies set the short texts and the wire
// carries them blank-filled.
const std::string kPrevKey = Padded("PREV-KEY", 54);
const std::string kNextKey = Padded("NEXT-KEY", 54);

TEST_F(IndexScanRequestsTest, TheScanStartsThenGoesBothWays) {
    auto& request = C0509Request::Instance();
    request.SetInput("UEL01", "NEW", "GROUP", "M", "AC", "C", "P", "Y", 20260101, 20261231, "");
    Queue<C0509Record>("", [](C0509Record& r) {
        r.exact = "y";
        r.previousKey = "PREV-KEY";
        r.nextKey = "NEXT-KEY";
        r.lineCount = 3;
        r.lines = Entries({"FORMAT", "line 1", "line 2"});
    });
    // Starts at -1, a value no reply gives, so the later 3 proves that Start wrote the caller's
    // variable.
    int lineCount = -1;
    bool hasPrevious = false, hasNext = false;
    request.Start(out, "LIB01", lineCount, hasPrevious, hasNext, "L", "TITLE", "smith", 0);
    ASSERT_EQ(out.status, 0);
    std::string sent = ReceivedLast();
    ASSERT_EQ(sent.size(), 52517u);
    EXPECT_EQ(At(sent, 10, 10), std::string(10, ' '));
    // After the texts and the "N" come two two-digit numbers, 00 lines before and 20 after, then a
    // line count of zeros. The widths are 10 + 1 + 5 + 35 + 1 + 4 + 4 = 60.
    EXPECT_EQ(At(sent, 2255, 60), Padded("START", 10) + "L" + "TITLE" + Padded("smith", 35) + "N" + "0020" + "0000");
    // The two dates travel in the middle, between "M" and "AC", although SetInput takes them near
    // the end.
    EXPECT_EQ(At(sent, 2477, 40), "UEL01NEWGROUP     M2026010120261231ACCPY");
    EXPECT_EQ(lineCount, 3);
    // Both flags follow from the keys: the reply filled the previous and the next key.
    EXPECT_TRUE(hasPrevious);
    EXPECT_TRUE(hasNext);
    EXPECT_TRUE(request.Exact());  // "y" reads as yes
    EXPECT_EQ(request.Lines().Line(1), "line 2");

    // Back: 20 before, 0 after, from the previous key; a blank key clears it.
    Queue<C0509Record>("", [](C0509Record& r) {
        r.lineCount = 2;
        r.lines = Entries({"FORMAT", "line 0"});
    });
    request.Direct(out, "LIB01", lineCount, hasPrevious, hasNext, "P");
    sent = ReceivedLast();
    EXPECT_EQ(At(sent, 2255, 10), Padded("DIRECT", 10));
    // The heading and start text of Start, 5 + 35 bytes, must be blank now, since Direct positions
    // by key.
    EXPECT_EQ(At(sent, 2266, 40), std::string(40, ' '));
    EXPECT_EQ(At(sent, 2306, 5), "Y2000");
    EXPECT_EQ(At(sent, 2315, 54), kPrevKey);
    EXPECT_FALSE(hasPrevious);
    // This reply set no next key either, yet the way forward stays open: going back touches the
    // previous side alone, and "NEXT-KEY" is still there for the next call.
    EXPECT_TRUE(hasNext);
    EXPECT_EQ(lineCount, 2);

    // Forward from the next key; a portion that adds no line ends the way.
    Queue<C0509Record>("", [](C0509Record& r) {
        r.nextKey = "STILL-MORE";
        r.lineCount = 1;
        r.lines = Entries({"FORMAT"});
    });
    // The direction is accepted in lower case as well.
    request.Direct(out, "LIB01", lineCount, hasPrevious, hasNext, "n");
    EXPECT_EQ(At(ReceivedLast(), 2307, 4), "0020");
    EXPECT_EQ(At(ReceivedLast(), 2315, 54), kNextKey);
    EXPECT_FALSE(hasNext);
    EXPECT_FALSE(request.HasNext());

    // A failure leaves the caller's outputs and the kept lines.
    Status("C0509", "", 14);
    // 99 is a marker: if it is still there after the failing call, the outputs were not written.
    lineCount = 99;
    request.Direct(out, "LIB01", lineCount, hasPrevious, hasNext, "N");
    EXPECT_EQ(out.status, 14);
    EXPECT_EQ(lineCount, 99);
    request.Direct(out, "LIB01", lineCount, hasPrevious, hasNext, "X");
    EXPECT_EQ(out.status, requests::kStatusValueDoesNotFit);
}

TEST_F(IndexScanRequestsTest, UserRequestsScanUnderTheirKindAndKeepNotes) {
    auto& scan = C0509Request::Instance();
    // The last argument becomes the operation name in the header, which was blank for the order
    // scan in the previous test.
    scan.SetInput("UEL01", "", "GROUP", "", "", "", "", "", 20260101, 20261231, "OPAC");
    int lineCount = 0;
    bool hasPrevious = false, hasNext = false;
    scan.Start(out, "LIB01", lineCount, hasPrevious, hasNext, "L", "", "", 1);
    EXPECT_EQ(At(ReceivedLast(), 10, 10), Padded("OPAC", 10));
    EXPECT_EQ(At(ReceivedLast(), 2306, 1), "Y");
    // Six characters for a field of five. SetInput takes the value, and the refusal shows up in
    // the status of Start.
    scan.SetInput("UEL010", "", "", "", "", "", "", "", 0, 0, "");
    scan.Start(out, "LIB01", lineCount, hasPrevious, hasNext, "L", "", "", 1);
    EXPECT_EQ(out.status, requests::kStatusValueDoesNotFit);

    auto& note = C0541Request::Instance();
    Queue<C0541Record>("GET-NOTE", [](C0541Record& r) { r.note = "please hurry"; });
    Status("C0541", "APPROVE", 16);
    std::string text;
    // The text argument works both ways: "GET-NOTE" fills it from the reply, while "APPROVE" sends
    // what the caller put in.
    note.Execute(out, "LIB01", "GET-NOTE", 42, 1, text);
    EXPECT_EQ(At(ReceivedLast(), 2255, 14), "00000004200001");
    EXPECT_EQ(text, "please hurry");
    text = "approved by the desk";
    note.Execute(out, "LIB01", "APPROVE", 42, 1, text);
    EXPECT_EQ(out.status, 16);
    EXPECT_EQ(At(ReceivedLast(), 2269, 20), "approved by the desk");
    EXPECT_EQ(text, "approved by the desk");  // a failure leaves the caller's note
    // "DELETE" is not an operation of this request, so it is refused whatever the other arguments
    // are.
    note.Execute(out, "LIB01", "DELETE", 42, 1, text);
    EXPECT_EQ(out.status, requests::kStatusValueDoesNotFit);
}

TEST_F(IndexScanRequestsTest, MessagesPageWithSevenDigitCounters) {
    auto& request = C0535Request::Instance();
    request.SetLibrary("LIB01");
    for (int status : {0, 91, 92}) {
        Queue<C0535Record>("", [&](C0535Record& r) {
            r.header.returnStatus = status;
            r.total = 1234567;
            r.count = 1;
            r.selectedPosition = 3;
            r.page = Entries({"HEAD", "message"});
        });
        request.FetchPage(out, 0, 1);
        // The heading is not among the items, so item 0 is the second page entry.
        EXPECT_EQ(request.Items().at(0), "message") << status;
        EXPECT_EQ(request.Total(), 1234567);
    }
    // Four counters of seven digits, with the requested page size 1 in the third. Earlier replies
    // carried total 1234567 and position 3, and neither may be sent back.
    EXPECT_EQ(At(ReceivedLast(), 2255, 28), "0000000" "0000000" "0000001" "0000000");
}

TEST_F(IndexScanRequestsTest, MultiArrivalChecksThenArrives) {
    auto& request = C0543Request::Instance();
    PrintoutParams slips;
    slips.number = 2;
    slips.deviceNames[0] = "SLIPS";
    // Fixes the other arguments so that calls differ in operation name alone; orders and arrival
    // date stay in the record between runs.
    const auto run = [&](const char* sub) {
        request.Execute(out, "LIB01", sub, "UEL01", "ADD-7", "VEND", "INV-1", 20260101, 20261231, slips);
    };

    // "CHECK" answered 20 stops the arrival.
    request.Reset();
    ASSERT_TRUE(request.GetRecord().SetOrders({{42, 1}, {43, 2}}));
    // The arrival date is no argument of Execute; it is written to the record directly and read
    // back at 2551.
    request.GetRecord().arrivalDate = 20261218;
    Queue<C0543Record>("CHECK", [](C0543Record& r) {
        r.header.returnStatus = 20;
        r.header.errorText = "Order 43 is complete";
    });
    run("CHECK");
    // The request itself does not link the two steps: this condition holds "ARRIVE" back, and the
    // count of 1 confirms it.
    if (out.status == 0)
        run("ARRIVE");
    EXPECT_EQ(out.status, 20);
    EXPECT_EQ(server.RequestCount(), 1u);
    std::string sent = ReceivedLast();
    ASSERT_EQ(sent.size(), 66774u);
    EXPECT_EQ(At(sent, 2255, 2), "02");
    EXPECT_EQ(At(sent, 2357, 5), "SLIPS");
    EXPECT_EQ(At(sent, 2457, 86), "2026010120261231" + Padded("VEND", 20) + Padded("ADD-7", 30) + "UEL01" +
                                      Padded("INV-1", 15));
    EXPECT_EQ(At(sent, 2551, 8), "20261218");
    // A six-digit order count of 2, then fourteen digits per order: 42 and 1 as "000000042" and
    // "00001", 43 and 2 likewise.
    EXPECT_EQ(At(sent, 2762, 34), "000002" "00000004200001" "00000004300002");

    // Answered 0: "ARRIVE" follows, and its result lines and file are kept.
    request.Reset();
    ASSERT_TRUE(request.GetRecord().SetOrders({{42, 1}}));
    Answer<C0543Record>("CHECK", [](const C0543Record&, C0543Record&) {});
    Answer<C0543Record>("ARRIVE", [](const C0543Record&, C0543Record& reply) {
        reply.printoutFile = "slips.prn";
        // Results have no heading line: a count of 1 means one result text.
        reply.resultCount = 1;
        reply.results = Entries({"42/1 arrived"});
    });
    run("CHECK");
    if (out.status == 0)
        run("ARRIVE");
    EXPECT_EQ(out.status, 0);
    EXPECT_EQ(At(ReceivedLast(), 10, 10), Padded("ARRIVE", 10));
    EXPECT_EQ(request.PrintoutFile(), "slips.prn");
    EXPECT_EQ(request.Results().Texts(), std::vector<std::string>{"42/1 arrived"});

    // "ARRIVE-ALL" after Reset sends no orders, and Reset forgets the results.
    request.Reset();
    EXPECT_TRUE(request.Results().Empty());
    EXPECT_EQ(request.PrintoutFile(), "");
    run("ARRIVE-ALL");
    // Count zero and a first order slot of zeros: the order 42/1 of the previous run must not
    // travel again.
    EXPECT_EQ(At(ReceivedLast(), 2762, 20), "000000" + std::string(14, '0'));

    EXPECT_FALSE(request.GetRecord().SetOrders(std::vector<ArrivingOrder>(1001)));
    // Sets the count past SetOrders, which has just refused 1001 orders, so that Execute has to
    // catch it by itself.
    request.GetRecord().orderCount = 1001;
    const auto before = server.RequestCount();
    run("ARRIVE");
    EXPECT_EQ(out.status, requests::kStatusValueDoesNotFit);
    // Back to a valid count, so that the next refusal can only come from the unknown operation
    // "DEPART".
    request.GetRecord().orderCount = 0;
    run("DEPART");
    EXPECT_EQ(out.status, requests::kStatusValueDoesNotFit);
    EXPECT_EQ(server.RequestCount(), before);
}

}  // namespace
}  // namespace vorla::murek
