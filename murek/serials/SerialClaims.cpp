// Serial claims of an issue or of a subscription copy.
#include <algorithm>

#include "core/BusyIndicator.h"
#include "core/ClientSettings.h"
#include "core/DateFormatter.h"
#include "core/TextTable.h"
#include "forms/ADateEdit.h"
#include "forms/AExpandEdit.h"
#include "forms/AExpand_Combo.h"
#include "forms/AListBox.h"
#include "forms/WindowPlacement.h"
#include "murek/orders/AcquisitionsSession.h"
#include "murek/orders/TreePages.h"
#include "murek/requests/SerialClaimRequests.h"
#include "murek/serials/CheckIn.h"
#include "murek/serials/SerialClaims.h"
#include "murek/serials/SerialForms.h"
#include "platform/win/Controls.h"
#include "platform/win/FormsSupport.h"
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
using search::CutWhole;
using search::EnableChild;
using Outcome = ChangingRequestRoad::Outcome;

// Shows, adds, changes and deletes claims through two linked views: a list filled by C0310Request
// and a form that works through C0317Request. The list first needs an item or copy context;
// RefreshForm then loads the lines and selects the first, and OnSelChange cuts the key from the
// line's head and hands it to the form. The views hold plain pointers to each other, and the
// form's requests share one record. After a change or a cancelled entry, control returns to the
// list through ReloadAndSelect. The same pair runs in a modal dialog or as tree pages fed from the
// session.
SerialClaimKey ParseSerialClaimKey(std::string_view line) {
    return {search::KeyNumber(line, 0, 9), search::KeyNumber(line, 9, 6), search::KeyNumber(line, 15, 5)};
}

namespace {
// Used both for reading the stored setting and for cutting the combo's code in OnSortTypeChange,
// so the two paths keep to one width.
constexpr std::size_t kSortTypeWidth = 20;
// Refers into the single C0317Request instance, so a fetch, a blanking and an update all touch the
// same record. Copy out whatever must outlast the next request.
C0317Record& ClaimRecord() { return C0317Request::Instance().GetRecord(); }

void BlankClaimRecord() { BlankRecord(ClaimRecord()); }

// Does nothing for a hosted view, since the dialog shows both views in its splitter and has no
// frame pane to switch. In the tree, pane 0 is the list and pane 1 the form.
void ActivatePane(ABaseFormView& form, int pane) {
    if (form.IsInSplitterDialog() != nullptr || form.HostedMode() != 0)
        return;
    if (AMDIMainFrame* frame = GetMainFrame())
        frame->ActivateViewPane(true, pane);
}
}  // namespace

// --- SerialClaimList -----------------------------------------------------------------------------

SerialClaimList::SerialClaimList() : ABaseFormView("SerialClaimList", (RegisterSerialTemplates(), kTemplate)) {
    AddTabCtrl(kTabs, 1);
    AddListBox(kList, false, true);
    for (int id : {kDelete, kNew, int(win::cmd::Cancel)}) AddButton(id);
    AddStatic(kSortLabel);
    AddExpandCombo(kSortCombo, "", "SERIAL-CLM-SORT-TYPE", "", 1, 0);
    sortType_ = search::ReadListSortType("SerialClaimList", "ClaimSortType", "SERIAL", kSortTypeWidth);
}

// The sort type is stored when the view is destroyed, not at each change, under the names the
// constructor reads, so the next list starts in this order.
SerialClaimList::~SerialClaimList() { search::WriteListSortType("SerialClaimList", "ClaimSortType", sortType_); }

// The result is dereferenced and cast without a check, so the list box added in the constructor
// must already exist when this is called.
AListBox& SerialClaimList::List() { return static_cast<AListBox&>(*GetControl(kList, BDLG_ALISTBOX)); }

// Stores the context without loading; the lines come with RefreshForm. The copy fields are zeroed
// so that no value of the other mode stays behind.
void SerialClaimList::SetItemContext(const std::string& library, long document, long item) {
    mode_ = kItemMode;
    library_ = library;
    document_ = document;
    item_ = item;
    sequence_ = subNumber_ = 0;
}

// The sub number comes before the sequence here, while CollectSubsc takes the sequence first. Both
// are long, so a swap would compile without complaint.
void SerialClaimList::SetCopyContext(const std::string& library, long document, long subNumber, long sequence) {
    mode_ = kCopyMode;
    library_ = library;
    document_ = document;
    subNumber_ = subNumber;
    sequence_ = sequence;
    item_ = 0;
}

