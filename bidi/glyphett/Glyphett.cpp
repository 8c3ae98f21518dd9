/*
 * Answers character questions by fetching one table record per code unit and testing its category
 * or bidirectional class against a short list; the script tests compare code ranges instead. Case
 * mapping uses the distance stored in the same record. The case-insensitive comparisons decompose
 * both strings through NormalizeString, then compare them unit by unit in lower case. Nothing is
 * remembered between calls.
 */
#include "bidi/glyphett/Glyphett.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstddef>
#include <initializer_list>
#include <new>
#include <vector>

#include "bidi/glyphett/CharTables.h"
#include "bidi/glyphett/Normalize.h"

using namespace vorla::glyphett;

namespace {

// Every class test is a membership test of one record field; 0 (not listed)
// is never a member.
bool InList(std::uint8_t value, std::initializer_list<std::uint8_t> list) {
    if (value == 0) {
        return false;
    }
    for (std::uint8_t v : list) {
        if (v == value) {
            return true;
        }
    }
    return false;
}

std::uint8_t Category(char16_t c) { return LookupRecord(c).category; }
std::uint8_t Bidi(char16_t c) { return LookupRecord(c).bidiClass; }

// Leaves out separators, controls, format characters, surrogates, private use and unlisted units.
// At namespace scope the backing array lives as long as the program, so the list can be handed to
// InList at any time.
constexpr std::initializer_list<std::uint8_t> kGraphCategories = {
    kMn, kMc, kMe, kNd, kNl, kNo, kLu, kLl, kLt, kLm, kLo,
    kPc, kPd, kPs, kPe, kPo, kSm, kSc, kSk, kSo, kPi, kPf};

bool InRange(char16_t c, char16_t first, char16_t last) { return c >= first && c <= last; }

// Moves c by its stored distance only when it has the category the caller maps from; anything
// else, titlecase letters included, comes back unchanged. For 'A' the distance 32 is added to
// reach 'a', for 'a' it is subtracted. A letter without a partner has distance 0 and maps to
// itself.
char16_t ToPartner(char16_t c, std::uint8_t category) {
    const CharRecord& rec = LookupRecord(c);
    if (rec.category != category) {
        return c;
    }
    return static_cast<char16_t>((rec.flags & kPartnerAbove) ? c + rec.caseDelta : c - rec.caseDelta);
}

std::size_t Length(const char16_t* s) {
    std::size_t n = 0;
    if (s) {
        while (s[n] != 0) {
            ++n;
        }
    }
    return n;
}

// Walks two normalised strings together, comparing case-folded units, for at
// most limit pairs.
int CompareFolded(const char16_t* a, const char16_t* b, std::size_t limit) {
    std::size_t i = 0;
    for (; i < limit && a[i] != 0 && b[i] != 0; ++i) {
        const int la = w_tolower(a[i]);
        const int lb = w_tolower(b[i]);
        if (la != lb) {
            return la - lb;
        }
    }
    // Reaching the limit means that all compared pairs were equal. Otherwise at least one string
    // has ended, and the difference below orders the shorter one first: "ab" against "abc" gives 0
    // - 99 = -99, and two strings ending together give 0.
    if (i == limit) {
        return 0;
    }
    return static_cast<int>(a[i]) - static_cast<int>(b[i]);
}

// Buffer units set aside per source unit, above the 18 units of the longest decomposition in the
// tables.
constexpr std::size_t kUnitsPerSource = 20;

// Compares a and b case-insensitively after normalising each over at most
// limit units.
int CompareNormalized(const char16_t* a, const char16_t* b, std::size_t limit) {
    static const char16_t kEmpty[1] = {0};
    if (!a) {
        a = kEmpty;
    }
    if (!b) {
        b = kEmpty;
    }
    const std::size_t la = std::min(Length(a), limit);
    const std::size_t lb = std::min(Length(b), limit);
    const std::size_t longest = std::max(la, lb);
    // The buffer size 20 * n + 1 is passed on as an int, so with a 32-bit int n may be at most
    // 107,374,182.
    if (longest > (static_cast<std::size_t>(INT_MAX) - 1) / kUnitsPerSource) {
        return CompareFolded(a, b, limit);  // beyond what one normalisation call can hold
    }
    try {
        // The extra unit holds the terminating 0 and keeps the buffer non-empty for an empty
        // string.
        std::vector<char16_t> na(kUnitsPerSource * la + 1, 0);
        std::vector<char16_t> nb(kUnitsPerSource * lb + 1, 0);
        w_normalize(a, static_cast<int>(la), na.data(), static_cast<int>(na.size()));
        w_normalize(b, static_cast<int>(lb), nb.data(), static_cast<int>(nb.size()));
        return CompareFolded(na.data(), nb.data(), limit);
    } catch (const std::bad_alloc&) {
        // Without memory the raw strings are compared, so a composed letter no longer equals its
        // decomposed spelling, but std::bad_alloc does not leave the C interface.
        return CompareFolded(a, b, limit);
    }
}

}  // namespace

