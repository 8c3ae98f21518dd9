/*
 * Checks the work area's splitter, where several views can share a pane and one is shown, and the
 * tree splitter, whose panes are plain child windows. Views come from maker functions that the
 * splitter calls with the parent, the pane's id and a rectangle. The tests set row or column
 * sizes, recalculate the layout and only then read rectangles, border pixels or heights, or drag a
 * bar. Settings are read from vorlacom.ini, so a test writes them before it makes the splitter.
 */
#include <memory>

#include "PanesFixture.h"
#include "forms/ABaseFormView.h"
#include "platform/win/Template.h"
#include "platform/win/DrawContext.h"
#include "platform/win/TestInput.h"
#include "shell/Splitters.h"

using vorla::win::Rect;
using vorla::win::Rgb;
using vorla::win::Window;

namespace {

// A plain view; `fail` makes its creation fail.
MultiViewSplitter::ViewMaker MakeView(bool fail = false) {
    // The caller gets ownership of the view, and a null pointer reports failure. `fail` is
    // captured by value, so the maker stays valid after MakeView returns.
    return [fail](Window& parent, int id, const Rect& rect) -> std::unique_ptr<Window> {
        if (fail) {
            return nullptr;
        }
        auto view = std::make_unique<Window>();
        if (!view->Create("generic", "", vorla::win::style::Child | vorla::win::style::Visible, rect, &parent,
                          id)) {
            return nullptr;
        }
        return view;
    };
}

class SplittersTest : public PanesFixture {
  protected:
    void MakeSplitter() {
        splitter_ = std::make_unique<MultiViewSplitter>();
        ASSERT_TRUE(splitter_->CreateStatic(parent_, 2, 1, 100, parent_.ClientRect()));
        // The height takes effect in RecalcLayout, which comes last, once both panes have a
        // window.
        splitter_->SetRowInfo(0, 150, 10);
        upper_ = splitter_->AddView(0, 0, MakeView(), 400, 150);
        lower_ = splitter_->AddView(1, 0, MakeView(), 400, 100);
        // Indexes count views over the whole splitter in the order they were added, not per pane:
        // a second view in row 1 gets 2.
        ASSERT_EQ(upper_, 0);
        ASSERT_EQ(lower_, 1);
        splitter_->RecalcLayout();
    }
    // Freed with the fixture, after TearDown has destroyed parent_, unless a test resets it
    // earlier.
    std::unique_ptr<MultiViewSplitter> splitter_;
    int upper_ = -1;
    int lower_ = -1;
};

}  // namespace

TEST_F(SplittersTest, ViewsShareAPaneAndHiddenOnesLoseTheirId) {
    MakeSplitter();
    const int second = splitter_->AddView(1, 0, MakeView(), 400, 100);
    ASSERT_EQ(second, 2);
    Window* first = splitter_->GetView(lower_);
    Window* now = splitter_->GetView(second);
    // A pane's window is found by its id, so only the shown view may carry it. Adding a view shows
    // it at once, and the earlier one drops to id 0 and is hidden.
    const int paneId = MultiViewSplitter::IdFromRowCol(1, 0);
    EXPECT_EQ(now->Id(), paneId);
    EXPECT_TRUE(now->IsVisible());
    EXPECT_EQ(first->Id(), 0);
    EXPECT_FALSE(first->IsVisible());
    int index = -1;
    EXPECT_EQ(splitter_->GetPaneView(1, 0, &index), now);
    EXPECT_EQ(index, second);

    splitter_->ShowView(lower_);
    EXPECT_EQ(first->Id(), paneId);
    EXPECT_TRUE(first->IsVisible());
    EXPECT_EQ(now->Id(), 0);
    EXPECT_FALSE(now->IsVisible());
    EXPECT_EQ(splitter_->GetPaneView(1, 0), first);

    // Unknown indexes and windows change nothing.
    splitter_->ShowView(7);
    // Never created and never added, so no entry matches it: the calls that return a value answer
    // -1 and the shown view stays.
    Window stranger;
    splitter_->ShowViewWnd(stranger);
    EXPECT_EQ(splitter_->GetPaneView(1, 0), first);
    EXPECT_EQ(splitter_->ActivateView(stranger), -1);
    EXPECT_EQ(splitter_->DeactivateView(stranger), -1);
    EXPECT_EQ(splitter_->RemoveView(stranger), -1);

    // Removing the hidden view keeps the shown one where it is.
    EXPECT_EQ(splitter_->RemoveView(*now), 0);
    // The removed view had the highest index, 2, so lower_ (1) still names the same view.
    EXPECT_EQ(splitter_->ViewCount(), 2);
    EXPECT_EQ(splitter_->GetPaneView(1, 0), first);
    EXPECT_EQ(splitter_->GetViewPane(lower_), (vorla::win::SplitterPanePos{1, 0}));
}

