/*
 * Callers use the named wrappers, which turn their arguments into one Execute call with an
 * operation number; Execute fills the request's record, whose Fields() list gives each member its
 * wire name and width. C0527Request then holds copies of the fetched lines, sums and currency
 * behind its accessors, while C0528Request holds no reply data of its own. Both are singletons, so
 * callers share one set of C0527 results and should read them before the next fetch.
 */
#pragma once
// Encumbrance requests: the budget transactions of an order or of one
// invoice line, with their sums (C0527), and one transaction deleted,
// changed or added (C0528).
//
// A transaction's key is exact: fifteen characters, or the field goes out as
// zeros, so deleting and changing refuse any other key unsent; an addition
// sends no key. A sum is unsigned money of fourteen characters.
#include <array>
#include <string>

#include "acquisitions/requests/AcquisitionsShape.h"
#include "core/Money.h"

namespace vorla::murek {

// Serves both the check in C0528Request::Execute and the width in C0528Record::Fields(), so the
// two cannot drift apart.
inline constexpr int kBudgetTransactionKeyLength = 15;

// C0527 ---------------------------------------------------------------------

struct C0527Record : Record<C0527Record> {
    static constexpr std::string_view kServiceCode = "C0527";
    // The fields listed below take 50103 characters: 54 for the order and invoice line, 42 for the
    // three sums, 3 for the currency, 4 for the count and 50000 for the text. The other 2255 lie
    // outside the list, as many as in C0528. A changed width must change this total by the same
    // amount.
    static constexpr int kWireLength = 52358;

    long documentNumber = 0;
    long orderSequence = 0;
    std::string vendorCode;     // "INV"
    std::string invoiceNumber;  // "INV"
    long lineSequence = 0;      // "INV"
    // Spelled vorla::Money because plain Money in this namespace is the field function that
    // Fields() calls.
    vorla::Money coveredSum{};
    vorla::Money estimatedSum{};
    vorla::Money localSum{};
    std::string currency;
    // Three transactions give 4 here, because the format line is counted too.
    long lineCount = 0;
    std::string lines;

    // Execute takes its length limits from these widths through WidthOf, so widening a text field
    // here also moves the point at which it is refused.
    static constexpr auto Fields() {
        using R = C0527Record;
        return FieldList(Number("document number", 9, &R::documentNumber),
                         Number("order sequence", 5, &R::orderSequence), Text("vendor code", 20, &R::vendorCode),
                         Text("invoice number", 15, &R::invoiceNumber), Number("line sequence", 5, &R::lineSequence),
                         Money("covered sum", 14, &R::coveredSum), Money("estimated sum", 14, &R::estimatedSum),
                         Money("local sum", 14, &R::localSum), Text("currency", 3, &R::currency), Marker("lines"),
                         Number("line count", 4, &R::lineCount), Text("line text", 50000, &R::lines));
    }
};

// Enc and Inv share the kept members, and nothing kept tells which of the two fetched them.
class C0527Request : public OperationRequest<C0527Record, C0527Request>, public Singleton<C0527Request> {
  public:
    enum Operation { kEnc = 1, kInv = 2 };
    // The count names every line, the format line included.
    static constexpr CountedList<C0527Record> kLines{
        .count = &C0527Record::lineCount, .text = &C0527Record::lines, .heading = true};

    C0527Request();
    // The empty vendor code and invoice number and the zero line sequence only fill the parameter
    // list; Execute does not copy them for kEnc.
    RequestResult& Enc(RequestResult& out, const std::string& library, long docNumber, long sequence) {
        return Execute(out, library, docNumber, sequence, {}, {}, 0, kEnc);
    }
    RequestResult& Inv(RequestResult& out, const std::string& library, long docNumber, long sequence,
                       const std::string& vendorCode, const std::string& invoiceNumber, long lineSequence) {
        return Execute(out, library, docNumber, sequence, vendorCode, invoiceNumber, lineSequence, kInv);
    }
    RequestResult& Execute(RequestResult& out, const std::string& library, long docNumber, long sequence,
                           const std::string& vendorCode, const std::string& invoiceNumber, long lineSequence,
                           int operation);

    // Of the last successful fetch: the format line and the transactions,
    // copied; the sums, exact; the currency.
    const KeptList& Lines() const { return lines_; }
    // The sums are returned by value, while Lines() and Currency() give references to members that
    // the next successful fetch overwrites.
    vorla::Money CoveredSum() const { return coveredSum_; }
    vorla::Money EstimatedSum() const { return estimatedSum_; }
    vorla::Money LocalSum() const { return localSum_; }
    const std::string& Currency() const { return currency_; }

  private:
    void Keep();
    static const std::array<Row, 2> kOperations;
    KeptList lines_;
    vorla::Money coveredSum_{}, estimatedSum_{}, localSum_{};
    std::string currency_;
};

// C0528 ---------------------------------------------------------------------

struct C0528Record : Record<C0528Record> {
    static constexpr std::string_view kServiceCode = "C0528";
    // The listed fields take 9 + 5 + 20 + 15 + 5 + 50 + 15 + 14 = 133 characters; with the 2255
    // outside the list that makes 2388.
    static constexpr int kWireLength = 2388;

