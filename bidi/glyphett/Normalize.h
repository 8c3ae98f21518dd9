#pragma once
// Decomposition and canonical ordering behind w_normalize and its siblings.
#include <cstdint>

namespace vorla::glyphett {

inline constexpr char16_t kHangulSyllableBase = 0xAC00;
inline constexpr char16_t kHangulLeadingBase = 0x1100;
inline constexpr char16_t kHangulVowelBase = 0x1161;
inline constexpr char16_t kHangulTrailingBase = 0x11A7;
inline constexpr int kHangulLeadingCount = 19;
inline constexpr int kHangulVowelCount = 21;
inline constexpr int kHangulTrailingCount = 28;
inline constexpr int kHangulPerLeading = kHangulVowelCount * kHangulTrailingCount;     // 588
inline constexpr int kHangulSyllableCount = kHangulLeadingCount * kHangulPerLeading;  // 11,172

// Writes the two or three jamo of a Hangul syllable to out (room for three);
// returns 0 when c is no syllable.
int DecomposeHangul(char16_t c, char16_t* out);

// Writes the full decomposition of c to out within room units and returns the
// units written; with a null out nothing is written and the full length counted.
int DecomposeChar(char16_t c, char16_t* out, int room, bool hangul, bool fullWidth);

// Decomposes src into dst as the exported w_normalize describes.
int NormalizeString(const char16_t* src, int srcLen, char16_t* dst, int dstCap, bool hangul,
                    bool fullWidth);

}  // namespace vorla::glyphett
