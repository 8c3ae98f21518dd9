// The expand combo against the stand-in server: rows by list name, the first entry, the
// temporary entry, the filters the factory sets and the reloads a form asks for.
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
            std::snprintf(digits, sizeof digits, "%04zu", t.size());
            out += digits;
            out += t;
        }
    }
    return out;
}

class CodeListTest : public vorla::test::StandInServiceFixture {
  protected:
    void SetUp() override {
        StandInServiceFixture::SetUp();
        EnsureApplication();
        std::filesystem::copy(std::filesystem::path(VORLA_TEST_RESOURCES_DIR) / "vorlacom" / "tab",
                              dir.path() / "root" / "vorlacom" / "tab",
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::skip_existing);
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
            asked_.push_back({asked.tableName, asked.qualifier, asked.header.libraryCode});
            if (fail_) {
                r.header.returnStatus = 12;
                return;
            }
            const auto it = lists_.find(asked.tableName);
            const auto& rows = it != lists_.end() ? it->second : std::vector<std::array<std::string, 3>>{};
            r.entryCount = static_cast<long>(rows.size());
            r.entryData = RowText(rows);
            r.tableKind = "S";
        });
        lists_["ITEM-STATUS"] = {{"K1", "On shelf", "01"}, {"K2", "", "02"}, {"K3", "Lost", "03"}};
        lists_["SUB-LIBRARY"] = {{"A", "Main", "MAIN"}, {"B", "Branch", "BRAN"}};
        lists_["ORDER-UNIT"] = {{"O", "Orders", "ORD"}};
    }
    void TearDown() override {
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
        for (int i = 0; i < c.GetCount(); ++i)
            out.push_back(c.GetLBText(i));
        return out;
    }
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
    bool fail_ = false;
};

TEST_F(CodeListTest, RowsShowTheirDescriptionOrCodeAfterTheFirstEntry) {
    Open();
    EXPECT_EQ(Shown(Combo(kStatusCombo)), (std::vector<std::string>{"All", "On shelf", "02", "Lost"}));
    EXPECT_EQ(Shown(Combo(kSubLibCombo)), (std::vector<std::string>{"None", "Main", "Branch"}));
    EXPECT_EQ(Shown(Combo(kOrderCombo)), (std::vector<std::string>{"", "Orders"}));
    auto& c = Combo(kStatusCombo);
    EXPECT_EQ(c.SelectedCode(), "");
    c.SetCurSel(3);
    EXPECT_EQ(c.SelectedCode(), "03");
    EXPECT_EQ(c.SelectedKey(), "K3");
    EXPECT_EQ(c.GetDescription("02"), "02");
    EXPECT_EQ(c.GetDescription("99"), "99");
    EXPECT_EQ(c.FindCodeByDescription("Lost"), "03");
    EXPECT_EQ(c.FindCodeByDescription("lost"), "lost");  // exact, case counts
    std::string code = "XX";
    c.ValidateCode(code);
    EXPECT_EQ(code, "01");
}

TEST_F(CodeListTest, AllWithAnEmptyListGivesOnlyTheFirstEntryAndNoCode) {
    lists_.erase("ITEM-STATUS");
    Open();
    auto& c = Combo(kStatusCombo);
    EXPECT_EQ(Shown(c), (std::vector<std::string>{"All"}));
    EXPECT_EQ(c.SelectedCode(), "");
    char buffer[8] = "junk";
    c.GetSelectedCode(buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "");
    std::string code = "XX";
    c.ValidateCode(code);
    EXPECT_EQ(code, "");
}

