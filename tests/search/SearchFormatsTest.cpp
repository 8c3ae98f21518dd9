// The formats dialog against the stand-in server: the formats of the base, the union
// formats of a union library, the print manager's modes, the mail prompt, and images
// in both reading directions.
#include "search/SearchFormats.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <vector>
#include <optional>

#include "core/LanguageList.h"
#include "core/TextTable.h"
#include "forms/AListBox.h"
#include "forms/BidiText.h"
#include "forms/FontTable.h"
#include "forms/PromptDialogs.h"
#include "platform/win/Application.h"
#include "platform/win/Controls.h"
#include "platform/win/ScriptedRunner.h"
#include "search/PrintoutFiles.h"
#include "support/StandInServiceFixture.h"
#include "support/TextTablesSession.h"
#include "support/DialogAnchors.h"

namespace fs = std::filesystem;
using vorla::requests::C0104Record;
using vorla::requests::C0151Record;
using vorla::win::Button;
using vorla::win::Dialog;
namespace cmd = vorla::win::cmd;
namespace notify = vorla::win::notify;

namespace {

using vorla::test::ExpectFollows;
using vorla::test::Follows;

// The server's answers are made from the members below at the moment of each request, so a test
// sets unionValue_ or tableFails_ before it constructs the dialog and needs no handler of its own.
// Dialog steps run inside DoModal, from handlers queued on script_ beforehand.
class SearchFormatsTest : public vorla::test::StandInServiceFixture {
  protected:
    void SetUp() override {
        StandInServiceFixture::SetUp();
        vorla::win::EnsureApplication();
        CopyTables(VORLA_TEST_RESOURCES_DIR);
        textTables_.emplace();
        Answer<C0104Record>("TEXT", [this](const C0104Record& asked, C0104Record& r) {
            asked_ = asked.tableName + "/" + asked.qualifier;
            // The early return leaves the list unfilled, so a failing table means a non-zero
            // status together with no rows.
            if (tableFails_) {
                r.header.returnStatus = 12;
                return;
            }
            const std::vector<vorla::test::CodeRow> rows = {
                {"1", "Full record", "001"}, {"2", "Brief citation", "002"}, {"4", "Union exchange", "004"}};
            vorla::test::FillCodeList(r, rows);
        });
        Answer<C0151Record>("", [this](const C0151Record&, C0151Record& r) { r.value = unionValue_; });
    }
    // The print mode query outlives a dialog and is set by one of the tests, so it is cleared here
    // for the next one. The text tables go before the base fixture that holds their directory.
    void TearDown() override {
        SetPrintModeQuery(nullptr);
        textTables_.reset();
        StandInServiceFixture::TearDown();
    }
    static bool Checked(Dialog& d, int id) { return dynamic_cast<Button*>(d.Item(id))->GetCheck() != 0; }
    static bool Enabled(Dialog& d, int id) { return d.Item(id)->IsEnabled(); }
    // Setting a list selection from code sends no notification in Win32, so the change is reported
    // by hand. Without it the dialog would not learn of the new line, and the action buttons would
    // keep their old state.
    static void SelectFormat(Dialog& d, int line) {
        dynamic_cast<AListBox*>(d.Item(SearchFormats::kFormats))->SetCurSel(line);
        d.SendCommand(SearchFormats::kFormats, notify::ListSelChange, d.Item(SearchFormats::kFormats));
    }
    // Does what a click on a radio button does: exactly one of the three ends up checked, and only
    // then is the click reported, so the dialog's handler sees the final state of the group.
    static void Pick(Dialog& d, int id) {
        for (int other : {SearchFormats::kPrint, SearchFormats::kMail, SearchFormats::kSave})
            dynamic_cast<Button*>(d.Item(other))->SetCheck(other == id ? 1 : 0);
        d.SendCommand(id, notify::Clicked, d.Item(id));
    }
    // Print, Mail, Save: enabled and checked.
    static std::vector<bool> Actions(Dialog& d) {
        std::vector<bool> out;
        // Two entries per button, enabled before checked. {true, true, true, false, true, false}
        // therefore reads as all three enabled with Print checked.
        for (int id : {SearchFormats::kPrint, SearchFormats::kMail, SearchFormats::kSave}) {
            out.push_back(Enabled(d, id));
            out.push_back(Checked(d, id));
        }
        return out;
    }

