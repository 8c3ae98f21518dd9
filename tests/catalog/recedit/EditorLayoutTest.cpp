// The record editor's grid: fixed columns in both reading directions, rows
// wrapped and ordered for display, the cell under a point, the caret,
// scrolling, the value tip, and a picture of a record in both directions.
#include <gtest/gtest.h>

#include <cstdlib>

#include "catalog/recedit/EditorLayout.h"
#include "forms/BidiText.h"
#include "forms/ListBoxHeader.h"
#include "platform/win/Styles.h"
#include "platform/win/Window.h"
#include "tests/catalog/recedit/RecordEditorFixture.h"

namespace vorla::catalog::test {
namespace {

TEST(EditorGridTest, FixedColumnsInBothDirections) {
    struct Case {
        bool info, rtl;
        int textColumns, tagInfo, tag, indicator, subfield, text;
    } cases[] = {
        // 900 px / 9 = 100 columns.
        {false, false, 85, -1, 1, 5, 8, 10},
        {true, false, 69, 1, 17, 21, 24, 26},
        {false, true, 85, -1, 92, 89, 87, 1},
        {true, true, 69, 80, 76, 73, 71, 1},
    };
    for (const auto& c : cases) {
        const EditorGrid g = EditorGrid::Compute(900, 160, 9, 16, c.info, c.rtl);
        EXPECT_EQ(g.textColumns, c.textColumns);
        EXPECT_EQ(g.tagInfoColumn, c.tagInfo);
        EXPECT_EQ(g.tagColumn, c.tag);
        EXPECT_EQ(g.indicatorColumn, c.indicator);
        EXPECT_EQ(g.subfieldColumn, c.subfield);
        EXPECT_EQ(g.textColumn, c.text);
        EXPECT_EQ(g.visibleRows, 10);
    }
    // A window too small still has one row and one text column.
    const EditorGrid tiny = EditorGrid::Compute(10, 3, 9, 16, true, false);
    EXPECT_EQ(tiny.textColumns, 1);
    EXPECT_EQ(tiny.visibleRows, 1);
}

class WrapTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(LoadBidiLibrary({VORLA_TEST_BIDORRA_DIR})); }
    void TearDown() override { UnloadBidiLibrary(); }
    // Every character 8 pixels wide (+1 the wrap adds): 9 per cell.
    static int Eight(char32_t) { return 8; }
    static std::u32string Row(const EditorRow& row) {
        std::u32string s;
        for (const auto& c : row.cells) s += c.ch;
        return s;
    }
};

TEST_F(WrapTest, RowsEndAtTheWidthAfterTheLastBlank) {
    struct Case {
        const char* name;
        std::u32string text;
        int width;
        std::vector<std::u32string> rows;
    } cases[] = {
        {"fits", U"abc def", 90, {U"abc def"}},
        {"cut after the blank", U"abc defgh", 54, {U"abc ", U"defgh"}},
        {"no blank: cut at the width", U"abcdefgh", 36, {U"abcd", U"efgh"}},
        {"empty text: one empty row", U"", 90, {U""}},
        {"a character wider than the row still takes a row", U"ab", 3, {U"a", U"b"}},
    };
    for (const auto& c : cases) {
        const auto rows = WrapEntryText(c.text, c.width, Eight);
        ASSERT_EQ(rows.size(), c.rows.size()) << c.name;
        for (std::size_t i = 0; i < rows.size(); ++i)
            EXPECT_EQ(Row(rows[i]), c.rows[i]) << c.name << " row " << i;
    }
    // 301 characters without blanks in a very wide row: never more than 300 in one.
    const auto rows = WrapEntryText(std::u32string(301, U'x'), 1000000, Eight);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].cells.size(), 300u);
    EXPECT_EQ(rows[1].cells.size(), 1u);
    EXPECT_EQ(rows[1].cells[0].index, 300);
    // Arabic letters take no extra pixel.
    EXPECT_EQ(WrapEntryText(U"\u0643\u0643", 100, Eight)[0].cells.back().right, 16);
}

