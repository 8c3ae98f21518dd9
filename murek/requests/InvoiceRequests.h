#pragma once
// General invoice requests: check and create an invoice, or a vendor's note
// (C0510); the invoice record (C0511); a new invoice number (C0529); the
// vendor's HTML text (C0536); the totals (C0537); the printout (C0538).
//
// A general invoice is keyed by vendor code (20) and invoice number (15); a
// longer one would name another invoice and is refused unsent. Amounts are
// vorla::Money without a sign on the wire ("D"/"C" beside them carries it):
// negative or too-wide amounts are refused unsent, as is a rate that does not
// fit its twelve digits.
#include <array>
#include <string>

#include "acquisitions/requests/AcquisitionsShape.h"
#include "core/Money.h"

namespace vorla::murek {

// C0510 ---------------------------------------------------------------------

struct C0510Record : Record<C0510Record> {
    static constexpr std::string_view kServiceCode = "C0510";
    static constexpr int kWireLength = 4515;

    std::string vendorCode;
    std::string invoiceNumber;
    std::string existed;  // reply: "Y" when the invoice existed before the call
    std::string create;   // "Y" create when missing, "N" check only
    std::string approvalDepartment;
    std::string frozen;  // reply
    std::string denied;  // reply
    std::string statusCharacter;
    std::string vendorNote;
    std::string description;

    static constexpr auto Fields() {
        using R = C0510Record;
        return FieldList(Text("vendor code", 20, &R::vendorCode), Text("invoice number", 15, &R::invoiceNumber),
                         Text("existed", 1, &R::existed), Text("create", 1, &R::create),
                         Text("approval department", 20, &R::approvalDepartment), Text("frozen", 1, &R::frozen),
                         Text("denied", 1, &R::denied), Text("status character", 1, &R::statusCharacter),
                         Text("vendor note", 2000, &R::vendorNote), Text("description line", 200, &R::description));
    }
};

class C0510Request : public OperationRequest<C0510Record, C0510Request>, public Singleton<C0510Request> {
  public:
    enum Operation { kCheck = 1, kVendorNote = 2 };

    C0510Request();
    // Checks the invoice and, with `create` not 0, creates it when missing.
    RequestResult& Execute(RequestResult& out, const std::string& library, const std::string& vendor,
                           const std::string& invoice, int create, const std::string& approvalDepartment) {
        return Call(out, library, vendor, invoice, create, approvalDepartment, kCheck);
    }
    RequestResult& VendorN(RequestResult& out, const std::string& library, const std::string& vendor) {
        return Call(out, library, vendor, {}, 0, {}, kVendorNote);
    }

    // What the last successful call said.
    const std::string& Note() const { return note_; }
    bool Existed() const { return existed_; }
    bool Frozen() const { return frozen_; }
    bool Denied() const { return denied_; }
    const std::string& StatusCharacter() const { return statusCharacter_; }

  private:
    RequestResult& Call(RequestResult& out, const std::string& library, const std::string& vendor,
                       const std::string& invoice, int create, const std::string& approvalDepartment, int operation);
    void KeepInvoice();
    void KeepNote();
    static const std::array<Row, 2> kOperations;
    std::string note_;
    bool existed_ = false;
    bool frozen_ = false;
    bool denied_ = false;
    std::string statusCharacter_;
};

// C0511 ---------------------------------------------------------------------

struct C0511Record : Record<C0511Record> {
    static constexpr std::string_view kServiceCode = "C0511";
    static constexpr int kWireLength = 2816;

    std::string vendorCode;
    std::string invoiceNumber;
    std::string originalInvoiceNumber;
    std::string unused4;  // the server's; sent back as it came
    std::string invoiceType;
    std::string invoiceStatus;
    std::string debitCredit;  // "D" or "C": the sign of the amounts
    std::string currency;
    vorla::Rate rate{};
    vorla::Money netAmount{};
    vorla::Money shippingAmount{};
    vorla::Money overheadAmount{};
    vorla::Money insuranceAmount{};
    vorla::Money discountAmount{};
    vorla::Money totalAmount{};
    vorla::Money localTotal{};  // shown only
    long invoiceDate = 0;
    long receiptDate = 0;
    long shippingDate = 0;
    std::string note;
    long unused21 = 0;  // the invoice form sends 0
    long paymentDate = 0;
    std::string checkNumber;
    vorla::Money paymentAmount{};
    std::string paymentStatus;
    std::string vatCode;
    vorla::Money vatAmount{};
    std::string vatPerLine;  // "Y" or "N"
    std::string vatReceiver;
    std::string approvalDepartment;
    std::string approvalNumber;
    vorla::Money totalVat{};  // shown only
    std::string includesVat;  // "Y" or "N"

