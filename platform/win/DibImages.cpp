// Device bitmaps from DIB data, kept as toolkit images by handle.
#include "platform/win/DibImages.h"

#include <QImage>
#include <cstdlib>
#include <map>

namespace vorla::win {

namespace {
// Turns rows of DIB pixels into 32-bit toolkit images and keeps them in one map for the whole
// process. CreateDibBitmap checks the header values and the length of the data before it reads a
// pixel, decodes each row and stores the image under the next number. The size, pixel, save and
// delete calls find the image by that number, and an unknown number gets a neutral answer.
std::map<BitmapHandle, QImage>& Bitmaps() {
    static std::map<BitmapHandle, QImage> bitmaps;
    return bitmaps;
}
BitmapHandle g_next = 1;

QRgb Rgb(std::uint32_t rrggbb) {
    return qRgb((rrggbb >> 16) & 0xFF, (rrggbb >> 8) & 0xFF, rrggbb & 0xFF);
}
}  // namespace

BitmapHandle CreateDibBitmap(const DrawContext*, const DibData& info, const std::uint8_t* bits,
                             std::size_t size) {
    const int bpp = info.bitCount;
    if (info.width <= 0 || info.height == 0 || info.width > 32768 ||
        std::abs(static_cast<long>(info.height)) > 32768)
        return 0;
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32)
        return 0;
    const long height = std::abs(static_cast<long>(info.height));
    // Rows are padded to whole 32-bit units: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 = 4
    // units, so 16 bytes for 15 used.
    const std::size_t stride =
        ((static_cast<std::size_t>(info.width) * static_cast<std::size_t>(bpp) + 31) / 32) * 4;
    if (bits == nullptr || stride * static_cast<std::size_t>(height) > size)
        return 0;
    QImage image(info.width, static_cast<int>(height), QImage::Format_RGB32);
    if (image.isNull())
        return 0;
    for (long row = 0; row < height; ++row) {
        const std::uint8_t* src = bits + stride * static_cast<std::size_t>(row);
        // A positive height means the bottom row comes first: of 3 rows, row 0 lands at y = 2.
        int y = info.height > 0 ? static_cast<int>(height - 1 - row) : static_cast<int>(row);
        for (int x = 0; x < info.width; ++x) {
            QRgb c = 0;
            if (bpp <= 8) {
                int perByte = 8 / bpp;
                std::uint8_t byte = src[x / perByte];
                // The leftmost pixel sits in the high bits: with 4 bits, x = 2 gives shift 4 and x
                // = 3 gives shift 0.
                int shift = 8 - bpp * (x % perByte + 1);
                std::size_t index = (byte >> shift) & ((1 << bpp) - 1);
                // An index past the colour table draws black.
                c = index < info.colors.size() ? Rgb(info.colors[index]) : qRgb(0, 0, 0);
            } else if (bpp == 16) {
                unsigned v = src[2 * x] | (src[2 * x + 1] << 8);
                c = qRgb(((v >> 10) & 31) * 255 / 31, ((v >> 5) & 31) * 255 / 31, (v & 31) * 255 / 31);
            } else {
                const std::uint8_t* p = src + static_cast<std::size_t>(x) * static_cast<std::size_t>(bpp / 8);
                // Bytes lie blue, green, red; a fourth byte is skipped.
                c = qRgb(p[2], p[1], p[0]);
            }
            image.setPixel(x, y, c);
        }
    }
    BitmapHandle h = g_next++;
    Bitmaps().emplace(h, std::move(image));
    return h;
}

Size BitmapSize(BitmapHandle bitmap) {
    auto it = Bitmaps().find(bitmap);
    if (it == Bitmaps().end())
        return {0, 0};
    return {it->second.width(), it->second.height()};
}

std::uint32_t BitmapPixel(BitmapHandle bitmap, int x, int y) {
    auto it = Bitmaps().find(bitmap);
    if (it == Bitmaps().end() || !it->second.valid(x, y))
        return 0xFFFFFFFFu;
    QRgb c = it->second.pixel(x, y);
    return static_cast<std::uint32_t>(qRed(c)) | (static_cast<std::uint32_t>(qGreen(c)) << 8) |
           (static_cast<std::uint32_t>(qBlue(c)) << 16);
}

bool SaveBitmap(BitmapHandle bitmap, const std::string& path) {
    auto it = Bitmaps().find(bitmap);
    return it != Bitmaps().end() && it->second.save(QString::fromStdString(path));
}

void DeleteBitmap(BitmapHandle bitmap) {
    Bitmaps().erase(bitmap);
}

}  // namespace vorla::win
