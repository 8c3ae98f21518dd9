#include "forms/fields/FieldUtils.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

#include "forms/fields/TextConversions.h"
#include "platform/fs/Files.h"

namespace {

bool IsBlankChar(char c) { return c == ' ' || c == '\t'; }
bool IsWhiteChar(unsigned c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The number at the start of at most `width` characters, as strtol/atoi read it.
long long ReadInteger(const char* field, int width, long long lo, long long hi) {
    if (!field || width <= 0) return 0;
    int i = 0;
    while (i < width && field[i] && IsWhiteChar(static_cast<unsigned char>(field[i]))) ++i;
    bool negative = false;
    if (i < width && (field[i] == '-' || field[i] == '+')) {
        negative = field[i] == '-';
        ++i;
    }
    long long value = 0;
    for (; i < width && field[i] >= '0' && field[i] <= '9'; ++i) {
        // Saturate instead of overflowing on absurdly long digit runs.
        if (value <= (LLONG_MAX - 9) / 10) value = value * 10 + (field[i] - '0');
    }
    if (negative) value = -value;
    return std::clamp(value, lo, hi);
}

int Length(const char* text) { return text ? static_cast<int>(std::strlen(text)) : 0; }

}  // namespace

void PadField(char alignment, char fill, char* destination, const char* source, int width, int sourceLength) {
    if (!destination || width <= 0) return;
    if (!source || sourceLength < 0) sourceLength = 0;
    if (alignment == 'L' || alignment == 'l') {
        const int n = std::min(width, sourceLength);
        if (n > 0) std::memmove(destination, source, static_cast<size_t>(n));
        std::memset(destination + n, fill, static_cast<size_t>(width - n));
    } else if (alignment == 'R' || alignment == 'r') {
        const int n = std::min(width, sourceLength);
        const int freeLeft = width - n;
        if (n > 0) std::memmove(destination + freeLeft, source + (sourceLength - n), static_cast<size_t>(n));
        std::memset(destination, fill, static_cast<size_t>(freeLeft));
    }
}

void PutFieldLeft(char* destination, const char* source, int width) {
    PadField('L', ' ', destination, source, width, Length(source));
}

void PutFieldLeft(char* destination, std::string_view source, int width) {
    PadField('L', ' ', destination, source.data(), width, static_cast<int>(std::min<size_t>(source.size(), INT_MAX)));
}

void PutFieldLeftN(char* destination, const char* source, int width, int sourceLength) {
    PadField('L', ' ', destination, source, width, sourceLength);
}

// Every int is a long with the same digits.
void PutNumberRight(int value, char* destination, int width) { PutLongRight(value, destination, width); }

void PutNumberRightZ(int value, char* destination, int width) { PutLongRightZ(value, destination, width); }

void PutLongRight(long value, char* destination, int width) {
    char digits[32];
    int n = std::snprintf(digits, sizeof digits, "%ld", value);
    PadField('R', '0', destination, digits, width, n);
}

void PutLongRightZ(long value, char* destination, int width) {
    if (!destination || width < 0) return;
    PutLongRight(value, destination, width);
    destination[width] = '\0';
}

void CopyFieldTrimmed(char* destination, const char* field, int width) {
    if (!destination) return;
    if (width < 0) width = 0;
    // A terminator inside the field ends the text anyway; stopping there keeps
    // a short terminated source from being read past its end.
    int n = 0;
    if (field) {
        while (n < width && field[n]) ++n;
        std::memmove(destination, field, static_cast<size_t>(n));
    }
    std::memset(destination + n, 0, static_cast<size_t>(width - n + 1));
    // Trailing blanks of the text: those before an early terminator count too.
    for (int i = n - 1; i >= 0 && IsBlankChar(destination[i]); --i) destination[i] = '\0';
}

std::string CopyFieldTrimmed(const char* field, int width) {
    if (!field || width <= 0) return std::string();
    const char* end = static_cast<const char*>(std::memchr(field, '\0', static_cast<size_t>(width)));
    std::string text(field, end ? static_cast<size_t>(end - field) : static_cast<size_t>(width));
    while (!text.empty() && IsBlankChar(text.back())) text.pop_back();
    return text;
}

int FieldToInt(const char* field, int width) {
    return static_cast<int>(ReadInteger(field, width, INT_MIN, INT_MAX));
}

long FieldToLong(const char* field, int width) { return static_cast<long>(ReadInteger(field, width, LONG_MIN, LONG_MAX)); }

double FieldToDouble(const char* field, int width) {
    if (!field || width <= 0) return 0.0;
    const char* end = static_cast<const char*>(std::memchr(field, '\0', static_cast<size_t>(width)));
    std::string text(field, end ? static_cast<size_t>(end - field) : static_cast<size_t>(width));
    return std::strtod(text.c_str(), nullptr);
}

void StripNewline(char* text) {
    if (!text) return;
    size_t n = std::strlen(text);
    if (n > 0 && text[n - 1] == '\n') text[n - 1] = '\0';
}

void StripNewline(std::string& text) {
    if (!text.empty() && text.back() == '\n') text.pop_back();
}

void RemoveCrLfPairs(char* text) {
    if (!text) return;
    char* out = text;
    for (const char* in = text; *in; ++in) {
        if (in[0] == '\r' && in[1] == '\n') {
            ++in;
            continue;
        }
        *out++ = *in;
    }
    *out = '\0';
}

void RemoveCrLfPairs(std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            ++i;
            continue;
        }
        out += text[i];
    }
    text = std::move(out);
}

