/*
 * Shows the claims of the session's current order in a list view and one claim in a linked form
 * view. Selecting a line parses its key and passes it to the form, which fetches the claim into
 * the record of the shared C0163Request; display, reading the screen and saving all work on that
 * record. Starting a new claim disables the list, and OnClaimSaved enables it again after a save
 * or a cancel. Delete and save run through road_, and its outcome decides whether the normal steps
 * after them are carried out. The two views must be linked in both directions for this exchange.
 */
#include "murek/orders/ClaimForms.h"

#include "acquisitions/requests/OrderRequests.h"
#include "core/BusyIndicator.h"
#include "core/ClientListLineParsers.h"
#include "core/DateFormatter.h"
#include "core/TextTable.h"
#include "forms/ADateEdit.h"
#include "forms/AExpandEdit.h"
#include "forms/AListBox.h"
#include "forms/fields/TextConversions.h"
#include "murek/orders/AcquisitionsSession.h"
#include "murek/orders/TreePages.h"
#include "murek/requests/ClaimRequests.h"
#include "platform/win/Controls.h"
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

constexpr int kReplyTemplate = 1012;
constexpr int kFormatTemplate = 1010;
using Outcome = ChangingRequestRoad::Outcome;

// An answer other than 1 stops the step that asked.
bool Yes(int answer) { return answer == 1; }

// Brings pane 0, the list, or pane 1, the claim form, to the front. A hosted form leaves the panes
// of the main frame alone.
void ActivatePane(ABaseFormView& form, int pane) {
    if (form.HostedMode() != 0)
        return;
    if (AMDIMainFrame* frame = GetMainFrame())
        frame->ActivateViewPane(true, pane);
}

// Adds the desk page hooks to the list. LinkDetail sets the pointers on both sides, as LinkList
// does from the form's side, so one of the two calls is enough to connect the pair.
class PagedOrderClaimList : public OrderClaimList, public DeskPagePart {
  public:
    void SetPageSet(TreePageSet* pages) override { SetTreePageSet(pages); }
    void LinkDetail(win::Window* view) override {
        // A view of another type is ignored, and form_ may therefore stay null; the list tests it
        // before use.
        if (auto* form = dynamic_cast<OrderClaimExpand*>(view)) {
            SetClaimForm(form);
            form->SetListForm(this);
        }
    }
};

class PagedOrderClaimExpand : public OrderClaimExpand, public DeskPagePart {
  public:
    void SetPageSet(TreePageSet* pages) override { SetTreePageSet(pages); }
    void LinkList(win::Window* view) override {
        if (auto* list = dynamic_cast<OrderClaimList*>(view)) {
            SetListForm(list);
            list->SetClaimForm(this);
        }
    }
};

}  // namespace

// A line shorter than the key gives a key of zeros. Claim sequence 0 means no claim: OnDelete then
// does nothing and ShowClaim clears the form.
ClaimKey ParseClaimKey(std::string_view line) {
    ClaimKey key;
    if (line.size() < ClaimKey::kLength)
        return key;
    OrderClaimLine parsed;
    // Copied to a string because the parser needs a terminating null, which a string_view may
    // lack.
    ParseOrderClaimLine(parsed, std::string(line).c_str());
    key.documentNumber = parsed.number0;
    key.orderSequence = parsed.number9;
    key.claimSequence = parsed.number14;
    return key;
}

// --- OrderClaimList ------------------------------------------------------------------------------

OrderClaimList::OrderClaimList() : ABaseFormView("OrderClaimList", (RegisterInvoiceTemplates(), kTemplate)) {
    AddTabCtrl(kTabs, 1);
    AddListBox(kList);
    AddButton(kNew);
    AddButton(kDelete);
}

AListBox& OrderClaimList::List() { return static_cast<AListBox&>(*GetControl(kList, BDLG_ALISTBOX)); }

// Without a session the library is empty, which ShowClaim treats as nothing to fetch.
std::string OrderClaimList::Library() const {
    const AcquisitionsSession* s = GetAcquisitionsSession();
    return s != nullptr ? s->Library() : std::string();
}

void OrderClaimList::AddToResizer() {
    for (int id : {kTabs, kList}) Resizer().AddControl(Child(id), 15, id);
    for (int id : {kNew, kDelete}) Resizer().AddControl(Child(id), 6, id);
    // Gives the remaining controls a common setting; the test keeps those added above from being
    // entered twice.
    for (const FormControlRecord& r : ControlRecords())
        if (!Resizer().HasControlId(r.controlId))
            Resizer().AddControl(Child(r.controlId), 5, r.controlId);
}

