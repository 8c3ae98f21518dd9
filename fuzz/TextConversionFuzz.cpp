// Text conversions in every direction: UTF-8, UTF-16 and UTF-32 into each
// other, every known code page both ways, sanitising, whole-character cuts,
// direction detection, Arabic shaping and folding. Nothing may be written past
// the sizes given, and well-formed text must come back from a round trip.
#include <array>
#include <cstring>
#include <vector>

#include "FuzzSupport.h"
#include "forms/fields/TextConversions.h"
#include "platform/text/CodePages.h"

namespace {

// Passes one input through the converters in turn, with a drawn code page, output limit and cut
// position. The bytes are used in two forms: whole, for functions that take a length, and cut at
// the first zero, for those that take a C string. The UTF-16 text made from them feeds the later
// UTF-32, shaping and folding steps. Buffers are sized from the input or the limit, so a converter
// that writes too much runs past its own allocation; explicit checks cover lengths and round
// trips.
constexpr std::array kCodePages = {0,     874,   932,   936,   949,   950,   852,   866,   1200,  1201,
                                   1250,  1251,  1252,  1253,  1254,  1255,  1256,  1257,  1258,  20127,
                                   20866, 28591, 28592, 28593, 28594, 28595, 28596, 28597, 28598, 50220,
                                   50221, 50225, 51932, 51949, 65000, 65001, 12345};

// Strict UTF-8 (shortest forms, no surrogates, at most U+10FFFF); the decoders
// themselves also take the older long and overlong forms.
bool IsStrictUtf8(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char lead = static_cast<unsigned char>(s[i]);
        int extra = 0;
        char32_t cp = 0;
        char32_t least = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            // Leads C0 and C1 are left out because they could only start overlong forms of ASCII.
            extra = 1, cp = lead & 0x1F, least = 0x80;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            extra = 2, cp = lead & 0x0F, least = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            extra = 3, cp = lead & 0x07, least = 0x10000;
        } else {
            // Reached by a stray continuation byte (80 to BF), by C0 and C1, and by leads above
            // F4.
            return false;
        }
        // The last continuation byte sits at i + extra, so that index must exist: E2 82 alone has
        // size 2 and extra 2, and is refused.
        if (i + static_cast<std::size_t>(extra) >= s.size()) {
            return false;
        }
        for (int k = 1; k <= extra; ++k) {
            const unsigned char next = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80) return false;
            // Each continuation byte adds six bits: E2 82 AC goes from 2 to 0x82 to 0x20AC.
            cp = (cp << 6) | (next & 0x3F);
        }
        // The lead byte alone can't rule these out: E0 80 80 gives 0, below 0x800; ED A0 80 gives
        // the surrogate D800; F4 90 80 80 gives 0x110000.
        if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += static_cast<std::size_t>(extra) + 1;
    }
    return true;
}

