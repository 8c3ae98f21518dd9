#include "install/rolv/UpgradeSteps.h"

#include <gtest/gtest.h>

#include "InstallRootFixture.h"
#include "install/merge/InstallPaths.h"
#include "platform/profile/IniFile.h"
#include "support/FileBytes.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;
using namespace vorla::install;
using vorla::test::ReadAll;
using vorla::test::WriteAll;

namespace {

class Upgrade : public vorla::test::InstallRootTest {};

// A TRANS_LOG_LIST line: set name to 20, mark, title to 23..43, number at 45-46, rest.
std::string Column(char mark, const std::string& title, const std::string& number, const std::string& rest) {
    std::string line = "TRANS_LOG_LIST";
    line.resize(20, ' ');
    line += mark;
    line += "  ";
    std::string t = title;
    t.resize(21, ' ');
    line += t + number + rest;
    return line;
}

}  // namespace

TEST_F(Upgrade, VersionStampCopiesPresentValuesOnly) {
    Put("vorlacom/tab/vorlacom.ini", "[Main]\r\nVersion=16.2\r\n");
    StampVersion(root_);
    EXPECT_EQ(Setting("vorlacom/tab/vorlacom.ini", "Main", "Version"), "16.2");
    Put("vorlacom/tab/xxx_tab/vorlacom.ini", "[Main]\r\nVersion=\r\n");
    StampVersion(root_);
    EXPECT_EQ(Setting("vorlacom/tab/vorlacom.ini", "Main", "Version"), "");
    Put("vorlacom/tab/xxx_tab/vorlacom.ini", "[Main]\r\nVersion=22.1\r\n");
    StampVersion(root_);
    EXPECT_EQ(Setting("vorlacom/tab/vorlacom.ini", "Main", "Version"), "22.1");
}

TEST_F(Upgrade, EveryNamedStepExistsAndRolv17And19OnlyStamp) {
    for (const std::string& name : RolvProgramNames()) EXPECT_NE(FindRolvProgram(name), nullptr) << name;
    EXPECT_EQ(FindRolvProgram("rolv99_9"), nullptr);
    Put("vorlacom/tab/xxx_tab/vorlacom.ini", "[Main]\nVersion=22.1\n");
    Put("vorlacom/tab/vorlacom.ini", "[Main]\nVersion=17.0\nOther=1\n");
    std::vector<std::string> shown;
    RunUpgradeProgram(
        *FindRolvProgram("Rolv19_0"), root_,
        [&](const std::string& stage, const std::string& item) { shown.push_back(stage + "|" + item); });
    EXPECT_EQ(Setting("vorlacom/tab/vorlacom.ini", "Main", "Version"), "22.1");
    EXPECT_EQ(Setting("vorlacom/tab/vorlacom.ini", "Main", "Other"), "1");
    const std::vector<std::string> expected = {
        "Updating INI files...|", "Updating INI files...|Update Version number", "Updating INI files...|"};
    EXPECT_EQ(shown, expected);
}

TEST_F(Upgrade, ConversionTableFromTheSavedSettings) {
    Put("vorlacom/hdr/Convert.hdr", "! conversions   \r\n! columns\r\n");
    Put("catalog.sav/tab/catalog.ini",
        "[Main]\nConvert1=x,y,z,w\n  [ConvertFile]  \n; comment\n"
        "Convert1=first,second,third,fourth\n"
        "Convert2=a,b,c,d,e,f\n"
        "Convert3=a,b,c\n"
        "Convert101=a,b,c,d\n"
        "[Next]\nConvert4=a,b,c,d\n");
    ConvertConversionTable(root_);
    const std::string expected = std::string("! conversions\n! columns\n\n") + "third      fourth" +
                                 std::string(14, ' ') + " " + std::string(20, ' ') + " second\n" +
                                 "c          d" + std::string(19, ' ') + " e,f" + std::string(17, ' ') +
                                 " b\n" + "Convert3=a,b,c\n";
    EXPECT_EQ(Get("catalog/tab/Convert.ini"), expected);
}

