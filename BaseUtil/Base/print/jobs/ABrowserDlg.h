#pragma once
// A modal window on one HTML file. Preview mode shows a printout before it is printed
// (Print keeps it open, Close, CloseAll ends with 8 so the remaining previews are
// skipped); browser mode shows one for reading, with a tool bar, an address field
// (local files, as the HTML view allows) and OK, Cancel, Help. By default it covers
// the main window's client area.
#include <memory>
#include <string>

#include "forms/ABaseDialog.h"
#include "forms/AWebBrowser2.h"
#include "platform/win/Frames.h"

class ABrowserDlg : public ABaseDialog {
  public:
    static constexpr int kTemplate = 3033;
    static constexpr int kToolBarPictures = 160;
    // The picture of a tool-bar command: Bmp/Images/160_<command>.png.
    static std::string ToolBarPicture(int command);
    static constexpr int kIcon = 402;  // the dialog's large icon, Bmp/402.png
    static constexpr int kCloseAll = 6792, kAddressLabel = 6511, kAddress = 6510, kGo = 6512, kBrowser = 6509;
    static constexpr int kLine = 98, kHelp = 9;
    static constexpr int kBack = 6577, kForward = 6578, kStop = 6579, kPrint = 6580, kRefresh = 6581;
    static constexpr int kToolBar = 160;
    static constexpr int kCloseAllResult = 8;

    ABrowserDlg(vorla::win::Window* parent, std::string address, bool preview);

    const std::string& Address() const { return address_; }
    AWebBrowser2& Browser() { return browser_; }
    vorla::win::ToolBar* Tools() { return tools_.get(); }

    // The view's navigation notices.
    void OnDownloadBegin();
    void OnDownloadComplete();
    void OnCommandStateChange(int command, bool enable);

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    bool OnInitDialog() override;
    void OnOK() override;
    bool PreTranslateMessage(vorla::win::Message& message) override;

  private:
    void Navigate(const std::string& address);
    void Notify();
    void Layout();
    void PrintPage();
    void OnGo();
    void OnBack();
    void OnForward();
    void OnRefresh();
    void OnStop();
    void OnCloseAll() { EndDialog(kCloseAllResult); }
    vorla::win::LResult OnSizeMessage(vorla::win::WParam, vorla::win::LParam);

    std::string address_;
    bool preview_;
    AWebBrowser2 browser_;
    std::unique_ptr<vorla::win::ToolBar> tools_;
};

// Ending result of the modal preview of a file (8: close all).
int RunPreviewDialog(const std::string& file);
