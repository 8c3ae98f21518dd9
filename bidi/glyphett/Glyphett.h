#pragma once
// Character classes, case mappings and normalisation of single UTF-16 code
// units (Basic Multilingual Plane), answered from the Unicode 3.0 tables.
// The library is loaded at run time by name; every function is exported with
// C linkage under the name given here.

#if defined(__GNUC__)
#define GLYPHETT_API extern "C" __attribute__((visibility("default")))
#else
#define GLYPHETT_API extern "C"
#endif

// General categories.
GLYPHETT_API bool w_isalpha(char16_t c);
GLYPHETT_API bool w_isdigit(char16_t c);
GLYPHETT_API bool w_isalnum(char16_t c);
GLYPHETT_API bool w_iscntrl(char16_t c);
GLYPHETT_API bool w_isspace(char16_t c);
GLYPHETT_API bool w_isblank(char16_t c);
GLYPHETT_API bool w_ispunct(char16_t c);
GLYPHETT_API bool w_isgraph(char16_t c);
GLYPHETT_API bool w_isprint(char16_t c);
GLYPHETT_API bool w_isupper(char16_t c);
GLYPHETT_API bool w_islower(char16_t c);
GLYPHETT_API bool w_istitle(char16_t c);
GLYPHETT_API bool w_isisocntrl(char16_t c);
GLYPHETT_API bool w_isfmtcntrl(char16_t c);
GLYPHETT_API bool w_issymbol(char16_t c);
GLYPHETT_API bool w_isnumber(char16_t c);
GLYPHETT_API bool w_isnonspacing(char16_t c);
GLYPHETT_API bool w_isopenpunct(char16_t c);
GLYPHETT_API bool w_isclosepunct(char16_t c);
GLYPHETT_API bool w_isinitialpunct(char16_t c);
GLYPHETT_API bool w_isfinalpunct(char16_t c);
GLYPHETT_API bool w_iscomposite(char16_t c);
GLYPHETT_API bool w_ismirroring(char16_t c);

// Bidirectional classes (numbers as in vorla::glyphett::BidiClass).
GLYPHETT_API unsigned char w_getbiditype(char16_t c);
GLYPHETT_API bool w_isrtl(char16_t c);
GLYPHETT_API bool w_isltr(char16_t c);
GLYPHETT_API bool w_isstrong(char16_t c);
GLYPHETT_API bool w_isweak(char16_t c);
GLYPHETT_API bool w_isneutral(char16_t c);
GLYPHETT_API bool w_isseparator(char16_t c);

// Scripts, by code range.
GLYPHETT_API bool w_iscjkchar(char16_t c);
GLYPHETT_API bool w_ishan(char16_t c);
GLYPHETT_API bool w_ishangul(char16_t c);

// Case and strings. Strings are 0-terminated; a null string is taken as empty.
GLYPHETT_API char16_t w_toupper(char16_t c);
GLYPHETT_API char16_t w_tolower(char16_t c);
GLYPHETT_API char16_t* w_strlwr(char16_t* s);
GLYPHETT_API char16_t* w_strupr(char16_t* s);
GLYPHETT_API unsigned int w_strlen(const char16_t* s);

// Decompose src (at most srcLen units, stopping at a 0) into dst, canonically
// ordered and 0-terminated, never writing more than dstCap units in all.
// Returns the units written (without the 0). With a null dst nothing is
// written and the full length is returned.
GLYPHETT_API int w_normalize(const char16_t* src, int srcLen, char16_t* dst, int dstCap);
// The same with Hangul syllables decomposed and full-width forms folded.
GLYPHETT_API int w_norm_fullwidth(const char16_t* src, int srcLen, char16_t* dst, int dstCap);
GLYPHETT_API int w_stricmp(const char16_t* a, const char16_t* b);
GLYPHETT_API int w_strnicmp(const char16_t* a, const char16_t* b, unsigned int n);

namespace vorla::glyphett {

enum CharCategory : unsigned char {
    kNotListed = 0, kLu = 1, kLl = 2, kLt = 3, kMn = 4, kMc = 5, kMe = 6, kNd = 7, kNl = 8, kNo = 9,
    kZs = 10, kZl = 11, kZp = 12, kCc = 13, kCf = 14, kCs = 15, kCo = 16, kLm = 18, kLo = 19,
    kPc = 20, kPd = 21, kPs = 22, kPe = 23, kPi = 24, kPf = 25, kPo = 26, kSm = 27, kSc = 28,
    kSk = 29, kSo = 30,
};

enum BidiClass : unsigned char {
    kBidiNotListed = 0, kL = 1, kLRE = 2, kLRO = 3, kR = 4, kAL = 5, kRLE = 6, kRLO = 7, kPDF = 8,
    kEN = 9, kES = 10, kET = 11, kAN = 12, kCS = 13, kNSM = 14, kBN = 15, kB = 16, kS = 17,
    kWS = 18, kON = 19,
};

}  // namespace vorla::glyphett
