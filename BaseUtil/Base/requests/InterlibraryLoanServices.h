#pragma once
// Interlibrary-loan services of the common library: a library's loan settings
// (C0861) and the suppliers and messages of a borrowing request (C0868).
#include <array>
#include <string>
#include <string_view>

#include "requests/PrintoutParams.h"
#include "requests/ServiceRequest.h"

namespace vorla::requests {

// C0861 ---------------------------------------------------------------------

struct C0861Record : Record<C0861Record> {
    static constexpr std::string_view kServiceCode = "C0861";
    static constexpr int kWireLength = 2286;

    std::string loanUnit;
    std::string administrativeLibrary;
    std::string secondLibrary;
    std::string flag;

    static constexpr auto Fields() {
        return FieldList(Text("loan unit", 20, &C0861Record::loanUnit),
                         Text("administrative library", 5, &C0861Record::administrativeLibrary),
                         Text("second library", 5, &C0861Record::secondLibrary),
                         Text("option flag", 1, &C0861Record::flag));
    }
};

class C0861Request : public RecordRequest<C0861Record>, public Singleton<C0861Request> {
  public:
    C0861Request();
    // Empties the kept settings, then keeps the reply's on status 0.
    RequestResult& Execute(RequestResult& out, const std::string& library);
    const std::string& LoanUnit() const { return loanUnit_; }
    const std::string& AdministrativeLibrary() const { return administrativeLibrary_; }
    const std::string& SecondLibrary() const { return secondLibrary_; }
    const std::string& Flag() const { return flag_; }

  private:
    std::string loanUnit_;
    std::string administrativeLibrary_;
    std::string secondLibrary_;
    std::string flag_;
};

// C0868 ---------------------------------------------------------------------

struct C0868Record : Record<C0868Record> {
    static constexpr std::string_view kServiceCode = "C0868";
    static constexpr int kWireLength = 53458;
    static constexpr int kPrintoutValues = PrintoutParams::kDeviceCount;
    static constexpr int kInformationWidth = 50000;

    long printoutValueCount = 0;
    std::string printoutFile;
    std::array<std::string, kPrintoutValues> printoutValues;
    long requestNumber = 0;
    long sequence = 0;
    long target = 0;
    std::string firstFlag;
    std::string partnerCode;
    // No caller of the common library sets it; it travels back as a reply
    // left it, and keeps every later field where the server expects it.
    std::string partnerText;
    std::string letterCode;
    long oldDate = 0;
    long newDate = 0;
    std::string secondFlag;
    std::string shelving;
    std::string referenceNumber;
    std::string currency;
    vorla::Money supplierCost{};
    vorla::Money localCost{};
    vorla::Money patronCost{};
    std::string keywords1;
    std::string keywords2;
    std::string customerId;
    long letterFormat = 0;
    std::string protocol;
    long supplyDays = 0;
    long expiry = 0;
    long deliveryDelay = 0;
    std::string note;
    std::string information;
    std::string itemText;
    std::string circulationNote;
    std::string confirmation;

