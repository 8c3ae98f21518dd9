#include "core/PacketCompressor.h"

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/DigitField.h"
#include "core/RunPackingKernels.h"

namespace vorla {

namespace {

constexpr std::size_t kLengthDigits = 6;

// The unpacked length as six digits at `at`.
void WriteLengthDigits(char* at, std::size_t value) {
    for (std::size_t k = kLengthDigits; k-- > 0; value /= 10) at[k] = static_cast<char>('0' + value % 10);
}

// Sizes `text` to `size` bytes for `write`, which fills them and says how many to
// keep. Where the library has resize_and_overwrite (this file is built as C++23),
// the bytes are not cleared first: packing and unpacking write straight into the
// caller's string.
template <class Write>
void Overwrite(std::string& text, std::size_t size, Write write) {
#if defined(__cpp_lib_string_resize_and_overwrite)
    text.resize_and_overwrite(size, [&](char* bytes, std::size_t) { return write(bytes); });
#else
    text.resize(size);
    text.resize(write(text.data()));
#endif
}

// Room for `size` bytes at the start of `buffer`, which only grows: sizing a string
// down and up again would clear the bytes in between. It grows to the size asked
// for, not to twice what it held as a string does: the buffer stays for the
// connection's life, and the largest request is some fifty kilobytes.
char* Room(std::string& buffer, std::size_t size) {
    if (buffer.size() < size) {
        std::string grown;
        grown.reserve(size);
        grown.resize(size);
        buffer.swap(grown);
    }
    return buffer.data();
}

}  // namespace

namespace runs {

namespace {

#if defined(__SSE2__)
// Where the next run of fill bytes (two or more) or escape byte starts in [at, n).
std::size_t NextSpecial(const char* in, std::size_t at, std::size_t n, char escape, char fill) {
    const __m128i fills = _mm_set1_epi8(fill);
    const __m128i escapes = _mm_set1_epi8(escape);
    // Sixteen bytes and the byte after them: the stops among them as bits.
    auto stopsAt = [&](std::size_t k) {
        const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + k));
        const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + k + 1));
        const unsigned pairs = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(here, fills), _mm_cmpeq_epi8(next, fills))));
        return pairs | static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(here, escapes)));
    };
    // Long literal stretches (the other mode's fill) are crossed 64 bytes a step
    // while they hold neither fill nor escape at all.
    auto fillOrEscape = [&](std::size_t k) {
        const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + k));
        return _mm_or_si128(_mm_cmpeq_epi8(here, fills), _mm_cmpeq_epi8(here, escapes));
    };
    while (at + 65 <= n) {
        const __m128i any = _mm_or_si128(_mm_or_si128(fillOrEscape(at), fillOrEscape(at + 16)),
                                         _mm_or_si128(fillOrEscape(at + 32), fillOrEscape(at + 48)));
        if (_mm_movemask_epi8(any) != 0) {
            for (std::size_t k = at; k < at + 64; k += 16)
                if (const unsigned stops = stopsAt(k); stops != 0)
                    return k + static_cast<std::size_t>(__builtin_ctz(stops));
        }
        at += 64;
    }
    while (at + 17 <= n) {
        if (const unsigned stops = stopsAt(at); stops != 0)
            return at + static_cast<std::size_t>(__builtin_ctz(stops));
        at += 16;
    }
    for (; at < n; ++at)
        if (in[at] == escape || (in[at] == fill && at + 1 < n && in[at + 1] == fill))
            return at;
    return n;
}

// Where the run of fill bytes that starts at `at` ends. Records carry long blank
// stretches (a header is mostly blank), so whole runs are crossed 64 bytes a step.
std::size_t RunEnd(const char* in, std::size_t at, std::size_t n, char fill) {
    const __m128i fills = _mm_set1_epi8(fill);
    auto load = [&](std::size_t k) {
        return _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in + k)), fills);
    };
    while (at + 64 <= n) {
        const __m128i all = _mm_and_si128(_mm_and_si128(load(at), load(at + 16)),
                                          _mm_and_si128(load(at + 32), load(at + 48)));
        if (_mm_movemask_epi8(all) != 0xFFFF)
            break;
        at += 64;
    }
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

