/*
 * Runs loans and returns from one small dialog and renews an interlibrary loan from another. In
 * the first, the patron and item fields feed OnExecute, which checks them and calls LoanItem or
 * ReturnItem according to loanMode_. Both go through the shared C0453Request instance, whose reply
 * holds the warnings and the receipt file until the next call, so these must be used before
 * another transaction starts. An RFID tag is moved only after the server has accepted the
 * transaction. The renewal dialog sends the old and new due dates through C0457Request and stays
 * open until a renewal succeeds or the user leaves.
 */
#include "pelvo/desk/FastPelvoDlg.h"

#include "FrameDialogTemplates.h"
#include "core/BusyIndicator.h"
#include "core/ClientSettings.h"
#include "core/LanguageList.h"
#include "core/TextTable.h"
#include "devices/RfidMediaReader.h"
#include "forms/ADateEdit.h"
#include "forms/ColumnSets.h"
#include "forms/VorlaEdit.h"
#include "pelvo/desk/CirculationContext.h"
#include "pelvo/desk/DeskOutputs.h"
#include "pelvo/desk/DeskSettings.h"
#include "pelvo/desk/PelvoCommands.h"
#include "pelvo/desk/PelvoMainFrame.h"
#include "pelvo/requests/LoanServices.h"
#include "picklists/MessageDialogs.h"
#include "picklists/PickListRunner.h"
#include "platform/win/Controls.h"
#include "platform/win/Template.h"
#include "requests/ItemLookupServices.h"

namespace vorla::pelvo {

namespace win = vorla::win;

namespace {

// Spaces and tabs are removed everywhere, not just at the ends: " 12 34" becomes "1234". A result
// that is empty means the input held nothing but blanks.
std::string Packed(std::string text) {
    std::erase_if(text, [](char c) { return c == ' ' || c == '\t'; });
    return text;
}

// Without a language list, or with a direction other than 'R', the lists are laid out from left to
// right.
char Direction() {
    const LanguageList* languages = GetLanguageList();
    return languages != nullptr && languages->GetCurrentDirection() == 'R' ? 'R' : 'L';
}

// A setting that is absent counts as no, because "N" is the default handed to the read.
bool ProgramSettingYes(const char* section, const char* key) {
    std::string value;
    ReadProgramSetting(section, key, "N", value, 8, 1, 0);
    return value == "Y" || value == "y";
}

// Empty when there is no circulation context; callers pass the empty code on unchanged.
std::string Library() {
    const CirculationContext* context = GetCirculationContext();
    return context != nullptr ? context->libraryCode : std::string();
}

// The warnings of a C0453 reply as the "FastPelvoCheck" list shows them.
std::vector<std::string> WarningLines(const C0453Request& request) {
    // The first line is the column header and the warnings follow in reply order, so two warnings
    // give three lines. Header and lines must use the same column set and direction to stay
    // aligned.
    std::vector<std::string> lines;
    TaggedStringList header;
    lines.push_back(BuildColumnHeader(header, "CIR_FAST_PELVO", Direction()));
    for (const C0453Request::Warning& warning : request.Warnings()) {
        TaggedStringList values;
        // A blank warning code is replaced by 'L', since the code serves as the tag of the value
        // in its column line.
        values.Add(warning.code == ' ' ? 'L' : warning.code, warning.text);
        lines.push_back(BuildColumnLine(values, "CIR_FAST_PELVO", Direction()));
    }
    return lines;
}

}  // namespace

// The comma expression registers the templates before the base class receives the template id. The
// library code is read once here and used for the dialog's whole life. Constructing keys_ binds
// F5, F6 and F7 in the process-wide accelerator table, and its destructor takes them out again.
FastPelvoDlg::FastPelvoDlg(win::Window* parent)
    : ABaseDialog(parent, "FastPelvo", (RegisterFrameDialogTemplates(), kTemplate)),
      library_(Library()),
      rfid_(std::make_unique<devices::RfidMediaReader>()),
      keys_({{kItemLoan, "ITEMLOAN", "VK_F5"}, {kItemReturn, "ITEMRETURN", "VK_F6"}, {kEndSession, "END_SESSION", "VK_F7"}}) {
    AddGroupBox(6551);
    AddRadioButton(kLoanRadio);
    AddRadioButton(kReturnRadio);
    for (int id : {kOk, int(win::cmd::Cancel), 9})
        AddButton(id);
    AddStatic(kPatronLabel);
    AddStatic(kItemLabel);
    // The limits of 255 and 30 characters are the same ones OnExecute, LoanItem and ReturnItem cut
    // the texts to; change them together.
    AddReturnEdit(kPatron, 255);
    AddReturnEdit(kItem, 30);
    std::string mode;
    ReadProgramSetting("FastPelvo", "StartMode", "L", mode, 8, 1, 0);
    // Any value other than "L" or "l" starts the dialog in return mode.
    loanMode_ = mode == "L" || mode == "l";
}

// Defined here, where RfidMediaReader is a complete type; the header only declares it, and
// unique_ptr needs the full type to delete it.
FastPelvoDlg::~FastPelvoDlg() = default;

const win::MessageMap& FastPelvoDlg::ClassMessageMap() {
    using D = FastPelvoDlg;
    // Built once and chained to the base map. The loan and return keys are absent because
    // OnCommand handles them together with the radio buttons.
    static const win::MessageMap map{&ABaseDialog::ClassMessageMap(),
                                     {
                                         win::MapCommand(kOk, &D::OnExecute),
                                         win::MapCommand(kEndSession, &D::OnEndSession),
                                     }};
    return map;
}

bool FastPelvoDlg::OnInitDialog() {
    const bool r = ABaseDialog::OnInitDialog();
    if (auto* edit = dynamic_cast<VorlaEdit*>(Child(kPatron)))
        edit->SetAutoInput("AutoInputFastPelvoUserId", library_.c_str(), 0);
    if (auto* edit = dynamic_cast<VorlaEdit*>(Child(kItem)))
        edit->SetAutoInput("AutoInputFastPelvoItemBarcode", library_.c_str(), 2);
    // The mode comes first, because ClearAll picks the field that gets the focus from loanMode_.
    SetMode(loanMode_);
    ClearAll();
    return r;
}

// Code 1135 from the patron field moves on to the item, and from the item field it runs the
// transaction. An edit change updates the button but is still passed to the base class. Radio
// buttons and accelerator keys share the same cases, so both ways of switching end in SetMode.
bool FastPelvoDlg::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    switch (id) {
    case kPatron:
        if (code == 1135) {
            OnPatronEnter();
            return true;
        }
        if (code == win::notify::EditChange)
            UpdateOk();
        break;
    case kItem:
        if (code == 1135) {
            OnExecute();
            return true;
        }
        if (code == win::notify::EditChange)
            UpdateOk();
        break;
    case kLoanRadio:
    case kItemLoan: SetMode(true); return true;
    case kReturnRadio:
    case kItemReturn: SetMode(false); return true;
    default: break;
    }
    return ABaseDialog::OnCommand(id, code, control, result);
}