TEST_F(Upgrade, ErrorActionsSavedValuesFirstThenNewKeys) {
    Put("pelvo.sav/tab/GuiSys.ini", "[Other]\nA=0\n[ErrorAction]\nE1=saved1\nE2=saved2\n[Tail]\nX=1\n");
    Put("pelvo/tab/pelvo.ini", "[Main]\n  Key = 1  \n[ErrorAction]\nE2=new2\nE3=new3\n\n[After]\nZ=1\n");
    CarryErrorActions(root_);
    EXPECT_EQ(Get("pelvo/tab/pelvo.ini"),
              "[Main]\nKey = 1\n[ErrorAction]\nE1=saved1\nE2=saved2\nE3=new3\n\n[After]\nZ=1\n");
}

TEST_F(Upgrade, ErrorActionsNeedTheirFiles) {
    Put("pelvo/tab/pelvo.ini", "[ErrorAction]\nE=1\n");
    CarryErrorActions(root_);
    EXPECT_EQ(Get("pelvo/tab/pelvo.ini"), "[ErrorAction]\nE=1\n");
}

TEST_F(Upgrade, HtmlPrintHeaderAndFooterBecomeFragments) {
    Put("vorlacom.sav/bin/htmlprint.ini.new",
        "[Options]\nPartialNameMatching=1\nFooterLocation=2\nHeaderLocation=9\n");
    Put("vorlacom/bin/htmlprint.ini",
        "[Options]\nDefPrinter=lp0\nPrinter=lp1\n[HEADER]\nSkipFirst=1\nFONTNAME=Arial\nFONTSTYLE="
        "BI\nFONTSIZE=10\n"
        "FONTCOLOR=clRed\nLEFT=Page\n[FOOTER]\nFONTCOLOR=cl\n");
    ConvertHtmlPrintSettings(root_);
    const std::string file = "vorlacom/bin/htmlprint.ini";
    EXPECT_EQ(Setting(file, "Options", "DefPrinter"), "NotFound");
    EXPECT_EQ(Setting(file, "Options", "Printer"), "");
    EXPECT_EQ(Setting(file, "Options", "PartialNameMatching"), "1");
    EXPECT_EQ(Setting(file, "Options", "UseDefaultPrinter"), "NotFound");
    EXPECT_EQ(Setting(file, "Options", "HeaderLocation"), "1");
    EXPECT_EQ(Setting(file, "Options", "FooterLocation"), "2");
    EXPECT_EQ(Setting(file, "HEADER", "FONTNAME"), "NotFound");
    const std::string header = Setting(file, "Options", "HTMLHEADER");
    EXPECT_NE(header.find("font-family: Arial; font-size:10pt; color:Red; font: italic; text-decoration:; "
                          "font-weight:bold;"),
              std::string::npos)
        << header;
    EXPECT_NE(header.find("<td width=\"33%\">Page</td> <td width=\"33%\"></td><td width=\"33%\"></td>"),
              std::string::npos)
        << header;
    EXPECT_EQ(Setting(file, "Options", "HTMLFOOTER"), "NotFound");  // no texts: no fragment
    // A second run finds nothing more to convert.
    ConvertHtmlPrintSettings(root_);
    EXPECT_EQ(Setting(file, "Options", "HTMLHEADER"), header);
}

TEST(TransLogColumns, OldEightColumnsBecomeTheNewSet) {
    const std::vector<std::string> templ = {
        Column(' ', "Date", "01", " T1"),   Column(' ', "Time", "02", " T2"),
        Column(' ', "Action", "03", " T3"), Column(' ', "Station", "04", " T4"),
        Column(' ', "Item", "05", " T5"),   Column(' ', "Patron", "06", " T6"),
        Column(' ', "Staff", "07", " T7"),  Column(' ', "Note", "08", " T8"),
    };
    // Column 01 as the user left it (blank mark): its first 47 characters stay.
    EXPECT_EQ(UpdateTransLogColumn(Column(' ', "Datum", "01", " old"), templ),
              std::vector<std::string>{Column(' ', "Datum", "01", " T1")});
    // Column 01 marked untranslated: the template with the mark.
    EXPECT_EQ(UpdateTransLogColumn(Column('#', "Datum", "01", " old"), templ),
              std::vector<std::string>{Column('#', "Date", "01", " T1")});
    // Column 03 takes the template's title and gets the mark in any case.
    EXPECT_EQ(UpdateTransLogColumn(Column(' ', "Aktion", "03", " old"), templ),
              std::vector<std::string>{Column('#', "Action", "03", " T3")});
    // Old 04 gives a new marked 04 and moves to 05.
    EXPECT_EQ(UpdateTransLogColumn(Column(' ', "Exemplar", "04", " old"), templ),
              (std::vector<std::string>{Column('#', "Station", "04", " T4"),
                                        Column(' ', "Exemplar", "05", " T5")}));
    EXPECT_EQ(UpdateTransLogColumn(Column(' ', "Benutzer", "07", " old"), templ),
              std::vector<std::string>{Column(' ', "Benutzer", "08", " T8")});
    EXPECT_TRUE(UpdateTransLogColumn(Column(' ', "Notiz", "08", " old"), templ).empty());
    // A line that matches its template (mark aside) stays.
    EXPECT_EQ(UpdateTransLogColumn(Column('#', "Item", "05", " T5"), templ),
              std::vector<std::string>{Column('#', "Item", "05", " T5")});
}

