// The log list of a request and its entry form.
#include "norrel/partners/RequestLogViews.h"

#include "core/BusyIndicator.h"
#include "core/ClientListLineParsers.h"
#include "core/ClientSettings.h"
#include "core/TextTable.h"
#include "forms/ADateEdit.h"
#include "forms/AExpand_Combo.h"
#include "forms/AListBox.h"
#include "forms/CheckLists.h"
#include "norrel/partners/InterlibraryDesk.h"
#include "norrel/partners/PartnerAdmin.h"
#include "norrel/partners/PartnerFormText.h"
#include "norrel/partners/requests/MessageServices.h"
#include "platform/win/Controls.h"
#include "search/ServerListRoad.h"
#include "shell/AMDIMainFrame.h"

namespace vorla::norrel {

namespace win = vorla::win;
using requests::RequestResult;

namespace {

// The position in the table is the mode number, so the order of the rows is fixed: mode 1 must
// land on "LEND". The filter of each side is saved under its own key.
constexpr RequestLogMode kModes[2] = {{"BOR", "BorFilterLogger", "CREATE-OUT"},
                                      {"LEND", "LendFilterLogger", "CREATE-IN"}};

// Parses the key text of a list line. A string_view need not end in a null character, so it is
// copied into a string first; that temporary lives until the parse call has returned.
RequestLogLine KeyOf(std::string_view text) {
    RequestLogLine line;
    ParseRequestLogLine(line, std::string(text).c_str());
    return line;
}

}  // namespace

// Folds every mode but 1 to borrowing, so the index stays inside the two rows: 1 gives "LEND",
// while 0, 2 or -1 give "BOR".
const RequestLogMode& RequestLogModeOf(int mode) { return kModes[mode == 1 ? 1 : 0]; }

// --- RequestLog ----------------------------------------------------------------------------------

RequestLog::RequestLog() : ABaseFormView("RequestLog", (RegisterPartnerAdminTemplates(), kTemplate)) {
    AddTabCtrl(kTabs, 1);
    AddExpandListCtrl(kTypes, "", "NORREL_LOGGER_TYPE", "BOR", 0, AExp_ListCtrl::kAllAndZZ);
    AddButton(kFilter);
    AddListBox(kList);
    AddButton(kAdd);
    AddButton(kDeleteDate);
}

// The cast is unchecked and the pointer is dereferenced at once, so the list control must exist;
// the constructor adds it.
AListBox& RequestLog::List() { return static_cast<AListBox&>(*GetControl(kList, BDLG_ALISTBOX)); }

// A view of another class gives null here, and the log then works without a detail form. Otherwise
// the link is set both ways and the mode is passed on, since SetMode may have run before the form
// was linked.
void RequestLog::LinkDetail(win::Window* view) {
    detail_ = dynamic_cast<RequestLogExpand*>(view);
    if (detail_ != nullptr) {
        detail_->SetListView(this);
        detail_->SetMode(mode_);
    }
}

// Switches the side but does not read the log: the old lines stay until RefreshForm loads those of
// the new side.
void RequestLog::SetMode(int mode) {
    mode_ = mode == 1 ? 1 : 0;
    const RequestLogMode& m = RequestLogModeOf(mode_);
    ReadProgramGuiSysSetting("General", m.filterKey, "", filter_, static_cast<int>(kFilterLimit) + 1, 0, 0);
    if (auto* types = dynamic_cast<AExp_ListCtrl*>(Child(kTypes))) {
        const std::string library = DeskLibrary();
        types->SetListSource(m.type, library.c_str());
    }
    // The detail form reads and saves with the type of its own mode_, so it has to change sides
    // together with the list.
    if (detail_ != nullptr)
        detail_->SetMode(mode_);
}

void RequestLog::OnInitialUpdate() {
    // Read before the base call, so that a repeated call stops after the base work and does not
    // assign the screens and the owner data again.
    const bool first = !IsInitialised();
    ABaseFormView::OnInitialUpdate();
    if (!first)
        return;
    for (const FormControlRecord& r : ControlRecords()) SetControlScreen(r.controlId, 0);
    ShowScreen(FirstScreen());
    // This is the same shared C0873 instance that Fetch sets the filter on and loads.
    List().SetOwnerData(&C0873Request::Instance());
}

void RequestLog::AddToResizer() {
    Resizer().AddControl(Child(kTabs), 15, kTabs);
    Resizer().AddControl(Child(kTypes), 5, kTypes);
    Resizer().AddControl(Child(kList), 15, kList);
    Resizer().AddControl(Child(kDeleteDate), 6, kDeleteDate);
    Resizer().AddControl(Child(kFilter), 5, kFilter);
    Resizer().AddControl(Child(kAdd), 6, kAdd);
}

bool RequestLog::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (id == kList && code == win::notify::ListSelChange) {
        OnSelection();
        return true;
    }
    if (code == win::notify::Clicked) {
        switch (id) {
        case kFilter: OnFilter(); return true;
        case kAdd: OnAdd(); return true;
        case kDeleteDate: OnDeleteActionDate(); return true;
        default: break;
        }
    }
    return ABaseFormView::OnCommand(id, code, control, result);
}

