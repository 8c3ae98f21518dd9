// The item's hold requests and the selected request.
#include "pelvo/holds/ItemHoldList.h"

#include <array>

#include "circulation/HoldServices.h"
#include "core/BusyIndicator.h"
#include "core/TextTable.h"
#include "devices/RfidMediaReader.h"
#include "forms/AListBox.h"
#include "pelvo/desk/CirculationContext.h"
#include "pelvo/desk/DeskOutputs.h"
#include "pelvo/desk/DeskPageSets.h"
#include "pelvo/desk/PelvoMainFrame.h"
#include "pelvo/holds/Holds.h"
#include "pelvo/requests/BookingServices.h"
#include "search/ServerListRoad.h"
#include "shell/AMDIMainFrame.h"

namespace vorla::pelvo {

namespace win = vorla::win;
namespace cmd = vorla::win::cmd;
using requests::RequestResult;
using search::ControlUsable;
using R = C0421Record;

namespace {

// Lists the hold requests of the desk's current item and keeps a second form in step with the
// selected line. A reload fetches the lines, fills the list box and ends in OnSelectHold, which
// parses the line into key_, sets the buttons and passes the key to the detail form. The button
// handlers act on key_, so it must match the selection. The circulation context is shared state:
// it supplies the item, the filter flag and a request chosen elsewhere for selection. After an
// update the detail form calls ReloadList, which closes the circle. Context() dereferences without
// a test, so the context must exist before these handlers run.
CirculationContext& Context() { return *GetCirculationContext(); }

// Values of the screen column in the table below. The rows at positions 11 to 19 name kItemScreen,
// so they are shown apart from the request's own fields.
constexpr int kRequestScreen = 0, kItemScreen = 1;
constexpr int kCodeList = 1010;

// The request and item fields: control, label, kind, field, width, list, position, screen.
const HoldField kItemHoldFields[] = {
    {{6746, 6747, FieldKind::kEdit, &TextField<R, &R::requesterId>, nullptr, 12}, true, ReadBack::kNone},
    {{6798, 0, FieldKind::kEdit, &TextField<R, &R::patronName>, nullptr, 100}, true, ReadBack::kNone},
    {{6565, 6566, FieldKind::kEdit, &TextField<R, &R::author>, nullptr, 50}},
    {{6936, 6937, FieldKind::kEdit, &TextField<R, &R::title>, nullptr, 100}},
    {{6849, 6850, FieldKind::kEdit, &TextField<R, &R::pages>, nullptr, 30}},
    {{6810, 6811, FieldKind::kEdit, &TextField<R, &R::note1>, nullptr, 50}},
    {{6823, 6825, FieldKind::kEdit, &TextField<R, &R::note2>, nullptr, 50}},
    {{6824, 6828, FieldKind::kEdit, &TextField<R, &R::requesterName>, nullptr, 100}},
    {{6914, 6915, FieldKind::kDateEdit, nullptr, &NumberField<R, &R::requestDate>, 8, nullptr, 2}},
    {{6709, 6710, FieldKind::kDateEdit, nullptr, &NumberField<R, &R::endRequestDate>, 8, nullptr, 3}},
    {{6729, 6730, FieldKind::kDateEdit, nullptr, &NumberField<R, &R::holdDate>, 8, nullptr, 5}, true},
    {{6687, 6688, FieldKind::kDateEdit, nullptr, &NumberField<R, &R::endHoldDate>, 8, nullptr, 6}, true},
    {{6871, 6872, FieldKind::kExpand, &TextField<R, &R::pickupLocation>, nullptr, 5, "HOLD-PICKUP-LOCATION", 4,
      kRequestScreen, "", kCodeList},
     false,
     ReadBack::kPacked},
    {.row = {6926, 6927, FieldKind::kExpand, &TextField<R, &R::status>, nullptr, 1, "HOLD-STATUS", 7, kRequestScreen, "",
      kCodeList},
     .option = 1},
    {.row = {6882, 6883, FieldKind::kExpand, &TextField<R, &R::printStatus>, nullptr, 1, "PRINT-STATUS", 8, kRequestScreen,
      "", kCodeList},
     .option = 1},
    {.row = {6907, 6908, FieldKind::kExpand, &TextField<R, &R::recallType>, nullptr, 2, "RECALL-TYPE", 9, kRequestScreen,
      "", kCodeList},
     .option = 1,
     .editMode = 2},
    {.row = {6892, 6893, FieldKind::kExpand, nullptr, &NumberField<R, &R::priority>, 2, "HOLD-PRIORITY", 10, kRequestScreen,
      "", kCodeList},
     .option = 1},
    {.row = {6935, 6934, FieldKind::kExpand, &TextField<R, &R::subLibrary>, nullptr, 5, "SUB-LIBRARY", 11, kItemScreen, "",
      kCodeList},
     .readBack = ReadBack::kPacked,
     .option = 1},
    {{6787, 6788, FieldKind::kExpand, &TextField<R, &R::code2d>, nullptr, 2, "ITEM-STATUS", 12, kItemScreen, "",
      kCodeList}},
    {.row = {6903, 6904, FieldKind::kExpand, &TextField<R, &R::code2e>, nullptr, 2, "ITEM-PROCESS-STATUS", 13, kItemScreen,
      "", kCodeList},
     .option = 1},
    {{6619, 6620, FieldKind::kExpand, &TextField<R, &R::code5c>, nullptr, 5, "ITEM-COLLECTION-BY-LIBRARY", 14,
      kItemScreen, "", kCodeList},
     false,
     ReadBack::kPacked},
    {{6649, 6651, FieldKind::kEdit, nullptr, &NumberField<R, &R::number5>, 5, nullptr, 15, kItemScreen}},
    {{6945, 6946, FieldKind::kEdit, &TextField<R, &R::year>, nullptr, 9, nullptr, 16, kItemScreen}},
    {{6940, 6941, FieldKind::kEdit, &TextField<R, &R::volume>, nullptr, 20, nullptr, 17, kItemScreen}},
    {{6865, 6866, FieldKind::kEdit, &TextField<R, &R::part>, nullptr, 20, nullptr, 18, kItemScreen}},
    {{6771, 6772, FieldKind::kEdit, &TextField<R, &R::issueNumber>, nullptr, 20, nullptr, 19, kItemScreen}},
};

// Tells the shared form which controls play a special part. The end date, pickup, sublibrary and
// collection ids (6687, 6871, 6935, 6619) are also rows of kItemHoldFields, so a renumbered
// control has to change in both places.
HoldFormIds ItemHoldIds() {
    HoldFormIds ids;
    ids.tabs = ItemHoldListExpand::kTabs;
    ids.update = ItemHoldListExpand::kUpdate;
    ids.rush = 6482;
    ids.endHold = ItemHoldListExpand::kEndHold;
    ids.pickup = ItemHoldListExpand::kPickup;
    ids.subLibrary = 6935;
    ids.collection = 6619;
    ids.openDate = 6835;
    ids.sendAction = 6922;
    ids.description = 6665;
    ids.labels = {6836, 6923, 6666};
    // The tab control and the long texts: patron name, description, author, title,
    // pages, the second note and the requester's name. The first note keeps its width:
    // the second stands beside it on its row, and both growing would run one under the other.
    ids.wide = {ItemHoldListExpand::kTabs, 6798, 6665, 6565, 6936, 6849, 6823, 6824};
    return ids;
}

}  // namespace

// Both the selection and the search in FillList recover a request from the text of its list line,
// so the lines must stay in the list exactly as the server laid them out.
HoldRequestKey ParseItemHoldKey(const char* line) {
    ItemHoldLine parsed;
    ParseItemHoldLine(parsed, line);
    return HoldKeyOf(parsed);
}

// --- ItemHoldList -----------------------------------------------------------------------------

ItemHoldList::ItemHoldList()
    : ABaseFormView("ItemHoldList", (RegisterHoldTemplates(), kTemplate)),
      reader_(std::make_unique<devices::RfidMediaReader>()) {
    // Controls are only registered here. Their starting screen and enabled state are set in
    // OnInitialUpdate.
    AddTabCtrl(kTabs, 1);
    for (int id : {kDelete, kBorrower, kPrint, kSlipPrint, kLog}) AddButton(id);
    AddListBox(kList, false, true);
    AddCheckBox(kFilter);
}

// Defaulted here and not in the header, where RfidMediaReader is only forward declared: unique_ptr
// needs the complete type to destroy it.
ItemHoldList::~ItemHoldList() = default;

// The result of GetControl is dereferenced at once, so this may be called only after the
// constructor has registered kList as a list box.
AListBox& ItemHoldList::List() { return static_cast<AListBox&>(*GetControl(kList, BDLG_ALISTBOX)); }

// Links both directions in one call. A window of another type gives null, after which the list
// works without a detail form; the pointer is not owned.
void ItemHoldList::LinkDetail(win::Window* detail) {
    detail_ = dynamic_cast<ItemHoldListExpand*>(detail);
    if (detail_ != nullptr)
        detail_->SetListForm(this);
}

void ItemHoldList::OnInitialUpdate() {
    // Read before the base call, which may change the answer. The setup below is meant for the
    // first update only, and a repeat would disable the buttons under a live selection.
    const bool first = !IsInitialised();
    ABaseFormView::OnInitialUpdate();
    if (!first)
        return;
    for (const FormControlRecord& r : ControlRecords()) SetControlScreen(r.controlId, 0);
    ShowScreen(FirstScreen());
    // No line is selected yet, so the buttons stay disabled until OnSelectHold finds one.
    for (int id : {kDelete, kBorrower, kPrint, kSlipPrint, kLog}) EnableControl(id, false);
}

// The tab frame and the list take up growth in both directions, while the buttons hold to the
// right edge and so keep their distance from the list.
void ItemHoldList::AddToResizer() {
    const int wide = anchor::Left | anchor::Right | anchor::Top | anchor::Bottom;
    Resizer().AddControl(Child(kTabs), wide, kTabs);
    Resizer().AddControl(Child(kList), wide, kList);
    for (int id : {kDelete, kBorrower, kPrint, kSlipPrint, kLog})
        Resizer().AddControl(Child(id), anchor::Right | anchor::Top, id);
    Resizer().AddControl(Child(kFilter), anchor::Left | anchor::Right | anchor::Top, kFilter);
}

bool ItemHoldList::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (id == kList && code == win::notify::ListSelChange) {
        OnSelectHold();
        return true;
    }
    // Tested ahead of the click switch because the filter also answers to code 1135, which the
    // switch would not let through.
    if (id == kFilter && (code == win::notify::Clicked || code == 1135)) {
        OnFilter();
        return true;
    }
    if (code == win::notify::Clicked) {
        switch (id) {
        case kDelete: OnDelete(); return true;
        case kBorrower: OnBorrower(); return true;
        case kPrint: OnPrintLetter(); return true;
        case kSlipPrint: OnPrintSlip(); return true;
        case kLog: OnCirculationLog(); return true;
        default: break;
        }
    }
    return ABaseFormView::OnCommand(id, code, control, result);
}

