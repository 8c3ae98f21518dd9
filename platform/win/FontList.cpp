/*
 * Asks Qt's font database anew on each call and turns every family into one record.
 */
#include "platform/win/FontList.h"

#include <QFontDatabase>
#include <QList>
#include <QString>
#include <QStringList>

namespace vorla::win {

std::vector<InstalledFont> InstalledFonts() {
    std::vector<InstalledFont> fonts;
    for (const QString& family : QFontDatabase::families()) {
        InstalledFont f;
        f.face = family.toStdString();
        f.scalable = QFontDatabase::isScalable(family);
        const QList<QFontDatabase::WritingSystem> systems = QFontDatabase::writingSystems(family);
        // Symbol listed beside Latin gives size 2, so false; the size test also keeps front() off
        // an empty list.
        f.symbol = systems.size() == 1 && systems.front() == QFontDatabase::Symbol;
        fonts.push_back(std::move(f));
    }
    return fonts;
}

}  // namespace vorla::win
