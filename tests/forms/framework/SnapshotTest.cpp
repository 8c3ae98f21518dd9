// Renders a screen dialog, a tab dialog and a property sheet to images, so that their
// look can be checked by eye: the images go to the folder named by
// VORLA_FORMS_SNAPSHOTS when it is set, else to the test's own temporary folder.
#include <cstdlib>
#include <filesystem>

#include "FormsFixture.h"
#include "TestDialogs.h"
#include "forms/ABasePropertyPage.h"
#include "forms/AScreenDialog.h"
#include "forms/ATabDialog.h"

using vorla::win::Dialog;

namespace {

// Prepares fonts and window texts so that the images show real labels. The tests check only that
// an image was written; nothing compares its content.
class SnapshotTest : public FormsFixture {
protected:
    void SetUp() override {
        FormsFixture::SetUp();
        RegisterTestTemplates();
        // The copies are made before the font table is built, so both files are in place by then.
        // copy_file fails if the target already exists, so the root must not contain them yet.
        for (const char* name : {"font.ini", "spacer.ini"}) {
            std::filesystem::copy_file(std::filesystem::path(VORLA_TEST_RESOURCES_DIR) / "vorlacom" / "tab" / name,
                                       root_ / "vorlacom" / "tab" / name);
        }
        fonts_ = std::make_unique<FontTable>(0);
        // fonts_ keeps the ownership; only the bare pointer is passed on.
        SetFontTable(fonts_.get());
        const char* dir = std::getenv("VORLA_FORMS_SNAPSHOTS");
        out_ = dir != nullptr ? std::filesystem::path(dir) : dir_.path();
        // Each id starts with the name of its dialog or page, so the names used in the tests below
        // must match these prefixes.
        for (auto [id, text] : std::initializer_list<std::pair<const char*, const char*>>{
                 {"ScreenDialog.Title", "Item search"},
                 {"ScreenDialog.Tab.Screen0", "Author"},
                 {"ScreenDialog.Tab.Screen1", "Title"},
                 {"ScreenDialog.Tab.Screen2", "Year"},
                 {"ScreenDialog.Static.Author", "Author:"},
                 {"ScreenDialog.Static.Title", "Title:"},
                 {"TabDialog.Title", "Item"},
                 {"TabDialog.Tab.Screen0", "Item"},
                 {"TabDialog.Tab.Screen1", "Notes"},
                 {"TabDialog.Static.Code", "Barcode:"},
                 {"PageOne.Title", "General"},
                 {"PageTwo.Title", "Printing"},
                 {"PageOne.Static.Library", "Library:"},
                 {"PageOne.Check.Remember", "Remember"},
                 {"ScreenDialog.Btn.Search", "Search"},
                 {"ScreenDialog.Btn.Find", "Find"},
                 {"TabDialog.Btn.Apply", "Apply"},
                 {"TabDialog.Static.Note", "Note:"},
             }) {
            AddWindowText(id, text);
        }
    }
    // Uses EXPECT rather than ASSERT, so after a failed save the script still reaches EndDialog
    // and the modal loop ends.
    void Save(Dialog& dlg, const std::string& name) {
        std::filesystem::path file = out_ / name;
        EXPECT_TRUE(vorla::win::SaveWindowImage(dlg, file.string()));
        EXPECT_TRUE(std::filesystem::exists(file));
    }
    std::filesystem::path out_;
};

class Screens : public ScreenTestDialog {
public:
    // Three tabs, one for each ScreenDialog.Tab text of the fixture.
    Screens() : ScreenTestDialog(3) {}
};

class Tabs : public TabTestDialog {
public:
    Tabs() : TabTestDialog(2) {}

protected:
    bool OnInitDialog() override {
        if (!ATabDialog::OnInitDialog()) return false;
        // Assigned after the base has set up the dialog. Each id list ends with -1, and a control
        // left out of the lists stays visible on every tab.
        AssignControlsToScreen(TabControl(), this, 0, {4001, 4002, 4003, -1});
        AssignControlsToScreen(TabControl(), this, 1, {4004, 4005, 4006, 4007, -1});
        // Selected after the assignments, so that the second tab's controls are already hidden in
        // the image.
        TabControl()->SelectTab(0);
        return false;
    }
};

TEST_F(SnapshotTest, ScreenDialog) {
    // Left to right has to come first: the switch to right to left is not undone between the
    // passes. Each pass builds its dialog after the switch and has its own script.
    for (bool rtl : {false, true}) {
        if (rtl) UseRightToLeft();
        vorla::win::ScopedModalScript script;
        Screens d;
        script->OnDialog([&](Dialog& dlg) {
            // Puts a message on the dialog so that the image shows the status text too.
            static_cast<Screens&>(dlg).ShowStatusText("Title is missing");
            Save(dlg, rtl ? "screen-dialog-rtl.png" : "screen-dialog.png");
            dlg.EndDialog(1);
        });
        d.DoModal();
    }
}

TEST_F(SnapshotTest, TabDialog) {
    Tabs d;
    script_->OnDialog([&](Dialog& dlg) {
        Save(dlg, "tab-dialog.png");
        dlg.EndDialog(1);
    });
    d.DoModal();
}

TEST_F(SnapshotTest, PropertySheet) {
    struct One : ABasePropertyPage {
        explicit One(CResizablePropertySheet* s) : ABasePropertyPage(s, "PageOne", kPageOne) {
            AddStatic(5001);
            AddEdit(5002, 20);
            AddCheckBox(5003);
        }
    };
    struct Two : ABasePropertyPage {
        explicit Two(CResizablePropertySheet* s) : ABasePropertyPage(s, "PageTwo", kPageTwo) {
            AddGroupBox(5101);
            AddEdit(5102, 40);
        }
    };
    CResizablePropertySheet sheet("Options", nullptr, 0);
    // The sheet is declared before its pages, so the pages are destroyed first. They are added by
    // address and must stay alive until DoModal returns.
    One one(&sheet);
    Two two(&sheet);
    sheet.AddPage(&one);
    sheet.AddPage(&two);
    script_->OnDialog([&](Dialog& dlg) {
        Save(dlg, "property-sheet.png");
        dlg.EndDialog(1);
    });
    sheet.DoModal();
}

}  // namespace
