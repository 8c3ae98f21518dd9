#include "requests/TextList.h"

#include <algorithm>

#include "requests/FieldCodec.h"

namespace vorla::requests {

namespace {

// The cut as views into `text`; every list cut in this file goes through it.
struct ViewCut {
    std::vector<std::string_view> entries;
    bool broken = false;
    bool truncated = false;
    std::size_t consumed = 0;
};

void SplitViews(std::string_view text, std::size_t fieldWidth, long count, std::size_t maxEntries,
                LengthRule rule, ViewCut& cut) {
    constexpr std::size_t kDigits = 4;
    cut.entries.clear();
    cut.broken = cut.truncated = false;
    cut.consumed = 0;
    if (count <= 0)
        return;
    const std::size_t wanted = std::min(static_cast<std::size_t>(count), maxEntries);
    cut.truncated = wanted < static_cast<std::size_t>(count);
    fieldWidth = std::max(fieldWidth, text.size());
    cut.entries.reserve(std::min<std::size_t>(wanted, fieldWidth / kDigits + 1));

    // Bytes past the unpacked text but inside the field were trailing blanks.
    auto slice = [&](std::size_t from, std::size_t to) {
        from = std::min(from, text.size());
        to = std::min(to, text.size());
        return text.substr(from, to - from);
    };
    auto isDigit = [](char c) { return c >= '0' && c <= '9'; };

    std::size_t pos = 0;
    while (cut.entries.size() < wanted) {
        if (pos + kDigits > fieldWidth || pos + kDigits > text.size()) {
            cut.broken = true;
            break;
        }
        // A length is four decimal digits; anything else ends the list.
        const char* d = text.data() + pos;
        if (!isDigit(d[0]) || !isDigit(d[1]) || !isDigit(d[2]) || !isDigit(d[3])) {
            cut.broken = true;
            break;
        }
        const std::size_t length = static_cast<std::size_t>((d[0] - '0') * 1000 + (d[1] - '0') * 100 +
                                                            (d[2] - '0') * 10 + (d[3] - '0'));
        const std::size_t textStart = pos + kDigits;
        std::size_t next = 0;
        if (rule == LengthRule::CountsDigits) {
            if (length < kDigits) {
                cut.broken = true;
                break;
            }
            next = pos + length;
        } else {
            next = textStart + length;
        }
        if (next > fieldWidth) {
            cut.broken = true;
            break;
        }
        cut.entries.push_back(slice(textStart, next));
        pos = next;
    }
    cut.consumed = pos;
}

}  // namespace

TextListCut SplitTextList(std::string_view text, std::size_t fieldWidth, long count, std::size_t maxEntries,
                          LengthRule rule) {
    ViewCut views;
    SplitViews(text, fieldWidth, count, maxEntries, rule, views);
    TextListCut cut;
    cut.entries.assign(views.entries.begin(), views.entries.end());
    cut.broken = views.broken;
    cut.truncated = views.truncated;
    cut.consumed = views.consumed;
    return cut;
}

std::size_t KeptList::TakeText(std::string_view text, std::size_t fieldWidth, long count, LengthRule rule,
                               bool heading, int parts, std::size_t capacity, std::size_t from) {
    heading_.has = false;
    heading_.text.clear();
    cut_ = broken_ = false;
    parts_ = parts < 1 ? 1 : parts;
    announced_ = count;
    if (count < 0) {
        texts_.clear();
        broken_ = true;
        return from;
    }
    fieldWidth = std::max(fieldWidth, text.size());
    from = std::min(from, fieldWidth);
    const auto p = static_cast<std::size_t>(parts_);
    // Every part takes at least its four digits: the field bounds the entries.
    const std::size_t fieldBound = (fieldWidth - from) / (4 * p);
    const std::size_t limit = capacity == 0 ? fieldBound : std::min(capacity, fieldBound);
    const auto wanted = static_cast<std::size_t>(count);
    const std::size_t taken = std::min(wanted, limit);
    const std::string_view rest = text.substr(std::min(from, text.size()));
    ViewCut cut;
    SplitViews(rest, fieldWidth - from, static_cast<long>(taken * p), taken * p, rule, cut);
    broken_ = cut.broken;
    cut_ = taken < wanted;
    // An entry of several parts is kept whole or not at all.
    std::size_t whole = cut.entries.size() / p * p;
    if (whole < cut.entries.size())
        broken_ = true;
    std::size_t first = 0;
    if (heading && whole > 0) {
        heading_.has = true;
        heading_.text.assign(cut.entries[0]);
        first = p;
    }
    // Assigned over the texts already held, so a list taken again reuses them.
    texts_.resize(whole - first);
    for (std::size_t i = first; i < whole; ++i) texts_[i - first].assign(cut.entries[i]);
    return from + cut.consumed;
}

}  // namespace vorla::requests

namespace vorla::requests {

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
