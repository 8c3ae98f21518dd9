#include "install/fenwyk/PostInstall.h"

#include <gtest/gtest.h>

#include "install/merge/InstallPaths.h"
#include "support/FileBytes.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;
using namespace vorla::install;
using vorla::test::ReadAll;
using vorla::test::WriteAll;

namespace {

std::string Entry(const std::string& key, char mark, const std::string& text) {
    std::string line = key;
    line.resize(40, ' ');
    return line + mark + text;
}

// A library.ini entry: the library code at 31..35.
std::string Library(const std::string& code, const std::string& rest) {
    std::string line = "LIBRARY";
    line.resize(31, ' ');
    line += code;
    line.resize(36, ' ');
    return line + rest;
}

class PostInstallTest : public testing::Test {
  protected:
    PostInstallTest() {
        fs::create_directories(dir_.path() / "root/vorlacom/tab");
        root_ = CheckedInstallRoot((dir_.path() / "root").string());
        Put("vorlacom/tab/app_root.dat", "! programs\npelvo     Circulation\nvorlacom  Common\nx\n");
    }
    std::string At(const std::string& relative) const { return root_ + "/" + relative; }
    void Put(const std::string& relative, const std::string& bytes) { WriteAll(At(relative), bytes); }
    std::string Get(const std::string& relative) const { return ReadAll(At(relative)); }
    PostInstall Make(InstallVersion current = {22, 1, 7}) {
        PostInstallHooks hooks;
        hooks.confirm = [this](const std::string& text, const std::string&) {
            questions_.push_back(text);
            return answer_;
        };
        hooks.startStep = [this](const std::string& program, const std::string& root) {
            EXPECT_EQ(root, root_);
            started_.push_back(program);
        };
        return PostInstall(root_, current, hooks);
    }

    vorla::test::TempDir dir_;
    std::string root_;
    bool answer_ = true;
    std::vector<std::string> questions_;
    std::vector<std::string> started_;
};

}  // namespace

TEST_F(PostInstallTest, ProgramDirectoriesAreCutToEightAndPlain) {
    Put("vorlacom/tab/app_root.dat", "pelvo     x\ncatalogue1 long\n../../etc  evil\n!vorlacom  c\n");
    EXPECT_EQ(Make().ReadProgramDirectories(), (std::vector<std::string>{"pelvo", "catalogu"}));
}

TEST_F(PostInstallTest, SavedLanguagesNewToTheInstallationAreCopiedOthersLeft) {
    Put("pelvo.sav/tab/chi/window.dat", "chinese\n");
    Put("pelvo.sav/tab/chi/notes.txt", "no\n");
    Put("pelvo.sav/tab/eng/window.dat", "site english\n");
    Put("pelvo.sav/tab/xxx/window.dat", "old template\n");
    Put("pelvo/tab/eng/window.dat", "new english\n");
    Put("pelvo.sav/tab/pelvo.ini", "[S]\nA=site\n");
    Put("pelvo/tab/pelvo.ini", "[S]\nA=new\n");
    Put("pelvo.sav/tab/GuiSys.ini", "site guisys");
    PostInstall work = Make();
    work.CopyPreviousInstallation();
    EXPECT_EQ(Get("pelvo/tab/chi/window.dat"), "chinese\n");
    EXPECT_FALSE(fs::exists(At("pelvo/tab/chi/notes.txt")));
    EXPECT_EQ(Get("pelvo/tab/eng/window.dat"), "new english\n");
    EXPECT_FALSE(fs::exists(At("pelvo/tab/xxx")));
    EXPECT_EQ(Get("pelvo/tab/xxx_tab/pelvo.sav"), "[S]\nA=site\n");
    EXPECT_EQ(Get("pelvo/tab/xxx_tab/pelvo.ini"), "[S]\nA=new\n");
    EXPECT_EQ(Get("pelvo/tab/GuiSys.ini"), "site guisys");
    work.UpdateIniFiles();
    EXPECT_EQ(Get("pelvo/tab/pelvo.ini"), "[S]\nA=site\n");
}