bool OrderClaimList::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (id == kList && code == win::notify::ListSelChange) {
        OnSelectionChanged();
        return true;
    }
    if (code == win::notify::Clicked && id == kNew) {
        OnNew();
        return true;
    }
    if (code == win::notify::Clicked && id == kDelete) {
        OnDelete();
        return true;
    }
    return ABaseFormView::OnCommand(id, code, control, result);
}

// Empties both views. OnSelectionChanged resets key_ but also enables New, so the list form is
// disabled after it. RefreshForm or OnClaimSaved enables it again.
void OrderClaimList::ClearList() {
    List().FreeLines();
    OnSelectionChanged();
    SetFormEnabled(0);
    if (form_ != nullptr)
        form_->ClearForm();
}

// Replaces the list lines with the server's claims for the session's order. After a failure it
// returns false with the old lines still in place, and the callers clear them. It selects nothing:
// callers set the selection and then run OnSelectionChanged.
bool OrderClaimList::LoadClaims() {
    const AcquisitionsSession* s = GetAcquisitionsSession();
    auto& request = C0162Request::Instance();
    RequestResult out;
    BeginServerWait();
    request.Execute(out, Library(), s != nullptr ? s->OrderDocument() : 0, s != nullptr ? s->OrderSequence() : 0);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return false;
    }
    AListBox& list = List();
    list.FreeLines();
    const requests::KeptList& entries = request.Entries();
    if (entries.HasHeading())
        list.SetHeaderFormat(entries.Heading());
    for (std::size_t i = 0; i < entries.Lines(); ++i) list.AddLine(entries.Line(i));
    return true;
}

void OrderClaimList::RefreshForm() {
    // Enabled first, since an earlier ClearList or a started claim may have left the form
    // disabled.
    SetFormEnabled(1);
    const AcquisitionsSession* s = GetAcquisitionsSession();
    // Document 0 or sequence -1 means that no order is selected, so there is nothing to ask the
    // server for.
    if (s == nullptr || !s->HasLibrary() || s->OrderDocument() == 0 || s->OrderSequence() == -1) {
        ClearList();
        return;
    }
    // The order is read before its claims because its status decides whether the list is shown at
    // all.
    auto& order = C0503Request::Instance();
    RequestResult out;
    BeginServerWait();
    order.Get(out, s->Library(), s->OrderDocument(), s->OrderSequence());
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        ClearList();
        return;
    }
    orderStatus_ = CutUtf8(order.GetRecord().orderStatus, 3);
    // For an order with status CLS the user is asked first; without a Yes the list stays empty and
    // disabled.
    if (orderStatus_ == "CLS" && !Yes(ShowMessage(this, "OrderStatusCLS", ""))) {
        ClearList();
        return;
    }
    if (!LoadClaims()) {
        ClearList();
        return;
    }
    // An index of -1 selects nothing when the order has no claims.
    List().SetCurSel(List().LineCount() > 0 ? 0 : -1);
    OnSelectionChanged();
}

// Derives everything that depends on the selected line: key_, the Delete button and the claim in
// the form. New stays available without a line, so a first claim can be added. With no selection
// the form receives a zero key and clears itself.
void OrderClaimList::OnSelectionChanged() {
    AListBox& list = List();
    const int index = list.GetCurSel();
    key_ = index >= 0 ? ParseClaimKey(search::LineKeyText(list, index)) : ClaimKey{};
    EnableChild(*this, kNew, true);
    EnableChild(*this, kDelete, index >= 0);
    if (form_ != nullptr)
        form_->ShowClaim(key_);
}

void OrderClaimList::OnNew() {
    if (!ControlUsable(*this, kNew) || form_ == nullptr)
        return;
    // The list is locked only once the form has entered add mode. When StartClaim fails it returns
    // 0 and the list remains usable.
    if (form_->StartClaim() == 1)
        SetFormEnabled(0);
}

