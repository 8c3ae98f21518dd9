// The item's photocopy requests and the selected request.
#include "pelvo/holds/ItemPhotoList.h"

#include <algorithm>

#include "core/BusyIndicator.h"
#include "core/TextTable.h"
#include "forms/AListBox.h"
#include "pelvo/desk/CirculationContext.h"
#include "pelvo/desk/PelvoMainFrame.h"
#include "pelvo/holds/Holds.h"
#include "pelvo/requests/PhotoTextServices.h"
#include "search/ServerListRoad.h"
#include "shell/AMDIMainFrame.h"

namespace vorla::pelvo {

namespace win = vorla::win;
namespace cmd = vorla::win::cmd;
using requests::RequestResult;
using search::ControlUsable;
using R = C0422Record;

namespace {

// Lists the photocopy requests of the desk's current item and shows the selected one in a linked
// detail form. FetchPhotos asks the server and reports whether there is anything to show, FillList
// draws the lines, and OnSelectPhoto turns the selected line into key_ and hands it to the detail
// form. Deletion works from key_, while the jump to the patron also needs the detail form's loaded
// copy. The current item comes from the shared circulation context, which Context() dereferences
// without a test, so it must exist by then. A saved change in the detail form leads back to
// ReloadList.
CirculationContext& Context() { return *GetCirculationContext(); }

constexpr int kCodeList = 1010;

// control, label, kind, field, -, width, list, position, screen, filter, list kind
const PhotoField kItemPhotoFields[] = {
    {6564, 6563, FieldKind::kEdit, &PhotoAuthor, nullptr, 50},
    {6809, 6808, FieldKind::kEdit, &PhotoTitle, nullptr, 100, nullptr, 3},
    {6765, 6766, FieldKind::kEdit, &PhotoPages, nullptr, 30, nullptr, 6},
    {6708, 6707, FieldKind::kEdit, &PhotoNote1, nullptr, 50},
    {6728, 6727, FieldKind::kEdit, &PhotoNote2, nullptr, 50},
    {6822, 6823, FieldKind::kExpand, &TextField<R, &R::pickupLocation>, nullptr, 5, "PHC-PICKUP-LOCATION", 1, 0,
     "#########", kCodeList, 1},
    {6602, 6603, FieldKind::kExpand, &TextField<R, &R::charge>, nullptr, 1, "PHOTO-CHARGE", 2, 0, "", kCodeList, 1},
    {6797, 6798, FieldKind::kExpand, &TextField<R, &R::photoStatus>, nullptr, 1, "PHOTO-STATUS", 4, 0, "", kCodeList, 1},
    {6782, 6783, FieldKind::kExpand, &TextField<R, &R::printStatus>, nullptr, 1, "PRINT-STATUS", 5, 0, "", kCodeList, 1},
    {6810, 6812, FieldKind::kEdit, &TextField<R, &R::requestText>, nullptr, 600},
    {6811, 6813, FieldKind::kEdit, &TextField<R, &R::note>, nullptr, 100},
};

constexpr int kItemPhotoLabels[] = {6662, 6637};
// Author, title, pages, the second note, additional information, requester name,
// patron name and description.
constexpr int kWideTexts[] = {6564, 6809, 6765, 6728, 6810, 6811, 6684, 6636};

// Names the controls with a special part in the shared form. The four entries in codes are the ids
// of the kExpand rows in kItemPhotoFields, so table and list have to be changed together.
PhotoFormIds ItemPhotoIds() {
    PhotoFormIds ids;
    ids.tabs = ItemPhotoListExpand::kTabs;
    ids.update = ItemPhotoListExpand::kUpdate;
    ids.patronId = ItemPhotoListExpand::kPatronId;
    ids.patronName = 6684;
    ids.description = 6636;
    ids.pickup = ItemPhotoListExpand::kPickup;
    ids.codes[0] = 6822;
    ids.codes[1] = 6602;
    ids.codes[2] = 6797;
    ids.codes[3] = 6782;
    ids.labels = kItemPhotoLabels;
    return ids;
}

// Works on its own copy, so the caller's string is untouched. "P7  " gives "P7", and a string of
// blanks gives an empty one, which OnBorrower turns away.
std::string TrimmedRight(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

}  // namespace

// --- ItemPhotoList ----------------------------------------------------------------------------

ItemPhotoList::ItemPhotoList() : ABaseFormView("ItemPhotoList", (RegisterHoldTemplates(), kTemplate)) {
    AddTabCtrl(kTabs, 1);
    AddListBox(kList, false, true);
    // The numbered controls belong to the template and are registered with the rest, but
    // OnInitialUpdate hides them and OnCommand has no case for them.
    for (int id : {kDelete, kBorrower, 7000, 7002, 7003}) AddButton(id);
    AddCheckBox(7311);
}

// Dereferences the control at once, so it depends on the constructor having registered kList as a
// list box.
AListBox& ItemPhotoList::List() { return static_cast<AListBox&>(*GetControl(kList, BDLG_ALISTBOX)); }

// Sets the links in both directions. If the window is of another type detail_ becomes null, and
// each use of it is guarded for that.
void ItemPhotoList::LinkDetail(win::Window* detail) {
    detail_ = dynamic_cast<ItemPhotoListExpand*>(detail);
    if (detail_ != nullptr)
        detail_->SetListForm(this);
}

void ItemPhotoList::OnInitialUpdate() {
    // Asked before the base call, which may change the answer, so the setup below runs once.
    const bool first = !IsInitialised();
    ABaseFormView::OnInitialUpdate();
    if (!first)
        return;
    for (const FormControlRecord& r : ControlRecords()) SetControlScreen(r.controlId, 0);
    // The hiding follows this call, so a control that is shown with the first screen still ends up
    // hidden.
    ShowScreen(FirstScreen());
    // The hold list's template: its letter, slip, log and filter have no part here.
    for (int id : {7002, 7000, 7003, 7311})
        if (win::Window* w = Child(id))
            w->Show(false);
    for (int id : {kDelete, kBorrower}) EnableControl(id, false);
}

// The four hidden controls are left out, since their place does not matter.
void ItemPhotoList::AddToResizer() {
    const int wide = anchor::Left | anchor::Right | anchor::Top | anchor::Bottom;
    Resizer().AddControl(Child(kTabs), wide, kTabs);
    Resizer().AddControl(Child(kList), wide, kList);
    for (int id : {kDelete, kBorrower}) Resizer().AddControl(Child(id), anchor::Right | anchor::Top, id);
}

bool ItemPhotoList::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (id == kList && code == win::notify::ListSelChange) {
        OnSelectPhoto();
        return true;
    }
    if (code == win::notify::Clicked) {
        switch (id) {
        case kDelete: OnDelete(); return true;
        case kBorrower: OnBorrower(); return true;
        default: break;
        }
    }
    return ABaseFormView::OnCommand(id, code, control, result);
}

// Returns 0 when there are requests to draw, 1 when there are none and the server's status after a
// failure. RefreshForm and OnDelete fill the list only on 0.
int ItemPhotoList::FetchPhotos() {
    HideBubbleMessage();
    const CirculationContext& c = Context();
    RequestResult out;
    C0416Request& request = C0416Request::Instance();
    BeginServerWait();
    request.Execute(out, c.libraryCode, c.documentNumber, c.itemSequence);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return out.status;
    }
    // The first entry is the column header, so a single entry means no requests: one entry returns
    // 1, while three return 0 and give two lines.
    if (request.Items().All().size() <= 1) {
        List().FreeLines();
        return 1;
    }
    return 0;
}

