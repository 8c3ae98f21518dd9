#pragma once
// Order look-up, letter and bulk order requests: an order by an index value
// (C0505), an order's summary (C0506), the order printouts (C0508), the bulk
// order list (C0530) and an order set made of its lines (C0531).
//
// An order is keyed by the document number of its administrative record and
// its order sequence.
#include <array>
#include <string>
#include <vector>

#include "acquisitions/requests/AcquisitionsShape.h"

namespace vorla::murek {

// C0505 ---------------------------------------------------------------------

struct C0505Record : Record<C0505Record> {
    static constexpr std::string_view kServiceCode = "C0505";
    static constexpr int kWireLength = 2310;

    std::string indexType;
    std::string value;
    std::string found;  // reply: "N" none, "M" more than one, else one order
    long documentNumber = 0;
    long orderSequence = 0;

    static constexpr auto Fields() {
        using R = C0505Record;
        return FieldList(Text("index type", 5, &R::indexType), Text("value", 35, &R::value),
                         Text("found", 1, &R::found), Number("document number", 9, &R::documentNumber),
                         Number("order sequence", 5, &R::orderSequence));
    }
};

class C0505Request : public RecordRequest<C0505Record>, public Singleton<C0505Request> {
  public:
    C0505Request();
    RequestResult& Execute(RequestResult& out, const std::string& library, const std::string& indexType,
                           const std::string& value);
    // Of the last successful call, whatever its flag.
    long DocumentNumber() const { return documentNumber_; }
    long OrderSequence() const { return orderSequence_; }
    const std::string& Flag() const { return flag_; }

  private:
    long documentNumber_ = 0;
    long orderSequence_ = 0;
    std::string flag_;
};

// C0506 ---------------------------------------------------------------------

struct C0506Record : Record<C0506Record> {
    static constexpr std::string_view kServiceCode = "C0506";
    static constexpr int kWireLength = 2738;

    long documentNumber = 0;
    long orderSequence = 0;  // 0 for "DOC"
    std::string orderNumber;
    std::string vendorCode;
    std::string open;            // "Y" when the order is open
    std::string invoiceable;     // "Y" when its invoicing is complete
    std::string arrivalStatus;   // "C" complete
    std::string orderType;
    long count1 = 0;
    long count2 = 0;
    long count3 = 0;
    std::string unused12;
    std::string unused13;
    std::string description;

    static constexpr auto Fields() {
        using R = C0506Record;
        return FieldList(Number("document number", 9, &R::documentNumber),
                         Number("order sequence", 5, &R::orderSequence), Text("order number", 30, &R::orderNumber),
                         Text("vendor code", 20, &R::vendorCode), Text("open", 1, &R::open),
                         Text("invoiceable", 1, &R::invoiceable), Text("arrival status", 1, &R::arrivalStatus),
                         Text("order type", 1, &R::orderType), Number("first count", 5, &R::count1),
                         Number("second count", 5, &R::count2), Number("third count", 5, &R::count3),
                         Text("field 12", 100, &R::unused12), Text("field 13", 100, &R::unused13),
                         Text("description line", 200, &R::description));
    }
};

class C0506Request : public OperationRequest<C0506Record, C0506Request>, public Singleton<C0506Request> {
  public:
    static constexpr long kWholeDocument = -1;

    C0506Request();
    // "ORDER"; with seq kWholeDocument "DOC" and the sequence 0. The reply stays in the record.
    RequestResult& Execute(RequestResult& out, const std::string& library, long doc, long seq);

  private:
    enum Operation { kOrder = 1, kDocument = 2 };
    static const std::array<Row, 2> kOperations;
};

// C0508 ---------------------------------------------------------------------

struct C0508Record : Record<C0508Record> {
    static constexpr std::string_view kServiceCode = "C0508";
    static constexpr int kWireLength = 2471;

    long printNumber = 0;
    PrintDevices printDevices;
    long documentNumber = 0;
    long orderSequence = 0;
    std::string printoutFile;  // reply; last in this record

    static constexpr auto Fields() {
        using R = C0508Record;
        return FieldList(Number("print set-up number", 2, &R::printNumber),
                         Text("print devices", kPrintDeviceWidth, &R::printDevices),
                         Number("document number", 9, &R::documentNumber),
                         Number("order sequence", 5, &R::orderSequence),
                         Text("printout file", kPrintoutFileWidth, &R::printoutFile));
    }
};

// The result carries the reply's extra text, which the order list shows.
class C0508Request : public OperationRequest<C0508Record, C0508Request>, public Singleton<C0508Request> {
  public:
    enum Type { kPVendor = 1, kPInfo = 2, kPCancel = 3 };