void SerialClaimList::AddToResizer() {
    for (int id : {kTabs, kList}) Resizer().AddControl(Child(id), 15, id);
    for (int id : {kDelete, kNew, int(win::cmd::Cancel)}) Resizer().AddControl(Child(id), 6, id);
    Resizer().AddControl(Child(kSortLabel), 11, kSortLabel);
    Resizer().AddControl(Child(kSortCombo), 10, kSortCombo);
}

void SerialClaimList::OnInitialUpdate() {
    // Taken before the base class runs, so that its work cannot change the answer. The list's own
    // Cancel button is hidden on the first update; cancelling belongs to the form.
    const bool first = !IsInitialised();
    ABaseFormView::OnInitialUpdate();
    if (!first)
        return;
    if (win::Window* cancel = Child(win::cmd::Cancel))
        cancel->Show(false);
}

bool SerialClaimList::InDialog() { return IsInSplitterDialog() != nullptr; }

// Item mode needs library, document and item; copy mode needs library, document and both copy
// numbers. A copy with sequence 3 and sub number 0 is incomplete, so the server is not asked.
bool SerialClaimList::ContextComplete() const {
    if (library_.empty() || document_ == 0)
        return false;
    if (mode_ == kItemMode)
        return item_ != 0;
    return sequence_ != 0 && subNumber_ != 0;
}

bool SerialClaimList::LoadList() {
    auto& request = C0310Request::Instance();
    RequestResult out;
    HideBubbleMessage();
    BeginServerWait();
    if (mode_ == kItemMode)
        request.CollectItem(out, library_, sortType_, document_, item_);
    else
        request.CollectSubsc(out, library_, sortType_, document_, sequence_, subNumber_);
    EndServerWait();
    // An error with no page received leaves nothing to show, so the list is cleared and the
    // callers stop. If page 1 arrived and page 2 failed, the code goes on and shows the lines of
    // page 1.
    if (out.status != 0 && request.AllPages() == 0) {
        ShowRequestError(this, out, true);
        ClearList();
        return false;
    }
    AListBox& list = List();
    list.FreeLines();
    // An empty heading keeps the column format the list already has.
    if (!request.AllHeading().empty())
        list.SetHeaderFormat(request.AllHeading());
    for (const std::string& line : request.AllLines()) list.AddLine(line);
    // A follow-up reply that failed: its error is said, the lines received stay.
    if (out.status != 0)
        ShowRequestError(this, out, true);
    // True does not promise any lines: a successful reply may be empty, so callers test LineCount
    // before they select.
    return true;
}

void SerialClaimList::ClearList() {
    List().FreeLines();
    if (auto* combo = dynamic_cast<AExpand_Combo*>(Child(kSortCombo)))
        combo->ResetContent();
    // Forgetting the library makes the next RefreshForm load the combo's codes again, which is
    // needed because the combo has just been emptied.
    comboLibrary_.clear();
    key_ = {};
    SetFormEnabled(0);
    // The form is emptied with the list, or it would go on showing a claim whose line is gone.
    if (form_ != nullptr)
        form_->Clear();
}

void SerialClaimList::RefreshForm() {
    SetFormEnabled(1);
    // Claims are added in item mode; in copy mode the New button is hidden and, being checked for
    // visibility first, is left alone on later visits.
    if (mode_ == kCopyMode)
        if (win::Window* create = Child(kNew); create != nullptr && create->IsVisible())
            create->Show(false);
    if (!ContextComplete()) {
        ClearList();
        return;
    }
    auto* combo = dynamic_cast<AExpand_Combo*>(Child(kSortCombo));
    // The codes depend on the library, so they are loaded again when it differs from the one they
    // were last loaded for, not at each refresh.
    if (combo != nullptr && comboLibrary_ != library_) {
        combo->SetListSource(nullptr, library_.c_str());
        comboLibrary_ = library_;
    }
    if (combo != nullptr)
        combo->SelectCode(sortType_);
    if (!LoadList()) {
        // The close is posted, not carried out here, because RefreshForm also runs inside the
        // dialog's OnInitDialog, which must finish first. In the tree the page stays, cleared.
        if (ABaseFormDlg* dialog = IsInSplitterDialog())
            dialog->Post(win::msg::Close);
        return;
    }
    if (List().LineCount() > 0)
        List().SetCurSel(0);
    // Called directly because setting the selection from code does not send the notice that a
    // user's click does. With no lines it clears the form.
    OnSelChange();
}