    static constexpr auto Fields() {
        using R = C0511Record;
        return FieldList(
            Text("vendor code", 20, &R::vendorCode), Text("invoice number", 15, &R::invoiceNumber),
            Text("original invoice number", 15, &R::originalInvoiceNumber), Text("field 4", 150, &R::unused4),
            Text("invoice type", 3, &R::invoiceType), Text("invoice status", 3, &R::invoiceStatus),
            Text("debit or credit", 1, &R::debitCredit), Text("currency", 3, &R::currency),
            Rate("currency rate", 12, &R::rate), Money("net amount", 14, &R::netAmount),
            Money("shipping amount", 14, &R::shippingAmount), Money("overhead amount", 14, &R::overheadAmount),
            Money("insurance amount", 14, &R::insuranceAmount), Money("discount amount", 14, &R::discountAmount),
            Money("total amount", 14, &R::totalAmount), Money("local total", 14, &R::localTotal),
            Number("invoice date", 8, &R::invoiceDate), Number("receipt date", 8, &R::receiptDate),
            Number("shipping date", 8, &R::shippingDate), Text("note", 60, &R::note),
            Number("field 21", 4, &R::unused21), Number("payment date", 8, &R::paymentDate),
            Text("check number", 15, &R::checkNumber), Money("payment amount", 14, &R::paymentAmount),
            Text("payment status", 1, &R::paymentStatus), Text("VAT code", 5, &R::vatCode),
            Money("VAT amount", 14, &R::vatAmount), Text("VAT per line", 1, &R::vatPerLine),
            Text("VAT receiver", 40, &R::vatReceiver), Text("approval department", 20, &R::approvalDepartment),
            Text("approval number", 20, &R::approvalNumber), Money("total VAT", 14, &R::totalVat),
            Text("amounts include VAT", 1, &R::includesVat));
    }
};

class C0511Request : public OperationRequest<C0511Record, C0511Request>, public Singleton<C0511Request> {
  public:
    enum Operation { kGet = 1, kNew = 2, kReplace = 3, kDelete = 4, kCorrect = 5 };

    C0511Request();
    RequestResult& Get(RequestResult& out, const std::string& library, const std::string& vendor,
                       const std::string& invoice) {
        return Execute(out, library, vendor, invoice, kGet);
    }
    RequestResult& New(RequestResult& out, const std::string& library, const std::string& vendor,
                       const std::string& invoice, const C0511Record* own = nullptr) {
        return Execute(out, library, vendor, invoice, kNew, own);
    }
    RequestResult& Replace(RequestResult& out, const std::string& library, const std::string& vendor,
                           const std::string& invoice, const C0511Record* own = nullptr) {
        return Execute(out, library, vendor, invoice, kReplace, own);
    }
    // Sends the record as the last call or the form left it, keys replaced.
    RequestResult& Delete(RequestResult& out, const std::string& library, const std::string& vendor,
                          const std::string& invoice) {
        return Execute(out, library, vendor, invoice, kDelete);
    }
    RequestResult& Correct(RequestResult& out, const std::string& library, const std::string& vendor,
                           const std::string& invoice, const C0511Record* own = nullptr) {
        return Execute(out, library, vendor, invoice, kCorrect, own);
    }
    RequestResult& Execute(RequestResult& out, const std::string& library, const std::string& vendor,
                           const std::string& invoice, int operation, const C0511Record* own = nullptr);

  private:
    static const std::array<Row, 5> kOperations;
};

// C0529 ---------------------------------------------------------------------

struct C0529Record : Record<C0529Record> {
    static constexpr std::string_view kServiceCode = "C0529";
    static constexpr int kWireLength = 2305;

    std::string vendorCode;
    std::string invoiceNumber;
    std::string newInvoiceNumber;

