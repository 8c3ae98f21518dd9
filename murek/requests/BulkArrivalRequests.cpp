/*
 * Copies the caller's inputs into fixed-width request records for two paged lists and one printout
 * call. The list requests work in two steps: SetInput stores the inputs and records whether they
 * fit, and FillInputs later writes them into whichever record it is handed. The printout request
 * keeps no inputs of its own and checks, fills and runs in a single Execute.
 */
#include "murek/requests/BulkArrivalRequests.h"

namespace vorla::murek {

// C0542 ---------------------------------------------------------------------

C0542Request::C0542Request() = default;

void C0542Request::SetInput(const std::string& library, const std::string& subLibrary,
                            const std::string& addNumber, const std::string& vendor, long fromDate, long toDate,
                            const std::string& invoice) {
    library_ = library;
    // Initialised by position in the order of BulkArrivalFilter's members, which differs from the
    // parameter order. The first four are all strings, so a swapped pair would still compile.
    filter_ = {subLibrary, addNumber, vendor, invoice, fromDate, toDate};
    // Runs after the filter is stored, so GetInput returns even inputs that do not fit. A
    // six-character sub-library, for instance, misfits its five-character field.
    InputsFit(FirstTooLong({{library, requests::kLibraryCodeWidth, "library code"},
                            {subLibrary, WidthOf(&C0542Record::subLibrary), "sub-library"},
                            {addNumber, WidthOf(&C0542Record::additionalNumber), "additional number"},
                            {vendor, WidthOf(&C0542Record::vendorCode), "vendor code"},
                            {invoice, WidthOf(&C0542Record::invoiceNumber), "invoice number"}}));
}

void C0542Request::FillInputs(C0542Record& r) {
    r.fromDate = filter_.fromDate;
    r.toDate = filter_.toDate;
    r.vendorCode = filter_.vendor;
    r.additionalNumber = filter_.additionalNumber;
    r.subLibrary = filter_.subLibrary;
    r.invoiceNumber = filter_.invoice;
}

// C0534 ---------------------------------------------------------------------

C0534Request::C0534Request() = default;

void C0534Request::SetInput(const std::string& library, long number, const std::string& typeFilter) {
    library_ = library;
    number_ = number;
    typeFilter_ = typeFilter;
    // There is no RequestResult here to refuse into, so the verdict goes to InputsFit, on every
    // call.
    InputsFit(FirstTooLong({{library, requests::kLibraryCodeWidth, "library code"},
                            {typeFilter, WidthOf(&C0534Record::typeFilter), "EDI type filter"}}));
}

void C0534Request::FillInputs(C0534Record& r) {
    r.number = number_;
    r.typeFilter = typeFilter_;
}

// C0540 ---------------------------------------------------------------------

C0540Request::C0540Request() = default;

RequestResult& C0540Request::Execute(RequestResult& out, const std::string& library, long doc, long seq, long key1,
                                     long key2, const std::string& vendor, const std::string& invoice,
                                     const std::string& typeFilter, const PrintoutParams& params) {
    if (auto misfit = FirstTooLong({{vendor, WidthOf(&C0540Record::vendorCode), "vendor code"},
                                    {invoice, WidthOf(&C0540Record::invoiceNumber), "invoice number"}});
        !misfit.empty())
        return RefuseMisfit(out, misfit);
    // The lambda captures the parameters by reference, so it must not outlive this call.
    return Run(out, {.library = library}, [&] {
        ApplyPrintout(params, record_->printNumber, record_->printDevices);
        record_->documentNumber = doc;
        record_->orderSequence = seq;
        record_->key1 = key1;
        record_->key2 = key2;
        record_->vendorCode = vendor;
        record_->invoiceNumber = invoice;
        record_->typeFilter = typeFilter;
    });
}

}  // namespace vorla::murek
