// The subscription copies of a serial title or an order, and the description of the
// session's current copy.
#include <cstdlib>

#include "core/BusyIndicator.h"
#include "core/TextTable.h"
#include "forms/AExpand_Combo.h"
#include "forms/AListBox.h"
#include "forms/ATabBrowser.h"
#include "murek/orders/AcquisitionsSession.h"
#include "murek/requests/SubscriptionCopyRequests.h"
#include "murek/requests/SubscriptionListRequests.h"
#include "murek/serials/SerialForms.h"
#include "murek/serials/SubscriptionForms.h"
#include "platform/win/Controls.h"
#include "print/PrintManager.h"
#include "search/ServerListRoad.h"
#include "shell/AMDIMainFrame.h"
#include "murek/orders/TreePages.h"
#include "shell/DeskPagePart.h"
#include "shell/DeskPageSet.h"
#include "shell/NavigateTree.h"

namespace vorla::murek {

namespace win = vorla::win;
using requests::RequestResult;
using search::ControlUsable;
using search::EnableChild;

// The key text is fixed-width: columns 0-8 hold the document, 9-13 the sequence, 14-16 the
// sub-number, then nine and five columns more. A line starting "00001234500002001" gives document
// 12345, sequence 2 and sub-number 1. The order number is not in the line and keeps its default;
// OnAdd fills it from the session.
SubscriptionCopyKey ParseSubscriptionCopyKey(std::string_view line) {
    SubscriptionCopyKey key;
    key.document = search::KeyNumber(line, 0, 9);
    key.sequence = search::KeyNumber(line, 9, 5);
    key.subNumber = search::KeyNumber(line, 14, 3);
    key.number9 = search::KeyNumber(line, 17, 9);
    key.number5 = search::KeyNumber(line, 26, 5);
    return key;
}

namespace {

// Without a session the result is an empty string, not an error.
std::string Library() {
    const AcquisitionsSession* s = GetAcquisitionsSession();
    return s != nullptr ? s->Library() : std::string();
}

// Shared by the stored setting and the combo's code, so that what the destructor writes fits what
// the constructor reads back.
constexpr std::size_t kSortTypeWidth = 20;

}  // namespace

// --- SubscrList ----------------------------------------------------------------------------------

SubscrList::SubscrList() : ABaseFormView("SubscrList", (RegisterSerialTemplates(), kTemplate)) {
    // In the base initialiser the comma operator runs RegisterSerialTemplates before the base
    // constructor is entered, so the templates are registered by the time kTemplate is used.
    AddTabCtrl(kTabs, 1);
    AddListBox(kList, false, true);
    for (int id : {kAdd, kDuplicate, kDelete, kPrint, kOpenAll}) AddButton(id);
    AddStatic(kSortLabel);
    AddExpandCombo(kSortCombo, "", "SUBSCR-SORT-TYPE", "", 1, 0);
    // The last sort type is carried over from the destructor of an earlier view; "STANDARD" is the
    // fallback.
    sortType_ = search::ReadListSortType("SubscrList", "SubscrSortType", "STANDARD", kSortTypeWidth);
}

SubscrList::~SubscrList() {
    // Undoes the SetOwnerData of OnInitialUpdate, so that the list no longer points at the shared
    // request. Child with dynamic_cast is used here because the control may not exist, for
    // instance when the view was never shown.
    if (auto* list = dynamic_cast<AListBox*>(Child(kList)))
        list->SetOwnerData(nullptr);
    search::WriteListSortType("SubscrList", "SubscrSortType", sortType_);
}

// Precondition: the list control exists, since the result is dereferenced at once. Code that may
// run without it goes through Child and a cast instead.
AListBox& SubscrList::List() { return static_cast<AListBox&>(*GetControl(kList, BDLG_ALISTBOX)); }

// The list and its form must agree on the mode, because the form decides by it which fields are
// read-only. A form linked later is given the mode by LinkDetail or LinkList.
void SubscrList::SetListMode(int mode) {
    mode_ = mode;
    if (form_ != nullptr)
        form_->SetListMode(mode);
}

void SubscrList::AddToResizer() {
    for (int id : {kTabs, kList}) Resizer().AddControl(Child(id), 15, id);
    Resizer().AddControl(Child(kSortLabel), 11, kSortLabel);
    Resizer().AddControl(Child(kSortCombo), 10, kSortCombo);
    for (int id : {kAdd, kDuplicate, kDelete, kPrint, kOpenAll}) Resizer().AddControl(Child(id), 6, id);
}

void SubscrList::OnInitialUpdate() {
    // Taken before the base call, so that it tells the state on entry; on later calls the owner
    // data is not attached again.
    const bool first = !IsInitialised();
    ABaseFormView::OnInitialUpdate();
    if (first)
        List().SetOwnerData(&C0303Request::Instance());
}

// Tells whether the session names enough to ask for a list. In order mode a sequence of 0 is
// accepted and only -1 counts as no order: document 500 with sequence 0 passes, with -1 it does
// not.
bool SubscrList::Wanted() const {
    const AcquisitionsSession* s = GetAcquisitionsSession();
    if (s == nullptr || !s->HasLibrary())
        return false;
    if (mode_ == kDocumentMode)
        return s->SerialDocument() != 0;
    return s->OrderDocument() != 0 && s->OrderSequence() != -1;
}

// Loads the first page into the shared request and returns 0 on success, -1 without a session,
// else the status of the load. It does not show the lines: the caller must call Fill after a 0,
// and must not after another result.
int SubscrList::Fetch(bool positioned, long sequence, long subNumber) {
    const AcquisitionsSession* s = GetAcquisitionsSession();
    if (s == nullptr)
        return -1;
    auto& request = C0303Request::Instance();
    bool fits;
    // Without a wanted copy both numbers go out as 0, whatever the caller passed.
    if (!positioned)
        sequence = subNumber = 0;
    if (mode_ == kDocumentMode)
        fits = request.SetInput(s->Library(), sortType_, s->SerialDocument(), sequence, subNumber);
    else
        fits = request.SetOrderInput(s->Library(), sortType_, s->OrderDocument(), sequence, subNumber,
                                     s->OrderNumber());
    // A false `fits` is handed on rather than tested here, so a refused input and a failed request
    // come back by the same status.
    const int status = search::LoadFirstPage(*this, request, fits);
    if (status != 0) {
        // The title, order or sort may have changed already: a copy of before would be
        // duplicated or deleted as if it were of the list asked for.
        List().ResetEmptyLines(0, true);
        // With no line left this blanks key_, turns off the copy buttons and passes document 0 to
        // the form, whose Begin then clears it.
        OnSelChange();
    }
    return status;
}

// Precondition: the last Fetch returned 0. The rows start as placeholders, and the selection is
// the position the request reports.
void SubscrList::Fill() {
    auto& request = C0303Request::Instance();
    search::ShowLoadedList(List(), request, search::ListFill::kPlaceholders, request.SelectedPosition());
    // The line the server chose is read at once, so that the form below can show it.
    const int index = List().GetCurSel();
    // Must come before OnSelChange, which takes no key from a placeholder and would leave the form
    // showing the previous copy.
    if (search::IsPlaceholderSelected(List(), index))
        search::LoadPlaceholderPages(this, List(), {index});
    OnSelChange();
}

// Brings the page to its state without a title or order: no lines, no key, form cleared and both
// views disabled. RefreshForm enables the list again on its next run.
void SubscrList::ClearList() {
    List().ResetEmptyLines(0, true);
    if (auto* combo = dynamic_cast<AExpand_Combo*>(Child(kSortCombo)))
        combo->ResetContent();
    // ResetContent has emptied the combo. Forgetting the library makes the next RefreshForm attach
    // the code list again, even if the library is the same.
    comboLibrary_.clear();
    key_ = {};
    SetFormEnabled(0);
    if (form_ != nullptr)
        form_->ClearForm();
}

// Entry point when the page is shown or the session's title or order has changed: it either clears
// the page or sets up the sort combo, loads the list and shows it.
void SubscrList::RefreshForm() {
    SetFormEnabled(1);
    if (!Wanted()) {
        ClearList();
        return;
    }
    const std::string library = Library();
    auto* combo = dynamic_cast<AExpand_Combo*>(Child(kSortCombo));
    // The code list depends on the library alone, so it is attached again only when that differs
    // from the last one.
    if (combo != nullptr && library != comboLibrary_) {
        combo->SetListSource(nullptr, library.c_str());
        comboLibrary_ = library;
    }
    if (combo != nullptr)
        combo->SelectCode(sortType_);
    // Not null here, because Wanted has already found a session.
    const AcquisitionsSession* s = GetAcquisitionsSession();
    // OnSelChange stores the selected copy in the session in document mode alone, so only then is
    // there a copy to return to.
    const bool positioned = mode_ == kDocumentMode;
    if (Fetch(positioned, s->SubscriptionSequence(), s->SubscriptionKey()) == 0)
        Fill();
}

// Turns the selection into key_ and passes it to the form. There are three cases: no line gives a
// blank key and a cleared form, a placeholder gives a blank key only, and a loaded line gives its
// own key.
void SubscrList::OnSelChange() {
    AListBox& list = List();
    const int index = list.GetCurSel();
    if (index < 0 || index >= list.LineCount()) {
        key_ = {};
    } else if (search::IsPlaceholderSelected(list, index)) {
        // A line whose page has not come yet leaves the copy form as it is.
        key_ = {};
        UpdateButtons();
        return;
    } else {
        key_ = ParseSubscriptionCopyKey(search::LineKeyText(list, index));
        // The session's copy keys follow the selection on the title's list; on an order's list
        // they are left alone.
        if (mode_ == kDocumentMode)
            if (AcquisitionsSession* s = GetAcquisitionsSession())
                s->SetSerialKeys(key_.document, key_.sequence, key_.subNumber);
    }
    UpdateButtons();
    if (form_ != nullptr)
        form_->ShowCopy(key_);
}

// Add needs no line, so it works on an empty list. The others act on a copy and are off until a
// line is selected. A selected placeholder turns them on too, although key_ is blank then.
void SubscrList::UpdateButtons() {
    EnableChild(*this, kAdd, true);
    AListBox& list = List();
    const bool selected = list.LineCount() > 0 && list.GetCurSel() >= 0;
    for (int id : {kDuplicate, kDelete, kPrint, kOpenAll}) EnableChild(*this, id, selected);
}

void SubscrList::OnSortTypeChange() {
    const AcquisitionsSession* s = GetAcquisitionsSession();
    // Both modes ask for the title's record: without one the change waits.
    if (s == nullptr || !s->HasLibrary() || s->SerialDocument() == 0)
        return;
    // The new sort is kept even if the fetch below fails, and the destructor stores it.
    if (auto* combo = dynamic_cast<AExpand_Combo*>(Child(kSortCombo)))
        sortType_ = search::CutWhole(combo->SelectedCode(), kSortTypeWidth);
    if (Fetch(mode_ == kDocumentMode, s->SubscriptionSequence(), s->SubscriptionKey()) == 0)
        Fill();
}

// The key is built from the session, not from key_, so that a first copy can be added to an empty
// list. Sequence and sub-number keep their defaults because the new copy has none yet.
void SubscrList::OnAdd() {
    if (!ControlUsable(*this, kAdd) || form_ == nullptr)
        return;
    const AcquisitionsSession* s = GetAcquisitionsSession();
    if (s == nullptr)
        return;
    SubscriptionCopyKey key;
    if (mode_ == kDocumentMode) {
        key.document = s->SerialDocument();
    } else {
        key.document = s->OrderDocument();
        key.orderNumber = s->OrderNumber();
    }
    // A 1 means the form is now in add mode. The list stays disabled until RefreshAfterEdit, so
    // that no selection change can replace the copy being entered.
    if (form_->LoadDefaults(key) == 1)
        SetFormEnabled(0);
}

void SubscrList::OnDuplicate() {
    if (!ControlUsable(*this, kDuplicate) || form_ == nullptr)
        return;
    // A blank key_ from a placeholder is turned away by the form's Begin, which returns 0 and so
    // leaves the list enabled.
    if (form_->DuplicateCopy(key_) == 1)
        SetFormEnabled(0);
}

// Deletes in up to two steps: a plain delete and, if the server reports routing lists, a forced
// one after a second question. The list is then reread without a position, as the copy it stood on
// is gone.
void SubscrList::OnDelete() {
    if (!ControlUsable(*this, kDelete) || road_.Running())
        return;
    // Answer 2 stops the deletion; any other goes on.
    if (ShowMessage(this, "DeleteSubscriptionConfirm", "") == 2)
        return;
    // key_.document is 0 on a placeholder, so a selected line alone is not enough.
    if (List().GetCurSel() < 0 || key_.document == 0)
        return;
    const std::string library = Library();
    // A copy is needed: reread runs OnSelChange, which overwrites key_, and the forced delete
    // below must still name the same copy.
    const SubscriptionCopyKey key = key_;
    auto& copies = C0131Request::Instance();
    HideBubbleMessage();
    bool forced = false;
    const auto reread = [this] {
        if (Fetch(false, 0, 0) == 0)
            Fill();
    };
    auto outcome = road_.Run(
        this,
        [&](RequestResult& out) {
            copies.Delete(out, library, key.document, key.sequence, key.subNumber);
            // The copy has routing lists: the user decides below.
            if (out.status == 21) {
                // Setting the status to 0 lets the road end as done without reporting an error;
                // `forced` remembers that nothing has been deleted yet.
                forced = true;
                out.status = 0;
            }
        },
        reread);
    if (outcome != ChangingRequestRoad::Outcome::kDone)
        return;
    if (forced) {
        MessageEntry entry;
        TextTable* table = GetTextTable();
        // The question is asked only if one of the two lookups finds its text. Where neither does,
        // the forced delete follows without a second question.
        const bool asks = table != nullptr && (table->FindEntry("DeleteSubHasRouting", entry, "message.dat", 0) == 1 ||
                                               table->FindEntry("DeleteSubHasRouting", entry, "message.dat", 1) == 1);
        if (asks && ShowMessage(this, "DeleteSubHasRouting", "") == 2)
            return;
        outcome = road_.Run(
            this,
            [&](RequestResult& out) { copies.FrcDelete(out, library, key.document, key.sequence, key.subNumber); },
            reread);
        if (outcome != ChangingRequestRoad::Outcome::kDone)
            return;
    }
    if (AcquisitionsSession* s = GetAcquisitionsSession())
        s->SetSerial(s->SerialDocument());
    reread();
    // The tree's count of the copies follows.
    RefreshActiveNavigateTree();
}

void SubscrList::OnPrint() {
    if (!ControlUsable(*this, kPrint))
        return;
    PrintManager* manager = GetPrintManager();
    requests::PrintoutParams params;
    // Without a print manager the request is still sent, with default parameters, and its errors
    // are still shown; only the printing at the end falls away.
    if (manager != nullptr) {
        manager->LoadPrintoutParams("CopyInfo");
        params = manager->RequestParams();
    }
    const std::string library = Library();
    auto& request = C0135Request::Instance();
    RequestResult out;
    HideBubbleMessage();
    BeginServerWait();
    request.Execute(out, library, key_.document, key_.sequence, key_.subNumber, params);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return;
    }
    const std::string file = request.GetRecord().printoutFile;
    // A successful request may name no file, and then nothing is printed.
    if (manager != nullptr && !file.empty())
        manager->PrintServerFile(library, file, 1);
}

