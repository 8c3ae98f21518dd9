#pragma once
// The table help text on paper: the window title and the help lines go, as escaped text,
// into a private temporary file whose name the system picks (never the title, which may
// hold "/" or "\"), which is printed through the print queue (or to PDF) and removed.
#include <string_view>
#include <vector>
#include <string>

#include "platform/win/HtmlPrinting.h"

namespace vorlaadm::tables {

// The page printed for the help lines.
std::string HelpPage(std::string_view title, const std::vector<std::string>& lines);
// True when the page was printed.
bool PrintHelpLines(std::string_view title, const std::vector<std::string>& lines,
                    const vorla::win::HtmlPrintOptions& options);

}  // namespace vorlaadm::tables
