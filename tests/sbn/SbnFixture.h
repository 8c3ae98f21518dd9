#pragma once
// The fixture of the SBN dialog tests: the stand-in server answers C0104 TEXT with the
// rows of `lists_` by table name (and counts the requests), the English texts and fonts
// are loaded, and settings live in the session's private folder.
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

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

// The opening tag of a request: sort order and output kind.
inline std::string Envelope(const char* output, char sort = '1') {
    return std::string("<Cerca maxRighe=\"%d\" numPrimo=\"1\" tipoOrd=\"") + sort + "\" tipoOutput=\"" +
           output + "\">";
}

// A dialog runner: opens the dialog for a library and fills request and summary on OK.
using DialogRunner = int (*)(vorla::win::Window* parent, const char* libraryCode, char* request,
                             char* summary);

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

    struct Outcome {
        int result = 0;
        std::string request, summary;
    };
    // Opens a dialog through its runner, answers its message boxes with `answers` in turn and lets
    // `action` drive it; `opened` (when given) points at the dialog while it runs, and the texts
    // of the message boxes it showed are left in `boxes`.
    template <class D = ABaseDialog>
    Outcome RunDialog(DialogRunner run, const std::function<void(Driver&)>& action,
                      std::initializer_list<int> answers, D** opened = nullptr) {
        vorla::win::ScopedModalScript script;
        for (int a : answers) script->AnswerMessageBox(a);
        script->OnDialog([&](vorla::win::Dialog& d) {
            Driver drv{dynamic_cast<ABaseDialog&>(d)};
            if (opened) *opened = dynamic_cast<D*>(&d);
            action(drv);
        });
        char request[2001] = {};
        char summary[2001] = {};
        Outcome o;
        o.result = run(nullptr, "LIB01", request, summary);
        o.request = request;
        o.summary = summary;
        boxes.clear();
        for (const auto& b : script->MessageBoxes()) boxes.push_back(b.text);
        return o;
    }

    vorla::test::FrameServicesRecorder frame_;
    std::unique_ptr<LanguageList> languages_;
    std::unique_ptr<vorla::TextTable> table_;
    std::unique_ptr<FontTable> fonts_;
    std::map<std::string, Rows> lists_;
    std::map<std::string, int> askedCount_;
    std::vector<std::string> boxes;
};


}  // namespace sbntest