// print.ini of a program: the installation's new file (xxx_tab/print.ini) gives the
// entries, the site's saved file (xxx_tab/print.sav) the values it had.
TEST_F(PostInstallTest, PrintIniKeepsTheSitesValuesForTheNewEntries) {
    Put("pelvo/tab/xxx_tab/print.ini", Entry("A-REPORT", ' ', "new-value-of-a") + "\n" +
                                           Entry("B-REPORT", ' ', "new-only-entry-b") + "\n");
    Put("pelvo/tab/xxx_tab/print.sav", Entry("A-REPORT", ' ', "site-value-of-a") + "\n" +
                                           Entry("Z-REPORT", ' ', "site-only-entry") + "\n");
    Put("pelvo/tab/print.ini", Entry("A-REPORT", ' ', "new-value-of-a") + "\n" +
                                   Entry("B-REPORT", ' ', "new-only-entry-b") + "\n");
    Make().UpdateIniFiles();
    EXPECT_EQ(Get("pelvo/tab/print.ini"),
              Entry("A-REPORT", ' ', "site-value-of-a") + "\n" + Entry("B-REPORT", ' ', "new-only-entry-b") + "\n");
}

TEST_F(PostInstallTest, LibraryIniKeepsTheSitesLibrariesAndAppendsNewOnes) {
    Put("vorlacom.sav/tab/library.ini", "! site\n" + Library("LIB01", "site settings") + "\nshort line\n");
    Put("vorlacom/tab/library.ini",
        "! new\n" + Library("LIB01", "new settings") + "\n" + Library("LIB02", "new") + "\n");
    Make().MergeLibraryIni();
    EXPECT_EQ(Get("vorlacom/tab/library.ini"),
              "! site\n" + Library("LIB01", "site settings") + "\n" + Library("LIB02", "new") + "\n");
}

TEST_F(PostInstallTest, PreviousVersionFromVersionDatOrTheSavedProgram) {
    struct Case {
        const char* versionDat;  // null: none
        const char* program;     // null: none
        InstallVersion expected;
    } cases[] = {
        {"505140\n", "VorlaProductVersion=16.2.0.0;", {22, 1, 7}},
        {"! v\n505141\n", "VorlaProductVersion=16.2.0.0;", {16, 2, 0}},
        {nullptr, "no stamp here", {14, 1, 0}},
        {nullptr, nullptr, {22, 1, 7}},
    };
    for (const Case& c : cases) {
        fs::remove_all(At("vorlacom.sav"));
        fs::remove_all(At("pelvo.sav"));
        if (c.versionDat)
            Put("vorlacom.sav/tab/Version.dat", c.versionDat);
        if (c.program)
            Put("vorlacom.sav/bin/vorlacom", c.program);
        PostInstall work = Make();
        work.CopyPreviousInstallation();
        EXPECT_EQ(work.Previous(), c.expected)
            << (c.versionDat ? c.versionDat : "-") << (c.program ? c.program : "-");
    }
}

TEST_F(PostInstallTest, FirstSavedProgramDecidesAndNorrel2ReplacesNorrel) {
    Put("vorlacom/tab/app_root.dat", "norrel    x\npelvo     x\n");
    Put("norrel.sav/bin/norrel", "VorlaProductVersion=15.0.0.0;");
    Put("norrel2.sav/bin/norrel", "VorlaProductVersion=18.1.0.0;");
    Put("pelvo.sav/bin/pelvo", "VorlaProductVersion=20.1.0.0;");
    PostInstall work = Make();
    work.CopyPreviousInstallation();
    EXPECT_EQ(work.Previous(), (InstallVersion{18, 1, 0}));
    EXPECT_FALSE(fs::exists(At("norrel2.sav")));
}

TEST_F(PostInstallTest, RemovingTheOldSavedFolderNeverFollowsALink) {
    const fs::path outside = dir_.path() / "outside";
    WriteAll(outside / "sentinel", "sentinel");
    fs::create_directory_symlink(outside, At("norrel.sav"));
    fs::create_directories(At("norrel2.sav"));
    Make().CopyPreviousInstallation();
    EXPECT_EQ(ReadAll(outside / "sentinel"), "sentinel");
}

