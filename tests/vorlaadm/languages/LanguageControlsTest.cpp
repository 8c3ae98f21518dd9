// The small windows of the language tools: the painted status bar, the hover button,
// the clear-options dialog and the folder chooser's root.
#include <memory>
#include <string>
#include <vector>

#include "../config/AdminFixture.h"
#include "forms/FolderChooser.h"
#include "platform/win/Controls.h"
#include "platform/win/Dialog.h"
#include "platform/win/FormsSupport.h"
#include "platform/win/TestInput.h"
#include "platform/win/Window.h"
#include "vorlaadm/languages/controls/CClearOptionsDlg.h"
#include "vorlaadm/languages/controls/CColorStatusBar.h"
#include "vorlaadm/languages/controls/CFolderBrowser.h"
#include "vorlaadm/languages/controls/CHoverButton.h"

namespace vorla::admin::test {
namespace {

namespace win = vorla::win;

class LanguageControlsTest : public AdminFixture {
  protected:
    void SetUp() override {
        AdminFixture::SetUp();
        ASSERT_TRUE(host_.Create("generic", "Host", win::style::Visible, win::Rect{0, 0, 420, 120}, nullptr, 0));
    }
    void TearDown() override {
        host_.Destroy();
        AdminFixture::TearDown();
    }

    // Whether any pixel of the rectangle has the colour.
    static bool HasColour(win::Window& w, const win::Rect& r, win::Color colour) {
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                if (win::WindowPixel(w, win::Point{x, y}) == colour)
                    return true;
        return false;
    }

    void MakeBar(CColorStatusBar& bar, std::vector<StatusPaneText> records) {
        ASSERT_TRUE(bar.CreateBar(host_, 59393));
        bar.Move(win::Rect{0, 0, 420, 22});
        bar.SetPanes({{6014, 130, false, false, "plain 1"}, {6015, 130, false, false, "plain 2"},
                      {6010, 130, false, false, "plain 3"}});
        bar.paneTexts = std::move(records);
    }

