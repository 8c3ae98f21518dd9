// The interlibrary-loan records: where their fields lie, markers, money, and
// the fields this client never writes travelling back unchanged.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "norrel/partners/requests/InterlibraryRecords.h"
#include "requests/SavedRecord.h"
#include "support/TempDir.h"

namespace vorla::norrel {
namespace {

using requests::MakeRecord;
using requests::RecordRegistry;

TEST(InterlibraryRecordsTest, RegistryFindsAllTwentyTwoAtTheirLengths) {
    const std::vector<std::pair<std::string, int>> expected{
        {"C0862", 11850}, {"C0863", 52323}, {"C0864", 80284}, {"C0866", 8759},  {"C0867", 92305},
        {"C0869", 92422}, {"C0870", 59744}, {"C0871", 52376}, {"C0872", 55600}, {"C0873", 52400},
        {"C0874", 55269}, {"C0875", 2590},  {"C0876", 6279},  {"C0877", 52297}, {"C0878", 52262},
        {"C0879", 2828},  {"C0880", 52323}, {"C0881", 52331}, {"C0882", 52264}, {"C0883", 52527},
        {"C0884", 2483},  {"C0885", 52777}};
    for (const auto& [code, length] : expected) {
        const auto& all = RecordRegistry::All();
        const auto it =
            std::find_if(all.begin(), all.end(), [&](const auto& r) { return r.serviceCode == code; });
        ASSERT_NE(it, all.end()) << code;
        EXPECT_EQ(it->statedLength, length) << code;
        EXPECT_EQ(it->declaredLength, length) << code;
    }
}

// Offsets of fields the tables state, one row per field worth checking
// (the first after a group, a marker, or a long run of fields).
TEST(InterlibraryRecordsTest, FieldsLieWhereTheTablesPutThem) {
    struct Row {
        std::unique_ptr<requests::ServiceRecord> record;
        const char* field;
        int offset;
    };
    std::vector<Row> rows;
    auto add = [&](auto record, const char* field, int offset) {
        rows.push_back({std::move(record), field, offset});
    };
    add(MakeRecord<C0862Record>(), "found set number", 11563);
    add(MakeRecord<C0862Record>(), "set number", 11632);
    add(MakeRecord<C0862Record>(), "third number", 11844);
    add(MakeRecord<C0864Record>(), "message nodes.code", 42284);
    add(MakeRecord<C0866Record>(), "addresses.contacts", 3516);
    add(MakeRecord<C0866Record>(), "note", 6856);
    add(MakeRecord<C0866Record>(), "allow lending", 8172);
    add(MakeRecord<C0866Record>(), "language", 8756);
    add(MakeRecord<C0870Record>(), "request number", 3459);
    add(MakeRecord<C0870Record>(), "supplier cost", 4166);
    add(MakeRecord<C0870Record>(), "amount", 6224);
    add(MakeRecord<C0870Record>(), "items.barcode", 6265);
    add(MakeRecord<C0870Record>(), "request item count", 9715);
    add(MakeRecord<C0870Record>(), "data", 9744);
    add(MakeRecord<C0872Record>(), "need-by date", 2967);
    add(MakeRecord<C0872Record>(), "qualifier", 3987);
    add(MakeRecord<C0872Record>(), "month", 4649);
    add(MakeRecord<C0872Record>(), "report number", 5565);
    add(MakeRecord<C0872Record>(), "display", 5600);
    add(MakeRecord<C0874Record>(), "status names", 5269);
    add(MakeRecord<C0875Record>(), "counters", 2290);
    add(MakeRecord<C0879Record>(), "message flag", 2510);
    add(MakeRecord<C0883Record>(), "print file", 2305);
    add(MakeRecord<C0883Record>(), "page", 2527);
    add(MakeRecord<C0884Record>(), "shipping cost", 2467);
    add(MakeRecord<C0885Record>(), "password", 2748);
    add(MakeRecord<C0871Record>(), "locate base", 2327);
    for (const auto& row : rows)
        EXPECT_EQ(row.record->OffsetOf(row.field), row.offset)
            << row.record->ServiceCode() << " " << row.field;
}

TEST(InterlibraryRecordsTest, MarkersStandInTheWidthTablesOnly) {
    const auto c0862 = MakeRecord<C0862Record>()->FieldWidthTable();
    const auto c0875 = MakeRecord<C0875Record>()->FieldWidthTable();
    // The header's eleven, then the body; the last 0 ends the table.
    EXPECT_EQ(std::count(c0862.begin(), c0862.end() - 1, 0), 1);
    EXPECT_EQ(std::count(c0875.begin(), c0875.end() - 1, 0), 1);
    // C0862: unit, key 1, key 2, number, count, numbers, found set, code, key 3, key 4, the marker.
    EXPECT_EQ(c0862[11 + 10], 0);
    EXPECT_EQ(c0875[11 + 3], 0);
}

// A roster entry's days are numbers on the wire: "014", not "14 ".
TEST(InterlibraryRecordsTest, RosterEntryDaysGoOutAsThreeDigitNumbers) {
    struct Case {
        long supply, expiry, delay, number2;
        const char* wire;  // supply, expiry and delivery delay, side by side
    };
    for (const Case& c : {Case{14, 7, 0, 3, "014007000"}, Case{999, 100, 5, 0, "999100005"}}) {
        auto r = MakeRecord<C0871Record>();
        r->supplyDays = c.supply;
        r->expiryDays = c.expiry;
        r->deliveryDelay = c.delay;
        r->number2 = c.number2;
        r->Pack();
        const std::string image = r->Image();
        EXPECT_EQ(image.substr(2325, 2), std::string(c.number2 < 10 ? "0" : "") + std::to_string(c.number2));
        EXPECT_EQ(image.substr(2367, 9), c.wire);
        auto back = MakeRecord<C0871Record>();
        back->SetImage(image);
        back->Unpack();
        EXPECT_EQ(back->supplyDays, c.supply);
        EXPECT_EQ(back->expiryDays, c.expiry);
        EXPECT_EQ(back->deliveryDelay, c.delay);
    }
}

TEST(InterlibraryRecordsTest, MoneyIsExactBothWays) {
    struct Case {
        std::int64_t hundredths;
        const char* wire;
    };
    for (const Case& c : {Case{0, "0000000000"}, Case{1, "0000000001"}, Case{9'999'999'999, "9999999999"}}) {
        auto r = MakeRecord<C0870Record>();
        r->supplierCost = vorla::Money::FromHundredths(c.hundredths);
        r->patronCost = vorla::Money::FromHundredths(c.hundredths);
        r->Pack();
        EXPECT_EQ(r->Image().substr(4166, 10), c.wire);
        EXPECT_EQ(r->Image().substr(4186, 10), c.wire);
        auto back = MakeRecord<C0870Record>();
        back->SetImage(r->Image());
        back->Unpack();
        EXPECT_EQ(back->supplierCost, vorla::Money::FromHundredths(c.hundredths));

        auto cost = MakeRecord<C0884Record>();
        cost->shippingCost = vorla::Money::FromHundredths(c.hundredths);
        cost->Pack();
        EXPECT_EQ(cost->Image().substr(2467, 10), c.wire);
        auto costBack = MakeRecord<C0884Record>();
        costBack->SetImage(cost->Image());
        costBack->Unpack();
        EXPECT_EQ(costBack->shippingCost, cost->shippingCost);
    }
}

// A server field with blanks, tabs and letters where numbers stand comes back
// as it was sent.
TEST(InterlibraryRecordsTest, ServerFieldsTravelUnchanged) {
    auto r = MakeRecord<C0872Record>();
    std::string image = r->Image();
    auto put = [&](int offset, std::string text) {
        image.replace(static_cast<std::size_t>(offset), text.size(), text);
    };
    put(2291, "  12x\t 9 ");    // number 9
    put(2951, "2026 1 \t");     // open date
    put(3672, "12.50 EUR ");    // amount 1
    put(3687, "  indented\t");  // supplier note
    put(5599, "Y");
    r->SetImage(image);
    r->Unpack();
    r->title = "A changed title";
    r->Pack();
    for (const auto& [offset, width] : {std::pair{2291, 9}, {2951, 8}, {3672, 10}, {3687, 11}})
        EXPECT_EQ(r->Image().substr(static_cast<std::size_t>(offset), static_cast<std::size_t>(width)),
                  image.substr(static_cast<std::size_t>(offset), static_cast<std::size_t>(width)))
            << offset;
    EXPECT_EQ(r->Image().substr(4219, 15), "A changed title");
}

TEST(InterlibraryRecordsTest, CustomerPasswordIsMaskedInASavedImage) {
    test::TempDir dir;
    auto r = MakeRecord<C0885Record>();
    r->customerId = "CUST-1";
    r->password = "hunter22";
    r->Pack();
    const auto path = dir.path() / "c0885.rec";
    ASSERT_EQ(requests::SaveRecordImage(*r, path), requests::SavedRecordStatus::Ok);
    std::ifstream in(path, std::ios::binary);
    const std::string saved((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(saved.find("hunter22"), std::string::npos);
    EXPECT_NE(saved.find("CUST-1"), std::string::npos);
}

}  // namespace
}  // namespace vorla::norrel