void OrderClaimList::OnDelete() {
    if (!ControlUsable(*this, kDelete) || key_.claimSequence == 0)
        return;
    // Like every other delete of the client, a claim goes only after Yes.
    if (!Yes(ShowMessage(this, "DeleteConfirmation", "")))
        return;
    // Key, line index and library are fixed before the request runs, because a reload inside Run
    // changes key_ through OnSelectionChanged.
    const ClaimKey key = key_;
    const int index = List().GetCurSel();
    const std::string library = Library();
    const Outcome outcome = road_.Run(
        this,
        [&](RequestResult& out) {
            C0163Request::Instance().Delete(out, library, key.documentNumber, key.orderSequence, key.claimSequence);
        },
        [&] {
            // This handler fetches the list anew, because the local lines may no longer match the
            // server; the normal path further down just removes one line.
            if (LoadClaims()) {
                List().SetCurSel(List().LineCount() > 0 ? 0 : -1);
                OnSelectionChanged();
            } else {
                ClearList();
            }
        });
    if (outcome != Outcome::kDone)
        return;
    AListBox& list = List();
    list.DeleteLine(index);
    // Moves to the line above: deleting index 2 of 4 selects 1, deleting index 0 selects the new
    // 0, and deleting the last remaining line selects -1.
    const int select = index > 0 ? index - 1 : 0;
    list.SetCurSel(select < list.LineCount() ? select : -1);
    list.SetFocus();
    OnSelectionChanged();
}

// Ends work in the form and gives control back to the list. A claim sequence other than 0 reloads
// the list and selects that claim; 0, as passed by a cancelled new claim, keeps the lines and the
// selection.
void OrderClaimList::OnClaimSaved(long claimSequence) {
    SetFormEnabled(1);
    ActivatePane(*this, 0);
    if (claimSequence != 0) {
        if (!LoadClaims()) {
            ClearList();
            return;
        }
        AListBox& list = List();
        int select = list.LineCount() > 0 ? 0 : -1;
        // Comparing the claim sequence alone is enough, since the lines belong to one order. A
        // claim that is not found leaves the first line selected.
        for (int i = 0; i < list.LineCount(); ++i)
            if (ParseClaimKey(search::LineKeyText(list, i)).claimSequence == claimSequence) {
                select = i;
                break;
            }
        list.SetCurSel(select);
    } else {
        List().SetFocus();
    }
    // Also needed after a cancel: it makes the form show the selected claim again, or clear
    // itself, and so leave add mode.
    OnSelectionChanged();
}

// --- OrderClaimExpand ----------------------------------------------------------------------------

OrderClaimExpand::OrderClaimExpand() : RecordFormView("OrderClaimExpand", (RegisterInvoiceTemplates(), kTemplate)) {
    AddTabCtrl(kTabs, 1);
    AddDateEdit(kClaimDate);
    // The limits of 200 for the texts and 2 for the format are repeated in ReadScreen and must
    // agree with it.
    AddEdit(kClaimText, 200);
    AddDateEdit(kReplyDate);
    AddExpandEdit(kReplyText, 200, kReplyTemplate, "", "VENDOR-CLAIM-REPLY", "");
    AddExpandEdit(kFormat, 2, kFormatTemplate, "", "MUREK-CLAIM-FORMAT", "");
    AddDateEdit(kExpected);
    AddCheckBox(kUpdateEda);
    AddCheckBox(kSendClaim);
    AddGroupBox(kPrintGroup);
    AddGroupBox(kSaveGroup);
    for (int id : {7801, 7802, 7803, 7804, 7805, 7806}) AddStatic(id);
    AddButton(win::cmd::Ok);
    AddButton(win::cmd::Cancel);
    const std::pair<int, int> positions[] = {{kClaimDate, 0}, {kClaimText, 1}, {kReplyDate, 2}, {kReplyText, 3},
                                             {kFormat, 4},    {kExpected, 5},  {kUpdateEda, 6}, {kSendClaim, 7}};
    for (const auto& [id, position] : positions) SetControlPosition(id, position);
    AddButtonLink(0, win::cmd::Ok, win::cmd::Cancel);
    // The Ok button carries two texts: ShowClaim and ClearForm choose the first, StartClaim the
    // second.
    SetUpdateAddTexts(win::cmd::Ok);
}

std::string OrderClaimExpand::Library() const {
    const AcquisitionsSession* s = GetAcquisitionsSession();
    return s != nullptr ? s->Library() : std::string();
}

