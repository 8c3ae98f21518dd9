#pragma once
// Text lists in replies: entries back to back, each a four-digit decimal
// length followed by the entry's text.
//
// A reply field that carries such a list is declared once, as a CountedList:
// its count field, its text field, the length rule, whether the first entry is
// the list's heading line, how many parts make one entry (a name and a value:
// 2), and, for a second list in the same field, the list it follows. A
// KeptList takes the list out of a record: the entries are kept in one buffer
// of the list's own (nothing points into the record), held to the count and to
// the field, and a list that was cut (more announced than the field or the
// capacity holds) or broken (a length that is not digits, too small, or runs
// past the field) is flagged. The entries before the fault are kept.
//
//   inline constexpr CountedList<C0124Record> kAddressList{
//       .count = &C0124Record::entryCount, .text = &C0124Record::entries, .heading = true};
//   ...
//   addresses_.Take(*record_, kAddressList);       // on a delivering status
//   addresses_.Heading(), addresses_.Lines(), addresses_.Flagged()
//
// Two lists in one field: the second one's `follows` names the first, and
// taking the second begins where the first one ends.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "requests/ServiceRecord.h"

namespace vorla::requests {

enum class LengthRule {
    CountsDigits,  // the length counts its own four digits (the rule)
    TextOnly,      // the length counts only the text after the digits
};

struct TextListCut {
    std::vector<std::string> entries;
    bool broken = false;       // a length was not a number, too small, or ran past the field
    bool truncated = false;    // more entries were announced than were taken
    std::size_t consumed = 0;  // where the entry after the last one taken begins
};

// Cuts up to min(count, maxEntries) entries from `text`, the unpacked content
// of a field `fieldWidth` wide (trailing blanks may have been cut from it, so
// an entry may reach past its end but never past the field). Stops at the
// first broken entry (a length that is not four digits, too small, or runs
// past the field) and keeps those before it. Where a second list follows
// in the same field, it begins at `consumed`.
TextListCut SplitTextList(std::string_view text, std::size_t fieldWidth, long count, std::size_t maxEntries,
                          LengthRule rule = LengthRule::CountsDigits);

// The same cut as views into `text`, nothing copied: for a caller that keeps
// the text itself (a list joined from many pages). `cut` is reused.
struct TextListViews {
    std::vector<std::string_view> entries;
    bool broken = false;
    bool truncated = false;
    std::size_t consumed = 0;
};
void SplitTextListViews(std::string_view text, std::size_t fieldWidth, long count, std::size_t maxEntries,
                        LengthRule rule, TextListViews& cut);

// One declared list in a reply record R.
template <class R>
struct CountedList {
    long R::*count = nullptr;        // how many entries the reply announces
    std::string R::*text = nullptr;  // the field the entries stand in
    LengthRule rule = LengthRule::CountsDigits;
    bool heading = false;                  // the first entry is the list's heading line
    bool headingUncounted = false;         // the count names the entries after the heading
    int parts = 1;                         // length-prefixed parts per entry (pairs: 2, triples: 3)
    std::size_t capacity = 0;              // entries kept at most; 0: whatever the field holds
    const CountedList* follows = nullptr;  // the list this one follows in the same field

    // The text field's width, from the record's own field list.
    constexpr int Width() const { return R::Place(text).width; }
};

// One kept entry: a view into its list's one buffer, where a NUL ends it, so
// that it also reads as a C text. It stays valid until the list is taken
// again, cleared or destroyed; a caller that keeps it longer copies it (it
// converts to a std::string).
class KeptText : public std::string_view {
  public:
    constexpr KeptText() = default;
    constexpr KeptText(const char* text, std::size_t length) : std::string_view(text, length) {}
    const char* c_str() const { return data(); }
    operator std::string() const { return std::string(data(), size()); }
    // A piece of an entry is a text of its own, as a std::string's piece is.
    std::string substr(size_type pos = 0, size_type n = npos) const {
        return std::string(std::string_view::substr(pos, n));
    }

    friend std::string operator+(const KeptText& a, std::string_view b) { return Joined(a, b); }
    friend std::string operator+(std::string_view a, const KeptText& b) { return Joined(a, b); }
    friend std::string operator+(const KeptText& a, const KeptText& b) { return Joined(a, b); }
    friend std::string operator+(const std::string& a, const KeptText& b) { return Joined(a, b); }
    friend std::string operator+(const KeptText& a, const std::string& b) { return Joined(a, b); }
    friend std::string operator+(const char* a, const KeptText& b) { return Joined(a, b); }
    friend std::string operator+(const KeptText& a, const char* b) { return Joined(a, b); }
    friend std::string operator+(const KeptText& a, char b) { return Joined(a, std::string_view(&b, 1)); }
    friend std::string operator+(char a, const KeptText& b) { return Joined(std::string_view(&a, 1), b); }

