// The loan session form.
#include "pelvo/desk/LoanSession.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "core/BusyIndicator.h"
#include "core/DateFormatter.h"
#include "core/ListLineLayout.h"
#include "core/TextTable.h"
#include "devices/MagneticMediaPort.h"
#include "devices/RfidMediaReader.h"
#include "forms/AListBox.h"
#include "forms/ColumnSets.h"
#include "forms/PromptDialogs.h"
#include "forms/ToolBarControls.h"
#include "pelvo/desk/CirculationContext.h"
#include "pelvo/desk/DeskPageSets.h"
#include "pelvo/desk/DeskOutputs.h"
#include "pelvo/desk/DeskSettings.h"
#include "pelvo/desk/LoanDeskDialogs.h"
#include "pelvo/desk/LoanDates.h"
#include "pelvo/desk/LoanHistory.h"
#include "pelvo/desk/LoanUserInfo.h"
#include "pelvo/desk/PelvoMainFrame.h"
#include "pelvo/requests/BookingServices.h"
#include "pelvo/requests/LoanDeskServices.h"
#include "pelvo/requests/LoanRecordServices.h"
#include "pelvo/requests/LoanServices.h"
#include "pelvo/requests/PatronServices.h"
#include "picklists/MessageDialogs.h"
#include "core/ClientSettings.h"
#include "platform/win/Controls.h"
#include "requests/ItemLookupServices.h"

