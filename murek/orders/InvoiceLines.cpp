/*
 * Shows and edits invoice lines: a detail form for one line, a list of an invoice's lines, a list
 * of an order's lines, and a budget year choice. A list turns its selection into an InvoiceLineKey
 * and hands it to the detail form, which loads, checks and stores the line and reports back
 * through OnLineSaved. Records live in the request singletons (C0506, C0513, C0518 and others), so
 * a reply stays readable there until the next call overwrites it. Ok runs in a fixed order:
 * amounts, budget year, store, budget, arrival, and then the list reload.
 */
#include "murek/orders/InvoiceLines.h"

#include <cstdio>
#include <cstdlib>
#include <optional>

#include "InvoiceTemplates.h"
#include "acquisitions/AcquisitionsLinks.h"
#include "acquisitions/requests/OrderLookupRequests.h"
#include "acquisitions/requests/OrderRequests.h"
#include "core/BusyIndicator.h"
#include "core/ClientListLineParsers.h"
#include "core/ClientSettings.h"
#include "core/DateFormatter.h"
#include "core/LanguageList.h"
#include "core/TextTable.h"
#include "forms/AWebBrowser2.h"
#include "forms/ADateEdit.h"
#include "forms/AExpandEdit.h"
#include "forms/AExpand_Combo.h"
#include "forms/AFloatNumberEdit.h"
#include "forms/AListBox.h"
#include "forms/AScreenTabCtrl.h"
#include "forms/ATabBrowser.h"
#include "forms/ColumnSets.h"
#include "forms/PromptDialogs.h"
#include "forms/fields/TextConversions.h"
#include "murek/orders/AcquisitionsSession.h"
#include "murek/orders/ChoiceDialogs.h"
#include "murek/orders/InvoiceForms.h"
#include "murek/orders/OrderBudget.h"
#include "murek/orders/TreePages.h"
#include "murek/requests/ArrivalInvoiceLineRequests.h"
#include "murek/requests/InvoiceRequests.h"
#include "picklists/MessageDialogs.h"
#include "platform/win/Controls.h"
#include "platform/win/Template.h"
#include "print/PrintManager.h"
#include "search/ServerListRoad.h"
#include "shell/AMDIMainFrame.h"
#include "shell/DeskPagePart.h"
#include "shell/DeskPageSet.h"
#include "shell/NavigateTree.h"

