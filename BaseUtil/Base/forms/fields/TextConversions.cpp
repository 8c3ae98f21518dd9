/*
 * Converts text between UTF-8, UTF-16, 32-bit strings and code pages, and edits, shapes, folds and
 * measures it on the way. DecodeUtf8Char and EncodeUtf8Char do the byte work, and CodePointToUtf16
 * and Utf16PairToCodePoint join that to UTF-16. Code page conversions go through UTF-16, since the
 * platform calls take and return wide text. Two pieces of state are shared: the left-to-right
 * switch that DetectTextDirection reads, and the fold table, which LoadCjkNormalization must fill
 * before FoldWideChar changes anything. Output limits differ by function: some count the
 * terminator and others leave it out, so check which one applies before sizing a buffer.
 */
#include "forms/fields/TextConversions.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

#include "platform/fs/Files.h"
#include "platform/text/CodePages.h"

namespace {

// Row r describes sequences of r + 1 bytes, so EncodeUtf8Char gets the length straight from the
// index. The row whose largest is 0 ends the search and must stay last.
struct Utf8Row {
    unsigned leadMask;
    unsigned leadValue;
    // The payload bits left for the continuation bytes, six for each, once the lead byte has taken
    // the top ones.
    int shift;
    char32_t largest;
    char32_t smallest;
};

// The classic 31-bit table: sequences of up to six bytes.
constexpr std::array<Utf8Row, 7> Utf8EncodingTable = {{
    {0x80, 0x00, 0, 0x7F, 0},
    {0xE0, 0xC0, 6, 0x7FF, 0x80},
    {0xF0, 0xE0, 12, 0xFFFF, 0x800},
    {0xF8, 0xF0, 18, 0x1FFFFF, 0x10000},
    {0xFC, 0xF8, 24, 0x3FFFFFF, 0x200000},
    {0xFE, 0xFC, 30, 0x7FFFFFFF, 0x4000000},
    {0, 0, 0, 0, 0},
}};

// Set by SetTextAlwaysLeft. It also decides the direction Utf8ToCodePage reports, because that
// comes from DetectTextDirection.
bool g_alwaysLeft = false;

struct FoldPair {
    char16_t from;
    char16_t to;
};
constexpr int kMaxFoldPairs = 300;
// Filled from the front. The first pair of two zeros marks the end, so a zero pair in slot 0 means
// no table is loaded.
std::array<FoldPair, kMaxFoldPairs> CjkNormalizationTable{};

bool IsHigh(char32_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLow(char32_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

// The code point at text[i] of a `length`-byte UTF-8 text, moving i past it;
// a malformed sequence or one beyond UTF-16 reads as a space.
char32_t NextLenientCodePoint(const char* text, int length, int& i) {
    char32_t cp = 0;
    int n = 1;
    // DecodeUtf8Char accepts values up to 31 bits, so the upper bound is tested here, before
    // CodePointToUtf16 would have to split something no surrogate pair can hold. On failure n is
    // 1, so decoding resumes at the very next byte.
    if (!DecodeUtf8Char(text + i, length - i, cp, n) || cp > 0x10FFFF) cp = U' ';
    i += n;
    return cp;
}

// UTF-16 of `length` bytes of UTF-8, lenient as Utf8ToWide is.
std::u16string DecodeBytes(const char* text, int length) {
    std::u16string out;
    // One unit per byte is the upper bound: the densest case is ASCII, and a four-byte sequence
    // gives just two units.
    if (length > 0) out.reserve(static_cast<std::size_t>(length));
    int i = 0;
    while (i < length) {
        // An ASCII byte is its own unit (the list lines and cells are mostly ASCII).
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            out.push_back(static_cast<char16_t>(static_cast<unsigned char>(text[i])));
            ++i;
            continue;
        }
        char16_t units[2];
        CodePointToUtf16(NextLenientCodePoint(text, length, i), units);
        out.push_back(units[0]);
        // units[1] is 0 for a character that needs one unit, and a low surrogate is never 0, so it
        // serves as the flag for a pair.
        if (units[1]) out.push_back(units[1]);
    }
    return out;
}

// Appends the UTF-8 form of a code point at out + written; false, with the
// text ended where it stood, when it would pass `limit` bytes (0: no limit).
bool AppendUtf8Bounded(char32_t codePoint, char* out, int& written, int limit) {
    // Six bytes is the longest form EncodeUtf8Char writes. Encoding into scratch first lets the
    // length be compared with the limit before anything reaches the output.
    char bytes[6];
    int n = 0;
    EncodeUtf8Char(codePoint, bytes, n);
    // The limit leaves out the terminator, so the buffer needs limit + 1 bytes. With limit 4 and 3
    // bytes written, a two-byte character is refused and the terminator goes to index 3.
    if (limit > 0 && written + n > limit) {
        out[written] = '\0';
        return false;
    }
    std::memcpy(out + written, bytes, static_cast<size_t>(n));
    written += n;
    return true;
}

// Folds ASCII letters only, independent of the locale. The loop stops at the end of the shorter
// string, so the last comparison is true just when both ended together.
bool EqualsNoCase(const char* a, const char* b) {
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    for (; *a && *b; ++a, ++b) {
        if (lower(*a) != lower(*b)) return false;
    }
    return *a == *b;
}

int WideLength(const char16_t* text) {
    int n = 0;
    while (text[n]) ++n;
    return n;
}

}  // namespace

// Returns 1 with the code point and its byte count, or 0 with codePoint 0 and length 1. Callers
// rely on that length of 1 to step over a bad byte and keep moving. The lead byte gives the number
// of continuation bytes, and each of those adds six bits: E2 82 AC starts as 2, becomes 0x82, then
// 0x20AC.
int DecodeUtf8Char(const char* bytes, int bytesLeft, char32_t& codePoint, int& length) {
    length = 1;
    codePoint = 0;
    if (!bytes || bytesLeft <= 0) return 0;
    const unsigned lead = static_cast<unsigned char>(bytes[0]);
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    }
    int extra;
    char32_t value;
    if (lead >= 0xC0 && lead <= 0xDF) {
        extra = 1;
        value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        extra = 2;
        value = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF7) {
        extra = 3;
        value = lead & 0x07;
    } else if (lead >= 0xF8 && lead <= 0xFB) {
        extra = 4;
        value = lead & 0x03;
    } else if (lead >= 0xFC && lead <= 0xFD) {
        extra = 5;
        value = lead & 0x01;
    } else {
        // Reached by a continuation byte in lead position (80 to BF) and by FE and FF, which start
        // no sequence.
        return 0;
    }
    // The sequence needs extra + 1 bytes, so equality already means that the last one is missing.
    // This test keeps the loop below inside the input.
    if (extra >= bytesLeft) return 0;
    for (int k = 1; k <= extra; ++k) {
        const unsigned c = static_cast<unsigned char>(bytes[k]);
        if ((c & 0xC0) != 0x80) return 0;
        value = (value << 6) | (c & 0x3F);
    }
    // The outputs are set only after every continuation byte has passed, so a failure halfway
    // leaves the defaults from the top.
    codePoint = value;
    length = extra + 1;
    return 1;
}