TEST_F(SplittersTest, FailedViewKeepsTheOldOne) {
    MakeSplitter();
    Window* old = splitter_->GetView(lower_);
    // When the maker returns null, the view already in the pane must end up with the pane's id and
    // visible, or the pane would be left without a window.
    EXPECT_EQ(splitter_->AddView(1, 0, MakeView(true), 400, 100), -1);
    EXPECT_EQ(splitter_->ViewCount(), 2);
    EXPECT_EQ(splitter_->GetPaneView(1, 0), old);
    EXPECT_EQ(old->Id(), MultiViewSplitter::IdFromRowCol(1, 0));
    EXPECT_TRUE(old->IsVisible());
    // A pane outside the splitter is refused.
    EXPECT_EQ(splitter_->AddView(2, 0, MakeView(), 10, 10), -1);
}

// A receiver of the splitter's messages.
class Recorder : public Window {
  public:
    // Rows start at 0, so -1 means that no message has arrived.
    int activatedRow = -1;
    int focusChanged = 0;
    static const vorla::win::MessageMap& ClassMessageMap() {
        // Chained to the base map, so messages without an entry here still reach Window's
        // handlers.
        static const vorla::win::MessageMap map{
            &Window::ClassMessageMap(),
            {vorla::win::MapMessage(shellmsg::kViewActivated, &Recorder::OnActivated)}};
        return map;
    }
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    // The first parameter carries the row of the activated pane.
    vorla::win::LResult OnActivated(vorla::win::WParam w, vorla::win::LParam) {
        activatedRow = static_cast<int>(w);
        return 0;
    }
};

TEST_F(SplittersTest, ActivationTellsTheParentAndHighlightsThePane) {
    // The activation message goes to the splitter's parent, so the recorder has to be that parent
    // and stands between it and parent_.
    Recorder host;
    ASSERT_TRUE(host.Create("generic", "", vorla::win::style::Child | vorla::win::style::Visible,
                            {0, 0, 400, 300}, &parent_, 5));
    splitter_ = std::make_unique<MultiViewSplitter>();
    ASSERT_TRUE(splitter_->CreateStatic(host, 2, 1, 100, host.ClientRect()));
    splitter_->SetRowInfo(0, 150, 10);
    splitter_->AddView(0, 0, MakeView(), 400, 150);
    splitter_->AddView(1, 0, MakeView(), 400, 100);
    splitter_->RecalcLayout();

    // The 0 means success and is not an index: the view activated is number 1, in row 1.
    EXPECT_EQ(splitter_->ActivateView(*splitter_->GetView(1)), 0);
    EXPECT_EQ(host.activatedRow, 1);
    EXPECT_TRUE(splitter_->Highlight());
    const Rect border = splitter_->BorderRect(1, 0);
    // The outer frame's left and top in FOCUS_HILIGHT_COLOR_LTO, the default.
    EXPECT_EQ(vorla::win::WindowPixel(*splitter_, {border.left, border.top + 5}), Rgb(180, 75, 25));
    // The other pane keeps the plain border.
    const Rect upper = splitter_->BorderRect(0, 0);
    EXPECT_NE(vorla::win::WindowPixel(*splitter_, {upper.left, upper.top + 5}), Rgb(180, 75, 25));

    EXPECT_EQ(splitter_->DeactivateView(*splitter_->GetView(1)), 0);
    // Painting is otherwise left pending, and the pixel read next would still show the old border.
    splitter_->Update();
    EXPECT_NE(vorla::win::WindowPixel(*splitter_, {border.left, border.top + 5}), Rgb(180, 75, 25));
    // The host is a local, so its window is taken down here, while the splitter object inside it
    // still exists.
    host.Destroy();
}

