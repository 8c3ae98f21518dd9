#pragma once
// Arrival and invoice-line requests: one arrival (C0515), the arrivals of an
// order (C0514), an arrival note printout (C0523), one invoice line (C0513),
// the invoice lines of an order or invoice (C0518), a general invoice's two
// totals (C0512), an order's budget years (C0524) and the budget
// transactions of an invoice line (C0533).
#include <array>
#include <string>
#include <vector>

#include "acquisitions/requests/AcquisitionsShape.h"
#include "core/Money.h"

namespace vorla::murek {

// C0515 ---------------------------------------------------------------------

struct C0515Record : Record<C0515Record> {
    static constexpr std::string_view kServiceCode = "C0515";
    static constexpr int kWireLength = 2574;

    long documentNumber = 0;
    long orderSequence = 0;
    long arrivalNumber = 0;  // "NEW" sends 0; the reply names the new arrival
    long units = 0;
    long shipmentDate = 0;
    long arrivalDate = 0;
    std::string note;
    long printNumber = 0;
    PrintDevices printDevices;
    std::string printoutFile;  // reply; in the middle of this record
    std::string completeArrival;
    std::string arrivalMessages;  // the [Arrival] ArrivalMessages setting
    long expectedDate = 0;        // "GET-EDA" returns it
    std::string updateExpected;
    long currentExpectedDate = 0;  // the order's expected date as it stands

    static constexpr auto Fields() {
        using R = C0515Record;
        return FieldList(Number("document number", 9, &R::documentNumber),
                         Number("order sequence", 5, &R::orderSequence), Number("arrival number", 3, &R::arrivalNumber),
                         Number("units", 5, &R::units), Number("shipment date", 8, &R::shipmentDate),
                         Number("arrival date", 8, &R::arrivalDate), Text("note", 60, &R::note),
                         Number("print set-up number", 2, &R::printNumber),
                         Text("print devices", kPrintDeviceWidth, &R::printDevices),
                         Text("printout file", kPrintoutFileWidth, &R::printoutFile),
                         Text("complete arrival", 1, &R::completeArrival),
                         Text("arrival messages", 1, &R::arrivalMessages),
                         Number("expected arrival date", 8, &R::expectedDate),
                         Text("update expected date", 1, &R::updateExpected), Number("current expected arrival date", 8, &R::currentExpectedDate));
    }
};

// The results carry the reply's extra text.
class C0515Request : public OperationRequest<C0515Record, C0515Request>, public Singleton<C0515Request> {
  public:
    enum Operation { kGet = 1, kNew = 2, kReplace = 3, kCorrect = 4, kDelete = 5, kGetEda = 6 };

    C0515Request();
    RequestResult& Get(RequestResult& out, const std::string& library, long docNumber, long sequence, long arrival) {
        return Execute(out, library, docNumber, sequence, arrival, kGet, nullptr);
    }
    // Arrival number 0; the printout parameters of the arrival message.
    RequestResult& New(RequestResult& out, const std::string& library, long docNumber, long sequence,
                       const PrintoutParams& printout, const C0515Record* own = nullptr) {
        return Execute(out, library, docNumber, sequence, 0, kNew, &printout, own);
    }
    RequestResult& Replace(RequestResult& out, const std::string& library, long docNumber, long sequence,
                           long arrival, const C0515Record* own = nullptr) {
        return Execute(out, library, docNumber, sequence, arrival, kReplace, nullptr, own);
    }
    RequestResult& Correct(RequestResult& out, const std::string& library, long docNumber, long sequence,
                           long arrival, const C0515Record* own = nullptr) {
        return Execute(out, library, docNumber, sequence, arrival, kCorrect, nullptr, own);
    }
    RequestResult& Delete(RequestResult& out, const std::string& library, long docNumber, long sequence,
                          long arrival) {
        return Execute(out, library, docNumber, sequence, arrival, kDelete, nullptr);
    }
    RequestResult& GetEda(RequestResult& out, const std::string& library, long docNumber, long sequence) {
        return Execute(out, library, docNumber, sequence, 0, kGetEda, nullptr);
    }
    RequestResult& Execute(RequestResult& out, const std::string& library, long docNumber, long sequence,
                           long arrival, int operation, const PrintoutParams* printout,
                           const C0515Record* own = nullptr);

