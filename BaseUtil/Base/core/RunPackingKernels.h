#pragma once
// The run packing's inner loops, shared by PacketCompressor.cpp (portable, with
// SSE2 where the compiler has it) and RunPackingAvx2.cpp (built for AVX2 and picked
// at run time on processors that have it). Both give the same bytes and statuses;
// the wide loop only does the bulk and leaves the edges to the portable one.
#include <cstddef>
#include <string_view>

namespace vorla::runs {

constexpr unsigned char kFullRun = 255;

// Where a pass over the data stands: bytes read, bytes written, and for packing
// whether the output stopped being shorter than the input.
struct Cursor {
    std::size_t in = 0;
    std::size_t out = 0;
    bool notShorter = false;
};

// Writes a run of `run` (two or more) fill bytes at `out + o` as escape pairs, one
// of up to 255 bytes each, the remainder first (a lone leftover fill byte stays
// itself). False once the output reaches `limit`: packing then stops being worth
// it. Writes at most two bytes past `limit`.
inline bool EmitRun(char* out, std::size_t& o, std::size_t run, char escape, char fill, std::size_t limit) {
    if (run < kFullRun) {  // most runs: one pair, no division
        out[o] = escape;
        out[o + 1] = static_cast<char>(run);
        o += 2;
        return o < limit;
    }
    const std::size_t rest = run % kFullRun;
    std::size_t full = run / kFullRun;
    if (rest == 1) {
        out[o++] = fill;
    } else if (rest >= 2) {
        out[o++] = escape;
        out[o++] = static_cast<char>(rest);
    }
    if (o >= limit)
        return false;
    while (full-- > 0) {
        out[o++] = escape;
        out[o++] = static_cast<char>(kFullRun);
        if (o >= limit)
            return false;
    }
    return true;
}

// Whether this processor runs the AVX2 loops (checked once).
bool WideLoopsAvailable();

// Packs from `at` on while whole 64-byte windows fit in `in` and in `out` (room
// for in.size() + 2 bytes). Stops early with notShorter, or with in == in.size()
// when only trailing fill was left.
Cursor PackWide(std::string_view in, char* out, Cursor at, char escape, char fill);

// Unpacks from `at` on while whole 64-byte windows fit in `packed` and in the
// `unpackedLength` bytes at `dst`. Stops before an escape pair that is broken or
// would reach past either end, which the portable loop then judges.
Cursor UnpackWide(std::string_view packed, char* dst, std::size_t unpackedLength, Cursor at, char escape,
                  char fill);

// The whole passes with the loops chosen by `wide` (tests compare both ways).
// PackInto: `out` has room for in.size() + 2; returns the packed length, or
// in.size() when packing would not make the data shorter. UnpackInto writes all
// `unpackedLength` bytes of `dst` and returns 0, or a negative status.
std::size_t PackInto(std::string_view in, char* out, std::size_t prefixLength, char escape, char fill, bool wide);
int UnpackInto(std::string_view packed, char* dst, std::size_t unpackedLength, std::size_t prefixLength,
               char escape, char fill, bool wide);

}  // namespace vorla::runs
