/*
 * Lets the user choose one response to a borrowing or lending request, shows the fields that
 * response needs and sends it. Each response is a row in BorrowerOptions or LenderOptions;
 * ResponseDlg offers the rows that fit the request's status and protocol and builds the screen
 * from the chosen one. The derived dialogs supply Prepare, which fetches the previous date, and
 * OnOK, which sends by the row's road. A row's code is at once its combo entry, its lookup key and
 * its screen number. LendResponseDlg::OnOK also branches on the codes, so renumbering a row means
 * changing that method too.
 */
#include "norrel/partners/ResponseDialogs.h"

#include <algorithm>
#include <cstdlib>

#include "core/BusyIndicator.h"
#include "core/TextTable.h"
#include "forms/ADateEdit.h"
#include "forms/AExpand_Combo.h"
#include "forms/AFloatNumberEdit.h"
#include "forms/ValueDisplays.h"
#include "forms/VorlaComboBox.h"
#include "norrel/partners/ActionDialogs.h"
#include "norrel/partners/InterlibraryDesk.h"
#include "norrel/partners/requests/MessageServices.h"
#include "norrel/partners/requests/RequestOperations.h"
#include "platform/win/Controls.h"
#include "requests/InterlibraryLoanServices.h"

namespace vorla::norrel {

namespace win = vorla::win;
using requests::RequestResult;
using Offer = ResponseOption::Offer;
using Road = ResponseOption::Road;
using D = ResponseDlg;

// The braces fill the key's members in their declared order. The protocol comes from text33 here
// but from text12 in a lending line, so the two parsers cannot be exchanged.
BorrowListKey BorrowListKey::FromLine(const std::string& line) {
    BorrowingRequestLine parsed;
    ParseBorrowingRequestLine(parsed, line.c_str());
    return {parsed.number0, parsed.text9, parsed.text33};
}

LendListKey LendListKey::FromLine(const std::string& line) {
    LendingRequestLine parsed;
    ParseLendingRequestLine(parsed, line.c_str());
    return {parsed.number0, parsed.text9, parsed.text12};
}

// The meaning of the status list depends on the offer: it admits for OnStatus and excludes for the
// other two. The borrower's StatusQuery under "ISO" is offered for "WSP" but not for "NEW". An
// empty list with StatusQuery, as the lender has it, admits every status under the two protocols.
bool ResponseOption::Offered(std::string_view status, std::string_view protocol) const {
    const bool listed = std::find(statuses.begin(), statuses.end(), status) != statuses.end();
    switch (offer) {
        case Offer::OnStatus:
            return listed;
        case Offer::NotOnStatus:
            return !listed;
        case Offer::StatusQuery:
            return (protocol == "ISO" || protocol == "DANZG") && !listed;
    }
    return false;
}

// The order of the rows is the order of the combo entries, and the first one offered is
// preselected. For status "RCL" the rows offered are Message, RecallAnswer, Lost and Damage, with
// StatusQuery added when the protocol is "ISO" or "DANZG".
const std::vector<ResponseOption>& BorrowerOptions() {
    static const std::vector<ResponseOption> options{
        {.code = 0,
         .textKey = "Message",
         .statuses = {"SV",  "WSP", "WPR", "WRN", "RNR", "RNA", "WCR", "RCL", "LST", "DMG", "HPL",
                      "SHP", "EST", "LCR", "RTY", "CRP", "RT",  "OVD", "LOP", "LON", "RTP"},
         .subFunction = "MSG",
         .printout = "BorMsg",
         .flag = "m"},
        {.code = 1,
         .textKey = "Renew",
         .statuses = {"LON", "LOP", "OVD", "RNA", "RTP", "DMG", "WRN"},
         .subFunction = "RENEW",
         .printout = "BorRenew",
         .flag = "r",
         .prepare = "RENEW1",
         .shows = {D::kPreviousLabel, D::kPreviousDate, D::kNewLabel, D::kNewDate},
         .previousLabel = "RenewOrgDate",
         .newLabel = "RenewNewDate"},
        {.code = 2,
         .textKey = "RecallAnswer",
         .statuses = {"RCL"},
         .road = Road::Note,
         .subFunction = "RECALLANS",
         .printout = "BorMsg",
         .prepare = "RECALLANS1",
         .shows = {D::kPreviousLabel, D::kPreviousDate, D::kNewLabel, D::kNewDate, D::kAnswerLabel, D::kYes,
                   D::kNo},
         .answerLabel = "RecallAnswer",
         .previousLabel = "RecallOrgDate",
         .newLabel = "RecallNewDate"},
        {.code = 3,
         .textKey = "ConditionalReply",
         .statuses = {"CRP"},
         .road = Road::Note,
         .subFunction = "CONREP",
         .printout = "BorMsg",
         .shows = {D::kAnswerLabel, D::kYes, D::kNo},
         .answerLabel = "CondAnswer"},
        // "DMG" offers Lost without Damage.
        {.code = 4,
         .textKey = "Lost",
         .statuses = {"LON", "LOP", "RNR", "RNA", "WRN", "RCL", "OVD", "RTP", "RT", "SHP", "DMG"},
         .subFunction = "LOST",
         .printout = "BorLost",
         .flag = "l"},
        {.code = 5,
         .textKey = "Damage",
         .statuses = {"LON", "LOP", "RNR", "RNA", "WRN", "RCL", "OVD", "RTP", "RT", "SHP"},
         .subFunction = "DAMAGE",
         .printout = "BorDamage",
         .flag = "d"},
        {.code = 6,
         .textKey = "StatusQuery",
         .offer = Offer::StatusQuery,
         .statuses = {"NEW", "WAP", "LOW", "NEM"},
         .road = Road::Note,
         .subFunction = "SQUERY"},
        {.code = 7,
         .textKey = "Cancel",
         .statuses = {"SV", "WSP", "WPR", "HPL", "LCR"},
         .subFunction = "CANCEL",
         .printout = "BorCancel",
         .flag = "x"},
        {.code = 8,
         .textKey = "Claim",
         .statuses = {"SV", "WSP", "WPR", "HPL"},
         .subFunction = "CLAIM",
         .printout = "BorClaim",
         .flag = "c"},
        {.code = 9,
         .textKey = "CancelReq",
         .statuses = {"NEW", "WAP", "LOW", "NEM", "LOF", "ERR", "RTY", "SV", "WSP", "WPR", "HPL", "LCR"},
         .subFunction = "CANCELREQ",
         .printout = "BorCancelReq",
         .flag = "x"},
    };
    return options;
}

// For status "SL" the rows offered are Recall, Overdue, RenewAnswer and Message, the last because
// "SL" is not among its excluded statuses. For "NEW" they are Message and the six answers.
// StatusQuery joins both under "ISO" or "DANZG".
const std::vector<ResponseOption>& LenderOptions() {
    // The lender's answers (options 5 to 10) are offered together.
    static const std::vector<std::string_view> answering{"NEW", "LOC", "LPR", "ACN", "AHP", "CRA",
                                                         "MED", "MLC", "REF", "NEP", "MLP", "NEM"};
    // Shared by the conditional, retry and supply answers. It and the status list above must be
    // declared before the table, whose initialiser reads them.
    static const std::vector<int> datedReason{D::kNewLabel, D::kNewDate, D::kReasonLabel, D::kReason};
    static const std::vector<ResponseOption> options{
        {.code = 0,
         .textKey = "Recall",
         .statuses = {"SL", "RCV", "OVD", "DMG"},
         .subFunction = "RECALL",
         .printout = "LendRecall",
         .flag = "r",
         .prepare = "RECALL1",
         .shows = {D::kPreviousLabel, D::kPreviousDate, D::kNewLabel, D::kNewDate},
         .previousLabel = "RecallOrgDate",
         .newLabel = "RecallNewDate"},
        {.code = 1,
         .textKey = "Overdue",
         .statuses = {"SL", "RCV", "RCL", "DMG"},
         .subFunction = "OVERDUE",
         .printout = "LendOverdue",
         .flag = "o",
         .prepare = "OVERDUE1",
         .shows = {D::kPreviousLabel, D::kPreviousDate},
         .previousLabel = "OverdueOrgDate"},
        {.code = 2,
         .textKey = "RenewAnswer",
         .statuses = {"OVD", "SL", "RCV", "LST", "DMG", "RCL"},
         .subFunction = "RENEWANS",
         .printout = "LendRenewAnswer",
         .flag = "a",
         .prepare = "RENEWANS1",
         .shows = {D::kPreviousLabel, D::kPreviousDate, D::kNewLabel, D::kNewDate, D::kAnswerLabel, D::kYes,
                   D::kNo},
         .answerLabel = "RenewAnswer",
         .previousLabel = "RenewOrgDate",
         .newLabel = "RenewNewDate"},
        {.code = 3,
         .textKey = "Message",
         .offer = Offer::NotOnStatus,
         .statuses = {"CLS", "CBR", "EXP"},
         .subFunction = "MSG",
         .printout = "LendMessage",
         .flag = "m"},
        {.code = 4,
         .textKey = "StatusQuery",
         .offer = Offer::StatusQuery,
         .road = Road::Note,
         .subFunction = "SQUERY"},
        {.code = 5,
         .textKey = "Conditional",
         .statuses = answering,
         .road = Road::Answer,
         .subFunction = "ANSWER",
         .printout = "LendConditional",
         .result = "1",
         .shows = datedReason,
         .newLabel = "CondNewDate",
         .reasonFilter = "1"},
        {.code = 6,
         .textKey = "Retry",
         .statuses = answering,
         .road = Road::Answer,
         .subFunction = "ANSWER",
         .printout = "LendRetry",
         .result = "2",
         .shows = datedReason,
         .newLabel = "RetryDate",
         .reasonFilter = "2"},
        {.code = 7,
         .textKey = "Location",
         .statuses = answering,
         .road = Road::Answer,
         .subFunction = "ANSWER",
         .printout = "LendLocation",
         .result = "4",
         .shows = {D::kReasonLabel, D::kReason, D::kLocationLabel, D::kLocation, D::kAddressLabel,
                   D::kAddress, D::kAddress2Label, D::kAddress2},
         .addressLabel = "LocAddress",
         .reasonFilter = "4"},
        {.code = 8,
         .textKey = "Supply",
         .statuses = answering,
         .road = Road::Answer,
         .subFunction = "ANSWER",
         .printout = "LendSupply",
         .result = "5",
         .shows = datedReason,
         .newLabel = "SupplyDate",
         .reasonFilter = "5"},
        {.code = 9,
         .textKey = "Hold",
         .statuses = answering,
         .road = Road::Answer,
         .subFunction = "ANSWER",
         .printout = "LendHold",
         .result = "6",
         .shows = {D::kNewLabel, D::kNewDate},
         .newLabel = "HoldDate"},
        // The estimate filters the reasons but does not show them.
        {.code = 10,
         .textKey = "Estimate",
         .statuses = answering,
         .road = Road::Answer,
         .subFunction = "ANSWER",
         .printout = "LendEstimate",
         .result = "7",
         .shows = {D::kLocationLabel, D::kLocation, D::kAddressLabel, D::kAddress, D::kCostLabel, D::kCost},
         .addressLabel = "EstAddress",
         .reasonFilter = "7"},
    };
    return options;
}

// --- ResponseDlg ----------------------------------------------------------------------------------

ResponseDlg::ResponseDlg(win::Window* parent, std::string_view name, int templateId, long number,
                         std::string status, std::string protocol, const std::vector<ResponseOption>& options,
                         bool lender)
    : AScreenDialog(parent, name, 0, templateId),
      library_(DeskLibrary()),
      number_(number),
      status_(std::move(status)),
      protocol_(std::move(protocol)),
      options_(options),
      lender_(lender) {
    AddStatic(kOptionsLabel);
    AddComboBox(kOptions);
    AddStatic(kNoteLabel);
    AddEdit(kNote, static_cast<int>(kNoteLength));
    AddStatic(kReasonLabel);
    // Created without a filter; OnOptionChange sets the list source once an option with a reason
    // filter is chosen.
    AddExpandCombo(kReason, library_.c_str(), "NORREL-ANSWER-REASON", "", 0, AExpand_Combo::kNoFirstEntry);
    AddStatic(kAnswerLabel);
    AddRadioButton(kYes);
    AddRadioButton(kNo);
    AddStatic(kPreviousLabel);
    AddDateDisplay(kPreviousDate);
    AddStatic(kNewLabel);
    AddDateEdit(kNewDate);
    // These controls exist only in the lender's dialog, so code shared by both dialogs must test
    // lender_ or a null child before it uses them.
    if (lender_) {
        AddStatic(kLocationLabel);
        AddEdit(kLocation, 12);
        AddStatic(kAddressLabel);
        AddEdit(kAddress, 500);
        AddStatic(kAddress2Label);
        AddEdit(kAddress2, 500);
        AddStatic(kCostLabel);
        AddFloatEdit(kCost, 8, 2);
        AddStatic(kMediumLabel);
        AddExpandCombo(kMedium, library_.c_str(), "MEDIUM-TYPE", nullptr, 0, AExpand_Combo::kNoFirstEntry);
    }
    AddStatic(kStatusLine);
    for (int id : {int(win::cmd::Ok), int(win::cmd::Cancel), int(win::cmd::Help)}) AddButton(id);
    SetControlsScreen(kScreenEveryScreen, {kOptionsLabel, kOptions, kStatusLine, int(win::cmd::Ok),
                                           int(win::cmd::Cancel), int(win::cmd::Help)});
    // The option fields start hidden and get a screen only from OnOptionChange. OptionControls
    // depends on lender_, which the initialiser list has already set.
    for (int id : OptionControls()) SetControlScreenRaw(id, kScreenAlwaysHidden);
    SetControlsScreen(0, {kNoteLabel, kNote});
    SetStatusControl(kStatusLine, 1);
    if (lender_) {
        // Ties the field numbers a server refusal can name to controls, so that GoPosition in
        // LendResponseDlg::OnOK can put the focus on the field: a refusal at position 3, for
        // example, leads to the cost.
        SetControlPosition(kNewDate, 1);
        SetControlPosition(kNote, 2);
        SetControlPosition(kCost, 3);
        SetControlPosition(kLocation, 4);
    }
}

// The fields that come and go with the option. The note is left out because each option shows it.
// A new optional control must be added here, or OnOptionChange will neither show nor hide it.
std::vector<int> ResponseDlg::OptionControls() const {
    std::vector<int> ids{kReasonLabel,   kReason,       kAnswerLabel, kYes,    kNo,
                         kPreviousLabel, kPreviousDate, kNewLabel,    kNewDate};
    if (lender_)
        ids.insert(ids.end(), {kLocationLabel, kLocation, kAddressLabel, kAddress, kAddress2Label, kAddress2,
                               kCostLabel, kCost, kMediumLabel, kMedium});
    return ids;
}

// Searches by code, not by position. The code -1 that SelectedCode gives for no selection matches
// no row, so callers get null and stop.
const ResponseOption* ResponseDlg::Option(int code) const {
    for (const ResponseOption& option : options_)
        if (option.code == code)
            return &option;
    return nullptr;
}

// Keeps the table's order, which becomes the order of the combo.
std::vector<int> ResponseDlg::OfferedCodes() const {
    std::vector<int> codes;
    for (const ResponseOption& option : options_)
        if (option.Offered(status_, protocol_))
            codes.push_back(option.code);
    return codes;
}

// An empty attribute gives a blank label. Without a text table the attribute's own name is shown,
// so the field still has some caption.
std::string ResponseDlg::Label(std::string_view attribute) const {
    if (attribute.empty())
        return {};
    TextTable* table = GetTextTable();
    return table != nullptr ? table->GetControlText(Name(), "Static", attribute, "") : std::string(attribute);
}

bool ResponseDlg::OnInitDialog() {
    const bool r = AScreenDialog::OnInitDialog();
    auto* combo = dynamic_cast<VorlaComboBox*>(Child(kOptions));
    TextTable* table = GetTextTable();
    for (int code : OfferedCodes()) {
        // The code was just taken from the same table, so the lookup finds its row and can be
        // dereferenced untested.
        const ResponseOption& option = *Option(code);
        const std::string text =
            table != nullptr ? table->GetDialogText(Name(), option.textKey, "") : std::string(option.textKey);
        if (combo != nullptr)
            combo->AddEntry(text, std::to_string(code).c_str());
    }
    // With nothing to offer for this status and protocol the dialog closes at once, and its caller
    // sees a cancel.
    if (combo == nullptr || combo->EntryCount() == 0) {
        EndDialog(win::cmd::Cancel);
        return r;
    }
    // A starting screen with the note and the common controls. It stays visible if the first
    // option's query fails, since OnOptionChange then returns before it shows a screen.
    SetControlsScreen(1, {kNoteLabel, kNote});
    ShowScreen(1, false, true);
    // A selection set by code sends no change notification in Windows, so OnOptionChange is called
    // below to build the first option's screen.
    combo->SetCurSel(0);
    if (auto* date = dynamic_cast<ADateEdit*>(Child(kNewDate)))
        date->SetDate("");
    OnOptionChange();
    return r;
}

bool ResponseDlg::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (id == kOptions && code == win::notify::ComboSelChange) {
        OnOptionChange();
        return true;
    }
    return AScreenDialog::OnCommand(id, code, control, result);
}