TEST_F(CodeListTest, ATemporaryEntryAppearsOnceAndComesBackUnchanged) {
    Open();
    auto& c = Combo(kStatusCombo);
    c.SelectCode("77");
    c.SelectCode("88");
    EXPECT_EQ(Shown(c), (std::vector<std::string>{"All", "On shelf", "02", "Lost", "88"}));
    EXPECT_EQ(c.SelectedCode(), "88");
    c.SelectCode("02");
    EXPECT_EQ(c.GetCount(), 4);
    EXPECT_EQ(c.SelectedCode(), "02");
    c.SelectCode("");  // with a first entry: entry 0
    EXPECT_EQ(c.GetCurSel(), 0);

    // Without a first entry an empty code is a temporary entry too, and only one.
    lists_.erase("LOCATION");
    auto& plain = Combo(kPlainCombo);
    plain.Reload();
    EXPECT_EQ(plain.GetCount(), 0);
    for (int i = 0; i < 3; ++i)
        plain.SelectCode("");
    EXPECT_EQ(plain.GetCount(), 1);
    EXPECT_TRUE(plain.HasTemporaryEntry());
    plain.SelectCode("Q");
    EXPECT_EQ(Shown(plain), (std::vector<std::string>{"Q"}));
}

TEST_F(CodeListTest, SelectKeyAndSelectCodeOrFirstMakeNoTemporaryEntry) {
    Open();
    auto& c = Combo(kStatusCombo);
    c.SelectCode("77");
    c.SelectCodeOrFirst("03");
    EXPECT_EQ(c.SelectedCode(), "03");
    EXPECT_EQ(c.GetCount(), 5);  // the temporary entry stays
    c.SelectCodeOrFirst("99");
    EXPECT_EQ(c.GetCurSel(), 0);
    c.SelectKey("K2");
    EXPECT_EQ(c.SelectedCode(), "02");
    c.SelectKey("");
    EXPECT_EQ(c.GetCurSel(), 0);
    EXPECT_TRUE(c.HasKey("K1"));
    EXPECT_FALSE(c.HasKey("k1"));
}

TEST_F(CodeListTest, TheFactoryFiltersSubLibraryAlwaysAndOrderUnitOnlyWithoutAFilter) {
    struct Case {
        const char* orderFilter;
        const char* expectedOrderQualifier;
    };
    for (const Case& k : {Case{nullptr, "LIB01"}, Case{"BOOKS", "BOOKS"}}) {
        asked_.clear();
        Open(k.orderFilter);
        std::map<std::string, std::string> qualifier;
        for (const auto& a : asked_)
            qualifier[a.list] = a.qualifier;
        EXPECT_EQ(qualifier["SUB-LIBRARY"], "LIB01");
        EXPECT_EQ(qualifier["ORDER-UNIT"], k.expectedOrderQualifier);
        dlg_->Destroy();
    }
}

TEST_F(CodeListTest, ALibraryChangeReloadsOnlyTheCombosThatFollowIt) {
    Open();
    asked_.clear();
    for (int id : {kStatusCombo, kSubLibCombo, kOrderCombo, kPlainCombo})
        Combo(id).ReloadForLibrary();
    ASSERT_EQ(asked_.size(), 2u);
    EXPECT_EQ(asked_[0].list, "ITEM-STATUS");
    EXPECT_EQ(asked_[1].list, "LOCATION");
    EXPECT_EQ(asked_[0].library, "LIB01");

    asked_.clear();
    Combo(kSubLibCombo).ReloadAll();
    EXPECT_EQ(asked_.size(), 1u);
}

TEST_F(CodeListTest, AFailingServerLeavesOnlyTheFirstEntry) {
    Open();
    fail_ = true;
    auto& c = Combo(kSubLibCombo);
    c.Reload();
    EXPECT_EQ(Shown(c), (std::vector<std::string>{"None"}));
}

TEST_F(CodeListTest, AChoiceTellsTheDialog) {
    Open();
    auto& c = Combo(kStatusCombo);
    dlg_->notices.clear();
    c.SetCurSel(2);
    c.Parent()->Send(msg::Command, MakeWParam(kStatusCombo, notify::ComboSelEndOk),
                     static_cast<LParam>(c.Handle()));
    EXPECT_EQ(dlg_->notices, (std::vector<std::string>{"1344:" + std::to_string(kStatusCombo)}));
}

}  // namespace