  private:
    static const std::array<Row, 6> kOperations;
};

// C0514 ---------------------------------------------------------------------

struct C0514Record : Record<C0514Record> {
    static constexpr std::string_view kServiceCode = "C0514";
    static constexpr int kWireLength = 52291;
    static constexpr long kMaxArrival = 999;

    long documentNumber = 0;
    long orderSequence = 0;
    long firstArrival = 0;
    std::string unused4;
    long unitsOrdered = 0;
    long unitsReported = 0;
    long listCount = 0;  // list lines, the format line included
    long leadCount = 0;  // lead lines in front of them
    std::string lines;

    static constexpr auto Fields() {
        using R = C0514Record;
        return FieldList(Number("document number", 9, &R::documentNumber),
                         Number("order sequence", 5, &R::orderSequence), Number("first arrival", 3, &R::firstArrival),
                         Marker("line tables"), Text("field 4", 1, &R::unused4),
                         Number("units ordered", 5, &R::unitsOrdered), Number("units reported", 5, &R::unitsReported),
                         Number("list lines", 4, &R::listCount), Number("lead lines", 4, &R::leadCount),
                         Text("lines", 50000, &R::lines));
    }
};

class C0514Request : public RecordRequest<C0514Record>, public Singleton<C0514Request> {
  public:
    static constexpr CountedList<C0514Record> kLeadLines{.count = &C0514Record::leadCount,
                                                         .text = &C0514Record::lines};
    static constexpr CountedList<C0514Record> kListLines{
        .count = &C0514Record::listCount, .text = &C0514Record::lines, .heading = true, .follows = &kLeadLines};

    C0514Request();
    // From arrival `firstArrival` (1 for the start) on; over 999 is refused.
    RequestResult& Execute(RequestResult& out, const std::string& library, long docNumber, long sequence,
                           long firstArrival);
    // Of the last successful call, copied: the lead lines, and the list
    // lines with the format line as their heading.
    const KeptList& LeadLines() const { return leadLines_; }
    const KeptList& ListLines() const { return listLines_; }
    long ListCount() const { return listCount_; }
    long LeadCount() const { return leadCount_; }

  private:
    KeptList leadLines_;
    KeptList listLines_;
    long listCount_ = 0;
    long leadCount_ = 0;
};

// C0523 ---------------------------------------------------------------------

struct C0523Record : Record<C0523Record> {
    static constexpr std::string_view kServiceCode = "C0523";
    static constexpr int kWireLength = 2474;

    long printNumber = 0;
    std::string printoutFile;  // reply; before the devices in this record
    PrintDevices printDevices;
    long documentNumber = 0;
    long orderSequence = 0;
    long arrivalNumber = 0;

    static constexpr auto Fields() {
        using R = C0523Record;
        return FieldList(Number("print set-up number", 2, &R::printNumber),
                         Text("printout file", kPrintoutFileWidth, &R::printoutFile),
                         Text("print devices", kPrintDeviceWidth, &R::printDevices),
                         Number("document number", 9, &R::documentNumber),
                         Number("order sequence", 5, &R::orderSequence), Number("arrival number", 3, &R::arrivalNumber));
    }
};

class C0523Request : public RecordRequest<C0523Record>, public Singleton<C0523Request> {
  public:
    C0523Request();
    RequestResult& Execute(RequestResult& out, const std::string& library, long docNumber, long sequence,
                           long arrival, const PrintoutParams& printout);
    const std::string& PrintoutFile() const { return printoutFile_; }

  private:
    std::string printoutFile_;
};

// C0513 ---------------------------------------------------------------------

struct C0513Record : Record<C0513Record> {
    static constexpr std::string_view kServiceCode = "C0513";
    static constexpr int kWireLength = 4903;

    std::string flag;               // "Y" or "N": the operation's flag argument
    std::string conflictingObject;  // reply
    std::string confirmed;          // "Y" for the confirmed NEW and REPLACE
    std::string budgetMissing;      // reply
    std::string budgetBalanced;     // reply
    std::string createBudget;       // reply
    long documentNumber = 0;
    long orderSequence = 0;
    std::string vendorCode;
    std::string invoiceNumber;
    long lineSequence = 0;  // "NEW" sends 0; the reply names the new line
    std::string objectCode;
    std::string debit;  // "D" debit, else credit
    vorla::Money listedPrice{};
    vorla::Money netAmount{};
    vorla::Money totalAmount{};
    vorla::Money localAmount{};
    std::string vatCode;
    vorla::Money vatAmount{};
    std::string vatEditable;  // reply
    std::string currency;
    long units = 0;
    std::string note;
    long subscriptionFrom = 0;
    long subscriptionTo = 0;
    std::string checkSubscriptionDates;
    std::string alertText;  // reply
    std::string completeInvoice;
    std::string invoiceType;
    std::string invoiceStatus;
    std::string invoiceCurrency;
    std::string carried32;  // read raw, written only when exactly 12 characters
    long invoiceDate = 0;
    long receivingDate = 0;
    long shippingDate = 0;
    std::string approvalDepartment;
    std::string bibInfo;  // reply
    vorla::Money totalVat{};
    std::string includesVat;