// A C text of the input: cut at its first zero byte.
std::string CText(const std::string& bytes) { return std::string(bytes.c_str()); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    const int codePage = kCodePages[in.ConsumeIntegralInRange<std::size_t>(0, kCodePages.size() - 1)];
    const int limit = in.ConsumeIntegralInRange(-1, 300);
    const std::size_t cut = in.ConsumeIntegralInRange<std::size_t>(0, 300);
    const std::string bytes = in.ConsumeRemainingBytesAsString();
    const std::string text = CText(bytes);
    const int length = static_cast<int>(text.size());

    // UTF-8 <-> UTF-16.
    const std::u16string wide = CStringFromUtf8(std::string_view(bytes));
    (void)CStringFromUtf8(text.c_str());
    const std::string utf8 = Utf8FromCString(wide);
    // Raising -1 to 0 comes before the cast; otherwise the sum would wrap to an empty buffer. The
    // extra unit holds the terminator.
    std::vector<char16_t> wideOut(static_cast<std::size_t>(std::max(limit, 0)) + 1);
    (void)Utf8ToWide(wideOut.data(), text.c_str(), std::max(limit, 0));
    // A limit of 0 means no limit: room for the longest encoding of every unit.
    const std::u16string wideText(wide.c_str());
    // A UTF-16 unit needs at most three bytes, and a surrogate pair four for its two units. Ten
    // units with limit -1 get 34 bytes.
    std::vector<char> utf8Out(wideText.size() * 3 + static_cast<std::size_t>(std::max(limit, 0)) + 4);
    (void)WideToUtf8Buffer(utf8Out.data(), wideText.c_str(), std::max(limit, 0));
    (void)WideToUtf8(wideText.c_str(), utf8Out.data(), limit);
    FUZZ_CHECK(Utf8LengthOfWide(wideText.c_str()) >= 0);
    WideToAnsiBuffer(wideText.c_str(), utf8Out.data(), static_cast<int>(utf8Out.size()));

    // Whole-character cuts and sanitising.
    const std::size_t prefix = Utf8WholeCharPrefix(bytes, cut);
    // The cut may lie beyond the end of the input, so both bounds are needed.
    FUZZ_CHECK(prefix <= cut && prefix <= bytes.size());
    FUZZ_CHECK(CutUtf8(bytes, cut).size() <= cut);
    // The extra byte also gives an empty input a real output buffer.
    std::vector<char> clean(bytes.size() + 1);
    const int cleaned = SanitizeUtf8(bytes.data(), static_cast<int>(bytes.size()), clean.data());
    FUZZ_CHECK(cleaned >= 0 && static_cast<std::size_t>(cleaned) <= bytes.size());
    // Well-formed UTF-8 comes back unchanged from UTF-16.
    if (IsStrictUtf8(bytes) && text.size() == bytes.size()) {
        // Inputs holding a zero byte are skipped, because text is then shorter than bytes.
        FUZZ_CHECK(utf8 == bytes);
    }
    for (int i = 0; i < length;) {
        char32_t codePoint = 0;
        int used = 0;
        (void)DecodeUtf8Char(text.data() + i, length - i, codePoint, used);
        // Keeps i from passing length in the step below.
        FUZZ_CHECK(used >= 0 && used <= length - i);
        char encoded[8];
        int encodedLength = 0;
        EncodeUtf8Char(codePoint, encoded, encodedLength);
        FUZZ_CHECK(encodedLength >= 0 && encodedLength <= 6);  // 31-bit values take up to six
        // Moves on by one byte when the decoder used none, so the loop ends.
        i += used > 0 ? used : 1;
    }

    // UTF-8 <-> UTF-32 <-> UTF-16.
    const int count = std::max(limit, 0);
    std::vector<char32_t> ucs4(static_cast<std::size_t>(count) + 1);
    (void)Utf8ToUcs4(ucs4.data(), text.c_str(), count);
    FUZZ_CHECK(Ucs4Length(ucs4.data()) <= count);
    // Sized by the length function itself, so the conversion below must succeed in exactly that
    // room, with the terminator kept out of the size passed.
    std::vector<char> back(static_cast<std::size_t>(Utf8LengthOfUcs4(ucs4.data())) + 1);
    FUZZ_CHECK(Ucs4ToUtf8(back.data(), ucs4.data(), static_cast<int>(back.size()) - 1) == 1);
    // A code point above U+FFFF takes two UTF-16 units, hence twice the count plus spare room.
    std::vector<char16_t> fromUcs4(static_cast<std::size_t>(count) * 2 + 2);
    Ucs4ToWide(ucs4.data(), fromUcs4.data(), static_cast<int>(fromUcs4.size()));
    // UTF-32 never needs more elements than UTF-16 has units, since a pair becomes one code point.
    std::vector<char32_t> toUcs4(wideText.size() + 1);
    WideToUcs4(wideText.c_str(), toUcs4.data(), static_cast<int>(wideText.size()));
    // An empty text would make the modulo below divide by zero.
    if (!wideText.empty()) {
        const int position = static_cast<int>(cut % wideText.size());
        std::u16string editable = wideText;
        // The count may reach past the end: with 3 units and cut 5, it asks for 5 from position 2,
        // where one is left.
        DeleteWideChars(editable.data(), position, static_cast<int>(cut % 7));
        std::vector<char32_t> field(toUcs4);
        RemoveUcs4Chars(field.data(), position, static_cast<int>(cut % 7), static_cast<int>(field.size()) - 1);
    }

    // Code pages, both ways, with and without room.
    std::vector<char> paged(static_cast<std::size_t>(length) * 3 + 8);
    int usedDefault = 0;
    int direction = 0;
    (void)Utf8ToCodePage(codePage, kUseDefaultChar, text.c_str(), length, paged.data(),
                         static_cast<int>(paged.size()), "?", &usedDefault, &direction);
    // Limits that don't fit the buffer are skipped, while 0 is passed on as the no-room case.
    if (limit >= 0 && limit < static_cast<int>(paged.size())) {
        (void)Utf8ToCodePage(codePage, 0, text.c_str(), length, paged.data(), limit, nullptr, nullptr);
    }
    std::vector<char> unpaged(bytes.size() * 4 + 8);
    (void)CodePageToUtf8(codePage, 0, bytes.data(), static_cast<int>(bytes.size()), unpaged.data(),
                         static_cast<int>(unpaged.size()));
    // Here the source length is -1, so the zero-terminated text is passed instead of bytes.
    if (limit > 0 && static_cast<std::size_t>(limit) <= unpaged.size()) {
        (void)CodePageToUtf8(codePage, 0, text.c_str(), -1, unpaged.data(), limit);
    }
    if (const auto decoded = vorla::platform::CodePageToWide(codePage, bytes)) {
        const auto encoded = vorla::platform::WideToCodePage(codePage, *decoded);
        // Only success is required: whatever a page decodes it must be able to encode, but the
        // bytes need not match the input.
        FUZZ_CHECK(encoded.has_value());
    }
    (void)vorla::platform::WideToCodePage(codePage, wide);
    // Utf8ToAnsiBuffer is given no size, so its result must fit in one byte for each input byte
    // plus the terminator.
    std::vector<char> ansi(text.size() + 1);
    Utf8ToAnsiBuffer(text.c_str(), ansi.data());
    (void)Utf8ToCString(text.c_str());
    (void)CharsetCodePage(text.c_str());

    // Direction, shaping and folding.
    (void)DetectTextDirection(wideText.c_str());
    std::u16string shaped = wideText;
    ShapeArabicText(shaped);
    FUZZ_CHECK(shaped.size() <= wideText.size());
    // The pointer form shapes inside the existing storage, so it gets a fresh copy, and wideText
    // stays unshaped for the folding below.
    std::u16string inPlace = wideText;
    ShapeArabicText(inPlace.data());
    for (char16_t ch : wideText) {
        FoldWideChar(ch);
    }
    // With limit -1 or 0 this is a single byte, the tightest room the line conversion gets.
    std::vector<char> line(static_cast<std::size_t>(count) + 1);
    BstrToUtf8Line(wideText.c_str(), line.data(), static_cast<int>(line.size()));
    return 0;
}
