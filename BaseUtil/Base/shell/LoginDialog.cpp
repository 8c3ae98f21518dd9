#include "shell/LoginDialog.h"

#include <algorithm>
#include <set>

#include "core/BusyIndicator.h"
#include "core/ClientEnvironment.h"
#include "core/ClientSettings.h"
#include "core/Kerberos.h"
#include "core/ProgramKinds.h"
#include "core/ServerConnection.h"
#include "core/ServiceRouter.h"
#include "core/SessionValues.h"
#include "core/TextTable.h"
#include "platform/fs/Files.h"
#include "platform/win/Application.h"
#include "platform/win/Controls.h"
#include "platform/win/Styles.h"
#include "requests/SessionServices.h"
#include "requests/ShellServices.h"

namespace win = vorla::win;
using vorla::requests::RequestResult;

namespace {

constexpr const char* kNoLogin = "NONE";
constexpr int kStatusCancelled = -22;

enum : int {
    kUserEdit = 6066,
    kPasswordEdit = 6020,
    kSaveCheck = 6058,
    kProgressList = 6002,
    kProgressMessage = 6045,
    kOldPassword = 6068,
    kNewPassword = 6067,
    kNewPasswordAgain = 6064,
    kChangeSaveCheck = 6059,
};

std::string SavePasswordSetting() {
    std::string value;
    if (ReadCommonSetting("Main", "SavePassword", "Y", value, 4, 1, 0) == 0 || value.empty())
        value = "Y";
    return value;
}

// Applies [Main] SavePassword to a Save box: "N" unticked, "X" unticked and disabled.
void ApplySaveSetting(win::Dialog& dialog, int id, std::string value) {
    auto* box = dynamic_cast<win::Button*>(dialog.Item(id));
    if (!box)
        return;
    box->SetCheck(value == "N" || value == "X" ? 0 : 1);
    box->Enable(value != "X");
}

bool IsTicked(const win::Dialog& dialog, int id) {
    auto* box = dynamic_cast<win::Button*>(dialog.Item(id));
    return box && box->IsEnabled() && box->GetCheck() == 1;
}

// The progress window for one check; destroyed when the check ends.
std::unique_ptr<PasswordCheckDialog> OpenProgress(win::Window* owner,
                                                  const std::vector<LoginLibrary>& libraries) {
    std::vector<std::string> names;
    for (const auto& library : libraries) names.push_back(library.name);
    auto progress = std::make_unique<PasswordCheckDialog>(owner, std::move(names));
    if (!progress->CreateModeless())
        return nullptr;
    return progress;
}

void RemoveStoredLogin() {
    const std::string path = vorla::StoredLoginPath();
    if (!path.empty())
        vorla::platform::RemoveFile(path);
}

void RepaintMainWindow() {
    if (win::Window* main = win::MainWindow())
        main->Send(win::msg::ServerWaitPump, 0, 0);
}

}  // namespace

void WipeSecret(std::string& text) {
    volatile char* p = text.data();
    for (std::size_t i = 0; i < text.size(); ++i) p[i] = 0;
    text.clear();
}

std::string TrimTrailing(std::string text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.pop_back();
    return text;
}

std::string DialogText(const win::Dialog& dialog, int id, std::size_t limit) {
    std::string text = dialog.ItemText(id);
    if (text.size() > limit)
        text.resize(limit);
    return text;
}

void SetOkEnabled(win::Dialog& dialog, bool enabled) {
    if (win::Window* ok = dialog.Item(win::cmd::Ok))
        ok->Enable(enabled);
}

bool IsOkUsable(const win::Dialog& dialog) {
    win::Window* ok = dialog.Item(win::cmd::Ok);
    return ok && ok->IsEnabled() && ok->IsVisible();
}

std::vector<LoginLibrary> LoginLibraries() {
    std::vector<LoginLibrary> libraries;
    vorla::ServiceRouter* router = vorla::GetServiceRouter();
    if (!router)
        return libraries;
    std::set<std::string> servers;
    for (const auto& entry : router->Libraries()) {
        std::string server;
        if (!router->FindServer(entry.code, server) || !servers.insert(server).second)
            continue;
        libraries.push_back({TrimTrailing(entry.name), TrimTrailing(entry.code)});
    }
    return libraries;
}

// --- Progress window ---------------------------------------------------------------------------

PasswordCheckDialog::PasswordCheckDialog(win::Window* parent, std::vector<std::string> names)
    : ABaseDialog(parent, "CheckPassword", (EnsureSessionTemplates(), kTemplate)), names_(std::move(names)) {
    AddPlainListBox(kProgressList);
    AddStatic(kProgressMessage);
    AddButton(win::cmd::Ok);
}

