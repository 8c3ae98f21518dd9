// Every record linked into this program adds up to the wire length its
// service states. Records register themselves when first declared, so new
// records are checked without touching this test.
#include <gtest/gtest.h>

#include <algorithm>

#include "requests/ServiceRecord.h"

namespace vorla::requests {
namespace {

TEST(WireLengthTest, EveryRecordMatchesItsStatedLength) {
    const auto& all = RecordRegistry::All();
    ASSERT_FALSE(all.empty());
    for (const auto& r : all) {
        EXPECT_EQ(r.declaredLength, r.statedLength) << r.typeName << " (" << r.serviceCode << ")";
        // A record and the 100-byte client header fit one frame.
        EXPECT_LE(r.declaredLength + 100, 100012) << r.typeName;
    }
}

TEST(WireLengthTest, SharedServicesAreRegistered) {
    const char* codes[] = {"C0101", "C0104", "C0111", "C0151", "C0112", "C0171", "C0175",
                           "C0176", "C0180", "C0188", "C0150", "C0185", "C1507", "C1502"};
    const auto& all = RecordRegistry::All();
    for (const char* code : codes) {
        const bool found =
            std::any_of(all.begin(), all.end(), [&](const auto& r) { return r.serviceCode == code; });
        EXPECT_TRUE(found) << code;
    }
}

}  // namespace
}  // namespace vorla::requests
