/*
 * Builds and sends the requests on subscription copies. The copy record goes through an operation
 * table, whose row decides whether the body starts blank or keeps what the record already holds;
 * the vendor, printout and description requests have a single operation and use Run directly. Run
 * takes a lambda that writes the inputs and, where results are kept, a second one that copies them
 * from the record into members.
 */
#include "murek/requests/SubscriptionCopyRequests.h"

namespace vorla::murek {

// C0131 ---------------------------------------------------------------------

const std::array<C0131Request::Row, 10> C0131Request::kOperations{{
    {kGet, "GET", Send::Blank},
    {kNew, "NEW", Send::AsLeft},
    {kReplace, "REPLACE", Send::AsLeft},
    {kCreate, "CREATE", Send::AsLeft},
    {kDelete, "DELETE", Send::AsLeft},
    {kCorrect, "CORRECT", Send::AsLeft},
    {kGetDup, "GET-DUP", Send::Blank},
    {kFrcDelete, "FRC-DELETE", Send::AsLeft},
    {kGOCopy, "G-O-COPY", Send::AsLeft},
    {kGOCopyV, "G-O-COPY-V", Send::AsLeft},
}};

C0131Request::C0131Request() = default;

RequestResult& C0131Request::Execute(RequestResult& out, const std::string& library, long doc, long seq,
                                     long sub, int operation, const C0131Record* own) {
    // The order operations write other fields; they have their own entry.
    if (operation == kGOCopy || operation == kGOCopyV)
        return RefuseMisfit(out, "operation");
    // A caller's own record is passed on for these four operations and dropped for the others, so
    // a Get or Delete given one behaves as if it had none.
    const bool store = operation == kNew || operation == kReplace || operation == kCreate || operation == kCorrect;
    return RunOperation(
        out, kOperations, operation, library,
        [&] {
            record_->documentNumber = doc;
            record_->copySequence = seq;
            record_->copySubNumber = sub;
        },
        store ? own : nullptr);
}

RequestResult& C0131Request::ExecuteOrder(RequestResult& out, const std::string& library, long doc,
                                          const std::string& orderNumber, int operation) {
    // WidthOf takes the limit, now 30, from the record's layout, so this check follows a change of
    // Fields() by itself.
    if (orderNumber.size() > static_cast<std::size_t>(WidthOf(&C0131Record::orderNumber)))
        return RefuseMisfit(out, "order number");
    // Both order rows are AsLeft, so the copy sequence, sub-number and other values stay as the
    // previous call left them.
    return RunOperation(out, kOperations, operation, library, [&] {
        record_->documentNumber = doc;
        record_->orderNumber = orderNumber;
    });
}

// C0132 ---------------------------------------------------------------------

C0132Request::C0132Request() = default;

RequestResult& C0132Request::Execute(RequestResult& out, const std::string& library,
                                     const std::string& vendorCode) {
    if (vendorCode.size() > static_cast<std::size_t>(WidthOf(&C0132Record::vendorCode)))
        return RefuseMisfit(out, "vendor code");
    // The second lambda saves the defaults from the reply. A vendor code refused above does not
    // get this far, so the previous vendor's defaults remain.
    return Run(
        out, {.library = library}, [&] { record_->vendorCode = vendorCode; },
        [&] {
            deliveryType_ = record_->deliveryType;
            claimInterval_ = record_->claimInterval;
        });
}

// C0135 ---------------------------------------------------------------------

C0135Request::C0135Request() = default;

RequestResult& C0135Request::Execute(RequestResult& out, const std::string& library, long doc, long seq,
                                     long sub, const PrintoutParams& params) {
    return Run(out, {.library = library}, [&] {
        // The print settings come from params. The file name in the reply is not copied to a
        // member, so it has to be read before the next call reuses the record.
        ApplyPrintout(params, record_->printNumber, record_->printDevices);
        record_->documentNumber = doc;
        record_->copySequence = seq;
        record_->copySubNumber = sub;
    });
}

// C0153 ---------------------------------------------------------------------

C0153Request::C0153Request() = default;

RequestResult& C0153Request::Execute(RequestResult& out, const std::string& library, long doc, long seq,
                                     long sub) {
    return Run(
        out, {.library = library},
        [&] {
            record_->documentNumber = doc;
            record_->copySequence = seq;
            record_->copySubNumber = sub;
        },
        [&] { description_ = record_->description; });
}

}  // namespace vorla::murek
