// Arrival and invoice-line requests through the real router: the arrival
// record, the two lists of the arrival reply, the invoice-line flows with
// their alerts and budgets, the invoice-line list, totals and budget years.
#include <gtest/gtest.h>

#include "murek/requests/ArrivalInvoiceLineRequests.h"
#include "support/MoneyLiteral.h"
#include "support/StandInServiceFixture.h"

using vorla::testing::operator""_money;

namespace vorla::murek {
namespace {

using test::At;
using test::Entries;
using test::Padded;

class ArrivalInvoiceLineRequestsTest : public test::StandInServiceFixture {};

PrintoutParams Messages() {
    PrintoutParams params;
    params.number = 6;
    params.deviceNames[0] = "ARRIVALS";
    return params;
}

TEST_F(ArrivalInvoiceLineRequestsTest, C0515NewSendsArrivalZeroAndTheOthersTheirKeys) {
    auto& request = C0515Request::Instance();
    C0515Record& r = request.GetRecord();
    r.units = 3;
    r.arrivalDate = 20261218;
    r.note = "box 1";
    r.arrivalMessages = "N";
    Answer<C0515Record>("NEW", [](const C0515Record&, C0515Record& reply) {
        reply.arrivalNumber = 4;
        reply.printoutFile = "arrival.prn";
        reply.header.extraText = "message";
    });
    request.New(out, "LIB01", 42, 1, Messages());
    ASSERT_EQ(out.status, 0);
    EXPECT_EQ(out.extraText, "message");
    std::string sent = ReceivedLast();
    ASSERT_EQ(sent.size(), 2574u);
    EXPECT_EQ(At(sent, 2255, 22), "0000000420000100000003");
    EXPECT_EQ(At(sent, 2285, 13), "20261218box 1");
    EXPECT_EQ(At(sent, 2353, 10), "06ARRIVALS");
    EXPECT_EQ(request.GetRecord().arrivalNumber, 4);
    EXPECT_EQ(request.GetRecord().printoutFile, "arrival.prn");

    // The form's own copy goes out; Replace keeps the printout fields as left.
    auto own = request.OwnCopy();
    own->note = "box 2";
    request.Replace(out, "LIB01", 42, 1, 4, own.get());
    sent = ReceivedLast();
    EXPECT_EQ(At(sent, 2269, 3), "004");
    EXPECT_EQ(At(sent, 2293, 5), "box 2");
    EXPECT_EQ(At(sent, 2353, 2), "06");

    // Resets: Get, Delete and GetEda send the keys alone.
    request.GetEda(out, "LIB01", 42, 1);
    sent = ReceivedLast();
    EXPECT_EQ(At(sent, 10, 10), Padded("GET-EDA", 10));
    EXPECT_EQ(At(sent, 2269, 3), "000");
    EXPECT_EQ(At(sent, 2293, 60), std::string(60, ' '));
    EXPECT_EQ(At(sent, 2566, 8), "00000000");
    request.Delete(out, "LIB01", 42, 1, 4);
    EXPECT_EQ(At(ReceivedLast(), 2269, 3), "004");
    request.Execute(out, "LIB01", 42, 1, 4, 7, nullptr);
    EXPECT_EQ(out.status, requests::kStatusValueDoesNotFit);
}

TEST_F(ArrivalInvoiceLineRequestsTest, C0515ReadsTheOrdersCurrentExpectedDateAndSendsItBackAsANumber) {
    auto& request = C0515Request::Instance();
    const struct {
        const char* replied;
        long read;
        const char* sent;
    } cases[] = {{"20260315", 20260315, "20260315"}, {"        ", 0, "00000000"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.replied);
        const std::string replied = c.replied;
        server.SetReplyMaker("C0515", "GET", [replied](const std::string& asked) {
            std::string reply = asked;
            reply.replace(2566, 8, replied);
            return test::ScriptedReply::FromRecord(reply);
        });
        request.Get(out, "LIB01", 42, 1, 2);
        EXPECT_EQ(At(ReceivedLast(), 2566, 8), "00000000") << "a GET sends the field as zeros, never blanks";
        EXPECT_EQ(request.GetRecord().currentExpectedDate, c.read);
        request.Replace(out, "LIB01", 42, 1, 2);
        EXPECT_EQ(At(ReceivedLast(), 2566, 8), c.sent);
    }
}

TEST_F(ArrivalInvoiceLineRequestsTest, C0514CutsLeadLinesThenListLines) {
    auto& request = C0514Request::Instance();
    Queue<C0514Record>("", [](C0514Record& r) {
        r.unitsOrdered = 5;
        r.unitsReported = 2;
        r.leadCount = 2;
        r.listCount = 3;
        r.lines = Entries({"lead 1", "lead 2", "FORMAT", "001 arrival", "002 arrival"});
    });
    Queue<C0514Record>("", [](C0514Record& r) {
        r.listCount = 1;
        r.lines = Entries({"FORMAT"});
    });
    Status("C0514", "", 14);
    request.Execute(out, "LIB01", 42, 1, 1);
    EXPECT_EQ(At(ReceivedLast(), 2255, 17), "00000004200001001");
    EXPECT_EQ(request.LeadLines().Texts(), (std::vector<std::string>{"lead 1", "lead 2"}));
    EXPECT_EQ(request.ListLines().Heading(), "FORMAT");
    ASSERT_EQ(request.ListLines().Lines(), 2u);
    EXPECT_EQ(request.ListLines().Line(1), "002 arrival");
    EXPECT_EQ(request.GetRecord().unitsOrdered, 5);
    // Only a format line: the caller's continuation ends there.
    request.Execute(out, "LIB01", 42, 1, 3);
    EXPECT_EQ(request.ListLines().Lines(), 0u);
    EXPECT_EQ(request.ListLines().Heading(), "FORMAT");
    // A failure keeps the last lists.
    request.Execute(out, "LIB01", 42, 1, 3);
    EXPECT_EQ(out.status, 14);
    EXPECT_EQ(request.ListLines().Heading(), "FORMAT");

    const auto before = server.RequestCount();
    request.Execute(out, "LIB01", 42, 1, 1000);
    EXPECT_EQ(out.status, requests::kStatusValueDoesNotFit);
    EXPECT_EQ(server.RequestCount(), before);
}

TEST_F(ArrivalInvoiceLineRequestsTest, C0523PrintsTheArrivalNote) {
    auto& request = C0523Request::Instance();
    Answer<C0523Record>("", [](const C0523Record&, C0523Record& reply) { reply.printoutFile = "note.prn"; });
    request.Execute(out, "LIB01", 42, 1, 3, Messages());
    const std::string sent = ReceivedLast();
    ASSERT_EQ(sent.size(), 2474u);
    EXPECT_EQ(At(sent, 2255, 2), "06");
    EXPECT_EQ(At(sent, 2357, 8), "ARRIVALS");
    EXPECT_EQ(At(sent, 2457, 17), "00000004200001003");
    EXPECT_EQ(request.PrintoutFile(), "note.prn");
}

TEST_F(ArrivalInvoiceLineRequestsTest, AnInvoiceLineIsStoredThenConfirmedAfterItsAlert) {
    auto& request = C0513Request::Instance();
    C0513Record& r = request.GetRecord();
    r.documentNumber = 42;
    r.orderSequence = 1;
    r.netAmount = 12.50_money;
    r.debit = "D";
    Answer<C0513Record>("NEW", [](const C0513Record& asked, C0513Record& reply) {
        reply.lineSequence = 3;
        reply.alertText = asked.confirmed == "Y" ? "" : "Price differs from the order";
        reply.createBudget = "Y";
    });
    request.New(out, "LIB01", "VEND", "INV-1", 1);
    ASSERT_EQ(out.status, 0);
    std::string sent = ReceivedLast();
    ASSERT_EQ(sent.size(), 4903u);
    EXPECT_EQ(At(sent, 2255, 6), "Y N   ");
    EXPECT_EQ(At(sent, 2275, 40), Padded("VEND", 20) + Padded("INV-1", 15) + "00000");
    EXPECT_EQ(At(sent, 2335, 14), "00000000001250");
    EXPECT_EQ(request.GetRecord().alertText, "Price differs from the order");
    EXPECT_TRUE(request.CreateBudget());
    request.New2(out, "LIB01", "VEND", "INV-1", 1);
    EXPECT_EQ(At(ReceivedLast(), 10, 10), Padded("NEW", 10));
    EXPECT_EQ(At(ReceivedLast(), 2257, 1), "Y");
    EXPECT_EQ(At(ReceivedLast(), 2310, 5), "00000");
    EXPECT_EQ(request.GetRecord().alertText, "");

    // Replace: the conflicting object code, then the confirmed Replace2.
    Answer<C0513Record>("REPLACE", [](const C0513Record& asked, C0513Record& reply) {
        reply.conflictingObject = asked.confirmed == "Y" ? "N" : "Y";
    });
    request.Replace(out, "LIB01", "VEND", "INV-1", 3, 0);
    EXPECT_EQ(At(ReceivedLast(), 2255, 3), "N N");
    EXPECT_EQ(At(ReceivedLast(), 2310, 5), "00003");
    EXPECT_TRUE(request.ConflictingObjectCode());
    request.Replace2(out, "LIB01", "VEND", "INV-1", 3, 0);
    EXPECT_EQ(At(ReceivedLast(), 2257, 1), "Y");
    EXPECT_FALSE(request.ConflictingObjectCode());
    Answer<C0513Record>("REPLACE", [](const C0513Record&, C0513Record& reply) { reply.conflictingObject = "Y"; });
    request.Replace(out, "LIB01", "VEND", "INV-1", 3, 0);
    EXPECT_TRUE(request.ConflictingObjectCode());
    request.Get(out, "LIB01", "VEND", "INV-1", 3, 0);
    EXPECT_FALSE(request.ConflictingObjectCode());
}

TEST_F(ArrivalInvoiceLineRequestsTest, C0513RefusesAndCarriesItsExactField) {
    auto& request = C0513Request::Instance();
    server.SetReplyMaker("C0513", "GET", [](const std::string& asked) {
        std::string reply = asked;
        reply.replace(2832, 12, "  12 34 56  ");
        return test::ScriptedReply::FromRecord(reply);
    });
    request.Get(out, "LIB01", "VEND", "INV-1", 3, 0);
    EXPECT_EQ(request.GetRecord().carried32, "  12 34 56  ");
    request.Correct(out, "LIB01", "VEND", "INV-1", 3, 0);
    EXPECT_EQ(At(ReceivedLast(), 2832, 12), "  12 34 56  ");
    request.GetRecord().carried32 = "short";
    request.Correct(out, "LIB01", "VEND", "INV-1", 3, 0);
    EXPECT_EQ(At(ReceivedLast(), 2832, 12), "000000000000");

    const auto before = server.RequestCount();
    auto own = request.OwnCopy();
    own->totalAmount = -1.00_money;
    request.Replace(out, "LIB01", "VEND", "INV-1", 3, 0, own.get());
    EXPECT_EQ(out.status, requests::kStatusValueDoesNotFit);
    request.Get(out, "LIB01", std::string(21, 'V'), "INV-1", 3, 0);
    EXPECT_EQ(out.status, requests::kStatusValueDoesNotFit);
    request.Execute(out, "LIB01", "VEND", "INV-1", 3, 0, 8);
    EXPECT_EQ(out.status, requests::kStatusValueDoesNotFit);
    EXPECT_EQ(server.RequestCount(), before);
}

TEST_F(ArrivalInvoiceLineRequestsTest, C0518ListsTheLinesOfAnOrderOrAnInvoice) {
    auto& request = C0518Request::Instance();
    request.SetInvoiceInput("LIB01", "VEND", "INV-1", 2, "");
    Queue<C0518Record>("INVOICE", [](C0518Record& r) {
        r.header.returnStatus = 92;
        r.total = 1;
        r.count = 1;
        r.page = Entries({"HEAD", "line"});
    });
    request.FetchPage(out, 0, 1);
    EXPECT_EQ(out.status, 92);
    std::string sent = ReceivedLast();
    ASSERT_EQ(sent.size(), 52351u);
    EXPECT_EQ(At(sent, 10, 10), Padded("INVOICE", 10));
    EXPECT_EQ(At(sent, 2255, 54), Padded("VEND", 20) + Padded("INV-1", 15) + "00002" + "000000000" + "00000");
    EXPECT_EQ(request.Items().at(0), "line");

    request.SetOrderInput("LIB01", 42, 1, "", "", 0, "INV-1-D");
    request.FetchPage(out, 1, 50);
    sent = ReceivedLast();
    EXPECT_EQ(At(sent, 10, 10), Padded("ORDER", 10));
    EXPECT_EQ(At(sent, 2290, 19), "0000000000004200001");
    EXPECT_EQ(At(sent, 52331, 20), Padded("INV-1-D", 20));
}

TEST_F(ArrivalInvoiceLineRequestsTest, TotalsYearsAndInvoiceBudgets) {
    auto& totals = C0512Request::Instance();
    Queue<C0512Record>("", [](C0512Record& r) {
        r.firstSign = "D";
        r.firstTotal = 12.50_money;
        r.secondTotal = 3.00_money;
    });
    totals.Execute(out, "LIB01", "VEND", "INV-1");
    EXPECT_EQ(totals.FirstTotal(), -12.50_money);
    EXPECT_EQ(totals.SecondTotal(), 3.00_money);

    auto& years = C0524Request::Instance();
    Queue<C0524Record>("", [](C0524Record& r) {
        r.years[0] = 2024;
        r.years[1] = 2025;
        r.years[3] = 2027;  // after the first 0: not read
    });
    Queue<C0524Record>("", [](C0524Record& r) { r.years.fill(2026); });
    years.Execute(out, "LIB01", 42, 1);
    EXPECT_EQ(years.Years(), (std::vector<long>{2024, 2025}));
    years.Execute(out, "LIB01", 42, 1);
    EXPECT_EQ(years.YearCount(), 100);
    Status("C0524", "", 14);
    years.Execute(out, "LIB01", 42, 1);
    EXPECT_EQ(years.YearCount(), 100);
    Queue<C0524Record>("", [](C0524Record&) {});
    years.Execute(out, "LIB01", 42, 1);
    EXPECT_EQ(years.YearCount(), 0);

    // The budgets of a new line, for the one year there is.
    auto& budgets = C0533Request::Instance();
    Queue<C0533Record>("INVOICE", [](C0533Record& r) {
        r.header.returnStatus = 20;
        r.errorCount = 2;
        r.errorLines = Entries({"budget closed", "no balance"});
    });
    Queue<C0533Record>("INVOICE", [](C0533Record& r) { r.header.returnStatus = 20; });
    Queue<C0533Record>("INVOICE", [](C0533Record& r) {
        r.errorCount = 1;
        r.errorLines = Entries({"not kept on 0"});
    });
    budgets.GetRecord().releaseEncumbrance = "Y";
    budgets.Invoice(out, "LIB01", "VEND", "INV-1", 3, 2025);
    EXPECT_EQ(out.status, 20);
    std::string sent = ReceivedLast();
    ASSERT_EQ(sent.size(), 12304u);
    EXPECT_EQ(At(sent, 2255, 44), "2025" + Padded("VEND", 20) + Padded("INV-1", 15) + "00003");
    EXPECT_EQ(At(sent, 2303, 1), "Y");
    EXPECT_EQ(budgets.Errors().Texts(), (std::vector<std::string>{"budget closed", "no balance"}));
    budgets.Invoice(out, "LIB01", "VEND", "INV-1", 3, 2025);
    EXPECT_EQ(budgets.Errors().Size(), 0u);  // status 20 with no lines
    budgets.Invoice(out, "LIB01", "VEND", "INV-1", 3, 2025);
    EXPECT_EQ(out.status, 0);
    EXPECT_EQ(budgets.Errors().Size(), 0u);  // status 0 keeps nothing
    budgets.Order(out, "LIB01", "VEND", "INV-1", 3, 2025);
    EXPECT_EQ(At(ReceivedLast(), 10, 10), Padded("ORDER", 10));
}

}  // namespace
}  // namespace vorla::murek