    static constexpr auto Fields() {
        using R = C0513Record;
        return FieldList(
            Text("flag", 1, &R::flag), Text("conflicting object code", 1, &R::conflictingObject),
            Text("confirmed", 1, &R::confirmed), Text("budget missing", 1, &R::budgetMissing),
            Text("budget balanced", 1, &R::budgetBalanced), Text("create budget", 1, &R::createBudget),
            Number("document number", 9, &R::documentNumber), Number("order sequence", 5, &R::orderSequence),
            Text("vendor code", 20, &R::vendorCode), Text("invoice number", 15, &R::invoiceNumber),
            Number("line sequence", 5, &R::lineSequence), Text("object code", 5, &R::objectCode),
            Text("debit", 1, &R::debit), Money("listed price", 14, &R::listedPrice),
            Money("net amount", 14, &R::netAmount), Money("total amount", 14, &R::totalAmount),
            Money("local amount", 14, &R::localAmount), Text("VAT code", 5, &R::vatCode),
            Money("VAT amount", 14, &R::vatAmount), Text("VAT editable", 1, &R::vatEditable),
            Text("currency", 3, &R::currency), Number("units", 5, &R::units), Text("note", 200, &R::note),
            Number("subscription from", 8, &R::subscriptionFrom), Number("subscription to", 8, &R::subscriptionTo),
            Text("check subscription dates", 1, &R::checkSubscriptionDates), Text("alert text", 200, &R::alertText),
            Text("complete invoice", 1, &R::completeInvoice), Text("invoice type", 3, &R::invoiceType),
            Text("invoice status", 3, &R::invoiceStatus), Text("invoice currency", 3, &R::invoiceCurrency),
            Exact("carried 32", 12, &R::carried32), Number("invoice date", 8, &R::invoiceDate),
            Number("receiving date", 8, &R::receivingDate), Number("shipping date", 8, &R::shippingDate),
            Text("approval department", 20, &R::approvalDepartment), Text("bibliographic information", 2000, &R::bibInfo),
            Money("total VAT", 14, &R::totalVat), Text("includes VAT", 1, &R::includesVat));
    }
};

class C0513Request : public OperationRequest<C0513Record, C0513Request>, public Singleton<C0513Request> {
  public:
    enum Operation { kGet = 1, kNew = 2, kReplace = 3, kReplace2 = 4, kCorrect = 5, kDelete = 6, kNew2 = 7 };

    C0513Request();
    RequestResult& Get(RequestResult& out, const std::string& library, const std::string& vendorCode,
                       const std::string& invoiceNumber, long lineSequence, int flag) {
        return Execute(out, library, vendorCode, invoiceNumber, lineSequence, flag, kGet);
    }
    RequestResult& New(RequestResult& out, const std::string& library, const std::string& vendorCode,
                       const std::string& invoiceNumber, int flag, const C0513Record* own = nullptr) {
        return Execute(out, library, vendorCode, invoiceNumber, 0, flag, kNew, own);
    }
    // After the user accepted the server's alert.
    RequestResult& New2(RequestResult& out, const std::string& library, const std::string& vendorCode,
                        const std::string& invoiceNumber, int flag, const C0513Record* own = nullptr) {
        return Execute(out, library, vendorCode, invoiceNumber, 0, flag, kNew2, own);
    }
    RequestResult& Replace(RequestResult& out, const std::string& library, const std::string& vendorCode,
                           const std::string& invoiceNumber, long lineSequence, int flag,
                           const C0513Record* own = nullptr) {
        return Execute(out, library, vendorCode, invoiceNumber, lineSequence, flag, kReplace, own);
    }
    RequestResult& Replace2(RequestResult& out, const std::string& library, const std::string& vendorCode,
                            const std::string& invoiceNumber, long lineSequence, int flag,
                            const C0513Record* own = nullptr) {
        return Execute(out, library, vendorCode, invoiceNumber, lineSequence, flag, kReplace2, own);
    }
    RequestResult& Correct(RequestResult& out, const std::string& library, const std::string& vendorCode,
                           const std::string& invoiceNumber, long lineSequence, int flag,
                           const C0513Record* own = nullptr) {
        return Execute(out, library, vendorCode, invoiceNumber, lineSequence, flag, kCorrect, own);
    }
    RequestResult& Delete(RequestResult& out, const std::string& library, const std::string& vendorCode,
                          const std::string& invoiceNumber, long lineSequence, int flag) {
        return Execute(out, library, vendorCode, invoiceNumber, lineSequence, flag, kDelete);
    }
    RequestResult& Execute(RequestResult& out, const std::string& library, const std::string& vendorCode,
                           const std::string& invoiceNumber, long lineSequence, int flag, int operation,
                           const C0513Record* own = nullptr);