namespace vorla::pelvo {

namespace win = vorla::win;
using requests::RequestResult;

namespace {

// Each entry gives a zero-based offset and a width: a line starting "000012345000010" holds
// document 12345 and sequence 10. Offsets 27 to 56 are not read here. The layout must follow the
// server's line format, because the session list keeps its loans only as this text.
constexpr listline::Column<SessionLine> kSessionLayout[] = {
    listline::Num(&SessionLine::documentNumber, 0, 9), listline::Num(&SessionLine::itemSequence, 9, 6),
    listline::Text(&SessionLine::patronId, 15, 12),    listline::Num(&SessionLine::dueDate, 57, 8),
    listline::Num(&SessionLine::dueHour, 65, 4),       listline::Text(&SessionLine::library, 69, 5),
};
// Checks the table at compile time, so a layout that fails the check stops the build instead of
// misreading lines at the desk.
static_assert(listline::IsValidLayout(kSessionLayout));

// Precondition: a circulation context exists, since the pointer is dereferenced directly.
CirculationContext& Context() { return *GetCirculationContext(); }

// A field of a condition text by its 1-based position, bounded by the text.
std::string TextField(const std::string& text, std::size_t position, std::size_t width) {
    // The range test comes first because substr throws for a start beyond the end. For "AB
    // Text", position 1 with width 5 gives "AB" after trimming, and position 6 with width 95 gives
    // "Text", cut at the end of the string.
    if (position == 0 || position > text.size())
        return {};
    std::string field = text.substr(position - 1, width);
    while (!field.empty() && field.back() == ' ') field.pop_back();
    return field;
}

// The program ini's "Y" settings that are read at each loan.
bool ProgramYes(const char* section, const char* key) {
    // Just a capital "Y" turns a setting on; a missing one falls back to "N".
    std::string value;
    ReadProgramSetting(section, key, "N", value, 256, 1, 0);
    return value == "Y";
}

// The refusals of a loan reply, in the order they are tested. A row fires when its
// condition is present (or, with `whenAbsent`, missing); rows of a running loan count
// only when the reply has ON-LOAN without CLAIMED or LOST. Each plays its sound,
// shows its message, empties and focuses the item bar and refuses the loan.
enum class Guard { kAlways, kRunningLoan };
// kReason splits the condition's text into its first 5 characters and up to 95 following ones,
// which become the two arguments of the message.
enum class Args { kNone, kReason };
struct Refusal {
    const char* condition;
    bool whenAbsent;
    Guard guard;
    const char* sound;
    const char* message;
    Args args;
};
// Order matters, because SendLoan stops at the first row that fires. An item on loan and also LOST
// skips both running-loan rows; it is refused as LoanDenied if LOAN-ENABLED is missing, otherwise
// as LostLoan.
constexpr Refusal kRefusals[] = {
    {"RETURN-ALLOWED", true, Guard::kRunningLoan, "LoanError", "ReturnDuringLoan", Args::kNone},
    {"RETURN-DONE", true, Guard::kRunningLoan, "LoanError", "ReturnFailDuringLoan", Args::kNone},
    {"LOAN-ENABLED", true, Guard::kAlways, "LoanDenied", "LoanDenied", Args::kReason},
    {"CLAIMED", false, Guard::kAlways, "ClaimReturn", "ClaimLoan", Args::kNone},
    {"LOST", false, Guard::kAlways, "LostReturn", "LostLoan", Args::kNone},
    {"ON-HOLD", false, Guard::kAlways, "OnHold", "ItemOnHold", Args::kNone},
};

// The notices of a recorded loan: shown when the condition is present and the desk
// setting (if any) is on.
enum class NoticeArgs { kNone, kText, kNumber, kStatus };
struct Notice {
    const char* condition;
    // A pointer to member, so the table can be built once while the setting itself is read from
    // DeskSettings at the time of each loan.
    bool DeskSettings::*setting;  // null: always
    bool programNotify;           // [General] NotifyProcessStatus not needed here
    const char* sound;            // null: none
    const char* message;
    const char* signature;
    NoticeArgs args;
};
// Unlike the refusals, these rows do not exclude each other: one loan can show several notices, in
// table order.
const Notice kNotices[] = {
    {"PELVO-NOTE", &DeskSettings::loanCirculationNote, false, nullptr, "LoanNote", "s", NoticeArgs::kText},
    {"MULTI-NORREL", nullptr, false, nullptr, "MultiNorrel", "d", NoticeArgs::kNumber},
    {"PROCESS-STATUS", &DeskSettings::loanProcessStatus, false, nullptr, "LoanProcessStatus", "s s",
     NoticeArgs::kStatus},
    {"REQUESTED", &DeskSettings::wantRequestedMessage, false, "ItemRequested", "ItemRequested", "",
     NoticeArgs::kNone},
};

}  // namespace

// Printing, notes, date changes and the button states all get a loan's keys by parsing the list
// line again, so a change to the line text affects each of them.
SessionLine ParseSessionLine(const std::string& text) {
    SessionLine line;
    listline::ParseWithLayout(line, text.c_str(), kSessionLayout);
    return line;
}

// Without desk settings the call does nothing, so callers need no test of their own.
void PlayLoanSound(const char* eventName) {
    if (DeskSettings* settings = GetDeskSettings())
        settings->PlayEventSound(eventName);
}

// With `disable` both bars are locked and their text is left alone. Otherwise `which` picks what
// to empty: 1 the patron bar, 3 both bars with the focus on the patron, 0 or 2 the item bar. Above
// 3 the bars are enabled but keep text and focus.
void SetDeskInputBars(bool disable, int which) {
    PelvoMainFrame* frame = GetPelvoMainFrame();
    if (frame == nullptr)
        return;
    UserBar* user = frame->GetUserBar();
    ItemBar* item = frame->GetItemBar();
    const bool library = Context().HasLibrary();
    // Without a library the fields stay disabled even when the caller asks to enable them. Either
    // bar may be missing.
    for (DeskInputBar* bar : {static_cast<DeskInputBar*>(user), static_cast<DeskInputBar*>(item)})
        if (bar != nullptr)
            bar->EnableFields(!disable && library);
    if (disable || which > 3)
        return;
    auto clear = [](DeskInputBar* bar, bool focus) {
        if (bar == nullptr || bar->Edit() == nullptr)
            return;
        bar->Edit()->SetText("");
        if (focus)
            bar->Edit()->SetFocus();
    };
    if (which == 1) {
        clear(user, true);
    } else if (which == 3) {
        clear(item, false);
        clear(user, true);
    } else {
        clear(item, true);
    }
    if (frame->PaneLayout() != 0)
        frame->RestorePaneSizes();
}

// --- LoanSession ------------------------------------------------------------------------------

LoanSession::LoanSession()
    : ABaseFormView("LoanSession", (RegisterLoanDeskTemplates(), kTemplate)),
      magnetic_(std::make_unique<devices::MagneticMediaPort>()),
      rfid_(std::make_unique<devices::RfidMediaReader>()) {
    AddTabCtrl(kTabs, 2);
    AddListBox(kSessionList);
    AddButton(kCancelLoan);
    AddButton(kPrintSession);
    AddButton(kChangeDate);
    AddButton(kNote);
    AddListBox(kBlockList);
    AddButton(kOverrideUser);
    AddButton(kOverrideLoan);
}

LoanSession::~LoanSession() = default;

const win::MessageMap& LoanSession::ClassMessageMap() {
    static const win::MessageMap map{&ABaseFormView::ClassMessageMap(),
                                     {win::MapMessage(0x538, &LoanSession::OnScreenSelected)}};
    return map;
}

bool LoanSession::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    // The button states depend on which lines are selected, so each selection change recomputes
    // them.
    if (id == kSessionList && code == win::notify::ListSelChange) {
        UpdateButtons();
        return true;
    }
    if (code == win::notify::Clicked || code == 0) {
        switch (id) {
            case kCancelLoan: OnCancelLoan(); return true;
            case kPrintSession: OnPrintSession(); return true;
            case kChangeDate: OnChangeDate(); return true;
            case kNote: OnNote(); return true;
            case kOverrideLoan: OnOverrideLoan(); return true;
            case kOverrideUser: OnOverrideUser(); return true;
            default: break;
        }
    }
    return ABaseFormView::OnCommand(id, code, control, result);
}

// The result is dereferenced without a test, which relies on the constructor having added both
// lists.
AListBox& LoanSession::SessionList() { return static_cast<AListBox&>(*GetControl(kSessionList, BDLG_ALISTBOX)); }
AListBox& LoanSession::BlockList() { return static_cast<AListBox&>(*GetControl(kBlockList, BDLG_ALISTBOX)); }

// A null page set is ignored and the one already held stays in use.
void LoanSession::SetPageSet(TreePageSet* pages) {
    if (pages != nullptr) {
        pageSet_ = pages;
        SetTreePageSet(pages);
    }
}

