// The due-date table forms.
#include "pelvo/desk/LoanDates.h"

#include <cstdio>
#include <cstdlib>

#include "core/BusyIndicator.h"
#include "core/ClientSettings.h"
#include "core/DateFormatter.h"
#include "core/TextTable.h"
#include "forms/ADateEdit.h"
#include "forms/AExpandEdit.h"
#include "forms/AListBox.h"
#include "forms/ColumnSets.h"
#include "forms/ValueDisplays.h"
#include "pelvo/desk/CirculationContext.h"
#include "pelvo/desk/DeskSettings.h"
#include "pelvo/desk/LoanDeskDialogs.h"
#include "pelvo/requests/LoanRecordServices.h"
#include "shell/AMDIMainFrame.h"

namespace vorla::pelvo {

namespace win = vorla::win;
using requests::RequestResult;

namespace {

// The code list dialog of the sub-library field.
constexpr int kCodeListTemplate = 1011;
// The forms here need an existing circulation context: the pointer is dereferenced without a test,
// so this must not be called before the context is set up.
CirculationContext& Context() { return *GetCirculationContext(); }

std::string WithoutSpaces(std::string text) {
    std::erase(text, ' ');
    return text;
}
}  // namespace

// --- LoanDatesList ----------------------------------------------------------------------------

LoanDatesList::LoanDatesList() : ABaseFormView("LoanDatesList", (RegisterLoanDeskTemplates(), kTemplate)) {
    AddTabCtrl(kTabs, 1);
    AddStatic(7319);
    // The sub-library codes of the working library, given at each refresh.
    AddExpandEdit(kSubLibrary, 5, kCodeListTemplate, "", "SUB-LIBRARY", "");
    AddListBox(kList);
    AddButton(kRefresh);
    std::string update;
    // An empty setting counts as yes. Only a value starting with N or n, such as "No", stops Load
    // from writing the sub-library back as the new default.
    ReadProgramSetting("General", "UpdateDatesDefaultSubLibrary", "", update, 256, 1, 0);
    saveDefault_ = update.empty() || (update[0] != 'N' && update[0] != 'n');
    ReadProgramSetting("General", "DatesDefaultSubLibrary", "", defaultSubLibrary_, 256, 1, 0);
    // The text is cut to five characters first and loses its spaces afterwards, so "AB CDE"
    // becomes "AB CD" and then "ABCD". Load and RefreshForm treat the field's text the same way,
    // which keeps the values comparable.
    defaultSubLibrary_ = WithoutSpaces(defaultSubLibrary_.substr(0, 5));
}

// A window that is not a LoanDatesInfo leaves info_ null. The list then works without a detail
// form, which is why info_ is tested before each use.
void LoanDatesList::LinkDetail(win::Window* detail) {
    info_ = dynamic_cast<LoanDatesInfo*>(detail);
}

void LoanDatesList::OnInitialUpdate() {
    // The state is read before the base call, which may change it. The screen setup below is meant
    // for the first update only.
    const bool first = !IsInitialised();
    ABaseFormView::OnInitialUpdate();
    if (!first)
        return;
    for (const FormControlRecord& r : ControlRecords()) SetControlScreen(r.controlId, 0);
    ShowScreen(FirstScreen());
    // Enter in the sub-library field loads its table, as Refresh does.
    if (auto* edit = dynamic_cast<AExpandEdit*>(Child(kSubLibrary)))
        edit->SetEnterNotifies(true);
}

void LoanDatesList::AddToResizer() {
    // The screen tabs and the table take the pane's width and height.
    const int wide = anchor::Left | anchor::Right | anchor::Top | anchor::Bottom;
    Resizer().AddControl(Child(kTabs), wide, kTabs);
    Resizer().AddControl(Child(kList), wide, kList);
    for (int id : {7319, kSubLibrary, kRefresh}) Resizer().AddControl(Child(id), anchor::Left | anchor::Top, id);
}

AListBox& LoanDatesList::List() { return static_cast<AListBox&>(*GetControl(kList, BDLG_ALISTBOX)); }

// Three events are handled here: a new selection in the table, a click on Refresh, and a value
// taken in the sub-library field. The last two run the same Load. Other commands go to the base
// form.
bool LoanDatesList::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (id == kList && code == win::notify::ListSelChange) {
        OnSelChange();
        return true;
    }
    if ((id == kRefresh && code == win::notify::Clicked) || (id == kSubLibrary && code == win::notify::ValueTaken)) {
        Load();
        return true;
    }
    return ABaseFormView::OnCommand(id, code, control, result);
}

