// The item forms' own rules that need no window: the key of a list line, the filter
// title and the saved defaults file itemdef.dmp of any size.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "items/ItemExpand.h"
#include "items/ItemsList.h"
#include "requests/ItemRecordService.h"
#include "support/TempDir.h"

namespace {

using namespace vorla::murek;
using vorla::requests::C0138Record;

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

TEST(ItemKeyTest, TheSequenceIsTheLinesFirstSixDigits) {
    const struct {
        const char* line;
        long sequence;
    } cases[] = {{"000030rest", 30}, {"000030", 30}, {"12", 12}, {"", 0}, {"abcdef", 0}, {"0000401234", 40}};
    for (const auto& c : cases) {
        const ItemKey key = ParseItemKey(c.line);
        EXPECT_EQ(key.itemSequence, c.sequence) << c.line;
        EXPECT_TRUE(key.library.empty());
        EXPECT_EQ(key.documentNumber, 0);
    }
}

TEST(ItemsFilterTitleTest, LongSubLibraryListsAreCut) {
    const std::string format = "Items (%s; %s)";
    EXPECT_EQ(FilterTitleText(format, "2005", "MAIN WEST"), "Items (2005; MAIN WEST)");
    const std::string exactly150(150, 'A');
    EXPECT_EQ(FilterTitleText(format, "", exactly150), "Items (; " + exactly150 + "...)");
    const std::string longer(400, 'B');
    EXPECT_EQ(FilterTitleText(format, "", longer), "Items (; " + std::string(150, 'B') + "...)");
    const std::string shorter(149, 'C');
    EXPECT_EQ(FilterTitleText(format, "", shorter), "Items (; " + shorter + ")");
    // A format with more conversions than arguments reads nothing beyond them.
    EXPECT_EQ(FilterTitleText("%s %s %s %d", "1", "2"), "1 2  0");
}

class ItemDefaultsTest : public ::testing::Test {
  protected:
    vorla::test::TempDir dir_;
    std::filesystem::path path_ = dir_.path() / "itemdef.dmp";
};

// Fewer than 6448 bytes: deleted, the record blank; 6448 or more: the first 6448 count,
// but never the service code.
TEST_F(ItemDefaultsTest, TheFileIsReadWithinItsLength) {
    auto saved = vorla::requests::MakeRecord<C0138Record>();
    BlankItemRecord(*saved);
    saved->barcode = "B-SAVED";
    saved->subLibrary = "WEST";
    saved->description = "Saved description";
    saved->Pack();
    std::string image = saved->Image();
    image.replace(0, 5, "XXXXX");
    ASSERT_EQ(image.size(), 6448u);

    auto record = vorla::requests::MakeRecord<C0138Record>();
    WriteAll(path_, image.substr(0, 6447));
    EXPECT_EQ(ReadItemDefaults(*record, path_), ItemDefaultsRead::kTooShort);
    EXPECT_FALSE(std::filesystem::exists(path_));
    EXPECT_EQ(record->subLibrary, "");

    for (const std::string& bytes : {image, image + std::string(5000, '9')}) {
        WriteAll(path_, bytes);
        EXPECT_EQ(ReadItemDefaults(*record, path_), ItemDefaultsRead::kTaken);
        EXPECT_EQ(record->subLibrary, "WEST");
        EXPECT_EQ(record->description, "Saved description");
        record->Pack();
        EXPECT_EQ(record->Image().substr(0, 5), "C0138");
    }
    std::filesystem::remove(path_);
    EXPECT_EQ(ReadItemDefaults(*record, path_), ItemDefaultsRead::kMissing);
    // A list count the record cannot hold is not taken.
    std::string counted = image;
    counted.replace(4045, 3, "999");
    WriteAll(path_, counted);
    EXPECT_EQ(ReadItemDefaults(*record, path_), ItemDefaultsRead::kTaken);
    EXPECT_EQ(record->listCount, 0);
}

TEST_F(ItemDefaultsTest, TheSavedFileHidesThePasswordAndAFailedWriteKeepsTheOld) {
    auto record = vorla::requests::MakeRecord<C0138Record>();
    BlankItemRecord(*record);
    record->header.staffPassword = "secret";
    record->barcode = "B1";
    ASSERT_TRUE(WriteItemDefaults(*record, path_));
    const std::string written = ReadAll(path_);
    ASSERT_EQ(written.size(), 6448u);
    EXPECT_EQ(written.substr(38, 10), "**********");
    EXPECT_EQ(written.find("secret"), std::string::npos);
    EXPECT_EQ((std::filesystem::status(path_).permissions() & std::filesystem::perms::all),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    // A missing tab folder is made; a path through a file cannot be written and the old
    // file stands.
    EXPECT_TRUE(WriteItemDefaults(*record, dir_.path() / "tab" / "itemdef.dmp"));
    WriteAll(dir_.path() / "plain", "x");
    EXPECT_FALSE(WriteItemDefaults(*record, dir_.path() / "plain" / "itemdef.dmp"));
    // The file itself a folder: the write fails and the folder stays.
    std::filesystem::create_directory(dir_.path() / "taken");
    EXPECT_FALSE(WriteItemDefaults(*record, dir_.path() / "taken"));
    EXPECT_EQ(ReadAll(path_), written);
}

}  // namespace
