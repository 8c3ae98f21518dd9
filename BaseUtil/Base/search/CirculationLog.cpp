// The circulation log page: the log lines with their filter, and the entry below them.
#include "search/CirculationLog.h"

#include <cstdio>
#include <cstring>

#include "core/BusyIndicator.h"
#include "core/ClientSettings.h"
#include "core/SessionValues.h"
#include "core/TextTable.h"
#include "forms/ADateEdit.h"
#include "forms/AExpand_Combo.h"
#include "forms/AListBox.h"
#include "forms/CheckLists.h"
#include "platform/win/Controls.h"
#include "requests/CirculationLogServices.h"
#include "search/ItemHistoryList.h"
#include "search/ServerListRoad.h"
#include "shell/AMDIMainFrame.h"

namespace win = vorla::win;
using vorla::requests::C0177Request;
using vorla::requests::C0178Request;
using vorla::requests::RequestResult;
using namespace vorla::search;

namespace {

constexpr int kProgramCirculationKind = 3;

void WriteFilterSetting(const std::string& filter) {
    WriteProgramGuiSysSetting("General", "PelvoFilterLogger", filter);
}

}  // namespace

CirculationLogKey ParseCirculationLogKey(const char* line) {
    if (line == nullptr)
        return {};
    const std::string_view text(line);
    // A line shorter than its key would lend the key's fields the line's columns.
    if (text.size() < 61)
        return {};
    CirculationLogKey key;
    key.patronId = KeyText(text, 0, 12);
    key.entryKey = KeyText(text, 12, 15);
    key.transactionNumber = KeyNumber(text, 27, 9);
    key.actionDate = KeyNumber(text, 36, 8);
    key.logType = KeyText(text, 44, 2);
    key.documentNumber = KeyNumber(text, 46, 9);
    key.itemSequence = KeyNumber(text, 55, 6);
    return key;
}

// --- CirculationLog --------------------------------------------------------------------------

CirculationLog::CirculationLog()
    : ABaseFormView("CirculationLog", (RegisterSearchListTemplates(), kTemplate)) {
    ReadProgramGuiSysSetting("General", "PelvoFilterLogger", "", typeFilter_, kFilterWidth + 1, 1, 0);
    if (typeFilter_.size() > kFilterWidth)
        typeFilter_.resize(kFilterWidth);
    AddTabCtrl(kTabs, 1);
    AddExpandListCtrl(kTypes, "", "PELVO_LOGGER_TYPE", "", 0, AExp_ListCtrl::kAllAndZZ);
    AddButton(kFilter);
    AddCheckBox(kGroupByTrans);
    AddCheckBox(kShowTransaction);
    AddListBox(kList);
    AddButton(kAdd);
    AddButton(kGoItem);
}

AListBox& CirculationLog::List() {
    return static_cast<AListBox&>(*GetControl(kList, BDLG_ALISTBOX));
}
AExp_ListCtrl* CirculationLog::Types() {
    return dynamic_cast<AExp_ListCtrl*>(Child(kTypes));
}

bool CirculationLog::Usable(int id) {
    return ControlUsable(*this, id);
}

bool CirculationLog::Checked(int id) {
    auto* box = dynamic_cast<win::Button*>(Child(id));
    return box != nullptr && box->GetCheck() == 1;
}

void CirculationLog::SetChecked(int id, bool on) {
    if (auto* box = dynamic_cast<win::Button*>(Child(id)))
        box->SetCheck(on ? 1 : 0);
}

void CirculationLog::OnInitialUpdate() {
    const bool first = !IsInitialised();
    ABaseFormView::OnInitialUpdate();
    if (!first)
        return;
    List().SetOwnerData(&C0177Request::Instance());
    SetChecked(kGroupByTrans, query_.groupByTrans != "N");
    SetChecked(kShowTransaction, false);
    if (win::Window* go = Child(kGoItem))
        go->Show(GetProgramKind() == kProgramCirculationKind);
    UpdateButtons();
}

void CirculationLog::AddToResizer() {
    const std::pair<int, int> anchors[] = {{kTabs, 15},        {kTypes, 5},           {kFilter, 5},
                                           {kGroupByTrans, 7}, {kShowTransaction, 7}, {kList, 15},
                                           {kAdd, 6},          {kGoItem, 6}};
    for (const auto& [id, code] : anchors) Resizer().AddControl(Child(id), code, id);
}

