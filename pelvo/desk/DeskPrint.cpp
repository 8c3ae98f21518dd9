// The desk's printout seam.
#include "pelvo/desk/DeskPrint.h"

#include "print/PrintManager.h"

namespace vorla::pelvo {

namespace {
// The static lives in a function, so it is built at the first call; it stays empty until a hook is
// set.
DeskPrintHook& Hook() {
    static DeskPrintHook hook;
    return hook;
}
}  // namespace

void SetDeskPrintHook(DeskPrintHook hook) { Hook() = std::move(hook); }

void PrintDeskFile(const std::string& library, const std::string& serverFile) {
    if (serverFile.empty())
        return;
    // A set hook replaces the print manager altogether; setting an empty one brings the manager
    // back.
    if (Hook()) {
        Hook()(library, serverFile);
        return;
    }
    if (PrintManager* manager = GetPrintManager())
        manager->PrintServerFile(library, serverFile, 1);
}

requests::PrintoutParams DeskPrintoutParams(const char* formName) {
    PrintManager* manager = GetPrintManager();
    if (manager == nullptr)
        return {};
    // RequestParams takes no form name, so the form has to be loaded just before.
    manager->LoadPrintoutParams(formName);
    return manager->RequestParams();
}

}  // namespace vorla::pelvo
