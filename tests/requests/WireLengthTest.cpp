// Every record linked into this program adds up to the wire length its
// service states. Records register themselves when first declared, so new
// records are checked without touching this test.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace vorla::requests
