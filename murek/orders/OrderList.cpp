/*
 * Drives the orders of one title. The session names the title, LoadTitle fetches its lines through
 * the shared C0502 request, and OnSelectOrder hands the selected line to the session, the order
 * bar, the navigation tree and the order form. Reloads end in OnSelectOrder as well, so that
 * current_, which the line buttons act on, follows the list. While the form takes in a new or
 * copied order the list is disabled, and OnSelectOrder returns at once until RefreshForm or
 * ShowSavedOrder enables it. The classes at the top fit these views into desk pages.
 */
#include "murek/orders/OrderList.h"

#include "OrderTemplates.h"
#include "shell/NavigateTree.h"
#include "acquisitions/OrderIndex.h"
#include "acquisitions/OrderShowExpand.h"
#include "acquisitions/requests/OrderLookupRequests.h"
#include "core/BusyIndicator.h"
#include "core/ClientSettings.h"
#include "core/TextTable.h"
#include "forms/AListBox.h"
#include "murek/orders/AcquisitionsMainFrame.h"
#include "murek/orders/AcquisitionsSession.h"
#include "murek/orders/AdminMessageLists.h"
#include "murek/orders/BulkLists.h"
#include "murek/orders/NavigationTrees.h"
#include "murek/orders/NewCanIndexList.h"
#include "murek/requests/OrderIndexLogRequests.h"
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

// An answer other than the Yes command counts as a refusal, so a question that ends in some other
// way stops the step that asked.
bool Yes(int answer) { return answer == win::cmd::Yes; }

// The parameters must be loaded under the form name before RequestParams is read. Without a print
// manager the caller gets default parameters and still sends its request.
requests::PrintoutParams LoadPrintout(std::string_view formName) {
    PrintManager* manager = GetPrintManager();
    if (manager == nullptr)
        return {};
    manager->LoadPrintoutParams(formName);
    return manager->RequestParams();
}

// An empty file name means that there is nothing to print; a missing print manager also ends the
// call without a message.
void PrintFile(const std::string& library, const std::string& file) {
    if (file.empty())
        return;
    if (PrintManager* manager = GetPrintManager())
        manager->PrintServerFile(library, file, 1);
}

// The page set links the list and the form of the orders page both ways.
class PagedOrderList : public OrderList, public DeskPagePart {
  public:
    void SetPageSet(TreePageSet* pages) override { SetTreePageSet(pages); }
    // Sets both pointers at once, so it does not matter which of the two views is told first;
    // PagedOrderForm::LinkList makes the same pair from the other side. A view of another type is
    // ignored.
    void LinkDetail(win::Window* view) override {
        if (auto* form = dynamic_cast<OrderForm*>(view)) {
            SetOrderForm(form);
            form->SetOwnerList(this);
        }
    }
};

class PagedOrderForm : public OrderForm, public DeskPagePart {
  public:
    void SetPageSet(TreePageSet* pages) override { SetTreePageSet(pages); }
    void LinkList(win::Window* view) override {
        if (auto* list = dynamic_cast<OrderList*>(view)) {
            SetOwnerList(list);
            list->SetOrderForm(this);
        }
    }
};

// The order page: the display of the session's current order; below a list, the
// display of the list's selection.
class SessionOrderShow : public OrderShowExpand, public DeskPagePart {
  public:
    void SetPageSet(TreePageSet* pages) override { SetTreePageSet(pages); }
    void LinkList(win::Window* view) override {
        // Tries the list types one after the other, because each takes the display through its own
        // setter. A view that matches none leaves listed_ false, and the display keeps following
        // the session.
        if (auto* list = dynamic_cast<IndexList*>(view)) {
            list->SetShowForm(this);
            listed_ = true;
        } else if (auto* cancelled = dynamic_cast<NewCanIndexList*>(view)) {
            cancelled->SetShowForm(this);
            listed_ = true;
        } else if (auto* bulk = dynamic_cast<BulkList*>(view)) {
            bulk->SetOrderView(this);
            listed_ = true;
        } else if (auto* edi = dynamic_cast<EDIErrorList*>(view)) {
            edi->SetShowForm(this);
            listed_ = true;
        } else if (auto* messages = dynamic_cast<NewMessages*>(view)) {
            messages->SetShowForm(this);
            listed_ = true;
        }
    }
    void RefreshForm() override {
        // Below a list, the list's selection decides what is shown; a refresh from the session
        // could replace it with a different order.
        if (listed_)
            return;
        const AcquisitionsSession* s = GetAcquisitionsSession();
        if (s == nullptr || !s->HasOrder()) {
            // Without a current order the display is given an empty library, document 0 and
            // sequence -1, so the order shown before does not stay on screen.
            ShowOrder({}, 0, -1);
            return;
        }
        ShowOrder(s->Library(), s->OrderDocument(), s->OrderSequence());
    }

