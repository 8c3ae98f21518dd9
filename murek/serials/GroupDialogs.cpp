/*
 * Asks, in two modal dialogs, which sub-libraries or which collections of one sub-library a new
 * group covers. The answers go into strings the caller passes by reference, so these must outlive
 * the dialog. Ticked codes are written only when OK succeeds, through TickedCodes, and a choice
 * that is too long leaves the dialog open. The sub-library of the second dialog is written as soon
 * as it is read from the combo, so a caller should use the strings only after DoModal returned OK.
 */
#include "core/TextTable.h"
#include "forms/AExpand_Combo.h"
#include "forms/CheckLists.h"
#include "forms/ControlResizer.h"
#include "murek/orders/AcquisitionsSession.h"
#include "murek/serials/GroupCheckIn.h"
#include "murek/serials/SerialForms.h"
#include "picklists/MessageDialogs.h"
#include "platform/win/Controls.h"
#include "search/ServerListRoad.h"

namespace vorla::murek {

namespace win = vorla::win;

namespace {

constexpr std::size_t kCodesWidth = 1000;
constexpr int kSeparator = 98;

std::string Library() {
    const AcquisitionsSession* s = GetAcquisitionsSession();
    return s != nullptr ? s->Library() : std::string();
}

// Both OK handlers ask this first, so a command that arrives while the button is missing, disabled
// or hidden does nothing.
bool Usable(win::Dialog& dialog, int id) {
    win::Window* w = dialog.Item(id);
    return w != nullptr && w->IsEnabled() && w->IsVisible();
}

// Lets the registration run inside the base initialiser, before ABaseDialog is given the template
// number.
int Registered(int id) {
    RegisterSerialTemplates();
    return id;
}

// The ticked codes, or "ZZ " for the "all" entry; false (said) when they do not fit whole.
bool TickedCodes(win::Window* owner, AExp_ListCtrl* list, std::string& out) {
    if (list == nullptr)
        return false;
    const std::string codes =
        list->GetItemCount() > 0 && list->GetCheck(0) ? std::string("ZZ ") : list->GetCheckedCodes(-1);
    // The limit is inclusive: 1000 characters pass, 1001 are refused, and the caller's string
    // keeps its former value.
    if (codes.size() > kCodesWidth) {
        ShowMessage(owner, "CheckInFilterTooLong", "d", {static_cast<int>(kCodesWidth)});
        return false;
    }
    out = codes;
    return true;
}

}  // namespace

CheckInSetupDialog::CheckInSetupDialog(win::Window* parent, std::string& codes)
    : ABaseDialog(parent, "CheckInSetup", Registered(kTemplate)), codes_(codes) {
    const std::string library = Library();
    AddExpandListCtrl(kList, library.c_str(), "SUB-LIBRARY", library.c_str(), 1, 1);
    for (int id : {int(win::cmd::Ok), int(win::cmd::Cancel), int(win::cmd::Help)}) AddButton(id);
}

bool CheckInSetupDialog::OnInitDialog() {
    using namespace anchor;
    AnchorControl(*this, win::cmd::Ok, Right | Top);
    AnchorControl(*this, win::cmd::Cancel, Right | Bottom);
    AnchorControl(*this, win::cmd::Help, Right | Bottom);
    AnchorControl(*this, kList, Left | Right | Top | Bottom);
    AnchorControl(*this, kSeparator, Right | Top | Bottom);
    const bool shown = ABaseDialog::OnInitDialog();
    // The session's choice only pre-fills the list. Nothing here writes back to the session, so
    // what is ticked for one group leaves the check-in filter as it was.
    const AcquisitionsSession* s = GetAcquisitionsSession();
    if (auto* list = dynamic_cast<AExp_ListCtrl*>(GetControl(kList, BDLG_EXPAND_LISTCTRL)); list != nullptr && s != nullptr)
        list->LoadFromText(s->CheckInFilter().rfind("ZZ ", 0) == 0 ? std::string() : s->CheckInFilter());
    return shown;
}

void CheckInSetupDialog::OnOK() {
    if (!Usable(*this, win::cmd::Ok))
        return;
    if (TickedCodes(this, dynamic_cast<AExp_ListCtrl*>(GetControl(kList, BDLG_EXPAND_LISTCTRL)), codes_))
        EndDialog(win::cmd::Ok);
}

SubLibCollDialog::SubLibCollDialog(win::Window* parent, std::string& subLibrary, std::string& collections)
    : ABaseDialog(parent, "SubLibColl", Registered(kTemplate)), subLibrary_(subLibrary), collections_(collections) {
    const std::string library = Library();
    AddExpandCombo(kSubLibrary, library.c_str(), "SUB-LIBRARY", library.c_str(), 0, 0);
    AddExpandListCtrl(kCollections, library.c_str(), "ITEM-COLLECTION", library.c_str(), 0, 1);
    for (int id : {int(win::cmd::Ok), int(win::cmd::Cancel), int(win::cmd::Help)}) AddButton(id);
}

bool SubLibCollDialog::OnInitDialog() {
    using namespace anchor;
    AnchorControl(*this, win::cmd::Ok, Right | Top);
    AnchorControl(*this, win::cmd::Cancel, Right | Bottom);
    AnchorControl(*this, win::cmd::Help, Right | Bottom);
    AnchorControl(*this, kSubLibrary, Left | Right | Top);
    AnchorControl(*this, kCollections, Left | Right | Top | Bottom);
    AnchorControl(*this, kSeparator, Right | Top | Bottom);
    const bool shown = ABaseDialog::OnInitDialog();
    // The collections depend on the sub-library, so the list is set up here for the entry the
    // combo starts with, without waiting for the user to change it.
    OnSubLibraryChange();
    return shown;
}

void SubLibCollDialog::OnSubLibraryChange() {
    auto* combo = dynamic_cast<AExpand_Combo*>(GetControl(kSubLibrary, BDLG_EXPAND_COMBO));
    // A missing combo gives an empty sub-library. The collections list then takes this sub-library
    // as its source, where the constructor had given the library for both arguments.
    subLibrary_ = combo != nullptr ? search::CutWhole(combo->SelectedCode(), 5) : std::string();
    if (auto* list = dynamic_cast<AExp_ListCtrl*>(GetControl(kCollections, BDLG_EXPAND_LISTCTRL)))
        list->SetListSource(subLibrary_.c_str(), Library().c_str());
}

void SubLibCollDialog::OnOK() {
    if (!Usable(*this, win::cmd::Ok))
        return;
    OnSubLibraryChange();
    if (TickedCodes(this, dynamic_cast<AExp_ListCtrl*>(GetControl(kCollections, BDLG_EXPAND_LISTCTRL)), collections_))
        EndDialog(win::cmd::Ok);
}

bool SubLibCollDialog::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (id == kSubLibrary && code == win::notify::ComboSelChange) {
        OnSubLibraryChange();
        return true;
    }
    return ABaseDialog::OnCommand(id, code, control, result);
}

}  // namespace vorla::murek
