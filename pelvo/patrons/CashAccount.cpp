// The patron's cash account page, its detail, the subtotals and the payment road.
#include "pelvo/patrons/CashAccount.h"

#include "CashTemplates.h"
#include <cctype>
#include <cstdlib>

#include "core/BusyIndicator.h"
#include "core/ClientSettings.h"
#include "core/DateFormatter.h"
#include "core/TextTable.h"
#include "forms/AExpand_Combo.h"
#include "forms/AFloatNumberEdit.h"
#include "forms/AListBox.h"
#include "forms/ATabBrowser.h"
#include "forms/PromptDialogs.h"
#include "forms/VorlaEdit.h"
#include "pelvo/desk/CirculationContext.h"
#include "pelvo/desk/DeskOutputs.h"
#include "pelvo/desk/DeskPageSets.h"
#include "pelvo/desk/PelvoMainFrame.h"
#include "pelvo/requests/CashServices.h"
#include "picklists/MessageDialogs.h"
#include "requests/ItemLookupServices.h"
#include "platform/win/Controls.h"
#include "platform/win/Template.h"
#include "search/ServerListRoad.h"

namespace vorla::pelvo {

namespace win = vorla::win;
namespace cmd = vorla::win::cmd;
using requests::RequestResult;


namespace {

// Dereferenced directly, so the circulation context has to exist before any code on these pages
// uses it.
CirculationContext& Context() { return *GetCirculationContext(); }

// Only the first letter counts: "Y", "y" and "Yes" switch the setting on, while an empty value or
// any other letter leaves it off. The default is "N".
bool SettingIsYes(const char* key) {
    std::string value;
    ReadProgramSetting("Payment", key, "N", value, 8, 1, 0);
    return !value.empty() && (value[0] == 'Y' || value[0] == 'y');
}

// Set while a payment or a new transaction waits for its reply.
bool g_cashWaiting = false;

// Marks a call that records money, for as long as the object lives. The destructor undoes both
// steps in reverse order on every way out of the scope, so the flag cannot stay set after an early
// return. Copying is forbidden because a second destructor would end the wait twice.
struct WaitingCall {
    WaitingCall() {
        g_cashWaiting = true;
        BeginServerWait();
    }
    ~WaitingCall() {
        EndServerWait();
        g_cashWaiting = false;
    }
    WaitingCall(const WaitingCall&) = delete;
    WaitingCall& operator=(const WaitingCall&) = delete;
};

// Null when the control does not exist or is of another kind; callers test for that and then
// choose their own fallback.
AFloatNumberEdit* FloatEdit(win::Window& form, int id) { return dynamic_cast<AFloatNumberEdit*>(form.Child(id)); }

}  // namespace

// --- The payment road ---------------------------------------------------------------------------

std::string PaymentConfirmText(bool fromPatron, vorla::Money amount) {
    // Expects the amount without its sign, because the sentence itself names who pays. Callers
    // pass the absolute value and give the direction in fromPatron.
    const std::string money = amount.Format();
    std::string format;
    if (TextTable* table = GetTextTable())
        format = table->GetControlText("PayCash", "Static", fromPatron ? "PayFromConfirm" : "PayToConfirm", "s");
    // A table text without the placeholder would confirm a payment without naming its amount, so
    // it is replaced as well as an empty one. After this the search below is certain to find "%s".
    if (format.empty() || format.find("%s") == std::string::npos)
        format = fromPatron ? "The patron pays %s." : "The patron is paid %s.";
    const auto at = format.find("%s");
    // The text is joined by hand and not used as a format string, so another percent sign in a
    // translated sentence stays as it is. Only the first "%s" is replaced.
    return format.substr(0, at) + money + format.substr(at + 2);
}

bool CashCallWaiting() { return g_cashWaiting; }

// Prints the file held by the shared payment request, so it belongs after a payment that succeeded
// and before that request is used again.
void PrintCashReceipt(const std::string& library) { PrintDeskFile(library, C0708Request::Instance().PrintoutFile()); }

// Tells a plain failure from an open outcome. The listed negative codes and every status from 0 up
// count as not recorded, so the staff may try again. Any other negative, -3 for instance, gives
// false, and the caller must treat the payment as possibly made.
bool NothingWasSent(int status) {
    switch (status) {
        case -1: case -2: case -4: case -5: case -8: case -11: case -99: return true;
        default: return status >= 0;
    }
}

// Gives a number from 0 to 9. "3" gives 3, while "12" or "x" gives 1.
long CashReceiptSetting() {
    std::string value;
    ReadProgramSetting("Payment", "CashNoReceipt", "1", value, 8, 1, 0);
    // One digit on the wire: anything else takes the default.
    if (value.size() != 1 || !std::isdigit(static_cast<unsigned char>(value[0])))
        return 1;
    return value[0] - '0';
}

// The common road for payments and waivers. It refuses to start while another such call waits,
// sends the one request that p.op names and turns the status into an outcome. Errors are shown
// here, so callers need only act on the result.
CashOutcome SendCashPayment(win::Window* owner, const CashPayment& p) {
    if (g_cashWaiting)
        return CashOutcome::kBusy;
    const requests::PrintoutParams params = LoadDeskPrintout(p.printout);
    C0708Request& request = C0708Request::Instance();
    RequestResult out;
    if (auto* form = dynamic_cast<ABaseFormView*>(owner))
        form->HideBubbleMessage();
    {
        // The inner scope ends the wait before any message below is shown; otherwise the message
        // would appear while the desk still counts as busy.
        WaitingCall waiting;
        switch (p.op) {
            case CashOp::kSumP:
                request.SumP(out, p.library, p.patronId, p.statusFilter, p.amount, p.receipt, p.paymentMode,
                             p.paymentId, params);
                break;
            case CashOp::kTotalP:
                request.TotalP(out, p.library, p.patronId, p.statusFilter, p.amount, p.receipt, p.paymentMode,
                               p.paymentId, params);
                break;
            case CashOp::kMultiP:
                request.MultiP(out, p.library, p.patronId, p.statusFilter, p.keys, p.amount, p.receipt,
                               p.paymentMode, p.paymentId, params);
                break;
            case CashOp::kMulSumP:
                request.MulSumP(out, p.library, p.patronId, p.statusFilter, p.keys, p.amount, p.receipt,
                                p.paymentMode, p.paymentId, params);
                break;
            // A waiver carries its text in place of payment mode and identifier. This one waives
            // whole lines and so passes no amount; the partial one does.
            case CashOp::kMultiW:
                request.MultiW(out, p.library, p.patronId, p.statusFilter, p.keys, p.receipt, p.waiverText,
                               params);
                break;
            case CashOp::kPartialW:
                request.PartialW(out, p.library, p.patronId, p.statusFilter, p.keys, p.amount, p.receipt,
                                 p.waiverText, params);
                break;
        }
    }
    if (out.status == 0)
        return CashOutcome::kDone;
    // The order of the tests matters: success has been handled above, then come the failures known
    // to have recorded nothing. Whatever remains is reported as unknown, never as failed, so that
    // nobody pays a second time on a wrong assumption.
    if (NothingWasSent(out.status)) {
        ShowRequestError(owner, out, true);
        return CashOutcome::kFailed;
    }
    // The call went out and no answer came back: it may have been recorded.
    ShowMessage(owner, "CashOutcomeUnknown", "");
    return CashOutcome::kUnknown;
}

// Pays from outside the cash page, for example through the runner registered at the end. `balance`
// is written only when the payment is done. A zero amount sends nothing and gives the same result
// as a call that is still waiting.
CashOutcome PayFromPanel(win::Window* parent, const std::string& patronId, vorla::Money amount, bool total,
                         vorla::Money& balance) {
    if (g_cashWaiting || amount.IsZero())
        return CashOutcome::kBusy;
    const CirculationContext& c = Context();
    if (patronId.empty() || !c.HasLibrary())
        return CashOutcome::kFailed;
    // Negative while the patron owes: the patron pays its absolute value.
    vorla::Money confirmed = amount.Abs();
    long mode = 0;
    // The last argument keeps the amount hidden, so staff confirm the sum in the sentence and
    // choose only mode and identifier. Leaving the dialog in any way but Ok counts as failed and
    // sends nothing.
    PayCash dialog(parent, confirmed, PaymentConfirmText(amount.IsNegative(), amount.Abs()), mode, false);
    if (dialog.DoModal() != cmd::Ok)
        return CashOutcome::kFailed;
    CashPayment p;
    p.op = total ? CashOp::kTotalP : CashOp::kSumP;
    p.library = c.libraryCode;
    p.patronId = patronId;
    p.amount = amount;
    p.receipt = CashReceiptSetting();
    p.paymentMode = mode;
    p.paymentId = dialog.GetPaymentIdentifier();
    const CashOutcome outcome = SendCashPayment(parent, p);
    if (outcome == CashOutcome::kDone) {
        // Both the balance and the receipt come from the shared request's reply, so they are taken
        // straight after the call.
        balance = C0708Request::Instance().Balance();
        PrintCashReceipt(p.library);
    }
    return outcome;
}

// --- PayCash ---------------------------------------------------------------------------------------

PayCash::PayCash(win::Window* parent, vorla::Money& amount, const std::string& text, long& mode, bool showAmount)
    : AScreenDialog(parent, "PayCash", 0, (RegisterCashTemplates(), kTemplate)),
      amount_(amount),
      mode_(mode),
      text_(text),
      showAmount_(showAmount) {
    // The default payment mode, cut to two characters, the same length OnOK takes from the field.
    ReadProgramSetting("Payment", "PaymentMode", "00", initialMode_, 3, 1, 0);
    if (initialMode_.size() > 2)
        initialMode_.resize(2);
    AddStatic(kInfo);
    AddStatic(6489);
    AddStatic(7332);
    AddExpandEdit(kMode, 2, 0, Context().libraryCode.c_str(), "PAYMENT-MODE", nullptr);
    AddEdit(kIdentifier, 30);
    AddStatic(kSumLabel);
    AddFloatEdit(kSum, 12, 2);
    AddButton(cmd::Ok);
    AddButton(cmd::Cancel);
    AddButton(cmd::Help);
}

bool PayCash::OnInitDialog() {
    // The base call comes first; ShowValues needs the child windows to fill them.
    const bool r = AScreenDialog::OnInitDialog();
    ShowValues();
    return r;
}

void PayCash::ShowValues() {
    if (win::Window* w = Child(kInfo))
        w->SetText(text_);
    if (win::Window* w = Child(kMode))
        w->SetText(initialMode_);
    if (AFloatNumberEdit* e = FloatEdit(*this, kSum))
        e->SetMoney(amount_);
    // Label and field are shown or hidden together, so a fixed amount leaves no lone label.
    for (int id : {kSum, kSumLabel})
        if (win::Window* w = Child(id))
            w->Show(showAmount_);
}

void PayCash::OnOK() {
    std::string mode;
    if (win::Window* w = Child(kMode))
        mode = w->Text().substr(0, 2);
    // Works on a local copy, so a refused entry leaves the caller's amount as it was and the
    // dialog open.
    vorla::Money amount = amount_;
    if (showAmount_) {
        const AFloatNumberEdit* e = FloatEdit(*this, kSum);
        // Without a sum field the given amount stands. With one, an empty result means its text
        // could not be taken as money, which ends in the message below.
        const std::optional<vorla::Money> typed = e != nullptr ? e->GetMoney() : std::optional<vorla::Money>(amount_);
        if (!typed) {
            ShowMessage(this, "CashAmountTooLong", "");
            return;
        }
        amount = *typed;
    }
    // atol gives 0 for an empty or non-numeric mode; "01" becomes 1.
    mode_ = std::atol(mode.c_str());
    if (win::Window* w = Child(kIdentifier)) {
        identifier_ = w->Text();
        if (identifier_.size() > 30)
            identifier_.resize(30);
    }
    amount_ = amount;
    EndDialog(cmd::Ok);
}

// --- UserCash ----------------------------------------------------------------------------------

UserCash::UserCash() : ABaseFormView("UserCash", (RegisterCashTemplates(), kTemplate)) {
    // These settings are read once, when the page is made. A change to them reaches a new page,
    // not one already open.
    receipt_ = CashReceiptSetting();
    payTransferred_ = SettingIsYes("AllowPayOnTransfered");
    waiveTransferred_ = SettingIsYes("AllowWaiveOnTransfered");
    // The sort order of the last page, cut to 20 characters; the destructor writes back whatever
    // is chosen by then.
    ReadProgramGuiSysSetting("CashList", "UserCashSortType", "CASH-1", sortCode_, 21, 1, 0);
    if (sortCode_.size() > 20)
        sortCode_.resize(20);
    AddTabCtrl(kTabs, 4);
    AddListBox(kList);
    for (int id : {7219, 7216, 7215, 7221, 7217}) AddStatic(id);
    for (int id : {kBalance, kFines, kTransferred, kSelectedSum}) AddFloatDisplay(id, 12, 2);
    AddFloatEdit(kPaySumEdit, 12, 2);
    AddStatic(kSortLabel);
    AddExpandCombo(kSort, "", "CASH-SORT-TYPE", nullptr, 0, AExpand_Combo::kNoFirstEntry);
    for (int id : {kPaySum, kPaySelected, kNew, kWaive, kPartialWaive, kPrint, kSubTotal, kLog, kNote}) AddButton(id);
}

UserCash::~UserCash() { WriteProgramGuiSysSetting("CashList", "UserCashSortType", sortCode_); }

const win::MessageMap& UserCash::ClassMessageMap() {
    static const win::MessageMap map{&ABaseFormView::ClassMessageMap(),
                                     {win::MapMessage(kTabChanged, &UserCash::OnTabMessage)}};
    return map;
}

win::LResult UserCash::OnTabMessage(win::WParam tab, win::LParam) {
    OnTabChanged(static_cast<int>(tab));
    return 0;
}

// A button's handler decides for itself whether it may act. The command counts as handled even
// when the handler refuses, so it is not passed to the base class as well.
bool UserCash::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (id == kList && code == win::notify::ListSelChange) {
        OnSelectionChanged();
        return true;
    }
    if (id == kSort && code == win::notify::ComboSelChange) {
        OnSortChanged();
        return true;
    }
    if (code == win::notify::Clicked) {
        switch (id) {
            case kPaySum: OnPaySum(); return true;
            case kPaySelected: OnPaySelected(); return true;
            case kNew: OnNew(); return true;
            case kWaive: OnWaive(); return true;
            case kPartialWaive: OnPartialWaive(); return true;
            case kPrint: OnPrint(); return true;
            case kSubTotal: OnSubTotal(); return true;
            case kLog: OnCirculationLog(); return true;
            case kNote: OnCashNote(); return true;
            default: break;
        }
    }
    return ABaseFormView::OnCommand(id, code, control, result);
}

