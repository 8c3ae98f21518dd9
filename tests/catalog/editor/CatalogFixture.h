#pragma once
// A cataloguing session for the record model's tests: the catalog program
// installed in a private folder with its English tables, a text table, the
// process's cataloguing tables and a scripted modal runner.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "catalog/editor/CatalogDocument.h"
#include "catalog/editor/CatalogTables.h"
#include "catalog/editor/CodePoints.h"
#include "core/ClientSettings.h"
#include "core/SessionValues.h"
#include "core/TextTable.h"
#include "platform/win/ScriptedRunner.h"
#include "support/ClientSession.h"
#include "support/FileBytes.h"
#include "support/TempDir.h"

namespace vorla::catalog::test {

namespace fs = std::filesystem;

// Installs the catalog program's tables and a text table in a session of
// its own. Call Start() from SetUp of a fixture that owns the directory.
struct CatalogSession {
    explicit CatalogSession(const fs::path& dir) : root(dir / "root"), profile(dir / "profile") {}

    bool Start() {
        if (!vorla::test::StartClientSession(root.parent_path()))
            return false;
        SetProgramKind(kProgramCataloguing);
        SetStaffLogin("CLERK", "SECRET");
        const fs::path resources(VORLA_TEST_RESOURCES_DIR);
        for (const char* program : {"catalog", "vorlacom"}) {
            fs::create_directories(root / program / "tab");
            fs::copy(resources / program / "tab", root / program / "tab",
                     fs::copy_options::recursive | fs::copy_options::skip_existing);
        }
        fs::create_directories(profile / "catalog" / "tab");
        texts = std::make_unique<TextTable>("eng");
        SetTextTable(texts.get());
        ::setenv("OffLine", "N", 1);
        return true;
    }
    // The process's tables, made after the test has written its settings.
    CatalogTables& MakeTables() {
        tables = std::make_unique<CatalogTables>();
        SetCatalogTables(tables.get());
        return *tables;
    }
    void Stop() {
        tables.reset();
        SetCatalogTables(nullptr);
        SetTextTable(nullptr);
        texts.reset();
        vorla::test::EndClientSession();
    }
    // A profile-side setting of the program ini.
    void Setting(const std::string& section, const std::string& key, const std::string& value) {
        WriteProgramSetting(section, key, value);
    }
    fs::path LibraryFolder(const std::string& code) const {
        return profile / "catalog" / "libs" / code / "tab";
    }
    void TableFile(const std::string& code, const std::string& name, const std::string& text) const {
        fs::create_directories(LibraryFolder(code));
        std::ofstream(LibraryFolder(code) / name, std::ios::binary) << text;
    }
    fs::path DocFolder() const { return profile / "catalog" / "doc"; }
    fs::path TemplateFolder() const { return profile / "catalog" / "template"; }

    fs::path root, profile;
    std::unique_ptr<TextTable> texts;
    std::unique_ptr<CatalogTables> tables;
};

class CatalogFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(session.Start());
        session.MakeTables();
    }
    void TearDown() override { session.Stop(); }

    // The texts of the message boxes shown so far.
    std::string Boxes() {
        std::string all;
        for (const auto& b : script->MessageBoxes()) all += b.text + "\n";
        return all;
    }
    static std::string U8(const std::u32string& s) { return EncodeUtf8(s); }
    static std::string File(const fs::path& p) { return vorla::test::ReadAll(p); }
    static void Write(const fs::path& p, const std::string& bytes) {
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << bytes;
    }

    vorla::test::TempDir dir;
    CatalogSession session{dir.path()};
    win::ScopedModalScript script;
};

}  // namespace vorla::catalog::test
