// The Items tab in the cataloguing frame against the demo server: both layouts
// of the item tree, the counts the server gives beside its entries, the pages
// built once with their heights, and the item information page.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "core/ClientSettings.h"
#include "search/SearchFull.h"
#include "catalog/records/requests/ItemHeadingRequests.h"
#include "forms/ATabBrowser.h"
#include "items/ItemExpand.h"
#include "items/ItemsList.h"
#include "platform/win/Window.h"
#include "tests/catalog/items/ItemsFrameFixture.h"
#include "support/Snapshots.h"

namespace vorla::catalog::test {
namespace {

namespace fs = std::filesystem;

std::vector<int> Ids(const std::vector<DeskTreeItem>& items) {
    std::vector<int> ids;
    for (const auto& i : items) ids.push_back(i.id * 100 + (i.parent < 0 ? 99 : i.parent));
    return ids;
}

TEST(ItemTreeLayoutTest, TheEntriesOfEachLayout) {
    // id * 100 + parent (99 for a top-level entry).
    EXPECT_EQ(Ids(ItemTree::Layout(false)),
              (std::vector<int>{99, 200, 399, 403, 1103, 503, 999, 1099, 199, 899}));
    EXPECT_EQ(Ids(ItemTree::Layout(true)), (std::vector<int>{699, 999, 1099, 799}));
}

TEST(C0170RecordTest, TheRecordsWidths) {
    auto record = requests::MakeRecord<C0170Record>();
    EXPECT_EQ(record->OffsetOf("count 8") + 50, C0170Record::kWireLength);
}

class ItemPagesTest : public ItemsFrameFixture {};

TEST_F(ItemPagesTest, AnItemLookedUpShowsItsPagesWithCounts) {
    ASSERT_TRUE(StartFrame());
    ItemTree* tree = Tree();
    ASSERT_NE(tree, nullptr);
    EXPECT_FALSE(tree->HolLayout());
    // Without a record no count is asked for.
    EXPECT_EQ(tree->GetItemText(tree->ItemOf(ItemTree::kItemsList)), "Items ");
    ASSERT_EQ(frame_->ShowItemsByBarcode("DEMOA", "B1001"), 0);
    EXPECT_EQ(frame_->Items().AdmNumber(), 1001);
    const std::string items = tree->GetItemText(tree->ItemOf(ItemTree::kItemsList));
    EXPECT_EQ(items, "Items (2)");
    EXPECT_NE(tree->GetItemText(tree->ItemOf(ItemTree::kItem)).find("B1001"), std::string::npos);
    EXPECT_EQ(tree->GetItemText(tree->ItemOf(ItemTree::kHolItem)), "");  // not in this layout
    EXPECT_EQ(tree->ItemOf(ItemTree::kHolItem), 0u);
    EXPECT_EQ(frame_->CurrentTab(), CatalogMainFrame::kItemsTab);
    EXPECT_EQ(tree->GetStatusText(), frame_->Items().Title());

    // Each page is built once: showing it again shows the same views.
    CatalogItemTreePages* pages = Pages();
    ASSERT_NE(pages, nullptr);
    ASSERT_NE(pages->View("ItemsList"), nullptr);
    win::Window* list = pages->View("ItemsList");
    tree->SelectItemById(ItemTree::kItem);
    ASSERT_NE(pages->View("ItemInfo"), nullptr);
    auto* info = dynamic_cast<ItemInfo*>(pages->View("ItemInfo"));
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->IsVisible());
    tree->SelectItemById(ItemTree::kItemsList);
    EXPECT_EQ(pages->View("ItemsList"), list);
    EXPECT_TRUE(list->IsVisible());
    for (int id : {ItemTree::kBibInfo, ItemTree::kAllHistory, ItemTree::kHistory, ItemTree::kPelvoSummary,
                   ItemTree::kDocTriggerList, ItemTree::kPelvoLog})
        EXPECT_EQ(tree->SelectItemById(id), 1) << id;
    EXPECT_NE(pages->View("ItemHistoryList:all"), nullptr);
    EXPECT_NE(pages->View("ItemHistoryList"), nullptr);
    EXPECT_NE(pages->View("ItemHistoryList:all"), pages->View("ItemHistoryList"));
    EXPECT_NE(pages->View("DocTriggerListExpand"), nullptr);
    // No object chosen: the object page is empty and asks nothing.
    EXPECT_EQ(tree->SelectItemById(ItemTree::kObject), 1);
    auto* object = dynamic_cast<ObjectInfo*>(pages->View("ObjectInfo"));
    ASSERT_NE(object, nullptr);
    EXPECT_FALSE(object->IsFormEnabled());
    EXPECT_EQ(tree->SelectItemById(ItemTree::kPelvoLog), 1);
    EXPECT_EQ(tree->GetStatusText(), "");  // the circulation log shows none
    EXPECT_EQ(Boxes(), "");

