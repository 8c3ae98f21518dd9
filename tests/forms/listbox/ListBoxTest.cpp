// The multi-column list: its lines, measuring, colours, header and saved widths,
// printout, tip, keys and cell copy, driven through the layer's messages.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ListDialog.h"
#include "platform/profile/IniFile.h"
#include "platform/win/Application.h"
#include "platform/win/Clipboard.h"
#include "platform/win/FormsSupport.h"
#include "platform/win/Keys.h"
#include "platform/win/TestInput.h"
#include "platform/win/WindowShapes.h"

using namespace vorla::win;
namespace t = vorla::win::testing;

namespace {

// Adds nothing to the fixture but a suite name. Tests that need settings or saved widths write
// them before Open, which creates the dialog and its list.
class ListBoxTest : public ListFixture {};

TEST_F(ListBoxTest, LinesAreStoredReadAndDeletedByIndex) {
    Open();
    AListBox& l = List();
    EXPECT_EQ(l.AddLine(MakeLine({{50, "Smith"}, {50, "London"}}, "K1")), 0);
    EXPECT_EQ(l.AddLine(MakeLine({{50, "Jones"}, {50, "Paris"}}, "K2")), 1);
    // Inserting at 0 moves the others down, so the keys now stand as K0, K1, K2 and index 2 reads
    // K2.
    EXPECT_EQ(l.InsertLine(MakeLine({{100, "First"}}, "K0"), 0), 0);
    // An index past the end is refused with -1 and stores nothing, which the failed read of index
    // 3 below confirms.
    EXPECT_EQ(l.InsertLine(MakeLine({{100, "Past"}}, "KX"), 9), -1);
    EXPECT_EQ(l.GetText(0), "F");  // the underlying item: the first letter, for typing
    std::string key;
    ASSERT_EQ(l.GetLineText(key, 2), 1);
    EXPECT_EQ(key, "K2");
    EXPECT_EQ(l.GetLineText(key, 3), 0);
    EXPECT_EQ(l.GetLineText(key, -1), 0);
    ASSERT_EQ(l.SetLineValue(1, 7), 1);
    std::string whole;
    // Selecting a line makes its stored value the current one; a failed selection sets it back to
    // 0 rather than leaving the 7.
    ASSERT_EQ(l.SelectLine(whole, 1), 1);
    EXPECT_EQ(l.CurrentValue(), 7);
    EXPECT_EQ(l.SelectLine(whole, 5), 0);
    EXPECT_EQ(l.CurrentValue(), 0);
    const char data[] = {1, 2, 3};
    EXPECT_EQ(l.SetLineData(data, 3, 0), 1);
    std::vector<char> back;
    int length = 0;
    ASSERT_EQ(l.GetLineData(back, length, 0), 1);
    EXPECT_EQ(length, 3);
    // Null data of length 0 is refused with 0.
    EXPECT_EQ(l.SetLineData(nullptr, 0, 0), 0);
    // The result is the number of lines left, not the index deleted. With two left, index 2 is now
    // out of range, and K1 has moved up to 0.
    EXPECT_EQ(l.DeleteLine(0), 2);
    EXPECT_EQ(l.DeleteLine(2), -1);
    ASSERT_EQ(l.GetLineText(key, 0), 1);
    EXPECT_EQ(key, "K1");
}

// What the test probe reads of a line: the texts its cells draw, not the one letter of
// the underlying item; a picture cell draws no text, a placeholder nothing yet.
TEST_F(ListBoxTest, ALineShowsTheTextsOfItsCells) {
    struct Case {
        const char* name;
        std::string line;
        std::string shown;
    };
    // Shown texts are joined with a tab between cells and a line feed for each "##". The key is
    // left out, and a right-to-left line still reads in the stored order of its cells.
    const Case cases[] = {
        {"one cell", MakeLine({{100, "B1004"}}, "B1004"), "B1004"},
        {"two cells, the key not drawn", MakeLine({{40, "Smith"}, {60, "London"}}, "K1"), "Smith\tLondon"},
        {"a forced break", MakeLine({{100, "First##Second"}}), "First\nSecond"},
        {"a picture cell", MakeLine({{20, "arrow.bmp", "bitmap"}, {80, "Sent"}}), "Sent"},
        {"a right-to-left line", MakeLine({{50, "One"}, {50, "Two"}}, "", 'R'), "One\tTwo"},
    };
    Open();
    AListBox& l = List();
    // Two columns: a line draws its cells under them.
    l.SetHeaderFormat(MakeLine({{40, "Name"}, {60, "Place"}}));
    for (const Case& c : cases) l.AddLine(c.line);
    for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
        EXPECT_EQ(l.ShownText(i), cases[i].shown) << cases[i].name;
        // Each case shows some text, so each underlying item holds exactly one letter however many
        // cells the line has.
        EXPECT_EQ(l.GetText(i).size(), cases[i].shown.empty() ? 0u : 1u) << cases[i].name;
    }
    // An index just past the end, like a negative one, gives an empty text.
    EXPECT_EQ(l.ShownText(static_cast<int>(std::size(cases))), "");
    EXPECT_EQ(l.ShownText(-1), "");
}

TEST_F(ListBoxTest, TheTableDoublesWhenFull) {
    Open();
    AListBox& l = List();
    EXPECT_EQ(l.Capacity(), 500);
    for (int i = 0; i < 501; ++i) {
        ASSERT_EQ(l.AddLine(MakeLine({{100, "x"}})), i);
    }
    EXPECT_EQ(l.Capacity(), 1000);
}

