// Order requests through the real router: the new-order flow, the order
// record's carried fields and flags, the order list, and the multi-order
// steps.
#include <gtest/gtest.h>

#include "acquisitions/requests/OrderRequests.h"
#include "requests/SavedRecord.h"
#include "support/MoneyLiteral.h"
#include "support/StandInServiceFixture.h"

using vorla::testing::operator""_money;

namespace vorla::murek {
namespace {

using test::At;
using test::Entries;
using test::Padded;

// Plays order entry against the test server, where the result of one request is the input of the
// next: the new sequence fetches the order, and the order's vendor and type fetch the defaults.
// The order record stays in its singleton between calls, so a GET fills it, the test edits it in
// place, and a store call sends it back whole. Wire images are checked by offset, which pins field
// order and width. Kept values depend on the status: some are taken on 0 alone, others on further
// statuses too.
class OrderRequestsTest : public test::StandInServiceFixture {};

// Three replies are queued, one per request. Sequence 7 must travel from the NEW reply into the
// GET, and the "VEND" and "M" of the GET reply into the defaults call.
TEST_F(OrderRequestsTest, ANewOrderIsCreatedFetchedAndGivenItsVendorDefaults) {
    Queue<C0501Record>("NEW", [](C0501Record& r) {
        r.sequence = 7;
        r.number1 = 11;
        r.number2 = 12;
    });
    Queue<C0503Record>("GET", [](C0503Record& r) {
        r.documentNumber = 42;
        r.orderSequence = 7;
        r.vendorCode = "VEND";
        r.orderType = "M";
    });
    Queue<C0507Record>("M", [](C0507Record& r) {
        r.currency = "EUR";
        r.termsPercent = 12.5_money;
        r.vendorName = "Books Ltd";
    });
    auto& create = C0501Request::Instance();
    create.New(out, "LIB01", 42, "M", "");
    ASSERT_EQ(out.status, 0);
    std::string sent = ReceivedLast();
    ASSERT_EQ(sent.size(), 2287u);
    // The last 20 characters of the record are document number (9), sequence (5), type (1) and
    // prefix (5). A new order has no sequence yet, so it goes out as 00000.
    EXPECT_EQ(At(sent, 2267, 20), "00000004200000M     ");  // an empty prefix goes out as five blanks
    EXPECT_EQ(create.NewSequence(), 7);
    EXPECT_EQ(create.Number1(), 11);

    auto& order = C0503Request::Instance();
    order.Get(out, "LIB01", 42, create.NewSequence());
    ASSERT_EQ(out.status, 0);
    EXPECT_EQ(At(ReceivedLast(), 2426, 14), "00000004200007");

    C0507Request::Instance().Execute(out, "LIB01", order.GetRecord().vendorCode, 20261218, "", "",
                                     order.GetRecord().orderType, "UEL01", "");
    sent = ReceivedLast();
    ASSERT_EQ(sent.size(), 2671u);
    // The order type itself serves as the sub-function here, so the "M" read by the GET selects
    // the defaults asked for.
    EXPECT_EQ(At(sent, 10, 10), Padded("M", 10));
    // Vendor in 20 characters, sub-library in 5, 5 blanks for an empty argument, the date in 8,
    // and 4 blanks.
    EXPECT_EQ(At(sent, 2255, 42), Padded("VEND", 20) + "UEL01" + "     " + "20261218" + "    ");
    const C0507Record& defaults = C0507Request::Instance().GetRecord();
    EXPECT_EQ(defaults.currency, "EUR");
    EXPECT_EQ(defaults.termsPercent, 12.5_money);
    EXPECT_EQ(defaults.vendorName, "Books Ltd");
    EXPECT_EQ(server.RequestCount(), 3u);

    // Duplicating: the sequence copied, no type; a prefix over five is refused.
    create.Dup(out, "LIB01", 42, 7, "AB");
    // The blank between 00007 and "AB" is the type, which a duplicate leaves empty.
    EXPECT_EQ(At(ReceivedLast(), 2267, 20), "00000004200007 AB   ");
    create.New(out, "LIB01", 42, "M", "ABCDEF");
    EXPECT_EQ(out.status, requests::kStatusValueDoesNotFit);
    // Four requests are the three of the flow and the Dup. The six-character prefix did not add a
    // fifth.
    EXPECT_EQ(server.RequestCount(), 4u);
}

TEST_F(OrderRequestsTest, C0503CarriesWhatItReadAndSendsEveryField) {
    auto& request = C0503Request::Instance();
    // The reply is built by overwriting bytes of the request image, so it can hold contents that
    // setting typed fields would not produce. Each replacement must be as long as the range it
    // replaces, or the fields after it shift.
    server.SetReplyMaker("C0503", "GET", [](const std::string& asked) {
        std::string reply = asked;
        reply.replace(2267, 101, "x" + std::string(99, ' ') + "\t");  // carried 3 and 4, trailing tab kept
        // The leading blanks are read as part of a number, 261231, so the same date returns with
        // zeros in front: text is not preserved here as it is in the carried fields.
        reply.replace(2592, 8, "  261231");                         // the unused date, a number
        reply.replace(2605, 1, "Q");
        reply.replace(3641, 3, " z ");
        // Two neighbouring flags, order units and then vendor defaults. A lower-case "y" counts as
        // yes.
        reply.replace(2424, 2, "yN");
        reply.replace(2368, 6, "BUD-01");
        return test::ScriptedReply::FromRecord(reply);
    });
    request.Get(out, "LIB01", 42, 1);
    ASSERT_EQ(out.status, 0);
    EXPECT_TRUE(request.OrderUnits());
    EXPECT_FALSE(request.VendorDefaults());
    // GetRecord gives access to the kept record itself, so these edits are what Replace sends when
    // no other record is passed.
    request.GetRecord().libraryNote = "edited";
    request.GetRecord().termsPercent = 12.5_money;
    request.Replace(out, "LIB01", 42, 1);
    std::string sent = ReceivedLast();
    ASSERT_EQ(sent.size(), 4203u);
    EXPECT_EQ(At(sent, 10, 10), Padded("REPLACE", 10));
    EXPECT_EQ(At(sent, 2267, 101), "x" + std::string(99, ' ') + "\t");
    EXPECT_EQ(At(sent, 2592, 8), "00261231");  // goes back as the number it is
    EXPECT_EQ(At(sent, 2605, 1), "Q");
    EXPECT_EQ(At(sent, 3641, 3), " z ");
    EXPECT_EQ(At(sent, 2368, 6), "BUD-01");
    EXPECT_EQ(At(sent, 2641, 6), "edited");
    // Percentages travel as hundredths in five digits: 12.5 becomes 1250 and goes out as 01250.
    EXPECT_EQ(At(sent, 3689, 5), "01250");

    // A GET resets: nothing of the last order travels; "N" leaves the flag set.
    server.SetReplyMaker("C0503", "GET", [](const std::string& asked) {
        std::string reply = asked;
        reply.replace(2424, 2, "NY");
        return test::ScriptedReply::FromRecord(reply);
    });
    request.Get(out, "LIB01", 43, 2);
    sent = ReceivedLast();
    // These checks look at the GET request as sent, before its reply: the carried text, the date
    // and the edited note of order 42 must not show up in the request for order 43.
    EXPECT_EQ(At(sent, 2267, 101), std::string(101, ' '));
    EXPECT_EQ(At(sent, 2592, 8), "00000000");
    EXPECT_EQ(At(sent, 2641, 6), "      ");
    // The reply said "N" for order units, but a flag raised earlier is not lowered by it. A "Y"
    // does raise the other one.
    EXPECT_TRUE(request.OrderUnits());
    EXPECT_TRUE(request.VendorDefaults());
}

// Tries values on both sides of the field limits. 999.99 is 99999 hundredths and fills five
// digits, while 1000.00 would need six. A negative price is refused whatever its size, and the
// widest price fills its 14 digits.
TEST_F(OrderRequestsTest, C0503RefusesAmountsItsFieldsCannotCarry) {
    auto& request = C0503Request::Instance();
    struct Case {
        const char* name;
        std::function<void(C0503Record&)> edit;
        bool fits;
    } cases[] = {
        {"terms 999.99", [](C0503Record& r) { r.termsPercent = 999.99_money; }, true},
        {"terms 1000.00", [](C0503Record& r) { r.termsPercent = 1000.00_money; }, false},
        {"negative price", [](C0503Record& r) { r.estimatedPrice = -0.01_money; }, false},
        {"widest price", [](C0503Record& r) { r.listedPrice = vorla::Money::FromHundredths(vorla::Money::kMaxHundredths); }, true},
    };
    for (const Case& c : cases) {
        // A fresh record for each case, so that an amount refused in one pass cannot make the next
        // one fail. The test keeps ownership and lends a raw pointer for the call.
        auto own = requests::MakeRecord<C0503Record>();
        c.edit(*own);
        request.Correct(out, "LIB01", 42, 1, own.get());
        EXPECT_EQ(out.status == 0, c.fits) << c.name;
    }
    // Two of the four cases fit, and the widest price comes last, so it is the record examined on
    // the next line.
    EXPECT_EQ(server.RequestCount(), 2u);
    EXPECT_EQ(At(ReceivedLast(), 3675, 14), "99999999999999");
    // Operation number 4 is refused as well, with the same status as an amount that is too wide.
    request.Execute(out, "LIB01", 42, 1, 4);
    EXPECT_EQ(out.status, requests::kStatusValueDoesNotFit);
}

TEST_F(OrderRequestsTest, C0503StatusTwentyCarriesTheRecordAndTheExtraText) {
    auto& request = C0503Request::Instance();
    Answer<C0503Record>("REPLACE", [](const C0503Record&, C0503Record& reply) {
        reply.header.returnStatus = 20;
        reply.header.errorNumber = 4;
        reply.header.extraText = "Budget exceeded";
        // Set to 99 so that the check at the end can tell a number that was ignored from one the
        // server did not send.
        reply.number1 = 99;
    });
    request.GetRecord().budgetCode = "BUD";
    request.Replace(out, "LIB01", 42, 1);
    // Status 20 is passed on with its text, and the record remains available, budget code
    // included.
    EXPECT_EQ(out.status, 20);
    EXPECT_EQ(out.extraText, "Budget exceeded");
    EXPECT_EQ(request.GetRecord().budgetCode, "BUD");
    EXPECT_EQ(request.Number1(), 0);  // kept only on 0
}

// A saved record has the same layout and length as the one on the wire: budget code at 2368 and
// terms at 3689, where the REPLACE test finds them too.
TEST_F(OrderRequestsTest, OrderDefaultsAreTheRecordsImage) {
    auto& request = C0503Request::Instance();
    C0503Record& r = request.GetRecord();
    r.budgetCode = "DEFAULT";
    r.termsPercent = 12.5_money;
    const auto path = dir.path() / std::string(kOrderDefaultsFile);
    ASSERT_EQ(requests::SaveRecordImage(r, path), requests::SavedRecordStatus::Ok);
    std::string image;
    ASSERT_EQ(requests::ReadRecordImage(r, path, image), requests::SavedRecordStatus::Ok);
    ASSERT_EQ(image.size(), 4203u);
    EXPECT_EQ(image.substr(2368, 7), "DEFAULT");
    EXPECT_EQ(image.substr(3689, 5), "01250");
}

TEST_F(OrderRequestsTest, C0502PagesTheOrdersOfARecord) {
    auto& request = C0502Request::Instance();
    // The sequence of -1 stands for no order: it goes out as 00000, not as a negative number.
    request.SetInput("LIB01", 42, -1);
    // 91 and 92 deliver a page just as 0 does, so the same checks run for the three statuses.
    for (int status : {0, 91, 92}) {
        Queue<C0502Record>("", [&](C0502Record& r) {
            r.header.returnStatus = status;
            r.total = 3;
            r.count = 2;
            r.selectedPosition = 1;
            r.page = "0004" + Entries({"order 1", "order 2"});  // a head block of 4: an empty head
        });
        request.FetchPage(out, 0, 2);
        EXPECT_EQ(out.status, status);
        ASSERT_EQ(request.ItemCount(), 2) << status;
        EXPECT_EQ(request.PageHeader(), "");
        EXPECT_EQ(request.Items()[0], "order 1");
        EXPECT_EQ(request.PositionToSelect(), 1);
    }
    const std::string sent = ReceivedLast();
    ASSERT_EQ(sent.size(), 52392u);
    EXPECT_EQ(At(sent, 2255, 14), "00000004200000");
    // First position 0 in six digits, then the two lines asked for in four.
    EXPECT_EQ(At(sent, 2376, 10), "0000000002");
    Status("C0502", "", 14);
    // A status that does not deliver empties the list, so the two orders of the previous page must
    // not linger.
    request.FetchPage(out, 2, 2);
    EXPECT_EQ(request.ItemCount(), 0);
}

// Both operations share one display text. The invoice call fails with 14, so the text from the
// order call has to survive it.
TEST_F(OrderRequestsTest, C0504KeepsItsDisplayText) {
    auto& request = C0504Request::Instance();
    Queue<C0504Record>("ORDER", [](C0504Record& r) { r.displayText = "<p>Order</p>"; });
    Status("C0504", "INVOICE", 14);
    request.Order(out, "LIB01", 42, 1);
    EXPECT_EQ(At(ReceivedLast(), 2255, 14), "00000004200001");
    request.Invoice(out, "LIB01", 42, 1);
    EXPECT_EQ(At(ReceivedLast(), 10, 10), Padded("INVOICE", 10));
    EXPECT_EQ(request.DisplayText(), "<p>Order</p>");
}

TEST_F(OrderRequestsTest, MultiOrderRunsItsStepsAndStopsAtTheFirstFailure) {
    auto& request = C0532Request::Instance();
    PrintoutParams letters;
    letters.number = 3;
    letters.deviceNames[0] = "MULTI";
    C0532Record& r = request.GetRecord();
    r.vendorCode = "VEND";
    r.budgetCode = "BUD";
    r.numberOfItems = 2;
    // Item rows go through SetItemRows, which returns false when they do not fit. The assertion
    // stops the test early, since the offsets below depend on these two rows.
    ASSERT_TRUE(r.SetItemRows({{"UEL01", "GEN", 2}, {"UEL02", "REF", 1}}));
    // The server answers what it was sent; the price step computes the total.
    for (const char* sub : {"CHECK", "BUDGET"})
        Answer<C0532Record>(sub, [](const C0532Record&, C0532Record&) {});
    Answer<C0532Record>("PRICE", [](const C0532Record&, C0532Record& x) { x.totalPrice = 125.50_money; });
    Answer<C0532Record>("ORDER-RSV", [](const C0532Record&, C0532Record& x) {
        x.header.returnStatus = 20;
        x.header.extraText = "Order 3 failed";
        // A total different from the one the price step returned, so that taking it over from a
        // failed order would be noticed.
        x.totalPrice = 1.00_money;
    });
    // The steps share the request's record, so what one reply changes is sent by the next. The
    // order of the vector is the order of the run.
    const std::vector<std::function<void()>> steps = {
        [&] { request.Check(out, "LIB01", "SET-1", letters); },
        [&] { request.Price(out, "LIB01", "SET-1", letters); },
        [&] { request.Budget(out, "LIB01", "SET-1", letters); },
        [&] { request.Order(out, "LIB01", "SET-1", letters, "RSV"); },
        [&] { request.UpIndex(out, "LIB01", "SET-1", letters); },
    };
    for (const auto& step : steps) {
        step();
        // The loop ends at the fourth step, whose status is 20. UpIndex is therefore not sent, and
        // the server counts four requests.
        if (out.status != 0)
            break;
    }
    EXPECT_EQ(out.status, 20);
    EXPECT_EQ(out.extraText, "Order 3 failed");
    EXPECT_EQ(server.RequestCount(), 4u);
    // The price step's total stays, because the 1.00 came with status 20.
    EXPECT_EQ(request.TotalPrice(), 125.50_money);
    EXPECT_EQ(request.NumberOfItems(), 2);
    const std::string sent = ReceivedLast();
    ASSERT_EQ(sent.size(), 4578u);
    // The "RSV" argument turns the sub-function ORDER into ORDER-RSV.
    EXPECT_EQ(At(sent, 10, 10), Padded("ORDER-RSV", 10));
    EXPECT_EQ(At(sent, 2255, 7), "03MULTI");
    EXPECT_EQ(At(sent, 2457, 4), "VEND");
    // A row is 15 characters: sub-library (5), collection (5) and a five-digit number. The third
    // row, unused, is blank with 00000.
    EXPECT_EQ(At(sent, 2897, 30), "UEL01GEN  00002UEL02REF  00001");
    EXPECT_EQ(At(sent, 2927, 15), "          00000");
    // 100 rows of 15 characters end at 2897 + 1500 = 4397, where the four-digit item count begins.
    EXPECT_EQ(At(sent, 4397, 4), "0002");
    EXPECT_EQ(At(sent, 4401, 5), "SET-1");

    // "rsv" is not "RSV".
    request.Order(out, "LIB01", "SET-1", letters, "rsv");
    EXPECT_EQ(At(ReceivedLast(), 10, 10), Padded("ORDER", 10));

    // More item rows than the record holds are refused.
    EXPECT_FALSE(r.SetItemRows(std::vector<OrderItemRow>(101)));
    auto own = request.OwnCopy();
    // Sets the row count directly, past the check in SetItemRows, to show that sending checks it
    // again.
    own->itemRowsUsed = 101;
    const auto before = server.RequestCount();
    request.AddItems(out, "LIB01", "SET-1", letters, own.get());
    EXPECT_EQ(out.status, requests::kStatusValueDoesNotFit);
    request.GetVendor(out, "LIB01", std::string(101, 'S'), letters);
    EXPECT_EQ(out.status, requests::kStatusValueDoesNotFit);
    EXPECT_EQ(server.RequestCount(), before);
}

}  // namespace
}  // namespace vorla::murek
