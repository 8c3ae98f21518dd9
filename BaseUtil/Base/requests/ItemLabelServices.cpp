/*
 * Runs the label print service and four item display services. For labels the barcodes are
 * gathered in the record itself: ClearBarcodes, then AddBarcode for each label, then Execute,
 * which sends the record without blanking it. C0164, C0149 and C0165 are single calls on a blank
 * record, the last two keeping the reply's text. C0139 and C0148 only store inputs, which their
 * FillInputs later writes into the record.
 */
#include "requests/ItemLabelServices.h"

#include <algorithm>

#include "requests/BriefListServices.h"

namespace vorla::requests {

// C0136 ---------------------------------------------------------------------

C0136Request::C0136Request() = default;

// Starts a new list. Without it AddBarcode goes on behind the count the record still holds.
void C0136Request::ClearBarcodes() {
    record_->Clear();
}

long C0136Request::BarcodeCount() const {
    // The count can come from a reply, so it is forced into the range of the array: -1 becomes 0
    // and 120 becomes 100.
    return std::clamp(record_->barcodeCount, 0L, static_cast<long>(kBarcodeCapacity));
}

int C0136Request::AddBarcode(std::string_view barcode) {
    // A barcode that is too long is refused whole, since a cut one would name another item. The
    // list is unchanged.
    if (barcode.size() > static_cast<std::size_t>(C0136Record::kBarcodeWidth))
        return kStatusValueDoesNotFit;
    C0136Record& r = *record_;
    const long count = BarcodeCount();
    // Returns 0 when the list is full, which callers must tell apart from 1 for added and from the
    // status for a value that does not fit.
    if (count >= kBarcodeCapacity)
        return 0;
    // The old count is the index of the next free place: with 3 barcodes the new one goes to index
    // 3 and the count becomes 4.
    r.barcodes[static_cast<std::size_t>(count)] = std::string(barcode);
    r.barcodeCount = count + 1;
    return 1;
}

RequestResult& C0136Request::Execute(RequestResult& out, const std::string& library,
                                     const PrintoutParams& printout) {
    // Blanking here would throw away the barcodes gathered before the call.
    return Run(
        out, {.library = library, .blankFirst = false},
        [&] {
            record_->printoutNumber = printout.number;
            record_->devices = printout.deviceNames;
            // The list holds 100 places: a count a reply left beyond them is not sent on.
            record_->barcodeCount = BarcodeCount();
        },
        [&] {
            const std::string& name = record_->printFileName;
            // An empty name is not counted as bad. Both cases leave printFileName_ empty, and
            // badFileName_ tells them apart.
            badFileName_ = !name.empty() && !IsServerFileName(name);
            // An old name would print the previous labels again.
            printFileName_ = badFileName_ ? std::string() : name;
        });
}

// C0164 ---------------------------------------------------------------------

C0164Request::C0164Request() = default;

RequestResult& C0164Request::Execute(RequestResult& out, const std::string& library, long documentNumber,
                                     long itemSequence, long historySequence) {
    // Keeps no copy of the reply, so it has to be read from the record before the next call.
    return Run(out, {.library = library, .withExtraText = true}, [&] {
        record_->documentNumber = documentNumber;
        record_->itemSequence = itemSequence;
        record_->historySequence = historySequence;
    });
}

// C0149 ---------------------------------------------------------------------

C0149Request::C0149Request() = default;

RequestResult& C0149Request::Execute(RequestResult& out, const std::string& library, long documentNumber,
                                     long itemSequence) {
    return Run(
        out, {.library = library},
        [&] {
            record_->documentNumber = documentNumber;
            record_->itemSequence = itemSequence;
        },
        [&] { text_ = record_->summaryText; });
}

// C0165 ---------------------------------------------------------------------

C0165Request::C0165Request() = default;

RequestResult& C0165Request::Execute(RequestResult& out, const std::string& library, long documentNumber,
                                     long itemSequence, long fromDate, long toDate) {
    // The history text is copied only in the last step, after a successful call; both dates are
    // passed on as given, without a test of their order.
    return Run(
        out, {.library = library},
        [&] {
            record_->documentNumber = documentNumber;
            record_->itemSequence = itemSequence;
            record_->fromDate = fromDate;
            record_->toDate = toDate;
        },
        [&] { text_ = record_->historyText; });
}

// C0139 ---------------------------------------------------------------------

C0139Request::C0139Request() = default;

bool C0139Request::SetInput(const std::string& library, long documentNumber, long itemSequence,
                            long selectedItemSequence, long selectedHistorySequence) {
    // Checked before the first assignment, so a refusal leaves the earlier inputs complete instead
    // of mixing old and new ones.
    if (!InputsFit(FirstTooLong({{library, kLibraryCodeWidth, "library code"}})))
        return false;
    library_ = library;
    documentNumber_ = documentNumber;
    itemSequence_ = itemSequence;
    selectedItemSequence_ = selectedItemSequence;
    selectedHistorySequence_ = selectedHistorySequence;
    return true;
}

// Writes all four stored numbers each time, so the request does not depend on what a reply left in
// these fields.
void C0139Request::FillInputs(C0139Record& r) {
    r.documentNumber = documentNumber_;
    r.itemSequence = itemSequence_;
    r.selectedItemSequence = selectedItemSequence_;
    r.selectedHistorySequence = selectedHistorySequence_;
}

// C0148 ---------------------------------------------------------------------

C0148Request::C0148Request() = default;

bool C0148Request::SetInput(const std::string& library, long documentNumber, long itemSequence) {
    // On false nothing has been stored, and a list loaded afterwards would still be that of the
    // earlier item.
    if (!InputsFit(FirstTooLong({{library, kLibraryCodeWidth, "library code"}})))
        return false;
    library_ = library;
    documentNumber_ = documentNumber;
    itemSequence_ = itemSequence;
    return true;
}

void C0148Request::FillInputs(C0148Record& r) {
    r.documentNumber = documentNumber_;
    r.itemSequence = itemSequence_;
}

}  // namespace vorla::requests
