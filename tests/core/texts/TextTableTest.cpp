// Text table lookups, fall-backs, the cache and placeholder signatures.
#include <gtest/gtest.h>

#include <limits>
#include <sstream>

#include "TextsFixture.h"
#include "core/ProgramKinds.h"

using vorla::TextTable;

namespace {

// Checks how texts are found, cut, cached and matched with their arguments. Most tests write lines
// into table files of the program (TableFile with false) or of vorlacom (true) and then ask
// table_, whose last argument 0 or 1 picks the same two places. GetText keeps a table after its
// first use and also remembers a missing one, so its lines must be written before the first
// lookup. FindEntry sees changes to message.dat between calls. The signature and formatting tests
// need no files and call the functions directly.
class TextTableTest : public TextsFixture {};

// The fall-back works per id, not per file: the French table exists and answers for Go, yet Stop
// comes from the English one beside it with status 1, like a direct hit. When both lack the id,
// the returned text itself is the error and the status is -2.
TEST_F(TextTableTest, WindowTextFallsBackToEnglishOfTheSameDirectory) {
    Append(TableFile(false, "fre", "window.dat"), Three("Loan.Btn.Go", "Aller"));
    Append(TableFile(false, "eng", "window.dat"), Three("Loan.Btn.Go", "Go"));
    Append(TableFile(false, "eng", "window.dat"), Three("Loan.Btn.Stop", "Stop"));
    table_->SetLanguage("FRE");
    EXPECT_EQ(table_->Language(), "fre");
    int st = 0;
    EXPECT_EQ(table_->GetText("Loan.Btn.Go", "window.dat", &st, 0), "Aller");
    EXPECT_EQ(st, 1);
    EXPECT_EQ(table_->GetText("Loan.Btn.Stop", "window.dat", &st, 0), "Stop");
    EXPECT_EQ(st, 1);
    EXPECT_EQ(table_->GetText("Loan.Btn.None", "window.dat", &st, 0),
              "Unable to Find Id Loan.Btn.None in File: window.dat");
    EXPECT_EQ(st, -2);
    // vorlacom has no French window.dat: English is used.
    EXPECT_EQ(table_->GetText("RemoteServiceError.Title", "window.dat", &st, 1), "Server Error");
}

TEST_F(TextTableTest, SetLanguageReportsAChange) {
    struct Case {
        const char* code;
        int changed;
        const char* stored;
    } cases[] = {{"eng", 0, "eng"}, {"FRE", 1, "fre"}, {"fre", 0, "fre"}, {"Eng", 1, "eng"}};
    // The cases form a chain, each starting from the language the one before left. "Eng" counts as
    // a change because "fre" is stored by then; in another order the expected values would differ.
    for (const Case& c : cases) {
        EXPECT_EQ(table_->SetLanguage(c.code), c.changed) << c.code;
        EXPECT_EQ(table_->Language(), c.stored) << c.code;
    }
}

// message.dat: the current language first, then English, in the program's or vorlacom's tab.
TEST_F(TextTableTest, MessageEntriesFallBackToEnglish) {
    Append(TableFile(false, "fre", "message.dat"), Msg("ONLY_FRE", "Titre", "O", ' ', 'I', "fre"));
    Append(TableFile(false, "fre", "message.dat"), Msg("BOTH", "Titre", "O", ' ', 'I', "fre both"));
    Append(TableFile(false, "eng", "message.dat"), Msg("BOTH", "Title", "O", ' ', 'I', "eng both"));
    Append(TableFile(false, "eng", "message.dat"), Msg("ONLY_ENG", "Title", "YN", '2', 'Q', "eng"));
    table_->SetLanguage("fre");
    // The flag picks the directory, and the search does not cross over: ONLY_FRE is found with 0
    // but not with 1, although the program's table has it.
    struct Case {
        const char* key;
        int flag;
        int found;
        const char* text;
    } cases[] = {
        {"ONLY_FRE", 0, 1, "fre"},
        {"BOTH", 0, 1, "fre both"},
        {"ONLY_ENG", 0, 1, "eng"},
        {"NONE", 0, 0, "Unable to Find Id: NONE in File: message.dat"},
        {"SERVER_MESSAGE", 1, 1, "%s"},  // vorlacom has no French message.dat
        {"ONLY_FRE", 1, 0, "Unable to Find Id: ONLY_FRE in File: message.dat"},
    };
    for (const Case& c : cases) {
        vorla::MessageEntry e;
        // Filled beforehand to show that a failed search overwrites the text too; the caller finds
        // the error there and not an older message.
        e.text = "stale";
        EXPECT_EQ(table_->FindEntry(c.key, e, "message.dat", c.flag), c.found) << c.key;
        EXPECT_EQ(e.text, c.text) << c.key;
    }
    vorla::MessageEntry e;
    ASSERT_EQ(table_->FindEntry("ONLY_ENG", e, "message.dat", 0), 1);
    EXPECT_EQ(e.title, "Title");
    EXPECT_EQ(e.buttons, "YN");
    EXPECT_EQ(e.defaultButton, '2');
    EXPECT_EQ(e.icon, 'Q');
    // Without the English file a key missing in French names the file.
    std::filesystem::remove(TableFile(false, "eng", "message.dat"));
    // The French file is still there but lacks the key, so the English file is the last one tried,
    // and its absence decides the error. ONLY_FRE is found before that step and does not notice.
    EXPECT_EQ(table_->FindEntry("ONLY_ENG", e, "message.dat", 0), 0);
    EXPECT_EQ(e.text, "Unable to Find File: message.dat");
    EXPECT_EQ(table_->FindEntry("ONLY_FRE", e, "message.dat", 0), 1);
    // The fall-back runs one way: with English set, the French file is not tried.
    table_->SetLanguage("eng");
    EXPECT_EQ(table_->FindEntry("ONLY_FRE", e, "message.dat", 0), 0);
    EXPECT_EQ(e.text, "Unable to Find File: message.dat");
}

TEST_F(TextTableTest, MessageLinesFollowTheColumns) {
    auto file = TableFile(false, "eng", "message.dat");
    // This line is 29 characters long and ends inside the 30-character key column, so it is no
    // entry even though its key matches.
    Append(file, "SHORT_KEY_LINE_UNDER_30_CHARS");
    Append(file, "!" + Msg("COMMENTED", "T", "O", ' ', 'I', "x").substr(1));
    // One line for three rules: the title is cut to 19 bytes, the written \n becomes a carriage
    // return and line feed, and trailing blanks go. The later line with the same key must not win
    // over this one.
    Append(file, Msg("LONG_TITLE", "ABCDEFGHIJKLMNOPQRST", "OC", '2', 'S', "one\\ntwo   "));
    Append(file, Msg("LONG_TEXT", "T", "O", ' ', 'I', std::string(300, 'x')));
    Append(file, Msg("LONG_TITLE", "Second", "O", ' ', 'I', "second"));
    // The key is padded to 30 characters, a blank follows, and the title starts at column 31. The
    // line ends there, so buttons and text come out empty, but the entry still counts as found.
    Append(file, std::string("NO_TEXT") + std::string(23, ' ') + " Title");
    vorla::MessageEntry e;
    EXPECT_EQ(table_->FindEntry("SHORT_KEY_LINE_UNDER_30_CHARS", e, "message.dat", 0), 0);
    EXPECT_EQ(table_->FindEntry("COMMENTED", e, "message.dat", 0), 0);
    ASSERT_EQ(table_->FindEntry("LONG_TITLE", e, "message.dat", 0), 1);
    EXPECT_EQ(e.title, "ABCDEFGHIJKLMNOPQRS");  // 19 bytes
    EXPECT_EQ(e.text, "one\r\ntwo");
    EXPECT_EQ(e.buttons, "OC");
    ASSERT_EQ(table_->FindEntry("LONG_TEXT", e, "message.dat", 0), 1);
    // Of the 300 characters 254 are kept.
    EXPECT_EQ(e.text, std::string(254, 'x'));
    ASSERT_EQ(table_->FindEntry("NO_TEXT", e, "message.dat", 0), 1);
    EXPECT_EQ(e.title, "Title");
    EXPECT_EQ(e.buttons, "");
    EXPECT_EQ(e.text, "");
}

// Each program's title: the id is its main window class up to the first dot, then
// ".Title"; the one placeholder takes the major version.
TEST_F(TextTableTest, EveryProgramHasAnEnglishTitle) {
    for (int kind = 1; kind <= 6; ++kind) {
        std::string windowClass = vorla::GetClientWindowClass(kind);
        // Ends the test if there is no dot, because substr would then take the whole class name as
        // the dialog id.
        ASSERT_NE(windowClass.find('.'), std::string::npos) << kind;
        std::string dialog = windowClass.substr(0, windowClass.find('.'));
        std::string title = table_->GetDialogText(dialog, "Title", "s");
        EXPECT_EQ(title.find("Unable"), std::string::npos) << title;
        EXPECT_EQ(title.find("Format of message"), std::string::npos) << title;
        // Filling in "20" and looking for it shows that the placeholder really takes the version.
        EXPECT_NE(vorla::FormatWithArgs(title, {"20"}, 100).find("20"), std::string::npos) << title;
    }
}

TEST_F(TextTableTest, StatusBarTextHasNoEnglishFallBack) {
    // Both French tables exist without the id, so the lookup fails on the id and not on a missing
    // file. window.dat would go on to the English table at this point; here the error text is
    // returned.
    Append(TableFile(false, "fre", "statusbr.dat"), Three("OTHER", "x"));
    Append(TableFile(true, "fre", "statusbr.dat"), Three("OTHER", "y"));
    table_->SetLanguage("fre");
    EXPECT_EQ(table_->GetStandardMessage(), "Unable to Find Id STANDARD_MESSAGE in File: statusbr.dat");
    table_->SetLanguage("eng");
    EXPECT_NE(table_->GetStandardMessage().find("Waiting"), std::string::npos);
}

TEST_F(TextTableTest, LookupStatusesAndErrorTexts) {
    // Status 1 is found, -1 a file that could not be opened, -2 an id missing from an open file.
    // PRINT_CONFIG gives 1 or -1 depending on the flag, as only vorlacom has a statusbr.dat here.
    // The error names the file without its directory.
    struct Case {
        const char* id;
        const char* file;
        int flag;
        int status;
        const char* text;
    } cases[] = {
        {"PRINT_CONFIG", "statusbr.dat", 1, 1, "Print configuration"},
        {"PRINT_CONFIG", "statusbr.dat", 0, -1, "Unable to open file: statusbr.dat"},
        {"NOPE", "statusbr.dat", 1, -2, "Unable to Find Id NOPE in File: statusbr.dat"},
        {"x", "nosuch.dat", 1, -1, "Unable to open file: nosuch.dat"},
    };
    for (const Case& c : cases) {
        // Starts at a value no lookup returns, so a call that left the status alone would be
        // noticed.
        int st = 99;
        EXPECT_EQ(table_->GetText(c.id, c.file, &st, c.flag), c.text) << c.id;
        EXPECT_EQ(st, c.status) << c.id;
    }
}

TEST_F(TextTableTest, TableLinesFollowTheColumns) {
    auto file = TableFile(false, "eng", "statusbr.dat");
    Append(file, "! a comment");
    Append(file, " BLANK_START                            Y skipped");
    Append(file, Three("DUP", "first"));
    Append(file, Three("DUP", "second"));
    Append(file, Three("TRAIL", "text with blanks   \r"));
    Append(file, Three("BREAK", "one\\ntwo"));
    Append(file, "SHORT");
    Append(file, Three("LONG", std::string(400, 'a')));
    Append(file, Three("AFTER", "still read"));
    Append(file, Three("LATIN", "caf\xE9"));  // the ANSI page's bytes become UTF-8
    // Enough lines to show that a table is not cut at a small fixed number of entries; the first
    // and the last are asked for below.
    for (int i = 0; i < 300; ++i) Append(file, Three("MANY" + std::to_string(i), "entry " + std::to_string(i)));
    int st = 0;
    EXPECT_EQ(table_->GetText("DUP", "statusbr.dat", &st, 0), "first");
    EXPECT_EQ(table_->GetText("TRAIL", "statusbr.dat", &st, 0), "text with blanks");
    // A line with a key and no text is an entry with an empty text: the status is 1, not -2.
    EXPECT_EQ(table_->GetText("SHORT", "statusbr.dat", &st, 0), "");
    EXPECT_EQ(st, 1);
    EXPECT_EQ(table_->GetText("BLANK_START", "statusbr.dat", &st, 0).substr(0, 6), "Unable");
    // Over-long lines are cut, and what follows them is not taken as a line.
    EXPECT_EQ(table_->GetText("LONG", "statusbr.dat", &st, 0).size(), 296u - 41u);
    EXPECT_EQ(table_->GetText("AFTER", "statusbr.dat", &st, 0), "still read");
    // Unlike the lookups around it this goes through GetStatusBarText, which turns the written \n
    // into a real line break.
    EXPECT_EQ(table_->GetStatusBarText("BREAK", ""), "one\r\ntwo");
    EXPECT_EQ(table_->GetText("LATIN", "statusbr.dat", &st, 0), "caf\xC3\xA9");
    EXPECT_EQ(table_->GetText("MANY0", "statusbr.dat", &st, 0), "entry 0");
    EXPECT_EQ(table_->GetText("MANY299", "statusbr.dat", &st, 0), "entry 299");
}

TEST_F(TextTableTest, TableLinesEndWithEitherLineEndOrNone) {
    const auto file = TableFile(false, "eng", "statusbr.dat");
    std::filesystem::create_directories(file.parent_path());
    // Binary mode keeps the line ends as written here; text mode on Windows would turn each line
    // feed into a pair and the LF case would be lost. The doubled line feed adds an empty line
    // that the reader has to skip.
    std::ofstream(file, std::ios::binary) << Three("CRLF", "with cr lf") << "\r\n"
                                          << Three("LF", "with lf") << "\n\n"
                                          << Three("LAST", "without an end");
    int st = 0;
    EXPECT_EQ(table_->GetText("CRLF", "statusbr.dat", &st, 0), "with cr lf");
    EXPECT_EQ(table_->GetText("LF", "statusbr.dat", &st, 0), "with lf");
    EXPECT_EQ(table_->GetText("LAST", "statusbr.dat", &st, 0), "without an end");
    EXPECT_EQ(st, 1);
}

// A table that cannot be opened stays missing for the table's life, as a loaded one stays
// loaded (the program's own tables are mostly missing and every menu entry asks for
// them); a table made afresh, as a language change makes one, opens the file made since.
// A missing table takes no place of the thirty.
TEST_F(TextTableTest, AMissingTableIsLookedForOnceATable) {
    int st = 0;
    EXPECT_EQ(table_->GetText("K", "later.dat", &st, 0), "Unable to open file: later.dat");
    EXPECT_EQ(st, -1);
    Append(TableFile(false, "eng", "later.dat"), Three("K", "made later"));
    EXPECT_EQ(table_->GetText("K", "later.dat", &st, 0), "Unable to open file: later.dat");
    EXPECT_EQ(st, -1);
    // The two failed lookups leave the count at zero, so asking for absent files cannot use up the
    // room for real ones.
    EXPECT_EQ(table_->CachedTableCount(), 0u);
    vorla::TextTable fresh("eng");
    EXPECT_EQ(fresh.GetText("K", "later.dat", &st, 0), "made later");
    EXPECT_EQ(st, 1);
}

TEST_F(TextTableTest, CacheStopsAtThirtyTables) {
    for (int i = 0; i < 31; ++i) {
        Append(TableFile(false, "eng", "t" + std::to_string(i) + ".dat"), Three("K", "v"));
    }
    int st = 0;
    // Loads t0 to t29, which fills the cache. Each lookup has to succeed, or the next one would
    // not meet a full cache.
    for (int i = 0; i < 30; ++i) {
        table_->GetText("K", "t" + std::to_string(i) + ".dat", &st, 0);
        ASSERT_EQ(st, 1);
    }
    // t30.dat exists on disk, so the failure comes from the full cache. Status 0 and "load" tell
    // it from a file that cannot be opened, which gives -1 and "open".
    EXPECT_EQ(table_->GetText("K", "t30.dat", &st, 0), "Unable to load file: t30.dat");
    EXPECT_EQ(st, 0);
    EXPECT_EQ(table_->GetText("K", "t3.dat", &st, 0), "v");  // cached ones still answer
}

TEST_F(TextTableTest, ControlAndDialogTextsFallBackToGlobal) {
    auto file = TableFile(false, "eng", "window.dat");
    Append(file, Three("Login.Btn.OK", ""));
    Append(file, Three("Login.Title", ""));
    Append(file, Three("Login.Static.Count", "%d items of %s"));
    // An empty control text counts as missing and the global one is used, while an empty dialog
    // text is taken as meant. If the global id is missing as well, the error names the id first
    // asked for.
    EXPECT_EQ(table_->GetControlText("Login", "Btn", "OK", ""), "OK");  // empty: global
    EXPECT_EQ(table_->GetDialogText("Login", "Title", ""), "");         // empty kept
    EXPECT_EQ(table_->GetControlText("Login", "Btn", "Nope", ""),
              "Unable to Find Id Login.Btn.Nope in File: window.dat");
    EXPECT_EQ(table_->GetControlText("Login", "Static", "Count", "d s"), "%d items of %s");
    // The text has two placeholders and the signature one, so the caller gets the error in place
    // of a text it could not fill in.
    EXPECT_EQ(table_->GetControlText("Login", "Static", "Count", "s"),
              "Format of message: Login.Static.Count in File: window.dat, Inconsistent with: \"s\"");
}

TEST_F(TextTableTest, ControlAndDialogTextSteps) {
    auto file = TableFile(false, "eng", "window.dat");
    Append(file, Three("Form.Btn.Empty", ""));
    Append(file, Three("global.Hint", "Global hint"));
    Append(file, Three("global.Btn.Blank", ""));
    Append(file, Three("Form.Btn.Blank", ""));
    Append(file, Three("Form.Static.Line", "one\\ntwo"));
    // Empty is kept when there is nothing better: Form.Btn.Empty has no global entry and gives ""
    // instead of an error. Cancel has no line under Form at all, which leads to the global text
    // just as an empty one does.
    struct Case {
        const char* dialog;
        const char* control;  // null: a dialog text
        const char* attribute;
        const char* expected;
    } cases[] = {
        {"Form", "Btn", "Empty", ""},             // empty, no global: the first (empty) text
        {"Form", "Btn", "Blank", ""},             // empty, global empty too
        {"Form", "Btn", "Cancel", "Cancel"},      // only the global text
        {"Form", "Static", "Line", "one\r\ntwo"},
        {"Form", nullptr, "Hint", "Global hint"},  // dialog id missing: global
        {"Form", nullptr, "Nothing", "Unable to Find Id Form.Nothing in File: window.dat"},
    };
    for (const Case& c : cases) {
        std::string text = c.control != nullptr ? table_->GetControlText(c.dialog, c.control, c.attribute, "")
                                                : table_->GetDialogText(c.dialog, c.attribute, "");
        EXPECT_EQ(text, c.expected) << c.dialog << "." << (c.control ? c.control : "") << "." << c.attribute;
    }
}

TEST(TextTableSignature, PlaceholdersAgainstSignatures) {
    // A signature lists what follows each percent sign, up to and including the conversion letter,
    // with blanks between: "%-10s|" gives "-10s" and "%sfollowed" gives "s". In "%%d" the second
    // sign ends one placeholder and also starts the next, hence "% d".
    struct Case {
        const char* text;
        const char* signature;
        int expected;
    } cases[] = {
        {"none", "", 1},
        {"%s and %d", "s d", 1},
        {"%s and %d", "s", 0},
        {"%ld items", "ld", 1},
        {"%-10s|", "-10s", 1},
        {"%sfollowed", "s", 1},
        {"100%", "", 1},          // a sign at the end is no placeholder
        {"100% done", "", 0},     // a sign before a blank is
        {"a \\%s b", "", 1},      // after a backslash it does not count
        {"%%d", "% d", 1},  // "%%" counts as two placeholders
        {"%%d", "", 0},
        {"%d", "s", 0},
        {"%s %s %s %s %s %s %s %s %s %s %s", "s s s s s s s s s s s", 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TextTable::CheckSignature(c.text, c.signature), c.expected) << c.text << " / " << c.signature;
    }
}

TEST(TextFormatting, ArgumentsNeverReadPastTheList) {
    using vorla::FormatWithArgs;
    EXPECT_EQ(FormatWithArgs("%s has %d", {"Ann", 3}, 100), "Ann has 3");
    // Missing arguments print as 0 for a number and as nothing for a string; a string given to %d
    // also prints 0.
    EXPECT_EQ(FormatWithArgs("%s has %d and %s", {"Ann"}, 100), "Ann has 0 and ");
    EXPECT_EQ(FormatWithArgs("%d", {"text"}, 100), "0");
    EXPECT_EQ(FormatWithArgs("%05d|%-4s|%x|%%", {42, "ab", 255}, 100), "00042|ab  |ff|%");
    // %n and %p are copied as they stand: in printf, %n writes through a pointer, which a text
    // from an editable table must not bring about.
    EXPECT_EQ(FormatWithArgs("%n%p", {1, 2}, 100), "%n%p");
    // The limit leaves room for a terminator, so 3828 gives at most 3827 characters.
    EXPECT_EQ(FormatWithArgs("%s", {std::string(5000, 'x')}, 3828).size(), 3827u);
    // An integer argument keeps its low 32 bits, here all ones, which is -1 as a signed number.
    // Doubles are treated differently: they stop at the limit.
    EXPECT_EQ(FormatWithArgs("%d", {4294967295LL}, 100), "-1");  // numbers are 32-bit
}

// message.dat is editable, so a double may meet any integer conversion: values
// the conversion can print are truncated, others saturate, NaN prints 0.
TEST(TextFormatting, DoublesForIntegerConversionsSaturate) {
    using vorla::FormatWithArgs;
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* format;
        double value;
        const char* expected;
    };
    // 3e9 is above 2147483647 and stops there for %d; 9.3e18 does not even fit 64 signed bits,
    // where a plain cast would be undefined. For %x, -1.0 prints the bits of -1, and minus
    // infinity stops at the smallest signed value, 80000000.
    const Case cases[] = {
        {"%d", 42.9, "42"},
        {"%d", -42.9, "-42"},
        {"%x", -1.0, "ffffffff"},
        {"%d", 1e300, "2147483647"},
        {"%i", -1e300, "-2147483648"},
        {"%d", 9.3e18, "2147483647"},
        {"%d", 3e9, "2147483647"},
        {"%d", inf, "2147483647"},
        {"%d", -inf, "-2147483648"},
        {"%d", nan, "0"},
        {"%u", 1e19, "4294967295"},
        {"%x", inf, "ffffffff"},
        {"%X", -inf, "80000000"},
        {"%o", nan, "0"},
        {"%c", 65.7, "A"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatWithArgs(c.format, {c.value}, 100), c.expected) << c.format << " " << c.value;
    }
}

TEST_F(TextTableTest, CopyFileLinesAddsOneLineFeedAtTheEnd) {
    auto src = dir_.path() / "src.txt";
    std::ofstream(src, std::ios::binary) << "a\r\nb\n";
    std::ostringstream out;
    EXPECT_TRUE(table_->CopyFileLines(src.string(), out, nullptr));
    // The carriage return is dropped, each line gets a line feed, and one more follows the last
    // line even though the source already ends with one.
    EXPECT_EQ(out.str(), "a\nb\n\n");
    std::ostringstream none;
    EXPECT_FALSE(table_->CopyFileLines((dir_.path() / "missing").string(), none, nullptr));
    // A missing source returns false and opens one box that names the path. The count is asserted
    // before the first box is read.
    ASSERT_EQ(script_->MessageBoxes().size(), 1u);
    EXPECT_NE(script_->MessageBoxes()[0].text.find("missing"), std::string::npos);
}

}  // namespace
