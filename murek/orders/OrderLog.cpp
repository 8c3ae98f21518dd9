/*
 * Shows the log of an order, a subscription or an invoice as a list with a form for the selected
 * entry. OrderLog takes its keys from the session, pages the entries through the shared C0525
 * request and hands the selected one to OrderLogExpand, which reads and writes it through C0526.
 * After saving, the form calls ShowFromKey, which reloads the list from the saved entry and
 * thereby shows that entry in the form again. LogKind decides which keys, letter, stored filter
 * and request variant are used. While an entry is being added the list is disabled, and
 * ShowFromKey or RefreshForm enables it.
 */
#include "murek/orders/OrderLog.h"

#include "LogTemplates.h"
#include "acquisitions/requests/OrderLookupRequests.h"
#include "core/BusyIndicator.h"
#include "core/ClientSettings.h"
#include "core/TextTable.h"
#include "forms/ADateEdit.h"
#include "forms/AExpand_Combo.h"
#include "forms/AListBox.h"
#include "forms/CheckLists.h"
#include "forms/VorlaEdit.h"
#include "forms/fields/TextConversions.h"
#include "murek/orders/AcquisitionsSession.h"
#include "murek/orders/TreePages.h"
#include "murek/requests/OrderIndexLogRequests.h"
#include "platform/win/Controls.h"
#include "platform/win/Template.h"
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

void RegisterLogTemplates() {
    static const bool done = [] {
        win::Templates().AddSource("murek log forms", vorla::templates::LogTemplates());
        return true;
    }();
    (void)done;
}

// A hosted form has no panes of its own to switch, so the call does nothing there.
void ActivatePane(ABaseFormView& form, int pane) {
    if (form.HostedMode() != 0)
        return;
    if (AMDIMainFrame* frame = GetMainFrame())
        frame->ActivateViewPane(true, pane);
}

const std::string kNoKey(kLogKeyLength, '0');

class PagedOrderLog : public OrderLog, public DeskPagePart {
  public:
    // The page set's type decides the kind of log; a set that is neither invoice nor serial, or a
    // null one, gives the order log. This must happen before the list is refreshed, because the
    // kind selects the keys and the filter.
    void SetPageSet(TreePageSet* pages) override {
        SetTreePageSet(pages);
        if (dynamic_cast<InvoiceTreePages*>(pages) != nullptr)
            SetKind(LogKind::kInvoice);
        else if (dynamic_cast<SerialTreePages*>(pages) != nullptr)
            SetKind(LogKind::kSerial);
        else
            SetKind(LogKind::kOrder);
    }
    // Links both directions, as LinkList does from the form's side, so the views can be introduced
    // in either order.
    void LinkDetail(win::Window* view) override {
        if (auto* form = dynamic_cast<OrderLogExpand*>(view)) {
            SetExpandForm(form);
            form->SetListForm(this);
        }
    }
};

class PagedOrderLogExpand : public OrderLogExpand, public DeskPagePart {
  public:
    void SetPageSet(TreePageSet* pages) override { SetTreePageSet(pages); }
    void LinkList(win::Window* view) override {
        if (auto* list = dynamic_cast<OrderLog*>(view)) {
            SetListForm(list);
            list->SetExpandForm(this);
        }
    }
};

}  // namespace

void RegisterLogViews() {
    RegisterDeskView("OrderLog", DeskViewMaker<PagedOrderLog>());
    RegisterDeskView("OrderLogExpand", DeskViewMaker<PagedOrderLogExpand>());
}

// Cuts a line into fixed columns: letter at 0, document number at 1 to 9, sequence at 10 to 14,
// entry key at 15 to 29, date at 30 to 37, vendor at 38 to 57, invoice number at 58 to 72 and
// invoice entry key at 73 to 87. The third key is not part of the line, so TakeSelection adds it.
LogEntry ParseLogEntry(std::string_view line) {
    LogEntry e;
    // The entry key ends at column 30 (15 + 15). A shorter line gives an empty entry, which
    // callers recognise by its missing keys.
    if (line.size() < 30)
        return e;
    e.letter = search::KeyText(line, 0, 1);
    e.documentNumber = search::KeyNumber(line, 1, 9);
    e.sequence = search::KeyNumber(line, 10, 5);
    // Kept as raw text rather than as a number, because it is sent back to the server as a key and
    // Load checks its length.
    e.entryKey = std::string(line.substr(15, 15));
    e.actionDate = search::KeyNumber(line, 30, 8);
    e.vendorCode = search::KeyText(line, 38, 20);
    e.invoiceNumber = search::KeyText(line, 58, 15);
    // The key needs 73 + 15 = 88 characters; a line of 80 gives an empty key instead of a part of
    // one.
    e.invoiceEntryKey = line.size() >= 88 ? std::string(line.substr(73, 15)) : std::string();
    return e;
}

