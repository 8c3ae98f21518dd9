// History, location and printing of the HTML view.
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>

#include "platform/fs/TempFile.h"
#include "platform/win/ExtraControls.h"
#include "platform/win/detail/Native.h"

namespace vorla::win {

namespace {
// Drives a QTextBrowser for the HTML view: moving through its history, reporting what it shows and
// writing its document to a PDF. The browser itself keeps the page and the history; each method
// looks it up afresh through BrowserOf and gives false, 0 or an empty string when there is none.
// Apart from that, one path shared by the whole process names the default print file: an empty one
// stands for print.pdf in the private temporary directory.
std::string& PrinterFile() {
    static std::string path;
    return path;
}
}  // namespace

void SetDefaultPrinterFile(std::string path) { PrinterFile() = std::move(path); }

std::string DefaultPrinterFile() {
    if (!PrinterFile().empty()) {
        return PrinterFile();
    }
    std::string dir = vorla::platform::PrivateTempDirectory();
    return dir.empty() ? std::string() : dir + "/print.pdf";
}

namespace {
QTextBrowser* BrowserOf(const Window& w) {
    return w.NativeWindow() != nullptr ? qobject_cast<QTextBrowser*>(w.NativeWindow()->widget.data()) : nullptr;
}
}  // namespace

bool HtmlView::GoBack() {
    QTextBrowser* b = BrowserOf(*this);
    if (b == nullptr || !b->isBackwardAvailable()) {
        return false;
    }
    b->backward();
    return true;
}

bool HtmlView::GoForward() {
    QTextBrowser* b = BrowserOf(*this);
    if (b == nullptr || !b->isForwardAvailable()) {
        return false;
    }
    b->forward();
    return true;
}

void HtmlView::Refresh() {
    // A document set as plain text has no source to read again, so it is left as it is.
    if (QTextBrowser* b = BrowserOf(*this); b != nullptr && b->source().isValid()) {
        b->reload();
    }
}

int HtmlView::ReadyState() const {
    QTextBrowser* b = BrowserOf(*this);
    if (b == nullptr) {
        return 0;
    }
    // Only two states are told apart: 4 with a valid source or some content, 0 otherwise.
    return b->source().isValid() || !b->document()->isEmpty() ? 4 : 0;
}

std::string HtmlView::LocationName() const {
    QTextBrowser* b = BrowserOf(*this);
    if (b == nullptr) {
        return {};
    }
    QString title = b->documentTitle();
    if (title.isEmpty() && b->source().isLocalFile()) {
        title = QFileInfo(b->source().toLocalFile()).fileName();
    }
    return title.toStdString();
}

std::string HtmlView::LocationUrl() const {
    QTextBrowser* b = BrowserOf(*this);
    return b != nullptr && b->source().isValid() ? b->source().toString().toStdString() : std::string();
}

bool HtmlView::PrintToPdf(const std::string& path, bool landscape) const {
    QTextBrowser* b = BrowserOf(*this);
    if (b == nullptr) {
        return false;
    }
    // A4 less 15 mm on each side leaves 180 mm across in portrait, about 680 dots at 96 per inch.
    QPdfWriter writer(QString::fromStdString(path));
    if (!writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4),
                                          landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                          QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter))) {
        return false;
    }
    writer.setResolution(96);
    // A clone is printed, so that paging for the writer cannot touch the document on screen.
    std::unique_ptr<QTextDocument> copy(b->document()->clone());
    copy->print(&writer);
    // print() returns nothing, so the file answers: a missing or empty one has size 0 and gives
    // false.
    return QFileInfo(QString::fromStdString(path)).size() > 0;
}

}  // namespace vorla::win
