// The records of the patron, item, RFID, staff user, staff permission and
// item history services are all in the wire-length registry.
#include <gtest/gtest.h>

#include <algorithm>

#include "requests/ServiceRecord.h"

namespace vorla::requests {
namespace {

TEST(WireLengthTest, PatronItemAndStaffServicesAreRegistered) {
    const char* codes[] = {"C0121", "C0125", "C0124", "C0158", "C0157", "C0106", "C0107", "C0109",
                           "C0179", "C0173", "C0606", "C0607", "C0102", "C0105", "C0169", "C0184",
                           "C1002", "C0138", "C0186", "C0182", "C0189", "C0602", "C0603", "C0608",
                           "C0601", "C0604", "C0610", "C0611", "C0612", "C0146", "C0152", "C0902"};
    const auto& all = RecordRegistry::All();
    for (const char* code : codes) {
        const bool found =
            std::any_of(all.begin(), all.end(), [&](const auto& r) { return r.serviceCode == code; });
        EXPECT_TRUE(found) << code;
    }
}

}  // namespace
}  // namespace vorla::requests
