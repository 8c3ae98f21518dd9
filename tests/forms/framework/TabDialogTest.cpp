// The tab dialog: controls on tabs, Alt+number for two tabs or more, the stored first
// tab, browsers collapsed on hidden tabs, focus past read-only edits, default buttons.
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "FormsFixture.h"
#include "TestDialogs.h"
#include "forms/ATabDialog.h"
#include "platform/win/Controls.h"
#include "platform/win/Styles.h"
#include "platform/win/TestInput.h"
#include "commands/AccelTable.h"

using vorla::win::Dialog;
using vorla::win::Rect;
using vorla::win::Window;
namespace style = vorla::win::style;

namespace {

// Tab dialog that records its tab switches and has a default button per tab: 1 on the first, 4007
// on the second.
class TabDialog : public TabTestDialog {
public:
    explicit TabDialog(int tabs) : TabTestDialog(tabs), tabs_(tabs) {
        SetDefaultButton(0, 1);
        SetDefaultButton(1, 4007);
    }
    // Tab indexes, counted from 0, in the order the switches were reported.
    std::vector<int> switches;

protected:
    // The base class's map is the parent, so messages without an entry here still reach the
    // handlers of ATabDialog.
    static const vorla::win::MessageMap& ClassMessageMap() {
        static const vorla::win::MessageMap map{
            &ATabDialog::ClassMessageMap(),
            {vorla::win::MapMessage(vorla::win::msg::ScreenSwitched, &TabDialog::OnSwitched)}};
        return map;
    }
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    bool OnInitDialog() override {
        // Controls are registered with the resizer before the base initialises. The saved
        // rectangle of 4006, the browser, is where it returns to when its tab is shown.
        for (int id : {4000, 4001, 4002, 4003, 4004, 4005, 4006, 4007, 1, 2}) {
            Resizer().AddControl(Item(id), id == 4006 ? 15 : 5, id);
        }
        if (!ATabDialog::OnInitDialog()) return false;
        AssignControlsToScreen(TabControl(), this, 0, {4001, 4002, 4003, -1});
        // With a single tab these controls are not assigned to any tab.
        if (tabs_ > 1) AssignControlsToScreen(TabControl(), this, 1, {4004, 4005, 4006, 4007, -1});
        TabControl()->SelectTab(FirstTab());
        return false;  // the tab switch has set the focus
    }

private:
    vorla::win::LResult OnSwitched(vorla::win::WParam w, vorla::win::LParam) {
        switches.push_back(static_cast<int>(w));
        return 0;
    }
    int tabs_;
};

class TabDialogTest : public FormsFixture {
protected:
    void SetUp() override {
        FormsFixture::SetUp();
        RegisterTestTemplates();
        AddWindowText("TabDialog.Tab.Screen0", "Item");
        AddWindowText("TabDialog.Tab.Screen1", "Notes");
        AddWindowText("TabDialog.Tab.Screen2", "More");
    }
    void StoreFirstTab(const char* value) { StoreFirstTabOf("TabDialog", value); }
};

TEST_F(TabDialogTest, TabsAreNumberedAndSwitchedByAltKeys) {
    TabDialog d(3);
    script_->OnDialog([](Dialog& dlg) {
        auto& t = static_cast<TabDialog&>(dlg);
        AScreenTabCtrl* tabs = t.TabControl();
        ASSERT_NE(tabs, nullptr);
        EXPECT_EQ(tabs->GetItemCount(), 3);
        // Labels and keys count from 1, indexes from 0: tab 1 reads "2. Notes" and is reached with
        // Alt+2.
        EXPECT_EQ(tabs->GetItemText(0), "1. Item");
        EXPECT_EQ(tabs->GetItemText(1), "2. Notes");
        for (int i = 0; i < 3; ++i) {
            const AccelEntry* e = t.Accelerators().FindByCommand(kTabCommandFirst + i);
            ASSERT_NE(e, nullptr);
            EXPECT_EQ(e->key, '1' + i);
        }
        EXPECT_EQ(t.Accelerators().FindByCommand(kTabCommandFirst + 3), nullptr);
        // Opened on the first tab; the read-only edit is passed over by the focus.
        EXPECT_TRUE(dlg.Item(4002)->IsVisible());
        EXPECT_FALSE(dlg.Item(4005)->IsVisible());
        EXPECT_TRUE(dlg.Item(4003)->HasFocus());
        // The button type is a value within the masked bits, not a single flag, so the bits are
        // masked and then compared as a whole.
        EXPECT_EQ(dlg.Item(1)->Style() & style::ButtonTypeMask, style::DefPushButton);

        vorla::win::testing::PressKey(vorla::win::vk::Digit0 + 2, vorla::win::mod::Alt);
        EXPECT_EQ(tabs->GetCurSel(), 1);
        EXPECT_FALSE(dlg.Item(4002)->IsVisible());
        EXPECT_TRUE(dlg.Item(4005)->IsVisible());
        EXPECT_TRUE(dlg.Item(4005)->HasFocus());
        EXPECT_TRUE(dlg.Item(1)->IsVisible());  // never assigned: on every tab
        EXPECT_EQ(dlg.Item(4007)->Style() & style::ButtonTypeMask, style::DefPushButton);
        // A switch must also take the default style from the old button, or two buttons would look
        // like the default.
        EXPECT_NE(dlg.Item(1)->Style() & style::ButtonTypeMask, style::DefPushButton);
        EXPECT_EQ(t.switches.back(), 1);
        dlg.EndDialog(1);
    });
    EXPECT_EQ(d.DoModal(), 1);
}

// Right to left the tabs stand from the right, the first at the strip's right edge, and a
// click on a tab picks the tab drawn there.
TEST_F(TabDialogTest, TabsStandInTheReadingDirection) {
    for (const bool rtl : {false, true}) {
        SCOPED_TRACE(rtl ? "right to left" : "left to right");
        if (rtl) UseRightToLeft();
        TabDialog d(3);
        script_->OnDialog([rtl](Dialog& dlg) {
            AScreenTabCtrl* tabs = static_cast<TabDialog&>(dlg).TabControl();
            ASSERT_NE(tabs, nullptr);
            std::vector<int> lefts;
            // Left edges rise with the index when reading left to right and fall when reading
            // right to left, so in the second case the reversed list is the sorted one.
            for (int i = 0; i < 3; ++i) lefts.push_back(tabs->GetItemRect(i).left);
            EXPECT_EQ(std::is_sorted(lefts.begin(), lefts.end()), !rtl);
            EXPECT_EQ(std::is_sorted(lefts.rbegin(), lefts.rend()), rtl);
            const Rect third = tabs->GetItemRect(2);
            // Clicks the middle of the third tab, which is the leftmost one in right-to-left
            // order.
            vorla::win::testing::ClickAt(*tabs, {third.left + third.Width() / 2, third.top + third.Height() / 2});
            EXPECT_EQ(tabs->GetCurSel(), 2);
            dlg.EndDialog(1);
        });
        EXPECT_EQ(d.DoModal(), 1);
    }
}

TEST_F(TabDialogTest, BrowserOnAHiddenTabIsCollapsedAndComesBack) {
    TabDialog d(3);
    script_->OnDialog([](Dialog& dlg) {
        auto& t = static_cast<TabDialog&>(dlg);
        Window* browser = dlg.Item(4006);
        // Unlike the other controls, which are hidden, a browser on a hidden tab stays visible and
        // is shrunk to an empty rectangle.
        EXPECT_EQ(browser->WindowRect(), (Rect{0, 0, 0, 0}));
        EXPECT_TRUE(browser->IsVisible());
        t.TabControl()->SelectTab(1);
        Rect home = t.Resizer().GetSavedRect(*browser);
        EXPECT_FALSE(home.IsEmpty());
        EXPECT_EQ(browser->WindowRect(), home);
        t.TabControl()->SelectTab(9);  // outside the tabs: the first
        EXPECT_EQ(t.TabControl()->GetCurSel(), 0);
        EXPECT_EQ(browser->WindowRect(), (Rect{0, 0, 0, 0}));
        dlg.EndDialog(1);
    });
    d.DoModal();
}

TEST_F(TabDialogTest, DisabledTabsCannotBeChosen) {
    TabDialog d(3);
    script_->OnDialog([](Dialog& dlg) {
        auto& t = static_cast<TabDialog&>(dlg);
        AScreenTabCtrl* tabs = t.TabControl();
        // A tab parameter of 0 disables the tab. Neither a call nor a click may select it, and no
        // switch may be reported either.
        tabs->SetTabParam(2, 0);
        // Counted here because opening the dialog may already have reported switches.
        size_t before = t.switches.size();
        tabs->SelectTab(2);
        EXPECT_EQ(tabs->GetCurSel(), 0);
        vorla::win::testing::ClickAt(*tabs, {tabs->GetItemRect(2).left + 4, tabs->GetItemRect(2).top + 4});
        EXPECT_EQ(tabs->GetCurSel(), 0);
        EXPECT_EQ(t.switches.size(), before);
        // Remember the second tab, go elsewhere, come back once.
        tabs->SelectTab(1);
        tabs->SaveCurrentTab();
        tabs->SelectTab(0);
        tabs->RestoreTab();
        EXPECT_EQ(tabs->GetCurSel(), 1);
        tabs->SelectTab(0);
        // The remembered tab is used up by the first restore, so this second one leaves the
        // selection at 0.
        tabs->RestoreTab();
        EXPECT_EQ(tabs->GetCurSel(), 0);
        dlg.EndDialog(1);
    });
    d.DoModal();
}

TEST_F(TabDialogTest, FirstTabSetting) {
    struct Case {
        const char* value;
        int tab;
    } cases[] = {{"2", 1}, {"0", 0}, {nullptr, 0}};
    // The setting counts from 1, so "2" opens index 1. Both "0", which names no tab, and a missing
    // value open the first.
    for (const auto& c : cases) {
        StoreFirstTab(c.value);
        vorla::win::ScopedModalScript script;
        TabDialog d(3);
        script->OnDialog([&](Dialog& dlg) {
            EXPECT_EQ(static_cast<TabDialog&>(dlg).FirstTab(), c.tab);
            EXPECT_EQ(static_cast<TabDialog&>(dlg).TabControl()->GetCurSel(), c.tab);
            dlg.EndDialog(1);
        });
        d.DoModal();
    }
}

TEST_F(TabDialogTest, OneTabHasNoNumberAndNoAltKeys) {
    TabDialog d(1);
    script_->OnDialog([](Dialog& dlg) {
        auto& t = static_cast<TabDialog&>(dlg);
        EXPECT_EQ(t.TabControl()->GetItemText(0), "Item");
        // With one tab there is nothing to switch to, so the accelerator table stays empty.
        EXPECT_EQ(t.Accelerators().Count(), 0);
        dlg.EndDialog(1);
    });
    d.DoModal();
}

TEST_F(TabDialogTest, UnknownControlIsReported) {
    TabDialog d(3);
    script_->OnDialog([](Dialog& dlg) {
        static_cast<TabDialog&>(dlg).SetControlTab(4711, 1);
        dlg.EndDialog(1);
    });
    d.DoModal();
    // The report is a message box, which the script records. The ASSERT on the count protects the
    // index in the next line.
    ASSERT_EQ(script_->MessageBoxes().size(), 1u);
    EXPECT_EQ(script_->MessageBoxes()[0].text, "Control 4711 is not registered in TabDialog");
}

}  // namespace
