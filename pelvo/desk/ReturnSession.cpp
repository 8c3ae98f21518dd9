// The return desk's session form.
#include "pelvo/desk/ReturnSession.h"

#include <algorithm>
#include <cstdio>

#include "core/BusyIndicator.h"
#include "core/ClientSettings.h"
#include "core/DateFormatter.h"
#include "core/WallClock.h"
#include "core/TextTable.h"
#include "devices/MagneticMediaPort.h"
#include "devices/RfidMediaReader.h"
#include "forms/ATabBrowser.h"
#include "forms/ControlResizer.h"
#include "forms/PromptDialogs.h"
#include "pelvo/desk/CirculationContext.h"
#include "pelvo/desk/DeskOutputs.h"
#include "pelvo/desk/DeskPageSets.h"
#include "pelvo/desk/DeskSettings.h"
#include "pelvo/desk/HoldListDlg.h"
#include "pelvo/desk/PelvoMainFrame.h"
#include "pelvo/desk/ReturnTemplates.h"
#include "pelvo/requests/CashServices.h"
#include "pelvo/requests/ReturnServices.h"
#include "pelvo/requests/TransferServices.h"
#include "platform/win/Application.h"
#include "platform/win/Clock.h"
#include "requests/ItemLookupServices.h"
#include "requests/SessionServices.h"