TEST_F(WrapTest, RowsAreOrderedInTheirOwnDirection) {
    // Hebrew: the row is right to left, the characters come in reverse; the
    // cells keep their logical indexes.
    auto rows = WrapEntryText(U"\u05D0\u05D1\u05D2", 900, Eight);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_TRUE(rows[0].rightToLeft);
    EXPECT_EQ(Row(rows[0]), U"\u05D2\u05D1\u05D0");
    EXPECT_EQ(rows[0].cells[0].index, 2);
    EXPECT_EQ(rows[0].cells[0].left, 0);
    // Latin with a Hebrew word: left to right, the word reversed in place.
    rows = WrapEntryText(U"ab \u05D0\u05D1", 900, Eight);
    EXPECT_FALSE(rows[0].rightToLeft);
    EXPECT_EQ(Row(rows[0]), U"ab \u05D1\u05D0");
    // A character above U+FFFF keeps its place.
    rows = WrapEntryText(U"\u05D0\U0001D11E", 900, Eight);
    EXPECT_EQ(Row(rows[0]).size(), 2u);
    EXPECT_NE(Row(rows[0]).find(U'\U0001D11E'), std::u32string::npos);
}

TEST(EditorLayoutTest, ArabicIsShapedOneCharacterForEach) {
    // بيت: initial beh, medial yeh, final teh; a lam-alef pair keeps two cells;
    // a character beyond the basic plane keeps its place and breaks the joining.
    struct Case {
        std::u32string text, shown;
    } cases[] = {
        {U"\u0628\u064A\u062A", U"\uFE91\uFEF4\uFE96"},
        {U"ab \u0628", U"ab \uFE8F"},
        {U"\u0628\U0001D11E\u0628", U"\uFE8F\U0001D11E\uFE8F"},
        {U"\u05D0\u05D1 no Arabic", U"\u05D0\u05D1 no Arabic"},
        {U"", U""},
    };
    for (const Case& c : cases) EXPECT_EQ(ShapeForDisplay(c.text), c.shown);
}

TEST(EditorLayoutTest, FieldLengthAndValueTips) {
    CatalogDocument d(nullptr);
    d.InsertEntryParts("24510", U'L', "$$aab$$b\xc3\xa9", 0);  // 2 + 8, 2 + 3
    EXPECT_EQ(FieldLength(d, 0), 15);
    EXPECT_EQ(FieldLength(d, 1), 15);
    EXPECT_EQ(FieldLength(d, 7), 0);
    EXPECT_EQ(UnicodeValueText(0xE9), "U+00E9");
    EXPECT_EQ(UnicodeValueText(0x1D11E), "U+1D11E");
    EXPECT_EQ(UnicodeValueText(0x41), "U+0041");
    EXPECT_TRUE(FieldMayGrow(1999, 1));
    EXPECT_FALSE(FieldMayGrow(1999, 2));
    EXPECT_TRUE(FieldMayGrow(2005, 0));
}

class EditorGridViewTest : public RecordEditorFixture {
  protected:
    void SetUp() override {
        RecordEditorFixture::SetUp();
        ASSERT_TRUE(LoadBidiLibrary({VORLA_TEST_BIDORRA_DIR}));
    }
    void TearDown() override {
        if (editor && editor->IsWindow())
            editor->Destroy();
        frame.Destroy();
        UnloadBidiLibrary();
        RecordEditorFixture::TearDown();
    }
    void Show(bool rtl, int width = 900, int height = 400) {
        editor->SetRightToLeft(rtl);
        ASSERT_TRUE(frame.Create("generic", "Record", win::style::Popup | win::style::Visible,
                                 {0, 0, width, height}, nullptr, 0));
        ASSERT_TRUE(editor->CreateView(frame, 1, {0, 0, width, height}));
        editor->ComputeGrid();
        editor->LayoutAllEntries();
    }
    win::Window frame;
};