// Gives 0 when there is no desk, which RefreshForm and OnFilter treat as no request.
long RequestLog::CurrentRequest() const {
    InterlibraryDesk* desk = GetInterlibraryDesk();
    if (desk == nullptr)
        return 0;
    return mode_ == 1 ? desk->CurrentLendingRequest() : desk->CurrentBorrowingRequest();
}

// Loads the first page for request_ and filter_, which the caller must have set before. On false
// the list has not been refilled, so the callers follow it with ClearLog.
bool RequestLog::Fetch(bool showError) {
    auto& request = C0873Request::Instance();
    request.SetFilter(DeskLibrary(), request_, filter_, "", RequestLogModeOf(mode_).type);
    HideBubbleMessage();
    if (search::LoadFirstPage(*this, request, true, showError) != 0)
        return false;
    AListBox& list = List();
    search::ShowLoadedList(list, request, search::ListFill::kPlaceholders, request.SelectedPosition());
    // The selected line is read at once; the others as they are drawn.
    if (list.GetCurSel() >= 0) {
        const int selected = list.GetCurSel();
        search::LoadPlaceholderPages(this, list, {selected});
        if (list.GetCurSel() != selected)
            list.SetCurSel(selected);
    }
    return true;
}

// Empties and disables both views but leaves request_ and filter_ alone, so a later refresh asks
// with the same filter.
void RequestLog::ClearLog() {
    List().FreeLines();
    entry_ = actionDate_ = 0;
    SetFormEnabled(0);
    if (detail_ != nullptr)
        detail_->ClearForm();
}

void RequestLog::RefreshForm() {
    // Enabled first, because an earlier ClearLog may have left the form disabled; the failing
    // paths below disable it again in the same way.
    SetFormEnabled(1);
    request_ = CurrentRequest();
    if (DeskLibrary().empty() || DeskUnit().empty() || request_ == 0) {
        ClearLog();
        return;
    }
    if (!Fetch(true)) {
        ClearLog();
        return;
    }
    // Sets the check boxes to the filter that the loaded lines were made with, which also drops
    // ticks that were never applied.
    if (auto* types = dynamic_cast<AExp_ListCtrl*>(Child(kTypes)))
        types->LoadFromText(filter_);
    OnSelection();
}

// Takes the entry number and action date from the selected line and has the detail form show them.
// A line with number0 = 12 and number9 = 0 shows entry 12 and leaves the date button disabled.
void RequestLog::OnSelection() {
    AListBox& list = List();
    const int selected = list.GetCurSel();
    // Zeroed first, so that no selection or an empty line passes 0 to ShowEntry, which then clears
    // the detail form.
    entry_ = actionDate_ = 0;
    if (selected >= 0 && !list.IsEmptyLine(selected)) {
        const RequestLogLine line = KeyOf(search::LineKeyText(list, selected));
        entry_ = line.number0;
        actionDate_ = line.number9;
    }
    EnableControl(kFilter, true);
    EnableControl(kAdd, true);
    EnableControl(kDeleteDate, actionDate_ != 0);
    if (detail_ != nullptr)
        detail_->ShowEntry(entry_, actionDate_);
}

void RequestLog::OnFilter() {
    if (!search::ControlUsable(*this, kFilter))
        return;
    std::string codes;
    if (auto* types = dynamic_cast<AExp_ListCtrl*>(Child(kTypes)))
        codes = types->GetCheckedCodes();
    // The filter field takes so many characters: a longer choice is refused, not cut.
    if (codes.size() > kFilterLimit) {
        // Nothing has changed at this point, so filter_ and the list keep the previous choice. A
        // text of 100 characters still passes; 101 ends here.
        ShowMessage(this, "SelectionTooLong", "d", {static_cast<long>(kFilterLimit)});
        return;
    }
    filter_ = codes;
    request_ = CurrentRequest();
    if (DeskLibrary().empty() || request_ == 0 || !Fetch(true)) {
        ClearLog();
        return;
    }
    OnSelection();
}

void RequestLog::OnDeleteActionDate() {
    if (!search::ControlUsable(*this, kDeleteDate) || entry_ == 0)
        return;
    RequestResult out;
    HideBubbleMessage();
    BeginServerWait();
    C0876Request::Instance().ResetDateTrig(out, DeskLibrary(), entry_, 1, RequestLogModeOf(mode_).type);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return;
    }
    // The log is read again because the entry's date has changed; the filter stays. The number
    // goes by value, which matters because OnSelection zeroes entry_ on the way.
    ReloadAt(entry_, false);
}

