/*
 * Shows and edits the budget lines that share out one order's or one invoice line's estimated sum,
 * as a page of the order tree or inside a modal dialog. A mode set before the form is refreshed
 * decides which keys go to the server and which buttons show. Fetch leaves the server's answer in
 * a shared request object and Display copies it to the screen, so the two run as a pair. Each
 * change goes through Change, which locks the buttons while the call is out; the caller then
 * fetches again and picks a line. The selected line, the totals and the busy and sum-setting flags
 * are the state these steps share.
 */
#include "murek/orders/OrderBudget.h"

#include <algorithm>
#include <cctype>

#include "OrderBudgetTemplates.h"
#include "acquisitions/AcquisitionsLinks.h"
#include "acquisitions/ChangingRequests.h"
#include "core/BusyIndicator.h"
#include "core/TextTable.h"
#include "forms/AFloatNumberEdit.h"
#include "forms/AListBox.h"
#include "forms/fields/TextConversions.h"
#include "murek/orders/AcquisitionsSession.h"
#include "murek/requests/ArrivalInvoiceLineRequests.h"
#include "murek/requests/BudgetRequests.h"
#include "murek/requests/EncumbranceRequests.h"
#include "picklists/BudgetListDlg.h"
#include "picklists/MessageDialogs.h"
#include "platform/win/Application.h"
#include "platform/win/Controls.h"
#include "platform/win/Template.h"
#include "requests/PickListServices.h"
#include "search/ServerListRoad.h"
#include "search/TextDisplayDlg.h"
#include "shell/NavigateTree.h"
#include "shell/DeskPagePart.h"
#include "shell/DeskPageSet.h"

