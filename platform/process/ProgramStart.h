#pragma once
// Starting other programs of the suite as separate, detached processes.
// No shell takes part: the argument text is split into arguments here.
#include <string>
#include <string_view>
#include <vector>

namespace vorla::platform::process {

// Results in the numbering the callers test: 32 and above means started.
inline constexpr int kStarted = 33;
inline constexpr int kOutOfResources = 0;
inline constexpr int kFileNotFound = 2;
inline constexpr int kPathNotFound = 3;
inline constexpr int kAccessDenied = 5;
inline constexpr int kBadFormat = 11;
inline constexpr int kGeneralFailure = 1;

// The start result for the errno a failed start left (`executable` tells a
// missing program from a missing folder).
int StartResultOfErrno(int error, const std::string& executable);

// Splits a command's argument text at blanks; double quotes group blanks into
// one argument and are removed.
std::vector<std::string> SplitArguments(std::string_view text);

// Starts `executable` with the arguments of `argumentText` and does not wait
// for it; the new process outlives the caller.
int StartProgram(const std::string& executable, std::string_view argumentText);

// Starts `executable` with exactly these arguments, each passed as it stands
// (blanks, quotes and ";" included; no shell takes part), and does not wait for
// it. A name without a "/" is looked for in the PATH folders.
int StartProgramWithArguments(const std::string& executable, const std::vector<std::string>& arguments);

}  // namespace vorla::platform::process