std::string FastPelvoDlg::Text(int id) {
    win::Window* w = Child(id);
    return w != nullptr ? w->Text() : std::string();
}

void FastPelvoDlg::SetTextOf(int id, const std::string& text) {
    if (win::Window* w = Child(id))
        w->SetText(text);
}

// Brings the radio buttons, the button's caption and the patron field into line with the mode. It
// can be called again with the mode already set, and it does not move the focus.
void FastPelvoDlg::SetMode(bool loan) {
    loanMode_ = loan;
    if (auto* b = dynamic_cast<win::Button*>(Child(kLoanRadio)))
        b->SetCheck(loan ? 1 : 0);
    if (auto* b = dynamic_cast<win::Button*>(Child(kReturnRadio)))
        b->SetCheck(loan ? 0 : 1);
    if (TextTable* texts = GetTextTable())
        SetTextOf(kOk, texts->GetDialogText("FastPelvo", loan ? "Btn.Loan" : "Btn.Return", ""));
    // The patron is dropped on a switch to returns, so a later switch back to loans cannot
    // continue with a patron who was hidden in between.
    if (!loan)
        SetTextOf(kPatron, "");
    for (int id : {kPatronLabel, kPatron})
        if (win::Window* w = Child(id))
            w->Show(loan);
    // Comes last because the result depends on the new mode and on the patron text as it now
    // stands.
    UpdateOk();
}

// A loan needs both texts, a return just the item. The raw text is tested, so a single space
// enables the button; OnExecute then rejects it after packing.
void FastPelvoDlg::UpdateOk() {
    const bool item = !Text(kItem).empty();
    if (win::Window* ok = Child(kOk))
        ok->Enable(loanMode_ ? item && !Text(kPatron).empty() : item);
}

// Starts over with both fields empty, and the focus goes to the first field the mode needs: the
// patron for loans, the item for returns.
void FastPelvoDlg::ClearAll() {
    SetTextOf(kPatron, "");
    SetTextOf(kItem, "");
    if (win::Window* w = Child(loanMode_ ? kPatron : kItem))
        w->SetFocus();
    UpdateOk();
}

// Keeps the patron, so that several items can be lent to the same person one after the other.
void FastPelvoDlg::ClearItem() {
    SetTextOf(kItem, "");
    if (win::Window* w = Child(kItem))
        w->SetFocus();
    UpdateOk();
}