namespace vorla::murek {

namespace win = vorla::win;
using requests::C0115Request;
using requests::RequestResult;
using search::ControlUsable;
using search::EnableChild;

namespace {

// The function-local static adds the template source once, however many forms are constructed.
void RegisterOrderBudgetTemplates() {
    static const bool done = [] {
        win::Templates().AddSource("murek order budget", vorla::templates::OrderBudgetTemplates());
        return true;
    }();
    (void)done;
}

// The order tree's budget page: the encumbrances of the session's order.
class PagedOrderBudget : public OrderBudget, public DeskPagePart {
  public:
    void SetPageSet(TreePageSet* pages) override { SetTreePageSet(pages); }
    // The keys are taken from the session anew at each refresh, so the page follows a change of
    // order. Without an order the keys become 0 and -1, which Keyed() turns down, so the base
    // refresh empties the form instead of asking the server.
    void RefreshForm() override {
        const AcquisitionsSession* s = GetAcquisitionsSession();
        if (s != nullptr && s->HasOrder())
            SetOrderMode(s->OrderDocument(), s->OrderSequence());
        else
            SetOrderMode(0, -1);
        OrderBudget::RefreshForm();
    }
};

void ShowWindow(ABaseFormView& form, int id, bool show) {
    if (win::Window* child = form.Child(id))
        child->Show(show);
}

}  // namespace

void RegisterOrderBudgetViews() { RegisterDeskView("OrderBudget", DeskViewMaker<PagedOrderBudget>()); }

// Cuts a list line by position: character 0 is 'Y' when the line may be changed, the code starts
// at 1 and may fill 50 characters, the key starts at 51 with up to 15. A line of 60 characters
// gives a 9-character key. The length test matters because substr throws when its start lies past
// the end; a short line gives an empty key.
BudgetLine ParseBudgetLine(std::string_view line) {
    BudgetLine out;
    out.changeable = !line.empty() && line[0] == 'Y';
    out.budgetCode = search::KeyText(line, 1, 50);
    out.key = line.size() > 51 ? std::string(line.substr(51, std::min<std::size_t>(15, line.size() - 51))) : "";
    return out;
}

// Works in whole hundredths to keep floating point out of money. 50 percent of 10.05 is 1005 * 50
// = 50250, plus 50 and divided by 100 gives 503, so 5.03; -10.05 gives -5.03. The negative branch
// flips the sign first because integer division cuts toward zero. Percents outside 0 to 100 are
// clamped.
vorla::Money PercentOf(vorla::Money estimated, int percent) {
    const std::int64_t product = estimated.Hundredths() * std::clamp(percent, 0, 100);
    // Half away from zero.
    const std::int64_t rounded = product >= 0 ? (product + 50) / 100 : -((-product + 50) / 100);
    return vorla::Money::FromHundredths(rounded);
}

// The comma expression registers the templates before the base constructor receives the template
// number.
OrderBudget::OrderBudget() : ABaseFormView("OrderBudget", (RegisterOrderBudgetTemplates(), kTemplate)) {
    AddTabCtrl(kTabs, 1);
    AddListBox(kList);
    for (int id : {kAdd, kModify, kDelete, kBalance, kCreate, int(win::cmd::Cancel)}) AddButton(id);
    AddEdit(kCode, 50);
    AddBitmapButton(kPick);
    AddFloatEdit(kSum, 8, 2);
    AddEdit(kPercent, 3);
    for (int id : {kEstimated, kLocal, kCovered}) AddEdit(id, 16);
    AddEdit(kCurrency, 3);
    for (int id : {6278, 6280, 6209, 6164, 6187, 6169, 6197}) AddStatic(id);
    SetControlPosition(kCode, kCodePosition);
}

OrderBudget::~OrderBudget() = default;

// The cast and the dereference rely on the constructor having added kList as a list box.
AListBox& OrderBudget::Lines() { return static_cast<AListBox&>(*GetControl(kList, BDLG_ALISTBOX)); }

std::string OrderBudget::Library() const {
    const AcquisitionsSession* s = GetAcquisitionsSession();
    return s != nullptr ? s->Library() : std::string();
}

std::string OrderBudget::TextOf(int id) const { return search::TrimmedText(*this, id); }

void OrderBudget::SetTextOf(int id, const std::string& text) {
    if (win::Window* child = Child(id))
        child->SetText(text);
}

// Empties the invoice keys too, because Change sends all keys in either mode and values left from
// an invoice would go out with an order. The owner name selects the text set; texts already on
// screen are reapplied only when the window exists.
void OrderBudget::SetOrderMode(long documentNumber, long sequence) {
    mode_ = 1;
    document_ = documentNumber;
    sequence_ = sequence;
    vendor_.clear();
    invoice_.clear();
    lineSequence_ = budgetYear_ = 0;
    Controls().SetOwnerName("OrderBudget");
    if (IsWindow())
        Controls().ReapplyTexts(*this);
}

// Vendor code and invoice number are cut to 20 and 15 here, so Keyed(), Fetch and Create work with
// the same cut values.
void OrderBudget::SetInvoiceMode(long documentNumber, long sequence, const std::string& vendorCode,
                                 const std::string& invoiceNumber, long lineSequence, long budgetYear) {
    mode_ = 2;
    document_ = documentNumber;
    sequence_ = sequence;
    vendor_ = CutUtf8(vendorCode, 20);
    invoice_ = CutUtf8(invoiceNumber, 15);
    lineSequence_ = lineSequence;
    budgetYear_ = budgetYear;
    Controls().SetOwnerName("InvoiceBudgetList");
    if (IsWindow())
        Controls().ReapplyTexts(*this);
}

const win::MessageMap& OrderBudget::ClassMessageMap() {
    static const win::MessageMap map{&ABaseFormView::ClassMessageMap(),
                                     {win::MapMessage(win::msg::ScreenSwitched, &OrderBudget::OnScreenSwitched)}};
    return map;
}

// Sets the visibility of the mode's buttons again after a screen switch; a screen number of -1 is
// ignored.
win::LResult OrderBudget::OnScreenSwitched(win::WParam screen, win::LParam) {
    if (static_cast<int>(screen) != -1)
        ShowModeButtons();
    return 0;
}

void OrderBudget::AddToResizer() {
    Resizer().AddControl(Child(kTabs), 15, kTabs);
    // The list stretches with the width; the rest of the form keeps its place.
    Resizer().AddControl(Child(kList), anchor::Left | anchor::Right | anchor::Top, kList);
    for (int id : {kAdd, kModify, kDelete, kBalance, kCreate, int(win::cmd::Cancel)})
        Resizer().AddControl(Child(id), 6, id);
}

void OrderBudget::OnInitialUpdate() {
    ABaseFormView::OnInitialUpdate();
    ShowModeButtons();
}

// Create and Cancel are hidden in order mode; Create() also checks the mode itself.
void OrderBudget::ShowModeButtons() {
    ShowWindow(*this, kCreate, mode_ != 1);
    ShowWindow(*this, win::cmd::Cancel, mode_ != 1);
}

// Tells whether the keys are enough to ask the server. An order needs a document and a sequence
// other than -1; sequence 0 passes. An invoice is judged by vendor and invoice number alone.
bool OrderBudget::Keyed() const {
    if (mode_ == 1)
        return document_ != 0 && sequence_ != -1;
    return !vendor_.empty() && !invoice_.empty();
}

bool OrderBudget::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (id == kList && code == win::notify::ListSelChange) {
        TakeSelection();
        return true;
    }
    // Add and Balance depend on whether a code is typed, so each edit of the code works out the
    // buttons again.
    if (id == kCode && code == win::notify::EditChange) {
        TakeSelection();
        return true;
    }
    if (id == kPercent && code == win::notify::EditChange) {
        SumFromPercent();
        return true;
    }
    // A sum typed by hand no longer matches the percent, so the percent goes to 0. That edit
    // reaches SumFromPercent, which returns at 0 and leaves the typed sum alone. settingSum_ marks
    // sums set by the program, which must not reset the percent.
    if (id == kSum && code == win::notify::EditChange) {
        if (!settingSum_)
            SetTextOf(kPercent, "0");
        return true;
    }
    if (code == win::notify::Clicked) {
        switch (id) {
        case kAdd: Add(); return true;
        case kModify: Modify(); return true;
        case kDelete: Delete(); return true;
        case kBalance: Balance(); return true;
        case kCreate: Create(); return true;
        case kPick: Pick(); return true;
        default: break;
        }
    }
    return ABaseFormView::OnCommand(id, code, control, result);
}