// Brings the page in line with the context's library. The sub-library is written into the field
// before Load, because Load reads it back from there and not from the member. Without a library,
// Clear empties both forms and disables this one again.
void LoanDatesList::RefreshForm() {
    SetFormEnabled(1);
    CirculationContext& c = Context();
    if (!c.HasLibrary()) {
        Clear();
        return;
    }
    auto* edit = dynamic_cast<AExpandEdit*>(Child(kSubLibrary));
    if (edit != nullptr)
        edit->SetExpandParams(c.libraryCode.c_str(), c.libraryCode.c_str());
    // Without a stored default the first sub-library of the library's list is taken; the
    // load below stores it.
    if (defaultSubLibrary_.empty() && edit != nullptr) {
        // The fetch relies on the library parameters given to the field just above, so the first
        // entry comes from the working library's list. Its text is then read back from the field.
        edit->FetchEntry(0, false);
        defaultSubLibrary_ = WithoutSpaces(edit->Text().substr(0, 5));
    }
    if (edit != nullptr)
        edit->SetText(defaultSubLibrary_);
    if (win::Window* refresh = Child(kRefresh))
        refresh->Enable(true);
    Load();
}

// Fetches the table for the library, the sub-library in the field and today's date. The answer
// stays in the shared C0401Request instance, where FillList and the detail form both read it, so
// there is a single copy of the entries.
void LoanDatesList::Load() {
    CirculationContext& c = Context();
    if (!c.HasLibrary())
        return;
    if (win::Window* field = Child(kSubLibrary))
        defaultSubLibrary_ = WithoutSpaces(field->Text().substr(0, 5));
    if (saveDefault_)
        WriteProgramSetting("General", "DatesDefaultSubLibrary", defaultSubLibrary_);
    HideBubbleMessage();
    DateFormatter* dates = GetDateFormatter();
    RequestResult result;
    BeginServerWait();
    // Without a date formatter the request carries 0 as its date.
    C0401Request::Instance().Get(result, c.libraryCode, defaultSubLibrary_, dates != nullptr ? dates->TodayNumber() : 0);
    EndServerWait();
    if (result.status != 0) {
        // The old rows would no longer belong to the sub-library in the field, so a failed load
        // removes them. OnSelChange then resets the stored index and lets the detail form follow
        // before the error is shown.
        List().FreeLines();
        OnSelChange();
        ShowRequestError(this, result, true);
        return;
    }
    FillList();
}

void LoanDatesList::FillList() {
    AListBox& list = List();
    // The selection has to be read before FreeLines removes the rows it refers to. It is put back
    // once the new rows are in, so a reload after an update returns to the same entry.
    const int selected = list.GetFirstSelected();
    list.FreeLines();
    TaggedStringList header;
    list.SetHeaderFormat(BuildColumnHeader(header, "CIR_DATE_LIST", LanguageDirection()));
    for (const DueDateEntry& e : C0401Request::Instance().Entries()) {
        TaggedStringList values;
        values.Add('L', e.itemStatus);
        values.Add('L', e.patronStatus);
        values.Add('L', ShownDate(e.dueDate));
        values.Add('L', ShownTime(e.dueHour));
        // The requested date and hour are blanked here when they equal the actual ones. With both
        // dates at 20240305 this value is empty; with a requested date of 20240310 it is shown.
        values.Add('L', e.requestedDueDate == e.dueDate ? std::string() : ShownDate(e.requestedDueDate));
        values.Add('L', e.requestedDueHour == e.dueHour ? std::string() : ShownTime(e.requestedDueHour));
        values.Add('L', ShownTime(e.requestedDueHour));
        list.AddLine(BuildColumnLine(values, "CIR_DATE_LIST", LanguageDirection()));
    }
    // When the old index no longer exists the last row is taken. For example, with row 3 selected
    // and only two rows after the reload, SetCurSel(3) gives a negative result and row 1 is
    // selected.
    if (selected < 0 || list.SetCurSel(selected) < 0)
        list.SetCurSel(list.LineCount() - 1);
    OnSelChange();
}

// The index goes into the desk settings first, because ShowSelected takes it from there and gets
// no argument. Row numbers double as indexes into the request's entries, so FillList must add one
// row per entry and in the same order. No selection is stored as 0.
void LoanDatesList::OnSelChange() {
    const int selected = List().GetFirstSelected();
    GetDeskSettings()->datesState = selected < 0 ? 0 : selected;
    if (info_ != nullptr)
        info_->ShowSelected();
}

