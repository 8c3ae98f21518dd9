// The record in memory: field lines as entries, header pick-up, blank
// normalisation, merging and the undo ring.
#include <gtest/gtest.h>

#include "catalog/editor/CatalogDocument.h"
#include "catalog/editor/CodePoints.h"
#include "platform/win/Application.h"
#include "platform/win/Clock.h"
#include "tests/catalog/editor/CatalogFixture.h"

namespace vorla::catalog::test {
namespace {

class CatalogDocumentTest : public CatalogFixture {
  protected:
    // The manual clock outlives the document that was tested with it. Switching it off here covers
    // the tests that turn it on, also when a fatal assertion ends one early.
    void TearDown() override {
        win::UseManualClock(false);
        CatalogFixture::TearDown();
    }
    // The record's entries as "script|tag|code|text" lines.
    static std::string Dump(const CatalogDocument& d) {
        std::string out;
        for (int i = 0; i < d.EntryCount(); ++i) {
            const DocumentEntry& e = d.Entry(i);
            // Script and code are single code points, so each is wrapped in a one-character string
            // to be encoded. A continuation prints as "+", which keeps the control characters of
            // its marker tag out of the expected texts.
            out += EncodeUtf8(std::u32string(1, e.script)) + "|" +
                   (e.IsContinuation() ? std::string("+") : e.TagText()) + "|" +
                   EncodeUtf8(std::u32string(1, e.code)) + "|" + EncodeUtf8(e.text) + "\n";
        }
        return out;
    }
};

// An empty text still gives one entry, holding a single blank, and each invalid byte becomes one
// blank, so two bad bytes leave two. The literal with the bad bytes is split before B because a
// hex escape would otherwise take the B as one more digit.
TEST_F(CatalogDocumentTest, FieldLinesBecomeEntries) {
    struct Case {
        const char* name;
        const char* text;
        const char* expected;
    } cases[] = {
        {"two subfields", "$$aTitle$$bSub", "L|2450 |a|Title\nL|+|b|Sub\n"},
        {"no code", "Plain text", "L|2450 | |Plain text\n"},
        {"empty text", "", "L|2450 | | \n"},
        {"trailing blanks cut", "$$aTitle   ", "L|2450 |a|Title\n"},
        {"last $$ ends the text", "$$aTitle$$", "L|2450 |a|Title\n"},
        {"text then code", "Lead$$cMore", "L|2450 | |Lead\nL|+|c|More\n"},
        {"invalid UTF-8 becomes blanks",
         "$$aA\xff\xfe"
         "B",
         "L|2450 |a|A  B\n"},
        {"code above U+FFFF", "$$a\xf0\x9f\x98\x80", "L|2450 |a|\xf0\x9f\x98\x80\n"},
    };
    for (const auto& c : cases) {
        CatalogDocument d(nullptr);
        d.InsertEntryParts("2450 ", U'L', c.text, 0);
        EXPECT_EQ(Dump(d), c.expected) << c.name;
    }
}

TEST_F(CatalogDocumentTest, ContinuationEntriesCarryTheMarkerTag) {
    CatalogDocument d(nullptr);
    d.InsertEntryParts("2450 ", U'L', "$$aTitle$$bSub", 0);
    ASSERT_EQ(d.EntryCount(), 2);
    const auto& tag = d.Entry(1).tag;
    // The marker fills all five tag positions, with the value 1 in the first and fourth.
    // FieldStartOf leads from a continuation back to the entry with the real tag, and FieldEndOf
    // gives the index one past the field's last entry.
    EXPECT_EQ(std::u32string(tag.begin(), tag.end()), (std::u32string{1, U' ', U' ', 1, U' '}));
    EXPECT_EQ(d.FieldStartOf(1), 0);
    EXPECT_EQ(d.FieldEndOf(0), 2);
}

TEST_F(CatalogDocumentTest, NormaliseBlanksMovesTheCursorBackOverRemovedBlanks) {
    CatalogDocument d(nullptr);
    d.InsertEntryParts("500  ", U'L', "$$aX", 0);
    d.MutableEntry(0).text = U"  a   b  ";
    d.cursorEntry = 0;
    // Script, five tag characters and code come first, so the text starts at column 7 and column
    // 12 is the last of the three blanks between a and b. Two leading blanks and two of those
    // three are removed before it, which leaves the cursor at column 8, on the one blank kept.
    d.cursorColumn = 12;
    d.NormaliseBlanks(0);
    EXPECT_EQ(U8(d.Entry(0).text), "a b ");
    EXPECT_EQ(d.cursorColumn, 8);

    // A text of blanks alone shrinks to one blank and not to nothing, the same form an empty field
    // line gets on insertion.
    d.MutableEntry(0).text = U"    ";
    d.cursorColumn = 3;  // not in the text: stays
    d.NormaliseBlanks(0);
    EXPECT_EQ(U8(d.Entry(0).text), " ");
    EXPECT_EQ(d.cursorColumn, 3);
}

// FMT, DB and SYSID lines leave the entries and become values of the document. LDR stays an entry
// but moves to the front, and of two LDR lines the first is kept and the second dropped, the
// reverse of what happens with FMT.
TEST_F(CatalogDocumentTest, HeaderFieldsAreTakenOutAndLdrGoesFirst) {
    CatalogDocument d(nullptr);
    d.InsertEntryParts("245  ", U'L', "$$aTitle", d.EntryCount());
    d.InsertEntryParts("LDR  ", U'L', "first", d.EntryCount());
    d.InsertEntryParts("FMT  ", U'L', "BOOKS", d.EntryCount());
    d.InsertEntryParts("DB   ", U'L', "LIB01", d.EntryCount());
    d.InsertEntryParts("SYSID", U'L', "12", d.EntryCount());
    d.InsertEntryParts("LDR  ", U'L', "second", d.EntryCount());
    d.InsertEntryParts("FMT  ", U'L', "BK", d.EntryCount());
    d.TakeHeaderFields();
    EXPECT_EQ(Dump(d), "L|LDR  | |first\nL|245  |a|Title\n");
    EXPECT_EQ(d.Fmt(), "BK");  // the last FMT wins
    EXPECT_EQ(d.Db(), "LIB01");
    EXPECT_EQ(d.SysId(), 12);

    // A record of its own, because above the later FMT line hides what became of "BOOKS": the
    // format is cut to two characters.
    CatalogDocument five(nullptr);
    five.InsertEntryParts("FMT  ", U'L', "BOOKS", 0);
    five.TakeHeaderFields();
    EXPECT_EQ(five.Fmt(), "BO");
}

TEST_F(CatalogDocumentTest, MergeSubfieldsFillsBlanksAndInsertsTheRest) {
    CatalogDocument d(nullptr);
    d.InsertEntryParts("100  ", U'L', "$$aOld$$d $$qKeep", 0);
    // Text already there is not overwritten, so "Old" survives as a second a. The blanked q keeps
    // its entry, which is why three entries and two insertions make five.
    d.MergeSubfields("$$aSmith, John$$d1900-$$cSir", "adc", 0);
    // a is not blank: a new a leads the field; d takes its text; q is not
    // among the codes and is blanked; c follows the last one placed.
    EXPECT_EQ(Dump(d), "L|100  |a|Smith, John\nL|+|a|Old\nL|+|d|1900-\nL|+|c|Sir\nL|+|q| \n");
}

TEST_F(CatalogDocumentTest, LookupsByTagAndCode) {
    CatalogDocument d(nullptr);
    d.InsertEntryParts("LDR  ", U'L', "x", 0);
    d.InsertEntryParts("2450 ", U'L', "$$aTitle$$bSub", 1);
    d.InsertEntryParts("EXTDB", U'L', "UNION", 3);
    std::u32string text;
    EXPECT_TRUE(d.FindSubfield("245", U'b', text));
    EXPECT_EQ(U8(text), "Sub");
    // Code 0 asks for the field's first subfield whatever its code. The three-character tag also
    // finds "2450 ", whose fourth position is an indicator.
    EXPECT_TRUE(d.FindSubfield("245", 0, text));
    EXPECT_EQ(U8(text), "Title");
    EXPECT_FALSE(d.FindSubfield("100", 0, text));
    EXPECT_TRUE(d.GetRemoteCatalog(text));
    EXPECT_EQ(U8(text), "UNION");
    // The index is passed by reference and moved on to the next field: the line starts at entry 1,
    // covers two entries and leaves 3, so a caller can walk the record field by field.
    int index = 1;
    EXPECT_EQ(d.FieldToLine(index), "2450  L $$aTitle$$bSub");
    EXPECT_EQ(index, 3);
}

TEST_F(CatalogDocumentTest, InsertAndDeleteKeepTheHighlightOnItsEntry) {
    CatalogDocument d(nullptr);
    d.InsertEntryParts("245  ", U'L', "$$aA", 0);
    d.InsertEntryParts("246  ", U'L', "$$aB", 1);
    // The highlight is an index, so each insertion or deletion ahead of it has to shift it: 1
    // becomes 2 when the 100 field goes in first and 1 again when that is deleted. Deleting the
    // highlighted entry itself sets it to -1, for none.
    d.highlightedEntry = 1;
    d.InsertEntryParts("100  ", U'L', "$$aC", 0);
    EXPECT_EQ(d.highlightedEntry, 2);
    d.DeleteEntry(0);
    EXPECT_EQ(d.highlightedEntry, 1);
    d.DeleteEntry(1);
    EXPECT_EQ(d.highlightedEntry, -1);
    d.DeleteEntry(7);  // past the count: nothing
    EXPECT_EQ(d.EntryCount(), 1);
}

TEST_F(CatalogDocumentTest, EditingAtTheEntryLimitBeeps) {
    CatalogDocument d(nullptr);
    for (int i = 0; i < CatalogDocument::kMaxEntries; ++i)
        ASSERT_TRUE(d.InsertEntry(U"L245  aX", d.EntryCount()));
    // The count runs on, so it is noted after the filling; the two refused insertions must then
    // add exactly one beep each.
    const int beeps = win::BeepCount();
    EXPECT_FALSE(d.InsertEntry(U"L245  aX", 0));
    EXPECT_EQ(d.InsertEntryParts("245  ", U'L', "$$aX", 0), 0);
    EXPECT_EQ(win::BeepCount(), beeps + 2);
    EXPECT_EQ(d.EntryCount(), CatalogDocument::kMaxEntries);
}

TEST_F(CatalogDocumentTest, KeysWithin300MsMakeOneSnapshot) {
    win::UseManualClock(true);
    CatalogDocument d(nullptr);
    d.InsertEntryParts("245  ", U'L', "$$aT", 0);
    // The five saves fall at 0, 50, 100, 150 and 200 ms. The first keeps "T" and the others add no
    // snapshot, so one undo takes back all five characters.
    for (char32_t c : std::u32string(U"abcde")) {
        d.SaveUndoState();
        d.MutableEntry(0).text.push_back(c);
        win::AdvanceClock(50);
    }
    EXPECT_EQ(U8(d.Entry(0).text), "Tabcde");
    EXPECT_TRUE(d.CanUndo());
    // The first undo also stores the current text, without which the redo below would have no
    // "Tabcde" to return to.
    d.Undo();
    EXPECT_EQ(U8(d.Entry(0).text), "T");
    EXPECT_FALSE(d.CanUndo());
    EXPECT_TRUE(d.CanRedo());
    d.Redo();
    EXPECT_EQ(U8(d.Entry(0).text), "Tabcde");
    EXPECT_FALSE(d.CanRedo());
}

TEST_F(CatalogDocumentTest, TheRingOverwritesItsOldestAndRedoWorksAcrossTheWrap) {
    win::UseManualClock(true);
    CatalogDocument d(nullptr);
    d.InsertEntryParts("245  ", U'L', "$$a0", 0);
    // Each save comes before its change, so the snapshots hold "0" to "619", and the first undo
    // adds "620".
    for (int i = 1; i <= 620; ++i) {
        d.SaveUndoState();
        d.MutableEntry(0).text = DecodeUtf8(std::to_string(i));
        win::AdvanceClock(1000);
    }
    EXPECT_TRUE(d.CanUndo());
    int undone = 0;
    while (d.CanUndo()) {
        d.Undo();
        ++undone;
    }
    // The ring holds 499 states, the current one (saved by the first undo) among them.
    EXPECT_EQ(undone, 498);
    // Of the states "0" to "620" the last 499 are left, "122" to "620", and 498 steps back from
    // 620 end at 122.
    EXPECT_EQ(U8(d.Entry(0).text), "122");
    int redone = 0;
    while (d.CanRedo()) {
        d.Redo();
        ++redone;
    }
    EXPECT_EQ(redone, 498);
    EXPECT_EQ(U8(d.Entry(0).text), "620");
}

TEST_F(CatalogDocumentTest, SnapshotsShareUnchangedEntries) {
    win::UseManualClock(true);
    CatalogDocument d(nullptr);
    d.InsertEntryParts("245  ", U'L', "$$aA", 0);
    d.InsertEntryParts("246  ", U'L', "$$aB", 1);
    const DocumentEntry* unchanged = &d.Entry(1);
    d.SaveUndoState();
    d.MutableEntry(0).text = U"changed";
    // Comparing addresses shows that entry 1 was neither copied by the snapshot nor replaced by
    // the undo. Entry 0 must get a copy of its own when it is changed through MutableEntry, or the
    // snapshot would change with it and the undo could not bring back "A".
    EXPECT_EQ(&d.Entry(1), unchanged);
    d.Undo();
    EXPECT_EQ(U8(d.Entry(0).text), "A");
    EXPECT_EQ(&d.Entry(1), unchanged);
}

TEST_F(CatalogDocumentTest, CopyIsDeep) {
    CatalogDocument a(nullptr);
    a.InsertEntryParts("245  ", U'L', "$$aA", 0);
    a.SetFmt("BK");
    CatalogDocument b(nullptr);
    b.Copy(&a);
    b.MutableEntry(0).text = U"B";
    EXPECT_EQ(U8(a.Entry(0).text), "A");
    EXPECT_EQ(b.Fmt(), "BK");
    // Copying from null leaves the document as it was, with its one entry, and does not empty it.
    b.Copy(nullptr);
    EXPECT_EQ(b.EntryCount(), 1);
}

TEST_F(CatalogDocumentTest, SelectionAndTagText) {
    CatalogDocument d(nullptr);
    d.InsertEntryParts("EXTLC", U'L', "$$aX$$bY", 0);
    d.InsertEntryParts("245  ", U'L', "$$aT", 2);
    // The selection runs backwards, from 3 to 1, and takes in just the second entry of the EXTLC
    // field. That entry carries the marker tag, so the answer has to come from the start of its
    // field.
    d.anchorEntry = 3;
    d.endEntry = 1;
    EXPECT_TRUE(d.SelectionHasExtLc());
    d.anchorEntry = d.endEntry = 2;
    EXPECT_FALSE(d.SelectionHasExtLc());
    d.SetTagText("24610", 2, false);
    EXPECT_EQ(d.Entry(2).TagText(), "24610");  // first character kept, it was 2 already
    // With the last argument true the first character is replaced as well, and the short tag is
    // filled up with blanks to five.
    d.SetTagText("1", 2, true);
    EXPECT_EQ(d.Entry(2).TagText(), "1    ");
}

}  // namespace
}  // namespace vorla::catalog::test