// `out` must have room for six bytes and gets no terminator. U+20AC stops at row 2, so the length
// is 3: the lead is E0 | 2 = E2, then the next two groups of six bits give 82 and AC.
void EncodeUtf8Char(char32_t codePoint, char* out, int& length) {
    int row = 0;
    while (Utf8EncodingTable[row].largest != 0 && Utf8EncodingTable[row].largest < codePoint) ++row;
    if (Utf8EncodingTable[row].largest == 0) {  // above 31 bits: nothing to write
        length = 0;
        return;
    }
    length = row + 1;
    out[0] = static_cast<char>(Utf8EncodingTable[row].leadValue | (codePoint >> Utf8EncodingTable[row].shift));
    for (int k = 1; k < length; ++k) {
        out[k] = static_cast<char>(0x80 | ((codePoint >> (6 * (length - 1 - k))) & 0x3F));
    }
}

namespace {

// Decodes terminated UTF-8 into at most `count` units and a terminator;
// `next` takes one character from text[i], puts its units and returns their
// number. 0, with what fitted kept and terminated, when the text does not fit.
template <class Unit, class NextUnits>
int DecodeUtf8Bounded(Unit* out, const char* text, int count, NextUnits next) {
    if (!out) return 0;
    if (!text) {
        out[0] = 0;
        return 1;
    }
    const int total = static_cast<int>(std::strlen(text));
    int i = 0;
    int written = 0;
    while (i < total) {
        Unit units[2] = {};
        const int need = next(text, total, i, units);
        // The whole character is tested before any unit is stored, so a surrogate pair is never
        // split at the limit. Filling exactly `count` units still counts as a fit, because the
        // terminator has its own place.
        if (written + need > count) {
            out[written] = 0;
            return 0;
        }
        for (int k = 0; k < need; ++k) out[written++] = units[k];
    }
    out[written] = 0;
    return 1;
}

}  // namespace

int Utf8ToWide(char16_t* out, const char* text, int count) {
    return DecodeUtf8Bounded(out, text, count, [](const char* bytes, int total, int& i, char16_t units[2]) {
        CodePointToUtf16(NextLenientCodePoint(bytes, total, i), units);
        return units[1] ? 2 : 1;
    });
}

// A null text gives an empty string and 1. Looking at text[i + 1] reads the terminator at worst,
// since text[i] is not 0 there. When the limit stops the loop, AppendUtf8Bounded has already ended
// the output.
int WideToUtf8Buffer(char* out, const char16_t* text, int limit) {
    if (!out) return 0;
    int written = 0;
    for (int i = 0; text && text[i]; ++i) {
        char32_t cp = text[i];
        if (IsHigh(cp) && IsLow(text[i + 1])) {
            cp = Utf16PairToCodePoint(text[i], text[i + 1]);
            ++i;
        } else if (IsHigh(cp) || IsLow(cp)) {
            cp = 0xFFFD;  // a lone surrogate has no UTF-8 form
        }
        if (!AppendUtf8Bounded(cp, out, written, limit)) return 0;
    }
    out[written] = '\0';
    return 1;
}

