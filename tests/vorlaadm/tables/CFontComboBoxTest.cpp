/*
 * Checks a combo box that fills itself with the machine's outline fonts and paints each name in
 * its own face, and the plain mode in which it does neither. The machine's list differs from one
 * computer to the next, so exact checks first replace it through FillList with a fixed one.
 * Painting needs no screen: a test builds a draw record, passes it to DrawItem and reads what a
 * recording context collected.
 */
#include <memory>

#include "../config/AdminFixture.h"
#include "platform/win/Application.h"
#include "platform/win/Controls.h"
#include "platform/win/DrawContext.h"
#include "platform/win/Styles.h"
#include "vorlaadm/tables/controls/CFontComboBox.h"

namespace vorla::admin::test {
namespace {

namespace win = vorla::win;
using vorlaadm::tables::CFontComboBox;
using vorlaadm::tables::FontDescription;

// Records fills, the selected font and the texts drawn.
class FontRecordingContext : public win::DrawContext {
  public:
    // Hands back the font selected before, so a painter can restore it when done. Every selection
    // is logged in order, which is why the tests look at the first entry: a restored font can only
    // come later.
    win::Font SelectFont(const win::Font& font) override {
        fonts.push_back(font);
        return std::exchange(current, font);
    }
    // No current pen or brush is kept, so the caller gets its own one back as the earlier one.
    win::Pen SelectPen(const win::Pen& pen) override { return pen; }
    win::Brush SelectBrush(const win::Brush& brush) override { return brush; }
    void SetTextColor(win::Color c) override { textColor = c; }
    void SetBackColor(win::Color) override {}
    void SetTransparentText(bool t) override { transparent = t; }
    void FillRect(const win::Rect&, win::Color c) override { fills.push_back(c); }
    void Rectangle(const win::Rect&) override {}
    void FrameRect(const win::Rect&, win::Color) override {}
    void Line(win::Point, win::Point) override {}
    void TextOut(int, int, std::string_view text) override { texts.emplace_back(text); }
    // Texts drawn here and by TextOut share one list, so the number of texts doesn't depend on the
    // call used. flags holds those of the last DrawText only. The returned height of 14 agrees
    // with LineHeight.
    int DrawText(std::string_view text, const win::Rect&, unsigned f) override {
        texts.emplace_back(text);
        flags = f;
        return 14;
    }
    win::Size MeasureText(std::string_view) const override { return {10, 14}; }
    int LineHeight() const override { return 14; }
    bool DrawImageFile(const std::string&, const win::Rect&) override { return false; }
    void DrawFocusRect(const win::Rect&) override {}

