#include "requests/SavedRecord.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/FileBytes.h"
#include "support/TempDir.h"

namespace vorla::requests {
using vorla::test::ReadAll;

namespace {

struct DefaultsRecord : Record<DefaultsRecord> {
    static constexpr std::string_view kServiceCode = "C9003";
    static constexpr int kWireLength = 2255 + 14;
    std::string collection;
    long copies = 0;
    static constexpr auto Fields() {
        return FieldList(Text("collection", 10, &DefaultsRecord::collection),
                         Number("copies", 4, &DefaultsRecord::copies));
    }
};

TEST(SavedRecordTest, SavesTheWholeImageWithTheLoginMasked) {
    vorla::test::TempDir dir;
    auto record = MakeRecord<DefaultsRecord>();
    record->header.staffUser = "CLERK";
    record->header.staffPassword = "SECRET";
    record->collection = "MAIN";
    record->copies = 3;
    const auto path = dir.path() / "itemdef.dmp";
    ASSERT_EQ(SaveRecordImage(*record, path), SavedRecordStatus::Ok);

    const std::string file = ReadAll(path);
    ASSERT_EQ(file.size(), 2269u);
    EXPECT_EQ(file.substr(38, 10), "**********");
    EXPECT_EQ(file.find("SECRET"), std::string::npos);
    EXPECT_EQ(file.substr(2255, 14), "MAIN      0003");
    EXPECT_EQ(record->header.staffPassword, "SECRET");

    auto loaded = MakeRecord<DefaultsRecord>();
    ASSERT_EQ(LoadRecordImage(*loaded, path), SavedRecordStatus::Ok);
    EXPECT_EQ(loaded->collection, "MAIN");
    EXPECT_EQ(loaded->copies, 3);
    EXPECT_EQ(loaded->header.staffPassword, "**********");
    EXPECT_EQ(loaded->header.serviceCode, "C9003");
}

TEST(SavedRecordTest, AFileOfAnotherLengthOrNoneIsNotUsed) {
    vorla::test::TempDir dir;
    auto record = MakeRecord<DefaultsRecord>();
    record->collection = "KEEP";
    EXPECT_EQ(LoadRecordImage(*record, dir.path() / "none.dmp"), SavedRecordStatus::Missing);
    for (std::size_t size : {0u, 2268u, 2270u, 40938u}) {
        const auto path = dir.path() / ("size" + std::to_string(size) + ".dmp");
        std::ofstream(path, std::ios::binary) << std::string(size, 'x');
        EXPECT_EQ(LoadRecordImage(*record, path), SavedRecordStatus::WrongLength) << size;
        EXPECT_EQ(record->collection, "KEEP");
    }
}

TEST(SavedRecordTest, AnUnwritablePathIsReported) {
    vorla::test::TempDir dir;
    auto record = MakeRecord<DefaultsRecord>();
    EXPECT_EQ(SaveRecordImage(*record, dir.path() / "missing-dir" / "x.dmp"), SavedRecordStatus::WriteFailed);
}

}  // namespace
}  // namespace vorla::requests
