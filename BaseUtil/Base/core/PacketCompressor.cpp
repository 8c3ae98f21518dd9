#include "core/PacketCompressor.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/DigitField.h"

namespace vorla {

namespace {

constexpr std::size_t kLengthDigits = 6;
constexpr unsigned char kFullRun = 255;


}  // namespace

namespace {

#if defined(__SSE2__)
// Where the next run of fill bytes (two or more) or escape byte starts in [at, n).
std::size_t NextSpecial(const char* in, std::size_t at, std::size_t n, char escape, char fill) {
    const __m128i fills = _mm_set1_epi8(fill);
    const __m128i escapes = _mm_set1_epi8(escape);
    // Sixteen bytes and the byte after them are read at a time.
    while (at + 17 <= n) {
        const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + at));
        const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + at + 1));
        const unsigned pairs = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(here, fills), _mm_cmpeq_epi8(next, fills))));
        const unsigned stops = pairs | static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(here, escapes)));
        if (stops != 0)
            return at + static_cast<std::size_t>(__builtin_ctz(stops));
        at += 16;
    }
    for (; at < n; ++at)
        if (in[at] == escape || (in[at] == fill && at + 1 < n && in[at + 1] == fill))
            return at;
    return n;
}

// Where the run of fill bytes that starts at `at` ends.
std::size_t RunEnd(const char* in, std::size_t at, std::size_t n, char fill) {
    const __m128i fills = _mm_set1_epi8(fill);
    while (at + 16 <= n) {
        const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + at));
        const unsigned same = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(here, fills)));
        if (same != 0xFFFFu)
            return at + static_cast<std::size_t>(__builtin_ctz(~same));
        at += 16;
    }
    while (at < n && in[at] == fill) ++at;
    return at;
}
#else
std::size_t NextSpecial(const char* in, std::size_t at, std::size_t n, char escape, char fill) {
    for (; at < n; ++at)
        if (in[at] == escape || (in[at] == fill && at + 1 < n && in[at + 1] == fill))
            return at;
    return n;
}
std::size_t RunEnd(const char* in, std::size_t at, std::size_t n, char fill) {
    while (at < n && in[at] == fill) ++at;
    return at;
}
#endif

// Packs `in` into `out`, which has room for in.size() + 2 bytes. Returns the packed
// length, or in.size() when packing would not make the data shorter (out then holds
// nothing useful). Literal stretches are copied whole; runs become escape pairs.
std::size_t PackInto(std::string_view in, char* out, std::size_t prefixLength, char escape, char fill) {
    const std::size_t n = in.size();
    const char* src = in.data();
    if (prefixLength > n)
        prefixLength = n;
    std::memcpy(out, src, prefixLength);
    std::size_t o = prefixLength;
    std::size_t i = prefixLength;
    while (i < n) {
        const std::size_t stop = NextSpecial(src, i, n, escape, fill);
        const std::size_t literal = stop - i;
        if (o + literal >= n)
            return n;
        std::memcpy(out + o, src + i, literal);
        o += literal;
        i = stop;
        if (i == n)
            break;
        if (src[i] == escape) {
            out[o++] = escape;
            out[o++] = 1;
            ++i;
        } else {
            const std::size_t end = RunEnd(src, i, n, fill);
            // Trailing fill is not written: the unpacker restores it from the length.
            if (end == n)
                break;
            const std::size_t run = end - i;
            const std::size_t rest = run % kFullRun;
            std::size_t full = run / kFullRun;
            if (rest == 1) {
                out[o++] = fill;
            } else if (rest >= 2) {
                out[o++] = escape;
                out[o++] = static_cast<char>(rest);
            }
            if (o >= n)
                return n;
            while (full-- > 0) {
                out[o++] = escape;
                out[o++] = static_cast<char>(kFullRun);
                if (o >= n)
                    return n;
            }
            i = end;
            continue;
        }
        if (o >= n)
            return n;
    }
    return o >= n ? n : o;
}

}  // namespace

void PackRuns(std::string_view in, std::string& out, std::size_t& outLength, std::size_t prefixLength,
              char escape, char fill) {
    out.resize(in.size() + 2);
    outLength = PackInto(in, out.data(), prefixLength, escape, fill);
    if (outLength == in.size())
        out.assign(in);
    else
        out.resize(outLength);
}

