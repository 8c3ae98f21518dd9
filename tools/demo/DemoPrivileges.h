#pragma once
// Which staff function a demo service needs, and whether a staff user holds it.
//
// A user holds a function when the user's own function permissions (the rows
// the privileges dialogs change) allow it, or, where they say nothing, when the
// user's privileges name it or are "ALL". A denied function stays denied even
// under "ALL". Services that only read, and the login-free library definitions,
// need no function: any verified login may use them.
#include <string>

namespace vorla::demo {
class DemoDatabase;
}

namespace vorla::demo::service {

// The function that `code` with sub-function `sub` needs; empty: none.
const std::string& NeededFunction(const std::string& code, const std::string& sub);

// True when `user` (upper case) holds `function`.
bool HoldsFunction(DemoDatabase& db, const std::string& user, const std::string& function);

// Permissions by sub-library (the privileges dialog's sub-library lists, table
// staff_function_sublib): an entry of the user for the function and the sub-library
// allows ("Y") or denies ("N") it there; without one the library-wide permission holds.
// The services that know the sub-library they act in (lending and returning an item,
// in the item's sub-library) decide by it.
bool HoldsFunctionIn(DemoDatabase& db, const std::string& user, const std::string& function,
                     const std::string& subLibrary);
// The sub-library a request acts in, for the services whose request names one or whose
// item implies one: renewing a loan (C0445, C0440 "PUT"; the item's), a lost or claimed
// return (C0423; the item's), the due dates of a sub-library (C0428 "CHANGE"), an item
// changed at the desk (C0424 "PUT"; the item's as stored), a patron's local record
// (C0439), a cash transaction (C0706 "NEW"), a recalled loan's new due date (C0469
// "PUT"; the item's) and a loan made from a booking (C0471 "LOAN"; the item's). Empty when the request names none.
std::string RequestSubLibrary(DemoDatabase& db, const std::string& code, const std::string& sub,
                              const std::string& image);

// True when the service is decided by sub-library in its handler and the user is allowed
// the function in at least one sub-library: the library-wide check lets it through.
bool MayHoldFunctionInASubLibrary(DemoDatabase& db, const std::string& code, const std::string& user,
                                  const std::string& function);

}  // namespace vorla::demo::service
