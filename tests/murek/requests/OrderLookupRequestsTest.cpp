// Order look-up, letter and bulk order requests through the real router.
#include <gtest/gtest.h>

#include "acquisitions/requests/OrderLookupRequests.h"
#include "support/StandInServiceFixture.h"

namespace vorla::murek {
namespace {

using test::At;
using test::Entries;
using test::Padded;

// Queues or scripts replies on the test server, runs a request, then compares the raw bytes that
// went out, by offset, with what the request object kept from the reply. The requests are shared
// singletons, so within a test the state left by one call carries into the next, and several
// checks rely on that: a failing status must leave earlier results in place. Values too wide for
// their field come back with a status of their own, and the server's request count shows that they
// were not sent.
class OrderLookupRequestsTest : public test::StandInServiceFixture {};

// The reply's flag does not decide whether the key is taken: on status 0 even "N" with 0/0
// replaces what the previous pass left.
TEST_F(OrderLookupRequestsTest, C0505KeepsTheKeyWhateverTheFlag) {
    struct Case {
        const char* flag;
        long doc;
        long seq;
    } cases[] = {{"N", 0, 0}, {"M", 17, 2}, {"", 42, 1}};
    auto& request = C0505Request::Instance();
    for (const Case& c : cases) {
        Queue<C0505Record>("", [&](C0505Record& r) {
            r.found = c.flag;
            r.documentNumber = c.doc;
            r.orderSequence = c.seq;
        });
        request.Execute(out, "LIB01", "ORDNO", "A-123");
        ASSERT_EQ(out.status, 0);
        EXPECT_EQ(request.Flag(), c.flag);
        EXPECT_EQ(request.DocumentNumber(), c.doc);
        EXPECT_EQ(request.OrderSequence(), c.seq);
    }
    // The body starts at 2255 with a 5-character code and a 35-character value, 40 in total.
    EXPECT_EQ(At(ReceivedLast(), 2255, 40), Padded("ORDNO", 5) + Padded("A-123", 35));
    // Status 8 must not touch the kept key, so the 42 from the last pass of the loop is still
    // there afterwards.
    Status("C0505", "", 8);
    request.Execute(out, "LIB01", "ORDNO", "A-124");
    EXPECT_EQ(request.DocumentNumber(), 42);
    // One character more than the 35 the value field holds, so the call is refused, not cut short.
    request.Execute(out, "LIB01", "ORDNO", std::string(36, 'A'));
    EXPECT_EQ(out.status, requests::kStatusValueDoesNotFit);
}

TEST_F(OrderLookupRequestsTest, C0506AsksForTheOrderOrTheWholeDocument) {
    auto& request = C0506Request::Instance();
    request.Execute(out, "LIB01", 42, 3);
    EXPECT_EQ(At(ReceivedLast(), 10, 10), Padded("ORDER", 10));
    // Nine digits of document number, then five of order sequence: 42 and 3 give 000000042 and
    // 00003.
    EXPECT_EQ(At(ReceivedLast(), 2255, 14), "00000004200003");
    // kWholeDocument switches the sub-function to DOC and goes out as sequence 00000.
    request.Execute(out, "LIB01", 42, C0506Request::kWholeDocument);
    EXPECT_EQ(At(ReceivedLast(), 10, 10), Padded("DOC", 10));
    EXPECT_EQ(At(ReceivedLast(), 2255, 14), "00000004200000");
    Queue<C0506Record>("ORDER", [](C0506Record& r) {
        r.orderNumber = "O-1";
        r.open = "Y";
        r.count1 = 5;
        r.count3 = 2;
        r.description = "Order O-1";
    });
    request.Execute(out, "LIB01", 42, 1);
    EXPECT_EQ(request.GetRecord().orderNumber, "O-1");
    EXPECT_EQ(request.GetRecord().count1 - request.GetRecord().count3, 3);
    EXPECT_EQ(request.GetRecord().description, "Order O-1");
}

TEST_F(OrderLookupRequestsTest, C0508PrintsAndPassesTheExtraText) {
    PrintoutParams params;
    params.number = 2;
    // Nineteen characters for a ten-character slot. Unlike an oversized key, a device name is cut
    // to fit, so "A-VERY-LON" is what travels.
    params.deviceNames[0] = "A-VERY-LONG-PRINTER";
    auto& request = C0508Request::Instance();
    struct Case {
        int type;
        const char* sub;
    } cases[] = {{C0508Request::kPVendor, "P-VENDOR"}, {C0508Request::kPInfo, "P-INFO"}, {C0508Request::kPCancel, "P-CANCEL"}};
    for (const Case& c : cases) {
        // Status 15 is not 0, yet the extra text must still reach the caller for each of the three
        // letter types.
        Status("C0508", c.sub, 15, "", "sent by EDI");
        request.Execute(out, "LIB01", 42, 3, params, c.type);
        EXPECT_EQ(out.status, 15);
        EXPECT_EQ(out.extraText, "sent by EDI") << c.sub;
        const std::string sent = ReceivedLast();
        ASSERT_EQ(sent.size(), 2471u);
        EXPECT_EQ(At(sent, 10, 10), Padded(c.sub, 10));
        EXPECT_EQ(At(sent, 2255, 12), "02A-VERY-LON");
        // The printout block takes 102 characters, two for the number and ten names of ten, which
        // puts the document number at 2255 + 102 = 2357.
        EXPECT_EQ(At(sent, 2357, 14), "00000004200003");
    }
    // Type 4 matches none of the three letters, so nothing is sent and the count stays at the
    // three from the loop.
    request.Execute(out, "LIB01", 42, 3, params, 4);
    EXPECT_EQ(out.status, requests::kStatusValueDoesNotFit);
    EXPECT_EQ(server.RequestCount(), 3u);
}

TEST_F(OrderLookupRequestsTest, C0530KeepsItsContextAndANewFilterStartsANewList) {
    auto& request = C0530Request::Instance();
    request.SetInput("LIB01", "SMITH", "AUTHOR", "UEL01", "GROUP", 20260101, 20261231);
    struct Reply {
        int status;
        const char* context;
        const char* start;
    } replies[] = {{0, "CTX-1", "SMITH, A"}, {91, "CTX-2", "SMITH, B"}, {92, "CTX-3", "SMITH, C"}, {14, "CTX-X", "X"}};
    // The replies are used up in this order, one per FetchPage, so the statuses and contexts below
    // depend on the sequence of calls.
    for (const Reply& reply : replies) {
        Queue<C0530Record>("", [&](C0530Record& r) {
            r.header.returnStatus = reply.status;
            r.listContext = reply.context;
            r.startPoint = reply.start;
            r.total = 3;
            r.count = 1;
            r.selectedPosition = 2;
            // The first entry becomes the page head, which is why Items() starts with the "line
            // of" entry.
            r.page = Entries({"HEAD", std::string("line of ") + reply.context});
        });
    }
    request.FetchPage(out, 0, 0);
    std::string sent = ReceivedLast();
    EXPECT_EQ(At(sent, 2255, 76), Padded("AUTHOR", 15) + Padded("SMITH", 30) + Padded("UEL01", 5) +
                                      Padded("GROUP", 10) + "2026010120261231");
    // No context has been received yet, so the 100-character field after the 76 characters of
    // filter is blank.
    EXPECT_EQ(At(sent, 2331, 100), std::string(100, ' '));
    EXPECT_EQ(request.ListContext(), "CTX-1");
    EXPECT_EQ(request.ReturnedStartPoint(), "SMITH, A");
    // 91 and 92 deliver as 0 does; every further page sends the kept context.
    request.FetchPage(out, 1, 1);
    EXPECT_EQ(out.status, 91);
    EXPECT_EQ(At(ReceivedLast(), 2331, 5), "CTX-1");
    EXPECT_EQ(request.Items().at(0), "line of CTX-2");
    request.FetchPage(out, 2, 1);
    EXPECT_EQ(out.status, 92);
    EXPECT_EQ(At(ReceivedLast(), 2331, 5), "CTX-2");
    EXPECT_EQ(request.ListContext(), "CTX-3");
    EXPECT_EQ(request.PositionToSelect(), 2);
    // Start position in six digits and line count in four: 2 and 1 give 000002 and 0001.
    EXPECT_EQ(At(ReceivedLast(), 2437, 10), "0000020001");
    // Another status keeps the context; the returned start point is emptied.
    request.FetchPage(out, 3, 1);
    EXPECT_EQ(out.status, 14);
    // The reply with status 14 carried "CTX-X", which must not replace the context of the last
    // delivered page.
    EXPECT_EQ(request.ListContext(), "CTX-3");
    EXPECT_EQ(request.ReturnedStartPoint(), "");
    EXPECT_EQ(request.ItemCount(), 0);

    // A new filter sends an empty context, as on the first request.
    request.SetInput("LIB01", "JONES", "AUTHOR", "", "", 0, 0);
    request.FetchPage(out, 0, 0);
    EXPECT_EQ(At(ReceivedLast(), 2331, 100), std::string(100, ' '));
    // A start point alone replaces the whole filter: the code before it goes out blank, and
    // "AUTHOR" from the SetInput above is gone.
    request.SetStartPoint("LIB01", "BROWN");
    request.FetchPage(out, 0, 0);
    EXPECT_EQ(At(ReceivedLast(), 2255, 50), Padded("", 15) + Padded("BROWN", 30) + Padded("", 5));

    // SetInput accepts the 31 characters without reporting anything. The 30-character limit shows
    // at the next FetchPage, which refuses before sending.
    request.SetInput("LIB01", std::string(31, 'S'), "AUTHOR", "", "", 0, 0);
    const auto before = server.RequestCount();
    request.FetchPage(out, 0, 0);
    EXPECT_EQ(out.status, requests::kStatusValueDoesNotFit);
    EXPECT_EQ(server.RequestCount(), before);
}

TEST_F(OrderLookupRequestsTest, C0531SendsTheSelectedLinesOrAll) {
    auto& request = C0531Request::Instance();
    Answer<C0531Record>("SELECTED", [](const C0531Record&, C0531Record& reply) {
        reply.setText = "SET-1";
        reply.flag = "Y";
    });
    request.Selected(out, "LIB01", "CTX-1", {3, 17, 250});
    ASSERT_EQ(out.status, 0);
    std::string sent = ReceivedLast();
    ASSERT_EQ(sent.size(), 8462u);
    // After a one-character field at 2255 comes a six-digit count, then 1000 line slots of six
    // digits each. Three are used, so 997 zero slots fill 2280 up to the context at 8262.
    EXPECT_EQ(At(sent, 2256, 6), "000003");
    EXPECT_EQ(At(sent, 2262, 18), "000003000017000250");
    EXPECT_EQ(At(sent, 2280, 997 * 6), std::string(997 * 6, '0'));
    EXPECT_EQ(At(sent, 8262, 5), "CTX-1");
    EXPECT_EQ(request.SetText(), "SET-1");
    EXPECT_EQ(request.Flag(), "Y");

    Status("C0531", "ALL", 14);
    request.All(out, "LIB01", "CTX-1");
    sent = ReceivedLast();
    EXPECT_EQ(At(sent, 10, 10), Padded("ALL", 10));
    // ALL names no lines: the count and the 1000 slots are zero, 6 + 6000 characters.
    EXPECT_EQ(At(sent, 2256, 6006), std::string(6006, '0'));
    EXPECT_EQ(request.SetText(), "SET-1");  // kept until the next successful call

    // One line more than the 1000 slots, and below one character more than the 100 of the context.
    // Both are refused.
    request.Selected(out, "LIB01", "CTX-1", std::vector<long>(1001, 1));
    EXPECT_EQ(out.status, requests::kStatusValueDoesNotFit);
    request.Selected(out, "LIB01", std::string(101, 'C'), {1});
    EXPECT_EQ(out.status, requests::kStatusValueDoesNotFit);
    request.Selected(out, "LIB01", "CTX-1", std::vector<long>(1000, 1000));
    EXPECT_EQ(out.status, 0);
    // Index 2 is the third request received, after SELECTED and ALL, because the two refused calls
    // left no trace on the server.
    EXPECT_EQ(Sent<C0531Record>(2)->lineNumbers[999], 1000);
    EXPECT_EQ(server.RequestCount(), 3u);
}

}  // namespace
}  // namespace vorla::murek
