// The grid list control and its floating editors in a headless dialog: column shares
// and their saved values, the current cell by keys and clicks, dragging lines, and how
// each editor ends on Esc, Enter and a plain loss of focus.
#include <cmath>
#include <cstdlib>

#include "ExpandFixture.h"
#include "core/ClientSettings.h"
#include "forms/AGridListCtrl.h"
#include "forms/FloatEditors.h"
#include "platform/profile/IniFile.h"
#include "platform/win/Keys.h"
#include "platform/win/TestInput.h"

namespace t = vorla::win::testing;

namespace {

// These numbers are repeated as literals in the template text below and must be changed there too.
inline constexpr int kGridDialog = 9451;
inline constexpr int kGrid = 2301;
inline constexpr int kEditorId = 2310;

inline constexpr const char* kGridTemplates = R"(
dialog 9451 GridDialog 0 0 260 150 caption "Grid" font "Tahoma" 8
  reportlist 2301 "" 7 7 240 110 border
  edit 2302 "" 7 125 80 12
  defbutton 1 "OK" 140 128 50 14
  button 2 "Cancel" 200 128 50 14
end
)";

// A message the grid sent to its parent, with both parameters widened to signed numbers so that -1
// can be compared directly.
struct Heard {
    unsigned message;
    long long wParam;
    long long lParam;
};

class GridDialog : public ABaseDialog {
  public:
    // Register() runs while the base class's arguments are evaluated, so the template is known
    // before the base receives its id. It is static because no object exists yet at that point.
    GridDialog() : ABaseDialog(nullptr, "GridDialog", Register()) {
        SetPlacementMode(0);
        // The name is also the key under which the column shares are kept in the profile file.
        AddGridListCtrl(kGrid, "TEST_GRID");
        AddEdit(2302, 10);
        AddButton(1);
        AddButton(2);
    }
    static int Register() {
        // A local static is initialised once per process, so the source is added a single time
        // however many dialogs the tests create.
        static const bool done = [] {
            vorla::win::Templates().AddSource("grid tests", kGridTemplates);
            return true;
        }();
        (void)done;
        return kGridDialog;
    }
    AGridListCtrl& Grid() { return *dynamic_cast<AGridListCtrl*>(GetControl(kGrid, BDLG_GRID_LISTCTRL)); }

    // Begin and end notices share this list in order of arrival, so tests tell them apart by their
    // code.
    std::vector<GridDispInfo> edits;
    std::vector<Heard> heard;
    std::vector<unsigned> keysSeen;  // the key presses the dialog pre-translated
    // The answer to kGridMayDrag; 0 refuses the drag.
    LResult allowDrag = 1;
    int scrolled = 0;  // notices to the notify window (the dialog)

    bool PreTranslateMessage(Message& m) override {
        // Noted before the base class sees the key, whatever it then does with it. A key missing
        // from the list never came through the dialog's pre-translation.
        if (m.id == msg::KeyDown)
            keysSeen.push_back(static_cast<unsigned>(m.wParam));
        return ABaseDialog::PreTranslateMessage(m);
    }

  protected:
    bool OnNotify(NotifyHeader& h, LResult& result) override {
        if (h.code == kGridBeginEdit || h.code == kGridEndEdit) {
            // The cast is valid just for these two codes, whose header is the start of a
            // GridDispInfo. A copy is stored, so it can be read after the notice has ended.
            edits.push_back(static_cast<GridDispInfo&>(h));
            return true;
        }
        return ABaseDialog::OnNotify(h, result);
    }
    LResult WindowProc(const Message& m) override {
        // Counted apart and kept out of `heard`, so that scrolling does not disturb the tests that
        // count those messages.
        if (m.id == kGridScrolled) {
            ++scrolled;
            return 0;
        }
        if (m.id == kGridMayDrag || m.id == kGridMayDrop || m.id == kGridMoveLine ||
            m.id == kGridWidthsChanged) {
            // Recorded before the answer is chosen, so a refused drag leaves its question here as
            // well.
            heard.push_back({m.id, static_cast<long long>(m.wParam), static_cast<long long>(m.lParam)});
            return m.id == kGridMayDrag ? allowDrag : 1;
        }
        return ABaseDialog::WindowProc(m);
    }
};

