/*
 * Fills and runs the item history calls and keeps what their replies deliver. C0146 stores its
 * inputs first and writes them into the record when its paged base class asks for them. C0152 and
 * C0902 pick a row of their operation table by number; the row says whether the record is blanked
 * and which member functions run at the start and on delivery.
 */
#include "requests/ItemHistoryServices.h"

#include <algorithm>

namespace vorla::requests {

// C0146 ---------------------------------------------------------------------

void C0146Request::SetInput(const std::string& library, long documentNumber, long itemSequence) {
    // Stored rather than written to the record, since the list is read page by page and each
    // request needs the same inputs again.
    library_ = library;
    documentNumber_ = documentNumber;
    itemSequence_ = itemSequence;
}

// Writes only the item's key; the position and count fields belong to the paging described by
// kPage.
void C0146Request::FillInputs(C0146Record& r) {
    r.documentNumber = documentNumber_;
    r.itemSequence = itemSequence_;
}

// C0152 ---------------------------------------------------------------------

const std::array<C0152Request::Row, 2> C0152Request::kOperations{{
    {1, "", Send::Blank, Extra::Without, Delivered::OnZero, nullptr, &C0152Request::KeepText},
    {2, "HISTORY", Send::Blank, Extra::Without, Delivered::OnZero, nullptr, &C0152Request::KeepText},
}};

void C0152Request::KeepText() {
    text_ = record_->text;
}

RequestResult& C0152Request::Execute(RequestResult& out, const std::string& library, long documentNumber,
                                     long itemSequence) {
    // The 1 is the number in the first column of kOperations, not an index. The history sequence
    // stays blank.
    return RunOperation(out, kOperations, 1, library, [&] {
        record_->documentNumber = documentNumber;
        record_->itemSequence = itemSequence;
    });
}

RequestResult& C0152Request::History(RequestResult& out, const std::string& library, long documentNumber,
                                     long itemSequence, long historySequence) {
    return RunOperation(out, kOperations, 2, library, [&] {
        record_->documentNumber = documentNumber;
        record_->itemSequence = itemSequence;
        record_->historySequence = historySequence;
    });
}

// C0902 ---------------------------------------------------------------------

const std::array<C0902Request::Row, 2> C0902Request::kOperations{{
    {1, "GET", Send::Blank, Extra::Without},
    {2, "CHANGE", Send::AsLeft, Extra::With, Delivered::OnZero, &C0902Request::StartChange,
     &C0902Request::KeepCounts},
}};

// Zeroed at the start so that a failed CHANGE does not show the counts of an earlier one.
void C0902Request::StartChange() {
    firstCount_ = 0;
    secondCount_ = 0;
}

void C0902Request::KeepCounts() {
    // The server answers the two counts in the first ten characters of its error text.
    std::string counts = record_->header.errorText;
    // Works on a copy, so the record keeps its error text. Padding to ten characters keeps both
    // reads below inside the string when the text is shorter.
    counts.resize(10, ' ');
    // Five characters per count: "0001200003" gives 12 and 3.
    firstCount_ = FieldCodec::UnpackLong(counts.data(), 5);
    secondCount_ = FieldCodec::UnpackLong(counts.data() + 5, 5);
}

RequestResult& C0902Request::Get(RequestResult& out, const std::string& library, long documentNumber,
                                 long itemSequence) {
    return RunOperation(out, kOperations, 1, library, [&] {
        record_->documentNumber = documentNumber;
        record_->itemSequence = itemSequence;
    });
}

RequestResult& C0902Request::Change(RequestResult& out, const std::string& library, long documentNumber,
                                    const std::vector<long>& itemSequences, const C0902Record* own) {
    // Exactly 100 items pass and 101 are refused. The refusal comes before RunOperation, so the
    // counts of the last CHANGE stay as they were.
    if (itemSequences.size() > C0902Record::kMaxItems)
        return RefuseMisfit(out, "item sequences");
    return RunOperation(
        out, kOperations, 2, library,
        [&] {
            C0902Record& r = *record_;
            r.documentNumber = documentNumber;
            // The items are named by the list below, so a single sequence left by an earlier Get
            // must not go along.
            r.itemSequence = 0;
            PutList(r.itemSequences, r.itemCount, itemSequences);
        },
        own);
}

// Constructors out of line, so that this library instantiates every record
// (and registers its wire length) whether or not a program calls it.
C0146Request::C0146Request() = default;
C0152Request::C0152Request() = default;
C0902Request::C0902Request() = default;

}  // namespace vorla::requests