// Copies a literal stretch. Short stretches go as whole sixteen-byte moves when
// those stay inside both buffers (`dstRoom`, `srcRoom` bytes from the pointers):
// the bytes stored past `count` are overwritten by what follows.
inline void CopyLiteral(char* dst, std::size_t dstRoom, const char* src, std::size_t srcRoom,
                        std::size_t count) {
#if defined(__SSE2__)
    if (count <= 64 && count + 15 <= dstRoom && count + 15 <= srcRoom) {
        for (std::size_t k = 0; k < count; k += 16)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + k),
                             _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + k)));
        return;
    }
#else
    (void)dstRoom;
    (void)srcRoom;
#endif
    std::memcpy(dst, src, count);
}

// Writes a run of `count` fill bytes, sixteen at a time when whole stores stay
// inside the buffer (`room` bytes from `dst`).
inline void FillRun(char* dst, std::size_t room, char fill, std::size_t count) {
#if defined(__SSE2__)
    if (count + 15 <= room) {
        const __m128i fills = _mm_set1_epi8(fill);
        for (std::size_t k = 0; k < count; k += 16)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + k), fills);
        return;
    }
#else
    (void)room;
#endif
    std::memset(dst, fill, count);
}

// Where the next escape byte is in [at, n), or n.
inline std::size_t NextEscape(const char* in, std::size_t at, std::size_t n, char escape) {
#if defined(__SSE2__)
    const __m128i escapes = _mm_set1_epi8(escape);
    while (at + 16 <= n) {
        const auto found = static_cast<unsigned>(_mm_movemask_epi8(
            _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in + at)), escapes)));
        if (found != 0)
            return at + static_cast<std::size_t>(__builtin_ctz(found));
        at += 16;
    }
#endif
    const void* found = std::memchr(in + at, escape, n - at);
    return found != nullptr ? static_cast<std::size_t>(static_cast<const char*>(found) - in) : n;
}

#if defined(__SSE2__)
// Sixty-four bytes held in four registers (written out: the compiler keeps an array
// of vectors in memory).
struct Window {
    __m128i a, b, c, d;

    explicit Window(const char* p)
        : a(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p))),
          b(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16))),
          c(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 32))),
          d(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 48))) {}

    void StoreTo(char* p) const {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p), a);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p + 16), b);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p + 32), c);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p + 48), d);
    }

    // Whether any byte equals `first` or `second` (one mask instead of two).
    bool Holds(__m128i first, __m128i second) const {
        auto either = [&](__m128i v) {
            return _mm_or_si128(_mm_cmpeq_epi8(v, first), _mm_cmpeq_epi8(v, second));
        };
        return _mm_movemask_epi8(
                   _mm_or_si128(_mm_or_si128(either(a), either(b)), _mm_or_si128(either(c), either(d)))) != 0;
    }

    // Whether any byte equals `value`.
    bool Holds(__m128i value) const {
        auto same = [&](__m128i v) { return _mm_cmpeq_epi8(v, value); };
        return _mm_movemask_epi8(
                   _mm_or_si128(_mm_or_si128(same(a), same(b)), _mm_or_si128(same(c), same(d)))) != 0;
    }

    // The bytes equal to `value`, as bits.
    std::uint64_t Equal(__m128i value) const {
        auto bits = [&](__m128i v) {
            return static_cast<std::uint64_t>(
                static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, value))));
        };
        return bits(a) | (bits(b) << 16) | (bits(c) << 32) | (bits(d) << 48);
    }
};
#endif

}  // namespace