PasswordCheckDialog::~PasswordCheckDialog() {
    win::Window::ReleaseCapture();
    if (waitCursor_)
        win::EndWaitCursor();
    if (IsWindow())
        Destroy();
}

bool PasswordCheckDialog::OnInitDialog() {
    if (!ABaseDialog::OnInitDialog())
        return false;
    win::Window* ok = Item(win::cmd::Ok);
    if (ok)
        ok->Show(false);
    if (vorla::TextTable* texts = vorla::GetTextTable())
        SetItemText(kProgressMessage, texts->GetControlText("CheckPassword", "Static", "Message", ""));
    if (auto* list = dynamic_cast<win::ListBox*>(Item(kProgressList))) {
        for (const auto& name : names_) list->AddString(name);
    }
    // The login dialog underneath is not used while the servers are asked.
    if (ok)
        ok->SetCapture();
    win::BeginWaitCursor();
    waitCursor_ = true;
    return true;
}

void PasswordCheckDialog::OnOK() {
    vorla::CancelServerWait();
    if (win::Window* ok = Item(win::cmd::Ok))
        ok->SetCapture();
}

void PasswordCheckDialog::SelectLine(int index) {
    if (auto* list = dynamic_cast<win::ListBox*>(Item(kProgressList)))
        list->SetCurSel(index);
}

void PasswordCheckDialog::SetLine(int index, const std::string& text) {
    auto* list = dynamic_cast<win::ListBox*>(Item(kProgressList));
    if (!list || index < 0 || index >= list->GetCount())
        return;
    list->DeleteString(index);
    list->InsertString(index, text);
    list->SetCurSel(index);
}

std::string PasswordCheckDialog::Line(int index) const {
    auto* list = dynamic_cast<win::ListBox*>(Item(kProgressList));
    return list && index >= 0 && index < list->GetCount() ? list->GetText(index) : std::string();
}

// --- Login dialog ------------------------------------------------------------------------------

LoginDialog::LoginDialog(win::Window* parent, int& mustChange)
    : ABaseDialog(parent, "PasswordControl", (EnsureSessionTemplates(), kTemplate)),
      mustChange_(mustChange),
      userBefore_(GetStaffUser()),
      passwordBefore_(GetStaffPassword()),
      storedBefore_(vorla::platform::FileExists(vorla::StoredLoginPath())),
      libraries_(LoginLibraries()) {
    AddButton(win::cmd::Ok);
    AddButton(win::cmd::Cancel);
    AddButton(win::cmd::Help);
    AddEdit(kUserEdit, static_cast<int>(kMaxStaffUser));
    AddEdit(kPasswordEdit, vorla::GetEncryptionMode() == 3 ? 20 : static_cast<int>(kMaxStaffPassword));
    AddStatic(6052);
    AddStatic(6049);
    AddCheckBox(kSaveCheck);
}

LoginDialog::~LoginDialog() { WipeSecret(passwordBefore_); }

void LoginDialog::OnCancel() {
    SetStaffLogin(userBefore_, passwordBefore_);
    if (storedBefore_ && !vorla::platform::FileExists(vorla::StoredLoginPath()))
        vorla::SaveStoredLogin();
    ABaseDialog::OnCancel();
}

const win::MessageMap& LoginDialog::ClassMessageMap() {
    static const win::MessageMap map{
        &ABaseDialog::ClassMessageMap(),
        {
            win::MapControl(win::notify::EditChange, kUserEdit, &LoginDialog::UpdateOk),
            win::MapControl(win::notify::EditChange, kPasswordEdit, &LoginDialog::UpdateOk),
        }};
    return map;
}

bool LoginDialog::OnInitDialog() {
    if (!ABaseDialog::OnInitDialog())
        return false;
    ApplySaveSetting(*this, kSaveCheck, vorla::GetEncryptionMode() == 3 ? "X" : SavePasswordSetting());
    if (vorla::IsKerberosEncryption()) {
        for (int id : {kUserEdit, kPasswordEdit})
            if (win::Window* edit = Item(id))
                edit->ModifyStyle(win::style::EditUpperCase, 0);
    }
    UpdateOk();
    if (win::Window* user = Item(kUserEdit)) {
        user->SetFocus();
        return false;  // the focus stays where it was put
    }
    return true;
}

void LoginDialog::UpdateOk() {
    SetOkEnabled(
        *this, !TrimTrailing(ItemText(kUserEdit)).empty() && !TrimTrailing(ItemText(kPasswordEdit)).empty());
}