void ItemHoldList::RefreshForm() {
    // ClearList disables the form, so it has to be enabled again before a new item is shown.
    SetFormEnabled(1);
    const CirculationContext* c = GetCirculationContext();
    if (c == nullptr || !c->HasCurrentItem()) {
        ClearList();
        return;
    }
    // The check box follows the context, not the other way round, so the filter setting carries
    // over from item to item.
    SetOn(kFilter, c->holdFilterNonActive);
    Reload();
}

// Leaves list, key and detail form empty together. A key left behind would still name a request of
// the previous item.
void ItemHoldList::ClearList() {
    List().FreeLines();
    key_ = {};
    SetFormEnabled(0);
    if (detail_ != nullptr)
        detail_->Clear();
}

// The fuller form of Reload: it also enables the form, activates the view pane and refreshes the
// tree. The detail form uses it after an update, and OnDelete uses it for requests of kind 'T'.
void ItemHoldList::ReloadList() {
    SetFormEnabled(1);
    if (AMDIMainFrame* frame = GetMainFrame())
        frame->ActivateViewPane(true, 0);
    if (!Context().HasCurrentItem()) {
        ClearList();
        return;
    }
    RefreshTree();
    Reload();
}

// The order matters, because FillList draws from the Items() of the request that FetchHolds has
// just run.
void ItemHoldList::Reload() {
    FetchHolds();
    FillList();
}

