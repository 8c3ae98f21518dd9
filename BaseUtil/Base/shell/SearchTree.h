#pragma once
// The navigation tree of the search tab every client shows: a root with Find, Browse
// and Show, each opening one page of the search page builder. The search pages
// themselves come with the search client; here they are the page set's three calls.
// User-interface thread only.
#include <functional>
#include <memory>
#include <string>

#include "shell/NavigateTree.h"

// The search page builder the tree drives.
class SearchTreePages : public TreePageSet {
  public:
    virtual void ShowFind(int) {}
    virtual void ShowBrowse(int) {}
    virtual void ShowBrief(int) {}
    // Opens one document of a base in the search pages.
    virtual void ShowDocumentInBase(const std::string&, long) {}
    void SetTree(ABaseSwitchTree* tree) { tree_ = tree; }
    ABaseSwitchTree* Tree() const { return tree_; }

  private:
    ABaseSwitchTree* tree_ = nullptr;
};

// The search library registers the real page set here; a client's frame makes its search
// tab's pages through MakeSearchTreePages and gets the empty seam above without one.
using SearchTreePagesFactory = std::function<std::unique_ptr<SearchTreePages>()>;
void SetSearchTreePagesFactory(SearchTreePagesFactory factory);
std::unique_ptr<SearchTreePages> MakeSearchTreePages();

class SearchTree : public ABaseSwitchTree {
  public:
    enum ItemId { kRoot = 0, kFind = 1, kBrowse = 2, kShow = 3 };
    static constexpr int kEntries = 4;

    SearchTree();
    // `pages`: the main window's search page set when it exists already.
    bool CreateTree(vorla::win::Window& parent, int id, const vorla::win::Rect& rect,
                    SearchTreePages* pages = nullptr);
    void AttachPages(SearchTreePages* pages);
    void LoadItemTexts() override;
    void OnItemSelected(vorla::win::TreeItem item, int itemId) override;
    int GetItemCount() override { return kEntries; }
    vorla::win::TreeItem Item(int itemId) const;

  private:
    SearchTreePages* pages_ = nullptr;
    vorla::win::TreeItem items_[kEntries] = {};
};