// Returns 1 even when the limit cut the text, so a caller that must notice the cut has to use
// WideToUtf8Buffer. A negative limit counts as 0, which means no limit.
int WideToUtf8(const char16_t* text, char* out, int limit) {
    if (!text) return 0;
    WideToUtf8Buffer(out, text, limit > 0 ? limit : 0);
    return 1;
}

// Reads up to the terminator, and null gives an empty string. The string_view overload goes by the
// size instead, so zero bytes inside the view are kept as units.
std::u16string CStringFromUtf8(const char* text) {
    if (!text) return std::u16string();
    return DecodeBytes(text, static_cast<int>(std::strlen(text)));
}

std::u16string CStringFromUtf8(std::string_view text) {
    return DecodeBytes(text.data(), static_cast<int>(text.size()));
}

// The view may lack a terminator, which both helpers need, hence the copy. They stop at the first
// zero unit, so text after an embedded one is dropped.
std::string Utf8FromCString(std::u16string_view text) {
    std::u16string copy(text);
    // Writing without a limit relies on Utf8LengthOfWide agreeing with WideToUtf8Buffer. It does
    // for lone surrogates too: both count three bytes, the size of U+FFFD.
    std::string out(static_cast<size_t>(Utf8LengthOfWide(copy.c_str())) + 1, '\0');
    WideToUtf8Buffer(out.data(), copy.c_str(), 0);
    out.resize(std::strlen(out.c_str()));
    return out;
}

// Lets a caller add up a length unit by unit without looking ahead. U+1F600 is D83D DE00 and gives
// 4 + 0. The sum equals Utf8LengthOfWide for text whose surrogates are all paired; that function
// counts a lone one as 3.
int Utf8BytesOfUnit(char16_t c) {
    if (c < 0x80)
        return 1;
    if (c < 0x800)
        return 2;
    if (c >= 0xD800 && c <= 0xDBFF)
        return 4;
    if (c >= 0xDC00 && c <= 0xDFFF)
        return 0;
    return 3;
}

int Utf8LengthOfWide(const char16_t* text) {
    if (!text) return 0;
    int bytes = 0;
    for (int i = 0; text[i]; ++i) {
        char32_t cp = text[i];
        if (IsHigh(cp) && IsLow(text[i + 1])) {
            bytes += 4;
            ++i;
        } else if (cp < 0x80) {
            bytes += 1;
        } else if (cp < 0x800) {
            bytes += 2;
        } else {
            bytes += 3;
        }
    }
    return bytes;
}

// Also drops U+FFFF, even where it is well formed. The write position never passes the read
// position, and bytes are moved with memmove, so `out` may be the same buffer as `bytes`.
// Malformed input is skipped one byte at a time.
int SanitizeUtf8(const char* bytes, int sourceLength, char* out) {
    if (!bytes || !out || sourceLength <= 0) return 0;
    int written = 0;
    int i = 0;
    while (i < sourceLength) {
        char32_t cp = 0;
        int n = 1;
        if (DecodeUtf8Char(bytes + i, sourceLength - i, cp, n) && cp != 0xFFFF) {
            std::memmove(out + written, bytes + i, static_cast<size_t>(n));
            written += n;
        }
        i += n;
    }
    return written;
}

// Goes through UTF-16 and is all or nothing: a result that does not fit with its terminator
// returns 0 and is not cut. A negative length means the text ends at its terminator. The flags
// argument is not read.
int Utf8ToCodePage(int codePage, unsigned, const char* text, int length, char* out, int size,
                   const char* defaultChar, int* usedDefault, int* direction) {
    if (usedDefault) *usedDefault = 0;
    if (!text || !out) return 0;
    if (length < 0) length = static_cast<int>(std::strlen(text));
    std::u16string wide = DecodeBytes(text, length);
    // Set before the conversion, so the caller gets a direction even when the function then
    // returns 0.
    if (direction) *direction = DetectTextDirection(wide.c_str());
    size_t bound;
    if (size == -1) {
        bound = static_cast<size_t>(length) * 3 + 1;
    } else {
        if (size <= 0) return 0;
        // A failure after this leaves an empty string. With size -1 the buffer is not touched on
        // failure.
        out[0] = '\0';
        bound = static_cast<size_t>(size);
    }
    bool used = false;
    std::optional<std::string> converted = vorla::platform::WideToCodePage(codePage, wide, defaultChar, &used);
    if (!converted || converted->size() + 1 > bound) return 0;
    std::memcpy(out, converted->data(), converted->size());
    out[converted->size()] = '\0';
    if (usedDefault) *usedDefault = used ? 1 : 0;
    return static_cast<int>(converted->size()) + 1;
}

