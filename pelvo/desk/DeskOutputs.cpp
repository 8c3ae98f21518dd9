// Printouts, RFID tags and magnetic media of the desks.
#include "pelvo/desk/DeskOutputs.h"

#include <filesystem>

#include "core/ClientSettings.h"
#include "core/TextTable.h"
#include "devices/MagneticMediaPort.h"
#include "devices/RfidMediaReader.h"
#include "forms/MainStatusBar.h"
#include "pelvo/desk/PelvoMainFrame.h"
#include "platform/profile/IniFile.h"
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

std::string DeskPrintoutDestination(const std::string& serverFile, const std::string& printer) {
    std::string settings;
    MakeProfileCommonPath(settings, {"bin", "htmlprint.ini"});
    const std::string folder =
        settings.empty() ? std::string() : platform::ReadProfileString(settings, "Output", "PdfFolder", "", 1024);
    const std::string name = std::filesystem::path(serverFile).filename().string();
    TextTable* texts = GetTextTable();
    // The texts' "%s" take the printout's name, then the folder or the printer.
    auto text = [&](const char* attribute, const char* signature, const char* fallback) {
        const std::string shown = texts != nullptr ? texts->GetDialogText("DeskPrintout", attribute, signature) : "";
        return shown.empty() || shown.find("%s") == std::string::npos ? std::string(fallback) : shown;
    };
    auto fill = [](std::string pattern, const std::string& a, const std::string& b) {
        if (auto at = pattern.find("%s"); at != std::string::npos) {
            pattern.replace(at, 2, a);
            if (auto next = pattern.find("%s", at + a.size()); next != std::string::npos)
                pattern.replace(next, 2, b);
        }
        return pattern;
    };
    if (!folder.empty())
        return fill(text("ToFolder", "s s", "Printout %s printed as a PDF file into the folder %s"), name, folder);
    if (!printer.empty())
        return fill(text("ToPrinter", "s s", "Printout %s sent to the printer %s"), name, printer);
    return fill(text("ToDefaultPrinter", "s", "Printout %s sent to the default printer"), name, "");
}

namespace {
// The status line says where a printout went, so that a person can go and fetch it.
int PrintAndSay(PrintManager& manager, const std::string& library, const std::string& serverFile) {
    const std::string printer = manager.Params().deviceNames[0];
    const int printed = manager.PrintServerFile(library, serverFile, 1);
    if (printed != 0)
        if (PelvoMainFrame* frame = GetPelvoMainFrame(); frame != nullptr && frame->StatusBar() != nullptr)
            frame->StatusBar()->SetStatusText(DeskPrintoutDestination(serverFile, printer));
    return printed;
}
}  // namespace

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
        PrintAndSay(*manager, library, serverFile);
}

int PrintDeskFileReported(const std::string& library, const std::string& serverFile) {
    if (serverFile.empty())
        return 0;
    if (PrintHook() || gHooks != nullptr) {
        PrintDeskFile(library, serverFile);
        return gHooks != nullptr && gHooks->printAnswer ? gHooks->printAnswer(library, serverFile) : 1;
    }
    if (PrintManager* manager = GetPrintManager())
        return PrintAndSay(*manager, library, serverFile);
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