    static constexpr auto Fields() {
        using R = C0868Record;
        return FieldList(
            Number("printout value count", 2, &R::printoutValueCount),
            Text("printout file", 100, &R::printoutFile), Text("printout values", 10, &R::printoutValues),
            Number("request number", 9, &R::requestNumber), Number("sequence", 9, &R::sequence),
            Number("target", 9, &R::target), Text("first flag", 1, &R::firstFlag),
            Text("partner code", 20, &R::partnerCode), Text("partner text", 5, &R::partnerText),
            Text("letter code", 1, &R::letterCode), Number("old date", 8, &R::oldDate),
            Number("new date", 8, &R::newDate), Text("second flag", 1, &R::secondFlag),
            Text("shelving", 30, &R::shelving), Text("reference number", 20, &R::referenceNumber),
            Text("currency", 3, &R::currency), Money("supplier cost", 10, &R::supplierCost),
            Money("local cost", 10, &R::localCost), Money("patron cost", 10, &R::patronCost),
            Text("keywords 1", 150, &R::keywords1), Text("keywords 2", 150, &R::keywords2),
            Text("customer id", 50, &R::customerId), Number("letter format", 2, &R::letterFormat),
            Text("protocol", 5, &R::protocol), Number("supply days", 3, &R::supplyDays),
            Number("expiry", 3, &R::expiry), Number("delivery delay", 3, &R::deliveryDelay),
            Text("note", 300, &R::note), Text("information", kInformationWidth, &R::information),
            Text("item text", 30, &R::itemText), Text("circulation note", 150, &R::circulationNote),
            Text("confirmation", 1, &R::confirmation));
    }
};

// The terms under which a partner supplies, as the add-supplier dialog sends them.
struct SupplierTerms {
    long supplyDays = 0;
    long expiry = 0;
    long deliveryDelay = 0;
    std::string note;
    std::string copyrightAgreement;  // "Y" or "N"
    std::string copyrightBlock;      // "Y" or "N"
    std::string keywords1;
    std::string keywords2;
    std::string customerId;
    std::string letterFormat;  // read as a number; 0 when it is none
    std::string shelving;
    std::string referenceNumber;
    vorla::Money localCost{};
};

// Several operations send the record as the caller left it (Replace, GetSR
// and the messages): the caller clears it and writes the fields first.
class C0868Request : public RecordRequest<C0868Record>, public Singleton<C0868Request> {
  public:
    C0868Request();
    // Blanks the record and writes the service code; no call.
    void ClearRecord();

    RequestResult& Get(RequestResult& out, const std::string& library, long requestNumber, long sequence);
    // The partner's default values for a new supplier, with its protocol code.
    RequestResult& Execute(RequestResult& out, const std::string& library, long requestNumber,
                           const std::string& partnerCode);
    // `confirmation` "N" at first, "Y" once the user agreed to a partner that supplied before.
    RequestResult& Add(RequestResult& out, const std::string& library, long requestNumber,
                       const std::string& partnerCode, const SupplierTerms& terms,
                       std::string_view confirmation);
    RequestResult& Delete(RequestResult& out, const std::string& library, long requestNumber, long sequence,
                          const std::string& partnerCode);
    // "RESEND" when `resend` is set, else "REPLACE"; the record is not blanked.
    RequestResult& Replace(RequestResult& out, const std::string& library, long requestNumber, long sequence,
                           const std::string& partnerCode, long supplyDays, long expiry, long deliveryDelay,
                           const std::string& note, bool resend);
    // Keeps the information page on status 0.
    RequestResult& Info(RequestResult& out, const std::string& library, long requestNumber, long sequence);
    // Moves a supplier before ("1", `before` set) or after ("0") `target`.
    RequestResult& Rearrange(RequestResult& out, const std::string& library, long requestNumber,
                             long sequence, long target, bool before);
    // Moves a supplier to the position `target` ("D").
    RequestResult& RearrangeTo(RequestResult& out, const std::string& library, long requestNumber,
                               long sequence, long target);
    // A message with the printout parameters of its letter form (their number
    // and all ten device slots as they stand); the sub-function is cut to 9
    // characters. The record is not blanked.
    RequestResult& ExecuteWithPrintout(RequestResult& out, const std::string& library, long requestNumber,
                                       const std::string& note, std::string_view letterCode,
                                       const PrintoutParams& printout, std::string_view subFunction);
    // A message with a note only; the sub-function is cut to 10 characters.
    // The record is not blanked.
    RequestResult& ExecuteWithNote(RequestResult& out, const std::string& library, long requestNumber,
                                   const std::string& note, std::string_view subFunction);
    RequestResult& Unf(RequestResult& out, const std::string& library, long requestNumber, long sequence);
    // "GET-S" when `supplier` is set, else "GET-R"; the record is not blanked.
    RequestResult& GetSR(RequestResult& out, const std::string& library, long requestNumber, bool supplier);
    RequestResult& GetDate(RequestResult& out, const std::string& library, long requestNumber);
    RequestResult& Activep(RequestResult& out, const std::string& library, long requestNumber);

    const std::string& Information() const { return information_; }

  private:
    RequestResult& Move(RequestResult& out, const std::string& library, long requestNumber, long sequence,
                        long target, std::string_view direction);
    RequestResult& Simple(RequestResult& out, std::string_view subFunction, const std::string& library,
                          long requestNumber, long sequence);

    std::string information_;
};

}  // namespace vorla::requests
