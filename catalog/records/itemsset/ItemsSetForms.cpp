/*
 * Builds the two forms of the items-set dialog, links them to each other and hooks the dialog into
 * the catalog's commands. RegisterItemsSetForms installs the maker and the command handler; the
 * maker sizes the dialog, creates both views, hands them over and then loads the list.
 */
#include "catalog/records/itemsset/ItemsSetForms.h"

#include "catalog/editor/CatalogCommands.h"
#include "catalog/editor/CatalogListDialogs.h"
#include "catalog/editor/CatalogMainFrame.h"
#include "catalog/records/items/ItemTree.h"
#include "catalog/records/itemsset/ItemsSet.h"
#include "catalog/records/itemsset/ItemsSetExpand.h"
#include "platform/win/Template.h"

#include <algorithm>

namespace vorla::catalog {

namespace {

namespace win = vorla::win;

bool MakeItemsSetForms(ItemsSetDialog& dialog) {
    auto set = std::make_unique<ItemsSet>();
    // Made before the templates are looked up below, because its constructor registers them.
    auto item = std::make_unique<ItemsSetExpand>();
    // At least as large as the two forms' templates, so that nothing of them is cut off.
    const win::DialogTemplate* upper = win::Templates().Find(ItemsSet::kTemplate);
    const win::DialogTemplate* lower = win::Templates().Find(ItemsSetExpand::kTemplate);
    if (upper != nullptr && lower != nullptr) {
        const win::Rect a = win::DialogUnitsToPixels(upper->units);
        const win::Rect b = win::DialogUnitsToPixels(lower->units);
        const win::Rect pane = dialog.DialogSplitter().ClientRect();
        // The dialog only grows. With forms 600 and 640 wide and a pane of 500, growX is 640 + 20
        // - 500 = 160; the height counts the taller form twice, as the forms stand one above the
        // other.
        const int growX = std::max(0, std::max(a.Width(), b.Width()) + 20 - pane.Width());
        const int growY = std::max(0, 2 * std::max(a.Height(), b.Height()) + 20 - pane.Height());
        if (growX > 0 || growY > 0) {
            const win::Rect outer = dialog.WindowRect();
            dialog.Move({outer.left, outer.top, outer.right + growX, outer.bottom + growY});
            dialog.RecalcLayout();
        }
    }
    // The list in the upper half, the item below.
    dialog.DialogSplitter().SetRowInfo(0, dialog.DialogSplitter().ClientRect().Height() / 2, 20);
    // On failure both forms are destroyed on return, before the dialog is given them to keep.
    if (!dialog.CreateHostedView(*set, 0) || !set->IsWindow() || !dialog.CreateHostedView(*item, 1) ||
        !item->IsWindow())
        return false;
    set->SetItemForm(item.get());
    set->SetLibrary(dialog.Library());
    dialog.SetHostView(set.get(), item.get());
    item->SetItemsSet(set.get());
    dialog.RecalcLayout();
    // Taken before the move below, which leaves set empty.
    ItemsSet* form = set.get();
    dialog.KeepForms(std::move(set), std::move(item));
    // Needs the library and the item form set above.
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
                                       // Runs after the dialog call has returned, so that the item
                                       // pages take up changes made there; pages of another type
                                       // are left alone.
                                       if (auto* pages = dynamic_cast<CatalogItemTreePages*>(&frame->ItemPages()))
                                           pages->ReloadItemsSet();
                                   }});
}

}  // namespace vorla::catalog