namespace vorla::murek {

namespace win = vorla::win;
using requests::RequestResult;
using search::ControlUsable;
using search::EnableChild;

namespace {

constexpr int kListTemplate = 1010;
using Outcome = ChangingRequestRoad::Outcome;

bool Yes(int answer) { return answer == 1; }

// The lists sit in pane 0 and the line form in pane 1. A hosted form has no such panes to switch,
// so the call does nothing there.
void ActivatePane(ABaseFormView& form, int pane) {
    if (form.HostedMode() != 0)
        return;
    if (AMDIMainFrame* frame = GetMainFrame())
        frame->ActivateViewPane(true, pane);
}

std::string Setting(std::string_view section, std::string_view key, std::string_view fallback, int size) {
    std::string value;
    ReadProgramSetting(section, key, fallback, value, size, 1, 0);
    return value;
}

// One letter decides: "Y" or "y" is yes, while an empty or other value is no.
bool SettingYes(std::string_view section, std::string_view key, std::string_view fallback) {
    const std::string value = Setting(section, key, fallback, 2);
    return value == "Y" || value == "y";
}

std::string TrimRight(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// A server text shown in a message: without trailing blanks, cut at whole characters.
std::string ServerText(const std::string& text, std::size_t limit) { return CutUtf8(TrimRight(text), limit); }

// Joins the line form to whichever list shares its page. LinkList here and LinkDetail in the two
// list classes both set the pointers in both directions, so one call from either side is enough.
class PagedInvoiceLineExpand : public InvoiceLineExpand, public DeskPagePart {
  public:
    void SetPageSet(TreePageSet* pages) override { SetTreePageSet(pages); }
    void LinkList(win::Window* view) override {
        if (auto* items = dynamic_cast<InvoiceLineItems*>(view)) {
            SetListForm(items);
            items->SetLineForm(this);
        } else if (auto* lines = dynamic_cast<OrderInvoiceLines*>(view)) {
            SetOrderListForm(lines);
            lines->SetLineForm(this);
        }
    }
};

class PagedInvoiceLineItems : public InvoiceLineItems, public DeskPagePart {
  public:
    void SetPageSet(TreePageSet* pages) override { SetTreePageSet(pages); }
    void LinkDetail(win::Window* view) override {
        if (auto* form = dynamic_cast<InvoiceLineExpand*>(view)) {
            SetLineForm(form);
            form->SetListForm(this);
        }
    }
};

class PagedOrderInvoiceLines : public OrderInvoiceLines, public DeskPagePart {
  public:
    void SetPageSet(TreePageSet* pages) override { SetTreePageSet(pages); }
    void LinkDetail(win::Window* view) override {
        if (auto* form = dynamic_cast<InvoiceLineExpand*>(view)) {
            SetLineForm(form);
            form->SetOrderListForm(this);
        }
    }
};

// The key of the list's selected line (no selection: the empty key); nothing for a
// placeholder whose page cannot be read.
std::optional<InvoiceLineKey> SelectedKey(ABaseFormView& form, AListBox& list) {
    // Three results are kept apart: a parsed key for a selected line, an empty key when nothing is
    // selected, and nullopt when the line is a placeholder that stays empty after loading.
    // OnSelectionChanged in both lists clears the detail form on the empty key, but leaves it as
    // it stands on nullopt.
    const int index = list.GetCurSel();
    if (index < 0)
        return InvoiceLineKey{};
    if (search::IsPlaceholderSelected(list, index) &&
        (!search::LoadPlaceholderPages(&form, list, {index}) || list.IsEmptyLine(index)))
        return std::nullopt;
    return ParseInvoiceLineKey(search::LineKeyText(list, index));
}

// The argument only matches the call in the list loaders; the line to select comes from the C0518
// singleton, through which both lists load.
long ReplyLine(const requests::ServiceListRequest&) { return C0518Request::Instance().PositionToSelect(); }

}  // namespace

// A line shorter than kLength gives the empty key and is not parsed in part. The copy into a
// string is needed because a string_view need not end in a null character, which c_str()
// guarantees. Vendor and invoice number lose their padding blanks, so that they compare equal to
// the trimmed codes used elsewhere.
InvoiceLineKey ParseInvoiceLineKey(std::string_view line) {
    InvoiceLineKey key;
    if (line.size() < InvoiceLineKey::kLength)
        return key;
    InvoiceLine parsed;
    ParseInvoiceLine(parsed, std::string(line).c_str());
    key.vendorCode = TrimRight(parsed.text0);
    key.invoiceNumber = TrimRight(parsed.text20);
    key.lineSequence = parsed.number35;
    key.documentNumber = parsed.number40;
    key.orderSequence = parsed.number49;
    return key;
}

// --- BudgetYearDialog ----------------------------------------------------------------------------

BudgetYearDialog::BudgetYearDialog(win::Window* parent, const std::vector<long>& years, long& out)
    : ABaseDialog(parent, "BudgetYear", (RegisterInvoiceTemplates(), kTemplate)), years_(years), out_(out) {
    AddListBox(kList);
    AddStatic(98);
    AddButton(win::cmd::Ok);
    AddButton(win::cmd::Cancel);
    AddButton(9);
}

bool BudgetYearDialog::OnInitDialog() {
    const bool result = ABaseDialog::OnInitDialog();
    const LanguageList* languages = GetLanguageList();
    const char direction = languages != nullptr && languages->GetCurrentDirection() == 'R' ? 'R' : 'L';
    if (auto* list = dynamic_cast<AListBox*>(Child(kList))) {
        TaggedStringList header;
        list->SetHeaderFormat(BuildColumnHeader(header, "MUREK_BUDGET_YEAR", direction));
        // Lines are added in the order of years_, because OnOK uses the selected index directly as
        // an index into that vector. A year is padded to four digits, so 987 would show as "0987".
        for (long year : years_) {
            TaggedStringList line;
            char text[16];
            std::snprintf(text, sizeof text, "%04ld", year);
            line.Add('L', text);
            list->AddLine(BuildColumnLine(line, "MUREK_BUDGET_YEAR", direction));
        }
        // The first year is preselected, so a plain Ok takes it. With no years there is no
        // selection, and OnOK then leaves the result as the caller set it.
        list->SetCurSel(years_.empty() ? -1 : 0);
    }
    return result;
}

void BudgetYearDialog::OnOK() {
    auto* list = dynamic_cast<AListBox*>(Child(kList));
    const int index = list != nullptr ? list->GetCurSel() : -1;
    if (index >= 0 && index < static_cast<int>(years_.size()))
        out_ = years_[static_cast<std::size_t>(index)];
    EndDialog(win::cmd::Ok);
}

// --- InvoiceLineExpand ---------------------------------------------------------------------------

InvoiceLineExpand::InvoiceLineExpand()
    : ABaseFormView("InvoiceLineExpand", (RegisterInvoiceTemplates(), kTemplate)) {
    // The settings are read when the form is constructed. vatCode_ decides between entering VAT by
    // code and entering it by percentage and amount, so the pages, the field positions and the VAT
    // calculation all depend on it.
    vatCode_ = SettingYes("Invoice", "UseVATCode", "N");
    approvalDefault_ = CutUtf8(Setting("Invoice", "ApprovalDep", "", 21), 20);
    subsCheckDefault_ = SettingYes("Invoice", "SubscriptionDateRangeCheck", "Y") ? "Y" : "N";

    AddTabCtrl(kTabs, 2);
    AddEdit(kVendor, 20);
    AddEdit(kInvoice, 15);
    for (int id : {kListed, kNet, kAdded, kTotal}) AddFloatEdit(id, 8, 2);
    AddFloatDisplay(kTotalVat, 8, 2);
    AddFloatDisplay(kLocal, 8, 2);
    AddExpandEdit(kVatCode, 5, kListTemplate, "", "VAT-CODE", "");
    AddFloatEdit(kVatPercent, 2, 2);
    AddFloatEdit(kVatAmount, 12, 2);
    AddCheckBox(kIncludeVat);
    AddEdit(kUnits, 5);
    AddExpandEdit(kObjectCode, 5, kListTemplate, "", "OBJECT-CODE", "");
    AddEdit(kNote, 200);
    AddRadioButton(kDebit);
    AddRadioButton(kCredit);
    AddCheckBox(kCheckSubs);
    AddDateEdit(kSubsFrom);
    AddDateEdit(kSubsTo);
    AddCheckBox(kComplete);
    AddCheckBox(kRelease);
    AddExpandEdit(kType, 3, kListTemplate, "", "MUREK_INVOICE_TYPE", "");
    AddExpandEdit(kStatus, 3, kListTemplate, "", "MUREK_INVOICE_STATUS", "");
    AddExpandEdit(kCurrency, 3, kListTemplate, "", "VENDOR-CURRENCY-NAME", "");
    for (int id : {kInvoiceDate, kReceiptDate, kShipDate}) AddDateEdit(id);
    AddExpandEdit(kApprovalDep, 20, kListTemplate, "", "MUREK_APPROVAL_DEPARTMENT", "");
    AddStatic(kBibInfo);
    AddTabBrowser(kBrowser);
    for (int id : {7601, 7602, 7603, 7604, 7605, 7606, 7607, 7608, 7609, 7610, 7611, 7612, 7614, 6066, 6460,
                   6235, 6189, 6183, 6199, 6161, 6168, 6435, 7615})
        AddStatic(id);
    for (int id : {int(win::cmd::Ok), kRefresh, kBudget, int(win::cmd::Cancel)}) AddButton(id);

    // Pairs a control with the number the server uses for its field. When a request is refused,
    // its errorNumber goes to GoPosition, which finds the control by this number: an error at 8
    // leads to the total, one at 16 to the added amount. A field without a pair here cannot be
    // pointed at in that way.
    const std::pair<int, int> positions[] = {
        {kVendor, 1},   {kInvoice, 2},     {kListed, 6},    {kNet, 7},          {kTotal, 8},         {kUnits, 10},
        {kNote, 11},    {kAdded, 16},      {kSubsFrom, 21}, {kSubsTo, 22},      {kCheckSubs, 23},    {kObjectCode, 24},
        {kVatAmount, 25}, {kType, 32},     {kStatus, 33},   {kCurrency, 34},    {kInvoiceDate, 46},  {kReceiptDate, 47},
        {kShipDate, 48}, {kApprovalDep, 49}};
    for (const auto& [id, position] : positions) SetControlPosition(id, position);
    // The VAT code gets its position only when codes are in use; otherwise ArrangePages hides that
    // field.
    if (vatCode_)
        SetControlPosition(kVatCode, 26);
    AddButtonLink(0, win::cmd::Ok, win::cmd::Cancel);
    SetUpdateAddTexts(win::cmd::Ok);
}

// listKind_ records which list the form works for: 1 for the lines of an invoice, 2 for the lines
// of an order. It steers OrderChecksPass, TellList and the "include VAT" box. Passing null drops
// the pointer but leaves the kind as it was.
void InvoiceLineExpand::SetListForm(InvoiceLineItems* list) {
    items_ = list;
    if (list != nullptr)
        listKind_ = 1;
}

void InvoiceLineExpand::SetOrderListForm(OrderInvoiceLines* list) {
    orderLines_ = list;
    if (list != nullptr)
        listKind_ = 2;
}

std::string InvoiceLineExpand::Library() const {
    const AcquisitionsSession* s = GetAcquisitionsSession();
    return s != nullptr ? s->Library() : std::string();
}

void InvoiceLineExpand::OnInitialUpdate() {
    // Asked before the base class runs, so that the set-up below happens on the first call and is
    // left out on later ones.
    const bool first = !IsInitialised();
    ABaseFormView::OnInitialUpdate();
    if (!first)
        return;
    ShowModeText(0);
    // The browser goes to the second page and the other controls to the first. The tab control is
    // left out, since it has to stay visible on both. ArrangePages must come after this loop,
    // because the loop would bring the fields it hides back onto page 0.
    for (const FormControlRecord& r : ControlRecords())
        if (r.controlId != kTabs)
            SetControlScreen(r.controlId, r.controlId == kBrowser ? 1 : 0);
    ArrangePages();
    ShowScreen(0);
}

const win::MessageMap& InvoiceLineExpand::ClassMessageMap() {
    static const win::MessageMap map{&ABaseFormView::ClassMessageMap(),
                                     {win::MapMessage(win::msg::Size, &InvoiceLineExpand::OnSizeMessage)}};
    return map;
}

// The base class places the controls first; the browser is then laid out again to fit the new size
// of its own window.
win::LResult InvoiceLineExpand::OnSizeMessage(win::WParam w, win::LParam l) {
    const win::LResult result = ABaseFormView::OnSize(w, l);
    RelayOutBrowser(Child(kBrowser));
    return result;
}

void InvoiceLineExpand::AddToResizer() {
    Resizer().AddControl(Child(kTabs), 7, kTabs);
    Resizer().AddControl(Child(kBrowser), 7, kBrowser);
    for (int id : {int(win::cmd::Cancel), int(win::cmd::Ok), kRefresh, kBudget}) Resizer().AddControl(Child(id), 6, id);
    // Picks up the controls not named above. HasControlId keeps a control from being added twice
    // with two different modes.
    for (const FormControlRecord& r : ControlRecords())
        if (!Resizer().HasControlId(r.controlId))
            Resizer().AddControl(Child(r.controlId), 5, r.controlId);
}

bool InvoiceLineExpand::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (code == win::notify::Clicked) {
        switch (id) {
            case win::cmd::Ok: OnOk(); return true;
            case kRefresh: OnRefresh(); return true;
            case kBudget: OnBudget(); return true;
            case win::cmd::Cancel: OnCancel(); return true;
            default: break;
        }
    }
    // Reacts to typing in the VAT fields. A new percentage or total recalculates the VAT amount;
    // an amount typed by hand sets the percentage to zero, because the amount no longer follows
    // from it. settingValues_ shuts this off while the code itself fills fields: otherwise the
    // amount written by ComputeVat would count as typed and wipe the percentage the user had just
    // entered.
    if (code == win::notify::EditChange && !settingValues_ && !vatCode_) {
        if (id == kVatPercent || id == kTotal) {
            ComputeVat();
            return true;
        }
        if (id == kVatAmount) {
            settingValues_ = true;
            SetMoneyOf(kVatPercent, vorla::Money{});
            settingValues_ = false;
            return true;
        }
    }
    return ABaseFormView::OnCommand(id, code, control, result);
}

bool InvoiceLineExpand::Checked(int id) const {
    auto* b = dynamic_cast<const win::Button*>(Child(id));
    return b != nullptr && b->GetCheck() == 1;
}

void InvoiceLineExpand::SetChecked(int id, bool on) {
    if (auto* b = dynamic_cast<win::Button*>(Child(id)))
        b->SetCheck(on ? 1 : 0);
}

// A float edit takes the exact amount; another kind of control gets the formatted text instead.
void InvoiceLineExpand::SetMoneyOf(int id, vorla::Money value) {
    if (auto* edit = dynamic_cast<AFloatNumberEdit*>(Child(id)))
        edit->SetMoney(value);
    else if (win::Window* w = Child(id))
        w->SetText(value.Format());
}

// An empty or unreadable field counts as zero, as does a missing control, so callers cannot tell
// "nothing entered" from 0.00.
vorla::Money InvoiceLineExpand::MoneyOf(int id) const {
    auto* edit = dynamic_cast<const AFloatNumberEdit*>(Child(id));
    return edit != nullptr ? edit->GetMoney().value_or(vorla::Money{}) : vorla::Money{};
}

void InvoiceLineExpand::SetDateOf(int id, long date) {
    if (auto* d = dynamic_cast<ADateEdit*>(Child(id)))
        d->SetDateField(date);
}

long InvoiceLineExpand::DateOf(int id) const {
    auto* d = dynamic_cast<const ADateEdit*>(Child(id));
    return d != nullptr ? const_cast<ADateEdit*>(d)->GetDateNumber() : 0;
}

// The limit matches the field length of the record, and the cut falls between whole UTF-8
// characters, so a long text may come out slightly shorter than the limit.
std::string InvoiceLineExpand::TextOf(int id, std::size_t limit) const {
    const win::Window* w = Child(id);
    return CutUtf8(w != nullptr ? w->Text() : std::string(), limit);
}

// Hiding means moving the control to the hidden screen, so that a later ShowScreen does not bring
// it back when the user changes the tab.
void InvoiceLineExpand::Show(int id, bool shown, int screen) {
    SetControlScreen(id, shown ? screen : form_screen::kHidden);
}

// Decides which fields the current line shows, from key_, orderType_, newGeneralInvoice_ and
// vatCode_. These have to be set first, which is why Load calls it only after the order has been
// read. For example, a new line on an order of type "S" shows units, the complete and release
// boxes and the subscription dates; a stored line without an order shows none of them.
void InvoiceLineExpand::ArrangePages() {
    const bool general = newGeneralInvoice_;
    for (int id : {kType, kStatus, 6189, 6183, kInvoiceDate, kReceiptDate, kShipDate, 6199, 6161, 6168, kApprovalDep,
                   6435})
        Show(id, general);
    if (auto* currency = dynamic_cast<AExpandEdit*>(Child(kCurrency)))
        currency->SetReadOnly(!general);
    for (int id : {6066, kUnits}) Show(id, key_.HasOrder());
    const bool fresh = key_.lineSequence == 0;
    Show(kComplete, fresh);
    Show(kRelease, fresh);
    const bool subscription = orderType_ == "S" || orderType_ == "O";
    for (int id : {kSubsFrom, 6460, kSubsTo, 6235, kCheckSubs}) Show(id, subscription);
    Show(kVatCode, vatCode_);
    Show(7615, vatCode_);
    Show(kVatPercent, !vatCode_);
    Show(7614, !vatCode_);
    const AScreenTabCtrl* tabs = ScreenTabs();
    const int current = tabs != nullptr ? tabs->GetCurSel() : 0;
    // Applies the new screen numbers to the page now open. Without a selected tab the first page
    // is taken.
    ShowScreen(current < 0 ? 0 : current);
}

// Empties the shared C0513 record as well as the screen. Setting mode_ to 0 is what blocks Ok and
// Budget afterwards, since both accept only modes 1 and 2.
void InvoiceLineExpand::ClearForm() {
    C0513Record& r = C0513Request::Instance().GetRecord();
    r.Clear();
    mode_ = 0;
    ShowModeText(0);
    DisplayRecord();
    if (auto* browser = dynamic_cast<ATabBrowser*>(Child(kBrowser)))
        browser->ClearPages();
    SetFormEnabled(0);
}

// Opens an existing line in mode 1 and returns 1, or clears the form and returns 0. The empty key
// of a list without a selection has no vendor code, so it ends in ClearForm without asking the
// server.
int InvoiceLineExpand::ShowLine(const InvoiceLineKey& key) {
    SetFormEnabled(1);
    key_ = key;
    newGeneralInvoice_ = false;
    mode_ = 1;
    SetRecordMode(1);
    if (!Library().empty() && !key.vendorCode.empty() && !key.invoiceNumber.empty()) {
        SetButtonLinksEnabled(0);
        EnableChild(*this, kRefresh, true);
        EnableChild(*this, kBudget, true);
        EnableControl(kIncludeVat, false);
        ShowModeText(0);
        ShowAltText1(win::cmd::Ok);
        if (Load("") == 1) {
            // The button links were turned off before loading and are armed only once the fields
            // are filled.
            ArmButtonLinks();
            return 1;
        }
    }
    ClearForm();
    return 0;
}

// Starts a new line in mode 2. For an existing invoice, the general invoice is read first so that
// the line takes over its debit or credit sign; a failure there clears the form and returns 0.
// With newGeneralInvoice there is nothing on the server to read yet, and the line starts as a
// debit.
int InvoiceLineExpand::StartLine(const InvoiceLineKey& key, bool newGeneralInvoice) {
    SetFormEnabled(1);
    key_ = key;
    newGeneralInvoice_ = newGeneralInvoice;
    if (!Library().empty()) {
        SetButtonLinksEnabled(1);
        EnableChild(*this, kRefresh, true);
        EnableChild(*this, kBudget, true);
        // The box can be changed only when the form works for an order's list; for the list of an
        // invoice it is locked.
        EnableControl(kIncludeVat, listKind_ == 2);
        std::string sign = "D";
        if (!newGeneralInvoice) {
            RequestResult out;
            BeginServerWait();
            C0511Request::Instance().Get(out, Library(), key.vendorCode, key.invoiceNumber);
            EndServerWait();
            if (out.status != 0) {
                ShowRequestError(this, out, true);
                ClearForm();
                return 0;
            }
            sign = C0511Request::Instance().GetRecord().debitCredit;
        }
        mode_ = 2;
        SetRecordMode(2);
        ShowModeText(2);
        ShowAltText2(win::cmd::Ok);
        if (Load(sign) == 1) {
            const AScreenTabCtrl* tabs = ScreenTabs();
            // Remembers the open tab before moving to the first page, so that OnCancel can return
            // to it.
            savedPage_ = tabs != nullptr && tabs->GetCurSel() > 0 ? tabs->GetCurSel() : 0;
            SelectPage(0);
            ActivatePane(*this, 1);
            return 1;
        }
    }
    ClearForm();
    return 0;
}

// Fills the record for key_ and shows it; returns 1 on success and 0 after an error message. The
// order is read first, because its type and arrival status decide the visible fields, the defaults
// and the arrival offer. State left from the previous line is reset at the start, or a year chosen
// for one line would be used for the next.
int InvoiceLineExpand::Load(const std::string& sign) {
    budgetYear_ = 0;
    yearChosen_ = false;
    orderType_.clear();
    arrivalStatus_.clear();
    arrivalOffer_ = false;
    // Keeps the sequence the line had when it was loaded. StoreLine later puts the new number into
    // key_, and ReadScreen still needs to know that this line began as a new one.
    loadedLineSequence_ = key_.lineSequence;
    if (auto* currency = dynamic_cast<AExpandEdit*>(Child(kCurrency)))
        currency->SetExpandParams(key_.vendorCode.c_str(), nullptr);
    const std::string library = Library();
    auto* browser = dynamic_cast<ATabBrowser*>(Child(kBrowser));
    RequestResult out;
    // A reference into the singleton, not a copy: it shows the reply once Execute below has run.
    // Without an order it may still hold an earlier one, so it is read only under HasOrder().
    const C0506Record& order = C0506Request::Instance().GetRecord();
    if (key_.HasOrder()) {
        BeginServerWait();
        C0506Request::Instance().Execute(out, library, key_.documentNumber, key_.orderSequence);
        EndServerWait();
        if (out.status != 0) {
            ShowRequestError(this, out, true);
            return 0;
        }
        orderType_ = order.orderType;
        arrivalStatus_ = order.arrivalStatus;
        // An arrival is offered for a new line of an order, unless the order type is "S" or the
        // arrival status is "C". The CreateArrival setting can turn the offer off.
        arrivalOffer_ = SettingYes("Invoice", "CreateArrival", "Y") && key_.lineSequence == 0 && orderType_ != "S" &&
                        arrivalStatus_ != "C";
        BeginServerWait();
        C0504Request::Instance().Order(out, library, key_.documentNumber, key_.orderSequence);
        EndServerWait();
        // A failure to get the order's display text is reported but does not stop the load; the
        // browser page just stays empty.
        if (out.status != 0) {
            ShowRequestError(this, out, true);
            if (browser != nullptr)
                browser->ClearPages();
        } else if (browser != nullptr) {
            browser->SetHtmlText(C0504Request::Instance().DisplayText());
        }
    } else if (browser != nullptr) {
        browser->ClearPages();
    }
    ArrangePages();

    auto& request = C0513Request::Instance();
    BeginServerWait();
    if (key_.lineSequence != 0) {
        request.Get(out, library, key_.vendorCode, key_.invoiceNumber, key_.lineSequence, 0);
    } else {
        // A new line is built in the record and sent through Correct, the server's check, so that
        // it comes back completed while nothing is stored yet.
        C0513Record& r = request.GetRecord();
        r.Clear();
        r.documentNumber = key_.documentNumber;
        r.orderSequence = key_.orderSequence;
        r.vendorCode = key_.vendorCode;
        r.invoiceNumber = key_.invoiceNumber;
        r.debit = sign;
        r.approvalDepartment = approvalDefault_;
        r.checkSubscriptionDates = (orderType_ == "S" || orderType_ == "O") && subsCheckDefault_ == "Y" ? "Y" : "N";
        if (key_.HasOrder()) {
            // Proposes the units still open, and not less than zero. With count1 at 10 and count3
            // at 4 the field shows 6; with 4 and 6 the difference of -2 becomes 0.
            const long open = order.count1 - order.count3;
            r.units = open > 0 ? open : 0;
        }
        request.Correct(out, library, key_.vendorCode, key_.invoiceNumber, 0, newGeneralInvoice_ ? 1 : 0);
        // Nothing has been typed yet, so a field error is no reason to refuse the form. The same
        // check reports it later, in OnRefresh or on storing.
        if (out.status == requests::kStatusFieldError)
            out.status = 0;
    }
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return 0;
    }
    // For types "O" and "S" the complete box is cleared and locked while the release box is open;
    // for other types complete starts checked and release is locked. The two boxes are thus not
    // open to the user together.
    const bool subscription = orderType_ == "O" || orderType_ == "S";
    SetChecked(kComplete, !subscription);
    EnableControl(kComplete, !subscription);
    SetChecked(kRelease, false);
    EnableControl(kRelease, subscription);
    DisplayRecord();
    if (key_.lineSequence == 0 && newGeneralInvoice_)
        for (int id : {kType, kStatus, kCurrency})
            if (auto* edit = dynamic_cast<AExpandEdit*>(Child(id)))
                edit->FetchEntry(0, false);
    return 1;
}