// A null pointer is ignored, so an earlier page set stays in force. OnCirculationLog needs one to
// open the log.
void UserCash::SetOwnerPage(TreePageSet* pages) {
    if (pages != nullptr) {
        pageSet_ = pages;
        SetTreePageSet(pages);
    }
}

void UserCash::LinkDetail(win::Window* detail) { SetExpandForm(dynamic_cast<UserCashExpand*>(detail)); }

void UserCash::OnInitialUpdate() {
    // Asked before the base call, while a first run can still be told from a repeated one. The
    // setup below must run once.
    const bool first = !IsInitialised();
    ABaseFormView::OnInitialUpdate();
    if (!first)
        return;
    // The tabs differ in their filter, not in their controls, so everything but the tab strip
    // itself is placed on every screen.
    for (const FormControlRecord& r : ControlRecords())
        if (r.controlId != kTabs)
            SetControlScreen(r.controlId, form_screen::kEvery);
    // A first screen outside 0 to 3 falls back to tab 0, since there are four filters.
    tab_ = FirstScreen() >= 0 && FirstScreen() < 4 ? FirstScreen() : 0;
    ShowScreen(tab_);
    SelectFilter(tab_);
    for (int id : {kPaySelected, kWaive, kPartialWaive, kPrint, kLog, kNote}) EnableControl(id, false);
    for (int id : {kNew, kSubTotal}) EnableControl(id, true);
    List().SetOwnerData(&C0705Request::Instance());
}

