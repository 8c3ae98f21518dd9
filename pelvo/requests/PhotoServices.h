#pragma once
// The photocopy requests of a patron and of the desk utilities: a patron's
// requests in a chosen order (C0409) or by date (C0483), the shipment of
// selected requests (C0484), a new request with its checks (C0426), the
// update of a request (C0435), its letter with the charge (C0431), the
// waiting notice (C0433) and an item's photocopy slip (C0432).
#include <string>
#include <string_view>
#include <vector>

#include "pelvo/requests/PhotoRecords.h"
#include "requests/OperationTable.h"
#include "requests/TextList.h"

namespace vorla::pelvo {

using requests::CountedList;
using requests::KeptList;
using requests::OperationRequest;
using requests::RequestResult;
using requests::Singleton;

// A patron's photocopy requests in the tab's order. The first page names the
// request to select; `SelectedLine` is where the list should put its cursor
// (the first line when the server's answer is below 1).
class C0409Request : public OperationRequest<C0409Record, C0409Request>, public Singleton<C0409Request> {
  public:
    enum Op { kList = 1, kLine };

    C0409Request();
    // `position` -1 for the first page, else the tab's line count.
    RequestResult& List(RequestResult& out, const std::string& library, const std::string& patronId,
                        const std::string& sortType, int position, long requestNumber, long requestSequence);
    // One request's current line, by its 13-character key.
    RequestResult& Line(RequestResult& out, const std::string& library, std::string_view keyText);

    bool MoreFlag() const { return moreFlag_; }
    const KeptList& Items() const { return items_; }
    int SelectedLine() const { return selectedLine_; }

  private:
    static const std::array<Row, 2> kOperations;
    void Start();
    void Keep();
    bool moreFlag_ = false;
    KeptList items_;
    int selectedLine_ = 1;
};

// A patron's photocopy requests in date order.
class C0483Request : public OperationRequest<C0483Record, C0483Request>, public Singleton<C0483Request> {
  public:
    C0483Request();
    RequestResult& List(RequestResult& out, const std::string& library, const std::string& patronId,
                        int position);

    bool MoreFlag() const { return moreFlag_; }
    const KeptList& Items() const { return items_; }

  private:
    static const std::array<Row, 1> kOperations;
    void Start();
    void Keep();
    bool moreFlag_ = false;
    KeptList items_;
};

// Shipment of selected requests. The tab chooses the requests with
// SetRequests (more than 500 are refused: one shipment has one charge and one
// printout); the three calls send the record as it stands with that
// selection, the patron, and for PUT the charge and the printout parameters.
class C0484Request : public OperationRequest<C0484Record, C0484Request>, public Singleton<C0484Request> {
  public:
    enum Op { kGetDef = 1, kPut, kSupply };

    C0484Request();
    // Blanks the record and writes the selected requests' keys (13-character
    // texts). False, and the record blank, when there are more than 500.
    bool SetRequests(const std::vector<std::string>& keyTexts);

    RequestResult& GetDef(RequestResult& out, const std::string& library, const std::string& patronId) {
        return Execute(out, library, patronId, kGetDef, {}, nullptr);
    }
    RequestResult& Put(RequestResult& out, const std::string& library, const std::string& patronId,
                       vorla::Money charge, const PrintoutParams& params) {
        return Execute(out, library, patronId, kPut, charge, &params);
    }
    RequestResult& Supply(RequestResult& out, const std::string& library, const std::string& patronId) {
        return Execute(out, library, patronId, kSupply, {}, nullptr);
    }
    RequestResult& Execute(RequestResult& out, const std::string& library, const std::string& patronId,
                           int operation, vorla::Money charge, const PrintoutParams* params);

    vorla::Money Charge() const { return charge_; }
    const std::string& PrintoutFile() const { return printoutFile_; }

  private:
    static const std::array<Row, 3> kOperations;
    void StartGetDef() { charge_ = {}; }
    void StartPrint() { printoutFile_.clear(); }
    void KeepCharge() { charge_ = record_->charge; }
    void KeepPrint() { printoutFile_ = record_->printout.file; }
    void WriteSelection();
    std::vector<ShippedRequest> selection_;
    bool hasSelection_ = false, tooMany_ = false;
    vorla::Money charge_{};
    std::string printoutFile_;
};

// A new photocopy request. GET answers the defaults, or with status 20 the
// reasons it is refused (`Checks`); PUT sends the record as the dialog left it.
class C0426Request : public OperationRequest<C0426Record, C0426Request>, public Singleton<C0426Request> {
  public:
    enum Op { kGet = 1, kPut };