void SerialClaimList::OnSelChange() {
    AListBox& list = List();
    const int index = list.GetCurSel();
    // The key is the fixed-width head of the line: "000012345" "000010" "00002" gives document
    // 12345, item 10 and claim 2. Without a valid selection it is all zero, which ShowClaim
    // answers by clearing the form.
    key_ = index >= 0 && index < list.LineCount() ? ParseSerialClaimKey(search::LineKeyText(list, index))
                                                  : SerialClaimKey{};
    EnableChild(*this, kDelete, index >= 0 && index < list.LineCount());
    if (form_ != nullptr)
        form_->ShowClaim(key_.document, key_.item, key_.claim);
}

void SerialClaimList::OnSortTypeChange() {
    if (!ContextComplete())
        return;
    // The new order must be stored before LoadList, which sends sortType_ with its request.
    if (auto* combo = dynamic_cast<AExpand_Combo*>(Child(kSortCombo)))
        sortType_ = CutWhole(combo->SelectedCode(), kSortTypeWidth);
    if (!LoadList())
        return;
    if (List().LineCount() > 0)
        List().SetCurSel(0);
    OnSelChange();
}

void SerialClaimList::OnNew() {
    if (!ControlUsable(*this, kNew) || form_ == nullptr)
        return;
    // The list is disabled while a new claim is being entered, so the selection cannot move under
    // the form. ReloadAndSelect enables it again after Add or Cancel.
    if (form_->NewClaim() != 0)
        SetFormEnabled(0);
}

void SerialClaimList::OnDelete() {
    // A second click while a delete is still under way is ignored.
    if (!ControlUsable(*this, kDelete) || road_.Running())
        return;
    AListBox& list = List();
    const int index = list.GetCurSel();
    if (index < 0 || index >= list.LineCount())
        return;
    // A copy is taken because the reload handed to the road runs OnSelChange, which replaces key_.
    const SerialClaimKey key = key_;
    HideBubbleMessage();
    const Outcome outcome = road_.Run(
        this, [&](RequestResult& out) { C0317Request::Instance().Delete(out, library_, key.document, key.item, key.claim); },
        [this] { ReloadAndSelect(0); });
    if (outcome != Outcome::kDone)
        return;
    // The line is removed locally and the list is not fetched again. The line above is selected
    // next: after deleting index 2 it is index 1, after deleting index 0 it is the new first line.
    // OnSelChange then also covers a list that has become empty.
    list.DeleteLine(index);
    if (list.LineCount() > 0)
        list.SetCurSel(std::max(0, index - 1));
    OnSelChange();
}

// Returns control from the form to the list. The value -1 keeps the lines and the selection and
// just shows the claim again; any other value reloads and looks for that claim number, falling
// back to the first line. Callers pass 0 when they have no particular claim to find.
void SerialClaimList::ReloadAndSelect(long claimSequence) {
    SetFormEnabled(1);
    if (!InDialog())
        ActivatePane(*this, 0);
    if (claimSequence != -1) {
        // LoadList has already cleared and disabled both views on failure, so nothing is left to
        // select.
        if (!LoadList())
            return;
        AListBox& list = List();
        int found = -1;
        for (int i = 0; i < list.LineCount() && found < 0; ++i)
            if (ParseSerialClaimKey(search::LineKeyText(list, i)).claim == claimSequence)
                found = i;
        if (found >= 0)
            list.SetCurSel(found);
        else if (list.LineCount() > 0)
            list.SetCurSel(0);
        if (InDialog())
            list.SetFocus();
    } else {
        List().SetFocus();
    }
    // Shows the selected claim in the form, which also takes the form out of new mode and back to
    // update mode.
    OnSelChange();
}

bool SerialClaimList::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (code == win::notify::Clicked) {
        switch (id) {
        case kNew: OnNew(); return true;
        case kDelete: OnDelete(); return true;
        default: break;
        }
    }
    if (id == kList && code == win::notify::ListSelChange) {
        OnSelChange();
        return true;
    }
    if (id == kSortCombo && code == win::notify::ComboSelChange) {
        OnSortTypeChange();
        return true;
    }
    return ABaseFormView::OnCommand(id, code, control, result);
}