bool w_isalpha(char16_t c) { return InList(Category(c), {kLu, kLl, kLm, kLo, kLt}); }
bool w_isdigit(char16_t c) { return InList(Category(c), {kNd}); }
bool w_isalnum(char16_t c) { return InList(Category(c), {kLu, kLl, kLm, kLo, kLt, kNd}); }
bool w_iscntrl(char16_t c) { return InList(Category(c), {kCc, kCf}); }
// Tab to carriage return are controls (kCc), not kZs, so the range adds them. w_isblank has no
// such range and is false for a tab.
bool w_isspace(char16_t c) { return InList(Category(c), {kZs}) || InRange(c, 0x0009, 0x000D); }
bool w_isblank(char16_t c) { return InList(Category(c), {kZs}); }
bool w_ispunct(char16_t c) { return InList(Category(c), {kPd, kPs, kPe, kPo, kPi, kPf}); }
bool w_isgraph(char16_t c) { return InList(Category(c), kGraphCategories); }
bool w_isprint(char16_t c) { return w_isgraph(c) || InList(Category(c), {kZs}); }
bool w_isupper(char16_t c) { return InList(Category(c), {kLu}); }
bool w_islower(char16_t c) { return InList(Category(c), {kLl}); }
bool w_istitle(char16_t c) { return InList(Category(c), {kLt}); }
bool w_isisocntrl(char16_t c) { return InList(Category(c), {kCc}); }
bool w_isfmtcntrl(char16_t c) { return InList(Category(c), {kCf}); }
bool w_issymbol(char16_t c) { return InList(Category(c), {kSm, kSc, kSo, kSk}); }
bool w_isnumber(char16_t c) { return InList(Category(c), {kNd, kNo, kNl}); }
bool w_isnonspacing(char16_t c) { return InList(Category(c), {kMn}); }
bool w_isopenpunct(char16_t c) { return InList(Category(c), {kPs}); }
bool w_isclosepunct(char16_t c) { return InList(Category(c), {kPe}); }
bool w_isinitialpunct(char16_t c) { return InList(Category(c), {kPi}); }
bool w_isfinalpunct(char16_t c) { return InList(Category(c), {kPf}); }
bool w_iscomposite(char16_t c) { return LookupRecord(c).decomposition1 != 0; }

// The tables carry no mirroring property; callers mirror by their own rules.
bool w_ismirroring(char16_t) { return true; }

// Only this function makes the Hebrew substitution. The class tests below read the record as it
// stands, so they can disagree with it on a Hebrew point.
unsigned char w_getbiditype(char16_t c) {
    // Hebrew points and marks before the letters run with the letters, so the
    // reordering keeps them on their base letter; the class of U+05E0 stands in
    // for the whole stretch of the Hebrew block below it.
    if (c >= 0x0590 && c < 0x05E0) {
        c = 0x05E0;
    }
    return LookupRecord(c).bidiClass;
}

bool w_isrtl(char16_t c) { return InList(Bidi(c), {kR}); }
bool w_isltr(char16_t c) { return InList(Bidi(c), {kL}); }
// The strong, weak and neutral lists do not cover every class: kAL, kNSM, kBN and the embedding
// controls are in none of them, so a unit can answer false to all three tests.
bool w_isstrong(char16_t c) { return InList(Bidi(c), {kL, kR}); }
bool w_isweak(char16_t c) { return InList(Bidi(c), {kEN, kES, kET, kAN, kCS}); }
bool w_isneutral(char16_t c) { return InList(Bidi(c), {kB, kS, kWS, kON}); }
bool w_isseparator(char16_t c) { return InList(Bidi(c), {kB, kS}); }

// The script ranges do not nest: U+F900 passes w_ishan but not this test, and U+1100 passes this
// test but not w_ishangul.
bool w_iscjkchar(char16_t c) {
    return InRange(c, 0x3040, 0x30FF) || InRange(c, 0x1100, 0x11FF) || InRange(c, 0xAC00, 0xD7A3) ||
           InRange(c, 0x4E00, 0x9FFF);
}
bool w_ishan(char16_t c) { return InRange(c, 0x4E00, 0x9FFF) || InRange(c, 0xF900, 0xFAFF); }
bool w_ishangul(char16_t c) { return InRange(c, 0xAC00, 0xD7FF); }

char16_t w_toupper(char16_t c) { return ToPartner(c, kLl); }
char16_t w_tolower(char16_t c) { return ToPartner(c, kLu); }

// Each unit maps to exactly one unit, so the string keeps its length and can be rewritten in
// place. A null s is returned as null.
char16_t* w_strlwr(char16_t* s) {
    for (char16_t* p = s; p && *p; ++p) {
        *p = w_tolower(*p);
    }
    return s;
}

char16_t* w_strupr(char16_t* s) {
    for (char16_t* p = s; p && *p; ++p) {
        *p = w_toupper(*p);
    }
    return s;
}

unsigned int w_strlen(const char16_t* s) {
    const std::size_t n = Length(s);
    // A length too large for the return type is capped instead of wrapping round.
    return n > UINT_MAX ? UINT_MAX : static_cast<unsigned int>(n);
}

int w_normalize(const char16_t* src, int srcLen, char16_t* dst, int dstCap) {
    return NormalizeString(src, srcLen, dst, dstCap, false, false);
}

int w_norm_fullwidth(const char16_t* src, int srcLen, char16_t* dst, int dstCap) {
    return NormalizeString(src, srcLen, dst, dstCap, true, true);
}

// With SIZE_MAX as the limit, the length of each string alone decides how much is normalised.
int w_stricmp(const char16_t* a, const char16_t* b) { return CompareNormalized(a, b, SIZE_MAX); }

int w_strnicmp(const char16_t* a, const char16_t* b, unsigned int n) {
    if (n == 0) {
        return 0;
    }
    return CompareNormalized(a, b, n);
}
