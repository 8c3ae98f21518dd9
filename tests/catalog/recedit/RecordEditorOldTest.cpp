// The drawn-text editor: copy, cut and paste through the clipboard, the
// selection by mouse, the value tip only over text, the right click, and
// drawing only the cells that changed. With the edit-control editor, records
// in several scripts pictured in both reading directions.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "forms/ListBoxHeader.h"
#include "forms/fields/TextConversions.h"
#include "platform/win/Clipboard.h"
#include "platform/win/Clock.h"
#include "platform/win/Dialog.h"
#include "tests/catalog/recedit/ConcreteEditorFixture.h"
#include "support/Snapshots.h"

namespace vorla::catalog::test {
namespace {

namespace fs = std::filesystem;

class RecordEditorOldTest : public ConcreteEditorFixture {
  protected:
    void OpenFive() {
        Open(false, {{"LDR  ", "00000nam"},
                     {"24510", "$$aAlpha"},
                     {"650 0", "$$aBravo"},
                     {"650 0", "$$aCharlie"},
                     {"650 0", "$$aDelta"},
                     {"650 0", "$$aEcho"},
                     {"500  ", "$$aNote"}});
    }
    void Select(int anchorEntry, int anchorColumn, int endEntry, int endColumn, int cursorEntry, int cursorColumn) {
        document->anchorEntry = anchorEntry;
        document->anchorColumn = anchorColumn;
        document->endEntry = endEntry;
        document->endColumn = endColumn;
        document->cursorEntry = cursorEntry;
        document->cursorColumn = cursorColumn;
    }
    void Paint() { win::SaveWindowImage(*view, (dir.path() / "paint.png").string()); }
};

TEST_F(RecordEditorOldTest, CopyAndCutOverSeveralEntries) {
    struct Case {
        const char* name;
        int anchorEntry, anchorColumn, endEntry, endColumn;
    } cases[] = {
        {"downward", 3, 9, 5, 9},
        {"upward", 5, 9, 3, 9},
    };
    for (const Case& c : cases) {
        OpenFive();
        // From the middle of entry 3 to the middle of entry 5; the cursor at the selection's end.
        Select(c.anchorEntry, c.anchorColumn, c.endEntry, c.endColumn, 5, 9);
        view->OnEditorCommand(catcmd::EditCopy);
        EXPECT_EQ(win::GetClipboardData("VORLA_TEXT").value_or(""), "arlieDeltaEc") << c.name;
        EXPECT_EQ(win::GetClipboardText().value_or(""), "arlieDeltaEc") << c.name;
        // Cut deletes only the part in the cursor's entry.
        Select(c.anchorEntry, c.anchorColumn, c.endEntry, c.endColumn, 5, 9);
        view->OnEditorCommand(catcmd::EditCut);
        EXPECT_EQ(Text8(3), "Charlie") << c.name;
        EXPECT_EQ(Text8(4), "Delta") << c.name;
        EXPECT_EQ(Text8(5), "ho") << c.name;
    }
}

TEST_F(RecordEditorOldTest, ASelectionPast9999CharactersStopsBeforeThePartThatDoesNotFit) {
    const std::string big(1900, 'x');
    const std::string field = "$$a" + big;
    Open(false, {{"LDR  ", "00000nam"}, {"650 0", field.c_str()}, {"650 0", field.c_str()}, {"650 0", field.c_str()},
                 {"650 0", field.c_str()}, {"650 0", field.c_str()}, {"650 0", field.c_str()}});
    Select(1, 7, 6, 7 + 1900, 6, 7 + 1900);
    // Six parts of 1900: five fit in 9999, the sixth does not.
    EXPECT_EQ(view->SelectedText().size(), 5u * 1900u);
}

TEST_F(RecordEditorOldTest, PasteTypesPlainFormsAndRefusesFormOnlyFields) {
    OpenFive();
    Place(1, 7);
    win::SetClipboardText("\xef\xbc\xa1\xef\xbc\x91 ");  // full-width A, full-width 1, blank
    view->OnEditorCommand(catcmd::EditPaste);
    EXPECT_EQ(Text8(1), "A1 Alpha");
    Place(6, 7);
    const int beeps = win::BeepCount();
    view->OnEditorCommand(catcmd::EditPaste);
    EXPECT_EQ(Text8(6), "Note");
    EXPECT_GE(win::BeepCount() - beeps, 1);
}

TEST_F(RecordEditorOldTest, TheMouseSelectsAcrossEntries) {
    OpenFive();
    view->MutableSettings().displayTagInfo = false;
    view->ComputeGrid();
    view->LayoutAllEntries();
    const int cw = view->Settings().cellWidth, ch = view->Settings().cellHeight;
    const int x0 = view->Grid().textColumn * cw;
    // Pressed on entry 2's second character, dragged to entry 4's third.
    win::testing::PressMouseAt(*view, {x0 + cw + 3, 2 * ch + 4});
    win::testing::DragMouseTo(*view, {x0 + 2 * cw + 3, 4 * ch + 4});
    win::testing::ReleaseMouseAt(*view, {x0 + 2 * cw + 3, 4 * ch + 4});
    EXPECT_EQ(document->anchorEntry, 2);
    EXPECT_EQ(document->anchorColumn, 8);
    EXPECT_EQ(document->endEntry, 4);
    // The characters have the widths of their fonts: the end is a cell within "Delta".
    ASSERT_GT(document->endColumn, 7);
    ASSERT_LT(document->endColumn, 12);
    EXPECT_EQ(EncodeUtf8(view->SelectedText()),
              "ravoCharlie" + std::string("Delta").substr(0, static_cast<std::size_t>(document->endColumn - 7)));
}

TEST_F(RecordEditorOldTest, ARightClickKeepsTheCursorAndTipsShowOnlyOverText) {
    win::UseManualClock(true);
    OpenFive();
    view->MutableSettings().showUnicodeValue = true;
    view->MutableSettings().displayTagInfo = false;
    view->ComputeGrid();
    view->LayoutAllEntries();
    Place(3, 9);
    const int cw = view->Settings().cellWidth, ch = view->Settings().cellHeight;
    view->Send(win::msg::RButtonDown, 0, win::MakeLParam(view->Grid().tagColumn * cw + 2, 1 * ch + 4));
    EXPECT_EQ(document->cursorEntry, 3);
    EXPECT_EQ(document->cursorColumn, 9);
    // Over the text: the tip after two seconds.
    const int x0 = view->Grid().textColumn * cw;
    win::testing::MoveMouse(*view, {x0 + 2, 2 * ch + 4});
    win::AdvanceClock(2000);
    ASSERT_NE(view->Tip(), nullptr);
    EXPECT_TRUE(view->Tip()->IsVisible());
    EXPECT_NE(view->Tip()->TextLine().find("U+0042"), std::string::npos) << view->Tip()->TextLine();
    // Past the text's end: none.
    view->Tip()->HideTip();
    win::testing::MoveMouse(*view, {x0 + 40 * cw, 2 * ch + 4});
    win::AdvanceClock(2000);
    EXPECT_FALSE(view->Tip()->IsVisible());
    win::UseManualClock(false);
}

TEST_F(RecordEditorOldTest, OnlyChangedCellsAreDrawnAgain) {
    OpenFive();
    Place(2, 12);  // after "Bravo"
    Paint();
    const int first = view->TextCellsDrawn();
    EXPECT_GE(first, 30);  // every character once
    Paint();
    EXPECT_EQ(view->TextCellsDrawn(), first);  // nothing changed: nothing drawn
    win::testing::TypeText("s");
    EXPECT_EQ(Text8(2), "Bravos");
    Paint();
    EXPECT_EQ(view->TextCellsDrawn() - first, 1);  // the new character only
    Place(2, 7);
    win::testing::TypeText("X");
    Paint();
    // Inserting at the start moves the row's characters: that row only.
    EXPECT_EQ(view->TextCellsDrawn() - first, 1 + 7);
}

// An input method composes where the caret stands, in place of the selection,
// and its committed text is typed with the full-width forms as plain characters.
TEST_F(RecordEditorOldTest, InputMethodTextComposesAtTheCaretAndTypesPlainForms) {
    OpenFive();
    Place(2, 12);  // after "Bravo"
    Paint();
    const win::Rect caret = view->CaretRect();
    ASSERT_GT(caret.right, caret.left);
    const win::Rect told = win::InputMethodCaretRect(*view);
    EXPECT_EQ(told.left, caret.left);
    EXPECT_EQ(told.top, caret.top);
    EXPECT_EQ(told.right, caret.right);
    EXPECT_EQ(told.bottom, caret.bottom);
    // A full-width A, the ideographic space and a Han character, with a folding table.
    const fs::path table = dir.path() / "CJKNormalization.txt";
    std::ofstream(table) << "0xFF21 0x0041\n0x3000 0x0020\n";
    ASSERT_EQ(LoadCjkNormalization(table.string().c_str()), 1);
    win::testing::CommitInputMethodText("\xEF\xBC\xA1\xE3\x80\x80\xE4\xB8\xAD");
    LoadCjkNormalization("");
    EXPECT_EQ(Text8(2), "BravoA \xE4\xB8\xAD");
    // The caret moved on: so does the composition window.
    Paint();
    EXPECT_EQ(win::InputMethodCaretRect(*view).left, view->CaretRect().left);
    EXPECT_GT(view->CaretRect().left, caret.left);
    // A composition that begins over a selection replaces it: the selected part goes
    // when the first pre-edit text shows, and the committed text stands in its place.
    Select(3, 8, 3, 11, 3, 11);  // "har" of "Charlie"
    win::testing::ComposeInputMethodText("\xE4\xB8\xAD");
    EXPECT_EQ(Text8(3), "Clie");
    EXPECT_EQ(document->cursorColumn, 8);
    // The same composition goes on: nothing more is deleted.
    win::testing::ComposeInputMethodText("\xE4\xB8\xAD\xE6\x96\x87");
    EXPECT_EQ(Text8(3), "Clie");
    win::testing::CommitInputMethodText("\xE4\xB8\xAD\xE6\x96\x87");
    EXPECT_EQ(Text8(3), "C\xE4\xB8\xAD\xE6\x96\x87lie");
}

// Records in several scripts, with combining marks and characters past
// U+FFFF, in both editors and both reading directions.
TEST_F(RecordEditorOldTest, ScriptsInBothEditorsAndDirections) {
    const fs::path out = vorla::test::SnapshotFolder("VORLA_CATALOG_SNAPSHOTS", dir.path());
    for (bool edits : {false, true}) {
        for (bool rtl : {false, true}) {
            Open(edits,
                 {{"LDR  ", "00000nam"},
                  {"24510", "$$a\xd9\x83\xd9\x90\xd8\xaa\xd9\x8e\xd8\xa7\xd8\xa8 \xd8\xa7\xd9\x84\xd9\x84\xd9\x91\xd9\x8e\xd9\x87"},
                  {"24610", "$$a\xd7\xa9\xd6\xb8\xd7\x9c\xd7\x95\xd6\xb9\xd7\x9d \xd7\xa2\xd7\x95\xd7\x9c\xd7\x9d"},
                  {"650 0", "$$a\xe4\xb8\xad\xe6\x96\x87 \xf0\xa0\x80\x80 \xe5\x9b\xbe\xe4\xb9\xa6"},
                  {"650 0", "$$a\xe0\xa4\xb9\xe0\xa4\xbf\xe0\xa4\x82\xe0\xa4\xa6\xe0\xa5\x80 \xe0\xa4\x95\xe0\xa5\x8d\xe0\xa4\xb7"},
                  {"500  ", "$$aCaf\x65\xcc\x81 \xf0\x9d\x84\x9e music"}},
                 900, 300, rtl);
            document->MutableEntry(1).script = U'A';
            document->MutableEntry(2).script = U'H';
            if (auto* n = New())
                n->RefreshEdits();
            view->Invalidate();
            // The caret follows the layer's measuring in every script.
            for (int entry = 1; entry <= 5; ++entry) {
                Cursor(entry, 9);
                const win::Rect caret = view->CaretRect();
                if (!edits) {
                    EXPECT_GT(caret.bottom, caret.top) << entry;
                }
            }
            Cursor(1, 7);
            const std::string name = std::string("record-editor-scripts") + (edits ? "-new" : "-old") +
                                     (rtl ? "-rtl.png" : "-ltr.png");
            EXPECT_TRUE(win::SaveWindowImage(frame, (out / name).string()));
        }
    }
}

}  // namespace
}  // namespace vorla::catalog::test