// --- SerialClaimExpand ---------------------------------------------------------------------------

SerialClaimExpand::SerialClaimExpand() : ABaseFormView("SerialClaimExpand", (RegisterSerialTemplates(), kTemplate)) {
    AddTabCtrl(kTabs, 1);
    // The limits of 200 for the two texts and 2 for the format are the widths OnUpdate cuts to
    // when it fills the record; change them together.
    AddEdit(kClaimText, 200);
    AddDateEdit(kClaimDate);
    AddExpandEdit(kReplyText, 200, 1012, "", "VENDOR-CLAIM-REPLY", "");
    AddDateEdit(kReplyDate);
    AddDateEdit(kEda);
    AddExpandEdit(kFormat, 2, 1010, "", "SERIAL-CLAIM-FORMAT", "");
    for (int id : {kClaimTextLabel, kClaimDateLabel, kReplyTextLabel, kReplyDateLabel, kEdaLabel, kFormatLabel})
        AddStatic(id);
    AddButton(kUpdate);
    AddButton(win::cmd::Cancel);
    // Text 1 is Update, chosen by ShowClaim; text 2 is Add, chosen by NewClaim. One button serves
    // both modes, and OnUpdate tells them apart by mode_.
    SetControlAltTexts(kUpdate, "Update", "Add");
    AddButtonLink(0, kUpdate, win::cmd::Cancel);
    const std::pair<int, int> positions[] = {{kClaimDate, 0}, {kReplyText, 1}, {kEda, 2}, {kClaimText, 3}, {kReplyDate, 4}};
    for (const auto& [id, position] : positions) SetControlPosition(id, position);
}

SerialClaimExpand::~SerialClaimExpand() = default;

const win::MessageMap& SerialClaimExpand::ClassMessageMap() {
    // Built once and chained to the base class map, so messages not listed here still reach the
    // base handlers.
    static const win::MessageMap map{&ABaseFormView::ClassMessageMap(),
                                     {win::MapMessage(win::msg::ScreenSwitched, &SerialClaimExpand::OnTabSelected)}};
    return map;
}

void SerialClaimExpand::AddToResizer() {
    Resizer().AddControl(Child(kTabs), 15, kTabs);
    for (int id : {kUpdate, int(win::cmd::Cancel)}) Resizer().AddControl(Child(id), 6, id);
    // Runs after the tabs and buttons have their own rules; the HasControlId test keeps this
    // general rule from adding them a second time.
    for (const FormControlRecord& r : ControlRecords())
        if (!Resizer().HasControlId(r.controlId))
            Resizer().AddControl(Child(r.controlId), 5, r.controlId);
}

void SerialClaimExpand::OnInitialUpdate() {
    const bool first = !IsInitialised();
    ABaseFormView::OnInitialUpdate();
    if (!first)
        return;
    const std::pair<int, int> positions[] = {{kClaimDate, 0}, {kReplyText, 1}, {kEda, 2}, {kClaimText, 3}, {kReplyDate, 4}};
    for (const auto& [id, position] : positions) SetControlPosition(id, position);
    Clear();
}

// The list's library comes first because the dialog is given its own. Without one the session's is
// used, and an empty result makes ShowClaim clear the form.
std::string SerialClaimExpand::Library() const {
    if (list_ != nullptr && !list_->Library().empty())
        return list_->Library();
    const AcquisitionsSession* s = GetAcquisitionsSession();
    return s != nullptr ? s->Library() : std::string();
}

void SerialClaimExpand::ShowFormat(bool show) {
    for (int id : {kFormat, kFormatLabel})
        if (win::Window* w = Child(id))
            w->Show(show);
}

