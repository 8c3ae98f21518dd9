// Order claim requests through the real router: the printout fields each
// operation sends, the kept letter file, and the copied claim list.
#include <gtest/gtest.h>

#include "murek/requests/ClaimRequests.h"
#include "support/StandInServiceFixture.h"

namespace vorla::murek {
namespace {

using test::At;
using test::Entries;
using test::Padded;

// Checks what the claim requests C0163 and C0162 put on the wire and what they keep from replies.
// C0163 works on one record that lives across calls, so values from a reply to "GET" reappear in a
// later "REPLACE" or "NEW"; the order of the calls in the first test is therefore part of what it
// proves. The printout file and the claim list are kept apart from that record and change on a
// successful reply, not on a failed one.
class ClaimRequestsTest : public test::StandInServiceFixture {};

// Number 12 and "LETTERS" differ from the 5 and "OLDPRN" scripted for "GET", so the sent bytes
// show whether the parameters or the record supplied them.
PrintoutParams Letter() {
    PrintoutParams params;
    params.number = 12;
    params.deviceNames[0] = "LETTERS";
    return params;
}

TEST_F(ClaimRequestsTest, C0163OperationsSendTheirKeysFlagsAndPrintoutFields) {
    auto& request = C0163Request::Instance();
    Answer<C0163Record>("GET", [](const C0163Record&, C0163Record& reply) {
        reply.printoutFile = "last-letter.prn";
        reply.printNumber = 5;
        reply.printDevices[0] = "OLDPRN";
        reply.claimText = "proposed";
        reply.currentExpectedDate = 20270101;
    });
    // Claim sequence 0 asks for a new claim's proposals.
    request.Get(out, "LIB01", 42, 1, 0);
    ASSERT_EQ(out.status, 0);
    std::string sent = ReceivedLast();
    ASSERT_EQ(sent.size(), 2912u);
    // Order 42 in nine digits, 1 in five and claim sequence 0 in five: "000000042", "00001",
    // "00000".
    EXPECT_EQ(At(sent, 2457, 19), "0000000420000100000");
    EXPECT_EQ(At(sent, 2903, 1), "N");
    EXPECT_EQ(request.PrintoutFile(), "last-letter.prn");
    EXPECT_EQ(request.GetRecord().currentExpectedDate, 20270101);

    // Replace without a letter: the printout fields as the last reply left them.
    request.Replace(out, "LIB01", 42, 1, 2, "N", nullptr);
    sent = ReceivedLast();
    EXPECT_EQ(At(sent, 2255, 2), "05");
    EXPECT_EQ(At(sent, 2357, 10), "OLDPRN    ");
    EXPECT_EQ(At(sent, 2471, 5), "00002");
    // Replace is given no text, so "proposed" travels because the record still holds it from the
    // "GET" reply.
    EXPECT_EQ(At(sent, 2486, 8), "proposed");
    EXPECT_EQ(At(sent, 2903, 1), "N");
    // Replace with a letter but no parameters: still those of the record.
    const PrintoutParams letter = Letter();
    request.Replace(out, "LIB01", 42, 1, 2, "Y", nullptr);
    EXPECT_EQ(At(ReceivedLast(), 2255, 2), "05");
    EXPECT_EQ(At(ReceivedLast(), 2903, 1), "Y");
    request.Replace(out, "LIB01", 42, 1, 2, "Y", &letter);
    EXPECT_EQ(At(ReceivedLast(), 2255, 2), "12");
    EXPECT_EQ(At(ReceivedLast(), 2357, 10), "LETTERS   ");

    // New always sends the printout fields, also without a letter.
    request.GetRecord().printNumber = 1;
    request.New(out, "LIB01", 42, 1, letter, "N");
    sent = ReceivedLast();
    EXPECT_EQ(At(sent, 10, 10), Padded("NEW", 10));
    EXPECT_EQ(At(sent, 2255, 2), "12");
    // New takes no claim sequence and must send zeros, not the 2 used by the preceding Replace.
    EXPECT_EQ(At(sent, 2471, 5), "00000");
    EXPECT_EQ(At(sent, 2903, 1), "N");
    EXPECT_EQ(At(sent, 2486, 8), "proposed");

    request.Delete(out, "LIB01", 42, 1, 2);
    sent = ReceivedLast();
    EXPECT_EQ(At(sent, 10, 10), Padded("DELETE", 10));
    // Unlike New and Replace, Delete blanks the claim text that the record was still carrying.
    EXPECT_EQ(At(sent, 2486, 8), "        ");
    EXPECT_EQ(At(sent, 2903, 1), "N");

    // "NEW" only through New; numbers outside the table are refused.
    const auto before = server.RequestCount();
    for (int type : {0, 4, 5}) {
        request.Execute(out, "LIB01", 42, 1, 2, type, "N", nullptr);
        EXPECT_EQ(out.status, requests::kStatusValueDoesNotFit) << type;
    }
    EXPECT_EQ(server.RequestCount(), before);
}

TEST_F(ClaimRequestsTest, C0163KeepsTheLetterFileOnZeroOnly) {
    auto& request = C0163Request::Instance();
    Queue<C0163Record>("NEW", [](C0163Record& r) {
        r.printoutFile = "claim.prn";
        r.claimSequence = 4;
    });
    // This failing reply names a file too, so the test can tell a kept "claim.prn" from one that
    // was overwritten.
    Queue<C0163Record>("REPLACE", [](C0163Record& r) {
        r.header.returnStatus = 20;
        r.header.errorNumber = 3;
        r.printoutFile = "other.prn";
    });
    request.New(out, "LIB01", 42, 1, Letter(), "Y");
    EXPECT_EQ(request.PrintoutFile(), "claim.prn");
    // New sent sequence 0; the 4 comes from the reply and is the number to pass to the following
    // Replace.
    EXPECT_EQ(request.GetRecord().claimSequence, 4);
    request.Replace(out, "LIB01", 42, 1, 4, "Y", nullptr);
    EXPECT_EQ(out.status, 20);
    EXPECT_EQ(out.errorNumber, 3);
    EXPECT_EQ(request.PrintoutFile(), "claim.prn");
}

TEST_F(ClaimRequestsTest, C0162KeepsACopiedListOfAtMost200) {
    auto& request = C0162Request::Instance();
    // The three replies share one key and are consumed in the order queued: a full list, a
    // failure, then an empty list.
    Queue<C0162Record>("", [](C0162Record& r) {
        r.entryCount = 3;
        r.entries = Entries({"HEAD", "claim 1", "claim 2"});
    });
    Queue<C0162Record>("", [](C0162Record& r) {
        r.header.returnStatus = 30;
        r.entryCount = 1;
        r.entries = Entries({"X"});
    });
    Queue<C0162Record>("", [](C0162Record& r) { r.entryCount = 0; });
    request.Execute(out, "LIB01", 42, 1);
    EXPECT_EQ(At(ReceivedLast(), 2255, 14), "00000004200001");
    ASSERT_EQ(request.EntryCount(), 3);
    // The count of 3 includes the heading, and Line counts from 0 after it, so Line(1) is the
    // third entry.
    EXPECT_EQ(request.Entries().Line(1), "claim 2");
    request.Execute(out, "LIB01", 42, 1);
    EXPECT_EQ(request.Entries().Line(1), "claim 2");  // a failed call keeps the copy
    // A successful reply with count 0 does replace the kept list, which separates "no claims" from
    // a failed call.
    request.Execute(out, "LIB01", 42, 1);
    EXPECT_EQ(request.EntryCount(), 0);
    EXPECT_FALSE(request.Entries().Flagged());
}

}  // namespace
}  // namespace vorla::murek
