// Every cataloguing record: its fields add up to the wire length its service
// states, the fields lie where the service says, the width-0 markers are in
// its width table, and the registry knows it.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <tuple>

#include "catalog/records/requests/DocumentRequests.h"
#include "catalog/records/requests/HoldingsCreateRequest.h"
#include "catalog/records/requests/HoldingsRequests.h"
#include "catalog/records/requests/IndexScanRequests.h"
#include "catalog/records/requests/InventoryRequests.h"
#include "catalog/records/requests/ObjectRequests.h"
#include "catalog/records/requests/RecordTreeRequests.h"
#include "catalog/records/requests/UnionCatalogRequests.h"

namespace vorla::catalog {
namespace {

using requests::MakeRecord;
using requests::RecordRegistry;
using requests::ServiceRecord;

using AllRecords =
    std::tuple<C0201Record, C0202Record, C0203Record, C0204Record, C0206Record, C0226Record, C1505Record,
               C0213Record, C0214Record, C0224Record, C0225Record, C0205Record, C0208Record, C0210Record,
               C0211Record, C1503Record, C1504Record, C1506Record, C0227Record, C0228Record, C0207Record,
               C0212Record, C0215Record, C0216Record, C0218Record, C0219Record, C0220Record, C0221Record,
               C0222Record, C0223Record, C0914Record, C0917Record, C0103Record>;

// Calls f once for each type in AllRecords, in tuple order. No record is passed: the type itself
// goes in as an explicit template argument, so f has to be a callable with one template parameter
// and no arguments, like the lambdas below. The tuple serves as a list of types and is never
// built. A new record reaches the two tests that use this helper once it is added to AllRecords.
template <class F>
void ForEachRecord(F&& f) {
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        (f.template operator()<std::tuple_element_t<I, AllRecords>>(), ...);
    }
    (std::make_index_sequence<std::tuple_size_v<AllRecords>>{});
}

// Holds kWireLength against three figures: DeclaredLength, the size of the packed image and the
// sum of the described widths. The checks are EXPECTs, so one wrong record does not keep the
// others from being tested.
TEST(CatalogRecordsTest, EveryRecordPacksToItsStatedLengthWithItsCode) {
    ForEachRecord([]<class R>() {
        auto r = MakeRecord<R>();
        EXPECT_EQ(R::DeclaredLength(), R::kWireLength) << R::kServiceCode;
        // Pack has to run first, because the next two checks read the image it leaves.
        r->Pack();
        EXPECT_EQ(r->Image().size(), static_cast<std::size_t>(R::kWireLength)) << R::kServiceCode;
        EXPECT_EQ(r->Image().substr(0, 5), R::kServiceCode);
        // The widths of the table, each group's row once per copy, make the same length.
        int total = 0;
        // A dot in the name marks a row inside a group. The group's own row already gives width
        // times count for its copies, so adding the inner rows would count their bytes twice. A
        // group of width 14 and count 3 adds 42, and its dotted rows add nothing.
        for (const auto& f : r->Describe())
            if (f.name.find('.') == std::string::npos)  // top level: a group counts its rows
                total += f.width * f.count;
        EXPECT_EQ(total, R::kWireLength) << R::kServiceCode;
    });
}

TEST(CatalogRecordsTest, RegistryFindsEveryCodeWithItsLength) {
    const auto& all = RecordRegistry::All();
    ForEachRecord([&]<class R>() {
        const auto found = std::find_if(all.begin(), all.end(),
                                        [](const auto& e) { return e.serviceCode == R::kServiceCode; });
        // This has to be an ASSERT, because the lines after it dereference found. It returns from
        // this lambda alone, so the records after a missing one are still looked up.
        ASSERT_NE(found, all.end()) << R::kServiceCode;
        EXPECT_EQ(found->statedLength, R::kWireLength);
        EXPECT_EQ(found->declaredLength, R::kWireLength);
    });
}

// Markers: fields the width tables declare with no bytes on the wire.
TEST(CatalogRecordsTest, WidthTablesHoldTheDeclaredMarkers) {
    const auto markers = [](const ServiceRecord& r) {
        // auto makes widths a copy, so dropping its last entry leaves the record's own table as it
        // was.
        auto widths = r.FieldWidthTable();
        // With the terminator left in, a record without markers would count 1 and each figure
        // below would be one too high.
        widths.pop_back();  // the terminating 0
        return std::count(widths.begin(), widths.end(), 0);
    };
    // The temporary record lives until the end of the full expression, so the reference handed to
    // markers stays valid while it counts.
    EXPECT_EQ(markers(*MakeRecord<C0202Record>()), 1);
    EXPECT_EQ(markers(*MakeRecord<C0203Record>()), 1);
    EXPECT_EQ(markers(*MakeRecord<C0214Record>()), 1);
    EXPECT_EQ(markers(*MakeRecord<C0208Record>()), 1);
    EXPECT_EQ(markers(*MakeRecord<C0205Record>()), 1);
    EXPECT_EQ(markers(*MakeRecord<C0227Record>()), 1);
    EXPECT_EQ(markers(*MakeRecord<C0228Record>()), 1);
    EXPECT_EQ(markers(*MakeRecord<C0212Record>()), 2);
    EXPECT_EQ(markers(*MakeRecord<C0207Record>()), 1);
    EXPECT_EQ(markers(*MakeRecord<C0219Record>()), 2);
    EXPECT_EQ(markers(*MakeRecord<C0223Record>()), 1);
    EXPECT_EQ(markers(*MakeRecord<C0914Record>()), 1);
    // Records without markers are checked too: a terminator counted by mistake would give 1 here.
    EXPECT_EQ(markers(*MakeRecord<C0204Record>()), 0);
    EXPECT_EQ(markers(*MakeRecord<C1506Record>()), 0);
}

// One expected field position. Rows for different record classes fit in one array because make is
// a plain function pointer that returns the common base.
struct OffsetCase {
    std::unique_ptr<ServiceRecord> (*make)();
    const char* field;
    // A position in the packed image: the request kind of C0214, listed at 2284, is read from the
    // raw image at that same position in DocumentRequestsTest.
    int offset;
};

// Gives each record class the one signature that OffsetCase::make needs, by converting the result
// to a base pointer.
template <class R>
std::unique_ptr<ServiceRecord> Make() {
    return MakeRecord<R>();
}

TEST(CatalogRecordsTest, FieldsLieAtTheirStatedOffsets) {
    // Neighbouring rows check each other. The block text lies 19 past the document number in
    // C0202, C0204 and C0214 (2581 - 2562 in C0204), and the 90 locations of C0225 fill 92304 -
    // 2304 = 90000 bytes, 1000 for each.
    const OffsetCase cases[] = {
        {Make<C0204Record>, "printout parameters", 2357},
        {Make<C0204Record>, "print format", 2457},
        {Make<C0204Record>, "document block: document number", 2562},
        {Make<C0204Record>, "document block: text", 2581},
        {Make<C1505Record>, "check codes", 2285},
        {Make<C1505Record>, "linked count", 5167},
        {Make<C1505Record>, "linked documents", 5170},
        {Make<C0206Record>, "bibliographic document number", 2269},
        {Make<C0201Record>, "package file", 2355},
        {Make<C0202Record>, "second extra text", 2467},
        {Make<C0202Record>, "document block: document number", 2667},
        {Make<C0202Record>, "document block: text", 2686},
        {Make<C0203Record>, "update option", 5157},
        {Make<C0203Record>, "changed flag", 5168},
        {Make<C0203Record>, "document block: total length", 5582},
        {Make<C0203Record>, "document block: text", 5588},
        {Make<C0214Record>, "request kind", 2284},
        {Make<C0214Record>, "record text", 2287},
        {Make<C0214Record>, "document block: document number", 52287},
        {Make<C0214Record>, "document block: text", 52306},
        {Make<C0224Record>, "answer text", 2284},
        {Make<C0225Record>, "locations", 2304},
        {Make<C0225Record>, "location count", 92304},
        {Make<C0213Record>, "server file name", 2295},
        {Make<C0208Record>, "scan options", 2276},
        {Make<C0208Record>, "start position", 2306},
        {Make<C0208Record>, "scan filter", 4318},
        {Make<C0208Record>, "position key", 4822},
        {Make<C0208Record>, "line count", 6822},
        {Make<C0208Record>, "key after", 8826},
        {Make<C0208Record>, "lines", 10826},
        {Make<C0205Record>, "heading tag", 2269},
        {Make<C0205Record>, "heading text", 2274},
        {Make<C0210Record>, "document numbers", 2269},
        {Make<C0211Record>, "text", 2260},
        {Make<C1506Record>, "entry count", 2266},
        {Make<C1506Record>, "entries", 2270},
        {Make<C1503Record>, "extra flag", 2475},
        {Make<C1503Record>, "check codes", 2476},
        {Make<C1503Record>, "check text", 2638},
        {Make<C1504Record>, "line count", 4417},
        {Make<C1504Record>, "lines", 4421},
        {Make<C0227Record>, "more flag", 2288},
        {Make<C0227Record>, "lines", 2293},
        {Make<C0228Record>, "start text", 2365},
        {Make<C0228Record>, "last page key", 4369},
        {Make<C0228Record>, "more-after flag", 4373},
        {Make<C0228Record>, "lines", 4379},
        {Make<C0216Record>, "inventory date", 2722},
        {Make<C0216Record>, "OPAC note", 2745},
        {Make<C0216Record>, "item code", 3345},
        {Make<C0216Record>, "enumeration sort key", 3393},
        {Make<C0215Record>, "total", 2306},
        {Make<C0215Record>, "lines", 2312},
        {Make<C0218Record>, "first position", 2272},
        {Make<C0218Record>, "lines", 2288},
        {Make<C0212Record>, "server file", 2367},
        {Make<C0212Record>, "owner count", 2467},
        {Make<C0212Record>, "owners", 2471},
        {Make<C0207Record>, "holdings libraries", 2264},
        {Make<C0207Record>, "linked base", 4764},
        {Make<C0207Record>, "holdings option flag", 4778},
        {Make<C0221Record>, "title", 2284},
        {Make<C0221Record>, "file size", 3189},
        {Make<C0221Record>, "notes 1 to 3", 5223},
        {Make<C0221Record>, "notes 4 and 5", 6723},
        {Make<C0221Record>, "date 1", 10723},
        {Make<C0221Record>, "creation date", 11239},
        {Make<C0221Record>, "copyright notice flag", 13667},
        {Make<C0221Record>, "expiry date", 13684},
        {Make<C0221Record>, "sub-library", 14143},
        {Make<C0221Record>, "view time", 14151},
        {Make<C0222Record>, "directory", 4355},
        {Make<C0222Record>, "file size", 4560},
        {Make<C0220Record>, "reply document number", 2295},
        {Make<C0220Record>, "total", 2320},
        {Make<C0220Record>, "lines", 2326},
        {Make<C0219Record>, "object count", 2270},
        {Make<C0219Record>, "objects", 2274},
        {Make<C0223Record>, "object sequence", 2278},
        {Make<C0223Record>, "information text", 2284},
        {Make<C0914Record>, "shelf report number", 2457},
        {Make<C0914Record>, "single answer", 3507},
        {Make<C0914Record>, "second count", 5513},
        {Make<C0914Record>, "not-in-place flag", 5524},
        {Make<C0914Record>, "list count", 5525},
        {Make<C0914Record>, "list entries", 5529},
        {Make<C0917Record>, "result file name", 2555},
        {Make<C0917Record>, "total", 2671},
        {Make<C0917Record>, "data", 2677},
    };
    for (const auto& c : cases) {
        // The record is not packed, so the offsets come from its layout and do not depend on field
        // values.
        const auto record = c.make();
        // Names such as "lines" occur in several records, so a failure has to show the service as
        // well.
        EXPECT_EQ(record->OffsetOf(c.field), c.offset) << record->ServiceCode() << " " << c.field;
    }
}

// Group rows have their stated widths: the C1506 entry 115, the C0219 object 701.
TEST(CatalogRecordsTest, GroupRowsHaveTheirStatedWidths) {
    // A row width is multiplied by the copies in its group, so an error of one byte here would
    // move the fields behind the group by one byte for each copy.
    EXPECT_EQ(requests::LayoutWidth<TreeEntry>(), 115);
    EXPECT_EQ(requests::LayoutWidth<ObjectTitle>(), 701);
    EXPECT_EQ(requests::LayoutWidth<LinkedDocument>(), 14);
    EXPECT_EQ(requests::LayoutWidth<OwnerChoice>(), 6);
}

}  // namespace
}  // namespace vorla::catalog
