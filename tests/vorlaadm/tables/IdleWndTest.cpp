// The wait window: texts from the window table, a bar the caller moves, both directions.
#include <memory>

#include "../config/AdminFixture.h"
#include "platform/win/ExtraControls.h"
#include "vorlaadm/tables/controls/IdleWnd.h"

namespace vorla::admin::test {
namespace {

namespace win = vorla::win;
using vorlaadm::tables::IdleWnd;

class IdleWndTest : public AdminFixture {};

// The left-to-right pass must come first, since nothing in the loop switches the direction back.
// Each pass builds a new window after the switch.
TEST_F(IdleWndTest, ShowsItsTextsAndTheCallersProgress) {
    for (bool rtl : {false, true}) {
        if (rtl)
            UseRightToLeft();
        IdleWnd wait;
        ASSERT_TRUE(wait.CreateModeless());
        EXPECT_EQ(wait.Text(), "Common Dictionary");
        ASSERT_NE(wait.Item(IdleWnd::kWaitText), nullptr);
        EXPECT_EQ(wait.Item(IdleWnd::kWaitText)->Text(), "Please wait ...");
        win::ProgressBar* bar = wait.Progress();
        ASSERT_NE(bar, nullptr);
        bar->SetRange(0, 200);
        // 150 lies beyond a range of 0 to 100, so reading it back shows that the range set just
        // before is in use.
        bar->SetPos(150);
        EXPECT_EQ(bar->GetPos(), 150);
        EXPECT_TRUE(win::SaveWindowImage(wait, (SnapshotDir() / (rtl ? "idle-wnd-rtl.png" : "idle-wnd.png")).string()));
        // Destroyed by hand, so the window can be seen gone while its object still lives.
        wait.Destroy();
        EXPECT_FALSE(wait.IsWindow());
    }
}

}  // namespace
}  // namespace vorla::admin::test
