#pragma once
// The hidden window that prints an HTML file through the browser control, on a given
// printer with or without the print dialog, or offers it for saving. The control has no
// printer of its own, so the page-setup printer (failing that, the default printer) is
// redirected for the print command and put back afterwards.
// User-interface thread only.
#include <string>

#include "forms/AWebBrowser2.h"
#include "platform/win/Dialog.h"

class PrintBrowser : public vorla::win::Dialog {
  public:
    static constexpr int kTemplate = 3036;
    static constexpr int kBrowser = 6509;
    static constexpr int kSaveAsCommand = 4;

    PrintBrowser();
    ~PrintBrowser() override;

    // Creates the hidden window (at 0,0, size 0 by 0).
    bool CreateHidden();
    // Loads the file and saves it (method 4) or prints it. A missing file or one the
    // control cannot load gives "IDS_LOAD_FAILED"; a call while one runs is refused.
    // False when nothing was printed or saved.
    bool PrintFile(const std::string& file, bool setup, int method, const std::string& printer);
    void Print(bool setup, const std::string& printer);
    void SaveAs();
    void SetPrinter(const std::string& printer);
    void RestorePrinter();
    bool SetPageSetupPrinter(std::string& printer);
    void RestorePageSetupPrinter();

    AWebBrowser2& Browser() { return browser_; }

  protected:
    bool OnInitDialog() override;
    void OnOK() override {}  // Enter does not close the hidden window

  private:
    AWebBrowser2 browser_;
    std::string savedDevice_;
    std::string savedPageSetup_;
    bool hasSavedDevice_ = false;
    bool hasSavedPageSetup_ = false;
    bool busy_ = false;
};

// Registers the print-jobs runner's dialog templates (once).
void RegisterPrintJobTemplates();
