// The screen dialog: the first screen from the settings, switching by Alt+number and
// by the tab control, browsers collapsed on other screens, the status control, positions
// and the default button of each screen.
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "FormsFixture.h"
#include "TestDialogs.h"
#include "forms/AScreenDialog.h"
#include "platform/win/Controls.h"
#include "platform/win/FormsSupport.h"
#include "platform/win/Styles.h"
#include "platform/win/Keys.h"
#include "platform/win/TestInput.h"

using vorla::win::Dialog;
using vorla::win::Rect;
using vorla::win::Window;
namespace style = vorla::win::style;

namespace {

// Drives a dialog whose controls are spread over numbered screens and checks it from script
// handlers while it is open. The dialog ties positions and default buttons to control ids in its
// constructor and enters its anchors before the base initialises it. Tests then change screens by
// stored setting, key, click or server result, and compare the current screen, the selected tab
// and which controls are shown. Screens count from 0 in the code, but from 1 in the stored
// setting, the Alt keys and the tab texts.
class ScreenDialog : public ScreenTestDialog {
public:
    // Position 120 leads to control 3004 on screen 1, and 130 to 3006 on screen 2. Screens 0 and 1
    // each get a default button here.
    explicit ScreenDialog(int screens) : ScreenTestDialog(screens) {
        SetControlPosition(3004, 120);
        SetControlPosition(3006, 130);
        SetDefaultButton(0, 3009);
        SetDefaultButton(1, 3010);
    }

protected:
    // The anchors are entered before the base call, which brings up the first screen and collapses
    // browser 3007 if it belongs to another one. The browser's place must be known to the resizer
    // by then, as it is restored from there.
    bool OnInitDialog() override {
        for (int id : {3001, 3002, 3003, 3004, 3005, 3006, 3008, 3009, 3010, 1, 2}) {
            Resizer().AddControl(Item(id), 5, id);
        }
        Resizer().AddControl(Item(3007), 15, 3007);
        return AScreenDialog::OnInitDialog();
    }
};

class ScreenDialogTest : public FormsFixture {
protected:
    // Texts exist for three screens only, though some tests open five. The number in the key
    // counts from 0, so Screen0 is the tab shown as "1. Author".
    void SetUp() override {
        FormsFixture::SetUp();
        RegisterTestTemplates();
        AddWindowText("ScreenDialog.Tab.Screen0", "Author");
        AddWindowText("ScreenDialog.Tab.Screen1", "Title");
        AddWindowText("ScreenDialog.Tab.Screen2", "Year");
    }
    void StoreFirstTab(const char* value) { StoreFirstTabOf("ScreenDialog", value); }
    // A collapsed browser still counts as visible, so this helper cannot tell whether 3007 is on
    // the current screen; the tests compare its rectangle instead.
    static bool Shown(Dialog& d, int id) { return d.Item(id)->IsVisible(); }
};

TEST_F(ScreenDialogTest, OpensOnTheStoredFirstScreen) {
    // The stored number counts from 1, so "2" opens screen 1 and "3" screen 2. Anything outside 1
    // to 3, or no value at all, opens screen 0.
    struct Case {
        const char* value;
        int screen;
    } cases[] = {{"2", 1}, {"3", 2}, {"5", 0}, {"0", 0}, {"-3", 0}, {nullptr, 0}};
    for (const auto& c : cases) {
        StoreFirstTab(c.value);
        vorla::win::ScopedModalScript script;
        // The setting is stored first and a new dialog is made for each case, as the first screen
        // is chosen while the dialog opens.
        ScreenDialog d(3);
        script->OnDialog([&](Dialog& dlg) {
            auto& s = static_cast<ScreenDialog&>(dlg);
            EXPECT_EQ(s.CurrentScreen(), c.screen) << (c.value ? c.value : "(none)");
            EXPECT_EQ(s.TabControl()->GetCurSel(), c.screen);
            // One control stands for each screen: 3002 for screen 0, 3004 for screen 1 and 3006
            // for screen 2, so exactly one of them may be shown.
            EXPECT_EQ(Shown(dlg, 3002), c.screen == 0);
            EXPECT_EQ(Shown(dlg, 3004), c.screen == 1);
            EXPECT_EQ(Shown(dlg, 3006), c.screen == 2);
            EXPECT_TRUE(Shown(dlg, 1));  // on every screen
            dlg.EndDialog(1);
        });
        EXPECT_EQ(d.DoModal(), 1);
    }
}

TEST_F(ScreenDialogTest, AltNumbersAndTabsSwitchScreensAndBrowsersCollapse) {
    ScreenDialog d(3);
    script_->OnDialog([](Dialog& dlg) {
        auto& s = static_cast<ScreenDialog&>(dlg);
        ATabControl* tabs = s.TabControl();
        ASSERT_NE(tabs, nullptr);
        EXPECT_EQ(tabs->GetTabText(0), "1. Author");
        EXPECT_EQ(tabs->GetTabText(2), "3. Year");
        EXPECT_EQ(tabs->WindowRect().Height(), 25);  // one row: 20 + 5
        EXPECT_EQ(tabs->WindowRect().Width(), s.ClientRect().Width() - 1);
        // The resizer still holds the browser's full rectangle while the window itself is
        // collapsed. It is kept here to check that screen 1 brings the browser back to the same
        // place.
        Rect browserHome = s.Resizer().GetSavedRect(*s.Item(3007));
        EXPECT_EQ(s.Item(3007)->WindowRect(), (Rect{0, 0, 0, 0}));  // collapsed, not hidden
        EXPECT_TRUE(s.Item(3007)->IsVisible());

        // The key press names no window, so the focus is first put on a control of this dialog.
        s.Item(3002)->SetFocus();
        // Alt+2 means the second screen, index 1.
        vorla::win::testing::PressKey(vorla::win::vk::Digit0 + 2, vorla::win::mod::Alt);
        EXPECT_EQ(s.CurrentScreen(), 1);
        EXPECT_TRUE(Shown(dlg, 3004));
        EXPECT_FALSE(Shown(dlg, 3002));
        EXPECT_EQ(s.Item(3007)->WindowRect(), browserHome);
        // The screen's default button.
        EXPECT_EQ(s.Item(3010)->Style() & style::ButtonTypeMask, style::DefPushButton);
        EXPECT_NE(s.Item(3009)->Style() & style::ButtonTypeMask, style::DefPushButton);

        // Growing the window while the browser is collapsed keeps it collapsed.
        vorla::win::testing::PressKey(vorla::win::vk::Digit0 + 3, vorla::win::mod::Alt);
        EXPECT_EQ(s.CurrentScreen(), 2);
        // Growing the frame makes the resizer lay out the controls again, which must not give the
        // collapsed browser a size on screen 2.
        Rect r = s.WindowRect();
        s.Move({r.left, r.top, r.right + 40, r.bottom + 20});
        EXPECT_EQ(s.Item(3007)->WindowRect(), (Rect{0, 0, 0, 0}));

        // A click on the first tab.
        vorla::win::testing::ClickAt(*tabs, {tabs->TabRect(0).left + 5, tabs->TabRect(0).top + 5});
        EXPECT_EQ(s.CurrentScreen(), 0);
        EXPECT_TRUE(Shown(dlg, 3002));
        EXPECT_EQ(s.Item(3009)->Style() & style::ButtonTypeMask, style::DefPushButton);
        // Alt+4 is no screen of a three-screen dialog.
        vorla::win::testing::PressKey(vorla::win::vk::Digit0 + 4, vorla::win::mod::Alt);
        EXPECT_EQ(s.CurrentScreen(), 0);
        dlg.EndDialog(1);
    });
    EXPECT_EQ(d.DoModal(), 1);
}

// Four tabs fit in a row, so five screens need two. The height follows the one-row rule:
// 2*20+5=45.
TEST_F(ScreenDialogTest, FiveScreensGiveTwoRowsOfTabs) {
    ScreenDialog d(5);
    script_->OnDialog([](Dialog& dlg) {
        auto& s = static_cast<ScreenDialog&>(dlg);
        EXPECT_EQ(s.TabControl()->GetRowCount(), 2);
        EXPECT_EQ(s.TabControl()->GetTabsPerRow(), 4);
        EXPECT_EQ(s.TabControl()->WindowRect().Height(), 45);
        dlg.EndDialog(1);
    });
    d.DoModal();
}

// With no screens no tab control is made, and Alt+2 has nothing to switch to. Controls that belong
// to later screens stay hidden even so, and screen 0 remains current.
TEST_F(ScreenDialogTest, WithoutScreensThereIsNoTabControl) {
    ScreenDialog d(0);
    script_->OnDialog([](Dialog& dlg) {
        auto& s = static_cast<ScreenDialog&>(dlg);
        EXPECT_EQ(s.TabControl(), nullptr);
        EXPECT_EQ(s.Child(kScreenTabControlId), nullptr);
        EXPECT_EQ(s.CurrentScreen(), 0);
        EXPECT_TRUE(Shown(dlg, 3002));
        EXPECT_FALSE(Shown(dlg, 3004));  // other screens hidden all the same
        vorla::win::testing::PressKey(vorla::win::vk::Digit0 + 2, vorla::win::mod::Alt);
        EXPECT_EQ(s.CurrentScreen(), 0);
        dlg.EndDialog(1);
    });
    d.DoModal();
}

TEST_F(ScreenDialogTest, StatusTextAndPositions) {
    ScreenDialog d(3);
    script_->OnDialog([](Dialog& dlg) {
        auto& s = static_cast<ScreenDialog&>(dlg);
        EXPECT_EQ(s.StatusColor(3008), kStatusTextColor);
        EXPECT_NE(s.StatusColor(3001), kStatusTextColor);
        EXPECT_EQ(vorla::win::ControlTextColor(*s.Item(3008)), kStatusTextColor);
        vorla::requests::RequestResult result;
        // Number 120 is the position given to control 3004. GoPosition therefore switches to
        // screen 1, puts the focus on that control and shows the error text in status control
        // 3008.
        result.errorNumber = 120;
        result.errorText = "Title missing";
        s.GoPosition(result);
        EXPECT_EQ(s.CurrentScreen(), 1);
        EXPECT_TRUE(s.Item(3004)->HasFocus());
        EXPECT_TRUE(Shown(dlg, 3008));
        EXPECT_EQ(dlg.ItemText(3008), "Title missing");
        // The status control keeps its visibility across switches.
        s.ShowScreen(2, false, false);
        EXPECT_TRUE(Shown(dlg, 3008));
        // Clearing hides the status control as well as emptying it, so the text set next has to
        // come in through GoPosition again.
        s.ClearStatusText();
        EXPECT_FALSE(Shown(dlg, 3008));
        EXPECT_EQ(dlg.ItemText(3008), "");
        // 9999: the text, nothing else.
        result.errorNumber = 9999;
        result.errorText = "Saved";
        s.GoPosition(result);
        EXPECT_EQ(s.CurrentScreen(), 2);
        EXPECT_EQ(dlg.ItemText(3008), "Saved");
        // An unknown position is a diagnostic.
        result.errorNumber = 77;
        s.GoPosition(result);
        EXPECT_EQ(s.CurrentScreen(), 2);
        dlg.EndDialog(1);
    });
    d.DoModal();
    // Exactly one message box also shows that the results 120 and 9999 raised none.
    ASSERT_EQ(script_->MessageBoxes().size(), 1u);
    EXPECT_EQ(script_->MessageBoxes()[0].text, "Position 77 is not known in ScreenDialog");
}

// Both calls are made before the dialog has a window, and each reports at once in a message box.
// The texts differ: the first id was never registered, the second has no place on a screen.
TEST_F(ScreenDialogTest, UnknownIdsAreReported) {
    ScreenDialog d(3);
    d.SetControlScreenRaw(4711, 1);
    d.SetControlPosition(4712, 5);
    ASSERT_EQ(script_->MessageBoxes().size(), 2u);
    EXPECT_EQ(script_->MessageBoxes()[0].text, "Control 4711 is not registered in ScreenDialog");
    EXPECT_EQ(script_->MessageBoxes()[1].text, "Control 4712 has no place on a screen of ScreenDialog");
}

TEST_F(ScreenDialogTest, RightToLeftScreenDialogIsMirrored) {
    UseRightToLeft();
    ScreenDialog d(3);
    script_->OnDialog([](Dialog& dlg) {
        Rect designed = vorla::win::DialogUnitsToPixels({60, 28, 160, 40});
        // The control's designed right edge, measured from the left, becomes its distance from the
        // right side of the client area.
        EXPECT_EQ(dlg.Item(3002)->WindowRect().left, dlg.ClientRect().Width() - designed.right);
        dlg.EndDialog(1);
    });
    d.DoModal();
}

TEST_F(ScreenDialogTest, FiveScreensStaggerTheSecondRowAndClicksFollowTheDrawnTabs) {
    ScreenDialog d(5);
    script_->OnDialog([](Dialog& dlg) {
        auto& s = static_cast<ScreenDialog&>(dlg);
        ATabControl& tabs = *s.TabControl();
        const int width = tabs.ClientRect().Width();
        // The one tab of row two starts 10 pixels right of row one's first; both rows'
        // last tabs end their row, so their base lines reach the right edge.
        EXPECT_EQ(tabs.GetItemExtent(0, 0).first, 0);
        EXPECT_EQ(tabs.GetItemExtent(0, 1).first, 10);
        EXPECT_EQ(tabs.GetItemExtent(3, 1).second, width);
        EXPECT_TRUE(tabs.GetItemRowFlags(3, 0).endsRow);
        EXPECT_TRUE(tabs.GetItemRowFlags(4, 1).endsRow);
        // Tab 0 has tab 4 beneath it, while tab 1 has none, as the second row ends after its first
        // tab.
        EXPECT_TRUE(tabs.GetItemRowFlags(0, 0).below);
        EXPECT_FALSE(tabs.GetItemRowFlags(1, 0).below);
        EXPECT_EQ(tabs.GetTabText(2), "3. Year");

        // Below the short last row, right of its one tab: nothing is selected.
        const int before = tabs.GetCurSel();
        // The vertical place is taken from tab 4, so both clicks land in the second row and differ
        // only in how far right they are.
        const int rowTwo = tabs.TabRect(4).top + 5;
        vorla::win::testing::ClickAt(tabs, {width - 5, rowTwo});
        EXPECT_EQ(tabs.GetCurSel(), before);
        vorla::win::testing::ClickAt(tabs, {tabs.TabRect(4).left + 5, rowTwo});
        EXPECT_EQ(tabs.GetCurSel(), 4);
        EXPECT_EQ(s.CurrentScreen(), 4);

        // Arrow keys move within the rows and switch the shown screen with the tab.
        const struct {
            unsigned key;
            int expected;
        } moves[] = {{vorla::win::vk::Up, 0},   {vorla::win::vk::Left, 0}, {vorla::win::vk::Right, 1},
                     {vorla::win::vk::Right, 2}, {vorla::win::vk::Down, 4}, {vorla::win::vk::Down, 4},
                     {vorla::win::vk::Right, 4}};
        // Each key starts from the tab the previous one reached, so the order of the entries
        // matters.
        for (const auto& m : moves) {
            tabs.Send(vorla::win::msg::KeyDown, m.key, 0);
            EXPECT_EQ(tabs.GetCurSel(), m.expected) << m.key;
            EXPECT_EQ(s.CurrentScreen(), m.expected) << m.key;
        }
        // Without a row height or items per row, clicks select nothing instead of dividing by zero.
        tabs.SetRowHeight(0);
        vorla::win::testing::ClickAt(tabs, {5, 5});
        EXPECT_EQ(tabs.GetCurSel(), 4);

        const char* dir = std::getenv("VORLA_FORMS_SNAPSHOTS");
        // An image is written only when the environment variable names a directory; otherwise this
        // step is passed over and the test's result does not depend on it.
        if (dir != nullptr) {
            // The height was set to zero for the click above, so the rows need a height again
            // before the dialog is drawn.
            tabs.SetRowHeight(25);
            EXPECT_TRUE(vorla::win::SaveWindowImage(dlg, (std::filesystem::path(dir) / "five-screens.png").string()));
        }
        dlg.EndDialog(1);
    });
    d.DoModal();
}

// Right to left the tabs stand mirrored: the first at the right edge, the second row shifted
// left; a click finds the tab drawn under it and the arrow keys go the way they point.
TEST_F(ScreenDialogTest, RightToLeftTabsStandFromTheRightAndClicksFollowThem) {
    UseRightToLeft();
    ScreenDialog d(5);
    script_->OnDialog([](Dialog& dlg) {
        auto& s = static_cast<ScreenDialog&>(dlg);
        ATabControl& tabs = *s.TabControl();
        ASSERT_TRUE(tabs.IsMirrored());
        const int width = tabs.ClientRect().Width();
        // Tab 0 ends at the right edge and each following tab of the first row joins on at its
        // left. Tab 4 ends at width-10, the mirror image of the 10 pixels the second row is
        // shifted by left to right.
        EXPECT_EQ(tabs.TabRect(0).right, width);
        for (int i = 1; i < 4; ++i) EXPECT_EQ(tabs.TabRect(i).right, tabs.TabRect(i - 1).left) << i;
        EXPECT_EQ(tabs.TabRect(4).right, width - 10);
        const int rowTwo = tabs.TabRect(4).top + 5;
        const int before = tabs.GetCurSel();
        // Five pixels from the left is the empty end of the short second row when the tabs stand
        // from the right, so the selection must not change.
        vorla::win::testing::ClickAt(tabs, {5, rowTwo});
        EXPECT_EQ(tabs.GetCurSel(), before);
        vorla::win::testing::ClickAt(tabs, {tabs.TabRect(4).right - 5, rowTwo});
        EXPECT_EQ(tabs.GetCurSel(), 4);
        EXPECT_EQ(s.CurrentScreen(), 4);
        // The keys follow the drawn direction. From tab 4, Up gives 0; Right stays, since tab 0 is
        // already at the right edge; Left goes on to 1 and then 2, and Right comes back to 1.
        const struct {
            unsigned key;
            int expected;
        } moves[] = {{vorla::win::vk::Up, 0}, {vorla::win::vk::Right, 0}, {vorla::win::vk::Left, 1},
                     {vorla::win::vk::Left, 2}, {vorla::win::vk::Right, 1}};
        for (const auto& m : moves) {
            tabs.Send(vorla::win::msg::KeyDown, m.key, 0);
            EXPECT_EQ(tabs.GetCurSel(), m.expected) << m.key;
        }
        dlg.EndDialog(1);
    });
    d.DoModal();
}

// The dialog is opened and closed right to left in every run; a picture is written and checked
// only when the environment variable is set.
TEST_F(ScreenDialogTest, FiveScreensRightToLeftSnapshotSmoke) {
    UseRightToLeft();
    ScreenDialog d(5);
    script_->OnDialog([](Dialog& dlg) {
        const char* dir = std::getenv("VORLA_FORMS_SNAPSHOTS");
        if (dir != nullptr) {
            EXPECT_TRUE(vorla::win::SaveWindowImage(dlg, (std::filesystem::path(dir) / "five-screens-rtl.png").string()));
        }
        dlg.EndDialog(1);
    });
    d.DoModal();
}

}  // namespace

