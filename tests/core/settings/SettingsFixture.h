/*
 * Gives each test its own installation, profile and Windows folders, points the process-wide
 * settings at them in SetUp and undoes the paths in TearDown. A derived fixture with its own SetUp
 * must call this one first, since the paths are empty until then.
 */
#pragma once
// An installation tree and a profile tree in a private folder, with the
// session pointing at them.
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "core/ClientSettings.h"
#include "platform/fs/Files.h"
#include "support/TempDir.h"

class SettingsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = dir_.path() / "root";
        profile_ = dir_.path() / "users" / "ann";
        windows_ = dir_.path() / "windows";
        std::filesystem::create_directories(root_ / "vorlacom" / "tab");
        std::filesystem::create_directories(profile_);
        std::filesystem::create_directories(windows_);
        // Saved before it is replaced, so that TearDown can put the old value back for later
        // tests.
        savedWindows_ = vorla::platform::GetWindowsDirectory();
        vorla::platform::SetWindowsDirectory(windows_.string());
        SetProgramKind(kProgramCirculation);
        ASSERT_TRUE(SetInstallRoot(root_.string()));
        ASSERT_TRUE(SetProfileDirectory(profile_.string()));
    }
    void TearDown() override {
        vorla::platform::SetWindowsDirectory(savedWindows_);
        SetProfileDirectory("");
        SetInstallRoot("");
    }

    // Writes a file below the temporary folder, creating its folders.
    static void Write(const std::filesystem::path& path, const std::string& content) {
        std::filesystem::create_directories(path.parent_path());
        // Binary mode keeps \r\n and single-byte characters as given. The unnamed stream closes at
        // the end of the statement, so the content is on disk when Write returns.
        std::ofstream(path, std::ios::binary) << content;
    }
    static std::string Read(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), {});
    }

    vorla::test::TempDir dir_;
    std::filesystem::path root_;
    std::filesystem::path profile_;
    std::filesystem::path windows_;
    std::string savedWindows_;
};
