/*
 * Checks a combo box that edits one cell, in two settings. Over a plain grid window, leaving the
 * box ends the edit, and the host records the cell, the text and whether it was cancelled. In a
 * CForm the selection is written to the line as it changes, and leaving reports no end. Tests make
 * the box under the parent they need, start an edit with Fill, and then use keys or move the
 * focus.
 */
#include <memory>

#include "../config/AdminFixture.h"
#include "TableHostFixture.h"
#include "platform/win/Keys.h"
#include "platform/win/TestInput.h"
#include "vorlaadm/tables/controls/CFloatCombo.h"
#include "vorlaadm/tables/controls/CForm.h"

namespace vorla::admin::test {
namespace {

namespace win = vorla::win;
namespace t = vorla::win::testing;
using vorlaadm::tables::CFloatCombo;
using vorlaadm::tables::CForm;
using vorlaadm::tables::testing::RecordingHost;

// Just one entry starts with MA, so that prefix can complete only to MAP.
const std::vector<std::string> kValues = {"BOOK", "BOX", "DVD", "MAP"};

class CFloatComboTest : public AdminFixture {
  protected:
    void SetUp() override {
        AdminFixture::SetUp();
        ASSERT_TRUE(host_.Create("generic", "", win::style::Overlapped | win::style::Visible, {0, 0, 400, 240}, nullptr, 0));
        ASSERT_TRUE(grid_.Create("generic", "", win::style::Child | win::style::Visible, {0, 0, 400, 240}, &host_, 2301));
    }
    // The box may be a child of the form, and the form is a child of the host, so they go from the
    // inside out.
    void TearDown() override {
        combo_.reset();
        form_.reset();
        if (host_.IsWindow())
            host_.Destroy();
        AdminFixture::TearDown();
    }
    // Replaces the box of an earlier call, so a reference from that call is dead afterwards.
    // EXPECT_TRUE is used because an ASSERT cannot stand in a function that returns a value.
    CFloatCombo& Make(win::Window& parent) {
        combo_ = std::make_unique<CFloatCombo>();
        EXPECT_TRUE(combo_->Create("combobox", "",
                                   win::style::Child | win::style::Visible | win::style::TabStop | win::style::ComboDropDown,
                                   {10, 10, 130, 120}, &parent, 2330));
        return *combo_;
    }
    RecordingHost host_;
    win::Window grid_;
    std::unique_ptr<CForm> form_;
    std::unique_ptr<CFloatCombo> combo_;
};

TEST_F(CFloatComboTest, GridEditEndsWithTheValueOrNothing) {
    struct Case {
        const char* name;
        int selection;
        const char* typed;
        unsigned end;  // 0: a click on the grid
        bool cancelled;
        const char* text;
    };
    const Case cases[] = {
        {"kept selection, Enter", 2, "", win::vk::Return, false, "DVD"},
        {"escape", 2, "", win::vk::Escape, true, ""},
        {"typed prefix completes", -1, "MA", win::vk::Return, false, "MAP"},
        {"typed text of no value", -1, "ZZ", 0, true, ""},
        {"nothing chosen keeps the cell", -1, "", 0, true, ""},
    };
    // One box serves all the cases, so Fill must wipe what the last edit left. That is why
    // Cancelled is checked again after the escape case.
    CFloatCombo& combo = Make(grid_);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host_.ends.clear();
        combo.Fill(3, 1, kValues, c.selection);
        EXPECT_TRUE(combo.HasFocus());
        EXPECT_FALSE(combo.Cancelled());
        if (*c.typed != 0)
            t::TypeText(c.typed);
        if (c.end != 0)
            t::PressKey(c.end);
        else
            grid_.SetFocus();
        // Enter and Escape also hand the focus to the grid, and that loss of focus must not report
        // a second end.
        ASSERT_EQ(host_.ends.size(), 1u);
        EXPECT_EQ(host_.ends[0].item, 3);
        EXPECT_EQ(host_.ends[0].subItem, 1);
        EXPECT_EQ(host_.ends[0].cancelled, c.cancelled);
        EXPECT_EQ(host_.ends[0].text, c.text);
        EXPECT_TRUE(grid_.HasFocus());
        EXPECT_EQ(combo.GetCount(), 0);  // the entries go with the edit
        // The message is built only on failure, when there is a call to show, so front() never
        // meets an empty list.
        EXPECT_TRUE(host_.calls.empty()) << host_.calls.front();
    }
}

TEST_F(CFloatComboTest, FormWritesEverySelectionToTheLine) {
    form_ = std::make_unique<CForm>(&host_, &host_);
    ASSERT_TRUE(form_->CreateAsChild(host_, win::Point{0, 0}));
    form_->Move({0, 0, 400, 240});
    form_->Show(true);
    CFloatCombo& combo = Make(*form_);
    combo.Fill(5, 2, kValues, 0);
    ASSERT_TRUE(combo.HasFocus());
    t::PressKey(win::vk::Down);
    EXPECT_EQ(combo.GetCurSel(), 1);
    EXPECT_EQ(host_.Count("SetCellText 5 2 BOX"), 1) << ::testing::PrintToString(host_.calls);
    // Escape cancels: the line gets an empty text on the next change, and the form stays.
    t::PressKey(win::vk::Escape);
    EXPECT_TRUE(combo.Cancelled());
    EXPECT_TRUE(form_->IsWindow());
    // Leaving the field reports no end of edit in the form.
    grid_.SetFocus();
    EXPECT_TRUE(host_.ends.empty());
}

// The edit part stands on the editor's grey in both settings, whatever the dialog's own ground.
TEST_F(CFloatComboTest, TheBoxStandsOnGrey) {
    form_ = std::make_unique<CForm>(&host_, &host_);
    ASSERT_TRUE(form_->CreateAsChild(host_, win::Point{0, 0}));
    form_->Move({0, 0, 400, 240});
    form_->Show(true);
    // The casts give the braced list one element type; a Window pointer and a CForm pointer would
    // not agree on one.
    for (win::Window* parent : {static_cast<win::Window*>(&grid_), static_cast<win::Window*>(form_.get())}) {
        CFloatCombo& combo = Make(*parent);
        // Nothing is selected, so no text lies over the middle pixel read below.
        combo.Fill(0, 1, kValues, -1);
        const win::Rect r = combo.ClientRect();
        EXPECT_EQ(win::WindowPixel(combo, {r.right / 2, r.bottom / 2}), win::Rgb(192, 192, 192));
    }
}

TEST_F(CFloatComboTest, Snapshot) {
    for (bool rtl : {false, true}) {
        // The reading direction is a style given at creation, so the frame, grid and box are made
        // anew for each picture instead of taken from the fixture.
        const std::uint32_t ex = rtl ? win::style::ExRtlReading : 0;
        RecordingHost frame;
        ASSERT_TRUE(frame.Create("generic", "Loan rules", win::style::Overlapped | win::style::Visible, {0, 0, 260, 160},
                                 nullptr, 0, ex));
        win::Window grid;
        ASSERT_TRUE(grid.Create("generic", "", win::style::Child | win::style::Visible, {0, 0, 260, 160}, &frame, 2301, ex));
        CFloatCombo combo;
        ASSERT_TRUE(combo.Create("combobox", "", win::style::Child | win::style::Visible | win::style::ComboDropDown,
                                 {20, 20, 140, 140}, &grid, 2330, ex));
        combo.Fill(0, 1, kValues, 2);
        EXPECT_TRUE(win::SaveWindowImage(frame, (SnapshotDir() / (rtl ? "float-combo-rtl.png" : "float-combo.png")).string()));
        // Takes the child windows down while their objects are still in scope.
        frame.Destroy();
    }
}

}  // namespace
}  // namespace vorla::admin::test
