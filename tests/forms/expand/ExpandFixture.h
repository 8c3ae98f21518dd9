/*
 * Sets up a client session against a scripted server, so that dialogs with code lists can be
 * opened and their requests inspected. SetUp prepares the files, languages, texts and fonts,
 * registers two reply handlers and stores default rows. The handlers read `lists_`, `tables_` and
 * `fail_` when a request arrives, so a test changes these before the control that asks is filled.
 * The global tables point at objects the fixture owns, so TearDown closes the dialog first and
 * clears the pointers while those objects still live.
 */
#pragma once
// The fixture of the code-list tests: the stand-in server answers C0104 TEXT with the
// rows of `lists_` by list name and C0104 pages with `tables_`, the frame's current
// library is LIB01, the English texts and the fonts are loaded.
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>

#include "ExpandDialog.h"
#include "core/LanguageList.h"
#include "core/TextTable.h"
#include "forms/AExpand_Combo.h"
#include "forms/FontTable.h"
#include "platform/win/Application.h"
#include "requests/SessionServices.h"
#include "support/FrameServicesRecorder.h"
#include "support/StandInServiceFixture.h"

using namespace vorla::win;
using vorla::requests::C0104Record;

namespace {

// Three length-prefixed texts per row; the lengths count only the text.
std::string RowText(const std::vector<std::array<std::string, 3>>& rows) {
    std::string out;
    char digits[8];
    for (const auto& row : rows) {
        for (const auto& t : row) {
            // The row {"K1", "On shelf", "01"} becomes 0002K10008On shelf000201, and an empty text
            // becomes 0000 with nothing after it. Four digits are a minimum width, so texts must
            // stay below 10,000 bytes for the rows to be readable.
            std::snprintf(digits, sizeof digits, "%04zu", t.size());
            out += digits;
            out += t;
        }
    }
    return out;
}

class ExpandFixture : public vorla::test::StandInServiceFixture {
  protected:
    void SetUp() override {
        StandInServiceFixture::SetUp();
        EnsureApplication();
        std::filesystem::copy(
            std::filesystem::path(VORLA_TEST_RESOURCES_DIR) / "vorlacom" / "tab",
            dir.path() / "root" / "vorlacom" / "tab",
            std::filesystem::copy_options::recursive | std::filesystem::copy_options::skip_existing);
        // Written after the copy, so that a copied file of this name is replaced, and before
        // Load() is called. Arabic stands second, and the right-to-left tests select it as index
        // 1.
        std::ofstream(dir.path() / "root" / "vorlacom" / "tab" / "conv_lng.dat", std::ios::binary)
            << "ENG L English\nARA R Arabic\n";
        languages_ = std::make_unique<LanguageList>();
        languages_->Load();
        SetLanguageList(languages_.get());
        table_ = std::make_unique<vorla::TextTable>("eng");
        vorla::SetTextTable(table_.get());
        fonts_ = std::make_unique<FontTable>(0);
        SetFontTable(fonts_.get());
        frame_.currentLibrary = "LIB01";
        // Each list answers by its name; the qualifier and the library asked are kept.
        Answer<C0104Record>("TEXT", [this](const C0104Record& asked, C0104Record& r) {
            // Logged ahead of the `fail_` check, so that refused requests are in `asked_` too.
            asked_.push_back({asked.tableName, asked.qualifier, asked.header.libraryCode});
            if (fail_) {
                r.header.returnStatus = 12;
                return;
            }
            const auto it = lists_.find(asked.tableName);
            // An unknown list name gives an empty list, not an error. The conditional yields a
            // temporary copy, whose life the reference extends to the end of the handler.
            const auto& rows = it != lists_.end() ? it->second : std::vector<std::array<std::string, 3>>{};
            r.entryCount = static_cast<long>(rows.size());
            r.entryData = RowText(rows);
            r.tableKind = "S";
        });
        Answer<C0104Record>("", [this](const C0104Record& asked, C0104Record& r) {
            asked_.push_back({asked.tableName, asked.qualifier, asked.header.libraryCode});
            if (fail_) {
                r.header.returnStatus = 12;
                r.header.errorText = "no such table";
                return;
            }
            // A name not yet in the map is added here as an empty table of kind S, so an unknown
            // table answers with no entries and no error.
            const Table& t = tables_[asked.tableName];
            std::string data;
            char digits[8];
            for (const auto& e : t.entries) {
                // Unlike in RowText, the length counts its own four digits: an entry of 20 bytes
                // is announced as 0024.
                std::snprintf(digits, sizeof digits, "%04zu", e.size() + 4);
                data += digits;
                data += e;
            }
            r.entryCount = static_cast<long>(t.entries.size());
            r.entryData = data;
            r.tableKind = t.kind;
            r.more = "N";
        });
        // The second text of a row is the description and the third its code: choosing Branch in
        // SUB-LIBRARY reports BRAN.
        lists_["ITEM-STATUS"] = {{"K1", "On shelf", "01"}, {"K2", "", "02"}, {"K3", "Lost", "03"}};
        lists_["SUB-LIBRARY"] = {{"A", "Main", "MAIN"}, {"B", "Branch", "BRAN"}};
        lists_["MATERIAL"] = {{"1", "Books", "BOOK"},
                              {"2", "Serials", "SERIAL"},
                              {"3", "", ""},
                              {"4", "Maps", "MAP"},
                              {"5", "Music", "MUS"}};
        lists_["ORDER-UNIT"] = {{"O", "Orders", "ORD"}};
    }
    void TearDown() override {
        // The dialog may be missing, or have no window if its creation failed, hence both checks.
        if (dlg_ && dlg_->IsWindow())
            dlg_->Destroy();
        dlg_.reset();
        SetFontTable(nullptr);
        vorla::SetTextTable(nullptr);
        SetLanguageList(nullptr);
        StandInServiceFixture::TearDown();
    }
    void Open(const char* orderFilter = nullptr) {
        dlg_ = std::make_unique<ExpandDialog>(orderFilter);
        ASSERT_TRUE(dlg_->CreateModeless());
        // The combos created without a library asked with none and stayed empty; the
        // form's first library notice fills them.
        Combo(kStatusCombo).ReloadForLibrary();
        Combo(kPlainCombo).ReloadForLibrary();
    }
    AExpand_Combo& Combo(int id) {
        auto* c = dynamic_cast<AExpand_Combo*>(dlg_->GetControl(id, BDLG_EXPAND_COMBO));
        EXPECT_NE(c, nullptr);
        return *c;
    }
    static std::vector<std::string> Shown(const AExpand_Combo& c) {
        std::vector<std::string> out;
        for (int i = 0; i < c.GetCount(); ++i) out.push_back(c.GetLBText(i));
        return out;
    }
    // What one C0104 request asked for; both handlers add to the same log, in order of arrival.
    struct Asked {
        std::string list, qualifier, library;
    };

    vorla::test::FrameServicesRecorder frame_;
    std::unique_ptr<LanguageList> languages_;
    std::unique_ptr<vorla::TextTable> table_;
    std::unique_ptr<FontTable> fonts_;
    std::unique_ptr<ExpandDialog> dlg_;
    std::map<std::string, std::vector<std::array<std::string, 3>>> lists_;
    std::vector<Asked> asked_;
    // While set, both handlers answer with return status 12 and no rows.
    bool fail_ = false;
    // Code tables by name: the entries (heading first) and the table kind letter.
    struct Table {
        std::vector<std::string> entries;
        std::string kind = "S";
    };
    std::map<std::string, Table> tables_;
};

}  // namespace
