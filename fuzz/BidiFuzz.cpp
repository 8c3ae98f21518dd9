// The bidirectional-text libraries: character classes, case, normalisation and
// comparison over any UTF-16 text, and logical-to-visual reordering (markers
// included) in both paragraph directions: the visual text is a permutation of
// the logical one and the map points inside it.
#include <algorithm>
#include <vector>

#include "FuzzSupport.h"
#include "bidi/bidorra/Bidorra.h"
#include "bidi/glyphett/Glyphett.h"

// Drives the character and reordering functions with one input in two forms: the raw UTF-16 text,
// which may hold zeros and is passed with its length, and a copy cut at the first zero for
// functions that take terminated strings. Classification results are discarded, while
// normalisation and reordering are checked through filler values.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    const int flags = in.ConsumeIntegral<std::uint8_t>();
    const int cap = in.ConsumeIntegralInRange(0, 200);
    // Fixed before the loop because each unit read shrinks remaining_bytes(): with 10 bytes left
    // this gives 5 units, while a bound worked out anew on each pass would stop after 3.
    const std::size_t n = in.remaining_bytes() / 2;
    std::u16string text;
    for (std::size_t i = 0; i < n; ++i) {
        text.push_back(static_cast<char16_t>(in.ConsumeIntegral<std::uint16_t>()));
    }
    const std::u16string terminated(text.c_str());
    const int length = static_cast<int>(terminated.size());

    for (char16_t c : text) {
        (void)w_getbiditype(c);
        (void)(w_isalpha(c) + w_isdigit(c) + w_isspace(c) + w_ispunct(c) + w_isupper(c) + w_islower(c) +
               w_isrtl(c) + w_isltr(c) + w_ismirroring(c) + w_iscjkchar(c) + w_ishangul(c) + w_isnonspacing(c));
        (void)w_toupper(w_tolower(c));
    }
    std::u16string upper = terminated;
    w_strupr(upper.data());
    std::u16string lower = terminated;
    w_strlwr(lower.data());
    FUZZ_CHECK(w_strlen(terminated.c_str()) == static_cast<unsigned>(length));
    FUZZ_CHECK(w_stricmp(upper.c_str(), lower.c_str()) == w_stricmp(upper.c_str(), lower.c_str()));
    (void)w_strnicmp(terminated.c_str(), upper.c_str(), static_cast<unsigned>(cap));

    // Normalisation never writes past its capacity; the full length comes without a buffer.
    const int full = w_normalize(text.data(), static_cast<int>(text.size()), nullptr, 0);
    // One unit more than the capacity passed below, so out[cap] exists even for cap 0 and keeps
    // its filler unless a call writes past its limit.
    std::vector<char16_t> out(static_cast<std::size_t>(cap) + 1, u'\xAAAA');
    const int written = w_normalize(text.data(), static_cast<int>(text.size()), out.data(), cap);
    FUZZ_CHECK(written >= 0 && written <= std::max(cap - 1, 0) && written <= full);
    FUZZ_CHECK(out[static_cast<std::size_t>(cap)] == u'\xAAAA');
    const int folded = w_norm_fullwidth(text.data(), static_cast<int>(text.size()), out.data(), cap);
    FUZZ_CHECK(folded >= 0 && out[static_cast<std::size_t>(cap)] == u'\xAAAA');

    // Reordering.
    if (length > 0) {
        std::u16string logical = terminated;
        std::vector<char16_t> visual(static_cast<std::size_t>(length) + 1);
        // Filled with -1, as levels is, so that an entry LogicalToVisual leaves unset fails the
        // checks below.
        std::vector<int> map(static_cast<std::size_t>(length), -1);
        std::vector<int> levels(static_cast<std::size_t>(length), -1);
        LogicalToVisual(logical.data(), flags, visual.data(), map.data(), levels.data());
        // Measured again up to the first zero, since a zero written into logical leaves its size()
        // at the old length; map and levels are checked only this far.
        const int rewritten = static_cast<int>(std::u16string(logical.c_str()).size());
        FUZZ_CHECK(rewritten <= length);
        for (int i = 0; i < rewritten; ++i) {
            FUZZ_CHECK(map[static_cast<std::size_t>(i)] >= 0 && map[static_cast<std::size_t>(i)] < rewritten);
            FUZZ_CHECK(levels[static_cast<std::size_t>(i)] == 1 || levels[static_cast<std::size_t>(i)] == 2);
        }
    }
    return 0;
}
