#pragma once
// A patron's cash account: the transaction list with the account's totals
// (C0705, page by page), the subtotals (C0711), one transaction's detail
// (C0710), payments, waivers and notes (C0708), one transaction as a record
// (C0706) and the printouts of the transactions (C0704), of one transaction
// (C0703) and of the station's report (C0709).
//
// Amounts are in currency units, negative when the patron owes; the sign
// rules and the exact transaction keys are those of CashRecords.h. A key that
// is not exactly fifteen characters is refused before anything is sent, as
// is a list of more keys than the record holds and an amount over its field.
#include <string>
#include <string_view>
#include <vector>

#include "pelvo/requests/CashRecords.h"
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

// The transaction list. The form calls FetchPage(out, 0, 0) for the totals,
// the total number of lines and the column format alone; the list box asks
// for the pages it shows.
class C0705Request : public PagedListRequest<C0705Record, C0705Request>, public Singleton<C0705Request> {
  public:
    static constexpr PageLayout<C0705Record> kPage{.firstPosition = &C0705Record::firstPosition,
                                                   .count = &C0705Record::count,
                                                   .total = &C0705Record::total,
                                                   .selectedPosition = &C0705Record::selectLine,
                                                   .page = &C0705Record::page,
                                                   // 91 and 92 deliver a page as 0 does.
                                                   .delivered = requests::Delivered::OnListPage};

    C0705Request();
    // The query of the following pages; false (and every page refused) while
    // a text does not fit its field.
    bool SetQuery(const std::string& library, const std::string& patronId, const std::string& statusFilter,
                  const std::string& sortCode);

    int LineToSelect() const { return static_cast<int>(SelectedPosition()); }
    vorla::Money Balance() const { return balance_; }
    vorla::Money Transferred() const { return transferred_; }
    vorla::Money Fines() const { return fines_; }

  protected:
    void FillInputs(C0705Record& r) override;
    void KeepPage(const C0705Record& r) override;

  private:
    std::string patronId_, statusFilter_, sortCode_;
    vorla::Money balance_{}, transferred_{}, fines_{};
};

// The subtotals: the column format, then one line per subtotal.
class C0711Request : public OperationRequest<C0711Record, C0711Request>, public Singleton<C0711Request> {
  public:
    C0711Request();
    RequestResult& Execute(RequestResult& out, const std::string& library, const std::string& patronId);

    // The count as the reply gave it: the column format item included.
    long ItemCount() const { return items_.Announced(); }
    const KeptList& Items() const { return items_; }
    vorla::Money Total() const { return total_; }
    vorla::Money Transferred() const { return transferred_; }

  private:
    static const std::array<Row, 1> kOperations;
    void Keep();
    KeptList items_;
    vorla::Money total_{}, transferred_{};
};

// One transaction's detail, an HTML text.
class C0710Request : public OperationRequest<C0710Record, C0710Request>, public Singleton<C0710Request> {
  public:
    C0710Request();
    RequestResult& Execute(RequestResult& out, const std::string& library, const std::string& patronId,
                           const std::string& key);
    const std::string& Detail() const { return detail_; }

  private:
    static const std::array<Row, 1> kOperations;
    void Keep() { detail_ = record_->detail; }
    std::string detail_;
};

// Payments, waivers and notes. Each payment or waiver has the server prepare
// a receipt or letter and answers what the caller needs to redisplay its list.
class C0708Request : public OperationRequest<C0708Record, C0708Request>, public Singleton<C0708Request> {
  public:
    using Keys = std::vector<std::string>;

    C0708Request();
    // The common body of the seven payment and waiver operations. The keys go
    // out only for sub-functions beginning with "MUL" and for "PARTIAL-W".
    RequestResult& Execute(RequestResult& out, const std::string& library, const std::string& patronId,
                           const std::string& statusFilter, const Keys& keys, vorla::Money amount,
                           std::string_view subFunction, long receipt, const std::string& waiverText,
                           long paymentMode, const std::string& paymentId, const PrintoutParams& params);

