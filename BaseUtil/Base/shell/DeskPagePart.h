#pragma once
// How a client's forms plug into its page sets. The forms come with their own
// libraries: each registers the maker of its view under its runtime class name
// ("LoanSession", "JobMFileList" ...). A page set (DeskPageSet.h) asks the registry
// when a page is first shown; while a class has no maker the page shows the empty
// views. A view that also derives from DeskPagePart learns its page set and its
// detail partner, and hears every time its page is shown.
// The registry is one per process: a test registers the views of one program only.
// User-interface thread only.
#include <memory>
#include <string>
#include <string_view>

#include "shell/Splitters.h"

class TreePageSet;

// Registers (or, with an empty maker, removes) the view maker of a runtime class.
void RegisterDeskView(std::string_view runtimeClass, MultiViewSplitter::ViewMaker maker);
// The maker of a form view class: a new view created in the splitter's pane.
template <class View>
MultiViewSplitter::ViewMaker DeskViewMaker() {
    return [](vorla::win::Window& parent, int id,
              const vorla::win::Rect& rect) -> std::unique_ptr<vorla::win::Window> {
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
    // The page was chosen again: the view takes the client's current values (the
    // circulation context's library, patron and item at the circulation desk).
    virtual void OnPageShown(int) {}
};
