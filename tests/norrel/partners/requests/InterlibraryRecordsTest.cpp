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

// The fields the tables call numbers go out zero-padded, whether this client sets
// them or leaves them at 0: a blank-padded number reads as another value, or none.
TEST(InterlibraryRecordsTest, NumberFieldsGoOutZeroPadded) {
    struct Case {
        const char* field;
        std::string (*image)(bool set);  // the record packed fresh, or with the field set
        int offset, width;
        const char* setWire;
    };
    // One record each time; set: the field holds a value, else the record is left fresh.
    auto c0872 = [](bool set) {
        auto r = MakeRecord<C0872Record>();
        if (set) {
            r->number9 = 42;
            r->openDate = 20261230;
            r->date2 = 20270101;
            r->date3 = 20270102;
            r->returnDate = 20270131;
            r->number3 = 7;
            r->expiryDate = 20270228;
            r->amount1 = Money::FromHundredths(1250);
            r->amount2 = Money::FromHundredths(5);
        }
        r->Pack();
        return r->Image();
    };
    auto c0879 = [](bool set) {
        auto r = MakeRecord<C0879Record>();
        if (set) {
            r->number9 = 12;
            r->secondNumber9 = 345;
        }
        r->Pack();
        return r->Image();
    };
    auto c0885 = [](bool set) {
        auto r = MakeRecord<C0885Record>();
        if (set) {
            r->printDeviceCount = 2;
            r->number4 = 15;
        }
        r->Pack();
        return r->Image();
    };
    const std::vector<Case> cases{
        {"C0872 number 9", +c0872, 2291, 9, "000000042"},
        {"C0872 date 1", +c0872, 2951, 8, "20261230"},
        {"C0872 date 2", +c0872, 2959, 8, "20270101"},
        {"C0872 date 3", +c0872, 3204, 8, "20270102"},
        {"C0872 date 4", +c0872, 3664, 8, "20270131"},
        {"C0872 amount 1", +c0872, 3672, 10, "0000001250"},
        {"C0872 number 3", +c0872, 3682, 3, "007"},
        {"C0872 date 5", +c0872, 4012, 8, "20270228"},
        {"C0872 amount 2", +c0872, 5525, 10, "0000000005"},
        {"C0879 number 9", +c0879, 2466, 9, "000000012"},
        {"C0879 second number 9", +c0879, 2475, 9, "000000345"},
        {"C0885 print device count", +c0885, 2255, 2, "02"},
        {"C0885 number 4", +c0885, 2768, 4, "0015"},
        {"C0862 third number", +[](bool set) {
             auto r = MakeRecord<C0862Record>();
             r->thirdNumber = set ? 9 : 0;
             r->Pack();
             return r->Image();
         }, 11844, 6, "000009"},
        {"C0867 number", +[](bool set) {
             auto r = MakeRecord<C0867Record>();
             r->number = set ? 31 : 0;
             r->Pack();
             return r->Image();
         }, 2264, 9, "000000031"},
        {"C0880 number 6", +[](bool set) {
             auto r = MakeRecord<C0880Record>();
             r->number6 = set ? 6 : 0;
             r->Pack();
             return r->Image();
         }, 2275, 6, "000006"},
        {"C0881 number 4", +[](bool set) {
             auto r = MakeRecord<C0881Record>();
             r->number4 = set ? 44 : 0;
             r->Pack();
             return r->Image();
         }, 2327, 4, "0044"},
        {"C0883 number 6", +[](bool set) {
             auto r = MakeRecord<C0883Record>();
             r->number6 = set ? 123 : 0;
             r->Pack();
             return r->Image();
         }, 2264, 6, "000123"},
        {"C0884 number", +[](bool set) {
             auto r = MakeRecord<C0884Record>();
             r->number = set ? 3 : 0;
             r->Pack();
             return r->Image();
         }, 2480, 3, "003"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        EXPECT_EQ(c.image(false).substr(c.offset, c.width), std::string(c.width, '0'));
        EXPECT_EQ(c.image(true).substr(c.offset, c.width), c.setWire);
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

// The server's fields come back as they were sent: its texts with their blanks
// and tabs, its numbers, dates and amounts digit for digit.
TEST(InterlibraryRecordsTest, ServerFieldsTravelUnchanged) {
    auto r = MakeRecord<C0872Record>();
    std::string image = r->Image();
    auto put = [&](int offset, std::string text) {
        image.replace(static_cast<std::size_t>(offset), text.size(), text);
    };
    put(2291, "000000129");     // number 9
    put(2951, "20260105");      // open date
    put(3672, "0000001250");    // amount 1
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
