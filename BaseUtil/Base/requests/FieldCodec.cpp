#include "requests/FieldCodec.h"
#include "requests/FieldCodecLanes.h"

#include <array>
#include <atomic>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define VORLA_FIELD_AVX2 1
#endif

namespace vorla::requests {

namespace {
std::atomic<bool> g_widerLanesAllowed{true};
}  // namespace

void field_detail::AllowWiderLanes(bool allowed) { g_widerLanesAllowed.store(allowed, std::memory_order_relaxed); }

#if defined(VORLA_FIELD_AVX2)
namespace {
// The wider lanes are used where the processor has them (asked once) and they are allowed.
bool HasAvx2() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has && g_widerLanesAllowed.load(std::memory_order_relaxed);
}
}  // namespace
#endif

namespace field_detail {

namespace {
constexpr std::array<std::uint32_t, 10000> FourDigitWords() {
    std::array<std::uint32_t, 10000> words{};
    for (std::uint32_t n = 0; n < 10000; ++n)
        words[n] = (0x30 + n / 1000) | (0x30 + n / 100 % 10) << 8 | (0x30 + n / 10 % 10) << 16 |
                   (0x30 + n % 10) << 24;
    return words;
}
}  // namespace

// Made when compiled; nothing runs at start-up.
alignas(64) constinit const std::array<std::uint32_t, 10000> kFourDigitWords = FourDigitWords();

#if defined(VORLA_FIELD_AVX2)
namespace {
// The misses of 64 bytes a step gathered in the wider lanes; answers how far it
// checked (a multiple of 64), or 0 when a byte there is no digit.
[[gnu::target("avx2")]] std::size_t DigitRuns(const char* bytes, std::size_t n, bool& digits) {
    const __m256i zero = _mm256_set1_epi8('0');
    const __m256i nine = _mm256_set1_epi8('9');
    __m256i misses = _mm256_setzero_si256();
    std::size_t i = 0;
    for (; i + 64 <= n; i += 64) {
        const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes + i));
        const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes + i + 32));
        misses = _mm256_or_si256(misses, _mm256_or_si256(_mm256_or_si256(_mm256_subs_epu8(a, nine), _mm256_subs_epu8(zero, a)),
                                                         _mm256_or_si256(_mm256_subs_epu8(b, nine), _mm256_subs_epu8(zero, b))));
    }
    digits = _mm256_testz_si256(misses, misses) != 0;
    return i;
}
}  // namespace
#endif

bool AllDigitBytes(const char* bytes, std::size_t n) {
    std::size_t i = 0;
#if defined(VORLA_FIELD_AVX2)
    if (n >= 256 && HasAvx2()) {
        bool digits = false;
        i = DigitRuns(bytes, n, digits);
        if (!digits)
            return false;
    }
#endif
#if defined(__SSE2__)
    // A byte is a digit when neither "9" minus it nor it minus "0" saturates
    // above zero; the misses of every block are gathered and looked at once.
    const __m128i zero = _mm_set1_epi8('0');
    const __m128i nine = _mm_set1_epi8('9');
    __m128i misses = _mm_setzero_si128();
    for (; i + 16 <= n; i += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
        misses = _mm_or_si128(misses, _mm_or_si128(_mm_subs_epu8(block, nine), _mm_subs_epu8(zero, block)));
    }
    if (_mm_movemask_epi8(_mm_cmpeq_epi8(misses, _mm_setzero_si128())) != 0xFFFF)
        return false;
#endif
    for (; i < n; ++i)
        if (static_cast<unsigned char>(bytes[i]) - unsigned{'0'} > 9)
            return false;
    return true;
}

