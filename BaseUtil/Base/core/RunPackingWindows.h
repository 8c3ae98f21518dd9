#pragma once
// The run packing's wide loops, written once for any register kind `W` and
// included only by the files that build them for one instruction set each
// (RunPackingAvx2.cpp, RunPackingAvx512.cpp). Everything here is in an unnamed
// namespace, so each of those files has its own copy built for its own
// instructions and the linker never takes one file's copy for the other's.
//
// `W` is 64 bytes of data in registers: W(p) loads, StoreTo(p) stores, Holds(a, b)
// and Holds(a) say whether any byte equals a or b (or a), Equal(v) gives the bytes equal to v as
// bits, W::Broadcast(c) makes the vector compared against, W::Fill(p, v, count)
// stores at least `count` bytes of v (whole registers, at most 63 past) and
// W::BothAll(p, v) says whether the two windows from p hold nothing but v.
//
// Both loops take the data 64 bytes at a time. A window is stored as it is; each of
// its stops becomes an escape pair and the rest of the window is stored again
// behind it, so literal bytes are never copied one stretch at a time. Where every
// stop starts and ends is worked out from bit masks for the whole window at once,
// so one stop does not wait for the one before it: only the output position runs
// from stop to stop. The last bytes of the data are taken from a padded copy, so
// the same loop goes to the end; the output buffers have kPackRoom or kUnpackRoom
// bytes to spare for the whole-register stores.
#include <immintrin.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "core/RunPackingKernels.h"

namespace vorla::runs {
namespace {

constexpr std::size_t kWindow = 64;

inline unsigned Lowest(std::uint64_t bits) {
    return static_cast<unsigned>(_tzcnt_u64(bits));
}  // 64 for none

// A byte that is neither `a` nor `b`, for padding a copied tail.
inline char Neither(char a, char b) {
    char pad = 'x';
    while (pad == a || pad == b) ++pad;
    return pad;
}

// The main loops stop kTailAt bytes before the end of the data; the rest is read
// from a copy of the last kTailCopy bytes with padding after them, where whole
// windows and the window behind each stop may be read. The copy is made before
// the main loop, so that its stores are done when the loop comes to read them (a
// read that overlaps stores still in flight waits for them).
constexpr std::size_t kTailAt = 130;
constexpr std::size_t kTailCopy = 192;
struct PaddedTail {
    alignas(32) char bytes[kTailCopy + 3 * kWindow];
    std::size_t start;  // where the copy starts in the data

