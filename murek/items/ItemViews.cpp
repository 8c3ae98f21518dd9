#include "murek/items/ItemViews.h"

#include "murek/items/ItemExpand.h"
#include "murek/items/ItemsList.h"
#include "murek/orders/AcquisitionsSession.h"
#include "murek/orders/TreePages.h"
#include "shell/DeskPageSet.h"
#include "shell/DeskPagePart.h"

namespace vorla::murek {

namespace win = vorla::win;

namespace {

enum class Context { kOrder, kSerial, kSubscription };

class PagedItemsList : public ItemsList, public DeskPagePart {
  public:
    explicit PagedItemsList(bool subscription) : subscription_(subscription) {}
    void SetPageSet(TreePageSet* pages) override {
        SetTreePageSet(pages);
        if (subscription_)
            context_ = Context::kSubscription;
        else if (dynamic_cast<SerialTreePages*>(pages) != nullptr)
            context_ = Context::kSerial;
        else
            context_ = Context::kOrder;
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
    bool subscription_;
    Context context_ = Context::kOrder;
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

template <bool Subscription>
MultiViewSplitter::ViewMaker ListMaker() {
    return [](win::Window& parent, int id, const win::Rect& rect) -> std::unique_ptr<win::Window> {
        auto view = std::make_unique<PagedItemsList>(Subscription);
        if (!view->CreateView(parent, id, rect))
            return nullptr;
        return view;
    };
}

}  // namespace

void RegisterItemViews() {
    RegisterItemTemplates();
    RegisterDeskView("ItemsList", ListMaker<false>());
    RegisterDeskView("ItemsList:subscription", ListMaker<true>());
    RegisterDeskView("ItemExpand", DeskViewMaker<PagedItemExpand>());
    RegisterDeskView("ItemExpand:subscription", DeskViewMaker<PagedItemExpand>());
}

}  // namespace vorla::murek