class GridTest : public ExpandFixture {
  protected:
    void OpenGrid(int width = 300) {
        // A second call builds the new dialog before the assignment deletes the old object; tests
        // that reopen the grid therefore destroy the old window first.
        grid_ = std::make_unique<GridDialog>();
        ASSERT_TRUE(grid_->CreateModeless());
        grid_->Show(true);
        AGridListCtrl& g = grid_->Grid();
        const Rect r = g.WindowRect();
        g.Move(Rect{r.left, r.top, r.left + width, r.top + 150});
        // The form's widths give the first shares: 1/4, 1/4 and 1/2 of 300.
        g.InsertColumn(0, "Code", 75);
        g.InsertColumn(1, "Name", 75);
        g.InsertColumn(2, "Note", 150);
        for (int i = 0; i < 4; ++i) {
            const std::string n = std::to_string(i);
            g.InsertItem(i, "C" + n);
            g.SetItemText(i, 1, "Name " + n);
            g.SetItemText(i, 2, "Note " + n);
        }
    }
    void TearDown() override {
        // The dialog has to go before the base TearDown closes the services and clears the fonts,
        // texts and languages.
        if (grid_ && grid_->IsWindow())
            grid_->Destroy();
        grid_.reset();
        ExpandFixture::TearDown();
    }
    static std::string UserTabCol() {
        std::string path;
        MakeProfileCommonPath(path, {"tab", "UserTabCol.ini"});
        return path;
    }
    static std::vector<GridColumn> Shares(std::initializer_list<double> f) {
        std::vector<GridColumn> out;
        for (double v : f) out.push_back(GridColumn{v, 0, 0});
        return out;
    }
    // The rectangle is read anew at each call, so the point follows changed widths and scrolling.
    // It is passed on as a point in the grid's own coordinates.
    Point CellCentre(int line, int column) {
        const Rect c = grid_->Grid().GetSubItemRect(line, column);
        return Point{(c.left + c.right) / 2, (c.top + c.bottom) / 2};
    }
    std::unique_ptr<GridDialog> grid_;
};

TEST(GridShares, WidthsNormalisingAndSavedValues) {
    // The first two columns get their full 75, while the last gets 145, five less than its half of
    // 300.
    EXPECT_EQ(AGridListCtrl::WidthsFor({0.25, 0.25, 0.5}, 300), (std::vector<int>{75, 75, 145}));
    std::vector<double> f{1, 1, 2};
    // The sum is 4, so the shares become 0.25, 0.25 and 0.5.
    AGridListCtrl::Normalise(f);
    EXPECT_DOUBLE_EQ(f[0] + f[1] + f[2], 1.0);
    EXPECT_DOUBLE_EQ(f[2], 0.5);
    std::vector<double> zero{0, 0};
    // Dividing by the real sum would give 0/0, which is not a finite number.
    AGridListCtrl::Normalise(zero);  // a sum of 0 counts as 1
    EXPECT_TRUE(std::isfinite(zero[0]));
    struct Case {
        const char* value;
        std::size_t count;
        bool taken;
    };
    // The first four sums are 0.99, 0.98, 1.01 and 1.02: a difference of 0.01 from 1 is taken,
    // 0.02 is not. The others have too few values, a word, an empty field and a NaN. NaN needs its
    // own case, since comparisons such as less or greater with it are false and a plain range
    // check can let it through.
    const Case cases[] = {{"0.3000,0.3000,0.3900", 3, true}, {"0.3000,0.3000,0.3800", 3, false},
                          {"0.3000,0.3000,0.4100", 3, true}, {"0.3000,0.3000,0.4200", 3, false},
                          {"0.5000,0.5000", 3, false},       {"0.5,x,0.5", 3, false},
                          {"0.3000,,0.7000", 3, false},      {"nan,0.5,0.5", 3, false}};
    for (const Case& c : cases) {
        std::vector<double> out;
        EXPECT_EQ(AGridListCtrl::ParseSaved(c.value, c.count, out), c.taken) << c.value;
    }
}

