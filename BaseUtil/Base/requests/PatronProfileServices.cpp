#include "requests/PatronProfileServices.h"

namespace vorla::requests {

// Status 20 on NEW and REPLACE is a success with a warning; the form reads
// the record in either case, so nothing is kept here.
const std::array<C0606Request::Row, 4> C0606Request::kOperations{{
    {kGet, "GET", Send::Blank},
    {kNew, "NEW", Send::AsLeft, Extra::Without, Delivered::OnZeroOrField},
    {kReplace, "REPLACE", Send::AsLeft, Extra::Without, Delivered::OnZeroOrField},
    {kDelete, "DELETE", Send::Blank},
}};

RequestResult& C0606Request::Execute(RequestResult& out, const std::string& library,
                                     const std::string& profileId, int operation, const C0606Record* own) {
    return RunOperation(
        out, kOperations, operation, library, [&] { record_->profileId = profileId; }, own);
}

RequestResult& C0607Request::Execute(RequestResult& out, const std::string& library,
                                     const std::string& startKey, bool filter) {
    return Run(
        out, {.subFunction = filter ? "FILTER" : "", .library = library},
        [&] { record_->startKey = startKey; }, [&] { profiles_.Take(*record_, kProfiles); });
}

// Constructors out of line, so that this library instantiates every record
// (and registers its wire length) whether or not a program calls it.
C0606Request::C0606Request() = default;
C0607Request::C0607Request() = default;

}  // namespace vorla::requests