void LoanSession::OnInitialUpdate() {
    // Read before the base update runs, because that call may mark the form initialised. A
    // repeated update therefore leaves the headers, screens and buttons as they are.
    const bool first = !IsInitialised();
    ABaseFormView::OnInitialUpdate();
    if (!first)
        return;
    // The session's lines come from the server without a title line: their titles come
    // from the column set; the block list takes the title line its replies begin with.
    TaggedStringList header;
    SessionList().SetHeaderFormat(BuildColumnHeader(header, kSessionColumns, LanguageDirection()));
    // Screen 0 holds the session list with its buttons, screen 1 the block list with the override
    // and cancel buttons.
    for (int id : {kSessionList, kPrintSession, kChangeDate, kNote}) SetControlScreen(id, 0);
    for (int id : {kCancelLoan, kBlockList, kOverrideUser, kOverrideLoan}) SetControlScreen(id, 1);
    ShowScreen(FirstScreen());
    // The session starts empty, so these match what UpdateButtons sets for an empty list. The
    // block buttons stay hidden until ShowBlocks needs them.
    for (int id : {kPrintSession, kChangeDate, kNote}) EnableButton(id, false);
    for (int id : {kOverrideLoan, kCancelLoan, kOverrideUser}) ShowButton(id, false);
}

void LoanSession::AddToResizer() {
    // The screen tabs and both lists take the pane's width and height; the buttons stay
    // at the right edge. (A pane lower than the template lets the form scroll.)
    const int all = anchor::Left | anchor::Right | anchor::Top | anchor::Bottom;
    const int button = anchor::Right | anchor::Top;
    for (int id : {kTabs, kSessionList, kBlockList}) Resizer().AddControl(Child(id), all, id);
    for (int id : {kCancelLoan, kPrintSession, kChangeDate, kNote, kOverrideUser, kOverrideLoan})
        Resizer().AddControl(Child(id), button, id);
}

// Sets the shown screen and the selected tab together, so the tab strip agrees with the screen
// when code, not the user, switches.
void LoanSession::SelectScreen(int screen) {
    ShowScreen(screen);
    if (AScreenTabCtrl* tabs = ScreenTabs())
        tabs->SetCurSel(screen);
}

// The command handlers test this themselves, because OnCommand passes a command on without looking
// at the state of the button it belongs to.
bool LoanSession::Usable(int id) {
    win::Window* w = Child(id);
    return w != nullptr && w->IsEnabled() && w->IsVisible();
}
void LoanSession::ShowButton(int id, bool show) {
    if (win::Window* w = Child(id))
        w->Show(show);
}
void LoanSession::EnableButton(int id, bool enable) {
    if (win::Window* w = Child(id))
        w->Enable(enable);
}

void LoanSession::UpdateScreenTitles() {
    TextTable* texts = GetTextTable();
    if (texts == nullptr || ScreenTabs() == nullptr)
        return;
    // A text starting with "Unable to Find Id" is the table's answer for a missing entry. It is
    // not a format, so the tab keeps its present title.
    const std::string& format = texts->GetControlText(Name(), "Tab", "Screen01", "d");
    if (format.rfind("Unable to Find Id", 0) == 0)
        return;
    ScreenTabs()->SetTabText(0, FormatWithArgs(format, {SessionList().LineCount()}, 200));
}

// Returning to the block screen sets the buttons again from blockState_: 0 shows the patron
// override, 1 shows the loan override and cancel, and -1 hides all three. Screen 0 needs none of
// this.
win::LResult LoanSession::OnScreenSelected(win::WParam wParam, win::LParam) {
    if (wParam == 0)
        return 0;
    ShowButton(kOverrideUser, blockState_ == 0);
    ShowButton(kOverrideLoan, blockState_ == 1);
    ShowButton(kCancelLoan, blockState_ == 1);
    return 1;
}

// Lends the item in the context to the patron in the context. SendLoan's code decides what
// follows: 2 asks about the loan period and sends again, 3 adds a warning, and for 0 and 1
// SendLoan has done everything itself.
void LoanSession::LoanItem() {
    CirculationContext& c = Context();
    if (c.itemBarcode.empty()) {
        ResetDeskInput();
        return;
    }
    // The tests run left to right, so the booking requests are sent just for the desk's own items
    // and with the setting on. Code 6 means the patron has booked another copy, and the loan then
    // goes on only after Yes.
    if (c.itemLibrary == c.libraryCode && ProgramYes("Loan", "CheckPatronBooking") &&
        CheckPatronBooking(c.libraryCode, c.patronId, c.itemLibrary, c.itemBarcode) == 6 &&
        ShowMessageAnswer(this, "LikeItemBooking", "") != win::cmd::Yes)
        return;
    // Reset for each item, since the member keeps its value for OnOverrideLoan and the previous
    // item's answer must not be sent with this one.
    extendAnswer_ = "00";
    int r = SendLoan(c.libraryCode, c.patronId, c.itemLibrary, c.itemBarcode, extendAnswer_, false);
    if (r == 2) {
        std::string key;
        // The condition's text names the booking that limits the loan. Its end date and time are
        // needed for the question, so if it cannot be read the loan is dropped.
        C0441Request::Instance().FindCondition("EXTEND-NEEDED", &key, nullptr);
        long endDate = 0, endTime = 0;
        if (GetNamedBooking(key, endDate, endTime) != 0)
            return;
        extendAnswer_ = ShowMessage(this, "LoanExtendNeeded", "s s", {ShownDate(endDate), ShownTime(endTime)}) == 1
                            ? "01"
                            : "02";
        r = SendLoan(c.libraryCode, c.patronId, c.itemLibrary, c.itemBarcode, extendAnswer_, false);
    }
    // The loan is recorded at this point. SendLoan leaves out the server's message for an
    // interfering booking, so the warning is given here.
    if (r == 3)
        ShowMessage(this, "InterferingBooking", "");
}

