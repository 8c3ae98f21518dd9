#include "forms/AWebBrowser2.h"

#include "forms/fields/TextConversions.h"
#include "platform/fs/Files.h"
#include "platform/fs/TempFile.h"
#include "platform/win/ModalRunner.h"
#include "print/PrintManager.h"

using vorla::win::LParam;
using vorla::win::LResult;
using vorla::win::WParam;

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
    if (!tempFile_.empty()) {
        vorla::platform::RemoveFile(tempFile_);
        tempFile_.clear();
    }
}

void AWebBrowser2::ShowText(std::string_view text, int flags, std::string_view targetFrame,
                            std::string_view postData, std::string_view headers) {
    bool xml = text.substr(0, std::min(text.size(), kXmlProbe)).find("xml") != std::string_view::npos;
    std::string path;
    if (!(xml ? PrintManager::NewTempXmlFileName(path) : PrintManager::NewTempHtmlFileName(path))) {
        return;
    }
    if (!vorla::platform::WritePrivateFile(path, text)) {
        vorla::platform::RemoveFile(path);
        return;
    }
    DeleteTempFile();
    tempFile_ = path;
    NavigateAnsi(path, flags, targetFrame, postData, headers);
}

void AWebBrowser2::ExecWB(int command, int options) {
    if (command == kCommandPageSetup) {
        // The printer takes A4 pages; the set-up chooses their orientation.
        vorla::win::MessageBoxRequest box;
        box.owner = Handle();
        box.text = "Landscape pages?";
        box.caption = "Page Setup";
        box.style = 0x3;  // Yes, No, Cancel
        int answer = vorla::win::CurrentModalRunner().RunMessageBox(box);
        if (answer == vorla::win::cmd::Yes || answer == vorla::win::cmd::No) {
            landscape_ = answer == vorla::win::cmd::Yes;
        }
        return;
    }
    if (command != kCommandPrint && command != kCommandPrintPreview) {
        return;
    }
    std::string target = vorla::win::DefaultPrinterFile();
    if (options == kPromptUser || command == kCommandPrintPreview) {
        // The print dialog (and the preview's print button) names the PDF to make.
        vorla::win::FileChooserRequest request;
        request.kind = vorla::win::FileChooserRequest::Kind::Save;
        request.owner = Handle();
        request.title = command == kCommandPrintPreview ? "Print Preview" : "Print";
        request.fileName = "print.pdf";
        request.filter = "PDF files|*.pdf";
        request.defaultExtension = "pdf";
        std::optional<std::string> chosen = vorla::win::CurrentModalRunner().RunFileChooser(request);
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

LResult WebBrowserCtrl::OnClose(WParam, LParam) {
    Clear();
    return 0;
}
