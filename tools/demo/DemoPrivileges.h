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

}  // namespace vorla::demo::service
