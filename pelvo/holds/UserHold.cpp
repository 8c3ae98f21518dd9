// The patron's hold requests and the selected request.
#include "pelvo/holds/UserHold.h"

#include <array>
#include <cstdlib>

#include "circulation/HoldServices.h"
#include "core/BusyIndicator.h"
#include "core/ClientSettings.h"
#include "core/TextTable.h"
#include "forms/AListBox.h"
#include "forms/ATabBrowser.h"
#include "pelvo/desk/CirculationContext.h"
#include "pelvo/desk/DeskOutputs.h"
#include "pelvo/desk/DeskPageSets.h"
#include "pelvo/desk/PelvoMainFrame.h"
#include "pelvo/holds/Holds.h"
#include "pelvo/requests/PatronListServices.h"
#include "picklists/KeyPagedList.h"
#include "requests/ItemLookupServices.h"
#include "search/ServerListRoad.h"
#include "shell/AMDIMainFrame.h"

namespace vorla::pelvo {

namespace win = vorla::win;
namespace cmd = vorla::win::cmd;
using requests::RequestResult;
using search::ControlUsable;
using R = C0421Record;

namespace {

CirculationContext& Context() { return *GetCirculationContext(); }
bool HasPatron() {
    const CirculationContext* c = GetCirculationContext();
    return c != nullptr && c->HasCurrentPatron() && c->HasLibrary();
}

constexpr int kRequestScreen = 0, kItemScreen = 1;
constexpr int kCodeList = 1010;

const HoldField kUserHoldFields[] = {
    {{6563, 6564, FieldKind::kEdit, &TextField<R, &R::author>, nullptr, 50}},
    {{6921, 6923, FieldKind::kEdit, &TextField<R, &R::title>, nullptr, 100}},
    {{6808, 6809, FieldKind::kEdit, &TextField<R, &R::pages>, nullptr, 30}},
    {{6764, 6765, FieldKind::kEdit, &TextField<R, &R::note1>, nullptr, 50}},
    {{6781, 6783, FieldKind::kEdit, &TextField<R, &R::note2>, nullptr, 50}},
    {{6782, 6784, FieldKind::kEdit, &TextField<R, &R::requesterName>, nullptr, 100}},
    {{6833, 6837, FieldKind::kEdit, &TextField<R, &R::requesterId>, nullptr, 12}, true, ReadBack::kNone},
    {{6880, 0, FieldKind::kEdit, &TextField<R, &R::patronName>, nullptr, 100}, true, ReadBack::kNone},
    {{6891, 6895, FieldKind::kDateEdit, nullptr, &NumberField<R, &R::requestDate>, 8, nullptr, 2}},
    {{6685, 6686, FieldKind::kDateEdit, nullptr, &NumberField<R, &R::endRequestDate>, 8, nullptr, 3}},
    {{6707, 6708, FieldKind::kDateEdit, nullptr, &NumberField<R, &R::holdDate>, 8, nullptr, 5}, true},
    {{6661, 6662, FieldKind::kDateEdit, nullptr, &NumberField<R, &R::endHoldDate>, 8, nullptr, 6}, true},
    {{6834, 6838, FieldKind::kExpand, &TextField<R, &R::pickupLocation>, nullptr, 5, "HOLD-PICKUP-LOCATION", 4,
      kRequestScreen, "", kCodeList}},
    {{6906, 6909, FieldKind::kExpand, &TextField<R, &R::status>, nullptr, 1, "HOLD-STATUS", 7, kRequestScreen, "",
      kCodeList}},
    {{6848, 6851, FieldKind::kExpand, &TextField<R, &R::printStatus>, nullptr, 1, "PRINT-STATUS", 8, kRequestScreen,
      "", kCodeList}},
    {.row = {6881, 6884, FieldKind::kExpand, &TextField<R, &R::recallType>, nullptr, 2, "RECALL-TYPE", 9,
             kRequestScreen, "", kCodeList},
     .editMode = 2},
    {{6861, 6862, FieldKind::kExpand, nullptr, &NumberField<R, &R::priority>, 2, "HOLD-PRIORITY", 10, kRequestScreen,
      "", kCodeList},
     false,
     ReadBack::kCut,
     "%02ld"},
    {{6917, 6916, FieldKind::kExpand, &TextField<R, &R::subLibrary>, nullptr, 5, "SUB-LIBRARY", 11, kItemScreen, "",
      kCodeList}},
    {{6752, 6753, FieldKind::kExpand, &TextField<R, &R::code2d>, nullptr, 2, "ITEM-STATUS", 12, kItemScreen, "",
      kCodeList}},
    {{6008, 6009, FieldKind::kExpand, &TextField<R, &R::code2e>, nullptr, 2, "ITEM-PROCESS-STATUS", 13, kItemScreen,
      "", kCodeList}},
    {{6618, 6616, FieldKind::kExpand, &TextField<R, &R::code5c>, nullptr, 5, "ITEM-COLLECTION-BY-LIBRARY", 14,
      kItemScreen, "", kCodeList}},
    {{6648, 6647, FieldKind::kEdit, nullptr, &NumberField<R, &R::number5>, 5, nullptr, 15, kItemScreen}},
    {{6934, 6933, FieldKind::kEdit, &TextField<R, &R::year>, nullptr, 9, nullptr, 16, kItemScreen}},
    {{6930, 6931, FieldKind::kEdit, &TextField<R, &R::volume>, nullptr, 20, nullptr, 17, kItemScreen}},
    {{6015, 6016, FieldKind::kEdit, &TextField<R, &R::part>, nullptr, 20, nullptr, 18, kItemScreen}},
    {{6735, 6736, FieldKind::kEdit, &TextField<R, &R::issueNumber>, nullptr, 20, nullptr, 19, kItemScreen}},
};

HoldFormIds UserHoldIds() {
    HoldFormIds ids;
    ids.tabs = UserHoldExpand::kTabs;
    ids.screens = 3;
    ids.update = UserHoldExpand::kUpdate;
    ids.rush = 6481;
    ids.endHold = UserHoldExpand::kEndHold;
    ids.pickup = UserHoldExpand::kPickup;
    ids.subLibrary = 6917;
    ids.collection = 6618;
    ids.openDate = 6796;
    ids.sendAction = 6898;
    ids.labels = {6797, 6899};
    // The tab control, the summary and the long texts. The first note keeps its width:
    // the second stands beside it on its row, and both growing would run one under the other.
    ids.wide = {UserHoldExpand::kTabs, UserHoldExpand::kBrowser, 6563, 6921, 6808, 6781, 6782, 6880};
    return ids;
}

// The first 19 characters of a line: the key a next page starts after.
bool HasRequestKey(const std::string& line) { return ParseUserHoldKey(line.c_str()).documentNumber != 0; }

}  // namespace

HoldRequestKey ParseUserHoldKey(const char* line) {
    UserHoldLine parsed;
    ParseUserHoldLine(parsed, line);
    return HoldKeyOf(parsed);
}

// --- UserHold ---------------------------------------------------------------------------------

UserHold::UserHold() : ABaseFormView("UserHold", (RegisterHoldTemplates(), kTemplate)) {
    AddTabCtrl(kTabs, 1);
    AddListBox(kList);
    for (int id : {kDelete, kGoItem, kGoItemRequests, kPrintSlip, kLog}) AddButton(id);
    picklists::PagedListDescription description;
    description.fetch = [](const std::string* boundary, bool, picklists::ListPage& page) {
        auto& request = C0405Request::Instance();
        RequestResult out;
        const std::string start = boundary != nullptr ? boundary->substr(0, RequestKey::kTextLength) : "";
        BeginServerWait();
        request.List(out, Context().libraryCode, Context().patronId, start);
        EndServerWait();
        page.items = request.Items().All();
        page.moreAfter = request.MoreFlag();
        return out;
    };
    description.continuable = [](const std::string& boundary) { return HasRequestKey(boundary); };
    // A page from the last line's key may begin with that line.
    description.furtherFrom = 2;
    description.quietFurther = true;
    paging_ = std::make_unique<picklists::KeyPagedList>(*this, std::move(description));
}

UserHold::~UserHold() = default;

AListBox& UserHold::List() { return static_cast<AListBox&>(*GetControl(kList, BDLG_ALISTBOX)); }

void UserHold::LinkDetail(win::Window* detail) {
    detail_ = dynamic_cast<UserHoldExpand*>(detail);
    if (detail_ != nullptr)
        detail_->SetListForm(this);
}

void UserHold::OnInitialUpdate() {
    const bool first = !IsInitialised();
    ABaseFormView::OnInitialUpdate();
    if (!first)
        return;
    for (const FormControlRecord& r : ControlRecords()) SetControlScreen(r.controlId, 0);
    ShowScreen(FirstScreen());
    for (int id : {kDelete, kGoItem, kGoItemRequests, kPrintSlip, kLog}) EnableControl(id, false);
}

void UserHold::AddToResizer() {
    const int wide = anchor::Left | anchor::Right | anchor::Top | anchor::Bottom;
    Resizer().AddControl(Child(kTabs), wide, kTabs);
    Resizer().AddControl(Child(kList), wide, kList);
    for (int id : {kDelete, kGoItem, kGoItemRequests, kPrintSlip, kLog})
        Resizer().AddControl(Child(id), anchor::Right | anchor::Top, id);
}

bool UserHold::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (id == kList && code == win::notify::ListSelChange) {
        OnSelectionChanged();
        return true;
    }
    if (id == kList && code == kListWantsMoreAfter) {
        OnListEndReached();
        return true;
    }
    if (code == win::notify::Clicked) {
        switch (id) {
        case kDelete: OnDelete(); return true;
        case kGoItem: OnGoItem(); return true;
        case kGoItemRequests: OnGoItemRequests(); return true;
        case kPrintSlip: OnPrintSlip(); return true;
        case kLog: OnCirculationLog(); return true;
        default: break;
        }
    }
    return ABaseFormView::OnCommand(id, code, control, result);
}

