// The keyboard window headless: tabs and their buttons, the window's size, clicks
// that append to the line and the clipboard, the remembered position, and the
// program's start without a keyboard.txt.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "core/SessionValues.h"
#include "keyboard/KeyboardEditLine.h"
#include "platform/profile/IniFile.h"
#include "platform/win/Application.h"
#include "platform/win/Clipboard.h"
#include "platform/win/FormsSupport.h"
#include "platform/win/ScriptedRunner.h"
#include "platform/win/WindowShapes.h"
#include "support/TempDir.h"
#include "vorlakey/keyboard/KeyboardApp.h"
#include "vorlakey/keyboard/KeyboardFrame.h"

namespace kb = vorla::keyboard;
namespace win = vorla::win;

namespace {

class KeyboardWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        win::EnsureApplication();
        tab_ = dir_.path() / "vorlacom" / "tab";
        std::filesystem::create_directories(tab_);
        std::filesystem::copy_file(
            std::filesystem::path(VORLA_TEST_RESOURCES_DIR) / "vorlacom" / "tab" / "font.ini",
            tab_ / "font.ini");
    }
    // The install root is shared by the whole process, while dir_ goes away with the test, so it
    // must not keep pointing there.
    void TearDown() override { SetInstallRoot(""); }

    void WriteKeys(const std::string& text) {
        std::ofstream(tab_ / "keyboard.txt", std::ios::binary) << text;
    }
    void WriteIni(const std::string& text) { std::ofstream(tab_ / "Keyboard.ini", std::ios::binary) << text; }
    std::string Ini(const char* section, const char* key) const {
        // The default "-" makes a missing key or file differ from a value that is present but
        // empty.
        return vorla::platform::ReadProfileString((tab_ / "Keyboard.ini").string(), section, key, "-", 100);
    }
    // The key file must be written before this call, since InitInstance fails without it. A
    // failure is recorded here, but the app is still returned.
    std::unique_ptr<kb::KeyboardApp> Start() {
        auto app = std::make_unique<kb::KeyboardApp>(dir_.path().string());
        EXPECT_TRUE(app->InitInstance());
        return app;
    }
    // Makes one tab of n keys with consecutive codes from A on: Keys(2) is a tab line, then \0041
    // and \0042.
    static std::string Keys(int n) {
        std::string text = "[\n";
        for (int i = 0; i < n; ++i) {
            char line[16];
            std::snprintf(line, sizeof line, "\\%04X\n", 0x41 + i);
            text += line;
        }
        return text;
    }

    vorla::test::TempDir dir_;
    std::filesystem::path tab_;
    win::ScopedModalScript script_;
};

TEST_F(KeyboardWindowTest, TenKeysInSevenColumnsMakeTwoRowsAndTheWindowFollows) {
    WriteKeys(Keys(10));
    WriteIni("[Tab1]\nNoCols=7\nBtnWidth=40\nBtnHeight=25\n");
    auto app = Start();
    kb::KeyboardFrame& frame = *app->Frame();
    const auto& buttons = frame.TabControl()->Buttons();
    ASSERT_EQ(buttons.size(), 10u);
    EXPECT_EQ(frame.TabControl()->ButtonOffset(), 0);
    EXPECT_EQ(buttons[0]->WindowRect().left, 0);
    EXPECT_EQ(buttons[0]->WindowRect().top, 0);
    // Button 6 is the last of the first row, at 6 * 40. Button 7 starts the second row, at left 0
    // and one button height down.
    EXPECT_EQ(buttons[6]->WindowRect().left, 240);
    EXPECT_EQ(buttons[7]->WindowRect().left, 0);
    EXPECT_EQ(buttons[7]->WindowRect().top, 25);
    EXPECT_EQ(buttons[9]->Id(), 59);
    // The window is sized from the grid of keys: 7 columns of 40 and 1 pixel make 281 wide, and 2
    // rows of 25 with 28 more make 78 high.
    EXPECT_EQ(frame.ClientRect().Width(), 7 * 40 + 1);
    EXPECT_EQ(frame.ClientRect().Height(), 2 * 25 + 28);
    EXPECT_TRUE(win::IsTopMost(frame));
    EXPECT_EQ(frame.Text(), "");
}