#if defined(VORLA_FIELD_AVX2)
namespace {
// 128 bytes a step while they are all blank, in the wider lanes.
[[gnu::target("avx2")]] std::size_t BeforeBlankRuns(const char* bytes, std::size_t n) {
    const __m256i blank = _mm256_set1_epi8(' ');
    while (n >= 128) {
        const auto* block = reinterpret_cast<const __m256i*>(bytes + n - 128);
        const __m256i all = _mm256_and_si256(
            _mm256_and_si256(_mm256_cmpeq_epi8(_mm256_loadu_si256(block), blank),
                             _mm256_cmpeq_epi8(_mm256_loadu_si256(block + 1), blank)),
            _mm256_and_si256(_mm256_cmpeq_epi8(_mm256_loadu_si256(block + 2), blank),
                             _mm256_cmpeq_epi8(_mm256_loadu_si256(block + 3), blank)));
        if (_mm256_movemask_epi8(all) != -1)
            break;
        n -= 128;
    }
    return n;
}
}  // namespace
#endif

std::size_t BeforeBlankBlocks(const char* bytes, std::size_t n) {
#if defined(VORLA_FIELD_AVX2)
    if (n >= 128 && HasAvx2())
        n = BeforeBlankRuns(bytes, n);
#endif
#if defined(__SSE2__)
    const __m128i blank = _mm_set1_epi8(' ');
    auto blankBlock = [&](std::size_t end) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + end - 16));
        return _mm_movemask_epi8(_mm_cmpeq_epi8(block, blank)) == 0xFFFF;
    };
    // Four blocks a step while they are all blank, then block by block.
    while (n >= 64) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + n - 64));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + n - 48));
        const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + n - 32));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + n - 16));
        const __m128i all = _mm_and_si128(_mm_and_si128(_mm_cmpeq_epi8(a, blank), _mm_cmpeq_epi8(b, blank)),
                                          _mm_and_si128(_mm_cmpeq_epi8(c, blank), _mm_cmpeq_epi8(d, blank)));
        if (_mm_movemask_epi8(all) != 0xFFFF)
            break;
        n -= 64;
    }
    while (n >= 16 && blankBlock(n)) n -= 16;
#endif
    return n;
}

}  // namespace field_detail

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool AllDigits(const char* field, int width) {
    for (int i = 0; i < width; ++i)
        if (!IsDigit(field[i]))
            return false;
    return true;
}

// A text ends at its first NUL, as the record's texts always have.
std::string_view UpToNul(std::string_view text) {
    return text.substr(0, field_detail::NulFreeLength(text.data(), text.size()));
}

// Writes `printed` right-aligned in a field of '0' characters; a longer text
// keeps its first `width` characters.
void WriteRightInZeros(char* field, std::string_view printed, int width) {
    std::memset(field, '0', static_cast<std::size_t>(width));
    const auto w = static_cast<std::size_t>(width);
    if (printed.size() >= w)
        std::memcpy(field, printed.data(), w);
    else
        std::memcpy(field + (w - printed.size()), printed.data(), printed.size());
}

std::string PrintZeroPadded(double value, int width) {
    if (!std::isfinite(value))
        value = 0.0;
    const int needed = std::snprintf(nullptr, 0, "%0*.0f", width, value);
    if (needed <= 0)
        return std::string(static_cast<std::size_t>(width), '0');
    std::string printed(static_cast<std::size_t>(needed) + 1, '\0');
    std::snprintf(printed.data(), printed.size(), "%0*.0f", width, value);
    printed.resize(static_cast<std::size_t>(needed));
    return printed;
}

double DigitsValue(const char* field, int width) {
    double value = 0.0;
    for (int i = 0; i < width; ++i) value = value * 10.0 + (field[i] - '0');
    return value;
}

}  // namespace

std::string FieldCodec::UnpackText(const char* field, int width) {
    std::string out;
    UnpackTextTo(out, field, width);
    return out;
}

void FieldCodec::UnpackRawTo(std::string& text, const char* field, int width) {
    if (width <= 0) {
        text.clear();
        return;
    }
    text.assign(field, static_cast<std::size_t>(width));
}