namespace vorla::pelvo {

namespace win = vorla::win;
using requests::RequestResult;
using RC = ReturnCondition;

namespace {

// Takes a scanned item through its whole return. ReturnItem deals with an ageing date override,
// puts the barcode into the shared C0442Request and runs ReturnFlow. SendReturn makes the server
// call and reads the reply into conditions_, which then decides on questions, transfer,
// depository, notices, tagging, logging and receipts. The request is a single instance, so its
// record serves these steps until the next return or EndSession changes it. An active date
// override lives in the form's fields and goes with each return call.
constexpr TextPiece kWhole{1, 0};

// Holds the prompt given to SetDateTimePrompt, one for all forms of this class. While it is empty,
// OnDateOverride opens the standard dialog.
ReturnSession::DateTimePrompt& Prompt() {
    static ReturnSession::DateTimePrompt prompt;
    return prompt;
}

std::string DisplayDate(long date) { return ShownDate(date); }

std::string DisplayTime(long time) { return ShownTime(time); }

// Without a formatter the date still comes from the wall clock, whereas NowTime then gives 0.
long Today() {
    const DateFormatter* dates = GetDateFormatter();
    return dates != nullptr ? dates->TodayNumber() : DateFormatter::DateNumberOf(vorla::WallClockNow());
}

long NowTime() {
    const DateFormatter* dates = GetDateFormatter();
    return dates != nullptr ? dates->NowHourMinuteNumber() : 0;
}

bool SettingYes(std::string_view section, std::string_view key, std::string_view fallback) {
    std::string value;
    ReadProgramSetting(section, key, fallback, value, 20, 1, 0);
    return FirstCharYes(value);
}

}  // namespace

// --- Conditions ---------------------------------------------------------------------------------

const std::array<ReturnConditionRow, static_cast<std::size_t>(RC::kCount)>& ReturnConditionTable() {
    // Rows must stand in the order of ReturnCondition, because Piece picks a row by the
    // condition's index. A piece is a 1-based start and a width: REQUEST-TRANSFER is cut into
    // characters 1 to 5, 6 to 100 and 101 to 119. Rows with empty braces have no pieces.
    static const std::array<ReturnConditionRow, static_cast<std::size_t>(RC::kCount)> table{{
        {RC::OnHold, "ON-HOLD", {}},
        {RC::OnLoan, "ON-LOAN", {}},
        {RC::MaintenanceNeeded, "MAINTENANCE-NEEDED", {{{1, 8}}}},
        {RC::Remote, "REMOTE", {{{1, 5}, {6, 95}}}},
        {RC::NorrelLend, "NORREL-LEND", {{{1, 20}, {21, 80}}}},
        {RC::Claimed, "CLAIMED", {}},
        {RC::Lost, "LOST", {}},
        {RC::LostWaive, "LOST-WAIVE", {}},
        {RC::ItemTransfer, "ITEM-TRANSFER", {{{1, 5}, {6, 95}}}},
        {RC::Transfer, "TRANSFER", {{{1, 5}, {6, 95}}}},
        {RC::RequestTransfer, "REQUEST-TRANSFER", {{{1, 5}, {6, 95}, {101, 19}}}},
        {RC::ReturnEnabled, "RETURN-ENABLED", {{{1, 5}, {6, 95}}}},
        {RC::LoanDepository, "LOAN-DEPOSITORY", {{{1, 2}, {3, 98}}}},
        {RC::PelvoNote, "PELVO-NOTE", {{kWhole}}},
        {RC::LoanNote, "LOAN-NOTE", {{kWhole}}},
        {RC::ProcessStatus, "PROCESS-STATUS", {{{1, 2}, {3, 98}}}},
        {RC::NorrelLoan, "NORREL-LOAN", {{{1, 20}, {21, 80}}}},
        {RC::MagMedia, "MAG-MEDIA", {}},
        {RC::LateReturn, "LATE-RETURN", {}},
        {RC::Recalled, "RECALLED", {}},
        {RC::BookingAtHome, "BOOKING-AT-HOME", {}},
    }};
    return table;
}

// Positions count from 1 and a width of 0 takes the rest. From "MAIN Main library", start 1 and
// width 5 give "MAIN", start 6 and width 95 give "Main library". Trailing blanks and null
// characters go, leading ones stay, and a start below 1 or past the end gives empty text.
std::string CutText(std::string_view text, int from, int width) {
    if (from < 1)
        return {};
    const std::size_t start = static_cast<std::size_t>(from - 1);
    if (start >= text.size())
        return {};
    std::string_view piece = text.substr(start, width > 0 ? static_cast<std::size_t>(width) : std::string_view::npos);
    while (!piece.empty() && (piece.back() == ' ' || piece.back() == '\0'))
        piece.remove_suffix(1);
    return std::string(piece);
}

// Overwrites the entry of each table row, so nothing from an earlier reply survives. The text is
// kept only for conditions that are present.
void ReturnConditions::Read() {
    const C0442Request& request = C0442Request::Instance();
    for (const ReturnConditionRow& row : ReturnConditionTable()) {
        Entry& e = entries_[Index(row.condition)];
        std::string code;
        e.text.clear();
        e.present = request.HasCondition(row.name, &e.text, &code);
        if (!e.present)
            e.text.clear();
    }
}

void ReturnConditions::Set(ReturnCondition c, bool present, std::string text) {
    // Follows the same rule as Read: an absent condition has no text.
    entries_[Index(c)] = {present, present ? std::move(text) : std::string()};
}

// Pieces are numbered 0 to 2. A start of 0 in the table marks an unused piece, which gives empty
// text, as does an absent condition.
std::string ReturnConditions::Piece(ReturnCondition c, int n) const {
    if (n < 0 || n > 2)
        return {};
    const TextPiece& piece = ReturnConditionTable()[Index(c)].pieces[static_cast<std::size_t>(n)];
    if (piece.from == 0)
        return {};
    return CutText(entries_[Index(c)].text, piece.from, piece.width);
}

// --- The form -----------------------------------------------------------------------------------

const win::MessageMap& ReturnSession::ClassMessageMap() {
    static const win::MessageMap map{&ABaseFormView::ClassMessageMap(),
                                     {
                                         win::MapCommand(kClear, &ReturnSession::OnClear),
                                         win::MapCommand(kDateOverride, &ReturnSession::OnDateOverride),
                                         win::MapMessage(win::msg::Timer, &ReturnSession::OnTimer),
                                     }};
    return map;
}

void ReturnSession::SetDateTimePrompt(DateTimePrompt prompt) { Prompt() = std::move(prompt); }

// Turns a setting in seconds into milliseconds. "3" gives 3000 and "7x" gives 7000, as parsing
// stops at the first non-digit. Text without a leading number gives 0, which means no timer, and a
// value outside 0 to 50, such as "60", gives 2000.
unsigned ReturnSession::FocusDelayOf(std::string_view value) {
    std::string text(value);
    char* end = nullptr;
    long seconds = std::strtol(text.c_str(), &end, 10);
    if (end == text.c_str())
        seconds = 0;
    if (seconds < 0 || seconds > 50)
        seconds = 2;
    return static_cast<unsigned>(seconds) * 1000u;
}

// The template source is registered before the base class gets the template number. The settings
// are read once here, so a later change reaches only forms built afterwards.
ReturnSession::ReturnSession()
    : ABaseFormView("ReturnSession", (RegisterReturnTemplates(), kTemplate)),
      magnetic_(std::make_unique<devices::MagneticMediaPort>()),
      rfid_(std::make_unique<devices::RfidMediaReader>()) {
    AddTabBrowser(kBrowser);
    AddButton(kClear);
    AddButton(kDateOverride);
    SetControlAltTexts(kDateOverride, {}, {}, "DateOverride", "DateClear");
    std::string value;
    ReadProgramSetting("ReturnSession", "SleepTime", "0", value, 20, 1, 0);
    focusDelay_ = FocusDelayOf(value);
    ReadProgramSetting("Return", "ReturnLoadPatron", "N", value, 20, 1, 0);
    loadPatron_ = !value.empty() && (value[0] == 'Y' || value[0] == 'y');
    ReadProgramSetting("ReturnSession", "RemoteStoreMessage", "Y", value, 20, 1, 0);
    // The two switches lean opposite ways: loading the patron needs a leading Y, while the
    // depository message stays on unless the value starts with N. An empty value therefore means
    // off for the first and on for the second.
    depositoryMessage_ = !(!value.empty() && (value[0] == 'N' || value[0] == 'n'));
}

// Defined here, where the device headers are included, because destroying the owned port and
// reader needs their complete types.
ReturnSession::~ReturnSession() = default;

// A page set of another kind is ignored and pages_ keeps its value. It can be null, so it is
// tested before each use.
void ReturnSession::SetPageSet(TreePageSet* pages) {
    if (auto* returnPages = dynamic_cast<ReturnTreePages*>(pages))
        pages_ = returnPages;
}

ATabBrowser& ReturnSession::Browser() {
    return static_cast<ATabBrowser&>(*GetControl(kBrowser, BDLG_TAB_BROWSER));
}

void ReturnSession::OnInitialUpdate() {
    ABaseFormView::OnInitialUpdate();
    ClearBrowser();
}

void ReturnSession::AddToResizer() {
    Resizer().AddControl(Child(kBrowser), 15, kBrowser);
    Resizer().AddControl(Child(kClear), 6, kClear);
    Resizer().AddControl(Child(kDateOverride), 6, kDateOverride);
}

void ReturnSession::FitBrowser() { FitPaneToForm(*this, kBrowser, {kBrowser, kClear, kDateOverride}); }

void ReturnSession::ClearBrowser() { Browser().ClearPages(); }

// The browser is fitted to the form before it gets its text; empty text clears it instead.
void ReturnSession::ShowDisplayText(const std::string& text) {
    FitBrowser();
    if (text.empty())
        ClearBrowser();
    else
        Browser().SetHtmlText(text);
}

void ReturnSession::PlayReturnSound(std::string_view eventName) {
    if (DeskSettings* settings = GetDeskSettings())
        settings->PlayEventSound(eventName);
}

// Empties the item field and puts the focus there, ready for the next barcode. Does nothing while
// the main frame or its item bar does not exist.
void ReturnSession::ClearItemInput() {
    PelvoMainFrame* frame = GetPelvoMainFrame();
    if (frame == nullptr || frame->GetItemBar() == nullptr)
        return;
    frame->GetItemBar()->SetFieldText("", nullptr);
    if (frame->GetItemBar()->Edit() != nullptr)
        frame->GetItemBar()->Edit()->SetFocus();
}

// Sends the barcode held by the shared request; confirm marks the second call, made after staff
// accept a claimed or lost item. The conditions are read even when the call fails, since
// ReturnFlow looks at them before the status. A failure is kept in lastError_ for the caller to
// show.
int ReturnSession::SendReturn(bool confirm) {
    CirculationContext* context = GetCirculationContext();
    const bool norrel = SettingYes("Norrel", "ReturnNorrel", "N");
    C0442Request& request = C0442Request::Instance();
    // Taken as a copy, because Execute runs on the very object that holds the barcode.
    const std::string barcode = request.Barcode();
    RequestResult out;
    BeginServerWait();
    // Without an active override, zeros go out for the date and time.
    request.Execute(out, context->libraryCode, norrel ? "RET-NORREL" : "RET-PELVO", context->itemLibrary, barcode,
                    confirm, overrideActive_ ? overrideDate_ : 0, overrideActive_ ? overrideTime_ : 0);
    EndServerWait();
    conditions_.Read();
    if (out.status != 0) {
        lastError_ = out;
    }
    return out.status;
}

bool ReturnSession::HasAnyTransfer() const {
    return conditions_.Has(RC::ItemTransfer) || conditions_.Has(RC::RequestTransfer) ||
           conditions_.Has(RC::Transfer);
}

// The condition's first eight characters are a date. If they are blank or all zeros the undated
// message is used, otherwise the date is shown. ReturnFlow calls this again after a confirmed
// return, because that call replaces the conditions.
void ReturnSession::ShowMaintenance() {
    if (!conditions_.Has(RC::MaintenanceNeeded))
        return;
    const std::string date = conditions_.Piece(RC::MaintenanceNeeded, 0);
    if (date.empty() || date == "00000000") {
        PlayReturnSound("MaintenanceNeeded1");
        ShowMessage(this, "MaintenanceNeeded1", "");
    } else {
        PlayReturnSound("MaintenanceNeeded2");
        ShowMessage(this, "MaintenanceNeeded2", "s", {DisplayDate(std::strtol(date.c_str(), nullptr, 10))});
    }
    ClearItemInput();
}

// Checks the context, the settings and the barcode before anything else; the steps it calls use
// the context and settings without testing them again.
void ReturnSession::ReturnItem() {
    CirculationContext* context = GetCirculationContext();
    DeskSettings* settings = GetDeskSettings();
    if (context == nullptr || settings == nullptr || context->itemBarcode.empty())
        return;
    // The override is kept only while staff confirm it now and then.
    if (overrideActive_) {
        // The clock counts milliseconds. With a limit of 300 seconds, 300 whole seconds still pass
        // and 301 bring the question.
        const std::int64_t seconds = (win::ClockNow() - overrideStartClock_) / 1000;
        if (seconds > settings->dateOverrideSeconds) {
            // Answer 2 calls OnDateOverride, which switches an active override off, and the return
            // goes on with zeros for date and time. Other answers keep the override and restart
            // the waiting time.
            if (ShowMessage(this, "ReturnDateOverride", "") == 2) {
                OnDateOverride();
            } else {
                overrideStartDate_ = Today();
                overrideStartTime_ = NowTime();
                overrideStartClock_ = win::ClockNow();
            }
        }
    }
    ClearBrowser();
    C0442Request& request = C0442Request::Instance();
    // Must be set before ReturnFlow, whose server calls and log entry take the barcode from the
    // request.
    request.Barcode() = context->itemBarcode;
    ReturnFlow();
    ClearItemInput();
}

// Runs one return from the first server call to the closing checks. A claimed or lost item takes
// two calls, the second confirmed by staff, and from then on conditions_ describes the second
// reply. The early returns matter: notices, tagging and logging are reached only by a return the
// server has accepted and enabled.
void ReturnSession::ReturnFlow() {
    CirculationContext* context = GetCirculationContext();
    DeskSettings* settings = GetDeskSettings();
    C0442Request& request = C0442Request::Instance();
    const std::string& library = context->libraryCode;

    // A process status the server took off the item.
    {
        requests::ProcessStatusAnswer answer;
        RequestResult out;
        BeginServerWait();
        // Asked before the return itself. If this call fails, no error is shown and the return
        // goes on.
        requests::C0184Request::Instance().Execute(out, library, 0, 0, request.Barcode(), answer);
        EndServerWait();
        if (out.status == 0 && answer.removed == "Y" && SettingYes("General", "NotifyProcessStatus", "N"))
            ShowMessage(this, "ProcessStatusRemoved", "s s", {answer.processStatus, answer.text});
    }

    int status = SendReturn(false);
    // Tested before the status, so an item on hold gets its own message rather than the general
    // error, and the flow stops whatever the status was.
    if (conditions_.Has(RC::OnHold)) {
        ShowMessage(this, "HoldStatusS", "");
        return;
    }
    // Decides later whether the return is logged, tagged and shown with the patron. It is taken
    // again after the confirmed call, which brings new conditions.
    onLoan_ = conditions_.Has(RC::OnLoan);
    if (status != 0) {
        PlayReturnSound("ReturnError");
        ShowRequestError(this, lastError_, true);
        ClearBrowser();
        return;
    }
    ShowMaintenance();
    // A remote return gets only its own message; the claimed and lost questions and the confirmed
    // call belong to the other branch.
    if (conditions_.Has(RC::Remote)) {
        PlayReturnSound("RemoteReturn");
        ShowMessage(this, "RemoteReturn", "s s",
                    {conditions_.Piece(RC::Remote, 0), conditions_.Piece(RC::Remote, 1)});
    } else {
        if (conditions_.Has(RC::NorrelLend)) {
            PlayReturnSound("ReturnNorrelLend");
            ShowMessage(this, "ReturnNorrelLend", "s s",
                        {conditions_.Piece(RC::NorrelLend, 0), conditions_.Piece(RC::NorrelLend, 1)});
        }
        // An item that is both claimed and lost brings two questions but one confirmed call.
        // Answer 2 to either refuses the return, and the lost question is not asked once the
        // claimed one is refused.
        if (conditions_.Has(RC::Claimed) || conditions_.Has(RC::Lost)) {
            bool refused = false;
            if (conditions_.Has(RC::Claimed)) {
                PlayReturnSound("ClaimReturn");
                refused = ShowMessage(this, "ClaimReturn", "") == 2;
            }
            if (!refused && conditions_.Has(RC::Lost)) {
                PlayReturnSound("LostReturn");
                refused = ShowMessage(this, "LostReturn", "") == 2;
            }
            if (refused) {
                ClearItemInput();
                return;
            }
            if (SendReturn(true) != 0) {
                onLoan_ = conditions_.Has(RC::OnLoan);
                PlayReturnSound("ReturnError");
                ShowRequestError(this, lastError_, true);
                ClearBrowser();
                ClearItemInput();
                return;
            }
            onLoan_ = conditions_.Has(RC::OnLoan);
            if (conditions_.Has(RC::LostWaive)) {
                PlayReturnSound("LostWaived");
                // The letter is printed only on answer 1, for the patron named in the reply to the
                // confirmed call.
                if (ShowMessage(this, "LostWaived", "") == 1) {
                    const requests::PrintoutParams params = LoadDeskPrintout("TransLetter");
                    RequestResult out;
                    BeginServerWait();
                    C0704Request::Instance().Execute(out, library, request.GetRecord().patronId, "O", params);
                    EndServerWait();
                    if (out.status != 0) {
                        ShowRequestError(this, out, true);
                        return;
                    }
                    PrintDeskFile(library, C0704Request::Instance().PrintoutFile());
                }
            }
            ShowMaintenance();
        }
    }
    if (settings->showLoanMessage && !onLoan_) {
        ShowMessage(this, "NotOnLoan", "");
        ClearItemInput();
    }
    bool transferred = false;
    // A return that is not enabled comes here as well, even without a transfer, because
    // HandleTransfer also shows the refusal. The test that follows then ends the flow.
    if (HasAnyTransfer() || !conditions_.Has(RC::ReturnEnabled)) {
        HandleTransfer();
        transferred = true;
        ClearItemInput();
    }
    if (!conditions_.Has(RC::ReturnEnabled))
        return;
    if (conditions_.Has(RC::LoanDepository)) {
        HandleDepository();
        ClearItemInput();
    }
    ShowNotices();
    const C0442Record& reply = request.GetRecord();
    if (onLoan_) {
        if (MagneticPortReady(*magnetic_))
            TreatMagneticMedia(*magnetic_, conditions_.Has(RC::MagMedia));
        // Left out after a transfer: HandleTransfer tags the item as checked out, and a check-in
        // here would overwrite that.
        if (!transferred)
            TagDeskItem(*rfid_, library, reply.documentNumber, reply.itemSequence, devices::kRfidCheckIn, this);
        RecordReturn();
        ShowDisplayText(request.DisplayText());
        PlayReturnSound("ReturnSuccess");
    }
    char document[16];
    std::snprintf(document, sizeof document, "%09ld", reply.documentNumber);
    SendToNavigationView(library, document, 1);
    if (onLoan_) {
        // A copy, since reply refers to the shared record and the id is still needed after the
        // patron has been cleared and loaded.
        const std::string patronId = reply.patronId;
        if (loadPatron_) {
            // Several returns in a row by the same patron load that patron once. With loading
            // switched off, the patron shown before is cleared instead.
            if (patronId != context->patronId) {
                context->ClearPatron();
                context->LoadPatron(this, library, patronId, true);
            }
        } else {
            context->ClearPatron();
        }
        // Set before the refresh, so the patron pane can already find the new values.
        settings->SetLastReturnPatron(patronId.c_str(), reply.patronCode.c_str());
        if (pages_ != nullptr)
            pages_->RefreshPatronPane();
    } else if (pages_ != nullptr) {
        pages_->ShowPatronBalance();
    }
    RunAfterReturnChecks();
    ClearItemInput();
    // ClearItemInput has just set the focus; the timer sets it once more after the delay, in case
    // something took it meanwhile. A delay of 0 starts no timer.
    if (focusDelay_ > 0)
        SetTimer(kFocusTimer, focusDelay_);
}

// Each notice needs both its desk setting and its condition in the reply, and several can appear
// one after another.
void ReturnSession::ShowNotices() {
    DeskSettings* settings = GetDeskSettings();
    if (settings->returnCirculationNote && conditions_.Has(RC::PelvoNote))
        ShowMessage(this, "ReturnNote", "s", {conditions_.Text(RC::PelvoNote)});
    if (settings->returnLoanNote && conditions_.Has(RC::LoanNote)) {
        const std::string& note = conditions_.Text(RC::LoanNote);
        // A note of nothing but blanks is trimmed to empty and not shown. Otherwise characters 1
        // to 30 and 31 to 60 fill the message's two texts.
        if (!CutText(note, 1, 0).empty())
            ShowMessage(this, "ReturnLoanNote", "s s", {CutText(note, 1, 30), CutText(note, 31, 30)});
    }
    if (settings->returnProcessStatus && conditions_.Has(RC::ProcessStatus))
        ShowMessage(this, "ReturnProcessStatus", "s s",
                    {conditions_.Piece(RC::ProcessStatus, 0), conditions_.Piece(RC::ProcessStatus, 1)});
    if (settings->interlibraryLoanReturn && conditions_.Has(RC::NorrelLoan)) {
        if (CirculationContext* context = GetCirculationContext())
            context->illReturnMark = "Y";
        ShowMessage(this, "ReturnNorrelLoan", "s s",
                    {conditions_.Piece(RC::NorrelLoan, 0), conditions_.Piece(RC::NorrelLoan, 1)});
    }
}

void ReturnSession::RecordReturn() {
    DeskSettings* settings = GetDeskSettings();
    C0442Request& request = C0442Request::Instance();
    const C0442Record& reply = request.GetRecord();
    // The log is reloaded before the entry is added, so that saving it below does not drop entries
    // saved since it was last loaded.
    settings->ReloadReturnLog();
    ReturnLogEntry entry;
    entry.subLibrary = reply.subLibrary;
    // The barcode comes from the request, as it was sent; the other fields come from the server's
    // reply.
    entry.itemBarcode = request.Barcode();
    entry.patronId = reply.patronId;
    entry.patronKey = reply.patronKey;
    entry.patronTitle = reply.patronField10;
    entry.patronName = reply.patronField100;
    entry.documentNumber = reply.documentNumber;
    entry.itemSequence = reply.itemSequence;
    entry.firstDate = reply.dates.firstDate;
    entry.firstTime = reply.dates.firstHour;
    entry.secondDate = reply.dates.secondDate;
    entry.secondTime = reply.dates.secondHour;
    settings->Returns().AddReturn(entry);
    settings->SaveReturnLog();
}

// Serves two cases: it explains a return that is not enabled and stops, or it carries out the
// transfer with message, server call, slip, optional receipt and tag.
void ReturnSession::HandleTransfer() {
    CirculationContext* context = GetCirculationContext();
    const std::string& library = context->libraryCode;
    const C0442Record& reply = C0442Request::Instance().GetRecord();
    if (!conditions_.Has(RC::ReturnEnabled)) {
        // The reason comes in the condition's text even when its flag is N.
        std::string reason, code;
        // Asks the request directly, because ReturnConditions::Read drops the text of an absent
        // condition.
        C0442Request::Instance().HasCondition("RETURN-ENABLED", &reason, &code);
        PlayReturnSound("ReturnDenied");
        ShowMessage(this, "ReturnDenied", "s s", {CutText(reason, 1, 5), CutText(reason, 6, 95)});
        return;
    }
    PlayReturnSound("ItemTransfer");
    bool requestFlag = false;
    std::string requestKey, target;
    // A request transfer goes before an item transfer, and that before a plain transfer. Only the
    // request transfer carries a key, taken from its third piece; for the others the flag stays
    // false and the key empty.
    if (conditions_.Has(RC::RequestTransfer)) {
        target = conditions_.Piece(RC::RequestTransfer, 0);
        ShowMessage(this, "RequestTransfer", "s s", {target, conditions_.Piece(RC::RequestTransfer, 1)});
        requestFlag = true;
        requestKey = conditions_.Piece(RC::RequestTransfer, 2);
    } else {
        const RC kind = conditions_.Has(RC::ItemTransfer) ? RC::ItemTransfer : RC::Transfer;
        target = conditions_.Piece(kind, 0);
        ShowMessage(this, "ItemTransfer", "s s", {target, conditions_.Piece(kind, 1)});
    }
    const requests::PrintoutParams params = LoadDeskPrintout("TransferSlip");
    RequestResult out;
    BeginServerWait();
    C0449Request::Instance().Trans(out, library, reply.subLibrary, reply.documentNumber, reply.itemSequence, target,
                                   requestFlag, requestKey, params);
    EndServerWait();
    // After a failed call no slip or receipt is printed and the tag is left as it was.
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return;
    }
    PrintDeskFile(library, C0449Request::Instance().PrintoutFile());
    if (GetDeskSettings()->transferReceipt) {
        // The entry must be added first: printing sends whatever the shared receipt request holds
        // at that moment.
        AddReceiptEntry();
        PrintReturnReceipt();
    }
    TagDeskItem(*rfid_, library, reply.documentNumber, reply.itemSequence, devices::kRfidCheckOut, this);
}

