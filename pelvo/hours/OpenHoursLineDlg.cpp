// The line dialog of the opening hours.
#include "pelvo/hours/OpenHoursLineDlg.h"

#include <cstdlib>

#include "core/LanguageList.h"
#include "forms/ADateEdit.h"
#include "forms/AExpand_Combo.h"
#include "forms/ATimeEditEx.h"
#include "forms/VorlaButton.h"
#include "pelvo/desk/CirculationContext.h"
#include "pelvo/hours/OpenHours.h"
#include "pelvo/hours/OpenHoursLineValues.h"
#include "platform/win/Controls.h"
#include "platform/win/ExtraControls.h"
#include "platform/win/FormsSupport.h"

namespace vorla::pelvo {

namespace win = vorla::win;
namespace cmd = vorla::win::cmd;

namespace {

constexpr int kEditLimit = 400;  // bytes; the comment is cut to 100 characters on OK
constexpr int kMaxYear = 5000;

std::string Library() {
    const CirculationContext* c = GetCirculationContext();
    return c != nullptr ? c->libraryCode : std::string();
}

// Right-to-left languages get bitmap 512; without a language list the choice falls to 516, as for
// left-to-right.
int CalendarBitmap() {
    const LanguageList* l = GetLanguageList();
    return l != nullptr && l->GetCurrentDirection() == 'R' ? 512 : 516;
}

}  // namespace

// The comma expression registers the templates before the base class receives the template number.
// The values are held by reference, so the caller's object must outlive the dialog.
OpenHoursLineDlg::OpenHoursLineDlg(win::Window* parent, LineValues& values)
    : ABaseDialog(parent, "OpenHoursLine", (RegisterHoursTemplates(), kTemplate)), values_(values) {
    const std::string library = Library();
    for (int id : {7164, 7165, 7166, 7167, 7168, 7169, 7170, 7171, 7150, 7145, 7134, 7123, 7012}) AddStatic(id);
    AddBitmapButton(kFromCalendar, CalendarBitmap());
    AddEdit(kFromYear, 4);
    AddSpinCtrl(kFromYearSpin);
    // The empty entry lets staff leave the month out, which the date checks allow. The status
    // combo below has one too, but ValidateOpenStatus refuses an empty status.
    AddExpandCombo(kFromMonth, library.c_str(), "MONTH", "", 1, AExpand_Combo::kEmptyEntry);
    AddEdit(kFromDay, 2);
    AddSpinCtrl(kFromDaySpin);
    AddBitmapButton(kToCalendar, CalendarBitmap());
    AddEdit(kToYear, 4);
    AddSpinCtrl(kToYearSpin);
    AddExpandCombo(kToMonth, library.c_str(), "MONTH", "", 1, AExpand_Combo::kEmptyEntry);
    AddEdit(kToDay, 2);
    AddSpinCtrl(kToDaySpin);
    AddExpandCombo(kWeekday, library.c_str(), "WEEKDAY", "", 1, AExpand_Combo::kEmptyEntry);
    AddExpandCombo(kStatus, library.c_str(), "LIBRARY-OPEN", "", 1, AExpand_Combo::kEmptyEntry);
    AddTimeEditEx(kOpenHour);
    AddTimeEditEx(kCloseHour);
    AddEdit(kComment, kEditLimit);
    for (int id : {cmd::Ok, cmd::Cancel, cmd::Help}) AddButton(id);
}

const win::MessageMap& OpenHoursLineDlg::ClassMessageMap() {
    // Adds no entries of its own; the pointer chains to the base class's map, and commands and
    // notifications come in through the overrides below.
    static const win::MessageMap map{&ABaseDialog::ClassMessageMap(), {}};
    return map;
}

// A missing control or one of another type reads as an empty code, the same as no selection.
std::string OpenHoursLineDlg::Code(int combo) const {
    const auto* c = dynamic_cast<const AExpand_Combo*>(Item(combo));
    return c != nullptr ? c->SelectedCode() : std::string();
}

void OpenHoursLineDlg::SelectCode(int combo, const std::string& code) {
    if (auto* c = dynamic_cast<AExpand_Combo*>(Item(combo)))
        c->SelectCode(code);
}

std::string OpenHoursLineDlg::EditText(int id) const {
    const win::Window* w = Item(id);
    return w != nullptr ? w->Text() : std::string();
}

bool OpenHoursLineDlg::Usable(int id) const {
    const win::Window* w = Item(id);
    return w != nullptr && w->IsEnabled() && w->IsVisible();
}

// Sets up ranges and input masks first, then fills in the line's values, and last applies the
// rules that depend on them. UpdateDaySpin reads the year and month, and ApplyStatus reads the
// status, so they have to come after the filling.
bool OpenHoursLineDlg::OnInitDialog() {
    const bool r = ABaseDialog::OnInitDialog();
    for (int id : {kFromCalendar, kToCalendar})
        if (auto* button = dynamic_cast<VorlaBitmapButton*>(Item(id)))
            button->LoadButtonBitmaps();
    for (int id : {kFromYearSpin, kToYearSpin})
        if (auto* spin = dynamic_cast<win::SpinButton*>(Item(id))) {
            spin->SetRange(1, kMaxYear);
            spin->SetBuddy(Item(id == kFromYearSpin ? kFromYear : kToYear));
        }
    for (int id : {kFromDaySpin, kToDaySpin})
        if (auto* spin = dynamic_cast<win::SpinButton*>(Item(id))) {
            // A provisional range; UpdateDaySpin narrows it once the year and month are filled in.
            spin->SetRange(1, 31);
            spin->SetBuddy(Item(id == kFromDaySpin ? kFromDay : kToDay));
        }
    // The masks work digit by digit and are wider than the real limits: they let 29:59 and 49:59
    // through, while ValidateHours stops at 23:59 for opening and 47:59 for closing.
    if (auto* e = dynamic_cast<ATimeEditEx*>(Item(kOpenHour)))
        e->SetValidChars("[0-2][0-9]:[0-5][0-9]");
    if (auto* e = dynamic_cast<ATimeEditEx*>(Item(kCloseHour)))
        e->SetValidChars("[0-4][0-9]:[0-5][0-9]");
    // Pairs each edit with a pointer into the caller's values, so the texts are not copied for the
    // loop.
    const std::pair<int, const std::string*> edits[] = {{kFromYear, &values_.fromYear}, {kFromDay, &values_.fromDay},
                                                         {kToYear, &values_.toYear},     {kToDay, &values_.toDay},
                                                         {kComment, &values_.comment}};
    for (const auto& [id, text] : edits)
        if (win::Window* w = Item(id))
            w->SetText(*text);
    SelectCode(kFromMonth, values_.fromMonth);
    SelectCode(kToMonth, values_.toMonth);
    SelectCode(kWeekday, values_.weekday);
    SelectCode(kStatus, values_.openStatus);
    if (auto* e = dynamic_cast<ATimeEditEx*>(Item(kOpenHour)))
        e->SetText(values_.openHour);
    if (auto* e = dynamic_cast<ATimeEditEx*>(Item(kCloseHour)))
        e->SetText(values_.closeHour);
    UpdateDaySpin(true);
    UpdateDaySpin(false);
    // Comes after the hours were set, so a line that arrives closed loses any hours it carried.
    ApplyStatus();
    return r;
}

void OpenHoursLineDlg::ApplyStatus() {
    // rfind with position 0 is a starts-with test, so every code beginning with C counts as
    // closed.
    const bool closed = Code(kStatus).rfind("C", 0) == 0;
    for (int id : {kOpenHour, kCloseHour})
        if (auto* e = dynamic_cast<ATimeEditEx*>(Item(id))) {
            // The emptied hours are not kept anywhere: switching back to an open status enables
            // the edits again, but the hours must be typed anew.
            if (closed)
                e->SetText("");
            e->Enable(!closed);
        }
}

// Changes only the spin's range, from the year text and the month code; a day already in the edit
// is not touched here.
void OpenHoursLineDlg::UpdateDaySpin(bool from) {
    auto* spin = dynamic_cast<win::SpinButton*>(Item(from ? kFromDaySpin : kToDaySpin));
    if (spin != nullptr)
        spin->SetRange(1, DaySpinMaximum(EditText(from ? kFromYear : kToYear), Code(from ? kFromMonth : kToMonth)));
}

void OpenHoursLineDlg::PickDate(bool from) {
    const int button = from ? kFromCalendar : kToCalendar;
    // The method is public and can be called without a click, so it checks for itself that the
    // button is visible and enabled.
    if (!Usable(button))
        return;
    const win::Window* b = Item(button);
    const win::Rect r = b->WindowRect();
    const win::Point tl = ClientToScreen({r.left, r.top});
    std::string date = "00000000";
    // The calendar gets the button's rectangle in screen coordinates and the work area to place
    // itself by. It returns the choice through the date string, which is read only after OK; any
    // other ending leaves the edits as they were.
    ACalendarDlg calendar(this, date, win::WorkAreaRect(), {tl.x, tl.y, tl.x + r.Width(), tl.y + r.Height()});
    if (calendar.DoModal() != cmd::Ok)
        return;
    const PickedDate picked = SplitPickedDate(date);
    if (win::Window* w = Item(from ? kFromYear : kToYear))
        w->SetText(picked.year);
    SelectCode(from ? kFromMonth : kToMonth, picked.month);
    if (win::Window* w = Item(from ? kFromDay : kToDay))
        w->SetText(picked.day);
    // Runs once both year and month are in place, since the length of the month depends on the two
    // together.
    UpdateDaySpin(from);
}

bool OpenHoursLineDlg::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (code == win::notify::Clicked && (id == kFromCalendar || id == kToCalendar)) {
        PickDate(id == kFromCalendar);
        return true;
    }
    if (code == win::notify::ComboSelChange) {
        if (id == kStatus) {
            ApplyStatus();
            return true;
        }
        if (id == kFromMonth || id == kToMonth) {
            UpdateDaySpin(id == kFromMonth);
            return true;
        }
    }
    // Unlike the cases above, a year change is still passed on to the base class after the spin is
    // updated.
    if (code == win::notify::EditChange && (id == kFromYear || id == kToYear))
        UpdateDaySpin(id == kFromYear);
    return ABaseDialog::OnCommand(id, code, control, result);
}

