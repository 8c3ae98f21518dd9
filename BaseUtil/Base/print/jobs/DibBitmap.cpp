/*
 * Parses a BMP or DIB file held whole in memory and turns it into a bitmap handle. Load finds the
 * path and the bytes and tells the user about failures, Read checks the headers and copies colour
 * table and rows, and CreateBitmap passes them to the window layer. Read has to succeed first,
 * because a refused file leaves bits_ empty and CreateBitmap then does nothing. Read also resets
 * the whole object, bitmap_ included, so take the handle before loading another file.
 */
#include "print/jobs/DibBitmap.h"

#include <cstdlib>

#include "core/TextTable.h"
#include "platform/fs/Files.h"
#include "platform/win/MessageBox.h"
#include "platform/win/ModalRunner.h"

namespace {

// Builds the little-endian value byte by byte, so host byte order and alignment do not matter: 36
// 00 01 00 gives 0x00010036. The unsigned char casts prevent sign extension from 0x80 up. The
// caller must make sure that at + 3 lies inside b.
std::uint32_t U32(const std::string& b, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
           (static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8) |
           (static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16) |
           (static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24);
}
std::uint16_t U16(const std::string& b, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) |
                                      (static_cast<unsigned char>(b[at + 1]) << 8));
}

}  // namespace

DibBitmap::DibBitmap(const std::string& fileName, const vorla::win::DrawContext* dc, int* error) {
    int ok = Load(fileName);
    if (ok == 1)
        CreateBitmap(dc);
    // A file that was read but gave no handle still reports -1.
    if (error != nullptr)
        *error = ok == 1 && bitmap_ != 0 ? 0 : -1;
}

std::uint32_t DibBitmap::ColorCount(std::uint32_t colorsUsed, int bitCount) {
    if (colorsUsed != 0)
        return colorsUsed;
    switch (bitCount) {
        case 1:
            return 2;
        case 4:
            return 16;
        case 8:
            return 256;
        // Deeper pixels carry their colour themselves, so no table is expected unless the header
        // names a count.
        default:
            return 0;
    }
}

int DibBitmap::Load(const std::string& fileName) {
    std::string path = fileName;
    if (path.empty()) {
        vorla::win::FileChooserRequest request;
        request.filter = "Image files (*.DIB, *.BMP)|*.DIB;*.BMP|All files (*.*)|*.*||";
        auto chosen = vorla::win::ChooseFileToOpen(nullptr, request);
        // Cancelling the chooser is no failure to report: 0 is returned without a message.
        if (!chosen)
            return 0;
        path = *chosen;
    }
    auto bytes = vorla::platform::ReadFile(path);
    if (!bytes) {
        vorla::ShowMessage(nullptr, "IDE_FAILED_TO_OPEN_BITMAP", "s", {path});
        return 0;
    }
    int ok = Read(*bytes);
    if (ok == 0) {
        // compression_ can still be tested because a refusal clears only the table and the bits.
        // The general message follows this one.
        if (compression_ != 0 && reason_ == "compressed")
            vorla::win::MessageBox(nullptr, "Compressed (RLE) DIBs are not supported", "", 0);
        vorla::ShowMessage(nullptr, "IDE_FAILED_TO_LOAD_BITMAP", "s", {path});
    }
    return ok;
}