// Finds the item's document and sequence by barcode, then looks for a booking by the patron. 4
// means this copy is booked, 6 another one: scanning sequence 10 with a booking for sequence 20
// gives 6. No booking and a failed request both give 5, so a failed check does not stop the loan.
int LoanSession::CheckPatronBooking(const std::string& library, const std::string& patronId,
                                    const std::string& itemLibrary, const std::string& barcode) {
    (void)itemLibrary;  // the check runs only for the desk's own items
    auto& item = requests::C0105Request::Instance();
    requests::RequestResult result;
    BeginServerWait();
    item.Execute(result, library, barcode);
    EndServerWait();
    if (result.status != 0)
        return 5;
    const long document = item.GetRecord().documentNumber, sequence = item.GetRecord().itemSequence;
    C0471Request& booking = C0471Request::Instance();
    BeginServerWait();
    booking.PatronBk(result, library, patronId, document, sequence);
    EndServerWait();
    if (result.status != 0 || !booking.PatronHasBooking())
        return 5;
    return booking.GetRecord().itemSequence == sequence ? 4 : 6;
}

// The key is fixed-width: 9 digits of document, 6 of sequence, 4 of booking. "0000123450000100002"
// gives document 12345, sequence 10, booking 2. On failure the error is shown, its status
// returned, and both output values stay unchanged.
int LoanSession::GetNamedBooking(const std::string& key, long& endDate, long& endTime) {
    const long document = std::strtol(TextField(key, 1, 9).c_str(), nullptr, 10);
    const long sequence = std::strtol(TextField(key, 10, 6).c_str(), nullptr, 10);
    const long booking = std::strtol(TextField(key, 16, 4).c_str(), nullptr, 10);
    RequestResult result;
    BeginServerWait();
    C0471Request::Instance().Get(result, Context().libraryCode, document, sequence, booking);
    EndServerWait();
    if (result.status != 0) {
        ShowRequestError(this, result, true);
        return result.status;
    }
    endDate = C0471Request::Instance().GetRecord().endDate;
    endTime = C0471Request::Instance().GetRecord().endTime;
    return 0;
}

