#pragma once
// One interlibrary-loan request: the actions on it (C0870), the record as a
// whole (C0872) and the shipping cost a lender proposes (C0884).
//
// Operations marked "as left" send the record as the caller prepared it: the
// caller calls Reset, writes the dialog's values into GetRecord() and then
// calls the operation. The others blank the record first.
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "norrel/partners/requests/InterlibraryRecords.h"
#include "requests/OperationTable.h"
#include "requests/TextList.h"

namespace vorla::norrel {

using requests::CountedList;
using requests::KeptList;
using requests::OperationRequest;
using requests::RequestResult;
using requests::Singleton;

// The side of a request as the records carry it.
inline constexpr std::string_view kBorrowing = "BOR";
inline constexpr std::string_view kLending = "LEND";
inline constexpr int kKindWidth = 5;

// The printout parameters of a form's letter into a record's print block.
void ApplyPrintout(const PrintoutParams& params, long& count, DeviceNames& devices);

// One entry of the item results of a shipment or a receipt: the item, whether
// its message may be overridden, the kind of message and its text.
struct ItemResult {
    static constexpr std::size_t kMaxText = 202;
    long itemNumber = 0;
    bool flag = false;  // "Y": the message may be overridden
    std::string kind;
    std::string text;
};

// Takes the item results out of their field: at most `count` entries, each a
// four-digit length counting the whole entry, a four-digit item number, the
// flag and the kind, then the text. Texts are held to kMaxText; a length that
// is not digits, under 10 or past the field ends the walk. `flagged` tells
// whether anything was cut or broken.
std::vector<ItemResult> ReadItemResults(std::string_view field, long count, bool& flagged);

class C0870Request : public OperationRequest<C0870Record, C0870Request>, public Singleton<C0870Request> {
  public:
    C0870Request();
    enum Op {
        kDelete = 1,
        kPrint,
        kCStatus,
        kCheckdate,
        kLocateP,
        kLocate,
        kSend,
        kReturn,
        kReturnB,
        kShip,
        kShipB,
        kCopyright,
        kRecalc,
        kCrUpdate,
        kReceived,
        kReceivedB,
        kAnswer,
        kAnswerB,
        kRefer,
        kCheckIn,
        kCheckInB,
        kGetPrice,
        kGetItems,
    };
    static constexpr std::size_t kMaxLocated = 500;

    // Blanks the record and empties the located items, the reply text, the
    // item results and the barcode list.
    void Reset();

    RequestResult& Delete(RequestResult& out, const std::string& library, long number,
                          const std::string& kind);
    RequestResult& PrintBorrow(RequestResult& out, const std::string& library, const std::string& unit,
                               long number, const std::string& option, const std::string& text,
                               const std::string& secondOption, const PrintoutParams& params);
    RequestResult& PrintLend(RequestResult& out, const std::string& library, const std::string& unit,
                             long number, const PrintoutParams& params);
    RequestResult& CStatus(RequestResult& out, const std::string& library, long number,
                           const std::string& note, const std::string& kind, const std::string& status,
                           long date);
    // As left.
    RequestResult& Checkdate(RequestResult& out, const std::string& library, long number,
                             const std::string& kind, const std::string& status, long date);
    RequestResult& LocateP(RequestResult& out, const std::string& library, long number,
                           const std::string& kind);
    RequestResult& Locate(RequestResult& out, const std::string& library, long number,
                          const std::string& kind);
    RequestResult& Send(RequestResult& out, const std::string& library, long number,
                        const PrintoutParams& params);
    // As left; `subFunction` "RETURN" or "RETURN-B".
    RequestResult& Return(RequestResult& out, const std::string& library, std::string_view subFunction,
                          long number, const std::string& note, const PrintoutParams& params,
                          const std::string& sendLetter, const std::string& mode);
    // As left; the item results are kept on a status other than 0.
    RequestResult& Ship(RequestResult& out, const std::string& library, long number,
                        const PrintoutParams& params);
    RequestResult& ShipB(RequestResult& out, const std::string& library, long number,
                         const PrintoutParams& params);
    RequestResult& Copyright(RequestResult& out, const std::string& library, long number);
    RequestResult& Recalc(RequestResult& out, const std::string& library, long number);
    // The status text is read as a decimal number; without digits it sends 0.
    RequestResult& CrUpdate(RequestResult& out, const std::string& library, long number,
                            const std::string& note, const std::string& statusText,
                            const std::string& payment, const std::string& code);
    // As left; `subFunction` "RECEIVED" or "RECEIVED-B"; item results kept on 0.
    RequestResult& Received(RequestResult& out, const std::string& library, std::string_view subFunction,
                            long number, const std::string& medium, const PrintoutParams& params,
                            const std::string& mode);
    // As left.
    RequestResult& Answer(RequestResult& out, const std::string& library, long number,
                          const std::string& result, const std::string& note, const PrintoutParams& params);
    RequestResult& AnswerB(RequestResult& out, const std::string& library, long number,
                           const std::string& result, const PrintoutParams& params);
    RequestResult& Refer(RequestResult& out, const std::string& library, long number,
                         const std::string& kind);
    RequestResult& CheckIn(RequestResult& out, const std::string& library, long number,
                           const std::string& note, const std::string& sendLetter,
                           const PrintoutParams& params, const std::string& mode);
    // As left.
    RequestResult& CheckInB(RequestResult& out, const std::string& library, long number,
                            const std::string& note, const std::string& sendLetter,
                            const PrintoutParams& params, const std::string& mode);
    RequestResult& GetPrice(RequestResult& out, const std::string& library, long number);
    RequestResult& GetItems(RequestResult& out, const std::string& library, long number);

