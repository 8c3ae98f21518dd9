#pragma once
// Messages and logs: the messages and log entries of a request (C0873), the
// notes of a log entry (C0876), the incoming messages of one code (C0878), the
// protocol messages sent for a request (C0879), the protocol units (C0880,
// C0881), a second display page (C0882) and a lending request's item list (C0883).
#include <array>
#include <string>
#include <string_view>

#include "norrel/partners/requests/RequestOperations.h"
#include "requests/PagedList.h"

namespace vorla::norrel {

using requests::PagedListRequest;
using requests::PageLayout;

class C0873Request : public PagedListRequest<C0873Record, C0873Request>, public Singleton<C0873Request> {
  public:
    C0873Request();
    static constexpr PageLayout<C0873Record> kPage{.firstPosition = &C0873Record::firstPosition,
                                                   .count = &C0873Record::count,
                                                   .total = &C0873Record::total,
                                                   .selectedPosition = &C0873Record::selectedPosition,
                                                   .page = &C0873Record::page};

    // The keys of the pages: "MSG" lists a request's messages, an empty
    // sub-function its log. A key that does not fit its field refuses every
    // page until one that fits is stored.
    void SetFilter(const std::string& library, long requestNumber, const std::string& listText,
                   const std::string& subFunction, const std::string& kind);
    // "ACTIVATE" or "DISMISS" one message; the record is not blanked.
    RequestResult& Execute(RequestResult& out, const std::string& library, long requestNumber,
                           long messageNumber, const std::string& subFunction, const std::string& kind);
    void Reset();

    const std::string& Library() const { return library_; }
    long RequestNumber() const { return requestNumber_; }

  protected:
    void FillInputs(C0873Record& r) override;

  private:
    long requestNumber_ = 0;
    std::string listText_, kind_;
};

class C0876Request : public OperationRequest<C0876Record, C0876Request>, public Singleton<C0876Request> {
  public:
    C0876Request();
    enum Op { kGet = 1, kPut, kCreate, kResetDate, kResetTrig };

    // The two notes into the caller's texts (emptied first).
    RequestResult& Get(RequestResult& out, const std::string& library, long number, const std::string& kind,
                       std::string& systemNote, std::string& userNote);
    RequestResult& Put(RequestResult& out, const std::string& library, long number,
                       const std::string& systemNote, const std::string& userNote, const std::string& kind);
    // `subFunction` "CREATE-OUT" or "CREATE-IN"; RequestNumber() then names the new entry.
    RequestResult& Execute(RequestResult& out, const std::string& library, std::string_view subFunction,
                           long number, long actionDate, const std::string& userNote,
                           const std::string& entryType, const std::string& kind);
    // "RESET-DATE" for selector 1, else "RESET-TRIG".
    RequestResult& ResetDateTrig(RequestResult& out, const std::string& library, long number, int selector,
                                 const std::string& kind);

    long RequestNumber() const { return record_->requestNumber; }

  private:
    static const std::array<Row, 5> kOperations;
    RequestResult& Call(RequestResult& out, int op, std::string_view subFunction, const std::string& library,
                        const std::string& kind, const std::function<void()>& keys);
};

class C0878Request : public OperationRequest<C0878Record, C0878Request>, public Singleton<C0878Request> {
  public:
    C0878Request();
    static constexpr std::size_t kMaxEntries = 500;
    static constexpr std::size_t kCodeWidth = 2;
    static constexpr CountedList<C0878Record> kEntries{
        .count = &C0878Record::entryCount, .text = &C0878Record::entries, .capacity = kMaxEntries};

    // A code longer than two characters is refused, unsent.
    RequestResult& Borrow(RequestResult& out, const std::string& library, const std::string& code);
    RequestResult& Lend(RequestResult& out, const std::string& library, const std::string& code);
    const KeptList& Entries() const { return entries_; }
    bool More() const { return more_; }

