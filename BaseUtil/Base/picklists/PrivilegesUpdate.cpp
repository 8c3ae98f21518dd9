// The staff user record dialog.
#include "picklists/PrivilegesUpdate.h"

#include <algorithm>
#include <cstdio>

#include "core/BusyIndicator.h"
#include "core/TextTable.h"
#include "forms/ADateEdit.h"
#include "forms/AExpandEdit.h"
#include "forms/VorlaEdit.h"
#include "picklists/MessageDialogs.h"
#include "picklists/PickListRunner.h"
#include "picklists/PickListText.h"
#include "picklists/Privileges.h"
#include "platform/win/Controls.h"

namespace win = vorla::win;
namespace cmd = vorla::win::cmd;
using vorla::requests::C0602Record;
using vorla::requests::C0602Request;
using vorla::requests::RequestResult;

namespace {

constexpr int kCodeList = 1011;
constexpr int kCodeTable = 1010;

// The labels, each before its field, in the order the fields are made.
struct LabelledText {
    int label;
    int field;
    int length;
};
constexpr LabelledText kPlainTexts[] = {
    {6758, kStaffUserFunctionProxy, 10},
    {6759, kStaffUserCatalogProxy, 10},
    {6760, kStaffUserBudgetProxy, 10},
    {6761, kStaffUserOrderUnitProxy, 10},
};

// Error positions the server names fields by.
constexpr std::pair<int, int> kPositions[] = {
    {kStaffUserLibrary, 4},         {kStaffUserPassword, 1},     {kStaffUserLevel, 2},
    {kStaffUserFunctionProxy, 7},   {kStaffUserCatalogProxy, 8}, {kStaffUserBudgetProxy, 9},
    {kStaffUserOrderUnitProxy, 10}, {kStaffUserOwnCreate, 5},    {kStaffUserOwnCheck, 6},
    {kStaffUserFullName, 14},       {kStaffUserDepartment, 15},  {kStaffUserNote1, 16},
    {kStaffUserNote2, 17},          {kStaffUserEmail, 18},       {kStaffUserAddress, 19},
    {kStaffUserExpiry, 11},         {kStaffUserAlert, 12},       {kStaffUserBlockReason, 13},
    {kStaffUserIllUnit, 20},
};

void Overwrite(std::string& secret) {
    std::fill(secret.begin(), secret.end(), '\0');
    secret.clear();
}

std::string Cut(std::string text, std::size_t width) {
    if (text.size() > width) {
        // Whole characters only: a cut in the middle of one would send a broken byte.
        std::size_t n = width;
        while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
        text.resize(n);
    }
    return text;
}

long Number(const std::string& text) {
    long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return 0;
        value = value * 10 + (c - '0');
        if (value > 99999999)
            return 0;
    }
    return value;
}

}  // namespace

const win::MessageMap& PrivilegesUpdate::ClassMessageMap() {
    static const win::MessageMap map{
        &AScreenDialog::ClassMessageMap(),
        {
            win::MapControl(win::notify::EditChange, kStaffUserName, &PrivilegesUpdate::UpdateOk),
            win::MapControl(win::notify::EditChange, kStaffUserLevel, &PrivilegesUpdate::UpdateOk),
            win::MapControl(win::notify::EditChange, kStaffUserLibrary, &PrivilegesUpdate::OnLibraryChange),
        }};
    return map;
}

