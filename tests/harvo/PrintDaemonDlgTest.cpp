// The daemon's own reading of its settings and of the dialog's place.
#include <gtest/gtest.h>

#include "forms/framework/FormsFixture.h"
#include "harvo/daemon/PrintDaemonDlg.h"
#include "harvo/daemon/PrintDaemonFrame.h"
#include "core/ClientSettings.h"
#include "core/ProgramKinds.h"
#include "core/SessionValues.h"
#include "shell/AMDIMainFrame.h"
#include "platform/win/FormsSupport.h"
#include "platform/win/Styles.h"
#include "platform/win/WindowShapes.h"

namespace vorla::harvo {
namespace {

TEST(DaemonPositionTest, CenterIsExactAndOtherwiseTwoIntegers) {
    const struct {
        const char* value;
        bool center;
        int x, y;
    } cases[] = {{"Center", true, 0, 0},  {"100,200", false, 100, 200},  {"100", false, 100, 0},
                 {"center", false, 0, 0}, {"Center  ", true, 0, 0},      {"x,7", false, 0, 7},
                 {"", false, 0, 0},       {"99999999999,5", false, 0, 5}};
    for (const auto& c : cases) {
        const DaemonPosition p = ParseDaemonPosition(c.value);
        EXPECT_EQ(p.center, c.center) << c.value;
        EXPECT_EQ(p.x, c.x) << c.value;
        EXPECT_EQ(p.y, c.y) << c.value;
    }
}

class PrintDaemonDlgTest : public FormsFixture {
  protected:
    void SetUp() override {
        FormsFixture::SetUp();
        SetProgramKind(kProgramPrintDaemon);
    }
};

TEST_F(PrintDaemonDlgTest, OnlyASingleCharacterLogFileSwitchesTheLogOff) {
    const struct {
        const char* value;
        bool logging;
    } cases[] = {{"N", false}, {"n", false}, {"No", true}, {"Y", true},
                 {"y", true},  {"", true},   {"x", false}};
    for (const auto& c : cases) {
        WriteCommon("vorlacom.ini", std::string("[PrintDaemon]\nLogFile=") + c.value + "\n");
        win::Window parent;
        ASSERT_TRUE(parent.Create("generic", "", 0, {0, 0, 100, 100}, nullptr, 0));
        PrintDaemonDlg dialog(&parent);
        EXPECT_EQ(dialog.Logging(), c.logging) << c.value;
    }
}

TEST_F(PrintDaemonDlgTest, ALogFileValueOfOtherLengthGivesWayToTheInstallationSide) {
    WriteCommon("vorlacom.ini", "[PrintDaemon]\nLogFile=N\n");
    ASSERT_TRUE(WriteCommonSetting("PrintDaemon", "LogFile", "No"));
    win::Window parent;
    ASSERT_TRUE(parent.Create("generic", "", 0, {0, 0, 100, 100}, nullptr, 0));
    PrintDaemonDlg dialog(&parent);
    EXPECT_FALSE(dialog.Logging());
}

TEST_F(PrintDaemonDlgTest, CommandsOutsideTheDaemonsAnswerMinusThree) {
    win::Window parent;
    ASSERT_TRUE(parent.Create("generic", "", 0, {0, 0, 100, 100}, nullptr, 0));
    PrintDaemonDlg dialog(&parent);
    bool closed = false;
    dialog.SetCloseHandler([&] { closed = true; });
    EXPECT_EQ(dialog.OnDaemonCommand(33, ""), -3);
    EXPECT_EQ(dialog.OnDaemonCommand(0, ""), -3);
    EXPECT_EQ(dialog.OnDaemonCommand(31, ""), 1);
    EXPECT_FALSE(closed);
    EXPECT_EQ(dialog.OnDaemonCommand(32, ""), 1);
    EXPECT_TRUE(closed);
}

TEST_F(PrintDaemonDlgTest, TheWindowShowsThePrinterPictureItsTitleAndAFixedFrame) {
    std::filesystem::create_directories(root_ / "vorlacom" / "Bmp");
    std::filesystem::copy_file(std::filesystem::path(VORLA_TEST_ICONS_DIR) / "vorlacom" / "Bmp" / "216.png",
                               root_ / "vorlacom" / "Bmp" / "216.png", std::filesystem::copy_options::overwrite_existing);
    PrintDaemonFrame frame;
    ASSERT_TRUE(frame.CreateDaemonWindow());
    const std::string icon = win::WindowIconFile(frame);
    EXPECT_TRUE(icon.ends_with("/Bmp/216.png")) << icon;
    EXPECT_TRUE(win::HasFixedFrame(frame));
    EXPECT_TRUE(win::HasMinimizeBox(frame));
    // window.dat's title, filled with the major version as the clients fill theirs.
    EXPECT_EQ(frame.Text(), "Print Daemon " + GetClientVersionMajor());
}

// A client starts the daemon with the iconize argument where its [PrintDaemon] Iconize is
// one character Y or y (the default); the daemon then shows its window minimised.
TEST_F(PrintDaemonDlgTest, IconizeStartsTheDaemonMinimised) {
    const struct {
        const char* setting;
        bool iconize;
    } cases[] = {{nullptr, true}, {"Y", true}, {"y", true}, {"N", false}, {"n", false}, {"x", false}};
    for (const auto& c : cases) {
        WriteCommon("vorlacom.ini",
                    c.setting ? std::string("[PrintDaemon]\nIconize=") + c.setting + "\n" : std::string("[Main]\n"));
        const char* argument = AMDIMainFrame::PrintDaemonStartArgument();
        EXPECT_EQ(argument != nullptr, c.iconize) << (c.setting ? c.setting : "(none)");
        if (argument != nullptr)
            EXPECT_STREQ(argument, kPrintDaemonIconizeArgument);
    }
    for (bool iconize : {true, false}) {
        PrintDaemonFrame frame;
        ASSERT_TRUE(frame.CreateDaemonWindow());
        frame.ShowAtStart(iconize);
        EXPECT_TRUE(frame.IsVisible());
        EXPECT_EQ(win::IsMinimized(frame), iconize);
    }
}

// Bring to front puts the window in front of another active one, and a minimised one is
// shown again without taking the activation.
TEST_F(PrintDaemonDlgTest, BringToFrontActivatesTheWindowBeforeItAnswersDone) {
    PrintDaemonFrame frame;
    ASSERT_TRUE(frame.CreateDaemonWindow());
    frame.Show(true);
    win::Window other;
    ASSERT_TRUE(other.Create("generic", "Other", win::style::Caption, {0, 0, 200, 100}, nullptr, 0));
    other.Show(true);
    ASSERT_TRUE(win::RaiseAndActivate(other));
    ASSERT_FALSE(win::IsActiveWindow(frame));
    EXPECT_EQ(frame.OnClientRequest(vorla::kRequestFront, nullptr), vorla::kClientOk);
    EXPECT_TRUE(win::IsActiveWindow(frame));

    ASSERT_TRUE(win::RaiseAndActivate(other));
    win::Minimize(frame, true);
    EXPECT_EQ(frame.OnClientRequest(vorla::kRequestFront, nullptr), vorla::kClientOk);
    EXPECT_FALSE(win::IsMinimized(frame));
    EXPECT_TRUE(win::IsActiveWindow(other));

    // A window that is not shown cannot come to the front.
    frame.Show(false);
    EXPECT_EQ(frame.OnClientRequest(vorla::kRequestFront, nullptr), vorla::kClientFailed);
}

}  // namespace
}  // namespace vorla::harvo
