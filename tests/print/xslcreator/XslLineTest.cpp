// The line lists of the form-format editor: making lines, kind switches, checking,
// moving, dropping, the button states and the cell editors, driven through the model.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "print/xslcreator/XslLine.h"

namespace {

// A free section with data lines A, B, C, D and its filler lines, nothing checked.
XslSectionLines FreeSection(int dataLines = 4) {
    // The data lines go in before the filler, so they sit at indexes 0 to dataLines - 1 and the
    // first filler line follows at index dataLines. The tests below address lines by these
    // positions.
    XslSectionLines s;
    for (int i = 0; i < dataLines; ++i) {
        // Element names run a, b, c and so on, one letter per line, so an order of lines can be
        // written as a short list of names.
        std::string name(1, static_cast<char>('a' + i));
        s.AddLineFromXml("<" + name + ">v</" + name + ">");
    }
    s.AddFillerLines();
    return s;
}

// Reads the item side of the model: the first cell of each item, with "+" appended when it is
// checked. One comparison of the result thus covers order and check state together.
std::vector<std::string> Names(const XslSectionLines& s) {
    std::vector<std::string> out;
    for (const XslItem& item : s.Items()) out.push_back(item.cells[0] + (item.check ? "+" : ""));
    return out;
}

// The pairs differ in small ways that decide the result. "z13-title" finds its label under
// "title", while "z30-barcode" is listed under its full name. "horizontal-line/" keeps its slash
// and so stays a data line, where the element with separate start and end tags becomes a
// Horizontal line. Input without an element still makes a line, with an empty first cell.
TEST(XslLineTest, PrintoutLinesBecomeLinesOfTheirKind) {
    std::vector<XslFieldLabel> table{{"z30-barcode", "Item barcode"}, {"title", "Title of work"}};
    struct Case {
        const char* xml;
        XslLineKind kind;
        const char* label;
        const char* data;
        const char* cells[3];
        int itemData;
    } cases[] = {
        {"<sub-library-address>x</sub-library-address>", XslLineKind::Address, "Sub Library Address",
         "sub-library-address", {"sub-library-address", "left", "No"}, kAddressItem},
        {"<z72-vendor-address>x", XslLineKind::Address, "Vendor Address", "z72-vendor-address",
         {"z72-vendor-address", "left", "No"}, kAddressItem},
        {"<transfer-library-address>", XslLineKind::Address, "Transfer Library Address",
         "transfer-library-address", {"transfer-library-address", "left", "No"}, kAddressItem},
        {"<z302-address>x</z302-address>", XslLineKind::Data, "Address", "z302-address",
         {"z302-address", "left", "No"}, 0},
        {"<z30-barcode>1</z30-barcode>", XslLineKind::Data, "Item barcode", "z30-barcode",
         {"z30-barcode", "left", "No"}, 0},
        {"<z13-title>T</z13-title>", XslLineKind::Data, "Title of work", "z13-title", {"z13-title", "left", "No"}, 0},
        {"<blank-line></blank-line>", XslLineKind::Blank, "Blank Line", "", {"blank-line", "", "No"}, 0},
        {"<horizontal-line/>", XslLineKind::Data, "Horizontal Line/", "horizontal-line/",
         {"horizontal-line/", "left", "No"}, 0},
        {"<horizontal-line></horizontal-line>", XslLineKind::Horizontal, "Horizontal Line", "",
         {"horizontal-line", "", "No"}, 0},
        {"<generic-line></generic-line>", XslLineKind::Text, "", "Generic Line", {"generic-line", "", "No"}, 0},
        {"no element here", XslLineKind::Data, "No element here", "", {"", "left", "No"}, 0},
        {"<", XslLineKind::Data, "", "", {"", "left", "No"}, 0},
    };
    for (const Case& c : cases) {
        // A new section for each case, so the line under test is at index 0. The table is passed
        // by address and outlives the sections.
        XslSectionLines s(&table);
        s.AddLineFromXml(c.xml);
        // Stops here if no line was made, since the checks below index element 0.
        ASSERT_EQ(s.Lines().GetSize(), 1) << c.xml;
        const XslLine& l = s.Lines()[0];
        EXPECT_EQ(KindOfLine(l), c.kind) << c.xml;
        EXPECT_EQ(l.Label(), c.label) << c.xml;
        EXPECT_EQ(l.Data(), c.data) << c.xml;
        EXPECT_EQ(l.Checked(), 0);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(s.Items()[0].cells[static_cast<std::size_t>(i)], c.cells[i]) << c.xml;
        EXPECT_EQ(s.Items()[0].data, c.itemData) << c.xml;
    }
}

// The kind follows the label text, not just the element name. In the test above z302-address has
// the label "Address" and is Data; here the table gives it "Patron 302 Address" and it becomes an
// Address line. In the same way "Spacer" turns the blank filler line into a Data line.
TEST(XslLineTest, ALabelEntryForBlankLineMakesDataLinesAndA302LabelAnAddress) {
    std::vector<XslFieldLabel> table{{"blank-line", "Spacer"}, {"address", "Patron 302 Address"}};
    XslSectionLines s(&table);
    s.AddFillerLines();
    s.AddLineFromXml("<z302-address>x</z302-address>");
    EXPECT_EQ(KindOfLine(s.Lines()[0]), XslLineKind::Data);
    EXPECT_EQ(s.Lines()[0].Label(), "Spacer");
    // The twelve filler lines take indexes 0 to 11, so the line added after them is at 12.
    EXPECT_EQ(KindOfLine(s.Lines()[12]), XslLineKind::Address);
    EXPECT_EQ(s.Items()[12].data, kAddressItem);
}

// A newly checked line moves to the end of the checked block, and an unchecked one to the first
// place after it. In the first step c at index 2 goes to 0; in the last, c at 0 leaves a block of
// three and lands at 2, in front of a.
TEST(XslLineTest, CheckingKeepsTheCheckedBlockInFront) {
    struct Step {
        int item;
        bool check;
        std::vector<std::string> expect;  // first six items
    } steps[] = {
        {2, true, {"c+", "a", "b", "d", "blank-line", "blank-line"}},
        {1, true, {"c+", "a+", "b", "d", "blank-line", "blank-line"}},
        {3, true, {"c+", "a+", "d+", "b", "blank-line", "blank-line"}},
        {3, true, {"c+", "a+", "d+", "b+", "blank-line", "blank-line"}},
        // The second of four checked lines leaves for the first unchecked place.
        {1, false, {"c+", "d+", "b+", "a", "blank-line", "blank-line"}},
        {0, false, {"d+", "b+", "c", "a", "blank-line", "blank-line"}},
    };
    XslSectionLines s = FreeSection();
    // The steps build on each other: each item index refers to the order left by the step before,
    // so steps cannot be reordered or dropped singly.
    for (const Step& step : steps) {
        s.SetItemCheck(step.item, step.check);
        std::vector<std::string> names = Names(s);
        // The section holds 4 + 12 lines, so this cuts the list down to the part the steps change
        // and never pads it.
        names.resize(6);
        EXPECT_EQ(names, step.expect) << "item " << step.item;
        // Lines and items are parallel lists; a move has to carry the check flag to the same index
        // in both.
        for (int i = 0; i < s.Lines().GetSize(); ++i) EXPECT_EQ(s.Lines()[i].Checked() != 0, s.Items()[i].check);
    }
}

TEST(XslLineTest, MarkersCannotBeUnchecked) {
    XslSectionLines s = FreeSection(2);
    s.SetSplitKind();
    XslSectionLines g = FreeSection(2);
    g.SetGridKind();
    for (XslSectionLines* section : {&s, &g}) {
        // A split section starts with three markers at 0 to 2, a grid section with its title at 0.
        for (int i = 0; i < (section == &s ? 3 : 1); ++i) {
            section->SetItemCheck(i, false);
            EXPECT_TRUE(section->Items()[static_cast<std::size_t>(i)].check);
            EXPECT_EQ(section->Lines()[i].Checked(), 1);
        }
    }
}

TEST(XslLineTest, KindSwitchesAddAndRemoveTheirLines) {
    XslSectionLines s = FreeSection(2);  // 2 data + 12 filler
    s.SetItemCheck(1, true);
    // Changing to grid drops the twelve filler lines and puts a checked title in front. The check
    // on b survives this and the later switches.
    s.SetGridKind();
    EXPECT_EQ(Names(s), (std::vector<std::string>{"Grid Title+", "b+", "a"}));
    EXPECT_EQ(s.ColumnCount(), 3);
    s.SetFreeKind();  // grid to free adds the twelve filler lines
    EXPECT_EQ(s.Lines().GetSize(), 2 + 12);
    EXPECT_EQ(s.ColumnCount(), 4);
    s.SetSplitKind();
    std::vector<std::string> names = Names(s);
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 5),
              (std::vector<std::string>{"start-split+", "right-side-fields+", "end-split+", "b+", "a"}));
    EXPECT_EQ(s.Lines().GetSize(), 3 + 2 + 12);  // the blank lines are there: no second filler set
    // Takes out the three markers. The filler lines were kept through the split kind, so none are
    // added this time, unlike the change from grid to free above.
    s.SetFreeKind();
    EXPECT_EQ(s.Lines().GetSize(), 2 + 12);
    EXPECT_EQ(s.Kind(), "free");
}

