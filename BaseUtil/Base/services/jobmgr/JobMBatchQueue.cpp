/*
 * Shows one library's batch queue as list lines and keeps the entry behind the highlighted line in
 * selected_, which Delete and ChangeRunTime work on. Reloads run through Refresh, which asks for
 * the queue, then for the running state, then rebuilds the list and the buttons. The entries stay
 * in the shared C1203 request object, and a line's index is also its index there, so list and
 * request must change together. frameLibrary_ holds the library the frame last gave, and chosen_
 * the one that requests are sent for. The change dialog sends its own request and closes with Ok
 * only when the server accepts it.
 */
#include "services/jobmgr/JobMBatchQueue.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "core/BusyIndicator.h"
#include "core/DateFormatter.h"
#include "core/TextTable.h"
#include "forms/ADateEdit.h"
#include "forms/AExpand_Combo.h"
#include "forms/AListBox.h"
#include "forms/ColumnSets.h"
#include "forms/VorlaEdit.h"
#include "forms/FrameServices.h"
#include "requests/JobManagerServices.h"
#include "services/jobmgr/JobMBatchLog.h"

namespace vorla::jobmgr {

namespace win = vorla::win;
using requests::RequestResult;

namespace {

constexpr std::string_view kForm = "JobMgrBatchQueue";
constexpr std::string_view kColumns = "JOBMGR_BATCH_QUE";

// The format must hold exactly one conversion for a long. Text longer than 31 characters is cut,
// and the result is still terminated. "%05ld" with 42 gives "00042".
std::string Printed(const char* format, long value) {
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

}  // namespace

// The comma expression registers the templates before the base constructor receives kTemplate, so
// the template is known by the time the base can look for it.
JobMBatchQueue::JobMBatchQueue() : JobMgrPage(kForm, (RegisterJobMgrBatchTemplates(), kTemplate)) {
    AddTabCtrl(kTabs, 1);
    AddStatic(kLibraryLabel);
    AddExpandCombo(kLibrary, nullptr, "PASS-LIBRARY", "", 0, 0);
    AddStatic(kState);
    AddListBox(kList);
    for (int id : {kDelete, kChangeRunTime, kRefresh}) AddButton(id);
}

JobMBatchQueue::~JobMBatchQueue() = default;

// The result is dereferenced without a test, so this relies on the constructor having added kList
// as a list box.
AListBox& JobMBatchQueue::List() { return static_cast<AListBox&>(*GetControl(kList, BDLG_ALISTBOX)); }

void JobMBatchQueue::OnInitialUpdate() {
    if (!FirstInitialUpdate())
        return;
    // No request has been made yet, so this shows the initial running_ value, false, and the empty
    // list leaves both entry buttons disabled.
    ShowState();
    UpdateButtons();
}

void JobMBatchQueue::AddToResizer() {
    using namespace anchor;
    auto add = [this](int id, int code) { Resizer().AddControl(Child(id), code, id); };
    add(kTabs, Left | Right | Top | Bottom);
    add(kLibraryLabel, Left | Top);
    add(kLibrary, Left | Top);
    add(kState, Left | Right | Top);
    add(kList, Left | Right | Top | Bottom);
    for (int id : {kDelete, kChangeRunTime, kRefresh}) add(id, Right | Top);
}

bool JobMBatchQueue::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (id == kLibrary && code == win::notify::ComboSelChange) {
        OnLibraryChange();
        return true;
    }
    if (id == kList && code == win::notify::ListSelChange) {
        SelectEntry(List().GetCurSel());
        UpdateButtons();
        return true;
    }
    if (code == win::notify::Clicked) {
        switch (id) {
            case kDelete: OnDelete(); return true;
            case kChangeRunTime: OnChangeRunTime(); return true;
            case kRefresh: OnRefreshButton(); return true;
            default: break;
        }
    }
    // Other notifications of the known controls, and clicks on other ids, end up here as well.
    return ABaseFormView::OnCommand(id, code, control, result);
}

void JobMBatchQueue::ShowState() {
    TextTable* table = GetTextTable();
    const char* attribute = running_ ? "Running" : "NotRunning";
    std::string text = table != nullptr ? table->GetControlText(kForm, "Title", attribute, "") : std::string();
    // Without a text table, or without a text for the attribute, the attribute's own name is
    // shown, so the field does not stay blank.
    if (text.empty())
        text = attribute;
    if (win::Window* state = Child(kState))
        state->SetText(text);
}

void JobMBatchQueue::ClearView() {
    // With frameLibrary_ empty, the next RefreshForm that finds a library takes the change branch
    // and sets up the combo again, even if it is the same library as before.
    frameLibrary_.clear();
    chosen_.clear();
    running_ = false;
    ShowState();
    List().FreeLines();
    selected_ = {};
    SetFormEnabled(0);
}

void JobMBatchQueue::RefreshForm() {
    SetFormEnabled(1);
    const std::string library = FrameCurrentLibrary();
    if (library.empty()) {
        ClearView();
        return;
    }
    // Only a change of the frame's library resets the user's choice. With the frame on A and B
    // picked in the combo, a further RefreshForm reloads B; once the frame moves to C, the combo
    // and chosen_ follow to C.
    if (library != frameLibrary_) {
        frameLibrary_ = library;
        if (auto* combo = dynamic_cast<AExpand_Combo*>(Child(kLibrary))) {
            combo->SetListSource(library.c_str(), library.c_str());
            combo->SelectCode(library);
        }
        // Called directly to bring chosen_ into line with the combo. It ends in Refresh, hence the
        // return, which avoids loading the queue twice.
        OnLibraryChange();
        return;
    }
    Refresh();
}

void JobMBatchQueue::OnLibraryChange() {
    auto* combo = dynamic_cast<AExpand_Combo*>(Child(kLibrary));
    const std::string code = combo != nullptr ? combo->SelectedCode() : std::string();
    // A combo without a selected code falls back to the frame's library.
    chosen_ = code.empty() ? frameLibrary_ : code;
    Refresh();
}

// Leaves the entries in the C1203 singleton, where FillList and SelectEntry read them. False means
// the error has been shown already.
bool JobMBatchQueue::LoadQueue() {
    HideBubbleMessage();
    RequestResult result;
    BeginServerWait();
    requests::C1203Request::Instance().Execute(result, chosen_);
    EndServerWait();
    if (result.status != 0) {
        ShowRequestError(this, result, true);
        return false;
    }
    return true;
}

// Refresh passes false after a failed load, whose error the user has already been shown, so one
// failure does not bring up two reports.
void JobMBatchQueue::QueryState(bool showError) {
    HideBubbleMessage();
    RequestResult result;
    auto& request = requests::C1206Request::Instance();
    BeginServerWait();
    request.Execute(result, chosen_);
    EndServerWait();
    running_ = request.Running();
    if (result.status != 0 && showError)
        ShowRequestError(this, result, true);
}

void JobMBatchQueue::Refresh() {
    if (!LoadQueue()) {
        QueryState(false);
        ShowState();
        List().FreeLines();
        selected_ = {};
        return;
    }
    QueryState(true);
    FillList();
    ShowState();
    // Has to follow FillList, because the buttons depend on the line that FillList selects.
    UpdateButtons();
}

void JobMBatchQueue::UpdateButtons() {
    const bool selected = List().GetCurSel() >= 0 && List().LineCount() > 0;
    EnableControl(kDelete, selected);
    EnableControl(kChangeRunTime, selected);
}

void JobMBatchQueue::FillList() {
    AListBox& list = List();
    // Read before FreeLines empties the list, so that the position can be restored below.
    const int before = list.GetCurSel();
    list.FreeLines();
    const char direction = LanguageDirection();
    TaggedStringList header;
    list.SetHeaderFormat(BuildColumnHeader(header, kColumns, direction));
    DateFormatter dates;
    // Lines are added in the order of the entries and none is skipped, because SelectEntry uses
    // the line number as the index into the same entries.
    for (const requests::BatchQueueEntry& e : requests::C1203Request::Instance().Entries()) {
        TaggedStringList values;
        // Base 10 is given so that leading zeros do not turn the number octal: "017" is read as 17
        // and shown as "00017".
        values.Add('L', Printed("%05ld", std::strtol(e.entryNumber.c_str(), nullptr, 10)));
        values.Add('L', e.text100);
        values.Add('L', e.text30);
        values.Add('L', std::string(dates.FormatDate(Printed("%08ld", e.date))));
        values.Add('L', Printed("%02ld", e.hour));
        list.AddLine(BuildColumnLine(values, kColumns, direction));
    }
    const int count = list.LineCount();
    if (count > 0) {
        const int line = before < 0 || before >= count ? count - 1 : before;
        list.SetCurSel(line);
        SelectEntry(line);
    } else {
        selected_ = {};
    }
}

int JobMBatchQueue::SelectEntry(int index) {
    const auto& entries = requests::C1203Request::Instance().Entries();
    if (index < 0 || index >= static_cast<int>(entries.size())) {
        selected_ = {};
        return -1;
    }
    const requests::BatchQueueEntry& e = entries[static_cast<std::size_t>(index)];
    // The values are copied, so selected_ does not point into entries that a later load replaces.
    selected_.number = std::strtol(e.entryNumber.c_str(), nullptr, 10);
    selected_.date = e.date;
    selected_.hour = e.hour;
    return index;
}

void JobMBatchQueue::OnDelete() {
    // Selecting again from the list brings selected_ in line with the highlighted line before its
    // number is sent; -1 ends the action.
    if (!Usable(kDelete) || SelectEntry(List().GetCurSel()) < 0)
        return;
    if (ShowMessageAnswer(this, "ConfirmDeleteEntry", "", {}) != win::cmd::Yes)
        return;
    HideBubbleMessage();
    RequestResult result;
    BeginServerWait();
    requests::C1207Request::Instance().Del(result, chosen_, selected_.number);
    EndServerWait();
    if (result.status != 0) {
        ShowRequestError(this, result, true);
        return;
    }
    Refresh();
}

void JobMBatchQueue::OnChangeRunTime() {
    if (!Usable(kChangeRunTime) || SelectEntry(List().GetCurSel()) < 0)
        return;
    JobMgrChangeTime dialog(this, chosen_, selected_.number, selected_.date, selected_.hour);
    dialog.DoModal();
    Refresh();
}

void JobMBatchQueue::OnRefreshButton() {
    if (Usable(kRefresh))
        Refresh();
}

// --- JobMgrChangeTime --------------------------------------------------------------------------

JobMgrChangeTime::JobMgrChangeTime(win::Window* parent, const std::string& library, long entry, long date,
                                   long hour)
    : AScreenDialog(parent, "JobMgrChangeTime", 0, (RegisterJobMgrBatchTemplates(), kTemplate)),
      library_(library),
      entry_(entry),
      date_(date),
      hour_(hour) {
    for (int id : {kEntryLabel, kDateLabel, kHourLabel}) AddStatic(id);
    AddEdit(kEntry, 10);
    AddDateEdit(kDate);
    AddEdit(kHour, 2);
    // The hour takes digits only.
    if (auto* hour = dynamic_cast<VorlaEdit*>(GetControl(kHour, BDLG_EDIT)))
        hour->SetEditMode(2);
    AddStatic(kStatus);
    for (int id : {int(win::cmd::Ok), int(win::cmd::Cancel), int(win::cmd::Help)}) AddButton(id);
    // These position numbers are what GoPosition in OnOK relies on to find the field the server
    // names.
    SetControlPosition(kDate, 1);
    SetControlPosition(kHour, 2);
    SetStatusControl(kStatus, 1);
}

JobMgrChangeTime::~JobMgrChangeTime() = default;

bool JobMgrChangeTime::OnInitDialog() {
    // The base runs first, because the lines after it write into the dialog's controls.
    const bool r = AScreenDialog::OnInitDialog();
    SetItemText(kEntry, Printed("%05ld", entry_));
    SetItemText(kHour, Printed("%02ld", hour_));
    if (auto* date = dynamic_cast<ADateEdit*>(Item(kDate)))
        date->SetDateField(date_);
    return r;
}

void JobMgrChangeTime::OnOK() {
    const std::string hourText = ItemText(kHour).substr(0, 2);
    // Base 10 again, so "08" gives 8. The range is not tested here; the server's status decides.
    hour_ = std::strtol(hourText.c_str(), nullptr, 10);
    if (auto* date = dynamic_cast<ADateEdit*>(Item(kDate)))
        date_ = date->GetDateNumber();
    ClearStatusText();
    RequestResult result;
    BeginServerWait();
    requests::C1207Request::Instance().Time(result, library_, entry_, date_, hour_);
    EndServerWait();
    if (result.status == requests::kStatusFieldError) {
        ShowStatusText(result.errorText);
        GoPosition(result);
        return;
    }
    // Other errors also leave the dialog open, with the typed values in place for another try.
    if (result.status != 0) {
        ShowRequestError(this, result, true);
        return;
    }
    EndDialog(win::cmd::Ok);
}

}  // namespace vorla::jobmgr
