/*
 * Runs two linked panes over one serial title: an editable schedule record above and the list of
 * issues drawn from it below. Both panes ask the acquisitions session for library and title when
 * they act, and both work on records held by shared request singletons, not on copies of their
 * own. An update copies the controls into the record, saves it, reads it back, shows it and then
 * reloads the list. The lower pane's open command goes the other way, refreshing the upper pane,
 * which reloads the list in turn. A load or a clear has to come before ShowSchedule, which reads
 * whatever the shared record holds.
 */
#include <cstdio>
#include <cstdlib>

#include "core/BusyIndicator.h"
#include "core/DateFormatter.h"
#include "core/TextTable.h"
#include "forms/ADateEdit.h"
#include "forms/AListBox.h"
#include "forms/AScreenTabCtrl.h"
#include "forms/VorlaEdit.h"
#include "murek/orders/AcquisitionsSession.h"
#include "murek/requests/IssueScheduleRequests.h"
#include "murek/requests/PredictionPatternRequests.h"
#include "murek/serials/ScheduleForms.h"
#include "murek/serials/SerialForms.h"
#include "picklists/MessageDialogs.h"
#include "platform/win/Controls.h"
#include "search/ServerListRoad.h"
#include "shell/AMDIMainFrame.h"
#include "shell/DeskPagePart.h"
#include "shell/DeskPageSet.h"

