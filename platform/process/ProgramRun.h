#pragma once
// Running an outside program to its end: its standard error into a file, its
// output discarded, no window and no shell. The caller's pump runs while it waits.
#include <functional>
#include <string>
#include <vector>

namespace vorla::platform::process {

struct RunOutcome {
    int startResult = 0;    // as StartProgram: 32 and above means started
    int exitCode = -1;      // the program's exit code (-1 when it died by a signal)
    bool timedOut = false;  // stopped after the time limit
};

// Starts `executable` (looked for in PATH when it has no "/") with exactly these
// arguments, its standard error written to `errorPath` (created or emptied, owner
// only, never through a link), and waits at most `timeoutMs`, calling `pump` while it waits.
RunOutcome RunProgramAndWait(const std::string& executable, const std::vector<std::string>& arguments,
                             const std::string& errorPath, int timeoutMs, const std::function<void()>& pump);

}  // namespace vorla::platform::process
