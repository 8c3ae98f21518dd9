#pragma once
// The loan desk: C0441 lends an item to the current patron, C0438 verifies a
// patron (at the loan and return desks and in the patron forms) and C0443
// collects the session's loans and has the server prepare their receipts.
#include <string>
#include <vector>

#include "circulation/LoanRecords.h"
#include "pelvo/requests/PatronRecords.h"
#include "requests/OperationTable.h"
#include "requests/TextList.h"

namespace vorla::pelvo {

using requests::CountedList;
using requests::KeptList;
using requests::OperationRequest;
using requests::RequestResult;
using requests::Singleton;

// The loan. A reply with status 20 holds the blocks that stop it; the desk
// shows them and, when the staff may and does override, merges the reply's
// selection and lends again with the override flag.
class C0441Request : public OperationRequest<C0441Record, C0441Request>, public Singleton<C0441Request> {
  public:
    struct Inputs {
        std::string patronId{};
        std::string itemLibrary{};
        std::string itemBarcode{};
        std::string extendAnswer = "00";
        bool override = false;
        bool print = false;
        const PrintoutParams* printout = nullptr;
        const std::string* enteredIdentifier = nullptr;  // at most its first 20 characters go out
    };

    RequestResult& Execute(RequestResult& out, const std::string& library, const std::string& patronId,
                           const std::string& itemLibrary, const std::string& itemBarcode,
                           const std::string& extendAnswer, bool override, bool print,
                           const PrintoutParams& params, const std::string* enteredIdentifier) {
        return Execute(
            out, library,
            {patronId, itemLibrary, itemBarcode, extendAnswer, override, print, &params, enteredIdentifier});
    }
    RequestResult& Execute(RequestResult& out, const std::string& library, const Inputs& inputs);

    // Looks a named condition of the last reply up among all 20 entries (the
    // number before them is the server's own and does not bound the search);
    // fills text and code where given, whatever the flag; true when its flag
    // is "Y".
    bool FindCondition(std::string_view name, std::string* text, std::string* code) const {
        return FindConditionEntry(record_->conditions, C0441Record::kConditions, name, text, code);
    }
    void ClearSelection() { selection_.Clear(); }
    void MergeSelection(std::string_view selection) { selection_.Merge(selection); }
    const OverrideSelection& Selection() const { return selection_; }

    // Kept after a reply with status 0 or 20 (the printout file after any reply).
    const std::string& PatronId() const { return patronId_; }
    const std::string& ItemLibrary() const { return itemLibrary_; }
    const std::string& ItemBarcode() const { return itemBarcode_; }
    // The desk empties it once a loan is recorded, so that no later step takes it for the next item.
    void ClearItemBarcode() { itemBarcode_.clear(); }
    long DocumentNumber() const { return documentNumber_; }
    long ItemSequence() const { return itemSequence_; }
    bool OverridePermitted() const { return overridePermitted_; }
    const std::string& LoanCode() const { return loanCode_; }
    const std::string& PrintoutFile() const { return printoutFile_; }
    const KeptList& LoanLines() const { return loanLines_; }
    const KeptList& BlockLines() const { return blockLines_; }

  private:
    static const std::array<Row, 1> kOperations;
    void Start();
    void Keep();

    OverrideSelection selection_;
    Inputs sent_;
    std::string patronId_, itemLibrary_, itemBarcode_, loanCode_, printoutFile_;
    long documentNumber_ = 0, itemSequence_ = 0;
    bool overridePermitted_ = false;
    KeptList loanLines_;
    KeptList blockLines_;
};

// Patron verification: kind 'L' "LOANPER", 'C' "PELVO", 'A' "ADDR" (another
// letter sends no sub-function).
class C0438Request : public OperationRequest<C0438Record, C0438Request>, public Singleton<C0438Request> {
  public:
    RequestResult& Load(RequestResult& out, const std::string& library, const std::string& patronId,
                        char kind, const std::string* loanCode);

    const std::string& PatronId() const { return patronId_; }
    bool Borrower() const { return borrower_; }
    const KeptList& Items() const { return items_; }
    const std::string& DisplayText() const { return displayText_; }
    const std::string& Email() const { return email_; }
    // Signed: a debit ("D" or "d") is negative; the fine sum always is.
    vorla::Money Balance() const { return balance_; }
    vorla::Money SecondAmount() const { return secondAmount_; }
    vorla::Money ThirdAmount() const { return thirdAmount_; }

  private:
    static const std::array<Row, 4> kOperations;
    void Keep();

    std::string sentPatronId_;
    std::string patronId_, displayText_, email_;
    bool borrower_ = false;
    KeptList items_;
    vorla::Money balance_{}, secondAmount_{}, thirdAmount_{};
};

// Loan receipts. The session's loans are added one by one (at most 200 a
// set); each receipt call prints the loans of one item library, or all.
class C0443Request : public OperationRequest<C0443Record, C0443Request>, public Singleton<C0443Request> {
  public:
    static constexpr int kRefused = -1;

    // Blanks the record and forgets the entries.
    void Clear();
    // The new entry count, or kRefused when 200 are held already: the desk
    // prints those and starts a new set.
    int AddEntry(const std::string& patronId, const std::string& library, long documentNumber,
                 long itemSequence);
    // The distinct item libraries of the entries, in order; returns how many.
    int CollectLibraries();
    std::string GetLibrary(int index) const;

    RequestResult& Execute(RequestResult& out, const std::string& library, const std::string& receiptLibrary,
                           const PrintoutParams& params);
    // Every entry in one receipt.
    RequestResult& Execute(RequestResult& out, const std::string& library, const PrintoutParams& params) {
        return Execute(out, library, std::string(), params);
    }

    int EntryCount() const { return static_cast<int>(entries_.size()); }
    const std::string& PrintoutFile() const { return printoutFile_; }

  private:
    static const std::array<Row, 1> kOperations;
    void Keep() { printoutFile_ = record_->printout.file; }

    std::vector<LoanReceiptEntry> entries_;
    std::vector<std::string> libraries_;
    std::string printoutFile_;
};

}  // namespace vorla::pelvo