bool CirculationLog::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (id == kList && code == win::notify::ListSelChange) {
        OnSelectLine();
        return true;
    }
    if (code == win::notify::Clicked) {
        switch (id) {
            case kFilter:
                OnFilter();
                return true;
            case kAdd:
                OnAdd();
                return true;
            case kGoItem:
                OnGoItem();
                return true;
            case kShowTransaction:
                OnShowTransaction();
                return true;
            case kGroupByTrans:
                OnGroupByTrans();
                return true;
            default:
                break;
        }
    }
    return ABaseFormView::OnCommand(id, code, control, result);
}

void CirculationLog::ResetLogType() {
    query_.logType = byItem_ != 0 ? "ITEM" : "";
}

void CirculationLog::TakeFilter() {
    if (AExp_ListCtrl* types = Types())
        typeFilter_ = types->GetCheckedCodes(static_cast<int>(kFilterWidth));
    WriteFilterSetting(typeFilter_);
}

void CirculationLog::ClearFilter() {
    typeFilter_.clear();
    if (AExp_ListCtrl* types = Types())
        types->LoadFromText("");
    WriteFilterSetting(typeFilter_);
}

void CirculationLog::SetContext(const std::string& library, const std::string& patronId, long documentNumber,
                                long itemSequence, int byItem) {
    query_.library = library;
    query_.patronId = patronId;
    query_.documentNumber = documentNumber;
    query_.itemSequence = itemSequence;
    byItem_ = byItem;
    query_.hasEntryKey = false;
    query_.entryKey.clear();
    query_.transactionNumber = 0;
    query_.hasCashKeys = false;
    query_.cashKey1.clear();
    query_.cashKey2.clear();
    query_.requestSequence = 0;
    ResetLogType();
    SetChecked(kShowTransaction, false);
}

void CirculationLog::SetQuery(const CirculationLogObject& object) {
    query_.library = object.library;
    query_.patronId = object.patronId;
    query_.hasEntryKey = !object.entryKey.empty();
    query_.entryKey = object.entryKey;
    query_.transactionNumber = object.transactionNumber;
    query_.logType = object.logType;
    query_.documentNumber = object.documentNumber;
    query_.itemSequence = object.itemSequence;
    query_.hasCashKeys = !object.cashKey1.empty() || !object.cashKey2.empty();
    query_.cashKey1 = object.cashKey1;
    query_.cashKey2 = object.cashKey2;
    query_.requestSequence = object.requestSequence;
    query_.groupByTrans = Checked(kGroupByTrans) ? "Y" : "N";
}

void CirculationLog::ShowLog(const CirculationLogObject& object) {
    query_.groupByTrans = "N";
    SetChecked(kGroupByTrans, false);
    ClearFilter();
    SetChecked(kShowTransaction, true);
    SetQuery(object);
    if (lastLoadFailed_ == 0)
        Load(true);
}

void CirculationLog::RefreshForm() {
    SetFormEnabled(1);
    const bool usable =
        !query_.library.empty() &&
        (byItem_ == 0 ? !query_.patronId.empty() : query_.documentNumber != 0 && query_.itemSequence != 0);
    if (!usable) {
        ClearForm();
        return;
    }
    if (AExp_ListCtrl* types = Types())
        types->SetListSource(query_.library.c_str(), query_.library.c_str());
    Load(true);
}

void CirculationLog::Load(bool markFailure) {
    auto& request = C0177Request::Instance();
    vorla::requests::CirculationLogInput input;
    input.library = query_.library;
    input.patronId = query_.patronId;
    input.entryKey = query_.hasEntryKey ? query_.entryKey : std::string();
    input.transactionNumber = query_.transactionNumber;
    input.groupFlag = query_.groupByTrans;
    input.typeFilter = typeFilter_;
    input.subFunction = query_.logType;
    input.documentNumber = query_.documentNumber;
    input.itemSequence = query_.itemSequence;
    input.cashKeyFirst = query_.hasCashKeys ? query_.cashKey1 : std::string();
    input.cashKeySecond = query_.hasCashKeys ? query_.cashKey2 : std::string();
    input.holdSequence = query_.requestSequence;
    const bool fits = request.SetInput(input);
    if (LoadFirstPage(*this, request, fits) != 0) {
        if (markFailure)
            lastLoadFailed_ = 1;
        ClearForm();
        return;
    }
    lastLoadFailed_ = 0;
    ShowLoadedList(List(), request, ListFill::kPlaceholders, request.SelectedPosition());
    if (AExp_ListCtrl* types = Types())
        types->LoadFromText(typeFilter_);
    OnSelectLine();
}