// Resets the page when no library is set. Refresh is disabled as well, and RefreshForm enables it
// again once there is a library.
void LoanDatesList::Clear() {
    List().FreeLines();
    if (auto* edit = dynamic_cast<AExpandEdit*>(Child(kSubLibrary)))
        edit->SetExpandParams("", "");
    if (win::Window* field = Child(kSubLibrary))
        field->SetText("");
    if (win::Window* refresh = Child(kRefresh))
        refresh->Enable(false);
    ShowModeText(0);
    SetFormEnabled(0);
    if (info_ != nullptr)
        info_->ClearFields();
}

// Called by the detail form after a successful update. Loading again shows the table as the server
// now holds it, and the selection change at the end of Load refreshes the detail form too.
void LoanDatesList::Reload() {
    SetFormEnabled(1);
    if (AMDIMainFrame* frame = GetMainFrame())
        frame->ActivateViewPane(true, 0);
    Load();
}

// --- LoanDatesInfo ----------------------------------------------------------------------------

LoanDatesInfo::LoanDatesInfo() : ABaseFormView("LoanDatesInfo", (RegisterLoanDeskTemplates(), kTemplate)) {
    AddTabCtrl(kTabs, 1);
    AddButton(kUpdate);
    AddEdit(kItemStatus, 2);
    AddEdit(kPatronStatus, 2);
    for (int id = 7297; id <= 7302; ++id) AddStatic(id);
    AddDateEdit(kDueDate);
    AddTimeEdit(kDueHour);
    AddDateEdit(kRequestedDate);
    AddTimeEdit(kRequestedHour);
    // A refused update names the field by its position.
    for (int id : {kDueDate, kDueHour, kRequestedDate, kRequestedHour}) SetControlPosition(id, id);
}

void LoanDatesInfo::LinkList(win::Window* list) { list_ = dynamic_cast<LoanDatesList*>(list); }

void LoanDatesInfo::OnInitialUpdate() {
    const bool first = !IsInitialised();
    ABaseFormView::OnInitialUpdate();
    if (!first)
        return;
    for (const FormControlRecord& r : ControlRecords()) SetControlScreen(r.controlId, 0);
    ShowScreen(FirstScreen());
}

void LoanDatesInfo::AddToResizer() {
    Resizer().AddControl(Child(kTabs), anchor::Left | anchor::Right | anchor::Top, kTabs);
    Resizer().AddControl(Child(kUpdate), anchor::Right | anchor::Top, kUpdate);
    // This range covers the six labels, 7297 to 7302, and the six fields, 7303 to 7308. It depends
    // on these numbers staying consecutive.
    for (int id = 7297; id <= 7308; ++id) Resizer().AddControl(Child(id), anchor::Left | anchor::Top, id);
}

bool LoanDatesInfo::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (id == kUpdate && code == win::notify::Clicked) {
        win::Window* w = Child(kUpdate);
        // A click that arrives while the button is disabled is consumed without sending anything.
        if (w != nullptr && w->IsEnabled())
            OnUpdate();
        return true;
    }
    // The range runs from 7305 to 7308, the two dates and two hours. The status fields, 7303 and
    // 7304, lie outside it, so a change there does not mark the entry.
    if (id >= kDueDate && id <= kRequestedHour && code == win::notify::EditChange) {
        OnFieldChanged();
        return true;
    }
    return ABaseFormView::OnCommand(id, code, control, result);
}

// Reads a field as a number according to the control's real type. A plain edit falls back to
// decimal text, so "0930" gives 930; base 10 is named because the leading zero must not make it
// octal. A missing control gives 0.
long LoanDatesInfo::FieldNumber(int id) const {
    win::Window* w = const_cast<LoanDatesInfo*>(this)->Child(id);
    if (auto* date = dynamic_cast<ADateEdit*>(w))
        return date->GetDateNumber();
    if (auto* time = dynamic_cast<const ATimeEdit*>(w)) {
        int hour = 0;
        return time->GetTimeNumber(hour);
    }
    return w != nullptr ? std::strtol(w->Text().c_str(), nullptr, 10) : 0;
}

