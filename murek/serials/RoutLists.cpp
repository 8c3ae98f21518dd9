// The routing lists of a title and of its subscription copy.
#include <algorithm>

#include "acquisitions/requests/SerialListPageRequests.h"
#include "core/BusyIndicator.h"
#include "core/TextTable.h"
#include "forms/AListBox.h"
#include "murek/orders/AcquisitionsSession.h"
#include "murek/requests/RoutingListRequests.h"
#include "murek/serials/RoutingForms.h"
#include "murek/serials/SerialForms.h"
#include "platform/win/Controls.h"
#include "print/PrintManager.h"
#include "search/ServerListRoad.h"
#include "shell/AMDIMainFrame.h"

namespace vorla::murek {

namespace win = vorla::win;
using requests::RequestResult;
using search::ControlUsable;
using search::EnableChild;
using Outcome = ChangingRequestRoad::Outcome;

RoutingListKey ParseRoutingListKey(std::string_view line) {
    return {search::KeyNumber(line, 0, 9), search::KeyNumber(line, 9, 5), search::KeyNumber(line, 14, 2)};
}

RoutingMemberKey ParseRoutingMemberKey(std::string_view line) {
    return {ParseRoutingListKey(line), search::KeyText(line, 16, 12)};
}

namespace {

const AcquisitionsSession* Session() { return GetAcquisitionsSession(); }
std::string Library() { return Session() != nullptr ? Session()->Library() : std::string(); }
long Title() { return Session() != nullptr ? Session()->SerialDocument() : 0; }

void ActivateRow(ABaseFormView& form, int row) {
    if (form.HostedMode() != 0)
        return;
    if (AMDIMainFrame* frame = GetMainFrame())
        frame->ActivateViewPane(true, row);
}

// The routing list's printout.
void PrintRoutingList(ABaseFormView& form, const RoutingListKey& key) {
    PrintManager* manager = GetPrintManager();
    requests::PrintoutParams params;
    if (manager != nullptr) {
        manager->LoadPrintoutParams("RoutList");
        params = manager->RequestParams();
    }
    auto& request = C0320Request::Instance();
    RequestResult out;
    form.HideBubbleMessage();
    BeginServerWait();
    request.Execute(out, Library(), key.document, key.sequence, key.number, params);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(&form, out, true);
        return;
    }
    if (manager != nullptr && !request.PrintFileName().empty())
        manager->PrintServerFile(Library(), request.PrintFileName(), 1);
}

// Asks about an unsaved member order before another list is shown: false to stay.
bool SettleMemberOrder(ABaseFormView& list, RoutListExpand* form, std::string_view question) {
    if (form == nullptr || !form->MemberOrderChanged())
        return true;
    const int answer = ShowMessage(&list, question, "");
    if (answer == 3)
        return false;
    if (answer == 1)
        form->ApplyMemberOrder();
    return true;
}

void MoveLine(AListBox& list, int step) {
    const int index = list.GetCurSel();
    const int target = index + step;
    if (index < 0 || target < 0 || target >= list.LineCount())
        return;
    std::string line;
    list.SelectLine(line, index);
    list.DeleteLine(index);
    list.InsertLine(line, target);
    list.SetCurSel(target);
}

}  // namespace

// --- RoutList ------------------------------------------------------------------------------------

RoutingListPage::RoutingListPage(const char* name, int templateId, Buttons buttons)
    : ABaseFormView(name, templateId), buttons_(buttons) {}

void RoutingListPage::OnAdd() {
    if (!ControlUsable(*this, buttons_.add) || form_ == nullptr)
        return;
    const bool selected = List().GetCurSel() >= 0 && key_.document != 0;
    const RoutingListKey key = selected ? key_ : RoutingListKey{Title(), 0, 0};
    if (form_->NewRoutingList(key.document, key.sequence, key.number) == 1)
        SetFormEnabled(0);
}

