// The sort dialog against the stand-in server: the sort codes of the set's library and
// base, the remembered choice per base, the sort request, its failure, and images in
// both reading directions.
#include "search/SearchSort.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "core/ClientSettings.h"
#include "core/LanguageList.h"
#include "core/TextTable.h"
#include "forms/AExpand_Combo.h"
#include "forms/FontTable.h"
#include "platform/win/Application.h"
#include "platform/win/Controls.h"
#include "platform/win/ScriptedRunner.h"
#include "requests/FindServices.h"
#include "requests/SessionServices.h"
#include "support/StandInServiceFixture.h"
#include "support/TextTablesSession.h"

namespace fs = std::filesystem;
using vorla::requests::C0104Record;
using vorla::requests::C1021Record;
using vorla::win::Button;
using vorla::win::Dialog;
namespace cmd = vorla::win::cmd;
namespace notify = vorla::win::notify;

namespace {

// Opens the sort dialog for set 4711 of base BIB in library LIB01 while callbacks answer for the
// server. The TEXT answer supplies the sort codes for the combos, and the C1021 answer accepts or
// refuses the sort itself. Handlers queued on script_ choose codes and press OK; the tests then
// look at the requests sent and at the choice saved under the base code. The answers read
// sortFails_ when a request arrives, so a test can set it after SetUp.
class SearchSortTest : public vorla::test::StandInServiceFixture {
  protected:
    void SetUp() override {
        StandInServiceFixture::SetUp();
        vorla::win::EnsureApplication();
        CopyTables(VORLA_TEST_RESOURCES_DIR);
        textTables_.emplace();
        Answer<C0104Record>("TEXT", [this](const C0104Record& asked, C0104Record& r) {
            // Notes table, qualifier and library of the request, so that a test can check that the
            // codes were asked for the set's own base and library.
            asked_.push_back(asked.tableName + "/" + asked.qualifier + "/" + asked.header.libraryCode);
            const std::vector<vorla::test::CodeRow> rows = {
                {"01", "Year", "YEAR"}, {"02", "Author", "AUTH"}, {"03", "Title", "TITL"}};
            vorla::test::FillCodeList(r, rows);
        });
        Answer<C1021Record>("", [this](const C1021Record&, C1021Record& r) {
            if (sortFails_) {
                r.header.returnStatus = 12;
                r.header.errorText = "set not found";
            }
        });
        set_.libraryCode = "LIB01";
        set_.databaseCode = "BIB";
        set_.setNumber = 4711;
    }
    void TearDown() override {
        // Goes before the base fixture is torn down, the reverse of the order in SetUp.
        textTables_.reset();
        StandInServiceFixture::TearDown();
    }
    static AExpand_Combo& Combo(Dialog& d, int id) { return *dynamic_cast<AExpand_Combo*>(d.Item(id)); }
    static bool Checked(Dialog& d, int id) { return dynamic_cast<Button*>(d.Item(id))->GetCheck() != 0; }
    // The code is selected first and the change is reported after it, so the dialog's handler
    // already finds the new choice when it decides whether OK is enabled.
    static void Choose(Dialog& d, int id, const std::string& code) {
        Combo(d, id).SelectCode(code);
        d.SendCommand(id, notify::ComboSelChange, d.Item(id));
    }
    std::vector<std::unique_ptr<C1021Record>> Sorts() const {
        std::vector<std::unique_ptr<C1021Record>> out;
        // The log holds the code list requests as well, and Sent takes a position in the whole
        // log, so the loop index is passed on and not a count of sorts.
        const auto all = server.Requests();
        for (std::size_t i = 0; i < all.size(); ++i)
            if (all[i].serviceCode == "C1021")
                out.push_back(Sent<C1021Record>(i));
        return out;
    }
    static std::string Remembered(const std::string& base) {
        std::string text;
        ::ReadCommonGuiSysSetting("SearchSort", base, "", text, 100, 1, 0);
        return text;
    }