void CirculationLog::ClearForm() {
    query_ = Query{};
    ClearFilter();
    SetChecked(kGroupByTrans, false);
    SetChecked(kShowTransaction, false);
    selected_ = {};
    if (Child(kList) != nullptr) {
        List().ResetOwnerData();
        List().ResetEmptyLines(0, true);
    }
    SetFormEnabled(0);
    if (expand_ != nullptr)
        expand_->ClearForm();
}

void CirculationLog::OnSelectLine() {
    // While the detail holds a new entry the list waits: a line fetched as it is drawn
    // must not take the detail away.
    if (!IsFormEnabled())
        return;
    AListBox& list = List();
    const int index = list.GetCurSel();
    if (IsPlaceholderSelected(list, index)) {
        selected_ = {};
        return;
    }
    const std::string text = LineKeyText(list, index);
    selected_ = index >= 0 ? ParseCirculationLogKey(text.c_str()) : CirculationLogKey{};
    UpdateButtons();
    if (expand_ != nullptr)
        expand_->ShowEntry(selected_, query_.library);
}

void CirculationLog::UpdateButtons() {
    const bool selection = Child(kList) != nullptr && List().GetCurSel() >= 0;
    EnableChild(*this, kFilter, true);
    EnableChild(*this, kAdd, true);
    EnableChild(*this, kShowTransaction, selection);
    EnableChild(*this, kGoItem,
                selection && GetProgramKind() == kProgramCirculationKind && selected_.itemSequence != 0);
}

void CirculationLog::OnFilter() {
    if (!Usable(kFilter))
        return;
    TakeFilter();
    query_.groupByTrans = Checked(kGroupByTrans) ? "Y" : "N";
    SetChecked(kShowTransaction, false);
    ResetLogType();
    query_.transactionNumber = 0;
    query_.hasEntryKey = false;
    query_.entryKey.clear();
    query_.hasCashKeys = false;
    Load(false);
}

void CirculationLog::OnGroupByTrans() {
    if (!Usable(kGroupByTrans) || List().GetCurSel() < 0 || selected_.patronId.empty())
        return;
    TakeFilter();
    query_.groupByTrans = Checked(kGroupByTrans) ? "Y" : "N";
    SetChecked(kShowTransaction, false);
    ResetLogType();
    query_.patronId = selected_.patronId;
    query_.hasEntryKey = true;
    query_.entryKey = selected_.entryKey;
    query_.transactionNumber = 0;
    query_.hasCashKeys = false;
    Load(true);
}

void CirculationLog::OnShowTransaction() {
    if (!Usable(kShowTransaction) || List().GetCurSel() < 0 || selected_.patronId.empty())
        return;
    ClearFilter();
    query_.groupByTrans = "N";
    SetChecked(kGroupByTrans, false);
    if (Checked(kShowTransaction)) {
        query_.logType = byItem_ != 0 ? "SHOW-ITEM" : "SHOW";
        query_.transactionNumber = selected_.transactionNumber;
    } else {
        ResetLogType();
        query_.transactionNumber = 0;
    }
    query_.patronId = selected_.patronId;
    query_.hasEntryKey = true;
    query_.entryKey = selected_.entryKey;
    query_.hasCashKeys = false;
    Load(true);
}

void CirculationLog::OnGoItem() {
    if (!Usable(kGoItem))
        return;
    AMDIMainFrame* frame = GetMainFrame();
    if (frame == nullptr)
        return;
    char document[16];
    char sequence[16];
    std::snprintf(document, sizeof document, "%09ld", selected_.documentNumber % 1000000000L);
    std::snprintf(sequence, sizeof sequence, "%06ld", selected_.itemSequence % 1000000L);
    frame->OpenRequestedRecord(query_.library, document, 0, sequence);
}