void UserCash::AddToResizer() {
    const int wide = anchor::Left | anchor::Right | anchor::Top | anchor::Bottom;
    for (int id : {kTabs, kList}) Resizer().AddControl(Child(id), wide, id);
    for (int id : {kPaySum, kPaySelected, kNew, kWaive, kPartialWaive, kPrint, kSubTotal, kLog, kNote})
        Resizer().AddControl(Child(id), anchor::Right | anchor::Top, id);
    for (int id : {7219, 7215, 7221, 7217, 7216, kBalance, kTransferred, kSelectedSum, kPaySumEdit, kFines,
                   kSortLabel, kSort})
        Resizer().AddControl(Child(id), anchor::Right | anchor::Bottom, id);
}

// Relies on the constructor having added kList as a list box; the result is used without a test.
AListBox& UserCash::List() { return static_cast<AListBox&>(*GetControl(kList, BDLG_ALISTBOX)); }

// Asks for the waiting flag too, because an enabled button alone does not say whether a payment is
// still out. The handlers call this before anything else.
bool UserCash::Usable(int id) { return search::ControlUsable(*this, id) && !g_cashWaiting; }

// Works for an amount field and for a plain text control, so callers need not know which kind the
// template has.
void UserCash::ShowMoney(int id, vorla::Money value) {
    if (AFloatNumberEdit* e = FloatEdit(*this, id)) {
        e->SetMoney(value);
        return;
    }
    if (win::Window* w = Child(id))
        w->SetText(value.Format());
}

// The counterpart of ShowMoney. An absent control or unreadable text gives zero, which PayTotal
// takes as nothing to pay.
vorla::Money UserCash::ShownMoney(int id) {
    if (AFloatNumberEdit* e = FloatEdit(*this, id))
        return e->GetMoney().value_or(vorla::Money{});
    win::Window* w = Child(id);
    return w != nullptr ? vorla::Money::Parse(w->Text()).value_or(vorla::Money{}) : vorla::Money{};
}

void UserCash::RefreshForm() {
    // ClearForm switches the form off, so it is switched on first, before the patron is known to
    // be there.
    SetFormEnabled(1);
    const CirculationContext& c = Context();
    if (!c.HasCurrentPatron() || !c.HasLibrary()) {
        ClearForm();
        return;
    }
    if (auto* combo = dynamic_cast<AExpand_Combo*>(Child(kSort))) {
        // The list is filled for the current library before a code is selected, since the code has
        // to be found among its entries.
        combo->SetListSource(c.libraryCode.c_str(), c.libraryCode.c_str());
        if (sortCode_.empty())
            combo->SetCurSel(0);
        else
            combo->SelectCode(sortCode_);
    }
    // Takes the code now selected and loads the list, so the refresh needs no load of its own.
    OnSortChanged();
}

void UserCash::OnSortChanged() {
    const CirculationContext& c = Context();
    if (c.patronId.empty() || c.libraryCode.empty())
        return;
    if (auto* combo = dynamic_cast<AExpand_Combo*>(Child(kSort))) {
        const std::string code = combo->SelectedCode();
        // With nothing selected the previous code stays; an empty one does not replace it.
        if (!code.empty())
            sortCode_ = code.substr(0, 20);
    }
    ReloadList();
}

void UserCash::OnTabChanged(int tab) {
    tab_ = tab;
    const CirculationContext& c = Context();
    if (c.HasCurrentPatron() && c.HasLibrary())
        SelectFilter(tab);
    else
        ClearForm();
}

void UserCash::SelectFilter(int tab) {
    // No tab at all leaves both the filter and the list alone.
    if (tab == -1)
        return;
    // Indexed by tab number. The first entry is the same "OT" that PayTotal sets by hand, so the
    // two must change together.
    static const char* const kFilters[] = {"OT", "C", "W", ""};
    // A number outside the table keeps the former filter, and the list is still loaded again
    // below.
    if (tab >= 0 && tab < 4)
        filter_ = kFilters[tab];
    const CirculationContext& c = Context();
    if (c.HasCurrentPatron() && c.HasLibrary())
        ReloadList();
}

// Reads the account for the current patron, filter and sort. Returns 0 after a full refresh,
// otherwise the status of the failed load. PayTotal depends on that value and pays nothing unless
// it is 0. The buttons that act on lines go off first and come back through OnSelectionChanged
// once lines are there.
int UserCash::ReloadList() {
    for (int id : {kPaySelected, kWaive, kPartialWaive, kPaySum, kLog, kNote}) EnableControl(id, false);
    for (int id : {kPrint, kSubTotal, kNew}) EnableControl(id, true);
    const CirculationContext& c = Context();
    C0705Request& request = C0705Request::Instance();
    const bool fits = request.SetQuery(c.libraryCode, c.patronId, filter_, sortCode_);
    // The parts are joined with line breaks so that they cannot run together: "AB" with "C" and
    // "A" with "BC" would otherwise give the same key.
    const std::string query = c.libraryCode + '\n' + c.patronId + '\n' + filter_ + '\n' + sortCode_;
    const int status = search::LoadFirstPage(*this, request, fits);
    if (status != 0) {
        // Lines of the same query stay as they were. Lines of another patron, filter or
        // sort would be paid or waived for this one: they go, with their sums.
        if (query == shownQuery_)
            return status;
        // An empty key equals no real query, which holds three line breaks. The next failed load
        // therefore cannot take the cleared list for its own.
        shownQuery_.clear();
        List().FreeLines();
        for (int id : {kBalance, kPaySumEdit, kTransferred, kSelectedSum, kFines}) ShowMoney(id, vorla::Money{});
        haveCurrent_ = false;
        current_ = {};
        if (detail_ != nullptr)
            detail_->ClearForm();
        return status;
    }
    // Noted only after the load succeeded, so the key always describes the lines on display.
    shownQuery_ = query;
    search::ShowLoadedList(List(), request, search::ListFill::kPlaceholders, request.LineToSelect());
    ShowMoney(kBalance, request.Balance());
    ShowMoney(kFines, request.Fines());
    ShowMoney(kTransferred, request.Transferred());
    // Proposes what the patron owes as a positive sum: a balance of -25.00 puts 25.00 in the
    // field, a balance of 10.00 puts zero there.
    ShowMoney(kPaySumEdit, request.Balance().IsNegative() ? -request.Balance() : vorla::Money{});
    // Sets the buttons, the selected sum and the detail page for the line just selected.
    OnSelectionChanged();
    return 0;
}

// Shows a payment's own answer without asking for the list again: the lines become placeholders,
// fetched when needed.
void UserCash::Redisplay(long lineCount, long lineToSelect, vorla::Money balance) {
    AListBox& list = List();
    list.ResetEmptyLines(static_cast<int>(lineCount), true);
    ShowMoney(kBalance, balance);
    ShowMoney(kPaySumEdit, balance.IsNegative() ? -balance : vorla::Money{});
    // An index of -1 clears the whole selection, as in the Windows list box message.
    list.SetSel(-1, false);
    // The server counts lines from 1, the list from 0: 3 selects index 2. A zero or a number past
    // the end selects nothing.
    if (lineToSelect > 0 && lineToSelect <= lineCount)
        list.SetSel(static_cast<int>(lineToSelect - 1), true);
    OnSelectionChanged();
}

void UserCash::ShowMovedMoney(long lineToSelect, vorla::Money balance) {
    // A payment or waiver moves the fines and the transferred sums as well as the balance,
    // and the patron tree's cash title: the account is read again as it now stands. The
    // balance stays the one the payment answered.
    if (ReloadList() == 0) {
        // ReloadList has just filled these fields and chosen a line from its own answer, so the
        // payment's values are set over them afterwards.
        ShowMoney(kBalance, balance);
        ShowMoney(kPaySumEdit, balance.IsNegative() ? -balance : vorla::Money{});
        AListBox& list = List();
        list.SetSel(-1, false);
        if (lineToSelect > 0 && lineToSelect <= list.LineCount())
            list.SetSel(static_cast<int>(lineToSelect - 1), true);
        OnSelectionChanged();
    }
    // Outside the test: the tree titles are refreshed even when the list could not be read again.
    RefreshPatronTreeTitles();
}

