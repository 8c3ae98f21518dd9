// The staff privileges hub, the proxy users of a user and the administrative library choice.
#include "picklists/Privileges.h"

#include "picklists/PrivilegesFunctions.h"
#include "picklists/PrivilegesFunctionsSum.h"

#include "StaffPrivilegesTemplates.h"
#include "core/BusyIndicator.h"
#include "core/TextTable.h"
#include "forms/AListBox.h"
#include "picklists/BudgetPermission.h"
#include "picklists/MessageDialogs.h"
#include "picklists/PickListRunner.h"
#include "picklists/PickListText.h"
#include "picklists/PrivilegesUpdate.h"
#include "platform/win/Controls.h"
#include "platform/win/Template.h"
#include "print/xslcreator/RecordSubLibrary.h"
#include "requests/SessionServices.h"
#include "requests/StaffUserServices.h"

namespace win = vorla::win;
namespace cmd = vorla::win::cmd;
using vorla::requests::C0104Request;
using vorla::requests::C0602Request;
using vorla::requests::C0603Request;
using vorla::requests::C0608Request;
using vorla::requests::RequestResult;

void RegisterStaffPrivilegesTemplates() {
    static const bool done = [] {
        win::Templates().AddSource("staff privileges", vorla::templates::StaffPrivilegesTemplates());
        return true;
    }();
    (void)done;
}

namespace {

constexpr int kOrderUnitRecordKind = 5;
constexpr std::size_t kStartKeyLength = 20;
constexpr std::size_t kUserLength = 10;

int Registered(int templateId) {
    RegisterStaffPrivilegesTemplates();
    return templateId;
}

void EnableItem(ABaseDialog& d, int id, bool on) {
    if (win::Window* w = d.Item(id))
        w->Enable(on);
}

std::string LineText(AListBox& list, int index) {
    std::string text;
    if (index >= 0 && index < list.LineCount())
        list.GetLineText(text, index);
    return text;
}

bool Checked(ABaseDialog& d, int id) {
    auto* box = dynamic_cast<win::Button*>(d.Item(id));
    return box != nullptr && box->GetCheck() == 1;
}

// The function permission trees and the summary of this library, unless a program
// installs others; the hub shows the user again after the trees, whatever was changed.
picklists::StaffFunctionsHook& FunctionsHook() {
    static picklists::StaffFunctionsHook hook = [](win::Window* parent, const std::string& library,
                                                   const std::string& user) {
        RunStaffFunctionPermissions(parent, library, user);
        return true;
    };
    return hook;
}
picklists::StaffSummaryHook& SummaryHook() {
    static picklists::StaffSummaryHook hook = [](win::Window* parent, const std::string& library,
                                                 const std::string& user) {
        RunPrivilegesFunctionsSum(parent, library, user);
    };
    return hook;
}

// A further page of a staff or proxy list from its last line's user; a failing one ends
// the paging without a message.
RequestResult FetchUsers(const std::string* boundary, picklists::ListPage& page,
                         const std::function<RequestResult(const std::string& start)>& request) {
    const std::string start =
        boundary != nullptr ? picklists::Field(*boundary, 0, kUserLength) : std::string();
    RequestResult r = request(start);
    if (r.status != 0) {
        page = {};
        if (boundary != nullptr)
            return RequestResult{};
        return r;
    }
    page.items = C0603Request::Instance().Users().All();
    page.moreAfter = page.items.size() >= 3;
    return r;
}

// The paging of a staff or proxy list; `request` asks for the page from a start user.
std::unique_ptr<picklists::KeyPagedList> UserPaging(
    ABaseDialog& owner, std::function<RequestResult(const std::string& start)> request) {
    picklists::PagedListDescription description;
    description.fetch = [request = std::move(request)](const std::string* boundary, bool,
                                                       picklists::ListPage& page) {
        return FetchUsers(boundary, page, request);
    };
    description.continuable = [](const std::string& line) {
        return !picklists::Field(line, 0, kUserLength).empty();
    };
    return std::make_unique<picklists::KeyPagedList>(owner, std::move(description));
}

}  // namespace

namespace picklists {
void SetStaffFunctionsHook(StaffFunctionsHook hook) {
    FunctionsHook() = std::move(hook);
}
void SetStaffSummaryHook(StaffSummaryHook hook) {
    SummaryHook() = std::move(hook);
}
}  // namespace picklists

// --- Privileges ------------------------------------------------------------------------------------

