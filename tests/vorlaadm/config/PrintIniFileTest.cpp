// print.ini as the Print Configuration editor reads, checks, rebuilds and writes it,
// read back by the print manager.
#include <gtest/gtest.h>

#include "AdminFixture.h"
#include "print/PrintManager.h"
#include "vorlaadm/config/PrintIniFile.h"

namespace vorla::admin::test {
namespace {

// Checks print.ini handling below the dialog: a line is parsed into an entry, values are checked
// and stored, the line is rebuilt, and the file is saved and loaded again by the print manager. An
// entry carries its fields next to its line, plus the saved line that a discard goes back to, so
// the tests compare these with one another. The order in use is CheckPrintIniValue first, which
// yields the stored form, then StorePrintIniValue with that form. Most tests work on strings
// alone; the last one uses files in the fixture's profile.
std::string Pad(std::string text, std::size_t width) {
    text.resize(std::max(text.size(), width), ' ');
    return text;
}

// A complete line: function, id, set-up, mail, local file and targets.
std::string Line(const std::string& name, const std::string& id, const std::string& setup, const std::string& mail,
                 const std::string& local, std::vector<std::string> targets) {
    // The fixed part is 60 characters long: name 0 to 39, id at 41, set-up at 44, mail at 46 and
    // local file at 48 to 59. Each target then adds 11, so the first starts at 61.
    std::string line = Pad(name, 40) + " " + id + " " + setup + " " + mail + " " + Pad(local, 12);
    for (const std::string& t : targets)
        line += " " + Pad(t, 10);
    return line;
}

TEST(PrintIniEntries, ShortLinesAndBlanks) {
    // Fields that the line does not reach come back empty, except the targets, which come back as
    // ten blanks.
    const PrintIniEntry forty = ParsePrintIniLine(std::string(40, 'F'));
    EXPECT_EQ(forty.functionName, std::string(40, 'F'));
    EXPECT_EQ(forty.id, "");
    EXPECT_EQ(forty.setup, "");
    EXPECT_EQ(forty.mail, "");
    EXPECT_EQ(forty.localFileName, "");
    EXPECT_EQ(forty.targets[0], std::string(10, ' '));

    const std::string line65 = Line("Receipt", "01", "N", "P", "loan.prn", {}) + " PRN1";
    // 60 characters of fixed part, one blank and the four of "PRN1": the line ends inside the
    // first target, which is kept as the four characters read and not padded.
    ASSERT_EQ(line65.size(), 65u);
    const PrintIniEntry e = ParsePrintIniLine(line65);
    EXPECT_EQ(e.targets[0], "PRN1");
    for (int k = 1; k < kPrintTargetCount; ++k)
        EXPECT_EQ(e.targets[static_cast<std::size_t>(k)], std::string(10, ' '));

    PrintIniList list;
    ParsePrintIniBytes("     \n", true, list);
    // A line of blanks is an entry with a blank name, unlike an empty line, which yields none.
    ASSERT_EQ(list.entries.size(), 1u);
    EXPECT_EQ(list.entries[0].functionName, "     ");
}

TEST(PrintIniEntries, ValueRules) {
    // An id is exactly two digits, set-up and mail are one known letter in either case, and a
    // local file has 1 to 12 characters without slashes, backslashes or control characters. A
    // target may be empty and has at most ten characters; the function name cannot be edited.
    // Short text is padded to the field's width.
    const struct {
        int column;
        const char* text;
        bool accepted;
        const char* stored;
    } kCases[] = {
        {kPrintColumnId, "07", true, "07"},
        {kPrintColumnId, "7", false, ""},
        {kPrintColumnId, "7a", false, ""},
        {kPrintColumnId, "123", false, ""},
        {kPrintColumnSetup, "y", true, "Y"},
        {kPrintColumnSetup, "n", true, "N"},
        {kPrintColumnSetup, "X", false, ""},
        {kPrintColumnMail, "b", true, "B"},
        {kPrintColumnMail, "X", false, ""},
        {kPrintColumnMail, "PP", false, ""},
        {kPrintColumnLocalFile, "", false, ""},
        {kPrintColumnLocalFile, "abcdefghijklm", false, ""},
        {kPrintColumnLocalFile, "short", true, "short       "},
        {kPrintColumnLocalFile, "../etc", false, ""},
        {kPrintColumnLocalFile, "a/b", false, ""},
        {kPrintColumnLocalFile, "a\\b", false, ""},
        {kPrintColumnLocalFile, "tab\tname", false, ""},
        {kPrintColumnFirstTarget, "", true, "          "},
        {kPrintColumnFirstTarget + 2, "DEVICE-2", true, "DEVICE-2  "},
        {kPrintColumnFirstTarget, "ABCDEFGHIJK", false, ""},
        {kPrintColumnFirstTarget, "A\nB", false, ""},
        {kPrintColumnFunction, "Name", false, ""},
    };
    for (const auto& c : kCases) {
        std::string stored;
        EXPECT_EQ(CheckPrintIniValue(c.column, c.text, stored), c.accepted) << c.column << " " << c.text;
        // The stored form is compared for accepted values alone, as a refusal promises nothing
        // about it.
        if (c.accepted) {
            EXPECT_EQ(stored, c.stored) << c.text;
        }
    }
}

TEST(PrintIniEntries, RebuiltLinesKeepEveryTargetAtItsColumn) {
    // Target 1 read as four characters; target 3 edited.
    PrintIniEntry e = ParsePrintIniLine(Line("Receipt", "01", "N", "P", "x", {}) + " PRN1");
    e.id = "1";  // as a line cut inside the field gives it
    // Columns count the first target as + 0, so + 2 is target 3, which PrintTargetColumn(3) finds
    // at 61 + 2 * 11 = 83.
    StorePrintIniValue(e, kPrintColumnFirstTarget + 2, "THIRD     ");
    EXPECT_EQ(e.changed, 1);
    // 60 characters and ten targets of 11 each: a rebuilt line is always complete, even when the
    // line read was short.
    EXPECT_EQ(e.line.size(), 170u);
    EXPECT_EQ(e.line.substr(PrintTargetColumn(1), 10), "PRN1      ");
    EXPECT_EQ(e.line.substr(PrintTargetColumn(3), 10), "THIRD     ");
    EXPECT_EQ(e.line.substr(41, 2), "1 ");  // a short field is padded, not joined
    EXPECT_EQ(e.line.substr(48, 12), "x           ");
}

TEST(PrintIniEntries, NamesakesEqualityRestoreAndDiscard) {
    PrintIniEntry current = ParsePrintIniLine(Line("Receipt", "01", "N", "P", "a.prn", {"PRN1"}));
    PrintIniEntry same = ParsePrintIniLine(Line("Receipt", "01", "N", "P", "a.prn", {"PRN1      "}));
    PrintIniEntry other = ParsePrintIniLine(Line("Receipt", "02", "Y", "B", "b.prn", {"PRN2"}));
    PrintIniEntry stranger = ParsePrintIniLine(Line("Receipt ", "01", "N", "P", "a.prn", {"PRN1"}));
    EXPECT_TRUE(ArePrintIniNamesakes(current, same));
    EXPECT_TRUE(ArePrintIniEntriesEqual(current, same));  // trailing blanks do not count
    EXPECT_FALSE(ArePrintIniEntriesEqual(current, other));
    EXPECT_TRUE(ArePrintIniNamesakes(current, stranger));  // both cut to 40 characters

    // Set by hand here, because this entry comes from a single parsed line and not from a current
    // file.
    current.savedLine = current.line;
    const std::string saved = current.line;
    // Takes over the other entry's fields and line but leaves the saved line alone; otherwise a
    // later discard could not bring back the state before the restore.
    RestorePrintIniEntry(current, other);
    EXPECT_EQ(current.id, "02");
    EXPECT_EQ(current.line, other.line);
    EXPECT_EQ(current.savedLine, saved);
    EXPECT_EQ(current.changed, 1);
    std::vector<PrintIniEntry> entries{current};
    DiscardPrintIniChanges(entries);
    EXPECT_EQ(entries[0].line, saved);
    EXPECT_EQ(entries[0].id, "01");
    // The target is read from the saved line again, where it fills its ten places.
    EXPECT_EQ(entries[0].targets[0], "PRN1      ");
    EXPECT_EQ(entries[0].changed, 0);
}

// A discard returns an entry of the current file to its line as read, padded one past
// a complete line; a default entry has no saved image; a save makes the written
// line the image.
TEST(PrintIniEntries, DiscardReturnsTheReadLinePaddedPastACompleteLine) {
    const std::string shortLine = Pad("Receipt", 40) + " 01 N P";  // ends before the local file
    // 170 characters and "xx" make 172, one more than the 171 that shorter lines are padded to.
    const std::string longLine = Line("Letter", "02", "Y", "M", "l.prn", {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J"}) + "xx";
    PrintIniList current;
    // True marks the list as the current file, which gives its entries a saved line; the defaults
    // below are read with false.
    ParsePrintIniBytes(shortLine + "\n" + longLine + "\n", true, current);
    ASSERT_EQ(current.entries.size(), 2u);
    EXPECT_EQ(current.entries[0].savedLine, Pad(shortLine, 171));
    EXPECT_EQ(current.entries[1].savedLine, longLine);  // longer than 171: as read
    // The fields come from the line as read, which stops after the mail letter; only the saved
    // line is padded.
    EXPECT_EQ(current.entries[0].localFileName, "");

    std::string stored;
    ASSERT_TRUE(CheckPrintIniValue(kPrintColumnFirstTarget, "PRN9", stored));
    StorePrintIniValue(current.entries[0], kPrintColumnFirstTarget, stored);
    DiscardPrintIniChanges(current.entries);
    EXPECT_EQ(current.entries[0].line, Pad(shortLine, 171));
    // The discard parses the padded line, so the field that was empty after reading is now 12
    // blanks.
    EXPECT_EQ(current.entries[0].localFileName, std::string(12, ' '));
    EXPECT_EQ(current.entries[0].targets[0], std::string(10, ' '));
    EXPECT_EQ(current.entries[0].changed, 0);
    EXPECT_EQ(current.entries[1].line, longLine);  // unchanged entries stay as they are

    PrintIniList defaults;
    ParsePrintIniBytes(shortLine + "\n", false, defaults);
    ASSERT_EQ(defaults.entries.size(), 1u);
    EXPECT_EQ(defaults.entries[0].savedLine, "");
}

class PrintIniFileTest : public AdminFixture {};

TEST_F(PrintIniFileTest, SavedFilesKeepCommentsAndReadBackThroughThePrintManager) {
    const fs::path path = profile_ / "pelvo" / "tab" / "print.ini";
    const std::string first = Line("LoanReceipt", "01", "N", "P", "loan.prn", {"DEVICE-1"});
    // One comment stands above the first entry and one between the two, because a save treats them
    // differently.
    Write(path, "! old header\r\n\r\n" + first + "\r\n! keep this note\r\n\r\n" + Line("HoldLetter", "04", "Y", "B", "hold.prn", {"PRN1", "PRN2"}) + "\r\n");
    PrintIniList list;
    ASSERT_TRUE(ReadPrintIniFile(path.string(), true, list));
    ASSERT_EQ(list.entries.size(), 2u);
    std::string stored;
    ASSERT_TRUE(CheckPrintIniValue(kPrintColumnFirstTarget + 1, "PRINTER2", stored));
    // Column + 1 is the second target, which becomes index 1 in the manager's table.
    StorePrintIniValue(list.entries[0], kPrintColumnFirstTarget + 1, stored);
    ASSERT_TRUE(CheckPrintIniValue(kPrintColumnMail, "m", stored));
    StorePrintIniValue(list.entries[1], kPrintColumnMail, stored);
    const std::string templatePath = (root_ / "vorlacom" / "Hdr" / "printini.hdr").string();
    ASSERT_TRUE(SavePrintIniFile(path.string(), templatePath, list, nullptr));
    // After a successful save the written line is what a later discard returns to.
    EXPECT_EQ(list.entries[0].savedLine, list.entries[0].line);

    const std::string bytes = Read(path);
    // What stood above the first entry gives way to the template's header, while the note and the
    // blank line between the entries stay in place.
    EXPECT_EQ(bytes.find("! old header"), std::string::npos);
    EXPECT_NE(bytes.find(list.entries[0].line + "\r\n! keep this note\r\n\r\n" + list.entries[1].line + "\r\n"),
              std::string::npos);

    PrintManager manager(nullptr);
    ASSERT_TRUE(manager.LoadPrintSetupFile(path.string()));
    const auto& table = manager.SetupTable();
    // The manager read its own files first: the file's lines are the last ones.
    auto find = [&](const std::string& name) -> const PrintSetupEntry* {
        // Searching from the end finds the file's own line first, even if an earlier entry has the
        // same name.
        for (auto it = table.rbegin(); it != table.rend(); ++it)
            if (it->formName == name)
                return &*it;
        return nullptr;
    };
    const PrintSetupEntry* loan = find("LoanReceipt");
    ASSERT_NE(loan, nullptr);
    EXPECT_EQ(loan->printId, 1);
    // The manager drops the padding that the file holds up to 12 characters.
    EXPECT_EQ(loan->localFileName, "loan.prn");
    EXPECT_EQ(loan->targets[0], "DEVICE-1");
    EXPECT_EQ(loan->targets[1], "PRINTER2");
    const PrintSetupEntry* hold = find("HoldLetter");
    ASSERT_NE(hold, nullptr);
    EXPECT_EQ(hold->mailRule, 1);  // mail only
    EXPECT_TRUE(hold->setup);
    EXPECT_EQ(hold->targets[1], "PRN2");

    // Without the template the old file stays.
    const std::string before = Read(path);
    // "09" already has its stored form, so it goes in without a check; the entry now differs from
    // the file.
    StorePrintIniValue(list.entries[0], kPrintColumnId, "09");
    EXPECT_FALSE(SavePrintIniFile(path.string(), (dir_.path() / "none.hdr").string(), list, nullptr));
    // The failed save must not have touched the file, so the bytes are compared as a whole.
    EXPECT_EQ(Read(path), before);
    // The failure shows two boxes, the same two that the dialog test answers with OK.
    EXPECT_EQ(BoxTexts().size(), 2u);
}

}  // namespace
}  // namespace vorla::admin::test
