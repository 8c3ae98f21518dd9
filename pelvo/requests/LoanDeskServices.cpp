/*
 * Handles a loan, the patron's data with its balances, and the receipt that covers several loans.
 * C0441 and C0438 blank their record for each call, remember what was sent, and store it beside
 * the answer only once a reply is accepted, so the kept patron and the kept data belong together.
 * C0443 works the other way: entries are collected over several calls in the request object and
 * copied into the record when the receipt is sent.
 */
#include "pelvo/requests/LoanDeskServices.h"

#include <algorithm>

namespace vorla::pelvo {

using requests::Delivered;
using requests::Extra;
using requests::IsDelivered;
using requests::Send;

namespace {

inline constexpr CountedList<C0441Record> kC0441LoanLines{.count = &C0441Record::loanLineCount,
                                                          .text = &C0441Record::loanLines};
inline constexpr CountedList<C0441Record> kC0441BlockLines{
    .count = &C0441Record::blockLineCount, .text = &C0441Record::blockLines, .heading = true};
inline constexpr CountedList<C0438Record> kC0438Lines{
    .count = &C0438Record::lineCount, .text = &C0438Record::lines, .heading = true};

// Either case of the letter marks a debit, and everything else, an empty sign included, leaves the
// amount positive. A balance of 1250 with "D" is kept as -1250.
bool IsDebit(const std::string& sign) {
    return sign == "D" || sign == "d";
}

}  // namespace

// C0441 ---------------------------------------------------------------------

// The printout file is taken from every server reply, the rest on 0 or 20.
const std::array<C0441Request::Row, 1> C0441Request::kOperations{{
    {1, "", Send::Blank, Extra::With, Delivered::Answered, &C0441Request::Start, &C0441Request::Keep},
}};

RequestResult& C0441Request::Execute(RequestResult& out, const std::string& library, const Inputs& inputs) {
    return RunOperation(out, kOperations, 1, library, [&] {
        C0441Record& r = *record_;
        r.overrideList = selection_.Text();
        r.patronId = inputs.patronId;
        r.itemLibrary = inputs.itemLibrary;
        r.itemBarcode = inputs.itemBarcode;
        r.extensionAnswer = inputs.extendAnswer;
        r.overrideLoan = YesNo(inputs.override);
        r.autoReturnLetter = YesNo(inputs.print);
        // The identifier is optional, so a null pointer sends an empty key. A longer one is cut to
        // the part the record sends.
        r.patronKey = inputs.enteredIdentifier
                          ? inputs.enteredIdentifier->substr(0, C0441Record::kPatronKeySent)
                          : std::string();
        if (inputs.printout)
            r.printout.Apply(*inputs.printout);
        // Keep takes the patron and item from this copy. The two pointers are reset because their
        // targets may be gone once the call returns.
        sent_ = inputs;
        sent_.printout = nullptr;  // the caller's, valid during the call only
        sent_.enteredIdentifier = nullptr;
    });
}

void C0441Request::Start() {
    overridePermitted_ = false;
    printoutFile_.clear();
}

void C0441Request::Keep() {
    const C0441Record& r = *record_;
    printoutFile_ = r.printout.file;
    // On any other status the patron, item and lines remain those of the last accepted reply,
    // while the override permission is already false from Start.
    if (!IsDelivered(Delivered::OnZeroOrField, r.header.returnStatus))
        return;
    patronId_ = sent_.patronId;
    itemLibrary_ = sent_.itemLibrary;
    itemBarcode_ = sent_.itemBarcode;
    documentNumber_ = r.documentNumber;
    itemSequence_ = r.itemSequence;
    loanCode_ = r.loanCode;
    overridePermitted_ = r.overrideAllowed == "Y";
    loanLines_.Take(r, kC0441LoanLines);
    blockLines_.Take(r, kC0441BlockLines);
}

// C0438 ---------------------------------------------------------------------

const std::array<C0438Request::Row, 4> C0438Request::kOperations{{
    {'A', "ADDR", Send::Blank, Extra::Without, Delivered::OnZero, nullptr, &C0438Request::Keep},
    {'C', "PELVO", Send::Blank, Extra::Without, Delivered::OnZero, nullptr, &C0438Request::Keep},
    {'L', "LOANPER", Send::Blank, Extra::Without, Delivered::OnZero, nullptr, &C0438Request::Keep},
    {0, "", Send::Blank, Extra::Without, Delivered::OnZero, nullptr, &C0438Request::Keep},
}};

RequestResult& C0438Request::Load(RequestResult& out, const std::string& library, const std::string& patronId,
                                  char kind, const std::string* loanCode) {
    // Any other kind, a lower-case 'a' for example, falls back to row 0, which sends an empty
    // operation name. The table has to keep that row.
    const int operation = kind == 'A' || kind == 'C' || kind == 'L' ? kind : 0;
    return RunOperation(out, kOperations, operation, library, [&] {
        record_->code = loanCode ? *loanCode : std::string();
        record_->patronId = patronId;
        sentPatronId_ = patronId;
    });
}

void C0438Request::Keep() {
    const C0438Record& r = *record_;
    patronId_ = sentPatronId_;
    borrower_ = r.borrowerFlag == "Y";
    items_.Take(r, kC0438Lines);
    displayText_ = r.displayText;
    email_ = r.email;
    balance_ = IsDebit(r.balanceSign) ? -r.balance : r.balance;
    secondAmount_ = IsDebit(r.transferredSign) ? -r.transferredSum : r.transferredSum;
    // No sign letter is read for this amount: a sum of 300 is kept as -300, in line with debits
    // being negative above.
    thirdAmount_ = -r.fineSum;
}

// C0443 ---------------------------------------------------------------------

const std::array<C0443Request::Row, 1> C0443Request::kOperations{{
    {1, "", Send::AsLeft, Extra::Without, Delivered::OnZero, nullptr, &C0443Request::Keep},
}};

// Does nothing while a call is running, and the caller is not told.
void C0443Request::Clear() {
    if (Busy())
        return;
    record_->Clear();
    entries_.clear();
    libraries_.clear();
}

// Returns the new number of entries, so 1 for the first, or kRefused when busy or full. The same
// item can be added twice.
int C0443Request::AddEntry(const std::string& patronId, const std::string& library, long documentNumber,
                           long itemSequence) {
    if (Busy() || entries_.size() >= static_cast<std::size_t>(C0443Record::kMaxEntries))
        return kRefused;
    entries_.push_back({library, documentNumber, itemSequence, patronId});
    return EntryCount();
}

// Lists each library once, in order of first appearance: entries from A, B and A give 2, with A at
// index 0 and B at 1. AddEntry does not update this list, so call it again after adding entries
// and before GetLibrary.
int C0443Request::CollectLibraries() {
    libraries_.clear();
    for (const LoanReceiptEntry& entry : entries_)
        if (std::find(libraries_.begin(), libraries_.end(), entry.itemLibrary) == libraries_.end())
            libraries_.push_back(entry.itemLibrary);
    return static_cast<int>(libraries_.size());
}

std::string C0443Request::GetLibrary(int index) const {
    if (index < 0 || index >= static_cast<int>(libraries_.size()))
        return {};
    return libraries_[static_cast<std::size_t>(index)];
}

RequestResult& C0443Request::Execute(RequestResult& out, const std::string& library,
                                     const std::string& receiptLibrary, const PrintoutParams& params) {
    // The record is sent as left, so every slot has to be written here, or entries of an earlier,
    // longer receipt would go out again. The collected entries are not removed, and the same set
    // can be sent for another library.
    return RunOperation(out, kOperations, 1, library, [&] {
        C0443Record& r = *record_;
        r.printout.Apply(params);
        r.selectedLibrary = receiptLibrary;
        // The entries held by the request go out, whatever the last reply
        // left in the record; the unused ones blank.
        for (std::size_t i = 0; i < r.entries.size(); ++i)
            r.entries[i] = i < entries_.size() ? entries_[i] : LoanReceiptEntry{};
        r.entryCount = EntryCount();
    });
}

}  // namespace vorla::pelvo
