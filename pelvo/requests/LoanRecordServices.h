#pragma once
// Actions on existing loans and the loan lists of the item forms: C0423 reads
// and changes one loan (notes, return, lost, claimed returned), C0450 prices
// a lost loan and prepares its bill, C0414 pages the items of a record or the
// loans of an item, C0413 finds an item's borrower, C0462 shows an item's loan,
// C0401 reads and writes a sub-library's due-date table and C0469 the recall
// dates of a loan.
#include <string>
#include <string_view>
#include <vector>

#include "circulation/HoldRecords.h"
#include "pelvo/requests/PatronLoanRecords.h"
#include "pelvo/requests/ReturnRecords.h"
#include "requests/OperationTable.h"
#include "requests/PagedList.h"
#include "requests/TextList.h"

namespace vorla::pelvo {

using requests::CountedList;
using requests::KeptList;
using requests::OperationRequest;
using requests::PagedListRequest;
using requests::PageLayout;
using requests::RequestResult;
using requests::Singleton;

// One loan. PUT sends the notes as GET and the loan form left them; the
// others blank the record. A replacement amount below 0 is refused unsent
// (the field carries no sign).
class C0423Request : public OperationRequest<C0423Record, C0423Request>, public Singleton<C0423Request> {
  public:
    enum Op { kGet = 1, kPut, kDelete, kLost, kClaim };

    RequestResult& Get(RequestResult& out, const std::string& library, long documentNumber,
                       long itemSequence) {
        return Execute(out, library, kGet, documentNumber, itemSequence, {});
    }
    RequestResult& GetByKeyText(RequestResult& out, const std::string& library, std::string_view keyText) {
        const ItemKey key = ReadItemKey(keyText);
        return Get(out, library, key.documentNumber, key.itemSequence);
    }
    RequestResult& Put(RequestResult& out, const std::string& library, long documentNumber, long itemSequence,
                       const C0423Record* own = nullptr) {
        return Execute(out, library, kPut, documentNumber, itemSequence, {}, own);
    }
    RequestResult& Delete(RequestResult& out, const std::string& library, long documentNumber,
                          long itemSequence) {
        return Execute(out, library, kDelete, documentNumber, itemSequence, {});
    }
    RequestResult& DeleteByKeyText(RequestResult& out, const std::string& library, std::string_view keyText) {
        const ItemKey key = ReadItemKey(keyText);
        return Delete(out, library, key.documentNumber, key.itemSequence);
    }
    RequestResult& Lost(RequestResult& out, const std::string& library, long documentNumber,
                        long itemSequence, vorla::Money amount) {
        return Execute(out, library, kLost, documentNumber, itemSequence, amount);
    }
    RequestResult& LostByKeyText(RequestResult& out, const std::string& library, std::string_view keyText,
                                 vorla::Money amount) {
        const ItemKey key = ReadItemKey(keyText);
        return Lost(out, library, key.documentNumber, key.itemSequence, amount);
    }
    RequestResult& Claim(RequestResult& out, const std::string& library, long documentNumber,
                         long itemSequence) {
        return Execute(out, library, kClaim, documentNumber, itemSequence, {});
    }
    RequestResult& ClaimByKeyText(RequestResult& out, const std::string& library, std::string_view keyText) {
        const ItemKey key = ReadItemKey(keyText);
        return Claim(out, library, key.documentNumber, key.itemSequence);
    }
    RequestResult& Execute(RequestResult& out, const std::string& library, int operation, long documentNumber,
                           long itemSequence, vorla::Money amount, const C0423Record* own = nullptr);
    // The record as left, with a sub-function of the caller's.
    RequestResult& Execute(RequestResult& out, const std::string& library, const std::string& subFunction,
                           long documentNumber, long itemSequence, vorla::Money amount);

    // The key of the last successful call.
    long DocumentNumber() const { return key_.documentNumber; }
    long ItemSequence() const { return key_.itemSequence; }

  private:
    static const std::array<Row, 5> kOperations;
    RequestResult& Send(RequestResult& out, const std::string& library, const Row& row, long documentNumber,
                        long itemSequence, vorla::Money amount, const C0423Record* own);
    void Keep() { key_ = {record_->documentNumber, record_->itemSequence}; }

    ItemKey key_;
};

// The lost-material price and bill. PUT sends the amount GET returned, as the
// form may have changed it.
class C0450Request : public OperationRequest<C0450Record, C0450Request>, public Singleton<C0450Request> {
  public:
    enum Op { kGet = 1, kPut };

    RequestResult& Get(RequestResult& out, const std::string& library, long documentNumber,
                       long itemSequence);
    RequestResult& Put(RequestResult& out, const std::string& library, long documentNumber, long itemSequence,
                       const PrintoutParams& params);

    vorla::Money Amount() const { return amount_; }
    void SetAmount(vorla::Money amount) { amount_ = amount; }
    const std::string& PrintoutFile() const { return printoutFile_; }

