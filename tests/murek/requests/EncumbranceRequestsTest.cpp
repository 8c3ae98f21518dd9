// Encumbrance requests through the real router: the transactions of an order
// or invoice line with their sums, and one transaction deleted, changed or
// added.
#include <gtest/gtest.h>

#include "murek/requests/EncumbranceRequests.h"
#include "support/MoneyLiteral.h"
#include "support/StandInServiceFixture.h"

using vorla::testing::operator""_money;

namespace vorla::murek {
namespace {

using test::At;
using test::Entries;
using test::Padded;

// Covers reading the transactions of a line (C0527) and changing a single one (C0528). Reading
// goes by "ENC" for the order line or "INV" for the invoice line, and a successful reply replaces
// the kept lines and sums. Changing goes through six named methods whose operation decides which
// of invoice fields, key and sum are filled and which are sent as blanks or zeros. Both requests
// are singletons, so the sequence of calls also shows what survives from one call to the next.
class EncumbranceRequestsTest : public test::StandInServiceFixture {};

// Fifteen digits, the exact width of the key field; the refused key further down is the same one
// with a zero missing.
const std::string kKey = "202612180000007";

TEST_F(EncumbranceRequestsTest, C0527KeepsCopiedLinesAndExactSums) {
    auto& request = C0527Request::Instance();
    // Replies are matched by operation and, within one operation, taken in order: the two "INV"
    // replies serve the two Inv calls, and the empty "ENC" reply serves the last Enc.
    Queue<C0527Record>("ENC", [](C0527Record& r) {
        r.coveredSum = 100.00_money;
        r.estimatedSum = 150.25_money;
        r.localSum = 150.25_money;
        r.currency = "EUR";
        r.lineCount = 2;
        r.lines = Entries({"FORMAT", "BUD-1 100.00"});
    });
    Queue<C0527Record>("INV", [](C0527Record& r) {
        r.lineCount = 1;
        r.lines = Entries({"FORMAT"});
    });
    Queue<C0527Record>("INV", [](C0527Record& r) { r.header.returnStatus = 14; });
    Queue<C0527Record>("ENC", [](C0527Record&) {});
    request.Enc(out, "LIB01", 42, 1);
    std::string sent = ReceivedLast();
    ASSERT_EQ(sent.size(), 52358u);
    EXPECT_EQ(At(sent, 2255, 54), "00000004200001" + std::string(35, ' ') + "00000");
    EXPECT_EQ(request.Lines().Heading(), "FORMAT");
    // The count of 2 includes the format line, which is served by Heading, so one transaction
    // remains.
    ASSERT_EQ(request.Lines().Lines(), 1u);
    EXPECT_EQ(request.Lines().Line(0), "BUD-1 100.00");
    // 150.25 - 100.00 must give exactly 50.25, since the sums are compared as money values with no
    // tolerance.
    EXPECT_EQ(request.EstimatedSum() - request.CoveredSum(), 50.25_money);
    EXPECT_EQ(request.Currency(), "EUR");

    // A count of 1: the format line and no transaction.
    request.Inv(out, "LIB01", 42, 1, "VEND", "INV-1", 3);
    EXPECT_EQ(At(ReceivedLast(), 2269, 40), Padded("VEND", 20) + Padded("INV-1", 15) + "00003");
    EXPECT_EQ(request.Lines().Lines(), 0u);
    EXPECT_EQ(request.Lines().Heading(), "FORMAT");
    // A failure keeps the last list and sums; a count of 0 empties the list.
    request.Inv(out, "LIB01", 42, 1, "VEND", "INV-1", 3);
    EXPECT_EQ(request.Lines().Heading(), "FORMAT");
    request.Enc(out, "LIB01", 42, 1);
    EXPECT_TRUE(request.Lines().Empty());
}

TEST_F(EncumbranceRequestsTest, C0528SendsKeysAndSumsByTheTable) {
    auto& request = C0528Request::Instance();
    struct Case {
        const char* sub;
        std::function<void()> call;
        std::string key;
        // Sums travel as hundredths in fourteen digits: 12.50 becomes 1250, then "00000000001250".
        // An add sends a key of zeros, and a delete sends a sum of zeros.
        const char* sum;
        bool invoice;
    } cases[] = {
        {"ENC-A", [&] { request.EncAdd(out, "LIB01", 42, 1, "BUD-1", 150.00_money); }, "000000000000000",
         "00000000015000", false},
        {"ENC-R", [&] { request.EncReplace(out, "LIB01", 42, 1, "BUD-1", kKey, 12.50_money); }, kKey,
         "00000000001250", false},
        {"ENC-D", [&] { request.EncDelete(out, "LIB01", 42, 1, "BUD-1", kKey); }, kKey, "00000000000000", false},
        {"INV-A", [&] { request.InvAdd(out, "LIB01", 42, 1, "VEND", "INV-1", 3, "BUD-1", 1.00_money); },
         "000000000000000", "00000000000100", true},
        {"INV-R", [&] { request.InvReplace(out, "LIB01", 42, 1, "VEND", "INV-1", 3, "BUD-1", kKey, 2.00_money); },
         kKey, "00000000000200", true},
        {"INV-D", [&] { request.InvDelete(out, "LIB01", 42, 1, "VEND", "INV-1", 3, "BUD-1", kKey); }, kKey,
         "00000000000000", true},
    };
    // The order of the cases matters: "ENC-D" follows a sum of 12.50 and "INV-A" follows a call
    // with a real key, so their zeros show that nothing is left over in the record.
    for (const Case& c : cases) {
        c.call();
        ASSERT_EQ(out.status, 0) << c.sub;
        const std::string sent = ReceivedLast();
        ASSERT_EQ(sent.size(), 2388u);
        EXPECT_EQ(At(sent, 10, 10), Padded(c.sub, 10));
        EXPECT_EQ(At(sent, 2255, 14), "00000004200001");
        EXPECT_EQ(At(sent, 2269, 40),
                  c.invoice ? Padded("VEND", 20) + Padded("INV-1", 15) + "00003" : std::string(35, ' ') + "00000")
            << c.sub;
        // The budget field runs from 2309 to the key at 2359, fifty bytes, which is why 51 letters
        // are refused below.
        EXPECT_EQ(At(sent, 2309, 5), "BUD-1");
        EXPECT_EQ(At(sent, 2359, 15), c.key) << c.sub;
        EXPECT_EQ(At(sent, 2374, 14), c.sum) << c.sub;
    }

    const auto before = server.RequestCount();
    // A key of fourteen digits is refused, not zero-filled, as filling it would name a different
    // transaction.
    request.EncReplace(out, "LIB01", 42, 1, "BUD-1", "20261218000007", 1.00_money);
    EXPECT_EQ(out.status, requests::kStatusValueDoesNotFit);
    // Replace and delete need a full key; an empty one is refused and not sent as zeros, the form
    // an add uses.
    request.InvDelete(out, "LIB01", 42, 1, "VEND", "INV-1", 3, "BUD-1", "");
    EXPECT_EQ(out.status, requests::kStatusValueDoesNotFit);
    request.EncAdd(out, "LIB01", 42, 1, "BUD-1", -1.00_money);
    EXPECT_EQ(out.status, requests::kStatusValueDoesNotFit);
    request.EncAdd(out, "LIB01", 42, 1, std::string(51, 'B'), 1.00_money);
    EXPECT_EQ(out.status, requests::kStatusValueDoesNotFit);
    // These are the values of the accepted "ENC-D" case, so the refusal can only be due to type
    // number 5.
    request.Execute(out, "LIB01", {42, 1, {}, {}, 0, "BUD-1", kKey, {}}, 5);
    EXPECT_EQ(out.status, requests::kStatusValueDoesNotFit);
    EXPECT_EQ(server.RequestCount(), before);
}

}  // namespace
}  // namespace vorla::murek
