#include "murek/items/ItemViews.h"

#include "items/ItemExpand.h"
#include "forms/AListBox.h"
#include "items/ItemsList.h"
#include "murek/orders/AcquisitionsSession.h"
#include "murek/orders/TreePages.h"
#include "shell/DeskPagePart.h"
#include "shell/DeskPageSet.h"
#include "shell/NavigateTree.h"

namespace vorla::murek {

namespace win = vorla::win;

namespace {

enum class Context { kOrder, kSerial, kSubscription };

class PagedItemsList : public ItemsList, public DeskPagePart {
  public:
    PagedItemsList() {
        // The page builder hears the item selected (the serial pages make it current).
        SetSelectionListener([this](long item) {
            if (TreePageSet* pages = GetTreePageSet())
                pages->OnListSelection(0, item, 0, 0, 0, 0);
            // An item added or deleted: the tree's count of the copies follows.
            const int lines = List().LineCount();
            if (lines != shownLines_) {
                shownLines_ = lines;
                RefreshActiveNavigateTree();
            }
        });
    }
    void SetPageSet(TreePageSet* pages) override {
        SetTreePageSet(pages);
        context_ = dynamic_cast<SerialTreePages*>(pages) != nullptr ? Context::kSerial : Context::kOrder;
    }
    // One class on two serial pages: the copy's items page lists the copy's, the
    // other the title's.
    void OnPageShown(int page) override {
        if (dynamic_cast<SerialTreePages*>(GetTreePageSet()) != nullptr)
            context_ = page == SerialTreePages::kCopyItemsPage ? Context::kSubscription : Context::kSerial;
    }
    void LinkDetail(win::Window* view) override {
        if (auto* form = dynamic_cast<ItemExpand*>(view)) {
            SetItemForm(form);
            form->SetItemsList(this);
        }
    }
    void RefreshForm() override {
        const AcquisitionsSession* s = GetAcquisitionsSession();
        const std::string library = s != nullptr ? s->Library() : std::string();
        switch (context_) {
        case Context::kOrder:
            // Without a current order the list stays empty.
            if (s == nullptr || !s->HasOrder())
                SetOrderContext({}, 0, 0, {});
            else
                SetOrderContext(library, s->OrderDocument(), 0, s->OrderNumber());
            break;
        case Context::kSerial:
            SetRecordContext(library, s != nullptr ? s->SerialDocument() : 0, s != nullptr ? s->ItemKey() : 0);
            break;
        case Context::kSubscription:
            SetSubscriptionContext(library, s != nullptr ? s->SerialDocument() : 0,
                                   s != nullptr ? s->SubscriptionSequence() : 0);
            break;
        }
        ItemsList::RefreshForm();
    }

  private:
    Context context_ = Context::kOrder;
    int shownLines_ = -1;
};

class PagedItemExpand : public ItemExpand, public DeskPagePart {
  public:
    void SetPageSet(TreePageSet* pages) override { SetTreePageSet(pages); }
    void LinkList(win::Window* view) override {
        if (auto* list = dynamic_cast<ItemsList*>(view)) {
            SetItemsList(list);
            list->SetItemForm(this);
        }
    }
};

}  // namespace

void RegisterItemViews() {
    // The item forms read their templates when the first of them is made.
    // A page set makes a view by the class before any ":" of its slot name.
    RegisterDeskView("ItemsList", DeskViewMaker<PagedItemsList>());
    RegisterDeskView("ItemExpand", DeskViewMaker<PagedItemExpand>());
}

}  // namespace vorla::murek