    win::Window host_;
};

const win::Color kShadow = win::SystemColor(win::syscolor::ButtonShadow);
const win::Color kRed = win::Rgb(200, 0, 0);
const win::Color kGreen = win::Rgb(0, 128, 0);

TEST_F(LanguageControlsTest, StatusBarPanesShowTheirOwnTextsInTheirOwnColours) {
    CColorStatusBar bar;
    MakeBar(bar, {{kRed, "Changed"}, {kGreen, ""}, {win::Rgb(0, 0, 255), "Inserted"}});
    const win::Rect first = bar.PaneRect(0);
    const win::Rect second = bar.PaneRect(1);
    const win::Rect third = bar.PaneRect(2);
    EXPECT_TRUE(HasColour(bar, first, kRed));
    EXPECT_TRUE(HasColour(bar, third, win::Rgb(0, 0, 255)));
    EXPECT_FALSE(HasColour(bar, first, win::Rgb(0, 0, 255)));
    // The empty record: neither text nor frame.
    EXPECT_FALSE(HasColour(bar, second, kGreen));
    EXPECT_NE(win::WindowPixel(bar, win::Point{second.left, second.top}), kShadow);
    EXPECT_EQ(win::WindowPixel(bar, win::Point{first.left, first.top}), kShadow);
    EXPECT_EQ(win::WindowPixel(bar, win::Point{third.left, third.top}), kShadow);
    // The standard pane texts are never drawn (they would be black).
    EXPECT_FALSE(HasColour(bar, first, win::Rgb(0, 0, 0)));

    // A record replaced by index; an index outside the records changes nothing.
    EXPECT_TRUE(bar.SetPaneRecord(1, {kGreen, "Deleted"}));
    EXPECT_FALSE(bar.SetPaneRecord(3, {kGreen, "x"}));
    EXPECT_TRUE(HasColour(bar, second, kGreen));
}

TEST_F(LanguageControlsTest, StatusBarWithoutRecordsDrawsNothing) {
    CColorStatusBar bar;
    MakeBar(bar, {});
    const win::Rect first = bar.PaneRect(0);
    EXPECT_NE(win::WindowPixel(bar, win::Point{first.left, first.top}), kShadow);
    EXPECT_FALSE(HasColour(bar, first, win::Rgb(0, 0, 0)));
}

TEST_F(LanguageControlsTest, StatusBarTextStaysInsideItsPaneAndShowsAmpersands) {
    CColorStatusBar bar;
    MakeBar(bar, {{kRed, "A & B " + std::string(80, 'W')}, {kGreen, "short"}});
    const win::Rect first = bar.PaneRect(0);
    // Nothing of the long text beyond its pane's inner margin, nor in the next pane.
    EXPECT_FALSE(HasColour(bar, win::Rect{first.right - 3, first.top, bar.PaneRect(1).right, first.bottom}, kRed));
    EXPECT_TRUE(HasColour(bar, first, kRed));
    for (bool rtl : {false, true}) {
        if (rtl)
            UseRightToLeft();
        EXPECT_TRUE(win::SaveWindowImage(bar, (SnapshotDir() / (rtl ? "colour-bar-rtl.png" : "colour-bar.png")).string()));
    }
}

TEST(HoverButtonGround, IsTheFaceAShadeTowardsBlue) {
    struct Case {
        win::Color face;
        win::Color ground;
    };
    const Case cases[] = {
        {win::Rgb(212, 208, 200), win::Rgb(210, 206, 200)},
        {win::Rgb(0, 0, 0), win::Rgb(0, 0, 2)},
        {win::Rgb(1, 2, 252), win::Rgb(1, 0, 254)},
        {win::Rgb(2, 2, 253), win::Rgb(0, 0, 253)},
        {win::Rgb(255, 255, 255), win::Rgb(253, 253, 255)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CHoverButton::GroundColor(c.face), c.ground) << std::hex << c.face;
}

TEST_F(LanguageControlsTest, HoverButtonTakesTheLinkLookWhileThePointerIsOverIt) {
    CHoverButton button;
    ASSERT_TRUE(button.CreateButton("Print", win::Rect{20, 20, 120, 44}, host_, 1001));
    const win::Rect face = button.ClientRect();
    const win::Color blue = win::Rgb(0, 0, 255);
    EXPECT_FALSE(HasColour(button, face, blue));
    EXPECT_EQ(win::WindowPixel(button, win::Point{face.Width() / 2, 1}),
              CHoverButton::GroundColor(win::SystemColor(win::syscolor::ButtonFace)));

    // Onto the button: within one tick the hand, the frame and the blue text.
    win::testing::MoveMouse(button, win::Point{50, 12});
    button.Send(win::msg::Timer, CHoverButton::kHoverTimer, 0);
    EXPECT_TRUE(button.Hover());
    EXPECT_TRUE(CHoverButton::HoverLookShown());
    EXPECT_EQ(win::WindowPointer(button), win::PointerShape::PointingHand);
    EXPECT_TRUE(HasColour(button, face, blue));
    EXPECT_EQ(win::WindowPixel(button, win::Point{0, 0}), win::SystemColor(win::syscolor::ButtonHighlight));
    EXPECT_EQ(win::WindowPixel(button, win::Point{face.right - 1, face.bottom - 1}),
              win::SystemColor(win::syscolor::ButtonShadow));
    for (bool rtl : {false, true}) {
        if (rtl)
            UseRightToLeft();
        EXPECT_TRUE(win::SaveWindowImage(host_, (SnapshotDir() / (rtl ? "hover-rtl.png" : "hover.png")).string()));
    }

    // Off it again: flat, the arrow back.
    win::testing::MoveMouse(host_, win::Point{300, 100});
    button.Send(win::msg::Timer, CHoverButton::kHoverTimer, 0);
    EXPECT_FALSE(button.Hover());
    EXPECT_FALSE(CHoverButton::HoverLookShown());
    EXPECT_EQ(win::WindowPointer(button), win::PointerShape::Default);
    EXPECT_FALSE(HasColour(button, face, blue));

    // Pressed and released on it: the hover look goes until the mouse moves again.
    win::testing::MoveMouse(button, win::Point{50, 12});
    button.Send(win::msg::Timer, CHoverButton::kHoverTimer, 0);
    win::testing::PressMouseAt(button, win::Point{50, 12});
    EXPECT_TRUE(button.Pressed());
    button.Send(win::msg::Timer, CHoverButton::kHoverTimer, 0);
    EXPECT_FALSE(CHoverButton::HoverLookShown());
    win::testing::ReleaseMouseAt(button, win::Point{50, 12});
    EXPECT_FALSE(button.Pressed());
    EXPECT_FALSE(button.Hover());
    EXPECT_FALSE(HasColour(button, face, blue));
}

TEST_F(LanguageControlsTest, DisabledHoverButtonIsEngravedAndNeverFramed) {
    CHoverButton button;
    ASSERT_TRUE(button.CreateButton("Print", win::Rect{20, 20, 120, 44}, host_, 1001));
    button.Enable(false);
    win::testing::MoveMouse(button, win::Point{50, 12});
    button.Send(win::msg::Timer, CHoverButton::kHoverTimer, 0);
    const win::Rect face = button.ClientRect();
    EXPECT_TRUE(HasColour(button, face, win::SystemColor(win::syscolor::GrayText)));
    EXPECT_FALSE(HasColour(button, face, win::Rgb(0, 0, 255)));
    EXPECT_NE(win::WindowPixel(button, win::Point{0, 0}), win::SystemColor(win::syscolor::ButtonHighlight));
    win::testing::MoveMouse(host_, win::Point{300, 100});
    button.Send(win::msg::Timer, CHoverButton::kHoverTimer, 0);
}

TEST_F(LanguageControlsTest, ClearOptionsAsksForANumberTitledByItsKind) {
    struct Case {
        const char* kind;
        const char* typed;
        int answer;
        const char* title;
        const char* value;
    };
    const Case cases[] = {
        {"History", "30", win::cmd::Ok, "Clear the History", "1230"},
        {"Log", "7x", win::cmd::Ok, "Clear the Log", "127"},  // letters are refused
        {"Log", "", win::cmd::Ok, "Clear the Log", "12"},
        {"History", "5", win::cmd::Cancel, "Clear the History", ""},
    };
    for (const Case& c : cases) {
        for (bool rtl : {false, true}) {
            if (rtl)
                UseRightToLeft();
            CClearOptionsDlg dialog;
            dialog.SetKind(c.kind);
            dialog.SetValue("12");
            script_->OnDialog([&](win::Dialog& d) {
                EXPECT_EQ(d.Text(), c.title);
                win::Window* number = d.Item(CClearOptionsDlg::kNumber);
                ASSERT_NE(number, nullptr);
                EXPECT_EQ(number->Text(), "12");
                number->SetFocus();
                win::testing::PressKey(win::vk::End);
                win::testing::TypeText(c.typed);
                EXPECT_TRUE(win::SaveWindowImage(
                    d, (SnapshotDir() / (std::string("clear-options-") + c.kind + (rtl ? "-rtl.png" : ".png"))).string()));
                if (c.answer == win::cmd::Ok)
                    d.Send(win::msg::Command, win::cmd::Ok, 0);
                else
                    d.Send(win::msg::Command, win::cmd::Cancel, 0);
            });
            EXPECT_EQ(dialog.DoModal(), c.answer) << c.kind << " " << c.typed;
            EXPECT_EQ(dialog.GetValue(), c.value) << c.kind << " " << c.typed;
        }
    }
}

TEST_F(LanguageControlsTest, FolderChooserKeepsToItsRoot) {
    const fs::path root = dir_.path() / "tables";
    fs::create_directories(root / "inside");
    fs::create_directories(dir_.path() / "outside");
    struct Case {
        std::string root;
        std::optional<std::string> answer;
        int result;
        int shown;
    };
    const Case cases[] = {
        {"", (dir_.path() / "outside").string(), 1, 1},
        {root.string(), (root / "inside").string(), 1, 1},
        {root.string(), root.string(), 1, 1},
        {root.string() + "/", (root / "inside").string(), 1, 1},
        {root.string(), (dir_.path() / "outside").string(), 0, 1},  // left the root
        {root.string(), (root.string() + "-other"), 0, 1},          // a name that only begins alike
        {root.string(), std::nullopt, 0, 1},                        // cancelled
        {(dir_.path() / "missing").string(), root.string(), 0, 0},  // the root does not exist
    };
    for (const Case& c : cases) {
        const std::size_t before = script_->FileChoosers().size();
        if (c.shown == 1)
            script_->AnswerFileChooser(c.answer);
        FolderChooser chooser;
        chooser.root = c.root;
        EXPECT_EQ(chooser.Run(), c.result) << c.root << " " << c.answer.value_or("(none)");
        EXPECT_EQ(script_->FileChoosers().size() - before, static_cast<std::size_t>(c.shown)) << c.root;
        if (c.result == 1) {
            EXPECT_EQ(chooser.Path(), *c.answer);
        }
        if (c.shown == 1) {
            EXPECT_EQ(script_->FileChoosers().back().title, "Open");
        }
    }
}

// The configuration editors' folder chooser: "Open" without a title, the preselected
// folder where it starts, the root it cannot leave, a root that does not resolve showing
// nothing, and no path longer than its buffer.
TEST_F(LanguageControlsTest, CFolderBrowserHandsBackAChosenFolderOnly) {
    const fs::path root = dir_.path() / "config";
    fs::create_directories(root / "mail");
    struct Case {
        const char* name;
        std::string title, rootFolder, preselected;
        std::optional<std::string> answer;
        bool result;
        bool shown;
        const char* shownTitle;
    };
    const std::string longName = (root / std::string(300, 'x')).string();
    const Case cases[] = {
        {"plain", "", "", "", (root / "mail").string(), true, true, "Open"},
        {"titled", "Choose a folder", "", (root / "mail").string(), root.string(), true, true,
         "Choose a folder"},
        {"inside the root", "", root.string(), "", (root / "mail").string(), true, true, "Open"},
        {"outside the root", "", (root / "mail").string(), "", root.string(), false, true, "Open"},
        {"cancelled", "", "", "", std::nullopt, false, true, "Open"},
        {"root missing", "", (root / "none").string(), "", root.string(), false, false, ""},
        {"too long", "", "", "", longName, false, true, "Open"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t before = script_->FileChoosers().size();
        if (c.shown)
            script_->AnswerFileChooser(c.answer);
        CFolderBrowser browser;
        browser.title = c.title;
        browser.rootFolder = c.rootFolder;
        browser.preselectedFolder = c.preselected;
        EXPECT_EQ(browser.Browse(), c.result);
        ASSERT_EQ(script_->FileChoosers().size() - before, c.shown ? 1u : 0u);
        if (c.shown) {
            EXPECT_EQ(script_->FileChoosers().back().title, c.shownTitle);
            if (!c.preselected.empty()) {
                EXPECT_EQ(script_->FileChoosers().back().initialDirectory, c.preselected);
            }
        }
        EXPECT_EQ(browser.path, c.result ? *c.answer : std::string());
    }
}

}  // namespace
}  // namespace vorla::admin::test
