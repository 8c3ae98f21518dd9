// The dialog splitter: its colour settings, the highlighted border of the focused pane
// (solid or broken line), bars dragged by the mouse messages, the lock, and commands
// passed on to the parent. Checked on the rendered pixels.
#include <fstream>

#include "FormsFixture.h"
#include "forms/ADlgSplitter.h"
#include "platform/win/Controls.h"
#include "platform/win/DrawContext.h"

using vorla::win::Color;
using vorla::win::Rect;
using vorla::win::Rgb;
using vorla::win::Window;
namespace msg = vorla::win::msg;
namespace style = vorla::win::style;

namespace {

// A parent that counts the commands reaching it.
class CommandParent : public Window {
public:
    int commands = 0;
    int lastId = 0;

protected:
    // The base handler still runs because it stands on the left of the "or". The true on the right
    // then reports the command as handled, whatever the base returned.
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override {
        ++commands;
        lastId = id;
        return Window::OnCommand(id, code, control, result) || true;
    }
};

class DialogSplitterTest : public FormsFixture {
protected:
    void SetUp() override {
        FormsFixture::SetUp();
        ASSERT_TRUE(parent_.Create("generic", "", style::Popup | style::Visible, {0, 0, 400, 300}, nullptr, 0));
    }
    // The splitter goes before the parent window it was created in, and the parent goes before the
    // base fixture takes down its own part.
    void TearDown() override {
        splitter_.reset();
        parent_.Destroy();
        FormsFixture::TearDown();
    }
    // A splitter of rows x 1 with an edit in each pane.
    ADlgSplitter& Make(int rows) {
        // Assigning the new splitter deletes the one from an earlier call, so a reference returned
        // by that call is no longer valid.
        splitter_ = std::make_unique<ADlgSplitter>();
        EXPECT_TRUE(splitter_->CreateStatic(parent_, rows, 1, 0xE900, {0, 0, 400, 300}));
        panes_.clear();
        for (int r = 0; r < rows; ++r) {
            auto pane = std::make_unique<vorla::win::Edit>();
            // The id made from row and column ties the edit to its cell. The 10 x 10 rectangle is
            // only a start value; RecalcLayout gives the pane its real size once all panes exist.
            EXPECT_TRUE(pane->Create("edit", "", style::Child | style::Visible | style::TabStop, {0, 0, 10, 10},
                                     splitter_.get(), vorla::win::Splitter::IdFromRowCol(r, 0)));
            panes_.push_back(std::move(pane));
        }
        splitter_->RecalcLayout();
        return *splitter_;
    }
    // Takes splitter coordinates, the same ones BorderRect and RowBarRect answer in, so their
    // edges can be used without conversion.
    Color Pixel(int x, int y) { return vorla::win::WindowPixel(*splitter_, {x, y}); }