TEST_F(ListBoxTest, PlaceholdersAreKnownByTheirFirstCellText) {
    Open();
    AListBox& l = List();
    l.AddLine(kPlaceholderLine);
    // The cell is 14 characters long (27 less the 13 of its prefix), so it ends after the 5 and
    // "other key" is the key. Recognition therefore does not depend on the key.
    l.AddLine("001L0027100L01C01EMPTY-76 567 5other key");
    // The cell text lacks the final " 5", so the line is an ordinary one: a matching beginning is
    // not enough.
    l.AddLine(MakeLine({{100, "EMPTY-76 567"}}));
    // The length field claims far more characters than the line has; the line must count as
    // ordinary and not be read past its end.
    l.AddLine("001L9999");  // damaged: no cell to read
    EXPECT_TRUE(l.IsEmptyLine(0));
    EXPECT_TRUE(l.IsEmptyLine(1));
    EXPECT_FALSE(l.IsEmptyLine(2));
    EXPECT_FALSE(l.IsEmptyLine(3));
    // A placeholder measures 100 pixels, in a list that is not bound too.
    EXPECT_EQ(l.GetItemHeight(0), AListBox::kPlaceholderHeight);
    EXPECT_EQ(l.GetItemHeight(1), AListBox::kPlaceholderHeight);
    EXPECT_LT(l.GetItemHeight(2), AListBox::kPlaceholderHeight);
}

TEST_F(ListBoxTest, CellsWrapAtBreaksAndStopAtThreeLinesOrTheCut) {
    Open();
    AListBox& l = List();
    // The height of one text line is measured, not fixed, so the expectations below hold for
    // whatever font is loaded.
    const int one = l.LayoutCellText(200, "01", "Word", 0, 0, nullptr, false, 0);
    EXPECT_GT(one, 5);
    EXPECT_EQ(l.LayoutCellText(200, "01", "Word##Word", 0, 0, nullptr, false, 0), 2 * one);
    // Five parts give five lines: the limit of three does not apply to a list constructed with
    // false as its third argument.
    EXPECT_EQ(l.LayoutCellText(200, "01", "a##b##c##d##e", 0, 0, nullptr, false, 0), 5 * one);
    // A narrow cell breaks at the blank.
    EXPECT_EQ(l.LayoutCellText(40, "01", "Word Word", 0, 0, nullptr, false, 0), 2 * one);
    std::string tall;
    for (int i = 0; i < 40; ++i) tall += "line##";
    // The tip's rules: no cut, and a cell narrower than any word still ends.
    EXPECT_GT(l.LayoutCellText(200, "01", tall, 0, 0, nullptr, false, 0, true), 235);
    // At a width of 3 the layout must still use up the text and return; a loop that waited for a
    // word to fit would hang here.
    EXPECT_GT(l.LayoutCellText(3, "01", " a b  c ", 0, 0, nullptr, false, 0, true), 3 * one);
    const int fit = 235 / one;
    // A cut cell keeps the whole lines that fit into 235 pixels and adds 20. If a line were 16
    // high, that would be 14 lines, 224 + 20 = 244.
    EXPECT_EQ(l.LayoutCellText(200, "01", tall, 0, 0, nullptr, false, 0), fit * one + 20);
}

TEST_F(ListBoxTest, TheThreeLineLimitKeepsTheFirstThreeLines) {
    dlg_ = std::make_unique<ListDialog>();
    ASSERT_TRUE(dlg_->CreateModeless());
    // The list is built by hand because the limit is chosen by the third constructor argument,
    // here true. The fourth part of the text then adds no height.
    AListBox three(dlg_.get(), 7100, true, true);
    ASSERT_TRUE(three.CreateList(Rect{0, 0, 200, 100}));
    const int one = three.LayoutCellText(200, "01", "a", 0, 0, nullptr, false, 0);
    EXPECT_EQ(three.LayoutCellText(200, "01", "a##b##c##d", 0, 0, nullptr, false, 0), 3 * one);
}

// A list that counts how often its lines are measured.
class MeasuredList : public AListBox {
  public:
    using AListBox::AListBox;
    // Counts and then passes the call on, so the lines get their real heights and the scroll
    // position means something.
    bool MeasureItem(MeasureItemRecord& record) override {
        ++measured;
        return AListBox::MeasureItem(record);
    }
    int measured = 0;
};

TEST_F(ListBoxTest, LoadColorsMeasuresEveryLineAgainAndKeepsSelectionAndTop) {
    dlg_ = std::make_unique<ListDialog>();
    ASSERT_TRUE(dlg_->CreateModeless());
    for (bool multiple : {false, true}) {
        SCOPED_TRACE(multiple ? "multiple selection" : "single selection");
        // Runs once for each kind of selection, since the two are read and set through different
        // calls.
        MeasuredList list(dlg_.get(), multiple ? 7101 : 7102, false, true);
        ASSERT_TRUE(list.CreateList(Rect{0, 0, 300, 120}, multiple ? style::ListExtendedSel : 0u));
        for (int i = 0; i < 40; ++i) list.AddLine(MakeLine({{100, "line " + std::to_string(i)}}));
        if (multiple) {
            list.SetSel(20, true);
            list.SetSel(22, true);
        } else {
            list.SetCurSel(21);
        }
        list.SetTopIndex(15);
        // The top index is read back instead of assumed to be 15, as the list may settle on
        // another line when it cannot scroll that far.
        const int top = list.GetTopIndex();
        // Adding the lines has already measured them, so the count starts again just before
        // LoadColors.
        list.measured = 0;
        list.LoadColors();
        EXPECT_EQ(list.measured, 40);
        EXPECT_EQ(list.GetCount(), 40);
        EXPECT_EQ(list.GetTopIndex(), top);
        if (multiple)
            EXPECT_EQ(list.GetSelItems(), (std::vector<int>{20, 22}));
        else
            EXPECT_EQ(list.GetCurSel(), 21);
        // The stored text, not just the number of lines, has to survive the new measuring.
        EXPECT_EQ(list.LineAt(39), MakeLine({{100, "line 39"}}));
        list.Destroy();
    }
}