void UserCash::AfterUnknownOutcome() {
    // The list shows what the server holds now; staff look there before paying again.
    ReloadList();
}

void UserCash::ClearForm() {
    // Without this a failed load for the same query would be taken for one whose lines are still
    // on display, and the emptied list would stay unexplained.
    shownQuery_.clear();
    List().FreeLines();
    for (int id : {kBalance, kPaySumEdit, kTransferred, kSelectedSum, kFines}) ShowMoney(id, vorla::Money{});
    if (auto* combo = dynamic_cast<AExpand_Combo*>(Child(kSort)))
        combo->ResetContent();
    haveCurrent_ = false;
    current_ = {};
    SetFormEnabled(0);
    if (detail_ != nullptr)
        detail_->ClearForm();
}

// Reads the key text stored with the line, not its visible columns. A placeholder has no such text
// yet, so callers that need real values go through FetchSelection first.
CashLine UserCash::LineAt(int index) {
    CashLine line;
    const std::string key = search::LineKeyText(List(), index);
    ParseCashLine(line, key.c_str());
    return line;
}

// State "O" is payable in any case, state "T" only when the setting read by the constructor allows
// it. Other states are not.
bool UserCash::Payable(const CashLine& line) const {
    return line.transactionState == "O" || (line.transactionState == "T" && payTransferred_);
}

// Has its own setting for state "T", apart from the one for paying, and needs flag37 in addition.
bool UserCash::Waivable(const CashLine& line) const {
    return line.flag37 && (line.transactionState == "O" || (line.transactionState == "T" && waiveTransferred_));
}

void UserCash::OnSelectionChanged() {
    AListBox& list = List();
    const std::vector<int> selected = list.GetSelItems();
    // One placeholder among the selected lines is enough to give up on the sum. The action buttons
    // still go on, since FetchSelection loads the lines when one of them is pressed.
    for (int index : selected)
        if (list.IsEmptyLine(index)) {
            // The sum waits for the lines; the actions fetch them first.
            haveCurrent_ = false;
            current_ = {};
            for (int id : {kPaySelected, kWaive, kPartialWaive}) EnableControl(id, true);
            return;
        }
    vorla::Money sum{};
    // Lines that may not be paid are left out of the sum. With -5.00 in state "O" and -3.00 in
    // state "T" while the setting is off, the field shows -5.00, not -8.00.
    for (int index : selected) {
        const CashLine line = LineAt(index);
        if (Payable(line))
            sum += line.amount;
    }
    ShowMoney(kSelectedSum, sum);
    const bool one = selected.size() == 1;
    EnableControl(kNote, one);
    EnableControl(kLog, one);
    for (int id : {kPaySelected, kWaive, kPartialWaive}) EnableControl(id, !selected.empty());
    EnableControl(kPaySum, true);
    // A current line exists only when exactly one is selected. Otherwise an empty line goes to the
    // detail page, which clears itself because the key is empty.
    haveCurrent_ = one;
    current_ = one ? LineAt(selected.front()) : CashLine{};
    if (detail_ != nullptr)
        detail_->ShowTransaction(current_);
}

// Fills `lines` and makes sure their contents are loaded. True also comes back for an empty
// selection, so callers that need a line must test for that themselves.
bool UserCash::FetchSelection(std::vector<int>& lines, bool limit) {
    AListBox& list = List();
    lines = list.GetSelItems();
    // Tested before loading, so a selection that is too large costs no requests.
    if (limit && lines.size() > static_cast<std::size_t>(kMaxSelected)) {
        ShowMessage(this, "CashTooManySelected", "d", {kMaxSelected});
        return false;
    }
    if (!search::LoadPlaceholderPages(this, list, lines))
        return false;
    // Sum, buttons and detail may have been left open while the lines were placeholders, so they
    // are worked out again now.
    OnSelectionChanged();
    return true;
}

// Gathers the keys and the sum of the lines that pass `ok`, which is Payable or Waivable. It
// appends to `keys` and adds to `sum`, so both must start empty. True does not mean that a key was
// found; callers check the list.
bool UserCash::CollectKeys(const std::vector<int>& lines, bool (UserCash::*ok)(const CashLine&) const,
                           const char* refusal, std::vector<std::string>& keys, vorla::Money& sum) {
    bool asked = false;
    for (int index : lines) {
        const CashLine line = LineAt(index);
        if (!(this->*ok)(line)) {
            // The question comes once, at the first refused line. An answer of 1 leaves out this
            // line and later refused ones without asking again; any other answer stops the whole
            // action.
            if (!asked) {
                asked = true;
                if (ShowMessage(this, refusal, "") != 1)
                    return false;
            }
            continue;
        }
        keys.push_back(line.text12);
        sum += line.amount;
    }
    return true;
}

// Fills in what payments and waivers from this page share. The caller adds amount, keys and mode,
// and a waiver replaces the receipt value.
CashPayment UserCash::Payment(CashOp op) const {
    const CirculationContext& c = Context();
    CashPayment p;
    p.op = op;
    p.library = c.libraryCode;
    p.patronId = c.patronId;
    p.statusFilter = filter_;
    p.receipt = receipt_;
    return p;
}

// Brings the page up to date after a call. A failed or refused one changes nothing here, as
// SendCashPayment has already shown its error.
void UserCash::Finish(CashOutcome outcome, bool printFirst) {
    if (outcome == CashOutcome::kDone) {
        // Paying lines prints their receipt before the list changes; every other
        // payment and waiver shows the account as it now stands first.
        const std::string library = Context().libraryCode;
        if (printFirst)
            PrintCashReceipt(library);
        const C0708Request& r = C0708Request::Instance();
        // Copied now because the value is used twice, and the second use comes after the list has
        // been redrawn and perhaps the receipt printed.
        const long lineToSelect = r.LineToSelect();
        Redisplay(r.LineCount(), lineToSelect, r.Balance());
        if (!printFirst)
            PrintCashReceipt(library);
        ShowMovedMoney(lineToSelect, r.Balance());
    } else if (outcome == CashOutcome::kUnknown) {
        AfterUnknownOutcome();
    }
}

void UserCash::OnPaySum() {
    if (!Usable(kPaySum))
        return;
    const AFloatNumberEdit* e = FloatEdit(*this, kPaySumEdit);
    // Without the amount field there is no value either, so both cases end in the same message and
    // nothing is sent.
    const std::optional<vorla::Money> typed = e != nullptr ? e->GetMoney() : std::optional<vorla::Money>();
    if (!typed) {
        ShowMessage(this, "CashAmountTooLong", "");
        return;
    }
    const vorla::Money v = *typed;
    if (v.IsZero())
        return;
    // The dialog wants a variable it may write to. The field is hidden there, so `v`, not this
    // copy, goes into the request.
    vorla::Money shown = v;
    long mode = 0;
    PayCash dialog(this, shown, PaymentConfirmText(!v.IsNegative(), v.Abs()), mode, false);
    if (dialog.DoModal() != cmd::Ok)
        return;
    CashPayment p = Payment(CashOp::kSumP);
    p.amount = v;
    p.paymentMode = mode;
    p.paymentId = dialog.GetPaymentIdentifier();
    Finish(SendCashPayment(this, p), false);
}

