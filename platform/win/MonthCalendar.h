#pragma once
// The month calendar: a native control that shows one month and lets the user choose a
// day. Choosing a day (a click on it, Enter, or a double click) is reported to the parent
// as a notify record with notify::CalendarSelect carrying the day; browsing to another
// day or month with the keys or the month buttons is reported as notify::CalendarSelChange
// only. Window class "monthcalendar". Nothing of it is mirrored by the toolkit: it is
// laid out left to right in either reading direction.
// User-interface thread only.
#include "platform/win/Window.h"

namespace vorla::win {

namespace notify {
constexpr int CalendarSelChange = -749;
constexpr int CalendarSelect = -750;
}  // namespace notify

struct CalendarNotify : NotifyHeader {
    int year = 0;
    int month = 0;
    int day = 0;
};

class MonthCalendar : public Window {
  public:
    // False for a date out of range or without a window (nothing changes).
    bool SetSelection(int year, int month, int day);
    bool GetSelection(int& year, int& month, int& day) const;
};

// Today as yyyymmdd by the layer's clock: the local date, or, while the manual clock
// runs (tests), 1 January 2000 plus the manual clock's whole days.
long TodayOnClock();

namespace testing {
// As a user's click on the day: the calendar selects it and reports the choice.
void ChooseCalendarDay(Window& calendar, int year, int month, int day);
}  // namespace testing

}  // namespace vorla::win
