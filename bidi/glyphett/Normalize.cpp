/*
 * Decomposes text one code unit at a time from the character tables, then puts combining marks
 * into canonical order. Each unit is expanded recursively until its parts split no further, and
 * the results are appended to the output. Sorting waits until the whole text is written, because a
 * run of marks can come from several source units. With a null output the same walk only counts.
 */
#include "bidi/glyphett/Normalize.h"

#include <algorithm>
#include <climits>

#include "bidi/glyphett/CharTables.h"

namespace vorla::glyphett {

namespace {

// The tables never nest deeper than a few levels; the bound only guards
// against a damaged table looping.
constexpr int kMaxDepth = 16;
// The longest decomposition in the tables has 18 units.
constexpr int kMaxImmediate = 32;

// Collects the immediate parts of c, then expands each part directly into out. U+1EA4 splits into
// U+00C2 and U+0301, and U+00C2 into U+0041 and U+0302, so three units result.
int DecomposeAt(char16_t c, char16_t* out, int room, bool hangul, bool fullWidth, int depth) {
    if (room <= 0) {
        return 0;
    }
    char16_t units[kMaxImmediate];
    int count = hangul ? DecomposeHangul(c, units) : 0;
    if (count == 0) {
        const CharRecord& rec = LookupRecord(c);
        if (rec.decomposition1 == kLongDecomposition) {
            // Every part yields at least one unit, so collecting more parts than room could never
            // add output.
            for (std::size_t pos = rec.decomposition2;
                 pos < DecompositionUnits && DecompositionLists[pos] != kDecompositionListEnd &&
                 count < room && count < kMaxImmediate;
                 ++pos) {
                units[count++] = static_cast<char16_t>(DecompositionLists[pos]);
            }
        } else if (rec.decomposition1 == 0) {
            count = 0;
        } else if (c >= 0xFF00 && !fullWidth) {
            // Units from U+FF00 up stay whole unless folding is asked for: U+FF21 becomes 'A' only
            // with fullWidth set.
            count = 0;
        } else {
            units[count++] = static_cast<char16_t>(rec.decomposition1);
            if (rec.decomposition2 != 0) {
                units[count++] = static_cast<char16_t>(rec.decomposition2);
            }
        }
    }
    // A unit without parts, or one met at the depth bound, stands for itself and ends the
    // recursion.
    if (count == 0 || depth >= kMaxDepth) {
        if (out) {
            out[0] = c;
        }
        return 1;
    }
    int written = 0;
    for (int i = 0; i < count && written < room; ++i) {
        written += DecomposeAt(units[i], out ? out + written : nullptr, room - written, hangul, fullWidth,
                               depth + 1);
    }
    return written;
}

std::uint8_t CombiningClass(char16_t c) { return LookupRecord(c).combiningClass; }

// Canonical ordering: marks between two starters sorted stably by combining
// class; starters (class 0) never move.
void CanonicalOrder(char16_t* s, int len) {
    int i = 0;
    while (i < len) {
        if (CombiningClass(s[i]) == 0) {
            ++i;
            continue;
        }
        int end = i;
        while (end < len && CombiningClass(s[end]) != 0) {
            ++end;
        }
        // U+0301 (class 230) followed by U+0323 (class 220) is swapped. Marks of equal class must
        // keep their order, which is why the sort is stable.
        std::stable_sort(s + i, s + end,
                         [](char16_t a, char16_t b) { return CombiningClass(a) < CombiningClass(b); });
        i = end;
    }
}

}  // namespace

int DecomposeHangul(char16_t c, char16_t* out) {
    const int index = static_cast<int>(c) - kHangulSyllableBase;
    if (index < 0 || index >= kHangulSyllableCount) {
        return 0;
    }
    // For U+D55C the index is 10588: leading 10588 / 588 = 18, vowel 4 / 28 = 0, trailing 10588 %
    // 28 = 4, giving U+1112 U+1161 U+11AB.
    out[0] = static_cast<char16_t>(kHangulLeadingBase + index / kHangulPerLeading);
    out[1] = static_cast<char16_t>(kHangulVowelBase + (index % kHangulPerLeading) / kHangulTrailingCount);
    const char16_t trailing = static_cast<char16_t>(kHangulTrailingBase + index % kHangulTrailingCount);
    // Remainder 0 means no trailing consonant, as in U+AC00, which yields two units.
    if (trailing == kHangulTrailingBase) {
        return 2;
    }
    out[2] = trailing;
    return 3;
}

int DecomposeChar(char16_t c, char16_t* out, int room, bool hangul, bool fullWidth) {
    return DecomposeAt(c, out, room, hangul, fullWidth, 0);
}

int NormalizeString(const char16_t* src, int srcLen, char16_t* dst, int dstCap, bool hangul,
                    bool fullWidth) {
    if (dst && dstCap <= 0) {
        return 0;  // no room even for the terminating 0
    }
    long long written = 0;
    if (src) {
        for (int i = 0; i < srcLen && src[i] != 0; ++i) {
            if (dst) {
                // One unit stays free for the terminating 0.
                const int room = dstCap - 1 - static_cast<int>(written);
                if (room <= 0) {
                    break;
                }
                written += DecomposeChar(src[i], dst + written, room, hangul, fullWidth);
            } else {
                written += DecomposeChar(src[i], nullptr, INT_MAX, hangul, fullWidth);
                // The count is kept in a wider type and capped, so it cannot overflow the int
                // result.
                if (written >= INT_MAX) {
                    return INT_MAX;
                }
            }
        }
    }
    if (dst) {
        CanonicalOrder(dst, static_cast<int>(written));
        dst[written] = 0;
    }
    return static_cast<int>(written);
}

}  // namespace vorla::glyphett