int ResponseDlg::SelectedCode() const {
    auto* combo = dynamic_cast<VorlaComboBox*>(Child(kOptions));
    if (combo == nullptr)
        return -1;
    char buffer[8] = {};
    combo->GetSelectedCode(buffer, sizeof buffer);
    // Code 0 is a valid option, so an empty buffer gives -1 and not the 0 that atoi would make of
    // it.
    return buffer[0] == '\0' ? -1 : std::atoi(buffer);
}

// Follows the same path as a choice by the user, including the server query of an option that has
// a prepare function.
void ResponseDlg::SelectOption(int code) {
    if (auto* combo = dynamic_cast<VorlaComboBox*>(Child(kOptions)))
        combo->SelectCode(std::to_string(code));
    OnOptionChange();
}

std::string ResponseDlg::Note() const {
    win::Window* note = Child(kNote);
    std::string text = note != nullptr ? note->Text() : std::string();
    if (text.size() > kNoteLength)
        text.resize(kNoteLength);
    return text;
}

// Anything but a checked Yes counts as "N". OnOptionChange checks Yes on each change that gets as
// far as the buttons, so an option that does not show them still yields "Y".
std::string ResponseDlg::Answer() const {
    auto* yes = dynamic_cast<win::Button*>(Child(kYes));
    return yes != nullptr && yes->GetCheck() == 1 ? "Y" : "N";
}

