#pragma once
// Order index, log and trigger requests: deleting orders (C0516), the index
// of new and cancelled orders (C0517), the tree texts (C0520), the action log
// of an order, subscription or invoice (C0525) and one log entry (C0526).
//
// Log entry keys are exact: fifteen characters, or the field goes out as
// zeros. An operation on one entry refuses any other key unsent; the list's
// locate key keeps its zeros (none to locate).
#include <array>
#include <string>
#include <vector>

#include "acquisitions/requests/AcquisitionsShape.h"

namespace vorla::murek {

inline constexpr int kLogKeyLength = 15;

// C0516 ---------------------------------------------------------------------

struct C0516Record : Record<C0516Record> {
    static constexpr std::string_view kServiceCode = "C0516";
    static constexpr int kWireLength = 8588;
    static constexpr int kMaxPositions = 1000;

    long printNumber = 0;
    PrintDevices printDevices;
    std::string hasInvoices;  // reply, "Y"
    std::string hasArrivals;
    std::string hasItems;
    std::string hasClaims;
    std::string confirmed;  // "SINGLE": "Y" for the confirmed request
    long documentNumber = 0;
    long orderSequence = 0;
    long positionCount = 0;
    long deletedCount = 0;  // reply
    std::array<long, kMaxPositions> positions{};
    std::string setText;
    std::string printoutFile;  // reply; last in this record

    static constexpr auto Fields() {
        using R = C0516Record;
        return FieldList(Number("print set-up number", 2, &R::printNumber),
                         Text("print devices", kPrintDeviceWidth, &R::printDevices),
                         Text("has invoices", 1, &R::hasInvoices), Text("has arrivals", 1, &R::hasArrivals),
                         Text("has items", 1, &R::hasItems), Text("has claims", 1, &R::hasClaims),
                         Text("confirmed", 1, &R::confirmed), Number("document number", 9, &R::documentNumber),
                         Number("order sequence", 5, &R::orderSequence), Number("position count", 6, &R::positionCount),
                         Number("deleted count", 6, &R::deletedCount), Number("positions", 6, &R::positions),
                         Text("result set", 100, &R::setText),
                         Text("printout file", kPrintoutFileWidth, &R::printoutFile));
    }
};

class C0516Request : public OperationRequest<C0516Record, C0516Request>, public Singleton<C0516Request> {
  public:
    enum Operation { kSingle = 1, kSingleConfirmed = 2, kSelected = 3, kAll = 4 };

    C0516Request();
    // The first request: the reply names what hangs on the order.
    RequestResult& Single(RequestResult& out, const std::string& library, long docNumber, long sequence,
                          const PrintoutParams& printout) {
        return Execute(out, library, docNumber, sequence, {}, {}, printout, kSingle);
    }
    RequestResult& SingleConfirmed(RequestResult& out, const std::string& library, long docNumber, long sequence,
                                   const PrintoutParams& printout) {
        return Execute(out, library, docNumber, sequence, {}, {}, printout, kSingleConfirmed);
    }
    // At most 1000 positions; more are refused unsent.
    RequestResult& Selected(RequestResult& out, const std::string& library, const std::string& setText,
                            const std::vector<long>& positions, const PrintoutParams& printout) {
        return Execute(out, library, 0, 0, setText, positions, printout, kSelected);
    }
    RequestResult& All(RequestResult& out, const std::string& library, const std::string& setText,
                       const PrintoutParams& printout) {
        return Execute(out, library, 0, 0, setText, {}, printout, kAll);
    }
    RequestResult& Execute(RequestResult& out, const std::string& library, long docNumber, long sequence,
                           const std::string& setText, const std::vector<long>& positions,
                           const PrintoutParams& printout, int operation);

