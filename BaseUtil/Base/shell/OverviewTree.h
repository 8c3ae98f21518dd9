#pragma once
// The overview tree beside a tab's navigation tree: the hierarchy of records the
// server links to one record of one library (C1507), refetched at each activation;
// choosing an entry shows its overview text (C1502) in the page set's overview form.
// User-interface thread only.
#include <string>

#include "shell/NavigateTree.h"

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
    // The image each entry asked for, by item (the tree draws no icons here).
    int ItemImage(vorla::win::TreeItem item) const;

  private:
    std::string library_;
    long record_ = 0;
    long value_ = 0;
    std::string shownLibrary_;
    long shownRecord_ = 0;
    TreePageSet* pages_ = nullptr;
    vorla::win::TreeItem current_ = 0;
    std::vector<std::pair<vorla::win::TreeItem, int>> images_;
};
