// The bubble message, the custom control and the form-hosting dialog.
#include "FormsFixture.h"
#include "forms/ABaseDialog.h"
#include "SampleForm.h"
#include "forms/ABaseFormDlg.h"
#include "forms/BubbleMsg.h"
#include "platform/win/Clock.h"
#include "platform/win/Controls.h"
#include "platform/win/FormsSupport.h"
#include "platform/win/Styles.h"
#include "platform/win/WindowShapes.h"

using vorla::win::Dialog;
using vorla::win::Point;
using vorla::win::Rect;
using vorla::win::Window;
namespace style = vorla::win::style;

namespace {

// Fixture with a popup owner window and an edit in it that holds the focus. The focused edit
// matters twice: ShowAt returns 0 when no window has the focus, and the tests check that the edit
// keeps it while a bubble is up.
class BubbleTest : public FormsFixture {
protected:
    void SetUp() override {
        FormsFixture::SetUp();
        ASSERT_TRUE(owner_.Create("generic", "", style::Popup, {100, 100, 500, 400}, nullptr, 0));
        // The rectangle is in the owner's client coordinates, so the edit's top-left corner is at
        // client (10, 10); OwnerShowsItAtAControl relies on that point.
        ASSERT_TRUE(edit_.Create("edit", "", style::Child | style::Visible | style::TabStop, {10, 10, 110, 30}, &owner_,
                                 5));
        owner_.Show(true);
        edit_.SetFocus();
    }
    // The delay as the only installation setting: earlier ones are dropped.
    void SetDelay(const char* value) {
        // Removing a file that does not exist is no error, so the first call works as well as
        // later ones.
        std::filesystem::remove(root_ / "vorlacom" / "tab" / "vorlacom.ini");
        SetCommonSetting("BubbleMsg", "ErrorMsgTimeDelay", value);
    }
    Window owner_;
    vorla::win::Edit edit_;
};

// With a width of 120 and the point (400, 300), the right edge is 400 - 10 = 390, the left 390 -
// 120 = 270, the bottom 300 - 3 = 297 and the top 297 - 20 = 277. For x = 50 the left edge would
// be 50 - 10 - 120 = -80, so the bubble moves to 0 and keeps its width. For y = -40 the top would
// be -63, so it moves to 0 and keeps its height.
TEST_F(BubbleTest, StandsAboveAndLeftOfThePointAndStaysOnScreen) {
    BubbleMsg bubble;
    ASSERT_EQ(bubble.Create(&owner_), 1);
    EXPECT_EQ(bubble.Text(), "BubbleError");
    bubble.SetWidth(120);
    struct Case {
        Point at;
        Rect expected;
    } cases[] = {
        {{400, 300}, {270, 277, 390, 297}},  // body ends 10 pixels left of the point, 3 above
        {{50, 300}, {0, 277, 120, 297}},     // too far left: the screen's left edge
        {{400, -40}, {270, 0, 390, 20}},     // above the screen's top
    };
    for (const auto& c : cases) {
        ASSERT_EQ(bubble.ShowAt("Wrong code", c.at), 1);
        EXPECT_EQ(bubble.WindowRect(), c.expected);
        EXPECT_TRUE(bubble.IsVisible());
        EXPECT_TRUE(edit_.HasFocus());  // shown without taking the focus
    }
    // Measured inside the 120 by 20 window. The body stops 9 pixels short of the right edge to
    // leave room for the pointer.
    EXPECT_EQ(bubble.BodyRect(), (Rect{0, 0, 111, 20}));
    Point p[3];
    bubble.PointerCorners(p);
    // The tip lies 5 pixels past the window's right and bottom edges, so the window shows just the
    // start of the pointer. The other two corners sit on the body's last column, x = 110, at
    // heights 5 and 15.
    EXPECT_EQ(p[0], (Point{125, 25}));
    EXPECT_EQ(p[1], (Point{110, 5}));
    EXPECT_EQ(p[2], (Point{110, 15}));
    EXPECT_EQ(bubble.TextRect(), (Rect{5, 3, 130, 17}));
    EXPECT_EQ(bubble.Hide(), 1);
    // A second Hide finds nothing shown and returns 0; the first one has also cleared the text.
    EXPECT_EQ(bubble.Hide(), 0);
    EXPECT_TRUE(bubble.BubbleText().empty());
}

TEST_F(BubbleTest, NothingIsShownWithoutAFocusedWindow) {
    BubbleMsg bubble;
    ASSERT_EQ(bubble.Create(&owner_), 1);
    // Destroying the owner takes its focused edit with it, which leaves no window with the focus.
    owner_.Destroy();
    EXPECT_EQ(Window::Focus(), nullptr);
    EXPECT_EQ(bubble.ShowAt("x", {300, 300}), 0);
    EXPECT_FALSE(bubble.IsVisible());
}

// The delay is in seconds, while the test clock counts milliseconds. Text that is no number gives
// 60, and a negative number is kept as it is. The upper limit comes from the milliseconds: 2147483
// * 1000 still fits a signed 32-bit integer, one second more does not.
TEST_F(BubbleTest, DelayHidesTheBubbleAndASecondTextRestartsIt) {
    struct Case {
        const char* value;
        int delay;
    } cases[] = {{"5", 5}, {"0", 0}, {"soon", 60}, {"-2", -2},
                 // Beyond what the timer counts: the longest it can wait.
                 {"99999999999999", 2147483}};
    for (const auto& c : cases) {
        SetDelay(c.value);
        BubbleMsg bubble;
        // Delay can be asked before Create, so no window is needed for this loop.
        EXPECT_EQ(bubble.Delay(), c.delay) << c.value;
    }
    SetDelay("5");
    BubbleMsg bubble;
    ASSERT_EQ(bubble.Create(&owner_), 1);
    // The first text would end at 5000 ms. The second comes at 3000 and starts the wait again, so
    // the bubble is still up at 6000 and goes at 3000 + 5000 = 8000.
    bubble.ShowAt("First", {300, 300});
    vorla::win::AdvanceClock(3000);
    bubble.ShowAt("Second", {300, 300});
    EXPECT_EQ(bubble.BubbleText(), u"Second");
    vorla::win::AdvanceClock(3000);
    EXPECT_TRUE(bubble.IsVisible());
    vorla::win::AdvanceClock(2000);
    EXPECT_FALSE(bubble.IsVisible());
    // Hiding by the timer must also stop it, otherwise it would go on firing for a hidden bubble.
    EXPECT_EQ(bubble.RunningTimer(), 0u);

    // A delay of 0 means no hiding at all: the bubble outlasts ten minutes.
    SetDelay("0");
    BubbleMsg lasting;
    ASSERT_EQ(lasting.Create(&owner_), 1);
    lasting.ShowAt("Stays", {300, 300});
    vorla::win::AdvanceClock(600000);
    EXPECT_TRUE(lasting.IsVisible());
}

TEST_F(BubbleTest, OwnerShowsItAtAControl) {
    // Far enough from the screen's left edge for the whole text to stand left of the control.
    const Rect placed = owner_.WindowRect();
    // The move keeps the owner's size. Near the left edge the bubble would be pushed back onto the
    // screen, and its right edge would no longer be 10 pixels left of the control.
    owner_.Move({400, placed.top, 400 + placed.Width(), placed.bottom});
    BubbleMsg bubble;
    ASSERT_EQ(bubble.Create(&owner_), 1);
    ASSERT_EQ(bubble.ShowFor(edit_, "Field is required"), 1);
    Point corner = owner_.ClientToScreen({10, 10});
    // ShowFor uses the same offsets as ShowAt, measured from the control's top-left corner on the
    // screen.
    EXPECT_EQ(bubble.WindowRect().right, corner.x - 10);
    EXPECT_EQ(bubble.WindowRect().bottom, corner.y - 3);
    EXPECT_GT(bubble.Width(), 10);
}

TEST_F(BubbleTest, TheBalloonIsARoundedBodyWithItsPointerAboveOtherWindows) {
    BubbleMsg bubble;
    ASSERT_EQ(bubble.Create(&owner_), 1);
    EXPECT_TRUE(vorla::win::IsTopMost(bubble));
    bubble.SetWidth(120);
    ASSERT_EQ(bubble.ShowAt("Wrong code", {400, 300}), 1);
    EXPECT_TRUE(vorla::win::HasWindowShape(bubble));
    EXPECT_TRUE(edit_.HasFocus());
    const std::uint32_t fill = vorla::win::SystemColor(vorla::win::syscolor::InfoBackground);
    // Points are in the bubble's own coordinates, and the fill colour tells inside from outside.
    // At x = 113 the pointer's edges, drawn from (110, 5) and (110, 15) to (125, 25), are at y = 9
    // and y = 17, so y = 10 is inside and y = 2 is outside. The points (2, 10) and (60, 2) lie
    // outside the text rectangle, which starts at (5, 3), so no letter can cover them.
    struct Case {
        Point at;
        bool filled;
    } cases[] = {
        {{2, 10}, true},     // the body's left edge, half way down
        {{60, 2}, true},     // along the top
        {{0, 0}, false},     // the rounded corner leaves the top-left pixel out
        {{113, 10}, true},   // the pointer beyond the body
        {{113, 2}, false},   // beside the pointer
    };
    for (const auto& c : cases) {
        EXPECT_EQ(vorla::win::WindowPixel(bubble, c.at) == fill, c.filled) << c.at.x << "," << c.at.y;
    }
}

TEST_F(BubbleTest, AnEmptyTextPaintsNothing) {
    BubbleMsg bubble;
    ASSERT_EQ(bubble.Create(&owner_), 1);
    bubble.SetWidth(120);
    // An empty text still counts as shown and returns 1; what is missing is the painting, checked
    // at a pixel well inside the body.
    ASSERT_EQ(bubble.ShowAt("", {400, 300}), 1);
    EXPECT_NE(vorla::win::WindowPixel(bubble, {60, 10}), vorla::win::SystemColor(vorla::win::syscolor::InfoBackground));
}

// --- Custom control --------------------------------------------------------------------

constexpr const char* kCustomTemplate = R"(
dialog 9201 CustomHost 0 0 150 60
  control "Custom" 6100 "" 7 7 100 14
  defbutton 1 "OK" 90 40 50 14
end
)";