// A list that makes its own window keeps its scroll bar, disabled while the lines fit,
// so that its columns do not move when the list grows past one page.
TEST_F(ListBoxTest, AListThatMakesItsOwnWindowAlwaysShowsItsScrollBar) {
    dlg_ = std::make_unique<ListDialog>();
    ASSERT_TRUE(dlg_->CreateModeless());
    dlg_->Show(true);
    AListBox own(dlg_.get(), 7103, false, true);
    ASSERT_TRUE(own.CreateList(Rect{0, 0, 300, 120}));
    own.AddLine(MakeLine({{100, "one line"}}));
    // The two calls answer different questions: the bar is on the screen, but with one line there
    // is nothing to scroll, so HasScrollBar is false.
    EXPECT_TRUE(own.GetScrollInfo(true).shown);
    EXPECT_FALSE(own.HasScrollBar());
    EXPECT_NE(own.Style() & style::ListDisableNoScroll, 0u);
    own.Destroy();
}

TEST_F(ListBoxTest, ColoursComeFromTheSettingsAndEachCodeShowsItsOwn) {
    std::string ini;
    // Each code gets its own red value, so a colour stored under the wrong code shows up. From 100
    // on, "%02d" gives three digits, which makes the code one character longer, as in X100.
    for (int i = 0; i < 105; ++i) {
        char key[16], value[16];
        std::snprintf(key, sizeof key, "ColorX%02d", i);
        std::snprintf(value, sizeof value, "%03d,000,000", i);
        ini += std::string(key) + "=" + value + "\n";
    }
    ini += "ColorBAD=12,3\n";
    // Opened for appending, so that whatever the settings file already holds stays in place.
    std::ofstream(root_ / "vorlacom" / "tab" / "vorlacom.ini", std::ios::binary | std::ios::app)
        << "[TextListBox]\n"
        << ini;
    Open();
    AListBox& l = List();
    for (int i = 0; i < 105; ++i) {
        char code[8];
        std::snprintf(code, sizeof code, "X%02d", i);
        // The setting's name is "Color" followed by the code: ColorX07=007,000,000 is what the
        // code X07 looks up.
        EXPECT_EQ(l.ColourOf(code), Rgb(static_cast<unsigned>(i), 0, 0)) << code;
    }
    EXPECT_EQ(l.ColourOf("BAD"), Rgb(0, 0, 0));  // a value of the wrong length is the default
}

TEST_F(ListBoxTest, PictureNamesAreOnlyPlainFileNames) {
    // A name is refused for either kind of slash, even without "..", for a drive colon, for a
    // control character and for being empty.
    for (auto [name, plain] : std::initializer_list<std::pair<const char*, bool>>{{"book.png", true},
                                                                                  {"..\\secret.png", false},
                                                                                  {"../x.png", false},
                                                                                  {"a/b.png", false},
                                                                                  {"a\\b.png", false},
                                                                                  {"c:x.png", false},
                                                                                  {"bad\x01.png", false},
                                                                                  {"", false}}) {
        EXPECT_EQ(IsPlainPictureName(name), plain) << name;
    }
}

// --- Header and widths -----------------------------------------------------------------------------

TEST_F(ListBoxTest, FractionsBecomePixelsAndTheLastColumnTakesTheRest) {
    Open();
    ListBoxHeaderCtrl* h = List().Header();
    ASSERT_NE(h, nullptr);
    // The four values of a column are its fraction, its title, its hidden flag and its pixel
    // width.
    h->Columns() = {{0.25, "A", 0, 0}, {0.25, "B", 0, 0}, {0.5, "C", 0, 0}};
    h->ComputePixelWidths(300);
    EXPECT_EQ(h->Columns()[0].pixelWidth, 75);
    EXPECT_EQ(h->Columns()[1].pixelWidth, 75);
    EXPECT_EQ(h->Columns()[2].pixelWidth, 150);
    // The result is the width of the last column. At 301 the first two are cut from 75.25 to 75,
    // and the last takes 301 - 150 = 151, so no pixel is left over.
    EXPECT_EQ(h->ComputePixelWidths(301), 151);
    h->Columns() = {{0.2, "A", 0, 0}, {0.7, "B", 1, 0}, {0.2, "C", 0, 0}};
    // The hidden column loses its 0.7, and the others are scaled to a sum of 1: 0.2 / 0.4 = 0.5
    // each.
    h->NormalizeFractions();
    EXPECT_DOUBLE_EQ(h->Columns()[0].fraction, 0.5);
    EXPECT_DOUBLE_EQ(h->Columns()[1].fraction, 0.0);
    EXPECT_DOUBLE_EQ(h->Columns()[2].fraction, 0.5);
}

// A column narrower than its title takes what it lacks from the columns wider than their
// own titles, in proportion to their room; the sum stays; without enough room all of it
// is shared out.
TEST(ListBoxHeaderFit, ShortColumnsTakeRoomFromWideOnes) {
    struct Case {
        const char* name;
        std::vector<int> widths, needs, fitted;
    };
    // In "one short" the middle column lacks 30 and the others have 60 and 130 to spare. They give
    // 9 and 21, so 100, 30, 170 becomes 91, 60, 149 and the sum stays 300. In "too little room"
    // only 10 pixels are spare, and the short column gets all of them though it lacks 40.
    const Case cases[] = {
        {"all fit", {100, 50, 150}, {40, 40, 40}, {100, 50, 150}},
        {"one short", {100, 30, 170}, {40, 60, 40}, {91, 60, 149}},
        {"too little room", {50, 20, 50}, {45, 60, 45}, {45, 30, 45}},
        {"hidden columns neither give nor take", {100, 0, 20}, {40, 80, 50}, {70, 0, 50}},
        {"no room at all", {40, 20}, {40, 60}, {40, 20}},
    };
    for (const Case& c : cases) {
        // FitToTitles changes the widths in place, so it works on a copy.
        std::vector<int> widths = c.widths;
        ListBoxHeaderCtrl::FitToTitles(widths, c.needs);
        EXPECT_EQ(widths, c.fitted) << c.name;
    }
}