    PaddedTail(const char* data, std::size_t n, char pad) : start(n > kTailCopy ? n - kTailCopy : 0) {
        std::memcpy(bytes, data + start, n - start);
        std::memset(bytes + (n - start), pad, sizeof bytes - (n - start));
    }
};

enum class PackEnd { kWindowsDone, kTrailingFill, kNotShorter };

template <class W>
struct PackPass {
    const char* src;      // the data, or a padded copy of its tail
    std::size_t dataEnd;  // where the data ends in src (the padding is neither fill nor escape)
    char* out;
    std::size_t limit;  // the input's length: output that reaches it is not shorter
    char escape, fill;
    typename W::Vector escapes, fills;
};

struct PackedSoFar {
    PackEnd end;
    std::size_t in, out;
    std::size_t openRun;  // fill bytes of a run still going on at `in`, not yet written
};

// Writes a window's stops as escape pairs from `out` on, each followed by the rest
// of the window; `from` is where the window's bytes still to be packed start, and
// where the last stop ended afterwards. Each stop's place and end come from the two
// masks, so one stop never waits for the one before; the few values the loop
// carries stay in registers.
template <class W>
char* PackStops(const char* window, char* out, std::uint64_t starts, std::uint64_t ends, unsigned& from,
                unsigned escape) {
    unsigned done = from;
    while (starts != 0) {
        const unsigned k = Lowest(starts);
        const unsigned end = Lowest(ends);  // 64 for a run reaching the window's edge
        starts = _blsr_u64(starts);
        ends = _blsr_u64(ends);
        out += k - done;
        const auto pair =
            static_cast<std::uint16_t>(escape | ((end - k) << 8));  // escape first: little-endian
        std::memcpy(out, &pair, 2);
        out += 2;
        W(window + end).StoreTo(out);
        done = end;
    }
    from = done;
    return out;
}

// Packs the windows that start before `windowsEnd`; src is readable to
// windowsEnd + 128. Windows follow each other 64 bytes apart whatever they hold,
// so where the next one is read never waits for this one's bytes; a run that
// reaches a window's edge is carried into the next. In a tail, a run reaching
// dataEnd is trailing fill.
template <class W, bool kTail>
__attribute__((noinline)) PackedSoFar PackWindows(const PackPass<W>& pass, PackedSoFar at,
                                                  std::size_t windowsEnd) {
    // The pass is copied and the positions are plain locals: whatever a byte stored
    // through a char pointer could reach is read again after each store.
    const PackPass<W> p = pass;
    const unsigned escape = static_cast<unsigned char>(p.escape);
    std::size_t i = at.in;
    char* out = p.out + at.out;
    char* const outLimit = p.out + p.limit;
    std::size_t openRun = at.openRun;
    auto result = [&](PackEnd end, std::size_t in) {
        return PackedSoFar{end, in, static_cast<std::size_t>(out - p.out), openRun};
    };
    for (; i < windowsEnd; i += kWindow) {
        if (out >= outLimit)
            return result(PackEnd::kNotShorter, i);
        const char* at = p.src + i;
        const W window(at);
        std::uint64_t fillBits;
        unsigned from = 0;  // window bytes packed
        if (openRun != 0) {
            // The run coming in goes on over the window's first fill bytes.
            fillBits = window.Equal(p.fills);
            from = Lowest(~fillBits);
            if (from == kWindow) {
                // Long blank stretches (a record's header) are crossed two windows a step.
                while (i + 3 * kWindow <= windowsEnd && W::BothAll(at + kWindow, p.fills)) {
                    i += 2 * kWindow;
                    at += 2 * kWindow;
                    openRun += 2 * kWindow;
                }
                openRun += kWindow;
                continue;
            }
            // Trailing fill is not written: the unpacker restores it from the length.
            if (kTail && i + from == p.dataEnd) {
                openRun = 0;
                return result(PackEnd::kTrailingFill, p.dataEnd);
            }
            std::size_t o = static_cast<std::size_t>(out - p.out);
            const bool shorter = EmitRun(p.out, o, openRun + from, p.escape, p.fill, p.limit);
            out = p.out + o;
            openRun = 0;
            if (!shorter)
                return result(PackEnd::kNotShorter, i);
            W(at + from).StoreTo(out);
            fillBits &= ~std::uint64_t{0} << from;
        } else {
            window.StoreTo(out);
            if (!window.Holds(p.fills, p.escapes)) {
                out += kWindow;
                // A literal stretch goes on two windows a step while they hold
                // neither fill nor escape (and stay short of the input's length).
                while (!kTail && i + 3 * kWindow <= windowsEnd && out + 2 * kWindow < outLimit) {
                    const W first(at + kWindow), second(at + 2 * kWindow);
                    if (first.Holds(p.fills, p.escapes) || second.Holds(p.fills, p.escapes))
                        break;
                    first.StoreTo(out);
                    second.StoreTo(out + kWindow);
                    out += 2 * kWindow;
                    i += 2 * kWindow;
                    at += 2 * kWindow;
                }
                continue;
            }
            fillBits = window.Equal(p.fills);
        }
        const std::uint64_t escapeBits = window.Equal(p.escapes);
        const bool nextIsFill = at[kWindow] == p.fill;
        // A stop is an escape byte or the first of two or more fill bytes; it ends
        // after the escape, or at the first byte after two fill bytes that is not
        // fill (none in the window: the run reaches its edge).
        const std::uint64_t pairs = fillBits & ((fillBits >> 1) | (std::uint64_t{nextIsFill} << 63));
        std::uint64_t starts = escapeBits | (pairs & ~(fillBits << 1));
        std::uint64_t ends = (escapeBits << 1) | (~fillBits & (fillBits << 1) & (fillBits << 2));
        ends &= ~std::uint64_t{1} << from;  // the end of the run that came in
        // A run that goes on past the window is carried into the next.
        if (nextIsFill && (fillBits >> 63) != 0) {
            const unsigned runStart = 63 - static_cast<unsigned>(__builtin_clzll(starts));
            starts ^= std::uint64_t{1} << runStart;
            out = PackStops<W>(at, out, starts, ends, from, escape);
            out += runStart - from;
            openRun = kWindow - runStart;
            continue;
        }
        out = PackStops<W>(at, out, starts, ends, from, escape);
        // A run ending where the data ends is trailing fill (an escape's end is after
        // the escape byte, which is not fill).
        if (kTail && i + from == p.dataEnd && from != 0 && at[from - 1] == p.fill) {
            out -= 2;
            return result(PackEnd::kTrailingFill, p.dataEnd);
        }
        out += kWindow - from;
    }
    return result(PackEnd::kWindowsDone, i);
}

template <class W>
struct UnpackPass {
    const char* src;      // the packed data, or a padded copy of its tail
    std::size_t dataEnd;  // where the packed data ends in src (the padding is not the escape)
    char* dst;
    std::size_t length;  // the unpacked length
    char escape;
    typename W::Vector escapes, fills;
};

// The escape bytes of a window that begin pairs, when some escape byte is a count.
inline std::uint64_t PairStarts(std::uint64_t escapeBits) {
    std::uint64_t starts = 0;
    while (escapeBits != 0) {
        const unsigned k = Lowest(escapeBits);
        starts |= std::uint64_t{1} << k;
        escapeBits = k >= 62 ? 0 : escapeBits & (~std::uint64_t{0} << (k + 2));
    }
    return starts;
}

// Unpacks the windows that start before `windowsEnd`; src is readable to
// windowsEnd + 129. False when it stopped at a stretch or pair that is broken or
// would pass the unpacked length, which the byte-exact loop then judges.
struct UnpackedSoFar {
    bool whole;  // false: stopped for the byte-exact loop
    std::size_t in, out;
};

template <class W, bool kTail>
__attribute__((noinline)) UnpackedSoFar UnpackWindows(const UnpackPass<W>& pass, std::size_t i,
                                                      std::size_t windowsEnd, std::size_t o) {
    const UnpackPass<W> p = pass;     // in locals, as in PackWindows
    char* d = p.dst + o;              // where the next unpacked byte goes
    std::size_t room = p.length - o;  // unpacked bytes still to come
    auto stopped = [&](std::size_t in) {
        return UnpackedSoFar{false, in, static_cast<std::size_t>(d - p.dst)};
    };
    while (i < windowsEnd) {
        const char* const at = p.src + i;
        const W window(at);
        window.StoreTo(d);
        std::uint64_t found = window.Equal(p.escapes);
        const unsigned valid = kTail ? static_cast<unsigned>(std::min(kWindow, p.dataEnd - i)) : 64u;
        if (found == 0) {
            if (valid > room)
                return stopped(i);
            i += valid;
            d += valid;
            room -= valid;
            // Packed bytes without escapes go on two windows a step.
            while (!kTail && i + kWindow < windowsEnd && room >= 2 * kWindow) {
                const W first(p.src + i), second(p.src + i + kWindow);
                if (first.Holds(p.escapes) || second.Holds(p.escapes))
                    break;
                first.StoreTo(d);
                second.StoreTo(d + kWindow);
                i += 2 * kWindow;
                d += 2 * kWindow;
                room -= 2 * kWindow;
            }
            continue;
        }
        if ((found & (found >> 1)) != 0)
            found = PairStarts(found);  // a count byte that looks like the escape
        unsigned from = 0;              // window bytes unpacked
        do {
            const unsigned k = Lowest(found);
            found = _blsr_u64(found);
            if (kTail && i + k + 1 >= p.dataEnd)
                return stopped(i + from);
            const unsigned literal = k - from;
            const unsigned count = static_cast<unsigned char>(at[k + 1]);
            // Count 0 is broken, a run past the unpacked length too long: one test,
            // as count - 1 wraps to the largest value for 0.
            if (std::uint64_t{literal} + (count - 1u) >= room)
                return stopped(i + from);
            room -= literal + count;
            d += literal;
            W::Fill(d, p.fills, count);
            if (count == 1)
                *d = p.escape;
            d += count;
            from = k + 2;
            W(at + from).StoreTo(d);
        } while (found != 0);
        if (from < valid) {
            if (valid - from > room)
                return stopped(i + from);
            d += valid - from;
            room -= valid - from;
            i += valid;
        } else {
            i += from;  // the last count may have been the next window's first byte
        }
    }
    return {true, i, static_cast<std::size_t>(d - p.dst)};
}

template <class W>
Cursor PackWideWith(std::string_view in, char* out, Cursor at, char escape, char fill) {
    const std::size_t n = in.size();
    const PaddedTail tail(in.data(), n, Neither(escape, fill));
    const PackPass<W> pass{in.data(), n, out, n, escape, fill, W::Broadcast(escape), W::Broadcast(fill)};
    PackedSoFar packed{PackEnd::kWindowsDone, at.in, at.out, 0};
    if (n >= kTailAt)
        packed = PackWindows<W, false>(pass, packed, n - kTailAt + 1);
    if (packed.end == PackEnd::kWindowsDone && packed.in < n) {
        PackPass<W> tailPass = pass;
        tailPass.src = tail.bytes;
        tailPass.dataEnd = n - tail.start;
        packed.in -= tail.start;
        packed = PackWindows<W, true>(tailPass, packed, tailPass.dataEnd);
        if (packed.end == PackEnd::kWindowsDone && packed.in > tailPass.dataEnd)
            packed.out -= packed.in - tailPass.dataEnd;  // the last window's padding
        packed.in = n;
    }
    at.notShorter = packed.end == PackEnd::kNotShorter || packed.out >= n;
    at.in = at.notShorter ? packed.in : n;
    at.out = packed.out;
    return at;
}

template <class W>
Cursor UnpackWideWith(std::string_view packed, char* dst, std::size_t unpackedLength, Cursor at, char escape,
                      char fill) {
    const std::size_t n = packed.size();
    const PaddedTail tail(packed.data(), n, static_cast<char>(escape ^ 1));
    const UnpackPass<W> pass{packed.data(),     n, dst, unpackedLength, escape, W::Broadcast(escape),
                             W::Broadcast(fill)};
    UnpackedSoFar unpacked{true, at.in, at.out};
    if (n >= kTailAt)
        unpacked = UnpackWindows<W, false>(pass, unpacked.in, n - kTailAt + 1, unpacked.out);
    if (unpacked.whole && unpacked.in < n) {
        UnpackPass<W> tailPass = pass;
        tailPass.src = tail.bytes;
        tailPass.dataEnd = n - tail.start;
        unpacked = UnpackWindows<W, true>(tailPass, unpacked.in - tail.start, tailPass.dataEnd, unpacked.out);
        unpacked.in += tail.start;
    }
    at.in = unpacked.in;
    at.out = unpacked.out;
    return at;
}

}  // namespace
}  // namespace vorla::runs