// --- OrderLog ------------------------------------------------------------------------------------

OrderLog::OrderLog() : ABaseFormView("OrderLog", (RegisterLogTemplates(), kTemplate)) {
    AddTabCtrl(kTabs, 1);
    AddExpandListCtrl(kTypes, "", "MUREK_LOGGER_TYPE", "", 0, AExp_ListCtrl::kAllAndZZ);
    AddListBox(kList);
    for (int id : {kFilter, kAdd, kDeleteDate}) AddButton(id);
}

AListBox& OrderLog::List() { return static_cast<AListBox&>(*GetControl(kList, BDLG_ALISTBOX)); }

// OrderLogExpand takes its library from here too, so the list and the form work on the same one.
std::string OrderLog::Library() const {
    const AcquisitionsSession* s = GetAcquisitionsSession();
    return s != nullptr ? s->Library() : std::string();
}

// Gives each kind a setting of its own, so a filter chosen for invoices does not affect the order
// or serial log.
const char* OrderLog::FilterKey() const {
    switch (kind_) {
    case LogKind::kSerial: return "SerialFilterLogger";
    case LogKind::kInvoice: return "InvoiceFilterLogger";
    default: return "MurekFilterLogger";
    }
}

// kind_ is set first because FilterKey() depends on it. The letter goes into the requests: "C" for
// serials, "I" for invoices and "O" for orders.
void OrderLog::SetKind(LogKind kind) {
    kind_ = kind;
    letter_.assign(1, kind == LogKind::kSerial ? 'C' : kind == LogKind::kInvoice ? 'I' : 'O');
    ReadProgramGuiSysSetting("General", FilterKey(), "", filter_, static_cast<int>(kFilterWidth) + 1, 1, 0);
    // Invoices have their own list of entry types; the other two kinds share one.
    if (auto* types = dynamic_cast<AExp_ListCtrl*>(Child(kTypes)))
        types->SetListName(kind == LogKind::kInvoice ? "INVOICE" : "MUREK_LOGGER_TYPE");
}

void OrderLog::AddToResizer() {
    for (int id : {kTabs, kList}) Resizer().AddControl(Child(id), 15, id);
    for (int id : {kAdd, kDeleteDate}) Resizer().AddControl(Child(id), 6, id);
    for (int id : {kTypes, kFilter}) Resizer().AddControl(Child(id), 5, id);
}

void OrderLog::OnInitialUpdate() {
    const bool first = !IsInitialised();
    ABaseFormView::OnInitialUpdate();
    // The list draws from the request that Load fills, so the input of that request and the lines
    // shown must belong together.
    if (first)
        List().SetOwnerData(&C0525Request::Instance());
}

bool OrderLog::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (id == kList && code == win::notify::ListSelChange) {
        TakeSelection();
        return true;
    }
    if (code == win::notify::Clicked) {
        switch (id) {
        case kFilter: OnFilter(); return true;
        case kAdd: OnAdd(); return true;
        case kDeleteDate: OnDeleteDate(); return true;
        default: break;
        }
    }
    return ABaseFormView::OnCommand(id, code, control, result);
}

bool OrderLog::TakeKeys() {
    const AcquisitionsSession* s = GetAcquisitionsSession();
    // Cleared before the checks, so that a failed call does not leave the keys of a former record
    // behind.
    document_ = sequence_ = third_ = 0;
    vendor_.clear();
    invoice_.clear();
    if (s == nullptr || !s->HasLibrary())
        return false;
    switch (kind_) {
    case LogKind::kOrder:
        document_ = s->OrderDocument();
        sequence_ = s->OrderSequence();
        // Sequence -1 stands for a title without a chosen order: document 1200 with -1 gives
        // false, and RefreshForm then clears the list.
        return document_ != 0 && sequence_ != -1;
    case LogKind::kSerial:
        document_ = s->SerialDocument();
        sequence_ = s->SubscriptionSequence();
        third_ = s->SubscriptionKey();
        // A subscription's log needs all three numbers; 0 in one of them means that nothing
        // suitable is selected.
        return document_ != 0 && sequence_ != 0 && third_ != 0;
    case LogKind::kInvoice:
        vendor_ = s->VendorCode();
        invoice_ = s->InvoiceNumber();
        return !vendor_.empty() && !invoice_.empty();
    }
    return false;
}

