// Patron record services through the real router: what goes out for each
// operation and what the caller keeps.
#include <gtest/gtest.h>

#include "requests/PatronRecordServices.h"
#include "support/StandInServiceFixture.h"

namespace vorla::requests {
namespace {

using vorla::test::At;
using vorla::test::Entries;
using vorla::test::Padded;

class PatronRecordServicesTest : public vorla::test::StandInServiceFixture {};

TEST_F(PatronRecordServicesTest, AddressOperationsSendKeysAndKeepOrBlankTheRecord) {
    Reply<C0125Record>("GET", [](C0125Record& r) {
        r.lines[0] = "Ada Lovelace";
        r.email = "ada@example.org";
        r.addressType = 2;
    });
    auto& request = C0125Request::Instance();
    request.Get(out, "LIB01", "P1", 3);
    ASSERT_EQ(out.status, 0);
    EXPECT_EQ(request.GetRecord().email, "ada@example.org");

    struct Case {
        int operation;
        const char* sub;
        // True where the email must go out as the form left it, false where it must go out blank.
        bool asLeft;
    } cases[] = {{C0125Request::kNew, "NEW", true},          {C0125Request::kReplace, "REPLACE", true},
                 {C0125Request::kCorrect, "CORRECT", true},  {C0125Request::kDelete, "DELETE", false},
                 {C0125Request::kDefault, "DEFAULT", false}, {C0125Request::kGet, "GET", false}};
    for (const Case& c : cases) {
        // The email is put back before each round, so a blank one on the wire is due to the
        // operation being run and not to the round before.
        request.GetRecord().email = "ada@example.org";
        request.Execute(out, "LIB01", "P1", 7, c.operation);
        EXPECT_EQ(out.status, 0) << c.sub;
        const auto sent = Sent<C0125Record>(server.RequestCount() - 1);
        EXPECT_EQ(sent->header.subFunction, c.sub);
        EXPECT_EQ(sent->patronId, "P1");
        // Address number 7 is sent as two digits at 2267, directly before the address lines that
        // start at 2269.
        EXPECT_EQ(At(ReceivedLast(), 2267, 2), "07");
        EXPECT_EQ(sent->email, c.asLeft ? "ada@example.org" : "") << c.sub;
    }
}

TEST_F(PatronRecordServicesTest, AddressLinesAreCutToTheirFieldAndExtraTextIsPassedOn) {
    Answer<C0125Record>("NEW", [](const C0125Record&, C0125Record& r) { r.header.extraText = "01Saved"; });
    auto& request = C0125Request::Instance();
    request.GetRecord().lines[1] = std::string(250, 'x');
    request.New(out, "LIB01", "P1", 0);
    EXPECT_EQ(At(ReceivedLast(), 2269 + 200, 200), std::string(200, 'x'));
    // The second line covers 2469 to 2668. A blank at 2669 shows that the 50 surplus characters
    // did not spill into the third line.
    EXPECT_EQ(At(ReceivedLast(), 2269 + 400, 1), " ");
    EXPECT_EQ(out.extraText, "01Saved");
}

TEST_F(PatronRecordServicesTest, IdentifierReplaceSendsTheListedKeyWhateverTheFormChanged) {
    auto& request = C0158Request::Instance();
    request.GetRecord().keyType = "02";  // the form changed the type
    request.GetRecord().verification = "new secret";
    // The key passed in finds the stored identifier, so type 01 must go out although the record
    // now says 02. The verification has no argument and comes from the record.
    request.Replace(out, "LIB01", "01", "BARCODE-1");
    const auto sent = Sent<C0158Record>();
    EXPECT_EQ(sent->header.subFunction, "REPLACE");
    EXPECT_EQ(sent->keyType, "01");
    EXPECT_EQ(sent->keyData, "BARCODE-1");
    EXPECT_EQ(sent->verification, "new secret");
    request.Delete(out, "LIB01", "01", "BARCODE-1");
    EXPECT_EQ(Sent<C0158Record>(1)->verification, "");
}

TEST_F(PatronRecordServicesTest, IdentifierListsOfNoneOneAndManyEntries) {
    // The count includes the heading: 0 is no list at all, 1 a heading without identifiers, and
    // 120 a heading with 119 identifiers.
    for (long n : {0L, 1L, 120L}) {
        Reply<C0157Record>("", [n](C0157Record& r) {
            std::vector<std::string> lines{"TYPE DATA"};
            for (long i = 1; i < n; ++i) lines.push_back("01ID-" + std::to_string(i));
            r.entryCount = n;
            r.entries = n ? Entries(lines) : std::string();
        });
        auto& request = C0157Request::Instance();
        request.Execute(out, "LIB01", "P1");
        EXPECT_EQ(out.status, 0);
        EXPECT_EQ(request.Identifiers().Size(), static_cast<std::size_t>(n)) << n;
        EXPECT_EQ(request.Identifiers().HasHeading(), n > 0);
        EXPECT_FALSE(request.Identifiers().Flagged());
        if (n == 120) {
            // More than the hundred the old pointer table held.
            EXPECT_EQ(request.Identifiers().Line(118), "01ID-119");
        }
    }
    EXPECT_EQ(At(Received(), 2255, 12), Padded("P1", 12));
}

TEST_F(PatronRecordServicesTest, NewWithoutAnIdSendsBlanksAndTakesTheServersId) {
    Answer<C0121Record>("NEW", [](const C0121Record&, C0121Record& r) { r.patronId = "NEW000000042"; });
    auto& request = C0121Request::Instance();
    request.New(out, "LIB01", "");
    EXPECT_EQ(At(Received(), 2262, 12), std::string(12, ' '));
    // The record takes over the ID given by the server, which is how the caller learns it.
    EXPECT_EQ(request.GetRecord().patronId, "NEW000000042");
    EXPECT_FALSE(request.VerificationVisible());
}

TEST_F(PatronRecordServicesTest, TransportFailuresReachTheCallerAndKeepTheRequest) {
    auto& request = C0121Request::Instance();
    request.Get(out, "NOLIB", "P1");
    EXPECT_EQ(out.status, -11);
    // The patron asked for stays in the record although the library could not be reached.
    EXPECT_EQ(request.GetRecord().patronId, "P1");
    // LIB01 is a library the earlier tests reach, so this failure comes from the connection. Just
    // the sign of the status is checked.
    server.RefuseConnections();
    C0124Request::Instance().Execute(out, "LIB01", "P1");
    EXPECT_LT(out.status, 0);
    EXPECT_EQ(C0124Request::Instance().Addresses().Size(), 0u);
}

}  // namespace
}  // namespace vorla::requests
