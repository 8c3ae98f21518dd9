// The photocopy requests of a patron and of the desk utilities, through the
// real router.
#include <gtest/gtest.h>

#include "pelvo/requests/PhotoServices.h"
#include "support/StandInServiceFixture.h"
#include "support/MoneyLiteral.h"

using vorla::testing::operator""_money;

namespace vorla::pelvo {
namespace {

using test::At;
using test::Entries;
using test::Padded;

// Takes the photocopy requests through listing, shipping, editing and printing, and compares the
// messages sent and the values kept with scripted answers. Most of the editing tests follow one
// path: a Get fills the object's record, the test changes a field through GetRecord, and Put sends
// the whole record back. Limits are checked on the way out, so a refused call shows up as a status
// in `out` and as a message that was not received. Sent's index counts all requests of a test,
// whichever object made them.
class PhotoServicesTest : public test::StandInServiceFixture {};

// The number 2 and the device "PRN1" are what the tests look for in the records sent.
PrintoutParams Printer() {
    PrintoutParams params;
    params.number = 2;
    params.deviceNames[0] = "PRN1";
    return params;
}

TEST_F(PhotoServicesTest, C0409PagesAndTheLineToSelect) {
    struct Case {
        long selected;
        // The position from the server is raised to at least 1, so 0 and -3 both select the first
        // line. There is no upper limit: 120 stays 120 although the answer has only two lines
        // after its format line.
        int expected;
    } cases[] = {{2, 2}, {0, 1}, {-3, 1}, {120, 120}};
    for (const Case& c : cases) {
        C0409Request request;
        Reply<C0409Record>("LIST", [&](C0409Record& r) {
            r.moreFlag = "Y";
            r.lineCount = 3;
            r.lines = Entries({"FORMAT", "0000047110002 a", "0000047110003 b"});
            r.selectedPosition = c.selected;
        });
        request.List(out, "LIB01", "P1", "PHOTO-1", -1, 4711, 3);
        EXPECT_EQ(request.SelectedLine(), c.expected) << c.selected;
        EXPECT_TRUE(request.MoreFlag());
        auto sent = Sent<C0409Record>(server.Requests().size() - 1);
        EXPECT_EQ(sent->startPosition, 1);
        EXPECT_EQ(sent->requestNumber, 4711);
        EXPECT_EQ(sent->requestSequence, 3);
        EXPECT_EQ(sent->sortCode, "PHOTO-1");
    }
    C0409Request request;
    request.List(out, "LIB01", "P1", "PHOTO-1", 2, 0, 0);
    // Positions are counted from 0 by the caller and from 1 by the server, so 2 goes out as 3,
    // just as -1 became 1 above.
    EXPECT_EQ(Sent<C0409Record>(server.Requests().size() - 1)->startPosition, 3);
    request.Line(out, "LIB01", "0000047110002");
    EXPECT_EQ(At(ReceivedLast(), 10, 10), Padded("LINE", 10));
    // The 13 characters go out as they came in. They are a request number in nine digits and a
    // sequence in four, here 4711 and 2.
    EXPECT_EQ(At(ReceivedLast(), 2271, 13), "0000047110002");
}

TEST_F(PhotoServicesTest, C0483AlwaysSendsDate) {
    C0483Request request;
    request.List(out, "LIB01", "P1", -1);
    request.List(out, "LIB01", "P1", 10);
    // List has no argument for this value; the request fills it in itself, on the first page and
    // on later ones.
    EXPECT_EQ(At(Received(0), 2284, 20), Padded("DATE", 20));
    EXPECT_EQ(At(Received(1), 2284, 20), Padded("DATE", 20));
    EXPECT_EQ(At(Received(1), 2267, 4), "0011");
}

TEST_F(PhotoServicesTest, C0484ShipmentOfSelectedRequests) {
    C0484Request request;
    // Each key is split when it is stored: "0000047120001" becomes number 4712 and sequence 1,
    // checked below in the record sent.
    ASSERT_TRUE(request.SetRequests({"0000047110002", "0000047120001"}));
    Reply<C0484Record>("GET-DEF", [](C0484Record& r) { r.charge = 7.5_money; });
    Reply<C0484Record>("PUT", [](C0484Record& r) { r.printout.file = "ship.prn"; });
    request.GetDef(out, "LIB01", "P1");
    EXPECT_EQ(request.Charge(), 7.5_money);
    request.Put(out, "LIB01", "P1", 9.25_money, Printer());
    auto sent = Sent<C0484Record>(1);
    // The selection was set before GetDef and must outlast its answer, since Put sends it without
    // being given the keys again.
    EXPECT_EQ(sent->requestCount, 2);
    EXPECT_EQ(sent->requests[1].documentNumber, 4712);
    EXPECT_EQ(sent->requests[1].requestSequence, 1);
    EXPECT_EQ(sent->charge, 9.25_money);
    EXPECT_EQ(sent->printout.devices[0], "PRN1");
    EXPECT_EQ(request.PrintoutFile(), "ship.prn");
    request.Supply(out, "LIB01", "P1");
    // Supply sends the same two requests; a shipment does not use up the selection.
    EXPECT_EQ(Sent<C0484Record>(2)->requestCount, 2);

    // A charge over its field is refused, not cut; GET-DEF failing answers 0.
    request.Put(out, "LIB01", "P1", vorla::Money::FromUnits(10000000000000), Printer());
    EXPECT_EQ(out.status, requests::kStatusValueDoesNotFit);
    Status("C0484", "GET-DEF", 5);
    request.GetDef(out, "LIB01", "P1");
    EXPECT_EQ(request.Charge(), 0_money);
}

TEST_F(PhotoServicesTest, C0484RefusesMoreThanFiveHundredRequests) {
    C0484Request request;
    const std::vector<std::string> keys(600, "0000047110002");
    EXPECT_FALSE(request.SetRequests(keys));
    // The refused selection is remembered, so later calls fail too instead of shipping an empty or
    // partial list. That holds for this object until a selection that fits is set.
    request.GetDef(out, "LIB01", "P1");
    EXPECT_EQ(out.status, requests::kStatusValueDoesNotFit);
    request.Put(out, "LIB01", "P1", 1_money, Printer());
    EXPECT_EQ(out.status, requests::kStatusValueDoesNotFit);
    EXPECT_TRUE(server.Requests().empty());
    // A count the tab wrote itself past the table is refused as well.
    ASSERT_TRUE(request.SetRequests(std::vector<std::string>(500, "0000047110002")));
    request.Supply(out, "LIB01", "P1");
    // Index 0, because none of the refused calls reached the server.
    EXPECT_EQ(Sent<C0484Record>(0)->requestCount, 500);
    C0484Request own;
    // Writing to the record goes round SetRequests, so the call itself has to check the count
    // before sending.
    own.GetRecord().requestCount = 501;
    own.Supply(out, "LIB01", "P1");
    EXPECT_EQ(out.status, requests::kStatusValueDoesNotFit);
    EXPECT_EQ(server.Requests().size(), 1u);
}

TEST_F(PhotoServicesTest, C0426RefusalThenDefaults) {
    C0426Request request;
    Reply<C0426Record>("GET", [](C0426Record& r) {
        // The status is set inside the record so that the refusal arrives together with its lines.
        // Here 20 is an answer to be read, and the id, numbers and both lists must be kept.
        r.header.returnStatus = 20;
        r.patronId = "P1";
        r.documentNumber = 77;
        r.itemSequence = 4;
        r.firstCount = 1;
        r.secondCount = 2;
        r.firstLines = Entries({"shown"});
        r.secondLines = Entries({"reason 1", "reason 2"});
    });
    request.Get(out, "LIB01", "P1", 77, 4);
    EXPECT_EQ(out.status, 20);
    EXPECT_EQ(request.PatronId(), "P1");
    EXPECT_EQ(request.DocumentNumber(), 77);
    EXPECT_EQ(request.Items().Texts(), (std::vector<std::string>{"shown"}));
    EXPECT_EQ(request.Checks().Texts(), (std::vector<std::string>{"reason 1", "reason 2"}));

    Reply<C0426Record>("GET", [](C0426Record& r) {
        r.patronId = "P1";
        r.firstCount = 1;
        r.firstLines = Entries({"shown"});
        r.secondCount = 2;  // only status 20 carries reasons
        r.secondLines = Entries({"stale", "stale"});
    });
    request.Get(out, "LIB01", "P1", 77, 4);
    EXPECT_EQ(out.status, 0);
    // This answer carries two reason lines with status 0. They are ignored, and the reasons from
    // the refusal before are gone as well.
    EXPECT_TRUE(request.Checks().Empty());

    // Put sends the record that Get filled, so the edited title goes out as request 2, after the
    // two Gets.
    request.GetRecord().texts.title = "Edited";
    request.Put(out, "LIB01", "P1", 77, 4);
    auto sent = Sent<C0426Record>(2);
    EXPECT_EQ(sent->texts.title, "Edited");
    EXPECT_EQ(At(ReceivedLast(), 10, 10), Padded("PUT", 10));
}

TEST_F(PhotoServicesTest, C0435AndC0431KeepTheirRequestNumber) {
    C0435Request update;
    Reply<C0435Record>("GET", [](C0435Record& r) {
        r.requestNumber = 4711;
        r.lineCount = 1;
        r.lines = Entries({"line"});
        r.texts.author = "Author";
    });
    update.Get(out, "LIB01", 4711);
    EXPECT_EQ(update.RequestNumber(), 4711);
    EXPECT_EQ(update.Items().Size(), 1u);
    update.GetRecord().status = "B";
    update.Put(out, "LIB01", 4711);
    EXPECT_EQ(Sent<C0435Record>(1)->status, "B");
    // The author was not touched between Get and Put. It must go back unchanged, or saving a new
    // status would wipe the texts.
    EXPECT_EQ(Sent<C0435Record>(1)->texts.author, "Author");

    C0431Request letter;
    Reply<C0431Record>("GET", [](C0431Record& r) {
        r.requestNumber = 4711;
        r.address[4] = "last address line";
        r.firstPaper = {3, "A4"};
        // Fills the fifth place while the first stays free for the edit below, so a shift or a
        // loss within the table would show.
        r.morePaper[4] = {9, "A3"};
    });
    Reply<C0431Record>("PUT", [](C0431Record& r) {
        r.requestNumber = 4711;
        r.printout.file = "letter.prn";
    });
    letter.Get(out, "LIB01", 4711);
    letter.GetRecord().morePaper[0] = {2, "B5"};
    letter.Put(out, "LIB01", 4711, Printer());
    // Index 3: two requests from the update object, then the letter's Get and Put.
    auto sent = Sent<C0431Record>(3);
    EXPECT_EQ(sent->address[4], "last address line");
    EXPECT_EQ(sent->firstPaper.paperSize, "A4");
    EXPECT_EQ(sent->morePaper[0].paperSize, "B5");
    EXPECT_EQ(sent->morePaper[4].pages, 9);
    // The printer comes from Put's argument, while the address and paper lines come from the
    // record that Get filled.
    EXPECT_EQ(sent->printout.number, 2);
    EXPECT_EQ(letter.PrintoutFile(), "letter.prn");
    EXPECT_EQ(letter.RequestNumber(), 4711);
}

TEST_F(PhotoServicesTest, WaitingNoticeAndSlip) {
    struct Case {
        std::string_view entry;
        // Text that is no number, an empty entry and a negative one all go out as 0; the call is
        // still made. A number that is too long is cut to its first nine digits, so 12345678901
        // becomes 123456789.
        long sent;
    } cases[] = {{"4711", 4711}, {"abc", 0}, {"", 0}, {"-5", 0}, {"12345678901", 123456789}};
    C0433Request wait;
    for (const Case& c : cases) {
        wait.ExecuteEntry(out, "LIB01", c.entry, Printer());
        EXPECT_EQ(Sent<C0433Record>(server.Requests().size() - 1)->requestNumber, c.sent) << c.entry;
    }
    Reply<C0432Record>("", [](C0432Record& r) {
        r.documentNumber = 77;
        r.itemSequence = 4;
        r.printout.file = "slip.prn";
    });
    C0432Request slip;
    // The first call succeeds and leaves a file name behind, so the empty name after the failure
    // shows that it was cleared.
    slip.Execute(out, "LIB01", 77, 4, Printer());
    EXPECT_EQ(slip.PrintoutFile(), "slip.prn");
    EXPECT_EQ(slip.DocumentNumber(), 77);
    Status("C0432", "", 5);
    slip.Execute(out, "LIB01", 77, 4, Printer());
    EXPECT_EQ(slip.PrintoutFile(), "");  // nothing to print after a failure
}

}  // namespace
}  // namespace vorla::pelvo
