/*
 * Turns calls about staff users into service requests. An operation number picks a row in the
 * C0602 or C0603 table, and a small setter writes the caller's names into record_ before control
 * passes to RunOperation; C0608 has no table and uses Run. For C0603, each row also names
 * KeepUsers, which moves the reply's list into users_.
 */
#include "requests/StaffUserServices.h"

namespace vorla::requests {

// C0602 ---------------------------------------------------------------------

const std::array<C0602Request::Row, 4> C0602Request::kOperations{{
    {kGet, "GET", Send::Blank},
    {kNew, "NEW", Send::AsLeft},
    {kReplace, "REPLACE", Send::AsLeft},
    {kDelete, "DELETE", Send::Blank},
}};

RequestResult& C0602Request::Execute(RequestResult& out, const std::string& library,
                                     const std::string& userName, int operation, const C0602Record* own) {
    // The setter supplies only the key; own is handed on as given, null from Get and Delete.
    return RunOperation(
        out, kOperations, operation, library, [&] { record_->userName = userName; }, own);
}

// C0603 ---------------------------------------------------------------------

const std::array<C0603Request::Row, 3> C0603Request::kOperations{{
    {1, "", Send::Blank, Extra::Without, Delivered::OnZero, nullptr, &C0603Request::KeepUsers},
    {2, "FILTER", Send::Blank, Extra::Without, Delivered::OnZero, nullptr, &C0603Request::KeepUsers},
    {3, "PROXY", Send::Blank, Extra::Without, Delivered::OnZero, nullptr, &C0603Request::KeepUsers},
}};

void C0603Request::KeepUsers() {
    // Take copies the entries text into the list's own buffer, so users_ does not point into
    // record_ and stays readable when the record is reused.
    users_.Take(*record_, kUsers);
}

RequestResult& C0603Request::Execute(RequestResult& out, const std::string& library,
                                     const std::string& startName, bool filter) {
    // Writes only startName; proxyOf is filled by Proxy alone. With filter true, row 2 sends
    // "FILTER"; otherwise row 1 with its empty operation text is used.
    return RunOperation(out, kOperations, filter ? 2 : 1, library, [&] { record_->startName = startName; });
}

RequestResult& C0603Request::Proxy(RequestResult& out, const std::string& library,
                                   const std::string& startName, const std::string& userName) {
    // The setter captures the arguments by reference, so it must not outlive this call.
    return RunOperation(out, kOperations, 3, library, [&] {
        record_->startName = startName;
        record_->proxyOf = userName;
    });
}

// C0608 ---------------------------------------------------------------------

RequestResult& C0608Request::Execute(RequestResult& out, const std::string& library,
                                     const std::string& existingUser, const std::string& newUser) {
    return Run(out, {.library = library}, [&] {
        record_->existingUser = existingUser;
        record_->newUser = newUser;
    });
}

// Constructors out of line, so that this library instantiates every record
// (and registers its wire length) whether or not a program calls it.
C0602Request::C0602Request() = default;
C0603Request::C0603Request() = default;
C0608Request::C0608Request() = default;

}  // namespace vorla::requests
