// The run packing's wide loops on 32-byte registers. This file alone is built with
// AVX2 enabled; it is only called after WideLoopsAvailable() said yes.
#include "core/RunPackingKernels.h"

#if defined(__AVX2__)
#include "core/RunPackingWindows.h"
#endif

namespace vorla::runs {

#if defined(__AVX2__)

namespace {

// Sixty-four bytes in two registers, with the bytes equal to a value as bits.
struct Avx2Window {
    using Vector = __m256i;
    __m256i low, high;

    static Vector Broadcast(char c) { return _mm256_set1_epi8(c); }

    explicit Avx2Window(const char* p)
        : low(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p))),
          high(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 32))) {}

    void StoreTo(char* p) const {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), low);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(p + 32), high);
    }

    bool Holds(Vector first, Vector second) const {
        const __m256i any =
            _mm256_or_si256(_mm256_or_si256(_mm256_cmpeq_epi8(low, first), _mm256_cmpeq_epi8(low, second)),
                            _mm256_or_si256(_mm256_cmpeq_epi8(high, first), _mm256_cmpeq_epi8(high, second)));
        return _mm256_testz_si256(any, any) == 0;
    }

    bool Holds(Vector value) const {
        const __m256i any = _mm256_or_si256(_mm256_cmpeq_epi8(low, value), _mm256_cmpeq_epi8(high, value));
        return _mm256_testz_si256(any, any) == 0;
    }

    std::uint64_t Equal(Vector value) const {
        const auto lowBits = static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(low, value)));
        const auto highBits =
            static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(high, value)));
        return lowBits | (static_cast<std::uint64_t>(highBits) << 32);
    }

    static bool BothAll(const char* p, Vector value) {
        auto same = [&](int k) {
            return _mm256_cmpeq_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + k)), value);
        };
        const __m256i all =
            _mm256_and_si256(_mm256_and_si256(same(0), same(32)), _mm256_and_si256(same(64), same(96)));
        return _mm256_testc_si256(all, _mm256_set1_epi8(-1)) != 0;
    }

    static void Fill(char* p, Vector fills, unsigned count) {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), fills);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(p + 32), fills);
        if (count > 64) [[unlikely]]
            for (unsigned filled = 64; filled < count; filled += 32)
                _mm256_storeu_si256(reinterpret_cast<__m256i*>(p + filled), fills);
    }
};

}  // namespace

bool WideLoopsAvailable() {
#if defined(__GNUC__) || defined(__clang__)
    static const bool available = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi") &&
               __builtin_cpu_supports("bmi2");
    }();
    return available;
#else
    return false;
#endif
}

Cursor PackWide(std::string_view in, char* out, Cursor at, char escape, char fill) {
    return PackWideWith<Avx2Window>(in, out, at, escape, fill);
}

Cursor UnpackWide(std::string_view packed, char* dst, std::size_t unpackedLength, Cursor at, char escape,
                  char fill) {
    return UnpackWideWith<Avx2Window>(packed, dst, unpackedLength, at, escape, fill);
}

#else

bool WideLoopsAvailable() {
    return false;
}

Cursor PackWide(std::string_view, char*, Cursor at, char, char) {
    return at;
}

Cursor UnpackWide(std::string_view, char*, std::size_t, Cursor at, char, char) {
    return at;
}

#endif

}  // namespace vorla::runs
