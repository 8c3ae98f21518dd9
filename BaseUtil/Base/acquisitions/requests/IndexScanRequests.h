#pragma once
// Order index scan, public-catalogue request, message and multi-arrival
// requests: the order index and the users' requests scanned in portions of 20
// (C0509), one user request's note, approval or cancellation (C0541), the
// trigger messages (C0535, seven-digit counters) and the arrival of many
// orders at once (C0543).
#include <array>
#include <string>
#include <vector>

#include "acquisitions/requests/AcquisitionsShape.h"

namespace vorla::murek {

// C0509 ---------------------------------------------------------------------

struct C0509Record : Record<C0509Record> {
    static constexpr std::string_view kServiceCode = "C0509";
    static constexpr int kWireLength = 52517;

    std::string action;  // "START" or "DIRECT"
    std::string mode;    // "START": "L"
    std::string indexCode;
    std::string startText;
    std::string exact;  // "Y" or "N"
    long linesBefore = 0;
    long linesAfter = 0;
    long lineCount = 0;  // reply
    std::string continueKey;
    std::string previousKey;  // reply
    std::string nextKey;      // reply
    std::string subLibrary;
    std::string orderStatus;
    std::string orderGroup;
    std::string orderType;
    long dateFrom = 0;
    long dateTo = 0;
    std::string vendorStatus;
    std::string arrivalStatus;
    std::string invoiceStatus;
    std::string rushIndicator;
    std::string lines;

    static constexpr auto Fields() {
        using R = C0509Record;
        return FieldList(Text("scan action", 10, &R::action), Text("mode", 1, &R::mode),
                         Text("index code", 5, &R::indexCode), Text("start text", 35, &R::startText),
                         Text("exact", 1, &R::exact), Number("lines before", 2, &R::linesBefore),
                         Number("lines after", 2, &R::linesAfter), Number("line count", 4, &R::lineCount),
                         Text("continue key", 54, &R::continueKey), Text("previous key", 54, &R::previousKey),
                         Text("next key", 54, &R::nextKey), Text("sub-library filter", 5, &R::subLibrary),
                         Text("order status filter", 3, &R::orderStatus), Text("order group filter", 10, &R::orderGroup),
                         Text("order type filter", 1, &R::orderType), Number("order date from", 8, &R::dateFrom),
                         Number("order date to", 8, &R::dateTo), Text("vendor status filter", 2, &R::vendorStatus),
                         Text("arrival status filter", 1, &R::arrivalStatus),
                         Text("invoice status filter", 1, &R::invoiceStatus),
                         Text("rush indicator filter", 1, &R::rushIndicator), Text("line text", 50000, &R::lines));
    }
};

// The filter of an index scan, as stored.
struct IndexScanFilter {
    std::string subLibrary{}, orderStatus{}, orderGroup{}, orderType{}, vendorStatus{}, arrivalStatus{},
        invoiceStatus{}, rushIndicator{};
    long dateFrom = 0, dateTo = 0;
};

class C0509Request : public RecordRequest<C0509Record>, public Singleton<C0509Request> {
  public:
    static constexpr long kPortion = 20;
    // The count names every line, the format line included.
    static constexpr CountedList<C0509Record> kLines{
        .count = &C0509Record::lineCount, .text = &C0509Record::lines, .heading = true};

    C0509Request();
    // The kind is the sub-function: empty for the order index, "OPAC" for
    // the users' requests.
    void SetInput(const std::string& subLibrary, const std::string& orderStatus, const std::string& orderGroup,
                  const std::string& orderType, const std::string& vendorStatus, const std::string& arrivalStatus,
                  const std::string& invoiceStatus, const std::string& rushIndicator, long dateFrom, long dateTo,
                  const std::string& kind);
    // A new scan. On status 0 sets the three outputs; otherwise leaves them.
    RequestResult& Start(RequestResult& out, const std::string& library, int& lineCount, bool& hasPrevious,
                         bool& hasNext, const std::string& mode, const std::string& indexCode,
                         const std::string& startText, int exact);
    // The next ("N") or previous ("P") portion from the kept key. A portion
    // that adds no line clears its direction's flag, so that a list box
    // does not ask again for ever.
    RequestResult& Direct(RequestResult& out, const std::string& library, int& lineCount, bool& hasPrevious,
                          bool& hasNext, const std::string& direction);

    // Of the last successful call: the format line and the lines, copied.
    const KeptList& Lines() const { return lines_; }
    bool HasPrevious() const { return hasPrevious_; }
    bool HasNext() const { return hasNext_; }
    bool Exact() const { return exact_; }

  private:
    void FillFilter();
    IndexScanFilter filter_;
    std::string kind_;
    std::string_view misfit_;
    KeptList lines_;
    std::string previousKey_, nextKey_;
    bool hasPrevious_ = false, hasNext_ = false, exact_ = false;
};

// C0541 ---------------------------------------------------------------------

struct C0541Record : Record<C0541Record> {
    static constexpr std::string_view kServiceCode = "C0541";
    static constexpr int kWireLength = 2469;

    long documentNumber = 0;
    long sequence = 0;
    std::string note;

