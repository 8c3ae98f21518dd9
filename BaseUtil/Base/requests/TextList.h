#pragma once
// Text lists in replies: entries back to back, each a four-digit decimal
// length followed by the entry's text.
//
// A reply field that carries such a list is declared once, as a CountedList:
// its count field, its text field, the length rule, whether the first entry is
// the list's heading line, how many parts make one entry (a name and a value:
// 2), and, for a second list in the same field, the list it follows. A
// KeptList takes the list out of a record: entries are copied (nothing points
// into the record), held to the count and to the field, and a list that was
// cut (more announced than the field or the capacity holds) or broken (a length
// that is not digits, too small, or runs past the field) is flagged. The entries
// before the fault are kept.
//
//   inline constexpr CountedList<C0124Record> kAddressList{
//       .count = &C0124Record::entryCount, .text = &C0124Record::entries, .heading = true};
//   ...
//   addresses_.Take(*record_, kAddressList);       // on a delivering status
//   addresses_.Heading(), addresses_.Lines(), addresses_.Flagged()
//
// Two lists in one field: the second one's `follows` names the first, and
// taking the second begins where the first one ends.
#include <cstddef>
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

// The entries of one list, copied out of a reply.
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
        long count = record.*(list.count);
        if (list.heading && list.headingUncounted && count >= 0)
            ++count;
        return TakeText(record.*(list.text), static_cast<std::size_t>(list.Width()), count, list.rule,
                        list.heading, list.parts, list.capacity, from);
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
    std::size_t Lines() const { return parts_ ? texts_.size() / static_cast<std::size_t>(parts_) : 0; }
    const std::vector<std::string>& Texts() const { return texts_; }
    const std::string& Line(std::size_t i) const { return texts_[i * static_cast<std::size_t>(parts_)]; }
    const std::string& Part(std::size_t entry, int part) const {
        return texts_[entry * static_cast<std::size_t>(parts_) + static_cast<std::size_t>(part)];
    }
    // Every entry in order, the heading first: the form a list box takes.
    std::vector<std::string> All() const;

    bool Cut() const { return cut_; }
    bool Broken() const { return broken_; }
    bool Flagged() const { return cut_ || broken_; }

  private:
    struct HeadingLine {
        bool has = false;
        std::string text;
    };
    HeadingLine heading_;
    std::vector<std::string> texts_;
    int parts_ = 1;
    long announced_ = 0;
    bool cut_ = false;
    bool broken_ = false;
};

}  // namespace vorla::requests
