/*
 * Runs five patron requests: each method puts its key arguments into the request's record and
 * hands the rest to RunOperation or Run. Three of them name their sub-function through a table row
 * chosen by operation number; the two list requests have a single form and keep the reply's list
 * in a member. For C0121 a row also names a start method, which resets flags and may preset the
 * confirmation field, and a keep method, which turns reply fields into the flags the accessors
 * return.
 */
#include "requests/PatronRecordServices.h"

namespace vorla::requests {

namespace {
// Exact match only: "N", "y" and an empty field all give false.
bool IsYes(const std::string& flag) {
    return flag == "Y";
}
}  // namespace

// C0121 ---------------------------------------------------------------------

const std::array<C0121Request::Row, 6> C0121Request::kOperations{{
    {kGet, "GET", Send::Blank, Extra::With, Delivered::OnZeroOrField, &C0121Request::StartRecord,
     &C0121Request::KeepVerification},
    {kNew, "NEW", Send::AsLeft, Extra::With, Delivered::OnZeroOrField, &C0121Request::StartRecord,
     &C0121Request::KeepVerification},
    {kReplace, "REPLACE", Send::AsLeft, Extra::With, Delivered::OnZeroOrField, &C0121Request::StartRecord,
     &C0121Request::KeepVerification},
    {kDelete, "DELETE", Send::Blank, Extra::With, Delivered::OnZero, &C0121Request::StartDelete,
     &C0121Request::KeepObstacles},
    {kCorrect, "CORRECT", Send::AsLeft, Extra::With, Delivered::OnZeroOrField, &C0121Request::StartRecord,
     &C0121Request::KeepVerification},
    {kDeleteConfirmed, "DELETE", Send::Blank, Extra::With, Delivered::OnZero,
     &C0121Request::StartDeleteConfirmed, &C0121Request::KeepObstacles},
}};

RequestResult& C0121Request::Execute(RequestResult& out, const std::string& library,
                                     const std::string& patronId, int operation, const C0121Record* own) {
    // Sets nothing but the key. With no `own`, a NEW after a GET therefore carries the other
    // fields of the patron just read.
    return RunOperation(
        out, kOperations, operation, library, [&] { record_->patronId = patronId; }, own);
}

void C0121Request::StartRecord() {
    // Leaves the obstacle flags alone, so after a later GET they still describe the last DELETE.
    verificationVisible_ = false;
}

void C0121Request::StartDelete() {
    verificationVisible_ = false;
    // Every obstacle starts cleared, so a failed DELETE leaves none standing
    // from an earlier patron.
    cash_ = loans_ = ill_ = holds_ = titles_ = routing_ = any_ = false;
    // The field may still hold the "Y" of an earlier reply or confirmed DELETE, so it is set
    // afresh here.
    record_->confirmation = "N";
}

void C0121Request::StartDeleteConfirmed() {
    // Must come first: StartDelete writes "N", which the next line overwrites. Swapped, the
    // request would go out unconfirmed.
    StartDelete();
    record_->confirmation = "Y";
}

void C0121Request::KeepVerification() {
    // The verification texts stay in the record either way; this only tells the form whether it
    // may show them.
    verificationVisible_ = IsYes(record_->confirmation);
}

void C0121Request::KeepObstacles() {
    const C0121Record& r = *record_;
    cash_ = IsYes(r.cashObstacle);
    routing_ = IsYes(r.routingObstacle);
    loans_ = IsYes(r.loansObstacle);
    ill_ = IsYes(r.illObstacle);
    holds_ = IsYes(r.holdObstacle);
    titles_ = IsYes(r.titleObstacle);
    // Computed last, from the six fresh flags. With only loansObstacle at "Y", loans_ and any_
    // become true and the other five are false.
    any_ = cash_ || routing_ || loans_ || ill_ || holds_ || titles_;
}

// C0125 ---------------------------------------------------------------------

const std::array<C0125Request::Row, 6> C0125Request::kOperations{{
    {kGet, "GET", Send::Blank, Extra::With},
    {kNew, "NEW", Send::AsLeft, Extra::With},
    {kReplace, "REPLACE", Send::AsLeft, Extra::With},
    {kCorrect, "CORRECT", Send::AsLeft, Extra::With},
    {kDelete, "DELETE", Send::Blank, Extra::With},
    {kDefault, "DEFAULT", Send::Blank, Extra::With},
}};

RequestResult& C0125Request::Execute(RequestResult& out, const std::string& library,
                                     const std::string& patronId, long address, int operation,
                                     const C0125Record* own) {
    return RunOperation(
        out, kOperations, operation, library,
        [&] {
            // Patron and number form the key together, so a record read as address 1 and stored
            // with `address` 2 goes out as number 2.
            record_->patronId = patronId;
            record_->addressNumber = address;
        },
        own);
}

// C0124 ---------------------------------------------------------------------

RequestResult& C0124Request::Execute(RequestResult& out, const std::string& library,
                                     const std::string& patronId) {
    return Run(
        out, {.library = library}, [&] { record_->patronId = patronId; },
        [&] {
            // Replaced together with the list, because the position counts lines of this very
            // list.
            preselected_ = record_->preselected;
            addresses_.Take(*record_, kAddresses);
        });
}

// C0158 ---------------------------------------------------------------------

const std::array<C0158Request::Row, 5> C0158Request::kOperations{{
    {kGet, "GET", Send::Blank, Extra::With},
    {kNew, "NEW", Send::AsLeft, Extra::With},
    {kReplace, "REPLACE", Send::AsLeft, Extra::With},
    {kCorrect, "CORRECT", Send::AsLeft, Extra::With},
    {kDelete, "DELETE", Send::Blank, Extra::With},
}};

RequestResult& C0158Request::Execute(RequestResult& out, const std::string& library,
                                     const std::string& keyType, const std::string& keyData, int operation,
                                     const C0158Record* own) {
    return RunOperation(
        out, kOperations, operation, library,
        [&] {
            // Both key fields are overwritten, but patronId is not a parameter: a caller storing
            // an identifier fills it in the record.
            record_->keyType = keyType;
            record_->keyData = keyData;
        },
        own);
}

// C0157 ---------------------------------------------------------------------

RequestResult& C0157Request::Execute(RequestResult& out, const std::string& library,
                                     const std::string& patronId) {
    // The list is moved on into identifiers_, which callers read instead of the record.
    return Run(
        out, {.library = library}, [&] { record_->patronId = patronId; },
        [&] { identifiers_.Take(*record_, kIdentifiers); });
}

// Constructors out of line, so that this library instantiates every record
// (and registers its wire length) whether or not a program calls it.
C0121Request::C0121Request() = default;
C0125Request::C0125Request() = default;
C0124Request::C0124Request() = default;
C0158Request::C0158Request() = default;
C0157Request::C0157Request() = default;

}  // namespace vorla::requests
