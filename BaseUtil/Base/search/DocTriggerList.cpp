// The triggers of one document and the detail of one trigger.
#include "search/DocTriggerList.h"

#include <ctime>

#include "core/BusyIndicator.h"
#include "core/DateFormatter.h"
#include "core/WallClock.h"
#include "core/SessionValues.h"
#include "core/TextTable.h"
#include "forms/ADateEdit.h"
#include "forms/AExpandEdit.h"
#include "forms/AListBox.h"
#include "forms/ValueDisplays.h"
#include "platform/win/Controls.h"
#include "requests/CirculationLogServices.h"
#include "search/ItemHistoryList.h"
#include "search/ServerListRoad.h"
#include "shell/AMDIMainFrame.h"

namespace win = vorla::win;
using vorla::requests::C0133Request;
using vorla::requests::C0134Request;
using vorla::requests::RequestResult;
using namespace vorla::search;

namespace {

constexpr int kCodeEditTemplate = 1011;

}  // namespace

TriggerKey ParseTriggerKey(const char* line) {
    if (line == nullptr)
        return {};
    const std::string_view text(line);
    if (text.size() < 18)
        return {};
    return {KeyNumber(text, 0, 9), KeyNumber(text, 9, 3), KeyNumber(text, 12, 6)};
}

int DeleteTrigger(ABaseFormView& form, const std::string& library, const TriggerKey& key) {
    form.HideBubbleMessage();
    RequestResult out;
    vorla::BeginServerWait();
    C0134Request::Instance().Delete(out, library, key.documentNumber, key.triggerSequence);
    vorla::EndServerWait();
    if (out.status != 0)
        vorla::ShowRequestError(&form, out, true);
    return out.status;
}

// --- DocTriggerList --------------------------------------------------------------------------

DocTriggerList::DocTriggerList()
    : ABaseFormView("DocTriggerList", (RegisterSearchListTemplates(), kTemplate)) {
    AddTabCtrl(kTabs, 1);
    AddListBox(kList);
    AddButton(kNew);
    AddButton(kDelete);
    AddButton(win::cmd::Cancel);
}

AListBox& DocTriggerList::List() {
    return static_cast<AListBox&>(*GetControl(kList, BDLG_ALISTBOX));
}

void DocTriggerList::SetContext(const std::string& library, long documentNumber) {
    library_ = library;
    documentNumber_ = documentNumber;
}

void DocTriggerList::OnInitialUpdate() {
    const bool first = !IsInitialised();
    ABaseFormView::OnInitialUpdate();
    if (!first)
        return;
    List().SetOwnerData(&C0133Request::Instance());
    if (win::Window* cancel = Child(win::cmd::Cancel))
        cancel->Show(false);
}

void DocTriggerList::AddToResizer() {
    for (int id : {kTabs, kList}) Resizer().AddControl(Child(id), 15, id);
    for (int id : {kNew, kDelete, int(win::cmd::Cancel)}) Resizer().AddControl(Child(id), 6, id);
}

bool DocTriggerList::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (id == kList && code == win::notify::ListSelChange) {
        OnSelectLine();
        return true;
    }
    if (code == win::notify::Clicked) {
        if (id == kNew) {
            OnNew();
            return true;
        }
        if (id == kDelete) {
            OnDelete();
            return true;
        }
    }
    return ABaseFormView::OnCommand(id, code, control, result);
}

void DocTriggerList::ClearForm() {
    List().ResetEmptyLines(0, true);
    selected_ = {};
    SetFormEnabled(0);
    if (expand_ != nullptr)
        expand_->ClearForm();
}

void DocTriggerList::RefreshForm() {
    SetFormEnabled(1);
    if (library_.empty() || documentNumber_ == 0) {
        ClearForm();
        return;
    }
    List().ResetEmptyLines(0, true);
    if (LoadPage(0) == 0)
        ShowPage(-1);
}

int DocTriggerList::LoadPage(long triggerSequence) {
    auto& request = C0133Request::Instance();
    const bool fits = request.SetInput(library_, documentNumber_, triggerSequence);
    const int status = LoadFirstPage(*this, request, fits);
    if (status != 0)
        List().ResetEmptyLines(0, true);
    return status;
}

void DocTriggerList::ShowPage(int index) {
    auto& request = C0133Request::Instance();
    ShowLoadedList(List(), request, ListFill::kPlaceholders, request.SelectedPosition(), index);
    OnSelectLine();
}