void CirculationLog::OnAdd() {
    if (!Usable(kAdd) || expand_ == nullptr)
        return;
    CirculationLogKey key = selected_;
    if (List().GetCurSel() < 0) {
        key = {};
        key.patronId = query_.patronId;
    }
    // The list waits from the start: the detail's own server calls let queued line
    // fetches run, whose selection notices must not reach the detail.
    DisableListForNew(this);
    if (expand_->BeginNewEntry(key, query_.library) == 0)
        HandBack(this);
}

void CirculationLog::ReloadAfterChange(const std::string* entryKey, int reset) {
    HandBack(this);
    if (AMDIMainFrame* frame = GetMainFrame())
        frame->ActivateViewPane(true, 0);
    if (entryKey == nullptr) {
        List().SetFocus();
        OnSelectLine();
        return;
    }
    if (reset != 0) {
        query_.groupByTrans = "N";
        SetChecked(kGroupByTrans, false);
        ClearFilter();
        ResetLogType();
        SetChecked(kShowTransaction, false);
        query_.transactionNumber = 0;
    }
    query_.hasEntryKey = true;
    query_.entryKey = *entryKey;
    if (query_.logType != "CASH")
        query_.hasCashKeys = false;
    Load(true);
}

// --- CirculationLogExpand --------------------------------------------------------------------

CirculationLogExpand::CirculationLogExpand()
    : ABaseFormView("CirculationLogExpand", (RegisterSearchListTemplates(), kTemplate)) {
    AddTabCtrl(kTabs, 1);
    for (int id : {6074, 6345, 6342, 6121}) AddStatic(id);
    AddDateEdit(kDate);
    AddExpandCombo(kType, "", "PELVO_LOGGER_TYPE_MANUAL", nullptr, 0, AExpand_Combo::kNoFirstEntry);
    AddEdit(kSystemNote, static_cast<int>(kNoteWidth));
    AddEdit(kUserNote, static_cast<int>(kNoteWidth));
    AddButton(win::cmd::Ok);
    AddButton(win::cmd::Cancel);
    SetControlPosition(kDate, 1);
    SetControlPosition(kUserNote, 2);
    SetControlPosition(kType, 3);
    AddButtonLink(0, 1, 2);
    SetUpdateAddTexts(win::cmd::Ok);
}

bool CirculationLogExpand::Usable(int id) {
    return ControlUsable(*this, id);
}

void CirculationLogExpand::OnInitialUpdate() {
    const bool first = !IsInitialised();
    ABaseFormView::OnInitialUpdate();
    if (!first)
        return;
    for (const FormControlRecord& r : ControlRecords())
        if (r.controlId != kTabs)
            SetControlScreen(r.controlId, 0);
    ShowScreen(0);
}

void CirculationLogExpand::AddToResizer() {
    Resizer().AddControl(Child(kTabs), 7, kTabs);
    for (int id : {int(win::cmd::Ok), int(win::cmd::Cancel)}) Resizer().AddControl(Child(id), 6, id);
}

const win::MessageMap& CirculationLogExpand::ClassMessageMap() {
    static const win::MessageMap map{&ABaseFormView::ClassMessageMap(),
                                     {
                                         win::MapCommand(win::cmd::Ok, &CirculationLogExpand::OnModify),
                                         win::MapCommand(win::cmd::Cancel, &CirculationLogExpand::OnCancel),
                                     }};
    return map;
}

void CirculationLogExpand::ClearForm() {
    ShowModeText(0);
    if (auto* date = dynamic_cast<ADateEdit*>(Child(kDate)))
        date->SetDate("");
    if (auto* type = dynamic_cast<AExpand_Combo*>(Child(kType)))
        type->SetCurSel(0);
    for (int id : {kSystemNote, kUserNote})
        if (win::Window* w = Child(id))
            w->SetText("");
    ShowAltText1(win::cmd::Ok);
    mode_ = kDetailEmpty;
    SetFormEnabled(0);
}

