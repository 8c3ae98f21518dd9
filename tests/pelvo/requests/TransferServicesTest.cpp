// Transfers, hold lists of an item and return receipts through the real
// router against the stand-in server.
#include "pelvo/requests/TransferServices.h"

#include <gtest/gtest.h>

#include "support/StandInServiceFixture.h"

namespace vorla::pelvo {
namespace {

using test::At;
using test::Entries;
using test::Padded;

class TransferServicesTest : public test::StandInServiceFixture {};

PrintoutParams Printer() {
    PrintoutParams params;
    params.number = 2;
    params.deviceNames[0] = "SLIP";
    return params;
}

TEST_F(TransferServicesTest, C0449SendsEachTransferKind) {
    C0449Request request;
    Reply<C0449Record>("TRANS", [](C0449Record& r) { r.printout.file = "transfer.prn"; });
    request.Trans(out, "LIB01", "LIB02", 10, 2, "BRNCH", true, "0000000100000020003", Printer());
    auto sent = Sent<C0449Record>(0);
    EXPECT_EQ(sent->library, "LIB02");
    EXPECT_EQ(sent->targetLibrary, "BRNCH");
    EXPECT_EQ(sent->requestTransfer, "Y");
    EXPECT_EQ(sent->requestKey, "0000000100000020003");
    EXPECT_EQ(sent->bookingConfirmed, "N");
    EXPECT_EQ(sent->printout.number, 2);
    EXPECT_EQ(request.PrintoutFile(), "transfer.prn");

    // The print sends the library it calls also as the item library.
    Reply<C0449Record>("PRINT", [](C0449Record& r) { r.printout.file = "print.prn"; });
    request.Print(out, "LIB01", 10, 2, Printer());
    sent = Sent<C0449Record>(1);
    EXPECT_EQ(sent->header.libraryCode, "LIB01");
    EXPECT_EQ(sent->library, "LIB01");
    EXPECT_EQ(sent->targetLibrary, "");
    EXPECT_EQ(sent->requestTransfer, "");
    EXPECT_EQ(sent->requestKey, "");
    EXPECT_EQ(request.PrintoutFile(), "print.prn");

    // An interfering booking: status 20 keeps nothing, the repeat confirms.
    Status("C0449", "MANUAL-TR", 20, "booked");
    request.ManualTr(out, "LIB01", "LIB01", 10, 2, "BRNCH", Printer(), false);
    EXPECT_EQ(out.status, 20);
    EXPECT_EQ(request.PrintoutFile(), "print.prn");
    sent = Sent<C0449Record>(2);
    EXPECT_EQ(sent->requestTransfer, "Y");
    EXPECT_EQ(sent->requestKey, "");
    EXPECT_EQ(sent->bookingConfirmed, "N");
    Reply<C0449Record>("MANUAL-TR", [](C0449Record& r) { r.printout.file = "manual.prn"; });
    request.ManualTr(out, "LIB01", "LIB01", 10, 2, "BRNCH", Printer(), true);
    EXPECT_EQ(Sent<C0449Record>(3)->bookingConfirmed, "Y");
    EXPECT_EQ(request.PrintoutFile(), "manual.prn");
}

// A transfer after a return: only a transfer to a hold request carries the
// flag and the request's key; an item transfer leaves both blank.
TEST_F(TransferServicesTest, C0449TransferToARequestAloneCarriesTheFlagAndKey) {
    struct Case {
        bool toRequest;
        const char* key;
        const char* flag;
    };
    int call = 0;
    for (const Case& c : {Case{true, "0000000100000020003", "Y"}, Case{false, "", ""}}) {
        C0449Request request;
        Reply<C0449Record>("TRANS", [](C0449Record& r) { r.printout.file = "transfer.prn"; });
        request.Trans(out, "LIB01", "LIB02", 10, 2, "BRNCH", c.toRequest, c.key, Printer());
        const std::string image = Received(call++);
        EXPECT_EQ(At(image, 2482, 1), std::string(c.flag).empty() ? " " : c.flag) << c.toRequest;
        EXPECT_EQ(At(image, 2483, 19), Padded(c.key, 19)) << c.toRequest;
        EXPECT_EQ(At(image, 2502, 1), "N") << c.toRequest;
    }
}

TEST_F(TransferServicesTest, C0436TwoListsAndTheStoredLibrary) {
    C0436Request request;
    Reply<C0436Record>("RETURN", [](C0436Record& r) {
        r.library = "LIB09";
        r.itemBarcode = "BC-1 A title";
        r.firstCount = 2;
        r.secondCount = 3;
        r.lines = Entries({"info format", "info", "request format", "hold 1", "hold 2"});
    });
    request.Return(out, "LIB01", "LIB09", 31, 4);
    EXPECT_EQ(Sent<C0436Record>(0)->library, "LIB09");
    EXPECT_EQ(request.InfoLines().Texts(), (std::vector<std::string>{"info format", "info"}));
    EXPECT_EQ(request.RequestLines().Texts(),
              (std::vector<std::string>{"request format", "hold 1", "hold 2"}));
    EXPECT_EQ(request.Library(), "LIB09");
    EXPECT_EQ(request.DocumentNumber(), 31);
    EXPECT_EQ(request.ItemSequence(), 4);
    EXPECT_EQ(request.ItemText(), "BC-1 A title");

    // The refresh sends the library of the last successful call.
    Status("C0436", "UTIL", 7);
    request.Util(out, "LIB01", request.DocumentNumber(), request.ItemSequence());
    const auto util = Sent<C0436Record>(1);
    EXPECT_EQ(util->header.subFunction, "UTIL");
    EXPECT_EQ(util->library, "LIB09");
    EXPECT_EQ(request.ItemText(), "");  // emptied by every call
    EXPECT_EQ(request.Library(), "LIB09");
    EXPECT_EQ(request.RequestLines().Lines(), 3u);

    // The methods without a code send the library they call.
    for (const char* sub : {"HOLD", "BOOKING", "RETURN"}) {
        C0436Request fresh;
        const std::string s = sub;
        if (s == "HOLD")
            fresh.Hold(out, "LIB01", 1, 1);
        else if (s == "BOOKING")
            fresh.Booking(out, "LIB01", 1, 1);
        else
            fresh.Return(out, "LIB01", 1, 1);
        const auto sent = Sent<C0436Record>(server.Requests().size() - 1);
        EXPECT_EQ(sent->header.subFunction, sub);
        EXPECT_EQ(sent->library, "LIB01") << sub;
    }
}

TEST_F(TransferServicesTest, C0444HoldsTwoHundredReturnsAndRefusesMore) {
    C0444Request request;
    request.Clear();
    for (int i = 1; i <= 200; ++i)
        ASSERT_EQ(request.AddEntry("P" + std::to_string(i), "KEY", i % 2 ? "AAA50" : "BBB50", i, 1, 20260102,
                                   1000, 20260101, 900),
                  i);
    EXPECT_EQ(request.AddEntry("P201", "KEY", "CCC50", 201, 1, 0, 0, 0, 0), C0444Request::kRefused);
    EXPECT_EQ(request.EntryCount(), 200);
    EXPECT_EQ(request.CollectLibraries(), 2);
    EXPECT_EQ(request.GetLibrary(0), "AAA50");
    EXPECT_EQ(request.GetLibrary(1), "BBB50");
    EXPECT_EQ(request.GetLibrary(2), "");

    Reply<C0444Record>("", [](C0444Record& r) { r.printout.file = "receipt.prn"; });
    request.Execute(out, "LIB01", "AAA50", Printer());
    const auto sent = Sent<C0444Record>(0);
    EXPECT_EQ(sent->selectedCode, "AAA50");
    EXPECT_EQ(sent->entryCount, 200);
    EXPECT_EQ(sent->entries[199].documentNumber, 200);
    EXPECT_EQ(sent->entries[0].patronId, "P1");
    EXPECT_EQ(sent->entries[0].text12, "KEY");
    EXPECT_EQ(At(Received(0), 2466, 68),
              "AAA50000000001000001P1          2026010109002026010210"
              "00KEY         ");
    EXPECT_EQ(request.PrintoutFile(), "receipt.prn");

    request.Clear();
    EXPECT_EQ(request.AddEntry("P", "K", "AAA50", 1, 1, 0, 0, 0, 0), 1);
    EXPECT_EQ(request.AddEntry("P", "K", "BBB50", 2, 1, 0, 0, 0, 0), 2);
    EXPECT_EQ(request.AddEntry("P", "K", "AAA50", 3, 1, 0, 0, 0, 0), 3);
    EXPECT_EQ(request.CollectLibraries(), 2);
    request.Execute(out, "LIB01", Printer());
    EXPECT_EQ(Sent<C0444Record>(1)->selectedCode, "");
    EXPECT_EQ(Sent<C0444Record>(1)->entryCount, 3);
    EXPECT_EQ(Sent<C0444Record>(1)->entries[3].documentNumber, 0);
}

}  // namespace
}  // namespace vorla::pelvo
