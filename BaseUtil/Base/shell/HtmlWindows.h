#pragma once
// Small windows that show content for other parts of a client: a view that shows one
// web page, the dialog that opens a record's media link, and the print manager's
// five-line message window.
// User-interface thread only.
#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "forms/ABaseDialog.h"
#include "platform/win/ExtraControls.h"

// Registers the templates of the windows below: 4060, the browser-and-Close dialog that
// the text display and the scan job information share, and the flying message 4032.
void RegisterHtmlWindowTemplates();

class HtmlDisplayView : public vorla::win::HtmlView {
  public:
    void SetUrl(std::string_view url) { url_.assign(url); }
    const std::string& Url() const { return url_; }
    // Creates the view and shows the stored address.
    bool CreateView(vorla::win::Window& parent, int id, const vorla::win::Rect& rect);
    void OnInitialUpdate();

  private:
    std::string url_;
};

class MediaLinkDlg : public ABaseDialog {
  public:
    static constexpr int kTemplate = 4060;
    static constexpr int kBrowserId = 6991;
    // Starts the outside browser with the address as its one argument; true when started.
    // Without one (null) the system's opener is started.
    using BrowserLauncher = std::function<bool(const std::string& url)>;
    static void SetBrowserLauncher(BrowserLauncher launcher);

    MediaLinkDlg(vorla::win::Window* parent, std::string_view dialogKey, std::string_view url);
    // Only http and https addresses leave the program; any other is refused.
    static bool IsOpenableAddress(std::string_view url);
    bool Opened() const { return opened_; }

  protected:
    bool OnInitDialog() override;

  private:
    std::string url_;
    bool opened_ = false;
};

class FlyingMsgDlg : public ABaseDialog {
  public:
    static constexpr int kTemplate = 4032;
    static constexpr std::array<int, 5> kLineIds{6834, 6849, 6850, 6851, 6852};

    explicit FlyingMsgDlg(vorla::win::Window* parent);
    void SetLines(const std::array<std::string, 5>& lines);
    // Up to five lines of up to 100 characters from the message file, without line ends
    // and trailing blanks.
    static std::array<std::string, 5> ReadLines(const std::string& path);
};
