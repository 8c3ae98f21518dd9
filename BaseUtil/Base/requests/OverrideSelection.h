#pragma once
// The override selection of the requests whose checks staff may override.
#include <array>
#include <string>
#include <string_view>

namespace vorla::requests {

// The override selection: a 2-digit count and forty 4-digit check numbers,
// 162 "0" characters when empty. A reply's selection is read into one of
// these and merged into the one a request keeps, which goes out again with
// the next call so that confirmed checks are not raised twice.
//
// Whatever the text holds, a selection never holds more than 40 numbers: a
// count above 40 reads as 40, a slot that is not four digits reads as 0, and
// merging stops when the 40 slots are full.
class OverrideSelection {
  public:
    static constexpr int kWidth = 162;
    static constexpr int kMaxCodes = 40;

    OverrideSelection() = default;  // empty: 162 zero digits
    static OverrideSelection Read(std::string_view text);

    void Clear() { *this = OverrideSelection(); }
    // Appends every number of `given` that is not 0 and not already held, in
    // the given order, while slots are free. Numbers are compared with those
    // held before the merge, so two equal numbers of one reply both go in.
    void Merge(const OverrideSelection& given);
    void Merge(std::string_view givenText) { Merge(Read(givenText)); }

    int Count() const { return count_; }
    int Code(int index) const;  // 0 outside the count
    // The 162-character wire text.
    std::string Text() const;

    bool operator==(const OverrideSelection&) const = default;

  private:
    int count_ = 0;
    std::array<int, kMaxCodes> codes_{};
};

}  // namespace vorla::requests