// The setting silences only the message; the sound and the server call happen either way. A failed
// call is shown, and ReturnFlow still goes on to the notices.
void ReturnSession::HandleDepository() {
    PlayReturnSound("ItemTransfer");
    if (conditions_.Has(RC::LoanDepository) && depositoryMessage_)
        ShowMessage(this, "DepositoryItem", "");
    const C0442Record& reply = C0442Request::Instance().GetRecord();
    RequestResult out;
    BeginServerWait();
    C0446Request::Instance().Execute(out, GetCirculationContext()->libraryCode, reply.documentNumber,
                                     reply.itemSequence);
    EndServerWait();
    if (out.status != 0)
        ShowRequestError(this, out, true);
}

void ReturnSession::AddReceiptEntry() {
    const C0442Request& request = C0442Request::Instance();
    const C0442Record& reply = request.GetRecord();
    C0444Request& receipt = C0444Request::Instance();
    // The history page fills the same request object, so its entries must be cleared to leave this
    // receipt with a single return.
    receipt.Clear();
    receipt.AddEntry(reply.patronId, reply.patronKey, request.SubLibrary(), reply.documentNumber, reply.itemSequence,
                     reply.dates.secondDate, reply.dates.secondHour, reply.dates.firstDate, reply.dates.firstHour);
}