// The date Prepare fetched, read back from the display; 0 when there is no display to read.
long ResponseDlg::PreviousDate() const {
    long date = 0;
    if (auto* shown = dynamic_cast<ADateDisplay*>(Child(kPreviousDate)))
        shown->GetDateNumber(date);
    return date;
}

long ResponseDlg::NewDate() const {
    auto* edit = dynamic_cast<ADateEdit*>(Child(kNewDate));
    return edit != nullptr ? edit->GetDateNumber() : 0;
}

// Rebuilds the dialog for the selected option. The query comes first because it can fail, and a
// failure must leave lists, labels and screens untouched. Only then are the reasons, the answer
// buttons, the labels and the screen assignments set, and the screen is shown last, when the
// assignments are complete.
void ResponseDlg::OnOptionChange() {
    const ResponseOption* option = Option(SelectedCode());
    if (option == nullptr)
        return;
    if (!option->prepare.empty()) {
        // Only a negative value means failure; 0 is passed on to the display like any other date
        // number.
        const long previous = Prepare(*option);
        // A failed query (shown) leaves the option's screen unshown.
        if (previous < 0)
            return;
        if (auto* shown = dynamic_cast<ADateDisplay*>(Child(kPreviousDate)))
            shown->SetDateNumber(previous);
        // Cleared only for options with a query. A date typed for the conditional answer therefore
        // stays when the user moves on to retry or supply.
        if (auto* date = dynamic_cast<ADateEdit*>(Child(kNewDate)))
            date->SetDate("");
    }
    // The reasons of the option's answer; an option without a filter empties the list.
    if (auto* reasons = dynamic_cast<AExpand_Combo*>(Child(kReason))) {
        if (option->reasonFilter.empty()) {
            reasons->ResetContent();
        } else {
            const std::string filter(option->reasonFilter);
            reasons->SetListSource(filter.c_str(), library_.c_str());
        }
    }
    if (auto* yes = dynamic_cast<win::Button*>(Child(kYes)))
        yes->SetCheck(1);
    if (auto* no = dynamic_cast<win::Button*>(Child(kNo)))
        no->SetCheck(0);
    // Labels are set for hidden fields too; those whose attribute is empty become blank, so no
    // caption of an earlier option remains.
    for (auto [id, attribute] : {std::pair{kAnswerLabel, option->answerLabel},
                                 {kPreviousLabel, option->previousLabel},
                                 {kNewLabel, option->newLabel}})
        if (win::Window* label = Child(id))
            label->SetText(Label(attribute));
    if (lender_)
        if (win::Window* label = Child(kAddressLabel))
            label->SetText(Label(option->addressLabel));
    // Fields named by the option move to the screen with its code, the others are hidden. For
    // Hold, code 9, the new date and its label go to screen 9 and the reason, the location and the
    // rest disappear.
    for (int id : OptionControls()) {
        const bool shown = std::find(option->shows.begin(), option->shows.end(), id) != option->shows.end();
        SetControlScreenRaw(id, shown ? option->code : kScreenAlwaysHidden);
    }
    // The note belongs to one screen at a time, so it is moved along to the option's screen on
    // each change.
    SetControlsScreen(option->code, {kNoteLabel, kNote});
    ShowScreen(option->code, false, true);
}