    // Of the last successful call.
    bool BudgetMissing() const { return budgetMissing_; }
    bool BudgetBalanced() const { return budgetBalanced_; }
    bool CreateBudget() const { return createBudget_; }
    // Set only by a successful Replace whose reply says so.
    bool ConflictingObjectCode() const { return conflicting_; }

  private:
    void Keep();
    void KeepReplace();
    void StartUnconfirmed();
    void StartConfirmed();
    static const std::array<Row, 7> kOperations;
    bool budgetMissing_ = false;
    bool budgetBalanced_ = false;
    bool createBudget_ = false;
    bool conflicting_ = false;
};

// C0518 ---------------------------------------------------------------------

struct C0518Record : Record<C0518Record> {
    static constexpr std::string_view kServiceCode = "C0518";
    static constexpr int kWireLength = 52351;

    std::string vendorCode;
    std::string invoiceNumber;
    long lineSequence = 0;
    long documentNumber = 0;
    long orderSequence = 0;
    long selectedPosition = 0;
    long firstPosition = 0;
    long count = 0;
    long total = 0;
    std::string page;
    std::string sortType;

    static constexpr auto Fields() {
        using R = C0518Record;
        return FieldList(Text("vendor code", 20, &R::vendorCode), Text("invoice number", 15, &R::invoiceNumber),
                         Number("line sequence", 5, &R::lineSequence), Number("document number", 9, &R::documentNumber),
                         Number("order sequence", 5, &R::orderSequence),
                         Number("position to select", 6, &R::selectedPosition),
                         Number("first position", 6, &R::firstPosition), Number("count", 4, &R::count),
                         Number("total", 6, &R::total), Text("page", 50000, &R::page), Text("sort type", 20, &R::sortType));
    }
};

// "ORDER" while the stored document number is not 0, else "INVOICE".
class C0518Request : public PagedListRequest<C0518Record, C0518Request>, public Singleton<C0518Request> {
  public:
    static constexpr PageLayout<C0518Record> kPage{.firstPosition = &C0518Record::firstPosition,
                                                   .count = &C0518Record::count,
                                                   .total = &C0518Record::total,
                                                   .selectedPosition = &C0518Record::selectedPosition,
                                                   .page = &C0518Record::page};

    C0518Request();
    void SetOrderInput(const std::string& library, long docNumber, long sequence, const std::string& vendorCode,
                       const std::string& invoiceNumber, long lineSequence, const std::string& sortType);
    void SetInvoiceInput(const std::string& library, const std::string& vendorCode, const std::string& invoiceNumber,
                         long lineSequence, const std::string& sortType);
    int PositionToSelect() const { return static_cast<int>(SelectedPosition()); }

  protected:
    void FillInputs(C0518Record& r) override;

  private:
    void Store(const std::string& library, long docNumber, long sequence, const std::string& vendorCode,
               const std::string& invoiceNumber, long lineSequence, const std::string& sortType);
    long docNumber_ = 0, sequence_ = 0, lineSequence_ = 0;
    std::string vendorCode_, invoiceNumber_, sortType_;
};

// C0512 ---------------------------------------------------------------------

struct C0512Record : Record<C0512Record> {
    static constexpr std::string_view kServiceCode = "C0512";
    static constexpr int kWireLength = 2320;

    std::string vendorCode;
    std::string invoiceNumber;
    std::string firstSign;  // "D": a debit
    vorla::Money firstTotal{};
    std::string secondSign;
    vorla::Money secondTotal{};