    RequestResult& MultiP(RequestResult& out, const std::string& library, const std::string& patronId,
                          const std::string& statusFilter, const Keys& keys, vorla::Money amount, long receipt,
                          long paymentMode, const std::string& paymentId, const PrintoutParams& params) {
        return Execute(out, library, patronId, statusFilter, keys, amount, "MULTI-P", receipt, {},
                       paymentMode, paymentId, params);
    }
    RequestResult& MulSumP(RequestResult& out, const std::string& library, const std::string& patronId,
                           const std::string& statusFilter, const Keys& keys, vorla::Money amount, long receipt,
                           long paymentMode, const std::string& paymentId, const PrintoutParams& params) {
        return Execute(out, library, patronId, statusFilter, keys, amount, "MUL-SUM-P", receipt, {},
                       paymentMode, paymentId, params);
    }
    RequestResult& PartialW(RequestResult& out, const std::string& library, const std::string& patronId,
                            const std::string& statusFilter, const Keys& keys, vorla::Money amount, long receipt,
                            const std::string& waiverText, const PrintoutParams& params) {
        return Execute(out, library, patronId, statusFilter, keys, amount, "PARTIAL-W", receipt, waiverText,
                       0, {}, params);
    }
    RequestResult& TotalP(RequestResult& out, const std::string& library, const std::string& patronId,
                          const std::string& statusFilter, vorla::Money amount, long receipt, long paymentMode,
                          const std::string& paymentId, const PrintoutParams& params) {
        return Execute(out, library, patronId, statusFilter, {}, amount, "TOTAL-P", receipt, {}, paymentMode,
                       paymentId, params);
    }
    RequestResult& SumP(RequestResult& out, const std::string& library, const std::string& patronId,
                        const std::string& statusFilter, vorla::Money amount, long receipt, long paymentMode,
                        const std::string& paymentId, const PrintoutParams& params) {
        return Execute(out, library, patronId, statusFilter, {}, amount, "SUM-P", receipt, {}, paymentMode,
                       paymentId, params);
    }
    RequestResult& MultiW(RequestResult& out, const std::string& library, const std::string& patronId,
                          const std::string& statusFilter, const Keys& keys, long receipt,
                          const std::string& waiverText, const PrintoutParams& params) {
        return Execute(out, library, patronId, statusFilter, keys, {}, "MULTI-W", receipt, waiverText, 0, {},
                       params);
    }
    RequestResult& TotalW(RequestResult& out, const std::string& library, const std::string& patronId,
                          const std::string& statusFilter, long receipt, const std::string& waiverText,
                          const PrintoutParams& params) {
        return Execute(out, library, patronId, statusFilter, {}, {}, "TOTAL-W", receipt, waiverText, 0, {},
                       params);
    }
    // A note of more than 500 characters is cut to 500.
    RequestResult& Note(RequestResult& out, const std::string& library, const std::string& patronId,
                        const Keys& keys, const std::string& note);
    // The note comes back in the record's note field.
    RequestResult& GetNote(RequestResult& out, const std::string& library, const std::string& patronId,
                           const Keys& keys);

    const std::string& PrintoutFile() const { return printoutFile_; }
    long LineCount() const { return lineCount_; }
    long LineToSelect() const { return lineToSelect_; }
    vorla::Money Balance() const { return balance_; }

  private:
    RequestResult& RunNote(RequestResult& out, const std::string& library, const std::string& patronId,
                           const Keys& keys, const std::string* note);
    bool KeysFit(const Keys& keys, std::string_view& misfit) const;
    void Keep();
    void KeepNote() { printoutFile_ = record_->printout.file; }
    std::string printoutFile_;
    long lineCount_ = 0, lineToSelect_ = 0;
    vorla::Money balance_{};
};

