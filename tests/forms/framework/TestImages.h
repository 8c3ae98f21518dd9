#pragma once
// Images for picture tests, written in the plainest BMP form (24 bits, bottom-up rows).
#include <cstdint>
#include <string>

// A width x height picture: a grey silhouette of a head and shoulders on light blue, as a
// patron's photograph stands in until one is taken.
inline std::string SilhouetteBitmap(int width = 2, int height = 2) {
    const int rowBytes = (width * 3 + 3) & ~3;
    const std::uint32_t size = 54 + static_cast<std::uint32_t>(rowBytes * height);
    std::string b = {'B', 'M'};
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) b += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    auto u16 = [&](std::uint16_t v) {
        b += static_cast<char>(v & 0xFF);
        b += static_cast<char>(v >> 8);
    };
    u32(size); u32(0); u32(54);
    u32(40); u32(static_cast<std::uint32_t>(width)); u32(static_cast<std::uint32_t>(height)); u16(1); u16(24);
    u32(0); u32(static_cast<std::uint32_t>(rowBytes * height)); u32(2835); u32(2835); u32(0); u32(0);
    for (int y = height - 1; y >= 0; --y) {
        std::string row;
        for (int x = 0; x < width; ++x) {
            double cx = x - width / 2.0;
            double head = (cx * cx) / (width * width / 25.0) + ((y - height * 0.35) * (y - height * 0.35)) / (height * height / 40.0);
            double shoulders = (cx * cx) / (width * width / 6.0) + ((y - height) * (y - height)) / (height * height / 6.0);
            bool figure = head <= 1.0 || shoulders <= 1.0;
            unsigned char grey = 120;
            row += figure ? std::string{static_cast<char>(grey), static_cast<char>(grey), static_cast<char>(grey)}
                          : std::string{static_cast<char>(235), static_cast<char>(215), static_cast<char>(190)};
        }
        row.resize(static_cast<size_t>(rowBytes), '\0');
        b += row;
    }
    return b;
}
