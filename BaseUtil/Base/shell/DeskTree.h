#pragma once
// A client's desk tree, built from a table: each item carries a numeric id, its
// parent's id and the window.dat key of its caption under the tree's name; some
// items add a title the server gives (at most 50 characters), which the client's
// tree fetches. Choosing an item shows its page through the tree's page set.
// User-interface thread only.
#include <string>
#include <utility>
#include <vector>

#include "shell/NavigateTree.h"
#include "shell/SwitchTree.h"

// One item of a tree's table: its id, its parent's id (-1 a root), its window.dat key
// and the number of its server title (0 none).
struct DeskTreeItem {
    int id;
    int parent;
    const char* key;
    int title;
};

class DeskTree : public ABaseSwitchTree {
  public:
    static constexpr std::size_t kMaxTitle = 50;
    static constexpr const char* kUnknownCaption = "???";

    DeskTree(const char* name, std::vector<DeskTreeItem> items, int pageCount, bool captionsAtCreation);

    // Creates the window, its items and id pairs, loads the page set's pane heights
    // under the tree's name and expands the roots.
    bool CreateDeskTree(vorla::win::Window& parent, int id, const vorla::win::Rect& rect, TreePageSet& pages);
    // The tree's page set with its stored pane heights, before the tree's window is
    // made (a tab whose tree is made when first shown); once per page set.
    void AttachPages(TreePageSet& pages);
    void LoadItemTexts() override;
    int GetItemCount() override { return pageCount_; }
    // The caption of an id ("???" for an id the tree does not know).
    std::string CaptionFor(int id, const std::vector<std::string>& titles) const;
    vorla::win::TreeItem ItemOf(int id) const;
    const std::vector<std::string>& Titles() const { return titles_; }

  protected:
    // The server's titles, numbered from 1; false (and none) after a failure.
    virtual bool FetchTitles(std::vector<std::string>&) { return true; }
    virtual void AddIdPairs() {}
    // The caption text of a root before its title (the return tree's date override).
    virtual std::string RootText(const DeskTreeItem& item) const;
    TreePageSet* Pages() const { return pages_; }

  private:
    std::vector<DeskTreeItem> items_;
    std::vector<std::pair<int, vorla::win::TreeItem>> handles_;
    std::vector<std::string> titles_;
    int pageCount_;
    bool captionsAtCreation_;
    TreePageSet* pages_ = nullptr;
};
