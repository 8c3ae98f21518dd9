#pragma once
// The page sets of the circulation client's trees. Each page is an upper and a lower
// view (or one view) in the frame's view splitter, made the first time the page is
// chosen (DeskPanes.h: by runtime class), recorded with the upper pane's height and
// then only shown again. A page whose upper view cannot be made shows the empty
// views. The desk operations the frame passes on do nothing while their view does not
// exist.
// User-interface thread only.
#include <map>
#include <string>

#include "search/CirculationLog.h"
#include "shell/NavigateTree.h"

namespace vorla::pelvo {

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
    // Builds (first time) and activates a page of two views.
    void ShowTwoViews(const PageSpec& spec);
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

  private:
    std::map<std::string, vorla::win::Window*> views_;
};

class LoanTreePages : public DeskPageSet {
  public:
    void ShowSession();
    void ShowHistory();
    void ShowDates();
    void ShowHours();
    void ActivatePage(int page) override;

    void LoanItem();
    void RefreshPatronPanel();
    void RefreshLoanSession();
    int ShowLoanBlocks();
    void FocusCancelUser();
    void EndLoanSession();
    void CancelPatron();
    void PayTotal();
    bool HasUnsavedHours();
};

class UserTreePages : public DeskPageSet {
  public:
    UserTreePages();
    // The builder of a patron tree item; false for an id without page.
    bool ShowPage(int id);
    void PayTotal();
    void ShowCirculationLog(const CirculationLogObject& object);
};

class ItemTreePages : public DeskPageSet {
  public:
    bool ShowPage(int id);
};

class AdminTreePages : public DeskPageSet {
  public:
    AdminTreePages();
    bool ShowPage(int id);
    // Shows the print-file page restricted to one process of a library.
    void OpenInPage(const std::string& library, long processId) override;
};

class ReturnTreePages : public DeskPageSet {
  public:
    ReturnTreePages();
    void ShowSessionPage(int page, bool activate);
    void ShowHistoryPage(int page);
    void ActivatePage(int page) override;

    void ReturnCurrentItem();
    void ClearPatronPane();
    void RefreshPatronPane();
    void ShowPatronBalance();
    void EndSession();
    void PayBalance();
};

}  // namespace vorla::pelvo
