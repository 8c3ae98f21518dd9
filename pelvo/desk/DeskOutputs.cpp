// Printouts, RFID tags and magnetic media of the desks.
#include "pelvo/desk/DeskOutputs.h"

#include "devices/MagneticMediaPort.h"
#include "devices/RfidMediaReader.h"
#include "print/PrintManager.h"

namespace vorla::pelvo {

namespace {
DeskOutputHooks* gHooks = nullptr;
DeskPrintHook& PrintHook() {
    static DeskPrintHook hook;
    return hook;
}
}  // namespace

void SetDeskOutputHooks(DeskOutputHooks* hooks) { gHooks = hooks; }

void SetDeskPrintHook(DeskPrintHook hook) { PrintHook() = std::move(hook); }

requests::PrintoutParams LoadDeskPrintout(std::string_view printout, int* found) {
    if (gHooks != nullptr) {
        if (gHooks->loadPrintout)
            gHooks->loadPrintout(printout);
        if (found != nullptr)
            *found = gHooks->printoutFound ? gHooks->printoutFound(printout) : 1;
        return {};
    }
    PrintManager* manager = GetPrintManager();
    if (manager == nullptr) {
        if (found != nullptr)
            *found = 0;
        return {};
    }
    const int answer = manager->LoadPrintoutParams(printout);
    if (found != nullptr)
        *found = answer;
    return manager->RequestParams();
}

void PrintDeskFile(const std::string& library, const std::string& serverFile) {
    if (serverFile.empty())
        return;
    if (PrintHook()) {
        PrintHook()(library, serverFile);
        return;
    }
    if (gHooks != nullptr) {
        if (gHooks->printFile)
            gHooks->printFile(library, serverFile);
        return;
    }
    if (PrintManager* manager = GetPrintManager())
        manager->PrintServerFile(library, serverFile, 1);
}

int PrintDeskFileReported(const std::string& library, const std::string& serverFile) {
    if (serverFile.empty())
        return 0;
    if (PrintHook() || gHooks != nullptr) {
        PrintDeskFile(library, serverFile);
        return gHooks != nullptr && gHooks->printAnswer ? gHooks->printAnswer(library, serverFile) : 1;
    }
    if (PrintManager* manager = GetPrintManager())
        return manager->PrintServerFile(library, serverFile, 1);
    return 0;
}

int TagDeskItem(devices::RfidMediaReader& reader, const std::string& library, long documentNumber,
                long itemSequence, int operation, const win::Window* parent) {
    if (gHooks != nullptr)
        return gHooks->rfid ? gHooks->rfid(documentNumber, itemSequence, operation) : 0;
    return reader.Execute(library, documentNumber, itemSequence, operation, parent);
}

bool MagneticPortReady(const devices::MagneticMediaPort& port) {
    if (gHooks != nullptr)
        return gHooks->magneticPort;
    return port.Port() > 0;
}

void TreatMagneticMedia(devices::MagneticMediaPort& port, bool magneticMedia) {
    if (gHooks != nullptr) {
        if (gHooks->magnetic)
            gHooks->magnetic(magneticMedia ? "magnetic-media" : "demagnetize");
        return;
    }
    if (magneticMedia)
        port.SendMagneticMediaSequence();
    else
        port.Demagnetize();
}

}  // namespace vorla::pelvo