TEST_F(Upgrade, TransLogColumnsPerLanguageFromBelowTheRoot) {
    Put("vorlacom/tab/conv_lng.dat", "! languages\nGER G German\nCHI\nchi C Chinese\n../ X Bad\n");
    Put("vorlacom/tab/XXX/tab_col.dat",
        Column(' ', "Date", "01", " T1") + "\n" + Column(' ', "Item", "02", " T2") + "\n");
    const std::string old = "! head\n" + Column(' ', "Datum", "01", " old") + "\nOTHER\n";
    Put("vorlacom/tab/GER/tab_col.dat", old);
    const std::string matching = Column('#', "Date", "01", " T1") + "\n";
    Put("vorlacom/tab/chi/tab_col.dat", matching);
    UpdateTransLogColumns(root_);
    EXPECT_EQ(Get("vorlacom/tab/GER/tab_col.dat"),
              "! head\n" + Column(' ', "Datum", "01", " T1") + "\nOTHER\n\n");
    EXPECT_EQ(Get("vorlacom/tab/chi/tab_col.dat"), matching);
    EXPECT_FALSE(fs::exists(At("vorlacom/tab/GER/tab_col.dat.tmp")));
}

TEST_F(Upgrade, TransLogColumnsNameEachLanguageAndTakeFiftyAtMost) {
    std::string list;
    for (int i = 0; i < 51; ++i) list += "L" + std::to_string(10 + i) + " Language\n";
    Put("vorlacom/tab/conv_lng.dat", list);
    std::vector<std::string> items;
    RunUpgradeProgram(*FindRolvProgram("Rolv20_1"), root_, [&](const std::string& stage, const std::string& item) {
        if (stage == "Updating Language Configuration files..." && !item.empty())
            items.push_back(item);
    });
    ASSERT_EQ(items.size(), 51u);  // the item itself, then one text per language
    EXPECT_EQ(items[0], "Update TAB_COL.DAT settings");
    EXPECT_EQ(items[1], "Update L10 TAB_COL.DAT settings");
    EXPECT_EQ(items[50], "Update L59 TAB_COL.DAT settings");
}

TEST_F(Upgrade, LanguageCodesSkipShortCommentAndPathLikeLines) {
    Put("vorlacom/tab/conv_lng.dat", "!ENG E English\nENG\nITA I Italiano\n../ X Evil\nA/B X Evil\n");
    EXPECT_EQ(ReadLanguageCodes(At("vorlacom/tab/conv_lng.dat")), std::vector<std::string>{"ITA"});
}

TEST_F(Upgrade, WritesStayBelowTheRootAndKeepTheFileOnFailure) {
    const fs::path outside = dir_.path() / "outside";
    WriteAll(outside / "pelvo.ini", "[ErrorAction]\nE=1\n");
    fs::create_directories(At("pelvo"));
    fs::create_directory_symlink(outside, At("pelvo/tab"));
    Put("pelvo.sav/tab/GuiSys.ini", "[ErrorAction]\nE=evil\n");
    CarryErrorActions(root_);
    EXPECT_EQ(ReadAll(outside / "pelvo.ini"), "[ErrorAction]\nE=1\n");
    EXPECT_FALSE(WriteUpgradeLines(root_, (outside / "x").string(), {"x"}));
    // A folder in the target's place cannot be replaced: the write fails, the folder stays.
    fs::create_directories(At("vorlacom/tab/busy/inner"));
    EXPECT_FALSE(WriteUpgradeLines(root_, At("vorlacom/tab/busy"), {"x"}));
    EXPECT_TRUE(fs::is_directory(At("vorlacom/tab/busy/inner")));
}
