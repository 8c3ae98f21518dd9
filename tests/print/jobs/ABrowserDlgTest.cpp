// The HTML preview dialog in both modes: its endings, Print keeping it open, Go and
// Return in the address field, and images in both reading directions.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "forms/FullText.h"
#include "forms/VorlaEdit.h"
#include "platform/win/ExtraControls.h"
#include "platform/win/FormsSupport.h"
#include "platform/win/Keys.h"
#include "platform/win/ScriptedRunner.h"
#include "platform/win/TestInput.h"
#include "print/PrintFixture.h"
#include "print/jobs/ABrowserDlg.h"
#include "support/ShippedPictures.h"

namespace fs = std::filesystem;
using vorla::win::Dialog;

// Drives the dialog from inside its own modal loop: Run hands an action to the scripted runner,
// opens the dialog on a small HTML page and returns what DoModal gave. The action sends commands
// as a user would and finishes with one that closes the dialog, or DoModal would have no ending to
// return. Whatever a test needs from the window is copied into locals by the action and checked
// after Run, when the dialog is gone.
class ABrowserDlgTest : public PrintFixture {
  protected:
    void SetUp() override {
        PrintFixture::SetUp();
        page_ = (temp_ / "notice.html").string();
        // The stream is a temporary, so the page is flushed and closed at the end of this
        // statement, before a dialog loads it.
        std::ofstream(page_)
            << "<html><body><h2>Overdue notice</h2><p>Please return the items below.</p>"
            << "<table border=1><tr><td>Barcode</td><td>Title</td></tr>"
            << "<tr><td>0012345</td><td>A history of the city</td></tr></table></body></html>";
    }
    int Run(bool preview, std::function<void(ABrowserDlg&)> action) {
        // The cast is to a reference: a dialog of another type throws std::bad_cast here instead
        // of being passed over.
        script_->OnDialog([action](Dialog& d) { action(dynamic_cast<ABrowserDlg&>(d)); });
        ABrowserDlg dialog(nullptr, page_, preview);
        return dialog.DoModal();
    }
    fs::path Out() {
        const char* dir = std::getenv("VORLA_PRINT_SNAPSHOTS");
        return dir != nullptr ? fs::path(dir) : dir_.path();
    }
    std::string page_;
};

TEST_F(ABrowserDlgTest, PreviewEndingsAndPrintStaysOpen) {
    EXPECT_EQ(Run(true, [](ABrowserDlg& d) { d.SendCommand(ABrowserDlg::kCloseAll, 0, nullptr); }), 8);
    EXPECT_EQ(Run(true, [](ABrowserDlg& d) { d.SendCommand(vorla::win::cmd::Cancel, 0, nullptr); }), 2);
    fs::path pdf = dir_.path() / "preview.pdf";
    // The answer is queued before the dialog runs, since the print command inside it asks for the
    // file to write.
    script_->AnswerFileChooser(pdf.string());
    bool open = false;
    EXPECT_EQ(Run(true,
                  [&](ABrowserDlg& d) {
                      // In preview mode Ok is Print: it writes the PDF and leaves the dialog open.
                      // The 2 that Run returns therefore comes from the Cancel that follows.
                      d.SendCommand(vorla::win::cmd::Ok, 0, nullptr);
                      open = !d.IsEnded();
                      d.SendCommand(vorla::win::cmd::Cancel, 0, nullptr);
                  }),
              2);
    EXPECT_TRUE(open);
    EXPECT_GT(fs::file_size(pdf), 0u);
}

TEST_F(ABrowserDlgTest, AnEmptyAddressWithReturnShowsTheCurrentOneAgain) {
    std::string shown, after;
    EXPECT_EQ(Run(false,
                  [&](ABrowserDlg& d) {
                      shown = d.ItemText(ABrowserDlg::kAddress);
                      d.SetItemText(ABrowserDlg::kAddress, "");
                      // PressKey names no window, so the focus decides that the address field gets
                      // the Return.
                      d.Item(ABrowserDlg::kAddress)->SetFocus();
                      vorla::win::testing::PressKey(vorla::win::vk::Return);
                      after = d.ItemText(ABrowserDlg::kAddress);
                      // Return in the field must not count as the dialog's Ok, which in this mode
                      // ends it with 1.
                      EXPECT_FALSE(d.IsEnded());
                      d.SendCommand(vorla::win::cmd::Ok, 0, nullptr);
                  }),
              1);
    // Looking for the file name alone keeps the check independent of how the address writes the
    // path.
    EXPECT_NE(shown.find("notice.html"), std::string::npos);
    EXPECT_EQ(after, shown);
}

