/*
 * Shows, edits, stores, renames, deletes and prints the general data of the invoice selected in
 * the session. The session supplies the key (library, vendor, invoice number), while the record
 * inside the single C0511Request instance is the working copy: RefreshForm loads it, DisplayRecord
 * copies it to the controls and ReadScreen copies the controls back before Store sends it.
 * Changing requests go through road_, which reports a refusal or an unknown outcome through
 * callbacks. The flag settingValues_ separates values written by the form from values typed by the
 * user. One program setting decides whether VAT is entered as a code or as a percentage.
 */
#include "murek/orders/InvoiceForms.h"

#include "InvoiceTemplates.h"
#include "acquisitions/AcquisitionsLinks.h"
#include "core/Blanks.h"
#include "core/BusyIndicator.h"
#include "core/ClientSettings.h"
#include "core/TextTable.h"
#include "forms/ADateEdit.h"
#include "forms/AExpandEdit.h"
#include "forms/AFloatNumberEdit.h"
#include "forms/ATabBrowser.h"
#include "forms/fields/TextConversions.h"
#include "murek/orders/AcquisitionsMainFrame.h"
#include "murek/orders/AcquisitionsSession.h"
#include "murek/orders/Amounts.h"
#include "murek/orders/SearchBars.h"
#include "murek/orders/TreePages.h"
#include "murek/requests/InvoiceRequests.h"
#include "platform/win/Controls.h"
#include "platform/win/Template.h"
#include "print/PrintManager.h"
#include "search/ServerListRoad.h"
#include "shell/AMDIMainFrame.h"
#include "shell/DeskPagePart.h"
#include "shell/DeskPageSet.h"

namespace vorla::murek {

namespace win = vorla::win;
using requests::RequestResult;
using search::ControlUsable;
using search::EnableChild;

namespace {

constexpr int kListTemplate = 1010;

// Deleting goes ahead on answer 1 alone; every other answer counts as a no.
bool Yes(int answer) { return answer == 1; }

// Adds the desk-page interface to the form: the page set it is given is passed on to
// SetTreePageSet. RegisterInvoiceViews registers this class rather than the plain form.
class PagedInvoiceGenInvoice : public InvoiceGenInvoice, public DeskPagePart {
  public:
    void SetPageSet(TreePageSet* pages) override { SetTreePageSet(pages); }
};

}  // namespace

// The static local runs its initialiser once, so repeated calls add the template source a single
// time. Both constructors below call this in a comma expression while building the arguments of
// their base class, which makes the templates available before the base receives the template
// number.
void RegisterInvoiceTemplates() {
    static const bool done = [] {
        win::Templates().AddSource("murek invoice forms", vorla::templates::InvoiceTemplates());
        return true;
    }();
    (void)done;
}

// --- RecordFormView ------------------------------------------------------------------------------

bool RecordFormView::CallSaveRecord(int id, int code) {
    // A click on OK is reported as handled whatever comes of the save, so the base class never
    // sees it. Other ids and notifications fall through to ABaseFormView.
    if (id != win::cmd::Ok || code != win::notify::Clicked)
        return false;
    SaveRecord();
    return true;
}

bool RecordFormView::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (CallSaveRecord(id, code))
        return true;
    return ABaseFormView::OnCommand(id, code, control, result);
}

// --- Amounts -------------------------------------------------------------------------------------

std::optional<vorla::Money> InvoiceVat(vorla::Money total, vorla::Rate percent, bool includeVat) {
    // The flag chooses the formula: a percentage of the total when set, the VAT contained in the
    // total when not. An empty result means that no amount could be given; ComputeVat shows it as
    // zero.
    return includeVat ? PercentOf(total, percent) : VatIncluded(total, percent);
}

// Returns nothing for text that does not parse, for a negative ratio and for one of a million or
// more. The largest ratio accepted is 999,999.999999, which is 999,999,999,999 millionths and so
// twelve digits. Zero is accepted.
std::optional<vorla::Rate> ReadInvoiceRatio(std::string_view shown) {
    const std::optional<vorla::Rate> rate = vorla::Rate::Parse(shown);
    // Six whole digits and six decimals: 1,000,000 would write a thirteenth digit.
    if (!rate || rate->Millionths() < 0 || rate->Millionths() >= 1'000'000LL * vorla::Rate::kPerUnit)
        return std::nullopt;
    return rate;
}

// Fills in whichever of total and added amount is missing. With net 100.00 and added 20.00, an
// empty total becomes 120.00; with net 100.00 and total 120.00, an empty added amount becomes
// 20.00. If both are zero nothing is derived, and a total below the net leaves the added amount at
// zero rather than making it negative.
void ReconcileAmounts(LineAmounts& a) {
    if (a.total.IsZero() && a.added.IsZero())
        return;
    if (a.total.IsZero())
        a.total = a.net + a.added;
    else if (a.added.IsZero() && a.total >= a.net)
        a.added = a.total - a.net;
}

