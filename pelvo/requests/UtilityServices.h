#pragma once
// The desk's item, loan and request utilities: the change of an item's
// location data (C0424), the restoring of an item (C0447), the due-date
// change of many loans over as many calls as the server needs (C0428), the
// renewal of one loan (C0440), the waiting notice of a hold (C0430) and the
// refusal of a hold, a booking or a photocopy request (C0485).
#include <cstddef>
#include <string>

#include "circulation/HoldRecords.h"
#include "circulation/LoanRecords.h"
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

// A due-date run that the client ended while the server still announced
// more: its continuation key did not move, or the page cap was reached.
// Some due dates may have been changed already.
inline constexpr int kStatusRunStopped = -88;

// The change of an item's location data. The dialog's inputs are kept for
// every later PUT of the item-change dialog.
class C0424Request : public OperationRequest<C0424Record, C0424Request>, public Singleton<C0424Request> {
  public:
    enum Op { kGet = 1, kCheck, kPut };

    struct Inputs {
        std::string subLibrary{};
        std::string itemStatus{};
        std::string processStatus{};
        std::string depositoryId{};
        std::string collection{};
        std::string location{};
        std::string location2{};
        bool permanent = false;
        bool checkRequests = false;
    };

    RequestResult& Get(RequestResult& out, const std::string& library);
    RequestResult& Check(RequestResult& out, const std::string& library, const Inputs& inputs);
    RequestResult& Put(RequestResult& out, const std::string& library, long documentNumber, long itemSequence,
                       const Inputs& inputs, const PrintoutParams& params);

    const Inputs& KeptInputs() const { return inputs_; }
    bool OverrideMode() const { return overrideMode_; }
    const KeptList& Items() const { return items_; }

  private:
    static const std::array<Row, 3> kOperations;
    RequestResult& Execute(RequestResult& out, const std::string& library, int operation, long documentNumber,
                           long itemSequence, const Inputs& inputs, const PrintoutParams* params);
    void Start() { items_.Clear(); }
    void KeepGet() { overrideMode_ = record_->overrideFlag == "Y"; }
    void KeepList();
    Inputs inputs_;
    bool overrideMode_ = false;
    KeptList items_;
};

// The restoring of an item: INIT shows two lists, RESTORE restores with a printout.
class C0447Request : public OperationRequest<C0447Record, C0447Request>, public Singleton<C0447Request> {
  public:
    enum Op { kInit = 1, kRestore };

    RequestResult& Init(RequestResult& out, const std::string& library) {
        return Execute(out, library, 0, 0, true, nullptr, kInit);
    }
    RequestResult& Restore(RequestResult& out, const std::string& library, long documentNumber,
                           long itemSequence, bool checkRequests, const PrintoutParams& params) {
        return Execute(out, library, documentNumber, itemSequence, checkRequests, &params, kRestore);
    }
    RequestResult& Execute(RequestResult& out, const std::string& library, long documentNumber,
                           long itemSequence, bool checkRequests, const PrintoutParams* params,
                           int operation);

    long DocumentNumber() const { return documentNumber_; }
    long ItemSequence() const { return itemSequence_; }
    const KeptList& Items() const { return items_; }
    const KeptList& SecondItems() const { return secondItems_; }

  private:
    static const std::array<Row, 2> kOperations;
    void Start();
    void Keep();
    long documentNumber_ = 0, itemSequence_ = 0;
    KeptList items_, secondItems_;
};

// The due-date change of many loans. The dialog blanks the record
// (ResetRecord) and writes the sub-library, the item status ("00" when
// empty) and the three date and hour pairs into it; CHECK counts and CHANGE
// changes, each over every page the server announces. A run that stops early
// (a failing page, a continuation key that does not move, the page cap)
// returns the failing status or kStatusRunStopped with the totals of the
// pages done and StoppedEarly set.
class C0428Request : public OperationRequest<C0428Record, C0428Request>, public Singleton<C0428Request> {
  public:
    enum Op { kCheck = 1, kChange };
    static constexpr std::size_t kMaxPages = 1000;

    C0428Request();
    void ResetRecord() { record_->Clear(); }
    RequestResult& Check(RequestResult& out, const std::string& library) {
        return ExecuteAll(out, library, kCheck);
    }
    RequestResult& Change(RequestResult& out, const std::string& library) {
        return ExecuteAll(out, library, kChange);
    }
    RequestResult& ExecuteAll(RequestResult& out, const std::string& library, int operation);

    long FirstTotal() const { return firstTotal_; }
    long SecondTotal() const { return secondTotal_; }
    std::size_t Pages() const { return pages_; }
    bool StoppedEarly() const { return stoppedEarly_; }