// The result counts the UTF-16 units of the source, not the bytes in `out`, and it stays the same
// when the output was cut to fit. It therefore can't be used to find the end of the output.
int CodePageToUtf8(int codePage, unsigned, const char* text, int length, char* out, int size) {
    if (!text || !out) return 0;
    if (length < 0) length = static_cast<int>(std::strlen(text));
    std::optional<std::u16string> wide =
        vorla::platform::CodePageToWide(codePage, std::string_view(text, static_cast<size_t>(length)));
    if (!wide) return 0;
    // The limit counts the bytes before the terminator, so a buffer of `size`
    // holds at most size - 1 of them; a buffer of one byte holds only the
    // terminator (a limit of 0 would mean no limit at all).
    if (size == 1) {
        out[0] = '\0';
    } else {
        WideToUtf8Buffer(out, wide->c_str(), size > 1 ? size - 1 : 0);
    }
    // The units of the text itself, whether its length was given or it ends at its terminator.
    return static_cast<int>(wide->size());
}

void Utf8ToAnsiBuffer(const char* text, char* out) {
    if (!out) return;
    if (!text) {
        out[0] = '\0';
        return;
    }
    const size_t length = std::strlen(text);
    // Sized by the same three-bytes-per-byte bound that Utf8ToCodePage uses for size -1, but
    // passed as a real size.
    std::vector<char> scratch(length * 3 + 1);
    int n = Utf8ToCodePage(0, kCompositeCheck | kUseDefaultChar, text, -1, scratch.data(),
                           static_cast<int>(scratch.size()), nullptr, nullptr);
    if (n <= 0) {
        // When the conversion fails, the UTF-8 text is passed on unchanged instead of an empty
        // string. memmove also allows `out` to be `text` itself.
        std::memmove(out, text, length + 1);
        return;
    }
    // The ANSI form is never longer than the UTF-8 form; keep within it regardless.
    size_t bytes = std::min(static_cast<size_t>(n - 1), length);
    std::memcpy(out, scratch.data(), bytes);
    out[bytes] = '\0';
}

std::string Utf8ToCString(const char* text) {
    if (!text) return std::string();
    std::vector<char> out(std::strlen(text) + 1);
    Utf8ToAnsiBuffer(text, out.data());
    return std::string(out.data());
}

// Converts one character at a time so that a full buffer ends the text between characters and not
// inside a multibyte one. A surrogate pair goes to the platform as one piece. A character that
// fails to convert also ends the text there, and the result is still 1.
int WideToAnsiBuffer(const char16_t* text, char* out, int size) {
    if (!text) return 0;
    if (!out || size <= 0) return 1;
    size_t written = 0;
    for (int i = 0; text[i];) {
        int units = (IsHigh(text[i]) && IsLow(text[i + 1])) ? 2 : 1;
        std::optional<std::string> piece =
            vorla::platform::WideToCodePage(0, std::u16string_view(text + i, static_cast<size_t>(units)));
        if (!piece || written + piece->size() + 1 > static_cast<size_t>(size)) break;
        std::memcpy(out + written, piece->data(), piece->size());
        written += piece->size();
        i += units;
    }
    out[written] = '\0';
    return 1;
}

// Names match without regard to ASCII case. Null or an unknown name gives 0, the same number that
// stands for the ANSI code page in the conversions here, so a caller that must tell them apart has
// to test for it.
int CharsetCodePage(const char* name) {
    struct Entry {
        const char* name;
        int codePage;
    };
    static constexpr Entry kTable[] = {
        {"DIN_66003", 20106},   {"NS_4551-1", 20108},      {"SEN_850200_B", 20107}, {"_autodetect", 50932},
        {"_autodetect_kr", 50949}, {"big5", 950},          {"csISO2022JP", 50221},  {"euc-kr", 51949},
        {"gb2312", 936},        {"hz-gb-2312", 52936},     {"ibm852", 852},         {"ibm866", 866},
        {"irv", 20105},         {"iso-2022-jp", 50220},    {"iso-2022-kr", 50225},  {"iso-8859-1", 28591},
        {"iso-8859-2", 28592},  {"iso-8859-3", 28593},     {"iso-8859-4", 28594},   {"x-euc", 51932},
        {"x-user-defined", 50000}, {"iso-8859-5", 28595},  {"iso-8859-6", 28596},   {"iso-8859-7", 28597},
        {"iso-8859-8", 28598},  {"koi8-r", 20866},         {"ks_c_5601", 949},      {"shift-jis", 932},
        {"unicode", 1200},      {"unicodeFEFF", 1201},     {"utf-7", 65000},        {"utf-8", 65001},
        {"windows-1250", 1250}, {"windows-1251", 1251},    {"windows-1252", 1252},  {"windows-1253", 1253},
        {"windows-1254", 1254}, {"windows-1255", 1255},    {"windows-1256", 1256},  {"windows-1257", 1257},
        {"windows-1258", 1258}, {"windows-874", 874},
    };
    if (!name) return 0;
    for (const Entry& e : kTable) {
        if (EqualsNoCase(e.name, name)) return e.codePage;
    }
    return 0;
}