namespace vorla::murek {

namespace win = vorla::win;
using requests::RequestResult;
using search::ControlUsable;
using search::CutWhole;

namespace {

C0325Record& ScheduleRecord() { return C0325Request::Instance().GetRecord(); }

// Empty without a session, which RefreshForm and LoadPreview take as nothing to show and answer by
// clearing their pane.
std::string Library() {
    const AcquisitionsSession* s = GetAcquisitionsSession();
    return s != nullptr ? s->Library() : std::string();
}
long Title() {
    const AcquisitionsSession* s = GetAcquisitionsSession();
    return s != nullptr ? s->SerialDocument() : 0;
}

// The leading digits of at most `width` characters; anything else reads as 0.
long Number(const std::string& text, std::size_t width) {
    const std::string s = text.substr(0, width);
    // The test follows the cut, so with width 3 "1234" gives 123, while "12a", "-5" and an empty
    // text all give 0. The callers' widths of 3 and 4 keep the value far inside a long.
    if (s.empty() || s.find_first_not_of("0123456789") != std::string::npos)
        return 0;
    return std::strtol(s.c_str(), nullptr, 10);
}

// Zero comes out as "0", not as an empty field. The buffer has room for the longest 64-bit value
// with its sign.
std::string Shown(long value) {
    char text[24];
    std::snprintf(text, sizeof text, "%ld", value);
    return text;
}

// A date the calendar has (or none at all).
bool CalendarDate(long yyyymmdd) {
    // Zero means no date and passes before the split. Otherwise 20240229 splits into month 2, day
    // 29 and year 2024 for the calendar check.
    return yyyymmdd == 0 ||
           IsValidDate(static_cast<int>(yyyymmdd / 100 % 100), static_cast<int>(yyyymmdd % 100),
                       static_cast<int>(yyyymmdd / 10000)) != 0;
}

// Position ids the server names on a field error; issues 19 to 24 continue after 18's.
int IssuePosition(int index) { return index < 18 ? 13 + index : 31 + (index - 18); }

}  // namespace

// --- Schedule ----------------------------------------------------------------------------------

Schedule::Schedule() : ABaseFormView("Schedule", (RegisterSerialTemplates(), kTemplate)) {
    AddTabCtrl(kTabs, 2);
    // The widths given to these edits are the ones CollectSchedule cuts to, so a width has to
    // change in both places.
    AddEdit(kChronology, 9);
    AddEdit(kEnumerationA, 15);
    AddEdit(kEnumerationC, 15);
    AddEdit(kEnumerationB, 4);
    AddDateEdit(kIssueDate);
    AddEdit(kVolumePeriod, 3);
    AddExpandEdit(kVolumeUnit, 1, 1011, "", "TIME-TYPE", "", 0);
    AddEdit(kIssuesPerVolume, 3);
    AddEdit(kIssuesOverVolume, 3);
    AddEdit(kIntervalCount, 3);
    AddExpandEdit(kIntervalUnit, 1, 1011, "", "TIME-TYPE", "", 0);
    AddEdit(kText, 50);
    AddEdit(kNote, 100);
    for (int id : kIssues) AddEdit(id, 50);
    // The caption table ends in a 0, which is no control and is skipped here and in
    // OnInitialUpdate.
    for (int id : kCaptions)
        if (id != 0)
            AddStatic(id);
    for (int id : kIssueCaptions) AddStatic(id);
    for (int id : {kUpdate, kDelete, int(win::cmd::Cancel)}) AddButton(id);
    SetUpdateAddTexts(kUpdate);
    const std::pair<int, int> positions[] = {
        {kChronology, 0},      {kEnumerationA, 1},     {kEnumerationC, 2},  {kEnumerationB, 3},  {kIssueDate, 4},
        {kVolumePeriod, 5},    {kVolumeUnit, 6},       {kIssuesPerVolume, 7}, {kIssuesOverVolume, 8},
        {kIntervalCount, 9},   {kIntervalUnit, 10},    {kText, 11},         {kNote, 12}};
    // GoPosition finds a control by these numbers, so they must match the ones the server reports.
    // OnUpdate itself relies on 4 being the issue date.
    for (const auto& [id, position] : positions) SetControlPosition(id, position);
    // The issue texts follow the 13 header fields: index 0 gets position 13, index 17 gets 30,
    // index 18 gets 31 and index 23 gets 36.
    for (int i = 0; i < 24; ++i) SetControlPosition(kIssues[i], IssuePosition(i));
    AddButtonLink(0, kUpdate, win::cmd::Cancel);
    AddButtonLink(1, kUpdate, win::cmd::Cancel);
}

Schedule::~Schedule() = default;

void Schedule::AddToResizer() {
    Resizer().AddControl(Child(kTabs), 15, kTabs);
    for (int id : {kUpdate, kDelete, int(win::cmd::Cancel)}) Resizer().AddControl(Child(id), 6, id);
    // Whatever has not been placed above gets code 5. The tabs and buttons must be added first, or
    // this loop would give them 5 as well.
    for (const FormControlRecord& r : ControlRecords())
        if (!Resizer().HasControlId(r.controlId))
            Resizer().AddControl(Child(r.controlId), 5, r.controlId);
}

void Schedule::OnInitialUpdate() {
    // Taken before the base call, so that the screen and edit mode setup below runs on the first
    // update only.
    const bool first = !IsInitialised();
    ABaseFormView::OnInitialUpdate();
    if (!first)
        return;
    for (int id : {kChronology, kEnumerationA, kEnumerationC, kEnumerationB, kIssueDate, kVolumePeriod, kVolumeUnit,
                   kIssuesPerVolume, kIssuesOverVolume, kIntervalCount, kIntervalUnit, kText, kNote})
        SetControlScreen(id, 0);
    for (int id : kCaptions)
        if (id != 0)
            SetControlScreen(id, 0);
    for (int id : kIssues) SetControlScreen(id, 1);
    for (int id : kIssueCaptions) SetControlScreen(id, 1);
    // Enumeration B and the issue counts take digits only.
    for (int id : {kEnumerationB, kIssuesPerVolume, kIssuesOverVolume, kVolumePeriod, kIntervalCount})
        if (auto* e = dynamic_cast<VorlaEdit*>(Child(id)))
            e->SetEditMode(2);
    // Selected last, once the fields and captions have been assigned to their screens.
    if (AScreenTabCtrl* tabs = ScreenTabs())
        tabs->SelectTab(FirstScreen());
}

// Reads the current title's schedule into the shared record. A failure has already been shown to
// the user when this returns, so callers just stop on a nonzero status.
int Schedule::LoadSchedule() {
    HideBubbleMessage();
    RequestResult out;
    BeginServerWait();
    C0325Request::Instance().Get(out, Library(), Title());
    EndServerWait();
    if (out.status != 0)
        ShowRequestError(this, out, true);
    return out.status;
}

// With no library or title, ClearForm disables the form again that was enabled here. After a
// failed load the controls and the preview keep what they showed.
void Schedule::RefreshForm() {
    SetFormEnabled(1);
    if (Library().empty() || Title() == 0) {
        ClearForm();
        return;
    }
    if (LoadSchedule() != 0)
        return;
    // The links stay off while the code itself writes the controls, and arming them is the last
    // step.
    SetButtonLinksEnabled(0);
    ShowSchedule();
    UpdateButtons();
    LoadPreview();
    ArmButtonLinks();
}

void Schedule::UpdateButtons() {
    // Reflects the request's last answer, so this belongs after a load. An existing schedule gets
    // button text 1 and can be deleted; otherwise the button gets text 2 and Delete is off.
    const bool exists = C0325Request::Instance().HasSchedule();
    SetControlAltText(kUpdate, exists ? 1 : 2);
    search::EnableChild(*this, kDelete, exists);
}

void Schedule::LoadPreview() {
    if (preview_ != nullptr)
        preview_->LoadPreview(C0325Request::Instance().HasSchedule());
}

void Schedule::Activate() {
    // A hosted form leaves the frame's active pane alone.
    if (HostedMode() != 0)
        return;
    if (AMDIMainFrame* frame = GetMainFrame())
        frame->ActivateViewPane(true, 0);
}

// Collects, checks the date, asks for confirmation where a new schedule meets a pattern, saves,
// and then reloads so that the pane shows the server's own version. Each failure returns early and
// leaves the typed text in the controls.
void Schedule::OnUpdate() {
    if (!ControlUsable(*this, kUpdate))
        return;
    // This overwrites the shared record before any check is made, so a refused date or a declined
    // question leaves the typed values in it until the next load or clear.
    CollectSchedule();
    if (!CalendarDate(ScheduleRecord().issueDate)) {
        // The date edit holds what was typed; a day the calendar lacks is never sent.
        GoPosition(4, "");
        ShowMessage(this, "ScheduleDateInvalid", "");
        return;
    }
    auto& schedules = C0325Request::Instance();
    // Settled before the save, from the last load. It decides both whether the pattern question is
    // asked and how Save is told to act.
    const bool adding = !schedules.HasSchedule();
    // Held in locals so that the kind check and the save concern the same title, even though a
    // message box may come between them.
    const std::string library = Library();
    const long title = Title();
    if (adding) {
        auto& kind = C0322Request::Instance();
        RequestResult out;
        BeginServerWait();
        kind.Execute(out, library, title);
        EndServerWait();
        // A failed answer leaves another title's kind in the request: never compare it.
        if (out.status != 0) {
            ShowRequestError(this, out, true);
            return;
        }
        // Either kind of record prompts the question, and an answer of 2 stops before anything is
        // saved.
        if ((kind.OnAdministrativeRecord() || kind.OnHoldingsRecord()) &&
            ShowMessage(this, "ScheduleWithPatternConfirm", "") == 2)
            return;
    }
    RequestResult out;
    BeginServerWait();
    schedules.Save(out, library, title, adding);
    EndServerWait();
    // Status 20 is an error on one field, so the user is taken there instead of getting an error
    // box. For example, error number 30 leads to the eighteenth issue text.
    if (out.status == 20) {
        GoPosition(out.errorNumber, out.errorText);
        return;
    }
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return;
    }
    if (LoadSchedule() != 0)
        return;
    ShowSchedule();
    UpdateButtons();
    LoadPreview();
    RefreshButtonLinks();
    Activate();
}

