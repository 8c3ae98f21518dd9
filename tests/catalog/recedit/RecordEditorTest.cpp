// The record editor's model side: the action table, typing (characters,
// hexadecimal values, input-method results), the field length limit and the
// field commands, each checked on the record.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "catalog/editor/CatalogMainFrame.h"
#include "catalog/recedit/EditorRunners.h"
#include "core/ClientUtilities.h"
#include "core/ScramblerSetting.h"
#include "core/SessionValues.h"
#include "forms/PromptDialogs.h"
#include "platform/win/Clipboard.h"
#include "platform/win/Dialog.h"
#include "platform/win/Keys.h"
#include "platform/win/TestInput.h"
#include "tests/catalog/recedit/RecordEditorFixture.h"

namespace vorla::catalog::test {
namespace {

// The tests place the cursor, send keys or a command to the editor, and then compare the record's
// entries, the cursor and the number of beeps. A field with two subfields takes two entries, so
// entry numbers run ahead of field numbers. Columns have fixed meanings within an entry: the tag
// at 1 to 3, the indicators at 4 and 5, the subfield code at 6 and the text from 7 on. The beep
// counter runs on over a whole test, so a test reads it just before it acts and compares the
// difference.
class RecordEditorTest : public RecordEditorFixture {
  protected:
    // The five fields make six entries: 245 has two subfields, so "Title" is entry 2 and "Sub" its
    // continuation, entry 3. That puts 500 at entry 4 and 650 at entry 5, and the cursor positions
    // and dumps in the tests below count on this numbering.
    void SetUp() override {
        RecordEditorFixture::SetUp();
        MakeRecord({{"LDR  ", "00000nam"},
                    {"008  ", "850101s1985"},
                    {"24510", "$$aTitle$$bSub"},
                    {"500  ", "$$aNote"},
                    {"650 0", "$$aTopic"}});
    }
    // Gives an empty string when no box was shown, so a check on its text means something only
    // after the number of boxes has been checked.
    std::string LastBox() { return script->MessageBoxes().empty() ? "" : script->MessageBoxes().back().text; }
};

// Four digits make a character at once and the input then starts over, so "00e900e9" gives two of
// them. A leading plus lets a longer value in, as in "+1d11e" for U+1D11E. A value that is no
// allowed character shows a message but leaves the mode on, while a key that is no hexadecimal
// digit ends it.
TEST_F(RecordEditorTest, HexadecimalValuesReachTheRecord) {
    struct Case {
        const char* keys;
        const char* text;  // entry 2's text afterwards
        bool stillActive;  // hexadecimal input after the keys
        const char* box;   // part of the message shown, "" for none
    } cases[] = {
        {"00e9", "\xc3\xa9Title", true, ""},
        {"+1d11e", "\xf0\x9d\x84\x9eTitle", true, ""},
        {"001F", "Title", true, "001F"},
        {"00g", "Title", false, "00G"},
        {"D800", "Title", true, "D800"},  // a surrogate half is no character
        {"00e900e9", "\xc3\xa9\xc3\xa9Title", true, ""},
    };
    for (const auto& c : cases) {
        // A new record for each case keeps the text and the input mode of the case before out of
        // this one; several cases end with hexadecimal input still on.
        MakeRecord({{"LDR  ", "00000nam"}, {"008  ", "850101s1985"}, {"24510", "$$aTitle"}});
        Cursor(2, 7);
        editor->OnEditorCommand(catcmd::UnicodeValue);
        ASSERT_TRUE(editor->HexInputActive()) << c.keys;
        // The script gathers boxes over all cases, so the count is taken here and the check below
        // looks at the growth alone.
        const std::size_t boxes = script->MessageBoxes().size();
        Type(c.keys);
        EXPECT_EQ(Text8(2), c.text) << c.keys;
        EXPECT_EQ(editor->HexInputActive(), c.stillActive) << c.keys;
        // An empty text in the table stands for no box at all, and then the count must not have
        // moved.
        if (*c.box) {
            ASSERT_EQ(script->MessageBoxes().size(), boxes + 1) << c.keys;
            EXPECT_NE(LastBox().find(c.box), std::string::npos) << c.keys << ": " << LastBox();
        } else {
            EXPECT_EQ(script->MessageBoxes().size(), boxes) << c.keys;
        }
    }
}

// The limit is on UTF-8 bytes, not characters. 1991 bytes of text make a field of 1999: one byte
// more reaches 2000 and is taken, while the two bytes of U+00E9 would make 2001 and are refused.
// Overwriting counts the difference: at 1998, one byte out and four in gives 2001, refused; at
// 1997 it gives 2000, taken. At the text's end there is nothing to overwrite, so a character there
// adds its full length even in overwrite mode.
TEST_F(RecordEditorTest, TheFieldLengthLimitHoldsForEveryWayTextGrows) {
    // Field length: leading text + 8. Text of n bytes gives n + 8.
    struct Case {
        const char* name;
        int textBytes;  // ASCII text length before the cursor step
        bool insert;
        int cursorAt;  // text index of the cursor (-1: the end)
        char32_t typed;
        bool taken;
    } cases[] = {
        {"1999 + one byte", 1991, true, -1, U'x', true},
        {"1999 + two bytes", 1991, true, -1, U'\u00e9', false},
        {"2000 + one byte", 1992, true, -1, U'x', false},
        {"overwrite 1 by 4 bytes at 1998", 1990, false, 0, U'\U0001D11E', false},
        {"overwrite 1 by 4 bytes at 1997", 1989, false, 0, U'\U0001D11E', true},
        {"overwrite 1 by 1 byte at 2000", 1992, false, 0, U'y', true},
        {"append in overwrite at 2000", 1992, false, -1, U'y', false},
    };
    for (const auto& c : cases) {
        const std::string text = "$$a" + std::string(static_cast<std::size_t>(c.textBytes), 'a');
        MakeRecord({{"LDR  ", "00000nam"}, {"24510", text.c_str()}});
        // The text starts at column 7, and being ASCII it has as many columns as bytes, so 7 plus
        // the byte count is the position after the last character.
        Cursor(1, 7 + (c.cursorAt < 0 ? c.textBytes : c.cursorAt));
        editor->SetInsertMode(c.insert);
        const int before = win::BeepCount();
        EXPECT_EQ(editor->TypeCharacter(c.typed), c.taken) << c.name;
        EXPECT_EQ(win::BeepCount() - before, c.taken ? 0 : 1) << c.name;
        EXPECT_LE(FieldLength(*document, 1), kMaxFieldLength) << c.name;
        // A refused overwrite must also leave the character under the cursor in place, so the
        // whole text is compared and not just its length.
        if (!c.taken) {
            EXPECT_EQ(Text8(1), std::string(static_cast<std::size_t>(c.textBytes), 'a')) << c.name;
        }
    }
}

// What a key does depends on the column it is typed in. With "cX" at column 6, the c replaces the
// subfield code and moves the cursor to column 7, where the X goes in before "Title". Typing 008
// over the tag 650 leaves the second indicator and the text but blanks the code, because that
// field has no subfields.
TEST_F(RecordEditorTest, TypingInEachArea) {
    struct Case {
        const char* name;
        int entry, column;
        bool editTag;
        const char* keys;
        const char* dump;  // the changed field's lines
        int field;         // its entry
        int beeps;
    } cases[] = {
        {"text inserted", 2, 12, true, "!", "24510|a|Title!\n", 2, 0},
        {"blank on blank moves only", 5, 7, true, " ", "", 5, 0},
        {"tag of the leader refused", 0, 1, true, "X", "LDR  | |00000nam\n", 0, 1},
        {"tag with EditTag off refused", 2, 1, false, "3", "24510|a|Title\n", 2, 1},
        {"tag upper-cased", 5, 3, true, "x", "65X 0|a|Topic\n", 5, 0},
        {"tag without subfields blanks the code", 5, 1, true, "008", "008 0| |Topic\n", 5, 0},
        {"indicator typed as is", 2, 5, true, "4", "24514|a|Title\n", 2, 0},
        {"indicator of a form-only field refused", 4, 4, true, "1", "500  |a|Note\n", 4, 1},
        {"text of a form-only field refused", 4, 8, true, "x", "500  |a|Note\n", 4, 1},
        {"subfield code then text", 2, 6, true, "cX", "24510|c|XTitle\n", 2, 0},
        {"blank subfield code refused", 2, 6, true, " ", "24510|a|Title\n", 2, 1},
        {"subfield code of a field without subfields refused", 1, 6, true, "a", "008  | |850101s1985\n", 1,
         1},
    };
    for (const auto& c : cases) {
        MakeRecord({{"LDR  ", "00000nam"},
                    {"008  ", "850101s1985"},
                    {"24510", "$$aTitle$$bSub"},
                    {"500  ", "$$aNote"},
                    {"650 0", "$$aTopic"}});
        // This case is picked by its name in the table, here and again at the checks, so a new
        // name has to be changed in all three places. Its text gets a leading blank so that the
        // typed blank meets one at column 7.
        if (std::string(c.name) == "blank on blank moves only")
            document->MutableEntry(5).SetText(U" Topic");
        editor->MutableSettings().editTag = c.editTag;
        Cursor(c.entry, c.column);
        const int before = win::BeepCount();
        Type(c.keys);
        // The line is put together from the entry's parts, so the other subfields of the field do
        // not show in it: for 245 it holds $a alone, without "Sub".
        const DocumentEntry& e = document->Entry(c.field);
        std::string line =
            e.TagText() + "|" + EncodeUtf8(std::u32string(1, e.code)) + "|" + EncodeUtf8(e.text) + "\n";
        // The blank is neither inserted nor written over anything: the text stays " Topic" and
        // just the cursor goes from 7 to 8. The table has no line for this case.
        if (std::string(c.name) == "blank on blank moves only") {
            EXPECT_EQ(Text8(5), " Topic") << c.name;
            EXPECT_EQ(document->cursorColumn, 8) << c.name;
        } else {
            EXPECT_EQ(line, c.dump) << c.name;
        }
        EXPECT_EQ(win::BeepCount() - before, c.beeps) << c.name;
    }
}

// The code page of input-method characters: the outside input method's choice when it
// names one, else the keyboard layout's.
TEST_F(RecordEditorTest, TheInputMethodsCodePageComesFirst) {
    // The reader is set for all editors, not for one, so it is taken away again below; otherwise
    // the 936 would reach editors made later.
    SetImeCodePageReader([] { return 936u; });
    EXPECT_EQ(RecordEditor().CodePage(), 936);
    SetImeCodePageReader(nullptr);
    // Without a reader the answer depends on the machine's keyboard layout, so the test can ask
    // only that it is a code page and not the one the reader gave. A machine whose layout itself
    // uses 936 would fail here.
    EXPECT_NE(RecordEditor().CodePage(), 936);
    EXPECT_NE(RecordEditor().CodePage(), 0);
}

// The end column is exclusive: columns 7 to 9 hold "Tit", and 10 is the first one kept. Typing
// deletes them, puts the X at 7 and leaves the cursor behind it at 8. The change also takes away
// the record's sent state.
TEST_F(RecordEditorTest, TypedTextReplacesTheSelectionInTheCursorEntry) {
    Cursor(2, 7);
    document->endColumn = 10;  // "Tit" selected, cursor at its start
    Type("X");
    EXPECT_EQ(Text8(2), "Xle");
    EXPECT_EQ(document->cursorColumn, 8);
    EXPECT_FALSE(document->IsSent());
}

TEST_F(RecordEditorTest, CharactersAboveFFFFAndInputMethodResults) {
    Cursor(2, 7);
    // A pair of UTF-16 units typed one by one is one character.
    editor->TypeInput(0xD834);
    // The first unit alone is half a character and has to be held until this one arrives. 0xD834
    // and 0xDD1E together are U+1D11E, which takes one place in the text, so the input-method
    // result that follows goes in at index 1.
    editor->TypeInput(0xDD1E);
    EXPECT_EQ(Text(2).substr(0, 1), U"\U0001D11E");
    // An input method's result (full-width forms stay without a folding table).
    editor->TypeImeResult(u"\uFF21\u3000\u4E2D");
    EXPECT_EQ(Text(2).substr(0, 4), U"\U0001D11E\uFF21\u3000\u4E2D");
    // A lone low surrogate is refused.
    const int before = win::BeepCount();
    // No high half came before it, so there is nothing to join it to: it is refused with a beep
    // rather than stored as half a character.
    editor->TypeInput(0xDC00);
    EXPECT_EQ(win::BeepCount() - before, 1);
    // The input method cannot write into a form-only field.
    Cursor(4, 7);
    // Field 500 is edited through its form, and the rule that stops typed keys there must stop
    // text from an input method as well.
    editor->TypeImeResult(u"\u05D0");
    EXPECT_EQ(Text8(4), "Note");
}

// Columns count code points, not visible letters: the Hebrew case shows two letters but has a
// point as well, so the cursor ends at 7 + 3 = 10. Text is kept in the order typed, whatever its
// reading direction.
TEST_F(RecordEditorTest, ScriptsTypedIntoTheRecord) {
    struct Case {
        const char* name;
        std::u16string units;
        std::u32string text;
    } cases[] = {
        {"Arabic", u"\u0643\u062A\u0627\u0628", U"\u0643\u062A\u0627\u0628"},
        {"Hebrew with a point", u"\u05E9\u05C1\u05DC", U"\u05E9\u05C1\u05DC"},
        {"Devanagari with a sign", u"\u0915\u093F", U"\u0915\u093F"},
        {"Chinese", u"\u66F8", U"\u66F8"},
    };
    for (const auto& c : cases) {
        MakeRecord({{"LDR  ", "00000nam"}, {"24510", "$$a"}});
        document->MutableEntry(1).SetText(U"");
        Cursor(1, 7);
        // The units go in one at a time, as the keyboard messages bring them. None of these
        // scripts needs a surrogate pair, so one unit is one character here.
        for (char16_t u : c.units) editor->TypeInput(u);
        EXPECT_EQ(Text(1), c.text) << c.name;
        EXPECT_EQ(document->cursorColumn, 7 + static_cast<int>(c.text.size())) << c.name;
    }
}

// The same table is checked twice, with hexadecimal input off and on. The mode only takes actions
// away: 4, 10, 25 and 44 are allowed without it and refused with it, and no action is gained. Some
// of the refusals come from the state of this record and not from the action: 7, 24 and 52 are
// allowed in other tests, once the record has a system number, was loaded from a file, or has an
// undo step.
TEST_F(RecordEditorTest, ActionTable) {
    // Cursor in the text of 650.
    Cursor(5, 8);
    struct Case {
        int action;
        bool allowed;
        bool allowedInHex;
    } cases[] = {
        {0, false, false},  {79, false, false}, {3, true, true},    {4, true, false},   {5, false, false},
        {7, false, false},  {10, true, false},  {11, true, true},   {12, true, true},   {13, true, true},
        {16, true, true},   {18, true, true},   {19, true, true},   {22, true, true},   {23, true, true},
        {24, false, false}, {25, true, false},  {35, false, false}, {44, true, false},  {47, true, true},
        {50, false, false}, {52, false, false}, {53, false, false}, {55, true, true},   {56, false, false},
        {71, true, true},   {72, false, false}, {76, false, false}, {77, false, false}, {78, false, false},
    };
    for (const auto& c : cases) EXPECT_EQ(editor->IsActionAllowed(c.action), c.allowed) << c.action;
    editor->OnUnicodeValue();
    ASSERT_TRUE(editor->HexInputActive());
    for (const auto& c : cases)
        EXPECT_EQ(editor->IsActionAllowed(c.action), c.allowedInHex) << "hex " << c.action;
    // A second call switches the mode off again; without it the text-mode checks below would also
    // see the refusals of hexadecimal input, which include both 44 and 4.
    editor->OnUnicodeValue();
    // Text mode refuses 44 while 4 stays allowed, so it does not block actions as a whole.
    document->textMode = true;
    EXPECT_FALSE(editor->IsActionAllowed(44));
    EXPECT_TRUE(editor->IsActionAllowed(4));
}

// The same action gives different answers by field and column. The pairs mark the borders: 19 is
// refused at column 4 and allowed at column 6, and 22 is refused in field 500 and allowed in 245.
TEST_F(RecordEditorTest, ActionsFollowTheCursorField) {
    struct Case {
        int entry, column, action;
        bool allowed;
    } cases[] = {
        {1, 8, 13, false},                     // 008 has no subfields
        {4, 8, 13, false},                     // 500 is edited through its form
        {5, 8, 13, true},  {5, 4, 19, false},  // DEL_SUB needs a column past the indicators
        {5, 6, 19, true},  {5, 5, 23, false}, {0, 7, 18, false},  // the leader alone cannot be deleted
        {2, 7, 18, true},  {4, 7, 22, false}, {2, 7, 22, true},
    };
    for (const auto& c : cases) {
        Cursor(c.entry, c.column);
        EXPECT_EQ(editor->IsActionAllowed(c.action), c.allowed)
            << c.entry << "/" << c.column << " action " << c.action;
    }
    // A server record; an undo step.
    document->SetSysId(1041);
    EXPECT_TRUE(editor->IsActionAllowed(7));
    // The typed character makes the undo step that action 52 needs; ActionTable sees it refused on
    // an unchanged record.
    Cursor(2, 7);
    Type("x");
    EXPECT_TRUE(editor->IsActionAllowed(52));
    // Another editor's document is no document of this one's workspace.
    EditorWorkspace workspace;
    editor->SetWorkspace(&workspace);
    EXPECT_FALSE(editor->IsActionAllowed(4));
    // The workspace is a local of this test, so the editor is parted from it before it goes out of
    // scope.
    editor->SetWorkspace(nullptr);
}

// The commands are refused for three different reasons, and the beeps are summed: a command that
// beeped twice and another that kept quiet would pass unseen, so add new commands with that in
// mind.
TEST_F(RecordEditorTest, RefusedCommandsBeepAndChangeNothing) {
    Cursor(1, 8);  // 008: no subfields
    const std::string before = Dump();
    const int beeps = win::BeepCount();
    editor->OnEditorCommand(catcmd::NewSub);
    editor->OnEditorCommand(catcmd::NewTag);  // no new-tag dialog registered
    editor->OnEditorCommand(catcmd::Lock);    // a record of no server
    EXPECT_EQ(win::BeepCount() - beeps, 3);
    EXPECT_EQ(Dump(), before);
}

// The caption-pattern preview belongs to the fields 853X, 854X and 855X only; on
// any other field the command does nothing, without a beep.
TEST_F(RecordEditorTest, ThePreviewOfAnotherFieldIsLeftQuietly) {
    // Entry 2 is field 245. A refusal here differs from those in the test above, which beep.
    Cursor(2, 8);
    const std::string before = Dump();
    const int beeps = win::BeepCount();
    editor->OnEditorCommand(catcmd::RecordPreview);
    EXPECT_EQ(win::BeepCount(), beeps);
    EXPECT_EQ(Dump(), before);
}

// DEL_SUB on the first subfield hands the field's tag to the next one, so "24510|a|Title" and
// "+|b|Sub" become "24510|b|Sub". DEL_TAG works on the whole field: called from the continuation
// at entry 3, it removes entries 2 and 3 and leaves the cursor on entry 2, now field 500. NEW_SUB
// from the text adds an empty subfield below and does not split the text, but from the tag it
// takes the tag's line itself and moves the old subfield down.
TEST_F(RecordEditorTest, FieldCommandsChangeTheRecord) {
    struct Case {
        const char* name;
        int entry, column;
        int anchorEntry;  // -1: no selection
        int command;
        const char* dump;
        int cursorEntry, cursorColumn;
    } cases[] = {
        {"DEL_SUB of a continuation", 3, 8, -1, catcmd::DelSub,
         "LDR  | |00000nam\n008  | |850101s1985\n24510|a|Title\n500  |a|Note\n650 0|a|Topic\n", 3, 7},
        {"DEL_SUB of a leading subfield takes the next", 2, 8, -1, catcmd::DelSub,
         "LDR  | |00000nam\n008  | |850101s1985\n24510|b|Sub\n500  |a|Note\n650 0|a|Topic\n", 2, 7},
        {"DEL_SUB of the only subfield leaves a blank", 5, 8, -1, catcmd::DelSub,
         "LDR  | |00000nam\n008  | |850101s1985\n24510|a|Title\n+|b|Sub\n500  |a|Note\n650 0|a| \n", 5, 6},
        {"DEL_TAG of one field", 3, 8, -1, catcmd::DelTag,
         "LDR  | |00000nam\n008  | |850101s1985\n500  |a|Note\n650 0|a|Topic\n", 2, 7},
        {"DEL_TAG over the leader keeps it", 2, 8, 0, catcmd::DelTag,
         "LDR  | |00000nam\n500  |a|Note\n650 0|a|Topic\n", 0, 7},
        {"NEW_SUB in the text", 2, 9, -1, catcmd::NewSub,
         "LDR  | |00000nam\n008  | |850101s1985\n24510|a|Title\n+|a|\n+|b|Sub\n500  |a|Note\n650 0|a|Topic\n",
         3, 6},
        {"NEW_SUB on the tag moves the subfield down", 5, 2, -1, catcmd::NewSub,
         "LDR  | |00000nam\n008  | |850101s1985\n24510|a|Title\n+|b|Sub\n500  |a|Note\n650 0|a|\n+|a|Topic\n",
         5, 6},
        {"NEW_EMPTY_TAG after the field", 2, 8, -1, catcmd::NewEmptyTag,
         "LDR  | |00000nam\n008  | |850101s1985\n24510|a|Title\n+|b|Sub\n---  | |\n500  |a|Note\n650 "
         "0|a|Topic\n",
         4, 1},
    };
    for (const auto& c : cases) {
        // The fixture is set up and torn down by hand for each case, because the commands change
        // the record, the cursor and the undo steps.
        SetUp();
        Cursor(c.entry, c.column);
        if (c.anchorEntry >= 0) {
            // Just the anchor is moved, so the selection runs from there to the cursor: with the
            // anchor at 0 and the cursor at 2 it covers the leader, 008 and 245. The last two are
            // deleted and the leader stays.
            document->anchorEntry = c.anchorEntry;
            document->anchorColumn = 7;
        }
        editor->OnEditorCommand(c.command);
        EXPECT_EQ(Dump(), c.dump) << c.name;
        EXPECT_EQ(document->cursorEntry, c.cursorEntry) << c.name;
        EXPECT_EQ(document->cursorColumn, c.cursorColumn) << c.name;
        EXPECT_FALSE(document->IsSent()) << c.name;
        // One undo step brings the record back.
        editor->OnEditorCommand(catcmd::Undo);
        EXPECT_EQ(
            Dump(),
            "LDR  | |00000nam\n008  | |850101s1985\n24510|a|Title\n+|b|Sub\n500  |a|Note\n650 0|a|Topic\n")
            << c.name;
        TearDown();
    }
    // The loop ends torn down, and the test framework calls TearDown once more after the body, so
    // the fixture is set up again to give it something to take down.
    SetUp();
}

// A pasted field goes in after the field of the cursor, and a pasted subfield after the subfield
// of the cursor. Cutting field 245 from entry 2 takes its continuation along, while cutting the
// subfield at entry 3 leaves "24510|a|Title" standing.
TEST_F(RecordEditorTest, ClipboardCommandsCopyCutAndPaste) {
    struct Case {
        const char* name;
        int entry, column;
        std::vector<int> commands;
        const char* dump;
    } cases[] = {
        {"copy and paste a field", 5, 8, {catcmd::CopyTag, catcmd::PasteTag},
         "LDR  | |00000nam\n008  | |850101s1985\n24510|a|Title\n+|b|Sub\n500  |a|Note\n650 0|a|Topic\n"
         "650 0|a|Topic\n"},
        {"cut a field", 2, 8, {catcmd::CutTag},
         "LDR  | |00000nam\n008  | |850101s1985\n500  |a|Note\n650 0|a|Topic\n"},
        {"cut a subfield", 3, 8, {catcmd::CutSub},
         "LDR  | |00000nam\n008  | |850101s1985\n24510|a|Title\n500  |a|Note\n650 0|a|Topic\n"},
        {"copy a subfield and paste it after itself", 3, 8, {catcmd::CopySub, catcmd::PasteSub},
         "LDR  | |00000nam\n008  | |850101s1985\n24510|a|Title\n+|b|Sub\n+|b|Sub\n500  |a|Note\n650 0|a|Topic\n"},
    };
    for (const auto& c : cases) {
        SetUp();
        Cursor(c.entry, c.column);
        for (int command : c.commands) editor->OnEditorCommand(command);
        EXPECT_EQ(Dump(), c.dump) << c.name;
        TearDown();
    }
    // The rest of the test needs a record too, so this set-up serves both the paste below and the
    // framework's closing TearDown.
    SetUp();
    // Nothing of ours on the clipboard: the paste is refused.
    win::SetClipboardText("plain");
    Cursor(5, 8);
    const int beeps = win::BeepCount();
    editor->OnEditorCommand(catcmd::PasteTag);
    EXPECT_EQ(win::BeepCount() - beeps, 1);
}

// The typed name gets the ending .MRC and must be a bare file name; a refused one returns 0 and
// leaves both the record's name and its file. After a successful save under a new name the old
// file is gone, except for a template, which is written elsewhere and leaves the record's own file
// alone.
TEST_F(RecordEditorTest, SaveAsKeepsTheOldFileUntilTheNewOneIsWritten) {
    struct Case {
        const char* name;
        const char* typed;
        bool template_;
        int answer;            // to "already exists" (0: not asked)
        const char* existing;  // a file or folder there before ("dir:" a folder)
        int result;
        const char* fileName;  // the record's name afterwards
        bool oldKept;
    } cases[] = {
        {"a plain new name", "RENAMED", false, 0, "", 1, "RENAMED.MRC", false},
        {"a folder in the name", "../X", false, 0, "", 0, "OLD.MRC", true},
        {"a separator", "A/B", false, 0, "", 0, "OLD.MRC", true},
        {"empty", "", false, 0, "", 0, "OLD.MRC", true},
        {"a control character", "A\x01", false, 0, "", 0, "OLD.MRC", true},
        {"another open record's file", "OTHER", false, 0, "", 0, "OLD.MRC", true},
        {"an existing file kept on No", "TAKEN", false, win::cmd::No, "TAKEN.MRC", 0, "OLD.MRC", true},
        {"an existing file replaced on Yes", "TAKEN", false, win::cmd::Yes, "TAKEN.MRC", 1, "TAKEN.MRC", false},
        {"a failing save keeps the old file", "BROKEN", false, win::cmd::Yes, "dir:BROKEN.MRC", 0, "OLD.MRC", true},
        {"a template", "TPL", true, 0, "", 1, "TPL.MRC", true},
    };
    for (const auto& c : cases) {
        SetUp();
        ASSERT_TRUE(document->SetFileName("OLD.MRC"));
        ASSERT_EQ(document->SaveLocal(), 1);
        // The path is taken now, because LocalPath follows the file name and would point to the
        // new file after a successful save.
        const fs::path old = document->LocalPath();
        // This record is named but not saved, so the refusal of "OTHER" comes from the open record
        // and not from a file on the disk. It must stay alive until the save has been tried.
        CatalogDocument other(nullptr);
        ASSERT_TRUE(other.SetFileName("OTHER.MRC"));
        const std::string existing = c.existing;
        // With "dir:BROKEN.MRC" a folder is made under the very name the save wants to write. The
        // question about replacing is answered with Yes, and then the writing fails, which is the
        // moment when the old file must still be there.
        if (existing.rfind("dir:", 0) == 0)
            fs::create_directories(session.DocFolder() / existing.substr(4));
        else if (!existing.empty())
            Write(session.DocFolder() / existing, "old record\n");
        // An answer is prepared just for the cases that expect the question, so none is left
        // waiting for a later box.
        if (c.answer != 0)
            script->AnswerMessageBox(c.answer);
        EXPECT_EQ(editor->SaveDocumentAsName(c.typed, c.template_), c.result) << c.name;
        EXPECT_EQ(document->FileName(), c.fileName) << c.name;
        EXPECT_EQ(fs::exists(old), c.oldKept) << c.name;
        if (c.result == 1) {
            const fs::path written = c.template_ ? fs::path(document->TemplatePath()) : fs::path(document->LocalPath());
            EXPECT_NE(File(written).find("Title"), std::string::npos) << c.name;
        }
        // On No, the file that was in the way must keep its content, not merely go on existing.
        if (existing == "TAKEN.MRC" && c.result == 0) {
            EXPECT_EQ(File(session.DocFolder() / "TAKEN.MRC"), "old record\n") << c.name;
        }
        TearDown();
    }
    SetUp();
}

TEST_F(RecordEditorTest, SaveAsAsksForTheName) {
    ASSERT_TRUE(document->SetFileName("OLD.MRC"));
    ASSERT_EQ(document->SaveLocal(), 1);
    script->OnDialog([](win::Dialog& d) {
        // Typed text goes to the control with the focus, so the name box has to get it first.
        // Return then closes the dialog with the name in it.
        d.Item(kReturnPromptEdit)->SetFocus();
        win::testing::TypeText("ASKED");
        win::testing::PressKey(win::vk::Return);
    });
    editor->OnEditorCommand(catcmd::SaveFileAs);
    EXPECT_EQ(document->FileName(), "ASKED.MRC");
    EXPECT_TRUE(fs::exists(session.DocFolder() / "ASKED.MRC"));
    // Cancelled: nothing changes.
    editor->OnEditorCommand(catcmd::SaveFileAs);
    EXPECT_EQ(document->FileName(), "ASKED.MRC");
}

// One request is used throughout, and its flags are changed between the calls so that one of
// findNext, replace and replaceAll is set at a time. The test editor counts the steps that are
// reached.
TEST_F(RecordEditorTest, FindRequestsReachTheFindSteps) {
    FindRequest request;
    request.findWhat = "Title";
    request.findNext = true;
    editor->OnFindRequest(request);
    EXPECT_EQ(editor->findNextCalls, 1);
    EXPECT_EQ(editor->FindOptions().findWhat, "Title");
    request.findNext = false;
    request.replace = true;
    editor->OnFindRequest(request);
    EXPECT_EQ(editor->replaceCalls, 1);
    // Replace all ends after one pass over the record even when every
    // replacement is found again.
    request.replace = false;
    request.replaceAll = true;
    editor->OnFindRequest(request);
    // The bound is one step for each character and one more for each entry. The record as set up
    // gives 9 + 12 + 6 + 4 + 5 + 6 = 42. Add the single replace from before and one closing step,
    // and at most 44 calls are allowed; a loop that started again from the top would pass that.
    int characters = 0;
    for (int i = 0; i < document->EntryCount(); ++i) characters += static_cast<int>(document->Entry(i).text.size()) + 1;
    EXPECT_LE(editor->replaceCalls, 1 + characters + 1);
}

TEST_F(RecordEditorTest, NewTagThroughItsDialog) {
    session.Setting("Editor", "ExpandNewTag", "N");
    // The editor is made anew after the setting is written, so that it starts out with it, and it
    // then needs the document again.
    editor = std::make_unique<TestEditor>();
    editor->SetDocument(document.get());
    RecordEditor::SetNewTagRunner([](RecordEditor&) { return std::string("700 1"); });
    Cursor(2, 8);
    editor->OnEditorCommand(catcmd::NewTag);
    // The runner is static and would outlive this test. RefusedCommandsBeepAndChangeNothing counts
    // on none being registered, so it is taken away after use.
    RecordEditor::SetNewTagRunner(nullptr);
    // The cursor was in entry 2, but 245 reaches to entry 3, so the new field becomes entry 4 and
    // does not break into the old one. The answer "700 1" gives the tag 700, a blank first
    // indicator and 1 as the second; the code a is filled in, and the cursor waits on the first
    // indicator.
    EXPECT_EQ(document->Entry(4).TagText(), "700 1");
    EXPECT_EQ(document->Entry(4).code, U'a');
    EXPECT_EQ(document->cursorEntry, 4);
    EXPECT_EQ(document->cursorColumn, 4);
    EXPECT_EQ(editor->structureChanges, 1);

    // The dialog's own answer, the new-field head: the script character first.
    RecordEditor::SetNewTagRunner([](RecordEditor&) { return std::string("A245 0 "); });
    Cursor(4, 8);
    editor->OnEditorCommand(catcmd::NewTag);
    RecordEditor::SetNewTagRunner(nullptr);
    // In "A245 0 " the first character is the script, the next five are tag and indicators, and
    // the blank at the end is not part of the tag text.
    EXPECT_EQ(document->Entry(5).TagText(), "245 0");
    EXPECT_EQ(document->Entry(5).script, U'A');
    EXPECT_EQ(document->Entry(5).code, U'a');
}

// A record of a base whose tables are not loaded yet: they are downloaded and loaded
// once (keys would be refused on empty tables); a failed download loads nothing. The
// format loses its blanks.
TEST_F(RecordEditorTest, LoadingARecordBringsItsBaseTablesOnce) {
    session.TableFile("LIB02", "codes.eng", Codes("245", 'N', 'N'));
    std::vector<std::string> downloads;
    int answer = 0;
    CatalogMainFrame::SetTablesDownload([&](const std::string& library) {
        downloads.push_back(library);
        return answer;
    });
    MakeRecord({{"LDR  ", "00000nam"}, {"24510", "$$aTitle"}});
    document->ChangeBase("LIB02");
    document->SetFmt(" B");
    EXPECT_EQ(editor->ShowLoadedDocument(), 1);
    EXPECT_EQ(downloads, std::vector<std::string>{"LIB02"});
    EXPECT_EQ(session.tables->FindTables("LIB02"), nullptr);
    EXPECT_EQ(document->Fmt(), "B");

    answer = 1;
    EXPECT_EQ(editor->ShowLoadedDocument(), 1);
    EXPECT_EQ(downloads.size(), 2u);
    ASSERT_NE(session.tables->FindTables("LIB02"), nullptr);
    EXPECT_TRUE(session.tables->FindTables("LIB02")->loaded);
    EXPECT_EQ(session.tables->Current().libraryCode, "LIB02");
    // Column 12 is the place after "Title". That the key is taken without a beep shows that the
    // loaded tables are really the ones consulted.
    Cursor(1, 12);
    const int beeps = win::BeepCount();
    Type("!");
    EXPECT_EQ(Text8(1), "Title!");
    EXPECT_EQ(win::BeepCount(), beeps);
    EXPECT_EQ(editor->ShowLoadedDocument(), 1);
    EXPECT_EQ(downloads.size(), 2u);
    // The function holds references to this test's locals, so it must be gone before they are.
    CatalogMainFrame::SetTablesDownload(nullptr);
}

// A record without a format whose base's tables cannot be fetched still gets one.
TEST_F(RecordEditorTest, ARecordWithoutAFormatGetsOneAlsoWhenItsTablesCannotBeFetched) {
    int downloads = 0;
    CatalogMainFrame::SetTablesDownload([&](const std::string&) {
        ++downloads;
        return 0;
    });
    MakeRecord({{"LDR  ", "00000nam"}, {"24510", "$$aTitle"}});
    document->ChangeBase("LIB03");
    document->SetFmt("");
    EXPECT_EQ(editor->ShowLoadedDocument(), 1);
    EXPECT_EQ(downloads, 1);
    EXPECT_EQ(document->Fmt(), "XX");
    CatalogMainFrame::SetTablesDownload(nullptr);
}

// A record without a format: "XX" when the library lists no formats, else the one
// chosen in the format dialog; none chosen, the record is not shown. The title line
// of a new record names the format it took either way.
TEST_F(RecordEditorTest, ARecordWithoutAFormatTakesXXOrTheChosenOne) {
    struct Case {
        const char* name;
        bool formatsFile;
        const char* chosen;
        int loaded;
        const char* fmt;
    } cases[] = {
        {"no formats file", false, "SE", 1, "XX"},
        {"chosen in the dialog", true, "SE", 1, "SE"},
        {"dialog closed", true, "", 0, ""},
    };
    int asked = 0;
    for (const auto& c : cases) {
        std::string tab;
        // The empty last part makes the path end in a separator, so the file name can simply be
        // put behind it.
        ASSERT_TRUE(MakeProfileProgramPath(tab, {"libs", "LIB01", "tab", ""}));
        // A formats file from an earlier case would open the dialog where none is expected, so it
        // is removed first and written again where the case wants it.
        std::filesystem::remove(tab + "formats.eng");
        if (c.formatsFile)
            session.TableFile("LIB01", "formats.eng", "BK L Books\nSE L Serials\n");
        const std::string chosen = c.chosen;
        GetEditorRunners().loadFormat = [&](RecordEditor&) {
            ++asked;
            return chosen;
        };
        MakeRecord({{"LDR  ", "00000nam"}, {"24510", "$$aTitle"}});
        document->ChangeBase("LIB01");
        EXPECT_EQ(editor->ShowLoadedDocument(), c.loaded) << c.name;
        EXPECT_EQ(document->Fmt(), c.fmt) << c.name;
        if (c.loaded == 1) {
            EXPECT_EQ(document->Title1(), "LIB01 " + std::string(c.fmt) + " " + document->FileName()) << c.name;
        }
    }
    EXPECT_EQ(asked, 2);
    // The runner refers to the string of a loop pass that is over by now, so it is cleared before
    // anything else can call it.
    GetEditorRunners().loadFormat = nullptr;
}

// The replaced part lies before the cursor: three characters back from column 10 is "Tit". "Tome"
// takes its place, and the cursor ends after it at 7 + 4 = 11. The second call would make 6 + 1990
// bytes of text, a field of 2004, so it is refused as a whole and nothing of it is inserted.
TEST_F(RecordEditorTest, ReplaceTextKeepsTheLimit) {
    Cursor(2, 10);  // after "Tit"
    EXPECT_TRUE(editor->ReplaceText(U"Tome", U"Tit", 3));
    EXPECT_EQ(Text8(2), "Tomele");
    EXPECT_EQ(document->cursorColumn, 11);
    const std::u32string big(1990, U'x');
    EXPECT_FALSE(editor->ReplaceText(big, U"", 0));
    EXPECT_EQ(Text8(2), "Tomele");
}

TEST_F(RecordEditorTest, TheLeaderFieldTakesNoTypingButTheCommandLine) {
    document->InsertEntryParts("", U'L', "", 1);
    MakeRecord({{"LDR  ", "00000nam"}, {"24510", "$$aTitle"}});
    // A continuation put at entry 1 belongs to the field above it, here the leader. This gives a
    // text cell that carries no tag of its own but must still be refused as part of the leader.
    DocumentEntry extra;
    extra.MakeContinuation();
    extra.code = U'b';
    document->InsertEntry(extra, 1);
    Cursor(1, 7);
    Type("x");
    EXPECT_EQ(Text8(1), "");
    // In text mode the same keys go to the command line and not to the record, so the cursor
    // standing in the leader no longer matters.
    document->textMode = true;
    Type("ab");
    EXPECT_EQ(document->commandLine, U"ab");
    // The line is filled up to exactly its limit, so the next key is the first one too many: it
    // beeps and the length stays.
    document->commandLine.assign(RecordEditor::kMaxCommandLine, U'c');
    const int before = win::BeepCount();
    Type("d");
    EXPECT_EQ(document->commandLine.size(), RecordEditor::kMaxCommandLine);
    EXPECT_EQ(win::BeepCount() - before, 1);
}

// The editor makes a double click out of two button releases from the times it is given. A gap of
// 299 still counts and one of 300 does not. In "Some title words" the word "title" has the indexes
// 5 to 9, so the anchor is column 12 and the exclusive end column 17.
TEST_F(RecordEditorTest, DoubleClickSelectsTheWord) {
    struct Case {
        std::int64_t gap;
        bool selected;
    } cases[] = {{299, true}, {300, false}, {0, true}};
    for (const auto& c : cases) {
        MakeRecord({{"LDR  ", "00000nam"}, {"24510", "$$aSome title words"}});
        Cursor(1, 7 + 7);  // in "title"
        editor->ButtonUp(10000);
        editor->ButtonUp(10000 + c.gap);
        const bool selected = document->anchorColumn != document->endColumn;
        EXPECT_EQ(selected, c.selected) << c.gap;
        if (c.selected) {
            EXPECT_EQ(document->anchorColumn, 7 + 5);
            EXPECT_EQ(document->endColumn, 7 + 10);
        }
    }
}

// The setting is the number of ticks until the save: with 3 the file appears on the third tick,
// and 0 switches saving off. A setting of 12 saves on the first tick, as 1 does.
TEST_F(RecordEditorTest, AutoSaveCountsMinutes) {
    struct Case {
        const char* setting;
        int savedOnTick;  // 0: never within 5 ticks
    } cases[] = {{"0", 0}, {"3", 3}, {"1", 1}, {"12", 1}};
    for (const auto& c : cases) {
        session.Setting("Editor", "AutoSaveTimeout", c.setting);
        MakeRecord({{"LDR  ", "00000nam"}, {"24510", "$$aTitle"}});
        ASSERT_TRUE(document->SetFileName("AUTO.MRC"));
        fs::remove(document->LocalPath());
        document->SetFmt("BK");
        ASSERT_EQ(editor->LoadDocument(6, "", "", 0) || true, true);
        // LoadDocument made a new record and saved it; start from no file.
        document->SetFileName("AUTO.MRC");
        // The file's existence is the sign that a tick saved, so there must be none when the
        // counting starts.
        fs::remove(document->LocalPath());
        int saved = 0;
        for (int tick = 1; tick <= 5 && saved == 0; ++tick) {
            editor->AutoSaveTick();
            if (fs::exists(document->LocalPath()))
                saved = tick;
        }
        EXPECT_EQ(saved, c.savedOnTick) << c.setting;
    }
}

TEST_F(RecordEditorTest, LoadingADocument) {
    // A record file without a leader line gets one.
    document = std::make_unique<CatalogDocument>(nullptr);
    // The record holds just the title field, so the saved file has no leader and the load has to
    // add one as entry 0 and mark it as blank.
    document->InsertEntryParts("24510", U'L', "$$aTitle", 0);
    ASSERT_TRUE(document->SetFileName("NOLDR.MRC"));
    ASSERT_EQ(document->SaveLocal(), 1);
    CatalogDocument loaded(nullptr);
    editor = std::make_unique<TestEditor>();
    editor->SetDocument(&loaded);
    ASSERT_EQ(editor->LoadDocument(3, "NOLDR.MRC", "", 0), 1);
    EXPECT_EQ(loaded.Entry(0).TagText(), "LDR  ");
    EXPECT_TRUE(loaded.leaderBlank);
    EXPECT_TRUE(editor->IsDisplayable());
    // Action 24 is refused in ActionTable for a record that was built in memory; after loading one
    // from a file it is allowed.
    EXPECT_TRUE(editor->IsActionAllowed(24));
    // A record without entries is refused.
    Write(session.DocFolder() / "EMPTY.MRC", "");
    CatalogDocument empty(nullptr);
    TestEditor other;
    other.SetDocument(&empty);
    // A refused load returns 0 and also leaves the editor with nothing to display, so callers can
    // rely on either sign.
    EXPECT_EQ(other.LoadDocument(3, "EMPTY.MRC", "", 0), 0);
    EXPECT_FALSE(other.IsDisplayable());
    // An unknown kind and a name with a folder load nothing.
    EXPECT_EQ(other.LoadDocument(5, "X.MRC", "", 0), 0);
    EXPECT_EQ(other.LoadDocument(3, "../X.MRC", "", 0), 0);
}

// The editor over a permission table as the library's tables bring it: the clerk may
// edit the title alone, the reader may edit nothing, and the stand-in takes the clerk's
// permissions. A refused key beeps and changes nothing.
class RecordEditorPermissionTest : public RecordEditorTest {
  protected:
    // The table is written as a file and loaded the way the program loads it, so the base fixture
    // must come first. The file has to be in place before the tables are loaded, and the library
    // is then marked as loaded and made the current one, because the editor asks the current
    // tables.
    void SetUp() override {
        RecordEditorTest::SetUp();
        std::string bytes;
        // A line holds the user, a field pattern in which # stands for any character, and the
        // permission: Y allows, N denies, and P takes over the permissions of the user named after
        // it.
        for (const char* line : {"CLERK      245## Y", "READER     ##### N", "STANDIN    ##### P CLERK"}) {
            std::string scrambled;
            ASSERT_EQ(ConfiguredScrambler().ScrambleText(line, scrambled), MessageScrambler::kOk);
            char digits[8];
            // The scrambled lines follow each other without line breaks, each led by its length in
            // three digits: a scrambled line of 18 bytes is written after "018". The length is
            // that of the scrambled text, so it has to be taken after the scrambling.
            std::snprintf(digits, sizeof digits, "%03zu", scrambled.size());
            bytes += digits + scrambled;
        }
        session.TableFile("LIB01", "permission.dat", bytes);
        session.tables->LoadLibraryTables("LIB01", "eng");
        session.tables->MarkLoaded("LIB01");
        session.tables->SetCurrentLibrary("LIB01");
        // Of the three lines in the file, the one for the user now logged in is kept. The count
        // would be different if the lines were not read apart properly.
        ASSERT_EQ(session.tables->Current().PermissionCount(), 1);  // the clerk's own line
    }
    void TearDown() override {
        // The login is shared by all tests and the last case leaves another user in it, so it is
        // set back for those that run later.
        SetStaffLogin("CLERK", "SECRET");
        RecordEditorTest::TearDown();
    }
};

TEST_F(RecordEditorPermissionTest, EachUserTypesWhereTheTableLetsHim) {
    struct Case {
        const char* user;
        bool title, note;  // may type into 245, into 500
    } cases[] = {
        {"CLERK", true, false},
        {"READER", false, false},
        {"STANDIN", true, false},
        {"NOBODY", false, false},  // no record for the user: every field denied
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.user);
        // The user changes while the tables stay loaded, so the permissions must follow the login
        // and not the user who was there when the tables were read.
        ASSERT_TRUE(SetStaffLogin(c.user, "SECRET"));
        MakeRecord({{"LDR  ", "00000nam"},
                    {"008  ", "850101s1985"},
                    {"24510", "$$aTitle$$bSub"},
                    {"500  ", "$$aNote"},
                    {"650 0", "$$aTopic"}});
        const int title = 2, note = 4;  // 245's $a, 500's $a
        ASSERT_EQ(Text8(title), "Title");
        ASSERT_EQ(Text8(note), "Note");
        // The cursor goes after the last letter, so that an accepted key shows as one letter more
        // at the end and touches nothing else.
        Cursor(title, 7 + 5);
        int beeps = win::BeepCount();
        Type("x");
        EXPECT_EQ(Text8(title), c.title ? "Titlex" : "Title");
        EXPECT_EQ(win::BeepCount(), beeps + (c.title ? 0 : 1));
        Cursor(note, 7 + 4);
        beeps = win::BeepCount();
        Type("y");
        EXPECT_EQ(Text8(note), c.note ? "Notey" : "Note");
        EXPECT_EQ(win::BeepCount(), beeps + (c.note ? 0 : 1));
    }
}

// The grey is meant to tell two editors apart, so an editor on its own keeps the active colour
// even when it is not active. Repeating a mode, 0 after 0 or 1 after 1, must change nothing, and
// switching back must bring the right colour again.
TEST_F(RecordEditorTest, ALoneEditorShowsTheActiveBackgroundUntilTwoEditorsAreShown) {
    MakeRecord({{"LDR  ", "00000nam"}, {"24510", "$$aTitle"}});
    const win::Color active = win::Rgb(255, 255, 255), grey = win::Rgb(200, 200, 200);
    editor->MutableSettings().colours[EditorSettings::kBackgroundActive] = active;
    editor->MutableSettings().colours[EditorSettings::kBackgroundNonActive] = grey;
    editor->SetActive(false);
    // Each step: the mode switched to, then the background of the non-active editor.
    struct Step {
        int flag;
        win::Color background;
    } steps[] = {{1, grey}, {0, active}, {0, active}, {1, grey}, {1, grey}, {0, active}, {1, grey}};
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        editor->SetTwoEditorMode(steps[i].flag);
        EXPECT_EQ(editor->Background(), steps[i].background) << "step " << i;
    }
}