  private:
    static std::string Joined(std::string_view a, std::string_view b) {
        std::string joined;
        joined.reserve(a.size() + b.size());
        joined.append(a);
        joined.append(b);
        return joined;
    }
};

// The entries of one list out of a reply, kept in one buffer: the list's text
// copied once (or moved out of its record) with a NUL after each entry, and
// each entry's place in it.
class KeptList {
  public:
    // Replaces the kept entries by the list in `record`; a list that follows
    // another in the same field begins where that one ends. Returns where in
    // the text field this list ended.
    template <class R>
    std::size_t Take(const R& record, const CountedList<R>& list, std::size_t from = 0) {
        if (list.follows != nullptr && from == 0) {
            KeptList first;
            from = first.Take(record, *list.follows);
        }
        return TakeText(record.*(list.text), static_cast<std::size_t>(list.Width()), CountOf(record, list),
                        list.rule, list.heading, list.parts, list.capacity, from);
    }
    // The same for a list that is alone in its field, without a copy: the
    // field's text moves into the list and the record's text is left empty
    // (its storage the list's former buffer), as a reply field that the next
    // request sends blank.
    template <class R>
    void TakeOut(R& record, const CountedList<R>& list) {
        std::string& text = record.*(list.text);
        const std::size_t width = std::max(static_cast<std::size_t>(list.Width()), text.size());
        std::swap(buffer_, text);
        text.clear();
        CutBuffer(width, CountOf(record, list), list.rule, list.heading, list.parts, list.capacity);
    }
    // The same from a text already out of its record.
    std::size_t TakeText(std::string_view text, std::size_t fieldWidth, long count, LengthRule rule,
                         bool heading, int parts = 1, std::size_t capacity = 0, std::size_t from = 0);

    void Clear();

    // The count as the reply gave it (the heading included).
    long Announced() const { return announced_; }
    // Entries taken, the heading included, counting an entry of several parts once.
    std::size_t Size() const { return (heading_.has ? 1 : 0) + Lines(); }
    bool Empty() const { return Size() == 0; }
    // The heading line (empty without one).
    const std::string& Heading() const { return heading_.text; }
    bool HasHeading() const { return heading_.has; }
    // The entries after the heading; with parts > 1, Part(i, k) reads them.
    std::size_t Lines() const { return parts_ ? spans_.size() / static_cast<std::size_t>(parts_) : 0; }
    KeptText Line(std::size_t i) const { return TextAt(i * static_cast<std::size_t>(parts_)); }
    KeptText Part(std::size_t entry, int part) const {
        return TextAt(entry * static_cast<std::size_t>(parts_) + static_cast<std::size_t>(part));
    }
    // Every part of every entry after the heading as its own text, made at the
    // first call after a take (for callers that keep or join the texts; like
    // the list's other readers, not to be called from two threads at once).
    const std::vector<std::string>& Texts() const;
    // Every entry in order, the heading first: the form a list box takes.
    std::vector<std::string> All() const;

    bool Cut() const { return cut_; }
    bool Broken() const { return broken_; }
    bool Flagged() const { return cut_ || broken_; }

  private:
    template <class R>
    static long CountOf(const R& record, const CountedList<R>& list) {
        long count = record.*(list.count);
        if (list.heading && list.headingUncounted && count >= 0)
            ++count;
        return count;
    }
    // Cuts the entries out of buffer_ (from its start) in place.
    std::size_t CutBuffer(std::size_t fieldWidth, long count, LengthRule rule, bool heading, int parts,
                          std::size_t capacity);
    KeptText TextAt(std::size_t k) const {
        const Span span = spans_[k];
        return KeptText(buffer_.data() + span.offset, span.length);
    }

    struct HeadingLine {
        bool has = false;
        std::string text;
    };
    struct Span {
        std::uint32_t offset = 0;
        std::uint32_t length = 0;
    };
    HeadingLine heading_;
    std::string buffer_;       // the list's text, a NUL after each entry
    std::vector<Span> spans_;  // the entries after the heading, part by part
    mutable std::vector<std::string> texts_;
    mutable bool textsMade_ = false;
    int parts_ = 1;
    long announced_ = 0;
    bool cut_ = false;
    bool broken_ = false;
};

}  // namespace vorla::requests