void LoginDialog::ClearPassword() {
    SetItemText(kPasswordEdit, "");
    UpdateOk();
}

void LoginDialog::OnOK() {
    if (!IsOkUsable(*this))
        return;
    if (vorla::GetEncryptionMode() == 3)
        CheckKerberosLogin();
    else
        CheckLogin();
}

void LoginDialog::CheckLogin() {
    std::string user = TrimTrailing(DialogText(*this, kUserEdit, kMaxStaffUser));
    std::string password = TrimTrailing(DialogText(*this, kPasswordEdit, kMaxStaffPassword));
    SetStaffLogin(user, password);
    WipeSecret(password);
    // Every try starts without a stored login; it is written again only on acceptance.
    RemoveStoredLogin();

    progressLines_.clear();
    for (const auto& library : libraries_) progressLines_.push_back(library.name);
    std::unique_ptr<PasswordCheckDialog> progress = OpenProgress(this, libraries_);
    RequestResult last;
    bool accepted = false;
    auto& request = vorla::requests::C0111Request::Instance();
    for (std::size_t i = 0; i < libraries_.size(); ++i) {
        const int line = static_cast<int>(i);
        if (progress)
            progress->SelectLine(line);
        RequestResult result;
        request.Execute(result, libraries_[i].code, libraries_[i].code, "", "", "");
        last = result;
        const std::string flag = request.GetRecord().reservedFlag;
        if (result.status >= 0) {
            if (flag == "Y")
                mustChange_ = 1;
            else if (flag == "A")
                vorla::ShowMessage(this, "ChangePasswordAlert", "");
        }
        if (result.status == kStatusCancelled)
            break;
        if (result.status == 0) {
            accepted = true;
            break;
        }
        vorla::ShowRequestError(this, result, false);
        progressLines_[i] = libraries_[i].name + " - " + TrimTrailing(result.errorText);
        if (progress)
            progress->SetLine(line, progressLines_[i]);
        RepaintMainWindow();
    }
    if (last.status == kStatusCancelled) {
        vorla::ShowRequestError(this, last, true);
        progress.reset();
        return;
    }
    if (!last.extraText.empty())
        vorla::ShowServerMessage(this, last);
    progress.reset();
    if (!accepted) {
        vorla::ShowMessage(this, "PasswordError", "");
        SetStaffLogin(kNoLogin, kNoLogin);
        ClearPassword();
        return;
    }
    // Only a login a server accepted is handed to the other clients.
    vorla::BroadcastLogin();
    if (IsTicked(*this, kSaveCheck))
        vorla::SaveStoredLogin();
    ClearPassword();
    EndDialog(win::cmd::Ok);
}

void LoginDialog::CheckKerberosLogin() {
    std::string user = DialogText(*this, kUserEdit, kMaxStaffUser);
    std::string password = DialogText(*this, kPasswordEdit, 20);
    // The Kerberos password never enters a request header and is never stored.
    SetStaffLogin(user, user);
    const int failed = vorla::ProcessKerberos().KerberosLoginWithPassword(user, password);
    WipeSecret(password);
    ClearPassword();
    if (failed != 0) {
        vorla::ShowMessage(this, "KerberosLoginFailure", "s",
                           {vorla::ProcessKerberos().GetKerberosErrorText()});
        SetStaffLogin(kNoLogin, kNoLogin);
        return;
    }
    vorla::BroadcastLogin();
    EndDialog(win::cmd::Ok);
}

int RunLoginDialog(win::Window* parent) {
    int mustChange = 0;
    int result = 2;
    {
        LoginDialog dialog(parent, mustChange);
        result = dialog.DoModal();
    }
    if (mustChange == 1) {
        vorla::ShowMessage(parent, "MustChangePW", "");
        return RunChangePasswordDialog(parent, 1);
    }
    return result == win::cmd::Ok ? 1 : 2;
}

// --- Password change ---------------------------------------------------------------------------

ChangePasswordDialog::ChangePasswordDialog(win::Window* parent, int mustChange)
    : ABaseDialog(parent, "ChangePassword", (EnsureSessionTemplates(), kTemplate)),
      mustChange_(mustChange),
      libraries_(LoginLibraries()) {
    AddStatic(6050);
    AddStatic(6053);
    AddStatic(6054);
    for (int id : {kOldPassword, kNewPassword, kNewPasswordAgain})
        AddEdit(id, static_cast<int>(kMaxStaffPassword));
    AddCheckBox(kChangeSaveCheck);
    AddButton(win::cmd::Ok);
    AddButton(win::cmd::Cancel);
    AddButton(win::cmd::Help);
}