void RoutingListPage::OnDuplicate() {
    if (!ControlUsable(*this, buttons_.duplicate) || form_ == nullptr)
        return;
    if (form_->DuplicateRoutingList(key_.document, key_.sequence, key_.number) == 1)
        SetFormEnabled(0);
}

void RoutingListPage::OnDelete() {
    if (!ControlUsable(*this, buttons_.del) || road_.Running())
        return;
    if (ShowMessage(this, "DeleteRoutConfirm", "") == 2)
        return;
    const RoutingListKey key = key_;
    const std::string library = Library();
    HideBubbleMessage();
    const Outcome outcome = road_.Run(
        this, [&](RequestResult& out) { C0311Request::Instance().Delete(out, library, key.document, key.sequence, key.number); },
        [this] { RefreshForm(); });
    if (outcome != Outcome::kDone)
        return;
    if (FetchAfterDelete(key) == 0)
        Fill();
}

void RoutingListPage::DropLines() {
    List().FreeLines();
    key_ = {};
    previous_ = -1;
    UpdateButtons();
    if (form_ != nullptr)
        form_->ClearForm();
}

RoutList::RoutList()
    : RoutingListPage("RoutList", (RegisterSerialTemplates(), kTemplate), {kAdd, kDuplicate, kDelete}) {
    AddTabCtrl(kTabs, 1);
    AddListBox(kList, false, true);
    for (int id : {kAdd, kDuplicate, kDelete, kPrint}) AddButton(id);
}

RoutList::~RoutList() {
    if (auto* list = dynamic_cast<AListBox*>(Child(kList)))
        list->SetOwnerData(nullptr);
}

AListBox& RoutList::List() { return static_cast<AListBox&>(*GetControl(kList, BDLG_ALISTBOX)); }

void RoutList::AddToResizer() {
    for (int id : {kTabs, kList}) Resizer().AddControl(Child(id), 15, id);
    for (int id : {kAdd, kDuplicate, kDelete, kPrint}) Resizer().AddControl(Child(id), 6, id);
}

void RoutList::OnInitialUpdate() {
    const bool first = !IsInitialised();
    ABaseFormView::OnInitialUpdate();
    if (first)
        List().SetOwnerData(&C0305Request::Instance());
}

int RoutList::Fetch(long sequence, long number) {
    auto& request = C0305Request::Instance();
    const bool fits = request.SetInput(Library(), Title());
    if (sequence != 0)
        request.SetPosition(sequence, number);
    return search::LoadFirstPage(*this, request, fits);
}

void RoutList::Fill() {
    auto& request = C0305Request::Instance();
    search::ShowLoadedList(List(), request, search::ListFill::kPlaceholders, request.SelectedPosition());
    // The line the server chose is read at once, so that the form below can show it.
    const int index = List().GetCurSel();
    if (search::IsPlaceholderSelected(List(), index))
        search::LoadPlaceholderPages(this, List(), {index});
    OnSelChange();
}

void RoutList::RefreshForm() {
    SetFormEnabled(1);
    if (Library().empty() || Title() == 0) {
        List().ResetEmptyLines(0, true);
        SetFormEnabled(0);
        if (form_ != nullptr)
            form_->ClearForm();
        return;
    }
    if (Fetch(0, 0) == 0)
        Fill();
    else
        DropLines();
}

void RoutList::UpdateButtons() {
    EnableChild(*this, kAdd, true);
    const bool selected = List().LineCount() > 0 && List().GetCurSel() >= 0;
    for (int id : {kDuplicate, kDelete, kPrint}) EnableChild(*this, id, selected);
}

void RoutList::OnSelChange() {
    AListBox& list = List();
    if (!SettleMemberOrder(*this, form_, "SaveRoutListChanges")) {
        if (previous_ >= 0 && previous_ < list.LineCount())
            list.SetCurSel(previous_);
        return;
    }
    const int index = list.GetCurSel();
    if (index >= 0 && index < list.LineCount() && search::IsPlaceholderSelected(list, index)) {
        key_ = {};
        return;
    }
    key_ = index >= 0 && index < list.LineCount() ? ParseRoutingListKey(search::LineKeyText(list, index))
                                                  : RoutingListKey{};
    UpdateButtons();
    previous_ = index;
    if (form_ != nullptr)
        form_->ShowRoutingList(key_.document, key_.sequence, key_.number);
}


