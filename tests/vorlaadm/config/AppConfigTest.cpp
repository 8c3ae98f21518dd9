// The Application Configuration dialog headless, by clicks and keys: the pairing with
// the standard copy, the marks, editing a value, DefValue, saving one rewrite of the
// file, and the prompts.
#include <gtest/gtest.h>

#include <functional>

#include "AdminFixture.h"
#include "platform/profile/IniFile.h"
#include "platform/win/Controls.h"
#include "platform/win/Dialog.h"
#include "platform/win/Keys.h"
#include "platform/win/TestInput.h"
#include "vorlaadm/config/AdminApp.h"
#include "vorlaadm/config/AppConfig.h"
#include "vorlaadm/config/MSFlexGrid.h"

namespace vorla::admin::test {
namespace {

namespace win = vorla::win;
namespace testing = vorla::win::testing;

// A pelvo.ini with comments, blank lines, LF ends, a key in two sections, blanks
// around "=", a cp1252 byte and lines the editor does not show.
const std::string kCurrent =
    "; settings\n"
    "[Loan]\n"
    "LogSize=400\n"
    "\n"
    "Name = Caf\xE9\n"
    "no equals here\n"
    "=starts with equals\n"
    "[Return]\n"
    "LogSize=300\n"
    "Extra=1\n";
const std::string kStandard =
    "[Loan]\n"
    "LogSize=400\n"
    "Name = Caf\xE9\n"
    "Missing=7\n"
    "[Return]\n"
    "LogSize=500\n";

class AppConfigTest : public AdminFixture {
  protected:
    void SetUp() override {
        AdminFixture::SetUp();
        app_ = std::make_unique<AdminApp>();
        app_->ApplicationNames = {"pelvo", "vorlaadm"};
        app_->ApplicationDescriptions = {"Circulation", "Administration"};
        Write(Current(), kCurrent);
        Write(root_ / "pelvo" / "tab" / "xxx_tab" / "pelvo.ini", kStandard);
    }
    void TearDown() override {
        app_.reset();
        AdminFixture::TearDown();
    }
    fs::path Current() const { return profile_ / "pelvo" / "tab" / "pelvo.ini"; }
    void Run(const std::function<void(AppConfig&)>& steps) {
        script_->OnDialog([&](win::Dialog& d) {
            auto& dialog = dynamic_cast<AppConfig&>(d);
            steps(dialog);
            if (dialog.IsWindow())
                d.EndDialog(win::cmd::Cancel);
        });
        AppConfig dialog(nullptr);
        dialog.DoModal();
    }
    // The grid row that shows a text in a column (-1: none).
    static int RowOf(CMSFlexGrid& grid, int column, const std::string& text) {
        for (int r = 1; r < grid.GetRows(); ++r)
            if (grid.GetTextMatrix(r, column) == text)
                return r;
        return -1;
    }
    static win::Point Centre(CMSFlexGrid& grid, int row, int column) {
        const win::Rect r = grid.GetSubItemRect(row - 1, column);
        return win::Point{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    static void EditValue(AppConfig& dialog, int row, const std::string& value) {
        CMSFlexGrid& grid = *dialog.Grid();
        testing::DoubleClickAt(grid, Centre(grid, row, 1));
        ASSERT_NE(grid.CellEdit(), nullptr);
        ASSERT_TRUE(grid.CellEdit()->HasFocus());
        testing::PressKey(win::vk::End);
        for (int i = 0; i < 20; ++i)
            testing::PressKey(win::vk::Back);
        testing::TypeText(value);
        testing::PressKey(win::vk::Return);
    }
    static bool Enabled(AppConfig& dialog, int id) { return dialog.Item(id)->IsEnabled(); }

    std::unique_ptr<AdminApp> app_;
};

TEST_F(AppConfigTest, PairsMarksAndShowsTheStandardLinesOfEachSection) {
    for (bool rtl : {false, true}) {
        if (rtl)
            UseRightToLeft();
        Run([&](AppConfig& dialog) {
            CMSFlexGrid& grid = *dialog.Grid();
            EXPECT_EQ(dialog.ApplicationNames(), (std::vector<std::string>{"pelvo", "vorlaadm"}));
            EXPECT_EQ(grid.GetTextMatrix(0, 1), "Current");
            // Comments, blank lines, lines without "=" or starting with it are not shown.
            EXPECT_EQ(RowOf(grid, 1, "no equals here"), -1);
            EXPECT_EQ(RowOf(grid, 1, "=starts with equals"), -1);
            const int name = RowOf(grid, 1, "Name = Caf\xC3\xA9");
            ASSERT_GT(name, 0);
            EXPECT_EQ(grid.GetTextMatrix(name, 0), " ");
            // The standard key the current file lacks follows its section's lines.
            const int missing = RowOf(grid, 2, "Missing=7");
            ASSERT_EQ(missing, name + 1);
            EXPECT_EQ(grid.GetTextMatrix(missing, 1), "");
            EXPECT_EQ(grid.GetTextMatrix(missing, 3), "");
            const int second = RowOf(grid, 1, "LogSize=300");
            ASSERT_GT(second, missing);
            EXPECT_EQ(grid.GetTextMatrix(second, 0), "X");
            EXPECT_EQ(grid.GetTextMatrix(second, 2), "LogSize=500");
            grid.SetRow(second);
            grid.SetCol(1);
            EXPECT_EQ(grid.GetCellBackColor(), win::Rgb(192, 192, 192));
            EXPECT_TRUE(win::SaveWindowImage(dialog, (SnapshotDir() / (rtl ? "app-config-rtl.png"
                                                                             : "app-config.png")).string()));
        });
    }
    EXPECT_TRUE(script_->Unexpected().empty());
}

TEST_F(AppConfigTest, EditingTheSecondKeyChangesExactlyThatLine) {
    Run([&](AppConfig& dialog) {
        CMSFlexGrid& grid = *dialog.Grid();
        const int second = RowOf(grid, 1, "LogSize=300");
        ASSERT_GT(second, 0);
        // A header row and the standard column open nothing.
        testing::DoubleClickAt(grid, Centre(grid, RowOf(grid, 1, "[Return]"), 1));
        EXPECT_EQ(grid.editRow, -1);
        testing::DoubleClickAt(grid, Centre(grid, second, 2));
        EXPECT_EQ(grid.editRow, -1);
        // The same text again changes nothing.
        ASSERT_NO_FATAL_FAILURE(EditValue(dialog, second, "300"));
        EXPECT_EQ(dialog.Clean(), 1);
        EXPECT_FALSE(Enabled(dialog, AppConfig::kSave));
        ASSERT_NO_FATAL_FAILURE(EditValue(dialog, second, "1200"));
        EXPECT_EQ(grid.GetTextMatrix(second, 1), "LogSize=1200");
        EXPECT_TRUE(Enabled(dialog, AppConfig::kSave));
        EXPECT_TRUE(dialog.IsWindow());
        // Blanks around "=" stay with the key.
        ASSERT_NO_FATAL_FAILURE(EditValue(dialog, RowOf(grid, 1, "Name = Caf\xC3\xA9"), "Th\xC3\xA9"));
        EXPECT_NE(RowOf(grid, 1, "Name =Th\xC3\xA9"), -1);
        testing::Click(*dialog.Item(AppConfig::kSave));
        EXPECT_EQ(dialog.Clean(), 1);
        EXPECT_EQ(dialog.Item(win::cmd::Cancel)->Text(), "Close");
    });
    std::string expected = kCurrent;
    expected.replace(expected.find("LogSize=300"), 11, "LogSize=1200");
    expected.replace(expected.find("Name = Caf\xE9"), 11, "Name =Th\xE9");  // back in its line's code page
    EXPECT_EQ(Read(Current()), expected);
    EXPECT_EQ(vorla::platform::ReadProfileString(Current().string(), "Return", "LogSize", "", 100), "1200");
    EXPECT_EQ(vorla::platform::ReadProfileString(Current().string(), "Loan", "LogSize", "", 100), "400");
    EXPECT_TRUE(script_->Unexpected().empty());
}

// Scrolling the grid while a cell is edited writes the text into the cell first and
// tells the dialog once; every mouse button is reported with its button; the edit
// writes in the dialog's font.
TEST_F(AppConfigTest, ScrollingEndsTheEditAndEveryButtonIsAMouseDown) {
    Run([&](AppConfig& dialog) {
        CMSFlexGrid& grid = *dialog.Grid();
        const int second = RowOf(grid, 1, "LogSize=300");
        ASSERT_GT(second, 0);
        testing::DoubleClickAt(grid, Centre(grid, second, 1));
        ASSERT_NE(grid.CellEdit(), nullptr);
        ASSERT_EQ(grid.editRow, second);
        EXPECT_EQ(grid.CellEdit()->GetFont(), dialog.GetFont());
        testing::PressKey(win::vk::End);
        for (int i = 0; i < 20; ++i)
            testing::PressKey(win::vk::Back);
        testing::TypeText("900");
        EXPECT_EQ(dialog.Clean(), 1);
        grid.Send(win::msg::VScroll, 1, 0);
        EXPECT_EQ(grid.editRow, -1);
        EXPECT_FALSE(grid.CellEdit()->IsVisible());
        EXPECT_EQ(grid.GetTextMatrix(second, 1), "LogSize=900");
        EXPECT_EQ(dialog.Clean(), 0);
        // A second end finds nothing under edit and tells nothing.
        grid.EndCellEdit();
        EXPECT_EQ(grid.GetTextMatrix(second, 1), "LogSize=900");
        const win::Point at = Centre(grid, second, 1);
        for (auto [message, button] : {std::pair<unsigned, int>{win::msg::LButtonDown, 1},
                                       std::pair<unsigned, int>{win::msg::RButtonDown, 2},
                                       std::pair<unsigned, int>{0x0207, 4}}) {
            grid.Send(message, 0, win::MakeLParam(at.x, at.y));
            EXPECT_EQ(grid.GetMouseButton(), button);
            EXPECT_EQ(grid.GetMouseRow(), second);
        }
        grid.SetHighLight(0);
        grid.SetFocusRect(0);
        EXPECT_EQ(grid.GetHighLight(), 0);
        EXPECT_EQ(grid.GetFocusRect(), 0);
        // The first column in view (a column of no width is none).
        EXPECT_EQ(grid.GetLeftCol(), grid.GetColumnWidth(0) > 0 ? 0 : 1);
    });
}

// The grid paints its focus rectangle round the current cell (light: dotted, heavy: two
// pixels), none with FocusRect 0; the line's own focus frame is not drawn.
TEST_F(AppConfigTest, TheFocusRectangleIsPaintedRoundTheCurrentCell) {
    Run([&](AppConfig& dialog) {
        CMSFlexGrid& grid = *dialog.Grid();
        const int second = RowOf(grid, 1, "LogSize=300");
        ASSERT_GT(second, 0);
        testing::ClickAt(grid, Centre(grid, second, 1));
        ASSERT_EQ(grid.GetRow(), second);
        ASSERT_EQ(grid.GetCol(), 1);
        grid.SetHighLight(0);  // the cell white, so the rectangle shows against it
        const win::Rect cell = grid.GetSubItemRect(second - 1, 1);
        auto darkOnTopEdge = [&] {
            int dark = 0;
            for (int x = cell.left + 1; x < cell.right - 1; ++x) {
                const std::uint32_t c = win::WindowPixel(grid, {x, cell.top});
                if (c != 0xFFFFFFFFu && win::RedOf(c) < 80 && win::GreenOf(c) < 80 && win::BlueOf(c) < 80)
                    ++dark;
            }
            return dark;
        };
        const int width = cell.right - cell.left - 2;
        struct Case {
            int style;
            int least, most;  // dark pixels on the top edge
        };
        for (const Case& c : {Case{1, width / 3, width}, Case{2, width - 2, width}, Case{0, 0, 0}}) {
            SCOPED_TRACE(c.style);
            grid.SetFocusRect(c.style);
            EXPECT_EQ(grid.FocusRectangle().IsEmpty(), c.style == 0);
            if (c.style != 0) {
                EXPECT_EQ(grid.FocusRectangle(), cell);
            }
            const int dark = darkOnTopEdge();
            EXPECT_GE(dark, c.least);
            EXPECT_LE(dark, c.most);
        }
        // The rectangle follows the current cell.
        grid.SetFocusRect(1);
        grid.SetCol(2);
        EXPECT_EQ(grid.FocusRectangle(), grid.GetSubItemRect(second - 1, 2));
    });
}

TEST_F(AppConfigTest, DefValueAndAFailedSaveKeepTheMarks) {
    Run([&](AppConfig& dialog) {
        CMSFlexGrid& grid = *dialog.Grid();
        const int second = RowOf(grid, 1, "LogSize=300");
        testing::ClickAt(grid, Centre(grid, second, 1));
        ASSERT_TRUE(Enabled(dialog, AppConfig::kDefValue));
        testing::Click(*dialog.Item(AppConfig::kDefValue));
        EXPECT_EQ(grid.GetTextMatrix(second, 1), "LogSize=500");
        EXPECT_EQ(grid.GetTextMatrix(second, 0), " ");
        EXPECT_FALSE(Enabled(dialog, AppConfig::kDefValue));
        // The profile's folder cannot take the new file: a file stands in its place.
        const fs::path folder = Current().parent_path();
        fs::rename(folder, dir_.path() / "kept");
        Write(folder, "in the way");
        script_->AnswerMessageBox(win::cmd::Ok);
        testing::Click(*dialog.Item(AppConfig::kSave));
        EXPECT_EQ(dialog.Clean(), 0);
        EXPECT_TRUE(Enabled(dialog, AppConfig::kSave));
        fs::remove(folder);
        fs::rename(dir_.path() / "kept", folder);
        EXPECT_EQ(Read(Current()), kCurrent);
        // Yes in the close prompt with a save that works now.
        script_->AnswerMessageBox(win::cmd::Yes);
        testing::PressKey(win::vk::Escape);
    });
    EXPECT_EQ(vorla::platform::ReadProfileString(Current().string(), "Return", "LogSize", "", 100), "500");
    EXPECT_TRUE(script_->AllUsed());
    EXPECT_EQ(BoxTexts().size(), 2u);
}

TEST_F(AppConfigTest, SwitchingAsksAboutUnsavedValues) {
    Run([&](AppConfig& dialog) {
        CMSFlexGrid& grid = *dialog.Grid();
        ASSERT_NO_FATAL_FAILURE(EditValue(dialog, RowOf(grid, 1, "Extra=1"), "2"));
        auto& list = *dynamic_cast<win::ListBox*>(dialog.Item(AppConfig::kApplications));
        script_->AnswerMessageBox(win::cmd::Cancel);
        testing::ClickAt(list, win::Point{5, list.GetItemRect(1).top + 3});
        EXPECT_EQ(list.GetCurSel(), 0);
        EXPECT_NE(RowOf(grid, 1, "Extra=2"), -1);
        script_->AnswerMessageBox(win::cmd::No);
        testing::ClickAt(list, win::Point{5, list.GetItemRect(1).top + 3});
        EXPECT_EQ(list.GetCurSel(), 1);
        EXPECT_EQ(dialog.CurrentFiles()[0].entries.back().value, "1");
        EXPECT_NE(RowOf(grid, 1, "AlwaysMaximized=Y"), -1);  // the installation's vorlaadm.ini
    });
    EXPECT_EQ(Read(Current()), kCurrent);
    EXPECT_TRUE(script_->AllUsed());
}

}  // namespace
}  // namespace vorla::admin::test