void OrderClaimExpand::AddToResizer() {
    Resizer().AddControl(Child(kTabs), 7, kTabs);
    for (int id : {int(win::cmd::Cancel), int(win::cmd::Ok)}) Resizer().AddControl(Child(id), 6, id);
    for (const FormControlRecord& r : ControlRecords())
        if (!Resizer().HasControlId(r.controlId))
            Resizer().AddControl(Child(r.controlId), 5, r.controlId);
}

void OrderClaimExpand::OnInitialUpdate() {
    // Asked before the base class does its own initialisation, so that the controls are assigned
    // to their screen on the first call only.
    const bool first = !IsInitialised();
    RecordFormView::OnInitialUpdate();
    if (!first)
        return;
    // The tab control is left out because it belongs to no single screen.
    for (const FormControlRecord& r : ControlRecords())
        if (r.controlId != kTabs)
            SetControlScreen(r.controlId, 0);
    ShowScreen(0);
}

bool OrderClaimExpand::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (id == win::cmd::Cancel && code == win::notify::Clicked) {
        OnCancel();
        return true;
    }
    if (code == win::notify::ValueTaken && id == kSendClaim) {
        OnSendClicked();
        return true;
    }
    if (code == win::notify::ValueTaken && id == kUpdateEda) {
        OnUpdateEdaClicked();
        return true;
    }
    return RecordFormView::OnCommand(id, code, control, result);
}

// A missing control, or one that is not a button, reads as not checked.
bool OrderClaimExpand::Checked(int id) const {
    auto* b = dynamic_cast<const win::Button*>(Child(id));
    return b != nullptr && b->GetCheck() == 1;
}

void OrderClaimExpand::SetChecked(int id, bool on) {
    if (auto* b = dynamic_cast<win::Button*>(Child(id)))
        b->SetCheck(on ? 1 : 0);
}

// Sets date and lock together; a locked field is both read-only and disabled.
void OrderClaimExpand::SetExpected(long date, bool locked) {
    if (auto* d = dynamic_cast<ADateEdit*>(Child(kExpected))) {
        d->SetDateField(date);
        d->SetReadOnly(locked);
        d->Enable(!locked);
    }
}

void OrderClaimExpand::SetFormatLocked(bool locked) { EnableControl(kFormat, !locked); }

// Puts the record's current expected date into the label of the update box, so the record has to
// be loaded first. Without a date the label is built with an empty text in its place.
void OrderClaimExpand::UpdateScreenTitles() {
    TextTable* texts = GetTextTable();
    DateFormatter* dates = GetDateFormatter();
    if (texts == nullptr)
        return;
    const std::string format = texts->GetControlText(Name(), "Check", "UpdateEDA", "s");
    const long proposed = C0163Request::Instance().GetRecord().currentExpectedDate;
    const std::string shown = dates != nullptr && proposed > 0 ? std::string(dates->FormatDateNumber(proposed)) : "";
    if (win::Window* w = Child(kUpdateEda))
        w->SetText(FormatWithArgs(format, {shown}, 200));
}

// The record is cleared before DisplayRecord, so the label loses its old date as well. Mode 0
// makes SaveClaim refuse to run; the fields show the same defaults as for a new claim, but
// disabled.
void OrderClaimExpand::ClearForm() {
    ShowModeText(0);
    C0163Request::Instance().GetRecord().Clear();
    mode_ = 0;
    DisplayRecord();
    ShowAltText1(win::cmd::Ok);
    SetFormEnabled(0);
}

// Fills the fields by mode: 1 shows the stored claim from the record, any other mode shows the
// defaults of a new claim. It overwrites both check boxes, so their state must be read before this
// runs.
void OrderClaimExpand::DisplayRecord() {
    const C0163Record& r = C0163Request::Instance().GetRecord();
    UpdateScreenTitles();
    auto setDate = [&](int id, long date) {
        if (auto* d = dynamic_cast<ADateEdit*>(Child(id)))
            d->SetDateField(date);
    };
    auto setText = [&](int id, const std::string& text) {
        if (win::Window* w = Child(id))
            w->SetText(text);
    };
    if (mode_ == 1) {
        // A stored claim shows and keeps its own letter format.
        setText(kFormat, r.letterFormat);
        setDate(kReplyDate, r.replyDate);
        setText(kReplyText, r.replyText);
        setText(kClaimText, r.claimText);
        setDate(kClaimDate, r.claimDate);
        // Both boxes start empty for a stored claim, so saving an edit sends no letter unless the
        // user ticks the box. The expected date is open for editing to match.
        SetChecked(kUpdateEda, false);
        SetChecked(kSendClaim, false);
        SetFormatLocked(true);
        SetExpected(r.newExpectedDate, false);
    } else {
        setText(kFormat, "01");
        setDate(kReplyDate, 0);
        setText(kReplyText, "");
        setText(kClaimText, "");
        DateFormatter* dates = GetDateFormatter();
        setDate(kClaimDate, dates != nullptr ? dates->TodayNumber() : 0);
        // A new claim starts with both boxes ticked, which goes with an open format and a locked
        // expected date.
        SetChecked(kUpdateEda, true);
        SetChecked(kSendClaim, true);
        SetFormatLocked(false);
        SetExpected(0, true);
    }
}

