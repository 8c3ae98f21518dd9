// Requests from other programs of the workstation, the stop file that closes every
// client, the program-switch commands, the print daemon's start and stop, and the
// message pump of server waits.
#include <filesystem>

#include "core/ClientEnvironment.h"
#include "core/ClientSettings.h"
#include "core/ClientUtilities.h"
#include "core/LanguageList.h"
#include "core/ProgramKinds.h"
#include "core/SessionValues.h"
#include "forms/ABaseFormView.h"
#include "platform/ipc/ProgramChannel.h"
#include "platform/win/Application.h"
#include "platform/win/FormsSupport.h"
#include "platform/win/WindowShapes.h"
#include "shell/AMDIMainFrame.h"
#include "shell/MenuResources.h"

namespace win = vorla::win;

namespace {

constexpr int kPrintDaemonExitRequest = 32;
constexpr const char* kPrintDaemonClass = "PrintDaemon740.22.0";

int KindOfCommand(int id) {
    switch (id) {
        case shellcmd::RunMurek:
            return kProgramAcquisitions;
        case shellcmd::RunVorlaadm:
            return kProgramAdministration;
        case shellcmd::RunCatalog:
            return kProgramCataloguing;
        case shellcmd::RunPelvo:
            return kProgramCirculation;
        case shellcmd::RunNorrel:
            return kProgramInterlibraryLoan;
        default:
            return 0;
    }
}

}  // namespace

int AnyOtherClientRunning() {
    const int own = GetProgramKind();
    for (int kind = kProgramAcquisitions; kind <= kProgramAdministration; ++kind) {
        if (kind != own && vorla::FindClientWindow(kind))
            return 1;
    }
    return 0;
}

win::LResult AMDIMainFrame::OnClientRequestMessage(win::WParam wParam, win::LParam lParam) {
    return OnClientRequest(static_cast<int>(wParam), reinterpret_cast<std::string*>(lParam));
}

int AMDIMainFrame::OnClientRequest(int code, std::string* text) {
    if (code == vorla::kRequestClose) {
        if (IsCloseRefused())
            return vorla::kClientMayNotClose;
        // Requests already accepted are carried out first, so that none is lost with
        // the window: the close follows them.
        if (!clientRequests_.empty() || carryingOutRequests_) {
            closePending_ = true;
            return vorla::kClientOk;
        }
        // The close road without its question: layouts and logs are saved as on any close.
        CloseFrame(false);
        return vorla::kClientOk;
    }
    if (code == vorla::kRequestFront) {
        // Restored from the task bar, maximised and put in front (the asking program has
        // granted the foreground).
        // Raised and its activation asked for (the queue is not run inside a request: the
        // desktop's answer comes after it); failed when the frame cannot be shown.
        win::Minimize(*this, false);
        win::Maximize(*this, true);
        Show(true);
        return win::RaiseAndAskActivation(*this) ? vorla::kClientOk : vorla::kClientFailed;
    }
    if (code == vorla::kRequestPresence)
        return vorla::kClientOk;
    const bool loginRequest = code == vorla::kRequestTakeLogin || code == vorla::kRequestGiveLogin ||
                              code == vorla::kRequestStationId;
    if ((IsBusy() || !IsEnabled()) && !loginRequest)
        return vorla::kClientBusy;
    if (code == vorla::kRequestReady)
        return vorla::kClientOk;

    if (code == vorla::kRequestGiveLogin) {
        if (!text)
            return vorla::kClientChannelError;
        const bool override = GetOverrideFlag();
        const std::string& user = override ? GetOverrideUser() : GetStaffUser();
        const std::string& password = override ? GetOverridePassword() : GetStaffPassword();
        // A session without a login has nothing to hand on.
        if (user.empty() || password.empty() || user == "NONE")
            return vorla::kClientFailed;
        std::string answer = GetProfileName() + "/" + user + "/" + password;
        if (answer.size() > vorla::platform::ipc::kRequestTextMax)
            return vorla::kClientChannelError;
        *text = std::move(answer);
        return vorla::kClientOk;
    }
    if (code == vorla::kRequestTakeLogin) {
        if (!text)
            return vorla::kClientChannelError;
        const auto slash = text->find('/');
        if (slash == std::string::npos)
            return vorla::kClientChannelError;
        const std::string user = text->substr(0, slash);
        const std::string password = text->substr(slash + 1);
        // Refused whole, never cut to fit.
        if (user.size() > kMaxStaffUser || password.size() > kMaxStaffPassword)
            return vorla::kClientChannelError;
        if (GetOverrideFlag()) {
            SetOverrideUser(user);
            SetOverridePassword(password);
            // Kept for the end of the override, which would otherwise bring back the
            // login the desk had before it.
            SetLoginAfterOverride(user, password);
            return vorla::kClientOk;
        }
        SetStaffLogin(user, password);
        Post(win::msg::LibraryStatus, 1, 0);
        Post(win::msg::LoginChanged, 0, 0);
        return vorla::kClientOk;
    }
    if (code == vorla::kRequestStationId) {
        vorla::LoadStationId();
        return vorla::kClientOk;
    }
    // Inside the frame's own server call (the start-up selection of the library among
    // them) nothing is checked: the sender hears "busy" and asks again.
    if (InServerCall())
        return vorla::kClientBusy;
    std::string copy = text != nullptr ? *text : std::string();
    const int answer = CheckClientRequest(code, copy);
    if (answer == vorla::kClientOk) {
        clientRequests_.emplace_back(code, std::move(copy));
        Post(kPostedClientRequest, static_cast<win::WParam>(code), 0);
    }
    return answer;
}

