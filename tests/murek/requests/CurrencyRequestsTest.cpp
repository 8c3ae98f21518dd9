// Currency requests through the real router: exact rates both ways, the
// copied currency list, and what is refused before sending.
#include <gtest/gtest.h>

#include "core/ServerConnection.h"
#include "core/TransportStatus.h"
#include "murek/requests/CurrencyRequests.h"
#include "support/StandInServiceFixture.h"

namespace vorla::murek {
namespace {

using test::At;
using test::Entries;
using test::Padded;

// Tests how currency and rate changes (C0119) and the currency list (C0118) are encoded, refused
// and kept. The fixture tests run through the request singletons: a call checks its values, sends
// a fixed-width record, and the reply is read back from the record or from a separately kept list.
// Since C0119 reuses one record, an operation has to clear the fields it does not own, or
// leftovers of the previous call would travel. The last test leaves the fixture aside and hands a
// packed list record straight to ServerConnection, with a client session and servers of its own.
class CurrencyRequestsTest : public test::StandInServiceFixture {};

TEST_F(CurrencyRequestsTest, C0119RatesTravelExactlyBothWays) {
    struct Case {
        const char* typed;
        // A rate travels as a whole number of millionths in twelve digits: 123.456789 becomes
        // 123456789, zero-filled to "000123456789", and 1.25 becomes 1250000.
        const char* wire;
    } cases[] = {{"0.000001", "000000000001"}, {"123.456789", "000123456789"}, {"1.25", "000001250000"}};
    auto& request = C0119Request::Instance();
    for (const Case& c : cases) {
        // Parse returns something that may be empty and is dereferenced unchecked, so the typed
        // values in the table must be valid rates.
        request.AddR(out, "LIB01", "EUR", 20261218, *vorla::Rate::Parse(c.typed));
        ASSERT_EQ(out.status, 0) << c.typed;
        const std::string sent = ReceivedLast();
        ASSERT_EQ(sent.size(), 2334u);
        EXPECT_EQ(At(sent, 10, 10), Padded("ADD-R", 10));
        EXPECT_EQ(At(sent, 2255, 3), "EUR");
        // A rate operation leaves units at zero and the text blank. The fields lie end to end: 3 +
        // 6 + 50 + 8 + 12 bytes from 2255 reach the record's end at 2334.
        EXPECT_EQ(At(sent, 2258, 6), "000000");
        EXPECT_EQ(At(sent, 2264, 50), std::string(50, ' '));
        EXPECT_EQ(At(sent, 2314, 8), "20261218");
        EXPECT_EQ(At(sent, 2322, 12), c.wire) << c.typed;
        // The echoed reply reads back as the same rate.
        EXPECT_EQ(request.GetRecord().rate.Format(), vorla::Rate::Parse(c.typed)->Format()) << c.typed;
    }
}

TEST_F(CurrencyRequestsTest, C0119OperationsWriteTheirOwnFields) {
    auto& request = C0119Request::Instance();
    struct Case {
        const char* sub;
        std::function<void()> call;
        const char* body;  // code, units, text (first 5), date, rate
    } cases[] = {
        {"ADD-C", [&] { request.AddC(out, "LIB01", "USD", "Dollar", 100); },
         "USD000100Dolla00000000000000000000"},
        {"MODIFY-C", [&] { request.ModifyC(out, "LIB01", "USD", "Dollar", 1); },
         "USD000001Dolla00000000000000000000"},
        {"DELETE-C", [&] { request.DeleteC(out, "LIB01", "USD"); }, "USD000000     00000000000000000000"},
        {"MODIFY-R", [&] { request.ModifyR(out, "LIB01", "USD", 20260101, vorla::Rate::FromMillionths(1500000)); },
         "USD000000     20260101000001500000"},
        {"DELETE-R", [&] { request.DeleteR(out, "LIB01", "USD", 20260101); },
         "USD000000     20260101000000000000"},
    };
    // The cases run in table order on one record. "DELETE-C" follows calls that set units and
    // "Dollar", and "DELETE-R" follows one that set a rate, so their zeros and blanks prove the
    // clearing.
    for (const Case& c : cases) {
        c.call();
        ASSERT_EQ(out.status, 0) << c.sub;
        const std::string sent = ReceivedLast();
        EXPECT_EQ(At(sent, 10, 10), Padded(c.sub, 10));
        // Joins code, units and the first five text bytes (3 + 6 + 5) with date and rate (8 + 12),
        // skipping the rest of the text. A rate of 1.5 thus ends the string as "000001500000".
        EXPECT_EQ(At(sent, 2255, 14) + At(sent, 2314, 20), c.body) << c.sub;
    }
}

TEST_F(CurrencyRequestsTest, C0119RefusesWhatWouldTravelAsAnotherValue) {
    auto& request = C0119Request::Instance();
    // Most cases sit just past a limit: a million is 1,000,000,000,000 millionths, thirteen digits
    // for a field of twelve; "EURO" has four letters for three; 1,000,000 units need seven digits
    // for six. The minus signs have no place in these digit fields.
    struct Case {
        const char* name;
        std::function<void()> call;
    } cases[] = {
        {"rate of a million", [&] { request.AddR(out, "LIB01", "EUR", 1, vorla::Rate::FromMillionths(1'000'000'000'000)); }},
        {"negative rate", [&] { request.ModifyR(out, "LIB01", "EUR", 1, *vorla::Rate::Parse("-1.5")); }},
        {"code over 3", [&] { request.DeleteC(out, "LIB01", "EURO"); }},
        {"units over 6 digits", [&] { request.AddC(out, "LIB01", "EUR", "Euro", 1'000'000); }},
        {"negative units", [&] { request.AddC(out, "LIB01", "EUR", "Euro", -1); }},
        {"type outside the table", [&] { request.Execute(out, "LIB01", "EUR", "", 0, {}, 0, 4); }},
    };
    for (const Case& c : cases) {
        c.call();
        EXPECT_EQ(out.status, requests::kStatusValueDoesNotFit) << c.name;
    }
    // Compares with zero, not with an earlier count, so no call that really sends may be added to
    // this test before this line.
    EXPECT_EQ(server.RequestCount(), 0u);
}

TEST_F(CurrencyRequestsTest, C0118KeepsACopiedListAndItsDate) {
    auto& request = C0118Request::Instance();
    Queue<C0118Record>("", [](C0118Record& r) {
        // The reply's date differs from the requested 20261218 on purpose, to show that RateDate
        // reports the date of the reply.
        r.date = 20261217;
        r.entryCount = 3;
        r.entries = Entries({"HEAD", "EUR line", "USD line"});
    });
    Queue<C0118Record>("", [](C0118Record& r) {
        r.header.returnStatus = 14;
        r.date = 19990101;
        r.entryCount = 1;
        r.entries = Entries({"OTHER"});
    });
    Queue<C0118Record>("", [](C0118Record& r) {
        r.date = 20261216;
        r.entryCount = 0;
    });
    request.Execute(out, "LIB01", 20261218);
    ASSERT_EQ(out.status, 0);
    EXPECT_EQ(At(ReceivedLast(), 2255, 8), "20261218");
    // The entry count directly after the date goes out as zero; the service fills it in.
    EXPECT_EQ(At(ReceivedLast(), 2263, 4), "0000");
    EXPECT_EQ(request.RateDate(), 20261217);
    ASSERT_EQ(request.EntryCount(), 3);
    EXPECT_EQ(request.Entries().Heading(), "HEAD");
    // The heading is entry 0 of the three, so "USD line", the third entry, is Line(1).
    EXPECT_EQ(request.Entries().Line(1), "USD line");

    // A failed call overwrites the record, never the kept list.
    request.Execute(out, "LIB01", 20261218);
    EXPECT_EQ(out.status, 14);
    EXPECT_EQ(request.RateDate(), 20261217);
    EXPECT_EQ(request.Entries().Line(0), "EUR line");

    // Count 0: an empty list, and still the date of the rates.
    request.Execute(out, "LIB01", 20261218);
    EXPECT_EQ(request.EntryCount(), 0);
    // The list and its date are replaced together on success, even when the list is empty.
    EXPECT_EQ(request.RateDate(), 20261216);
}

TEST(CurrencyListSize, PassesDesEncryptionOnlyWhenCompressed) {
    // The full list record is longer than the largest DES payload: it goes
    // out compressed, and without compression it is not sent at all.
    test::TempDir dir;
    ASSERT_TRUE(test::StartClientSession(dir.path()));
    auto record = requests::MakeRecord<C0118Record>();
    // The service code has to be in the header before Pack, which builds the image that is sent
    // below.
    record->header.serviceCode = "C0118";
    record->Pack();
    const std::string request = record->Image();
    ASSERT_EQ(request.size(), 92267u);
    for (int compression : {1, 0}) {
        // Each round starts its own server, so the request counts of 1 and 0 are not cumulative.
        // Client and server get the same compression setting and key, leaving compression as the
        // one difference between the rounds.
        test::StandInServer server(test::StandInOptions{"7.4", compression, 2, "k3y!", {}});
        ASSERT_TRUE(server.Start());
        ServerConnection connection({}, TransportSettings{compression, 2, "k3y!"});
        // Exchange works on a buffer it can modify, so each round gets a fresh copy of the image.
        std::string buffer = request;
        int length = static_cast<int>(buffer.size());
        int status = 0;
        connection.Exchange(server.ServerText(), length, buffer, status);
        if (compression != 0) {
            EXPECT_EQ(status, kTransportOk);
            EXPECT_EQ(server.RequestCount(), 1u);
        } else {
            // The status and the server's count are both checked: the call must report "not sent"
            // and the server must have seen nothing.
            EXPECT_EQ(status, kNotSent);
            EXPECT_EQ(server.RequestCount(), 0u);
        }
    }
    test::EndClientSession();
}

}  // namespace
}  // namespace vorla::murek