  private:
    // Set once a list has been linked and not reset afterwards.
    bool listed_ = false;
};

// The order index of the index tab: the session's library.
class SessionIndexList : public IndexList, public DeskPagePart {
  public:
    void SetPageSet(TreePageSet* pages) override { SetTreePageSet(pages); }
    void LinkDetail(win::Window* view) override {
        if (auto* show = dynamic_cast<OrderShowExpand*>(view))
            SetShowForm(show);
    }
    // The library is set before the base class refreshes, so the index is built for the session's
    // present library; without a session it is empty.
    void RefreshForm() override {
        const AcquisitionsSession* s = GetAcquisitionsSession();
        SetLibrary(s != nullptr ? s->Library() : std::string());
        IndexList::RefreshForm();
    }
};

class PagedNewCanIndexList : public NewCanIndexList, public DeskPagePart {
  public:
    void SetPageSet(TreePageSet* pages) override { SetTreePageSet(pages); }
    void LinkDetail(win::Window* view) override {
        if (auto* show = dynamic_cast<OrderShowExpand*>(view))
            SetShowForm(show);
    }
};

}  // namespace

void RegisterOrderTemplates() {
    // The static local runs the registration on the first call and skips it on later ones, so
    // every constructor that needs the templates may call this.
    static const bool done = [] {
        win::Templates().AddSource("murek order forms", vorla::templates::OrderTemplates());
        return true;
    }();
    (void)done;
}

void RegisterOrderViews() {
    RegisterDeskView("OrderList", DeskViewMaker<PagedOrderList>());
    RegisterDeskView("OrderForm", DeskViewMaker<PagedOrderForm>());
    RegisterDeskView("OrderShowExpand", DeskViewMaker<SessionOrderShow>());
    RegisterDeskView("IndexList", DeskViewMaker<SessionIndexList>());
    RegisterDeskView("NewCanIndexList", DeskViewMaker<PagedNewCanIndexList>());
}

// --- PrintTypeDialog -----------------------------------------------------------------------------

PrintTypeDialog::PrintTypeDialog(win::Window* parent)
    : ABaseDialog(parent, "PrintType", (RegisterOrderTemplates(), kTemplate)) {
    // The comma expression in the initialiser above registers the templates before the base class
    // is given the template number.
    AddGroupBox(kGroup);
    for (int id : {kInfo, kCancel, kSend}) AddRadioButton(id);
    AddButton(win::cmd::Ok);
    AddButton(win::cmd::Cancel);
    AddButton(9);
}

// Checks the same choice that choice_ starts with, so the buttons and the stored letter agree from
// the beginning.
bool PrintTypeDialog::OnInitDialog() {
    const bool result = ABaseDialog::OnInitDialog();
    if (auto* info = dynamic_cast<win::Button*>(Child(kInfo)))
        info->SetCheck(1);
    return result;
}

// The letter is stored before the base class handles OK, because OrderList::OnPrint reads Choice()
// as soon as DoModal returns. Cancellation is tested first, then sending; if neither button is
// checked or present, the result is "I".
void PrintTypeDialog::OnOK() {
    auto checked = [&](int id) {
        auto* b = dynamic_cast<win::Button*>(Child(id));
        return b != nullptr && b->GetCheck() != 0;
    };
    const char letter = checked(kCancel) ? 'C' : checked(kSend) ? 'S' : 'I';
    choice_.assign(1, letter);
    ABaseDialog::OnOK();
}

// --- OrderList -----------------------------------------------------------------------------------

OrderList::OrderList() : ABaseFormView("OrderList", (RegisterOrderTemplates(), kTemplate)) {
    AddTabCtrl(kTabs, 1);
    AddListBox(kList);
    for (int id : {kNew, kDuplicate, kDelete, kPrint, kSend}) AddButton(id);
}

// The static cast relies on the constructor having added kList as a list box.
AListBox& OrderList::List() { return static_cast<AListBox&>(*GetControl(kList, BDLG_ALISTBOX)); }

std::string OrderList::Library() const {
    const AcquisitionsSession* s = GetAcquisitionsSession();
    return s != nullptr ? s->Library() : std::string();
}