// Checks the same three amounts without changing them. Lines with neither total nor added amount
// pass, and so do totals below the net, the two cases ReconcileAmounts leaves alone.
bool AmountsBalanced(const LineAmounts& a) {
    if (a.total.IsZero() && a.added.IsZero())
        return true;
    if (a.total < a.net)
        return true;
    // Less than one hundredth means no difference at all in whole hundredths: net 100.00 plus
    // added 20.00 balances with 120.00 but not with 120.01.
    return (a.net + a.added - a.total).Abs().Hundredths() < 1;
}

std::string ShownTotal(vorla::Money total) { return total.Format(); }

// --- InvoiceNumberDialog -------------------------------------------------------------------------

InvoiceNumberDialog::InvoiceNumberDialog(win::Window* parent, const std::string& current, std::string& out)
    : ABaseDialog(parent, "InvoiceNumber", (RegisterInvoiceTemplates(), kTemplate)), current_(current), out_(out) {
    // The caller's string is emptied at once and filled only in OnOK, so after a cancelled dialog
    // it is empty. It must outlive the dialog.
    out_.clear();
    AddEdit(kCurrent, 15);
    AddEdit(kNew, 15);
    AddStatic(6049);
    AddStatic(6406);
    AddButton(win::cmd::Ok);
    AddButton(win::cmd::Cancel);
    AddButton(9);
}

bool InvoiceNumberDialog::OnInitDialog() {
    const bool result = ABaseDialog::OnInitDialog();
    bool focused = false;  // a focus put here stays
    if (win::Window* w = Child(kCurrent)) {
        w->SetText(current_);
        if (auto* edit = dynamic_cast<win::Edit*>(w))
            edit->SetReadOnly(true);
    }
    if (win::Window* w = Child(kNew)) {
        w->SetText(current_);
        w->SetFocus();
        focused = true;
    }
    // Sets the button for the starting text, so that OK is disabled from the outset when there is
    // no current number.
    UpdateOk();
    // Returning false tells the dialog manager that the focus has been set already; true would let
    // it choose the first control itself.
    return result && !focused;
}

// Only a completely empty field disables OK. Blanks alone still pass here and are refused later by
// OnChangeInvoice, which strips them first.
void InvoiceNumberDialog::UpdateOk() {
    const win::Window* text = Child(kNew);
    if (win::Window* ok = Child(win::cmd::Ok))
        ok->Enable(text != nullptr && !text->Text().empty());
}

bool InvoiceNumberDialog::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (id == kNew && code == win::notify::EditChange) {
        UpdateOk();
        return true;
    }
    return ABaseDialog::OnCommand(id, code, control, result);
}

void InvoiceNumberDialog::OnOK() {
    const win::Window* ok = Child(win::cmd::Ok);
    // Tests the button again, because the command may arrive by a way other than a click on it; an
    // empty number then cannot end the dialog.
    if (ok == nullptr || !ok->IsEnabled())
        return;
    out_ = CutUtf8(Child(kNew) != nullptr ? Child(kNew)->Text() : std::string(), 15);
    EndDialog(win::cmd::Ok);
}

// --- InvoiceGenInvoice ---------------------------------------------------------------------------

