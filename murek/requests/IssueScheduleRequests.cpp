/*
 * Serves two calls keyed by document number. C0325 remembers which document was last read and
 * whether it has a schedule; C0315 either stores the inputs of a PREVIEW through SetInput or runs
 * an OPEN at once.
 */
#include "murek/requests/IssueScheduleRequests.h"

namespace vorla::murek {

using requests::Delivered;
using requests::Extra;
using requests::Send;

static_assert(C0325Record::DeclaredLength() == C0325Record::kWireLength);
static_assert(C0315Record::DeclaredLength() == C0315Record::kWireLength);

// C0325 ---------------------------------------------------------------------

C0325Request::C0325Request() = default;

// NEW and REPLACE answer a refused field with status 20 and its position in the error number.
const std::array<C0325Request::Row, 4> C0325Request::kOperations{{
    {kGet, "GET", Send::Blank, Extra::Without, Delivered::OnZero, nullptr, &C0325Request::Keep},
    {kNew, "NEW", Send::AsLeft},
    {kReplace, "REPLACE", Send::AsLeft},
    {kDelete, "DELETE", Send::Blank},
}};

RequestResult& C0325Request::Get(RequestResult& out, const std::string& library, long documentNumber) {
    // Must come before the flag is cleared, or a call refused as busy would lose what is already
    // known.
    if (Busy())
        return RefuseBusy(out);
    const bool known = documentNumber == knownDocument_ && documentNumber != 0;
    const bool before = hasSchedule_;
    hasSchedule_ = false;
    RunOperation(out, kOperations, kGet, library, [&] { record_->documentNumber = documentNumber; });
    // Failure falls back on earlier knowledge of the same document. If 5 is known to have a
    // schedule, a failed read of 5 restores true, while a failed read of 7 leaves false and
    // forgets 5.
    if (out.status == 0)
        knownDocument_ = documentNumber;  // Keep set the flag from the reply
    else if (known)
        hasSchedule_ = before;
    else
        knownDocument_ = 0;
    return out;
}

// C0315 ---------------------------------------------------------------------

C0315Request::C0315Request() = default;

// The inputs are stored even when the library code is too long; the return value tells whether
// they fit.
bool C0315Request::SetInput(const std::string& library, long documentNumber) {
    library_ = library;
    subFunction_ = "PREVIEW";
    documentNumber_ = documentNumber;
    return InputsFit(FirstTooLong({{library, requests::kLibraryCodeWidth, "library code"}}));
}

// Nothing is blanked first, so all but the document number goes out as the record last held it.
RequestResult& C0315Request::Open(RequestResult& out, const std::string& library, long documentNumber) {
    return Run(out, {.subFunction = "OPEN", .library = library, .blankFirst = false},
               [&] { record_->documentNumber = documentNumber; });
}

}  // namespace vorla::murek