void OrderList::OnInitialUpdate() {
    // Read before the base call, so that it tells the state before this update; the set-up below
    // then runs on the first update alone.
    const bool first = !IsInitialised();
    ABaseFormView::OnInitialUpdate();
    if (!first)
        return;
    // The list draws from the same request instance that LoadTitle fills, so a new input for that
    // request also concerns the lines on screen.
    List().SetOwnerData(&C0502Request::Instance());
    std::string notify;
    // Switches on the question about leaving a changed order. The default is "N", and a value
    // other than "Y" or "y" leaves it off.
    ReadSetting("ItemList", "NotifyItemChanged", "N", notify, 2, 1, 0);
    notify_ = notify == "Y" || notify == "y";
}

void OrderList::AddToResizer() {
    for (int id : {kTabs, kList}) Resizer().AddControl(Child(id), 15, id);
    for (int id : {kNew, kDuplicate, kDelete, kPrint, kSend}) Resizer().AddControl(Child(id), 6, id);
}

bool OrderList::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (id == kList && code == win::notify::ListSelChange) {
        OnSelectOrder();
        return true;
    }
    if (code == win::notify::Clicked) {
        switch (id) {
        case kNew: OnNew(); return true;
        case kDuplicate: OnDuplicate(); return true;
        case kDelete: OnDelete(); return true;
        case kPrint: OnPrint(); return true;
        case kSend: OnSend(); return true;
        default: break;
        }
    }
    return ABaseFormView::OnCommand(id, code, control, result);
}

// Returns 0 when the first page has been loaded. The sequence is the order to start from, with 0
// when there is none to name; without a session the input is an empty library and document 0.
int OrderList::LoadTitle(long sequence) {
    const AcquisitionsSession* s = GetAcquisitionsSession();
    auto& request = C0502Request::Instance();
    request.SetInput(Library(), s != nullptr ? s->OrderDocument() : 0, sequence);
    return search::LoadFirstPage(*this, request, true);
}

void OrderList::ShowList() {
    auto& request = C0502Request::Instance();
    search::ShowLoadedList(List(), request, search::ListFill::kPlaceholders, request.PositionToSelect());
    // Called directly, so that the session and the form follow the line that was selected here in
    // code.
    OnSelectOrder();
}

void OrderList::ClearList() {
    List().ResetEmptyLines(0, true);
    // Must come before SetFormEnabled(0): on a disabled form OnSelectOrder returns at once, and
    // current_ and the line buttons would keep the state of the former list.
    OnSelectOrder();
    SetFormEnabled(0);
    if (form_ != nullptr)
        form_->ClearOrder();
}

void OrderList::RefreshForm() {
    // Ends a wait for the form, if there was one; otherwise OnSelectOrder would ignore the lines
    // loaded below.
    SetFormEnabled(1);
    AcquisitionsSession* s = GetAcquisitionsSession();
    if (s == nullptr || !s->HasLibrary() || s->OrderDocument() == 0) {
        ClearList();
        return;
    }
    if (form_ != nullptr)
        form_->ResetRecord();
    // A negative sequence means that the title is known but no order of it, so -1 is asked for as
    // 0, while 3 stays 3.
    if (LoadTitle(s->OrderSequence() < 0 ? 0 : s->OrderSequence()) != 0) {
        // The session is reset before the list: with lines gone, OnSelectOrder tests
        // OrderDocument() and would otherwise set the title again with sequence -1.
        s->SetOrder(0, 0);
        ClearList();
        return;
    }
    ShowList();
}

// New is left out, since it needs no selected line and must stay usable for a title without
// orders.
void OrderList::EnableLineButtons(bool enable) {
    for (int id : {kDelete, kPrint, kSend, kDuplicate}) EnableChild(*this, id, enable);
}

// Finds the line by document number and sequence, which together identify an order. It does not
// call OnSelectOrder, so the form keeps what the user has typed. Without a match the selection
// stays where it is.
void OrderList::SelectCurrentAgain() {
    AListBox& list = List();
    for (int i = 0; i < list.LineCount(); ++i) {
        const OrderListLine line = ParseOrderListLine(search::LineKeyText(list, i));
        if (line.documentNumber == current_.documentNumber && line.orderSequence == current_.orderSequence) {
            list.SetCurSel(i);
            return;
        }
    }
}