void InsertText(char* text, int position, const char* insert) {
    if (!text || !insert) return;
    const size_t length = std::strlen(text);
    const size_t at = position < 0 ? 0 : std::min(static_cast<size_t>(position), length);
    const size_t n = std::strlen(insert);
    std::memmove(text + at + n, text + at, length - at + 1);
    std::memcpy(text + at, insert, n);
}

void DeleteInField(char* field, int position, int count, int width) {
    if (!field || position < 0 || position >= width || count < 1) return;
    const int n = std::min(count, width - position);
    std::memmove(field + position, field + position + n, static_cast<size_t>(width - position - n));
    std::memset(field + width - n, ' ', static_cast<size_t>(n));
}

void DeleteChars(char* text, int position, int count) {
    if (!text || position < 0 || count < 1) return;
    const int length = Length(text);
    if (position >= length) return;
    const int n = std::min(count, length - position);
    DeleteInField(text, position, n, length);
    text[length - n] = '\0';
}

void TrimTrailingBlanks(char* text) {
    if (!text) return;
    size_t n = std::strlen(text);
    while (n > 0 && IsBlankChar(text[n - 1])) text[--n] = '\0';
}

void TrimTrailingBlanks(std::string& text) {
    while (!text.empty() && IsBlankChar(text.back())) text.pop_back();
}

void TrimLeadingBlanks(char* text) {
    if (!text) return;
    size_t skip = 0;
    while (IsBlankChar(text[skip])) ++skip;
    if (skip > 0) std::memmove(text, text + skip, std::strlen(text + skip) + 1);
}

void TrimLeadingBlanks(std::string& text) {
    size_t skip = 0;
    while (skip < text.size() && IsBlankChar(text[skip])) ++skip;
    text.erase(0, skip);
}

int CollapseBlanksN(char* buffer, int length) {
    if (!buffer || length <= 0) return 0;
    int write = 0;
    int read = 0;
    while (read < length) {
        if (!IsBlankChar(buffer[read])) {
            buffer[write++] = buffer[read++];
            continue;
        }
        if (write > 0) buffer[write++] = ' ';
        while (read < length && IsBlankChar(buffer[read])) ++read;
    }
    if (write > 0 && buffer[write - 1] == ' ') --write;  // every space written comes from a run
    std::memset(buffer + write, ' ', static_cast<size_t>(length - write));
    return write;
}

int CollapseBlanks(char* text) {
    if (!text) return 0;
    int n = CollapseBlanksN(text, Length(text));
    text[n] = '\0';
    return n;
}

int CollapseBlanks(std::string& text) {
    int n = CollapseBlanksN(text.data(), static_cast<int>(text.size()));
    text.resize(static_cast<size_t>(n));
    return n;
}

