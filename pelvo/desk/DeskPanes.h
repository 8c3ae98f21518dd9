#pragma once
// How the desk's forms plug into the page sets. The forms of the loan, return,
// patron, item and administration desks come with their own libraries: each
// registers the maker of its view under its runtime class name ("LoanSession",
// "ItemList" ...). A page set asks the registry when a page is first shown; while a
// class has no maker the page shows the empty views. A view that also derives from
// DeskPagePart learns its page set and its detail partner, and hears every time its
// page is shown; the desk operations the frame passes on reach the views through the
// pane interfaces below, each only while its view exists.
// User-interface thread only.
#include <memory>
#include <string>
#include <string_view>

#include "search/CirculationLog.h"
#include "shell/Splitters.h"

class TreePageSet;

namespace vorla::pelvo {

// Registers (or, with an empty maker, removes) the view maker of a runtime class.
void RegisterDeskView(std::string_view runtimeClass, MultiViewSplitter::ViewMaker maker);
// The maker of a form view class: a new view created in the splitter's pane.
template <class View>
MultiViewSplitter::ViewMaker DeskViewMaker() {
    return [](vorla::win::Window& parent, int id, const vorla::win::Rect& rect) -> std::unique_ptr<vorla::win::Window> {
        auto view = std::make_unique<View>();
        if (!view->CreateView(parent, id, rect))
            return nullptr;
        return view;
    };
}
// The maker of a runtime class; null when none is registered.
const MultiViewSplitter::ViewMaker* FindDeskView(std::string_view runtimeClass);

class DeskPagePart {
  public:
    virtual ~DeskPagePart() = default;
    // The page set that shows the view.
    virtual void SetPageSet(TreePageSet*) {}
    // The lower (detail) view of the view's page, for an upper (list) view.
    virtual void LinkDetail(vorla::win::Window*) {}
    // The upper (list) view of the view's page, for a lower (detail) view.
    virtual void LinkList(vorla::win::Window*) {}
    // The page was chosen again: the view takes the circulation context's current
    // library, patron and item.
    virtual void OnPageShown(int) {}
};

// The loan desk's patron panel.
class LoanPatronPane {
  public:
    virtual ~LoanPatronPane() = default;
    virtual void OnCancelUser() = 0;
    virtual void FocusCancelUser() = 0;
    virtual void PayTotal() = 0;
};

// The loan desk's session.
class LoanSessionPane {
  public:
    virtual ~LoanSessionPane() = default;
    virtual void LoanItem() = 0;
    virtual int ShowBlocks(int flag) = 0;
    virtual void EndSession() = 0;
};

// The opening-hours form: true when it holds a table that is not saved and the user
// keeps it.
class HoursPane {
  public:
    virtual ~HoursPane() = default;
    virtual bool HasUnsavedTable() = 0;
};

// The return desk's patron panel and session.
class ReturnPatronPane {
  public:
    virtual ~ReturnPatronPane() = default;
    virtual void ClearPatron() = 0;
    virtual void ShowBalance() = 0;
    virtual void PayBalance() = 0;
};

class ReturnSessionPane {
  public:
    virtual ~ReturnSessionPane() = default;
    virtual void ReturnItem() = 0;
    virtual void EndSession() = 0;
};

// The patron cash list's total payment.
class CashPane {
  public:
    virtual ~CashPane() = default;
    virtual void PayTotal() = 0;
};

// The circulation log: the log of one object (a loan, a hold, a cash transaction).
class CirculationLogPane {
  public:
    virtual ~CirculationLogPane() = default;
    virtual void SetFilterContext(const CirculationLogObject& object) = 0;
};

}  // namespace vorla::pelvo
