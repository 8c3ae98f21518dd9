/*
 * Checks the table grid by clicks, keys, scrolls and direct messages, and reads the results from
 * the host that records its calls. The grid keeps a current column next to the list's selected
 * line, and the two together form the cell that a second click, F2 or Enter edits. Line commands
 * come from the menu or from Ctrl keys and end in the same host calls. The host's view, key
 * description and read-only flag decide what is allowed, so tests set them before they act. The
 * colours of marked lines come from a settings file that belongs to this process alone.
 */
#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>

#include "TableHostFixture.h"
#include "platform/win/Controls.h"
#include "platform/win/Keys.h"
#include "platform/win/ScriptedRunner.h"
#include "platform/win/TestInput.h"
#include "vorlaadm/tables/controls/CGridListCtrl.h"

using namespace vorla::win;
using namespace vorlaadm::tables;
using vorlaadm::tables::testing::TableHostTest;
namespace t = vorla::win::testing;
namespace fs = std::filesystem;

namespace {

class CGridListCtrlTest : public TableHostTest {
  protected:
    // Builds three columns of 110 and four lines, K0 to K3. The process id in the file name keeps
    // test runs at the same time apart, and a file left from an earlier run is removed because the
    // colour test starts from the defaults.
    void SetUp() override {
        TableHostTest::SetUp();
        ini_ = fs::temp_directory_path() / ("vorla-grid-" + std::to_string(::getpid()) + ".ini");
        fs::remove(ini_);
        grid_ = std::make_unique<CGridListCtrl>(ini_.string());
        ASSERT_TRUE(grid_->Create("reportlist", "", style::Child | style::Visible | style::ReportView, Rect{0, 0, 380, 200},
                                  &host, 2302));
        grid_->InitGrid(0);
        for (int c = 0; c < 3; ++c)
            grid_->InsertColumn(c, "Column " + std::to_string(c), 110);
        for (int i = 0; i < 4; ++i) {
            grid_->InsertItem(i, "K" + std::to_string(i));
            grid_->SetItemText(i, 1, "Name " + std::to_string(i));
            grid_->SetItemText(i, 2, "Note " + std::to_string(i));
            grid_->SetItemData(i, i == 3 ? static_cast<std::uintptr_t>(-1) : static_cast<std::uintptr_t>(10 + i));
        }
        grid_->SetFocus();
    }
    // The grid is a child of the host window, so it goes before the base fixture does. The
    // settings file is removed when no grid can read it any more.
    void TearDown() override {
        grid_.reset();
        TableHostTest::TearDown();
        fs::remove(ini_);
    }
    // Gives a point in the grid's client area. It is worked out at each call, since a scroll moves
    // the cells.
    Point Centre(int line, int column) {
        const Rect c = grid_->GetSubItemRect(line, column);
        return Point{(c.left + c.right) / 2, (c.top + c.bottom) / 2};
    }
    // Selects the line and then takes the keyboard focus, because pressed keys go to the focused
    // window.
    void Focus(int line) {
        grid_->SetItemState(line, lvis::Selected | lvis::Focused, lvis::Selected | lvis::Focused);
        grid_->SetFocus();
    }
    fs::path ini_;
    std::unique_ptr<CGridListCtrl> grid_;
    // Answers menus in place of a user. An answer has to be set before the action that opens the
    // menu.
    ScopedModalScript script_;
};

// Editing starts only if both line and column were current before the click. From (1,1) the click
// on (2,1) changes the line and the one on (2,2) the column, so only the second click on (2,2)
// begins an edit.
TEST_F(CGridListCtrlTest, TheSecondClickOnTheCurrentCellStartsEditing) {
    t::ClickAt(*grid_, Centre(1, 1));
    EXPECT_TRUE(host.begins.empty());
    EXPECT_EQ(grid_->CurrentColumn(), 1);
    t::ClickAt(*grid_, Centre(2, 1));  // another line: selects only
    EXPECT_TRUE(host.begins.empty());
    t::ClickAt(*grid_, Centre(2, 2));  // another column: moves the current cell only
    EXPECT_TRUE(host.begins.empty());
    t::ClickAt(*grid_, Centre(2, 2));
    ASSERT_EQ(host.begins.size(), 1u);
    EXPECT_EQ(host.begins[0].item, 2);
    EXPECT_EQ(host.begins[0].subItem, 2);
    EXPECT_EQ(host.begins[0].text, "Note 2");
    // SelectCell follows the same rule: the first call moves from (2,2) to (0,1), the second one
    // edits.
    grid_->SelectCell(0, 1);
    grid_->SelectCell(0, 1);
    ASSERT_EQ(host.begins.size(), 2u);
    EXPECT_EQ(host.begins[1].item, 0);
}

// Column -1 stands for no current cell. Left goes from 0 to -1 and stays there. Five times Right
// then gives 0, 1, 2 and stops, as 2 is the last of the three columns.
TEST_F(CGridListCtrlTest, ArrowsStopAtNoColumnAndAtTheLastColumn) {
    Focus(1);
    grid_->SetCurrentColumn(0);
    t::PressKey(vk::Left);
    EXPECT_EQ(grid_->CurrentColumn(), -1);
    t::PressKey(vk::Left);
    EXPECT_EQ(grid_->CurrentColumn(), -1);
    t::PressKey(vk::Return);
    t::PressKey(vk::F2);
    EXPECT_TRUE(host.begins.empty());  // no current cell: nothing to edit
    for (int i = 0; i < 5; ++i)
        t::PressKey(vk::Right);
    EXPECT_EQ(grid_->CurrentColumn(), 2);
}

TEST_F(CGridListCtrlTest, EnterEditsOnlyInGridViewAndF2InBoth) {
    struct Case {
        bool gridView;
        unsigned key;
        bool edits;
    };
    for (const Case& c : {Case{true, vk::Return, true}, Case{true, vk::F2, true}, Case{false, vk::Return, false},
                          Case{false, vk::F2, true}}) {
        host.gridView = c.gridView;
        host.begins.clear();
        Focus(2);
        grid_->SetCurrentColumn(1);
        t::PressKey(c.key);
        EXPECT_EQ(host.begins.size(), c.edits ? 1u : 0u) << c.gridView << " " << c.key;
    }
}

TEST_F(CGridListCtrlTest, SelectedLineTellsItsPlace) {
    for (int line : {0, 2, 3})
        Focus(line);
    // Only the last three positions are compared, since lines may have been reported before this
    // test's own selections. The size check keeps end() - 3 inside the list.
    ASSERT_GE(host.positions.size(), 3u);
    EXPECT_EQ(std::vector<long long>(host.positions.end() - 3, host.positions.end()),
              (std::vector<long long>{kLineFirst, kLineMiddle, kLineLast}));
    struct Case {
        int line, count, code;
    };
    for (const Case& c : {Case{0, 1, kLineOnly}, Case{0, 2, kLineFirst}, Case{1, 2, kLineLast}, Case{1, 3, kLineMiddle}})
        EXPECT_EQ(LinePosition(c.line, c.count), c.code);
}

TEST_F(CGridListCtrlTest, FormViewShowsTheSelectedLineInTheForm) {
    host.gridView = false;
    host.keyDescription = "1,";
    Focus(1);
    Focus(1);
    Focus(2);
    EXPECT_EQ(host.Count("ShowLineInForm 1"), 1);
    EXPECT_EQ(host.Count("ShowLineInForm 2"), 1);
    host.keyDescription.clear();  // without a key the form is not followed
    Focus(0);
    EXPECT_EQ(host.Count("ShowLineInForm 0"), 0);
}

TEST_F(CGridListCtrlTest, LineMenuStates) {
    // Read-only greys everything except View Key. Paste needs a copied line, and View Key needs
    // both a key description and the grid view. Marked and unmarked are never enabled together,
    // and the mark counts only for a line with data: the row without data passes marked as true
    // and is still offered the command to mark it.
    struct Case {
        const char* name;
        bool readOnly, copied, marked, hasData, gridView;
        const char* key;
        // Enabled: cut copy paste delete insert viewkey marked unmarked.
        std::array<bool, 8> enabled;
    };
    const Case cases[] = {
        {"read-only", true, true, true, true, true, "1,", {false, false, false, false, false, true, false, false}},
        {"nothing copied yet", false, false, false, true, true, "", {true, true, false, true, true, false, true, false}},
        {"copied, marked line", false, true, true, true, true, "1,", {true, true, true, true, true, true, false, true}},
        {"line without data", false, false, true, false, true, "1,", {true, true, false, true, true, true, true, false}},
        {"form view has no View Key", false, false, false, true, false, "1,", {true, true, false, true, true, false, true, false}},
    };
    // The order must match the enabled array, as one index reads both.
    const int ids[] = {kCmdFloatCut, kCmdFloatCopy, kCmdFloatPaste, kCmdTableDelete, kCmdFloatInsert, kCmdViewKey, kCmdMarked, kCmdUnmarked};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host.readOnly = c.readOnly;
        host.gridView = c.gridView;
        host.keyDescription = c.key;
        const Menu menu = CGridListCtrl::LineMenu(host, c.marked, c.copied, c.hasData);
        for (int i = 0; i < 8; ++i) {
            const Menu::Item* item = menu.FindCommand(ids[i]);
            ASSERT_NE(item, nullptr);
            EXPECT_EQ((item->flags & menuflag::Grayed) == 0, c.enabled[static_cast<std::size_t>(i)]) << ids[i];
        }
        // The items sit where the popup's positions say.
        EXPECT_EQ(menu.At(0)->id, kCmdFloatCut);
        // Positions aren't command numbers: there are eight commands, yet the last sits at 9, so
        // other entries are counted as well.
        EXPECT_EQ(menu.At(6)->id, kCmdViewKey);
        EXPECT_EQ(menu.At(9)->id, kCmdUnmarked);
    }
}