    void AddBarcode(std::string_view barcode) { barcodes_.emplace_back(barcode); }
    void ClearBarcodes() { barcodes_.clear(); }
    const std::vector<std::string>& Barcodes() const { return barcodes_; }

    // The printout the server prepared (empty when none).
    const std::string& PrintFile() const { return record_->printFile; }
    // LOCATE and LOCATE-P: the located lines (header line first).
    const KeptList& Located() const { return located_; }
    // COPYRIGHT: the data area as one text.
    const std::string& ReplyText() const { return replyText_; }
    const std::vector<ItemResult>& ItemResults() const { return itemResults_; }
    bool ItemResultsFlagged() const { return itemResultsFlagged_; }

    static constexpr CountedList<C0870Record> kLocatedList{
        .count = &C0870Record::itemCount, .text = &C0870Record::data, .capacity = kMaxLocated};

  private:
    static const std::array<Row, 23> kOperations;
    RequestResult& Call(RequestResult& out, int op, const std::string& library,
                        const std::function<void()>& keys);
    // A row whose sub-function the caller names ("RETURN-B" for "RETURN").
    RequestResult& CallAs(RequestResult& out, int op, std::string_view subFunction,
                          const std::string& library, const std::function<void()>& keys);
    bool KindFits(std::string_view kind) const { return kind.size() <= static_cast<std::size_t>(kKindWidth); }

    void KeepLocated() { located_.Take(*record_, kLocatedList); }
    void KeepReplyText() { replyText_ = record_->data; }
    void KeepItemResults();
    void KeepItemResultsOnFailure() {
        if (record_->header.returnStatus != 0)
            KeepItemResults();
    }

    KeptList located_;
    std::string replyText_;
    std::vector<ItemResult> itemResults_;
    bool itemResultsFlagged_ = false;
    std::vector<std::string> barcodes_;
};

class C0872Request : public OperationRequest<C0872Record, C0872Request>, public Singleton<C0872Request> {
  public:
    C0872Request();
    enum Op { kNew = 1, kNewBlank, kGet, kPush, kReplace, kMlc };

    // Blanks the record and empties the display pages.
    void Reset();
    // As left: the dialog's fields, with the unit, document number and kind.
    RequestResult& New(RequestResult& out, const std::string& library, const std::string& unit,
                       long documentNumber, const std::string& kind);
    RequestResult& NewBlank(RequestResult& out, const std::string& library, const std::string& unit,
                            const std::string& kind);
    RequestResult& Get(RequestResult& out, const std::string& library, long number, const std::string& kind);
    RequestResult& Push(RequestResult& out, const std::string& library, const std::string& unit,
                        const std::string& database, long documentNumber);
    // As left.
    RequestResult& Replace(RequestResult& out, const std::string& library, long number);
    RequestResult& Mlc(RequestResult& out, const std::string& library, long number, long secondNumber);

    // GET and PUSH: the request's display pages (kept from the last success).
    const std::string& ReplyText() const { return replyText_; }

  private:
    static const std::array<Row, 6> kOperations;
    void KeepDisplay() { replyText_ = record_->display; }

    std::string replyText_;
};

// A list service that does not page: one call, the cost in the record.
class C0884Request : public OperationRequest<C0884Record, C0884Request, requests::ServiceListRequest>,
                     public Singleton<C0884Request> {
  public:
    C0884Request();
    RequestResult& Execute(RequestResult& out, const std::string& library, long number, long pages,
                           const std::string& shipType);
    // The proposed cost; 0 after a failure.
    vorla::Money ShippingCost() const { return cost_; }

  private:
    static const std::array<Row, 1> kOperations;
    vorla::Money cost_{};
};

}  // namespace vorla::norrel
