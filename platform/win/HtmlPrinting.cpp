/*
 * Loads HTML files into text documents and sends each to a PDF file, a print queue or a preview
 * window. A PDF folder takes precedence over the printer in both public functions, and LoadPage
 * returns null for an unreadable file, which the callers check before using the document. Text is
 * decoded by the declared charset if that works, then as UTF-8, then as Latin-1.
 */
#include "platform/win/HtmlPrinting.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QStringDecoder>
#include <QTextDocument>
#include <QUrl>
#include <memory>

#include "platform/win/Application.h"
#include "platform/win/PrintQueues.h"

namespace vorla::win {
namespace {

// The page's bytes decoded by its META charset; UTF-8 when it says so or when the
// bytes are valid UTF-8, otherwise Latin-1 (any byte shows as something).
QString DecodePage(const QByteArray& bytes) {
    // Only the first 4096 bytes are searched for the charset; the lower-cased copy makes the
    // search ignore case, while the decoding uses the original bytes.
    QByteArray head = bytes.left(4096).toLower();
    qsizetype at = head.indexOf("charset=");
    QByteArray charset;
    if (at >= 0) {
        // Steps over the eight characters of "charset=", then over quotes and spaces, so
        // charset="windows-1252" yields windows-1252.
        at += 8;
        while (at < head.size() && (head[at] == '"' || head[at] == '\'' || head[at] == ' ')) ++at;
        while (at < head.size() &&
               (std::isalnum(static_cast<unsigned char>(head[at])) || head[at] == '-' || head[at] == '_'))
            charset += head[at++];
    }
    if (!charset.isEmpty() && charset != "utf-8" && charset != "utf8") {
        QStringDecoder decoder(charset.constData());
        // An unknown charset name, or bytes that do not fit the declared one, falls through to the
        // UTF-8 attempt.
        if (decoder.isValid()) {
            QString text = decoder.decode(bytes);
            if (!decoder.hasError())
                return text;
        }
    }
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    return utf8.hasError() ? QString::fromLatin1(bytes) : text;
}

std::unique_ptr<QTextDocument> LoadPage(const std::string& file) {
    QFile in(QString::fromStdString(file));
    if (!in.open(QIODevice::ReadOnly))
        return nullptr;
    auto doc = std::make_unique<QTextDocument>();
    // Relative image names resolve beside the page; missing images are left out.
    doc->setBaseUrl(QUrl::fromLocalFile(QFileInfo(in).absolutePath() + "/"));
    doc->setHtml(DecodePage(in.readAll()));
    return doc;
}

// Creates the folder if needed and picks a free name: page.html gives page.pdf, then page-2.pdf,
// then page-3.pdf. Each PDF has to be written before the next name is asked for, or two pages with
// the same stem would get the same name.
QString PdfName(const std::string& folder, const std::string& file) {
    QDir dir(QString::fromStdString(folder));
    dir.mkpath(".");
    QString stem = QFileInfo(QString::fromStdString(file)).completeBaseName();
    QString name = dir.filePath(stem + ".pdf");
    for (int n = 2; QFileInfo::exists(name); ++n)
        name = dir.filePath(stem + "-" + QString::number(n) + ".pdf");
    return name;
}

bool WritePdf(QTextDocument& doc, const QString& path) {
    QPdfWriter writer(path);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter));
    // At 96 dots per inch a CSS pixel is one dot, so the 180 mm between the margins hold about 680
    // pixels.
    writer.setResolution(96);
    doc.print(&writer);
    return QFileInfo(path).size() > 0;
}

// An exact name wins over a partial one wherever it stands in the list. A name that matches
// nothing is returned unchanged, so that PrintHtmlFiles finds no such queue and prints nothing
// instead of using the default printer.
std::string ChooseQueue(const HtmlPrintOptions& o) {
    if (o.queue.empty())
        return {};
    auto names = PrintQueueNames();
    for (const auto& n : names)
        if (n == o.queue)
            return n;
    if (o.partialMatch)
        for (const auto& n : names)
            if (n.find(o.queue) != std::string::npos)
                return n;
    return o.queue;
}

}  // namespace

int PrintHtmlFiles(const std::vector<std::string>& files, const HtmlPrintOptions& options) {
    EnsureApplication();
    int printed = 0;
    // Returns before any printer is touched, so the queue, partialMatch and askFirst have no
    // effect here.
    if (!options.pdfFolder.empty()) {
        for (const auto& f : files) {
            auto doc = LoadPage(f);
            if (doc && WritePdf(*doc, PdfName(options.pdfFolder, f)))
                ++printed;
        }
        return printed;
    }
    QPrinter printer(QPrinter::HighResolution);
    std::string queue = ChooseQueue(options);
    if (!queue.empty())
        printer.setPrinterName(QString::fromStdString(queue));
    // A machine without that printer (or with none at all) prints nothing: none printed,
    // rather than pages sent nowhere.
    if (queue.empty() ? PrintQueueNames().empty() : !HasPrintQueue(queue))
        return 0;
    // Asked once for the whole batch; the dialog works on the same printer object, so its settings
    // hold for each job. Cancelling prints nothing.
    if (options.askFirst) {
        QPrintDialog dialog(&printer);
        if (dialog.exec() != QDialog::Accepted)
            return 0;
    }
    for (const auto& f : files) {
        auto doc = LoadPage(f);
        if (!doc)
            continue;
        printer.setDocName(QFileInfo(QString::fromStdString(f)).fileName());
        doc->print(&printer);
        ++printed;
    }
    return printed;
}

bool PreviewHtmlFile(const std::string& file, const std::string& pdfFolder) {
    EnsureApplication();
    auto doc = LoadPage(file);
    if (!doc)
        return false;
    if (!pdfFolder.empty())
        return WritePdf(*doc, PdfName(pdfFolder, file));
    QPrinter printer(QPrinter::HighResolution);
    QPrintPreviewDialog preview(&printer);
    // The preview asks for the pages again whenever it needs them, for instance after a change of
    // orientation. Capturing doc by reference works because exec returns only once the window is
    // closed.
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, [&](QPrinter* p) { doc->print(p); });
    preview.exec();
    return true;
}

// The task is queued even when the caller is already on the window thread, so it runs after this
// function has returned and must not refer to the caller's locals. Without an application object
// it is dropped.
void PostToWindowThread(std::function<void()> task) {
    // The application exists: the window thread made it before any worker started.
    if (QCoreApplication* app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, std::move(task), Qt::QueuedConnection);
}

}  // namespace vorla::win