TEST_F(PostInstallTest, LanguageTablesMergeWithTheirGroupTemplateOrXxx) {
    Put("vorlacom/tab/conv_lng.dat", "GER G German\nCHI C Chinese\n");
    Put("pelvo/tab/xxx/window.dat", Entry("Dlg.Ok", ' ', "OK") + "\n" + Entry("Dlg.New", ' ', "New") + "\n");
    Put("pelvo/tab/ger/window.dat",
        Entry("Dlg.Ok", ' ', "Gut") + "\n" + Entry("Dlg.Gone", ' ', "Weg") + "\n");
    Put("vorlacom/tab/xxx/MailHead.dat", "mail head\n");
    Put("vorlacom/tab/chi/MailHead.dat", "site mail head\n");
    PostInstall work = Make();
    work.UpdateLanguageFiles();
    EXPECT_EQ(Get("pelvo/tab/ger/window.dat"),
              Entry("Dlg.Ok", ' ', "Gut") + "\n" + Entry("Dlg.New", '#', "New") + "\n");
    EXPECT_EQ(Get("pelvo/tab/chi/window.dat"),
              Entry("Dlg.Ok", '#', "OK") + "\n" + Entry("Dlg.New", '#', "New") + "\n");
    EXPECT_EQ(Get("vorlacom/tab/ger/MailHead.dat"), "mail head\n");
    EXPECT_EQ(Get("vorlacom/tab/chi/MailHead.dat"), "site mail head\n");
}

TEST_F(PostInstallTest, FreshInstallationMovesTheCjkTableAsideAndOffersNothing) {
    Put("vorlacom/tab/CJKNormalization.txt", "cjk");
    Put("vorlacom/tab/vorlacom.ini", "[Main]\n\nVersion=22.1\n");
    PostInstall work = Make();
    work.RunAll();
    EXPECT_FALSE(fs::exists(At("vorlacom/tab/CJKNormalization.txt")));
    EXPECT_EQ(Get("vorlacom/tab/xxx_tab/CJKNormalization.txt"), "cjk");
    EXPECT_EQ(Get("vorlacom/tab/vorlacom.ini"), "[Main]\n \nVersion=22.1\n");
    EXPECT_TRUE(questions_.empty());
    EXPECT_TRUE(started_.empty());
}

struct ChainCase {
    const char* name;
    InstallVersion previous;
    InstallVersion current;
    bool answer;
    const char* shown;  // in the question; null: no question
    std::vector<std::string> started;
};

class UpgradeChain : public PostInstallTest, public testing::WithParamInterface<ChainCase> {};

TEST_P(UpgradeChain, StartsEachStepOnceInOrder) {
    const ChainCase& c = GetParam();
    answer_ = c.answer;
    PostInstall work = Make(c.current);
    work.SetPrevious(c.previous);
    work.OfferUpgrade();
    if (c.shown) {
        ASSERT_EQ(questions_.size(), 1u);
        EXPECT_NE(questions_[0].find(std::string("Version ") + c.shown + "."), std::string::npos)
            << questions_[0];
    } else {
        EXPECT_TRUE(questions_.empty());
    }
    EXPECT_EQ(started_, c.started);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UpgradeChain,
    testing::Values(ChainCase{"From16_2",
                              {16, 2, 0},
                              {22, 1, 7},
                              true,
                              "16.2",
                              {"Rolv16_2", "Rolv17_1", "Rolv18_1", "Rolv19_0", "Rolv19_1", "Rolv19_2",
                               "Rolv20_0", "Rolv20_1", "Rolv20_2", "Rolv20_3", "Rolv21_0", "Rolv21_1",
                               "Rolv22_0"}},
                    ChainCase{"From20_1",
                              {20, 1, 0},
                              {22, 1, 7},
                              true,
                              "20.1",
                              {"Rolv20_1", "Rolv20_2", "Rolv20_3", "Rolv21_0", "Rolv21_1", "Rolv22_0"}},
                    ChainCase{"Unreadable14_1", {14, 1, 0}, {22, 1, 7}, true, "14.1", {"Rolv14_1"}},
                    ChainCase{"Old505Numbering", {505, 15, 1}, {22, 1, 7}, true, "15.2", {"Rolv15_2"}},
                    ChainCase{"AnswerNo", {16, 2, 0}, {22, 1, 7}, false, "16.2", {}},
                    ChainCase{"SameMajorRunsTheStepOnce", {22, 0, 0}, {22, 1, 7}, true, "22.0", {"Rolv22_0"}},
                    ChainCase{"SameVersionAsksNothing", {22, 1, 7}, {22, 1, 7}, true, nullptr, {}}),
    [](const auto& info) { return std::string(info.param.name); });
