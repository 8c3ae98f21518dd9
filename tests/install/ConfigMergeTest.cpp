#include "configmerge/ConfigMerge.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/FileBytes.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;
using namespace vorla::install;
using Lines = std::vector<std::string>;

namespace {

// A text of `width` characters: `text` padded with blanks.
std::string Pad(const std::string& text, std::size_t width) {
    std::string out = text;
    out.resize(width, ' ');
    return out;
}

// A window.dat entry: 40-character key, mark, text.
std::string WindowEntry(const std::string& key, char mark, const std::string& text) {
    return Pad(key, 40) + mark + text;
}

// A message.dat entry: key 0-29, mark 30, short text 31-50, long text from 60.
std::string MessageEntry(const std::string& key, char mark, const std::string& shortText,
                         const std::string& text) {
    return Pad(key, 30) + mark + Pad(shortText, 20) + Pad("", 9) + text;
}

}  // namespace

struct IniCase {
    const char* name;
    Lines fresh;
    Lines previous;
    Lines expected;
};

class IniMerge : public testing::TestWithParam<IniCase> {};

TEST_P(IniMerge, KeepsTheNewLayoutAndTheSitesValues) {
    EXPECT_EQ(MergeIniLines(GetParam().fresh, GetParam().previous), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IniMerge,
    testing::Values(
        IniCase{"PreviousValueInNewPlace",
                {"[Main]", "A=1", "B=2", "C=3"},
                {"[Main]", "C=30", "A=10", "Gone=1", "; old comment"},
                {"[Main]", "A=10", "B=2", "C=30"}},
        IniCase{"BlanksAroundEqualsMakeAnotherKey",
                {"[Main]", "Key = 1"},
                {"[Main]", "Key=2"},
                {"[Main]", "Key = 1"}},
        IniCase{"BlankLineBecomesOneBlank", {"[Main]", "", "A=1"}, {"[Main]", "A=1"}, {"[Main]", " ", "A=1"}},
        IniCase{"SameKeyInTwoSections",
                {"[One]", "Key=1", "[Two]", "Key=1"},
                {"[Two]", "Key=2"},
                {"[One]", "Key=1", "[Two]", "Key=2"}},
        IniCase{"LinesBeforeTheFirstSectionFromTheNewFile",
                {"; new head", "[S]", "A=1"},
                {"; old head", "Loose=1", "[S]", "A=5"},
                {"; new head", "[S]", "A=5"}},
        IniCase{"SectionOnlyInNewFileIsUnchanged",
                {"[Old]", "A=1", "[New]", "X=1", "; note"},
                {"[Old]", "A=2", "X=9"},
                {"[Old]", "A=2", "[New]", "X=1", "; note"}},
        IniCase{"SectionsSpreadOverThePreviousFile",
                {"[S]", "A=1", "B=1"},
                {"[S]", "A=2", "[T]", "B=7", "[S]", "B=3", "A=9"},
                {"[S]", "A=2", "B=3"}},
        IniCase{"HeadersCompareWithCase", {"[Main]", "A=1"}, {"[MAIN]", "A=2"}, {"[Main]", "A=1"}},
        IniCase{"EmptyPreviousGivesNewFile", {"[S]", "A=1"}, {}, {"[S]", "A=1"}},
        IniCase{"EmptyNewGivesPreviousFile", {}, {"[S]", "", "A=1"}, {"[S]", " ", "A=1"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PrintIniMerge, MatchesOnTheFirstFortyCharactersAndLeadsWithTheHeader) {
    const std::string key = Pad("REPORT-01", 40);
    const Lines fresh = {"! comment", key + "new-value-one", Pad("REPORT-02", 40) + "new-value-two", "short"};
    const Lines previous = {key + "site-value-x", Pad("REPORT-03", 40) + "dropped-entry"};
    const Lines expected = {"!hdr", key + "site-value-x", Pad("REPORT-02", 40) + "new-value-two"};
    EXPECT_EQ(MergePrintIniLines(fresh, previous, {"!hdr"}), expected);
}

TEST(PrintIniMerge, OneSideWithoutEntriesGivesTheOther) {
    const std::string entry = Pad("REPORT-01", 40) + "some-value-1";
    EXPECT_EQ(MergePrintIniLines({entry}, {"! only comments"}, {}), Lines{entry});
    EXPECT_EQ(MergePrintIniLines({"short"}, {entry}, {"!h"}), (Lines{"!h", entry}));
}

struct TableCase {
    const char* name;
    TextTableKind kind;
    std::string fresh;
    std::string existing;
    std::string expected;
};

class TableMerge : public testing::TestWithParam<TableCase> {};

TEST_P(TableMerge, CarriesTranslationsThatStillFit) {
    const TableCase& c = GetParam();
    const Lines out = MergeTextTableLines(c.kind, {c.fresh}, {c.existing}, {});
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0], c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TableMerge,
    testing::Values(
        TableCase{"SamePlaceholdersCarried", TextTableKind::Message,
                  MessageEntry("MSG1", ' ', "Title", "Item %s of %d"),
                  MessageEntry("MSG1", ' ', "Titel", "Exemplar %d von %s"),
                  MessageEntry("MSG1", ' ', "Titel", "Exemplar %d von %s")},
        TableCase{"ChangedPlaceholdersKeepNewAndMark", TextTableKind::Message,
                  MessageEntry("MSG1", ' ', "Title", "Item %s of %d"),
                  MessageEntry("MSG1", ' ', "Titel", "Exemplar %s"),
                  MessageEntry("MSG1", '#', "Title", "Item %s of %d")},
        TableCase{"MarkedExistingNeverCarried", TextTableKind::Window, WindowEntry("Dlg.Ok", ' ', "OK"),
                  WindowEntry("Dlg.Ok", '#', "Gut"), WindowEntry("Dlg.Ok", '#', "OK")},
        TableCase{"EscapedPercentIsNoPlaceholder", TextTableKind::Window,
                  WindowEntry("Dlg.Pct", ' ', "100 %s"), WindowEntry("Dlg.Pct", ' ', "\\%d hundert %s"),
                  WindowEntry("Dlg.Pct", ' ', "\\%d hundert %s")},
        TableCase{"NoMatchingKeyIsMarked", TextTableKind::Menu, WindowEntry("Menu.New", ' ', "New"),
                  WindowEntry("Menu.Old", ' ', "Alt"), WindowEntry("Menu.New", '#', "New")},
        TableCase{"ErrorTableHasNoPlaceholderCheck", TextTableKind::Error,
                  Pad("ERR-1", 44) + " " + Pad("Short", 20) + " " + "Long %s",
                  Pad("ERR-1", 44) + " " + Pad("Kurz", 20) + " " + "Lang",
                  Pad("ERR-1", 44) + " " + Pad("Kurz", 20) + " " + "Lang"},
        TableCase{"TabColKeysOnBothStretches", TextTableKind::TabCol,
                  Pad("SET", 20) + "   " + Pad("Title", 20) + " 01" + Pad("", 10),
                  Pad("SET", 20) + "   " + Pad("Titel", 20) + " 01" + Pad("", 10),
                  Pad("SET", 20) + "   " + Pad("Titel", 20) + " 01" + Pad("", 10)},
        TableCase{"TabColOtherColumnNumberIsNotTheSameEntry", TextTableKind::TabCol,
                  Pad("SET", 20) + "   " + Pad("Title", 20) + " 01" + Pad("", 10),
                  Pad("SET", 20) + "   " + Pad("Titel", 20) + " 02" + Pad("", 10),
                  Pad("SET", 20) + "#  " + Pad("Title", 20) + " 01" + Pad("", 10)},
        TableCase{"MonthTexts", TextTableKind::Month, "01 Jan January", "01 Gen Gennaio", "01 Gen Gennaio"},
        TableCase{"RequestLanguage", TextTableKind::ReqLng, "A E English", "A I Italiano", "A I Italiano"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TableMerge, DropsCommentsShortLinesAndEntriesTheNewTableLacks) {
    const Lines fresh = {"! new comment", "short", WindowEntry("A", ' ', "a"), WindowEntry("B", ' ', "b")};
    const Lines existing = {"! site comment", WindowEntry("B", ' ', "bb"), WindowEntry("Z", ' ', "zz")};
    const Lines expected = {"!hdr", WindowEntry("A", '#', "a"), WindowEntry("B", ' ', "bb")};
    EXPECT_EQ(MergeTextTableLines(TextTableKind::Window, fresh, existing, {"!hdr"}), expected);
    // Without a template the output begins with the first entry.
    EXPECT_EQ(MergeTextTableLines(TextTableKind::Window, fresh, existing, {}).front(),
              WindowEntry("A", '#', "a"));
}

class MergeFiles : public testing::Test {
  protected:
    fs::path Put(const std::string& name, const std::string& bytes) {
        vorla::test::WriteAll(dir_.path() / name, bytes);
        return dir_.path() / name;
    }
    MergeSetup Setup(int lastKind) const { return {lastKind, (dir_.path() / "hdr").string()}; }
    vorla::test::TempDir dir_;
};

TEST_F(MergeFiles, LongLinesAndLongFilesComeOutWhole) {
    const std::string longValue(600, 'v');
    std::string fresh = "[S]\r\nLong=x\r\n";
    std::string previous = "[S]\r\nLong=" + longValue + "\r\n";
    for (int i = 0; i < 5000; ++i) {
        fresh += "K" + std::to_string(i) + "=new\r\n";
        previous += "K" + std::to_string(i) + "=site\r\n";
    }
    const fs::path out = Put("out.ini", "old");
    ASSERT_EQ(MergeIniFile(Put("new.ini", fresh).string(), Put("prev.ini", previous).string(), out.string()),
              1);
    Lines lines;
    ASSERT_TRUE(ReadMergeLines(out.string(), lines));
    ASSERT_EQ(lines.size(), 5002u);
    EXPECT_EQ(lines[1], "Long=" + longValue);
    EXPECT_EQ(lines[5001], "K4999=site");
}

// The new file gives the entries and their order; the site's file the values of
// the entries both hold. Its own other entries go.
TEST_F(MergeFiles, PrintIniTakesTheEntriesOfTheNewFileAndTheValuesOfThePrevious) {
    auto entry = [](std::string key, const std::string& value) {
        key.resize(40, ' ');
        return key + value;
    };
    Put("hdr/printini.hdr", "! header\n");
    const fs::path fresh = Put("new.ini", "! new\n" + entry("A-REPORT", "new-value-of-a") + "\n" +
                                              entry("B-REPORT", "new-only-entry-b") + "\n");
    const fs::path previous = Put("prev.ini", entry("Z-REPORT", "site-only-entry") + "\n" +
                                                  entry("A-REPORT", "site-value-of-a") + "\n");
    const fs::path out = Put("print.ini", "");
    ASSERT_EQ(MergePrintIni(fresh.string(), previous.string(), out.string(), Setup(9)), 1);
    EXPECT_EQ(vorla::test::ReadAll(out), "! header\n" + entry("A-REPORT", "site-value-of-a") + "\n" +
                                             entry("B-REPORT", "new-only-entry-b") + "\n");
}

TEST_F(MergeFiles, UnreadableInputsLeaveTheOutputAsItWas) {
    const fs::path out = Put("out.ini", "kept\n");
    const fs::path some = Put("some.ini", "[S]\nA=1\n");
    EXPECT_EQ(MergeIniFile((dir_.path() / "missing").string(), some.string(), out.string()), 0);
    EXPECT_EQ(MergeIniFile(some.string(), (dir_.path() / "missing").string(), out.string()), 0);
    EXPECT_EQ(MergePrintIni((dir_.path() / "missing").string(), some.string(), out.string(), Setup(9)), 0);
    EXPECT_EQ(MergeTextTable(TextTableKind::Window, (dir_.path() / "missing").string(), out.string(),
                             out.string(), Setup(9)),
              0);
    EXPECT_EQ(vorla::test::ReadAll(out), "kept\n");
}

TEST_F(MergeFiles, UnwritableOutputFailsAndLeavesNothingBehind) {
    const fs::path some = Put("some.ini", "[S]\nA=1\n");
    Put("busy/inside", "x");  // a folder in the output's place cannot be replaced
    EXPECT_EQ(MergeIniFile(some.string(), some.string(), (dir_.path() / "busy").string()), 0);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_.path()), fs::directory_iterator()), 2);
}

TEST_F(MergeFiles, TableKindsAreTheProgramsParameter) {
    Put("hdr/toolbar.hdr", "! toolbar header\r\n");
    const fs::path fresh = Put("new.dat", WindowEntry("Tool.Save", ' ', "Save") + "\n");
    const fs::path existing = Put("eng/toolbar.dat", WindowEntry("Tool.Save", ' ', "Sichern") + "\n");
    EXPECT_EQ(MergeTextTable(TextTableKind::ToolBar, fresh.string(), existing.string(), existing.string(),
                             Setup(kVersionUtilityKinds)),
              0);
    EXPECT_EQ(MergeTextTable(TextTableKind::ToolBar, fresh.string(), existing.string(), existing.string(),
                             Setup(kPostInstallKinds)),
              1);
    EXPECT_EQ(vorla::test::ReadAll(existing),
              "! toolbar header\n" + WindowEntry("Tool.Save", ' ', "Sichern") + "\n");
    EXPECT_EQ(MergeTextTable(TextTableKind::MailHead, fresh.string(), existing.string(), existing.string(),
                             Setup(kPostInstallKinds)),
              0);
}

TEST_F(MergeFiles, MissingExistingTableMarksEveryEntryAndKeepsTheFileMode) {
    const fs::path fresh = Put("new.dat", WindowEntry("A", ' ', "a") + "\n");
    const fs::path out = Put("out.dat", "x\n");
    fs::permissions(out, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_EQ(MergeTextTable(TextTableKind::Window, fresh.string(), (dir_.path() / "missing").string(),
                             out.string(), Setup(9)),
              1);
    EXPECT_EQ(vorla::test::ReadAll(out), WindowEntry("A", '#', "a") + "\n");
    EXPECT_EQ(fs::status(out).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST(TableKinds, FileNamesMapBothWays) {
    EXPECT_EQ(TextTableKindOfFile("MESSAGE.DAT"), 2);
    EXPECT_EQ(TextTableKindOfFile("toolbar.dat"), 10);
    EXPECT_EQ(TextTableKindOfFile("other.dat"), 0);
    EXPECT_EQ(TextTableFileName(TextTableKind::ReqLng), "req_lng.dat");
}