void ItemPhotoList::RefreshForm() {
    SetFormEnabled(1);
    const CirculationContext* c = GetCirculationContext();
    // The tests run from left to right, so the server is asked only when there is an item and a
    // library. A missing context, an empty answer and a failure all end in ClearList.
    if (c != nullptr && c->HasCurrentItem() && c->HasLibrary() && FetchPhotos() == 0) {
        FillList();
        return;
    }
    ClearList();
}

// Key, buttons, list and detail form are reset together, so that no handler can act on a request
// that is no longer shown. RefreshForm and ReloadList enable the form again.
void ItemPhotoList::ClearList() {
    List().FreeLines();
    key_ = {};
    for (int id : {kDelete, kBorrower}) EnableControl(id, false);
    SetFormEnabled(0);
    if (detail_ != nullptr)
        detail_->Clear();
}

void ItemPhotoList::FillList() {
    AListBox& list = List();
    // The old selection is not kept: each fill starts afresh and picks the last line.
    list.FreeLines();
    const auto& items = C0416Request::Instance().Items().All();
    if (!items.empty())
        list.SetHeaderFormat(items.front());
    // Starts at 1 because entry 0 went to SetHeaderFormat, and does nothing when there are no
    // entries.
    for (std::size_t i = 1; i < items.size(); ++i) list.AddLine(items[i]);
    // The newest request comes last; it is the one staff work on.
    if (list.LineCount() > 0)
        list.SetCurSel(list.LineCount() - 1);
    // Called even for an empty list, where no line gets selected, so that key_ and the detail form
    // are cleared too.
    OnSelectPhoto();
}

// Used by the detail form after an update. Besides fetching again it brings the list's pane
// forward, and without a current item it clears the page before asking the server.
void ItemPhotoList::ReloadList() {
    SetFormEnabled(1);
    if (AMDIMainFrame* frame = GetMainFrame())
        frame->ActivateViewPane(true, 0);
    GetActiveTreeNode();
    if (!Context().HasCurrentItem()) {
        ClearList();
        return;
    }
    FetchPhotos();
    FillList();
}

void ItemPhotoList::OnSelectPhoto() {
    AListBox& list = List();
    const int selected = list.GetFirstSelected();
    std::string text;
    if (selected >= 0)
        list.GetLineText(text, selected);
    // With nothing selected the parser receives null, so the key of an earlier line is not carried
    // over.
    key_ = ParseItemPhotoKey(selected >= 0 ? text.c_str() : nullptr);
    for (int id : {kDelete, kBorrower}) EnableControl(id, selected >= 0);
    if (detail_ != nullptr)
        detail_->ShowPhoto(key_);
}