// Enabling comes first because Clear disables the form, and an earlier refresh may have ended
// there. When lines come back the last one is selected; TakeSelection runs for an empty list as
// well, to drop the old selected_ and set the buttons.
void OrderBudget::RefreshForm() {
    SetFormEnabled(1);
    ShowModeButtons();
    if (Library().empty() || !Keyed()) {
        Clear();
        return;
    }
    if (!Fetch()) {
        Clear();
        return;
    }
    Display();
    AListBox& list = Lines();
    if (list.LineCount() > 0)
        list.SetCurSel(list.LineCount() - 1);
    TakeSelection();
}

// The answer stays in the C0527Request instance, where Display reads it, so no other fetch may
// come between the two. On failure the error is shown and false returned, and callers skip
// Display.
bool OrderBudget::Fetch() {
    auto& request = C0527Request::Instance();
    RequestResult out;
    BeginServerWait();
    if (mode_ == 1)
        request.Enc(out, Library(), document_, sequence_);
    else
        request.Inv(out, Library(), document_, sequence_, vendor_, invoice_, lineSequence_);
    // The wait ends before the status is looked at, so an error message does not appear under the
    // busy indicator.
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return false;
    }
    return true;
}

// The first line of the answer is the header format and the rest are rows, hence the loop from 1.
// An empty answer gives an empty list and leaves the header as it was.
void OrderBudget::Display() {
    const auto& request = C0527Request::Instance();
    AListBox& list = Lines();
    list.FreeLines();
    const std::vector<std::string> lines = request.Lines().All();
    if (!lines.empty())
        list.SetHeaderFormat(lines.front());
    for (std::size_t i = 1; i < lines.size(); ++i) list.AddLine(lines[i]);
    covered_ = request.CoveredSum();
    estimated_ = request.EstimatedSum();
    local_ = request.LocalSum();
    currency_ = request.Currency();
    SetTextOf(kEstimated, estimated_.Format());
    SetTextOf(kLocal, local_.Format());
    SetTextOf(kCovered, covered_.Format());
    SetTextOf(kCurrency, currency_);
    // Proposes what is still uncovered as the next sum: 100.00 estimated and 70.00 covered gives
    // 30.00, while 120.00 covered gives zero rather than a negative sum.
    settingSum_ = true;
    if (auto* sum = dynamic_cast<AFloatNumberEdit*>(Child(kSum)))
        sum->SetMoney(estimated_.Hundredths() > covered_.Hundredths() ? estimated_ - covered_ : vorla::Money{});
    SetTextOf(kPercent, "0");
    settingSum_ = false;
}

