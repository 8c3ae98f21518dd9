#pragma once
// Where the desk's server printouts go: to the print manager, or to a hook that a test
// sets to record them.
// User-interface thread only.
#include <functional>
#include <string>

#include "requests/PrintoutParams.h"

namespace vorla::pelvo {

using DeskPrintHook = std::function<void(const std::string& library, const std::string& serverFile)>;
void SetDeskPrintHook(DeskPrintHook hook);
// Prints one copy of a file the server prepared; an empty name prints nothing.
void PrintDeskFile(const std::string& library, const std::string& serverFile);
// Loads the printout parameters of a form name into the print manager and hands back
// the part that requests send (blank without a print manager).
requests::PrintoutParams DeskPrintoutParams(const char* formName);

}  // namespace vorla::pelvo