const win::MessageMap& ChangePasswordDialog::ClassMessageMap() {
    static const win::MessageMap map{
        &ABaseDialog::ClassMessageMap(),
        {
            win::MapControl(win::notify::EditChange, kOldPassword, &ChangePasswordDialog::UpdateOk),
            win::MapControl(win::notify::EditChange, kNewPassword, &ChangePasswordDialog::UpdateOk),
            win::MapControl(win::notify::EditChange, kNewPasswordAgain, &ChangePasswordDialog::UpdateOk),
        }};
    return map;
}

bool ChangePasswordDialog::OnInitDialog() {
    if (!ABaseDialog::OnInitDialog())
        return false;
    ApplySaveSetting(*this, kChangeSaveCheck, SavePasswordSetting());
    UpdateOk();
    if (win::Window* old = Item(kOldPassword)) {
        old->SetFocus();
        return false;  // the focus stays where it was put
    }
    return true;
}

void ChangePasswordDialog::UpdateOk() {
    bool all = true;
    for (int id : {kOldPassword, kNewPassword, kNewPasswordAgain})
        all = all && !TrimTrailing(ItemText(id)).empty();
    SetOkEnabled(*this, all);
}

void ChangePasswordDialog::ClearFields() {
    for (int id : {kOldPassword, kNewPassword, kNewPasswordAgain}) SetItemText(id, "");
    UpdateOk();
}

void ChangePasswordDialog::OnOK() {
    if (!IsOkUsable(*this))
        return;
    std::string old = DialogText(*this, kOldPassword, kMaxStaffPassword);
    std::string fresh = DialogText(*this, kNewPassword, kMaxStaffPassword);
    std::string again = DialogText(*this, kNewPasswordAgain, kMaxStaffPassword);
    auto wipeAll = [&] {
        WipeSecret(old);
        WipeSecret(fresh);
        WipeSecret(again);
    };
    if (old != GetStaffPassword()) {
        wipeAll();
        vorla::ShowMessage(this, "ChangePasswordOldFail", "");
        SetItemText(kOldPassword, "");
        UpdateOk();
        if (win::Window* edit = Item(kOldPassword))
            edit->SetFocus();
        return;
    }
    if (fresh != again) {
        wipeAll();
        vorla::ShowMessage(this, "ChangePasswordNewFail", "");
        SetItemText(kNewPassword, "");
        SetItemText(kNewPasswordAgain, "");
        UpdateOk();
        if (win::Window* edit = Item(kNewPassword))
            edit->SetFocus();
        return;
    }

    progressLines_.clear();
    for (const auto& library : libraries_) progressLines_.push_back(library.name);
    std::unique_ptr<PasswordCheckDialog> progress = OpenProgress(this, libraries_);
    bool accepted = false;
    RequestResult last;
    auto& request = vorla::requests::C0150Request::Instance();
    for (std::size_t i = 0; i < libraries_.size(); ++i) {
        const int line = static_cast<int>(i);
        if (progress)
            progress->SelectLine(line);
        RequestResult result;
        request.Execute(result, fresh, libraries_[i].code);
        last = result;
        if (result.status == kStatusCancelled)
            break;
        if (result.status != 0) {
            vorla::ShowRequestError(this, result, false);
            progressLines_[i] = libraries_[i].name + " - " + TrimTrailing(result.errorText);
            if (progress)
                progress->SetLine(line, progressLines_[i]);
            RepaintMainWindow();
            continue;
        }
        accepted = true;
    }
    if (last.status == kStatusCancelled) {
        wipeAll();
        vorla::ShowRequestError(this, last, true);
        progress.reset();
        return;
    }
    progress.reset();
    if (!accepted) {
        wipeAll();
        vorla::ShowMessage(this, "ChangePasswordError", "");
        return;
    }
    RemoveStoredLogin();
    SetStaffPassword(fresh);
    wipeAll();
    ClearFields();
    vorla::BroadcastLogin();
    if (IsTicked(*this, kChangeSaveCheck))
        vorla::SaveStoredLogin();
    EndDialog(win::cmd::Ok);
}

void ChangePasswordDialog::OnCancel() {
    ClearFields();
    if (mustChange_ == 1)
        SetStaffLogin(kNoLogin, kNoLogin);
    EndDialog(win::cmd::Cancel);
}

int RunChangePasswordDialog(win::Window* parent, int mustChange) {
    ChangePasswordDialog dialog(parent, mustChange);
    return dialog.DoModal() == win::cmd::Ok ? 1 : 2;
}
