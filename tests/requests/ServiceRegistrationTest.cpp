// The records of the pick-list, vendor, find, document, batch, job-manager
// and interlibrary-loan services are registered with the lengths their
// services state, and their fields lie where the server expects them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "requests/BatchServices.h"
#include "requests/DocumentServices.h"
#include "requests/InterlibraryLoanServices.h"
#include "requests/JobManagerServices.h"
#include "requests/PickListServices.h"
#include "requests/RecordFindServices.h"
#include "requests/ServiceRecord.h"
#include "requests/VendorServices.h"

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
        {"C0116", 52772}, {"C0115", 52324}, {"C0113", 52489}, {"C0865", 52499}, {"C0147", 52784},
        {"C0114", 3959},  {"C0143", 7446},  {"C0166", 52278}, {"C0167", 2261},  {"C0539", 52280},
        {"C0140", 3663},  {"C0160", 64863}, {"C0142", 52356}, {"C0161", 19296}, {"C0141", 52268},
        {"C0154", 88283}, {"C0168", 2365},  {"C0172", 52409}, {"C0181", 3020},  {"C0183", 2355},
        {"C0145", 4810},  {"C1201", 52523}, {"C1202", 52330}, {"C1203", 52259}, {"C1206", 2256},
        {"C1207", 2270},  {"C1209", 52264}, {"C1210", 6294},  {"C0861", 2286},  {"C0868", 53458},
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
        {"C0116", "more", 2767, OffsetIn<C0116Record>("more")},
        {"C0116", "entries", 2772, OffsetIn<C0116Record>("entries")},
        {"C0115", "balance page", 2324, OffsetIn<C0115Record>("balance page")},
        {"C0113", "more", 2484, OffsetIn<C0113Record>("more")},
        {"C0113", "entries", 2489, OffsetIn<C0113Record>("entries")},
        {"C0865", "continuation number", 2485, OffsetIn<C0865Record>("continuation number")},
        {"C0865", "entries", 2499, OffsetIn<C0865Record>("entries")},
        {"C0147", "document number", 2771, OffsetIn<C0147Record>("document number")},
        {"C0147", "entries", 2784, OffsetIn<C0147Record>("entries")},
        {"C0114", "not used", 2334, OffsetIn<C0114Record>("not used")},
        {"C0114", "terms percent", 3756, OffsetIn<C0114Record>("terms percent")},
        {"C0114", "delays", 3771, OffsetIn<C0114Record>("delays")},
        {"C0114", "main account", 3786, OffsetIn<C0114Record>("main account")},
        {"C0114", "currencies", 3887, OffsetIn<C0114Record>("currencies")},
        {"C0114", "Li send method", 3917, OffsetIn<C0114Record>("Li send method")},
        {"C0114", "sub-library", 3922, OffsetIn<C0114Record>("sub-library")},
        {"C0114", "request character", 3937, OffsetIn<C0114Record>("request character")},
        {"C0114", "mail attachment", 3958, OffsetIn<C0114Record>("mail attachment")},
        {"C0143", "addresses", 2296, OffsetIn<C0143Record>("addresses")},
        {"C0143", "addresses.note", 2296 + 830, OffsetIn<C0143Record>("addresses.note")},
        {"C0166", "entries", 2278, OffsetIn<C0166Record>("entries")},
        {"C0539", "information page", 2280, OffsetIn<C0539Record>("information page")},
        {"C0140", "document numbers", 2763, OffsetIn<C0140Record>("document numbers")},
        {"C0160", "entries.item sequence numbers", 2763 + 21,
         OffsetIn<C0160Record>("entries.item sequence numbers")},
        {"C0142", "entries", 2356, OffsetIn<C0142Record>("entries")},
        {"C0161", "rows", 2292, OffsetIn<C0161Record>("rows")},
        {"C0161", "rows.value", 2292 + 40, OffsetIn<C0161Record>("rows.value")},
        {"C0161", "entry count", 9292, OffsetIn<C0161Record>("entry count")},
        {"C0172", "parameters", 2409, OffsetIn<C0172Record>("parameters")},
        {"C0181", "backup name", 2765, OffsetIn<C0181Record>("backup name")},
        {"C0145", "codes", 2310, OffsetIn<C0145Record>("codes")},
        {"C1201", "items", 2364, OffsetIn<C1201Record>("items")},
        {"C1201", "print id", 52364, OffsetIn<C1201Record>("print id")},
        {"C1201", "temporary path", 52423, OffsetIn<C1201Record>("temporary path")},
        {"C1202", "page data", 2312, OffsetIn<C1202Record>("page data")},
        {"C1202", "current position", 52312, OffsetIn<C1202Record>("current position")},
        {"C1202", "total", 52330 - 6, OffsetIn<C1202Record>("total")},
        {"C1203", "entries", 2259, OffsetIn<C1203Record>("entries")},
        {"C1207", "hour", 2268, OffsetIn<C1207Record>("hour")},
        {"C1210", "service name", 6264, OffsetIn<C1210Record>("service name")},
        {"C0861", "option flag", 2285, OffsetIn<C0861Record>("option flag")},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.offset) << c.code << " " << c.field;
}

// The interlibrary-loan client and the server place every supplier field
// after the five-character text that follows the partner code.
TEST(ServiceRegistrationTest, SupplierRecordKeepsTheFieldsThePeerExpects) {
    struct Case {
        const char* field;
        int offset;
    } cases[] = {
        {"printout value count", 2255},
        {"printout file", 2257},
        {"printout values", 2357},
        {"request number", 2457},
        {"sequence", 2466},
        {"target", 2475},
        {"first flag", 2484},
        {"partner code", 2485},
        {"partner text", 2505},
        {"letter code", 2510},
        {"old date", 2511},
        {"new date", 2519},
        {"second flag", 2527},
        {"shelving", 2528},
        {"reference number", 2558},
        {"currency", 2578},
        {"supplier cost", 2581},
        {"local cost", 2591},
        {"patron cost", 2601},
        {"keywords 1", 2611},
        {"keywords 2", 2761},
        {"customer id", 2911},
        {"letter format", 2961},
        {"protocol", 2963},
        {"supply days", 2968},
        {"expiry", 2971},
        {"delivery delay", 2974},
        {"note", 2977},
        {"information", 3277},
        {"item text", 53277},
        {"circulation note", 53307},
        {"confirmation", 53457},
    };
    auto record = MakeRecord<C0868Record>();
    for (const auto& c : cases) EXPECT_EQ(record->OffsetOf(c.field), c.offset) << c.field;
    EXPECT_EQ(record->WireLength(), 53458);
}

}  // namespace
}  // namespace vorla::requests
