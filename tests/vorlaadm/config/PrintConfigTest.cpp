// The Print Configuration dialog headless, driven by clicks and keys: the applications
// shown, cell edits in the upper grid, the comparison with the defaults, DefValue,
// saving, and the prompts on switching and closing.
#include <gtest/gtest.h>

#include <functional>

#include "AdminFixture.h"
#include "platform/win/Controls.h"
#include "platform/win/Dialog.h"
#include "platform/win/Keys.h"
#include "platform/win/TestInput.h"
#include "print/PrintManager.h"
#include "vorlaadm/config/AdminApp.h"
#include "vorlaadm/config/MSFlexGrid.h"
#include "vorlaadm/config/PrintConfig.h"

namespace vorla::admin::test {
namespace {

namespace win = vorla::win;
namespace testing = vorla::win::testing;

// Runs the Print Configuration dialog on a prepared tree and checks its two grids, buttons and
// files. Fixed-width print.ini lines are built first and written as a program's current file and
// its defaults, then Run opens the dialog and hands it to the test's steps inside the modal loop.
// Grid row 0 is the caption, so entry n of a list stands in row n + 1. Column 0 holds the
// difference mark, 1 the function name, 2 the id, 3 set-up, 4 mail, 5 the local file, and the
// targets start at 6. Answers to prompts must be queued before the click or key that brings them
// up.
std::string Pad(std::string text, std::size_t width) {
    text.resize(std::max(text.size(), width), ' ');
    return text;
}

// Builds a line with set-up fixed at N. The id starts at offset 41, set-up at 44, mail at 46, the
// local file at 48 and the targets at 61, each target taking 11 places with its leading blank. The
// local file is made from the name's first eight characters: "ListPrint" gives "ListPrin.prn",
// exactly 12.
std::string Line(const std::string& name, const std::string& id, const std::string& mail,
                 std::vector<std::string> targets = {}) {
    std::string line = Pad(name, 40) + " " + id + " N " + mail + " " + Pad(name.substr(0, 8) + ".prn", 12);
    for (const std::string& t : targets)
        line += " " + Pad(t, 10);
    return line;
}

class PrintConfigTest : public AdminFixture {
  protected:
    // Gives vorlaadm one entry of each kind: ListPrint equals its default, IniReport has id 07
    // against 02, and OwnForm has no default. Tests rely on this order when they address rows 1, 2
    // and 3.
    void SetUp() override {
        AdminFixture::SetUp();
        app_ = std::make_unique<AdminApp>();
        app_->ApplicationNames = {"pelvo", "vorlaadm", "vorlacom"};
        app_->ApplicationDescriptions = {"Circulation", "Administration", "Common files"};
        // vorlaadm: three entries, one differing from its default, one without a default.
        WriteCurrent("vorlaadm", {Line("ListPrint", "01", "P", {"DEVICE-1"}), Line("IniReport", "07", "P", {"DEVICE-1"}),
                                  Line("OwnForm", "09", "M")});
        Write(root_ / "vorlaadm" / "tab" / "xxx_tab" / "print.ini",
              "! defaults\n\n" + Line("ListPrint", "01", "P", {"DEVICE-1"}) + "\n" +
                  Line("IniReport", "02", "P", {"DEVICE-1"}) + "\n");
        // pelvo has neither a profile copy nor an installed print.ini: it is left out.
        fs::remove(root_ / "pelvo" / "tab" / "print.ini");
    }
    void TearDown() override {
        app_.reset();
        AdminFixture::TearDown();
    }
    // Replaces the program's profile copy. The header template comes first, as in a file the
    // dialog has saved, and the entries follow with CRLF endings.
    void WriteCurrent(const std::string& program, const std::vector<std::string>& lines) {
        std::string bytes = Read(root_ / "vorlacom" / "Hdr" / "printini.hdr") + "\n";
        for (const std::string& line : lines)
            bytes += line + "\r\n";
        Write(profile_ / program / "tab" / "print.ini", bytes);
    }
    // Runs the dialog with the steps inside its modal run.
    void Run(const std::function<void(PrintConfig&)>& steps) {
        // The steps must be registered before DoModal, which does not return until the dialog has
        // ended. The cast to a reference throws if some other dialog opens, instead of handing the
        // steps a null pointer.
        script_->OnDialog([&](win::Dialog& d) {
            auto& dialog = dynamic_cast<PrintConfig&>(d);
            steps(dialog);
            // Steps may have closed the dialog themselves, as the last Escape of the switching
            // test does; ending it is then skipped.
            if (dialog.IsWindow())
                d.EndDialog(win::cmd::Cancel);
        });
        PrintConfig dialog(nullptr);
        dialog.DoModal();
    }
    // Grid rows count the caption as 0 while GetSubItemRect counts from the first row below it, so
    // row 1 asks for item 0.
    static win::Point CellCentre(CMSFlexGrid& grid, int row, int col) {
        const win::Rect r = grid.GetSubItemRect(row - 1, col);
        return win::Point{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    // Double-clicks a cell of the upper grid, replaces its text and presses Enter.
    static void EditCell(PrintConfig& dialog, int row, int col, const std::string& text) {
        CMSFlexGrid& grid = *dialog.CurrentGrid();
        const win::Point at = CellCentre(grid, row, col);
        // A cell beyond the right edge could not be hit by the double click. This ASSERT leaves
        // only the helper, which is why callers wrap EditCell in ASSERT_NO_FATAL_FAILURE.
        ASSERT_LT(at.x, grid.ClientRect().right) << "column " << col << " is out of sight";
        testing::DoubleClickAt(grid, at);
        ASSERT_NE(grid.CellEdit(), nullptr);
        ASSERT_TRUE(grid.CellEdit()->HasFocus());
        // Cell text is padded with blanks, so the caret goes to the end first; 20 Backspaces are
        // enough for the widest editable column, the local file with 12.
        testing::PressKey(win::vk::End);
        for (int i = 0; i < 20; ++i)
            testing::PressKey(win::vk::Back);
        testing::TypeText(text);
        testing::PressKey(win::vk::Return);
    }
    static void Click(PrintConfig& dialog, int id) { testing::Click(*dialog.Item(id)); }
    static win::ListBox& Applications(PrintConfig& dialog) {
        return *dynamic_cast<win::ListBox*>(dialog.Item(PrintConfig::kApplications));
    }
    // Clicks just inside the item's top left corner, so that the change of application goes
    // through the dialog's own handling, with its prompt about unsaved edits.
    static void ChooseApplication(PrintConfig& dialog, int index) {
        win::ListBox& list = Applications(dialog);
        testing::ClickAt(list, win::Point{5, list.GetItemRect(index).top + 3});
    }
    static bool Enabled(PrintConfig& dialog, int id) { return dialog.Item(id)->IsEnabled(); }

    // Lives for the whole test, although Run builds the dialog without passing it on.
    std::unique_ptr<AdminApp> app_;
};

TEST_F(PrintConfigTest, ShowsTheApplicationsWithAPrintIniAndComparesWithTheDefaults) {
    for (bool rtl : {false, true}) {
        if (rtl)
            UseRightToLeft();
        // Three applications are set up, but pelvo has no print.ini to show, which leaves two in
        // the list.
        Run([&](PrintConfig& dialog) {
            // vorlaadm's profile copy exists; vorlacom's is made from the installed one.
            EXPECT_EQ(dialog.ApplicationNames(), (std::vector<std::string>{"vorlaadm", "vorlacom"}));
            EXPECT_EQ(Applications(dialog).GetCount(), 2);
            CMSFlexGrid& upper = *dialog.CurrentGrid();
            CMSFlexGrid& lower = *dialog.DefaultGrid();
            // Three current entries and two defaults, plus one caption row in each grid.
            ASSERT_EQ(upper.GetRows(), 4);
            ASSERT_EQ(lower.GetRows(), 3);
            EXPECT_EQ(upper.GetTextMatrix(0, 1), "Function Name");
            EXPECT_EQ(upper.GetTextMatrix(2, 1), Pad("IniReport", 40));
            EXPECT_EQ(upper.GetTextMatrix(1, 0), " ");
            // Both grids mark the IniReport pair, since its ids differ.
            EXPECT_EQ(upper.GetTextMatrix(2, 0), "X");
            EXPECT_EQ(lower.GetTextMatrix(2, 0), "X");
            upper.SetRow(2);
            upper.SetCol(3);
            // GetCellBackColor answers for the cell chosen by SetRow and SetCol. Column 3 is N on
            // both sides, so its colour shows that the row is painted and not just the differing
            // id.
            EXPECT_EQ(upper.GetCellBackColor(), PrintConfig::kDiffers);
            upper.SetRow(3);
            EXPECT_EQ(upper.GetCellBackColor(), PrintConfig::kCurrentOnly);
            upper.SetRow(1);
            // 0 means the cell has no colour of its own, which is how a row equal to its default
            // looks.
            EXPECT_EQ(upper.GetCellBackColor(), 0u);
            EXPECT_EQ(upper.GetColWidth(0), 0);
            EXPECT_EQ(lower.GetColWidth(0), 1);
            EXPECT_FALSE(Enabled(dialog, PrintConfig::kSave));
            EXPECT_FALSE(Enabled(dialog, PrintConfig::kDefValue));
            // The first letter is left out so that the check does not depend on its case.
            EXPECT_NE(dialog.Item(PrintConfig::kCurrentTitle)->Text().find("rint.ini"), std::string::npos);
            EXPECT_TRUE(win::SaveWindowImage(dialog, (SnapshotDir() / (rtl ? "print-config-rtl.png"
                                                                              : "print-config.png")).string()));
        });
    }
    // Opening the dialog has copied vorlacom's installed file into the profile, without a save.
    EXPECT_TRUE(vorla::platform::FileExists((profile_ / "vorlacom" / "tab" / "print.ini").string()));
    EXPECT_TRUE(script_->Unexpected().empty()) << (script_->Unexpected().empty() ? "" : script_->Unexpected()[0]);
}

TEST_F(PrintConfigTest, CellEditsAreCheckedStoredAndSaved) {
    Run([&](PrintConfig& dialog) {
        CMSFlexGrid& upper = *dialog.CurrentGrid();
        // The function name opens nothing editable.
        testing::DoubleClickAt(upper, CellCentre(upper, 1, 1));
        // editRow is -1 while no cell is being edited.
        EXPECT_EQ(upper.editRow, -1);
        // A double click on the caption row opens no edit either.
        testing::DoubleClickAt(upper, win::Point{CellCentre(upper, 1, 3).x, 3});
        EXPECT_EQ(upper.editRow, -1);

        ASSERT_NO_FATAL_FAILURE(EditCell(dialog, 1, 3, "y"));
        // The value check turns the typed "y" into the stored capital.
        EXPECT_EQ(upper.GetTextMatrix(1, 3), "Y");
        EXPECT_TRUE(dialog.IsWindow());  // Enter ends the edit, not the dialog
        EXPECT_TRUE(Enabled(dialog, PrintConfig::kSave));
        EXPECT_EQ(dialog.Saved(), 0);

        // Eleven characters for a target: the old value comes back.
        ASSERT_NO_FATAL_FAILURE(EditCell(dialog, 1, 6, "ABCDEFGHIJK"));
        EXPECT_EQ(upper.GetTextMatrix(1, 6), Pad("DEVICE-1", 10));
        ASSERT_NO_FATAL_FAILURE(EditCell(dialog, 1, 7, "PRN2"));
        // Esc and the arrows stay in the edit: the dialog stays open.
        testing::DoubleClickAt(upper, CellCentre(upper, 2, 2));
        testing::PressKey(win::vk::Escape);
        testing::PressKey(win::vk::Left);
        EXPECT_TRUE(dialog.IsWindow());
        EXPECT_EQ(upper.editRow, 2);
        // Left has moved the caret, so End comes first; two Backspaces then remove "07" before
        // "75" is typed.
        testing::PressKey(win::vk::End);
        testing::PressKey(win::vk::Back);
        testing::PressKey(win::vk::Back);
        testing::TypeText("75");
        Click(dialog, PrintConfig::kSave);  // Save ends the edit first
        EXPECT_FALSE(Enabled(dialog, PrintConfig::kSave));
        EXPECT_EQ(dialog.Saved(), 1);
        // After a save there is nothing left to cancel, and the button says so.
        EXPECT_EQ(dialog.Item(win::cmd::Cancel)->Text(), "Close");
    });
    PrintManager manager(nullptr);
    // The manager already holds entries from its own loading, so the file's three lines are found
    // from this index on.
    const std::size_t before = manager.SetupTable().size();
    ASSERT_TRUE(manager.LoadPrintSetupFile((profile_ / "vorlaadm" / "tab" / "print.ini").string()));
    ASSERT_EQ(manager.SetupTable().size(), before + 3);
    const PrintSetupEntry& first = manager.SetupTable()[before];
    EXPECT_TRUE(first.setup);
    EXPECT_EQ(first.targets[0], "DEVICE-1");
    // Column 7 is the second target, index 1 in the entry.
    EXPECT_EQ(first.targets[1], "PRN2");
    EXPECT_EQ(manager.SetupTable()[before + 1].printId, 75);
    EXPECT_TRUE(script_->Unexpected().empty()) << (script_->Unexpected().empty() ? "" : script_->Unexpected()[0]);
}

TEST_F(PrintConfigTest, DefValueTakesTheDefaultBack) {
    Run([&](PrintConfig& dialog) {
        CMSFlexGrid& upper = *dialog.CurrentGrid();
        testing::ClickAt(upper, CellCentre(upper, 1, 2));
        EXPECT_FALSE(Enabled(dialog, PrintConfig::kDefValue));  // an equal row
        testing::ClickAt(upper, CellCentre(upper, 2, 2));
        ASSERT_TRUE(Enabled(dialog, PrintConfig::kDefValue));
        Click(dialog, PrintConfig::kDefValue);
        // The id changes from 07 to the default's 02, which makes the pair equal: both marks, the
        // colour and the DefValue button go with the difference.
        EXPECT_EQ(upper.GetTextMatrix(2, 2), "02");
        EXPECT_EQ(upper.GetTextMatrix(2, 0), " ");
        EXPECT_EQ(dialog.DefaultGrid()->GetTextMatrix(2, 0), " ");
        upper.SetRow(2);
        upper.SetCol(4);
        EXPECT_EQ(upper.GetCellBackColor(), 0u);
        EXPECT_FALSE(Enabled(dialog, PrintConfig::kDefValue));
        EXPECT_TRUE(Enabled(dialog, PrintConfig::kSave));
        // Entry 1 is grid row 2. The change is held in memory and counts as unsaved until Save.
        EXPECT_EQ(dialog.CurrentLists()[0].entries[1].changed, 1);
        EXPECT_EQ(dialog.Saved(), 0);
        // Another application (after No: the default is dropped): DefValue stays off and
        // forgets the rows.
        script_->AnswerMessageBox(win::cmd::No);
        ChooseApplication(dialog, 1);
        EXPECT_EQ(dialog.SelectedApplication(), 1);
        EXPECT_FALSE(Enabled(dialog, PrintConfig::kDefValue));
        // Answering No has put the id back to 07 in the list, although the grid now shows another
        // application.
        EXPECT_EQ(dialog.CurrentLists()[0].entries[1].id, "07");
    });
    EXPECT_TRUE(script_->AllUsed());
    EXPECT_TRUE(script_->Unexpected().empty()) << (script_->Unexpected().empty() ? "" : script_->Unexpected()[0]);
}

TEST_F(PrintConfigTest, SwitchingAndClosingAskAboutUnsavedEdits) {
    Run([&](PrintConfig& dialog) {
        ASSERT_NO_FATAL_FAILURE(EditCell(dialog, 1, 4, "b"));
        // Cancel keeps the edited application and its edit.
        script_->AnswerMessageBox(win::cmd::Cancel);
        ChooseApplication(dialog, 1);
        EXPECT_EQ(dialog.SelectedApplication(), 0);
        // The list box has already moved to the clicked item when the prompt appears, so Cancel
        // must move its selection back as well.
        EXPECT_EQ(Applications(dialog).GetCurSel(), 0);
        EXPECT_EQ(dialog.CurrentGrid()->GetTextMatrix(1, 4), "B");
        // No discards it.
        script_->AnswerMessageBox(win::cmd::No);
        ChooseApplication(dialog, 1);
        EXPECT_EQ(dialog.SelectedApplication(), 1);
        EXPECT_EQ(dialog.CurrentLists()[0].entries[0].mail, "P");
        // Discarding is not saving, so the button keeps its first caption.
        EXPECT_EQ(dialog.Item(win::cmd::Cancel)->Text(), "Cancel");

        // Closing with an edit whose save fails keeps the dialog open.
        ASSERT_NO_FATAL_FAILURE(EditCell(dialog, 1, 2, "42"));
        // Saving needs this header template, so hiding it makes the save fail.
        fs::rename(root_ / "vorlacom" / "Hdr" / "printini.hdr", root_ / "vorlacom" / "Hdr" / "hidden");
        // Yes answers the question about saving; the two OKs close the boxes of the failed save.
        script_->AnswerMessageBox(win::cmd::Yes).AnswerMessageBox(win::cmd::Ok).AnswerMessageBox(win::cmd::Ok);
        testing::PressKey(win::vk::Escape);
        EXPECT_TRUE(dialog.IsWindow());
        EXPECT_EQ(dialog.Saved(), 0);
        fs::rename(root_ / "vorlacom" / "Hdr" / "hidden", root_ / "vorlacom" / "Hdr" / "printini.hdr");
        // With the template back, the edit that survived the failure is saved by the second
        // Escape, and the dialog closes.
        script_->AnswerMessageBox(win::cmd::Yes);
        testing::PressKey(win::vk::Escape);
    });
    EXPECT_NE(Read(vorla::platform::ResolvePath((profile_ / "vorlacom" / "tab" / "print.ini").string())).find(" 42 "), std::string::npos);
    EXPECT_TRUE(script_->AllUsed());
    EXPECT_TRUE(script_->Unexpected().empty()) << (script_->Unexpected().empty() ? "" : script_->Unexpected()[0]);
}

TEST_F(PrintConfigTest, LongerDefaultListsPaintTheDefaultsWithoutNamesake) {
    WriteCurrent("vorlaadm", {Line("ListPrint", "01", "P", {"DEVICE-1"})});
    // The target carries 14 characters against ten in the current file. Pad never cuts, so the
    // surplus blanks reach the comparison.
    Write(root_ / "vorlaadm" / "tab" / "xxx_tab" / "print.ini",
          Line("ListPrint", "01", "P", {"DEVICE-1      "}) + "\n" + Line("Other", "03", "P") + "\n");
    Run([&](PrintConfig& dialog) {
        CMSFlexGrid& upper = *dialog.CurrentGrid();
        CMSFlexGrid& lower = *dialog.DefaultGrid();
        EXPECT_EQ(upper.GetTextMatrix(1, 0), " ");  // equal but for trailing blanks
        // Row 2 is "Other", which has no entry of that name in the current file.
        lower.SetRow(2);
        lower.SetCol(5);
        EXPECT_EQ(lower.GetCellBackColor(), PrintConfig::kDefaultOnly);
    });
}

}  // namespace
}  // namespace vorla::admin::test
