/*
 * Reads the print folders of a library into day, hour and file records and tidies them after a
 * re-print. ScanHistoryRoot fills days and hours at once, while files wait for ListHistoryFiles,
 * so opening the history does not collect every file's details. Folders without real files are
 * left out at both levels. File-system errors are taken as error codes, not exceptions: a scan
 * that meets one stops and returns what it has found.
 */
#include "print/jobs/PrintHistoryFolders.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "core/ClientSettings.h"
#include "print/PrintManager.h"

namespace fs = std::filesystem;

namespace {

// A real directory below a scanned folder: links are never entered.
bool IsRealDirectory(const fs::directory_entry& entry) {
    // The link test is needed because is_directory follows links and would accept one that leads
    // to a folder. An entry that cannot be examined is refused.
    std::error_code ec;
    return !entry.is_symlink(ec) && entry.is_directory(ec);
}

bool IsRealFile(const fs::directory_entry& entry) {
    std::error_code ec;
    return !entry.is_symlink(ec) && entry.is_regular_file(ec);
}

std::string WithSeparator(std::string path) {
    if (!path.empty() && path.back() != '/')
        path += '/';
    return path;
}

// Newest-first order by name (YYYYMMDD and HH sort as text).
template <class T> void SortNewestFirst(std::vector<T>& items) {
    // Comparing as text works because the names have a fixed width: "20240201" comes before
    // "20240131", and "14" before "09".
    std::stable_sort(items.begin(), items.end(), [](const T& a, const T& b) { return a.name > b.name; });
}

// The file's birth time, else its change time; -1 when it is gone.
long long CreationTime(const std::string& path) {
#ifdef STATX_BTIME
    struct statx sx {};
    if (::statx(AT_FDCWD, path.c_str(), AT_SYMLINK_NOFOLLOW, STATX_BTIME | STATX_CTIME, &sx) == 0) {
        // The mask tells whether the file system supplied a birth time; not all do. Both times are
        // joined into nanoseconds, so 5 s and 20 ns give 5000000020.
        if (sx.stx_mask & STATX_BTIME)
            return sx.stx_btime.tv_sec * 1000000000LL + sx.stx_btime.tv_nsec;
        return sx.stx_ctime.tv_sec * 1000000000LL + sx.stx_ctime.tv_nsec;
    }
    return -1;
#else
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0)
        return -1;
    return st.st_ctim.tv_sec * 1000000000LL + st.st_ctim.tv_nsec;
#endif
}

}  // namespace

std::string PrintHistoryRoot(const std::string& library, bool errors) {
    // The library becomes a folder name in the path, so a refused one ends here with an empty
    // string, which callers must take as "no folder".
    if (!IsSafeNamePart(library))
        return {};
    std::string path;
    if (!MakeProfileCommonPath(path, {"files", library, "print", errors ? "errors" : "history", ""}))
        return {};
    return WithSeparator(path);
}

// Searches subfolders too and stops at the first real file. Names starting with a dot count here
// although ListHistoryFiles skips them, so a folder holding just such a file is still shown and
// kept. A missing folder gives true.
bool HistoryHasNoFiles(const std::string& folder) {
    std::error_code ec;
    fs::directory_iterator it(folder, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        if (IsRealFile(*it))
            return false;
        if (IsRealDirectory(*it) && !HistoryHasNoFiles(it->path().string()))
            return false;
    }
    return true;
}

std::vector<HistoryTimeFolder> ScanHistoryDateFolder(const std::string& dateFolder) {
    std::vector<HistoryTimeFolder> result;
    std::error_code ec;
    fs::directory_iterator it(dateFolder, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        if (!IsRealDirectory(*it) || HistoryHasNoFiles(it->path().string()))
            continue;
        HistoryTimeFolder folder;
        // Taken from the iterator's path, because filename() is empty once the separator has been
        // added.
        folder.name = it->path().filename().string();
        folder.path = WithSeparator(it->path().string());
        result.push_back(std::move(folder));
    }
    SortNewestFirst(result);
    return result;
}