void ReturnSession::PrintReturnReceipt() {
    const std::string& library = GetCirculationContext()->libraryCode;
    const requests::PrintoutParams params = LoadDeskPrintout("ReturnReceipt");
    RequestResult out;
    BeginServerWait();
    C0444Request::Instance().Execute(out, library, params);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return;
    }
    PrintDeskFile(library, C0444Request::Instance().PrintoutFile());
}

void ReturnSession::PrintPhotocopySlip() {
    const std::string& library = GetCirculationContext()->libraryCode;
    const C0442Record& reply = C0442Request::Instance().GetRecord();
    const requests::PrintoutParams params = LoadDeskPrintout("ReturnPhoto");
    RequestResult out;
    BeginServerWait();
    C0437Request::Instance().Execute(out, library, reply.documentNumber, reply.itemSequence, params);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return;
    }
    PrintDeskFile(library, C0437Request::Instance().PrintoutFile());
}

// Follows a return that is enabled: late and recall messages, the receipt, then the requests
// waiting for the item. It still reads the record and conditions of the latest reply, so it must
// run before another return is sent.
void ReturnSession::RunAfterReturnChecks() {
    DeskSettings* settings = GetDeskSettings();
    CirculationContext* context = GetCirculationContext();
    const std::string& library = context->libraryCode;
    const C0442Record& reply = C0442Request::Instance().GetRecord();
    if (conditions_.Has(RC::LateReturn)) {
        // Mode 1 shows the message at once. Mode 2 only remembers it, so several late returns lead
        // to one message in EndSession.
        if (settings->lateReturnMessageMode == 1) {
            settings->lateReturnPending = false;
            ShowMessage(this, "LateReturn", "");
        } else if (settings->lateReturnMessageMode == 2) {
            settings->lateReturnPending = true;
        }
    }
    if (!conditions_.Has(RC::NorrelLoan) && settings->showRecallMessage && conditions_.Has(RC::Recalled))
        ShowMessage(this, "RecallReturn", "");
    // Transferred items are left out, because HandleTransfer prints their receipt under a setting
    // of its own.
    if (settings->returnReceipt && onLoan_ && !HasAnyTransfer() && conditions_.Has(RC::ReturnEnabled)) {
        AddReceiptEntry();
        PrintReturnReceipt();
    }
    // For these loans the server is not asked about waiting photocopies and holds.
    if (conditions_.Has(RC::NorrelLoan))
        return;
    C0412Request& waiting = C0412Request::Instance();
    RequestResult out;
    BeginServerWait();
    waiting.Execute(out, library, reply.subLibrary, reply.documentNumber, reply.itemSequence);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return;
    }
    if (waiting.PhotocopiesWaiting()) {
        if (settings->photocopySlip)
            PrintPhotocopySlip();
        else
            ShowMessage(this, "PhotoRequests", "");
    }
    if (!waiting.HoldsWaiting())
        return;
    // The hold list opens when the setting asks for it or the item belongs to another sub-library.
    // A transfer, depository or booking condition prevents it, and the plain message below is
    // considered instead.
    if (settings->showHoldList || reply.subLibrary != library) {
        if (!HasAnyTransfer() && !conditions_.Has(RC::LoanDepository) && !conditions_.Has(RC::BookingAtHome)) {
            PlayReturnSound("OnHoldReturn");
            RunRetHoldListDlg(this, reply.subLibrary, reply.documentNumber, reply.itemSequence);
            // Tagged as checked out after the hold dialog, replacing the check-in that ReturnFlow
            // wrote for an item on loan.
            TagDeskItem(*rfid_, library, reply.documentNumber, reply.itemSequence, devices::kRfidCheckOut, this);
            return;
        }
    }
    // A request transfer has already been announced in HandleTransfer, so the hold message is left
    // out for it.
    if (!conditions_.Has(RC::RequestTransfer)) {
        PlayReturnSound("OnHoldReturn");
        ShowMessage(this, "Holdings", "");
    }
}

