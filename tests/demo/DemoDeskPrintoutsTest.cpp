// The printouts of the desk and the item forms through the clients' own requests: a
// payment's receipt and a waiver's letter, item labels by barcode and by item key, the
// completed volumes of a serial and the reading room's shelf report, each a print file
// composed from the tables that the client fetches; what names no item, copy or reading
// room is refused without a file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "DemoFixture.h"
#include "acquisitions/requests/ItemSetRequests.h"
#include "acquisitions/requests/ItemsListRequests.h"
#include "core/FileTransfer.h"
#include "pelvo/requests/CashServices.h"
#include "pelvo/requests/DeskAdminServices.h"
#include "requests/ItemLabelServices.h"
#include "requests/PrintoutParams.h"

namespace vorla::demo::test {
namespace {

namespace fs = std::filesystem;
using vorla::Money;

class DemoDeskPrintoutsTest : public DemoFixture {
  protected:
    long long Count(const std::string& sql) {
        auto row = database->QueryOne(sql, {});
        return row ? (*row)[0].AsInteger() : -1;
    }
    struct Case {
        const char* name;
        std::function<std::string()> ask;  // the file named; out holds the status
        std::vector<std::string> expected, absent;
    };
    void Check(const std::vector<Case>& cases) {
        for (const Case& c : cases) {
            const std::string file = c.ask();
            ASSERT_EQ(out.status, 0) << c.name << ": " << out.errorText;
            ASSERT_FALSE(file.empty()) << c.name;
            const std::string text = Fetch(file);
            for (const std::string& expected : c.expected)
                EXPECT_NE(text.find(expected), std::string::npos) << c.name << ": " << expected << " in\n"
                                                                  << text;
            for (const std::string& absent : c.absent)
                EXPECT_EQ(text.find(absent), std::string::npos) << c.name << ": " << absent << " in\n"
                                                                << text;
        }
    }
    const requests::PrintoutParams params;
};

// Each payment and waiver prints its receipt: the lines it settled or lessened, the
// payment's mode and details or the waiver's reason, and the balance left. A note
// changes no money and prints nothing; a stale amount is refused without a receipt.
TEST_F(DemoDeskPrintoutsTest, PaymentsAndWaiversPrintTheirReceipt) {
    auto& cash = pelvo::C0708Request::Instance();
    auto p2 = database->QueryOne("SELECT id FROM cash_transaction WHERE patron = 'P0002'", {});
    ASSERT_TRUE(p2);
    std::string p2Key = std::to_string((*p2)[0].AsInteger());
    p2Key.insert(0, 15 - p2Key.size(), '0');
    Check({
        {"a part waived",
         [&] {
             cash.PartialW(out, "DEMO", "P0002", "O", {p2Key}, Money::FromHundredths(-250), 1, "Hardship",
                           params);
             return cash.PrintoutFile();
         },
         {"Waiver", "Patron: P0002", "owed 12.50  waived 2.50  still owed 10.00", "Waived: 2.50",
          "Reason: Hardship", "Still owed: 10.00"},
         {"Payment mode"}},
        {"a sum paid at the desk",
         [&] {
             cash.SumP(out, "DEMO", "P0001", "", Money::FromHundredths(-200), 1, 2, "CHQ 12", params);
             return cash.PrintoutFile();
         },
         {"Payment receipt", "Patron: P0001 Ada Reader",
          "000000000900002  Replacement card  owed 2.00  paid 2.00  "
          "still owed 0.00",
          "Paid by the patron: 2.00", "Payment mode: Cheque", "Payment details: CHQ 12", "Nothing is owed."},
         {"Late return"}},
        {"the whole balance paid",
         [&] {
             cash.TotalP(out, "DEMO", "P0002", "O", Money::FromHundredths(-1000), 1, 0, "", params);
             return cash.PrintoutFile();
         },
         {"Payment receipt", "owed 10.00  paid 10.00  still owed 0.00", "Paid by the patron: 10.00",
          "Payment mode: Cash", "Nothing is owed."},
         {"Payment details"}},
    });
    EXPECT_EQ(Count("SELECT COUNT(*) FROM printout WHERE kind IN ('cash-receipt', 'cash-waiver')"), 3);

    cash.Note(out, "DEMO", "P0001", {"000000000900002"}, "Paid by cheque");
    ASSERT_EQ(out.status, 0) << out.errorText;
    EXPECT_EQ(cash.GetRecord().printout.file, "");
    // The balance is settled now: a payment of the old amount is refused, printing nothing.
    cash.TotalP(out, "DEMO", "P0002", "O", Money::FromHundredths(-1000), 1, 0, "", params);
    EXPECT_EQ(out.status, kStatusFailed);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM printout WHERE kind LIKE 'cash-%'"), 3);
}

// Labels by barcode (the search forms' label dialog) and by item key (the items list),
// in the order sent, from the desk's items and the acquisitions forms' items alike; a
// barcode or key of no item refuses the whole list, naming it.
TEST_F(DemoDeskPrintoutsTest, LabelsArePrintedForTheItemsInTheirOrder) {
    requests::C0136Request byBarcode;
    auto& byKey = murek::C0903Request::Instance();
    Check({
        {"by barcode",
         [&] {
             byBarcode.ClearBarcodes();
             byBarcode.AddBarcode("B1004");
             byBarcode.AddBarcode("B1001");
             byBarcode.Execute(out, "DEMO", params);
             return byBarcode.PrintFileName();
         },
         {"West Branch\nNight Trains\nB1004\n\nMain Library\nThe Quiet Shelf\nB1001\n"},
         {}},
        {"by item key",
         [&] {
             EXPECT_TRUE(byKey.SetItems({{1002, 10}, {1002, 20}}));
             byKey.Execute(out, "DEMO", params);
             return byKey.PrintFileName();
         },
         {"Main Library\nRivers of the North\nB1002\n\nMain Library\nRivers of the North\nB1002-2\n"},
         {}},
    });
    byBarcode.ClearBarcodes();
    byBarcode.AddBarcode("B1001");
    byBarcode.AddBarcode("NO-SUCH");
    byBarcode.Execute(out, "DEMO", params);
    EXPECT_EQ(out.status, kStatusFailed);
    EXPECT_NE(out.errorText.find("NO-SUCH"), std::string::npos) << out.errorText;
    ASSERT_TRUE(byKey.SetItems({{1002, 10}, {999999, 1}}));
    byKey.Execute(out, "DEMO", params);
    EXPECT_EQ(out.status, kStatusFailed);
    EXPECT_NE(out.errorText.find("999999/1"), std::string::npos) << out.errorText;
    EXPECT_EQ(Count("SELECT COUNT(*) FROM printout WHERE kind = 'item-labels'"), 2);
}

// A volume is complete once every issue of it in the sub-library has arrived: the
// seeded volume 12 is not, until its last two issues of MAIN arrive (WEST's still wait).
TEST_F(DemoDeskPrintoutsTest, CompletedVolumesListTheVolumesWhoseIssuesAllArrived) {
    auto& volumes = murek::C0108Request::Instance();
    auto ask = [&](const std::string& subLibrary, long copy) {
        volumes.Execute(out, "DEMO", 1007, subLibrary, copy, params);
        return volumes.PrintoutFile();
    };
    Check({{"before",
            [&] { return ask("MAIN", 1); },
            {"Completed volumes of 1007", "No volume is complete yet."},
            {}}});
    ASSERT_TRUE(database->Query("UPDATE ser_issue SET arrival_date = ? WHERE doc = 1007 AND item IN (3, 4)",
                                {kToday}));
    Check({
        {"of MAIN",
         [&] { return ask("MAIN", 1); },
         {"MAIN  Vol. 12: 4 issues", "  Vol. 12, no. 1 (2026 winter)", "  Vol. 12, no. 4 (2026 autumn)"},
         {"No volume", "WEST"}},
        {"of every sub-library", [&] { return ask("", 0); }, {"MAIN  Vol. 12: 4 issues"}, {"WEST"}},
    });
    ask("WEST", 1);  // copy 1 is MAIN's
    EXPECT_EQ(out.status, kStatusFailed);
    ask("MAIN", 0);
    ASSERT_EQ(out.status, 0);
    volumes.Execute(out, "DEMO", 999999, "MAIN", 0, params);
    EXPECT_EQ(out.status, kStatusFailed);
}

// The shelf report lists what waits on the reading room's shelf longer than the days
// given since it was routed there (an item the patron has in the room is not listed);
// with the database updated those items' routing ends.
TEST_F(DemoDeskPrintoutsTest, TheShelfReportCountsTheDaysSinceAnItemWasRouted) {
    ASSERT_TRUE(
        database->Query("UPDATE reading_room SET routed_date = ? WHERE doc = 1004", {AddDays(kToday, -10)}));
    ASSERT_TRUE(
        database->Query("UPDATE reading_room SET routed_date = ? WHERE doc = 1002", {AddDays(kToday, -30)}));
    auto& report = pelvo::C0458Request::Instance();
    Check({
        {"ten days are more than seven",
         [&] {
             report.Execute(out, "DEMO", "RRMN", 7, "CALL", "", false, params);
             return report.PrintoutFile();
         },
         {"Reading room shelf report RRMN", "Not picked up within 7 days",
          "B1004  Night Trains  P0001 Ada Reader  routed 05-03-2024"},
         {"B1002", "has ended"}},
        {"but not more than eleven",
         [&] {
             report.Execute(out, "DEMO", "RRMN", 11, "TITLE", "PATRON", false, params);
             return report.PrintoutFile();
         },
         {"No item waits longer"},
         {"B1004"}},
        {"their routing ended",
         [&] {
             report.Execute(out, "DEMO", "RRMN", 7, "CALL", "", true, params);
             return report.PrintoutFile();
         },
         {"B1004  Night Trains", "The routing of these items has ended."},
         {"B1002"}},
    });
    EXPECT_EQ(Count("SELECT COUNT(*) FROM reading_room WHERE doc = 1004"), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM reading_room WHERE doc = 1002"), 1);
    report.Execute(out, "DEMO", "MAIN", 7, "CALL", "", false, params);
    EXPECT_EQ(out.status, kStatusFailed);
    report.Execute(out, "DEMO", "RRMN", 0, "CALL", "", false, params);
    EXPECT_EQ(out.status, kStatusFailed);
}

// An issue back from routing prints the slip of its title's routing lists, members in
// routing order, and names the title; an issue of no routing list or no issue is refused.
TEST_F(DemoDeskPrintoutsTest, ARoutingReturnPrintsTheRoutingSlip) {
    auto& routing = murek::C0318Request::Instance();
    Check({{"issue 1",
            [&] {
                routing.Execute(out, "DEMO", "SER-1007-01", params);
                return routing.PrintoutFile();
            },
            {"Routing slip", "SER-1007-01  Vol. 12, no. 1 (2026 winter)",
             "Routing list 1: Research department", "  1. P0001 Ada Reader\n  2. P0002"},
            {}}});
    EXPECT_EQ(routing.DocumentNumber(), 1007);
    ASSERT_TRUE(database->Query("UPDATE ser_rout SET status = 'CL' WHERE doc = 1007", {}));
    routing.Execute(out, "DEMO", "SER-1007-01", params);
    EXPECT_EQ(out.status, kStatusFailed);
    routing.Execute(out, "DEMO", "NO-SUCH", params);
    EXPECT_EQ(out.status, kStatusFailed);
}

}  // namespace
}  // namespace vorla::demo::test