    // Of the last successful "SINGLE" (cleared when one starts): exact "Y".
    bool HasInvoices() const { return hasInvoices_; }
    bool HasArrivals() const { return hasArrivals_; }
    bool HasItems() const { return hasItems_; }
    bool HasClaims() const { return hasClaims_; }
    // Of the last successful "SELECTED" or "ALL".
    long DeletedCount() const { return deletedCount_; }

  private:
    void StartSingle();
    void KeepFlags();
    void KeepDeleted();
    static const std::array<Row, 4> kOperations;
    bool hasInvoices_ = false, hasArrivals_ = false, hasItems_ = false, hasClaims_ = false;
    long deletedCount_ = 0;
};

// C0517 ---------------------------------------------------------------------

struct C0517Record : Record<C0517Record> {
    static constexpr std::string_view kServiceCode = "C0517";
    static constexpr int kWireLength = 52426;

    long openDateFrom = 0;
    long openDateTo = 0;
    std::string orderGroup;
    std::string vendorCode;
    std::string orderType;
    std::string materialType;
    std::string setText;  // both: blank first, then the reply's
    long selectedPosition = 0;
    long firstPosition = 0;
    long count = 0;
    long total = 0;
    std::string page;

    static constexpr auto Fields() {
        using R = C0517Record;
        return FieldList(Number("open date from", 8, &R::openDateFrom), Number("open date to", 8, &R::openDateTo),
                         Text("order group", 10, &R::orderGroup), Text("vendor code", 20, &R::vendorCode),
                         Text("order type", 1, &R::orderType), Text("material type", 2, &R::materialType),
                         Text("result set", 100, &R::setText), Number("position to select", 6, &R::selectedPosition),
                         Number("first position", 6, &R::firstPosition), Number("count", 4, &R::count),
                         Number("total", 6, &R::total), Text("page", 50000, &R::page));
    }
};

// A new filter starts with a blank result-set text; each accepted page
// returns the text the next page and C0516Request::Selected send.
class C0517Request : public PagedListRequest<C0517Record, C0517Request>, public Singleton<C0517Request> {
  public:
    static constexpr PageLayout<C0517Record> kPage{.firstPosition = &C0517Record::firstPosition,
                                                   .count = &C0517Record::count,
                                                   .total = &C0517Record::total,
                                                   .selectedPosition = &C0517Record::selectedPosition,
                                                   .page = &C0517Record::page};

    C0517Request();
    void SetInput(const std::string& library, long openDateFrom, long openDateTo, const std::string& orderGroup,
                  const std::string& vendorCode, const std::string& orderType, const std::string& materialType);
    const std::string& ResultSetText() const { return setText_; }
    int PositionToSelect() const { return static_cast<int>(SelectedPosition()); }

  protected:
    void FillInputs(C0517Record& r) override;
    void KeepPage(const C0517Record& r) override { setText_ = r.setText; }

  private:
    long openDateFrom_ = 0, openDateTo_ = 0;
    std::string orderGroup_, vendorCode_, orderType_, materialType_, setText_;
};

// C0520 ---------------------------------------------------------------------

struct C0520Record : Record<C0520Record> {
    static constexpr std::string_view kServiceCode = "C0520";
    static constexpr int kWireLength = 2954;

    long documentNumber = 0;
    long orderSequence = 0;
    std::string vendorCode;
    std::string invoiceNumber;
    // Order tree: order list, bibliographic information, order, budget,
    // invoice, arrival, claims, order log, copies.
    std::array<std::string, 9> orderTexts;
    // Invoice tree: root, general invoice, line items, payment log.
    std::array<std::string, 4> invoiceTexts;

    static constexpr auto Fields() {
        using R = C0520Record;
        return FieldList(Number("document number", 9, &R::documentNumber),
                         Number("order sequence", 5, &R::orderSequence), Text("vendor code", 20, &R::vendorCode),
                         Text("invoice number", 15, &R::invoiceNumber), Marker("order tree"),
                         Text("order tree texts", 50, &R::orderTexts), Marker("invoice tree"),
                         Text("invoice tree texts", 50, &R::invoiceTexts));
    }
};

class C0520Request : public OperationRequest<C0520Record, C0520Request>, public Singleton<C0520Request> {
  public:
    static constexpr long kWholeDocument = -1;