// Literal stretches are copied whole; runs become escape pairs. The wide loops do
// the bulk where they may; the windows and single bytes below do the rest.
std::size_t PackInto(std::string_view in, char* out, std::size_t prefixLength, char escape, char fill,
                     Loops loops) {
    const std::size_t n = in.size();
    const char* src = in.data();
    if (prefixLength > n)
        prefixLength = n;
    std::memcpy(out, src, prefixLength);
    std::size_t o = prefixLength;
    std::size_t i = prefixLength;
    if (loops != Loops::kPortable) {
        const Cursor at = loops == Loops::kAvx512 ? PackWide512(in, out, Cursor{i, o}, escape, fill)
                                                  : PackWide(in, out, Cursor{i, o}, escape, fill);
        if (at.notShorter)
            return n;
        i = at.in;
        o = at.out;
    }
    auto emitRun = [&](std::size_t run) { return EmitRun(out, o, run, escape, fill, n); };

#if defined(__SSE2__)
    // Sixty-four bytes at a time while a window, the byte after it and a literal
    // copy's overrun can be read, and a window's worst output (every byte an escape)
    // fits. The window goes out as it is; its stops come from two bit masks and are
    // handled in the registers, literal stretches between them copied again behind
    // the shorter output.
    const __m128i fills = _mm_set1_epi8(fill);
    const __m128i escapes = _mm_set1_epi8(escape);
    while (i + 80 <= n && o + 144 <= n) {
        const Window window(src + i);
        window.StoreTo(out + o);
        if (!window.Holds(fills, escapes)) {
            i += 64;
            o += 64;
            continue;
        }
        const std::uint64_t fillBits = window.Equal(fills);
        const std::uint64_t escapeBits = window.Equal(escapes);
        const std::uint64_t nextIsFill = static_cast<std::uint64_t>(src[i + 64] == fill) << 63;
        std::uint64_t stops = escapeBits | (fillBits & ((fillBits >> 1) | nextIsFill));
        unsigned done = 0;  // bytes of the window already packed
        bool runLeftWindow = false;
        while (stops != 0) {
            const auto k = static_cast<unsigned>(__builtin_ctzll(stops));
            if (done != 0)
                CopyLiteral(out + o, n + 2 - o, src + i + done, n - i - done, k - done);
            o += k - done;
            if ((escapeBits >> k) & 1) {
                out[o++] = escape;
                out[o++] = 1;
                done = k + 1;
                stops &= stops - 1;
                continue;
            }
            // The run ends at the first byte of the window that is not fill, or past it.
            const std::uint64_t notFill = ~(fillBits >> k);  // none only for a window that is all fill
            const unsigned length = notFill == 0 ? 64u : static_cast<unsigned>(__builtin_ctzll(notFill));
            if (k + length == 64) {
                const std::size_t end = RunEnd(src, i + 64, n, fill);
                // Trailing fill is not written: the unpacker restores it from the length.
                if (end == n)
                    return o >= n ? n : o;
                if (!emitRun(end - i - k))
                    return n;
                i = end;
                runLeftWindow = true;
                break;
            }
            if (!emitRun(length))
                return n;
            done = k + length;
            stops &= ~std::uint64_t{0} << done;
        }
        if (runLeftWindow)
            continue;
        if (done != 0)
            CopyLiteral(out + o, n + 2 - o, src + i + done, n - i - done, 64 - done);
        o += 64 - done;
        i += 64;
    }
#endif

    while (i < n) {
        const std::size_t stop = NextSpecial(src, i, n, escape, fill);
        const std::size_t literal = stop - i;
        if (o + literal >= n)
            return n;
        CopyLiteral(out + o, n + 2 - o, src + i, n - i, literal);
        o += literal;
        i = stop;
        if (i == n)
            break;
        if (src[i] == escape) {
            out[o++] = escape;
            out[o++] = 1;
            ++i;
            if (o >= n)
                return n;
            continue;
        }
        const std::size_t end = RunEnd(src, i, n, fill);
        // Trailing fill is not written: the unpacker restores it from the length.
        if (end == n)
            break;
        if (!emitRun(end - i))
            return n;
        i = end;
    }
    return o >= n ? n : o;
}