void UserHold::RefreshForm() {
    SetFormEnabled(1);
    if (!HasPatron()) {
        ClearList();
        return;
    }
    HideBubbleMessage();
    if (paging_->First(List(), true).status != 0) {
        ClearList();
        return;
    }
    OnSelectionChanged();
}

void UserHold::ClearList() {
    List().FreeLines();
    key_ = {};
    SetFormEnabled(0);
    if (detail_ != nullptr)
        detail_->Clear();
}

void UserHold::ReloadKeepingSelection() {
    SetFormEnabled(1);
    if (AMDIMainFrame* frame = GetMainFrame())
        frame->ActivateViewPane(true, 0);
    if (!HasPatron()) {
        ClearList();
        return;
    }
    if (!paging_->Reload(List())) {
        ClearList();
        return;
    }
    OnSelectionChanged();
}

void UserHold::OnSelectionChanged() {
    AListBox& list = List();
    const int selected = list.GetFirstSelected();
    std::string text;
    if (selected >= 0)
        list.GetLineText(text, selected);
    key_ = ParseUserHoldKey(selected >= 0 ? text.c_str() : nullptr);
    for (int id : {kDelete, kGoItem, kPrintSlip, kLog}) EnableControl(id, selected >= 0);
    EnableControl(kGoItemRequests, selected >= 0 && key_.active == 'Y');
    if (detail_ != nullptr)
        detail_->ShowHold(key_);
}