void InvoiceLineExpand::DisplayRecord() {
    const C0513Record& r = C0513Request::Instance().GetRecord();
    // Held for the whole fill. The fields are set one by one, and a change message from the total
    // or VAT amount would otherwise start a recalculation on half-filled fields.
    settingValues_ = true;
    if (win::Window* w = Child(kBibInfo))
        w->SetText(r.bibInfo);
    if (win::Window* w = Child(kVendor))
        w->SetText(r.vendorCode);
    if (win::Window* w = Child(kInvoice))
        w->SetText(r.invoiceNumber);
    // The added amount is not in the record but derived: a net of 100.00 and a total of 115.00
    // show 15.00. A total below the net is a discount, so 100.00 and 90.00 show 0.00 and not
    // -10.00.
    const vorla::Money added = r.totalAmount - r.netAmount;
    SetMoneyOf(kListed, r.listedPrice);
    SetMoneyOf(kNet, r.netAmount);
    SetMoneyOf(kAdded, added.IsNegative() ? vorla::Money{} : added);
    SetMoneyOf(kTotal, r.totalAmount);
    SetMoneyOf(kLocal, r.localAmount);
    SetMoneyOf(kTotalVat, r.totalVat);
    if (win::Window* w = Child(kCurrency))
        w->SetText(newGeneralInvoice_ ? r.invoiceCurrency : r.currency);
    if (win::Window* w = Child(kUnits))
        w->SetText(std::to_string(r.units));
    SetMoneyOf(kVatAmount, r.vatAmount);
    SetChecked(kIncludeVat, r.includesVat == "Y");
    if (vatCode_) {
        if (win::Window* w = Child(kVatCode))
            w->SetText(r.vatCode);
    } else {
        // The percentage is a calculating aid and has no field in the record, so it starts at zero
        // for each record shown.
        SetMoneyOf(kVatPercent, vorla::Money{});
    }
    const bool vatEditable = r.vatEditable == "Y" || newGeneralInvoice_;
    if (auto* code = dynamic_cast<AExpandEdit*>(Child(kVatCode)))
        code->SetReadOnly(!vatEditable);
    for (int id : {kVatPercent, kVatAmount})
        if (auto* edit = dynamic_cast<AFloatNumberEdit*>(Child(id)))
            edit->SetBoolColour(!vatEditable);
    if (win::Window* w = Child(kNote))
        w->SetText(r.note);
    if (win::Window* w = Child(kObjectCode))
        w->SetText(r.objectCode);
    SetDateOf(kSubsFrom, r.subscriptionFrom);
    SetDateOf(kSubsTo, r.subscriptionTo);
    SetChecked(kCheckSubs, r.checkSubscriptionDates == "Y");
    // The two radio buttons are set as a pair: a value other than "D" shows as credit, so one of
    // them is always on.
    SetChecked(kDebit, r.debit == "D");
    SetChecked(kCredit, r.debit != "D");
    SetDateOf(kInvoiceDate, r.invoiceDate);
    SetDateOf(kReceiptDate, r.receivingDate);
    SetDateOf(kShipDate, r.shippingDate);
    if (win::Window* w = Child(kType))
        w->SetText(r.invoiceType);
    if (win::Window* w = Child(kStatus))
        w->SetText(r.invoiceStatus);
    if (win::Window* w = Child(kApprovalDep))
        w->SetText(r.approvalDepartment);
    settingValues_ = false;
}

