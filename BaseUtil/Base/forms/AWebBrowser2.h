#pragma once
// Browser panes: `AWebBrowser2` shows HTML and XML texts and files on the window layer's
// HTML view, prints them (as PDF through the layer's printer) and shows program-made
// texts by writing them to a temporary file of the print manager and showing that file.
// Each pane keeps only its latest temporary file: the next text, Clear and the pane's
// destruction delete it. `WebBrowserCtrl` is the plain pane of forms and dialogs
// (kind 27): closing it only empties it.
// User-interface thread only.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/win/ExtraControls.h"

class AWebBrowser2 : public vorla::win::HtmlView {
public:
    // Commands and options of ExecWB.
    static constexpr int kCommandPrint = 6;
    static constexpr int kCommandPrintPreview = 7;
    static constexpr int kCommandPageSetup = 8;
    static constexpr int kPromptUser = 1;
    static constexpr int kDontPromptUser = 2;
    // Navigate takes paths up to this many characters.
    static constexpr size_t kMaxPath = 2000;
    // The first characters of a text that tell an XML text.
    static constexpr size_t kXmlProbe = 100;

    AWebBrowser2();
    ~AWebBrowser2() override;

    bool Create(vorla::win::Window* parent, int id, const vorla::win::Rect& rect,
                std::uint32_t style = vorla::win::style::Child | vorla::win::style::Visible);

    // Only files of this machine are shown; flags, frame, post data and headers have no
    // meaning for the layer's view and are passed over.
    bool Navigate(std::string_view url, int flags = 0, std::string_view targetFrame = {},
                  std::string_view postData = {}, std::string_view headers = {});
    bool NavigateAnsi(std::string_view path, int flags = 0, std::string_view targetFrame = {},
                      std::string_view postData = {}, std::string_view headers = {});
    int GetReadyState() const { return ReadyState(); }
    std::string GetLocationName() const { return LocationName(); }
    std::string GetLocationURL() const { return LocationUrl(); }
    // Print (to the default printer, or with the prompt to a PDF the user names), page
    // set-up (the orientation) and preview (a dialog that shows the document and prints it
    // on request); failures are not reported.
    void ExecWB(int command, int options);

    // Writes the text to a new temporary file (.xml when its first 100 bytes hold "xml",
    // else .html) and shows it; nothing happens when the file cannot be made.
    void ShowText(std::string_view text, int flags = 0, std::string_view targetFrame = {},
                  std::string_view postData = {}, std::string_view headers = {});
    void Clear() { ShowText({}); }
    // The temporary file shown now (empty when none).
    const std::string& CurrentTempFile() const { return tempFile_; }
    // Page set-up: landscape pages for the next printouts.
    bool Landscape() const { return landscape_; }
    void SetLandscape(bool on) { landscape_ = on; }

protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

private:
    void DeleteTempFile();

    std::string tempFile_;
    bool landscape_ = false;
};

class WebBrowserCtrl : public AWebBrowser2 {
protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

private:
    vorla::win::LResult OnClose(vorla::win::WParam, vorla::win::LParam);
};

// Moves a browser pane a pixel and back, so that it lays its page out again for the size
// its form has just taken (nothing for a pane that is not a window).
void RelayOutBrowser(vorla::win::Window* browser);
