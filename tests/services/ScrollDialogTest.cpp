// The scrolling dialog base on the service dialog's template: units, ranges, the clamp,
// the size grip, and the return to the origin on a resize.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/LanguageList.h"
#include "core/SessionValues.h"
#include "platform/win/Application.h"
#include "platform/win/FormsSupport.h"
#include "services/dialog/AScrollDialog.h"
#include "support/TempDir.h"

namespace {

using namespace vorla::win;

class ProbeScrollDialog : public AScrollDialog {
  public:
    explicit ProbeScrollDialog(int extraHeight, int extraWidth = 0)
        : AScrollDialog(3039, nullptr, "ServiceDialog"), extra_(extraHeight), extraWidth_(extraWidth) {}

  protected:
    bool OnInitDialog() override {
        Rect client = ClientRect();
        client.bottom += extra_;
        client.right += extraWidth_;
        SetPresetExtent(client);
        return AScrollDialog::OnInitDialog();
    }

  private:
    int extra_;
    int extraWidth_;
};

// A control table entry that holds no window.
class ProbeWithMissingControl : public ProbeScrollDialog {
  public:
    ProbeWithMissingControl() : ProbeScrollDialog(100) { AddControl(9876, nullptr, BDLG_EDIT); }
};

WParam Code(unsigned code, unsigned thumb = 0) { return MakeWParam(code, thumb); }

class ScrollDialogTest : public ::testing::Test {
  protected:
    void SetUp() override { EnsureApplication(); }
};

TEST_F(ScrollDialogTest, UnitsRangesAndTheClamp) {
    ProbeScrollDialog dialog(100);
    ASSERT_TRUE(dialog.CreateModeless());
    EXPECT_EQ(dialog.VMax(), 25);  // 100 pixels, 4 per unit
    EXPECT_EQ(dialog.HMax(), 0);
    EXPECT_FALSE(dialog.IsSizeGripShown());
    Window* ok = dialog.Item(1);
    ASSERT_NE(ok, nullptr);
    const int top = ok->WindowRect().top;

    dialog.Send(msg::VScroll, Code(sb::LineDown));
    EXPECT_EQ(dialog.VPos(), 10);  // a line is 10 units
    EXPECT_EQ(ok->WindowRect().top, top - 40);
    dialog.Send(msg::VScroll, Code(sb::PageDown));
    EXPECT_EQ(dialog.VPos(), 25);  // the page is taller than what is left: the end
    EXPECT_EQ(ok->WindowRect().top, top - 100);
    dialog.Send(msg::VScroll, Code(sb::ThumbTrack, 400));
    EXPECT_EQ(dialog.VPos(), 25);  // held at the range's end
    dialog.Send(msg::VScroll, Code(sb::ThumbTrack, 10));
    EXPECT_EQ(dialog.VPos(), 10);
    dialog.Send(msg::HScroll, Code(sb::LineDown));
    EXPECT_EQ(dialog.HPos(), 0);

    // A resize goes back to the origin first.
    Rect r = dialog.WindowRect();
    r.right += 10;
    dialog.Move(r);
    EXPECT_EQ(dialog.VPos(), 0);
    EXPECT_EQ(ok->WindowRect().top, top);
    dialog.Destroy();
}

TEST_F(ScrollDialogTest, HorizontalRequestsMoveByTheirUnits) {
    ProbeScrollDialog dialog(0, 200);
    ASSERT_TRUE(dialog.CreateModeless());
    EXPECT_EQ(dialog.HMax(), 25);  // 200 pixels, 8 per unit
    EXPECT_EQ(dialog.VMax(), 0);
    EXPECT_FALSE(dialog.IsSizeGripShown());
    Window* ok = dialog.Item(1);
    ASSERT_NE(ok, nullptr);
    const int left = ok->WindowRect().left;
    struct Step {
        unsigned code, thumb;
        int pos;
    };
    // A line is one unit, a page 8; the ends and the thumb are held within the range.
    const Step steps[] = {
        {sb::LineDown, 0, 1},   {sb::PageDown, 0, 9},       {sb::PageUp, 0, 1}, {sb::LineUp, 0, 0},
        {sb::LineUp, 0, 0},     {sb::ThumbTrack, 99, 25},   {sb::Top, 0, 0},    {sb::Bottom, 0, 25},
        {sb::ThumbTrack, 3, 3}, {sb::ThumbPosition, 20, 3},
    };
    for (const Step& s : steps) {
        dialog.Send(msg::HScroll, Code(s.code, s.thumb));
        EXPECT_EQ(dialog.HPos(), s.pos) << s.code;
        EXPECT_EQ(ok->WindowRect().left, left - 8 * s.pos) << s.code;
    }
    dialog.Destroy();
}

TEST_F(ScrollDialogTest, SmallExtentsShowTheGrip) {
    ProbeScrollDialog dialog(3);
    ASSERT_TRUE(dialog.CreateModeless());
    EXPECT_EQ(dialog.VMax(), 0);  // 3 pixels are no unit
    EXPECT_TRUE(dialog.IsSizeGripShown());
    const Rect client = dialog.ClientRect();
    const Rect grip = dialog.SizeGrip().WindowRect();
    EXPECT_EQ(grip.right, client.right);
    EXPECT_EQ(grip.bottom, client.bottom);
    dialog.Send(msg::VScroll, Code(sb::PageDown));
    EXPECT_EQ(dialog.VPos(), 0);

    Maximize(dialog, true);
    dialog.UpdateScrollRanges();
    EXPECT_FALSE(dialog.IsSizeGripShown());
    dialog.Destroy();
}

// Right to left, a control of the table without a window keeps the layout from being
// mirrored; the dialog still takes its extent and scrolls.
TEST_F(ScrollDialogTest, RightToLeftWithAControlWithoutWindowStillScrolls) {
    vorla::test::TempDir dir;
    std::filesystem::create_directories(dir.path() / "vorlacom" / "tab");
    std::ofstream(dir.path() / "vorlacom" / "tab" / "conv_lng.dat") << "ENG L English\nARA R Arabic\n";
    ASSERT_TRUE(SetInstallRoot(dir.path().string()));
    LanguageList languages;
    languages.Load();
    languages.SelectLanguage(1);
    SetLanguageList(&languages);
    ProbeWithMissingControl dialog;
    const bool made = dialog.CreateModeless();
    SetLanguageList(nullptr);
    SetInstallRoot("");
    ASSERT_TRUE(made);
    EXPECT_EQ(dialog.VMax(), 25);
    dialog.Send(msg::VScroll, Code(sb::LineDown));
    EXPECT_EQ(dialog.VPos(), 10);
    dialog.Destroy();
}

}  // namespace