void UserCash::OnPaySelected() {
    if (!Usable(kPaySelected))
        return;
    EnableControl(kPaySelected, false);
    // Its destructor switches the button on again whichever return is taken, so no path through
    // this method can leave it off.
    struct Reenable {
        UserCash* form;
        ~Reenable() { form->EnableControl(kPaySelected, true); }
    } reenable{this};
    std::vector<int> lines;
    if (!FetchSelection(lines, true))
        return;
    if (lines.empty()) {
        ShowMessage(this, "NoReleventPaymentTransactions", "");
        return;
    }
    std::vector<std::string> keys;
    vorla::Money sum{};
    // A refusal by the staff ends here. An empty result after agreeing is a different case and
    // gets the message below.
    if (!CollectKeys(lines, &UserCash::Payable, "NoPaymentOnTransaction", keys, sum))
        return;
    if (keys.empty()) {
        ShowMessage(this, "NoReleventPaymentTransactions", "");
        return;
    }
    // x above 0 is money due to the patron; at or below 0 the patron pays -x.
    const vorla::Money x = sum;
    // Decides who pays. A sum of exactly zero counts as the patron paying, and the test after the
    // dialog then refuses it unless a higher amount was entered.
    const bool fromPatron = !(x > vorla::Money{});
    vorla::Money entered = fromPatron ? -x : x;
    long mode = 0;
    // The amount can be changed only when the patron pays; money due to the patron goes out in
    // full. `entered` starts as the full sum and holds the accepted one afterwards.
    PayCash dialog(this, entered, PaymentConfirmText(fromPatron, entered), mode, fromPatron);
    if (dialog.DoModal() != cmd::Ok)
        return;
    const vorla::Money sent = fromPatron ? -entered : entered;
    if (fromPatron && !(entered > vorla::Money{})) {
        // Zero or less would turn the payment around.
        ShowMessage(this, "InvalidSumForPayment", "");
        return;
    }
    // An unchanged sum pays the lines themselves, a changed one pays a sum towards them. For lines
    // of -7.00 and -5.00, x is -12.00 and the field starts at 12.00. Left alone, -12.00 goes out
    // as kMultiP; changed to 10.00, it goes out as -10.00 with kMulSumP.
    CashPayment p = Payment(sent == x ? CashOp::kMultiP : CashOp::kMulSumP);
    p.keys = keys;
    p.amount = sent;
    p.paymentMode = mode;
    p.paymentId = dialog.GetPaymentIdentifier();
    p.printout = "LineLetter";
    Finish(SendCashPayment(this, p), true);
}

// Pays the whole balance, whichever tab was open. The first tab and its filter are set here
// directly, so the list that is read again below does not depend on a tab message arriving.
void UserCash::PayTotal() {
    if (g_cashWaiting)
        return;
    if (auto* tabs = dynamic_cast<win::TabStrip*>(Child(kTabs)))
        tabs->SetCurSel(0);
    tab_ = 0;
    filter_ = "OT";
    const CirculationContext& c = Context();
    if (!c.HasCurrentPatron() || !c.HasLibrary())
        return;
    // A balance that could not be reloaded is not paid.
    if (ReloadList() != 0)
        return;
    // Taken from the balance field that ReloadList has just filled, so the sum paid is the one
    // staff see.
    const vorla::Money x = ShownMoney(kBalance);
    if (x.IsZero())
        return;
    vorla::Money shown = x;
    long mode = 0;
    PayCash dialog(this, shown, PaymentConfirmText(x.IsNegative(), x.Abs()), mode, false);
    if (dialog.DoModal() != cmd::Ok)
        return;
    CashPayment p = Payment(CashOp::kTotalP);
    // The balance keeps its sign while the dialog shows it without: for -30.00 the sentence names
    // 30.00 and the request carries -30.00.
    p.amount = x;
    p.paymentMode = mode;
    p.paymentId = dialog.GetPaymentIdentifier();
    Finish(SendCashPayment(this, p), false);
}

void UserCash::OnWaive() {
    if (!Usable(kWaive))
        return;
    std::vector<int> lines;
    if (!FetchSelection(lines, true))
        return;
    std::vector<std::string> keys;
    vorla::Money sum{};
    if (!CollectKeys(lines, &UserCash::Waivable, "NoWaiveOnTransaction", keys, sum))
        return;
    // An empty selection also ends here, since no line means no key.
    if (keys.empty()) {
        ShowMessage(this, "NoReleventWaiveTransactions", "");
        return;
    }
    std::string text;
    if (RunPromptDialogEx(this, "WaiveText", text, 100, 0, false) != cmd::Ok)
        return;
    CashPayment p = Payment(CashOp::kMultiW);
    p.keys = keys;
    // A waiver sets this value itself and does not use the one from the settings. No amount is set
    // either, as the request for whole lines takes none.
    p.receipt = 1;
    p.waiverText = text;
    Finish(SendCashPayment(this, p), false);
}

void UserCash::OnPartialWaive() {
    if (!Usable(kPartialWaive))
        return;
    std::vector<int> lines;
    if (!FetchSelection(lines, true))
        return;
    if (lines.empty()) {
        ShowMessage(this, "NoPartialWaiveOnTransaction", "");
        return;
    }
    std::vector<std::string> keys;
    vorla::Money sum{};
    if (!CollectKeys(lines, &UserCash::Waivable, "NoWaiveOnTransaction", keys, sum))
        return;
    // The positive sum owed on the debit lines.
    const vorla::Money t = -sum;
    std::string text;
    vorla::Money s = t;
    if (RunTextMoneyPromptDialog(this, "PartialWaiveTextAndFloat", text, 100, s, 12) != cmd::Ok)
        return;
    if (!(s > vorla::Money{}) || s > t) {
        ShowMessage(this, "InvalidSumForPartialWaive", "");
        return;
    }
    // The prompt starts at the full sum, and keeping it is a full waiver. For -8.00 and -4.00 the
    // limit is 12.00: entering 12.00 sends kMultiW, 5.00 sends kPartialW with -5.00, and 15.00 is
    // refused.
    CashPayment p = Payment(s == t ? CashOp::kMultiW : CashOp::kPartialW);
    p.keys = keys;
    p.receipt = 1;
    p.waiverText = text;
    p.amount = -s;
    Finish(SendCashPayment(this, p), false);
}

void UserCash::OnNew() {
    if (!Usable(kNew))
        return;
    long lineToSelect = 0, lineCount = 0;
    vorla::Money balance{};
    int status = 0;
    CashForm dialog(this, Context().patronId, 0, 0, &lineToSelect, &lineCount, &balance, filter_, status);
    // The constructor has already shown the error and returned before adding its controls, so the
    // dialog must not be run.
    if (status != 0)
        return;
    if (dialog.DoModal() == cmd::Ok) {
        // The three values are filled in by the dialog only when the server accepted the new
        // transaction, which is the one case that ends in Ok.
        Redisplay(lineCount, lineToSelect, balance);
        ShowMovedMoney(lineToSelect, balance);
    } else if (dialog.OutcomeUnknown())
        AfterUnknownOutcome();
}

void UserCash::OnPrint() {
    if (!Usable(kPrint))
        return;
    const CirculationContext& c = Context();
    const requests::PrintoutParams params = LoadDeskPrintout("TransLetter");
    std::string filter = filter_;
    if (!filter.empty()) {
        // Asked only while a filter is in force. An answer of 1 drops it for this print, 3 stops,
        // and any other prints with the tab's filter. The page's own filter_ stays as it was
        // because a copy is changed.
        const int answer = ShowMessage(this, "CashSummeryPrintAll", "");
        if (answer == 3)
            return;
        if (answer == 1)
            filter.clear();
    }
    HideBubbleMessage();
    RequestResult out;
    // A plain wait without the money flag: printing records nothing, so it does not have to hold
    // back payments.
    BeginServerWait();
    C0704Request::Instance().Execute(out, c.libraryCode, c.patronId, filter, params);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return;
    }
    PrintDeskFile(c.libraryCode, C0704Request::Instance().PrintoutFile());
}

void UserCash::OnSubTotal() {
    if (!Usable(kSubTotal))
        return;
    int status = 0;
    // Asks the server while it is being built, so the status has to be tested before the dialog is
    // run.
    CashSubTotal dialog(this, Context().patronId, status);
    if (status == 0)
        dialog.DoModal();
}

