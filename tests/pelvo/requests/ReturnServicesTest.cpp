// The return and the steps after it through the real router.
#include "pelvo/requests/ReturnServices.h"

#include <gtest/gtest.h>

#include "support/StandInServiceFixture.h"

namespace vorla::pelvo {
namespace {

using test::At;
using test::Padded;

class ReturnServicesTest : public test::StandInServiceFixture {};

PrintoutParams Printer() {
    PrintoutParams params;
    params.number = 3;
    params.deviceNames[1] = "SLIP";
    return params;
}

TEST_F(ReturnServicesTest, C0442SendsTheReturnAndKeepsOnSuccess) {
    C0442Request request;
    Reply<C0442Record>("RET-PELVO", [](C0442Record& r) {
        r.patronId = "PAT1";
        r.displayText = "<p>returned</p>";
        r.conditionCount = 1;
        r.conditions[0] = {"Y", "RETURN-ENABLED", "", "", ""};
    });
    request.Barcode() = "BC-1";
    request.Execute(out, "LIB01", "RET-PELVO", "MAIN", request.Barcode(), true, 20270101, 1015);
    const std::string sent = Received();
    ASSERT_EQ(sent.size(), 65401u);
    EXPECT_EQ(At(sent, 10, 10), Padded("RET-PELVO", 10));
    EXPECT_EQ(At(sent, 2255, 36), "MAIN " + Padded("BC-1", 30) + "Y");
    EXPECT_EQ(At(sent, 2291, 2), "00");
    EXPECT_EQ(At(sent, 15360, 24), "202701011015000000000000");
    EXPECT_EQ(request.Barcode(), "BC-1");
    EXPECT_EQ(request.SubLibrary(), "MAIN");
    EXPECT_EQ(request.PatronId(), "PAT1");
    EXPECT_EQ(request.DisplayText(), "<p>returned</p>");

    Status("C0442", "RET-NORREL", 11);
    request.Execute(out, "LIB01", "RET-NORREL", "OTHER", "BC-2", false, 0, 0);
    EXPECT_EQ(At(ReceivedLast(), 10, 10), Padded("RET-NORREL", 10));
    EXPECT_EQ(At(ReceivedLast(), 2290, 1), "N");
    EXPECT_EQ(request.SubLibrary(), "MAIN");
    EXPECT_EQ(request.PatronId(), "PAT1");
    EXPECT_EQ(request.Barcode(), "BC-1");
}

TEST_F(ReturnServicesTest, C0442ConditionLookUps) {
    struct Case {
        const char* name;
        long count;
        std::vector<ConditionEntry> entries;  // placed from entry 0
        std::size_t at;                       // where the first entry goes
        bool found;
        const char* text;
    };
    const Case cases[] = {
        {"count 0", 0, {{"Y", "ON-HOLD", "H", "hold", ""}}, 0, false, ""},
        {"flag N fills the outputs", 1, {{"N", "RETURN-ENABLED", "R1", "why not", ""}}, 0, false, "why not"},
        {"count over 30 searches 30", 99, {{"Y", "TRANSFER", "T", "to LIB02", ""}}, 29, true, "to LIB02"},
        {"the first of two names decides",
         2,
         {{"N", "ON-HOLD", "H1", "first", ""}, {"Y", "ON-HOLD", "H2", "second", ""}},
         0,
         false,
         "first"},
        {"beyond the count is not read", 1, {{"Y", "ON-HOLD", "H", "hold", ""}}, 1, false, ""},
    };
    for (const Case& c : cases) {
        C0442Request request;
        Reply<C0442Record>("RET-PELVO", [&](C0442Record& r) {
            r.conditionCount = c.count;
            for (std::size_t i = 0; i < c.entries.size(); ++i) r.conditions[c.at + i] = c.entries[i];
        });
        request.Execute(out, "LIB01", "RET-PELVO", "MAIN", "BC", false, 0, 0);
        std::string text = "old", code = "old";
        EXPECT_EQ(request.HasCondition(c.entries[0].name, &text, &code), c.found) << c.name;
        EXPECT_EQ(text, c.text) << c.name;
        EXPECT_FALSE(request.HasCondition("NOT-THERE", nullptr, nullptr)) << c.name;
    }
}

TEST_F(ReturnServicesTest, C0446AndC0412SendTheKey) {
    C0446Request depository;
    depository.Execute(out, "LIB01", 77, 4);
    EXPECT_EQ(At(Received(0), 2255, 15), "000000077000004");

    struct Case {
        const char* holds;
        const char* photos;
        bool h, p;
    } cases[] = {
        {"Y", "N", true, false}, {"N", "Y", false, true}, {"", "", false, false}, {"y", "Y", false, true}};
    for (const Case& c : cases) {
        C0412Request request;
        Reply<C0412Record>("", [&](C0412Record& r) {
            r.holdsWaiting = c.holds;
            r.photocopiesWaiting = c.photos;
        });
        request.Execute(out, "LIB01", "MAIN", 77, 4);
        EXPECT_EQ(At(ReceivedLast(), 2255, 22), "000000077000004MAIN   ");
        EXPECT_EQ(request.HoldsWaiting(), c.h) << c.holds;
        EXPECT_EQ(request.PhotocopiesWaiting(), c.p) << c.photos;
    }
}

TEST_F(ReturnServicesTest, C0437KeepsTheFileOnlyFromASuccessfulCall) {
    C0437Request request;
    Reply<C0437Record>("", [](C0437Record& r) { r.printout.file = "photo.prn"; });
    request.Execute(out, "LIB01", 77, 4, Printer());
    const std::string sent = Received();
    EXPECT_EQ(At(sent, 2255, 2), "03");
    EXPECT_EQ(At(sent, 2367, 10), Padded("SLIP", 10));
    EXPECT_EQ(At(sent, 2457, 15), "000000077000004");
    EXPECT_EQ(request.PrintoutFile(), "photo.prn");
    EXPECT_EQ(request.DocumentNumber(), 77);
    EXPECT_EQ(request.ItemSequence(), 4);

    Status("C0437", "", 8);
    request.Execute(out, "LIB01", 78, 1, Printer());
    EXPECT_TRUE(request.PrintoutFile().empty());
    EXPECT_EQ(request.DocumentNumber(), 0);
}

}  // namespace
}  // namespace vorla::pelvo