// Copies the screen into the shared C0513 record, the reverse of DisplayRecord. It has to run
// before Correct or a store, since both send what the record holds.
void InvoiceLineExpand::ReadScreen() {
    C0513Record& r = C0513Request::Instance().GetRecord();
    r.listedPrice = MoneyOf(kListed);
    r.netAmount = MoneyOf(kNet);
    r.totalAmount = MoneyOf(kTotal);
    r.vatAmount = MoneyOf(kVatAmount);
    r.includesVat = Checked(kIncludeVat) ? "Y" : "N";
    if (vatCode_)
        r.vatCode = TextOf(kVatCode, 5);
    LineAmounts amounts{r.netAmount, MoneyOf(kAdded), r.totalAmount};
    // Completes amounts left open. A net of 100.00 with 15.00 added and no total gives a total of
    // 115.00; a net of 100.00 and a total of 115.00 with nothing added gives 15.00. The added
    // amount goes back to the screen, under the guard so that it does not count as typing.
    ReconcileAmounts(amounts);
    r.totalAmount = amounts.total;
    settingValues_ = true;
    SetMoneyOf(kAdded, amounts.added);
    settingValues_ = false;
    r.units = std::atol(TextOf(kUnits, 5).c_str());
    r.note = TextOf(kNote, 200);
    r.objectCode = TextOf(kObjectCode, 5);
    r.subscriptionFrom = DateOf(kSubsFrom);
    r.subscriptionTo = DateOf(kSubsTo);
    r.debit = Checked(kDebit) ? "D" : "C";
    r.checkSubscriptionDates = Checked(kCheckSubs) ? "Y" : "N";
    // True also for a line that was new when loaded and has been stored since: key_ then carries a
    // number, but loadedLineSequence_ is still 0. After Budget has stored the line, a following Ok
    // therefore still honours the two boxes. For a line loaded from the server both flags are "N".
    const bool fresh = key_.lineSequence == 0 || loadedLineSequence_ == 0;
    r.completeInvoice = fresh && Checked(kComplete) ? "Y" : "N";
    // This flag belongs to another record: it waits in C0533 until BudgetStep sends that request
    // after the line is stored.
    C0533Request::Instance().GetRecord().releaseEncumbrance = fresh && Checked(kRelease) ? "Y" : "N";
    r.invoiceDate = DateOf(kInvoiceDate);
    r.receivingDate = DateOf(kReceiptDate);
    r.shippingDate = DateOf(kShipDate);
    r.invoiceType = TextOf(kType, 3);
    r.invoiceStatus = TextOf(kStatus, 3);
    r.invoiceCurrency = TextOf(kCurrency, 3);
    r.approvalDepartment = TextOf(kApprovalDep, 20);
}

// Reads the screen fields, not the record, and tells the user when they do not add up. Net 100.00,
// added 10.00 and total 115.00 are refused; a total below the net passes as a discount.
bool InvoiceLineExpand::CheckAmounts() {
    const LineAmounts amounts{MoneyOf(kNet), MoneyOf(kAdded), MoneyOf(kTotal)};
    if (AmountsBalanced(amounts))
        return true;
    ShowMessage(this, "AmountsNotBalanced", "");
    return false;
}

// Writes the VAT amount from the total and the percentage on the screen. An unreadable percentage
// counts as zero, and a result outside the range of an amount is shown as zero. Does nothing when
// VAT codes are in use.
void InvoiceLineExpand::ComputeVat() {
    if (vatCode_)
        return;
    auto* percentEdit = dynamic_cast<AFloatNumberEdit*>(Child(kVatPercent));
    const std::optional<vorla::Rate> percent =
        percentEdit != nullptr ? vorla::Rate::Parse(percentEdit->ShownText()) : std::nullopt;
    const bool include = C0511Request::Instance().GetRecord().includesVat == "Y";
    const std::optional<vorla::Money> vat = InvoiceVat(MoneyOf(kTotal), percent.value_or(vorla::Rate{}), include);
    settingValues_ = true;
    SetMoneyOf(kVatAmount, vat.value_or(vorla::Money{}));
    settingValues_ = false;
}

// Only the order's list has questions to ask before its line is changed; for an invoice's list
// this passes at once.
bool InvoiceLineExpand::OrderChecksPass() {
    return listKind_ != 2 || orderLines_ == nullptr || orderLines_->CheckOrder() == 1;
}

// Sends the screen to the server's check and shows the corrected record; nothing is stored. A
// second check follows when the user gave a percentage but the server returned no VAT amount.
void InvoiceLineExpand::OnRefresh() {
    if (!ControlUsable(*this, kRefresh) || !OrderChecksPass())
        return;
    HideBubbleMessage();
    ReadScreen();
    if (!CheckAmounts())
        return;
    auto& request = C0513Request::Instance();
    // One round of the check. On a field error the record is shown first and the bubble placed
    // afterwards, so that it stands at a field which already has its final content. Other errors
    // get a message box.
    auto correct = [&]() -> bool {
        RequestResult out;
        BeginServerWait();
        request.Correct(out, Library(), key_.vendorCode, key_.invoiceNumber, key_.lineSequence,
                        newGeneralInvoice_ ? 1 : 0);
        EndServerWait();
        if (out.status == requests::kStatusFieldError) {
            DisplayRecord();
            GoPosition(out.errorNumber, out.errorText);
            return false;
        }
        if (out.status != 0) {
            ShowRequestError(this, out, true);
            return false;
        }
        return true;
    };
    if (!correct())
        return;
    auto* percentEdit = dynamic_cast<AFloatNumberEdit*>(Child(kVatPercent));
    const std::optional<vorla::Rate> percent =
        percentEdit != nullptr ? vorla::Rate::Parse(percentEdit->ShownText()) : std::nullopt;
    // The total may only be known after the first check, so the VAT is worked out here from the
    // server's total, read back and checked once more. With codes in use, or with an amount
    // already present, this is skipped.
    if (!vatCode_ && percent && percent->Millionths() > 0 && request.GetRecord().vatAmount.IsZero()) {
        settingValues_ = true;
        SetMoneyOf(kTotal, request.GetRecord().totalAmount);
        settingValues_ = false;
        ComputeVat();
        settingValues_ = true;
        // The percentage has done its work. Left in place, it could lead a later Ok or Refresh to
        // calculate the amount again.
        SetMoneyOf(kVatPercent, vorla::Money{});
        settingValues_ = false;
        ReadScreen();
        if (!correct())
            return;
    }
    DisplayRecord();
}