    vorla::win::ScopedModalScript script_;
    std::optional<vorla::test::TextTablesSession> textTables_;
    vorla::requests::ResultSetInfo set_;
    std::vector<std::string> asked_;
    bool sortFails_ = false;
};

TEST_F(SearchSortTest, ABaseWithoutAChoiceOpensEmptyAndDescendingAndOkSortsTheSet) {
    SearchSort dlg(nullptr, set_);
    script_->OnDialog([](Dialog& d) {
        // Entry 0 is the empty choice, which is why three codes from the server give a count of 4.
        EXPECT_EQ(Combo(d, SearchSort::kFirstKey).GetCurSel(), 0);
        EXPECT_EQ(Combo(d, SearchSort::kFirstKey).GetCount(), 4);
        EXPECT_TRUE(Checked(d, SearchSort::kDescending));
        EXPECT_FALSE(Checked(d, SearchSort::kAscending));
        EXPECT_FALSE(d.Item(cmd::Ok)->IsEnabled());
        d.SendCommand(cmd::Ok, 0, nullptr);  // disabled: nothing is sent
        Choose(d, SearchSort::kFirstKey, "AUTH");
        EXPECT_TRUE(d.Item(cmd::Ok)->IsEnabled());
        d.SendCommand(cmd::Ok, 0, nullptr);
    });
    ASSERT_EQ(dlg.DoModal(), cmd::Ok);
    // OK was sent twice, but the one sent while it was disabled must leave no request.
    ASSERT_EQ(Sorts().size(), 1u);
    // Sorts() builds a new vector on each call, so this moves out of a temporary and leaves the
    // server's log as it was.
    const auto sort = std::move(Sorts()[0]);
    EXPECT_EQ(sort->setNumber, 4711);
    EXPECT_EQ(sort->sortKeys[0], "AUTH");
    // An unused key travels to the server as an empty text, while the saved choice marks it with
    // "^".
    EXPECT_EQ(sort->sortKeys[1], "");
    EXPECT_EQ(sort->sortOrder, "D");
    EXPECT_EQ(sort->header.libraryCode, "LIB01");
    EXPECT_EQ(Remembered("BIB"), "AUTH,^,D");
    ASSERT_FALSE(asked_.empty());
    EXPECT_EQ(asked_.front(), "SEARCH-SORT-CODES/BIB/LIB01");
}

TEST_F(SearchSortTest, TheRememberedChoiceComesBackAndAnUnknownCodeIsShownAsItIs) {
    // GONE is not among the codes the server offers, YEAR is, and A asks for ascending order.
    ASSERT_NE(WriteCommonGuiSysSetting("SearchSort", "BIB", "GONE,YEAR,A"), 0);
    SearchSort dlg(nullptr, set_);
    script_->OnDialog([](Dialog& d) {
        EXPECT_EQ(Combo(d, SearchSort::kFirstKey).SelectedCode(), "GONE");
        // The unknown code gets an entry of its own, so opening the dialog does not lose the
        // remembered choice.
        EXPECT_TRUE(Combo(d, SearchSort::kFirstKey).HasTemporaryEntry());
        EXPECT_EQ(Combo(d, SearchSort::kSecondKey).SelectedCode(), "YEAR");
        EXPECT_TRUE(Checked(d, SearchSort::kAscending));
        // Enabled from the start, as the remembered keys count as a choice without the user
        // touching a combo.
        EXPECT_TRUE(d.Item(cmd::Ok)->IsEnabled());
        d.EndDialog(cmd::Cancel);
    });
    EXPECT_EQ(dlg.DoModal(), cmd::Cancel);
    EXPECT_TRUE(Sorts().empty());

    struct Case {
        std::string text, first, second;
        bool ascending;
    };
    // Missing parts are read as empty keys and descending order. In "^,TITL,A" the first key is
    // empty and the second is TITL; the unknown order X falls back to descending.
    for (const Case& c : std::vector<Case>{{"", "", "", false},
                                           {"AUTH", "AUTH", "", false},
                                           {"^,TITL,A", "", "TITL", true},
                                           {"AUTH,^,X", "AUTH", "", false}}) {
        const SortChoice choice = ParseSortChoice(c.text);
        EXPECT_EQ(choice.first, c.first) << c.text;
        EXPECT_EQ(choice.second, c.second) << c.text;
        EXPECT_EQ(choice.ascending, c.ascending) << c.text;
    }
}

TEST_F(SearchSortTest, AFailedSortKeepsTheDialogOpenAndSavesNothing) {
    sortFails_ = true;
    SearchSort dlg(nullptr, set_);
    // Queued ahead, because the message box opens while OK is being handled, inside DoModal.
    script_->AnswerMessageBox(1);
    script_->OnDialog([&](Dialog& d) {
        // A second key alone is enough for OK to send the sort.
        Choose(d, SearchSort::kSecondKey, "TITL");
        d.SendCommand(cmd::Ok, 0, nullptr);
        // Checked before EndDialog, which would hide whether OK had closed the dialog.
        EXPECT_FALSE(d.IsEnded());
        d.EndDialog(cmd::Cancel);
    });
    EXPECT_EQ(dlg.DoModal(), cmd::Cancel);
    ASSERT_EQ(script_->MessageBoxes().size(), 1u);
    EXPECT_NE(script_->MessageBoxes()[0].text.find("set not found"), std::string::npos);
    // The choice is saved after a successful sort, so a refused one leaves the setting empty.
    EXPECT_EQ(Remembered("BIB"), "");
}

TEST_F(SearchSortTest, ASetWithoutLibraryIsNotSorted) {
    set_.libraryCode.clear();
    SearchSort dlg(nullptr, set_);
    // No handler is queued: the dialog is expected to answer Cancel by itself.
    EXPECT_EQ(dlg.DoModal(), cmd::Cancel);
    EXPECT_TRUE(Sorts().empty());
}

TEST_F(SearchSortTest, SnapshotsInBothReadingDirections) {
    for (const char* name : {"font.ini", "spacer.ini"}) {
        fs::copy_file(fs::path(VORLA_TEST_RESOURCES_DIR) / "vorlacom" / "tab" / name,
                      dir.path() / "root" / "vorlacom" / "tab" / name, fs::copy_options::overwrite_existing);
    }
    // Created after the font files are copied. The session owns the table, so the reset in
    // TearDown releases it.
    textTables_->fonts = std::make_unique<FontTable>(0);
    SetFontTable(textTables_->fonts.get());
    const char* out = std::getenv("VORLA_SEARCH_SNAPSHOTS");
    const fs::path folder = out != nullptr ? fs::path(out) : dir.path();
    // The language is not switched back within the loop, so the left to right image has to come
    // first.
    for (bool rtl : {false, true}) {
        if (rtl)
            textTables_->languages->SelectLanguage(1);
        // Built anew in each pass, after the language is chosen, so that the controls are laid out
        // for that direction.
        SearchSort dlg(nullptr, set_);
        script_->OnDialog([&](Dialog& d) {
            Choose(d, SearchSort::kFirstKey, "AUTH");
            EXPECT_TRUE(
                vorla::win::SaveWindowImage(d, (folder / (rtl ? "sort-rtl.png" : "sort-ltr.png")).string()));
            d.EndDialog(cmd::Cancel);
        });
        dlg.DoModal();
    }
}

}  // namespace
