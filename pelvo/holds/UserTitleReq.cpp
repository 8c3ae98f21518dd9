// The patron's title requests and the hold request behind the selected one.
#include "pelvo/holds/UserTitleReq.h"

#include <cstdlib>

#include "core/BusyIndicator.h"
#include "core/ClientSettings.h"
#include "core/ListLineParsers.h"
#include "core/TextTable.h"
#include "forms/AListBox.h"
#include "forms/ATabBrowser.h"
#include "pelvo/desk/CirculationContext.h"
#include "pelvo/desk/DeskOutputs.h"
#include "pelvo/holds/DeletionNoteDialog.h"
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

constexpr int kCodeList = 1010;
constexpr std::size_t kKeyWidth = 33;

std::string TrimmedRight(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// Every field but the end of the request is shown only.
const HoldField kTitleFields[] = {
    {{7262, 7271, FieldKind::kEdit, &TextField<R, &R::author>, nullptr, 50}, true},
    {{7263, 7272, FieldKind::kEdit, &TextField<R, &R::title>, nullptr, 50}, true},
    {{7256, 7265, FieldKind::kEdit, &TextField<R, &R::pages>, nullptr, 30}, true},
    {{7257, 7267, FieldKind::kEdit, &TextField<R, &R::note1>, nullptr, 50}, true},
    {{7258, 7268, FieldKind::kEdit, &TextField<R, &R::note2>, nullptr, 50}, true},
    {{7259, 7269, FieldKind::kEdit, &TextField<R, &R::requesterId>, nullptr, 12}, true, ReadBack::kNone},
    {{7254, 0, FieldKind::kEdit, &TextField<R, &R::requesterName>, nullptr, 100}, true, ReadBack::kNone},
    {{7253, 7255, FieldKind::kDateEdit, nullptr, &NumberField<R, &R::requestDate>, 8}, true},
    {{7203, 7207, FieldKind::kDateEdit, nullptr, &NumberField<R, &R::endRequestDate>, 8, nullptr, 3}},
    {{7242, 7243, FieldKind::kDateEdit, nullptr, &NumberField<R, &R::holdDate>, 8}, true},
    {{7204, 7208, FieldKind::kDateEdit, nullptr, &NumberField<R, &R::endHoldDate>, 8}, true},
    {.row = {7234, 7237, FieldKind::kExpand, &TextField<R, &R::recallType>, nullptr, 2, "RECALL-TYPE", 0, 0, "",
             kCodeList},
     .readOnly = true,
     .editMode = 2},
    {{7235, 7238, FieldKind::kExpand, &TextField<R, &R::pickupLocation>, nullptr, 5, "HOLD-PICKUP-LOCATION", 0, 0, "",
      kCodeList},
     true},
    {{7236, 7239, FieldKind::kExpand, &TextField<R, &R::status>, nullptr, 1, "HOLD-STATUS", 0, 0, "", kCodeList},
     true},
    {{7206, 7209, FieldKind::kExpand, &TextField<R, &R::printStatus>, nullptr, 1, "PRINT-STATUS", 0, 0, "",
      kCodeList},
     true},
    {{7241, 7244, FieldKind::kExpand, nullptr, &NumberField<R, &R::priority>, 2, "HOLD-PRIORITY", 0, 0, "",
      kCodeList},
     true,
     ReadBack::kCut,
     "%02ld"},
};

HoldFormIds TitleIds() {
    HoldFormIds ids;
    ids.tabs = UserTitleReqExpand::kTabs;
    ids.screens = 2;
    ids.update = UserTitleReqExpand::kUpdate;
    ids.rush = 7232;
    ids.endHold = 7204;
    ids.pickup = 7235;
    ids.openDate = 7250;
    ids.sendAction = 7205;
    ids.labels = {7251, 7210};
    return ids;
}

}  // namespace

TitleRequestKey ParseTitleRequestKey(const char* line) {
    if (line == nullptr)
        return {};
    std::string text = line;
    if (text.size() < kKeyWidth)
        text.resize(kKeyWidth, ' ');
    TitleRequestLine parsed;
    ParseTitleRequestLine(parsed, text.c_str());
    return {parsed.number0, TrimmedRight(parsed.text9), parsed.number14, parsed.number23, parsed.number29};
}

// --- UserTitleReq -----------------------------------------------------------------------------

UserTitleReq::UserTitleReq() : ABaseFormView("UserTitleReq", (RegisterHoldTemplates(), kTemplate)) {
    AddTabCtrl(kTabs, 1);
    AddListBox(kList);
    AddButton(kDelete);
    picklists::PagedListDescription description;
    description.fetch = [](const std::string* boundary, bool, picklists::ListPage& page) {
        auto& request = C0478Request::Instance();
        RequestResult out;
        // A next page starts after the last line's title request number.
        const std::string start = boundary != nullptr ? boundary->substr(0, 9) : "";
        BeginServerWait();
        request.List(out, Context().libraryCode, Context().patronId, start);
        EndServerWait();
        page.items = request.Items().All();
        page.moreAfter = request.MoreFlag();
        return out;
    };
    description.continuable = [](const std::string& boundary) {
        return ParseTitleRequestKey(boundary.c_str()).requestNumber != 0;
    };
    description.furtherFrom = 1;
    description.quietFurther = true;
    paging_ = std::make_unique<picklists::KeyPagedList>(*this, std::move(description));
}

UserTitleReq::~UserTitleReq() = default;