// Works as a switch: an active override is removed at once, without a server call or prompt.
// Otherwise the server call, the prompt and both date checks must succeed before overrideActive_
// is set, and SendReturn ignores the date fields until then.
void ReturnSession::OnDateOverride() {
    DeskSettings* settings = GetDeskSettings();
    CirculationContext* context = GetCirculationContext();
    if (settings == nullptr || context == nullptr)
        return;
    if (overrideActive_) {
        overrideActive_ = false;
        overrideDate_ = overrideTime_ = overrideStartDate_ = overrideStartTime_ = 0;
        settings->dateOverrideText.clear();
        SetControlAltText(kDateOverride, 3);
        NotifyOverrideText();
        return;
    }
    RequestResult out;
    BeginServerWait();
    requests::C0111Request::Instance().Execute(out, context->libraryCode, context->libraryCode, "", "PELVO-DESK",
                                               "RETURN-DATE");
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return;
    }
    // The prompt opens with the current date and time and puts the staff's choice into
    // overrideDate_ and overrideTime_, which are checked next.
    overrideDate_ = overrideStartDate_ = Today();
    overrideTime_ = overrideStartTime_ = NowTime();
    const int answer = Prompt() ? Prompt()(this, "ReturnDateOverride", overrideDate_, overrideTime_)
                                : RunDateTimePromptDialog(this, "ReturnDateOverride", overrideDate_, overrideTime_);
    if (answer != 1) {
        overrideDate_ = overrideTime_ = 0;
        return;
    }
    // The date is one number, year then two digits each for month and day: dividing by 10000
    // leaves the year, and the remainder by 100 is the day. IsValidDate takes month, day and year
    // in that order.
    const int year = static_cast<int>(overrideDate_ / 10000), month = static_cast<int>(overrideDate_ / 100 % 100),
              day = static_cast<int>(overrideDate_ % 100);
    if (overrideDate_ <= 0 || overrideDate_ > 99991231 || IsValidDate(month, day, year) == 0) {
        ShowMessage(this, "InvalidDate", "s", {DisplayDate(overrideDate_)});
        overrideDate_ = overrideTime_ = 0;
        return;
    }
    // Read again, as time may have passed while the prompt was open. The chosen moment may not lie
    // in the future: if it is now 1430, today at 1430 is accepted and 1431 refused, while an
    // earlier day may have any time.
    const long today = Today(), now = NowTime();
    if (!(overrideDate_ < today || (overrideDate_ == today && overrideTime_ <= now))) {
        ShowMessage(this, "InvalidReturnDate", "");
        overrideDate_ = overrideTime_ = 0;
        return;
    }
    overrideActive_ = true;
    // The interval that ReturnItem measures starts when the override is accepted, not when the
    // prompt opens.
    overrideStartClock_ = win::ClockNow();
    settings->dateOverrideText = DisplayDate(overrideDate_) + " " + DisplayTime(overrideTime_);
    SetControlAltText(kDateOverride, 4);
    NotifyOverrideText();
}