// The low ten bits of the layout are the primary language and the next six the sublanguage; higher
// bits are ignored. 0x041A splits into 0x1A and 1 and gives 1250, while 0x0C1A has sublanguage 3
// and gives 1251. Languages in the list near the end give 0, and unlisted ones within 1 to 65 give
// 1252.
int KeyboardLayoutCodePage() {
    const unsigned layout = vorla::platform::GetKeyboardLayout();
    const unsigned primary = layout & 0x3FF;
    const unsigned sub = (layout >> 10) & 0x3F;
    if (primary < 1 || primary > 65) return 0;
    switch (primary) {
        case 0x01: case 0x20: case 0x29: return 1256;
        case 0x02: case 0x19: case 0x22: case 0x23: case 0x2F: return 1251;
        case 0x1A: return (sub == 1 || sub == 2) ? 1250 : 1251;
        case 0x05: case 0x0E: case 0x15: case 0x18: case 0x1B: case 0x1C: case 0x24: return 1250;
        case 0x08: return 1253;
        case 0x0D: return 1255;
        case 0x11: return 932;
        case 0x12: return 949;
        case 0x04:
            if (sub == 1 || sub == 5) return 950;
            if (sub >= 2 && sub <= 4) return 936;
            return 949;
        case 0x1E: return 874;
        case 0x1F: return 1254;
        case 0x25: case 0x26: case 0x27: return 1257;
        case 0x2A: return 1258;
        case 0x17: case 0x28: case 0x2B: case 0x2C: case 0x2E: case 0x30: case 0x31: case 0x32: case 0x33:
        case 0x34: case 0x35: case 0x37: case 0x3A: case 0x3B: case 0x3C: case 0x3D: case 0x3F: case 0x40:
            return 0;
        default: return 1252;
    }
}

int Ucs4Length(const char32_t* text) {
    if (!text) return 0;
    int n = 0;
    while (text[n]) ++n;
    return n;
}

char32_t* FillWords(char32_t* buffer, char32_t value, int count) {
    if (!buffer) return nullptr;
    for (int i = 0; i < count; ++i) buffer[i] = value;
    return buffer;
}

// The count is in code points, not bytes. memmove lets the two ranges overlap.
void CopyUcs4(char32_t* destination, const char32_t* source, int count) {
    if (!destination || !source || count <= 0) return;
    std::memmove(destination, source, static_cast<size_t>(count) * sizeof(char32_t));
}

void CopyUcs4String(char32_t* destination, const char32_t* source) {
    if (!destination || !source) return;
    // The added one carries the terminator along, so the destination needs room for the length
    // plus 1.
    CopyUcs4(destination, source, Ucs4Length(source) + 1);
}

int Utf8ToUcs4(char32_t* out, const char* text, int count) {
    // UCS-4 keeps the 31-bit code points that UTF-16 cannot carry.
    return DecodeUtf8Bounded(out, text, count, [](const char* bytes, int total, int& i, char32_t units[2]) {
        int n = 1;
        // A failed decode leaves 0 in units[0], which would end the string early for any reader,
        // so it is replaced by a blank.
        if (!DecodeUtf8Char(bytes + i, total - i, units[0], n)) units[0] = U' ';
        i += n;
        return 1;
    });
}

// A value above 31 bits encodes to no bytes and is left out without an error. Utf8LengthOfUcs4
// uses the same encoder, so its count matches what is written here without a limit.
int Ucs4ToUtf8(char* out, const char32_t* text, int limit) {
    if (!out) return 0;
    int written = 0;
    for (int i = 0; text && text[i]; ++i) {
        if (!AppendUtf8Bounded(text[i], out, written, limit)) return 0;
    }
    out[written] = '\0';
    return 1;
}

int Utf8LengthOfUcs4(const char32_t* text) {
    int bytes = 0;
    for (int i = 0; text && text[i]; ++i) {
        char buffer[6];
        int n = 0;
        EncodeUtf8Char(text[i], buffer, n);
        bytes += n;
    }
    return bytes;
}

// Expects at most 0x10FFFF. U+1F600 gives 0xD800 + (0xF600 >> 10) = D83D and 0xDC00 + 0x200 =
// DE00. The low half needs no subtraction because 0x10000 has its lowest ten bits clear.
void CodePointToUtf16(char32_t codePoint, char16_t units[2]) {
    if (codePoint > 0xFFFF) {
        units[0] = static_cast<char16_t>(0xD800 + ((codePoint - 0x10000) >> 10));
        units[1] = static_cast<char16_t>(0xDC00 + (codePoint & 0x3FF));
    } else {
        units[0] = static_cast<char16_t>(codePoint);
        units[1] = 0;
    }
}

char32_t Utf16PairToCodePoint(char16_t high, char16_t low) {
    // The constant combines both surrogate bases and the 0x10000 offset: 0xD800 * 1024 + 0xDC00 -
    // 0x10000. D83D and DE00 give 0x361D200 - 0x35FDC00 = 0x1F600. Both arguments must already be
    // known as high and low surrogates.
    return static_cast<char32_t>(high) * 1024 + low - 0x35FDC00;
}

