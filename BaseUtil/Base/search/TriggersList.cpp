// The triggers by date, department and sort type, and the dialog that hosts them.
#include "search/TriggersList.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "core/BusyIndicator.h"
#include "core/ClientSettings.h"
#include "core/SessionValues.h"
#include "core/TextTable.h"
#include "forms/AExpandEdit.h"
#include "forms/AExpand_Combo.h"
#include "forms/AListBox.h"
#include "platform/win/Controls.h"
#include "platform/win/Template.h"
#include "requests/CirculationLogServices.h"
#include "search/ItemHistoryList.h"
#include "search/ServerListRoad.h"
#include "shell/AMDIMainFrame.h"

namespace win = vorla::win;
using vorla::requests::C0137Request;
using namespace vorla::search;

namespace {

constexpr int kCodeEditTemplate = 1011;

// A missing control reads as empty text, so LoadPage still runs with that filter blank.
std::string EditText(ABaseFormView& form, int id, std::size_t width) {
    win::Window* w = form.Child(id);
    return CutWhole(w != nullptr ? w->Text() : std::string(), width);
}

}  // namespace

// The filters come from the common settings under TriggersList, the sort type from the program
// settings under TriggerList, without the s; the destructor has to write to that same spelling.
// The size passed with each value is one more than the width it is cut to below: 4 and 3, 11 and
// 10, 13 and 12.
TriggersList::TriggersList() : ABaseFormView("TriggersList", (RegisterSearchListTemplates(), kTemplate)) {
    ReadCommonGuiSysSetting("TriggersList", "FromDays", "0", fromDays_, 4, 1, 0);
    ReadCommonGuiSysSetting("TriggersList", "ToDays", "0", toDays_, 4, 1, 0);
    ReadCommonGuiSysSetting("TriggersList", "Department", "", department_, 11, 1, 0);
    ReadProgramGuiSysSetting("TriggerList", "SortType", "DATE", sortType_, 13, 1, 0);
    // The widths repeat the limits given to the edits below. Cutting by whole characters means
    // that a two-byte character starting at the third byte of a day text is dropped, not split.
    fromDays_ = CutWhole(fromDays_, 3);
    toDays_ = CutWhole(toDays_, 3);
    department_ = CutWhole(department_, 10);
    sortType_ = CutWhole(sortType_, 12);
    AddTabCtrl(kTabs, 1);
    AddGroupBox(kGroup);
    for (int id : {6617, 6618, 6619, kSortLabel}) AddStatic(id);
    AddEdit(kFromDays, 3);
    AddEdit(kToDays, 3);
    AddExpandEdit(kDepartment, 10, kCodeEditTemplate, "", "TRIGGER-DEPARTMENT", "");
    AddButton(win::cmd::Ok);
    AddListBox(kList);
    for (int id : {kDelete, kSelect, kSelect2, int(win::cmd::Cancel)}) AddButton(id);
    AddExpandCombo(kSortType, "", "TRIGGER-ITEM-SORT-TYPE", nullptr, 0, AExpand_Combo::kNoFirstEntry);
}

TriggersList::~TriggersList() {
    WriteProgramGuiSysSetting("TriggerList", "SortType", sortType_);
}

AListBox& TriggersList::List() {
    return static_cast<AListBox&>(*GetControl(kList, BDLG_ALISTBOX));
}

// Stores the code without loading anything; RefreshForm has to follow. The result is the kept
// length plus one: a seven-letter code is cut to five and gives 6, an empty one gives 1.
int TriggersList::SetLibraryCode(const std::string& library) {
    library_ = CutWhole(library, 5);
    return static_cast<int>(library_.size()) + 1;
}

void TriggersList::OnInitialUpdate() {
    const bool first = !IsInitialised();
    ABaseFormView::OnInitialUpdate();
    // Later calls stop here, so filters typed since the first run are not overwritten with the
    // stored ones.
    if (!first)
        return;
    // The list draws from the one shared request instance, the same that LoadPage fills;
    // ShowLoadedList expects this binding to exist.
    List().SetOwnerData(&C0137Request::Instance());
    // The stored filters must be in the edits before the first load, because LoadPage reads the
    // edits back into the members and blank edits would replace the saved values.
    if (win::Window* w = Child(kFromDays))
        w->SetText(fromDays_);
    if (win::Window* w = Child(kToDays))
        w->SetText(toDays_);
    if (win::Window* w = Child(kDepartment))
        w->SetText(department_);
    UpdateScreenTitles();
}

