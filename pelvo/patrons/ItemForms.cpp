// The item list, the item descriptions and the request texts of the item tree.
#include "pelvo/patrons/ItemForms.h"

#include "core/BusyIndicator.h"
#include "core/ClientPush.h"
#include "core/ListLineParsers.h"
#include "core/TextTable.h"
#include "forms/AListBox.h"
#include "forms/ATabBrowser.h"
#include "forms/PromptDialogs.h"
#include "pelvo/desk/CirculationContext.h"
#include "pelvo/desk/DeskOutputs.h"
#include "pelvo/desk/HoldListDlg.h"
#include "pelvo/desk/PelvoCommands.h"
#include "pelvo/desk/PelvoMenu.h"
#include "pelvo/patrons/CashAccount.h"
#include "pelvo/patrons/CatalogDocDlg.h"
#include "pelvo/patrons/ItemChoiceDlg.h"
#include "pelvo/patrons/ItemChangeDlgs.h"
#include "pelvo/patrons/MaintenanceForms.h"
#include "pelvo/desk/PelvoMainFrame.h"
#include "pelvo/desk/ShortLoanDlg.h"
#include "PatronItemTemplates.h"
#include "pelvo/patrons/PatronRecords.h"
#include "platform/win/Template.h"
#include "pelvo/requests/LoanRecordServices.h"
#include "pelvo/requests/PhotoTextServices.h"
#include "pelvo/requests/TransferServices.h"
#include "picklists/CommonFindDlg.h"
#include "platform/win/Controls.h"
#include "requests/ItemHistoryServices.h"
#include "search/ServerListRoad.h"
#include "search/TextDisplayDlg.h"

namespace vorla::pelvo {

namespace win = vorla::win;
using requests::RequestResult;
using search::ControlUsable;
using search::EnableChild;

namespace {

CirculationContext* Context() { return GetCirculationContext(); }

bool HasItem() {
    const CirculationContext* c = Context();
    return c != nullptr && c->HasLibrary() && c->HasCurrentItem();
}

// One server call under the wait indicator, the form's bubble hidden; a failure is shown.
template <class Call>
int Served(ABaseFormView& form, Call&& call) {
    form.HideBubbleMessage();
    RequestResult out;
    BeginServerWait();
    call(out);
    EndServerWait();
    if (out.status != 0)
        ShowRequestError(&form, out, true);
    return out.status;
}

// The entry whose code (third text) equals `code`, or -1.
int RowOf(const requests::C0104Request& table, const std::string& code) {
    const auto& rows = table.Rows();
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i][2] == code)
            return static_cast<int>(i);
    return -1;
}

// A stored code stays while the table has it, else the table's first code (or none).
void HoldCode(const requests::C0104Request& table, std::string& code) {
    if (RowOf(table, code) >= 0)
        return;
    code = table.Rows().empty() ? std::string() : table.Rows().front()[2];
}

void FillCombo(win::ComboBox* combo, const requests::C0104Request& table, const std::string& code) {
    if (combo == nullptr)
        return;
    combo->ResetContent();
    for (const auto& row : table.Rows()) combo->AddString(row[1]);
    combo->SetCurSel(RowOf(table, code));
}

void FetchSortTable(requests::C0104Request& table, const std::string& library, const char* name) {
    table.ClearAll();
    RequestResult out;
    BeginServerWait();
    table.Text(out, library, name, "", 1);
    EndServerWait();
    // A table that cannot be read leaves the combo empty; the list still loads.
    if (out.status != 0)
        table.ClearAll();
}

win::ComboBox* Combo(win::Window& form, int id) { return dynamic_cast<win::ComboBox*>(form.Child(id)); }
ATabBrowser* Browser(win::Window& form, int id) { return dynamic_cast<ATabBrowser*>(form.Child(id)); }

// The item bar shows the current item as when it was entered there.
void ShowCurrentItemInInputBars() {
    PelvoMainFrame* frame = GetPelvoMainFrame();
    const CirculationContext* c = Context();
    if (frame != nullptr && c != nullptr)
        frame->SetInputBars(false, true, 99, "", "", c->typedBarcode, c->itemDescription);
}