TEST_F(SplittersTest, HighlightSettings) {
    struct Case {
        const char* lines;
        vorla::win::Color leftEdge;  // expected at the left edge of the active border
        bool highlighted;
    };
    // Colour parts are read as decimal despite the leading zeros: 010 gives 10, not the octal 8.
    // The colour 0 in the first case is not compared, since that case is not highlighted.
    const Case cases[] = {
        {"HighlightFocusedPane=N\n", 0, false},
        {"FocusedPaneBrokenLine=Y\n", Rgb(255, 0, 0), true},
        {"FOCUS_HILIGHT_COLOR_LTO=010,020,030\n", Rgb(10, 20, 30), true},
        // Not a colour: the default.
        {"FOCUS_HILIGHT_COLOR_LTO=blue\n", Rgb(180, 75, 25), true},
        // A switch of another length than one character gives its default (on, whole lines).
        {"HighlightFocusedPane=No\n", Rgb(180, 75, 25), true},
        {"HighlightFocusedPane=Yes\n", Rgb(180, 75, 25), true},
        {"FocusedPaneBrokenLine=Yes\n", Rgb(180, 75, 25), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        // Written before the splitter is made, and each case makes a new one, so each sees its own
        // settings.
        WriteCommonIni(c.lines);
        MakeSplitter();
        // The setting can be asked of a splitter without a window, so a temporary is enough.
        EXPECT_EQ(TreeSplitter().HighlightOn(), c.highlighted);
        splitter_->ActivateView(*splitter_->GetView(0));
        splitter_->Update();
        const Rect border = splitter_->BorderRect(0, 0);
        // With a broken line the sampled point has to fall on a dash and not in a gap; two pixels
        // below the top it does.
        const vorla::win::Color pixel = vorla::win::WindowPixel(*splitter_, {border.left, border.top + 2});
        if (c.highlighted) {
            EXPECT_EQ(pixel, c.leftEdge);
        } else {
            // The plain border's colour is not fixed here; it must only be neither of the two
            // highlight colours.
            EXPECT_NE(pixel, Rgb(180, 75, 25));
            EXPECT_NE(pixel, Rgb(255, 0, 0));
        }
        // The next case creates a splitter under the same parent with the same id, and TearDown
        // runs only after the last case.
        splitter_->Destroy();
        splitter_.reset();
    }
}

TEST_F(SplittersTest, LockedSplitterKeepsItsBarsAndSizes) {
    MakeSplitter();
    splitter_->SetLock(true);
    const int before = splitter_->RowHeight(0);
    const Rect bar = splitter_->RowBarRect(0);
    // Bars are 4 pixels high, so this is 2 below the top, a point on the bar itself and not on a
    // pane.
    vorla::win::testing::ClickAt(*splitter_, {bar.left + 20, (bar.top + bar.bottom) / 2});
    EXPECT_FALSE(splitter_->IsTracking());
    EXPECT_EQ(splitter_->RowHeight(0), before);
}

TEST_F(SplittersTest, TreeSplitterHighlightsItsFirstPane) {
    TreeSplitter tree;
    ASSERT_TRUE(tree.CreateStatic(parent_, 2, 1, 101, parent_.ClientRect()));
    Window top;
    Window bottom;
    // No AddView here: the id from IdFromRowCol is what makes a child the window of its pane. Its
    // empty rectangle is filled in by RecalcLayout.
    ASSERT_TRUE(top.Create("generic", "", vorla::win::style::Child | vorla::win::style::Visible, {}, &tree,
                           TreeSplitter::IdFromRowCol(0, 0)));
    ASSERT_TRUE(bottom.Create("generic", "", vorla::win::style::Child | vorla::win::style::Visible, {}, &tree,
                              TreeSplitter::IdFromRowCol(1, 0)));
    tree.SetRowInfo(0, 200, 10);
    tree.RecalcLayout();
    tree.SetHighlightPanes(&top, &bottom);
    tree.SetActivePane(0, 0, nullptr);
    tree.SetHighlight(true);
    // Switching the highlight is followed by a redraw and an Update both times, so that the pixel
    // read shows the new state.
    tree.RedrawSplitBars();
    tree.Update();
    const Rect border = tree.BorderRect(0, 0);
    EXPECT_EQ(vorla::win::WindowPixel(tree, {border.left, border.top + 5}), Rgb(180, 75, 25));
    tree.SetHighlight(false);
    tree.RedrawSplitBars();
    tree.Update();
    EXPECT_NE(vorla::win::WindowPixel(tree, {border.left, border.top + 5}), Rgb(180, 75, 25));
    // The pane objects were declared after the tree and go out of scope before it, so the windows
    // are destroyed while all three still exist.
    tree.Destroy();
}

// The frame's outer splitter marks its first column (the navigation pane) wherever that
// column stands: right to left it is the one at the right edge, and the work area at the
// left edge stays unmarked.
TEST_F(SplittersTest, TreeSplitterHighlightsItsFirstColumnOnItsSideInBothDirections) {
    for (const bool mirrored : {false, true}) {
        SCOPED_TRACE(mirrored ? "right to left" : "left to right");
        TreeSplitter outer;
        ASSERT_TRUE(outer.CreateStatic(parent_, 1, 2, 101, parent_.ClientRect()));
        Window tree;
        Window work;
        // Ids follow the logical column: the navigation pane is column 0 in both directions, and
        // only its place changes.
        ASSERT_TRUE(tree.Create("generic", "", vorla::win::style::Child | vorla::win::style::Visible, {}, &outer,
                                TreeSplitter::IdFromRowCol(0, 0)));
        ASSERT_TRUE(work.Create("generic", "", vorla::win::style::Child | vorla::win::style::Visible, {}, &outer,
                                TreeSplitter::IdFromRowCol(0, 1)));
        outer.SetColumnInfo(0, 120, 10);
        // Set before RecalcLayout, which places the columns.
        outer.SetMirrored(mirrored);
        outer.RecalcLayout();
        outer.SetHighlightPanes(&tree, nullptr);
        outer.SetActivePane(0, 0, nullptr);
        outer.SetHighlight(true);
        outer.RedrawSplitBars();
        outer.Update();
        const Rect marked = outer.BorderRect(0, 0);
        const Rect unmarked = outer.BorderRect(0, 1);
        // BorderRect takes the logical column too. Left to right, column 0 starts at 0; mirrored,
        // it starts to the right of the work area, so its left is not 0.
        EXPECT_EQ(marked.left == 0, !mirrored);
        EXPECT_EQ(vorla::win::WindowPixel(outer, {marked.left, marked.top + 5}), Rgb(180, 75, 25));
        EXPECT_NE(vorla::win::WindowPixel(outer, {unmarked.left, unmarked.top + 5}), Rgb(180, 75, 25));
        outer.Destroy();
    }
}

// The work area's bars are 4 pixels wide; the tree splitter keeps the platform's.
TEST_F(SplittersTest, WorkAreaBarsAreFourPixelsAndTheTreeKeepsThePlatformsWidth) {
    MakeSplitter();
    EXPECT_EQ(splitter_->RowBarRect(0).Height(), 4);
    // The gap between the two borders must equal the bar's own height, so panes and bar meet
    // without overlap or spare pixels.
    EXPECT_EQ(splitter_->BorderRect(1, 0).top - splitter_->BorderRect(0, 0).bottom, 4);
    TreeSplitter tree;
    ASSERT_TRUE(tree.CreateStatic(parent_, 1, 2, 101, parent_.ClientRect()));
    tree.SetColumnInfo(0, 100, 10);
    tree.RecalcLayout();
    EXPECT_EQ(tree.ColumnBarRect(0).Width(), vorla::win::Splitter::kBarSize);
    tree.Destroy();
}

namespace {
// A minimal form with a designed height of its own. The test asks InitialHeight for it and assumes
// no pixel count from the template's 40.
class UpperForm : public ABaseFormView {
  public:
    static constexpr int kTemplate = 9963;
    UpperForm() : ABaseFormView("UpperForm", kTemplate) {
        // The templates are shared by the whole process, so the source is added only if the number
        // is not there yet.
        if (vorla::win::Templates().Find(kTemplate) == nullptr)
            vorla::win::Templates().AddSource("splitter test form", "dialog 9963 UpperForm 0 0 200 40 child\n"
                                                                    "  edit 3001 \"\" 10 10 100 12\n"
                                                                    "end\n");
    }
};
}  // namespace

// A form in the first pane keeps its designed height (plus 5 pixels): a bar below that
// line is not dragged above it; a bar above it still moves.
TEST_F(SplittersTest, TheBarStaysBelowTheUpperFormsDesignedHeight) {
    splitter_ = std::make_unique<MultiViewSplitter>();
    ASSERT_TRUE(splitter_->CreateStatic(parent_, 2, 1, 100, parent_.ClientRect()));
    // Points into a view that the splitter owns. The maker sets it only after CreateView succeeds,
    // so it stays null on failure.
    UpperForm* form = nullptr;
    ASSERT_EQ(splitter_->AddView(0, 0,
                                 [&form](Window& parent, int id, const Rect& rect) -> std::unique_ptr<Window> {
                                     auto f = std::make_unique<UpperForm>();
                                     if (!f->CreateView(parent, id, rect))
                                         return nullptr;
                                     form = f.get();
                                     return f;
                                 },
                                 400, 200),
              0);
    ASSERT_EQ(splitter_->AddView(1, 0, MakeView(), 400, 100), 1);
    ASSERT_NE(form, nullptr);
    const int designed = form->InitialHeight();
    ASSERT_GT(designed, 0);
    // The bar starts at designed + 40 and is later dragged 20 further, which must fit in a window
    // 300 high.
    ASSERT_LT(designed + 40, 250);
    splitter_->SetRowInfo(0, designed + 40, 10);
    splitter_->RecalcLayout();
    namespace t = vorla::win::testing;

    Rect bar = splitter_->RowBarRect(0);
    // The press lands one pixel into the bar and that offset is kept: moving from top + 1 to top +
    // 21 shifts the bar by 20, from designed + 40 to designed + 60.
    t::PressMouseAt(*splitter_, {50, bar.top + 1});
    ASSERT_TRUE(splitter_->IsTracking());
    // Dragged above the form's height: the bar stays.
    t::DragMouseTo(*splitter_, {50, designed});
    // The move is refused as a whole: the row stays at designed + 40 and does not stop at the
    // limit of designed + 5.
    EXPECT_EQ(splitter_->RowHeight(0), designed + 40);
    // Below it the bar follows.
    t::DragMouseTo(*splitter_, {50, bar.top + 21});
    // Read before the button is released, so the height follows during the drag.
    EXPECT_EQ(splitter_->RowHeight(0), designed + 60);
    t::ReleaseMouseAt(*splitter_, {50, bar.top + 21});
    EXPECT_FALSE(splitter_->IsTracking());

    // A page whose upper pane opens shorter than the form: its bar is taken and moves.
    splitter_->SetRowInfo(0, designed - 30, 10);
    splitter_->RecalcLayout();
    bar = splitter_->RowBarRect(0);
    t::PressMouseAt(*splitter_, {50, bar.top + 1});
    ASSERT_TRUE(splitter_->IsTracking());
    t::DragMouseTo(*splitter_, {50, bar.top + 11});
    EXPECT_EQ(splitter_->RowHeight(0), designed - 20);
    t::ReleaseMouseAt(*splitter_, {50, bar.top + 11});
}
