// The routing list form: a routing list's header and its members in routing order, and
// the two member dialogs.
#include <cstdlib>

#include "core/BusyIndicator.h"
#include "core/ClientPush.h"
#include "core/TextTable.h"
#include "forms/AExpandEdit.h"
#include "forms/AListBox.h"
#include "forms/AScreenTabCtrl.h"
#include "forms/VorlaEdit.h"
#include "murek/orders/AcquisitionsSession.h"
#include "murek/orders/TreePages.h"
#include "murek/requests/RoutingListRequests.h"
#include "murek/serials/RoutingForms.h"
#include "murek/serials/SerialForms.h"
#include "picklists/BudgetListDlg.h"
#include "picklists/UserListDlg.h"
#include "platform/win/Controls.h"
#include "search/ServerListRoad.h"
#include "shell/AMDIMainFrame.h"
#include "shell/DeskPagePart.h"
#include "shell/DeskPageSet.h"

namespace vorla::murek {

namespace win = vorla::win;
using requests::RequestResult;
using search::ControlUsable;
using search::CutWhole;
using search::EnableChild;
using Outcome = ChangingRequestRoad::Outcome;

namespace {

const AcquisitionsSession* Session() { return GetAcquisitionsSession(); }
std::string Library() { return Session() != nullptr ? Session()->Library() : std::string(); }
long Title() { return Session() != nullptr ? Session()->SerialDocument() : 0; }

// Both records live inside the shared request objects. The form and the dialogs write their input
// into them, and the requests leave the server's answers in the same place.
C0311Record& HeaderRecord() { return C0311Request::Instance().GetRecord(); }
C0313Record& MemberRecord() { return C0313Request::Instance().GetRecord(); }


// Reads a number from the first `width` characters and gives 0 unless the text starts with a
// digit. With width 2, "7x" gives 7 and "123" gives 12; " 5" and "-5" both give 0. The cut also
// keeps the value far from overflow at the widths used here.
long LeadingNumber(const std::string& text, std::size_t width) {
    const std::string s = text.substr(0, width);
    if (s.empty() || s[0] < '0' || s[0] > '9')
        return 0;
    return std::strtol(s.c_str(), nullptr, 10);
}

// Pads to exactly nine digits: 1234 becomes "000001234". Negative values become nine zeros, and
// larger ones keep their last nine digits, so 1234567890 becomes "234567890".
std::string Digits9(long value) {
    char text[16];
    std::snprintf(text, sizeof text, "%09ld", value < 0 ? 0 : value % 1000000000L);
    return text;
}

// Zero stands for no sequence and is shown as an empty field, which LeadingNumber() turns back
// into 0.
std::string Shown(long value) { return value == 0 ? std::string() : std::to_string(value); }

// Lets the dialogs register the templates inside their initialiser lists, before the base class
// receives the template id.
int Registered(int id) {
    RegisterSerialTemplates();
    return id;
}

std::string DialogText(win::Dialog& dialog, int id) {
    win::Window* w = dialog.Item(id);
    return w != nullptr ? w->Text() : std::string();
}

}  // namespace

// --- RoutListExpand ------------------------------------------------------------------------------

RoutListExpand::RoutListExpand() : ABaseFormView("RoutListExpand", (RegisterSerialTemplates(), kTemplate)) {
    AddTabCtrl(kTabs, 2);
    AddExpandEdit(kCopySequence, 5, 1011, "", "Z16-COPY-SEQUENCE", "");
    AddEdit(kId, 12);
    AddBitmapButton(kUserPicker);
    AddCheckBox(kAddMember);
    AddEdit(kBudget, 50);
    AddBitmapButton(kBudgetPicker);
    AddCheckBox(kLoan);
    AddEdit(kLoanDays, 2);
    AddExpandEdit(kStatus, 2, 1011, "", "ROUT-GROUP-STATUS", "");
    AddEdit(kNote, 100);
    for (int id : kLabels) AddStatic(id);
    AddButton(win::cmd::Ok);
    AddButton(win::cmd::Cancel);
    AddListBox(kMembers, false, true);
    for (int id : {kNew, kDelete, kModify, kApply, kPush}) AddButton(id);
    AddBitmapButton(kUp, 544);
    AddBitmapButton(kDown, 508);
    SetUpdateAddTexts(win::cmd::Ok);
    AddButtonLink(0, win::cmd::Ok, win::cmd::Cancel);
    // The same table stands in OnInitialUpdate(); keep the two alike.
    const std::pair<int, int> positions[] = {{kCopySequence, 1}, {kId, 2}, {kLoanDays, 3}, {kStatus, 4},
                                             {kNote, 5},         {kLoan, 6}, {kBudget, 7}};
    for (const auto& [id, position] : positions) SetControlPosition(id, position);
}

RoutListExpand::~RoutListExpand() = default;

AListBox& RoutListExpand::Members() { return static_cast<AListBox&>(*GetControl(kMembers, BDLG_ALISTBOX)); }

// A missing control reads as empty text, so ScreenToRecord() needs no tests of its own.
std::string RoutListExpand::TextOf(int id) const {
    const win::Window* w = Child(id);
    return w != nullptr ? w->Text() : std::string();
}

void RoutListExpand::SetTextOf(int id, const std::string& text) {
    if (win::Window* w = Child(id))
        w->SetText(text);
}

void RoutListExpand::AddToResizer() {
    for (int id : {kTabs, kMembers}) Resizer().AddControl(Child(id), 7, id);
    for (int id : {int(win::cmd::Ok), int(win::cmd::Cancel), kUp, kDown, kPush, kDelete, kNew, kApply, kModify})
        Resizer().AddControl(Child(id), 6, id);
    // Runs last on purpose: it gives the remaining controls the setting 5 and passes over the ids
    // added above with 6 or 7.
    for (const FormControlRecord& r : ControlRecords())
        if (!Resizer().HasControlId(r.controlId))
            Resizer().AddControl(Child(r.controlId), 5, r.controlId);
}

// The set-up runs once. Header fields go to screen 0, the member list with its buttons to screen
// 1, and ClearForm() at the end leaves the view empty and disabled until a list is shown or begun.
void RoutListExpand::OnInitialUpdate() {
    const bool first = !IsInitialised();
    ABaseFormView::OnInitialUpdate();
    if (!first)
        return;
    for (int id : {kCopySequence, kId, kUserPicker, kAddMember, kBudget, kBudgetPicker, kLoan, kLoanDays, kStatus,
                   kNote, int(win::cmd::Ok), int(win::cmd::Cancel)})
        SetControlScreen(id, 0);
    for (int id : kLabels) SetControlScreen(id, 0);
    for (int id : {kMembers, kNew, kDelete, kModify, kApply, kPush, kUp, kDown}) SetControlScreen(id, 1);
    for (int id : {kCopySequence, kLoanDays})
        if (auto* e = dynamic_cast<VorlaEdit*>(Child(id)))
            e->SetEditMode(2);
    const std::pair<int, int> positions[] = {{kCopySequence, 1}, {kId, 2}, {kLoanDays, 3}, {kStatus, 4},
                                             {kNote, 5},         {kLoan, 6}, {kBudget, 7}};
    for (const auto& [id, position] : positions) SetControlPosition(id, position);
    if (AScreenTabCtrl* tabs = ScreenTabs())
        tabs->SelectTab(FirstScreen());
    orderChanged_ = false;
    EnableChild(*this, kApply, false);
    ClearForm();
}

// Puts the number of members into the title of the second tab. The count comes from the member
// request and not from the list box, so it has to be called after the members were loaded.
void RoutListExpand::UpdateScreenTitles() {
    AScreenTabCtrl* tabs = ScreenTabs();
    TextTable* table = GetTextTable();
    if (tabs == nullptr || table == nullptr)
        return;
    std::string title = table->GetControlText(Name(), "Tab", "Screen1", "d");
    // One less than the entry count and never below zero: 4 entries give 3, and 0 gives 0.
    const long members = std::max<long>(0, C0312Request::Instance().EntryCount() - 1);
    const std::size_t at = title.find("%d");
    // A title text without "%d" is used as it stands. While a list is being added the number is 0,
    // since the request may still hold the members of the list shown before.
    if (at != std::string::npos)
        title.replace(at, 2, std::to_string(editMode_ == kShowing ? members : 0));
    tabs->SetTabText(1, title);
}

// Common start of showing, adding and duplicating. It enables the form and stores mode and key;
// without a library or document it clears the form, which disables it again, and the caller must
// stop on false.
bool RoutListExpand::Begin(long document, long sequence, long number, int editMode) {
    SetFormEnabled(1);
    editMode_ = editMode;
    key_ = {document, sequence, number};
    if (Library().empty() || document == 0) {
        ClearForm();
        return false;
    }
    return true;
}

// Reads the members of the list named by key_. The old lines go first, so a failed request leaves
// an empty list and not another list's members.
void RoutListExpand::FillMembers() {
    AListBox& list = Members();
    list.FreeLines();
    auto& members = C0312Request::Instance();
    RequestResult out;
    HideBubbleMessage();
    BeginServerWait();
    members.Get(out, Library(), key_.document, key_.sequence, key_.number);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return;
    }
    if (members.Entries().HasHeading())
        list.SetHeaderFormat(members.Entries().Heading());
    // Lines are added in the order of the answer. Each line's text carries the member key that
    // OnMemberSelChange() and MemberIds() parse later.
    for (const std::string& line : members.Entries().Texts()) list.AddLine(line);
}