// Fetches the first page from the given key. On success it selects a line but does not take it
// over, so callers follow with TakeSelection; on failure the list and the form have already been
// emptied.
int OrderLog::Load(const std::string& startKey) {
    auto& request = C0525Request::Instance();
    // A key that does not have the full length, such as the empty one from RefreshForm, is
    // replaced by kNoKey.
    const std::string key = startKey.size() == kLogKeyLength ? startKey : kNoKey;
    if (kind_ == LogKind::kInvoice)
        request.SetInvoiceInput(Library(), vendor_, invoice_, key, letter_, filter_);
    else
        request.SetInput(Library(), document_, sequence_, third_, key, letter_, filter_);
    const int status = search::LoadFirstPage(*this, request, true);
    if (status != 0) {
        // The request holds the new filter now: lines of before would be paged, and their
        // dates reset, as lines of the list asked for.
        List().ResetEmptyLines(0, true);
        // With the lines gone this empties entry_ and disables the button that deletes the date.
        TakeSelection();
        if (expand_ != nullptr)
            expand_->Clear();
        return status;
    }
    search::ShowLoadedList(List(), request, search::ListFill::kPlaceholders, request.PositionToSelect());
    return 0;
}

// Goes further than the failure path in Load by disabling the whole form, as there is no record
// whose log could be shown.
void OrderLog::ClearList() {
    List().ResetEmptyLines(0, true);
    entry_ = {};
    SetFormEnabled(0);
    if (expand_ != nullptr)
        expand_->Clear();
}

void OrderLog::RefreshForm() {
    // Enabled at the start, since a former ClearList or an entry being added may have left the
    // form disabled.
    SetFormEnabled(1);
    if (!TakeKeys()) {
        ClearList();
        return;
    }
    if (Load({}) != 0) {
        ClearList();
        return;
    }
    // An order's log needs this second request as well; if it fails, the lines just loaded are
    // removed again.
    if (kind_ == LogKind::kOrder) {
        RequestResult out;
        BeginServerWait();
        C0506Request::Instance().Execute(out, Library(), document_, sequence_);
        EndServerWait();
        if (out.status != 0) {
            ShowRequestError(this, out, true);
            ClearList();
            return;
        }
    }
    if (auto* types = dynamic_cast<AExp_ListCtrl*>(Child(kTypes))) {
        // The source is set before the filter is loaded, so the types belong to the present
        // library when the stored codes are applied to them.
        types->SetListSource(Library().c_str(), Library().c_str());
        types->LoadFromText(filter_);
    }
    // Comes last, after the order request has succeeded, so the form does not fetch an entry from
    // a list that is about to be cleared.
    TakeSelection();
}

void OrderLog::TakeSelection() {
    AListBox& list = List();
    const int index = list.GetCurSel();
    // Emptied first, so that neither a missing selection nor a failed page load leaves the former
    // entry in place for OnAdd or OnDeleteDate.
    entry_ = {};
    if (index < 0 || search::IsPlaceholderSelected(list, index)) {
        // A selected line without data is loaded first and then handled like the others. Without a
        // selection the date button alone is disabled; adding stays possible, because OnAdd can
        // fall back on the session's keys.
        if (index >= 0 && !search::LoadPlaceholderPages(this, list, {index}))
            return;
        if (index < 0) {
            EnableChild(*this, kDeleteDate, false);
            return;
        }
    }
    entry_ = ParseLogEntry(search::LineKeyText(list, index));
    entry_.thirdKey = third_;
    EnableChild(*this, kFilter, true);
    EnableChild(*this, kAdd, true);
    // An entry without an action date, stored as 0, has nothing to delete.
    EnableChild(*this, kDeleteDate, entry_.actionDate != 0);
    if (expand_ != nullptr)
        expand_->Show(entry_);
}

void OrderLog::OnFilter() {
    if (!ControlUsable(*this, kFilter))
        return;
    auto* types = dynamic_cast<AExp_ListCtrl*>(Child(kTypes));
    const std::string checked = types != nullptr ? types->GetCheckedCodes(-1) : std::string();
    // A filter longer than its field would be cut: refused, the old one kept.
    if (checked.size() > kFilterWidth) {
        ShowMessage(this, "LogFilterTooLong", "");
        return;
    }
    // Kept and stored before loading, so the new filter stays in force even if the request fails.
    filter_ = checked;
    WriteProgramGuiSysSetting("General", FilterKey(), filter_);
    if (Load({}) == 0)
        TakeSelection();
}