void Ucs4ToWide(const char32_t* text, char16_t* out, int size) {
    if (!text || !out || size <= 0) return;
    // The zeros are the terminator for every way out below, so the early returns need not write
    // one.
    std::fill(out, out + size, u'\0');
    int written = 0;
    for (int i = 0; text[i]; ++i) {
        char16_t units[2];
        CodePointToUtf16(text[i], units);
        if (units[1]) {
            // Here size counts the terminator, so a pair needs three free places. With size 3 a
            // pair fits at position 0; with size 2 it is left out whole.
            if (written >= size - 2) return;
            out[written++] = units[0];
            out[written++] = units[1];
        } else {
            if (written >= size - 1) return;
            out[written++] = units[0];
        }
    }
}

// `count` includes the terminator, unlike in Utf8ToUcs4. The unused rest of the buffer is zero,
// and a lone surrogate is carried over as its own value.
void WideToUcs4(const char16_t* text, char32_t* out, int count) {
    if (!out || count <= 0) return;
    std::fill(out, out + count, U'\0');
    if (!text) return;
    int written = 0;
    for (int i = 0; text[i] && written < count - 1; ++i) {
        if (IsHigh(text[i]) && IsLow(text[i + 1])) {
            out[written++] = Utf16PairToCodePoint(text[i], text[i + 1]);
            ++i;
        } else {
            out[written++] = text[i];
        }
    }
}

namespace {

template <class Char>
void RemoveUnits(Char* buffer, int position, int count, int fieldLength) {
    if (!buffer || position < 0 || position >= fieldLength || count < 1) return;
    const int n = std::min(count, fieldLength - position);
    std::copy(buffer + position + n, buffer + fieldLength, buffer + position);
    std::fill(buffer + fieldLength - n, buffer + fieldLength, static_cast<Char>(32));
}

template <class Char>
void DeleteUnits(Char* text, int position, int count, int length) {
    if (!text || position < 0 || position >= length || count < 1) return;
    const int n = std::min(count, length - position);
    RemoveUnits(text, position, n, length);
    // Puts the terminator over the first blank RemoveUnits left, so the text really becomes
    // shorter: ABCDE minus 2 units ends after ADE.
    text[length - n] = 0;
}

}  // namespace

void RemoveUcs4Chars(char32_t* buffer, int position, int count, int fieldLength) {
    RemoveUnits(buffer, position, count, fieldLength);
}

void DeleteUcs4Chars(char32_t* text, int position, int count) {
    if (text) DeleteUnits(text, position, count, Ucs4Length(text));
}

void RemoveWideChars(char16_t* buffer, int position, int count, int fieldLength) {
    RemoveUnits(buffer, position, count, fieldLength);
}

void DeleteWideChars(char16_t* text, int position, int count) {
    if (text) DeleteUnits(text, position, count, WideLength(text));
}

void SetTextAlwaysLeft(bool alwaysLeft) { g_alwaysLeft = alwaysLeft; }

// If the first counted character is Hebrew or Arabic, the answer is 2 at once. Otherwise those
// scripts must make up more than half: one Latin and one Hebrew letter give 50 percent and stay 1,
// while three Latin and four Hebrew give 57 and return 2.
int DetectTextDirection(const char16_t* text) {
    if (g_alwaysLeft || !text) return 1;
    int letters = 0;
    int hebrew = 0;
    int arabic = 0;
    for (int i = 0; text[i]; ++i) {
        if (i >= 2 && text[i - 2] == u'$' && text[i - 1] == u'$') continue;  // subfield code
        if (i >= 1 && text[i - 1] == u'|') continue;
        const char16_t c = text[i];
        // Digits, blanks and ASCII punctuation say nothing about direction and are not counted.
        // Every unit from 0x80 up is counted.
        if (c < u'A' || (c > u'Z' && c < u'a') || (c > u'z' && c < 0x80)) continue;
        const bool isHebrew = (c >= 0x0590 && c <= 0x05FF) || (c >= 0xFB1D && c <= 0xFB4F);
        const bool isArabic = (c >= 0x0600 && c <= 0x06FF) || (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF);
        if (letters == 0 && (isHebrew || isArabic)) return 2;
        ++letters;
        hebrew += isHebrew ? 1 : 0;
        arabic += isArabic ? 1 : 0;
    }
    if (letters == 0) return 1;
    const int h = hebrew * 100 / letters;
    const int a = arabic * 100 / letters;
    return (h > 50 || a > 50 || h + a > 50) ? 2 : 1;
}

