#pragma once
// A bitmap from a Windows or OS/2 .BMP/.DIB file, handed to the window layer as a device
// bitmap. The tool bars and list boxes construct it with a file name, take the bitmap and
// let the object go: whoever takes the bitmap owns it. Bad files are refused with a
// message, never read past their end.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/win/DibImages.h"

class DibBitmap {
  public:
    static constexpr std::uint16_t kTypeBM = 19778;

    // Loads the file (asking for one when the name is empty) and makes the bitmap for the
    // context; `error` 0 on success, -1 otherwise.
    DibBitmap(const std::string& fileName, const vorla::win::DrawContext* dc, int* error);
    DibBitmap() = default;
    virtual ~DibBitmap() = default;

    vorla::win::BitmapHandle GetBitmap() const { return bitmap_; }
    int Load(const std::string& fileName);
    // Reads a whole file's bytes; 1 when they hold a bitmap this class takes.
    int Read(const std::string& bytes);
    void CreateBitmap(const vorla::win::DrawContext* dc);
    // Colours in use for an info header: its colours-used field, else by the bit count.
    static std::uint32_t ColorCount(std::uint32_t colorsUsed, int bitCount);

    bool IsOs2() const { return os2_; }
    std::uint32_t Colors() const { return colorCount_; }
    const std::vector<std::uint32_t>& ColorTable() const { return colorTable_; }
    std::int32_t Width() const { return width_; }
    std::int32_t Height() const { return height_; }
    int BitCount() const { return bitCount_; }
    std::size_t BitsSize() const { return bits_.size(); }
    // Why the last Read refused the file (for tests and logs).
    const std::string& Reason() const { return reason_; }

  private:
    vorla::win::BitmapHandle bitmap_ = 0;
    std::uint32_t colorCount_ = 0;
    bool os2_ = false;
    std::int32_t width_ = 0, height_ = 0;
    int bitCount_ = 0;
    std::uint32_t compression_ = 0;
    std::vector<std::uint32_t> colorTable_;
    std::vector<std::uint8_t> bits_;
    std::string reason_;
};