// Without its own parent the preview still covers the main window's client area, and it
// carries its large icon.
TEST_F(ABrowserDlgTest, ThePreviewCoversTheMainWindowsClientArea) {
    vorla::test::CopyShippedPictures(root_);
    vorla::win::Window main;
    // The window stands away from the screen's corner, so a preview left at 0,0 would fail the
    // position checks.
    ASSERT_TRUE(main.Create("generic", "main", vorla::win::style::Overlapped | vorla::win::style::Visible,
                            {40, 30, 740, 530}, nullptr, 0));
    vorla::win::SetMainWindow(&main);
    const vorla::win::Rect c = main.ClientRect();
    // WindowRect is in screen coordinates, so the client area's corner is converted before the two
    // are compared.
    const vorla::win::Point topLeft = main.ClientToScreen({c.left, c.top});
    vorla::win::Rect placed{};
    std::string icon;
    Run(true, [&](ABrowserDlg& d) {
        placed = d.WindowRect();
        icon = vorla::win::WindowIconFile(d);
        d.SendCommand(vorla::win::cmd::Cancel, 0, nullptr);
    });
    // The pointer refers to a local window, so it is cleared before that window goes out of scope.
    vorla::win::SetMainWindow(nullptr);
    EXPECT_EQ(placed.left, topLeft.x);
    EXPECT_EQ(placed.top, topLeft.y);
    EXPECT_EQ(placed.Width(), c.Width());
    EXPECT_EQ(placed.Height(), c.Height());
    EXPECT_EQ(fs::path(icon).filename(), "402.png");
}

// The browser's tool bar shows the pictures of bar 160; without them the dialog ends at once.
TEST_F(ABrowserDlgTest, TheBrowsersToolBarNeedsItsPictures) {
    // Checking first that the five pictures exist ties the ending below to the one that is then
    // removed.
    for (int id : {6577, 6578, 6579, 6580, 6581})
        EXPECT_TRUE(fs::exists(ABrowserDlg::ToolBarPicture(id))) << id;
    fs::remove(ABrowserDlg::ToolBarPicture(6579));
    // No action is scripted in this test: the dialog has to end by itself, with the same 2 that
    // Cancel gives.
    ABrowserDlg dialog(nullptr, page_, false);
    EXPECT_EQ(dialog.DoModal(), 2);
}

// The address's full-text button stays clear of Go, in both reading directions and
// however wide the dialog is made.
TEST_F(ABrowserDlgTest, TheAddressFullTextButtonStaysClearOfGo) {
    // Left to right has to come first, because nothing in the loop switches the direction back.
    for (bool rtl : {false, true}) {
        if (rtl)
            UseRightToLeft();
        Run(false, [&](ABrowserDlg& d) {
            for (int width : {500, 640, 900}) {
                d.Move({0, 0, width, 420});
                auto* address = dynamic_cast<VorlaEdit*>(d.Item(ABrowserDlg::kAddress));
                ASSERT_NE(address, nullptr);
                ASSERT_NE(address->GetFullTextButton(), nullptr);
                const vorla::win::Rect b = address->GetFullTextButton()->WindowRect();
                const vorla::win::Rect go = d.Item(ABrowserDlg::kGo)->WindowRect();
                // Two spans are apart when one ends before the other begins, and touching is
                // allowed: a button at 380..400 passes beside Go at 400..440. Both orders are
                // accepted because the mirrored layout may swap the sides.
                EXPECT_TRUE(b.right <= go.left || go.right <= b.left)
                    << (rtl ? "rtl" : "ltr") << " width " << width << ": button " << b.left << ".." << b.right
                    << ", Go " << go.left << ".." << go.right;
            }
            d.SendCommand(vorla::win::cmd::Cancel, 0, nullptr);
        });
    }
}

TEST_F(ABrowserDlgTest, SnapshotsInBothDirectionsSmoke) {
    for (const char* suffix : {"ltr", "rtl"}) {
        if (std::string(suffix) == "rtl")
            UseRightToLeft();
        for (bool preview : {true, false}) {
            Run(preview, [&](ABrowserDlg& d) {
                d.Move({0, 0, 640, 420});
                // Mode and direction both go into the name, which gives four images, from
                // preview-ltr.png to browser-rtl.png.
                std::string name = std::string(preview ? "preview-" : "browser-") + suffix + ".png";
                EXPECT_TRUE(vorla::win::SaveWindowImage(d, (Out() / name).string()));
                d.SendCommand(vorla::win::cmd::Cancel, 0, nullptr);
            });
        }
    }
}
