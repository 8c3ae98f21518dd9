#include "forms/fields/WideFieldUtils.h"

#include <climits>

#include "forms/fields/FieldUtils.h"

namespace {

bool IsSpaceValue(char32_t c) { return c == 32 || (c >= 9 && c <= 13); }

template <class Char>
int Length(const Char* text) {
    int n = 0;
    while (text[n]) ++n;
    return n;
}

// Reads a decimal integer the way atoi does from at most 99 narrowed characters.
int ReadNarrowed(const char* text) {
    const char* p = text;
    while (IsSpaceValue(static_cast<unsigned char>(*p))) ++p;
    bool negative = false;
    if (*p == '-' || *p == '+') negative = *p++ == '-';
    long long value = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        if (value <= INT_MAX) value = value * 10 + (*p - '0');
    }
    if (negative) value = -value;
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

template <class Char>
void TrimRight(Char* text) {
    if (!text) return;
    for (int i = Length(text) - 1; i >= 0 && IsSpaceValue(text[i]); --i) text[i] = 0;
}

template <class Char>
int NarrowN(char* destination, const Char* units, int count) {
    if (count <= 0) return 0;
    for (int i = 0; i < count; ++i) destination[i] = static_cast<char>(units[i] & 0xFF);
    return count;
}

template <class Char>
int WidenN(Char* destination, const char* bytes, int count) {
    if (count <= 0) return 0;
    for (int i = 0; i < count; ++i) destination[i] = static_cast<unsigned char>(bytes[i]);
    return count;
}

// A terminated text narrowed to its low bytes, terminated.
template <class Char>
void NarrowZ(char* destination, const Char* text) {
    const int n = text ? Length(text) : 0;
    NarrowN(destination, text, n);
    destination[n] = '\0';
}

// Terminated bytes widened one unit each, terminated; the count of units.
template <class Char>
int WidenZ(Char* destination, const char* bytes) {
    const int n = bytes ? Length(bytes) : 0;
    WidenN(destination, bytes, n);
    destination[n] = 0;
    return n;
}

template <class Char>
void CopyFieldTrimmedUnits(Char* destination, const Char* field, int count) {
    if (count < 0) count = 0;
    // Stop at a terminator: the text ends there anyway, and a short source is not read past its end.
    int i = 0;
    for (; i < count && field[i]; ++i) destination[i] = field[i];
    for (; i <= count; ++i) destination[i] = 0;
    TrimRight(destination);
}

template <class Char>
void NarrowFieldTrimmed(char* destination, const Char* field, int count) {
    if (count < 0) count = 0;
    NarrowN(destination, field, count);
    destination[count] = '\0';
    TrimTrailingBlanks(destination);
}

template <class Char>
int ToInt(const Char* text) {
    if (!text) return 0;
    char buffer[100];
    int n = 0;
    for (; n < 99 && text[n]; ++n) buffer[n] = static_cast<char>(text[n] & 0xFF);
    buffer[n] = '\0';
    return ReadNarrowed(buffer);
}

}  // namespace

int IsWideSpace(char16_t unit) { return IsSpaceValue(unit) ? 1 : 0; }

void TrimWideRight(char16_t* text) { TrimRight(text); }

void CopyWideFieldTrimmed(char16_t* destination, const char16_t* field, int count) {
    CopyFieldTrimmedUnits(destination, field, count);
}

void NarrowWide(char* destination, const char16_t* text) { NarrowZ(destination, text); }

int NarrowWideN(char* destination, const char16_t* units, int count) { return NarrowN(destination, units, count); }

int WidenBytes(char16_t* destination, const char* bytes) { return WidenZ(destination, bytes); }

int WidenBytesN(char16_t* destination, const char* bytes, int count) { return WidenN(destination, bytes, count); }

void NarrowWideFieldTrimmed(char* destination, const char16_t* field, int count) {
    NarrowFieldTrimmed(destination, field, count);
}

int WideToInt(const char16_t* text) { return ToInt(text); }

int IsUcs4Digit(char32_t codePoint) { return (codePoint >= 48 && codePoint <= 57) ? 1 : 0; }

int IsUcs4Space(char32_t codePoint) { return IsSpaceValue(codePoint) ? 1 : 0; }

int IsBlankUcs4N(const char32_t* buffer, int count) {
    for (int i = 0; i < count; ++i) {
        if (!IsSpaceValue(buffer[i])) return 0;
    }
    return 1;
}

int IsBlankUcs4(const char32_t* text) { return text ? IsBlankUcs4N(text, Length(text)) : 1; }

void TrimUcs4Right(char32_t* text) { TrimRight(text); }

void CopyUcs4FieldTrimmed(char32_t* destination, const char32_t* field, int count) {
    CopyFieldTrimmedUnits(destination, field, count);
}

void PutUcs4FieldLeft(char32_t* destination, const char32_t* text, int width) {
    PutUcs4FieldLeftN(destination, text, width, text ? Length(text) : 0);
}

void PutUcs4FieldLeftN(char32_t* destination, const char32_t* source, int width, int sourceLength) {
    if (!destination || width <= 0) return;
    if (!source || sourceLength < 0) sourceLength = 0;
    int i = 0;
    for (; i < width && i < sourceLength; ++i) destination[i] = source[i];
    for (; i < width; ++i) destination[i] = 32;
}

int CompareUcs4N(const char32_t* first, const char32_t* second, int count) {
    for (int i = 0; i < count; ++i) {
        if (first[i] != second[i]) return first[i] < second[i] ? -1 : 1;
    }
    return 0;
}

char32_t* AppendUcs4String(char32_t* destination, const char32_t* source) {
    char32_t* end = destination + Length(destination);
    int i = 0;
    do {
        end[i] = source[i];
    } while (source[i++]);
    return destination;
}

const char32_t* FindUcs4Char(const char32_t* text, char32_t codePoint) {
    if (!text) return nullptr;
    if (codePoint == 0) return text[0] == 0 ? text : nullptr;
    for (; *text; ++text) {
        if (*text == codePoint) return text;
    }
    return nullptr;
}

const char32_t* FindLastUcs4Char(const char32_t* text, char32_t codePoint) {
    if (!text) return nullptr;
    for (int i = Length(text); i >= 0; --i) {
        if (text[i] == codePoint) return text + i;
    }
    return nullptr;
}

void NarrowUcs4(char* destination, const char32_t* text) { NarrowZ(destination, text); }

int NarrowUcs4N(char* destination, const char32_t* codePoints, int count) {
    return NarrowN(destination, codePoints, count);
}

int WidenBytesToUcs4(char32_t* destination, const char* bytes) { return WidenZ(destination, bytes); }

int WidenBytesToUcs4N(char32_t* destination, const char* bytes, int count) { return WidenN(destination, bytes, count); }

void NarrowUcs4FieldTrimmed(char* destination, const char32_t* field, int count) {
    NarrowFieldTrimmed(destination, field, count);
}

int Ucs4ToInt(const char32_t* text) { return ToInt(text); }