// Collects the fields into the shared header record, cut to their widths. The copy sequence is no
// part of that record and goes to formSequence_ instead.
void RoutListExpand::ScreenToRecord() {
    C0311Record& r = HeaderRecord();
    formSequence_ = LeadingNumber(TextOf(kCopySequence), 5);
    r.id = CutWhole(TextOf(kId), 12);
    r.budget = CutWhole(TextOf(kBudget), 50);
    r.status = CutWhole(TextOf(kStatus), 2);
    r.note = CutWhole(TextOf(kNote), 100);
    r.loanDays = LeadingNumber(TextOf(kLoanDays), 2);
    // Without the loan tick the days are dropped: 14 typed days and no tick are stored as "N" and
    // 0.
    if (IsOn(kLoan)) {
        r.loanFlag = "Y";
    } else {
        r.loanFlag = "N";
        r.loanDays = 0;
    }
}

// The reverse of ScreenToRecord(). formSequence_ has to be set before this is called, because the
// sequence field is filled from it.
void RoutListExpand::RecordToScreen() {
    const C0311Record& r = HeaderRecord();
    SetTextOf(kCopySequence, Shown(formSequence_));
    SetTextOf(kId, r.id);
    SetTextOf(kBudget, r.budget);
    SetTextOf(kStatus, r.status);
    SetTextOf(kNote, r.note);
    // A flag that is neither "Y" nor "N", as in a blanked record, leaves the tick as it was.
    if (r.loanFlag == "Y")
        SetOn(kLoan, true);
    else if (r.loanFlag == "N")
        SetOn(kLoan, false);
    SetTextOf(kLoanDays, std::to_string(r.loanDays));
}