std::string FieldCodec::UnpackRaw(const char* field, int width) {
    std::string out;
    UnpackRawTo(out, field, width);
    return out;
}

long FieldCodec::UnpackLongAny(const char* field, int width) {
    int i = 0;
    while (i < width && (field[i] == ' ' || (field[i] >= '\t' && field[i] <= '\r'))) ++i;
    bool negative = false;
    if (i < width && (field[i] == '+' || field[i] == '-'))
        negative = field[i++] == '-';
    // Accumulate negatively so that the most negative value fits; saturate
    // instead of overflowing on an over-long field.
    constexpr long kMin = std::numeric_limits<long>::min();
    long value = 0;
    // Up to 18 digits cannot overflow: the common fields skip the check.
    // Leading zeros add nothing, and two digits a step halve the chain of multiplications.
    if (width - i <= std::numeric_limits<long>::digits10) {
        while (i < width && field[i] == '0') ++i;
        for (; i + 1 < width && IsDigit(field[i]) && IsDigit(field[i + 1]); i += 2)
            value = value * 100 - ((field[i] - '0') * 10 + (field[i + 1] - '0'));
        if (i < width && IsDigit(field[i]))
            value = value * 10 - (field[i] - '0');
        return negative ? value : -value;
    }
    for (; i < width && IsDigit(field[i]); ++i) {
        const int digit = field[i] - '0';
        if (value < (kMin + digit) / 10) {
            value = kMin;
            continue;
        }
        value = value * 10 - digit;
    }
    if (negative)
        return value;
    return value == kMin ? std::numeric_limits<long>::max() : -value;
}

vorla::Money FieldCodec::UnpackMoney(const char* field, int width) {
    if (width <= 0 || !AllDigits(field, width))
        return {};
    // Leading zeros add nothing; more than 18 digits left would overflow the
    // count, and no money field is that wide: such a field reads as 0.
    int i = 0;
    while (i < width && field[i] == '0') ++i;
    if (width - i > 18)
        return {};
    std::int64_t hundredths = 0;
    for (; i < width; ++i) hundredths = hundredths * 10 + (field[i] - '0');
    return vorla::Money::FromHundredths(hundredths);
}

double FieldCodec::UnpackDouble(const char* field, int width) {
    if (width <= 0 || !AllDigits(field, width))
        return 0.0;
    return DigitsValue(field, width);
}

void FieldCodec::PackExact(char* field, std::string_view text, int width) {
    if (width <= 0)
        return;
    text = UpToNul(text);
    if (text.size() == static_cast<std::size_t>(width))
        std::memcpy(field, text.data(), text.size());
    else
        std::memset(field, '0', static_cast<std::size_t>(width));
}

namespace {

// The text "%ld" prints, without the cost of a formatted print: records
// carry thousands of numbers.
std::string_view PrintLong(long value, char (&printed)[32]) {
    const auto result = std::to_chars(printed, printed + sizeof printed, value);
    return std::string_view(printed, static_cast<std::size_t>(result.ptr - printed));
}

}  // namespace

void FieldCodec::PackLongAny(char* field, long value, int width) {
    if (width <= 0)
        return;
    // A value that fits is written from the right, zeros before it.
    if (value >= 0) {
        char* p = field + width;
        auto rest = static_cast<unsigned long>(value);
        do {
            *--p = static_cast<char>('0' + rest % 10);
            rest /= 10;
        } while (rest != 0 && p != field);
        if (rest == 0) {
            std::memset(field, '0', static_cast<std::size_t>(p - field));
            return;
        }
    }
    char printed[32];
    WriteRightInZeros(field, PrintLong(value, printed), width);
}

