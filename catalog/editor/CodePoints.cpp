#include "catalog/editor/CodePoints.h"

namespace vorla::catalog {

namespace {

bool IsCharacter(char32_t c) {
    return c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF);
}

// Length of the valid sequence at `i` and its value; 0 when the byte begins none.
std::size_t ReadSequence(std::string_view s, std::size_t i, char32_t& value) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) {
        value = b0;
        return 1;
    }
    std::size_t n = 0;
    char32_t v = 0;
    char32_t min = 0;
    if ((b0 & 0xE0) == 0xC0) {
        n = 2, v = b0 & 0x1F, min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        n = 3, v = b0 & 0x0F, min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        n = 4, v = b0 & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    if (i + n > s.size())
        return 0;
    for (std::size_t k = 1; k < n; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80)
            return 0;
        v = (v << 6) | (b & 0x3F);
    }
    if (v < min || !IsCharacter(v))
        return 0;
    value = v;
    return n;
}

}  // namespace

std::u32string DecodeUtf8(std::string_view bytes, std::size_t maxCodePoints, bool* cut) {
    std::u32string out;
    std::size_t i = 0;
    while (i < bytes.size() && out.size() < maxCodePoints) {
        char32_t c = 0;
        const std::size_t n = ReadSequence(bytes, i, c);
        if (n == 0) {
            out.push_back(U' ');
            ++i;
        } else {
            out.push_back(c);
            i += n;
        }
    }
    if (cut != nullptr)
        *cut = i < bytes.size();
    return out;
}

void AppendUtf8(std::string& out, char32_t c) {
    if (!IsCharacter(c))
        c = U' ';
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

std::string EncodeUtf8(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text) AppendUtf8(out, c);
    return out;
}

std::string EncodeUtf8Within(std::u32string_view text, std::size_t maxBytes, bool* cut) {
    std::string out;
    std::string one;
    bool wasCut = false;
    for (char32_t c : text) {
        one.clear();
        AppendUtf8(one, c);
        if (out.size() + one.size() > maxBytes) {
            wasCut = true;
            break;
        }
        out += one;
    }
    if (cut != nullptr)
        *cut = wasCut;
    return out;
}

std::u32string AsciiCodePoints(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (char ch : text) {
        const auto b = static_cast<unsigned char>(ch);
        out.push_back(b < 0x80 ? static_cast<char32_t>(b) : U' ');
    }
    return out;
}

}  // namespace vorla::catalog