// Replies under the "ISO" protocol are not printed here; for other protocols the file named by the
// server's reply goes to the desk's printing.
void ResponseDlg::PrintReply(const std::string& file) {
    if (protocol_ != "ISO")
        DeskPrint(library_, file);
}

// --- BorResponseDlg -------------------------------------------------------------------------------

BorResponseDlg::BorResponseDlg(win::Window* parent, BorrowListKey key)
    : ResponseDlg(parent, "BorResponse", (RegisterPartnerTemplates(), kTemplate), key.requestNumber,
                  std::move(key.status), std::move(key.protocol), BorrowerOptions(), false) {}

// Asks for the option's previous date under its prepare function, with the note as typed so far.
// The shared record is cleared first so that values of an earlier operation do not go with the
// query. Returns -1 after showing an error, which OnOptionChange takes as the sign to stop.
long BorResponseDlg::Prepare(const ResponseOption& option) {
    auto& request = requests::C0868Request::Instance();
    request.ClearRecord();
    RequestResult result;
    BeginServerWait();
    request.ExecuteWithNote(result, library_, number_, Note(), option.prepare);
    EndServerWait();
    if (result.status != 0) {
        ShowRequestError(this, result, true);
        return -1;
    }
    return request.GetRecord().oldDate;
}

void BorResponseDlg::OnOK() {
    if (!ButtonActive(*this, win::cmd::Ok))
        return;
    const ResponseOption* option = Option(SelectedCode());
    if (option == nullptr)
        return;
    auto& request = requests::C0868Request::Instance();
    // Prepare used this same record, so it is cleared again, and the dates and the answer must be
    // set after that or they would be lost. The previous date comes from the display, not from the
    // record, and so survives the clearing.
    request.ClearRecord();
    const std::string note = Note();
    auto& r = request.GetRecord();
    r.oldDate = PreviousDate();
    r.newDate = NewDate();
    r.secondFlag = Answer();
    ClearStatusText();
    RequestResult result;
    BeginServerWait();
    // A letter is sent with its flag and printout parameters; the other borrower responses send
    // the note and the sub-function without them.
    if (option->road == Road::Letter) {
        request.ExecuteWithPrintout(result, library_, number_, note, option->flag,
                                    DeskPrintout(option->printout), option->subFunction);
    } else {
        if (!option->printout.empty())
            DeskPrintout(option->printout);
        request.ExecuteWithNote(result, library_, number_, note, option->subFunction);
    }
    EndServerWait();
    if (result.status != 0) {
        // The dialog stays open with the user's input, so the response can be corrected and sent
        // again.
        ShowRequestError(this, result, true);
        return;
    }
    PrintReply(request.GetRecord().printoutFile);
    EndDialog(win::cmd::Ok);
}

