// The editor tree of a record against the stand-in server (C1507): where each
// node hangs, its picture and block, the node the server selects, the
// expand-all reload, the search for a block, the item storage over many
// reloads, and the tree in the editor frame.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "catalog/editor/CatalogTables.h"
#include "catalog/editor/EditorPanes.h"
#include "catalog/editor/EditorTree.h"
#include "catalog/editor/RecordEditorFrame.h"
#include "core/ClientSettings.h"
#include "core/TextTable.h"
#include "platform/win/Application.h"
#include "platform/win/ScriptedRunner.h"
#include "requests/ShellServices.h"
#include "support/Snapshots.h"
#include "support/StandInServiceFixture.h"

namespace vorla::catalog {
namespace {

namespace fs = std::filesystem;
namespace win = vorla::win;
using requests::C1507Record;
using requests::OverviewNode;

struct Node {
    long level;
    const char* type;
    const char* key;
    const char* label;
    bool leaf = false;
    long image = 1;
    bool visible = false;
};

class EditorTreeTest : public vorla::test::StandInServiceFixture {
  protected:
    void SetUp() override {
        StandInServiceFixture::SetUp();
        CopyTables(VORLA_TEST_RESOURCES_DIR);
        SetProgramKind(kProgramCataloguing);
        texts = std::make_unique<TextTable>("eng");
        SetTextTable(texts.get());
        tables = std::make_unique<CatalogTables>();
        SetCatalogTables(tables.get());
        host = std::make_unique<win::Window>();
        ASSERT_TRUE(host->Create("generic", "Frame", win::style::Popup | win::style::Visible, {0, 0, 600, 500},
                                 nullptr, 0));
        tree = std::make_unique<EditorTree>();
        ASSERT_TRUE(tree->CreateView(*host, 1, {0, 0, 400, 400}));
    }
    void TearDown() override {
        tree.reset();
        frame.reset();
        host.reset();
        SetCatalogTables(nullptr);
        tables.reset();
        SetTextTable(nullptr);
        texts.reset();
        StandInServiceFixture::TearDown();
    }
    void QueueNodes(const std::vector<Node>& nodes, long current = 1, long count = -1) {
        Queue<C1507Record>("", [=](C1507Record& r) {
            r.currentNode = current;
            r.nodeCount = count >= 0 ? count : static_cast<long>(nodes.size());
            for (std::size_t i = 0; i < nodes.size(); ++i) {
                const Node& n = nodes[i];
                r.nodes[i] = OverviewNode{n.level, n.key, n.type, n.label, n.leaf ? "Y" : "N", n.image,
                                          n.visible ? "Y" : "N"};
            }
        });
    }
    // The tree as indented "label image" lines, depth first.
    std::string Dump(win::TreeItem from = win::TreeView::kRoot, int depth = 0) const {
        std::string out;
        for (win::TreeItem i = from == win::TreeView::kRoot ? tree->GetRootItem() : from; i != 0;
             i = tree->GetNextSibling(i)) {
            out += std::string(static_cast<std::size_t>(depth) * 2, ' ') + tree->GetItemText(i) + " " +
                   std::to_string(tree->GetItemImage(i)) + "\n";
            if (const win::TreeItem child = tree->GetChildItem(i))
                out += Dump(child, depth + 1);
        }
        return out;
    }
    win::TreeItem Find(const std::string& label, win::TreeItem from = 0) const {
        for (win::TreeItem i = from == 0 ? tree->GetRootItem() : from; i != 0; i = tree->GetNextSibling(i)) {
            if (tree->GetItemText(i) == label)
                return i;
            if (const win::TreeItem child = tree->GetChildItem(i))
                if (const win::TreeItem found = Find(label, child))
                    return found;
        }
        return 0;
    }
    static std::array<std::uint8_t, EditorTree::kBlockLength> Block(const std::string& type, const std::string& key) {
        std::array<std::uint8_t, EditorTree::kBlockLength> b{};
        std::copy(type.begin(), type.end(), b.begin());
        std::copy(key.begin(), key.end(), b.begin() + EditorTree::kKeyOffset);
        return b;
    }