ItemTarget CurrentTarget() {
    ItemTarget t;
    if (const CirculationContext* c = Context()) {
        t.documentNumber = c->documentNumber;
        t.itemSequence = c->itemSequence;
        t.shortLoanNumber = c->itemReplyNumber;
        t.onLoan = c->itemFlag;
        t.letter = c->itemFlagChar;
    }
    return t;
}

}  // namespace

void RegisterItemTemplates() {
    static const bool done = [] {
        win::Templates().AddSource("pelvo item forms", vorla::templates::PatronItemTemplates());
        return true;
    }();
    (void)done;
}

ItemLineKey ParseItemLineKey(std::string_view line) {
    ItemLineKey key;
    const std::string head(line.substr(0, 50));
    ItemLine parsed;
    ParseItemLine(parsed, head.c_str());
    key.itemSequence = parsed.itemSequence;
    key.number6 = parsed.number6;
    key.number10 = parsed.number10;
    key.letter = parsed.char14;
    key.onLoan = head.size() > 14 && parsed.flag14;
    key.barcode = search::KeyText(head, 15, 30);
    key.shortLoanNumber = parsed.number45;
    return key;
}

ItemRequestRunners& GetItemRequestRunners() {
    static ItemRequestRunners runners;
    return runners;
}

// --- ItemActions ------------------------------------------------------------------------------

ItemActions::ItemActions(ABaseFormView& form, Buttons buttons, std::function<ItemTarget()> source,
                         std::function<void()> after)
    : form_(form), ids_(buttons), source_(std::move(source)), after_(std::move(after)) {}

bool ItemActions::Usable(int id) { return ControlUsable(form_, id); }

void ItemActions::UpdateButtons(const ItemTarget* item) {
    const ItemRequestRunners& runners = GetItemRequestRunners();
    const bool shortLoan = item != nullptr && item->shortLoanNumber != 0;
    EnableChild(form_, ids_.hold, item != nullptr && (shortLoan || runners.hold));
    EnableChild(form_, ids_.booking, item != nullptr && (shortLoan || runners.booking));
    EnableChild(form_, ids_.photocopy, item != nullptr && runners.photocopy);
    EnableChild(form_, ids_.pushItem, item != nullptr);
    EnableChild(form_, ids_.itemSlip, item != nullptr);
    EnableChild(form_, ids_.claimReturn, item != nullptr && item->onLoan && item->letter == 'A');
    EnableChild(form_, ids_.lost, item != nullptr && item->onLoan && item->letter != 'L');
}

bool ItemActions::Handle(int id) {
    if (id == ids_.photocopy)
        Photocopy();
    else if (id == ids_.hold)
        Hold();
    else if (id == ids_.booking)
        Booking();
    else if (id == ids_.claimReturn)
        ClaimReturn();
    else if (id == ids_.lost)
        DeclareLoanLost();
    else if (id == ids_.itemSlip)
        PrintItemSlip();
    else if (id == ids_.pushItem)
        PushItem();
    else
        return false;
    return true;
}

void ItemActions::Photocopy() {
    const auto& run = GetItemRequestRunners().photocopy;
    if (!Usable(ids_.photocopy) || !run)
        return;
    const ItemTarget item = source_();
    run(&form_, item.documentNumber, item.itemSequence);
    after_();
}

void ItemActions::Hold() {
    if (!Usable(ids_.hold))
        return;
    const ItemTarget item = source_();
    int answer = 2;
    if (item.shortLoanNumber != 0)
        answer = RunShortLoanRequestDlg(&form_, item.documentNumber, item.itemSequence, item.shortLoanNumber, "");
    else if (const auto& run = GetItemRequestRunners().hold)
        answer = run(&form_, item.documentNumber, item.itemSequence);
    if (answer == 1)
        after_();
}