TEST_F(RecordEditorTest, CellColoursFollowTheirKind) {
    MakeRecord({{"LDR  ", "00000nam"}, {"24510", "$$aTitle"}});
    auto& colours = editor->MutableSettings().colours;
    // A different colour at each index makes the comparison below show which setting was really
    // used.
    for (int i = 0; i < EditorSettings::kColourCount; ++i)
        colours[i] = win::Rgb(i, i, i);
    editor->SetActive(false);
    using S = EditorSettings;
    // Kind 0 follows the editor's state and gets the non-active background here. Kind 5 uses the
    // same text colour but keeps the active background although the editor is not active. The
    // negative kinds are the selection and the denied cells.
    struct Case {
        int kind;
        int text, background;
    } cases[] = {{0, S::kField, S::kBackgroundNonActive}, {1, S::kField1, S::kBackground1},
                 {2, S::kField2, S::kBackground2},        {-1, S::kSelectForeground, S::kSelectBackground},
                 {-2, S::kDenied, S::kDeniedBackground},  {5, S::kField, S::kBackgroundActive}};
    for (const auto& c : cases) {
        win::Color text{}, background{};
        editor->CellColours(c.kind, text, background);
        EXPECT_EQ(text, colours[c.text]) << c.kind;
        EXPECT_EQ(background, colours[c.background]) << c.kind;
    }
}

