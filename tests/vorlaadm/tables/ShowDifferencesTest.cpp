#include <memory>

#include "../config/AdminFixture.h"
#include "platform/win/Dialog.h"
#include "platform/win/FormsSupport.h"
#include "platform/win/TestInput.h"
#include "vorlaadm/tables/controls/CShowDifferencesDlg.h"

namespace vorla::admin::test {
namespace {

using vorlaadm::tables::CShowDifferencesDlg;
using vorlaadm::tables::CViewDifferences;
using vorlaadm::tables::DiffInputLine;

std::vector<DiffInputLine> Split(std::initializer_list<std::vector<std::string>> lines) {
    std::vector<DiffInputLine> out;
    for (const auto& fields : lines)
        out.push_back(DiffInputLine{0, fields});
    return out;
}

class ShowDifferencesTest : public AdminFixture {};

TEST_F(ShowDifferencesTest, PanesShowTheComparisonInTheSettingsColours) {
    namespace win = vorla::win;
    Write(root_ / "vorlaadm" / "Tab" / "Vorlaadm.ini",
          "[ShowDifferences]\r\nFgColorChangedLines=200,000,000\r\nInsertedLines=New\r\n");
    for (bool rtl : {false, true}) {
        if (rtl)
            UseRightToLeft();
        CShowDifferencesDlg dialog(nullptr);
        dialog.SetLeftTitle("Local copy");
        dialog.SetRightTitle("Server 2024-05-01");
        dialog.LoadRight(Split({{"!* loan rules"}, {"A", "14", "Y"}, {"B", "21", "Y"}, {"C", "7", "N"}, {"E", "1", "N"}}),
                         "1,");
        dialog.LoadLeft(Split({{"!* loan rules"}, {"A", "14", "Y"}, {"B", "28", "Y"}, {"D", "3", "N"}, {"E", "1", "N"}}),
                        "1,");
        script_->OnDialog([&](win::Dialog& d) {
            CShowDifferencesDlg& dlg = static_cast<CShowDifferencesDlg&>(d);
            CViewDifferences* left = dlg.Pane(0);
            CViewDifferences* right = dlg.Pane(1);
            ASSERT_NE(left, nullptr);
            ASSERT_NE(right, nullptr);
            EXPECT_NE(win::WindowIconFile(dlg), "");  // the program's small icon
            EXPECT_EQ(left->Title(), "Local copy");
            EXPECT_EQ(right->Title(), "Server 2024-05-01");
            // Rows: comment =, A =, B changed, D deleted, C inserted, E =.
            ASSERT_EQ(left->Lines().size(), 6u);
            ASSERT_EQ(right->Lines().size(), 6u);
            EXPECT_EQ(left->ShownText(2), "<3>  B 28 Y ");
            EXPECT_EQ(left->Lines()[2].text, win::Rgb(200, 0, 0));
            EXPECT_EQ(left->ShownText(3), "<4>  D 3 N ");
            EXPECT_EQ(right->ShownText(3), "     ");  // a filler: the number field's blanks
            EXPECT_EQ(right->ShownText(4), "<4>  C 7 N ");
            EXPECT_EQ(right->Lines()[4].text, win::Rgb(0, 128, 0));
            EXPECT_EQ(left->Lines()[4].lineNumber, 0);
            EXPECT_EQ(dlg.Frame().Pairs()[2].second, "New");
            // The title bar at the top of each pane, the rows 5 pixels below it, in the
            // list 6012 as wide as the widest row.
            for (CViewDifferences* pane : {left, right}) {
                win::Window* list = pane->Child(CViewDifferences::kListId);
                ASSERT_NE(list, nullptr);
                const win::Rect bar = pane->Child(CViewDifferences::kBarId)->WindowRect();
                EXPECT_EQ(bar.top, 0);  // at the top of its pane
                EXPECT_EQ(bar.bottom - bar.top, CViewDifferences::kBarBottom);
                EXPECT_EQ(list->WindowRect().top, bar.bottom + 5);
                EXPECT_GT(pane->List().GetColumnWidth(0), 0);
                EXPECT_LT(pane->List().GetColumnWidth(0), 2000);
            }
            EXPECT_EQ(left->PaneIndex(), 0);
            EXPECT_EQ(right->PaneIndex(), 1);
            // Scrolling: the right pane's vertical scrolling moves the left (which has no
            // vertical bar of its own), horizontal scrolling goes either way.
            d.Move(win::Rect{0, 0, 300, 160});
            while (win::PumpWaitingMessages()) {
            }
            for (CViewDifferences* pane : {left, right})
                pane->List().SetColumnWidth(0, 1000);  // both as wide, so both can go as far
            while (win::PumpWaitingMessages()) {
            }
            right->List().SetScrollY(2);
            EXPECT_EQ(left->List().GetScrollY(), right->List().GetScrollY());
            right->List().SetScrollXPosition(15);
            EXPECT_EQ(left->List().GetScrollX(), right->List().GetScrollX());
            left->List().SetScrollXPosition(5);
            EXPECT_EQ(right->List().GetScrollX(), left->List().GetScrollX());
            left->List().SetScrollY(0);
            right->List().SetScrollY(0);
            right->List().SetScrollXPosition(0);
            left->ShowLines();
            right->ShowLines();
            // Selecting a row in one pane selects the row opposite it.
            left->SelectRow(4);
            EXPECT_EQ(right->SelectedRow(), 4);
            right->SelectRow(1);
            EXPECT_EQ(left->SelectedRow(), 1);
            d.Move(win::Rect{0, 0, 760, 300});
            EXPECT_TRUE(win::SaveWindowImage(d, (SnapshotDir() / (rtl ? "differences-rtl.png" : "differences.png")).string()));
            d.EndDialog(win::cmd::Cancel);
        });
        EXPECT_EQ(dialog.DoModal(), win::cmd::Cancel);
    }
}

// The number field: "<n>" and two blanks for the greatest n, so 250 lines take seven
// characters; a filler shows the field's blanks before its parts, each part one blank after.
TEST(DifferenceRows, NumbersArePaddedToTheWidestAndPartsEndInABlank) {
    using vorlaadm::tables::DiffDisplayLine;
    EXPECT_EQ(CViewDifferences::NumberWidth(250), 7u);
    EXPECT_EQ(CViewDifferences::NumberWidth(9), 5u);
    struct Case {
        int number;
        std::vector<std::string> parts;
        const char* shown;
    };
    const Case cases[] = {{7, {"A", "14"}, "<7>    A 14 "},
                          {250, {"Z"}, "<250>  Z "},
                          {0, {"B", "2"}, "       B 2 "},
                          {12, {}, "<12>   "}};
    for (const Case& c : cases) {
        DiffDisplayLine line;
        line.lineNumber = c.number;
        line.fields = c.parts;
        EXPECT_EQ(CViewDifferences::RowText(line, 7), c.shown) << c.number;
    }
}

}  // namespace
}  // namespace vorla::admin::test