InvoiceGenInvoice::InvoiceGenInvoice() : RecordFormView("InvoiceGenInvoice", (RegisterInvoiceTemplates(), kTemplate)) {
    // The setting is read once for each form, with N as the default. From then on vatCode_ decides
    // which VAT controls are shown, which are read and whether the form computes VAT at all.
    std::string setting;
    ReadProgramSetting("Invoice", "UseVATCode", "N", setting, 2, 1, 0);
    vatCode_ = setting == "Y" || setting == "y";

    AddTabCtrl(kTabs, 2);
    AddEdit(kVendor, 20);
    AddEdit(kNumber, 15);
    AddEdit(kOriginal, 15);
    AddExpandEdit(kType, 3, kListTemplate, "", "MUREK_INVOICE_TYPE", "");
    AddExpandEdit(kStatus, 3, kListTemplate, "", "MUREK_INVOICE_STATUS", "");
    AddExpandEdit(kCurrency, 3, kListTemplate, "", "VENDOR-CURRENCY-NAME", "");
    // Six whole digits and six decimals, the same limits that ReadInvoiceRatio enforces when the
    // form is stored.
    AddFloatEdit(kRatio, 6, 6);
    AddGroupBox(kSignGroup);
    AddRadioButton(kDebit);
    AddRadioButton(kCredit);
    for (int id : {kNet, kShipping, kOverhead, kInsurance, kDiscount, kTotal}) AddFloatEdit(id, 12, 2);
    AddFloatDisplay(kLocal, 8, 2);
    AddFloatDisplay(kTotalVat, 8, 2);
    for (int id : {kInvoiceDate, kReceiptDate, kShipDate, kPayDate}) AddDateEdit(id);
    AddExpandEdit(kVatCode, 5, kListTemplate, "", "VAT-CODE", "");
    AddFloatEdit(kVatPercent, 2, 2);
    AddFloatEdit(kVatAmount, 12, 2);
    AddCheckBox(kVatPerLine);
    AddCheckBox(kIncludeVat);
    AddExpandEdit(kVatReceiver, 40, kListTemplate, "", "VAT-RECEIVER", "");
    AddEdit(kNote, 60);
    AddEdit(kCheckNo, 15);
    AddFloatEdit(kPayAmount, 12, 2);
    AddExpandEdit(kPayStatus, 1, kListTemplate, "", "MUREK_PAYMENT_STATUS", "");
    AddExpandEdit(kApprovalDep, 20, kListTemplate, "", "MUREK_APPROVAL_DEPARTMENT", "");
    AddEdit(kApprovalNumber, 20);
    AddEdit(kLineCount, 20);
    AddFloatDisplay(kInvoiceTotal, 8, 2);
    AddFloatDisplay(kLinesTotal, 8, 2);
    AddTabBrowser(kBrowser);
    for (int id : {7501, 7502, 7503, 7504, 7505, 7506, 7507, 7508, 7509, 7510, 7511, 7512, 7513, 7514, 7515, 7516,
                   7517, 7518, 7519, 7520, 7521, 7522, 7523, 7524, kVatCodeLabel, kVatPercentLabel, 6245, 6238, 6247, 6240, 6461,
                   6256})
        AddStatic(id);
    for (int id : {int(win::cmd::Ok), kRefresh, kDelete, kChangeNumber, kPrint, int(win::cmd::Cancel)}) AddButton(id);

    // Links each control to the field number used in refusals: Store passes the error number of
    // the refusal to GoPosition, which needs this table to find the field. A wrong pair would send
    // the user to the wrong control.
    const std::pair<int, int> positions[] = {
        {kVendor, 0},       {kNumber, 1},      {kType, 2},          {kStatus, 3},        {kCurrency, 4},
        {kNet, 5},          {kTotal, 6},       {kShipping, 8},      {kOverhead, 9},      {kInsurance, 10},
        {kDiscount, 11},    {kPayDate, 12},    {kCheckNo, 13},      {kPayAmount, 14},    {kPayStatus, 15},
        {kInvoiceDate, 16}, {kReceiptDate, 17}, {kShipDate, 18},    {kVatAmount, 19},    {kVatReceiver, 20},
        {kOriginal, 21},    {kRatio, 22},      {kApprovalDep, 23},  {kApprovalNumber, 24}, {kVatPerLine, 25}};
    for (const auto& [id, position] : positions) SetControlPosition(id, position);
    // Position 26 exists only when VAT codes are in use, since the code field is hidden otherwise
    // and could not take the user.
    if (vatCode_)
        SetControlPosition(kVatCode, 26);
    // Both screens use the same OK and Cancel buttons, so each screen has its own link to them.
    // OnScreenSwitched brings the link of the newly shown screen up to date.
    AddButtonLink(0, win::cmd::Ok, win::cmd::Cancel);
    AddButtonLink(1, win::cmd::Ok, win::cmd::Cancel);
    SetUpdateTexts(win::cmd::Ok);
}

std::string InvoiceGenInvoice::Library() const {
    const AcquisitionsSession* s = GetAcquisitionsSession();
    return s != nullptr ? s->Library() : std::string();
}

void InvoiceGenInvoice::OnInitialUpdate() {
    // Must be read before the base call, after which the form may already count as initialised.
    // Later calls stop there, so the screen assignments below are made once and the user stays on
    // the current screen.
    const bool first = !IsInitialised();
    RecordFormView::OnInitialUpdate();
    if (!first)
        return;
    for (int id : {7501, kVendor, 7502, kNumber, 7503, kOriginal, 7504, kType, 7505, kStatus, 7506, kCurrency, 7507,
                   kRatio, kDebit, kCredit, kVatPerLine, kIncludeVat, 7508, kNet, 7509, kShipping, 7510, kOverhead,
                   7511, kInsurance, 7512, kDiscount, 7513, kTotal, 7514, kLocal, 7515, kTotalVat, 7516, kInvoiceDate,
                   7517, kReceiptDate, 7518, kShipDate, 7519, kVatAmount, 7520, kVatReceiver, 7521, kNote})
        SetControlScreen(id, 0);
    // Both VAT variants were created by the constructor. The one in use goes to screen 0 here; the
    // other is hidden further down together with its label.
    if (vatCode_) {
        SetControlScreen(kVatCodeLabel, 0);
        SetControlScreen(kVatCode, 0);
    } else {
        SetControlScreen(kVatPercentLabel, 0);
        SetControlScreen(kVatPercent, 0);
    }
    // Screen 1 holds the payment and approval fields.
    for (int id : {6245, kPayDate, 6238, kCheckNo, 6247, kPayAmount, 6240, kPayStatus, 6461, kApprovalDep, 6256,
                   kApprovalNumber})
        SetControlScreen(id, 1);
    for (int id : {vatCode_ ? kVatPercentLabel : kVatCodeLabel, vatCode_ ? kVatPercent : kVatCode, kSignGroup})
        SetControlScreen(id, form_screen::kHidden);
    // Comes last, because it can only show the right controls once they have been assigned.
    ShowScreen(0);
}

