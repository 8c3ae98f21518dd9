// The item tree's summary and bibliographic pages.
#include "pelvo/desk/ItemInfoViews.h"

#include "pelvo/desk/CirculationContext.h"
#include "pelvo/desk/DeskPanes.h"
#include "search/BibInfo.h"
#include "search/ItemPelvoSummaryList.h"

namespace vorla::pelvo {

namespace {

// SetContext runs before the base refresh, which therefore works with the item that is current at
// that moment.
class DeskItemSummary : public ItemPelvoSummaryList, public DeskPagePart {
  public:
    void SetPageSet(TreePageSet* pages) override { SetTreePageSet(pages); }
    void RefreshForm() override {
        // Without a circulation context the key is emptied, so one set by an earlier refresh does
        // not stay in the form.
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
        // The item sequence is left out here, so two items of the same document give this page the
        // same key.
        if (const CirculationContext* c = GetCirculationContext())
            SetContext(c->libraryCode, c->documentNumber);
        else
            SetContext({}, 0);
        BibInfo::RefreshForm();
    }
};

}  // namespace

void RegisterItemInfoViews() {
    // The page sets find a view by this string, so it must match the name they ask for.
    RegisterDeskView("ItemPelvoSummaryList", DeskViewMaker<DeskItemSummary>());
    RegisterDeskView("BibInfo", DeskViewMaker<DeskBibInfo>());
}

}  // namespace vorla::pelvo
