// The renewal dialogs of the patron's loans.
#include "pelvo/desk/LoanRenewDialogs.h"

#include <cstdio>
#include <cstdlib>

#include "UserLoanTemplates.h"
#include "core/BusyIndicator.h"
#include "core/ClientSettings.h"
#include "core/DateFormatter.h"
#include "core/TextTable.h"
#include "forms/ADateEdit.h"
#include "pelvo/desk/CirculationContext.h"
#include "pelvo/desk/DeskOutputs.h"
#include "pelvo/desk/LoanDeskDialogs.h"
#include "pelvo/requests/LoanServices.h"
#include "picklists/MessageDialogs.h"
#include "picklists/PickListRunner.h"
#include "platform/win/Controls.h"
#include "platform/win/Template.h"

namespace vorla::pelvo {

namespace win = vorla::win;
using requests::RequestResult;

// The function-local static adds the template source on the first call; later calls find it set
// and do nothing. BorPresentDlg makes this call inside its base initialiser, where the comma
// expression runs it before the base dialog receives the template number.
void RegisterUserLoanTemplates() {
    static const bool done = [] {
        win::Templates().AddSource("pelvo patron loans", vorla::templates::UserLoanTemplates());
        return true;
    }();
    (void)done;
}

// Answer 1 gives "01" and every other return value gives "02", so closing the message without
// agreeing counts as a refusal. Callers repeat their request with this code.
std::string AskLoanExtension(win::Window* owner, long date, long hour) {
    return ShowMessage(owner, "LoanExtendNeeded", "s s", {ShownDate(date), ShownTime(hour)}) == 1 ? "01" : "02";
}

namespace {
// The result is a reference, so the empty text used when there is no circulation context is static
// and outlives the call.
const std::string& Library() {
    static const std::string none;
    const CirculationContext* c = GetCirculationContext();
    return c != nullptr ? c->libraryCode : none;
}

// The setting is off for exactly one letter, N or n. An empty value or a longer word such as "NO"
// counts as on.
bool OnWhenNotN(const char* section, const char* key, const char* fallback) {
    std::string value;
    ReadProgramSetting(section, key, fallback, value, 8, 1, 0);
    return !(value.size() == 1 && (value[0] == 'N' || value[0] == 'n'));
}
}  // namespace

// --- LoanRenewDlg -----------------------------------------------------------------------------

LoanRenewDlg::LoanRenewDlg(win::Window* parent, const std::string* patronId, long documentNumber,
                           long itemSequence, int& result)
    : AScreenDialog(parent, "LoanRenew", 0, (RegisterLoanDeskTemplates(), kTemplate)) {
    // The pointer chooses the mode, not the text: a non-null patron id means all loans, even if
    // the string is empty.
    renewAll_ = patronId != nullptr;
    result = 0;
    const bool overrideSimilar = OnWhenNotN("LoanList", "RenewOverrideAllSimilar", "N");
    C0445Request& renew = C0445Request::Instance();
    RequestResult reply;
    BeginServerWait();
    if (renewAll_) {
        renew.Check(reply, Library(), *patronId);
    } else {
        renew.Get(reply, Library(), documentNumber, itemSequence, extensionAnswer_);
        // The second Get overwrites the reply, so the status judged below belongs to the answered
        // request. The wait is ended around the question because the user has to answer it.
        if (renew.GetRecord().extensionNeeded == "Y") {
            EndServerWait();
            extensionAnswer_ = AskLoanExtension(parent, renew.GetRecord().extensionDate,
                                                renew.GetRecord().extensionHour);
            BeginServerWait();
            renew.Get(reply, Library(), documentNumber, itemSequence, extensionAnswer_);
        }
    }
    EndServerWait();
    // This status brings a list of checks rather than a plain failure. Declining it leaves result
    // at 1 and the dialog without controls, so the caller must test result before running it.
    if (reply.status == requests::kStatusFieldError) {
        const bool permitted = renew.GetRecord().overrideAllowed == "Y";
        if (RunMessageListDlg(parent, "LoanRenewCheck", renew.CheckLines().All(), 1, permitted ? 1 : 0, 0, 1, 1) !=
            picklists::kAccepted) {
            result = 1;
            return;
        }
        // Accepted checks count as success, which lets the status test below pass. For a single
        // loan with the setting on, the reply's override list joins the shared request's selection
        // before OnRenew sends the Put.
        reply.status = 0;
        if (!renewAll_ && overrideSimilar)
            renew.MergeSelection(renew.GetRecord().overrideList);
    }
    if (reply.status != 0) {
        ShowRequestError(parent, reply, true);
        result = reply.status;
        return;
    }
    AddButton(win::cmd::Cancel);
    AddButton(9);
    AddButton(kRenew);
    AddStatic(6360);
    AddStatic(6383);
    AddEdit(kHour, 4);
    SetControlPosition(kHour, 2);
    AddDateEdit(kDate);
    SetControlPosition(kDate, 1);
    AddStatic(kStatus);
    SetStatusControl(kStatus, 0);
}

const win::MessageMap& LoanRenewDlg::ClassMessageMap() {
    static const win::MessageMap map{&AScreenDialog::ClassMessageMap(),
                                     {win::MapCommand(kRenew, &LoanRenewDlg::OnRenew)}};
    return map;
}

// Fills the fields from the due date and hour that the constructor's request left in C0445Request.
bool LoanRenewDlg::OnInitDialog() {
    const bool r = AScreenDialog::OnInitDialog();
    bool focused = false;  // a focus put here stays
    const C0445Request& renew = C0445Request::Instance();
    if (auto* date = dynamic_cast<ADateEdit*>(Child(kDate))) {
        date->SetDateField(renew.DueDate());
        date->SetFocus();
        focused = true;
    }
    if (win::Window* hour = Child(kHour)) {
        char text[8];
        const long h = renew.DueHour();
        // Leading zeros make 930 appear as "0930". Values outside 0 to 9999 are replaced, so an
        // odd hour from the reply is not shown.
        std::snprintf(text, sizeof text, "%04ld", h >= 0 && h <= 9999 ? h : C0445Request::kNoDueHour);
        hour->SetText(text);
    }
    // As with WM_INITDIALOG, returning false keeps the focus just set on the date; true would let
    // the dialog move it to its default control.
    return r && !focused;
}

// Stores the entered date and hour in the shared request first. In whole-patron mode that is all,
// and the caller reads them from there; a single loan is renewed here, and the dialog stays open
// if that fails.
void LoanRenewDlg::OnRenew() {
    const PrintoutParams params = DeskPrintoutParams("BorRenew");
    C0445Request& renew = C0445Request::Instance();
    long dueDate = renew.DueDate(), dueHour = renew.DueHour();
    if (auto* date = dynamic_cast<ADateEdit*>(Child(kDate)))
        dueDate = date->GetDateNumber();
    // Base 10 is given explicitly so that "0930" reads as 930 despite its leading zero. Empty text
    // gives 0.
    if (win::Window* hour = Child(kHour))
        dueHour = std::strtol(hour->Text().c_str(), nullptr, 10);
    renew.SetDueDate(dueDate, dueHour);
    if (renewAll_) {
        EndDialog(picklists::kAccepted);
        return;
    }
    ClearStatusText();
    const long document = renew.DocumentNumber(), sequence = renew.ItemSequence();
    RequestResult reply;
    BeginServerWait();
    renew.Put(reply, Library(), document, sequence, dueDate, dueHour, extensionAnswer_, params);
    EndServerWait();
    // The answer is kept in the member, so another press of Renew after an error starts with it
    // instead of "00".
    if (renew.GetRecord().extensionNeeded == "Y") {
        extensionAnswer_ = AskLoanExtension(this, renew.GetRecord().extensionDate, renew.GetRecord().extensionHour);
        BeginServerWait();
        renew.Put(reply, Library(), document, sequence, dueDate, dueHour, extensionAnswer_, params);
        EndServerWait();
    }
    if (reply.status == requests::kStatusFieldError) {
        GoPosition(reply);
        return;
    }
    if (reply.status != 0) {
        ShowRequestError(this, reply, true);
        return;
    }
    if (!renew.GetRecord().printoutLibrary.empty())
        PrintDeskFile(renew.GetRecord().printoutLibrary, renew.GetRecord().printout.file);
    EndDialog(picklists::kAccepted);
}

// A nonzero result means the constructor has already reported the failure or the user declined the
// checks, so the half-built dialog is not run and the caller gets Cancelled.
int RunLoanRenewDlg(win::Window* parent, const std::string* patronId, long documentNumber, long itemSequence) {
    int result = 0;
    LoanRenewDlg dlg(parent, patronId, documentNumber, itemSequence, result);
    if (result != 0)
        return picklists::kCancelled;
    return dlg.DoModal() == picklists::kAccepted ? picklists::kAccepted : picklists::kCancelled;
}

// --- BorPresentDlg ----------------------------------------------------------------------------

BorPresentDlg::BorPresentDlg(win::Window* parent, std::string* answer)
    : ABaseDialog(parent, "BorPresent", (RegisterUserLoanTemplates(), kTemplate)), answer_(answer) {
    AddCheckBox(kPresent);
    AddButton(win::cmd::Ok);
    AddButton(win::cmd::Cancel);
    AddButton(9);
}

bool BorPresentDlg::OnInitDialog() {
    const bool r = ABaseDialog::OnInitDialog();
    std::string value;
    ReadProgramSetting("LoanList", "RenewAllBorPresentDefault", "Y", value, 8, 1, 0);
    if (auto* box = dynamic_cast<win::Button*>(Child(kPresent)))
        box->SetCheck(value == "Y" ? 1 : 0);
    return r;
}

// A missing check box counts as unchecked and gives "N". With a null answer pointer the dialog
// just closes.
void BorPresentDlg::OnOK() {
    auto* box = dynamic_cast<win::Button*>(Child(kPresent));
    if (answer_ != nullptr)
        *answer_ = box != nullptr && box->GetCheck() == 1 ? "Y" : "N";
    EndDialog(picklists::kAccepted);
}

}  // namespace vorla::pelvo
