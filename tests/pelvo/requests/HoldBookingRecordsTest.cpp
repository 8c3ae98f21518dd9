// The hold, booking, reading-room and desk-administration records: cleared to
// their wire lengths with their codes, registered, and with the offsets their
// callers rely on.
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include "circulation/HoldRecords.h"
#include "pelvo/requests/BookingRecords.h"

namespace vorla::pelvo {
namespace {

using requests::MakeRecord;
using requests::RecordRegistry;

using HoldBookingRecords =
    std::tuple<C0419Record, C0405Record, C0415Record, C0448Record, C0429Record, C0430Record, C0470Record,
               C0469Record, C0478Record, C0427Record, C0454Record, C0485Record, C0420Record, C0421Record,
               C0471Record, C0472Record, C0451Record, C0456Record, C0458Record, C0481Record, C0468Record>;

// Calls f once per type in the tuple, in tuple order. No record is passed in: the type goes as an
// explicit template argument, so f has to be a lambda with its own template parameter list, such
// as []<class R>(). A type added to the tuple is visited without a change here.
template <class F>
void ForEachRecord(F&& f) {
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        (f.template operator()<std::tuple_element_t<I, HoldBookingRecords>>(), ...);
    }
    (std::make_index_sequence<std::tuple_size_v<HoldBookingRecords>>{});
}

TEST(HoldBookingRecordsTest, ClearedRegisteredAndRoundTripped) {
    const auto& all = RecordRegistry::All();
    ForEachRecord([&]<class R>() {
        auto record = MakeRecord<R>();
        EXPECT_EQ(record->WireLength(), R::kWireLength) << R::kServiceCode;
        EXPECT_EQ(record->Image().size(), static_cast<std::size_t>(R::kWireLength)) << R::kServiceCode;
        // The image opens with the service code in ten characters: five such as C0419, then five
        // blanks.
        EXPECT_EQ(record->Image().substr(0, 10), std::string(R::kServiceCode) + "     ");
        const bool found = std::any_of(all.begin(), all.end(),
                                       [](const auto& r) { return r.serviceCode == R::kServiceCode; });
        EXPECT_TRUE(found) << R::kServiceCode;
        // A cleared image unpacks and packs to itself.
        const std::string cleared = record->Image();
        // Unpack fills the fields from the image and Pack writes them back, so a field whose empty
        // value packs differently from the cleared image shows up here. The copy in cleared is
        // needed because Pack rewrites the image being compared.
        record->Unpack();
        record->Pack();
        EXPECT_EQ(record->Image(), cleared) << R::kServiceCode;
    });
}

TEST(HoldBookingRecordsTest, OffsetsThatCallersRelyOn) {
    struct Case {
        // Held through the base class so that rows of different record types fit in one array;
        // each row owns its record.
        std::unique_ptr<requests::ServiceRecord> record;
        const char* field;
        int offset;
    };
    // Offsets count from zero over the whole image, header included. They are plain numbers, so a
    // field widened ahead of one of these makes the test fail. The recall type at 2941, for
    // example, is where the hold tests read the two characters sent by a C0419 recall.
    Case cases[] = {
        {MakeRecord<C0419Record>(), "override", 2490},
        {MakeRecord<C0419Record>(), "recall type", 2941},
        {MakeRecord<C0419Record>(), "enumeration", 2990},
        {MakeRecord<C0419Record>(), "override list", 3210},
        {MakeRecord<C0419Record>(), "second lines", 13380},
        {MakeRecord<C0415Record>(), "lines", 2292},
        {MakeRecord<C0429Record>(), "override allowed", 2514},
        {MakeRecord<C0429Record>(), "check lines", 2681},
        {MakeRecord<C0478Record>(), "lines", 2584},
        {MakeRecord<C0485Record>(), "printout", 4285},
        {MakeRecord<C0420Record>(), "override list", 2677},
        {MakeRecord<C0420Record>(), "additional information", 12843},
        {MakeRecord<C0421Record>(), "pickup location", 2759},
        {MakeRecord<C0421Record>(), "deletion note", 2957},
        {MakeRecord<C0454Record>(), "lines", 2312},
        {MakeRecord<C0471Record>(), "patron booking", 2810},
        {MakeRecord<C0471Record>(), "items", 2826},
        {MakeRecord<C0471Record>(), "print devices", 12828},
        {MakeRecord<C0471Record>(), "printout file", 12928},
        {MakeRecord<C0472Record>(), "filters", 2274},
        {MakeRecord<C0472Record>(), "more flag", 4674},
        {MakeRecord<C0451Record>(), "start position", 2420},
        {MakeRecord<C0458Record>(), "update database", 2484},
        {MakeRecord<C0481Record>(), "group code", 2260},
        {MakeRecord<C0468Record>(), "birth date", 3637},
        {MakeRecord<C0468Record>(), "first name", 4985},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.record->OffsetOf(c.field), c.offset) << c.record->ServiceCode() << " " << c.field;
}

}  // namespace
}  // namespace vorla::pelvo