int UnpackRuns(std::string_view packed, std::string& out, std::size_t unpackedLength,
               std::size_t prefixLength, char escape, char fill, std::size_t outLimit) {
    out.clear();
    if (unpackedLength > outLimit)
        return kPackedDataTooLong;
    if (packed.size() == unpackedLength) {
        out.assign(packed);
        return 0;
    }
    if (prefixLength > packed.size() || prefixLength > unpackedLength)
        return kPackedDataMalformed;
    // Everything the packed bytes do not say is fill, so the output starts as fill:
    // runs then cost nothing and only literal stretches are copied.
    out.assign(unpackedLength, fill);
    char* dst = out.data();
    const char* src = packed.data();
    const std::size_t n = packed.size();
    std::memcpy(dst, src, prefixLength);
    std::size_t o = prefixLength;
    std::size_t i = prefixLength;
    auto fail = [&](int status) {
        out.clear();
        return status;
    };
    while (i < n) {
        // A literal stretch up to the next escape, copied whole.
        const void* found = std::memchr(src + i, escape, n - i);
        const std::size_t stop = found != nullptr ? static_cast<std::size_t>(static_cast<const char*>(found) - src) : n;
        const std::size_t literal = stop - i;
        if (literal > unpackedLength - o)
            return fail(kPackedDataTooLong);
        std::memcpy(dst + o, src + i, literal);
        o += literal;
        i = stop;
        if (i == n)
            break;
        if (i + 1 >= n)
            return fail(kPackedDataMalformed);
        const auto count = static_cast<unsigned char>(src[i + 1]);
        i += 2;
        if (count == 0)
            return fail(kPackedDataMalformed);
        if (count > unpackedLength - o)
            return fail(kPackedDataTooLong);
        if (count == 1)
            dst[o] = escape;
        o += count;
    }
    return 0;
}

int PacketCompressor::CompressOne(std::string_view in, std::string& out, std::size_t prefixLength,
                                  char escape, char fill) {
    if (in.size() > kMaxUnpackedLength) {
        out.clear();
        return kPackedDataTooLong;
    }
    // Packed straight behind the length digits; unpackable data is copied instead.
    out.resize(kLengthDigits + in.size() + 2);
    for (std::size_t k = kLengthDigits, value = in.size(); k-- > 0; value /= 10)
        out[k] = static_cast<char>('0' + value % 10);
    std::size_t packed = PackInto(in, out.data() + kLengthDigits, prefixLength, escape, fill);
    if (packed == in.size())
        std::memcpy(out.data() + kLengthDigits, in.data(), in.size());
    out.resize(kLengthDigits + packed);
    return static_cast<int>(out.size());
}

int PacketCompressor::DecompressOne(std::string_view in, std::string& out, std::size_t prefixLength,
                                    char escape, char fill, std::size_t outLimit) {
    out.clear();
    std::size_t unpackedLength = 0;
    if (in.size() < kLengthDigits || !ReadDigits(in.substr(0, kLengthDigits), unpackedLength))
        return kPackedDataMalformed;
    const int status =
        UnpackRuns(in.substr(kLengthDigits), out, unpackedLength, prefixLength, escape, fill, outLimit);
    if (status != 0)
        return status;
    return static_cast<int>(out.size());
}

int PacketCompressor::Compress(std::string_view in, std::string& out, std::size_t prefixLength, int mode) {
    switch (mode) {
        case 1:
            return CompressOne(in, out, prefixLength, kBlankEscape, ' ');
        case 2:
            return CompressOne(in, out, prefixLength, kZeroEscape, '0');
        case 3: {
            const int first = CompressOne(in, work_, prefixLength, kBlankEscape, ' ');
            if (first < 0 || work_.size() > kWorkBufferSize) {
                out.clear();
                return kPackedDataTooLong;
            }
            return CompressOne(work_, out, prefixLength, kZeroEscape, '0');
        }
        default:
            out.assign(in);
            return static_cast<int>(out.size());
    }
}

int PacketCompressor::Decompress(std::string_view in, std::string& out, std::size_t prefixLength, int mode,
                                 std::size_t outLimit) {
    switch (mode) {
        case 1:
            return DecompressOne(in, out, prefixLength, kBlankEscape, ' ', outLimit);
        case 2:
            return DecompressOne(in, out, prefixLength, kZeroEscape, '0', outLimit);
        case 3: {
            const int first = DecompressOne(in, work_, prefixLength, kZeroEscape, '0', kWorkBufferSize);
            if (first < 0) {
                out.clear();
                return first;
            }
            return DecompressOne(work_, out, prefixLength, kBlankEscape, ' ', outLimit);
        }
        default:
            if (in.size() > outLimit) {
                out.clear();
                return kPackedDataTooLong;
            }
            out.assign(in);
            return static_cast<int>(out.size());
    }
}

}  // namespace vorla
