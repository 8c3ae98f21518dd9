// Bulk arrival and EDI requests through the real router.
#include <gtest/gtest.h>

#include "murek/requests/BulkArrivalRequests.h"
#include "support/StandInServiceFixture.h"

namespace vorla::murek {
namespace {

using test::At;
using test::Entries;
using test::Padded;

class BulkArrivalRequestsTest : public test::StandInServiceFixture {};

TEST_F(BulkArrivalRequestsTest, C0542StoresItsFilterAndPagesOnZero91And92) {
    auto& request = C0542Request::Instance();
    request.SetInput("LIB01", "UEL01", "ADD-7", "VEND", 20260101, 20261231, "INV-1");
    // The filter comes back as stored, before any page.
    const BulkArrivalFilter expected{"UEL01", "ADD-7", "VEND", "INV-1", 20260101, 20261231};
    EXPECT_EQ(request.GetInput(), expected);
    for (int status : {0, 91, 92}) {
        // The lambda captures status by reference, so the reply has to be consumed by the
        // FetchPage of the same round.
        Queue<C0542Record>("", [&](C0542Record& r) {
            r.header.returnStatus = status;
            r.total = 40;
            r.count = 2;
            r.selectedPosition = 5;
            // Three entries but a count of 2: the first entry is the page header and is not
            // counted as an item.
            r.page = Entries({"HEAD", "one", "two"});
        });
        request.FetchPage(out, 1, 2);
        EXPECT_EQ(out.status, status);
        EXPECT_EQ(request.ItemCount(), 2) << status;
        EXPECT_EQ(request.PageHeader(), "HEAD");
        EXPECT_EQ(request.Total(), 40);
        EXPECT_EQ(request.PositionToSelect(), 5);
    }
    const std::string sent = ReceivedLast();
    ASSERT_EQ(sent.size(), 52363u);
    // The widths are 8 + 8 + 20 + 30 + 5 + 15 = 86, and the dates go first although SetInput takes
    // them after the texts.
    EXPECT_EQ(At(sent, 2255, 86), "2026010120261231" + Padded("VEND", 20) + Padded("ADD-7", 30) + "UEL01" +
                                      Padded("INV-1", 15));
    // Start 1 travels in six digits and page size 2 in four: "000001" and "0002".
    EXPECT_EQ(At(sent, 2347, 10), "0000010002");
    // Status 30 is not among the page statuses, so the two items of the previous page must be gone
    // afterwards.
    Status("C0542", "", 30);
    request.FetchPage(out, 3, 2);
    EXPECT_EQ(request.ItemCount(), 0);

    // The field holds 20 characters and this value has 21. SetInput accepts it; the refusal comes
    // from FetchPage, and the unchanged request count shows that nothing was sent.
    request.SetInput("LIB01", "UEL01", "", std::string(21, 'V'), 0, 0, "");
    const auto before = server.RequestCount();
    request.FetchPage(out, 0, 0);
    EXPECT_EQ(out.status, requests::kStatusValueDoesNotFit);
    EXPECT_EQ(server.RequestCount(), before);
}

TEST_F(BulkArrivalRequestsTest, C0534SendsSevenDigitCountersAndKeepsTheNumber) {
    auto& request = C0534Request::Instance();
    request.SetInput("LIB01", 0, "");
    Queue<C0534Record>("", [](C0534Record& r) {
        r.number = 123;
        r.total = 1234567;
        r.count = 0;
        r.selectedPosition = 7;
        r.page = Entries({"HEAD"});
    });
    request.FetchPage(out, 0, 0);
    ASSERT_EQ(out.status, 0);
    const std::string sent = ReceivedLast();
    ASSERT_EQ(sent.size(), 52293u);
    EXPECT_EQ(At(sent, 2255, 9), "000000000");
    EXPECT_EQ(At(sent, 2271, 14), "00000000000000");
    EXPECT_EQ(At(sent, 2292, 1), " ");
    // The request carried number 0, so 123 can only have come from the reply.
    EXPECT_EQ(request.Number(), 123);
    EXPECT_EQ(request.Total(), 1234567);
    EXPECT_EQ(request.PositionToSelect(), 7);
    EXPECT_EQ(request.PageHeader(), "HEAD");

    request.SetInput("LIB01", 55, "E");
    Status("C0534", "", 92);
    request.FetchPage(out, 1, 50);
    EXPECT_EQ(At(ReceivedLast(), 2255, 9), "000000055");
    // Two seven-digit counters side by side: 1 becomes "0000001" and 50 becomes "0000050".
    EXPECT_EQ(At(ReceivedLast(), 2271, 14), "00000010000050");
    EXPECT_EQ(At(ReceivedLast(), 2292, 1), "E");
    request.SetInput("LIB01", 55, "EE");
    request.FetchPage(out, 1, 50);
    EXPECT_EQ(out.status, requests::kStatusValueDoesNotFit);
}

TEST_F(BulkArrivalRequestsTest, C0540PrintsOneErrorLine) {
    PrintoutParams params;
    params.number = 9;
    params.deviceNames[0] = "EDIPRN";
    Answer<C0540Record>("", [](const C0540Record&, C0540Record& reply) { reply.printoutFile = "edi.prn"; });
    auto& request = C0540Request::Instance();
    request.Execute(out, "LIB01", 42, 3, 123456789, 654321, "VEND", "INV-1", "E", params);
    const std::string sent = ReceivedLast();
    ASSERT_EQ(sent.size(), 2522u);
    // Here the first device name follows the two-digit number directly, at 2257, and the hundred
    // bytes from 2357 stay blank.
    EXPECT_EQ(At(sent, 2255, 8), "09EDIPRN");
    EXPECT_EQ(At(sent, 2357, 100), std::string(100, ' '));
    // Widths 9, 5, 9 and 6: 42 and 3 are zero-filled, while the last two numbers fill their fields
    // completely.
    EXPECT_EQ(At(sent, 2457, 29), "00000004200003123456789654321");
    EXPECT_EQ(At(sent, 2486, 36), Padded("VEND", 20) + Padded("INV-1", 15) + "E");
    EXPECT_EQ(request.GetRecord().printoutFile, "edi.prn");
    request.Execute(out, "LIB01", 42, 3, 1, 1, "VEND", std::string(16, 'I'), "E", params);
    EXPECT_EQ(out.status, requests::kStatusValueDoesNotFit);
}

}  // namespace
}  // namespace vorla::murek
