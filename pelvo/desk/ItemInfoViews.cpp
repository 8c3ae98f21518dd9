// The item tree's summary and bibliographic pages.
#include "pelvo/desk/ItemInfoViews.h"

#include <memory>

#include "pelvo/desk/CirculationContext.h"
#include "pelvo/desk/DeskPanes.h"
#include "search/BibInfo.h"
#include "search/ItemPelvoSummaryList.h"

namespace vorla::pelvo {

namespace win = vorla::win;

namespace {

class DeskItemSummary : public ItemPelvoSummaryList, public DeskPagePart {
  public:
    void SetPageSet(TreePageSet* pages) override { SetTreePageSet(pages); }
    void RefreshForm() override {
        if (const CirculationContext* c = GetCirculationContext())
            SetContext(c->libraryCode, c->documentNumber, c->itemSequence);
        else
            SetContext({}, 0, 0);
        ItemPelvoSummaryList::RefreshForm();
    }
};

class DeskBibInfo : public BibInfo, public DeskPagePart {
  public:
    void SetPageSet(TreePageSet* pages) override { SetTreePageSet(pages); }
    void RefreshForm() override {
        if (const CirculationContext* c = GetCirculationContext())
            SetContext(c->libraryCode, c->documentNumber);
        else
            SetContext({}, 0);
        BibInfo::RefreshForm();
    }
};

template <class V>
MultiViewSplitter::ViewMaker MakerOf() {
    return [](win::Window& parent, int id, const win::Rect& rect) -> std::unique_ptr<win::Window> {
        auto view = std::make_unique<V>();
        if (!view->CreateView(parent, id, rect))
            return nullptr;
        return view;
    };
}

}  // namespace

void RegisterItemInfoViews() {
    RegisterDeskView("ItemPelvoSummaryList", MakerOf<DeskItemSummary>());
    RegisterDeskView("BibInfo", MakerOf<DeskBibInfo>());
}

}  // namespace vorla::pelvo