  private:
    static const std::array<Row, 2> kOperations;
    RequestResult& Call(RequestResult& out, int op, const std::string& library, const std::string& code);
    void Keep();
    KeptList entries_;
    bool more_ = false;
};

// The response dialogs call Reset, write the dates and the answer into the
// record, and send: both operations send the record as left.
class C0879Request : public OperationRequest<C0879Record, C0879Request>, public Singleton<C0879Request> {
  public:
    C0879Request();
    void Reset() { record_->Clear(); }
    RequestResult& ExecutePrint(RequestResult& out, const std::string& library, long number,
                                const std::string& note, const std::string& messageFlag,
                                const PrintoutParams& params, std::string_view subFunction);
    RequestResult& Execute(RequestResult& out, const std::string& library, long number,
                           std::string_view subFunction, const std::string& answer, const std::string& note);
    const std::string& PrintFile() const { return record_->printFile; }

  private:
    RequestResult& Call(RequestResult& out, std::string_view subFunction, const std::string& library,
                        const std::function<void()>& keys);
};

class C0880Request : public PagedListRequest<C0880Record, C0880Request>, public Singleton<C0880Request> {
  public:
    C0880Request();
    static constexpr PageLayout<C0880Record> kPage{.firstPosition = &C0880Record::firstPosition,
                                                   .count = &C0880Record::count,
                                                   .total = &C0880Record::total,
                                                   .selectedPosition = &C0880Record::selectedPosition,
                                                   .page = &C0880Record::page,
                                                   .delivered = requests::Delivered::OnZero};
    void SetFilter(const std::string& library, const std::string& unit, const std::string& sortType);

  protected:
    void FillInputs(C0880Record& r) override {
        r.unit = unit_;
        r.sortType = sortType_;
    }

  private:
    std::string unit_, sortType_;
};

class C0881Request : public OperationRequest<C0881Record, C0881Request, requests::ServiceListRequest>,
                     public Singleton<C0881Request> {
  public:
    C0881Request();
    RequestResult& Get(RequestResult& out, const std::string& library, long number);
    // As left: the form wrote the chosen status into the record.
    RequestResult& Update(RequestResult& out, const std::string& library, long number);

  private:
    static const std::array<Row, 2> kOperations;
};

class C0882Request : public OperationRequest<C0882Record, C0882Request, requests::ServiceListRequest>,
                     public Singleton<C0882Request> {
  public:
    C0882Request();
    void Reset() {
        record_->Clear();
        replyText_.clear();
    }
    // The request kind is the sub-function.
    RequestResult& Execute(RequestResult& out, const std::string& library, long number,
                           std::string_view kind);
    const std::string& ReplyText() const { return replyText_; }

  private:
    void Keep() { replyText_ = record_->data; }
    std::string replyText_;
};

class C0883Request : public PagedListRequest<C0883Record, C0883Request>, public Singleton<C0883Request> {
  public:
    C0883Request();
    static constexpr PageLayout<C0883Record> kPage{.firstPosition = &C0883Record::firstPosition,
                                                   .count = &C0883Record::count,
                                                   .total = &C0883Record::total,
                                                   .selectedPosition = &C0883Record::selectedPosition,
                                                   .page = &C0883Record::page,
                                                   .delivered = requests::Delivered::OnZero};
    void SetFilter(const std::string& library, long listMode, const std::string& sortType, long number);
    void Reset();
    // "PRINT" with the printout parameters of "LendItemList".
    RequestResult& Print(RequestResult& out, const std::string& library, long number, long listMode,
                         const PrintoutParams& params);
    const std::string& PrintFile() const { return record_->printFile; }

  protected:
    void FillInputs(C0883Record& r) override {
        r.requestNumber = number_;
        r.listMode = listMode_;
        r.sortType = sortType_;
    }

  private:
    long listMode_ = 0, number_ = 0;
    std::string sortType_;
};

}  // namespace vorla::norrel