// Deletes after confirmation, then loads again instead of blanking the pane itself, so record,
// buttons and preview all follow the server's answer. An answer of 2 to the question stops it.
void Schedule::OnDelete() {
    if (!ControlUsable(*this, kDelete))
        return;
    if (ShowMessage(this, "DeleteConfirmation", "") == 2)
        return;
    RequestResult out;
    BeginServerWait();
    C0325Request::Instance().Delete(out, Library(), Title());
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return;
    }
    if (LoadSchedule() != 0)
        return;
    ShowSchedule();
    UpdateButtons();
    LoadPreview();
}

// Drops the typed values by reading the schedule again, which also replaces anything an unfinished
// update left in the shared record.
void Schedule::OnCancel() {
    if (!ControlUsable(*this, win::cmd::Cancel))
        return;
    RefreshForm();
    Activate();
}

void Schedule::ClearForm() {
    ScheduleRecord().Clear();
    // Unpack follows Clear so that the fields ShowSchedule reads come from the emptied record.
    ScheduleRecord().Unpack();
    ShowSchedule();
    ShowModeText(0);
    SetFormEnabled(0);
    if (preview_ != nullptr)
        preview_->ClearForm();
}

void Schedule::ShowSchedule() {
    const C0325Record& r = ScheduleRecord();
    auto set = [this](int id, const std::string& text) {
        if (win::Window* w = Child(id))
            w->SetText(text);
    };
    set(kChronology, r.firstChronology);
    set(kEnumerationA, r.firstEnumeration);
    set(kEnumerationC, r.thirdEnumeration);
    set(kEnumerationB, Shown(r.secondEnumeration));
    // The date goes in as a number through the date edit's own call, not as text like the other
    // fields.
    if (auto* d = dynamic_cast<ADateEdit*>(Child(kIssueDate)))
        d->SetDateField(r.issueDate);
    set(kVolumePeriod, Shown(r.volumePeriod));
    set(kVolumeUnit, r.volumePeriodUnit);
    set(kIssuesPerVolume, Shown(r.issuesPerVolume));
    set(kIssuesOverVolume, Shown(r.issuesOverVolume));
    set(kIntervalCount, Shown(r.intervalCount));
    set(kIntervalUnit, r.intervalUnit);
    set(kText, r.text);
    set(kNote, r.note);
    for (int i = 0; i < 24; ++i) set(kIssues[i], r.issues[static_cast<std::size_t>(i)]);
}