void ItemActions::Booking() {
    if (!Usable(ids_.booking))
        return;
    const ItemTarget item = source_();
    const auto& run = GetItemRequestRunners().booking;
    if (item.shortLoanNumber == 0 && !run)
        return;
    std::string patron;
    if (RunUserIdPromptDialog(&form_, "UserID", Context()->libraryCode, patron) != win::cmd::Ok)
        return;
    if (item.shortLoanNumber != 0)
        RunShortLoanRequestDlg(&form_, item.documentNumber, item.itemSequence, item.shortLoanNumber, patron);
    else
        run(&form_, patron, item.documentNumber, item.itemSequence);
    after_();
}

void ItemActions::ClaimReturn() {
    if (!Usable(ids_.claimReturn))
        return;
    const ItemTarget item = source_();
    if (item.letter != 'A' || ShowMessage(&form_, "ConfirmClaimReturn", "") != 1)
        return;
    const std::string library = Context()->libraryCode;
    if (Served(form_, [&](RequestResult& out) {
            C0423Request::Instance().Claim(out, library, item.documentNumber, item.itemSequence);
        }) == 0)
        after_();
}

void ItemActions::DeclareLoanLost() {
    if (!Usable(ids_.lost))
        return;
    const ItemTarget item = source_();
    if (item.letter == 'L' || ShowMessage(&form_, "ConfirmLoanLost", "") != 1)
        return;
    const CirculationContext& c = *Context();
    const std::string library = c.libraryCode;
    C0450Request& price = C0450Request::Instance();
    if (Served(form_, [&](RequestResult& out) {
            price.Get(out, library, item.documentNumber, item.itemSequence);
        }) != 0)
        return;
    vorla::Money cost = price.Amount();
    if (c.manualReplacement) {
        double typed = cost.ToDouble();
        if (RunNumberPromptDialog(&form_, "ReplacementCost", typed, 12, 2, true) != win::cmd::Ok)
            return;
        cost = vorla::Money::FromDouble(typed).value_or(cost);
        price.SetAmount(cost);
    }
    // The amount travels without a sign: a negative one would bill a positive cost.
    if (cost < vorla::Money{}) {
        ShowMessage(&form_, "ReplacementCostNegative", "");
        return;
    }
    if (Served(form_, [&](RequestResult& out) {
            C0423Request::Instance().Lost(out, library, item.documentNumber, item.itemSequence, cost);
        }) != 0)
        return;
    // The loan is lost from here on: whatever the bill does, the form shows it so, and a
    // failed bill is only reported; sending it again is the staff's choice.
    const requests::PrintoutParams params = DeskPrintoutParams("LostMaterialBill");
    const int billed = Served(form_, [&](RequestResult& out) {
        price.Put(out, library, item.documentNumber, item.itemSequence, params);
    });
    if (refreshBeforePrinting_) {
        after_();
        if (billed == 0)
            PrintDeskFile(library, price.PrintoutFile());
        return;
    }
    if (billed == 0)
        PrintDeskFile(library, price.PrintoutFile());
    after_();
}

void ItemActions::PrintItemSlip() {
    if (!Usable(ids_.itemSlip))
        return;
    const ItemTarget item = source_();
    const std::string library = Context()->libraryCode;
    const requests::PrintoutParams params = DeskPrintoutParams("ItemSlip");
    auto& slip = C0449Request::Instance();
    if (Served(form_, [&](RequestResult& out) {
            slip.Print(out, library, item.documentNumber, item.itemSequence, params);
        }) != 0)
        return;
    if (refreshBeforePrinting_)
        after_();
    PrintDeskFile(library, slip.PrintoutFile());
}

void ItemActions::PushItem() {
    if (!Usable(ids_.pushItem))
        return;
    const ItemTarget item = source_();
    PushRecordToItems(&form_, Context()->libraryCode, item.documentNumber, item.itemSequence);
}

// --- ItemList ---------------------------------------------------------------------------------