// Fetches the claim anew at each call and returns 1 when it is shown, 0 when the form was cleared.
// The mode and key are set before the checks, so they hold even when nothing can be shown.
int SerialClaimExpand::ShowClaim(long document, long item, long claim) {
    SetFormEnabled(1);
    mode_ = kUpdateMode;
    key_ = {document, item, claim};
    const std::string library = Library();
    if (library.empty() || document == 0 || item == 0) {
        Clear();
        return 0;
    }
    // The button links are off while code fills the fields and are armed again as the last step;
    // keep the filling between the two calls.
    SetButtonLinksEnabled(0);
    RequestResult out;
    HideBubbleMessage();
    BeginServerWait();
    C0317Request::Instance().Get(out, library, document, item, claim);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        Clear();
        return 0;
    }
    for (int id : {kReplyText, kFormat})
        if (auto* e = dynamic_cast<AExpandEdit*>(Child(id)))
            e->SetExpandParams(library.c_str(), library.c_str());
    const C0317Record& r = ClaimRecord();
    auto date = [this](int id, long value) {
        if (auto* d = dynamic_cast<ADateEdit*>(Child(id)))
            d->SetDateField(value);
    };
    date(kReplyDate, r.replyDate);
    date(kClaimDate, r.claimDate);
    date(kEda, r.edaDate);
    if (win::Window* w = Child(kReplyText))
        w->SetText(r.replyText);
    if (win::Window* w = Child(kClaimText))
        w->SetText(r.claimText);
    SetControlAltText(kUpdate, 1);
    // The letter format matters when a claim is added, so it is hidden for an existing one.
    ShowFormat(false);
    ShowModeText(1);
    ArmButtonLinks();
    return 1;
}

// Prepares an empty entry with today as the claim date and nothing sent yet; the server hears of
// it in OnUpdate. The key is zeroed because the claim has no number until the server replies.
int SerialClaimExpand::NewClaim() {
    SetFormEnabled(1);
    key_ = {};
    SetButtonLinksEnabled(1);
    mode_ = kNewMode;
    if (auto* d = dynamic_cast<ADateEdit*>(Child(kClaimDate)))
        if (DateFormatter* dates = GetDateFormatter())
            d->SetDateField(dates->TodayNumber());
    for (int id : {kReplyDate, kEda, kClaimText, kReplyText})
        if (win::Window* w = Child(id))
            w->SetText({});
    if (win::Window* w = Child(kFormat))
        w->SetText("01");
    SetControlAltText(kUpdate, 2);
    ShowFormat(true);
    if (IsInSplitterDialog() != nullptr)
        SetFocus();
    else
        ActivatePane(*this, 1);
    ShowModeText(2);
    return 1;
}

// Blanks the shared record along with the fields, so no earlier claim's data stays in it. The mode
// and key are left as they are.
void SerialClaimExpand::Clear() {
    ShowModeText(0);
    BlankClaimRecord();
    for (int id : {kClaimDate, kReplyDate, kEda, kClaimText, kReplyText})
        if (win::Window* w = Child(id))
            w->SetText({});
    SetFormEnabled(0);
}

void SerialClaimExpand::OnUpdate() {
    if (!ControlUsable(*this, kUpdate) || road_.Running())
        return;
    C0317Record& r = ClaimRecord();
    auto date = [this](int id) {
        auto* d = dynamic_cast<ADateEdit*>(Child(id));
        return d != nullptr ? d->GetDateNumber() : 0L;
    };
    auto text = [this](int id, std::size_t width) {
        win::Window* w = Child(id);
        return w != nullptr ? CutWhole(w->Text(), width) : std::string();
    };
    // The fields go into the shared record before the request is started, and nothing may fetch a
    // claim in between, or the typed values would be overwritten.
    r.claimDate = date(kClaimDate);
    r.claimText = text(kClaimText, 200);
    r.replyDate = date(kReplyDate);
    r.replyText = text(kReplyText, 200);
    r.edaDate = date(kEda);
    r.letterFormat = text(kFormat, 2);
    PrintManager* manager = GetPrintManager();
    requests::PrintoutParams params;
    // Fixed here because reloading the list puts the form back into update mode, while the steps
    // after the request still need to know what was sent.
    const bool adding = mode_ == kNewMode;
    if (adding && manager != nullptr) {
        manager->LoadPrintoutParams("ClaimLetter");
        params = manager->RequestParams();
    }
    const std::string library = Library();
    const AcquisitionsSession* s = GetAcquisitionsSession();
    // A new claim is for the issue the list shows (the session's in the tree).
    long document = key_.document, item = key_.item;
    if (adding) {
        // An empty list has a zero key, so for a first claim the document comes from the session.
        document = list_ != nullptr && list_->Key().document != 0 ? list_->Key().document
                                                                   : (s != nullptr ? s->SerialDocument() : 0);
        item = s != nullptr ? s->ItemKey() : 0;
    }
    auto& request = C0317Request::Instance();
    HideBubbleMessage();
    RequestResult reply;
    // The letter's file and the new claim's number are taken as the claim is sent: the
    // list shown again after it asks for its shown claim anew, into the same record.
    std::string letter;
    long sentClaim = 0;
    const Outcome outcome = road_.Run(
        this,
        [&](RequestResult& out) {
            if (adding)
                request.Send(out, library, document, item, params);
            else
                request.Replace(out, library, key_.document, key_.item, key_.claim);
            // The reply is copied before its status is altered below, so the code after the road
            // can still see a status of 20.
            reply = out;
            if (adding && out.status == 0) {
                letter = request.PrintFileName();
                sentClaim = request.GetRecord().claimSequence;
            }
            // The server's text is said in every case; the road shows only what remains.
            ShowServerMessage(this, out);
            // Status 20 has had its message shown and is passed on as 0, so the road does not
            // report it again. The check on the copied reply then moves to the field concerned and
            // leaves the list and the typed values alone.
            if (out.status == 20)
                out.status = 0;
        },
        [this] {
            if (list_ != nullptr)
                list_->ReloadAndSelect(0);
        });
    if (outcome != Outcome::kDone)
        return;
    if (reply.status == 20) {
        GoPosition(reply.errorNumber, reply.errorText);
        return;
    }
    // After an addition the list goes to the number the server gave; after a change it goes back
    // to the same claim.
    const long select = adding ? sentClaim : key_.claim;
    if (adding && manager != nullptr && !letter.empty())
        manager->PrintServerFile(library, letter, 1);
    if (list_ != nullptr)
        list_->ReloadAndSelect(select);
}