void ReverseText(char* text) {
    if (text) std::reverse(text, text + std::strlen(text));
}

void ReverseTextN(char* buffer, int length) {
    if (buffer && length > 0) std::reverse(buffer, buffer + length);
}

void BlankImageWithTabs(const char* text, char* destination, int tabWidth) {
    if (!destination) return;
    int column = 0;
    for (const char* p = text ? text : ""; *p; ++p) {
        int spaces = 1;
        if (*p == '\t' && tabWidth > 0) spaces = tabWidth - column % tabWidth;
        std::memset(destination + column, ' ', static_cast<size_t>(spaces));
        column += spaces;
    }
    destination[column] = '\0';
}

int IsBlank(const char* text) {
    if (!text) return 1;
    for (; *text; ++text) {
        if (!IsBlankChar(*text)) return 0;
    }
    return 1;
}

int IsBlankN(const char* buffer, int length) {
    if (!buffer) return 1;  // nothing to look at, as for IsBlank
    for (int i = 0; i < length; ++i) {
        if (!IsBlankChar(buffer[i])) return 0;
    }
    return 1;
}

int IsBlankWide(const char16_t* text) {
    if (!text) return 1;
    for (; *text; ++text) {
        if (!IsWhiteChar(*text)) return 0;
    }
    return 1;
}

int ContainsWhitespace(const char* text) {
    if (!text) return 0;
    for (; *text; ++text) {
        if (IsWhiteChar(static_cast<unsigned char>(*text))) return 1;
    }
    return 0;
}

int RoundToInteger(float value) {
    if (value > 0.0f && value < 1.0f) return 1;
    if (!(value > static_cast<float>(INT_MIN) && value < static_cast<float>(INT_MAX))) {
        return value > 0 ? INT_MAX : (value < 0 ? INT_MIN : 0);  // out of range or NaN
    }
    int whole = static_cast<int>(value);
    char text[64];
    std::snprintf(text, sizeof text, "%.12g", static_cast<double>(value));
    const char* point = std::strchr(text, '.');
    if (!point || std::strchr(text, 'e')) return whole;
    std::string digits;
    for (const char* p = point + 1; *p >= '0' && *p <= '9'; ++p) digits += *p;
    if (digits.empty()) return whole;
    std::vector<int> d(digits.size());
    for (size_t i = 0; i < digits.size(); ++i) d[i] = digits[i] - '0';
    // Round digit by digit from the last one up, as the fraction's digits go.
    for (size_t i = d.size() - 1; i > 0; --i) {
        if (d[i] >= 5) d[i - 1] += 1;
    }
    if (d[0] >= 5) whole += value < 0 ? -1 : 1;
    return whole;
}

int CopyFileBinary(const char* sourcePath, const char* targetPath) {
    if (!sourcePath || !targetPath) return 0;
    std::optional<std::string> data = vorla::platform::ReadFile(sourcePath);
    if (!data) return 0;
    return vorla::platform::WriteFile(targetPath, *data) ? 1 : 0;
}

int RemoveDirectoryTree(const char* path) {
    if (!path || !*path) return 0;
    return vorla::platform::RemoveTree(path) ? 1 : 0;
}

void XmlEscape(const char* text, std::string& out) {
    out.clear();
    for (const char* p = text ? text : ""; *p; ++p) {
        switch (*p) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&apos;"; break;
            default: out += *p;
        }
    }
}

void XmlEscapeToBuffer(const char* source, char* destination, int size) {
    if (!destination || size <= 0) return;
    std::string escaped;
    // Through the wide form, so malformed bytes come out as the decoders give them.
    std::string text = Utf8FromCString(CStringFromUtf8(source ? source : ""));
    XmlEscape(text.c_str(), escaped);
    // Keep the terminator inside the buffer and never cut a character in two.
    size_t n = Utf8WholeCharPrefix(escaped, static_cast<size_t>(size - 1));
    std::memcpy(destination, escaped.data(), n);
    destination[n] = '\0';
}

void NoOperation(const char*) {}