void OrderList::OnSelectOrder() {
    // While the form completes a new order the list waits.
    if (!IsFormEnabled())
        return;
    AListBox& list = List();
    AcquisitionsSession* s = GetAcquisitionsSession();
    if (list.LineCount() == 0) {
        EnableLineButtons(false);
        current_ = {};
        // A title without orders: the session, the bar and the trees name the title
        // (sequence -1), not an order that is no longer listed.
        if (s != nullptr && s->OrderDocument() != 0 && s->OrderSequence() != -1 &&
            s->SetOrder(s->OrderDocument(), -1) != 0)
            if (AcquisitionsMainFrame* frame = GetAcquisitionsMainFrame())
                if (AcquisitionsMainTabCtrl* tabs = frame->GetTabs())
                    tabs->ShowOrderBarTexts();
        if (form_ != nullptr)
            form_->ShowOrder(current_);
        return;
    }
    const int index = list.GetCurSel();
    // The question needs a form with enabled button links, a selected line, the setting, and a
    // selection that did not come from a reload. If one of these is missing, the change goes
    // through unasked.
    if (form_ != nullptr && form_->AnyButtonLinkEnabled() != 0 && index >= 0 && userSelected_ && notify_) {
        // The question compares order numbers, so a line not yet fetched has to be loaded first.
        // If that fails, current_ and the form stay on the former order.
        if (search::IsPlaceholderSelected(list, index) &&
            !search::LoadPlaceholderPages(this, list, {index}))
            return;
        const OrderListLine next = ParseOrderListLine(search::LineKeyText(list, index));
        if (next.documentNumber == 0)
            return;
        // Selecting the order that is already shown asks nothing. The message names the order
        // being left, and a refusal moves the selection back to it.
        if (next.orderNumber != current_.orderNumber &&
            !Yes(ShowMessageAnswer(this, "OrderChange", "s", {current_.orderNumber}))) {
            SelectCurrentAgain();
            return;
        }
    }
    // Covers the selections that skipped the question above and may still rest on a line without
    // data.
    if (index >= 0 && search::IsPlaceholderSelected(list, index))
        search::LoadPlaceholderPages(this, list, {index});
    const std::string text = search::LineKeyText(list, index);
    // Without a usable line the buttons are disabled, so current_, which keeps the earlier order,
    // cannot be acted on through them.
    if (index < 0 || text.empty()) {
        EnableLineButtons(false);
        return;
    }
    EnableLineButtons(true);
    current_ = ParseOrderListLine(text);
    if (s != nullptr) {
        // Compared before SetOrder replaces the session's values. With 1200/3 in the session and
        // 1200/4 selected it is true; selecting 1200/3 again gives false and spares the tree a
        // refresh.
        const bool another =
            s->OrderDocument() != current_.documentNumber || s->OrderSequence() != current_.orderSequence;
        if (s->SetOrder(current_.documentNumber, current_.orderSequence) != 0 && another)
            RefreshActiveNavigateTree();  // the tree's pages and counts are the new order's
        if (AcquisitionsMainFrame* frame = GetAcquisitionsMainFrame())
            if (AcquisitionsMainTabCtrl* tabs = frame->GetTabs())
                tabs->ShowOrderBarTexts();
    }
    // From here on the next selection counts as the user's and may ask about changes; reloads set
    // the flag back to false before they select.
    userSelected_ = true;
    if (form_ != nullptr)
        form_->ShowOrder(current_);
}

void OrderList::OnNew() {
    if (!ControlUsable(*this, kNew) || form_ == nullptr)
        return;
    // A result of 1 means that the form has begun a new order. The list stays disabled until
    // ShowSavedOrder or RefreshForm enables it.
    if (form_->NewOrder() == 1)
        SetFormEnabled(0);
}

void OrderList::OnDuplicate() {
    if (!ControlUsable(*this, kDuplicate) || form_ == nullptr)
        return;
    // Copies current_, the order last taken over from the list, and then waits for the form as
    // OnNew does.
    if (form_->DuplicateOrder(current_) == 1)
        SetFormEnabled(0);
}

// Brings the list back into use after the form's work. With kNone nothing is loaded again and the
// selected line is shown once more; another sequence reloads the title starting from that order.
void OrderList::ShowSavedOrder(long sequence) {
    // Comes first because both paths below lead to OnSelectOrder, which does nothing on a disabled
    // form.
    SetFormEnabled(1);
    if (HostedMode() == 0)
        if (AMDIMainFrame* frame = GetMainFrame())
            frame->ActivateViewPane(true, 0);
    if (sequence == kNone) {
        OnSelectOrder();
        List().SetFocus();
        RefreshActiveNavigateTree();
        return;
    }
    if (LoadTitle(sequence) != 0) {
        if (AcquisitionsSession* s = GetAcquisitionsSession())
            s->SetOrder(0, 0);
        ClearList();
        return;
    }
    // ShowList selects a line straight away; with the flag still true, that selection could ask
    // whether to leave the order in the form.
    userSelected_ = false;
    ShowList();
    // The tree's counts and the current order's number follow the stored order.
    RefreshActiveNavigateTree();
}

