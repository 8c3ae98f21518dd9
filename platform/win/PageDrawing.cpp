/*
 * Draws program-made pages through one QPainter on either a PDF writer or a printer. Open chooses
 * the device, sets its page layout and starts the painter, so a caller receives either a started
 * document or null. The painter then stays active across all pages until End or Abort. Measuring
 * uses the painter's current font on the same device, so SetFont has to come before the text calls
 * it should affect, and the measured sizes are in the units used for drawing.
 */
#include "platform/win/PageDrawing.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include "platform/win/Application.h"

namespace vorla::win {
namespace {

// Measuring and drawing both convert through here, so they see the same line breaks.
QString FromText(const std::string& text) {
    // Lines end in "\r\n" in the program's texts; the page wants one break each.
    QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return s;
}

// Center wins when Center and Right are both set, and Left is simply the absence of both. For
// example 10 (Right and WordWrap) becomes right-aligned, top-aligned, wrapped text. TextDontClip
// leaves the clipping to DrawText's own clip rectangle.
int QtFlags(unsigned flags) {
    int f = Qt::TextDontClip;
    if (flags & pagetext::Center)
        f |= Qt::AlignHCenter;
    else if (flags & pagetext::Right)
        f |= Qt::AlignRight;
    else
        f |= Qt::AlignLeft;
    f |= (flags & pagetext::VCenter) ? Qt::AlignVCenter : Qt::AlignTop;
    if (flags & pagetext::WordWrap)
        f |= Qt::TextWordWrap;
    return f;
}

class QtPageDocument : public PageDocument {
  public:
    QtPageDocument(std::unique_ptr<QPagedPaintDevice> device, std::string deviceName)
        : device_(std::move(device)), deviceName_(std::move(deviceName)) {}

    bool Begin() {
        // Beginning the painter also starts the first page, so NewPage is needed from the second
        // page on.
        if (!painter_.begin(device_.get()))
            return false;
        // Width 0 is a cosmetic pen: lines are one device pixel wide at whatever resolution the
        // device has.
        painter_.setPen(QPen(Qt::black, 0));
        painter_.setBackgroundMode(Qt::TransparentMode);
        return true;
    }

    PageBox Page() const override { return {0, 0, device_->width(), device_->height()}; }
    int UnitsPerMillimetre100() const override {
        // At 300 dpi this is 300 * 100 / 25.4 = 1181.1, cut to 1181. The horizontal resolution
        // stands for both directions.
        return static_cast<int>(device_->logicalDpiX() * 100.0 / 25.4);
    }
    std::string DeviceName() const override { return deviceName_; }
    bool NewPage() override { return device_->newPage(); }
    void SetFont(const std::string& face, int points) override {
        QFont font(QString::fromStdString(face));
        // Qt needs a point size above zero, so zero and negative sizes fall back to 10.
        font.setPointSize(points > 0 ? points : 10);
        painter_.setFont(font);
    }
    int TextHeight(const std::string& text, int width, unsigned flags) const override {
        // The device is passed so that the metrics follow the page's resolution and not the
        // screen's.
        QFontMetrics metrics(painter_.font(), device_.get());
        // Empty text still measures one line high, so a blank entry keeps its row.
        if (text.empty())
            return metrics.height();
        return metrics.boundingRect(QRect(0, 0, std::max(width, 1), 0), QtFlags(flags), FromText(text)).height();
    }
    int TextWidth(const std::string& text) const override {
        QFontMetrics metrics(painter_.font(), device_.get());
        return metrics.horizontalAdvance(FromText(text));
    }
    void DrawText(const PageBox& b, const std::string& text, unsigned flags) override {
        painter_.save();
        // A QRect made from two points includes the second one, while a PageBox ends before right
        // and bottom: a box from 0 to 100 covers 0 to 99. The save and restore keep the clip from
        // reaching later drawing.
        painter_.setClipRect(QRect(QPoint(b.left, b.top), QPoint(b.right - 1, b.bottom - 1)));
        painter_.drawText(QRect(QPoint(b.left, b.top), QPoint(b.right - 1, b.bottom - 1)), QtFlags(flags),
                          FromText(text));
        painter_.restore();
    }
    void Line(int x1, int y1, int x2, int y2) override { painter_.drawLine(x1, y1, x2, y2); }
    void Frame(const PageBox& b) override {
        painter_.drawRect(QRect(QPoint(b.left, b.top), QPoint(b.right, b.bottom)));
    }
    bool End() override { return painter_.end(); }
    void Abort() override {
        // A print job can be aborted; the PDF writer has no such call, and there ending the
        // painter is all that happens.
        if (auto* printer = dynamic_cast<QPrinter*>(device_.get()))
            printer->abort();
        painter_.end();
    }

  private:
    // Declared before the painter so that it is destroyed after it; the painter must not outlive
    // the device it paints on.
    std::unique_ptr<QPagedPaintDevice> device_;
    std::string deviceName_;
    mutable QPainter painter_;
};

QPageLayout Layout(bool landscape) {
    return QPageLayout(QPageSize(QPageSize::A4), landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

}  // namespace

std::unique_ptr<PageDocument> PageDocument::Open(const PageTarget& target, const std::string& name) {
    EnsureApplication();
    std::unique_ptr<QtPageDocument> doc;
    // A PDF file name takes precedence, and the queue is then ignored.
    if (!target.pdfFile.empty()) {
        auto writer = std::make_unique<QPdfWriter>(QString::fromStdString(target.pdfFile));
        writer->setResolution(300);
        writer->setPageLayout(Layout(target.landscape));
        writer->setTitle(QString::fromStdString(name));
        doc = std::make_unique<QtPageDocument>(std::move(writer), std::string());
    } else {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        if (!target.queue.empty())
            printer->setPrinterName(QString::fromStdString(target.queue));
        // Landscape for this job only; the queue's own setting is left as it is.
        printer->setPageOrientation(target.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
        // Puts the origin at the paper's corner instead of the printer's margins, matching the
        // zero margins of the PDF layout.
        printer->setFullPage(true);
        printer->setDocName(QString::fromStdString(name));
        if (!printer->isValid())
            return nullptr;
        // Read before the move below, which leaves `printer` empty.
        std::string device = printer->printerName().toStdString();
        doc = std::make_unique<QtPageDocument>(std::move(printer), device);
    }
    if (!doc->Begin())
        return nullptr;
    return doc;
}

}  // namespace vorla::win
