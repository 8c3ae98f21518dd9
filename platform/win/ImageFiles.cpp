#include "platform/win/ImageFiles.h"

#include <QFileInfo>
#include <QImageReader>
#include <QString>

#include "platform/win/detail/Internal.h"

namespace vorla::win {
namespace detail {
namespace {

// The decoder the file's suffix names, without guessing: the built-in one of PNG and BMP,
// or the one plugin that reads such files.
QByteArray SuffixFormat(const QString& file) { return QFileInfo(file).suffix().toLower().toLatin1(); }

// A file that is not there, or not a file, has no picture to read: asked for its format,
// the toolkit would load every decoder it has to find none.
bool Readable(const QString& file) {
    const QFileInfo info(file);
    return info.isFile() && info.isReadable();
}

}  // namespace

QImage ReadImageFile(const std::string& path) {
    const QString file = QString::fromStdString(path);
    if (!Readable(file))
        return QImage();
    if (const QByteArray format = SuffixFormat(file); !format.isEmpty()) {
        QImageReader named(file, format);
        named.setAutoDetectImageFormat(false);
        if (QImage image = named.read(); !image.isNull())
            return image;
    }
    // A file its name does not describe: its contents say what it is.
    return QImageReader(file).read();
}

QSize ImageFileHeaderSize(const std::string& path) {
    const QString file = QString::fromStdString(path);
    if (!Readable(file))
        return QSize();
    if (const QByteArray format = SuffixFormat(file); !format.isEmpty()) {
        QImageReader named(file, format);
        named.setAutoDetectImageFormat(false);
        if (named.canRead() && named.size().isValid())
            return named.size();
    }
    QImageReader reader(file);
    return reader.canRead() ? reader.size() : QSize();
}

}  // namespace detail

Size ImageFileSize(const std::string& path) {
    QSize s = detail::ImageFileHeaderSize(path);
    if (!s.isValid()) {
        const QImage image = detail::ReadImageFile(path);
        s = image.isNull() ? QSize(0, 0) : image.size();
    }
    return Size{s.width(), s.height()};
}

}  // namespace vorla::win
