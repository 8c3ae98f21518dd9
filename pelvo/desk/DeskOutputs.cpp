// Printouts, RFID tags and magnetic media of the desks.
#include "pelvo/desk/DeskOutputs.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "core/ClientSettings.h"
#include "core/TextTable.h"
#include "devices/MagneticMediaPort.h"
#include "devices/RfidMediaReader.h"
#include "forms/MainStatusBar.h"
#include "pelvo/desk/PelvoMainFrame.h"
#include "platform/profile/IniFile.h"
#include "print/PrintManager.h"
#include "print/jobs/PrintJobRunner.h"

namespace vorla::pelvo {

namespace {
// Not owned: the pointer is kept as given, so the hooks object has to stay alive until another
// pointer or null is set.
DeskOutputHooks* gHooks = nullptr;
DeskPrintHook& PrintHook() {
    static DeskPrintHook hook;
    return hook;
}
}  // namespace

void SetDeskOutputHooks(DeskOutputHooks* hooks) { gHooks = hooks; }

void SetDeskPrintHook(DeskPrintHook hook) { PrintHook() = std::move(hook); }

// Hooks win over the print manager: they see the form name, and the parameters come back empty
// whatever `found` says. Hooks without printoutFound report 1.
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
    // Loaded before RequestParams is called, since that takes no form name and can only give what
    // the manager holds by then.
    const int answer = manager->LoadPrintoutParams(printout);
    if (found != nullptr)
        *found = answer;
    return manager->RequestParams();
}

namespace {
// Empty when there is no settings path or no PdfFolder entry; DeskPrintoutOutcome then takes the
// printout as gone to a printer.
std::string PdfFolderOfThePrintingProgram() {
    std::string settings;
    MakeProfileCommonPath(settings, {"bin", "htmlprint.ini"});
    return settings.empty() ? std::string() : platform::ReadProfileString(settings, "Output", "PdfFolder", "", 1024);
}

// A status text of the "DeskPrintout" texts with its "%s" filled in order.
std::string PrintoutText(const char* attribute, const char* signature, const char* fallback,
                         const std::string& first, const std::string& second) {
    TextTable* texts = GetTextTable();
    std::string pattern = texts != nullptr ? texts->GetDialogText("DeskPrintout", attribute, signature) : "";
    // A text without "%s" would lose the printout's name, so it gives way to the fallback just as
    // an empty one does.
    if (pattern.empty() || pattern.find("%s") == std::string::npos)
        pattern = fallback;
    if (auto at = pattern.find("%s"); at != std::string::npos) {
        pattern.replace(at, 2, first);
        // The search goes on behind the inserted text, so a "%s" inside a file name is not filled.
        // With "Printout %s sent to the printer %s" and "slip-7" the first place is 9, and the
        // second search starts at 9 + 6 = 15.
        if (auto next = pattern.find("%s", at + first.size()); next != std::string::npos)
            pattern.replace(next, 2, second);
    }
    return pattern;
}

// Whether the printing program wrote a PDF file of that stem into the folder (it adds
// "-2", "-3" ... to a name already taken).
bool PdfWritten(const std::string& folder, const std::string& stem) {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::filesystem::path& path = entry.path();
        if (path.extension() != ".pdf" || !entry.is_regular_file(ec) || entry.file_size(ec) == 0)
            continue;
        const std::string name = path.stem().string();
        // For the stem "slip" both "slip" and "slip-2" fit; "slips" and "slip-2a" do not, since
        // only digits may follow the hyphen.
        if (name == stem || (name.rfind(stem + "-", 0) == 0 &&
                             name.find_first_not_of("0123456789", stem.size() + 1) == std::string::npos))
            return true;
    }
    return false;
}

// The printouts handed to the printing program and not yet printed, by the names the print
// history lists them under.
std::vector<std::string>& WaitingPrintouts() {
    // Shared state: PrintAndSay adds names and SayWhatWasPrinted takes them out. A name can stand
    // here twice when the same file is printed again before its outcome arrives.
    static std::vector<std::string> names;
    return names;
}

void SayOnStatusLine(const std::string& text) {
    if (PelvoMainFrame* frame = GetPelvoMainFrame(); frame != nullptr && frame->StatusBar() != nullptr)
        frame->StatusBar()->SetStatusText(text);
}

// Once the printing program is done with a folder, the status line says what became of
// each printout in it.
void SayWhatWasPrinted(const PrintedFolder& outcome) {
    for (const std::string& file : outcome.files) {
        const std::string stem = std::filesystem::path(file).stem().string();
        auto& waiting = WaitingPrintouts();
        // Compared by stem, so a different extension does not matter. Of several equal names the
        // oldest is taken, and one outcome uses up one entry.
        auto named = std::find_if(waiting.begin(), waiting.end(), [&](const std::string& name) {
            return std::filesystem::path(name).stem().string() == stem;
        });
        if (named == waiting.end())
            continue;  // not the desk's printout
        // A copy, because erase destroys the string the iterator points to and the name is still
        // needed for the text.
        const std::string name = *named;
        waiting.erase(named);
        SayOnStatusLine(DeskPrintoutOutcome(name, outcome.printer, outcome.printed, PdfFolderOfThePrintingProgram()));
    }
}
}  // namespace

std::string DeskPrintoutOutcome(const std::string& printout, const std::string& printer, bool printed,
                                const std::string& pdfFolder) {
    const std::string stem = std::filesystem::path(printout).stem().string();
    // With a PDF folder set, `printed` alone is not enough: when no matching file is found, the
    // two tests below fail on the non-empty folder and the answer is NotPrinted.
    if (printed && !pdfFolder.empty() && PdfWritten(pdfFolder, stem))
        return PrintoutText("ToFolder", "s s", "Printout %s printed as a PDF file into the folder %s", printout,
                            pdfFolder);
    if (printed && pdfFolder.empty() && !printer.empty())
        return PrintoutText("ToPrinter", "s s", "Printout %s sent to the printer %s", printout, printer);
    if (printed && pdfFolder.empty())
        return PrintoutText("ToDefaultPrinter", "s", "Printout %s sent to the default printer", printout, "");
    return PrintoutText("NotPrinted", "s", "Printout %s was not printed: the printing program could not print it",
                        printout, "");
}

namespace {
// The printout goes to the printing program's queue; the status line says what became of
// it once the program is done (SayWhatWasPrinted), so that a person can go and fetch it.
int PrintAndSay(PrintManager& manager, const std::string& library, const std::string& serverFile) {
    // The static initialiser runs once, so the listener is set before the first printout is handed
    // over and not again for later ones.
    static const bool listening = [] {
        SetPrintedFolderListener(SayWhatWasPrinted);
        return true;
    }();
    (void)listening;
    // One server file can give several section files, and each is waited for under its own file
    // name without the folder. An answer of 0 adds no names, so the status line stays silent about
    // that file.
    const int printed = manager.PrintServerFile(library, serverFile, 1);
    if (printed != 0)
        for (const std::string& section : manager.LastSectionFiles())
            WaitingPrintouts().push_back(std::filesystem::path(section).filename().string());
    return printed;
}
}  // namespace

void PrintDeskFile(const std::string& library, const std::string& serverFile) {
    if (serverFile.empty())
        return;
    // The print hook takes the file alone; the output hooks are not called as well. Output hooks
    // without a printFile function still keep the file from the print manager.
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
        // With the print hook alone the file counts as printed, 1. With both kinds set, the print
        // hook gets the file and printAnswer gives the answer.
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
    // While hooks are set the port gets nothing, even if they have no magnetic function.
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
