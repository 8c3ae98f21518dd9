// The language directories of the modules: templates, creation, removal, the update
// merge, refused codes and the module sheet's load and save.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "AdminFixture.h"
#include "core/DateFormatter.h"
#include "core/LanguageList.h"
#include "vorlaadm/languages/LanguageFiles.h"

namespace vorla::admin::test {
namespace {

std::string Pad(std::string text, std::size_t width) {
    text.resize(std::max(width, text.size()), ' ');
    return text;
}
// A Window/Hint line: key in 1-40, flag 41, text from 42.
std::string TextLine(const std::string& key, char flag, const std::string& text) {
    return Pad(key, 40) + std::string(1, flag) + text + "\r\n";
}
std::vector<std::string> Keys(const std::vector<TextTableEntry>& entries) {
    std::vector<std::string> keys;
    for (const auto& e : entries)
        keys.push_back(e.key.substr(0, e.key.find_last_not_of(' ') + 1) + "=" + e.flag + e.text);
    return keys;
}
TextTableEntry Text(const std::string& key, const std::string& flag, const std::string& text) {
    TextTableEntry e;
    e.key = key;
    e.flag = flag;
    e.text = text;
    return e;
}

class LanguageFilesTest : public AdminFixture {
  protected:
    void SetUp() override {
        AdminFixture::SetUp();
        modules_ = {"vorlacom", "vorlaadm", "pelvo"};
    }
    fs::path Tab(const std::string& module) const { return root_ / module / "tab"; }
    std::vector<std::string> modules_;
};

// The merge, table by table: which pass runs, what is refreshed, what stays.
TEST(MergeWithTemplateTest, PassesFollowTheCounts) {
    struct Case {
        const char* name;
        std::vector<TextTableEntry> language, templ;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"same keys: # entries refreshed, others kept",
         {Text("A", "#", "old a"), Text("B", " ", "mine b")},
         {Text("A", " ", "new a"), Text("B", " ", "new b")},
         {"A=#new a", "B= mine b"}},
        {"one key replaced: addition pass appends it",
         {Text("A", " ", "a"), Text("X", " ", "x")},
         {Text("A", " ", "a"), Text("B", " ", "b")},
         {"A= a", "X= x", "B=#b"}},
        {"two surplus, one missing: removal pass only",
         {Text("A", " ", "a"), Text("X", " ", "x"), Text("Y", " ", "y")},
         {Text("A", " ", "a"), Text("B", " ", "b")},
         {"A= a"}},
        {"two adjacent surplus entries go in one pass",
         {Text("A", " ", "a"), Text("X", " ", "x"), Text("Y", " ", "y"), Text("B", "#", "old")},
         {Text("A", " ", "a"), Text("B", " ", "b")},
         {"A= a", "B=#b"}},
        {"keys compare exactly, trailing blanks included",
         {Text("A ", " ", "a")},
         {Text("A", " ", "a")},
         {"A= a", "A=#a"}},
    };
    for (const Case& c : cases) {
        ModuleTables language, templ;
        language.window = c.language;
        templ.window = c.templ;
        MergeWithTemplate(TableKind::Window, language, templ);
        EXPECT_EQ(Keys(language.window), c.expected) << c.name;
    }
}

TEST(MergeWithTemplateTest, ErrorsMatchByKeyAndNumberAndColumnsByKeyAndColumn) {
    ModuleTables language, templ;
    ErrorTableEntry e;
    e.key = "GLOBAL";
    e.number = "-1";
    e.flag = "#";
    e.text = "old";
    language.error = {e};
    e.number = "-2";
    e.text = "other number";
    templ.error = {e};
    MergeWithTemplate(TableKind::Error, language, templ);
    ASSERT_EQ(language.error.size(), 2u);
    EXPECT_EQ(language.error[0].text, "old");
    EXPECT_EQ(language.error[1].number, "-2");
    EXPECT_EQ(language.error[1].flag, "#");

    TabColEntry col;
    col.key = "SET";
    col.flag = " ";
    col.firstNumber = 1;
    col.title = "Mine";
    language.tabCol = {col};
    for (int n = 1; n <= 3; ++n) {
        col.firstNumber = n;
        col.title = "Col" + std::to_string(n);
        templ.tabCol.push_back(col);
    }
    MergeWithTemplate(TableKind::TabCol, language, templ);
    ASSERT_EQ(language.tabCol.size(), 3u);
    EXPECT_EQ(language.tabCol[0].title, "Mine");
    EXPECT_EQ(language.tabCol[1].firstNumber, 2);
    EXPECT_EQ(language.tabCol[2].flag, "#");
}

TEST_F(LanguageFilesTest, TemplatesFallBackToEnglishAndAreFoundByName) {
    fs::rename(Tab("pelvo") / "xxx", Tab("pelvo") / "xxx_gone");
    fs::create_directories(Tab("vorlaadm") / "xxx_ger");
    Write(Tab("vorlaadm") / "xxx_ger" / "hint.dat", TextLine("GER_ONLY", ' ', "Nur"));
    LanguageTemplates templates;
    ASSERT_TRUE(templates.LoadAll(modules_));
    EXPECT_FALSE(templates.TemplatePresent());
    const TemplateTables* pelvo = templates.Find(2, "XXX");
    ASSERT_NE(pelvo, nullptr);
    EXPECT_EQ(pelvo->name, "XXX");
    EXPECT_FALSE(pelvo->tables.window.empty());  // read from ENG
    EXPECT_EQ(templates.Find(1, "XXX_GER")->tables.hint.size(), 1u);
    EXPECT_EQ(templates.Find(1, "XXX_ITA")->name, "XXX");
    // Month and Tab_col only in vorlacom, Toolbar only in vorlaadm.
    EXPECT_FALSE(templates.Find(0, "XXX")->tables.month.empty());
    EXPECT_FALSE(templates.Find(0, "XXX")->tables.tabCol.empty());
    EXPECT_TRUE(templates.Find(0, "XXX")->tables.toolbar.empty());
    EXPECT_FALSE(templates.Find(1, "XXX")->tables.toolbar.empty());
    EXPECT_TRUE(templates.Find(2, "XXX")->tables.tabCol.empty());
    LanguageTemplates none;
    EXPECT_FALSE(none.LoadAll({}));
}

TEST_F(LanguageFilesTest, CreatingALanguageCopiesTheTemplatesMarkedUntranslated) {
    LanguageTemplates templates;
    ASSERT_TRUE(templates.LoadAll(modules_));
    ASSERT_TRUE(CreateLanguageFiles(templates, "GER", nullptr));
    for (const std::string& module : modules_) {
        const fs::path dir = Tab(module) / "GER";
        ASSERT_TRUE(fs::is_directory(dir)) << module;
        ModuleTables read;
        ASSERT_EQ(ReadWindowTable((dir / "Window.dat").string(), read, nullptr), 1) << module;
        ASSERT_FALSE(read.window.empty());
        for (const auto& e : read.window)
            EXPECT_EQ(e.flag, "#") << module << " " << e.key;
        EXPECT_EQ(fs::exists(dir / "Month.dat"), module == "vorlacom") << module;
        EXPECT_EQ(fs::exists(dir / "Tab_col.dat"), module == "vorlacom") << module;
        EXPECT_EQ(fs::exists(dir / "Toolbar.dat"), module == "vorlaadm") << module;
        EXPECT_EQ(fs::exists(dir / "BatchLog.htm"), module == "vorlacom") << module;
    }
    EXPECT_EQ(Read(Tab("vorlacom") / "GER" / "BatchLog.htm"), Read(Tab("vorlacom") / "xxx" / "BatchLog.htm"));
}

TEST_F(LanguageFilesTest, CreatingOverAnExistingDirectoryUpdatesIt) {
    Write(Tab("pelvo") / "GER" / "Hint.dat", TextLine("MINE", ' ', "Meins"));
    LanguageTemplates templates;
    ASSERT_TRUE(templates.LoadAll(modules_));
    ASSERT_TRUE(CreateLanguageFiles(templates, "GER", nullptr));
    ModuleTables read;
    ASSERT_EQ(ReadHintTable((Tab("pelvo") / "GER" / "Hint.dat").string(), read, nullptr), 1);
    ASSERT_GT(read.hint.size(), 1u);
    EXPECT_EQ(read.hint[0].key.substr(0, 4), "MINE");
    EXPECT_EQ(read.hint[0].flag, " ");
    EXPECT_EQ(read.hint[1].flag, "#");
}

TEST_F(LanguageFilesTest, UpdateMakesAMissingDirectoryAndRefreshesUntranslatedTexts) {
    LanguageTemplates templates;
    ASSERT_TRUE(templates.LoadAll(modules_));
    ModuleTables tpl = templates.Find(2, "XXX")->tables;
    ASSERT_GE(tpl.hint.size(), 2u);
    const std::string first = tpl.hint[0].key, second = tpl.hint[1].key;
    // pelvo has ITA with one translated and one stale entry; the others have none.
    std::string bytes = TextLine(first, ' ', "Tradotto") + TextLine(second, '#', "stale");
    Write(Tab("pelvo") / "ITA" / "Hint.dat", bytes);
    const std::string untouchedMenu = TextLine("ONLY_MINE", ' ', "x");
    ASSERT_TRUE(UpdateLanguage(templates, "ITA", nullptr));
    ModuleTables read;
    ASSERT_EQ(ReadHintTable((Tab("pelvo") / "ITA" / "Hint.dat").string(), read, nullptr), 1);
    ASSERT_EQ(read.hint.size(), tpl.hint.size());
    EXPECT_EQ(read.hint[0].text, "Tradotto");
    EXPECT_EQ(read.hint[1].text, tpl.hint[1].text);
    EXPECT_EQ(read.hint[1].flag, "#");
    EXPECT_TRUE(fs::exists(Tab("vorlacom") / "ITA" / "Month.dat"));
    EXPECT_FALSE(fs::exists(Tab("vorlacom") / "ITA" / "BatchLog.htm"));  // the update copies no .htm
    EXPECT_TRUE(fs::exists(Tab("vorlaadm") / "ITA" / "Toolbar.dat"));
}

TEST_F(LanguageFilesTest, RefusedCodesTouchNothing) {
    Write(dir_.path() / "sentinel.dat", "keep");
    Write(root_ / "sentinel.dat", "keep");
    LanguageTemplates templates;
    ASSERT_TRUE(templates.LoadAll(modules_));
    const auto before = [&] {
        std::vector<std::string> names;
        for (const auto& e : fs::recursive_directory_iterator(dir_.path()))
            names.push_back(e.path().string());
        return names;
    }();
    for (const char* code : {"..", "x/", "XXX", "xxx", "", "A", "ABCD", "../.."}) {
        EXPECT_FALSE(CreateLanguageFiles(templates, code, nullptr)) << code;
        EXPECT_FALSE(UpdateLanguage(templates, code, nullptr)) << code;
        RemoveLanguageFiles(modules_, code);
    }
    std::vector<std::string> after;
    for (const auto& e : fs::recursive_directory_iterator(dir_.path()))
        after.push_back(e.path().string());
    EXPECT_EQ(after, before);
    EXPECT_EQ(Read(root_ / "sentinel.dat"), "keep");
    EXPECT_EQ(Read(dir_.path() / "sentinel.dat"), "keep");
}

TEST(LanguageCodeTest, Checks) {
    const std::vector<std::string> codes = {"ENG", "GER", "FR "};
    struct Case {
        const char* code;
        std::size_t index;
        LanguageCodeCheck expected;
    } cases[] = {
        {"ITA", 3, LanguageCodeCheck::Usable},      {"IT ", 3, LanguageCodeCheck::Usable},
        {"ger", 3, LanguageCodeCheck::Duplicate},   {"fr", 3, LanguageCodeCheck::Duplicate},
        {"GER", 1, LanguageCodeCheck::Usable},      {"XXX", 3, LanguageCodeCheck::Template},
        {"..", 3, LanguageCodeCheck::Unusable},     {"x/", 3, LanguageCodeCheck::Unusable},
        {"A", 3, LanguageCodeCheck::Unusable},      {"A B", 3, LanguageCodeCheck::Unusable},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckLanguageCode(c.code, codes, c.index), c.expected) << c.code;
    std::vector<std::string> ten;
    for (int i = 0; i < 10; ++i)
        ten.push_back("L" + std::to_string(i));
    EXPECT_EQ(CheckLanguageCode("NEW", ten, ten.size()), LanguageCodeCheck::TooMany);
    EXPECT_EQ(CheckLanguageCode("NEW", ten, 3), LanguageCodeCheck::Usable);
    EXPECT_EQ(TemplateNameForCode("GER"), "XXX_GER");
    EXPECT_EQ(TemplateNameForCode("SWE"), "XXX_SWE");
    EXPECT_EQ(TemplateNameForCode("ger"), "XXX");
}

TEST_F(LanguageFilesTest, RemovalEmptiesOnlyRealDirectoriesAndFollowsNoLink) {
    LanguageTemplates templates;
    ASSERT_TRUE(templates.LoadAll(modules_));
    ASSERT_TRUE(CreateLanguageFiles(templates, "GER", nullptr));
    // Elsewhere: a directory that a link in vorlaadm points to, and one a link inside pelvo's.
    const fs::path outside = dir_.path() / "outside";
    Write(outside / "precious.dat", "keep");
    fs::remove_all(Tab("vorlaadm") / "GER");
    fs::create_directory_symlink(outside, Tab("vorlaadm") / "GER");
    fs::create_directory_symlink(outside, Tab("pelvo") / "GER" / "link");
    fs::create_directories(Tab("vorlacom") / "GER" / "sub");
    RemoveLanguageFiles(modules_, "GER");
    EXPECT_EQ(Read(outside / "precious.dat"), "keep");
    EXPECT_TRUE(fs::is_symlink(Tab("vorlaadm") / "GER"));
    EXPECT_FALSE(fs::exists(Tab("pelvo") / "GER"));  // its link went, not what it named
    EXPECT_TRUE(fs::is_directory(Tab("vorlacom") / "GER" / "sub"));
    EXPECT_FALSE(fs::exists(Tab("vorlacom") / "GER" / "Window.dat"));
}

TEST_F(LanguageFilesTest, SheetSavesOnlyFlaggedTablesAndKeepsTheFlagOfAFailedWrite) {
    LanguageTemplates templates;
    ASSERT_TRUE(templates.LoadAll(modules_));
    ASSERT_TRUE(CreateLanguageFiles(templates, "GER", nullptr));
    const fs::path dir = Tab("vorlacom") / "GER";
    SheetTables sheet;
    LoadSheetTables("vorlacom", "GER", sheet);
    ASSERT_FALSE(sheet.tables.month.empty());
    ASSERT_FALSE(sheet.tables.tabCol.empty());
    const std::string hintBefore = Read(dir / "Hint.dat");
    const auto hintTime = fs::last_write_time(dir / "Hint.dat");
    sheet.tables.window[0].text = "Geändert";
    sheet.tables.window[0].flag = " ";
    sheet.tables.window[0].edited = true;
    sheet.saveFlags[7] = 1;
    sheet.changed = 1;
    // A Month.dat that cannot be replaced (a folder stands in its place for the moment).
    sheet.tables.month[0].text = "Januar";
    sheet.tables.month[0].edited = true;
    sheet.saveFlags[4] = 1;
    const std::string monthBefore = Read(dir / "Month.dat");
    fs::rename(dir / "Month.dat", dir / "Month.keep");
    fs::create_directories(dir / "Month.dat" / "in");
    EXPECT_FALSE(SaveSheetTables("vorlacom", "GER", sheet, nullptr));
    EXPECT_FALSE(BoxTexts().empty());
    fs::remove_all(dir / "Month.dat");
    fs::rename(dir / "Month.keep", dir / "Month.dat");
    EXPECT_EQ(sheet.saveFlags[4], 1);
    EXPECT_EQ(sheet.changed, 1);
    EXPECT_TRUE(SaveSheetTables("vorlacom", "GER", sheet, nullptr));
    EXPECT_EQ(sheet.saveFlags[4], 0);
    EXPECT_EQ(sheet.saveFlags[7], 0);
    EXPECT_EQ(sheet.changed, 0);
    EXPECT_EQ(Read(dir / "Hint.dat"), hintBefore);
    EXPECT_EQ(fs::last_write_time(dir / "Hint.dat"), hintTime);
    SheetTables again;
    LoadSheetTables("vorlacom", "GER", again);
    EXPECT_EQ(again.tables.window[0].text, "Geändert");
    EXPECT_EQ(again.tables.window[0].flag, " ");
    EXPECT_EQ(again.tables.month[0].text, "Januar");
    // The written month table reads back through the clients' date formatter.
    DateFormatter dates;
    dates.LoadMonthNames("GER");
    EXPECT_EQ(dates.GetLongMonthName(1), "Januar");
    EXPECT_EQ(dates.GetShortMonthName(2), "Feb");
    // Other modules' sheets have no Month or Tab_col.
    SheetTables pelvo;
    LoadSheetTables("pelvo", "GER", pelvo);
    EXPECT_TRUE(pelvo.tables.month.empty());
    EXPECT_FALSE(pelvo.tables.window.empty());
}

}  // namespace
}  // namespace vorla::admin::test
