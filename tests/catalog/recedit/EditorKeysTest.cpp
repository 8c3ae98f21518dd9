// The keys of both record editors, run as one table on each: the keyboard
// tables by scan code, Tab and Shift+Tab round the record, Left and Right in
// right-to-left places, the direction toggle, Backspace; and find and
// replace over the record.
#include <gtest/gtest.h>

#include <fstream>

#include "catalog/editor/CatalogCommands.h"
#include "catalog/editor/HangulHanja.h"
#include "catalog/recedit/EditorRunners.h"
#include "catalog/recedit/RecordFindDialog.h"
#include "catalog/records/items/ItemTree.h"
#include "forms/AUnicodeEdit.h"
#include "platform/win/Clipboard.h"
#include "platform/win/Dialog.h"
#include "platform/win/ScriptedRunner.h"
#include "support/TempDir.h"
#include "tests/catalog/recedit/ConcreteEditorFixture.h"

namespace vorla::catalog::test {
namespace {

using win::testing::PressKey;
using win::testing::PressScanKey;

// The parameter picks the editor: true opens RecordEditorNew, false RecordEditorOld.
class EditorKeysTest : public ConcreteEditorFixture, public ::testing::WithParamInterface<bool> {
  protected:
    // Gives entries 0 LDR, 1 008, 2 the title's $a, 3 its $b, 4 the 500 and 5 the 650. Columns 1
    // to 3 are the tag, 4 and 5 the indicators, 6 the subfield code, and the text starts at 7.
    // "Title of words" has 14 characters, so it fills columns 7 to 20 and column 21 is the place
    // after it.
    void OpenRecord() {
        Open(GetParam(), {{"LDR  ", "00000nam"},
                          {"008  ", "850101s1985"},
                          {"24510", "$$aTitle of words$$bSub"},
                          {"500  ", "$$aNote"},
                          {"650 0", "$$aTopic Title"}});
    }
    bool Edits() const { return GetParam(); }
};

INSTANTIATE_TEST_SUITE_P(BothEditors, EditorKeysTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "New" : "Old"; });

// The cases share one table, so a key that behaves differently in one editor shows up here. Only
// the beeps have a separate expectation for each: Backspace at column 7 leaves the text alone in
// both, but beeps just in the old one.
TEST_P(EditorKeysTest, KeysMoveTypeAndRefuseAlike) {
    struct Case {
        const char* name;
        unsigned layout;
        int entry, column;
        bool rtlInterface;
        char32_t script;  // of entry 2
        unsigned key;     // virtual key, or a scan code with `scan`
        bool scan;
        unsigned modifiers;
        // Tab from the last entry lands on entry 1, not on the leader at 0, while Shift+Tab from
        // entry 0 goes to the text of entry 5.
        int wantEntry, wantColumn;  // -1: not checked
        const char* wantText;       // entry 2's text, "" not checked
        int oldBeeps, newBeeps;
    } cases[] = {
        {"Armenian scan 10", win::layout::Armenian, 2, 7, false, U'L', 0x10, true, 0, 2, 8, "\u0573Title of words", 0, 0},
        {"Armenian scan 10 shifted", win::layout::Armenian, 2, 7, false, U'L', 0x10, true, win::mod::Shift, 2, 8,
         "\u0543Title of words", 0, 0},
        {"Sami AltGr scan 14", win::layout::NorthernSami, 2, 7, false, U'L', 0x14, true, win::mod::RightAlt, 2, 8,
         "\u0167Title of words", 0, 0},
        {"Tab from the last entry's text goes to entry 1", win::layout::English, 5, 12, false, U'L', win::vk::Tab,
         false, 0, 1, 1, "", 0, 0},
        {"Shift+Tab at entry 0's tag goes to the last entry", win::layout::English, 0, 1, false, U'L', win::vk::Tab,
         false, win::mod::Shift, 5, 7, "", 0, 0},
        {"Left in the indicators of a right-to-left screen moves right", win::layout::English, 2, 4, true, U'L',
         win::vk::Left, false, 0, 2, 5, "", 0, 0},
        {"Right in the indicators of a right-to-left screen moves left", win::layout::English, 2, 5, true, U'L',
         win::vk::Right, false, 0, 2, 4, "", 0, 0},
        {"Tab from the tag to the indicators", win::layout::English, 2, 2, false, U'L', win::vk::Tab, false, 0, 2, 4,
         "", 0, 0},
        {"Up from the code to the entry before", win::layout::English, 3, 6, false, U'L', win::vk::Up, false, 0, 2, 6,
         "", 0, 0},
        {"Left from the first tag cell beeps", win::layout::English, 2, 1, false, U'L', win::vk::Left, false, 0, 2, 1,
         "", 1, 1},
        {"Backspace at column 7 changes nothing", win::layout::English, 2, 7, false, U'L', win::vk::Back, false, 0, 2,
         -1, "Title of words", 1, 0},
    };
    // Each case opens its own record, so text typed by one case is not there for the next.
    for (const Case& c : cases) {
        OpenRecord();
        document->MutableEntry(2).script = c.script;
        if (c.rtlInterface) {
            // Open has already laid the editor out left to right, so the grid is computed again
            // before the cursor is placed and the key pressed.
            view->SetRightToLeft(true);
            view->ComputeGrid();
        }
        // The layout decides what a scan code types: 0x10 gives U+0573 under Armenian. It must be
        // active before the key is sent.
        win::ActivateKeyboardLayout(c.layout);
        Place(c.entry, c.column);
        // The beep count runs on through the whole program, so only the difference across the key
        // press means anything.
        const int beeps = win::BeepCount();
        if (c.scan)
            PressScanKey(c.key, c.modifiers);
        else
            PressKey(c.key, c.modifiers);
        if (c.wantEntry >= 0) {
            EXPECT_EQ(document->cursorEntry, c.wantEntry) << c.name;
        }
        if (c.wantColumn >= 0) {
            EXPECT_EQ(document->cursorColumn, c.wantColumn) << c.name;
        }
        // Tests the first byte: an empty string ends at once and skips the check.
        if (*c.wantText) {
            EXPECT_EQ(Text8(2), c.wantText) << c.name;
        }
        EXPECT_EQ(win::BeepCount() - beeps, Edits() ? c.newBeeps : c.oldBeeps) << c.name;
        // Put back inside the loop, so that the next record is opened and its keys are pressed
        // under the English layout.
        win::ActivateKeyboardLayout(win::layout::English);
    }
}

TEST_P(EditorKeysTest, TheOldEditorSwapsLeftAndRightInRightToLeftText) {
    if (Edits())
        GTEST_SKIP() << "the field edit moves its own caret in the text";
    // The step is counted in logical columns from 9. Under script A, Left goes forward to 10, and
    // under H, Right goes back to 8; under L and C, Left goes back to 8 as usual.
    struct Case {
        char32_t script;
        unsigned key;
        int want;
    } cases[] = {{U'A', win::vk::Left, 10}, {U'H', win::vk::Right, 8}, {U'L', win::vk::Left, 8}, {U'C', win::vk::Left, 8}};
    for (const Case& c : cases) {
        OpenRecord();
        // Only the script mark changes and the text stays "Title of words", so it is the mark, not
        // the letters, that turns the arrows round.
        document->MutableEntry(2).script = c.script;
        Place(2, 9);
        PressKey(c.key);
        // Cast so that a failure shows the script's letter; a char32_t would not print as one.
        EXPECT_EQ(document->cursorColumn, c.want) << static_cast<char>(c.script);
    }
}

TEST_P(EditorKeysTest, CtrlShiftTurnsTheScreenOnlyWhenSetTo) {
    for (bool allowed : {true, false}) {
        OpenRecord();
        // OpenRecord makes a new view with its own settings, so this has to come after it.
        view->MutableSettings().ctrlShiftReverseScreen = allowed;
        Place(3, 1);
        // The expectation is relative to this value: a flip when the setting allows it, the same
        // direction when it does not.
        const bool before = view->IsRightToLeft();
        // Shift is the key that goes down while Control is held as the modifier.
        PressKey(win::vk::Shift, win::mod::Control);
        EXPECT_EQ(view->IsRightToLeft(), allowed ? !before : before) << allowed;
    }
}

// Runs searches from a given cursor place and checks either the selection that marks the match or
// the message that ends a failed search.
TEST_P(EditorKeysTest, FindAndReplace) {
    struct Case {
        const char* name;
        const char* what;
        bool wholeWord, down, matchCase;
        int startEntry, startColumn;
        // Columns count from 7 for the first character. In "Topic Title" the second word starts at
        // index 6, so it is found at column 13; in "A Note" the word starts at index 2, so at
        // column 9.
        int foundEntry, foundColumn;  // -1: "FindFinished"
    } cases[] = {
        {"a word inside a longer one is no whole word", "Titl", true, true, false, 0, 7, -1, -1},
        {"a whole word at the start of a text", "Title", true, true, false, 0, 7, 2, 7},
        {"a whole word ending a text", "Title", true, true, false, 4, 7, 6, 13},
        {"case folded", "TOPIC", false, true, false, 0, 7, 6, 7},
        {"case kept", "TOPIC", false, true, true, 0, 7, -1, -1},
        {"upward: a match ending an entry before the cursor's", "Note", false, false, false, 6, 7, 5, 9},
        {"downward wraps after the last entry", "Note", false, true, false, 6, 9, 5, 9},
    };
    for (const Case& c : cases) {
        // Differs from OpenRecord in its second 500 field, which moves the 650 to entry 6 and lets
        // "Note" end a text with another word before it.
        Open(GetParam(), {{"LDR  ", "00000nam"},
                          {"008  ", "850101s1985"},
                          {"24510", "$$aTitle of words$$bSub"},
                          {"500  ", "$$aRemark"},
                          {"500  ", "$$aA Note"},
                          {"650 0", "$$aTopic Title"}});
        // Entries: 0 LDR, 1 008, 2 245 $a, 3 its $b, 4 and 5 500, 6 650.
        Place(c.startEntry, c.startColumn);
        FindRequest request;
        request.findWhat = c.what;
        request.wholeWord = c.wholeWord;
        request.down = c.down;
        request.matchCase = c.matchCase;
        request.findNext = true;
        // Taken after opening and placing, so that only a box raised by the search itself counts.
        const std::size_t boxes = script->MessageBoxes().size();
        view->OnFindRequest(request);
        if (c.foundEntry < 0) {
            EXPECT_EQ(script->MessageBoxes().size(), boxes + 1) << c.name;
            // A failed search has no match to compare, so the selection checks below are left out.
            continue;
        }
        EXPECT_EQ(script->MessageBoxes().size(), boxes) << c.name;
        // A match is left selected: the anchor is at its first character and the end column just
        // past its last. "Title" found at column 7 gives an end column of 12.
        EXPECT_EQ(document->anchorEntry, c.foundEntry) << c.name;
        EXPECT_EQ(document->anchorColumn, c.foundColumn) << c.name;
        // The byte length serves as the column count because the search texts are plain ASCII.
        EXPECT_EQ(document->endColumn, c.foundColumn + static_cast<int>(std::string(c.what).size())) << c.name;
    }
}

TEST_P(EditorKeysTest, ASingleMatchIsFoundOnceThenTheSearchEnds) {
    Open(GetParam(), {{"LDR  ", "00000nam"}, {"24510", "$$aAlpha"}, {"500  ", "$$aBeta"}, {"650 0", "$$aGamma"}});
    Place(1, 7);
    FindRequest request;
    request.findWhat = "Beta";
    request.findNext = true;
    // The first search starts at entry 1 and finds the only "Beta" in entry 2. That match is what
    // the second search has to recognise as already seen.
    view->OnFindRequest(request);
    EXPECT_EQ(document->anchorEntry, 2);
    const std::size_t boxes = script->MessageBoxes().size();
    // Searching on from the match, without a new search, comes round to it and ends.
    EXPECT_EQ(view->FindNext(), 0);
    // An ASSERT, because back() on the next line needs at least one box in the list.
    ASSERT_EQ(script->MessageBoxes().size(), boxes + 1);
    // The closing message has to name the text that was searched for.
    EXPECT_NE(script->MessageBoxes().back().text.find("Beta"), std::string::npos);
}

TEST_P(EditorKeysTest, ReplaceAllReplacesEveryMatchOnce) {
    Open(GetParam(), {{"LDR  ", "00000nam"}, {"24510", "$$acat and cat"}, {"500  ", "$$aA cat"}});
    Place(1, 7);
    FindRequest request;
    request.findWhat = "cat";
    // The replacement contains the search text itself. A pass that looked again at what it had
    // just written would find "cat" in "big cat" and go on replacing; the expected texts hold one
    // "big" for each original "cat".
    request.replaceWith = "big cat";
    request.replaceAll = true;
    view->OnFindRequest(request);
    EXPECT_EQ(Text8(1), "big cat and big cat");
    EXPECT_EQ(Text8(2), "A big cat");
    // The new editor keeps a copy of the text in its edit windows, so a replacement made in the
    // record alone would leave the old words on the screen. The old editor has no such copy to
    // check.
    if (auto* n = New()) {
        // The field edits show the replaced texts.
        EXPECT_EQ(EncodeUtf8(n->EditAt(1)->WindowText()), "big cat and big cat");
    }
}

TEST_P(EditorKeysTest, TheKeyboardViewsAndTheHangulDialogsTextsReachTheRecord) {
    // 0x543: the on-screen keyboard's character, in the text and in the subfield code.
    OpenRecord();
    // Column 9 is the third character, so the letter goes between "Ti" and "tle".
    Place(2, 9);
    // The message carries only the array's address as a number. The array has to live until Send
    // returns, and it holds UTF-16 with a closing zero.
    const char16_t alef[] = u"\u05d0";
    EXPECT_EQ(view->Send(RecordEditorOld::kKeyboardCharMessage, reinterpret_cast<win::WParam>(alef), 0), 1);
    EXPECT_EQ(Text8(2), "Ti\u05d0tle of words");
    // Column 6 is the subfield code, so the same message now changes the code and not the text.
    Place(2, 6);
    const char16_t code[] = u"c";
    EXPECT_EQ(view->Send(RecordEditorOld::kKeyboardCharMessage, reinterpret_cast<win::WParam>(code), 0), 1);
    EXPECT_EQ(document->Entry(2).code, U'c');
    // Into a form-only field: taken by the message, refused by the typing.
    Place(4, 7);
    const int beeps = win::BeepCount();
    view->Send(RecordEditorOld::kKeyboardCharMessage, reinterpret_cast<win::WParam>(alef), 0);
    EXPECT_EQ(win::BeepCount() - beeps, 1);
    EXPECT_EQ(Text8(4), "Note");

    // 0x54B: converted text typed at a column; the selection end moves with the typing.
    OpenRecord();
    Place(5, 7);
    // Two characters, columns 7 and 8, are selected by hand. The typed text does not replace them:
    // "Topic Title" stays whole, and the two new characters push the anchor from 7 to 9 and the
    // end from 9 to 11.
    document->anchorColumn = 7;
    document->endColumn = 9;
    const char16_t hanja[] = u"\u97d3\u570b";
    // The column to type at travels in the high word of the last argument; the low word is zero.
    EXPECT_EQ(view->Send(RecordEditorOld::kConvertedTextMessage, reinterpret_cast<win::WParam>(hanja),
                         win::MakeLParam(0, 7)),
              1);
    EXPECT_EQ(Text8(5), "\u97d3\u570bTopic Title");
    EXPECT_EQ(document->anchorColumn, 9);
    EXPECT_EQ(document->endColumn, 11);
}

// HANGUL_TRANSLATOR through the dialog the program registers: each word of the
// selection is replaced in its place and what lies between the words stays.
TEST_P(EditorKeysTest, TheHangulTranslatorReplacesEachWordInPlace) {
    vorla::test::TempDir words;
    const std::string dict = (words.path() / "hangul.txt").string();
    // 한국 (Korea) and 대학 (university) with their Hanja forms.
    std::ofstream(dict, std::ios::binary) << "\xED\x95\x9C\xEA\xB5\xAD,\xE9\x9F\x93\xE5\x9C\x8B\n"
                                             "\xEB\x8C\x80\xED\x95\x99,\xE5\xA4\xA7\xE5\xAD\xB8\n";
    HangulTables& tables = GetHangulTables();
    tables.files = {dict, dict};
    // The stream that wrote the dictionary was a temporary, so the file is closed and complete
    // before it is loaded here.
    tables.hangulToHanja.Load(dict);
    // A copy, taken before the registration below changes the shared runners, so that they can be
    // put back at the end.
    const EditorRunners saved = GetEditorRunners();
    RegisterCatalogDialogRunners();
    Open(GetParam(), {{"LDR  ", "00000nam"}, {"650 0", "$$a\xED\x95\x9C\xEA\xB5\xAD, \xEB\x8C\x80\xED\x95\x99 x"}});
    Place(1, 7);
    // The two words take columns 7 to 8 and 11 to 12, with a comma and a blank between them. An
    // end column of 13 takes in both words and leaves out the blank and the "x" that follow.
    document->anchorColumn = 7;
    document->endColumn = 13;
    // Hides the fixture's member of the same name, so the dialog count below is that of this
    // script.
    win::ScopedModalScript script;
    // One dialog handles the whole selection, so OK is sent twice in the same run, once for each
    // word.
    script->OnDialog([](win::Dialog& d) {
        d.Send(win::msg::Command, win::cmd::Ok, 0);
        d.Send(win::msg::Command, win::cmd::Ok, 0);
    });
    view->OnEditorCommand(catcmd::HangulTranslator);
    EXPECT_EQ(Text8(1), "\xE9\x9F\x93\xE5\x9C\x8B, \xE5\xA4\xA7\xE5\xAD\xB8 x");
    EXPECT_EQ(script->DialogsRun(), 1);
    EXPECT_TRUE(script->Unexpected().empty());
    GetEditorRunners() = saved;
    // These two runners are set on RecordEditor itself, so they are cleared separately from the
    // saved set.
    RecordEditor::SetTagTextRunner(nullptr);
    RecordEditor::SetNewTagRunner(nullptr);
    // The tables are shared by the whole program and name a file in this test's temporary
    // directory, so they are emptied before the next test.
    GetHangulTables() = HangulTables{};
}

TEST_P(EditorKeysTest, TabCompletesAFieldTextAtItsEnd) {
    // The table is written before it is loaded. It offers two texts for 650 $a and one for 245 $a,
    // which gives an ambiguous and a clear completion.
    session.TableFile("LIB01", "tag_text.dat",
                      "650  0 L a Libraries\n650  0 L a Library science\n245 10 L a Only title\n");
    session.tables->LoadLibraryTables("LIB01", "eng");
    session.tables->MarkLoaded("LIB01");
    session.tables->SelectLibrary("LIB01");
    int asked = 0;
    // Stands in for the choice dialog. It holds a reference to the local counter, so it must be
    // removed before the test returns. The empty answer means that nothing was chosen, and the
    // text stays at the common start.
    RecordEditor::SetTagTextRunner([&](RecordEditor&, const std::string& key, const std::string&) {
        ++asked;
        // The key joins the script, the tag with its indicators and the subfield code.
        EXPECT_EQ(key, "L650 0a");
        return std::string();
    });
    struct Case {
        const char* name;
        int entry;
        const char* text;
        int column;  // -1: after the text
        // "Libraries" and "Library science" agree up to "Librar" and then differ, so "Lib" grows
        // to that and no further.
        const char* want;
        int wantEntry;
        int asked;
    } cases[] = {
        {"two completions: their common start, and the dialog", 5, "Lib", -1, "Librar", 5, 1},
        {"one completion replaces the text", 2, "Only", -1, "Only title", 2, 0},
        {"a text already complete moves on", 2, "Only title", -1, "Only title", 3, 0},
        {"a text not at its end moves on", 2, "Only", 8, "Only", 3, 0},
    };
    for (const Case& c : cases) {
        OpenRecord();
        // Open switches completion off, so it is switched on again for each new view.
        view->MutableSettings().tabCompletion = true;
        // This writes to the record alone. The new editor's edit windows still show the old text
        // and have to be reloaded, or Tab would work on what they hold.
        document->MutableEntry(c.entry).SetText(DecodeUtf8(c.text));
        if (auto* n = New())
            n->ReloadEditTexts();
        asked = 0;
        // Completion depends on the cursor standing just after the text: "Lib" has three
        // characters, so the cursor goes to column 10. Column 8 in the last case is inside "Only",
        // and Tab simply moves on.
        Place(c.entry, c.column < 0 ? 7 + static_cast<int>(std::string(c.text).size()) : c.column);
        PressKey(win::vk::Tab);
        EXPECT_EQ(Text8(c.entry), c.want) << c.name;
        EXPECT_EQ(document->cursorEntry, c.wantEntry) << c.name;
        EXPECT_EQ(asked, c.asked) << c.name;
    }
    RecordEditor::SetTagTextRunner(nullptr);
}

// Delete, Tab and paste in the title's text, on a left-to-right and on a right-to-left
// screen: what changes in the record and where the cursor goes are the same.
TEST_P(EditorKeysTest, DeleteTabAndPasteEditTheTextInEitherDirection) {
    // Chooses which fields of a case count: a key press uses key and modifiers, a paste uses clip
    // alone.
    enum How { kKey, kSelectThenDelete, kPaste };
    struct Case {
        const char* name;
        How how;
        unsigned key;  // kKey
        unsigned modifiers;
        int column;
        const char* clip;  // kPaste
        const char* want;  // entry 2's text
        // A paste leaves the cursor after the inserted text: "New " at 7 ends at 11, and " again"
        // at 21 ends at 27. Tab lands on the next entry's code at column 6, not on its text.
        int wantEntry, wantColumn;
        int oldBeeps, newBeeps;  // the field edit's own Delete does not beep
    } cases[] = {
        {"Delete at the text's start", kKey, win::vk::Delete, 0, 7, "", "itle of words", 2, 7, 0, 0},
        {"Delete inside the text", kKey, win::vk::Delete, 0, 12, "", "Titleof words", 2, 12, 0, 0},
        {"Delete after the text beeps", kKey, win::vk::Delete, 0, 21, "", "Title of words", 2, 21, 1, 0},
        {"Delete takes the selection", kSelectThenDelete, win::vk::Delete, 0, 7, "", "of words", 2, 7, 0, 0},
        {"Tab inside the text goes to the next subfield", kKey, win::vk::Tab, 0, 10, "", "Title of words", 3,
         6, 0, 0},
        {"Shift+Tab in the text goes to the subfield code", kKey, win::vk::Tab, win::mod::Shift, 10, "",
         "Title of words", 2, 6, 0, 0},
        {"paste at the text's start", kPaste, 0, 0, 7, "New ", "New Title of words", 2, 11, 0, 0},
        {"paste at the text's end", kPaste, 0, 0, 21, " again", "Title of words again", 2, 27, 0, 0},
    };
    for (const bool rtl : {false, true}) {
        for (const Case& c : cases) {
            const std::string name = std::string(c.name) + (rtl ? " (right to left)" : " (left to right)");
            OpenRecord();
            // The direction changes after the record is shown, so both the grid and the rows are
            // worked out again before the cursor is placed.
            view->SetRightToLeft(rtl);
            view->ComputeGrid();
            view->LayoutAllEntries();
            Place(2, c.column);
            const int beeps = win::BeepCount();
            switch (c.how) {
                case kSelectThenDelete:
                    // "Title " selected with Shift+Right from its start (Latin text runs left to
                    // right on either screen).
                    for (int i = 0; i < 6; ++i) PressKey(win::vk::Right, win::mod::Shift);
                    // The six steps select columns 7 to 12, so one Delete removes "Title " and the
                    // cursor returns to 7.
                    PressKey(c.key, c.modifiers);
                    break;
                case kPaste:
                    // Filled just before the command, so each case pastes its own text.
                    win::SetClipboardText(c.clip);
                    view->OnEditorCommand(catcmd::EditPaste);
                    break;
                default:
                    PressKey(c.key, c.modifiers);
                    break;
            }
            EXPECT_EQ(Text8(2), c.want) << name;
            EXPECT_EQ(document->cursorEntry, c.wantEntry) << name;
            EXPECT_EQ(document->cursorColumn, c.wantColumn) << name;
            EXPECT_EQ(win::BeepCount() - beeps, Edits() ? c.newBeeps : c.oldBeeps) << name;
        }
    }
}

// In text mode the letters and Backspace make the command line and never reach the
// record, in either editor and direction.
TEST_P(EditorKeysTest, TextModeTakesTheKeysIntoItsCommandLine) {
    for (const bool rtl : {false, true}) {
        OpenRecord();
        view->SetRightToLeft(rtl);
        view->ComputeGrid();
        // The cursor stands inside the title, where the same letters would be typed into the
        // record if text mode let them through.
        Place(2, 9);
        view->OnEditorCommand(catcmd::TextMode);
        // An ASSERT, because without text mode the typing below would test something else.
        ASSERT_TRUE(view->TextModeActive());
        // The last letter is there to be taken off by the Backspace that follows.
        win::testing::TypeText("searchx");
        PressKey(win::vk::Back);
        EXPECT_EQ(Text8(2), "Title of words") << rtl;
        EXPECT_NE(view->StatusText().find("search"), std::string::npos) << view->StatusText();
        // Needed beside the check above, since "searchx" also contains "search" and would pass
        // that one even if Backspace had done nothing.
        EXPECT_EQ(view->StatusText().find("searchx"), std::string::npos) << view->StatusText();
        const int beeps = win::BeepCount();
        // Six presses empty "search" without a sound and the seventh finds nothing to remove, so
        // exactly one beep is expected for all seven.
        for (int i = 0; i < 6; ++i) PressKey(win::vk::Back);
        PressKey(win::vk::Back);  // the line is empty
        EXPECT_EQ(win::BeepCount() - beeps, 1) << rtl;
        EXPECT_EQ(Text8(2), "Title of words") << rtl;
        // The same command switches the mode off again.
        view->OnEditorCommand(catcmd::TextMode);
        EXPECT_FALSE(view->TextModeActive());
    }
}

// Calls the table lookup directly, without a window or a fixture, so a wrong entry shows here
// apart from any fault in the key handling.
TEST(EditorKeyTables, ArmenianAndSamiTablesByScanCode) {
    // Every scan code the tables know, against the characters the keyboards put there.
    struct Row {
        unsigned scan;
        // Zero means that the table has no character there: scan code 0x56 has none in Armenian,
        // and 0x6F has one in Sami only without Shift.
        char32_t armenian, armenianShifted, sami, samiShifted;
    } rows[] = {
        {0x02, 0x0586, 0x0556, '1', '!'},    {0x03, 0x0571, 0x0541, '2', 0x22},   {0x04, 0x2D, 0x2014, '3', '#'},
        {0x05, 0x2C, '$', '4', 0xA4},         {0x06, 0x0589, 0x2026, '5', '%'},    {0x07, 0x055E, '%', '6', '&'},
        {0x08, 0x2E, 0x0587, '7', '/'},       {0x09, 0x055B, 0x055A, '8', '('},    {0x0A, ')', '(', '9', ')'},
        {0x0B, 0x0585, 0x0555, '0', '='},     {0x0C, 0x0567, 0x0537, '+', '?'},    {0x0D, 0x0572, 0x0542, 0x5C, 0x60},
        {0x10, 0x0573, 0x0543, 0xE1, 0xC1},   {0x11, 0x0583, 0x0553, 0x161, 0x160}, {0x12, 0x0562, 0x0532, 'e', 'E'},
        {0x13, 0x057D, 0x054D, 'r', 'R'},     {0x14, 0x0574, 0x0544, 't', 'T'},    {0x15, 0x0578, 0x0548, 'y', 'Y'},
        {0x16, 0x0582, 0x0552, 'u', 'U'},     {0x17, 0x056F, 0x053F, 'i', 'I'},    {0x18, 0x0568, 0x0538, 'o', 'O'},
        {0x19, 0x0569, 0x0539, 'p', 'P'},     {0x1A, 0x056E, 0x053E, 0xE5, 0xC5},  {0x1B, 0x0581, 0x0551, 0x14B, 0x14A},
        {0x1E, 0x057B, 0x054B, 'a', 'A'},     {0x1F, 0x057E, 0x054E, 's', 'S'},    {0x20, 0x0563, 0x0533, 'd', 'D'},
        {0x21, 0x0565, 0x0535, 'f', 'F'},     {0x22, 0x0561, 0x0531, 'g', 'G'},    {0x23, 0x0576, 0x0546, 'h', 'H'},
        {0x24, 0x056B, 0x053B, 'j', 'J'},     {0x25, 0x057F, 0x054F, 'k', 'K'},    {0x26, 0x0570, 0x0540, 'l', 'L'},
        {0x27, 0x057A, 0x054A, 0xF8, 0xD8},   {0x28, 0x0580, 0x0550, 0xE6, 0xC6},  {0x29, 0x055D, 0x055C, 0x7C, 0xA7},
        {0x2B, 0xBB, 0xAB, 0x111, 0x110},     {0x2C, 0x056A, 0x053A, 'z', 'Z'},    {0x2D, 0x0564, 0x0534, 0x10D, 0x10C},
        {0x2E, 0x0579, 0x0549, 'c', 'C'},     {0x2F, 0x0575, 0x0545, 'v', 'V'},    {0x30, 0x0566, 0x0536, 'b', 'B'},
        {0x31, 0x056C, 0x053C, 'n', 'N'},     {0x32, 0x0584, 0x0554, 'm', 'M'},    {0x33, 0x056D, 0x053D, ',', ';'},
        {0x34, 0x0577, 0x0547, '.', ':'},     {0x35, 0x057C, 0x054C, '-', '_'},    {0x56, 0, 0, 0x17E, 0x17D},
        {0x6F, 0, 0, 0xE5, 0},
    };
    for (const Row& r : rows) {
        // The two flags are Shift and then AltGr; the loop covers both states of Shift with AltGr
        // up.
        EXPECT_EQ(KeyboardTableChar(win::layout::Armenian, r.scan, false, false), r.armenian) << std::hex << r.scan;
        EXPECT_EQ(KeyboardTableChar(win::layout::Armenian, r.scan, true, false), r.armenianShifted) << std::hex << r.scan;
        EXPECT_EQ(KeyboardTableChar(win::layout::NorthernSami, r.scan, false, false), r.sami) << std::hex << r.scan;
        EXPECT_EQ(KeyboardTableChar(win::layout::NorthernSami, r.scan, true, false), r.samiShifted) << std::hex << r.scan;
    }
    // AltGr is a level of its own with its own shifted form: the T key gives U+0167, and U+0166
    // with Shift.
    EXPECT_EQ(KeyboardTableChar(win::layout::NorthernSami, 0x14, false, true), U'\u0167');
    EXPECT_EQ(KeyboardTableChar(win::layout::NorthernSami, 0x14, true, true), U'\u0166');
    // A lookup that finds nothing gives zero, whether the key has no AltGr character, the layout
    // has no table or the scan code is not in it.
    EXPECT_EQ(KeyboardTableChar(win::layout::NorthernSami, 0x10, false, true), 0u);
    EXPECT_EQ(KeyboardTableChar(win::layout::English, 0x10, false, false), 0u);
    EXPECT_EQ(KeyboardTableChar(win::layout::Armenian, 0x01, false, false), 0u);
}

}  // namespace
}  // namespace vorla::catalog::test
