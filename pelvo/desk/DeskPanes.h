#pragma once
// How the desk's forms plug into the page sets. The forms of the loan, return,
// patron, item and administration desks come with their own libraries and register
// their views by runtime class (shell/DeskPagePart.h); the desk operations the frame
// passes on reach the views through the pane interfaces below, each only while its
// view exists.
// User-interface thread only.
#include <string>

#include "search/CirculationLog.h"
#include "shell/DeskPagePart.h"

namespace vorla::pelvo {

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
    // True while the blocks of a loan or of the patron wait for staff to decide.
    virtual bool BlocksWaiting() const { return false; }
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

// The course list: positions itself at a course named on the documents page and makes
// it the current course; 0 when the list could not be read.
class CoursePane {
  public:
    virtual ~CoursePane() = default;
    virtual int ShowCourseFromDoc(const std::string& number, long sequence, const std::string& name,
                                  const std::string& second) = 0;
};

}  // namespace vorla::pelvo