TEST(XslLineTest, DropRules) {
    // Split section: S0 R1 E2 b3(checked) then a, fillers.
    XslSectionLines s = FreeSection(2);
    // Brings b to index 0, so that it comes directly behind the three markers at index 3.
    s.SetItemCheck(1, true);
    s.SetSplitKind();
    s.SetItemCheck(4, true);  // a joins: S R E b a
    int blank = 5;            // the first filler blank line
    s.SetItemCheck(blank, true);  // S R E b a blank
    // The indexes in the table hold just for this layout: three markers, b at 3, a at 4 and the
    // blank line at 5, all checked.
    ASSERT_EQ(s.Lines().CheckedCount(), 6);
    struct Case {
        int from, to;
        bool allowed;
        const char* rule;
    } cases[] = {
        {3, 20, true, "1: below the block"},          {2, -1, true, "2: End Split below the end"},
        {0, -1, false, "3: Start Split below"},       {1, -1, false, "3: Right Side below"},
        {0, 1, false, "5: Start Split onto Right"},   {0, 4, false, "5: Start Split below Right"},
        {1, 2, false, "6: Right onto End"},           {1, 0, false, "6: Right above Start"},
        {5, 1, false, "7: blank into the split"},     {5, 2, false, "7: blank onto End"},
        {2, 1, false, "8: End above Right"},          {3, 1, true, "9: a data line into the split"},
        {0, 20, false, "Start Split below the block"}, {5, 4, true, "9: blank outside the split"},
    };
    // DropQuery answers without moving anything, so all cases run against the same order. A
    // refusal also clears the dragging flag, which is why it is set again before each query.
    for (const Case& c : cases) {
        s.dragging = true;
        EXPECT_EQ(s.DropQuery(c.from, c.to), c.allowed) << c.rule;
        EXPECT_EQ(s.dragging, c.allowed) << c.rule;
    }
    XslSectionLines g = FreeSection(2);
    g.SetItemCheck(0, true);
    g.SetItemCheck(1, true);
    g.SetGridKind();
    // The title has to stay first, so index 0 is no valid target for b, which is at 2.
    EXPECT_FALSE(g.DropQuery(2, 0)) << "4: above the grid title";
    EXPECT_FALSE(g.DragQuery(0)) << "the grid title is not dragged";
    EXPECT_TRUE(g.DragQuery(2));
    EXPECT_TRUE(g.dragging);
    g.Drop(2, -1);  // below the last item: the end of the checked block
    EXPECT_FALSE(g.dragging);
    EXPECT_EQ(Names(g), (std::vector<std::string>{"Grid Title+", "a+", "b+"}));
    // Dropping on a line inserts in front of it: b goes from 2 to 1 and pushes a down to 2.
    g.Drop(2, 1);
    EXPECT_EQ(Names(g), (std::vector<std::string>{"Grid Title+", "b+", "a+"}));
}

