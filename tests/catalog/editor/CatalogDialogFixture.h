/*
 * Builds a private installation in the test's temporary folder and points the process-wide
 * language, text and font tables at objects the fixture owns. The cataloguing tables come later: a
 * test writes its library files and then calls MakeTables, since what is written afterwards is not
 * part of that load. Dialogs are driven by callbacks registered on the script before the dialog is
 * opened. TearDown takes the process-wide pointers back before the base fixture closes down.
 */
#pragma once
// The cataloguing dialogs against the stand-in server: the catalog and
// vorlacom tables installed, a text table, the language list (English left
// to right, Arabic right to left), the process's cataloguing tables with the
// library LIB01, and a scripted modal runner. Snapshots go to
// VORLA_CATALOG_SNAPSHOTS when it is set.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "catalog/editor/CatalogTables.h"
#include "core/ClientSettings.h"
#include "core/LanguageList.h"
#include "core/SessionValues.h"
#include "core/TextTable.h"
#include "forms/FontTable.h"
#include "platform/win/Application.h"
#include "platform/win/Dialog.h"
#include "platform/win/ScriptedRunner.h"
#include "platform/win/Window.h"
#include "support/Snapshots.h"
#include "support/StandInServiceFixture.h"

namespace vorla::catalog::test {

namespace fs = std::filesystem;

class CatalogDialogFixture : public vorla::test::StandInServiceFixture {
  protected:
    void SetUp() override {
        StandInServiceFixture::SetUp();
        win::EnsureApplication();
        SetProgramKind(kProgramCataloguing);
        const fs::path resources(VORLA_TEST_RESOURCES_DIR);
        for (const char* program : {"catalog", "vorlacom"}) {
            const fs::path tab = dir.path() / "root" / program / "tab";
            fs::create_directories(tab);
            // Files already in place are kept, so nothing the base fixture has put there is
            // overwritten.
            fs::copy(resources / program / "tab", tab,
                     fs::copy_options::recursive | fs::copy_options::skip_existing);
            // The Arabic folder is filled with the English tables, so a right-to-left run finds
            // the same files.
            fs::copy(tab / "eng", tab / "ara", fs::copy_options::recursive | fs::copy_options::skip_existing);
        }
        // Written after the copy, because opening the stream replaces a conv_lng.dat that came
        // with the resources. English is language 0 and Arabic language 1, the numbers
        // BothDirections selects.
        std::ofstream(dir.path() / "root" / "vorlacom" / "tab" / "conv_lng.dat", std::ios::binary)
            << "ENG L English\nARA R Arabic\n";
        fs::create_directories(Profile() / "catalog" / "tab");
        languages = std::make_unique<LanguageList>();
        languages->Load();
        SetLanguageList(languages.get());
        texts = std::make_unique<TextTable>("eng");
        SetTextTable(texts.get());
        fonts = std::make_unique<FontTable>(0);
        SetFontTable(fonts.get());
        ::setenv("OffLine", "N", 1);
    }
    void TearDown() override {
        tables.reset();
        SetCatalogTables(nullptr);
        // These three pointers are cleared while the objects behind them still exist; the members
        // themselves are destroyed after TearDown.
        SetFontTable(nullptr);
        SetTextTable(nullptr);
        SetLanguageList(nullptr);
        StandInServiceFixture::TearDown();
    }
    fs::path Profile() const { return dir.path() / "profile"; }
    // The folder for one library's own tables in the profile. It is not created here; TableFile
    // does that before writing.
    fs::path LibraryFolder(const std::string& code) const {
        return Profile() / "catalog" / "libs" / code / "tab";
    }
    void TableFile(const std::string& code, const std::string& name, const std::string& text) const {
        fs::create_directories(LibraryFolder(code));
        std::ofstream(LibraryFolder(code) / name, std::ios::binary) << text;
    }
    // The process's tables with LIB01 current, read after the test wrote its files.
    CatalogTables& MakeTables() {
        tables = std::make_unique<CatalogTables>();
        SetCatalogTables(tables.get());
        tables->LoadLibraryTables("LIB01", "eng");
        tables->SetCurrentLibrary("LIB01");
        tables->SetOffLine(false);
        return *tables;
    }
    // Joins the texts of the message boxes the script has recorded, one to a line, so a test can
    // search them together.
    std::string Boxes() {
        std::string all;
        for (const auto& b : script->MessageBoxes()) all += b.text + "\n";
        return all;
    }
    fs::path SnapshotFolder() {
        return vorla::test::SnapshotFolder("VORLA_CATALOG_SNAPSHOTS", dir.path() / "snapshots");
    }
    // Runs `open` once per reading direction; `shoot` names the picture of the open dialog.
    template <class Open>
    void BothDirections(const std::string& name, Open open) {
        // The callback closes the dialog with Cancel, so open returns and the next direction can
        // start. It captures locals by reference, which holds because open runs the dialog within
        // the same pass of the loop.
        for (int language : {0, 1}) {
            ASSERT_EQ(languages->SelectLanguage(language), 1);
            script->OnDialog([&](win::Dialog& d) {
                const std::string file = name + (language == 1 ? "-rtl.png" : "-ltr.png");
                EXPECT_TRUE(win::SaveWindowImage(d, (SnapshotFolder() / file).string()));
                d.EndDialog(win::cmd::Cancel);
            });
            open();
        }
        // Puts the left-to-right language back for whatever the test does next.
        languages->SelectLanguage(0);
    }

    std::unique_ptr<LanguageList> languages;
    std::unique_ptr<TextTable> texts;
    std::unique_ptr<FontTable> fonts;
    std::unique_ptr<CatalogTables> tables;
    // Declared last and therefore destroyed first, before the tables above it.
    win::ScopedModalScript script;
};

}  // namespace vorla::catalog::test