void UserCash::OnCirculationLog() {
    // Needs exactly one selected line, loaded, since haveCurrent_ is false for none, several or a
    // placeholder.
    if (!Usable(kLog) || pageSet_ == nullptr || !haveCurrent_)
        return;
    CirculationLogObject object;
    object.library = Context().libraryCode;
    object.patronId = Context().patronId;
    object.logType = "CASH";
    object.cashKey1 = current_.text0;
    object.cashKey2 = current_.text12;
    if (auto* pages = dynamic_cast<UserTreePages*>(pageSet_))
        pages->ShowCirculationLog(object);
}

// Reads the stored note, lets staff edit it and writes it back for the same keys. Leaving the
// prompt in any way but Ok writes nothing.
void UserCash::OnCashNote() {
    if (!Usable(kNote))
        return;
    std::vector<int> lines;
    if (!FetchSelection(lines, true) || lines.empty())
        return;
    std::vector<std::string> keys;
    for (int index : lines) keys.push_back(LineAt(index).text12);
    const CirculationContext& c = Context();
    C0708Request& request = C0708Request::Instance();
    RequestResult out;
    BeginServerWait();
    request.GetNote(out, c.libraryCode, c.patronId, keys);
    EndServerWait();
    // Without the stored note the prompt would start empty and overwrite it.
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return;
    }
    // A copy, so the prompt edits this text and not the record inside the shared request.
    std::string note = request.GetRecord().note;
    if (RunPromptDialogEx(this, "CashNote", note, 500, 0, false) != cmd::Ok)
        return;
    BeginServerWait();
    request.Note(out, c.libraryCode, c.patronId, keys, note);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return;
    }
    if (ReloadList() != 0)
        return;
    AListBox& list = List();
    list.SetSel(-1, false);
    // The index was taken before the reload, and the list may have become shorter since then. If
    // the line is gone, nothing is selected.
    if (lines.front() < list.LineCount())
        list.SetSel(lines.front(), true);
    OnSelectionChanged();
}

// --- UserCashExpand -----------------------------------------------------------------------------

UserCashExpand::UserCashExpand() : ABaseFormView("UserCashExpand", (RegisterCashTemplates(), kTemplate)) {
    AddTabCtrl(kTabs, 1);
    AddTabBrowser(kBrowser);
    AddButton(kPrint);
}

void UserCashExpand::LinkList(win::Window* list) {
    // Only a UserCash can be linked; any other window is ignored.
    if (auto* cash = dynamic_cast<UserCash*>(list))
        cash->LinkDetail(this);
}

void UserCashExpand::OnInitialUpdate() {
    const bool first = !IsInitialised();
    ABaseFormView::OnInitialUpdate();
    if (first)
        EnableControl(kPrint, false);
}

void UserCashExpand::AddToResizer() {
    const int wide = anchor::Left | anchor::Right | anchor::Top | anchor::Bottom;
    for (int id : {kTabs, kBrowser}) Resizer().AddControl(Child(id), wide, id);
    Resizer().AddControl(Child(kPrint), anchor::Right | anchor::Top, kPrint);
}

bool UserCashExpand::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (id == kPrint && code == win::notify::Clicked) {
        OnPrint();
        return true;
    }
    return ABaseFormView::OnCommand(id, code, control, result);
}

// Shows one transaction, asking the server for its detail. Returns 1 only when that detail
// arrived. UserCash calls it on selection changes, with an empty line when there is no single one
// to show.
int UserCashExpand::ShowTransaction(const CashLine& line) {
    SetFormEnabled(1);
    key_ = line.text12;
    // Off until the detail is there. A failed request returns with the button still off and the
    // pages cleared, so the former transaction does not stay on view.
    EnableControl(kPrint, false);
    auto* browser = dynamic_cast<ATabBrowser*>(Child(kBrowser));
    if (browser != nullptr)
        browser->ClearPages();
    const CirculationContext& c = Context();
    // An empty key is the usual way to clear the page and is no error.
    if (!c.HasCurrentPatron() || !c.HasLibrary() || key_.empty()) {
        ClearForm();
        return 0;
    }
    HideBubbleMessage();
    RequestResult out;
    BeginServerWait();
    C0710Request::Instance().Execute(out, c.libraryCode, c.patronId, key_);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return 0;
    }
    const std::string& text = C0710Request::Instance().Detail();
    if (browser != nullptr)
        browser->SetHtmlText(text);
    EnableControl(kPrint, !text.empty());
    return 1;
}

void UserCashExpand::ClearForm() {
    key_.clear();
    if (auto* browser = dynamic_cast<ATabBrowser*>(Child(kBrowser)))
        browser->ClearPages();
    EnableControl(kPrint, false);
    SetFormEnabled(0);
}

void UserCashExpand::OnPrint() {
    // Prints the transaction this page last showed, by key_, and does not look at the list's
    // selection.
    if (!search::ControlUsable(*this, kPrint) || key_.empty())
        return;
    const CirculationContext& c = Context();
    const requests::PrintoutParams params = LoadDeskPrintout("SingleCashTrans");
    HideBubbleMessage();
    RequestResult out;
    BeginServerWait();
    C0703Request::Instance().Execute(out, c.libraryCode, c.patronId, key_, params);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return;
    }
    PrintDeskFile(c.libraryCode, C0703Request::Instance().PrintoutFile());
}

// --- CashSubTotal -------------------------------------------------------------------------------

CashSubTotal::CashSubTotal(win::Window* parent, const std::string& patronId, int& status)
    : ABaseDialog(parent, "CashSubTotal", (RegisterCashTemplates(), kTemplate)) {
    // The request runs here, before the dialog exists on screen. On failure the status goes back
    // to the caller and no control is added, so the caller must not run the dialog.
    status = 0;
    RequestResult out;
    BeginServerWait();
    C0711Request::Instance().Execute(out, Context().libraryCode, patronId);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(parent, out, true);
        status = out.status;
        return;
    }
    AddListBox(kList);
    AddStatic(7140);
    AddStatic(7141);
    AddFloatDisplay(kTotal, 12, 2);
    AddFloatDisplay(kTransferred, 12, 2);
    AddButton(cmd::Cancel);
    AddButton(cmd::Help);
    AddStatic(98);
}

bool CashSubTotal::OnInitDialog() {
    // The list takes what the dialog grows; the buttons keep to its right edge, the sums
    // to its lower left.
    AnchorControl(*this, cmd::Cancel, 10);
    AnchorControl(*this, cmd::Help, 10);
    // The casts bring the class's own ids and the plain numbers to one type, which a braced loop
    // list needs.
    for (int id : {static_cast<int>(kTotal), static_cast<int>(kTransferred), 7140, 7141}) AnchorControl(*this, id, 5);
    AnchorControl(*this, kList, 15);
    AnchorControl(*this, 98, 14);
    const bool r = ABaseDialog::OnInitDialog();
    // The answer the constructor fetched, still held by the shared request.
    const C0711Request& request = C0711Request::Instance();
    if (auto* list = dynamic_cast<AListBox*>(Child(kList))) {
        const requests::KeptList& items = request.Items();
        if (request.ItemCount() > 0 && items.HasHeading())
            list->SetHeaderFormat(items.Heading());
        for (std::size_t i = 0; i < items.Lines(); ++i) list->AddLine(items.Line(i));
    }
    if (win::Window* w = Child(kTotal))
        w->SetText(request.Total().Format());
    if (win::Window* w = Child(kTransferred))
        w->SetText(request.Transferred().Format());
    return r;
}


// --- CashForm -----------------------------------------------------------------------------------

namespace {

// A static inside the function is built at its first use, so SetItemFinder works however early it
// is called. Until then the finder is empty and the button that needs it stays off.
CashForm::ItemFinder& Finder() {
    static CashForm::ItemFinder finder;
    return finder;
}

constexpr int kEnterNotice = 1135;

}  // namespace

void CashForm::SetItemFinder(ItemFinder finder) { Finder() = std::move(finder); }


