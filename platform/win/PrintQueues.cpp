// Print queues and text pages over the toolkit's print support.
#include "platform/win/PrintQueues.h"

#include <QFont>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include "platform/win/Application.h"
#include "platform/win/ExtraControls.h"

namespace vorla::win {

namespace {
// An empty optional means the system is asked; an optional holding an empty list is a fixed answer
// of no queues. Every caller shares the one static.
std::optional<std::vector<std::string>>& FixedNames() {
    static std::optional<std::vector<std::string>> names;
    return names;
}
}  // namespace

void SetPrintQueueNames(std::optional<std::vector<std::string>> names) {
    FixedNames() = std::move(names);
}

std::vector<std::string> PrintQueueNames() {
    // A fixed list is returned before the toolkit is touched, so it needs no application object.
    if (FixedNames())
        return *FixedNames();
    EnsureApplication();
    std::vector<std::string> names;
    for (const QString& n : QPrinterInfo::availablePrinterNames()) names.push_back(n.toStdString());
    return names;
}

bool HasPrintQueue(const std::string& name) {
    for (const auto& n : PrintQueueNames()) {
        if (n == name)
            return true;
    }
    return false;
}

bool PrintTextPages(const std::vector<std::string>& pages, const std::string& queue, bool preview) {
    EnsureApplication();
    if (pages.empty())
        return false;
    QPrinter printer(QPrinter::HighResolution);
    // A queue name that is not in the list is treated like an empty one: the pages go to the PDF
    // file, and printing fails if there is no file name for it.
    if (!queue.empty() && !preview && HasPrintQueue(queue)) {
        printer.setPrinterName(QString::fromStdString(queue));
    } else {
        std::string file = DefaultPrinterFile();
        if (file.empty())
            return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(file));
    }
    // Set before the painter begins, so that it applies to the first page too. The margins are in
    // points, QPageLayout's default unit.
    printer.setPageLayout(
        QPageLayout(QPageSize(QPageSize::A6), QPageLayout::Landscape, QMarginsF(8, 8, 8, 8)));
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    QFont font("DejaVu Sans", 12);
    painter.setFont(font);
    for (std::size_t i = 0; i < pages.size(); ++i) {
        // begin() has already opened the first page, so three texts need two page breaks.
        if (i > 0)
            printer.newPage();
        QRect area = painter.viewport();
        painter.drawText(area, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                         QString::fromStdString(pages[i]));
    }
    return painter.end();
}

}  // namespace vorla::win
