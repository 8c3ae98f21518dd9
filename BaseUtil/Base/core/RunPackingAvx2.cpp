// The run packing's bulk loops on 32-byte registers. This file alone is built with
// AVX2 enabled; it is only called after WideLoopsAvailable() said yes.
#include "core/RunPackingKernels.h"

#include <cstdint>
#include <cstring>

#if defined(__AVX2__)
#include <immintrin.h>
#endif

namespace vorla::runs {

#if defined(__AVX2__)

namespace {

// Sixty-four bytes in two registers, with the bytes equal to a value as bits.
struct Window {
    __m256i low, high;

    explicit Window(const char* p)
        : low(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p))),
          high(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 32))) {}

    void StoreTo(char* p) const {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), low);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(p + 32), high);
    }

    // Whether any byte equals `first` or `second`.
    bool Holds(__m256i first, __m256i second) const {
        const __m256i any = _mm256_or_si256(
            _mm256_or_si256(_mm256_cmpeq_epi8(low, first), _mm256_cmpeq_epi8(low, second)),
            _mm256_or_si256(_mm256_cmpeq_epi8(high, first), _mm256_cmpeq_epi8(high, second)));
        return _mm256_testz_si256(any, any) == 0;
    }

    bool Holds(__m256i value) const {
        const __m256i any = _mm256_or_si256(_mm256_cmpeq_epi8(low, value), _mm256_cmpeq_epi8(high, value));
        return _mm256_testz_si256(any, any) == 0;
    }

    std::uint64_t Equal(__m256i value) const {
        const auto lowBits = static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(low, value)));
        const auto highBits = static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(high, value)));
        return lowBits | (static_cast<std::uint64_t>(highBits) << 32);
    }
};

// The set bits of `bits` from `from` (1 to 64) on.
inline std::uint64_t BitsFrom(std::uint64_t bits, unsigned from) { return bits & (~std::uint64_t{1} << (from - 1)); }

// Where the run of fill bytes that starts at `at` ends, 32 bytes a step.
std::size_t RunEnd(const char* in, std::size_t at, std::size_t n, __m256i fills, char fill) {
    while (at + 32 <= n) {
        const auto same = static_cast<std::uint32_t>(_mm256_movemask_epi8(
            _mm256_cmpeq_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + at)), fills)));
        if (same != 0xFFFFFFFFu)
            return at + static_cast<std::size_t>(_tzcnt_u32(~same));
        at += 32;
    }
    while (at < n && in[at] == fill) ++at;
    return at;
}

}  // namespace

bool WideLoopsAvailable() {
#if defined(__GNUC__) || defined(__clang__)
    static const bool available = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi") && __builtin_cpu_supports("bmi2");
    }();
    return available;
#else
    return false;
#endif
}