void InvoiceGenInvoice::AddToResizer() {
    Resizer().AddControl(Child(kTabs), 7, kTabs);
    Resizer().AddControl(Child(kBrowser), 15, kBrowser);
    for (int id : {kDelete, kChangeNumber, int(win::cmd::Ok), kRefresh, kPrint, int(win::cmd::Cancel)})
        Resizer().AddControl(Child(id), 6, id);
    // Gives the remaining controls the common mode 5. The controls with a mode of their own must
    // be added first: run earlier, this loop would take them as well, and the HasControlId test is
    // what keeps them from being added twice.
    for (const FormControlRecord& r : ControlRecords())
        if (!Resizer().HasControlId(r.controlId))
            Resizer().AddControl(Child(r.controlId), 5, r.controlId);
}

const win::MessageMap& InvoiceGenInvoice::ClassMessageMap() {
    static const win::MessageMap map{&RecordFormView::ClassMessageMap(),
                                     {win::MapMessage(win::msg::ScreenSwitched, &InvoiceGenInvoice::OnScreenSwitched)}};
    return map;
}

win::LResult InvoiceGenInvoice::OnScreenSwitched(win::WParam screen, win::LParam) {
    const int index = static_cast<int>(screen);
    // An index of -1 stands for no screen and has no link to synchronise.
    if (index != -1)
        SyncButtonLink(index);
    return 0;
}

// Handles the form's own buttons and the fields that influence VAT. A click on OK is left to
// RecordFormView, which turns it into a save.
bool InvoiceGenInvoice::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (code == win::notify::Clicked) {
        switch (id) {
            case kRefresh: OnRefresh(); return true;
            case kDelete: OnDelete(); return true;
            case kChangeNumber: OnChangeInvoice(); return true;
            case kPrint: OnPrint(); return true;
            case win::cmd::Cancel: OnCancel(); return true;
            default: break;
        }
    }
    // Changes made while settingValues_ is set come from the form itself and must not start a
    // calculation. Otherwise loading a total would recompute the VAT and replace the stored
    // amount.
    if (code == win::notify::EditChange && !settingValues_) {
        if ((id == kTotal || id == kVatPercent) && !vatCode_) {
            ComputeVat();
            return true;
        }
        if (id == kVatAmount && !vatCode_) {
            if (auto* p = dynamic_cast<AFloatNumberEdit*>(Child(kVatPercent)))
                p->SetMoney(vorla::Money{});
            return true;
        }
    }
    if (code == win::notify::ValueTaken) {
        if (id == kVatPerLine) {
            ApplyVatPerLine();
            return true;
        }
        // The check box selects the formula in InvoiceVat, so the amount has to be computed again
        // from the same total and percentage.
        if (id == kIncludeVat) {
            ComputeVat();
            return true;
        }
    }
    return RecordFormView::OnCommand(id, code, control, result);
}

// A missing control, or one that is not a button, counts as unchecked.
bool InvoiceGenInvoice::Checked(int id) const {
    auto* b = dynamic_cast<const win::Button*>(Child(id));
    return b != nullptr && b->GetCheck() == 1;
}

void InvoiceGenInvoice::SetChecked(int id, bool on) {
    if (auto* b = dynamic_cast<win::Button*>(Child(id)))
        b->SetCheck(on ? 1 : 0);
}

// Controls that are not number edits get the formatted amount as plain text. MoneyOf does not read
// such text back: it returns zero for them, as it does for an edit without a readable amount.
void InvoiceGenInvoice::SetMoneyOf(int id, vorla::Money value) {
    if (auto* edit = dynamic_cast<AFloatNumberEdit*>(Child(id)))
        edit->SetMoney(value);
    else if (win::Window* w = Child(id))
        w->SetText(value.Format());
}

vorla::Money InvoiceGenInvoice::MoneyOf(int id) const {
    auto* edit = dynamic_cast<const AFloatNumberEdit*>(Child(id));
    return edit != nullptr ? edit->GetMoney().value_or(vorla::Money{}) : vorla::Money{};
}