#if defined(__SSE2__)
namespace {

// Fields of W digits (5 to 8), four fields a step: each field's bytes at the
// end of a 64-bit lane, then pairs, fours and the whole of each field added up
// lane by lane. Every byte is checked on the way, in the same lanes: false when
// any of the fields holds a byte that is no digit (the values are then written
// only in part). Reads eight bytes at each field, so a field narrower than
// eight needs a field after it; the last ones are read field by field.
template <std::size_t W>
bool DigitFieldsFourAStep(long* values, const char* field, int count) {
    static_assert(W >= 5 && W <= 8);
    constexpr unsigned kShift = 8 * (8 - W);
    const __m128i zeros = _mm_set1_epi64x(static_cast<long long>(0x3030303030303030ULL << kShift));
    const __m128i nines = _mm_set1_epi8(9);
    const __m128i none = _mm_setzero_si128();
    const __m128i tensAndOnes = _mm_set1_epi32(0x0001000A);         // 10, 1
    const __m128i hundredsAndOnes = _mm_set1_epi32(0x00010064);     // 100, 1
    const __m128i tenThousandsAndOnes = _mm_set1_epi32(0x00012710);  // 10000, 1
    // Above nine in any byte once its "0" is taken off: the bytes before a
    // field's digits are zeros in their lane, a digit 0 to 9, anything else more.
    __m128i misses = none;
    auto lanes = [&](std::uint64_t first, std::uint64_t second) {
        const __m128i digits = _mm_sub_epi8(
            _mm_set_epi64x(static_cast<long long>(second << kShift), static_cast<long long>(first << kShift)),
            zeros);
        misses = _mm_or_si128(misses, _mm_subs_epu8(digits, nines));
        return _mm_packs_epi32(_mm_madd_epi16(_mm_unpacklo_epi8(digits, none), tensAndOnes),
                               _mm_madd_epi16(_mm_unpackhi_epi8(digits, none), tensAndOnes));
    };
    const int steps = (W < 8 ? count - 1 : count) / 4;
    for (int s = 0; s < steps; ++s, field += 4 * W, values += 4) {
        std::uint64_t a, b, c, d;
        std::memcpy(&a, field, 8);
        std::memcpy(&b, field + W, 8);
        std::memcpy(&c, field + 2 * W, 8);
        std::memcpy(&d, field + 3 * W, 8);
        const __m128i fours = _mm_packs_epi32(_mm_madd_epi16(lanes(a, b), hundredsAndOnes),
                                              _mm_madd_epi16(lanes(c, d), hundredsAndOnes));
        const __m128i whole = _mm_madd_epi16(fours, tenThousandsAndOnes);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(values), _mm_unpacklo_epi32(whole, none));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(values + 2), _mm_unpackhi_epi32(whole, none));
    }
    if (_mm_movemask_epi8(_mm_cmpeq_epi8(misses, none)) != 0xFFFF)
        return false;
    for (int k = steps * 4; k < count; ++k, field += W, ++values)
        if (!field_detail::ReadDigitsOf<W>(field, *values))
            return false;
    return true;
}

}  // namespace
#endif

#if defined(VORLA_FIELD_AVX2)
namespace {

// Two fields of W bytes from `at` in the low lane, the two after them in the
// high one, as the four-digit halves of their values; a byte that is no digit
// leaves a mark in `misses`.
template <std::size_t W>
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i DigitHalves(const char* at, __m256i shuffle, __m256i& misses) {
    const __m256i bytes =
        _mm256_inserti128_si256(_mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at))),
                                _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 2 * W)), 1);
    const __m256i digits = _mm256_shuffle_epi8(_mm256_sub_epi8(bytes, _mm256_set1_epi8('0')), shuffle);
    misses = _mm256_or_si256(misses, _mm256_subs_epu8(digits, _mm256_set1_epi8(9)));
    // Digit pairs (10, 1), then pairs of pairs (100, 1).
    return _mm256_madd_epi16(_mm256_maddubs_epi16(digits, _mm256_set1_epi16(0x010A)), _mm256_set1_epi32(0x00010064));
}

