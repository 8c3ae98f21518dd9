#pragma once
// An outside program started and watched: the caller waits while its own test of
// "go on waiting" holds, and may stop waiting; the program then finishes alone.
#include <functional>
#include <string>
#include <vector>

namespace vorla::platform::process {

struct WatchedProgram {
    int pid = -1;         // -1 when it did not start
    int startResult = 0;  // as StartProgram: 32 and above means started
};

// Starts `executable` with exactly these arguments and these extra environment
// entries ("NAME=value"), standard streams on /dev/null, without waiting.
WatchedProgram StartWatchedProgram(const std::string& executable, const std::vector<std::string>& arguments,
                                   const std::vector<std::string>& environment = {});

// Waits for the program's end while `keepWaiting` says so (asked about every 10 ms).
// True when it ended (its exit code in `exitCode`, -1 after a signal); false when the
// caller stopped waiting.
bool WaitForProgram(WatchedProgram& program, const std::function<bool()>& keepWaiting, int& exitCode);

// True once the program has ended (reaps it).
bool ProgramEnded(WatchedProgram& program, int& exitCode);

}  // namespace vorla::platform::process