    static constexpr auto Fields() {
        using R = C0529Record;
        return FieldList(Text("vendor code", 20, &R::vendorCode), Text("invoice number", 15, &R::invoiceNumber),
                         Text("new invoice number", 15, &R::newInvoiceNumber));
    }
};

// A list request by descent that never pages: FetchPage only empties the page.
class C0529Request : public RecordRequest<C0529Record, requests::ServiceListRequest>,
                     public Singleton<C0529Request> {
  public:
    C0529Request();
    RequestResult& Execute(RequestResult& out, const std::string& library, const std::string& vendor,
                           const std::string& invoice, const std::string& newInvoice);
};

// C0536 ---------------------------------------------------------------------

struct C0536Record : Record<C0536Record> {
    static constexpr std::string_view kServiceCode = "C0536";
    static constexpr int kWireLength = 52275;

    std::string vendorCode;
    std::string html;  // reply

    static constexpr auto Fields() {
        using R = C0536Record;
        return FieldList(Text("vendor code", 20, &R::vendorCode), Marker("HTML text"),
                         Text("HTML", 50000, &R::html));
    }
};

class C0536Request : public RecordRequest<C0536Record>, public Singleton<C0536Request> {
  public:
    C0536Request();
    RequestResult& Html(RequestResult& out, const std::string& library, const std::string& vendor);
    // The text of the last successful call.
    const std::string& Text() const { return html_; }

  private:
    std::string html_;
};

// C0537 ---------------------------------------------------------------------

struct C0537Record : Record<C0537Record> {
    static constexpr std::string_view kServiceCode = "C0537";
    static constexpr int kWireLength = 2324;

    std::string vendorCode;
    std::string invoiceNumber;
    vorla::Money invoiceTotal{};  // reply, unsigned
    std::string invoiceSign;      // "D": the total is a debit
    vorla::Money linesTotal{};    // reply, unsigned
    std::string linesSign;
    long lineCount = 0;

    static constexpr auto Fields() {
        using R = C0537Record;
        return FieldList(Text("vendor code", 20, &R::vendorCode), Text("invoice number", 15, &R::invoiceNumber),
                         Marker("totals"), Money("invoice total", 14, &R::invoiceTotal),
                         Text("invoice sign", 1, &R::invoiceSign), Money("line items total", 14, &R::linesTotal),
                         Text("line items sign", 1, &R::linesSign), Number("line items", 4, &R::lineCount));
    }
};

class C0537Request : public RecordRequest<C0537Record>, public Singleton<C0537Request> {
  public:
    C0537Request();
    RequestResult& Execute(RequestResult& out, const std::string& library, const std::string& vendor,
                           const std::string& invoice);
    // Of the last successful call: the totals signed (a debit is negative),
    // exact, and the number of line items as text.
    vorla::Money InvoiceTotal() const { return invoiceTotal_; }
    vorla::Money LinesTotal() const { return linesTotal_; }
    const std::string& LineCountText() const { return lineCountText_; }

  private:
    vorla::Money invoiceTotal_{};
    vorla::Money linesTotal_{};
    std::string lineCountText_;
};

// C0538 ---------------------------------------------------------------------

struct C0538Record : Record<C0538Record> {
    static constexpr std::string_view kServiceCode = "C0538";
    static constexpr int kWireLength = 2492;

    long printNumber = 0;
    PrintDevices printDevices;
    std::string printoutFile;  // reply; after the devices in this record
    std::string vendorCode;
    std::string invoiceNumber;

    static constexpr auto Fields() {
        using R = C0538Record;
        return FieldList(Number("print set-up number", 2, &R::printNumber),
                         Text("print devices", kPrintDeviceWidth, &R::printDevices),
                         Text("printout file", kPrintoutFileWidth, &R::printoutFile),
                         Text("vendor code", 20, &R::vendorCode), Text("invoice number", 15, &R::invoiceNumber));
    }
};

class C0538Request : public OperationRequest<C0538Record, C0538Request>, public Singleton<C0538Request> {
  public:
    enum Type { kPrint = 1 };

    C0538Request();
    // The caller reads the printout file name from the record. The record is
    // never blanked: the last reply's file name travels back.
    RequestResult& Print(RequestResult& out, const std::string& library, const std::string& vendor,
                         const std::string& invoice, const PrintoutParams& params) {
        return Execute(out, library, vendor, invoice, kPrint, params);
    }
    RequestResult& Execute(RequestResult& out, const std::string& library, const std::string& vendor,
                           const std::string& invoice, int type, const PrintoutParams& params);

  private:
    static const std::array<Row, 1> kOperations;
};

}  // namespace vorla::murek