void SerialClaimExpand::OnCancel() {
    if (!ControlUsable(*this, win::cmd::Cancel))
        return;
    if (mode_ == kUpdateMode) {
        // Undoes edits by fetching the claim from the server again, since the form keeps no copy
        // of the old values.
        ShowClaim(key_.document, key_.item, key_.claim);
        if (IsInSplitterDialog() == nullptr)
            ActivatePane(*this, 1);
        return;
    }
    // Gives up a new claim without a reload: the list is enabled again and its selected claim
    // returns to the form.
    if (list_ != nullptr)
        list_->ReloadAndSelect(-1);
}

win::LResult SerialClaimExpand::OnTabSelected(win::WParam tab, win::LParam) {
    if (static_cast<int>(tab) == -1)
        return 0;
    // Switching the tab can bring the screen's controls back into view, so the format is hidden
    // again for an existing claim.
    if (mode_ == kUpdateMode)
        ShowFormat(false);
    return 1;
}

bool SerialClaimExpand::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (code == win::notify::Clicked) {
        switch (id) {
        case kUpdate: OnUpdate(); return true;
        case win::cmd::Cancel: OnCancel(); return true;
        default: break;
        }
    }
    return ABaseFormView::OnCommand(id, code, control, result);
}

// --- SerialClaimsDialog --------------------------------------------------------------------------

SerialClaimsDialog::SerialClaimsDialog(win::Window* parent, std::string library, long document, long item)
    : ABaseFormDlg(parent, "SerialClaimList"), library_(std::move(library)), document_(document), item_(item) {}

// Members go in reverse order, the form before the list. Each holds a plain pointer to the other,
// so neither view's destructor may use its partner.
SerialClaimsDialog::~SerialClaimsDialog() = default;