const win::MessageMap& Privileges::ClassMessageMap() {
    static const win::MessageMap map{
        &ABaseDialog::ClassMessageMap(),
        {
            win::MapControl(kListWantsMoreAfter, kPrivilegesList, &Privileges::OnMoreAfter),
            win::MapControl(win::notify::ListSelChange, kPrivilegesList, &Privileges::OnStaffSelected),
            win::MapControl(win::notify::ListDblClick, kPrivilegesList, &Privileges::OnFunctions),
            win::MapControl(win::notify::ValueTaken, kPrivilegesStart, &Privileges::OnStartKey),
            win::MapControl(win::notify::ValueTaken, kPrivilegesFilter, &Privileges::OnFilter),
            win::MapCommand(kPrivilegesNew, &Privileges::OnNew),
            win::MapCommand(kPrivilegesModify, &Privileges::OnModify),
            win::MapCommand(kPrivilegesDuplicate, &Privileges::OnDuplicate),
            win::MapCommand(kPrivilegesDelete, &Privileges::OnDelete),
            win::MapCommand(kPrivilegesFunctions, &Privileges::OnFunctions),
            win::MapCommand(kPrivilegesSummary, &Privileges::OnSummary),
            win::MapCommand(kPrivilegesProxies, &Privileges::OnProxies),
            win::MapCommand(kPrivilegesBudget, &Privileges::OnBudgetPermission),
            win::MapCommand(kPrivilegesOrderUnit, &Privileges::OnOrderUnitPermission),
        }};
    return map;
}

Privileges::Privileges(win::Window* parent, std::string_view library, std::string_view startKey, int& status)
    : ABaseDialog(parent, "Privileges", Registered(kPrivilegesTemplate)), library_(library) {
    RequestResult out;
    vorla::BeginServerWait();
    C0603Request::Instance().Execute(out, library_, std::string(startKey.substr(0, kStartKeyLength)), true);
    vorla::EndServerWait();
    status = out.status;
    if (out.status != 0) {
        vorla::ShowRequestError(parent, out, true);
        return;
    }
    AddReturnEdit(kPrivilegesStart, 10);
    AddListBox(kPrivilegesList, false, true);
    AddStatic(kPrivilegesTitle);
    AddCheckBox(kPrivilegesFilter);
    for (int id : {kPrivilegesNew, kPrivilegesModify, kPrivilegesDuplicate, kPrivilegesDelete,
                   kPrivilegesFunctions, static_cast<int>(cmd::Cancel), static_cast<int>(cmd::Help),
                   kPrivilegesSummary, kPrivilegesProxies, kPrivilegesBudget, kPrivilegesOrderUnit}) {
        AddButton(id);
    }
    paging_ = UserPaging(*this, [this](const std::string& start) {
        RequestResult r;
        C0603Request::Instance().Execute(r, library_, start, Checked(*this, kPrivilegesFilter));
        return r;
    });
}

Privileges::~Privileges() = default;

AListBox& Privileges::List() {
    return *dynamic_cast<AListBox*>(GetControl(kPrivilegesList, BDLG_ALISTBOX));
}

bool Privileges::OnInitDialog() {
    AnchorControl(*this, kPrivilegesFilter, 5);
    AnchorControl(*this, kPrivilegesTitle, 5);
    AnchorControl(*this, kPrivilegesStart, 7);
    AnchorControl(*this, kPrivilegesList, 15);
    for (int id :
         {kPrivilegesNew, kPrivilegesModify, kPrivilegesDuplicate, kPrivilegesDelete, kPrivilegesFunctions,
          kPrivilegesSummary, kPrivilegesProxies, kPrivilegesBudget, kPrivilegesOrderUnit}) {
        AnchorControl(*this, id, 6);
    }
    AnchorControl(*this, cmd::Cancel, 10);
    AnchorControl(*this, cmd::Help, 10);
    AnchorControl(*this, kDivider, 14);
    const bool r = ABaseDialog::OnInitDialog();
    FillStaffList();
    if (auto* filter = dynamic_cast<win::Button*>(Item(kPrivilegesFilter)))
        filter->SetCheck(1);
    return r;
}

void Privileges::FillStaffList() {
    AListBox& list = List();
    // A fresh list pages again: the end of an earlier one does not hold for it.
    paging_->Fill(list, {C0603Request::Instance().Users().All(), true, false}, true);
    OnStaffSelected();
}