    long documentNumber = 0;
    long orderSequence = 0;
    std::string vendorCode;
    std::string invoiceNumber;
    long lineSequence = 0;
    std::string budgetCode;
    std::string key;  // exact; empty (zeros) for an addition
    vorla::Money sum{};

    static constexpr auto Fields() {
        using R = C0528Record;
        return FieldList(Number("document number", 9, &R::documentNumber),
                         Number("order sequence", 5, &R::orderSequence), Text("vendor code", 20, &R::vendorCode),
                         Text("invoice number", 15, &R::invoiceNumber), Number("line sequence", 5, &R::lineSequence),
                         Text("budget code", 50, &R::budgetCode),
                         Exact("transaction key", kBudgetTransactionKeyLength, &R::key), Money("sum", 14, &R::sum));
    }
};

class C0528Request : public OperationRequest<C0528Record, C0528Request>, public Singleton<C0528Request> {
  public:
    // The numbers are not indexes into the table, whose six rows carry 1 to 3 and 11 to 13.
    // Execute takes kInvDelete and above as invoice operations, so a new order operation must stay
    // below 11 and a new invoice one above it.
    enum Operation { kEncDelete = 1, kEncReplace = 2, kEncAdd = 3, kInvDelete = 11, kInvReplace = 12, kInvAdd = 13 };

    // One budget transaction as the calls name it.
    struct Transaction {
        // The wrappers fill this struct by position, so they depend on the order of its members.
        // Swapping docNumber and sequence, or vendorCode and invoiceNumber, would still compile
        // and would send each value in the other's field.
        long docNumber = 0;
        long sequence = 0;
        std::string vendorCode{};
        std::string invoiceNumber{};
        long lineSequence = 0;
        std::string budgetCode{};
        std::string key{};
        vorla::Money sum{};
    };

    C0528Request();
    // The entryKey must have its full 15 characters or Execute refuses the call. The last {} is
    // the sum.
    RequestResult& EncDelete(RequestResult& out, const std::string& library, long docNumber, long sequence,
                             const std::string& budgetCode, const std::string& entryKey) {
        return Execute(out, library, {docNumber, sequence, {}, {}, 0, budgetCode, entryKey, {}}, kEncDelete);
    }
    // Budget code and sum both go out with the key. An empty budget code is not refused here but
    // sent blank.
    RequestResult& EncReplace(RequestResult& out, const std::string& library, long docNumber, long sequence,
                              const std::string& budgetCode, const std::string& entryKey, vorla::Money sum) {
        return Execute(out, library, {docNumber, sequence, {}, {}, 0, budgetCode, entryKey, sum}, kEncReplace);
    }
    // The {} before the sum is the key, which Execute does not measure for an addition.
    RequestResult& EncAdd(RequestResult& out, const std::string& library, long docNumber, long sequence,
                          const std::string& budgetCode, vorla::Money sum) {
        return Execute(out, library, {docNumber, sequence, {}, {}, 0, budgetCode, {}, sum}, kEncAdd);
    }
    // Differs from EncDelete in naming the invoice line; kInvDelete makes Execute copy those three
    // values into the record.
    RequestResult& InvDelete(RequestResult& out, const std::string& library, long docNumber, long sequence,
                             const std::string& vendorCode, const std::string& invoiceNumber, long lineSequence,
                             const std::string& budgetCode, const std::string& entryKey) {
        return Execute(out, library,
                       {docNumber, sequence, vendorCode, invoiceNumber, lineSequence, budgetCode, entryKey, {}},
                       kInvDelete);
    }
    RequestResult& InvReplace(RequestResult& out, const std::string& library, long docNumber, long sequence,
                              const std::string& vendorCode, const std::string& invoiceNumber, long lineSequence,
                              const std::string& budgetCode, const std::string& entryKey, vorla::Money sum) {
        return Execute(out, library,
                       {docNumber, sequence, vendorCode, invoiceNumber, lineSequence, budgetCode, entryKey, sum},
                       kInvReplace);
    }
    // Here {} is the key and the sum follows it; in InvDelete the key is given and {} stands for
    // the sum.
    RequestResult& InvAdd(RequestResult& out, const std::string& library, long docNumber, long sequence,
                          const std::string& vendorCode, const std::string& invoiceNumber, long lineSequence,
                          const std::string& budgetCode, vorla::Money sum) {
        return Execute(out, library,
                       {docNumber, sequence, vendorCode, invoiceNumber, lineSequence, budgetCode, {}, sum}, kInvAdd);
    }
    // Can also be called directly with a filled Transaction. Values the operation does not use are
    // dropped: the key of an addition, the sum of a deletion, the invoice line of an order
    // operation. Widths are checked regardless, so a vendor code of 21 characters is refused even
    // for kEncAdd.
    RequestResult& Execute(RequestResult& out, const std::string& library, const Transaction& transaction,
                           int operation);

  private:
    static const std::array<Row, 6> kOperations;
};

}  // namespace vorla::murek