bool OpenHoursLineDlg::OnNotify(win::NotifyHeader& header, win::LResult& result) {
    return ABaseDialog::OnNotify(header, result);
}

// The only place that writes to the caller's values, which is why leaving by Cancel changes
// nothing. No check runs here, so a line that ValidateLine would refuse is still handed back.
void OpenHoursLineDlg::OnOK() {
    if (!Usable(cmd::Ok))
        return;
    // Cuts by bytes, which matches characters for the digits expected in years and days; the
    // comment goes through LineComment instead.
    auto cut = [](std::string text, std::size_t n) { return text.size() > n ? text.substr(0, n) : text; };
    values_.fromYear = cut(EditText(kFromYear), 4);
    values_.fromMonth = Code(kFromMonth);
    values_.fromDay = cut(EditText(kFromDay), 2);
    values_.toYear = cut(EditText(kToYear), 4);
    values_.toMonth = Code(kToMonth);
    values_.toDay = cut(EditText(kToDay), 2);
    values_.weekday = Code(kWeekday);
    values_.openStatus = Code(kStatus);
    const auto* open = dynamic_cast<const ATimeEditEx*>(Item(kOpenHour));
    const auto* close = dynamic_cast<const ATimeEditEx*>(Item(kCloseHour));
    values_.openHour = open != nullptr ? open->GetText() : std::string();
    values_.closeHour = close != nullptr ? close->GetText() : std::string();
    values_.comment = LineComment(EditText(kComment));
    // Comes last, so that every control is read while the dialog is still open.
    EndDialog(cmd::Ok);
}

}  // namespace vorla::pelvo
