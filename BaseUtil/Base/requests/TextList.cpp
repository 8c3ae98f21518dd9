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
    // Every entry takes at least its four digits: the field bounds the reserve.
    cut.entries.reserve(std::min(wanted, fieldWidth / kDigits));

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

namespace vorla::requests {

std::size_t KeptList::TakeText(std::string_view text, std::size_t fieldWidth, long count, LengthRule rule,
                               bool heading, int parts, std::size_t capacity, std::size_t from) {
    Clear();
    parts_ = parts < 1 ? 1 : parts;
    announced_ = count;
    if (count < 0) {
        broken_ = true;
        return from;
    }
    fieldWidth = std::max(fieldWidth, text.size());
    from = std::min(from, fieldWidth);
    const auto p = static_cast<std::size_t>(parts_);
    // Every part takes at least its four digits: the field bounds the entries.
    const std::size_t fieldBound = (fieldWidth - from) / (4 * p);
    std::size_t limit = capacity == 0 ? fieldBound : std::min(capacity, fieldBound);
    const auto wanted = static_cast<std::size_t>(count);
    const std::size_t taken = std::min(wanted, limit);
    const std::string_view rest = text.substr(std::min(from, text.size()));
    auto cut = SplitTextList(rest, fieldWidth - from, static_cast<long>(taken * p), taken * p, rule);
    broken_ = cut.broken;
    cut_ = taken < wanted;
    // An entry of several parts is kept whole or not at all.
    const std::size_t whole = cut.entries.size() / p * p;
    if (whole < cut.entries.size()) {
        broken_ = true;
        cut.entries.resize(whole);
    }
    auto first = cut.entries.begin();
    if (heading && first != cut.entries.end()) {
        heading_.has = true;
        for (std::size_t k = 0; k < p && first != cut.entries.end(); ++k) {
            if (k == 0)
                heading_.text = std::move(*first);
            ++first;
        }
    }
    texts_.assign(std::make_move_iterator(first), std::make_move_iterator(cut.entries.end()));
    return from + cut.consumed;
}

void KeptList::Clear() {
    heading_ = {};
    texts_.clear();
    announced_ = 0;
    cut_ = false;
    broken_ = false;
}

std::vector<std::string> KeptList::All() const {
    std::vector<std::string> all;
    all.reserve(Size());
    if (heading_.has)
        all.push_back(heading_.text);
    for (std::size_t i = 0; i < Lines(); ++i) all.push_back(Line(i));
    return all;
}

}  // namespace vorla::requests