void InvoiceGenInvoice::SetDateOf(int id, long date) {
    if (auto* d = dynamic_cast<ADateEdit*>(Child(id)))
        d->SetDateField(date);
}

long InvoiceGenInvoice::DateOf(int id) const {
    auto* d = dynamic_cast<const ADateEdit*>(Child(id));
    // The cast is needed because GetDateNumber is not const. A missing date field gives 0.
    return d != nullptr ? const_cast<ADateEdit*>(d)->GetDateNumber() : 0;
}

// The limits passed by ReadScreen are the field lengths given to the controls in the constructor,
// so a text is cut to what the field is meant to hold.
std::string InvoiceGenInvoice::TextOf(int id, std::size_t limit) const {
    const win::Window* w = Child(id);
    return CutUtf8(w != nullptr ? w->Text() : std::string(), limit);
}

// Loads the session's invoice from the server and shows it. Without a complete key the form is
// cleared silently; after a failed request the error is shown first and the form cleared then.
// Store also uses this to find out what the server holds when the outcome of a change is unknown.
void InvoiceGenInvoice::RefreshForm() {
    SetFormEnabled(1);
    SendToNavigationView({}, {}, 1);
    const AcquisitionsSession* s = GetAcquisitionsSession();
    if (s != nullptr && s->HasLibrary() && !s->VendorCode().empty() && !s->InvoiceNumber().empty()) {
        // The links stay off during loading and are armed again only after DisplayRecord, so
        // filling the fields does not happen with armed links.
        SetButtonLinksEnabled(0);
        HideBubbleMessage();
        RequestResult out;
        BeginServerWait();
        C0511Request::Instance().Get(out, s->Library(), s->VendorCode(), s->InvoiceNumber());
        // The vendor page is requested only after the record has arrived. If it fails, the whole
        // load counts as failed and the form is cleared.
        if (out.status == 0)
            C0536Request::Instance().Html(out, s->Library(), s->VendorCode());
        EndServerWait();
        if (out.status == 0) {
            RefreshTotals();
            // The vendor code narrows the currency list, so it is set for each loaded invoice.
            if (auto* currency = dynamic_cast<AExpandEdit*>(Child(kCurrency)))
                currency->SetExpandParams(s->VendorCode().c_str(), nullptr);
            DisplayRecord();
            for (int id : {kDelete, kChangeNumber, kRefresh}) EnableChild(*this, id, true);
            ArmButtonLinks();
            return;
        }
        ShowRequestError(this, out, true);
    }
    ClearForm();
}

// Empties the shared record and draws it, so that the controls and the working copy agree. The
// totals and the browser are cleared separately because they do not come from that record.
// Disabling comes last; RefreshForm enables the form again.
void InvoiceGenInvoice::ClearForm() {
    C0511Record& r = C0511Request::Instance().GetRecord();
    r.Clear();
    DisplayRecord();
    if (win::Window* w = Child(kLineCount))
        w->SetText("");
    SetMoneyOf(kInvoiceTotal, vorla::Money{});
    SetMoneyOf(kLinesTotal, vorla::Money{});
    if (auto* browser = dynamic_cast<ATabBrowser*>(Child(kBrowser)))
        browser->ClearPages();
    SetFormEnabled(0);
}

void InvoiceGenInvoice::RefreshTotals() {
    const AcquisitionsSession* s = GetAcquisitionsSession();
    auto& request = C0537Request::Instance();
    RequestResult out;
    BeginServerWait();
    request.Execute(out, Library(), s != nullptr ? s->VendorCode() : std::string(),
                    s != nullptr ? s->InvoiceNumber() : std::string());
    EndServerWait();
    // On failure the totals already on the screen stay as they are.
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return;
    }
    if (win::Window* w = Child(kLineCount))
        w->SetText(request.LineCountText());
    SetMoneyOf(kInvoiceTotal, request.InvoiceTotal());
    SetMoneyOf(kLinesTotal, request.LinesTotal());
}