// The cash list's headings as a list lays them out from a server's line: the narrow
// column's title is whole and the columns still fill the header.
TEST_F(ListBoxTest, AHeaderItemIsAtLeastAsWideAsItsTitle) {
    Open();
    Rect r = List().WindowRect();
    // The scroll bar's width is added on top, which leaves the header exactly 300 pixels.
    List().Move(Rect{r.left, r.top, r.left + 300 + AListBox::kScrollBarWidth, r.bottom});
    // Five percent of 300 is 15 pixels, too few for "Sub-library", so this column has to take room
    // from its neighbours.
    List().SetHeaderFormat(MakeLine({{45, "Date"}, {5, "Sub-library"}, {50, "Description"}}, "FIT_LIST"));
    ListBoxHeaderCtrl* h = List().Header();
    ASSERT_NE(h, nullptr);
    auto dc = h->GetClientContext();
    ASSERT_TRUE(dc);
    // A title needs 6 pixels beyond its measured text.
    const int need = dc->MeasureText("Sub-library").cx + 6;
    EXPECT_GE(h->GetItemWidth(1), need);
    // Widening one column must not push the total past the header.
    EXPECT_EQ(h->GetItemWidth(0) + h->GetItemWidth(1) + h->GetItemWidth(2), 300);
}

// Starts each test with three columns of 100 pixels in a header of 300, so the dividers stand at x
// = 100, 200 and 300.
class HeaderDragTest : public ListBoxTest {
  protected:
    void SetUp() override {
        ListBoxTest::SetUp();
        Open();
        Rect r = List().WindowRect();
        List().Move(Rect{r.left, r.top, r.left + 300 + AListBox::kScrollBarWidth, r.bottom});
        List().SetHeaderFormat(MakeLine({{33, "One"}, {33, "Two"}, {34, "Three"}}, "DRAG_LIST"));
        header_ = List().Header();
        ASSERT_EQ(header_->ClientRect().Width(), 300);
        // The percentages alone would give 99, 99 and 102; setting the widths directly makes the
        // positions in the tests exact.
        for (int i = 0; i < 3; ++i) header_->SetItemWidthQuietly(i, 100);
    }
    // Sends the press, the move and the release straight to the header in its own client
    // coordinates, so the real mouse pointer plays no part.
    void Drag(int fromX, int toX) {
        header_->Send(msg::LButtonDown, 0, MakeLParam(fromX, 5));
        header_->Send(msg::MouseMove, 0, MakeLParam(toX, 5));
        header_->Send(msg::LButtonUp, 0, MakeLParam(toX, 5));
    }
    ListBoxHeaderCtrl* header_ = nullptr;
};

TEST_F(HeaderDragTest, DraggingTheFirstColumnToFullWidthLeavesTenPixelsEach) {
    Drag(100, 300);
    // The two later columns keep 10 pixels each, so the first stops at 300 - 20 = 280 although the
    // mouse went to 300.
    EXPECT_EQ(header_->GetItemWidth(0), 280);
    EXPECT_EQ(header_->GetItemWidth(1), 10);
    EXPECT_EQ(header_->GetItemWidth(2), 10);
    // The widths are saved as fractions with four decimals under the header's key: 280 / 300 is
    // 0.9333 and 10 / 300 is 0.0333.
    std::string saved =
        vorla::platform::ReadProfileString(UserTabCol().string(), "ListBoxColumns", "DRAG_LIST", "", 200);
    EXPECT_EQ(saved, "0.9333,0.0333,0.0333");
}

TEST_F(HeaderDragTest, TheNarrowFormOfTheNoticeIsTakenToo) {
    header_->SetItemWidthQuietly(0, 200);  // as the user left it, not yet handled
    HeaderNotify n;
    n.from = header_->Handle();
    n.idFrom = 0;
    n.code = notify::HeaderItemChangedA;
    n.item = 0;
    // The notice goes to the header's parent, as the system would send it. Its handling is what
    // shrinks the other two columns to the remaining 100 pixels.
    dlg_->SendNotify(n);
    EXPECT_EQ(header_->GetItemWidth(0), 200);
    EXPECT_EQ(header_->GetItemWidth(1) + header_->GetItemWidth(2), 100);
}

TEST_F(HeaderDragTest, ALastColumnDragFillsTheRestAndSavesNothing) {
    // Any file left from the setup is removed first, so that its absence at the end proves the
    // drag wrote none.
    std::filesystem::remove(UserTabCol());
    Drag(300, 250);
    // Narrowing the last column would leave a gap at the right, so it springs back to the rest,
    // 300 - 200 = 100.
    EXPECT_EQ(header_->GetItemWidth(2), 100);
    EXPECT_FALSE(std::filesystem::exists(UserTabCol()));
}

TEST_F(HeaderDragTest, ANarrowedColumnGivesItsPixelsToTheLaterOnes) {
    Drag(100, 50);
    EXPECT_EQ(header_->GetItemWidth(0), 50);
    // The 50 pixels given up by the first column go to the later ones, 200 + 50. How they are
    // split is left open here.
    EXPECT_EQ(header_->GetItemWidth(1) + header_->GetItemWidth(2), 250);
}