// Covers both ways a custom control gets its window: 6100 is attached to the child that the
// template creates, 6101 creates its own from a text, a position and a size. The class is
// registered before the dialog opens because the template names it.
TEST_F(FormsFixture, CustomControlsTakeOverTemplateChildrenOrMakeTheirOwn) {
    ASSERT_TRUE(RegisterCustomWindowClass());
    // A static local is initialised once per process, so repeating the test does not add the
    // template a second time.
    static const bool added = vorla::win::Templates().AddSource("custom test", kCustomTemplate);
    (void)added;
    struct Host : ABaseDialog {
        Host() : ABaseDialog(nullptr, "CustomHost", 9201) {
            AddControl(6100, std::make_unique<CustomControl>(this, 6100), BDLG_GENERAL);
            AddButton(1);
        }
    } host;
    script_->OnDialog([](Dialog& dlg) {
        auto* c = dynamic_cast<CustomControl*>(static_cast<Host&>(dlg).GetControl(6100, 0));
        ASSERT_NE(c, nullptr);
        EXPECT_TRUE(c->IsWindow());
        EXPECT_EQ(c->ClassName(), "Custom");
        CustomControl own(&dlg, 6101, "Caf\xE9", 5, 30, 60, 12);
        EXPECT_TRUE(own.IsWindow());
        // The text goes in as the single byte E9 and is read back as UTF-8, where the same letter
        // takes two bytes.
        EXPECT_EQ(own.Text(), "Caf\xC3\xA9");
        // Position and size become edges: 5 + 60 = 65 and 30 + 12 = 42.
        EXPECT_EQ(own.WindowRect(), (Rect{5, 30, 65, 42}));
        WindowClassRecord r;
        own.FillWindowClass(r);
        EXPECT_EQ(r.style, 16394u);
        EXPECT_EQ(r.background, 5);
        EXPECT_EQ(r.className, "Custom");
        dlg.EndDialog(1);
    });
    EXPECT_EQ(host.DoModal(), 1);
}

