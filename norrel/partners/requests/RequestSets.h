#pragma once
// Request sets, lists, trees and statuses: the set a tree node or a search
// selects (C0862), its pages (C0863), the status tree (C0864), the lenders of a
// borrowing request (C0867), the statuses a request may take (C0874), the
// function trees' counters (C0875) and the requests of one status (C0877).
#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "norrel/partners/requests/RequestOperations.h"
#include "requests/PagedList.h"

namespace vorla::norrel {

using requests::PagedListRequest;
using requests::PageLayout;

// The set of one side. Every operation but Ds blanks the record first.
class C0862Request : public OperationRequest<C0862Record, C0862Request>, public Singleton<C0862Request> {
  public:
    C0862Request();
    static constexpr std::size_t kMaxNumbers = C0862Record::kNumbers;

    // "D-BORROW" or "D-LEND": is `number` a request of that side?
    RequestResult& Execute(RequestResult& out, const std::string& library, std::string_view subFunction,
                           long number);
    RequestResult& BBorrow(RequestResult& out, const std::string& library, const std::string& unit,
                           const std::string& key1, const std::string& key2);
    RequestResult& BLend(RequestResult& out, const std::string& library, const std::string& unit,
                         const std::string& key1, const std::string& key2);
    RequestResult& FBorrow(RequestResult& out, const std::string& library, const std::string& unit,
                           const std::string& key1, const std::string& key2, long foundSet);
    RequestResult& FLend(RequestResult& out, const std::string& library, const std::string& unit,
                         const std::string& key1, const std::string& key2, long foundSet);
    RequestResult& ExecuteSearchBorrow(RequestResult& out, const std::string& library,
                                       const std::string& unit, std::string_view subFunction,
                                       const std::string& code, const std::string& key3,
                                       const std::string& key4);
    RequestResult& ExecuteSearchLend(RequestResult& out, const std::string& library, const std::string& unit,
                                     std::string_view subFunction, const std::string& code,
                                     const std::string& key3, const std::string& key4) {
        return ExecuteSearchBorrow(out, library, unit, subFunction, code, key3, key4);
    }
    RequestResult& ExecuteNumberBorrow(RequestResult& out, const std::string& library,
                                       const std::string& unit, std::string_view subFunction,
                                       const std::string& code, long number);
    RequestResult& ExecuteNumberLend(RequestResult& out, const std::string& library, const std::string& unit,
                                     std::string_view subFunction, const std::string& code, long number) {
        return ExecuteNumberBorrow(out, library, unit, subFunction, code, number);
    }
    // More than 1000 numbers are refused, unsent.
    RequestResult& ExecuteListBorrow(RequestResult& out, const std::string& library, const std::string& unit,
                                     std::string_view subFunction, const std::string& code,
                                     const std::vector<long>& numbers);
    RequestResult& ExecuteListLend(RequestResult& out, const std::string& library, const std::string& unit,
                                   std::string_view subFunction, const std::string& code,
                                   const std::vector<long>& numbers) {
        return ExecuteListBorrow(out, library, unit, subFunction, code, numbers);
    }
    // "DS": only the count and the numbers over the record as the last call left it.
    RequestResult& Ds(RequestResult& out, const std::string& library, const std::vector<long>& numbers);

    long SetNumber() const { return record_->setNumber; }
    long SecondNumber() const { return record_->secondNumber; }
    const std::string& SetText() const { return record_->setText; }

  private:
    static const std::array<Row, 2> kOperations;  // blanked first; as left
    RequestResult& Call(RequestResult& out, bool blank, std::string_view subFunction,
                        const std::string& library, const std::function<void()>& keys);
};

class C0863Request : public PagedListRequest<C0863Record, C0863Request>, public Singleton<C0863Request> {
  public:
    C0863Request();
    static constexpr PageLayout<C0863Record> kPage{.firstPosition = &C0863Record::firstPosition,
                                                   .count = &C0863Record::count,
                                                   .total = &C0863Record::total,
                                                   .selectedPosition = &C0863Record::selectedPosition,
                                                   .page = &C0863Record::page,
                                                   .delivered = requests::Delivered::OnZero};
    void SetFilter(const std::string& library, const std::string& unit, long setNumber,
                   const std::string& listKey);

