/*
 * Keeps the page-setup printer and the default printer's name in function-local statics, created
 * on first use and shared by the whole process; getters return copies, and setters replace the
 * value without locking.
 */
#include "platform/win/PrinterSettings.h"

namespace vorla::win {
namespace {
std::optional<std::string>& PageSetup() {
    static std::optional<std::string> value;
    return value;
}
std::string& DefaultName() {
    static std::string value;
    return value;
}
}  // namespace

std::optional<std::string> PageSetupPrinter() {
    return PageSetup();
}
void SetPageSetupPrinter(std::optional<std::string> printer) {
    PageSetup() = std::move(printer);
}
std::string DefaultPrinterName() {
    return DefaultName();
}
void SetDefaultPrinterName(std::string printer) {
    DefaultName() = std::move(printer);
}

}  // namespace vorla::win