void ItemHoldList::RefreshTree() { GetActiveTreeNode(); }

void ItemHoldList::FetchHolds() {
    HideBubbleMessage();
    const CirculationContext& c = Context();
    RequestResult out;
    BeginServerWait();
    // The filter flag is part of the request, so the server does the filtering and a changed flag
    // shows only after another fetch.
    C0415Request::Instance().ItemHold(out, c.libraryCode, c.documentNumber, c.itemSequence, c.holdFilterNonActive);
    EndServerWait();
    if (out.status != 0)
        ShowRequestError(this, out, true);
}

void ItemHoldList::FillList() {
    AListBox& list = List();
    // Taken before FreeLines, which removes the selection along with the lines.
    const int remembered = list.GetFirstSelected();
    list.FreeLines();
    const auto& items = C0415Request::Instance().Items();
    if (!items.empty())
        list.SetHeaderFormat(items.front());
    // Entry 0 describes the columns and the requests start at 1, so four entries give three lines.
    // With no entries the loop does not run.
    for (std::size_t i = 1; i < items.size(); ++i) list.AddLine(items[i]);
    const int count = list.LineCount();
    CirculationContext& c = Context();
    // A request chosen for another item is dropped.
    if (c.chosenRequest >= 0 &&
        (c.chosenRequestDocument != c.documentNumber || c.chosenRequestItem != c.itemSequence))
        c.chosenRequest = -1;
    int selected = -1;
    // A chosen request takes priority over the remembered line; -1 means that none was chosen.
    if (c.chosenRequest >= 0) {
        std::string text;
        for (int i = 0; i < count && selected < 0; ++i) {
            list.GetLineText(text, i);
            if (ParseItemHoldKey(text.c_str()).requestSequence == c.chosenRequest)
                selected = i;
        }
        // Once found, the choice is used up, so later reloads keep the selection staff have made
        // since. If it is not found it stays stored for a later fill, and the last line is
        // selected meanwhile.
        if (selected >= 0)
            c.chosenRequest = -1;
        else
            selected = count - 1;
    } else {
        // Falls back to the last line when the old index no longer fits: with three lines, a
        // remembered 1 stays 1 and a remembered 4 becomes 2. An empty list gives -1.
        selected = remembered >= 0 && remembered < count ? remembered : count - 1;
    }
    if (selected >= 0)
        list.SetCurSel(selected);
    // Called directly so that an empty list, for which SetCurSel is skipped, still clears key_,
    // the buttons and the detail form.
    OnSelectHold();
}