TEST_F(ListBoxTest, SavedWidthsAreUsedOnlyWhenTheyFit) {
    // Opening a stream for writing does not create missing folders, so the folder has to exist
    // first.
    std::filesystem::create_directories(UserTabCol().parent_path());
    // Each key holds one kind of saved value: a sum of 0.9, a hidden column, two numbers for three
    // columns, and one that is not a number.
    std::ofstream(UserTabCol(), std::ios::binary)
        << "[ListBoxColumns]\nSUM_LIST=0.3,0.3,0.3\nHIDE_LIST=0.5,0.0,0.5\n"
        << "COUNT_LIST=0.5,0.5\nNAN_LIST=nan,0.5,0.5\n";
    Open();
    AListBox& l = List();
    const std::vector<Cell> cols{{20, "A"}, {30, "B"}, {50, "C"}};
    l.SetHeaderFormat(MakeLine(cols, "SUM_LIST"));
    // The saved fractions do not add up to 1, so the header's own 20 percent stands.
    EXPECT_NEAR(l.Header()->Columns()[0].fraction, 0.2, 1e-9);
    EXPECT_EQ(l.Header()->GetItemCount(), 3);
    l.SetHeaderFormat(MakeLine(cols, "HIDE_LIST"));
    EXPECT_EQ(l.Header()->Columns()[1].hidden, 1);
    // A hidden column has no header item, so item and column numbers part here: item 1 is column
    // 2, titled C.
    EXPECT_EQ(l.Header()->GetItemCount(), 2);
    EXPECT_EQ(l.Header()->GetItemText(1), "C");
    l.SetHeaderFormat(MakeLine(cols, "COUNT_LIST"));
    EXPECT_NEAR(l.Header()->Columns()[2].fraction, 0.5, 1e-9);
    // A comparison with a NaN is false, so a plain check of range or sum can let one through; this
    // value must still be refused.
    l.SetHeaderFormat(MakeLine(cols, "NAN_LIST"));
    EXPECT_NEAR(l.Header()->Columns()[0].fraction, 0.2, 1e-9);
    // The accepted widths have been written back in the list's own form: four decimals for a shown
    // column and a plain 0.0 for a hidden one.
    EXPECT_EQ(
        vorla::platform::ReadProfileString(UserTabCol().string(), "ListBoxColumns", "HIDE_LIST", "", 200),
        "0.5000,0.0,0.5000");
}

TEST_F(ListBoxTest, AHeaderOfZeroWidthWritesNoBrokenFractions) {
    Open();
    AListBox& l = List();
    l.SetHeaderFormat(MakeLine({{50, "A"}, {50, "B"}}, "ZERO_LIST"));
    Rect r = l.WindowRect();
    // Left and right are equal, so the header is 0 pixels wide and dividing an item's width by it
    // would give no usable number.
    l.Header()->Move(Rect{r.left, r.top - 20, r.left, r.top});
    l.Header()->FractionsFromItems();
    // The earlier fractions stay when there is no width to divide by.
    EXPECT_NEAR(l.Header()->Columns()[0].fraction, 0.5, 1e-9);
    l.SaveColumnWidths();
    EXPECT_EQ(ReadFile(UserTabCol()).find("nan"), std::string::npos);
}

TEST_F(ListBoxTest, TheFirstLineWithoutAFormatGivesABlankHeader) {
    Open();
    AListBox& l = List();
    // Without a header format the first line's cell widths shape the columns. The line's own key
    // is not taken as the key for saved widths, so that one stays empty.
    l.AddLine(MakeLine({{20, "a"}, {30, "b"}, {50, "c"}}, "key"));
    ASSERT_EQ(l.Header()->Columns().size(), 3u);
    EXPECT_NEAR(l.Header()->Columns()[1].fraction, 0.3, 1e-9);
    EXPECT_EQ(l.Header()->Columns()[0].title, " ");
    EXPECT_TRUE(l.WidthsKey().empty());
}

TEST_F(ListBoxTest, TheColumnChooserHidesColumnsOrGoesBackToTheDefaults) {
    Open();
    AListBox& l = List();
    l.SetHeaderFormat(MakeLine({{25, "A"}, {25, "B"}, {25, "C"}, {25, "D"}}, "CHOOSE_LIST"));
    ListBoxHeaderCtrl* h = l.Header();
    // Releasing the right button on the header asks for the column chooser. The fixture records
    // the request and replies with configAnswer_, so no dialog has to be operated.
    auto rightClick = [h] { h->Send(msg::RButtonUp, 0, MakeLParam(5, 5)); };
    // Answer 1 applies the flags. With B hidden, the other three grow from 0.25 to 0.25 / 0.75, a
    // third each.
    configAnswer_ = {1, {true, false, true, true}};
    rightClick();
    ASSERT_EQ(configRequests_.size(), 1u);
    EXPECT_EQ(h->GetItemCount(), 3);
    EXPECT_NEAR(h->Columns()[0].fraction + h->Columns()[2].fraction + h->Columns()[3].fraction, 1.0, 1e-9);
    EXPECT_NEAR(h->Columns()[0].fraction, 1.0 / 3, 1e-9);
    // Two flags cannot be matched to four columns, so the answer changes nothing and B stays
    // hidden.
    configAnswer_ = {1, {true, true}};  // another count: ignored
    rightClick();
    EXPECT_EQ(h->GetItemCount(), 3);
    // An answer of 2 leaves the columns as they are too.
    configAnswer_ = {2, {}};
    rightClick();
    EXPECT_EQ(h->GetItemCount(), 3);
    // The defaults come from the header format, so B returns with its 25 percent.
    configAnswer_ = {kHeaderConfigDefaults, {}};
    rightClick();
    EXPECT_EQ(h->GetItemCount(), 4);
    EXPECT_NEAR(h->Columns()[1].fraction, 0.25, 1e-9);
}

// --- Printout and link --------------------------------------------------------------------------------