  protected:
    void FillInputs(C0863Record& r) override;

  private:
    std::string unit_, listKey_;
    long setNumber_ = 0;
};

class C0864Request : public OperationRequest<C0864Record, C0864Request>, public Singleton<C0864Request> {
  public:
    C0864Request();
    // `subFunction`: the status tree's mode; `option` one character.
    RequestResult& Execute(RequestResult& out, std::string_view subFunction, const std::string& library,
                           const std::string& unit, const std::string& option);
    // Copies of the reply's nodes, held to the count and to the record's 1000.
    const std::vector<StatusNode>& StatusNodes() const { return statusNodes_; }
    const std::vector<MessageNode>& MessageNodes() const { return messageNodes_; }
    // True when a count was negative or past the 1000 places.
    bool Flagged() const { return flagged_; }

  private:
    static const std::array<Row, 1> kOperations;
    void Keep();
    std::vector<StatusNode> statusNodes_;
    std::vector<MessageNode> messageNodes_;
    bool flagged_ = false;
};

class C0867Request : public PagedListRequest<C0867Record, C0867Request>, public Singleton<C0867Request> {
  public:
    C0867Request();
    static constexpr PageLayout<C0867Record> kPage{.firstPosition = &C0867Record::firstPosition,
                                                   .count = &C0867Record::count,
                                                   .total = &C0867Record::total,
                                                   .selectedPosition = &C0867Record::selectedPosition,
                                                   .page = &C0867Record::page,
                                                   .delivered = requests::Delivered::OnZero};
    void SetFilter(const std::string& library, long requestNumber);
    void Reset();

  protected:
    void FillInputs(C0867Record& r) override { r.requestNumber = requestNumber_; }

  private:
    long requestNumber_ = 0;
};

class C0874Request : public OperationRequest<C0874Record, C0874Request>, public Singleton<C0874Request> {
  public:
    C0874Request();
    RequestResult& Execute(RequestResult& out, const std::string& library, long number,
                           const std::string& kind);
    void Reset();
    // Code and name of each status of the reply, up to the first empty code.
    std::vector<std::pair<std::string, std::string>> Statuses() const;

  private:
    static const std::array<Row, 1> kOperations;
};

class C0875Request : public OperationRequest<C0875Record, C0875Request>, public Singleton<C0875Request> {
  public:
    C0875Request();
    // `subFunction` "BORROW" or "LEND".
    RequestResult& Execute(RequestResult& out, const std::string& library, const std::string& unit,
                           std::string_view subFunction, long setNumber, long number);
    // Counter text 1 to 6 (empty for any other).
    std::string Counter(int index) const;
};

class C0877Request : public OperationRequest<C0877Record, C0877Request>, public Singleton<C0877Request> {
  public:
    C0877Request();
    static constexpr std::size_t kMaxEntries = 500;
    static constexpr long kMaxStart = 9999;
    static constexpr CountedList<C0877Record> kEntries{
        .count = &C0877Record::entryCount, .text = &C0877Record::entries, .capacity = kMaxEntries};

    // From position 1 when `lastPosition` is -1, else from lastPosition + 1;
    // a start past 9999 (the field's four digits) is refused, unsent.
    RequestResult& ExecuteBorrow(RequestResult& out, const std::string& library, const std::string& unit,
                                 std::string_view subFunction, const std::string& status,
                                 const std::string& displayOption, long lastPosition);
    RequestResult& ExecuteLend(RequestResult& out, const std::string& library, const std::string& unit,
                               std::string_view subFunction, const std::string& status,
                               const std::string& displayOption, long lastPosition) {
        return ExecuteBorrow(out, library, unit, subFunction, status, displayOption, lastPosition);
    }
    const KeptList& Entries() const { return entries_; }
    bool More() const { return more_; }

  private:
    void Keep();
    KeptList entries_;
    bool more_ = false;
};

}  // namespace vorla::norrel