// New needs no selection. Up is off on the first line and Down on the last: of three lines, index
// 0 can only go down and index 2 only up. Apply is not set here, since it follows orderChanged_.
void RoutListExpand::UpdateMemberButtons() {
    AListBox& list = Members();
    const int index = list.GetCurSel();
    const bool selected = list.LineCount() > 0 && index >= 0;
    EnableChild(*this, kNew, true);
    for (int id : {kDelete, kModify, kPush}) EnableChild(*this, id, selected);
    EnableChild(*this, kUp, selected && list.LineCount() > 1 && index > 0);
    EnableChild(*this, kDown, selected && list.LineCount() > 1 && index < list.LineCount() - 1);
}

// Keeps memberKey_ in step with the selected line; Delete, Modify and Push work from that key.
// With no valid selection the key is blank.
void RoutListExpand::OnMemberSelChange() {
    AListBox& list = Members();
    const int index = list.GetCurSel();
    memberKey_ = index >= 0 && index < list.LineCount() ? ParseRoutingMemberKey(search::LineKeyText(list, index))
                                                        : RoutingMemberKey{};
    UpdateMemberButtons();
}

// Reads header and members from the server and shows them for editing. Returns 1 when the list is
// on screen and 0 when the key is unusable or the header could not be read; the form has then been
// cleared.
int RoutListExpand::ShowRoutingList(long document, long sequence, long number) {
    if (!Begin(document, sequence, number, kShowing))
        return 0;
    // The button links are off while the fields are being filled and are armed as the last step,
    // once all values stand.
    SetButtonLinksEnabled(0);
    if (AScreenTabCtrl* tabs = ScreenTabs()) {
        tabs->SetTabParam(0, 1);
        tabs->SetTabParam(1, 1);
    }
    ShowModeText(1);
    RequestResult out;
    HideBubbleMessage();
    BeginServerWait();
    C0311Request::Instance().Get(out, Library(), document, sequence, number);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        ClearForm();
        return 0;
    }
    // The sequence comes from the key, not from the answer, and must be stored before
    // RecordToScreen() shows it.
    formSequence_ = sequence;
    const std::string filter = Digits9(document);
    const std::string library = Library();
    if (auto* e = dynamic_cast<AExpandEdit*>(Child(kCopySequence))) {
        e->SetExpandParams(filter.c_str(), library.c_str());
        // The sequence belongs to the key of a stored list, and OnSave() replaces the list under
        // key_.sequence, so it cannot be edited here.
        e->SetReadOnly(true);
    }
    EnableChild(*this, kAddMember, false);
    // The order matters: the members have to be there before a line is selected, the key is read
    // from that selection, and the tab title takes its number from the loaded request.
    FillMembers();
    if (Members().LineCount() > 0)
        Members().SetCurSel(0);
    OnMemberSelChange();
    RecordToScreen();
    UpdateScreenTitles();
    SetControlAltText(win::cmd::Ok, 1);
    // The lines now stand in the server's order, so there is nothing to apply.
    orderChanged_ = false;
    EnableChild(*this, kApply, false);
    ArmButtonLinks();
    return 1;
}

// Opens an empty header for a new list. Nothing is sent to the server until OnSave(), which
// creates the list because Begin() has stored kAdding.
int RoutListExpand::NewRoutingList(long document, long sequence, long number) {
    if (!Begin(document, sequence, number, kAdding))
        return 0;
    const std::string filter = Digits9(document);
    const std::string library = Library();
    auto* copy = dynamic_cast<AExpandEdit*>(Child(kCopySequence));
    if (copy != nullptr)
        copy->SetExpandParams(filter.c_str(), library.c_str());
    SetButtonLinksEnabled(1);
    if (HostedMode() == 0)
        if (AMDIMainFrame* frame = GetMainFrame())
            frame->ActivateViewPane(true, 1);
    if (AScreenTabCtrl* tabs = ScreenTabs()) {
        tabs->SetTabParam(0, 1);
        tabs->SetTabParam(1, 0);
    }
    EnableChild(*this, kAddMember, true);
    const AcquisitionsSession* s = Session();
    // In mode 0 the sequence starts empty and can be typed; in the other mode it is the session's
    // subscription sequence, and the field is made read-only below.
    formSequence_ = mode_ == 0 ? 0 : (s != nullptr ? s->SubscriptionSequence() : 0);
    // Each shown field is reset, since the shared record may still hold the list displayed before.
    // A new list starts with status "AC", the loan tick on and 0 days.
    C0311Record& r = HeaderRecord();
    r.id.clear();
    r.budget.clear();
    r.status = "AC";
    r.loanFlag = "Y";
    r.loanDays = 0;
    r.note.clear();
    RecordToScreen();
    Members().FreeLines();
    memberKey_ = {};
    UpdateScreenTitles();
    SetControlAltText(win::cmd::Ok, 2);
    if (AScreenTabCtrl* tabs = ScreenTabs()) {
        // The current tab is saved before the header is selected, so that OnCancel() can go back
        // to it. The other order would save the header tab itself.
        tabs->SaveCurrentTab();
        tabs->SelectTab(0);
    }
    ShowModeText(2);
    SetOn(kAddMember, true);
    if (copy != nullptr)
        copy->SetReadOnly(mode_ != 0);
    // With the sequence fixed, the first field left to fill in is the id.
    if (mode_ != 0)
        if (win::Window* id = Child(kId))
            id->SetFocus();
    return 1;
}

