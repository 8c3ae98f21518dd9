/*
 * Carries a client program from start to exit. Run calls InitInstance, pumps messages while a main
 * window exists, then deletes the frame and calls ExitInstance. InitClient claims the request
 * listener before it sets up anything else, so a second start ends early. Requests from other
 * programs come in through a free function that finds the program object by a process-wide
 * pointer.
 */
#include "shell/ABaseApp.h"
#include "forms/CustomControlClass.h"
#include "shell/ShellDialogs.h"

#include <cstdio>

#include "core/ClientEnvironment.h"
#include "core/ClientSettings.h"
#include "core/ProgramKinds.h"
#include "core/SessionValues.h"
#include "forms/ABaseFormDlg.h"
#include "platform/ipc/ListenerWatch.h"
#include "platform/ipc/ProgramChannel.h"
#include "platform/win/Application.h"
#include "platform/win/MessageBox.h"
#include "platform/win/Window.h"
#include "platform/win/WindowClasses.h"
#include "requests/ExitCleanupList.h"
#include "shell/AMDIMainFrame.h"
#include "shell/AboutDialog.h"
#include "print/mail/MailerDlg.h"
#include "forms/BidiText.h"
#include "shell/MenuResources.h"

namespace win = vorla::win;
namespace ipc = vorla::platform::ipc;

namespace {

// Set by the first program object constructed and cleared only by that object's destructor; later
// objects leave it alone.
ABaseApp* g_app = nullptr;
bool g_bidiLoaded = false;

// The listener is given a plain function, so this one passes the request to the object. With no
// object, a presence request is still answered as OK and others as busy.
int AnswerRequest(int code, std::string* text) {
    if (g_app != nullptr)
        return g_app->AnswerClientRequest(code, text);
    return code == vorla::kRequestPresence ? vorla::kClientOk : vorla::kClientBusy;
}

}  // namespace

// A request that arrives before the frame exists finds nobody to answer it yet.
int ABaseApp::AnswerClientRequest(int code, std::string* text) {
    AMDIMainFrame* frame = GetMainFrame();
    if (frame == nullptr || !frame->IsWindow())
        return code == vorla::kRequestPresence ? vorla::kClientOk : vorla::kClientBusy;
    // The text travels as a bare pointer. It must stay valid until Send returns, and the handler
    // may rewrite it for the sender.
    return static_cast<int>(frame->Send(win::msg::ClientRequest, static_cast<win::WParam>(code),
                                        reinterpret_cast<win::LParam>(text)));
}

bool ABaseApp::HasMainWindow() const {
    return frame_ && frame_->IsWindow();
}

ABaseApp* GetCurrentApp() {
    return g_app;
}

// The queue is not tied to a program object, so the argument plays no part.
bool PumpWaitingMessages(ABaseApp*) {
    return win::PumpWaitingMessages();
}

ABaseApp::ABaseApp() {
    if (g_app == nullptr)
        g_app = this;
}

// The order matters: the frame goes while the listener and g_app still exist, and the watch goes
// before the listener it refers to. Left to the members' own destruction, all three would outlive
// the exit clean-ups.
ABaseApp::~ABaseApp() {
    frame_.reset();
    watch_.reset();
    listener_.reset();
    vorla::requests::RunExitCleanups();
    if (g_app == this)
        g_app = nullptr;
}

int ABaseApp::Run(int argc, char** argv) {
    executablePath_ = argc > 0 && argv[0] ? argv[0] : "";
    for (int i = 1; i < argc; ++i) arguments_.emplace_back(argv[i] ? argv[i] : "");
    if (!InitInstance()) {
        // Also runs after a start that stopped halfway, so ExitInstance must cope with steps that
        // never happened. The exit code is 0 then too.
        ExitInstance();
        return 0;
    }
    int code = 0;
    if (HasMainWindow())
        code = win::RunMessageLoop();
    // The frame must be gone before ExitInstance removes its window class and unloads the text
    // library.
    DeleteMainFrame();
    ExitInstance();
    return code;
}

int ABaseApp::InitInstance() {
    win::EnsureApplication();
    RegisterAboutDialog();
    RegisterMailerDialog();
    if (!g_bidiLoaded) {
        // The library lies beside the program in its bin folder (the path it was started by).
        std::vector<std::string> folders;
        // "bin/client" gives the folder "bin"; a name without a slash gives no folder at all.
        if (auto cut = executablePath_.find_last_of('/'); cut != std::string::npos)
            folders.push_back(executablePath_.substr(0, cut));
        g_bidiLoaded = LoadBidiLibrary(folders);
        if (!g_bidiLoaded)
            win::MessageBox(nullptr, kBidiMissing, "", win::mb::Ok);
    }
    return 1;
}