// Every output byte is written (literals, runs, the trailing fill).
int UnpackInto(std::string_view packed, char* dst, std::size_t unpackedLength, std::size_t prefixLength,
               char escape, char fill, Loops loops) {
    const char* src = packed.data();
    const std::size_t n = packed.size();
    std::memcpy(dst, src, prefixLength);
    std::size_t o = prefixLength;
    std::size_t i = prefixLength;
    if (loops != Loops::kPortable) {
        const Cursor at = loops == Loops::kAvx512
                              ? UnpackWide512(packed, dst, unpackedLength, Cursor{i, o}, escape, fill)
                              : UnpackWide(packed, dst, unpackedLength, Cursor{i, o}, escape, fill);
        i = at.in;
        o = at.out;
    }
    // An escape pair's count: the escape byte itself (1) or a run of fill; 0 or a run
    // past the announced length is refused.
    auto restore = [&](unsigned char count) {
        if (count == 0)
            return kPackedDataMalformed;
        if (count > unpackedLength - o)
            return kPackedDataTooLong;
        if (count == 1)
            dst[o] = escape;
        else
            FillRun(dst + o, unpackedLength - o, fill, count);
        o += count;
        return 0;
    };
#if defined(__SSE2__)
    // Sixty-four packed bytes at a time while a window, its last escape's count and a
    // literal copy's overrun can be read and the window can be stored whole. The
    // window goes out as it is; its escapes come from a bit mask, the literal
    // stretches between them copied again behind the longer output.
    const __m128i escapes = _mm_set1_epi8(escape);
    while (i + 80 <= n && o + 64 <= unpackedLength) {
        const Window window(src + i);
        window.StoreTo(dst + o);
        if (!window.Holds(escapes)) {
            i += 64;
            o += 64;
            continue;
        }
        std::uint64_t found = window.Equal(escapes);
        unsigned done = 0;  // bytes of the window already unpacked
        while (found != 0) {
            const auto k = static_cast<unsigned>(__builtin_ctzll(found));
            const unsigned literal = k - done;
            if (literal > unpackedLength - o)
                return kPackedDataTooLong;
            if (done != 0)
                CopyLiteral(dst + o, unpackedLength - o, src + i + done, n - i - done, literal);
            o += literal;
            const auto count = static_cast<unsigned char>(src[i + k + 1]);
            if (const int status = restore(count); status != 0)
                return status;
            done = k + 2;
            // The count byte is data even when it equals the escape byte.
            found &= done < 64 ? ~std::uint64_t{0} << done : 0;
        }
        if (done < 64) {
            const unsigned literal = 64 - done;
            if (literal > unpackedLength - o)
                return kPackedDataTooLong;
            CopyLiteral(dst + o, unpackedLength - o, src + i + done, n - i - done, literal);
            o += literal;
            done = 64;
        }
        i += done;
    }
#endif
    while (i < n) {
        const std::size_t stop = NextEscape(src, i, n, escape);
        const std::size_t literal = stop - i;
        if (literal > unpackedLength - o)
            return kPackedDataTooLong;
        CopyLiteral(dst + o, unpackedLength - o, src + i, n - i, literal);
        o += literal;
        i = stop;
        if (i == n)
            break;
        if (i + 1 >= n)
            return kPackedDataMalformed;
        const auto count = static_cast<unsigned char>(src[i + 1]);
        i += 2;
        if (const int status = restore(count); status != 0)
            return status;
    }
    // What the packed bytes do not say is fill.
    std::memset(dst + o, fill, unpackedLength - o);
    return 0;
}

bool LoopsAvailable(Loops loops) {
    switch (loops) {
        case Loops::kAvx2:
            return WideLoopsAvailable();
        case Loops::kAvx512:
            return Avx512LoopsAvailable();
        default:
            return true;
    }
}

Loops BestLoops() {
    static const Loops best = Avx512LoopsAvailable() ? Loops::kAvx512
                              : WideLoopsAvailable() ? Loops::kAvx2
                                                     : Loops::kPortable;
    return best;
}

}  // namespace runs

void PackRuns(std::string_view in, std::string& out, std::size_t& outLength, std::size_t prefixLength,
              char escape, char fill) {
    Overwrite(out, in.size() + runs::kPackRoom, [&](char* bytes) {
        outLength = runs::PackInto(in, bytes, prefixLength, escape, fill, runs::BestLoops());
        if (outLength == in.size())
            std::memcpy(bytes, in.data(), in.size());
        return outLength;
    });
}