void ItemHoldList::OnSelectHold() {
    AListBox& list = List();
    const int selected = list.GetFirstSelected();
    std::string text;
    if (selected >= 0)
        list.GetLineText(text, selected);
    // Without a selection the parser gets null and returns the cleared key, so key_ never keeps
    // the previous line's request.
    key_ = ParseItemHoldKey(selected >= 0 ? text.c_str() : nullptr);
    for (int id : {kDelete, kBorrower, kSlipPrint, kLog}) EnableControl(id, selected >= 0);
    // No selected line, no letter (the cleared key would ask one for document 0).
    EnableControl(kPrint, selected >= 0 && key_.active != 'N');
    if (detail_ != nullptr)
        detail_->ShowHold(key_);
}

void ItemHoldList::OnDelete() {
    // The button state and the selection are both tested, since the handler is public and can be
    // called without a click.
    if (!ControlUsable(*this, kDelete) || List().GetFirstSelected() < 0)
        return;
    if (ShowMessageAnswer(this, "ConfirmHoldDelete", "") != cmd::Yes)
        return;
    // OnSelectHold rewrites key_ on each selection, so a copy keeps the deletion and the test of
    // its kind on the same request.
    const HoldRequestKey key = key_;
    const HoldDeletion deletion = DeleteHoldRequest(this, key, "ItemHoldList");
    if (!deletion.deleted)
        return;
    // Kind 'T' refetches the whole page here, while other kinds just drop their line from the list
    // box.
    if (key.kind == 'T') {
        ReloadList();
    } else {
        AListBox& list = List();
        const int index = list.GetFirstSelected();
        list.DeleteLine(index);
        // Selects the line that moved into the gap, or the new last one: of three lines, deleting
        // index 0 selects 0 and deleting index 2 selects 1.
        if (list.LineCount() > 0)
            list.SetCurSel(index < list.LineCount() ? index : list.LineCount() - 1);
        RefreshTree();
    }
    // Printed from the deletion result and not from key_, which by now can belong to another line.
    PrintDueDeletionLetter(deletion);
    // The final fetch replaces the locally edited list with the server's state.
    Reload();
}