    const fs::path out = vorla::test::SnapshotFolder("VORLA_CATALOG_SNAPSHOTS", dir_.path());
    for (char direction : {'L', 'R'}) {
        if (direction == 'R') {
            ASSERT_EQ(frame_->Send(win::msg::LanguageChanged, 1, 'R'), 1);
        }
        const std::string suffix = direction == 'R' ? "-rtl.png" : "-ltr.png";
        tree->SelectItemById(ItemTree::kItemsList);
        EXPECT_TRUE(win::SaveWindowImage(*frame_, (out / ("catalog-items-tab" + suffix)).string()));
        tree->SelectItemById(ItemTree::kItem);
        EXPECT_TRUE(win::SaveWindowImage(*frame_, (out / ("catalog-item-info" + suffix)).string()));
    }
}

TEST_F(ItemPagesTest, EverySeededRecordShowsItsItemsWithoutAnError) {
    ASSERT_TRUE(StartFrame());
    for (long doc : {1001, 1002, 1007}) {
        ASSERT_EQ(frame_->ShowAdmItems("DEMOA", doc, 0), 0) << doc;
        EXPECT_EQ(Boxes(), "") << doc;
    }
}

// The item tree, the full record and the cataloguing tables read [General] HOLItemSupport
// through one reader: exactly "Y" or "y".
TEST_F(ItemPagesTest, TheHoldingsItemsSettingReadsAlikeEverywhere) {
    struct Case {
        const char* value;
        bool on;
    } cases[] = {{"y", true}, {"Y", true}, {"YES", false}, {"N", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        ASSERT_NE(WriteProgramSetting("General", "HOLItemSupport", c.value), 0);
        EXPECT_EQ(ItemTree::HolItemSupportSetting(), c.on);
        EXPECT_EQ(ReadHolItemSupport(), c.on);
    }
}

TEST_F(ItemPagesTest, SavedHeightsAndTheirMinimum) {
    ASSERT_TRUE(StartFrame());
    frame_->Move({0, 0, 1100, 1000});  // room for the tallest page
    frame_->RecalcLayout();
    CatalogItemTreePages* pages = Pages();
    ASSERT_NE(pages, nullptr);
    ASSERT_GE(pages->Entries().size(), 12u);
    const int tall = pages->MinimumHeight(CatalogItemTreePages::kItems) + 100;
    pages->Entries()[CatalogItemTreePages::kItems].height = 0;
    pages->Entries()[CatalogItemTreePages::kDocTriggers].height = -1;
    pages->Entries()[CatalogItemTreePages::kPelvoLog].height = tall;
    for (int page : {CatalogItemTreePages::kItems, CatalogItemTreePages::kDocTriggers, CatalogItemTreePages::kPelvoLog})
        ASSERT_TRUE(pages->ShowPage(page));
    EXPECT_EQ(pages->Entries()[CatalogItemTreePages::kItems].height, pages->MinimumHeight(CatalogItemTreePages::kItems));
    EXPECT_EQ(pages->MinimumHeight(CatalogItemTreePages::kItems), pages->DefaultHeight() + 25);
    EXPECT_EQ(pages->Entries()[CatalogItemTreePages::kDocTriggers].height, pages->DefaultHeight() + 160);
    EXPECT_EQ(pages->Entries()[CatalogItemTreePages::kPelvoLog].height, tall);
    EXPECT_FALSE(pages->ShowPage(12));
}

TEST_F(ItemPagesTest, AFailedCountLeavesTheEntriesWithoutCounts) {
    ASSERT_TRUE(StartFrame());
    ItemTree* tree = Tree();
    ASSERT_NE(tree, nullptr);
    ASSERT_EQ(frame_->ShowAdmItems("DEMOA", 1001, 0), 0) << Boxes();
    EXPECT_EQ(tree->GetItemText(tree->ItemOf(ItemTree::kItemsList)), "Items (2)");
    // The server goes away: the counts cannot be asked for, and the failure is shown.
    server_.reset();
    tree->UpdateItemTexts();
    EXPECT_NE(Boxes(), "");
    EXPECT_EQ(tree->GetItemText(tree->ItemOf(ItemTree::kItemsList)), "Items ");
    EXPECT_EQ(tree->GetItemText(tree->ItemOf(ItemTree::kAllHistory)), "All history ");
    // CLEAR_ITEM: without a record the information page is empty and disabled, and nothing is asked.
    const std::size_t boxes = script_->MessageBoxes().size();
    frame_->ClearItemsTab();
    tree->SelectItemById(ItemTree::kItem);
    EXPECT_EQ(script_->MessageBoxes().size(), boxes);
    auto* info = dynamic_cast<ItemInfo*>(Pages()->View("ItemInfo"));
    ASSERT_NE(info, nullptr);
    EXPECT_FALSE(info->IsFormEnabled());
}

TEST_F(ItemPagesTest, TheItemsSetReloadsOnlyAnExistingItemsPage) {
    ASSERT_TRUE(StartFrame());
    CatalogItemTreePages* pages = Pages();
    ASSERT_NE(pages, nullptr);
    pages->ReloadItemsSet();  // no items page yet: nothing happens
    EXPECT_EQ(pages->View("ItemsList"), nullptr);
    ASSERT_EQ(frame_->ShowItemsByBarcode("DEMOA", "B1001"), 0);
    ASSERT_NE(pages->View("ItemsList"), nullptr);
    pages->ReloadItemsSet();
    EXPECT_EQ(Boxes(), "");
}

// An item added through the items page's form is counted by the tab's tree at once.
TEST_F(ItemPagesTest, AnItemAddedInTheFormIsCountedByTheTreeAtOnce) {
    ASSERT_TRUE(StartFrame());
    ASSERT_EQ(frame_->ShowItemsByBarcode("DEMOA", "B1001"), 0);
    ItemTree* tree = Tree();
    ASSERT_EQ(tree->GetItemText(tree->ItemOf(ItemTree::kItemsList)), "Items (2)");
    auto* list = dynamic_cast<murek::ItemsList*>(Pages()->View("ItemsList"));
    auto* form = dynamic_cast<murek::ItemExpand*>(Pages()->View("ItemExpand"));
    ASSERT_NE(list, nullptr);
    ASSERT_NE(form, nullptr);
    list->OnNew();
    ASSERT_NE(form->Child(murek::ItemExpand::kBarcode), nullptr);
    form->Child(murek::ItemExpand::kBarcode)->SetText("B9001");
    form->Child(murek::ItemExpand::kSubLibrary)->SetText("MAIN");
    form->Send(win::msg::Command, win::MakeWParam(murek::ItemExpand::kUpdate, win::notify::Clicked), 0);
    EXPECT_EQ(Boxes(), "");
    EXPECT_EQ(tree->GetItemText(tree->ItemOf(ItemTree::kItemsList)), "Items (3)");
}

// Another program's record shown with its holdings: the Items tab opens at the objects
// list of the record's items.
TEST_F(ItemPagesTest, TheHoldingsOfARecordOpenAtItsObjects) {
    ASSERT_TRUE(StartFrame());
    ASSERT_EQ(frame_->ShowHoldings("", "DEMO", 1001, 0), 0) << Boxes();
    EXPECT_EQ(frame_->CurrentTab(), CatalogMainFrame::kItemsTab);
    ASSERT_NE(Tree(), nullptr);
    EXPECT_EQ(Tree()->GetSelectedId(), ItemTree::kObjectsList);
}

class HolItemsLayoutTest : public ItemsFrameFixture {
    std::string ExtraSettings() const override { return "[General]\nHOLItemSupport=Y\n"; }
};

TEST_F(HolItemsLayoutTest, OnlyTheHoldingsObjectAndRecordEntriesExist) {
    ASSERT_TRUE(StartFrame());
    ItemTree* tree = Tree();
    ASSERT_NE(tree, nullptr);
    EXPECT_TRUE(tree->HolLayout());
    for (int id : {0, 1, 2, 3, 4, 5, 8, 11}) EXPECT_EQ(tree->ItemOf(id), 0u) << id;
    for (int id : {6, 7, 9, 10}) EXPECT_NE(tree->ItemOf(id), 0u) << id;
    // The holdings entries show no count and no separator.
    EXPECT_EQ(tree->GetItemText(tree->ItemOf(ItemTree::kHolItem)).back() != ' ', true);
}

// With holdings items of their own, a record's holdings open at those items.
TEST_F(HolItemsLayoutTest, TheHoldingsOfARecordOpenAtItsHoldingsItems) {
    ASSERT_TRUE(StartFrame());
    ASSERT_EQ(frame_->ShowHoldings("", "DEMO", 1001, 0), 0) << Boxes();
    EXPECT_EQ(frame_->CurrentTab(), CatalogMainFrame::kItemsTab);
    ASSERT_NE(Tree(), nullptr);
    EXPECT_EQ(Tree()->GetSelectedId(), ItemTree::kHolItem);
}

}  // namespace
}  // namespace vorla::catalog::test
