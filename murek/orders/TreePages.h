#pragma once
// The page sets of the acquisitions client's trees, on the shell's page-set engine
// (shell/DeskPageSet.h): each tree item id names a page of one view or of a list above
// its detail form. The forms come with their own libraries and register their views
// by runtime class; a page whose class has no maker shows the empty views.
// User-interface thread only.
#include <string>

#include "acquisitions/OrderIndexListPart.h"
#include "shell/DeskPageSet.h"

namespace vorla::murek {

// A list that reports how many entries it holds (the new and cancelled order index).
class EntryCountPart {
  public:
    virtual ~EntryCountPart() = default;
    virtual int EntryCount() const = 0;
};

// The budget list of the administration tab.
class BudgetListPart {
  public:
    virtual ~BudgetListPart() = default;
    virtual void ShowBalanceScreen() = 0;
    virtual void OpenBudget(const std::string& budgetCode, const std::string& mode) = 0;
};

class OrderTreePages : public DeskPageSet {
  public:
    OrderTreePages();
    // The page of an order tree item; false for an id without one.
    bool ShowPage(int id);
};

class InvoiceTreePages : public DeskPageSet {
  public:
    InvoiceTreePages();
    bool ShowPage(int id);
};

class IndexTreePages : public DeskPageSet {
  public:
    // The node of kind `id` chosen: its page, activated.
    bool ShowPage(int id);
    // The five pages (page index, do-not-activate flag): each made on its first call,
    // then activated unless `noActivate`. The index list also takes the session's library.
    void ShowIndexList(int page, bool noActivate);
    void ShowCancelledList(int page, bool noActivate);
    void ShowOpacRequests(int page, bool noActivate);
    void ShowBulkOrders(int page, bool noActivate);
    void ShowBulkArrivals(int page, bool noActivate);
    // Opens the index list page without activating it and hands it a search: the
    // library, an index code and text; `exact` "Y" when the server found several
    // entries, "N" when none.
    void SearchIndex(const std::string& library, const std::string& indexCode, const std::string& text,
                     const std::string& exact);
    // Nothing is opened in these pages from elsewhere.
    void OpenInPage(const std::string&, long) override {}
    // The new and cancelled list's entries; 0 while that list does not exist.
    int GetCancelledCount() const;
};

class AdminTreePages : public DeskPageSet {
  public:
    AdminTreePages();
    bool ShowPage(int id);
    void ShowBudgetBalanceScreen();
    void OpenBudget(const std::string& budgetCode, const std::string& mode);
    void OpenInPage(const std::string& library, long processId) override;
};

class SerialTreePages : public DeskPageSet {
  public:
    // The page of the copy's items (the title's are page 6).
    static constexpr int kCopyItemsPage = 16;

    SerialTreePages();
    // The page of a serial tree node kind; false for a kind without one.
    bool ShowPage(int id);
    // The 22 pages (page index, do-not-activate flag): each made on its first call,
    // then activated unless `noActivate` (the item, history, summary, claim and
    // circulation log pages of the issue activate regardless).
    void ShowBibInfo(int page, bool noActivate);
    void ShowControlSetup(int page, bool noActivate);
    void ShowCheckIn(int page, bool noActivate);
    void ShowGroups(int page, bool noActivate);
    void ShowPatterns(int page, bool noActivate);
    void ShowSchedule(int page, bool noActivate);
    void ShowItems(int page, bool noActivate);
    void ShowAllItemsHistory(int page, bool noActivate);
    void ShowItemInfo(int page, bool noActivate);
    void ShowItemHistory(int page, bool noActivate);
    void ShowItemSummary(int page, bool noActivate);
    void ShowItemClaims(int page, bool noActivate);
    void ShowCopies(int page, bool noActivate);
    void ShowSubscription(int page, bool noActivate);
    void ShowCopyPatterns(int page, bool noActivate);
    void ShowActionLog(int page, bool noActivate);
    void ShowCopyItems(int page, bool noActivate);
    void ShowCopyClaims(int page, bool noActivate);
    void ShowCopyRoutLists(int page, bool noActivate);
    void ShowRoutLists(int page, bool noActivate);
    void ShowDocTriggers(int page, bool noActivate);
    void ShowCirculationLog(int page, bool noActivate);
    // An items list's selection: with flag 0 its item becomes the session's current
    // item; then the tree takes the focus back.
    void SetCurrentItem(int flag, long itemSequence);
    void OnListSelection(int flag, long itemSequence, long, long, long, long) override {
        SetCurrentItem(flag, itemSequence);
    }

  private:
    // One page: made on the first call (a single view when `lower` is null), then
    // activated when `activate`.
    void Page(int page, const char* upper, int height, const char* lower, int lowerHeight, bool activate);
};

// The runtime classes the page of a tree item shows (upper, lower; lower null for a
// single view). Empty upper for an item without page.
struct PageViews {
    const char* upper = nullptr;
    const char* lower = nullptr;
};
PageViews OrderPageViews(int id, const std::string& orderType);

// Registers the client's own wrappers of the search library's views: the
// bibliographic information and the triggers of the session's record.
void RegisterSessionRecordViews();

}  // namespace vorla::murek
