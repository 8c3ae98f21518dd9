// Property pages and the resizable sheet: page texts and keys, the resizer check,
// mirroring, and the sheet's buttons, tab strip and pages following its frame.
#include "FormsFixture.h"
#include "TestDialogs.h"
#include "forms/ABasePropertyPage.h"
#include "platform/win/Controls.h"
#include "platform/win/FormsSupport.h"
#include "platform/win/Styles.h"
#include "platform/win/TestInput.h"

using vorla::win::Dialog;
using vorla::win::Rect;
using vorla::win::Window;
namespace style = vorla::win::style;

namespace {

// Opens a resizable property sheet with small test pages in a scripted modal loop and checks it
// from inside the handler, while its windows exist. Each page registers its controls in the
// constructor; PageOne adds its anchors during initialisation, when the control windows are there.
// Window texts are found by keys that begin with the page's name, so the fixture adds them before
// a sheet opens. A page gets its window when it is first shown, which is why the second page is
// examined only after its tab is clicked.
class PageOne : public ABasePropertyPage {
public:
    // The base gets only the template's number, so registering the templates in the body is early
    // enough for the window made later. The three controls added here are the count that the
    // anchor check reports.
    explicit PageOne(CResizablePropertySheet* sheet) : ABasePropertyPage(sheet, "PageOne", kPageOne) {
        RegisterTestTemplates();
        AddStatic(5001);
        AddEdit(5002, 20);
        AddCheckBox(5003);
    }
    // Set by a test before the sheet opens. Each extra entry anchors control 5001 once more, which
    // raises the number of anchors but not of controls.
    int extraEntries = 0;

protected:
    // The anchors go in before the base call, because the outcome of initialisation depends on
    // comparing their number with the registered controls. Code 7 lets edit 5002 widen with the
    // page, which the frame test measures; the other two use code 5.
    bool OnInitDialog() override {
        Resizer().AddControl(Item(5001), 5, 5001);
        Resizer().AddControl(Item(5002), 7, 5002);
        Resizer().AddControl(Item(5003), 5, 5003);
        for (int i = 0; i < extraEntries; ++i) Resizer().AddControl(Item(5001), 5, 5001);
        return ABasePropertyPage::OnInitDialog();
    }
};

class PageTwo : public ABasePropertyPage {
public:
    explicit PageTwo(CResizablePropertySheet* sheet) : ABasePropertyPage(sheet, "PageTwo", kPageTwo) {
        RegisterTestTemplates();
        AddGroupBox(5101);
        AddEdit(5102, 40);
    }
};

class PropertySheetTest : public FormsFixture {
protected:
    // The first part of each key must match the name a page passes to its base. PageOne's check
    // box key gets no text here.
    void SetUp() override {
        FormsFixture::SetUp();
        RegisterTestTemplates();
        AddWindowText("PageOne.Title", "General");
        AddWindowText("PageTwo.Title", "Printing");
        AddWindowText("PageOne.Static.Library", "Home library");
        AddWindowText("PageTwo.Group.Printer", "Default printer");
    }
};

TEST_F(PropertySheetTest, PagesGetTheirTextsAndTheSheetFollowsItsFrame) {
    CResizablePropertySheet sheet("Options", nullptr, 0);
    PageOne one(&sheet);
    PageTwo two(&sheet);
    sheet.AddPage(&one);
    sheet.AddPage(&two);
    // The handler uses the pages by reference; they are locals that outlive DoModal, during which
    // it runs.
    script_->OnDialog([&](Dialog& dlg) {
        EXPECT_TRUE(one.InitSucceeded());
        EXPECT_EQ(one.ItemText(5001), "Home library");
        // The edit control has no entry in this list: only the static text and the check box carry
        // a text key, in the order they were added.
        EXPECT_EQ(one.Controls().TextKeys(),
                  (std::vector<std::string>{"PageOne.Static.Library", "PageOne.Check.Remember"}));
        auto* tabs = dynamic_cast<vorla::win::TabStrip*>(dlg.Item(kSheetTabControl));
        ASSERT_NE(tabs, nullptr);
        EXPECT_EQ(tabs->GetItemText(0), "General");
        EXPECT_EQ(tabs->GetItemText(1), "Printing");
        EXPECT_FALSE(two.IsWindow());  // made when first shown

        // All rectangles are taken before the frame grows, as the checks below compare differences
        // and not absolute places.
        Rect ok = dlg.Item(1)->WindowRect();
        Rect cancel = dlg.Item(2)->WindowRect();
        Rect apply = dlg.Item(kSheetApply)->WindowRect();
        Rect tabRect = tabs->WindowRect();
        Rect page = one.WindowRect();
        Rect edit = one.Item(5002)->WindowRect();
        // The page keeps at least the size it was laid out for.
        vorla::win::Size pageMin = vorla::win::MinimumTrackSize(one);
        EXPECT_GT(pageMin.cx, 0);
        // The minimum comes from the resizer's reference size, so the page cannot be made smaller
        // than the layout its anchors were measured against.
        EXPECT_EQ(pageMin.cx, one.Resizer().referenceWidth);
        EXPECT_EQ(pageMin.cy, one.Resizer().referenceHeight);
        Rect r = dlg.WindowRect();
        // The top left corner stays and the frame grows by 100 and 40. Buttons kept to the right
        // and bottom therefore move by exactly (100,40) without changing width.
        dlg.Move({r.left, r.top, r.right + 100, r.bottom + 40});
        for (auto [id, before] : {std::pair{1, ok}, {2, cancel}, {kSheetApply, apply}}) {
            Rect now = dlg.Item(id)->WindowRect();
            EXPECT_EQ(now.left, before.left + 100) << id;
            EXPECT_EQ(now.top, before.top + 40) << id;
            EXPECT_EQ(now.Width(), before.Width()) << id;
        }
        EXPECT_EQ(tabs->WindowRect().Width(), tabRect.Width() + 100);
        EXPECT_EQ(one.WindowRect().Width(), page.Width() + 100);
        EXPECT_EQ(one.WindowRect().Height(), page.Height() + 40);
        EXPECT_EQ(one.Item(5002)->WindowRect().Width(), edit.Width() + 100);  // stretched on the page

        // The second page, shown later, takes the page area of the current size.
        vorla::win::testing::ClickAt(*tabs, {tabs->GetItemRect(1).left + 4, tabs->GetItemRect(1).top + 4});
        EXPECT_EQ(sheet.GetActiveIndex(), 1);
        ASSERT_TRUE(two.IsWindow());
        EXPECT_TRUE(two.IsVisible());
        EXPECT_FALSE(one.IsVisible());
        // The page's window is made after the frame grew, so it has to take the enlarged page area
        // and not the one the sheet opened with.
        EXPECT_EQ(two.WindowRect().Width(), page.Width() + 100);
        EXPECT_EQ(two.ItemText(5101), "Default printer");

        vorla::win::Size min = vorla::win::MinimumTrackSize(dlg);
        // The sheet's minimum is the size it opened with; r was read before the move.
        EXPECT_EQ(min.cx, r.Width());
        EXPECT_EQ(min.cy, r.Height());
        dlg.EndDialog(1);
    });
    EXPECT_EQ(sheet.DoModal(), 1);
}

// Two extra entries make five anchors against three controls. Initialisation fails with one
// message box, and its text gives the number of controls, 3, not the number of anchors.
TEST_F(PropertySheetTest, PageWithMoreAnchorsThanControlsFails) {
    CResizablePropertySheet sheet("Options", nullptr, 0);
    PageOne one(&sheet);
    one.extraEntries = 2;
    sheet.AddPage(&one);
    // The sheet still opens although its page failed, so the handler has to close it.
    script_->OnDialog([&](Dialog& dlg) {
        EXPECT_FALSE(one.InitSucceeded());
        dlg.EndDialog(2);
    });
    sheet.DoModal();
    ASSERT_EQ(script_->MessageBoxes().size(), 1u);
    EXPECT_EQ(script_->MessageBoxes()[0].text,
              "Dialog: PageOne\nError in Number of Controls:\nNumber of Controls = 3");
}

TEST_F(PropertySheetTest, PagesAreMirroredInEveryProgram) {
    UseRightToLeft();
    // The administration kind is set to show that mirroring of pages does not depend on the kind
    // of program.
    SetProgramKind(kProgramAdministration);
    CResizablePropertySheet sheet("Options", nullptr, 0);
    PageOne one(&sheet);
    sheet.AddPage(&one);
    script_->OnDialog([&](Dialog& dlg) {
        Rect designed = vorla::win::DialogUnitsToPixels({60, 7, 160, 19});
        // Mirroring turns the designed right edge into the distance from the page's right side: an
        // edit designed to end at x starts at the client's right edge minus x.
        EXPECT_EQ(one.Item(5002)->WindowRect().left, one.ClientRect().right - designed.right);
        EXPECT_NE(one.Item(5001)->ExStyle() & style::ExRtlReading, 0u);
        EXPECT_NE(one.ExStyle() & style::ExRtlReading, 0u);
        dlg.EndDialog(1);
    });
    sheet.DoModal();
}

// The sheet's tabs stand in the reading direction: right to left the first page's tab at
// the right edge of the strip.
TEST_F(PropertySheetTest, TheSheetsTabsStandInTheReadingDirection) {
    // Left to right has to come first, because nothing in the loop switches the reading direction
    // back.
    for (const bool rtl : {false, true}) {
        SCOPED_TRACE(rtl ? "right to left" : "left to right");
        if (rtl) UseRightToLeft();
        CResizablePropertySheet sheet("Options", nullptr, 0);
        PageOne one(&sheet);
        PageTwo two(&sheet);
        sheet.AddPage(&one);
        sheet.AddPage(&two);
        script_->OnDialog([&](Dialog& dlg) {
            auto* tabs = dynamic_cast<vorla::win::TabStrip*>(dlg.Item(kSheetTabControl));
            ASSERT_NE(tabs, nullptr);
            const Rect first = tabs->GetItemRect(0);
            const Rect second = tabs->GetItemRect(1);
            // Comparing with rtl lets one line serve both passes: the first tab stands right of
            // the second exactly when reading right to left.
            EXPECT_EQ(first.left > second.left, rtl);
            EXPECT_EQ(first.right > tabs->ClientRect().Width() - 10, rtl);
            dlg.EndDialog(1);
        });
        sheet.DoModal();
    }
}

// A page made without a sheet has no controls. For the full table, filling starts at the two
// controls PageTwo already has, so the added ids run from 9002. One more control is then refused
// with 0 and the count stays at the maximum.
TEST_F(PropertySheetTest, PageWithoutSheetFailsAndFullTableRefuses) {
    ABasePropertyPage orphan;
    EXPECT_EQ(orphan.Controls().Count(), 0);
    CResizablePropertySheet sheet("Options", nullptr, 0);
    PageTwo two(&sheet);
    for (int i = two.Controls().Count(); i < ControlTable::kMaxEntries; ++i) {
        two.AddControl(9000 + i, std::make_unique<Window>(), BDLG_GENERAL);
    }
    EXPECT_EQ(two.AddControl(1, std::make_unique<Window>(), BDLG_STATIC), 0);
    EXPECT_EQ(two.Controls().Count(), ControlTable::kMaxEntries);
}

}  // namespace
