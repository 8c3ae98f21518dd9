// Short loans and reading-room routing through the real router against the
// stand-in server.
#include "pelvo/requests/RoutingServices.h"
#include "pelvo/requests/ShortLoanServices.h"

#include <gtest/gtest.h>

#include "support/StandInServiceFixture.h"

namespace vorla::pelvo {
namespace {

using test::At;
using test::Entries;
using test::Padded;

class ShortLoanServicesTest : public test::StandInServiceFixture {};

std::string Block(std::initializer_list<const char*> codes) {
    std::string text = (codes.size() < 10 ? "0" : "") + std::to_string(codes.size());
    for (const char* c : codes) text += c;
    text.resize(OverrideSelection::kWidth, '0');
    return text;
}

TEST_F(ShortLoanServicesTest, C0417PositionsScopesAndTheKeptList) {
    C0417Request request;
    struct Case {
        long position;
        bool currentOnly;
        const char* sent;  // start position and scope
    } cases[] = {{-1, false, "0001A"}, {7, true, "0008C"}, {0, false, "0001A"}};
    for (const Case& c : cases) {
        request.List(out, "LIB01", "PAT1", c.currentOnly, c.position);
        EXPECT_EQ(At(ReceivedLast(), 2457, 15), Padded("PAT1", 15));
        EXPECT_EQ(At(ReceivedLast(), 2502, 5), c.sent) << c.position;
    }
    Reply<C0417Record>("INIT", [](C0417Record& r) {
        r.patronId = "DESK";
        r.moreFlag = "Y";
        r.lineCount = 2;
        r.lines = Entries({"format", "short loan"});
        r.overrideAllowed = "Y";
    });
    request.Init(out, "LIB01");
    EXPECT_EQ(At(ReceivedLast(), 2457, 20), std::string(15, ' ') + "     ");
    EXPECT_EQ(At(ReceivedLast(), 2502, 5), "0001A");
    EXPECT_EQ(request.Items().Size(), 2u);
    EXPECT_TRUE(request.MoreFlag());
    EXPECT_EQ(request.PatronId(), "DESK");
    EXPECT_TRUE(request.Confirmable());

    Reply<C0417Record>("PRINT", [](C0417Record& r) {
        r.patronId = "PAT1";
        r.printout.file = "short.prn";
    });
    PrintoutParams params;
    params.number = 3;
    request.Print(out, "LIB01", "PAT1", true, params);
    EXPECT_EQ(At(ReceivedLast(), 2255, 2), "03");
    EXPECT_EQ(At(ReceivedLast(), 2506, 1), "C");
    EXPECT_EQ(request.PrintoutFile(), "short.prn");
    EXPECT_EQ(request.PatronId(), "PAT1");

    // A failed list leaves none.
    Status("C0417", "LIST", 6);
    request.List(out, "LIB01", "PAT1", false, -1);
    EXPECT_TRUE(request.Items().Empty());
    EXPECT_FALSE(request.MoreFlag());
}

TEST_F(ShortLoanServicesTest, C0417ConfirmationsStayWithinTheSelection) {
    C0417Request request;
    request.MergeConfirmations(Block({"0012", "0000", "0034"}));
    request.MergeConfirmations(Block({"0034", "0056"}));
    EXPECT_EQ(request.Selection().Text(), Block({"0012", "0034", "0056"}));
    // A count past the block's 40 slots reads 40: nothing is read beyond them.
    std::string big = "99" + std::string(160, '1');
    request.ResetConfirmations();
    request.MergeConfirmations(big);
    EXPECT_EQ(request.Selection().Count(), 40);
    EXPECT_EQ(request.Selection().Code(39), 1111);
    std::string forty = "40";
    for (int i = 1; i <= 40; ++i) {
        char code[8];
        std::snprintf(code, sizeof code, "%04d", i);
        forty += code;
    }
    request.ResetConfirmations();
    request.MergeConfirmations(forty);
    request.MergeConfirmations(Block({"0099"}));
    EXPECT_EQ(request.Selection().Count(), 40);
    EXPECT_EQ(request.Selection().Code(39), 40);
    request.ResetConfirmations();
    EXPECT_EQ(request.Selection().Text(), std::string(162, '0'));
}

TEST_F(ShortLoanServicesTest, C0466SlotsAndTheirKeys) {
    C0466Request request;
    Reply<C0466Record>("", [](C0466Record& r) {
        r.lineCount = 3;
        r.lines = Entries({"format", "00003202601081400 free", "0000420260109"});
    });
    request.Execute(out, "LIB01", 21, 1);
    ASSERT_EQ(request.Items().Size(), 3u);
    struct Case {
        std::string line;
        long slot, date, hour;
    } cases[] = {{request.Items().Texts()[1], 3, 20260108, 1400},
                 {request.Items().Texts()[2], 4, 20260109, 0},
                 {"00007", 7, 0, 0},
                 {"", 0, 0, 0}};
    for (const Case& c : cases) {
        const ShortLoanSlotKey key = ReadShortLoanSlotKey(c.line);
        EXPECT_EQ(key.slot, c.slot) << c.line;
        EXPECT_EQ(key.date, c.date) << c.line;
        EXPECT_EQ(key.hour, c.hour) << c.line;
    }
}

// The override permission is read with the check lines only.
TEST_F(ShortLoanServicesTest, C0467OverridePermissionGoesWithTheCheckLines) {
    struct Case {
        long count;
        const char* allowed;
        bool confirmable;
    };
    for (const Case& c : {Case{0, "Y", false}, Case{1, "Y", true}, Case{2, "N", false}, Case{0, "N", false}}) {
        C0467Request request;
        Reply<C0467Record>("CREATE", [&](C0467Record& r) {
            r.header.returnStatus = 20;
            r.overrideAllowed = c.allowed;
            r.lineCount = c.count;
            r.lines = Entries({"format", "blocked"});
        });
        request.Create(out, "LIB01", "PAT1", 3, 20260108, 1400, "N");
        EXPECT_EQ(request.Confirmable(), c.confirmable) << c.count << c.allowed;
        EXPECT_EQ(request.Items().Size(), static_cast<std::size_t>(c.count)) << c.count << c.allowed;
    }
}

TEST_F(ShortLoanServicesTest, C0467ChecksComeOnlyFromAnAnswer) {
    C0467Request request;
    Reply<C0467Record>("CREATE", [](C0467Record& r) {
        r.header.returnStatus = 20;
        r.overrideAllowed = "Y";
        r.lineCount = 2;
        r.lines = Entries({"format", "blocked"});
    });
    request.Create(out, "LIB01", "PAT1", 3, 20260108, 1400, "N");
    EXPECT_EQ(At(Received(0), 2255, 29), Padded("PAT1", 12) + "00003202601081400");
    EXPECT_EQ(At(Received(0), 2484, 1), "N");
    EXPECT_EQ(request.Items().Size(), 2u);
    EXPECT_TRUE(request.Confirmable());

    // A count of 0 gives an empty list, not the old checks.
    Reply<C0467Record>("CREATE", [](C0467Record&) {});
    request.Create(out, "LIB01", "PAT1", 3, 20260108, 1400, "Y");
    EXPECT_TRUE(request.Items().Empty());
    EXPECT_FALSE(request.Confirmable());

    // A transport failure brings no list.
    Reply<C0467Record>("CREATE", [](C0467Record& r) {
        r.lineCount = 1;
        r.lines = Entries({"kept"});
    });
    request.Create(out, "LIB01", "PAT1", 3, 20260108, 1400, "N");
    server.SetReply("C0467", "CREATE", test::ScriptedReply::Fault(test::ServerFault::CloseBeforeReply));
    request.Create(out, "LIB01", "PAT1", 3, 20260108, 1400, "N");
    EXPECT_LT(out.status, 0);
    EXPECT_EQ(request.Items().Texts(), std::vector<std::string>{"kept"});

    Reply<C0467Record>("GET", [](C0467Record& r) { r.patronText = "Ada Reader"; });
    request.Get(out, "LIB01", "PAT1", 2);
    EXPECT_EQ(At(ReceivedLast(), 2255, 17), Padded("PAT1", 12) + "00002");
    EXPECT_EQ(request.PatronText(), "Ada Reader");
    Status("C0467", "GET", 8);
    request.Get(out, "LIB01", "PAT2", 2);
    EXPECT_EQ(request.PatronText(), "Ada Reader");
}

// C0451 ---------------------------------------------------------------------

TEST_F(ShortLoanServicesTest, C0451ListAndMoves) {
    C0451Request request;
    Reply<C0451Record>("LIST", [](C0451Record& r) {
        r.patronId = "PAT1";
        r.moreFlag = "Y";
        r.lineCount = 2;
        r.lines = Entries({"format", "000000011000001 A title"});
    });
    request.List(out, "LIB01", "RR1", "PAT1", -1);
    EXPECT_EQ(At(Received(0), 2255, 15), Padded("PAT1", 15));
    EXPECT_EQ(At(Received(0), 2315, 5), "RR1  ");
    EXPECT_EQ(At(Received(0), 2420, 4), "0001");
    EXPECT_EQ(request.Items().Size(), 2u);
    EXPECT_TRUE(request.MoreFlag());
    EXPECT_EQ(request.PatronId(), "PAT1");

    struct Case {
        const char* sub;
        std::function<void()> call;
        const char* patron;
        const char* key;
        const char* subLibrary;
    } cases[] = {
        {"TORR", [&] { request.MoveItem(out, "LIB01", "000000011000001", true); }, "", "000000011000001", ""},
        {"FROMRR", [&] { request.MoveItem(out, "LIB01", "000000011000001", false); }, "", "000000011000001",
         ""},
        {"ALLTO_RR", [&] { request.MoveAll(out, "LIB01", "RR1", "PAT1", true); }, "PAT1", "", "RR1"},
        {"ALLFROM_RR", [&] { request.MoveAll(out, "LIB01", "RR1", "PAT1", false); }, "PAT1", "", "RR1"},
        {"REROUTE", [&] { request.Reroute(out, "LIB01", "RR2", "000000011000001", "PAT1"); }, "PAT1",
         "000000011000001", "RR2"},
    };
    for (const Case& c : cases) {
        c.call();
        const std::string sent = ReceivedLast();
        EXPECT_EQ(At(sent, 10, 10), Padded(c.sub, 10));
        EXPECT_EQ(At(sent, 2255, 15), Padded(c.patron, 15)) << c.sub;
        EXPECT_EQ(At(sent, 2300, 15), Padded(c.key, 15)) << c.sub;
        EXPECT_EQ(At(sent, 2315, 5), Padded(c.subLibrary, 5)) << c.sub;
    }
    // The moves leave the list; a failed list too.
    Status("C0451", "LIST", 5);
    request.List(out, "LIB01", "RR1", "PAT1", 7);
    EXPECT_EQ(At(ReceivedLast(), 2420, 4), "0008");
    EXPECT_EQ(request.Items().Size(), 2u);
    EXPECT_EQ(request.PatronId(), "PAT1");
}

}  // namespace
}  // namespace vorla::pelvo
