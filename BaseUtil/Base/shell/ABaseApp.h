#pragma once
// The application object every client program derives from: it loads the
// bidirectional-text library, makes sure the program runs once per user (the
// request listener under the kind's window class is the guard: of two programs
// started at once only one gets it), settles the client environment, registers the
// main window class, runs the message loop and, at the end, the request clean-up
// list. A client's InitInstance calls these steps in order and then builds its frame.
// User-interface thread only.
#include <memory>
#include <string>
#include <vector>

namespace vorla::platform::ipc {
class RequestListener;
class ListenerWatch;
}  // namespace vorla::platform::ipc
class AMDIMainFrame;

// The image files of a program kind's icon (its status-bar switch picture and the
// larger form), in the installation's common Bmp folder; none for other kinds.
std::vector<std::string> ProgramIconFiles(int kind);

class ABaseApp {
  public:
    ABaseApp();
    virtual ~ABaseApp();
    ABaseApp(const ABaseApp&) = delete;
    ABaseApp& operator=(const ABaseApp&) = delete;

    // Runs the program: InitInstance, the message loop, ExitInstance; the exit code.
    int Run(int argc, char** argv);

    // Loads the bidirectional-text library (a message when it is missing; the program
    // goes on); 1 to go on.
    virtual int InitInstance();
    virtual int ExitInstance();
    // 1 when the program may go on; 0 when it must end (another instance runs, the
    // environment was not set up, the window class was not registered, or the program's
    // own registrations ended the start).
    int InitClient(int kind);
    // The program's own registrations, made once the client environment is up (the
    // common libraries' are made before the run: clientstart/ClientStart.h). An empty
    // answer lets the start go on; any other text ends it, shown in a message box.
    virtual std::string RegisterProgram() { return {}; }
    // Runs RegisterProgram and shows the message that ends the start; 1 to go on.
    int StartProgram();
    int RegisterMainWindowClass(int kind);
    // The program's icon for every window's title bar (InitClient sets it once the
    // installation is known).
    static void SetProgramIcon(int kind);
    // The definition tool bar's bitmap of a command (20000 for EXIT, else 0).
    virtual int GetCommandBitmap(int commandId);
    static int BaseCommandBitmap(int commandId);

    // A request from another program of the workstation (the channel's answer). The
    // default hands it to the MDI main frame; a program with another main window answers
    // it itself.
    virtual int AnswerClientRequest(int code, std::string* text);
    // True while the program's main window lives (the message loop runs only then).
    virtual bool HasMainWindow() const;

    int ProgramKind() const { return kind_; }
    const std::vector<std::string>& Arguments() const { return arguments_; }
    // The frame the application runs; it ends the message loop when its window goes.
    void SetMainFrame(std::unique_ptr<AMDIMainFrame> frame);
    AMDIMainFrame* MainFrame() const { return frame_.get(); }
    // Deletes the frame (its destructor saves and frees the process-wide services).
    void DeleteMainFrame();

    // The message the application shows when the bidirectional-text library is missing.
    static constexpr const char* kBidiMissing = "Can not find  Bidorra.dll or Glyphett.dll file";

  private:
    int kind_ = -1;
    bool classRegistered_ = false;
    std::string executablePath_;
    std::vector<std::string> arguments_;
    std::unique_ptr<vorla::platform::ipc::RequestListener> listener_;
    std::unique_ptr<vorla::platform::ipc::ListenerWatch> watch_;
    std::unique_ptr<AMDIMainFrame> frame_;
};

// Removes the main window class of a program kind (registered by RegisterMainWindowClass).
void UnregisterMainWindowClass(int kind);
// The running application object (null when none).
ABaseApp* GetCurrentApp();
// Dispatches what waits in the queue; true when anything was waiting.
bool PumpWaitingMessages(ABaseApp* app);
