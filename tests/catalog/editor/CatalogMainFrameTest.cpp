// The frame's library rules that stand on their own: the choice of the
// administrative library and the clean-up of old new local records.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <utime.h>

#include "catalog/editor/CatalogMainFrame.h"
#include "tests/catalog/editor/CatalogFixture.h"

namespace vorla::catalog::test {
namespace {

// Exercises the frame's decisions that need no running frame, by calling free functions and static
// members directly. The choices without side effects run through tables of cases whose name or
// input is printed on a failure. The clean-up and the date files do touch the disk, so those tests
// use the fixture's session folder and temporary folder and pass in the current time themselves.
TEST(ChooseAdmLibraryTest, SavedListedKnownAndFirst) {
    // Takes the place of the library lookup. ADM09 passes it, so that case shows that being known
    // is not enough without being listed.
    const auto known = [](const std::string& code) { return code != "UNKN1"; };
    struct Case {
        const char* name;
        std::string saved;
        std::vector<std::string> listed;
        std::string chosen;
    } cases[] = {
        {"the saved one, listed", "ADM02", {"ADM01", "ADM02"}, "ADM02"},
        {"saved, known but not listed", "ADM09", {"ADM01", "ADM02"}, "ADM01"},
        {"saved but unknown", "UNKN1", {"UNKN1", "ADM02"}, "ADM02"},
        {"none saved, first unknown", "", {"UNKN1", "ADM02"}, "ADM02"},
        {"none known", "", {"UNKN1"}, "UNKN1"},
        {"nothing listed", "ADM01", {}, ""},
    };
    // A saved code wins when it is both listed and known; otherwise the first known code of the
    // list is taken. With {UNKN1} alone nothing is known, yet the listed code is still returned,
    // and an empty list gives an empty code even though ADM01 is saved.
    for (const auto& c : cases) EXPECT_EQ(ChooseAdmLibrary(c.saved, c.listed, known), c.chosen) << c.name;
}

TEST(RemoteCatalogMenuTest, TheCommandsOfEachCatalogueType) {
    // Keeps the top-level ids alone and does not go down into children, which is why type 2, with
    // its submenus, is checked by position below.
    auto ids = [](int type) {
        std::vector<int> out;
        for (const auto& e : RemoteCatalogMenuEntries(type)) out.push_back(e.id);
        return out;
    };
    EXPECT_EQ(ids(6), (std::vector<int>{34349, 34350, 34351, 34361, 34354, 34367, 34357}));
    EXPECT_EQ(ids(4), (std::vector<int>{34349, 34350, 34351, 34361, 34353, 34366, 34356}));
    EXPECT_EQ(ids(1), (std::vector<int>{34349, 34350, 34351}));
    EXPECT_EQ(ids(12), ids(1));
    EXPECT_EQ(ids(8), (std::vector<int>{34370, 34351}));
    EXPECT_EQ(ids(50), (std::vector<int>{34368, 34369}));
    const auto two = RemoteCatalogMenuEntries(2);
    ASSERT_EQ(two.size(), 8u);  // four commands, a separator, three location submenus
    EXPECT_EQ(two[4].key, "");
    EXPECT_EQ(two[5].key, "ADD_LOCATION");
    EXPECT_EQ(two[7].children[2].id, 34357);
    EXPECT_EQ(two[6].children[0].id, 34365);
}

// A file named on the command line, or asked to be printed, ends the start: the client
// has no documents of its own.
TEST(CatalogCommandLineTest, AFileToOpenOrPrintEndsTheStart) {
    struct Case {
        std::vector<std::string> arguments;
        bool refused;
    };
    // A print switch is refused with or without a file after it and with either lead character,
    // while other switches do not count as files.
    const Case cases[] = {
        {{}, false},
        {{""}, false},
        {{"record.mrc"}, true},
        {{"/p", "record.mrc"}, true},
        {{"/PT"}, true},
        {{"-p"}, true},
        {{"/embedding"}, false},
        {{"-nologo"}, false},
    };
    for (const Case& c : cases) {
        std::string shown;
        // The brackets tell an empty argument, shown as [], from no arguments at all.
        for (const auto& a : c.arguments) shown += "[" + a + "]";
        EXPECT_EQ(CatalogApp::AsksForAFile(c.arguments), c.refused) << shown;
    }
}

// The name is what follows the last slash or backslash, so a server path cannot choose a folder on
// the client. What is left of "/srv/.." would be "..", which still leads elsewhere, so it becomes
// empty as well.
TEST(TranslatorFilesTest, LocalNamesArePlainNamesOnly) {
    struct Case {
        const char* remote;
        const char* local;
    } cases[] = {
        {"/srv/dict/hanja.dic", "hanja.dic"},
        {"C:\\dict\\hangul.dic", "hangul.dic"},
        {"plain.dic", "plain.dic"},
        {"/srv/dict/", ""},
        {"/srv/..", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CatalogMainFrame::TranslatorLocalName(c.remote), c.local) << c.remote;
}

class DeleteOldLocalDocumentsTest : public CatalogFixture {
  protected:
    // Writes a one-line record and sets its file times back from kNow, so the age is exact
    // whatever the machine's clock says.
    void Aged(const std::string& name, long long ageSeconds) {
        const fs::path p = session.DocFolder() / name;
        Write(p, "245   L $$aT\r\n");
        struct utimbuf times {};
        times.actime = times.modtime = static_cast<time_t>(kNow - ageSeconds);
        ASSERT_EQ(::utime(p.c_str(), &times), 0);
    }
    static constexpr long long kNow = 1800000000;
};

TEST_F(DeleteOldLocalDocumentsTest, OnlyOldNewRecordsGo) {
    Aged("NEW001.MRC", 3 * 86400);
    Aged("new002.mrc", 1 * 86400);
    Aged("KEEP.MRC", 30 * 86400);
    fs::create_directories(session.DocFolder() / "NEW003.MRC");     // a folder is no record
    EXPECT_EQ(CatalogMainFrame::DeleteOldLocalDocuments(kNow), 0);  // off without the setting
    // Two days is the limit now: NEW001 at three days goes and new002 at one day stays. KEEP.MRC
    // is far older but does not have the name of a new record.
    session.Setting("Editor", "DeleteTempDocumentsInterval", "2");
    EXPECT_EQ(CatalogMainFrame::DeleteOldLocalDocuments(kNow), 1);
    EXPECT_FALSE(fs::exists(session.DocFolder() / "NEW001.MRC"));
    EXPECT_TRUE(fs::exists(session.DocFolder() / "new002.mrc"));
    EXPECT_TRUE(fs::exists(session.DocFolder() / "KEEP.MRC"));
    EXPECT_TRUE(fs::is_directory(session.DocFolder() / "NEW003.MRC"));
    // A zero interval switches the clean-up off; it does not mean that everything is too old.
    session.Setting("Editor", "DeleteTempDocumentsInterval", "0");
    Aged("NEW004.MRC", 90 * 86400);
    EXPECT_EQ(CatalogMainFrame::DeleteOldLocalDocuments(kNow), 0);
}

TEST_F(DeleteOldLocalDocumentsTest, TheDateFileOfATranslatorFile) {
    const std::string path = (dir.path() / "hanja.dic").string();
    EXPECT_EQ(CatalogMainFrame::ReadFileDate(path), "");
    ASSERT_TRUE(CatalogMainFrame::WriteFileDate(path, "20261201 1200"));
    EXPECT_EQ(CatalogMainFrame::ReadFileDate(path), "20261201 1200");
    // The date lives beside the file under its name plus ".date". Just the first line counts,
    // without its trailing blanks and carriage return.
    Write(dir.path() / "hanja.dic.date", "20261202   \r\nsecond line\n");
    EXPECT_EQ(CatalogMainFrame::ReadFileDate(path), "20261202");
}

}  // namespace
}  // namespace vorla::catalog::test
