// RFID item services: tag operations and tag data as tuples.
#include <gtest/gtest.h>

#include "requests/RfidItemServices.h"
#include "support/StandInServiceFixture.h"

namespace vorla::requests {
namespace {

using vorla::test::At;
using vorla::test::Entries;
using vorla::test::Padded;

class RfidItemServicesTest : public vorla::test::StandInServiceFixture {};

TEST_F(RfidItemServicesTest, TagOperationsSendTheirSubFunctionAndTheReaderAddressCut) {
    auto& request = C0186Request::Instance();
    const char* subs[] = {"CHECK-IN", "CHECK-OUT", "UPD-ITEM", "READ-LBL"};
    for (int op = 1; op <= 4; ++op) {
        request.Execute(out, "LIB01", op, 4711, 2, "192.168.100.200:10001-extra");
        EXPECT_EQ(out.status, 0);
        const std::string sent = ReceivedLast();
        ASSERT_EQ(sent.size(), 2290u);
        EXPECT_EQ(At(sent, 10, 10), Padded(subs[op - 1], 10));
        EXPECT_EQ(At(sent, 2255, 35), "000004711000002192.168.100.200:1000");
    }
    request.Execute(out, "LIB01", 5, 1, 1, "");
    EXPECT_EQ(out.status, kStatusValueDoesNotFit);
}

TEST_F(RfidItemServicesTest, LabelPairsBecomeTuplesAndAnEmptyValueStays) {
    Reply<C0182Record>("GET", [](C0182Record& r) {
        r.count = 3;
        r.data = Entries({"itemid", "3120001", "itemtype", "001", "itemtitle", ""}, false);
    });
    auto& request = C0182Request::Instance();
    request.Get(out, "LIB01", 4711, 2);
    EXPECT_EQ(Sent<C0182Record>()->header.subFunction, "GET");
    EXPECT_EQ(request.Labels(),
              (std::vector<LabelField>{{"itemid", "3120001"}, {"itemtype", "001"}, {"itemtitle", ""}}));
    EXPECT_FALSE(request.Broken());

    Reply<C0182Record>("GET", [](C0182Record& r) { r.count = 0; });
    request.Get(out, "LIB01", 4711, 2);
    EXPECT_TRUE(request.Labels().empty());
}

TEST_F(RfidItemServicesTest, PropertyTriplesStopAtTheFirstBrokenGroup) {
    Reply<C0189Record>("GET", [](C0189Record& r) {
        r.count = 3;
        r.data = Entries({"ItemId", "42", "S", "Parts", "2", "I"}, false) + "0004Sec" + "9999";
    });
    auto& request = C0189Request::Instance();
    request.Get(out, "LIB01", 1, 1);
    EXPECT_EQ(request.Properties(), (std::vector<TagProperty>{{"ItemId", "42", "S"}, {"Parts", "2", "I"}}));
    EXPECT_TRUE(request.Broken());

    // A failed call leaves nothing to write to a tag.
    Status("C0189", "GET", 16, "no item");
    request.Get(out, "LIB01", 1, 1);
    EXPECT_TRUE(request.Properties().empty());
}

}  // namespace
}  // namespace vorla::requests