TEST(XslLineTest, MoveButtonsAndStyleBoxesFollowTheSelection) {
    XslSectionLines s = FreeSection(4);
    for (int i = 0; i < 3; ++i) s.SetItemCheck(i, true);  // a b c checked, d not
    struct Case {
        int selected;
        bool up, down, style;
    } cases[] = {{0, false, true, true}, {1, true, true, true}, {2, true, false, true}, {3, false, false, false}};
    // Up needs a checked line above and down a checked line below, so a, b and c give down, both
    // and up. The unchecked d has every button off, the style boxes included.
    for (const Case& c : cases) {
        s.Select(c.selected);
        XslLineButtons b = s.LineButtons();
        EXPECT_EQ(b.up, c.up) << c.selected;
        EXPECT_EQ(b.down, c.down) << c.selected;
        EXPECT_EQ(b.style, c.style) << c.selected;
    }
    s.Select(1);
    s.SetStyle(1, true);
    EXPECT_TRUE(s.LineButtons().italic);
    // The selection moves with the line: b goes from 1 to 0 and stays selected, so a second MoveUp
    // acts on b again.
    s.MoveUp();
    EXPECT_EQ(Names(s)[0], "b+");
    EXPECT_EQ(s.Selected(), 0);
    s.MoveUp();  // at the top: nothing
    EXPECT_EQ(Names(s)[0], "b+");
    // The unchecked d still follows c, yet c does not move, because the end of the checked block
    // is the limit.
    s.Select(2);
    s.MoveDown();  // the last checked line stays
    EXPECT_EQ(Names(s)[2], "c+");
    s.Select(-1);
    EXPECT_TRUE(s.LineButtons().unchanged);

    // Split markers: S R E b.
    XslSectionLines p = FreeSection(2);
    // Gives End Split a checked line to move past. It can go down below that line but not up,
    // which would put it above the right-side marker.
    p.SetItemCheck(0, true);
    p.SetSplitKind();
    struct Marker {
        int selected;
        bool up, down;
    } markers[] = {{0, false, false}, {1, false, false}, {2, false, true}};
    for (const Marker& m : markers) {
        p.Select(m.selected);
        XslLineButtons b = p.LineButtons();
        EXPECT_EQ(b.up, m.up) << m.selected;
        EXPECT_EQ(b.down, m.down) << m.selected;
        EXPECT_FALSE(b.style);
    }
    // Grid: the title and the line below it.
    XslSectionLines g = FreeSection(2);
    g.SetItemCheck(0, true);
    g.SetGridKind();
    g.Select(0);
    EXPECT_FALSE(g.LineButtons().up || g.LineButtons().down);
    // The line below the title cannot go up past it, and as the last of two checked lines it
    // cannot go down either.
    g.Select(1);
    EXPECT_FALSE(g.LineButtons().up);
    EXPECT_FALSE(g.LineButtons().down);  // n = 2
}