int AMDIMainFrame::CheckClientRequest(int, const std::string&) { return vorla::kClientChannelError; }

win::LResult AMDIMainFrame::OnPostedRequests(win::WParam, win::LParam) {
    // A server call of one request pumps the queue: the requests posted meanwhile wait
    // for it and run after it, in their order.
    if (carryingOutRequests_)
        return 0;
    carryingOutRequests_ = true;
    while (!clientRequests_.empty()) {
        auto [code, text] = std::move(clientRequests_.front());
        clientRequests_.pop_front();
        OnPostedClientRequest(code, text);
    }
    carryingOutRequests_ = false;
    // A close that waited for the requests goes now.
    if (closePending_ && !InServerCall()) {
        closePending_ = false;
        Post(kDeferredCloseMessage, 0, 0);
    }
    return 0;
}

int AMDIMainFrame::IsCloseRefused() {
    if (vorla::GetMainToolBarsMode() == 0)
        return 0;
    // Every open form view is asked first (unsaved changes), then the client frame.
    std::vector<win::Window*> pending = Children();
    while (!pending.empty()) {
        win::Window* window = pending.back();
        pending.pop_back();
        if (auto* form = dynamic_cast<ABaseFormView*>(window);
            form && form->IsWindow() && form->CanClose() == 0)
            return 1;
        for (win::Window* child : window->Children()) pending.push_back(child);
    }
    return Send(win::msg::MayClose, 0, 0) != 0 ? 1 : 0;
}

win::LResult AMDIMainFrame::OnServerWaitMessage(win::WParam, win::LParam) {
    return OnServerWaitPump();
}

int AMDIMainFrame::OnServerWaitPump() {
    ++pumpDepth_;
    while (win::PumpWaitingMessages()) {
    }
    --pumpDepth_;
    // A close that came in during the call is carried out by the loop once the call is over.
    if (pumpDepth_ == 0 && closePending_) {
        closePending_ = false;
        Post(kDeferredCloseMessage, 0, 0);
    }
    // So are the steps asked during it: the message comes back with each pump until then.
    if (pumpDepth_ == 0 && !afterServerCall_.empty())
        Post(kAfterServerCallMessage, 0, 0);
    return 1;
}

void AMDIMainFrame::RunOutsideServerCall(std::function<void()> step) {
    if (!InServerCall()) {
        step();
        return;
    }
    afterServerCall_.push_back(std::move(step));
}

win::LResult AMDIMainFrame::OnAfterServerCall(win::WParam, win::LParam) {
    if (InServerCall())
        return 0;
    while (!afterServerCall_.empty()) {
        const std::function<void()> step = std::move(afterServerCall_.front());
        afterServerCall_.pop_front();
        step();
    }
    return 0;
}

std::int64_t AMDIMainFrame::CheckStopFile() const {
    std::string path;
    if (!MakeProgramPathFor(programKind_, path, {"tab", "stopapp.dat"}))
        return 0;
    std::error_code ec;
    auto written = std::filesystem::last_write_time(path, ec);
    if (ec)
        return 0;
    return static_cast<std::int64_t>(written.time_since_epoch().count());
}

win::LResult AMDIMainFrame::OnTimerMessage(win::WParam wParam, win::LParam) {
    if (wParam != 3)
        return 0;
    const std::int64_t now = CheckStopFile();
    if (now != 0 && now != stopFileTime_) {
        stopFileTime_ = now;
        CloseFrame(false);
    }
    return 0;
}

void AMDIMainFrame::OnRunProgram(int id) {
    if (int kind = KindOfCommand(id))
        vorla::StartClientProgram(this, kind, nullptr);
}

void AMDIMainFrame::OnUpdateRunProgram(win::CommandState& state) {
    const int kind = KindOfCommand(state.id);
    state.Enable(kind != programKind_ && !(kind == kProgramInterlibraryLoan && externalNorrel_));
}

void AMDIMainFrame::OnGlobalExit() {
    vorla::CloseAllClients(programKind_);
}

int AMDIMainFrame::StartPrintDaemon() {
    if (vorla::platform::ipc::FindProgramWindow(kPrintDaemonClass))
        return -1;
    return vorla::StartClientProgram(this, kProgramPrintDaemon, PrintDaemonStartArgument());
}

const char* AMDIMainFrame::PrintDaemonStartArgument() {
    std::string iconize;
    ReadCommonSetting("PrintDaemon", "Iconize", "Y", iconize, 2, 1, 0);
    return iconize == "Y" || iconize == "y" ? vorla::kPrintDaemonIconizeArgument : nullptr;
}

void AMDIMainFrame::AutoStartPrintDaemon() {
    if (autoStartPrintDaemon_)
        StartPrintDaemon();
}

void AMDIMainFrame::StopPrintDaemonIfLast() {
    if (!vorla::platform::ipc::FindProgramWindow(kPrintDaemonClass))
        return;
    for (int kind : {kProgramAcquisitions, kProgramCataloguing, kProgramCirculation, kProgramInterlibraryLoan,
                     kProgramAdministration}) {
        if (kind != programKind_ && vorla::FindClientWindow(kind))
            return;
    }
    vorla::platform::ipc::SendRequest(kPrintDaemonClass, kPrintDaemonExitRequest, nullptr, 5000);
}
