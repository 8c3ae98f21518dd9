#pragma once
// The fixture of the SBN dialog tests: the stand-in server answers C0104 TEXT with the
// rows of `lists_` by table name (and counts the requests), the English texts and fonts
// are loaded, and settings live in the session's private folder.
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>

#include "core/ClientSettings.h"
#include "core/LanguageList.h"
#include "core/TextTable.h"
#include "forms/ADateEdit.h"
#include "forms/AExpand_Combo.h"
#include "forms/FontTable.h"
#include "platform/win/Application.h"
#include "platform/win/ScriptedRunner.h"
#include "platform/xml/XmlDocument.h"
#include "requests/SessionServices.h"
#include "sbn/SbnFields.h"
#include "support/FrameServicesRecorder.h"
#include "support/StandInServiceFixture.h"

namespace sbntest {

using Rows = std::vector<std::array<std::string, 3>>;

inline std::string RowText(const Rows& rows) {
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

// True when the text parses as one well-formed XML document.
inline bool WellFormed(const std::string& text, const std::filesystem::path& folder, std::string* error = nullptr) {
    const auto path = folder / "request.xml";
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    return vorla::platform::xml::XmlDocument::Load(path.string(), error) != nullptr;
}

class SbnFixture : public vorla::test::StandInServiceFixture {
  protected:
    void SetUp() override {
        StandInServiceFixture::SetUp();
        vorla::win::EnsureApplication();
        std::filesystem::copy(std::filesystem::path(VORLA_TEST_RESOURCES_DIR) / "vorlacom" / "tab",
                              dir.path() / "root" / "vorlacom" / "tab",
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::skip_existing);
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
        Answer<vorla::requests::C0104Record>(
            "TEXT", [this](const vorla::requests::C0104Record& asked, vorla::requests::C0104Record& r) {
                ++askedCount_[asked.tableName];
                const auto it = lists_.find(asked.tableName);
                const Rows rows = it != lists_.end() ? it->second : Rows{};
                r.entryCount = static_cast<long>(rows.size());
                r.entryData = RowText(rows);
                r.tableKind = "S";
            });
    }
    void TearDown() override {
        SetFontTable(nullptr);
        vorla::SetTextTable(nullptr);
        SetLanguageList(nullptr);
        StandInServiceFixture::TearDown();
    }
    // A code table whose codes are the given ones (description "<code> text").
    void Codes(const std::string& table, std::initializer_list<std::string> codes) {
        Rows rows;
        int n = 0;
        for (const auto& c : codes) rows.push_back({"K" + std::to_string(++n), c + " text", c});
        lists_[table] = rows;
    }
    static std::string Setting(const std::string& section, const std::string& key) {
        std::string v;
        ReadCommonGuiSysSetting(section, key, "", v, 100, 1, 0);
        return v;
    }
    static void Store(const std::string& section, const std::string& key, const std::string& value) {
        WriteCommonGuiSysSetting(section, key, value);
    }

    vorla::test::FrameServicesRecorder frame_;
    std::unique_ptr<LanguageList> languages_;
    std::unique_ptr<vorla::TextTable> table_;
    std::unique_ptr<FontTable> fonts_;
    std::map<std::string, Rows> lists_;
    std::map<std::string, int> askedCount_;
};

// Drives one dialog's controls by id.
struct Driver {
    ABaseDialog& d;
    vorla::win::Window* W(int id) { return d.Controls().EntryAt(d.Controls().IndexOf(id)).control.get(); }
    void Type(int id, const std::string& text) {
        vorla::sbn::FieldAccess(d).SetText(id, text);
    }
    // Selects a code as the user does: the entry changes and the owner hears of it.
    void Choose(int id, const std::string& code) {
        auto* c = dynamic_cast<AExpand_Combo*>(W(id));
        ASSERT_NE(c, nullptr) << id;
        c->SelectCode(code);
        d.SendCommand(id, vorla::win::notify::ComboSelChange, c);
    }
    void Date(int id, const std::string& yyyymmdd) {
        auto* e = dynamic_cast<ADateEdit*>(W(id));
        ASSERT_NE(e, nullptr) << id;
        e->SetDate(yyyymmdd);
        d.SendCommand(id, vorla::win::notify::EditChange, e);
    }
    std::string Code(int id) { return vorla::sbn::FieldAccess(d).Code(id); }
    std::string Text(int id) { return vorla::sbn::FieldAccess(d).Text(id, 1000); }
    bool Enabled(int id) { return W(id)->IsEnabled(); }
    void Press(int id) { d.SendCommand(id, vorla::win::notify::Clicked, W(id)); }
};

}  // namespace sbntest
