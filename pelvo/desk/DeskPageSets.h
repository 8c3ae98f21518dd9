#pragma once
// The page sets of the circulation client's trees, on the shell's page-set engine
// (shell/DeskPageSet.h). The desk operations the frame passes on do nothing while
// their view does not exist.
// User-interface thread only.
#include <string>

#include "search/CirculationLog.h"
#include "shell/DeskPageSet.h"

namespace vorla::pelvo {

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
    bool BlocksWaiting();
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
    // Page 11: the item's bookings over the booking detail.
    void ShowBookings();
    void ShowCirculationLog(const CirculationLogObject& object);
};

class AdminTreePages : public DeskPageSet {
  public:
    AdminTreePages();
    bool ShowPage(int id);
    // Page 1: the library's bookings over the booking detail.
    void ShowBookings();
    // Shows the print-file page restricted to one process of a library.
    void OpenInPage(const std::string& library, long processId) override;
    // Hands a course to the course list (it opens there and becomes current); 0 while
    // the list does not exist or could not be read.
    int SendToCourseForm(const std::string& number, long sequence, const std::string& name,
                         const std::string& second);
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