ItemList::ItemList() : ABaseFormView("ItemList", (RegisterItemTemplates(), kTemplate)) {
    AddTabCtrl(kTabs, 1);
    AddListBox(kList);
    AddCheckBox(kFilter);
    AddStatic(kSortLabel);
    AddComboBox(kSort);
    for (int id : {kBooking, kPhoto, kHold, kClaimReturn, kLost, kItemSlip, kPushItem, kPushPatron, kRefresh})
        AddButton(id);
    actions_ = std::make_unique<ItemActions>(
        *this, ItemActions::Buttons{kBooking, kPhoto, kHold, kClaimReturn, kLost, kItemSlip, kPushItem},
        [this] { return LineTarget(); }, [this] { ReloadAndFill(); });
}

ItemList::~ItemList() = default;

AListBox& ItemList::List() { return static_cast<AListBox&>(*GetControl(kList, BDLG_ALISTBOX)); }

void ItemList::LinkDetail(win::Window* view) {
    if (auto* detail = dynamic_cast<ItemExpand*>(view))
        SetExpandForm(detail);
}

void ItemList::OnInitialUpdate() {
    const bool first = !IsInitialised();
    ABaseFormView::OnInitialUpdate();
    if (!first)
        return;
    List().SetOwnerData(&C0414Request::Instance());
    actions_->UpdateButtons(nullptr);
    EnableControl(kPushPatron, false);
}

void ItemList::AddToResizer() {
    for (int id : {kBooking, kPhoto, kHold, kClaimReturn, kLost, kItemSlip, kPushItem, kPushPatron, kRefresh})
        Resizer().AddControl(Child(id), 6, id);
    Resizer().AddControl(Child(kTabs), 15, kTabs);
    Resizer().AddControl(Child(kList), 15, kList);
    Resizer().AddControl(Child(kFilter), 7, kFilter);
    Resizer().AddControl(Child(kSortLabel), 11, kSortLabel);
    Resizer().AddControl(Child(kSort), 10, kSort);
}

bool ItemList::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (id == kList && code == win::notify::ListSelChange) {
        OnSelectionChanged();
        return true;
    }
    if (id == kList && code == win::notify::ListDblClick)
        return true;
    if (id == kSort && code == win::notify::ComboSelChange) {
        OnSortChanged();
        return true;
    }
    if (id == kFilter && (code == win::notify::Clicked || code == kFilterChanged)) {
        OnFilterChanged();
        return true;
    }
    if (code == win::notify::Clicked) {
        if (actions_->Handle(id))
            return true;
        if (id == kPushPatron) {
            OnPushPatron();
            return true;
        }
        if (id == kRefresh) {
            OnRefresh();
            return true;
        }
    }
    return ABaseFormView::OnCommand(id, code, control, result);
}

ItemTarget ItemList::LineTarget() const {
    ItemTarget t;
    if (const CirculationContext* c = Context())
        t.documentNumber = c->documentNumber;
    t.itemSequence = key_.itemSequence;
    t.shortLoanNumber = key_.shortLoanNumber;
    t.letter = key_.letter;
    t.onLoan = key_.onLoan;
    return t;
}

void ItemList::RefreshForm() {
    SetFormEnabled(1);
    if (!HasItem()) {
        List().ResetEmptyLines(0, true);
        if (win::ComboBox* combo = Combo(*this, kSort))
            combo->ResetContent();
        key_ = {};
        haveLine_ = false;
        SetFormEnabled(0);
        if (expand_ != nullptr)
            expand_->ClearForm();
        return;
    }
    CirculationContext& c = *Context();
    SetOn(kFilter, c.itemFilterType == 2);
    FetchSortTable(itemSorts_, c.libraryCode, "ITEM-SORT-TYPE");
    FetchSortTable(loanSorts_, c.libraryCode, "LOAN-SORT-TYPE");
    FillSortCombo();
    if (ReloadList(c.itemSequence) == 0)
        FillList(static_cast<int>(C0414Request::Instance().CurrentPosition()) - 1);
}