// --- Form-hosting dialog ----------------------------------------------------------------

// The sample list above the sample form, or the list alone.
using HostDialog = SampleFormDialog;

// Gives the hosting dialog a main window that covers the whole work area.
class FormDialogTest : public FormsFixture {
protected:
    void SetUp() override {
        FormsFixture::SetUp();
        Rect work = vorla::win::WorkAreaRect();
        ASSERT_TRUE(main_.Create("generic", "", style::Popup, work, nullptr, 0));
        vorla::win::SetMainWindow(&main_);
    }
    void TearDown() override {
        // The registered pointer is cleared while main_ still exists, so it never points to a
        // destroyed window.
        vorla::win::SetMainWindow(nullptr);
        FormsFixture::TearDown();
    }
    Window main_;
};

TEST_F(FormDialogTest, OpensAtTwoThirdsAndRunsItsTimersOnce) {
    UseRightToLeft();
    HostDialog d(nullptr);
    script_->OnDialog([](Dialog& dlg) {
        auto& h = static_cast<HostDialog&>(dlg);
        Window* listBox = h.list.Child(202);
        Rect work = vorla::win::WorkAreaRect();
        // The division comes first, and the order shows in the rounding: a width of 1001 gives 333
        // * 2 = 666, while 2002 / 3 would give 667.
        EXPECT_EQ(dlg.WindowRect().Width(), (work.Width() / 3) * 2);
        EXPECT_EQ(dlg.WindowRect().Height(), (work.Height() / 3) * 2);
        EXPECT_EQ(dlg.WindowRect().left, work.left);
        EXPECT_EQ(dlg.WindowRect().top, work.top);
        // Taken before the clock moves, because the mirroring is done by a timer after the dialog
        // has opened.
        Rect before = listBox->WindowRect();
        vorla::win::AdvanceClock(5000);
        // Mirrored once: each form reads right to left, its controls moved to the far side.
        EXPECT_EQ(h.list.LanguageDirection(), 'R');
        EXPECT_EQ(h.form.LanguageDirection(), 'R');
        Rect mirrored = listBox->WindowRect();
        // Mirroring turns the distance from the left into one from the right: in a form 300 wide,
        // a box from 10 to 110 gets its left edge at 300 - 110 = 190.
        EXPECT_EQ(mirrored.left, h.list.ClientRect().Width() - before.right);
        EXPECT_TRUE(listBox->HasFocus());
        // A second mirroring would move the box again, so an unchanged place shows that the timer
        // did not repeat.
        vorla::win::AdvanceClock(5000);
        EXPECT_EQ(listBox->WindowRect(), mirrored);
        // The splitter fills the dialog less a margin of 5.
        EXPECT_EQ(h.DialogSplitter().WindowRect(),
                  (Rect{5, 5, dlg.ClientRect().right - 5, dlg.ClientRect().bottom - 5}));
        dlg.EndDialog(1);
    });
    EXPECT_EQ(d.DoModal(), 1);
}

