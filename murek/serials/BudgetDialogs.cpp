// A budget transaction and a vendor's arrived items.
#include <cstdlib>

#include "core/BusyIndicator.h"
#include "core/DateFormatter.h"
#include "core/TextTable.h"
#include "forms/ADateEdit.h"
#include "forms/AExpandEdit.h"
#include "forms/AFloatNumberEdit.h"
#include "murek/requests/BudgetRequests.h"
#include "murek/requests/SubscriptionListRequests.h"
#include "murek/serials/BudgetDialogs.h"
#include "murek/serials/SerialForms.h"
#include "platform/win/Controls.h"
#include "search/ServerListRoad.h"

namespace vorla::murek {

namespace win = vorla::win;
using requests::RequestResult;
using search::CutWhole;

namespace {

// Called within the base class initializer, so the templates are registered before the base
// constructor receives the id.
int Registered(int id) {
    RegisterSerialTemplates();
    return id;
}

// A missing control counts as unusable, as does a disabled or hidden one.
bool Usable(win::Dialog& dialog, int id) {
    win::Window* w = dialog.Item(id);
    return w != nullptr && w->IsEnabled() && w->IsVisible();
}

std::string TextOf(win::Dialog& dialog, int id) {
    win::Window* w = dialog.Item(id);
    return w != nullptr ? w->Text() : std::string();
}

void SetTextOf(win::Dialog& dialog, int id, const std::string& text) {
    if (win::Window* w = dialog.Item(id))
        w->SetText(text);
}

// The cast yields null both for a missing control and for one that is no button; either reads as
// not checked.
bool Checked(win::Dialog& dialog, int id) {
    auto* b = dynamic_cast<win::Button*>(dialog.Item(id));
    return b != nullptr && b->GetCheck() == 1;
}

void Check(win::Dialog& dialog, int id, bool on) {
    if (auto* b = dynamic_cast<win::Button*>(dialog.Item(id)))
        b->SetCheck(on ? 1 : 0);
}


}  // namespace

// --- TransactionAllocateDialog -------------------------------------------------------------------

TransactionAllocateDialog::TransactionAllocateDialog(win::Window* parent, std::string library, std::string budget,
                                                     long& first, long& second)
    : AScreenDialog(parent, "TransactionAllocate", 0, Registered(kTemplate)),
      library_(std::move(library)),
      budget_(std::move(budget)),
      first_(first),
      second_(second) {
    // The record belongs to the singleton and outlives the dialog, so values of an earlier
    // transaction are cleared before this one starts.
    BlankRecord(C0127Request::Instance().GetRecord());
    AddDateEdit(kDate);
    AddGroupBox(kTypeGroup);
    AddRadioButton(kInitial);
    AddRadioButton(kRegular);
    // Uses the member, not the parameter: `library` has already been moved from at this point.
    AddExpandEdit(kCurrency, 3, 1011, library_.c_str(), "Z82-CURRENCY-NAME", library_.c_str());
    AddDateEdit(kCurrencyDate);
    AddFloatEdit(kAmount, 12, 2);
    AddGroupBox(kDirectionGroup);
    AddRadioButton(kDebit);
    AddRadioButton(kCredit);
    AddEdit(kNote, 200);
    for (int id : {kDateLabel, kCurrencyLabel, kCurrencyDateLabel, kAmountLabel, kNoteLabel}) AddStatic(id);
    AddStatic(kStatus);
    SetStatusControl(kStatus, 0);
    for (int id : {int(win::cmd::Ok), int(win::cmd::Cancel), int(win::cmd::Help)}) AddButton(id);
    SetControlsScreen(-3, {kTypeGroup, kDirectionGroup});
    SetControlPosition(kDate, 0);
    SetControlPosition(kCurrency, 2);
    SetControlPosition(kCurrencyDate, 3);
    SetControlPosition(kAmount, 5);
}

bool TransactionAllocateDialog::OnInitDialog() {
    const bool result = AScreenDialog::OnInitDialog();
    for (int id : {kTypeGroup, kDirectionGroup})
        if (win::Window* w = Item(id))
            w->Show(false);
    // Without a date formatter both date fields are left as they are.
    if (DateFormatter* dates = GetDateFormatter())
        for (int id : {kDate, kCurrencyDate})
            if (auto* d = dynamic_cast<ADateEdit*>(Item(id)))
                d->SetDateField(dates->TodayNumber());
    SetTextOf(*this, kNote, {});
    SetTextOf(*this, kCurrency, {});
    // Sets both buttons of each pair, so the start state, a regular credit, does not depend on
    // what the template or the base left checked.
    Check(*this, kCredit, true);
    Check(*this, kRegular, true);
    Check(*this, kDebit, false);
    Check(*this, kInitial, false);
    return result;
}

void TransactionAllocateDialog::OnOK() {
    // An OK that arrives while the request is still running is dropped; otherwise the same
    // transaction could be sent twice.
    if (!Usable(*this, win::cmd::Ok) || road_.Running())
        return;
    C0127Record& r = C0127Request::Instance().GetRecord();
    r.budgetCode = budget_;
    if (auto* d = dynamic_cast<ADateEdit*>(Item(kDate)))
        r.date = d->GetDateNumber();
    // Only the regular and the debit button are read. If neither is checked, the transaction goes
    // out as "ILC" and "C".
    r.type = Checked(*this, kRegular) ? "ALC" : "ILC";
    r.note = CutWhole(TextOf(*this, kNote), 200);
    r.currency = CutWhole(TextOf(*this, kCurrency), 3);
    if (auto* d = dynamic_cast<ADateEdit*>(Item(kCurrencyDate)))
        r.currencyDate = d->GetDateNumber();
    // The amount as the edit's digits say it, never through a floating value.
    std::optional<vorla::Money> amount;
    if (auto* e = dynamic_cast<AFloatNumberEdit*>(Item(kAmount)))
        amount = e->GetMoney();
    // An edit that yields no amount is sent as a default Money value; nothing here stops an empty
    // amount before the request.
    r.amount = amount.value_or(vorla::Money{});
    r.direction = Checked(*this, kDebit) ? "D" : "C";
    ClearStatusText();
    auto& request = C0127Request::Instance();
    // The callback only copies the refusal; the cursor is moved to the refused field after Run has
    // returned.
    RequestResult refusal;
    bool refused = false;
    const auto outcome = road_.Run(
        this, [&](RequestResult& out) { request.Add(out, library_, budget_); }, {},
        [&](const RequestResult& out) {
            refused = true;
            refusal = out;
        });
    if (refused) {
        GoPosition(refusal);
        return;
    }
    // Any other outcome leaves the dialog open with its entries, and the caller's numbers
    // untouched.
    if (outcome != ChangingRequestRoad::Outcome::kDone)
        return;
    // Both are references to the caller's variables, which must outlive the dialog. They are
    // written only after the transaction is stored.
    first_ = request.FirstNumber();
    second_ = request.SecondNumber();
    EndDialog(win::cmd::Ok);
}

bool TransactionAllocateDialog::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    // Returning true keeps the click from the base class, so OnOK runs once per click.
    if (code == win::notify::Clicked && id == win::cmd::Ok) {
        OnOK();
        return true;
    }
    return AScreenDialog::OnCommand(id, code, control, result);
}