// Opens a new list with the header of an existing one. The source is read into the shared record,
// and kAdding makes OnSave() create a list from it instead of replacing the source.
int RoutListExpand::DuplicateRoutingList(long document, long sequence, long number) {
    if (!Begin(document, sequence, number, kAdding))
        return 0;
    const std::string filter = Digits9(document);
    const std::string library = Library();
    auto* copy = dynamic_cast<AExpandEdit*>(Child(kCopySequence));
    if (copy != nullptr)
        copy->SetExpandParams(filter.c_str(), library.c_str());
    SetButtonLinksEnabled(1);
    EnableChild(*this, kAddMember, true);
    RequestResult out;
    HideBubbleMessage();
    BeginServerWait();
    // Read before the pane and the tabs are switched, so a failure leaves both where they were.
    C0311Request::Instance().Get(out, library, document, sequence, number);
    EndServerWait();
    if (out.status != 0) {
        ClearForm();
        ShowRequestError(this, out, true);
        return 0;
    }
    RecordToScreen();
    if (HostedMode() == 0)
        if (AMDIMainFrame* frame = GetMainFrame())
            frame->ActivateViewPane(true, 1);
    if (AScreenTabCtrl* tabs = ScreenTabs()) {
        tabs->SetTabParam(0, 1);
        tabs->SetTabParam(1, 0);
    }
    ShowModeText(3);
    SetControlAltText(win::cmd::Ok, 2);
    if (AScreenTabCtrl* tabs = ScreenTabs()) {
        tabs->SaveCurrentTab();
        tabs->SelectTab(0);
    }
    // Unlike a new list, a duplicate does not propose its id as first member; the user has to tick
    // that.
    SetOn(kAddMember, false);
    if (copy != nullptr)
        copy->SetReadOnly(mode_ != 0);
    if (mode_ != 0)
        if (win::Window* id = Child(kId))
            id->SetFocus();
    return 1;
}

// Empties the screen together with the shared header and member records, so that no values of an
// earlier list remain to be shown or saved. Safe to call when the list control is missing.
void RoutListExpand::ClearForm() {
    if (auto* list = dynamic_cast<AListBox*>(Child(kMembers)))
        list->FreeLines();
    BlankRecord(C0312Request::Instance().GetRecord());
    C0312Request::Instance().ClearSortList();
    BlankRecord(HeaderRecord());
    formSequence_ = 0;
    memberKey_ = {};
    // Works on the record just blanked: the texts become empty, and the loan days show 0.
    RecordToScreen();
    UpdateScreenTitles();
    ShowModeText(0);
    // Comes last and disables the form; Begin() is what enables it again.
    SetFormEnabled(0);
}

// Reports a saved or abandoned edit to whichever lists are linked. The subscription's list gets no
// sequence, only the number.
void RoutListExpand::TellLists(long sequence, long number, int focus) {
    if (routList_ != nullptr)
        routList_->RefreshAfterEdit(sequence, number, focus);
    if (subscriptionList_ != nullptr)
        subscriptionList_->RefreshAfterEdit(number, focus);
}