int UnpackRuns(std::string_view packed, std::string& out, std::size_t unpackedLength,
               std::size_t prefixLength, char escape, char fill, std::size_t outLimit) {
    auto fail = [&](int status) {
        out.clear();
        return status;
    };
    if (unpackedLength > outLimit)
        return fail(kPackedDataTooLong);
    if (packed.size() == unpackedLength) {
        out.assign(packed);
        return 0;
    }
    if (prefixLength > packed.size() || prefixLength > unpackedLength)
        return fail(kPackedDataMalformed);
    int status = 0;
    Overwrite(out, unpackedLength + runs::kUnpackRoom, [&](char* bytes) {
        status =
            runs::UnpackInto(packed, bytes, unpackedLength, prefixLength, escape, fill, runs::BestLoops());
        return status == 0 ? unpackedLength : 0;
    });
    return status != 0 ? fail(status) : 0;
}

int PacketCompressor::CompressOne(std::string_view in, std::string& out, std::size_t prefixLength,
                                  char escape, char fill) {
    if (in.size() > kMaxUnpackedLength) {
        out.clear();
        return kPackedDataTooLong;
    }
    Overwrite(out, kLengthDigits + in.size() + runs::kPackRoom, [&](char* bytes) {
        WriteLengthDigits(bytes, in.size());
        const std::size_t packed =
            runs::PackInto(in, bytes + kLengthDigits, prefixLength, escape, fill, runs::BestLoops());
        // Data that packing would not shorten goes as it is.
        if (packed == in.size())
            std::memcpy(bytes + kLengthDigits, in.data(), packed);
        return kLengthDigits + packed;
    });
    return static_cast<int>(out.size());
}

int PacketCompressor::DecompressOne(std::string_view in, std::string& out, std::size_t prefixLength,
                                    char escape, char fill, std::size_t outLimit) {
    std::size_t unpackedLength = 0;
    if (in.size() < kLengthDigits || !ReadDigits(in.substr(0, kLengthDigits), unpackedLength)) {
        out.clear();
        return kPackedDataMalformed;
    }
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
            if (in.size() > kMaxUnpackedLength) {
                out.clear();
                return kPackedDataTooLong;
            }
            // The first pass goes straight into the work buffer, which the second reads.
            char* work = Room(work_, kLengthDigits + in.size() + runs::kPackRoom);
            const std::size_t packed =
                runs::PackInto(in, work + kLengthDigits, prefixLength, kBlankEscape, ' ', runs::BestLoops());
            if (packed == in.size())
                std::memcpy(work + kLengthDigits, in.data(), packed);
            WriteLengthDigits(work, in.size());
            if (kLengthDigits + packed > kWorkBufferSize) {
                out.clear();
                return kPackedDataTooLong;
            }
            return CompressOne(std::string_view(work, kLengthDigits + packed), out, prefixLength, kZeroEscape,
                               '0');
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
            // The first pass restores into the work buffer, or leaves bytes that were
            // not packed where they are; the second reads them from there.
            auto fail = [&](int status) {
                out.clear();
                return status;
            };
            std::size_t middleLength = 0;
            if (in.size() < kLengthDigits || !ReadDigits(in.substr(0, kLengthDigits), middleLength))
                return fail(kPackedDataMalformed);
            const std::string_view packed = in.substr(kLengthDigits);
            if (middleLength > kWorkBufferSize)
                return fail(kPackedDataTooLong);
            std::string_view middle = packed;
            if (packed.size() != middleLength) {
                if (prefixLength > packed.size() || prefixLength > middleLength)
                    return fail(kPackedDataMalformed);
                char* work = Room(work_, middleLength + runs::kUnpackRoom);
                if (const int status = runs::UnpackInto(packed, work, middleLength, prefixLength, kZeroEscape,
                                                        '0', runs::BestLoops());
                    status != 0)
                    return fail(status);
                middle = std::string_view(work, middleLength);
            }
            return DecompressOne(middle, out, prefixLength, kBlankEscape, ' ', outLimit);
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
