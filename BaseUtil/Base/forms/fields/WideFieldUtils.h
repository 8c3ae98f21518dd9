#pragma once
// Unit-by-unit utilities for wide (UTF-16) and 32-bit texts and fields known
// to hold ASCII (tags, indicators, numbers): no UTF-8 decoding or encoding.
// White space here is 9 to 13 and 32 only. Destinations are sized by the caller.

int IsWideSpace(char16_t unit);
void TrimWideRight(char16_t* text);
void CopyWideFieldTrimmed(char16_t* destination, const char16_t* field, int count);
void NarrowWide(char* destination, const char16_t* text);
int NarrowWideN(char* destination, const char16_t* units, int count);
int WidenBytes(char16_t* destination, const char* bytes);
int WidenBytesN(char16_t* destination, const char* bytes, int count);
void NarrowWideFieldTrimmed(char* destination, const char16_t* field, int count);
int WideToInt(const char16_t* text);

int IsUcs4Digit(char32_t codePoint);
int IsUcs4Space(char32_t codePoint);
int IsBlankUcs4N(const char32_t* buffer, int count);
int IsBlankUcs4(const char32_t* text);
void TrimUcs4Right(char32_t* text);
void CopyUcs4FieldTrimmed(char32_t* destination, const char32_t* field, int count);
void PutUcs4FieldLeft(char32_t* destination, const char32_t* text, int width);
void PutUcs4FieldLeftN(char32_t* destination, const char32_t* source, int width, int sourceLength);
int CompareUcs4N(const char32_t* first, const char32_t* second, int count);
char32_t* AppendUcs4String(char32_t* destination, const char32_t* source);
const char32_t* FindUcs4Char(const char32_t* text, char32_t codePoint);
const char32_t* FindLastUcs4Char(const char32_t* text, char32_t codePoint);
void NarrowUcs4(char* destination, const char32_t* text);
int NarrowUcs4N(char* destination, const char32_t* codePoints, int count);
int WidenBytesToUcs4(char32_t* destination, const char* bytes);
int WidenBytesToUcs4N(char32_t* destination, const char* bytes, int count);
void NarrowUcs4FieldTrimmed(char* destination, const char32_t* field, int count);
int Ucs4ToInt(const char32_t* text);