void OrderList::RefreshLines() {
    AListBox& list = List();
    const int count = list.LineCount();
    if (count == 0)
        return;
    const int index = list.GetCurSel();
    list.ResetEmptyLines(count, true);
    list.SetCurSel(index >= 0 && index < count ? index : 0);
    userSelected_ = false;
    OnSelectOrder();
}

// The first request either finishes the deletion or reports what depends on the order. If no flag
// is set, no second request is sent and the code goes on to print and to remove the line.
void OrderList::OnDelete() {
    if (!ControlUsable(*this, kDelete))
        return;
    if (!Yes(ShowMessageAnswer(this, "DeleteConfirmation", "")))
        return;
    const std::string library = Library();
    const requests::PrintoutParams printout = LoadPrintout("OrderDelete");
    auto& request = C0516Request::Instance();
    RequestResult out;
    BeginServerWait();
    request.Single(out, library, current_.documentNumber, current_.orderSequence, printout);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return;
    }
    const struct {
        bool set;
        const char* key;
    } dependants[] = {
        {request.HasInvoices(), "DeleteOrderHasInvoices"},
        {request.HasArrivals(), "DeleteOrderHasArrivals"},
        {request.HasItems(), "DeleteOrderHasItems"},
        {request.HasClaims(), "DeleteOrderHasClaims"},
    };
    bool any = false;
    for (const auto& d : dependants) any = any || d.set;
    if (any) {
        // Asks once for each kind that was reported, so an order with invoices and claims brings
        // two questions. The first refusal returns before the confirmed request is sent.
        for (const auto& d : dependants)
            if (d.set && !Yes(ShowMessageAnswer(this, d.key, "")))
                return;
        BeginServerWait();
        request.SingleConfirmed(out, library, current_.documentNumber, current_.orderSequence, printout);
        EndServerWait();
        if (out.status != 0) {
            ShowRequestError(this, out, true);
            return;
        }
    }
    // Both requests use the same instance, so its record holds the printout of whichever ran last.
    PrintFile(library, request.GetRecord().printoutFile);
    AListBox& list = List();
    // One line fewer than before: 5 lines become 4, and 1 becomes 0. In the last case
    // OnSelectOrder takes its path for an empty list and sets the session to the title alone.
    const int remaining = list.LineCount() > 0 ? list.LineCount() - 1 : 0;
    list.ResetEmptyLines(remaining, true);
    if (remaining > 0)
        list.SetCurSel(0);
    userSelected_ = false;
    OnSelectOrder();
}

void OrderList::OnPrint() {
    if (!ControlUsable(*this, kPrint))
        return;
    PrintTypeDialog dialog(this);
    if (dialog.DoModal() != win::cmd::Ok)
        return;
    // Leaves before the C0508 print call, so that sending from this dialog and from the Send
    // button share the same steps and messages.
    if (dialog.Choice() == "S") {
        SendToVendor();
        return;
    }
    const std::string library = Library();
    const bool cancel = dialog.Choice() == "C";
    const requests::PrintoutParams printout = LoadPrintout(cancel ? "OrderCancel" : "OrderInfo");
    auto& request = C0508Request::Instance();
    RequestResult out;
    BeginServerWait();
    if (cancel)
        request.PCancel(out, library, current_.documentNumber, current_.orderSequence, printout);
    else
        request.PInfo(out, library, current_.documentNumber, current_.orderSequence, printout);
    EndServerWait();
    // The server's message is shown for a cancellation whatever the status; an error is then
    // reported in addition, and the lines are not refreshed.
    if (cancel)
        ShowServerMessage(this, out);
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return;
    }
    PrintFile(library, request.GetRecord().printoutFile);
    RefreshLines();
}

void OrderList::OnSend() {
    if (!ControlUsable(*this, kSend))
        return;
    SendToVendor();
}

void OrderList::SendToVendor() {
    const std::string library = Library();
    const requests::PrintoutParams printout = LoadPrintout("OrderLetter");
    auto& request = C0508Request::Instance();
    RequestResult out;
    BeginServerWait();
    request.PVendor(out, library, current_.documentNumber, current_.orderSequence, printout);
    EndServerWait();
    ShowServerMessage(this, out);
    // Status 15 has a message of its own in place of the error report, and no file is printed.
    if (out.status == 15)
        ShowMessage(this, "EDIPrint", "");
    else if (out.status != 0)
        ShowRequestError(this, out, true);
    else
        PrintFile(library, request.GetRecord().printoutFile);
    // Runs after success and failure alike, unlike OnPrint, which leaves the lines as they were
    // when its request fails.
    RefreshLines();
}

}  // namespace vorla::murek