void SubscrList::OnOpenAll() {
    if (!ControlUsable(*this, kOpenAll))
        return;
    RequestResult out;
    HideBubbleMessage();
    BeginServerWait();
    // Works on the server for the selected copy. The list is not reread, so only a failure is
    // visible here.
    C0301Request::Instance().Execute(out, Library(), key_.document, key_.sequence, key_.subNumber);
    EndServerWait();
    if (out.status != 0)
        ShowRequestError(this, out, true);
}

// The form's way back to the list, which was disabled while a copy was being entered. A sequence
// of 0 or more names a stored copy to stand on; a negative one, as sent by Cancel, means that
// nothing was stored.
void SubscrList::RefreshAfterEdit(long sequence, long subNumber) {
    SetFormEnabled(1);
    if (HostedMode() == 0)
        if (AMDIMainFrame* frame = GetMainFrame())
            frame->ActivateViewPane(true, 0);
    if (sequence >= 0) {
        if (Fetch(true, sequence, subNumber) == 0)
            Fill();
        // A stored copy: the tree's count of the copies follows.
        RefreshActiveNavigateTree();
        return;
    }
    // Nothing changed on the server, so the lines stay. OnSelChange shows the selected copy again
    // and so replaces the abandoned input in the form.
    List().SetFocus();
    OnSelChange();
}

