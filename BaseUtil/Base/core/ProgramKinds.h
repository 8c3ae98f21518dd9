#pragma once
// Program kinds and the requests one running program of the suite sends
// another: finding a program's main window by its class, passing a request
// code and a text, starting a missing program, closing the suite, passing the
// login on, and pushing a record to the client that opens it.
//
// The receiving side belongs to each program's main frame, which owns a
// vorla::platform::ipc::RequestListener under its window class. Everything runs on
// the user-interface thread; while a request waits, the program keeps
// answering requests sent to itself.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vorla::win {
class Window;
}

namespace vorla {

// Request codes the common main frame answers.
inline constexpr int kRequestFront = 0;
inline constexpr int kRequestPresence = 1;
inline constexpr int kRequestReady = 2;
inline constexpr int kRequestClose = 3;
inline constexpr int kRequestTakeLogin = 4;
inline constexpr int kRequestGiveLogin = 5;
inline constexpr int kRequestStationId = 6;

// The print daemon's start argument that has it minimise its window once shown (the
// client's [PrintDaemon] Iconize: a program cannot minimise another one's window here).
inline constexpr const char* kPrintDaemonIconizeArgument = "/Iconize";

// Results of a request.
inline constexpr int kClientOk = 0;
inline constexpr int kClientFailed = -1;
inline constexpr int kClientNotRunning = -2;
inline constexpr int kClientChannelError = -3;  // also: the target does not know the request
inline constexpr int kClientBusy = -4;          // modal dialog, disabled, or no answer in time
inline constexpr int kClientRefused = -5;
inline constexpr int kClientMayNotClose = -6;

// Results of StartClientProgram.
inline constexpr int kStartFailed = 0;
inline constexpr int kStartWasRunning = 1;
inline constexpr int kStartStarted = 2;

// The message key that explains why starting a program failed, for a start
// result of platform/process.
const char* StartFailureKey(int result);

// Program-switch commands of the main frame.
inline constexpr int kCommandRunMurek = 33900;
inline constexpr int kCommandRunVorlaadm = 33901;
inline constexpr int kCommandRunCatalog = 33902;
inline constexpr int kCommandRunPelvo = 33903;
inline constexpr int kCommandRunNorrel = 33904;
inline constexpr int kCommandRunGlobalExit = 33905;

// Message sent to a window when the interface language changed.
inline constexpr unsigned kLanguageChangedMessage = 0x465;

// A running program's main window as other programs see it.
struct ClientWindow {
    std::string windowClass;
};

// The main window of the running program of a kind (1-6), if any.
std::optional<ClientWindow> FindClientWindow(int kind);
// The main window class of a kind; for another kind, the class of this
// program's own main window (empty when it has none).
std::string GetClientWindowClass(int kind);
// The executable below the install root when a program of that kind runs, else empty.
std::string GetClientProgramPath(int kind);

// Sends a request (text: at most 999 characters, replaced by the target's
// text) and returns the target's answer or a negative result. A program
// missing for a code above 6 is started and waited for.
int SendToClient(int kind, int code, std::string* text);

// Lets the running client with this main window class bring itself to the front, as a
// request to it may ask: 1 for a running target, 0 for one that is gone (nothing is
// granted then). No foreground lock exists on this platform, so the grant itself has
// nothing more to do. SendToClient grants it before every request.
int AllowTargetForeground(const std::string& windowClass);
// How many grants went to running targets in this process.
int ForegroundGrantsGiven();

// Brings the running program of the kind to the front (1), or starts it (2);
// 0 after a message when it cannot be started, or for a kind outside 1-6.
int StartClientProgram(win::Window* owner, int kind, const char* argument);

// Asks every other program of kinds 1-6 to close, then the own one.
void CloseAllClients(int ownKind);
// Passes the session's login (request 4) to kinds 1, 2, 3, 4 and 6.
void BroadcastLogin();
// Tells kinds 1, 2, 3, 4 and 6 to read the station id again (request 6).
void BroadcastStationIdChanged();

// Tells a window the interface language changed: wParam the current
// language's position in the language list, lParam its direction letter.
void SendLanguageChanged(win::Window* window);

// How long a started program is waited for: a first wait, then a readiness
// request after each further step until one answers 0.
struct ClientStartWait {
    int firstMs = 3000;
    int stepMs = 1000;
    int steps = 15;
};
void SetClientStartWait(ClientStartWait wait);
// How long a sender waits for an answer before giving up (result -4).
void SetClientAnswerWait(int milliseconds);

}  // namespace vorla