void InvoiceGenInvoice::DisplayRecord() {
    const C0511Record& r = C0511Request::Instance().GetRecord();
    // Held until the last field is set, so that OnCommand ignores the change notifications of all
    // these writes.
    settingValues_ = true;
    SetDateOf(kInvoiceDate, r.invoiceDate);
    SetDateOf(kReceiptDate, r.receiptDate);
    SetDateOf(kShipDate, r.shippingDate);
    const std::pair<int, const std::string*> texts[] = {
        {kVendor, &r.vendorCode}, {kNumber, &r.invoiceNumber}, {kOriginal, &r.originalInvoiceNumber},
        {kType, &r.invoiceType},  {kStatus, &r.invoiceStatus}, {kCurrency, &r.currency}};
    for (const auto& [id, text] : texts)
        if (win::Window* w = Child(id))
            w->SetText(*text);
    SetMoneyOf(kLocal, r.localTotal);
    // Whole millionths: twelve digits at most, which a double holds exactly to six decimals.
    if (auto* ratio = dynamic_cast<AFloatNumberEdit*>(Child(kRatio)))
        ratio->FormatValue(r.rate.ToDouble());
    // Everything but D is shown as credit, including the empty value of a cleared record.
    // ReadScreen would then store it as C.
    SetChecked(kDebit, r.debitCredit == "D");
    SetChecked(kCredit, r.debitCredit != "D");
    const std::pair<int, const vorla::Money*> amounts[] = {
        {kNet, &r.netAmount},       {kShipping, &r.shippingAmount}, {kOverhead, &r.overheadAmount},
        {kInsurance, &r.insuranceAmount}, {kDiscount, &r.discountAmount}, {kTotal, &r.totalAmount},
        {kVatAmount, &r.vatAmount}, {kTotalVat, &r.totalVat},       {kPayAmount, &r.paymentAmount}};
    for (const auto& [id, amount] : amounts) SetMoneyOf(id, *amount);
    if (vatCode_) {
        if (win::Window* w = Child(kVatCode))
            w->SetText(r.vatCode);
    } else {
        // The record holds the VAT amount but no percentage, so the field starts at zero. The
        // guard keeps this from recomputing the amount just shown.
        SetMoneyOf(kVatPercent, vorla::Money{});
    }
    if (win::Window* w = Child(kVatReceiver))
        w->SetText(r.vatReceiver);
    SetChecked(kVatPerLine, r.vatPerLine == "Y");
    // Must follow the check box, because it takes the state from the control and not from the
    // record.
    ApplyVatPerLine();
    SetChecked(kIncludeVat, r.includesVat == "Y");
    const AcquisitionsSession* s = GetAcquisitionsSession();
    // Whether the total includes VAT can be chosen only while the session regards the invoice as
    // new.
    EnableControl(kIncludeVat, s != nullptr && s->InvoiceNewForForm());
    const std::pair<int, const std::string*> more[] = {{kNote, &r.note},
                                                       {kCheckNo, &r.checkNumber},
                                                       {kPayStatus, &r.paymentStatus},
                                                       {kApprovalDep, &r.approvalDepartment},
                                                       {kApprovalNumber, &r.approvalNumber}};
    for (const auto& [id, text] : more)
        if (win::Window* w = Child(id))
            w->SetText(*text);
    SetDateOf(kPayDate, r.paymentDate);
    if (auto* browser = dynamic_cast<ATabBrowser*>(Child(kBrowser))) {
        // An empty vendor code marks a cleared record. The text in C0536Request may still belong
        // to the vendor loaded before, so it is not shown then.
        if (r.vendorCode.empty())
            browser->ClearPages();
        else
            browser->SetHtmlText(C0536Request::Instance().Text());
    }
    settingValues_ = false;
}

void InvoiceGenInvoice::ApplyVatPerLine() {
    const bool locked = Checked(kVatPerLine);
    if (vatCode_) {
        if (auto* code = dynamic_cast<AExpandEdit*>(Child(kVatCode)))
            code->SetReadOnly(locked);
    } else if (auto* percent = dynamic_cast<AFloatNumberEdit*>(Child(kVatPercent))) {
        percent->SetBoolColour(locked);
    }
    if (auto* amount = dynamic_cast<AFloatNumberEdit*>(Child(kVatAmount)))
        amount->SetBoolColour(locked);
}

// Works only in percentage mode. A percentage that does not parse counts as zero. The function
// ends by setting settingValues_ to false, so calling it within DisplayRecord would lift that
// function's guard too early.
void InvoiceGenInvoice::ComputeVat() {
    if (vatCode_)
        return;
    auto* percentEdit = dynamic_cast<AFloatNumberEdit*>(Child(kVatPercent));
    const std::optional<vorla::Rate> percent =
        percentEdit != nullptr ? vorla::Rate::Parse(percentEdit->ShownText()) : std::nullopt;
    const std::optional<vorla::Money> vat =
        InvoiceVat(MoneyOf(kTotal), percent.value_or(vorla::Rate{}), Checked(kIncludeVat));
    settingValues_ = true;
    SetMoneyOf(kVatAmount, vat.value_or(vorla::Money{}));
    settingValues_ = false;
}