    std::unique_ptr<TextTable> texts;
    std::unique_ptr<CatalogTables> tables;
    std::unique_ptr<win::Window> host;
    std::unique_ptr<EditorTree> tree;
    std::unique_ptr<RecordEditorFrame> frame;
    win::ScopedModalScript script;
};

// Where the nodes hang and which picture each shows: a level that skips hangs
// under the deepest open node, a level past the table's nine counts as nine,
// and an image index outside the fourteen pictures shows the first.
TEST_F(EditorTreeTest, NodesHangByLevelWithTheirPictures) {
    struct Case {
        const char* name;
        std::vector<Node> nodes;
        const char* tree;
    };
    const Case cases[] = {
        {"record, holdings and items",
         {{0, "BIB", "LIB01000000001", "Record", false, 1},
          {1, "ADM", "LIB50000000001", "Administrative", false, 4},
          {2, "HOL", "LIB60000000001", "Holdings", true, 2},
          {2, "ITEMS", "LIB50000000001", "Items", false, 5},
          {1, "HOL", "LIB60000000002", "Second holdings", true, 2}},
         "Record 1\n  Administrative 4\n    Holdings 2\n    Items 5\n  Second holdings 2\n"},
        {"a level that skips hangs under the deepest open node",
         {{0, "BIB", "LIB01000000001", "Record"}, {1, "ADM", "LIB50000000001", "Adm"},
          {3, "Z30", "LIB50000000001000010", "Item"}, {1, "HOL", "LIB60000000001", "Hol"}},
         "Record 1\n  Adm 1\n    Item 1\n  Hol 1\n"},
        {"a first node below the top stands at the top",
         {{2, "HOL", "LIB60000000001", "Orphan"}, {0, "BIB", "LIB01000000001", "Record"}},
         "Orphan 1\nRecord 1\n"},
        {"images outside the pictures give the first",
         {{0, "BIB", "K1", "Minus", false, -1}, {0, "BIB", "K2", "Fourteen", false, 14},
          {0, "BIB", "K3", "Thirteen", false, 13}, {0, "BIB", "K4", "Huge", false, 99}},
         "Minus 0\nFourteen 0\nThirteen 13\nHuge 0\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QueueNodes(c.nodes);
        tree->SetRecordKey("LIB01", 1, 0);
        ASSERT_EQ(tree->Reload(), 1);
        EXPECT_EQ(Dump(), c.tree);
        EXPECT_EQ(tree->UsedSlots(), static_cast<int>(c.nodes.size()));
    }
    // The block: the type at 0, the key at 11, the leaf flag last; the request names the record.
    const auto* block = tree->ItemBlock(Find("Minus"));
    ASSERT_NE(block, nullptr);
    ASSERT_EQ(block->size(), EditorTree::kBlockLength);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(block->data())), "BIB");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(block->data() + 11)), "K1");
    EXPECT_EQ(Sent<C1507Record>(0)->documentNumber, 1);
    EXPECT_EQ(tree->LoadedBase(), "LIB01");
    EXPECT_EQ(tree->LoadedNumber(), 1);
    EXPECT_TRUE(script->MessageBoxes().empty());
}

// The node the server marks is selected and shown; 0 or a number past the
// count selects none. Nodes marked visible have their parents open.
TEST_F(EditorTreeTest, TheServersNodeIsSelected) {
    const std::vector<Node> nodes{{0, "BIB", "LIB01000000001", "Record"},
                                  {1, "ADM", "LIB50000000001", "Adm"},
                                  {2, "Z30", "LIB50000000001000010", "Item", true, 6, true}};
    struct Case {
        long current;
        const char* selected;  // "" none
    };
    for (const Case c : {Case{0, ""}, Case{2, "Adm"}, Case{3, "Item"}, Case{4, ""}, Case{800, ""}}) {
        SCOPED_TRACE(c.current);
        QueueNodes(nodes, c.current);
        tree->SetRecordKey("LIB01", 1, 0);
        ASSERT_EQ(tree->Reload(), 1);
        const win::TreeItem selected = tree->GetSelectedItem();
        EXPECT_EQ(selected != 0 ? tree->GetItemText(selected) : "", c.selected);
        // The item marked visible opened its parents.
        EXPECT_TRUE(tree->IsExpanded(Find("Record")));
        EXPECT_TRUE(tree->IsExpanded(Find("Adm")));
    }
}