TEST_F(GridTest, ColumnsFollowTheWidthAndAreSavedByName) {
    OpenGrid(300);
    AGridListCtrl& g = grid_->Grid();
    // With no saved value to take, the shares given here apply, and they are written to the
    // profile with four decimals.
    g.SetColumns(Shares({0.25, 0.25, 0.5}));
    EXPECT_EQ(g.GetColumnWidth(0), 75);
    EXPECT_EQ(g.GetColumnWidth(1), 75);
    EXPECT_EQ(g.GetColumnWidth(2), 145);
    EXPECT_EQ(vorla::platform::ReadProfileString(UserTabCol(), "GridColumns", "TEST_GRID", "", 200),
              "0.2500,0.2500,0.5000");
    // Twice as wide: the shares stay, the parent hears of it.
    grid_->heard.clear();
    const Rect r = g.WindowRect();
    // A quarter of 600 is 150, so the column doubles with the grid.
    g.Move(Rect{r.left, r.top, r.left + 600, r.bottom});
    EXPECT_EQ(g.GetColumnWidth(0), 150);
    ASSERT_FALSE(grid_->heard.empty());
    // The last message is checked, so earlier ones from the same move do not matter.
    EXPECT_EQ(grid_->heard.back().message, kGridWidthsChanged);
}

TEST_F(GridTest, AColumnEdgeDraggedByTheUserGivesNewShares) {
    OpenGrid(300);
    AGridListCtrl& g = grid_->Grid();
    g.SetColumns(Shares({0.25, 0.25, 0.5}));
    grid_->heard.clear();
    g.SetColumnWidth(0, 90);  // the program's own change is not the user's
    EXPECT_TRUE(grid_->heard.empty());
    const int edge = g.GetSubItemRect(0, 0).right;
    // The lines start at the top of the items area, so half of that height lies within the column
    // headings, where an edge can be gripped.
    const int y = g.ItemsArea().top / 2;
    // Pressed one pixel inside the edge and released 29 beyond it, the mouse travels 30 pixels.
    // The test asks only that the column grew past 90, not for an exact width.
    t::PressMouseAt(g, Point{edge - 1, y});
    t::DragMouseTo(g, Point{edge + 10, y});
    t::DragMouseTo(g, Point{edge + 29, y});
    t::ReleaseMouseAt(g, Point{edge + 29, y});
    ASSERT_FALSE(grid_->heard.empty());
    EXPECT_EQ(grid_->heard.back().message, kGridWidthsChanged);
    // A wParam of -1 comes with the widths message that a drag by the user causes.
    EXPECT_EQ(grid_->heard.back().wParam, -1);
    // The new share is taken of the full 300: a column 120 wide would have 0.4.
    EXPECT_NEAR(g.Columns()[0].fraction, g.GetColumnWidth(0) / 300.0, 1e-9);
    EXPECT_GT(g.GetColumnWidth(0), 90);
}

TEST_F(GridTest, SavedSharesAreTakenOnlyWhenTheyAddUp) {
    ASSERT_TRUE(vorla::platform::WriteProfileString(UserTabCol(), "GridColumns", "TEST_GRID",
                                                    "0.3000,0.3000,0.3900"));
    OpenGrid(300);
    grid_->Grid().SetColumns(Shares({0.25, 0.25, 0.5}));
    // The saved shares add up to 0.99 and win over those passed in: 0.3 of 300 is 90.
    EXPECT_EQ(grid_->Grid().GetColumnWidth(0), 90);
    // The window goes before the file is rewritten, so nothing the first grid might still save can
    // replace the new value.
    grid_->Destroy();
    ASSERT_TRUE(vorla::platform::WriteProfileString(UserTabCol(), "GridColumns", "TEST_GRID",
                                                    "0.3000,0.3000,0.3800"));
    OpenGrid(300);
    grid_->Grid().SetColumns(Shares({0.25, 0.25, 0.5}));
    // A sum of 0.98 is refused, so the column falls back to the quarter passed in, which is 75.
    EXPECT_EQ(grid_->Grid().GetColumnWidth(0), 75);
}

TEST_F(GridTest, AGridOfNoWidthSavesNothing) {
    OpenGrid(0);
    grid_->Grid().SetColumns(Shares({0.25, 0.25, 0.5}));
    // The file is read after the window has gone, so that a save made while closing would be
    // noticed too.
    grid_->Destroy();
    const std::string saved =
        vorla::platform::ReadProfileString(UserTabCol(), "GridColumns", "TEST_GRID", "", 200);
    EXPECT_EQ(saved.find("nan"), std::string::npos);
    // The empty default comes back, so no shares were stored for a width from which none can be
    // worked out.
    EXPECT_EQ(saved, "");
}