void ItemList::FillSortCombo() {
    CirculationContext& c = *Context();
    HoldCode(itemSorts_, c.itemSortType);
    HoldCode(loanSorts_, c.loanSortType);
    if (c.itemFilterType == 1)
        FillCombo(Combo(*this, kSort), itemSorts_, c.itemSortType);
    else
        FillCombo(Combo(*this, kSort), loanSorts_, c.loanSortType);
}

int ItemList::ReloadList(long itemSequence) {
    const CirculationContext& c = *Context();
    auto& request = C0414Request::Instance();
    const bool fits = request.SetQuery(c.itemFilterType, c.libraryCode,
                                       c.itemFilterType == 1 ? c.itemSortType : c.loanSortType, c.documentNumber,
                                       itemSequence);
    const int status = search::LoadFirstPage(*this, request, fits);
    if (status != 0) {
        // The document, filter or sort may have changed already: a line of before would
        // name its item sequence in the new document.
        List().FreeLines();
        OnSelectionChanged();
        if (expand_ != nullptr)
            expand_->ClearForm();
    }
    return status;
}

void ItemList::FillList(int index) {
    auto& request = C0414Request::Instance();
    const long total = request.Total();
    // A position of 0, or one beyond the list, selects the first line.
    if (index < 0 || index >= total)
        index = 0;
    search::ShowLoadedList(List(), request, search::ListFill::kPlaceholders, 0, index);
    OnSelectionChanged();
    Invalidate();
}

void ItemList::ReloadAndFill() {
    if (ReloadList(key_.itemSequence) == 0)
        FillList(static_cast<int>(C0414Request::Instance().CurrentPosition()) - 1);
}

void ItemList::OnSelectionChanged() {
    AListBox& list = List();
    const int index = list.GetCurSel();
    if (index < 0) {
        key_ = {};
        haveLine_ = false;
        actions_->UpdateButtons(nullptr);
    } else {
        if (search::IsPlaceholderSelected(list, index) &&
            !search::LoadPlaceholderPages(this, list, std::vector<int>{index}))
            return;
        const std::string text = search::LineKeyText(list, index);
        if (text.empty()) {
            // An empty-format line: no item, and the buttons stay as they were.
            key_ = {};
            haveLine_ = false;
            return;
        }
        key_ = ParseItemLineKey(text);
        haveLine_ = true;
        CirculationContext& c = *Context();
        c.LoadItemByKey(this, c.libraryCode, c.documentNumber, key_.itemSequence);
        const ItemTarget target = LineTarget();
        actions_->UpdateButtons(&target);
        EnableControl(kPushPatron, key_.onLoan && key_.letter == 'A');
    }
    GetActiveTreeNode();
    ShowCurrentItemInInputBars();
    if (expand_ != nullptr && haveLine_)
        expand_->ShowItem(Context()->documentNumber, key_.itemSequence);
}

void ItemList::OnSortChanged() {
    win::ComboBox* combo = Combo(*this, kSort);
    if (combo == nullptr)
        return;
    const int chosen = combo->GetCurSel();
    CirculationContext& c = *Context();
    const requests::C0104Request& table = c.itemFilterType == 1 ? itemSorts_ : loanSorts_;
    if (chosen < 0 || chosen >= static_cast<int>(table.Rows().size()))
        return;
    (c.itemFilterType == 1 ? c.itemSortType : c.loanSortType) = table.Rows()[static_cast<std::size_t>(chosen)][2];
    ReloadAndFill();
}

void ItemList::OnFilterChanged() {
    CirculationContext& c = *Context();
    c.itemFilterType = IsOn(kFilter) ? 2 : 1;
    FillSortCombo();
    ReloadAndFill();
}