int LoanSession::SendLoan(const std::string& library, const std::string& patronId, const std::string& itemLibrary,
                          const std::string& barcode, const std::string& extendAnswer, bool override) {
    // Returns 0 when the loan is recorded, 1 when it is refused, blocked or failed, 2 when an
    // extension answer is needed, and 3 when it is recorded but meets an interfering booking. The
    // list, the log and the devices are reached in the cases 0 and 3 alone.
    DeskSettings& settings = *GetDeskSettings();
    // 1. The process status, for the desk's own items.
    if (itemLibrary == library) {
        RequestResult status;
        requests::ProcessStatusAnswer answer;
        BeginServerWait();
        requests::C0184Request::Instance().Execute(status, library, 0, 0, barcode, answer);
        EndServerWait();
        // This is information only: if the status request fails, nothing is shown and the loan is
        // still sent.
        if (status.status == 0 && answer.removed == "Y" && ProgramYes("General", "NotifyProcessStatus"))
            ShowMessage(this, "ProcessStatusRemoved", "s s", {answer.processStatus, answer.text});
    }
    // 2.-4. The loan.
    C0441Request& loan = C0441Request::Instance();
    const requests::PrintoutParams params = DeskPrintoutParams("AutoReturnLetter");
    HideBubbleMessage();
    RequestResult result;
    BeginServerWait();
    loan.Execute(result, library, patronId, itemLibrary, barcode, extendAnswer, override, settings.autoReturnLetter,
                 params, &Context().typedPatronId);
    EndServerWait();
    // Kept in a variable because it is needed twice: here to hold back the server's message, and
    // at the end to choose between 0 and 3.
    const bool interfering = loan.FindCondition("INTERFERING-BOOKING", nullptr, nullptr);
    if (result.status != 20 && !interfering)
        ShowServerMessage(this, result);
    // 5. The automatic return letter.
    if (settings.autoReturnLetter)
        PrintDeskFile(library, loan.PrintoutFile());
    // 6.
    if (result.status != 0 && result.status != 20) {
        // Status 20 is let through although it is not success. The refusals below must be tested
        // first, and what remains of it is shown as a block list.
        PlayLoanSound("LoanError");
        ShowRequestError(this, result, true);
        return 1;
    }
    // 7.
    Context().overridePermitted = loan.OverridePermitted();
    // 8.-11. The refusals.
    const bool claimedOrLost = loan.FindCondition("CLAIMED", nullptr, nullptr) || loan.FindCondition("LOST", nullptr, nullptr);
    // A claimed or lost item is left out even if it is on loan, so the user sees the claimed or
    // lost refusal rather than one about its return.
    const bool runningLoan = !claimedOrLost && loan.FindCondition("ON-LOAN", nullptr, nullptr);
    for (const Refusal& row : kRefusals) {
        if (row.guard == Guard::kRunningLoan && !runningLoan)
            continue;
        std::string text;
        const bool present = loan.FindCondition(row.condition, &text, nullptr);
        // Unequal values make the row fire: CLAIMED present (true against false), or RETURN-DONE
        // missing (false against true).
        if (present != row.whenAbsent) {
            PlayLoanSound(row.sound);
            if (row.args == Args::kReason)
                ShowMessage(this, row.message, "s s", {TextField(text, 1, 5), TextField(text, 6, 95)});
            else
                ShowMessage(this, row.message, "");
            ResetDeskInput();
            return 1;
        }
    }
    // 12.-13.
    if (result.status == 20) {
        // The loan now waits on the block screen. OnOverrideLoan sends it again from the context,
        // OnCancelLoan gives it up.
        ShowBlocks(0);
        return 1;
    }
    // Tested before the notices and OnLoanDone, so a loan still waiting for its answer is neither
    // listed nor logged.
    if (loan.FindCondition("EXTEND-NEEDED", nullptr, nullptr))
        return 2;
    // 14. The notices.
    for (const Notice& row : kNotices) {
        std::string text;
        if (!loan.FindCondition(row.condition, &text, nullptr))
            continue;
        if (row.setting != nullptr && !(settings.*row.setting))
            continue;
        if (row.sound != nullptr)
            PlayLoanSound(row.sound);
        switch (row.args) {
            case NoticeArgs::kText: ShowMessage(this, row.message, row.signature, {text}); break;
            case NoticeArgs::kNumber:
                // The text arrives as characters while the message takes a number; atoi gives 0 if
                // it does not start with one.
                ShowMessage(this, row.message, row.signature, {std::atoi(text.c_str())});
                break;
            case NoticeArgs::kStatus:
                // The first two characters are the status and up to 98 after them its description.
                ShowMessage(this, row.message, row.signature, {TextField(text, 1, 2), TextField(text, 3, 98)});
                break;
            case NoticeArgs::kNone: ShowMessage(this, row.message, row.signature); break;
        }
    }
    // 15.-16.
    OnLoanDone();
    settings.SetLastLoanPatron(patronId.c_str(), loan.LoanCode().c_str());
    // The page set may be null or of another kind; the cast then gives null and the refresh is
    // skipped.
    if (auto* pages = dynamic_cast<LoanTreePages*>(pageSet_))
        pages->RefreshPatronPanel();
    return interfering ? 3 : 0;
}

// Runs once per recorded loan. The request singleton and the context must still describe that loan
// until the log entry is filled, so the desk input is reset after the log is saved.
void LoanSession::OnLoanDone() {
    C0441Request& loan = C0441Request::Instance();
    CirculationContext& c = Context();
    DeskSettings& settings = *GetDeskSettings();
    AListBox& list = SessionList();
    const std::vector<std::string> lines = loan.LoanLines().All();
    if (!lines.empty()) {
        list.AddLine(lines.front());
        // The old selection is cleared first, leaving the new line as the only one selected.
        // UpdateButtons then offers the date change and the note for the loan just made, if it
        // belongs to this library.
        list.SetSel(-1, false);
        list.SetSel(list.LineCount() - 1, true);
        UpdateButtons();
    }
    UpdateScreenTitles();
    // Mode 1 prints a receipt for each loan; mode 2 waits for EndSession. Clearing first keeps
    // earlier entries off this receipt.
    if (settings.loanReceiptMode == 1) {
        C0443Request::Instance().Clear();
        C0443Request::Instance().AddEntry(loan.PatronId(), loan.ItemLibrary(), loan.DocumentNumber(),
                                          loan.ItemSequence());
        PrintLoanReceipts();
    }
    // Reload, add, save, in this order: adding to an old copy in memory would write back a log
    // that lacks entries saved since it was loaded.
    settings.ReloadLoanLog();
    LoanLogEntry entry;
    entry.patronId = loan.PatronId();
    entry.patronTitle = c.patronTitle;
    entry.patronName = c.patronName;
    entry.itemLibrary = loan.ItemLibrary();
    entry.itemBarcode = c.itemBarcode;
    entry.documentNumber = loan.DocumentNumber();
    entry.itemSequence = loan.ItemSequence();
    // Without a date formatter the entry keeps its initial date and time and is logged all the
    // same.
    if (DateFormatter* dates = GetDateFormatter()) {
        entry.date = dates->TodayNumber();
        entry.time = dates->NowHourMinuteNumber();
    }
    settings.Loans().AddLoan(entry);
    settings.SaveLoanLog();
    // From here on the input may be emptied, as the log entry holds its own copy of the barcode.
    loan.ClearItemBarcode();
    ResetDeskInput();
    PlayLoanSound("LoanSuccess");
    // A port of 0 or less means no device is used. The MAG-MEDIA condition chooses the command for
    // magnetic media; other items get the ordinary one.
    if (magnetic_->Port() > 0) {
        if (loan.FindCondition("MAG-MEDIA", nullptr, nullptr))
            magnetic_->SendMagneticMedia();
        else
            magnetic_->SendMagnetize();
    }
    rfid_->Execute(c.libraryCode, loan.DocumentNumber(), loan.ItemSequence(), devices::kRfidCheckOut, this);
}

