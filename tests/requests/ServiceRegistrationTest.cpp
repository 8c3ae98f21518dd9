// The records of the pick-list, vendor, find, document, batch, job-manager
// and interlibrary-loan services are registered with the lengths their
// services state, and their fields lie where the server expects them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "requests/DocumentServices.h"
#include "requests/ServiceRecord.h"

namespace vorla::requests {
namespace {

const RecordRegistration* Find(std::string_view code) {
    const auto& all = RecordRegistry::All();
    auto it = std::find_if(all.begin(), all.end(), [&](const auto& r) { return r.serviceCode == code; });
    return it == all.end() ? nullptr : &*it;
}

TEST(ServiceRegistrationTest, EveryRecordIsRegisteredWithItsLength) {
    struct Case {
        const char* code;
        int length;
    } cases[] = {
        {"C0141", 52268},
        {"C0154", 88283},
        {"C0168", 2365},
    };
    for (const auto& c : cases) {
        const auto* r = Find(c.code);
        ASSERT_NE(r, nullptr) << c.code;
        EXPECT_EQ(r->statedLength, c.length) << c.code;
        EXPECT_EQ(r->declaredLength, c.length) << c.code;
    }
}

template <class R>
int OffsetIn(std::string_view field) {
    return MakeRecord<R>()->OffsetOf(field);
}

TEST(ServiceRegistrationTest, FieldsLieAtTheirOffsets) {
    struct Case {
        const char* code;
        const char* field;
        int offset;
        int got;
    } cases[] = {
        {"C0141", "line count", 2264, OffsetIn<C0141Record>("line count")},
        {"C0141", "lines", 2268, OffsetIn<C0141Record>("lines")},
        {"C0154", "document count", 38255, OffsetIn<C0154Record>("document count")},
        {"C0154", "third number", 38261, OffsetIn<C0154Record>("third number")},
        {"C0154", "first position", 38267, OffsetIn<C0154Record>("first position")},
        {"C0154", "count", 38273, OffsetIn<C0154Record>("count")},
        {"C0154", "total", 38277, OffsetIn<C0154Record>("total")},
        {"C0154", "page", 38283, OffsetIn<C0154Record>("page")},
        {"C0168", "value", 2335, OffsetIn<C0168Record>("value")},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.offset) << c.code << " " << c.field;
}

}  // namespace
}  // namespace vorla::requests
