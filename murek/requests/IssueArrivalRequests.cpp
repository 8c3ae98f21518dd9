/*
 * Fetches, records, cancels and labels one expected issue through a single shared record. Execute
 * fills that record for five of the six operations, while CHECK-FLAG goes straight to
 * RunOperation; the table row then names the keep member that reads the reply. File name and lines
 * are copied out, whereas the check-in mode is read from the record itself and changes with it.
 */
#include "murek/requests/IssueArrivalRequests.h"

namespace vorla::murek {

using requests::Delivered;
using requests::Extra;
using requests::Send;

// Adding or widening a field without adjusting kWireLength stops the build here.
static_assert(C0309Record::DeclaredLength() == C0309Record::kWireLength);

C0309Request::C0309Request() = default;

// The warning 99 delivers too: Answered reads every status the server gave,
// and the keep members take the reply only on 0 or 99.
const std::array<C0309Request::Row, 6> C0309Request::kOperations{{
    {kGet, "GET", Send::Blank, Extra::With, Delivered::Answered, nullptr, &C0309Request::KeepFile},
    {kPut, "PUT", Send::AsLeft, Extra::With, Delivered::OnZero, nullptr, &C0309Request::KeepFileAndLines},
    {kAuto, "AUTO", Send::Blank, Extra::With, Delivered::Answered, nullptr, &C0309Request::KeepFileAndLines},
    {kLabels, "LABELS", Send::Blank, Extra::Without, Delivered::Answered, nullptr, &C0309Request::KeepFile},
    {kCheckFlag, "CHECK-FLAG", Send::AsLeft, Extra::With, Delivered::OnZero, nullptr,
     &C0309Request::KeepFile},
    {kUnarrive, "UNARRIVE", Send::Blank, Extra::With, Delivered::Answered, nullptr,
     &C0309Request::KeepFileAndLines},
}};

RequestResult& C0309Request::Execute(RequestResult& out, const std::string& library, int operation,
                                     long documentNumber, long itemSequence, const PrintoutParams* printout,
                                     bool series, const C0309Record* own) {
    return RunOperation(
        out, kOperations, operation, library,
        [&] {
            C0309Record& r = *record_;
            if (printout != nullptr)
                r.printout.Apply(*printout);
            r.documentNumber = documentNumber;
            r.itemSequence = itemSequence;
            // GET and LABELS also pass a series value, but it is not written, so their flag stays
            // blank instead of saying no.
            if (operation == kPut || operation == kAuto || operation == kUnarrive)
                r.seriesFlag = SerialYesNo(series);
        },
        own);
}

void C0309Request::KeepFile() {
    if (SerialDeliveredWithWarning(record_->header.returnStatus))
        fileName_.Take(record_->printout.file);
}

void C0309Request::KeepFileAndLines() {
    // One check guards both copies: a status such as 20 changes neither the file name nor the
    // lines.
    if (!SerialDeliveredWithWarning(record_->header.returnStatus))
        return;
    fileName_.Take(record_->printout.file);
    lines_.Take(*record_, kC0309Lines);
}

}  // namespace vorla::murek
