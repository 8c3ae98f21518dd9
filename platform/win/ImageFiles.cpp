#include "platform/win/ImageFiles.h"

#include <QImageReader>
#include <QString>

namespace vorla::win {

Size ImageFileSize(const std::string& path) {
    QImageReader reader(QString::fromStdString(path));
    QSize s = reader.size();
    if (!s.isValid()) {
        QImage image = reader.read();
        s = image.isNull() ? QSize(0, 0) : image.size();
    }
    return Size{s.width(), s.height()};
}

}  // namespace vorla::win