// Selects the first line with this code. When none matches, the last line is taken; in an empty
// list chosen stays -1 and no selection is set. TakeSelection then brings selected_ and the
// buttons into line.
void OrderBudget::SelectCode(const std::string& code) {
    AListBox& list = Lines();
    int chosen = list.LineCount() - 1;
    for (int i = 0; i < list.LineCount(); ++i) {
        if (ParseBudgetLine(search::LineKeyText(list, i)).budgetCode == code) {
            chosen = i;
            break;
        }
    }
    if (chosen >= 0)
        list.SetCurSel(chosen);
    TakeSelection();
}

// Rebuilds selected_ from the list and sets the buttons from it. It must run after each change of
// the list, the code field or busy_, since Modify and Delete act on selected_. An index outside
// the list gives an empty BudgetLine, which is not changeable. Balance does not depend on busy_.
void OrderBudget::TakeSelection() {
    AListBox& list = Lines();
    const int index = list.GetCurSel();
    selected_ = index >= 0 && index < list.LineCount() ? ParseBudgetLine(search::LineKeyText(list, index)) : BudgetLine{};
    const bool hasLines = list.LineCount() > 0;
    const bool hasCode = !TextOf(kCode).empty();
    EnableChild(*this, kCreate, !busy_);
    EnableChild(*this, kAdd, !busy_ && hasCode);
    EnableChild(*this, kModify, !busy_ && hasLines && index >= 0 && selected_.changeable);
    EnableChild(*this, kDelete, !busy_ && hasLines && index >= 0 && selected_.changeable);
    EnableChild(*this, kBalance, hasCode || hasLines);
}

// Sends one add, replace or delete and returns true only when it was done. Invoice operations are
// the order's numbers plus 10. The caller must fetch afterwards, as a successful change does not
// refresh the list here.
bool OrderBudget::Change(int operation, const std::string& code, const std::string& key, vorla::Money sum) {
    C0528Request::Transaction t{document_, sequence_, vendor_, invoice_, lineSequence_, code, key, sum};
    const int op = mode_ == 1 ? operation : operation + 10;
    // The buttons stay off while the call is out, so that one click changes once.
    busy_ = true;
    TakeSelection();
    ChangingRequestRoad road;
    const auto outcome = road.Run(
        this, [&](RequestResult& out) { C0528Request::Instance().Execute(out, Library(), t, op); },
        [&] {
            // Whether the change was made is not known: the list as the server has it now.
            if (Fetch())
                Display();
        },
        [&](const RequestResult& out) {
            GoPosition(out.errorNumber, out.errorText);
            win::MessageBeep(0xFFFFFFFF);
        });
    // Cleared before TakeSelection, which would otherwise leave the buttons off.
    busy_ = false;
    TakeSelection();
    // The order tree counts the order's budget lines.
    if (mode_ == 1 && outcome == ChangingRequestRoad::Outcome::kDone)
        RefreshActiveNavigateTree();
    return outcome == ChangingRequestRoad::Outcome::kDone;
}

// A missing or unreadable sum goes out as zero. When the change fails the typed code stays for
// another try; after success it is emptied, even if the following fetch fails.
void OrderBudget::Add() {
    if (!ControlUsable(*this, kAdd))
        return;
    const std::string code = CutUtf8(TextOf(kCode), 50);
    const auto* sumEdit = dynamic_cast<const AFloatNumberEdit*>(Child(kSum));
    const vorla::Money sum = sumEdit != nullptr ? sumEdit->GetMoney().value_or(vorla::Money{}) : vorla::Money{};
    if (!Change(C0528Request::kEncAdd, code, {}, sum))
        return;
    if (Fetch()) {
        Display();
        SelectCode(code);
    }
    SetTextOf(kCode, "");
}

