#pragma once
// The process's message machinery: the toolkit application, the queue of posted
// messages, the pump that server waits run, the wait cursor and the system beep.
// The layer creates the toolkit application on first use (offscreen when no display
// is available), so a program or test needs no set-up of its own.
// User-interface thread only.
#include <string>
#include <vector>

#include "platform/win/Message.h"

namespace vorla::win {

// Creates the toolkit application when there is none yet.
void EnsureApplication();

// The program's icon, one image file per size: every top-level window, dialog and
// child frame that has none of its own shows it in its title bar. Files that cannot
// be read are left out; false when none could.
bool SetApplicationIcon(const std::vector<std::string>& files);
// The number of sizes the program's icon has (0: the toolkit's own).
int ApplicationIconSizes();

// Dispatches the posted messages, input and toolkit events that are waiting, and
// the timers that are due; returns whether anything was dispatched. A quit request
// seen here is kept for the loop that runs the program.
bool PumpWaitingMessages();

// Runs the program's message loop until `PostQuit`; returns the quit code.
int RunMessageLoop();
void PostQuit(int code);
bool QuitRequested();

// The application's wait cursor: each begin is matched by one end; the cursor is
// normal again when the count reaches zero.
void BeginWaitCursor();
void EndWaitCursor();
int WaitCursorDepth();

enum class CursorShape { Arrow, Wait };
// The cursor shown while the wait cursor count is above zero can be overridden
// (the busy indicator shows the arrow over itself).
void SetCursorShape(CursorShape shape);
CursorShape CurrentCursorShape();
// Shows the mouse pointer again where a blank cursor hides it (over the whole
// application or a top-level window); the count of calls is kept for tests.
void ShowMouseCursor();
int MouseCursorShowCount();

// The system's sounds by type: 0 default, 0x10 error, 0x20 question, 0x30 warning,
// 0x40 information, 0xFFFFFFFF the simple beep.
void MessageBeep(unsigned type);
// Last beep type and the number of beeps so far (for tests).
unsigned LastBeepType();
int BeepCount();

// Plays a wave file synchronously; false when the file is missing or not a wave file,
// or when no sound output is available.
bool PlayWaveFile(const std::string& path);

}  // namespace vorla::win
