#pragma once
// Items sent out for maintenance and checked in again: C0474 reads and writes
// a document's maintenance profile, C0475 lists an item's maintenance
// records, C0476 reads, writes, sends, checks in and deletes one of them.
#include <string>

#include "pelvo/requests/ItemRecords.h"
#include "pelvo/requests/PhotoRecords.h"
#include "requests/OperationTable.h"
#include "requests/TextList.h"

namespace vorla::pelvo {

using requests::CountedList;
using requests::KeptList;
using requests::OperationRequest;
using requests::RequestResult;
using requests::Singleton;

// The maintenance profile; PUT sends the record as the form wrote it.
class C0474Request : public OperationRequest<C0474Record, C0474Request>, public Singleton<C0474Request> {
  public:
    enum Op { kGet = 1, kPut };

    C0474Request();
    RequestResult& Get(RequestResult& out, const std::string& library, long documentNumber) {
        return Execute(out, library, documentNumber, kGet);
    }
    RequestResult& Put(RequestResult& out, const std::string& library, long documentNumber,
                       const C0474Record* own = nullptr) {
        return Execute(out, library, documentNumber, kPut, own);
    }
    RequestResult& Execute(RequestResult& out, const std::string& library, long documentNumber, int operation,
                           const C0474Record* own = nullptr);
    // The form's "new profile": the record blanked without a call.
    void ResetRecord() { record_->Clear(); }

  private:
    static const std::array<Row, 2> kOperations;
};

// The maintenance records of an item; the first entry is the list-box format.
class C0475Request : public OperationRequest<C0475Record, C0475Request>, public Singleton<C0475Request> {
  public:
    RequestResult& List(RequestResult& out, const std::string& library, long documentNumber,
                        long itemSequence, long recordNumber, const std::string& selection);

    const KeptList& Items() const { return items_; }
    bool MoreFlag() const { return moreFlag_; }

  private:
    static const std::array<Row, 1> kOperations;
    void Start();
    void Keep();
    KeptList items_;
    bool moreFlag_ = false;
};

// One maintenance record. GET blanks the record; the other calls send it as
// the last reply and the form left it (DELETE too: the record last fetched).
class C0476Request : public OperationRequest<C0476Record, C0476Request>, public Singleton<C0476Request> {
  public:
    enum Op { kGet = 1, kPut, kSend, kCheckIn, kDelete };

    C0476Request();
    RequestResult& Get(RequestResult& out, const std::string& library, long documentNumber, long itemSequence,
                       long recordNumber) {
        return Execute(out, library, documentNumber, itemSequence, recordNumber, kGet);
    }
    RequestResult& Put(RequestResult& out, const std::string& library, long documentNumber, long itemSequence,
                       long recordNumber, const C0476Record* own = nullptr) {
        return Execute(out, library, documentNumber, itemSequence, recordNumber, kPut, own);
    }
    // The reply's extra text is the server's message.
    RequestResult& Send(RequestResult& out, const std::string& library, long documentNumber,
                        long itemSequence, long recordNumber, const C0476Record* own = nullptr) {
        return Execute(out, library, documentNumber, itemSequence, recordNumber, kSend, own);
    }
    RequestResult& CheckIn(RequestResult& out, const std::string& library, long documentNumber,
                           long itemSequence, long recordNumber, const C0476Record* own = nullptr) {
        return Execute(out, library, documentNumber, itemSequence, recordNumber, kCheckIn, own);
    }
    RequestResult& Delete(RequestResult& out, const std::string& library, long documentNumber,
                          long itemSequence, long recordNumber) {
        return Execute(out, library, documentNumber, itemSequence, recordNumber, kDelete);
    }
    RequestResult& Execute(RequestResult& out, const std::string& library, long documentNumber,
                           long itemSequence, long recordNumber, int operation,
                           const C0476Record* own = nullptr);

  private:
    static const std::array<Row, 5> kOperations;
};

}  // namespace vorla::pelvo
