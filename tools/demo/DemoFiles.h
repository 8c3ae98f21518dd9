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

// Who may take or put a file. Every request needs a staff login verified on its
// connection (the user and the password hash that login checked, still the stored
// one). Downloads need nothing more but for printouts that name a patron. Uploads by area: the translator's dictionaries
// (dict/) need CATALOG-EDIT; the files the server's tables write (the services menu
// and definitions, the table packages with their permission table) and anything else
// at the top of the folder need STAFF-EDIT; printouts and receipts (print/) are the
// server's own and take no upload; work files (scratch/) need the login alone.
// Empty to let it through, else "PATH" with the reason in `why`.
// A download of a printout that names a patron is for the user who made it and for those
// who hold the function over patrons' records (PATRON-EDIT); an upload is also held to
// the quotas (FileBounds), and a temporary upload name to the user it was given to.
// `announced`: an upload's size.
std::string FileAccessRefusal(DemoDatabase& db, const std::string& user, const std::string& storedHash,
                              bool upload, const std::string& path, std::size_t announced, std::string& why);
// The function part of an upload's check, for a login already verified: what a direct
// upload to `path` and a move onto it (C1201 "PUT-FILE") need alike.
std::string UploadTargetRefusal(DemoDatabase& db, const std::string& user, const std::string& path,
                                std::string& why);

// How much the served folder may hold: what one login may upload in a day, what the work
// and print folders hold together, and how many printouts one login may have made a
// minute (a desk prints one at a time).
struct FileBounds {
    unsigned long long uploadBytesPerLoginDay = 256ull << 20;
    unsigned long long folderBytes = 1ull << 30;
    int printoutsPerMinute = 120;
};
void SetFileBounds(const FileBounds& bounds);
FileBounds CurrentFileBounds();
// The bytes the work and print folders hold (counted afresh now and then, and as files are
// written); whether `more` still fits; a file of `bytes` written there.
bool FolderRoomFor(unsigned long long more);
void FolderWritten(unsigned long long bytes);
// Whether `user` may have one more printout made now (counted when true).
bool PrintoutAllowed(const std::string& user);
// Whether `user` may read the printout file `name` (a plain name, without its folder):
// false for one that names a patron (or whose maker is not known) made by another user,
// unless the user holds PATRON-EDIT. Files that are no printout of the server's are
// anyone's.
bool MayReadPrintout(DemoDatabase& db, const std::string& user, const std::string& name);

// A file made while the server runs, like ServeFileNow, but never over one that is there
// already (left by an earlier database beside the same folder): false then.
bool ServeNewFileNow(const std::string& path, const std::string& text);

// How long the printouts the server makes are kept (a day unless set): older ones, their
// files and their rows, are removed by PrunePrintouts, which the server runs at its start
// and as it makes printouts.
void KeepPrintoutsFor(std::chrono::hours keep);
std::chrono::hours PrintoutKeeping();
// Removes the printouts older than the keeping time: the files the server named (the
// name a printout gets, "<kind>-<number>-<random hex>.<extension>", in the served folder's
// top or its print folder, the batch services' printouts among them) by their age, and
// the rows of the printouts made before the day that many hours before `today`. Files the
// tables wrote stay.
void PrunePrintouts(DemoDatabase& db, long today);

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