// Copies the controls into the shared record. The ratio is tested before anything is assigned, so
// a refused ratio leaves the record untouched and the user at the ratio field. Values that are
// only displayed, such as the local total, keep what was loaded.
bool InvoiceGenInvoice::ReadScreen() {
    C0511Record& r = C0511Request::Instance().GetRecord();
    auto* ratioEdit = dynamic_cast<AFloatNumberEdit*>(Child(kRatio));
    const std::optional<vorla::Rate> ratio =
        ratioEdit != nullptr ? ReadInvoiceRatio(ratioEdit->ShownText()) : std::optional<vorla::Rate>(vorla::Rate{});
    if (!ratio) {
        std::string text;
        FormatMessageText(this, text, "RatioTooLarge", "");
        GoPosition(kRatioPosition, text);
        return false;
    }
    r.invoiceDate = DateOf(kInvoiceDate);
    r.receiptDate = DateOf(kReceiptDate);
    r.shippingDate = DateOf(kShipDate);
    r.vendorCode = TextOf(kVendor, 20);
    r.invoiceNumber = TextOf(kNumber, 15);
    r.originalInvoiceNumber = TextOf(kOriginal, 15);
    r.invoiceType = TextOf(kType, 3);
    r.invoiceStatus = TextOf(kStatus, 3);
    r.currency = TextOf(kCurrency, 3);
    // In percentage mode the code field is hidden, and the code already in the record is kept.
    if (vatCode_)
        r.vatCode = TextOf(kVatCode, 5);
    r.rate = *ratio;
    r.debitCredit = Checked(kDebit) ? "D" : "C";
    r.netAmount = MoneyOf(kNet);
    r.shippingAmount = MoneyOf(kShipping);
    r.overheadAmount = MoneyOf(kOverhead);
    r.insuranceAmount = MoneyOf(kInsurance);
    r.discountAmount = MoneyOf(kDiscount);
    r.totalAmount = MoneyOf(kTotal);
    r.vatAmount = MoneyOf(kVatAmount);
    r.vatReceiver = TextOf(kVatReceiver, 40);
    r.vatPerLine = Checked(kVatPerLine) ? "Y" : "N";
    r.includesVat = Checked(kIncludeVat) ? "Y" : "N";
    r.note = TextOf(kNote, 60);
    r.unused21 = 0;
    r.paymentDate = DateOf(kPayDate);
    r.checkNumber = TextOf(kCheckNo, 15);
    r.paymentAmount = MoneyOf(kPayAmount);
    r.paymentStatus = TextOf(kPayStatus, 1);
    r.approvalDepartment = TextOf(kApprovalDep, 20);
    r.approvalNumber = TextOf(kApprovalNumber, 20);
    return true;
}

// Sends the screen to the server with Replace for a save or Correct for a refresh. It returns true
// only when the change is known to be done; callers must not touch the session or totals
// otherwise.
bool InvoiceGenInvoice::Store(bool replace) {
    const AcquisitionsSession* s = GetAcquisitionsSession();
    if (s == nullptr)
        return false;
    HideBubbleMessage();
    if (!ReadScreen())
        return false;
    // The key comes from the session and not from the typed fields. It is copied because the
    // callbacks may change the session while the request is running.
    const std::string library = s->Library(), vendor = s->VendorCode(), invoice = s->InvoiceNumber();
    RequestResult refusal;
    bool refused = false;
    const auto outcome = road_.Run(
        this,
        [&](RequestResult& out) {
            // The whole record travels: a repeat after an unknown outcome sets the same values.
            if (replace)
                C0511Request::Instance().Replace(out, library, vendor, invoice);
            else
                C0511Request::Instance().Correct(out, library, vendor, invoice);
        },
        [&] { RefreshForm(); },
        [&](const RequestResult& out) {
            // The refusal is only noted here and dealt with after Run has returned.
            refusal = out;
            refused = true;
        });
    if (refused) {
        // Redraws before going to the field, since the redraw rewrites the controls.
        DisplayRecord();
        GoPosition(refusal.errorNumber, refusal.errorText);
        return false;
    }
    return outcome == ChangingRequestRoad::Outcome::kDone;
}

void InvoiceGenInvoice::SaveInvoice() {
    if (!ControlUsable(*this, win::cmd::Ok))
        return;
    if (!Store(true))
        return;
    // The session learns of the save before DisplayRecord runs, because DisplayRecord asks it
    // whether the invoice is still new.
    if (AcquisitionsSession* s = GetAcquisitionsSession())
        s->InvoiceSaved();
    RefreshButtonLinks();
    RefreshTotals();
    DisplayRecord();
    if (HostedMode() == 0)
        if (AMDIMainFrame* frame = GetMainFrame())
            frame->ActivateViewPane(true, 0);
}

// Sends the typed values through Correct and shows the record that results, without marking the
// invoice as saved or changing the pane. Reloading from the server and dropping the input is what
// OnCancel does.
void InvoiceGenInvoice::OnRefresh() {
    if (!ControlUsable(*this, kRefresh))
        return;
    if (!Store(false))
        return;
    RefreshTotals();
    DisplayRecord();
}

