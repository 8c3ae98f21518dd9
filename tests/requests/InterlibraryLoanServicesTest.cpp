// Interlibrary-loan settings and supplier services through the real router,
// against the stand-in server.
#include "requests/InterlibraryLoanServices.h"

#include <gtest/gtest.h>

#include "support/StandInServiceFixture.h"

namespace vorla::requests {
namespace {

using vorla::test::At;
using vorla::test::Padded;

// Checks how the loan requests lay their arguments into fixed-position records and what they keep
// from the replies. C0861 drops its settings when a call fails. C0868 works on one record that the
// caller can edit, the call sends and the reply fills, so the order of calls matters: some
// operations send what earlier steps left there, while others start from blanks. Sent records are
// read by offset and length, straight from the text the server received.
class InterlibraryLoanServicesTest : public vorla::test::StandInServiceFixture {};

constexpr int kNote = C0868Record::Place(&C0868Record::note).offset;
constexpr int kFirstFlag = C0868Record::Place(&C0868Record::firstFlag).offset;
constexpr int kPartnerText = C0868Record::Place(&C0868Record::partnerText).offset;
// Pinning the offsets at compile time makes a shifted field stop the build. The bare offsets in
// the tests below follow the same layout: three nine-digit numbers start at 2457 and end at 2484,
// where the first flag begins.
static_assert(kNote == 2977 && kFirstFlag == 2484 && kPartnerText == 2505);

TEST_F(InterlibraryLoanServicesTest, C0861KeepsTheSettingsOfTheLastSuccessOnly) {
    Reply<C0861Record>("", [](C0861Record& r) {
        r.loanUnit = "ILL-UNIT";
        r.administrativeLibrary = "ADM50";
        r.secondLibrary = "LIB02";
        r.flag = "Y";
    });
    C0861Request request;
    request.Execute(out, "LIB01");
    EXPECT_EQ(request.LoanUnit(), "ILL-UNIT");
    EXPECT_EQ(request.AdministrativeLibrary(), "ADM50");
    EXPECT_EQ(request.SecondLibrary(), "LIB02");
    EXPECT_EQ(request.Flag(), "Y");
    // From here the same call fails, and the settings read before must come back empty instead of
    // stale.
    Status("C0861", "", 14);
    request.Execute(out, "LIB01");
    EXPECT_EQ(request.LoanUnit(), "");
    EXPECT_EQ(request.AdministrativeLibrary(), "");
    EXPECT_EQ(request.Flag(), "");
}

TEST_F(InterlibraryLoanServicesTest, C0868MessageSubFunctionsAreCutToTheirLengths) {
    PrintoutParams printout;
    printout.number = 3;
    // Only places 1, 2 and 10 are named. The seven empty ones must keep their room, so LAST lands
    // after 70 blanks and does not move up.
    printout.deviceNames = {"05", "PRINTER-A", "", "", "", "", "", "", "", "LAST"};
    struct Case {
        bool withPrintout;
        const char* given;
        // The two calls cut differently: with a printout CANCELREQUEST is held to nine characters,
        // with a note SQUERY-LONGER is held to ten.
        const char* sent;
    } cases[] = {
        {true, "CANCELCIR", "CANCELCIR"},     {true, "CANCELREQ", "CANCELREQ"},
        {true, "CANCELREQUEST", "CANCELREQ"}, {true, "MSG", "MSG"},
        {false, "SQUERY", "SQUERY"},          {false, "SQUERY-LONGER", "SQUERY-LON"},
    };
    C0868Request request;
    for (const auto& c : cases) {
        // The record outlives each pass, so it is emptied before the caller's own fields are
        // written. Clearing after those writes would lose them.
        request.ClearRecord();
        request.GetRecord().oldDate = 20261201;
        request.GetRecord().secondFlag = "Y";
        if (c.withPrintout)
            request.ExecuteWithPrintout(out, "LIB01", 4711, "note text", "x", printout, c.given);
        else
            request.ExecuteWithNote(out, "LIB01", 4711, "query note", c.given);
        ASSERT_EQ(out.status, 0);
        const std::string sent = ReceivedLast();
        ASSERT_EQ(sent.size(), 53458u);
        EXPECT_EQ(At(sent, 10, 10), Padded(c.sent, 10)) << c.given;
        EXPECT_EQ(At(sent, 2457, 9), "000004711");
        // What the caller wrote into the record goes out with the message.
        EXPECT_EQ(At(sent, 2511, 8), "20261201");
        EXPECT_EQ(At(sent, 2527, 1), "Y");
        if (c.withPrintout) {
            // The printout number goes out as two digits, so 3 becomes 03.
            EXPECT_EQ(At(sent, 2255, 2), "03");
            EXPECT_EQ(At(sent, 2357, 100),
                      Padded("05", 10) + Padded("PRINTER-A", 10) + std::string(70, ' ') + Padded("LAST", 10));
            EXPECT_EQ(At(sent, 2510, 1), "x");
            EXPECT_EQ(At(sent, kNote, 9), "note text");
        } else {
            EXPECT_EQ(At(sent, kNote, 10), "query note");
        }
    }
}

TEST_F(InterlibraryLoanServicesTest, C0868RearrangeDirectionsAndTheNewSequence) {
    Reply<C0868Record>("REARRANGE", [](C0868Record& r) {
        r.target = 3;
        r.information = "<p>moved</p>";
    });
    struct Case {
        int call;  // 0 before, 1 after, 2 to a position
        // Moving before a position sends 1, moving after it sends 0, and moving to a position
        // sends D.
        const char* flag;
    } cases[] = {{0, "1"}, {1, "0"}, {2, "D"}};
    C0868Request request;
    for (const auto& c : cases) {
        if (c.call == 2)
            request.RearrangeTo(out, "LIB01", 4711, 5, 2);
        else
            request.Rearrange(out, "LIB01", 4711, 5, 2, c.call == 0);
        const std::string sent = ReceivedLast();
        EXPECT_EQ(At(sent, 10, 10), Padded("REARRANGE", 10));
        // Three nine-digit numbers side by side: 4711, then 5, then 2. The reply leaves 3 in the
        // record's target, so the 2 in later passes shows that the argument replaces it.
        EXPECT_EQ(At(sent, 2457, 27), "000004711000000005000000002");
        EXPECT_EQ(At(sent, kFirstFlag, 1), c.flag);
        EXPECT_EQ(request.GetRecord().target, 3);
        EXPECT_EQ(request.Information(), "<p>moved</p>");
    }
    Status("C0868", "REARRANGE", 14);
    request.Rearrange(out, "LIB01", 4711, 5, 2, true);
    // A failed call must not leave the text of the previous reply to be read as its own.
    EXPECT_EQ(request.Information(), "");
}

TEST_F(InterlibraryLoanServicesTest, C0868AddSendsTheTermsAndReadsTheLetterFormat) {
    struct Case {
        const char* letterFormat;
        // The letter format is text for the caller but two digits in the record. 7 becomes 07, and
        // x1 gives 00, so a digit after a letter is not picked out.
        const char* sent;
    } cases[] = {{"7", "07"}, {"12", "12"}, {"x1", "00"}, {"", "00"}};
    C0868Request request;
    for (const auto& c : cases) {
        SupplierTerms terms;
        terms.supplyDays = 10;
        terms.expiry = 20;
        terms.deliveryDelay = 3;
        terms.note = "rush";
        terms.copyrightAgreement = "Y";
        terms.copyrightBlock = "N";
        terms.customerId = "CUST-9";
        terms.letterFormat = c.letterFormat;
        terms.localCost = vorla::Money::FromHundredths(1250);
        request.Add(out, "LIB01", 4711, "PARTNER-1", terms, "N");
        const std::string sent = ReceivedLast();
        EXPECT_EQ(At(sent, 10, 10), Padded("ADD", 10));
        EXPECT_EQ(At(sent, 2961, 2), c.sent) << c.letterFormat;
        EXPECT_EQ(At(sent, 2485, 20), Padded("PARTNER-1", 20));
        EXPECT_EQ(At(sent, kFirstFlag, 1), "Y");
        EXPECT_EQ(At(sent, 2527, 1), "N");
        // Money travels as a whole number of hundredths in ten digits, without a decimal point:
        // 1250 stands for 12.50.
        EXPECT_EQ(At(sent, 2591, 10), "0000001250");
        // Supply days, expiry and delivery delay follow each other in three digits each: 010, 020,
        // 003.
        EXPECT_EQ(At(sent, 2968, 9), "010020003");
        EXPECT_EQ(At(sent, 53457, 1), "N");
    }
}

TEST_F(InterlibraryLoanServicesTest, C0868OperationsThatSendTheRecordAsLeft) {
    // GET fills the supplier; REPLACE, GET-R and the five-character text go
    // back as the reply and the caller left them, under this service's code.
    Reply<C0868Record>("GET", [](C0868Record& r) {
        r.partnerText = "ABCDE";
        r.shelving = "Shelf 9";
        r.currency = "EUR";
        // The reply carries another service code in its header. Since the record is sent again,
        // the next call has to put C0868 back, which the check of the first 20 characters
        // confirms.
        r.header.serviceCode = "C0870";
    });
    C0868Request request;
    request.Get(out, "LIB01", 4711, 2);
    ASSERT_EQ(out.status, 0);
    EXPECT_EQ(request.GetRecord().partnerText, "ABCDE");
    // Written after Get, because the reply fills the record, and before Replace, which must carry
    // it along.
    request.GetRecord().circulationNote = "fragile";
    // The last argument picks the sub-function: true sends RESEND, false sends REPLACE.
    request.Replace(out, "LIB01", 4711, 2, "PARTNER-1", 5, 6, 7, "changed", true);
    std::string sent = ReceivedLast();
    EXPECT_EQ(At(sent, 0, 20), Padded("C0868", 10) + Padded("RESEND", 10));
    EXPECT_EQ(At(sent, kPartnerText, 5), "ABCDE");
    // The shelving was never passed to Replace; it comes from the GET reply.
    EXPECT_EQ(At(sent, 2528, 7), "Shelf 9");
    EXPECT_EQ(At(sent, 53307, 7), "fragile");
    EXPECT_EQ(At(sent, kNote, 7), "changed");
    request.Replace(out, "LIB01", 4711, 2, "PARTNER-1", 5, 6, 7, "changed", false);
    EXPECT_EQ(At(ReceivedLast(), 10, 10), Padded("REPLACE", 10));

    request.GetRecord().supplierCost = vorla::Money::FromHundredths(350);
    request.GetSR(out, "LIB01", 4711, false);
    sent = ReceivedLast();
    EXPECT_EQ(At(sent, 10, 10), Padded("GET-R", 10));
    // EUR dates from the GET reply and has lasted through both Replace calls; the cost set just
    // above follows it in ten digits.
    EXPECT_EQ(At(sent, 2578, 13), "EUR0000000350");
    request.GetSR(out, "LIB01", 4711, true);
    EXPECT_EQ(At(ReceivedLast(), 10, 10), Padded("GET-S", 10));

    // The blanking operations start from an empty record.
    struct Case {
        const char* sub;
        // Each call captures the same request by reference, the one the earlier steps filled, and
        // not a new one.
        std::function<void()> call;
    } cases[] = {
        {"", [&] { request.Execute(out, "LIB01", 4711, "PARTNER-2"); }},
        {"DELETE", [&] { request.Delete(out, "LIB01", 4711, 2, "PARTNER-1"); }},
        {"UNF", [&] { request.Unf(out, "LIB01", 4711, 2); }},
        {"INFO", [&] { request.Info(out, "LIB01", 4711, 2); }},
        {"GET-DATE", [&] { request.GetDate(out, "LIB01", 4711); }},
        {"ACTIVEP", [&] { request.Activep(out, "LIB01", 4711); }},
    };
    for (const auto& c : cases) {
        c.call();
        sent = ReceivedLast();
        EXPECT_EQ(At(sent, 0, 20), Padded("C0868", 10) + Padded(c.sub, 10));
        // ABCDE and fragile were in these two fields earlier. Blanks here mean the operation
        // cleared the record before sending it.
        EXPECT_EQ(At(sent, kPartnerText, 5), "     ") << c.sub;
        EXPECT_EQ(At(sent, 53307, 150), std::string(150, ' ')) << c.sub;
    }
}

}  // namespace
}  // namespace vorla::requests
