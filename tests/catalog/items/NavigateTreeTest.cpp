// The navigation tree: which linked records it shows, the keys it reads, the
// tree the demo server's C1506 gives for record 1001 and the nodes it opens.
#include <gtest/gtest.h>

#include "shell/Splitters.h"

#include "catalog/records/requests/RecordTreeRequests.h"
#include "catalog/editor/CatalogCommands.h"
#include "catalog/recedit/RecordEditor.h"
#include "core/RequestResult.h"
#include <cstdlib>
#include <filesystem>
#include "tests/catalog/items/ItemsFrameFixture.h"

namespace vorla::catalog::test {
namespace {

TreeEntry E(long level, const std::string& key, const char* kind, const char* text = "x", long image = 0) {
    TreeEntry e;
    e.level = level;
    e.recordKey = key;
    e.linkKind = kind;
    e.text = text;
    e.firstFlag = "N";
    e.number = image;
    e.secondFlag = "N";
    return e;
}

NavigationLibraries Libraries(std::vector<std::string> adm = {}, std::vector<std::string> hol = {}) {
    static std::vector<std::string> a, h;
    a = std::move(adm);
    h = std::move(hol);
    NavigationLibraries l;
    l.known = [](const std::string& code) { return code == "DEMO" || code == "OTHER"; };
    l.admLibraries = [](const std::string&) { return &a; };
    l.holLibraries = [](const std::string&) { return &h; };
    return l;
}

std::vector<std::pair<int, int>> Shown(const std::vector<NavigationNode>& nodes) {
    std::vector<std::pair<int, int>> out;
    for (const auto& n : nodes) out.emplace_back(n.entry, n.parent);
    return out;
}

TEST(NavigationRuleTest, WhichEntriesAreShownAndWhere) {
    using P = std::vector<std::pair<int, int>>;
    const std::vector<TreeEntry> entries{
        E(0, "DEMO 000001001", "BIB"),      // 0 shown
        E(1, "DEMOA000001001", "ADM"),      // 1 shown below 0
        E(2, "DEMOA000001001", "ITEMS"),    // 2 follows a shown entry
        E(0, "UNKN 000000007", "BIB"),      // 3 unknown library: hidden
        E(1, "DEMOA000000007", "ADM"),      // 4 no known top-level library: hidden
        E(2, "DEMOA000000007", "Z30"),      // 5 follows a hidden one: hidden
        E(0, "OTHER000000002", "BIB"),      // 6 shown
        E(2, "OTHER000000002", "Z30"),      // 7 skips a level: no level-1 node below entry 6, hidden
        E(1, "HOLX 000000002", "HOL-LIB"),  // 8 shown (empty holdings list)
    };
    // A level-1 node of an earlier record is no parent for entry 7: it would open another record's item.
    EXPECT_EQ(Shown(PlanNavigationNodes(entries, Libraries())), (P{{0, -1}, {1, 0}, {2, 1}, {6, -1}, {8, 3}}));
    // A level that skips with no node above it at all is not shown.
    EXPECT_EQ(Shown(PlanNavigationNodes({E(0, "DEMO 1", "BIB"), E(2, "DEMO 1", "Z30")}, Libraries())),
              (P{{0, -1}}));
    // The administrative and holdings lists of the top-level library decide.
    const std::vector<TreeEntry> lists{E(0, "DEMO 1", "BIB"), E(1, "DEMOA1", "ADM"), E(1, "DEMOB1", "ADM"),
                                       E(1, "HOLA 1", "HOL-LIB"), E(1, "HOLB 1", "HOL-LIB")};
    EXPECT_EQ(Shown(PlanNavigationNodes(lists, Libraries({"DEMOB"}, {"HOLA"}))), (P{{0, -1}, {2, 0}, {3, 0}}));
    // Keys shorter than the library code and an empty reply.
    EXPECT_EQ(Shown(PlanNavigationNodes({E(0, "DE", "BIB")}, Libraries())), P{});
    EXPECT_TRUE(PlanNavigationNodes({}, Libraries()).empty());
}

TEST(NavigationBlockTest, KeyFieldsOfAnyLength) {
    NavigationBlock b;
    b.type = "Z30";
    b.key = "DEMOA000001001000010";
    b.noChildren = true;
    const NavigationBlock back = NavigationBlock::Unpack(b.Pack());
    EXPECT_EQ(back.type, "Z30");
    EXPECT_EQ(back.key, b.key);
    EXPECT_TRUE(back.noChildren);
    EXPECT_EQ(back.Text(0, 5), "DEMOA");
    EXPECT_EQ(back.Number(5, 9), 1001);
    EXPECT_EQ(back.Number(14, 6), 10);
    EXPECT_EQ(back.Number(19, 9), 0);  // past the key
    EXPECT_EQ(back.Text(28, 6), "");
    b.key = "DEMO 00000x001";
    EXPECT_EQ(b.Number(5, 9), 0);  // not a number
    EXPECT_EQ(NavigationBlock::Unpack({1, 2, 3}).type, "");  // a short block
    b.key = std::string(200, '7');  // a key longer than the block holds is cut
    EXPECT_EQ(NavigationBlock::Unpack(b.Pack()).key.size(), NavigationBlock::kKeySize - 1);
}

class NavigateTreeFrameTest : public ItemsFrameFixture {
  protected:
    bool MakeTree() {
        host_ = std::make_unique<win::Window>();
        if (!host_->Create("generic", "", win::style::Popup | win::style::Visible, {0, 0, 300, 400}, nullptr, 0))
            return false;
        tree_ = std::make_unique<NavigateTree>();
        return tree_->CreateNavigateTree(*host_, 100, {0, 0, 300, 400});
    }
    void TearDown() override {
        tree_.reset();
        host_.reset();
        ItemsFrameFixture::TearDown();
    }
    std::unique_ptr<win::Window> host_;
    std::unique_ptr<NavigateTree> tree_;
};

TEST_F(NavigateTreeFrameTest, TheLinkedRecordsOfARecordAndTheNodesTheyOpen) {
    ASSERT_TRUE(StartFrame());
    ASSERT_TRUE(MakeTree());
    requests::RequestResult out;
    C1506Request& request = C1506Request::Instance();
    request.Execute(out, "DEMO", 1001);
    ASSERT_EQ(out.status, 0) << out.errorText;
    tree_->BuildFromEntries(request.Entries(), request.CurrentEntry());
    const auto nodes = tree_->Nodes();
    ASSERT_EQ(nodes.size(), 5u);  // the record, its administrative record, the items, its two items
    EXPECT_EQ(tree_->BlockOf(nodes[0]).type, "BIB");
    EXPECT_EQ(tree_->GetSelectedItem(), nodes[0]);
    EXPECT_EQ(tree_->GetItemImage(nodes[0]), 1);
    EXPECT_TRUE(tree_->QueryState(2));
    EXPECT_EQ(tree_->GetParentItem(nodes[3]), nodes[2]);
    EXPECT_EQ(tree_->GetParentItem(nodes[4]), nodes[2]);
    EXPECT_TRUE(tree_->BlockOf(nodes[3]).noChildren);

    // The item node shows the record's items at that item.
    tree_->SelectItem(nodes[3]);
    EXPECT_FALSE(tree_->QueryState(2));
    tree_->OnDoubleClickNode(nodes[3]);
    EXPECT_EQ(frame_->CurrentTab(), CatalogMainFrame::kItemsTab);
    EXPECT_EQ(frame_->Items().AdmNumber(), 1001);
    EXPECT_EQ(frame_->Items().ItemSequence(), 10);
    EXPECT_EQ(Boxes(), "");

    // Deleting asks first; No deletes nothing. The first node must be the record.
    tree_->SelectItem(nodes[0]);
    script_->AnswerMessageBox(win::cmd::No);
    EXPECT_EQ(tree_->DeleteDocument(), 0);
    EXPECT_EQ(script_->MessageBoxes().size(), 1u);
    tree_->BuildFromEntries({E(0, "DEMO 000001001", "ADM")}, 1);
    EXPECT_EQ(tree_->DeleteDocument(), 0);
    EXPECT_EQ(script_->MessageBoxes().size(), 1u);
}

TEST_F(NavigateTreeFrameTest, HoldingsLibraryAndNumberlessNodesAreNotOpenedByADoubleClick) {
    ASSERT_TRUE(StartFrame());
    ASSERT_TRUE(MakeTree());
    tree_->BuildFromEntries({E(0, "DEMO 000001001", "BIB"), E(1, "DEMO HOLA 000001001", "HOL-LIB"),
                             E(1, "DEMOA000000000", "ADM", "x", 99)},
                            3);
    const auto nodes = tree_->Nodes();
    ASSERT_EQ(nodes.size(), 3u);
    EXPECT_EQ(tree_->GetItemImage(nodes[2]), -1);  // an image outside the list: none
    const int tab = frame_->CurrentTab();
    for (auto node : {nodes[1], nodes[2]}) {
        tree_->SelectItem(node);
        tree_->OnDoubleClickNode(node);
    }
    EXPECT_EQ(frame_->CurrentTab(), tab);
    EXPECT_EQ(Boxes(), "");
    // A node that is not selected does not open either.
    tree_->SelectItem(nodes[0]);
    tree_->OnDoubleClickNode(nodes[1]);
    EXPECT_EQ(Boxes(), "");
}

TEST_F(NavigateTreeFrameTest, TheFramesTreeFollowsTheOpenedRecordAndItsCommands) {
    RegisterRecordEditor();
    ASSERT_TRUE(StartFrame());
    NavigateTree* tree = NavigateTree::Active();
    ASSERT_NE(tree, nullptr);
    // No record chosen in the record tree: its tabs take the whole left column.
    EXPECT_FALSE(tree->IsVisible());
    EXPECT_TRUE(tree->Nodes().empty());
    EXPECT_FALSE(frame_->CatalogCommandEnabled(catcmd::EditNode, nullptr));
    EXPECT_FALSE(frame_->CatalogCommandEnabled(catcmd::ShowLow, nullptr));
    EXPECT_TRUE(frame_->CatalogCommandEnabled(catcmd::ShelfReport, nullptr));
    ASSERT_EQ(frame_->OpenDocument(4, "", "DEMO", 1001, 0), 1);
    // The opened record is the record tree's choice: the linked records show below it.
    EXPECT_TRUE(tree->IsVisible());
    EXPECT_TRUE(frame_->CatalogCommandEnabled(catcmd::ShowLow, nullptr));
    ASSERT_EQ(tree->Nodes().size(), 5u);
    EXPECT_TRUE(frame_->CatalogCommandEnabled(catcmd::EditNode, nullptr));
    EXPECT_TRUE(frame_->CatalogCommandEnabled(catcmd::DeleteTotalBib, nullptr));
    // EDIT_NODE on the items node shows the record's items.
    tree->SelectItem(tree->Nodes()[2]);
    EXPECT_FALSE(frame_->CatalogCommandEnabled(catcmd::DeleteTotalBib, nullptr));
    frame_->OnCatalogCommand(catcmd::EditNode);
    EXPECT_EQ(frame_->CurrentTab(), CatalogMainFrame::kItemsTab);
    EXPECT_EQ(frame_->Items().AdmNumber(), 1001);
    EXPECT_EQ(Boxes(), "");
    // The right button selects the node under it and offers the frame's NAVIGATE menu,
    // whose command goes to the frame: EDIT_NODE on an item shows that item.
    const win::TreeItem item = tree->Nodes()[4];
    const long sequence = tree->BlockOf(item).Number(14, 6);
    ASSERT_NE(sequence, frame_->Items().ItemSequence());
    const win::Rect text = tree->GetItemTextRect(item);
    const win::Point at{text.left + 2, (text.top + text.bottom) / 2};
    script_->AnswerPopupMenu(catcmd::EditNode);
    tree->Send(win::msg::RButtonDown, 0, static_cast<win::LParam>((at.y << 16) | (at.x & 0xFFFF)));
    EXPECT_EQ(tree->GetSelectedItem(), item);
    EXPECT_TRUE(script_->AllUsed());
    EXPECT_EQ(frame_->Items().ItemSequence(), sequence);
    EXPECT_EQ(Boxes(), "");
    const char* snapshots = std::getenv("VORLA_CATALOG_SNAPSHOTS");
    const std::filesystem::path out = snapshots != nullptr ? std::filesystem::path(snapshots) : dir_.path();
    for (char direction : {'L', 'R'}) {
        if (direction == 'R') {
            ASSERT_EQ(frame_->Send(win::msg::LanguageChanged, 1, 'R'), 1);
        }
        EXPECT_TRUE(win::SaveWindowImage(*frame_, (out / (std::string("catalog-navigation-tree") +
                                                          (direction == 'R' ? "-rtl.png" : "-ltr.png")))
                                                             .string()));
    }
}

// A click in the tree makes its row of the left column the active, marked pane.
// A record a form of the client asks its frame for (the item form's Edit holdings)
// opens in the editor; a set flag or a record that is no number asks for nothing.
TEST_F(NavigateTreeFrameTest, ARecordAFormAsksForOpensInTheEditor) {
    RegisterRecordEditor();
    ASSERT_TRUE(StartFrame());
    NavigateTree* tree = NavigateTree::Active();
    ASSERT_NE(tree, nullptr);
    for (auto [record, flag] : {std::pair{"1001", 1}, {"10x", 0}, {"", 0}}) {
        frame_->OpenRequestedRecord("DEMO", record, flag, "");
        EXPECT_FALSE(tree->IsVisible()) << record << " " << flag;
    }
    frame_->OpenRequestedRecord("DEMO", "1001", 0, "");
    EXPECT_TRUE(tree->IsVisible());
    EXPECT_EQ(tree->Nodes().size(), 5u);
    EXPECT_EQ(Boxes(), "");
}

TEST_F(NavigateTreeFrameTest, AClickInTheTreeActivatesItsRowOfTheColumn) {
    RegisterRecordEditor();
    ASSERT_TRUE(StartFrame());
    ASSERT_EQ(frame_->OpenDocument(4, "", "DEMO", 1001, 0), 1);
    NavigateTree* tree = NavigateTree::Active();
    ASSERT_NE(tree, nullptr);
    auto* column = tree->Parent() != nullptr ? dynamic_cast<TreeSplitter*>(tree->Parent()->Parent()) : nullptr;
    ASSERT_NE(column, nullptr);
    column->SetActivePane(0, 0, nullptr);
    column->SetHighlight(false);
    tree->Send(win::msg::MouseActivate, 0, 0);
    win::SplitterPanePos pos{};
    column->GetActivePane(&pos);
    EXPECT_EQ(pos.row, 1);
    EXPECT_EQ(pos.column, 0);
    EXPECT_TRUE(column->Highlight());
}

// A tab shown while a pane is maximised gives the panes their sizes back.
TEST_F(NavigateTreeFrameTest, ATabShownLeavesTheMaximisedPane) {
    RegisterRecordEditor();
    ASSERT_TRUE(StartFrame());
    frame_->ToggleMaximizePane(1);
    ASSERT_NE(frame_->PaneLayout(), 0);
    frame_->TabView().Tabs().OnTabShown();
    EXPECT_EQ(frame_->PaneLayout(), 0);
}

// Deleting a record from the frame's tree closes its window and the windows of the
// records the server names as touched by the deletion; other records stay open.
TEST_F(NavigateTreeFrameTest, ADeletionClosesTheWindowsOfTheRecordsItTouched) {
    RegisterRecordEditor();
    ASSERT_TRUE(StartFrame());
    // Record 1002 stands as a holdings record of 1041: the deletion takes it along.
    ASSERT_TRUE(database_->Query("INSERT INTO catalog_holding(hol_doc, lib, doc) VALUES (1002, 'DEMO', 1041)", {}));
    EditorWorkspace& workspace = frame_->Workspace();
    for (long number : {1001L, 1002L, 1041L})
        ASSERT_EQ(frame_->OpenDocument(4, "", "DEMO", number, 0), 1) << number;
    ASSERT_NE(workspace.GetActiveDocument(), nullptr);
    ASSERT_EQ(workspace.GetActiveDocument()->SysId(), 1041);
    NavigateTree* tree = NavigateTree::Active();
    ASSERT_NE(tree, nullptr);
    ASSERT_TRUE(frame_->CatalogCommandEnabled(catcmd::DeleteTotalBib, nullptr));
    int checks = 0;
    NavigateTree::SetDeleteCheckRunner([&](win::Window*, const std::string&) { return ++checks, 1; });
    script_->AnswerMessageBox(win::cmd::Yes);
    frame_->OnCatalogCommand(catcmd::DeleteTotalBib);
    NavigateTree::SetDeleteCheckRunner(nullptr);
    EXPECT_EQ(checks, 1);
    EXPECT_FALSE(database_->QueryOne("SELECT 1 FROM bib WHERE doc = 1041", {}));
    EXPECT_EQ(workspace.FindDocument("DEMO", 1041), nullptr);
    EXPECT_EQ(workspace.FindDocument("DEMO", 1002), nullptr);
    EXPECT_NE(workspace.FindDocument("DEMO", 1001), nullptr);
}

// The frame's tree is asked to reload while its own reload still waits for the server
// (the record tree's follow timer during the refresh after a record was sent): no
// "still waiting" error, and the tree shows the record's links once both are done.
TEST_F(NavigateTreeFrameTest, AReloadAskedWhileTheTreeWaitsForItsLinksComesAfterIt) {
    RegisterRecordEditor();
    auto frame = std::make_unique<WaitingCatalogFrame>();
    WaitingCatalogFrame* waiting = frame.get();
    ASSERT_TRUE(StartCatalogDemoFrame(frame_, {0, 0, 1100, 700}, true, std::move(frame)));
    ASSERT_EQ(frame_->OpenDocument(4, "", "DEMO", 1001, 0), 1);
    NavigateTree* tree = NavigateTree::Active();
    ASSERT_NE(tree, nullptr);
    ASSERT_EQ(tree->Nodes().size(), 5u);
    int reloads = 0;
    waiting->duringWait.push_back([&] {
        ++reloads;
        frame_->ReloadNavigationTree();
    });
    frame_->RefreshViews();
    EXPECT_EQ(reloads, 1);
    EXPECT_EQ(Boxes(), "");
    EXPECT_EQ(tree->Nodes().size(), 5u);
    EXPECT_EQ(tree->BlockOf(tree->Nodes()[0]).type, "BIB");
}

}  // namespace
}  // namespace vorla::catalog::test
