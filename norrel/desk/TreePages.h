#pragma once
// The page sets of the interlibrary-loan client's trees, on the shell's page-set
// engine: a tree item id names a page of one view or of a list above its detail form.
// The request lists, bulk forms and partner forms come with their own libraries and
// register their views by runtime class; a page whose class has no maker shows the
// empty views. The status tree opens the status and message pages.
// User-interface thread only.
#include <functional>
#include <string>

#include "shell/DeskPageSet.h"

namespace vorla::norrel {

// The views of one page: upper and lower runtime classes (lower null for one view).
struct PageRow {
    int page;
    const char* upper;
    const char* lower;
    int minimumExtra;  // the upper pane's least height above the base height (-1: one view)
};

class SidePageSet : public DeskPageSet {
  public:
    // `lending` chooses the lending pages and sub-functions.
    explicit SidePageSet(bool lending);
    bool Lending() const { return lending_; }
    // The page of a tree item id; false for an id without one.
    bool ShowPage(int id);
    // The status page: "G-…" for a top-level status of an uncollapsed tree, else "S-…".
    void ShowStatusPage(const std::string& code, bool topLevel, const std::string& collapse);
    void ShowMessagePage(const std::string& code);
    // The sub-function a status node opens with.
    std::string StatusSubFunction(bool topLevel, const std::string& collapse) const;
    int StatusPage() const { return lending_ ? 10 : 6; }
    int MessagePage() const { return lending_ ? 11 : 7; }
    // Told when the list page is shown (with the side), so the main tab starts its timer.
    std::function<void(bool)> onListPage;

  private:
    const PageRow* Row(int id) const;
    bool lending_;
};

class BorrowingTreePages : public SidePageSet {
  public:
    BorrowingTreePages() : SidePageSet(false) {}
};

class LendingTreePages : public SidePageSet {
  public:
    LendingTreePages() : SidePageSet(true) {}
};

class AdminPageSet : public DeskPageSet {
  public:
    AdminPageSet();
    bool ShowPage(int id);
    // The job manager's files of a process, on the administration tab's file page.
    void OpenInPage(const std::string& library, long processId) override;
};

// The runtime classes of a page of the borrowing (or lending) tree; null upper for none.
const PageRow* SidePageRow(bool lending, int page);
const PageRow* AdminPageRow(int page);

// Registers the desk's wrappers of the request views (information, status and
// message views, which take the side of their page set).
void RegisterInterlibraryViews();

}  // namespace vorla::norrel