// Each window is stored as it is. Its stops (escape bytes, fill bytes followed by
// fill) come from two bit masks; each becomes an escape pair, and the rest of the
// window is stored again behind it, so literal bytes are never copied one stretch at
// a time.
Cursor PackWide(std::string_view in, char* out, Cursor at, char escape, char fill) {
    const std::size_t n = in.size();
    const char* src = in.data();
    const __m256i fills = _mm256_set1_epi8(fill);
    const __m256i escapes = _mm256_set1_epi8(escape);
    std::size_t i = at.in;
    std::size_t o = at.out;
    // Two windows and the byte after the first can be read; a window's worst output
    // (every byte an escape) and a window stored again behind it stay below n, where
    // the data stops getting shorter. (Checking each stop's own reading and writing
    // instead would pack a little further but costs more than it saves.)
    while (i + 129 <= n && o + 192 <= n) {
        const Window window(src + i);
        window.StoreTo(out + o);
        if (!window.Holds(fills, escapes)) {
            i += 64;
            o += 64;
            continue;
        }
        const std::uint64_t fillBits = window.Equal(fills);
        const std::uint64_t escapeBits = window.Equal(escapes);
        const bool nextIsFill = src[i + 64] == fill;
        std::uint64_t stops = escapeBits | (fillBits & ((fillBits >> 1) | (std::uint64_t{nextIsFill} << 63)));
        unsigned done = 0;  // bytes of the window packed
        bool runGoesOn = false;
        while (stops != 0) {
            const auto k = static_cast<unsigned>(_tzcnt_u64(stops));
            o += k - done;
            const bool isEscape = (escapeBits >> k) & 1;
            const auto runLength = static_cast<unsigned>(_tzcnt_u64(~(fillBits >> k)));
            if (!isEscape && k + runLength == 64 && nextIsFill) {
                done = k;
                runGoesOn = true;
                break;
            }
            const unsigned count = isEscape ? 1u : runLength;
            out[o] = escape;
            out[o + 1] = static_cast<char>(count);
            o += 2;
            done = k + count;
            Window(src + i + done).StoreTo(out + o);
            stops = BitsFrom(stops, done);
        }
        if (!runGoesOn) {
            o += 64 - done;
            i += 64;
            continue;
        }
        // A run that goes on past the window is measured on from its edge.
        const std::size_t end = RunEnd(src, i + 64, n, fills, fill);
        // Trailing fill is not written: the unpacker restores it from the length.
        if (end == n) {
            i = n;
            break;
        }
        if (!EmitRun(out, o, end - i - done, escape, fill, n)) {
            at.notShorter = true;
            break;
        }
        i = end;
    }
    at.in = i;
    at.out = o;
    return at;
}

// Each window of packed bytes is stored as it is. Its escapes come from a bit mask;
// each one's run is filled in whole registers and the rest of the window stored
// again behind it. An escape pair whose writing or reading would pass an end, or
// that is broken, is left to the byte-exact loop, which gives the status.
Cursor UnpackWide(std::string_view packed, char* dst, std::size_t unpackedLength, Cursor at, char escape,
                  char fill) {
    const std::size_t n = packed.size();
    const char* src = packed.data();
    const __m256i fills = _mm256_set1_epi8(fill);
    const __m256i escapes = _mm256_set1_epi8(escape);
    std::size_t i = at.in;
    std::size_t o = at.out;
    while (i + 64 <= n && o + 64 <= unpackedLength) {
        const Window window(src + i);
        window.StoreTo(dst + o);
        if (!window.Holds(escapes)) {
            i += 64;
            o += 64;
            continue;
        }
        std::uint64_t found = window.Equal(escapes);
        unsigned done = 0;  // bytes of the window unpacked
        while (found != 0) {
            const auto k = static_cast<unsigned>(_tzcnt_u64(found));
            o += k - done;
            const auto count = i + k + 1 < n ? static_cast<unsigned char>(src[i + k + 1]) : 0u;
            if (count == 0 || o + count + 64 > unpackedLength || i + k + 2 + 64 > n) {
                at.in = i + k;
                at.out = o;
                return at;
            }
            char* run = dst + o;
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(run), fills);
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(run + 32), fills);
            for (unsigned filled = 64; filled < count; filled += 32)
                _mm256_storeu_si256(reinterpret_cast<__m256i*>(run + filled), fills);
            run[0] = count == 1 ? escape : fill;
            o += count;
            done = k + 2;
            Window(src + i + done).StoreTo(dst + o);
            // The count byte is data even when it equals the escape byte.
            found = done < 64 ? BitsFrom(found, done) : 0;
        }
        if (done <= 64) {
            o += 64 - done;
            i += 64;
        } else {
            i += done;  // the last byte's count was the next window's first byte
        }
    }
    at.in = i;
    at.out = o;
    return at;
}

#else

bool WideLoopsAvailable() { return false; }

Cursor PackWide(std::string_view, char*, Cursor at, char, char) { return at; }

Cursor UnpackWide(std::string_view, char*, std::size_t, Cursor at, char, char) { return at; }

#endif

}  // namespace vorla::runs
