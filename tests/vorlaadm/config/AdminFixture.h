/*
 * Builds a working installation in a temporary folder before each test, points the process-wide
 * settings at it and takes them back afterwards. SetUp has a fixed order: files first, then the
 * directories, then the language list, text table and fonts that depend on them. The setters get
 * plain pointers to objects the fixture owns, so TearDown clears them while those objects still
 * live. A derived fixture calls this SetUp before its own steps and this TearDown after them.
 */
#pragma once
// An administration client installed in a private folder: the shipped vorlacom and
// vorlaadm resources (and pelvo's default print set-up), a profile, the English tables
// and a right-to-left language, fonts, the manual clock and a scripted modal runner.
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
#include "platform/fs/Files.h"
#include "platform/win/Application.h"
#include "platform/win/Clock.h"
#include "platform/win/ScriptedRunner.h"
#include "support/FileBytes.h"
#include "support/TempDir.h"
#include "support/ShippedPictures.h"

namespace vorla::admin::test {

namespace fs = std::filesystem;

class AdminFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        vorla::win::EnsureApplication();
        root_ = dir_.path() / "root";
        profile_ = dir_.path() / "profile";
        const fs::path resources(VORLA_TEST_RESOURCES_DIR);
        for (const char* program : {"vorlacom", "vorlaadm", "pelvo"}) {
            fs::create_directories(root_ / program);
            fs::copy(resources / program, root_ / program, fs::copy_options::recursive);
        }
        vorla::test::CopyShippedPictures(root_);
        fs::create_directories(profile_);
        // Kept so that TearDown can restore it; the setting belongs to the whole process and would
        // otherwise reach later tests.
        savedWindows_ = vorla::platform::GetWindowsDirectory();
        vorla::platform::SetWindowsDirectory((dir_.path() / "windows").string());
        fs::create_directories(dir_.path() / "windows");
        SetProgramKind(kProgramAdministration);
        // A fatal failure here skips the test body but not TearDown, which therefore must not rely
        // on the objects made further down.
        ASSERT_TRUE(SetInstallRoot(root_.string()));
        ASSERT_TRUE(SetProfileDirectory(profile_.string()));
        // The right-to-left language reads the English tables.
        Write(root_ / "vorlacom" / "tab" / "conv_lng.dat", "ENG L English\r\nARA R Arabic\r\n");
        // A program without an English folder is passed over, and files already present under ara
        // are kept.
        for (const char* program : {"vorlacom", "vorlaadm", "pelvo"})
            if (fs::exists(root_ / program / "tab" / "eng"))
                fs::copy(root_ / program / "tab" / "eng", root_ / program / "tab" / "ara",
                         fs::copy_options::recursive | fs::copy_options::skip_existing);
        // Loaded only now, because the language file written above decides which languages the
        // list holds and in which order.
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
        vorla::win::UseManualClock(false);
        vorla::platform::SetWindowsDirectory(savedWindows_);
        SetProfileDirectory("");
        SetInstallRoot("");
    }

    // Index 1 is the second line of the language file, ARA. The choice lasts for the rest of the
    // test.
    void UseRightToLeft() { languages_->SelectLanguage(1); }

    // Binary mode keeps line ends exactly as given, and an existing file is replaced whole.
    static void Write(const fs::path& path, const std::string& bytes) {
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    }
    static std::string Read(const fs::path& path) { return vorla::test::ReadAll(path); }

    // The texts of the message boxes shown so far.
    std::vector<std::string> BoxTexts() {
        std::vector<std::string> texts;
        for (const auto& box : script_->MessageBoxes())
            texts.push_back(box.text);
        return texts;
    }
    // Where window images go: VORLA_ADMIN_SNAPSHOTS when set, else the test's folder.
    fs::path SnapshotDir() const {
        const char* dir = std::getenv("VORLA_ADMIN_SNAPSHOTS");
        return dir != nullptr ? fs::path(dir) : dir_.path();
    }

    // Declared first and so destroyed last, after the tables, fonts and script that may still
    // refer to the folder.
    vorla::test::TempDir dir_;
    fs::path root_;
    fs::path profile_;
    std::string savedWindows_;
    std::unique_ptr<LanguageList> languages_;
    std::unique_ptr<vorla::TextTable> table_;
    std::unique_ptr<FontTable> fonts_;
    vorla::win::ScopedModalScript script_;
};

}  // namespace vorla::admin::test
