// The laid-out cataloguing client as a cataloguer uses it: logged in on the demo library,
// a record number typed into the record bar with Enter, and a word typed into the search
// tab's find form, the set shown and its record handed on with the brief page's Catalog
// button; each record ends on the record page.
#include <algorithm>
#include <string>

#include "realinput/RealInputSession.h"

namespace {

class CatalogRealInputTest : public vorla::test::RealInputSession {
  protected:
    CatalogRealInputTest() : RealInputSession("catalog", "Cataloguing") {}

    // The main tab strip's tab of that caption.
    void ClickMainTab(const std::string& caption) {
        const auto strips = Find(Tree(), "MainTabCtrl");
        ASSERT_EQ(strips.size(), 1u) << Query("tree");
        const auto tab = std::find_if(strips[0].items.begin(), strips[0].items.end(),
                                      [&](const Item& i) { return i.text == caption; });
        ASSERT_NE(tab, strips[0].items.end()) << caption << "\n" << Query("tree");
        const int index = tab->index;
        Click(*tab);
        ASSERT_TRUE(WaitUntil([&] {
            const auto now = Find(Tree(), "MainTabCtrl");
            return !now.empty() && now[0].items.size() > static_cast<std::size_t>(index) &&
                   now[0].items[static_cast<std::size_t>(index)].selected;
        })) << Query("tree");
    }
    // The record page shows a record: its title in the record bar, the record editor on show.
    bool RecordPageShows(const std::string& title) const {
        const auto tree = Tree();
        return Shows(tree, title) &&
               (!Find(tree, "::RecordEditorOld").empty() || !Find(tree, "::RecordEditorNew").empty());
    }
    bool WaitRecordPage(const std::string& title) {
        return WaitUntil([&] { return RecordPageShows(title); });
    }
    // An entry of the search tab's tree (1 Find, 2 Browse, 3 Show); `page` is the form it shows.
    void OpenSearchPage(int entry, const std::string& page) {
        WaitUntil([&] { return !Find(Tree(), "SearchTree").empty(); });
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

    ClickMainTab("Search");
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

    // The brief page hands the record on: the record page shows it, no message box. A
    // click the wait indicator took is made again while no record page shows.
    const auto catalogButton = [&]() -> std::optional<Node> {
        const auto buttons = Find(Tree(), "VorlaButton", kCatalogSet);
        return buttons.empty() ? std::nullopt : std::optional<Node>(buttons[0]);
    };
    ASSERT_TRUE(ClickUntil(catalogButton, [&] { return RecordPageShows("The Quiet Shelf"); }))
        << BoxText(Tree()) << Query("tree");
    EXPECT_EQ(BoxText(Tree()), "");
    Shot("catalog-record-from-search");
    ExpectQuietLog();
}

TEST_F(CatalogRealInputTest, ARecordNumberTypedIntoTheRecordBarOpensTheRecord) {
    StartClient();
    const auto tree = Tree();
    const Node* number = BarEdit(tree, "RecordBar", "VorlaEdit");
    ASSERT_NE(number, nullptr) << Query("tree");
    Click(*number);
    ASSERT_TRUE(FocusIn("RecordBar", "VorlaEdit")) << Focused();
    Type("1004\n");
    ASSERT_TRUE(WaitRecordPage("Night Trains")) << BoxText(Tree()) << Query("tree");
    EXPECT_EQ(BoxText(Tree()), "");
    // The bar is emptied for the next number.
    const auto after = Tree();
    ASSERT_NE(BarEdit(after, "RecordBar", "VorlaEdit"), nullptr);
    EXPECT_EQ(BarEdit(after, "RecordBar", "VorlaEdit")->text, "");
    Shot("catalog-record-bar");
    ExpectQuietLog();
}

}  // namespace