// Creates or replaces the header, depending on editMode_. A second click while a request is still
// running does nothing.
void RoutListExpand::OnSave() {
    if (!ControlUsable(*this, win::cmd::Ok) || road_.Running())
        return;
    HideBubbleMessage();
    // Must come before the copies below, because it sets formSequence_ from the screen.
    ScreenToRecord();
    // Library, key and sequence are copied, so the header request, the member request and the
    // lists' refresh all speak of the same list even if the form's fields change in between.
    const std::string library = Library();
    const RoutingListKey key = key_;
    const long sequence = formSequence_;
    bool refused = false;
    RequestResult refusal;
    // Only stores the refusal. The jump to the field concerned is made after Run() has returned.
    auto refuse = [&](const RequestResult& out) {
        refused = true;
        refusal = out;
    };
    auto& header = C0311Request::Instance();
    long number = key.number;
    if (editMode_ == kAdding) {
        // Tick and id are read before the request is sent, while the screen still holds what the
        // user entered.
        const bool withMember = IsOn(kAddMember);
        const std::string id = CutWhole(TextOf(kId), 12);
        const Outcome outcome = road_.Run(
            this, [&](RequestResult& out) { header.New(out, library, key.document, sequence); }, {}, refuse);
        if (refused) {
            GoPosition(refusal.errorNumber, refusal.errorText);
            return;
        }
        // Ended without success or refusal: the form stays in adding mode with its input.
        if (outcome != Outcome::kDone)
            return;
        // The number of the new list is known only after the request; it is taken from the record
        // and is needed for the first member and for the lists' refresh.
        number = HeaderRecord().routingListNumber;
        if (withMember) {
            // The new list's first member: a failure leaves the list without it.
            C0313Request::Instance().SetMembers({});
            road_.Run(this, [&](RequestResult& out) {
                C0313Request::Instance().New(out, library, key.document, sequence, number, id);
            }, {});
        }
        TellLists(sequence, number, 0);
        return;
    }
    // Replaces under the stored key, not under the sequence on the screen.
    const Outcome outcome = road_.Run(
        this, [&](RequestResult& out) { header.Replace(out, library, key.document, key.sequence, key.number); }, {},
        refuse);
    if (refused) {
        GoPosition(refusal.errorNumber, refusal.errorText);
        return;
    }
    if (outcome == Outcome::kDone)
        TellLists(key.sequence, key.number, 0);
}

// For a stored list the edits are discarded by reading it again from the server. For a new one the
// linked lists are told with zero keys, and the tab saved at the start comes back.
void RoutListExpand::OnCancel() {
    if (!ControlUsable(*this, win::cmd::Cancel))
        return;
    if (editMode_ == kShowing) {
        ShowRoutingList(key_.document, key_.sequence, key_.number);
        if (HostedMode() == 0)
            if (AMDIMainFrame* frame = GetMainFrame())
                frame->ActivateViewPane(true, 1);
        return;
    }
    // With no list linked there is nothing to return to, so the new entry stays open.
    if (routList_ == nullptr && subscriptionList_ == nullptr)
        return;
    TellLists(0, 0, 1);
    if (AScreenTabCtrl* tabs = ScreenTabs())
        tabs->RestoreTab();
}

// Collects the member ids in the order on the screen, which after a move may differ from the
// server's order. `ids` takes at most kRoutingTableSlots entries; with more lines the result is
// false and, if `say` is set, the user is told of the limit.
bool RoutListExpand::MemberIds(std::vector<std::string>& ids, bool say) {
    ids.clear();
    AListBox& list = Members();
    for (int i = 0; i < list.LineCount() && ids.size() < kRoutingTableSlots; ++i)
        ids.push_back(ParseRoutingMemberKey(search::LineKeyText(list, i)).id);
    if (static_cast<std::size_t>(list.LineCount()) > kRoutingTableSlots) {
        if (say)
            ShowMessage(this, "RoutingOrderCut", "d", {static_cast<int>(kRoutingTableSlots)});
        return false;
    }
    return true;
}

// Reads the members again and selects a line. A negative or too large `select` takes the last one:
// with four lines, -1 and 6 both select index 3, while 1 stays 1.
void RoutListExpand::AfterMemberChange(int select) {
    FillMembers();
    AListBox& list = Members();
    list.SetFocus();
    if (list.LineCount() > 0)
        list.SetCurSel(select < 0 || select >= list.LineCount() ? list.LineCount() - 1 : select);
    // Called for an empty list too, so that the key is blanked and the buttons that need a line go
    // off.
    OnMemberSelChange();
    UpdateScreenTitles();
}

// The ids on the screen are handed to the shared member request before the dialog opens, since the
// dialog sends its request through that same object.
void RoutListExpand::OnNewMember() {
    if (!ControlUsable(*this, kNew))
        return;
    std::vector<std::string> ids;
    MemberIds(ids, true);
    C0313Request::Instance().SetMembers(ids);
    std::string newId;
    RoutMemberAddDialog dialog(this, Title(), formSequence_, key_.number, newId);
    // The dialog closes with Ok only after the server has accepted the member, so the list is read
    // again just then; -1 selects the last line.
    if (dialog.DoModal() == win::cmd::Ok)
        AfterMemberChange(-1);
}

void RoutListExpand::OnModifyMember() {
    if (!ControlUsable(*this, kModify) || Members().GetCurSel() < 0)
        return;
    // Remembered before the dialog, so that the same line can be selected after the list has been
    // filled again.
    const int index = Members().GetCurSel();
    RoutMemberEditDialog dialog(this, Title(), formSequence_, key_.number, memberKey_.id);
    // The dialog reads the member in its constructor. If that failed, the error has been shown and
    // the dialog has no fields, so it must not be opened.
    if (dialog.SetupStatus() != 0)
        return;
    if (dialog.DoModal() == win::cmd::Ok)
        AfterMemberChange(index);
}