void UserHold::OnListEndReached() {
    if (!HasPatron() || List().LineCount() == 0)
        return;
    HideBubbleMessage();
    paging_->Next(List());
}

void UserHold::OnDelete() {
    if (!ControlUsable(*this, kDelete) || List().GetFirstSelected() < 0)
        return;
    if (ShowMessageAnswer(this, "ConfirmHoldDelete", "") != cmd::Yes)
        return;
    const HoldRequestKey key = key_;
    const HoldDeletion deletion = DeleteHoldRequest(this, key, "HoldList");
    if (!deletion.deleted)
        return;
    if (key.kind == 'T') {
        ReloadKeepingSelection();
    } else {
        AListBox& list = List();
        const int index = list.GetFirstSelected();
        list.DeleteLine(index);
        if (list.LineCount() > 0)
            list.SetCurSel(index < list.LineCount() ? index : list.LineCount() - 1);
        OnSelectionChanged();
    }
    // The tree's "Hold requests (n)" counts what is left.
    RefreshPatronTreeTitles();
    PrintDueDeletionLetter(deletion);
}

void UserHold::OnPrintSlip() {
    if (!ControlUsable(*this, kPrintSlip) || List().GetFirstSelected() < 0)
        return;
    PrintHoldSlip(this, Context().libraryCode, key_, "HoldSlip", " ");
}

void UserHold::GoItem(int treeItem) {
    CirculationContext& c = Context();
    if (c.LoadItemByKey(this, c.libraryCode, key_.documentNumber, key_.itemSequence) != 0)
        return;
    if (AMDIMainFrame* frame = GetMainFrame())
        frame->ShowMainTab(PelvoMainFrame::kItemTab, treeItem);
    SendToNavigationView(c.libraryCode, std::to_string(key_.documentNumber), 1);
}

void UserHold::OnGoItem() {
    if (!ControlUsable(*this, kGoItem) || List().GetFirstSelected() < 0)
        return;
    GoItem(0);
}

void UserHold::OnGoItemRequests() {
    if (!ControlUsable(*this, kGoItemRequests) || List().GetFirstSelected() < 0)
        return;
    // The item's hold list selects this request once, for this item only.
    CirculationContext& c = Context();
    c.chosenRequest = key_.requestSequence;
    c.chosenRequestDocument = key_.documentNumber;
    c.chosenRequestItem = key_.itemSequence;
    GoItem(2);
}

void UserHold::OnCirculationLog() {
    if (!ControlUsable(*this, kLog) || List().GetFirstSelected() < 0)
        return;
    auto* pages = dynamic_cast<UserTreePages*>(pages_);
    if (pages == nullptr)
        if (PelvoMainFrame* frame = GetPelvoMainFrame())
            pages = &frame->UserPages();
    if (pages == nullptr)
        return;
    const CirculationContext& c = Context();
    pages->ShowCirculationLog(HoldLogObject(c.libraryCode, c.patronId, key_, "HOLD"));
}

// --- UserHoldExpand ---------------------------------------------------------------------------

UserHoldExpand::UserHoldExpand()
    : PatronHoldForm("UserHoldExpand", kTemplate, UserHoldIds(), kUserHoldFields, kBrowser, kSummaryScreen) {}

void UserHoldExpand::LinkList(win::Window* list) {
    list_ = dynamic_cast<UserHold*>(list);
    if (list_ != nullptr)
        list_->SetExpandForm(this);
}

bool UserHoldExpand::HasOwner() const { return HasPatron(); }

void UserHoldExpand::AfterShown() { ShowSummary(Context().libraryCode); }

void UserHoldExpand::AfterUpdate() {
    if (list_ != nullptr)
        list_->ReloadKeepingSelection();
}

}  // namespace vorla::pelvo