// The counterpart of FieldNumber. The width matters only for a plain edit, where zeros are added
// on the left: the hour 930 with width 4 becomes "0930".
void LoanDatesInfo::SetField(int id, long value, int width) {
    win::Window* w = Child(id);
    if (auto* date = dynamic_cast<ADateEdit*>(w)) {
        date->SetDateField(value);
    } else if (auto* time = dynamic_cast<ATimeEdit*>(w)) {
        time->SetTimeNumber(static_cast<int>(value), nullptr);
    } else if (w != nullptr) {
        char text[16];
        std::snprintf(text, sizeof text, "%0*ld", width, value);
        w->SetText(text);
    }
}

// Fills the form from the entry at the stored index and returns 1, or clears it and returns 0 when
// there is no library or no such entry. The index is checked against the entries each time because
// the table may have been replaced by a shorter one.
int LoanDatesInfo::ShowSelected() {
    SetFormEnabled(1);
    std::vector<DueDateEntry>& entries = C0401Request::Instance().Entries();
    const int index = GetDeskSettings()->datesState;
    if (!Context().HasLibrary() || entries.empty() || index < 0 || index >= static_cast<int>(entries.size())) {
        ClearFields();
        return 0;
    }
    DueDateEntry& e = entries[static_cast<std::size_t>(index)];
    // Setting text raises the same change notification as typing. While this flag is on,
    // OnFieldChanged ignores it, so merely showing an entry does not mark it as changed.
    showing_ = true;
    if (win::Window* w = Child(kItemStatus))
        w->SetText(e.itemStatus);
    // Keeps the date as it was shown, so that it is still known after OnUpdate has overwritten
    // dueDate with the typed value. The requested date is kept the same way below.
    e.previousDueDate = e.dueDate;
    if (win::Window* w = Child(kPatronStatus))
        w->SetText(e.patronStatus);
    SetField(kDueDate, e.dueDate, 8);
    SetField(kDueHour, e.dueHour, 4);
    SetField(kRequestedDate, e.requestedDueDate, 8);
    SetField(kRequestedHour, e.requestedDueHour, 4);
    e.previousRequestedDueDate = e.requestedDueDate;
    showing_ = false;
    return 1;
}

void LoanDatesInfo::ClearFields() {
    showing_ = true;
    for (int id : {kItemStatus, kPatronStatus, kDueHour, kRequestedHour})
        if (win::Window* w = Child(id))
            w->SetText("");
    for (int id : {kDueDate, kRequestedDate})
        if (auto* date = dynamic_cast<ADateEdit*>(Child(id)))
            date->SetDate("");
    showing_ = false;
    ShowModeText(0);
    SetFormEnabled(0);
}

// Marks the selected entry as changed as soon as the user edits a date or hour. The typed values
// themselves stay in the controls until OnUpdate collects them.
void LoanDatesInfo::OnFieldChanged() {
    if (showing_)
        return;
    std::vector<DueDateEntry>& entries = C0401Request::Instance().Entries();
    const int index = GetDeskSettings()->datesState;
    if (index < 0 || index >= static_cast<int>(entries.size()))
        return;
    DueDateEntry& e = entries[static_cast<std::size_t>(index)];
    e.changeFlag = e.changeFlag2 = e.changeFlag3 = e.changeFlag4 = "A";
}

// Moves the four fields into the selected entry and sends the table back through the request
// object that loaded it. The entry is changed before the call, so the typed values are in the
// shared table whatever the server answers.
void LoanDatesInfo::OnUpdate() {
    C0401Request& table = C0401Request::Instance();
    std::vector<DueDateEntry>& entries = table.Entries();
    const int index = GetDeskSettings()->datesState;
    if (index < 0 || index >= static_cast<int>(entries.size()))
        return;
    HideBubbleMessage();
    DueDateEntry& e = entries[static_cast<std::size_t>(index)];
    e.dueDate = FieldNumber(kDueDate);
    e.dueHour = FieldNumber(kDueHour);
    e.requestedDueDate = FieldNumber(kRequestedDate);
    e.requestedDueHour = FieldNumber(kRequestedHour);
    RequestResult result;
    BeginServerWait();
    // Sub-library and date come from the loaded table and not from the list's field, whose text
    // may have changed since the load.
    table.Put(result, Context().libraryCode, table.SubLibrary(), table.Date());
    EndServerWait();
    if (result.status == 20) {
        ShowSelected();
        // The constructor gave these four controls their own ids as positions, so an error number
        // of 7305 leads to the due date field.
        GoPosition(result.errorNumber, result.errorText);
        return;
    }
    if (result.status != 0) {
        ShowRequestError(this, result, true);
        return;
    }
    ShowSelected();
    if (list_ != nullptr)
        list_->Reload();
}

}  // namespace vorla::pelvo