void DocTriggerList::OnSelectLine() {
    // While the detail holds a new trigger the list waits: a line fetched as it is
    // drawn must not take the detail away.
    if (!IsFormEnabled())
        return;
    AListBox& list = List();
    const int index = list.GetCurSel();
    if (IsPlaceholderSelected(list, index)) {
        selected_ = {};
        return;
    }
    const std::string text = LineKeyText(list, index);
    selected_ = index >= 0 ? ParseTriggerKey(text.c_str()) : TriggerKey{};
    EnableChild(*this, kNew, !library_.empty() && documentNumber_ != 0);
    EnableChild(*this, kDelete, index >= 0);
    if (expand_ != nullptr)
        expand_->ShowTrigger(library_, selected_.documentNumber, selected_.triggerSequence,
                             selected_.itemSequence);
}

void DocTriggerList::OnNew() {
    if (!ControlUsable(*this, kNew) || expand_ == nullptr)
        return;
    selected_.documentNumber = documentNumber_;
    // The list waits from the start: the detail's own server calls let queued line
    // fetches run, whose selection notices must not reach the detail.
    DisableListForNew(this);
    if (expand_->BeginNewTrigger(documentNumber_, selected_.triggerSequence, selected_.itemSequence) == 0)
        HandBack(this);
}

void DocTriggerList::OnDelete() {
    if (!ControlUsable(*this, kDelete))
        return;
    const int index = List().GetCurSel();
    if (DeleteTrigger(*this, library_, selected_) != 0)
        return;
    if (LoadPage(selected_.triggerSequence) == 0)
        ShowPage(index > 0 ? index - 1 : 0);
}

void DocTriggerList::ReloadAfterChange(long triggerSequence) {
    HandBack(this);
    const bool detached = HostedMode() != 0;
    if (!detached)
        if (AMDIMainFrame* frame = GetMainFrame())
            frame->ActivateViewPane(true, 0);
    if (triggerSequence == -1) {
        List().SetFocus();
        OnSelectLine();
        return;
    }
    List().ResetEmptyLines(0, true);
    if (LoadPage(triggerSequence) == 0)
        ShowPage(-1);
    if (detached)
        List().SetFocus();
}

// --- DocTriggerListExpand --------------------------------------------------------------------

DocTriggerListExpand::DocTriggerListExpand()
    : ABaseFormView("DocTriggerListExpand", (RegisterSearchListTemplates(), kTemplate)) {
    AddTabCtrl(kTabs, 1);
    for (int id : {7044, 7045, 7046, 7047}) AddStatic(id);
    AddDateDisplay(kOpenDate);
    AddDateEdit(kTriggerDate);
    AddExpandEdit(kDepartment, static_cast<int>(kDepartmentWidth), kCodeEditTemplate, "",
                  "TRIGGER-DEPARTMENT", "");
    AddEdit(kText, static_cast<int>(kTextWidth));
    AddButton(win::cmd::Ok);
    AddButton(win::cmd::Cancel);
    SetControlPosition(kText, 1);
    SetControlPosition(kTriggerDate, 2);
    AddButtonLink(0, 1, 2);
    SetUpdateAddTexts(win::cmd::Ok);
}

void DocTriggerListExpand::AddToResizer() {
    Resizer().AddControl(Child(kTabs), 7, kTabs);
    for (int id : {7044, 7045, 7046, 7047, int(kOpenDate), int(kTriggerDate), int(kDepartment), int(kText)})
        Resizer().AddControl(Child(id), 5, id);
    for (int id : {int(win::cmd::Ok), int(win::cmd::Cancel)}) Resizer().AddControl(Child(id), 6, id);
}

const win::MessageMap& DocTriggerListExpand::ClassMessageMap() {
    static const win::MessageMap map{&ABaseFormView::ClassMessageMap(),
                                     {
                                         win::MapCommand(win::cmd::Ok, &DocTriggerListExpand::OnModify),
                                         win::MapCommand(win::cmd::Cancel, &DocTriggerListExpand::OnCancel),
                                     }};
    return map;
}

std::string DocTriggerListExpand::ListLibrary() const {
    return list_ != nullptr ? list_->Library() : std::string();
}

void DocTriggerListExpand::ClearForm() {
    ShowModeText(0);
    if (auto* open = dynamic_cast<ADateDisplay*>(Child(kOpenDate)))
        open->SetDateText("");
    if (auto* date = dynamic_cast<ADateEdit*>(Child(kTriggerDate)))
        date->SetDate("");
    for (int id : {kDepartment, kText})
        if (win::Window* w = Child(id))
            w->SetText("");
    ShowAltText1(win::cmd::Ok);
    mode_ = kDetailEmpty;
    SetFormEnabled(0);
}