// One transaction as a record. INIT, NEW and REPLACE send the record as the
// dialog wrote it; GET and DELETE start from the blank record.
class C0706Request : public OperationRequest<C0706Record, C0706Request>, public Singleton<C0706Request> {
  public:
    enum Op { kGet = 1, kNew, kReplace, kDelete, kInit };

    C0706Request();
    void ResetRecord() { record_->Clear(); }
    RequestResult& Init(RequestResult& out, const std::string& library, const std::string& patronId,
                        long documentNumber, long itemSequence);
    RequestResult& Execute(RequestResult& out, const std::string& library, const std::string& patronId,
                           const std::string& key, const std::string& statusFilter, int operation);
    RequestResult& Get(RequestResult& out, const std::string& library, const std::string& patronId,
                       const std::string& key) {
        return Execute(out, library, patronId, key, {}, kGet);
    }
    RequestResult& New(RequestResult& out, const std::string& library, const std::string& patronId,
                       const std::string& statusFilter) {
        return Execute(out, library, patronId, {}, statusFilter, kNew);
    }
    RequestResult& Replace(RequestResult& out, const std::string& library, const std::string& patronId,
                           const std::string& key, const std::string& statusFilter) {
        return Execute(out, library, patronId, key, statusFilter, kReplace);
    }
    RequestResult& Delete(RequestResult& out, const std::string& library, const std::string& patronId,
                          const std::string& key, const std::string& statusFilter) {
        return Execute(out, library, patronId, key, statusFilter, kDelete);
    }

    // The list of the last successful INIT: the column format, then the lines.
    const KeptList& Items() const { return items_; }
    long LineCount() const { return lineCount_; }
    long LineToSelect() const { return lineToSelect_; }
    vorla::Money Balance() const { return balance_; }

  private:
    static const std::array<Row, 5> kOperations;
    void KeepInit();
    void Keep();
    KeptList items_;
    long lineCount_ = 0, lineToSelect_ = 0;
    vorla::Money balance_{};
};

// Printout of a patron's transactions under a status filter ("TransLetter").
class C0704Request : public OperationRequest<C0704Record, C0704Request>, public Singleton<C0704Request> {
  public:
    C0704Request();
    RequestResult& Execute(RequestResult& out, const std::string& library, const std::string& patronId,
                           const std::string& statusFilter, const PrintoutParams& params);
    const std::string& PrintoutFile() const { return printoutFile_; }

  private:
    static const std::array<Row, 1> kOperations;
    void Keep() { printoutFile_ = record_->printout.file; }
    std::string printoutFile_;
};

// Printout of one transaction ("SingleCashTrans").
class C0703Request : public OperationRequest<C0703Record, C0703Request>, public Singleton<C0703Request> {
  public:
    C0703Request();
    RequestResult& Execute(RequestResult& out, const std::string& library, const std::string& patronId,
                           const std::string& key, const PrintoutParams& params);
    const std::string& PrintoutFile() const { return printoutFile_; }

  private:
    static const std::array<Row, 1> kOperations;
    void Keep() { printoutFile_ = record_->printout.file; }
    std::string printoutFile_;
};

// The station's cash report for a period ("StationReport"): kind 1 "ID",
// any other "IP"; by target or by sub-library.
class C0709Request : public OperationRequest<C0709Record, C0709Request>, public Singleton<C0709Request> {
  public:
    enum Op { kId = 1, kIp };

    C0709Request();
    RequestResult& Execute(RequestResult& out, const std::string& library, int kind, long fromDate,
                           long fromHour, long toDate, long toHour, bool byTarget,
                           const PrintoutParams& params);
    const std::string& PrintoutFile() const { return printoutFile_; }

  private:
    static const std::array<Row, 2> kOperations;
    void Keep() { printoutFile_ = record_->printout.file; }
    std::string printoutFile_;
};

}  // namespace vorla::pelvo