// Empties both fields of the invoice bar and leaves the cursor in the first, ready for another
// number. Frame, bar and field may each be absent.
void InvoiceGenInvoice::ClearBar() {
    LinkShowInvoiceBarTexts();
    if (AcquisitionsMainFrame* frame = GetAcquisitionsMainFrame())
        if (InvoiceBar* bar = frame->GetInvoiceBar()) {
            if (bar->InvoiceField() != nullptr) {
                bar->InvoiceField()->SetText("");
                bar->InvoiceField()->SetFocus();
            }
            bar->SetSecondFieldText("");
        }
}

void InvoiceGenInvoice::OnDelete() {
    if (!ControlUsable(*this, kDelete))
        return;
    HideBubbleMessage();
    if (!Yes(ShowMessage(this, "DeleteGeneralInvConfirmation", "")))
        return;
    AcquisitionsSession* s = GetAcquisitionsSession();
    if (s == nullptr)
        return;
    // Copies of the key, so clearing the session afterwards cannot affect the request.
    const std::string library = s->Library(), vendor = s->VendorCode(), invoice = s->InvoiceNumber();
    const auto outcome = road_.Run(
        this, [&](RequestResult& out) { C0511Request::Instance().Delete(out, library, vendor, invoice); },
        [&] { RefreshForm(); });
    if (outcome != ChangingRequestRoad::Outcome::kDone)
        return;
    // The session is cleared only after a confirmed deletion, and before ClearForm, which draws
    // the form from the session's state as well.
    s->ClearInvoice();
    ClearForm();
    ClearBar();
    RefreshTotals();
}

void InvoiceGenInvoice::OnChangeInvoice() {
    if (!ControlUsable(*this, kChangeNumber))
        return;
    AcquisitionsSession* s = GetAcquisitionsSession();
    if (s == nullptr)
        return;
    std::string typed;
    InvoiceNumberDialog dialog(this, s->InvoiceNumber(), typed);
    if (dialog.DoModal() != win::cmd::Ok)
        return;
    // Blanks are removed before the test and before sending, so the session and the server receive
    // the same number.
    const std::string number = WithoutBlanks(typed);
    // A number of blanks only would rename the invoice to nothing.
    if (number.empty()) {
        ShowMessage(this, "InvoiceNumberEmpty", "");
        return;
    }
    HideBubbleMessage();
    const std::string library = s->Library(), vendor = s->VendorCode(), old = s->InvoiceNumber();
    const auto outcome = road_.Run(
        this, [&](RequestResult& out) { C0529Request::Instance().Execute(out, library, vendor, old, number); },
        [&] {
            // Either number may name the invoice now: the user opens it again by the one
            // the server knows.
            s->ClearInvoice();
            ClearForm();
            ClearBar();
        });
    if (outcome != ChangingRequestRoad::Outcome::kDone)
        return;
    // The session still names the old number and has to switch before RefreshForm loads by it. If
    // it does not accept the new one, no invoice stays selected.
    if (s->SetInvoice(vendor, number, 0) != 1) {
        s->ClearInvoice();
        ClearForm();
        ClearBar();
    }
    LinkShowInvoiceBarTexts();
    RefreshForm();
}

// Prints the invoice as the server has it; values typed but not yet stored are not sent. Without a
// print manager the request still goes out with default parameters.
void InvoiceGenInvoice::OnPrint() {
    if (!ControlUsable(*this, kPrint))
        return;
    const AcquisitionsSession* s = GetAcquisitionsSession();
    if (s == nullptr)
        return;
    PrintManager* manager = GetPrintManager();
    requests::PrintoutParams params;
    if (manager != nullptr) {
        manager->LoadPrintoutParams("InvGenInv");
        params = manager->RequestParams();
    }
    HideBubbleMessage();
    auto& request = C0538Request::Instance();
    RequestResult out;
    BeginServerWait();
    request.Print(out, s->Library(), s->VendorCode(), s->InvoiceNumber(), params);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return;
    }
    // An empty file name means there is nothing to fetch, and no message is shown.
    if (manager != nullptr && !request.GetRecord().printoutFile.empty())
        manager->PrintServerFile(s->Library(), request.GetRecord().printoutFile, 1);
}

void InvoiceGenInvoice::OnCancel() {
    if (!ControlUsable(*this, win::cmd::Cancel))
        return;
    // Reloading from the server discards everything typed since the last store.
    RefreshForm();
    if (HostedMode() == 0)
        if (AMDIMainFrame* frame = GetMainFrame())
            frame->ActivateViewPane(true, 0);
}

void RegisterInvoiceViews() {
    RegisterDeskView("InvoiceGenInvoice", DeskViewMaker<PagedInvoiceGenInvoice>());
}

}  // namespace vorla::murek