void RoutList::OnPrint() {
    if (ControlUsable(*this, kPrint))
        PrintRoutingList(*this, key_);
}

void RoutList::RefreshAfterEdit(long sequence, long number, int focus) {
    SetFormEnabled(1);
    ActivateRow(*this, 0);
    if (focus != 0) {
        List().SetFocus();
        OnSelChange();
        return;
    }
    if (Fetch(sequence, number) == 0)
        Fill();
}

bool RoutList::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (code == win::notify::Clicked) {
        switch (id) {
        case kAdd: OnAdd(); return true;
        case kDuplicate: OnDuplicate(); return true;
        case kDelete: OnDelete(); return true;
        case kPrint: OnPrint(); return true;
        default: break;
        }
    }
    if (id == kList && code == win::notify::ListSelChange) {
        OnSelChange();
        return true;
    }
    return ABaseFormView::OnCommand(id, code, control, result);
}

// --- RoutListSubscription ------------------------------------------------------------------------

RoutListSubscription::RoutListSubscription()
    : RoutingListPage("RoutListSubscription", (RegisterSerialTemplates(), kTemplate), {kAdd, kDuplicate, kDelete}) {
    AddTabCtrl(kTabs, 1);
    AddListBox(kList, false, true);
    for (int id : {kAdd, kDuplicate, kDelete, kPrint, kApply}) AddButton(id);
    AddBitmapButton(kUp, 544);
    AddBitmapButton(kDown, 508);
}

RoutListSubscription::~RoutListSubscription() = default;

AListBox& RoutListSubscription::List() { return static_cast<AListBox&>(*GetControl(kList, BDLG_ALISTBOX)); }

void RoutListSubscription::AddToResizer() {
    for (int id : {kTabs, kList}) Resizer().AddControl(Child(id), 15, id);
    for (int id : {kAdd, kDuplicate, kDelete, kPrint, kApply, kUp, kDown}) Resizer().AddControl(Child(id), 6, id);
}

void RoutListSubscription::OnInitialUpdate() {
    const bool first = !IsInitialised();
    ABaseFormView::OnInitialUpdate();
    if (first)
        EnableChild(*this, kApply, false);
}

int RoutListSubscription::Fetch(long number) {
    const AcquisitionsSession* s = Session();
    RequestResult out;
    HideBubbleMessage();
    BeginServerWait();
    C0340Request::Instance().Get(out, Library(), Title(), s != nullptr ? s->SubscriptionSequence() : 0,
                                 s != nullptr ? s->SubscriptionKey() : 0, number);
    EndServerWait();
    if (out.status != 0)
        ShowRequestError(this, out, true);
    return out.status;
}

void RoutListSubscription::Fill() {
    AListBox& list = List();
    list.FreeLines();
    const auto& entries = C0340Request::Instance().Entries();
    if (entries.HasHeading())
        list.SetHeaderFormat(entries.Heading());
    for (const std::string& line : entries.Texts()) list.AddLine(line);
    if (list.LineCount() > 0)
        list.SetCurSel(0);
    OnSelChange();
}

void RoutListSubscription::RefreshForm() {
    SetFormEnabled(1);
    const AcquisitionsSession* s = Session();
    if (Library().empty() || Title() == 0 || s == nullptr || s->SubscriptionSequence() == 0 ||
        s->SubscriptionKey() == 0) {
        List().FreeLines();
        SetFormEnabled(0);
        if (form_ != nullptr)
            form_->ClearForm();
        return;
    }
    if (Fetch(0) == 0) {
        Fill();
        orderChanged_ = false;
        EnableChild(*this, kApply, false);
    } else {
        DropLines();
        orderChanged_ = false;
        EnableChild(*this, kApply, false);
    }
}

