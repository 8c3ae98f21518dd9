// Copying a patron registered at a remote library (rmt_reg.ini) into the working
// library: the staff log on to the remote library, pick the patron there, and a new
// global record, the local registration and the addresses are written here. The
// working library and the session's login come back on every road that switched.
#include <fstream>

#include "core/BusyIndicator.h"
#include "core/ClientSettings.h"
#include "core/ServiceRouter.h"
#include "core/SessionValues.h"
#include "core/TextTable.h"
#include "pelvo/desk/PelvoCommands.h"
#include "pelvo/desk/PelvoMainFrame.h"
#include "pelvo/desk/PelvoMenu.h"
#include "pelvo/requests/PatronServices.h"
#include "picklists/MessageDialogs.h"
#include "requests/PatronRecordServices.h"
#include "shell/ShellDialogs.h"

namespace vorla::pelvo {

namespace win = vorla::win;

namespace {

constexpr std::size_t kMaxLine = 200;
constexpr int kMaxEntries = pelvocmd::LastRemoteLibrary - pelvocmd::FirstRemoteLibrary + 1;  // 180
// The address number travels in two digits.
constexpr long kMaxAddress = 99;

std::string TrimRight(std::string text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n'))
        text.pop_back();
    return text;
}

// The entries of rmt_reg.ini: the first five characters of each line that is not a
// comment; at most `kMaxEntries`. False when the file cannot be read.
bool ReadRemoteEntries(const std::string& path, std::vector<std::string>& entries) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::string line;
    while (static_cast<int>(entries.size()) < kMaxEntries && std::getline(in, line)) {
        if (line.size() > kMaxLine)
            line.resize(kMaxLine);
        line = TrimRight(line);
        if (line.empty() || line[0] == '!')
            continue;
        entries.push_back(line.substr(0, 5));
    }
    return true;
}

bool AskLogin(win::Window* owner, std::string& user, std::string& password) {
    user.clear();
    password.clear();
    TmpPasswordDialog dialog(owner, user, password);
    if (dialog.DoModal() != win::cmd::Ok)
        return false;
    user = TrimRight(user);
    password = TrimRight(password);
    return !user.empty() && !password.empty();
}

}  // namespace

void PelvoMainFrame::LoadRemoteRegistrationMenu() {
    remoteEntries_.clear();
    std::string path;
    if (!MakeProgramPath(path, {"tab", "rmt_reg.ini"}))
        return;
    std::vector<std::string> entries;
    if (!ReadRemoteEntries(path, entries))
        return;
    remoteEntries_ = std::move(entries);
    win::Menu* menu = GetMenu();
    win::Menu::Item* user = menu != nullptr ? menu->At(2) : nullptr;
    win::Menu* userMenu = user != nullptr ? user->popup.get() : nullptr;
    win::Menu::Item* remote = userMenu != nullptr ? userMenu->At(4) : nullptr;
    if (remote == nullptr || !remote->popup)
        return;
    if (remoteEntries_.empty()) {
        remote->flags |= win::menuflag::Grayed;
        RefreshMenu();
        return;
    }
    remote->flags &= ~win::menuflag::Grayed;
    remote->popup->Clear();
    ServiceRouter* router = GetServiceRouter();
    for (std::size_t j = 0; j < remoteEntries_.size(); ++j) {
        std::string name;
        // An entry the library table does not name gets no item but keeps its command.
        if (router != nullptr && router->FindLibraryName(remoteEntries_[j], name) == 1)
            remote->popup->AppendItem(pelvocmd::FirstRemoteLibrary + static_cast<int>(j), name);
    }
    FitMenusToScreen();
    remote->popup->Enable(pelvocmd::FirstRemoteLibrary + 1, false);
    RefreshMenu();
}

void PelvoMainFrame::OnRemoteRegistrationCommand(int id) {
    win::CommandState state;
    state.id = id;
    OnUpdateDeskRule(state);
    if (state.enabled)
        DuplicateRemotePatron(id);
}

void PelvoMainFrame::SwitchToRemoteLibrary(const std::string& code, const std::string& user,
                                           const std::string& password) {
    savedLibrary_ = context_->libraryCode;
    savedStaffUser_ = GetStaffUser();
    savedStaffPassword_ = GetStaffPassword();
    context_->libraryCode = code;
    SetStaffUser(user);
    SetStaffPassword(password);
    SetOverrideFlag(true);
}

void PelvoMainFrame::RestoreLocalLibrary() {
    if (!GetOverrideFlag())
        return;
    context_->libraryCode = savedLibrary_;
    // A login another program passed on meanwhile becomes the desk's login now.
    EndOverrideLogin(savedStaffUser_, savedStaffPassword_);
    std::fill(savedStaffPassword_.begin(), savedStaffPassword_.end(), '\0');
    savedStaffPassword_.clear();
    Send(win::msg::LibraryStatus, 1, 0);
    Send(win::msg::OverrideDialogClosed, 0, 0);
    SendToDescendants(win::msg::StaffLoginChanged, 0, 0);
}

