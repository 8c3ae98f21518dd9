// The clipboard over the toolkit's.
#include "platform/win/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "platform/win/Application.h"

namespace vorla::win {
namespace {

// Creates the toolkit application first if there is none, because QGuiApplication::clipboard()
// needs one. The functions below all come through here, so a caller needs no set-up.
QClipboard* Board() {
    EnsureApplication();
    return QGuiApplication::clipboard();
}

// Private formats travel as their own MIME type.
QString MimeOf(std::string_view format) {
    // Setters and getters must both build the name here, or a stored format would not be found
    // again: the format "rec" travels as "application/x-vorla-rec". The size is passed along
    // because a string_view need not end in a zero.
    return QStringLiteral("application/x-vorla-") + QString::fromUtf8(format.data(), static_cast<qsizetype>(format.size()));
}

}  // namespace

bool SetClipboardText(std::string_view text) {
    QClipboard* c = Board();
    if (c == nullptr) {
        return false;
    }
    c->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    return true;
}

std::optional<std::string> GetClipboardText() {
    QClipboard* c = Board();
    const QMimeData* m = c != nullptr ? c->mimeData() : nullptr;
    if (m == nullptr || !m->hasText()) {
        return std::nullopt;
    }
    return m->text().toStdString();
}

bool ClipboardHasText() {
    QClipboard* c = Board();
    return c != nullptr && c->mimeData() != nullptr && c->mimeData()->hasText();
}

// An empty format name is refused, since it would leave the bare prefix as the type; empty bytes
// are accepted.
bool SetClipboardData(std::string_view format, std::string_view bytes) {
    QClipboard* c = Board();
    if (c == nullptr || format.empty()) {
        return false;
    }
    auto* data = new QMimeData;  // the clipboard takes ownership
    data->setData(MimeOf(format), QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
    c->setMimeData(data);
    return true;
}

bool SetClipboardDataAndText(std::string_view format, std::string_view bytes, std::string_view text) {
    QClipboard* c = Board();
    if (c == nullptr || format.empty()) {
        return false;
    }
    // Both forms go into one QMimeData because setMimeData replaces the whole content: set one
    // after the other, the second would wipe out the first.
    auto* data = new QMimeData;  // the clipboard takes ownership
    data->setData(MimeOf(format), QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
    data->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    c->setMimeData(data);
    return true;
}

std::optional<std::string> GetClipboardData(std::string_view format) {
    QClipboard* c = Board();
    const QMimeData* m = c != nullptr ? c->mimeData() : nullptr;
    if (m == nullptr || !m->hasFormat(MimeOf(format))) {
        return std::nullopt;
    }
    QByteArray b = m->data(MimeOf(format));
    // The size is given so that zero bytes inside the data survive the copy.
    return std::string(b.constData(), static_cast<std::size_t>(b.size()));
}

bool ClipboardHasFormat(std::string_view format) {
    QClipboard* c = Board();
    return c != nullptr && c->mimeData() != nullptr && c->mimeData()->hasFormat(MimeOf(format));
}

void EmptyClipboard() {
    if (QClipboard* c = Board()) {
        c->clear();
    }
}

}  // namespace vorla::win
