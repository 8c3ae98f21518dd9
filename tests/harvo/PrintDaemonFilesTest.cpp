// The print daemon's busy marker, log rotation and local print file names.
#include "harvo/daemon/PrintDaemonFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "forms/framework/FormsFixture.h"

namespace vorla::harvo {
namespace {

class PrintDaemonFilesTest : public FormsFixture {
  protected:
    void SetUp() override {
        FormsFixture::SetUp();
        SetProgramKind(kProgramPrintDaemon);
    }
    std::filesystem::path GuiSys() const { return profile_ / "vorlacom" / "tab" / "GuiSys.ini"; }
    void StoreNumber(const std::string& value) {
        std::filesystem::create_directories(GuiSys().parent_path());
        std::ofstream(GuiSys(), std::ios::binary | std::ios::trunc)
            << "[PrintDaemon]\nLocalFileNumber=" << value << "\n";
    }
    std::string StoredNumber() const {
        std::string value;
        ReadCommonGuiSysSetting("PrintDaemon", "LocalFileNumber", "", value, 16, 0, 0);
        return value;
    }
};

TEST_F(PrintDaemonFilesTest, LocalFileNamesRunFrom01To99AndStartAgain) {
    const struct {
        const char* stored;
        const char* name;
        const char* next;
    } cases[] = {{"7", "harvo07.~82", "8"},  {"99", "harvo99.~82", "1"}, {"1", "harvo01.~82", "2"},
                 {"0", "harvo01.~82", "2"},  {"-4", "harvo01.~82", "2"}, {"100", "harvo01.~82", "2"},
                 {"abc", "harvo01.~82", "2"}};
    for (const auto& c : cases) {
        StoreNumber(c.stored);
        EXPECT_EQ(NextLocalPrintFileName(), c.name) << c.stored;
        EXPECT_EQ(StoredNumber(), c.next) << c.stored;
    }
}

TEST_F(PrintDaemonFilesTest, TheBusyMarkerComesAndGoes) {
    const std::filesystem::path marker = profile_ / "vorlacom" / "files" / "Busy.txt";
    EXPECT_TRUE(SetBusyMarker(true));
    EXPECT_TRUE(std::filesystem::exists(marker));
    EXPECT_EQ(std::filesystem::file_size(marker), 0u);
    EXPECT_TRUE(SetBusyMarker(false));
    EXPECT_FALSE(std::filesystem::exists(marker));
}

TEST_F(PrintDaemonFilesTest, AnOversizedLogBecomesTheOldOne) {
    const std::string log = DaemonFilePath("harvo.log");
    std::ofstream(log + ".old") << "older";
    std::ofstream(log) << std::string(100, 'x');
    RotateLogFile(log, 200);
    EXPECT_TRUE(std::filesystem::exists(log));
    RotateLogFile(log, 50);
    EXPECT_FALSE(std::filesystem::exists(log));
    EXPECT_EQ(std::filesystem::file_size(log + ".old"), 100u);
}

TEST(PlainCodeTest, OnlyPlainCodesNameFolders) {
    for (const char* plain : {"LIB01", "ENG", "a_b-c"}) EXPECT_TRUE(IsPlainCode(plain)) << plain;
    for (const char* bad : {"", "..", "a/b", "a\\b", "x y", "."}) EXPECT_FALSE(IsPlainCode(bad)) << bad;
}

}  // namespace
}  // namespace vorla::harvo
