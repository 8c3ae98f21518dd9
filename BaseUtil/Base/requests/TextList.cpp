#include "requests/TextList.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "requests/FieldCodec.h"

namespace vorla::requests {

namespace {

// The cut as views into `text`.
using ViewCut = TextListViews;

// What a cut found besides its entries.
struct CutEnd {
    std::size_t entries = 0;
    bool broken = false;
    bool truncated = false;
    std::size_t consumed = 0;
};

// Every list cut in this file goes through here, in one pass over the text:
// each entry is handed to `take` as a view into `text` as it is found.
template <class Take>
[[gnu::always_inline]] inline CutEnd CutEntries(std::string_view text, std::size_t fieldWidth, long count,
                                                std::size_t maxEntries, LengthRule rule, Take&& take) {
    constexpr std::size_t kDigits = 4;
    CutEnd cut;
    if (count <= 0)
        return cut;
    const std::size_t wanted = std::min(static_cast<std::size_t>(count), maxEntries);
    cut.truncated = wanted < static_cast<std::size_t>(count);
    fieldWidth = std::max(fieldWidth, text.size());
    // A length's digits must stand whole in the text (and so in the field).
    const std::size_t digitsEnd = std::min(fieldWidth, text.size());
    const char* const bytes = text.data();

    // The length in force, as its four bytes and as the step to the next entry:
    // the lines of a list are mostly of one length, and while the next length's
    // bytes are the same ones the step is taken without reading them again.
    // No step is in force before the first length has been read (a step is
    // never below four), whatever the text's first bytes are.
    std::uint32_t lengthBytes = 0;
    std::size_t step = 0;
    std::size_t pos = 0;
    std::size_t taken = 0;
    while (taken < wanted) {
        if (pos + kDigits > digitsEnd) {
            cut.broken = true;
            break;
        }
        std::uint32_t word;
        std::memcpy(&word, bytes + pos, kDigits);
        if (word != lengthBytes || step == 0) [[unlikely]] {
            // A length is four decimal digits; anything else ends the list.
            const char* d = bytes + pos;
            auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
            if (!isDigit(d[0]) || !isDigit(d[1]) || !isDigit(d[2]) || !isDigit(d[3])) {
                cut.broken = true;
                break;
            }
            const auto length = static_cast<std::size_t>((d[0] - '0') * 1000 + (d[1] - '0') * 100 +
                                                          (d[2] - '0') * 10 + (d[3] - '0'));
            if (rule == LengthRule::CountsDigits && length < kDigits) {
                cut.broken = true;
                break;
            }
            lengthBytes = word;
            step = rule == LengthRule::CountsDigits ? length : kDigits + length;
        }
        const std::size_t next = pos + step;
        if (next > fieldWidth) {
            cut.broken = true;
            break;
        }
        // Bytes past the unpacked text but inside the field were trailing blanks.
        const std::size_t textStart = pos + kDigits;
        const std::size_t textEnd = std::min(next, text.size());
        take(taken++, std::string_view(bytes + textStart, textEnd - textStart));
        pos = next;
    }
    cut.entries = taken;
    cut.consumed = pos;
    return cut;
}

void SplitViews(std::string_view text, std::size_t fieldWidth, long count, std::size_t maxEntries,
                LengthRule rule, ViewCut& cut) {
    cut.entries.clear();
    if (count > 0)
        cut.entries.reserve(std::min<std::size_t>(std::min(static_cast<std::size_t>(count), maxEntries),
                                                  std::max(fieldWidth, text.size()) / 4 + 1));
    const CutEnd end = CutEntries(text, fieldWidth, count, maxEntries, rule,
                                  [&](std::size_t, std::string_view entry) { cut.entries.push_back(entry); });
    cut.broken = end.broken;
    cut.truncated = end.truncated;
    cut.consumed = end.consumed;
}

}  // namespace

void SplitTextListViews(std::string_view text, std::size_t fieldWidth, long count, std::size_t maxEntries,
                        LengthRule rule, TextListViews& cut) {
    SplitViews(text, fieldWidth, count, maxEntries, rule, cut);
}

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
    fieldWidth = std::max(fieldWidth, text.size());
    from = std::min(from, fieldWidth);
    // One copy of the text from where the list begins; the entries are cut
    // in it.
    buffer_.assign(text.substr(std::min(from, text.size())));
    return from + CutBuffer(fieldWidth - from, count, rule, heading, parts, capacity);
}