TEST_F(CGridListCtrlTest, RightClickBelowTheLinesShowsNoMenu) {
    Focus(1);
    const Rect last = grid_->GetSubItemRect(3, 0);
    t::ClickAt(*grid_, Point{last.left + 5, last.bottom + 30});  // a left click there changes nothing
    grid_->Send(msg::RButtonDown, 0x0002, MakeLParam(last.left + 5, last.bottom + 30));
    EXPECT_EQ(grid_->MenusShown(), 0);
    // Set before the click, because the message is handled to its end, menu and command included,
    // before Send returns.
    script_->AnswerPopupMenu(kCmdMarked);
    const Point on = Centre(1, 1);
    grid_->Send(msg::RButtonDown, 0x0002, MakeLParam(on.x, on.y));
    EXPECT_EQ(grid_->MenusShown(), 1);
    EXPECT_EQ(host.Count("MarkLine 11"), 1);
    // Copy enables Paste from now on.
    EXPECT_FALSE(grid_->LineCopied());
    grid_->RunLineCommand(kCmdFloatCopy);
    EXPECT_TRUE(grid_->LineCopied());
    EXPECT_EQ(host.Count("CopyLine"), 1);
}

TEST_F(CGridListCtrlTest, MarkedColoursComeFromTheSettingsUntilTheFileChanges) {
    MarkedLineColours& colours = grid_->Colours();
    EXPECT_EQ(colours.Get(), (LineColours{Rgb(0, 128, 0), Rgb(255, 255, 128)}));  // no file: the defaults
    // The stream is a temporary, so the file is closed at the end of the statement and complete
    // when Get reads it. It has no BkColor, so the background keeps its default.
    std::ofstream(ini_) << "[TableMarkedLines]\r\nFgColor=255,000,000\r\n";
    EXPECT_EQ(colours.Get(), (LineColours{Rgb(255, 0, 0), Rgb(255, 255, 128)}));
    const int reads = colours.Reads();
    for (int i = 0; i < 100; ++i)
        colours.Get();
    EXPECT_EQ(colours.Reads(), reads);  // painting does not read the file again
    std::ofstream(ini_) << "[TableMarkedLines]\r\nFgColor=000,000,255\r\nBkColor=10,20,30\r\n";
    // Two quick writes can carry the same time stamp, and the second would then look like no
    // change. Moving the time on by two seconds makes the change certain to be seen.
    fs::last_write_time(ini_, fs::last_write_time(ini_) + std::chrono::seconds(2));
    // The parts of a colour must be padded to three digits, as in 000,000,255. The result fits
    // fixed fields at offsets 0, 4 and 8: "10,20,30" has "10," in the first, giving 10, "0,3" in
    // the second, giving 0, and nothing in the third.
    EXPECT_EQ(colours.Get(), (LineColours{Rgb(0, 0, 255), Rgb(10, 0, 0)}));
}