// As DigitFieldsFourAStep, eight fields a step in the lanes of two registers:
// each sixteen-byte load holds two fields, whose bytes are moved to the ends of
// their values' eight, behind zeros. Reads no byte past the list: the last
// fields are read field by field.
template <std::size_t W>
[[gnu::target("avx2")]] bool DigitFieldsEightAStep(long* values, const char* field, int count) {
    static_assert(W >= 5 && W <= 8);
    alignas(32) std::int8_t order[32];
    for (int lane = 0; lane < 2; ++lane)
        for (int i = 0; i < 16; ++i) {
            const int slot = i / 8, at = i % 8 - static_cast<int>(8 - W);
            order[lane * 16 + i] = static_cast<std::int8_t>(at < 0 ? -128 : slot * static_cast<int>(W) + at);
        }
    const __m256i shuffle = _mm256_load_si256(reinterpret_cast<const __m256i*>(order));
    const __m256i tenThousandsAndOnes = _mm256_set1_epi32(0x00012710);  // 10000, 1
    __m256i misses = _mm256_setzero_si256();
    int k = 0;
    // The last load of a step ends 16 - 2W bytes after the step's fields.
    const std::size_t listEnd = static_cast<std::size_t>(count) * W;
    for (; static_cast<std::size_t>(k + 8) * W + (16 - 2 * W) <= listEnd; k += 8, field += 8 * W) {
        const __m256i first = DigitHalves<W>(field, shuffle, misses);
        const __m256i second = DigitHalves<W>(field + 4 * W, shuffle, misses);
        // Lanes of 32 bits: values 0, 1, 4, 5 | 2, 3, 6, 7, then in order.
        const __m256i whole = _mm256_permute4x64_epi64(
            _mm256_madd_epi16(_mm256_packs_epi32(first, second), tenThousandsAndOnes), 0xD8);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(values + k),
                            _mm256_cvtepu32_epi64(_mm256_castsi256_si128(whole)));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(values + k + 4),
                            _mm256_cvtepu32_epi64(_mm256_extracti128_si256(whole, 1)));
    }
    if (!_mm256_testz_si256(misses, misses))
        return false;
    for (; k < count; ++k, field += W)
        if (!field_detail::ReadDigitsOf<W>(field, values[k]))
            return false;
    return true;
}

}  // namespace
#endif

// One choice of width per list, then the width's own loop.
void FieldCodec::UnpackLongs(long* values, const char* field, int count, int width) {
    if (count <= 0)
        return;
#if defined(__SSE2__)
    // A long list of five to eight digits a field (the keys of a group, orders'
    // numbers) that holds digits alone: four fields a step.
    // Any other byte in it and the list is read again field by field.
    if (width >= 5 && width <= 8 && count >= 8) {
        bool read = false;
        field_detail::WithWidth(width, [&](auto w) {
            if constexpr (w >= 5 && w <= 8) {
#if defined(VORLA_FIELD_AVX2)
                if (HasAvx2()) {
                    read = DigitFieldsEightAStep<w>(values, field, count);
                    return;
                }
#endif
                read = DigitFieldsFourAStep<w>(values, field, count);
            }
        });
        if (read)
            return;
    }
#endif
    if (!field_detail::WithWidth(width, [&](auto w) { UnpackLongsOf<w>(values, field, count); }))
        for (int k = 0; k < count; ++k)
            values[k] = UnpackLong(field + static_cast<std::ptrdiff_t>(k) * width, width);
}