    C0520Request();
    // "ORDER"; with sequence kWholeDocument "ORDER-DOC" and the sequence 0.
    RequestResult& Order(RequestResult& out, const std::string& library, long docNumber, long sequence);
    RequestResult& Invoice(RequestResult& out, const std::string& library, const std::string& vendorCode,
                           const std::string& invoiceNumber);

  private:
    enum Operation { kOrder = 1, kOrderDoc = 2, kInvoice = 3 };
    static const std::array<Row, 3> kOperations;
};

// C0525 ---------------------------------------------------------------------

struct C0525Record : Record<C0525Record> {
    static constexpr std::string_view kServiceCode = "C0525";
    static constexpr int kWireLength = 52460;

    std::string logKind;  // "O" order log, "I" invoice log
    long documentNumber = 0;
    long sequence = 0;
    long thirdKey = 0;
    std::string entryKey;  // exact: fifteen characters, else zeros
    std::string vendorCode;
    std::string invoiceNumber;
    std::string invoiceEntryKey;  // exact
    std::string filter;
    long selectedPosition = 0;
    long firstPosition = 0;
    long count = 0;
    long total = 0;
    std::string page;

    static constexpr auto Fields() {
        using R = C0525Record;
        return FieldList(Text("log kind", 1, &R::logKind), Number("document number", 9, &R::documentNumber),
                         Number("sequence", 5, &R::sequence), Number("third key", 3, &R::thirdKey),
                         Exact("entry key", kLogKeyLength, &R::entryKey), Text("vendor code", 20, &R::vendorCode),
                         Text("invoice number", 15, &R::invoiceNumber),
                         Exact("invoice entry key", kLogKeyLength, &R::invoiceEntryKey),
                         Text("log filter", 100, &R::filter), Number("position to select", 6, &R::selectedPosition),
                         Number("first position", 6, &R::firstPosition), Number("count", 4, &R::count),
                         Number("total", 6, &R::total), Text("page", 50000, &R::page));
    }
};

// Each set method resets the other set's fields to their empty values, so
// that an invoice-log query never carries the last order's key.
class C0525Request : public PagedListRequest<C0525Record, C0525Request>, public Singleton<C0525Request> {
  public:
    static constexpr PageLayout<C0525Record> kPage{.firstPosition = &C0525Record::firstPosition,
                                                   .count = &C0525Record::count,
                                                   .total = &C0525Record::total,
                                                   .selectedPosition = &C0525Record::selectedPosition,
                                                   .page = &C0525Record::page};

    C0525Request();
    void SetInput(const std::string& library, long docNumber, long sequence, long thirdKey,
                  const std::string& entryKey, const std::string& logKind, const std::string& filter);
    void SetInvoiceInput(const std::string& library, const std::string& vendorCode, const std::string& invoiceNumber,
                         const std::string& entryKey, const std::string& logKind, const std::string& filter);
    int PositionToSelect() const { return static_cast<int>(SelectedPosition()); }

  protected:
    void FillInputs(C0525Record& r) override;

  private:
    struct Query {
        std::string logKind, entryKey, vendorCode, invoiceNumber, invoiceEntryKey, filter;
        long docNumber = 0, sequence = 0, thirdKey = 0;
    };
    void Fit();
    Query query_;
};

// C0526 ---------------------------------------------------------------------

struct C0526Record : Record<C0526Record> {
    static constexpr std::string_view kServiceCode = "C0526";
    static constexpr int kWireLength = 6348;

