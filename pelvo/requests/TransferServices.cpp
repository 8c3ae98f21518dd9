/*
 * Fills request records from the caller's values, runs them by rows of the operation tables and
 * copies what the callers need out of the reply. Each row names the sub-function, how the record
 * is sent and the member that keeps the result. Two of the classes hold state between calls: one
 * remembers the key it sent so that a later refresh can reuse it, the other gathers returns until
 * a receipt call copies them into its record. Library codes must be collected again after new
 * returns are added, since adding does not update them.
 */
#include "pelvo/requests/TransferServices.h"

#include <algorithm>

namespace vorla::pelvo {

using requests::Delivered;
using requests::Extra;

// C0449 ---------------------------------------------------------------------

const std::array<C0449Request::Row, 3> C0449Request::kOperations{{
    {kTrans, "TRANS", requests::Send::Blank, Extra::Without, Delivered::OnZero, nullptr, &C0449Request::Keep},
    {kManualTr, "MANUAL-TR", requests::Send::Blank, Extra::Without, Delivered::OnZero, nullptr,
     &C0449Request::Keep},
    {kPrint, "PRINT", requests::Send::Blank, Extra::Without, Delivered::OnZero, nullptr, &C0449Request::Keep},
}};

// The operation number is looked up in the table before the record is touched. kCaller (4) has no
// row there, so passing it here ends in kStatusValueDoesNotFit with the text "operation"; it
// belongs to the sub-function overload.
RequestResult& C0449Request::Execute(RequestResult& out, const std::string& library, int operation,
                                     const Inputs& inputs) {
    for (const Row& row : kOperations)
        if (row.number == operation)
            return Send(out, library, row, inputs);
    return SetResult(out, requests::kStatusValueDoesNotFit, 0, {}, "operation");
}

RequestResult& C0449Request::Execute(RequestResult& out, const std::string& library,
                                     const std::string& subFunction, const Inputs& inputs) {
    // A row built for this one call. Its number kCaller differs from kPrint, so a set requestFlag
    // goes out here just as it does for a transfer.
    const Row row{kCaller,           subFunction, requests::Send::AsLeft, Extra::Without,
                  Delivered::OnZero, nullptr,     &C0449Request::Keep};
    return Send(out, library, row, inputs);
}

RequestResult& C0449Request::Send(RequestResult& out, const std::string& library, const Row& row,
                                  const Inputs& inputs) {
    return RunRow(out, row, library, [&] {
        C0449Record& r = *record_;
        r.library = inputs.itemLibrary;
        // Without a printout the settings already in the record stay, which matters when the
        // record is sent as left.
        if (inputs.printout)
            r.printout.Apply(*inputs.printout);
        // Keys and target are written even when they are 0 or empty, so a record sent as left
        // cannot carry those of an earlier call.
        r.documentNumber = inputs.documentNumber;
        r.itemSequence = inputs.itemSequence;
        r.targetLibrary = inputs.target;
        // "Y" only for a transfer to a request (and every manual one); blank otherwise, never "N".
        r.requestTransfer = row.number != kPrint && inputs.requestFlag ? YesNo(true) : std::string();
        r.requestKey = inputs.requestKey;
        // Written in both states: ManualTr first goes out with confirm false, and the repeat after
        // status 20 with true.
        r.bookingConfirmed = YesNo(inputs.confirm);
    });
}

// C0436 ---------------------------------------------------------------------

const std::array<C0436Request::Row, 4> C0436Request::kOperations{{
    {kReturn, "RETURN", requests::Send::Blank, Extra::Without, Delivered::OnZero, &C0436Request::Start,
     &C0436Request::Keep},
    {kUtil, "UTIL", requests::Send::Blank, Extra::Without, Delivered::OnZero, &C0436Request::Start,
     &C0436Request::Keep},
    {kHold, "HOLD", requests::Send::Blank, Extra::Without, Delivered::OnZero, &C0436Request::Start,
     &C0436Request::Keep},
    {kBooking, "BOOKING", requests::Send::Blank, Extra::Without, Delivered::OnZero, &C0436Request::Start,
     &C0436Request::Keep},
}};

RequestResult& C0436Request::Execute(RequestResult& out, const std::string& library, int operation,
                                     const std::string& recordLibrary, long documentNumber,
                                     long itemSequence) {
    // Util may pass library_ itself as recordLibrary. The fill step copies it before Keep assigns
    // library_, so that order must hold.
    return RunOperation(out, kOperations, operation, library, [&] {
        record_->library = recordLibrary;
        record_->documentNumber = documentNumber;
        record_->itemSequence = itemSequence;
        sentLibrary_ = recordLibrary;
        sent_ = {documentNumber, itemSequence};
    });
}

void C0436Request::Keep() {
    const C0436Record& r = *record_;
    // A reply without a library keeps the one sent. Storing the empty value would make the next
    // Util fall back to the calling library.
    library_ = r.library.empty() ? sentLibrary_ : r.library;
    // The key comes from the values sent, not from the reply.
    documentNumber_ = sent_.documentNumber;
    itemSequence_ = sent_.itemSequence;
    itemText_ = r.itemBarcode;
    infoLines_.Take(r, kC0436FirstLines);
    requestLines_.Take(r, kC0436SecondLines);
}

// C0444 ---------------------------------------------------------------------

const std::array<C0444Request::Row, 1> C0444Request::kOperations{{
    {1, "", requests::Send::AsLeft, Extra::Without, Delivered::OnZero, nullptr, &C0444Request::Keep},
}};

void C0444Request::Clear() {
    // A busy request is left as it is, and the caller gets no sign that nothing was cleared.
    if (Busy())
        return;
    record_->Clear();
    entries_.clear();
    libraries_.clear();
}

int C0444Request::AddEntry(const std::string& patronId, const std::string& patronKey,
                           const std::string& libraryCode, long documentNumber, long itemSequence,
                           long secondDate, long secondHour, long firstDate, long firstHour) {
    // kRefused also answers while the request is busy. With 199 entries held the next one is
    // stored and 200 returned; the one after that gives -1 and changes nothing.
    if (Busy() || entries_.size() >= static_cast<std::size_t>(C0444Record::kMaxEntries))
        return kRefused;
    // The parameters bring the second date and hour before the first, while the entry takes the
    // first pair first. All four are long, so the compiler would not notice a swap.
    entries_.push_back({libraryCode, documentNumber, itemSequence, patronId, firstDate, firstHour, secondDate,
                        secondHour, patronKey});
    return EntryCount();
}

int C0444Request::CollectLibraries() {
    // Rebuilt from the entries at each call: codes A, B, A give the list A, B and the result 2. An
    // empty code counts as a code of its own.
    libraries_.clear();
    for (const ReturnReceiptEntry& entry : entries_)
        if (std::find(libraries_.begin(), libraries_.end(), entry.code) == libraries_.end())
            libraries_.push_back(entry.code);
    return static_cast<int>(libraries_.size());
}

// An index out of range gives an empty string, which an entry's empty code gives too; loop by the
// count from CollectLibraries.
std::string C0444Request::GetLibrary(int index) const {
    if (index < 0 || index >= static_cast<int>(libraries_.size()))
        return {};
    return libraries_[static_cast<std::size_t>(index)];
}

RequestResult& C0444Request::Execute(RequestResult& out, const std::string& library,
                                     const std::string& receiptLibrary, const PrintoutParams& params) {
    return RunOperation(out, kOperations, 1, library, [&] {
        C0444Record& r = *record_;
        r.printout.Apply(params);
        r.selectedCode = receiptLibrary;
        // The record is sent as left, so each slot is written: with 3 entries, slots 0 to 2 are
        // filled and the rest reset, or a longer earlier set would still stand behind them.
        // entries_ itself is not used up, so one set serves a call for each library.
        for (std::size_t i = 0; i < r.entries.size(); ++i)
            r.entries[i] = i < entries_.size() ? entries_[i] : ReturnReceiptEntry{};
        r.entryCount = EntryCount();
    });
}

}  // namespace vorla::pelvo
