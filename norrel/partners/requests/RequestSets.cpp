/*
 * Fills one request record per call, runs it, and keeps or exposes what the reply leaves behind.
 * Methods with a caller-named sub-function check its length, put it into a local row and hand
 * RunRow a lambda that writes the keys. The two paging classes only store a filter here, to be
 * copied into a record later. Some results are read straight from the live record, so they last
 * only until it is cleared or used again; others are copied into members by a Keep method. The
 * lambdas capture by reference and are valid only while the call that made them is running.
 */
#include "norrel/partners/requests/RequestSets.h"

#include <algorithm>

namespace vorla::norrel {

using requests::Delivered;
using requests::Extra;
using requests::FirstTooLong;
using requests::kLibraryCodeWidth;
using requests::Send;

namespace {
// Longest sub-function accepted, in characters: "B-BORROW" takes eight, a name of ten still passes
// and one of eleven is refused.
constexpr std::size_t kSubFunctionWidth = 10;
}

// C0862 ---------------------------------------------------------------------

C0862Request::C0862Request() = default;

// Call picks a row by position: index 0 blanks the record before the keys go in, index 1 sends it
// as the caller left it. Swapping the rows would wipe a prepared record for Ds and carry old
// fields into the other operations.
const std::array<C0862Request::Row, 2> C0862Request::kOperations{{
    {1, "", Send::Blank},
    {2, "DS", Send::AsLeft},
}};

// The keys arrive as a function, not as values already written, because a blanking row clears the
// record first and would erase anything set earlier.
RequestResult& C0862Request::Call(RequestResult& out, bool blank, std::string_view subFunction,
                                  const std::string& library, const std::function<void()>& keys) {
    if (subFunction.size() > kSubFunctionWidth)
        return RefuseMisfit(out, "sub-function");
    // A copy, since the table is const and shared by every call; only the copy takes the caller's
    // sub-function.
    Row row = kOperations[blank ? 0 : 1];
    row.subFunction = subFunction;
    return RunRow(out, row, library, keys);
}

RequestResult& C0862Request::Execute(RequestResult& out, const std::string& library,
                                     std::string_view subFunction, long number) {
    // Only the number is set, so the remaining keys go out blank.
    return Call(out, true, subFunction, library, [&] { record_->number = number; });
}

RequestResult& C0862Request::BBorrow(RequestResult& out, const std::string& library, const std::string& unit,
                                     const std::string& key1, const std::string& key2) {
    return Call(out, true, "B-BORROW", library, [&] {
        record_->unit = unit;
        record_->key1 = key1;
        record_->key2 = key2;
    });
}

RequestResult& C0862Request::BLend(RequestResult& out, const std::string& library, const std::string& unit,
                                   const std::string& key1, const std::string& key2) {
    return Call(out, true, "B-LEND", library, [&] {
        record_->unit = unit;
        record_->key1 = key1;
        record_->key2 = key2;
    });
}

// Takes the same keys as BBorrow plus the number of a found set, which BBorrow leaves blank.
RequestResult& C0862Request::FBorrow(RequestResult& out, const std::string& library, const std::string& unit,
                                     const std::string& key1, const std::string& key2, long foundSet) {
    return Call(out, true, "F-BORROW", library, [&] {
        record_->unit = unit;
        record_->key1 = key1;
        record_->key2 = key2;
        record_->foundSetNumber = foundSet;
    });
}

RequestResult& C0862Request::FLend(RequestResult& out, const std::string& library, const std::string& unit,
                                   const std::string& key1, const std::string& key2, long foundSet) {
    return Call(out, true, "F-LEND", library, [&] {
        record_->unit = unit;
        record_->key1 = key1;
        record_->key2 = key2;
        record_->foundSetNumber = foundSet;
    });
}

// Puts its search terms in key3 and key4, not in the key1 and key2 that the B- and F- operations
// fill, and adds a code.
RequestResult& C0862Request::ExecuteSearchBorrow(RequestResult& out, const std::string& library,
                                                 const std::string& unit, std::string_view subFunction,
                                                 const std::string& code, const std::string& key3,
                                                 const std::string& key4) {
    return Call(out, true, subFunction, library, [&] {
        record_->unit = unit;
        record_->code = code;
        record_->key3 = key3;
        record_->key4 = key4;
    });
}

RequestResult& C0862Request::ExecuteNumberBorrow(RequestResult& out, const std::string& library,
                                                 const std::string& unit, std::string_view subFunction,
                                                 const std::string& code, long number) {
    return Call(out, true, subFunction, library, [&] {
        record_->unit = unit;
        record_->code = code;
        record_->number = number;
    });
}

RequestResult& C0862Request::ExecuteListBorrow(RequestResult& out, const std::string& library,
                                               const std::string& unit, std::string_view subFunction,
                                               const std::string& code, const std::vector<long>& numbers) {
    // Exactly kMaxNumbers entries still fit. A longer list is refused whole, before Call runs,
    // instead of being sent in part.
    if (numbers.size() > kMaxNumbers)
        return RefuseMisfit(out, "numbers");
    return Call(out, true, subFunction, library, [&] {
        record_->unit = unit;
        record_->code = code;
        // The list carries the request numbers here, so the single number field is held at zero.
        record_->number = 0;
        requests::PutList(record_->numbers, record_->numberCount, numbers);
    });
}

// The one operation here that passes false for blank: fields other than the number list keep what
// the caller put in the record, so it must be prepared beforehand.
RequestResult& C0862Request::Ds(RequestResult& out, const std::string& library,
                                const std::vector<long>& numbers) {
    if (numbers.size() > kMaxNumbers)
        return RefuseMisfit(out, "numbers");
    return Call(out, false, "DS", library,
                [&] { requests::PutList(record_->numbers, record_->numberCount, numbers); });
}

// C0863 ---------------------------------------------------------------------

C0863Request::C0863Request() = default;

// The values are stored even when one is too long; the outcome of the width check goes to
// InputsFit separately. The unit and list key widths come from the record's own layout, so they
// follow a change to its fields.
void C0863Request::SetFilter(const std::string& library, const std::string& unit, long setNumber,
                             const std::string& listKey) {
    library_ = library;
    unit_ = unit;
    setNumber_ = setNumber;
    listKey_ = listKey;
    InputsFit(FirstTooLong({{library, kLibraryCodeWidth, "library"},
                            {unit, C0863Record::Place(&C0863Record::unit).width, "unit"},
                            {listKey, C0863Record::Place(&C0863Record::listKey).width, "list key"}}));
}

// Copies the stored filter into the record it is handed. The library is not copied here, although
// SetFilter keeps it too.
void C0863Request::FillInputs(C0863Record& r) {
    r.unit = unit_;
    r.setNumber = setNumber_;
    r.listKey = listKey_;
}

// C0864 ---------------------------------------------------------------------

C0864Request::C0864Request() = default;

const std::array<C0864Request::Row, 1> C0864Request::kOperations{
    {{1, "", Send::Blank, Extra::Without, Delivered::OnZero, nullptr, &C0864Request::Keep}}};

RequestResult& C0864Request::Execute(RequestResult& out, std::string_view subFunction,
                                     const std::string& library, const std::string& unit,
                                     const std::string& option) {
    if (subFunction.size() > kSubFunctionWidth)
        return RefuseMisfit(out, "sub-function");
    Row row = kOperations[0];
    row.subFunction = subFunction;
    return RunRow(out, row, library, [&] {
        record_->unit = unit;
        record_->option = option;
    });
}

// Copies both node lists out of the record, replacing those of an earlier reply. The counts come
// from the reply, so they are bounded before they serve as iterator offsets.
void C0864Request::Keep() {
    const C0864Record& r = *record_;
    // Must come before both calls of held, which only ever raise the flag; otherwise a bad count
    // from an earlier reply would still show.
    flagged_ = false;
    auto held = [&](long count) {
        if (count < 0 || count > C0864Record::kNodes)
            flagged_ = true;
        // A count of -1 becomes 0 and one above kNodes becomes kNodes, both flagged; without the
        // clamp the copy would run outside the array.
        return static_cast<std::size_t>(std::clamp<long>(count, 0, C0864Record::kNodes));
    };
    const std::size_t statuses = held(r.statusCount);
    const std::size_t messages = held(r.messageCount);
    statusNodes_.assign(r.statusNodes.begin(), r.statusNodes.begin() + static_cast<std::ptrdiff_t>(statuses));
    messageNodes_.assign(r.messageNodes.begin(),
                         r.messageNodes.begin() + static_cast<std::ptrdiff_t>(messages));
}

// C0867 ---------------------------------------------------------------------

C0867Request::C0867Request() = default;

// The library is the only text in this filter, so it is the only value measured.
void C0867Request::SetFilter(const std::string& library, long requestNumber) {
    library_ = library;
    requestNumber_ = requestNumber;
    InputsFit(FirstTooLong({{library, kLibraryCodeWidth, "library"}}));
}

// Clears the record and the page together, so lines of an earlier list do not outlive the record
// they came from.
void C0867Request::Reset() {
    record_->Clear();
    ClearPage();
}

// C0874 ---------------------------------------------------------------------

C0874Request::C0874Request() = default;

const std::array<C0874Request::Row, 1> C0874Request::kOperations{{{1, "", Send::Blank}}};

RequestResult& C0874Request::Execute(RequestResult& out, const std::string& library, long number,
                                     const std::string& kind) {
    // Five characters are allowed, enough for "BOR" and "LEND"; a longer kind is refused before
    // the operation runs.
    if (kind.size() > static_cast<std::size_t>(kKindWidth))
        return RefuseMisfit(out, "kind");
    return RunOperation(out, kOperations, 1, library, [&] {
        record_->requestNumber = number;
        record_->kind = kind;
    });
}

void C0874Request::Reset() {
    record_->Clear();
}

// Pairs codes and names by index, as copies that stay valid after the record changes. The first
// empty code ends the list, so codes "A", "B", "", "C" give two pairs.
std::vector<std::pair<std::string, std::string>> C0874Request::Statuses() const {
    std::vector<std::pair<std::string, std::string>> out;
    for (std::size_t i = 0; i < record_->codes.size() && !record_->codes[i].empty(); ++i)
        out.emplace_back(record_->codes[i], record_->names[i]);
    return out;
}

// C0875 ---------------------------------------------------------------------

C0875Request::C0875Request() = default;

RequestResult& C0875Request::Execute(RequestResult& out, const std::string& library, const std::string& unit,
                                     std::string_view subFunction, long setNumber, long number) {
    if (subFunction.size() > kSubFunctionWidth)
        return RefuseMisfit(out, "sub-function");
    // Built on the spot, as nothing but the sub-function varies and the record is blanked each
    // time.
    Row row{1, subFunction, Send::Blank};
    return RunRow(out, row, library, [&] {
        record_->unit = unit;
        record_->setNumber = setNumber;
        record_->number = number;
    });
}

// Counts from 1: index 1 reads counters[0] and kCounters reads the last. Anything outside that
// range gives an empty string.
std::string C0875Request::Counter(int index) const {
    if (index < 1 || index > C0875Record::kCounters)
        return {};
    return record_->counters[static_cast<std::size_t>(index - 1)];
}

// C0877 ---------------------------------------------------------------------

C0877Request::C0877Request() = default;

RequestResult& C0877Request::ExecuteBorrow(RequestResult& out, const std::string& library,
                                           const std::string& unit, std::string_view subFunction,
                                           const std::string& status, const std::string& displayOption,
                                           long lastPosition) {
    if (subFunction.size() > kSubFunctionWidth)
        return RefuseMisfit(out, "sub-function");
    // Callers pass the last position they already hold, and -1 for a first call. Both -1 and 0
    // start at 1, 40 starts at 41, and -2 gives -1, which is refused below.
    const long start = lastPosition == -1 ? 1 : lastPosition + 1;
    // A start the field cannot carry would go out cut and repeat earlier parts.
    if (start < 1 || start > kMaxStart)
        return RefuseMisfit(out, "start position");
    Row row{1, subFunction, Send::Blank, Extra::Without, Delivered::OnZero, nullptr, &C0877Request::Keep};
    return RunRow(out, row, library, [&] {
        record_->unit = unit;
        record_->statusCode = status;
        record_->displayOption = displayOption;
        record_->startPosition = start;
    });
}

void C0877Request::Keep() {
    entries_.Take(*record_, kEntries);
    // Exactly "Y" means more entries follow; a blank or any other value ends the listing.
    more_ = record_->moreFlag == "Y";
}

}  // namespace vorla::norrel
