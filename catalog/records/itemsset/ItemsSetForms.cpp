#include "catalog/records/itemsset/ItemsSetForms.h"

#include "catalog/editor/CatalogCommands.h"
#include "catalog/editor/CatalogListDialogs.h"
#include "catalog/editor/CatalogMainFrame.h"
#include "catalog/records/items/ItemTree.h"
#include "catalog/records/itemsset/ItemsSet.h"
#include "catalog/records/itemsset/ItemsSetExpand.h"

namespace vorla::catalog {

namespace {

bool MakeItemsSetForms(ItemsSetDialog& dialog) {
    auto set = std::make_unique<ItemsSet>();
    auto item = std::make_unique<ItemsSetExpand>();
    // The list in the upper half, the item below.
    dialog.DialogSplitter().SetRowInfo(0, dialog.DialogSplitter().ClientRect().Height() / 2, 20);
    if (!dialog.CreateHostedView(*set, 0) || !set->IsWindow() || !dialog.CreateHostedView(*item, 1) ||
        !item->IsWindow())
        return false;
    set->SetItemForm(item.get());
    set->SetLibrary(dialog.Library());
    dialog.SetHostView(set.get(), item.get());
    item->SetItemsSet(set.get());
    dialog.RecalcLayout();
    ItemsSet* form = set.get();
    dialog.KeepForms(std::move(set), std::move(item));
    form->RefreshForm();
    dialog.SetTimer(kMirrorTimer, 100);
    dialog.SetTimer(kFocusTimer, 1000);
    return true;
}

}  // namespace

void RegisterItemsSetForms() {
    ItemsSetDialog::SetFormsMaker(&MakeItemsSetForms);
    RegisterCatalogCommandHandler(catcmd::ItemsSet,
                                  {[] {
                                       CatalogMainFrame* frame = GetCatalogMainFrame();
                                       return frame != nullptr && frame->Tables().HasAdmLibrary();
                                   },
                                   [] {
                                       CatalogMainFrame* frame = GetCatalogMainFrame();
                                       if (frame == nullptr)
                                           return;
                                       RunItemsSetDialog(frame, frame->Tables().AdmLibrary());
                                       if (auto* pages = dynamic_cast<CatalogItemTreePages*>(&frame->ItemPages()))
                                           pages->ReloadItemsSet();
                                   }});
}

}  // namespace vorla::catalog