    static constexpr auto Fields() {
        using R = C0541Record;
        return FieldList(Number("document number", 9, &R::documentNumber), Number("sequence", 5, &R::sequence),
                         Text("note", 200, &R::note));
    }
};

class C0541Request : public OperationRequest<C0541Record, C0541Request>, public Singleton<C0541Request> {
  public:
    C0541Request();
    // "GET-NOTE", "APPROVE" or "CANCEL". On status 0 `note` becomes the
    // reply's; otherwise it stays as the caller gave it.
    RequestResult& Execute(RequestResult& out, const std::string& library, const std::string& subFunction,
                           long docNumber, long sequence, std::string& note);

  private:
    static const std::array<Row, 3> kOperations;
};

// C0535 ---------------------------------------------------------------------

struct C0535Record : Record<C0535Record> {
    static constexpr std::string_view kServiceCode = "C0535";
    static constexpr int kWireLength = 52283;

    long selectedPosition = 0;
    long firstPosition = 0;
    long count = 0;
    long total = 0;
    std::string page;

    static constexpr auto Fields() {
        using R = C0535Record;
        return FieldList(Number("position to select", 7, &R::selectedPosition),
                         Number("first position", 7, &R::firstPosition), Number("count", 7, &R::count),
                         Number("total", 7, &R::total), Text("page", 50000, &R::page));
    }
};

class C0535Request : public PagedListRequest<C0535Record, C0535Request>, public Singleton<C0535Request> {
  public:
    static constexpr PageLayout<C0535Record> kPage{.firstPosition = &C0535Record::firstPosition,
                                                   .count = &C0535Record::count,
                                                   .total = &C0535Record::total,
                                                   .selectedPosition = &C0535Record::selectedPosition,
                                                   .page = &C0535Record::page};

    C0535Request();
    void SetLibrary(const std::string& library);
    int PositionToSelect() const { return static_cast<int>(SelectedPosition()); }
};

// C0543 ---------------------------------------------------------------------

struct ArrivingOrder {
    long documentNumber = 0;
    long sequence = 0;

    static constexpr auto Fields() {
        return FieldList(Number("document number", 9, &ArrivingOrder::documentNumber),
                         Number("order sequence", 5, &ArrivingOrder::sequence));
    }
    bool operator==(const ArrivingOrder&) const = default;
};

struct C0543Record : Record<C0543Record> {
    static constexpr std::string_view kServiceCode = "C0543";
    static constexpr int kWireLength = 66774;
    static constexpr int kMaxOrders = 1000;

    long printNumber = 0;
    std::string printoutFile;  // reply; before the devices in this record
    PrintDevices printDevices;
    long dateFrom = 0;
    long dateTo = 0;
    std::string vendorCode;
    std::string additionalNumber;
    std::string subLibrary;
    std::string invoiceNumber;
    long shipmentDate = 0;
    long arrivalDate = 0;
    std::string note;
    std::string printSlips;     // "Y" or "N"
    std::string createInvoice;  // "Y" or "N"
    std::string paymentStatus;
    long orderCount = 0;
    std::array<ArrivingOrder, kMaxOrders> orders{};
    long resultCount = 0;  // reply
    std::string results;   // reply

    static constexpr auto Fields() {
        using R = C0543Record;
        return FieldList(Number("print set-up number", 2, &R::printNumber),
                         Text("printout file", kPrintoutFileWidth, &R::printoutFile),
                         Text("print devices", kPrintDeviceWidth, &R::printDevices),
                         Number("order date from", 8, &R::dateFrom), Number("order date to", 8, &R::dateTo),
                         Text("vendor code", 20, &R::vendorCode), Text("additional number", 30, &R::additionalNumber),
                         Text("sub-library", 5, &R::subLibrary), Text("invoice number", 15, &R::invoiceNumber),
                         Number("shipment date", 8, &R::shipmentDate), Number("arrival date", 8, &R::arrivalDate),
                         Text("note", 200, &R::note), Text("print slips", 1, &R::printSlips),
                         Text("create invoice", 1, &R::createInvoice), Text("payment status", 1, &R::paymentStatus),
                         Number("order count", 6, &R::orderCount), Group("orders", &R::orders),
                         Number("result count", 6, &R::resultCount), Text("result text", 50000, &R::results));
    }

    // The chosen orders first and their count; the rest zeros. False
    // (nothing changed) for more orders than the record holds.
    bool SetOrders(const std::vector<ArrivingOrder>& chosen);
};

// The record is not reset by Execute: the dialog writes its controls and
// the chosen orders into it first (after Reset).
class C0543Request : public OperationRequest<C0543Record, C0543Request>, public Singleton<C0543Request> {
  public:
    static constexpr CountedList<C0543Record> kResults{.count = &C0543Record::resultCount,
                                                       .text = &C0543Record::results};

    C0543Request();
    // The record blanked, the kept file name and result lines emptied.
    void Reset();
    // "CHECK", "ARRIVE" or "ARRIVE-ALL", with the bulk arrival list's filter.
    RequestResult& Execute(RequestResult& out, const std::string& library, const std::string& subFunction,
                           const std::string& subLibrary, const std::string& additionalNumber,
                           const std::string& vendorCode, const std::string& invoiceNumber, long dateFrom,
                           long dateTo, const PrintoutParams& printout);

    // Of the last successful call.
    const std::string& PrintoutFile() const { return printoutFile_; }
    const KeptList& Results() const { return results_; }

  private:
    void Keep();
    static const std::array<Row, 3> kOperations;
    std::string printoutFile_;
    KeptList results_;
};

}  // namespace vorla::murek
