/*
 * Runs two dialogs that change values shared by the whole session. The override dialog copies the
 * desk's login when it is built, tries the typed pair on a single request, and only when the
 * server accepts it writes the pair into the session values that later requests read. It then
 * stays open until Cancel or Close puts the desk's login back and posts the closing messages to
 * the main window. The station id dialog asks the server for permission while it is being
 * constructed, so its caller must look at the outcome before showing it. It then saves the new id
 * and tells the other programs.
 */
#include "shell/OverrideDialog.h"

#include "core/Blanks.h"
#include "core/BusyIndicator.h"
#include "core/ClientEnvironment.h"
#include "core/ClientSettings.h"
#include "core/ProgramKinds.h"
#include "core/ServerConnection.h"
#include "core/SessionValues.h"
#include "core/TextTable.h"
#include "forms/MainStatusBar.h"
#include "platform/win/FormsSupport.h"
#include "platform/win/Styles.h"
#include "requests/RequestContext.h"
#include "requests/SessionServices.h"
#include "requests/ShellServices.h"
#include "shell/AMDIMainFrame.h"
#include "shell/LoginDialog.h"

namespace win = vorla::win;
using vorla::WithoutBlanks;
using vorla::requests::RequestResult;

namespace {

enum : int { kUserEdit = 6065, kPasswordEdit = 6063, kOldStation = 6106, kNewStation = 6000 };
constexpr unsigned kFocusTimer = 1;
constexpr int kOverrideIcon = 215;  // the dialog's small icon, Bmp/215.png
constexpr std::size_t kMaxStationIdText = 20;

// Gives the next request's header a login of its own without making it the session's:
// the pair is taken when the header is built and the context steps aside before the
// call waits, so whatever runs during the wait sees the session's login.
class OneRequestLogin final : public vorla::requests::RequestContext {
  public:
    OneRequestLogin(std::string user, std::string password)
        : user_(std::move(user)),
          password_(std::move(password)),
          base_(vorla::requests::CurrentRequestContext()),
          previous_(vorla::requests::SetRequestContext(this)) {}
    // Stepping aside here covers a request that ended before either call function ran; otherwise
    // the context would keep pointing at a destroyed object.
    ~OneRequestLogin() override {
        StepAside();
        WipeSecret(password_);
    }
    std::string InterfaceLanguage() const override { return base_.InterfaceLanguage(); }
    std::vector<std::string> InterfaceLanguages() const override { return base_.InterfaceLanguages(); }
    std::string StaffUser() const override { return user_; }
    std::string StaffPassword() const override { return password_; }
    int CallService(const std::string& library, std::string& image, int cacheFlag) override {
        StepAside();
        return base_.CallService(library, image, cacheFlag);
    }
    int CallReadingService(const std::string& library, std::string& image, int cacheFlag) override {
        StepAside();
        return base_.CallReadingService(library, image, cacheFlag);
    }

  private:
    // Works once. After the call has stepped aside, the destructor's second attempt does nothing,
    // so it cannot overwrite a context that other code installed during the wait.
    void StepAside() {
        if (installed_) {
            vorla::requests::SetRequestContext(previous_);
            installed_ = false;
        }
    }
    std::string user_;
    std::string password_;
    // Members are initialised in declaration order, and base_ has to come before previous_, whose
    // initialiser installs this object. With the two swapped, base_ would be this object itself
    // and the forwarding functions would call themselves without end.
    vorla::requests::RequestContext& base_;
    vorla::requests::RequestContext* previous_;
    bool installed_ = true;
};

// Send returns only after the main window has handled the message, so the session values must be
// final before the call. With no main window the message is dropped.
void SendToMain(unsigned message, win::WParam wParam) {
    if (win::Window* main = win::MainWindow())
        main->Send(message, wParam, 0);
}

}  // namespace

// --- Override ----------------------------------------------------------------------------------

OverrideDialog::OverrideDialog(win::Window* parent)
    : ABaseDialog(parent, "Override", (EnsureSessionTemplates(), kTemplate)),
      savedUser_(GetStaffUser()),
      savedPassword_(GetStaffPassword()) {
    // The saved login was taken in the initialiser list, before any typed pair can reach the
    // session values. The edit limits are the same constants with which OnOK reads the fields.
    AddEdit(kUserEdit, static_cast<int>(kMaxStaffUser));
    AddEdit(kPasswordEdit, static_cast<int>(kMaxStaffPassword));
    AddStatic(6051);
    AddStatic(6048);
    AddButton(win::cmd::Ok);
    AddButton(win::cmd::Cancel);
    AddButton(win::cmd::Help);
}

// Wipes the saved copy only; putting the desk's login back is the work of EndOverride.
OverrideDialog::~OverrideDialog() {
    WipeSecret(savedPassword_);
}