  private:
    static const std::array<Row, 2> kOperations;
    long firstTotal_ = 0, secondTotal_ = 0;
    std::size_t pages_ = 0;
    bool stoppedEarly_ = false;
};

// The renewal of one loan. GET (extension answer "00", then "01" or "02"
// after the extension question) proposes the due date and the checks; PUT
// renews with the dialog's due date and a printout. Status 20 still fills
// the outputs, so that the dialog can show the checks.
class C0440Request : public OperationRequest<C0440Record, C0440Request>, public Singleton<C0440Request> {
  public:
    enum Op { kGet = 1, kPut };

    RequestResult& Get(RequestResult& out, const std::string& library, long documentNumber, long itemSequence,
                       const std::string& extensionAnswer);
    RequestResult& Put(RequestResult& out, const std::string& library, long documentNumber, long itemSequence,
                       long newDueDate, long newDueHour, const std::string& extensionAnswer,
                       const PrintoutParams& params);

    long DocumentNumber() const { return documentNumber_; }
    long ItemSequence() const { return itemSequence_; }
    long RenewDate() const { return renewDate_; }
    long RenewHour() const { return renewHour_; }
    // The reply asks whether the renewal may extend the loan.
    bool ExtensionNeeded() const { return record_->extensionNeeded == "Y"; }
    bool Confirmable() const { return record_->overrideAllowed == "Y"; }
    const KeptList& Items() const { return items_; }
    const KeptList& Checks() const { return checks_; }

  private:
    static const std::array<Row, 2> kOperations;
    void Keep();
    long documentNumber_ = 0, itemSequence_ = 0;
    long renewDate_ = 0, renewHour_ = 2400;
    KeptList items_, checks_;
};

// The waiting notice of a hold request ("HoldWait").
class C0430Request : public OperationRequest<C0430Record, C0430Request>, public Singleton<C0430Request> {
  public:
    RequestResult& Execute(RequestResult& out, const std::string& library, long documentNumber,
                           long itemSequence, long holdSequence, const PrintoutParams& params);

    const std::string& PrintoutFile() const { return printoutFile_; }
    long DocumentNumber() const { return documentNumber_; }
    long ItemSequence() const { return itemSequence_; }
    long HoldSequence() const { return holdSequence_; }

  private:
    static const std::array<Row, 1> kOperations;
    void Keep();
    std::string printoutFile_;
    long documentNumber_ = 0, itemSequence_ = 0, holdSequence_ = 0;
};

// The refusal of a hold, a booking or a photocopy request, with a note and a
// printout; the action sent is always "R".
class C0485Request : public OperationRequest<C0485Record, C0485Request>, public Singleton<C0485Request> {
  public:
    enum Op { kRefHold = 1, kRefBook, kRefPhoto };

    struct Inputs {
        std::string note{};
        long documentNumber = 0;
        long itemSequence = 0;
        long requestSequence = 0;
        long requestNumber = 0;
        std::string titleRequestFlag{};
    };

    RequestResult& RefHold(RequestResult& out, const std::string& library, const std::string& note,
                           long documentNumber, long itemSequence, long holdSequence,
                           const PrintoutParams& params, const std::string& titleRequestFlag) {
        return Execute(out, library, kRefHold,
                       {note, documentNumber, itemSequence, holdSequence, 0, titleRequestFlag}, params);
    }
    RequestResult& RefBook(RequestResult& out, const std::string& library, const std::string& note,
                           long documentNumber, long itemSequence, long bookingSequence,
                           const PrintoutParams& params) {
        return Execute(out, library, kRefBook, {note, documentNumber, itemSequence, bookingSequence}, params);
    }
    RequestResult& RefPhoto(RequestResult& out, const std::string& library, const std::string& note,
                            long requestNumber, const PrintoutParams& params) {
        return Execute(out, library, kRefPhoto, {note, 0, 0, 0, requestNumber}, params);
    }
    RequestResult& Execute(RequestResult& out, const std::string& library, int operation,
                           const Inputs& inputs, const PrintoutParams& params);

    const std::string& PrintoutFile() const { return printoutFile_; }
    long DocumentNumber() const { return documentNumber_; }
    long ItemSequence() const { return itemSequence_; }
    long RequestSequence() const { return requestSequence_; }
    long RequestNumber() const { return requestNumber_; }

  private:
    static const std::array<Row, 3> kOperations;
    void KeepKey();
    void KeepNumber();
    std::string printoutFile_;
    long documentNumber_ = 0, itemSequence_ = 0, requestSequence_ = 0, requestNumber_ = 0;
};

}  // namespace vorla::pelvo
