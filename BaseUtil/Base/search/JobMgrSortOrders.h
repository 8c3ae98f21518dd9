#pragma once
// The sort orders of the job manager's file lists: the entries of a workstation folder
// and of a server folder, the six sort options (name, date and time, size; each up and
// down), their comparators and sorting routines, and the rules by which the views choose,
// show and keep the option. The job-manager views call these; nothing here calls them.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// One file of a workstation folder.
struct JobMgrLclFile {
    std::string name;   // without its folder
    int32_t date = 0;   // yyyymmdd of the last write, local time
    int32_t time = 0;   // hhmm of the last write, local time
    int64_t size = 0;   // bytes; 64-bit so that files of 2 GiB and more sort by their size
};

// One file or folder of a server folder, cut from a line of the file-list reply.
struct JobMgrRmtFile {
    char type = ' ';   // 'D' for a folder
    std::string date;  // yyyymmdd, trailing blanks removed
    std::string time;  // hhmm, trailing blanks removed
    std::string size;  // decimal bytes, trailing blanks removed
    std::string name;  // a folder other than ".." ends in "/"

    // Line offsets: type 0, date 1 (8), time 9 (4), size 13 (9), name 22 to the end.
    // A short line gives empty fields where it ends.
    static JobMgrRmtFile FromLine(std::string_view line);
};

// Sort options 0 to 5 (name up, name down, date up, date down, size up, size down).
inline constexpr int kJobMgrSortOptions = 6;
inline constexpr int kJobMgrDefaultSort = 3;
inline constexpr std::string_view kJobMgrDefaultSortCode = "3";

// Comparators: negative when A goes before B, 0 when equal, positive after. The
// ascending name comparators return the comparison's own result, the others -1, 0 or 1.
int CompareLclName(const JobMgrLclFile& a, const JobMgrLclFile& b);
int CompareLclNameDesc(const JobMgrLclFile& a, const JobMgrLclFile& b);
int CompareLclDateTime(const JobMgrLclFile& a, const JobMgrLclFile& b);
int CompareLclDateTimeDesc(const JobMgrLclFile& a, const JobMgrLclFile& b);
int CompareLclSize(const JobMgrLclFile& a, const JobMgrLclFile& b);
int CompareLclSizeDesc(const JobMgrLclFile& a, const JobMgrLclFile& b);
int CompareRmtName(const JobMgrRmtFile& a, const JobMgrRmtFile& b);
int CompareRmtNameDesc(const JobMgrRmtFile& a, const JobMgrRmtFile& b);
int CompareRmtDateTime(const JobMgrRmtFile& a, const JobMgrRmtFile& b);
int CompareRmtDateTimeDesc(const JobMgrRmtFile& a, const JobMgrRmtFile& b);
int CompareRmtSize(const JobMgrRmtFile& a, const JobMgrRmtFile& b);
int CompareRmtSizeDesc(const JobMgrRmtFile& a, const JobMgrRmtFile& b);

// Names byte by byte, only A-Z folded to small letters, other bytes unsigned.
int CompareFileNames(std::string_view a, std::string_view b);
// A size text read as a decimal number the way atol reads it; no digits give 0.
int64_t ReadSizeText(std::string_view text);

// Reorders the entries (only the pointers move) by an option 0 to 5; an empty list or
// any other option leaves the order as it was. Equal entries keep their order. The
// forms over plain pointers sort entries that a list owns elsewhere (its rows).
void SortJobMgrLclFiles(std::vector<std::unique_ptr<JobMgrLclFile>>& entries, int option);
void SortJobMgrLclFiles(std::vector<JobMgrLclFile*>& entries, int option);
void SortJobMgrRmtFiles(std::vector<std::unique_ptr<JobMgrRmtFile>>& entries, int option);
void SortJobMgrRmtFiles(std::vector<JobMgrRmtFile*>& entries, int option);

// The views' option rules.
// Where the views keep their options in GuiSys.ini.
inline constexpr std::string_view kJobMgrSection = "JobMgr";
inline constexpr std::string_view kJobMgrSortFileListKey = "SortFileList";
inline constexpr std::string_view kJobMgrFtpSection = "JobMgrFTP";
inline constexpr std::string_view kJobMgrFtpRemoteKey = "SortRemoteFils";
inline constexpr std::string_view kJobMgrFtpLocalKey = "SortLocalFils";

// The six entries of a sort combo: codes "0" to "5" with the window.dat texts of `form`
// ("JobMgrFileList" or "JobMgrFTP") under "Sort1" to "Sort6".
std::vector<std::pair<std::string, std::string>> JobMgrSortEntries(std::string_view form);
// The saved code's first character: profile side, then installation side, default "3".
std::string ReadJobMgrSortCode(std::string_view section, std::string_view key);
// The option a code selects: "0" to "5" by their first character, any other the first
// entry, option 0.
int JobMgrSortOptionFromCode(std::string_view code);
std::string JobMgrSortCodeOf(int option);
// Written back at the view's destruction (profile side); false when it cannot be written.
bool WriteJobMgrSortCode(std::string_view section, std::string_view key, int option);