// Settles the budget year of a new line; a stored line needs none. No year gives 0, a single year
// is taken without asking, and several open the dialog. yearChosen_ keeps Ok from asking again
// after Budget has asked; it stays false on a cancel or an error, so the next attempt starts over.
// Returns false when the caller has to stop.
bool InvoiceLineExpand::ChooseBudgetYear() {
    if (key_.lineSequence != 0 || yearChosen_)
        return true;
    auto& request = C0524Request::Instance();
    RequestResult out;
    BeginServerWait();
    request.Execute(out, Library(), key_.documentNumber, key_.orderSequence);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return false;
    }
    const std::vector<long>& years = request.Years();
    if (years.size() > 1) {
        long chosen = 0;
        BudgetYearDialog dialog(this, years, chosen);
        if (dialog.DoModal() != win::cmd::Ok)
            return false;
        budgetYear_ = chosen;
    } else {
        budgetYear_ = years.empty() ? 0 : years.front();
    }
    yearChosen_ = true;
    return true;
}

// Identifies a stored line in budgetSent_ and arrivalSent_. The line breaks keep the parts apart:
// without them vendor "AB" with invoice "1" would look the same as vendor "A" with invoice "B1".
std::string InvoiceLineExpand::StepKey() const {
    return key_.vendorCode + '\n' + key_.invoiceNumber + '\n' + std::to_string(key_.lineSequence);
}

// Stores the line and settles the server's questions on the way. A new line goes out as kNew, and
// again as kNew2 only when an alert was confirmed; a stored line goes out as kReplace and then
// always as kReplace2. kStopped means a refusal or a "no", and kUnknown that nobody can tell
// whether the server carried it out. forBudget adds the message that the invoice was not updated.
InvoiceLineExpand::Stored InvoiceLineExpand::StoreLine(bool forBudget) {
    auto& request = C0513Request::Instance();
    const std::string library = Library();
    const int flag = newGeneralInvoice_ ? 1 : 0;
    const bool stored = key_.lineSequence != 0;
    auto fail = [&] {
        if (forBudget)
            ShowMessage(this, "InvoiceNotUpdated", "");
        return Stored::kStopped;
    };
    // Runs one operation over the road. A refusal is only noted in the callback and shown after
    // Run has returned; the outcome goes back to the caller in either case.
    auto run = [&](int operation) -> Outcome {
        bool refused = false;
        RequestResult refusal;
        const Outcome outcome = road_.Run(
            this,
            [&](RequestResult& out) {
                request.Execute(out, library, key_.vendorCode, key_.invoiceNumber, stored ? key_.lineSequence : 0,
                                flag, operation);
            },
            [&] {
                // The line may be stored: the list shows what the server holds, and the form
                // leaves its new-line mode so that nothing is created twice.
                if (!stored)
                    TellList(true);
            },
            [&](const RequestResult& out) {
                refused = true;
                refusal = out;
            });
        if (refused) {
            DisplayRecord();
            GoPosition(refusal.errorNumber, refusal.errorText);
        }
        return outcome;
    };
    Outcome outcome = run(stored ? C0513Request::kReplace : C0513Request::kNew);
    // Stops without a further message or step: for a new line the list has been reloaded by then,
    // which may have put another line into the form and into key_.
    if (outcome == Outcome::kUnknown)
        return Stored::kUnknown;
    if (outcome != Outcome::kDone)
        return fail();
    const C0513Record& reply = request.GetRecord();
    const std::string alert = ServerText(reply.alertText, 200);
    bool confirm = false;
    // The alert text comes with the reply. "No" ends the store here, before the confirmed
    // operation is sent.
    if (!alert.empty()) {
        if (!Yes(ShowMessage(this, "InvoiceAlert", "s", {alert})))
            return Stored::kStopped;
        confirm = true;
    }
    if (stored && request.ConflictingObjectCode()) {
        if (!Yes(ShowMessage(this, "ConflictingObjectCode", "")))
            return Stored::kStopped;
        confirm = true;
    }
    if (stored || confirm) {
        // The confirmed store; the plain REPLACE has stored nothing yet when it asks.
        outcome = run(stored ? C0513Request::kReplace2 : C0513Request::kNew2);
        if (outcome == Outcome::kUnknown)
            return Stored::kUnknown;
        if (outcome != Outcome::kDone)
            return fail();
    }
    // From here on the line counts as stored: another Ok replaces it and does not create a second
    // one. The number also completes StepKey for the budget and arrival steps.
    if (!stored)
        key_.lineSequence = request.GetRecord().lineSequence;
    return Stored::kStored;
}

// Creates the line's budget or asks about a missing or unbalanced one. True means the caller may
// go on. With ask false, as from OnBudget, the questions are left out, since the user is about to
// edit the budget anyway.
bool InvoiceLineExpand::BudgetStep(bool ask) {
    auto& request = C0513Request::Instance();
    if (mode_ == 2 && request.CreateBudget() && key_.HasOrder()) {
        const std::string step = StepKey();
        // Already sent for this line, so a repeated Ok does not create the budget twice.
        if (budgetSent_.count(step) != 0)
            return true;
        auto& budget = C0533Request::Instance();
        const std::string library = Library();
        bool refused = false;
        const Outcome outcome = road_.Run(
            this,
            [&](RequestResult& out) {
                budget.Invoice(out, library, key_.vendorCode, key_.invoiceNumber, key_.lineSequence, budgetYear_);
            },
            {}, [&](const RequestResult&) { refused = true; });
        // An unknown outcome is recorded as sent too, because the budget may exist and must not be
        // created a second time. The step still returns false then, so this Ok ends here; the next
        // one passes through the check above.
        if (outcome == Outcome::kDone || outcome == Outcome::kUnknown) {
            budgetSent_.insert(step);
            return outcome == Outcome::kDone;
        }
        // Neither done nor refused: the request itself failed, so there is no error list to show.
        if (!refused)
            return false;
        RunMessageListDlg(this, "CreateInvBudgetErrors", budget.Errors().All(), 1, 1, 0, 0, 0);
        if (!ask)
            return true;
        if (!Yes(ShowMessage(this, "InvoiceBudgetMissing", ""))) {
            DisplayRecord();
            return false;
        }
        return true;
    }
    if (!ask)
        return true;
    // Starts as "yes", so that a budget which is present and balanced passes without a question. A
    // missing budget is asked about first, and its balance is then not looked at.
    int answer = 1;
    if (!request.BudgetMissing()) {
        if (!request.BudgetBalanced())
            answer = ShowMessage(this, "InvoiceBudgetBalance", "");
    } else {
        answer = ShowMessage(this, "InvoiceBudgetMissing", "");
    }
    if (!Yes(answer)) {
        DisplayRecord();
        return false;
    }
    return true;
}

// Shows the order's notes before an arrival is created. With both settings off the server is not
// asked at all. The rush message comes first and already carries the library note, so that note is
// not shown a second time; for an order that is not a rush one, it appears by itself if its
// setting is on.
void InvoiceLineExpand::ShowOrderNotes() {
    const bool rush = SettingYes("Arrival", "RushNote", "N");
    const bool library = SettingYes("Arrival", "LibraryNote", "N");
    if (!rush && !library)
        return;
    auto& request = C0503Request::Instance();
    RequestResult out;
    BeginServerWait();
    request.Get(out, Library(), key_.documentNumber, key_.orderSequence);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return;
    }
    const C0503Record& r = request.GetRecord();
    const std::string note = ServerText(r.libraryNote, 200);
    if (rush && r.rush == "Y") {
        if (!note.empty())
            ShowMessage(this, "ArrivalRushNote", "s", {note});
        else
            ShowMessage(this, "ArrivalRushNoNote", "");
    } else if (library && !note.empty()) {
        ShowMessage(this, "ArrivalLibraryNote", "s", {note});
    }
}