int DocTriggerListExpand::ShowTrigger(const std::string& library, long documentNumber, long triggerSequence,
                                      long itemSequence) {
    SetFormEnabled(1);
    documentNumber_ = documentNumber;
    triggerSequence_ = triggerSequence;
    itemSequence_ = itemSequence;
    if (documentNumber == 0 || library.empty()) {
        ClearForm();
        return 0;
    }
    mode_ = kDetailShowing;
    SetButtonLinksEnabled(0);
    ShowModeText(0);
    if (auto* department = dynamic_cast<AExpandEdit*>(Child(kDepartment)))
        department->SetExpandParams(library.c_str(), library.c_str());
    ShowAltText1(win::cmd::Ok);
    HideBubbleMessage();
    RequestResult out;
    auto& request = C0134Request::Instance();
    vorla::BeginServerWait();
    request.Get(out, library, documentNumber, triggerSequence);
    vorla::EndServerWait();
    if (out.status != 0) {
        vorla::ShowRequestError(this, out, true);
        return 0;
    }
    const auto& record = request.GetRecord();
    if (auto* open = dynamic_cast<ADateDisplay*>(Child(kOpenDate)))
        open->SetDateNumber(record.openDate);
    if (auto* date = dynamic_cast<ADateEdit*>(Child(kTriggerDate)))
        date->SetDateField(record.triggerDate);
    if (win::Window* w = Child(kDepartment))
        w->SetText(CutWhole(record.department, kDepartmentWidth));
    if (win::Window* w = Child(kText))
        w->SetText(CutWhole(record.triggerText, kTextWidth));
    ArmButtonLinks();
    return 1;
}

int DocTriggerListExpand::BeginNewTrigger(long documentNumber, long triggerSequence, long itemSequence) {
    SetFormEnabled(1);
    documentNumber_ = documentNumber;
    triggerSequence_ = triggerSequence;
    itemSequence_ = itemSequence;
    if (!Detached())
        if (AMDIMainFrame* frame = GetMainFrame())
            frame->ActivateViewPane(true, 1);
    mode_ = kDetailNew;
    SetButtonLinksEnabled(1);
    ShowModeText(2);
    FocusFirstControl();
    const std::string library = ListLibrary();
    if (auto* department = dynamic_cast<AExpandEdit*>(Child(kDepartment)))
        department->SetExpandParams(library.c_str(), library.c_str());
    ShowAltText2(win::cmd::Ok);
    // A new trigger starts from a blank record opened today, the date the form shows.
    auto& record = C0134Request::Instance().GetRecord();
    record.Clear();
    record.openDate = DateFormatter::DateNumberOf(vorla::WallClockNow());
    if (auto* open = dynamic_cast<ADateDisplay*>(Child(kOpenDate)))
        open->SetDateNumber(record.openDate);
    if (auto* date = dynamic_cast<ADateEdit*>(Child(kTriggerDate)))
        date->SetDate("");
    for (int id : {kDepartment, kText})
        if (win::Window* w = Child(id))
            w->SetText("");
    return 1;
}

void DocTriggerListExpand::FillRecord() {
    auto& record = C0134Request::Instance().GetRecord();
    auto* date = dynamic_cast<ADateEdit*>(Child(kTriggerDate));
    record.triggerDate = date != nullptr ? date->GetDateNumber() : 0;
    record.staffUser = GetStaffUser();
    record.department =
        CutWhole(Child(kDepartment) != nullptr ? Child(kDepartment)->Text() : "", kDepartmentWidth);
    record.triggerText = CutWhole(Child(kText) != nullptr ? Child(kText)->Text() : "", kTextWidth);
}

void DocTriggerListExpand::OnModify() {
    if (!ControlUsable(*this, win::cmd::Ok))
        return;
    HideBubbleMessage();
    const std::string library = ListLibrary();
    if (documentNumber_ == 0 || library.empty())
        return;
    if (mode_ != kDetailShowing && mode_ != kDetailNew)
        return;
    FillRecord();
    auto& request = C0134Request::Instance();
    RequestResult out;
    vorla::BeginServerWait();
    if (mode_ == kDetailShowing)
        request.Replace(out, library, documentNumber_, triggerSequence_);
    else
        request.New(out, library, documentNumber_);
    vorla::EndServerWait();
    if (FinishSave(*this, out) != 0)
        return;
    RefreshButtonLinks();
    if (list_ != nullptr)
        list_->ReloadAfterChange(request.GetRecord().triggerSequence);
}

void DocTriggerListExpand::OnCancel() {
    if (!ControlUsable(*this, win::cmd::Cancel))
        return;
    const int mode = mode_;
    ClearForm();
    if (mode == kDetailShowing) {
        ShowTrigger(ListLibrary(), documentNumber_, triggerSequence_, itemSequence_);
        if (!Detached())
            if (AMDIMainFrame* frame = GetMainFrame())
                frame->ActivateViewPane(true, 1);
        return;
    }
    if (list_ != nullptr)
        list_->ReloadAfterChange(-1);
}