// Asks first, where answer 2 means no, then deletes the selected member through the request road.
void RoutListExpand::OnDeleteMember() {
    if (!ControlUsable(*this, kDelete) || Members().GetCurSel() < 0 || road_.Running())
        return;
    if (ShowMessage(this, "DeleteRoutMemberConfirm", "") == 2)
        return;
    std::vector<std::string> ids;
    MemberIds(ids, true);
    C0313Request::Instance().SetMembers(ids);
    // Copied so that the request keeps naming the same member while it runs, whatever happens to
    // the selection.
    const std::string library = Library();
    const long title = Title(), sequence = formSequence_, number = key_.number;
    const std::string id = memberKey_.id;
    HideBubbleMessage();
    const Outcome outcome = road_.Run(
        this,
        [&](RequestResult& out) { C0313Request::Instance().Delete(out, library, title, sequence, number, id); },
        [this] { AfterMemberChange(-1); });
    if (outcome == Outcome::kDone)
        AfterMemberChange(-1);
}

// Moves the selected line by one place, on the screen only; ApplyMemberOrder() sends the result.
// memberKey_ stays right, because the same member remains selected at its new index.
void RoutListExpand::OnMove(int step) {
    if (!ControlUsable(*this, step < 0 ? kUp : kDown))
        return;
    AListBox& list = Members();
    const int index = list.GetCurSel();
    const int target = index + step;
    if (index < 0 || target < 0 || target >= list.LineCount())
        return;
    // The text is taken out before the line is deleted. Inserting at `target` is then right in
    // both directions: with A, B, C and index 0 moved down, deleting leaves B, C, and inserting at
    // 1 gives B, A, C.
    std::string line;
    list.SelectLine(line, index);
    list.DeleteLine(index);
    list.InsertLine(line, target);
    list.SetCurSel(target);
    UpdateMemberButtons();
    orderChanged_ = true;
    EnableChild(*this, kApply, true);
    list.SetFocus();
}

// Sends the order on the screen to the server. Returns 0 when it was stored and -1 when a request
// was already running or this one did not succeed.
int RoutListExpand::ApplyMemberOrder() {
    if (road_.Running())
        return -1;
    AListBox& list = Members();
    const int selected = list.GetCurSel();
    auto& request = C0312Request::Instance();
    // Entries are appended one by one, so those of an earlier attempt have to go first.
    request.ClearSortList();
    std::vector<std::string> ids;
    MemberIds(ids, true);
    for (const std::string& id : ids) request.AddSortEntry(id);
    const std::string library = Library();
    const long title = Title(), sequence = formSequence_, number = key_.number;
    HideBubbleMessage();
    const Outcome outcome =
        road_.Run(this, [&](RequestResult& out) { request.Sort(out, library, title, sequence, number); }, {});
    // orderChanged_ is not reset on this path, so Apply stays available and CanClose() still asks.
    if (outcome != Outcome::kDone)
        return -1;
    // Reads the members again from the server and selects the same index, where the moved member
    // now stands.
    AfterMemberChange(selected);
    orderChanged_ = false;
    EnableChild(*this, kApply, false);
    return 0;
}

// Asks only when moves were not applied yet. Answer 3 keeps the form open, answer 1 sends the
// order before closing, and any other answer closes without sending it. 1 allows closing, 0
// forbids it.
int RoutListExpand::CanClose() {
    if (!orderChanged_)
        return 1;
    const int answer = ShowMessage(this, "SaveMemberListChanges", "");
    if (answer == 3)
        return 0;
    if (answer == 1)
        ApplyMemberOrder();
    return 1;
}

void RoutListExpand::OnPush() {
    // The key may be blank even with the button on, and without an id there is no user to pass on.
    if (!ControlUsable(*this, kPush) || memberKey_.id.empty())
        return;
    PushUserToPelvo(this, Library(), memberKey_.id);
}

void RoutListExpand::OnUserPicker() {
    if (!ControlUsable(*this, kUserPicker))
        return;
    std::string id, barcode, name, fourth;
    if (RunUserListDlg(this, Library(), 1, 1, 0, 0, &id, &barcode, &name, &fourth, nullptr, nullptr, nullptr, 0) != 1)
        return;
    SetTextOf(kId, id);
    // The text was set by the program, so the change is announced to the form with a message of
    // its own.
    Send(win::msg::ValueChanged, static_cast<win::WParam>(kId), 0);
}

void RoutListExpand::OnBudgetPicker() {
    if (!ControlUsable(*this, kBudgetPicker))
        return;
    // The code on the screen goes in as the starting value and is overwritten by the choice.
    std::string code = CutWhole(TextOf(kBudget), 50), subLibrary, code2;
    if (RunBudgetListDlg(this, Library(), 0, 0, &code, &subLibrary, &code2) != 1)
        return;
    SetTextOf(kBudget, code);
    Send(win::msg::ValueChanged, static_cast<win::WParam>(kBudget), 0);
}

bool RoutListExpand::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (code == win::notify::Clicked) {
        switch (id) {
        case win::cmd::Ok: OnSave(); return true;
        case win::cmd::Cancel: OnCancel(); return true;
        case kNew: OnNewMember(); return true;
        case kModify: OnModifyMember(); return true;
        case kDelete: OnDeleteMember(); return true;
        case kApply: ApplyMemberOrder(); return true;
        case kPush: OnPush(); return true;
        case kUp: OnMove(-1); return true;
        case kDown: OnMove(1); return true;
        case kUserPicker: OnUserPicker(); return true;
        case kBudgetPicker: OnBudgetPicker(); return true;
        default: break;
        }
    }
    if (id == kMembers && code == win::notify::ListSelChange) {
        OnMemberSelChange();
        return true;
    }
    // A double click on a member does the same as the Modify button, including its tests.
    if (id == kMembers && code == win::notify::ListDblClick) {
        OnModifyMember();
        return true;
    }
    return ABaseFormView::OnCommand(id, code, control, result);
}

