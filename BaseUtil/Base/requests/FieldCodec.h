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
    if (n > 64) {
        // A long text (a note, a record's body): the library's copy is faster.
        std::memcpy(to, from, n);
    } else if (n >= 8) {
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

// n copies of the byte `word` repeats eight times, word by word.
inline void FillWord(char* to, std::size_t n, std::uint64_t word) {
    if (n >= 8) {
        for (std::size_t i = 0; i + 8 <= n; i += 8) std::memcpy(to + i, &word, 8);
        std::memcpy(to + n - 8, &word, 8);
    } else if (n >= 4) {
        const auto half = static_cast<std::uint32_t>(word);
        std::memcpy(to, &half, 4);
        std::memcpy(to + n - 4, &half, 4);
    } else {
        for (std::size_t i = 0; i < n; ++i) to[i] = static_cast<char>(word);
    }
}

// "00" to "99", for writing numbers two digits a step.
inline constexpr char kDigitPairs[201] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// 10 to the power of 0 to 18.
inline constexpr std::int64_t kPowersOfTen[19] = {1,
                                                  10,
                                                  100,
                                                  1000,
                                                  10000,
                                                  100000,
                                                  1000000,
                                                  10000000,
                                                  100000000,
                                                  1000000000,
                                                  10000000000,
                                                  100000000000,
                                                  1000000000000,
                                                  10000000000000,
                                                  100000000000000,
                                                  1000000000000000,
                                                  10000000000000000,
                                                  100000000000000000,
                                                  1000000000000000000};

inline std::uint64_t DigitPair(std::uint64_t pair) {
    std::uint16_t two;
    std::memcpy(&two, kDigitPairs + pair * 2, 2);
    return two;
}

// A value below 10^8 as its eight zero-padded digits, the first in the lowest byte.
inline std::uint64_t EightDigitsWord(std::uint64_t value) {
    const std::uint64_t high = value / 10000;
    const std::uint64_t low = value % 10000;
    return DigitPair(high / 100) | DigitPair(high % 100) << 16 | DigitPair(low / 100) << 32 |
           DigitPair(low % 100) << 48;
}

// Eight digit bytes, the first (the lowest byte) the most significant, as a number;
// false when any byte is no digit.
inline bool EightDigits(std::uint64_t word, long& value) {
    constexpr std::uint64_t kZeros = 0x3030303030303030ULL;
    constexpr std::uint64_t kHighNibbles = 0xF0F0F0F0F0F0F0F0ULL;
    if ((word & kHighNibbles) != kZeros || ((word + 0x0606060606060606ULL) & kHighNibbles) != kZeros)
        return false;
    word -= kZeros;
    word = word * 10 + (word >> 8);
    constexpr std::uint64_t kMask = 0x000000FF000000FFULL;
    constexpr std::uint64_t kHundredAndMillion = 100 + (1000000ULL << 32);
    constexpr std::uint64_t kOneAndTenThousand = 1 + (10000ULL << 32);
    word = ((word & kMask) * kHundredAndMillion + ((word >> 16) & kMask) * kOneAndTenThousand) >> 32;
    value = static_cast<long>(static_cast<std::uint32_t>(word));
    return true;
}

// The first n bytes (1 to 8) of a word moved to its end, behind 8 - n "0" bytes.
inline std::uint64_t DigitsAtWordEnd(std::uint64_t word, std::size_t n) {
    if (n == 8)
        return word;
    const unsigned shift = static_cast<unsigned>(8 - n) * 8;
    return (word << shift) | (0x3030303030303030ULL & ((std::uint64_t{1} << shift) - 1));
}

// A field of 8 to 16 digits, eight bytes a step; false for any other byte.
inline bool ReadWideDigits(const char* field, std::size_t width, long& value) {
    std::uint64_t head, tail;
    std::memcpy(&head, field, 8);
    std::memcpy(&tail, field + width - 8, 8);
    long high = 0, low = 0;
    if (!EightDigits(tail, low))
        return false;
    if (width > 8 && !EightDigits(DigitsAtWordEnd(head, width - 8), high))
        return false;
    value = high * 100000000L + low;
    return true;
}

// A value from 0 to 10^width - 1 zero-padded into width bytes (width 1 to 18).
inline void WriteZeroPadded(char* field, std::uint64_t value, std::size_t width) {
    if (width >= 4 && width <= 8) {
        // The field is the last `width` digits of the eight, in one or two stores.
        const std::uint64_t digits = EightDigitsWord(value) >> (8 * (8 - width));
        if (width == 8) {
            std::memcpy(field, &digits, 8);
        } else {
            const auto head = static_cast<std::uint32_t>(digits);
            const auto tail = static_cast<std::uint32_t>(digits >> (8 * (width - 4)));
            std::memcpy(field, &head, 4);
            std::memcpy(field + width - 4, &tail, 4);
        }
        return;
    }
    FillWord(field, width, 0x3030303030303030ULL);
    char* p = field + width;
    while (value >= 100) {
        p -= 2;
        std::memcpy(p, kDigitPairs + (value % 100) * 2, 2);
        value /= 100;
    }
    if (value >= 10) {
        p -= 2;
        std::memcpy(p, kDigitPairs + value * 2, 2);
    } else {
        p[-1] = static_cast<char>('0' + value);
    }
}

// Reads a field of 1 to 18 digits and nothing else; false (value untouched) for any
// other byte in it.
inline bool ReadAllDigits(const char* field, std::size_t width, long& value) {
    long v = 0;
    for (std::size_t i = 0; i < width; ++i) {
        const unsigned d = static_cast<unsigned char>(field[i]) - unsigned{'0'};
        if (d > 9)
            return false;
        v = v * 10 + static_cast<long>(d);
    }
    value = v;
    return true;
}

inline void FillBlanks(char* to, std::size_t n) {
    constexpr std::uint64_t kBlankWord = 0x2020202020202020ULL;
    if (n > 64) {
        std::memset(to, ' ', n);
    } else if (n >= 8) {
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
    // `count` fields of `width` bytes one after the other, each read as UnpackLong
    // reads it, in one pass.
    static void UnpackLongs(long* values, const char* field, int count, int width);
    static vorla::Money UnpackMoney(const char* field, int width);  // hundredths; 0 unless all digits
    static double UnpackDouble(const char* field, int width);  // 0 unless all digits
    static vorla::Rate UnpackRate(const char* field, int width);  // millionths; 0 unless all digits

    // Typed field to wire.
    static void PackText(char* field, std::string_view text, int width);
    static void PackExact(char* field, std::string_view text, int width);
    static void PackLong(char* field, long value, int width);
    // `count` values into fields of `width` bytes one after the other, each as
    // PackLong writes it, in one pass.
    static void PackLongs(char* field, const long* values, int count, int width);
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

  private:
    static long UnpackLongAny(const char* field, int width);
    static void PackLongAny(char* field, long value, int width);
};

// Numbers, too, inline for the common case (a zero-padded field of at most 18
// digits): records carry thousands of them.
inline long FieldCodec::UnpackLong(const char* field, int width) {
    long value = 0;
    if (width >= 8 && width <= 16) {
        if (field_detail::ReadWideDigits(field, static_cast<std::size_t>(width), value))
            return value;
    } else if (width > 0 && width <= 18 &&
               field_detail::ReadAllDigits(field, static_cast<std::size_t>(width), value)) {
        return value;
    }
    return UnpackLongAny(field, width);
}

inline void FieldCodec::PackLong(char* field, long value, int width) {
    if (width > 0 && width <= 18 && value >= 0 && value < field_detail::kPowersOfTen[width]) {
        field_detail::WriteZeroPadded(field, static_cast<std::uint64_t>(value), static_cast<std::size_t>(width));
        return;
    }
    PackLongAny(field, value, width);
}

// The text routines every record field goes through, inline: a wide record
// has thousands of them.
inline int FieldCodec::TrimRight(const char* field, int width) {
    int len = width;
    // Wide fields are mostly blank padding: skip it eight bytes at a time, a
    // word compared as a word (memcmp is a library call where builds with
    // sanitizers or fuzzing keep it out of line).
    constexpr std::uint64_t kBlankWord = 0x2020202020202020ULL;
    while (len >= 8) {
        std::uint64_t word;
        std::memcpy(&word, field + len - 8, 8);
        if (word != kBlankWord)
            break;
        len -= 8;
    }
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