void Privileges::OnStaffSelected() {
    AListBox& list = List();
    picklists::StaffListState state = picklists::StaffListState::kSelected;
    if (list.LineCount() == 0) {
        state = picklists::StaffListState::kEmpty;
    } else if (list.GetCurSel() < 0) {
        state = picklists::StaffListState::kNoSelection;
    }
    if (state == picklists::StaffListState::kSelected) {
        selected_ = picklists::StaffUserLine::Parse(LineText(list, list.GetCurSel()));
    } else if (state == picklists::StaffListState::kNoSelection) {
        selected_ = {};
    }
    const win::Window* newButton = Item(kPrivilegesNew);
    const picklists::StaffCommandStates s =
        picklists::CommandStatesFor(state, selected_, newButton != nullptr && newButton->IsEnabled());
    EnableItem(*this, kPrivilegesNew, s.newUser);
    EnableItem(*this, kPrivilegesModify, s.modify);
    EnableItem(*this, kPrivilegesDuplicate, s.duplicate);
    EnableItem(*this, kPrivilegesDelete, s.remove);
    EnableItem(*this, kPrivilegesFunctions, s.privileges && static_cast<bool>(FunctionsHook()));
    EnableItem(*this, kPrivilegesSummary, s.summary && static_cast<bool>(SummaryHook()));
    EnableItem(*this, kPrivilegesProxies, s.proxies);
    EnableItem(*this, kPrivilegesBudget, s.budgetPermission);
    EnableItem(*this, kPrivilegesOrderUnit, s.orderUnitPermission);
}

bool Privileges::Reload(const std::string& key) {
    RequestResult out;
    vorla::BeginServerWait();
    C0603Request::Instance().Execute(out, library_, key.substr(0, std::min(key.size(), kStartKeyLength)),
                                     Checked(*this, kPrivilegesFilter));
    vorla::EndServerWait();
    if (out.status != 0) {
        vorla::ShowRequestError(this, out, true);
        return false;
    }
    FillStaffList();
    return true;
}

void Privileges::ReloadFrom(const std::string& user) {
    SetItemText(kPrivilegesStart, user);
    Reload(user);
}

bool Privileges::ProxyBlocks(const std::string& proxy) {
    if (proxy.empty())
        return false;
    vorla::ShowMessage(this, "ProxyUser", "s s", {selected_.user, proxy});
    return true;
}

void Privileges::OnMoreAfter() {
    paging_->Next(List());
}

void Privileges::OnStartKey() {
    Reload(ItemText(kPrivilegesStart).substr(0, kStartKeyLength));
}

void Privileges::OnFilter() {
    OnStartKey();
    if (win::Window* edit = Item(kPrivilegesStart))
        edit->SetFocus();
}

void Privileges::OnNew() {
    if (!ButtonUsable(*this, kPrivilegesNew))
        return;
    std::string name;
    if (RunPrivilegesUpdate(this, library_, name, kPrivilegesUpdateNew) == picklists::kAccepted)
        ReloadFrom(name);
}

void Privileges::OnModify() {
    if (!ButtonUsable(*this, kPrivilegesModify))
        return;
    std::string name = selected_.user;
    if (RunPrivilegesUpdate(this, library_, name, kPrivilegesUpdateModify) == picklists::kAccepted)
        ReloadFrom(name);
}

void Privileges::OnDuplicate() {
    if (!ButtonUsable(*this, kPrivilegesDuplicate) || ProxyBlocks(selected_.functionProxy))
        return;
    const std::string source = selected_.user;
    std::string name;
    if (RunPrivilegesUpdate(this, library_, name, kPrivilegesUpdateNew) != picklists::kAccepted)
        return;
    RequestResult out;
    vorla::BeginServerWait();
    C0608Request::Instance().Execute(out, library_, source, name);
    vorla::EndServerWait();
    if (out.status != 0) {
        vorla::ShowRequestError(this, out, true);
        return;
    }
    ReloadFrom(name);
}

void Privileges::OnDelete() {
    if (!ButtonUsable(*this, kPrivilegesDelete))
        return;
    if (vorla::ShowMessageAnswer(this, "DeleteConfirmation", "") != cmd::Yes)
        return;
    RequestResult out;
    vorla::BeginServerWait();
    C0602Request::Instance().Delete(out, library_, selected_.user);
    vorla::EndServerWait();
    if (out.status != 0) {
        vorla::ShowRequestError(this, out, true);
        return;
    }
    SetItemText(kPrivilegesStart, "");
    Reload("");
}

void Privileges::OnFunctions() {
    // A double-click on the list acts only as the button would.
    if (!ButtonUsable(*this, kPrivilegesFunctions) || ProxyBlocks(selected_.functionProxy))
        return;
    const std::string user = selected_.user;
    if (FunctionsHook() && FunctionsHook()(this, library_, user))
        ReloadFrom(user);
}

