/*
 * Shows the status list of the borrowing or lending side, and asks in two dialogs for a new status
 * or for a letter to print. SetSide and SetListKey only store what to ask for; RefreshForm then
 * loads the first part through the shared C0877 request, and OnMoreLines appends further parts
 * with the same key and display choice. The selected line is parsed into key_, which OnSelect
 * hands to the interlibrary desk to open the matching set. The dialogs take references to the
 * caller's variables and write their answers there in OnOK, so those variables must outlive the
 * dialog.
 */
#include "norrel/partners/RequestStatusView.h"

#include "core/BusyIndicator.h"
#include "core/ClientSettings.h"
#include "core/TextTable.h"
#include "forms/ADateEdit.h"
#include "forms/AExpand_Combo.h"
#include "forms/AListBox.h"
#include "forms/ValueDisplays.h"
#include "forms/VorlaComboBox.h"
#include "norrel/partners/ActionDialogs.h"
#include "norrel/partners/InterlibraryDesk.h"
#include "norrel/partners/requests/RequestOperations.h"
#include "norrel/partners/requests/RequestSets.h"
#include "platform/win/Controls.h"

namespace vorla::norrel {

namespace win = vorla::win;
using requests::RequestResult;

namespace {

// Used both as the limit of the note fields and for the cut in OnOK of both dialogs, so the two
// cannot drift apart.
constexpr std::size_t kNoteLength = 300;

// Side 1 is lending; any other value gets the borrowing table, the same split that RefreshForm
// makes.
const char* DisplayTable(int side) {
    return side == 1 ? "LEND-STATUS-DISPLAY" : "BOR-STATUS-DISPLAY";
}

// Takes the text by value, so the caller's string is untouched: "ABCD" cut to 3 gives "ABC", and a
// shorter text comes back unchanged.
std::string Cut(std::string text, std::size_t length) {
    if (text.size() > length)
        text.resize(length);
    return text;
}

// Only the first character counts: "Y" and "yes" are true, "N" and an empty value are false.
bool StartsYes(const std::string& value) {
    return !value.empty() && (value[0] == 'Y' || value[0] == 'y');
}

}  // namespace

// --- RequestStatusView ----------------------------------------------------------------------------

RequestStatusView::RequestStatusView()
    : ABaseFormView("StatusView", (RegisterPartnerTemplates(), kTemplate)) {
    AddTabCtrl(kTabs, 1);
    AddListBox(kList);
    AddButton(kSelect);
    AddStatic(kDisplayLabel);
    // Starts with the borrowing table; SetSide puts in the one of the actual side.
    AddExpandCombo(kDisplay, "", DisplayTable(0), nullptr, 0, AExpand_Combo::kNoFirstEntry);
}

void RequestStatusView::SetSide(int side) {
    // Stored even when it is neither 0 nor 1; in that case the display choices stay as they are
    // and the requests go the borrowing way.
    side_ = side;
    if (side != 0 && side != 1)
        return;
    if (auto* combo = dynamic_cast<AExpand_Combo*>(Child(kDisplay))) {
        combo->SetListName(DisplayTable(side));
        combo->Reload();
    }
}

// Stores the key without loading anything, so RefreshForm has to follow. The result is the length
// of the kept code plus one: "RNA" gives 4, an empty code gives 1.
int RequestStatusView::SetListKey(const std::string& subFunction, const std::string& code) {
    subFunction_ = Cut(subFunction, 10);
    code_ = Cut(code, 3);
    return static_cast<int>(code_.size()) + 1;
}

void RequestStatusView::OnInitialUpdate() {
    const bool first = !IsInitialised();
    ABaseFormView::OnInitialUpdate();
    if (!first)
        return;
    for (const FormControlRecord& r : ControlRecords()) SetControlScreen(r.controlId, 0);
    if (auto* list = dynamic_cast<AListBox*>(Child(kList)))
        list->SetPageNotify(1);
    // Comes after the loop that assigns each control to screen 0, so the controls already belong
    // to a screen when the first one is shown.
    ShowScreen(FirstScreen());
}

void RequestStatusView::AddToResizer() {
    for (int id : {kTabs, kList}) Resizer().AddControl(Child(id), 15, id);
    Resizer().AddControl(Child(kSelect), 6, kSelect);
    for (int id : {kDisplayLabel, kDisplay}) Resizer().AddControl(Child(id), anchor::Left | anchor::Top, id);
}

bool RequestStatusView::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (id == kList && code == win::notify::ListSelChange) {
        OnSelChange();
        return true;
    }
    if (id == kList && (code == win::notify::ListDblClick || code == kListEnter)) {
        OnSelect();
        return true;
    }
    if (id == kList && code == kListWantsMoreAfter) {
        OnMoreLines();
        return true;
    }
    if (id == kSelect && code == win::notify::Clicked) {
        OnSelect();
        return true;
    }
    if (id == kDisplay && code == win::notify::ComboSelChange) {
        // The members are passed to their own setter. This works because Cut copies its argument
        // before the member is assigned.
        SetListKey(subFunction_, code_);
        RefreshForm();
        return true;
    }
    return ABaseFormView::OnCommand(id, code, control, result);
}

