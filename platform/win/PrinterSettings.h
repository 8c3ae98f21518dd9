#pragma once
// The workstation's printer choices that printing through the HTML view follows: the
// page-setup printer (absent until something sets it) and the default printer's name.
// User-interface thread only.
#include <optional>
#include <string>

namespace vorla::win {

std::optional<std::string> PageSetupPrinter();
void SetPageSetupPrinter(std::optional<std::string> printer);
std::string DefaultPrinterName();
void SetDefaultPrinterName(std::string printer);

}  // namespace vorla::win