    static constexpr auto Fields() {
        using R = C0512Record;
        return FieldList(Text("vendor code", 20, &R::vendorCode), Text("invoice number", 15, &R::invoiceNumber),
                         Text("first sign", 1, &R::firstSign), Money("first total", 14, &R::firstTotal),
                         Text("second sign", 1, &R::secondSign), Money("second total", 14, &R::secondTotal));
    }
};

class C0512Request : public RecordRequest<C0512Record>, public Singleton<C0512Request> {
  public:
    C0512Request();
    RequestResult& Execute(RequestResult& out, const std::string& library, const std::string& vendorCode,
                           const std::string& invoiceNumber);
    // Signed (a debit is negative), of the last successful call.
    vorla::Money FirstTotal() const { return firstTotal_; }
    vorla::Money SecondTotal() const { return secondTotal_; }

  private:
    vorla::Money firstTotal_{};
    vorla::Money secondTotal_{};
};

// C0524 ---------------------------------------------------------------------

struct C0524Record : Record<C0524Record> {
    static constexpr std::string_view kServiceCode = "C0524";
    static constexpr int kWireLength = 2669;
    static constexpr int kYears = 100;

    long documentNumber = 0;
    long orderSequence = 0;
    std::array<long, kYears> years{};  // ended by the first 0

    static constexpr auto Fields() {
        using R = C0524Record;
        return FieldList(Number("document number", 9, &R::documentNumber),
                         Number("order sequence", 5, &R::orderSequence), Number("budget years", 4, &R::years));
    }
};

class C0524Request : public RecordRequest<C0524Record>, public Singleton<C0524Request> {
  public:
    C0524Request();
    RequestResult& Execute(RequestResult& out, const std::string& library, long docNumber, long sequence);
    // The years up to the first 0, of the last successful call.
    const std::vector<long>& Years() const { return years_; }
    int YearCount() const { return static_cast<int>(years_.size()); }

  private:
    std::vector<long> years_;
};

// C0533 ---------------------------------------------------------------------

struct C0533Record : Record<C0533Record> {
    static constexpr std::string_view kServiceCode = "C0533";
    static constexpr int kWireLength = 12304;

    long budgetYear = 0;
    std::string vendorCode;
    std::string invoiceNumber;
    long lineSequence = 0;
    long errorCount = 0;  // reply
    std::string releaseEncumbrance;  // "Y": written by the caller
    std::string errorLines;  // reply

    static constexpr auto Fields() {
        using R = C0533Record;
        return FieldList(Number("budget year", 4, &R::budgetYear), Text("vendor code", 20, &R::vendorCode),
                         Text("invoice number", 15, &R::invoiceNumber), Number("line sequence", 5, &R::lineSequence),
                         Number("error lines", 4, &R::errorCount),
                         Text("release encumbrance", 1, &R::releaseEncumbrance),
                         Text("error line text", 10000, &R::errorLines));
    }
};

// The record is never reset. The error lines come with status 20.
class C0533Request : public OperationRequest<C0533Record, C0533Request>, public Singleton<C0533Request> {
  public:
    enum Operation { kOrder = 1, kInvoice = 2 };
    static constexpr CountedList<C0533Record> kErrors{
        .count = &C0533Record::errorCount, .text = &C0533Record::errorLines, .capacity = 100};

    C0533Request();
    RequestResult& Order(RequestResult& out, const std::string& library, const std::string& vendorCode,
                         const std::string& invoiceNumber, long lineSequence, long budgetYear) {
        return Execute(out, library, vendorCode, invoiceNumber, lineSequence, budgetYear, kOrder);
    }
    RequestResult& Invoice(RequestResult& out, const std::string& library, const std::string& vendorCode,
                           const std::string& invoiceNumber, long lineSequence, long budgetYear) {
        return Execute(out, library, vendorCode, invoiceNumber, lineSequence, budgetYear, kInvoice);
    }
    RequestResult& Execute(RequestResult& out, const std::string& library, const std::string& vendorCode,
                           const std::string& invoiceNumber, long lineSequence, long budgetYear, int operation);
    // The error lines of the last reply with status 20, copied.
    const KeptList& Errors() const { return errors_; }

  private:
    void KeepErrors();
    static const std::array<Row, 2> kOperations;
    KeptList errors_;
};

}  // namespace vorla::murek
