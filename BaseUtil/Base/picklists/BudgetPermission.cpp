// A staff user's budget permissions.
#include "picklists/BudgetPermission.h"

#include <cstdio>

#include "core/BusyIndicator.h"
#include "core/TextTable.h"
#include "forms/AListBox.h"
#include "picklists/BudgetListDlg.h"
#include "picklists/MessageDialogs.h"
#include "picklists/PickListRunner.h"
#include "picklists/PickListText.h"
#include "picklists/Privileges.h"
#include "picklists/StaffPermissionRules.h"
#include "platform/win/Controls.h"
#include "requests/StaffPermissionServices.h"

namespace win = vorla::win;
namespace cmd = vorla::win::cmd;
using vorla::requests::C0611Record;
using vorla::requests::C0611Request;
using vorla::requests::C0612Request;
using vorla::requests::RequestResult;

namespace {

// The same width serves the column cut out of a list line, the length of the code edit and the
// cuts made before a code is passed on, so these have to change together.
constexpr std::size_t kBudgetCodeWidth = 50;

// An id without a window is passed over, so callers need not know whether the template holds the
// control.
void EnableItem(ABaseDialog& d, int id, bool on) {
    if (win::Window* w = d.Item(id))
        w->Enable(on);
}

// The format is looked up by the dialog's name, and the signature has one letter for each
// argument, as "s s" for two strings. Without a text table the result is empty, which callers take
// as a sign to leave the caption alone.
std::string Title(ABaseDialog& d, std::string_view signature, const vorla::MessageArgs& args) {
    vorla::TextTable* table = vorla::GetTextTable();
    if (table == nullptr)
        return {};
    const std::string format = table->GetDialogText(d.Name(), "Title", signature);
    return vorla::FormatWithArgs(format, args, 256);
}

// Reads the user's budget permissions; a failure is shown over owner. The request's status.
int LoadBudgets(win::Window* owner, const std::string& admLibrary, const std::string& user) {
    RequestResult out;
    vorla::BeginServerWait();
    // The reply stays in the shared request object; Fill reads it from there, so a load has to
    // come before each Fill that should show new data.
    C0612Request::Instance().Execute(out, admLibrary, user);
    vorla::EndServerWait();
    if (out.status != 0)
        vorla::ShowRequestError(owner, out, true);
    return out.status;
}

// Ties a check box to the record field it stands for. The pointer to member lets one loop in OnOK
// write every right.
struct Right {
    int id;
    std::string C0611Record::*flag;
};
// The order matters: OnInitDialog matches these entries by index with its own array of flags. A
// right added or moved here must be added or moved there too.
constexpr Right kRights[] = {
    {kBudgetPermissionAllocation, &C0611Record::allocation},
    {kBudgetPermissionTransfer, &C0611Record::transfer},
    {kBudgetPermissionEncumbrance, &C0611Record::encumbrance},
    {kBudgetPermissionExpenditure, &C0611Record::expenditure},
};

}  // namespace

// --- PrivilegesBudgetInfo --------------------------------------------------------------------------

const win::MessageMap& PrivilegesBudgetInfo::ClassMessageMap() {
    // A double click on a line runs the same handler as the Modify button. Messages not listed
    // here go on to the base dialog's map.
    static const win::MessageMap map{
        &ABaseDialog::ClassMessageMap(),
        {
            win::MapControl(win::notify::ListSelChange, kBudgetInfoList, &PrivilegesBudgetInfo::OnSelection),
            win::MapControl(win::notify::ListDblClick, kBudgetInfoList, &PrivilegesBudgetInfo::OnModify),
            win::MapCommand(kBudgetInfoAdd, &PrivilegesBudgetInfo::OnAdd),
            win::MapCommand(kBudgetInfoModify, &PrivilegesBudgetInfo::OnModify),
            win::MapCommand(kBudgetInfoDelete, &PrivilegesBudgetInfo::OnDelete),
        }};
    return map;
}

