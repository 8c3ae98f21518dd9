// A patron's cash account: the sign rules, exact keys, the list, subtotals,
// detail, payments, waivers, notes, one transaction and the printouts,
// through the real router.
#include <gtest/gtest.h>

#include "pelvo/requests/CashServices.h"
#include "support/StandInServiceFixture.h"
#include "support/MoneyLiteral.h"

using vorla::testing::operator""_money;

namespace vorla::pelvo {
namespace {

using test::At;
using test::Entries;
using test::Padded;

class CashServicesTest : public test::StandInServiceFixture {};

// Fifteen characters, the one length an exact key may have. Tests make bad keys by adding a
// character to it.
const std::string kKey = "202612170000001";

PrintoutParams Printer() {
    PrintoutParams params;
    params.number = 1;
    params.deviceNames[0] = "CASH";
    return params;
}

// C0708 body offsets (after the 2255-character header).
constexpr int kAmount = 2255 + 336;
// The keys stand one after another without separators, 15 characters each, so slot n begins at
// kKeys + 15 * n.
constexpr int kKeys = 2255 + 364;

TEST(CashRulesTest, SignsBothWays) {
    // D in either case turns the amount negative. An amount without a sign is left as it is, the
    // same as with C.
    EXPECT_EQ(SignedAmount(3.40_money, "D"), -3.40_money);
    EXPECT_EQ(SignedAmount(3.40_money, "d"), -3.40_money);
    EXPECT_EQ(SignedAmount(3.40_money, "C"), 3.40_money);
    EXPECT_EQ(SignedAmount(3.40_money, ""), 3.40_money);
    // Splitting goes the other way, -12.5 into 12.5 and D. Zero gets C, so no debit of nothing is
    // ever produced.
    EXPECT_EQ(SplitAmount(-12.5_money).sign, "D");
    EXPECT_EQ(SplitAmount(-12.5_money).absolute, 12.5_money);
    EXPECT_EQ(SplitAmount(0_money).sign, "C");
}

TEST_F(CashServicesTest, C0708AmountsGoOutAbsoluteWithTheirSign) {
    // The wire form is 14 digits, the last two being the decimals, followed by the sign. So -12.5
    // becomes 1250, zero-filled to 00000000001250, with D behind it.
    struct Case {
        vorla::Money amount;
        const char* wire;
    } cases[] = {{-12.5_money, "00000000001250D"}, {0_money, "00000000000000C"}, {7.25_money, "00000000000725C"}};
    C0708Request request;
    for (const Case& c : cases) {
        request.SumP(out, "LIB01", "P1", "", c.amount, 0, 1, "", Printer());
        EXPECT_EQ(At(ReceivedLast(), kAmount, 15), c.wire) << c.amount.Format();
    }
    // An amount over the twelve whole digits of its field is refused, not cut.
    request.SumP(out, "LIB01", "P1", "", -vorla::Money::FromUnits(1000000000000), 0, 1, "", Printer());
    EXPECT_EQ(out.status, requests::kStatusValueDoesNotFit);
    // Only the three rows of the table reached the server. The refused amount, thirteen whole
    // digits long, was not sent.
    EXPECT_EQ(server.Requests().size(), 3u);
}

TEST_F(CashServicesTest, C0708KeysGoOutOnlyForTheirSubFunctions) {
    C0708Request request;
    // Two different keys, so that the order of the slots can be seen and the first unused slot is
    // known.
    const C0708Request::Keys keys{kKey, "202612170000002"};
    const std::string blanks(15, ' ');
    request.MulSumP(out, "LIB01", "P1", "O", keys, 5_money, 0, 1, "", Printer());
    EXPECT_EQ(At(ReceivedLast(), 10, 10), Padded("MUL-SUM-P", 10));
    // Thirty characters hold both keys in the order given. The third slot, checked next, must be
    // blank, since its blanks mark the end of the keys in use.
    EXPECT_EQ(At(ReceivedLast(), kKeys, 30), kKey + "202612170000002");
    EXPECT_EQ(At(ReceivedLast(), kKeys + 30, 15), blanks);
    request.PartialW(out, "LIB01", "P1", "O", keys, 1_money, 1, "kind", Printer());
    EXPECT_EQ(At(ReceivedLast(), kKeys, 15), kKey);
    request.MultiW(out, "LIB01", "P1", "O", keys, 1, "kind", Printer());
    // MultiW takes no amount, yet the field is not left blank. It goes out as zero with C, and the
    // 5 and 1 of the earlier calls on this object are gone.
    EXPECT_EQ(At(ReceivedLast(), kAmount, 15), "00000000000000C");
    EXPECT_EQ(At(ReceivedLast(), kKeys, 15), kKey);
    // TOTAL-P sends no keys: all thousand slots go out blank.
    request.TotalP(out, "LIB01", "P1", "O", 5_money, 0, 1, "ID", Printer());
    // The calls before this one filled the first slots of the same object, so blank slots show
    // that the old keys were cleared. The whole block is 1000 * 15 = 15000 characters.
    EXPECT_EQ(At(ReceivedLast(), kKeys, 15000), std::string(15000, ' '));
    auto sent = Sent<C0708Record>(3);
    EXPECT_EQ(sent->keys[999], blanks);
    EXPECT_EQ(sent->paymentId, "ID");
}

TEST_F(CashServicesTest, C0708RefusesKeysItCouldNotSend) {
    C0708Request request;
    // The bad keys are 13 and 16 characters long, one below and one above the length of 15. The
    // last row has good keys but one too many.
    struct Case {
        const char* name;
        C0708Request::Keys keys;
    } cases[] = {
        {"short key", {"2026121700001"}},
        {"long key", {kKey + "9"}},
        {"more than a thousand", C0708Request::Keys(1001, kKey)},
    };
    for (const Case& c : cases) {
        request.MultiP(out, "LIB01", "P1", "", c.keys, 1_money, 0, 1, "", Printer());
        EXPECT_EQ(out.status, requests::kStatusValueDoesNotFit) << c.name;
        // Note takes its keys through the same limits, although it sends no amount and no printer.
        request.Note(out, "LIB01", "P1", c.keys, "note");
        EXPECT_EQ(out.status, requests::kStatusValueDoesNotFit) << c.name;
    }
    // Six calls were refused and none of them got as far as the server, so the next accepted call
    // has index 0.
    EXPECT_TRUE(server.Requests().empty());
    // A thousand keys fit.
    request.MultiP(out, "LIB01", "P1", "", C0708Request::Keys(1000, kKey), 1_money, 0, 1, "", Printer());
    EXPECT_EQ(out.status, 0);
    // Index 999 is the last slot, so a thousand keys fill the record to its end.
    EXPECT_EQ(Sent<C0708Record>(0)->keys[999], kKey);
}

TEST_F(CashServicesTest, C0708BalanceNotesAndKeptOutputs) {
    C0708Request request;
    // The balance arrives as 3.40 with D and must be read back as -3.40. The other fields are the
    // outputs that later calls on this object must keep.
    Reply<C0708Record>("SUM-P", [](C0708Record& r) {
        r.printout.file = "receipt.prn";
        r.lineCount = 12;
        r.selectLine = 3;
        r.balance = 3.40_money;
        r.balanceSign = "D";
    });
    request.SumP(out, "LIB01", "P1", "", 5_money, 0, 1, "", Printer());
    EXPECT_EQ(request.Balance(), -3.40_money);
    EXPECT_EQ(request.LineCount(), 12);
    EXPECT_EQ(request.LineToSelect(), 3);
    EXPECT_EQ(request.PrintoutFile(), "receipt.prn");

    request.Note(out, "LIB01", "P1", {kKey}, std::string(600, 'n'));
    auto sent = Sent<C0708Record>(1);
    // A note is cut to its 500 characters and still sent, unlike an amount or a key, which is
    // refused when too long.
    EXPECT_EQ(sent->note, std::string(500, 'n'));
    EXPECT_EQ(sent->keys[0], kKey);
    EXPECT_EQ(sent->amountSign, "");                   // a note sends no amount
    EXPECT_EQ(request.PrintoutFile(), "receipt.prn");  // a note keeps the outputs

    Status("C0708", "SUM-P", 5);
    request.SumP(out, "LIB01", "P1", "", 5_money, 0, 1, "", Printer());
    // A refused payment delivers no balance, so the one from the last accepted call stays.
    EXPECT_EQ(request.Balance(), -3.40_money);
}

TEST_F(CashServicesTest, C0705TotalsAndPages) {
    C0705Request request;
    // SetQuery checks the values and keeps them for FetchPage, so it must come first and its
    // result matters.
    ASSERT_TRUE(request.SetQuery("LIB01", "P1", "", "CASH-1"));
    Reply<C0705Record>("", [](C0705Record& r) {
        r.balance = 3.4_money;
        r.balanceSign = "d";
        r.transferred = 1_money;
        r.transferredSign = "C";
        r.fines = 2.5_money;
        r.selectLine = 4;
        // No entries are delivered but the total is 17: the total counts the whole list, the count
        // just this page.
        r.count = 0;
        r.total = 17;
        r.page = Entries({"FORMAT"});
    });
    request.FetchPage(out, 0, 0);
    EXPECT_EQ(At(ReceivedLast(), 2255 + 32, 5), Padded("", 5));  // an empty filter: five blanks
    EXPECT_EQ(At(ReceivedLast(), 2255 + 85, 10), "0000000000");
    // The lower-case d of the reply counts as a debit too.
    EXPECT_EQ(request.Balance(), -3.4_money);
    EXPECT_EQ(request.Transferred(), 1_money);
    // Fines come without a sign field and are always taken as owed, so 2.5 in the reply is read as
    // -2.5.
    EXPECT_EQ(request.Fines(), -2.5_money);
    EXPECT_EQ(request.LineToSelect(), 4);
    EXPECT_EQ(request.Total(), 17);
    // The first entry of the page is its heading and is kept apart from the items, which stay
    // empty here.
    EXPECT_EQ(request.PageHeader(), "FORMAT");
    EXPECT_TRUE(request.Items().empty());

    // A page announcing more than its fifty slots keeps fifty, flagged.
    std::vector<std::string> entries{"FORMAT"};
    // Sixty entries behind the heading, ten more than the page can keep.
    for (int i = 0; i < 60; ++i) entries.push_back("t" + std::to_string(i));
    Reply<C0705Record>("", [&](C0705Record& r) {
        r.count = 60;
        r.total = 60;
        r.page = Entries(entries);
    });
    request.FetchPage(out, 1, 50);
    EXPECT_EQ(request.Items().size(), 50u);
    EXPECT_TRUE(request.PageCut());

    // Seven characters do not fit the filter's five. The refusal is remembered: the next FetchPage
    // reports it and does not fall back on the earlier accepted query.
    EXPECT_FALSE(request.SetQuery("LIB01", "P1", "TOOLONG", "CASH-1"));
    request.FetchPage(out, 1, 50);
    EXPECT_EQ(out.status, requests::kStatusValueDoesNotFit);
}

// A list page comes with status 0, 91 or 92; any other status delivers nothing.
TEST_F(CashServicesTest, C0705PagesComeWithTheListStatuses) {
    struct Case {
        int status;
        bool delivered;
    };
    for (const Case& c : {Case{0, true}, Case{91, true}, Case{92, true}, Case{20, false}, Case{5, false}}) {
        // A new request for each status, so that a refused page is compared with untouched
        // starting values and not with those of the row before.
        C0705Request request;
        ASSERT_TRUE(request.SetQuery("LIB01", "P1", "", "CASH-1"));
        // The reply is filled in for each status, even the refused ones. Empty results for 20 and
        // 5 then show that the client dropped the data, not that the server sent none.
        Reply<C0705Record>("", [&](C0705Record& r) {
            r.header.returnStatus = c.status;
            r.balance = 3.4_money;
            r.balanceSign = "D";
            r.fines = 1_money;
            r.selectLine = 2;
            r.count = 2;
            r.total = 9;
            r.page = Entries({"FORMAT", "fine", "fee"});
        });
        request.FetchPage(out, 1, 50);
        EXPECT_EQ(out.status, c.status);
        // Three entries less the heading leave two items.
        EXPECT_EQ(request.Items().size(), c.delivered ? 2u : 0u) << c.status;
        EXPECT_EQ(request.Total(), c.delivered ? 9 : 0) << c.status;
        EXPECT_EQ(request.PageHeader(), c.delivered ? "FORMAT" : "") << c.status;
        EXPECT_EQ(request.Balance(), c.delivered ? -3.4_money : vorla::Money{}) << c.status;
        EXPECT_EQ(request.Fines(), c.delivered ? -1_money : vorla::Money{}) << c.status;
    }
}

TEST_F(CashServicesTest, C0711CountIncludesTheFormatItem) {
    C0711Request request;
    Reply<C0711Record>("", [](C0711Record& r) {
        r.total = 10_money;
        r.totalSign = "D";
        // The server counts the format entry too: 3 stands for one format and two lines. ItemCount
        // returns that number as sent, while Lines leaves the format out.
        r.itemCount = 3;
        r.lines = Entries({"FORMAT", "fines", "fees"});
    });
    request.Execute(out, "LIB01", "P1");
    EXPECT_EQ(request.ItemCount(), 3);
    EXPECT_EQ(request.Items().Heading(), "FORMAT");
    EXPECT_EQ(request.Items().Lines(), 2u);
    EXPECT_EQ(request.Total(), -10_money);
}

TEST_F(CashServicesTest, ExactKeysAreRefusedUnlessFifteenCharacters) {
    C0710Request detail;
    C0703Request single;
    // Four, zero and sixteen characters. An empty key is refused like the others and does not mean
    // "all transactions".
    for (const std::string& key : {std::string("2026"), std::string(), kKey + "0"}) {
        detail.Execute(out, "LIB01", "P1", key);
        EXPECT_EQ(out.status, requests::kStatusValueDoesNotFit) << key;
        single.Execute(out, "LIB01", "P1", key, Printer());
        EXPECT_EQ(out.status, requests::kStatusValueDoesNotFit) << key;
    }
    // Three keys through two services make six refusals, and none was sent.
    EXPECT_TRUE(server.Requests().empty());
    Reply<C0710Record>("", [](C0710Record& r) { r.detail = "<html>fine</html>"; });
    detail.Execute(out, "LIB01", "P1", kKey);
    EXPECT_EQ(At(ReceivedLast(), 2267, 15), kKey);
    EXPECT_EQ(detail.Detail(), "<html>fine</html>");
    single.Execute(out, "LIB01", "P1", kKey, Printer());
    // The two services hold the key at different places, 2267 for the detail and 2469 for the
    // single printout, so each is checked at its own offset.
    EXPECT_EQ(At(ReceivedLast(), 2469, 15), kKey);
}

TEST_F(CashServicesTest, C0706InitKeepsFieldsAndDeleteBlanksThem) {
    C0706Request request;
    // Init sends the record's fields as they stand, so the record is blanked before the dialog's
    // values go in.
    request.ResetRecord();
    C0706Record& r = request.GetRecord();
    r.type = 12;
    r.subLibrary = "MAIN";
    r.status = "O";
    Reply<C0706Record>("INIT", [](C0706Record& reply) {
        reply.type = 12;
        reply.subLibrary = "MAIN";
        reply.sum = 4.5_money;
        reply.description = "Lost card";
        reply.itemCount = 2;
        reply.lines = Entries({"FORMAT", "default"});
    });
    request.Init(out, "LIB01", "P1", 77, 4);
    auto sent = Sent<C0706Record>(0);
    EXPECT_EQ(sent->type, 12);
    EXPECT_EQ(sent->subLibrary, "MAIN");
    EXPECT_EQ(sent->status, "O");
    EXPECT_EQ(sent->documentNumber, 77);
    // Two entries were announced and the first is the format, which leaves one line.
    EXPECT_EQ(request.Items().Lines(), 1u);
    // The reply's fields stay in the record as defaults that the dialog can edit and New then
    // sends.
    EXPECT_EQ(request.GetRecord().description, "Lost card");

    // NEW sends the record as the dialog left it; the INIT list is a copy.
    Reply<C0706Record>("NEW", [](C0706Record& reply) {
        reply.selectLine = 2;
        reply.lineCount = 9;
        reply.balance = 4.5_money;
        reply.balanceSign = "D";
    });
    // The caller edits the record directly, and New takes these edits along with what Init
    // brought.
    request.GetRecord().sumSign = "D";
    request.New(out, "LIB01", "P1", "O");
    sent = Sent<C0706Record>(1);
    EXPECT_EQ(sent->description, "Lost card");
    EXPECT_EQ(sent->key, "");
    // The answer to NEW carries no lines, yet the list from INIT is still there, because the
    // request keeps its own copy apart from the record.
    EXPECT_EQ(request.Items().Lines(), 1u);
    EXPECT_EQ(request.Balance(), -4.5_money);
    EXPECT_EQ(request.LineCount(), 9);

    request.Delete(out, "LIB01", "P1", kKey, "O");
    sent = Sent<C0706Record>(2);
    EXPECT_EQ(sent->key, kKey);
    EXPECT_EQ(sent->statusFilter, "O");
    // The description came from INIT and went out with NEW. Delete blanks it with the other
    // fields, so just the key and the filter identify the transaction.
    EXPECT_EQ(sent->description, "");
    EXPECT_EQ(sent->type, 0);

    // A sum over its field is refused, not cut.
    request.GetRecord().sum = vorla::Money::FromUnits(1000000000000);
    request.New(out, "LIB01", "P1", "O");
    EXPECT_EQ(out.status, requests::kStatusValueDoesNotFit);

    // INIT with count 0: no list, not even a format.
    Reply<C0706Record>("INIT", [](C0706Record& reply) { reply.itemCount = 0; });
    // Init keeps the record's fields, so the oversized sum has to be taken out first or it would
    // still be there for the next call.
    request.GetRecord().sum = 0_money;
    request.Init(out, "LIB01", "P1", 0, 0);
    // Empty also covers the format entry, so it says more than Lines returning 0.
    EXPECT_TRUE(request.Items().Empty());
}

TEST_F(CashServicesTest, PrintoutsSendTheirFields) {
    C0704Request list;
    Reply<C0704Record>("", [](C0704Record& r) { r.printout.file = "list.prn"; });
    list.Execute(out, "LIB01", "P1", "", Printer());
    // An empty filter goes out as five blanks, so the fields behind it keep their places.
    EXPECT_EQ(At(ReceivedLast(), 2469, 5), "     ");
    EXPECT_EQ(list.PrintoutFile(), "list.prn");
    Status("C0704", "", 5);
    list.Execute(out, "LIB01", "P1", "", Printer());
    // A failed call brings no new file name and leaves the last good one in place, so callers must
    // look at the status before they open the file.
    EXPECT_EQ(list.PrintoutFile(), "list.prn");

    C0709Request report;
    // Kind 1 selects ID. Kind 2 and the unlisted kind 0 both select IP, so IP is what other values
    // fall back to here.
    struct Case {
        int kind;
        bool target;
        const char* sub;
        const char* flag;
    } cases[] = {{1, true, "ID", "Y"}, {2, false, "IP", "N"}, {0, false, "IP", "N"}};
    for (const Case& c : cases) {
        report.Execute(out, "LIB01", c.kind, 20260101, 800, 20260131, 1800, c.target, Printer());
        EXPECT_EQ(At(ReceivedLast(), 10, 10), Padded(c.sub, 10)) << c.kind;
        // The period and the flag fill 25 characters: date 8, time 4, date 8, time 4, flag 1. The
        // time 800 must be zero-filled to 0800, or the second date would move one place to the
        // left.
        EXPECT_EQ(At(ReceivedLast(), 2457, 25), std::string("2026010108002026013118") + "00" + c.flag);
    }
}

}  // namespace
}  // namespace vorla::pelvo