// --- Member dialogs ------------------------------------------------------------------------------

RoutMemberAddDialog::RoutMemberAddDialog(win::Window* parent, long document, long sequence, long number,
                                         std::string& newId)
    : AScreenDialog(parent, "RoutMemberForm", 0, Registered(kTemplate)),
      document_(document),
      sequence_(sequence),
      number_(number),
      newId_(newId) {
    AddEdit(kId, 12);
    AddBitmapButton(kPicker);
    AddEdit(kGroup, 12);
    for (int id : {6047, 6063}) AddStatic(id);
    AddStatic(kStatus);
    SetStatusControl(kStatus, 0);
    for (int id : {kUpdate, int(win::cmd::Cancel), int(win::cmd::Help)}) AddButton(id);
    SetControlPosition(kId, 0);
    SetControlPosition(kGroup, 1);
    // Only the id is blanked in the shared record. OnInitDialog() shows the group as the record
    // still holds it.
    MemberRecord().memberId.clear();
}

bool RoutMemberAddDialog::OnInitDialog() {
    const bool result = AScreenDialog::OnInitDialog();
    if (win::Window* w = Item(kId))
        w->SetText(MemberRecord().memberId);
    if (win::Window* w = Item(kGroup))
        w->SetText(std::to_string(MemberRecord().group));
    // Done after the texts are set. Update stays off until OnCommand() sees a non-empty id.
    if (win::Window* w = Item(kUpdate))
        w->Enable(false);
    return result;
}

// Sends the new member and closes with Ok only if the server accepts it. After a refusal or any
// other end the dialog stays open for another try.
void RoutMemberAddDialog::OnUpdate() {
    win::Window* update = Item(kUpdate);
    if (update == nullptr || !update->IsEnabled() || road_.Running())
        return;
    C0313Record& r = MemberRecord();
    // The group is not an argument of New(); it travels in the shared record and so must be stored
    // before the request.
    r.memberId = CutWhole(DialogText(*this, kId), 12);
    r.group = LeadingNumber(DialogText(*this, kGroup), 2);
    // Refers to the caller's string and is set before the request, so it holds the id tried last
    // even if the server did not accept it.
    newId_ = r.memberId;
    ClearStatusText();
    // The id is copied because the reply may change the record, which New() also works on.
    const std::string library = Library(), id = r.memberId;
    bool refused = false;
    RequestResult refusal;
    const Outcome outcome = road_.Run(
        this,
        [&](RequestResult& out) { C0313Request::Instance().New(out, library, document_, sequence_, number_, id); }, {},
        [&](const RequestResult& out) {
            refused = true;
            refusal = out;
        });
    // The record as the reply left it.
    if (win::Window* w = Item(kId))
        w->SetText(MemberRecord().memberId);
    if (win::Window* w = Item(kGroup))
        w->SetText(std::to_string(MemberRecord().group));
    // The jump comes after the fields were filled from the record, so the user lands on the text
    // as it now stands.
    if (refused) {
        GoPosition(refusal);
        return;
    }
    if (outcome == Outcome::kDone)
        EndDialog(win::cmd::Ok);
}

bool RoutMemberAddDialog::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    // Does not return here: the change goes on to the base class as well.
    if (id == kId && code == win::notify::EditChange)
        if (win::Window* update = Item(kUpdate))
            update->Enable(!DialogText(*this, kId).empty());
    if (code == win::notify::Clicked && id == kUpdate) {
        OnUpdate();
        return true;
    }
    if (code == win::notify::Clicked && id == kPicker) {
        std::string user, barcode, name, fourth;
        if (RunUserListDlg(this, Library(), 1, 1, 0, 0, &user, &barcode, &name, &fourth, nullptr, nullptr, nullptr, 0) ==
            1)
            if (win::Window* w = Item(kId)) {
                w->SetText(user);
                // Update is switched on directly for a picked user, without relying on a change
                // notice for the text set above.
                if (win::Window* update = Item(kUpdate))
                    update->Enable(!user.empty());
            }
        return true;
    }
    return AScreenDialog::OnCommand(id, code, control, result);
}

// Reads the member before any control is added, because the dialog shows the stored group. The
// caller has to look at SetupStatus() before DoModal().
RoutMemberEditDialog::RoutMemberEditDialog(win::Window* parent, long document, long sequence, long number,
                                           std::string id)
    : AScreenDialog(parent, "RoutMemberForm", 0, Registered(kTemplate)),
      document_(document),
      sequence_(sequence),
      number_(number),
      id_(std::move(id)) {
    RequestResult out;
    BeginServerWait();
    C0313Request::Instance().Get(out, Library(), document_, sequence_, number_, id_);
    EndServerWait();
    if (out.status != 0) {
        setup_ = out.status;
        // The dialog has no window yet, so the message is shown over the parent.
        ShowRequestError(parent, out, true);
        return;
    }
    AddEdit(kId, 12);
    AddEdit(kGroup, 12);
    for (int id2 : {6217, 6216}) AddStatic(id2);
    AddStatic(kStatus);
    SetStatusControl(kStatus, 0);
    for (int id2 : {kUpdate, int(win::cmd::Cancel), int(win::cmd::Help)}) AddButton(id2);
    SetControlPosition(kId, 0);
    SetControlPosition(kGroup, 1);
}

