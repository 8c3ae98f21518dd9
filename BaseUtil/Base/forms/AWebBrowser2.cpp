/*
 * Shows a text by putting it into a temporary file and navigating to that file, and turns print
 * commands into dialogs or a PDF. A text goes from ShowText through NavigateAnsi, which limits the
 * path, to Navigate, which hands the bare path to the base view. ExecWB is the single entry for
 * printing: page set-up changes the pane's orientation flag, printing reads it, and the preview
 * dialog calls back into ExecWB of the pane that opened it. Both dialogs are local objects that
 * exist for one modal run inside ExecWB.
 */
#include "forms/AWebBrowser2.h"

#include "forms/ABaseDialog.h"
#include "forms/WindowPlacement.h"
#include "forms/fields/TextConversions.h"
#include "platform/win/Controls.h"
#include "platform/fs/Files.h"
#include "platform/fs/TempFile.h"
#include "platform/win/ModalRunner.h"
#include "printtemp/PrintManagerTempNames.h"

using vorla::win::LParam;
using vorla::win::LResult;
using vorla::win::WParam;

namespace {

constexpr int kPageSetupTemplate = 1091;
constexpr int kPreviewTemplate = 1092;
constexpr int kOrientationGroup = 6201;
constexpr int kPortrait = 6202;
constexpr int kLandscape = 6203;
constexpr int kPreviewPane = 6210;
constexpr int kPrintButton = 6211;

// The page set-up: the printer takes A4 pages, the user chooses their orientation.
class BrowserPageSetupDlg : public ABaseDialog {
public:
    // The comma expression registers the templates before the base class receives the template
    // number, so the order holds whichever dialog is opened first.
    BrowserPageSetupDlg(vorla::win::Window* parent, bool landscape)
        : ABaseDialog(parent, "BrowserPageSetup", (RegisterFrameworkTemplates(), kPageSetupTemplate)),
          landscape_(landscape) {
        AddGroupBox(kOrientationGroup);
        AddRadioButton(kPortrait);
        AddRadioButton(kLandscape);
        AddButton(vorla::win::cmd::Ok);
        AddButton(vorla::win::cmd::Cancel);
    }
    bool Landscape() const { return landscape_; }

protected:
    bool OnInitDialog() override {
        if (!ABaseDialog::OnInitDialog()) {
            return false;
        }
        // The cast gives null for a missing control or one of another type; the dialog then still
        // opens, without a button marked here.
        if (auto* radio = dynamic_cast<vorla::win::Button*>(GetControl(landscape_ ? kLandscape : kPortrait, BDLG_RADIO))) {
            radio->SetCheck(1);
        }
        return true;
    }
    void OnOK() override {
        auto* radio = dynamic_cast<vorla::win::Button*>(GetControl(kLandscape, BDLG_RADIO));
        // The choice is copied before the base class ends the dialog, so that ExecWB can read it
        // through Landscape() after DoModal has returned. Without the button the answer is
        // portrait.
        landscape_ = radio != nullptr && radio->GetCheck() == 1;
        ABaseDialog::OnOK();
    }

private:
    bool landscape_;
};

// The preview: the document as the pane shows it, printed from here on request.
class BrowserPreviewDlg : public ABaseDialog {
public:
    explicit BrowserPreviewDlg(AWebBrowser2& source)
        : ABaseDialog(&source, "BrowserPrintPreview", (RegisterFrameworkTemplates(), kPreviewTemplate)),
          source_(source) {
        AddBrowser(kPreviewPane);
        AddButton(kPrintButton);
        AddButton(vorla::win::cmd::Cancel);
    }

protected:
    static const vorla::win::MessageMap& ClassMessageMap() {
        // Linked to the base dialog's map, which keeps handling the commands that have no entry
        // here.
        static const vorla::win::MessageMap map{&ABaseDialog::ClassMessageMap(),
                                                {vorla::win::MapCommand(kPrintButton, &BrowserPreviewDlg::OnPrint)}};
        return map;
    }
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    bool OnInitDialog() override {
        if (!ABaseDialog::OnInitDialog()) {
            return false;
        }
        if (auto* pane = dynamic_cast<AWebBrowser2*>(GetControl(kPreviewPane, BDLG_WEB_BROWSER))) {
            // Navigating directly, not through ShowText, leaves the preview pane's own tempFile_
            // empty, so its destruction does not delete the file that the opening pane still
            // shows.
            pane->NavigateAnsi(source_.CurrentSource());
        }
        return true;
    }

private:
    void OnPrint() {
        // Prints the pane that opened the preview, so that pane's orientation applies. ExecWB
        // returns no result, so the dialog ends with Ok even when the user cancels the file
        // chooser.
        source_.ExecWB(AWebBrowser2::kCommandPrint, AWebBrowser2::kPromptUser);
        EndDialog(vorla::win::cmd::Ok);
    }