// Prints what C0443Request holds at the time, one request per collected library. A failure is
// shown and the next library still gets its turn, so the returned count is that of the libraries,
// not of successful printouts.
int PrintHeldLoanReceipts(win::Window* owner) {
    C0443Request& receipts = C0443Request::Instance();
    const std::string library = Context().libraryCode;
    const int count = receipts.CollectLibraries();
    for (int i = 0; i < count; ++i) {
        const requests::PrintoutParams params = DeskPrintoutParams("LoanReceipt");
        // The owner can be a plain window; a bubble message is hidden just when it is a form view.
        if (auto* form = dynamic_cast<ABaseFormView*>(owner))
            form->HideBubbleMessage();
        RequestResult result;
        BeginServerWait();
        receipts.Execute(result, library, receipts.GetLibrary(i), params);
        EndServerWait();
        if (result.status != 0)
            ShowRequestError(owner, result, true);
        else
            PrintDeskFile(library, receipts.PrintoutFile());
    }
    return count;
}

// Splits the loans into sets of at most kReceiptChunk, so one loan more than a full set gives a
// second set with a single entry. An empty list prints nothing. The request's held entries are
// replaced for each set.
void PrintLoanReceiptSets(win::Window* owner, const std::vector<ReceiptLoan>& loans) {
    C0443Request& receipts = C0443Request::Instance();
    std::size_t next = 0;
    while (next < loans.size()) {
        receipts.Clear();
        const std::size_t end = std::min(loans.size(), next + LoanSession::kReceiptChunk);
        // `next` is shared with the outer loop: it advances here, and that is what ends the outer
        // loop.
        for (; next < end; ++next)
            receipts.AddEntry(loans[next].patronId, loans[next].library, loans[next].documentNumber,
                              loans[next].itemSequence);
        PrintHeldLoanReceipts(owner);
    }
}

int LoanSession::PrintLoanReceipts() { return PrintHeldLoanReceipts(this); }

// The loans are collected from the list lines, so the receipts follow the list's order and include
// lines whose date has been changed.
void LoanSession::PrintSession() {
    AListBox& list = SessionList();
    std::vector<ReceiptLoan> loans;
    for (int i = 0; i < list.LineCount(); ++i) {
        std::string text;
        list.GetLineText(text, i);
        const SessionLine line = ParseSessionLine(text);
        loans.push_back({line.patronId, line.library, line.documentNumber, line.itemSequence});
    }
    PrintLoanReceiptSets(this, loans);
}

// Flag 0 shows the blocks of a loan reply, any other value those of the patron check. Returns 1 if
// there was something to show; otherwise it hides the block screen and returns 0. The flag and
// blockState_ run opposite ways: flag 0 sets state 1.
int LoanSession::ShowBlocks(int patronFlag) {
    AListBox& blocks = BlockList();
    blocks.FreeLines();
    const bool overrideAsDefault = GetDeskSettings()->overrideAsDefault;
    if (patronFlag == 0) {
        // Locks both bars so that no other patron or item is entered while this loan waits for a
        // decision.
        SetDeskInputBars(true, 0);
        const std::vector<std::string> lines = C0441Request::Instance().BlockLines().All();
        // The first line holds the column titles, so a reply of one line has no block in it.
        if (lines.size() > 1) {
            SelectScreen(1);
            blocks.SetHeaderFormat(lines.front());
            for (std::size_t i = 1; i < lines.size(); ++i) blocks.AddLine(lines[i]);
            ShowButton(kOverrideLoan, true);
            ShowButton(kCancelLoan, true);
            ShowButton(kOverrideUser, false);
            // The button is visible in either case, but can be pressed only if the server's reply
            // permits an override.
            EnableButton(kOverrideLoan, Context().overridePermitted);
            EnableButton(kCancelLoan, true);
            if (AMDIMainFrame* frame = GetMainFrame())
                frame->ActivateViewPane(true, 1);
            // Unless the setting prefers overriding, Cancel is the default, so a stray Enter does
            // not push a blocked loan through.
            if (!overrideAsDefault) {
                SetDefaultButton(kCancelLoan);
                if (win::Window* w = Child(kCancelLoan))
                    w->SetFocus();
            } else if (Context().overridePermitted) {
                SetDefaultButton(kOverrideLoan);
                if (win::Window* w = Child(kOverrideLoan))
                    w->SetFocus();
            }
            blockState_ = 1;
            PlayLoanSound("ItemError");
            return 1;
        }
    } else {
        const std::vector<std::string> lines = C0404Request::Instance().Items().All();
        if (lines.size() > 1) {
            SelectScreen(1);
            blocks.SetHeaderFormat(lines.front());
            for (std::size_t i = 1; i < lines.size(); ++i) blocks.AddLine(lines[i]);
            // A patron block comes before any item, so there is no loan to repeat or cancel and
            // the patron override alone is offered.
            ShowButton(kOverrideLoan, false);
            ShowButton(kCancelLoan, false);
            ShowButton(kOverrideUser, true);
            EnableButton(kOverrideUser, Context().overridePermitted);
            if (overrideAsDefault) {
                if (AMDIMainFrame* frame = GetMainFrame())
                    frame->ActivateViewPane(true, 1);
                if (Context().overridePermitted) {
                    SetDefaultButton(kOverrideUser);
                    if (win::Window* w = Child(kOverrideUser))
                        w->SetFocus();
                }
            } else if (auto* pages = dynamic_cast<LoanTreePages*>(pageSet_)) {
                // Here the focus goes to the patron panel on another page, as giving up the patron
                // is done there.
                pages->FocusCancelUser();
            }
            blockState_ = 0;
            PlayLoanSound("UserError");
            return 1;
        }
    }
    HideBlocks();
    return 0;
}

