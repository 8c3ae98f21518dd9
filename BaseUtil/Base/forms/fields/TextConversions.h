#pragma once
// The conversion layer between wide text (UTF-16, as windows hold it), 32-bit
// code point strings and the UTF-8 byte strings of everything else, plus
// Windows code pages at the edges, right-to-left detection, Arabic shaping
// and the full-width fold table.
#include <cstddef>
#include <string>
#include <string_view>

// --- UTF-8 and UTF-16 ---

// Decodes into at most `count` units and a terminator (the buffer holds
// count + 1 units); 1 when the whole text was decoded, 0 when cut at count.
// Malformed bytes become blanks.
int Utf8ToWide(char16_t* out, const char* text, int count);
// Encodes; limit > 0 bounds the bytes before the terminator. A surrogate pair
// becomes one four-byte sequence; a lone surrogate becomes U+FFFD. Returns 0
// when the next character did not fit whole, else 1.
int WideToUtf8Buffer(char* out, const char16_t* text, int limit);
int WideToUtf8(const char16_t* text, char* out, int limit);  // 0 for a null text
std::u16string CStringFromUtf8(const char* text);
std::u16string CStringFromUtf8(std::string_view text);
std::string Utf8FromCString(std::u16string_view text);

// The length of the longest prefix of a UTF-8 text that has at most `limit`
// bytes and ends on a whole character.
std::size_t Utf8WholeCharPrefix(std::string_view text, std::size_t limit);
// The text cut to at most `limit` bytes, never in the middle of a character.
std::string CutUtf8(std::string text, std::size_t limit);
int Utf8LengthOfWide(const char16_t* text);
// The bytes a UTF-16 unit adds to the UTF-8 form: a high surrogate stands for
// its whole pair, the low one adds nothing.
int Utf8BytesOfUnit(char16_t c);
// Copies the well-formed sequences only; returns the bytes written (no terminator).
int SanitizeUtf8(const char* bytes, int sourceLength, char* out);
int DecodeUtf8Char(const char* bytes, int bytesLeft, char32_t& codePoint, int& length);
void EncodeUtf8Char(char32_t codePoint, char* out, int& length);

// --- Code pages (0 is the ANSI code page) ---

// Conversion flags, as the platform's conversions name them.
inline constexpr unsigned kCompositeCheck = 0x200;
inline constexpr unsigned kUseDefaultChar = 0x40;

// UTF-8 to the code page; size -1 allows three bytes per source byte. Returns
// the bytes written with the terminator, 0 on failure or for a null text.
int Utf8ToCodePage(int codePage, unsigned flags, const char* text, int length, char* out, int size,
                   const char* defaultChar, int* usedDefault, int* direction = nullptr);
// The code page's text to UTF-8; size 0 or less: unlimited. Returns the UTF-16
// units converted (without a terminator, given length or not), 0 for a null text.
int CodePageToUtf8(int codePage, unsigned flags, const char* text, int length, char* out, int size);
// The text in the ANSI code page; `out` must hold strlen(text) + 1 bytes.
void Utf8ToAnsiBuffer(const char* text, char* out);
std::string Utf8ToCString(const char* text);
int CharsetCodePage(const char* name);
int KeyboardLayoutCodePage();

// --- 32-bit strings ---

int Ucs4Length(const char32_t* text);
char32_t* FillWords(char32_t* buffer, char32_t value, int count);
void CopyUcs4(char32_t* destination, const char32_t* source, int count);
void CopyUcs4String(char32_t* destination, const char32_t* source);
int Utf8ToUcs4(char32_t* out, const char* text, int count);
int Ucs4ToUtf8(char* out, const char32_t* text, int limit);
int Utf8LengthOfUcs4(const char32_t* text);
void CodePointToUtf16(char32_t codePoint, char16_t units[2]);
char32_t Utf16PairToCodePoint(char16_t high, char16_t low);
void Ucs4ToWide(const char32_t* text, char16_t* out, int size);
void WideToUcs4(const char16_t* text, char32_t* out, int count);
void RemoveUcs4Chars(char32_t* buffer, int position, int count, int fieldLength);
void DeleteUcs4Chars(char32_t* text, int position, int count);
void RemoveWideChars(char16_t* buffer, int position, int count, int fieldLength);
void DeleteWideChars(char16_t* text, int position, int count);

// --- Text analysis and shaping ---

// 1 left to right, 2 right to left.
int DetectTextDirection(const char16_t* text);
// [TextOrientation] AlwaysLeft of vorlacom.ini, which the main frame reads
// once at start: when set, every text counts as left to right.
void SetTextAlwaysLeft(bool alwaysLeft);
void ShapeArabicText(char16_t* text);
void ShapeArabicText(std::u16string& text);
void FoldWideChar(char16_t& ch);
int LoadCjkNormalization(const char* path);
int ConvertFileToUnicode(const char16_t* fileName);
void BstrToUtf8Line(const char16_t* text, char* out, int size);

// Names under which the client core knows some of these.
inline int MultiByteToWideString(int codePage, unsigned flags, const char* source, int length, char* out, int size) {
    return CodePageToUtf8(codePage, flags, source, length, out, size);
}
inline int WideToMultiByteString(int codePage, unsigned flags, const char* source, int length, char* out, int size) {
    return Utf8ToCodePage(codePage, flags, source, length, out, size, nullptr, nullptr);
}
// 0 for a null text (buffer untouched), else 1.
int WideToAnsiBuffer(const char16_t* text, char* out, int size);
inline std::u16string AnsiToCString(const char* text) { return CStringFromUtf8(text); }
