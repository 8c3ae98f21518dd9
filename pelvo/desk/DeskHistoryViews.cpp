// The history, log and trigger forms on the desk's trees.
#include "pelvo/desk/DeskHistoryViews.h"

#include "pelvo/desk/CirculationContext.h"
#include "pelvo/desk/DeskPageSets.h"
#include "pelvo/desk/DeskPanes.h"
#include "search/CirculationLog.h"
#include "search/CirculationLogPart.h"
#include "search/DocTriggerList.h"
#include "search/ItemHistoryList.h"

namespace vorla::pelvo {

namespace win = vorla::win;

namespace {

// Item tree page 9 shows the history of every item of the document.
constexpr int kDocumentHistoryPage = 9;

// Takes its context anew each time a page is shown, so a change of item takes effect at the next
// showing. Without a context the form keeps what it had.
class DeskItemHistoryList : public ItemHistoryList, public DeskPagePart {
  public:
    void SetPageSet(TreePageSet* pages) override { SetTreePageSet(pages); }
    void OnPageShown(int page) override {
        // The document's history names no item.
        const bool byDocument = page == kDocumentHistoryPage;
        // On page 9 the sequence is passed as 0 and the last argument as 1; on other pages the
        // current item's sequence goes with 0.
        if (const CirculationContext* c = GetCirculationContext())
            SetContext(c->libraryCode, c->documentNumber, byDocument ? 0 : c->itemSequence, byDocument ? 1 : 0);
    }
};

// One class serves both trees; the page set it is given decides whether it shows an item's log or
// a patron's.
class DeskCirculationLog : public CirculationLog, public DeskPagePart, public CirculationLogPane {
  public:
    void SetPageSet(TreePageSet* pages) override {
        SetTreePageSet(pages);
        // Must be known before OnPageShown, which reads it. A page set of another type, or null,
        // leaves the form on the patron side.
        byItem_ = dynamic_cast<ItemTreePages*>(pages) != nullptr;
    }
    void LinkDetail(win::Window* view) override {
        // Views of other types are ignored. The link is set in both directions, so list and detail
        // can each reach the other.
        if (auto* detail = dynamic_cast<CirculationLogExpand*>(view)) {
            SetExpandForm(detail);
            detail->SetListForm(this);
        }
    }
    void OnPageShown(int) override {
        // On the patron side, document and sequence are passed as 0, so an item still current at
        // the desk does not narrow the patron's log.
        if (const CirculationContext* c = GetCirculationContext())
            SetContext(c->libraryCode, c->patronId, byItem_ ? c->documentNumber : 0,
                       byItem_ ? c->itemSequence : 0, byItem_ ? 1 : 0);
    }
    void SetFilterContext(const CirculationLogObject& object) override {
        CirculationLog::SetFilterContext(object);
    }

  private:
    bool byItem_ = false;
};

// Works by document alone; the current item's sequence plays no part.
class DeskDocTriggerList : public DocTriggerList, public DeskPagePart {
  public:
    void SetPageSet(TreePageSet* pages) override { SetTreePageSet(pages); }
    void LinkDetail(win::Window* view) override {
        if (auto* detail = dynamic_cast<DocTriggerListExpand*>(view)) {
            SetExpandForm(detail);
            detail->SetListForm(this);
        }
    }
    void OnPageShown(int) override {
        if (const CirculationContext* c = GetCirculationContext())
            SetContext(c->libraryCode, c->documentNumber);
    }
};

class DeskDocTriggerListExpand : public DocTriggerListExpand, public DeskPagePart {
  public:
    void SetPageSet(TreePageSet* pages) override { SetTreePageSet(pages); }
    // The counterpart of the list's LinkDetail: either call sets both pointers, so the pair is
    // joined whichever form gets linked first.
    void LinkList(win::Window* view) override {
        if (auto* list = dynamic_cast<DocTriggerList*>(view)) {
            SetListForm(list);
            list->SetExpandForm(this);
        }
    }
};

}  // namespace

// Registration stores makers under names; the plain CirculationLogExpandPart suffices for the
// log's detail, which its list links.
void RegisterHistoryLogViews() {
    RegisterDeskView("ItemHistoryList", DeskViewMaker<DeskItemHistoryList>());
    RegisterDeskView("CirculationLog", DeskViewMaker<DeskCirculationLog>());
    RegisterDeskView("CirculationLogExpand", DeskViewMaker<CirculationLogExpandPart>());
    RegisterDeskView("DocTriggerList", DeskViewMaker<DeskDocTriggerList>());
    RegisterDeskView("DocTriggerListExpand", DeskViewMaker<DeskDocTriggerListExpand>());
}

}  // namespace vorla::pelvo
