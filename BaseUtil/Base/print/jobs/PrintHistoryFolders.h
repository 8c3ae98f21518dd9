#pragma once
// The print history and errors folders as the print history dialog shows them: a root,
// its day folders (YYYYMMDD), their hour folders (HH) and the printout files in those.
// Scans never follow links, so a link cannot loop a scan or show or delete files
// elsewhere. Any thread; no windows.
#include <string>
#include <vector>

inline constexpr int kHistoryRootMarker = 9999;
inline constexpr int kErrorsRootMarker = 8888;

struct HistoryFileEntry {
    std::string name, path, size;  // size: the length in bytes as decimal text
};

struct HistoryTimeFolder {
    std::string name, path;  // path ends with a separator
    std::vector<HistoryFileEntry> files;
    bool listed = false;
};

struct HistoryDateFolder {
    std::string name, path;  // path ends with a separator
    int marker = kHistoryRootMarker;
    std::vector<HistoryTimeFolder> timeFolders;
};

// The History or Errors root of a library ("" when the library code is not a plain
// name or there is no profile); created when missing.
std::string PrintHistoryRoot(const std::string& library, bool errors);
// True when neither the folder nor any folder below it holds a file; a missing folder too.
bool HistoryHasNoFiles(const std::string& folder);
// The day folders of a root that hold files, newest first, each with its hour folders
// (those holding files, newest first).
std::vector<HistoryDateFolder> ScanHistoryRoot(const std::string& root, int marker);
std::vector<HistoryTimeFolder> ScanHistoryDateFolder(const std::string& dateFolder);
// Lists the plain, visible files of an hour folder, newest first (by birth time, else
// change time; files gone meanwhile last). True when there is at least one.
bool ListHistoryFiles(HistoryTimeFolder& folder);
// The first ten lines of a file for the preview (line breaks and trailing blanks
// removed), then "..........." when there is more; empty when it cannot be read.
std::vector<std::string> HistoryPreviewLines(const std::string& path);
// Deletes a re-printed errors file, then its hour folder and its day folder when they
// hold no files any more. 0: only the file went, 1: the hour folder too, 2: the day
// folder too, -1: the file could not be deleted.
int RemoveReprintedError(const std::string& path);

// What the form-format editor needs of an XML printout.
struct XslPrintoutScan {
    bool readable = false;
    bool xml = false;   // a line holds "XML_XSL"
    int sections = 0;   // the largest number in columns 10 and 11 of a "<section-" line
    bool subLibraryAddress = false, patronAddress = false, vendorAddress = false, transferAddress = false;
};
XslPrintoutScan ScanXslPrintout(const std::string& path);