TEST_F(ListBoxTest, ThePrintoutIsAnEscapedHtmlTable) {
    // The setting joins size and name: the leading digits become the size 12 and the rest the font
    // name, whose angle brackets must be escaped as well.
    SetCommonSetting("ListBoxPrintout", "Font", "12Deja<Vu>");
    Open();
    AListBox& l = List();
    l.SetHeaderFormat(MakeLine({{40, "Title <b>"}, {0, "Hidden"}, {60, "Note"}}, "PRINT_LIST"));
    l.AddLine(MakeLine({{40, "Tom & Jerry##Part 2"}, {0, "x"}, {60, "<script>  "}}, "k"));
    l.AddLine(MakeLine({{40, " "}, {0, "x"}, {60, "pic.png", "bitmap"}}, "k"));
    std::string path = l.PrintList();
    ASSERT_FALSE(path.empty());
    // Columns of width 0 are left out of the heading and the rows alike. "##" becomes a line
    // break, trailing blanks are dropped, and a blank cell or a picture cell is printed as a lone
    // <br>.
    const std::string expected =
        "<html>\n<head>\n<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=utf-8\">\n"
        "<style type=\"text/css\">pre{background-color:white;font-family:\"Deja&lt;Vu&gt;\";font-size:\"12\";"
        "color:black;}\n</style></head>\n<body>\n"
        "<table width=\"600\" border=\"1\" style=\"font-family:Deja&lt;Vu&gt;; font-size:12\">\n"
        "<tr>\n<th>\nTitle &lt;b&gt;\n</th>\n<th>\nNote\n</th>\n</tr>\n"
        "<tr>\n<td>\nTom &amp; Jerry<br>Part 2\n</td>\n<td>\n&lt;script&gt;\n</td>\n</tr>\n"
        "<tr>\n<td>\n<br>\n</td>\n<td>\n<br>\n</td>\n</tr>\n"
        "</body>\n</html>\n";
    EXPECT_EQ(ReadFile(path), expected);
    ASSERT_EQ(printed_.size(), 1u);
    // The file handed to the printing step must be the one PrintList returned.
    EXPECT_EQ(printed_[0].path, path);
    EXPECT_EQ(printed_[0].printMode, 0);
    EXPECT_TRUE(printed_[0].startJobRunner);
}

TEST_F(ListBoxTest, F11PrintsAndAnEmptyListPrintsNothing) {
    Open();
    List().SetFocus();
    // With no lines in the list the key does nothing; the same key prints once a line exists.
    t::PressKey(vk::F11);
    EXPECT_TRUE(printed_.empty());
    List().AddLine(MakeLine({{100, "one"}}));
    List().SetFocus();
    t::PressKey(vk::F11);
    EXPECT_EQ(printed_.size(), 1u);
}

TEST_F(ListBoxTest, TheLinkColumnNamesTheSetAndTheKey) {
    std::string header = MakeLine({{100, "Title"}}, "ITEM_HOLD_LIST");
    std::string line = MakeLine({{100, "Some book"}}, "123");
    // Both strings are changed in place. The set's name is the header's key without its "_LIST"
    // ending, and both keys move out of their lines: ITEM_HOLD_LIST and 123 give [ITEM_HOLD] "123"
    // in a column of width 0.
    AListBox::AddLinkColumn(header, line);
    EXPECT_EQ(header, MakeLine({{100, "Title"}, {0, "Link"}}));
    EXPECT_EQ(line, MakeLine({{100, "Some book"}, {0, "[ITEM_HOLD] \"123\""}}));
    // A line of 999 columns has no room for a link column: it stays as it is.
    std::vector<Cell> many(999, Cell{0, "c"});
    std::string full = MakeLine(many, "7");
    std::string fullHeader = MakeLine(many, "BIG_LIST");
    std::string keep = full;
    AListBox::AddLinkColumn(fullHeader, full);
    EXPECT_EQ(full, keep);
    std::string noHeader;
    std::string plain = MakeLine({{100, "x"}}, "9");
    // Without a header there is no set to name: the brackets stay empty, the line still gets its
    // link, and the header stays empty.
    AListBox::AddLinkColumn(noHeader, plain);
    EXPECT_TRUE(noHeader.empty());
    EXPECT_EQ(plain, MakeLine({{100, "x"}, {0, "[] \"9\""}}));
}

// --- Tip ------------------------------------------------------------------------------------------------

struct CornerCase {
    const char* name;
    int fromRight;
    int fromBottom;
    int corner;
};

TEST_F(ListBoxTest, TheBalloonTurnsAwayFromTheScreensEdges) {
    Open();
    AListBox& l = List();
    l.SetHeaderFormat(MakeLine({{30, "Name"}, {70, "Place"}}, "TIP_LIST"));
    l.AddLine(MakeLine({{30, "Smith"}, {70, "London"}}, "k"));
    TextListTip* tip = l.Tip();
    ASSERT_NE(tip, nullptr);
    Size screen = FullScreenSize();
    for (const CornerCase& c :
         {CornerCase{"middle", screen.cx / 2, screen.cy / 2, 0}, CornerCase{"bottom right", 5, 5, 3},
          CornerCase{"bottom", screen.cx * 3 / 4, 5, 2}, CornerCase{"right", 5, screen.cy / 2, 1},
          CornerCase{"top left", screen.cx - 3, screen.cy - 3, 0}}) {
        // Turns the distances into screen coordinates, so the cases hold for any screen size.
        Point p{screen.cx - c.fromRight, screen.cy - c.fromBottom};
        ASSERT_TRUE(tip->ShowTip(l.HeaderFormat(), l.LineAt(0), p)) << c.name;
        EXPECT_EQ(tip->Corner(), c.corner) << c.name;
        Rect w = tip->WindowRect();
        Rect b = tip->BalloonRect();
        // The balloon is given relative to the tip's window; the window's own position is added
        // before it is compared with the screen.
        b.Offset(w.left, w.top);
        EXPECT_GE(b.left, 0) << c.name;
        EXPECT_LE(b.right, screen.cx) << c.name;
        EXPECT_LE(b.bottom, screen.cy) << c.name;
        EXPECT_TRUE(IsTopMost(*tip));
        tip->HideTip();
    }
    // An empty line has nothing to show, so the call reports false.
    EXPECT_FALSE(tip->ShowTip(l.HeaderFormat(), "", Point{10, 10}));
}