// Resetting key_ matters as much as emptying the list: with an empty text10 OnSelect does nothing,
// so a line that is gone cannot be opened.
void RequestStatusView::ClearList() {
    if (auto* list = dynamic_cast<AListBox*>(Child(kList)))
        list->FreeLines();
    key_ = {};
    SetFormEnabled(0);
}

// Reloads the list from its start. Without a library, unit, sub-function or code there is nothing
// to ask for, and the list is emptied instead.
void RequestStatusView::RefreshForm() {
    SetFormEnabled(1);
    const std::string library = DeskLibrary(), unit = DeskUnit();
    if (library.empty() || unit.empty() || subFunction_.empty() || code_.empty()) {
        ClearList();
        return;
    }
    EnableControl(kSelect, true);
    HideBubbleMessage();
    // Kept in a member because OnMoreLines must ask with the same display choice, or the parts of
    // the list would not fit together.
    display_.clear();
    if (auto* combo = dynamic_cast<AExpand_Combo*>(Child(kDisplay)))
        display_ = combo->SelectedCode();
    auto& request = C0877Request::Instance();
    RequestResult result;
    BeginServerWait();
    // The last argument is -1 for a fresh list; OnMoreLines passes the index of a line there to
    // continue.
    if (side_ == 1)
        request.ExecuteLend(result, library, unit, subFunction_, code_, display_, -1);
    else
        request.ExecuteBorrow(result, library, unit, subFunction_, code_, display_, -1);
    EndServerWait();
    if (result.status != 0) {
        ShowRequestError(this, result, true);
        ClearList();
        return;
    }
    auto* list = dynamic_cast<AListBox*>(Child(kList));
    if (list == nullptr)
        return;
    list->FreeLines();
    const auto lines = request.Entries().All();
    if (!lines.empty()) {
        // The first line of the answer is the header format and not an entry, so the loop starts
        // at 1: an answer of 4 lines gives 3 entries.
        list->SetHeaderFormat(lines.front());
        for (std::size_t i = 1; i < lines.size(); ++i) list->AddLine(lines[i]);
    }
    if (list->LineCount() > 0)
        list->SetCurSel(0);
    // Called directly, since selecting a line from code sends no selection message in a Windows
    // list box. With an empty list it resets key_.
    OnSelChange();
}

void RequestStatusView::OnMoreLines() {
    auto* list = dynamic_cast<AListBox*>(Child(kList));
    auto& request = C0877Request::Instance();
    if (list == nullptr || !request.More() || list->LineCount() < 2)
        return;
    // Drawing is off while lines are added. It must be turned on again on the error path too, so
    // there is no return between here and the last line.
    list->Send(win::msg::SetRedraw, 0, 0);
    RequestResult result;
    BeginServerWait();
    // The next part starts at the last line shown, which the server repeats first.
    const long last = list->LineCount() - 1;
    if (side_ == 1)
        request.ExecuteLend(result, DeskLibrary(), DeskUnit(), subFunction_, code_, display_, last);
    else
        request.ExecuteBorrow(result, DeskLibrary(), DeskUnit(), subFunction_, code_, display_, last);
    EndServerWait();
    if (result.status != 0) {
        ShowRequestError(this, result, true);
    } else {
        const auto lines = request.Entries().All();
        // Index 0 is the header and index 1 the repeated line, so new entries begin at 2. With 50
        // lines shown, last is 49, and an answer of 12 lines adds 10.
        for (std::size_t i = 2; i < lines.size(); ++i) list->AddLine(lines[i]);
        list->SetListMode(3);
    }
    list->Send(win::msg::SetRedraw, 1, 0);
}

void RequestStatusView::OnSelChange() {
    auto* list = dynamic_cast<AListBox*>(Child(kList));
    if (list == nullptr || list->LineCount() == 0) {
        key_ = {};
        return;
    }
    const int current = list->GetCurSel();
    std::string line;
    if (current < 0 || list->GetLineText(line, current) <= 0)
        return;
    ParseRequestStatusLine(key_, line.c_str());
}

