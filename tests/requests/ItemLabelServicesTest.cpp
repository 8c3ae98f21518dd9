// Item labels, restoring from history and the circulation summaries.
#include <gtest/gtest.h>

#include <string>

#include "RoundTrip.h"
#include "requests/ItemLabelServices.h"

namespace vorla::requests {
namespace {

using test::Blanks;
using test::Padded;
using test::RoundTripTest;
using test::Zeros;

// Sends label, restore, summary and history requests through a round trip and compares named
// fields of the sent bytes with their padded or zero-filled form. The printout settings are shared
// by the barcode tests, while each test creates its own request objects. A request keeps its
// record between calls, so the barcode list, its count and the texts of earlier replies carry over
// until they are cleared or replaced.
class ItemLabelServicesTest : public RoundTripTest {
  protected:
    // Only the first and the tenth device name are filled, so a shift at either end of the list
    // shows up in the checks on places 0 and 9.
    const PrintoutParams printout{.number = 7,
                                  .deviceNames = {"LABELPRN", "", "", "", "", "", "", "", "", "LAST"}};
};

TEST_F(ItemLabelServicesTest, BarcodeListEmptyFullAndOneTooMany) {
    // The server answers the request with the print file named: the list comes back as sent.
    Answer<C0136Record>("", [](const C0136Record&, C0136Record& r) { r.printFileName = "labels-0001"; });
    C0136Request request;
    struct Case {
        const char* name;
        int barcodes;
    } cases[] = {{"empty", 0}, {"one", 1}, {"full", 100}};
    for (const auto& c : cases) {
        // The request is reused and its list survives the call, so without clearing, the next case
        // would add to the barcodes of the one before.
        request.ClearBarcodes();
        for (int i = 0; i < c.barcodes; ++i) ASSERT_EQ(request.AddBarcode("BC" + std::to_string(i)), 1);
        request.Execute(out, "LIB01", printout);
        ASSERT_EQ(out.status, 0) << c.name;
        const std::string sent = Last();
        // The size is the same for 0, 1 and 100 barcodes: unused places are sent as blanks and not
        // left out.
        EXPECT_EQ(sent.size(), 5461u);
        EXPECT_EQ(sent.substr(10, 10), Blanks(10));
        EXPECT_EQ(Field<C0136Record>(sent, "printout number"), "07") << c.name;
        EXPECT_EQ(Field<C0136Record>(sent, "device names", 0), Padded("LABELPRN", 10));
        EXPECT_EQ(Field<C0136Record>(sent, "device names", 9), Padded("LAST", 10));
        EXPECT_EQ(std::stol(Field<C0136Record>(sent, "barcode count")), c.barcodes) << c.name;
        for (int i = 0; i < 100; ++i)
            EXPECT_EQ(Field<C0136Record>(sent, "barcodes", i),
                      i < c.barcodes ? Padded("BC" + std::to_string(i), 30) : Blanks(30))
                << c.name << " place " << i;
        EXPECT_EQ(request.PrintFileName(), "labels-0001");
    }
    // The 101st is refused and changes nothing; so is one longer than its place.
    EXPECT_EQ(request.AddBarcode("BC100"), 0);
    EXPECT_EQ(request.BarcodeCount(), 100);
    request.ClearBarcodes();
    // A place holds 30 characters. 31 give a status of their own, distinct from the 0 for a full
    // list, and the count stays 0; exactly 30 are taken.
    EXPECT_EQ(request.AddBarcode(std::string(31, '9')), kStatusValueDoesNotFit);
    EXPECT_EQ(request.BarcodeCount(), 0);
    EXPECT_EQ(request.AddBarcode(std::string(30, '9')), 1);
    EXPECT_EQ(request.GetRecord().barcodes[0], std::string(30, '9'));
}

TEST_F(ItemLabelServicesTest, PrintFileNameStaysAFileOnTheServer) {
    C0136Request request;
    Reply<C0136Record>("", [](C0136Record& r) { r.printFileName = "labels-0001"; });
    request.Execute(out, "LIB01", printout);
    EXPECT_EQ(request.PrintFileName(), "labels-0001");
    // A failed call leaves the earlier file name in place, so a caller has to look at the status
    // before using the name.
    Status("C0136", "", 12);
    request.Execute(out, "LIB01", printout);
    EXPECT_EQ(out.status, 12);
    EXPECT_EQ(request.PrintFileName(), "labels-0001");
    // Here the call brings a path instead of a plain name. The name is then emptied and
    // BadFileName set, so the earlier "labels-0001" does not pass for the new answer.
    Reply<C0136Record>("", [](C0136Record& r) { r.printFileName = "/etc/passwd"; });
    request.Execute(out, "LIB01", printout);
    EXPECT_TRUE(request.BadFileName());
    EXPECT_EQ(request.PrintFileName(), "");
}

TEST_F(ItemLabelServicesTest, ACountFromAReplyIsHeldToTheListsPlaces) {
    Reply<C0136Record>("", [](C0136Record& r) {
        // The reply's count replaces the request's own and is later used to add barcodes and to
        // send the list. 5000 is held to 100, so the next AddBarcode finds no free place and
        // returns 0.
        r.barcodeCount = 5000;
        r.barcodes[99] = "LAST";
    });
    C0136Request request;
    request.Execute(out, "LIB01", printout);
    EXPECT_EQ(request.BarcodeCount(), 100);
    EXPECT_EQ(request.AddBarcode("ONE-MORE"), 0);
    // The second call sends back the record the first reply left, with the count as "0100" and
    // "LAST" still in the hundredth place.
    request.Execute(out, "LIB01", printout);
    EXPECT_EQ(Field<C0136Record>(Last(), "barcode count"), "0100");
    EXPECT_EQ(Field<C0136Record>(Last(), "barcodes", 99), Padded("LAST", 30));
}

TEST_F(ItemLabelServicesTest, RestoreSummaryAndHistoryBetweenDates) {
    Reply<C0164Record>("", [](C0164Record& r) { r.header.extraText = "Item restored"; });
    C0164Request restore;
    restore.Execute(out, "LIB01", 4711, 2, 9);
    EXPECT_EQ(Field<C0164Record>(Last(), "document number"), "000004711");
    EXPECT_EQ(Field<C0164Record>(Last(), "item sequence"), "000002");
    EXPECT_EQ(Field<C0164Record>(Last(), "history sequence"), "000009");
    EXPECT_EQ(out.extraText, "Item restored");

    Reply<C0149Record>("", [](C0149Record& r) { r.summaryText = "<html>summary</html>"; });
    C0149Request summary;
    summary.Execute(out, "LIB01", 4711, 2);
    EXPECT_EQ(summary.Text(), "<html>summary</html>");
    Status("C0149", "", 4);
    // Item 3 is asked for but the call fails, so the text still belongs to item 2. Only the status
    // tells the two apart.
    summary.Execute(out, "LIB01", 4711, 3);
    EXPECT_EQ(summary.Text(), "<html>summary</html>");

    Reply<C0165Record>("", [](C0165Record& r) { r.historyText = "<html>history</html>"; });
    C0165Request history;
    // The two dates are passed as year, month and day in one number and go out as eight digits
    // each.
    history.Execute(out, "LIB01", 4711, 2, 20260101, 20261217);
    EXPECT_EQ(Field<C0165Record>(Last(), "from date"), "20260101");
    EXPECT_EQ(Field<C0165Record>(Last(), "to date"), "20261217");
    EXPECT_EQ(history.Text(), "<html>history</html>");
}

}  // namespace
}  // namespace vorla::requests