    std::string logKind;
    long documentNumber = 0;
    long sequence = 0;
    long thirdKey = 0;
    std::string entryKey;  // exact; "CREATE" returns the new entry's
    std::string vendorCode;
    std::string invoiceNumber;
    std::string invoiceEntryKey;  // exact
    long actionDate = 0;
    std::string type;
    std::string systemNote;
    std::string userNote;

    static constexpr auto Fields() {
        using R = C0526Record;
        return FieldList(Text("log kind", 1, &R::logKind), Number("document number", 9, &R::documentNumber),
                         Number("sequence", 5, &R::sequence), Number("third key", 3, &R::thirdKey),
                         Exact("entry key", kLogKeyLength, &R::entryKey), Text("vendor code", 20, &R::vendorCode),
                         Text("invoice number", 15, &R::invoiceNumber),
                         Exact("invoice entry key", kLogKeyLength, &R::invoiceEntryKey),
                         Number("action date", 8, &R::actionDate), Text("type", 2, &R::type),
                         Text("system note", 2000, &R::systemNote), Text("user note", 2000, &R::userNote));
    }
};

class C0526Request : public OperationRequest<C0526Record, C0526Request>, public Singleton<C0526Request> {
  public:
    enum Operation {
        kResetDate = 1,
        kResetTrigger = 2,
        kResetDateInvoice = 3,
        kResetTriggerInvoice = 4,
        kCreate = 5,
        kCreateInvoice = 6,
        kGet = 7,
        kGetInvoice = 8,
        kPut = 9,
        kPutInvoice = 10,
    };
    // What Reset and ResetInvoice clear.
    enum ResetWhat { kActionDate = 1, kTrigger = 2 };

    C0526Request();
    RequestResult& Reset(RequestResult& out, const std::string& library, long docNumber, long sequence,
                         const std::string& entryKey, const std::string& logKind, int what);
    RequestResult& ResetInvoice(RequestResult& out, const std::string& library, const std::string& vendorCode,
                                const std::string& invoiceNumber, const std::string& entryKey,
                                const std::string& logKind, int what);
    RequestResult& Create(RequestResult& out, const std::string& library, long docNumber, long sequence,
                          long thirdKey, long actionDate, const std::string& type, const std::string& userNote,
                          const std::string& logKind);
    RequestResult& CreateInvoice(RequestResult& out, const std::string& library, const std::string& vendorCode,
                                 const std::string& invoiceNumber, long actionDate, const std::string& type,
                                 const std::string& userNote, const std::string& logKind);
    // The two notes of the reply, whatever its status; empty when nothing came back.
    RequestResult& Get(RequestResult& out, const std::string& library, long docNumber, long sequence,
                       const std::string& entryKey, const std::string& logKind, std::string& systemNote,
                       std::string& userNote);
    RequestResult& GetInvoice(RequestResult& out, const std::string& library, const std::string& vendorCode,
                              const std::string& invoiceNumber, const std::string& entryKey,
                              const std::string& logKind, std::string& systemNote, std::string& userNote);
    RequestResult& Put(RequestResult& out, const std::string& library, long docNumber, long sequence,
                       const std::string& entryKey, const std::string& logKind, const std::string& systemNote,
                       const std::string& userNote);
    RequestResult& PutInvoice(RequestResult& out, const std::string& library, const std::string& vendorCode,
                              const std::string& invoiceNumber, const std::string& entryKey,
                              const std::string& logKind, const std::string& systemNote,
                              const std::string& userNote);

  private:
    // The fields of one call; each operation writes those its table names.
    struct Call {
        std::string logKind{};
        long docNumber = 0, sequence = 0, thirdKey = 0;
        std::string entryKey{}, vendorCode{}, invoiceNumber{}, invoiceEntryKey{};
        long actionDate = 0;
        std::string type{}, systemNote{}, userNote{};
    };
    RequestResult& Execute(RequestResult& out, const std::string& library, const Call& call, int operation);
    static const std::array<Row, 10> kOperations;
};

}  // namespace vorla::murek
