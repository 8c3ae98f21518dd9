// The Customize sheet opened headless and driven by clicks and keys: end codes, the
// general page's F1 option, the tool bar page's lists and bitmap type, the accelerator
// page's hot-key field. Screenshots of every page in both reading directions.
#include "shell/CustomizeSheet.h"
#include "shell/MainTabView.h"

#include <gtest/gtest.h>

#include "platform/win/Images.h"

#include "forms/VorlaButton.h"

#include "forms/framework/FormsFixture.h"
#include "platform/win/Controls.h"
#include "platform/win/ExtraControls.h"
#include "platform/win/Keys.h"
#include "platform/win/TestInput.h"
#include "commands/CommandDefs.h"

namespace win = vorla::win;
using win::Dialog;

namespace {

// Definitions from no tables: every command is offered for the tool bar, none has a key.
class NoTables : public DefinitionTables {
  public:
    TableLookup GetText(std::string_view, std::string_view, bool) override { return {-2, ""}; }
    std::string GetControlText(std::string_view, std::string_view, std::string_view) override { return {}; }
};

// Publishes one CommandDefs for the length of a test: SetUp hands its address to SetCommandDefs
// and TearDown takes it back while defs_ still exists. Tests address the commands by the order
// they were added in: index 0 is OPEN, 1 is PRINT. PRINT alone starts with a key.
class CustomizeSheetTest : public FormsFixture {
  protected:
    void SetUp() override {
        FormsFixture::SetUp();
        std::filesystem::create_directories(profile_ / "pelvo" / "tab");
        CommandDefsHooks hooks;
        hooks.commandBitmap = [](int id) { return id + 1000; };
        // Every family has its images but PRINT's (bitmap 1102).
        hooks.bitmapFile = [](int id) { return id % 100 == 2 ? std::string() : "/bmp/" + std::to_string(id) + ".png"; };
        hooks.plainMessage = [](std::string_view) {};
        defs_ = std::make_unique<CommandDefs>(std::make_unique<NoTables>(), hooks);
        ASSERT_TRUE(defs_->AddEntry("OPEN", 101, "&Open"));
        ASSERT_TRUE(defs_->AddEntry("PRINT", 102, "&Print"));
        ASSERT_TRUE(defs_->AddEntry("TEMP", 103, "Temp"));
        ASSERT_TRUE(defs_->AddEntry("SAVE", 104, "&Save"));
        defs_->CompleteLayout();
        defs_->SetEntryText(kDefinitionAccel, 1, std::string("Ctrl+[P]"));
        SetCommandDefs(defs_.get());
    }
    void TearDown() override {
        // Cleared before defs_ is destroyed with the fixture, so that the published pointer does
        // not dangle.
        SetCommandDefs(nullptr);
        FormsFixture::TearDown();
    }
    // Opens the sheet (general page first when `general`), runs the action, returns the code.
    int Run(bool general, const std::function<void(AConfigSheet&)>& action) {
        // The queued action runs inside DoModal, while the sheet on this stack is alive, so both
        // can be captured by reference. What a test wants to check after Run has to be copied out
        // by the action. The actions end by clicking Ok or Cancel, which closes the sheet and
        // decides the code returned.
        AConfigSheet sheet("Customize", nullptr, true, general);
        script_->OnDialog([&](Dialog&) { action(sheet); });
        return sheet.DoModal();
    }
    // As a click on a row of a single-selection list.
    static void Select(win::ReportList& list, int row) {
        // SetItemState changes one row and leaves the others, so an earlier selection has to be
        // cleared row by row first. The third argument is the mask: state 0 under it clears the
        // flag, Selected sets it.
        for (int i = 0; i < list.GetItemCount(); ++i) list.SetItemState(i, 0, win::lvis::Selected);
        list.SetItemState(row, win::lvis::Selected, win::lvis::Selected);
    }
    static void Click(win::Dialog& owner, int id) {
        auto* b = dynamic_cast<win::Button*>(owner.Item(id));
        // ASSERT_NE returns from Click only: with a wrong id the failure is recorded and nothing
        // is pressed, but the calling test goes on.
        ASSERT_NE(b, nullptr) << id;
        b->Click();
    }
    std::string GuiSys(const char* section, const char* key) {
        std::string value;
        ReadProgramGuiSysSetting(section, key, "", value, 100, 1, 0);
        return value;
    }
    std::unique_ptr<CommandDefs> defs_;
};

TEST_F(CustomizeSheetTest, CloseGivesTwoAndOkWaitsForAChange) {
    bool okEnabled = true;
    std::string cancelText;
    EXPECT_EQ(Run(true,
                  [&](AConfigSheet& sheet) {
                      okEnabled = sheet.Item(win::cmd::Ok)->IsEnabled();
                      cancelText = sheet.ItemText(win::cmd::Cancel);
                      Click(sheet, win::cmd::Cancel);
                  }),
              kConfigClosed);
    EXPECT_FALSE(okEnabled);
    EXPECT_EQ(cancelText, "Close");
}

TEST_F(CustomizeSheetTest, AnF1ChangeAloneGivesThirteenAndWritesF1Help) {
    std::string cancelText;
    EXPECT_EQ(Run(true,
                  [&](AConfigSheet& sheet) {
                      // F1Help has not been written yet and one click ends as N, so the option
                      // starts out on. The same click marks the sheet as changed, which enables Ok
                      // and turns Close into Cancel.
                      Click(sheet.GeneralPage(), 6070);
                      EXPECT_TRUE(sheet.Item(win::cmd::Ok)->IsEnabled());
                      cancelText = sheet.ItemText(win::cmd::Cancel);
                      Click(sheet, win::cmd::Ok);
                  }),
              kConfigNothing);
    EXPECT_EQ(cancelText, "Cancel");
    EXPECT_EQ(GuiSys("Main", "F1Help"), "N");
}

// The lists show the buttons' hot images; Remove needs a row of the commands' list
// to put the button back before, and without one does nothing.
TEST_F(CustomizeSheetTest, ToolBarListsShowImagesAndRemoveNeedsBothRows) {
    // Made before the sheet fills its rows, whose images are compared with the indexes held in the
    // entries. PRINT has no bitmap file, so its expected index is read from the entry and not
    // written here as a number.
    ASSERT_TRUE(defs_->CreateImageLists());
    const int code = Run(false, [&](AConfigSheet& sheet) {
        AToolBarConfigDlg& page = sheet.ToolBarPage();
        // 6076 lists what can be added and 6077 what is on the tool bar. 6080 adds, 6075 removes,
        // 6078 moves up and 6079 moves down.
        auto* all = dynamic_cast<win::ReportList*>(page.Item(6076));
        auto* bar = dynamic_cast<win::ReportList*>(page.Item(6077));
        ASSERT_TRUE(all && bar);
        // The test selects no row, so the page must have a selection of its own and move it on
        // after the first Add. The two clicks take over OPEN and PRINT.
        Click(page, 6080);
        Click(page, 6080);
        ASSERT_EQ(bar->GetItemCount(), 2);
        for (int row = 0; row < bar->GetItemCount(); ++row) {
            // The rows show the menu text without its mnemonic while the lookup wants the
            // ampersand, so the text is turned back: Open becomes &Open, and the other row can
            // only be &Print.
            const CommandEntry* entry = defs_->FindEntryByMenuText(bar->GetItemText(row, 0) == "Open" ? "&Open" : "&Print");
            ASSERT_NE(entry, nullptr);
            EXPECT_EQ(bar->GetItemImage(row), entry->imageIndex) << row;
        }
        EXPECT_EQ(all->GetItemImage(all->GetItemCount() - 1), -1) << "a separator has no image";
        const int offered = all->GetItemCount();
        for (int i = 0; i < all->GetItemCount(); ++i) all->SetItemState(i, 0, win::lvis::Selected);
        Select(*bar, 0);
        Click(page, 6075);
        EXPECT_EQ(bar->GetItemCount(), 2);
        EXPECT_EQ(all->GetItemCount(), offered);
        Select(*all, 0);
        Select(*bar, 0);
        Click(page, 6075);
        EXPECT_EQ(bar->GetItemCount(), 1);
        EXPECT_EQ(all->GetItemCount(), offered + 1);
        Click(sheet, win::cmd::Cancel);
    });
    (void)code;
}

// The arrow buttons show their bitmaps, which change sides with the reading direction;
// Add and Remove fit the lists' columns to the lists again.
TEST_F(CustomizeSheetTest, ToolBarArrowsAreBitmapsAndTheColumnsFollowTheLists) {
    // Left to right runs first, because the switch to right to left is not undone within the loop.
    for (bool rtl : {false, true}) {
        if (rtl)
            UseRightToLeft();
        Run(false, [&](AConfigSheet& sheet) {
            AToolBarConfigDlg& page = sheet.ToolBarPage();
            // 6080 and 6075 trade bitmaps: 540 and 528 left to right, 528 and 540 right to left.
            // Up and Down keep 544 and 508 in both directions.
            const std::pair<int, int> expected[] = {
                {6080, rtl ? 528 : 540}, {6075, rtl ? 540 : 528}, {6078, 544}, {6079, 508}};
            for (auto [id, bitmap] : expected) {
                auto* button = dynamic_cast<VorlaBitmapButton*>(page.Item(id));
                ASSERT_NE(button, nullptr) << id;
                EXPECT_EQ(button->BitmapId(), bitmap) << id;
                EXPECT_TRUE(win::HasImage(bitmap)) << bitmap;
            }
            auto* all = dynamic_cast<win::ReportList*>(page.Item(6076));
            auto* bar = dynamic_cast<win::ReportList*>(page.Item(6077));
            // A width of 10 differs from the client width, so a match afterwards shows that the
            // click fitted the column.
            all->SetColumnWidth(0, 10);
            bar->SetColumnWidth(0, 10);
            Click(page, 6080);
            EXPECT_EQ(all->GetColumnWidth(0), all->ClientRect().Width());
            EXPECT_EQ(bar->GetColumnWidth(0), bar->ClientRect().Width());
            // Set wrong again, since the width left by Add would already satisfy the check after
            // Remove.
            bar->SetColumnWidth(0, 10);
            Select(*all, 0);
            Select(*bar, 0);
            Click(page, 6075);
            EXPECT_EQ(bar->GetColumnWidth(0), bar->ClientRect().Width());
            Click(sheet, win::cmd::Cancel);
        });
    }
}

TEST_F(CustomizeSheetTest, ToolBarButtonsMoveInStepWithTheDefinitions) {
    // Written before ReadBitmapType, which takes it into the definitions; the sheet then opens
    // with row 1 of the size box chosen.
    ASSERT_NE(WriteProgramGuiSysSetting("AdjustToolbar", "BitmapType", "NormalWithTextBottom"), 0);
    defs_->ReadBitmapType();
    const int code = Run(false, [&](AConfigSheet& sheet) {
        AToolBarConfigDlg& page = sheet.ToolBarPage();
        auto* all = dynamic_cast<win::ReportList*>(page.Item(6076));
        auto* bar = dynamic_cast<win::ReportList*>(page.Item(6077));
        ASSERT_TRUE(all && bar);
        const int offered = all->GetItemCount();
        // The definitions follow the clicks while the sheet is still open, not only at Ok, so the
        // row count has to equal PositionCount here and again after the two Adds.
        EXPECT_EQ(bar->GetItemCount(), defs_->PositionCount());
        // Add the first two commands, then a separator between them.
        Click(page, 6080);
        Click(page, 6080);
        EXPECT_EQ(bar->GetItemCount(), defs_->PositionCount());
        EXPECT_EQ(all->GetItemCount(), offered - 2);
        // Taken after the Adds, because the separator is the last row and moves up as commands
        // leave the list: from offered - 1 to offered - 3.
        const int separatorRow = all->GetItemCount() - 1;
        EXPECT_EQ(all->GetItemText(separatorRow, 0), "Separator");
        Select(*all, separatorRow);
        // The selected tool bar row marks the place. The new row goes in before it, so two buttons
        // become button, separator, button.
        Select(*bar, 1);
        Click(page, 6080);
        EXPECT_EQ(bar->GetItemText(1, 0), "Separator");
        EXPECT_EQ(all->GetItemText(all->GetItemCount() - 1, 0), "Separator") << "a separator stays available";
        // Down then up: a change all the same.
        Select(*bar, 0);
        EXPECT_FALSE(page.Item(6078)->IsEnabled()) << "Up on the first row";
        const std::string first = bar->GetItemText(0, 0);
        // Nothing is selected anew between Down and Up, so the selection has to travel with the
        // row, from 0 to 1 and back.
        Click(page, 6079);
        EXPECT_EQ(bar->GetItemText(1, 0), first);
        Click(page, 6078);
        EXPECT_EQ(bar->GetItemText(0, 0), first);
        // Remove the separator again.
        Select(*bar, 1);
        Click(page, 6075);
        EXPECT_EQ(bar->GetItemCount(), 2);
        auto* size = dynamic_cast<win::ComboBox*>(page.Item(6087));
        EXPECT_EQ(size->GetCurSel(), 1);
        // Only the size is changed here. The text position is kept from the setting, so
        // NormalWithTextBottom becomes LargeWithTextBottom, which is bitmap type 7.
        size->SetCurSel(2);
        Click(sheet, win::cmd::Ok);
    });
    EXPECT_EQ(code, kConfigToolBar);
    EXPECT_EQ(GuiSys("AdjustToolbar", "BitmapType"), "LargeWithTextBottom");
    EXPECT_EQ(defs_->BitmapType(), 7);
}

TEST_F(CustomizeSheetTest, AcceleratorKeysAreAssignedChecked) {
    std::vector<std::string> listed;
    const int code = Run(true, [&](AConfigSheet& sheet) {
        sheet.SetActivePage(1);
        AAccelConfigDlg& page = sheet.AccelPage();
        auto* menu = dynamic_cast<win::ListBox*>(page.Item(6085));
        for (int i = 0; i < menu->GetCount(); ++i) listed.push_back(menu->GetText(i));
        // Shift+A and Ctrl+Alt+A cannot be assigned; A alone can.
        page.HotKey().SetFocus();
        // PressKey names no window, so the keys reach the hot-key field only because it was given
        // the focus. Button 6093 is judged anew after each press: off, off, then on.
        win::testing::PressKey('A', win::mod::Shift);
        EXPECT_FALSE(page.Item(6093)->IsEnabled());
        win::testing::PressKey('A', win::mod::Control | win::mod::Alt);
        EXPECT_FALSE(page.Item(6093)->IsEnabled());
        win::testing::PressKey('A');
        EXPECT_TRUE(page.Item(6093)->IsEnabled());
        // A taken key names its holder and changes nothing.
        win::testing::PressKey('P', win::mod::Control);
        // Ctrl+P was given to PRINT in SetUp. The button can be pressed, and the refusal comes at
        // the click: notice 6095 appears, 6096 names the holder, and as nothing was changed Ok
        // stays disabled.
        Click(page, 6093);
        EXPECT_TRUE(page.Item(6095)->IsVisible());
        EXPECT_EQ(page.ItemText(6096), "Print");
        EXPECT_FALSE(sheet.Item(win::cmd::Ok)->IsEnabled());
        // Ctrl+F5 for the first command.
        page.HotKey().SetFocus();
        win::testing::PressKey(win::vk::F5, win::mod::Control);
        Click(page, 6093);
        EXPECT_FALSE(page.Item(6095)->IsVisible());
        // The test selected no command, so the key goes to the one the page starts with, OPEN at
        // index 0.
        EXPECT_EQ(dynamic_cast<win::ListBox*>(page.Item(6088))->GetText(0), "Ctrl+VK_F5");
        EXPECT_TRUE(sheet.Item(win::cmd::Ok)->IsEnabled());
        Click(sheet, win::cmd::Ok);
    });
    EXPECT_EQ(code, kConfigAccelerators);
    EXPECT_EQ(listed, (std::vector<std::string>{"Open", "Print", "Save"})) << "Temp is not listed";
    EXPECT_EQ(defs_->GetEntryText(kDefinitionAccel, 0).value_or(""), "Ctrl+VK_F5");
}

TEST_F(CustomizeSheetTest, ResetAllThenOkStillSavesAndCloseRestores) {
    // Both rounds assign Ctrl+F5. With ok true, 6091 takes the key away again before Ok; with ok
    // false the sheet is closed with the new key still in place.
    for (bool ok : {true, false}) {
        SCOPED_TRACE(ok);
        defs_->SetEntryText(kDefinitionAccel, 0, std::nullopt);
        const int code = Run(true, [&](AConfigSheet& sheet) {
            sheet.SetActivePage(1);
            AAccelConfigDlg& page = sheet.AccelPage();
            page.HotKey().SetFocus();
            win::testing::PressKey(win::vk::F5, win::mod::Control);
            Click(page, 6093);
            if (ok)
                Click(page, 6091);
            Click(sheet, ok ? win::cmd::Ok : win::cmd::Cancel);
        });
        // Resetting brings the old key back but does not undo the mark of a change, so Ok still
        // ends with the accelerator code.
        EXPECT_EQ(code, ok ? kConfigAccelerators : kConfigClosed);
        EXPECT_EQ(defs_->GetEntryText(kDefinitionAccel, 0).value_or(""), "") << "the old key is back";
    }
}

// Without a main window and its main tab view there is nothing to imitate: the page
// shows its trees' tabs, goes no further, offers no colour and writes none.
TEST_F(CustomizeSheetTest, WithoutAMainTabViewTheTreeColoursPageChoosesNothing) {
    const std::vector<std::string> trees{"CircTree", "ItemTree", "LoanTree"};
    // Built here and not through Run, because the tree page has to be added between construction
    // and DoModal. It comes after the general and accelerator pages, hence page 2 below.
    AConfigSheet sheet("Customize", nullptr, true, true);
    sheet.AddMainTabPage(0, 3, trees);
    script_->OnDialog([&](Dialog&) {
        sheet.SetActivePage(2);
        ASSERT_NE(sheet.MainTabPage(), nullptr);
        AMainTabConfigDlg& page = *sheet.MainTabPage();
        ASSERT_NE(page.Preview(2), nullptr);
        auto* tabs = dynamic_cast<MainTabCtrl*>(page.Item(6056));
        ASSERT_NE(tabs, nullptr);
        EXPECT_EQ(tabs->GetItemCount(), 3);
        EXPECT_EQ(tabs->CurrentTab(), -1) << "no tab of a main view to select";
        Click(page, 6057);
        EXPECT_FALSE(sheet.Item(win::cmd::Ok)->IsEnabled());
        Click(sheet, win::cmd::Cancel);
    });
    EXPECT_EQ(sheet.DoModal(), kConfigClosed);
    for (const std::string& tree : trees) {
        std::string written;
        ReadProgramSetting(tree, "BkColor", "", written, 100, 1, 0);
        EXPECT_EQ(written, "") << tree;
    }
    // Shows that the queued action did run; otherwise the expectations inside it would be skipped
    // unnoticed.
    EXPECT_TRUE(script_->AllUsed());
}

TEST(AccelKeyTexts, AreModifiersAndKeyNames) {
    EXPECT_EQ(AccelKeyText(win::vk::F5, win::hk::Control), "Ctrl+VK_F5");
    EXPECT_EQ(AccelKeyText('S', win::hk::Control), "Ctrl+[S]");
    // The modifiers come out in the fixed order Ctrl, Shift, Alt, since combined flags carry none.
    // Letters and digits stand in brackets, F5 under its VK_ name.
    EXPECT_EQ(AccelKeyText('S', win::hk::Control | win::hk::Shift | win::hk::Alt), "Ctrl+Shift+Alt+[S]");
    EXPECT_EQ(AccelKeyText('1', win::hk::Shift | win::hk::Alt), "Shift+Alt+[1]");
    // The rule depends on the key as well as the modifiers: Shift is refused for A but accepted
    // for F5.
    EXPECT_FALSE(IsAssignableKey('A', win::hk::Shift));
    EXPECT_FALSE(IsAssignableKey('A', win::hk::Control | win::hk::Alt));
    EXPECT_TRUE(IsAssignableKey('A', 0));
    EXPECT_TRUE(IsAssignableKey(win::vk::F5, win::hk::Shift));
    EXPECT_FALSE(IsAssignableKey(0, win::hk::Control));
}

TEST_F(CustomizeSheetTest, ScreenshotsSmoke) {
    for (bool rtl : {false, true}) {
        if (rtl)
            UseRightToLeft();
        for (bool general : {true, false}) {
            AConfigSheet sheet("Customize", nullptr, true, general);
            if (general)
                sheet.AddMainTabPage(0, 2, {"CircTree", "ItemTree"});
            script_->OnDialog([&](Dialog&) {
                // The count is asked of the sheet itself, so the added tree page is taken in too.
                // The images are saved but not compared; what can fail here is opening, turning to
                // or saving a page.
                for (int page = 0; page < sheet.GetPageCount(); ++page) {
                    sheet.SetActivePage(page);
                    const std::string path = "/tmp/i23-customize-" + std::string(rtl ? "rtl-" : "ltr-") +
                                             sheet.GetActivePage()->Name() + ".png";
                    EXPECT_TRUE(win::SaveWindowImage(sheet, path));
                }
                Click(sheet, win::cmd::Cancel);
            });
            sheet.DoModal();
        }
    }
}

}  // namespace
