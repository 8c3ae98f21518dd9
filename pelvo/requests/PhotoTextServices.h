#pragma once
// The photocopy request forms and the full text of a request: C0422 reads,
// changes and deletes one photocopy request (current or from the history),
// C0410 fetches its patron and details, C0416 lists an item's photocopy
// requests, C0470 fetches the full text of a hold request or a booking.
#include <string>
#include <string_view>

#include "circulation/HoldRecords.h"
#include "pelvo/requests/PhotoRecords.h"
#include "requests/OperationTable.h"
#include "requests/TextList.h"

namespace vorla::pelvo {

using requests::CountedList;
using requests::KeptList;
using requests::OperationRequest;
using requests::RequestResult;
using requests::Singleton;

// One photocopy request. GET, GET-HIST and DELETE blank the record; REPLACE
// sends it as the form edited it. The key of the last successful call is kept.
class C0422Request : public OperationRequest<C0422Record, C0422Request>, public Singleton<C0422Request> {
  public:
    enum Op { kGet = 1, kGetHist, kReplace, kDelete };

    C0422Request();
    RequestResult& Get(RequestResult& out, const std::string& library, long number, long sequence) {
        return Execute(out, library, number, sequence, 0, kGet);
    }
    RequestResult& GetByKeyText(RequestResult& out, const std::string& library, std::string_view keyText) {
        const PhotoRequestKey key = ReadPhotoRequestKey(keyText);
        return Get(out, library, key.requestNumber, key.sequence);
    }
    RequestResult& GetHist(RequestResult& out, const std::string& library, long number, long sequence,
                           long historyNumber) {
        return Execute(out, library, number, sequence, historyNumber, kGetHist);
    }
    RequestResult& Replace(RequestResult& out, const std::string& library, long number, long sequence,
                           const C0422Record* own = nullptr) {
        return Execute(out, library, number, sequence, 0, kReplace, own);
    }
    RequestResult& Delete(RequestResult& out, const std::string& library, long number, long sequence) {
        return Execute(out, library, number, sequence, 0, kDelete);
    }
    RequestResult& DeleteByKeyText(RequestResult& out, const std::string& library, std::string_view keyText) {
        const PhotoRequestKey key = ReadPhotoRequestKey(keyText);
        return Delete(out, library, key.requestNumber, key.sequence);
    }
    RequestResult& Execute(RequestResult& out, const std::string& library, long number, long sequence,
                           long historyNumber, int operation, const C0422Record* own = nullptr);

    long RequestNumber() const { return requestNumber_; }
    long RequestSequence() const { return requestSequence_; }

  private:
    static const std::array<Row, 4> kOperations;
    void ClearKey() { requestNumber_ = requestSequence_ = 0; }
    void Keep();

    long requestNumber_ = 0, requestSequence_ = 0;
};

// The details of a photocopy request: empty sub-function, or "HISTORY".
class C0410Request : public OperationRequest<C0410Record, C0410Request>, public Singleton<C0410Request> {
  public:
    C0410Request();
    RequestResult& Execute(RequestResult& out, const std::string& library, long number, long sequence,
                           long historyNumber, std::string_view subFunction);
    RequestResult& ExecuteByKeyText(RequestResult& out, const std::string& library,
                                    std::string_view keyText) {
        const PhotoRequestKey key = ReadPhotoRequestKey(keyText);
        return Execute(out, library, key.requestNumber, key.sequence, 0, "");
    }
    RequestResult& HistoryByKeyText(RequestResult& out, const std::string& library,
                                    std::string_view keyText) {
        const PhotoRequestKey key = ReadPhotoRequestKey(keyText);
        return Execute(out, library, key.requestNumber, key.sequence, 0, "HISTORY");
    }

    const KeptList& Items() const { return items_; }

  private:
    void Keep();
    KeptList items_;
};

// The photocopy requests of an item: the second list is the one shown, its
// first entry the list-box format.
class C0416Request : public OperationRequest<C0416Record, C0416Request>, public Singleton<C0416Request> {
  public:
    C0416Request();
    RequestResult& Execute(RequestResult& out, const std::string& library, long documentNumber,
                           long itemSequence);

    const KeptList& FirstList() const { return first_; }
    const KeptList& Items() const { return second_; }

  private:
    static const std::array<Row, 1> kOperations;
    void Start();
    void Keep();
    KeptList first_, second_;
};

// The full text of a hold request or a booking.
class C0470Request : public OperationRequest<C0470Record, C0470Request>, public Singleton<C0470Request> {
  public:
    enum Op { kHold = 1, kBooking };

    C0470Request();
    RequestResult& Hold(RequestResult& out, const std::string& library, long documentNumber,
                        long itemSequence, long requestSequence) {
        return Execute(out, library, documentNumber, itemSequence, requestSequence, kHold);
    }
    RequestResult& Booking(RequestResult& out, const std::string& library, long documentNumber,
                           long itemSequence, long requestSequence) {
        return Execute(out, library, documentNumber, itemSequence, requestSequence, kBooking);
    }
    RequestResult& Execute(RequestResult& out, const std::string& library, long documentNumber,
                           long itemSequence, long requestSequence, int operation);

    const std::string& FullText() const { return fullText_; }

  private:
    static const std::array<Row, 2> kOperations;
    void Keep() { fullText_ = record_->text; }
    std::string fullText_;
};

}  // namespace vorla::pelvo