void ItemList::OnPushPatron() {
    if (!ControlUsable(*this, kPushPatron))
        return;
    CirculationContext& c = *Context();
    auto& borrower = C0413Request::Instance();
    if (Served(*this, [&](RequestResult& out) {
            borrower.Execute(out, c.libraryCode, c.documentNumber, c.itemSequence, c.itemSortType);
        }) != 0)
        return;
    const std::string patron = borrower.PatronId();
    if (c.LoadPatron(this, c.libraryCode, patron, true) != 0)
        return;
    if (PelvoMainFrame* frame = GetPelvoMainFrame())
        frame->ShowMainTab(PelvoMainFrame::kUserTab, 2);
}

void ItemList::OnRefresh() {
    if (!ControlUsable(*this, kRefresh))
        return;
    ReloadAndFill();
}

// --- ItemExpand -------------------------------------------------------------------------------

ItemExpand::ItemExpand() : ABaseFormView("ItemExpand", (RegisterItemTemplates(), kTemplate)) {
    AddTabCtrl(kTabs, 1);
    AddTabBrowser(kBrowser);
}

void ItemExpand::LinkList(win::Window* view) {
    if (auto* list = dynamic_cast<ItemList*>(view))
        list->SetExpandForm(this);
}

void ItemExpand::OnInitialUpdate() {
    const bool first = !IsInitialised();
    ABaseFormView::OnInitialUpdate();
    if (!first)
        return;
    // The pane's tab strip takes the focus in the form's focus walk.
    if (ATabBrowser* browser = Browser(*this, kBrowser))
        browser->SetTabFocus(1);
    ClearForm();
}

void ItemExpand::AddToResizer() {
    Resizer().AddControl(Child(kTabs), 15, kTabs);
    Resizer().AddControl(Child(kBrowser), 15, kBrowser);
}

void ItemExpand::ClearForm() {
    if (ATabBrowser* browser = Browser(*this, kBrowser))
        browser->ClearPages();
    SetFormEnabled(0);
}

int ItemExpand::ShowItem(long documentNumber, long itemSequence) {
    SetFormEnabled(1);
    const CirculationContext* c = Context();
    if (c != nullptr && c->HasLibrary() && documentNumber != 0 && itemSequence != 0) {
        auto& item = requests::C0152Request::Instance();
        if (Served(*this, [&](RequestResult& out) {
                item.Execute(out, c->libraryCode, documentNumber, itemSequence);
            }) == 0) {
            if (ATabBrowser* browser = Browser(*this, kBrowser))
                browser->SetHtmlText(item.Text());
            SetRecordMode(1);
            return 1;
        }
    }
    ClearForm();
    return 0;
}

// --- ItemExpandItem ---------------------------------------------------------------------------

ItemExpandItem::ItemExpandItem() : ABaseFormView("ItemExpandItem", (RegisterItemTemplates(), kTemplate)) {
    AddTabCtrl(kTabs, 1);
    AddTabBrowser(kBrowser);
    for (int id : {kBooking, kPhoto, kHold, kClaimReturn, kLost, kItemSlip, kPushItem, kRefresh}) AddButton(id);
    actions_ = std::make_unique<ItemActions>(
        *this, ItemActions::Buttons{kBooking, kPhoto, kHold, kClaimReturn, kLost, kItemSlip, kPushItem},
        [] { return CurrentTarget(); }, [this] { GetActiveTreeNode(); });
    actions_->RefreshBeforePrinting();
}

ItemExpandItem::~ItemExpandItem() = default;

void ItemExpandItem::OnInitialUpdate() {
    const bool first = !IsInitialised();
    ABaseFormView::OnInitialUpdate();
    if (first)
        actions_->UpdateButtons(nullptr);
}

void ItemExpandItem::AddToResizer() {
    Resizer().AddControl(Child(kTabs), 15, kTabs);
    Resizer().AddControl(Child(kBrowser), 15, kBrowser);
    for (int id : {kBooking, kPhoto, kHold, kClaimReturn, kLost, kItemSlip, kPushItem, kRefresh})
        Resizer().AddControl(Child(id), 6, id);
}

bool ItemExpandItem::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (code == win::notify::Clicked) {
        if (actions_->Handle(id))
            return true;
        if (id == kRefresh) {
            OnRefresh();
            return true;
        }
    }
    return ABaseFormView::OnCommand(id, code, control, result);
}

