// The run packing's wide loops on 64-byte registers: a window is one register and
// its comparisons give their bit masks directly. This file alone is built with
// AVX-512 (F and BW) enabled; it is only called after Avx512LoopsAvailable() said
// yes.
#include "core/RunPackingKernels.h"

#if defined(__AVX512F__) && defined(__AVX512BW__)
#include "core/RunPackingWindows.h"
#endif

namespace vorla::runs {

#if defined(__AVX512F__) && defined(__AVX512BW__)

namespace {

struct Avx512Window {
    using Vector = __m512i;
    __m512i bytes;

    static Vector Broadcast(char c) { return _mm512_set1_epi8(c); }

    explicit Avx512Window(const char* p) : bytes(_mm512_loadu_si512(p)) {}

    void StoreTo(char* p) const { _mm512_storeu_si512(p, bytes); }

    bool Holds(Vector first, Vector second) const {
        return (_mm512_cmpeq_epi8_mask(bytes, first) | _mm512_cmpeq_epi8_mask(bytes, second)) != 0;
    }

    bool Holds(Vector value) const { return _mm512_cmpeq_epi8_mask(bytes, value) != 0; }

    std::uint64_t Equal(Vector value) const { return _mm512_cmpeq_epi8_mask(bytes, value); }

    static bool BothAll(const char* p, Vector value) {
        return (_mm512_cmpeq_epi8_mask(_mm512_loadu_si512(p), value) &
                _mm512_cmpeq_epi8_mask(_mm512_loadu_si512(p + 64), value)) == ~std::uint64_t{0};
    }

    static void Fill(char* p, Vector fills, unsigned count) {
        _mm512_storeu_si512(p, fills);
        if (count > 64) [[unlikely]]
            for (unsigned filled = 64; filled < count; filled += 64) _mm512_storeu_si512(p + filled, fills);
    }
};

}  // namespace

bool Avx512LoopsAvailable() {
#if defined(__GNUC__) || defined(__clang__)
    static const bool available = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
               __builtin_cpu_supports("bmi") && __builtin_cpu_supports("bmi2");
    }();
    return available;
#else
    return false;
#endif
}

Cursor PackWide512(std::string_view in, char* out, Cursor at, char escape, char fill) {
    return PackWideWith<Avx512Window>(in, out, at, escape, fill);
}

Cursor UnpackWide512(std::string_view packed, char* dst, std::size_t unpackedLength, Cursor at, char escape,
                     char fill) {
    return UnpackWideWith<Avx512Window>(packed, dst, unpackedLength, at, escape, fill);
}

#else

bool Avx512LoopsAvailable() {
    return false;
}

Cursor PackWide512(std::string_view, char*, Cursor at, char, char) {
    return at;
}

Cursor UnpackWide512(std::string_view, char*, std::size_t, Cursor at, char, char) {
    return at;
}

#endif

}  // namespace vorla::runs
