// Images by resource id over the toolkit's images.
#include "platform/win/Images.h"

#include <QEvent>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <map>
#include <string>
#include <vector>

#include "platform/win/Controls.h"
#include "platform/win/detail/ControlNatives.h"
#include "platform/win/detail/Internal.h"

namespace vorla::win {

namespace {

std::map<int, QImage>& Images() {
    static std::map<int, QImage> images;
    return images;
}

// Image files registered and not yet read: a file is read when its image is
// first used (a button's bitmap when the button is made), so that the dozens
// of state bitmaps a program registers cost nothing until one is shown.
std::map<int, std::string>& PendingFiles() {
    static std::map<int, std::string> files;
    return files;
}

// The image under `id`, read now when it was registered as a file; null when none.
const QImage* LoadedImage(int id) {
    if (auto it = Images().find(id); it != Images().end())
        return &it->second;
    auto pending = PendingFiles().find(id);
    if (pending == PendingFiles().end())
        return nullptr;
    QImage image = detail::ReadImageFile(pending->second);
    PendingFiles().erase(pending);
    if (image.isNull())
        return nullptr;
    return &(Images()[id] = image.convertToFormat(QImage::Format_ARGB32));
}

// The pixmap of a registered image, made once and shared by every button that shows it
// (a pixmap made per button would be a copy of the pixels for each); made again when the
// image under that id was replaced.
QPixmap SharedPixmap(int id, const QImage& image) {
    static auto* pixmaps = new std::map<int, std::pair<qint64, QPixmap>>;  // process lifetime
    auto& [key, pixmap] = (*pixmaps)[id];
    if (key != image.cacheKey() || pixmap.isNull()) {
        key = image.cacheKey();
        pixmap = QPixmap::fromImage(image);
    }
    return pixmap;
}

// Paints the buttons that show pictures: the picture of the button's state centred in
// the whole button (mirrored for right-to-left), the focus frame when it has the focus,
// no face, frame or padding. One object serves every such button: a style sheet per
// button would make a style and a rule cache for each.
class ImageButtonPainter : public QObject {
public:
    using QObject::QObject;
    static ImageButtonPainter& Instance() {
        static auto* painter = new ImageButtonPainter;  // process lifetime, like the pixmaps
        return *painter;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint)
            return false;
        auto* b = qobject_cast<QPushButton*>(watched);
        if (b == nullptr || b->icon().isNull())
            return false;
        Paint(*b);
        return true;
    }

private:
    static void Paint(QAbstractButton& b) {
        QPainter p(&b);
        const QRect whole = b.rect();
        QIcon::Mode mode = b.isEnabled() ? QIcon::Normal : QIcon::Disabled;
        if (mode == QIcon::Normal && b.hasFocus())
            mode = QIcon::Active;
        const QIcon::State state = b.isChecked() ? QIcon::On : QIcon::Off;
        const QPixmap pixmap = b.icon().pixmap(b.iconSize(), b.devicePixelRatio(), mode, state);
        const QSize size = pixmap.deviceIndependentSize().toSize();
        QRect at(whole.x() + (whole.width() - size.width()) / 2,
                 whole.y() + (whole.height() - size.height()) / 2, size.width(), size.height());
        p.drawPixmap(QStyle::visualRect(b.layoutDirection(), whole, at), pixmap);
        if (b.hasFocus()) {
            QStyleOptionFocusRect focus;
            focus.initFrom(&b);
            focus.rect = whole;
            focus.backgroundColor = b.palette().color(QPalette::Button);
            b.style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &p, &b);
        }
    }
};

QRgb ColourOf(char c, bool& known) {
    known = true;
    switch (c) {
        case '.':
            return qRgba(0, 0, 0, 0);
        case '#':
            return qRgb(0, 0, 0);
        case 'd':
            return qRgb(105, 105, 105);
        case 's':
            return qRgb(160, 160, 160);
        case 'g':
            return qRgb(200, 200, 200);
        case 'f':
            return qRgb(240, 240, 240);
        case 'w':
            return qRgb(255, 255, 255);
        case 'b':
            return qRgb(0, 0, 128);
        case 'B':
            return qRgb(0, 120, 215);
        case 'r':
            return qRgb(160, 0, 0);
        case 'y':
            return qRgb(255, 215, 0);
        case 'G':
            return qRgb(0, 150, 0);
        case 'R':
            return qRgb(220, 0, 0);
        default:
            known = false;
            return 0;
    }
}

