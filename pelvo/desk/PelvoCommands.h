#pragma once
// The circulation frame's command handlers and their update rules (menu 100, the
// accelerators and the tool-bar buttons), the desk's utility dispatcher and the
// desk dialogs that other desk libraries plug in. A command whose dialog is not
// registered stays disabled on top of its own rule.
// User-interface thread only.
#include <functional>
#include <string>

#include "platform/win/MessageMap.h"

namespace vorla::win {
class Window;
}

namespace vorla::pelvo {

// The desk utilities by kind: 0 change due dates, 1 renewal, 2 hold creation or
// short-loan request, 3 booking creation or short-loan request, 4 manual transfer.
// A runner answers as its dialog does (1 done, 2 cancelled).
using DeskUtility = std::function<int(vorla::win::Window* parent)>;
void RegisterDeskUtility(int kind, DeskUtility utility);
bool HasDeskUtility(int kind);
// 2 without a runner for the kind; 0 for a kind outside 0 to 4.
int RunDeskUtility(vorla::win::Window* parent, int kind);

// Frame commands that libraries above the desk carry out: the runner, and the rule
// that enables the command (none: enabled while a library is connected). A command
// without a runner stays as the desk's own rule leaves it.
struct DeskCommand {
    std::function<void(vorla::win::Window* frame)> run;
    std::function<bool()> rule;
};
void RegisterDeskCommand(int commandId, DeskCommand command);
const DeskCommand* FindDeskCommand(int commandId);
// Whether the frame shows the current page again after a command of another library ran.
bool ReshowsAfterCommand(int commandId);

// Desk dialogs of the frame's commands, set by the libraries that hold them.
struct DeskDialogs {
    // The patron search of a remote library (1 with the chosen identifier, 2 cancelled,
    // anything else a failed login or search).
    std::function<int(vorla::win::Window* frame, const std::string& library, std::string& patronId)> remotePatrons;
    std::function<void(vorla::win::Window* frame)> shortLoan;
    std::function<void(vorla::win::Window* frame)> offline;
    std::function<void(vorla::win::Window* frame)> fast;
};
DeskDialogs& GetDeskDialogs();

// Fills the frame's pick lists (patron list, location list, patron form) and the desk
// dialogs of this library. Called once at start-up, after the common start has filled
// the patron-id prompts' list button and the shared pick lists' runners.
void InstallDeskPickLists();

// Registers the templates of the frame's own dialogs (idempotent).
void RegisterFrameDialogTemplates();

// The frame's message map part that holds the command table; its base is the common
// frame's map.
const vorla::win::MessageMap& PelvoCommandMap();

}  // namespace vorla::pelvo