namespace {

struct ArabicForms {
    char16_t base, isolated, initial, medial, final;
};

// Built on the first call and kept for the rest of the program, so pointers into it from
// FindArabic stay valid.
const std::vector<ArabicForms>& ArabicFormTable() {
    static const std::vector<ArabicForms> table = [] {
        std::vector<ArabicForms> t;
        const std::pair<char16_t, char16_t> dual[] = {
            {0x0626, 0xFE89}, {0x0628, 0xFE8F}, {0x062A, 0xFE95}, {0x062B, 0xFE99}, {0x062C, 0xFE9D},
            {0x062D, 0xFEA1}, {0x062E, 0xFEA5}, {0x0633, 0xFEB1}, {0x0634, 0xFEB5}, {0x0635, 0xFEB9},
            {0x0636, 0xFEBD}, {0x0637, 0xFEC1}, {0x0638, 0xFEC5}, {0x0639, 0xFEC9}, {0x063A, 0xFECD},
            {0x0641, 0xFED1}, {0x0642, 0xFED5}, {0x0643, 0xFED9}, {0x0644, 0xFEDD}, {0x0645, 0xFEE1},
            {0x0646, 0xFEE5}, {0x0647, 0xFEE9}, {0x064A, 0xFEF1}};
        // The presentation forms of a letter stand in the order isolated, final, initial, medial.
        // For 0x0628 that is FE8F, FE90, FE91 and FE92.
        for (auto [b, x] : dual) t.push_back({b, x, char16_t(x + 2), char16_t(x + 3), char16_t(x + 1)});
        const std::pair<char16_t, char16_t> right[] = {
            {0x0622, 0xFE81}, {0x0623, 0xFE83}, {0x0624, 0xFE85}, {0x0625, 0xFE87}, {0x0627, 0xFE8D}, {0x0629, 0xFE93},
            {0x062F, 0xFEA9}, {0x0630, 0xFEAB}, {0x0631, 0xFEAD}, {0x0632, 0xFEAF}, {0x0648, 0xFEED}, {0x0649, 0xFEEF}};
        // These letters join only to the one before them, so initial repeats isolated and medial
        // repeats final. ConnectsForward and AcceptsJoin read the joining behaviour from exactly
        // these equalities.
        for (auto [b, x] : right) t.push_back({b, x, x, char16_t(x + 1), char16_t(x + 1)});
        const std::pair<char16_t, char16_t> marks[] = {{0x064B, 0xFE70}, {0x064E, 0xFE76}, {0x064F, 0xFE78},
                                                       {0x0650, 0xFE7A}, {0x0651, 0xFE7C}, {0x0652, 0xFE7E}};
        for (auto [b, x] : marks) t.push_back({b, x, char16_t(x + 1), char16_t(x + 1), x});
        t.push_back({0x0621, 0xFE80, 0xFE80, 0xFE80, 0xFE80});
        return t;
    }();
    return table;
}

const ArabicForms* FindArabic(char16_t c) {
    // A quick way out for the bulk of non-Arabic text. Codes inside the range without a table
    // entry also give null and so count as a break in the word.
    if (c < 0x0621 || c > 0x0652) return nullptr;
    for (const ArabicForms& f : ArabicFormTable()) {
        if (f.base == c) return &f;
    }
    return nullptr;
}

bool ConnectsForward(const ArabicForms* f) { return f && f->isolated != f->initial; }
bool AcceptsJoin(const ArabicForms* f) { return f && f->isolated != f->medial; }

}  // namespace

// Replaces letters one for one, so the length never changes and the work can be done in the
// caller's buffer. Take 0x0628 followed by 0x0627: the first has nothing before it and a joining
// letter after it, so it becomes FE91; the second ends the word after a connecting letter and
// becomes FE8E.
void ShapeArabicText(char16_t* text) {
    if (!text) return;
    const int length = WideLength(text);
    // A text without Arabic letters (most list cells) stays as it is, uncopied.
    if (std::none_of(text, text + length, [](char16_t c) { return FindArabic(c) != nullptr; })) return;
    // Results go to a copy because the neighbours are looked up in `text` by their base letters.
    // Once shaped, a letter lies outside FindArabic's range and would look like a break.
    std::u16string shaped(text, static_cast<size_t>(length));
    for (int i = 0; i < length; ++i) {
        const ArabicForms* self = FindArabic(text[i]);
        if (!self) continue;
        if (self->isolated == self->initial && self->initial == self->medial && self->medial == self->final) {
            continue;  // hamza keeps its base letter
        }
        const ArabicForms* prev = i > 0 ? FindArabic(text[i - 1]) : nullptr;
        const ArabicForms* next = i + 1 < length ? FindArabic(text[i + 1]) : nullptr;
        char16_t form;
        if (!prev) {
            form = (!ConnectsForward(self) || !next || !AcceptsJoin(next)) ? self->isolated : self->initial;
        } else if (!next) {
            form = ConnectsForward(prev) ? self->final : self->isolated;
        } else if (!ConnectsForward(prev)) {
            form = self->initial;
        } else {
            form = AcceptsJoin(next) ? self->medial : self->isolated;
        }
        shaped[static_cast<size_t>(i)] = form;
    }
    std::copy(shaped.begin(), shaped.end(), text);
}

