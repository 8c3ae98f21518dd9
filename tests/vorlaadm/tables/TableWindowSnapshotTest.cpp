/*
 * Puts a demo table editor into a real table window and checks how its grid and form work
 * together, once left to right and once right to left, saving a picture of each. The editor
 * reaches the window through a registered factory: the window creates it, the test lays it out,
 * selects a grid line and then reads the form's fields. A second test leaves the editor out and
 * resizes a bare form to see when it scrolls. The factory registration outlives the window, so the
 * test that sets it clears it again.
 */
#include <memory>

#include "../config/AdminFixture.h"
#include "TableHostFixture.h"
#include "platform/win/Keys.h"
#include "platform/win/TestInput.h"
#include "vorlaadm/tables/controls/CChildForTableWnd.h"
#include "vorlaadm/tables/controls/CFloatEdit.h"
#include "vorlaadm/tables/controls/CForm.h"
#include "vorlaadm/tables/controls/CGridListCtrl.h"

namespace vorla::admin::test {
namespace {

namespace win = vorla::win;
namespace t = vorla::win::testing;
using namespace vorlaadm::tables;

const char* const kColumns[] = {"1. Code", "2. Loan days", "3. Renewable"};
const char* const kLines[][3] = {{"BOOK", "28", "Y"}, {"DVD", "7", "N"}, {"MAG", "14", "Y"}, {"REF", "0", "N"}};

// A table editor as the table window shows it: the grid on the left, the form of the
// selected line on the right.
class DemoEditor : public vorlaadm::tables::testing::RecordingHost {
  public:
    bool CreateEditor(win::Window& frame) override {
        // The pane has to exist before the grid and the form, because both are created as its
        // children. Its 10 by 10 size is provisional until Layout divides the real client area.
        if (!Create("generic", "", win::style::Child | win::style::Visible, {0, 0, 10, 10}, &frame, 5038))
            return false;
        grid = std::make_unique<CGridListCtrl>(settings);
        grid->Create("reportlist", "", win::style::Child | win::style::Visible | win::style::ReportView,
                     win::Rect{0, 0, 300, 200}, this, 6200);
        grid->InitGrid(0);
        for (int c = 0; c < 3; ++c)
            grid->InsertColumn(c, kColumns[c], 95);
        for (int i = 0; i < 4; ++i) {
            grid->InsertItem(i, kLines[i][0]);
            for (int c = 1; c < 3; ++c)
                grid->SetItemText(i, c, kLines[i][c]);
            grid->SetItemData(i, static_cast<std::uintptr_t>(i));
        }
        form = std::make_unique<CForm>(this, this);
        if (!form->CreateAsChild(*this, win::Point{0, 0}))
            return false;
        // Rows are 30 pixels apart. For c = 2 the caption spans 68 to 86 and the field 66 to 88,
        // so the field stands out by 2 pixels above and below its caption.
        for (int c = 0; c < 3; ++c) {
            auto caption = std::make_unique<CToolTipStatic>(c, std::string("Column ") + kColumns[c]);
            caption->Create("static", kColumns[c], win::style::Child | win::style::Visible,
                            win::Rect{8, 8 + c * 30, 100, 26 + c * 30}, form.get(), 7100 + c);
            auto field = std::make_unique<CFloatEdit>();
            field->Create("edit", "", win::style::Child | win::style::Visible | win::style::Border | win::style::TabStop,
                          win::Rect{104, 6 + c * 30, 220, 28 + c * 30}, form.get(), 7000 + c);
            form->AddField(std::move(caption), std::move(field));
        }
        return true;
    }
    // The base class call keeps the record that Count reads later. The line is used as an index
    // into kLines without a check, so it must be 0 to 3, and the form must already have its
    // fields.
    void ShowLineInForm(int line) override {
        RecordingHost::ShowLineInForm(line);
        for (int c = 0; c < form->FieldCount(); ++c)
            form->Field(c)->SetText(kLines[line][c]);
    }
    void Layout() {
        const win::Rect r = ClientRect();
        // Three fifths go to the grid, then a gap of 2 pixels, then the form. A client width of
        // 500 gives the grid 0 to 300 and the form 302 to 500.
        grid->Move(win::Rect{0, 0, r.Width() * 3 / 5, r.Height()});
        form->Move(win::Rect{r.Width() * 3 / 5 + 2, 0, r.Width(), r.Height()});
        form->Show(true);
    }
    std::string settings;
    std::unique_ptr<CGridListCtrl> grid;
    std::unique_ptr<CForm> form;
};

class TableWindowSnapshotTest : public AdminFixture {};

TEST_F(TableWindowSnapshotTest, GridWithAMarkedLineAndTheLineForm) {
    const std::string ini = (dir_.path() / "Vorlaadm.ini").string();
    Write(ini, "[TableMarkedLines]\r\nFgColor=000,128,000\r\nBkColor=255,255,128\r\n");
    // The right-to-left pass comes second because nothing in the loop switches the direction back.
    for (bool rtl : {false, true}) {
        if (rtl)
            UseRightToLeft();
        DemoEditor* editor = nullptr;
        RegisterTableEditorFactory([&] {
            auto e = std::make_unique<DemoEditor>();
            e->settings = ini;
            e->marked = {2};
            e->gridView = false;
            e->keyDescription = "1,";
            // The plain pointer is taken before ownership moves away with e. It is good for as
            // long as the window keeps its editor, so it is not used after the frame is destroyed.
            editor = e.get();
            return std::unique_ptr<TableEditorPane>(std::move(e));
        });
        win::MdiFrame frame;
        ASSERT_TRUE(frame.CreateFrame("generic", "Administration", win::Rect{0, 0, 720, 360}));
        frame.Show(true);
        CChildForTableWnd window;
        ASSERT_TRUE(frame.CreateChild(window, "LOANRULES.TAB", win::Rect{0, 0, 700, 300}));
        ASSERT_TRUE(window.CreateEditor());
        editor->Layout();
        // Selecting a line in form view shows it in the form.
        editor->grid->SetItemState(1, win::lvis::Selected | win::lvis::Focused, win::lvis::Selected | win::lvis::Focused);
        EXPECT_EQ(editor->Count("ShowLineInForm 1"), 1);
        EXPECT_EQ(editor->form->Field(1)->Text(), "7");
        // Escape in a field of the form never closes the form.
        editor->form->Field(0)->SetFocus();
        ASSERT_TRUE(editor->form->IsVisible());
        t::PressKey(win::vk::Escape);
        EXPECT_TRUE(editor->form->IsWindow());
        EXPECT_TRUE(editor->form->IsVisible());
        EXPECT_NE(editor->form->Style() & win::style::Child, 0u);
        EXPECT_TRUE(win::SaveWindowImage(frame, (SnapshotDir() / (rtl ? "table-window-rtl.png" : "table-window.png")).string()));
        frame.Destroy();
        // The factory refers to ini and editor, which are locals of this test, so it must not stay
        // registered after them.
        RegisterTableEditorFactory(nullptr);
    }
}

TEST_F(TableWindowSnapshotTest, FormScrollsOnlyWhileItsContentsDoNotFit) {
    vorlaadm::tables::testing::RecordingHost host;
    ASSERT_TRUE(host.Create("generic", "", win::style::Overlapped | win::style::Visible, {0, 0, 600, 400}, nullptr, 0));
    CForm form(&host, &host);
    ASSERT_TRUE(form.CreateAsChild(host, win::Point{0, 0}));
    form.Show(true);
    const win::Rect full = form.Extent();
    struct Case {
        int width, height;
        bool scrolls, grip;
    };
    // Half the full extent must give a scroll range and no size grip; 40 pixels more than needed
    // each way must give the grip and no range.
    for (const Case& c : {Case{full.Width() / 2, full.Height() / 2, true, false}, Case{full.Width() + 40, full.Height() + 40, false, true}}) {
        form.Move(win::Rect{0, 0, c.width, c.height});
        form.Send(win::msg::Size, 0, win::MakeLParam(form.ClientRect().Width(), form.ClientRect().Height()));
        EXPECT_EQ(form.VMax() > 0 || form.HMax() > 0, c.scrolls) << c.width;
        EXPECT_EQ(form.HPos(), 0);
        EXPECT_EQ(form.IsSizeGripShown(), c.grip) << c.width;
    }
    host.Destroy();
}

}  // namespace
}  // namespace vorla::admin::test
