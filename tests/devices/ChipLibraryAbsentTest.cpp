// The chip library path where the library cannot be used: this test binary
// runs from a folder with no chip library, or (built with
// VORLA_CHIP_LACKING) beside one that lacks an entry point the steps need.
#include <cerrno>

#include "devices/DevicesFixture.h"
#include "devices/RfidMediaReader.h"

namespace vorla::devices {
namespace {

class ChipLibraryAbsentTest : public vorla::test::DevicesFixture {};

TEST_F(ChipLibraryAbsentTest, TheLibraryIsRefusedWithTheLoadErrorAndNothingIsCalled) {
    const auto log = dir.path() / "calls.txt";
    setenv("VORLA_BIBLIOCHIP_LOG", log.c_str(), 1);
    setenv("VORLA_BIBLIOCHIP_PAD", (dir.path() / "pad.txt").c_str(), 1);
    ProgramSetting("RfidMedia", "ActivateReader", "Y");
    CommonSetting("RfidMedia", "Vendor", "Bibliotheca");
    RfidMediaReader reader;
    EXPECT_NE(reader.Execute("LIB01", 1, 1, kRfidCheckIn, nullptr), 0);
    const auto boxes = Boxes();
    ASSERT_EQ(boxes.size(), 1u);
#ifdef VORLA_CHIP_LACKING
    EXPECT_EQ(boxes[0], Text("RfidLoadError", "d", {ENOSYS}));
#else
    EXPECT_EQ(boxes[0], Text("RfidLoadError", "d", {ENOENT}));
#endif
    EXPECT_FALSE(std::filesystem::exists(log));
    EXPECT_TRUE(ServerCalls().empty());
}

}  // namespace
}  // namespace vorla::devices
