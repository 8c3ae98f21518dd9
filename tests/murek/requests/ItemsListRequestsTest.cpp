// Items list, order invoice, completed volume and routing return requests
// through the real router, and the bounded collect of the order invoice.
#include <gtest/gtest.h>

#include "acquisitions/requests/ItemsListRequests.h"
#include "support/StandInServiceFixture.h"

namespace vorla::murek {
namespace {

using test::At;
using test::Entries;
using test::Padded;

class ItemsListRequestsTest : public test::StandInServiceFixture {};

PrintoutParams Printer() {
    PrintoutParams params;
    params.number = 5;
    params.deviceNames[0] = "ITEMS";
    return params;
}

TEST_F(ItemsListRequestsTest, C0122ModesFiltersAndPages) {
    auto& request = C0122Request::Instance();
    request.SetInput("LIB01", "CALL", 42, 3, "", "");
    // All three statuses must deliver the page; a check for 0 alone would drop the pages answered
    // with 91 or 92.
    for (int status : {0, 91, 92}) {
        Queue<C0122Record>("", [&](C0122Record& r) {
            r.header.returnStatus = status;
            r.locatedLine = 7;
            r.total = 30;
            r.count = 1;
            // The first entry is the heading and is not an item, so Items().at(0) is the second
            // entry. The count of this record leaves the heading out: 1 for two entries.
            r.page = Entries({"HEAD", "item"});
        });
        request.FetchPage(out, 0, 1);
        EXPECT_EQ(out.status, status);
        EXPECT_EQ(request.Items().at(0), "item") << status;
        EXPECT_EQ(request.LocatedLine(), 7);
    }
    std::string sent = ReceivedLast();
    ASSERT_EQ(sent.size(), 54867u);
    EXPECT_EQ(At(sent, 10, 10), std::string(10, ' '));
    // The 70 characters are 42 in nine digits, 3 in six, a blank order of 30, a zero in five
    // digits and the call number in 20.
    EXPECT_EQ(At(sent, 2255, 70), "000000042000003" + std::string(30, ' ') + "00000" + Padded("CALL", 20));
    // Empty filters: 20 blanks of year, 500 blank codes.
    EXPECT_EQ(At(sent, 52347, 2520), std::string(2520, ' '));

    // The codes are separated by uneven runs of blanks, but travel packed in places of five
    // without separators. They start at 52367, right after the 20 characters of the year.
    request.SetOrderInput("LIB01", "CALL", 42, 0, "ORD-1", "UEL01  UEL02 ", "2026");
    request.FetchPage(out, 0, 0);
    sent = ReceivedLast();
    EXPECT_EQ(At(sent, 10, 10), Padded("ORDER", 10));
    EXPECT_EQ(At(sent, 2270, 5), "ORD-1");
    EXPECT_EQ(At(sent, 52347, 4), "2026");
    EXPECT_EQ(At(sent, 52367, 15), "UEL01UEL02     ");
    request.SetSubscInput("LIB01", "CALL", 42, 0, 12, "", "");
    request.FetchPage(out, 0, 0);
    EXPECT_EQ(At(ReceivedLast(), 10, 10), Padded("SUBSC", 10));
    EXPECT_EQ(At(ReceivedLast(), 2300, 5), "00012");

    // 500 codes fit; a 501st or a code of six characters would list other items.
    std::string codes;
    // Every code has five characters, from SL100 to SL599, so 500 of them fill the 2500 characters
    // of the field exactly.
    for (int i = 0; i < 500; ++i) codes += "SL" + std::to_string(100 + i % 900) + " ";
    request.SetInput("LIB01", "CALL", 42, 0, codes, "");
    request.FetchPage(out, 0, 0);
    EXPECT_EQ(out.status, 0);
    const auto before = server.RequestCount();
    for (const std::string& bad : {codes + "SL999", std::string("UEL001")}) {
        request.SetInput("LIB01", "CALL", 42, 0, bad, "");
        // SetInput reports nothing; the refusal appears only when a page is fetched.
        request.FetchPage(out, 0, 0);
        EXPECT_EQ(out.status, requests::kStatusValueDoesNotFit);
    }
    EXPECT_EQ(server.RequestCount(), before);
}

TEST_F(ItemsListRequestsTest, C0159PagesAndMovesItsStart) {
    auto& request = C0159Request::Instance();
    Queue<C0159Record>("", [](C0159Record& r) {
        r.more = " ";
        // Unlike the items list, this count includes the heading: 3 entries are the heading and
        // two lines.
        r.entryCount = 3;
        r.entries = Entries({"HEAD", "line 1", "line 2"});
    });
    request.Execute(out, "LIB01", 42, 0, "ORD-1", 1);
    ASSERT_EQ(out.status, 0);
    EXPECT_EQ(At(ReceivedLast(), 2255, 48), "00000004200000" + Padded("ORD-1", 30) + "0001");
    EXPECT_FALSE(request.More());  // a blank flag ends the paging
    EXPECT_EQ(request.NextStartLine(), 3);
    EXPECT_EQ(request.Page().Line(1), "line 2");
}

TEST_F(ItemsListRequestsTest, C0159CollectEndsOnEveryKindOfEndlessServer) {
    auto& request = C0159Request::Instance();
    // In the first case the starts are 1, 3 and 5 with two lines each, and start 5 answers "N": 6
    // lines, complete. A server that always sends one more line is stopped after 100 pages. With
    // 1000 lines a page the starts run 1, 1001 and so on to 9001, giving 10000 lines; the next
    // start, 10001, would need five digits.
    struct Case {
        const char* name;
        std::function<void(long start, C0159Record&)> page;
        std::size_t lines;
        bool incomplete;
    } cases[] = {
        {"three pages", [](long start, C0159Record& r) {
             r.more = start < 5 ? "Y" : "N";
             r.entryCount = 3;
             r.entries = Entries({"HEAD", "l" + std::to_string(start), "m" + std::to_string(start)});
         }, 6, false},
        {"always more", [](long, C0159Record& r) {
             r.more = "Y";
             r.entryCount = 2;
             r.entries = Entries({"HEAD", "again"});
         }, 100, true},
        {"empty pages", [](long, C0159Record& r) {
             r.more = "Y";
             r.entryCount = 1;
             r.entries = Entries({"HEAD"});
         }, 0, true},
        {"past 9999", [](long, C0159Record& r) {
             r.more = "Y";
             r.entryCount = 1001;
             std::vector<std::string> lines(1001, "x");
             lines[0] = "HEAD";
             r.entries = Entries(lines);
         }, 10000, true},
    };
    for (const Case& c : cases) {
        server.ClearReplies();
        server.SetReplyMaker("C0159", "", [&](const std::string& asked) {
            // Unpacks the request to learn the start line asked for, so the page depends on what
            // Collect really sent and a start that does not move would show.
            auto a = requests::MakeRecord<C0159Record>();
            a->SetImage(asked);
            a->Unpack();
            return test::ScriptedReply::FromRecord(Image<C0159Record>([&](C0159Record& r) { c.page(a->startLine, r); }));
        });
        request.Collect(out, "LIB01", 42, 0, "ORD-1");
        // Reaching a limit is not an error: the status stays 0, and only Incomplete tells the
        // caller that lines may be lacking.
        EXPECT_EQ(out.status, 0) << c.name;
        EXPECT_EQ(request.CollectedLines().size(), c.lines) << c.name;
        EXPECT_EQ(request.Incomplete(), c.incomplete) << c.name;
        EXPECT_EQ(request.CollectedHeading(), "HEAD") << c.name;
    }
    // A failure ends it too, unflagged: the caller reports the status.
    server.ClearReplies();
    // The shared instance still holds the 10000 lines of the last case, so the empty result below
    // also proves that Collect clears them first.
    Status("C0159", "", 14);
    request.Collect(out, "LIB01", 42, 0, "ORD-1");
    EXPECT_EQ(out.status, 14);
    EXPECT_TRUE(request.CollectedLines().empty());
}

TEST_F(ItemsListRequestsTest, CompletedVolumesAndRoutingReturnPrint) {
    auto& volumes = C0108Request::Instance();
    Answer<C0108Record>("", [](const C0108Record&, C0108Record& reply) { reply.printoutFile = "vol.prn"; });
    volumes.Execute(out, "LIB01", 42, "UEL01", 3, Printer());
    std::string sent = ReceivedLast();
    ASSERT_EQ(sent.size(), 2476u);
    EXPECT_EQ(At(sent, 2255, 2), "05");
    EXPECT_EQ(At(sent, 2357, 5), "ITEMS");
    // 42 in nine digits, the code in five characters and 3 in five digits; these 19 characters end
    // the record at 2476.
    EXPECT_EQ(At(sent, 2457, 19), "000000042UEL0100003");
    EXPECT_EQ(volumes.PrintoutFile(), "vol.prn");

    auto& routing = C0318Request::Instance();
    Answer<C0318Record>("", [](const C0318Record&, C0318Record& reply) {
        reply.printoutFile = "route.prn";
        reply.documentNumber = 77;
    });
    routing.Execute(out, "LIB01", "ISSUE-0001", Printer());
    sent = ReceivedLast();
    ASSERT_EQ(sent.size(), 2496u);
    EXPECT_EQ(At(sent, 2457, 30), Padded("ISSUE-0001", 30));
    EXPECT_EQ(routing.PrintoutFile(), "route.prn");
    EXPECT_EQ(routing.DocumentNumber(), 77);
    // A failed print keeps the document number of the last good one. The call after it fails
    // earlier, because 31 characters exceed the field of 30.
    Status("C0318", "", 14);
    routing.Execute(out, "LIB01", "ISSUE-0002", Printer());
    EXPECT_EQ(routing.DocumentNumber(), 77);
    routing.Execute(out, "LIB01", std::string(31, 'B'), Printer());
    EXPECT_EQ(out.status, requests::kStatusValueDoesNotFit);
}

}  // namespace
}  // namespace vorla::murek