void Privileges::OnSummary() {
    if (!ButtonUsable(*this, kPrivilegesSummary) || ProxyBlocks(selected_.functionProxy))
        return;
    if (SummaryHook())
        SummaryHook()(this, library_, selected_.user);
}

void Privileges::OnProxies() {
    if (!ButtonUsable(*this, kPrivilegesProxies))
        return;
    const std::string user = selected_.user;
    RequestResult out;
    vorla::BeginServerWait();
    C0603Request::Instance().Proxy(out, library_, "", user);
    vorla::EndServerWait();
    if (out.status != 0) {
        vorla::ShowRequestError(this, out, true);
        return;
    }
    if (C0603Request::Instance().Users().Size() <= 1) {
        vorla::ShowMessage(this, "NoProxy", "s", {user});
        return;
    }
    std::string line;
    int status = 0;
    int result = picklists::kCancelled;
    {
        ProxiesDlg dlg(this, library_, user, &line, status);
        if (status != 0)
            return;
        result = dlg.DoModal();
    }
    if (result != picklists::kAccepted)
        return;
    const std::string key = picklists::ProxyLineStartKey(line);
    if (auto* filter = dynamic_cast<win::Button*>(Item(kPrivilegesFilter)))
        filter->SetCheck(1);
    SetItemText(kPrivilegesStart, key);
    Reload(key);
}

bool Privileges::ChooseAdmLibrary(std::string& admLibrary) {
    int count = 0;
    std::string line;
    SelAdmLibrary dlg(this, library_, selected_.user, count, &line);
    // A failed list was shown already; an empty one names no library to give rights in.
    if (dlg.Failed())
        return false;
    if (count <= 1) {
        vorla::ShowMessage(this, "NoAdmLibrary", "s", {selected_.user});
        return false;
    }
    if (dlg.DoModal() != picklists::kAccepted)
        return false;
    admLibrary = picklists::Field(line, 0, 5);
    return !admLibrary.empty();
}

void Privileges::OnBudgetPermission() {
    if (!ButtonUsable(*this, kPrivilegesBudget) || ProxyBlocks(selected_.budgetProxy))
        return;
    std::string admLibrary;
    if (ChooseAdmLibrary(admLibrary))
        RunPrivilegesBudgetInfo(this, library_, admLibrary, selected_.user);
}

void Privileges::OnOrderUnitPermission() {
    if (!ButtonUsable(*this, kPrivilegesOrderUnit) || ProxyBlocks(selected_.orderUnitProxy))
        return;
    std::string admLibrary;
    if (ChooseAdmLibrary(admLibrary))
        RunRecordSubLibraryDlg(this, admLibrary, kOrderUnitRecordKind, selected_.user);
}

int RunPrivilegesDlg(win::Window* parent, std::string_view library) {
    if (library.empty())
        return picklists::kCancelled;
    int status = 0;
    Privileges dlg(parent, library, " ", status);
    if (status != 0)
        return picklists::kCancelled;
    return dlg.DoModal() == picklists::kAccepted ? picklists::kAccepted : picklists::kCancelled;
}

// --- ProxiesDlg ------------------------------------------------------------------------------------

const win::MessageMap& ProxiesDlg::ClassMessageMap() {
    static const win::MessageMap map{
        &ABaseDialog::ClassMessageMap(),
        {
            win::MapControl(kListWantsMoreAfter, kProxiesList, &ProxiesDlg::OnMoreAfter),
            win::MapControl(win::notify::ListSelChange, kProxiesList, &ProxiesDlg::UpdateSelect),
            win::MapControl(win::notify::ListDblClick, kProxiesList, &ProxiesDlg::OnSelect),
            win::MapControl(win::notify::ValueTaken, kProxiesUser, &ProxiesDlg::OnUser),
            win::MapCommand(kProxiesSelect, &ProxiesDlg::OnSelect),
        }};
    return map;
}

ProxiesDlg::ProxiesDlg(win::Window* parent, std::string_view library, std::string_view user,
                       std::string* result, int& status)
    : ABaseDialog(parent, "ProxiesDlg", Registered(kProxiesTemplate)),
      library_(library),
      user_(user),
      result_(result) {
    RequestResult out;
    vorla::BeginServerWait();
    C0603Request::Instance().Proxy(out, library_, "", user_);
    vorla::EndServerWait();
    status = out.status;
    if (out.status != 0) {
        vorla::ShowRequestError(parent, out, true);
        return;
    }
    AddReturnEdit(kProxiesUser, 10);
    AddListBox(kProxiesList, false, true);
    AddStatic(kProxiesUserLabel);
    for (int id : {kProxiesSelect, static_cast<int>(cmd::Cancel), static_cast<int>(cmd::Help)}) AddButton(id);
    paging_ = UserPaging(*this, [this](const std::string& start) {
        RequestResult r;
        C0603Request::Instance().Proxy(r, library_, start, user_);
        return r;
    });
}

