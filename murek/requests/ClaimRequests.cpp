/*
 * Runs the claim list call and the four operations on a single claim. Each call fills the shared
 * record in a lambda, and what callers may read later is copied out of it: the list lines by
 * C0162Request, the printout file name by C0163Request. Get, Replace and Delete go through
 * Execute, while New fills the record by itself.
 */
#include "murek/requests/ClaimRequests.h"

namespace vorla::murek {

// C0162 ---------------------------------------------------------------------

C0162Request::C0162Request() = default;

RequestResult& C0162Request::Execute(RequestResult& out, const std::string& library, long doc, long seq) {
    return Run(
        out, {.library = library},
        [&] {
            record_->documentNumber = doc;
            record_->orderSequence = seq;
        },
        // Copies: the next call, failed or not, overwrites the record.
        [&] { entries_.Take(*record_, kEntries); });
}

// C0163 ---------------------------------------------------------------------

const std::array<C0163Request::Row, 4> C0163Request::kOperations{{
    {kGet, "GET", Send::Blank, Extra::Without, Delivered::OnZero, nullptr, &C0163Request::KeepPrintoutFile},
    {kReplace, "REPLACE", Send::AsLeft, Extra::Without, Delivered::OnZero, nullptr,
     &C0163Request::KeepPrintoutFile},
    {kDelete, "DELETE", Send::Blank, Extra::Without, Delivered::OnZero, nullptr, &C0163Request::KeepPrintoutFile},
    {kNew, "NEW", Send::AsLeft, Extra::Without, Delivered::OnZero, nullptr, &C0163Request::KeepPrintoutFile},
}};

C0163Request::C0163Request() = default;

// Named in all four rows of kOperations, so a Get or Delete also replaces the file name kept from
// an earlier letter.
void C0163Request::KeepPrintoutFile() {
    printoutFile_ = record_->printoutFile;
}

RequestResult& C0163Request::New(RequestResult& out, const std::string& library, long doc, long seq,
                                 const PrintoutParams& params, const std::string& letterFlag,
                                 const C0163Record* own) {
    return RunOperation(
        out, kOperations, kNew, library,
        [&] {
            // Done whatever letterFlag says; the flag is only passed on in sendLetter.
            ApplyPrintout(params, record_->printNumber, record_->printDevices);
            record_->documentNumber = doc;
            record_->orderSequence = seq;
            record_->claimSequence = 0;
            record_->sendLetter = letterFlag;
        },
        own);
}

RequestResult& C0163Request::Execute(RequestResult& out, const std::string& library, long doc, long seq,
                                     long claimSeq, int type, const std::string& letterFlag,
                                     const PrintoutParams* params, const C0163Record* own) {
    // "NEW" builds its record itself, through New.
    if (type == kNew)
        return RefuseMisfit(out, "operation");
    // The caller's own record is passed on for a replace only; for the other types it is dropped,
    // even if given.
    return RunOperation(
        out, kOperations, type, library,
        [&] {
            record_->documentNumber = doc;
            record_->orderSequence = seq;
            record_->claimSequence = claimSeq;
            if (type == kReplace) {
                record_->sendLetter = letterFlag;
                // With start position 0, rfind can match only the first character, so "Y" and
                // "YES" pass while "N", "y" and an empty flag do not. The null test must come
                // first because params is dereferenced below.
                if (params != nullptr && letterFlag.rfind('Y', 0) == 0)
                    ApplyPrintout(*params, record_->printNumber, record_->printDevices);
            } else {
                // Get and Delete never ask for a letter, whatever flag the caller passed to
                // Execute.
                record_->sendLetter = "N";
            }
        },
        type == kReplace ? own : nullptr);
}

}  // namespace vorla::murek