AListBox& UserTitleReq::List() { return static_cast<AListBox&>(*GetControl(kList, BDLG_ALISTBOX)); }

void UserTitleReq::LinkDetail(win::Window* detail) {
    detail_ = dynamic_cast<UserTitleReqExpand*>(detail);
    if (detail_ != nullptr)
        detail_->SetListForm(this);
}

void UserTitleReq::OnInitialUpdate() {
    const bool first = !IsInitialised();
    ABaseFormView::OnInitialUpdate();
    if (!first)
        return;
    for (const FormControlRecord& r : ControlRecords()) SetControlScreen(r.controlId, 0);
    ShowScreen(FirstScreen());
    EnableControl(kDelete, false);
}

void UserTitleReq::AddToResizer() {
    const int wide = anchor::Left | anchor::Right | anchor::Top | anchor::Bottom;
    Resizer().AddControl(Child(kTabs), wide, kTabs);
    Resizer().AddControl(Child(kList), wide, kList);
    Resizer().AddControl(Child(kDelete), anchor::Right | anchor::Top, kDelete);
}

bool UserTitleReq::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (id == kList && code == win::notify::ListSelChange) {
        OnSelectionChanged();
        return true;
    }
    if (id == kList && code == kListWantsMoreAfter) {
        OnListEndReached();
        return true;
    }
    if (id == kDelete && code == win::notify::Clicked) {
        OnDelete();
        return true;
    }
    return ABaseFormView::OnCommand(id, code, control, result);
}

void UserTitleReq::RefreshForm() {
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
    if (List().LineCount() > 0)
        List().SetCurSel(0);
    OnSelectionChanged();
}

void UserTitleReq::ClearList() {
    List().FreeLines();
    key_ = {};
    EnableControl(kDelete, false);
    SetFormEnabled(0);
    if (detail_ != nullptr)
        detail_->Clear();
}

void UserTitleReq::ReloadKeepingSelection() {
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

void UserTitleReq::OnSelectionChanged() {
    AListBox& list = List();
    const int selected = list.GetFirstSelected();
    std::string text;
    if (selected >= 0)
        list.GetLineText(text, selected);
    key_ = ParseTitleRequestKey(selected >= 0 ? text.c_str() : nullptr);
    EnableControl(kDelete, selected >= 0);
    if (detail_ != nullptr)
        detail_->ShowRequest(key_);
}

void UserTitleReq::OnListEndReached() {
    if (!HasPatron() || List().LineCount() == 0)
        return;
    HideBubbleMessage();
    paging_->Next(List());
}

void UserTitleReq::OnDelete() {
    if (!ControlUsable(*this, kDelete) || List().GetFirstSelected() < 0)
        return;
    const TitleRequestKey key = key_;
    if (ShowMessageAnswer(this, "ConfirmTitleReqDelete", "") != cmd::Yes)
        return;
    std::string note, wantLetter, wantNote;
    ReadProgramSetting("TitleReqList", "WantDeleteLetter", "Y", wantLetter, 8, 1, 0);
    ReadProgramSetting("TitleReqList", "WantDeleteLetterNote", "Y", wantNote, 8, 1, 0);
    const bool letter = wantLetter == "Y";
    requests::PrintoutParams params;
    if (letter) {
        if (wantNote == "Y")
            RunDeletionNoteDialog(this, "DeleteHoldNote", note);
        params = LoadDeskPrintout("TitleReqDelete");
    }
    // The request and its letter belong to the line's library, which may not be the desk's.
    const std::string library = key.library.empty() ? Context().libraryCode : key.library;
    C0478Request& request = C0478Request::Instance();
    RequestResult out;
    BeginServerWait();
    request.Delete(out, library, key.requestNumber, letter, note, params);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return;
    }
    AListBox& list = List();
    const int index = list.GetFirstSelected();
    list.DeleteLine(index);
    if (list.LineCount() > 0)
        list.SetCurSel(index < list.LineCount() ? index : list.LineCount() - 1);
    OnSelectionChanged();
    if (letter)
        PrintDeskFile(library, request.PrintoutFile());
}

// --- UserTitleReqExpand -----------------------------------------------------------------------

UserTitleReqExpand::UserTitleReqExpand()
    : PatronHoldForm("UserTitleReqExpand", kTemplate, TitleIds(), kTitleFields, kBrowser, kSummaryScreen) {}

void UserTitleReqExpand::LinkList(win::Window* list) {
    list_ = dynamic_cast<UserTitleReq*>(list);
    if (list_ != nullptr)
        list_->SetExpandForm(this);
}

int UserTitleReqExpand::ShowRequest(const TitleRequestKey& key) {
    title_ = key;
    HoldRequestKey hold;
    hold.documentNumber = key.documentNumber;
    hold.itemSequence = key.itemSequence;
    hold.requestSequence = key.requestSequence;
    hold.kind = 'T';
    return ShowHold(hold);
}

bool UserTitleReqExpand::HasOwner() const { return HasPatron(); }

std::string UserTitleReqExpand::RequestLibrary() const {
    return title_.library.empty() ? HoldRequestForm::RequestLibrary() : title_.library;
}

void UserTitleReqExpand::AfterShown() {
    EnableControl(Ids().rush, false);
    ShowSummary(RequestLibrary());
}

void UserTitleReqExpand::AfterUpdate() {
    if (list_ != nullptr)
        list_->ReloadKeepingSelection();
}

}  // namespace vorla::pelvo