// Handled commands return true; everything else goes on to the base class.
bool SubscrList::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (code == win::notify::Clicked) {
        switch (id) {
        case kAdd: OnAdd(); return true;
        case kDuplicate: OnDuplicate(); return true;
        case kDelete: OnDelete(); return true;
        case kPrint: OnPrint(); return true;
        case kOpenAll: OnOpenAll(); return true;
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

// --- Subscription --------------------------------------------------------------------------------

Subscription::Subscription() : ABaseFormView("Subscription", (RegisterSerialTemplates(), kTemplate)) {
    AddTabCtrl(kTabs, 1);
    AddTabBrowser(kBrowser);
}

void Subscription::OnInitialUpdate() {
    // Read before the base call, so that the tab focus is set on the first run only.
    const bool first = !IsInitialised();
    ABaseFormView::OnInitialUpdate();
    // The pane's page tabs may take the form's first focus.
    if (first)
        if (auto* browser = dynamic_cast<ATabBrowser*>(Child(kBrowser)))
            browser->SetTabFocus(1);
}

void Subscription::AddToResizer() {
    for (int id : {kTabs, kBrowser}) Resizer().AddControl(Child(id), 15, id);
}

// Works from the session alone and has no link to the list. Success returns early, so the clearing
// at the end serves both a session without a current copy and a failed request.
void Subscription::RefreshForm() {
    SetFormEnabled(1);
    auto* browser = dynamic_cast<ATabBrowser*>(Child(kBrowser));
    const AcquisitionsSession* s = GetAcquisitionsSession();
    if (s != nullptr && s->HasLibrary() && s->SerialDocument() != 0 && s->SubscriptionSequence() != 0) {
        auto& request = C0153Request::Instance();
        RequestResult out;
        HideBubbleMessage();
        BeginServerWait();
        request.Execute(out, s->Library(), s->SerialDocument(), s->SubscriptionSequence(), s->SubscriptionKey());
        EndServerWait();
        if (out.status == 0) {
            if (browser != nullptr)
                browser->SetHtmlText(request.Description());
            return;
        }
        ShowRequestError(this, out, true);
    }
    if (browser != nullptr)
        browser->ClearPages();
    SetFormEnabled(0);
}

// --- The tree pages ------------------------------------------------------------------------------

namespace {

// On the serial tree the copies of the title; on the order tree those of the order.
class PagedSubscrList : public SubscrList, public DeskPagePart {
  public:
    // The type of the page set decides the mode: the serial tree's pages give the title's copies,
    // any other set those of an order.
    void SetPageSet(TreePageSet* pages) override {
        SetTreePageSet(pages);
        SetListMode(dynamic_cast<SerialTreePages*>(pages) != nullptr ? kDocumentMode : kOrderMode);
    }
    // Sets both directions of the link, list to form and form to list, and copies the mode, since
    // the form needs all three before it shows a copy.
    void LinkDetail(win::Window* view) override {
        if (auto* form = dynamic_cast<SubscrListExpand*>(view)) {
            SetExpandForm(form);
            form->SetListForm(this);
            form->SetListMode(ListMode());
        }
    }
};

class PagedSubscrListExpand : public SubscrListExpand, public DeskPagePart {
  public:
    void SetPageSet(TreePageSet* pages) override { SetTreePageSet(pages); }
    // The mirror of LinkDetail. Either call makes the complete link, and in both the mode is taken
    // from the list.
    void LinkList(win::Window* view) override {
        if (auto* list = dynamic_cast<SubscrList*>(view)) {
            SetListForm(list);
            list->SetExpandForm(this);
            SetListMode(list->ListMode());
        }
    }
};

// Needs no link to another view, because its copy comes from the session.
class PagedSubscription : public Subscription, public DeskPagePart {
  public:
    void SetPageSet(TreePageSet* pages) override { SetTreePageSet(pages); }
};

}  // namespace

// The names equal those the views pass to ABaseFormView. The paged classes are registered, not
// their bases, because only they take a page set and link themselves to each other.
void RegisterSubscriptionViews() {
    RegisterDeskView("SubscrList", DeskViewMaker<PagedSubscrList>());
    RegisterDeskView("SubscrListExpand", DeskViewMaker<PagedSubscrListExpand>());
    RegisterDeskView("Subscription", DeskViewMaker<PagedSubscription>());
}

}  // namespace vorla::murek
