#pragma once
// Command lines of the [PrintExecute] templates, split the way Windows programs split
// their command lines, and started without a shell.
#include <string>
#include <string_view>
#include <vector>

// Splits a command line into arguments: blanks and tabs separate, double quotes group
// (a doubled quote inside quotes is one quote), backslashes escape a quote only when
// they come right before it (2n backslashes give n; 2n+1 give n and a literal quote).
std::vector<std::string> SplitWindowsArguments(std::string_view line);
// An argument quoted so that SplitWindowsArguments gives it back unchanged.
std::string QuoteArgument(std::string_view argument);
// Starts the command line's first argument with the others; the result in the start
// codes of the callers (32 and above: started; 0 memory, 2 not found, 3 path, 11 not
// executable, others general).
int StartCommandLine(std::string_view line);
int StartArguments(const std::vector<std::string>& arguments);