#if defined(VORLA_FIELD_AVX2)
namespace {

// Four fields of W bytes (5 to 8) a step, while eight or more fields are left:
// each block's four values, when all fit, are cut into digits in the lanes
// of one register and stored as two sixteen-byte runs, whose bytes past the
// block the next fields' stores cover (at most 6, less than the four fields
// after it). Stops at a block with a value that does not fit; answers the
// count of fields written.
template <std::size_t W>
[[gnu::target("avx2")]] int PackFourFieldBlocks(char* field, const long* values, int count) {
    static_assert(W >= 5 && W <= 8);
    const __m256i below = _mm256_set1_epi64x(field_detail::kPowersOfTen[W]);
    const __m256i minusOne = _mm256_set1_epi64x(-1);
    const __m256i divide10000 = _mm256_set1_epi64x(0xD1B71759);
    const __m256i tenThousand = _mm256_set1_epi64x(10000);
    const __m256i divide100 = _mm256_set1_epi16(5243);
    __m256i hundred = _mm256_set1_epi16(100);
    const __m256i divide10 = _mm256_set1_epi16(6554);
    __m256i ten = _mm256_set1_epi16(10);
    const __m256i zeros = _mm256_set1_epi8('0');
    // The last W digit bytes of each value's eight, the two values of a lane
    // side by side at its start.
    alignas(32) std::int8_t order[32];
    for (int lane = 0; lane < 2; ++lane)
        for (int i = 0; i < 16; ++i) {
            const int pick = i < static_cast<int>(W)       ? static_cast<int>(8 - W) + i
                             : i < static_cast<int>(2 * W) ? static_cast<int>(16 - 2 * W) + i
                                                           : -128;
            order[lane * 16 + i] = static_cast<std::int8_t>(pick);
        }
    const __m256i shuffle = _mm256_load_si256(reinterpret_cast<const __m256i*>(order));
    // The multipliers stay multiplications: the compiler would otherwise spell
    // each as shifts and additions, more steps in the loop than one multiply.
    asm("" : "+x"(hundred), "+x"(ten));
    int k = 0;
    for (; k + 8 <= count; k += 4, field += 4 * W) {
        const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(values + k));
        const __m256i fits = _mm256_and_si256(_mm256_cmpgt_epi64(v, minusOne), _mm256_cmpgt_epi64(below, v));
        if (_mm256_movemask_epi8(fits) != -1)
            break;
        // The first four digits and the last four, each below 10000, as the
        // halves of the value's 64-bit lane.
        const __m256i high = _mm256_srli_epi64(_mm256_mul_epu32(v, divide10000), 45);
        const __m256i low = _mm256_sub_epi64(v, _mm256_mul_epu32(high, tenThousand));
        const __m256i quads = _mm256_or_si256(high, _mm256_slli_epi64(low, 32));
        // Their hundreds and the rest, in 16-bit lanes.
        const __m256i hundreds = _mm256_srli_epi32(_mm256_mulhi_epu16(quads, divide100), 3);
        const __m256i rest = _mm256_sub_epi32(quads, _mm256_mullo_epi16(hundreds, hundred));
        const __m256i pairs = _mm256_or_si256(hundreds, _mm256_slli_epi32(rest, 16));
        // Their tens and units, in bytes.
        const __m256i tens = _mm256_mulhi_epu16(pairs, divide10);
        const __m256i units = _mm256_sub_epi16(pairs, _mm256_mullo_epi16(tens, ten));
        const __m256i digits = _mm256_add_epi8(_mm256_or_si256(tens, _mm256_slli_epi16(units, 8)), zeros);
        const __m256i packed = _mm256_shuffle_epi8(digits, shuffle);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(field), _mm256_castsi256_si128(packed));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(field + 2 * W), _mm256_extracti128_si256(packed, 1));
    }
    return k;
}

}  // namespace
#endif