CashForm::CashForm(win::Window* parent, const std::string& patronId, long documentNumber, long itemSequence,
                   long* lineToSelect, long* lineCount, vorla::Money* balance, const std::string& statusFilter,
                   int& status)
    : AScreenDialog(parent, "CashForm", 0, (RegisterCashTemplates(), kTemplate)),
      patronId_(patronId),
      statusFilter_(statusFilter),
      documentNumber_(documentNumber),
      itemSequence_(itemSequence) {
    status = 0;
    C0706Request& request = C0706Request::Instance();
    // The request object is shared, so what an earlier form left in its record is cleared before
    // Init uses it.
    request.ResetRecord();
    RequestResult out;
    BeginServerWait();
    request.Init(out, Context().libraryCode, patronId_, documentNumber_, itemSequence_);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(parent, out, true);
        status = out.status;
        return;
    }
    // Stored only after Init succeeded. OnOK writes through these pointers, so the caller's
    // variables must outlive the dialog.
    lineToSelect_ = lineToSelect;
    lineCount_ = lineCount;
    balance_ = balance;
    C0706Record& r = request.GetRecord();
    if (DateFormatter* dates = GetDateFormatter())
        r.date = dates->TodayNumber();
    // These starting values are set after Init so that they stand over whatever its answer left in
    // the record.
    r.code = "L";
    r.sumSign = "D";
    r.status = "O";
    for (int id : {6121, 6072, 6203, 6070, 6175, 6141, 6097, 6159, 6188, kStatus}) AddStatic(id);
    AddReturnEdit(kBarcode, 30);
    AddBitmapButton(kFind);
    AddListBox(kList);
    AddEdit(kDocument, 9);
    AddEdit(kSequence, 6);
    const char* library = Context().libraryCode.c_str();
    AddExpandEdit(kType, 4, 0, library, "Z31-TYPE", nullptr);
    AddRadioButton(kDebit);
    AddRadioButton(kCredit);
    AddFloatEdit(kSum, 12, 2);
    AddEdit(kKeyText, 100);
    AddEdit(kDescription, 100);
    AddExpandEdit(kSubLibrary, 5, 0, library, "CASH-SUB-LIBRARY", library);
    AddEdit(kTarget, 20);
    AddButton(cmd::Ok);
    AddButton(cmd::Cancel);
    AddButton(cmd::Help);
    SetStatusControl(kStatus, 1);
    // The field positions a server error names.
    for (auto [id, position] : {std::pair{kDocument, 1}, {kSequence, 2}, {kType, 3}, {kSum, 4}, {kTarget, 5},
                                {kSubLibrary, 6}})
        SetControlPosition(id, position);
}

bool CashForm::OnInitDialog() {
    const bool r = AScreenDialog::OnInitDialog();
    // Follows the base call, since it fills child windows.
    ShowRecord();
    // The finder needs its dialogs; without them the button stays off.
    if (win::Window* find = Child(kFind))
        find->Enable(static_cast<bool>(Finder()));
    return r;
}

bool CashForm::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (code == kEnterNotice) {
        switch (id) {
            case kBarcode: OnItemBarcode(); return true;
            case kType: OnTypeChanged(); return true;
            case kSubLibrary: OnSubLibraryChanged(); return true;
            default: break;
        }
    }
    if (id == kFind && code == win::notify::Clicked) {
        OnFindItem();
        return true;
    }
    // Only notes that staff changed a value; the notice then goes on to the base class like any
    // other.
    if ((id == kSum || id == kDescription) && code == win::notify::EditChange)
        OnValueEdited();
    return AScreenDialog::OnCommand(id, code, control, result);
}

void CashForm::SetSum(vorla::Money sum) {
    if (auto* e = FloatEdit(*this, kSum))
        e->SetMoney(sum);
}

// An empty result means the text cannot be taken as money. A control that is not there counts as
// zero instead.
std::optional<vorla::Money> CashForm::Sum() {
    auto* e = FloatEdit(*this, kSum);
    return e != nullptr ? e->GetMoney() : std::optional<vorla::Money>(vorla::Money{});
}

void CashForm::ShowStatus(const std::string& text) {
    if (text.empty())
        ClearStatusText();
    else
        ShowStatusText(text);
}

void CashForm::ShowList() {
    auto* list = dynamic_cast<AListBox*>(Child(kList));
    if (list == nullptr)
        return;
    list->FreeLines();
    const requests::KeptList& items = C0706Request::Instance().Items();
    if (items.HasHeading())
        list->SetHeaderFormat(items.Heading());
    for (std::size_t i = 0; i < items.Lines(); ++i) list->AddLine(items.Line(i));
}

void CashForm::ShowRecord() {
    const C0706Record& r = C0706Request::Instance().GetRecord();
    // Setting a text can raise the same change notice as typing. The flag keeps OnValueEdited from
    // taking the form's own values for edits by staff.
    writing_ = true;
    auto put = [this](int id, const std::string& text) {
        if (win::Window* w = Child(id))
            w->SetText(text);
    };
    put(kDocument, std::to_string(r.documentNumber));
    put(kSequence, std::to_string(r.itemSequence));
    ShowList();
    put(kType, std::to_string(r.type));
    // One sign sets both buttons, so exactly one of them is checked; anything but "D" shows as
    // credit.
    const bool debit = r.sumSign == "D";
    if (auto* b = dynamic_cast<win::Button*>(Child(kDebit)))
        b->SetCheck(debit ? 1 : 0);
    if (auto* b = dynamic_cast<win::Button*>(Child(kCredit)))
        b->SetCheck(debit ? 0 : 1);
    SetSum(r.sum);
    put(kKeyText, r.keyText);
    put(kDescription, r.description);
    put(kTarget, r.target);
    put(kSubLibrary, r.subLibrary);
    writing_ = false;
    edited_ = false;
}

std::string CashForm::FieldText(int id, std::size_t width, bool packed) {
    win::Window* w = Child(id);
    std::string text = w != nullptr ? w->Text() : std::string();
    if (packed) {
        // Blanks go before the cut, so they do not use up the width: "1 234" with width 4 gives
        // "1234", whereas cutting first would lose the last digit.
        std::erase(text, ' ');
        std::erase(text, '\t');
    }
    if (text.size() > width)
        text.resize(width);
    return text;
}

// A setting decides whether blanks and tabs are taken out of the barcode. OnOK compares this same
// form with lastBarcode_, so both must be read through this method.
std::string CashForm::Barcode() {
    std::string value;
    ReadSetting("ItemBarcode", "PackSpaces", "N", value, 8, 1, 0);
    return FieldText(kBarcode, 30, !value.empty() && (value[0] == 'Y' || value[0] == 'y'));
}

// Asks the server again with the shared record as it stands. Returns 0 on success; an error has
// been shown by then, so callers just stop.
int CashForm::SendInit(long documentNumber, long itemSequence) {
    ShowStatus({});
    RequestResult out;
    BeginServerWait();
    C0706Request::Instance().Init(out, Context().libraryCode, patronId_, documentNumber, itemSequence);
    EndServerWait();
    if (out.status != 0)
        ShowRequestError(this, out, true);
    return out.status;
}

// Two calls in a row: the barcode gives document and sequence number, and these then fill the
// form's defaults. False means that one of them failed and its error was shown.
bool CashForm::LookUpBarcode(const std::string& barcode) {
    RequestResult out;
    requests::C0105Request& lookup = requests::C0105Request::Instance();
    BeginServerWait();
    lookup.Execute(out, Context().libraryCode, barcode);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        // Selects the whole text, so the next barcode replaces the one that failed.
        if (auto* edit = dynamic_cast<win::Edit*>(Child(kBarcode)))
            edit->SetSel(0, -1);
        return false;
    }
    documentNumber_ = lookup.documentNumber;
    itemSequence_ = lookup.itemSequence;
    if (SendInit(documentNumber_, itemSequence_) != 0)
        return false;
    // Remembered only once both calls worked, so OnOK looks a failed barcode up again instead of
    // accepting it.
    lastBarcode_ = barcode;
    if (win::Window* w = Child(kDocument))
        w->SetText(std::to_string(documentNumber_));
    if (win::Window* w = Child(kSequence))
        w->SetText(std::to_string(itemSequence_));
    ShowList();
    return true;
}

