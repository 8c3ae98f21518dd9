#pragma once
// The page sets of a client's trees. Each page is an upper and a lower view (or one
// view) in the frame's view splitter, made the first time the page is chosen (by
// runtime class, through the registry of DeskPagePart.h), recorded with the upper
// pane's height and then only shown again. A page whose upper view cannot be made
// shows the empty views. A client's page set derives from DeskPageSet and names its
// pages; the operations it passes on to its views do nothing while the view does not
// exist.
// User-interface thread only.
#include <map>
#include <string>

#include "shell/DeskPagePart.h"
#include "shell/NavigateTree.h"

class DeskPageSet : public TreePageSet {
  public:
    // One page of two views (or of one, `lower` null).
    struct PageSpec {
        int page;
        const char* upper;
        int minimum;
        const char* lower;
        int lowerHeight;
        bool recordWhenBoth;
    };

    // The view of a runtime class once made; null before.
    vorla::win::Window* View(const std::string& runtimeClass) const;
    template <class T>
    T* ViewAs(const std::string& runtimeClass) const {
        return dynamic_cast<T*>(View(runtimeClass));
    }
    // Builds (first time) and, unless `activate` is false, activates a page of two views.
    void ShowTwoViews(const PageSpec& spec, bool activate = true);
    // Builds (first time) and activates a page of one view at `height` (the second
    // default height when 0). A view name may carry a slot after ":" ("ItemHistoryList:all")
    // when a page set shows two views of one class.
    void ShowOneView(int page, const char* runtimeClass, int height = 0);
    // The empty views, the upper row closed.
    void ShowEmpty() { TreePageSet::ActivatePage(-1); }

  protected:
    // Makes a view in the splitter row; null when its class has no maker or fails.
    vorla::win::Window* MakeView(const char* runtimeClass, int row, int height);
    // Shows a recorded page without fitting the height; refreshes the lower form
    // first when `lowerFirst`.
    void ShowUnfitted(int page, bool lowerFirst);
    int EntryHeight(int page) const;
    void Record(int page, vorla::win::Window* upper, vorla::win::Window* lower, int height);
    void Notify(vorla::win::Window* view, int page);
    // Refreshes a form view (nothing for a null view or one that is not a form).
    static void Refresh(vorla::win::Window* view);

  private:
    std::map<std::string, vorla::win::Window*> views_;
};