void RequestLog::OnAdd() {
    if (!search::ControlUsable(*this, kAdd) || detail_ == nullptr)
        return;
    // The list stays disabled until ReloadAt enables it, so the selection cannot be changed under
    // a half-typed entry.
    if (detail_->StartNew(request_) != 0)
        SetFormEnabled(0);
}

void RequestLog::ReloadAt(long entry, bool resetFilter) {
    SetFormEnabled(1);
    if (AMDIMainFrame* frame = GetMainFrame())
        frame->ActivateViewPane(true, 0);
    if (entry != 0) {
        if (resetFilter) {
            // A new entry may have a type that the filter leaves out and would then not be found.
            // The filter, its check boxes and the saved setting are therefore emptied together.
            filter_.clear();
            if (auto* types = dynamic_cast<AExp_ListCtrl*>(Child(kTypes)))
                types->LoadFromText(filter_);
            WriteProgramGuiSysSetting("General", RequestLogModeOf(mode_).filterKey, filter_);
        }
        if (!Fetch(true)) {
            // The filter may be reset and an entry changed: lines of before would page
            // from the new filter and offer a date that is gone.
            ClearLog();
            return;
        }
        // The entry's line, its page fetched when it is not loaded yet.
        search::PositionOnKey(this, List(), [entry](std::string_view key) {
            return KeyOf(key).number0 == entry;
        });
    } else {
        // Reached when a new entry is given up. The loaded lines are still valid, so nothing is
        // fetched; OnSelection below shows the selected entry and so takes the detail form out of
        // its new state.
        List().SetFocus();
    }
    OnSelection();
}

// --- RequestLogExpand --------------------------------------------------------------------------

RequestLogExpand::RequestLogExpand()
    : ABaseFormView("RequestLogExpand", (RegisterPartnerAdminTemplates(), kTemplate)) {
    AddTabCtrl(kTabs, 1);
    for (int id : {kDateLabel, kTypeLabel, kSystemLabel, kUserLabel}) AddStatic(id);
    AddDateEdit(kDate);
    AddExpandCombo(kType, "", "NORREL_LOGGER_TYPE_MANUAL", nullptr, 1, AExpand_Combo::kNoFirstEntry);
    AddEdit(kSystemNote, 2000);
    AddEdit(kUserNote, 2000);
    AddButton(kModify);
    AddButton(kCancel);
    // These positions go with the error number that OnOK hands to GoPosition: 1 is the date, 2 the
    // user note and 3 the type.
    SetControlPosition(kDate, 1);
    SetControlPosition(kUserNote, 2);
    SetControlPosition(kType, 3);
    AddButtonLink(0, kModify, kCancel);
}

// Counterpart of RequestLog::LinkDetail. Either call sets both pointers, and in both the mode of
// the list wins.
void RequestLogExpand::LinkList(win::Window* view) {
    list_ = dynamic_cast<RequestLog*>(view);
    if (list_ != nullptr) {
        list_->SetDetailView(this);
        mode_ = list_->Mode();
    }
}

void RequestLogExpand::OnInitialUpdate() {
    const bool first = !IsInitialised();
    ABaseFormView::OnInitialUpdate();
    if (!first)
        return;
    for (const FormControlRecord& r : ControlRecords()) SetControlScreen(r.controlId, 0);
    SetUpdateAddTexts(kModify);
    ShowScreen(0);
    SetFormEnabled(0);
}

void RequestLogExpand::AddToResizer() {
    Resizer().AddControl(Child(kTabs), 7, kTabs);
    for (int id : {int(kModify), int(kCancel)}) Resizer().AddControl(Child(id), 6, id);
}

bool RequestLogExpand::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (code == win::notify::Clicked && id == kModify) {
        OnOK();
        return true;
    }
    if (code == win::notify::Clicked && id == kCancel) {
        OnCancel();
        return true;
    }
    return ABaseFormView::OnCommand(id, code, control, result);
}

// Empties the fields and disables the form; entry_, actionDate_ and state_ keep their values.
void RequestLogExpand::ClearForm() {
    ShowModeText(0);
    if (auto* date = dynamic_cast<ADateEdit*>(Child(kDate)))
        date->SetDate("");
    if (auto* type = dynamic_cast<AExpand_Combo*>(Child(kType)))
        type->SetCurSel(0);
    PutText(*this, kSystemNote, "");
    PutText(*this, kUserNote, "");
    // The list can clear this form before it is initialised, while the button gets its texts only
    // in OnInitialUpdate.
    if (IsInitialised())
        ShowAltText1(kModify);
    SetFormEnabled(0);
}