TEST_F(EditorGridViewTest, PointToCellInBothDirections) {
    for (bool rtl : {false, true}) {
        MakeRecord({{"LDR  ", "00000nam"}, {"24510", "$$aTitle$$bSub"}});
        editor->MutableSettings().displayTagInfo = false;
        editor->SetRightToLeft(rtl);
        editor->ComputeGrid();  // 800 x 600 without a window: 88 columns, 37 rows
        editor->LayoutAllEntries();
        const EditorGrid& g = editor->Grid();
        const int cw = 9;
        struct Case {
            const char* name;
            int gridColumn, row;
            int entry, column;
            bool found;
        } cases[] = {
            {"first tag cell", g.tagColumn, 1, 1, 1, true},
            {"third tag cell", g.tagColumn + 2, 1, 1, 3, true},
            {"second indicator", g.indicatorColumn + 1, 1, 1, 5, true},
            {"subfield code", g.subfieldColumn, 1, 1, 6, true},
            {"tag of a continuation", g.tagColumn, 2, -1, -1, false},
            {"code of a continuation", g.subfieldColumn, 2, 2, 6, true},
        };
        for (const auto& c : cases) {
            int entry = 0, column = 0;
            EXPECT_EQ(editor->PointToCell(c.gridColumn * cw + 2, c.row * 16 + 3, entry, column), c.found)
                << c.name << (rtl ? " rtl" : " ltr");
            EXPECT_EQ(entry, c.entry) << c.name << (rtl ? " rtl" : " ltr");
            EXPECT_EQ(column, c.column) << c.name << (rtl ? " rtl" : " ltr");
        }
        // The text: "Title" is a left-to-right row beside its subfield code, at the text
        // area's left edge left to right and at its right edge right to left.
        const int areaLeft = g.textColumn * cw, areaRight = (g.textColumn + g.textColumns) * cw;
        int entry = 0, column = 0;
        ASSERT_TRUE(editor->PointToCell(rtl ? areaRight - 3 : areaLeft + 1, 16 + 3, entry, column));
        EXPECT_EQ(column, rtl ? 7 + 4 : 7) << (rtl ? "rtl" : "ltr");
        ASSERT_TRUE(editor->PointToCell(rtl ? areaLeft + 1 : (g.textColumn + 20) * cw, 16 + 3, entry, column));
        EXPECT_EQ(column, 7 + 5) << (rtl ? "rtl" : "ltr");  // beside the text, not on it: after it
    }
}