bool RoutMemberEditDialog::OnInitDialog() {
    const bool result = AScreenDialog::OnInitDialog();
    if (auto* w = dynamic_cast<VorlaEdit*>(Item(kId))) {
        // If the answer holds no id, the one asked for is shown. The field is read-only because
        // Modify() finds the member by id_; only the group can be changed.
        w->SetText(MemberRecord().memberId.empty() ? id_ : MemberRecord().memberId);
        w->SetReadOnly(true);
    }
    if (win::Window* w = Item(kGroup))
        w->SetText(std::to_string(MemberRecord().group));
    return result;
}

void RoutMemberEditDialog::OnUpdate() {
    if (road_.Running())
        return;
    // The new group goes into the record that Get() filled in the constructor; the id is passed
    // separately.
    MemberRecord().group = LeadingNumber(DialogText(*this, kGroup), 2);
    ClearStatusText();
    const std::string library = Library();
    bool refused = false;
    RequestResult refusal;
    const Outcome outcome = road_.Run(
        this,
        [&](RequestResult& out) { C0313Request::Instance().Modify(out, library, document_, sequence_, number_, id_); },
        {},
        [&](const RequestResult& out) {
            refused = true;
            refusal = out;
        });
    // A refusal keeps the dialog open at the field concerned, as when adding.
    if (refused) {
        GoPosition(refusal);
        return;
    }
    if (outcome == Outcome::kDone)
        EndDialog(win::cmd::Ok);
}

bool RoutMemberEditDialog::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (code == win::notify::Clicked && id == kUpdate) {
        OnUpdate();
        return true;
    }
    return AScreenDialog::OnCommand(id, code, control, result);
}

// --- The tree pages ------------------------------------------------------------------------------

namespace {

// The title's list as a page of the tree. It adds the links between list and routing form that the
// page set asks for.
class PagedRoutList : public RoutList, public DeskPagePart {
  public:
    void SetPageSet(TreePageSet* pages) override { SetTreePageSet(pages); }
    void LinkDetail(win::Window* view) override {
        // A view of another type gives a null cast and is ignored. Otherwise both sides get a
        // pointer to each other: the list to show its selection, the form to report edits through
        // TellLists().
        if (auto* form = dynamic_cast<RoutListExpand*>(view)) {
            SetMemberForm(form);
            form->SetRoutList(this);
            member_ = form;
        }
    }
    // The routing form works for the title's lists on every visit.
    void OnPageShown(int) override {
        if (member_ != nullptr)
            member_->SetListMode(0);
    }

  private:
    // Not owned; stays null until a form has been linked.
    RoutListExpand* member_ = nullptr;
};

// The copy's counterpart. It links itself as the subscription's list and sets list mode 1, where
// the title's page sets 0.
class PagedRoutListSubscription : public RoutListSubscription, public DeskPagePart {
  public:
    void SetPageSet(TreePageSet* pages) override { SetTreePageSet(pages); }
    void LinkDetail(win::Window* view) override {
        if (auto* form = dynamic_cast<RoutListExpand*>(view)) {
            SetMemberForm(form);
            form->SetRoutListSubscription(this);
            member_ = form;
        }
    }
    // The routing form works for the copy's lists on every visit.
    void OnPageShown(int) override {
        if (member_ != nullptr)
            member_->SetListMode(1);
    }

  private:
    RoutListExpand* member_ = nullptr;
};

// The same links made from the form's side, so list and form find each other whichever of the two
// is asked.
class PagedRoutListExpand : public RoutListExpand, public DeskPagePart {
  public:
    void SetPageSet(TreePageSet* pages) override { SetTreePageSet(pages); }
    void LinkList(win::Window* view) override {
        // The copy's list is tested first, so a view that passes both casts is linked as the
        // copy's list and not as the title's.
        if (auto* list = dynamic_cast<RoutListSubscription*>(view)) {
            SetRoutListSubscription(list);
            list->SetMemberForm(this);
        } else if (auto* titles = dynamic_cast<RoutList*>(view)) {
            SetRoutList(titles);
            titles->SetMemberForm(this);
        }
    }
};

}  // namespace

// Registers the paged classes and not their plain bases, because only these can be linked by a
// page set. The title's and the copy's list share one form class, which their OnPageShown()
// switches between the two modes.
void RegisterRoutingViews() {
    RegisterDeskView("RoutList", DeskViewMaker<PagedRoutList>());
    RegisterDeskView("RoutListExpand", DeskViewMaker<PagedRoutListExpand>());
    RegisterDeskView("RoutListSubscription", DeskViewMaker<PagedRoutListSubscription>());
}

}  // namespace vorla::murek