TEST(XslLineTest, CellEditorsByKindAndColumn) {
    XslSectionLines s = FreeSection(1);
    s.SetItemCheck(0, true);   // a
    s.SetItemCheck(1, true);   // blank
    // The two checks before this left their lines in place, so the text line is still at 9.
    // Checking it moves it to index 2, behind a and the blank line, and item 3 is then the first
    // unchecked one.
    s.SetItemCheck(9, true);   // the first text line
    ASSERT_EQ(s.Items()[2].cells[0], "generic-line");
    struct Case {
        int item, column;
        XslCellEditor::Kind kind;
        std::size_t choices;
    } cases[] = {
        {0, 0, XslCellEditor::Edit, 0},  {0, 1, XslCellEditor::None, 0}, {0, 2, XslCellEditor::Combo, 5},
        {0, 3, XslCellEditor::Combo, 2}, {1, 0, XslCellEditor::None, 0}, {2, 0, XslCellEditor::Edit, 0},
        {2, 2, XslCellEditor::None, 0},  {2, 3, XslCellEditor::None, 0}, {3, 0, XslCellEditor::None, 0},
    };
    for (const Case& c : cases) {
        XslCellEditor e = s.BeginEdit(c.item, c.column);
        EXPECT_EQ(e.kind, c.kind) << c.item << "/" << c.column;
        EXPECT_EQ(e.choices.size(), c.choices) << c.item << "/" << c.column;
    }
    // The choices are ordered "Yes", "No", so a new line starts at index 1 and the edit below
    // brings it to 0. The same "No" is read as cells[2] in the first test, one less than the
    // editor column.
    EXPECT_EQ(s.BeginEdit(0, 3).selected, 1);  // "No"
    s.EndEdit(0, 3, "Yes");
    EXPECT_EQ(s.BeginEdit(0, 3).selected, 0);
    // Item 0, column 0 gave an Edit in the table above; during a drag the same cell gives no
    // editor.
    s.dragging = true;
    EXPECT_EQ(s.BeginEdit(0, 0).kind, XslCellEditor::None);
    s.dragging = false;

    // Split: bib-info preselected; grid: a title typed as "Grid Title" stays editable.
    XslSectionLines p = FreeSection(1);
    // The markers take 0 to 2, so the data line is now item 3. It is checked next because an
    // unchecked line gets no editor.
    p.SetSplitKind();
    p.SetItemCheck(3, true);
    p.EndEdit(3, 2, "bib-info");
    XslCellEditor e = p.BeginEdit(3, 2);
    // Has to hold before the next check, which uses the selected index to read from the choices.
    ASSERT_EQ(e.kind, XslCellEditor::Combo);
    EXPECT_EQ(e.choices[static_cast<std::size_t>(e.selected)], "bib-info");
    XslSectionLines g = FreeSection(1);
    g.SetGridKind();
    g.EndEdit(0, 0, "Grid Title");
    EXPECT_EQ(g.BeginEdit(0, 0).kind, XslCellEditor::Edit);
    EXPECT_EQ(g.BeginEdit(0, 2).kind, XslCellEditor::None);
}

// Index -1 stands for the space below the list. With one data line and twelve filler lines the
// selection goes to 12, although that line is unchecked.
TEST(XslLineTest, DoubleClickBelowTheLastLineSelectsIt) {
    XslSectionLines s = FreeSection(1);
    s.DoubleClick(-1);
    EXPECT_EQ(s.Selected(), s.Lines().GetSize() - 1);
    s.DoubleClick(0);
    EXPECT_EQ(s.Selected(), 0);
}

}  // namespace