std::vector<HistoryDateFolder> ScanHistoryRoot(const std::string& root, int marker) {
    std::vector<HistoryDateFolder> result;
    std::error_code ec;
    fs::directory_iterator it(root, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        if (!IsRealDirectory(*it) || HistoryHasNoFiles(it->path().string()))
            continue;
        HistoryDateFolder day;
        day.name = it->path().filename().string();
        day.path = WithSeparator(it->path().string());
        day.marker = marker;
        day.timeFolders = ScanHistoryDateFolder(day.path);
        result.push_back(std::move(day));
    }
    SortNewestFirst(result);
    return result;
}

bool ListHistoryFiles(HistoryTimeFolder& folder) {
    folder.files.clear();
    // Set even if nothing is found, so an empty folder is not read again until a refresh.
    folder.listed = true;
    std::vector<std::pair<long long, HistoryFileEntry>> found;
    std::error_code ec;
    fs::directory_iterator it(folder.path, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (name.empty() || name[0] == '.' || !IsRealFile(*it))
            continue;
        std::error_code sizeError;
        auto size = it->file_size(sizeError);
        HistoryFileEntry entry{name, it->path().string(), std::to_string(sizeError ? 0 : size)};
        // std::move is only a cast here; the entry is emptied inside emplace_back, after
        // CreationTime has read its path.
        found.emplace_back(CreationTime(entry.path), std::move(entry));
    }
    // Newest first; a file gone meanwhile (-1) sorts last.
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (auto& f : found) folder.files.push_back(std::move(f.second));
    return !folder.files.empty();
}

std::vector<std::string> HistoryPreviewLines(const std::string& path) {
    std::vector<std::string> lines;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return lines;
    std::string line;
    // The section's header lines ("## - PLAIN,L01" ...) say how it is printed; the preview
    // shows what is printed.
    bool header = true;
    while (std::getline(in, line)) {
        if (header && line.rfind("## - ", 0) == 0)
            continue;
        header = false;
        // The dots appear only when an eleventh line exists; a file of exactly ten lines is shown
        // without them.
        if (lines.size() == 10) {
            lines.emplace_back("...........");
            break;
        }
        // Cut by bytes before trimming, so blanks that end up last through the cut go too.
        if (line.size() > 5000)
            line.resize(5000);
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
            line.pop_back();
        lines.push_back(std::move(line));
    }
    return lines;
}

// Gives -1 when the file was not removed, 0 when only the file went, 1 when its hour's folder went
// too and 2 when the day's did as well. A file already gone also gives -1.
int RemoveReprintedError(const std::string& path) {
    std::error_code ec;
    fs::path file(path);
    if (!fs::remove(file, ec) || ec)
        return -1;
    fs::path hour = file.parent_path();
    if (!HistoryHasNoFiles(hour.string()))
        return 0;
    fs::remove_all(hour, ec);
    fs::path day = hour.parent_path();
    if (!HistoryHasNoFiles(day.string()))
        return 1;
    fs::remove_all(day, ec);
    return 2;
}

XslPrintoutScan ScanXslPrintout(const std::string& path) {
    XslPrintoutScan scan;
    std::ifstream in(path);
    if (!in)
        return scan;
    scan.readable = true;
    std::string line;
    while (std::getline(in, line)) {
        if (line.find("XML_XSL") != std::string::npos)
            scan.xml = true;
        // The length test makes sure both digits are there before they are cut out.
        if (line.find("<section-") != std::string::npos && line.size() >= 11) {
            // Columns 10 and 11 hold the section's number ("<section-07>").
            std::string digits = line.substr(9, 2);
            // "07" gives 7. The highest number is kept, not a count: sections 01, 02 and 07 give
            // 7.
            int number = std::atoi(digits.c_str());
            scan.sections = std::max(scan.sections, number);
        }
        // The |= keeps a mark once it is found, whichever line it stands on.
        scan.subLibraryAddress |= line.find("sub-library-address") != std::string::npos;
        scan.patronAddress |= line.find("z302-address") != std::string::npos;
        scan.vendorAddress |= line.find("z72-vendor-address") != std::string::npos;
        scan.transferAddress |= line.find("transfer-library-address") != std::string::npos;
    }
    return scan;
}