void RequestStatusView::OnSelect() {
    // Double click and Enter come here without going through the button, so its state is checked
    // here for all three ways.
    if (!ButtonActive(*this, kSelect) || key_.text10.empty())
        return;
    InterlibraryDesk* desk = GetInterlibraryDesk();
    if (desk == nullptr)
        return;
    // The same four key fields go to either side; only the set that the desk opens differs.
    if (side_ == 1)
        desk->ShowLendingStatusSet(key_.text0, key_.text10, key_.text13, key_.text23);
    else
        desk->ShowBorrowingStatusSet(key_.text0, key_.text10, key_.text13, key_.text23);
}

// --- ChangeStatusDlg ------------------------------------------------------------------------------

ChangeStatusDlg::ChangeStatusDlg(win::Window* parent, long number, std::string currentStatus,
                                 std::string& newStatus, long& date, std::string& note, std::string side)
    : ABaseDialog(parent, "ChangeStatus", (RegisterPartnerTemplates(), kTemplate)),
      number_(number),
      current_(std::move(currentStatus)),
      newStatus_(newStatus),
      date_(date),
      note_(note),
      side_(std::move(side)) {
    AddEdit(kCurrent, 50);
    AddComboBox(kNewStatus);
    AddEdit(kNote, static_cast<int>(kNoteLength));
    AddDateDisplay(kPreviousDate);
    AddDateEdit(kNewDate);
    for (int id : {6498, 6495, 6430, 6426, 6422}) AddStatic(id);
    for (int id : {int(win::cmd::Ok), int(win::cmd::Cancel), int(win::cmd::Help)}) AddButton(id);
}

// Asks the server which statuses the request may change to and fills the combo box with them. If
// the call fails or there is no choice, the dialog ends with Cancel before the user can enter
// anything.
bool ChangeStatusDlg::OnInitDialog() {
    const bool r = ABaseDialog::OnInitDialog();
    auto& choices = C0874Request::Instance();
    RequestResult result;
    BeginServerWait();
    choices.Execute(result, DeskLibrary(), number_, side_);
    EndServerWait();
    if (result.status != 0) {
        ShowRequestError(this, result, true);
        EndDialog(win::cmd::Cancel);
        return r;
    }
    const auto& record = choices.GetRecord();
    // Index 0 holds the current status and the choices start at 1, so an empty code at 1 means
    // that no change is offered.
    if (record.codes[1].empty()) {
        ShowMessage(this, "ChangeStatusNotAllowed", "");
        EndDialog(win::cmd::Cancel);
        return r;
    }
    if (win::Window* current = Child(kCurrent))
        current->SetText(record.names[0]);
    if (auto* combo = dynamic_cast<VorlaComboBox*>(Child(kNewStatus))) {
        // Empty codes are skipped, so a position in the combo box need not match the index in the
        // record; the code is therefore stored with each entry.
        for (std::size_t i = 1; i < record.codes.size(); ++i)
            if (!record.codes[i].empty())
                combo->AddEntry(record.names[i], record.codes[i].c_str());
        combo->SetCurSel(0);
    }
    // Selecting the first entry from code does not run the handler, so the date fields are shown
    // or hidden here.
    OnNewStatus();
    return r;
}

bool ChangeStatusDlg::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (id == kNewStatus && code == win::notify::ComboSelChange) {
        OnNewStatus();
        return true;
    }
    return ABaseDialog::OnCommand(id, code, control, result);
}

// Shows the date fields for the statuses that need them and hides and empties them for the others.
// On the borrowing side "RCL" shows them; on the lending side the same code does not.
void ChangeStatusDlg::OnNewStatus() {
    std::string code;
    if (auto* combo = dynamic_cast<VorlaComboBox*>(Child(kNewStatus))) {
        // Zeroed, so the code reads as empty if nothing is written to it; there is room for 7
        // characters and the end mark.
        char buffer[8] = {};
        combo->GetSelectedCode(buffer, sizeof buffer);
        code = buffer;
    }
    // A renewal answer or a recall on the borrowing side carries a date.
    const bool dated = side_ == kBorrowing && (code == "RNA" || code == "RCL");
    for (int id : {kPreviousDate, 6426, kNewDate, 6422})
        if (win::Window* w = Child(id))
            w->Show(dated);
    if (auto* previous = dynamic_cast<ADateDisplay*>(Child(kPreviousDate))) {
        if (dated)
            previous->SetDateNumber(date_);
        else
            previous->SetDateText("");
    }
    if (auto* next = dynamic_cast<ADateEdit*>(Child(kNewDate))) {
        if (dated)
            next->SetDateField(date_);
        else
            next->SetDate("");
    }
}

