// Records, fields, subfields and text through the real clipboard layer.
#include <gtest/gtest.h>

#include "catalog/editor/CatalogClipboard.h"
#include "catalog/editor/CatalogTables.h"
#include "core/ScramblerSetting.h"
#include "platform/win/Application.h"
#include "platform/win/Clipboard.h"
#include "tests/catalog/editor/CatalogFixture.h"

namespace vorla::catalog::test {
namespace {

// Copies from and pastes into a small record and compares both the clipboard's contents and the
// entries that result. The record has four entries for three fields, because each subfield of 245
// is an entry of its own. Copies depend on the selection and cursor, which Select sets directly on
// the document. The clipboard is shared by the whole process, so it is emptied before and after
// each test.
class ClipboardTest : public CatalogFixture {
  protected:
    void SetUp() override {
        CatalogFixture::SetUp();
        win::EmptyClipboard();
        // Without a view the document can be tested alone. The positions matter: LDR is entry 0,
        // the 245 subfields are 1 and 2, and 650 is 3.
        doc = std::make_unique<CatalogDocument>(nullptr);
        doc->InsertEntryParts("LDR  ", U'L', "00000nam", 0);
        doc->InsertEntryParts("2450 ", U'L', "$$aTitle$$bSub", 1);
        doc->InsertEntryParts("650 0", U'L', "$$aTopic", 3);
    }
    void TearDown() override {
        win::EmptyClipboard();
        // The document goes before the base fixture takes the session down.
        doc.reset();
        CatalogFixture::TearDown();
    }
    // Columns count from the start of the line and an entry's text begins at 7, so column 9 is its
    // third character. The cursor follows the end of the selection.
    void Select(int anchorEntry, int anchorColumn, int endEntry, int endColumn) {
        doc->anchorEntry = anchorEntry;
        doc->anchorColumn = anchorColumn;
        doc->endEntry = endEntry;
        doc->endColumn = endColumn;
        doc->cursorEntry = endEntry;
        doc->cursorColumn = endColumn;
    }
    std::unique_ptr<CatalogDocument> doc;
};

TEST_F(ClipboardTest, AFieldCopyLeavesTheFormatAndPlainText) {
    Select(2, 7, 2, 7);  // inside 245's second subfield: the whole field
    ASSERT_TRUE(CopyFields(*doc));
    EXPECT_EQ(win::GetClipboardData(kClipboardTag).value_or(""), "2450  L $$aTitle$$bSub\r\n");
    EXPECT_EQ(win::GetClipboardText().value_or(""), "2450  L $$aTitle$$bSub\r\n");
    // The plain text is there for other programs. Next to the client's own format it is not
    // offered as text to paste.
    EXPECT_FALSE(TextPasteOffered());
    Select(1, 7, 3, 7);
    ASSERT_TRUE(CopySubfields(*doc));
    EXPECT_EQ(win::GetClipboardData(kClipboardSubField).value_or(""), "$$aTitle\r\n$$bSub\r\n$$aTopic\r\n");
}

// Without a selection over entries (anchor and end in one entry) the copies take the
// cursor's field and the cursor entry, wherever that one entry lies.
TEST_F(ClipboardTest, WithoutASelectionTheCopiesTakeTheCursors) {
    Select(0, 7, 0, 7);
    // The cursor moves away from the anchor, so the result shows which of the two is used.
    doc->cursorEntry = 3;
    doc->cursorColumn = 8;
    ASSERT_TRUE(CopyFields(*doc));
    EXPECT_EQ(win::GetClipboardData(kClipboardTag).value_or(""), "650 0 L $$aTopic\r\n");
    doc->cursorEntry = 2;
    ASSERT_TRUE(CopySubfields(*doc));
    EXPECT_EQ(win::GetClipboardData(kClipboardSubField).value_or(""), "$$bSub\r\n");
}

TEST_F(ClipboardTest, PastedFieldsGoAfterTheCursorsFieldWithoutHeaderLines) {
    // The cursor stands in the first of two subfields, yet the new fields go after the whole of
    // 245, at positions 3 and 4.
    doc->cursorEntry = 1;
    const int pasted = PasteFieldsText(*doc,
                                       "CAT   L $$aX\r\nDB    L LIB01\r\n500   L $$aNote\r\nshort\r\n"
                                       "700 1 L $$aName\n");
    // CAT, DB and the line that is too short are left out and not counted.
    EXPECT_EQ(pasted, 2);
    ASSERT_EQ(doc->EntryCount(), 6);
    EXPECT_EQ(doc->Entry(3).TagText(), "500  ");
    EXPECT_EQ(doc->Entry(4).TagText(), "700 1");
    EXPECT_EQ(doc->Entry(5).TagText(), "650 0");
    EXPECT_EQ(doc->cursorEntry, 4);
    EXPECT_EQ(doc->cursorColumn, 7);
}

// A field line needs no more than its tag, indicators and script to be pasted.
TEST_F(ClipboardTest, AFieldLineWithoutTextIsPastedToo) {
    doc->cursorEntry = 1;
    // The second line ends before the script column and is left out.
    EXPECT_EQ(PasteFieldsText(*doc, "500   L\r\n500  \r\n"), 1);
    EXPECT_EQ(doc->Entry(doc->cursorEntry).TagText(), "500  ");
    EXPECT_EQ(doc->Entry(doc->cursorEntry).script, U'L');
}

// Pasted subfields leave the cursor at the start of the last one's text, wherever it stood.
TEST_F(ClipboardTest, PastedSubfieldsLeaveTheCursorAtTheirText) {
    // The cursor stands on the subfield code, at the start of the text and inside it.
    for (int column : {6, 7, 10}) {
        Select(1, column, 1, column);
        doc->cursorColumn = column;
        ASSERT_EQ(PasteSubfieldsText(*doc, "$$xOne\r\n"), 1) << column;
        EXPECT_EQ(doc->Entry(doc->cursorEntry).code, U'x') << column;
        EXPECT_EQ(doc->cursorColumn, 7) << column;
    }
}

TEST_F(ClipboardTest, ARecordPasteStopsAtAnEmptyLineAndNeedsLineEnds) {
    // The empty line ends the record, so 501 is not read.
    EXPECT_EQ(PasteDocumentText(*doc, "500   L $$aOne\r\n\r\n501   L $$aTwo\r\n"), 1);
    // 503 has no line end and is dropped as incomplete.
    EXPECT_EQ(PasteDocumentText(*doc, "502   L $$aThree\r\n503   L $$aLost"), 1);
    EXPECT_EQ(doc->Entry(doc->EntryCount() - 1).TagText(), "502  ");
}

TEST_F(ClipboardTest, DeniedFieldsAreReportedAndSkipped) {
    std::string scrambled;
    // The one Y pattern covers fields starting with 5, which leaves 700 denied.
    ASSERT_EQ(ConfiguredScrambler().ScrambleText("CLERK      5#### Y", scrambled), MessageScrambler::kOk);
    char digits[8];
    std::snprintf(digits, sizeof digits, "%03zu", scrambled.size());
    session.TableFile("LIB01", "permission.dat", digits + scrambled);
    session.tables->LoadLibraryTables("LIB01", "eng");
    // The answer must be waiting before the paste, because the message box is shown and answered
    // inside that call.
    script->AnswerMessageBox(win::cmd::Ok);
    EXPECT_EQ(PasteDocumentText(*doc, "700 1 L $$aName\r\n500   L $$aNote\r\n"), 1);
    ASSERT_EQ(script->MessageBoxes().size(), 1u);
    EXPECT_NE(Boxes().find("700"), std::string::npos);
}

TEST_F(ClipboardTest, SubfieldsPasteUntilTheLineIsFull) {
    Select(1, 7, 1, 7);
    // One such subfield fits the field, two do not.
    const std::string big(1200, 'x');
    const int beeps = win::BeepCount();
    // Pasting stops at the first subfield that does not fit, with one beep. $$e would be short
    // enough but is not tried.
    EXPECT_EQ(PasteSubfieldsText(*doc, "$$c" + big + "\r\nplain text\r\n$$d" + big + "\r\n$$eLost\r\n"), 2);
    EXPECT_EQ(win::BeepCount(), beeps + 1);
    EXPECT_EQ(doc->Entry(2).code, U'c');
    // A line without $$ continues the subfield before it, as an entry with a blank code.
    EXPECT_EQ(doc->Entry(3).code, U' ');
    EXPECT_EQ(U8(doc->Entry(3).text), "plain text");
    EXPECT_TRUE(doc->Entry(3).IsContinuation());
    EXPECT_EQ(doc->cursorEntry, 3);
}

TEST_F(ClipboardTest, ATextCopyJoinsPiecesUpTo9999) {
    Select(1, 9, 3, 9);
    // The first piece starts two characters in, the middle one is whole and the last ends after
    // two.
    EXPECT_EQ(U8(SelectionClipText(*doc)), "tleSubTo");
    doc->MutableEntry(3).text = std::u32string(9995, U'z');
    // Column 10002 is the end of 9995 characters. With the eight of "TitleSub" that would make
    // 10003, so the last piece is left out whole, not cut.
    Select(1, 7, 3, 10002);
    EXPECT_EQ(U8(SelectionClipText(*doc)), "TitleSub");
    ASSERT_TRUE(CopySelectedText(*doc));
    EXPECT_TRUE(TextPasteOffered());
    EXPECT_EQ(U8(TextToPaste().value_or(U"")), "TitleSub");
}

TEST_F(ClipboardTest, PlainTextAlonePastesAsTextNotFields) {
    ASSERT_TRUE(win::SetClipboardText("500   L $$aFrom elsewhere\r\n"));
    // The text looks like a field line, but without the client's own format on the clipboard the
    // structured pastes return -1 and leave the record alone.
    EXPECT_EQ(PasteFields(*doc), -1);
    EXPECT_EQ(PasteDocument(*doc), -1);
    EXPECT_EQ(PasteSubfields(*doc), -1);
    EXPECT_EQ(doc->EntryCount(), 4);
    EXPECT_TRUE(TextPasteOffered());
    EXPECT_EQ(U8(TextToPaste().value_or(U"")), "500   L $$aFrom elsewhere\r\n");
}

TEST_F(ClipboardTest, ARecordCopyRoundTripsThroughItsFile) {
    // The copy goes through the record's file, so the document needs a name first.
    ASSERT_TRUE(doc->SetFileName("CLIP.MRC"));
    ASSERT_TRUE(CopyDocument(*doc));
    const std::string text = win::GetClipboardData(kClipboardDoc).value_or("");
    EXPECT_EQ(text, File(session.DocFolder() / "CLIP.MRC"));
    CatalogDocument other(nullptr);
    // The result counts fields, not entries: three fields give four entries.
    EXPECT_EQ(PasteDocument(other), 3);
    EXPECT_EQ(other.EntryCount(), 4);
}

TEST_F(ClipboardTest, OverLongCopiesAreRefusedWithABeep) {
    // 60 fields of 1900 characters come to about 114,000, more than a copy may hold.
    for (int i = 0; i < 60; ++i)
        doc->InsertEntryParts("500  ", U'L', "$$a" + std::string(1900, 'q'), doc->EntryCount());
    Select(0, 7, doc->EntryCount() - 1, 7);
    const int beeps = win::BeepCount();
    EXPECT_FALSE(CopyFields(*doc));
    EXPECT_FALSE(CopySubfields(*doc));
    ASSERT_TRUE(doc->SetFileName("BIG.MRC"));
    EXPECT_FALSE(CopyDocument(*doc));
    // One beep for each refused copy, and no partial data on the clipboard.
    EXPECT_EQ(win::BeepCount(), beeps + 3);
    EXPECT_FALSE(win::ClipboardHasFormat(kClipboardTag));
}

}  // namespace
}  // namespace vorla::catalog::test