void RoutListSubscription::UpdateButtons() {
    EnableChild(*this, kAdd, true);
    AListBox& list = List();
    const int index = list.GetCurSel();
    const bool selected = list.LineCount() > 0 && index >= 0;
    for (int id : {kDuplicate, kDelete, kPrint}) EnableChild(*this, id, selected);
    EnableChild(*this, kUp, selected && list.LineCount() > 1 && index > 0);
    EnableChild(*this, kDown, selected && list.LineCount() > 1 && index < list.LineCount() - 1);
}

void RoutListSubscription::OnSelChange() {
    AListBox& list = List();
    if (!SettleMemberOrder(*this, form_, "SaveMemberListChanges")) {
        if (previous_ >= 0 && previous_ < list.LineCount())
            list.SetCurSel(previous_);
        return;
    }
    const int index = list.GetCurSel();
    key_ = index >= 0 && index < list.LineCount() ? ParseRoutingListKey(search::LineKeyText(list, index))
                                                  : RoutingListKey{};
    UpdateButtons();
    previous_ = index;
    if (form_ != nullptr)
        form_->ShowRoutingList(key_.document, key_.sequence, key_.number);
}


void RoutListSubscription::OnPrint() {
    if (ControlUsable(*this, kPrint))
        PrintRoutingList(*this, key_);
}

void RoutListSubscription::OnMove(int step) {
    if (!ControlUsable(*this, step < 0 ? kUp : kDown))
        return;
    MoveLine(List(), step);
    previous_ = List().GetCurSel();
    UpdateButtons();
    orderChanged_ = true;
    EnableChild(*this, kApply, true);
    List().SetFocus();
}

void RoutListSubscription::OnApply() {
    if (!ControlUsable(*this, kApply) || road_.Running())
        return;
    auto& request = C0340Request::Instance();
    request.ClearSortList();
    AListBox& list = List();
    const int lines = list.LineCount();
    for (int i = 0; i < lines && static_cast<std::size_t>(i) < kRoutingTableSlots; ++i)
        request.AddSortEntry(ParseRoutingListKey(search::LineKeyText(list, i)).number);
    if (static_cast<std::size_t>(lines) > kRoutingTableSlots)
        ShowMessage(this, "RoutingOrderCut", "d", {static_cast<int>(kRoutingTableSlots)});
    const AcquisitionsSession* s = Session();
    const std::string library = Library();
    const long title = Title(), sequence = s != nullptr ? s->SubscriptionSequence() : 0;
    HideBubbleMessage();
    const Outcome outcome =
        road_.Run(this, [&](RequestResult& out) { request.Sort(out, library, title, sequence); }, [this] { RefreshForm(); });
    if (outcome != Outcome::kDone)
        return;
    if (Fetch(key_.number) == 0) {
        Fill();
        orderChanged_ = false;
        EnableChild(*this, kApply, false);
    }
}

int RoutListSubscription::CanClose() {
    if (!orderChanged_)
        return 1;
    const int answer = ShowMessage(this, "SaveRoutListChanges", "");
    if (answer == 3)
        return 0;
    if (answer == 1)
        OnApply();
    return 1;
}

void RoutListSubscription::RefreshAfterEdit(long number, int focus) {
    SetFormEnabled(1);
    ActivateRow(*this, 0);
    if (focus != 0) {
        List().SetFocus();
        OnSelChange();
        return;
    }
    if (Fetch(number) == 0)
        Fill();
}

bool RoutListSubscription::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (code == win::notify::Clicked) {
        switch (id) {
        case kAdd: OnAdd(); return true;
        case kDuplicate: OnDuplicate(); return true;
        case kDelete: OnDelete(); return true;
        case kPrint: OnPrint(); return true;
        case kApply: OnApply(); return true;
        case kUp: OnMove(-1); return true;
        case kDown: OnMove(1); return true;
        default: break;
        }
    }
    if (id == kList && code == win::notify::ListSelChange) {
        OnSelChange();
        return true;
    }
    return ABaseFormView::OnCommand(id, code, control, result);
}

}  // namespace vorla::murek