PrivilegesUpdate::PrivilegesUpdate(win::Window* parent, std::string_view library, std::string& name, int mode,
                                   int& status)
    : AScreenDialog(parent, "PrivilegesUpdate", 0,
                    (RegisterStaffPrivilegesTemplates(), kPrivilegesUpdateTemplate)),
      library_(library),
      name_(name),
      modify_(mode != kPrivilegesUpdateNew),
      record_(vorla::requests::MakeRecord<C0602Record>()) {
    status = 0;
    if (modify_) {
        ClearStatusText();
        RequestResult out;
        auto& request = C0602Request::Instance();
        vorla::BeginServerWait();
        request.Get(out, library_, name_);
        vorla::EndServerWait();
        if (out.status != 0) {
            WipeSecrets();
            vorla::ShowRequestError(parent, out, true);
            status = out.status;
            return;
        }
        record_ = request.OwnCopy();
    }
    const char* lib = library_.c_str();
    AddButton(cmd::Ok);
    AddButton(cmd::Help);
    AddButton(cmd::Cancel);
    AddStatic(6752);
    AddEdit(kStaffUserName, 10);
    AddStatic(6777);
    AddExpandEdit(kStaffUserLibrary, 5, kCodeList, lib, "ADM-LIBRARY-BY-PASS", "", 0);
    AddStatic(6754);
    AddEdit(kStaffUserPassword, 10);
    AddStatic(6756);
    AddExpandEdit(kStaffUserLevel, 2, kCodeTable, lib, "LEVEL", "", 1);
    for (const LabelledText& t : kPlainTexts) {
        AddStatic(t.label);
        AddEdit(t.field, t.length);
    }
    AddStatic(6781);
    AddEdit(kStaffUserFullName, 100);
    AddStatic(7199);
    AddExpandEdit(kStaffUserDepartment, 100, kCodeTable, "", "STAFF-DEPARTMENT", "", 1);
    AddStatic(6783);
    AddEdit(kStaffUserNote1, 200);
    AddStatic(7197);
    AddEdit(kStaffUserNote2, 200);
    AddStatic(6788);
    AddMailerEdit(kStaffUserEmail, 100);
    AddStatic(7201);
    AddEdit(kStaffUserAddress, 200);
    AddStatic(6796);
    AddEdit(kStaffUserTelephone, 20);
    AddStatic(6450);
    AddDateEdit(kStaffUserExpiry);
    AddStatic(6452);
    AddDateEdit(kStaffUserAlert);
    AddStatic(6776);
    AddEdit(kStaffUserBlockReason, 200);
    AddCheckBox(kStaffUserBlock);
    AddStatic(6757);
    AddExpandEdit(kStaffUserIllUnit, 20, kCodeTable, "", "NORREL-UNIT", name_.c_str(), 0);
    AddStatic(6753);
    AddEdit(kStaffUserErmName, 30);
    AddStatic(6755);
    AddEdit(kStaffUserErmPassword, 30);
    AddStatic(6762);
    const std::string ownKey = picklists::TrimRight(record_->userLibrary);
    AddExpandEdit(kStaffUserOwnCreate, 10, kCodeList, lib, "PASSWORD-OWN", ownKey.c_str(), 0);
    AddStatic(6763);
    AddExpandEdit(kStaffUserOwnCheck, 10, kCodeList, lib, "PASSWORD-OWN", ownKey.c_str(), 0);
    AddStatic(6764);
    AddExpandEdit(kStaffUserCirculationLevel, 2, kCodeTable, lib, "PELVO_LEVEL", "", 1);
    AddStatic(kStaffUserStatus);
    // The levels take digits only.
    for (int id : {kStaffUserLevel, kStaffUserCirculationLevel}) {
        if (auto* level = dynamic_cast<VorlaEdit*>(GetControl(id, 0)))
            level->SetEditMode(2);
    }
    SetStatusControl(kStaffUserStatus, 1);
    for (const auto& [id, position] : kPositions) SetControlPosition(id, position);
}

PrivilegesUpdate::~PrivilegesUpdate() {
    WipeSecrets();
}

void PrivilegesUpdate::WipeSecrets() {
    if (record_) {
        Overwrite(record_->password);
        Overwrite(record_->ermPassword);
    }
    if (C0602Request::Exists()) {
        C0602Record& shared = C0602Request::Instance().GetRecord();
        Overwrite(shared.password);
        Overwrite(shared.ermPassword);
        shared.Pack();
    }
    for (int id : {kStaffUserPassword, kStaffUserErmPassword}) {
        if (Item(id) != nullptr)
            SetItemText(id, "");
    }
}

bool PrivilegesUpdate::OnInitDialog() {
    const bool r = AScreenDialog::OnInitDialog();
    ToControls();
    if (modify_) {
        if (auto* edit = dynamic_cast<win::Edit*>(Item(kStaffUserName)))
            edit->SetReadOnly(true);
    }
    OnLibraryChange();
    return r;
}

void PrivilegesUpdate::ToControls() {
    const C0602Record& r = *record_;
    const auto text = [this](int id, const std::string& value) {
        SetItemText(id, picklists::TrimRight(value));
    };
    const auto level = [this](int id, long value) {
        char digits[8];
        std::snprintf(digits, sizeof digits, "%02ld", std::clamp(value, 0L, 99L));
        SetItemText(id, digits);
    };
    text(kStaffUserName, modify_ ? r.userName : name_);
    text(kStaffUserLibrary, r.userLibrary);
    text(kStaffUserPassword, r.password);
    level(kStaffUserLevel, r.level);
    text(kStaffUserFunctionProxy, r.functionProxy);
    text(kStaffUserCatalogProxy, r.catalogProxy);
    text(kStaffUserBudgetProxy, r.budgetProxy);
    text(kStaffUserOrderUnitProxy, r.orderUnitProxy);
    text(kStaffUserOwnCreate, r.ownCreate);
    text(kStaffUserOwnCheck, r.ownCheck);
    level(kStaffUserCirculationLevel, r.circulationLevel);
    text(kStaffUserFullName, r.name);
    text(kStaffUserDepartment, r.department);
    text(kStaffUserEmail, r.email);
    text(kStaffUserAddress, r.address);
    text(kStaffUserTelephone, r.telephone);
    text(kStaffUserNote1, r.note1);
    text(kStaffUserNote2, r.note2);
    text(kStaffUserIllUnit, r.illUnit);
    if (auto* date = dynamic_cast<ADateEdit*>(GetControl(kStaffUserExpiry, BDLG_DATE_EDIT)))
        date->SetDateField(r.expiryDate);
    if (auto* date = dynamic_cast<ADateEdit*>(GetControl(kStaffUserAlert, BDLG_DATE_EDIT)))
        date->SetDateField(r.alertDate);
    if (auto* block = dynamic_cast<win::Button*>(Item(kStaffUserBlock)))
        block->SetCheck(picklists::TrimRight(r.blocked) == "Y" ? 1 : 0);
    text(kStaffUserBlockReason, r.blockReason);
    text(kStaffUserErmName, r.ermName);
    text(kStaffUserErmPassword, r.ermPassword);
}

