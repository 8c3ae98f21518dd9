/*
 * Exchanges single-record messages about existing loans with the server. In each operation table a
 * row ties an operation number to its sub-function, to whether the record goes out blanked or as
 * left, and to the members run around the exchange. The public methods check what would not fit,
 * then hand over a lambda that fills the inputs, and the keep functions copy results out of
 * record_ once a reply counts as delivered. Rows marked AsLeft build on what an earlier GET and
 * the form put into the record, so order matters there. C0414 works differently: it stores its
 * query and lets the paging base class ask for the inputs.
 */
#include "pelvo/requests/LoanRecordServices.h"

#include <algorithm>

#include "requests/FieldCodec.h"

namespace vorla::pelvo {

using requests::Delivered;
using requests::Extra;
using requests::FieldCodec;
using requests::FirstTooLong;
using requests::kLibraryCodeWidth;

namespace {

// A money field has no sign: a negative amount would go out as another amount.
bool AmountFits(vorla::Money amount, const requests::FieldPlace& place) {
    return FieldCodec::FitsMoney(amount, place.width);
}

}  // namespace

// C0423 ---------------------------------------------------------------------

const std::array<C0423Request::Row, 5> C0423Request::kOperations{{
    {kGet, "GET", requests::Send::Blank, Extra::Without, Delivered::OnZero, nullptr, &C0423Request::Keep},
    {kPut, "PUT", requests::Send::AsLeft, Extra::Without, Delivered::OnZero, nullptr, &C0423Request::Keep},
    {kDelete, "DELETE", requests::Send::Blank, Extra::Without, Delivered::OnZero, nullptr,
     &C0423Request::Keep},
    {kLost, "LOST", requests::Send::Blank, Extra::Without, Delivered::OnZero, nullptr, &C0423Request::Keep},
    {kClaim, "CLAIM", requests::Send::Blank, Extra::Without, Delivered::OnZero, nullptr, &C0423Request::Keep},
}};

// Finds the row by its number rather than by its place in the table. A number without a row, such
// as 0 or 6, sends nothing and comes back as a value that does not fit, naming "operation".
RequestResult& C0423Request::Execute(RequestResult& out, const std::string& library, int operation,
                                     long documentNumber, long itemSequence, vorla::Money amount,
                                     const C0423Record* own) {
    for (const Row& row : kOperations)
        if (row.number == operation)
            return Send(out, library, row, documentNumber, itemSequence, amount, own);
    return SetResult(out, requests::kStatusValueDoesNotFit, 0, {}, "operation");
}

// Builds a row on the spot for a sub-function the table lacks. Its number 0 lies outside Op, and
// AsLeft means the caller must have the rest of the record ready before calling.
RequestResult& C0423Request::Execute(RequestResult& out, const std::string& library,
                                     const std::string& subFunction, long documentNumber, long itemSequence,
                                     vorla::Money amount) {
    const Row row{0,       subFunction,        requests::Send::AsLeft, Extra::Without, Delivered::OnZero,
                  nullptr, &C0423Request::Keep};
    return Send(out, library, row, documentNumber, itemSequence, amount, nullptr);
}

RequestResult& C0423Request::Send(RequestResult& out, const std::string& library, const Row& row,
                                  long documentNumber, long itemSequence, vorla::Money amount,
                                  const C0423Record* own) {
    // Tested before RunRow, so a refused amount is never written into the record. The test covers
    // each operation; those without a price pass an empty amount.
    if (!AmountFits(amount, C0423Record::Place(&C0423Record::replacementCost)))
        return RefuseMisfit(out, "replacement cost");
    return RunRow(
        out, row, library,
        [&] {
            // Key and amount come from the arguments for every operation, including PUT, which
            // otherwise sends the record as left: a cost put into the record beforehand is
            // replaced by the amount passed here.
            record_->documentNumber = documentNumber;
            record_->itemSequence = itemSequence;
            record_->replacementCost = amount;
        },
        own);
}

// C0450 ---------------------------------------------------------------------

const std::array<C0450Request::Row, 2> C0450Request::kOperations{{
    {kGet, "GET", requests::Send::Blank, Extra::Without, Delivered::OnZero, &C0450Request::StartGet,
     &C0450Request::KeepAmount},
    {kPut, "PUT", requests::Send::Blank, Extra::Without, Delivered::OnZero, nullptr, &C0450Request::KeepFile},
}};

// StartGet zeroes amount_ and only a status 0 reply refills it, so the price of the previous loan
// cannot linger after a failed GET.
RequestResult& C0450Request::Get(RequestResult& out, const std::string& library, long documentNumber,
                                 long itemSequence) {
    return RunOperation(out, kOperations, kGet, library, [&] {
        record_->documentNumber = documentNumber;
        record_->itemSequence = itemSequence;
    });
}

RequestResult& C0450Request::Put(RequestResult& out, const std::string& library, long documentNumber,
                                 long itemSequence, const PrintoutParams& params) {
    // The value tested is the member, which SetAmount may have changed since GET: if GET kept 4500
    // and the form set 3000, then 3000 is tested and sent. Since the PUT row blanks the record,
    // the price has to be written again below.
    if (!AmountFits(amount_, C0450Record::Place(&C0450Record::replacementCost)))
        return RefuseMisfit(out, "replacement cost");
    return RunOperation(out, kOperations, kPut, library, [&] {
        record_->printout.Apply(params);
        record_->documentNumber = documentNumber;
        record_->itemSequence = itemSequence;
        record_->replacementCost = amount_;
    });
}

// C0414 ---------------------------------------------------------------------

C0414Request::C0414Request() = default;

// Any kind other than kItems selects the loans, so 0 and 2 act alike. The values are stored even
// when one is too long; the result handed to InputsFit is what holds back the fetches until a
// query that fits is set.
bool C0414Request::SetQuery(int kind, const std::string& library, const std::string& sortType,
                            long documentNumber, long itemSequence) {
    library_ = library;
    subFunction_ = kind == kItems ? "ITEM" : "LOAN";
    sortType_ = sortType;
    documentNumber_ = documentNumber;
    itemSequence_ = itemSequence;
    return InputsFit(
        FirstTooLong({{library, kLibraryCodeWidth, "library code"},
                      {sortType, C0414Record::Place(&C0414Record::sortCode).width, "sort type"}}));
}

// Writes the stored query for a fetch. Zeroing spareNumber_ here means that a fetch which delivers
// no page leaves 0 and not the number of the page before; KeepPage sets it again.
void C0414Request::FillInputs(C0414Record& r) {
    r.documentNumber = documentNumber_;
    r.itemSequence = itemSequence_;
    r.sortCode = sortType_;
    spareNumber_ = 0;
}

// C0413 ---------------------------------------------------------------------

const std::array<C0413Request::Row, 1> C0413Request::kOperations{{
    {1, "", requests::Send::Blank, Extra::Without, Delivered::OnZero, &C0413Request::Start,
     &C0413Request::Keep},
}};

RequestResult& C0413Request::Execute(RequestResult& out, const std::string& library, long documentNumber,
                                     long itemSequence, const std::string& sortType) {
    return RunOperation(out, kOperations, 1, library, [&] {
        record_->documentNumber = documentNumber;
        record_->itemSequence = itemSequence;
        record_->sortCode = sortType;
        // Held apart from key_ until the reply arrives: Start has emptied key_, and Keep copies
        // sent_ into it only on status 0.
        sent_ = {documentNumber, itemSequence};
    });
}

// C0462 ---------------------------------------------------------------------

const std::array<C0462Request::Row, 1> C0462Request::kOperations{{
    {1, "", requests::Send::Blank, Extra::Without, Delivered::OnZero, nullptr, &C0462Request::Keep},
}};

// Keep saves just the text. Renewable reads record_ itself, so its answer has to be taken before
// the next call blanks the record.
RequestResult& C0462Request::Execute(RequestResult& out, const std::string& library, long documentNumber,
                                     long itemSequence) {
    return RunOperation(out, kOperations, 1, library, [&] {
        record_->documentNumber = documentNumber;
        record_->itemSequence = itemSequence;
    });
}

// C0401 ---------------------------------------------------------------------

const std::array<C0401Request::Row, 2> C0401Request::kOperations{{
    {1, "GET", requests::Send::Blank, Extra::Without, Delivered::OnZero, &C0401Request::StartGet,
     &C0401Request::KeepGet},
    {2, "PUT", requests::Send::Blank, Extra::Without, Delivered::OnZeroOrField, &C0401Request::StartPut,
     &C0401Request::KeepPut},
}};

RequestResult& C0401Request::Get(RequestResult& out, const std::string& library,
                                 const std::string& subLibrary, long date) {
    return RunOperation(out, kOperations, 1, library, [&] {
        record_->subLibrary = subLibrary;
        record_->date = date;
    });
}

// Writes entries_ under the sub-library and date passed in, not under the ones the last GET kept,
// so the caller decides whose table is replaced.
RequestResult& C0401Request::Put(RequestResult& out, const std::string& library,
                                 const std::string& subLibrary, long date) {
    // The forms can grow the vector freely while the record has a fixed number of places: 500
    // entries go out, 501 are refused before anything is copied.
    if (entries_.size() > static_cast<std::size_t>(C0401Record::kMaxEntries))
        return RefuseMisfit(out, "entry count");
    return RunOperation(out, kOperations, 2, library, [&] {
        C0401Record& r = *record_;
        r.subLibrary = subLibrary;
        r.date = date;
        requests::PutList(r.entries, r.entryCount, entries_);
    });
}

// Empties the table at the start of a GET, so a failed one leaves no entries to edit, while
// SubLibrary and Date still name the last table read.
void C0401Request::StartGet() {
    entries_.clear();
    entriesCut_ = false;
}

void C0401Request::KeepGet() {
    const C0401Record& r = *record_;
    subLibrary_ = r.subLibrary;
    date_ = r.date;
    // The server's count is not taken on trust, as it sets the end of the copy below. An announced
    // 620 copies 500 entries and sets entriesCut_; a count of -3 copies none.
    const long count = std::clamp<long>(r.entryCount, 0, C0401Record::kMaxEntries);
    entriesCut_ = r.entryCount > C0401Record::kMaxEntries;
    entries_.assign(r.entries.begin(), r.entries.begin() + count);
}

// Runs for status 0 as well as for a field error. On 0 failingEntry_ stays at the -1 that StartPut
// gave it.
void C0401Request::KeepPut() {
    if (record_->header.returnStatus == requests::kStatusFieldError)
        failingEntry_ = record_->statusNumber;
}

// C0469 ---------------------------------------------------------------------

const std::array<C0469Request::Row, 2> C0469Request::kOperations{{
    {kGet, "GET", requests::Send::Blank},
    {kPut, "PUT", requests::Send::AsLeft},
}};

RequestResult& C0469Request::Get(RequestResult& out, const std::string& library, long documentNumber,
                                 long itemSequence, const std::string& option) {
    return RunOperation(out, kOperations, kGet, library, [&] {
        record_->recallKind = option;
        record_->documentNumber = documentNumber;
        record_->itemSequence = itemSequence;
    });
}

// The recall kind is no parameter here: the record goes out as left, so recallKind and the edited
// dates stay as GET and the dialog left them. Only the key and the printout parameters are written
// anew.
RequestResult& C0469Request::Put(RequestResult& out, const std::string& library, long documentNumber,
                                 long itemSequence, const PrintoutParams& params, const C0469Record* own) {
    return RunOperation(
        out, kOperations, kPut, library,
        [&] {
            record_->printout.Apply(params);
            record_->documentNumber = documentNumber;
            record_->itemSequence = itemSequence;
        },
        own);
}

}  // namespace vorla::pelvo