// Keeps format, update box and expected date in step with the send box. Ticking it opens the
// format, ticks the update box and locks the date. Unticking locks the format and leaves the other
// two as they are.
void OrderClaimExpand::OnSendClicked() {
    if (!Checked(kSendClaim)) {
        SetFormatLocked(true);
        return;
    }
    SetFormatLocked(false);
    SetChecked(kUpdateEda, true);
    if (auto* d = dynamic_cast<ADateEdit*>(Child(kExpected))) {
        d->SetReadOnly(true);
        d->Enable(false);
    }
}

// With the box ticked the date field is locked at 0; without it the user can edit the date,
// starting from the one in the record.
void OrderClaimExpand::OnUpdateEdaClicked() {
    if (Checked(kUpdateEda))
        SetExpected(0, true);
    else
        SetExpected(C0163Request::Instance().GetRecord().newExpectedDate, false);
}

// Fetches and shows a stored claim, returning 1 on success. An empty key, a missing library or a
// failed request ends in ClearForm and 0.
int OrderClaimExpand::ShowClaim(const ClaimKey& key) {
    SetFormEnabled(1);
    // Set before DisplayRecord, which picks its layout by the mode; ClearForm puts it back to 0
    // when nothing can be shown.
    mode_ = 1;
    key_ = key;
    if (!Library().empty() && key.documentNumber != 0 && key.claimSequence != 0) {
        // The button links stay off while the fields are filled and are armed after the display is
        // complete.
        SetButtonLinksEnabled(0);
        ShowModeText(0);
        HideBubbleMessage();
        RequestResult out;
        BeginServerWait();
        C0163Request::Instance().Get(out, Library(), key.documentNumber, key.orderSequence, key.claimSequence);
        EndServerWait();
        if (out.status == 0) {
            DisplayRecord();
            ShowAltText1(win::cmd::Ok);
            ArmButtonLinks();
            return 1;
        }
        ShowRequestError(this, out, true);
    }
    ClearForm();
    return 0;
}

// Opens the form for a new claim on the session's order and returns 1, or clears it and returns 0.
// The list locks itself on the strength of that answer.
int OrderClaimExpand::StartClaim() {
    SetFormEnabled(1);
    // Forgets the previous claim, so that SaveClaim cannot fall back on its sequence number.
    key_ = {};
    const AcquisitionsSession* s = GetAcquisitionsSession();
    if (s != nullptr && s->HasLibrary()) {
        SetButtonLinksEnabled(1);
        ActivatePane(*this, 1);
        mode_ = 2;
        ShowModeText(2);
        SetFocus();
        RequestResult out;
        BeginServerWait();
        // Claim sequence 0 is sent because no claim exists yet. DisplayRecord takes the current
        // expected date for the label from this reply.
        C0163Request::Instance().Get(out, s->Library(), s->OrderDocument(), s->OrderSequence(), 0);
        EndServerWait();
        if (out.status == 0) {
            DisplayRecord();
            ShowAltText2(win::cmd::Ok);
            return 1;
        }
        ShowRequestError(this, out, true);
    }
    ClearForm();
    return 0;
}

void OrderClaimExpand::ReadScreen() {
    C0163Record& r = C0163Request::Instance().GetRecord();
    // A new claim starts from an empty record, so nothing from the preparatory request is sent
    // back. For a stored claim the record is kept, which preserves values that have no field on
    // the form.
    if (mode_ == 2)
        r.Clear();
    auto date = [&](int id) {
        auto* d = dynamic_cast<ADateEdit*>(Child(id));
        return d != nullptr ? d->GetDateNumber() : 0;
    };
    auto text = [&](int id, std::size_t limit) {
        const win::Window* w = Child(id);
        return CutUtf8(w != nullptr ? w->Text() : std::string(), limit);
    };
    r.replyDate = date(kReplyDate);
    r.replyText = text(kReplyText, 200);
    r.newExpectedDate = date(kExpected);
    r.claimDate = date(kClaimDate);
    r.letterFormat = text(kFormat, 2);
    r.claimText = text(kClaimText, 200);
    r.updateExpected = Checked(kUpdateEda) ? "Y" : "N";
}