void PrivilegesUpdate::ToRecord() {
    C0602Record& r = *record_;
    const auto text = [this](int id, std::size_t width) { return Cut(ItemText(id), width); };
    name_ = text(kStaffUserName, 10);
    r.userName = name_;
    r.userLibrary = text(kStaffUserLibrary, 5);
    Overwrite(r.password);
    r.password = text(kStaffUserPassword, 10);
    r.level = Number(ItemText(kStaffUserLevel));
    r.functionProxy = text(kStaffUserFunctionProxy, 10);
    r.catalogProxy = text(kStaffUserCatalogProxy, 10);
    r.budgetProxy = text(kStaffUserBudgetProxy, 10);
    r.orderUnitProxy = text(kStaffUserOrderUnitProxy, 10);
    r.ownCreate = text(kStaffUserOwnCreate, 10);
    r.ownCheck = text(kStaffUserOwnCheck, 10);
    r.circulationLevel = Number(ItemText(kStaffUserCirculationLevel));
    r.name = text(kStaffUserFullName, 100);
    r.department = text(kStaffUserDepartment, 100);
    r.email = text(kStaffUserEmail, 100);
    r.address = text(kStaffUserAddress, 200);
    r.telephone = text(kStaffUserTelephone, 20);
    r.note1 = text(kStaffUserNote1, 200);
    r.note2 = text(kStaffUserNote2, 200);
    r.illUnit = text(kStaffUserIllUnit, 20);
    if (auto* date = dynamic_cast<ADateEdit*>(GetControl(kStaffUserExpiry, BDLG_DATE_EDIT)))
        r.expiryDate = date->GetDateNumber();
    if (auto* date = dynamic_cast<ADateEdit*>(GetControl(kStaffUserAlert, BDLG_DATE_EDIT)))
        r.alertDate = date->GetDateNumber();
    auto* block = dynamic_cast<win::Button*>(Item(kStaffUserBlock));
    r.blocked = block != nullptr && block->GetCheck() == 1 ? "Y" : "N";
    r.blockReason = text(kStaffUserBlockReason, 200);
    r.ermName = text(kStaffUserErmName, 30);
    Overwrite(r.ermPassword);
    r.ermPassword = text(kStaffUserErmPassword, 30);
}

void PrivilegesUpdate::UpdateOk() {
    const bool filled = !ItemText(kStaffUserName).empty() && !ItemText(kStaffUserLevel).empty() &&
                        !ItemText(kStaffUserLibrary).empty();
    if (win::Window* ok = Item(cmd::Ok))
        ok->Enable(filled);
}

void PrivilegesUpdate::OnLibraryChange() {
    const std::string library = Cut(ItemText(kStaffUserLibrary), 5);
    for (int id : {kStaffUserOwnCreate, kStaffUserOwnCheck}) {
        if (auto* edit = dynamic_cast<AExpandEdit*>(GetControl(id, 0)))
            edit->SetExpandParams(library.c_str(), library_.c_str());
    }
    if (auto* unit = dynamic_cast<AExpandEdit*>(GetControl(kStaffUserIllUnit, 0))) {
        const std::string key = library + name_;
        unit->SetExpandParams(key.c_str(), "");
    }
    UpdateOk();
}

void PrivilegesUpdate::OnOK() {
    if (!ButtonUsable(*this, cmd::Ok))
        return;
    ToRecord();
    ClearStatusText();
    auto& request = C0602Request::Instance();
    RequestResult out;
    vorla::BeginServerWait();
    if (modify_) {
        request.Replace(out, library_, name_, record_.get());
    } else {
        request.New(out, library_, name_, record_.get());
    }
    vorla::EndServerWait();
    if (out.status == 20) {
        ShowStatusText(out.errorText);
        GoPosition(out);
        return;
    }
    if (out.status != 0) {
        vorla::ShowRequestError(this, out, true);
        return;
    }
    EndDialog(picklists::kAccepted);
}

int RunPrivilegesUpdate(win::Window* parent, std::string_view library, std::string& name, int mode) {
    int status = 0;
    PrivilegesUpdate dlg(parent, library, name, mode, status);
    if (status != 0)
        return picklists::kCancelled;
    return dlg.DoModal() == picklists::kAccepted ? picklists::kAccepted : picklists::kCancelled;
}
