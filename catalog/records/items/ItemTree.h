#pragma once
// The Items tab of the cataloguing frame: the item tree, whose entries stand
// for the views about the current administrative record's items, holdings
// items and digital objects (each with the count the server gives), the page
// set that builds those views on first use, and the item information form.
// The current record comes from the frame's ItemsContext.
// User-interface thread only.
#include <array>
#include <string>
#include <vector>

#include "catalog/editor/CatalogMainTabs.h"
#include "catalog/editor/ItemsContext.h"
#include "core/RequestResult.h"
#include "forms/ABaseFormView.h"
#include "shell/DeskPagePart.h"
#include "shell/DeskPageSet.h"

class ATabBrowser;

namespace vorla::catalog {

class CatalogItemTreePages : public DeskPageSet {
  public:
    // Page indexes, which are also the item tree's ids.
    enum Page : int {
        kItems = 0, kBibInfo, kAllHistory, kItem, kHistory, kPelvoSummary, kHolItems, kHolBibInfo,
        kDocTriggers, kObjects, kObject, kPelvoLog
    };
    static constexpr int kPages = 12;
    static constexpr const char* kSection = "ItemTree";

    explicit CatalogItemTreePages(ItemsContext& context) : context_(context) {}

    ItemsContext& Context() const { return context_; }
    // Builds (first time) and shows the page of an item tree id; false for another id.
    bool ShowPage(int page);
    void ShowItemsPage(int page);
    void ShowBibInfoPage(int page);
    void ShowAllHistoryPage(int page);
    void ShowItemPage(int page);
    void ShowHistoryPage(int page);
    void ShowPelvoSummaryPage(int page);
    void ShowHolItemsPage(int page);
    void ShowHolBibInfoPage(int page);
    void ShowDocTriggersPage(int page);
    void ShowObjectsPage(int page);
    void ShowObjectPage(int page);
    void ShowPelvoLogPage(int page);
    // The upper pane's minimum of a two-view page (the height a saved 0 or -1 falls back to).
    int MinimumHeight(int page) const;

    // A form of a page tells an item: flag 0 makes it the context's current item.
    // The focus goes back to the navigation tree in every case.
    void OnFormNotify(int flag, long value);
    // ITEMS_SET: the items list reloads at its current item when its Refresh is usable.
    void ReloadItemsSet();

  private:
    ItemsContext& context_;
};

class ItemTree : public ItemTreeBase {
  public:
    enum Id : int {
        kItemsList = 0, kBibInfo, kAllHistory, kItem, kHistory, kPelvoSummary, kHolItem, kHolItemBibInfo,
        kDocTriggerList, kObjectsList, kObject, kPelvoLog
    };
    // The layout by [General] HOLItemSupport read when the tree is made.
    ItemTree(ItemsContext& context, CatalogItemTreePages& pages);
    static std::vector<DeskTreeItem> Layout(bool holItemSupport);
    static bool HolItemSupportSetting();

    void OnItemSelected(vorla::win::TreeItem item, int id) override;
    std::string GetStatusText() const override;
    void UpdateItemTexts() override { LoadItemTexts(); }
    bool HolLayout() const { return holLayout_; }

  protected:
    // The eight count texts (C0170); empty when the context has no record or the request failed (shown).
    bool FetchTitles(std::vector<std::string>& titles) override;

  private:
    ItemTree(ItemsContext& context, CatalogItemTreePages& pages, bool holLayout);

    ItemsContext& context_;
    CatalogItemTreePages& pages_;
    bool holLayout_;
};

// A page that shows one HTML text the server prepares for the items context
// (an item's or an object's information) in a tab browser.
class ContextInfoView : public ABaseFormView, public DeskPagePart {
  public:
    ContextInfoView(const char* name, int templateId, int tabs, int browser);
    void SetPageSet(TreePageSet* pages) override;
    void RefreshForm() override;
    void AddToResizer() override;
    void ClearForm();
    ATabBrowser& Browser();

  protected:
    // Asks for the text of the context's entry; false when the context names none.
    virtual bool Fetch(const ItemsContext& context, requests::RequestResult& out, std::string& text) = 0;

  private:
    CatalogItemTreePages* pages_ = nullptr;
    int tabs_, browser_;
};

// One item's information (C0152).
class ItemInfo : public ContextInfoView {
  public:
    static constexpr int kTemplate = 5017;
    static constexpr int kTabs = 6203;
    static constexpr int kBrowser = 6079;
    ItemInfo();

  protected:
    bool Fetch(const ItemsContext& context, requests::RequestResult& out, std::string& text) override;
};

// The digital object chosen in the objects list (its key in the context's BIB values), C0223.
class ObjectInfo : public ContextInfoView {
  public:
    static constexpr int kTemplate = 4053;
    static constexpr int kTabs = 6002;
    static constexpr int kBrowser = 6991;
    ObjectInfo();

  protected:
    bool Fetch(const ItemsContext& context, requests::RequestResult& out, std::string& text) override;
};

// Registers the item pages' views and the Items tab with the cataloguing frame.
void RegisterCatalogItems();
// Fills the editor's, the field form's and the navigation tree's slots for the
// cataloguing dialogs, the CALIS upload and the deletion check (the program does).
void RegisterCatalogDialogRunners();

}  // namespace vorla::catalog