// Where a row's text stands: beside its subfield code in either interface direction,
// whatever its script (a right-to-left row also at the right edge left to right).
TEST_F(EditorGridViewTest, TextStandsBesideItsSubfieldCode) {
    struct Case {
        const char* name;
        bool rtl;
        const char* field;  // the field's text, its subfield code first
        int column;         // the cursor's column
        bool fromRight;     // the caret measured from the text area's right edge, else its left
        int distance;       // the caret's left edge from that edge (insert mode)
    } cases[] = {
        {"Latin, left to right: the first letter", false, "$$aTitle", 7, false, 1},
        {"Latin, right to left: after the last letter", true, "$$aTitle", 12, true, -1},
        {"empty, right to left", true, "$$a", 7, true, 9 - 1},
        {"Hebrew, left to right: the first letter", false, "$$a\xd7\x90\xd7\x91\xd7\x92", 7, true, 2},
        {"Hebrew, right to left: the first letter", true, "$$a\xd7\x90\xd7\x91\xd7\x92", 7, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeRecord({{"LDR  ", "00000nam"}, {"24510", c.field}});
        editor->MutableSettings().displayTagInfo = false;
        editor->SetRightToLeft(c.rtl);
        editor->ComputeGrid();
        editor->LayoutAllEntries();
        const EditorGrid& g = editor->Grid();
        const int areaLeft = g.textColumn * 9, areaRight = (g.textColumn + g.textColumns) * 9;
        Cursor(1, c.column);
        const win::Rect caret = editor->CaretRect();
        EXPECT_EQ(c.fromRight ? areaRight - caret.left : caret.left - areaLeft, c.distance);
    }
}

TEST_F(EditorGridViewTest, RightToLeftTextClicksOnItsCharacters) {
    MakeRecord({{"LDR  ", "00000nam"}, {"24510", "$$a\xd7\x90\xd7\x91\xd7\x92"}});  // Hebrew, 3 letters
    for (bool rtl : {false, true}) {
        editor->SetRightToLeft(rtl);
        editor->ComputeGrid();
        editor->LayoutAllEntries();
        const EditorGrid& g = editor->Grid();
        // A right-to-left row stands at the right edge: its first letter is the rightmost cell.
        const int rightEdge = (g.textColumn + g.textColumns) * 9;
        int entry = 0, column = 0;
        ASSERT_TRUE(editor->PointToCell(rightEdge - 3, 16 + 3, entry, column));
        EXPECT_EQ(column, 7) << rtl;
        ASSERT_TRUE(editor->PointToCell(rightEdge - 9 * 2 - 3, 16 + 3, entry, column));
        EXPECT_EQ(column, 9) << rtl;
        // The caret of the first letter stands at its right (insert mode).
        Cursor(1, 7);
        const win::Rect caret = editor->CaretRect();
        EXPECT_EQ(caret.left, rightEdge - 2) << rtl;
    }
}

TEST_F(EditorGridViewTest, ScrollingStopsAtTheEnd) {
    std::vector<std::string> texts;
    MakeRecord({{"LDR  ", "00000nam"}});
    for (int i = 0; i < 50; ++i)
        document->InsertEntryParts("650 0", U'L', "$$aTopic", document->EntryCount());
    editor->ComputeGrid();  // 37 visible rows
    editor->LayoutAllEntries();
    ASSERT_EQ(editor->TotalRows(), 51);
    EXPECT_EQ(editor->ScrollLimit(), 51 - 37);
    EXPECT_TRUE(editor->ScrollBy(2));
    EXPECT_EQ(editor->ScrollPosition(), 14);  // a page down near the end stops at the last position
    const int before = win::BeepCount();
    EXPECT_FALSE(editor->ScrollBy(1));
    EXPECT_EQ(win::BeepCount() - before, 1);
    EXPECT_EQ(editor->ScrollPosition(), 14);
    // The cursor brought into view.
    Cursor(1, 7);
    editor->ScrollToCursor();
    EXPECT_EQ(editor->ScrollPosition(), 0);
    EXPECT_EQ(editor->RowToEntry(50), 50);
    EXPECT_EQ(editor->RowToEntry(51), -1);
    // The value tip of a character.
    document->MutableEntry(3).SetText(U"\u00e9\U0001D11E");
    EXPECT_EQ(editor->ValueTip(3, 7), "U+00E9");
    EXPECT_EQ(editor->ValueTip(3, 8), "U+1D11E");
    EXPECT_EQ(editor->ValueTip(3, 9), "");
}

TEST_F(EditorGridViewTest, TypedCharactersAndClicksThroughTheWindow) {
    MakeRecord({{"LDR  ", "00000nam"}, {"24510", "$$aTitle"}});
    editor->MutableSettings().displayTagInfo = false;
    Show(false);
    const EditorGrid& g = editor->Grid();
    // A click on the text's first cell, then keys.
    const int x = g.textColumn * 9 + 2, y = 16 + 3;
    editor->Send(win::msg::LButtonDown, 0, static_cast<win::LParam>((y << 16) | x));
    editor->Send(win::msg::LButtonUp, 0, static_cast<win::LParam>((y << 16) | x));
    EXPECT_EQ(document->cursorEntry, 1);
    EXPECT_EQ(document->cursorColumn, 7);
    editor->Send(win::msg::Char, 'A', 0);
    EXPECT_EQ(Text8(1), "ATitle");
}

TEST_F(EditorGridViewTest, TheValueTipShowsAfterItsTimer) {
    MakeRecord({{"LDR  ", "00000nam"}, {"24510", "$$a\xc3\xa9\xf0\x9d\x84\x9e"}});
    struct Case {
        bool setting;
        int column;
        bool inside;
        const char* tip;  // "" none
    } cases[] = {
        {true, 7, true, "U+00E9"},
        {true, 8, true, "U+1D11E"},
        {false, 7, true, ""},
        {true, 7, false, ""},
        {true, 9, true, ""},  // past the text
    };
    Show(false, 700, 200);
    for (const auto& c : cases) {
        editor->MutableSettings().showUnicodeValue = c.setting;
        const win::Point origin = editor->ClientToScreen({0, 0});
        const win::Point at = c.inside ? win::Point{origin.x + 50, origin.y + 20} : win::Point{origin.x - 50, origin.y - 50};
        if (editor->Tip() != nullptr)
            editor->Tip()->HideTip();
        editor->StartValueTip(1, c.column, at);
        editor->Send(win::msg::Timer, RecordEditor::kValueTipTimer, 0);
        const bool shown = editor->Tip() != nullptr && editor->Tip()->IsVisible();
        EXPECT_EQ(shown, *c.tip != 0) << c.column << c.setting << c.inside;
        if (*c.tip) {
            const std::string line = editor->Tip()->TextLine();
            EXPECT_EQ(line, std::string("001L0020100U01C01") + c.tip);
        }
    }
}

TEST_F(EditorGridViewTest, PictureInBothDirections) {
    const char* snapshots = std::getenv("VORLA_FORMS_SNAPSHOTS");
    for (bool rtl : {false, true}) {
        MakeRecord({{"LDR  ", "00000nam a2200000 a 4500"},
                    {"008  ", "850101s1985    is a          000 0 heb d"},
                    {"1001 ",
                     "$$a\xd7\xa2\xd7\x92\xd7\xa0\xd7\x95\xd7\x9f, \xd7\xa9\xd7\x9e\xd7\x95\xd7\x90\xd7\x9c "
                     "\xd7\x99\xd7\x95\xd7\xa1\xd7\xa3"},
                    {"24510",
                     "$$a\xd8\xa7\xd9\x84\xd9\x83\xd8\xaa\xd8\xa7\xd8\xa8 The book of many words that wrap "
                     "over the end of the row "
                     "in the record editor$$bsubtitle"},
                    {"24600",
                     "$$a\xe4\xb9\xa6\xe5\x90\x8d "
                     "\xe0\xa4\x95\xe0\xa4\xbf\xe0\xa4\xa4\xe0\xa4\xbe\xe0\xa4\xac \xf0\x9d\x84\x9e"},
                    {"650 0", "$$aTopic$$xSubdivision"}});
        editor->MutableSettings().displayTagInfo = false;
        ASSERT_TRUE(document->SetFileName("PICTURE.MRC"));
        ASSERT_EQ(document->SaveLocal(), 1);
        Show(rtl, 700, 220);
        ASSERT_EQ(editor->LoadDocument(3, "PICTURE.MRC", "", 0), 1);
        Cursor(3, 9);
        editor->Invalidate();
        const std::filesystem::path out =
            snapshots != nullptr ? std::filesystem::path(snapshots) : dir.path();
        std::filesystem::create_directories(out);
        const auto file = out / (rtl ? "record-editor-rtl.png" : "record-editor-ltr.png");
        EXPECT_TRUE(win::SaveWindowImage(*editor, file.string()));
        EXPECT_TRUE(std::filesystem::exists(file));
        editor->Destroy();
        frame.Destroy();
    }
}

}  // namespace
}  // namespace vorla::catalog::test
