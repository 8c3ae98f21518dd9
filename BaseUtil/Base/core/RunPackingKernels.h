#pragma once
// The run packing's inner loops, shared by PacketCompressor.cpp (portable, with
// SSE2 where the compiler has it), RunPackingAvx2.cpp and RunPackingAvx512.cpp (the
// wide loops, built for those instructions and picked at run time on processors
// that have them). All give the same bytes and statuses; a wide loop leaves what it
// cannot judge (broken packed data) to the portable one.
#include <cstddef>
#include <string_view>

namespace vorla::runs {

constexpr unsigned char kFullRun = 255;

// What the wide loops may write past the packed bytes (out has room for
// in.size() + kPackRoom) and past the unpacked length (dst has room for
// unpackedLength + kUnpackRoom): they store whole registers.
constexpr std::size_t kPackRoom = 256;
constexpr std::size_t kUnpackRoom = 64;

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

// The loops a pass can run on.
enum class Loops { kPortable, kAvx2, kAvx512 };

// Whether this processor runs the AVX2 loops, the AVX-512 loops (checked once).
bool WideLoopsAvailable();
bool Avx512LoopsAvailable();
// Whether `loops` run here (the portable ones always do).
bool LoopsAvailable(Loops loops);
// The fastest loops this processor runs (checked once).
Loops BestLoops();

// Packs from `at` to the end of `in` into `out` (room for in.size() + kPackRoom),
// or stops early with notShorter.
Cursor PackWide(std::string_view in, char* out, Cursor at, char escape, char fill);

// Unpacks from `at` to the end of `packed` into `dst` (room for unpackedLength +
// kUnpackRoom). Stops before a stretch or escape pair that is broken or would
// restore past `unpackedLength`, which the portable loop then judges.
Cursor UnpackWide(std::string_view packed, char* dst, std::size_t unpackedLength, Cursor at, char escape,
                  char fill);

// The same loops on 64-byte registers.
Cursor PackWide512(std::string_view in, char* out, Cursor at, char escape, char fill);
Cursor UnpackWide512(std::string_view packed, char* dst, std::size_t unpackedLength, Cursor at, char escape,
                     char fill);

// The whole passes on the loops chosen by `loops`, which must run here (tests
// compare every kind against the portable ones).
// PackInto: `out` has room for in.size() + kPackRoom; returns the packed length,
// or in.size() when packing would not make the data shorter. UnpackInto writes all
// `unpackedLength` bytes of `dst` (room for kUnpackRoom more) and returns 0, or a
// negative status.
std::size_t PackInto(std::string_view in, char* out, std::size_t prefixLength, char escape, char fill,
                     Loops loops);
int UnpackInto(std::string_view packed, char* dst, std::size_t unpackedLength, std::size_t prefixLength,
               char escape, char fill, Loops loops);

}  // namespace vorla::runs
