// Inventory marking through the cataloguing client's own request: the parameters set,
// the counts, barcodes marked with the faults the parameters ask for, and the printout
// of those faults; the marking is refused to a user who may not change items.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "DemoFixture.h"
#include "catalog/records/requests/InventoryRequests.h"
#include "core/SessionValues.h"
#include "tools/demo/DemoFiles.h"

namespace vorla::demo::test {
namespace {

using namespace vorla::catalog;

class DemoInventoryServicesTest : public DemoFixture {
  protected:
    static MarkingValues Values() {
        MarkingValues v;
        v.shelfReport = "SHELF-1";
        v.processStatuses = "";
        v.wantPopup = true;
        v.notInDatabase = v.onLoan = v.lostOrMissing = v.notInPlace = true;
        return v;
    }
    std::string Served(const std::string& path) {
        std::ifstream in(std::filesystem::path(FileFolderOf(DatabasePath())) / path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
};

TEST_F(DemoInventoryServicesTest, BarcodesAreMarkedWithTheFaultsAskedFor) {
    C0914Request& marking = C0914Request::Instance();
    marking.Permission(out, "DEMO");
    ASSERT_EQ(out.status, 0) << out.errorText;
    marking.Check(out, "DEMO", Values());
    ASSERT_EQ(out.status, 0) << out.errorText;
    marking.Count(out, "DEMO", Values());
    ASSERT_EQ(out.status, 0) << out.errorText;
    // The library's items first, then those found so far.
    const long all = marking.FirstCount();
    EXPECT_GT(all, 8);
    EXPECT_EQ(marking.SecondCount(), 0);

    const struct {
        const char* barcode;
        const char* answer;
    } cases[] = {
        {"B1001", "B1001 The Quiet Shelf: marked"},
        {"B1005", "on loan"},  // overdue with P0001
        {"B1004", "lost or missing"},
        {"NOSUCH1", "not in the database"},
    };
    for (const auto& c : cases) {
        marking.Single(out, c.barcode, true);
        ASSERT_EQ(out.status, 0) << c.barcode << ": " << out.errorText;
        EXPECT_NE(marking.SingleAnswer().find(c.answer), std::string::npos)
            << c.barcode << ": " << marking.SingleAnswer();
    }
    marking.Count(out, "DEMO", Values());
    ASSERT_EQ(out.status, 0) << out.errorText;
    EXPECT_EQ(marking.FirstCount(), all);
    EXPECT_EQ(marking.SecondCount(), 3);  // the barcode the database lacks is no item found

    requests::PrintoutParams params;
    marking.Print(out, params);
    ASSERT_EQ(out.status, 0) << out.errorText;
    const std::string text = Served(marking.PrintoutFile());
    EXPECT_NE(text.find("B1005"), std::string::npos) << text;
    EXPECT_NE(text.find("NOSUCH1"), std::string::npos) << text;
    EXPECT_EQ(text.find("B1001 "), std::string::npos) << "an item without faults is not listed\n" << text;
}

TEST_F(DemoInventoryServicesTest, AMarkingNeedsItsShelfReportAndTheItemFunction) {
    C0914Request& marking = C0914Request::Instance();
    MarkingValues none = Values();
    none.shelfReport = "";
    marking.Check(out, "DEMO", none);
    EXPECT_EQ(out.status, kStatusField);
    EXPECT_EQ(out.errorNumber, 1);

    ASSERT_TRUE(SetStaffLogin("CLERK", kPassword));
    marking.Check(out, "DEMO", Values());
    EXPECT_NE(out.status, 0);
    // Without parameters of his own, the clerk's barcode is not marked either.
    marking.Single(out, "B1001", true);
    EXPECT_NE(out.status, 0);
    EXPECT_FALSE(database->QueryOne("SELECT 1 FROM inventory_mark WHERE user = 'CLERK'", {}));
}

}  // namespace
}  // namespace vorla::demo::test
