/*
 * Runs the four server calls for a returned item: an operation table says how each call is sent
 * and what is kept, and a lambda fills the record. Inputs still needed after the reply are parked
 * in separate sent members, and a Keep step copies them to the public results when the call
 * succeeds. C0446 and C0412 name no such step, and C0412's answers are read from the record
 * itself.
 */
#include "pelvo/requests/ReturnServices.h"

namespace vorla::pelvo {

using requests::Delivered;
using requests::Extra;
using requests::Send;

// C0442 ---------------------------------------------------------------------

const std::array<C0442Request::Row, 2> C0442Request::kOperations{{
    {1, "RET-PELVO", Send::Blank, Extra::Without, Delivered::OnZero, nullptr, &C0442Request::Keep},
    {2, "RET-NORREL", Send::Blank, Extra::Without, Delivered::OnZero, nullptr, &C0442Request::Keep},
}};

// Works on a copy of a row because the table is const and shared. A sub-function that matches no
// row goes out under its own text with the settings of the RET-PELVO row.
RequestResult& C0442Request::Execute(RequestResult& out, const std::string& library,
                                     const std::string& subFunction, const std::string& subLibrary,
                                     const std::string& barcode, bool confirm, long date, long hour) {
    // The sub-function is the caller's; the table's rows name the usual two.
    Row row = kOperations[0];
    for (const Row& known : kOperations)
        if (known.subFunction == subFunction)
            row = known;
    row.subFunction = subFunction;
    return RunRow(out, row, library, [&] {
        C0442Record& r = *record_;
        r.subLibrary = subLibrary;
        r.itemBarcode = barcode;
        r.confirmFlag = YesNo(confirm);
        r.dates.firstDate = date;
        r.dates.firstHour = hour;
        // Parked here because Keep() takes no arguments. The barcode argument may be barcode_
        // itself, handed out by Barcode(), so a start step that cleared barcode_ could empty the
        // argument before it is copied.
        sentSubLibrary_ = subLibrary;
        sentBarcode_ = barcode;
    });
}

void C0442Request::Keep() {
    subLibrary_ = sentSubLibrary_;
    barcode_ = sentBarcode_;
    patronId_ = record_->patronId;
    displayText_ = record_->displayText;
}

// C0446 ---------------------------------------------------------------------

const std::array<C0446Request::Row, 1> C0446Request::kOperations{{{1, ""}}};

RequestResult& C0446Request::Execute(RequestResult& out, const std::string& library, long documentNumber,
                                     long itemSequence) {
    // The 1 is the row's operation number, not its index, which is 0.
    return RunOperation(out, kOperations, 1, library, [&] {
        record_->documentNumber = documentNumber;
        record_->itemSequence = itemSequence;
    });
}

// C0412 ---------------------------------------------------------------------

const std::array<C0412Request::Row, 1> C0412Request::kOperations{{{1, ""}}};

RequestResult& C0412Request::Execute(RequestResult& out, const std::string& library,
                                     const std::string& subLibrary, long documentNumber, long itemSequence) {
    return RunOperation(out, kOperations, 1, library, [&] {
        record_->documentNumber = documentNumber;
        record_->itemSequence = itemSequence;
        record_->subLibrary = subLibrary;
    });
}

// C0437 ---------------------------------------------------------------------

const std::array<C0437Request::Row, 1> C0437Request::kOperations{{
    {1, "", Send::Blank, Extra::Without, Delivered::OnZero, &C0437Request::Start, &C0437Request::Keep},
}};

RequestResult& C0437Request::Execute(RequestResult& out, const std::string& library, long documentNumber,
                                     long itemSequence, const PrintoutParams& params) {
    return RunOperation(out, kOperations, 1, library, [&] {
        record_->printout.Apply(params);
        record_->documentNumber = documentNumber;
        record_->itemSequence = itemSequence;
        sent_ = {documentNumber, itemSequence};
    });
}

// Leaves sent_ alone, because Keep() still needs the key of the call in progress.
void C0437Request::Start() {
    printoutFile_.clear();
    documentNumber_ = itemSequence_ = 0;
}

void C0437Request::Keep() {
    printoutFile_ = record_->printout.file;
    documentNumber_ = sent_.documentNumber;
    itemSequence_ = sent_.itemSequence;
}

}  // namespace vorla::pelvo