TEST_F(CGridListCtrlTest, TheTableWindowsLineKeysRunTheGridsLineCommands) {
    host.keyDescription = "1,";
    struct Case {
        unsigned key;
        const char* call;  // null: the grid runs nothing
    };
    const Case cases[] = {
        {'C', "CopyLine"}, {'X', "CutLine"}, {'V', "PasteLine"}, {'I', "InsertLine"}, {'K', "ViewKey"},
        {'S', nullptr},  // the table window's own command
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        Focus(1);
        // Cleared after Focus, so that calls caused by selecting the line aren't taken for those
        // of the key.
        host.calls.clear();
        t::PressKey(c.key, mod::Control);
        // Hiding the edit hint can go along with a key and is no line command, so it is left out
        // of the comparison.
        std::vector<std::string> lineCalls;
        for (const std::string& call : host.calls)
            if (call != "HideEditHint")
                lineCalls.push_back(call);
        if (c.call == nullptr)
            EXPECT_TRUE(lineCalls.empty());
        else
            EXPECT_EQ(lineCalls, std::vector<std::string>{c.call});
    }
    EXPECT_TRUE(grid_->LineCopied());  // Copy and Cut by key enable Paste as the menu's do
}

TEST_F(CGridListCtrlTest, AClickOnALineAndEveryScrollHideTheEditHint) {
    for (int i = 4; i < 30; ++i)
        grid_->InsertItem(i, "K" + std::to_string(i));  // enough lines to scroll
    // Takes the focus before each action, as an editor open over a cell would. It is a local, so
    // it is gone before TearDown deletes its parent grid.
    Edit cellEditor;  // a floating editor over a cell
    ASSERT_TRUE(cellEditor.Create("edit", "", style::Child | style::Visible, Rect{0, 0, 60, 18}, grid_.get(), 2310));
    struct Case {
        const char* name;
        std::function<void()> act;
        int hides;
    };
    // The actions are stored as functions, so cell positions are worked out when a row runs. The
    // scroll comes last because it moves the lines that the first row clicks on.
    const Case cases[] = {
        {"click on a line", [&] { t::ClickAt(*grid_, Centre(2, 1)); }, 1},
        {"click on a column title", [&] { t::ClickAt(*grid_, Point{20, grid_->ItemsArea().top / 2}); }, 0},
        {"vertical scroll", [&] { t::ScrollBar(*grid_, sb::PageDown); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cellEditor.SetFocus();
        host.calls.clear();
        c.act();
        EXPECT_EQ(host.Count("HideEditHint"), c.hides);
    }
    // A scroll takes the focus from the floating editor to the grid, so that the edit ends.
    cellEditor.SetFocus();
    // The page down of the last row left the list scrolled, so going to the top is a real move.
    t::ScrollBar(*grid_, sb::Top);
    EXPECT_TRUE(grid_->HasFocus());
}

TEST_F(CGridListCtrlTest, ARightClickOnAColumnTitleOpensThatColumnsHelp) {
    const Rect area = grid_->ItemsArea();
    ASSERT_GT(area.top, 0);  // the grid has its header above the lines
    // Half the height above the lines lies inside the header.
    const int y = area.top / 2;
    struct Case {
        int x;
        int column;  // -1: no help
    };
    // With columns of 110 the titles begin at 0, 110 and 220 and end at 330. So 5, 115 and 225 hit
    // columns 0, 1 and 2, while 340 is past the last title and opens no help.
    for (const Case& c : {Case{area.left + 5, 0}, Case{area.left + 110 + 5, 1}, Case{area.left + 225, 2},
                          Case{area.left + 340, -1}}) {
        host.calls.clear();
        grid_->Send(msg::RButtonDown, 0x0002, MakeLParam(c.x, y));
        if (c.column < 0)
            EXPECT_EQ(host.Count("ShowColumnHelp"), 0) << c.x;
        else
            EXPECT_EQ(host.calls, std::vector<std::string>{"ShowColumnHelp " + std::to_string(c.column)}) << c.x;
        EXPECT_EQ(grid_->MenusShown(), 0);  // the header shows no line menu
    }
    // The point of the last right click is kept in screen coordinates, even though that click was
    // beside the titles and opened nothing.
    EXPECT_EQ(grid_->RememberedPoint(), grid_->ClientToScreen(Point{area.left + 340, y}));
}

}  // namespace
