// The find-text dialog: options always start off, FindNext follows the first typing,
// OK hands back the text and options; and images of the search dialogs in both
// reading directions (VORLA_SEARCH_SNAPSHOTS, else the test's own folder).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "FormsFixture.h"
#include "platform/win/Controls.h"
#include "platform/win/WindowShapes.h"
#include "search/FindDlg.h"
#include "search/PrintoutFiles.h"

namespace fs = std::filesystem;
using vorla::win::Button;
using vorla::win::Dialog;
namespace cmd = vorla::win::cmd;
namespace notify = vorla::win::notify;

namespace {

// Helpers that act on the controls as a user would. Type and Click change the control first and
// then send the notification, so the dialog's handler reads the new state.
class FindDlgTest : public FormsFixture {
  protected:
    static void Type(Dialog& d, const std::string& text) {
        d.SetItemText(FindDlg::kText, text);
        d.SendCommand(FindDlg::kText, notify::EditChange, d.Item(FindDlg::kText));
    }
    static void Click(Dialog& d, int id) {
        // The cast gives null both for a missing control and for one that is not a button, so the
        // check below covers the two cases.
        auto* b = dynamic_cast<Button*>(d.Item(id));
        ASSERT_NE(b, nullptr);
        // Flips the mark, so a second click on the same box would clear it again.
        b->SetCheck(b->GetCheck() != 0 ? 0 : 1);
        d.SendCommand(id, notify::Clicked, b);
    }
    // A missing control counts as disabled, which keeps the helper from following a null pointer.
    static bool Enabled(Dialog& d, int id) { return d.Item(id) != nullptr && d.Item(id)->IsEnabled(); }
    // Uses the folder from the environment when it is set, so the images can be kept; otherwise
    // they go to the test's own folder.
    fs::path Out() {
        const char* dir = std::getenv("VORLA_SEARCH_SNAPSHOTS");
        return dir != nullptr ? fs::path(dir) : dir_.path();
    }
};

// One dialog object is run twice, to show that options ticked in the first run neither appear in
// the second nor survive in its results.
TEST_F(FindDlgTest, OkHandsBackTheTextAndOptionsWhichStartOffEveryTime) {
    FindDlg dlg(nullptr);
    script_->OnDialog([](Dialog& d) {
        EXPECT_FALSE(Enabled(d, cmd::Ok));
        EXPECT_EQ(d.ItemText(FindDlg::kLabel), "Find what:");
        d.SendCommand(cmd::Ok, 0, nullptr);  // disabled: nothing happens
        Type(d, "Circulation");
        EXPECT_TRUE(Enabled(d, cmd::Ok));
        Click(d, FindDlg::kCase);
        Click(d, FindDlg::kWholeString);
        d.SendCommand(cmd::Ok, 0, nullptr);
    });
    ASSERT_EQ(dlg.DoModal(), cmd::Ok);
    EXPECT_EQ(dlg.FindText(), "Circulation");
    EXPECT_EQ(dlg.MatchCase(), 1);
    EXPECT_EQ(dlg.WholeString(), 1);

    // Run again: both options off; clearing the text keeps FindNext, OK gives an empty text.
    script_->OnDialog([](Dialog& d) {
        EXPECT_EQ(dynamic_cast<Button*>(d.Item(FindDlg::kCase))->GetCheck(), 0);
        EXPECT_EQ(dynamic_cast<Button*>(d.Item(FindDlg::kWholeString))->GetCheck(), 0);
        // The first change enables the button and clearing the text does not disable it again. An
        // empty search text is therefore a valid result that callers must expect.
        Type(d, "x");
        Type(d, "");
        EXPECT_TRUE(Enabled(d, cmd::Ok));
        d.SendCommand(cmd::Ok, 0, nullptr);
    });
    ASSERT_EQ(dlg.DoModal(), cmd::Ok);
    EXPECT_EQ(dlg.FindText(), "");
    EXPECT_EQ(dlg.MatchCase(), 0);
    EXPECT_EQ(dlg.WholeString(), 0);

    // A new object is used so that its text can't come from the earlier runs.
    FindDlg cancelled(nullptr);
    script_->OnDialog([](Dialog& d) {
        Type(d, "ignored");
        d.SendCommand(cmd::Cancel, 0, nullptr);
    });
    EXPECT_EQ(cancelled.DoModal(), cmd::Cancel);
    EXPECT_EQ(cancelled.FindText(), "ignored");  // copied on typing; the caller reads it only after OK
}

TEST_F(FindDlgTest, SnapshotsInBothReadingDirectionsSmoke) {
    for (const char* name : {"font.ini", "spacer.ini"}) {
        fs::copy_file(fs::path(VORLA_TEST_RESOURCES_DIR) / "vorlacom" / "tab" / name, root_ / "vorlacom" / "tab" / name,
                      fs::copy_options::overwrite_existing);
    }
    // The table is built after its files have been copied, and the fixture keeps it alive because
    // SetFontTable takes a plain pointer.
    fonts_ = std::make_unique<FontTable>(0);
    SetFontTable(fonts_.get());
    // The direction is switched once and not reset, so the left-to-right images must be made
    // first.
    for (bool rtl : {false, true}) {
        if (rtl) UseRightToLeft();
        const std::string suffix = rtl ? "-rtl.png" : "-ltr.png";
        // Both dialogs are constructed inside the loop, after the direction has been set for this
        // pass.
        FindDlg find(nullptr);
        script_->OnDialog([&](Dialog& d) {
            // Text and a ticked option are filled in first, so the image shows the dialog in use
            // with its button enabled.
            Type(d, "Loan periods");
            Click(d, FindDlg::kCase);
            EXPECT_TRUE(vorla::win::SaveWindowImage(d, (Out() / ("find-text" + suffix)).string()));
            d.EndDialog(cmd::Cancel);
        });
        find.DoModal();
        SaveFileOptionsDlg options(nullptr, "/home/staff/printouts/union-catalogue.txt");
        script_->OnDialog([&](Dialog& d) {
            EXPECT_TRUE(vorla::win::SaveWindowImage(d, (Out() / ("save-options" + suffix)).string()));
            d.EndDialog(cmd::Cancel);
        });
        options.DoModal();
    }
}

}  // namespace