TEST_F(KeyboardWindowTest, ThreeCaptionsOverTwoTabsAndTheThirdShowsNothing) {
    WriteKeys("[\n\\0041\n\\0042\n[\n\\0043\n");
    WriteIni("[Tabs]\nNoTabs=3\n[Tab1]\nCaption=One\n[Tab2]\nCaption=Two\n[Tab3]\nCaption=Three\n");
    auto app = Start();
    kb::KeyboardFrame& frame = *app->Frame();
    kb::KeyTabCtrl& tabs = *frame.TabControl();
    // The number of captions follows NoTabs, not keyboard.txt, so there can be a caption with no
    // keys behind it.
    EXPECT_EQ(tabs.GetItemCount(), 3);
    EXPECT_EQ(tabs.GetItemText(2), "Three");
    EXPECT_EQ(tabs.ButtonOffset(), 21);
    ASSERT_EQ(tabs.Buttons().size(), 2u);
    EXPECT_EQ(tabs.Buttons()[0]->WindowRect().top, 21);
    const win::Rect before = frame.WindowRect();
    // The old buttons are removed before another tab is shown. The third tab then has none, and
    // the window keeps its height instead of shrinking.
    tabs.RemoveKeys();
    tabs.ShowTab(2);
    EXPECT_TRUE(tabs.Buttons().empty());
    EXPECT_EQ(frame.WindowRect().Height(), before.Height());
    tabs.ShowTab(1);
    ASSERT_EQ(tabs.Buttons().size(), 1u);
    EXPECT_EQ(tabs.Buttons()[0]->Key(), u"C");
}

TEST_F(KeyboardWindowTest, AClickAppendsTheKeyAndTheClipboardHoldsTheLine) {
    // The third line is two backslashes, which decode to nothing, so that button carries an empty
    // key.
    WriteKeys("\\00E9\n\\0065\\0301\n\\\\\n");
    auto app = Start();
    kb::KeyboardFrame& frame = *app->Frame();
    const auto& buttons = frame.TabControl()->Buttons();
    ASSERT_EQ(buttons.size(), 3u);
    EXPECT_EQ(win::GetClipboardText().value_or(""), "");
    // The first key is clicked through mouse messages, down and up, to cover the button's own
    // handling; the later clicks call OnClicked directly.
    buttons[0]->Send(win::msg::LButtonDown, 0, win::MakeLParam(3, 3));
    buttons[0]->Send(win::msg::LButtonUp, 0, win::MakeLParam(3, 3));
    buttons[1]->OnClicked();
    // The literal is split because e is a hex digit: written in one piece, \xA9e would be read as
    // a single escape.
    EXPECT_EQ(frame.EditLine()->GetText(),
              "\xC3\xA9"
              "e\xCC\x81");
    EXPECT_EQ(win::GetClipboardText().value_or(""),
              "\xC3\xA9"
              "e\xCC\x81");
    // An empty key sends nothing.
    buttons[2]->OnClicked();
    EXPECT_EQ(frame.EditLine()->GetText(),
              "\xC3\xA9"
              "e\xCC\x81");
    // The line holds at most 260 characters, whatever is appended.
    for (int i = 0; i < 300; ++i) buttons[0]->OnClicked();
    EXPECT_EQ(frame.EditLine()->GetTextLength(), 260);
}

TEST_F(KeyboardWindowTest, ThePositionIsSavedOnlyWhenRelocateIsExactlyYAndNotMinimised) {
    // Lower case y does not switch saving on, and a minimised window keeps the old position, since
    // its place at that moment is not where the user put it.
    const struct {
        const char* relocate;
        bool minimise;
        const char* saved;
    } cases[] = {{"Y", false, "30,40"}, {"y", false, "5,6"}, {"Y", true, "5,6"}};
    for (const auto& c : cases) {
        WriteKeys(Keys(3));
        WriteIni(std::string("[WindowLocation]\nKeyboardWindowPosition=5,6\nKeyboardWindowRelocate=") +
                 c.relocate + "\n");
        auto app = Start();
        kb::KeyboardFrame& frame = *app->Frame();
        const win::Rect r = frame.WindowRect();
        frame.Move({30, 40, 30 + r.Width(), 40 + r.Height()});
        if (c.minimise)
            win::Minimize(frame, true);
        // The position is written while the window is being destroyed, so the ini file is read
        // after this.
        frame.Destroy();
        EXPECT_EQ(Ini("WindowLocation", "KeyboardWindowPosition"), c.saved) << c.relocate << c.minimise;
    }
}

