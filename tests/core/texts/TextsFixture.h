#pragma once
// An installation tree with vorlacom's English tables from the resources, a text table
// on it, and a scripted modal runner, for the circulation client.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "core/ClientSettings.h"
#include "core/SessionValues.h"
#include "core/TextTable.h"
#include "platform/fs/Files.h"
#include "platform/win/ScriptedRunner.h"
#include "support/TempDir.h"

class TextsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = dir_.path() / "root";
        std::filesystem::create_directories(root_ / "vorlacom" / "tab");
        std::filesystem::create_directories(root_ / "pelvo" / "tab");
        std::filesystem::copy(std::filesystem::path(VORLA_TEST_RESOURCES_DIR) / "vorlacom" / "tab" / "eng",
                              root_ / "vorlacom" / "tab" / "eng");
        savedWindows_ = vorla::platform::GetWindowsDirectory();
        vorla::platform::SetWindowsDirectory((dir_.path() / "windows").string());
        std::filesystem::create_directories(dir_.path() / "windows");
        SetProgramKind(kProgramCirculation);
        ASSERT_TRUE(SetInstallRoot(root_.string()));
        SetProfileDirectory("");
        table_ = std::make_unique<vorla::TextTable>("eng");
        vorla::SetTextTable(table_.get());
    }
    void TearDown() override {
        vorla::SetTextTable(nullptr);
        table_.reset();
        vorla::platform::SetWindowsDirectory(savedWindows_);
        SetInstallRoot("");
    }

    // A table file of vorlacom (common) or of the program, in a language.
    std::filesystem::path TableFile(bool common, const std::string& language, const std::string& file) const {
        return root_ / (common ? "vorlacom" : "pelvo") / "tab" / language / file;
    }
    static void Append(const std::filesystem::path& path, const std::string& line) {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary | std::ios::app) << line << "\n";
    }
    // One three-field line.
    static std::string Three(const std::string& id, const std::string& text) {
        std::string line = id;
        line.resize(40, ' ');
        return line + " " + text;
    }
    // One message.dat line.
    static std::string Msg(const std::string& key, const std::string& title, const std::string& buttons,
                           char def, char icon, const std::string& text) {
        std::string k = key, t = title, b = buttons;
        k.resize(30, ' ');
        t.resize(20, ' ');
        b.resize(3, ' ');
        return k + " " + t + " " + b + " " + def + " " + icon + " " + text;
    }
    static std::string Err(const std::string& key, int number, const std::string& title, const std::string& text) {
        std::string k = key, n = std::to_string(number), t = title;
        k.resize(40, ' ');
        n.resize(3, ' ');
        t.resize(20, ' ');
        return k + " " + n + " " + t + " " + text;
    }

    vorla::test::TempDir dir_;
    std::filesystem::path root_;
    std::string savedWindows_;
    std::unique_ptr<vorla::TextTable> table_;
    vorla::win::ScopedModalScript script_;
};
