// The edit-control editor and its field edits: the 2000-byte field rule on
// every way text comes in, hexadecimal values, the keys that leave the text,
// the folded paste, the value tip, the edits' ids, places and read-only state,
// scrolling and undo.
#include <gtest/gtest.h>

#include <algorithm>

#include "forms/ListBoxHeader.h"
#include "platform/win/Clipboard.h"
#include "platform/win/Clock.h"
#include "platform/win/WindowScrollBars.h"
#include "tests/catalog/recedit/ConcreteEditorFixture.h"

namespace vorla::catalog::test {
namespace {

using win::testing::PressKey;

class RecordEditTest : public ConcreteEditorFixture {
  protected:
    void OpenTitle(const std::string& text, int width = 900, int height = 400) {
        const std::string field = "$$a" + text;
        Open(true, {{"LDR  ", "00000nam"}, {"24510", field.c_str()}, {"500  ", "$$aNote"}, {"650 0", "$$aTopic"}},
             width, height);
    }
    RecordEdit& Edit(int entry) {
        RecordEdit* edit = New()->EditAt(entry);
        EXPECT_NE(edit, nullptr);
        return *edit;
    }
    // Characters as the layer delivers them to the focused window.
    void Chars(std::u16string_view units) {
        for (char16_t u : units) win::Window::Focus()->Send(win::msg::Char, u, 0);
    }
    std::string LastBox() { return script->MessageBoxes().empty() ? "" : script->MessageBoxes().back().text; }
};

TEST_F(RecordEditTest, TheFieldRuleHoldsForTypedCharacters) {
    // The field's length is its text's bytes + 8.
    struct Case {
        int bytes;
        std::u16string typed;
        bool taken;
    } cases[] = {
        {1991, u"x", true},
        {1991, u"\u00e9", false},
        {1990, u"\u00e9", true},
        {1992, u"x", false},
        {1988, u"\U0001D11E", true},
        {1989, u"\U0001D11E", false},
    };
    for (const Case& c : cases) {
        OpenTitle(std::string(static_cast<std::size_t>(c.bytes), 'a'));
        Place(1, 7 + c.bytes);
        ASSERT_EQ(win::Window::Focus(), &Edit(1));
        Chars(c.typed);
        const std::size_t size = document->Entry(1).text.size();
        EXPECT_EQ(size, static_cast<std::size_t>(c.bytes) + (c.taken ? 1 : 0)) << c.bytes;
        EXPECT_LE(FieldLength(*document, 1), kMaxFieldLength) << c.bytes;
    }
}

TEST_F(RecordEditTest, PastesDropsAndCommitsAreCutAtTheFieldRule) {
    struct Case {
        const char* name;
        int how;  // 0 paste command, 1 drop, 2 input-method commit, 3 middle-button paste
    } cases[] = {{"paste", 0}, {"drop", 1}, {"input method", 2}, {"primary selection", 3}};
    for (const Case& c : cases) {
        OpenTitle(std::string(1989, 'a'));  // 1997 bytes: room for three
        Place(1, 7 + 1989);
        const std::string text = "bc\xc3\xa9" "d";  // 1 + 1 + 2 + 1 bytes
        switch (c.how) {
            case 0:
                win::SetClipboardText(text);
                view->OnEditorCommand(catcmd::EditPaste);
                break;
            case 1:
                win::testing::DropText(Edit(1), text);
                break;
            case 2:
                win::testing::CommitInputMethodText(text);
                break;
            default:
                win::testing::MiddleClickPaste(Edit(1), text);
                break;
        }
        EXPECT_LE(FieldLength(*document, 1), kMaxFieldLength) << c.name;
        // What fits is taken, up to the first character that does not (typed
        // characters of a commit each on their own).
        const std::string now = Text8(1);
        std::string added = now;
        added.erase(std::remove(added.begin(), added.end(), 'a'), added.end());
        EXPECT_EQ(added, c.how == 2 ? "bcd" : "bc") << c.name;
    }
}

TEST_F(RecordEditTest, HexadecimalValuesTypedIntoTheFieldEdit) {
    struct Case {
        const char* keys;
        const char* text;
        bool stillActive;
        const char* box;
    } cases[] = {
        {"00e9", "\xc3\xa9Title", true, ""},
        {"+1d11e", "\xf0\x9d\x84\x9eTitle", true, ""},
        {"001F", "Title", true, "001F"},
        {"00g", "Title", false, "00G"},
        {"0+", "Title", false, "0+"},
        {"D800", "Title", true, "D800"},
    };
    for (const Case& c : cases) {
        OpenTitle("Title");
        Place(1, 7);
        view->OnEditorCommand(catcmd::UnicodeValue);
        ASSERT_TRUE(view->HexInputActive()) << c.keys;
        Place(1, 7);
        const std::size_t boxes = script->MessageBoxes().size();
        for (const char* k = c.keys; *k; ++k) Chars(std::u16string(1, static_cast<char16_t>(*k)));
        EXPECT_EQ(Text8(1), c.text) << c.keys;
        EXPECT_EQ(view->HexInputActive(), c.stillActive) << c.keys;
        if (*c.box) {
            ASSERT_EQ(script->MessageBoxes().size(), boxes + 1) << c.keys;
            EXPECT_NE(LastBox().find(c.box), std::string::npos) << c.keys << ": " << LastBox();
        } else {
            EXPECT_EQ(script->MessageBoxes().size(), boxes) << c.keys;
        }
    }
}

TEST_F(RecordEditTest, KeysThatLeaveTheText) {
    // Enter stores the text without a line break.
    OpenTitle("Title");
    Place(1, 12);
    win::testing::TypeText("s");
    PressKey(win::vk::Return);
    EXPECT_EQ(Text8(1), "Titles");
    EXPECT_EQ(Edit(1).TextWide().find(u'\n'), std::u16string::npos);

    // Up on the first line of entry 0 and Down on the last line of the last entry stay.
    Place(0, 7);
    PressKey(win::vk::Up);
    EXPECT_EQ(document->cursorEntry, 0);
    EXPECT_EQ(win::Window::Focus(), &Edit(0));
    Place(3, 7);
    PressKey(win::vk::Down);
    EXPECT_EQ(document->cursorEntry, 3);
    EXPECT_EQ(win::Window::Focus(), &Edit(3));
    // Down elsewhere goes to the next entry's edit.
    Place(1, 7);
    PressKey(win::vk::Down);
    EXPECT_EQ(document->cursorEntry, 2);
    EXPECT_EQ(win::Window::Focus(), &Edit(2));

    // Left at the start of a left-to-right text: to the subfield code, in the view.
    Place(1, 7);
    PressKey(win::vk::Left);
    EXPECT_EQ(document->cursorColumn, 6);
    EXPECT_EQ(win::Window::Focus(), view.get());

    // In a right-to-left text the caret at index 0 stands at the right: Left stays in the text.
    OpenTitle("\u05e9\u05dc\u05d5\u05dd");
    document->MutableEntry(1).script = U'H';
    New()->RefreshEdits();
    Place(1, 7);
    PressKey(win::vk::Left);
    EXPECT_GE(document->cursorColumn, 7);
    EXPECT_EQ(win::Window::Focus(), &Edit(1));
}

TEST_F(RecordEditTest, TheFoldedPasteLeavesTheClipboardAlone) {
    OpenTitle("Title");
    Place(1, 7);
    const std::string wide = "\xef\xbc\xa1\xef\xbc\x91";  // full-width A and 1
    win::SetClipboardText(wide);
    view->OnEditorCommand(catcmd::EditPaste);
    EXPECT_EQ(Text8(1), "A1Title");
    EXPECT_EQ(win::GetClipboardText().value_or(""), wide);
}

TEST_F(RecordEditTest, TheValueTipShowsAfterTwoSecondsOfRest) {
    win::UseManualClock(true);
    OpenTitle("\u00e9t\u00e9");
    view->MutableSettings().showUnicodeValue = true;
    view->SetActive(true);
    Place(1, 7);
    RecordEdit& edit = Edit(1);
    const win::Point first = edit.PosFromChar(0);
    win::testing::MoveMouse(edit, {first.x + 2, first.y + 5});
    win::AdvanceClock(1999);
    EXPECT_FALSE(edit.Tip()->IsWindow() && edit.Tip()->IsVisible());
    win::AdvanceClock(1);
    ASSERT_TRUE(edit.Tip()->IsWindow() && edit.Tip()->IsVisible());
    EXPECT_NE(edit.Tip()->TextLine().find("U+00E9"), std::string::npos) << edit.Tip()->TextLine();
    // Moving into another field hides it.
    win::testing::MoveMouse(Edit(2), {2, 5});
    EXPECT_FALSE(edit.Tip()->IsVisible());
    win::UseManualClock(false);
}

TEST_F(RecordEditTest, ACharacterTypedIntoASelectedFieldReplacesItsText) {
    Open(true, {{"LDR  ", "00000nam"}, {"24510", "$$aOne"}, {"650 0", "$$aTwo"}, {"650 0", "$$aThree"}});
    // A selection from entry 1 to entry 3 takes in all of entry 2.
    document->anchorEntry = 1;
    document->anchorColumn = 7;
    document->endEntry = 3;
    document->endColumn = 9;
    document->cursorEntry = 2;
    document->cursorColumn = 7;
    New()->PositionEdits();
    ASSERT_EQ(Edit(2).ColourKind(), -1);
    Edit(2).SetFocus();
    Chars(u"x");
    EXPECT_EQ(Text8(2), "x");
}

TEST_F(RecordEditTest, EditsHaveIdsFrom6500AgainAfterEachRebuild) {
    std::vector<std::pair<std::string, std::string>> lines{{"LDR  ", "00000nam"}};
    for (int i = 1; i < 40; ++i) lines.push_back({"650 0", "$$aTopic " + std::to_string(i)});
    Open(true, {{"LDR  ", "00000nam"}});
    for (std::size_t i = 1; i < lines.size(); ++i)
        document->InsertEntryParts(lines[i].first, U'L', lines[i].second, document->EntryCount());
    New()->CreateFieldEdits();
    ASSERT_EQ(New()->EditCount(), 40);
    for (int i = 0; i < 40; ++i) EXPECT_EQ(Edit(i).Id(), 6500 + i);
    // A new field: the edits are made again, their ids from 6500.
    Place(5, 7);
    view->OnEditorCommand(catcmd::NewEmptyTag);
    ASSERT_EQ(New()->EditCount(), 41);
    for (int i = 0; i < 41; ++i) EXPECT_EQ(Edit(i).Id(), 6500 + i);
}

TEST_F(RecordEditTest, AFormOnlyFieldsEditIsReadOnly) {
    OpenTitle("Title");
    EXPECT_TRUE(Edit(2).IsReadOnly());  // 500 is edited through its form
    EXPECT_FALSE(Edit(1).IsReadOnly());
    Place(2, 7);
    const int beeps = win::BeepCount();
    Chars(u"x");
    EXPECT_EQ(Text8(2), "Note");
    EXPECT_EQ(win::BeepCount() - beeps, 1);
}

// In a text that wraps to several lines End goes to the end of the whole text and
// Home to its start, whichever line the caret is on.
TEST_F(RecordEditTest, EndAndHomeReachBothEndsOfAWrappedText) {
    const std::string text = std::string(60, 'a') + " " + std::string(20, 'b') + " " + std::string(20, 'c');
    OpenTitle(text, 420, 400);
    view->MutableSettings().displayTagInfo = false;
    view->ComputeGrid();
    New()->Relayout();
    ASSERT_GE(view->RowCount(1), 2);
    Place(1, 9);
    ASSERT_EQ(win::Window::Focus(), &Edit(1));
    PressKey(win::vk::End);
    int start = -1, end = -1;
    Edit(1).GetSel(start, end);
    EXPECT_EQ(end, static_cast<int>(text.size()));
    PressKey(win::vk::Home);
    Edit(1).GetSel(start, end);
    EXPECT_EQ(end, 0);
    EXPECT_EQ(document->cursorEntry, 1);
    EXPECT_EQ(win::Window::Focus(), &Edit(1));
}

// Down inside a wrapped text whose caret comes near the view's bottom scrolls the view
// a line, so that the caret stays in sight; at the top of the view Up scrolls it back.
TEST_F(RecordEditTest, TheViewScrollsWithTheCaretInAWrappedText) {
    const int width = 420, height = 4 * 16;  // four rows of 16 pixels
    OpenTitle(std::string(60, 'a') + " " + std::string(20, 'b') + " " + std::string(20, 'c') + " " +
                  std::string(20, 'd'),
              width, height);
    view->MutableSettings().displayTagInfo = false;
    view->ComputeGrid();
    New()->Relayout();
    RecordEdit& edit = Edit(1);
    const int lines = edit.VisualLineCount();
    ASSERT_GE(lines, 4);
    int onSecond = -1;
    for (int i = 0; i < static_cast<int>(edit.TextWide().size()) && onSecond < 0; ++i)
        if (edit.LineFromChar(i) == 2)
            onSecond = i;
    ASSERT_GE(onSecond, 0);
    Place(1, 7 + onSecond);
    ASSERT_EQ(win::Window::Focus(), &Edit(1));
    const int beeps = win::BeepCount();
    EXPECT_EQ(view->ScrollPosition(), 0);
    PressKey(win::vk::Down);
    EXPECT_EQ(view->ScrollPosition(), 1);
    EXPECT_EQ(document->cursorEntry, 1);
    EXPECT_EQ(win::BeepCount(), beeps);
}

TEST_F(RecordEditTest, AnEditOfThreeRowsScrolledByOneStandsAtTheTop) {
    const int width = 420, height = 5 * 16;  // five rows of 16 pixels
    OpenTitle(std::string(60, 'a') + " " + std::string(20, 'b') + " " + std::string(20, 'c') + " " +
                  std::string(20, 'd'),
              width, height);
    view->MutableSettings().displayTagInfo = false;
    view->ComputeGrid();
    New()->Relayout();
    const int rows = view->RowCount(1);
    ASSERT_GE(rows, 3);
    const int ch = view->Settings().cellHeight;
    EXPECT_EQ(Edit(1).WindowRect().top, ch);
    EXPECT_EQ(Edit(1).WindowRect().bottom - Edit(1).WindowRect().top, rows * ch);
    // One row of scrolling: entry 1 begins above the view.
    const int beeps = win::BeepCount();
    win::testing::WorkWindowScrollBar(*view, true, win::sb::LineDown);
    win::testing::WorkWindowScrollBar(*view, true, win::sb::LineDown);
    EXPECT_EQ(view->ScrollPosition(), 2);
    EXPECT_EQ(win::BeepCount(), beeps);
    EXPECT_EQ(Edit(1).WindowRect().top, 0);
    EXPECT_EQ(Edit(1).WindowRect().bottom, (rows - 1) * ch);
    // Entry 0's edit is parked out of sight.
    EXPECT_LE(Edit(0).WindowRect().right - Edit(0).WindowRect().left, 1);
    // Line up at the first position beeps.
    win::testing::WorkWindowScrollBar(*view, true, win::sb::LineUp);
    win::testing::WorkWindowScrollBar(*view, true, win::sb::LineUp);
    EXPECT_EQ(win::BeepCount(), beeps);
    win::testing::WorkWindowScrollBar(*view, true, win::sb::LineUp);
    EXPECT_EQ(win::BeepCount(), beeps + 1);
}

TEST_F(RecordEditTest, UndoRebuildsTheEditsOrReloadsThem) {
    OpenTitle("Title");
    // A text change: the same edits take the older text.
    RecordEdit* before = &Edit(1);
    Place(1, 12);
    win::testing::TypeText("s");
    EXPECT_EQ(Text8(1), "Titles");
    document->SaveUndoState();
    view->OnEditorCommand(catcmd::Undo);
    EXPECT_EQ(Text8(1), "Title");
    EXPECT_EQ(&Edit(1), before);
    EXPECT_EQ(EncodeUtf8(Edit(1).WindowText()), "Title");
    // A field deleted and brought back: the edits are made again.
    Place(3, 7);
    view->OnEditorCommand(catcmd::DelTag);
    EXPECT_EQ(New()->EditCount(), 3);
    view->OnEditorCommand(catcmd::Undo);
    EXPECT_EQ(New()->EditCount(), 4);
    EXPECT_EQ(EncodeUtf8(Edit(3).WindowText()), "Topic");
}

TEST_F(RecordEditTest, ARightClickOnATagPutsTheCursorThere) {
    OpenTitle("Title");
    view->MutableSettings().displayTagInfo = false;
    view->ComputeGrid();
    New()->Relayout();
    Place(3, 7);
    const int cw = view->Settings().cellWidth, ch = view->Settings().cellHeight;
    const win::Point tag{view->Grid().tagColumn * cw + 2, 1 * ch + 4};
    view->Send(win::msg::RButtonDown, 0, win::MakeLParam(tag.x, tag.y));
    EXPECT_EQ(document->cursorEntry, 1);
    EXPECT_EQ(document->cursorColumn, 1);
}

TEST_F(RecordEditTest, ShowHiddenShowsTheWholeFieldText) {
    OpenTitle("Title");
    Place(1, 7);
    EXPECT_TRUE(view->IsActionAllowed(77));
    view->OnEditorCommand(catcmd::ShowHidden);
    ASSERT_NE(New()->Popup(), nullptr);
    ASSERT_TRUE(New()->Popup()->IsWindow());
    EXPECT_NE(New()->Popup()->TextLine().find("Title"), std::string::npos);
    EXPECT_EQ(New()->Popup()->Width(), Edit(1).WindowRect().Width());
}

}  // namespace
}  // namespace vorla::catalog::test