// Sends the screen as a replacement in mode 1 or as a new claim in mode 2. A refusal leads back to
// the form; success prints the letter if one was asked for, then passes to the list, which reloads
// and selects the claim.
void OrderClaimExpand::SaveClaim() {
    if (!ControlUsable(*this, win::cmd::Ok) || (mode_ != 1 && mode_ != 2))
        return;
    HideBubbleMessage();
    ReadScreen();
    // Read once at the start, because DisplayRecord resets the box before the method ends.
    const bool send = Checked(kSendClaim);
    requests::PrintoutParams params;
    PrintManager* manager = GetPrintManager();
    if (send && manager != nullptr) {
        manager->LoadPrintoutParams("ClaimLetter");
        params = manager->RequestParams();
    }
    const std::string flag = send ? "Y" : "N";
    const std::string library = Library();
    const AcquisitionsSession* s = GetAcquisitionsSession();
    // A new claim is stored under the session's order, while a replacement uses the order numbers
    // in key_.
    const long document = s != nullptr ? s->OrderDocument() : 0, sequence = s != nullptr ? s->OrderSequence() : 0;
    auto& request = C0163Request::Instance();
    // Kept in a local because returning to the list changes mode_: OnClaimSaved leads to
    // ShowClaim, which sets 1 or clears the form.
    const int mode = mode_;
    bool refused = false;
    RequestResult refusal;
    const Outcome outcome = road_.Run(
        this,
        [&](RequestResult& out) {
            if (mode == 1)
                request.Replace(out, library, key_.documentNumber, key_.orderSequence, key_.claimSequence, flag,
                                send ? &params : nullptr);
            else
                request.New(out, library, document, sequence, params, flag);
        },
        [&] {
            // The claim may be stored: the list shows what the server holds, and a new claim
            // leaves its mode so that Add cannot send it again.
            if (list_ != nullptr)
                list_->OnClaimSaved(mode == 1 ? key_.claimSequence : 0);
            else
                ClearForm();
        },
        [&](const RequestResult& out) {
            refused = true;
            refusal = out;
        });
    // The refusal is shown after Run has returned. Mode and fields stay as they are, so the user
    // can correct the entry and save again.
    if (refused) {
        GoPosition(refusal.errorNumber, refusal.errorText);
        return;
    }
    if (outcome != Outcome::kDone)
        return;
    // Printed before the list is told: OnClaimSaved fetches a claim through the same request
    // instance, so the reply has to be used first.
    if (send && manager != nullptr && !request.PrintoutFile().empty())
        manager->PrintServerFile(library, request.PrintoutFile(), 1);
    // Prefers the sequence in the reply and falls back on the edited claim. Storing a new claim
    // that comes back as 4 gives 4; a replacement of claim 3 with 0 in the record still gives 3.
    const long saved = request.GetRecord().claimSequence != 0 ? request.GetRecord().claimSequence : key_.claimSequence;
    DisplayRecord();
    if (list_ != nullptr)
        list_->OnClaimSaved(saved);
    // The order tree counts the claims.
    RefreshActiveNavigateTree();
}

void OrderClaimExpand::OnCancel() {
    if (!ControlUsable(*this, win::cmd::Cancel))
        return;
    // A stored claim is fetched again, which discards the edits. A new claim is dropped by passing
    // 0 to the list, which unlocks itself and shows its selected claim.
    if (mode_ == 1) {
        ShowClaim(key_);
        ActivatePane(*this, 1);
        return;
    }
    if (list_ != nullptr)
        list_->OnClaimSaved(0);
}

// Registers the paged variants, since the page linking needs their DeskPagePart side. The names
// are the ones the two forms give their base classes.
void RegisterClaimViews() {
    RegisterDeskView("OrderClaimList", DeskViewMaker<PagedOrderClaimList>());
    RegisterDeskView("OrderClaimExpand", DeskViewMaker<PagedOrderClaimExpand>());
}

}  // namespace vorla::murek