// --- LendResponseDlg ------------------------------------------------------------------------------

LendResponseDlg::LendResponseDlg(win::Window* parent, LendListKey key)
    : ResponseDlg(parent, "LendResponse", (RegisterPartnerTemplates(), kTemplate), key.requestNumber,
                  std::move(key.status), std::move(key.protocol), LenderOptions(), true) {}

// The lender's counterpart of the borrower's query: it goes through another request object, with
// empty answer and note, and reads previousDate. The contract is the same, -1 after a shown error.
long LendResponseDlg::Prepare(const ResponseOption& option) {
    auto& request = C0879Request::Instance();
    request.Reset();
    RequestResult result;
    BeginServerWait();
    request.Execute(result, library_, number_, option.prepare, "", "");
    EndServerWait();
    if (result.status != 0) {
        ShowRequestError(this, result, true);
        return -1;
    }
    return request.GetRecord().previousDate;
}

void LendResponseDlg::OnOK() {
    if (!ButtonActive(*this, win::cmd::Ok))
        return;
    const ResponseOption* option = Option(SelectedCode());
    if (option == nullptr)
        return;
    auto& message = C0879Request::Instance();
    message.Reset();
    const std::string note = Note();
    // Set in the record because ExecutePrint has no parameter for the answer; the reply to a
    // renewal needs it. It must follow Reset, which would otherwise discard it.
    message.GetRecord().answer = Answer();
    ClearStatusText();
    RequestResult result;
    std::string file;
    BeginServerWait();
    if (option->road == Road::Answer) {
        // The answer sends the record as left: another request's values must not go with it.
        auto& answer = C0870Request::Instance();
        answer.Reset();
        const requests::PrintoutParams params = DeskPrintout(option->printout);
        C0870Record& r = answer.GetRecord();
        std::string reason;
        if (auto* reasons = dynamic_cast<AExpand_Combo*>(Child(kReason)))
            reason = reasons->SelectedCode();
        // Reads a field cut to the given length, or an empty text when the control does not exist.
        // The lengths match the limits given to the edits in the constructor.
        auto text = [this](int id, std::size_t length) {
            std::string value = Child(id) != nullptr ? Child(id)->Text() : std::string();
            if (value.size() > length)
                value.resize(length);
            return value;
        };
        // Fills only what the chosen answer shows. The new date field may still hold a date typed
        // for another option, so the location and estimate answers send 0 and do not read it.
        switch (option->code) {
            case 5:  // conditional
            case 6:  // retry
            case 8:  // supply
                r.reasonCode = reason;
                r.actionDate = NewDate();
                break;
            case 7:  // locations
                r.reasonCode = reason;
                r.actionDate = 0;
                r.code12 = text(kLocation, 12);
                r.text500 = text(kAddress, 500);
                r.secondText500 = text(kAddress2, 500);
                break;
            case 9:  // hold
                r.actionDate = NewDate();
                break;
            // Among the rows with the answer road only code 10 gets here. A new answer row without
            // a case of its own would be sent as an estimate.
            default:  // estimate
                r.actionDate = 0;
                r.code12 = text(kLocation, 12);
                r.text500 = text(kAddress, 500);
                // A cost that cannot be turned into an amount is sent as a default Money value.
                if (auto* cost = dynamic_cast<AFloatNumberEdit*>(Child(kCost)))
                    r.amount = vorla::Money::FromDouble(cost->GetValue()).value_or(vorla::Money{});
                break;
        }
        // The row's result digit tells the server which answer this is: "5" for supply, "6" for
        // hold. The sub-function of the row is not passed on this road.
        answer.Answer(result, library_, number_, std::string(option->result), note, params);
        file = answer.PrintFile();
    } else if (option->road == Road::Letter) {
        const requests::PrintoutParams params = DeskPrintout(option->printout);
        C0879Record& r = message.GetRecord();
        // Recall and the renewal answer carry a new date, and those two and the overdue notice
        // carry the previous one. Message, code 3, sends neither, so its dates stay as Reset left
        // them.
        if (option->code == 0 || option->code == 2)
            r.newDate = NewDate();
        if (option->code <= 2)
            r.previousDate = PreviousDate();
        message.ExecutePrint(result, library_, number_, note, std::string(option->flag), params,
                             option->subFunction);
        file = message.PrintFile();
    } else {
        // The status query comes this way, without printout parameters; the answer and the note go
        // as arguments.
        message.Execute(result, library_, number_, option->subFunction, Answer(), note);
        file = message.PrintFile();
    }
    EndServerWait();
    // Tested before the general error check, since 20 is nonzero too and would otherwise open the
    // error display instead of leading the user to the field.
    if (result.status == 20) {
        // A field the server refused: its text in the status line, the focus on the field.
        GoPosition(result);
        return;
    }
    if (result.status != 0) {
        ShowRequestError(this, result, true);
        return;
    }
    // Reached only after success. The file name was taken from whichever request object sent the
    // response, so printing is the same for the three roads.
    PrintReply(file);
    EndDialog(win::cmd::Ok);
}

}  // namespace vorla::norrel
