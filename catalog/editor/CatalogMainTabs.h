#pragma once
// The left column of the cataloguing frame: the main tab control with the
// Record, Items, Administration and Search tabs, and the trees of the Record
// and Items tabs. The record tree's roots switch the work area between the
// record editors, the conversion page and the triggers page; the records
// themselves and the item tree's pages come with the record editor and the
// item forms, which grow these trees.
// User-interface thread only.
#include <memory>
#include <string>
#include <vector>

#include "shell/DeskTree.h"
#include "shell/MainTabView.h"

namespace vorla::catalog {

class EditorWorkspace;

class RecordTree : public DeskTree {
  public:
    enum : int { kNavigate = 0, kConvert = 1, kTriggers = 3 };
    static constexpr int kPages = 4;

    explicit RecordTree(EditorWorkspace& workspace);
    void OnItemSelected(vorla::win::TreeItem item, int id) override;

  private:
    EditorWorkspace& workspace_;
};

// The Items tab's tree. This one has a single entry and shows the empty views;
// the item pages (catalog/records/items) bring the full tree through
// CatalogMainFrame::SetItemTabMaker.
class ItemTreeBase : public DeskTree {
  public:
    ItemTreeBase();
    void OnItemSelected(vorla::win::TreeItem item, int id) override;
    // The text of the item bar's second field while the Items tab shows.
    virtual std::string GetStatusText() const;
    // The entries' texts again (their counts follow the items context).
    virtual void UpdateItemTexts() {}

  protected:
    ItemTreeBase(const char* name, std::vector<DeskTreeItem> items, int pageCount);
};

class CatalogMainTabCtrl : public MainTabCtrl {
  public:
    // A stored tab outside 0-4 starts on the Record tab.
    CatalogMainTabCtrl();
    int GetSelectedTab() const { return CurrentTab(); }
    // The bars' texts, the tree's selection and the focus of the shown tab.
    void OnTabShown();
    // The tab's tree selects its current item again and is repainted.
    void AfterTabSelected();

  protected:
    void OnTabChangedAfter() override;
};

class CatalogMainTabView : public ABaseMainTabView {
  public:
    CatalogMainTabCtrl& Tabs() { return static_cast<CatalogMainTabCtrl&>(TabCtrl()); }

  protected:
    std::unique_ptr<MainTabCtrl> MakeTabCtrl() override { return std::make_unique<CatalogMainTabCtrl>(); }
};

}  // namespace vorla::catalog
