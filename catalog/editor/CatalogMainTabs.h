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

class CatalogDocument;
class EditorWorkspace;

// The Record tab's tree: the roots "Navigate", "Convert" and "Triggers", and one
// item under "Navigate" for each record open in the workspace, the newest first.
// Selecting a record shows it; the Delete key closes the selected one.
class RecordTree : public DeskTree {
  public:
    enum : int { kNavigate = 0, kConvert = 1, kTriggers = 3 };
    static constexpr int kPages = 4;
    static constexpr unsigned kFollowTimer = 1;
    static constexpr unsigned kFollowDelay = 800;
    static constexpr std::size_t kMaxLabel = 300;

    explicit RecordTree(EditorWorkspace& workspace);
    ~RecordTree() override;
    void OnItemSelected(vorla::win::TreeItem item, int id) override;
    // The roots' captions, then every record's label again.
    void LoadItemTexts() override;
    // Each open record's line names it as it is now (its number once stored, the mark
    // of an unsent change).
    void RefreshDocumentLabels();

    // An item for the workspace's newest record, first under "Navigate", selected.
    void AddDocumentItem();
    // 0 for no record, one the workspace may not close or one without an item;
    // else the record is closed, its item goes and (selectNext) its neighbour,
    // or "Navigate", is selected.
    int CloseDocumentItem(CatalogDocument* document, int selectNext);
    // Closes every record from the newest; 0 and that record selected when one
    // may not close.
    int CloseAllDocuments();
    void SelectFirstDocument();
    // Selects the record's item; already selected, the navigation tree reloads now.
    void SelectDocument(CatalogDocument* document);
    // Marks the record an editor took; the navigation tree reloads after 800 ms
    // when nothing changed.
    void FollowDocument(CatalogDocument* document);
    vorla::win::TreeItem FindDocumentItem(const CatalogDocument* document) const;
    // The record of an item (null for the roots and unknown items).
    CatalogDocument* DocumentOf(vorla::win::TreeItem item) const;
    CatalogDocument* SelectedDocument() const { return DocumentOf(GetSelectedItem()); }
    int DocumentItemCount() const { return static_cast<int>(records_.size()); }
    // The workspace closed the record: its item goes, nothing is selected for it.
    void ForgetDocument(const CatalogDocument* document);
    void ForgetAllDocuments();

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

  private:
    struct RecordItem {
        vorla::win::TreeItem item;
        CatalogDocument* document;
    };
    vorla::win::LResult OnSelectedMessage(vorla::win::WParam, vorla::win::LParam id);
    vorla::win::LResult OnRecordKeyDown(vorla::win::WParam key, vorla::win::LParam l);
    vorla::win::LResult OnRecordTimer(vorla::win::WParam timer, vorla::win::LParam l);
    void OnItemExpanding(vorla::win::NotifyHeader& header, vorla::win::LResult& result);
    void SelectQuietly(vorla::win::TreeItem item);
    static void ReloadNavigation();

    EditorWorkspace& workspace_;
    std::vector<RecordItem> records_;
    // Record items carry ids from here on, clear of the roots' ids.
    int nextId_ = 1000;
    bool documentSelected_ = false;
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