// The two flags are reset, so a second call neither unregisters the window class nor unloads the
// library again.
int ABaseApp::ExitInstance() {
    // A start that ended before the registration leaves the class alone: another
    // program object of the process may own it.
    if (classRegistered_ && kind_ != -1)
        UnregisterMainWindowClass(kind_);
    if (g_bidiLoaded) {
        UnloadBidiLibrary();
        g_bidiLoaded = false;
    }
    UnregisterCustomControlClass();
    classRegistered_ = false;
    return 0;
}

int ABaseApp::InitClient(int kind) {
    kind_ = kind;
    const std::string windowClass = vorla::GetClientWindowClass(kind);
    auto created = ipc::RequestListener::Create(windowClass, AnswerRequest);
    // The program already running is asked to come to the front, and this start ends before the
    // environment is touched.
    if (created.status == ipc::RequestListener::Status::AlreadyRunning) {
        vorla::SendToClient(kind, vorla::kRequestFront, nullptr);
        return 0;
    }
    if (created.listener) {
        // The listener moves into its member first because the watch keeps to that object. Without
        // a listener the start goes on.
        listener_ = std::move(created.listener);
        watch_ = std::make_unique<ipc::ListenerWatch>(*listener_);
    } else {
        std::fprintf(stderr,
                     "The request channel of %s cannot be opened; other programs will not find this one.\n",
                     windowClass.c_str());
    }
    // A copy, so executablePath_ keeps the start path whatever the call does with its argument.
    std::string path = executablePath_;
    // The profile is asked for in the shell's text input dialog.
    RegisterProfilePrompt();
    if (!vorla::InitClientEnvironment(kind, path))
        return 0;
    SetProgramIcon(kind);
    if (!RegisterMainWindowClass(kind))
        return 0;
    classRegistered_ = true;
    // Templates' "Custom" controls need the class; a second registration is harmless.
    RegisterCustomControlClass();
    return StartProgram();
}

// The status bar picture comes first, then the larger one: kProgramCirculation gives 207.png and
// Circulation.png. A path that cannot be made is left out, and a kind in neither table gives an
// empty list.
std::vector<std::string> ProgramIconFiles(int kind) {
    // The program's switch picture of the status bar (16 px) and its larger form, both
    // named after the program's switch in window.dat.
    static const std::pair<int, const char*> kIcons[] = {
        {kProgramAcquisitions, "Acquisition"}, {kProgramCataloguing, "Catalog"},
        {kProgramCirculation, "Circulation"},  {kProgramInterlibraryLoan, "Norrel"},
        {kProgramAdministration, "Vorlaadm"}};
    static const std::pair<int, int> kSwitchPictures[] = {{kProgramAcquisitions, 206}, {kProgramCataloguing, 203},
                                                          {kProgramCirculation, 207},  {kProgramInterlibraryLoan, 211},
                                                          {kProgramAdministration, 201}};
    std::vector<std::string> files;
    for (const auto& [k, number] : kSwitchPictures) {
        std::string path;
        if (k == kind && MakeCommonPath(path, {"Bmp", std::to_string(number) + ".png"}))
            files.push_back(path);
    }
    for (const auto& [k, name] : kIcons) {
        std::string path;
        if (k == kind && MakeCommonPath(path, {"Bmp", std::string(name) + ".png"}))
            files.push_back(path);
    }
    return files;
}

// With no files the icon stays as it was.
void ABaseApp::SetProgramIcon(int kind) {
    const std::vector<std::string> files = ProgramIconFiles(kind);
    if (!files.empty())
        win::SetApplicationIcon(files);
}

int ABaseApp::StartProgram() {
    const std::string message = RegisterProgram();
    if (message.empty())
        return 1;
    win::MessageBox(nullptr, message, "", win::mb::Ok);
    return 0;
}

// A kind without a class name returns 0, which makes InitClient end the start.
int ABaseApp::RegisterMainWindowClass(int kind) {
    const std::string windowClass = vorla::GetClientWindowClass(kind);
    if (windowClass.empty())
        return 0;
    // Registered once per process; a second frame of the same kind reuses it.
    win::RegisterWindowClass({windowClass, "frame", nullptr});
    return 1;
}

// Looks the name up again by kind, so it must be given the kind used for the registration.
void UnregisterMainWindowClass(int kind) {
    const std::string windowClass = vorla::GetClientWindowClass(kind);
    if (!windowClass.empty())
        win::UnregisterWindowClass(windowClass);
}

int ABaseApp::GetCommandBitmap(int commandId) {
    return BaseCommandBitmap(commandId);
}

int ABaseApp::BaseCommandBitmap(int commandId) {
    return commandId == shellcmd::Exit ? 20000 : 0;
}

// A frame held before is deleted here. The new one is told to end the message loop when its window
// goes, as Run waits for that; null is accepted.
void ABaseApp::SetMainFrame(std::unique_ptr<AMDIMainFrame> frame) {
    frame_ = std::move(frame);
    if (frame_)
        frame_->SetQuitOnDestroy(true);
}

void ABaseApp::DeleteMainFrame() {
    frame_.reset();
}
