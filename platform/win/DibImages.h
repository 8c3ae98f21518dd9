#pragma once
// Device bitmaps made from device-independent bitmap data (header values, colour
// table and rows of pixels, bottom row first unless the height is negative). The
// caller has read and checked the data; the layer checks again that every row lies
// within the bits it is handed.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/win/Message.h"

namespace vorla::win {

class DrawContext;

using BitmapHandle = std::uint64_t;  // 0: none

struct DibData {
    std::int32_t width = 0;
    std::int32_t height = 0;            // negative: top row first
    int bitCount = 0;                   // 1, 4, 8, 16, 24 or 32
    std::vector<std::uint32_t> colors;  // 0x00RRGGBB entries of the colour table
};

// A bitmap for the context (none: the screen); 0 when the data does not describe one.
BitmapHandle CreateDibBitmap(const DrawContext* dc, const DibData& info, const std::uint8_t* bits,
                             std::size_t size);
Size BitmapSize(BitmapHandle bitmap);
// 0x00BBGGRR of one pixel; 0xFFFFFFFF outside the bitmap.
std::uint32_t BitmapPixel(BitmapHandle bitmap, int x, int y);
bool SaveBitmap(BitmapHandle bitmap, const std::string& path);
void DeleteBitmap(BitmapHandle bitmap);

}  // namespace vorla::win