    vorla::win::ScopedModalScript script_;
    std::optional<vorla::test::TextTablesSession> textTables_;
    std::string unionValue_ = "1";
    std::string asked_;
    bool tableFails_ = false;
};

TEST_F(SearchFormatsTest, AUnionFormatAtAUnionLibraryIsOnlySavedLocally) {
    // Has to be set before the constructor runs, since UnionLibrary() is already asked before the
    // dialog is shown.
    unionValue_ = "3-UNION";
    SearchFormats dlg(nullptr, "LIB01", "BIB");
    EXPECT_TRUE(dlg.UnionLibrary());
    script_->OnDialog([](Dialog& d) {
        EXPECT_EQ(dynamic_cast<AListBox*>(d.Item(SearchFormats::kFormats))->LineCount(), 3);
        EXPECT_EQ(Actions(d), (std::vector<bool>{true, true, true, false, true, false}));
        SelectFormat(d, 2);
        // Choosing the union format also moves the check mark: Print was checked a moment ago, and
        // now Save is both the only enabled and the only checked action.
        EXPECT_EQ(Actions(d), (std::vector<bool>{false, false, false, false, true, true}));
        d.SendCommand(cmd::Ok, 0, nullptr);
    });
    // This result, not cmd::Ok, marks a union format being saved. The same format saved at a
    // library that isn't a union library ends with plain cmd::Ok, as a later test shows.
    EXPECT_EQ(dlg.DoModal(), kPrintoutAppend);
    EXPECT_EQ(dlg.FormatCode(), 4);
    EXPECT_EQ(dlg.Action(), "S");
    EXPECT_EQ(asked_, "SEARCH-PRINT-FORMATS/BIB");
}

// The list takes what the dialog grows; the actions stay below it, OK at the top right,
// Cancel and Help at the bottom right, so that nothing comes to lie over the list.
TEST_F(SearchFormatsTest, TheFormatListGrowsWithTheDialogAndTheButtonsKeepToTheirCorners) {
    SearchFormats dlg(nullptr, "LIB01", "BIB");
    script_->OnDialog([](Dialog& d) {
        // The four numbers read as moved right, moved down, grown in width, grown in height. The
        // list (0, 0, 80, 40) stays in place and takes all the growth, while Cancel (80, 40, 0, 0)
        // shifts by the same amounts and keeps its size.
        ExpectFollows(d, {{SearchFormats::kFormats, 0, 0, 80, 40},
                          {SearchFormats::kLabel, 0, 0, 80, 0},
                          {SearchFormats::kActionGroup, 0, 40, 0, 0},
                          {SearchFormats::kPrint, 0, 40, 0, 0},
                          {SearchFormats::kMail, 0, 40, 0, 0},
                          {SearchFormats::kSave, 0, 40, 0, 0},
                          {cmd::Ok, 80, 0, 0, 0},
                          {cmd::Cancel, 80, 40, 0, 0},
                          {cmd::Help, 80, 40, 0, 0}});
        // The table above compares changes only, and controls that already overlap could pass it.
        // The rectangles themselves show that the list ends above the action group and to the left
        // of OK.
        const vorla::win::Rect list = d.Item(SearchFormats::kFormats)->WindowRect();
        EXPECT_LE(list.bottom, d.Item(SearchFormats::kActionGroup)->WindowRect().top);
        EXPECT_LE(list.right, d.Item(cmd::Ok)->WindowRect().left);
        d.EndDialog(cmd::Cancel);
    });
    dlg.DoModal();
}

TEST_F(SearchFormatsTest, TheSameFormatElsewhereOffersEveryAction) {
    SearchFormats dlg(nullptr, "LIB01", "BIB");
    EXPECT_FALSE(dlg.UnionLibrary());
    script_->OnDialog([](Dialog& d) {
        SelectFormat(d, 2);
        EXPECT_EQ(Actions(d), (std::vector<bool>{true, true, true, false, true, false}));
        Pick(d, SearchFormats::kSave);
        d.SendCommand(cmd::Ok, 0, nullptr);
    });
    EXPECT_EQ(dlg.DoModal(), cmd::Ok);
    EXPECT_EQ(dlg.Action(), "S");
}

TEST_F(SearchFormatsTest, PreviewModeOffersOnlyPrint) {
    // A query that answers false stands for preview. It is installed before the dialog is made,
    // and TearDown removes it.
    SetPrintModeQuery([] { return false; });
    SearchFormats dlg(nullptr, "LIB01", "BIB");
    script_->OnDialog([](Dialog& d) {
        EXPECT_EQ(Actions(d), (std::vector<bool>{true, true, false, false, false, false}));
        d.SendCommand(cmd::Ok, 0, nullptr);
    });
    EXPECT_EQ(dlg.DoModal(), cmd::Ok);
    // No line was selected by the script, so code 1 shows that the dialog opens with the first
    // format chosen.
    EXPECT_EQ(dlg.FormatCode(), 1);
    EXPECT_EQ(dlg.Action(), "P");
}

TEST_F(SearchFormatsTest, ABlankMailAddressKeepsTheDialogOpenWithPrint) {
    SearchFormats dlg(nullptr, "LIB01", "BIB");
    bool stayed = false;
    script_->OnDialog([&](Dialog& d) {
        Pick(d, SearchFormats::kMail);
        d.SendCommand(cmd::Ok, 0, nullptr);  // the mail prompt runs inside
        // The OK command returns after the nested mail prompt has closed. The blank address must
        // leave this dialog running and put the choice back to Print, which is why Mail is picked
        // a second time below.
        stayed = !d.IsEnded();
        EXPECT_TRUE(Checked(d, SearchFormats::kPrint));
        EXPECT_FALSE(Checked(d, SearchFormats::kMail));
        Pick(d, SearchFormats::kMail);
        d.SendCommand(cmd::Ok, 0, nullptr);
    });
    // Handlers are used up in the order they were queued, one per modal dialog: the formats dialog
    // takes the first, the two mail prompts the second and third. An address of blanks and tabs
    // counts as empty.
    script_->OnDialog([](Dialog& p) {
        p.SetItemText(kTwoTextFirst, "  \t ");
        p.SendCommand(cmd::Ok, 0, nullptr);
    });
    script_->OnDialog([](Dialog& p) {
        // Outer blanks are trimmed from the address, and runs of blanks inside the text shrink to
        // one: "NEW   TITLES " becomes "NEW TITLES".
        p.SetItemText(kTwoTextFirst, "  DESK@LIBRARY.ORG ");
        p.SetItemText(kTwoTextSecond, "NEW   TITLES ");
        p.SendCommand(cmd::Ok, 0, nullptr);
    });
    EXPECT_EQ(dlg.DoModal(), cmd::Ok);
    EXPECT_TRUE(stayed);
    EXPECT_EQ(dlg.Action(), "E");
    EXPECT_EQ(dlg.MailAddress(), "DESK@LIBRARY.ORG");
    EXPECT_EQ(dlg.MailText(), "NEW TITLES");
}

TEST_F(SearchFormatsTest, AFailedFormatTableLeavesNothingToChoose) {
    tableFails_ = true;
    SearchFormats dlg(nullptr, "LIB01", "BIB");
    script_->OnDialog([](Dialog& d) {
        EXPECT_FALSE(Enabled(d, cmd::Ok));
        EXPECT_EQ(Actions(d), (std::vector<bool>{false, true, false, false, false, false}));
        // Sending the command directly gets past the disabled button. The check after the run then
        // shows that even so no message box came up.
        d.SendCommand(cmd::Ok, 0, nullptr);
        d.EndDialog(cmd::Cancel);
    });
    EXPECT_EQ(dlg.DoModal(), cmd::Cancel);
    EXPECT_TRUE(script_->MessageBoxes().empty());
    SearchFormatsChoice choice;
    // Every modal run needs a handler of its own, so one is queued for the dialog that
    // RunSearchFormats opens. Its Cancel must come back to the caller unchanged.
    script_->OnDialog([](Dialog& d) { d.EndDialog(cmd::Cancel); });
    EXPECT_EQ(RunSearchFormats(nullptr, "LIB01", "BIB", choice), cmd::Cancel);
}

TEST_F(SearchFormatsTest, SnapshotsInBothReadingDirections) {
    for (const char* name : {"font.ini", "spacer.ini"}) {
        // copy_file fails on an existing target unless overwriting is allowed, and CopyTables may
        // have put the same files there already.
        fs::copy_file(fs::path(VORLA_TEST_RESOURCES_DIR) / "vorlacom" / "tab" / name,
                      dir.path() / "root" / "vorlacom" / "tab" / name, fs::copy_options::overwrite_existing);
    }
    // The session owns the font table, and SetFontTable is given only a raw pointer, so the table
    // must stay alive while the dialogs are drawn.
    textTables_->fonts = std::make_unique<FontTable>(0);
    SetFontTable(textTables_->fonts.get());
    ASSERT_TRUE(LoadBidiLibrary({VORLA_TEST_BIDORRA_DIR}));
    // The right-to-left language reads the same column sets.
    fs::create_directories(dir.path() / "root" / "vorlacom" / "tab" / "ara");
    fs::copy_file(dir.path() / "root" / "vorlacom" / "tab" / "eng" / "tab_col.dat",
                  dir.path() / "root" / "vorlacom" / "tab" / "ara" / "tab_col.dat",
                  fs::copy_options::overwrite_existing);
    // With the environment variable set, the images go to that folder and outlast the test;
    // otherwise they land in the test's own directory.
    const char* out = std::getenv("VORLA_SEARCH_SNAPSHOTS");
    const fs::path folder = out != nullptr ? fs::path(out) : dir.path();
    // Left-to-right comes first because the language is not switched back. The dialog is
    // constructed inside the loop, after the switch, so that each pass builds it under its own
    // language.
    for (bool rtl : {false, true}) {
        if (rtl)
            textTables_->languages->SelectLanguage(1);
        SearchFormats dlg(nullptr, "LIB01", "BIB");
        script_->OnDialog([&](Dialog& d) {
            SelectFormat(d, 1);
            EXPECT_TRUE(vorla::win::SaveWindowImage(
                d, (folder / (rtl ? "formats-rtl.png" : "formats-ltr.png")).string()));
            d.EndDialog(cmd::Cancel);
        });
        dlg.DoModal();
    }
}

}  // namespace
