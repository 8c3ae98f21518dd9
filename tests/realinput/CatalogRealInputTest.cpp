// The laid-out cataloguing client as a cataloguer uses it: logged in on the demo library,
// a word typed into the search tab's find form with real keys and Enter, the set shown,
// and its record handed to the editor with the brief page's Catalog button.
#include <string>

#include "realinput/RealInputSession.h"

namespace {

class CatalogRealInputTest : public vorla::test::RealInputSession {
  protected:
    CatalogRealInputTest() : RealInputSession("catalog", "Cataloguing") {}

    // The main tab strip's tab (0 administration, 1 search).
    void ClickMainTab(int tab) {
        const auto strips = Find(Tree(), "MainTabCtrl");
        ASSERT_EQ(strips.size(), 1u) << Query("tree");
        ASSERT_GT(strips[0].items.size(), static_cast<std::size_t>(tab));
        Click(strips[0].items[static_cast<std::size_t>(tab)]);
        ASSERT_TRUE(WaitUntil([&] {
            const auto now = Find(Tree(), "MainTabCtrl");
            return !now.empty() && now[0].items.size() > static_cast<std::size_t>(tab) &&
                   now[0].items[static_cast<std::size_t>(tab)].selected;
        })) << Query("tree");
    }
    // An entry of the search tab's tree (1 Find, 2 Browse, 3 Show); `page` is the form it shows.
    void OpenSearchPage(int entry, const std::string& page) {
        const auto trees = Find(Tree(), "SearchTree");
        ASSERT_EQ(trees.size(), 1u) << Query("tree");
        ASSERT_GT(trees[0].items.size(), static_cast<std::size_t>(entry));
        Click(trees[0].items[static_cast<std::size_t>(entry)]);
        ASSERT_TRUE(WaitUntil([&] { return !Find(Tree(), page).empty(); }))
            << BoxText(Tree()) << Query("tree");
    }
    // A control of the forms by its id, on show.
    void ClickControl(const std::string& type, int id) {
        const auto found = Find(Tree(), type, id);
        ASSERT_EQ(found.size(), 1u) << type << " " << id << "\n" << Query("tree");
        Click(found[0]);
    }
};

constexpr int kFirstFindText = 6648;
constexpr int kShowSet = 6603;
constexpr int kCatalogSet = 6009;

TEST_F(CatalogRealInputTest, AWordTypedInTheFindFormFindsTheRecordAndCatalogOpensIt) {
    StartClient();
    // Logged in on the demo library.
    const auto frame = Find(Tree(), "CatalogMainFrame");
    ASSERT_EQ(frame.size(), 1u);
    EXPECT_NE(frame[0].text.find("(DEMO)"), std::string::npos) << frame[0].text;
    EXPECT_NE(frame[0].text.find("User DEMO"), std::string::npos) << frame[0].text;

    ClickMainTab(1);
    OpenSearchPage(1, "SearchFind");
    ClickControl("AUnicodeEdit", kFirstFindText);
    ASSERT_TRUE(WaitUntil([&] {
        const auto edit = Find(Tree(), "AUnicodeEdit", kFirstFindText);
        return !edit.empty() && edit[0].focus;
    })) << Focused();
    // Each key typed once: the set's query is the word as typed.
    Type("quiet\n");
    ASSERT_TRUE(WaitUntil([&] {
        const auto show = Find(Tree(), "VorlaButton", kShowSet);
        return !show.empty() && show[0].enabled;
    })) << BoxText(Tree()) << Query("tree");
    Shot("catalog-find");
    ClickControl("VorlaButton", kShowSet);
    ASSERT_TRUE(WaitShows("(WRD = (quiet)) 1 records")) << BoxText(Tree()) << Query("tree");
    Shot("catalog-brief");

    // The brief page hands the record to the editor: no message box stops it, so the next
    // click (a modal box would take it) reaches the search tree.
    ClickControl("VorlaButton", kCatalogSet);
    OpenSearchPage(1, "SearchFind");
    EXPECT_EQ(BoxText(Tree()), "");
    ExpectQuietLog();
}

}  // namespace