TEST_F(FormDialogTest, PaneKeysAndCloseChecks) {
    HostDialog d(nullptr);
    script_->OnDialog([](Dialog& dlg) {
        auto& h = static_cast<HostDialog&>(dlg);
        // The focus is on a control inside a form, not on the form itself, hence the test for a
        // child.
        auto inForm = [](const Window& form) { return Window::Focus() != nullptr && Window::Focus()->IsChildOf(form); };
        h.list.Child(202)->SetFocus();
        EXPECT_EQ(h.SwitchPaneFocus(), 1);
        EXPECT_TRUE(inForm(h.form));
        EXPECT_EQ(h.FocusPaneByDigit('1'), 1);
        EXPECT_TRUE(inForm(h.list));
        EXPECT_EQ(h.FocusPaneByDigit('2'), 1);
        EXPECT_TRUE(inForm(h.form));
        // Digits count the panes from 1. There are two panes, so 3 selects nothing and returns 0.
        EXPECT_EQ(h.FocusPaneByDigit('3'), 0);
        // The hosted form can refuse: while canClose is 0 the Close message leaves the dialog
        // running. Once it is allowed, closing ends the dialog with Cancel.
        h.form.canClose = 0;
        dlg.Send(vorla::win::msg::Close);
        EXPECT_FALSE(dlg.IsEnded());
        h.form.canClose = 1;
        dlg.Send(vorla::win::msg::Close);
        EXPECT_TRUE(dlg.IsEnded());
    });
    EXPECT_EQ(d.DoModal(), vorla::win::cmd::Cancel);

    vorla::win::ScopedModalScript script;
    // With the list alone there is no other pane to go to, so both calls return 0.
    HostDialog single(nullptr, false);
    script->OnDialog([](Dialog& dlg) {
        auto& h = static_cast<HostDialog&>(dlg);
        EXPECT_EQ(h.SwitchPaneFocus(), 0);
        EXPECT_EQ(h.FocusPaneByDigit('1'), 0);
        dlg.EndDialog(1);
    });
    single.DoModal();
}

TEST_F(FormDialogTest, StoredPlacementFromTheVisualProperties) {
    std::filesystem::create_directories(profile_ / "pelvo" / "tab");
    // The value holds left, top, width and height, counted from the work area's corner: 30 + 400 =
    // 430 and 40 + 300 = 340. The temporary stream closes at the end of this statement, so the
    // file is complete before the dialog is built.
    std::ofstream(profile_ / "pelvo" / "tab" / "GuiSys.ini") << "[DialogLocation]\nSampleFormDlg=30,40,400,300\n";
    HostDialog d(nullptr, false);
    script_->OnDialog([](Dialog& dlg) {
        Rect work = vorla::win::WorkAreaRect();
        EXPECT_EQ(dlg.WindowRect(), (Rect{work.left + 30, work.top + 40, work.left + 430, work.top + 340}));
        // The system menu offers the visual properties as every dialog's does.
        const auto& menu = static_cast<HostDialog&>(dlg).SystemMenu();
        ASSERT_EQ(menu.size(), 2u);
        EXPECT_EQ(menu[0].id, 0);
        EXPECT_EQ(menu[1].id, kVisualPropertiesCommand);
        EXPECT_EQ(menu[1].text, "Visual Properties...");
        // Opens a second modal dialog from within the first; the next script answers it before
        // this one goes on to EndDialog.
        dlg.Send(vorla::win::msg::SysCommand, 1104, 0);
        dlg.EndDialog(1);
    });
    script_->OnDialog([](Dialog& props) {
        EXPECT_EQ(static_cast<VisualPropertiesDlg&>(props).Mode(), kVisualPropertiesResizable);
        props.EndDialog(2);
    });
    d.DoModal();
    // Without this check a properties dialog that never opened would go unnoticed, since its
    // expectations would not run.
    EXPECT_TRUE(script_->AllUsed());
}

}  // namespace