    std::vector<win::Font> fonts;
    std::vector<win::Color> fills;
    std::vector<std::string> texts;
    win::Font current;
    win::Color textColor = 0;
    bool transparent = false;
    unsigned flags = 0;
};

class CFontComboBoxTest : public AdminFixture {
  protected:
    void SetUp() override {
        AdminFixture::SetUp();
        ASSERT_TRUE(host_.Create("generic", "", win::style::Overlapped | win::style::Visible, {0, 0, 320, 240}, nullptr, 0));
    }
    // Takes things down in the reverse order of SetUp: the parent window goes first, the base
    // fixture after it.
    void TearDown() override {
        host_.Destroy();
        AdminFixture::TearDown();
    }
    // Empties the message queue, so that anything posted during creation is handled before a test
    // looks at the list or refills it. A failed ASSERT leaves only this method; the calling test
    // runs on.
    void Make(CFontComboBox& box) {
        ASSERT_TRUE(box.Create("combobox", "", win::style::Child | win::style::Visible | win::style::ComboDropDownList,
                               {10, 10, 250, 200}, &host_, 4100));
        while (win::PumpWaitingMessages()) {
        }
    }
    // Builds the request to draw one item. The record holds only the address of dc, so the context
    // must outlive it.
    win::DrawItemRecord Record(int item, unsigned state, win::DrawContext& dc) {
        win::DrawItemRecord r;
        r.controlType = win::odt::ComboBox;
        r.controlId = 4100;
        r.itemId = item;
        r.state = state;
        r.dc = &dc;
        r.rect = {0, 0, 240, 14};
        return r;
    }
    // Parent of the boxes. A box is a local of its test and is therefore gone before TearDown
    // destroys this window.
    win::Window host_;
};

// Works in two passes: the first checks only properties that hold on any machine with at least one
// outline font, the second uses a fixed list to check what is left out.
TEST_F(CFontComboBoxTest, ListsOnlyOutlineFontsThatAreNotSymbolFonts) {
    CFontComboBox box;
    Make(box);
    EXPECT_TRUE(box.IsFilled());
    EXPECT_GT(box.GetCount(), 0);
    // The machine's own fonts: every item is an outline font of a script.
    for (int i = 0; i < box.GetCount(); ++i) {
        box.SetCurSel(i);
        FontDescription d;
        // The return value is the index of the selected item, and the description is filled from
        // that item.
        ASSERT_EQ(box.GetSelectedFont(d), i);
        EXPECT_EQ(d.face, box.GetLBText(i));
        EXPECT_TRUE(d.scalable);
        EXPECT_FALSE(d.symbol);
    }
    struct Case {
        const char* face;
        bool scalable;
        bool symbol;
        bool listed;
    };
    const Case cases[] = {
        {"Outline Serif", true, false, true},
        {"Bitmap Fixed", false, false, false},
        {"Outline Symbols", true, true, false},
        {"Bitmap Symbols", false, true, false},
        {"", true, false, false},
    };
    // A font is listed only if it is scalable, is no symbol font and has a name. Of the five rows
    // just "Outline Serif" meets all three conditions, hence the count of 1.
    std::vector<win::InstalledFont> fonts;
    for (const Case& c : cases)
        fonts.push_back({c.face, c.scalable, c.symbol});
    box.FillList(fonts);
    // The search starts at the top with -1, and a result of 0 or more means that the name was
    // found.
    for (const Case& c : cases)
        EXPECT_EQ(box.FindStringExact(-1, c.face) >= 0, c.listed && *c.face != 0) << c.face;
    EXPECT_EQ(box.GetCount(), 1);
    // Refilling replaces, never adds.
    box.FillList(fonts);
    EXPECT_EQ(box.GetCount(), 1);
}

TEST_F(CFontComboBoxTest, PaintingSetsNinePointsAndColoursBySelection) {
    CFontComboBox box;
    Make(box);
    box.FillList({{"Alpha Sans", true, false}, {"Beta Serif", true, false}});
    FontDescription d;
    // FillList selects nothing, so there is no font to return yet.
    EXPECT_EQ(box.GetSelectedFont(d), -1);
    EXPECT_TRUE(d.face.empty());  // nothing copied

    struct Case {
        int item;
        unsigned state;
        win::Color fill;
        win::Color text;
        const char* drawn;
    };
    const Case cases[] = {
        {0, 0, win::SystemColor(win::syscolor::Window), win::SystemColor(win::syscolor::WindowText), "Alpha Sans"},
        {1, win::ods::Selected, win::SystemColor(win::syscolor::Highlight), win::SystemColor(win::syscolor::HighlightText),
         "Beta Serif"},
    };
    for (const Case& c : cases) {
        FontRecordingContext dc;
        win::DrawItemRecord r = Record(c.item, c.state, dc);
        ASSERT_TRUE(box.DrawItem(r));
        ASSERT_EQ(dc.fills.size(), 1u);
        EXPECT_EQ(dc.fills[0], c.fill);
        EXPECT_EQ(dc.textColor, c.text);
        ASSERT_EQ(dc.texts.size(), 1u);
        EXPECT_EQ(dc.texts[0], c.drawn);
        ASSERT_FALSE(dc.fonts.empty());
        EXPECT_EQ(dc.fonts[0].face, c.drawn);
        // At 96 dots per inch 9 points are 9 * 96 / 72 = 12 pixels. The description below gives
        // the same size in tenths of a point, 90.
        EXPECT_EQ(dc.fonts[0].height, 12);  // 9 points
        EXPECT_TRUE(dc.transparent);
        // Only these two flags are required; the mask lets the box add others.
        EXPECT_EQ(dc.flags & (win::dt::SingleLine | win::dt::VCenter), win::dt::SingleLine | win::dt::VCenter);
        // The selection is set after painting on purpose. Item 0 is painted with nothing selected
        // and item 1 while item 0 is selected, so text and colours must come from the record and
        // not from the box's selection.
        box.SetCurSel(c.item);
        ASSERT_EQ(box.GetSelectedFont(d), c.item);
        EXPECT_EQ(d.height, 90);
        EXPECT_EQ(d.width, 0);
    }
    // An item with no index gets only the background; a bad index draws no text.
    for (int item : {-1, 7}) {
        // The list has two items, so 7 lies past its end. Both calls still count as handled and
        // fill the background once.
        FontRecordingContext dc;
        win::DrawItemRecord r = Record(item, 0, dc);
        EXPECT_TRUE(box.DrawItem(r));
        EXPECT_TRUE(dc.texts.empty());
        ASSERT_EQ(dc.fills.size(), 1u);
    }
    win::MeasureItemRecord m;
    EXPECT_TRUE(box.MeasureItem(m));
    EXPECT_EQ(m.itemHeight, 14);
}

// The constructor's true turns off the filling and the drawing. DrawItem and MeasureItem then
// answer false and leave their record to the caller, and GetSelectedFont gives -1 although an item
// is selected.
TEST_F(CFontComboBoxTest, PlainBoxDrawsAndStoresNothingOfItsOwn) {
    CFontComboBox box(true);
    Make(box);
    EXPECT_FALSE(box.IsFilled());
    EXPECT_EQ(box.GetCount(), 0);
    box.AddString("Text");
    box.SetItemData(0, 12345);  // a caller's own data is never read as a font
    box.SetCurSel(0);
    FontDescription d;
    EXPECT_EQ(box.GetSelectedFont(d), -1);
    FontRecordingContext dc;
    win::DrawItemRecord r = Record(0, 0, dc);
    EXPECT_FALSE(box.DrawItem(r));
    EXPECT_TRUE(dc.fills.empty());
    win::MeasureItemRecord m;
    EXPECT_FALSE(box.MeasureItem(m));
}

TEST_F(CFontComboBoxTest, Snapshot) {
    // Left-to-right runs first, because nothing in the loop switches right-to-left off again once
    // it is on.
    for (bool rtl : {false, true}) {
        if (rtl)
            UseRightToLeft();
        const std::uint32_t ex = rtl ? win::style::ExRtlReading : 0;
        win::Window frame;
        ASSERT_TRUE(frame.Create("generic", "Page set-up", win::style::Overlapped | win::style::Visible, {0, 0, 300, 220},
                                 nullptr, 0, ex));
        CFontComboBox box;
        ASSERT_TRUE(box.Create("combobox", "", win::style::Child | win::style::Visible | win::style::ComboDropDownList,
                               {10, 10, 280, 200}, &frame, 4100, ex));
        while (win::PumpWaitingMessages()) {
        }
        // Selects the first of the machine's own fonts, so the picture differs between machines
        // with different fonts.
        box.SetCurSel(0);
        box.ShowDropDown(true);
        EXPECT_TRUE(win::SaveWindowImage(frame, (SnapshotDir() / (rtl ? "font-combo-rtl.png" : "font-combo.png")).string()));
        box.ShowDropDown(false);
        frame.Destroy();
    }
}

}  // namespace
}  // namespace vorla::admin::test
