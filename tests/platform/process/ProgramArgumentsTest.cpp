// Starting a program with an explicit argument list: each argument arrives as it was
// given, blanks, quotes and shell characters included; a bare name is found on the PATH.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/process/ProgramStart.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;
using namespace vorla::platform::process;

namespace {

// What the started program wrote into the pipe, up to its end.
std::string ReadPipe(const fs::path& fifo) {
    int fd = ::open(fifo.c_str(), O_RDONLY);
    if (fd < 0)
        return "(cannot open)";
    std::string got;
    char buffer[256];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
        got.append(buffer, static_cast<std::size_t>(n));
    ::close(fd);
    return got;
}

class ProgramArgumentsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fifo_ = dir_.path() / "args";
        ASSERT_EQ(::mkfifo(fifo_.c_str(), 0600), 0);
        script_ = dir_.path() / "echo-args";
        std::ofstream(script_) << "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]' \"$a\"; done > '"
                               << fifo_.string() << "'\n";
        fs::permissions(script_, fs::perms::owner_all);
    }
    vorla::test::TempDir dir_;
    fs::path fifo_;
    fs::path script_;
};

TEST_F(ProgramArgumentsTest, EachArgumentArrivesAsItWasGiven) {
    const std::vector<std::string> arguments{"http://x/a b?c=\"d\";e", "$(id) `id` | & > x", ""};
    ASSERT_GE(StartProgramWithArguments(script_.string(), arguments), 32);
    EXPECT_EQ(ReadPipe(fifo_), "[http://x/a b?c=\"d\";e][$(id) `id` | & > x][]");
    EXPECT_FALSE(fs::exists(dir_.path() / "x"));
}

TEST_F(ProgramArgumentsTest, ABareNameIsLookedForOnThePath) {
    ASSERT_GE(StartProgramWithArguments("sh", {script_.string(), "one arg"}), 32);
    EXPECT_EQ(ReadPipe(fifo_), "[one arg]");
    EXPECT_EQ(StartProgramWithArguments("vorla-no-such-program", {}), kFileNotFound);
}

}  // namespace