int RunTransactionAllocateDialog(win::Window* parent, const std::string& library, const std::string& budget) {
    long first = 0, second = 0;
    TransactionAllocateDialog dialog(parent, library, budget, first, second);
    return dialog.DoModal() == win::cmd::Ok ? 1 : 0;
}

// --- VendorArrivalDialog -------------------------------------------------------------------------

VendorArrivalDialog::VendorArrivalDialog(win::Window* parent, const std::string& library, std::string vendor,
                                         std::string subLibrary, int& items, int& status)
    : ABaseDialog(parent, "VendorArrival", Registered(kTemplate)),
      vendor_(std::move(vendor)),
      subLibrary_(std::move(subLibrary)),
      items_(items),
      expected_(items) {
    // The names are read here, before any window exists. On failure the constructor returns early
    // without adding controls, so the caller must check `status` and not run the dialog.
    status = 0;
    auto& request = C0345Request::Instance();
    BlankRecord(request.GetRecord());
    RequestResult out;
    BeginServerWait();
    request.Get(out, library, subLibrary_, vendor_);
    // The wait ends before the error is shown, so the message does not appear under a busy
    // indicator.
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(parent, out, true);
        status = out.status;
        return;
    }
    // Copied out because the record is shared and another request may overwrite it while the
    // dialog is open.
    vendorName_ = request.GetRecord().vendorName;
    subLibraryName_ = request.GetRecord().subLibraryName;
    AddEdit(kVendorName, 150);
    AddEdit(kSubLibraryName, 30);
    AddEdit(kExpected, 3);
    AddEdit(kArrived, 3);
    for (int id : {6637, 6635, 6633, 6630}) AddStatic(id);
    for (int id : {int(win::cmd::Ok), int(win::cmd::Cancel), int(win::cmd::Help)}) AddButton(id);
}

