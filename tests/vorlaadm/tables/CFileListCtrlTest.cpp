/*
 * Checks the file list's sorting, menus, selection and drag and drop against a navigator that
 * records what it is asked to do. Each line carries as its item data the index of its file in the
 * navigator, and the sorting test checks that this link survives a new order. The other tests set
 * the navigator's lists of free, locked and local files, act on the control with messages or
 * simulated input, and read the menu's flags, the selection or the recorded calls. Popup menus are
 * answered from a script instead of by a user.
 */
#include <memory>

#include "TableHostFixture.h"
#include "platform/win/Keys.h"
#include "platform/win/ScriptedRunner.h"
#include "platform/win/TestInput.h"
#include "vorlaadm/tables/controls/CFileListCtrl.h"
#include "vorlaadm/tables/controls/CGridListCtrl.h"

using namespace vorla::win;
using namespace vorlaadm::tables;
using vorlaadm::tables::testing::TableHostTest;

namespace {

class RecordingNavigator : public TableNavigator {
  public:
    std::vector<NavFileLine> files;
    std::vector<std::string> calls;
    bool directory = true;
    bool history = true;
    // These hold indexes into files, not positions in the list, so sorting does not affect them.
    std::vector<long> freeFiles, myFiles, localFiles;

    bool HasCurrentDirectory() const override { return directory; }
    // Gives null for an index outside the files, -1 included. The pointer leads into the vector
    // and holds only until the vector changes.
    const NavFileLine* File(long i) const override {
        return i >= 0 && static_cast<std::size_t>(i) < files.size() ? &files[static_cast<std::size_t>(i)] : nullptr;
    }
    static bool In(const std::vector<long>& v, long i) { return std::find(v.begin(), v.end(), i) != v.end(); }
    bool IsFree(int, long i) const override { return In(freeFiles, i); }
    bool IsLockedByMe(int, long i) const override { return In(myFiles, i); }
    bool HasLocalCopy(long i) const override { return In(localFiles, i); }
    bool DirectoryKeepsHistory() const override { return history; }
    void EditFile(long i, int line) override { calls.push_back("EditFile " + std::to_string(i) + " " + std::to_string(line)); }
    // The editor is noted by its window id, which shows which window the file was opened in; the
    // last argument is not recorded.
    void OpenInEditor(Window& editor, long i, int) override {
        calls.push_back("OpenInEditor " + std::to_string(editor.Id()) + " " + std::to_string(i));
    }
    void EnableEdit(bool on) override { calls.push_back(on ? "EnableEdit 1" : "EnableEdit 0"); }
    void UpdateCheckOutButtons() override {}
    void UpdateCheckInButtons() override {}
    void SelectAll() override { calls.push_back("SelectAll"); }
    void RunFileCommand(int id) override { calls.push_back("Command " + std::to_string(id)); }
};

class CFileListCtrlTest : public TableHostTest {
  protected:
    void SetUp() override {
        TableHostTest::SetUp();
        // The values tell the sort rules apart: names in mixed case and one with a trailing space,
        // two equal dates with different times, sizes that order differently as text and as
        // numbers, and one empty last column.
        nav_.files = {{"ZETA.TAB", "Last", "20240101", "120000", "99", "N", "01/02/2024 10:00"},
                      {"alpha.tab ", "First", "20240301", "080000", "100", "Y", ""},
                      {"Beta.tab", "Middle", "20240101", "090000", "7", "O", "05/02/2024 10:00"}};
        list_.SetNavigator(&nav_);
        ASSERT_TRUE(list_.Create("reportlist", "", style::Child | style::Visible | style::ReportView, Rect{0, 0, 380, 200},
                                 &host, 6300));
        for (int c = 0; c < 6; ++c)
            list_.InsertColumn(c, "C" + std::to_string(c), 60);
        for (int i = 0; i < 3; ++i) {
            // Only the name and the size are put into the list. The other columns stay empty here,
            // so sorting by them has to use the navigator's records.
            list_.InsertItem(i, nav_.files[static_cast<std::size_t>(i)].name);
            list_.SetItemText(i, 3, nav_.files[static_cast<std::size_t>(i)].size);
            // The index in files is the line's tie to its record once the lines have moved.
            list_.SetItemData(i, static_cast<std::uintptr_t>(i));
        }
    }
    std::vector<std::string> Names() {
        std::vector<std::string> out;
        for (int i = 0; i < list_.GetItemCount(); ++i)
            out.push_back(list_.GetItemText(i, 0));
        return out;
    }
    RecordingNavigator nav_;
    CFileListCtrl list_;
    ScopedModalScript script_;
};

TEST_F(CFileListCtrlTest, SortingByEachColumn) {
    struct Case {
        int column;
        std::vector<std::string> names;
    };
    // Names ignore case: by plain bytes "ZETA.TAB" would come before "alpha.tab ". In column 2 the
    // equal dates 20240101 are settled by the time, 090000 before 120000. Column 5 runs from
    // newest to oldest with the empty entry last. Each sort starts from the order the one before
    // it left.
    for (const Case& c : {Case{0, {"alpha.tab ", "Beta.tab", "ZETA.TAB"}}, Case{1, {"alpha.tab ", "ZETA.TAB", "Beta.tab"}},
                          Case{2, {"Beta.tab", "ZETA.TAB", "alpha.tab "}},
                          Case{3, {"alpha.tab ", "Beta.tab", "ZETA.TAB"}},  // "100" < "7" < "99" as text
                          Case{4, {"alpha.tab ", "Beta.tab", "ZETA.TAB"}},  // Y, O, N
                          Case{5, {"Beta.tab", "ZETA.TAB", "alpha.tab "}}}) {
        list_.Sort(c.column);
        EXPECT_EQ(Names(), c.names) << c.column;
        // The data follows its line.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(nav_.files[list_.GetItemData(i)].name, list_.GetItemText(i, 0));
    }
    // The lines stand as column 5 left them, with Beta.tab first, so a sort by name that really
    // ran would show as alpha.tab moving to the top.
    nav_.directory = false;  // no directory shown: the click changes nothing but the mode
    const std::vector<std::string> before = Names();
    list_.Sort(0);
    EXPECT_EQ(Names(), before);
    EXPECT_EQ(list_.SortMode(), 0);
    const auto ofSize = [](const char* size) {
        NavFileLine line;
        line.size = size;
        return line;
    };
    // Only the size is filled in, so it alone decides: '1' comes before '9', which puts "100"
    // ahead of "99".
    EXPECT_TRUE(FileLineBefore(ofSize("100"), ofSize("99"), 3));
}

TEST_F(CFileListCtrlTest, MenuStatesFollowTheSelectedFiles) {
    nav_.freeFiles = {0};
    nav_.myFiles = {1};
    nav_.localFiles = {1};
    list_.SetItemState(0, lvis::Selected, lvis::Selected);
    list_.SetItemState(1, lvis::Selected, lvis::Selected);
    struct Expect {
        int id;
        bool enabled;
    };
    // ASSERT_NE needs a function that returns void, and on failure it leaves only this lambda, not
    // the test.
    auto check = [](const Menu& menu, std::initializer_list<Expect> expected) {
        for (const Expect& e : expected) {
            const Menu::Item* item = menu.FindCommand(e.id);
            ASSERT_NE(item, nullptr);
            EXPECT_EQ((item->flags & menuflag::Grayed) == 0, e.enabled) << e.id;
        }
    };
    // One free and one locked by this user: both check out and check in; the single-file
    // items are greyed for two lines.
    check(list_.FileMenu(), {{kCmdGet, true}, {kCmdCheckOut, true}, {kCmdCheckIn, true}, {kCmdLock, true},
                             {kCmdUnlock, true}, {kCmdNavEdit, false}, {kCmdShowDif, false},
                             {kCmdShowHistory, false}, {kCmdShowLog, false}});
    // A state of 0 under the Selected mask clears just that bit. File 1 remains, which this user
    // already holds, so check-out greys while the single-file items come alive.
    list_.SetItemState(0, 0, lvis::Selected);
    check(list_.FileMenu(), {{kCmdCheckOut, false}, {kCmdCheckIn, true}, {kCmdNavEdit, true}, {kCmdShowDif, true},
                             {kCmdShowHistory, true}, {kCmdShowLog, true}});
    // The selection is unchanged, so only the directory's setting can grey these two items.
    nav_.history = false;
    check(list_.FileMenu(), {{kCmdShowHistory, false}, {kCmdShowLog, false}});
}

TEST_F(CFileListCtrlTest, RightClickWithNothingSelectedSelectsTheLastLine) {
    const Rect r = list_.GetSubItemRect(0, 0);
    list_.Send(msg::RButtonDown, 0x0002, MakeLParam(r.left + 4, r.top + 3));
    EXPECT_EQ(list_.GetNextSelected(), 2);
    EXPECT_TRUE(script_->AllUsed());  // no menu was shown
    // The answer has to be queued before the click, because the menu runs inside the handling of
    // the button message and Send returns only after it.
    script_->AnswerPopupMenu(kCmdCheckIn);
    // File 2 is the selected one; holding its lock is what makes check-in available for it.
    nav_.myFiles = {2};
    const Rect last = list_.GetSubItemRect(2, 0);
    list_.Send(msg::RButtonDown, 0x0002, MakeLParam(last.left + 4, last.top + 3));
    EXPECT_EQ(nav_.calls.back(), "Command " + std::to_string(kCmdCheckIn));
}

// A click below the lines with nothing selected selects the last line; Ctrl+A selects all
// through the navigator.
TEST_F(CFileListCtrlTest, AClickSelectsTheLastLineAndCtrlASelectsAll) {
    const Rect last = list_.GetSubItemRect(2, 0);
    const Rect client = list_.ClientRect();
    // Makes sure there is empty space under the lines. The click goes 3 pixels above the bottom
    // edge, which is below the last line only with this margin.
    ASSERT_GT(client.bottom, last.bottom + 4);
    ASSERT_EQ(list_.GetSelectedCount(), 0);
    vorla::win::testing::ClickAt(list_, Point{last.left + 4, client.bottom - 3});
    EXPECT_EQ(list_.GetNextSelected(), 2);
    list_.SetFocus();
    vorla::win::testing::PressKey('A', vorla::win::mod::Control);
    ASSERT_FALSE(nav_.calls.empty());
    // Only the last call is compared, since the selection may have recorded calls of its own
    // before.
    EXPECT_EQ(nav_.calls.back(), "SelectAll");
}

TEST_F(CFileListCtrlTest, DropsOpenInTheEditorOrANewWindow) {
    CGridListCtrl grid;
    ASSERT_TRUE(grid.Create("reportlist", "", style::Child | style::Visible | style::ReportView, Rect{0, 0, 50, 50}, &host, 6400));
    Window client;
    ASSERT_TRUE(client.Create("generic", "", style::Child | style::Visible, Rect{0, 0, 50, 50}, &form, 6500));
    struct Case {
        Window* target;
        const char* call;
    };
    // The grid is a child of the host, so a drop on either opens the file in the host, whose id is
    // 0. The client area opens a window of its own, and the form, being neither, takes nothing.
    for (const Case& c : {Case{&grid, "OpenInEditor 0 2"}, Case{&host, "OpenInEditor 0 2"}, Case{&client, "EditFile 2 1"},
                          Case{&form, nullptr}}) {
        nav_.calls.clear();
        list_.DropOn(c.target, &client, 2, 1);
        std::vector<std::string> opened;  // the selection's own calls aside
        for (const std::string& call : nav_.calls)
            if (call.rfind("EnableEdit", 0) != 0)
                opened.push_back(call);
        if (c.call == nullptr)
            EXPECT_TRUE(opened.empty());
        else
            EXPECT_EQ(opened, std::vector<std::string>{c.call});
    }
}

TEST_F(CFileListCtrlTest, ALineDraggedOntoATableEditorsGridOpensItThere) {
    // The table editor (the host) holds a grid below the file list.
    CGridListCtrl grid;
    ASSERT_TRUE(grid.Create("reportlist", "", style::Child | style::Visible | style::ReportView, Rect{0, 210, 380, 290},
                            &host, 6400));
    const Rect line = list_.GetSubItemRect(1, 0);
    const Point from{line.left + 10, (line.top + line.bottom) / 2};
    struct Case {
        const char* name;
        Point to;  // in the file list's pixels
        const char* call;
    };
    const Case cases[] = {
        {"onto the grid", list_.ScreenToClient(grid.ClientToScreen(Point{100, 40})), "OpenInEditor 0 1"},
        {"back onto the file list", Point{200, 150}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        nav_.calls.clear();
        vorla::win::testing::PressMouseAt(list_, from);
        // A first short move begins the drag, so that Dragging can be checked before the target is
        // reached.
        vorla::win::testing::DragMouseTo(list_, Point{from.x + 20, from.y + 20});
        EXPECT_TRUE(list_.Dragging());
        vorla::win::testing::DragMouseTo(list_, c.to);
        vorla::win::testing::ReleaseMouseAt(list_, c.to);
        // The drag state and its image must be gone after a drop that opened nothing as well as
        // after one that did.
        EXPECT_FALSE(list_.Dragging());
        EXPECT_FALSE(list_.DragImageShown());
        std::vector<std::string> opened;  // the selection's own calls aside
        for (const std::string& call : nav_.calls)
            if (call.rfind("EnableEdit", 0) != 0)
                opened.push_back(call);
        if (c.call == nullptr)
            EXPECT_TRUE(opened.empty());
        else
            EXPECT_EQ(opened, std::vector<std::string>{c.call});
    }
}

}  // namespace