void TriggersList::AddToResizer() {
    const std::pair<int, int> anchors[] = {
        {kTabs, 15},    {kGroup, 5},  {6617, 5},        {kFromDays, 5},         {6618, 5},
        {kToDays, 5},   {6619, 5},    {kDepartment, 5}, {win::cmd::Ok, 5},      {kList, 15},
        {kDelete, 6},   {kSelect, 6}, {kSelect2, 6},    {win::cmd::Cancel, 10}, {kSortLabel, 11},
        {kSortType, 10}};
    for (const auto& [id, code] : anchors) Resizer().AddControl(Child(id), code, id);
}

// Kinds 1 and 2 get two select buttons, each with its own caption. Kinds 3 and 4 get one, and the
// second is blanked and hidden; for any other kind the first reads from the plain Select entry and
// the second is also disabled. A hidden button fails ControlUsable, so OnSelect2 does nothing even
// after OnSelectLine has enabled it.
void TriggersList::UpdateScreenTitles() {
    vorla::TextTable* table = vorla::GetTextTable();
    const char* first = "Select";
    const char* second = nullptr;
    switch (GetProgramKind()) {
        case 1:
            first = "SelectMurek";
            second = "SelectSerial";
            break;
        case 2:
            first = "SelectCatalog";
            second = "SelectItems";
            break;
        case 3:
            first = "SelectPelvo";
            break;
        case 4:
            first = "SelectNorrel";
            break;
        default:
            break;
    }
    if (win::Window* w = Child(kSelect); w != nullptr && table != nullptr)
        w->SetText(table->GetControlText(Name(), "Btn", first, ""));
    if (win::Window* w = Child(kSelect2)) {
        w->SetText(second != nullptr && table != nullptr ? table->GetControlText(Name(), "Btn", second, "")
                                                         : "");
        w->Show(second != nullptr);
        if (GetProgramKind() < 1 || GetProgramKind() > 4)
            w->Enable(false);
    }
}

bool TriggersList::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (id == kList && code == win::notify::ListSelChange) {
        OnSelectLine();
        return true;
    }
    if (id == kSortType && code == win::notify::ComboSelChange) {
        OnSortTypeChange();
        return true;
    }
    if (code == win::notify::Clicked) {
        switch (id) {
            case win::cmd::Ok:
                // OnGo has no check of its own, so the button is tested here; the delete and
                // select handlers test theirs themselves.
                if (ControlUsable(*this, win::cmd::Ok))
                    OnGo();
                return true;
            case kDelete:
                OnDelete();
                return true;
            case kSelect:
                OnSelect();
                return true;
            case kSelect2:
                OnSelect2();
                return true;
            default:
                break;
        }
    }
    return ABaseFormView::OnCommand(id, code, control, result);
}

// Leaves sortType_ and the library alone, so a later RefreshForm can select the same sort code
// again. The form is disabled last and stays so until RefreshForm enables it.
void TriggersList::ClearForm() {
    List().ResetEmptyLines(0, true);
    for (int id : {kFromDays, kToDays, kDepartment})
        if (win::Window* w = Child(id))
            w->SetText("");
    if (auto* sort = dynamic_cast<AExpand_Combo*>(Child(kSortType)))
        sort->ResetContent();
    for (int id : {kDelete, kSelect, kSelect2}) EnableChild(*this, id, false);
    selected_ = {};
    SetFormEnabled(0);
}

void TriggersList::RefreshForm() {
    // Enabling comes first because ClearForm ends by disabling the form: with an empty library the
    // form must be left disabled.
    SetFormEnabled(1);
    if (library_.empty()) {
        ClearForm();
        return;
    }
    if (win::Window* cancel = Child(win::cmd::Cancel))
        cancel->Show(HostedMode() != 0);
    if (auto* department = dynamic_cast<AExpandEdit*>(Child(kDepartment)))
        department->SetExpandParams(library_.c_str(), library_.c_str());
    if (auto* sort = dynamic_cast<AExpand_Combo*>(Child(kSortType))) {
        // The list source is set for the library before the code is selected, since the codes to
        // choose from depend on it.
        sort->SetListSource(library_.c_str(), library_.c_str());
        sort->SelectCode(sortType_);
    }
    // ShowPage follows even a failed load, so that the buttons, selected_ and the navigation view
    // match the emptied list.
    LoadPage();
    ShowPage(0);
}

void TriggersList::ReadFilterEdits() {
    fromDays_ = EditText(*this, kFromDays, 3);
    toDays_ = EditText(*this, kToDays, 3);
    department_ = EditText(*this, kDepartment, 10);
}