// Mirrors ShowSchedule in the other direction. A missing text control gives an empty string or 0,
// while a missing date edit leaves the record's date as it was.
void Schedule::CollectSchedule() {
    C0325Record& r = ScheduleRecord();
    auto text = [this](int id, std::size_t width) {
        win::Window* w = Child(id);
        return w != nullptr ? CutWhole(w->Text(), width) : std::string();
    };
    r.firstChronology = text(kChronology, 9);
    r.firstEnumeration = text(kEnumerationA, 15);
    r.thirdEnumeration = text(kEnumerationC, 15);
    r.secondEnumeration = Number(text(kEnumerationB, 4), 4);
    if (auto* d = dynamic_cast<ADateEdit*>(Child(kIssueDate)))
        r.issueDate = d->GetDateNumber();
    r.volumePeriod = Number(text(kVolumePeriod, 3), 3);
    r.volumePeriodUnit = text(kVolumeUnit, 1);
    r.issuesPerVolume = Number(text(kIssuesPerVolume, 3), 3);
    r.issuesOverVolume = Number(text(kIssuesOverVolume, 3), 3);
    r.intervalCount = Number(text(kIntervalCount, 3), 3);
    r.intervalUnit = text(kIntervalUnit, 1);
    r.text = text(kText, 50);
    r.note = text(kNote, 100);
    for (int i = 0; i < 24; ++i) r.issues[static_cast<std::size_t>(i)] = text(kIssues[i], 50);
}

bool Schedule::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (code == win::notify::Clicked) {
        switch (id) {
        case kUpdate: OnUpdate(); return true;
        case kDelete: OnDelete(); return true;
        case win::cmd::Cancel: OnCancel(); return true;
        default: break;
        }
    }
    return ABaseFormView::OnCommand(id, code, control, result);
}

// --- ScheduleExpand ----------------------------------------------------------------------------

ScheduleExpand::ScheduleExpand() : ABaseFormView("ScheduleExpand", (RegisterSerialTemplates(), kTemplate)) {
    AddTabCtrl(kTabs, 1);
    AddListBox(kList, false, true);
    AddButton(kOpen);
}