void FastPelvoDlg::OnPatronEnter() {
    if (!Text(kPatron).empty())
        ClearItem();
}

// In return mode there is no patron to end a session for, so clearing the item is enough.
void FastPelvoDlg::OnEndSession() {
    if (loanMode_)
        ClearAll();
    else
        ClearItem();
}

// Checks the input itself instead of relying on the button's state, because Enter in the item
// field comes here directly. An empty patron resets the form, while one made of blanks leaves it
// untouched.
void FastPelvoDlg::OnExecute() {
    if (loanMode_) {
        if (Text(kPatron).empty()) {
            ClearAll();
            return;
        }
        if (Packed(Text(kPatron).substr(0, 255)).empty())
            return;
    }
    if (Text(kItem).empty() || Packed(Text(kItem).substr(0, 30)).empty())
        return;
    const int done = loanMode_ ? LoanItem() : ReturnItem();
    // The item is cleared after a failure too, leaving the field ready for the next barcode.
    ClearItem();
    const DeskSettings* settings = GetDeskSettings();
    if (done != 0 || settings == nullptr)
        return;
    // A receipt after each transaction, whatever the desk's receipt mode says otherwise.
    if (loanMode_ ? settings->loanReceiptMode != 0 : settings->returnReceipt)
        PrintDeskFile(library_, C0453Request::Instance().PrintoutFile());
}

// The look-up is sent whatever the NotifyProcessStatus setting says; the setting governs just the
// message. A failed look-up is passed over silently and the transaction goes on.
void FastPelvoDlg::NotifyProcessStatus(const std::string& barcode) {
    requests::RequestResult status;
    requests::ProcessStatusAnswer answer;
    BeginServerWait();
    requests::C0184Request::Instance().Execute(status, library_, 0, 0, barcode, answer);
    EndServerWait();
    if (status.status == 0 && answer.removed == "Y" && ProgramSettingYes("General", "NotifyProcessStatus"))
        ShowMessage(this, "ProcessStatusRemoved", "s s", {answer.processStatus, answer.text});
}

// The reader needs the document number and item sequence, which C0105 finds from the barcode. If
// that look-up fails the tag is left alone, and the transaction already made stands.
void FastPelvoDlg::MoveTag(const std::string& barcode, int operation) {
    auto& lookup = requests::C0105Request::Instance();
    requests::RequestResult result;
    BeginServerWait();
    lookup.Execute(result, library_, barcode);
    EndServerWait();
    if (result.status == 0)
        rfid_->Execute(library_, lookup.documentNumber, lookup.itemSequence, operation, this);
}

// Works in up to two passes. The first request carries "N"; if it returns warnings, the user sees
// them and an accepted list sends the same loan again with "Y". Cancelling the list returns 1
// without a second request.
int FastPelvoDlg::LoanItem() {
    const DeskSettings* settings = GetDeskSettings();
    const bool autoLetter = settings != nullptr && settings->autoReturnLetter;
    const requests::PrintoutParams letter = DeskPrintoutParams("AutoReturnLetter");
    const requests::PrintoutParams receipt = DeskPrintoutParams("LoanReceipt");
    const std::string patron = Packed(Text(kPatron).substr(0, 255));
    std::string barcode = Text(kItem).substr(0, 30);
    // The patron is always packed, the barcode only when the frame's PackSpaces setting asks for
    // it, since a barcode may contain meaningful spaces.
    if (PelvoMainFrame::PackSpaces())
        barcode = Packed(barcode);
    NotifyProcessStatus(barcode);
    auto& loan = C0453Request::Instance();
    requests::RequestResult result;
    BeginServerWait();
    loan.Loan(result, library_, patron, barcode, "N", autoLetter, letter.number, letter.deviceNames[0], receipt);
    EndServerWait();
    if (autoLetter)
        PrintDeskFile(library_, loan.PrintoutFile());
    if (result.status != 0) {
        ShowRequestError(this, result, true);
        return 1;
    }
    if (!loan.Warnings().empty()) {
        // One warning that cannot be overridden is enough to clear the flag, as is a reply without
        // confirmFlag "Y". With three warnings of which two are overridable, the list gets 0.
        bool overridable = loan.GetRecord().confirmFlag == "Y";
        for (const C0453Request::Warning& warning : loan.Warnings())
            overridable = overridable && warning.overridable;
        if (RunMessageListDlg(this, "FastPelvoCheck", WarningLines(loan), 1, overridable ? 1 : 0, 0, 1, 1) !=
            picklists::kAccepted)
            return 1;
        // The numbers of the warnings shown must be in the request before it is repeated, as they
        // tell the server which ones were confirmed.
        for (const C0453Request::Warning& warning : loan.Warnings())
            loan.AddNumber(warning.number);
        BeginServerWait();
        loan.Loan(result, library_, patron, barcode, "Y", autoLetter, letter.number, letter.deviceNames[0], receipt);
        EndServerWait();
        if (result.status != 0) {
            ShowRequestError(this, result, true);
            return 1;
        }
    }
    MoveTag(barcode, devices::kRfidCheckOut);
    return 0;
}

