#pragma once
// Converters between typed record fields and the fixed-width wire image.
// Every routine works on exactly `width` bytes at `field`; none reads or
// writes outside them, whatever the field holds.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "core/Money.h"

namespace vorla::requests {

namespace field_detail {
// Length up to the first NUL, eight bytes at a time (a word holds a zero
// byte exactly when this test is non-zero).
inline std::size_t NulFreeLength(const char* text, std::size_t n) {
    constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
    constexpr std::uint64_t kHighs = 0x8080808080808080ULL;
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, text + i, 8);
        if (((word - kOnes) & ~word & kHighs) != 0)
            break;
    }
    for (; i < n; ++i)
        if (text[i] == '\0')
            return i;
    return n;
}

// Short copies and blank fills word by word, the last word overlapping the one
// before: the compiler's own expansion of a bounded copy starts a string
// instruction whose set-up costs more than the few bytes a field holds.
inline void CopyShort(char* to, const char* from, std::size_t n) {
    if (n >= 8) {
        std::uint64_t word;
        for (std::size_t i = 0; i + 8 <= n; i += 8) {
            std::memcpy(&word, from + i, 8);
            std::memcpy(to + i, &word, 8);
        }
        std::memcpy(&word, from + n - 8, 8);
        std::memcpy(to + n - 8, &word, 8);
    } else if (n >= 4) {
        std::uint32_t head, tail;
        std::memcpy(&head, from, 4);
        std::memcpy(&tail, from + n - 4, 4);
        std::memcpy(to, &head, 4);
        std::memcpy(to + n - 4, &tail, 4);
    } else {
        for (std::size_t i = 0; i < n; ++i) to[i] = from[i];
    }
}

inline void FillBlanks(char* to, std::size_t n) {
    constexpr std::uint64_t kBlankWord = 0x2020202020202020ULL;
    if (n >= 8) {
        for (std::size_t i = 0; i + 8 <= n; i += 8) std::memcpy(to + i, &kBlankWord, 8);
        std::memcpy(to + n - 8, &kBlankWord, 8);
    } else {
        for (std::size_t i = 0; i < n; ++i) to[i] = ' ';
    }
}
}  // namespace field_detail

class FieldCodec {
  public:
    // Wire to typed field.
    static std::string UnpackText(const char* field, int width);  // trailing blanks and tabs cut
    static std::string UnpackRaw(const char* field, int width);   // bytes as they stand
    // The same into an existing text, whose storage is reused.
    static void UnpackTextTo(std::string& text, const char* field, int width);
    static void UnpackRawTo(std::string& text, const char* field, int width);
    static long UnpackLong(const char* field, int width);      // as atol reads it
    static vorla::Money UnpackMoney(const char* field, int width);  // hundredths; 0 unless all digits
    static double UnpackDouble(const char* field, int width);  // 0 unless all digits
    static vorla::Rate UnpackRate(const char* field, int width);  // millionths; 0 unless all digits

    // Typed field to wire.
    static void PackText(char* field, std::string_view text, int width);
    static void PackExact(char* field, std::string_view text, int width);
    static void PackLong(char* field, long value, int width);
    // The count of hundredths zero-padded; a negative amount (which no money
    // field takes) keeps its "-" in front of the zeros.
    static void PackMoney(char* field, vorla::Money amount, int width);
    static void PackDouble(char* field, double value, int width);
    // The count of millionths zero-padded, like PackMoney.
    static void PackRate(char* field, vorla::Rate rate, int width);
    static void PackBlanks(char* field, int width);

    // True when the value is written whole: PackLong, PackMoney and
    // PackDouble keep only the first `width` characters of a longer text.
    // A negative amount never fits a money field, which has no sign.
    static bool FitsLong(long value, int width);
    static bool FitsMoney(vorla::Money amount, int width);
    static bool FitsDouble(double value, int width);
    // A rate field has no sign either.
    static bool FitsRate(vorla::Rate rate, int width);

    // Length of the field without its trailing blanks and tabs.
    static int TrimRight(const char* field, int width);
};

// The text routines every record field goes through, inline: a wide record
// has thousands of them.
inline int FieldCodec::TrimRight(const char* field, int width) {
    int len = width;
    // Wide fields are mostly blank padding: skip it eight bytes at a time.
    static constexpr char kBlanks[8] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
    while (len >= 8 && std::memcmp(field + len - 8, kBlanks, 8) == 0) len -= 8;
    while (len > 0 && (field[len - 1] == ' ' || field[len - 1] == '\t')) --len;
    return len;
}

inline void FieldCodec::UnpackTextTo(std::string& text, const char* field, int width) {
    if (width <= 0) {
        text.clear();
        return;
    }
    const std::size_t n = field_detail::NulFreeLength(field, static_cast<std::size_t>(TrimRight(field, width)));
    text.assign(field, n);
}

inline void FieldCodec::PackText(char* field, std::string_view text, int width) {
    if (width <= 0)
        return;
    const auto w = static_cast<std::size_t>(width);
    const std::size_t n = field_detail::NulFreeLength(text.data(), text.size() < w ? text.size() : w);
    field_detail::CopyShort(field, text.data(), n);
    field_detail::FillBlanks(field + n, w - n);
}

}  // namespace vorla::requests