// A new entry belongs to the same record as the selected one. If no line supplies usable keys, as
// in an empty log, they come from the values TakeKeys read from the session.
void OrderLog::OnAdd() {
    if (!ControlUsable(*this, kAdd) || expand_ == nullptr)
        return;
    LogEntry fresh = entry_;
    // Which keys count depends on the kind: an invoice needs vendor and invoice number, the others
    // a document number.
    const bool keyed = kind_ == LogKind::kInvoice ? !fresh.vendorCode.empty() && !fresh.invoiceNumber.empty()
                                                   : fresh.documentNumber != 0;
    if (!keyed) {
        // Emptied before it is filled, so nothing from an incomplete line is mixed with the
        // session's keys.
        fresh = {};
        fresh.letter = letter_;
        fresh.documentNumber = document_;
        fresh.sequence = sequence_;
        fresh.thirdKey = third_;
        fresh.vendorCode = vendor_;
        fresh.invoiceNumber = invoice_;
    }
    // The list waits from here on; the form ends the wait through ShowFromKey after saving or
    // cancelling.
    if (expand_->New(fresh) == 1)
        SetFormEnabled(0);
}

// Resets the action date of the selected entry on the server. Invoice entries are addressed by
// vendor, invoice number and their own entry key, the others by document, sequence and entry key.
void OrderLog::OnDeleteDate() {
    if (!ControlUsable(*this, kDeleteDate))
        return;
    auto& request = C0526Request::Instance();
    RequestResult out;
    BeginServerWait();
    if (kind_ == LogKind::kInvoice)
        request.ResetInvoice(out, Library(), entry_.vendorCode, entry_.invoiceNumber, entry_.invoiceEntryKey, letter_,
                             C0526Request::kActionDate);
    else
        request.Reset(out, Library(), entry_.documentNumber, entry_.sequence, entry_.entryKey, letter_,
                      C0526Request::kActionDate);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return;
    }
    // Reloads from the entry just changed, so that the list starts there and not at the beginning
    // of the log.
    if (Load(kind_ == LogKind::kInvoice ? entry_.invoiceEntryKey : entry_.entryKey) == 0)
        TakeSelection();
}

// The form's way back to the list. With a key the log is loaded again from that entry; with null
// the lines stay as they are and the list gets the focus.
void OrderLog::ShowFromKey(const std::string* key, bool clearFilter) {
    SetFormEnabled(1);
    ActivatePane(*this, 0);
    if (key != nullptr) {
        if (clearFilter) {
            filter_.clear();
            if (auto* types = dynamic_cast<AExp_ListCtrl*>(Child(kTypes)))
                types->LoadFromText("");
            // The stored setting is emptied together with filter_ and the check marks; otherwise
            // the old filter would return the next time SetKind reads it.
            WriteProgramGuiSysSetting("General", FilterKey(), "");
        }
        // Load has already emptied the list and the form when it fails, so there is no selection
        // to take over.
        if (Load(*key) != 0)
            return;
    } else {
        List().SetFocus();
    }
    // Shows the selected entry in the form again, which also takes the form out of its adding
    // mode.
    TakeSelection();
}

// --- OrderLogExpand ------------------------------------------------------------------------------

OrderLogExpand::OrderLogExpand() : ABaseFormView("OrderLogExpand", (RegisterLogTemplates(), kTemplate)) {
    AddTabCtrl(kTabs, 1);
    AddDateEdit(kDate);
    AddExpandCombo(kType, "", "MUREK_LOGGER_TYPE_MANUAL", "", 1, AExpand_Combo::kNoFirstEntry);
    AddEdit(kSystemNote, 2000);
    AddEdit(kUserNote, 2000);
    for (int id = 6981; id <= 6984; ++id) AddStatic(id);
    AddButton(win::cmd::Ok);
    AddButton(win::cmd::Cancel);
    // Gives the fields their position numbers; on status 20 OnModify passes the server's error
    // number to GoPosition.
    SetControlPosition(kDate, 1);
    SetControlPosition(kUserNote, 2);
    SetControlPosition(kType, 3);
    AddButtonLink(0, win::cmd::Ok, win::cmd::Cancel);
    SetUpdateAddTexts(win::cmd::Ok);
}