int DibBitmap::Read(const std::string& b) {
    *this = DibBitmap();
    auto refuse = [this](const char* why) {
        reason_ = why;
        colorTable_.clear();
        bits_.clear();
        return 0;
    };
    // The file header and 40 header bytes are read first, whatever the header's kind.
    if (b.size() < 14 + 40)
        return refuse("short header");
    if (U16(b, 0) != kTypeBM)
        return refuse("not a bitmap");
    // The length check covers the fixed offsets read from here on: the furthest, at 46, ends with
    // byte 49 of at least 54.
    const std::uint32_t fileSize = U32(b, 2);
    const std::uint32_t bitsOffset = U32(b, 10);
    const std::uint32_t headerSize = U32(b, 14);
    std::uint32_t colorsUsed = 0;
    std::size_t tableAt = 0;
    if (headerSize == 40) {
        width_ = static_cast<std::int32_t>(U32(b, 18));
        height_ = static_cast<std::int32_t>(U32(b, 22));
        bitCount_ = U16(b, 28);
        compression_ = U32(b, 30);
        colorsUsed = U32(b, 46);
        // The table follows both headers: 14 + 40 here, 14 + 12 in the OS/2 form.
        tableAt = 54;
    } else if (headerSize == 12) {
        // This form has unsigned 16-bit sizes and no colour count, so the height is never negative
        // and colorsUsed stays 0: a 4-bit file must hold 16 entries.
        os2_ = true;
        width_ = U16(b, 18);
        height_ = U16(b, 20);
        bitCount_ = U16(b, 24);
        tableAt = 26;
    } else {
        return refuse("header size");
    }
    if (bitCount_ != 1 && bitCount_ != 4 && bitCount_ != 8 && bitCount_ != 16 && bitCount_ != 24 &&
        bitCount_ != 32)
        return refuse("bit count");
    // A negative height means rows stored from the top down, so it is allowed. The lower limit
    // also keeps std::abs away from the one value it cannot negate.
    if (width_ <= 0 || height_ == 0 || width_ > 32768 || height_ < -32768 || height_ > 32768)
        return refuse("size");
    colorCount_ = ColorCount(colorsUsed, bitCount_);
    // The table holds at most 256 entries, and no more than the bit count can address.
    const std::uint32_t maxColors = bitCount_ <= 8 ? (1U << bitCount_) : 256U;
    if (colorCount_ > 256 || colorCount_ > maxColors)
        return refuse("colour count");
    const std::size_t entry = os2_ ? 3 : 4;
    // With the count capped at 256 the sum cannot overflow; a full 8-bit table ends at 54 + 256 *
    // 4 = 1078.
    if (tableAt + colorCount_ * entry > b.size())
        return refuse("colour table");
    for (std::uint32_t i = 0; i < colorCount_; ++i) {
        std::size_t at = tableAt + i * entry;
        std::uint32_t blue = static_cast<unsigned char>(b[at]), green = static_cast<unsigned char>(b[at + 1]),
                      red = static_cast<unsigned char>(b[at + 2]);
        // The file stores blue first; the entry becomes 0x00RRGGBB, and the fourth byte of a
        // 4-byte entry is ignored.
        colorTable_.push_back((red << 16) | (green << 8) | blue);
    }
    if (compression_ != 0)
        return refuse("compressed");
    // The bits' size comes from the header; the file must hold every row of it.
    const std::size_t stride =
        ((static_cast<std::size_t>(width_) * static_cast<std::size_t>(bitCount_) + 31) / 32) * 4;
    // Rows are padded to 4 bytes: 10 pixels at 24 bits are 240 bits, which makes a stride of 32.
    const std::size_t need = stride * static_cast<std::size_t>(std::abs(height_));
    // The offset is tested first, since the unsigned subtraction would wrap if it lay past the
    // end.
    if (bitsOffset > b.size() || b.size() - bitsOffset < need)
        return refuse("short rows");
    if (fileSize != 0 && fileSize < bitsOffset)
        return refuse("file size");
    bits_.assign(b.begin() + bitsOffset, b.begin() + bitsOffset + static_cast<std::ptrdiff_t>(need));
    return 1;
}

void DibBitmap::CreateBitmap(const vorla::win::DrawContext* dc) {
    // An existing handle is kept, so a second call does not make another bitmap.
    if (bitmap_ != 0 || bits_.empty())
        return;
    vorla::win::DibData data;
    data.width = width_;
    data.height = height_;
    data.bitCount = bitCount_;
    data.colors = colorTable_;
    bitmap_ = vorla::win::CreateDibBitmap(dc, data, bits_.data(), bits_.size());
}