const win::MessageMap& OverrideDialog::ClassMessageMap() {
    static const win::MessageMap map{
        &ABaseDialog::ClassMessageMap(),
        {
            win::MapControl(win::notify::EditChange, kUserEdit, &OverrideDialog::UpdateOk),
            win::MapControl(win::notify::EditChange, kPasswordEdit, &OverrideDialog::UpdateOk),
            win::MapMessage(win::msg::Timer, &OverrideDialog::OnTimer),
            win::MapMessage(win::msg::Close, &OverrideDialog::OnClose),
        }};
    return map;
}

bool OverrideDialog::OnInitDialog() {
    if (!ABaseDialog::OnInitDialog())
        return false;
    win::SetWindowIconFile(*this, ShellImagePath(kOverrideIcon));
    // In this mode upper and lower case must reach the server as typed, so the upper-case style is
    // taken off both fields.
    if (vorla::IsKerberosEncryption()) {
        for (int id : {kUserEdit, kPasswordEdit})
            if (win::Window* edit = Item(id))
                edit->ModifyStyle(win::style::EditUpperCase, 0);
    }
    UpdateOk();
    // The focus is set from a timer, so that it happens after the initialisation has returned and
    // the dialog's own choice of focus is over.
    SetTimer(kFocusTimer, 1);
    return true;
}

win::LResult OverrideDialog::OnTimer(win::WParam id, win::LParam) {
    if (id == kFocusTimer) {
        // Timers repeat until killed; left running, this one would pull the focus back to the user
        // field on every tick.
        KillTimer(kFocusTimer);
        if (win::Window* user = Item(kUserEdit))
            user->SetFocus();
    }
    return 0;
}

win::LResult OverrideDialog::OnClose(win::WParam, win::LParam) {
    EndOverride();
    return 0;
}

// Tests the same stripped text that OnOK takes, so a field holding only blanks counts as empty and
// OK stays off.
void OverrideDialog::UpdateOk() {
    SetOkEnabled(*this, !WithoutBlanks(ItemText(kUserEdit)).empty() &&
                            !WithoutBlanks(ItemText(kPasswordEdit)).empty());
}

// Leaves the separate override user and password values alone; EndOverride clears those.
void OverrideDialog::RestoreSavedLogin() {
    SetOverrideFlag(false);
    SetStaffUser(savedUser_);
    SetStaffPassword(savedPassword_);
}

void OverrideDialog::OnOK() {
    if (!IsOkUsable(*this))
        return;
    const std::string user = WithoutBlanks(DialogText(*this, kUserEdit, kMaxStaffUser));
    std::string password = WithoutBlanks(DialogText(*this, kPasswordEdit, kMaxStaffPassword));
    // The field is emptied and OK switched off before the request waits. A second OK arriving
    // during the wait then fails the IsOkUsable test above, and every new try needs the password
    // typed again.
    SetItemText(kPasswordEdit, "");
    UpdateOk();
    auto* frame = dynamic_cast<AMDIMainFrame*>(win::MainWindow());
    const std::string library = frame ? frame->GetCurrentLibrary() : std::string();
    // A refused second try leaves the desk's own login, not the previous override.
    RestoreSavedLogin();
    // Without a current library there is nothing to check the login against. The desk's login is
    // already back at this point, so the typed password only has to be wiped.
    if (library.empty()) {
        WipeSecret(password);
        return;
    }
    RequestResult result;
    {
        // The inner block ends this object's life before the result is looked at, so the error box
        // below runs under the session's own login and the object's password copy is already
        // wiped.
        OneRequestLogin typed(user, password);
        vorla::requests::C0185Request::Instance().Execute(result, library, library);
    }
    if (result.status != 0) {
        WipeSecret(password);
        vorla::ShowRequestError(nullptr, result, true);
        SendToMain(win::msg::LibraryStatus, 1);
        return;
    }
    if (!result.extraText.empty())
        vorla::ShowServerMessage(this, result);
    // Accepted: from here on every request carries the override pair.
    SetStaffUser(user);
    SetStaffPassword(password);
    SetOverrideUser(user);
    SetOverridePassword(password);
    SetOverrideFlag(true);
    WipeSecret(password);
    // These go out after the pair and the flag are set, because the main window's handlers run
    // inside the call and would otherwise still find the desk's login.
    SendToMain(win::msg::LibraryStatus, 1);
    SendToMain(win::msg::LoginChanged, 0);
}

void OverrideDialog::OnCancel() {
    EndOverride();
}

