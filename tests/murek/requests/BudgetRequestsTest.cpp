// Budget requests through the real router: what each operation sends, what a
// reply leaves for the next one, and what is refused before sending.
#include <gtest/gtest.h>

#include "murek/requests/BudgetRequests.h"
#include "support/MoneyLiteral.h"
#include "support/StandInServiceFixture.h"

using vorla::testing::operator""_money;

namespace vorla::murek {
namespace {

using test::At;
using test::Entries;
using test::Padded;

class BudgetRequestsTest : public test::StandInServiceFixture {};

PrintoutParams Printer() {
    PrintoutParams params;
    params.number = 7;
    params.deviceNames[0] = "LASER";
    params.deviceNames[9] = "LAST-DEVICE-CUT";
    return params;
}

void FillBudget(C0120Record& r) {
    r.parentBudgetCode = "PARENT";
    r.budgetName = "Books 2026";
    r.maxOverCommitment = 1250.00_money;
    r.maxOverExpenditure = 0.01_money;
    r.overCredit = "D";
    r.note4 = "fourth";
    ASSERT_TRUE(r.SetObjectCodes({"OB1", "OB2", "OB3"}));
}

TEST_F(BudgetRequestsTest, C0120FetchesSendTheCodeOnlyStoresSendEverything) {
    auto& request = C0120Request::Instance();
    struct Case {
        int operation;
        const char* sub;
        bool sendsBody;
    } cases[] = {{C0120Request::kGet, "GET", false},         {C0120Request::kNew, "NEW", true},
                 {C0120Request::kReplace, "REPLACE", true},  {C0120Request::kDelete, "DELETE", false},
                 {C0120Request::kChildren, "CHILDREN", false}};
    for (const Case& c : cases) {
        FillBudget(request.GetRecord());
        request.Execute(out, "LIB01", "BUDGET-A", c.operation);
        ASSERT_EQ(out.status, 0) << c.sub;
        const std::string sent = ReceivedLast();
        ASSERT_EQ(sent.size(), 3076u);
        EXPECT_EQ(At(sent, 10, 10), Padded(c.sub, 10));
        EXPECT_EQ(At(sent, 2255, 50), Padded("BUDGET-A", 50)) << c.sub;
        if (c.sendsBody) {
            EXPECT_EQ(At(sent, 2305, 6), "PARENT") << c.sub;
            EXPECT_EQ(At(sent, 2411, 10), "Books 2026") << c.sub;
            EXPECT_EQ(At(sent, 2495, 14), "00000000125000") << c.sub;
            EXPECT_EQ(At(sent, 2509, 14), "00000000000001") << c.sub;
            EXPECT_EQ(At(sent, 2523, 1), "D") << c.sub;
            EXPECT_EQ(At(sent, 2835, 6), "fourth") << c.sub;
            // Three object codes, then seventeen blank cells.
            EXPECT_EQ(At(sent, 2976, 15), "OB1  OB2  OB3  ") << c.sub;
            EXPECT_EQ(At(sent, 2991, 85), std::string(85, ' ')) << c.sub;
        } else {
            EXPECT_EQ(At(sent, 2305, 771), Padded("", 190) + std::string(28, '0') + Padded("", 2) +
                                               std::string(8, '0') + Padded("", 402) + std::string(16, '0') +
                                               Padded("", 125))
                << c.sub;
        }
    }
}

TEST_F(BudgetRequestsTest, C0120RefusesWhatWouldNameAnotherBudgetOrAmount) {
    auto& request = C0120Request::Instance();
    struct Case {
        const char* name;
        std::string code;
        int operation;
        vorla::Money amount;
    } cases[] = {
        {"code over 50", std::string(51, 'B'), C0120Request::kGet, {}},
        {"operation 0", "B", 0, {}},
        {"operation 6", "B", 6, {}},
        {"negative amount", "B", C0120Request::kReplace, -1.00_money},
        {"amount over 14 digits", "B", C0120Request::kNew, vorla::Money::FromHundredths(100'000'000'000'000)},
    };
    for (const Case& c : cases) {
        request.GetRecord().maxOverCommitment = c.amount;
        request.Execute(out, "LIB01", c.code, c.operation);
        EXPECT_EQ(out.status, requests::kStatusValueDoesNotFit) << c.name;
    }
    EXPECT_EQ(server.RequestCount(), 0u);
    // The widest amount fits: twelve whole digits and two decimals.
    request.GetRecord().maxOverCommitment = vorla::Money::FromHundredths(vorla::Money::kMaxHundredths);
    request.Replace(out, "LIB01", std::string(50, 'B'));
    EXPECT_EQ(out.status, 0);
    EXPECT_EQ(At(ReceivedLast(), 2495, 14), "99999999999999");
    EXPECT_EQ(request.GetRecord().maxOverCommitment.Hundredths(), vorla::Money::kMaxHundredths);

    C0120Record& r = request.GetRecord();
    std::vector<std::string> codes(21, "X");
    EXPECT_FALSE(r.SetObjectCodes(codes));
    EXPECT_FALSE(r.SetObjectCodes({"TOOLONG"}));
    codes.resize(20);
    EXPECT_TRUE(r.SetObjectCodes(codes));
    EXPECT_EQ(r.objectCodes[19], "X");
}

TEST_F(BudgetRequestsTest, C0120MoneyReadsBackExactly) {
    struct Case {
        const char* wire;
        vorla::Money amount;
    } cases[] = {{"00000000000000", 0_money},
                 {"00000000000001", 0.01_money},
                 {"99999999999999", vorla::Money::FromHundredths(vorla::Money::kMaxHundredths)},
                 {"000000000012a ", 0_money},
                 {"-0000000000100", 0_money}};
    auto& request = C0120Request::Instance();
    for (const Case& c : cases) {
        server.SetReplyMaker("C0120", "GET", [&](const std::string& asked) {
            std::string reply = asked;
            reply.replace(2495, 14, c.wire);
            return test::ScriptedReply::FromRecord(reply);
        });
        request.Get(out, "LIB01", "B");
        EXPECT_EQ(request.GetRecord().maxOverCommitment, c.amount) << c.wire;
    }
    // A typed "1.005" rounds once, half away from zero, to 1.01.
    request.GetRecord().maxOverCommitment = vorla::Money::ParseRounded("1.005").value();
    request.Replace(out, "LIB01", "B");
    EXPECT_EQ(At(ReceivedLast(), 2495, 14), "00000000000101");
}

TEST_F(BudgetRequestsTest, C0120StoresTakeTheCallersOwnCopy) {
    auto& request = C0120Request::Instance();
    Answer<C0120Record>("GET", [](const C0120Record& asked, C0120Record& reply) {
        reply.budgetName = asked.budgetCode == "A" ? "First" : "Second";
    });
    request.Get(out, "LIB01", "A");
    auto first = request.OwnCopy();
    request.Get(out, "LIB01", "B");
    first->note1 = "edited in the first form";
    request.Replace(out, "LIB01", "A", first.get());
    EXPECT_EQ(At(ReceivedLast(), 2411, 5), "First");
    EXPECT_EQ(At(ReceivedLast(), 2535, 24), "edited in the first form");
}

TEST_F(BudgetRequestsTest, C0120AndTheOthersKeepTheirWidthTables) {
    // Lengths come from the declarations: each table ends with its 0.
    const std::vector<int> c0120 = requests::MakeRecord<C0120Record>()->FieldWidthTable();
    const std::vector<int> body(c0120.begin() + 11, c0120.end());
    EXPECT_EQ(body, (std::vector<int>{50, 50, 5, 50, 1, 60, 20, 1, 3, 14, 14, 1, 1, 8, 2, 100, 100, 100, 100, 8, 8, 5,
                                      5, 5, 5, 5, 5, 0}));
    const auto bodyOf = [](std::vector<int> all) { return std::vector<int>(all.begin() + 11, all.end()); };
    EXPECT_EQ(bodyOf(requests::MakeRecord<C0127Record>()->FieldWidthTable()),
              (std::vector<int>{6, 6, 50, 15, 9, 5, 30, 20, 15, 5, 10, 8, 3, 200, 1, 3, 8, 12, 5, 14, 14, 14, 1, 0}));
    EXPECT_EQ(bodyOf(requests::MakeRecord<C0129Record>()->FieldWidthTable()), (std::vector<int>{50, 50, 14, 200, 0}));
}

TEST_F(BudgetRequestsTest, C0126PagesOnZeroOnlyAndReturnsItsFilter) {
    auto& request = C0126Request::Instance();
    EXPECT_EQ(request.SetInput("LIB01", "BUDGET-A", "ALC ILC"), 8);
    EXPECT_EQ(request.GetFilter(), "ALC ILC");
    Queue<C0126Record>("", [](C0126Record& r) {
        r.total = 12;
        r.count = 2;
        r.selectedPosition = 3;
        r.page = Entries({"HEADER", "line one", "line two"});
    });
    Queue<C0126Record>("", [](C0126Record& r) {
        r.header.returnStatus = 91;
        r.total = 12;
        r.count = 1;
        r.page = Entries({"HEADER", "line three"});
    });
    request.FetchPage(out, 1, 2);
    ASSERT_EQ(out.status, 0);
    auto sent = Sent<C0126Record>(0);
    EXPECT_EQ(At(Received(0), 2255, 50), Padded("BUDGET-A", 50));
    EXPECT_EQ(At(Received(0), 2305, 100), Padded("ALC ILC", 100));
    EXPECT_EQ(At(Received(0), 2411, 10), "0000010002");
    EXPECT_EQ(request.PageHeader(), "HEADER");
    ASSERT_EQ(request.ItemCount(), 2);
    EXPECT_EQ(request.Items()[1], "line two");
    EXPECT_EQ(request.Total(), 12);
    EXPECT_EQ(request.PositionToSelect(), 3);
    // 91 delivers no page for this list: an empty page and the status.
    request.FetchPage(out, 3, 2);
    EXPECT_EQ(out.status, 91);
    EXPECT_EQ(request.ItemCount(), 0);
    EXPECT_EQ(request.PageHeader(), "");

    // An empty filter lists all transactions: 100 blanks.
    request.SetInput("LIB01", "BUDGET-A", "");
    request.FetchPage(out, 0, 0);
    EXPECT_EQ(At(ReceivedLast(), 2305, 100), std::string(100, ' '));
    // A budget code or filter that does not fit refuses every page.
    request.SetInput("LIB01", std::string(51, 'B'), "");
    const auto before = server.RequestCount();
    request.FetchPage(out, 0, 0);
    EXPECT_EQ(out.status, requests::kStatusValueDoesNotFit);
    EXPECT_EQ(server.RequestCount(), before);
}

TEST_F(BudgetRequestsTest, C0127AddSendsZerosGetNeedsAWholeKey) {
    auto& request = C0127Request::Instance();
    C0127Record& r = request.GetRecord();
    r.date = 20261218;
    r.type = "ALC";
    r.direction = "C";
    r.currency = "EUR";
    r.amount = 150.00_money;
    Answer<C0127Record>("ADD", [](const C0127Record&, C0127Record& reply) {
        reply.firstNumber = 12;
        reply.secondNumber = 34;
    });
    request.Add(out, "LIB01", "BUDGET-A");
    ASSERT_EQ(out.status, 0);
    EXPECT_EQ(At(ReceivedLast(), 2267, 50), Padded("BUDGET-A", 50));
    EXPECT_EQ(At(ReceivedLast(), 2317, 15), "000000000000000");
    EXPECT_EQ(At(ReceivedLast(), 2426, 11), "20261218ALC");
    EXPECT_EQ(At(ReceivedLast(), 2637, 4), "CEUR");
    EXPECT_EQ(At(ReceivedLast(), 2680, 14), "00000000015000");
    // Fields the client neither sets nor reads travel as blanked.
    EXPECT_EQ(At(ReceivedLast(), 2396, 15), std::string(15, ' '));
    EXPECT_EQ(At(ReceivedLast(), 2649, 12), std::string(12, ' '));
    EXPECT_EQ(request.FirstNumber(), 12);
    EXPECT_EQ(request.SecondNumber(), 34);

    Status("C0127", "GET", 14);
    request.Get(out, "LIB01", "BUDGET-A", "202612180000001");
    EXPECT_EQ(out.status, 14);
    EXPECT_EQ(At(ReceivedLast(), 2317, 15), "202612180000001");
    EXPECT_EQ(request.FirstNumber(), 12);  // kept: the call failed

    for (const std::string& key : {std::string("20261218000001"), std::string("2026121800000012"), std::string()}) {
        request.Get(out, "LIB01", "BUDGET-A", key);
        EXPECT_EQ(out.status, requests::kStatusValueDoesNotFit) << key;
    }
    request.Execute(out, "LIB01", "BUDGET-A", "", 3);
    EXPECT_EQ(out.status, requests::kStatusValueDoesNotFit);
    r.amount = -5.00_money;
    request.Add(out, "LIB01", "BUDGET-A");
    EXPECT_EQ(out.status, requests::kStatusValueDoesNotFit);
    EXPECT_EQ(server.RequestCount(), 2u);
}

TEST_F(BudgetRequestsTest, PrintoutsPlaceTheirFieldsAndKeepTheFileOnZero) {
    Answer<C0128Record>("", [](const C0128Record&, C0128Record& reply) { reply.printoutFile = "trans.prn"; });
    auto& transactions = C0128Request::Instance();
    transactions.Execute(out, "LIB01", "BUDGET-A", "ALC", Printer());
    const std::string sent = ReceivedLast();
    ASSERT_EQ(sent.size(), 2607u);
    EXPECT_EQ(At(sent, 2255, 2), "07");
    EXPECT_EQ(At(sent, 2257, 100), std::string(100, ' '));
    EXPECT_EQ(At(sent, 2357, 10), "LASER     ");
    EXPECT_EQ(At(sent, 2447, 10), "LAST-DEVIC");
    EXPECT_EQ(At(sent, 2457, 8), "BUDGET-A");
    EXPECT_EQ(At(sent, 2507, 3), "ALC");
    EXPECT_EQ(transactions.PrintoutFile(), "trans.prn");
    Status("C0128", "", 30);
    transactions.Execute(out, "LIB01", "BUDGET-A", "", Printer());
    EXPECT_EQ(transactions.PrintoutFile(), "trans.prn");

    Answer<C0130Record>("", [](const C0130Record&, C0130Record& reply) { reply.printoutFile = "info.prn"; });
    auto& info = C0130Request::Instance();
    info.Execute(out, "LIB01", "BUDGET-A", "HIERARCHY", Printer());
    EXPECT_EQ(At(ReceivedLast(), 2457, 15), Padded("HIERARCHY", 15));
    EXPECT_EQ(At(ReceivedLast(), 2472, 8), "BUDGET-A");
    EXPECT_EQ(info.PrintoutFile(), "info.prn");
    server.QueueReply("C0130", "", test::ScriptedReply::Fault(test::ServerFault::CloseBeforeReply));
    info.Execute(out, "LIB01", "BUDGET-A", "HIERARCHY", Printer());
    EXPECT_LT(out.status, 0);
    EXPECT_EQ(info.PrintoutFile(), "info.prn");
}

TEST_F(BudgetRequestsTest, C0129SendsTheTransferAsFilled) {
    auto& request = C0129Request::Instance();
    C0129Record& r = request.GetRecord();
    r.fromBudget = "FROM";
    r.toBudget = "TO";
    r.amount = 12.50_money;
    r.note = "move";
    request.Execute(out, "LIB01");
    ASSERT_EQ(out.status, 0);
    EXPECT_EQ(At(ReceivedLast(), 2255, 4), "FROM");
    EXPECT_EQ(At(ReceivedLast(), 2305, 2), "TO");
    EXPECT_EQ(At(ReceivedLast(), 2355, 14), "00000000001250");
    EXPECT_EQ(At(ReceivedLast(), 2369, 4), "move");

    r.amount = -12.50_money;  // the sign would stand where the server reads digits
    request.Execute(out, "LIB01");
    EXPECT_EQ(out.status, requests::kStatusValueDoesNotFit);
    auto own = request.OwnCopy();
    own->amount = -1.00_money;  // refused from the caller's copy as from the record
    request.Execute(out, "LIB01", own.get());
    EXPECT_EQ(out.status, requests::kStatusValueDoesNotFit);
    own->amount = 1.00_money;
    own->toBudget = std::string(51, 'T');
    request.Execute(out, "LIB01", own.get());
    EXPECT_EQ(out.status, requests::kStatusValueDoesNotFit);
    own->toBudget = "OTHER";
    request.Execute(out, "LIB01", own.get());
    EXPECT_EQ(out.status, 0);
    EXPECT_EQ(At(ReceivedLast(), 2305, 5), "OTHER");
    EXPECT_EQ(server.RequestCount(), 2u);
}

TEST_F(BudgetRequestsTest, KeptValuesSurviveAFailedOrBrokenCall) {
    auto& request = C0127Request::Instance();
    Answer<C0127Record>("ADD", [](const C0127Record&, C0127Record& reply) { reply.firstNumber = 5; });
    request.Add(out, "LIB01", "B");
    server.QueueReply("C0127", "ADD", test::ScriptedReply::Fault(test::ServerFault::CloseBeforeReply));
    request.Add(out, "LIB01", "B");
    EXPECT_LT(out.status, 0);
    EXPECT_EQ(request.FirstNumber(), 5);
}

}  // namespace
}  // namespace vorla::murek
