/*
 * Each Execute first refuses input that does not fit its wire field, then hands RunOperation the
 * operation table and a lambda that fills record_ for the chosen operation. C0527 fetches: on
 * status zero its rows call Keep, which copies the reply out of the record for the accessors to
 * read. C0528 only sends a change, and its rows name no step that keeps anything.
 */
#include "murek/requests/EncumbranceRequests.h"

namespace vorla::murek {

// C0527 ---------------------------------------------------------------------

const std::array<C0527Request::Row, 2> C0527Request::kOperations{{
    {kEnc, "ENC", Send::Blank, Extra::Without, Delivered::OnZero, nullptr, &C0527Request::Keep},
    {kInv, "INV", Send::Blank, Extra::Without, Delivered::OnZero, nullptr, &C0527Request::Keep},
}};

C0527Request::C0527Request() = default;

// Both rows name this for OnZero, so a failed fetch leaves the lines, sums and currency of the
// fetch before it in place together.
void C0527Request::Keep() {
    // Copies: the next call, failed or not, overwrites the record.
    lines_.Take(*record_, kLines);
    coveredSum_ = record_->coveredSum;
    estimatedSum_ = record_->estimatedSum;
    localSum_ = record_->localSum;
    currency_ = record_->currency;
}

RequestResult& C0527Request::Execute(RequestResult& out, const std::string& library, long docNumber,
                                     long sequence, const std::string& vendorCode,
                                     const std::string& invoiceNumber, long lineSequence, int operation) {
    // Both texts are measured for ENC as well; Enc passes them empty, so they fit.
    if (auto misfit = FirstTooLong({{vendorCode, WidthOf(&C0527Record::vendorCode), "vendor code"},
                                    {invoiceNumber, WidthOf(&C0527Record::invoiceNumber), "invoice number"}});
        !misfit.empty())
        return RefuseMisfit(out, misfit);
    return RunOperation(out, kOperations, operation, library, [&] {
        record_->documentNumber = docNumber;
        record_->orderSequence = sequence;
        // For ENC the invoice fields stay as Send::Blank left them, so only the order's number and
        // sequence go out.
        if (operation == kInv) {
            record_->vendorCode = vendorCode;
            record_->invoiceNumber = invoiceNumber;
            record_->lineSequence = lineSequence;
        }
    });
}

// C0528 ---------------------------------------------------------------------

const std::array<C0528Request::Row, 6> C0528Request::kOperations{{
    {kEncDelete, "ENC-D", Send::Blank},
    {kEncReplace, "ENC-R", Send::Blank},
    {kEncAdd, "ENC-A", Send::Blank},
    {kInvDelete, "INV-D", Send::Blank},
    {kInvReplace, "INV-R", Send::Blank},
    {kInvAdd, "INV-A", Send::Blank},
}};

C0528Request::C0528Request() = default;

RequestResult& C0528Request::Execute(RequestResult& out, const std::string& library,
                                     const Transaction& transaction, int operation) {
    // Decided by number: 11 to 13 are the invoice operations, 1 to 3 the order's. kInvReplace, 12,
    // gives invoice true and add false.
    const bool invoice = operation >= kInvDelete;
    const bool add = operation == kEncAdd || operation == kInvAdd;
    // A chosen transaction's key must be whole: zeros would name none.
    if (!add && transaction.key.size() != static_cast<std::size_t>(kBudgetTransactionKeyLength))
        return RefuseMisfit(out, "transaction key");
    // Shorter texts pass here, unlike the key: a budget code of 50 characters goes out, one of 51
    // is refused.
    if (auto misfit =
            FirstTooLong({{transaction.vendorCode, WidthOf(&C0528Record::vendorCode), "vendor code"},
                          {transaction.invoiceNumber, WidthOf(&C0528Record::invoiceNumber), "invoice number"},
                          {transaction.budgetCode, WidthOf(&C0528Record::budgetCode), "budget code"}});
        !misfit.empty())
        return RefuseMisfit(out, misfit);
    return RunOperation(out, kOperations, operation, library, [&] {
        C0528Record& r = *record_;
        r.documentNumber = transaction.docNumber;
        r.orderSequence = transaction.sequence;
        if (invoice) {
            r.vendorCode = transaction.vendorCode;
            r.invoiceNumber = transaction.invoiceNumber;
            r.lineSequence = transaction.lineSequence;
        }
        r.budgetCode = transaction.budgetCode;
        // A key the caller filled in is dropped for an addition; the length check above did not
        // measure it.
        r.key = add ? std::string() : transaction.key;
        const bool remove = operation == kEncDelete || operation == kInvDelete;
        // A deletion sends a zero sum even if the transaction carries one.
        r.sum = remove ? vorla::Money{} : transaction.sum;
    });
}

}  // namespace vorla::murek
