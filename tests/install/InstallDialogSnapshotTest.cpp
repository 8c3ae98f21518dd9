// Renders the post-installation and upgrade windows in both reading
// directions, so their look can be checked by eye: the images go to the folder
// named by VORLA_INSTALL_SNAPSHOTS when it is set, else to the test's own folder.
#include <cstdlib>

#include "forms/framework/FormsFixture.h"
#include "install/cobrin/VersionUpdateDialog.h"
#include "install/fenwyk/InstallEndDialog.h"
#include "install/merge/InstallPaths.h"
#include "install/rolv/UpgradeDialog.h"
#include "platform/win/Window.h"

namespace win = vorla::win;
using namespace vorla::install;

namespace {

class NoClients : public ClientControl {
  public:
    bool IsRunning(const std::string&) override { return false; }
    void RequestExit(const std::string&) override {}
    bool WaitGone(const std::string&, int) override { return true; }
    bool Start(const std::string&) override { return true; }
    void Pause(int) override {}
};

class InstallSnapshot : public FormsFixture {
  protected:
    std::filesystem::path Out() const {
        const char* dir = std::getenv("VORLA_INSTALL_SNAPSHOTS");
        return dir != nullptr ? std::filesystem::path(dir) : dir_.path();
    }
};

TEST_F(InstallSnapshot, InstallEndAndUpgradeInBothDirections) {
    for (bool rtl : {false, true}) {
        if (rtl)
            UseRightToLeft();
        const std::string suffix = rtl ? "-rtl.png" : "-ltr.png";
        script_->OnDialog([&](win::Dialog& d) {
            EXPECT_EQ(d.ItemText(InstallEndDialog::kTitleLine),
                      "Updating New Installation Files.  Please Wait");
            ASSERT_NE(d.GetTemplate(), nullptr);
            EXPECT_EQ(d.GetTemplate()->fontFace, "Tahoma");
            EXPECT_EQ(d.GetTemplate()->fontPoints, 8);
            d.SetItemText(InstallEndDialog::kStepLine, "Updating language files...");
            d.SetItemText(InstallEndDialog::kItemLine, "GER");
            EXPECT_TRUE(win::SaveWindowImage(d, (Out() / ("install-end" + suffix)).string()));
            d.EndDialog(win::cmd::Ok);
        });
        {
            InstallEndDialog dialog(root_.string(), root_.string() + "/vorlacom/bin", {22, 1, 7});
            dialog.SetRunSteps(false);
            dialog.DoModal();
        }
        const UpgradeProgram* program = FindRolvProgram("Rolv20_1");
        ASSERT_NE(program, nullptr);
        script_->OnDialog([&](win::Dialog& d) {
            d.SetItemText(UpgradeDialog::kStage, "Updating Language Configuration files...");
            d.SetItemText(UpgradeDialog::kItem, "Update GER TAB_COL.DAT settings");
            EXPECT_TRUE(win::SaveWindowImage(d, (Out() / ("upgrade" + suffix)).string()));
            d.EndDialog(win::cmd::Ok);
        });
        {
            UpgradeDialog dialog(*program, root_.string(), "22.1.7.0", rtl);
            dialog.DoModal();
        }
        script_->OnDialog([&](win::Dialog& d) {
            EXPECT_TRUE(win::SaveWindowImage(d, (Out() / ("version-update" + suffix)).string()));
            d.EndDialog(win::cmd::Cancel);
        });
        {
            NoClients clients;
            VersionUtility utility(root_.string(), ParseCobrinArgument(""), clients);
            VersionUpdateDialog dialog(utility, rtl);
            dialog.DoModal();
        }
    }
}

// The version utility's window applies the list on its timer, then closes.
TEST_F(InstallSnapshot, VersionUpdateWindowAppliesTheListOnItsTimer) {
    const std::string root = vorla::install::CheckedInstallRoot(root_.string());
    std::ofstream(root + "/vorlacom/tab/note.txt.rolv") << "new";
    std::ofstream(root + "/vorlacom/files.txt") << root << "/vorlacom/tab/note.txt.rolv\n";
    script_->OnDialog([&](win::Dialog& d) {
        win::AdvanceClock(kApplyDelayMs + 10);
        win::PumpWaitingMessages();
        EXPECT_TRUE(d.IsEnded());
    });
    NoClients clients;
    VersionUtility utility(root, ParseCobrinArgument(root + "/vorlacom/files.txt>>>M"), clients);
    VersionUpdateDialog dialog(utility);
    dialog.DoModal();
    EXPECT_TRUE(dialog.Applied());
    EXPECT_EQ(dialog.Message(), "");
    EXPECT_TRUE(std::filesystem::exists(root + "/vorlacom/tab/note.txt"));
}

// The upgrade window runs its stages once when its timer fires, then closes.
TEST_F(InstallSnapshot, UpgradeWindowRunsItsStagesOnItsTimer) {
    std::filesystem::create_directories(root_ / "vorlacom" / "tab" / "xxx_tab");
    std::ofstream(root_ / "vorlacom" / "tab" / "xxx_tab" / "vorlacom.ini") << "[Main]\nVersion=22.1\n";
    script_->OnDialog([&](win::Dialog& d) {
        EXPECT_EQ(d.Text(), "Updating Files");
        EXPECT_EQ(d.ItemText(UpgradeDialog::kBanner), "Updating New Installation Files.  Please Wait");
        win::AdvanceClock(200);
        win::PumpWaitingMessages();
        EXPECT_TRUE(d.IsEnded());
    });
    UpgradeDialog dialog(*FindRolvProgram("Rolv19_0"), root_.string(), "22.1.7.0");
    EXPECT_EQ(dialog.DoModal(), win::cmd::Ok);
    std::string text;
    ReadSetting((root_ / "vorlacom" / "tab" / "vorlacom.ini").string(), "Main", "Version", text);
    EXPECT_EQ(text, "22.1");
}

}  // namespace
