#include "platform/fs/TempFile.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// The system's temporary folder pointed at a private one for the test.
class PrivateTempDirectoryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (const char* old = ::getenv("TMPDIR"))
            saved_ = old;
        hadTmpDir_ = ::getenv("TMPDIR") != nullptr;
        ::setenv("TMPDIR", dir_.path().c_str(), 1);
        expected_ = (dir_.path() / ("vorla-temp-" + std::to_string(::geteuid()))).string();
    }
    void TearDown() override {
        if (hadTmpDir_)
            ::setenv("TMPDIR", saved_.c_str(), 1);
        else
            ::unsetenv("TMPDIR");
    }

    vorla::test::TempDir dir_;
    std::string expected_;
    std::string saved_;
    bool hadTmpDir_ = false;
};

unsigned ModeOf(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

TEST_F(PrivateTempDirectoryTest, FolderIsTheUsersAloneOrRefused) {
    const fs::path elsewhere = dir_.path() / "elsewhere";
    fs::create_directories(elsewhere);
    struct Case {
        const char* what;
        std::function<void(const std::string&)> plant;
        bool usable;
    } cases[] = {
        {"missing", [](const std::string&) {}, true},
        {"own folder open to all", [](const std::string& p) { fs::create_directory(p); ::chmod(p.c_str(), 0777); }, true},
        {"link to another folder", [&](const std::string& p) { fs::create_directory_symlink(elsewhere, p); }, false},
        {"plain file", [](const std::string& p) { std::ofstream(p) << "x"; }, false},
    };
    for (const Case& c : cases) {
        std::error_code ec;
        fs::remove_all(expected_, ec);
        c.plant(expected_);
        const std::string got = platform::PrivateTempDirectory();
        if (c.usable) {
            EXPECT_EQ(got, expected_) << c.what;
            EXPECT_EQ(ModeOf(expected_), 0700u) << c.what;
        } else {
            EXPECT_EQ(got, "") << c.what;
        }
    }
    // The link's target was left as it was.
    EXPECT_EQ(ModeOf(elsewhere.string()) & 0700, 0700u);
}

TEST_F(PrivateTempDirectoryTest, FolderOfAnotherUserIsRefused) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "handing a folder to another user needs root";
    fs::create_directory(expected_);
    ::chmod(expected_.c_str(), 0700);
    ASSERT_EQ(::chown(expected_.c_str(), 4242, 4242), 0);
    EXPECT_EQ(platform::PrivateTempDirectory(), "");
}

}  // namespace
