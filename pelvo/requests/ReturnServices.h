#pragma once
// The return of a loaned item at the return desk: C0442 returns it by its
// barcode and answers with named conditions, C0446 carries the depository
// step, C0412 asks whether holds or photocopy requests wait for the item and
// C0437 has the server prepare the item's photocopy-request printout.
#include <string>

#include "pelvo/requests/ReturnRecords.h"
#include "requests/OperationTable.h"

namespace vorla::pelvo {

using requests::OperationRequest;
using requests::RequestResult;
using requests::Singleton;

// The return. The desk writes the barcode into Barcode() and passes that very
// text; after the call it asks HasCondition as often as it needs.
class C0442Request : public OperationRequest<C0442Record, C0442Request>, public Singleton<C0442Request> {
  public:
    // `subFunction` "RET-PELVO" (circulation return) or "RET-NORREL"
    // (interlibrary-loan item); date and hour 0 when the desk sets none.
    RequestResult& Execute(RequestResult& out, const std::string& library, const std::string& subFunction,
                           const std::string& subLibrary, const std::string& barcode, bool confirm, long date,
                           long hour);

    // Looks a named condition of the last reply up (never beyond its 30
    // entries); fills text and code where given, whatever the flag; true when
    // its flag is "Y".
    bool HasCondition(std::string_view name, std::string* text, std::string* code) const {
        return FindConditionEntry(record_->conditions, record_->conditionCount, name, text, code);
    }

    std::string& Barcode() { return barcode_; }
    // Of the last successful return.
    const std::string& SubLibrary() const { return subLibrary_; }
    const std::string& PatronId() const { return patronId_; }
    const std::string& DisplayText() const { return displayText_; }

  private:
    static const std::array<Row, 2> kOperations;
    void Keep();

    std::string barcode_, subLibrary_, patronId_, displayText_;
    std::string sentSubLibrary_, sentBarcode_;
};

// The depository step of a return.
class C0446Request : public OperationRequest<C0446Record, C0446Request>, public Singleton<C0446Request> {
  public:
    RequestResult& Execute(RequestResult& out, const std::string& library, long documentNumber,
                           long itemSequence);

  private:
    static const std::array<Row, 1> kOperations;
};

// Requests waiting for a returned item; the two answers stay in the record.
class C0412Request : public OperationRequest<C0412Record, C0412Request>, public Singleton<C0412Request> {
  public:
    RequestResult& Execute(RequestResult& out, const std::string& library, const std::string& subLibrary,
                           long documentNumber, long itemSequence);

    // Yes only when the flag reads "Y".
    bool HoldsWaiting() const { return record_->holdsWaiting == "Y"; }
    bool PhotocopiesWaiting() const { return record_->photocopiesWaiting == "Y"; }

  private:
    static const std::array<Row, 1> kOperations;
};

// The photocopy-request printout of a returned item. Its kept outputs are
// empty whenever the last call failed, so that nothing is printed.
class C0437Request : public OperationRequest<C0437Record, C0437Request>, public Singleton<C0437Request> {
  public:
    RequestResult& Execute(RequestResult& out, const std::string& library, long documentNumber,
                           long itemSequence, const PrintoutParams& params);

    const std::string& PrintoutFile() const { return printoutFile_; }
    long DocumentNumber() const { return documentNumber_; }
    long ItemSequence() const { return itemSequence_; }

  private:
    static const std::array<Row, 1> kOperations;
    void Start();
    void Keep();

    std::string printoutFile_;
    long documentNumber_ = 0, itemSequence_ = 0;
    ItemKey sent_;
};

}  // namespace vorla::pelvo