// Without a record the tree is emptied and nothing is asked; ExpandAll opens every node.
TEST_F(EditorTreeTest, ExpandAllWithoutAKeyEmptiesTheTree) {
    const auto stale = tree->InsertItem("stale");
    const auto b = Block("BIB", "LIB01000000009");
    ASSERT_TRUE(tree->SetItemBlock(stale, "", b.data(), b.size()));
    for (auto [base, number] : {std::pair<const char*, long>{"", 5}, {"LIB01", 0}}) {
        tree->SetRecordKey(base, number, 0);
        EXPECT_EQ(tree->ExpandAll(), 0);
        EXPECT_EQ(tree->GetCount(), 0);
        EXPECT_EQ(tree->UsedSlots(), 0);
    }
    EXPECT_EQ(server.RequestCount(), 0u);

    QueueNodes({{0, "BIB", "LIB01000000001", "Record"}, {1, "ADM", "LIB50000000001", "Adm"},
                {2, "Z30", "LIB50000000001000010", "Item", true}});
    tree->SetRecordKey("LIB01", 1, 0);
    EXPECT_EQ(tree->ExpandAll(), 1);
    EXPECT_TRUE(tree->IsExpanded(Find("Record")));
    EXPECT_TRUE(tree->IsExpanded(Find("Adm")));
    // A failed request is shown and leaves the tree empty.
    Queue<C1507Record>("", [](C1507Record& r) { r.header.returnStatus = 12; });
    script->AnswerMessageBox(win::cmd::Ok);
    EXPECT_EQ(tree->Reload(), 0);
    EXPECT_EQ(tree->GetCount(), 0);
    EXPECT_EQ(script->MessageBoxes().size(), 1u);
}

// SelectItemByBlock looks three levels below the root, by type and key only.
TEST_F(EditorTreeTest, ABlockFourLevelsDownIsNotSelected) {
    QueueNodes({{0, "BIB", "LIB01000000001", "Record"},
                {1, "ADM", "LIB50000000001", "Adm"},
                {2, "HOL", "LIB60000000001", "Hol"},
                {3, "Z30", "LIB60000000001000010", "Deep", true}},
               1);
    tree->SetRecordKey("LIB01", 1, 0);
    ASSERT_EQ(tree->Reload(), 1);
    const win::TreeItem before = tree->GetSelectedItem();
    EXPECT_FALSE(tree->SelectItemByBlock(Block("Z30", "LIB60000000001000010")));
    EXPECT_EQ(tree->GetSelectedItem(), before);
    // Three levels down, with another leaf flag: found by its type and key.
    auto hol = Block("HOL", "LIB60000000001");
    hol.back() = 1;
    EXPECT_TRUE(tree->SelectItemByBlock(hol));
    EXPECT_EQ(tree->GetItemText(tree->GetSelectedItem()), "Hol");
    // The same key with another type is another node.
    EXPECT_FALSE(tree->SelectItemByBlock(Block("ADM", "LIB60000000001")));
}