// Each bad value is replaced on its own: 0 columns by 7, width -3 by 40 and height 100000 by 25.
// Eight keys in seven columns then need two rows. A NoTabs that is not a number gives no captions
// at all.
TEST_F(KeyboardWindowTest, BadSettingsFallBackToTheDefaults) {
    WriteKeys(Keys(8));
    WriteIni(
        "[WindowLocation]\nKeyboardWindowPosition=-99999,99999\n[Tabs]\nNoTabs=abc\n"
        "[Tab1]\nNoCols=0\nBtnWidth=-3\nBtnHeight=100000\n");
    auto app = Start();
    kb::KeyboardFrame& frame = *app->Frame();
    EXPECT_EQ(frame.TabControl()->GetItemCount(), 0);
    EXPECT_EQ(frame.ClientRect().Width(), 7 * 40 + 1);
    EXPECT_EQ(frame.ClientRect().Height(), 2 * 25 + 28);
    // The saved position lies far outside the screen, so the window has to be brought back to the
    // work area.
    const win::Rect area = win::WorkAreaRect();
    EXPECT_GE(frame.WindowRect().left, area.left);
    EXPECT_LT(frame.WindowRect().top, area.bottom);
    // The settings object is made before the file is rewritten and still sees the new values, so
    // NoTabs reads the file at each call. It keeps numbers within limits: 500 becomes 99 and -2
    // becomes 1.
    kb::KeyboardSettings settings((tab_ / "Keyboard.ini").string());
    WriteIni("[Tabs]\nNoTabs=500\n");
    EXPECT_EQ(settings.NoTabs(), 99);
    WriteIni("[Tabs]\nNoTabs=-2\n");
    EXPECT_EQ(settings.NoTabs(), 1);
}

TEST_F(KeyboardWindowTest, WithoutAKeyboardFileTheProgramSaysSoAndEnds) {
    // The answer is queued first because the message box opens inside InitInstance and there is no
    // user to close it.
    script_->AnswerMessageBox(win::cmd::Ok);
    kb::KeyboardApp app(dir_.path().string());
    EXPECT_FALSE(app.InitInstance());
    EXPECT_EQ(app.Frame(), nullptr);
    ASSERT_EQ(script_->MessageBoxes().size(), 1u);
    EXPECT_EQ(script_->MessageBoxes()[0].text, "Error open file");
}

TEST_F(KeyboardWindowTest, TheWindowShowsTheKeyboardPictureAndHasAFixedFrame) {
    const auto pictures = dir_.path() / "vorlacom" / "TBarBmp";
    std::filesystem::create_directories(pictures);
    std::filesystem::copy_file(std::filesystem::path(VORLA_TEST_ICONS_DIR) / "vorlacom" / "TBarBmp" / "Keyboard.bmp",
                               pictures / "Keyboard.bmp");
    WriteKeys("[\n\\0041\n");
    auto app = Start();
    const std::string icon = win::WindowIconFile(*app->Frame());
    EXPECT_TRUE(icon.ends_with("/vorlacom/TBarBmp/Keyboard.bmp")) << icon;
    EXPECT_TRUE(win::HasFixedFrame(*app->Frame()));
}

TEST_F(KeyboardWindowTest, TheRootIsTwoLevelsAboveTheProgramsFolder) {
    // The program's folder is /opt/vorla/vorlacom/bin; leaving out bin and then vorlacom gives the
    // root.
    EXPECT_EQ(kb::KeyboardRootOf("/opt/vorla/vorlacom/bin/vorlakey"), "/opt/vorla");
}

TEST_F(KeyboardWindowTest, SnapshotSmoke) {
    std::filesystem::copy_file(
        std::filesystem::path(VORLA_TEST_RESOURCES_DIR) / "vorlacom" / "tab" / "keyboard.txt",
        tab_ / "keyboard.txt");
    std::filesystem::copy_file(
        std::filesystem::path(VORLA_TEST_RESOURCES_DIR) / "vorlacom" / "tab" / "Keyboard.ini",
        tab_ / "Keyboard.ini");
    auto app = Start();
    kb::KeyboardFrame& frame = *app->Frame();
    // The indexes are not checked, so the first tab of the shipped keyboard.txt must have at least
    // 17 keys, and the third tab, used below, at least 8.
    frame.TabControl()->Buttons()[9]->OnClicked();
    frame.TabControl()->Buttons()[16]->OnClicked();
    const char* out = std::getenv("VORLA_SNAPSHOT_DIR");
    // Without the variable the pictures go to the test's temporary folder; setting it puts them in
    // a folder of the caller's choice.
    const std::string folder = out != nullptr ? out : dir_.path().string();
    EXPECT_TRUE(win::SaveWindowImage(frame, folder + "/vorlakey-latin.png"));
    // SetCurSel moves the selection in the tab row; the two calls after it exchange the key
    // buttons to match.
    frame.TabControl()->SetCurSel(2);
    frame.TabControl()->RemoveKeys();
    frame.TabControl()->ShowTab(2);
    frame.TabControl()->Buttons()[0]->OnClicked();
    frame.TabControl()->Buttons()[7]->OnClicked();
    EXPECT_TRUE(win::SaveWindowImage(frame, folder + "/vorlakey-rtl-keys.png"));
}

}  // namespace