// Writes the answers to the caller's variables first and has the server check them afterwards. A
// failed check leaves the dialog open with the variables already changed, so only a result of Ok
// means that the values were accepted.
void ChangeStatusDlg::OnOK() {
    if (!ButtonActive(*this, win::cmd::Ok))
        return;
    if (auto* combo = dynamic_cast<VorlaComboBox*>(Child(kNewStatus))) {
        char buffer[8] = {};
        combo->GetSelectedCode(buffer, sizeof buffer);
        newStatus_ = buffer;
    }
    if (win::Window* note = Child(kNote))
        note_ = Cut(note->Text(), kNoteLength);
    long date = 0;
    // A hidden date field counts as no date: 0 is then sent to the check and given back to the
    // caller.
    if (auto* next = dynamic_cast<ADateEdit*>(Child(kNewDate)); next != nullptr && next->IsVisible())
        date = next->GetDateNumber();
    date_ = date;
    auto& check = C0870Request::Instance();
    // The check sends the record as left: another request's values must not go with it.
    check.Reset();
    RequestResult result;
    BeginServerWait();
    check.Checkdate(result, DeskLibrary(), number_, side_, newStatus_, date_);
    EndServerWait();
    if (result.status != 0) {
        ShowRequestError(this, result, true);
        return;
    }
    EndDialog(win::cmd::Ok);
}

// --- PrintTypeDlg ---------------------------------------------------------------------------------

PrintTypeDlg::PrintTypeDlg(win::Window* parent, std::string status, std::string& letter, std::string& note,
                           std::string& flag, int kind)
    : ABaseDialog(parent, "PrintType", (RegisterPartnerTemplates(), kTemplate)),
      status_(std::move(status)),
      letter_(letter),
      note_(note),
      flag_(flag),
      library_(DeskLibrary()) {
    // The kind decides which table of letters is offered. library_ is filled in the initialiser
    // list, so it is ready for this call.
    AddExpandCombo(kLetter, library_.c_str(),
                   kind == kSupplierLetters ? "BOR-SUPPLIER-LETTER" : "NORREL-BOR-PRINT", nullptr, 0,
                   AExpand_Combo::kNoFirstEntry);
    AddEdit(kNote, static_cast<int>(kNoteLength));
    AddCheckBox(kChangeStatus);
    AddStatic(6522);
    AddStatic(6537);
    for (int id : {int(win::cmd::Ok), int(win::cmd::Cancel), int(win::cmd::Help)}) AddButton(id);
}

// Sets up the check box for changing the status along with the print. The status picks the setting
// that supplies both its label and its remembered state.
bool PrintTypeDlg::OnInitDialog() {
    const bool r = ABaseDialog::OnInitDialog();
    auto* box = dynamic_cast<win::Button*>(Child(kChangeStatus));
    if (box == nullptr)
        return r;
    const char* setting = nullptr;
    if (status_ == "NEW" || status_ == "LOW" || status_ == "LOF")
        setting = "ChangeStatusA";
    else if (status_ == "SV")
        setting = "ChangeStatusB";
    // No change is offered for other statuses. The box is cleared as well as disabled, so OnOK
    // reads it as "N".
    if (setting == nullptr) {
        box->SetCheck(0);
        box->Enable(false);
        return r;
    }
    if (TextTable* table = GetTextTable())
        box->SetText(table->GetControlText("PrintType", "Check", setting, ""));
    std::string value;
    // "N" is the default, so the box starts unchecked until a "Y" has been saved.
    ReadProgramGuiSysSetting("PrintType", setting, "N", value, 4, 1, 0);
    box->SetCheck(StartsYes(value) ? 1 : 0);
    return r;
}

void PrintTypeDlg::OnOK() {
    if (!ButtonActive(*this, win::cmd::Ok))
        return;
    if (auto* combo = dynamic_cast<AExpand_Combo*>(Child(kLetter)))
        letter_ = combo->SelectedCode();
    if (win::Window* note = Child(kNote))
        note_ = Cut(note->Text(), kNoteLength);
    auto* box = dynamic_cast<win::Button*>(Child(kChangeStatus));
    // The caller gets "Y" or "N" and never an empty flag; a missing check box counts as "N".
    flag_ = box != nullptr && box->GetCheck() == 1 ? "Y" : "N";
    // The remembered state follows the groups of statuses that offer the change
    // (a letter of "LOF" shows the first group's state without keeping it).
    if (status_ == "NEW" || status_ == "LOW" || status_ == "WAP")
        WriteProgramGuiSysSetting("PrintType", "ChangeStatusA", flag_);
    else if (status_ == "SV")
        WriteProgramGuiSysSetting("PrintType", "ChangeStatusB", flag_);
    EndDialog(win::cmd::Ok);
}

}  // namespace vorla::norrel