// Sets the look on all three buttons, which takes it away from the former default.
void LoanSession::SetDefaultButton(int id) {
    for (int other : {kOverrideLoan, kCancelLoan, kOverrideUser})
        if (auto* b = dynamic_cast<win::Button*>(Child(other)))
            b->SetDefaultLook(other == id);
}

// The state is set to -1 before the screen switch, so OnScreenSelected would find no buttons to
// show if the user opens the empty block screen later.
void LoanSession::HideBlocks() {
    BlockList().FreeLines();
    for (int id : {kOverrideLoan, kCancelLoan, kOverrideUser}) ShowButton(id, false);
    blockState_ = -1;
    SelectScreen(0);
}

void LoanSession::OnOverrideLoan() {
    if (!Usable(kOverrideLoan))
        return;
    C0441Request& loan = C0441Request::Instance();
    // The reply's override codes must join the selection before the loan is sent again, because
    // the new request takes them from there. The kept extension answer goes along, so a question
    // already answered is not lost.
    loan.MergeSelection(loan.GetRecord().overrideList);
    CirculationContext& c = Context();
    if (SendLoan(c.libraryCode, c.patronId, c.itemLibrary, c.itemBarcode, extendAnswer_, true) == 3)
        ShowMessage(this, "InterferingBooking", "");
    UpdateButtons();
    HideBlocks();
}

void LoanSession::OnOverrideUser() {
    if (!Usable(kOverrideUser))
        return;
    C0404Request& check = C0404Request::Instance();
    // A copy is taken before merging, so both requests receive the same codes. The loan request
    // needs them too, as the patron's following loans are sent through it.
    const std::string codes = check.ReplySelection().Text();
    check.MergeSelection(codes);
    C0441Request::Instance().MergeSelection(codes);
    HideBlocks();
    UpdateButtons();
    ResetDeskInput();
}

void LoanSession::OnCancelLoan() {
    if (!Usable(kCancelLoan))
        return;
    ResetDeskInput();
    UpdateButtons();
    HideBlocks();
}

// The receipts of mode 2 are read from the list lines and so must be printed before the list is
// emptied. Clearing the selection keeps this patron's overrides from reaching the next one.
void LoanSession::EndSession() {
    if (GetDeskSettings()->loanReceiptMode == 2)
        PrintSession();
    C0441Request::Instance().ClearSelection();
    GetDeskSettings()->SetLastLoanPatron(nullptr, nullptr);
    SessionList().FreeLines();
    UpdateButtons();
    HideBlocks();
}

// Derives the buttons and the navigation view from the selection: nothing listed, exactly one
// line, or any other number. Call it after each change to the list or its selection.
void LoanSession::UpdateButtons() {
    AListBox& list = SessionList();
    if (list.LineCount() == 0) {
        for (int id : {kPrintSession, kChangeDate, kNote}) EnableButton(id, false);
        SendToNavigationView({}, {}, 1);
        UpdateScreenTitles();
        return;
    }
    EnableButton(kPrintSession, true);
    const std::vector<int> selected = list.GetSelItems();
    if (selected.size() != 1) {
        // With several lines selected the date change is offered without looking at their
        // libraries; with none selected it is off. A note needs exactly one loan.
        EnableButton(kChangeDate, selected.size() > 1);
        EnableButton(kNote, false);
        SendToNavigationView({}, {}, 1);
        return;
    }
    std::string text;
    list.GetLineText(text, selected.front());
    const SessionLine line = ParseSessionLine(text);
    // A single line from another library can be neither extended nor given a note here.
    const bool own = line.library == Context().libraryCode;
    EnableButton(kChangeDate, own);
    EnableButton(kNote, own);
    char document[16];
    // Nine digits with leading zeros, so 12345 is sent as "000012345".
    std::snprintf(document, sizeof document, "%09d", line.documentNumber);
    SendToNavigationView(line.library, document, 1);
}

void LoanSession::OnPrintSession() {
    if (Usable(kPrintSession))
        PrintSession();
}