    // Borrowed, not owned: the pane has to stay alive until DoModal returns.
    AWebBrowser2& source_;
};

}  // namespace

AWebBrowser2::AWebBrowser2() = default;

AWebBrowser2::~AWebBrowser2() { DeleteTempFile(); }

const vorla::win::MessageMap& AWebBrowser2::ClassMessageMap() {
    static const vorla::win::MessageMap map{&HtmlView::ClassMessageMap(), {}};
    return map;
}

bool AWebBrowser2::Create(vorla::win::Window* parent, int id, const vorla::win::Rect& rect, std::uint32_t style) {
    return Window::Create("html", "", style, rect, parent, id);
}

bool AWebBrowser2::Navigate(std::string_view url, int, std::string_view, std::string_view, std::string_view) {
    return HtmlView::Navigate(std::string(url));
}

bool AWebBrowser2::NavigateAnsi(std::string_view path, int flags, std::string_view targetFrame,
                                std::string_view postData, std::string_view headers) {
    // Paths are UTF-8 here; the cut keeps whole characters.
    std::string cut = CutUtf8(std::string(path), kMaxPath);
    return Navigate(cut, flags, targetFrame, postData, headers);
}

void AWebBrowser2::DeleteTempFile() {
    // The name is cleared together with the file, so a repeated call does nothing.
    if (!tempFile_.empty()) {
        vorla::platform::RemoveFile(tempFile_);
        tempFile_.clear();
    }
}

void AWebBrowser2::ShowText(std::string_view text, int flags, std::string_view targetFrame,
                            std::string_view postData, std::string_view headers) {
    // A plain, case-sensitive search: an xml declaration gives .xml, and so does an HTML text with
    // an xmlns attribute near its start. A text shorter than the probe, even an empty one, is
    // searched whole.
    bool xml = text.substr(0, std::min(text.size(), kXmlProbe)).find("xml") != std::string_view::npos;
    std::string path;
    if (!(xml ? PrintManagerTempNames::NewTempXmlFileName(path) : PrintManagerTempNames::NewTempHtmlFileName(path))) {
        return;
    }
    if (!vorla::platform::WritePrivateFile(path, text)) {
        vorla::platform::RemoveFile(path);
        return;
    }
    // The old file goes only once the new one is completely written, so a failure above leaves the
    // pane and its file as they were. It has to go before the assignment, which would lose its
    // name.
    DeleteTempFile();
    tempFile_ = path;
    NavigateAnsi(path, flags, targetFrame, postData, headers);
}

void AWebBrowser2::ExecWB(int command, int options) {
    if (command == kCommandPageSetup) {
        BrowserPageSetupDlg dialog(this, landscape_);
        if (dialog.DoModal() == vorla::win::cmd::Ok) {
            landscape_ = dialog.Landscape();
        }
        return;
    }
    if (command == kCommandPrintPreview) {
        BrowserPreviewDlg dialog(*this);
        dialog.DoModal();
        return;
    }
    if (command != kCommandPrint) {
        return;
    }
    // Used as it is for every option other than kPromptUser; an empty name means that nothing is
    // printed.
    std::string target = vorla::win::DefaultPrinterFile();
    if (options == kPromptUser) {
        // The print dialog names the PDF to make.
        vorla::win::FileChooserRequest request;
        request.kind = vorla::win::FileChooserRequest::Kind::Save;
        request.owner = Handle();
        request.title = "Print";
        request.fileName = "print.pdf";
        request.filter = "PDF files|*.pdf";
        request.defaultExtension = "pdf";
        std::optional<std::string> chosen = vorla::win::CurrentModalRunner().RunFileChooser(request);
        // Cancelling ends the command instead of falling back to the default printer's file.
        if (!chosen) {
            return;
        }
        target = *chosen;
    }
    if (!target.empty()) {
        PrintToPdf(target, landscape_);
    }
}

const vorla::win::MessageMap& WebBrowserCtrl::ClassMessageMap() {
    static const vorla::win::MessageMap map{&AWebBrowser2::ClassMessageMap(),
                                            {vorla::win::MapMessage(vorla::win::msg::Close, &WebBrowserCtrl::OnClose)}};
    return map;
}

// The message is not passed on to the base class. Clear works through ShowText, so the emptied
// pane still owns a temporary file, an empty .html one.
LResult WebBrowserCtrl::OnClose(WParam, LParam) {
    Clear();
    return 0;
}

void RelayOutBrowser(vorla::win::Window* browser) {
    if (browser == nullptr || !browser->IsWindow())
        return;
    const vorla::win::Rect at = browser->WindowRect();
    // Left and right shift together, so the width stays: a pane from 10 to 110 goes to 11 to 111
    // and back. The pixel makes the first move a real change of place.
    browser->Move({at.left + 1, at.top, at.right + 1, at.bottom}, false);
    browser->Move(at, true);
}
