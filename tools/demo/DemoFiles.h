#pragma once
// The demo server's file folder: what the file service serves (the services menu,
// the batch services' definitions, printouts, work files and the translator's
// dictionaries), written from the database's tables into a folder beside it.
#include <chrono>
#include <string>

#include "tools/demo/DemoDatabase.h"

namespace vorla::demo {

// The folder of the served folder that holds the translator's dictionaries; uploads
// into it are taken only under a file lock (C0187).
inline constexpr const char* kTranslatorFolder = "dict";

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

// Uploads the file service has taken whose bytes are not all in, by path: a service
// that takes an uploaded file in waits for it, since the client sends its request
// as soon as the bytes are out.
void UploadBegun(const std::string& path);
void UploadEnded(const std::string& path);
// False when an upload to `path` is still arriving after `most`.
bool WaitForUpload(const std::string& path, std::chrono::milliseconds most);
// How long a service waits for an upload whose bytes are still arriving.
inline constexpr std::chrono::seconds kUploadArrivalWait{10};
// How many requests wait in WaitForUpload for `path` now (tests wait on it).
int UploadWaiters(const std::string& path);

}  // namespace vorla::demo