void OrderBudget::Modify() {
    if (!ControlUsable(*this, kModify))
        return;
    // A copy, because Change calls TakeSelection, which overwrites selected_, and the code is
    // needed afterwards to find the line again. The code field plays no part in a modification.
    const BudgetLine line = selected_;
    const auto* sumEdit = dynamic_cast<const AFloatNumberEdit*>(Child(kSum));
    const vorla::Money sum = sumEdit != nullptr ? sumEdit->GetMoney().value_or(vorla::Money{}) : vorla::Money{};
    if (!Change(C0528Request::kEncReplace, line.budgetCode, line.key, sum))
        return;
    if (Fetch()) {
        Display();
        SelectCode(line.budgetCode);
    }
}

void OrderBudget::Delete() {
    if (!ControlUsable(*this, kDelete))
        return;
    if (ShowMessage(this, "DeleteConfirmation", "") != 1)
        return;
    // Index and line are kept from before the change, as the reload replaces both.
    const int index = Lines().GetCurSel();
    const BudgetLine line = selected_;
    if (!Change(C0528Request::kEncDelete, line.budgetCode, line.key, {}))
        return;
    if (!Fetch())
        return;
    Display();
    AListBox& list = Lines();
    // Moves to the line above the deleted one: deleting index 2 selects index 1, and deleting
    // index 0 stays at 0. The count test also protects std::clamp, whose upper bound would be -1
    // for an empty list, below its lower bound.
    if (list.LineCount() > 0)
        list.SetCurSel(std::clamp(index - 1, 0, list.LineCount() - 1));
    TakeSelection();
}

// The dialog starts from the typed code, and any result other than 1 leaves the field untouched.
void OrderBudget::Pick() {
    std::string code = CutUtf8(TextOf(kCode), 50), subLibrary, second;
    if (RunBudgetListDlg(this, Library(), 0, 0, &code, &subLibrary, &second) != 1)
        return;
    SetTextOf(kCode, CutUtf8(code, 50));
    Send(win::msg::ValueChanged, kCode, 0);
    TakeSelection();
}

// A typed code goes before the selected line's code; with neither there is nothing to show. Hosted
// mode 0 hands the code to the admin link, other modes fetch the balance page and show it as text.
void OrderBudget::Balance() {
    if (!ControlUsable(*this, kBalance))
        return;
    std::string code = TextOf(kCode);
    if (code.empty())
        code = selected_.budgetCode;
    if (code.empty())
        return;
    if (HostedMode() == 0) {
        LinkShowBudgetInAdmin(code);
        return;
    }
    auto& page = C0115Request::Instance();
    RequestResult out;
    BeginServerWait();
    page.Html(out, Library(), CutUtf8(code, 50), "BUDGET-NUMBER");
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return;
    }
    RunTextDisplayDlg(this, "BudgetBalance", page.Page());
}

// Has the server create the invoice line's budgets. Existing lines bring up a question first, and
// the answer 2 stops the run. If the outcome is unknown, the list is loaded again to show what the
// server holds.
void OrderBudget::Create() {
    if (mode_ == 1 || busy_ || !ControlUsable(*this, kCreate))
        return;
    if (Lines().LineCount() > 0 && ShowMessage(this, "DeleteInvBudgets", "") == 2)
        return;
    auto& request = C0533Request::Instance();
    busy_ = true;
    TakeSelection();
    ChangingRequestRoad road;
    bool refused = false;
    const auto outcome = road.Run(
        this,
        [&](RequestResult& out) { request.Order(out, Library(), vendor_, invoice_, lineSequence_, budgetYear_); },
        [&] {
            if (Fetch())
                Display();
        },
        [&](const RequestResult&) { refused = true; });
    // The refusal was only noted in the callback, so its message list opens here, after the road
    // has finished and busy_ is off.
    busy_ = false;
    if (refused) {
        RunMessageListDlg(this, "CreateInvBudgetErrors", request.Errors().All(), 1, 1, 0, 0, 0);
    } else if (outcome == ChangingRequestRoad::Outcome::kDone && Fetch()) {
        Display();
        AListBox& list = Lines();
        if (list.LineCount() > 0)
            list.SetCurSel(list.LineCount() - 1);
    }
    TakeSelection();
}

