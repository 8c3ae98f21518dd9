// The print status window and the flying message rendered to images in both reading
// directions, to be looked at: in VORLA_PRINT_SNAPSHOTS when set, else the test's folder.
#include <cstdlib>

#include "PrintFixture.h"
#include "platform/win/WindowShapes.h"
#include "platform/win/FormsSupport.h"
#include "platform/win/WindowClasses.h"
#include "print/manager/PrintStatusWindow.h"

namespace fs = std::filesystem;

namespace {

// Render does the work for both tests: it opens the status window through the manager, checks its
// text and its place in the top right corner of the work area, then saves an image of it and one
// of a flying message. The suffix goes into the file names, so the two directions don't overwrite
// each other in a shared folder. UseRightToLeft has to come before Render, because the windows are
// created inside it.
class PrintSnapshotTest : public PrintFixture {
  protected:
    fs::path Out() {
        const char* dir = std::getenv("VORLA_PRINT_SNAPSHOTS");
        return dir != nullptr ? fs::path(dir) : dir_.path();
    }
    void Render(const std::string& suffix) {
        PrintStatusWindow status(3, "loan.prn");
        ASSERT_EQ(Manager().CreateStatusWindow(status), 1);
        status.ShowProgress(2);
        // Made for 3 sections and told to show 2, the window counts "2 of 3" and puts the file
        // name on a second line.
        EXPECT_EQ(status.ShownText(), "Section 2 of 3\r\nloan.prn");
        EXPECT_TRUE(vorla::win::IsTopMost(status));
        vorla::win::Rect work = vorla::win::WorkAreaRect();
        EXPECT_EQ(status.WindowRect().right, work.right);
        EXPECT_EQ(status.WindowRect().top, work.top);
        EXPECT_TRUE(
            vorla::win::SaveWindowImage(status, (Out() / ("print-status-" + suffix + ".png")).string()));
        auto flying =
            ShowFlyingMessage(nullptr, {"Please collect the receipts", "at the front desk", "", "", ""}, 5);
        // A null message ends Render here, because the next check dereferences it.
        ASSERT_NE(flying, nullptr);
        EXPECT_TRUE(
            vorla::win::SaveWindowImage(*flying, (Out() / ("print-message-" + suffix + ".png")).string()));
    }
};

TEST_F(PrintSnapshotTest, StatusWindowLeftToRight) {
    Render("ltr");
}

TEST_F(PrintSnapshotTest, StatusWindowRightToLeft) {
    UseRightToLeft();
    Render("rtl");
}

}  // namespace
