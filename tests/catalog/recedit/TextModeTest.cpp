// Text mode: a command typed instead of record text, run when text mode ends.
#include <gtest/gtest.h>

#include "catalog/recedit/TextModeCommand.h"
#include "tests/catalog/recedit/RecordEditorFixture.h"

namespace vorla::catalog::test {
namespace {

class TextModeTest : public RecordEditorFixture {
  protected:
    void SetUp() override {
        RecordEditorFixture::SetUp();
        // Subfields count as entries of their own, as the expected cursors show: 24510 $$a is
        // entry 2, its $$b entry 3, the note 4 and 650 entry 5. Adding a field or subfield here
        // shifts the entry numbers in the table below.
        MakeRecord({{"LDR  ", "00000nam"}, {"008  ", "850101s1985"}, {"24510", "$$aTitle$$bSub"},
                    {"500  ", "$$aNote"}, {"650 0", "$$aTopic"}});
    }
};

// A tag value matches from the left and # stands for any character, so 245 and 24510 find the
// title and 6## finds 650, while 24500 finds nothing. Six characters are refused as a tag. A
// search that fails leaves the cursor where it was, and ^ in a value becomes a blank.
TEST_F(TextModeTest, CommandsRunWhenTextModeEnds) {
    struct Case {
        const char* line;
        int startEntry, startColumn;
        int entry, column;  // the cursor afterwards
        const char* box;    // part of the message, "" for none
        const char* fix;    // the fix routine run
    } cases[] = {
        {"search tag=245", 0, 7, 2, 1, "", ""},
        {"search tag=24510", 0, 7, 2, 1, "", ""},
        {"search tag=24500", 0, 7, 0, 7, "Nothing was found for tag=24500", ""},
        {"search tag=245100", 0, 7, 0, 7, "245100 is not a value of tag", ""},
        {"Search TAG=650", 0, 7, 5, 1, "", ""},
        {"search tag=6##", 2, 7, 5, 1, "", ""},
        {"search tag=245", 5, 7, 2, 1, "", ""},  // wraps round the end
        {"search   sf=b", 2, 8, 3, 6, "", ""},
        {"search sf=c", 2, 8, 2, 8, "Nothing was found for sf=c", ""},
        {"search", 0, 7, 0, 7, "cannot be read", ""},
        {"search tag", 0, 7, 0, 7, "cannot be read", ""},
        {"find tag=245", 0, 7, 0, 7, "find is no text-mode operation", ""},
        {"search word=245", 0, 7, 0, 7, "word is no parameter of search", ""},
        {"search tag=650 a=1 b=2 c=3 d=4 sixth", 0, 7, 5, 1, "", ""},
        {"fix proc=MY^FIX", 0, 7, 0, 7, "", "MY FIX"},
        {"fix routine=X", 0, 7, 0, 7, "routine is no parameter of fix", ""},
    };
    for (const auto& c : cases) {
        // The loop sets up and tears down by hand, so that a cursor or fix routine left by one
        // command cannot pass for the result of the next.
        SetUp();
        Cursor(c.startEntry, c.startColumn);
        editor->OnEditorCommand(catcmd::TextMode);
        ASSERT_TRUE(editor->TextModeActive()) << c.line;
        // Taken after text mode is on and before typing, so a difference can only come from the
        // keys.
        const std::string before = Dump();
        Type(c.line);
        EXPECT_EQ(Dump(), before) << c.line;  // the keys never reach the record
        EXPECT_NE(editor->StatusText().find(c.line), std::string::npos) << c.line;
        // Boxes are counted from here, so the check below sees just those raised by running the
        // command.
        const std::size_t boxes = script->MessageBoxes().size();
        // The same command switches text mode off again, and that is what runs the typed line.
        editor->OnEditorCommand(catcmd::TextMode);
        EXPECT_FALSE(editor->TextModeActive()) << c.line;
        EXPECT_EQ(document->cursorEntry, c.entry) << c.line;
        EXPECT_EQ(document->cursorColumn, c.column) << c.line;
        EXPECT_EQ(editor->fixRun, c.fix) << c.line;
        if (*c.box) {
            ASSERT_EQ(script->MessageBoxes().size(), boxes + 1) << c.line;
            EXPECT_NE(script->MessageBoxes().back().text.find(c.box), std::string::npos)
                << c.line << ": " << script->MessageBoxes().back().text;
        } else {
            EXPECT_EQ(script->MessageBoxes().size(), boxes) << c.line;
        }
        TearDown();
    }
    // The last pass has already torn the fixture down; this gives the framework's own TearDown
    // something to take down.
    SetUp();
}

// A text search starts afresh: downward, without the case or word options of an earlier find.
TEST_F(TextModeTest, ATextSearchDropsTheOptionsOfAnEarlierFind) {
    FindRequest earlier;
    earlier.findWhat = "title";
    earlier.matchCase = earlier.wholeWord = true;
    earlier.down = false;
    earlier.findNext = true;
    editor->OnFindRequest(earlier);
    // Read after the earlier find, so the check below measures the text search alone.
    const int finds = editor->findNextCalls;
    editor->OnEditorCommand(catcmd::TextMode);
    Type("search text=Sub");
    editor->OnEditorCommand(catcmd::TextMode);
    EXPECT_EQ(editor->findNextCalls, finds + 1);
    EXPECT_EQ(editor->FindOptions().findWhat, "Sub");
    EXPECT_FALSE(editor->FindOptions().matchCase);
    EXPECT_FALSE(editor->FindOptions().wholeWord);
    EXPECT_TRUE(editor->FindOptions().down);
}

// A name may have up to 49 characters and a value up to 199; one more of either makes Parse fail.
TEST(TextModeParseTest, NamesAndValuesPastTheirRoomAreRefused) {
    TextModeCommand::Parsed parsed;
    EXPECT_TRUE(TextModeCommand::Parse("search " + std::string(49, 'n') + "=" + std::string(199, 'v'), parsed));
    EXPECT_FALSE(TextModeCommand::Parse("search " + std::string(50, 'n') + "=v", parsed));
    EXPECT_FALSE(TextModeCommand::Parse("search n=" + std::string(200, 'v'), parsed));
    // The second blank between parameters counts as an empty one, though extra blanks right after
    // the operation are accepted, as in "search   sf=b" above.
    EXPECT_FALSE(TextModeCommand::Parse("search a=1  b=2", parsed));  // an empty parameter
    EXPECT_TRUE(TextModeCommand::Parse("print format=A^B", parsed));
    // The same object served the calls before, so this also shows that the first parameter is the
    // one just parsed.
    EXPECT_EQ(parsed.parameters[0].value, "A B");
}

}  // namespace
}  // namespace vorla::catalog::test
