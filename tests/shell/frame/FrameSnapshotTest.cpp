// Renders the main frame to images in both reading directions, so that its look can be
// checked by eye: the images go to the folder named by VORLA_SHELL_SNAPSHOTS when it is
// set, else to the test's own temporary folder.
#include <cstdlib>
#include <filesystem>

#include "FrameFixture.h"
#include "forms/MainStatusBar.h"

namespace {

using FrameSnapshotTest = FrameFixture;

TEST_F(FrameSnapshotTest, MainFrameInBothDirections) {
    ASSERT_TRUE(StartFrame());
    const char* dir = std::getenv("VORLA_SHELL_SNAPSHOTS");
    const std::filesystem::path out = dir != nullptr ? std::filesystem::path(dir) : dir_.path();
    frame_->Move({0, 0, 900, 560});
    frame_->ShowModeText("Ready");
    EXPECT_TRUE(vorla::win::SaveWindowImage(*frame_, (out / "main-frame-ltr.png").string()));
    ASSERT_EQ(frame_->Send(vorla::win::msg::LanguageChanged, 1, 'R'), 1);
    frame_->ShowModeText("Ready");
    EXPECT_TRUE(vorla::win::SaveWindowImage(*frame_, (out / "main-frame-rtl.png").string()));
    EXPECT_TRUE(std::filesystem::exists(out / "main-frame-rtl.png"));
}

}  // namespace
