// The Customize command of the test client's frame with the shell's own sheet: the
// tool-bar page changes the live definition bar at once, and OK saves and rebuilds.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "FrameFixture.h"
#include "platform/win/ExtraControls.h"
#include "commands/CommandDefs.h"
#include "shell/CustomizeSheet.h"

namespace win = vorla::win;

namespace {

class CustomizeFrameTest : public FrameFixture {};

TEST_F(CustomizeFrameTest, ToolBarPageChangesTheLiveBarAndOkSavesIt) {
    ASSERT_TRUE(StartFrame());
    SetCustomizeServices(nullptr);
    CommandDefs* defs = GetCommandDefs();
    ASSERT_NE(defs, nullptr);
    ASSERT_NE(frame_->DefinitionBar(), nullptr);
    const int before = frame_->DefinitionBar()->ButtonCount();
    int during = -1;
    script_->OnDialog([&](win::Dialog& dialog) {
        auto& sheet = dynamic_cast<AConfigSheet&>(dialog);
        AToolBarConfigDlg& page = sheet.ToolBarPage();
        ASSERT_TRUE(page.IsWindow()) << "mode 0 opens on the tool-bar page";
        auto* all = dynamic_cast<win::ReportList*>(page.Item(6076));
        auto* bar = dynamic_cast<win::ReportList*>(page.Item(6077));
        // The test client's commands have no images: only EXIT stands on the bar. It goes
        // back to the offered commands and then onto the bar again.
        ASSERT_EQ(bar->GetItemCount(), 1);
        dynamic_cast<win::Button*>(page.Item(6075))->Click();
        during = frame_->DefinitionBar()->ButtonCount();
        EXPECT_EQ(bar->GetItemCount(), 0);
        const int offered = all->GetItemCount();
        int exitRow = -1;
        for (int i = 0; i < offered; ++i) {
            all->SetItemState(i, 0, win::lvis::Selected);
            if (all->GetItemText(i, 0) != "Separator")
                exitRow = i;
        }
        ASSERT_GE(exitRow, 0);
        all->SetItemState(exitRow, win::lvis::Selected, win::lvis::Selected);
        dynamic_cast<win::Button*>(page.Item(6080))->Click();
        EXPECT_EQ(frame_->DefinitionBar()->ButtonCount(), before);
        EXPECT_EQ(all->GetItemCount(), offered - 1);
        dynamic_cast<win::Button*>(sheet.Item(win::cmd::Ok))->Click();
    });
    frame_->OnCustomize();
    EXPECT_EQ(during, before - 1) << "the live bar changes at once";
    EXPECT_EQ(frame_->DefinitionBar()->ButtonCount(), before);
    std::ifstream saved(root_ / "pelvo" / "tab" / "eng" / "toolbar.dat", std::ios::binary);
    std::stringstream text;
    text << saved.rdbuf();
    EXPECT_NE(text.str().find("BUTTON_COUNT"), std::string::npos);
    EXPECT_NE(text.str().find("EXIT"), std::string::npos);
    EXPECT_EQ(defs->PositionCount(), before);
    EXPECT_TRUE(script_->Unexpected().empty());
}

TEST_F(CustomizeFrameTest, CloseChangesNothingToSave) {
    ASSERT_TRUE(StartFrame());
    SetCustomizeServices(nullptr);
    script_->OnDialog([&](win::Dialog& dialog) {
        EXPECT_FALSE(dialog.Item(win::cmd::Ok)->IsEnabled());
        dynamic_cast<win::Button*>(dialog.Item(win::cmd::Cancel))->Click();
    });
    frame_->OnCustomize();
    EXPECT_EQ(script_->DialogsRun(), 1);
}

}  // namespace