std::string_view TrimLine(std::string_view s) {
    while (!s.empty() && (s.back() == '\r' || s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    return s;
}

}  // namespace

bool AddImageSource(std::string_view text) {
    std::map<int, QImage> parsed;
    int id = 0;
    bool inImage = false;
    std::vector<std::string> rows;
    std::size_t pos = 0;
    while (pos <= text.size()) {
        std::size_t nl = text.find('\n', pos);
        std::string_view line =
            TrimLine(text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos));
        pos = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
        if (!inImage) {
            if (line.empty() || line.front() == '#')
                continue;
            if (line.substr(0, 6) != "image ")
                return false;
            id = std::atoi(std::string(line.substr(6)).c_str());
            if (id <= 0)
                return false;
            inImage = true;
            rows.clear();
            continue;
        }
        if (line == "end") {
            std::size_t width = 0;
            for (const auto& r : rows) width = std::max(width, r.size());
            if (width == 0 || rows.empty())
                return false;
            QImage img(static_cast<int>(width), static_cast<int>(rows.size()), QImage::Format_ARGB32);
            img.fill(Qt::transparent);
            for (std::size_t y = 0; y < rows.size(); ++y) {
                for (std::size_t x = 0; x < rows[y].size(); ++x) {
                    bool known = false;
                    QRgb c = ColourOf(rows[y][x], known);
                    if (!known)
                        return false;
                    img.setPixel(static_cast<int>(x), static_cast<int>(y), c);
                }
            }
            parsed[id] = img;
            inImage = false;
            continue;
        }
        rows.emplace_back(line);
    }
    if (inImage)
        return false;
    for (auto& [k, v] : parsed) {
        PendingFiles().erase(k);
        Images()[k] = v;
    }
    return true;
}

bool AddImageFile(int id, const std::string& path) {
    if (id <= 0)
        return false;
    // Only the file's header is read here; its pixels at first use.
    if (!detail::ImageFileHeaderSize(path).isValid())
        return false;
    Images().erase(id);
    PendingFiles()[id] = path;
    return true;
}

namespace detail {
QImage ReadBarImage(const std::string& path) {
    QImage image = ReadImageFile(path);
    if (image.isNull() || image.hasAlphaChannel())
        return image;
    image = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if ((line[x] & 0xffffff) == 0xc0c0c0)
                line[x] = 0;
    }
    return image;
}

const QImage* FindImage(int id) {
    return LoadedImage(id);
}
}  // namespace detail

bool HasImage(int id) {
    if (Images().count(id) != 0)
        return true;
    auto pending = PendingFiles().find(id);
    if (pending == PendingFiles().end())
        return false;
    // A file registered but not read yet counts while it is still there: one removed
    // since is forgotten, so that the picture can be registered again from where it is now.
    if (QFileInfo(QString::fromStdString(pending->second)).isFile())
        return true;
    PendingFiles().erase(pending);
    return false;
}

Size ImageSize(int id) {
    const QImage* image = LoadedImage(id);
    return image == nullptr ? Size{} : Size{image->width(), image->height()};
}

bool SaveImage(int id, const std::string& path) {
    const QImage* image = LoadedImage(id);
    return image != nullptr && image->save(QString::fromStdString(path));
}

bool SetButtonImages(Button& button, int up, int down, int focused, int disabled) {
    auto* n = dynamic_cast<detail::ButtonNative*>(button.NativeWindow());
    const QImage* upImage = LoadedImage(up);
    if (n == nullptr || n->Button() == nullptr || upImage == nullptr) {
        return false;
    }
    QIcon icon;
    icon.addPixmap(SharedPixmap(up, *upImage), QIcon::Normal, QIcon::Off);
    auto add = [&](int id, QIcon::Mode mode, QIcon::State state) {
        const QImage* image = id != 0 ? LoadedImage(id) : nullptr;
        if (image != nullptr)
            icon.addPixmap(SharedPixmap(id, *image), mode, state);
    };
    add(focused, QIcon::Active, QIcon::Off);
    add(disabled, QIcon::Disabled, QIcon::Off);
    add(down, QIcon::Normal, QIcon::On);
    QAbstractButton* b = n->Button();
    b->setIcon(icon);
    b->setIconSize(upImage->size());
    b->setText(QString());
    if (auto* p = qobject_cast<QPushButton*>(b)) {
        p->setFlat(true);
        // An owner-drawn button keeps its owner's drawing.
        if (n->Type() != style::OwnerDrawButton)
            p->installEventFilter(&ImageButtonPainter::Instance());
    }
    return true;
}

}  // namespace vorla::win