// The comma expression registers the templates before the base class is given the template number.
// The caller must test the status before running the dialog: after a failed load the constructor
// returns early and no control has been added.
PrivilegesBudgetInfo::PrivilegesBudgetInfo(win::Window* parent, std::string_view library,
                                           std::string_view admLibrary, std::string_view user, int& status)
    : ABaseDialog(parent, "PrivilegesBudgetInfo", (RegisterStaffPrivilegesTemplates(), kBudgetInfoTemplate)),
      library_(library),
      admLibrary_(admLibrary),
      user_(user) {
    // The load is done here and not in OnInitDialog, so a failure keeps the dialog from opening at
    // all. Its message is therefore owned by the parent window.
    status = LoadBudgets(parent, admLibrary_, user_);
    if (status != 0)
        return;
    AddListBox(kBudgetInfoList, false, true);
    for (int id : {kBudgetInfoModify, kBudgetInfoAdd, kBudgetInfoDelete, static_cast<int>(cmd::Cancel),
                   static_cast<int>(cmd::Help)}) {
        AddButton(id);
    }
}

PrivilegesBudgetInfo::~PrivilegesBudgetInfo() = default;

// Usable only after a constructor that ended with status 0, because that is where the list box is
// added.
AListBox& PrivilegesBudgetInfo::List() {
    return *dynamic_cast<AListBox*>(GetControl(kBudgetInfoList, BDLG_ALISTBOX));
}

bool PrivilegesBudgetInfo::OnInitDialog() {
    AnchorControl(*this, kBudgetInfoList, 15);
    for (int id : {kBudgetInfoModify, kBudgetInfoAdd, kBudgetInfoDelete}) AnchorControl(*this, id, 6);
    AnchorControl(*this, cmd::Cancel, 10);
    AnchorControl(*this, cmd::Help, 10);
    AnchorControl(*this, kDivider, 14);
    const bool r = ABaseDialog::OnInitDialog();
    const std::string title = Title(*this, "s s", {user_, admLibrary_});
    if (!title.empty())
        SetWindowTextAnsi(title);
    Fill("");
    return r;
}

// Rebuilds the list from the last reply and selects the first line whose budget code equals the
// given one. An empty or unmatched code selects the top line.
void PrivilegesBudgetInfo::Fill(const std::string& select) {
    AListBox& list = List();
    list.FreeLines();
    const auto items = C0612Request::Instance().Budgets().All();
    // The first item of the reply is the header. A reply of three items therefore gives a header
    // and two lines, and a reply of one item gives an empty list.
    if (!items.empty())
        list.SetHeaderFormat(items.front());
    int chosen = -1;
    for (std::size_t i = 1; i < items.size(); ++i) {
        const int index = list.AddLine(items[i]);
        std::string text;
        // The text is read back from the list, so the comparison cuts the same columns from the
        // same text as ReadSelection does.
        list.GetLineText(text, index);
        if (chosen < 0 && !select.empty() && picklists::Field(text, 14, kBudgetCodeWidth) == select)
            chosen = index;
    }
    // Modify and Delete need a line to act on; Add stays enabled for an empty list.
    const bool any = list.LineCount() > 0;
    EnableItem(*this, kBudgetInfoModify, any);
    EnableItem(*this, kBudgetInfoDelete, any);
    if (any)
        list.SetCurSel(chosen >= 0 ? chosen : 0);
    // Brings the stored sequence and code into step with the new selection, and clears them when
    // the list is empty.
    ReadSelection();
}

bool PrivilegesBudgetInfo::ReadSelection() {
    AListBox& list = List();
    const int index = list.GetCurSel();
    // Clearing both fields keeps a permission selected earlier from being acted on when no line is
    // selected.
    if (index < 0 || index >= list.LineCount()) {
        sequence_.clear();
        budgetCode_.clear();
        return false;
    }
    std::string text;
    list.GetLineText(text, index);
    // The sequence takes four characters from position 10, and the budget code follows directly at
    // position 14.
    sequence_ = picklists::Field(text, 10, 4);
    budgetCode_ = picklists::Field(text, 14, kBudgetCodeWidth);
    return true;
}

// When the load fails, the user has already seen the error and the old lines stay in place.
void PrivilegesBudgetInfo::Refresh(const std::string& code) {
    if (LoadBudgets(this, admLibrary_, user_) == 0)
        Fill(code);
}

void PrivilegesBudgetInfo::OnAdd() {
    if (!ButtonUsable(*this, kBudgetInfoAdd))
        return;
    // An empty code is what puts the permission dialog into its mode for a new entry. On OK the
    // dialog writes the stored code back here, and Refresh uses it to select the new line.
    std::string code;
    int status = 0;
    BudgetPermission dlg(this, library_, admLibrary_, user_, "0", code, status);
    if (status == 0 && dlg.DoModal() == picklists::kAccepted)
        Refresh(code);
}