  private:
    static const std::array<Row, 2> kOperations;
    void StartGet() { amount_ = {}; }
    void KeepAmount() { amount_ = record_->replacementCost; }
    void KeepFile() { printoutFile_ = record_->printout.file; }

    vorla::Money amount_{};
    std::string printoutFile_;
};

inline constexpr CountedList<C0414Record> kC0414HeaderLines{.count = &C0414Record::headerCount,
                                                            .text = &C0414Record::headerLines};

// The items of a record (kind 1) or the loans of an item, page by page, with
// the reply's header list beside each page.
class C0414Request : public PagedListRequest<C0414Record, C0414Request>, public Singleton<C0414Request> {
  public:
    static constexpr int kItems = 1;
    static constexpr PageLayout<C0414Record> kPage{.firstPosition = &C0414Record::firstPosition,
                                                   .count = &C0414Record::pageCount,
                                                   .total = &C0414Record::total,
                                                   .selectedPosition = &C0414Record::selectedPosition,
                                                   .page = &C0414Record::pageText,
                                                   .extraList = &kC0414HeaderLines};

    C0414Request();
    // False (and every fetch refused unsent) while an input does not fit its field.
    bool SetQuery(int kind, const std::string& library, const std::string& sortType, long documentNumber,
                  long itemSequence);

    // The position of the current item in the whole list (SelectedPosition).
    long CurrentPosition() const { return SelectedPosition(); }
    long SpareNumber() const { return spareNumber_; }
    // The header list of the last delivered page (ExtraList).
    const KeptList& HeaderLines() const { return ExtraList(); }

  protected:
    void FillInputs(C0414Record& r) override;
    void KeepPage(const C0414Record& r) override { spareNumber_ = r.spareNumber; }

  private:
    std::string sortType_;
    long documentNumber_ = 0;
    long itemSequence_ = 0;
    long spareNumber_ = 0;
};

// The borrower of an item.
class C0413Request : public OperationRequest<C0413Record, C0413Request>, public Singleton<C0413Request> {
  public:
    RequestResult& Execute(RequestResult& out, const std::string& library, long documentNumber,
                           long itemSequence, const std::string& sortType);

    // The key sent with the last successful call (cleared by every call).
    long DocumentNumber() const { return key_.documentNumber; }
    long ItemSequence() const { return key_.itemSequence; }
    const std::string& PatronId() const { return record_->patronId; }

  private:
    static const std::array<Row, 1> kOperations;
    void Start() { key_ = {}; }
    void Keep() { key_ = sent_; }

    ItemKey key_, sent_;
};

// An item's loan as display text.
class C0462Request : public OperationRequest<C0462Record, C0462Request>, public Singleton<C0462Request> {
  public:
    RequestResult& Execute(RequestResult& out, const std::string& library, long documentNumber,
                           long itemSequence);

    const std::string& LoanText() const { return loanText_; }
    // "A" while the loan can be renewed from the item's loan form.
    bool Renewable() const { return record_->loanStatus == "A"; }

  private:
    static const std::array<Row, 1> kOperations;
    void Keep() { loanText_ = record_->text; }

    std::string loanText_;
};

// A sub-library's due-date table: GET copies the entries, the forms edit the
// copies, PUT writes them; a status-20 answer names the failing entry.
class C0401Request : public OperationRequest<C0401Record, C0401Request>, public Singleton<C0401Request> {
  public:
    RequestResult& Get(RequestResult& out, const std::string& library, const std::string& subLibrary,
                       long date);
    // More than 500 entries are refused unsent.
    RequestResult& Put(RequestResult& out, const std::string& library, const std::string& subLibrary,
                       long date);

    const std::string& SubLibrary() const { return subLibrary_; }
    long Date() const { return date_; }
    std::vector<DueDateEntry>& Entries() { return entries_; }
    const std::vector<DueDateEntry>& Entries() const { return entries_; }
    // The reply announced more entries than the record holds.
    bool EntriesCut() const { return entriesCut_; }
    // The entry a PUT answered with status 20 named; -1 otherwise.
    long FailingEntry() const { return failingEntry_; }

  private:
    static const std::array<Row, 2> kOperations;
    void StartGet();
    void KeepGet();
    void StartPut() { failingEntry_ = -1; }
    void KeepPut();

    std::string subLibrary_;
    long date_ = 0;
    std::vector<DueDateEntry> entries_;
    bool entriesCut_ = false;
    long failingEntry_ = -1;
};

// Recall dates of a loan: GET proposes, the dialog edits GetRecord(), PUT
// sends them with the recall letter's printout parameters.
class C0469Request : public OperationRequest<C0469Record, C0469Request>, public Singleton<C0469Request> {
  public:
    enum Op { kGet = 1, kPut };

    RequestResult& Get(RequestResult& out, const std::string& library, long documentNumber, long itemSequence,
                       const std::string& option);
    RequestResult& Put(RequestResult& out, const std::string& library, long documentNumber, long itemSequence,
                       const PrintoutParams& params, const C0469Record* own = nullptr);

  private:
    static const std::array<Row, 2> kOperations;
};

}  // namespace vorla::pelvo