void ShapeArabicText(std::u16string& text) { ShapeArabicText(text.data()); }

void FoldWideChar(char16_t& ch) {
    if (CjkNormalizationTable[0].from == 0 && CjkNormalizationTable[0].to == 0) return;
    // Only the ideographic space and the full-width and half-width block can be folded. Table
    // entries for other characters have no effect.
    if (ch != 0x3000 && (ch < 0xFF01 || ch > 0xFFEE)) return;
    for (const FoldPair& pair : CjkNormalizationTable) {
        if (pair.from == 0 && pair.to == 0) return;
        if (pair.from == ch) {
            ch = pair.to;
            return;
        }
    }
}

// Clears the table first, so a missing path or unreadable file turns folding off. Lines starting
// with ! are skipped, and pairs beyond kMaxFoldPairs are ignored. The result is 1 only when the
// first slot holds a pair.
int LoadCjkNormalization(const char* path) {
    CjkNormalizationTable.fill(FoldPair{0, 0});
    if (!path || !*path) return 0;
    std::optional<std::vector<std::string>> lines = vorla::platform::ReadTextLines(path);
    if (!lines) return 0;
    int filled = 0;
    for (std::string line : *lines) {
        if (filled >= kMaxFoldPairs) break;
        if (line.size() > 99) line.resize(99);
        if (!line.empty() && line[0] == '!') continue;
        while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r')) line.pop_back();
        // The layout is fixed: six characters, one separator, six characters. In "0xFF21 0x0041"
        // the fields start at columns 0 and 7 and fill 13 characters, the shortest line accepted.
        if (line.size() < 13) continue;
        auto field = [&](size_t at) {
            std::string text = line.substr(at, 6);
            while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.pop_back();
            // Base 0 lets the prefix choose the number system, so 0x marks hexadecimal and plain
            // digits are decimal.
            return static_cast<char16_t>(std::strtol(text.c_str(), nullptr, 0));
        };
        CjkNormalizationTable[static_cast<size_t>(filled++)] = FoldPair{field(0), field(7)};
    }
    return (CjkNormalizationTable[0].from != 0 || CjkNormalizationTable[0].to != 0) ? 1 : 0;
}

int ConvertFileToUnicode(const char16_t* fileName) {
    if (!fileName) return 0;
    char name[261];
    WideToUtf8Buffer(name, fileName, 260);
    std::optional<std::string> data = vorla::platform::ReadFile(name);
    if (!data) return 0;
    const std::string saved = std::string(name) + ".sav";
    std::string out;
    size_t pos = 0;
    while (pos < data->size()) {
        // One piece as a text-mode reader returns it: a line with its line
        // break (CR LF read as LF), at most 1999 bytes.
        size_t end = data->find('\n', pos);
        size_t next = std::min(end == std::string::npos ? data->size() : end + 1, pos + 1999);
        std::string piece = data->substr(pos, next - pos);
        if (piece.size() >= 2 && piece[piece.size() - 2] == '\r' && piece.back() == '\n') piece.erase(piece.size() - 2, 1);
        pos = next;
        std::u16string wide = DecodeBytes(piece.data(), static_cast<int>(piece.size()));
        wide.push_back(u'\n');
        for (char16_t unit : wide) {
            // Low byte first, whatever the byte order of the machine: the letter A is written as
            // 41 00.
            out.push_back(static_cast<char>(unit & 0xFF));
            out.push_back(static_cast<char>(unit >> 8));
        }
    }
    // The converted text goes to the .sav file first, so if that write fails the source file has
    // not been touched.
    if (!vorla::platform::WriteFile(saved, out)) return 0;
    const bool copied = vorla::platform::WriteFile(name, out);
    vorla::platform::RemoveFile(saved);
    return copied ? 1 : 0;
}

// Makes one line of the text: each CR and each LF becomes a blank, so a CR LF pair gives two.
// `size` includes the terminator. A size of 1 ends with the empty string already written, because
// a limit of 0 would let WideToUtf8Buffer write without bound.
void BstrToUtf8Line(const char16_t* text, char* out, int size) {
    if (!out || size <= 0) return;
    out[0] = '\0';
    if (!text || !*text) return;
    std::u16string copy(text);
    for (char16_t& c : copy) {
        if (c == u'\r' || c == u'\n') c = u' ';
    }
    // The limit leaves room for the terminator inside the buffer.
    if (size == 1) return;
    WideToUtf8Buffer(out, copy.c_str(), size - 1);
}

std::size_t Utf8WholeCharPrefix(std::string_view text, std::size_t limit) {
    if (text.size() <= limit) return text.size();
    // text[cut] is the first byte left out. While it is a continuation byte the cut lies inside a
    // character, so it moves back to the lead byte. For 61 E2 82 AC with limit 3 it goes from 3 to
    // 1 and keeps just the first letter.
    std::size_t cut = limit;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return cut;
}

std::string CutUtf8(std::string text, std::size_t limit) {
    text.resize(Utf8WholeCharPrefix(text, limit));
    return text;
}