// Makes the return tab's tree load its item texts again. Both callers change dateOverrideText
// first, so the tree can pick up the new value.
void ReturnSession::NotifyOverrideText() {
    if (PelvoMainFrame* frame = GetPelvoMainFrame())
        if (DeskTree* tree = frame->Tree(PelvoMainFrame::kReturnTab))
            tree->LoadItemTexts();
}

// Does nothing until a return page set has been given. A late-return message held back under mode
// 2 is shown first; then the shared record, the browser, the last patron, the item field and the
// patron pane are cleared for the next session.
void ReturnSession::EndSession() {
    if (pages_ == nullptr)
        return;
    DeskSettings* settings = GetDeskSettings();
    if (settings != nullptr && settings->lateReturnMessageMode == 2 && settings->lateReturnPending)
        ShowMessage(this, "LateReturn", "");
    C0442Request::Instance().GetRecord().Clear();
    ClearBrowser();
    if (settings != nullptr)
        settings->SetLastReturnPatron(nullptr, nullptr);
    ClearItemInput();
    pages_->ClearPatronPane();
}

win::LResult ReturnSession::OnTimer(win::WParam id, win::LParam) {
    if (id != kFocusTimer)
        return 0;
    // Stopped on its first tick, so the focus is moved once for each return that started the
    // timer.
    KillTimer(kFocusTimer);
    if (PelvoMainFrame* frame = GetPelvoMainFrame()) {
        frame->SetFocus();
        if (frame->GetItemBar() != nullptr && frame->GetItemBar()->Edit() != nullptr)
            frame->GetItemBar()->Edit()->SetFocus();
    }
    // The desk may have been covered meanwhile: staff scan the next item at once.
    if (win::Window* top = TopLevel())
        top->BringToTop();
    win::ShowMouseCursor();
    return 0;
}

}  // namespace vorla::pelvo