TEST_F(GridTest, ArrowsMoveTheCurrentCellAndEnterAsksForAnEdit) {
    OpenGrid();
    AGridListCtrl& g = grid_->Grid();
    g.SetColumns(Shares({0.25, 0.25, 0.5}));
    // PressKey names no window, so the grid needs the focus to receive the keys.
    g.SetFocus();
    g.SetItemState(1, lvis::Focused | lvis::Selected, lvis::Focused | lvis::Selected);
    // No single cell is current at -1, and Left does not go below it.
    EXPECT_EQ(g.CurrentColumn(), -1);
    t::PressKey(vk::Left);
    EXPECT_EQ(g.CurrentColumn(), -1);
    // Five presses go from -1 to 0, 1 and 2, and the last two change nothing. The Left that
    // follows makes column 1 current, which is why Return asks for the cell Name 1.
    for (int i = 0; i < 5; ++i) t::PressKey(vk::Right);
    EXPECT_EQ(g.CurrentColumn(), 2);  // the last column stays current
    t::PressKey(vk::Left);
    t::PressKey(vk::Return);
    ASSERT_EQ(grid_->edits.size(), 1u);
    EXPECT_EQ(grid_->edits[0].code, kGridBeginEdit);
    EXPECT_EQ(grid_->edits[0].item, 1);
    EXPECT_EQ(grid_->edits[0].subItem, 1);
    EXPECT_EQ(grid_->edits[0].text, "Name 1");
    // From column 1 the presses lead to 0 and -1, and the third stays there.
    for (int i = 0; i < 3; ++i) t::PressKey(vk::Left);
    EXPECT_EQ(g.CurrentColumn(), -1);  // the whole line is current
}

TEST_F(GridTest, TheSecondClickOnACellEdits) {
    OpenGrid();
    AGridListCtrl& g = grid_->Grid();
    g.SetColumns(Shares({0.25, 0.25, 0.5}));
    // The first click makes the cell current and focuses its line, without an edit notice.
    t::ClickAt(g, CellCentre(2, 1));
    EXPECT_EQ(g.CurrentColumn(), 1);
    EXPECT_EQ(g.GetFocusedItem(), 2);
    EXPECT_TRUE(grid_->edits.empty());
    t::ClickAt(g, CellCentre(2, 1));
    ASSERT_EQ(grid_->edits.size(), 1u);
    EXPECT_EQ(grid_->edits[0].text, "Name 2");
    // Another column of the same line only becomes current.
    t::ClickAt(g, CellCentre(2, 2));
    EXPECT_EQ(grid_->edits.size(), 1u);
    EXPECT_EQ(g.CurrentColumn(), 2);
    // Below the last line nothing changes.
    const Rect area = g.ItemsArea();
    // The four lines leave room at the bottom of the items area, so this point lies below them.
    t::ClickAt(g, Point{area.left + 10, area.bottom - 3});
    EXPECT_EQ(g.CurrentColumn(), 2);
    EXPECT_EQ(grid_->edits.size(), 1u);
}

TEST_F(GridTest, ADraggedLineMovesOnlyWhenDroppedOnTheGrid) {
    OpenGrid();
    AGridListCtrl& g = grid_->Grid();
    g.SetColumns(Shares({0.25, 0.25, 0.5}));
    g.dragAllowed = true;
    const auto drag = [&](Point to) {
        t::PressMouseAt(g, CellCentre(0, 1));
        // The button alone starts nothing that is checked; the move of 8 pixels down is what
        // begins the drag.
        t::DragMouseTo(g, Point{CellCentre(0, 1).x, CellCentre(0, 1).y + 8});
        EXPECT_TRUE(g.Dragging());
        EXPECT_TRUE(g.DragImageShown());
        t::DragMouseTo(g, to);
        t::ReleaseMouseAt(g, to);
        EXPECT_FALSE(g.Dragging());
        EXPECT_FALSE(g.DragImageShown());
    };
    grid_->heard.clear();
    drag(Point{g.ClientRect().right + 40, 10});  // outside the grid
    // Outside the grid the parent was asked whether the line may be dragged, but was neither asked
    // about a drop nor told of a move.
    ASSERT_EQ(grid_->heard.size(), 1u);
    EXPECT_EQ(grid_->heard[0].message, kGridMayDrag);
    grid_->heard.clear();
    drag(CellCentre(2, 0));
    ASSERT_EQ(grid_->heard.size(), 3u);
    EXPECT_EQ(grid_->heard[1].message, kGridMayDrop);
    EXPECT_EQ(grid_->heard[2].message, kGridMoveLine);
    EXPECT_EQ(grid_->heard[2].wParam, 0);
    EXPECT_EQ(grid_->heard[2].lParam, 2);
    // A parent that refuses: no drag at all.
    grid_->allowDrag = 0;
    grid_->heard.clear();
    t::PressMouseAt(g, CellCentre(1, 1));
    t::DragMouseTo(g, Point{CellCentre(1, 1).x, CellCentre(1, 1).y + 8});
    EXPECT_FALSE(g.Dragging());
    // Ends the mouse press even though no drag began, so no button stays down for later steps.
    t::ReleaseMouseAt(g, CellCentre(1, 1));
}

