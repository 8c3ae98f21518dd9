#pragma once
// The overview tree beside a tab's navigation tree: the hierarchy of records the
// server links to one record of one library (C1507), refetched at each activation;
// choosing an entry shows its overview text (C1502) in the page set's overview form.
// User-interface thread only.
#include <functional>
#include <string>

#include "shell/NavigateTree.h"

namespace vorla::requests {
struct C1507Record;
struct OverviewNode;
}  // namespace vorla::requests

// Inserts the nodes of a C1507 reply into a tree, in reply order, each with its
// 113-byte block (the detail key or node type at 0, the node key at 11, the leaf
// byte): a node hangs under the last node of the level above; levels past the
// ninth count as the ninth, and a level that skips (0, then 3) hangs under the
// deepest node open at that point. `placed` sees every item inserted with its
// parent and its node. Returns the item of the reply's current node (its 1-based
// number), 0 when that number names no node.
vorla::win::TreeItem InsertOverviewNodes(
    ABaseNavigateTree& tree, const vorla::requests::C1507Record& reply,
    const std::function<void(vorla::win::TreeItem item, vorla::win::TreeItem parent,
                             const vorla::requests::OverviewNode& node)>& placed);

class OverviewTreeCtrl : public ABaseNavigateTree {
  public:
    static constexpr size_t kBlockLength = 113;
    static constexpr int kMaxLevel = 9;

    OverviewTreeCtrl();

    bool CreateTree(vorla::win::Window& parent, int id, const vorla::win::Rect& rect);
    void SetPageSet(TreePageSet* pages) { pages_ = pages; }
    void SetRecordKey(const char* library, long record, long value);
    void OnActivate();
    void Refresh();
    void OnItemSelected(vorla::win::TreeItem item, int itemId) override;
    void LoadItemTexts() override { OnActivate(); }

    vorla::win::TreeItem CurrentItem() const { return current_; }
    // The record key the tree was given; a number of 0 means none.
    const std::string& RecordLibrary() const { return library_; }
    long RecordNumber() const { return record_; }
    long RecordValue() const { return value_; }
    const std::string& ShownLibrary() const { return shownLibrary_; }
    long ShownRecord() const { return shownRecord_; }

  private:
    std::string library_;
    long record_ = 0;
    long value_ = 0;
    std::string shownLibrary_;
    long shownRecord_ = 0;
    TreePageSet* pages_ = nullptr;
    vorla::win::TreeItem current_ = 0;
};