    CommandParent parent_;
    std::unique_ptr<ADlgSplitter> splitter_;
    std::vector<std::unique_ptr<vorla::win::Edit>> panes_;
};

// A value is accepted by its length: three groups of three digits and two commas make eleven
// characters. 255,0,0 has seven and 255,000,0000 has twelve, so both give the fallback.
// 999,300,256 has the right length, and each part above 255 is cut to 255.
TEST(DialogSplitterColours, SettingsOfElevenCharactersOnly) {
    struct Case {
        const char* value;
        Color colour;
    };
    const Color fallback = Rgb(1, 2, 3);
    for (const Case& c : {Case{"255,000,000", Rgb(255, 0, 0)}, Case{"180,075,025", Rgb(180, 75, 25)},
                          Case{"255,0,0", fallback}, Case{"", fallback}, Case{"255,000,0000", fallback},
                          Case{"999,300,256", Rgb(255, 255, 255)}}) {
        EXPECT_EQ(ADlgSplitter::ParseColour(c.value, fallback), c.colour) << c.value;
    }
}

TEST_F(DialogSplitterTest, TheFocusedPaneIsHighlightedInTheConfiguredColours) {
    // Only the outer top-left colour is set by this test. The 245,5,25 and 145,95,75 expected
    // further down are defaults.
    SetCommonSetting("Splitter", "FOCUS_HILIGHT_COLOR_LTO", "010,200,030");
    ADlgSplitter& s = Make(2);
    EXPECT_EQ(s.Colour(ADlgSplitter::kOuterTopLeft), Rgb(10, 200, 30));
    // A short value falls back to the default.
    EXPECT_EQ(s.Colour(ADlgSplitter::kOuterBottomRight), Rgb(245, 5, 25));
    Rect lower = s.BorderRect(1, 0);
    Rect upper = s.BorderRect(0, 0);
    // Before any pane was activated the borders are the standard ones.
    panes_[1]->SetFocus();
    // Keyboard focus alone does not switch the highlight on; the border stays in the system shadow
    // colour until FocusPane is called.
    EXPECT_EQ(Pixel(lower.left + 10, lower.top), vorla::win::SystemColor(vorla::win::syscolor::ButtonShadow));
    s.FocusPane(*panes_[1]);
    EXPECT_TRUE(s.HighlightActive());
    // The border is two lines thick with a colour for each: the outer line at top, the inner one
    // at top + 1. The bottom of a rectangle is exclusive, so its last row is bottom - 1.
    EXPECT_EQ(Pixel(lower.left + 10, lower.top), Rgb(10, 200, 30));
    EXPECT_EQ(Pixel(lower.left + 10, lower.bottom - 1), Rgb(245, 5, 25));
    EXPECT_EQ(Pixel(lower.left + 10, lower.top + 1), Rgb(145, 95, 75));
    EXPECT_EQ(Pixel(upper.left + 10, upper.top), vorla::win::SystemColor(vorla::win::syscolor::ButtonShadow));
    // The highlight follows the focus.
    s.FocusPane(*panes_[0]);
    EXPECT_EQ(Pixel(upper.left + 10, upper.top), Rgb(10, 200, 30));
    // The pane that lost the activation must be repainted as well, or two panes would look
    // focused.
    EXPECT_EQ(Pixel(lower.left + 10, lower.top), vorla::win::SystemColor(vorla::win::syscolor::ButtonShadow));
}

// A pane whose field has the focus (a click into it) keeps it there when the pane is
// activated; a pane without the focus takes it.
TEST_F(DialogSplitterTest, ActivatingThePaneLeavesTheFocusOnItsField) {
    // Built by hand instead of with Make, because each pane here has to be a container with an
    // edit inside it, not the edit itself.
    splitter_ = std::make_unique<ADlgSplitter>();
    ASSERT_TRUE(splitter_->CreateStatic(parent_, 2, 1, 0xE900, {0, 0, 400, 300}));
    std::vector<std::unique_ptr<Window>> forms;
    std::vector<std::unique_ptr<vorla::win::Edit>> fields;
    for (int r = 0; r < 2; ++r) {
        auto form = std::make_unique<Window>();
        ASSERT_TRUE(form->Create("generic", "", style::Child | style::Visible, {0, 0, 100, 100}, splitter_.get(),
                                 vorla::win::Splitter::IdFromRowCol(r, 0)));
        auto field = std::make_unique<vorla::win::Edit>();
        ASSERT_TRUE(field->Create("edit", "", style::Child | style::Visible | style::TabStop, {5, 5, 60, 20},
                                  form.get(), 100 + r));
        forms.push_back(std::move(form));
        fields.push_back(std::move(field));
    }
    splitter_->RecalcLayout();
    fields[0]->SetFocus();
    splitter_->FocusPane(*forms[0]);
    EXPECT_EQ(Window::Focus(), fields[0].get());
    EXPECT_TRUE(splitter_->HighlightActive());
    // The focus is still on a field of the other pane, so nothing inside this one holds it and the
    // pane window itself receives it.
    splitter_->FocusPane(*forms[1]);
    EXPECT_EQ(Window::Focus(), forms[1].get());
    // Child windows are released before the forms that contain them, and both before TearDown
    // deletes the splitter.
    fields.clear();
    forms.clear();
}

// A setting of another length than its own gives the default, however it begins.
TEST_F(DialogSplitterTest, SettingsOfAnotherLengthGiveTheDefaults) {
    // The line breaks inside the value put four settings into the section with one call. YES and
    // No are longer than the single letter expected, and 010,200,0300 has twelve characters, so
    // these three give defaults. The last colour has eleven and is taken, which shows that one bad
    // setting does not spoil the others.
    SetCommonSetting("Splitter", "FocusedPaneBrokenLine", "YES\nHighlightFocusedPane=No\n"
                                 "FOCUS_HILIGHT_COLOR_LTO=010,200,0300\nFOCUS_HILIGHT_COLOR_BROKEN=000,000,255");
    ADlgSplitter& s = Make(2);
    EXPECT_FALSE(s.BrokenLine());
    EXPECT_TRUE(s.HighlightOn());
    EXPECT_EQ(s.Colour(ADlgSplitter::kOuterTopLeft), Rgb(180, 75, 25));
    EXPECT_EQ(s.Colour(ADlgSplitter::kBrokenLine), Rgb(0, 0, 255));
}

TEST_F(DialogSplitterTest, BrokenLine) {
    SetCommonSetting("Splitter", "FocusedPaneBrokenLine", "Y");
    ADlgSplitter& s = Make(2);
    s.FocusPane(*panes_[0]);
    Rect upper = s.BorderRect(0, 0);
    int red = 0;
    // Counts the pixels in the broken line's default red over the first 40 of the top edge. A
    // solid line would give 40 and a missing one 0, so the bounds accept any dash pattern in
    // between.
    for (int x = upper.left; x < upper.left + 40; ++x) {
        red += Pixel(x, upper.top) == Rgb(255, 0, 0) ? 1 : 0;
    }
    // Dashes: red with gaps.
    EXPECT_GT(red, 5);
    EXPECT_LT(red, 40);
}

TEST_F(DialogSplitterTest, HighlightOff) {
    SetCommonSetting("Splitter", "HighlightFocusedPane", "N");
    ADlgSplitter& off = Make(2);
    // The pane is activated all the same, so the plain border below comes from the setting and not
    // from a lack of focus.
    off.FocusPane(*panes_[0]);
    EXPECT_FALSE(off.HighlightOn());
    Rect r = off.BorderRect(0, 0);
    EXPECT_EQ(Pixel(r.left + 10, r.top), vorla::win::SystemColor(vorla::win::syscolor::ButtonShadow));
}

TEST_F(DialogSplitterTest, ASinglePaneNeverHighlights) {
    ADlgSplitter& s = Make(1);
    // With one pane there is nothing to tell apart, so activating it leaves the standard border
    // even though no setting turns the highlight off.
    s.FocusPane(*panes_[0]);
    Rect r = s.BorderRect(0, 0);
    EXPECT_EQ(Pixel(r.left + 10, r.top), vorla::win::SystemColor(vorla::win::syscolor::ButtonShadow));
}

TEST_F(DialogSplitterTest, BarsAreDraggedUnlessLocked) {
    ADlgSplitter& s = Make(2);
    int before = s.RowHeight(0);
    Rect bar = s.RowBarRect(0);
    int x = 100;
    // The middle of the bar is used so that the press hits it whatever its thickness.
    int y = bar.top + bar.Height() / 2;
    EXPECT_NE(s.HitTest({x, y}), 0);
    s.Send(msg::LButtonDown, 1, vorla::win::MakeLParam(x, y));
    EXPECT_TRUE(s.IsTracking());
    s.Send(msg::MouseMove, 1, vorla::win::MakeLParam(x, y + 40));
    s.Send(msg::LButtonUp, 0, vorla::win::MakeLParam(x, y + 40));
    EXPECT_FALSE(s.IsTracking());
    EXPECT_EQ(s.RowHeight(0), before + 40);
    // The row height includes the border, which takes kBorder at the top and again at the bottom
    // of the pane.
    EXPECT_EQ(panes_[0]->WindowRect().Height(), before + 40 - 2 * vorla::win::Splitter::kBorder);

    s.SetLock(true);
    // The first drag moved the bar by 40, so its place is read again; a press at the old spot
    // would miss it and prove nothing about the lock.
    bar = s.RowBarRect(0);
    y = bar.top + bar.Height() / 2;
    s.Send(msg::LButtonDown, 1, vorla::win::MakeLParam(x, y));
    s.Send(msg::MouseMove, 1, vorla::win::MakeLParam(x, y - 60));
    s.Send(msg::LButtonUp, 0, vorla::win::MakeLParam(x, y - 60));
    EXPECT_EQ(s.RowHeight(0), before + 40);
    // Locked, no border is drawn.
    Rect r = s.BorderRect(0, 0);
    EXPECT_NE(Pixel(r.left + 10, r.top), vorla::win::SystemColor(vorla::win::syscolor::ButtonShadow));
}

TEST_F(DialogSplitterTest, CommandsItDoesNotHandleGoToTheParent) {
    ADlgSplitter& s = Make(2);
    s.SendCommand(4711, 0, panes_[0].get());
    EXPECT_EQ(parent_.commands, 1);
    EXPECT_EQ(parent_.lastId, 4711);
}

}  // namespace