// Empty as long as no list is linked, in which case Show clears the form instead of sending a
// request.
std::string OrderLogExpand::Library() const { return list_ != nullptr ? list_->Library() : std::string(); }

void OrderLogExpand::AddToResizer() {
    Resizer().AddControl(Child(kTabs), 7, kTabs);
    for (int id : {int(win::cmd::Ok), int(win::cmd::Cancel)}) Resizer().AddControl(Child(id), 6, id);
    // Runs after the tab control and the two buttons have been added, so that it skips those and
    // gives the remaining controls the common setting.
    for (const FormControlRecord& r : ControlRecords())
        if (!Resizer().HasControlId(r.controlId))
            Resizer().AddControl(Child(r.controlId), 5, r.controlId);
}

void OrderLogExpand::OnInitialUpdate() {
    const bool first = !IsInitialised();
    ABaseFormView::OnInitialUpdate();
    if (!first)
        return;
    for (const FormControlRecord& r : ControlRecords()) SetControlScreen(r.controlId, 0);
    if (auto* system = dynamic_cast<VorlaEdit*>(Child(kSystemNote)))
        system->SetReadOnly(true);
    ShowScreen(0);
}

bool OrderLogExpand::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (code == win::notify::Clicked) {
        if (id == win::cmd::Ok) {
            OnModify();
            return true;
        }
        if (id == win::cmd::Cancel) {
            OnCancel();
            return true;
        }
    }
    return ABaseFormView::OnCommand(id, code, control, result);
}

// Leaves the form in mode 0, in which OnModify does nothing, so an emptied form cannot be saved
// over an entry.
void OrderLogExpand::Clear() {
    ShowModeText(0);
    if (auto* date = dynamic_cast<ADateEdit*>(Child(kDate)))
        date->SetDateField(0);
    if (auto* type = dynamic_cast<AExpand_Combo*>(Child(kType)))
        type->SetCurSel(0);
    for (int id : {kSystemNote, kUserNote})
        if (win::Window* w = Child(id))
            w->SetText("");
    ShowAltText1(win::cmd::Ok);
    mode_ = 0;
    SetFormEnabled(0);
}

// Displays an existing entry in mode 1 and returns 1, or clears the form and returns 0 if the keys
// are incomplete or the request fails.
int OrderLogExpand::Show(const LogEntry& entry) {
    SetFormEnabled(1);
    entry_ = entry;
    mode_ = 1;
    SetButtonLinksEnabled(0);
    ShowModeText(0);
    const std::string library = Library();
    // Letters "O" and "C" need a document number and a sequence, "I" a vendor and an invoice
    // number; another letter fails. For instance "O" with document 1200 and sequence 0 clears the
    // form.
    const bool keyed = (entry.letter == "O" || entry.letter == "C")
                           ? entry.documentNumber != 0 && entry.sequence != 0
                           : entry.letter == "I" && !entry.vendorCode.empty() && !entry.invoiceNumber.empty();
    if (library.empty() || !keyed) {
        Clear();
        return 0;
    }
    if (auto* type = dynamic_cast<AExpand_Combo*>(Child(kType))) {
        type->SetListSource(library.c_str(), library.c_str());
        // Type and date are fixed once an entry exists. With the system note read-only as well,
        // the user note is what remains to be changed.
        type->Enable(false);
    }
    auto* date = dynamic_cast<ADateEdit*>(Child(kDate));
    if (date != nullptr)
        date->SetReadOnly(true);
    auto& request = C0526Request::Instance();
    RequestResult out;
    std::string system, user;
    BeginServerWait();
    if (entry.letter == "I")
        request.GetInvoice(out, library, entry.vendorCode, entry.invoiceNumber, entry.invoiceEntryKey, entry.letter,
                           system, user);
    else
        request.Get(out, library, entry.documentNumber, entry.sequence, entry.entryKey, entry.letter, system, user);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        Clear();
        return 0;
    }
    if (date != nullptr)
        date->SetDateField(request.GetRecord().actionDate);
    if (auto* type = dynamic_cast<AExpand_Combo*>(Child(kType)))
        type->SelectCode(request.GetRecord().type);
    if (win::Window* w = Child(kSystemNote))
        w->SetText(system);
    if (win::Window* w = Child(kUserNote))
        w->SetText(user);
    ShowAltText1(win::cmd::Ok);
    // Armed last, when the fields already hold the entry; the links were switched off at the top
    // for the filling.
    ArmButtonLinks();
    return 1;
}

