// Renders every session dialog in both reading directions, so their look can be checked
// by eye: the images go to the folder named by VORLA_SHELL_SNAPSHOTS when it is set,
// else to the test's own temporary folder.
#include <cstdlib>

#include "SessionFixture.h"
#include "platform/win/Clock.h"
#include "shell/LoginDialog.h"
#include "shell/OverrideDialog.h"
#include "shell/SplashWindow.h"
#include "shell/VersionCheckDialog.h"

namespace win = vorla::win;

namespace {

using SessionSnapshotTest = SessionFixture;

// Walks through the session dialogs once for each reading direction. A modal dialog blocks inside
// DoModal, so the handler that takes its picture and ends it has to be handed to the script before
// the dialog opens. Modeless windows are saved straight from the test body.
TEST_F(SessionSnapshotTest, EveryDialogInBothDirections) {
    StartWithShellDialogs();
    const char* dir = std::getenv("VORLA_SHELL_SNAPSHOTS");
    const std::filesystem::path out = dir != nullptr ? std::filesystem::path(dir) : dir_.path();
    // Two files are served so that the version-check pictures show filled lists instead of empty
    // ones.
    Reply<vorla::requests::C0112Record>("", [](vorla::requests::C0112Record& r) {
        r.fileCount = 2;
        r.files[0] = {"202601011200", "release 1", 1, "/s/version/pelvo/bin/pelvo"};
        r.files[1] = {"202601011200", "release 1", 2, "/s/version/vorlacom/tab/eng/window.dat"};
    });
    // Language 0 gives names ending in -ltr.png and language 1 names ending in -rtl.png, as in
    // login-rtl.png. Without the suffix the second pass would overwrite the pictures of the first.
    for (int language : {0, 1}) {
        ASSERT_EQ(frame_->OnLanguageChanged(language), 1);
        const std::string suffix = language == 0 ? "-ltr.png" : "-rtl.png";
        // Builds a handler for one picture. The name is captured by value because the handler runs
        // after save has returned, when the parameter is gone; the folder and the suffix outlive
        // the handler and can be held by reference.
        auto save = [&](const std::string& name) {
            return [&, name](win::Dialog& d) {
                win::AdvanceClock(10);
                EXPECT_TRUE(win::SaveWindowImage(d, (out / (name + suffix)).string()));
                d.EndDialog(win::cmd::Cancel);
            };
        };
        script_->OnDialog(save("login"));
        {
            int mustChange = 0;
            LoginDialog dialog(frame_.get(), mustChange);
            dialog.DoModal();
        }
        script_->OnDialog(save("change-password"));
        {
            ChangePasswordDialog dialog(frame_.get(), 0);
            dialog.DoModal();
        }
        script_->OnDialog(save("station-id"));
        { RunStationIdDialog(frame_.get(), "LIB01"); }
        script_->OnDialog(save("version-check"));
        {
            VersionCheckDialog dialog(frame_.get(), 0);
            dialog.DoModal();
        }
        // The advanced view needs its own handler: button 7211 is pressed and the first list line
        // selected before the picture is taken. If 7090 is not a list box the selection is
        // skipped, but the picture is still saved.
        script_->OnDialog([&](win::Dialog& d) {
            win::AdvanceClock(10);
            Press(d, 7211);
            if (auto* list = dynamic_cast<win::ListBox*>(d.Item(7090)))
                list->SetSel(0, true);
            EXPECT_TRUE(win::SaveWindowImage(d, (out / ("version-check-advanced" + suffix)).string()));
            d.EndDialog(win::cmd::Cancel);
        });
        {
            VersionCheckDialog dialog(frame_.get(), 0);
            dialog.DoModal();
        }
        script_->OnDialog(save("version-cancel"));
        {
            VerCheckCancelDialog dialog(frame_.get());
            dialog.DoModal();
        }
        {
            // A modeless dialog returns from its creation at once, so no handler is queued; the
            // block's end destroys it before the next window appears.
            OverrideDialog dialog(nullptr);
            ASSERT_TRUE(dialog.CreateModeless());
            EXPECT_TRUE(win::SaveWindowImage(dialog, (out / ("override" + suffix)).string()));
        }
        {
            // Overwriting is allowed because the loop comes here twice; without it the second copy
            // would throw on the existing 501.png.
            std::filesystem::copy_file(root_ / "vorlacom" / "Bmp" / "20100.png",
                                       root_ / "vorlacom" / "Bmp" / "501.png",
                                       std::filesystem::copy_options::overwrite_existing);
            // The frame gets a fixed size first because the picture is taken of the whole frame,
            // not of the splash window alone.
            frame_->Move({0, 0, 700, 500});
            ShowSplashWindow(frame_.get());
            ASSERT_NE(CurrentSplashWindow(), nullptr);
            EXPECT_TRUE(win::SaveWindowImage(*frame_, (out / ("splash" + suffix)).string()));
            win::AdvanceClock(5000);
        }
        {
            PasswordCheckDialog progress(frame_.get(), {"Main Library", "Second Server - Password wrong"});
            ASSERT_TRUE(progress.CreateModeless());
            EXPECT_TRUE(win::SaveWindowImage(progress, (out / ("progress" + suffix)).string()));
        }
    }
}

}  // namespace
