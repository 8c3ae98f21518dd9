#pragma once
// What a client tells the server about the machine and user it runs for.
#include <string>

namespace vorla::platform::net {

// The first IPv4 address of the local host name as twelve digits, three per
// byte; empty when it cannot be found.
std::string LocalHostAddressText();
// The local host's name as the system gives it; empty when unknown.
std::string LocalHostName();
// A fresh random UUID in its 36-character text form.
std::string NewUuidText();
// The login name of the user running the program; empty when unknown.
std::string CurrentUserName();

}  // namespace vorla::platform::net
