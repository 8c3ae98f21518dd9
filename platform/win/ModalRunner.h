#pragma once
// The one runner of everything modal: dialogs, message boxes and file and folder
// choosers. Programs use the toolkit's runner; a test installs a scripted one
// (ScriptedRunner.h) that answers each modal step as the test says. Without a screen
// (offscreen) and without a script, every step gets the scripted runner's safe answer
// and a line on the error output, so nothing waits for a user who cannot answer.
// User-interface thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/win/Message.h"

namespace vorla::win {

class Dialog;
class Menu;

struct MessageBoxRequest {
    WindowHandle owner = 0;
    std::string text;
    std::string caption;
    unsigned style = 0;
};

struct FileChooserRequest {
    enum class Kind { Open, Save, Folder };
    Kind kind = Kind::Open;
    WindowHandle owner = 0;
    std::string title;
    std::string initialDirectory;
    std::string fileName;
    // Pairs of description and patterns separated by "|": "Text files|*.txt|All files|*.*".
    std::string filter;
    std::string defaultExtension;
    // Open: only folders and files that may be run are listed.
    bool executablesOnly = false;
};

struct ColorChooserRequest {
    WindowHandle owner = 0;
    std::string title;
    std::uint32_t initial = 0;  // red in the low byte, then green and blue
};

// The print dialog: a queue, print to file, and the pages to print. Pages are counted
// from 1; a maximum of kOpenPageCount stands for a count not known before printing.
constexpr int kOpenPageCount = 65535;

struct PrintDialogRequest {
    WindowHandle owner = 0;
    std::string documentName;
    int minPage = 1;
    int maxPage = kOpenPageCount;
    bool landscape = true;
};

struct PrintDialogAnswer {
    std::string queue;         // empty: the default queue
    bool printToFile = false;  // the pages go into a file the program asks for next
    std::string fileName;      // a file the dialog itself proposed, if any
    int fromPage = 1;
    int toPage = kOpenPageCount;
};

class ModalRunner {
public:
    virtual ~ModalRunner() = default;
    // Shows the box and returns the id of the button pressed (cmd::Ok, cmd::Yes ...).
    virtual int RunMessageBox(const MessageBoxRequest& request) = 0;
    // Runs the dialog (created, initialised and shown) until it is ended or destroyed.
    virtual void RunDialog(Dialog& dialog) = 0;
    // The chosen path, or none when the user cancelled.
    virtual std::optional<std::string> RunFileChooser(const FileChooserRequest& request) = 0;
    // Shows a pop-up menu at a screen point; the command chosen, or 0.
    virtual int RunPopupMenu(const Menu& menu, WindowHandle owner, Point screen) = 0;
    // The system colour dialog, fully open; the chosen colour, or none when cancelled.
    // Runners that show no colour dialog answer none.
    virtual std::optional<std::uint32_t> RunColorChooser(const ColorChooserRequest& request);
    // The print dialog; none when cancelled. Runners that show no print dialog answer none.
    virtual std::optional<PrintDialogAnswer> RunPrintDialog(const PrintDialogRequest& request);
};

// Runs the colour dialog through the current runner.
std::optional<std::uint32_t> ChooseColor(WindowHandle owner, std::uint32_t initial, const std::string& title = {});

// Runs the print dialog through the current runner.
std::optional<PrintDialogAnswer> ChoosePrinter(const PrintDialogRequest& request);

ModalRunner& CurrentModalRunner();
// Installs a runner; returns the previous one (null when it was the toolkit's).
// Passing null restores the toolkit's runner.
std::unique_ptr<ModalRunner> SetModalRunner(std::unique_ptr<ModalRunner> runner);

// Runs the message pump until `done` returns true or a quit is requested (the modal
// loops use it).
void RunModalLoop(bool (*done)(void*), void* context);

}  // namespace vorla::win