bool PrivilegesBudgetInfo::SelectedPermission(int button) {
    if (!ButtonUsable(*this, button))
        return false;
    // The selection is read again at the moment of the click, so the sequence and code belong to
    // the line now highlighted.
    if (!ReadSelection()) {
        vorla::ShowMessage(this, "NoSelection", "");
        return false;
    }
    // Refused before anything is asked or sent: a sequence that is no number would name
    // permission 0, not this one.
    if (picklists::BudgetPermissionSequence(sequence_) < 0) {
        vorla::ShowMessage(this, "BudgetPermissionDamaged", "s", {budgetCode_});
        return false;
    }
    return true;
}

void PrivilegesBudgetInfo::OnModify() {
    if (!SelectedPermission(kBudgetInfoModify))
        return;
    // The dialog writes through the reference it is given, so it gets a copy and not the member
    // that describes the selected line.
    std::string code = budgetCode_;
    int status = 0;
    BudgetPermission dlg(this, library_, admLibrary_, user_, sequence_, code, status);
    // A status other than 0 means the permission could not be read; the constructor has shown why,
    // and the dialog is not run.
    if (status == 0 && dlg.DoModal() == picklists::kAccepted)
        Refresh(code);
}

void PrivilegesBudgetInfo::OnDelete() {
    if (!SelectedPermission(kBudgetInfoDelete))
        return;
    if (vorla::ShowMessageAnswer(this, "DeletePer", "") != cmd::Yes)
        return;
    ReadSelection();
    // Refresh takes its argument by reference and Fill rewrites the member at its end, so the code
    // is kept in a local string.
    const std::string code = budgetCode_;
    RequestResult out;
    vorla::BeginServerWait();
    C0611Request::Instance().Delete(out, admLibrary_, user_, sequence_);
    vorla::EndServerWait();
    if (out.status != 0) {
        vorla::ShowRequestError(this, out, true);
        return;
    }
    // The code still helps after the deletion: if the user has another permission for the same
    // budget, that line is selected, otherwise the top one.
    Refresh(code);
}

// A failed first load counts as a cancel, and so does every dialog result other than acceptance.
int RunPrivilegesBudgetInfo(win::Window* parent, std::string_view library, std::string_view admLibrary,
                            std::string_view user) {
    int status = 0;
    PrivilegesBudgetInfo dlg(parent, library, admLibrary, user, status);
    if (status != 0)
        return picklists::kCancelled;
    return dlg.DoModal() == picklists::kAccepted ? picklists::kAccepted : picklists::kCancelled;
}

// --- BudgetPermission ------------------------------------------------------------------------------

const win::MessageMap& BudgetPermission::ClassMessageMap() {
    static const win::MessageMap map{
        &AScreenDialog::ClassMessageMap(),
        {
            win::MapControl(win::notify::EditChange, kBudgetPermissionCode, &BudgetPermission::UpdateOk),
            win::MapCommand(kBudgetPermissionPick, &BudgetPermission::OnPick),
        }};
    return map;
}

// The budget code is held by reference, so the caller's string must outlive the dialog. Whether it
// is empty on entry decides between new and modify, and that choice is stored before the record
// read below overwrites the string.
BudgetPermission::BudgetPermission(win::Window* parent, std::string_view library, std::string_view admLibrary,
                                   std::string_view user, std::string_view sequence, std::string& budgetCode,
                                   int& status)
    : AScreenDialog(parent, "BudgetPermission", 0,
                    (RegisterStaffPrivilegesTemplates(), kBudgetPermissionTemplate)),
      library_(library),
      admLibrary_(admLibrary),
      user_(user),
      sequence_(sequence),
      budgetCode_(budgetCode),
      modify_(!budgetCode.empty()) {
    status = 0;
    if (modify_) {
        ClearStatusText();
        RequestResult out;
        auto& request = C0611Request::Instance();
        vorla::BeginServerWait();
        request.Get(out, admLibrary_, user_, sequence_);
        vorla::EndServerWait();
        if (out.status != 0) {
            vorla::ShowRequestError(parent, out, true);
            status = out.status;
            return;
        }
        const C0611Record& r = request.GetRecord();
        // This already changes the caller's string, even if the user cancels later.
        budgetCode_ = picklists::TrimRight(r.budgetCode);
        allocation_ = r.allocation;
        transfer_ = r.transfer;
        encumbrance_ = r.encumbrance;
        expenditure_ = r.expenditure;
    }
    AddStatic(kBudgetPermissionCodeLabel);
    AddEdit(kBudgetPermissionCode, static_cast<int>(kBudgetCodeWidth));
    AddBitmapButton(kBudgetPermissionPick);
    for (const Right& right : kRights) AddCheckBox(right.id);
    AddStatic(kBudgetPermissionStatus);
    for (int id : {static_cast<int>(cmd::Ok), static_cast<int>(cmd::Cancel), static_cast<int>(cmd::Help)})
        AddButton(id);
    SetStatusControl(kBudgetPermissionStatus, 1);
    SetControlPosition(kBudgetPermissionCode, 1);
}

