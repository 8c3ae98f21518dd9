// The locate dialog: the rows of locate.dat with the remembered ticks, whole codes only;
// the SBN button for a lone SBN row; the targets and the remembered text after OK; and
// images in both reading directions.
#include "search/SearchLocate.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <vector>

#include "FormsFixture.h"
#include "forms/CheckLists.h"
#include "platform/win/Controls.h"
#include "search/SearchSeams.h"
#include "support/DialogAnchors.h"

namespace fs = std::filesystem;
using vorla::win::Dialog;
namespace cmd = vorla::win::cmd;
namespace notify = vorla::win::notify;

namespace {

using vorla::test::ExpectFollows;
using vorla::test::Follows;

// Drives the locate dialog through scripted handlers: one is queued with OnDialog, DoModal runs it
// as the user, and the test then reads the targets, the SBN request and the saved codes. SetUp
// writes four rows to locate.dat before a dialog is built, and the tests address them by index 0
// to 3. The setting SearchLocate/SelectedBase links one dialog to the next, since OK writes it and
// a new dialog takes its ticks from it.
class SearchLocateTest : public FormsFixture {
  protected:
    void SetUp() override {
        FormsFixture::SetUp();
        // The first code begins the second, so a match on part of a code would tick the wrong row.
        // The last two rows share the final field 3 but differ in library, which decides whether
        // the SBN button shows.
        Rows({{"Main catalogue", "BIB", "ABC50", "1"},
              {"Main catalogue, old", "BIB01", "ABC50", "1"},
              {"Union catalogue", "SBNCAT", "SBN01", "3"},
              {"Local SBN copy", "SBNLOC", "0SB01", "3"}});
    }
    void TearDown() override {
        // The runners are held outside the fixture, and one captures a local of its test by
        // reference, so they have to go before another test can call them.
        SetSbnLocateRunners({});
        FormsFixture::TearDown();
    }
    void Rows(const std::vector<DatabaseListRow>& rows) {
        fs::create_directories(profile_ / "pelvo" / "tab");
        // Binary mode writes the CR LF line ends as given, and truncation lets a second call
        // replace the list.
        std::ofstream out(profile_ / "pelvo" / "tab" / "locate.dat", std::ios::binary | std::ios::trunc);
        for (const DatabaseListRow& r : rows) out << DatabaseListFile::FormatRow(r) << "\r\n";
    }
    static ACheckListCtrl& List(Dialog& d) {
        return *dynamic_cast<ACheckListCtrl*>(d.Item(SearchLocate::kList));
    }
    static std::vector<bool> Ticks(Dialog& d) {
        std::vector<bool> out;
        for (int i = 0; i < List(d).GetItemCount(); ++i) out.push_back(List(d).GetCheck(i));
        return out;
    }
    // Sets all rows, so ticks not named are cleared. It works from the top down: {2} after {3}
    // passes through both rows ticked before row 3 is cleared.
    static void TickOnly(Dialog& d, std::vector<int> lines) {
        for (int i = 0; i < List(d).GetItemCount(); ++i)
            List(d).SetCheck(i, std::find(lines.begin(), lines.end(), i) != lines.end());
    }
    static bool AdvancedShown(Dialog& d) { return d.Item(SearchLocate::kAdvanced)->IsVisible(); }
    static std::string Remembered() {
        std::string text;
        ::ReadCommonGuiSysSetting("SearchLocate", "SelectedBase", "", text, 10001, 1, 0);
        return text;
    }
};

TEST_F(SearchLocateTest, NothingRememberedTicksTheFirstRowAndOkGivesTheTargets) {
    SearchLocate dlg(nullptr);
    script_->OnDialog([](Dialog& d) {
        EXPECT_EQ(List(d).GetItemCount(), 4);
        EXPECT_EQ(List(d).GetItemText(1, 0), "Main catalogue, old");
        EXPECT_EQ(Ticks(d), (std::vector<bool>{true, false, false, false}));
        EXPECT_FALSE(AdvancedShown(d));
        TickOnly(d, {0, 1});
        d.SendCommand(cmd::Ok, 0, nullptr);
    });
    ASSERT_EQ(dlg.DoModal(), cmd::Ok);
    // Stops the test when a target is missing, as the checks below index the second one.
    ASSERT_EQ(dlg.Targets().size(), 2u);
    EXPECT_EQ(dlg.Targets()[1].base, "BIB01");
    EXPECT_EQ(dlg.Targets()[1].library, "ABC50");
    EXPECT_EQ(dlg.SbnKindCode(), 0);
    EXPECT_EQ(Remembered(), "BIB,BIB01");
}

// The list of bases takes what the dialog grows; OK and the SBN button keep to the top
// right, Cancel and Help to the bottom right.
TEST_F(SearchLocateTest, TheListGrowsWithTheDialogAndTheButtonsKeepToTheirCorners) {
    SearchLocate dlg(nullptr);
    script_->OnDialog([](Dialog& d) {
        // After the id come the shift right, the shift down, the added width and the added height.
        // Cancel moves by 80 and 40 and the list gains the same, so the list does not run under
        // the buttons.
        ExpectFollows(d, {{SearchLocate::kList, 0, 0, 80, 40},
                          {SearchLocate::kLabel, 0, 0, 0, 0},
                          {SearchLocate::kAdvanced, 80, 0, 0, 0},
                          {cmd::Ok, 80, 0, 0, 0},
                          {cmd::Cancel, 80, 40, 0, 0},
                          {cmd::Help, 80, 40, 0, 0}});
        const vorla::win::Rect advanced = d.Item(SearchLocate::kAdvanced)->WindowRect();
        EXPECT_LE(advanced.bottom, d.Item(cmd::Cancel)->WindowRect().top);
        d.EndDialog(cmd::Cancel);
    });
    dlg.DoModal();
}

TEST_F(SearchLocateTest, ARememberedCodeTicksOnlyItsOwnRowNotOneItBegins) {
    // Has to be stored before the dialog is built. If the write failed, the dialog would fall back
    // to ticking the first row.
    ASSERT_NE(WriteCommonGuiSysSetting("SearchLocate", "SelectedBase", "BIB01,SBNLOC"), 0);
    SearchLocate dlg(nullptr);
    script_->OnDialog([](Dialog& d) {
        EXPECT_EQ(Ticks(d), (std::vector<bool>{false, true, false, true}));
        d.EndDialog(cmd::Cancel);
    });
    EXPECT_EQ(dlg.DoModal(), cmd::Cancel);
    // Two rows were ticked when the dialog closed, yet Cancel hands out no targets.
    EXPECT_TRUE(dlg.Targets().empty());
}

TEST_F(SearchLocateTest, TheSbnButtonFollowsALoneSbnRowAndTheKindIsDroppedWithIt) {
    int dialogs = 0;
    SbnLocateRunners runners;
    runners.dialog = [&](vorla::win::Window*, const std::string& library, std::string& request,
                         std::string& display) {
        ++dialogs;
        EXPECT_EQ(library, "SBN01");
        // Made long on purpose: the second dialog below shows the request cut to kMaxSbnText.
        request = std::string(2500, 'r');
        display = "Title = x";
        return 1;
    };
    runners.build = [](const std::string& text, std::string& request, std::string& display) {
        if (text.empty())
            return 0;
        request = "<find>" + text + "</find>";
        display = text;
        return 1;
    };
    SetSbnLocateRunners(runners);

    SearchLocate dlg(nullptr);
    script_->OnDialog([&](Dialog& d) {
        // A row of a library beginning "0" is not searched through SBN.
        TickOnly(d, {3});
        EXPECT_FALSE(AdvancedShown(d));
        TickOnly(d, {2});
        EXPECT_TRUE(AdvancedShown(d));
        d.SendCommand(SearchLocate::kAdvanced, notify::Clicked, d.Item(SearchLocate::kAdvanced));
        EXPECT_EQ(dialogs, 1);
        // Two rows ticked, one of them SBN: no button, and the kind goes.
        TickOnly(d, {0, 2});
        EXPECT_FALSE(AdvancedShown(d));
        // The command is sent although the button is hidden. The count staying at 1 shows that the
        // handler itself refuses, not just the button's visibility.
        d.SendCommand(SearchLocate::kAdvanced, notify::Clicked, d.Item(SearchLocate::kAdvanced));
        EXPECT_EQ(dialogs, 1);
        d.SendCommand(cmd::Ok, 0, nullptr);
    });
    ASSERT_EQ(dlg.DoModal(), cmd::Ok);
    // The first click had set a kind, and ticking a second row dropped it. Without a kind
    // BuildSbnRequest gives 0, though the runner would accept this text.
    EXPECT_EQ(dlg.SbnKindCode(), 0);
    EXPECT_EQ(dlg.BuildSbnRequest("ti=(x)"), 0);

    // Each locate builds its dialog anew.
    SearchLocate again(nullptr);
    script_->OnDialog([&](Dialog& d) {
        // The first dialog's OK saved rows 0 and 2, so the new dialog opens with both ticked.
        EXPECT_EQ(Ticks(d), (std::vector<bool>{true, false, true, false}));
        TickOnly(d, {2});
        EXPECT_EQ(Ticks(d), (std::vector<bool>{false, false, true, false}));
        d.SendCommand(SearchLocate::kAdvanced, notify::Clicked, d.Item(SearchLocate::kAdvanced));
        d.SendCommand(cmd::Ok, 0, nullptr);
    });
    ASSERT_EQ(again.DoModal(), cmd::Ok);
    // The kind is the character '3', not the number 3; 0 means no kind.
    EXPECT_EQ(again.SbnKindCode(), '3');
    EXPECT_EQ(again.SbnRequest().size(), SearchLocate::kMaxSbnText);
    EXPECT_EQ(again.SbnText(), "Title = x");
    EXPECT_EQ(again.BuildSbnRequest("ti=(x)"), 1);
    // The built request replaces the long one that came from the dialog.
    EXPECT_EQ(again.SbnRequest(), "<find>ti=(x)</find>");
    EXPECT_EQ(again.BuildSbnRequest(""), 0);
    EXPECT_EQ(Remembered(), "SBNCAT");
}

TEST_F(SearchLocateTest, RememberedCodesAreWholeAndCutBeforeOneThatDoesNotFit) {
    struct Case {
        std::string selected, code;
        bool holds;
    };
    // A code has to match a whole entry between separators, which may be a comma or a space. Empty
    // entries are passed over, and an empty code is not held even by an empty text.
    for (const Case& c : std::vector<Case>{{"BIB01", "BIB", false},
                                           {"BIB01", "BIB01", true},
                                           {"X BIB", "BIB", true},
                                           {"BIB,,Y", "Y", true},
                                           {"", "", false},
                                           {"ABIB", "BIB", false}})
        EXPECT_EQ(SelectedBaseHolds(c.selected, c.code), c.holds) << c.selected << " " << c.code;
    // Four letters, a comma and four letters make exactly 9, which still fits.
    EXPECT_EQ(JoinSelectedBases({"AAAA", "BBBB", "CC"}, 9), "AAAA,BBBB");
    // "AAAA,BBBBB" would need 10, so joining stops there. The later "C" is left out although
    // "AAAA,C" would fit in 9.
    EXPECT_EQ(JoinSelectedBases({"AAAA", "BBBBB", "C"}, 9), "AAAA");
    EXPECT_EQ(JoinSelectedBases({"AAAA", "BBBB"}, 10000), "AAAA,BBBB");
}

TEST_F(SearchLocateTest, SnapshotsInBothReadingDirectionsSmoke) {
    for (const char* name : {"font.ini", "spacer.ini"}) {
        fs::copy_file(fs::path(VORLA_TEST_RESOURCES_DIR) / "vorlacom" / "tab" / name,
                      root_ / "vorlacom" / "tab" / name, fs::copy_options::overwrite_existing);
    }
    // Built after the copy, so that the table can read the copied font.ini. The fixture owns it,
    // as SetFontTable gets a bare pointer.
    fonts_ = std::make_unique<FontTable>(0);
    SetFontTable(fonts_.get());
    const char* out = std::getenv("VORLA_SEARCH_SNAPSHOTS");
    const fs::path folder = out != nullptr ? fs::path(out) : dir_.path();
    // Left to right comes first because the switch to right to left is not undone inside the loop.
    for (bool rtl : {false, true}) {
        if (rtl)
            UseRightToLeft();
        SearchLocate dlg(nullptr);
        script_->OnDialog([&](Dialog& d) {
            // A lone SBN row brings up the SBN button, so the image includes it.
            TickOnly(d, {2});
            EXPECT_TRUE(vorla::win::SaveWindowImage(
                d, (folder / (rtl ? "locate-rtl.png" : "locate-ltr.png")).string()));
            d.EndDialog(cmd::Cancel);
        });
        dlg.DoModal();
    }
}

}  // namespace