int CirculationLogExpand::ShowEntry(const CirculationLogKey& key, const std::string& library) {
    SetFormEnabled(1);
    key_ = key;
    library_ = library;
    mode_ = kDetailShowing;
    SetButtonLinksEnabled(0);
    ShowModeText(0);
    if (library.empty() || key.patronId.empty()) {
        ClearForm();
        return 0;
    }
    if (auto* type = dynamic_cast<AExpand_Combo*>(Child(kType))) {
        type->SetListSource(library.c_str(), library.c_str());
        type->Enable(false);
    }
    if (auto* date = dynamic_cast<ADateEdit*>(Child(kDate)))
        date->SetReadOnly(true);
    RequestResult out;
    std::string systemNote, userNote;
    vorla::BeginServerWait();
    C0178Request::Instance().Get(out, library, key.patronId, key.entryKey, systemNote, userNote);
    vorla::EndServerWait();
    if (out.status != 0) {
        vorla::ShowRequestError(this, out, true);
        ClearForm();
        return 0;
    }
    if (auto* date = dynamic_cast<ADateEdit*>(Child(kDate)))
        date->SetDateField(key.actionDate);
    if (auto* type = dynamic_cast<AExpand_Combo*>(Child(kType)))
        type->SelectCode(key.logType);
    if (win::Window* w = Child(kSystemNote))
        w->SetText(CutWhole(systemNote, kNoteWidth));
    if (win::Window* w = Child(kUserNote))
        w->SetText(CutWhole(userNote, kNoteWidth));
    ShowAltText1(win::cmd::Ok);
    ArmButtonLinks();
    return 1;
}

int CirculationLogExpand::BeginNewEntry(const CirculationLogKey& key, const std::string& library) {
    SetFormEnabled(1);
    key_ = key;
    library_ = library;
    mode_ = kDetailNew;
    if (AMDIMainFrame* frame = GetMainFrame())
        frame->ActivateViewPane(true, 1);
    SetButtonLinksEnabled(1);
    ShowModeText(2);
    if (auto* type = dynamic_cast<AExpand_Combo*>(Child(kType))) {
        type->SetListSource(library.c_str(), library.c_str());
        type->SetCurSel(0);
        type->Enable(true);
    }
    if (auto* date = dynamic_cast<ADateEdit*>(Child(kDate))) {
        date->SetReadOnly(false);
        date->SetDate("");
    }
    for (int id : {kSystemNote, kUserNote})
        if (win::Window* w = Child(id))
            w->SetText("");
    ShowAltText2(win::cmd::Ok);
    return 1;
}

void CirculationLogExpand::OnModify() {
    if (!Usable(win::cmd::Ok))
        return;
    HideBubbleMessage();
    RequestResult out;
    auto& request = C0178Request::Instance();
    const std::string userNote =
        CutWhole(Child(kUserNote) != nullptr ? Child(kUserNote)->Text() : "", kNoteWidth);
    vorla::BeginServerWait();
    if (mode_ == kDetailNew) {
        auto* date = dynamic_cast<ADateEdit*>(Child(kDate));
        auto* type = dynamic_cast<AExpand_Combo*>(Child(kType));
        const long actionDate = date != nullptr ? date->GetDateNumber() : 0;
        request.Create(out, library_, key_.patronId, key_.entryKey, actionDate,
                       type != nullptr ? type->SelectedCode() : std::string(), userNote);
    } else {
        const std::string systemNote =
            CutWhole(Child(kSystemNote) != nullptr ? Child(kSystemNote)->Text() : "", kNoteWidth);
        request.Put(out, library_, key_.patronId, key_.entryKey, systemNote, userNote);
    }
    vorla::EndServerWait();
    if (FinishSave(*this, out) != 0 || list_ == nullptr)
        return;
    if (mode_ == kDetailNew) {
        const std::string created = request.EntryKey();
        list_->ReloadAfterChange(&created, 1);
    } else {
        const std::string own = key_.entryKey;
        list_->ReloadAfterChange(&own, 0);
    }
}

void CirculationLogExpand::OnCancel() {
    if (!Usable(win::cmd::Cancel))
        return;
    if (mode_ == kDetailShowing) {
        ShowEntry(key_, library_);
        if (AMDIMainFrame* frame = GetMainFrame())
            frame->ActivateViewPane(true, 1);
        return;
    }
    if (list_ != nullptr)
        list_->ReloadAfterChange(nullptr, 0);
}