void FieldCodec::PackLongs(char* field, const long* values, int count, int width) {
    if (count <= 0)
        return;
    // Five to seven digits: every field but the last in one eight-byte store,
    // whose bytes past the field the next field's store then covers.
    auto packSpilling = [&](auto w) {
        constexpr std::size_t W = w;
        if constexpr (W >= 5 && W <= 7) {
            char* out = field;
            int k = 0;
#if defined(VORLA_FIELD_AVX2)
            if (HasAvx2()) {
                // A block with a value that does not fit goes field by field, each
                // as PackLong writes it, and the steps go on after it.
                for (;;) {
                    const int done = PackFourFieldBlocks<W>(out, values + k, count - k);
                    k += done;
                    out += static_cast<std::size_t>(done) * W;
                    if (k + 8 > count)
                        break;
                    for (int j = 0; j < 4; ++j, ++k, out += W) PackLong(out, values[k], static_cast<int>(W));
                }
            }
#endif
            for (; k + 1 < count; ++k, out += W) {
                const long value = values[k];
                if (value >= 0 && value < field_detail::kPowersOfTen[W]) {
                    const auto v = static_cast<std::uint32_t>(value);
                    const std::uint64_t word =
                        (field_detail::kFourDigitWords[v / 10000] >> (8 * (8 - W))) |
                        static_cast<std::uint64_t>(field_detail::kFourDigitWords[v % 10000]) << (8 * (W - 4));
                    std::memcpy(out, &word, 8);
                } else {
                    PackLongAny(out, value, static_cast<int>(W));
                }
            }
            PackLongsOf<W>(out, values + (count - 1), 1);
        } else {
            PackLongsOf<W>(field, values, count);
        }
    };
    if (!field_detail::WithWidth(width, packSpilling))
        for (int k = 0; k < count; ++k)
            PackLong(field + static_cast<std::ptrdiff_t>(k) * width, values[k], width);
}

namespace {

// The count of hundredths as "%0*lld" prints it: zero-padded to the width,
// a "-" first for a negative count.
std::string PrintHundredths(vorla::Money amount, int width) {
    const std::int64_t count = amount.Hundredths();
    const std::uint64_t magnitude =
        count < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(count) : static_cast<std::uint64_t>(count);
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, magnitude).ptr;
    const auto length = static_cast<int>(end - digits);
    const int sign = count < 0 ? 1 : 0;
    std::string printed;
    if (sign != 0)
        printed += '-';
    if (length + sign < width)
        printed.append(static_cast<std::size_t>(width - length - sign), '0');
    printed.append(digits, end);
    return printed;
}

}  // namespace

void FieldCodec::PackMoney(char* field, vorla::Money amount, int width) {
    if (width <= 0)
        return;
    WriteRightInZeros(field, PrintHundredths(amount, width), width);
}

void FieldCodec::PackRate(char* field, vorla::Rate rate, int width) {
    if (width <= 0)
        return;
    WriteRightInZeros(field, PrintHundredths(vorla::Money::FromHundredths(rate.Millionths()), width), width);
}

vorla::Rate FieldCodec::UnpackRate(const char* field, int width) {
    // The same digits as an amount, at six decimals instead of two.
    return vorla::Rate::FromMillionths(UnpackMoney(field, width).Hundredths());
}

bool FieldCodec::FitsRate(vorla::Rate rate, int width) {
    return FitsMoney(vorla::Money::FromHundredths(rate.Millionths()), width);
}

void FieldCodec::PackDouble(char* field, double value, int width) {
    if (width <= 0)
        return;
    WriteRightInZeros(field, PrintZeroPadded(value, width), width);
}

bool FieldCodec::FitsLong(long value, int width) {
    char printed[32];
    return static_cast<int>(PrintLong(value, printed).size()) <= width;
}

bool FieldCodec::FitsMoney(vorla::Money amount, int width) {
    // Money fields carry no sign (a separate letter does): a minus sign would
    // stand where the server reads digits.
    return !amount.IsNegative() && static_cast<int>(PrintHundredths(amount, width).size()) <= width;
}

bool FieldCodec::FitsDouble(double value, int width) {
    return static_cast<int>(PrintZeroPadded(value, width).size()) <= width;
}

void FieldCodec::PackBlanks(char* field, int width) {
    if (width <= 0)
        return;
    std::memset(field, ' ', static_cast<std::size_t>(width));
}

}  // namespace vorla::requests
