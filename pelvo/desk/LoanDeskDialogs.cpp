// The due-date dialog and the loan and return options dialogs.
#include "pelvo/desk/LoanDeskDialogs.h"

#include <cstdio>
#include <cstdlib>

#include "LoanDeskTemplates.h"
#include "core/BusyIndicator.h"
#include "core/TextTable.h"
#include "forms/ADateEdit.h"
#include "forms/ValueDisplays.h"
#include "pelvo/desk/CirculationContext.h"
#include "pelvo/desk/DeskSettings.h"
#include "picklists/PickListRunner.h"
#include "platform/win/Controls.h"
#include "platform/win/Template.h"
#include "requests/SessionServices.h"

namespace vorla::pelvo {

namespace win = vorla::win;

// The static initialiser runs once, so repeated calls add the source a single time. The window
// constructors call this in a comma expression ahead of their template number, which makes the
// templates known before the base class constructor runs.
void RegisterLoanDeskTemplates() {
    static const bool done = [] {
        win::Templates().AddSource("pelvo loan desk", vorla::templates::LoanDeskTemplates());
        return true;
    }();
    (void)done;
}

namespace {

win::Button* ButtonOf(ABaseDialog& dlg, int id) { return dynamic_cast<win::Button*>(dlg.Child(id)); }

void SetChecked(ABaseDialog& dlg, int id, bool on) {
    if (win::Button* b = ButtonOf(dlg, id))
        b->SetCheck(on ? 1 : 0);
}

// A missing control, or one that is not a button, counts as unchecked.
bool IsChecked(ABaseDialog& dlg, int id) {
    win::Button* b = ButtonOf(dlg, id);
    return b != nullptr && b->GetCheck() == 1;
}

// Checks the radio button of `mode` (0, 1, 2); any other value checks the first.
void ShowMode(ABaseDialog& dlg, const int (&radios)[3], int mode) {
    if (mode < 0 || mode > 2)
        mode = 0;
    for (int i = 0; i < 3; ++i) SetChecked(dlg, radios[i], i == mode);
}

// Tests only the second and third buttons. If neither is checked the result is 0, which covers
// both the first button and a group with nothing checked. This matches ShowMode, which turns an
// unknown mode into 0.
int ReadMode(ABaseDialog& dlg, const int (&radios)[3]) {
    for (int i = 1; i < 3; ++i)
        if (IsChecked(dlg, radios[i]))
            return i;
    return 0;
}

}  // namespace

// The library is empty when there is no circulation context, and the server still decides. A
// status other than 0 counts as a refusal and is shown here, so callers only have to stop.
bool MayUpdateDeskOptions(win::Window* owner) {
    const CirculationContext* context = GetCirculationContext();
    const std::string library = context != nullptr ? context->libraryCode : std::string();
    requests::RequestResult result;
    BeginServerWait();
    requests::C0111Request::Instance().Execute(result, library, library, "", "PELVO-DESK", "OPTIONS-UPDATE");
    EndServerWait();
    if (result.status != 0) {
        ShowRequestError(owner, result, true);
        return false;
    }
    return true;
}

// --- LoanExtendDlg ----------------------------------------------------------------------------

LoanExtendDlg::LoanExtendDlg(win::Window* parent, long* date, long* hour)
    : ABaseDialog(parent, "LoanExtend", (RegisterLoanDeskTemplates(), kTemplate)), date_(date), hour_(hour) {
    AddDateEdit(kDate);
    AddTimeEdit(kHour);
    AddStatic(6360);
    AddStatic(6383);
    AddStatic(kStatus);
    AddButton(kOk);
    AddButton(win::cmd::Cancel);
    AddButton(9);
}

const win::MessageMap& LoanExtendDlg::ClassMessageMap() {
    // The map chains to the base dialog's map, so commands that are not listed here are still
    // handled there.
    static const win::MessageMap map{&ABaseDialog::ClassMessageMap(),
                                     {win::MapCommand(kOk, &LoanExtendDlg::OnAccept)}};
    return map;
}

// Shows the caller's current values as the starting point. An hour outside 0 to 9999 is shown as
// 0; for example, -1 becomes 0, while 1830 is kept.
bool LoanExtendDlg::OnInitDialog() {
    const bool r = ABaseDialog::OnInitDialog();
    bool focused = false;  // a focus put here stays
    if (auto* date = dynamic_cast<ADateEdit*>(Child(kDate))) {
        date->SetDateField(*date_);
        date->SetFocus();
        focused = true;
    }
    if (auto* hour = dynamic_cast<ATimeEdit*>(Child(kHour)))
        hour->SetTimeNumber(*hour_ >= 0 && *hour_ <= 9999 ? static_cast<int>(*hour_) : 0, nullptr);
    // On Windows, a true result from dialog initialisation lets the system place the focus itself.
    // Once the date field has taken the focus the result must therefore be false.
    return r && !focused;
}

// The only place that writes through the caller's pointers, so leaving by Cancel keeps the
// caller's date and hour as they were. The class's OnOK is empty, so the standard OK command
// neither takes the values nor closes the dialog.
void LoanExtendDlg::OnAccept() {
    if (auto* date = dynamic_cast<ADateEdit*>(Child(kDate)))
        *date_ = date->GetDateNumber();
    if (auto* hour = dynamic_cast<const ATimeEdit*>(Child(kHour))) {
        int value = 0;
        *hour_ = hour->GetTimeNumber(value);
    }
    EndDialog(picklists::kAccepted);
}

// The dialog holds pointers to the caller's variables, which is sound because DoModal returns
// before they can go away. Results other than kAccepted are folded into kCancelled, leaving
// callers two cases to handle.
int RunLoanExtendDlg(win::Window* parent, long& date, long& hour) {
    LoanExtendDlg dlg(parent, &date, &hour);
    return dlg.DoModal() == picklists::kAccepted ? picklists::kAccepted : picklists::kCancelled;
}

// --- LoanOptionsDlg ---------------------------------------------------------------------------

namespace {
// Position ties a check box to its setting: the first id, 6353, belongs to the first pointer in
// LoanFlags. A new option has to be added at the same place in both.
constexpr int kLoanChecks[] = {6353, 6376, 6103, 6106, 6393, 6043, 6395};
constexpr int kLoanRadios[3] = {LoanOptionsDlg::kNone, LoanOptionsDlg::kSingle, LoanOptionsDlg::kSession};
// Paired by position with ReturnFlags, so 6187 stands for returnReceipt. The id 6395 also occurs
// among the loan checks, which is no conflict because control ids need to be unique only within
// one dialog.
constexpr int kReturnChecks[] = {6187, 6220, 6405, 6354, 6379, 6394, 6395, 6108};
constexpr int kReturnRadios[3] = {ReturnOptionsDlg::kNone, ReturnOptionsDlg::kSingle, ReturnOptionsDlg::kSession};

// The loan options in the order of kLoanChecks.
std::array<bool*, 7> LoanFlags(DeskSettings& s) {
    return {&s.loanCirculationNote, &s.wantOnHoldMessage, &s.wantRequestedMessage, &s.userVerification,
            &s.loanProcessStatus,   &s.overrideAsDefault, &s.autoReturnLetter};
}
// Returns pointers into the settings, so one list serves for both showing and storing the options.
// The loops take their length from this array, so the id table must be at least as long.
std::array<bool*, 8> ReturnFlags(DeskSettings& s) {
    return {&s.returnReceipt,   &s.transferReceipt,       &s.photocopySlip,  &s.showHoldList,
            &s.showLoanMessage, &s.returnCirculationNote, &s.returnLoanNote, &s.returnProcessStatus};
}
}  // namespace

LoanOptionsDlg::LoanOptionsDlg(win::Window* parent)
    : ABaseDialog(parent, "LoanOptions", (RegisterLoanDeskTemplates(), kTemplate)) {
    for (int id : kLoanChecks) AddCheckBox(id);
    AddGroupBox(6548);
    for (int id : kLoanRadios) AddRadioButton(id);
    AddButton(kOk);
    AddButton(win::cmd::Cancel);
    AddButton(9);
}

const win::MessageMap& LoanOptionsDlg::ClassMessageMap() {
    // The OK button has its own id, 7035, and needs this entry to reach OnOK. ReturnOptionsDlg
    // uses the standard OK id and has no map of its own.
    static const win::MessageMap map{&ABaseDialog::ClassMessageMap(),
                                     {win::MapCommand(kOk, &LoanOptionsDlg::OnOK)}};
    return map;
}

bool LoanOptionsDlg::OnInitDialog() {
    const bool r = ABaseDialog::OnInitDialog();
    ShowSettings();
    return r;
}

// Copies the settings into the controls and changes nothing else. Without settings the controls
// stay as they are.
void LoanOptionsDlg::ShowSettings() {
    DeskSettings* s = GetDeskSettings();
    if (s == nullptr)
        return;
    ShowMode(*this, kLoanRadios, s->loanReceiptMode);
    const auto flags = LoanFlags(*s);
    for (std::size_t i = 0; i < flags.size(); ++i) SetChecked(*this, kLoanChecks[i], *flags[i]);
}

// The privilege is asked for before a setting is touched. After a refusal the settings are
// unchanged and the dialog stays open with the user's choices.
void LoanOptionsDlg::OnOK() {
    DeskSettings* s = GetDeskSettings();
    if (s == nullptr || !MayUpdateDeskOptions(this))
        return;
    const auto flags = LoanFlags(*s);
    for (std::size_t i = 0; i < flags.size(); ++i) *flags[i] = IsChecked(*this, kLoanChecks[i]);
    s->loanReceiptMode = ReadMode(*this, kLoanRadios);
    // Saving comes after both the flags and the receipt mode have been copied, so that the new
    // values are what is written.
    s->SaveLoanOptions();
    EndDialog(picklists::kAccepted);
}

// --- ReturnOptionsDlg -------------------------------------------------------------------------

ReturnOptionsDlg::ReturnOptionsDlg(win::Window* parent)
    : ABaseDialog(parent, "ReturnOptions", (RegisterLoanDeskTemplates(), kTemplate)) {
    for (int id : kReturnChecks) AddCheckBox(id);
    AddGroupBox(6549);
    for (int id : kReturnRadios) AddRadioButton(id);
    AddButton(win::cmd::Ok);
    AddButton(win::cmd::Cancel);
    AddButton(9);
}

bool ReturnOptionsDlg::OnInitDialog() {
    const bool r = ABaseDialog::OnInitDialog();
    ShowSettings();
    return r;
}

void ReturnOptionsDlg::ShowSettings() {
    DeskSettings* s = GetDeskSettings();
    if (s == nullptr)
        return;
    ShowMode(*this, kReturnRadios, s->lateReturnMessageMode);
    const auto flags = ReturnFlags(*s);
    for (std::size_t i = 0; i < flags.size(); ++i) SetChecked(*this, kReturnChecks[i], *flags[i]);
}

// Works like the loan dialog's OnOK: the server is asked first, then the check boxes and the radio
// group are copied, saved and the dialog closed. The radio group holds the late return message
// mode here.
void ReturnOptionsDlg::OnOK() {
    DeskSettings* s = GetDeskSettings();
    if (s == nullptr || !MayUpdateDeskOptions(this))
        return;
    const auto flags = ReturnFlags(*s);
    for (std::size_t i = 0; i < flags.size(); ++i) *flags[i] = IsChecked(*this, kReturnChecks[i]);
    s->lateReturnMessageMode = ReadMode(*this, kReturnRadios);
    s->SaveReturnOptions();
    EndDialog(picklists::kAccepted);
}

}  // namespace vorla::pelvo
