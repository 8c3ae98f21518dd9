// The views of the item pages as the Items tab shows them: each takes the
// items context's record (and item) when its page is shown, and the pairs of a
// page are linked to each other.
#include "catalog/editor/CatalogCommands.h"
#include "catalog/editor/CatalogMainFrame.h"
#include "catalog/records/items/HoldingsItemForms.h"
#include "catalog/records/items/InventoryDialogs.h"
#include "catalog/records/items/ItemPageView.h"
#include "catalog/records/items/ItemTree.h"
#include "catalog/records/items/LocalOwnerDialogs.h"
#include "catalog/records/items/NavigateTree.h"
#include "catalog/records/items/ObjectForms.h"
#include "items/ItemExpand.h"
#include "items/ItemsList.h"
#include "search/BibInfo.h"
#include "search/CirculationLog.h"
#include "search/DocTriggerList.h"
#include "search/ItemHistoryList.h"
#include "search/ItemPelvoSummaryList.h"

namespace vorla::catalog {

namespace win = vorla::win;

namespace {

class ItemsBibInfo : public ItemPageView<BibInfo> {
  public:
    void OnPageShown(int) override {
        if (const ItemsContext* c = Context())
            SetContext(c->AdmLibrary(), c->AdmNumber());
    }
};

class ItemsHistoryList : public ItemPageView<ItemHistoryList> {
  public:
    void OnPageShown(int page) override {
        if (const ItemsContext* c = Context()) {
            const bool all = page == CatalogItemTreePages::kAllHistory;
            SetContext(c->AdmLibrary(), c->AdmNumber(), all ? 0 : c->ItemSequence(), all ? 1 : 0);
        }
    }
};

class ItemsPelvoSummaryList : public ItemPageView<ItemPelvoSummaryList> {
  public:
    void OnPageShown(int) override {
        if (const ItemsContext* c = Context())
            SetContext(c->AdmLibrary(), c->AdmNumber(), c->ItemSequence());
    }
};

class ItemsDocTriggerList : public ItemPageView<DocTriggerList> {
  public:
    void LinkDetail(win::Window* view) override {
        if (auto* detail = dynamic_cast<DocTriggerListExpand*>(view)) {
            SetExpandForm(detail);
            detail->SetListForm(this);
        }
    }
    void OnPageShown(int) override {
        if (const ItemsContext* c = Context())
            SetContext(c->AdmLibrary(), c->AdmNumber());
    }
};

class ItemsDocTriggerListExpand : public ItemPageView<DocTriggerListExpand> {};

class ItemsCirculationLog : public ItemPageView<CirculationLog> {
  public:
    void LinkDetail(win::Window* view) override {
        if (auto* detail = dynamic_cast<CirculationLogExpand*>(view)) {
            SetExpandForm(detail);
            detail->SetListForm(this);
        }
    }
    void OnPageShown(int) override {
        if (const ItemsContext* c = Context())
            SetContext(c->AdmLibrary(), "", c->AdmNumber(), c->ItemSequence(), 1);
    }
};

class ItemsCirculationLogExpand : public ItemPageView<CirculationLogExpand> {};

class ItemsItemsList : public ItemPageView<murek::ItemsList> {
  public:
    void LinkDetail(win::Window* view) override {
        if (auto* detail = dynamic_cast<murek::ItemExpand*>(view)) {
            SetItemForm(detail);
            detail->SetItemsList(this);
        }
    }
    void OnPageShown(int) override {
        if (const ItemsContext* c = Context())
            SetRecordContext(c->AdmLibrary(), c->AdmNumber(), c->ItemSequence());
        // The chosen item becomes the context's current item for the other pages.
        SetSelectionListener([this](long item) {
            if (CatalogItemTreePages* pages = Pages())
                pages->Context().SetItem(item);
        });
    }
};

// The items of the record changed: the tree of links below the records and the counts
// of the tab's own tree follow, as the list beside the form does.
void ItemsChanged() {
    ReloadNavigateTree();
    if (CatalogMainFrame* frame = GetCatalogMainFrame())
        if (auto* tree = dynamic_cast<DeskTree*>(frame->Tree(CatalogMainFrame::kItemsTab)); tree && tree->IsWindow())
            tree->LoadItemTexts();
}

// An item stored or added here is in the record's tree of links below the records at
// once, as the list beside the form shows it.
class ItemsItemExpand : public ItemPageView<murek::ItemExpand> {
  protected:
    bool OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) override {
        const bool handled = ItemPageView<murek::ItemExpand>::OnCommand(id, code, control, result);
        if (code == win::notify::Clicked && (id == kUpdate || id == kAddMultiple))
            ItemsChanged();
        return handled;
    }
};

// An item deleted from the list leaves the tree of links too.
class ItemsItemsListOfTheTab : public ItemsItemsList {
  protected:
    bool OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) override {
        const bool handled = ItemsItemsList::OnCommand(id, code, control, result);
        if (code == win::notify::Clicked && id == kDelete)
            ItemsChanged();
        return handled;
    }
};

}  // namespace

void CatalogItemTreePages::ReloadItemsSet() {
    if (auto* list = ViewAs<murek::ItemsList>("ItemsList"))
        list->OnRefresh();  // only while its Refresh button is enabled and shown
}

void RegisterCatalogItems() {
    RegisterDeskView("ItemsList", DeskViewMaker<ItemsItemsListOfTheTab>());
    RegisterDeskView("ItemExpand", DeskViewMaker<ItemsItemExpand>());
    RegisterDeskView("BibInfo", DeskViewMaker<ItemsBibInfo>());
    RegisterDeskView("ItemHistoryList", DeskViewMaker<ItemsHistoryList>());
    RegisterDeskView("ItemInfo", DeskViewMaker<ItemInfo>());
    RegisterDeskView("ObjectInfo", DeskViewMaker<ObjectInfo>());
    RegisterDeskView("ItemPelvoSummaryList", DeskViewMaker<ItemsPelvoSummaryList>());
    RegisterDeskView("DocTriggerList", DeskViewMaker<ItemsDocTriggerList>());
    RegisterDeskView("DocTriggerListExpand", DeskViewMaker<ItemsDocTriggerListExpand>());
    RegisterDeskView("CirculationLog", DeskViewMaker<ItemsCirculationLog>());
    RegisterDeskView("CirculationLogExpand", DeskViewMaker<ItemsCirculationLogExpand>());
    CatalogMainFrame::SetItemTabMaker([](CatalogMainFrame& frame) {
        CatalogMainFrame::ItemTab tab;
        auto pages = std::make_unique<CatalogItemTreePages>(frame.Items());
        tab.tree = std::make_unique<ItemTree>(frame.Items(), *pages);
        tab.pages = std::move(pages);
        return tab;
    });
    RegisterHoldingsItemViews();
    RegisterObjectViews();
    RegisterLocalOwnerDialogs();
    RegisterInventoryMarking();
    RegisterNavigationCommands();
}

}  // namespace vorla::catalog
