// Every circulation record: cleared to its wire length with its code, and a
// round trip with every field at full width.
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include "circulation/HoldRecords.h"
#include "circulation/LoanRecords.h"
#include "pelvo/requests/BookingRecords.h"
#include "pelvo/requests/CashRecords.h"
#include "pelvo/requests/ItemRecords.h"
#include "pelvo/requests/PatronLoanRecords.h"
#include "pelvo/requests/PatronRecords.h"
#include "pelvo/requests/PhotoRecords.h"
#include "pelvo/requests/ReturnRecords.h"

namespace vorla::pelvo {
namespace {

using requests::Codec;
using requests::FieldInfo;
using requests::MakeRecord;
using requests::RecordRegistry;

using AllRecords =
    std::tuple<C0441Record, C0445Record, C0440Record, C0411Record, C0443Record, C0434Record, C0401Record,
               C0453Record, C0407Record, C0482Record, C0408Record, C0413Record, C0462Record, C0414Record,
               C0417Record, C0466Record, C0467Record, C0423Record, C0450Record, C0449Record, C0459Record,
               C0412Record, C0446Record, C0437Record, C0444Record, C0436Record, C0442Record, C0463Record,
               C0439Record, C0404Record, C0438Record, C0452Record, C0464Record, C0465Record, C0460Record,
               C0457Record, C0461Record, C0475Record, C0424Record, C0447Record, C0406Record, C0402Record,
               // holds, bookings, photocopy requests, desk utilities and the cash account
               C0471Record, C0472Record, C0451Record, C0456Record, C0458Record, C0481Record, C0468Record, C0705Record, C0711Record, C0710Record, C0708Record, C0706Record, C0704Record, C0703Record, C0709Record, C0419Record, C0405Record, C0415Record, C0448Record, C0429Record, C0430Record, C0470Record, C0469Record, C0478Record, C0427Record, C0454Record, C0485Record, C0420Record, C0421Record, C0422Record, C0410Record, C0416Record, C0409Record, C0483Record, C0484Record, C0426Record, C0435Record, C0431Record, C0433Record, C0432Record, C0474Record, C0476Record, C0428Record>;

// Calls f once for each type in AllRecords, in tuple order. The record type is f's only template
// parameter and no argument could deduce it, so f has to be a lambda of the form []<class R>() and
// is called through its operator() by name. A record left out of the tuple is left out of every
// test that loops this way.
template <class F>
void ForEachRecord(F&& f) {
    // A pack of indices can only be deduced from an argument, so this lambda is called at once
    // with an index sequence as long as the tuple. The comma fold runs the calls from left to
    // right.
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        (f.template operator()<std::tuple_element_t<I, AllRecords>>(), ...);
    }
    (std::make_index_sequence<std::tuple_size_v<AllRecords>>{});
}

// Every character of every field used: texts full of letters, numbers and
// amounts full of digits; fillers stay blank.
// A group's fields are described for its first row; the other rows repeat them.
std::string FullImage(const requests::ServiceRecord& record) {
    // Starts as blanks over the whole wire length. Characters that no described field claims stay
    // blank, and the round trip expects them back that way.
    std::string image(static_cast<std::size_t>(record.WireLength()), ' ');
    const auto fields = record.Describe();
    // n runs on over fields, rows and elements instead of starting again. A text field of three
    // becomes "ABC" and a number of three after it "456", so a field packed a few characters off
    // its place shows up as a difference.
    int n = 0;
    for (const FieldInfo& f : fields) {
        if (f.codec == Codec::Group || f.codec == Codec::Blank || f.codec == Codec::Marker)
            continue;
        // A field outside a group has one row. A field belongs to a group when its name starts
        // with the group's name and a dot, which is what rfind with position 0 tests. With a group
        // "x" of count 3 and stride 20, the field "x.y" is filled three times, 20 characters
        // apart.
        int rows = 1, rowStride = 0;
        for (const FieldInfo& g : fields)
            if (g.codec == Codec::Group && f.name.rfind(g.name + ".", 0) == 0)
                rows = g.count, rowStride = g.stride;
        for (int row = 0; row < rows; ++row)
            for (int e = 0; e < f.count; ++e) {
                // The offset is that of the first element in the first row. With offset 100, row
                // stride 20 and element stride 4, element 1 of row 2 starts at 100 + 40 + 4 = 144.
                auto at = image.begin() + f.offset + row * rowStride + e * f.stride;
                // The digits run from 1 to 9 and leave out 0, so the leading column of a number
                // counts and a value that loses a digit cannot come back equal. Texts have no
                // blanks that trimming could hide.
                for (int i = 0; i < f.width; ++i, ++n)
                    at[i] = f.codec == Codec::Text ? static_cast<char>('A' + n % 26)
                                                   : static_cast<char>('1' + n % 9);
            }
    }
    // The loop has also filled the header, so the code and its five blanks go in last. Ten
    // characters replace ten, which keeps the wire length.
    image.replace(0, 10, std::string(record.ServiceCode()) + "     ");
    return image;
}

TEST(CirculationRecordsTest, ClearedRecordsHaveTheirLengthAndCode) {
    ForEachRecord([]<class R>() {
        auto record = MakeRecord<R>();
        const std::string& image = record->Image();
        // A failed ASSERT returns from the lambda only, so the remaining records are still
        // checked. It also keeps the substr calls below from running on a record of the wrong
        // length.
        ASSERT_EQ(record->WireLength(), R::kWireLength) << R::kServiceCode;
        EXPECT_EQ(image.substr(0, 10), std::string(R::kServiceCode) + "     ");
        for (const FieldInfo& f : record->Describe()) {
            if (f.codec != Codec::Number && f.codec != Codec::Money)
                continue;
            // Cleared numbers and amounts are zero digits over their full width, not blanks. No
            // row stride is added, so for a field in a group this looks at the first row.
            for (int e = 0; e < f.count; ++e)
                EXPECT_EQ(image.substr(static_cast<std::size_t>(f.offset + e * f.stride),
                                       static_cast<std::size_t>(f.width)),
                          std::string(static_cast<std::size_t>(f.width), '0'))
                    << R::kServiceCode << " " << f.name;
        }
    });
}

TEST(CirculationRecordsTest, FullWidthRoundTrip) {
    ForEachRecord([]<class R>() {
        auto record = MakeRecord<R>();
        const std::string full = FullImage(*record);
        // Unpack spreads the image over the members and Pack writes the image again from them. A
        // field that is missing, too narrow or overlapping its neighbour therefore changes the
        // result.
        record->SetImage(full);
        record->Unpack();
        record->Pack();
        EXPECT_EQ(record->Image(), full) << R::kServiceCode;
    });
}

TEST(CirculationRecordsTest, LoanRecordClearsTo23609) {
    auto record = MakeRecord<C0441Record>();
    // The block lines start at 13609, which leaves them 10000 characters up to the end at 23609.
    EXPECT_EQ(record->Image().size(), 23609u);
    EXPECT_EQ(record->OffsetOf("condition count"), 2928);
    EXPECT_EQ(record->OffsetOf("first sign"), 11550);
    EXPECT_EQ(record->OffsetOf("block lines"), 13609);
}

TEST(CirculationRecordsTest, FillerAndUnsentFields) {
    auto record = MakeRecord<C0452Record>();
    // The image is 2269 + 50 = 2319 characters. The Z part lies in the filler, whose content is
    // not carried through Unpack and Pack: it comes back blank.
    record->SetImage(std::string(2269, 'X') + std::string(50, 'Z'));
    record->Unpack();
    record->Pack();
    EXPECT_EQ(record->Image().substr(2269), std::string(50, ' '));
    EXPECT_EQ(record->OffsetOf("address change allowed"), 2267);
    EXPECT_EQ(MakeRecord<C0412Record>()->OffsetOf("holds waiting"), 2275);
    EXPECT_EQ(MakeRecord<C0413Record>()->OffsetOf("patron id"), 2290);
    EXPECT_EQ(MakeRecord<C0466Record>()->OffsetOf("line count"), 2270);
    // The width tables keep the declared field that is not on the wire.
    const auto widths = MakeRecord<C0412Record>()->FieldWidthTable();
    // The last entry is kept out of the search, so a 0 there would not satisfy the check. A search
    // without a hit returns widths.end() - 1, and that is what the result is compared with.
    EXPECT_NE(std::find(widths.begin(), widths.end() - 1, 0), widths.end() - 1);
}

TEST(CirculationRecordsTest, OffsetsThatCallersRelyOn) {
    struct Case {
        std::unique_ptr<requests::ServiceRecord> record;
        const char* field;
        int offset;
    };
    // The cases own their records through unique_ptr and cannot be copied, so they stand in a
    // plain array and the loop below takes them by reference.
    Case cases[] = {
        {MakeRecord<C0445Record>(), "override list", 2508},
        {MakeRecord<C0445Record>(), "check lines", 4693},
        {MakeRecord<C0404Record>(), "override list", 2270},
        {MakeRecord<C0439Record>(), "cash limit", 2785},
        {MakeRecord<C0439Record>(), "rush cataloguing permission", 4022},
        {MakeRecord<C0414Record>(), "selected position", 2290},
        {MakeRecord<C0414Record>(), "first position", 2296},
        {MakeRecord<C0414Record>(), "page count", 2302},
        {MakeRecord<C0461Record>(), "lines", 3060},
        {MakeRecord<C0406Record>(), "description", 2799},
        {MakeRecord<C0406Record>(), "line count", 3125},
        {MakeRecord<C0402Record>(), "entry count", 3930},
        {MakeRecord<C0402Record>(), "line count", 30934},
        {MakeRecord<C0453Record>(), "list", 2859},
        {MakeRecord<C0442Record>(), "patron id", 15223},
        {MakeRecord<C0442Record>(), "display text", 15401},
        {MakeRecord<C0460Record>(), "item tree titles", 2807},
        {MakeRecord<C0411Record>(), "loans", 2484},
        {MakeRecord<C0443Record>(), "entries", 2466},
        {MakeRecord<C0444Record>(), "entries", 2466},
        {MakeRecord<C0401Record>(), "entries", 2276},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.record->OffsetOf(c.field), c.offset) << c.record->ServiceCode() << " " << c.field;
}

TEST(CirculationRecordsTest, TwoListsInOneField) {
    auto record = MakeRecord<C0436Record>();
    record->firstCount = 2;
    record->secondCount = 1;
    // Each entry opens with four digits that give its length including those digits: "a" is 4 + 1
    // = 0005 and "second" is 4 + 6 = 0010. The first list takes two entries from the front and the
    // second list goes on where it ends.
    record->lines = "0005a0005b0010second";
    requests::KeptList first, second;
    first.Take(*record, kC0436FirstLines);
    second.Take(*record, kC0436SecondLines);
    EXPECT_EQ(first.Texts(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(second.Texts(), (std::vector<std::string>{"second"}));

    // Both counts 0: two empty lists.
    record->firstCount = record->secondCount = 0;
    // Both lists still hold the entries from above, so this also shows that Take replaces the old
    // content rather than adding to it.
    first.Take(*record, kC0436FirstLines);
    second.Take(*record, kC0436SecondLines);
    EXPECT_TRUE(first.Empty());
    EXPECT_TRUE(second.Empty());

    auto restore = MakeRecord<C0447Record>();
    restore->firstCount = 1;
    restore->secondCount = 2;
    restore->lines = "0007one0007two0009three";
    // Only the second list is taken. It has to step over the one entry of the first list by
    // itself, using firstCount, without first having been taken before it.
    second.Take(*restore, kC0447SecondLines);
    EXPECT_EQ(second.Texts(), (std::vector<std::string>{"two", "three"}));
}

TEST(CirculationRecordsTest, RegistryHoldsEveryCirculationCode) {
    const auto& all = RecordRegistry::All();
    ForEachRecord([&]<class R>() {
        // The check runs in one direction: each record in the tuple must be registered, while a
        // registered code that is not in the tuple goes unnoticed.
        const bool found = std::any_of(all.begin(), all.end(),
                                       [](const auto& r) { return r.serviceCode == R::kServiceCode; });
        EXPECT_TRUE(found) << R::kServiceCode;
    });
}

}  // namespace
}  // namespace vorla::pelvo