// One request does the whole return. Its warnings are for information: the list's result is
// ignored and the tag is moved in either case.
int FastPelvoDlg::ReturnItem() {
    const requests::PrintoutParams receipt = DeskPrintoutParams("ReturnReceipt");
    std::string barcode = Text(kItem).substr(0, 30);
    if (PelvoMainFrame::PackSpaces())
        barcode = Packed(barcode);
    NotifyProcessStatus(barcode);
    auto& request = C0453Request::Instance();
    // The request object is shared with loans, so its record is emptied before the function is
    // set; clearing afterwards would wipe the function too.
    request.GetRecord().Clear();
    request.GetRecord().header.subFunction = ProgramSettingYes("Norrel", "ReturnNorrel") ? "RET-NORREL" : "RETURN";
    requests::RequestResult result;
    BeginServerWait();
    request.Execute(result, library_, barcode, receipt);
    EndServerWait();
    if (result.status != 0) {
        ShowRequestError(this, result, true);
        return 1;
    }
    if (!request.Warnings().empty())
        RunMessageListDlg(this, "FastPelvoCheck", WarningLines(request), 0, 0, 0, 1, 1);
    MoveTag(barcode, devices::kRfidCheckIn);
    return 0;
}

// Modal; the dialog and its key bindings are gone when this returns.
void RunFastPelvoDlg(win::Window* parent) {
    FastPelvoDlg dialog(parent);
    dialog.DoModal();
}

// --- NorrelRenewDlg -------------------------------------------------------------------------------

NorrelRenewDlg::NorrelRenewDlg(win::Window* parent, long requestNumber, long currentDueDate,
                               std::string printLibrary)
    : AScreenDialog(parent, "NORRELRenew", 0, (RegisterFrameDialogTemplates(), kTemplate)),
      requestNumber_(requestNumber),
      currentDueDate_(currentDueDate),
      printLibrary_(std::move(printLibrary)) {
    AddDateEdit(kDate);
    AddStatic(6360);
    AddStatic(6087);
    // Makes the second static the dialog's status line, which OnRenew clears before each attempt.
    SetStatusControl(6087, 1);
    for (int id : {kOk, int(win::cmd::Cancel), 9})
        AddButton(id);
}

const win::MessageMap& NorrelRenewDlg::ClassMessageMap() {
    static const win::MessageMap map{&AScreenDialog::ClassMessageMap(),
                                     {win::MapCommand(kOk, &NorrelRenewDlg::OnRenew)}};
    return map;
}

// Proposes the current due date, so the user edits it rather than typing a whole date.
bool NorrelRenewDlg::OnInitDialog() {
    const bool r = AScreenDialog::OnInitDialog();
    if (auto* date = dynamic_cast<ADateEdit*>(Child(kDate))) {
        date->SetDateField(currentDueDate_);
        date->SetFocus();
        return false;  // the focus stays where it was put
    }
    return r;
}

// The server gets both dates, the current one as passed by the caller. The request runs under the
// desk's library, while the printout goes to the library the caller named.
void NorrelRenewDlg::OnRenew() {
    const requests::PrintoutParams params = DeskPrintoutParams("BorRenew");
    if (auto* date = dynamic_cast<ADateEdit*>(Child(kDate)))
        newDueDate_ = date->GetDateNumber();
    ClearStatusText();
    auto& renew = C0457Request::Instance();
    requests::RequestResult result;
    BeginServerWait();
    renew.Renew(result, Library(), requestNumber_, currentDueDate_, newDueDate_, params);
    EndServerWait();
    if (result.status != 0) {
        // The dialog stays for another date.
        ShowRequestError(this, result, true);
        return;
    }
    PrintDeskFile(printLibrary_, renew.GetRecord().printout.file);
    EndDialog(picklists::kAccepted);
}

// Anything other than acceptance, including a dialog that could not be shown, comes back as
// kCancelled.
int RunNorrelRenewDlg(win::Window* parent, long requestNumber, long currentDueDate, const std::string& printLibrary) {
    NorrelRenewDlg dialog(parent, requestNumber, currentDueDate, printLibrary);
    return dialog.DoModal() == picklists::kAccepted ? picklists::kAccepted : picklists::kCancelled;
}

}  // namespace vorla::pelvo
