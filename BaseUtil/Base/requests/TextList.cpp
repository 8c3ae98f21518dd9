#include "requests/TextList.h"

#include <algorithm>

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

// The length a list's entries now have; out of line, so that the step from an
// entry to the next one is the length already held while the lengths agree.
[[gnu::noinline]] std::size_t NewLength(std::size_t length) {
    return length;
}

// Every list cut in this file goes through here, in one pass over the text:
// each entry is handed to `take` as a view into `text` as it is found.
template <class Take>
CutEnd CutEntries(std::string_view text, std::size_t fieldWidth, long count, std::size_t maxEntries,
                  LengthRule rule, Take&& take) {
    constexpr std::size_t kDigits = 4;
    CutEnd cut;
    if (count <= 0)
        return cut;
    const std::size_t wanted = std::min(static_cast<std::size_t>(count), maxEntries);
    cut.truncated = wanted < static_cast<std::size_t>(count);
    fieldWidth = std::max(fieldWidth, text.size());

    // Bytes past the unpacked text but inside the field were trailing blanks.
    auto slice = [&](std::size_t from, std::size_t to) {
        from = std::min(from, text.size());
        to = std::min(to, text.size());
        return text.substr(from, to - from);
    };
    auto isDigit = [](char c) { return c >= '0' && c <= '9'; };

    std::size_t pos = 0;
    // The length in force: the lines of a list are mostly of one length, and
    // while the next length is the same the step to the next entry does not
    // wait for its digits to be read (only a new length changes the step).
    std::size_t length = 0;
    while (cut.entries < wanted) {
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
        const std::size_t read = static_cast<std::size_t>((d[0] - '0') * 1000 + (d[1] - '0') * 100 +
                                                          (d[2] - '0') * 10 + (d[3] - '0'));
        if (read != length) [[unlikely]]
            length = NewLength(read);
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
        take(cut.entries++, slice(textStart, next));
        pos = next;
    }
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
    spans_.clear();
    texts_.clear();
    textsMade_ = false;
    cut_ = broken_ = false;
    parts_ = parts < 1 ? 1 : parts;
    announced_ = count;
    if (count < 0) {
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
    spans_.reserve(taken * p);
    const CutEnd cut = CutEntries(text, fieldWidth, static_cast<long>(taken * p), taken * p, rule,
                                  [&](std::size_t i, std::string_view entry) {
                                      if (i < first) {
                                          if (i == 0)
                                              heading_.text.assign(entry);
                                          return;
                                      }
                                      spans_.push_back({static_cast<std::uint32_t>(entry.data() - text.data()),
                                                        static_cast<std::uint32_t>(entry.size())});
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
    // Each part ends in a NUL where the next part's length begins (or at the
    // text's end), once every length has been read.
    char* bytes = buffer_.data();
    for (const Span& span : spans_) bytes[span.offset + span.length] = '\0';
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
