/*
 * Runs LayOutInstallationTree on real files in temporary folders and checks where each kind of
 * file lands, what a repeated run copies and what a program reading an old copy sees. Each test
 * builds or names a source tree, runs the layout and looks at both the returned result and the
 * disk. The tests of repeated runs set modification times by hand, so which copy is newer does not
 * depend on how fast the test runs.
 */
#include "tools/layout/InstallTree.h"

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "support/TempDir.h"

namespace fs = std::filesystem;
using vorla::layout::LayOutInstallationTree;

TEST(InstallTree, CopiesResourcesProgramsAndLibrariesIntoTheirFolders) {
    vorla::test::TempDir dir;
    fs::create_directories(dir.path() / "res/vorlacom/tab/eng");
    // The stream is a temporary, so the file is flushed and closed at the end of the statement,
    // before the layout reads it.
    std::ofstream(dir.path() / "res/vorlacom/tab/vorlacom.ini") << "[Main]\r\nVersion=20.1\r\n";
    std::ofstream(dir.path() / "res/vorlacom/tab/eng/message.dat") << "x";
    std::ofstream(dir.path() / "harvo") << "#!";
    std::ofstream(dir.path() / "pelvo") << "#!";
    std::ofstream(dir.path() / "libBidorra.so") << "ELF";

    // The first half of a pair names the folder under the root and the file keeps its own name, so
    // harvo lands in vorlacom/bin/harvo.
    auto result = LayOutInstallationTree(dir.path() / "res", dir.path() / "root",
                                         {{"vorlacom", dir.path() / "harvo"}, {"pelvo", dir.path() / "pelvo"}},
                                         {dir.path() / "libBidorra.so"});

    ASSERT_TRUE(result.ok) << result.error;
    // Two resource files, two programs, and the one library once for each program's bin folder: 2
    // + 2 + 2 = 6.
    EXPECT_EQ(result.filesCopied, 6);
    EXPECT_TRUE(fs::exists(dir.path() / "root/vorlacom/bin/libBidorra.so"));
    EXPECT_TRUE(fs::exists(dir.path() / "root/pelvo/bin/libBidorra.so"));
    EXPECT_TRUE(fs::exists(dir.path() / "root/vorlacom/tab/vorlacom.ini"));
    EXPECT_TRUE(fs::exists(dir.path() / "root/vorlacom/tab/eng/message.dat"));
    EXPECT_TRUE(fs::exists(dir.path() / "root/vorlacom/bin/harvo"));
}

TEST(InstallTree, KeepsFilesTheUserChangedLaterAndReportsAMissingSource) {
    vorla::test::TempDir dir;
    fs::create_directories(dir.path() / "res/pelvo/tab");
    std::ofstream(dir.path() / "res/pelvo/tab/pelvo.ini") << "shipped";
    ASSERT_TRUE(LayOutInstallationTree(dir.path() / "res", dir.path() / "root").ok);
    std::ofstream(dir.path() / "root/pelvo/tab/pelvo.ini") << "edited";
    // Five seconds after the source, so the edited copy counts as newer even where the file system
    // keeps coarse times.
    fs::last_write_time(dir.path() / "root/pelvo/tab/pelvo.ini",
                        fs::last_write_time(dir.path() / "res/pelvo/tab/pelvo.ini") + std::chrono::seconds(5));

    EXPECT_EQ(LayOutInstallationTree(dir.path() / "res", dir.path() / "root").filesCopied, 0);
    std::ifstream in(dir.path() / "root/pelvo/tab/pelvo.ini");
    std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(text, "edited");

    auto missing = LayOutInstallationTree(dir.path() / "nowhere", dir.path() / "root");
    EXPECT_FALSE(missing.ok);
    EXPECT_NE(missing.error.find("nowhere"), std::string::npos);
}

// A file laid out again while a program of the tree still has it open: the program keeps
// reading the copy it opened, whole; the tree holds the new one.
TEST(InstallTree, ANewerCopyLeavesTheOpenOldOneWhole) {
    vorla::test::TempDir dir;
    fs::create_directories(dir.path() / "res/vorlacom/tab");
    const fs::path shipped = dir.path() / "res/vorlacom/tab/conv_lng.dat";
    std::ofstream(shipped) << "ENG L English\r\n";
    ASSERT_TRUE(LayOutInstallationTree(dir.path() / "res", dir.path() / "root").ok);
    const fs::path laid = dir.path() / "root/vorlacom/tab/conv_lng.dat";
    // Nothing is read from this stream until after the second run, so its buffer cannot hide a
    // rewrite. An open POSIX file stays bound to what it opened even when its name later leads to
    // another file.
    std::ifstream open(laid, std::ios::binary);
    ASSERT_TRUE(open.is_open());
    std::ofstream(shipped) << "ARA R Arabic\r\nENG L English\r\n";
    fs::last_write_time(shipped, fs::last_write_time(laid) + std::chrono::seconds(5));

    const auto result = LayOutInstallationTree(dir.path() / "res", dir.path() / "root");
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.filesCopied, 1);
    const std::string seen((std::istreambuf_iterator<char>(open)), {});
    EXPECT_EQ(seen, "ENG L English\r\n") << "the open copy was rewritten under its reader";
    std::ifstream now(laid, std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(now)), {}), "ARA R Arabic\r\nENG L English\r\n");
    // The temporary name beside the target must be gone once the copy is complete.
    EXPECT_FALSE(fs::exists(dir.path() / "root/vorlacom/tab/conv_lng.dat.layout-part"));
}

TEST(InstallTree, ShippedResourcesLayOutIntoAFreshTree) {
    vorla::test::TempDir dir;
    auto result = LayOutInstallationTree(VORLA_TEST_RESOURCES_DIR, dir.path());
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_TRUE(fs::exists(dir.path() / "vorlacom/tab/vorlacom.ini"));
}