    C0426Request();
    RequestResult& Get(RequestResult& out, const std::string& library, const std::string& patronId,
                       long documentNumber, long itemSequence) {
        return Execute(out, library, patronId, documentNumber, itemSequence, kGet);
    }
    RequestResult& Put(RequestResult& out, const std::string& library, const std::string& patronId,
                       long documentNumber, long itemSequence, const C0426Record* own = nullptr) {
        return Execute(out, library, patronId, documentNumber, itemSequence, kPut, own);
    }
    RequestResult& Execute(RequestResult& out, const std::string& library, const std::string& patronId,
                           long documentNumber, long itemSequence, int operation,
                           const C0426Record* own = nullptr);

    const std::string& PatronId() const { return patronId_; }
    long DocumentNumber() const { return documentNumber_; }
    long ItemSequence() const { return itemSequence_; }
    const KeptList& Items() const { return items_; }
    const KeptList& Checks() const { return checks_; }

  private:
    static const std::array<Row, 2> kOperations;
    void Start();
    void Keep();
    std::string patronId_;
    long documentNumber_ = 0, itemSequence_ = 0;
    KeptList items_, checks_;
};

// One photocopy request by number: GET, and PUT of the request as edited.
class C0435Request : public OperationRequest<C0435Record, C0435Request>, public Singleton<C0435Request> {
  public:
    enum Op { kGet = 1, kPut };

    C0435Request();
    RequestResult& Get(RequestResult& out, const std::string& library, long requestNumber) {
        return Execute(out, library, requestNumber, kGet);
    }
    RequestResult& Put(RequestResult& out, const std::string& library, long requestNumber,
                       const C0435Record* own = nullptr) {
        return Execute(out, library, requestNumber, kPut, own);
    }
    RequestResult& Execute(RequestResult& out, const std::string& library, long requestNumber, int operation,
                           const C0435Record* own = nullptr);

    long RequestNumber() const { return requestNumber_; }
    const KeptList& Items() const { return items_; }

  private:
    static const std::array<Row, 2> kOperations;
    void StartGet();
    void KeepGet();
    void KeepPut() { requestNumber_ = record_->requestNumber; }
    long requestNumber_ = 0;
    KeptList items_;
};

// The letter of a photocopy request: GET the letter data, PUT the letter as
// edited with the printout parameters of "PhotoLetter".
class C0431Request : public OperationRequest<C0431Record, C0431Request>, public Singleton<C0431Request> {
  public:
    enum Op { kGet = 1, kPut };

    C0431Request();
    RequestResult& Get(RequestResult& out, const std::string& library, long requestNumber) {
        return Execute(out, library, requestNumber, kGet, nullptr);
    }
    RequestResult& Put(RequestResult& out, const std::string& library, long requestNumber,
                       const PrintoutParams& params, const C0431Record* own = nullptr) {
        return Execute(out, library, requestNumber, kPut, &params, own);
    }
    RequestResult& Execute(RequestResult& out, const std::string& library, long requestNumber, int operation,
                           const PrintoutParams* params, const C0431Record* own = nullptr);

    long RequestNumber() const { return requestNumber_; }
    const std::string& PrintoutFile() const { return printoutFile_; }
    const KeptList& Items() const { return items_; }

  private:
    static const std::array<Row, 2> kOperations;
    void StartGet();
    void StartPut();
    void KeepGet();
    void KeepPut();
    long requestNumber_ = 0;
    std::string printoutFile_;
    KeptList items_;
};

// The waiting notice of a request number ("PhotoWait").
class C0433Request : public OperationRequest<C0433Record, C0433Request>, public Singleton<C0433Request> {
  public:
    C0433Request();
    RequestResult& Execute(RequestResult& out, const std::string& library, long requestNumber,
                           const PrintoutParams& params);
    // The prompt's entry read as a whole number (0 when it is not one).
    RequestResult& ExecuteEntry(RequestResult& out, const std::string& library, std::string_view entry,
                                const PrintoutParams& params);

    long RequestNumber() const { return requestNumber_; }
    const std::string& PrintoutFile() const { return printoutFile_; }

  private:
    static const std::array<Row, 1> kOperations;
    void Start();
    void Keep();
    long requestNumber_ = 0;
    std::string printoutFile_;
};

// The photocopy slip of an item ("PhotoSlip").
class C0432Request : public OperationRequest<C0432Record, C0432Request>, public Singleton<C0432Request> {
  public:
    C0432Request();
    RequestResult& Execute(RequestResult& out, const std::string& library, long documentNumber,
                           long itemSequence, const PrintoutParams& params);

    long DocumentNumber() const { return documentNumber_; }
    long ItemSequence() const { return itemSequence_; }
    const std::string& PrintoutFile() const { return printoutFile_; }

  private:
    static const std::array<Row, 1> kOperations;
    void Start();
    void Keep();
    long documentNumber_ = 0, itemSequence_ = 0;
    std::string printoutFile_;
};

}  // namespace vorla::pelvo