ProxiesDlg::~ProxiesDlg() = default;

AListBox& ProxiesDlg::List() {
    return *dynamic_cast<AListBox*>(GetControl(kProxiesList, BDLG_ALISTBOX));
}

bool ProxiesDlg::OnInitDialog() {
    AnchorControl(*this, kProxiesUserLabel, 5);
    AnchorControl(*this, kProxiesUser, 7);
    AnchorControl(*this, kProxiesList, 15);
    AnchorControl(*this, kProxiesSelect, 6);
    AnchorControl(*this, cmd::Cancel, 10);
    AnchorControl(*this, cmd::Help, 10);
    AnchorControl(*this, kDivider, 14);
    const bool r = ABaseDialog::OnInitDialog();
    SetItemText(kProxiesUser, user_);
    Fill();
    return r;
}

void ProxiesDlg::Fill() {
    paging_->Fill(List(), {C0603Request::Instance().Users().All(), true, false}, true);
    UpdateSelect();
}

void ProxiesDlg::UpdateSelect() {
    AListBox& list = List();
    EnableItem(*this, kProxiesSelect, list.LineCount() > 0 && list.GetCurSel() >= 0);
}

void ProxiesDlg::OnSelect() {
    if (!ButtonUsable(*this, kProxiesSelect))
        return;
    AListBox& list = List();
    picklists::Give(result_, LineText(list, list.GetCurSel()));
    EndDialog(picklists::kAccepted);
}

void ProxiesDlg::OnUser() {
    const std::string typed = ItemText(kProxiesUser).substr(0, kStartKeyLength);
    RequestResult out;
    vorla::BeginServerWait();
    C0603Request::Instance().Proxy(out, library_, "", typed);
    vorla::EndServerWait();
    if (out.status != 0) {
        vorla::ShowRequestError(this, out, true);
        return;
    }
    user_ = typed;
    Fill();
}

void ProxiesDlg::OnMoreAfter() {
    paging_->Next(List());
}

// --- SelAdmLibrary ---------------------------------------------------------------------------------

SelAdmLibrary::SelAdmLibrary(win::Window* parent, std::string_view library, std::string_view user, int& count,
                             std::string* result)
    : ABaseDialog(parent, "SelAdmLibrary", Registered(kSelAdmLibraryTemplate)), result_(result) {
    count = 0;
    RequestResult out;
    auto& request = C0104Request::Instance();
    vorla::BeginServerWait();
    request.ExecuteAll(out, std::string(library), "ADM-LIBRARY-BY-PASS", std::string(user), 1);
    vorla::EndServerWait();
    if (out.status != 0) {
        failed_ = true;
        vorla::ShowRequestError(parent, out, true);
        return;
    }
    items_ = request.Items();
    count = static_cast<int>(items_.size());
    AddListBox(kSelAdmLibraryList, false, true);
    for (int id : {static_cast<int>(cmd::Ok), static_cast<int>(cmd::Cancel), static_cast<int>(cmd::Help)})
        AddButton(id);
}

SelAdmLibrary::~SelAdmLibrary() = default;

AListBox& SelAdmLibrary::List() {
    return *dynamic_cast<AListBox*>(GetControl(kSelAdmLibraryList, BDLG_ALISTBOX));
}

bool SelAdmLibrary::OnInitDialog() {
    const bool r = ABaseDialog::OnInitDialog();
    AListBox& list = List();
    list.FreeLines();
    if (!items_.empty())
        list.SetHeaderFormat(items_.front());
    for (std::size_t i = 1; i < items_.size(); ++i) list.AddLine(items_[i]);
    EnableItem(*this, cmd::Ok, list.LineCount() > 0);
    if (list.LineCount() > 0)
        list.SetCurSel(0);
    return r;
}

void SelAdmLibrary::OnOK() {
    if (!ButtonUsable(*this, cmd::Ok))
        return;
    AListBox& list = List();
    picklists::Give(result_, LineText(list, list.GetCurSel()));
    EndDialog(picklists::kAccepted);
}