TEST_F(ListBoxTest, TheTipPutsTheCaptionBesideTheTextAndMirrorsRightToLeftLines) {
    Open();
    AListBox& l = List();
    TextListTip* tip = l.Tip();
    std::string caption = MakeLine({{30, "Name"}, {70, "Place"}});
    ASSERT_TRUE(tip->ShowTip(caption, MakeLine({{30, "Smith"}, {70, "One##Two"}}), Point{50, 50}));
    // The layout is asked for at a fixed width of 400, so the positions below do not depend on the
    // screen. There is one row for each cell.
    auto rows = tip->LayoutRows(400, nullptr, false);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].caption.left, 5);
    EXPECT_EQ(rows[0].text.left, 125);
    EXPECT_GT(rows[1].text.Height(), rows[0].text.Height());  // "##" breaks the line
    ASSERT_TRUE(tip->ShowTip(caption, MakeLine({{30, "Smith"}, {70, "x"}}, "", 'R'), Point{50, 50}));
    rows = tip->LayoutRows(400, nullptr, false);
    // In a right-to-left line the two sides change places: the text starts at the left margin of 5
    // and the caption stands to its right.
    EXPECT_EQ(rows[0].caption.left, 285);
    EXPECT_EQ(rows[0].text.left, 5);
    ASSERT_TRUE(tip->ShowTip("", MakeLine({{30, "Smith"}}), Point{50, 50}));
    rows = tip->LayoutRows(400, nullptr, false);
    // With no caption format the text reaches the right margin, 400 - 5.
    EXPECT_EQ(rows[0].text.right, 395);
}

TEST_F(ListBoxTest, ATallTipIsMeasuredAgainAtTheWideWidth) {
    Open();
    AListBox& l = List();
    std::string tall;
    while (tall.size() < 1900) tall += "a##";  // far more lines than a screen holds
    std::vector<Cell> cells{{100, tall}};
    // Checks the test's own premise: the loop leaves 634 breaks, and even at 10 pixels a line that
    // is 6340 pixels. On a taller screen the test would prove nothing.
    ASSERT_GT(static_cast<int>(tall.size() / 3) * 10, FullScreenSize().cy);
    ASSERT_TRUE(l.Tip()->ShowTip("", MakeLine(cells), Point{10, 10}));
    EXPECT_EQ(l.Tip()->LastWidth(), TextListTip::kWideWidth);
}

TEST_F(ListBoxTest, ARightClickShowsTheTipUntilTheButtonOrTheMouseIsLost) {
    Open();
    AListBox& l = List();
    l.AddLine(MakeLine({{100, "Smith"}}, "k"));
    Rect item = l.GetItemRect(0);
    l.Send(msg::RButtonDown, 0, MakeLParam(item.left + 5, item.top + 3));
    EXPECT_TRUE(l.Tip()->IsVisible());
    // While the tip is up the list holds the mouse, so it also hears of a release outside its
    // window.
    EXPECT_EQ(Window::Capture(), &l);
    l.Send(msg::RButtonUp, 0, MakeLParam(item.left + 5, item.top + 3));
    EXPECT_FALSE(l.Tip()->IsVisible());
    EXPECT_EQ(Window::Capture(), nullptr);
    // The button's release never comes: another window takes the mouse.
    l.Send(msg::RButtonDown, 0, MakeLParam(item.left + 5, item.top + 3));
    ASSERT_TRUE(l.Tip()->IsVisible());
    // Taking the mouse away stands for a lost release: the tip must not stay on the screen waiting
    // for it.
    dlg_->SetCapture();
    EXPECT_FALSE(l.Tip()->IsVisible());
    // Gives the mouse back so that the next press starts from a free state.
    Window::ReleaseCapture();
    l.Send(msg::RButtonDown, 0, MakeLParam(item.left + 5, item.top + 3));
    ASSERT_TRUE(l.Tip()->IsVisible());
    // Losing the focus also ends the tip, and here the list has to release the mouse itself.
    l.Send(msg::KillFocus);
    EXPECT_FALSE(l.Tip()->IsVisible());
    EXPECT_EQ(Window::Capture(), nullptr);
}

// --- Keys and cells -----------------------------------------------------------------------------------

TEST_F(ListBoxTest, KeysAtTheEndsAskTheFormForMoreLines) {
    Open();
    AListBox& l = List();
    for (int i = 0; i < 3; ++i) l.AddLine(MakeLine({{100, "line"}}));
    l.SetFocus();
    l.SetCurSel(2);
    // Earlier steps may have sent notices of their own; only those of the three keys are to be
    // compared.
    dlg_->notices.clear();
    t::PressKey(vk::Down);
    l.Send(msg::KeyDown, vk::Return);  // a dialog takes Enter itself; forms pass it on
    l.SetCurSel(0);
    t::PressKey(vk::Up);
    // Down on the last line asks for lines after it and Up on the first for lines before it. Each
    // key is passed on to the form as well, as the next check shows.
    EXPECT_EQ(dlg_->notices, (std::vector<int>{kListWantsMoreAfter, kListEnter, kListWantsMoreBefore}));
    EXPECT_EQ(dlg_->keys, (std::vector<unsigned>{vk::Down, vk::Return, vk::Up}));
    int beeps = BeepCount();
    // In mode 2 Home is refused with a beep; in mode 4 it is passed on silently, so the beep count
    // stands still while the key count grows.
    l.SetListMode(2);
    t::PressKey(vk::Home);
    EXPECT_EQ(BeepCount(), beeps + 1);
    EXPECT_EQ(dlg_->keys.size(), 3u);  // a beeped key goes no further
    l.SetListMode(4);
    t::PressKey(vk::Home);
    EXPECT_EQ(BeepCount(), beeps + 1);
    EXPECT_EQ(dlg_->keys.size(), 4u);
}