// --- The floating editors ---------------------------------------------------------------------------

class FloatEditorTest : public GridTest {
  protected:
    template <class E>
    E& Make(std::unique_ptr<E>& e, const char* cls, std::uint32_t extra = 0) {
        // The caller owns the editor. As a local of the test body it is destroyed before TearDown
        // removes the grid, its parent window.
        e = std::make_unique<E>();
        // Created without the visible style, so the editor stays hidden until the test shows it.
        // EXPECT is used because ASSERT cannot return from a function with a result.
        EXPECT_TRUE(e->Create(cls, "", style::Child | extra, Rect{0, 0, 80, 20}, &grid_->Grid(), kEditorId));
        return *e;
    }
    const GridDispInfo& LastEnd() {
        EXPECT_FALSE(grid_->edits.empty());
        EXPECT_EQ(grid_->edits.back().code, kGridEndEdit);
        // A reference into the vector: it stays valid until another notice is stored or the list
        // is cleared, so it should be read at once.
        return grid_->edits.back();
    }
};

TEST_F(FloatEditorTest, FreeTextEndsOnEscAndEnter) {
    OpenGrid();
    std::unique_ptr<FloatEdit> e;
    Make(e, "edit");
    e->SetRefusedChars(";|");
    ASSERT_TRUE(grid_->Grid().PlaceOverCell(*e, 1, 1));
    e->Show(true);
    struct Case {
        unsigned key;
        bool cancelled;
        std::string text;
    };
    // One editor serves both rounds, which also shows that it can be started again after a cancel.
    for (const Case& c : {Case{vk::Escape, true, ""}, Case{vk::Return, false, "Name 1x"}}) {
        std::string cell = "Name 1   ";
        e->BeginEdit(1, 1, cell, "", 20);
        // BeginEdit takes the text by reference and strips its trailing blanks in the caller's
        // string.
        EXPECT_EQ(cell, "Name 1");
        // Puts the caret behind the text, so that x is appended and does not replace anything.
        t::PressKey(vk::End);
        t::TypeText("x;|");  // the refused characters do not go in
        t::PressKey(c.key);
        const GridDispInfo& end = LastEnd();
        EXPECT_EQ(end.cancelled, c.cancelled);
        EXPECT_EQ(end.text, c.text);
        EXPECT_EQ(end.item, 1);
        EXPECT_EQ(end.subItem, 1);
        // Ending by either key hands the focus back to the grid.
        EXPECT_TRUE(grid_->Grid().HasFocus());
    }
}

TEST_F(FloatEditorTest, DeleteAndCtrlKeysAreTheEditsAlone) {
    OpenGrid();
    std::unique_ptr<FloatEdit> e;
    Make(e, "edit");
    ASSERT_TRUE(grid_->Grid().PlaceOverCell(*e, 1, 1));
    e->Show(true);
    std::string cell = "Name 1";
    e->BeginEdit(1, 1, cell, "", 20);
    t::PressKey(vk::Home);
    // Cleared after Home, so that the list holds just the keys pressed from here on.
    grid_->keysSeen.clear();
    t::PressKey(vk::Delete);
    EXPECT_EQ(e->Text(), "ame 1");
    t::PressKey(vk::End, mod::Control);
    t::PressKey('P', mod::Control | mod::Shift);  // a key the edit leaves unused
    // Delete, Ctrl+End and Ctrl+Shift+P did not pass through the dialog's pre-translation,
    // including the one that the edit has no use for.
    EXPECT_TRUE(grid_->keysSeen.empty());
    EXPECT_TRUE(e->HasFocus());
    t::PressKey(vk::Left);  // other keys pass the dialog as ever
    EXPECT_EQ(grid_->keysSeen, (std::vector<unsigned>{vk::Left}));
    t::PressKey(vk::Return);
    EXPECT_EQ(LastEnd().text, "ame 1");
}

