// Renders the main frame to images in both reading directions, so that its look can be
// checked by eye: the images go to the folder named by VORLA_SHELL_SNAPSHOTS when it is
// set, else to the test's own temporary folder.
#include <cstdlib>
#include <filesystem>

#include "FrameFixture.h"
#include "core/ClientSettings.h"
#include "forms/MainStatusBar.h"
#include "commands/CommandDefs.h"
#include "platform/win/DrawContext.h"
#include "platform/win/Keys.h"
#include "platform/win/TestInput.h"
#include "shell/AboutDialog.h"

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

// The definition tool bar in each size of its image families, with and without
// captions, in both reading directions.
TEST_F(FrameSnapshotTest, DefinitionBarImageFamiliesInBothDirections) {
    const char* dir = std::getenv("VORLA_SHELL_SNAPSHOTS");
    const std::filesystem::path out = dir != nullptr ? std::filesystem::path(dir) : dir_.path();
    for (const char* type : {"SmallWithoutText", "NormalWithTextBottom", "LargeWithTextRight"}) {
        ASSERT_NE(WriteProgramGuiSysSetting("AdjustToolbar", "BitmapType", type), 0);
        ASSERT_TRUE(StartFrame());
        frame_->Move({0, 0, 420, 200});
        CommandDefs* defs = GetCommandDefs();
        ASSERT_NE(defs, nullptr);
        const CommandEntry* exit = defs->FindEntryById(32768);
        ASSERT_NE(exit, nullptr);
        ASSERT_GE(exit->imageIndex, 0) << "the EXIT family has every size";
        EXPECT_TRUE(script_->MessageBoxes().empty());
        for (int language : {0, 1}) {
            ASSERT_EQ(frame_->OnLanguageChanged(language), 1);
            const std::string name =
                std::string("definition-bar-") + type + (language == 0 ? "-ltr.png" : "-rtl.png");
            EXPECT_TRUE(vorla::win::SaveWindowImage(*frame_, (out / name).string()));
        }
        frame_.reset();
    }
}

TEST_F(FrameSnapshotTest, AboutBoxInBothDirections) {
    Reply<vorla::requests::C0188Record>("",
                                        [](vorla::requests::C0188Record& r) {
                                            r.serverVersion = "Vorla demo server 2, database 2";
                                        });
    ASSERT_TRUE(StartFrame());
    const char* dir = std::getenv("VORLA_SHELL_SNAPSHOTS");
    const std::filesystem::path out = dir != nullptr ? std::filesystem::path(dir) : dir_.path();
    for (int language : {0, 1}) {
        ASSERT_EQ(frame_->OnLanguageChanged(language), 1);
        const std::string name = language == 0 ? "about-ltr.png" : "about-rtl.png";
        script_->OnDialog([&](vorla::win::Dialog& dialog) {
            // The version line, longer than the logo is wide, has the room its text needs.
            vorla::win::Window* version = dialog.Item(6047);
            ASSERT_NE(version, nullptr);
            auto dc = version->GetClientContext();
            ASSERT_TRUE(dc);
            dc->SelectFont(version->GetFont());
            EXPECT_NE(version->Text().find("Vorla demo server 2, database 2"), std::string::npos) << version->Text();
            EXPECT_GE(version->WindowRect().Width(), dc->MeasureText(version->Text()).cx) << version->Text();
            EXPECT_TRUE(vorla::win::SaveWindowImage(dialog, (out / name).string()));
            dialog.EndDialog(vorla::win::cmd::Ok);
        });
        AboutDialog about(frame_.get());
        about.DoModal();
    }
}

TEST_F(FrameSnapshotTest, AboutBoxClosesWithEnterOnItsOk) {
    Reply<vorla::requests::C0188Record>("", [](vorla::requests::C0188Record& r) { r.serverVersion = "7.4.1"; });
    ASSERT_TRUE(StartFrame());
    script_->OnDialog([&](vorla::win::Dialog& dialog) {
        vorla::win::testing::PressKey(vorla::win::vk::Return);
        if (!dialog.IsEnded())
            dialog.EndDialog(vorla::win::cmd::Cancel);
    });
    AboutDialog about(frame_.get());
    EXPECT_EQ(about.DoModal(), vorla::win::cmd::Ok);
}

}  // namespace
