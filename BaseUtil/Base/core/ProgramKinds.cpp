#include "core/ProgramKinds.h"

#include "core/ClientPush.h"
#include "core/ClientSettings.h"
#include "core/LanguageList.h"
#include "platform/ipc/ProgramChannel.h"
#include "platform/process/ProgramStart.h"
#include "platform/win/Window.h"

namespace vorla {
namespace {

namespace ipc = ::vorla::platform::ipc;

ClientStartWait g_startWait;
int g_foregroundGrants = 0;
int g_answerWaitMs = ipc::kDefaultAnswerWaitMs;

bool IsClientKind(int kind) {
    return kind >= kProgramAcquisitions && kind <= kProgramAdministration;
}

const char* WindowClassOfKind(int kind) {
    switch (kind) {
        case kProgramAcquisitions:
            return "Acquisition740.22.0";
        case kProgramCataloguing:
            return "Catalog740.22.0";
        case kProgramCirculation:
            return "Circulation740.22.0";
        case kProgramInterlibraryLoan:
            return "Norrel740.22.0";
        case kProgramPrintDaemon:
            return "PrintDaemon740.22.0";
        case kProgramAdministration:
            return "Vorlaadm740.22.0";
        default:
            return nullptr;
    }
}

// The print daemon's own exit request.
constexpr int kRequestPrintDaemonExit = 32;

// The requests whose target ends inside them: closing, and the print daemon's exit.
bool EndsTheTarget(int kind, int code) {
    return code == kRequestClose || (kind == kProgramPrintDaemon && code == kRequestPrintDaemonExit);
}

int ResultOf(const ipc::SendResult& sent, bool endsTheTarget) {
    switch (sent.status) {
        case ipc::SendStatus::Answered:
            return sent.result;
        // A program that closes ends inside the request and answers nothing; one that
        // ends inside any other request did not do it.
        case ipc::SendStatus::ClosedWithoutAnswer:
            return endsTheTarget ? kClientOk : kClientFailed;
        case ipc::SendStatus::NotRunning:
            return kClientNotRunning;
        case ipc::SendStatus::ChannelError:
            return kClientChannelError;
        case ipc::SendStatus::TimedOut:
            return kClientBusy;
    }
    return kClientChannelError;
}

}  // namespace

const char* StartFailureKey(int result) {
    switch (result) {
        case 0:
            return "WinExecOutOfMemory";
        case 2:
            return "WinExecFileNotFound";
        case 3:
            return "WinExecPathNotFound";
        case 11:
            return "WinExecBadFormat";
        default:
            return "WinExecGeneral";
    }
}

std::optional<ClientWindow> FindClientWindow(int kind) {
    const char* windowClass = WindowClassOfKind(kind);
    if (!windowClass || !ipc::FindProgramWindow(windowClass))
        return std::nullopt;
    return ClientWindow{windowClass};
}

std::string GetClientWindowClass(int kind) {
    if (const char* windowClass = WindowClassOfKind(kind))
        return windowClass;
    return ipc::OwnWindowClass().substr(0, 100);
}

std::string GetClientProgramPath(int kind) {
    if (!FindClientWindow(kind))
        return std::string();
    return GetProgramExecutable(kind);
}

int SendToClient(int kind, int code, std::string* text) {
    if (!FindClientWindow(kind)) {
        if (code >= kRequestFront && code <= kRequestStationId)
            return kClientNotRunning;
        // The result of the start does not matter: only the window does.
        StartClientProgram(nullptr, kind, nullptr);
        ipc::WaitServing(g_startWait.firstMs);
        for (int step = 0; step < g_startWait.steps; ++step) {
            ipc::WaitServing(g_startWait.stepMs);
            if (SendToClient(kind, kRequestReady, nullptr) == kClientOk)
                break;
        }
        if (!FindClientWindow(kind))
            return kClientNotRunning;
    }
    if (code == kRequestPresence)
        return kClientOk;
    AllowTargetForeground(WindowClassOfKind(kind));
    return ResultOf(ipc::SendRequest(WindowClassOfKind(kind), code, text, g_answerWaitMs),
                    EndsTheTarget(kind, code));
}

int AllowTargetForeground(const std::string& windowClass) {
    if (windowClass.empty() || !ipc::IsValidWindowClass(windowClass) || !ipc::FindProgramWindow(windowClass))
        return 0;
    ++g_foregroundGrants;
    return 1;
}

int ForegroundGrantsGiven() {
    return g_foregroundGrants;
}

int StartClientProgram(win::Window* owner, int kind, const char* argument) {
    if (!IsClientKind(kind))
        return kStartFailed;
    std::string program = GetInstallRoot() + "/" + GetProgramExecutable(kind);
    if (SendToClient(kind, kRequestFront, nullptr) == kClientOk)
        return kStartWasRunning;
    std::string argumentText = argument ? argument : "";
    int rc = ::vorla::platform::process::StartProgram(program, argumentText);
    if (rc >= 31)
        return kStartStarted;
    std::string commandLine = argumentText.empty() ? program : program + " " + argumentText;
    ShowClientMessage(owner, StartFailureKey(rc), "s", {commandLine});
    return kStartFailed;
}

void CloseAllClients(int ownKind) {
    for (int kind = kProgramAcquisitions; kind <= kProgramAdministration; ++kind) {
        if (kind != ownKind)
            SendToClient(kind, kRequestClose, nullptr);
    }
    SendToClient(ownKind, kRequestClose, nullptr);
}

void BroadcastLogin() {
    for (int kind : {kProgramAcquisitions, kProgramCataloguing, kProgramCirculation, kProgramInterlibraryLoan,
                     kProgramAdministration}) {
        std::string text = GetStaffUser() + "/" + GetStaffPassword();
        SendToClient(kind, kRequestTakeLogin, &text);
    }
}

void BroadcastStationIdChanged() {
    for (int kind : {kProgramAcquisitions, kProgramCataloguing, kProgramCirculation, kProgramInterlibraryLoan,
                     kProgramAdministration}) {
        SendToClient(kind, kRequestStationId, nullptr);
    }
}

void SendLanguageChanged(win::Window* window) {
    const LanguageList* languages = GetLanguageList();
    if (!window || !languages)
        return;
    window->Send(kLanguageChangedMessage, static_cast<win::WParam>(languages->GetCurrentIndex()),
                 static_cast<win::LParam>(languages->GetCurrentDirection()));
}

void SetClientStartWait(ClientStartWait wait) {
    g_startWait = wait;
}

void SetClientAnswerWait(int milliseconds) {
    g_answerWaitMs = milliseconds;
}

}  // namespace vorla