// Turns a percent of the estimated sum into the sum: 25 of 200.00 gives 50.00. Empty or non-digit
// text and 0 leave the sum as it is.
void OrderBudget::SumFromPercent() {
    const std::string text = TextOf(kPercent);
    if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }))
        return;
    // The digit check above and the cut to three characters keep stoi from throwing: the largest
    // value is 999.
    int percent = std::stoi(text.substr(0, 3));
    if (percent == 0)
        return;
    if (percent > 100) {
        percent = 100;
        SetTextOf(kPercent, "100");
    }
    // Without the flag, the sum's own change notice would set the percent just typed back to 0.
    settingSum_ = true;
    if (auto* sum = dynamic_cast<AFloatNumberEdit*>(Child(kSum)))
        sum->SetMoney(PercentOf(estimated_, percent));
    settingSum_ = false;
}

// Returns 1 at once when covered and estimated sums agree, which includes a cleared form, where
// both are zero. Otherwise, say 80.00 against 100.00, the user sees both sums and only the answer
// 1 allows closing.
int OrderBudget::CanClose() {
    if (covered_.Hundredths() == estimated_.Hundredths())
        return 1;
    MessageArgs args;
    args.push_back(covered_.Format());
    args.push_back(estimated_.Format());
    return ShowMessage(this, "OrderBudgetListNotBalanced", "s s", args) == 1 ? 1 : 0;
}

// Resets the totals along with the screen, so that CanClose does not compare sums of an earlier
// order. The form ends disabled until the next RefreshForm enables it.
void OrderBudget::Clear() {
    Lines().FreeLines();
    selected_ = {};
    covered_ = estimated_ = local_ = vorla::Money{};
    currency_.clear();
    for (int id : {kEstimated, kLocal, kCovered, kCurrency}) SetTextOf(id, "");
    settingSum_ = true;
    if (auto* sum = dynamic_cast<AFloatNumberEdit*>(Child(kSum)))
        sum->ClearAndRedraw();
    SetTextOf(kPercent, "0");
    settingSum_ = false;
    SetFormEnabled(0);
}

// --- The invoice budget dialog ------------------------------------------------------------------

InvoiceBudgetDlg::InvoiceBudgetDlg(win::Window* parent, std::string_view section, long documentNumber, long sequence,
                                   const std::string& vendorCode, const std::string& invoiceNumber, long lineSequence,
                                   long budgetYear, int mode)
    : FormHostDialog(parent, section, form_, OrderBudget::kTemplate),
      document_(documentNumber),
      sequence_(sequence),
      vendor_(vendorCode),
      invoice_(invoiceNumber),
      lineSequence_(lineSequence),
      budgetYear_(budgetYear),
      mode_(mode) {
    // Before the form's window exists, so that its screen tab takes the mode's texts.
    if (mode_ == 1)
        form_.SetOrderMode(document_, sequence_);
    else
        form_.SetInvoiceMode(document_, sequence_, vendor_, invoice_, lineSequence_, budgetYear_);
}

// Passes mode 2, so the dialog's constructor gives the form its invoice keys; the caller gets
// DoModal's result.
int RunInvoiceBudgetDlg(win::Window* parent, long documentNumber, long sequence, const std::string& vendorCode,
                        const std::string& invoiceNumber, long lineSequence, long budgetYear) {
    InvoiceBudgetDlg dialog(parent, "InvoiceBudgetList", documentNumber, sequence, vendorCode, invoiceNumber,
                            lineSequence, budgetYear, 2);
    return dialog.DoModal();
}

}  // namespace vorla::murek