void CashForm::OnItemBarcode() {
    // The former item is cleared before the lookup. If the new barcode cannot be found, its list
    // and numbers do not stay beside the wrong barcode.
    if (auto* list = dynamic_cast<AListBox*>(Child(kList)))
        list->FreeLines();
    for (int id : {kDocument, kSequence})
        if (win::Window* w = Child(id))
            w->SetText("0");
    documentNumber_ = itemSequence_ = 0;
    lastBarcode_.clear();
    const std::string barcode = Barcode();
    if (!barcode.empty())
        LookUpBarcode(barcode);
}

void CashForm::OnFindItem() {
    win::Window* button = Child(kFind);
    if (!Finder() || button == nullptr || !button->IsEnabled())
        return;
    std::string barcode;
    if (Finder()(this, barcode) != 1)
        return;
    if (win::Window* w = Child(kBarcode))
        w->SetText(barcode);
    // Takes the same road as a barcode that was typed in.
    OnItemBarcode();
}

// Fetches the default sum and description for the type and sub-library now entered, and puts them
// into the form if they differ from what is shown. Staff are asked before values they have typed
// are replaced. `subLibrary` tells that the sub-library field caused the call.
void CashForm::OnDefaultsChanged(bool subLibrary) {
    const long type = std::atol(FieldText(kType, 4, true).c_str());
    const std::string sub = FieldText(kSubLibrary, 5, true);
    if (type == lastType_ && sub == lastSubLibrary_)
        return;
    C0706Record& r = C0706Request::Instance().GetRecord();
    vorla::Money previousSum{};
    std::string previousText;
    // First asks for the defaults of the old sub-library with the present type, to learn whether
    // the new one makes a difference. If both give 5.00 and the same text, the form stays as it
    // is; if the new one gives 8.00, the values are offered.
    if (subLibrary) {
        r.type = type;
        r.subLibrary = lastSubLibrary_;
        if (SendInit(documentNumber_, itemSequence_) != 0)
            return;
        // Copied, because `r` refers to the shared record and the second SendInit fills that
        // again.
        previousSum = r.sum;
        previousText = r.description;
    }
    r.type = type;
    r.subLibrary = sub;
    if (SendInit(documentNumber_, itemSequence_) != 0)
        return;
    // Noted only after the request succeeded, so the same pair is tried again after a failure and
    // not skipped as unchanged.
    lastType_ = type;
    lastSubLibrary_ = sub;
    if (subLibrary && previousSum == r.sum && previousText == r.description)
        return;
    const std::string shownText = FieldText(kDescription, 100, false);
    if (Sum() == std::optional<vorla::Money>(r.sum) && shownText == r.description)
        return;
    // Values that staff have not touched are replaced without a question. After an answer other
    // than 1 the typed ones stay, and edited_ stays set.
    if (edited_ && ShowMessage(this, "ConfirmChangeCashValues", "") != 1)
        return;
    writing_ = true;
    SetSum(r.sum);
    if (win::Window* w = Child(kDescription))
        w->SetText(r.description);
    writing_ = false;
    edited_ = false;
}

void CashForm::OnValueEdited() {
    if (!writing_)
        edited_ = true;
}

// Catches a barcode that was typed or changed without the field's enter notice. An empty one means
// no item and sets the numbers to zero, an unchanged one needs no request, and any other is looked
// up now. False keeps OnOK from going on.
bool CashForm::CheckItemBarcode() {
    const std::string barcode = Barcode();
    if (barcode.empty()) {
        documentNumber_ = itemSequence_ = 0;
        for (int id : {kDocument, kSequence})
            if (win::Window* w = Child(id))
                w->SetText("0");
        return true;
    }
    return barcode == lastBarcode_ || LookUpBarcode(barcode);
}

void CashForm::OnOK() {
    if (g_cashWaiting)
        return;
    if (!CheckItemBarcode())
        return;
    const std::optional<vorla::Money> sum = Sum();
    if (!sum) {
        ShowMessage(this, "CashAmountTooLong", "");
        return;
    }
    // The sum field carries no sign: a negative sum would go out as its absolute value
    // with the sign of Debit or Credit, the opposite of what was typed.
    if (sum->IsNegative()) {
        ShowMessage(this, "CashNegativeSum", "");
        if (win::Window* w = Child(kSum))
            w->SetFocus();
        return;
    }
    C0706Record& r = C0706Request::Instance().GetRecord();
    r.documentNumber = std::atol(FieldText(kDocument, 9, true).c_str());
    r.itemSequence = std::atol(FieldText(kSequence, 6, true).c_str());
    r.type = std::atol(FieldText(kType, 4, true).c_str());
    auto* debit = dynamic_cast<win::Button*>(Child(kDebit));
    // "D" needs the debit button to be there and checked; everything else goes out as "C". The sum
    // itself is sent without a sign.
    r.sumSign = debit != nullptr && debit->GetCheck() == 1 ? "D" : "C";
    r.sum = *sum;
    r.keyText = FieldText(kKeyText, 100, false);
    r.description = FieldText(kDescription, 100, false);
    r.target = FieldText(kTarget, 20, false);
    r.subLibrary = FieldText(kSubLibrary, 5, true);
    ShowStatus({});
    C0706Request& request = C0706Request::Instance();
    RequestResult out;
    {
        // Ends with the scope, so the busy flag and the wait are over before the status is looked
        // at and a message shown.
        WaitingCall waiting;
        request.New(out, Context().libraryCode, patronId_, statusFilter_);
    }
    if (out.status == requests::kStatusFieldError) {
        // The error text in the status line, the focus on the field it names.
        GoPosition(out);
        return;
    }
    if (out.status != 0) {
        if (NothingWasSent(out.status)) {
            ShowRequestError(this, out, true);
            return;
        }
        // It may have been recorded: a second OK here could record it twice.
        ShowMessage(this, "CashOutcomeUnknown", "");
        outcomeUnknown_ = true;
        // Closes as Cancel, and outcomeUnknown_ is what lets the caller tell this from staff
        // giving up. UserCash then reads the list again.
        EndDialog(cmd::Cancel);
        return;
    }
    // Reached only after success. A caller that does not want one of the values may pass null for
    // it.
    if (lineToSelect_ != nullptr)
        *lineToSelect_ = request.LineToSelect();
    if (lineCount_ != nullptr)
        *lineCount_ = request.LineCount();
    if (balance_ != nullptr)
        *balance_ = request.Balance();
    EndDialog(cmd::Ok);
}

// --- Registration --------------------------------------------------------------------------------

void RegisterCashTemplates() {
    // The initialiser of a local static runs once, so each form may call this from its
    // constructor. They do so just before handing their template to the base class, which means
    // the source is registered by the time a template is needed.
    static const bool done = [] {
        win::Templates().AddSource("pelvo patron cash", vorla::templates::CashTemplates());
        return true;
    }();
    (void)done;
}

void RegisterCashViews() {
    RegisterDeskView("UserCash", DeskViewMaker<UserCash>());
    RegisterDeskView("UserCashExpand", DeskViewMaker<UserCashExpand>());
    // Gives the desk 0 for a payment that is done, 2 for an unknown outcome and 1 for everything
    // else, including busy and cancelled.
    GetDeskRunners().cashPayment = [](win::Window* parent, const std::string& patronId, vorla::Money amount,
                                      bool total, vorla::Money& balance) {
        switch (PayFromPanel(parent, patronId, amount, total, balance)) {
            case CashOutcome::kDone: return 0;
            case CashOutcome::kUnknown: return 2;
            default: return 1;
        }
    };
    // Uses other numbers than the runner above: 1 means recorded, 2 unknown, and 0 cancelled or
    // not started. Callers must not mix the two. `balance` is filled only when the result is 1.
    GetDeskRunners().newCash = [](win::Window* parent, const std::string& patronId, vorla::Money& balance) {
        long lineToSelect = 0, lineCount = 0;
        int status = 0;
        CashForm dialog(parent, patronId, 0, 0, &lineToSelect, &lineCount, &balance, "", status);
        if (status != 0)
            return 0;
        if (dialog.DoModal() == cmd::Ok)
            return 1;
        return dialog.OutcomeUnknown() ? 2 : 0;
    };
}

}  // namespace vorla::pelvo