void ItemPhotoList::OnDelete() {
    // Guards against a call without a usable button or a selected line, in which case key_ would
    // name no request.
    if (!ControlUsable(*this, kDelete) || List().GetFirstSelected() < 0)
        return;
    if (ShowMessageAnswer(this, "ConfirmPhotoDelete", "") != cmd::Yes)
        return;
    const CirculationContext& c = Context();
    RequestResult out;
    BeginServerWait();
    // The request is identified by document and sequence number, with no item sequence, unlike the
    // fetch of the list.
    C0422Request::Instance().Delete(out, c.libraryCode, key_.documentNumber, key_.requestSequence);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return;
    }
    AListBox& list = List();
    const int index = list.GetFirstSelected();
    list.DeleteLine(index);
    // The selection moves to the following line, or to the new last one: of four lines, deleting
    // index 1 selects 1 and deleting index 3 selects 2.
    if (list.LineCount() > 0)
        list.SetCurSel(index < list.LineCount() ? index : list.LineCount() - 1);
    GetActiveTreeNode();
    // Deleting the last remaining request makes FetchPhotos return 1, so the page is cleared and
    // disabled rather than left as an empty list.
    if (FetchPhotos() == 0)
        FillList();
    else
        ClearList();
}

void ItemPhotoList::OnBorrower() {
    if (!ControlUsable(*this, kBorrower) || List().GetFirstSelected() < 0)
        return;
    CirculationContext& c = Context();
    RequestResult out;
    BeginServerWait();
    // Only the status of this reply is used; a failure is shown and ends the handler before
    // another patron is loaded.
    C0422Request::Instance().Get(out, c.libraryCode, key_.documentNumber, key_.requestSequence);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return;
    }
    // The patron of the request the detail form shows, from that form's own copy.
    if (detail_ == nullptr || !detail_->Loaded())
        return;
    // Takes the first 12 characters of the ID and removes the padding, so a blank field becomes an
    // empty string.
    const std::string patron = TrimmedRight(detail_->Details().patronId.substr(0, 12));
    // The empty test comes first and spares LoadPatron a call without an ID. A nonzero result also
    // stops here, leaving the user bar and the tab as they were.
    if (patron.empty() || c.LoadPatron(this, c.libraryCode, patron, true) != 0)
        return;
    if (PelvoMainFrame* frame = GetPelvoMainFrame()) {
        if (UserBar* bar = frame->GetUserBar()) {
            // Both texts come from the context that LoadPatron has just filled, so this can't be
            // moved ahead of the load.
            bar->SetFieldText(c.patronId.c_str(), nullptr);
            bar->SetSecondFieldText(c.patronDisplay.c_str());
        }
        frame->ShowMainTab(PelvoMainFrame::kUserTab, 4);
    }
}

// --- ItemPhotoListExpand ----------------------------------------------------------------------

ItemPhotoListExpand::ItemPhotoListExpand()
    : PhotoRequestForm("ItemPhotoExpand", kTemplate, ItemPhotoIds(), kItemPhotoFields) {}

// Mirrors ItemPhotoList::LinkDetail; each sets both pointers, so the forms may be linked in either
// order.
void ItemPhotoListExpand::LinkList(win::Window* list) {
    list_ = dynamic_cast<ItemPhotoList*>(list);
    if (list_ != nullptr)
        list_->SetExpandForm(this);
}

void ItemPhotoListExpand::AddToResizer() {
    // Goes through the registered controls, so a new one gets an anchor without a change here: top
    // left, unless it is listed as a button, the frame or a wide text.
    for (const FormControlRecord& r : ControlRecords()) {
        const bool button = r.controlId == kUpdate || r.controlId == 2;
        const bool frame = r.controlId == kTabs;
        // The long texts follow the width. The first note keeps its width: the second
        // stands beside it on its row, and both growing would run one under the other.
        const bool wide = std::find(std::begin(kWideTexts), std::end(kWideTexts), r.controlId) != std::end(kWideTexts);
        // The first matching case wins: the frame grows both ways, buttons keep to the right edge,
        // wide texts grow sideways and the rest stay at the top left.
        Resizer().AddControl(Child(r.controlId),
                             frame    ? anchor::Left | anchor::Right | anchor::Top | anchor::Bottom
                             : button ? anchor::Right | anchor::Top
                             : wide   ? anchor::Left | anchor::Right | anchor::Top
                                      : anchor::Left | anchor::Top,
                             r.controlId);
    }
}

bool ItemPhotoListExpand::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    // Handled before the base form is asked, so a click on this control does not reach
    // PhotoRequestForm.
    if (id == 2 && code == win::notify::Clicked) {
        CallFirstOwnVirtual(*this, 2);
        return true;
    }
    return PhotoRequestForm::OnCommand(id, code, control, result);
}

bool ItemPhotoListExpand::HasOwner() const { return Context().HasCurrentItem(); }

// The reload ends in ShowPhoto on this form, so its fields are filled again from the selected
// line, which is the last one after a fill.
void ItemPhotoListExpand::AfterUpdate() {
    if (list_ != nullptr)
        list_->ReloadList();
}

}  // namespace vorla::pelvo