std::size_t KeptList::CutBuffer(std::size_t fieldWidth, long count, LengthRule rule, bool heading, int parts,
                                std::size_t capacity) {
    heading_.has = false;
    heading_.text.clear();
    texts_.clear();
    textsMade_ = false;
    cut_ = broken_ = false;
    parts_ = parts < 1 ? 1 : parts;
    announced_ = count;
    if (count < 0) {
        spans_.clear();
        broken_ = true;
        return 0;
    }
    fieldWidth = std::max(fieldWidth, buffer_.size());
    const auto p = static_cast<std::size_t>(parts_);
    // Every part takes at least its four digits: the field bounds the entries.
    const std::size_t fieldBound = fieldWidth / (4 * p);
    const std::size_t limit = capacity == 0 ? fieldBound : std::min(capacity, fieldBound);
    const auto wanted = static_cast<std::size_t>(count);
    const std::size_t taken = std::min(wanted, limit);
    // The heading's first part is copied into the heading, its other parts
    // are passed over; every other part is kept as its place in the buffer.
    const std::size_t first = heading ? p : 0;
    const std::string_view text(buffer_);
    char* const bytes = buffer_.data();
    // Every part's place is written straight into the spans, sized for the most
    // the cut can take and then held to what it took (a list taken again at the
    // same size writes over its former places, nothing filled first).
    spans_.resize(taken * p);
    Span* const spans = spans_.data();
    const CutEnd cut = CutEntries(text, fieldWidth, static_cast<long>(taken * p), taken * p, rule,
                                  [&](std::size_t i, std::string_view entry) {
                                      const auto offset = static_cast<std::size_t>(entry.data() - bytes);
                                      // The part before ends in a NUL where this part's
                                      // length begins: its digits have been read.
                                      if (i > 0)
                                          bytes[offset - 4] = '\0';
                                      if (i < first) [[unlikely]] {
                                          if (i == 0)
                                              heading_.text.assign(entry);
                                          return;
                                      }
                                      spans[i - first] = {static_cast<std::uint32_t>(offset),
                                                          static_cast<std::uint32_t>(entry.size())};
                                  });
    broken_ = cut.broken;
    cut_ = taken < wanted;
    // An entry of several parts is kept whole or not at all.
    const std::size_t whole = cut.entries / p * p;
    if (whole < cut.entries)
        broken_ = true;
    if (heading && whole > 0)
        heading_.has = true;
    else
        heading_.text.clear();
    spans_.resize(whole > first ? whole - first : 0);
    // The last part kept ends in a NUL too (at the text's end, it is the NUL
    // that ends every std::string).
    if (!spans_.empty()) {
        const Span last = spans_.back();
        bytes[last.offset + last.length] = '\0';
    }
    return cut.consumed;
}

}  // namespace vorla::requests

namespace vorla::requests {

void KeptList::Clear() {
    heading_ = {};
    buffer_.clear();
    spans_.clear();
    texts_.clear();
    textsMade_ = false;
    announced_ = 0;
    cut_ = false;
    broken_ = false;
}

const std::vector<std::string>& KeptList::Texts() const {
    if (!textsMade_) {
        texts_.resize(spans_.size());
        for (std::size_t k = 0; k < spans_.size(); ++k) texts_[k].assign(TextAt(k));
        textsMade_ = true;
    }
    return texts_;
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
