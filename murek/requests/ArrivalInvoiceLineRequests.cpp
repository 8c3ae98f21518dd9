#include "murek/requests/ArrivalInvoiceLineRequests.h"

namespace vorla::murek {

// C0515 ---------------------------------------------------------------------

const std::array<C0515Request::Row, 6> C0515Request::kOperations{{
    {kGet, "GET", Send::Blank, Extra::With, Delivered::OnZero},
    {kNew, "NEW", Send::AsLeft, Extra::With},
    {kReplace, "REPLACE", Send::AsLeft, Extra::With},
    {kCorrect, "CORRECT", Send::AsLeft, Extra::With},
    {kDelete, "DELETE", Send::Blank, Extra::With, Delivered::OnZero},
    {kGetEda, "GET-EDA", Send::Blank, Extra::With, Delivered::OnZero},
}};

C0515Request::C0515Request() = default;

RequestResult& C0515Request::Execute(RequestResult& out, const std::string& library, long docNumber,
                                     long sequence, long arrival, int operation, const PrintoutParams* printout,
                                     const C0515Record* own) {
    const bool store = operation == kNew || operation == kReplace || operation == kCorrect;
    return RunOperation(
        out, kOperations, operation, library,
        [&] {
            record_->documentNumber = docNumber;
            record_->orderSequence = sequence;
            record_->arrivalNumber = arrival;
            if (printout != nullptr)
                ApplyPrintout(*printout, record_->printNumber, record_->printDevices);
        },
        store ? own : nullptr);
}

// C0514 ---------------------------------------------------------------------

C0514Request::C0514Request() = default;

RequestResult& C0514Request::Execute(RequestResult& out, const std::string& library, long docNumber,
                                     long sequence, long firstArrival) {
    // Past 999 the three digits would wrap to arrivals already listed.
    if (firstArrival < 0 || firstArrival > C0514Record::kMaxArrival)
        return RefuseMisfit(out, "first arrival");
    return Run(
        out, {.library = library},
        [&] {
            record_->documentNumber = docNumber;
            record_->orderSequence = sequence;
            record_->firstArrival = firstArrival;
        },
        [&] {
            leadCount_ = record_->leadCount;
            listCount_ = record_->listCount;
            leadLines_.Take(*record_, kLeadLines);
            listLines_.Take(*record_, kListLines);
        });
}

// C0523 ---------------------------------------------------------------------

C0523Request::C0523Request() = default;

RequestResult& C0523Request::Execute(RequestResult& out, const std::string& library, long docNumber,
                                     long sequence, long arrival, const PrintoutParams& printout) {
    return Run(
        out, {.library = library},
        [&] {
            ApplyPrintout(printout, record_->printNumber, record_->printDevices);
            record_->documentNumber = docNumber;
            record_->orderSequence = sequence;
            record_->arrivalNumber = arrival;
        },
        [&] { printoutFile_ = record_->printoutFile; });
}

// C0513 ---------------------------------------------------------------------

const std::array<C0513Request::Row, 7> C0513Request::kOperations{{
    {kGet, "GET", Send::Blank, Extra::Without, Delivered::OnZero, &C0513Request::StartUnconfirmed,
     &C0513Request::Keep},
    {kNew, "NEW", Send::AsLeft, Extra::Without, Delivered::OnZero, &C0513Request::StartUnconfirmed,
     &C0513Request::Keep},
    {kReplace, "REPLACE", Send::AsLeft, Extra::Without, Delivered::OnZero, &C0513Request::StartUnconfirmed,
     &C0513Request::KeepReplace},
    {kReplace2, "REPLACE", Send::AsLeft, Extra::Without, Delivered::OnZero, &C0513Request::StartConfirmed,
     &C0513Request::Keep},
    {kCorrect, "CORRECT", Send::AsLeft, Extra::Without, Delivered::OnZero, &C0513Request::StartUnconfirmed,
     &C0513Request::Keep},
    {kDelete, "DELETE", Send::Blank, Extra::Without, Delivered::OnZero, &C0513Request::StartUnconfirmed,
     &C0513Request::Keep},
    {kNew2, "NEW", Send::AsLeft, Extra::Without, Delivered::OnZero, &C0513Request::StartConfirmed,
     &C0513Request::Keep},
}};

C0513Request::C0513Request() = default;

void C0513Request::StartUnconfirmed() {
    record_->confirmed = "N";
}

void C0513Request::StartConfirmed() {
    record_->confirmed = "Y";
}

void C0513Request::Keep() {
    budgetMissing_ = record_->budgetMissing == "Y";
    budgetBalanced_ = record_->budgetBalanced == "Y";
    createBudget_ = record_->createBudget == "Y";
    conflicting_ = false;
}

void C0513Request::KeepReplace() {
    Keep();
    conflicting_ = record_->conflictingObject == "Y";
}

RequestResult& C0513Request::Execute(RequestResult& out, const std::string& library, const std::string& vendorCode,
                                     const std::string& invoiceNumber, long lineSequence, int flag, int operation,
                                     const C0513Record* own) {
    if (auto misfit = FirstTooLong({{vendorCode, WidthOf(&C0513Record::vendorCode), "vendor code"},
                                    {invoiceNumber, WidthOf(&C0513Record::invoiceNumber), "invoice number"}});
        !misfit.empty())
        return RefuseMisfit(out, misfit);
    const bool store = operation != kGet && operation != kDelete;
    const bool isNew = operation == kNew || operation == kNew2;
    return RunOperation(
        out, kOperations, operation, library,
        [&] {
            record_->vendorCode = vendorCode;
            record_->invoiceNumber = invoiceNumber;
            record_->lineSequence = isNew ? 0 : lineSequence;
            record_->flag = YesNo(flag != 0);
        },
        store ? own : nullptr);
}

// C0518 ---------------------------------------------------------------------

C0518Request::C0518Request() = default;

void C0518Request::SetOrderInput(const std::string& library, long docNumber, long sequence,
                                 const std::string& vendorCode, const std::string& invoiceNumber, long lineSequence,
                                 const std::string& sortType) {
    Store(library, docNumber, sequence, vendorCode, invoiceNumber, lineSequence, sortType);
}

void C0518Request::SetInvoiceInput(const std::string& library, const std::string& vendorCode,
                                   const std::string& invoiceNumber, long lineSequence,
                                   const std::string& sortType) {
    Store(library, 0, 0, vendorCode, invoiceNumber, lineSequence, sortType);
}

void C0518Request::Store(const std::string& library, long docNumber, long sequence, const std::string& vendorCode,
                         const std::string& invoiceNumber, long lineSequence, const std::string& sortType) {
    library_ = library;
    docNumber_ = docNumber;
    sequence_ = sequence;
    vendorCode_ = vendorCode;
    invoiceNumber_ = invoiceNumber;
    lineSequence_ = lineSequence;
    sortType_ = sortType;
    subFunction_ = docNumber != 0 ? "ORDER" : "INVOICE";
    InputsFit(FirstTooLong({{library, requests::kLibraryCodeWidth, "library code"},
                            {vendorCode, WidthOf(&C0518Record::vendorCode), "vendor code"},
                            {invoiceNumber, WidthOf(&C0518Record::invoiceNumber), "invoice number"},
                            {sortType, WidthOf(&C0518Record::sortType), "sort type"}}));
}

void C0518Request::FillInputs(C0518Record& r) {
    r.vendorCode = vendorCode_;
    r.invoiceNumber = invoiceNumber_;
    r.lineSequence = lineSequence_;
    r.documentNumber = docNumber_;
    r.orderSequence = sequence_;
    r.sortType = sortType_;
}

// C0512 ---------------------------------------------------------------------

C0512Request::C0512Request() = default;

RequestResult& C0512Request::Execute(RequestResult& out, const std::string& library, const std::string& vendorCode,
                                     const std::string& invoiceNumber) {
    if (auto misfit = FirstTooLong({{vendorCode, WidthOf(&C0512Record::vendorCode), "vendor code"},
                                    {invoiceNumber, WidthOf(&C0512Record::invoiceNumber), "invoice number"}});
        !misfit.empty())
        return RefuseMisfit(out, misfit);
    return Run(
        out, {.library = library},
        [&] {
            record_->vendorCode = vendorCode;
            record_->invoiceNumber = invoiceNumber;
        },
        [&] {
            firstTotal_ = record_->firstSign == "D" ? -record_->firstTotal : record_->firstTotal;
            secondTotal_ = record_->secondSign == "D" ? -record_->secondTotal : record_->secondTotal;
        });
}

// C0524 ---------------------------------------------------------------------

C0524Request::C0524Request() = default;

RequestResult& C0524Request::Execute(RequestResult& out, const std::string& library, long docNumber,
                                     long sequence) {
    return Run(
        out, {.library = library},
        [&] {
            record_->documentNumber = docNumber;
            record_->orderSequence = sequence;
        },
        [&] {
            years_.clear();
            for (long year : record_->years) {
                if (year == 0)
                    break;
                years_.push_back(year);
            }
        });
}

// C0533 ---------------------------------------------------------------------

const std::array<C0533Request::Row, 2> C0533Request::kOperations{{
    {kOrder, "ORDER", Send::AsLeft, Extra::Without, Delivered::OnZeroOrField, nullptr, &C0533Request::KeepErrors},
    {kInvoice, "INVOICE", Send::AsLeft, Extra::Without, Delivered::OnZeroOrField, nullptr,
     &C0533Request::KeepErrors},
}};

C0533Request::C0533Request() = default;

void C0533Request::KeepErrors() {
    // The error lines come with status 20; a success leaves the last ones.
    if (record_->header.returnStatus == requests::kStatusFieldError)
        errors_.Take(*record_, kErrors);
}

RequestResult& C0533Request::Execute(RequestResult& out, const std::string& library, const std::string& vendorCode,
                                     const std::string& invoiceNumber, long lineSequence, long budgetYear,
                                     int operation) {
    if (auto misfit = FirstTooLong({{vendorCode, WidthOf(&C0533Record::vendorCode), "vendor code"},
                                    {invoiceNumber, WidthOf(&C0533Record::invoiceNumber), "invoice number"}});
        !misfit.empty())
        return RefuseMisfit(out, misfit);
    return RunOperation(out, kOperations, operation, library, [&] {
        record_->vendorCode = vendorCode;
        record_->invoiceNumber = invoiceNumber;
        record_->lineSequence = lineSequence;
        record_->budgetYear = budgetYear;
    });
}

}  // namespace vorla::murek