bool SerialClaimsDialog::OnInitDialog() {
    if (!ABaseFormDlg::OnInitDialog())
        return false;
    RegisterSerialTemplates();
    // At least as large as the two forms, so that their buttons show.
    if (const win::DialogTemplate* form = win::Templates().Find(SerialClaimList::kTemplate)) {
        const win::Rect needed = win::DialogUnitsToPixels(form->units);
        const win::Rect pane = DialogSplitter().ClientRect();
        // Grows and never shrinks. If the template needs 600 by 250 pixels and the pane has 580 by
        // 450, the width grows by 600 + 24 - 580 = 44 and the height by 500 + 24 - 450 = 74.
        const int growX = std::max(0, needed.Width() + 24 - pane.Width());
        const int growY = std::max(0, needed.Height() * 2 + 24 - pane.Height());
        if (growX > 0 || growY > 0) {
            const win::Rect outer = WindowRect();
            Move({outer.left, outer.top, outer.right + growX, outer.bottom + growY});
            RecalcLayout();
        }
    }
    // Without a place of its own the window stands over the middle of the frame at its
    // final size, as the dialogs do, not in the frame's corner.
    if (std::string stored; ReadGuiSysSetting("DialogLocation", "SerialClaimList", "", stored, 51, 1, 0) == 0) {
        const win::Window* main = win::MainWindow();
        const win::Rect frame =
            main != nullptr && main->IsWindow() && main != this ? main->WindowRect() : win::WorkAreaRect();
        const win::Rect own = WindowRect();
        // In a frame 1200 wide an 800 wide dialog is offset by 200. A dialog larger than the frame
        // gets 0, not a negative offset.
        PlaceRelativeToMainWindow(*this, std::max(0, (frame.Width() - own.Width()) / 2),
                                  std::max(0, (frame.Height() - own.Height()) / 2), -1, -1);
    }
    DialogSplitter().SetRowInfo(0, DialogSplitter().ClientRect().Height() / 2, 20);
    list_ = std::make_unique<SerialClaimList>();
    form_ = std::make_unique<SerialClaimExpand>();
    // Both views must exist before they are linked. If either fails, the dialog is ended as
    // cancelled and the views are released with it.
    if (!CreateHostedView(*list_, 0) || !list_->IsWindow() || !CreateHostedView(*form_, 1) || !form_->IsWindow()) {
        EndDialog(win::cmd::Cancel);
        return false;
    }
    // The links, the context and the hosted mode must all be in place before RefreshForm, which
    // loads the list and at once shows its first claim in the form.
    list_->SetExpandForm(form_.get());
    form_->SetListForm(list_.get());
    list_->SetItemContext(library_, document_, item_);
    list_->SetHostedMode(1);
    form_->SetHostedMode(1);
    SetHostView(list_.get(), form_.get());
    RecalcLayout();
    list_->RefreshForm();
    SetTimer(kMirrorTimer, 100);
    SetTimer(kFocusTimer, 1000);
    return true;
}

void RunSerialClaimsDialog(win::Window* parent, const std::string& library, long document, long item) {
    SerialClaimsDialog dialog(parent, library, document, item);
    dialog.DoModal();
}

// --- The tree pages ------------------------------------------------------------------------------

namespace {

// Page 11 the claims of the session's issue, page 17 those of its subscription copy:
// each visit hands the list the session's values again.
class PagedSerialClaimList : public SerialClaimList, public DeskPagePart {
  public:
    void SetPageSet(TreePageSet* pages) override { SetTreePageSet(pages); }
    void LinkDetail(win::Window* view) override {
        if (auto* form = dynamic_cast<SerialClaimExpand*>(view)) {
            SetExpandForm(form);
            form->SetListForm(this);
        }
    }
    // Must come before RefreshForm, which reads this flag to choose between the copy's and the
    // issue's claims.
    void OnPageShown(int page) override { copy_ = page == 17; }
    void RefreshForm() override {
        // Without a session the values are empty and zero, so the context is incomplete and the
        // base class clears the page without asking the server.
        const AcquisitionsSession* s = GetAcquisitionsSession();
        const std::string library = s != nullptr ? s->Library() : std::string();
        const long document = s != nullptr ? s->SerialDocument() : 0;
        if (copy_)
            SetCopyContext(library, document, s != nullptr ? s->SubscriptionKey() : 0,
                           s != nullptr ? s->SubscriptionSequence() : 0);
        else
            SetItemContext(library, document, s != nullptr ? s->ItemKey() : 0);
        SerialClaimList::RefreshForm();
    }

  private:
    bool copy_ = false;
};

class PagedSerialClaimExpand : public SerialClaimExpand, public DeskPagePart {
  public:
    void SetPageSet(TreePageSet* pages) override { SetTreePageSet(pages); }
    // Mirrors LinkDetail of the list page and sets both directions, so either call alone links the
    // pair completely.
    void LinkList(win::Window* view) override {
        if (auto* list = dynamic_cast<SerialClaimList*>(view)) {
            SetListForm(list);
            list->SetExpandForm(this);
        }
    }
};

}  // namespace

void RegisterSerialClaimViews() {
    RegisterDeskView("SerialClaimList", DeskViewMaker<PagedSerialClaimList>());
    RegisterDeskView("SerialClaimExpand", DeskViewMaker<PagedSerialClaimExpand>());
    // A claims dialog that is already set is kept, so calling this again changes nothing there.
    if (!SerialDialogs().claims)
        SerialDialogs().claims = RunSerialClaimsDialog;
}

}  // namespace vorla::murek