void ItemHoldList::OnPrintLetter() {
    if (!ControlUsable(*this, kPrint) || List().GetFirstSelected() < 0)
        return;
    const CirculationContext& c = Context();
    // A false return ends the handler, so without a letter the item is not tagged and the list is
    // not reloaded.
    if (!PrintHoldRequestLetter(this, key_, "HoldLetter", c.itemBarcode))
        return;
    // Must come before Reload, which selects a line again and may change key_.
    TagDeskItem(*reader_, c.libraryCode, key_.documentNumber, key_.itemSequence, 2, this);
    Reload();
}

// Unlike the letter, the slip is followed by neither tagging nor a reload.
void ItemHoldList::OnPrintSlip() {
    if (!ControlUsable(*this, kSlipPrint) || List().GetFirstSelected() < 0)
        return;
    const CirculationContext& c = Context();
    PrintHoldSlip(this, c.libraryCode, key_, "HoldSlipItem", c.itemBarcode);
}

void ItemHoldList::OnBorrower() {
    if (!ControlUsable(*this, kBorrower) || List().GetFirstSelected() < 0)
        return;
    CirculationContext& c = Context();
    C0421Request& request = C0421Request::Instance();
    RequestResult out;
    BeginServerWait();
    // The patron is taken from a freshly fetched record, not from the list line.
    request.Get(out, c.libraryCode, key_.documentNumber, key_.itemSequence, key_.requestSequence);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return;
    }
    // The ID is the first 12 characters with trailing blanks removed, so "A123" padded to 12
    // becomes "A123" again.
    std::string patron = request.GetRecord().requesterId.substr(0, 12);
    while (!patron.empty() && patron.back() == ' ') patron.pop_back();
    // A nonzero result stops here, before the user bar and the tab are changed, so staff stay on
    // the item.
    if (c.LoadPatron(this, c.libraryCode, patron, true) != 0)
        return;
    if (PelvoMainFrame* frame = GetPelvoMainFrame()) {
        if (UserBar* bar = frame->GetUserBar()) {
            // The context is read after LoadPatron, so the bar shows the patron just loaded. It is
            // filled before the tab is switched.
            bar->SetFieldText(c.patronId.c_str(), nullptr);
            bar->SetSecondFieldText(c.patronDisplay.c_str());
        }
        frame->ShowMainTab(PelvoMainFrame::kUserTab, 3);
    }
}

void ItemHoldList::OnFilter() {
    CirculationContext& c = Context();
    if (!c.HasCurrentItem())
        return;
    // Stored before Reload, because FetchHolds takes the flag from the context and not from the
    // check box.
    c.holdFilterNonActive = IsOn(kFilter);
    Reload();
    RefreshTree();
}

void ItemHoldList::OnCirculationLog() {
    if (!ControlUsable(*this, kLog) || List().GetFirstSelected() < 0)
        return;
    PelvoMainFrame* frame = GetPelvoMainFrame();
    if (frame == nullptr)
        return;
    const CirculationContext& c = Context();
    // The patron passed on is the one in the context, which need not be the patron of the selected
    // request.
    frame->ItemPages().ShowCirculationLog(HoldLogObject(c.libraryCode, c.patronId, key_, "HOLD-ITEM"));
}

// --- ItemHoldListExpand -----------------------------------------------------------------------

ItemHoldListExpand::ItemHoldListExpand()
    : HoldRequestForm("ItemHoldExpand", kTemplate, ItemHoldIds(), kItemHoldFields) {}

// The counterpart of ItemHoldList::LinkDetail. Either call sets both pointers, so it doesn't
// matter which form is linked first.
void ItemHoldListExpand::LinkList(win::Window* list) {
    list_ = dynamic_cast<ItemHoldList*>(list);
    if (list_ != nullptr)
        list_->SetExpandForm(this);
}

bool ItemHoldListExpand::HasOwner() const { return Context().HasCurrentItem(); }

// The reload ends in OnSelectHold, which calls ShowHold on this same form, so the form is filled
// again before this returns.
void ItemHoldListExpand::AfterUpdate() {
    if (list_ != nullptr)
        list_->ReloadList();
}

}  // namespace vorla::pelvo
