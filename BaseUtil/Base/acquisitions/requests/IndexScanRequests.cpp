/*
 * Scans the order index in portions (C0509), reads an order's note or approves or cancels the
 * order (C0541), takes the library for C0535, and checks or registers the arrival of chosen orders
 * (C0543). For a scan, SetInput stores the filter, Start reads the first portion and both
 * continuation keys, and Direct extends the scan from one of those keys. C0541 and C0543 look up
 * the caller's sub-function in their operation table and refuse an unknown one before sending.
 * C0543 also relies on state left in its record between calls, so the order of Reset, SetOrders
 * and Execute matters.
 */
#include "acquisitions/requests/IndexScanRequests.h"

#include <cctype>

namespace vorla::murek {

namespace {

// Looks at the first character only and gives a blank for empty text. The cast to unsigned char is
// needed because toupper is undefined for negative values, which accented letters can have as
// plain char.
char Upper(const std::string& text) {
    return text.empty() ? ' ' : static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
}

// Empty text counts as blank too, since the search then finds nothing.
bool Blank(const std::string& text) {
    return text.find_first_not_of(' ') == std::string::npos;
}

// The row of a sub-function the caller names; nullptr when the table has none.
template <class Row, std::size_t N>
const Row* RowOf(const std::array<Row, N>& table, const std::string& subFunction) {
    // The match is exact: "approve" does not find "APPROVE". The pointer leads into the caller's
    // table and must not outlive it.
    for (const Row& row : table)
        if (row.subFunction == subFunction)
            return &row;
    return nullptr;
}

}  // namespace

// C0509 ---------------------------------------------------------------------

C0509Request::C0509Request() = default;

// Sends nothing and reports nothing: a value that is too long is remembered in misfit_, and Start
// and Direct refuse with it until a later SetInput fits. Call Start after each SetInput, because
// the continuation keys still belong to the scan under the earlier filter.
void C0509Request::SetInput(const std::string& subLibrary, const std::string& orderStatus,
                            const std::string& orderGroup, const std::string& orderType,
                            const std::string& vendorStatus, const std::string& arrivalStatus,
                            const std::string& invoiceStatus, const std::string& rushIndicator, long dateFrom,
                            long dateTo, const std::string& kind) {
    // Filled by position: eight texts in a row, then two dates. A changed order would still
    // compile and send values in the wrong filter fields.
    filter_ = {subLibrary, orderStatus, orderGroup, orderType, vendorStatus, arrivalStatus, invoiceStatus,
               rushIndicator, dateFrom, dateTo};
    kind_ = kind;
    // Names only the first value that is too long. The kind travels as the sub-function and not as
    // a record member, so its width of 10 is written out instead of taken with WidthOf.
    misfit_ = FirstTooLong({{subLibrary, WidthOf(&C0509Record::subLibrary), "sub-library filter"},
                            {orderStatus, WidthOf(&C0509Record::orderStatus), "order status filter"},
                            {orderGroup, WidthOf(&C0509Record::orderGroup), "order group filter"},
                            {orderType, WidthOf(&C0509Record::orderType), "order type filter"},
                            {vendorStatus, WidthOf(&C0509Record::vendorStatus), "vendor status filter"},
                            {arrivalStatus, WidthOf(&C0509Record::arrivalStatus), "arrival status filter"},
                            {invoiceStatus, WidthOf(&C0509Record::invoiceStatus), "invoice status filter"},
                            {rushIndicator, WidthOf(&C0509Record::rushIndicator), "rush indicator filter"},
                            {kind, 10, "kind"}});
}

// Called while filling both START and DIRECT, so that every portion is asked for under the stored
// filter.
void C0509Request::FillFilter() {
    C0509Record& r = *record_;
    r.subLibrary = filter_.subLibrary;
    r.orderStatus = filter_.orderStatus;
    r.orderGroup = filter_.orderGroup;
    r.orderType = filter_.orderType;
    r.dateFrom = filter_.dateFrom;
    r.dateTo = filter_.dateTo;
    r.vendorStatus = filter_.vendorStatus;
    r.arrivalStatus = filter_.arrivalStatus;
    r.invoiceStatus = filter_.invoiceStatus;
    r.rushIndicator = filter_.rushIndicator;
}

// The line count and the two flags are written only from a delivered reply; a refused call leaves
// the caller's variables as they were.
RequestResult& C0509Request::Start(RequestResult& out, const std::string& library, int& lineCount,
                                   bool& hasPrevious, bool& hasNext, const std::string& mode,
                                   const std::string& indexCode, const std::string& startText, int exact) {
    if (!misfit_.empty())
        return RefuseMisfit(out, misfit_);
    if (auto misfit = FirstTooLong({{mode, WidthOf(&C0509Record::mode), "mode"},
                                    {indexCode, WidthOf(&C0509Record::indexCode), "index code"},
                                    {startText, WidthOf(&C0509Record::startText), "start text"}});
        !misfit.empty())
        return RefuseMisfit(out, misfit);
    return Run(
        out, {.subFunction = kind_, .library = library},
        [&] {
            C0509Record& r = *record_;
            r.action = "START";
            r.mode = mode;
            r.indexCode = indexCode;
            r.startText = startText;
            r.exact = YesNo(exact != 0);
            r.linesBefore = 0;
            r.linesAfter = kPortion;
            FillFilter();
        },
        [&] {
            lines_.Take(*record_, kLines);
            previousKey_ = record_->previousKey;
            nextKey_ = record_->nextKey;
            // A blank key means that there is nothing more in that direction.
            hasPrevious_ = !Blank(previousKey_);
            hasNext_ = !Blank(nextKey_);
            // Keeps the flag as the reply gives it, not as the caller asked, and Direct sends that
            // one on. "Y" and "y" count as yes; anything longer does not.
            exact_ = Upper(record_->exact) == 'Y' && record_->exact.size() == 1;
            lineCount = static_cast<int>(lines_.Size());
            hasPrevious = hasPrevious_;
            hasNext = hasNext_;
        });
}

// Needs an earlier Start, which supplies the keys. It doesn't look at hasNext_ or hasPrevious_, so
// the caller must check them before asking.
RequestResult& C0509Request::Direct(RequestResult& out, const std::string& library, int& lineCount,
                                    bool& hasPrevious, bool& hasNext, const std::string& direction) {
    const char way = Upper(direction);
    // "N" and "n" pass, while "NEXT" and an empty text are refused.
    if (direction.size() != 1 || (way != 'N' && way != 'P'))
        return RefuseMisfit(out, "direction");
    if (!misfit_.empty())
        return RefuseMisfit(out, misfit_);
    const bool next = way == 'N';
    return Run(
        out, {.subFunction = kind_, .library = library},
        [&] {
            C0509Record& r = *record_;
            r.action = "DIRECT";
            r.exact = YesNo(exact_);
            // The portion lies wholly on one side of the key: after nextKey_ going forward, before
            // previousKey_ going back.
            r.linesBefore = next ? 0 : kPortion;
            r.linesAfter = next ? kPortion : 0;
            r.continueKey = next ? nextKey_ : previousKey_;
            FillFilter();
        },
        [&] {
            lines_.Take(*record_, kLines);
            // A portion that adds no line would be asked for again for ever.
            const bool added = lines_.Lines() > 0;
            // Only the key of the direction read moves on. After a Start and two "N" calls,
            // previousKey_ is still that of the first portion, so a "P" continues before it
            // instead of repeating lines already read.
            if (next) {
                nextKey_ = record_->nextKey;
                hasNext_ = added && !Blank(nextKey_);
            } else {
                previousKey_ = record_->previousKey;
                hasPrevious_ = added && !Blank(previousKey_);
            }
            lineCount = static_cast<int>(lines_.Size());
            hasPrevious = hasPrevious_;
            hasNext = hasNext_;
        });
}

// C0541 ---------------------------------------------------------------------

const std::array<C0541Request::Row, 3> C0541Request::kOperations{{
    {1, "GET-NOTE", Send::Blank},
    {2, "APPROVE", Send::Blank},
    {3, "CANCEL", Send::Blank},
}};

C0541Request::C0541Request() = default;

// The note goes both ways: its text is sent with each operation, and is replaced by the reply's
// note only on status 0, so a failure doesn't lose what the user wrote.
RequestResult& C0541Request::Execute(RequestResult& out, const std::string& library,
                                     const std::string& subFunction, long docNumber, long sequence,
                                     std::string& note) {
    const Row* row = RowOf(kOperations, subFunction);
    if (row == nullptr)
        return RefuseMisfit(out, "operation");
    RunRow(out, *row, library, [&] {
        record_->documentNumber = docNumber;
        record_->sequence = sequence;
        record_->note = note;
    });
    if (out.status == 0)
        note = record_->note;
    return out;
}

// C0535 ---------------------------------------------------------------------

C0535Request::C0535Request() = default;

// The library is stored even when it is too long; InputsFit is given the name of the misfit, or an
// empty text when the code fits.
void C0535Request::SetLibrary(const std::string& library) {
    library_ = library;
    InputsFit(FirstTooLong({{library, requests::kLibraryCodeWidth, "library code"}}));
}

// C0543 ---------------------------------------------------------------------

bool C0543Record::SetOrders(const std::vector<ArrivingOrder>& chosen) {
    // Too many orders change nothing in the record, so the earlier choice stays whole.
    if (chosen.size() > orders.size())
        return false;
    // All rows are emptied first: choosing 2 orders after 5 must not leave the old third to fifth
    // in the record.
    orders = {};
    for (std::size_t i = 0; i < chosen.size(); ++i) orders[i] = chosen[i];
    orderCount = static_cast<long>(chosen.size());
    return true;
}

// The record is sent as left because SetOrders has put the chosen orders into it before Execute;
// blanking it would lose them.
const std::array<C0543Request::Row, 3> C0543Request::kOperations{{
    {1, "CHECK", Send::AsLeft, Extra::Without, Delivered::OnZero, nullptr, &C0543Request::Keep},
    {2, "ARRIVE", Send::AsLeft, Extra::Without, Delivered::OnZero, nullptr, &C0543Request::Keep},
    {3, "ARRIVE-ALL", Send::AsLeft, Extra::Without, Delivered::OnZero, nullptr, &C0543Request::Keep},
}};

C0543Request::C0543Request() = default;

// No operation blanks this record, so this is what clears the last round. Call it before
// SetOrders, as it drops the chosen orders as well.
void C0543Request::Reset() {
    record_->Clear();
    printoutFile_.clear();
    results_.Clear();
}

void C0543Request::Keep() {
    printoutFile_ = record_->printoutFile;
    // The result lines move out of the record: the next request sends the
    // reply-only field blank instead of the last reply's lines.
    results_.TakeOut(*record_, kResults);
}

RequestResult& C0543Request::Execute(RequestResult& out, const std::string& library,
                                     const std::string& subFunction, const std::string& subLibrary,
                                     const std::string& additionalNumber, const std::string& vendorCode,
                                     const std::string& invoiceNumber, long dateFrom, long dateTo,
                                     const PrintoutParams& printout) {
    const Row* row = RowOf(kOperations, subFunction);
    if (row == nullptr)
        return RefuseMisfit(out, "operation");
    if (auto misfit =
            FirstTooLong({{subLibrary, WidthOf(&C0543Record::subLibrary), "sub-library"},
                          {additionalNumber, WidthOf(&C0543Record::additionalNumber), "additional number"},
                          {vendorCode, WidthOf(&C0543Record::vendorCode), "vendor code"},
                          {invoiceNumber, WidthOf(&C0543Record::invoiceNumber), "invoice number"}});
        !misfit.empty())
        return RefuseMisfit(out, misfit);
    // Orders past the record's rows would stay unarrived without a word.
    if (record_->orderCount < 0 || record_->orderCount > C0543Record::kMaxOrders)
        return RefuseMisfit(out, "order count");
    // Every input is written anew, so none is left over from the last call; the orders and their
    // count are not touched and go out as they stand.
    return RunRow(out, *row, library, [&] {
        C0543Record& r = *record_;
        ApplyPrintout(printout, r.printNumber, r.printDevices);
        r.dateFrom = dateFrom;
        r.dateTo = dateTo;
        r.vendorCode = vendorCode;
        r.additionalNumber = additionalNumber;
        r.subLibrary = subLibrary;
        r.invoiceNumber = invoiceNumber;
    });
}

}  // namespace vorla::murek