// The filters are taken from the edits at each call, not from what was last saved. When SetInput
// rejects the keys, LoadFirstPage refuses without calling the server.
int TriggersList::LoadPage() {
    ReadFilterEdits();
    auto& request = C0137Request::Instance();
    // Day texts that are not numbers count as 0.
    const bool fits = request.SetInput(library_, sortType_, std::atol(fromDays_.c_str()),
                                       std::atol(toDays_.c_str()), department_);
    const int status = LoadFirstPage(*this, request, fits);
    // The request is shared and the list draws from it, so a failed load clears both; otherwise
    // lines of an earlier query could stay on screen and be acted on.
    if (status != 0) {
        request.ClearPage();
        List().ResetEmptyLines(0, true);
    }
    return status;
}

// A negative index would select the line that the reply names; the calls in this class pass 0 or
// more, so their own line wins. Only placeholders are set, and the texts arrive as lines are
// drawn.
void TriggersList::ShowPage(int index) {
    auto& request = C0137Request::Instance();
    if (request.Total() > 0)
        ShowLoadedList(List(), request, ListFill::kPlaceholders, request.SelectedPosition(), index);
    else
        ShowLoadedList(List(), request, ListFill::kPlaceholders, 0, -1);
    // Called directly because a Windows list box sends no selection-change notice for a selection
    // set from code.
    OnSelectLine();
}

void TriggersList::OnSelectLine() {
    AListBox& list = List();
    const std::string text = LineKeyText(list, list.GetCurSel());
    // A placeholder gives an empty key text and no selection gives a default key. The document
    // number decides: at 0 the delete and select buttons are disabled.
    selected_ = list.GetCurSel() >= 0 ? ParseTriggerKey(text.c_str()) : TriggerKey{};
    const bool enable = selected_.documentNumber != 0;
    for (int id : {kDelete, kSelect, kSelect2}) EnableChild(*this, id, enable);
    char document[16];
    // The remainder holds the number to nine digits and the format pads it: 1234 becomes
    // 000001234. The navigation view is told of every selection, including one without a document.
    std::snprintf(document, sizeof document, "%09ld", selected_.documentNumber % 1000000000L);
    SendToNavigationView(library_, document, 1);
}

// Saving comes after the load because LoadPage is what copies the edits into the members. The
// filters are saved even when the load failed.
void TriggersList::OnGo() {
    LoadPage();
    ShowPage(0);
    WriteCommonGuiSysSetting("TriggersList", "FromDays", fromDays_);
    WriteCommonGuiSysSetting("TriggersList", "ToDays", toDays_);
    WriteCommonGuiSysSetting("TriggersList", "Department", department_);
}

// The reload also picks up filters typed but not yet confirmed with Go; they are used for this
// page but not written to the settings.
void TriggersList::OnSortTypeChange() {
    if (auto* sort = dynamic_cast<AExpand_Combo*>(Child(kSortType)))
        sortType_ = CutWhole(sort->SelectedCode(), 12);
    LoadPage();
    ShowPage(0);
}

void TriggersList::OnDelete() {
    if (!ControlUsable(*this, kDelete))
        return;
    // Taken before the reload, which resets the selection. Afterwards the line above the deleted
    // one is selected: index 5 leads to 4, while 0 stays 0. A failed delete leaves list and
    // selection as they were.
    const int index = List().GetCurSel();
    if (DeleteTrigger(*this, library_, selected_) != 0)
        return;
    LoadPage();
    ShowPage(index > 0 ? index - 1 : 0);
}

// The flag tells the main frame which button was used, 0 for the first and 1 for the second. The
// sequence is padded to six digits, so 10 becomes 000010. Cancel is sent even when there is no
// main frame.
void TriggersList::OpenSelected(int flag) {
    if (AMDIMainFrame* frame = GetMainFrame()) {
        char document[16];
        char sequence[16];
        std::snprintf(document, sizeof document, "%09ld", selected_.documentNumber % 1000000000L);
        std::snprintf(sequence, sizeof sequence, "%06ld", selected_.itemSequence % 1000000L);
        frame->OpenRequestedRecord(library_, document, flag, sequence);
    }
    // The form's Cancel command closes the hosting dialog when the form is detached.
    Send(win::msg::Command, static_cast<win::WParam>(win::cmd::Cancel), 0);
}

void TriggersList::OnSelect() {
    if (ControlUsable(*this, kSelect))
        OpenSelected(0);
}

void TriggersList::OnSelect2() {
    if (ControlUsable(*this, kSelect2))
        OpenSelected(1);
}

// --- TriggersListDlg -------------------------------------------------------------------------

TriggersListDlg::TriggersListDlg(win::Window* parent, const std::string& library)
    : FormHostDialog(parent, "TriggersList", form_, TriggersList::kTemplate), library_(CutWhole(library, 5)) {}

// The form is a member of the dialog, so it is destroyed on return from here, and its destructor
// then saves the sort type.
int RunTriggersListDlg(win::Window* parent, const std::string& library) {
    TriggersListDlg dialog(parent, library);
    return dialog.DoModal();
}
