/*
 * Gives each test a temporary directory that serves as both install root and profile directory,
 * with the circulation program chosen, the manual clock on and a visible 400 by 300 parent window.
 * SetUp writes an empty [Splitter] section; a test that needs settings calls WriteCommonIni again
 * before it makes its splitter.
 */
#pragma once
// A headless installation with vorlacom.ini of the given [Splitter] lines, a parent
// window and the test clock.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/SessionValues.h"
#include "platform/win/Application.h"
#include "platform/win/Clock.h"
#include "platform/win/Window.h"
#include "support/TempDir.h"

class PanesFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        vorla::win::EnsureApplication();
        vorla::win::UseManualClock(true);
        root_ = dir_.path();
        // An output stream creates no folders, so this one must exist before WriteCommonIni runs.
        std::filesystem::create_directories(root_ / "vorlacom" / "tab");
        std::filesystem::create_directories(root_ / "pelvo" / "tab");
        SetProgramKind(kProgramCirculation);
        ASSERT_TRUE(SetInstallRoot(root_.string()));
        ASSERT_TRUE(SetProfileDirectory(root_.string()));
        WriteCommonIni("");
        ASSERT_TRUE(parent_.Create("generic", "panes",
                                   vorla::win::style::Overlapped | vorla::win::style::Visible,
                                   {0, 0, 400, 300}, nullptr, 0));
    }
    void TearDown() override {
        parent_.Destroy();
        vorla::win::UseManualClock(false);
        SetProfileDirectory("");
        SetInstallRoot("");
    }
    void WriteCommonIni(const std::string& splitterLines) {
        // Truncation replaces the lines of an earlier call.
        std::ofstream(root_ / "vorlacom" / "tab" / "vorlacom.ini", std::ios::binary | std::ios::trunc)
            << "[Splitter]\n"
            << splitterLines;
    }

    vorla::test::TempDir dir_;
    std::filesystem::path root_;
    vorla::win::Window parent_;
};