bool VendorArrivalDialog::OnInitDialog() {
    const bool result = ABaseDialog::OnInitDialog();
    SetTextOf(*this, kVendorName, vendorName_);
    SetTextOf(*this, kSubLibraryName, subLibraryName_);
    SetTextOf(*this, kExpected, std::to_string(expected_));
    // No count has been typed yet; UpdateOk enables the button with the first valid one.
    if (win::Window* ok = Item(win::cmd::Ok))
        ok->Enable(false);
    return result;
}

int VendorArrivalDialog::Arrived() const {
    const win::Window* w = Item(kArrived);
    const std::string text = w != nullptr ? w->Text().substr(0, 3) : std::string();
    // Looks at three characters at most and needs a leading digit: "12a" gives 12 and "1234" gives
    // 123, while "", "-5" and " 5" give 0, which UpdateOk rejects.
    return text.empty() || text[0] < '0' || text[0] > '9' ? 0 : std::atoi(text.c_str());
}

void VendorArrivalDialog::UpdateOk() {
    const int arrived = Arrived();
    // With 5 expected, 1 to 5 enable the button and 0 or 6 disable it. With 0 expected it stays
    // disabled.
    if (win::Window* ok = Item(win::cmd::Ok))
        ok->Enable(arrived >= 1 && arrived <= expected_);
}

void VendorArrivalDialog::OnOK() {
    // This is also the range check: the button is enabled only while the count is valid, and the
    // count is not compared again below.
    if (!Usable(*this, win::cmd::Ok))
        return;
    // Overwrites the caller's expected count, which is why expected_ keeps its own copy. It
    // happens before the question, so after a cancelled confirmation the variable already holds
    // the typed count; callers should use it only when the result is 1.
    items_ = Arrived();
    // Answer 2 closes the whole dialog as cancelled instead of returning to the count.
    if (ShowMessage(this, "VendorArrivalConfirm", "d s", {items_, vendorName_}) == 2) {
        EndDialog(win::cmd::Cancel);
        return;
    }
    EndDialog(win::cmd::Ok);
}

bool VendorArrivalDialog::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    // Does not return here: the change notification still goes on to the base class.
    if (id == kArrived && code == win::notify::EditChange)
        UpdateOk();
    if (code == win::notify::Clicked && id == win::cmd::Ok) {
        OnOK();
        return true;
    }
    return ABaseDialog::OnCommand(id, code, control, result);
}

int RunVendorArrivalDialog(win::Window* parent, const std::string& library, const std::string& vendor,
                           const std::string& subLibrary, int& items) {
    int status = 0;
    VendorArrivalDialog dialog(parent, library, vendor, subLibrary, items, status);
    // The error has already been shown by the constructor, so this only reports that nothing was
    // confirmed.
    if (status != 0)
        return 0;
    return dialog.DoModal() == win::cmd::Ok ? 1 : 0;
}

}  // namespace vorla::murek
