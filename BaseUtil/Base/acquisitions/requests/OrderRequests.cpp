/*
 * Fills and checks six order requests, and keeps the reply values that callers read later. Mostly
 * an Execute method hands RunOperation a fill callback and the class's kOperations table; the row
 * for the operation gives the sub-function text and the Keep method that copies results out of
 * record_. That record holds both what is sent and what came back, so the next call can overwrite
 * a result that was not kept. Two requests leave this path: C0502 stores its inputs before the
 * list is fetched, and C0507 calls Run without a table.
 */
#include "acquisitions/requests/OrderRequests.h"

#include <cctype>

namespace vorla::murek {

namespace {

// True for exactly one character that is Y in either case: "Y" and "y" pass, while an empty flag,
// "N" and "Y " with a trailing blank do not.
bool SaysYes(const std::string& flag) {
    // The size test comes first, so flag[0] is read only when there is one. The cast is needed
    // because toupper is undefined for negative values, which a plain char can hold.
    return flag.size() == 1 && std::toupper(static_cast<unsigned char>(flag[0])) == 'Y';
}

}  // namespace

// C0501 ---------------------------------------------------------------------

const std::array<C0501Request::Row, 2> C0501Request::kOperations{{
    {kNew, "NEW", Send::Blank, Extra::Without, Delivered::OnZero, nullptr, &C0501Request::Keep},
    {kDup, "DUP", Send::Blank, Extra::Without, Delivered::OnZero, nullptr, &C0501Request::Keep},
}};

C0501Request::C0501Request() = default;

// Serves both operations. With DUP the same field carries the order to copy on the way out and the
// new order on the way back, so it must be read after the reply.
void C0501Request::Keep() {
    newSequence_ = record_->sequence;
    number1_ = record_->number1;
    number2_ = record_->number2;
}

RequestResult& C0501Request::Execute(RequestResult& out, const std::string& library, long docNumber,
                                     long sequence, const std::string& orderType, const std::string& prefix,
                                     int operation) {
    if (auto misfit = FirstTooLong({{prefix, WidthOf(&C0501Record::prefix), "order-number prefix"},
                                    {orderType, WidthOf(&C0501Record::orderType), "order type"}});
        !misfit.empty())
        return RefuseMisfit(out, misfit);
    return RunOperation(out, kOperations, operation, library, [&] {
        record_->documentNumber = docNumber;
        record_->prefix = prefix;
        // Only one of the two is filled. NEW has no existing order to point at, and DUP drops the
        // orderType argument, although the width test above has still measured it.
        if (operation == kNew)
            record_->orderType = orderType;
        else
            record_->sequence = sequence;
    });
}

// C0502 ---------------------------------------------------------------------

C0502Request::C0502Request() = default;

void C0502Request::SetInput(const std::string& library, long docNumber, long sequence) {
    library_ = library;
    docNumber_ = docNumber;
    sequence_ = sequence < 0 ? 0 : sequence;
    // The three values are stored even when the code is too long; the outcome of the test goes to
    // InputsFit, as empty text when the code fits.
    InputsFit(FirstTooLong({{library, requests::kLibraryCodeWidth, "library code"}}));
}

// C0503 ---------------------------------------------------------------------

const std::array<C0503Request::Row, 3> C0503Request::kOperations{{
    {kGet, "GET", Send::Blank, Extra::With, Delivered::OnZero, nullptr, &C0503Request::KeepGet},
    {kCorrect, "CORRECT", Send::AsLeft, Extra::With, Delivered::OnZero, nullptr, &C0503Request::KeepNumbers},
    {kReplace, "REPLACE", Send::AsLeft, Extra::With, Delivered::OnZero, nullptr, &C0503Request::KeepNumbers},
}};

C0503Request::C0503Request() = default;

void C0503Request::KeepNumbers() {
    number1_ = record_->number1;
    number2_ = record_->number2;
}

// Only the GET row names this method, so replies to CORRECT and REPLACE leave both flags alone.
// "Y" in one GET and "N" in the next leaves the flag true.
void C0503Request::KeepGet() {
    KeepNumbers();
    // Only ever set: a later reply without them does not hide the fields again.
    orderUnits_ = orderUnits_ || SaysYes(record_->orderUnitsFlag);
    vendorDefaults_ = vendorDefaults_ || SaysYes(record_->vendorDefaultsFlag);
}

RequestResult& C0503Request::Execute(RequestResult& out, const std::string& library, long docNumber,
                                     long sequence, int operation, const C0503Record* own) {
    // Only the two storing operations may bring a record of their own. For GET the last argument
    // below becomes nullptr, so a pointer passed with kGet has no effect.
    const bool store = operation == kCorrect || operation == kReplace;
    return RunOperation(
        out, kOperations, operation, library,
        [&] {
            record_->documentNumber = docNumber;
            record_->orderSequence = sequence;
        },
        store ? own : nullptr);
}

// C0504 ---------------------------------------------------------------------

const std::array<C0504Request::Row, 2> C0504Request::kOperations{{
    {kOrder, "ORDER", Send::Blank, Extra::Without, Delivered::OnZero, nullptr, &C0504Request::Keep},
    {kInvoice, "INVOICE", Send::Blank, Extra::Without, Delivered::OnZero, nullptr, &C0504Request::Keep},
}};

C0504Request::C0504Request() = default;

void C0504Request::Keep() {
    displayText_ = record_->displayText;
}

RequestResult& C0504Request::Execute(RequestResult& out, const std::string& library, long docNumber,
                                     long sequence, int operation) {
    return RunOperation(out, kOperations, operation, library, [&] {
        record_->documentNumber = docNumber;
        record_->orderSequence = sequence;
    });
}

// C0507 ---------------------------------------------------------------------

C0507Request::C0507Request() = default;

RequestResult& C0507Request::Execute(RequestResult& out, const std::string& library, const std::string& vendorCode,
                                     long openDate, const std::string& deliveryType,
                                     const std::string& orderDeliveryType, const std::string& orderType,
                                     const std::string& subLibrary, const std::string& orderUnit) {
    // The order type has the literal width 1 because C0507Record has no field for it; it leaves as
    // the sub-function. An empty one passes, since only text that is too long counts here.
    if (auto misfit = FirstTooLong({{vendorCode, WidthOf(&C0507Record::vendorCode), "vendor code"},
                                    {subLibrary, WidthOf(&C0507Record::subLibrary), "sub-library"},
                                    {orderUnit, WidthOf(&C0507Record::orderUnit), "order unit"},
                                    {orderType, 1, "order type"}});
        !misfit.empty())
        return RefuseMisfit(out, misfit);
    // There is no Keep step, so the reply's values stay in record_ only until something writes to
    // it again.
    return Run(out, {.subFunction = orderType, .library = library}, [&] {
        record_->vendorCode = vendorCode;
        record_->subLibrary = subLibrary;
        record_->orderUnit = orderUnit;
        record_->openDate = openDate;
        record_->orderDeliveryType = orderDeliveryType;
        record_->deliveryType = deliveryType;
    });
}

// C0532 ---------------------------------------------------------------------

bool C0532Record::SetItemRows(const std::vector<OrderItemRow>& rows) {
    // Tested before anything is written, so a refused list leaves the old rows and count together.
    // Exactly 100 rows fit, 101 do not.
    if (rows.size() > itemRows.size())
        return false;
    // Clears rows of an earlier, longer list: after five rows and then two, rows three to five
    // would otherwise still be in the record.
    itemRows = {};
    for (std::size_t i = 0; i < rows.size(); ++i) itemRows[i] = rows[i];
    itemRowsUsed = static_cast<long>(rows.size());
    return true;
}

const std::array<C0532Request::Row, 9> C0532Request::kOperations{{
    {kGetVendor, "GET-VENDOR", Send::AsLeft, Extra::With, Delivered::OnZero, nullptr, &C0532Request::Keep},
    {kCheck, "CHECK", Send::AsLeft, Extra::With, Delivered::OnZero, nullptr, &C0532Request::Keep},
    {kPrice, "PRICE", Send::AsLeft, Extra::With, Delivered::OnZero, nullptr, &C0532Request::Keep},
    {kAddItems, "ADD-ITEMS", Send::AsLeft, Extra::With, Delivered::OnZero, nullptr, &C0532Request::Keep},
    {kBudget, "BUDGET", Send::AsLeft, Extra::With, Delivered::OnZero, nullptr, &C0532Request::Keep},
    {kOrder, "ORDER", Send::AsLeft, Extra::With, Delivered::OnZero, nullptr, &C0532Request::Keep},
    {kOrderRsv, "ORDER-RSV", Send::AsLeft, Extra::With, Delivered::OnZero, nullptr, &C0532Request::Keep},
    {kUpIndex, "UP-INDEX", Send::AsLeft, Extra::With, Delivered::OnZero, nullptr, &C0532Request::Keep},
    {kPrintInfo, "PRINT-INFO", Send::AsLeft, Extra::With, Delivered::OnZero, nullptr, &C0532Request::Keep},
}};

C0532Request::C0532Request() = default;

void C0532Request::Keep() {
    totalPrice_ = record_->totalPrice;
    numberOfItems_ = record_->numberOfItems;
}

RequestResult& C0532Request::Execute(RequestResult& out, const std::string& library, const std::string& setText,
                                     const PrintoutParams& printout, int operation, const C0532Record* own) {
    // The checks must look at the record that will be sent. Testing record_ while own goes out
    // would let an oversized vendor code or a bad row count in own pass.
    const C0532Record& sent = own != nullptr ? *own : *record_;
    if (auto misfit = FirstTooLong({{setText, WidthOf(&C0532Record::setText), "order set"},
                                    {sent.vendorCode, WidthOf(&C0532Record::vendorCode), "vendor code"},
                                    {sent.budgetCode, WidthOf(&C0532Record::budgetCode), "budget code"}});
        !misfit.empty())
        return RefuseMisfit(out, misfit);
    // More rows than the record holds would leave items uncreated.
    if (sent.itemRowsUsed < 0 || sent.itemRowsUsed > C0532Record::kItemRows)
        return RefuseMisfit(out, "item rows used");
    return RunOperation(
        out, kOperations, operation, library,
        [&] {
            ApplyPrintout(printout, record_->printNumber, record_->printDevices);
            record_->setText = setText;
        },
        own);
}

}  // namespace vorla::murek
