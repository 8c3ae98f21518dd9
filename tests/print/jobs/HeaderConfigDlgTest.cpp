// The column chooser: one entry per column (ColNo for untitled ones), OK with the
// flags, none checked counts as Cancel, GetDefault, placement at the screen edge, and
// images in both reading directions (VORLA_PRINT_SNAPSHOTS, else the test's folder).
#include <gtest/gtest.h>

#include <cstdlib>

#include "forms/ListBoxHeader.h"
#include "platform/win/ExtraControls.h"
#include "platform/win/FormsSupport.h"
#include "platform/win/ScriptedRunner.h"
#include "platform/win/WindowShapes.h"
#include "print/PrintFixture.h"
#include "print/jobs/HeaderConfigDlg.h"

namespace fs = std::filesystem;
using vorla::win::Dialog;
using vorla::win::ReportList;

// Runs the column chooser over a header of three columns: one titled, one without a title and one
// hidden. Run scripts an action that gets the dialog and its list, fills a request with the
// header, a position and a format, and returns the answer once the action has closed the dialog.
// The header belongs to the fixture and the request holds a plain pointer to it, so it has to
// outlive the call.
class HeaderConfigDlgTest : public PrintFixture {
  protected:
    void SetUp() override {
        PrintFixture::SetUp();
        header_ = std::make_unique<ListBoxHeaderCtrl>(nullptr, nullptr);
        for (const char* t : {"Barcode", "", "Title"})
            header_->Columns().push_back(ListBoxColumn{0.33, t, 0, 0});
        // The hidden column is still listed, but starts unchecked.
        header_->Columns()[2].hidden = 1;
    }
    HeaderConfigAnswer Run(std::function<void(HeaderConfigDlg&, ReportList&)> action, int x = 10, int y = 10,
                           std::string format = {}) {
        script_->OnDialog([action](Dialog& d) {
            auto& dlg = dynamic_cast<HeaderConfigDlg&>(d);
            action(dlg, *dynamic_cast<ReportList*>(dlg.Item(HeaderConfigDlg::kList)));
        });
        HeaderConfigRequest request;
        request.header = header_.get();
        request.position = {x, y};
        request.headerFormat = std::move(format);
        return RunHeaderConfigDlg(request);
    }
    fs::path Out() {
        const char* dir = std::getenv("VORLA_PRINT_SNAPSHOTS");
        return dir != nullptr ? fs::path(dir) : dir_.path();
    }
    std::unique_ptr<ListBoxHeaderCtrl> header_;
};

TEST_F(HeaderConfigDlgTest, OkGivesTheFlagsAndNoneCheckedCancels) {
    std::vector<std::string> texts;
    auto answer = Run([&](HeaderConfigDlg& d, ReportList& list) {
        for (int i = 0; i < list.GetItemCount(); ++i) texts.push_back(list.GetItemText(i, 0));
        EXPECT_TRUE(list.GetCheck(0));
        EXPECT_FALSE(list.GetCheck(2));
        list.SetCheck(2, true);
        d.SendCommand(vorla::win::cmd::Ok, 0, nullptr);
    });
    // The untitled column is named by its index counted from 0, so the second entry reads "Column
    // 1".
    EXPECT_EQ(texts, (std::vector<std::string>{"Barcode", "Column 1", "Title"}));
    EXPECT_EQ(answer.result, vorla::win::cmd::Ok);
    // The flags follow the column order and true means visible. The third was hidden and became
    // true through the SetCheck above.
    EXPECT_EQ(answer.visible, (std::vector<bool>{true, true, true}));

    answer = Run([](HeaderConfigDlg& d, ReportList& list) {
        for (int i = 0; i < list.GetItemCount(); ++i) list.SetCheck(i, false);
        d.SendCommand(vorla::win::cmd::Ok, 0, nullptr);
    });
    // The same Ok command now comes back as Cancel, with no flags at all, so a caller can't hide
    // every column by this way.
    EXPECT_EQ(answer.result, vorla::win::cmd::Cancel);
    EXPECT_TRUE(answer.visible.empty());
}

TEST_F(HeaderConfigDlgTest, CannotBeMadeSmallerThanItsButtonsNeed) {
    vorla::win::Size minimum{}, cancel{};
    Run([&](HeaderConfigDlg& d, ReportList&) {
        minimum = vorla::win::MinimumTrackSize(d);
        vorla::win::Rect c = d.Item(vorla::win::cmd::Cancel)->WindowRect();
        cancel = {c.Width(), c.Height()};
        d.SendCommand(vorla::win::cmd::Cancel, 0, nullptr);
    });
    ASSERT_GT(cancel.cx, 0);
    // The minimum is derived from the Cancel button: at 75 by 23 it would be 150 wide, and 3 * 23
    // + 35 = 104 high plus the caption.
    EXPECT_EQ(minimum.cx, 2 * cancel.cx);
    EXPECT_EQ(minimum.cy, vorla::win::CaptionHeight() + 3 * cancel.cy + 35);
}

TEST_F(HeaderConfigDlgTest, GetDefaultEndsWithNineAndNoColumnsEndAtOnce) {
    auto answer = Run([](HeaderConfigDlg& d, ReportList&) {
        // With this button checked, Ok returns the defaults result instead of Ok.
        dynamic_cast<vorla::win::Button*>(d.Item(HeaderConfigDlg::kDefault))->SetCheck(1);
        d.SendCommand(vorla::win::cmd::Ok, 0, nullptr);
    });
    EXPECT_EQ(answer.result, kHeaderConfigDefaults);
    // The header itself stays valid and just has nothing to list, which is answered with Cancel.
    header_->Columns().clear();
    HeaderConfigRequest request;
    request.header = header_.get();
    EXPECT_EQ(RunHeaderConfigDlg(request).result, vorla::win::cmd::Cancel);
}

TEST_F(HeaderConfigDlgTest, StaysOnTheScreenAtItsRightEdge) {
    vorla::win::Size screen = vorla::win::FullScreenSize();
    Run(
        [&](HeaderConfigDlg& d, ReportList&) {
            vorla::win::Rect r = d.WindowRect();
            EXPECT_LE(r.right, screen.cx);
            // The dialog is asked for 5 pixels from the right edge, so it has to move left to fit.
            // This check makes sure that it isn't pushed as far as the left edge.
            EXPECT_GT(r.left, 0);
            d.SendCommand(vorla::win::cmd::Cancel, 0, nullptr);
        },
        screen.cx - 5, 20);
}

TEST_F(HeaderConfigDlgTest, SnapshotsInBothDirectionsSmoke) {
    // The direction is switched for the second pass and not switched back, so "ltr" has to stay
    // first.
    for (const char* suffix : {"ltr", "rtl"}) {
        if (std::string(suffix) == "rtl")
            UseRightToLeft();
        Run([&](HeaderConfigDlg& d, ReportList&) {
            EXPECT_TRUE(vorla::win::SaveWindowImage(
                d, (Out() / ("header-config-" + std::string(suffix) + ".png")).string()));
            d.SendCommand(vorla::win::cmd::Cancel, 0, nullptr);
        });
    }
}