// Prepares an empty entry in mode 2 without a server request; nothing is stored until OnModify
// runs. The result is 1, on which OnAdd disables the list.
int OrderLogExpand::New(const LogEntry& entry) {
    SetFormEnabled(1);
    entry_ = entry;
    mode_ = 2;
    ActivatePane(*this, 1);
    // The links are enabled at once rather than armed, so OK and Cancel do not wait for a first
    // change.
    SetButtonLinksEnabled(1);
    ShowModeText(2);
    const std::string library = Library();
    if (auto* type = dynamic_cast<AExpand_Combo*>(Child(kType))) {
        type->SetListSource(library.c_str(), library.c_str());
        // Undoes the locks that Show put on type and date, as a new entry needs both.
        type->Enable(true);
        type->SetCurSel(0);
    }
    if (auto* date = dynamic_cast<ADateEdit*>(Child(kDate))) {
        date->SetReadOnly(false);
        date->SetDateField(0);
    }
    for (int id : {kSystemNote, kUserNote})
        if (win::Window* w = Child(id))
            w->SetText("");
    ShowAltText2(win::cmd::Ok);
    return 1;
}

// Mode 2 creates an entry and mode 1 changes the texts of an existing one; in mode 0 there is
// nothing to save. Afterwards the list reloads from the saved entry.
void OrderLogExpand::OnModify() {
    if (!ControlUsable(*this, win::cmd::Ok) || (mode_ != 1 && mode_ != 2))
        return;
    HideBubbleMessage();
    const std::string library = Library();
    auto& request = C0526Request::Instance();
    RequestResult out;
    // Cut to 2000, the limit that the constructor gives the edit field; a missing control counts
    // as an empty text.
    const std::string user = CutUtf8(Child(kUserNote) != nullptr ? Child(kUserNote)->Text() : "", 2000);
    BeginServerWait();
    if (mode_ == 2) {
        auto* date = dynamic_cast<ADateEdit*>(Child(kDate));
        auto* type = dynamic_cast<AExpand_Combo*>(Child(kType));
        const long actionDate = date != nullptr ? date->GetDateNumber() : 0;
        const std::string code = type != nullptr ? type->SelectedCode() : std::string();
        if (entry_.letter == "I")
            request.CreateInvoice(out, library, entry_.vendorCode, entry_.invoiceNumber, actionDate, code, user,
                                  entry_.letter);
        else
            request.Create(out, library, entry_.documentNumber, entry_.sequence, entry_.thirdKey, actionDate, code,
                           user, entry_.letter);
    } else {
        // The user cannot edit the system note, but the request writes both texts, so the
        // displayed one is sent along.
        const std::string system = CutUtf8(Child(kSystemNote) != nullptr ? Child(kSystemNote)->Text() : "", 2000);
        if (entry_.letter == "I")
            request.PutInvoice(out, library, entry_.vendorCode, entry_.invoiceNumber, entry_.invoiceEntryKey,
                               entry_.letter, system, user);
        else
            request.Put(out, library, entry_.documentNumber, entry_.sequence, entry_.entryKey, entry_.letter, system,
                        user);
    }
    EndServerWait();
    // Status 20 concerns a field. The form stays in its mode with the input intact, so the user
    // can correct it and save again.
    if (out.status == 20) {
        GoPosition(out.errorNumber, out.errorText);
        return;
    }
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return;
    }
    if (list_ == nullptr)
        return;
    if (mode_ == 2) {
        // The new entry shows even when the filter would hide its type.
        const std::string key = entry_.letter == "I" ? request.GetRecord().invoiceEntryKey : request.GetRecord().entryKey;
        // The key comes from the record of the request that created the entry, since entry_ holds
        // no key for the new one.
        list_->ShowFromKey(&key, true);
    } else {
        // A copy, because the reload calls Show, which overwrites entry_. The filter stays, as the
        // entry was already visible under it.
        const std::string key = entry_.letter == "I" ? entry_.invoiceEntryKey : entry_.entryKey;
        list_->ShowFromKey(&key, false);
    }
}

// In mode 1 the entry is read from the server again, which drops the typed text. Otherwise a
// started entry is abandoned, and the null key returns to the list without reloading it.
void OrderLogExpand::OnCancel() {
    if (!ControlUsable(*this, win::cmd::Cancel))
        return;
    if (mode_ == 1) {
        Show(entry_);
        ActivatePane(*this, 1);
        return;
    }
    if (list_ != nullptr)
        list_->ShowFromKey(nullptr, false);
}

}  // namespace vorla::murek
