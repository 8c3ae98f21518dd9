#pragma once
// The demo server's file folder: what the file service serves (the services menu,
// the batch services' definitions, printouts and work files), written from the
// database's tables into a folder beside it.
#include <string>

#include "tools/demo/DemoDatabase.h"

namespace vorla::demo {

// The folder of a database file: "<database>.files".
std::string FileFolderOf(const std::string& databasePath);

// Makes the folder (owner only) and writes every file the tables name that is not
// there yet; a file a user replaced stays as it is. False with the reason.
bool PrepareServerFiles(DemoDatabase& db, const std::string& folder, std::string& whyNot);

// A file made while the server runs ("print/<name>"), written into the served folder
// at once so the client can fetch it; false when there is no folder or it fails.
bool ServeFileNow(const std::string& path, const std::string& text);

// The folder the file service serves; empty before it is prepared.
std::string ServedFileFolder();

}  // namespace vorla::demo
