/*
 * Prints or saves an HTML file through a hidden dialog that holds the HTML view. CreateHidden
 * makes the window and OnInitDialog attaches the view, which must happen before PrintFile can load
 * a file. PrintFile then either offers to save a copy, or switches to the requested printer,
 * prints and switches back. The switch is made in the page setup when that names a printer,
 * otherwise in the default printer, and the saved members record which of them RestorePrinter has
 * to undo.
 */
#include "print/jobs/PrintBrowser.h"

#include <filesystem>

#include "PrintTemplates.h"
#include "core/TextTable.h"
#include "forms/MainStatusBar.h"
#include "platform/fs/Files.h"
#include "platform/win/Images.h"
#include "platform/win/ModalRunner.h"
#include "platform/win/PrinterSettings.h"
#include "platform/win/Template.h"

void RegisterPrintJobTemplates() {
    // The static makes the template source register once, however many dialogs call this; the
    // pictures are requested on each call.
    static const bool done = [] {
        vorla::win::Templates().AddSource("printjobs", vorla::templates::PrintTemplates());
        return true;
    }();
    (void)done;
    // The print history's folder pictures come with the installation.
    LoadShellImages({9310, 9311});
}

PrintBrowser::PrintBrowser() : Dialog((RegisterPrintJobTemplates(), kTemplate), nullptr) {}

PrintBrowser::~PrintBrowser() {
    // Destroyed here, while browser_ still exists: members go only after this body has run.
    if (IsWindow())
        Destroy();
}

bool PrintBrowser::CreateHidden() {
    // Made without being shown, so hidden from the start: mapped for a moment, it would be
    // a window the window manager takes up and lets go before the frame comes.
    if (!CreateModeless(false))
        return false;
    Move({0, 0, 0, 0});
    return true;
}

bool PrintBrowser::OnInitDialog() {
    Dialog::OnInitDialog();
    browser_.Attach(*this, kBrowser);
    return true;
}

bool PrintBrowser::PrintFile(const std::string& file, bool setup, int method, const std::string& printer) {
    // A chooser or message box may let another request in while a job is running; it is refused.
    // Each way out below has to clear busy_, or later jobs would be refused too.
    if (busy_)
        return false;
    busy_ = true;
    // The layer's view loads a local file at once: it is there, or it never will be.
    bool loaded =
        vorla::platform::FileExists(file) && browser_.NavigateAnsi(file) && browser_.GetReadyState() >= 2;
    if (!loaded) {
        vorla::ShowMessage(this, "IDS_LOAD_FAILED", "s", {file.substr(0, 259)});
        busy_ = false;
        return false;
    }
    if (method == kSaveAsCommand) {
        SaveAs();
    } else {
        Print(setup, printer);
        // Print leaves the printer switched, so the restore has to follow it.
        RestorePrinter();
    }
    busy_ = false;
    // True means that the file was loaded and the job carried on; a cancelled Save As also ends
    // here.
    return true;
}

void PrintBrowser::Print(bool setup, const std::string& printer) {
    SetPrinter(printer);
    browser_.ExecWB(AWebBrowser2::kCommandPrint,
                    setup ? AWebBrowser2::kPromptUser : AWebBrowser2::kDontPromptUser);
}

void PrintBrowser::SaveAs() {
    std::string source = browser_.CurrentSource();
    if (source.rfind("file://", 0) == 0)
        source.erase(0, 7);
    vorla::win::FileChooserRequest request;
    request.kind = vorla::win::FileChooserRequest::Kind::Save;
    request.owner = Handle();
    request.title = "Save As";
    request.fileName = std::filesystem::path(source).filename().string();
    request.filter = "HTML files|*.html;*.htm|All files|*.*";
    request.defaultExtension = "html";
    auto chosen = vorla::win::CurrentModalRunner().RunFileChooser(request);
    if (!chosen)
        return;
    std::error_code ec;
    std::filesystem::copy_file(source, *chosen, std::filesystem::copy_options::overwrite_existing, ec);
}

bool PrintBrowser::SetPageSetupPrinter(std::string& printer) {
    auto current = vorla::win::PageSetupPrinter();
    if (!current)
        return false;
    savedPageSetup_ = current->substr(0, 99);
    hasSavedPageSetup_ = true;
    // Only the part before the first comma is kept: "Office,driver,port" becomes "Office", and a
    // name without a comma stays whole.
    printer = printer.substr(0, printer.find(','));
    vorla::win::SetPageSetupPrinter(printer);
    return true;
}

void PrintBrowser::SetPrinter(const std::string& printer) {
    // An empty name means the current printer: nothing is switched and nothing saved.
    if (printer.empty())
        return;
    // A copy, because SetPageSetupPrinter shortens its argument. When that returns false the name
    // is still uncut, and the default printer receives it in full.
    std::string name = printer;
    if (SetPageSetupPrinter(name))
        return;
    savedDevice_ = vorla::win::DefaultPrinterName().substr(0, 259);
    hasSavedDevice_ = true;
    vorla::win::SetDefaultPrinterName(name);
}

void PrintBrowser::RestorePageSetupPrinter() {
    // Written back only while the page setup still names a printer; the saved state is dropped
    // either way.
    if (vorla::win::PageSetupPrinter())
        vorla::win::SetPageSetupPrinter(savedPageSetup_);
    savedPageSetup_.clear();
    hasSavedPageSetup_ = false;
}

// Undoes whichever switch was recorded. The flags are cleared with it, so a second call, or one
// without a switch, changes nothing.
void PrintBrowser::RestorePrinter() {
    if (hasSavedPageSetup_)
        RestorePageSetupPrinter();
    if (hasSavedDevice_) {
        vorla::win::SetDefaultPrinterName(savedDevice_);
        savedDevice_.clear();
        hasSavedDevice_ = false;
    }
}