// Offers to create the arrival for the invoiced units. True lets Ok finish, also when the user
// declines; false keeps the form open. The line is already stored by now, so nothing decided here
// takes it back.
bool InvoiceLineExpand::ArrivalStep() {
    if (!arrivalOffer_)
        return true;
    const std::string step = StepKey();
    if (arrivalSent_.count(step) != 0)
        return true;
    const char* question = arrivalStatus_ == "P" ? "InvoiceCreateArrivalPartial" : "InvoiceCreateArrival";
    if (!Yes(ShowMessage(this, question, "")))
        return true;
    const C0513Record& line = C0513Request::Instance().GetRecord();
    // Without units there is nothing to receive; the user decides whether to finish without an
    // arrival.
    if (line.units <= 0)
        return Yes(ShowMessage(this, "InvoiceCreateArrivalNoUnits", ""));
    ShowOrderNotes();
    PrintManager* manager = GetPrintManager();
    requests::PrintoutParams params;
    if (manager != nullptr) {
        // The print parameters travel with the arrival request, so they have to be loaded before
        // it is sent.
        manager->LoadPrintoutParams("ArrivalMessage");
        params = manager->RequestParams();
    }
    auto& arrival = C0515Request::Instance();
    C0515Record& r = arrival.GetRecord();
    // The record is shared between calls; clearing it keeps values of an earlier arrival out of
    // this one.
    r.Clear();
    DateFormatter* dates = GetDateFormatter();
    const long today = dates != nullptr ? dates->TodayNumber() : 0;
    r.units = line.units;
    r.shipmentDate = today;
    r.arrivalDate = today;
    r.note.clear();
    r.completeArrival = line.completeInvoice == "Y" ? "Y" : "N";
    r.updateExpected = orderType_ == "O" ? "Y" : "N";
    r.arrivalMessages = Setting("Arrival", "ArrivalMessages", "N", 2).substr(0, 1);
    const std::string library = Library();
    RequestResult result;
    bool refused = false;
    const Outcome outcome = road_.Run(
        this,
        [&](RequestResult& out) {
            arrival.New(out, library, key_.documentNumber, key_.orderSequence, params);
            // Kept beyond the callback, because the server's message is shown after Run has
            // returned.
            result = out;
        },
        {}, [&](const RequestResult&) { refused = true; });
    if (outcome == Outcome::kIgnored)
        return false;
    // As with the budget, an unknown outcome counts as sent, so that a repeated Ok does not book
    // the same units twice.
    if (outcome == Outcome::kDone || outcome == Outcome::kUnknown)
        arrivalSent_.insert(step);
    if (outcome == Outcome::kUnknown)
        return true;
    ShowServerMessage(this, result);
    if (outcome != Outcome::kDone)
        return Yes(ShowMessage(this, "InvoiceCreateArrivalError", ""));
    // The server names a file only when it has produced something to print.
    if (manager != nullptr && !arrival.GetRecord().printoutFile.empty())
        manager->PrintServerFile(library, arrival.GetRecord().printoutFile, 1);
    (void)refused;
    return true;
}

void InvoiceLineExpand::TellList(bool withKey) {
    // Copies are needed: OnLineSaved takes references, and on its way it selects a line and calls
    // ShowLine, which overwrites key_ while the list is still at work.
    const std::string vendor = withKey ? key_.vendorCode : std::string();
    const std::string invoice = withKey ? key_.invoiceNumber : std::string();
    const long line = withKey ? key_.lineSequence : 0;
    // Both pointers may be set, so listKind_ decides which list hears about the line.
    if (items_ != nullptr && listKind_ == 1)
        items_->OnLineSaved(vendor, invoice, line, withKey);
    else if (orderLines_ != nullptr && listKind_ == 2)
        orderLines_->OnLineSaved(vendor, invoice, line, withKey);
    // The tree counts the lines.
    RefreshActiveNavigateTree();
}

// Stores the line with all its follow-up steps and returns to the list. A stop before StoreLine
// leaves the server unchanged. A stop in BudgetStep or ArrivalStep leaves the line stored and the
// form open; the next Ok replaces that line, and the sent sets keep a budget or arrival from being
// created again.
void InvoiceLineExpand::OnOk() {
    if (items_ == nullptr && orderLines_ == nullptr)
        return;
    // Running() turns away a second Ok while a changing request is still under way.
    if (!ControlUsable(*this, win::cmd::Ok) || (mode_ != 1 && mode_ != 2) || road_.Running())
        return;
    if (!OrderChecksPass())
        return;
    HideBubbleMessage();
    auto* percentEdit = dynamic_cast<AFloatNumberEdit*>(Child(kVatPercent));
    const std::optional<vorla::Rate> percent =
        percentEdit != nullptr ? vorla::Rate::Parse(percentEdit->ShownText()) : std::nullopt;
    // A percentage without an amount means the VAT has not been worked out yet; Refresh does so
    // before the screen is read for storing.
    if (!vatCode_ && percent && percent->Millionths() > 0 && MoneyOf(kVatAmount).IsZero())
        OnRefresh();
    ReadScreen();
    if (!CheckAmounts())
        return;
    // Changing a stored line of an invoice asks about the order's status again, without comparing
    // vendors. The order's list has already done its own check in OrderChecksPass.
    if (mode_ == 1 && key_.lineSequence != 0 && listKind_ == 1 && items_ != nullptr && key_.HasOrder() &&
        items_->CheckOrder(key_.documentNumber, key_.orderSequence, false) != 1)
        return;
    if (key_.HasOrder() && !ChooseBudgetYear())
        return;
    const Stored stored = StoreLine(false);
    if (stored != Stored::kStored)
        return;
    if (!BudgetStep(true))
        return;
    if (!ArrivalStep())
        return;
    TellList(true);
}

// The budget dialog needs a line number, so the line is stored first, even a new one. The list is
// told only for an existing line: a new one stays in the form until Ok finishes it or Cancel
// withdraws it.
void InvoiceLineExpand::OnBudget() {
    if (!ControlUsable(*this, kBudget) || (mode_ != 1 && mode_ != 2) || !OrderChecksPass())
        return;
    HideBubbleMessage();
    ReadScreen();
    // Opening the budget must not complete the invoice, so the flag read from the box is
    // overridden. The box itself is untouched, and Ok reads it again.
    C0513Request::Instance().GetRecord().completeInvoice = "N";
    if (!CheckAmounts()) {
        ShowMessage(this, "InvoiceNotUpdated", "");
        return;
    }
    if (key_.HasOrder() && !ChooseBudgetYear())
        return;
    if (StoreLine(true) != Stored::kStored)
        return;
    BudgetStep(false);
    RunInvoiceBudgetDlg(this, key_.documentNumber, key_.orderSequence, key_.vendorCode, key_.invoiceNumber,
                        key_.lineSequence, budgetYear_);
    if (mode_ == 1)
        TellList(true);
}

void InvoiceLineExpand::OnCancel() {
    if (!ControlUsable(*this, win::cmd::Cancel))
        return;
    // For an existing line, Cancel discards the typing by loading the line again.
    if (mode_ == 1) {
        ShowLine(key_);
        ActivatePane(*this, 1);
        return;
    }
    // Budget may already have stored the new line on the server. Cancel then deletes it, or the
    // abandoned entry would stay on the invoice. A failed deletion is reported, but the form still
    // goes back to the list.
    if (Provisional()) {
        RequestResult out;
        BeginServerWait();
        C0513Request::Instance().Delete(out, Library(), key_.vendorCode, key_.invoiceNumber, key_.lineSequence, 0);
        EndServerWait();
        if (out.status != 0)
            ShowRequestError(this, out, true);
    }
    TellList(false);
    SelectPage(savedPage_);
}

void InvoiceLineExpand::SelectPage(int page) {
    if (AScreenTabCtrl* tabs = ScreenTabs())
        tabs->SelectTab(page);
    ShowScreen(page);
}

// Closing cleans up as Cancel does and then forgets the line number. It returns 1 in every case,
// so a failed deletion is shown but does not keep the page open.
int InvoiceLineExpand::CanClose() {
    if (Provisional()) {
        RequestResult out;
        BeginServerWait();
        C0513Request::Instance().Delete(out, Library(), key_.vendorCode, key_.invoiceNumber, key_.lineSequence, 0);
        EndServerWait();
        if (out.status != 0)
            ShowRequestError(this, out, true);
        key_.lineSequence = 0;
    }
    return 1;
}

// --- InvoiceLineItems ----------------------------------------------------------------------------

InvoiceLineItems::InvoiceLineItems() : ABaseFormView("InvoiceLineItems", (RegisterInvoiceTemplates(), kTemplate)) {
    AddTabCtrl(kTabs, 1);
    AddListBox(kList);
    AddEdit(kCount, 20);
    AddFloatDisplay(kInvoiceTotal, 8, 2);
    AddFloatDisplay(kLinesTotal, 8, 2);
    for (int id : {7701, 7702, 7703}) AddStatic(id);
    for (int id : {kAdd, kDelete, kOrder}) AddButton(id);
    // The list and the one in OrderInvoiceLines both use the single C0518 request as their data,
    // so loading one replaces what the other was filled from.
    List().SetOwnerData(&C0518Request::Instance());
}

AListBox& InvoiceLineItems::List() { return static_cast<AListBox&>(*GetControl(kList, BDLG_ALISTBOX)); }

std::string InvoiceLineItems::Library() const {
    const AcquisitionsSession* s = GetAcquisitionsSession();
    return s != nullptr ? s->Library() : std::string();
}

void InvoiceLineItems::AddToResizer() {
    for (int id : {kTabs, kList}) Resizer().AddControl(Child(id), 15, id);
    for (int id : {kAdd, kDelete, kOrder}) Resizer().AddControl(Child(id), 6, id);
    for (const FormControlRecord& r : ControlRecords())
        if (!Resizer().HasControlId(r.controlId))
            Resizer().AddControl(Child(r.controlId), 5, r.controlId);
}

bool InvoiceLineItems::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (id == kList && code == win::notify::ListSelChange) {
        OnSelectionChanged();
        return true;
    }
    if (code == win::notify::Clicked) {
        switch (id) {
            case kAdd: OnAdd(); return true;
            case kDelete: OnDelete(); return true;
            case kOrder: OnOrder(); return true;
            default: break;
        }
    }
    return ABaseFormView::OnCommand(id, code, control, result);
}