BudgetPermission::~BudgetPermission() = default;

bool BudgetPermission::OnInitDialog() {
    const bool r = AScreenDialog::OnInitDialog();
    SetItemText(kBudgetPermissionCode, budgetCode_);
    const std::string* flags[] = {&allocation_, &transfer_, &encumbrance_, &expenditure_};
    // Only an exact "Y" ticks a box. For a new permission the flags are still empty strings, so
    // all boxes start clear.
    for (std::size_t i = 0; i < std::size(kRights); ++i) {
        if (auto* box = dynamic_cast<win::Button*>(Item(kRights[i].id)))
            box->SetCheck(*flags[i] == "Y" ? 1 : 0);
    }
    const std::string title = Title(*this, "", {});
    if (!title.empty())
        SetWindowTextAnsi(title);
    // The budget of an existing permission is fixed; only its rights can be edited.
    if (modify_) {
        if (auto* edit = dynamic_cast<win::Edit*>(Item(kBudgetPermissionCode)))
            edit->SetReadOnly(true);
        EnableItem(*this, kBudgetPermissionPick, false);
    }
    // Runs after the code has been set: a new permission starts with OK disabled, an existing one
    // with a code has it enabled.
    UpdateOk();
    return r;
}

void BudgetPermission::UpdateOk() {
    EnableItem(*this, cmd::Ok, !ItemText(kBudgetPermissionCode).empty());
}

void BudgetPermission::OnPick() {
    if (!ButtonUsable(*this, kBudgetPermissionPick))
        return;
    std::string code = ItemText(kBudgetPermissionCode).substr(0, kBudgetCodeWidth);
    // Only the code is wanted, so the other two outputs are null. The list is opened for the
    // administrative library.
    if (RunBudgetListDlg(this, admLibrary_, 0, 0, &code, nullptr, nullptr) == picklists::kAccepted) {
        SetItemText(kBudgetPermissionCode, code);
        UpdateOk();
    }
}

void BudgetPermission::OnOK() {
    if (!ButtonUsable(*this, cmd::Ok))
        return;
    auto record = vorla::requests::MakeRecord<C0611Record>();
    record->budgetCode = ItemText(kBudgetPermissionCode).substr(0, kBudgetCodeWidth);
    for (const Right& right : kRights) {
        auto* box = dynamic_cast<win::Button*>(Item(right.id));
        (*record).*(right.flag) = box != nullptr && box->GetCheck() == 1 ? "Y" : "N";
    }
    ClearStatusText();
    auto& request = C0611Request::Instance();
    RequestResult out;
    vorla::BeginServerWait();
    if (modify_) {
        request.Replace(out, admLibrary_, user_, sequence_, record.get());
    } else {
        request.New(out, admLibrary_, user_, sequence_, record.get());
    }
    vorla::EndServerWait();
    // Status 20 is reported in the dialog's own status line, and GoPosition is given the reply.
    // Other failures get a message box. In both cases the dialog stays open with the user's
    // entries.
    if (out.status == 20) {
        ShowStatusText(out.errorText);
        GoPosition(out);
        return;
    }
    if (out.status != 0) {
        vorla::ShowRequestError(this, out, true);
        return;
    }
    // The code comes from the request and not from the edit, and must be set before the dialog
    // ends because the list uses it to find the line.
    budgetCode_ = picklists::TrimRight(request.BudgetCode());
    EndDialog(picklists::kAccepted);
}
