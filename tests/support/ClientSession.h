#pragma once
// A client session for tests that talk to the stand-in server: a circulation
// program installed in a private folder, with a fresh socket table.
#include <filesystem>
#include <string>

#include "core/ServerConnection.h"

namespace vorla::test {

// Closes and forgets every socket; sets the program kind, version 7.4, the
// install root <dir>/root and the profile <dir>/profile with its common tab
// folder. False when the root or the profile cannot be used.
bool StartClientSession(const std::filesystem::path& dir);
// Closes and forgets every socket the test left.
void EndClientSession();
// Writes compression and encryption off into the common settings; false when
// they cannot be written.
bool UsePlainTransport();
// Transport settings with compression and encryption off, for a connection
// made without reading the settings.
TransportSettings PlainTransportSettings();

// One library.ini line: name in columns 1-30, code in 32-36, server from 38.
std::string LibraryLine(const std::string& name, const std::string& code, const std::string& server);

}  // namespace vorla::test