    C0508Request();
    RequestResult& PVendor(RequestResult& out, const std::string& library, long doc, long seq,
                           const PrintoutParams& params) {
        return Execute(out, library, doc, seq, params, kPVendor);
    }
    RequestResult& PInfo(RequestResult& out, const std::string& library, long doc, long seq,
                         const PrintoutParams& params) {
        return Execute(out, library, doc, seq, params, kPInfo);
    }
    RequestResult& PCancel(RequestResult& out, const std::string& library, long doc, long seq,
                           const PrintoutParams& params) {
        return Execute(out, library, doc, seq, params, kPCancel);
    }
    RequestResult& Execute(RequestResult& out, const std::string& library, long doc, long seq,
                           const PrintoutParams& params, int type);

  private:
    static const std::array<Row, 3> kOperations;
};

// C0530 ---------------------------------------------------------------------

struct C0530Record : Record<C0530Record> {
    static constexpr std::string_view kServiceCode = "C0530";
    static constexpr int kWireLength = 52453;

    std::string index;
    std::string startPoint;  // both: the reply's is kept
    std::string subLibrary;
    std::string orderGroup;
    long fromDate = 0;
    long toDate = 0;
    std::string listContext;  // both: empty on a new list, then the reply's
    long selectedPosition = 0;
    long firstPosition = 0;
    long count = 0;
    long total = 0;
    std::string page;

    static constexpr auto Fields() {
        using R = C0530Record;
        return FieldList(Text("index", 15, &R::index), Text("start point", 30, &R::startPoint),
                         Text("sub-library", 5, &R::subLibrary), Text("order group", 10, &R::orderGroup),
                         Number("from date", 8, &R::fromDate), Number("to date", 8, &R::toDate),
                         Text("list context", 100, &R::listContext),
                         Number("position to select", 6, &R::selectedPosition),
                         Number("first position", 6, &R::firstPosition), Number("count", 4, &R::count),
                         Number("total", 6, &R::total), Text("page", 50000, &R::page));
    }
};

// The bulk order list. A new filter starts a new list on the server: the
// list context goes out empty, as on the first request, and the following
// pages carry the context each reply returns.
class C0530Request : public PagedListRequest<C0530Record, C0530Request>, public Singleton<C0530Request> {
  public:
    static constexpr PageLayout<C0530Record> kPage{.firstPosition = &C0530Record::firstPosition,
                                                   .count = &C0530Record::count,
                                                   .total = &C0530Record::total,
                                                   .selectedPosition = &C0530Record::selectedPosition,
                                                   .page = &C0530Record::page};

    C0530Request();
    void SetInput(const std::string& library, const std::string& startPoint, const std::string& index,
                  const std::string& subLibrary, const std::string& orderGroup, long fromDate, long toDate);
    // Library and start point alone; index and sub-library empty, dates 0.
    void SetStartPoint(const std::string& library, const std::string& startPoint);
    RequestResult& FetchPage(RequestResult& out, int first, int count) override;

    int PositionToSelect() const { return static_cast<int>(SelectedPosition()); }
    const std::string& ListContext() const { return listContext_; }
    // The start point the last accepted page returned; emptied by every fetch.
    const std::string& ReturnedStartPoint() const { return returnedStartPoint_; }

  protected:
    void FillInputs(C0530Record& r) override;
    void KeepPage(const C0530Record& r) override;

  private:
    std::string startPoint_, index_, subLibrary_, orderGroup_;
    long fromDate_ = 0, toDate_ = 0;
    std::string listContext_;
    std::string returnedStartPoint_;
};

// C0531 ---------------------------------------------------------------------

struct C0531Record : Record<C0531Record> {
    static constexpr std::string_view kServiceCode = "C0531";
    static constexpr int kWireLength = 8462;
    static constexpr int kMaxLines = 1000;

    std::string flag;  // reply: "Y" the multi-order form's second additional number is fixed
    long lineCount = 0;
    std::array<long, kMaxLines> lineNumbers{};  // 1-based, then zeros
    std::string listContext;
    std::string setText;  // reply

    static constexpr auto Fields() {
        using R = C0531Record;
        return FieldList(Text("flag", 1, &R::flag), Number("line count", 6, &R::lineCount),
                         Number("line numbers", 6, &R::lineNumbers), Text("list context", 100, &R::listContext),
                         Text("order set", 100, &R::setText));
    }
};

class C0531Request : public RecordRequest<C0531Record>, public Singleton<C0531Request> {
  public:
    C0531Request();
    // At most 1000 lines; more are refused unsent.
    RequestResult& Selected(RequestResult& out, const std::string& library, const std::string& listContext,
                            const std::vector<long>& lineNumbers) {
        return Execute(out, library, listContext, lineNumbers, false);
    }
    RequestResult& All(RequestResult& out, const std::string& library, const std::string& listContext) {
        return Execute(out, library, listContext, {}, true);
    }
    RequestResult& Execute(RequestResult& out, const std::string& library, const std::string& listContext,
                           const std::vector<long>& lineNumbers, bool all);

    // Of the last successful call.
    const std::string& SetText() const { return setText_; }
    const std::string& Flag() const { return flag_; }

  private:
    std::string setText_;
    std::string flag_;
};

}  // namespace vorla::murek