ScheduleExpand::~ScheduleExpand() = default;

// Depends on the constructor having registered kList as a list box.
AListBox& ScheduleExpand::List() {
    return *dynamic_cast<AListBox*>(GetControl(kList, BDLG_ALISTBOX));
}

void ScheduleExpand::AddToResizer() {
    Resizer().AddControl(Child(kTabs), 15, kTabs);
    Resizer().AddControl(Child(kList), 15, kList);
    Resizer().AddControl(Child(kOpen), 6, kOpen);
}

void ScheduleExpand::OnInitialUpdate() {
    const bool first = !IsInitialised();
    ABaseFormView::OnInitialUpdate();
    // The list draws its lines from the shared request, so it is tied to it once, before the first
    // load.
    if (first)
        List().SetOwnerData(&C0315Request::Instance());
}

int ScheduleExpand::LoadPreview(bool hasSchedule) {
    // Enabled first because an earlier ClearForm may have disabled the pane; without a title or
    // schedule, ClearForm disables it again.
    SetFormEnabled(1);
    const std::string library = Library();
    const long title = Title();
    if (library.empty() || title == 0 || !hasSchedule) {
        ClearForm();
        return 0;
    }
    auto& request = C0315Request::Instance();
    // The outcome is not acted on here but handed to LoadFirstPage along with the request.
    const bool fits = request.SetInput(library, title);
    // Emptied first: a list still showing the old lines would fetch them again while the
    // error box is up, and say the failure twice.
    List().ResetEmptyLines(0, true);
    if (search::LoadFirstPage(*this, request, fits) != 0)
        return 1;
    search::ShowLoadedList(List(), request, search::ListFill::kPageLines, request.SelectedPosition());
    return 1;
}

void ScheduleExpand::ClearForm() {
    C0315Request::Instance().GetRecord().Clear();
    C0315Request::Instance().GetRecord().Unpack();
    List().ResetEmptyLines(0, true);
    ShowModeText(0);
    SetFormEnabled(0);
}

// Sends the open request for the current title. The list is not reloaded here: the schedule's
// RefreshForm does that through its own LoadPreview.
void ScheduleExpand::OnOpen() {
    if (!ControlUsable(*this, kOpen))
        return;
    HideBubbleMessage();
    RequestResult out;
    BeginServerWait();
    C0315Request::Instance().Open(out, Library(), Title());
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return;
    }
    if (schedule_ != nullptr)
        schedule_->RefreshForm();
}

bool ScheduleExpand::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (code == win::notify::Clicked && id == kOpen) {
        OnOpen();
        return true;
    }
    return ABaseFormView::OnCommand(id, code, control, result);
}

// --- The serial tree's schedule page ----------------------------------------------------------

namespace {

// Lets the desk page join the panes. Each side sets both pointers, so one call from either is
// enough and a repeated one changes nothing; a view of another type is ignored.
class PagedSchedule : public Schedule, public DeskPagePart {
  public:
    void SetPageSet(TreePageSet* pages) override { SetTreePageSet(pages); }
    void LinkDetail(win::Window* view) override {
        if (auto* form = dynamic_cast<ScheduleExpand*>(view)) {
            SetScheduleForm(form);
            form->SetScheduleForm(this);
        }
    }
};

class PagedScheduleExpand : public ScheduleExpand, public DeskPagePart {
  public:
    void SetPageSet(TreePageSet* pages) override { SetTreePageSet(pages); }
    void LinkList(win::Window* view) override {
        if (auto* schedule = dynamic_cast<Schedule*>(view)) {
            SetScheduleForm(schedule);
            schedule->SetScheduleForm(this);
        }
    }
};

}  // namespace

void RegisterScheduleViews() {
    // The makers build the paged classes, since the plain forms lack the linking calls.
    RegisterDeskView("Schedule", DeskViewMaker<PagedSchedule>());
    RegisterDeskView("ScheduleExpand", DeskViewMaker<PagedScheduleExpand>());
}

}  // namespace vorla::murek