// Each reload gives back the slots of the items it replaced.
TEST_F(EditorTreeTest, ManyReloadsKeepTheirSlots) {
    std::vector<Node> nodes;
    std::vector<std::string> keys;
    keys.reserve(C1507Record::kMaxNodes);
    for (int i = 0; i < C1507Record::kMaxNodes; ++i) keys.push_back("LIB01" + std::to_string(100000000 + i));
    for (int i = 0; i < C1507Record::kMaxNodes; ++i)
        nodes.push_back({i == 0 ? 0 : 1 + i % 3, "BIB", keys[static_cast<std::size_t>(i)].c_str(), "node"});
    Reply<C1507Record>("", [&](C1507Record& r) {
        r.currentNode = 800;
        r.nodeCount = 900;  // held to the table's 800
        for (std::size_t i = 0; i < nodes.size(); ++i)
            r.nodes[i] = OverviewNode{nodes[i].level, nodes[i].key, "BIB", "node", "N", 1, "N"};
    });
    tree->SetRecordKey("LIB01", 1, 0);
    for (int round = 0; round < 200; ++round) {
        ASSERT_EQ(tree->Reload(), 1) << round;
        ASSERT_EQ(tree->UsedSlots(), C1507Record::kMaxNodes) << round;
    }
    EXPECT_EQ(tree->GetCount(), C1507Record::kMaxNodes);
    EXPECT_NE(tree->GetSelectedItem(), 0u);
}

// The editor frame's columns hold editor trees; EDITOR_VIEW's switch shows the
// active record's tree in its place.
TEST_F(EditorTreeTest, TheFrameShowsTheRecordsTree) {
    RegisterEditorPaneTemplates();
    tree.reset();
    frame = std::make_unique<RecordEditorFrame>();
    ASSERT_TRUE(frame->CreateView(*host, 2, {0, 0, 600, 500}));
    auto* shown = dynamic_cast<EditorTree*>(frame->GetTree(0));
    ASSERT_NE(shown, nullptr);
    ASSERT_NE(dynamic_cast<EditorTree*>(frame->GetTree(1)), nullptr);
    EXPECT_EQ(shown->ViewName(), "RecordEditorTreeView");
    // Every load answers alike: a language change reloads the tree.
    Reply<C1507Record>("", [](C1507Record& r) {
        r.currentNode = 4;
        r.nodeCount = 7;
        r.nodes[0] = {0, "LIB01000000001", "BIB", "Gone with the wind", "N", 1, "N"};
        r.nodes[1] = {1, "LIB50000000001", "ADM", "LIB50 000000001", "N", 4, "Y"};
        r.nodes[2] = {2, "LIB60000000001", "HOL", "Holdings: Main Library", "Y", 3, "N"};
        r.nodes[3] = {2, "LIB50000000001", "ITEMS", "Items (2)", "N", 5, "N"};
        r.nodes[4] = {3, "LIB50000000001000010", "Z30", "31234000001", "Y", 6, "Y"};
        r.nodes[5] = {3, "LIB50000000001000020", "Z30", "31234000002", "Y", 6, "N"};
        r.nodes[6] = {1, "LIB01000000001", "OBJ", "Digital objects", "Y", 12, "N"};
    });
    tables->editorViewMode = 0;
    shown->SetRecordKey("LIB01", 1, 0);
    ASSERT_EQ(shown->ExpandAll(), 1);
    frame->ShowPanes();
    EXPECT_TRUE(shown->IsVisible());
    EXPECT_EQ(shown->GetItemText(shown->GetSelectedItem()), "Items (2)");

    const fs::path out = vorla::test::SnapshotFolder("VORLA_CATALOG_SNAPSHOTS",
                                                     fs::temp_directory_path() / "vorla-edtree-shots");
    for (char direction : {'L', 'R'}) {
        host->SendToDescendants(win::msg::LanguageChanged, direction == 'R' ? 1 : 0, direction);
        EXPECT_EQ(shown->GetCount(), 7);
        EXPECT_EQ(shown->GetItemText(shown->GetSelectedItem()), "Items (2)");
        EXPECT_TRUE(win::SaveWindowImage(*host, (out / (std::string("editor-tree-") +
                                                         (direction == 'R' ? "rtl" : "ltr") + ".png"))
                                                            .string()));
    }
}

}  // namespace
}  // namespace vorla::catalog
