#include "catalog/editor/CatalogMainTabs.h"

#include "catalog/editor/CatalogMainFrame.h"
#include "catalog/editor/EditorWorkspace.h"

namespace vorla::catalog {

namespace win = vorla::win;

RecordTree::RecordTree(EditorWorkspace& workspace)
    : DeskTree("RecordTree", {{kNavigate, -1, "Navigate", 0}, {kConvert, -1, "Convert", 0}, {kTriggers, -1, "Triggers", 0}},
               kPages, true),
      workspace_(workspace) {}

void RecordTree::OnItemSelected(win::TreeItem item, int id) {
    if (item == 0)
        return;
    switch (id) {
        case kConvert: workspace_.ShowConvertPage(kConvert); break;
        case kTriggers: workspace_.ShowTriggersPage(kTriggers); break;
        // Until the tree lists the records themselves, its first root shows the active one.
        default: workspace_.ShowDocument(workspace_.GetActiveDocument()); break;
    }
}

ItemTreeBase::ItemTreeBase() : DeskTree("ItemTree", {{0, -1, "Items", 0}}, 1, true) {}

ItemTreeBase::ItemTreeBase(const char* name, std::vector<DeskTreeItem> items, int pageCount)
    : DeskTree(name, std::move(items), pageCount, true) {}

std::string ItemTreeBase::GetStatusText() const {
    const CatalogMainFrame* frame = GetCatalogMainFrame();
    return frame != nullptr ? const_cast<CatalogMainFrame*>(frame)->Items().Title() : std::string();
}

void ItemTreeBase::OnItemSelected(win::TreeItem item, int) {
    // The item pages come with the item forms; until then the work area stays empty.
    if (item != 0)
        if (CatalogMainFrame* frame = GetCatalogMainFrame())
            frame->ItemPages().ShowEmpty();
}

CatalogMainTabCtrl::CatalogMainTabCtrl() = default;

void CatalogMainTabCtrl::OnTabShown() {
    CatalogMainFrame* frame = GetCatalogMainFrame();
    const int tab = CurrentTab();
    if (frame == nullptr || tab < 0)
        return;
    switch (tab) {
        case CatalogMainFrame::kRecordTab: {
            const CatalogDocument* document = frame->Workspace().GetActiveDocument();
            frame->SetBarsFieldTexts("", document != nullptr ? document->Title1() : std::string(), "", "");
            break;
        }
        case CatalogMainFrame::kItemsTab: {
            auto* items = dynamic_cast<ItemTreeBase*>(frame->Tree(tab));
            frame->SetBarsFieldTexts("", "", "", items != nullptr ? items->GetStatusText() : std::string());
            break;
        }
        default: frame->SetBarsFieldTexts("", "", "", ""); break;
    }
    ABaseSwitchTree* tree = frame->Tree(tab);
    if (tree == nullptr || !tree->IsWindow())
        return;
    if (tab != CatalogMainFrame::kSearchTab && tree->GetSelectedItem() == 0)
        tree->SelectItemById(0);
    tree->SetFocus();
}

void CatalogMainTabCtrl::AfterTabSelected() {
    CatalogMainFrame* frame = GetCatalogMainFrame();
    if (frame != nullptr && CurrentTab() >= 0) {
        if (CurrentTab() == CatalogMainFrame::kRecordTab)
            frame->ShowRecordLayout();
        else
            frame->ShowFullTreeLayout();
    }
    ABaseSwitchTree* tree = frame != nullptr ? frame->Tree(CurrentTab()) : nullptr;
    if (tree == nullptr || !tree->IsWindow())
        return;
    tree->SelectItemById(-1);
    tree->Invalidate();
}

void CatalogMainTabCtrl::OnTabChangedAfter() {
    if (GetCatalogMainFrame() == nullptr || CurrentTab() < 0)
        return;
    AfterTabSelected();
    OnTabShown();
}

}  // namespace vorla::catalog
