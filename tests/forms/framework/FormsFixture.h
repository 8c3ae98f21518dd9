#pragma once
// An installation tree with vorlacom's English tables, a profile, a text table, a
// language list, a font table and a scripted modal runner: what a framework dialog
// needs to open headless. The program is the circulation client.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "core/ClientSettings.h"
#include "core/LanguageList.h"
#include "core/SessionValues.h"
#include "core/TextTable.h"
#include "forms/FontTable.h"
#include "support/ShippedPictures.h"
#include "platform/fs/Files.h"
#include "platform/win/Application.h"
#include "platform/win/Clock.h"
#include "platform/win/ScriptedRunner.h"
#include "platform/win/Template.h"
#include "support/TempDir.h"

class FormsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        vorla::win::EnsureApplication();
        root_ = dir_.path() / "root";
        profile_ = dir_.path() / "profile";
        std::filesystem::create_directories(root_ / "vorlacom" / "tab");
        std::filesystem::create_directories(root_ / "pelvo" / "tab" / "eng");
        vorla::test::CopyShippedImages(root_);
        std::filesystem::create_directories(profile_);
        std::filesystem::copy(std::filesystem::path(VORLA_TEST_RESOURCES_DIR) / "vorlacom" / "tab",
                              root_ / "vorlacom" / "tab", std::filesystem::copy_options::recursive);
        // Font files are each test's own.
        std::filesystem::remove(root_ / "vorlacom" / "tab" / "font.ini");
        std::filesystem::remove(root_ / "vorlacom" / "tab" / "spacer.ini");
        savedWindows_ = vorla::platform::GetWindowsDirectory();
        vorla::platform::SetWindowsDirectory((dir_.path() / "windows").string());
        std::filesystem::create_directories(dir_.path() / "windows");
        SetProgramKind(kProgramCirculation);
        ASSERT_TRUE(SetInstallRoot(root_.string()));
        ASSERT_TRUE(SetProfileDirectory(profile_.string()));
        WriteCommon("conv_lng.dat", "ENG L English\nARA R Arabic\n");
        languages_ = std::make_unique<LanguageList>();
        languages_->Load();
        SetLanguageList(languages_.get());
        table_ = std::make_unique<vorla::TextTable>("eng");
        vorla::SetTextTable(table_.get());
        fonts_ = std::make_unique<FontTable>(0);
        SetFontTable(fonts_.get());
        vorla::win::UseManualClock(true);
    }
    void TearDown() override {
        SetFontTable(nullptr);
        vorla::SetTextTable(nullptr);
        SetLanguageList(nullptr);
        vorla::platform::SetWindowsDirectory(savedWindows_);
        SetProfileDirectory("");
        SetInstallRoot("");
    }

    // Switches the interface language to the right-to-left one.
    void UseRightToLeft() { languages_->SelectLanguage(1); }

    // A file below the installation's vorlacom/tab folder.
    void WriteCommon(const std::string& name, const std::string& text) {
        std::ofstream(root_ / "vorlacom" / "tab" / name, std::ios::binary) << text;
    }
    // A window.dat line of the program's English table.
    void AddWindowText(const std::string& id, const std::string& text) {
        std::string line = id;
        line.resize(40, ' ');
        std::ofstream(root_ / "pelvo" / "tab" / "eng" / "window.dat", std::ios::binary | std::ios::app)
            << line << " " << text << "\n";
    }
    // A setting of vorlacom.ini on the installation side.
    void SetCommonSetting(const std::string& section, const std::string& key, const std::string& value) {
        std::ofstream(root_ / "vorlacom" / "tab" / "vorlacom.ini", std::ios::binary | std::ios::app)
            << "[" << section << "]\n" << key << "=" << value << "\n";
    }

    // The user's stored first tab of a dialog (pelvo.ini [FirstTab]); null leaves none.
    void StoreFirstTabOf(const std::string& dialog, const char* value) {
        std::filesystem::create_directories(profile_ / "pelvo" / "tab");
        std::ofstream out(profile_ / "pelvo" / "tab" / "pelvo.ini", std::ios::binary | std::ios::trunc);
        if (value != nullptr) out << "[FirstTab]\n" << dialog << "=" << value << "\n";
    }

    vorla::test::TempDir dir_;
    std::filesystem::path root_;
    std::filesystem::path profile_;
    std::string savedWindows_;
    std::unique_ptr<LanguageList> languages_;
    std::unique_ptr<vorla::TextTable> table_;
    std::unique_ptr<FontTable> fonts_;
    vorla::win::ScopedModalScript script_;
};