void LoanSession::OnNote() {
    if (!Usable(kNote))
        return;
    const std::vector<int> selected = SessionList().GetSelItems();
    if (selected.size() != 1)
        return;
    std::string text;
    SessionList().GetLineText(text, selected.front());
    const SessionLine line = ParseSessionLine(text);
    C0423Request& note = C0423Request::Instance();
    HideBubbleMessage();
    RequestResult result;
    BeginServerWait();
    note.Get(result, Context().libraryCode, line.documentNumber, line.itemSequence);
    EndServerWait();
    if (result.status != 0) {
        ShowRequestError(this, result, true);
        return;
    }
    // The edit starts from the record just read, so the Put sends back its other fields along with
    // the two notes. Leaving the dialog with anything but 1 writes nothing.
    C0423Record record;
    record.TakeBody(note.GetRecord());
    if (RunPromptDialog3042(this, "LoanNote", record.loanNote1, 30, record.loanNote2, 30) != 1)
        return;
    BeginServerWait();
    note.Put(result, Context().libraryCode, line.documentNumber, line.itemSequence, &record);
    EndServerWait();
    if (result.status != 0)
        ShowRequestError(this, result, true);
}

// Extends one session line; 0 go on, 1 end the command.
int LoanSession::ExtendLine(int index, long date, long hour) {
    AListBox& list = SessionList();
    std::string text;
    list.GetLineText(text, index);
    const SessionLine line = ParseSessionLine(text);
    const std::string library = Context().libraryCode;
    C0445Request& extend = C0445Request::Instance();
    // Overrides chosen for an earlier line must not apply to this one.
    extend.ClearSelection();
    std::string answer = "00";
    HideBubbleMessage();
    RequestResult result;
    BeginServerWait();
    extend.Extend(result, library, line.documentNumber, line.itemSequence, date, hour, false, answer);
    EndServerWait();
    // The question shows the date and hour the server proposes. The second Extend replaces the
    // result, so the status tests below judge the answered request.
    if (extend.GetRecord().extensionNeeded == "Y") {
        const std::string d = ShownDate(extend.DueDate());
        const std::string h = ShownTime(extend.DueHour());
        answer = ShowMessage(this, "LoanExtendNeeded", "s s", {d, h}) == 1 ? "01" : "02";
        BeginServerWait();
        extend.Extend(result, library, line.documentNumber, line.itemSequence, date, hour, false, answer);
        EndServerWait();
    }
    // The new line goes in at the index of the old one, so the positions of the other selected
    // lines stay valid for OnChangeDate. If the reply has no line, the old one remains.
    auto replace = [&] {
        const std::vector<std::string> lines = extend.LoanLines().All();
        if (!lines.empty()) {
            list.DeleteLine(index);
            list.InsertLine(lines.front(), index);
        }
        // A negative result means the index could not be selected; the last line is taken instead.
        if (list.SetSel(index, true) < 0)
            list.SetSel(list.LineCount() - 1, true);
        UpdateButtons();
    };
    if (result.status == 0) {
        replace();
        return 0;
    }
    if (result.status != 20) {
        ShowRequestError(this, result, true);
        // These four statuses end the whole command. Any other error marks this line with 1 and
        // lets the next selected line be tried.
        switch (result.status) {
            case 3: case 21: case 24: case 25: return 1;
            default: list.SetLineValue(index, 1); return 0;
        }
    }
    const bool permitted = extend.GetRecord().overrideAllowed == "Y";
    // Declining the checks marks the line and goes on with the next, since it concerns this loan
    // alone.
    if (RunMessageListDlg(this, "LoanExtendCheck", extend.CheckLines().All(), permitted, permitted, 0, 1, 1) != 1) {
        list.SetLineValue(index, 1);
        return 0;
    }
    BeginServerWait();
    // Sent with the override flag on and the same extension answer. A failure at this point ends
    // the command instead of marking the line.
    extend.Extend(result, library, line.documentNumber, line.itemSequence, date, hour, true, answer);
    EndServerWait();
    if (result.status != 0) {
        ShowRequestError(this, result, true);
        return 1;
    }
    replace();
    return 0;
}

void LoanSession::OnChangeDate() {
    if (!Usable(kChangeDate))
        return;
    AListBox& list = SessionList();
    const std::vector<int> selected = list.GetSelItems();
    long date = 0, hour = 0;
    // One selected loan offers its own due date and hour as the starting values. Several loans may
    // differ, so the dialog then starts from zeros.
    if (selected.size() == 1) {
        std::string text;
        list.GetLineText(text, selected.front());
        const SessionLine line = ParseSessionLine(text);
        date = line.dueDate;
        hour = line.dueHour;
    }
    if (RunLoanExtendDlg(this, date, hour) == 2)
        return;
    // Removes the marks of an earlier run, so that the lines marked afterwards are those that
    // failed this time.
    list.ResetLineValues();
    for (int index : selected)
        if (ExtendLine(index, date, hour) != 0)
            break;
}

}  // namespace vorla::pelvo

namespace vorla::pelvo {


// Ties each form name to a maker for its class. The name used here for LoanSession is the one its
// constructor gives to the base form, so the two have to change together.
void RegisterLoanDeskViews() {
    RegisterDeskView("LoanSession", DeskViewMaker<LoanSession>());
    RegisterDeskView("LoanUserInfo", DeskViewMaker<LoanUserInfo>());
    RegisterDeskView("LoanHistory", DeskViewMaker<LoanHistory>());
    RegisterDeskView("ItemLoan", DeskViewMaker<ItemLoan>());
    RegisterDeskView("LoanDatesList", DeskViewMaker<LoanDatesList>());
    RegisterDeskView("LoanDatesInfo", DeskViewMaker<LoanDatesInfo>());
}

}  // namespace vorla::pelvo
