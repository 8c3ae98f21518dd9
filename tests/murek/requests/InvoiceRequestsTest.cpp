// General invoice requests through the real router: the check-and-create
// flow, the invoice record's amounts and rate, the signed totals, and what
// is refused before sending.
#include <gtest/gtest.h>

#include "murek/requests/InvoiceRequests.h"
#include "support/MoneyLiteral.h"
#include "support/StandInServiceFixture.h"

using vorla::testing::operator""_money;

namespace vorla::murek {
namespace {

using test::At;
using test::Padded;

class InvoiceRequestsTest : public test::StandInServiceFixture {};

TEST_F(InvoiceRequestsTest, C0510ChecksFirstThenCreates) {
    auto& request = C0510Request::Instance();
    // Create 0 for a missing invoice: status 0, not existing, nothing created.
    Queue<C0510Record>("", [](C0510Record& r) {
        r.existed = "N";
        r.vendorNote = "Pay within 30 days";
    });
    // Queued replies are used in order, so this one answers the second call, the one with create
    // 1. The lower-case "n" must still read as not existing, and the denied flag, which no reply
    // sets, must read as false.
    Queue<C0510Record>("", [](C0510Record& r) {
        r.existed = "n";
        r.frozen = "Y";
        r.statusCharacter = "F";
        r.vendorNote = "Pay within 30 days";
        r.description = "VEND / INV-1";
    });
    request.Execute(out, "LIB01", "VEND", "INV-1", 0, "");
    ASSERT_EQ(out.status, 0);
    // Vendor (20) and invoice (15) are followed by one blank and the create flag, so the flag
    // stands at 2255 + 35 + 1 = 2291. Create 0 travels as "N".
    EXPECT_EQ(At(ReceivedLast(), 2255, 37), Padded("VEND", 20) + Padded("INV-1", 15) + " N");
    EXPECT_FALSE(request.Existed());
    EXPECT_EQ(request.Note(), "Pay within 30 days");

    request.Execute(out, "LIB01", "VEND", "INV-1", 1, "ACQ");
    // Starts at the flag's offset 2291: create 1 becomes "Y", and the last argument follows,
    // padded to 20.
    EXPECT_EQ(At(ReceivedLast(), 2291, 21), "Y" + Padded("ACQ", 20));
    EXPECT_FALSE(request.Existed());
    EXPECT_TRUE(request.Frozen());
    EXPECT_FALSE(request.Denied());
    EXPECT_EQ(request.StatusCharacter(), "F");

    Queue<C0510Record>("", [](C0510Record& r) { r.existed = "y"; });
    request.Execute(out, "LIB01", "VEND", "INV-1", 0, "");
    EXPECT_TRUE(request.Existed());  // either case

    Queue<C0510Record>("VENDOR-N", [](C0510Record& r) { r.vendorNote = "Another note"; });
    request.VendorN(out, "LIB01", "VEND");
    EXPECT_EQ(At(ReceivedLast(), 10, 10), Padded("VENDOR-N", 10));
    // The invoice number of the previous call must not travel with a query about the vendor alone,
    // so its 15 characters are blank.
    EXPECT_EQ(At(ReceivedLast(), 2275, 15), std::string(15, ' '));
    EXPECT_EQ(request.Note(), "Another note");
    EXPECT_TRUE(request.Existed());  // only the note changes

    // A failed reply must not wipe the note that an earlier one delivered.
    Status("C0510", "VENDOR-N", 12);
    request.VendorN(out, "LIB01", "VEND");
    EXPECT_EQ(request.Note(), "Another note");

    // The limits are the field widths, 20 for the vendor and 15 for the invoice, and each value
    // here is one character over. The unchanged request count proves that the refusal happens
    // before anything is sent.
    const auto before = server.RequestCount();
    request.Execute(out, "LIB01", std::string(21, 'V'), "INV-1", 0, "");
    EXPECT_EQ(out.status, requests::kStatusValueDoesNotFit);
    request.Execute(out, "LIB01", "VEND", std::string(16, 'I'), 0, "");
    EXPECT_EQ(out.status, requests::kStatusValueDoesNotFit);
    EXPECT_EQ(server.RequestCount(), before);
}

TEST_F(InvoiceRequestsTest, C0511AmountsAndRateTravelExactlyAndUnsigned) {
    auto& request = C0511Request::Instance();
    // A reference into the request's own record: what is set here is what New sends, with the
    // library, vendor and invoice taken from its arguments.
    C0511Record& r = request.GetRecord();
    r.debitCredit = "D";
    r.currency = "EUR";
    r.rate = *vorla::Rate::Parse("1.25");
    r.netAmount = 0.01_money;
    r.totalAmount = vorla::Money::FromHundredths(vorla::Money::kMaxHundredths);
    // 1.005 lies halfway between 1.00 and 1.01 and rounds away from zero to 101 hundredths, which
    // is the 00000000000101 expected at 2706.
    r.vatAmount = vorla::Money::ParseRounded("1.005").value();
    request.New(out, "LIB01", "VEND", "INV-1");
    ASSERT_EQ(out.status, 0);
    const std::string sent = ReceivedLast();
    ASSERT_EQ(sent.size(), 2816u);
    EXPECT_EQ(At(sent, 2461, 4), "DEUR");
    // 1.25 is 1250000 millionths, filled with zeros on the left to 12 digits. No decimal point
    // travels.
    EXPECT_EQ(At(sent, 2465, 12), "000001250000");
    EXPECT_EQ(At(sent, 2477, 14), "00000000000001");
    // An amount this test never sets goes out as fourteen zeros, not as blanks.
    EXPECT_EQ(At(sent, 2491, 14), "00000000000000");
    EXPECT_EQ(At(sent, 2547, 14), "99999999999999");
    EXPECT_EQ(At(sent, 2706, 14), "00000000000101");
    // The echoed reply reads back the same values.
    EXPECT_EQ(r.rate.Millionths(), 1250000);
    EXPECT_EQ(r.totalAmount.Hundredths(), vorla::Money::kMaxHundredths);

    // Each case spoils one field of an otherwise valid record. The total is one hundredth above
    // the maximum and needs 15 digits for 14 places; a rate of a million is 1000000000000
    // millionths, 13 digits for 12 places. The negative values fail because the fields have no
    // place for a sign.
    struct Case {
        const char* name;
        std::function<void(C0511Record&)> edit;
    } cases[] = {
        {"negative net", [](C0511Record& x) { x.netAmount = -10.00_money; }},
        {"too wide total", [](C0511Record& x) { x.totalAmount = vorla::Money::FromHundredths(100'000'000'000'000); }},
        {"negative rate", [](C0511Record& x) { x.rate = *vorla::Rate::Parse("-1.5"); }},
        {"rate of a million", [](C0511Record& x) { x.rate = vorla::Rate::FromMillionths(1'000'000'000'000); }},
        {"currency over 3", [](C0511Record& x) { x.currency = "EURO"; }},
    };
    const auto before = server.RequestCount();
    for (const Case& c : cases) {
        // The edit is made on a separate copy, not through the reference to the request's record.
        // The test keeps ownership of the copy, and Replace gets only a plain pointer to it.
        auto own = request.OwnCopy();
        c.edit(*own);
        request.Replace(out, "LIB01", "VEND", "INV-1", own.get());
        EXPECT_EQ(out.status, requests::kStatusValueDoesNotFit) << c.name;
    }
    // Operation codes 0 and 6 are refused with the same status as a value that does not fit, and
    // the count below shows that they are not sent either.
    for (int operation : {0, 6}) {
        request.Execute(out, "LIB01", "VEND", "INV-1", operation);
        EXPECT_EQ(out.status, requests::kStatusValueDoesNotFit) << operation;
    }
    EXPECT_EQ(server.RequestCount(), before);
}

TEST_F(InvoiceRequestsTest, C0511ReadsRatesAndAmountsOfAnyReply) {
    // In the second case a single letter turns the whole field into zero; the digits before it are
    // not used. It follows a case with nonzero values, so a value left over from the previous
    // reply would show up here.
    struct Case {
        const char* rate;
        std::int64_t millionths;
        const char* amount;
        std::int64_t hundredths;
    } cases[] = {{"000001250000", 1250000, "00000000001000", 1000},
                 {"00000125000a", 0, "0000000000012a", 0},
                 {"999999999999", 999999999999, "99999999999999", vorla::Money::kMaxHundredths}};
    auto& request = C0511Request::Instance();
    for (const Case& c : cases) {
        // The reply is the request's own image with two fields overwritten. Both replacements are
        // exactly as long as the fields, 12 and 14, so every later offset stays put. Capturing c
        // by reference works because Get runs within the same iteration.
        server.SetReplyMaker("C0511", "GET", [&](const std::string& asked) {
            std::string reply = asked;
            reply.replace(2465, 12, c.rate);
            reply.replace(2477, 14, c.amount);
            return test::ScriptedReply::FromRecord(reply);
        });
        request.Get(out, "LIB01", "VEND", "INV-1");
        EXPECT_EQ(request.GetRecord().rate.Millionths(), c.millionths) << c.rate;
        EXPECT_EQ(request.GetRecord().netAmount.Hundredths(), c.hundredths) << c.amount;
    }
}

TEST_F(InvoiceRequestsTest, C0511GetBlanksTheOthersSendTheRecordAsLeft) {
    auto& request = C0511Request::Instance();
    Answer<C0511Record>("GET", [](const C0511Record&, C0511Record& reply) {
        reply.unused4 = "SERVER ONLY";
        reply.note = "invoice note";
    });
    // Get has to blank the record before sending: the five characters of "stale" must arrive as
    // the five blanks checked at 2599.
    request.GetRecord().note = "stale";
    request.Get(out, "LIB01", "VEND", "INV-1");
    EXPECT_EQ(At(ReceivedLast(), 2599, 5), "     ");
    // Delete does not blank. It puts the new vendor and invoice into the record the last Get left
    // behind, so even a field named unused goes back to the server as it came.
    request.Delete(out, "LIB01", "VEND2", "INV-2");
    const std::string sent = ReceivedLast();
    EXPECT_EQ(At(sent, 2255, 35), Padded("VEND2", 20) + Padded("INV-2", 15));
    EXPECT_EQ(At(sent, 2305, 11), "SERVER ONLY");
    EXPECT_EQ(At(sent, 2599, 12), "invoice note");
}

TEST_F(InvoiceRequestsTest, C0537TotalsAreSignedByTheirLetters) {
    // The reply carries amounts without a sign and a letter beside each: "D" makes the amount
    // negative, "C" or an empty letter leaves it positive. The first two cases swap the letters to
    // show that each total follows its own.
    struct Case {
        const char* sign;
        const char* linesSign;
        vorla::Money total;
        vorla::Money lines;
    } cases[] = {{"D", "C", -10.00_money, 2.50_money}, {"C", "D", 10.00_money, -2.50_money}, {"", "", 10.00_money, 2.50_money}};
    auto& request = C0537Request::Instance();
    for (const Case& c : cases) {
        Queue<C0537Record>("", [&](C0537Record& r) {
            r.invoiceTotal = 10.00_money;
            r.invoiceSign = c.sign;
            r.linesTotal = 2.50_money;
            r.linesSign = c.linesSign;
            r.lineCount = 7;
        });
        request.Execute(out, "LIB01", "VEND", "INV-1");
        EXPECT_EQ(request.InvoiceTotal(), c.total) << c.sign;
        EXPECT_EQ(request.LinesTotal(), c.lines) << c.linesSign;
        EXPECT_EQ(request.LineCountText(), "7");
    }
    EXPECT_EQ(At(ReceivedLast(), 2255, 35), Padded("VEND", 20) + Padded("INV-1", 15));
    // The last case left 10.00 behind, and a reply with status 16 must not change it.
    Status("C0537", "", 16);
    request.Execute(out, "LIB01", "VEND", "INV-1");
    EXPECT_EQ(request.InvoiceTotal(), 10.00_money);
}

TEST_F(InvoiceRequestsTest, RenameHtmlAndPrint) {
    C0529Request::Instance().Execute(out, "LIB01", "VEND", "INV-1", "INV-2");
    EXPECT_EQ(At(ReceivedLast(), 2255, 50), Padded("VEND", 20) + Padded("INV-1", 15) + Padded("INV-2", 15));
    C0529Request::Instance().Execute(out, "LIB01", "VEND", "INV-1", std::string(16, 'N'));
    EXPECT_EQ(out.status, requests::kStatusValueDoesNotFit);
    // This request has no list to page through, yet FetchPage must replace the refusal status left
    // by the call above with 0 and report no items.
    C0529Request::Instance().FetchPage(out, 0, 10);
    EXPECT_EQ(out.status, 0);
    EXPECT_EQ(C0529Request::Instance().ItemCount(), 0);

    auto& html = C0536Request::Instance();
    Queue<C0536Record>("HTML", [](C0536Record& r) { r.html = "<b>Vendor</b>"; });
    // Only the first Html call gets a text; the second fails with status 14, and the text of the
    // first must survive it.
    Status("C0536", "HTML", 14);
    html.Html(out, "LIB01", "VEND");
    html.Html(out, "LIB01", "VEND");
    EXPECT_EQ(html.Text(), "<b>Vendor</b>");

    // The print record is never blanked: the last reply's file name travels back.
    PrintoutParams params;
    params.number = 4;
    // The device names follow the two-digit number at 2255 and are ten wide, so index 2 lands at
    // 2257 + 2 * 10 = 2277.
    params.deviceNames[2] = "INVPRN";
    Answer<C0538Record>("PRINT", [](const C0538Record&, C0538Record& reply) { reply.printoutFile = "inv.prn"; });
    auto& print = C0538Request::Instance();
    print.Print(out, "LIB01", "VEND", "INV-1", params);
    print.Print(out, "LIB01", "VEND", "INV-2", params);
    const std::string sent = ReceivedLast();
    ASSERT_EQ(sent.size(), 2492u);
    EXPECT_EQ(At(sent, 2255, 2), "04");
    EXPECT_EQ(At(sent, 2277, 10), "INVPRN    ");
    EXPECT_EQ(At(sent, 2357, 7), "inv.prn");
    EXPECT_EQ(At(sent, 2457, 35), Padded("VEND", 20) + Padded("INV-2", 15));
    EXPECT_EQ(print.GetRecord().printoutFile, "inv.prn");
    // Operation 2 is refused for this request, again with the status used for values that do not
    // fit.
    print.Execute(out, "LIB01", "VEND", "INV-2", 2, params);
    EXPECT_EQ(out.status, requests::kStatusValueDoesNotFit);
}

}  // namespace
}  // namespace vorla::murek
