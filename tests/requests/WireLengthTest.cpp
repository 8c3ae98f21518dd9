// Every record linked into this program adds up to the wire length its
// service states. Records register themselves when first declared, so new
// records are checked without touching this test.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>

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

// A clear copies its type's empty image and unpacks it: whatever the record
// held, it comes back to the empty form made the long way (image blanked,
// unpacked, service code written, packed), fields and image alike, and a
// record of another type is not handed that image.
TEST(WireLengthTest, EveryRecordClearsToTheEmptyFormMadeTheLongWay) {
    const auto& all = RecordRegistry::All();
    ASSERT_FALSE(all.empty());
    for (const auto& r : all) {
        auto longWay = r.make();
        longWay->SetImage({});
        longWay->Unpack();
        longWay->header.serviceCode = r.serviceCode;
        longWay->Pack();
        const std::string empty = longWay->Image();

        auto record = r.make();
        EXPECT_EQ(record->Image(), empty) << r.typeName;
        // Digits in every byte fill each text and number field; the reply status too.
        std::string full(static_cast<std::size_t>(record->WireLength()), '7');
        record->SetImage(full);
        record->Unpack();
        record->Clear();
        EXPECT_EQ(record->Image(), empty) << r.typeName;
        EXPECT_EQ(record->header.returnStatus, 0) << r.typeName;
        EXPECT_TRUE(record->header.errorText.empty()) << r.typeName;
        // The fields hold the empty form too: packing them gives the same image.
        record->Pack();
        EXPECT_EQ(record->Image(), empty) << r.typeName;
        EXPECT_EQ(record->ServiceCode(), r.serviceCode) << r.typeName;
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

TEST(WireLengthTest, SearchItemLogAndCourseServicesAreRegistered) {
    const char* codes[] = {"C1011", "C1010", "C1009", "C1018", "C1019", "C1021", "C1020", "C1012", "C1026",
                           "C1004", "C1029", "C1032", "C1016", "C1005", "C1031", "C1030", "C1013", "C1001",
                           "C1022", "C1027", "C1023", "C0136", "C0139", "C0148", "C0164", "C0149", "C0165",
                           "C0177", "C0178", "C0133", "C0134", "C0137", "C1701", "C1702", "C1703", "C1704",
                           "C1705", "C1706", "C1707", "C1708"};
    const auto& all = RecordRegistry::All();
    for (const char* code : codes) {
        const bool found =
            std::any_of(all.begin(), all.end(), [&](const auto& r) { return r.serviceCode == code; });
        EXPECT_TRUE(found) << code;
    }
}

// The circulation records, registered by their library alone.
TEST(WireLengthTest, CirculationRecordsAreRegistered) {
    const char* codes[] = {"C0401", "C0402", "C0404", "C0406", "C0407", "C0408", "C0411", "C0412", "C0413",
                           "C0414", "C0417", "C0423", "C0424", "C0434", "C0436", "C0437", "C0438", "C0439",
                           "C0440", "C0441", "C0442", "C0443", "C0444", "C0445", "C0446", "C0447", "C0449",
                           "C0450", "C0452", "C0453", "C0457", "C0459", "C0460", "C0461", "C0462", "C0463",
                           "C0464", "C0465", "C0466", "C0467", "C0475", "C0482"};
    const auto& all = RecordRegistry::All();
    for (const char* code : codes) {
        const bool found =
            std::any_of(all.begin(), all.end(), [&](const auto& r) { return r.serviceCode == code; });
        EXPECT_TRUE(found) << code;
    }
}

// The acquisitions records of budgets, currencies, subscription copies,
// claims, invoices, order look-up and bulk lists.
TEST(WireLengthTest, AcquisitionsRecordsAreRegistered) {
    const char* codes[] = {"C0118", "C0119", "C0120", "C0126", "C0127", "C0128", "C0129", "C0130",
                           "C0131", "C0132", "C0135", "C0153", "C0162", "C0163", "C0505", "C0506",
                           "C0508", "C0510", "C0511", "C0529", "C0530", "C0531", "C0534", "C0536",
                           "C0537", "C0538", "C0540", "C0542", "C0501", "C0502", "C0503", "C0504",
                           "C0507", "C0532", "C0512", "C0513", "C0514", "C0515", "C0518", "C0523",
                           "C0524", "C0533", "C0516", "C0517", "C0520", "C0525", "C0526", "C0527",
                           "C0528", "C0509", "C0535", "C0541", "C0543", "C0108", "C0122", "C0159",
                           "C0318"};
    const auto& all = RecordRegistry::All();
    for (const char* code : codes) {
        const bool found =
            std::any_of(all.begin(), all.end(), [&](const auto& r) { return r.serviceCode == code; });
        EXPECT_TRUE(found) << code;
    }
}

// The cataloguing records, registered by their library alone.
TEST(WireLengthTest, CataloguingRecordsAreRegistered) {
    const char* codes[] = {"C0201", "C0202", "C0203", "C0204", "C0206", "C0226", "C1505", "C0213",
                           "C0214", "C0224", "C0225", "C0205", "C0208", "C0210", "C0211", "C1503",
                           "C1504", "C1506", "C0227", "C0228", "C0207", "C0212", "C0215", "C0216",
                           "C0218", "C0219", "C0220", "C0221", "C0222", "C0223", "C0914", "C0917"};
    const auto& all = RecordRegistry::All();
    for (const char* code : codes) {
        const bool found =
            std::any_of(all.begin(), all.end(), [&](const auto& r) { return r.serviceCode == code; });
        EXPECT_TRUE(found) << code;
    }
}

// The serials and item records of the acquisitions and serials client.
TEST(WireLengthTest, SerialsAndItemRecordsAreRegistered) {
    const char* codes[] = {"C0309", "C0306", "C0307", "C0308", "C0302", "C0329", "C0319", "C0324", "C0305", "C0342",
                           "C0338", "C0336", "C0316", "C0322", "C0343", "C0344", "C0346", "C0335", "C0339", "C0327",
                           "C0311", "C0312", "C0313", "C0340", "C0320", "C0325", "C0315", "C0317", "C0310", "C0303",
                           "C0301", "C0337", "C0345", "C0341", "C0330", "C0331", "C0333", "C0912", "C0910", "C0911",
                           "C0913", "C0903", "C0916", "C0901", "C0905", "C0915"};
    static_assert(std::size(codes) == 46);
    const auto& all = RecordRegistry::All();
    for (const char* code : codes) {
        const bool found =
            std::any_of(all.begin(), all.end(), [&](const auto& r) { return r.serviceCode == code; });
        EXPECT_TRUE(found) << code;
    }
}

}  // namespace
}  // namespace vorla::requests