void OverrideDialog::EndOverride() {
    // Cancel, Close and outside callers all end up here. The flag is set before any other work, so
    // a repeated or nested call neither restores the login again nor posts the messages twice.
    if (ended_)
        return;
    ended_ = true;
    // A login another program passed on meanwhile becomes the desk's login now.
    EndOverrideLogin(savedUser_, savedPassword_);
    SetOverrideUser("");
    SetOverridePassword("");
    SetItemText(kPasswordEdit, "");
    Show(false);
    // Posted, not sent: the frame deletes this dialog on 0x537, which must not happen
    // while the dialog is still in its own handler.
    if (win::Window* main = win::MainWindow()) {
        // Posted messages to one window are handled in the order posted: the dialog is already
        // gone when LoginChanged is handled, so that handler must not use it.
        main->Post(win::msg::LibraryStatus, 1, 0);
        main->Post(win::msg::OverrideDialogClosed, 0, 0);
        main->Post(win::msg::LoginChanged, 0, 0);
    }
}

// --- Station id --------------------------------------------------------------------------------

bool IsValidStationId(const std::string& stationId) {
    // The limit counts bytes, and 20 is still accepted. An empty id is valid too: it is how a
    // station id is removed.
    if (stationId.size() > kMaxStationIdText)
        return false;
    // The unsigned type matters: as a signed char, a byte such as 0xE9 would be negative, fall
    // below 0x20 and be refused; as 233 it passes.
    for (unsigned char c : stationId)
        if (c == ';' || c < 0x20 || c == 0x7F)
            return false;
    return true;
}

// The comma expression runs EnsureSessionTemplates() before the base class receives kTemplate; the
// constructor body would be too late for that. `failed` is written only on refusal, so the caller
// has to set it to 0 beforehand.
StationIdDialog::StationIdDialog(win::Window* parent, const std::string& library, int& failed)
    : ABaseDialog(parent, "SetStationID", (EnsureSessionTemplates(), kTemplate)) {
    RequestResult result;
    vorla::BeginServerWait();
    vorla::requests::C0111Request::Instance().Execute(result, library, library, "", "MANAGEMENT-PELVO",
                                                      "STATION-ID");
    vorla::EndServerWait();
    if (result.status != 0) {
        // The message belongs to the parent because this dialog has no window yet. No controls are
        // added after a refusal, so the object must not be run.
        vorla::ShowRequestError(parent, result, true);
        failed = -1;
        return;
    }
    AddStatic(6003);
    AddStatic(6004);
    AddEdit(kOldStation, static_cast<int>(kMaxStationIdText));
    AddEdit(kNewStation, static_cast<int>(kMaxStationIdText));
    AddButton(win::cmd::Ok);
    AddButton(win::cmd::Cancel);
    AddButton(win::cmd::Help);
}

const win::MessageMap& StationIdDialog::ClassMessageMap() {
    static const win::MessageMap map{
        &ABaseDialog::ClassMessageMap(),
        {
            win::MapControl(win::notify::EditChange, kOldStation, &StationIdDialog::UpdateOk),
            win::MapControl(win::notify::EditChange, kNewStation, &StationIdDialog::UpdateOk),
        }};
    return map;
}

bool StationIdDialog::OnInitDialog() {
    if (!ABaseDialog::OnInitDialog())
        return false;
    SetItemText(kOldStation, GetStationId());
    SetItemText(kNewStation, "");
    UpdateOk();
    if (win::Window* edit = Item(kNewStation)) {
        edit->SetFocus();
        return false;  // the focus stays where it was put
    }
    return true;
}

// One filled field is enough. With an old id present and the new one left empty, OK is usable and
// removes the id; with both empty there is nothing to change.
void StationIdDialog::UpdateOk() {
    SetOkEnabled(
        *this, !TrimTrailing(ItemText(kOldStation)).empty() || !TrimTrailing(ItemText(kNewStation)).empty());
}

void StationIdDialog::OnOK() {
    if (!IsOkUsable(*this))
        return;
    const std::string stationId = TrimTrailing(DialogText(*this, kNewStation, kMaxStationIdText));
    if (!IsValidStationId(stationId)) {
        vorla::ShowMessage(this, "StationIdInvalid", "");
        if (win::Window* edit = Item(kNewStation))
            edit->SetFocus();
        return;
    }
    // The file is replaced in one step (or removed for an empty id), never deleted first;
    // an id that could not be saved is not taken, and the other programs are not told of it.
    const std::string before = GetStationId();
    // SaveStationId() takes no argument and works from the session value, so the new id has to be
    // set before saving, and `before` is what undoes it when saving fails.
    SetStationId(stationId);
    if (!vorla::SaveStationId()) {
        SetStationId(before);
        vorla::ShowMessage(this, "StationIdNotSaved", "");
        return;
    }
    vorla::BroadcastStationIdChanged();
    EndDialog(win::cmd::Ok);
}

int RunStationIdDialog(win::Window* parent, const std::string& library) {
    int failed = 0;
    StationIdDialog dialog(parent, library, failed);
    // Must come before DoModal. Any end code other than OK is also reported as 2, so a caller
    // cannot tell refusal from Cancel.
    if (failed != 0)
        return 2;
    return dialog.DoModal() == win::cmd::Ok ? 1 : 2;
}
