/*
 * Drives a dialog that holds a splitter with a grid above a list, plus an edit field outside the
 * splitter, by simulated clicks and key presses. The views report to the dialog through private
 * messages, and the dialog stores them so that a test can compare what arrived and in which order.
 * Each fixture test calls Build first, since the windows and their rows exist only after it. The
 * cell frame test creates no windows; it toggles a process-wide switch and has to put it back.
 */
#include <memory>

#include "../config/AdminFixture.h"
#include "platform/win/Keys.h"
#include "platform/win/TestInput.h"
#include "vorlaadm/tables/controls/CFileListCtrl.h"
#include "vorlaadm/tables/controls/CGridListCtrl.h"
#include "vorlaadm/tables/controls/SplitListViews.h"

namespace vorla::admin::test {
namespace {

namespace win = vorla::win;
namespace t = vorla::win::testing;
using namespace vorlaadm::tables;

// The dialog: keeps the views' private messages.
class RecordingDialog : public win::Window {
  public:
    struct Edit {
        int code, item, subItem;
        std::string text;
    };
    std::vector<Edit> edits;
    std::vector<int> selected;
    win::LResult answer = 7;

  protected:
    win::LResult WindowProc(const win::Message& m) override {
        if (m.id == kViewBeginEditMessage) {
            // wParam carries a pointer to the sender's structure. The values are copied out during
            // the call, the text into a std::string, so the record does not depend on the sender's
            // data afterwards.
            auto* info = reinterpret_cast<GridDispInfo*>(m.wParam);
            edits.push_back({info->code, info->item, info->subItem, info->text});
            return 0;
        }
        if (m.id == kViewLineSelectedMessage) {
            selected.push_back(reinterpret_cast<win::ListViewNotify*>(m.wParam)->item);
            return answer;
        }
        return win::Window::WindowProc(m);
    }
};

class SplitListViewsTest : public AdminFixture {
  protected:
    // Creates the windows parent before child: dialog, splitter, then the two panes under the ids
    // the splitter derives from row and column. The edit field is a child of the dialog, not of
    // the splitter, so it can hold the focus without being a pane.
    void Build(std::uint32_t ex = 0) {
        ASSERT_TRUE(dialog_.Create("generic", "Dictionary", win::style::Overlapped | win::style::Visible, {0, 0, 420, 320},
                                   nullptr, 0, ex));
        ASSERT_TRUE(splitter_.CreateStatic(dialog_, 2, 1, 300, {0, 40, 420, 320}));
        ASSERT_TRUE(grid_.CreateView(splitter_, win::Splitter::IdFromRowCol(0, 0), {0, 0, 100, 100}));
        ASSERT_TRUE(list_.CreateView(splitter_, win::Splitter::IdFromRowCol(1, 0), {0, 0, 100, 100},
                                     win::style::ReportView | win::style::ReportShowSelAlways | win::style::TabStop));
        ASSERT_TRUE(outside_.Create("edit", "", win::style::Child | win::style::Visible | win::style::Border, {4, 4, 200, 30},
                                    &dialog_, 301, ex));
        splitter_.RecalcLayout();
        const char* words[][2] = {{"book", "Buch"}, {"map", "Karte"}, {"score", "Partitur"}};
        grid_.InsertColumn(0, "Word", 150);
        grid_.InsertColumn(1, "Translation", 150);
        list_.InsertColumn(0, "Occurrence", 300);
        for (int i = 0; i < 3; ++i) {
            grid_.InsertItem(i, words[i][0]);
            grid_.SetItemText(i, 1, words[i][1]);
            list_.InsertItem(i, std::string("IDS_") + words[i][0]);
        }
    }
    // The snapshot test destroys the dialog itself, hence the check. The windows go before the
    // base fixture is torn down.
    void TearDown() override {
        if (dialog_.IsWindow())
            dialog_.Destroy();
        AdminFixture::TearDown();
    }
    // Takes a point 10 units inside the cell's left edge at half its height: a cell with left 150,
    // top 20 and bottom 40 gives (160, 30). The rectangle is read from the live grid, so the
    // layout must be up to date.
    win::Point CellPoint(int line, int column) {
        const win::Rect r = grid_.GetSubItemRect(line, column);
        return {r.left + 10, (r.top + r.bottom) / 2};
    }
    RecordingDialog dialog_;
    CDialogSplitter splitter_;
    CGridListView grid_;
    CListViewEx list_;
    win::Window outside_;
};

TEST_F(SplitListViewsTest, TheActivePaneIsThePaneWithTheFocus) {
    Build();
    struct Case {
        win::Window* focus;
        win::Window* active;
        int row;
    };
    const Case cases[] = {{&grid_, &grid_, 0}, {&list_, &list_, 1}, {&outside_, nullptr, -1}};
    for (const Case& c : cases) {
        c.focus->SetFocus();
        // Reset for each case, so that a row left over from the previous pane cannot satisfy the
        // check. The -1 of the outside case is never compared, because no pane is active there.
        win::SplitterPanePos pos{-1, -1};
        EXPECT_EQ(splitter_.GetActivePane(&pos), c.active);
        if (c.active != nullptr) {
            EXPECT_EQ(pos.row, c.row);
        }
    }
    // Activating a pane gives it the focus, with no frame around.
    splitter_.SetActivePane(1, 0, nullptr);
    EXPECT_EQ(splitter_.GetActivePane(), &list_);
}

TEST_F(SplitListViewsTest, TheSecondClickOnACellAsksTheDialogToEditIt) {
    Build();
    grid_.SetFocus();
    t::ClickAt(grid_, CellPoint(1, 1));
    EXPECT_TRUE(dialog_.edits.empty());  // the first click only selects
    EXPECT_EQ(grid_.GetFocusedItem(), 1);
    // One click must yield exactly one selection message, for the zero-based row 1.
    EXPECT_EQ(dialog_.selected, std::vector<int>{1});
    t::ClickAt(grid_, CellPoint(1, 1));
    ASSERT_EQ(dialog_.edits.size(), 1u);
    EXPECT_EQ(dialog_.edits[0].code, -105);
    EXPECT_EQ(dialog_.edits[0].item, 1);
    EXPECT_EQ(dialog_.edits[0].subItem, 1);
    EXPECT_EQ(dialog_.edits[0].text, "Karte");
    // F2 and Enter edit the current cell; the arrows move it.
    t::PressKey(win::vk::Left);
    EXPECT_EQ(grid_.CurrentColumn(), 0);
    EXPECT_TRUE(grid_.HasFocus());
    // Left moved the current cell from column 1 to column 0 of the same row, so this request
    // carries "map" where the click had sent "Karte".
    t::PressKey(win::vk::F2);
    ASSERT_EQ(dialog_.edits.size(), 2u);
    EXPECT_EQ(dialog_.edits[1].subItem, 0);
    EXPECT_EQ(dialog_.edits[1].text, "map");
    t::PressKey(win::vk::Return);
    EXPECT_EQ(dialog_.edits.size(), 3u);
}

// While the process-wide switch is set (the dictionary is open) no grid frames its
// current cell; the switch lifted, they frame it again.
TEST(CellFrameSwitch, TheGridsFrameNoCurrentCellWhileItIsSet) {
    // The using declarations make the member callable from the test through these local types.
    // Both grid classes are checked because each must obey the same switch.
    struct View : CGridListView {
        using CGridListView::FramesCurrentCell;
    };
    struct Grid : vorlaadm::tables::CGridListCtrl {
        using vorlaadm::tables::CGridListCtrl::FramesCurrentCell;
    };
    View view;
    Grid grid;
    EXPECT_TRUE(view.FramesCurrentCell());
    EXPECT_TRUE(grid.FramesCurrentCell());
    vorlaadm::tables::SetCellFrameSuppressed(true);
    EXPECT_FALSE(view.FramesCurrentCell());
    EXPECT_FALSE(grid.FramesCurrentCell());
    // The switch outlives this test, so it is lifted here. The checks above are EXPECTs, which do
    // not return early and so cannot skip this line.
    vorlaadm::tables::SetCellFrameSuppressed(false);
    EXPECT_TRUE(view.FramesCurrentCell());
}

TEST_F(SplitListViewsTest, EnterWithoutACurrentColumnSendsNothing) {
    Build();
    grid_.SetFocus();
    // Selecting the row by code still sends the selection message, but unlike a click it picks no
    // column. Return and F2 therefore have no cell to edit.
    grid_.SetItemState(0, win::lvis::Focused | win::lvis::Selected, win::lvis::Focused | win::lvis::Selected);
    EXPECT_EQ(dialog_.selected, std::vector<int>{0});
    for (unsigned key : {win::vk::Return, win::vk::F2})
        t::PressKey(key);
    EXPECT_TRUE(dialog_.edits.empty());
}

TEST_F(SplitListViewsTest, TheFileListCoversTheFilesViewWhenItIsResized) {
    Build();
    CFilesView files;
    ASSERT_TRUE(files.CreateView(dialog_, 302, {10, 10, 210, 110}));
    EXPECT_EQ(files.Files().Id(), kFilesListId);
    // The view starts at 200 by 100; one size is larger and one smaller, so a list that only grows
    // would fail. The list is compared with the client area, not with the view's outer rectangle.
    for (const win::Rect r : {win::Rect{10, 10, 310, 210}, win::Rect{0, 0, 120, 60}}) {
        files.Move(r);
        EXPECT_EQ(files.Files().WindowRect().Width(), files.ClientRect().Width());
        EXPECT_EQ(files.Files().WindowRect().Height(), files.ClientRect().Height());
    }
    files.Destroy();
}

TEST_F(SplitListViewsTest, Snapshot) {
    for (bool rtl : {false, true}) {
        // Build runs twice on the same window objects, which works because the dialog is destroyed
        // at the end of each pass.
        Build(rtl ? win::style::ExRtlReading : 0);
        splitter_.SetMirrored(rtl);
        for (win::Window* w : std::initializer_list<win::Window*>{&splitter_, &grid_, &list_})
            w->ModifyStyleEx(0, rtl ? win::style::ExRtlReading : 0);
        // The mirroring and the styles were changed after Build had laid out the panes. The layout
        // is renewed before CellPoint reads the cell's position for the click.
        splitter_.RecalcLayout();
        t::ClickAt(grid_, CellPoint(1, 1));
        // Only the writing of the image is checked here; its pixels are not compared.
        EXPECT_TRUE(win::SaveWindowImage(dialog_, (SnapshotDir() / (rtl ? "split-views-rtl.png" : "split-views.png")).string()));
        dialog_.Destroy();
    }
}

}  // namespace
}  // namespace vorla::admin::test