// Reads one entry and fills the form; returns 1 when it is shown and 0 when the form was cleared
// instead. Type and date are locked, because saving an existing entry sends only its two notes.
int RequestLogExpand::ShowEntry(long entry, long actionDate) {
    SetFormEnabled(1);
    entry_ = entry;
    actionDate_ = actionDate;
    // Set before the checks below, so that the form leaves the new state even when there is no
    // entry to show.
    state_ = kShowing;
    SetButtonLinksEnabled(0);
    ShowModeText(1);
    const std::string library = DeskLibrary();
    if (library.empty() || DeskUnit().empty() || entry == 0) {
        ClearForm();
        return 0;
    }
    auto* type = dynamic_cast<AExpand_Combo*>(Child(kType));
    // The source has to be in place before SelectCode below looks for the entry's code in it.
    if (type != nullptr)
        type->SetListSource(nullptr, library.c_str());
    EnableControl(kType, false);
    if (auto* date = dynamic_cast<ADateEdit*>(Child(kDate)))
        date->SetReadOnly(true);
    auto& request = C0876Request::Instance();
    std::string systemNote, userNote;
    RequestResult out;
    HideBubbleMessage();
    BeginServerWait();
    request.Get(out, library, entry, RequestLogModeOf(mode_).type, systemNote, userNote);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        ClearForm();
        return 0;
    }
    // The date comes from the list line through the parameter, not from the record just read.
    if (auto* date = dynamic_cast<ADateEdit*>(Child(kDate)))
        date->SetDateField(actionDate);
    if (type != nullptr)
        type->SelectCode(request.GetRecord().entryType);
    PutText(*this, kSystemNote, systemNote);
    PutText(*this, kUserNote, userNote);
    ShowAltText1(kModify);
    ArmButtonLinks();
    return 1;
}

// Opens an empty form for a manual entry and keeps the request number for OnOK. entry_ is left
// alone, as the new entry has no number until it is saved.
int RequestLogExpand::StartNew(long request) {
    SetFormEnabled(1);
    request_ = request;
    actionDate_ = 0;
    state_ = kNew;
    if (AMDIMainFrame* frame = GetMainFrame())
        frame->ActivateViewPane(true, 1);
    SetButtonLinksEnabled(1);
    ShowModeText(2);
    if (auto* type = dynamic_cast<AExpand_Combo*>(Child(kType))) {
        type->SetListSource(nullptr, DeskLibrary().c_str());
        type->SetCurSel(0);
    }
    EnableControl(kType, true);
    if (auto* date = dynamic_cast<ADateEdit*>(Child(kDate))) {
        date->SetReadOnly(false);
        date->SetDate("");
    }
    PutText(*this, kSystemNote, "");
    PutText(*this, kUserNote, "");
    FocusFirstControl();
    ShowAltText2(kModify);
    return 1;
}

void RequestLogExpand::OnOK() {
    if (!search::ControlUsable(*this, kModify))
        return;
    const RequestLogMode& m = RequestLogModeOf(mode_);
    auto& request = C0876Request::Instance();
    const std::string userNote = search::CutWhole(FieldText(*this, kUserNote), 2000);
    RequestResult out;
    HideBubbleMessage();
    BeginServerWait();
    if (state_ == kNew) {
        long date = 0;
        if (auto* edit = dynamic_cast<ADateEdit*>(Child(kDate)))
            date = edit->GetDateNumber();
        std::string type;
        if (auto* combo = dynamic_cast<AExpand_Combo*>(Child(kType)))
            type = combo->SelectedCode();
        // The system note is not part of a new entry; only an update sends it.
        request.Execute(out, DeskLibrary(), m.create, request_, date, userNote, type, m.type);
    } else {
        request.Put(out, DeskLibrary(), entry_, search::CutWhole(FieldText(*this, kSystemNote), 2000), userNote, m.type);
    }
    EndServerWait();
    // Status 20 concerns a single field, so the form goes to it. On this and other failures state_
    // and the typed values stay, and the next OK repeats the same kind of save.
    if (out.status == 20) {
        GoPosition(out.errorNumber, out.errorText);
        return;
    }
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return;
    }
    if (list_ == nullptr)
        return;
    // state_ still tells which save was made, since only the reload sets it back to kShowing.
    // RequestNumber is read before ReloadAt starts, because showing the entry uses the same C0876
    // instance again.
    if (state_ == kNew)
        list_->ReloadAt(request.RequestNumber(), true);
    else
        list_->ReloadAt(entry_, false);
}

void RequestLogExpand::OnCancel() {
    if (!search::ControlUsable(*this, kCancel))
        return;
    if (state_ == kShowing) {
        // Reading the entry from the server again is what discards the typed changes.
        ShowEntry(entry_, actionDate_);
        if (AMDIMainFrame* frame = GetMainFrame())
            frame->ActivateViewPane(true, 1);
        return;
    }
    if (list_ != nullptr)
        list_->ReloadAt(0, false);
}

}  // namespace vorla::norrel