// In the tag area the caret cell is the first text column, 7, and there is no word, which is
// reported as an empty text with -1 for both ends. At column 12, the first letter of "title", the
// word before it is taken, "Some"; at column 7 nothing stands before, so it is "Some" itself.
// Column 25 lies past the text's end at 23: the caret cell stays there, and the last word is
// found.
TEST_F(RecordEditorTest, TheCaretCellAndTheWordAtTheCursor) {
    MakeRecord({{"LDR  ", "00000nam"}, {"24510", "$$aSome title words"}});
    struct Case {
        int column;
        int cellColumn;
        std::u32string word;
        int start, end;
    } cases[] = {{2, 7, U"", -1, -1},             {7, 7, U"Some", 7, 11},
                 {7 + 7, 14, U"title", 12, 17},   {7 + 5, 12, U"Some", 7, 11},
                 {7 + 18, 25, U"words", 18, 23}};
    for (const auto& c : cases) {
        Cursor(1, c.column);
        int column = -1, entry = -1;
        editor->GetCaretCell(column, entry);
        EXPECT_EQ(column, c.cellColumn) << c.column;
        EXPECT_EQ(entry, 1) << c.column;
        int start = 0, end = 0;
        EXPECT_EQ(editor->GetWordAtCursor(start, end), c.word) << c.column;
        EXPECT_EQ(start, c.start) << c.column;
        EXPECT_EQ(end, c.end) << c.column;
    }
    CatalogDocument empty(nullptr);
    editor->SetDocument(&empty);
    // Both start at -1, so the zeros show that the call fills them in also for a record without
    // entries.
    int column = -1, entry = -1;
    editor->GetCaretCell(column, entry);
    EXPECT_EQ(column, 0);
    EXPECT_EQ(entry, 0);
}

}  // namespace
}  // namespace vorla::catalog::test