TEST_F(FloatEditorTest, AScrollEndsTheEditAndOnlyAVerticalOneTellsTheNotifyWindow) {
    OpenGrid();
    AGridListCtrl& g = grid_->Grid();
    // Forty lines and a column 600 wide exceed the grid of 300 by 150, so that it can scroll both
    // ways.
    for (int i = 4; i < 40; ++i) g.InsertItem(i, "C" + std::to_string(i));
    g.SetColumnWidth(2, 600);
    std::unique_ptr<FloatEdit> e;
    Make(e, "edit");
    struct Case {
        const char* what;
        bool vertical;
        int notices;
    };
    for (const Case& c : {Case{"vertical", true, 1}, Case{"horizontal", false, 0}}) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(g.PlaceOverCell(*e, 0, 1));
        e->Show(true);
        std::string cell = "Name 0";
        e->BeginEdit(0, 1, cell, "", 20);
        ASSERT_TRUE(e->HasFocus());
        // Placing and starting the editor are over here; from now on the lists hold what the
        // scroll alone causes.
        grid_->edits.clear();
        grid_->scrolled = 0;
        if (c.vertical) {
            g.SetScrollY(g.GetScrollY() + 5);
        } else {
            g.SetScrollXPosition(g.GetScrollX() + 40);
        }
        EXPECT_TRUE(g.HasFocus());
        ASSERT_EQ(grid_->edits.size(), 1u);
        // The scroll reports the text as it stood in the editor, here unchanged.
        EXPECT_EQ(LastEnd().text, "Name 0");
        EXPECT_EQ(grid_->scrolled, c.notices);
        // Back to the origin after the checks, so that the next case finds cell 0, 1 at its first
        // place again.
        g.SetScrollY(0);
        g.SetScrollXPosition(0);
    }
}

TEST_F(FloatEditorTest, SpinEditKeepsTheArrowsAndEndsOnEscAndEnter) {
    OpenGrid();
    std::unique_ptr<FloatSpinEdit> e;
    Make(e, "edit");
    // Later lines dereference the spin button, so the test stops here if Create() made none.
    ASSERT_NE(e->Spin(), nullptr);
    ASSERT_TRUE(grid_->Grid().PlaceOverCell(*e, 0, 2));
    e->Show(true);
    // The spin button sits at the edit's trailing edge and shows with it.
    EXPECT_EQ(e->Spin()->WindowRect().right, e->WindowRect().right);
    EXPECT_TRUE(e->Spin()->IsVisible());
    std::string cell = "5";
    e->BeginEdit(0, 2, cell, nullptr, 3);
    t::PressKey(vk::Up);
    EXPECT_TRUE(e->HasFocus());  // the arrows belong to the spin button
    EXPECT_EQ(e->Text(), "6");
    // Two steps down from 6 give 4.
    t::PressKey(vk::Down);
    t::PressKey(vk::Down);
    EXPECT_EQ(e->Text(), "4");
    // No line had been focused in this test, so -1 shows that the arrow keys did not reach the
    // grid.
    EXPECT_EQ(grid_->Grid().GetFocusedItem(), -1);  // the grid's line stays
    // A click on the spin button's arrow steps the number and keeps editing.
    e->Spin()->Step(1);
    EXPECT_EQ(e->Text(), "5");
    EXPECT_TRUE(e->HasFocus());
    t::PressKey(vk::Return);
    EXPECT_FALSE(LastEnd().cancelled);
    EXPECT_EQ(LastEnd().text, "5");
    e->BeginEdit(0, 2, cell, nullptr, 3);
    t::PressKey(vk::Escape);
    EXPECT_TRUE(LastEnd().cancelled);
}