// Loads the first page with the given line selected; 0 means success. The detail form is not
// updated here: callers follow with OnSelectionChanged. On failure the list is not refilled, and
// the caller decides whether to clear it.
int InvoiceLineItems::Reload(const std::string& vendor, const std::string& invoice, long lineSequence) {
    auto& request = C0518Request::Instance();
    request.SetInvoiceInput(Library(), vendor, invoice, lineSequence, "");
    const int status = search::LoadFirstPage(*this, request, true);
    if (status != 0)
        return status;
    search::ShowLoadedList(List(), request, search::ListFill::kPageLines, ReplyLine(request));
    return 0;
}

void InvoiceLineItems::RefreshForm() {
    SetFormEnabled(1);
    const AcquisitionsSession* s = GetAcquisitionsSession();
    if (s != nullptr && s->HasLibrary() && s->HasInvoice() && !s->InvoiceNumber().empty()) {
        key_ = {};
        // The session's InvoiceMode serves as the sequence of the line to select.
        if (Reload(s->VendorCode(), s->InvoiceNumber(), s->InvoiceMode()) == 0) {
            RefreshTotals();
            OnSelectionChanged();
            return;
        }
    }
    ClearList();
}

void InvoiceLineItems::ClearList() {
    List().ResetEmptyLines(0, true);
    key_ = {};
    SetFormEnabled(0);
    // Empties the navigation view too, which would otherwise keep showing the order of the last
    // selected line.
    SendToNavigationView({}, {}, 1);
    if (win::Window* w = Child(kCount))
        w->SetText("");
    for (int id : {kInvoiceTotal, kLinesTotal})
        if (win::Window* w = Child(id))
            w->SetText(vorla::Money{}.Format());
    if (form_ != nullptr)
        form_->ClearForm();
}

void InvoiceLineItems::RefreshTotals() {
    const AcquisitionsSession* s = GetAcquisitionsSession();
    if (s == nullptr)
        return;
    auto& request = C0537Request::Instance();
    RequestResult out;
    BeginServerWait();
    request.Execute(out, s->Library(), s->VendorCode(), s->InvoiceNumber());
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return;
    }
    if (win::Window* w = Child(kCount))
        w->SetText(request.LineCountText());
    if (win::Window* w = Child(kInvoiceTotal))
        w->SetText(ShownTotal(request.InvoiceTotal()));
    if (win::Window* w = Child(kLinesTotal))
        w->SetText(ShownTotal(request.LinesTotal()));
}

void InvoiceLineItems::UpdateButtons() {
    EnableChild(*this, kAdd, true);
    const bool lines = List().LineCount() > 0;
    EnableChild(*this, kDelete, lines);
    // A line entered without an order has nothing to open.
    EnableChild(*this, kOrder, lines && key_.HasOrder());
}

void InvoiceLineItems::OnSelectionChanged() {
    const std::optional<InvoiceLineKey> key = SelectedKey(*this, List());
    // For a placeholder that cannot be read, the key is emptied and the method ends, so Delete and
    // Order find no line to work on while the form keeps its content.
    key_ = key.value_or(InvoiceLineKey{});
    if (!key)
        return;
    UpdateButtons();
    char document[16];
    // Nine digits with leading zeros: document 1234 is sent as "000001234", and a line without an
    // order as nine zeros.
    std::snprintf(document, sizeof document, "%09ld", key_.documentNumber);
    SendToNavigationView(Library(), document, 1);
    if (form_ != nullptr)
        form_->ShowLine(key_);
}

// Returns 1 when work on the order may go on and 0 on an error or a "no". A line without an order
// passes at once. The vendor question comes first and, if accepted, leads on to the status
// questions, of which at most one is asked. The order's record stays behind in C0506.
int InvoiceLineItems::CheckOrder(long documentNumber, long sequence, bool compareVendor) {
    if (documentNumber == 0 && sequence == 0)
        return 1;
    RequestResult out;
    BeginServerWait();
    C0506Request::Instance().Execute(out, Library(), documentNumber, sequence);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return 0;
    }
    const C0506Record& order = C0506Request::Instance().GetRecord();
    const AcquisitionsSession* s = GetAcquisitionsSession();
    const std::string vendor = s != nullptr ? s->VendorCode() : std::string();
    if (compareVendor && TrimRight(order.vendorCode) != vendor &&
        !Yes(ShowMessage(this, "InvoiceOrderVendorMismatch", "s s", {vendor, TrimRight(order.vendorCode)})))
        return 0;
    if (order.open != "Y")
        return Yes(ShowMessage(this, "OrderStatusCLS", "")) ? 1 : 0;
    if (order.invoiceable == "Y")
        return Yes(ShowMessage(this, "InvoiceStatusComplete", "")) ? 1 : 0;
    return 1;
}

void InvoiceLineItems::OnAdd() {
    if (!ControlUsable(*this, kAdd) || form_ == nullptr)
        return;
    long document = 0, sequence = 0;
    // Its Cancel reads "Ignore": a line without an order.
    OrderNumberDialog dialog(this, Library(), &document, &sequence, false, 0);
    // Leaving the dialog without Ok still adds a line, one with no order; both numbers are reset
    // so that a half-entered order is not used.
    if (dialog.DoModal() != win::cmd::Ok)
        document = sequence = 0;
    if (document != 0 && CheckOrder(document, sequence, true) != 1)
        return;
    const AcquisitionsSession* s = GetAcquisitionsSession();
    InvoiceLineKey key;
    key.vendorCode = s != nullptr ? s->VendorCode() : std::string();
    key.invoiceNumber = s != nullptr ? s->InvoiceNumber() : std::string();
    key.documentNumber = document;
    key.orderSequence = sequence;
    // The list is locked while the new line is being entered, so that a click cannot load another
    // line over it. OnLineSaved unlocks it.
    if (form_->StartLine(key, false) == 1)
        SetFormEnabled(0);
}

void InvoiceLineItems::OnDelete() {
    if (!ControlUsable(*this, kDelete) || key_.lineSequence == 0)
        return;
    if (CheckOrder(key_.documentNumber, key_.orderSequence, true) != 1)
        return;
    if (!Yes(ShowMessage(this, "DeleteConfirmation", "")))
        return;
    const AcquisitionsSession* s = GetAcquisitionsSession();
    if (s == nullptr)
        return;
    // Copied, because RefreshForm, given to the road as a callback, empties key_ and selects anew.
    const InvoiceLineKey key = key_;
    const std::string library = Library();
    const auto outcome = road_.Run(
        this,
        [&](RequestResult& out) {
            C0513Request::Instance().Delete(out, library, key.vendorCode, key.invoiceNumber, key.lineSequence, 0);
        },
        [&] { RefreshForm(); });
    if (outcome != Outcome::kDone)
        return;
    // The deleted line can no longer be selected, so the list is loaded without a wanted line.
    // Totals and detail form follow from the new content.
    if (Reload(s->VendorCode(), s->InvoiceNumber(), 0) != 0) {
        ClearList();
        return;
    }
    RefreshTotals();
    OnSelectionChanged();
}

void InvoiceLineItems::OnOrder() {
    if (!ControlUsable(*this, kOrder) || !key_.HasOrder())
        return;
    LinkOpenOrder(key_.documentNumber, key_.orderSequence);
}

void InvoiceLineItems::OnLineSaved(const std::string& vendor, const std::string& invoice, long lineSequence,
                                   bool withKey) {
    SetFormEnabled(1);
    ActivatePane(*this, 0);
    // After a store the list is loaded again at the saved line. After a Cancel nothing has
    // changed, so the old content stays and only the selected line is shown again in the form.
    if (withKey) {
        if (Reload(vendor, invoice, lineSequence) != 0)
            return;
        RefreshTotals();
    } else {
        List().SetFocus();
    }
    OnSelectionChanged();
}

// Compares the two totals the server holds for the invoice and lets the user stay when they
// differ. Without an invoice, or when the request fails, the page may close, so a server error
// cannot trap the user on it.
int InvoiceLineItems::CanClose() {
    const AcquisitionsSession* s = GetAcquisitionsSession();
    if (s == nullptr || !s->HasInvoice())
        return 1;
    auto& request = C0512Request::Instance();
    RequestResult out;
    BeginServerWait();
    request.Execute(out, s->Library(), s->VendorCode(), s->InvoiceNumber());
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return 1;
    }
    // Exact hundredths: 100.10 and 100.1 are the same amount.
    if (request.FirstTotal() == request.SecondTotal())
        return 1;
    const MessageArgs args{request.FirstTotal().Format(), request.SecondTotal().Format()};
    return Yes(ShowMessage(this, "GeneralInvoiceNotBalanced", "s s", args)) ? 1 : 0;
}

// --- OrderInvoiceLines ---------------------------------------------------------------------------

OrderInvoiceLines::OrderInvoiceLines()
    : ABaseFormView("OrderInvoiceLines", (RegisterInvoiceTemplates(), kTemplate)) {
    AddTabCtrl(kTabs, 1);
    AddListBox(kList);
    AddExpandCombo(kSort, "", "INV-SORT-TYPE", nullptr, 0, AExpand_Combo::kNoFirstEntry);
    AddStatic(kSortLabel);
    AddButton(kNew);
    AddButton(kGeneralInvoice);
    // The sort chosen last is read here and written back by the destructor; an empty value falls
    // back to the default code.
    sortCode_ = search::ReadListSortType("OrderInvoiceList", "SortType", "INV-1-D", 20);
    if (sortCode_.empty())
        sortCode_ = "INV-1-D";
    List().SetOwnerData(&C0518Request::Instance());
}

OrderInvoiceLines::~OrderInvoiceLines() { search::WriteListSortType("OrderInvoiceList", "SortType", sortCode_); }

