#pragma once
// Converters between typed record fields and the fixed-width wire image.
// Every routine works on exactly `width` bytes at `field`; none reads or
// writes outside them, whatever the field holds.
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "core/Money.h"

// Code made from the codec's and the record layouts' templates for each record type is
// the library's own: every library that packs a record makes its copy, so the copies
// are kept out of its export table (thousands of long names otherwise, each looked up
// and paged in when a program starts).
#define VORLA_LIBRARY_LOCAL __attribute__((visibility("hidden")))

namespace vorla::requests {

namespace field_detail {
// Length up to the first NUL, eight bytes at a time (a word holds a zero
// byte exactly when this test is non-zero).
inline std::size_t NulFreeLength(const char* text, std::size_t n) {
    // A long text (a list field of thousands of bytes) goes to the library's
    // vectorised search, many words a step.
    if (n >= 64) {
        const void* nul = std::memchr(text, '\0', n);
        return nul == nullptr ? n : static_cast<std::size_t>(static_cast<const char*>(nul) - text);
    }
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

// A value below 10^8 as its eight zero-padded digits, the first in the lowest
// byte: the halves, then their hundreds, then their tens split in parallel
// lanes of the one word, with multiplications in place of divisions.
[[gnu::always_inline]] inline std::uint64_t EightDigitsWord(std::uint64_t value) {
    // Lanes of 32 bits: the first four digits, the last four.
    std::uint64_t word = value / 10000 | (value % 10000) << 32;
    // Lanes of 16 bits: the hundreds of each half, then the rest (n / 100 is
    // n * 5243 >> 19 for n below 10000).
    const std::uint64_t hundreds = ((word * 5243) >> 19) & 0x0000007F0000007FULL;
    word = hundreds | (word - hundreds * 100) << 16;
    // Bytes: the tens of each pair, then the units (n / 10 is n * 103 >> 10
    // for n below 100).
    const std::uint64_t tens = ((word * 103) >> 10) & 0x000F000F000F000FULL;
    word = tens | (word - tens * 10) << 8;
    return word | 0x3030303030303030ULL;
}

// Eight digit bytes, the first (the lowest byte) the most significant, as a number;
// false when any byte is no digit.
[[gnu::always_inline]] inline bool EightDigits(std::uint64_t word, long& value) {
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

// Eight digit values (0 to 9) in the bytes of a word, the first (the lowest byte)
// the most significant, as a number.
[[gnu::always_inline]] inline long EightDigitValues(std::uint64_t word) {
    word = word * 10 + (word >> 8);
    constexpr std::uint64_t kMask = 0x000000FF000000FFULL;
    constexpr std::uint64_t kHundredAndMillion = 100 + (1000000ULL << 32);
    constexpr std::uint64_t kOneAndTenThousand = 1 + (10000ULL << 32);
    word = ((word & kMask) * kHundredAndMillion + ((word >> 16) & kMask) * kOneAndTenThousand) >> 32;
    return static_cast<long>(static_cast<std::uint32_t>(word));
}

// The value of n (1 to 8) digit bytes at the start of a word known to be digits:
// they move to the word's end, where the bytes before them count as zeros.
[[gnu::always_inline]] inline long KnownDigits(std::uint64_t word, std::size_t n) {
    const unsigned shift = static_cast<unsigned>(8 - n) * 8;
    return EightDigitValues((word << shift) - (0x3030303030303030ULL << shift));
}

// True when all n bytes are digits, the whole run checked at once.
bool AllDigitBytes(const char* bytes, std::size_t n);

// n less the blanks that end the first n bytes, counted in blocks of sixteen: a
// wide field that is mostly padding (a list of thousands of bytes) is passed
// over many bytes a step. The last few blanks may be left for the caller.
std::size_t BeforeBlankBlocks(const char* bytes, std::size_t n);

// The first n bytes (1 to 8) of a word moved to its end, behind 8 - n "0" bytes.
[[gnu::always_inline]] inline std::uint64_t DigitsAtWordEnd(std::uint64_t word, std::size_t n) {
    if (n == 8)
        return word;
    const unsigned shift = static_cast<unsigned>(8 - n) * 8;
    return (word << shift) | (0x3030303030303030ULL & ((std::uint64_t{1} << shift) - 1));
}

// A field of 8 to 16 digits, eight bytes a step; false for any other byte.
[[gnu::always_inline]] inline bool ReadWideDigits(const char* field, std::size_t width, long& value) {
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

// Reads a field of 1 to 18 digits and nothing else; false (value untouched) for any
// other byte in it.
[[gnu::always_inline]] inline bool ReadAllDigits(const char* field, std::size_t width, long& value) {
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

// "0000" to "9999" as words of their four digit bytes, the first in the lowest
// byte: a number is written four digits a load, with one division per eight digits.
extern const std::array<std::uint32_t, 10000> kFourDigitWords;

// A value below 10^W zero-padded into its W bytes (W 1 to 18), the width
// fixed at compile time: straight-line stores, no loop and no choice per field.
template <std::size_t W>
[[gnu::always_inline]] inline void WriteZeroPaddedOf(char* field, std::uint64_t value) {
    static_assert(W >= 1 && W <= 18);
    if constexpr (W == 4) {
        std::memcpy(field, &kFourDigitWords[value], 4);
    } else if constexpr (W >= 5 && W <= 8) {
        // The digits before the last four go first, in a word whose spare bytes
        // the last four digits then cover: both stores stay inside the field.
        const auto high = static_cast<std::uint32_t>(value / 10000);
        const std::uint32_t low = kFourDigitWords[value % 10000];
        const std::uint32_t head = kFourDigitWords[high] >> (8 * (8 - W));
        std::memcpy(field, &head, 4);
        std::memcpy(field + W - 4, &low, 4);
    } else if constexpr (W == 1) {
        field[0] = static_cast<char>('0' + value);
    } else if constexpr (W == 2) {
        std::memcpy(field, kDigitPairs + value * 2, 2);
    } else if constexpr (W == 3) {
        field[0] = static_cast<char>('0' + value / 100);
        std::memcpy(field + 1, kDigitPairs + (value % 100) * 2, 2);
    } else {
        // The last eight digits in one store, the ones before them in front.
        const std::uint64_t last = value % 100000000;
        const std::uint64_t low =
            kFourDigitWords[last / 10000] | static_cast<std::uint64_t>(kFourDigitWords[last % 10000]) << 32;
        std::memcpy(field + W - 8, &low, 8);
        WriteZeroPaddedOf<W - 8>(field, value / 100000000);
    }
}

// A field of W bytes (1 to 18) of digits and nothing else as its value; false
// (value untouched) for any other byte in it. Reads only the field's bytes.
template <std::size_t W>
[[gnu::always_inline]] inline bool ReadDigitsOf(const char* field, long& value) {
    static_assert(W >= 1 && W <= 18);
    if constexpr (W >= 8 && W <= 16) {
        return ReadWideDigits(field, W, value);
    } else if constexpr (W >= 4 && W < 8) {
        // Two overlapping four-byte loads make the field's W bytes one word.
        std::uint32_t head, tail;
        std::memcpy(&head, field, 4);
        std::memcpy(&tail, field + W - 4, 4);
        const std::uint64_t word = head | static_cast<std::uint64_t>(tail) << (8 * (W - 4));
        return EightDigits(DigitsAtWordEnd(word, W), value);
    } else {
        return ReadAllDigits(field, W, value);
    }
}

// The value of a field of W bytes (1 to 16) known to be digits alone; reads
// only the field's bytes.
template <std::size_t W>
[[gnu::always_inline]] inline long KnownDigitsOf(const char* field) {
    static_assert(W >= 1 && W <= 16);
    if constexpr (W >= 8) {
        std::uint64_t tail;
        std::memcpy(&tail, field + W - 8, 8);
        long high = 0;
        if constexpr (W == 9) {
            // One digit before the last eight: a subtraction, not a word's sums.
            high = field[0] - '0';
        } else if constexpr (W == 10) {
            high = (field[0] - '0') * 10 + (field[1] - '0');
        } else if constexpr (W > 10) {
            std::uint64_t head;
            std::memcpy(&head, field, 8);
            high = KnownDigits(head, W - 8);
        }
        return high * 100000000L + KnownDigits(tail, 8);
    } else if constexpr (W >= 4) {
        std::uint32_t head, tail;
        std::memcpy(&head, field, 4);
        std::memcpy(&tail, field + W - 4, 4);
        return KnownDigits(head | static_cast<std::uint64_t>(tail) << (8 * (W - 4)), W);
    } else {
        long v = 0;
        for (std::size_t i = 0; i < W; ++i) v = v * 10 + (field[i] - '0');
        return v;
    }
}

// Calls fn with std::integral_constant<std::size_t, W> for a width W from 1 to
// 18 and answers true; false for any other width. A width known where the call
// is inlined chooses its case at compile time.
template <class Fn, std::size_t... W>
[[gnu::always_inline]] inline bool WithWidthIn(int width, Fn& fn, std::index_sequence<W...>) {
    return ((width == static_cast<int>(W + 1) ? (fn(std::integral_constant<std::size_t, W + 1>{}), true) : false) ||
            ...);
}
template <class Fn>
[[gnu::always_inline]] inline bool WithWidth(int width, Fn&& fn) {
    return WithWidthIn(width, fn, std::make_index_sequence<18>{});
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
    [[gnu::always_inline]] static inline long UnpackLong(const char* field, int width);  // as atol reads it
    // `count` fields of `width` bytes one after the other, each read as UnpackLong
    // reads it, in one pass.
    static void UnpackLongs(long* values, const char* field, int count, int width);
    // A field of 1 to 16 bytes that has been checked to hold digits alone (with
    // AllDigitBytes, say, over a whole run of such fields): its value.
    [[gnu::always_inline]] static inline long UnpackKnownDigits(const char* field, int width);
    static vorla::Money UnpackMoney(const char* field, int width);  // hundredths; 0 unless all digits
    static double UnpackDouble(const char* field, int width);  // 0 unless all digits
    static vorla::Rate UnpackRate(const char* field, int width);  // millionths; 0 unless all digits

    // Typed field to wire.
    static void PackText(char* field, std::string_view text, int width);
    static void PackExact(char* field, std::string_view text, int width);
    [[gnu::always_inline]] static inline void PackLong(char* field, long value, int width);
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
    // The lists' loops for one width, every field's stores fixed at compile time.
    template <std::size_t W>
    VORLA_LIBRARY_LOCAL static void PackLongsOf(char* field, const long* values, int count);
    template <std::size_t W>
    VORLA_LIBRARY_LOCAL static void UnpackLongsOf(long* values, const char* field, int count);
};

// Numbers, too, inline for the common case (a zero-padded field of at most 18
// digits): records carry thousands of them.
inline long FieldCodec::UnpackLong(const char* field, int width) {
    long value = 0;
    bool read = false;
    field_detail::WithWidth(width, [&](auto w) { read = field_detail::ReadDigitsOf<w>(field, value); });
    return read ? value : UnpackLongAny(field, width);
}

inline long FieldCodec::UnpackKnownDigits(const char* field, int width) {
    long value = 0;
    if (width <= 16)
        field_detail::WithWidth(width, [&](auto w) {
            if constexpr (w <= 16)
                value = field_detail::KnownDigitsOf<w>(field);
        });
    else
        field_detail::ReadAllDigits(field, static_cast<std::size_t>(width), value);
    return value;
}

inline void FieldCodec::PackLong(char* field, long value, int width) {
    if (width > 0 && width <= 18 && value >= 0 && value < field_detail::kPowersOfTen[width]) {
        field_detail::WithWidth(width, [&](auto w) {
            field_detail::WriteZeroPaddedOf<w>(field, static_cast<std::uint64_t>(value));
        });
        return;
    }
    PackLongAny(field, value, width);
}

template <std::size_t W>
VORLA_LIBRARY_LOCAL void FieldCodec::PackLongsOf(char* field, const long* values, int count) {
    for (int k = 0; k < count; ++k, field += W) {
        const long value = values[k];
        if (value >= 0 && value < field_detail::kPowersOfTen[W])
            field_detail::WriteZeroPaddedOf<W>(field, static_cast<std::uint64_t>(value));
        else
            PackLongAny(field, value, static_cast<int>(W));
    }
}

template <std::size_t W>
VORLA_LIBRARY_LOCAL void FieldCodec::UnpackLongsOf(long* values, const char* field, int count) {
    int k = 0;
    if constexpr (W <= 16) {
        // A list of digits alone (a reply as the server writes it) is checked once,
        // and each field is then only converted, eight bytes a load.
        if (count >= 4 && field_detail::AllDigitBytes(field, static_cast<std::size_t>(count) * W)) {
            if constexpr (W < 8) {
                // Eight bytes are read at each field while eight are left in the list.
                const int whole = count - static_cast<int>((8 + W - 1) / W) + 1;
                for (; k < whole; ++k, field += W) {
                    std::uint64_t word;
                    std::memcpy(&word, field, 8);
                    values[k] = field_detail::KnownDigits(word, W);
                }
            }
            for (; k < count; ++k, field += W) values[k] = field_detail::KnownDigitsOf<W>(field);
            return;
        }
    }
    if constexpr (W < 8) {
        // Eight bytes are read at each field while eight are left in the list;
        // the field's digits move to the word's end behind '0' bytes.
        const int whole = count - static_cast<int>((8 + W - 1) / W) + 1;
        for (; k < whole; ++k, field += W) {
            std::uint64_t word;
            std::memcpy(&word, field, 8);
            if (!field_detail::EightDigits(field_detail::DigitsAtWordEnd(word, W), values[k]))
                values[k] = UnpackLongAny(field, static_cast<int>(W));
        }
    }
    for (; k < count; ++k, field += W)
        if (!field_detail::ReadDigitsOf<W>(field, values[k]))
            values[k] = UnpackLongAny(field, static_cast<int>(W));
}

// The text routines every record field goes through, inline: a wide record
// has thousands of them.
inline int FieldCodec::TrimRight(const char* field, int width) {
    int len = width;
    if (len > 128)
        len = static_cast<int>(field_detail::BeforeBlankBlocks(field, static_cast<std::size_t>(len)));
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
    // A list field of thousands of bytes goes to the library's vectorised copy
    // and fill; the few bytes of an ordinary field word by word.
    if (n >= 256)
        std::memcpy(field, text.data(), n);
    else
        field_detail::CopyShort(field, text.data(), n);
    if (w - n >= 256)
        std::memset(field + n, ' ', w - n);
    else
        field_detail::FillBlanks(field + n, w - n);
}

}  // namespace vorla::requests
