#pragma once
// The fixture of the pick-list tests: a client session against the stand-in server
// through the real router, the English texts, the languages (English and a right-to-left
// one), the fonts and the frame's current library LIB01. `Shoot` saves a window's image
// under VORLA_PICKLIST_SNAPSHOTS when it is set, else in the test's temporary folder.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/LanguageList.h"
#include "core/TextTable.h"
#include "forms/FontTable.h"
#include "platform/win/Application.h"
#include "platform/win/FormsSupport.h"
#include "platform/win/Keys.h"
#include "platform/win/ScriptedRunner.h"
#include "platform/win/TestInput.h"
#include "support/FrameServicesRecorder.h"
#include "support/StandInServiceFixture.h"

namespace picklist_test {

using namespace vorla::win;
namespace t = vorla::win::testing;

// A list line in the list box's line format: the shown cells (width in per cent, text),
// then the line's key text. Without cells, the key text is shown in one cell.
struct Cell {
    int width;
    std::string text;
};
inline std::string Line(const std::string& key, std::vector<Cell> cells = {}) {
    if (cells.empty()) cells.push_back({100, key});
    char head[8];
    std::snprintf(head, sizeof head, "%03dL", static_cast<int>(cells.size()));
    std::string line = head;
    for (const Cell& c : cells) {
        char entry[16];
        std::snprintf(entry, sizeof entry, "%04d%03d", static_cast<int>(13 + c.text.size()), c.width);
        line += entry;
        line += "L01C01";
        line += c.text;
    }
    return line + key;
}

class PickListFixture : public vorla::test::StandInServiceFixture {
  protected:
    void SetUp() override {
        StandInServiceFixture::SetUp();
        EnsureApplication();
        const auto tab = dir.path() / "root" / "vorlacom" / "tab";
        std::filesystem::copy(std::filesystem::path(VORLA_TEST_RESOURCES_DIR) / "vorlacom" / "tab", tab,
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::skip_existing);
        std::ofstream(tab / "conv_lng.dat", std::ios::binary) << "ENG L English\nARA R Arabic\n";
        languages_ = std::make_unique<LanguageList>();
        languages_->Load();
        SetLanguageList(languages_.get());
        table_ = std::make_unique<vorla::TextTable>("eng");
        vorla::SetTextTable(table_.get());
        fonts_ = std::make_unique<FontTable>(0);
        SetFontTable(fonts_.get());
        frame_.currentLibrary = "LIB01";
    }
    void TearDown() override {
        SetFontTable(nullptr);
        vorla::SetTextTable(nullptr);
        SetLanguageList(nullptr);
        StandInServiceFixture::TearDown();
    }
    // The right-to-left language reads the English tables.
    void RightToLeft() {
        const auto tab = dir.path() / "root" / "vorlacom" / "tab";
        std::filesystem::copy(tab / "eng", tab / "ara", std::filesystem::copy_options::recursive |
                                                            std::filesystem::copy_options::skip_existing);
        languages_->SelectLanguage(1);
    }
    std::filesystem::path SnapshotFolder() const {
        const char* env = std::getenv("VORLA_PICKLIST_SNAPSHOTS");
        return env != nullptr ? std::filesystem::path(env) : dir.path();
    }
    void Shoot(Window& w, const std::string& name) {
        EXPECT_TRUE(SaveWindowImage(w, (SnapshotFolder() / (name + ".png")).string())) << name;
    }

    vorla::test::FrameServicesRecorder frame_;
    std::unique_ptr<LanguageList> languages_;
    std::unique_ptr<vorla::TextTable> table_;
    std::unique_ptr<FontTable> fonts_;
};

}  // namespace picklist_test
