#include "requests/TextList.h"

#include <algorithm>

#include "requests/FieldCodec.h"

namespace vorla::requests {

TextListCut SplitTextList(std::string_view text, std::size_t fieldWidth, long count, std::size_t maxEntries,
                          LengthRule rule) {
    constexpr std::size_t kDigits = 4;
    TextListCut cut;
    if (count <= 0)
        return cut;
    const std::size_t wanted = std::min(static_cast<std::size_t>(count), maxEntries);
    cut.truncated = wanted < static_cast<std::size_t>(count);
    fieldWidth = std::max(fieldWidth, text.size());

    // Bytes past the unpacked text but inside the field were trailing blanks.
    auto slice = [&](std::size_t from, std::size_t to) {
        from = std::min(from, text.size());
        to = std::min(to, text.size());
        return std::string(text.substr(from, to - from));
    };

    std::size_t pos = 0;
    while (cut.entries.size() < wanted) {
        if (pos + kDigits > fieldWidth || pos + kDigits > text.size()) {
            cut.broken = true;
            break;
        }
        const long length = FieldCodec::UnpackLong(text.data() + pos, static_cast<int>(kDigits));
        std::size_t textStart = pos + kDigits;
        std::size_t next = 0;
        if (rule == LengthRule::CountsDigits) {
            if (length < static_cast<long>(kDigits)) {
                cut.broken = true;
                break;
            }
            next = pos + static_cast<std::size_t>(length);
        } else {
            if (length < 0) {
                cut.broken = true;
                break;
            }
            next = textStart + static_cast<std::size_t>(length);
        }
        if (next > fieldWidth) {
            cut.broken = true;
            break;
        }
        cut.entries.push_back(slice(textStart, next));
        pos = next;
    }
    cut.consumed = pos;
    return cut;
}

}  // namespace vorla::requests