TEST_F(ListBoxTest, ScrollingToAnEndAsksForMoreUnlessPageNoticesAreOff) {
    Open();
    AListBox& l = List();
    for (int i = 0; i < 40; ++i) l.AddLine(MakeLine({{100, "line " + std::to_string(i)}}));
    PumpWaitingMessages();  // the list lays its items out
    ASSERT_TRUE(l.HasScrollBar());
    auto endScroll = [&l] { l.Send(msg::VScroll, sb::EndScroll, 0); };
    dlg_->notices.clear();
    // Moving the top line sends no notice by itself; the end of the scroll does, and where the
    // list then stands decides which one.
    l.SetTopIndex(39);
    endScroll();
    l.SetTopIndex(0);
    endScroll();
    EXPECT_EQ(dlg_->notices, (std::vector<int>{kListWantsMoreAfter, kListWantsMoreBefore}));
    // The list is still at its top, so the same message would ask for more lines if page notices
    // were on.
    l.SetPageNotify(0);
    endScroll();
    EXPECT_EQ(dlg_->notices.size(), 2u);
}

TEST_F(ListBoxTest, ACellClickCopiesItsTextWithLineBreaks) {
    // Copying from cells is a setting, written before the list is created. It also gives the lines
    // a vertical margin of 2, which is 0 without it.
    SetCommonSetting("TextListBox", "CopyFromList", "Y");
    Open();
    AListBox& l = List();
    ASSERT_TRUE(l.CopyFromList());
    EXPECT_EQ(l.VerticalMargin(), 2);
    l.AddLine(MakeLine({{50, "Tom##Jerry"}, {50, "   "}}));
    l.SetCurSel(0);
    Rect item = l.GetItemRect(0);
    l.Send(msg::LButtonDown, 0, MakeLParam(item.left + 20, item.top + 3));
    EXPECT_EQ(l.CellColumn(), -1);  // only after the pause
    // Moving the test clock on by the pause completes the click without any real waiting.
    AdvanceClock(AListBox::kCellPauseMs);
    EXPECT_EQ(l.CellLine(), 0);
    EXPECT_EQ(l.CellColumn(), 0);
    // The stored "##" reaches the clipboard as a carriage return and line feed.
    EXPECT_EQ(GetClipboardText().value_or(""), "Tom\r\nJerry");
    l.Send(msg::LButtonDown, 0, MakeLParam(item.left + 20, item.top + 3));
    AdvanceClock(AListBox::kCellPauseMs);
    EXPECT_EQ(l.CellColumn(), -1);  // the selected cell again: cancelled
    // Twenty pixels from the right edge lies in the second column, whose text is only blanks.
    l.Send(msg::LButtonDown, 0, MakeLParam(item.Width() - 20, item.top + 3));
    AdvanceClock(AListBox::kCellPauseMs);
    EXPECT_EQ(l.CellColumn(), -1);  // a blank cell selects nothing
}

TEST_F(ListBoxTest, WithoutCopyFromListNoCellIsSelected) {
    Open();
    AListBox& l = List();
    EXPECT_EQ(l.VerticalMargin(), 0);
    l.AddLine(MakeLine({{100, "Tom"}}));
    l.SetCurSel(0);
    Rect item = l.GetItemRect(0);
    l.Send(msg::LButtonDown, 0, MakeLParam(item.left + 20, item.top + 3));
    // The pause is let pass here too, so the missing selection comes from the setting and not from
    // a click still pending.
    AdvanceClock(AListBox::kCellPauseMs);
    EXPECT_EQ(l.CellColumn(), -1);
}

TEST_F(ListBoxTest, GreyingFollowsTheHeader) {
    Open();
    AListBox& l = List();
    // Greying is called through the base class, as a form would do for any of its controls; the
    // header is a window of its own and has to be switched along with the list.
    GrayableControl& g = l;
    g.SetGrayed(true);
    EXPECT_TRUE(l.IsGrayed());
    EXPECT_FALSE(l.Header()->IsEnabled());
    g.SetGrayed(false);
    EXPECT_TRUE(l.Header()->IsEnabled());
}

}  // namespace

namespace {

class ListColourTest : public ListFixture {};

// The background of a line as drawn: ordinary, selected, highlighted, both, greyed.
TEST_F(ListColourTest, LinesTakeTheBackgroundOfTheirState) {
    SetCommonSetting("TextListBox", "HighlightBgColor", "010,020,030");
    Open();
    AListBox& l = List();
    for (int i = 0; i < 4; ++i) l.AddLine(MakeLine({{100, "x"}}));
    l.SetLineValue(1, 5);
    l.SetLineValue(2, 5);
    l.SetCurSel(2);
    auto background = [&l](int line) {
        Rect r = l.GetItemRect(line);
        // The pixel lies near the right edge and just below the top, well away from the single
        // letter, so it shows the background and not the text.
        return WindowPixel(l, Point{r.right - 3, r.top + 2});
    };
    EXPECT_EQ(background(0), Rgb(255, 255, 255));
    EXPECT_EQ(background(1), Rgb(10, 20, 30));
    EXPECT_EQ(background(2), Rgb(0, 0, 192));  // selected and highlighted
    l.SetCurSel(3);
    EXPECT_EQ(background(3), Rgb(0, 0, 128));
    GrayableControl& g = l;
    g.SetGrayed(true);
    EXPECT_EQ(background(0), Rgb(153, 204, 255));
}

}  // namespace