void ItemExpandItem::ClearForm() {
    if (ATabBrowser* browser = Browser(*this, kBrowser))
        browser->ClearPages();
    actions_->UpdateButtons(nullptr);
    SetFormEnabled(0);
}

bool ItemExpandItem::LoadItem() {
    SetFormEnabled(1);
    if (!HasItem()) {
        ClearForm();
        return false;
    }
    const CirculationContext& c = *Context();
    auto& item = requests::C0152Request::Instance();
    // A failed load clears the pane: the request still holds another item's text.
    if (Served(*this, [&](RequestResult& out) {
            item.Execute(out, c.libraryCode, c.documentNumber, c.itemSequence);
        }) != 0) {
        ClearForm();
        return false;
    }
    if (ATabBrowser* browser = Browser(*this, kBrowser))
        browser->SetHtmlText(item.Text());
    const ItemTarget target = CurrentTarget();
    actions_->UpdateButtons(&target);
    return true;
}

void ItemExpandItem::RefreshForm() { LoadItem(); }

void ItemExpandItem::OnRefresh() {
    if (!ControlUsable(*this, kRefresh))
        return;
    LoadItem();
    GetActiveTreeNode();
}

// --- Request texts ----------------------------------------------------------------------------

bool ShowHoldRequestText(win::Window* parent, std::string_view section, const std::string& library,
                         long documentNumber, long itemSequence, long requestSequence) {
    auto& request = C0470Request::Instance();
    return ShowFetchedText(
        parent, section,
        [&](RequestResult& out) { request.Hold(out, library, documentNumber, itemSequence, requestSequence); },
        request.FullText());
}

bool ShowBookingRequestText(win::Window* parent, std::string_view section, const std::string& library,
                            long documentNumber, long itemSequence, long requestSequence) {
    auto& request = C0470Request::Instance();
    return ShowFetchedText(
        parent, section,
        [&](RequestResult& out) { request.Booking(out, library, documentNumber, itemSequence, requestSequence); },
        request.FullText());
}

void RegisterItemForms() {
    RegisterDeskView("ItemList", DeskViewMaker<ItemList>());
    RegisterDeskView("ItemExpand", DeskViewMaker<ItemExpand>());
    RegisterDeskView("ItemExpandItem", DeskViewMaker<ItemExpandItem>());
    RegisterMaintenanceForms();
    RegisterCatalogDocCommand();
    // The cash form finds its item through the common find (a title of the library) and
    // then the item choice (one of its items).
    CashForm::SetItemFinder([](win::Window* parent, std::string& barcode) {
        const CirculationContext* c = Context();
        const std::string library = c != nullptr ? c->libraryCode : std::string();
        long document = 0, sequence = 0;
        long keys[100] = {};
        int keyCount = 0;
        const FindCodeSlots find = LibraryFindCodeSlots();
        if (RunCommonFindDlg(parent, library, library.c_str(), 1, find.count, find.codes.c_str(), find.names.c_str(),
                             &document, keys, &keyCount, nullptr) != 1 ||
            document == 0)
            return 2;
        std::string text;
        if (RunUtilItemListDlg(parent, &document, &sequence, &text) != 1)
            return 2;
        barcode = text;
        return 1;
    });
    RegisterDeskCommand(pelvocmd::ChangeItem, {[](win::Window* frame) { RunItemChangeDlg(frame, 0); }, {}});
    RegisterDeskCommand(pelvocmd::RestoreItem, {[](win::Window* frame) { RunItemChangeDlg(frame, 1); }, {}});
    SetHoldRequestTextRunner([](win::Window* parent, const std::string& library, long documentNumber,
                                long itemSequence, long requestSequence) {
        ShowHoldRequestText(parent, "ExpandHoldRequest", library, documentNumber, itemSequence, requestSequence);
    });
}

}  // namespace vorla::pelvo