AListBox& OrderInvoiceLines::List() { return static_cast<AListBox&>(*GetControl(kList, BDLG_ALISTBOX)); }

std::string OrderInvoiceLines::Library() const {
    const AcquisitionsSession* s = GetAcquisitionsSession();
    return s != nullptr ? s->Library() : std::string();
}

void OrderInvoiceLines::AddToResizer() {
    for (int id : {kTabs, kList}) Resizer().AddControl(Child(id), 15, id);
    for (int id : {kNew, kGeneralInvoice}) Resizer().AddControl(Child(id), 6, id);
    // The sort stands above the list: it keeps its place, or the growing list's header
    // would cover it.
    for (int id : {kSortLabel, kSort}) Resizer().AddControl(Child(id), 5, id);
    for (const FormControlRecord& r : ControlRecords())
        if (!Resizer().HasControlId(r.controlId))
            Resizer().AddControl(Child(r.controlId), 5, r.controlId);
}

bool OrderInvoiceLines::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (id == kList && code == win::notify::ListSelChange) {
        OnSelectionChanged();
        return true;
    }
    if (id == kSort && code == win::notify::ComboSelChange) {
        OnSortChanged();
        return true;
    }
    if (code == win::notify::Clicked) {
        if (id == kNew) {
            OnNew();
            return true;
        }
        if (id == kGeneralInvoice) {
            OnGeneralInvoice();
            return true;
        }
    }
    return ABaseFormView::OnCommand(id, code, control, result);
}

void OrderInvoiceLines::ClearList() {
    List().ResetEmptyLines(0, true);
    key_ = {};
    if (auto* combo = dynamic_cast<AExpand_Combo*>(Child(kSort)))
        combo->ResetContent();
    // Forgetting the library makes the next RefreshForm fill the sort list again, which has just
    // been emptied here.
    sortLibrary_.clear();
    SetFormEnabled(0);
    if (form_ != nullptr)
        form_->ClearForm();
}

void OrderInvoiceLines::RefreshForm() {
    SetFormEnabled(1);
    const AcquisitionsSession* s = GetAcquisitionsSession();
    if (s == nullptr || !s->HasLibrary() || s->OrderDocument() == 0 || s->OrderSequence() == -1) {
        ClearList();
        return;
    }
    // Another order may be showing now, so its status and vendor note have to be asked about
    // again.
    orderChecked_ = false;
    RequestResult out;
    BeginServerWait();
    // Reads the order into C0506, where CheckOrder later looks at it without a request of its own.
    C0506Request::Instance().Execute(out, s->Library(), s->OrderDocument(), s->OrderSequence());
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return;
    }
    if (auto* combo = dynamic_cast<AExpand_Combo*>(Child(kSort))) {
        // The sort list depends on the library alone, so it is fetched again only when that
        // changes. The code is selected each time, and LoadList then reads it back.
        if (sortLibrary_ != s->Library()) {
            combo->SetListSource(s->Library().c_str(), s->Library().c_str());
            sortLibrary_ = s->Library();
        }
        combo->SelectCode(sortCode_);
    }
    if (LoadList("", "", 0) != 0)
        ClearList();
}

int OrderInvoiceLines::LoadList(const std::string& vendor, const std::string& invoice, long lineSequence) {
    const AcquisitionsSession* s = GetAcquisitionsSession();
    if (s == nullptr)
        return -1;
    if (auto* combo = dynamic_cast<AExpand_Combo*>(Child(kSort))) {
        // An empty selection, as when the list has no entries, keeps the previous sort code.
        const std::string selected = combo->SelectedCode();
        if (!selected.empty())
            sortCode_ = CutUtf8(selected, 20);
    }
    auto& request = C0518Request::Instance();
    request.SetOrderInput(s->Library(), s->OrderDocument(), s->OrderSequence(), vendor, invoice, lineSequence,
                          sortCode_);
    const int status = search::LoadFirstPage(*this, request, true);
    if (status != 0)
        return status;
    search::ShowLoadedList(List(), request, search::ListFill::kPageLines, ReplyLine(request));
    // Unlike Reload in InvoiceLineItems, this load also shows the selected line in the form, so
    // callers need no further step.
    OnSelectionChanged();
    return 0;
}

void OrderInvoiceLines::OnSelectionChanged() {
    AListBox& list = List();
    const std::optional<InvoiceLineKey> key = SelectedKey(*this, list);
    key_ = key.value_or(InvoiceLineKey{});
    if (!key)
        return;
    EnableChild(*this, kNew, true);
    EnableChild(*this, kGeneralInvoice, list.LineCount() > 0);
    if (form_ != nullptr)
        form_->ShowLine(key_);
}

void OrderInvoiceLines::OnSortChanged() {
    if (LoadList("", "", 0) != 0)
        ClearList();
}

// Asks the user about the order's status and the vendor's note, once for an order: after one full
// pass orderChecked_ answers for New, Refresh, Ok and Budget until RefreshForm resets it. A "no"
// returns 0 and leaves the flag unset, so the questions come again.
int OrderInvoiceLines::CheckOrder() {
    if (orderChecked_)
        return 1;
    const C0506Record& order = C0506Request::Instance().GetRecord();
    if (order.open != "Y") {
        if (!Yes(ShowMessage(this, "OrderStatusCLS", "")))
            return 0;
    } else if (order.invoiceable == "Y") {
        if (!Yes(ShowMessage(this, "InvoiceStatusComplete", "")))
            return 0;
    }
    const std::string vendor = TrimRight(order.vendorCode);
    auto& request = C0510Request::Instance();
    RequestResult out;
    BeginServerWait();
    request.VendorN(out, Library(), vendor);
    EndServerWait();
    // A failure to read the vendor's note is reported but does not block the work; the order still
    // counts as checked.
    if (out.status != 0) {
        ShowRequestError(GetMainFrame(), out, true);
    } else {
        const std::string note = ServerText(request.Note(), 2000);
        if (!note.empty() && !Yes(ShowMessage(this, "InvoiceVendorNote", "s", {note}))) {
            // Declining the vendor's note empties the list and the form, whereas declining a
            // status question leaves both standing.
            ClearList();
            return 0;
        }
    }
    orderChecked_ = true;
    return 1;
}

void OrderInvoiceLines::OnNew() {
    if (!ControlUsable(*this, kNew) || form_ == nullptr || CheckOrder() != 1)
        return;
    const AcquisitionsSession* s = GetAcquisitionsSession();
    if (s == nullptr)
        return;
    RequestResult out;
    BeginServerWait();
    // The order is read again for its vendor code, since the shared record may have changed since
    // the list was loaded.
    C0506Request::Instance().Execute(out, s->Library(), s->OrderDocument(), s->OrderSequence());
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return;
    }
    const std::string vendor = TrimRight(C0506Request::Instance().GetRecord().vendorCode);
    std::string number;
    if (RunPromptDialogEx(this, "InvoiceNumber", number, 15, 0, false) != win::cmd::Ok)
        return;
    number = TrimRight(CutUtf8(number, 15));
    auto& check = C0510Request::Instance();
    BeginServerWait();
    check.Execute(out, s->Library(), vendor, number, 0, "");
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return;
    }
    // This path creates an invoice together with its first line, so a number already in use for
    // the vendor is refused before the form opens.
    if (check.Existed()) {
        ShowMessage(this, "GeneralInvoiceAlreadyExists", "s", {number});
        return;
    }
    InvoiceLineKey key;
    key.vendorCode = vendor;
    // The number returned by the check has priority over the typed one; the typed one is used when
    // the reply has none.
    key.invoiceNumber = TrimRight(check.GetRecord().invoiceNumber.empty() ? number : check.GetRecord().invoiceNumber);
    key.documentNumber = s->OrderDocument();
    key.orderSequence = s->OrderSequence();
    if (form_->StartLine(key, true) == 1)
        SetFormEnabled(0);
}

void OrderInvoiceLines::OnGeneralInvoice() {
    if (!ControlUsable(*this, kGeneralInvoice) || key_.vendorCode.empty())
        return;
    // The key is copied before the list gives up its data, so that the jump to the invoice still
    // has vendor, number and line.
    const InvoiceLineKey key = key_;
    List().ResetOwnerData();
    LinkOpenInvoice(key.vendorCode, key.invoiceNumber, static_cast<int>(key.lineSequence));
}

void OrderInvoiceLines::OnLineSaved(const std::string& vendor, const std::string& invoice, long lineSequence,
                                    bool withKey) {
    SetFormEnabled(1);
    ActivatePane(*this, 0);
    // Here a failed reload clears the list and the form, and a successful one has already shown
    // the selected line. Without a key only the focus and the form are restored.
    if (withKey) {
        if (LoadList(vendor, invoice, lineSequence) != 0)
            ClearList();
        return;
    }
    List().SetFocus();
    OnSelectionChanged();
}

void RegisterInvoiceLineViews() {
    // The names are those the constructors pass to their base class. The Paged classes are
    // registered in place of the plain ones, because only they can link list and form on a desk
    // page.
    RegisterDeskView("InvoiceLineExpand", DeskViewMaker<PagedInvoiceLineExpand>());
    RegisterDeskView("InvoiceLineItems", DeskViewMaker<PagedInvoiceLineItems>());
    RegisterDeskView("OrderInvoiceLines", DeskViewMaker<PagedOrderInvoiceLines>());
}

}  // namespace vorla::murek
