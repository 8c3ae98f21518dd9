#include "norrel/partners/InterlibraryDesk.h"

#include "print/PrintManager.h"

namespace vorla::norrel {

namespace {
InterlibraryDesk* gDesk = nullptr;
}

requests::PrintoutParams InterlibraryDesk::LoadPrintout(std::string_view form) {
    PrintManager* manager = GetPrintManager();
    if (manager == nullptr)
        return {};
    manager->LoadPrintoutParams(form);
    return manager->RequestParams();
}

void InterlibraryDesk::PrintServerFile(const std::string& library, const std::string& file) {
    if (file.empty())
        return;
    if (PrintManager* manager = GetPrintManager())
        manager->PrintServerFile(library, file, 1);
}

void SetInterlibraryDesk(InterlibraryDesk* desk) {
    gDesk = desk;
}
InterlibraryDesk* GetInterlibraryDesk() {
    return gDesk;
}

std::string DeskLibrary() {
    return gDesk != nullptr ? gDesk->Library() : std::string();
}
std::string DeskUnit() {
    return gDesk != nullptr ? gDesk->Unit() : std::string();
}

requests::PrintoutParams DeskPrintout(std::string_view form) {
    return gDesk != nullptr ? gDesk->LoadPrintout(form) : requests::PrintoutParams{};
}

void DeskPrint(const std::string& library, const std::string& file) {
    if (gDesk != nullptr && !file.empty())
        gDesk->PrintServerFile(library, file);
}

}  // namespace vorla::norrel