TEST_F(FloatEditorTest, ComboEscCancelsEvenWithAnEntrySelected) {
    OpenGrid();
    std::unique_ptr<FloatCombo> c;
    Make(c, "combobox", style::ComboDropDown | style::VScroll);
    ASSERT_TRUE(grid_->Grid().PlaceOverCell(*c, 2, 1));
    c->Show(true);
    // The last argument selects an entry by its index, here Banana; -1 selects none.
    c->Fill(2, 1, {"Apple", "Banana", "Cherry"}, 1);
    t::PressKey(vk::Escape);
    EXPECT_TRUE(LastEnd().cancelled);
    c->Fill(2, 1, {"Apple", "Banana", "Cherry"}, 1);
    t::PressKey(vk::Return);
    EXPECT_FALSE(LastEnd().cancelled);
    EXPECT_EQ(LastEnd().text, "Banana");
    // The entries are gone once the edit has ended, which is why every edit below begins with a
    // new Fill().
    EXPECT_TRUE(c->Strings().empty());
    // A plain focus loss: typed letters that begin an entry complete it and are taken ...
    c->Fill(2, 1, {"Apple", "Banana", "Cherry"}, -1);
    // Matching ignores case: ch finds Cherry and the field shows the whole entry.
    t::TypeText("ch");
    EXPECT_EQ(c->Text(), "Cherry");
    // Moving the focus to the grid ends the edit without any key.
    grid_->Grid().SetFocus();
    EXPECT_FALSE(LastEnd().cancelled);
    EXPECT_EQ(LastEnd().text, "Cherry");
    // ... letters that begin none empty the field, and leaving then cancels.
    c->Fill(2, 1, {"Apple", "Banana", "Cherry"}, -1);
    t::TypeText("z");
    EXPECT_EQ(c->Text(), "");
    grid_->Grid().SetFocus();
    EXPECT_TRUE(LastEnd().cancelled);
}

TEST_F(FloatEditorTest, ExpandComboReportsCodesAndKeepsEsc) {
    OpenGrid();
    auto c = std::make_unique<FloatExpandCombo>(kEditorId, "LIB01", "SUB-LIBRARY", "LIB01", 0, 0);
    ASSERT_TRUE(c->Create("combobox", "", style::Child | style::ComboDropDown | style::VScroll,
                          Rect{0, 0, 80, 20}, &grid_->Grid(), kEditorId));
    // Filled from the fixture's SUB-LIBRARY rows before the edit begins, so that the description
    // can be found among the entries.
    c->Fill();
    ASSERT_TRUE(grid_->Grid().PlaceOverCell(*c, 0, 1));
    c->Show(true);
    // The edit starts from the description Branch and reports the code BRAN, so the two directions
    // use different texts.
    c->BeginEdit(0, 1, "Branch");
    t::PressKey(vk::Return);
    EXPECT_FALSE(LastEnd().cancelled);
    EXPECT_EQ(LastEnd().text, "BRAN");
    c->BeginEdit(0, 1, "Branch");
    t::PressKey(vk::Escape);
    EXPECT_TRUE(LastEnd().cancelled);
    // A description the list lacks shows as a temporary entry, and is its own code.
    c->BeginEdit(0, 1, "ELSEWHERE");
    t::PressKey(vk::Return);
    EXPECT_FALSE(LastEnd().cancelled);
    EXPECT_EQ(LastEnd().text, "ELSEWHERE");
}

// The grid with its current cell, a coloured line, a separator and an editor over a cell,
// in both reading directions; VORLA_FORMS_SNAPSHOTS names the folder of the images.
TEST_F(FloatEditorTest, Snapshots) {
    const char* env = std::getenv("VORLA_FORMS_SNAPSHOTS");
    const std::filesystem::path out = env != nullptr ? std::filesystem::path(env) : dir.path();
    for (const char* suffix : {"", "_rtl"}) {
        if (std::string(suffix) == "_rtl") {
            // Selected before OpenGrid() creates the windows. The left-to-right round has to run
            // first, as nothing sets the language back.
            languages_->SelectLanguage(1);
        }
        OpenGrid();
        AGridListCtrl& g = grid_->Grid();
        g.SetColumns(Shares({0.25, 0.25, 0.5}));
        g.SetItemData(3, kGridColourLine1);
        g.separatorColumns = {0};
        // A single click makes the cell current without asking for an edit, so the current cell
        // and the editor in the next column can both be seen.
        t::ClickAt(g, CellCentre(1, 1));
        std::unique_ptr<FloatEdit> e;
        Make(e, "edit");
        ASSERT_TRUE(g.PlaceOverCell(*e, 1, 2));
        e->Show(true);
        std::string cell = g.GetItemText(1, 2);
        e->BeginEdit(1, 2, cell, "", 20);
        EXPECT_TRUE(SaveWindowImage(*grid_, (out / (std::string("GridEditor") + suffix + ".png")).string()));
        // The editor is a child of the grid, so it is destroyed ahead of the dialog that holds
        // them.
        e->Destroy();
        grid_->Destroy();
    }
}

}  // namespace
