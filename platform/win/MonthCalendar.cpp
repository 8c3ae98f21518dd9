// The month calendar over the toolkit's calendar widget.
#include "platform/win/MonthCalendar.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QDate>

#include "platform/win/Clock.h"
#include "platform/win/Dialog.h"
#include "platform/win/detail/ControlNatives.h"
#include "platform/win/detail/Internal.h"

namespace vorla::win {

namespace detail {
namespace {

// Wraps a QCalendarWidget and turns its signals into notify records for the parent window.
// SetSelection raises `quiet` while it changes the day, so just the changes made outside it are
// reported.
class MonthCalendarNative : public Native {
  public:
    using Native::Native;
    QWidget* MakeWidget(QWidget* parentWidget) override {
        auto* c = new QCalendarWidget(parentWidget);
        c->setLayoutDirection(Qt::LeftToRight);
        c->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
        c->setGridVisible(false);
        c->setFocusPolicy(Qt::StrongFocus);
        // The signal handlers keep the handle by value rather than `this` and look the native up
        // again on every signal; a lookup that finds none, or another kind of native, ends at the
        // null check.
        WindowHandle h = handle;
        auto report = [h](int code) {
            auto* n = dynamic_cast<MonthCalendarNative*>(Lookup(h));
            if (n == nullptr || n->quiet || n->parent == nullptr || n->parent->object == nullptr ||
                n->Calendar() == nullptr) {
                return;
            }
            // The day is read back from the widget, because selectionChanged carries no date; this
            // way all three signals fill the record alike.
            QDate d = n->Calendar()->selectedDate();
            CalendarNotify record;
            record.from = n->handle;
            record.idFrom = n->id;
            record.code = code;
            record.year = d.year();
            record.month = d.month();
            record.day = d.day();
            n->parent->object->SendNotify(record);
        };
        QObject::connect(c, &QCalendarWidget::clicked,
                         [report](const QDate&) { report(notify::CalendarSelect); });
        QObject::connect(c, &QCalendarWidget::activated,
                         [report](const QDate&) { report(notify::CalendarSelect); });
        QObject::connect(c, &QCalendarWidget::selectionChanged,
                         [report] { report(notify::CalendarSelChange); });
        return c;
    }
    // The layer's filter sees the keys first; the calendar's own handling moves the day.
    LResult DefaultProc(Window& window, const Message& message) override {
        // Asks a dialog to leave the arrow keys to this control instead of using them to move
        // between controls.
        if (message.id == msg::GetDialogCode) {
            return dlgc::WantArrows;
        }
        return Native::DefaultProc(window, message);
    }
    // The keys go to the calendar's day grid, which moves the selection.
    QWidget* FocusWidget() const override {
        QCalendarWidget* c = Calendar();
        if (c == nullptr) {
            return widget;
        }
        auto* grid = c->findChild<QAbstractItemView*>();
        return grid != nullptr ? static_cast<QWidget*>(grid) : static_cast<QWidget*>(c);
    }
    // Null when the widget is gone or is not a calendar, so callers test the result before using
    // it.
    QCalendarWidget* Calendar() const { return qobject_cast<QCalendarWidget*>(widget.data()); }
    bool quiet = false;
};

}  // namespace

std::unique_ptr<Native> MakeMonthCalendarNative(std::string_view className) {
    return std::make_unique<MonthCalendarNative>(std::string(className), "monthcalendar");
}

}  // namespace detail

namespace {
detail::MonthCalendarNative* CalendarOf(const Window& w) {
    return dynamic_cast<detail::MonthCalendarNative*>(w.NativeWindow());
}
}  // namespace

bool MonthCalendar::SetSelection(int year, int month, int day) {
    auto* n = CalendarOf(*this);
    // A day such as 30 February makes an invalid QDate, which is refused before anything is
    // touched.
    QDate d(year, month, day);
    if (n == nullptr || n->Calendar() == nullptr || !d.isValid()) {
        return false;
    }
    // The signals run synchronously inside these calls, so the flag must span both. The page is
    // set as well because selecting the day already selected would not bring back its month after
    // the user has browsed away.
    n->quiet = true;
    n->Calendar()->setSelectedDate(d);
    n->Calendar()->setCurrentPage(year, month);
    n->quiet = false;
    return true;
}

bool MonthCalendar::GetSelection(int& year, int& month, int& day) const {
    auto* n = CalendarOf(*this);
    if (n == nullptr || n->Calendar() == nullptr) {
        return false;
    }
    QDate d = n->Calendar()->selectedDate();
    // An invalid date writes zeros here and returns false; without a calendar the arguments keep
    // their values.
    year = d.year();
    month = d.month();
    day = d.day();
    return d.isValid();
}

long TodayOnClock() {
    // The integer division drops the started day: a manual clock at 172800000 gives 2 days, so 3
    // January 2000, returned as 20000103.
    QDate d = IsManualClock() ? QDate(2000, 1, 1).addDays(ClockNow() / 86400000) : QDate::currentDate();
    return d.year() * 10000L + d.month() * 100L + d.day();
}

namespace testing {
void ChooseCalendarDay(Window& calendar, int year, int month, int day) {
    auto* n = CalendarOf(calendar);
    QDate d(year, month, day);
    if (n == nullptr || n->Calendar() == nullptr || !d.isValid()) {
        return;
    }
    QCalendarWidget* c = n->Calendar();
    // `quiet` stays off, so a change of day reports CalendarSelChange first. setSelectedDate does
    // not emit clicked, hence the explicit emit that produces CalendarSelect.
    c->setSelectedDate(d);
    emit c->clicked(d);
}
}  // namespace testing

}  // namespace vorla::win