void PelvoMainFrame::DuplicateRemotePatron(int commandId) {
    if (GetOverrideFlag() || !context_ || !userBar_)
        return;
    const std::size_t entry = static_cast<std::size_t>(commandId - pelvocmd::FirstRemoteLibrary);
    if (entry >= remoteEntries_.size())
        return;
    const std::string remoteCode = remoteEntries_[entry];
    const std::string working = context_->libraryCode;
    auto focusUserBar = [this] {
        if (userBar_->Edit() != nullptr)
            userBar_->Edit()->SetFocus();
    };

    // 2. Only "Y" takes the session's login to the remote library.
    std::string global;
    ReadProgramSetting("RemoteRegistration", "UseGlobalPassword", "N", global, 8, 1, 0);
    std::string user, password;
    if (global == "Y" || global == "y") {
        user = GetStaffUser();
        password = GetStaffPassword();
    } else if (!AskLogin(this, user, password)) {
        return;
    }

    // 3.-5. The remote patron, with one more login after a failed search.
    SwitchToRemoteLibrary(remoteCode, user, password);
    auto search = [this, &remoteCode](std::string& id) {
        const auto& run = GetDeskDialogs().remotePatrons;
        return run ? run(this, remoteCode, id) : 2;
    };
    std::string remoteId;
    int answer = search(remoteId);
    if (answer == 2) {
        focusUserBar();
        RestoreLocalLibrary();
        return;
    }
    if (answer != 1 || remoteId.empty()) {
        focusUserBar();
        RestoreLocalLibrary();
        if (!AskLogin(this, user, password))
            return;
        SwitchToRemoteLibrary(remoteCode, user, password);
        remoteId.clear();
        answer = search(remoteId);
        if (answer != 1 || remoteId.empty()) {
            focusUserBar();
            RestoreLocalLibrary();
            return;
        }
    }

    // 6. The remote global record and the duplicate check.
    auto& patrons = requests::C0121Request::Instance();
    auto& checks = C0404Request::Instance();
    requests::RequestResult result;
    BeginServerWait();
    patrons.Get(result, remoteCode, remoteId);
    auto remote = patrons.OwnCopy();
    if (result.status == 0)
        checks.CheckDup(result, remoteCode, remoteId);
    EndServerWait();
    if (result.status != 0) {
        focusUserBar();
        ShowRequestError(this, result, true);
        RestoreLocalLibrary();
        return;
    }
    // 7. Two or more possible duplicates: the staff decide.
    // Entry 0 of the list is its column format; the patrons follow.
    const std::vector<std::string> duplicates = checks.Items().All();
    if (duplicates.size() >= 3 &&
        RunMessageListDlg(this, "DuplicateRemotePatron", duplicates, 1, 1, 0, 1, 1) != win::cmd::Ok) {
        RestoreLocalLibrary();
        return;
    }
    RestoreLocalLibrary();

    // 8. The new global record: the kept fields of the remote one.
    auto record = requests::MakeRecord<requests::C0121Record>();
    record->secondId = remote->secondId;
    record->verification2 = remote->verification2;
    record->fullName = remote->fullName;
    record->title = remote->title;
    record->salutation = remote->salutation;
    record->homeLibrary = working;
    std::string format;
    if (TextTable* texts = GetTextTable())
        format = texts->GetDialogText("RemoteRegistration", "Field3", "s s");
    record->freeFields[2] = FormatWithArgs(format, {TrimRight(remote->homeLibrary), remoteCode}, 201);
    record->birthDate = remote->birthDate;
    record->mailAttachmentForm = remote->mailAttachmentForm;
    record->gender = remote->gender;
    record->birthPlace = remote->birthPlace;

    // 9. NEW; status 20 proposes the patron ID to take.
    BeginServerWait();
    patrons.New(result, working, "", record.get());
    ShowServerMessage(this, result);
    if (result.status == 20) {
        record->patronId = TrimRight(patrons.GetRecord().patronId);
        BeginServerWait();
        patrons.New(result, working, record->patronId, record.get());
        ShowServerMessage(this, result);
    }
    if (result.status != 0) {
        focusUserBar();
        ShowRequestError(this, result, true);
        return;
    }
    const std::string newId = TrimRight(patrons.GetRecord().patronId.empty() ? record->patronId
                                                                               : patrons.GetRecord().patronId);
    std::vector<std::string> notCopied;

    // 10. The local registration.
    auto& registration = C0439Request::Instance();
    SwitchToRemoteLibrary(remoteCode, user, password);
    BeginServerWait();
    registration.Get(result, remoteCode, remoteId, "VORLA");
    EndServerWait();
    RestoreLocalLibrary();
    bool registered = false;
    if (result.status == 0) {
        auto copy = registration.OwnCopy();
        copy->patronId = newId;
        registration.Default(result, working, newId, "VORLA", copy.get());
        if (result.status == 0)
            registration.Put(result, working, newId, "VORLA", 0, copy.get());
        registered = result.status == 0;
    }
    if (!registered)
        notCopied.emplace_back("VORLA");

    // 11. The addresses, as far as the remote record has them.
    auto& addresses = requests::C0125Request::Instance();
    BeginServerWait();
    requests::RequestResult last;
    for (long n = 1; n <= kMaxAddress; ++n) {
        SwitchToRemoteLibrary(remoteCode, user, password);
        addresses.Get(result, remoteCode, remoteId, n);
        RestoreLocalLibrary();
        if (result.status != 0)
            break;
        auto address = addresses.OwnCopy();
        address->patronId = newId;
        addresses.Replace(last, working, newId, n, address.get());
        if (last.status != 0)
            addresses.New(last, working, newId, n, address.get());
        if (last.status != 0)
            notCopied.push_back(std::to_string(n));
        last.status = 0;
    }
    std::fill(password.begin(), password.end(), '\0');
    // 12.
    ShowServerMessage(this, last);
    if (!notCopied.empty()) {
        std::string list;
        for (const std::string& part : notCopied)
            list += (list.empty() ? "" : ", ") + part;
        ShowMessage(this, "RemoteRegNotCopied", "s", {list});
    }
    userBar_->SetFieldText(newId.c_str(), nullptr);
    OnPatronEntered();
}

}  // namespace vorla::pelvo
